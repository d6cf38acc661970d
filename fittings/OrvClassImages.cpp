// The pipe's, the elbow's, the reducer's and the tee's own places in the parameter dialog's image: the
// image is the record the element library edits, so each field goes to the
// place the layout tables give it by name, and comes back from there.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "ByteBuffer.h"
#include "OrvElbow.h"
#include "OrvFittings.h"
#include "OrvJoint.h"
#include "OrvImages.h"
#include "OrvPipe.h"
#include "OrvReducer.h"
#include "OrvTroinik.h"

namespace {

// Finds a place by a linear search on its name and checks the width of the field against the
// place's type. A misspelt name or a retyped member therefore throws at the first use instead of
// overwriting a neighbouring place.
template <std::size_t N>
std::uint32_t OffsetOf(const TOrvPlace (&places)[N], std::string_view name, std::size_t size)
{
    for (const TOrvPlace& place : places)
        if (name == place.Name) {
            // A triple takes 12 bytes, a flag 1 and any other type 4. A float offered to a flag's
            // place gives 1 against 4 and throws.
            const std::size_t expected = place.Type == TOrvPlaceType::Triple ? 12
                                         : place.Type == TOrvPlaceType::Flag ? 1
                                                                              : 4;
            if (expected != size)
                throw std::logic_error("place of another width");
            return place.Offset;
        }
    throw std::logic_error("no such place");
}

// Every plain field to its place by name, and back.
template <std::size_t N>
struct TPut {
    // Both members only refer to storage of the caller: the table and the record must outlive the
    // visitor, and the record must be large enough for the offsets in the table.
    const TOrvPlace (&Table)[N];
    std::uint8_t* Record;

    template <class T>
    void operator()(std::string_view name, const T& field) const
    {
        // Copying bytes puts no demand on the alignment of the offset, which a typed store through
        // a cast pointer would.
        std::memcpy(Record + OffsetOf(Table, name, sizeof(T)), &field, sizeof(T));
    }
};

// The counterpart of TPut with the same call shape. The Visit functions accept either one, so a
// field listed there travels in both directions and cannot be forgotten in one of them.
template <std::size_t N>
struct TTake {
    const TOrvPlace (&Table)[N];
    const std::uint8_t* Record;

