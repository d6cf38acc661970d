// Gmsh mesh files (MSH 2 text) on any bytes: read or refused with a text,
// never a crash, and a refused file leaves the mesh as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "GMesh.h"
#include "TextError.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int fd = memfd_create("msh-fuzz", 0);
    if (fd < 0)
        return 0;
    static const std::string name = "/proc/self/fd/" + std::to_string(fd);
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        return 0;
    GMesh mesh;
    mesh.MeshNodes.push_back({1.0f, 2.0f, 3.0f, 7});
    try {
        Check(mesh.LoadMshFile(name));
    } catch (const CTextError&) {
        Check(mesh.GetNodeCount() == 1 && mesh.MeshNodes[0].Number == 7);
        return 0;
    }
    for (const TGMeshElement& element : mesh.Elements)
        Check(element.NodeCount >= 0 && element.NodeCount <= GMeshMaxElementNodes && element.TagCount >= 0 &&
              element.TagCount <= GMeshMaxElementTags);
    return 0;
}
