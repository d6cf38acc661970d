// Items of the supports and loads: small symbols sized by the pipe at their
// place, in a local frame that follows the pipe or stays level.
#include <cmath>

#include "Amort.h"
#include "Colors.h"
#include "CommonOpor.h"
#include "Damper.h"
#include "Elbow.h"
#include "LinksOpor.h"
#include "MeshBuilders.h"
#include "Node.h"
#include "Pipeline.h"
#include "PipelineScene.h"
#include "Power.h"
#include "NaprOpor.h"
#include "ProgramSettings.h"
#include "Prug.h"
#include "SlideOpor.h"
#include "Section.h"
#include "SuperElement.h"
#include "Support.h"
#include "UpOpor.h"

namespace {

// These serve both as the global axes and, once an item has its Rotation, as that item's local
// axes; the mesh calls below pass them in the local sense.
const CVector3D X = CVector3D::UnitX, Y = CVector3D::UnitY, Z = CVector3D::UnitZ;

// An element's own section wins over the one reached through its node. Null means there is no
// place to draw at, and the item builders below then return null before they add anything.
const TSection* PlaceOf(const TElement* element)
{
    if (const TSection* section = element->GetSection())
        return section;
    const TNode* node = element->GetNode();
    return node != nullptr ? node->GetSection() : nullptr;
}

// The elbow whose bend holds the section: its middle, its end, or its start
// at a run's first section; null elsewhere.
const TElbow* ElbowAt(const TSection& place)
{
    const TSuperElement* run = place.GetRun();
    if (run == nullptr)
        return nullptr;
    const TSection* start = nullptr;
    // The index of an elbow's middle is treated as the bitwise complement of its start section's
    // index, so -3 leads back to section 2.
    if (place.IsElbowMiddle())
        start = run->GetSection(~place.GetIndex());
    else if (place.EndsElbow())
        start = run->GetSection(run->FindVertexBefore(place.GetIndex()));
    else if (place.IsFirst() && place.StartsElbow())
        start = &place;
    // The cast also yields null when the start section has no segment or its segment is not an
    // elbow. SupportAxis then treats the place as part of a straight run.
    return start != nullptr ? dynamic_cast<const TElbow*>(start->Segment) : nullptr;
}

// The unit tangent of the run at the place; nearly vertical ones are made
// exactly vertical.
CVector3D SupportAxis(const TSection& place)
{
    // The vertical default survives when the place has no elbow and no neighbour on either side.
    CVector3D t = Z;
    const CVector3D P = place.Coordinates;
    if (const TElbow* elbow = ElbowAt(place)) {
        const CVector3D A = elbow->GetStartSection()->Coordinates, B = elbow->GetEndSection()->Coordinates;
        const CVector3D T = elbow->MiddlePoint;
        // The bend's centre lies R away from its middle point, towards the middle of the chord
        // from A to B.
        const CVector3D C = T + Normalize((A + B) * 0.5f - T) * elbow->R;
        const CVector3D m = Normalize(CrossProduct(A - C, B - C));
        // m is normal to the bend plane, and m cross the radius gives the tangent heading from A
        // to B. With C at the origin, A on X and B on Y, m is Z and the tangent at A is Y.
        t = Normalize(CrossProduct(m, Normalize(P - C)));
    } else if (const TSection* previous = place.StepBack(true)) {
        t = Normalize(P - previous->Coordinates);
    } else if (const TSection* next = place.StepForward(true)) {
        t = Normalize(next->Coordinates - P);
    }
    // For example, (0.08, 0.05, -0.996) becomes -Z. The frame functions rely on this: OwnSystem
    // recognises a vertical run by comparing x and y with exact zero.
    if (std::fabs(t.x) < 0.1f && std::fabs(t.y) < 0.1f)
        t = t.z < 0.0f ? -Z : Z;
    return t;
}

// Local x along the pipe, local z up for horizontal pipes.
CMatrix3x3 SupportFrame(const CVector3D& axis)
{
    CVector3D t = axis;
    if (std::fabs(t.x) >= 0.01f) {
        const CVector3D y = Normalize(CrossProduct(Z, t));
        return CMatrix3x3(t, y, CrossProduct(t, y));
    }
    if (std::fabs(t.y) >= 0.01f) {
        t = t.y < 0.0f ? -Y : Y;
        return CMatrix3x3(t, CrossProduct(Z, t), Z);
    }
    // On a vertical run the cross product of Z and t is zero and gives no direction, so X takes
    // the part of local y.
    t = t.z < 0.0f ? -Z : Z;
    return CMatrix3x3(t, X, CrossProduct(t, X));
}

// Local z always the global vertical.
CMatrix3x3 LevelFrame(const CVector3D& axis)
{
    // Column 1 of SupportFrame is horizontal in each of its branches, so its product with Z is
    // already a unit vector and needs no normalising. A pipe along (0.6, 0, 0.8) gives the plain
    // global axes.
    const CVector3D c1 = SupportFrame(axis).Column(1);
    return CMatrix3x3(CrossProduct(c1, Z), c1, Z);
}

// The support's own system: global, or the run's local frame turned by the
// angle in degrees.
CMatrix3x3 OwnSystem(const CVector3D& t, bool local, float angle)
{
    if (!local)
        return CMatrix3x3::Identity;
    // This is horizontal and square to the pipe. It vanishes for a vertical run, hence the
    // replacement by X below.
    CVector3D x(t.y, -t.x, 0.0f);
    if (t.x == 0.0f && t.y == 0.0f)
        x = X;
    else if (t.y == 0.0f)
        x = Y;
    x = Normalize(x);
    CVector3D y = Normalize(CrossProduct(t, x));
    // Turning both axes round keeps the system right-handed while y points up. For t = Y, x starts
    // as X and y as -Z; after the change they are -X and Z.
    if (y.z < 0.0f) {
        x = -x;
        y = -y;
    }
    const float a = float(double(angle) * 3.141592653589793 / 180.0);
    // A rotation about the pipe: at 90 degrees x1 becomes y and y1 becomes -x. It has to follow
    // the upward correction, since the angle is counted from the corrected axes.
    const CVector3D x1 = x * std::cos(a) + y * std::sin(a);
    const CVector3D y1 = x * -std::sin(a) + y * std::cos(a);
    return CMatrix3x3(x1, y1, t);
}

// The "ONEWAY" value of the sliding and guide supports, which the model's
// own one-sided query (used by its checks) does not report.
bool IsOneSided(const TSupport& support)
{
    if (const auto* slide = dynamic_cast<const TSlideOpor*>(&support))
        return slide->Oneway != 0;
    if (const auto* guide = dynamic_cast<const TNaprOpor*>(&support))
        return guide->Oneway != 0;
    return support.IsOneSided();
}

// The support's three axes become the columns, so link i acts along column i of the result and
// along axis i inside the item.
CMatrix3x3 LinkSystem(const TSupport& support)
{
    CVector3D e1, e2, e3;
    support.GetAxes(e1, e2, e3);
    return CMatrix3x3(e1, e2, e3);
}

void AddPlate(TSceneItem& item, const CVector3D& size, const CVector3D& centre, const CVector3D& color)
{
    AppendPlacedBoxMesh(item, size, CMatrix3x3::Identity, centre, color, 0);
}

// Two plates across each restrained translation of x, y, z; along z only the
// lower one for a one-sided support.
void AddRestraintPlates(TSceneItem& item, const float restraint[3], float s, bool oneSided, const CVector3D& color)
{
    if (restraint[0] != 0.0f) {
        AddPlate(item, CVector3D(0.25f * s, 1.2f * s, 1.2f * s), CVector3D(-0.625f * s, 0, 0), color);
        AddPlate(item, CVector3D(0.25f * s, 1.2f * s, 1.2f * s), CVector3D(0.625f * s, 0, 0), color);
    }
    if (restraint[1] != 0.0f) {
        AddPlate(item, CVector3D(1.2f * s, 0.25f * s, 1.2f * s), CVector3D(0, -0.625f * s, 0), color);
        AddPlate(item, CVector3D(1.2f * s, 0.25f * s, 1.2f * s), CVector3D(0, 0.625f * s, 0), color);
    }
    if (restraint[2] != 0.0f) {
        AddPlate(item, CVector3D(1.2f * s, 1.2f * s, 0.25f * s), CVector3D(0, 0, -0.625f * s), color);
        if (!oneSided)
            AddPlate(item, CVector3D(1.2f * s, 1.2f * s, 0.25f * s), CVector3D(0, 0, 0.625f * s), color);
    }
}

// The three axis lines of a link support without links.
void AddAxisCross(TSceneItem& item, float s, const CVector3D& color)
{
    // The primitive is set for the whole item, so the cross cannot share an item with plates.
    // Callers draw it when no link has produced any geometry.
    item.Primitive = SceneLines;
    item.LineWidth = 2.0f;
    // The item must grow before the data pointers are taken, as growing may move the arrays. The
    // result is the index of the first new vertex.
    const int32_t first = GrowItem(item, 6, 6);
    const CVector3D axes[3] = {X, Y, Z};
    for (int i = 0; i < 3; ++i) {
        item.Vertices.GetData()[first + 2 * i] = TSceneVertex{axes[i] * (-1.25f * s), color, CVector3D(), 0};
        item.Vertices.GetData()[first + 2 * i + 1] = TSceneVertex{axes[i] * (1.25f * s), color, CVector3D(), 0};
    }
    // The count already includes the six new indices, so the last six slots are the ones to fill.
    for (int i = 0; i < 6; ++i)
        item.Indices.GetData()[item.Indices.GetCount() - 6 + i] = uint32_t(first + i);
}

} // namespace

