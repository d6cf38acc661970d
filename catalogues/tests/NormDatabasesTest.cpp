/*
 * Checks that the lookup from norm code to database number and its reverse agree on ten pairs,
 * that 402 to 404 share database 7, which maps back to 4, and that unknown input gives -1.
 */
#include <gtest/gtest.h>

#include "NormDatabases.h"

TEST(NormDatabasesTest, NormsAndDatabasesMapBothWays)
{
    const std::pair<int, int> pairs[] = {{0, 1}, {1, 2}, {2, 3}, {202, 4}, {3, 5},
                                         {302, 6}, {4, 7}, {7, 8}, {702, 9}, {8, 10}};
    for (const auto& [norm, database] : pairs) {
        EXPECT_EQ(database, NormCodeToDbIndex(norm)) << norm;
        EXPECT_EQ(norm, TagToNorm(database)) << database;
    }
    for (int norm : {402, 403, 404})
        EXPECT_EQ(7, NormCodeToDbIndex(norm)) << norm;
    for (int norm : {-1, 5, 401, 405, 703, 9})
        EXPECT_EQ(-1, NormCodeToDbIndex(norm)) << norm;
    for (int database : {0, 11, -3})
        EXPECT_EQ(-1, TagToNorm(database)) << database;
}
