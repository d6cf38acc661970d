// The expansion joint's record, its buffer image, its result sets over four
// variants with eight images, and the choice of its mesh builder.
#include "ByteBuffer.h"
#include "FittingLists.h"
#include "GridDoc.h"
#include "OrvFamilyResults.h"
#include "OrvFittings.h"
#include "Show.h"
#include "ShowSE.h"

namespace {
// Packs a colour with red in the lowest byte: Rgb(128, 255, 255) is 128 + 65280 + 16711680 =
// 16777088. Each part must lie in 0 to 255, or it spills into the next one.
constexpr std::int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// The value type comes from the member passed in. Get deduces it from the same member, so the two
// sides agree as long as they name the same fields.
template <class T>
void Put(std::FILE* file, const T& value)
{
    WriteFileValue(file, value);
}
template <class T>
void Get(std::FILE* file, T& value)
{
    value = ReadFileValue<T>(file);
}

// Per variant "_ss", "_sa", "_as", "_aa": the sign of each image's
// displacements and the four stress factors of each image.
constexpr float DisplacementSigns[4][8] = {
    {1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, -1, -1, -1, -1},
    {1, -1, -1, 1, 1, -1, -1, 1},
    {1, -1, 1, -1, -1, 1, -1, 1},
};
// Indexed by variant, image and factor. Image 0 is the modelled part itself and has only ones. In
// each row the first factor equals the image's displacement sign in the table above, so a change
// to one table has to be carried into the other.
constexpr float StressSigns[4][8][4] = {
    {{1, 1, 1, 1}, {1, -1, -1, 1}, {1, 1, -1, -1}, {1, -1, 1, -1}, {1, 1, -1, 1}, {1, 1, 1, -1}, {1, -1, 1, 1},
     {1, -1, -1, -1}},
    {{1, 1, 1, 1}, {1, -1, -1, 1}, {1, 1, -1, -1}, {1, -1, 1, -1}, {-1, -1, 1, 1}, {-1, 1, -1, 1}, {-1, -1, -1, -1},
     {-1, 1, 1, -1}},
    {{1, 1, 1, 1}, {-1, 1, 1, -1}, {-1, -1, 1, 1}, {1, -1, 1, -1}, {1, 1, -1, -1}, {-1, 1, -1, 1}, {-1, -1, -1, -1},
     {1, -1, -1, 1}},
    {{1, 1, 1, 1}, {-1, 1, 1, -1}, {1, 1, -1, -1}, {-1, 1, -1, 1}, {-1, -1, 1, 1}, {1, -1, 1, -1}, {-1, -1, -1, -1},
     {1, -1, -1, 1}},
};
// Both tables are passed as flat pointers with the counts of variants and images. Variant 2, image
// 3 lies at 2 * 8 + 3 = 19 in the displacement table, and its four stress factors start at 19 * 4
// = 76.
constexpr TOrvFamilySigns Signs = {4, 8, &DisplacementSigns[0][0], &StressSigns[0][0][0]};

// The axes each mirrored image negates, images 1 to 7.
// The scale signs of the seven mirrored images: X; X and Y; Y; Z; X and Z;
// X, Y and Z; Y and Z.
constexpr float ImageMirrors[7][3] = {
    {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1},
};
} // namespace

TOrvCompense::TOrvCompense()
{
    AutoMesh = 1;
    ModelForm = 0;
    StiffenedEnds = 0;
    StiffeningFactor = 10.0f;
    EndMode = 2;
    ShellSection = 0;
    InitFittingMaterial(Material1, 1, Rgb(128, 255, 255));
    InitFittingMaterial(Material2, 2, Rgb(128, 255, 128));
    // Set after InitFittingMaterial, so that zero is the capacity that remains whatever that call
    // has put there.
    Material1.properties[CMaterialIso::CAPACITY] = 0.0f;
    Material2.properties[CMaterialIso::CAPACITY] = 0.0f;
}

// Works as a pair with GetPartSource. In the symmetric model parts 3, 4 and 5 are mirrored ones:
// part 4 gives mirror 2 here and source 0 there. With FullLoading no part is mirrored.
std::int32_t TOrvCompense::GetPartMirror(int part) const
{
    if (FullLoading || part < 3 || part > 5)
        return 0;
    return part - 2;
}

// Parts 3 to 5 all refer back to part 0; any other part is its own source, as is every part with
// FullLoading.
std::int32_t TOrvCompense::GetPartSource(int part) const
{
    if (FullLoading || part < 3 || part > 5)
        return part;
    return 0;
}

// The multiplier of one result set when cases are combined. Without a load of the fitting type, or
// with FactorSource 1, it is 1 and the set enters unscaled.
float TOrvCompense::GetSetFactor(int set, const STAC_LOAD2* load) const
{
    if (load == nullptr || load->FactorSource == 1)
        return 1.0f;
    float means[4] = {};
    load->GetEndMeans(means[0], means[1], means[2], means[3]);
    switch (set) {
    case 0:
        return load->Pressure;
    case 1:
        // Only model form 0 scales the set by the temperature; other forms use it as computed.
        return ModelForm == 0 ? load->Temperature : 1.0f;
    case 2:
    case 3:
    case 4:
    case 5:
        // Sets 2 to 5 are the four end means in the order GetEndMeans gives them: set 4 takes
        // means[2].
        return means[set - 2];
    default:
        return 1.0f;
    }
}