    template <class T>
    void operator()(std::string_view name, T& field) const
    {
        std::memcpy(&field, Record + OffsetOf(Table, name, sizeof(T)), sizeof(T));
    }
};

// Packs the material into a temporary buffer and copies the result to its place only when packing
// has succeeded, so no half-written material reaches the image.
void PutMaterial(const CMaterialIso& material, std::uint8_t* at)
{
    // Zeroes are more than cleaning: an all-zero place is the mark by which TakeMaterial knows
    // that no material was stored.
    std::memset(at, 0, kOrvMaterialImageSize);
    CByteBuffer buffer(kOrvMaterialImageSize);
    try {
        material.PackToBuffer(buffer);
    } catch (const std::exception&) {
        // A stress-strain table too long for the place: the place stays
        // empty and the material is kept as it is on the way back.
        return;
    }
    // The copy starts four bytes into the buffer's storage. TakeMaterial puts the bytes back at
    // the same distance, so the two offsets must change together.
    std::memcpy(at, buffer.GetData() + 4, kOrvMaterialImageSize);
}

// Keeps the given material untouched unless the whole place can be unpacked.
void TakeMaterial(const std::uint8_t* at, CMaterialIso& material)
{
    if (std::all_of(at, at + kOrvMaterialImageSize, [](std::uint8_t b) { return b == 0; }))
        return;
    CByteBuffer buffer(kOrvMaterialImageSize);
    std::memcpy(buffer.GetData() + 4, at, kOrvMaterialImageSize);
    CMaterialIso taken;
    // The unpacking starts from a copy of the present material, so whatever it does not set keeps
    // its present value. Working on the copy also means that an exception halfway leaves the
    // caller's material whole.
    taken.Assign(material);
    try {
        taken.UnpackFromBuffer(buffer);
    } catch (const std::exception&) {
        return;
    }
    material.Assign(taken);
}

// Self is deduced as const when filling and as non-const when taking, so one list serves both. The
// strings are keys of the layout table and need not match the member: ExtraLayerThickness goes to
// the place called MeshValue, and WallLayers to MeshCount.
template <class Self, class F>
void VisitPipe(Self& p, F&& f)
{
    f("OuterDiameter", p.OuterDiameter);
    f("WallThickness", p.WallThickness);
    f("MeshValue", p.ExtraLayerThickness);
    f("MeshValueOn", p.HasExtraLayer);
    f("MeshCount", p.WallLayers);
    f("MeshCount2", p.ExtraLayers);
    f("RingDivisions", p.CircumferentialDivisions);
    // The two Winkler values of the pipe use places that bear the FaceParam names.
    f("FaceParam1", p.WinklerValue1);
    f("FaceParam2", p.WinklerValue2);
}

// The order of the calls has no effect on the image, because each place is found by name. A new
// field needs a line here and an entry of the right width in kOrvElbowPlaces.
template <class Self, class F>
void VisitElbow(Self& e, F&& f)
{
    f("ElbowShape", e.ElbowShape);
    f("BendRadius", e.BendRadius);
    f("OuterDiameter", e.OuterDiameter);
    f("WallThickness", e.WallThickness);
    f("WallThickness2", e.WallThickness2);
    f("BendAngle", e.BendAngle);
    f("Ovality", e.Ovality);
    f("ElbowParam8", e.ElbowParam8);
    f("ShapeCount", e.ShapeCount);
    f("ShapeParamA", e.ShapeParamA);
    f("ShapeParamB", e.ShapeParamB);
    f("MeshSizeFactor", e.MeshSizeFactor);
    f("MeshGrowthRatio", e.MeshGrowthRatio);
    f("MeshRingCount", e.MeshRingCount);
    f("LayerCount", e.LayerCount);
    f("ZoneCount", e.ZoneCount);
    f("ZoneOn", e.ZoneOn);
    f("ZoneSize", e.ZoneSize);
    f("FaceParam1", e.FaceParam1);
    f("FaceParam2", e.FaceParam2);
    f("ElbowVector", e.ElbowVector);
}

// Views the bytes at the offset as a load image, without a copy, so writes through the reference
// go straight into the record. Ends is part of the image's type and must be the same for filling
// and taking: 1 for the pipe, elbow and joint, 2 for the reducer and expansion joint, 3 for the
// tee.
template <int Ends = 1>
TStacLoadEndsImage<Ends>& LoadAt(std::uint8_t* record, std::uint32_t offset)
{
    return *reinterpret_cast<TStacLoadEndsImage<Ends>*>(record + offset);
}

// The read-only view for the taking side; the const record pointer selects it.
template <int Ends = 1>
const TStacLoadEndsImage<Ends>& LoadAt(const std::uint8_t* record, std::uint32_t offset)
{
    return *reinterpret_cast<const TStacLoadEndsImage<Ends>*>(record + offset);
}

// Here the keys equal the member names. The two materials and the load are not in the visit, since
// they are packed by their own functions and not copied as plain values.
template <class Self, class F>
void VisitReducer(Self& r, F&& f)
{
    f("OuterDiameter1", r.OuterDiameter1);
    f("WallThickness1", r.WallThickness1);
    f("OuterDiameter2", r.OuterDiameter2);
    f("WallThickness2", r.WallThickness2);
    f("ReducerLength", r.ReducerLength);
    f("GeometryWord", r.GeometryWord);
    f("ElementSizeFactor", r.ElementSizeFactor);
    f("GrowthRatio", r.GrowthRatio);
    f("CircumferentialDivisions", r.CircumferentialDivisions);
    f("WallLayers", r.WallLayers);
    f("ExtraLayers", r.ExtraLayers);
    f("HasExtraLayer", r.HasExtraLayer);
    f("ExtraLayerThickness", r.ExtraLayerThickness);
    f("WinklerValue1", r.WinklerValue1);
    f("WinklerValue2", r.WinklerValue2);
}

// The four weld seams are missing from this list because each is an object of three sizes.
// FillClassImage and TakeClassImage handle them after the visit.
template <class Self, class F>
void VisitTee(Self& t, F&& f)
{
    f("TeeType", t.TeeType);
    f("RunOuterDiameter", t.RunOuterDiameter);
    f("RunWallThickness", t.RunWallThickness);
    f("BranchOuterDiameter", t.BranchOuterDiameter);
    f("BranchWallThickness", t.BranchWallThickness);
    f("BranchSkewAngle", t.BranchSkewAngle);
    f("NeckRadius", t.NeckRadius);
    f("NeckHeight", t.NeckHeight);
    f("PadWidth", t.PadWidth);
    f("PadThickness", t.PadThickness);
    f("TeeLength1", t.TeeLength1);
    f("TeeLength2", t.TeeLength2);
    f("TeeLength3", t.TeeLength3);
    f("TeeLength4", t.TeeLength4);
    f("TeeLength5", t.TeeLength5);
    f("TeeLength6", t.TeeLength6);
    f("TeeLength7", t.TeeLength7);
    f("WeldAngle1", t.WeldAngle1);
    f("WeldAngle2", t.WeldAngle2);
    f("BranchLayerThickness", t.BranchLayerThickness);
    f("RunLayerThickness", t.RunLayerThickness);
    f("BranchOptionLength", t.BranchOptionLength);
    f("OldWeldSize1", t.OldWeldSize1);
    f("OldWeldSize2", t.OldWeldSize2);
    f("OldWeldValue1", t.OldWeldValue1);
    f("OldWeldValue2", t.OldWeldValue2);
    f("WinklerValue1", t.WinklerValue1);
    f("WinklerValue2", t.WinklerValue2);
    f("WinklerValue3", t.WinklerValue3);
    f("WinklerValue4", t.WinklerValue4);
    f("HasWeldSeams", t.HasWeldSeams);
    f("HasExtraLayer", t.HasExtraLayer);
    f("BranchOptionFlag", t.BranchOptionFlag);
    f("GrowthRatio", t.GrowthRatio);
    f("ElementSizeFactor", t.ElementSizeFactor);
    f("CircumferentialDivisions", t.CircumferentialDivisions);
    f("NeckDivisions", t.NeckDivisions);
    f("TeeLayerCount1", t.TeeLayerCount1);
    f("TeeLayerCount2", t.TeeLayerCount2);
    f("TeeLayerCount3", t.TeeLayerCount3);
    f("TeeLayerCount4", t.TeeLayerCount4);
    f("ExtraLayers", t.ExtraLayers);
    f("ReinforcementOption", t.ReinforcementOption);
    f("TeeExtraValue1", t.TeeExtraValue1);
    f("TeeExtraValue2", t.TeeExtraValue2);
    f("BranchDirection", t.BranchDirection);
    f("RunDirection", t.RunDirection);
}

// The position in this array is the index into Seams, so Seam1 belongs to Seams[0].
constexpr const char* kSeamPlaces[4] = {"Seam1", "Seam2", "Seam3", "Seam4"};

// A class of two materials and one load: its plain fields through the
// visit, then both materials and the load at their places; and back.
template <int Ends, std::size_t N, class Self, class Visit, class Stac>
void FillTwoMaterialImage(const Self& self, Visit&& visit, const TOrvPlace (&places)[N],
                          const std::uint32_t (&materials)[2], const CMaterialIso& first, const CMaterialIso& second,
                          std::uint32_t loadAt, const Stac& load, std::uint8_t* record)
{
    // The size N of the table is deduced from the places argument and carried into the visitor.
    // Nothing ties the table, the material offsets and loadAt to one another, so the caller must
    // pass three that belong to the same class.
    visit(self, TPut<N>{places, record});
    PutMaterial(first, record + materials[0]);
    PutMaterial(second, record + materials[1]);
    FillStacImage<Ends>(load, LoadAt<Ends>(record, loadAt));
    // The name is not left to FillStacImage but set in a step of its own, matched by TakeName on
    // the way back.
    LoadAt<Ends>(record, loadAt).Head.Name = NameOf(load);
}

template <int Ends, std::size_t N, class Self, class Visit, class Stac>
void TakeTwoMaterialImage(Self& self, Visit&& visit, const TOrvPlace (&places)[N], const std::uint32_t (&materials)[2],
                          CMaterialIso& first, CMaterialIso& second, std::uint32_t loadAt, Stac& load,
                          const std::uint8_t* record)
{
    // Plain fields are overwritten at once, while a material whose place is empty or cannot be
    // unpacked stays as it was. After a take the object may thus hold new sizes with an old
    // material.
    visit(self, TTake<N>{places, record});
    TakeMaterial(record + materials[0], first);
    TakeMaterial(record + materials[1], second);
    TakeStacImage<Ends>(LoadAt<Ends>(record, loadAt), load);
    TakeName(LoadAt<Ends>(record, loadAt).Head.Name, load);
}

// Only the values named here travel through the visit. AutoMesh, StiffenedEnds and ModelForm are
// not among them, so taking an image through this list leaves them alone.
template <class Self, class F>
void VisitCompense(Self& c, F&& f)
{
    f("WaveInnerDiameter", c.WaveInnerDiameter);
    f("WaveOuterDiameter", c.WaveOuterDiameter);
    f("WaveThickness", c.WaveThickness);
    f("PipeDiameter", c.PipeDiameter);
    f("PipeThickness", c.PipeThickness);
    f("WaveRadius", c.WaveRadius);
    f("WaveCount", c.WaveCount);
    f("MeshSizeFactor", c.MeshSizeFactor);
    f("MeshGrowthRatio", c.MeshGrowthRatio);
    f("MeshRingCount", c.MeshRingCount);
    f("WaveElementCount", c.WaveElementCount);
}

// Side1On and Side2On have places of their own here, so in the image a side can be off and still
// keep its sizes. The old file records derive the flags from the sizes instead.
template <class Self, class F>
void VisitJoint(Self& j, F&& f)
{
    f("JointType", j.JointType);
    f("Diameter1", j.Diameter1);
    f("Thickness1", j.Thickness1);
    f("Diameter2", j.Diameter2);
    f("Thickness2", j.Thickness2);
    f("JointAngle", j.JointAngle);
    f("JointParam7", j.JointParam7);
    f("MeshSizeFactor", j.MeshSizeFactor);
    f("MeshGrowthRatio", j.MeshGrowthRatio);
    f("MeshRingCount", j.MeshRingCount);
    f("MeshExtraCount", j.MeshExtraCount);
    f("FaceParam1", j.FaceParam1);
    f("FaceParam2", j.FaceParam2);
    f("WeldSeamOn", j.WeldSeamOn);
    f("JointVector", j.JointVector);
    f("ComputedPoint", j.ComputedPoint);
    f("LayerCount", j.LayerCount);
    f("ZoneCount", j.ZoneCount);
    f("ZoneOn", j.ZoneOn);
    f("ZoneSize", j.ZoneSize);
    f("SeamSizeA", j.SeamSizeA);
    f("SeamSizeB", j.SeamSizeB);
    f("SeamSizeC", j.SeamSizeC);
    f("SeamSizeD", j.SeamSizeD);
    f("SeamMode", j.SeamMode);
    f("Side1On", j.Side1On);
    f("Side1A", j.Side1A);
    f("Side1B", j.Side1B);
    f("Side1Thickness", j.Side1Thickness);
    f("Side2On", j.Side2On);
    f("Side2A", j.Side2A);
    f("Side2B", j.Side2B);
    f("Side2Thickness", j.Side2Thickness);
}

// A function template cannot be passed as an argument by its bare name, so each visit is wrapped
// in a generic lambda. The auto& parameter binds to a const object as well, which filling needs.
// The tee and the joint call their visits directly and need no wrapper.
const auto PipeFields = [](auto& self, const auto& f) { VisitPipe(self, f); };
const auto CompenseFields = [](auto& self, const auto& f) { VisitCompense(self, f); };
const auto ElbowFields = [](auto& self, const auto& f) { VisitElbow(self, f); };
const auto ReducerFields = [](auto& self, const auto& f) { VisitReducer(self, f); };

} // namespace

