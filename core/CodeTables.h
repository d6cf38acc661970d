#pragma once
// Lookups in the static tables that pair a number with a text (element
// kinds, data-file keywords, design norms). The tables belong to their
// owners; all searches are linear and the first match wins. A null table
// counts as an empty one.
#include <cstdint>

// {name, code} entries ended by an entry whose name is null.
struct TNameCodeEntry {
    const char* Name;
    std::int32_t Code;
};

// {code, label, extra} entries; searches by label end at the first null
// label, searches of the extra pointer at the first null extra pointer.
struct TLabelledEntry {
    std::int32_t Code;
    const char* Label;
    const void* Extra;
};

// 1-based position of the first word equal to the text ignoring case; 0 when
// none is or the text is null. The word list ends at a null word.
int MatchTextNoCaseList(const char* text, const char* const* words, int count);
template <typename... Words> int MatchTextNoCase(const char* text, Words... words)
{
    const char* const list[] = {static_cast<const char*>(words)..., nullptr};
    return MatchTextNoCaseList(text, list, static_cast<int>(sizeof...(Words)));
}

// Exact, case-sensitive; 0 when none matches or the text is null.
std::int32_t FindCodeByName(const char* text, const TNameCodeEntry* table);
int FindIndexByCode(std::int32_t code, const TNameCodeEntry* table);
inline int FindCodeIndex(std::int32_t code, const TNameCodeEntry* table)
{
    return FindIndexByCode(code, table);
}
const char* FindNameByCode(std::int32_t code, const TNameCodeEntry* table);
const TNameCodeEntry* FindEntryByCode(std::int32_t code, const TNameCodeEntry* table);
int CountNameCodeEntries(const TNameCodeEntry* table);

std::int32_t FindCodeByLabel(const char* text, const TLabelledEntry* table);
int FindIndexByLabelledCode(std::int32_t code, const TLabelledEntry* table);
inline int FindIndexByCode(std::int32_t code, const TLabelledEntry* table)
{
    return FindIndexByLabelledCode(code, table);
}
const char* FindLabelByCode(std::int32_t code, const TLabelledEntry* table);
const void* FindExtraByCode(std::int32_t code, const TLabelledEntry* table);
const TLabelledEntry* FindLabelledEntryByCode(std::int32_t code, const TLabelledEntry* table);
int CountLabelledEntries(const TLabelledEntry* table);
