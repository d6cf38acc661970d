// Junctions of three runs at a node: which runs form the straight main line,
// which is the branch, and whether the pipes there suit a tee.
#include <cmath>
#include <initializer_list>
#include <set>

#include "Elbow.h"
#include "Node.h"
#include "NumberFields.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "PointValues.h"
#include "Ground.h"
#include "Rigid.h"
#include "Section.h"
#include "SuperElement.h"
#include "Troinik.h"
#include "UndoRecord.h"
#include "Vessel.h"

namespace {
// The codes are bits of one result. 1 and 2 come alone, since the search stops there, while 4, 8
// and 16 can add up: a slanted branch on unequal main pipes gives 12. Zero means a regular
// junction.
constexpr int JunctionNotThreeRuns = 1;
constexpr int JunctionNoMainLine = 2;
constexpr int JunctionBranchNotSquare = 4;
constexpr int JunctionMainSizesDiffer = 8;
constexpr int JunctionBadEndSegment = 16;

// Callers pass the result of a vertex search straight in, so the -1 that FindVertexAfter gives for
// "none" ends here as a null segment.
TSegment* SegmentOf(const TSuperElement* run, std::int32_t i)
{
    // A negative index would name an elbow middle, never an end piece.
    if (i < 0)
        return nullptr;
    const TSection* section = run->GetSection(i);
    return section ? section->Segment : nullptr;
}

// The segment of the run at the node: the first one, or the one of the last
// vertex before the run's last section.
TSegment* EndSegmentAt(const TSuperElement* run, std::int32_t node)
{
    // The start is tested first, so a run that both starts and ends at the node is read from its
    // start.
    if (run->GetStartNode() == node)
        return SegmentOf(run, 0);
    const std::int32_t count = run->GetSectionCount();
    if (count < 1)
        return nullptr;
    return SegmentOf(run, run->FindVertexBefore(count - 1));
}

// The branch piece behind a rigid end piece.
TSegment* SegmentBehindRigid(const TSuperElement* run, std::int32_t node, bool nextVertex)
{
    // The two ways past the rigid piece differ: with nextVertex the piece is taken from the next
    // vertex of the run, without it from section 1, whatever that section is. The flag has no
    // effect for a run that ends at the node.
    if (run->GetStartNode() == node)
        return SegmentOf(run, nextVertex ? run->FindVertexAfter(0) : 1);
    const std::int32_t count = run->GetSectionCount();
    if (count < 2)
        return nullptr;
    return SegmentOf(run, run->FindVertexBefore(count - 2));
}

bool IsPipe(const TSegment* segment) { return dynamic_cast<const TPipe*>(segment) != nullptr; }
bool IsElbow(const TSegment* segment) { return dynamic_cast<const TElbow*>(segment) != nullptr; }

// Returns the first tee in the node's element order, or null. A null node is accepted, so the
// result of FindNode can be passed in untested.
TTroinik* FirstTee(const TNode* node)
{
    if (node == nullptr)
        return nullptr;
    for (TElement* element : node->Elements)
        if (auto* tee = dynamic_cast<TTroinik*>(element))
            return tee;
    return nullptr;
}

// Only a tee of the form TeeFormDetail counts here; tees of other forms answer false, as does a
// node without a tee.
bool HasStubTee(const TNode* node)
{
    const TTroinik* tee = FirstTee(node);
    return tee != nullptr && tee->Form == TeeFormDetail;
}
} // namespace

bool TPipeline::IsType2TeeAtNode(std::int32_t node) const
{
    return HasStubTee(FindNode(node));
}

