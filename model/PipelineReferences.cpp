// References from the model into the pipeline's reference lists, and the
// deletions that keep them pointing at the same records.
#include "Pipeline.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "THistory.h"

namespace {
// Every segment of every run, in run and section order.
template <class F>
void ForEachSegment(const TElementList<TSuperElement>& runs, F&& visit)
{
    for (const TSuperElement* run : runs)
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if (TSegment* segment = run->GetSection(i)->Segment)
                visit(*segment);
}
} // namespace

bool TPipeline::IsTHistoryUsed(std::int32_t index) const
{
    bool used = false;
    ForEachSegment(Runs, [&](const TSegment& segment) { used = used || segment.TH == index; });
    return used;
}

void TPipeline::DeleteTHistory(std::int32_t position)
{
    // Out of range nothing is removed, so no reference may move either.
    TTHistory* history = THistories.RemoveAt(position);
    if (!history)
        return;
    delete history;
    ForEachSegment(Runs, [&](TSegment& segment) {
        if (segment.TH >= position)
            --segment.TH;
    });
}
