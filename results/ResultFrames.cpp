// Element frames, section forces, tee loads and support loads derived from
// the arrays as the last read left them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Armature.h"
#include "Compense.h"
#include "Elbow.h"
#include "GeometryTests.h"
#include "Nkolc.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "ResAsStac.h"
#include "Rigid.h"
#include "Section.h"
#include "SuperElement.h"
#include "Support.h"

namespace {

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

CVector3D Triple(const float* v)
{
    return CVector3D(v[0], v[1], v[2]);
}

void SetTriple(float* v, const CVector3D& t)
{
    v[0] = t.x;
    v[1] = t.y;
    v[2] = t.z;
}

void Copy6(float* to, const float* from)
{
    std::copy(from, from + 6, to);
}

CVector3D SectionPoint(const TSuperElement& run, std::int32_t i)
{
    CVector3D point;
    run.GetSectionCoords(i, point);
    return point;
}

// A negative index is the complement of a section number and means sub-point 2 of that section: -4
// gives ~(-4) = 3, so the point is sub-point 2 of section 3. Plain indexes use sub-point 0.
std::int32_t PointOfSection(const TSuperElement& run, std::int32_t index)
{
    return index >= 0 ? run.ResultPointOfSection(index, 0) : run.ResultPointOfSection(~index, 2);
}

// The run's frame at result point p: the section's own, or inside an elbow
// the elbow's frame at its arc point.
void PointFrame(const TSuperElement& run, std::int32_t p, CVector3D& e1, CVector3D& e2, CVector3D& e3)
{
    std::int32_t sub = 0;
    const std::int32_t s = run.SectionOfResultPoint(p, sub);
    // A point that belongs to no section gets the global axes, so callers always have a usable
    // frame.
    if (s < 0) {
        e1 = CVector3D(1.0f, 0.0f, 0.0f);
        e2 = CVector3D(0.0f, 1.0f, 0.0f);
        e3 = CVector3D(0.0f, 0.0f, 1.0f);
        return;
    }
    // Sub-points other than 0 lie inside an elbow. When none is found at s, the section's own axes
    // below serve instead.
    if (sub != 0)
        if (const TElbow* elbow = run.FindElbowAt(s)) {
            elbow->GetPointAxes(sub, e1, e2, e3, 0.0f);
            return;
        }
    run.GetSectionAxes(s, e1, e2, e3, 0.0f);
}

// The support element first attached to the node.
TSupport* FirstSupportAt(const TPipeline* pipeline, std::int32_t number)
{
    const TNode* node = pipeline != nullptr ? pipeline->FindNode(number) : nullptr;
    if (node == nullptr)
        return nullptr;
    // The order of node->Elements decides which support counts when several are attached.
    // AddSupportLoadsFromForces, ClearSupportStates and CopySupportLoadsTo share this choice, so
    // they agree on the support behind a node's record.
    for (TElement* element : node->Elements)
        if (auto* support = dynamic_cast<TSupport*>(element))
            return support;
    return nullptr;
}

// Adds factor * values in the directions the support holds and leaves the other components of the
// record as they were. A free direction therefore takes no load even when the forces on both sides
// differ.
void AddRestrained(float* record, const float* values, float factor, const TSupport& support)
{
    bool held[6] = {};
    support.GetActiveDirections(held);
    for (int k = 0; k < 6; ++k)
        if (held[k])
            record[k] += factor * values[k];
}

void Negate6(float* values)
{
    for (int k = 0; k < 6; ++k)
        values[k] = -values[k];
}

} // namespace

// The components are projections on the axes, so the axes must be unit vectors and at right angles
// for lengths to survive. With e1 = (0,1,0), e2 = (-1,0,0), e3 = (0,0,1) the vector (3,4,0)
// becomes (4,-3,0).
CVector3D ToLocalVector(const CVector3D& v, const CVector3D& e1, const CVector3D& e2, const CVector3D& e3)
{
    return CVector3D(DotProduct(e1, v), DotProduct(e2, v), DotProduct(e3, v));
}