// Besides its own kind 202 this accepts 206, because AddSupportItem hands over a general support
// with all six stiffnesses nonzero. The colour entry is used when the view gives the element no
// colour.
TSceneItem* TPipelineScene::AddAnchorItem(TElement* element, const CVector3D& offset, int colorEntry)
{
    const int kind = element->GetKindCode();
    const TSection* place = PlaceOf(element);
    if ((kind != 202 && kind != 206 && kind != 209) || place == nullptr)
        return nullptr;
    const float s = GetElementPipeDiameter(element);
    const CVector3D viewColor = ViewColor(element, 0);
    const CVector3D color = IsNoColor(viewColor) ? ColorToVector(Colors3D[colorEntry]) : viewColor;
    TSceneItem* item = AddItem(element, element->GetNumber());
    item->Translation = place->Coordinates + offset;
    item->Rotation = SupportFrame(SupportAxis(*place));
    AppendBoxMesh(*item, CVector3D(0.25f * s, 1.2f * s, 1.2f * s), color, 0);
    return item;
}

// Also the symbol of a general support that holds all three translations but leaves at least one
// rotation free; AddSupportItem passes it on from kind 206.
TSceneItem* TPipelineScene::AddFixedItem(TElement* element, const CVector3D& offset)
{
    const int kind = element->GetKindCode();
    const TSection* place = PlaceOf(element);
    if ((kind != 203 && kind != 206 && kind != 209) || place == nullptr)
        return nullptr;
    const float s = GetElementPipeDiameter(element);
    const CVector3D viewColor = ViewColor(element, 0);
    const CVector3D color = IsNoColor(viewColor) ? ColorToVector(Colors3D[ColorOpor]) : viewColor;
    TSceneItem* item = AddItem(element, element->GetNumber());
    item->Translation = place->Coordinates + offset;
    item->Rotation = SupportFrame(SupportAxis(*place));
    AddPlate(*item, CVector3D(1.2f * s, 1.2f * s, 0.25f * s), CVector3D(0, 0, -1.5f * s), color);
    // Starting at -1.5s with a height of s, the frustum ends at -0.5s, the underside of the pipe.
    AddFrustum(*item, 0.5f * s, 0.0f, s, CMatrix3x3::Identity, CVector3D(0, 0, -1.5f * s), color, 0);
    return item;
}

