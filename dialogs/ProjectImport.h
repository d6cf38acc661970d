#pragma once
// "Из проекта ..." of the list dialogs: a project is chosen and read into a
// temporary pipeline whose records the dialog then moves into the model.
#include <string>

#include "ImportChooser.h"

class QWidget;
class TPipeline;

// Chooses a project and reads it into source. False when nothing was chosen,
// or when the file cannot be read: then "Ошибки в файле " and its path are
// shown as a warning and source is left as it was made.
bool ReadImportProject(TPipeline& source, QWidget* owner);
