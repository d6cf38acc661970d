// What a run answers about itself: attached elements, detail marks, pipe
// sizes, bends without elbows, local axes and the ranges of profile and rigid
// legs.
#include <algorithm>
#include <cmath>

#include "Elbow.h"
#include "Nkolc.h"
#include "Pipe.h"
#include "SuperElement.h"

namespace {
// The section a signed index stands for: an elbow middle by its start.
std::int32_t PlaceOf(std::int32_t i)
{
    // Negative indexes are the bitwise complement, so the middle of an elbow starting at section 0
    // is -1 and stays distinct from 0; -4 stands for the elbow starting at section 3.
    return i < 0 ? ~i : i;
}

float PipeDiameter(const TSegment* segment)
{
    // The cast gives null for a missing segment too, so callers need no check of their own. TElbow
    // is a TPipe, so elbows also report their diameter. Callers read 0 as no size given.
    const auto* pipe = dynamic_cast<const TPipe*>(segment);
    return pipe != nullptr ? pipe->Dh : 0.0f;
}

// The side of a square of the profile's area (m2 to mm), widened by the
// fourth root of the inertia ratio of a slender profile.
float ProfileSize(const TNkolc& profile)
{
    float size = std::sqrt(profile.Area * 1000000.0f);
    // Zero inertias are kept out of the divisions. The two ratios are reciprocals, so for positive
    // inertias the larger root is at least 1 and the size never shrinks. An area of 0.0025 gives
    // 50; with Iy 16 times Ix the factor is 2 and the result 100. Past a ratio of 1000 the plain
    // 50 would stay.
    if (profile.Ix != 0.0f && profile.Iy != 0.0f) {
        const float a = profile.Iy / profile.Ix;
        const float b = profile.Ix / profile.Iy;
        if (a <= 1000.0f && b <= 1000.0f)
            size *= std::max(std::pow(a, 0.25f), std::pow(b, 0.25f));
    }
    return size;
}

// The frame across a straight axis.
void StraightFrame(const CVector3D& direction, CVector3D& first, CVector3D& second, CVector3D& axis)
{
    GetStraightAxes(direction, first, second, axis);
}

// The frame of a bend at point X: normal of the bend plane, radial, tangent.
void BendFrame(const TElbow& elbow, const CVector3D& X, CVector3D& first, CVector3D& second, CVector3D& axis)
{
    const CVector3D& M = elbow.MiddlePoint;
    // The centre lies R from the middle point, towards the midpoint of the chord between the
    // quarter points. With R = 100, M at (100, 0, 0) and quarter points (92.4, -38.3, 0) and
    // (92.4, 38.3, 0), the step is along -x and K comes out at the origin.
    const CVector3D K = M + Normalize((elbow.QuarterPoint + elbow.ThreeQuarterPoint) * 0.5f - M) * elbow.R;
    // The order of the factors matters: it makes the axis below point from the quarter point
    // towards the three-quarter point; swapped, the normal and the tangent would both flip.
    first = Normalize(CrossProduct(elbow.QuarterPoint - K, elbow.ThreeQuarterPoint - K));
    second = Normalize(X - K);
    axis = Normalize(CrossProduct(first, second));
}
} // namespace

// --- attached elements ---

TElement* TSuperElement::NextAttached(int kind, int* cursor) const
{
    // Rides on the element iterator, so its place is kept where that one's is.
    for (TElement* element = NextElement(cursor); element != nullptr; element = NextElement(cursor))
        if (element->GetKindCode() == kind)
            return element;
    return nullptr;
}

int TSuperElement::CountAttached(int kind, bool visibleOnly) const
{
    // A plain walk: counting must not disturb an iteration under way.
    int count = 0;
    std::int32_t cursor = RunValueNotGiven;
    for (const TSection* section = NextSection(&cursor); section != nullptr; section = NextSection(&cursor))
        for (const TElement* element : section->Elements)
            if (element->GetKindCode() == kind && (!visibleOnly || element->IsVisible()))
                ++count;
    return count;
}