// Chooses a local system and a set of plates by kind code. Each case checks its cast before it
// adds an item, so a null result leaves no empty item behind. General supports that are fully
// fixed or fixed in translation go to the two builders above.
TSceneItem* TPipelineScene::AddSupportItem(TElement* element, const CVector3D& offset)
{
    auto* support = dynamic_cast<TSupport*>(element);
    const TSection* place = PlaceOf(element);
    if (support == nullptr || place == nullptr)
        return nullptr;
    const int kind = element->GetKindCode();
    const float s = GetElementPipeDiameter(element);
    const CVector3D axis = SupportAxis(*place);
    // Index 0 is the element's single colour; link supports ask with 1 to 3, one colour for each
    // link.
    auto colorOf = [&](int index, int entry) {
        const CVector3D c = ViewColor(element, index);
        return IsNoColor(c) ? ColorToVector(Colors3D[entry]) : c;
    };
    TSceneItem* item = nullptr;
    auto newItem = [&](const CMatrix3x3& rotation) {
        item = AddItem(element, element->GetNumber());
        item->Translation = place->Coordinates + offset;
        item->Rotation = rotation;
        return item;
    };
    switch (kind) {
    case 204: {
        const CVector3D color = colorOf(0, ColorOpor);
        // The level frame keeps these plates horizontal on a sloping pipe, whereas kind 205 tilts
        // with it.
        newItem(LevelFrame(axis));
        AddPlate(*item, CVector3D(1.2f * s, 1.2f * s, 0.25f * s), CVector3D(0, 0, -0.625f * s), color);
        if (!IsOneSided(*support))
            AddPlate(*item, CVector3D(1.2f * s, 1.2f * s, 0.25f * s), CVector3D(0, 0, 0.625f * s), color);
        return item;
    }
    case 205: {
        const CVector3D color = colorOf(0, ColorOpor);
        newItem(SupportFrame(axis));
        AddPlate(*item, CVector3D(1.2f * s, 1.5f * s, 0.25f * s), CVector3D(0, 0, -0.625f * s), color);
        if (!IsOneSided(*support))
            AddPlate(*item, CVector3D(1.2f * s, 1.5f * s, 0.25f * s), CVector3D(0, 0, 0.625f * s), color);
        // The side plates span -0.625s to 0.125s in height. Their outer faces at 0.75s line up
        // with the edges of the 1.5s wide bottom plate.
        AddPlate(*item, CVector3D(1.2f * s, 0.25f * s, 0.75f * s), CVector3D(0, -0.625f * s, -0.25f * s), color);
        AddPlate(*item, CVector3D(1.2f * s, 0.25f * s, 0.75f * s), CVector3D(0, 0.625f * s, -0.25f * s), color);
        return item;
    }
    case 206: {
        auto* general = dynamic_cast<TCommonOpor*>(element);
        if (general == nullptr)
            return nullptr;
        const float* v = general->Stiffness.At(0).Values;
        const bool translations = v[0] != 0.0f && v[1] != 0.0f && v[2] != 0.0f;
        // Both handovers must come before newItem, because the called builder adds its own item
        // and the element would otherwise get two.
        if (translations && v[3] != 0.0f && v[4] != 0.0f && v[5] != 0.0f)
            return AddAnchorItem(element, offset, ColorOpor);
        if (translations)
            return AddFixedItem(element, offset);
        // A support placed through its node alone has no section of its own and is drawn in the
        // global system even when LCS is 1.
        const bool local = general->LCS == 1 && element->GetSection() != nullptr;
        newItem(OwnSystem(axis, local, general->Angle));
        AddRestraintPlates(*item, v, s, IsOneSided(*general), colorOf(0, ColorOpor));
        return item;
    }
    case 209: {
        auto* absorber = dynamic_cast<TAmort*>(element);
        if (absorber == nullptr)
            return nullptr;
        const CVector3D color = colorOf(0, ColorAmort);
        // Restrained in all three translations, the absorber becomes one plate across the pipe,
        // shaped like an anchor but in its own colour.
        if (absorber->AM[0] != 0.0f && absorber->AM[1] != 0.0f && absorber->AM[2] != 0.0f) {
            newItem(SupportFrame(axis));
            AppendBoxMesh(*item, CVector3D(0.25f * s, 1.2f * s, 1.2f * s), color, 0);
            return item;
        }
        newItem(OwnSystem(axis, absorber->LCS == 1, absorber->Angle));
        AddRestraintPlates(*item, absorber->AM, s, false, color);
        return item;
    }
    case 221: {
        auto* links = dynamic_cast<TLinksOpor*>(element);
        if (links == nullptr)
            return nullptr;
        newItem(LinkSystem(*links));
        bool any = false;
        for (int i = 0; i < 3; ++i) {
            const TSupportLink& link = links->Links[i];
            if (link.Type == LinkTypeNone)
                continue;
            any = true;
            const CVector3D color = colorOf(i + 1, ColorOpor);
            CVector3D size(1.2f * s, 1.2f * s, 1.2f * s), centre;
            // Thinning one side of the cube turns it into a plate across axis i; for i = 1 the
            // size is 1.2s by 0.25s by 1.2s.
            size[i] = 0.25f * s;
            // Oneway 0 draws both plates and 2 the positive one alone; any other value leaves the
            // negative one alone.
            if (link.Oneway != 2) {
                centre[i] = -0.625f * s;
                AddPlate(*item, size, centre, color);
            }
            if (link.Oneway == 0 || link.Oneway == 2) {
                centre[i] = 0.625f * s;
                AddPlate(*item, size, centre, color);
            }
        }
        if (!any)
            AddAxisCross(*item, s, ColorToVector(Colors3D[ColorOpor]));
        return item;
    }
    case 225: {
        auto* damper = dynamic_cast<TDamper*>(element);
        if (damper == nullptr)
            return nullptr;
        const CMatrix3x3 system = LinkSystem(*damper);
        const CVector3D color = colorOf(0, ColorDamper);
        newItem(system);
        bool any = false;
        const CVector3D axes[3] = {X, Y, Z};
        for (int i = 0; i < 3; ++i) {
            if (damper->Link(i).Type == LinkTypeNone)
                continue;
            any = true;
            const CVector3D e = axes[i];
            CVector3D start = e * (0.5f * s);
            // Column i and the pipe axis are both global, so they can be compared directly. The
            // limit of 0.9 takes in directions within about 26 degrees of the pipe, either way
            // round.
            if (std::fabs(DotProduct(system.Column(i), axis)) >= 0.9f) {
                // Along the pipe: the symbol stands one diameter aside.
                const CVector3D side = axes[i == 0 ? 1 : 0];
                // This rod bridges the gap from the pipe's surface at 0.5s to the shifted start at
                // one diameter. It must be finished before the InitRing below, since AddRodAlong
                // starts a ring of its own.
                AddRodAlong(*item, 0.1f * s, side * (-0.5f * s), -side, 0.5f * s, color);
                start = side * -s;
            }
            // From here each call continues from the ring the previous one left, so their order is
            // the shape. The four extrusions of 0.375s, 0.375s, 0.625s and 0.375s add up to 1.75s,
            // exactly where the closing plate is centred.
            InitRing(0.1f * s, start, e);
            AddRingDisc(*item, false, color, 0);
            AddExtrusion(*item, 0.375f * s, true, color, 0);
            AddAnnulus(*item, 0.5f * s, true, color, 0);
            AddExtrusion(*item, 0.375f * s, true, color, 0);
            AddAnnulus(*item, 0.75f * s, true, color, 0);
            AddExtrusion(*item, 0.625f * s, true, color, 0);
            AddAnnulus(*item, 0.1f * s, true, color, 0);
            AddExtrusion(*item, 0.375f * s, true, color, 0);
            CVector3D plate(0.75f * s, 0.75f * s, 0.75f * s);
            plate[i] = 0.125f * s;
            AddPlate(*item, plate, start + e * (1.75f * s), color);
        }
        if (!any)
            AddAxisCross(*item, s, color);
        return item;
    }
    default:
        return nullptr;
    }
}