CGridModel* TOrvCompense::BuildModel(int variant)
{
    // The variant matters only for the symmetric model; the full one ignores it.
    return FullLoading ? BuildExpansionJointFull() : BuildExpansionJointSym(variant);
}

std::int32_t TOrvCompense::ReadStressResults(std::vector<CShowSE*>& shows, const char* fileName)
{
    return OrvFamily::ReadStressResults(*this, shows, fileName);
}

bool TOrvCompense::CombineDisplacements(const STAC_LOAD* load, const float* factors, CShow& show)
{
    // The shared code hands over base-class pointers. The dynamic cast gives null for a load of
    // another type, and GetSetFactor answers that with 1.
    const auto factor = [this](int set, const STAC_LOAD* l) { return GetSetFactor(set, dynamic_cast<const STAC_LOAD2*>(l)); };
    return OrvFamily::CombineDisplacements(*this, Signs, factor, load, factors, show);
}

std::int32_t TOrvCompense::CombineStresses(const STAC_LOAD* load, const float* factors, CShow& show, bool a, bool b)
{
    const auto factor = [this](int set, const STAC_LOAD* l) { return GetSetFactor(set, dynamic_cast<const STAC_LOAD2*>(l)); };
    return OrvFamily::CombineStresses(*this, Signs, factor, load, factors, show, a, b);
}

void TOrvCompense::ShowResults(CShow& show)
{
    // Seven is the number of rows in ImageMirrors. With the part itself that makes the eight
    // images for which Signs has entries.
    ShowMirroredImages(show, ImageMirrors, 7);
}

// ------------------------------------------------------------ file block

void TOrvCompense::WriteToStream(std::FILE* file, int v) const
{
    // Versions before 201705 have a different field order, so they are handed over whole and
    // nothing is written here first.
    if (v < 201705) {
        WriteOldRecord(file, v);
        return;
    }
    // The order of these writes is the file format. ReadFromStream repeats it step by step, and
    // the two must be changed together.
    for (const float value : {WaveInnerDiameter, WaveOuterDiameter, WaveThickness, PipeDiameter, PipeThickness, WaveRadius})
        Put(file, value);
    Put(file, WaveCount);
    Put(file, AutoMesh);
    Put(file, MeshSizeFactor);
    Put(file, MeshGrowthRatio);
    Put(file, MeshRingCount);
    Put(file, StiffenedEnds);
    Put(file, ModelForm);
    Material1.WriteBinary(file, v);
    Material2.WriteBinary(file, v);
    Put(file, ShellSection);
    Put(file, StiffeningFactor);
    Put(file, EndMode);
    // The base's block comes after the fitting's own values, then the load lists with the current
    // load, then the tail.
    TOrvElement::WriteToStream(file, v);
    FittingLists::Write(*this, CurrentLoad, file, v);
    WriteTail(file, v);
}

bool TOrvCompense::ReadFromStream(std::FILE* file, int v)
{
    if (v < 201705)
        return ReadOldRecord(file, v);
    try {
        // The list holds pointers because its elements must lead back to the members; copies of
        // the floats would be filled and lost.
        for (float* value : {&WaveInnerDiameter, &WaveOuterDiameter, &WaveThickness, &PipeDiameter, &PipeThickness,
                             &WaveRadius})
            Get(file, *value);
        Get(file, WaveCount);
        Get(file, AutoMesh);
        Get(file, MeshSizeFactor);
        Get(file, MeshGrowthRatio);
        Get(file, MeshRingCount);
        Get(file, StiffenedEnds);
        Get(file, ModelForm);
        if (!Material1.ReadBinary(file, v) || !Material2.ReadBinary(file, v))
            return false;
        Get(file, ShellSection);
        Get(file, StiffeningFactor);
        Get(file, EndMode);
        if (!TOrvElement::ReadFromStream(file, v) || !FittingLists::Read(*this, CurrentLoad, file, v))
            return false;
        ReadTail(file, v);
    } catch (const CTextError&) {
        // A short read ends as false, the same answer as an unreadable material. The fields read
        // up to then stay changed, so the caller should not go on with the object.
        return false;
    }
    return true;
}

// ------------------------------------------------------------ buffer image

std::int32_t TOrvCompense::GetPackedSize() const
{
    // The plain fields are not summed here but covered by the class's entry in kOrvClassSize. The
    // materials are added by their own sizes.
    return TOrvElement::GetPackedSize() + static_cast<std::int32_t>(kOrvClassSize[FittingExpansionJoint]) +
           Material1.GetPackedSize() + Material2.GetPackedSize();
}

