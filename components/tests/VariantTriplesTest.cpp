/*
 * Checks how the variant arrays behave when their count changes: records that stay keep their
 * values, new triples are zero, and new spring materials get steel defaults. The tests fill
 * records with known values, resize, and compare the records or their address.
 */
#include <gtest/gtest.h>

#include "VariantArray.h"

namespace {
TVariantTriples Triples(int count)
{
    TVariantTriples triples(count);
    // Each value differs, so a shifted record is noticed: record 3 holds 31, 32 and 33.
    for (int i = 0; i < count; ++i)
        for (int d = 0; d < 3; ++d)
            triples.At(i).Values[d] = static_cast<float>(10 * i + d + 1);
    return triples;
}

void ExpectDefaults(const TSpringMaterialValues& record)
{
    EXPECT_EQ(record.ColdTemperature, 20.0f);
    EXPECT_EQ(record.WorkTemperature, 20.0f);
    EXPECT_EQ(record.ColdExpansion, 1.15e-5f);
    EXPECT_EQ(record.WorkExpansion, 1.31e-5f);
    EXPECT_EQ(record.ColdShearModulus, 80000.0f);
    EXPECT_EQ(record.WorkShearModulus, 72000.0f);
}
} // namespace

TEST(VariantTriples, ResizeKeepsTheLeadingRecordsAndZeroesNewOnes)
{
    struct Case {
        int from, to;
    };
    // The pairs cover growing, shrinking, emptying and growing from nothing. From 3 to 5, records
    // 3 and 4 must be zero.
    for (const Case c : {Case{3, 5}, Case{5, 2}, Case{3, 0}, Case{0, 2}}) {
        TVariantTriples triples = Triples(c.from);
        triples.Resize(c.to);
        ASSERT_EQ(triples.GetCount(), c.to) << c.from << "->" << c.to;
        for (int i = 0; i < c.to; ++i)
            for (int d = 0; d < 3; ++d)
                EXPECT_EQ(triples.At(i).Values[d], i < c.from ? static_cast<float>(10 * i + d + 1) : 0.0f)
                    << c.from << "->" << c.to << " record " << i;
    }
}

TEST(VariantTriples, ResizeToThePresentCountLeavesTheRecordsWhereTheyAre)
{
    TVariantTriples triples = Triples(4);
    // An equal address shows that the records were not moved, which equal values alone would not
    // prove.
    const TTripleValues* records = triples.GetData();
    triples.Resize(4);
    EXPECT_EQ(triples.GetData(), records);
    EXPECT_EQ(triples.At(3).Values[2], 33.0f);

    TVariantSpringMaterials materials(2);
    materials.At(1).WorkTemperature = 350.0f;
    const TSpringMaterialValues* springRecords = materials.GetData();
    materials.Resize(2);
    EXPECT_EQ(materials.GetData(), springRecords);
    EXPECT_EQ(materials.At(1).WorkTemperature, 350.0f);
}

TEST(VariantSpringMaterials, NewRecordsCarryTheSteelDefaults)
{
    TVariantSpringMaterials materials(1);
    ExpectDefaults(materials.At(0));
    // Changed values tell a record that was kept from one that was set to defaults again.
    materials.At(0).ColdTemperature = -40.0f;
    materials.At(0).WorkShearModulus = 70000.0f;
    materials.Resize(3);
    ASSERT_EQ(materials.GetCount(), 3);
    EXPECT_EQ(materials.At(0).ColdTemperature, -40.0f);
    EXPECT_EQ(materials.At(0).WorkShearModulus, 70000.0f);
    ExpectDefaults(materials.At(1));
    ExpectDefaults(materials.At(2));

    // Records dropped and grown again are fresh, not what was there before.
    materials.Resize(0);
    materials.Resize(1);
    ExpectDefaults(materials.At(0));
    // Position 1 equals the count, so this appends. The braces alone yield the defaults, without
    // the array's help.
    materials.Insert(1, TSpringMaterialValues{});
    ExpectDefaults(materials.At(1));
}
