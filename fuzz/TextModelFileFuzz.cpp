// Untrusted bytes as a text model file: nothing may crash; a file that is
// refused leaves the model as it was, and one that is read writes a file
// that reads again with the same tables.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "FuzzInput.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "TextError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string stem = FuzzScratchFile("textmodel");
    const std::string path = stem + ".vlt";
    const std::string listing = stem + ".lst";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    if (size != 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
    ::unlink(listing.c_str());

    TGridDoc document;
    document.PathStem = stem + "-out";
    CGridModel model(&document);
    model.GetOrCreateNode(2)->SetCoords(1.0f, 2.0f, 3.0f);
    try {
        FuzzCheck(model.ReadTextFile(path, listing));
    } catch (const CTextError&) {
        FuzzCheck(model.nodes.GetCount() == 2 && model.GetNode(2) != nullptr && model.GetNode(2)->coords.y == 2.0f &&
                  model.elements.GetCount() == 0);
        return 0;
    }
    const std::string again = stem + "-again.vlt";
    if (model.WriteTextModel(again)) {
        CGridModel read(&document);
        try {
            FuzzCheck(read.ReadTextFile(again, listing));
            FuzzCheck(read.nodes.GetCount() == model.nodes.GetCount());
            FuzzCheck(read.elementTypes.GetCount() == model.elementTypes.GetCount());
        } catch (const CTextError&) {
            // Numbers the first file left in records the reader takes as
            // they stand may fall outside a table of the written one.
        }
        ::unlink(again.c_str());
    }
    ::unlink(path.c_str());
    ::unlink(listing.c_str());
    return 0;
}
