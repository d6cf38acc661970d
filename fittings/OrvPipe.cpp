// The straight pipe's record, buffer image, copy and comparison.
#include "OrvPipe.h"

#include "ByteBuffer.h"
#include "GridDoc.h"
#include "FittingLists.h"
#include "OrvElbow.h"

// Carries a pipe's parameters between three forms: the file stream, the in-memory buffer and
// another pipe. Each writer has a reader that takes the same fields in the same order, so a change
// to one side needs the same change on the other. File and buffer have different layouts: the file
// puts the pipe's own fields ahead of the base part, the buffer puts the base first. Load lists
// travel apart from the parameters, through FittingLists.
TOrvPipe::TOrvPipe()
{
    // With this form and the default five wall layers, IsLayered() is true for a new pipe; form 0
    // would make it false whatever the layer counts.
    ModelForm = 2;
    AutoMesh = 1;
    HookFlag = 1;
    // The colour packs red in the low byte, then green, then blue: 128, 255, 255 gives 16777088.
    InitFittingMaterial(WallMaterial, 1, 128 + 256 * 255 + 65536 * 255);
    InitFittingMaterial(Material2, 2, 128 + 256 * 128 + 65536 * 128);
}

void TOrvPipe::WriteToStream(std::FILE* file, int v) const
{
    WriteFileValue(file, OuterDiameter);
    WriteFileValue(file, WallThickness);
    WriteFileValue(file, ExtraLayerThickness);
    WriteFileValue(file, HasExtraLayer);
    WriteFileValue(file, WinklerValue1);
    WriteFileValue(file, WinklerValue2);
    WriteFileValue(file, WallLayers);
    WriteFileValue(file, ExtraLayers);
    WallMaterial.WriteBinary(file, v);
    Material2.WriteBinary(file, v);
    // The base part follows the pipe's own fields and materials, and ReadFromStream relies on that
    // position.
    TOrvElement::WriteToStream(file, v);
    FittingLists::Write(*this, ModelLoad, file, v);
    WriteTail(file, v);
}

// Fields are stored as they are read, so a false return can leave the pipe partly overwritten. A
// CTextError from any step ends as false; other exceptions pass to the caller.
bool TOrvPipe::ReadFromStream(std::FILE* file, int v)
{
    try {
        OuterDiameter = ReadFileValue<float>(file);
        WallThickness = ReadFileValue<float>(file);
        ExtraLayerThickness = ReadFileValue<float>(file);
        HasExtraLayer = ReadFileValue<std::uint8_t>(file);
        WinklerValue1 = ReadFileValue<float>(file);
        WinklerValue2 = ReadFileValue<float>(file);
        WallLayers = ReadFileValue<std::int32_t>(file);
        ExtraLayers = ReadFileValue<std::int32_t>(file);
        if (!WallMaterial.ReadBinary(file, v) || !Material2.ReadBinary(file, v))
            return false;
        // The || stops at the first failure, so the lists are not read from a stream whose base
        // part failed.
        if (!TOrvElement::ReadFromStream(file, v) || !FittingLists::Read(*this, ModelLoad, file, v))
            return false;
        ReadTail(file, v);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

std::int32_t TOrvPipe::GetPackedSize() const
{
    return BaseListsPackedSize() + WallMaterial.GetPackedSize() + Material2.GetPackedSize() +
           static_cast<std::int32_t>(kOrvClassSize[FittingPipe]);
}

// The layer counts come before the Winkler values here, the reverse of the file order, so the two
// layouts cannot share a reader.
void TOrvPipe::PackToBuffer(CByteBuffer& buffer) const
{
    TOrvElement::PackToBuffer(buffer);
    buffer.Write(OuterDiameter);
    buffer.Write(WallThickness);
    buffer.Write(ExtraLayerThickness);
    buffer.Write(HasExtraLayer);
    buffer.Write(WallLayers);
    buffer.Write(ExtraLayers);
    buffer.Write(CircumferentialDivisions);
    buffer.Write(WinklerValue1);
    buffer.Write(WinklerValue2);
    buffer.Write(StiffeningFactor);
    WallMaterial.PackToBuffer(buffer);
    Material2.PackToBuffer(buffer);
}

void TOrvPipe::UnpackFromBuffer(CByteBuffer& buffer)
{
    TOrvElement::UnpackFromBuffer(buffer);
    buffer.Read(OuterDiameter);
    buffer.Read(WallThickness);
    buffer.Read(ExtraLayerThickness);
    buffer.Read(HasExtraLayer);
    buffer.Read(WallLayers);
    buffer.Read(ExtraLayers);
    buffer.Read(CircumferentialDivisions);
    buffer.Read(WinklerValue1);
    buffer.Read(WinklerValue2);
    buffer.Read(StiffeningFactor);
    WallMaterial.UnpackFromBuffer(buffer);
    Material2.UnpackFromBuffer(buffer);
}

// Brings over the loads only; the dimensions, materials and ModelLoad come through CopyParams.
void TOrvPipe::Assign(const TOrvElement& other)
{
    FittingLists::CopyLoadsFrom(*this, other);
}

// Covers the same fields as ParamsDiffer; a field added to one belongs in the other, or a fresh
// copy could compare as different.
void TOrvPipe::CopyParams(const TOrvPipe& o)
{
    if (&o == this)
        return;
    TOrvElement::CopyParams(o);
    OuterDiameter = o.OuterDiameter;
    WallThickness = o.WallThickness;
    ExtraLayerThickness = o.ExtraLayerThickness;
    HasExtraLayer = o.HasExtraLayer;
    WinklerValue1 = o.WinklerValue1;
    WinklerValue2 = o.WinklerValue2;
    StiffeningFactor = o.StiffeningFactor;
    WallLayers = o.WallLayers;
    ExtraLayers = o.ExtraLayers;
    CircumferentialDivisions = o.CircumferentialDivisions;
    WallMaterial.Assign(o.WallMaterial);
    Material2.Assign(o.Material2);
    ModelLoad = o.ModelLoad;
}

// Floats are compared exactly, with no tolerance, so even a rounding difference counts as a
// change.
bool TOrvPipe::ParamsDiffer(const TOrvPipe& o) const
{
    return TOrvElement::ParamsDiffer(o) || OuterDiameter != o.OuterDiameter || WallThickness != o.WallThickness ||
           ExtraLayerThickness != o.ExtraLayerThickness || WinklerValue1 != o.WinklerValue1 || WinklerValue2 != o.WinklerValue2 ||
           StiffeningFactor != o.StiffeningFactor || HasExtraLayer != o.HasExtraLayer || WallLayers != o.WallLayers ||
           ExtraLayers != o.ExtraLayers || CircumferentialDivisions != o.CircumferentialDivisions || WallMaterial.Differs(o.WallMaterial) ||
           Material2.Differs(o.Material2) || ModelLoad.Differs(o.ModelLoad);
}

bool TOrvPipe::SyncMaterialColors()
{
    auto* document = static_cast<TGridDoc*>(Document);
    // A pipe without a document has no models to take colours to, so nothing changed.
    if (document == nullptr)
        return false;
    // Both always, so that neither is skipped once one has changed.
    const bool first = document->SyncMaterialColor(WallMaterial);
    const bool second = document->SyncMaterialColor(Material2);
    return first || second;
}
