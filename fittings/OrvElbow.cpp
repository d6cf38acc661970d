// The elbow's record, its buffer image, its loading variants and the choice
// of its mesh builder.
#include "OrvElbow.h"

#include "ByteBuffer.h"
#include "GridDoc.h"
#include "FittingLists.h"
#include "OrvFamilyResults.h"

// Only the number, the colour and the five properties below are set; whatever else the material
// holds stays as it was.
void InitFittingMaterial(CMaterialIso& material, std::int32_t number, std::int32_t colour)
{
    material.SetPosition(number);
    material.colour = colour;
    material.properties[CMaterialIso::E] = 200000.0f;
    material.properties[CMaterialIso::NU] = 0.3f;
    material.properties[CMaterialIso::ALPHA] = 0.00001f;
    material.properties[CMaterialIso::RHO] = 0.00785f;
    material.properties[CMaterialIso::CAPACITY] = 52.0f;
}

namespace {
// Red sits in the lowest byte, then green, then blue, so Rgb(128, 255, 255) gives 128 + 65280 +
// 16711680 = 16777088. Each part has to stay within 0 to 255, or it spills into the next one.
constexpr std::int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

template <class T>
void Put(std::FILE* file, const T& value)
{
    WriteFileValue(file, value);
}
template <class T>
void Get(std::FILE* file, T& value)
{
    // T is deduced from the field, so the field's declared type decides what is read; changing
    // that type in the header changes the file format.
    value = ReadFileValue<T>(file);
}
} // namespace

TOrvElbow::TOrvElbow()
{
    AutoMesh = 1;
    IntegrationCode = 332;
    HookFlag = 1;
    P584 = 2;
    StiffenedEnds = 0;
    StiffeningFactor = 10.0f;
    EndMode = 2;
    InitFittingMaterial(Material1, 1, Rgb(128, 255, 255));
    InitFittingMaterial(Material2, 1, Rgb(128, 128, 128));
}

// FullLoading picks the captions here and also turns GetVariantCount from 3 to 1, so a variant
// index has meaning only under the flag value it was taken with. The suffix, mirror and source
// lookups below follow the same flag.
const char* TOrvElbow::GetVariantCaption(int variant) const
{
    return OrvFamily::OneEndVariantCaption(FullLoading != 0, variant);
}

const char* TOrvElbow::GetVariantSuffix(int variant) const
{
    return OrvFamily::OneEndVariantSuffix(FullLoading != 0, variant);
}

std::int32_t TOrvElbow::GetPartMirror(int part) const { return OrvFamily::OneEndPartMirror(FullLoading != 0, part); }

std::int32_t TOrvElbow::GetPartSource(int part) const { return OrvFamily::OneEndPartSource(FullLoading != 0, part); }

// Raises ModelForm to 2 where the analysis needs it and answers true only when the form has
// changed. Kinds 5, 6 and 7 force it from any lower form, kinds 2 and 3 only from form 0, and kind
// 0 only from form 0 with the thermal option or the zone on. Kind 2 with form 1, for example,
// stays at 1 and answers false.
bool TOrvElbow::SwitchToFullModel()
{
    if (ModelForm == 2)
        return false;
    const int kind = CalcOptions.kind;
    const bool full = kind == 5 || kind == 6 || kind == 7 || ((kind == 2 || kind == 3) && ModelForm == 0) ||
                      (kind == 0 && ModelForm == 0 && (CalcOptions.WithThermal != 0 || ZoneOn != 0));
    if (full)
        ModelForm = 2;
    return full;
}

// The shape is tested first, then the analysis kind, then FullLoading and ModelForm, and the first
// match wins. Shape 0 with kind 0, FullLoading 0 and ModelForm 0 passes the earlier tests and ends
// in BuildElbowShell; with ModelForm 2 it gets BuildQuarterSolidBend without a load.
CGridModel* TOrvElbow::BuildModel(int variant)
{
    const int kind = CalcOptions.kind;
    if (ElbowShape == 1) {
        if (kind == 5 || kind == 6)
            return BuildElbowSolidB(variant, &CurrentLoad);
        return ModelForm == 0 ? BuildElbowShell(variant) : BuildElbowSolidB(variant, nullptr);
    }
    // Shapes other than 0 and 1 have no builder here, so callers must be ready for null.
    if (ElbowShape != 0)
        return nullptr;
    // These kinds hand the builder the current case and are settled before FullLoading is looked
    // at. Factor source 1 takes the quarter bend, another source the full one.
    if (kind == 5 || kind == 7)
        return CurrentLoad.FactorSource == 1 ? BuildQuarterSolidBend(variant, &CurrentLoad)
                                             : BuildFullSolidBend(variant, &CurrentLoad);
    if (kind == 6)
        return BuildQuarterSolidBend(variant, &CurrentLoad);
    if (!FullLoading)
        return ModelForm == 0 ? BuildElbowShell(variant) : BuildQuarterSolidBend(variant, nullptr);
    return ModelForm == 0 ? BuildElbowShellFull(variant) : BuildFullSolidBend(variant, nullptr);
}