// Sorts the three runs into main, main, branch and returns the junction bits. Both output lists
// are appended to, not cleared, and stay untouched when the result is 1 or 2. On any other result
// runs gains exactly three entries, but segments may gain fewer.
int TPipeline::FindTeeRunsAtNode(std::int32_t node, std::vector<TSuperElement*>* runs,
                                 std::vector<TSegment*>* segments) const
{
    TSuperElement* r[3] = {};
    int taken = 0;
    for (TSuperElement* run : Runs) {
        if (run->GetStartNode() != node && run->GetEndNode() != node)
            continue;
        // A fourth run makes taken 4, so the test below refuses the node, and nothing is written
        // past r[2].
        if (taken == 3) {
            ++taken;
            break;
        }
        r[taken++] = run;
    }
    if (taken != 3)
        return JunctionNotThreeRuns;

    // Unit directions, all pointing away from the node. A run that ends here has its last
    // increment negated, so two runs in one straight line give a cosine near -1 whichever way they
    // are numbered.
    CVector3D d[3];
    for (int k = 0; k < 3; ++k) {
        if (r[k]->GetStartNode() == node) {
            const std::int32_t j = r[k]->FindVertexAfter(0);
            if (j == -1)
                return JunctionNotThreeRuns;
            d[k] = r[k]->GetSection(j)->Increment;
        } else {
            if (r[k]->GetSectionCount() < 1)
                return JunctionNotThreeRuns;
            d[k] = -r[k]->GetSection(r[k]->GetSectionCount() - 1)->Increment;
        }
        d[k] = Normalize(d[k]);
    }
    const float c01 = DotProduct(d[0], d[1]);
    const float c02 = DotProduct(d[0], d[2]);
    const float c12 = DotProduct(d[1], d[2]);
    // The tolerance is on the cosine, so it is uneven in degrees: opposite accepts a bend of about
    // 8 degrees from straight, square only about 0.6 degrees from a right angle.
    const auto opposite = [](float c) { return std::fabs(1.0f + c) <= 0.01f; };
    const auto square = [](float c) { return std::fabs(c) <= 0.01f; };
    if (!opposite(c01) && !opposite(c02) && !opposite(c12))
        return JunctionNoMainLine;

    int flags = 0;
    // One pair must be in line and the third run square to both of its runs. A branch at 45
    // degrees gives cosines near 0.71 and -0.71, fails here and adds 4, but the search goes on.
    const bool regular = (opposite(c01) && square(c02) && square(c12)) ||
                         (opposite(c02) && square(c01) && square(c12)) ||
                         (opposite(c12) && square(c01) && square(c02));
    if (!regular)
        flags |= JunctionBranchNotSquare;

    // The first two places are the main line, the last is the branch. If r[1] and r[2] are in
    // line, r[0] is the branch. If neither that pair nor r[0] and r[1] is, the early return above
    // leaves only r[0] and r[2], so r[1] goes last.
    TSuperElement* ordered[3] = {r[0], r[1], r[2]};
    if (!opposite(c01)) {
        if (opposite(c12)) {
            ordered[0] = r[1];
            ordered[1] = r[2];
            ordered[2] = r[0];
        } else {
            ordered[1] = r[2];
            ordered[2] = r[1];
        }
    }

    TSegment* mainPipe[2] = {};
    for (int k = 0; k < 2; ++k) {
        TSegment* end = EndSegmentAt(ordered[k], node);
        // An elbow passes as a pipe and is kept in mainPipe, yet the next test still sets the bad
        // end bit for it.
        if (IsPipe(end))
            mainPipe[k] = end;
        if (end == nullptr || !IsPipe(end) || IsElbow(end))
            flags |= JunctionBadEndSegment;
    }
    if (mainPipe[0] && mainPipe[1]) {
        const auto* a = static_cast<const TPipe*>(mainPipe[0]);
        const auto* b = static_cast<const TPipe*>(mainPipe[1]);
        // Sizes are compared exactly, without a tolerance, and only when both main pieces are
        // pipes.
        if (a->Dh != b->Dh || a->S != b->S)
            flags |= JunctionMainSizesDiffer;
    }

    TSegment* branch = EndSegmentAt(ordered[2], node);
    // A rigid piece next to the node is looked through on the branch only. On the main line it
    // counts as a bad end piece.
    if (dynamic_cast<TRigid*>(branch) != nullptr)
        branch = SegmentBehindRigid(ordered[2], node, true);
    TSegment* branchPipe = nullptr;
    if (IsPipe(branch))
        branchPipe = branch; // an elbow is still given out
    if (branch == nullptr || !IsPipe(branch) || IsElbow(branch))
        flags |= JunctionBadEndSegment;

    if (runs)
        runs->insert(runs->end(), ordered, ordered + 3);
    if (segments) {
        // Null pieces are left out, so a place in the list tells main from branch only when the
        // list holds three entries. Callers that index by position rely on this.
        for (TSegment* s : {mainPipe[0], mainPipe[1], branchPipe})
            if (s)
                segments->push_back(s);
    }
    return flags;
}

