// The FE document's own file: open, save and the save command.
#include <string>

#include "GridDoc.h"
#include "PathNames.h"

void TGridDoc::SetPathName(const std::string& path)
{
    PathName = path;
    PathStem = PathWithoutExtension(path);
}

bool TGridDoc::Open(const std::string& path)
{
    if (!QueryClose())
        return false;
    // The file is read whole before the open model goes (ClearForOpen).
    if (FittingFile != nullptr)
        return FittingFile->ReadFittingFile(path);
    return Close() && LoadModelFile(path);
}

bool TGridDoc::Save(const std::string& path)
{
    std::string error;
    const bool written = FittingFile != nullptr ? FittingFile->WriteFittingFile(path) : SaveModelFile(path, &error);
    if (!written) {
        if (!error.empty())
            ReportFileFailure(error);
        return false;
    }
    Modified = false;
    SetPathName(path);
    return true;
}

bool TGridDoc::SaveAsDialog(const char* filter)
{
    std::string path;
    if (Shell == nullptr || !Shell->SaveAsDialog(filter, path))
        return false;
    // A run asks for the name its files go under: the model goes there too.
    const std::string file = PathWithoutExtension(path) + ".orv";
    if (!Save(file))
        return false;
    Shell->AddToRecentFiles(file);
    return true;
}

bool TGridDoc::SaveCommand()
{
    if (PathName.empty() && !SaveAsDialog("Проект ОРВИЯ-ВЕЛТОР (*.orv)|*.orv"))
        return false;
    const std::string path = PathWithoutExtension(PathName) + ".orv";
    if (Shell != nullptr)
        Shell->AddToRecentFiles(path);
    return Save(path);
}
