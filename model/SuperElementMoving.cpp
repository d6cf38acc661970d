// Whole-run motions: moving, turning and mirroring a run as a rigid shape,
// and reversing its direction. A run keeps its shape as the start point and
// vectors (vertex increments, elbow first arms, distances along legs), so a
// rigid motion only changes the start point and the vectors.
#include <cmath>
#include <functional>
#include <utility>

#include "Amort.h"
#include "CommonOpor.h"
#include "Compense.h"
#include "Elbow.h"
#include "Ground.h"
#include "Nkolc.h"
#include "Reducer.h"
#include "SuperElement.h"
#include "UndoRecord.h"

namespace {
void SnapshotValue(float& value, TUndoRecord* undo)
{
    if (undo != nullptr)
        undo->AddSnapshot(&value, sizeof value, UndoAllFlags);
}

void SnapshotVector(CVector3D& value, TUndoRecord* undo)
{
    SnapshotValue(value.x, undo);
    SnapshotValue(value.y, undo);
    SnapshotValue(value.z, undo);
}

using TPointMap = std::function<CVector3D(const CVector3D&)>;

// The turn and the mirror walk the run's places keeping the old and the new
// running point, so each new vector is the map's linear part of the old one.
void MapRun(TSuperElement& run, std::vector<TSection*>& sections, const TPointMap& map, TUndoRecord* undo)
{
    if (sections.empty())
        ThrowText("Нарушение дипазона");
    TSection* first = sections.front();
    if (first == nullptr)
        return;
    CVector3D P = first->Coordinates;
    CVector3D mapped = map(P);
    if (undo != nullptr)
        undo->AddSnapshot(&first->Coordinates, sizeof first->Coordinates, UndoAllFlags);
    first->Coordinates = mapped;
    for (TSection* section : sections) {
        if (section->Distance != 0.0f)
            continue;
        if (auto* elbow = dynamic_cast<TElbow*>(section->Segment)) {
            CVector3D& arm = elbow->MiddleSection.Increment;
            P += arm;
            const CVector3D Q = map(P);
            SnapshotVector(arm, undo);
            arm = Q - mapped;
            mapped = Q;
        }
        P += section->Increment;
        const CVector3D Q = map(P);
        SnapshotVector(section->Increment, undo);
        section->Increment = Q - mapped;
        mapped = Q;
    }
    run.UpdateGeometry();
}

// Values of a straight segment that depend on the direction of its run.
void ReverseSegmentValues(TSegment* segment)
{
    if (auto* profile = dynamic_cast<TNkolc*>(segment)) {
        profile->Angle = -profile->Angle;
    } else if (auto* joint = dynamic_cast<TCompense*>(segment)) {
        joint->Angle = -joint->Angle;
    } else if (auto* reducer = dynamic_cast<TReducer*>(segment)) {
        std::swap(reducer->Dh1, reducer->Dh2);
        std::swap(reducer->S1, reducer->S2);
    }
}

// The soil element of the section's own list; soil never sits on a node.
TElement* TakeOwnSoil(TSection* section)
{
    for (TElement* element : section->Elements)
        if (element->GetKindCode() == 108) {
            section->Elements.Remove(element);
            return element;
        }
    return nullptr;
}

// Supports in a local system of the run turn the other way round.
template <class T>
void ReverseLocalAngle(T* support)
{
    if (support != nullptr && support->LCS == 1 && support->Angle != 0.0f)
        support->Angle = -support->Angle;
}
} // namespace

CVector3D TSuperElement::GetSpanVector() const
{
    CVector3D span;
    for (std::size_t i = 0; i < Sections.size(); ++i) {
        const TSection* section = Sections[i];
        if (i > 0)
            span += section->Increment;
        if (const auto* elbow = dynamic_cast<const TElbow*>(section->Segment))
            span += elbow->MiddleSection.Increment;
    }
    return span;
}

void TSuperElement::Translate(float dx, float dy, float dz, TUndoRecord* undo)
{
    if (Sections.empty())
        ThrowText("Нарушение дипазона");
    TSection* first = Sections.front();
    if (first == nullptr)
        return;
    const float delta[3] = {dx, dy, dz};
    for (int c = 0; c < 3; ++c)
        if (delta[c] != 0.0f) {
            SnapshotValue(first->Coordinates[c], undo);
            first->Coordinates[c] += delta[c];
        }
}