// Expects a unit axis, as the length is given separately. It restarts the shared ring, so it must
// not be called in the middle of another profile.
void TPipelineScene::AddRodAlong(TSceneItem& item, float diameter, const CVector3D& from, const CVector3D& axis,
                                 float length, const CVector3D& color)
{
    InitRing(diameter, from, axis);
    AddRingDisc(item, false, color, 0);
    AddExtrusion(item, length, true, color, 0);
    AddRingDisc(item, true, color, 0);
}

// The base is a copy and is moved up as the parts are placed. With a = s/2, b = s/12 and h = s,
// the coil runs from about 0.21s to 1.21s with a plate centred at each end, and the rod reaches
// 1.29s, just past the upper plate's top at 1.25s.
void TPipelineScene::AddSpringColumn(TSceneItem& item, float a, float b, float h, CVector3D base,
                                     const CVector3D& color)
{
    AddRodAlong(item, 0.5f * b, base, Z, 0.5f * (a + b) + h, color);
    base.z += 0.5f * (a - b);
    AppendCoilMesh(item, a - b, b, h, CMatrix3x3::Identity, base, color, 0);
    AddPlate(item, CVector3D(a, a, b), base, color);
    base.z += h;
    AddPlate(item, CVector3D(a, a, b), base, color);
}

