#pragma once
// A dialog that is shown narrower than its title (which the window manager
// ends with the program's name) grows to show the title whole, as far as the
// screen allows; a wider one keeps its size. One whose layout fixes its size
// stays fixed, at the wider size.
#include <QString>

class QFont;
class QWidget;

// The width the title bar needs for the text: the caption, the separator
// and the program's name, and room for the icon and the buttons.
int TitleWidth(const QString& title, const QString& programName, const QFont& font);
// Grows the window when it is narrower than TitleWidth; true when it grew.
bool FitWidthToTitle(QWidget& window);
// Once per application: every dialog fits its title when it shows.
void InstallWindowTitleFit();
