/*
 * Answers loads, free heights, spring counts and texts for a spring chain given as a type and a
 * chain number. The number is split into column and row, the type is checked against the hanger or
 * support tables, and ChainTable fetches the table before a column is used as an index. The LISEGA
 * types bypass those tables and go to their own catalogue functions. A load or height that cannot
 * be found comes back as 0, with no separate error. Nothing here keeps state between calls.
 */
#include "SpringCatalogue.h"

#include <algorithm>
#include <cstdio>

#include "LisegaCatalogue.h"
#include "SpringTables.h"

namespace {

int ColumnOf(int number) { return number / 100; }
int RowOf(int number) { return number % 100; }

bool IsHangerTableType(int type)
{
    // The range test needs the hanger codes to stay consecutive. It lets the special type through,
    // so code that treats that type differently must sort it out itself.
    return type >= HangerTypeOst80 && type <= HangerTypeOst01;
}

bool IsSupportTableType(int type)
{
    return type == SupportTypeOst80 || type == SupportTypeOst01;
}

// The table of the type when the number names a chain of it.
const TSpringTable* ChainTable(int type, int number)
{
    if (number <= 100)
        return nullptr;
    const TSpringTable* table = FindSpringTable(type);
    if (table == nullptr || !table->HasCell(ColumnOf(number), RowOf(number)))
        return nullptr;
    // A non-null result promises that column - 1 is a valid index into the per-column arrays,
    // which the callers use without another check.
    return table;
}

float Height(int type, int number, bool doubleSpring)
{
    // The special table is built without free heights.
    if (type == HangerTypeSpecial)
        return 0.0f;
    const TSpringTable* table = ChainTable(type, number);
    if (table == nullptr)
        return 0.0f;
    const float* heights = doubleSpring ? table->DoubleHeights : table->SingleHeights;
    return heights != nullptr ? heights[ColumnOf(number) - 1] : 0.0f;
}

} // namespace

float SpringLoad(int type, int number, bool operating)
{
    if (number <= 100)
        return 0.0f;
    if (type == HangerTypeLisega || type == HangerTypeLisegaConstant)
        return type == HangerTypeLisega ? LisegaSpringMaxLoad(number) : LisegaConstantMaxLoad(number);
    if (!IsHangerTableType(type))
        return 0.0f;
    const TSpringTable* table = ChainTable(type, number);
    if (table == nullptr)
        return 0.0f;
    const int c = ColumnOf(number) - 1;
    // The two load rows differ for the special hangers; the other hanger tables are built with the
    // same loads in both. Type 2 with number 305 gives 16.67 when operating and 23.54 otherwise.
    return operating ? table->OperatingMaxLoad[c] : table->MaxLoad[c];
}

float SpringTableMaxLoad(int kind)
{
    if (!IsHangerTableType(kind))
        return 0.0f;
    const TSpringTable* table = FindSpringTable(kind);
    float largest = 0.0f;
    // The whole row is scanned because the largest load need not stand last: the special springs
    // end with 23.14 after 23.54.
    for (int c = 0; c < table->Columns; ++c)
        largest = std::max(largest, table->MaxLoad[c]);
    return largest;
}

float SupportSpringTableMaxLoad(int standard)
{
    if (!IsSupportTableType(standard))
        return 0.0f;
    const TSpringTable* table = FindSpringTable(standard);
    float largest = 0.0f;
    for (int c = 0; c < table->Columns; ++c)
        largest = std::max(largest, table->MaxLoad[c]);
    return largest;
}

float SupportSpringLoad(int type, int number)
{
    if (!IsSupportTableType(type))
        return 0.0f;
    const TSpringTable* table = ChainTable(type, number);
    return table != nullptr ? table->MaxLoad[ColumnOf(number) - 1] : 0.0f;
}

float SpringTableLoad(int type, int number)
{
    if (!IsHangerTableType(type))
        return 0.0f;
    const TSpringTable* table = ChainTable(type, number);
    return table != nullptr ? table->MaxLoad[ColumnOf(number) - 1] : 0.0f;
}

int SpringSingleCount(int number)
{
    // An odd row has one single spring beside its pairs: 305 has row 5, one single and two
    // doubles. The whole number can stand in for the row because 100 * column is even.
    return number > 100 ? number % 2 : 0;
}

int SpringPairCount(int number)
{
    return number > 100 ? (number % 100) / 2 : 0;
}

float SpringSingleHeight(int type, int number)
{
    return Height(type, number, false);
}

float SpringDoubleHeight(int type, int number)
{
    return Height(type, number, true);
}

int SpringDesignationText(int type, int number, std::string* text)
{
    if (number <= 100 || type == HangerTypeUser || type == HangerTypeConstant) {
        if (text != nullptr)
            *text = SpringChainUnknownText;
        return 0;
    }
    if (type == HangerTypeLisega || type == HangerTypeLisegaConstant) {
        if (text != nullptr)
            *text = type == HangerTypeLisega ? LisegaSpringDesignation(number) : LisegaConstantDesignation(number);
        return -1;
    }
    const int r = RowOf(number);
    if (text == nullptr)
        return r;
    if (type == HangerTypeSpecial) {
        *text = std::to_string(r);
        return r;
    }
    if (IsHangerTableType(type) || IsSupportTableType(type)) {
        const TSpringTable* table = ChainTable(type, number);
        if (table == nullptr) {
            *text = SpringChainUnknownText;
            return 0;
        }
        const int c = ColumnOf(number) - 1;
        char line[64];
        // Type 0 with number 305 has r = 5 and c = 2, which gives "1*03 + 2*15".
        std::snprintf(line, sizeof line, "%d*%s + %d*%s", r % 2, table->SingleDesignations[c], r / 2,
                      table->DoubleDesignations[c]);
        *text = line;
    }
    return r;
}

int SpringTravelText(int type, int number, std::string* text)
{
    if (number <= 100) {
        if (text != nullptr)
            *text = SpringChainUnknownText;
        return 0;
    }
    const int r = RowOf(number);
    if (text == nullptr)
        return r;
    // Special hangers pass the hanger range test, but their deflection per row depends on the
    // column, so they are kept out here and get the Z text.
    if ((IsHangerTableType(type) && type != HangerTypeSpecial) || IsSupportTableType(type)) {
        if (ChainTable(type, number) == nullptr) {
            *text = SpringChainUnknownText;
            return 0;
        }
        *text = std::to_string(SpringUnitTravel * r);
    } else if (type == HangerTypeSpecial) {
        *text = "Z = " + std::to_string(r);
    } else if (type == HangerTypeLisega) {
        *text = LisegaSpringTravelText(number);
    } else if (type == SupportTypeUser) {
        text->clear();
    }
    return r;
}

float SpringTravelLimitOfSize(float size)
{
    // The bands pick out the cold loads of the special table: 0.6766 gives 117, 11.77 gives 201,
    // 23.54 gives 296 and 23.14 gives 366. The last two lie close together, so the bounds 23.5 and
    // 23.2 must stay between them. A size in no band gives 0.
    if (size < 1.0f)
        return 117.0f;
    if (size > 10.0f && size < 12.0f)
        return 201.0f;
    if (size > 23.5f)
        return 296.0f;
    if (size > 20.0f && size < 23.2f)
        return 366.0f;
    return 0.0f;
}
