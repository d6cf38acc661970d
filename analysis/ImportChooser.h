#pragma once

#include <QFileDialog>
#include <string>

#include "ActionLists.h"
#include "QtText.h"

// The program's project dialog for an import, installed by the shell while its
// data windows are open; without one a file dialog asks.
inline TOpenProjectPort* ImportProjectChooser = nullptr;

// Chooses a project: through the installed chooser, else a file dialog on
// "*.kep". False when nothing was chosen.
inline bool ChooseImportProject(QWidget* owner, std::string& path)
{
    if (ImportProjectChooser != nullptr)
        return ImportProjectChooser->ChooseProject(path);
    const QString chosen = QFileDialog::getOpenFileName(owner, ToQString("Открытие проекта"), QString(),
                                                        ToQString("Проект КЕСТРУН (*.kep)"));
    if (chosen.isEmpty())
        return false;
    path = FromQString(chosen);
    return true;
}