// Angle between the first main pipe and the last listed piece, which is the branch when that is a
// pipe. Returns 0 when there is no junction of three runs or no pipe was listed.
float TPipeline::GetTeeMainBranchAngle(std::int32_t node) const
{
    std::vector<TSegment*> pipes;
    if (FindTeeRunsAtNode(node, nullptr, &pipes) & JunctionNotThreeRuns || pipes.empty())
        return 0.0f;
    // Increments follow the run's numbering, so the one of a run starting at the node is turned
    // round. Both vectors then point to the node, and a square branch gives a right angle.
    const auto towardsNode = [node](const TSegment* segment) {
        const TSection* end = segment->GetEndSection();
        CVector3D d = end ? Normalize(end->Increment) : CVector3D();
        const TSuperElement* run = segment->GetRun();
        if (run != nullptr && run->GetStartNode() == node)
            d = -d;
        return d;
    };
    return SafeAcos(DotProduct(towardsNode(pipes.front()), towardsNode(pipes.back())));
}

// Succeeds for a regular junction or one whose only flaw is a slanted branch. found needs room for
// three pointers in the order main, main, branch. Outputs are filled as the pieces are found, so
// after a false answer some may already be set.
bool TPipeline::FindTeeAdjacentPipes(std::int32_t node, TPipe* mainPipe, TPipe* branchPipe, TSegment** found) const
{
    std::vector<TSuperElement*> runs;
    const int flags = FindTeeRunsAtNode(node, &runs, nullptr);
    if (flags != 0 && flags != JunctionBranchNotSquare)
        return false;

    auto* first = dynamic_cast<TPipe*>(EndSegmentAt(runs[0], node));
    if (first == nullptr)
        return false;
    if (found)
        found[0] = first;
    if (mainPipe)
        mainPipe->AssignPipeAttrib(first);

    auto* second = dynamic_cast<TPipe*>(EndSegmentAt(runs[1], node));
    if (second == nullptr)
        return false;
    if (found)
        found[1] = second;
    if (second->Dh != first->Dh || second->S != first->S)
        return false;

    TSegment* end = EndSegmentAt(runs[2], node);
    // Unlike the junction search, this takes the piece at section 1 behind the rigid one when the
    // run starts at the node, so the result is tested again for being a pipe.
    if (dynamic_cast<TRigid*>(end) != nullptr)
        end = SegmentBehindRigid(runs[2], node, false);
    auto* branch = dynamic_cast<TPipe*>(end);
    if (branch == nullptr)
        return false;
    if (found)
        found[2] = branch;
    if (branchPipe) {
        branchPipe->AssignPipeAttrib(branch);
        // The qualified call copies the segment's own data, which are handled apart from the pipe
        // attributes. Attaching the copy to the branch's start section then gives it a place in
        // the run.
        branchPipe->TSegment::Assign(*branch);
        branchPipe->AttachToSection(branch->GetStartSection());
    }
    return true;
}