void TSuperElement::RotateAbout(const CVector3D& centre, float ax, float ay, float az, TUndoRecord* undo)
{
    const CVector3D c = centre;
    MapRun(*this, Sections,
           [&](const CVector3D& p) {
               CVector3D q = p;
               return q.RotateAboutAxes(c, ax, ay, az);
           },
           undo);
}

void TSuperElement::ReflectAbout(const CVector3D& point, float nx, float ny, float nz, TUndoRecord* undo)
{
    const CVector3D p0 = point;
    const CVector3D normal(nx, ny, nz);
    MapRun(*this, Sections,
           [&](const CVector3D& p) {
               CVector3D q = p;
               return q.MirrorInPlane(p0, normal);
           },
           undo);
}

void TSuperElement::Reverse(TUndoRecord* undo)
{
    // Refused before anything changes, so that a failed reversal leaves
    // neither the node numbers swapped nor an entry recorded.
    if (Sections.empty())
        ThrowText("Нарушение дипазона");
    std::swap(StartNode, EndNode);
    const auto n = static_cast<std::int32_t>(Sections.size());
    if (undo != nullptr)
        undo->AddRunChanged(this);
    Sections.front()->Coordinates += GetSpanVector();

    // Each vertex takes the negated vector of the vertex after it; points of a
    // leg count from its other end.
    std::int32_t v = 0;
    for (std::int32_t w = FindVertexAfter(v); w != -1; v = w, w = FindVertexAfter(w)) {
        TSection* start = Sections[static_cast<std::size_t>(v)];
        TSection* end = Sections[static_cast<std::size_t>(w)];
        if (auto* elbow = dynamic_cast<TElbow*>(start->Segment)) {
            start->Increment = -elbow->MiddleSection.Increment;
            elbow->MiddleSection.Increment = -end->Increment;
        } else {
            const double ex = end->Increment.x;
            const double ey = end->Increment.y;
            const double ez = end->Increment.z;
            const double L = std::sqrt(ex * ex + ey * ey + ez * ez);
            for (std::int32_t i = v + 1; i < w; ++i) {
                TSection* point = Sections[static_cast<std::size_t>(i)];
                if (point->Distance != 0.0f)
                    point->Distance = static_cast<float>(L - point->Distance);
            }
            start->Increment = -end->Increment;
            ReverseSegmentValues(start->Segment);
        }
        if (TGround* soil = FindGroundAtSection(v))
            soil->SwapEnds();
    }
    Sections[static_cast<std::size_t>(v)]->Increment = CVector3D();

    for (std::int32_t i = 0; i < n; ++i) {
        ReverseLocalAngle(FindCommonOporAtSection(i));
        ReverseLocalAngle(FindAmortAtSection(i));
    }

    // Segments and soil move one vertex on: each now starts where its leg
    // began in the reversed order. What the last section held (normally
    // nothing) goes round to section 0, which becomes the last again, so that
    // nothing is lost and a second reversal gives it back.
    TSection* last = Sections.back();
    TSegment* lastSegment = last->Segment;
    TElement* lastSoil = TakeOwnSoil(last);
    std::int32_t x = n - 1;
    for (std::int32_t p = FindVertexBefore(x); p != -1; x = p, p = FindVertexBefore(p)) {
        TSection* to = Sections[static_cast<std::size_t>(x)];
        TSection* from = Sections[static_cast<std::size_t>(p)];
        to->Segment = from->Segment;
        from->Segment = nullptr;
        if (TElement* soil = TakeOwnSoil(from))
            to->AttachElement(soil);
    }
    NoteShapeChange();
    Sections.front()->Segment = lastSegment;
    if (lastSoil != nullptr)
        Sections.front()->AttachElement(lastSoil);

    for (std::int32_t i = 0; i < n / 2; ++i)
        std::swap(Sections[static_cast<std::size_t>(i)], Sections[static_cast<std::size_t>(n - 1 - i)]);
    UpdateGeometry();
}