bool TSuperElement::HasSoil() const
{
    int cursor = RunValueNotGiven;
    return NextGround(&cursor) != nullptr;
}

// --- detail marks ---

bool TSuperElement::HasDetailMark(std::int32_t i) const
{
    const TSection* section = GetSection(i);
    return section != nullptr && section->DetailMark != 0;
}

// The caller's cursor carries the walk from one call to the next, which is how CountDetailMarks
// steps from mark to mark. It must start as RunValueNotGiven.
bool TSuperElement::NextDetailMark(std::int32_t* cursor) const
{
    for (const TSection* section = NextSection(cursor); section != nullptr; section = NextSection(cursor))
        if (section->DetailMark != 0)
            return true;
    return false;
}

int TSuperElement::CountDetailMarks() const
{
    int count = 0;
    std::int32_t cursor = RunValueNotGiven;
    while (NextDetailMark(&cursor))
        ++count;
    return count;
}

bool TSuperElement::SetDetailMark(std::int32_t i)
{
    // Only the upper bound needs a test, as PlaceOf never returns a negative. With 3 sections, -3
    // maps to 2 and passes, while -4 maps to 3 and throws. An index in range for which GetSection
    // has nothing gives false instead.
    if (PlaceOf(i) >= GetSectionCount())
        ThrowText("Нарушение дипазона");
    TSection* section = GetSection(i);
    if (section == nullptr)
        return false;
    section->DetailMark = 1;
    return true;
}

void TSuperElement::ClearDetailMark(std::int32_t i)
{
    if (PlaceOf(i) >= GetSectionCount())
        ThrowText("Нарушение дипазона");
    if (TSection* section = GetSection(i))
        section->DetailMark = 0;
}

void TSuperElement::ClearAllDetailMarks()
{
    std::int32_t cursor = RunValueNotGiven;
    for (TSection* section = NextSection(&cursor); section != nullptr; section = NextSection(&cursor))
        section->DetailMark = 0;
}

// --- pipe data ---

float TSuperElement::GetSectionSize(std::int32_t i) const
{
    std::int32_t k = PlaceOf(i);
    CheckIndex(k);
    const TSection* section = Sections[static_cast<std::size_t>(k)];
    // A leg's segment is held by the vertex it starts from, so a point on a leg and the last
    // section step back to it. An elbow's start steps back as well, and so takes the size of the
    // leg before the bend.
    if (section->Distance != 0.0f || section->StartsElbow() || k == GetSectionCount() - 1)
        k = FindVertexBefore(k);
    if (k >= 0) {
        const TSegment* segment = Sections[static_cast<std::size_t>(k)]->Segment;
        if (const float d = PipeDiameter(segment); d != 0.0f)
            return d;
        if (const auto* profile = dynamic_cast<const TNkolc*>(segment); profile != nullptr && profile->Area != 0.0f)
            return ProfileSize(*profile);
    }
    // Without a size of its own the place borrows a diameter, searching all the way back before
    // looking ahead, so a distant earlier pipe wins over a near later one. Profiles on other legs
    // are not considered.
    for (std::int32_t v = FindVertexBefore(k); v >= 0; v = FindVertexBefore(v))
        if (const float d = PipeDiameter(Sections[static_cast<std::size_t>(v)]->Segment); d != 0.0f)
            return d;
    for (std::int32_t v = FindVertexAfter(k); v >= 0; v = FindVertexAfter(v))
        if (const float d = PipeDiameter(Sections[static_cast<std::size_t>(v)]->Segment); d != 0.0f)
            return d;
    const std::int32_t v = FindVertexAfter(k);
    if (v < 0)
        return 0.0f;
    // With no diameter anywhere the size is a third of the next leg, less the elbow arm: a length
    // of 900 with an arm of 300 gives 200.
    return (Sections[static_cast<std::size_t>(v)]->Increment.Length() - ElbowArmBefore(v)) / 3.0f;
}

