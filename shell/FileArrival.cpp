#include "FileArrival.h"

#include "Cp1251.h"
#include "DdeCommand.h"

bool AllDroppedFilesArePcf(const std::vector<std::string>& names)
{
    if (names.empty())
        return false;
    for (const std::string& name : names) {
        const size_t slash = name.find_last_of("/\\");
        const size_t dot = name.find_last_of('.');
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
            return false;
        std::string extension = name.substr(dot);
        for (char& c : extension)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        if (extension != ".pcf")
            return false;
    }
    return true;
}

void OnDropFiles(const std::vector<std::string>& names, TFileArrivalPort& port)
{
    if (names.empty())
        return;
    if (port.CanCloseDocument()) {
        if (AllDroppedFilesArePcf(names))
            port.ImportPcfGroup(names);
        else
            port.OpenFile(names.back());
    }
    port.RefreshAfterDrop();
}

void OnDdeExecute(std::string_view text, TFileArrivalPort& port)
{
    const TDdeCommand command = ParseDdeCommand(text);
    if (command.Kind != TDdeCommandKind::Open)
        return;
    port.BringToFront();
    if (!port.CanCloseDocument())
        return;
    port.OpenFile(Utf8ToCp1251(command.Path));
    port.RefreshAfterOpen();
}
