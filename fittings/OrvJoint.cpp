// The joint's record with its doubled fields, its buffer image with seven
// materials, its option checks and the choice of its mesh builder.
#include "OrvJoint.h"

#include "ByteBuffer.h"
#include "FittingLists.h"
#include "GridDoc.h"
#include "OrvFamilyResults.h"

namespace {
// Packs a colour with red in the lowest byte, then green, then blue. Rgb(128, 255, 128) gives 128
// + 65280 + 8388608 = 8454016. Each part must stay within 0 to 255, or it carries into the next
// one.
constexpr std::int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// The value goes out in the field's own type, so the type deduced here fixes its width in the
// file. Changing the type of a stored field therefore changes the record, and Get must deduce the
// same type on the way back.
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

// Overwrites only the two heat properties. The constructor depends on when this is called: a
// material copied before the call does not get these values.
void GiveHeat(CMaterialIso& material)
{
    material.properties[CMaterialIso::CAPACITY] = 52.0f;
    material.properties[CMaterialIso::CONDUCTION] = 480.0f;
}

// TOrvTriple has no comparison of its own. The match is exact, without a tolerance, so the
// smallest change of one coordinate counts as a difference in Equals.
bool Same3(const TOrvTriple& a, const TOrvTriple& b) { return a.v[0] == b.v[0] && a.v[1] == b.v[1] && a.v[2] == b.v[2]; }
} // namespace

// Sets the inherited fields, which cannot have initializers in this class, and prepares the seven
// materials. The joint's own fields take their defaults from the class, where JointType is 1, so a
// fresh joint goes to the weld builder.
TOrvJoint::TOrvJoint()
{
    AutoMesh = 1;
    ModelForm = 0;
    StiffenedEnds = 0;
    StiffeningFactor = 10.0f;
    EndMode = 2;
    ShellSection = 0;
    const std::int32_t green = Rgb(128, 255, 128);
    const std::int32_t grey = Rgb(128, 128, 128);
    InitFittingMaterial(Material1, 1, green);
    Material1.properties[CMaterialIso::CAPACITY] = 0.0f;
    // The copy has to come before GiveHeat(Material1): Material2 keeps the zero capacity set just
    // above, while Material1 ends with 52.
    Material2.Assign(Material1);
    // Positions are swapped against the field names: Material2 gets 1 and Material1 gets 2. The
    // next pair does the same, with Material4 at 3 and Material3 at 4; the last three keep their
    // own numbers.
    Material2.SetPosition(1);
    Material1.SetPosition(2);
    GiveHeat(Material1);
    InitFittingMaterial(Material3, 3, grey);
    GiveHeat(Material3);
    // Here the heat values are set before the copy, so Material4 and Material5 both start with
    // them.
    Material4.Assign(Material3);
    Material4.SetPosition(3);
    Material3.SetPosition(4);
    Material5.Assign(Material3);
    Material5.SetPosition(5);
    InitFittingMaterial(Material6, 6, grey);
    GiveHeat(Material6);
    Material7.Assign(Material6);
    Material7.SetPosition(7);
}

// The index counts from 0 in field order, not by the position given in the constructor:
// Materials(0) is Material1, whose starting position is 2. Index 6 is the last; 7 or a negative
// index gives null. The pointer is to a member, so the joint keeps ownership. The loops in this
// file dereference the result unchecked and must stay within 0 to 6.
CMaterialIso* TOrvJoint::Materials(int index)
{
    CMaterialIso* const all[7] = {&Material1, &Material2, &Material3, &Material4, &Material5, &Material6, &Material7};
    return index >= 0 && index < 7 ? all[index] : nullptr;
}

// Passes on FullLoading, the same flag that brings GetVariantCount down from three to one.
// Caption, suffix and count must follow the same flag, or a variant would be labelled from the
// wrong set.
const char* TOrvJoint::GetVariantCaption(int variant) const
{
    return OrvFamily::OneEndVariantCaption(FullLoading != 0, variant);
}

const char* TOrvJoint::GetVariantSuffix(int variant) const
{
    return OrvFamily::OneEndVariantSuffix(FullLoading != 0, variant);
}

std::int32_t TOrvJoint::GetPartMirror(int part) const { return OrvFamily::OneEndPartMirror(FullLoading != 0, part); }

std::int32_t TOrvJoint::GetPartSource(int part) const { return OrvFamily::OneEndPartSource(FullLoading != 0, part); }

// ModelForm goes along with the set and the case, so the factor is asked for the form in force at
// the time of the call.
float TOrvJoint::GetSetFactor(int set, const STAC_LOAD1* load) const
{
    return OrvFamily::OneEndSetFactor(set, load, ModelForm);
}