// Works in place on two independent triples, forces in 0..2 and moments in 3..5. Triple makes a
// copy before SetTriple writes, so no component is overwritten while still needed.
void ToLocalSixValues(float values[6], const CVector3D& e1, const CVector3D& e2, const CVector3D& e3)
{
    SetTriple(values, ToLocalVector(Triple(values), e1, e2, e3));
    SetTriple(values + 3, ToLocalVector(Triple(values + 3), e1, e2, e3));
}

void ScaleSixValues(float values[6], float factor)
{
    for (int k = 0; k < 6; ++k)
        values[k] *= factor;
}

// --- TElementResult ---

void TElementResult::GetAxes(int end, CVector3D& e1, CVector3D& e2, CVector3D& e3) const
{
    // These global axes stay in force when the element has no run or its point has no section.
    e1 = CVector3D(1.0f, 0.0f, 0.0f);
    e2 = CVector3D(0.0f, 1.0f, 0.0f);
    e3 = CVector3D(0.0f, 0.0f, 1.0f);
    const TSuperElement* run = Owner != nullptr ? Owner->Run : nullptr;
    if (run == nullptr)
        return;
    // k tells which of the four parts of an elbow the element is; it indexes starts and ends
    // below.
    std::int32_t k = 0;
    const std::int32_t s = run->SectionOfResultPoint(Index, k);
    if (s < 0)
        return;
    if (const TElbow* elbow = run->FindElbowAt(s)) {
        const CVector3D& A = elbow->QuarterPoint;
        const CVector3D& M = elbow->MiddlePoint;
        const CVector3D& B = elbow->ThreeQuarterPoint;
        // K is the centre of the arc: from the middle point towards the midpoint of the chord A-B,
        // at distance R. With R = 1, M = (1,0,0) and A, B = (0.92, -0.38, 0), (0.92, 0.38, 0), the
        // direction is (-1,0,0) and K is the origin.
        const CVector3D K = M + Normalize((A + B) * 0.5f - M) * elbow->R;
        // The parts run section s, A, M, B, section s + 1. For k = 1 the start is A and the end is
        // M, so neighbouring parts share a point and have the same axes there.
        const CVector3D starts[4] = {SectionPoint(*run, s), A, M, B};
        const CVector3D ends[4] = {A, M, B, SectionPoint(*run, s + 1)};
        const CVector3D& Q = end == 0 ? starts[k] : ends[k];
        // e2 points from the centre out to the element's end, e1 is the normal of the arc's plane,
        // and e3 = e1 x e2 is the tangent in the direction from A to B. The order matters, since
        // e3 needs the other two.
        e2 = Q - K;
        e1 = CrossProduct(A - K, B - K);
        e3 = CrossProduct(e1, e2);
    } else {
        GetStraightAxes(SectionPoint(*run, s + 1) - SectionPoint(*run, s), e1, e2, e3);
    }
    // In the elbow branch e2 has the length of a radius and the cross products are longer or
    // shorter still, so scaling waits until all three are built.
    e1 = Normalize(e1);
    e2 = Normalize(e2);
    e3 = Normalize(e3);
}

bool TElementResult::HasStressCheck() const
{
    const TSuperElement* run = Owner != nullptr ? Owner->Run : nullptr;
    if (run == nullptr)
        return false;
    std::int32_t sub = 0;
    std::int32_t s = run->SectionOfResultPoint(Index, sub);
    if (s < 0)
        return false;
    // A section between vertices is judged by the segment of the nearest vertex before it. With no
    // such vertex s turns negative and the answer is false.
    if (!run->IsVertex(s))
        s = run->FindVertexBefore(s);
    const TSection* section = s >= 0 ? run->GetSection(s) : nullptr;
    const TSegment* segment = section != nullptr ? section->GetSegment() : nullptr;
    if (segment == nullptr)
        return false;
    // The joints' second stress word is not kept by the model: it is 0.
    return dynamic_cast<const TArmature*>(segment) == nullptr && dynamic_cast<const TNkolc*>(segment) == nullptr &&
           dynamic_cast<const TRigid*>(segment) == nullptr && dynamic_cast<const TCompense*>(segment) == nullptr;
}

