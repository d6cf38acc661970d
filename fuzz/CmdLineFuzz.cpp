// Untrusted lines of the FE command language, run one by one on a small
// model of two shells: nothing may crash, a refused line may throw only the
// program's own error, and after every line the model must still link.
// The file commands are left out, so that no input writes or reads files.
#include <cstdint>
#include <string>

#include "CaseTables.h"
#include "CmdLine.h"
#include "FuzzInput.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "TextError.h"

namespace {
bool IsFileCommand(std::string line)
{
    StringToUpper(line);
    const std::string name = line.substr(0, line.find(','));
    return name.find("SAVE") != std::string::npos || name.find("RESUME") != std::string::npos;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TGridDoc document;
    CGridModel* model = document.AddModel();
    document.SetActiveModel(model);
    TCmdLine cmd;
    cmd.SetDocument(&document);
    for (const char* line : {"ETADD,4440", "MATADD,ISO", "SECADD,SHELL", "N,1,0,0,0", "N,2,1,0,0", "N,3,2,0,0",
                             "N,4,0,1,0", "N,5,1,1,0", "N,6,2,1,0", "E,1,2,5,4", "E,2,3,6,5", "ACEL,1,0,0,-9.8"}) {
        std::string text = line;
        FuzzCheck(cmd.Execute(text));
    }

    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (int lines = 0; start <= input.size() && lines < 64; ++lines) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        std::string line = input.substr(start, end - start);
        start = end + 1;
        if (line.find('\0') != std::string::npos || IsFileCommand(line))
            continue;
        try {
            cmd.Execute(line);
        } catch (const CTextError&) {
        }
        CGridModel* active = document.GetActiveModel();
        if (active == nullptr)
            continue;
        bool linked = true;
        try {
            active->LinkAndNumber();
        } catch (const CTextError&) {
            linked = false;
        }
        FuzzCheck(linked);
    }
    return 0;
}