// The order WallMaterial, Material2 decides which offset of kOrvPipeMaterials each one uses.
// TakeClassImage must name them in the same order, or the two materials would change places on a
// round trip.
void TOrvPipe::FillClassImage(std::uint8_t* record) const
{
    FillTwoMaterialImage<1>(*this, PipeFields, kOrvPipePlaces, kOrvPipeMaterials, WallMaterial, Material2,
                            kOrvPipeCurrentLoad, ModelLoad, record);
}

void TOrvPipe::TakeClassImage(const std::uint8_t* record)
{
    TakeTwoMaterialImage<1>(*this, PipeFields, kOrvPipePlaces, kOrvPipeMaterials, WallMaterial, Material2,
                            kOrvPipeCurrentLoad, ModelLoad, record);
}

// The elbow's load is CurrentLoad, where the pipe has ModelLoad; both go through the one-end form
// of the load image.
void TOrvElbow::FillClassImage(std::uint8_t* record) const
{
    FillTwoMaterialImage<1>(*this, ElbowFields, kOrvElbowPlaces, kOrvElbowMaterials, Material1, Material2,
                            kOrvElbowCurrentLoad, CurrentLoad, record);
}

void TOrvElbow::TakeClassImage(const std::uint8_t* record)
{
    TakeTwoMaterialImage<1>(*this, ElbowFields, kOrvElbowPlaces, kOrvElbowMaterials, Material1, Material2,
                            kOrvElbowCurrentLoad, CurrentLoad, record);
}