// Writes StartStress and EndStress from the forces the element holds now, so these must already be
// read. angle goes straight to sin and cos and is in radians. Without a run, a section or a pipe
// both stresses keep their old values.
void TElementResult::ComputeEquivalentStress(float radius, float angle)
{
    const TSuperElement* run = Owner != nullptr ? Owner->Run : nullptr;
    if (run == nullptr)
        return;
    std::int32_t sub = 0;
    const std::int32_t s = run->SectionOfResultPoint(Index, sub);
    if (s < 0)
        return;
    const TPipe* pipe = nullptr;
    // At a vertex or an elbow the segment there has to be a pipe itself. Elsewhere the search goes
    // back section by section to the nearest pipe, whose wall then applies to this element.
    if (run->IsVertex(s) || run->IsElbowAt(s)) {
        pipe = dynamic_cast<const TPipe*>(run->GetSection(s)->GetSegment());
    } else {
        for (std::int32_t i = s; i >= 0 && pipe == nullptr; --i)
            pipe = dynamic_cast<const TPipe*>(run->GetSection(i)->GetSegment());
    }
    if (pipe == nullptr)
        return;
    const double pi = 3.14159265358979323846;
    // Dh is a diameter and S a thickness, both scaled by 0.001: Dh = 219 and S = 8 give ro =
    // 0.1095 and ri = 0.1015. radius is scaled the same way below, which keeps it consistent with
    // inertia and area.
    const double ro = 0.5 * 0.001 * pipe->Dh;
    const double ri = ro - 0.001 * pipe->S;
    const double inertia = (std::pow(ro, 4) - std::pow(ri, 4)) * pi / 4.0;
    const double area = (ro * ro - ri * ri) * pi;
    // The three wall stresses depend on the pipe and the place in the wall, not on the end, so
    // they are taken once for both ends.
    const double s31 = pipe->GetWallStress(31, radius, angle);
    const double s32 = pipe->GetWallStress(32, radius, angle);
    const double s33 = pipe->GetWallStress(33, radius, angle);
    for (int end = 0; end < 2; ++end) {
        CVector3D e1, e2, e3;
        // In an elbow the two ends have different axes, so the frame is fetched for each end.
        GetAxes(end, e1, e2, e3);
        const float* forces = end == 0 ? StartForces : EndForces;
        const CVector3D F = Triple(forces);
        const CVector3D M = Triple(forces + 3);
        const double r = 0.001 * radius;
        // Wall stress 33 plus the stress from the forces: bending about e2 grows with sin(angle),
        // bending about e1 with cos(angle), and the force along e3 is spread over the area. The
        // stored forces are projected here, so they must not have been turned to element axes
        // before.
        const double axial = s33 + 0.001 * (DotProduct(M, e2) / inertia * r * std::sin(angle) +
                                            DotProduct(M, e1) / inertia * r * std::cos(angle) +
                                            DotProduct(F, e3) / area);
        // The von Mises formula for three principal stresses. As a check, s31 = s32 = 0 and axial
        // = 100 give sqrt(0.5 * (10000 + 10000)) = 100.
        const double equivalent = std::sqrt(0.5 * ((axial - s31) * (axial - s31) + (s32 - axial) * (s32 - axial) +
                                                   (s31 - s32) * (s31 - s32)));
        (end == 0 ? StartStress : EndStress) = static_cast<float>(equivalent);
    }
}

// --- TRunResult ---

void TRunResult::GetAxesAtPoint(std::int32_t element, int end, CVector3D& e1, CVector3D& e2, CVector3D& e3,
                                bool elementFrame) const
{
    // An index outside Elements falls through to the run's frame, as does a call that does not ask
    // for the element's own.
    if (elementFrame && element >= 0 && static_cast<std::size_t>(element) < Elements.size()) {
        Elements[static_cast<std::size_t>(element)].GetAxes(end, e1, e2, e3);
        return;
    }
    if (Run != nullptr) {
        // Element i lies between result points i and i + 1, so element 4 uses point 4 at its start
        // and point 5 at its end.
        PointFrame(*Run, element + (end != 0 ? 1 : 0), e1, e2, e3);
        return;
    }
    e1 = CVector3D(1.0f, 0.0f, 0.0f);
    e2 = CVector3D(0.0f, 1.0f, 0.0f);
    e3 = CVector3D(0.0f, 0.0f, 1.0f);
}

