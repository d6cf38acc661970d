// Typed element access over the whole model: node lists walked by a cursor,
// and the count of elements of a class on nodes and runs.
#include "Amort.h"
#include "BasePrug.h"
#include "Cap.h"
#include "Damper.h"
#include "Dyn.h"
#include "ElementAccess.h"
#include "ElementIterators.h"
#include "Node.h"
#include "Pipeline.h"
#include "Podvesk.h"
#include "Prug.h"
#include "Section.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"
#include "Troinik.h"
#include "UpOpor.h"
#include "Vessel.h"
#include "Vibr.h"
#include "VibrMeterage.h"

namespace {
template <class T>
T* NextOnNodes(TNodeCursor& cursor)
{
    for (;;) {
        const CCellList<TNode*>::Cell* cell = cursor.Cell != nullptr ? cursor.Cell->Next : nullptr;
        if (cursor.List == nullptr)
            ThrowText("Нулевой список");
        // The last node is being visited: every later call answers null.
        cursor.Cell = cell == cursor.List->GetTail() ? nullptr : cell;
        if (cell == nullptr || cell->Item == nullptr)
            return nullptr;
        if (T* found = FindFirstOfClass<T>(cell->Item->Elements))
            return found;
    }
}

template <class T>
int CountOfClass(const TPipeline& pipeline, bool visibleOnly, T* (TSuperElement::*next)(int*) const,
                 TElementIteratorSlot slot)
{
    int total = 0;
    for (const TNode* node : pipeline.GetNodes()) {
        if (visibleOnly && !node->IsVisible())
            continue;
        if (FindFirstOfClass<T>(node->Elements) != nullptr)
            ++total;
    }
    // The run iterators share one place per class: it is put back afterwards,
    // so that a count taken during an iteration of the class leaves it alone.
    struct TKeep {
        TRunIteratorPosition& Position;
        const TRunIteratorPosition Kept = Position;
        ~TKeep() { Position = Kept; }
    } keep{GetElementIteratorState()[slot]};
    for (const TSuperElement* run : pipeline.GetRuns()) {
        int cursor = RestartIteration;
        for (const T* element = (run->*next)(&cursor); element != nullptr; element = (run->*next)(&cursor))
            if (!visibleOnly || element->IsVisible())
                ++total;
    }
    return total;
}
} // namespace

#define NEXT_ON_NODES(Method, Name) \
    T##Name* TPipeline::Method(TNodeCursor& cursor) { return NextOnNodes<T##Name>(cursor); }
#define PIPELINE_COUNT(Name, Next) \
    int TPipeline::Count##Name(bool visibleOnly) const \
    { \
        return CountOfClass<T##Name>(*this, visibleOnly, &TSuperElement::Next, Iterate##Name); \
    }

NEXT_ON_NODES(NextSupportOnNodes, Support)
NEXT_ON_NODES(NextMertvOporOnNodes, MertvOpor)
NEXT_ON_NODES(NextSpringOnNodes, BasePrug)
NEXT_ON_NODES(NextPrugOnNodes, Prug)
NEXT_ON_NODES(NextUpOporOnNodes, UpOpor)
NEXT_ON_NODES(NextVibrOnNodes, Vibr)
NEXT_ON_NODES(NextDynOnNodes, Dyn)
NEXT_ON_NODES(NextVibrMeterageOnNodes, VibrMeterage)
NEXT_ON_NODES(NextTroinikOnNodes, Troinik)
NEXT_ON_NODES(NextVesselOnNodes, Vessel)
NEXT_ON_NODES(NextCapOnNodes, Cap)

const TNode* TPipeline::CursorNode(const TNodeCursor& cursor)
{
    // After the last node the cursor's cell is cleared: the answer came
    // from the list's tail.
    if (cursor.Cell != nullptr)
        return cursor.Cell->Item;
    return cursor.List != nullptr && cursor.List->GetTail() != nullptr ? cursor.List->GetTail()->Item : nullptr;
}

PIPELINE_COUNT(Support, NextSupport)
PIPELINE_COUNT(Opor, NextOpor)
PIPELINE_COUNT(LinksOpor, NextLinksOpor)
PIPELINE_COUNT(BasePrug, NextBasePrug)
PIPELINE_COUNT(Prug, NextPrug)
PIPELINE_COUNT(UpOpor, NextUpOpor)
PIPELINE_COUNT(Podvesk, NextPodvesk)
PIPELINE_COUNT(Amort, NextAmort)
PIPELINE_COUNT(Damper, NextDamper)
PIPELINE_COUNT(Troinik, NextTroinik)
