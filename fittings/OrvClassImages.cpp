// The pipe's and the elbow's own places in the parameter dialog's image: the
// image is the record the element library edits, so each field goes to the
// place the layout tables give it by name, and comes back from there.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "ByteBuffer.h"
#include "OrvElbow.h"
#include "OrvImages.h"
#include "OrvPipe.h"

namespace {

template <std::size_t N>
std::uint32_t OffsetOf(const TOrvPlace (&places)[N], std::string_view name, std::size_t size)
{
    for (const TOrvPlace& place : places)
        if (name == place.Name) {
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
    const TOrvPlace (&Table)[N];
    std::uint8_t* Record;

    template <class T>
    void operator()(std::string_view name, const T& field) const
    {
        std::memcpy(Record + OffsetOf(Table, name, sizeof(T)), &field, sizeof(T));
    }
};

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

void PutMaterial(const CMaterialIso& material, std::uint8_t* at)
{
    std::memset(at, 0, kOrvMaterialImageSize);
    CByteBuffer buffer(kOrvMaterialImageSize);
    try {
        material.PackToBuffer(buffer);
    } catch (const std::exception&) {
        // A stress-strain table too long for the place: the place stays
        // empty and the material is kept as it is on the way back.
        return;
    }
    std::memcpy(at, buffer.GetData() + 4, kOrvMaterialImageSize);
}

void TakeMaterial(const std::uint8_t* at, CMaterialIso& material)
{
    if (std::all_of(at, at + kOrvMaterialImageSize, [](std::uint8_t b) { return b == 0; }))
        return;
    CByteBuffer buffer(kOrvMaterialImageSize);
    std::memcpy(buffer.GetData() + 4, at, kOrvMaterialImageSize);
    CMaterialIso taken;
    taken.Assign(material);
    try {
        taken.UnpackFromBuffer(buffer);
    } catch (const std::exception&) {
        return;
    }
    material.Assign(taken);
}

template <class Self, class F>
void VisitPipe(Self& p, F&& f)
{
    f("OuterDiameter", p.OuterDiameter);
    f("WallThickness", p.WallThickness);
    f("MeshValue", p.MeshValue);
    f("MeshValueOn", p.MeshValueOn);
    f("MeshCount", p.MeshCount);
    f("MeshCount2", p.MeshCount2);
    f("RingDivisions", p.RingDivisions);
    f("FaceParam1", p.FaceParam1);
    f("FaceParam2", p.FaceParam2);
}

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

TStacLoadEndsImage<1>& LoadAt(std::uint8_t* record, std::uint32_t offset)
{
    return *reinterpret_cast<TStacLoadEndsImage<1>*>(record + offset);
}

const TStacLoadEndsImage<1>& LoadAt(const std::uint8_t* record, std::uint32_t offset)
{
    return *reinterpret_cast<const TStacLoadEndsImage<1>*>(record + offset);
}

} // namespace

void TOrvPipe::FillClassImage(std::uint8_t* record) const
{
    VisitPipe(*this, TPut<std::size(kOrvPipePlaces)>{kOrvPipePlaces, record});
    PutMaterial(Material1, record + kOrvPipeMaterials[0]);
    PutMaterial(Material2, record + kOrvPipeMaterials[1]);
    FillStacImage<1>(CurrentLoad, LoadAt(record, kOrvPipeCurrentLoad));
}

void TOrvPipe::TakeClassImage(const std::uint8_t* record)
{
    VisitPipe(*this, TTake<std::size(kOrvPipePlaces)>{kOrvPipePlaces, record});
    TakeMaterial(record + kOrvPipeMaterials[0], Material1);
    TakeMaterial(record + kOrvPipeMaterials[1], Material2);
    TakeStacImage<1>(LoadAt(record, kOrvPipeCurrentLoad), CurrentLoad);
}

void TOrvElbow::FillClassImage(std::uint8_t* record) const
{
    VisitElbow(*this, TPut<std::size(kOrvElbowPlaces)>{kOrvElbowPlaces, record});
    PutMaterial(Material1, record + kOrvElbowMaterials[0]);
    PutMaterial(Material2, record + kOrvElbowMaterials[1]);
    FillStacImage<1>(CurrentLoad, LoadAt(record, kOrvElbowCurrentLoad));
}

void TOrvElbow::TakeClassImage(const std::uint8_t* record)
{
    VisitElbow(*this, TTake<std::size(kOrvElbowPlaces)>{kOrvElbowPlaces, record});
    TakeMaterial(record + kOrvElbowMaterials[0], Material1);
    TakeMaterial(record + kOrvElbowMaterials[1], Material2);
    TakeStacImage<1>(LoadAt(record, kOrvElbowCurrentLoad), CurrentLoad);
}