TSceneItem* TPipelineScene::AddSpringItem(TElement* element, const CVector3D& offset, bool upsideDown)
{
    auto* spring = dynamic_cast<TBasePrug*>(element);
    const TSection* place = PlaceOf(element);
    if (spring == nullptr || place == nullptr)
        return nullptr;
    // The flag also selects the accepted type: TUpOpor when set, TPrug otherwise. A mismatch gives
    // null before an item is added.
    if (upsideDown ? dynamic_cast<TUpOpor*>(element) == nullptr : dynamic_cast<TPrug*>(element) == nullptr)
        return nullptr;
    const float s = GetElementPipeDiameter(element);
    const CVector3D viewColor = ViewColor(element, 0);
    const CVector3D color = IsNoColor(viewColor) ? ColorToVector(Colors3D[ColorPrug]) : viewColor;
    TSceneItem* item = AddItem(element, element->GetNumber());
    item->SetCaption(upsideDown ? "Упругая опора" : "Пружина");
    item->Translation = place->Coordinates + offset;
    CMatrix3x3 frame = LevelFrame(SupportAxis(*place));
    // Negating two columns is a half turn about local y, so the columns point down while the frame
    // stays right-handed. Negating z alone would mirror the mesh.
    if (upsideDown)
        frame = CMatrix3x3(-frame.Column(0), frame.Column(1), -frame.Column(2));
    item->Rotation = frame;
    const float a = 0.5f * s, b = s / 12.0f, h = s;
    // One rod stands 0.75s to the side, with an arm reaching the pipe's centre. Any other count
    // draws two columns joined by a 1.5s arm through the centre.
    if (spring->RodCount == 1) {
        AddSpringColumn(*item, a, b, h, CVector3D(0, -0.75f * s, 0), color);
        AddRodAlong(*item, s / 24.0f, CVector3D(0, -0.75f * s, 0), Y, 0.75f * s, color);
    } else {
        AddSpringColumn(*item, a, b, h, CVector3D(0, 0.75f * s, 0), color);
        AddSpringColumn(*item, a, b, h, CVector3D(0, -0.75f * s, 0), color);
        AddRodAlong(*item, s / 24.0f, CVector3D(0, -0.75f * s, 0), Y, 1.5f * s, color);
    }
    return item;
}

