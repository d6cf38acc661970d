// ANSYS CDB files on any bytes: read or refused with a text, never a crash;
// whatever was read can be written again and converted into an FE model.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "AnsysModel.h"
#include "FuzzInput.h"
#include "GridModel.h"
#include "TextError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::FILE* stream = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (stream == nullptr)
        return 0;
    CAnsysModel model;
    bool read = false;
    try {
        read = model.ReadCdb(stream);
    } catch (const CTextError&) {
    }
    std::fclose(stream);
    FuzzCheck(model.nodes.size() <= std::size_t(kCdbNumberLimit) && model.elements.size() <= std::size_t(kCdbNumberLimit));
    if (read) {
        char* text = nullptr;
        std::size_t length = 0;
        std::FILE* out = open_memstream(&text, &length);
        if (out != nullptr) {
            model.WriteCdb(out);
            std::fclose(out);
        }
        std::free(text);
        CGridModel grid;
        try {
            model.ConvertToGrid(grid);
        } catch (const CTextError&) {
        }
    }
    return 0;
}