// Adds to the loads already held, so repeated calls with different factors build up a combination.
// A fresh result needs ClearSupports or ClearSupportLoads first. Supports inside the run go to
// Supports, those at its end nodes to the owner's NodeSupports.
void TRunResult::AddSupportLoadsFromForces(float factor)
{
    // The end-node part below calls front() and back(), which need at least one element.
    if (Run == nullptr || Elements.empty())
        return;
    int cursor = RunValueNotGiven;
    std::size_t i = 0;
    while (TSupport* support = Run->NextSupport(&cursor)) {
        const TSection* section = support->GetSection();
        if (section == nullptr || i >= Supports.size()) {
            // i must advance for a skipped support too, because Supports is matched to NextSupport
            // by position alone.
            ++i;
            continue;
        }
        const std::int32_t index = section->GetIndex();
        const std::int32_t p = PointOfSection(*Run, index);
        float reaction[6] = {};
        for (int k = 0; k < 6; ++k) {
            // The reaction is the jump in forces across the support: the start of the element
            // after it minus the end of the element before it. With 8 after and 5 before, it is 3.
            // At the first or last point one of the two is absent and adds nothing.
            if (p >= 0 && static_cast<std::size_t>(p) < Elements.size())
                reaction[k] += Elements[static_cast<std::size_t>(p)].StartForces[k];
            if (p >= 1 && static_cast<std::size_t>(p - 1) < Elements.size())
                reaction[k] -= Elements[static_cast<std::size_t>(p - 1)].EndForces[k];
        }
        float angle = 0.0f;
        // The turn precedes AddRestrained because the held directions refer to the support's axes.
        // angle is in degrees and turns the section's axes about the pipe.
        if (IsSupportInLocalSystem(support, &angle)) {
            CVector3D e1, e2, e3;
            Run->GetSectionAxes(index, e1, e2, e3, angle * DegreesToRadians);
            ToLocalSixValues(reaction, e1, e2, e3);
        }
        AddRestrained(Supports[i].Loads, reaction, factor, *support);
        ++i;
    }
    if (Owner == nullptr)
        return;
    const TPipeline* pipeline = Owner->GetPipeline();
    // The same signs as for the jump inside a run: start forces count plus, end forces minus. A
    // run adds just its own share, so a node's record is complete once all runs meeting there have
    // been processed.
    const struct {
        std::int32_t node;
        const float* forces;
        float sign;
    } ends[2] = {{Run->GetStartNode(), Elements.front().StartForces, 1.0f},
                 {Run->GetEndNode(), Elements.back().EndForces, -1.0f}};
    for (const auto& end : ends) {
        const TSupport* support = FirstSupportAt(pipeline, end.node);
        const std::int32_t k = Owner->FindSupportNode(end.node);
        if (support != nullptr && k >= 0 && static_cast<std::size_t>(k) < Owner->NodeSupports.size())
            AddRestrained(Owner->NodeSupports[static_cast<std::size_t>(k)].Loads, end.forces, end.sign * factor,
                          *support);
    }
}

void TRunResult::ClearSupports()
{
    // Records are reset but their number stays, which keeps the match by position with
    // NextSupport.
    std::fill(Supports.begin(), Supports.end(), TSupportResult());
}

void TRunResult::ClearDisplacements()
{
    std::fill(Displacements.begin(), Displacements.end(), TSixValues());
}

void TRunResult::ClearDisplayValues()
{
    for (TElementResult& element : Elements) {
        element.StartDisplay = 0.0f;
        element.EndDisplay = 0.0f;
    }
}

void CResult::ClearSupportLoads()
{
    for (TRunResult& run : RunResults)
        run.ClearSupports();
    // Node records lie outside the runs, so clearing the runs alone would leave loads that the
    // next summing adds to.
    std::fill(NodeSupports.begin(), NodeSupports.end(), TSupportResult());
}