// Returns whether the form was changed by this call, not whether the model is full. With kind 2
// and form 0 the first call sets form 2 and returns true; a second call returns false.
bool TOrvJoint::SwitchToFullModel()
{
    if (ModelForm == 2)
        return false;
    const int kind = CalcOptions.kind;
    // Kinds 5, 6 and 7 switch from any other form. Kinds 2 and 3 switch only from form 0, so a
    // joint in form 1 stays there. Kind 0 also needs form 0, and besides that a thermal part, a
    // weld seam or a zone.
    const bool full = kind == 5 || kind == 6 || kind == 7 || ((kind == 2 || kind == 3) && ModelForm == 0) ||
                      (kind == 0 && ModelForm == 0 && (CalcOptions.WithThermal != 0 || WeldSeamOn != 0 || ZoneOn != 0));
    if (full)
        ModelForm = 2;
    return full;
}

// The tests run from the strongest condition down and the first that applies decides. With kind 2
// and the seam on, value 1 is accepted, because the kind is asked first; with kind 0, no thermal
// part and the seam on, only 2 is.
bool TOrvJoint::AcceptsOption(int value) const
{
    const int kind = CalcOptions.kind;
    if (kind == 2 || kind == 5 || kind == 6 || kind == 7 || (kind == 0 && CalcOptions.WithThermal != 0))
        return value != 0;
    if (WeldSeamOn != 0)
        return value == 2;
    if (ZoneOn != 0)
        return value == 1 || value == 2;
    return true;
}

// JointType outranks the rest: if it is not 0, form and seam are not looked at. Form 0 then gives
// the shell even with WeldSeamOn set; the seam matters only for the other forms, so 1 and 2 choose
// alike.
TJointBuilder TOrvJoint::ChooseBuilder() const
{
    if (JointType != 0)
        return TJointBuilder::Weld;
    if (ModelForm == 0)
        return TJointBuilder::Shell;
    return WeldSeamOn != 0 ? TJointBuilder::SolidSeam : TJointBuilder::Solid;
}

CGridModel* TOrvJoint::BuildModel(int variant)
{
    switch (ChooseBuilder()) {
    case TJointBuilder::Weld:
        // The weld model takes the joint's current case instead of the variant, so the variant
        // asked for makes no difference here.
        return BuildJointWeld(&CurrentLoad);
    case TJointBuilder::Shell:
        return BuildJointShell(variant);
    case TJointBuilder::SolidSeam:
        return BuildJointSolidSeam(variant);
    case TJointBuilder::Solid:
        // Leaves the switch for the return below it, which gives the function a result on every
        // path.
        break;
    }
    return BuildJointSolid(variant);
}

std::int32_t TOrvJoint::ReadStressResults(std::vector<CShowSE*>& shows, const char* fileName)
{
    return OrvFamily::ReadStressResults(*this, shows, fileName);
}

bool TOrvJoint::CombineDisplacements(const STAC_LOAD* load, const float* factors, CShow& show)
{
    // The shared code hands over cases by their base type, while GetSetFactor wants the one-end
    // case. The dynamic_cast yields null for a case of another class, and that null is passed on.
    const auto factor = [this](int set, const STAC_LOAD* l) { return GetSetFactor(set, dynamic_cast<const STAC_LOAD1*>(l)); };
    return OrvFamily::CombineDisplacements(*this, OrvFamily::OneEndSigns(), factor, load, factors, show);
}

std::int32_t TOrvJoint::CombineStresses(const STAC_LOAD* load, const float* factors, CShow& show, bool a, bool b)
{
    const auto factor = [this](int set, const STAC_LOAD* l) { return GetSetFactor(set, dynamic_cast<const STAC_LOAD1*>(l)); };
    return OrvFamily::CombineStresses(*this, OrvFamily::OneEndSigns(), factor, load, factors, show, a, b);
}

void TOrvJoint::ShowResults(CShow& show)
{
    ShowMirroredImages(show, OrvFamily::OneEndMirrors, 3);
}

// ------------------------------------------------------------ file block

