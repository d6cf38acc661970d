/*
 * Checks the two lists a base element works with, its seismic values and its history points. Each
 * keeps the order of appending and throws on an index outside 0 to count - 1. Emptying a list
 * makes its old indexes invalid, and Init of the history also puts its fields back.
 */
#include <gtest/gtest.h>

#include "Cp1251Assert.h"
#include "OrvElement.h"
#include "TextError.h"

namespace {
// The base's own answers.
struct TBareFitting : TOrvElement {
    bool AcceptsAnalysisKind(int) const override { return true; }
};
} // namespace

TEST(OrvElementTest, SeismValuesKeepTheirOrderAndRefuseBadIndexes)
{
    TBareFitting model;
    EXPECT_EQ(model.GetSeismValueCount(), 0);
    model.AppendSeismValue(1.8f);
    model.AppendSeismValue(2.5f);
    ASSERT_EQ(model.GetSeismValueCount(), 2);
    EXPECT_FLOAT_EQ(model.GetSeismValue(0), 1.8f);
    EXPECT_FLOAT_EQ(model.GetSeismValue(1), 2.5f);
    // With two values stored, 2 is the first index past the end and catches a bound compared with
    // > instead of >=.
    for (int bad : {-1, 2, 100})
        EXPECT_THROW_TEXT(model.GetSeismValue(bad), "Нарушение дипазона");

    model.ClearSeismValues();
    EXPECT_EQ(model.GetSeismValueCount(), 0);
    EXPECT_THROW_TEXT(model.GetSeismValue(0), "Нарушение дипазона");
}

TEST(OrvElementTest, HistoryInitDropsPointsAndRestoresDefaults)
{
    TOrvTHistory history;
    // Values other than 25 and 0, so the checks after Init fail if it leaves a field alone.
    history.SROK = 40;
    history.Polymer = 1;
    history.AppendPoint({120.0f, 300, 2});
    history.AppendPoint({80.0f, 50, 4});
    ASSERT_EQ(history.GetPointCount(), 2);
    EXPECT_FLOAT_EQ(history.GetPoint(1).Value, 80.0f);
    EXPECT_EQ(history.GetPoint(1).Count, 50);
    EXPECT_EQ(history.GetPoint(1).Code, 4);
    for (int bad : {-1, 2})
        EXPECT_THROW_TEXT(history.GetPoint(bad), "Нарушение дипазона");

    history.Init();
    EXPECT_EQ(history.GetPointCount(), 0);
    EXPECT_EQ(history.SROK, 25);
    EXPECT_EQ(history.Polymer, 0);
}