// The load image has two ends here, and the second material place holds LayerMaterial.
void TOrvReducer::FillClassImage(std::uint8_t* record) const
{
    FillTwoMaterialImage<2>(*this, ReducerFields, kOrvReducerPlaces, kOrvReducerMaterials, WallMaterial, LayerMaterial,
                            kOrvReducerModelLoad, ModelLoad, record);
}

void TOrvReducer::TakeClassImage(const std::uint8_t* record)
{
    TakeTwoMaterialImage<2>(*this, ReducerFields, kOrvReducerPlaces, kOrvReducerMaterials, WallMaterial, LayerMaterial,
                            kOrvReducerModelLoad, ModelLoad, record);
}

void TOrvTroinik::FillClassImage(std::uint8_t* record) const
{
    // The tee has five materials and four seams, so it cannot use the two-material helper and does
    // the same steps by itself.
    const TPut<std::size(kOrvTeePlaces)> put{kOrvTeePlaces, record};
    VisitTee(*this, put);
    // The three sizes of a seam are gathered into one triple because the place is 12 bytes wide
    // and is written in a single call.
    for (int k = 0; k < 4; ++k)
        put(kSeamPlaces[k], TOrvTriple{{Seams[k].SeamSize1, Seams[k].SeamSize2, Seams[k].SeamSize3}});
    // The order of this list is the order of the offsets in kOrvTeeMaterials, and the list in
    // TakeClassImage has to repeat it.
    const CMaterialIso* materials[5] = {&WallMaterial, &BranchMaterial, &PadMaterial, &WeldMaterial, &LayerMaterial};
    for (int k = 0; k < 5; ++k)
        PutMaterial(*materials[k], record + kOrvTeeMaterials[k]);
    FillStacImage<3>(ModelLoad, LoadAt<3>(record, kOrvTeeModelLoad));
    LoadAt<3>(record, kOrvTeeModelLoad).Head.Name = NameOf(ModelLoad);
}