void TOrvJoint::WriteToStream(std::FILE* file, int v) const
{
    // Versions read as year and month: 201704 still gets the flat old record, 201705 is the first
    // with the layout below. ReadFromStream splits at the same number.
    if (v < 201705) {
        WriteOldRecord(file, v);
        return;
    }
    Put(file, JointType);
    Put(file, Diameter1);
    Put(file, Thickness1);
    Put(file, JointAngle);
    Put(file, JointParam7);
    Put(file, JointVector);
    Put(file, AutoMesh);
    Put(file, MeshSizeFactor);
    Put(file, MeshGrowthRatio);
    Put(file, MeshRingCount);
    Put(file, StiffenedEnds);
    Put(file, ShellSection);
    Put(file, StiffeningFactor);
    Put(file, EndMode);
    Put(file, ModelForm);
    for (const CMaterialIso* material : {&Material1, &Material2, &Material3, &Material4, &Material5})
        material->WriteBinary(file, v);
    // The second copy of these three: readers keep whichever comes last.
    Put(file, ShellSection);
    Put(file, StiffeningFactor);
    Put(file, EndMode);
    Put(file, WeldSeamOn);
    Put(file, ZoneOn);
    // Version 201807 still carries this temperature and 201808 does not. The reader has the same
    // condition; if the two differed, every later field would be read from the wrong place.
    if (v <= 201807)
        Put(file, CurrentLoad.TempT);
    Put(file, FaceParam2);
    Put(file, LayerCount);
    Put(file, ZoneCount);
    Put(file, MeshExtraCount);
    for (const float value : {ZoneSize, SeamSizeA, SeamSizeB, SeamSizeC, SeamSizeD, Diameter2, Thickness2})
        Put(file, value);
    Put(file, SeamMode);
    for (const float value : {Side1A, Side1B, Side1Thickness, Side2A, Side2B, Side2Thickness})
        Put(file, value);
    // The base part follows the joint's own fields here, whereas the buffer image puts it first.
    // The lists and the tail come after it, and the reader keeps this order.
    TOrvElement::WriteToStream(file, v);
    FittingLists::Write(*this, CurrentLoad, file, v);
    WriteTail(file, v);
}

// Reads in place and in the exact order of WriteToStream. A failed material, base part or list, or
// a CTextError, gives false, and whatever was read before that stays in the joint, so after false
// its contents are a mixture of old and new values.
bool TOrvJoint::ReadFromStream(std::FILE* file, int v)
{
    if (v < 201705)
        return ReadOldRecord(file, v);
    try {
        Get(file, JointType);
        Get(file, Diameter1);
        Get(file, Thickness1);
        Get(file, JointAngle);
        Get(file, JointParam7);
        Get(file, JointVector);
        Get(file, AutoMesh);
        Get(file, MeshSizeFactor);
        Get(file, MeshGrowthRatio);
        Get(file, MeshRingCount);
        Get(file, StiffenedEnds);
        Get(file, ShellSection);
        Get(file, StiffeningFactor);
        Get(file, EndMode);
        Get(file, ModelForm);
        for (CMaterialIso* material : {&Material1, &Material2, &Material3, &Material4, &Material5})
            if (!material->ReadBinary(file, v))
                return false;
        Get(file, ShellSection);
        Get(file, StiffeningFactor);
        Get(file, EndMode);
        Get(file, WeldSeamOn);
        Get(file, ZoneOn);
        if (v <= 201807)
            Get(file, CurrentLoad.TempT);
        Get(file, FaceParam2);
        Get(file, LayerCount);
        Get(file, ZoneCount);
        Get(file, MeshExtraCount);
        for (float* value : {&ZoneSize, &SeamSizeA, &SeamSizeB, &SeamSizeC, &SeamSizeD, &Diameter2, &Thickness2})
            Get(file, *value);
        Get(file, SeamMode);
        for (float* value : {&Side1A, &Side1B, &Side1Thickness, &Side2A, &Side2B, &Side2Thickness})
            Get(file, *value);
        if (!TOrvElement::ReadFromStream(file, v) || !FittingLists::Read(*this, CurrentLoad, file, v))
            return false;
        ReadTail(file, v);
    } catch (const CTextError&) {
        return false;
    }
    // The two flags are worked out from the sizes once everything is read: Side1A of 0 gives 0,
    // any other value gives 1.
    Side1On = Side1A != 0.0f ? 1 : 0;
    Side2On = Side2A != 0.0f ? 1 : 0;
    return true;
}

// ------------------------------------------------------------ buffer image

std::int32_t TOrvJoint::GetPackedSize() const
{
    std::int32_t materials = 0;
    for (const CMaterialIso* m : {&Material1, &Material2, &Material3, &Material4, &Material5, &Material6, &Material7})
        materials += m->GetPackedSize();
    // Not a sum of the fields PackToBuffer writes: it is the base's packed size, the whole class
    // size from the table (2672 for a joint) and the seven materials. A field added to
    // PackToBuffer does not change the result.
    return TOrvElement::GetPackedSize() + static_cast<std::int32_t>(kOrvClassSize[FittingJoint]) + materials;
}

