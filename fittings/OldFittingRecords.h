#pragma once
// The flat fitting records of files up to 201704: each kind's values with
// the base's strength data inline (the base block), then the load lists.
#include <cstdio>
#include <memory>

#include "FittingLists.h"
#include "OrvElement.h"

// A short write or read throws the block writer's or reader's text; a
// history that cannot be read answers false.
void WriteOldFittingBlock(const TOrvElement& fitting, std::FILE* file, int version, bool joint);
bool ReadOldFittingBlock(TOrvElement& fitting, std::FILE* file, int version, bool joint);

namespace OldFittingLists {

template <class Fitting>
void Write(const Fitting& fitting, std::FILE* file, int v, bool joint)
{
    WriteFileValue(file, static_cast<std::int32_t>(fitting.StaticLoads.size()));
    for (const auto& load : fitting.StaticLoads)
        load->WriteToStream(file, v);
    if (v == 200804 && !joint) {
        // That release kept a second static list in the seismic place.
        WriteFileValue(file, std::int32_t{0});
        return;
    }
    if (v > 200803 || joint) {
        WriteFileValue(file, static_cast<std::int32_t>(fitting.SeismicLoads.size()));
        for (const auto& set : fitting.SeismicLoads)
            set->WriteToStream(file, v);
    }
}

// Appends nothing and answers false when a record cannot be read; every
// seismic set gets the base's single value.
template <class Fitting>
bool Read(Fitting& fitting, std::FILE* file, int v, bool joint)
{
    if (!FittingLists::ReadList(fitting.StaticLoads, file, v))
        return false;
    if (v == 200804 && !joint) {
        decltype(fitting.StaticLoads) dropped;
        if (!FittingLists::ReadList(dropped, file, v))
            return false;
    } else if (v > 200803 || joint) {
        if (!FittingLists::ReadList(fitting.SeismicLoads, file, v))
            return false;
    }
    fitting.ClearSeismValues();
    for (std::size_t i = 0; i < fitting.SeismicLoads.size(); ++i)
        fitting.AppendSeismValue(fitting.SeismicValue);
    return true;
}

} // namespace OldFittingLists