void TOrvTroinik::TakeClassImage(const std::uint8_t* record)
{
    const TTake<std::size(kOrvTeePlaces)> take{kOrvTeePlaces, record};
    VisitTee(*this, take);
    for (int k = 0; k < 4; ++k) {
        TOrvTriple seam{};
        take(kSeamPlaces[k], seam);
        // The sizes are handed over in the order in which FillClassImage stored them, and the seam
        // is replaced as a whole.
        Seams[k] = CTrnShov(seam.v[0], seam.v[1], seam.v[2]);
    }
    // Pointers to the members themselves, so TakeMaterial changes the tee directly. An empty place
    // leaves its material as it is.
    CMaterialIso* materials[5] = {&WallMaterial, &BranchMaterial, &PadMaterial, &WeldMaterial, &LayerMaterial};
    for (int k = 0; k < 5; ++k)
        TakeMaterial(record + kOrvTeeMaterials[k], *materials[k]);
    TakeStacImage<3>(LoadAt<3>(record, kOrvTeeModelLoad), ModelLoad);
    TakeName(LoadAt<3>(record, kOrvTeeModelLoad).Head.Name, ModelLoad);
}

void TOrvCompense::FillClassImage(std::uint8_t* record) const
{
    // Uses the two-end load image, like the reducer, with CurrentLoad as the load.
    FillTwoMaterialImage<2>(*this, CompenseFields, kOrvCompensePlaces, kOrvCompenseMaterials, Material1, Material2,
                            kOrvCompenseCurrentLoad, CurrentLoad, record);
}