// --- TResAsStac ---

bool TResAsStac::GetSectionEndForces(std::int32_t run, std::int32_t point, float left[6], float right[6]) const
{
    // The indexing below relies on a null result for an empty run and for a point outside 0 ..
    // number of elements. left and right are then untouched.
    const std::vector<TElementResult>* found = ElementsAtPoint(run, point);
    if (found == nullptr)
        return false;
    const std::vector<TElementResult>& elements = *found;
    const auto p = static_cast<std::size_t>(point);
    // The two outer points have an element on one side only, so left and right get the same
    // values. Between them, point 3 takes left from the end of element 2 and right from the start
    // of element 3.
    if (p == 0) {
        Copy6(left, elements[0].StartForces);
        Copy6(right, elements[0].StartForces);
    } else if (p == elements.size()) {
        Copy6(left, elements.back().EndForces);
        Copy6(right, elements.back().EndForces);
    } else {
        Copy6(left, elements[p - 1].EndForces);
        Copy6(right, elements[p].StartForces);
    }
    return true;
}

// Returns how many entries of out were filled, 0 when nothing can be given. At an end of a run
// that is one entry for each run listed at the node; inside a run it is two, before and after the
// section.
int TResAsStac::CollectSectionForces(const TSection* section, bool local, TSixValues* out, int capacity) const
{
    const TSuperElement* run = section != nullptr ? section->GetRun() : nullptr;
    const TPipeline* pipeline = GetPipeline();
    if (run == nullptr || pipeline == nullptr || out == nullptr)
        return 0;
    const std::int32_t index = section->GetIndex();
    const TRunResult* record = FindRunRecordOf(run);
    if (record == nullptr || record->Elements.empty())
        return 0;
    if (index == 0 || index == run->GetSectionCount() - 1) {
        const std::int32_t node = index == 0 ? run->GetStartNode() : run->GetEndNode();
        std::vector<TSuperElement*> runs;
        pipeline->CollectRunsAtNode(node, runs);
        // Tested before any write, so a buffer that is too small gets nothing rather than part of
        // the runs.
        if (capacity < static_cast<int>(runs.size()))
            return 0;
        CVector3D e1, e2, e3;
        if (local && !runs.empty()) {
            // All entries are turned into one frame, that of the first listed run at this node;
            // frames of their own would make the entries impossible to compare or add.
            const TSuperElement* head = runs.front();
            head->GetSectionAxes(head->GetStartNode() == node ? 0 : head->GetSectionCount() - 1, e1, e2, e3, 0.0f);
        }
        int n = 0;
        for (std::size_t k = 0; k < runs.size(); ++k) {
            const TRunResult* at = FindRunRecordOf(runs[k]);
            // A run from the node to itself starts there first, then ends there.
            const bool seenBefore = std::find(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(k), runs[k]) !=
                                    runs.begin() + static_cast<std::ptrdiff_t>(k);
            float* values = out[n].Values;
            // A run without results still takes its place as zeros, so out[k] goes with runs[k].
            std::fill(values, values + 6, 0.0f);
            if (at != nullptr && !at->Elements.empty()) {
                // The second listing of a closed run takes the other branch, although its start
                // node matches as well.
                if (runs[k]->GetStartNode() == node && !seenBefore) {
                    Copy6(values, at->Elements.front().StartForces);
                } else {
                    Copy6(values, at->Elements.back().EndForces);
                    // End forces change sign so that entries of starting and ending runs follow
                    // one convention and can be summed over the node.
                    Negate6(values);
                }
            }
            if (local)
                ToLocalSixValues(values, e1, e2, e3);
            ++n;
        }
        return n;
    }
    if (capacity < 2)
        return 0;
    const std::int32_t p = PointOfSection(*run, index);
    // Both neighbours p - 1 and p must exist, so p has to lie within 1 .. number of elements - 1.
    if (p < 1 || static_cast<std::size_t>(p) >= record->Elements.size())
        return 0;
    // Unlike at a node, both sides keep their stored sign; a section without load in between shows
    // equal values.
    Copy6(out[0].Values, record->Elements[static_cast<std::size_t>(p - 1)].EndForces);
    Copy6(out[1].Values, record->Elements[static_cast<std::size_t>(p)].StartForces);
    if (local) {
        CVector3D e1, e2, e3;
        run->GetSectionAxes(index, e1, e2, e3, 0.0f);
        ToLocalSixValues(out[0].Values, e1, e2, e3);
        ToLocalSixValues(out[1].Values, e1, e2, e3);
    }
    return 2;
}

