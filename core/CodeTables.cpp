/*
 * Walks terminated tables from the start to turn a text into a code, or a code into a position,
 * name or entry. FindNameByCode and FindEntryByCode rest on FindIndexByCode, so they share its end
 * test and first match. Labelled tables end at a null Label, except in FindLabelledEntryByCode and
 * thus FindExtraByCode. Returned pointers point into the caller's table.
 */
#include "CodeTables.h"

#include <cstring>

#include "CaseTables.h"

int MatchTextNoCaseList(const char* text, const char* const* words, int count)
{
    if (!text || !words)
        return 0;
    // Whichever comes first, the count or a null word, ends the walk. The text "B" against the
    // words "a", "b" gives 2.
    for (int i = 0; i < count && words[i]; ++i)
        if (CompareNoCase(text, words[i]) == 0)
            return i + 1;
    return 0;
}

std::int32_t FindCodeByName(const char* text, const TNameCodeEntry* table)
{
    if (!text || !table)
        return 0;
    for (const TNameCodeEntry* e = table; e->Name; ++e)
        if (std::strcmp(e->Name, text) == 0)
            return e->Code;
    // An entry whose own code is 0 gives the same answer as no match.
    return 0;
}

int FindIndexByCode(std::int32_t code, const TNameCodeEntry* table)
{
    if (table)
        for (int i = 0; table[i].Name; ++i)
            if (table[i].Code == code)
                return i;
    // Not 0, which is the position of the first entry.
    return -1;
}

const char* FindNameByCode(std::int32_t code, const TNameCodeEntry* table)
{
    const TNameCodeEntry* e = FindEntryByCode(code, table);
    return e ? e->Name : nullptr;
}

const TNameCodeEntry* FindEntryByCode(std::int32_t code, const TNameCodeEntry* table)
{
    const int i = FindIndexByCode(code, table);
    return i >= 0 ? table + i : nullptr;
}

int CountNameCodeEntries(const TNameCodeEntry* table)
{
    int n = 0;
    if (table)
        while (table[n].Name)
            ++n;
    return n;
}

std::int32_t FindCodeByLabel(const char* text, const TLabelledEntry* table)
{
    if (!text || !table)
        return 0;
    for (const TLabelledEntry* e = table; e->Label; ++e)
        if (std::strcmp(e->Label, text) == 0)
            return e->Code;
    return 0;
}

int FindIndexByLabelledCode(std::int32_t code, const TLabelledEntry* table)
{
    if (table)
        for (int i = 0; table[i].Label; ++i)
            if (table[i].Code == code)
                return i;
    return -1;
}

const char* FindLabelByCode(std::int32_t code, const TLabelledEntry* table)
{
    const int i = FindIndexByLabelledCode(code, table);
    return i >= 0 ? table[i].Label : nullptr;
}

const void* FindExtraByCode(std::int32_t code, const TLabelledEntry* table)
{
    const TLabelledEntry* e = FindLabelledEntryByCode(code, table);
    return e ? e->Extra : nullptr;
}

const TLabelledEntry* FindLabelledEntryByCode(std::int32_t code, const TLabelledEntry* table)
{
    // An entry with a label but a null Extra ends this walk, while FindIndexByLabelledCode goes on
    // past it.
    if (table)
        for (const TLabelledEntry* e = table; e->Extra; ++e)
            if (e->Code == code)
                return e;
    return nullptr;
}

int CountLabelledEntries(const TLabelledEntry* table)
{
    int n = 0;
    if (table)
        while (table[n].Label)
            ++n;
    return n;
}
