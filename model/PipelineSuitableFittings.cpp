// Fittings the model already holds that fit a pipe of the asked size: the
// insertion of a catalogue fitting offers them beside the catalogue rows,
// one of each distinct size, in the order they are first met.
#include <algorithm>

#include "Armature.h"
#include "Compense.h"
#include "Elbow.h"
#include "ElementIterators.h"
#include "Flanc.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Reducer.h"
#include "Section.h"
#include "SuperElement.h"
#include "Troinik.h"

namespace {
// Sizes are compared as stored, for exact equality.
bool SameSize(const TPipe* pipe, float diameter, float wall)
{
    // Null counts as no match, so the result of a dynamic_cast can be passed in unchecked.
    return pipe != nullptr && pipe->Dh == diameter && pipe->S == wall;
}

// A segment that is not a pipe fails the cast and does not fit.
bool FitsTemplate(const TSegment* segment, const TPipe& templ)
{
    return SameSize(dynamic_cast<const TPipe*>(segment), templ.Dh, templ.S);
}

// Appends the candidate unless one of the list has its size.
template <class T, class Same>
void AddDistinct(std::vector<T*>& list, T* candidate, Same same)
{
    // The list holds pointers to fittings that stay in the model, and the first one met of each
    // size remains. What counts as the same size is up to the caller.
    if (std::none_of(list.begin(), list.end(), [&](const T* kept) { return same(*kept, *candidate); }))
        list.push_back(candidate);
}

// Every segment of the class in run and section order with its neighbours,
// when it has one or two: accept decides on the candidate and its list.
template <class T, class Accept>
void WalkFittings(const TElementList<TSuperElement>& runs, Accept accept)
{
    // One vector serves the whole walk, so accept has to finish with the neighbours before it
    // returns.
    std::vector<TSegment*> neighbours;
    for (const TSuperElement* run : runs)
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
            // A section without a segment gives null here as well and is skipped.
            auto* fitting = dynamic_cast<T*>(run->GetSection(i)->Segment);
            if (fitting == nullptr)
                continue;
            const int count = fitting->CollectNeighbours(neighbours);
            // This check is what allows the callbacks to call front() without testing for an empty
            // list.
            if (count == 1 || count == 2)
                accept(*fitting, neighbours);
        }
}

template <class T>
std::int32_t CountOf(const std::vector<T*>& list)
{
    return static_cast<std::int32_t>(list.size());
}
} // namespace

std::int32_t TPipeline::CollectSuitableElbows(const TPipe& pipe, std::vector<TElbow*>& list) const
{
    list.clear();
    WalkFittings<TElbow>(Runs, [&](TElbow& elbow, const std::vector<TSegment*>& neighbours) {
        // Only the first neighbour is matched, even when there are two.
        if (!FitsTemplate(neighbours.front(), pipe))
            return;
        // Elbows that fit the same pipe are still listed separately if one value differs, for
        // instance two with equal Dh, S and R but different Ovality.
        AddDistinct(list, &elbow, [](const TElbow& a, const TElbow& b) {
            // "A" is the data-file key of the elbow's ovality value.
            return a.Dh == b.Dh && a.S == b.S && a.R == b.R && a.Ovality == b.Ovality &&
                   a.ElbowType == b.ElbowType;
        });
    });
    return CountOf(list);
}

// Unlike the other fittings, a reducer needs a pipe on both sides, and both sizes must match. The
// two pipes may be given in either order.
std::int32_t TPipeline::CollectSuitableReducers(const TPipe& first, const TPipe& second,
                                                std::vector<TReducer*>& list) const
{
    list.clear();
    WalkFittings<TReducer>(Runs, [&](TReducer& reducer, const std::vector<TSegment*>& neighbours) {
        if (neighbours.size() != 2)
            return;
        const auto* a = dynamic_cast<const TPipe*>(neighbours[0]);
        const auto* b = dynamic_cast<const TPipe*>(neighbours[1]);
        if (a == nullptr || b == nullptr)
            return;
        // Refreshes the stored length before AddDistinct compares it. This writes to the model's
        // own reducer, although the method is const, and happens before the sizes are checked.
        reducer.Length = reducer.GetLength();
        const bool inOrder = SameSize(a, first.Dh, first.S) && SameSize(b, second.Dh, second.S);
        // With 108x4 and 57x3 asked for, a reducer whose neighbours are 57x3 and then 108x4 is
        // accepted here.
        const bool swapped = SameSize(a, second.Dh, second.S) && SameSize(b, first.Dh, first.S);
        if (!inOrder && !swapped)
            return;
        AddDistinct(list, &reducer, [](const TReducer& x, const TReducer& y) {
            if (x.Length != y.Length)
                return false;
            const bool same = x.Dh1 == y.Dh1 && x.S1 == y.S1 && x.Dh2 == y.Dh2 && x.S2 == y.S2;
            // A reducer turned round is the same fitting: 108x4 to 57x3 and 57x3 to 108x4 of equal
            // length make one entry.
            const bool reversed = x.Dh1 == y.Dh2 && x.S1 == y.S2 && x.Dh2 == y.Dh1 && x.S2 == y.S1;
            return same || reversed;
        });
    });
    return CountOf(list);
}