void TResAsStac::ConvertElementForces(CResult& target, bool asTheyAre) const
{
    const std::size_t runs = std::min(RunResults.size(), target.RunResults.size());
    for (std::size_t r = 0; r < runs; ++r) {
        const std::vector<TElementResult>& from = RunResults[r].Elements;
        std::vector<TElementResult>& to = target.RunResults[r].Elements;
        // Elements are paired by position, so a run whose element count differs is left as it was
        // in the target.
        if (from.size() != to.size())
            continue;
        for (std::size_t e = 0; e < from.size(); ++e) {
            float start[6];
            float end[6];
            // Working on copies lets target be this same object, as in GetSegmentEndForces.
            // GetAxes does not depend on the forces, so writing them back does not disturb it. A
            // second turn in place would rotate values already local, so the forces have to be
            // read again first.
            Copy6(start, from[e].StartForces);
            Copy6(end, from[e].EndForces);
            if (!asTheyAre) {
                CVector3D e1, e2, e3;
                from[e].GetAxes(0, e1, e2, e3);
                ToLocalSixValues(start, e1, e2, e3);
                from[e].GetAxes(1, e1, e2, e3);
                ToLocalSixValues(end, e1, e2, e3);
            }
            Copy6(to[e].StartForces, start);
            Copy6(to[e].EndForces, end);
        }
    }
}

bool TResAsStac::GetTeeLoads(const TResultSelector& item, std::int32_t node, TSixValues out[3], int kind)
{
    TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return false;
    std::vector<TSuperElement*> runs;
    std::vector<TSegment*> segments;
    // 0x1B tests bits 0, 1, 3 and 4: a value of 4 passes, while 1 or 6 is turned down. The loops
    // below index three runs, hence the size test.
    if ((pipeline->FindTeeRunsAtNode(node, &runs, &segments) & 0x1B) != 0 || runs.size() != 3)
        return false;
    // Comes after the tests, so a node that does not qualify leaves the forces last read in place.
    ReadForces(item);
    CVector3D main;
    CVector3D branch;
    for (std::size_t k = 0; k < 3; ++k) {
        const TSuperElement* run = runs[k];
        const TRunResult* record = FindRunRecordOf(run);
        const bool starts = run->GetStartNode() == node;
        std::int32_t section = starts ? 0 : run->GetSectionCount() - 1;
        // Kind 2 moves from the node to the far end of the segment: for a run starting here that
        // is the segment's end, for one ending here its start. Without a segment the node's own
        // section stays.
        if (kind == 2 && k < segments.size() && segments[k] != nullptr)
            section = starts ? segments[k]->GetEndIndex() : segments[k]->GetStartIndex();
        const std::int32_t p = run->ResultPointOfSection(section, 0);
        CVector3D e1, e2, e3;
        run->GetSectionAxes(section, e1, e2, e3, 0.0f);
        float* values = out[k].Values;
        std::fill(values, values + 6, 0.0f);
        if (record != nullptr && !record->Elements.empty()) {
            const std::size_t count = record->Elements.size();
            // Point 0 has no element before it and takes the first start; any later point takes
            // the end of the element before it.
            if (p <= 0)
                Copy6(values, record->Elements.front().StartForces);
            else if (static_cast<std::size_t>(p) <= count)
                Copy6(values, record->Elements[static_cast<std::size_t>(p - 1)].EndForces);
        }
        // Runs ending at the node get the opposite sign, and their e3 is reversed below, so all
        // three are described as leaving the node.
        if (!starts)
            Negate6(values);
        // The order of runs matters: the first gives the main direction, the third the branch.
        if (k == 0)
            main = starts ? e3 : -e3;
        if (k == 2)
            branch = starts ? e3 : -e3;
    }
    // One frame for all three runs: n is normal to the plane of the tee, b lies in it across the
    // main direction. With main = (1,0,0) and branch = (0,1,0), n = (0,0,-1) and b = (0,1,0), so b
    // points along the branch.
    const CVector3D n = Normalize(CrossProduct(branch, main));
    const CVector3D b = Normalize(CrossProduct(main, n));
    for (int k = 0; k < 3; ++k)
        ToLocalSixValues(out[k].Values, n, b, main);
    return true;
}

