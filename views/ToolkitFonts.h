#pragma once
// Fonts need the toolkit's application: without one no text is measured or
// drawn over a picture.
#include <QCoreApplication>
#include <QGuiApplication>

inline bool HaveToolkitFonts()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