std::int32_t TPipeline::CollectSuitableValves(const TPipe& pipe, std::vector<TArmature*>& list) const
{
    list.clear();
    WalkFittings<TArmature>(Runs, [&](TArmature& valve, const std::vector<TSegment*>& neighbours) {
        if (!FitsTemplate(neighbours.front(), pipe))
            return;
        // The pipe size needs no comparing, since each valve in the list has already fitted the
        // same pipe.
        AddDistinct(list, &valve, [](const TArmature& a, const TArmature& b) {
            return a.Wmat == b.Wmat && a.GetLength() == b.GetLength();
        });
    });
    return CountOf(list);
}

std::int32_t TPipeline::CollectSuitableCompensators(const TPipe& pipe, std::vector<TCompense*>& list) const
{
    list.clear();
    WalkFittings<TCompense>(Runs, [&](TCompense& joint, const std::vector<TSegment*>& neighbours) {
        const auto* reference = dynamic_cast<const TPipe*>(neighbours.front());
        if (reference == nullptr)
            return;
        // The stored length is refreshed for each joint whose first neighbour is a pipe, even if
        // its size then proves wrong. The comparison below relies on it.
        joint.Length = joint.GetLength();
        if (!SameSize(reference, pipe.Dh, pipe.S))
            return;
        AddDistinct(list, &joint, [](const TCompense& a, const TCompense& b) { return a.Length == b.Length; });
    });
    return CountOf(list);
}

// Walks the nodes, not the run sections. The first collected pipe must match the main size of the
// given tee and the last one its branch size; the middle pipe is not compared.
std::int32_t TPipeline::CollectSuitableTees(const TTroinik& tee, std::vector<TTroinik*>& list) const
{
    list.clear();
    std::vector<TPipe*> pipes;
    TNodeCursor cursor(Nodes);
    while (TTroinik* candidate = NextTroinikOnNodes(cursor)) {
        // Only a tee detail has pipes of its own to match.
        if (candidate->Form != TeeFormDetail || candidate->CollectDetailPipes(pipes) != 3)
            continue;
        if (!SameSize(pipes.front(), tee.Dmag, tee.Smag) || !SameSize(pipes.back(), tee.Dst, tee.Sst))
            continue;
        // S1mag and Lst are not part of the match above, so several tees fitting the same pipes
        // can be listed.
        AddDistinct(list, candidate, [](const TTroinik& a, const TTroinik& b) {
            return a.Dmag == b.Dmag && a.Smag == b.Smag && a.S1mag == b.S1mag && a.Dst == b.Dst &&
                   a.Sst == b.Sst && a.Lst == b.Lst;
        });
    }
    return CountOf(list);
}

std::int32_t TPipeline::CollectSuitableFlangeJoints(const TPipe& pipe, std::vector<TFlanc*>& list) const
{
    list.clear();
    std::vector<TSegment*> segments;
    for (const TSuperElement* run : Runs) {
        // Each run needs its own restart, since the cursor holds the position within one run.
        int cursor = RestartIteration;
        while (TFlanc* flange = run->NextFlanc(&cursor)) {
            const int count = flange->CollectAdjacentSegments(segments);
            // The count is tested first so that front() is not reached on an empty list.
            if ((count != 1 && count != 2) || !FitsTemplate(segments.front(), pipe))
                continue;
            AddDistinct(list, flange, [](const TFlanc& a, const TFlanc& b) {
                return a.FlancDHG == b.FlancDHG && a.FlancDBG == b.FlancDBG && a.FlancPF == b.FlancPF;
            });
        }
    }
    return CountOf(list);
}
