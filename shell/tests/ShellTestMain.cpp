// The windows need a QApplication: headless unless a platform is chosen.
#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

#include "ChartModule.h"
#include "NetworkModule.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // The modules the program opens from its own folder; opened once here,
    // the chart module gives the windows the tests build themselves their
    // drawings too.
    SetChartModuleFolder(KESTRUNE_CHART_MODULE_FOLDER);
    SetNetworkModuleFolder(KESTRUNE_NETWORK_MODULE_FOLDER);
    if (GetChartModule() == nullptr || GetNetworkModule() == nullptr)
        return 1;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
