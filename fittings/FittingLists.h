#pragma once
// The part of a fitting record that follows the base part: the typed
// static and seismic lists, from 202111 the place 608 and the result
// items, from 201808 the current case. Shared by the kinds that carry one
// typed current case.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <type_traits>

#include "FileBlocks.h"
#include "OrvFittings.h"
#include "TextError.h"

namespace FittingLists {

template <class Fitting, class Current>
void Write(const Fitting& fitting, const Current& current, std::FILE* file, int v)
{
    const auto count = [](const auto& list) { return static_cast<std::int32_t>(list.size()); };
    WriteFileValue(file, count(fitting.StaticLoads));
    for (const auto& load : fitting.StaticLoads)
        load->WriteToStream(file, v);
    WriteFileValue(file, count(fitting.SeismicLoads));
    for (const auto& set : fitting.SeismicLoads)
        set->WriteToStream(file, v);
    if (v >= 202111) {
        WriteFileValue(file, fitting.P608);
        WriteFileValue(file, count(fitting.ResultItems));
        for (const TResultItem& item : fitting.ResultItems)
            item.WriteToStream(file);
    }
    if (v >= 201808)
        current.WriteToStream(file, v);
}

// The typed lists of one fitting as deep copies of another's.
template <class Fitting>
void CopyLoads(Fitting& to, const Fitting& from)
{
    const auto copy = [](auto& target, const auto& source) {
        using Item = typename std::decay_t<decltype(target)>::value_type::element_type;
        target.clear();
        for (const auto& item : source)
            target.push_back(std::make_unique<Item>(*item));
    };
    copy(to.StaticLoads, from.StaticLoads);
    copy(to.SeismicLoads, from.SeismicLoads);
}

// The same from a fitting of any class (slot 7): nothing unless it is of
// this one and another object.
template <class Fitting, class Base>
void CopyLoadsFrom(Fitting& to, const Base& other)
{
    const auto* from = dynamic_cast<const Fitting*>(&other);
    if (from != nullptr && from != &to)
        CopyLoads(to, *from);
}

// Reads one typed list; a record that fails ends it and empties it. False
// then, or when the count cannot be right.
template <class List>
bool ReadList(List& list, std::FILE* file, int v)
{
    using Item = typename List::value_type::element_type;
    list.clear();
    const auto count = ReadFileValue<std::int32_t>(file);
    if (!StreamCanHold(file, count, 4))
        return false;
    for (std::int32_t i = 0; i < count; ++i) {
        std::unique_ptr<Item> item;
        if constexpr (std::is_default_constructible_v<Item>)
            item = std::make_unique<Item>();
        else
            item = std::make_unique<Item>(0);
        if (!item->ReadFromStream(file, v)) {
            list.clear();
            return false;
        }
        list.push_back(std::move(item));
    }
    return true;
}

// False on any failure; what was read stays.
template <class Fitting, class Current>
bool Read(Fitting& fitting, Current& current, std::FILE* file, int v)
{
    try {
        if (!ReadList(fitting.StaticLoads, file, v) || !ReadList(fitting.SeismicLoads, file, v))
            return false;
        // Older files had one seismic value for every set.
        if (v <= 202010) {
            fitting.ClearSeismValues();
            for (std::size_t i = 0; i < fitting.SeismicLoads.size(); ++i)
                fitting.AppendSeismValue(fitting.SeismicValue);
        }
        if (v >= 202111) {
            fitting.P608 = ReadFileValue<std::int32_t>(file);
            const auto count = ReadFileValue<std::int32_t>(file);
            if (!StreamCanHold(file, count, 4))
                return false;
            fitting.ResultItems.clear();
            for (std::int32_t i = 0; i < count; ++i) {
                TResultItem item;
                if (!item.ReadFromStream(file))
                    return false;
                fitting.ResultItems.push_back(item);
            }
        }
        if (!fitting.StaticLoads.empty())
            current = *fitting.StaticLoads.front();
        if (v >= 201808 && !current.ReadFromStream(file, v))
            return false;
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

} // namespace FittingLists