// ------------------------------------------------------------ file block

void TOrvElbow::WriteToStream(std::FILE* file, int v) const
{
    // Version 201704 still goes to the old record; 201705 is the first one written below.
    // ReadFromStream tests the same limit, and the two must change together.
    if (v < 201705) {
        WriteOldRecord(file, v);
        return;
    }
    // Nothing written here says which field a value belongs to, so the order is the format.
    // ReadFromStream has to take the same fields in the same sequence; one added or moved on one
    // side alone shifts everything after it.
    for (const float value : {OuterDiameter, WallThickness, WallThickness2, BendRadius, BendAngle, Ovality, ElbowParam8})
        Put(file, value);
    Put(file, ElbowVector);
    Put(file, ElbowShape);
    Put(file, ShapeCount);
    Put(file, ShapeParamA);
    Put(file, ShapeParamB);
    Put(file, MeshSizeFactor);
    Put(file, MeshGrowthRatio);
    Put(file, MeshRingCount);
    Put(file, StiffenedEnds);
    Put(file, StiffeningFactor);
    Put(file, EndMode);
    Material1.WriteBinary(file, v);
    Material2.WriteBinary(file, v);
    Put(file, ShellSection);
    Put(file, LayerCount);
    Put(file, ZoneCount);
    Put(file, ZoneOn);
    Put(file, ZoneSize);
    Put(file, FaceParam1);
    Put(file, FaceParam2);
    // The base part follows the elbow's own fields here, while PackToBuffer puts it first, so the
    // file order and the buffer order are not interchangeable.
    TOrvElement::WriteToStream(file, v);
    FittingLists::Write(*this, CurrentLoad, file, v);
    WriteTail(file, v);
}

// Fields are overwritten as they are read, so after a false answer the elbow can hold a mixture of
// new and old values.
bool TOrvElbow::ReadFromStream(std::FILE* file, int v)
{
    if (v < 201705)
        return ReadOldRecord(file, v);
    try {
        for (float* value : {&OuterDiameter, &WallThickness, &WallThickness2, &BendRadius, &BendAngle, &Ovality,
                             &ElbowParam8})
            Get(file, *value);
        Get(file, ElbowVector);
        Get(file, ElbowShape);
        Get(file, ShapeCount);
        Get(file, ShapeParamA);
        Get(file, ShapeParamB);
        Get(file, MeshSizeFactor);
        Get(file, MeshGrowthRatio);
        Get(file, MeshRingCount);
        Get(file, StiffenedEnds);
        Get(file, StiffeningFactor);
        Get(file, EndMode);
        if (!Material1.ReadBinary(file, v) || !Material2.ReadBinary(file, v))
            return false;
        Get(file, ShellSection);
        Get(file, LayerCount);
        Get(file, ZoneCount);
        Get(file, ZoneOn);
        Get(file, ZoneSize);
        Get(file, FaceParam1);
        Get(file, FaceParam2);
        if (!TOrvElement::ReadFromStream(file, v) || !FittingLists::Read(*this, CurrentLoad, file, v))
            return false;
        ReadTail(file, v);
    } catch (const CTextError&) {
        // A CTextError from a read above, the tail's included, becomes a plain false; exceptions
        // of other types pass through.
        return false;
    }
    return true;
}

// ------------------------------------------------------------ buffer image

std::int32_t TOrvElbow::GetPackedSize() const
{
    // The table entry stands for what PackToBuffer writes after the base part, so a field added
    // there needs the entry changed too.
    return TOrvElement::GetPackedSize() + static_cast<std::int32_t>(kOrvClassSize[FittingElbow]);
}

// The elbow's own part leaves out both materials and CurrentLoad, which the file record does
// carry.
void TOrvElbow::PackToBuffer(CByteBuffer& buffer) const
{
    TOrvElement::PackToBuffer(buffer);
    for (const float value : {OuterDiameter, WallThickness, WallThickness2, BendRadius, BendAngle, Ovality, ElbowParam8})
        buffer.Write(value);
    buffer.Write(ElbowVector);
    buffer.Write(ElbowShape);
    buffer.Write(ShapeCount);
    buffer.Write(ShapeParamA);
    buffer.Write(ShapeParamB);
    buffer.Write(MeshSizeFactor);
    buffer.Write(MeshGrowthRatio);
    buffer.Write(MeshRingCount);
    buffer.Write(StiffenedEnds);
    buffer.Write(StiffeningFactor);
    buffer.Write(EndMode);
    buffer.Write(ShellSection);
    buffer.Write(LayerCount);
    buffer.Write(ZoneCount);
    buffer.Write(ZoneOn);
    buffer.Write(ZoneSize);
    buffer.Write(FaceParam1);
    buffer.Write(FaceParam2);
}

