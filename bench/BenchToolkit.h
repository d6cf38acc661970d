#pragma once
// The toolkit's application for benchmarks that write texts: fonts need it.
// Made once, it lives as long as the process; numbers stay in the C form.
#include <QGuiApplication>
#include <clocale>
#include <cstdlib>

inline void EnsureToolkitApplication()
{
    static int argc = 1;
    static char name[] = "kestrune_bench";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        new QGuiApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
    }
}
