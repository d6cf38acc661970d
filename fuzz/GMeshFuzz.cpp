// The binary mesh form on any bytes: refused or read, never a crash; a
// refused stream leaves the mesh as it was, a mesh read writes and reads again.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "GMesh.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* in = std::tmpfile();
    if (!in)
        return 0;
    std::fwrite(data, 1, size, in);
    std::rewind(in);
    GMesh mesh;
    mesh.MeshNodes.push_back({1.0f, 2.0f, 3.0f, 7});
    const bool read = mesh.ReadFromStream(in, 0);
    std::fclose(in);
    if (!read) {
        Check(mesh.GetNodeCount() == 1 && mesh.MeshNodes[0].Number == 7);
        return 0;
    }
    std::FILE* out = std::tmpfile();
    if (!out)
        return 0;
    mesh.WriteToStream(out, 0);
    std::rewind(out);
    GMesh again;
    Check(again.ReadFromStream(out, 0));
    Check(again.GetNodeCount() == mesh.GetNodeCount() && again.GetElementCount() == mesh.GetElementCount());
    std::fclose(out);
    return 0;
}