// Tells whether section i lies inside the run's first or last leg next to a node with a
// TeeFormDetail tee. With sections 0 to 6 and vertices 0, 3 and 6, section 2 looks at the start
// node, section 4 at the end node, and 3 answers false.
bool TPipeline::IsOnTeeStubLeg(const TSuperElement* run, std::int32_t i, bool endSections) const
{
    if (run == nullptr || i < 0)
        return false;
    const std::int32_t count = run->GetSectionCount();
    // With this flag the run's two end sections answer for their own nodes before the vertex test
    // below can turn them away.
    if (endSections) {
        if (i == 0)
            return HasStubTee(FindNode(run->GetStartNode()));
        if (i == count - 1)
            return HasStubTee(FindNode(run->GetEndNode()));
    }
    if (run->IsVertex(i))
        return false;
    // A run of a single leg touches both nodes, so a start node without such a tee does not end
    // the search; the end node is still asked.
    if (run->FindVertexBefore(i) == 0 && HasStubTee(FindNode(run->GetStartNode())))
        return true;
    if (run->FindVertexAfter(i) == count - 1)
        return HasStubTee(FindNode(run->GetEndNode()));
    return false;
}

bool TPipeline::IsRegularTeeNode(std::int32_t node) const
{
    return FindTeeRunsAtNode(node, nullptr, nullptr) == 0;
}

// Not the opposite of IsRegularTeeNode: a junction with only a slanted branch (code 4) is neither
// regular nor unusable.
bool TPipeline::IsUnusableTeeNode(std::int32_t node) const
{
    const int flags = FindTeeRunsAtNode(node, nullptr, nullptr);
    return flags != 0 && flags != JunctionBranchNotSquare;
}

bool TPipeline::HasRegularTeeAtExternalNode() const
{
    // Runs meeting at a node name it several times. The set keeps each number once, so the scan of
    // all runs is done once per node.
    std::set<std::int32_t> numbers;
    for (const TSuperElement* run : Runs) {
        for (std::int32_t n : {run->GetStartNode(), run->GetEndNode()})
            if (n <= cExtNode)
                numbers.insert(n);
    }
    for (std::int32_t n : numbers)
        if (IsRegularTeeNode(n))
            return true;
    return false;
}

// An element of kind 5 wins over a tee at the same node. A tee gives 19 for the insert form and 4
// for other forms; anything else gives 0.
int TPipeline::GetNodeSymbol(std::int32_t node) const
{
    const TNode* found = FindNode(node);
    if (found == nullptr)
        return 0;
    if (found->FindElementOfKind(5) != nullptr)
        return 5;
    if (const auto* tee = dynamic_cast<const TTroinik*>(found->FindElementOfKind(4)))
        return tee->Form == TeeFormInsert ? 19 : 4;
    return 0;
}

bool TPipeline::RemoveInvalidJunctionElements()
{
    bool removed = false;
    // DeleteNode takes nodes away during the loop, so the loop walks over a copy of the pointers.
    std::vector<TNode*> nodes(Nodes.begin(), Nodes.end());
    for (TNode* node : nodes) {
        const bool hasTee = FirstTee(node) != nullptr;
        bool hasVessel = false;
        for (TElement* element : node->Elements)
            hasVessel = hasVessel || dynamic_cast<TVessel*>(element) != nullptr;
        if (!hasTee && !hasVessel)
            continue;
        const int flags = FindTeeRunsAtNode(node->GetNumber(), nullptr, nullptr);
        bool changed = false;
        // A tee needs a fully regular junction, so even a slanted branch removes it. A vessel
        // tolerates the slanted branch (code 4) and goes only for other codes.
        if (hasTee && flags != 0) {
            node->DeleteAllTroinik();
            changed = true;
        }
        if (hasVessel && flags != 0 && flags != JunctionBranchNotSquare) {
            node->DeleteAllVessel();
            changed = true;
        }
        if (changed) {
            removed = true;
            // The node itself goes only if this pass took something from it and nothing else is
            // attached.
            if (!node->HasAttachedElements())
                DeleteNode(node);
        }
    }
    return removed;
}

