#include "FlashWindow.h"

#include <QApplication>
#include <QMainWindow>

QWidget* FindMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget) != nullptr)
            return widget;
    return QApplication::activeWindow();
}

void FlashMainWindow()
{
    // One flash, as long as the system's own alert lasts.
    if (QWidget* window = FindMainWindow())
        QApplication::alert(window, 0);
}
