/*
 * Checks the plain functions that turn Qt's buttons, modifiers, positions and keys into the flags,
 * window points and key codes the view works with, so no widget is created.
 */
#include <gtest/gtest.h>

#include "OpenGLView.h"
#include "OpenGLWidget.h"

TEST(WidgetRoutingTest, ButtonsAndModifiersBecomeKeyFlags)
{
    struct TCase {
        Qt::MouseButtons Buttons;
        Qt::KeyboardModifiers Modifiers;
        uint32_t Flags;
    };
    // Each input owns one bit and combinations add up: left, right, Shift and Control give 1 + 2 +
    // 4 + 8 = 15. Unmapped inputs add nothing.
    const TCase cases[] = {
        {Qt::NoButton, Qt::NoModifier, 0},
        {Qt::LeftButton, Qt::NoModifier, 1},
        {Qt::RightButton, Qt::NoModifier, 2},
        {Qt::NoButton, Qt::ShiftModifier, 4},
        {Qt::NoButton, Qt::ControlModifier, 8},
        {Qt::MiddleButton, Qt::NoModifier, 16},
        {Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, 15},
        {Qt::NoButton, Qt::AltModifier, 0}, // Alt is dropped
        {Qt::BackButton, Qt::MetaModifier, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Flags, ViewKeyFlags(c.Buttons, c.Modifiers)) << c.Flags;
}

TEST(WidgetRoutingTest, PointsCountFromTheBottomAndKeysAreVirtualKeys)
{
    // The y is height minus Qt's y, so the top row gives 100 and the last row, 99, gives 1.
    EXPECT_EQ(MakeWindowPoint(10, 70), ViewPoint(10, 30, 100));
    EXPECT_EQ(MakeWindowPoint(0, 100), ViewPoint(0, 0, 100));
    EXPECT_EQ(MakeWindowPoint(99, 1), ViewPoint(99, 99, 100));
    struct TCase {
        int QtKey;
        int VirtualKey;
    };
    // Letters and digits keep their character code; a key without a mapping, such as F1, gives 0.
    const TCase keys[] = {{Qt::Key_Shift, 16}, {Qt::Key_Control, 17}, {Qt::Key_Escape, 27}, {Qt::Key_Return, 13},
                          {Qt::Key_Delete, 46}, {Qt::Key_A, 'A'},     {Qt::Key_7, '7'},     {Qt::Key_F1, 0}};
    for (const TCase& k : keys)
        EXPECT_EQ(k.VirtualKey, ViewVirtualKey(k.QtKey)) << k.QtKey;
}