namespace {
// Distance along the pipe from its start to the point wanted away from the node.
float StubDistance(const TSegment* pipe, std::int32_t node, float wanted)
{
    const TSuperElement* run = pipe->GetRun();
    if (run != nullptr && run->GetStartNode() == node)
        return pipe->GetPointDistance(*pipe->GetStartSection(), wanted, false);
    const TSection* end = pipe->GetEndSection();
    return end ? pipe->GetPointDistance(*end, -wanted, false) : -1.0f;
}

// The main length is shared by the two main stubs, the branch gets all of its own. Lmag 600 and
// Lst 400 give 300, 300 and 400 for positions 0, 1 and 2.
float StubLength(const TTroinik& tee, std::size_t position)
{
    return position < 2 ? tee.Lmag * 0.5f : tee.Lst;
}

// kN/m of a pipe of the outer diameter and wall in a material of density rho (t/m3).
float MaterialWeightPerLength(float diameter, float wall, float rho)
{
    // The squared radii of a thin wall are close to each other, so their difference is taken in
    // double. Diameter 100, wall 10 and rho 7.85 give (2500 - 1600) * 7.85 * 3.081902e-5, about
    // 0.218.
    const double r = 0.5 * diameter;
    return static_cast<float>((r * r - (r - wall) * (r - wall)) * rho * 3.081902e-5);
}
} // namespace

// Changes nothing: it asks each listed pipe whether it has a point before the place where its stub
// would end.
bool TPipeline::CanPlaceTee(std::int32_t node, const TTroinik* tee) const
{
    std::vector<TSegment*> pipes;
    if (tee == nullptr || FindTeeRunsAtNode(node, nullptr, &pipes) & JunctionNotThreeRuns)
        return false;
    for (std::size_t k = 0; k < pipes.size(); ++k)
        if (pipes[k]->FindPointBefore(StubDistance(pipes[k], node, StubLength(*tee, k))) == nullptr)
            return false;
    return true;
}

// Cuts a stub off each pipe at the node, gives it the tee's sizes and puts a copy of the tee on
// the node. The caller keeps its own tee; the returned one belongs to the node.
TTroinik* TPipeline::PlaceTee(std::int32_t node, const TTroinik* tee, TUndoRecord* undo)
{
    if (!CanPlaceTee(node, tee))
        return nullptr;
    std::vector<TSegment*> pipes;
    // A junction without a main line gives code 2 and no pipes, so the list is tested as well
    // before back() is used.
    if (FindTeeRunsAtNode(node, nullptr, &pipes) & JunctionNotThreeRuns || pipes.empty())
        return nullptr;
    // The branch pipe's segment data go to every stub.
    TPipe branchData;
    branchData.TSegment::Assign(*pipes.back());
    const float rho = tee->ComputeDensity();

    for (std::size_t k = 0; k < pipes.size(); ++k) {
        auto* pipe = dynamic_cast<TPipe*>(pipes[k]);
        if (pipe == nullptr)
            return nullptr;
        TPipe work;
        // The stub starts from the attributes of the pipe it is cut from; only diameter, wall and
        // material weight are replaced by those of the tee.
        work.AssignPipeAttrib(pipe);
        work.Dh = k < 2 ? tee->Dmag : tee->Dst;
        work.S = k < 2 ? tee->Smag : tee->Sst;
        work.Qmat = MaterialWeightPerLength(work.Dh, work.S, rho);

        // Read before the cut, because it decides which half is the stub: the pipe itself when the
        // run starts here, otherwise the segment after the new vertex.
        const bool startsHere = pipe->GetRun() && pipe->GetRun()->GetStartNode() == node;
        TSection* point = pipe->InsertPointAt(StubDistance(pipe, node, StubLength(*tee, k)), undo);
        if (point == nullptr)
            return nullptr;
        pipe->ConvertPointToVertex(point, undo);
        TSegment* stub = startsHere ? pipe : pipe->GetNextSegment();
        auto* stubPipe = dynamic_cast<TPipe*>(stub);
        if (stubPipe == nullptr)
            return nullptr;
        if (undo) {
            // The undo record gets the change before the assignments below overwrite the stub's
            // old values.
            stubPipe->ApplyGiven(&work, undo, UndoDefaultFlags);
            stubPipe->TSegment::ApplyGiven(&branchData, undo, UndoDefaultFlags);
        }
        stubPipe->AssignPipeAttrib(&work);
        stubPipe->TSegment::Assign(branchData);
    }

    TNode* target = GetOrCreateNode(node);
    // Must be asked before GetOrCreateTroinik, after which a tee is there in any case. Only a
    // newly made tee is recorded as added.
    const bool existed = FirstTee(target) != nullptr;
    TTroinik* placed = target->GetOrCreateTroinik();
    placed->Assign(*tee);
    if (undo && !existed)
        undo->AddObjectAdded(placed, UndoAllFlags);
    ProcessRuns(nullptr);
    return placed;
}

