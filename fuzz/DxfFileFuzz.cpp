// DXF drawings on any bytes: both passes read to the end without a crash,
// and whatever comes in is a line or an arc with its nodes in the model.
#include <cstddef>
#include <cstdint>

#include "DxfFile.h"
#include "FuzzInput.h"
#include "GModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CFuzzStream input(data, size, "dxf-fuzz");
    const char* name = input.Path.c_str();
    TGModel model;
    TDxfFile file(&model);
    FuzzCheck(file.ReadLayers(name));
    FuzzCheck(!file.Layers.empty());
    FuzzCheck(file.Read(name));
    for (TGObject* object : model.Objects) {
        const GLine* line = dynamic_cast<const GLine*>(object);
        FuzzCheck(line != nullptr && line->GetStart() != nullptr && line->GetEnd() != nullptr);
        FuzzCheck(!line->IsArc() || line->GetMiddle() != nullptr);
    }
    FuzzCheck(model.EdgeList.GetCount() == model.Objects.GetCount());
    return 0;
}
