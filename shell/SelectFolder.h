#pragma once
// The shared folder choice: the desktop's folder dialog opened at a given
// folder. Tests replace the dialog by a chooser of their own.
#include <QString>
#include <functional>
#include <string>

// Answers the chosen folder, or an empty text when the user cancelled.
using TFolderChooser = std::function<QString(const QString& title, const QString& start)>;
// Null puts the desktop's dialog back.
void SetFolderChooser(TFolderChooser chooser);

// The folder as the toolkit has it, for callers that must see characters
// the program's code page lacks. True exactly when the path is not empty.
bool SelectFolderText(const QString& title, QString& path);
// Title and path are CP1251; on return the path is the chosen folder, or
// empty (and false) when the user cancelled.
bool SelectFolder(const std::string& title, std::string& path);