bool TResAsStac::GetSectionForcesAtElbow(const TResultSelector& item, const TSection* section, TSixValues& out)
{
    const TSuperElement* run = section != nullptr ? section->GetRun() : nullptr;
    const TRunResult* record = run != nullptr ? FindRunRecordOf(run) : nullptr;
    std::fill(out.Values, out.Values + 6, 0.0f);
    // No results count as zero forces, not as failure. Past this test section and run are known
    // not to be null, as the record was found through them.
    if (record == nullptr)
        return true;
    ReadForces(item);
    const std::int32_t index = section->GetIndex();
    const std::int32_t p = PointOfSection(*run, index);
    if (!record->Elements.empty()) {
        if (p <= 0)
            Copy6(out.Values, record->Elements.front().StartForces);
        else if (static_cast<std::size_t>(p) <= record->Elements.size())
            Copy6(out.Values, record->Elements[static_cast<std::size_t>(p - 1)].EndForces);
    }
    CVector3D e1, e2, e3;
    bool turned = false;
    // At a bend the section's own axes follow one leg, so a frame halfway between the legs is
    // built from the neighbouring vertices. A negative index names a point inside an elbow and is
    // no vertex.
    if (index >= 0 && run->IsVertex(index)) {
        const std::int32_t before = run->FindVertexBefore(index);
        const std::int32_t after = run->FindVertexAfter(index);
        if (before >= 0 && after >= 0) {
            const CVector3D in = Normalize(SectionPoint(*run, index) - SectionPoint(*run, before));
            const CVector3D outgoing = Normalize(SectionPoint(*run, after) - SectionPoint(*run, index));
            // Nearly parallel legs, within about 8 degrees of a line, make the cross product
            // vanish and leave no plane; the section's axes are used then.
            if (std::fabs(DotProduct(-in, outgoing)) <= 0.99f) {
                // With in = (1,0,0) and outgoing = (0,1,0): e1 = (0,0,1), e2 = (0.71,-0.71,0) to
                // the outside of the bend, e3 = (0.71,0.71,0) halfway between the two directions
                // of travel.
                e1 = Normalize(CrossProduct(outgoing, -in));
                e2 = Normalize(in - outgoing);
                e3 = CrossProduct(e1, e2);
                turned = true;
            }
        }
    }
    if (!turned)
        run->GetSectionAxes(index, e1, e2, e3, 0.0f);
    ToLocalSixValues(out.Values, e1, e2, e3);
    return true;
}