TSceneItem* TPipelineScene::AddHangerItem(TElement* element, const CVector3D& offset)
{
    const TSection* place = PlaceOf(element);
    if (place == nullptr)
        return nullptr;
    const float s = GetElementPipeDiameter(element);
    const CVector3D viewColor = ViewColor(element, 0);
    const CVector3D color = IsNoColor(viewColor) ? ColorToVector(Colors3D[ColorPodvesk]) : viewColor;
    TSceneItem* item = AddItem(element, element->GetNumber());
    item->Translation = place->Coordinates + offset;
    item->Rotation = LevelFrame(SupportAxis(*place));
    // Both rods start here: one rises by s to the plate, the other runs 0.75s sideways to the
    // pipe's centre.
    const CVector3D foot(0, -0.75f * s, 0);
    AddRodAlong(*item, s / 12.0f, foot, Z, s, color);
    AddPlate(*item, CVector3D(0.5f * s, 0.5f * s, s / 12.0f), CVector3D(0, -0.75f * s, s), color);
    AddRodAlong(*item, s / 12.0f, foot, Y, 0.75f * s, color);
    return item;
}

TSceneItem* TPipelineScene::AddLoadItem(TElement* element, const CVector3D& offset)
{
    auto* load = dynamic_cast<TPower*>(element);
    const TSection* place = PlaceOf(element);
    if (load == nullptr || place == nullptr)
        return nullptr;
    const TPipeline* pipeline = GetPipeline();
    const float* values = load->GetRecord(pipeline != nullptr ? pipeline->CurrentVariant : -1).Values;
    const CVector3D F(values[0], values[1], values[2]);
    // A zero force has no direction to normalise, so a load without force components in the
    // current variant gets no item.
    if (F.IsZero(0.0f))
        return nullptr;
    const float s = GetElementPipeDiameter(element);
    const CVector3D viewColor = ViewColor(element, 0);
    const CVector3D color = IsNoColor(viewColor) ? ColorToVector(Colors3D[ColorPower]) : viewColor;
    // Local z points against the force, so the arrow stands on the side the force comes from. For
    // F = (0, 0, -10) it stands above the pipe and points down.
    const CVector3D a = -Normalize(F);
    CVector3D u(a.y, -a.x, 0.0f);
    // For a vertical load u has zero length, so X is used instead.
    u = std::fabs(u.x) >= 0.1f || std::fabs(u.y) >= 0.1f ? Normalize(u) : X;
    const CVector3D w = CrossProduct(a, u);
    TSceneItem* item = AddItem(element, element->GetNumber());
    item->SetCaption("Сосредоточенная нагрузка");
    // The arrow's tip is kept half a diameter from the pipe's centre, at its surface.
    item->Translation = place->Coordinates + offset + a * (0.5f * s);
    item->Rotation = CMatrix3x3(u, w, a);
    // The work point outlives this call, so it is reset to make the arrow start at the item's
    // origin.
    WorkPoint = CVector3D();
    InitRing(s / 3.0f, CVector3D(), Z);
    // The head widens from a point to s/3 over 0.5s, then the ring narrows to s/24 for a shaft of
    // 2.5s, giving an arrow 3s long.
    AddConeAlongZ(*item, 0.0f, s / 3.0f, 0.5f * s, color, 0);
    AddAnnulus(*item, s / 24.0f, true, color, 0);
    AddExtrusion(*item, 2.5f * s, true, color, 0);
    return item;
}
