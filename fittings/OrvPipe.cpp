// The straight pipe's record, buffer image, copy and comparison.
#include "OrvPipe.h"

#include "ByteBuffer.h"
#include "GridDoc.h"
#include "FittingLists.h"
#include "OrvElbow.h"

TOrvPipe::TOrvPipe()
{
    ModelForm = 2;
    AutoMesh = 1;
    HookFlag = 1;
    InitFittingMaterial(Material1, 1, 128 + 256 * 255 + 65536 * 255);
    InitFittingMaterial(Material2, 2, 128 + 256 * 128 + 65536 * 128);
}

void TOrvPipe::WriteToStream(std::FILE* file, int v) const
{
    WriteFileValue(file, OuterDiameter);
    WriteFileValue(file, WallThickness);
    WriteFileValue(file, MeshValue);
    WriteFileValue(file, MeshValueOn);
    WriteFileValue(file, FaceParam1);
    WriteFileValue(file, FaceParam2);
    WriteFileValue(file, MeshCount);
    WriteFileValue(file, MeshCount2);
    Material1.WriteBinary(file, v);
    Material2.WriteBinary(file, v);
    TOrvElement::WriteToStream(file, v);
    FittingLists::Write(*this, CurrentLoad, file, v);
    WriteTail(file, v);
}

bool TOrvPipe::ReadFromStream(std::FILE* file, int v)
{
    try {
        OuterDiameter = ReadFileValue<float>(file);
        WallThickness = ReadFileValue<float>(file);
        MeshValue = ReadFileValue<float>(file);
        MeshValueOn = ReadFileValue<std::uint8_t>(file);
        FaceParam1 = ReadFileValue<float>(file);
        FaceParam2 = ReadFileValue<float>(file);
        MeshCount = ReadFileValue<std::int32_t>(file);
        MeshCount2 = ReadFileValue<std::int32_t>(file);
        if (!Material1.ReadBinary(file, v) || !Material2.ReadBinary(file, v))
            return false;
        if (!TOrvElement::ReadFromStream(file, v) || !FittingLists::Read(*this, CurrentLoad, file, v))
            return false;
        ReadTail(file, v);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

std::int32_t TOrvPipe::GetPackedSize() const
{
    return BaseListsPackedSize() + Material1.GetPackedSize() + Material2.GetPackedSize() +
           static_cast<std::int32_t>(kOrvClassSize[FittingPipe]);
}

void TOrvPipe::PackToBuffer(CByteBuffer& buffer) const
{
    TOrvElement::PackToBuffer(buffer);
    buffer.Write(OuterDiameter);
    buffer.Write(WallThickness);
    buffer.Write(MeshValue);
    buffer.Write(MeshValueOn);
    buffer.Write(MeshCount);
    buffer.Write(MeshCount2);
    buffer.Write(RingDivisions);
    buffer.Write(FaceParam1);
    buffer.Write(FaceParam2);
    buffer.Write(StiffeningFactor);
    Material1.PackToBuffer(buffer);
    Material2.PackToBuffer(buffer);
}

void TOrvPipe::UnpackFromBuffer(CByteBuffer& buffer)
{
    TOrvElement::UnpackFromBuffer(buffer);
    buffer.Read(OuterDiameter);
    buffer.Read(WallThickness);
    buffer.Read(MeshValue);
    buffer.Read(MeshValueOn);
    buffer.Read(MeshCount);
    buffer.Read(MeshCount2);
    buffer.Read(RingDivisions);
    buffer.Read(FaceParam1);
    buffer.Read(FaceParam2);
    buffer.Read(StiffeningFactor);
    Material1.UnpackFromBuffer(buffer);
    Material2.UnpackFromBuffer(buffer);
}

void TOrvPipe::Assign(const TOrvElement& other)
{
    FittingLists::CopyLoadsFrom(*this, other);
}

void TOrvPipe::CopyParams(const TOrvPipe& o)
{
    if (&o == this)
        return;
    TOrvElement::CopyParams(o);
    OuterDiameter = o.OuterDiameter;
    WallThickness = o.WallThickness;
    MeshValue = o.MeshValue;
    MeshValueOn = o.MeshValueOn;
    FaceParam1 = o.FaceParam1;
    FaceParam2 = o.FaceParam2;
    StiffeningFactor = o.StiffeningFactor;
    MeshCount = o.MeshCount;
    MeshCount2 = o.MeshCount2;
    RingDivisions = o.RingDivisions;
    Material1.Assign(o.Material1);
    Material2.Assign(o.Material2);
    CurrentLoad = o.CurrentLoad;
}

bool TOrvPipe::ParamsDiffer(const TOrvPipe& o) const
{
    return TOrvElement::ParamsDiffer(o) || OuterDiameter != o.OuterDiameter || WallThickness != o.WallThickness ||
           MeshValue != o.MeshValue || FaceParam1 != o.FaceParam1 || FaceParam2 != o.FaceParam2 ||
           StiffeningFactor != o.StiffeningFactor || MeshValueOn != o.MeshValueOn || MeshCount != o.MeshCount ||
           MeshCount2 != o.MeshCount2 || RingDivisions != o.RingDivisions || Material1.Differs(o.Material1) ||
           Material2.Differs(o.Material2) || CurrentLoad.Differs(o.CurrentLoad);
}

bool TOrvPipe::SyncMaterialColors()
{
    auto* document = static_cast<TGridDoc*>(Document);
    if (document == nullptr)
        return false;
    // Both always, so that neither is skipped once one has changed.
    const bool first = document->SyncMaterialColor(Material1);
    const bool second = document->SyncMaterialColor(Material2);
    return first || second;
}
