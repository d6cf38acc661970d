#pragma once
// The library's dialogs are shown through this: the body scrolls when it is
// longer than the screen, OK and Cancel stay below it in sight, and the
// window with its frame lies on the screen (at most 1280x800).
class QDialog;

// Moves the dialog's laid-out body into a scroll area, keeps its button box
// under it, sizes and places the window, and runs it modally.
int ExecFittedDialog(QDialog& dialog);
