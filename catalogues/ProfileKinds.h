#pragma once
// The kinds of rolled profiles of the non-circular section catalogue: each
// kind's code (the "Тип" column of the catalogue's rows), caption, the name
// of its catalogue table (also the prefix of its files and the name of its
// picture) and the columns of that table. The position of a kind is its index
// in the type lists of the catalogue dialogs.
#include <cstdint>

// One column of a catalogue table: dBase field name, caption, field type
// ('C' text, 'N' number), width and decimals. A layout ends with a null name.
struct TCatalogueField {
    const char* Name;
    const char* Caption;
    char Type;
    std::int32_t Width;
    std::int32_t Decimals;

    // One cell as a text export writes it: 'N' "%W.Df" of the value read as
    // a number, 'C' "%Ws" (right-aligned, never cut); other types leave the
    // buffer as it was.
    char* FormatForExport(const char* value, char* buffer) const;
};
using TProfileField = TCatalogueField;

// One entry of the profile, elbow and tee kind tables.
struct TDetailKind {
    std::int32_t Code;
    const char* Caption;   // null ends the table
    const char* TableName; // 8-bit Latin
    const TProfileField* Layout;
    std::int32_t ImageIndex;  // -1 until the catalogue browser gives the kind a picture
    std::int32_t HelpContext;
};
using TProfileKind = TDetailKind;

inline constexpr int ProfileKindCount = 14;

// The kinds in list order, then a row without caption.
extern TProfileKind ProfileKinds[ProfileKindCount + 1];

// Position of the kind with the code; -1 when none has it.
int ProfileKindIndex(std::int32_t code);
// Caption of the kind with the code; null when none has it.
const char* ProfileKindName(std::int32_t code);
// Code of the kind at the position; 0 for a position outside the list.
std::int32_t ProfileKindCode(int position);
// Code of the first kind whose caption equals the text ignoring letter case;
// -1 when none (and for a null text).
std::int32_t ProfileKindFromName(const char* text);
inline std::int32_t ProfileKindByName(const char* text) { return ProfileKindFromName(text); }
inline std::int32_t ProfileKindByIndex(int position) { return ProfileKindCode(position); }