void TOrvJoint::PackToBuffer(CByteBuffer& buffer) const
{
    TOrvElement::PackToBuffer(buffer);
    buffer.Write(JointType);
    for (const float value : {Diameter1, Thickness1, Diameter2, Thickness2, JointAngle})
        buffer.Write(value);
    buffer.Write(JointParam7);
    // Material3 goes before Material2. UnpackFromBuffer has the same order; changing it on one
    // side only would swap the two materials without any error.
    for (const CMaterialIso* m : {&Material1, &Material3, &Material2, &Material4, &Material5, &Material6, &Material7})
        m->PackToBuffer(buffer);
    buffer.Write(MeshSizeFactor);
    buffer.Write(MeshGrowthRatio);
    buffer.Write(MeshRingCount);
    buffer.Write(MeshExtraCount);
    buffer.Write(StiffenedEnds);
    buffer.Write(ShellSection);
    buffer.Write(FaceParam1);
    buffer.Write(FaceParam2);
    buffer.Write(WeldSeamOn);
    buffer.Write(StiffeningFactor);
    buffer.Write(EndMode);
    buffer.Write(JointVector);
    // The builders' point travels in this image although CopyFrom and Equals leave it out.
    buffer.Write(ComputedPoint);
    buffer.Write(LayerCount);
    buffer.Write(ZoneCount);
    buffer.Write(ZoneOn);
    for (const float value : {ZoneSize, SeamSizeA, SeamSizeB, SeamSizeC, SeamSizeD})
        buffer.Write(value);
    buffer.Write(SeamMode);
    buffer.Write(Side1On);
    for (const float value : {Side1A, Side1B, Side1Thickness})
        buffer.Write(value);
    buffer.Write(Side2On);
    for (const float value : {Side2A, Side2B, Side2Thickness})
        buffer.Write(value);
}

// Must mirror PackToBuffer field by field and type by type, since no names or marks are written
// between the joint's values to reveal a shift.
void TOrvJoint::UnpackFromBuffer(CByteBuffer& buffer)
{
    TOrvElement::UnpackFromBuffer(buffer);
    buffer.Read(JointType);
    for (float* value : {&Diameter1, &Thickness1, &Diameter2, &Thickness2, &JointAngle})
        buffer.Read(*value);
    buffer.Read(JointParam7);
    for (CMaterialIso* m : {&Material1, &Material3, &Material2, &Material4, &Material5, &Material6, &Material7})
        m->UnpackFromBuffer(buffer);
    buffer.Read(MeshSizeFactor);
    buffer.Read(MeshGrowthRatio);
    buffer.Read(MeshRingCount);
    buffer.Read(MeshExtraCount);
    buffer.Read(StiffenedEnds);
    buffer.Read(ShellSection);
    buffer.Read(FaceParam1);
    buffer.Read(FaceParam2);
    buffer.Read(WeldSeamOn);
    buffer.Read(StiffeningFactor);
    buffer.Read(EndMode);
    buffer.Read(JointVector);
    buffer.Read(ComputedPoint);
    buffer.Read(LayerCount);
    buffer.Read(ZoneCount);
    buffer.Read(ZoneOn);
    for (float* value : {&ZoneSize, &SeamSizeA, &SeamSizeB, &SeamSizeC, &SeamSizeD})
        buffer.Read(*value);
    buffer.Read(SeamMode);
    // Taken as stored, not derived from Side1A as after reading a file, so whoever packs the joint
    // must have the flag in step with the size.
    buffer.Read(Side1On);
    for (float* value : {&Side1A, &Side1B, &Side1Thickness})
        buffer.Read(*value);
    buffer.Read(Side2On);
    for (float* value : {&Side2A, &Side2B, &Side2Thickness})
        buffer.Read(*value);
}

// ------------------------------------------------------------ copies

void TOrvJoint::Assign(const TOrvElement& other)
{
    FittingLists::CopyLoadsFrom(*this, other);
}

