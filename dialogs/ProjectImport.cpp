/*
 * Chooses before it loads, and turns a std::exception from the load into a warning and false; an
 * exception of another type passes to the caller.
 */
#include "ProjectImport.h"

#include <exception>

#include "ControlDialogs.h"
#include "Pipeline.h"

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
