// The object part of a project stream on any bytes: the model must refuse
// or read, never crash; a refused part leaves the model as it was, and what
// was read writes again to the same bytes and registers with the node graph.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "GModel.h"
#include "TextError.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::vector<std::uint8_t> Contents(std::FILE* stream)
{
    std::vector<std::uint8_t> bytes;
    std::fflush(stream);
    std::rewind(stream);
    int c;
    while ((c = std::fgetc(stream)) != EOF)
        bytes.push_back(std::uint8_t(c));
    std::rewind(stream);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    // The first word picks the release the part is read with.
    const std::int32_t version = (data[0] & 1) ? 201306 : 201400;
    std::FILE* in = std::tmpfile();
    if (!in)
        return 0;
    std::fwrite(data + 4, 1, size - 4, in);
    std::rewind(in);

    TGModel model;
    model.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(1, 1, 0));
    bool read = false;
    try {
        read = model.ReadObjects(in, version);
    } catch (const CTextError&) {
    }
    std::fclose(in);
    if (!read) {
        Check(model.Objects.GetCount() == 1);
        return 0;
    }

    std::FILE* out = std::tmpfile();
    if (!out)
        return 0;
    model.WriteObjects(out, 201400);
    const std::vector<std::uint8_t> first = Contents(out);
    TGModel again;
    bool readAgain = false;
    try {
        readAgain = again.ReadObjects(out, 201400);
    } catch (const CTextError&) {
    }
    Check(readAgain);
    std::fclose(out);
    std::FILE* second = std::tmpfile();
    if (second) {
        again.WriteObjects(second, 201400);
        Check(Contents(second) == first);
        std::fclose(second);
    }
    model.RebuildGraph();
    return 0;
}