// ClassParamsDiffer is the negation of this for two joints, so a field missing here would let an
// edit pass as no change. A new stored field belongs both here and in CopyFrom. Floats are
// compared exactly, and ComputedPoint is left out, so a builder that sets it does not make the
// joint count as changed.
bool TOrvJoint::Equals(const TOrvJoint& o) const
{
    // Everything the copy takes, the second and third class-stored
    // settings included: a change of only those must not be thrown away.
    if (!ParamsEqual(o) || JointType != o.JointType || Diameter1 != o.Diameter1 || Thickness1 != o.Thickness1 ||
        Diameter2 != o.Diameter2 || Thickness2 != o.Thickness2 || JointAngle != o.JointAngle ||
        JointParam7 != o.JointParam7 || !Same3(JointVector, o.JointVector) || AutoMesh != o.AutoMesh ||
        MeshSizeFactor != o.MeshSizeFactor || MeshGrowthRatio != o.MeshGrowthRatio ||
        MeshRingCount != o.MeshRingCount || MeshExtraCount != o.MeshExtraCount || StiffenedEnds != o.StiffenedEnds ||
        StiffeningFactor != o.StiffeningFactor || EndMode != o.EndMode || ShellSection != o.ShellSection ||
        ModelForm != o.ModelForm || FaceParam1 != o.FaceParam1 || FaceParam2 != o.FaceParam2 ||
        WeldSeamOn != o.WeldSeamOn || LayerCount != o.LayerCount || ZoneCount != o.ZoneCount || ZoneOn != o.ZoneOn ||
        ZoneSize != o.ZoneSize || SeamSizeA != o.SeamSizeA || SeamSizeB != o.SeamSizeB || SeamSizeC != o.SeamSizeC ||
        SeamSizeD != o.SeamSizeD || SeamMode != o.SeamMode || Side1On != o.Side1On || Side1A != o.Side1A ||
        Side1B != o.Side1B || Side1Thickness != o.Side1Thickness || Side2On != o.Side2On || Side2A != o.Side2A ||
        Side2B != o.Side2B || Side2Thickness != o.Side2Thickness || !CurrentLoad.Equals(o.CurrentLoad))
        return false;
    // Materials() is not const, hence the casts; the loop uses the pointers only for comparing.
    auto& self = const_cast<TOrvJoint&>(*this);
    auto& other = const_cast<TOrvJoint&>(o);
    for (int i = 0; i < 7; ++i)
        if (!self.Materials(i)->IsEqual(*other.Materials(i)))
            return false;
    return true;
}

void TOrvJoint::CopyFrom(const TOrvJoint& o)
{
    // Without this, a joint copied onto itself would have each material assigned from itself.
    if (&o == this)
        return;
    CopyParams(o);
    JointType = o.JointType;
    Diameter1 = o.Diameter1;
    Thickness1 = o.Thickness1;
    Diameter2 = o.Diameter2;
    Thickness2 = o.Thickness2;
    JointAngle = o.JointAngle;
    JointParam7 = o.JointParam7;
    JointVector = o.JointVector;
    AutoMesh = o.AutoMesh;
    MeshSizeFactor = o.MeshSizeFactor;
    MeshGrowthRatio = o.MeshGrowthRatio;
    MeshRingCount = o.MeshRingCount;
    MeshExtraCount = o.MeshExtraCount;
    StiffenedEnds = o.StiffenedEnds;
    StiffeningFactor = o.StiffeningFactor;
    EndMode = o.EndMode;
    ShellSection = o.ShellSection;
    ModelForm = o.ModelForm;
    FaceParam1 = o.FaceParam1;
    FaceParam2 = o.FaceParam2;
    WeldSeamOn = o.WeldSeamOn;
    LayerCount = o.LayerCount;
    ZoneCount = o.ZoneCount;
    ZoneOn = o.ZoneOn;
    ZoneSize = o.ZoneSize;
    SeamSizeA = o.SeamSizeA;
    SeamSizeB = o.SeamSizeB;
    SeamSizeC = o.SeamSizeC;
    SeamSizeD = o.SeamSizeD;
    SeamMode = o.SeamMode;
    Side1On = o.Side1On;
    Side1A = o.Side1A;
    Side1B = o.Side1B;
    Side1Thickness = o.Side1Thickness;
    Side2On = o.Side2On;
    Side2A = o.Side2A;
    Side2B = o.Side2B;
    Side2Thickness = o.Side2Thickness;
    auto& other = const_cast<TOrvJoint&>(o);
    for (int i = 0; i < 7; ++i)
        Materials(i)->Assign(*other.Materials(i));
    CurrentLoad = o.CurrentLoad;
}

// True when at least one material's colour was changed by the document. A joint without a
// document, such as a dialog's working copy, has nothing to match against and reports false.
bool TOrvJoint::SyncMaterialColors()
{
    auto* document = static_cast<TGridDoc*>(Document);
    if (document == nullptr)
        return false;
    bool changed = false;
    // Every one, so that none is skipped once one has changed.
    for (int i = 0; i < 7; ++i)
        changed = document->SyncMaterialColor(*Materials(i)) || changed;
    return changed;
}
