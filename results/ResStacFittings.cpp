// The result items a fitting carries into its strength assessment: the stress
// criteria of the norm marked for fittings, with the largest stress and the
// smallest allowable stress the pipeline analysis found at the fitting.
#include <algorithm>
#include <cfloat>
#include <cstring>

#include "OrvElement.h"
#include "Pipeline.h"
#include "ResStac.h"
#include "StageTables.h"
#include "SuperElement.h"

// Appends to items without clearing it and returns how many of the new entries have no group
// caption. Kind and LoadIndex set here are what StressItemOfFittingItem later uses to find the
// stress item again, so the two methods must stay each other's inverse. Stresses are not read
// here; FillFittingResultItems does that.
std::int32_t TResStac::BuildResultItems(std::vector<TResultItem>& items, bool coating) const
{
    std::int32_t own = 0;
    const TStageRecord* table = GetStressTable();
    for (std::int32_t i = 0; i < StressItemCount(); ++i) {
        const std::int32_t stage = StressItemToStage(i);
        if (stage < 0 || stage >= static_cast<std::int32_t>(StressStages.size()))
            continue;
        const std::int32_t code = StressStages[static_cast<std::size_t>(stage)];
        // One call yields either the coating criteria or the others, so a caller that wants both
        // has to call twice.
        if (IsCoatingStressCode(code) != coating)
            continue;
        const TStageRecord* row = FindStageRecord(table, code);
        if (row == nullptr || row->ForFittings == 0)
            continue;
        TResultItem item;
        item.Kind = row->Code;
        // The load case of the item's own group: a test or a second variant
        // is assessed under its own loads, not under the first variant's.
        item.LoadIndex = ForceItemOfStressItem(i, row->StaticStage);
        char bracket[ItemNameSize];
        // A null caption marks an item of the stages themselves, which takes the full name and is
        // counted. Items of later groups take the short name with the load variant or combination
        // beside it.
        if (StressGroupCaption(i, bracket) != nullptr) {
            item.SetCaption(row->ShortName, bracket);
        } else {
            item.SetCaption(row->FullName);
            ++own;
        }
        items.push_back(item);
    }
    return own;
}

// A tee is looked up by its node, where several runs can meet; other kinds by a stretch of a
// single run.
void TResStac::FillFittingResultItems(TOrvElement& fitting)
{
    for (TResultItem& item : fitting.ResultItems) {
        if (fitting.GetKind() == FittingTee)
            FillTeeItem(item, fitting.NodeNumber);
        else
            FillRunItem(item, fitting.RunNumber, fitting.SectionIndex);
    }
}

std::int32_t TResStac::FindStressStageByCode(std::int32_t code) const
{
    const auto it = std::find(StressStages.begin(), StressStages.end(), code);
    return it == StressStages.end() ? -1 : static_cast<std::int32_t>(it - StressStages.begin());
}

// Finds the force item that belongs to the same group as a stress item. In group 0 the answer
// comes from the stress row's own load state and forceCode does not affect it. In later groups
// forceCode picks the stage, and the result is -1 if that stage is absent or not repeated per
// variant.
std::int32_t TResStac::ForceItemOfStressItem(std::int32_t item, std::int32_t forceCode) const
{
    const std::int32_t group = StressItemGroup(item);
    const std::int32_t stage = FindForceStage(forceCode);
    if (group <= 0 || stage < 0)
        return group == 0 ? StressItemToForceItem(StressItemToStage(item)) : -1;
    if (!IsPerVariant(ForceItems, ForceStages[static_cast<std::size_t>(stage)]))
        return -1;
    // Later groups hold only the per-variant stages, so the position counts just those before this
    // one. With stages flagged yes, no, yes, yes, stage 3 gets position 2.
    std::int32_t position = 0;
    for (std::int32_t k = 0; k < stage; ++k)
        position += IsPerVariant(ForceItems, ForceStages[static_cast<std::size_t>(k)]);
    return ForceItemIndex(position, group);
}

