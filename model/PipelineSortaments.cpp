/*
 * Gathers the distinct pipe, elbow and tee sizes used in the model into lists supplied by the
 * caller. Pipes and elbows come from a walk over the segments of the runs and are told apart by
 * class, while tees are read from the nodes. A size is appended only if nothing already in the
 * list matches it within a tolerance. The lists are not cleared, so earlier entries stay and also
 * keep matching sizes out.
 */
#include <algorithm>
#include <cmath>

#include "Elbow.h"
#include "ElementAccess.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Section.h"
#include "Sortaments.h"
#include "SuperElement.h"
#include "Troinik.h"

namespace {

// The comparison is strict: 57.0 and 57.0005 count as one size, 57.0 and 57.002 as two.
constexpr float SortamentTolerance = 0.001f;

bool Near(float a, float b)
{
    return std::fabs(a - b) < SortamentTolerance;
}

template <class T>
void AppendDistinct(std::vector<T>& list, const T& candidate)
{
    // Only kept entries are compared, so order matters. Of 1.0, 1.0008 and 1.0016 the second is
    // dropped as equal to the first, and the third is kept.
    if (!Contains(list, candidate))
        list.push_back(candidate);
}

bool SamePipe(const PipeSortament& a, const PipeSortament& b)
{
    return Near(a.Dh, b.Dh) && Near(a.S, b.S);
}
bool SameElbow(const ElbowSortament& a, const ElbowSortament& b)
{
    return Near(a.Dh, b.Dh) && Near(a.S, b.S) && Near(a.R, b.R);
}
bool SameTee(const TeeSortament& a, const TeeSortament& b)
{
    return Near(a.Dmag, b.Dmag) && Near(a.Smag, b.Smag) && Near(a.Dst, b.Dst) && Near(a.Sst, b.Sst);
}

// The segment that starts at each section of each run, in list and index order.
template <class F>
void ForEachStartingSegment(const TElementList<TSuperElement>& runs, F&& visit)
{
    for (const TSuperElement* run : runs)
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if (const TSegment* segment = run->GetSection(i)->GetSegment())
                visit(*segment);
}

} // namespace

bool Contains(const std::vector<PipeSortament>& list, const PipeSortament& candidate)
{
    return std::any_of(list.begin(), list.end(), [&](const PipeSortament& e) { return SamePipe(e, candidate); });
}
bool Contains(const std::vector<ElbowSortament>& list, const ElbowSortament& candidate)
{
    return std::any_of(list.begin(), list.end(), [&](const ElbowSortament& e) { return SameElbow(e, candidate); });
}
bool Contains(const std::vector<TeeSortament>& list, const TeeSortament& candidate)
{
    return std::any_of(list.begin(), list.end(), [&](const TeeSortament& e) { return SameTee(e, candidate); });
}

void TPipeline::CollectPipeSortaments(std::vector<PipeSortament>& list) const
{
    ForEachStartingSegment(GetRuns(), [&](const TSegment& segment) {
        const auto* pipe = dynamic_cast<const TPipe*>(&segment);
        // An elbow can pass the TPipe cast too, so it is excluded here and left to
        // CollectElbowSortaments.
        if (pipe != nullptr && dynamic_cast<const TElbow*>(pipe) == nullptr)
            AppendDistinct(list, PipeSortament{pipe->Dh, pipe->S});
    });
}

void TPipeline::CollectElbowSortaments(std::vector<ElbowSortament>& list) const
{
    ForEachStartingSegment(GetRuns(), [&](const TSegment& segment) {
        if (const auto* elbow = dynamic_cast<const TElbow*>(&segment))
            AppendDistinct(list, ElbowSortament{elbow->Dh, elbow->S, elbow->R});
    });
}

void TPipeline::CollectTeeSortaments(std::vector<TeeSortament>& list) const
{
    // By ascending node number, whatever the order of the node list; tees
    // on run sections do not enter.
    std::vector<std::int32_t> numbers;
    // A negative count would turn into a huge unsigned size, hence the clamp to 0.
    numbers.reserve(static_cast<std::size_t>(std::max(0, CountTroiniks(false))));
    for (const TNode* node : GetNodes())
        if (FindFirstOfClass<TTroinik>(node->Elements) != nullptr)
            numbers.push_back(node->GetNumber());
    // Sorting fixes which of several nearly equal tees is met first and so kept.
    std::sort(numbers.begin(), numbers.end());
    for (std::int32_t number : numbers)
        if (const TNode* node = FindNode(number))
            if (const TTroinik* tee = FindFirstOfClass<TTroinik>(node->Elements))
                AppendDistinct(list, TeeSortament{tee->Dmag, tee->Smag, tee->Dst, tee->Sst});
}
