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
    // Each pair breaks one bound of the 2 by 3 grid while the other index stays valid; row 2 and
    // column 3 are the first past the end.
    for (const auto& [i, j] : {std::pair{-1, 0}, {2, 0}, {0, 3}, {0, -1}}) {
        SCOPED_TRACE(std::to_string(i) + " " + std::to_string(j));
        EXPECT_THROW_TEXT(grid.At(i, j), "Индекс вне диапазона");
    }

    CNodeGrid copy;
    // Set before Assign, so that the check below shows the assignment leaves it alone.
    copy.given = 1;
    copy.Assign(grid);
    EXPECT_EQ(&a, copy.At(0, 1));
    EXPECT_EQ(1, copy.given) << "given is the grid's own";
    copy.At(0, 0) = &c;
    EXPECT_EQ(nullptr, grid.At(0, 0)) << "the copy has storage of its own";

    // Entry (i, j) moves to (j, i): &a from (0, 1) to (1, 0), &b from (1, 2) to (2, 1).
    grid.Transpose();
    EXPECT_EQ(3, grid.GetRows());
    EXPECT_EQ(2, grid.GetCols());
    EXPECT_EQ(&a, grid.At(1, 0));
    EXPECT_EQ(&b, grid.At(2, 1));
    // Column 2 was valid before the transposition, so this throw shows that the bounds swap along
    // with the entries.
    EXPECT_THROW_TEXT(grid.At(0, 2), "Индекс вне диапазона");

    grid.SetSize(1, 1);
    EXPECT_EQ(nullptr, grid.At(0, 0)) << "a new size is fresh storage";
    grid.Release();
    EXPECT_EQ(0, grid.GetCols());
    EXPECT_THROW_TEXT(grid.At(0, 0), "Индекс вне диапазона");
}

TEST(NodeGrid, EmptyAndColumnlessGridsSameSizeCopiesAndTwoTranspositions)
{
    CGridNode a, b;
    CNodeGrid grid(2, 3);
    grid.At(0, 2) = &a;
    grid.At(1, 0) = &b;
    // A copy of the same sizes keeps its storage: a row taken before still
    // holds the copied entries.
    CNodeGrid same(2, 3);
    CGridNode** row = &same.At(1, 0);
    same.Assign(grid);
    EXPECT_EQ(&b, *row);
    EXPECT_EQ(&a, same.At(0, 2));
    // Assigning a grid to itself must not drop the entries before they are read.
    same.Assign(same);
    EXPECT_EQ(&a, same.At(0, 2));

    CNodeGrid twice = grid;
    // The shape goes 2 by 3, 3 by 2 and back, so each entry must return to its first place.
    twice.Transpose();
    twice.Transpose();
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(grid.At(i, j), twice.At(i, j)) << i << " " << j;

    same.Assign(CNodeGrid());
    EXPECT_EQ(0, same.GetRows());
    EXPECT_EQ(0, same.GetCols());

    // The row count is kept though there are no entries; At(0, 0) still throws, as column 0 is
    // already past the end.
    CNodeGrid columnless(3, 0);
    EXPECT_EQ(3, columnless.GetRows());
    EXPECT_EQ(0, columnless.GetCols());
    EXPECT_THROW_TEXT(columnless.At(0, 0), "Индекс вне диапазона");
}

TEST(NodeLine, ResizeKeepsTheLeadingEntriesAndEveryAccessIsChecked)
{
    CGridNode a, b, c;
    CNodeLine line;
    EXPECT_EQ(0, line.GetCount());
    EXPECT_THROW_TEXT(line.At(0), "Нарушение дипазона");
    line.Resize(3);
    line.At(0) = &a;
    line.At(1) = &b;
    line.At(2) = &c;
    // Growing from 3 to 5 keeps the three pointers and fills the new places with null.
    line.Resize(5);
    EXPECT_EQ(5, line.GetCount());
    EXPECT_EQ(&c, line.At(2));
    EXPECT_EQ(nullptr, line.At(3));
    EXPECT_EQ(nullptr, line.At(4));
    line.Resize(2);
    EXPECT_EQ(&a, line.At(0));
    EXPECT_EQ(&b, line.At(1));
    // Index 2 held &c until the line shrank to two entries; now it is the first one out of range.
    for (const int i : {-1, 2})
        EXPECT_THROW_TEXT(line.At(i), "Нарушение дипазона");
    CNodeLine copy;
    // The target starts longer than the source, so a count of 2 shows that Assign takes over the
    // length too.
    copy.Resize(7);
    copy.Assign(line);
    EXPECT_EQ(2, copy.GetCount());
    EXPECT_EQ(&b, copy.At(1));
}
