// Lookups in the pipeline's reference lists (soil records, seismic, vibration
// and dynamic actions, load variants, combinations and parts) and what of
// them the model uses, so that dialogs can refuse deleting a used record and
// analyses and exports take only what is used.
#include <algorithm>
#include <cstring>

#include "Affects.h"
#include "Dyn.h"
#include "ElementIterators.h"
#include "Ground.h"
#include "GroundProps.h"
#include "LoadVariant.h"
#include "Node.h"
#include "Part.h"
#include "Pipeline.h"
#include "SeismParams.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "TextError.h"
#include "Vibr.h"

namespace {
// Appends n when it is new, positive and names one of count records.
void AddUsedNumber(std::vector<std::int32_t>& numbers, std::int32_t n, std::int32_t count)
{
    // With 5 records, numbers 1 to 5 pass, while 0 and 6 are dropped. The search keeps the list
    // free of repeats and in order of first use, not sorted.
    if (n > 0 && n <= count && std::find(numbers.begin(), numbers.end(), n) == numbers.end())
        numbers.push_back(n);
}

// A null on either side matches nothing, not even another null. The comparison is exact, including
// case.
bool SameName(const char* name, const char* wanted)
{
    return name != nullptr && wanted != nullptr && std::strcmp(name, wanted) == 0;
}

template <class T>
T* FindByName(const TElementList<T>& list, const char* name)
{
    // When several records share a name, the first in the list is answered.
    for (T* item : list)
        if (item != nullptr && SameName(item->GetName(), name))
            return item;
    return nullptr;
}

// The action numbers of the load elements of one class: every one on the
// runs, then the first of each node.
template <class Load, class RunNext, class NodeNext>
void VisitActionNumbers(const std::vector<const TSuperElement*>& runs, const TElementList<TNode>& nodes,
                        RunNext runNext, NodeNext nodeNext, auto&& visit)
{
    for (const TSuperElement* run : runs) {
        int cursor = RestartIteration;
        // When visit answers false the whole walk ends, nodes included, which lets a search stop
        // at its first hit. Collectors must answer true to see the rest.
        while (const Load* load = (run->*runNext)(&cursor))
            if (!visit(load->ActionNumber))
                return;
    }
    TNodeCursor cursor(nodes);
    while (const Load* load = nodeNext(cursor))
        if (!visit(load->ActionNumber))
            return;
}

// Copies pointers only, so the runs still belong to the pipeline and the result should be used
// while they exist.
std::vector<const TSuperElement*> AllRuns(const TElementList<TSuperElement>& runs)
{
    return std::vector<const TSuperElement*>(runs.begin(), runs.end());
}

// Null entries are dropped here because the walks that use the result call methods on each run
// without checking it.
std::vector<const TSuperElement*> GivenRuns(const std::vector<TSuperElement*>& runs)
{
    std::vector<const TSuperElement*> list;
    for (const TSuperElement* run : runs)
        if (run != nullptr)
            list.push_back(run);
    return list;
}

} // namespace

TGroundProps* TPipeline::GetGroundProps(std::int32_t index) const
{
    return GroundPropsList.At(index);
}

// Answers the position of the first equal record, counted from 0, or -1. Null entries still
// advance the position, so it matches the index taken by GetGroundProps.
std::int32_t TPipeline::IndexOfGroundProps(const TGroundProps& record) const
{
    std::int32_t i = 0;
    for (const TGroundProps* props : GroundPropsList) {
        if (props != nullptr && props->Equals(record))
            return i;
        ++i;
    }
    return -1;
}

std::int32_t TPipeline::CollectUsedGroundProps(const std::vector<TSuperElement*>& runs,
                                               std::vector<std::int32_t>& numbers) const
{
    numbers.clear();
    const std::int32_t count = GroundPropsList.GetCount();
    for (const TSuperElement* run : GivenRuns(runs)) {
        int cursor = RestartIteration;
        // Each soil element can name up to three records. With 4 records in the list, an element
        // holding 2, 2 and 5 adds only 2.
        while (const TGround* soil = run->NextGround(&cursor))
            for (std::int32_t n : {soil->GrnO, soil->GrnB, soil->GrnZ})
                AddUsedNumber(numbers, n, count);
    }
    return static_cast<std::int32_t>(numbers.size());
}

bool TPipeline::IsVibrAffectUsed(std::int32_t number) const
{
    bool used = false;
    VisitActionNumbers<TVibr>(AllRuns(Runs), Nodes, &TSuperElement::NextVibr, &TPipeline::NextVibrOnNodes,
                              [&](std::int32_t n) {
                                  // The flag is set anew for each element, so the walk has to stop
                                  // at the first match; otherwise a later element with another
                                  // number would reset it.
                                  used = n == number;
                                  return !used;
                              });
    return used;
}

bool TPipeline::IsDynAffectUsed(std::int32_t number) const
{
    bool used = false;
    VisitActionNumbers<TDyn>(AllRuns(Runs), Nodes, &TSuperElement::NextDyn, &TPipeline::NextDynOnNodes,
                             [&](std::int32_t n) {
                                 used = n == number;
                                 return !used;
                             });
    return used;
}

