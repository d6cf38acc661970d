/*
 * Forwards the solver's listing and message calls to free functions and the shell services, and
 * works out the listing's name afresh from the document's path stem on each request.
 */
#include "GridDocMessages.h"

#include "GridDoc.h"
#include "ShellServices.h"

void TMainSolverMessages::ResetSolverListing()
{
    ::ResetSolverListing(GetSolverListingName(), &Services);
}

std::string TMainSolverMessages::GetSolverListingName()
{
    const std::string& stem = Document.PathStem;
    const std::size_t slash = stem.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : stem.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? stem : stem.substr(slash + 1);
    std::string temp;
    // "/work/beam" splits into "/work/" and "beam" and leaves temp empty; a stem with nothing
    // after its last slash asks for the temporary folder.
    if (name.empty())
        Services.GetTempFolder(temp);
    return ::GetSolverListingName(folder, name, temp);
}

void TMainSolverMessages::SetMessagesVisible(bool visible)
{
    Services.SetMessagesVisible(visible);
}

void TMainSolverMessages::AddMessageLine(const std::string& line)
{
    ::AddMessageLine(Services, line.c_str());
}

void TMainSolverMessages::ShowFileInMessages(const std::string& path)
{
    ::ShowFileInMessages(path, Services);
}
