#pragma once
// "Из проекта ..." of the list dialogs: a project is chosen and read into a
// temporary pipeline whose records the dialog then moves into the model.
#include <string>

class QWidget;
class TOpenProjectPort;
class TPipeline;

// The chooser the started program installs while its data windows are open;
// without one a file dialog asks.
inline TOpenProjectPort* ImportProjectChooser = nullptr;

// Chooses a project: through the installed chooser, else a file dialog on
// "*.kep". False when nothing was chosen.
bool ChooseImportProject(QWidget* owner, std::string& path);

// Chooses a project and reads it into source. False when nothing was chosen,
// or when the file cannot be read: then "Ошибки в файле " and its path are
// shown as a warning and source is left as it was made.
bool ReadImportProject(TPipeline& source, QWidget* owner);