void TOrvCompense::TakeClassImage(const std::uint8_t* record)
{
    TakeTwoMaterialImage<2>(*this, CompenseFields, kOrvCompensePlaces, kOrvCompenseMaterials, Material1, Material2,
                            kOrvCompenseCurrentLoad, CurrentLoad, record);
}

void TOrvJoint::FillClassImage(std::uint8_t* record) const
{
    // The visitor is a temporary that lives until the end of the call, which is enough because
    // VisitJoint does not keep it.
    VisitJoint(*this, TPut<std::size(kOrvJointPlaces)>{kOrvJointPlaces, record});
    // The cast only allows the call of Materials on a const object; PutMaterial takes the material
    // by const reference and does not change it. Index k must mean the same material here and in
    // TakeClassImage.
    for (int k = 0; k < 7; ++k)
        PutMaterial(*const_cast<TOrvJoint*>(this)->Materials(k), record + kOrvJointMaterials[k]);
    FillStacImage<1>(CurrentLoad, LoadAt<1>(record, kOrvJointCurrentLoad));
    LoadAt<1>(record, kOrvJointCurrentLoad).Head.Name = NameOf(CurrentLoad);
}

void TOrvJoint::TakeClassImage(const std::uint8_t* record)
{
    VisitJoint(*this, TTake<std::size(kOrvJointPlaces)>{kOrvJointPlaces, record});
    // Materials must give a valid pointer for each k from 0 to 6, since the result is dereferenced
    // without a test.
    for (int k = 0; k < 7; ++k)
        TakeMaterial(record + kOrvJointMaterials[k], *Materials(k));
    // The load is taken before its name, the same order as when filling.
    TakeStacImage<1>(LoadAt<1>(record, kOrvJointCurrentLoad), CurrentLoad);
    TakeName(LoadAt<1>(record, kOrvJointCurrentLoad).Head.Name, CurrentLoad);
}