void TSuperElement::GetPipeSizeAtOrBefore(std::int32_t i, float& diameter, float& wall) const
{
    // A negative index leaves both outputs as the caller set them, whereas finding no pipe returns
    // zeros.
    if (i < 0)
        return;
    diameter = 0.0f;
    wall = 0.0f;
    // An index past the end starts from the last section. The first pipe met ends the search, even
    // if its diameter is 0.
    for (std::int32_t k = std::min(i, GetSectionCount() - 1); k >= 0; --k)
        if (const auto* pipe = dynamic_cast<const TPipe*>(Sections[static_cast<std::size_t>(k)]->Segment)) {
            diameter = pipe->Dh;
            wall = pipe->S;
            return;
        }
}

float TSuperElement::GetInsulationThickness(std::int32_t i) const
{
    std::int32_t k = PlaceOf(i);
    if (k >= GetSectionCount())
        return 0.0f;
    const TSection* section = Sections[static_cast<std::size_t>(k)];
    // The same choice of leg as in GetSectionSize, but nothing is borrowed from other legs: a leg
    // without a pipe gives 0.
    if (section->Distance != 0.0f || section->StartsElbow() || k == GetSectionCount() - 1)
        k = FindVertexBefore(k);
    if (k < 0)
        return 0.0f;
    const auto* pipe = dynamic_cast<const TPipe*>(Sections[static_cast<std::size_t>(k)]->Segment);
    return pipe != nullptr ? pipe->Siso : 0.0f;
}

float TSuperElement::GetMaxPipeDiameter() const
{
    float largest = 0.0f;
    for (const TSection* section : Sections)
        largest = std::max(largest, PipeDiameter(section->Segment));
    return largest;
}

// --- bends ---

int TSuperElement::CollectBends(std::vector<std::int32_t>& list) const
{
    // A bend needs a leg on both sides, so the walk starts at the second vertex and stops when
    // none follows; the run's two ends are never listed.
    std::int32_t a = FindVertexAfter(0);
    std::int32_t b = a >= 0 ? FindVertexAfter(a) : -1;
    while (a >= 0 && b >= 0) {
        // An elbow can start at this vertex or end at it, and either way the turn already has its
        // elbow.
        const bool elbowHere = IsElbowAt(a) || IsElbowAt(a - 1);
        if (!elbowHere) {
            const CVector3D u = Normalize(Sections[static_cast<std::size_t>(a)]->Increment);
            const CVector3D w = Normalize(Sections[static_cast<std::size_t>(b)]->Increment);
            // The dot product is the cosine of the turn, so turns below about 2.6 degrees count as
            // straight.
            if (std::fabs(DotProduct(u, w) - 1.0f) > 0.001f)
                list.push_back(a);
        }
        a = b;
        b = FindVertexAfter(b);
    }
    // The list is not cleared first, so the result includes entries the caller already had in it;
    // CountBends passes an empty one.
    return static_cast<int>(list.size());
}

int TSuperElement::CountBends() const
{
    std::vector<std::int32_t> bends;
    return CollectBends(bends);
}

float TSuperElement::TanHalfAngleAt(std::int32_t i) const
{
    CheckIndex(i);
    const std::int32_t next = FindVertexAfter(i);
    if (next < 0)
        return 0.0f;
    // A section's increment is the leg arriving at it, so the leaving direction comes from the
    // next vertex.
    return TanHalfAngle(Normalize(Sections[static_cast<std::size_t>(i)]->Increment),
                        Normalize(Sections[static_cast<std::size_t>(next)]->Increment));
}

// --- local axes ---

