// The node grid: checked access, copies, transposition and release.
#include <gtest/gtest.h>

#include "Cp1251Assert.h"
#include "GridNode.h"
#include "NodeGrid.h"
#include "TextError.h"

TEST(NodeGrid, EveryAccessIsCheckedAndTheShapeFollowsCopiesAndTransposition)
{
    CGridNode a, b, c;
    CNodeGrid grid;
    EXPECT_EQ(0, grid.GetRows());
    EXPECT_THROW_TEXT(grid.At(0, 0), "Индекс вне диапазона");
    grid.SetSize(2, 3);
    EXPECT_EQ(nullptr, grid.At(1, 2));
    grid.At(0, 1) = &a;
    grid.At(1, 2) = &b;
    for (const auto& [i, j] : {std::pair{-1, 0}, {2, 0}, {0, 3}, {0, -1}}) {
        SCOPED_TRACE(std::to_string(i) + " " + std::to_string(j));
        EXPECT_THROW_TEXT(grid.At(i, j), "Индекс вне диапазона");
    }

    CNodeGrid copy;
    copy.given = 1;
    copy.Assign(grid);
    EXPECT_EQ(&a, copy.At(0, 1));
    EXPECT_EQ(1, copy.given) << "given is the grid's own";
    copy.At(0, 0) = &c;
    EXPECT_EQ(nullptr, grid.At(0, 0)) << "the copy has storage of its own";

    grid.Transpose();
    EXPECT_EQ(3, grid.GetRows());
    EXPECT_EQ(2, grid.GetCols());
    EXPECT_EQ(&a, grid.At(1, 0));
    EXPECT_EQ(&b, grid.At(2, 1));
    EXPECT_THROW_TEXT(grid.At(0, 2), "Индекс вне диапазона");

    grid.SetSize(1, 1);
    EXPECT_EQ(nullptr, grid.At(0, 0)) << "a new size is fresh storage";
    grid.Release();
    EXPECT_EQ(0, grid.GetCols());
    EXPECT_THROW_TEXT(grid.At(0, 0), "Индекс вне диапазона");
}