namespace {
// The stub's far vertex moves by the change of its length; the leg is the
// one from the stub's start to the next vertex.
struct TStubShift {
    TSuperElement* run = nullptr;
    std::int32_t legStart = 0;
    std::int32_t legEnd = 0;
    std::int32_t farVertex = 0;
    float shift = 0.0f;
};

// The stub must belong to a run. A stub of 250 that should be 300 gives +50 when the run starts at
// the node; when it ends there, the far vertex is the stub's start and moves back by 50, so the
// sign turns.
TStubShift StubShiftOf(const TSegment* stub, std::int32_t node, float wanted)
{
    TStubShift result;
    result.run = stub->GetRun();
    const bool startsHere = result.run->GetStartNode() == node;
    result.legStart = stub->GetStartIndex();
    result.legEnd = result.run->FindVertexAfter(result.legStart);
    result.farVertex = startsHere ? stub->GetEndIndex() : stub->GetStartIndex();
    result.shift = wanted - stub->GetLength();
    if (!startsHere)
        result.shift = -result.shift;
    return result;
}

bool AllGiven(std::initializer_list<const float*> values)
{
    for (const float* value : values)
        if (!IsGivenValue(value))
            return false;
    return true;
}
} // namespace

// Brings the given values of tee into the tee at its node and fits the three stubs to them.
// Refusals before the first ApplyGiven leave the model as it was.
bool TPipeline::ApplyTeeProperties(const TTroinik* tee, TUndoRecord* undo)
{
    const TNode* owner = tee ? tee->GetNode() : nullptr;
    if (owner == nullptr)
        return false;
    const std::int32_t node = owner->GetNumber();
    const float rho = tee->ComputeDensity();
    std::vector<TSegment*> pipes;
    if (FindTeeRunsAtNode(node, nullptr, &pipes) & JunctionNotThreeRuns)
        return false;
    TTroinik* target = FirstTee(FindNode(node));
    if (target == nullptr)
        return false;
    // Positions in the list tell main line from branch: with a piece missing
    // the branch would take a main pipe's sizes. An elbow has no stub to move.
    if (pipes.size() != 3)
        return false;
    for (TSegment* pipe : pipes)
        if (pipe->GetRun() == nullptr || dynamic_cast<TPipe*>(pipe) == nullptr || IsElbow(pipe))
            return false;

    // Stubs move only if all four values are given. Otherwise the lengths stay and only the other
    // properties are carried over.
    const bool lengthsGiven = AllGiven({&tee->Lmag, &tee->Dmag, &tee->Lst, &tee->Dst});
    if (lengthsGiven) {
        // Test every move first, so that a refusal changes nothing.
        for (std::size_t k = 0; k < pipes.size(); ++k) {
            const TStubShift s = StubShiftOf(pipes[k], node, StubLength(*tee, k));
            if (s.legEnd < 0 || !s.run->ShiftSection(s.legStart, s.legEnd, s.shift, false, s.farVertex, nullptr))
                return false;
        }
    }

    target->ApplyGiven(tee, undo, UndoDefaultFlags);
    target->AssignGiven(tee);
    for (std::size_t k = 0; k < pipes.size(); ++k) {
        auto* pipe = static_cast<TPipe*>(pipes[k]);
        if (lengthsGiven) {
            // Computed anew from the merged tee, since shifts made earlier in this loop may have
            // changed the run.
            const TStubShift s = StubShiftOf(pipe, node, StubLength(*target, k));
            if (!s.run->ShiftSection(s.legStart, s.legEnd, s.shift, true, s.farVertex, undo))
                return false;
        }
        pipe->GetRun()->UpdateGeometry();
        TPipe work;
        work.AssignPipeAttrib(pipe);
        work.Dh = k < 2 ? target->Dmag : target->Dst;
        work.S = k < 2 ? target->Smag : target->Sst;
        // Without both sizes no weight can be worked out, so Qmat keeps the pipe's own value
        // copied above.
        if (AllGiven({&work.Dh, &work.S}))
            work.Qmat = MaterialWeightPerLength(work.Dh, work.S, rho);
        pipe->ApplyGiven(&work, undo, UndoDefaultFlags);
        pipe->AssignGivenPipeAttrib(&work);
    }
    return true;
}

