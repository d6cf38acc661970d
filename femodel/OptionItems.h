#pragma once
// The 4-byte items of the option records, in their stream and packed
// forms; a failed transfer throws the text of the block or buffer layer.
#include <cstdint>
#include <cstdio>
#include <type_traits>
#include <vector>

#include "ByteBuffer.h"
#include "FileBlocks.h"

template <class... T>
void PutItems(std::FILE* stream, const T&... items)
{
    static_assert(((sizeof(T) == 4) && ...), "option items are four bytes");
    (WriteFileBlock(stream, &items, 4), ...);
}

template <class... T>
void GetItems(std::FILE* stream, T&... items)
{
    static_assert(((sizeof(T) == 4) && ...), "option items are four bytes");
    (ReadFileBlock(stream, &items, 4), ...);
}

template <class... T>
void PackItems(CByteBuffer& buffer, const T&... items)
{
    (buffer.Write(items), ...);
}

template <class... T>
void UnpackItems(CByteBuffer& buffer, T&... items)
{
    (buffer.Read(items), ...);
}

// A word of a record as IsEqual compares it: floats as floats (a NaN is
// never equal), integers as integers.
struct TOptionWord {
    bool isFloat;
    std::int32_t integer;
    float real;
    bool operator==(const TOptionWord& other) const
    {
        return isFloat == other.isFloat && (isFloat ? real == other.real : integer == other.integer);
    }
};

// The words that `visit` (record, io) hands to io, in order.
template <class R, class Visit>
std::vector<TOptionWord> CollectWords(const R& record, Visit&& visit)
{
    std::vector<TOptionWord> words;
    const auto add = [&](const auto& x) {
        if constexpr (std::is_floating_point_v<std::remove_cvref_t<decltype(x)>>)
            words.push_back({true, 0, x});
        else
            words.push_back({false, x, 0.0f});
    };
    visit(record, [&](const auto&... x) { (add(x), ...); });
    return words;
}
