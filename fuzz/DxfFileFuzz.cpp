// DXF drawings on any bytes: both passes read to the end without a crash,
// and whatever comes in is a line or an arc with its nodes in the model.
#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "DxfFile.h"
#include "GModel.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int fd = memfd_create("dxf-fuzz", 0);
    if (fd < 0)
        return 0;
    static const std::string name = "/proc/self/fd/" + std::to_string(fd);
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        return 0;
    TGModel model;
    TDxfFile file(&model);
    Check(file.ReadLayers(name.c_str()));
    Check(!file.Layers.empty());
    Check(file.Read(name.c_str()));
    for (TGObject* object : model.Objects) {
        const GLine* line = dynamic_cast<const GLine*>(object);
        Check(line != nullptr && line->GetStart() != nullptr && line->GetEnd() != nullptr);
        Check(!line->IsArc() || line->GetMiddle() != nullptr);
    }
    Check(model.EdgeList.GetCount() == model.Objects.GetCount());
    return 0;
}