// Fills values with the distinct frequencies of the used actions in ascending order. It succeeds
// only when there are exactly count of them, and the array must have room for count. On false it
// may already be partly written and should not be used.
bool TPipeline::CollectVibrFrequencies(float* values, std::int32_t count) const
{
    std::int32_t collected = 0;
    std::int32_t number = 0;
    for (const TVibrAffect* action : VibrAffects) {
        // Counted before the null check, so a null entry still takes up its number and later
        // actions keep the ones that load elements refer to.
        ++number;
        if (action == nullptr || !IsVibrAffectUsed(number))
            continue;
        for (const TVibrHarmonic& harmonic : action->GetHarmonics()) {
            const float f = harmonic.Frequency;
            bool duplicate = false;
            for (std::int32_t i = 0; i < collected && !duplicate; ++i) {
                const double v = values[i];
                // Frequencies within one percent of a kept one are treated as the same. If 10 is
                // kept, 10.05 is dropped because it lies between 9.9 and 10.1, while 10.2 is kept
                // as a new value.
                duplicate = static_cast<float>(v * 0.99) <= f && f <= static_cast<float>(v * 1.01);
            }
            if (duplicate)
                continue;
            // Tested only after the duplicate check, so a full array still accepts repeats; one
            // more distinct frequency makes the call fail before anything is written past the end.
            if (collected == count)
                return false;
            values[collected++] = f;
        }
    }
    if (collected != count)
        return false;
    // A selection sort over the array, which moves the least remaining value to place i on each
    // pass.
    for (std::int32_t i = 0; i + 1 < count; ++i) {
        std::int32_t least = i;
        for (std::int32_t j = i + 1; j < count; ++j)
            if (values[j] < values[least])
                least = j;
        std::swap(values[i], values[least]);
    }
    return true;
}

// The given runs limit only the elements attached to runs. The nodes are those of the whole model,
// so an action used on any node can be collected even if none of these runs touches it.
std::int32_t TPipeline::CollectUsedVibrAffects(const std::vector<TSuperElement*>& runs,
                                               std::vector<std::int32_t>& numbers) const
{
    numbers.clear();
    const std::int32_t count = VibrAffects.GetCount();
    VisitActionNumbers<TVibr>(GivenRuns(runs), Nodes, &TSuperElement::NextVibr, &TPipeline::NextVibrOnNodes,
                              [&](std::int32_t n) {
                                  AddUsedNumber(numbers, n, count);
                                  return true;
                              });
    return static_cast<std::int32_t>(numbers.size());
}

// Works like CollectUsedVibrAffects, with numbers checked against the list of dynamic actions. The
// caller's list is cleared first, so the result counts this call's finds alone.
std::int32_t TPipeline::CollectUsedDynAffects(const std::vector<TSuperElement*>& runs,
                                              std::vector<std::int32_t>& numbers) const
{
    numbers.clear();
    const std::int32_t count = DynAffects.GetCount();
    VisitActionNumbers<TDyn>(GivenRuns(runs), Nodes, &TSuperElement::NextDyn, &TPipeline::NextDynOnNodes,
                             [&](std::int32_t n) {
                                 AddUsedNumber(numbers, n, count);
                                 return true;
                             });
    return static_cast<std::int32_t>(numbers.size());
}

std::int32_t TPipeline::IndexOfVibrAffect(const TVibrAffect& action) const
{
    return FindEqualVibrAffect(*this, action);
}

std::int32_t TPipeline::IndexOfDynAffect(const TDynAffect& action) const
{
    return FindEqualDynAffect(*this, action);
}

// Goes by the seismic load entries, not by the list of actions, so an accelerogram action that no
// entry names does not count.
bool TPipeline::UsesAccelerogramAction() const
{
    for (const TSeismParams* load : SeismParamsList)
        if (const TSeismAffect* action = load != nullptr ? GetSeismAffect(*this, load->ActionNumber) : nullptr)
            if (action->IsAccelerogram())
                return true;
    return false;
}

bool TPipeline::UsesSpectrumAction() const
{
    for (const TSeismParams* load : SeismParamsList)
        if (const TSeismAffect* action = load != nullptr ? GetSeismAffect(*this, load->ActionNumber) : nullptr)
            if (action->IsSpectrum())
                return true;
    return false;
}

TLoadVariant* TPipeline::FindLoadVariant(const char* name) const
{
    return FindByName(LoadVariants, name);
}

bool TPipeline::IsLoadVariantInCombinations(std::int32_t index) const
{
    for (const TLoadCombination* combination : LoadCombinations) {
        if (combination == nullptr)
            continue;
        // The index is checked against each combination that is reached, because each has its own
        // factor count. With no combinations nothing is checked and the answer is false.
        if (index < 0 || index >= combination->GetFactorCount())
            ThrowText("Нарушение дипазона");
        // A NaN factor is not 0 either.
        if (!(combination->GetFactor(index) == 0.0f))
            return true;
    }
    return false;
}

// The pipeline owns its load variants: each is taken off the list before it is deleted, so the
// list does not hold a pointer to a freed variant.
void TPipeline::ClearLoadVariants()
{
    while (!LoadVariants.IsEmpty()) {
        TLoadVariant* variant = LoadVariants.RemoveFirst();
        if (variant == nullptr)
            break;
        delete variant;
    }
    // The segments' Loads are emptied along with the variants, so no segment keeps load entries
    // from before the call.
    for (const TSuperElement* run : Runs)
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if (TSegment* segment = run->GetSection(i)->Segment)
                segment->Loads.Resize(0);
}

TPart* TPipeline::FindPart(const char* name) const
{
    return FindByName(Parts, name);
}