void TOrvCompense::PackToBuffer(CByteBuffer& buffer) const
{
    // The base part goes first, as UnpackFromBuffer expects.
    TOrvElement::PackToBuffer(buffer);
    for (const float value : {WaveInnerDiameter, WaveOuterDiameter, WaveThickness, PipeDiameter, PipeThickness, WaveRadius})
        buffer.Write(value);
    buffer.Write(WaveCount);
    // The materials stand between the wave count and the mesh values. This differs from the file
    // block, so neither order can be derived from the other.
    Material1.PackToBuffer(buffer);
    Material2.PackToBuffer(buffer);
    buffer.Write(MeshSizeFactor);
    buffer.Write(MeshGrowthRatio);
    buffer.Write(MeshRingCount);
    buffer.Write(WaveElementCount);
    buffer.Write(StiffenedEnds);
    buffer.Write(StiffeningFactor);
    buffer.Write(ShellSection);
    buffer.Write(EndMode);
}

void TOrvCompense::UnpackFromBuffer(CByteBuffer& buffer)
{
    // Values are told apart only by their position, so each read has to match the write at the
    // same step of PackToBuffer.
    TOrvElement::UnpackFromBuffer(buffer);
    for (float* value : {&WaveInnerDiameter, &WaveOuterDiameter, &WaveThickness, &PipeDiameter, &PipeThickness,
                         &WaveRadius})
        buffer.Read(*value);
    buffer.Read(WaveCount);
    Material1.UnpackFromBuffer(buffer);
    Material2.UnpackFromBuffer(buffer);
    buffer.Read(MeshSizeFactor);
    buffer.Read(MeshGrowthRatio);
    buffer.Read(MeshRingCount);
    buffer.Read(WaveElementCount);
    buffer.Read(StiffenedEnds);
    buffer.Read(StiffeningFactor);
    buffer.Read(ShellSection);
    buffer.Read(EndMode);
}

// ------------------------------------------------------------ copies

void TOrvCompense::Assign(const TOrvElement& other)
{
    // Takes over the loads only; sizes, mesh values and materials stay. CopyFrom is the one that
    // copies those.
    FittingLists::CopyLoadsFrom(*this, other);
}

// Floats are compared exactly, with no tolerance, so any change of a value counts as a difference.
// The members compared are the ones CopyFrom copies, and a new one belongs in both.
bool TOrvCompense::Equals(const TOrvCompense& o) const
{
    return ParamsEqual(o) && FullLoading == o.FullLoading && WaveInnerDiameter == o.WaveInnerDiameter &&
           WaveOuterDiameter == o.WaveOuterDiameter && WaveThickness == o.WaveThickness &&
           PipeDiameter == o.PipeDiameter && PipeThickness == o.PipeThickness && WaveRadius == o.WaveRadius &&
           WaveCount == o.WaveCount && AutoMesh == o.AutoMesh && MeshSizeFactor == o.MeshSizeFactor &&
           MeshGrowthRatio == o.MeshGrowthRatio && MeshRingCount == o.MeshRingCount &&
           WaveElementCount == o.WaveElementCount && StiffenedEnds == o.StiffenedEnds &&
           StiffeningFactor == o.StiffeningFactor && EndMode == o.EndMode && ModelForm == o.ModelForm &&
           ShellSection == o.ShellSection && Material1.IsEqual(o.Material1) && Material2.IsEqual(o.Material2) &&
           CurrentLoad.Equals(o.CurrentLoad);
}

void TOrvCompense::CopyFrom(const TOrvCompense& o)
{
    // Copying an object onto itself ends here, before CopyParams and the material assignments
    // could work on their own source.
    if (&o == this)
        return;
    CopyParams(o);
    FullLoading = o.FullLoading;
    WaveInnerDiameter = o.WaveInnerDiameter;
    WaveOuterDiameter = o.WaveOuterDiameter;
    WaveThickness = o.WaveThickness;
    PipeDiameter = o.PipeDiameter;
    PipeThickness = o.PipeThickness;
    WaveRadius = o.WaveRadius;
    WaveCount = o.WaveCount;
    AutoMesh = o.AutoMesh;
    MeshSizeFactor = o.MeshSizeFactor;
    MeshGrowthRatio = o.MeshGrowthRatio;
    MeshRingCount = o.MeshRingCount;
    WaveElementCount = o.WaveElementCount;
    StiffenedEnds = o.StiffenedEnds;
    StiffeningFactor = o.StiffeningFactor;
    EndMode = o.EndMode;
    ModelForm = o.ModelForm;
    ShellSection = o.ShellSection;
    Material1.Assign(o.Material1);
    Material2.Assign(o.Material2);
    CurrentLoad = o.CurrentLoad;
}

bool TOrvCompense::SyncMaterialColors()
{
    // The cast is not checked at run time, so Document must point to a TGridDoc or be null; null
    // answers false.
    auto* document = static_cast<TGridDoc*>(Document);
    if (document == nullptr)
        return false;
    // Both calls are made before the results are joined. Written as one expression with ||, a
    // change in the first material would skip the second.
    const bool first = document->SyncMaterialColor(Material1);
    const bool second = document->SyncMaterialColor(Material2);
    return first || second;
}
