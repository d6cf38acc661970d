/*
 * Turns dropped names and channel commands into calls on the port, asking CanCloseDocument before
 * anything is imported or opened.
 */
#include "FileArrival.h"

#include "Cp1251.h"
#include "DdeCommand.h"
#include "PathNames.h"

bool AllFilesArePcf(const std::vector<std::string>& names)
{
    if (names.empty())
        return false;
    for (const std::string& name : names) {
        if (LowerDotExtension(name) != ".pcf")
            return false;
    }
    return true;
}

void OnDropFiles(const std::vector<std::string>& names, TFileArrivalPort& port)
{
    if (names.empty())
        return;
    if (port.CanCloseDocument()) {
        if (AllFilesArePcf(names))
            port.ImportPcfGroup(names);
        else
            port.OpenFile(names.back());
    }
    // Runs even when the close question was refused.
    port.RefreshAfterDrop();
}

void OnDdeExecute(std::string_view text, TFileArrivalPort& port)
{
    const TDdeCommand command = ParseDdeCommand(text);
    if (command.Kind != TDdeCommandKind::Open)
        return;
    // The window comes forward before the question, so that the user can see what is asked; a
    // refusal leaves it there.
    port.BringToFront();
    if (!port.CanCloseDocument())
        return;
    port.OpenFile(Utf8ToCp1251(command.Path));
    port.RefreshAfterOpen();
}
