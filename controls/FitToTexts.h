#pragma once
// Lists that take the width their lines need: a list view's size hint is a
// fixed guess of the toolkit, which cuts long lines behind a scroll bar.
class QListWidget;

// Makes the list at least as wide as its widest line (and its scroll bar),
// and tall enough for up to the given number of lines; both within the
// screen. Call after filling the list.
void FitListToTexts(QListWidget* list, int visibleLines = 12);
