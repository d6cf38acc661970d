/*
 * Checks that the main window lookup skips an ordinary dialog, falls back to the active window,
 * and finds a QMainWindow.
 */
#include "FlashWindow.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QApplication>
#include <QMainWindow>

TEST(FlashWindow, TheMainWindowIsTheTopLevelMainWindow)
{
    {
        QDialog other;
        EXPECT_EQ(QApplication::activeWindow(), FindMainWindow()) << "without a main window: the active one";
    }
    QDialog dialog;
    QMainWindow main;
    EXPECT_EQ(&main, FindMainWindow());
    FlashMainWindow();
}
