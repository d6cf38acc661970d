// The reducer's stream record and its buffer image.
#include "ByteBuffer.h"
#include "FittingLists.h"
#include "OrvReducer.h"

namespace {
// Stores and restores a reducer in a versioned file stream and in a memory buffer. The file
// version picks the layout: up to 201704 the old flat record, up to 201910 the current record
// without the extra layer fields, and after that the full one. Writer and reader test the same
// limits and must stay in step, since values are read back purely by position. The buffer has no
// version and a field order of its own, with the base part first instead of near the end.
template <class T>
void Put(std::FILE* file, const T& value)
{
    WriteFileValue(file, value);
}
// T is deduced from the member, so changing a member's type also changes what is read for it and
// breaks the match with existing files.
template <class T>
void Get(std::FILE* file, T& value)
{
    value = ReadFileValue<T>(file);
}
} // namespace

void TOrvReducer::WriteToStream(std::FILE* file, int v) const
{
    if (v <= 201704) {
        WriteOldRecord(file, v);
        return;
    }
    // The braced list needs a single type, so only the float dimensions can go in it; GeometryWord
    // is an integer and follows separately.
    for (const float value : {OuterDiameter1, WallThickness1, OuterDiameter2, WallThickness2, ReducerLength})
        Put(file, value);
    Put(file, GeometryWord);
    Put(file, AutoMesh);
    Put(file, ElementSizeFactor);
    Put(file, GrowthRatio);
    Put(file, CircumferentialDivisions);
    Put(file, StiffenedEnds);
    Put(file, ModelForm);
    WallMaterial.WriteBinary(file, v);
    Put(file, ShellSection);
    Put(file, StiffeningFactor);
    Put(file, EndMode);
    Put(file, WallLayers);
    // Version 201910 stops short of this block and 201911 has it. Moving the limit on one side
    // alone would shift all later reads.
    if (v > 201910) {
        Put(file, ExtraLayers);
        Put(file, HasExtraLayer);
        Put(file, ExtraLayerThickness);
        LayerMaterial.WriteBinary(file, v);
        Put(file, WinklerValue1);
        Put(file, WinklerValue2);
    }
    TOrvElement::WriteToStream(file, v);
    FittingLists::Write(*this, ModelLoad, file, v);
    WriteTail(file, v);
}

// Members are filled as the stream is read, so after a false return the reducer may hold a mix of
// new and earlier values.
bool TOrvReducer::ReadFromStream(std::FILE* file, int v)
{
    if (v <= 201704)
        return ReadOldRecord(file, v);
    try {
        // Pointers are listed so that the loop fills the members themselves; a list of values
        // would fill copies.
        for (float* value : {&OuterDiameter1, &WallThickness1, &OuterDiameter2, &WallThickness2, &ReducerLength})
            Get(file, *value);
        Get(file, GeometryWord);
        Get(file, AutoMesh);
        Get(file, ElementSizeFactor);
        Get(file, GrowthRatio);
        Get(file, CircumferentialDivisions);
        Get(file, StiffenedEnds);
        Get(file, ModelForm);
        if (!WallMaterial.ReadBinary(file, v))
            return false;
        Get(file, ShellSection);
        Get(file, StiffeningFactor);
        Get(file, EndMode);
        Get(file, WallLayers);
        // For versions 201705 to 201910 these members keep what they held before the call; in a
        // newly built reducer that means two extra layers, no extra layer flag and zero thickness.
        if (v > 201910) {
            Get(file, ExtraLayers);
            Get(file, HasExtraLayer);
            Get(file, ExtraLayerThickness);
            if (!LayerMaterial.ReadBinary(file, v))
                return false;
            Get(file, WinklerValue1);
            Get(file, WinklerValue2);
        }
        // The base part must be read before the lists, as written; a failure in it skips the
        // lists.
        if (!TOrvElement::ReadFromStream(file, v) || !FittingLists::Read(*this, ModelLoad, file, v))
            return false;
        ReadTail(file, v);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// The reducer's own share comes from the class size table, not from a sum of the writes in
// PackToBuffer. The materials add their own sizes.
std::int32_t TOrvReducer::GetPackedSize() const
{
    return TOrvElement::GetPackedSize() + static_cast<std::int32_t>(kOrvClassSize[FittingReducer]) +
           WallMaterial.GetPackedSize() + LayerMaterial.GetPackedSize();
}

void TOrvReducer::PackToBuffer(CByteBuffer& buffer) const
{
    TOrvElement::PackToBuffer(buffer);
    for (const float value : {OuterDiameter1, WallThickness1, OuterDiameter2, WallThickness2, ReducerLength})
        buffer.Write(value);
    buffer.Write(GeometryWord);
    // Both materials are packed together here, ahead of the mesh settings, unlike in the file,
    // where the layer material comes late and only in newer versions.
    WallMaterial.PackToBuffer(buffer);
    LayerMaterial.PackToBuffer(buffer);
    buffer.Write(ElementSizeFactor);
    buffer.Write(GrowthRatio);
    buffer.Write(CircumferentialDivisions);
    buffer.Write(StiffenedEnds);
    buffer.Write(ShellSection);
    buffer.Write(StiffeningFactor);
    buffer.Write(EndMode);
    buffer.Write(WallLayers);
    buffer.Write(ExtraLayers);
    buffer.Write(HasExtraLayer);
    buffer.Write(ExtraLayerThickness);
    buffer.Write(WinklerValue1);
    buffer.Write(WinklerValue2);
}

// Repeats the order of PackToBuffer exactly. It returns no status, so the caller learns nothing
// here about a short buffer.
void TOrvReducer::UnpackFromBuffer(CByteBuffer& buffer)
{
    TOrvElement::UnpackFromBuffer(buffer);
    for (float* value : {&OuterDiameter1, &WallThickness1, &OuterDiameter2, &WallThickness2, &ReducerLength})
        buffer.Read(*value);
    buffer.Read(GeometryWord);
    WallMaterial.UnpackFromBuffer(buffer);
    LayerMaterial.UnpackFromBuffer(buffer);
    buffer.Read(ElementSizeFactor);
    buffer.Read(GrowthRatio);
    buffer.Read(CircumferentialDivisions);
    buffer.Read(StiffenedEnds);
    buffer.Read(ShellSection);
    buffer.Read(StiffeningFactor);
    buffer.Read(EndMode);
    buffer.Read(WallLayers);
    buffer.Read(ExtraLayers);
    buffer.Read(HasExtraLayer);
    buffer.Read(ExtraLayerThickness);
    buffer.Read(WinklerValue1);
    buffer.Read(WinklerValue2);
}
