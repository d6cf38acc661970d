// Pellick: the stiffnesses of a vessel nozzle into the output file.
#include "NozzleStiffness.h"

#ifdef PELLICK_WITH_WINDOW
#include <QApplication>
#include <clocale>

#include "NozzleWindow.h"
#endif

int main(int argc, char** argv)
{
#ifdef PELLICK_WITH_WINDOW
    return PellickMain(argc, argv, [&](TNozzleData& data) {
        QApplication application(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        return AskNozzleData(data);
    });
#else
    return PellickMain(argc, argv, {});
#endif
}
