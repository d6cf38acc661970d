#pragma once
// What the dynamic and vibration actions share: a description and a list of
// items (time points, harmonics), the range-checked item access, the data
// file's item lines up to "END", the search for an equal action in the
// pipeline's list, and the bounded reads of their buffer images (which the
// vibration measurement uses too).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "TextError.h"

// int32 of a buffer image after checking what is left ("Не достаточная
// длина буфера" otherwise).
std::int32_t TakeImageInt(const char*& at, std::size_t& left);
// A count of itemSize-byte items that must fit into what is left.
std::size_t TakeImageCount(const char*& at, std::size_t& left, std::size_t itemSize);
// int32 length and that many characters, cut at an embedded NUL.
std::string TakeImageText(const char*& at, std::size_t& left);

// Defined with the vibration action.
// One raw line of an action block (comment lines are not skipped there),
// trimmed and upper-cased; false at the end of the file. A record line longer
// than 999 characters is refused.
bool ReadActionLine(std::FILE* stream, std::string& line);
// The first count comma-separated fields of such a line as reals; a missing
// or unreadable field reads as 0.
void ParseActionFields(const std::string& line, double* values, int count);
// Whether the first field of such a line is "END".
bool IsActionEnd(const std::string& line);

template <class Item>
class TActionRecordOf {
public:
    // A copy of the text; null or empty means no description.
    void SetName(const char* text) { Description = text != nullptr ? text : ""; }
    // Null without description.
    const char* GetName() const { return Description.empty() ? nullptr : Description.c_str(); }

protected:
    Item& AppendItem(const Item& item)
    {
        Items.push_back(item);
        return Items.back();
    }
    // "Нарушение дипазона" outside 0..count-1.
    Item& ItemAt(std::int32_t index)
    {
        if (index < 0 || index >= static_cast<std::int32_t>(Items.size()))
            ThrowText("Нарушение дипазона");
        return Items[static_cast<std::size_t>(index)];
    }
    // Reads count item lines of N fields (made into items by make) and
    // answers whether the line after them is the block's "END".
    template <int N, class Make>
    bool ReadDatItems(std::FILE* stream, std::int32_t count, Make make)
    {
        std::vector<Item> items;
        std::string line;
        bool read = ReadActionLine(stream, line);
        while (read && static_cast<std::int64_t>(items.size()) < count) {
            double v[N];
            ParseActionFields(line, v, N);
            items.push_back(make(v));
            read = ReadActionLine(stream, line);
        }
        Items.insert(Items.end(), items.begin(), items.end());
        return read && IsActionEnd(line);
    }

    std::string Description;
    std::vector<Item> Items;
};

// 0-based position of the first action of the list equal to action, -1
// when none.
template <class List, class Action>
std::int32_t FindEqualAction(const List& list, const Action& action)
{
    std::int32_t i = 0;
    for (const Action* listed : list) {
        if (listed->Equals(action))
            return i;
        ++i;
    }
    return -1;
}