void TSuperElement::GetSectionAxes(std::int32_t i, CVector3D& first, CVector3D& second, CVector3D& axis,
                                   float angle) const
{
    const bool middle = i < 0;
    const std::int32_t p = PlaceOf(i);
    CheckIndex(p);
    // A section is judged by the interval that arrives at it. For an elbow from section 3 to 4,
    // index 4 looks at 3 and gets the bend frame at the elbow's end, index 3 looks at 2, and -4
    // gets the frame at the middle.
    const std::int32_t j = !middle && p > 0 ? p - 1 : p;
    if (const TElbow* elbow = FindElbowAt(j)) {
        const CVector3D X = middle ? elbow->MiddlePoint : Sections[static_cast<std::size_t>(p)]->Coordinates;
        BendFrame(*elbow, X, first, second, axis);
    } else {
        CVector3D direction;
        if (p > 0)
            direction = Sections[static_cast<std::size_t>(p)]->Coordinates -
                        Sections[static_cast<std::size_t>(p - 1)]->Coordinates;
        else if (GetSectionCount() > 1)
            direction = Sections[1]->Coordinates - Sections[0]->Coordinates;
        StraightFrame(direction, first, second, axis);
    }
    if (angle != 0.0f) {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // The old first axis is kept because the second is computed after it is overwritten. A
        // quarter turn makes first the old second, and second the negated old first.
        const CVector3D f = first;
        first = f * c + second * s;
        second = second * c - f * s;
    }
}

void TSuperElement::GetSectionAxesAt(std::int32_t i, CVector3D& first, CVector3D& second, CVector3D& axis) const
{
    const std::int32_t p = PlaceOf(i);
    CheckIndex(p);
    if (i < 0) {
        if (const TElbow* elbow = FindElbowAt(p)) {
            BendFrame(*elbow, elbow->MiddlePoint, first, second, axis);
            return;
        }
    }
    // Section 0 and an elbow end look along the interval that starts there.
    const bool forward = p == 0 || IsElbowAt(p - 1);
    std::int32_t from = forward ? p : p - 1;
    std::int32_t to = forward ? p + 1 : p;
    // An elbow ending at the last section has no interval ahead, so it falls back to the one
    // behind: with 5 sections, index 4 uses 3 to 4.
    if (to >= GetSectionCount() || from < 0) {
        from = std::max(p - 1, 0);
        to = p;
    }
    CVector3D a;
    CVector3D b;
    GetSectionCoords(from, a);
    GetSectionCoords(to, b);
    StraightFrame(b - a, first, second, axis);
}

// --- leg ranges ---

int TSuperElement::CollectNkolcRanges(std::vector<std::int32_t>& indices,
                                      std::vector<const TNkolc*>& profiles) const
{
    for (std::int32_t v = 0; v >= 0 && v < GetSectionCount(); v = FindVertexAfter(v)) {
        const auto* profile = dynamic_cast<const TNkolc*>(Sections[static_cast<std::size_t>(v)]->Segment);
        if (profile == nullptr)
            continue;
        const std::int32_t end = FindVertexAfter(v);
        // The range covers the starting vertex and the points on its leg but not the next vertex:
        // vertices 2 and 5 give 2, 3 and 4. Without a next vertex only v is taken. Both lists grow
        // together, so equal positions belong together.
        for (std::int32_t k = v; k < (end < 0 ? v + 1 : end); ++k) {
            indices.push_back(k);
            profiles.push_back(profile);
        }
    }
    return static_cast<int>(indices.size());
}

int TSuperElement::CollectRigidRanges(std::vector<std::int32_t>& indices) const
{
    for (std::int32_t v = 0; v >= 0 && v < GetSectionCount(); v = FindVertexAfter(v)) {
        const TSegment* segment = Sections[static_cast<std::size_t>(v)]->Segment;
        if (segment == nullptr || segment->GetKindCode() != 107)
            continue;
        const std::int32_t end = FindVertexAfter(v);
        for (std::int32_t k = v; k < (end < 0 ? v + 1 : end); ++k)
            indices.push_back(k);
    }
    // As in CollectNkolcRanges, entries already in the list are kept and counted.
    return static_cast<int>(indices.size());
}
