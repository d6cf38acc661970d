#include "ProjectImport.h"

#include <QFileDialog>
#include <exception>

#include "ActionLists.h"
#include "ControlDialogs.h"
#include "Pipeline.h"
#include "QtText.h"

bool ChooseImportProject(QWidget* owner, std::string& path)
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

bool ReadImportProject(TPipeline& source, QWidget* owner)
{
    std::string path;
    if (!ChooseImportProject(owner, path))
        return false;
    try {
        source.LoadFromFile(path.c_str());
    } catch (const std::exception&) {
        ShowAppMessage(("Ошибки в файле " + path).c_str(), nullptr, mbOk | mbIconWarning);
        return false;
    }
    return true;
}