void TPipeline::RemoveTee(std::int32_t node, TUndoRecord* undo)
{
    TNode* target = FindNode(node);
    if (target == nullptr || FirstTee(target) == nullptr)
        return;
    std::vector<TSuperElement*> runs;
    const int flags = FindTeeRunsAtNode(node, &runs, nullptr);
    // Codes are compared whole: 4 or 8 alone is accepted, but both together (12) keep the tee.
    if (flags != 0 && flags != JunctionBranchNotSquare && flags != JunctionMainSizesDiffer)
        return; // the stubs cannot be told apart here: the tee stays
    // TakeTroinik hands the tee over to this method. The undo record receives it if there is one;
    // otherwise it is deleted here.
    TTroinik* tee = target->TakeTroinik();
    if (undo)
        undo->AddObjectRemoved(tee, UndoAllFlags);
    else
        delete tee;

    for (TSuperElement* run : runs) {
        const std::int32_t count = run->GetSectionCount();
        if (count == 0)
            continue;
        const bool startsHere = run->GetStartNode() == node;
        TSegment* stub = startsHere ? SegmentOf(run, 0) : SegmentOf(run, run->FindVertexBefore(count - 1));
        if (stub == nullptr)
            continue;
        TSegment* neighbour = startsHere ? stub->GetNextSegment() : stub->GetPrevSegment();
        if (neighbour == nullptr)
            continue;
        // The vertex between stub and neighbour: the neighbour's start when the run leaves the
        // node, its end when the run arrives there.
        const std::int32_t joint = startsHere ? neighbour->GetStartIndex() : neighbour->GetEndIndex();

        const TGround* soilAtStub = stub->FindGround();
        const TGround* soilBeyond = neighbour->FindGround();
        // The first test catches soil on one side only, so DiffersFrom is reached only with both
        // pointers set.
        if ((soilAtStub == nullptr) != (soilBeyond == nullptr) ||
            (soilAtStub != nullptr && soilAtStub->DiffersFrom(*soilBeyond))) {
            // Different soil on the two sides: the joint stays as a point.
            run->MergeLegsAtVertex(neighbour, joint, undo);
            continue;
        }
        // The stub stays a separate piece if the neighbour is no plain pipe or itself lies at a
        // tee of the second type.
        if (dynamic_cast<TPipe*>(neighbour) == nullptr || IsElbow(neighbour) || neighbour->IsAtType2Tee())
            continue;
        TPipe work;
        // The neighbour's data are saved before the joint is deleted, because the merged segment
        // need not be the neighbour. They are written back below, so the merged pipe carries its
        // sizes and not the stub's.
        work.AssignGiven(neighbour);
        work.TSegment::Assign(*neighbour);
        TSegment* merged = run->DeleteSection(joint, undo);
        if (merged == nullptr)
            continue;
        if (undo) {
            merged->ApplyGiven(&work, undo, UndoDefaultFlags);
            merged->TSegment::ApplyGiven(&work, undo, UndoDefaultFlags);
        }
        merged->AssignGiven(&work);
        merged->TSegment::Assign(work);
        run->UpdateGeometry();
    }
    ProcessRuns(nullptr);
}
