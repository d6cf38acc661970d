#pragma once
// Drawing the user's eye to the program once a long task has ended.
class QWidget;

// The program's main window: the first top-level main window, else the
// active window; null when there is neither.
QWidget* FindMainWindow();
// Flashes the main window's caption and taskbar button once.
void FlashMainWindow();