// Kind gives the stage and LoadIndex the group; a negative LoadIndex is treated as group 0, where
// item and stage number are the same. A result of -1 is refused by both readers below.
std::int32_t TResStac::StressItemOfFittingItem(const TResultItem& item) const
{
    const std::int32_t stage = FindStressStageByCode(item.Kind);
    const std::int32_t group = item.LoadIndex >= 0 ? ForceItemGroup(item.LoadIndex) : 0;
    if (stage < 0 || group <= 0)
        return stage;
    if (!IsPerVariant(StressItems, item.Kind))
        return -1;
    std::int32_t position = 0;
    for (std::int32_t k = 0; k < stage; ++k)
        position += IsPerVariant(StressItems, StressStages[static_cast<std::size_t>(k)]);
    return StressItemIndex(position, group);
}

// Reads one run's stresses straight from the main file, leaving the loaded results alone. Elements
// lie in the order of RunResults, each as four floats: stress and allowable at its start, then at
// its end. The pairs vector is changed only on success, and a run without elements succeeds with
// an empty one.
bool TResStac::ReadRunStressPairs(std::int32_t item, std::int32_t runNumber, std::vector<TStressPair>& pairs)
{
    if (item < 0 || item >= StressItemCount() || Pipeline == nullptr || !ShapeMatches(false))
        return false;
    const TSuperElement* run = Pipeline->FindRun(runNumber);
    std::int64_t before = 0;
    const TRunResult* record = nullptr;
    for (const TRunResult& candidate : RunResults) {
        if (candidate.Run == run) {
            record = &candidate;
            break;
        }
        // A run of n points has n - 1 elements. Earlier runs of 5 and 3 points give 4 + 2 = 6, so
        // this run's data starts 96 bytes into the item.
        before += std::max(candidate.PointCount - 1, 0);
    }
    // The null test on run is needed even when a record was found, since an unknown number would
    // match a record whose own Run is null.
    if (run == nullptr || record == nullptr)
        return false;
    const std::int64_t elements = std::max(record->PointCount - 1, 0);
    const std::int64_t at = ItemOffset(StressItems, item);
    // The whole run must fit in the file before memory is allocated for it.
    if (at < 0 || !MainFile.IsOpen() || at + 16 * before > MainFile.GetLength() - 16 * elements)
        return false;
    std::vector<float> values(static_cast<std::size_t>(4 * elements));
    if (!values.empty() && !MainFile.ReadAt(at + 16 * before, values.data(), values.size() * sizeof(float)))
        return false;
    pairs.clear();
    for (std::size_t e = 0; e < static_cast<std::size_t>(elements); ++e) {
        pairs.push_back({values[4 * e], values[4 * e + 1]});
        pairs.push_back({values[4 * e + 2], values[4 * e + 3]});
    }
    return true;
}

bool TResStac::ReadStressPairAtPoint(std::int32_t item, std::int32_t runNumber, std::int32_t point,
                                     TStressPair pairs[2])
{
    std::vector<TStressPair> ends;
    if (!ReadRunStressPairs(item, runNumber, ends) || ends.empty())
        return false;
    // Pairs come two per element, and the valid points run from 0 to the element count inclusive.
    const auto elements = static_cast<std::int32_t>(ends.size() / 2);
    if (point < 0 || point > elements)
        return false;
    // ends[2e] is element e's start, ends[2e + 1] its end.
    if (point == 0) {
        pairs[0] = pairs[1] = ends[0];
    } else if (point == elements) {
        // An inner point has two neighbours, an end point only one, which is then given twice.
        // With 4 elements, point 2 takes ends[3] and ends[4], while point 4 takes ends[7] for
        // both.
        pairs[0] = pairs[1] = ends[static_cast<std::size_t>(2 * elements - 1)];
    } else {
        pairs[0] = ends[static_cast<std::size_t>(2 * point - 1)];
        pairs[1] = ends[static_cast<std::size_t>(2 * point)];
    }
    return true;
}

