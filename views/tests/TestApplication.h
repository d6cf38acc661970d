#pragma once
// The one application object of the view tests (fonts, clipboard and dialogs
// need it), on the offscreen platform unless the caller chose another. It is
// never destroyed: destroyed by the exit handlers it would run the toolkit's
// clean-up after the toolkit's own statics are gone.
#include <QApplication>
#include <cstdlib>

inline QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "views_tests";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