bool TResAsStac::GetSegmentEndForces(TSixValues out[2], const TResultSelector& item, const TSegment* segment)
{
    // Cleared first, so a false return leaves zeros and not old values.
    std::fill(out[0].Values, out[0].Values + 6, 0.0f);
    std::fill(out[1].Values, out[1].Values + 6, 0.0f);
    const TSection* start = segment != nullptr ? segment->GetStartSection() : nullptr;
    const TSuperElement* run = start != nullptr ? start->GetRun() : nullptr;
    if (run == nullptr)
        return false;
    ReadForces(item);
    // This turns the object's own arrays, which hold element-axis forces from here on. Code that
    // needs them as read, such as ComputeEquivalentStress, must call ReadForces again.
    ConvertElementForces(*this, false);
    const TRunResult* record = FindRunRecordOf(run);
    if (record == nullptr || record->Elements.empty())
        return false;
    const std::vector<TElementResult>& elements = record->Elements;
    const std::int32_t first = run->ResultPointOfSection(segment->GetStartIndex(), 0);
    const std::int32_t last = run->ResultPointOfSection(segment->GetEndIndex(), 0);
    // The segment starts with the element that begins at first and ends with the one that finishes
    // at last: points 3 and 5 give the start of element 3 and the end of element 4. A segment
    // starting at the run's last point takes the last end.
    if (first >= 0 && static_cast<std::size_t>(first) < elements.size())
        Copy6(out[0].Values, elements[static_cast<std::size_t>(first)].StartForces);
    else
        Copy6(out[0].Values, elements.back().EndForces);
    if (last <= 0)
        Copy6(out[1].Values, elements.front().StartForces);
    else if (static_cast<std::size_t>(last) <= elements.size())
        Copy6(out[1].Values, elements[static_cast<std::size_t>(last - 1)].EndForces);
    return true;
}

void TResAsStac::ClearSupportStates()
{
    for (TRunResult& run : RunResults)
        for (TSupportResult& record : run.Supports)
            record.Mark = 0;
    // NodeSupports and SupportNodeNumbers run in parallel, so the shorter one limits the loop. A
    // node without a support element keeps its mark; loads are not touched.
    for (std::size_t k = 0; k < NodeSupports.size() && k < SupportNodeNumbers.size(); ++k)
        if (FirstSupportAt(GetPipeline(), SupportNodeNumbers[k]) != nullptr)
            NodeSupports[k].Mark = 0;
}

void TResAsStac::CopySupportLoadsTo(CResult& target, bool ownAxes) const
{
    // Turns a record already copied to the target, so the source keeps its own axes. Without
    // ownAxes or a support the copy stays exact.
    const auto turn = [ownAxes](const TSupport* support, TSupportResult& record) {
        if (!ownAxes || support == nullptr)
            return;
        const int kind = support->GetKindCode();
        CVector3D e1, e2, e3;
        support->GetAxes(e1, e2, e3);
        const bool aligned = AreAxesAligned(e1, e2, e3, 0.001f);
        const bool local = support->IsInLocalSystem();
        // These two kinds are turned into the support's axes when those are skewed and the loads
        // are not yet in a local system; otherwise the values stand.
        if ((kind == 204 || kind == 220) && !aligned && !local) {
            ToLocalSixValues(record.Loads, e1, e2, e3);
        } else if (kind == 205 && aligned && local) {
            for (int t = 0; t < 2; ++t) {
                const CVector3D x = Triple(record.Loads + 3 * t);
                // The reverse of ToLocalVector: the components are put back together along e1, e2
                // and e3, forces for t = 0 and moments for t = 1.
                SetTriple(record.Loads + 3 * t, e1 * x.x + e2 * x.y + e3 * x.z);
            }
        }
    };
    const std::size_t runs = std::min(RunResults.size(), target.RunResults.size());
    for (std::size_t r = 0; r < runs; ++r) {
        const TRunResult& from = RunResults[r];
        TRunResult& to = target.RunResults[r];
        const std::size_t n = std::min(from.Supports.size(), to.Supports.size());
        std::copy_n(from.Supports.begin(), n, to.Supports.begin());
        if (from.Run == nullptr)
            continue;
        int cursor = RunValueNotGiven;
        std::size_t i = 0;
        while (TSupport* support = from.Run->NextSupport(&cursor)) {
            if (i < n)
                turn(support, to.Supports[i]);
            // Counts every support, even past the n copied records, to stay in step with the order
            // in which Supports was filled.
            ++i;
        }
    }
    const std::size_t nodes = std::min(NodeSupports.size(), target.NodeSupports.size());
    for (std::size_t k = 0; k < nodes; ++k) {
        target.NodeSupports[k] = NodeSupports[k];
        // A record beyond SupportNodeNumbers has no node to find a support by and is copied
        // without a turn.
        if (k < SupportNodeNumbers.size())
            turn(FirstSupportAt(GetPipeline(), SupportNodeNumbers[k]), target.NodeSupports[k]);
    }
}