// Gathers the largest stress and smallest allowable over the runs meeting at the node, then lets
// the tee's own record override them. PipeStress grows from the value the item already holds;
// PipeAllowable stays at FLT_MAX if nothing could be read.
void TResStac::FillTeeItem(TResultItem& item, std::int32_t nodeNumber)
{
    const std::int32_t stress = StressItemOfFittingItem(item);
    const auto tee = std::find(TeeNodeNumbers.begin(), TeeNodeNumbers.end(), nodeNumber);
    item.PipeAllowable = FLT_MAX;
    if (Pipeline != nullptr) {
        std::vector<TSegment*> segments;
        Pipeline->CollectSegmentsAtNode(nodeNumber, segments);
        for (const TSegment* segment : segments) {
            const TSuperElement* run = segment->GetRun();
            if (run == nullptr)
                continue;
            const std::int32_t point = run->GetStartNode() == nodeNumber ? 0 : run->LastResultPoint();
            TStressPair pairs[2];
            if (!ReadStressPairAtPoint(stress, run->GetNumber(), point, pairs))
                continue;
            // The node is an end of the run, where both pairs are equal, so the first is enough.
            item.PipeStress = std::max(item.PipeStress, pairs[0].Stress);
            item.PipeAllowable = std::min(item.PipeAllowable, pairs[0].Allowable);
        }
    }
    if (tee == TeeNodeNumbers.end())
        return;
    // A tee node's own record takes the place of what its runs gave.
    const std::int64_t at = ItemOffset(StressItems, stress);
    const std::int64_t position = tee - TeeNodeNumbers.begin();
    float record[2];
    // Tee records of 8 bytes follow the item's element data in the order of TeeNodeNumbers. With
    // 100 elements, the third tee lies at 1600 + 16 = 1616 bytes into the item. If the read fails,
    // the values from the runs remain.
    if (stress >= 0 && at >= 0 && MainFile.IsOpen() &&
        MainFile.ReadAt(at + 16 * std::int64_t{ElementTotal} + 8 * position, record, sizeof record)) {
        item.PipeStress = record[0];
        item.PipeAllowable = record[1];
    }
}

void TResStac::FillRunItem(TResultItem& item, std::int32_t runNumber, std::int32_t sectionIndex)
{
    const std::int32_t stress = StressItemOfFittingItem(item);
    std::vector<TStressPair> ends;
    item.PipeAllowable = FLT_MAX;
    const TSuperElement* run = Pipeline != nullptr ? Pipeline->FindRun(runNumber) : nullptr;
    if (run == nullptr || !ReadRunStressPairs(stress, runNumber, ends) || ends.empty())
        return;
    const auto elements = static_cast<std::int32_t>(ends.size() / 2);
    const std::int32_t next = run->FindVertexAfter(sectionIndex);
    const std::int32_t first = std::max(run->ResultPointOfSection(sectionIndex, 0), 0);
    // The stretch ends at the next vertex, or at the end of the run when there is none. Both
    // limits are clamped so that the loop stays within the pairs that were read.
    const std::int32_t last = std::min(next < 0 ? elements : run->ResultPointOfSection(next, 0), elements);
    const auto keep = [&](const TStressPair& pair) {
        item.PipeStress = std::max(item.PipeStress, pair.Stress);
        item.PipeAllowable = std::min(item.PipeAllowable, pair.Allowable);
    };
    // The two outer ends of the run are left out. With 3 elements and the full range, ends[1] to
    // ends[4] are kept and ends[0] and ends[5] are not; a run of one element contributes nothing
    // and leaves the allowable at FLT_MAX.
    for (std::int32_t e = first; e < last; ++e) {
        if (e != 0)
            keep(ends[static_cast<std::size_t>(2 * e)]);
        if (e != elements - 1)
            keep(ends[static_cast<std::size_t>(2 * e + 1)]);
    }
}
