// The windows need a QApplication: headless unless a platform is chosen.
#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

#include "UnitTables.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // The rows show their units, as after the program's start-up.
    InitPipelineUnitGroups();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
