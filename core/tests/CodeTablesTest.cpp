/*
 * Checks the searches in two kinds of constant table, each ended by a null pointer in an entry,
 * and a case-blind match against a list of texts. A miss is 0 where a code or a position is
 * returned, -1 for an index and null for a pointer. The tables are built so that a search that
 * runs on past the end, or past the first match, gives a visibly different answer.
 */
#include <gtest/gtest.h>

#include "CodeTables.h"

namespace {

// Code 370 stands at indexes 1 and 5, so a search by code must stop at 1. "DATA" has code 0, which
// a search by name cannot tell from a miss.
const TNameCodeEntry Keys[] = {
    {"VAL", 248}, {"END", 370}, {"DATA", 0}, {"ЁЛКА", 5}, {"MASS", 187}, {"AGAIN", 370}, {nullptr, 99},
};

// Named arrays give each extra an address of its own, and the tests compare that address, not the
// text.
const char ExtraA[] = "first";
const char ExtraB[] = "second";
// Entry 3 lacks only its extra and entry 4 only its label, so the two kinds of search end at
// different places: after three entries or after four.
const TLabelledEntry Norms[] = {
    {0, "ПНАЭ", ExtraA}, {202, "ГОСТ", ExtraB}, {4, "СНиП", ExtraA}, {7, "Last", nullptr}, {8, nullptr, ExtraB},
};

const TNameCodeEntry EmptyNames[] = {{nullptr, 1}};
const TLabelledEntry EmptyLabels[] = {{1, nullptr, ExtraA}};

TEST(CodeTablesMatch, MatchTextNoCaseGivesTheFirstPosition)
{
    // Positions count from 1, leaving 0 for no match. "Beta" at 2 wins although "beta" at 3 is the
    // exact spelling.
    EXPECT_EQ(2, MatchTextNoCase("beta", "ALPHA", "Beta", "beta", nullptr));
    EXPECT_EQ(1, MatchTextNoCase("труба", "ТРУБА", nullptr));
    EXPECT_EQ(0, MatchTextNoCase("gamma", "ALPHA", "Beta", nullptr));
    EXPECT_EQ(0, MatchTextNoCase(nullptr, "ALPHA", nullptr));
    // The null ends the list, so the equal text behind it is not reached.
    EXPECT_EQ(0, MatchTextNoCase("x", nullptr, "x"));
    EXPECT_EQ(0, MatchTextNoCase("x"));
}

TEST(CodeTablesNameCode, LookupsAreExactAndTheFirstMatchWins)
{
    EXPECT_EQ(248, FindCodeByName("VAL", Keys));
    EXPECT_EQ(5, FindCodeByName("ЁЛКА", Keys));
    EXPECT_EQ(0, FindCodeByName("val", Keys)); // case counts, unlike MatchTextNoCase
    EXPECT_EQ(0, FindCodeByName("VAL ", Keys));
    EXPECT_EQ(0, FindCodeByName(nullptr, Keys));

    EXPECT_EQ(1, FindIndexByCode(370, Keys));
    EXPECT_EQ(1, FindCodeIndex(370, Keys));
    EXPECT_EQ(2, FindIndexByCode(0, Keys)); // 0 is an ordinary code here
    EXPECT_EQ(-1, FindIndexByCode(99, Keys)); // the ending entry is not searched
    EXPECT_STREQ("END", FindNameByCode(370, Keys));
    EXPECT_EQ(nullptr, FindNameByCode(1, Keys));
    EXPECT_EQ(&Keys[4], FindEntryByCode(187, Keys));
    EXPECT_EQ(nullptr, FindEntryByCode(99, Keys));
    EXPECT_EQ(6, CountNameCodeEntries(Keys));
}

TEST(CodeTablesLabelled, LabelAndExtraSearchesEndAtTheirOwnNull)
{
    EXPECT_EQ(202, FindCodeByLabel("ГОСТ", Norms));
    EXPECT_EQ(0, FindCodeByLabel("гост", Norms));
    EXPECT_EQ(0, FindCodeByLabel(nullptr, Norms));
    EXPECT_EQ(2, FindIndexByLabelledCode(4, Norms));
    EXPECT_EQ(2, FindIndexByCode(4, Norms));
    EXPECT_EQ(-1, FindIndexByLabelledCode(8, Norms));
    EXPECT_STREQ("Last", FindLabelByCode(7, Norms));
    EXPECT_EQ(nullptr, FindLabelByCode(8, Norms));
    EXPECT_EQ(ExtraB, FindExtraByCode(202, Norms));
    // The last real entry has a label but no extra pointer: the extra
    // searches stop before it, the label searches still find it.
    EXPECT_EQ(nullptr, FindExtraByCode(7, Norms));
    EXPECT_EQ(nullptr, FindLabelledEntryByCode(7, Norms));
    EXPECT_EQ(&Norms[1], FindLabelledEntryByCode(202, Norms));
    EXPECT_EQ(4, CountLabelledEntries(Norms));
}

TEST(CodeTablesEmpty, EveryLookupAnswersNothing)
{
    // A null table must act like an empty one. The cast gives both list elements the same pointer
    // type, without which auto could not deduce the list.
    for (const TNameCodeEntry* table : {EmptyNames, static_cast<const TNameCodeEntry*>(nullptr)}) {
        EXPECT_EQ(0, FindCodeByName("A", table));
        EXPECT_EQ(-1, FindIndexByCode(1, table));
        EXPECT_EQ(nullptr, FindNameByCode(1, table));
        EXPECT_EQ(nullptr, FindEntryByCode(1, table));
        EXPECT_EQ(0, CountNameCodeEntries(table));
    }
    EXPECT_EQ(0, FindCodeByLabel("A", EmptyLabels));
    EXPECT_EQ(-1, FindIndexByLabelledCode(1, EmptyLabels));
    EXPECT_EQ(nullptr, FindLabelByCode(1, EmptyLabels));
    EXPECT_EQ(0, CountLabelledEntries(EmptyLabels));
    // For the extra searches this table is already empty, in spite of its label.
    const TLabelledEntry noExtra[] = {{1, "A", nullptr}};
    EXPECT_EQ(nullptr, FindExtraByCode(1, noExtra));
    EXPECT_EQ(nullptr, FindLabelledEntryByCode(1, nullptr));
}

} // namespace
