#pragma once
// The text windows as code reaches them that cannot see their classes (the
// windows of the analysis commands share a name with the window's port).
#include <string>

// Opens (or brings back) the window of the file, reloads it, captions it
// and shows it under the hourglass cursor.
void OpenTextFile(const std::string& path, const char* caption);
// Closes the open window of the file, if any (its save prompt included).
void CloseTextFile(const std::string& path);
// Makes the text windows the ones the views open (the port's slot), or
// takes them away.
void InstallTextEditWindows(bool install);

class QMdiArea;
// The main window's MDI area; null while there is no main window.
QMdiArea* GetTextWindowArea();