// Must repeat PackToBuffer's sequence exactly, base part first. Material1 and Material2 are not
// assigned here.
void TOrvElbow::UnpackFromBuffer(CByteBuffer& buffer)
{
    TOrvElement::UnpackFromBuffer(buffer);
    for (float* value : {&OuterDiameter, &WallThickness, &WallThickness2, &BendRadius, &BendAngle, &Ovality,
                         &ElbowParam8})
        buffer.Read(*value);
    buffer.Read(ElbowVector);
    buffer.Read(ElbowShape);
    buffer.Read(ShapeCount);
    buffer.Read(ShapeParamA);
    buffer.Read(ShapeParamB);
    buffer.Read(MeshSizeFactor);
    buffer.Read(MeshGrowthRatio);
    buffer.Read(MeshRingCount);
    buffer.Read(StiffenedEnds);
    buffer.Read(StiffeningFactor);
    buffer.Read(EndMode);
    buffer.Read(ShellSection);
    buffer.Read(LayerCount);
    buffer.Read(ZoneCount);
    buffer.Read(ZoneOn);
    buffer.Read(ZoneSize);
    buffer.Read(FaceParam1);
    buffer.Read(FaceParam2);
}

// ------------------------------------------------------------ copies

void TOrvElbow::Assign(const TOrvElement& other)
{
    // Takes over the loads only; geometry, materials and mesh settings go through CopyFrom.
    FittingLists::CopyLoadsFrom(*this, other);
}

// Floats are compared exactly, without a tolerance, so the smallest change of a dimension counts
// as a difference. ComputedPoint is left out because the builders fill it. A new stored field
// belongs here and in CopyFrom, as well as in the stream and buffer pairs.
bool TOrvElbow::Equals(const TOrvElbow& o) const
{
    const auto same3 = [](const TOrvTriple& a, const TOrvTriple& b) {
        return a.v[0] == b.v[0] && a.v[1] == b.v[1] && a.v[2] == b.v[2];
    };
    return ParamsEqual(o) && ElbowShape == o.ElbowShape && BendRadius == o.BendRadius &&
           OuterDiameter == o.OuterDiameter && WallThickness == o.WallThickness &&
           WallThickness2 == o.WallThickness2 && BendAngle == o.BendAngle && Ovality == o.Ovality &&
           ElbowParam8 == o.ElbowParam8 && ShapeCount == o.ShapeCount && ShapeParamA == o.ShapeParamA &&
           ShapeParamB == o.ShapeParamB && MeshSizeFactor == o.MeshSizeFactor &&
           MeshGrowthRatio == o.MeshGrowthRatio && MeshRingCount == o.MeshRingCount && LayerCount == o.LayerCount &&
           ZoneCount == o.ZoneCount && ZoneOn == o.ZoneOn && ZoneSize == o.ZoneSize && FaceParam1 == o.FaceParam1 &&
           FaceParam2 == o.FaceParam2 && same3(ElbowVector, o.ElbowVector) && StiffenedEnds == o.StiffenedEnds &&
           StiffeningFactor == o.StiffeningFactor && EndMode == o.EndMode && ShellSection == o.ShellSection &&
           Material1.IsEqual(o.Material1) && Material2.IsEqual(o.Material2) && CurrentLoad.Equals(o.CurrentLoad);
}

// Covers the same elbow fields as Equals, so a copy does not differ from its source in any of
// them; ComputedPoint keeps its old value.
void TOrvElbow::CopyFrom(const TOrvElbow& o)
{
    if (&o == this)
        return;
    CopyParams(o);
    ElbowShape = o.ElbowShape;
    BendRadius = o.BendRadius;
    OuterDiameter = o.OuterDiameter;
    WallThickness = o.WallThickness;
    WallThickness2 = o.WallThickness2;
    BendAngle = o.BendAngle;
    Ovality = o.Ovality;
    ElbowParam8 = o.ElbowParam8;
    ShapeCount = o.ShapeCount;
    ShapeParamA = o.ShapeParamA;
    ShapeParamB = o.ShapeParamB;
    Material1.Assign(o.Material1);
    Material2.Assign(o.Material2);
    MeshSizeFactor = o.MeshSizeFactor;
    MeshGrowthRatio = o.MeshGrowthRatio;
    MeshRingCount = o.MeshRingCount;
    LayerCount = o.LayerCount;
    ZoneCount = o.ZoneCount;
    ZoneOn = o.ZoneOn;
    ZoneSize = o.ZoneSize;
    FaceParam1 = o.FaceParam1;
    FaceParam2 = o.FaceParam2;
    ElbowVector = o.ElbowVector;
    StiffenedEnds = o.StiffenedEnds;
    StiffeningFactor = o.StiffeningFactor;
    EndMode = o.EndMode;
    ShellSection = o.ShellSection;
    CurrentLoad = o.CurrentLoad;
}

bool TOrvElbow::SyncMaterialColors()
{
    // Document is an untyped pointer, so this cast holds only while the owner stored there is a
    // TGridDoc.
    auto* document = static_cast<TGridDoc*>(Document);
    if (document == nullptr)
        return false;
    // Both always, so that neither is skipped once one has changed; a new
    // elbow numbers its second material 1 too, which must not paint the
    // wall in the second's colour.
    const bool first = document->SyncMaterialColor(Material1);
    const bool second = Material2.GetPosition() != Material1.GetPosition() && document->SyncMaterialColor(Material2);
    return first || second;
}
