/*
 * Pins the table of profile kinds and the lookups over it, which translate between a kind's code,
 * its position and its caption. The sample rows send a known code out and back through the
 * lookups, and the last test walks the table itself. A miss gives -1 for a position or for a code
 * sought by name, a null caption, and 0 for a code sought by position.
 */
#include "ProfileKinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "Cp1251Assert.h"

TEST(ProfileKinds, LookupsTranslateBetweenCodePositionAndCaption)
{
    struct TCase {
        std::int32_t code;
        int position;
        const char* caption;
    };
    const TCase cases[] = {
        {1001, 0, "Двутавр с параллельными гранями полок"},
        {3002, 4, "Уголок неравнополочный"},
        {6002, 12, "Швеллер с уклоном полок"},
        {7001, 13, "Произвольное сечение"},
        {3003, -1, nullptr},
        {0, -1, nullptr}, // the closing row's code is no kind
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.position, ProfileKindIndex(c.code));
        if (c.caption == nullptr) {
            EXPECT_EQ(nullptr, ProfileKindName(c.code));
            continue;
        }
        EXPECT_TEXT_EQ(c.caption, ProfileKindName(c.code));
        EXPECT_EQ(c.code, ProfileKindCode(c.position));
        EXPECT_EQ(c.code, ProfileKindFromName(c.caption));
    }
}

TEST(ProfileKinds, NamesMatchIgnoringCaseAndTheFirstMatchWins)
{
    EXPECT_EQ(2001, ProfileKindFromName("тавр"));
    EXPECT_EQ(2001, ProfileKindFromName("ТАВР"));
    EXPECT_EQ(4003, ProfileKindFromName("прямоугольная ТРУБА"));
    // Only case is folded: the trailing space is not trimmed, so this is another name.
    EXPECT_EQ(-1, ProfileKindFromName("Тавр "));
    EXPECT_EQ(-1, ProfileKindFromName(""));
    EXPECT_EQ(-1, ProfileKindFromName(nullptr));
}

TEST(ProfileKinds, PositionsOutsideTheListGiveNoKind)
{
    EXPECT_EQ(0, ProfileKindCode(-1));
    // Positions end at ProfileKindCount - 1, so the count itself, where the closing row stands,
    // gives no kind.
    EXPECT_EQ(0, ProfileKindCode(ProfileKindCount));
}

TEST(ProfileKinds, EveryLayoutFramesItsDimensionsWithNameWeightAndSectionProperties)
{
    EXPECT_EQ(nullptr, ProfileKinds[ProfileKindCount].Caption);
    std::set<std::string> tables;
    for (int i = 0; i < ProfileKindCount; ++i) {
        const TProfileKind& kind = ProfileKinds[i];
        SCOPED_TRACE(kind.Code);
        // The second member is false for a repeated name, so two kinds cannot share a table.
        EXPECT_TRUE(tables.insert(kind.TableName).second);
        EXPECT_EQ(-1, kind.ImageIndex);
        ASSERT_NE(nullptr, kind.Layout);
        int n = 0;
        while (kind.Layout[n].Name != nullptr)
            ++n;
        // Stops before the end-relative checks: with eight fields n - 6 is 2, just past the two
        // opening fields.
        ASSERT_GE(n, 8);
        EXPECT_STREQ("NAME", kind.Layout[0].Name);
        EXPECT_EQ('C', kind.Layout[0].Type);
        EXPECT_STREQ("P", kind.Layout[1].Name);
        EXPECT_TEXT_EQ("А", kind.Layout[n - 6].Name); // Cyrillic, as in the files
        EXPECT_STREQ("KY", kind.Layout[n - 1].Name);
        for (int f = 0; f < n; ++f)
            EXPECT_LT(std::strlen(kind.Layout[f].Name), 11u) << f; // a dBase field name
    }
    EXPECT_STREQ("DVUTAVR", ProfileKinds[0].TableName);
    EXPECT_STREQ("s", ProfileKinds[ProfileKindIndex(4001)].Layout[3].Name);
    // Compares addresses: both kinds must point at one layout array.
    EXPECT_EQ(ProfileKinds[ProfileKindIndex(6001)].Layout, ProfileKinds[ProfileKindIndex(6002)].Layout);
}
