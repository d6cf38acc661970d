// Item arithmetic, captions and the stress stage tests of the static results.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "LoadVariant.h"
#include "Pipeline.h"
#include "ResStac.h"
#include "SeismAffect.h"
#include "StageTables.h"
#include "TextError.h"

namespace {

const char* const MaxOverStagesCaption = "Максимум относительных напряжений по всем этапам";
const char* const EmptyName = "пусто";

// Serves both load variants and load combinations. An index outside the list gives null, which the
// caption builders replace with EmptyName instead of failing.
template <class List>
const char* EntryName(const List& list, std::int32_t index)
{
    if (index < 0 || index >= list.GetCount())
        return nullptr;
    return list.At(index)->GetShortName(64);
}

bool IsCodeIn(std::int32_t code, std::initializer_list<std::int32_t> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Stage codes that the maximum over stages leaves out, by norm.
bool IsExcludedFromMaximum(std::int32_t norm, std::int32_t code)
{
    // Used only by AccumulateMaxRelativeStress. Norms without a case, such as 8 and 404, leave
    // nothing out here.
    switch (norm) {
    case 0: return code == 7;
    case 1: return IsCodeIn(code, {4, 5, 10, 11, 12});
    case 2: return code == 4;
    case 4: return IsCodeIn(code, {3, 5, 6, 10, 11, 12});
    case 202: return code == 6;
    case 403: return IsCodeIn(code, {3, 5, 6, 22, 23, 24});
    default: return false;
    }
}

} // namespace

std::int32_t TResStac::GetNorm() const
{
    // Without a pipeline the object behaves as under norm 1, so the table lookup and the norm
    // switches still get a defined value.
    return Pipeline != nullptr ? Pipeline->NormCode : 1;
}

const TStageRecord* TResStac::GetStressTable() const
{
    return FindStressStageTable(GetNorm());
}

const std::vector<std::int32_t>& TResStac::StagesOf(TStaticItemKind kind) const
{
    switch (kind) {
    case DisplacementItems: return DisplacementStages;
    case ForceItems: return ForceStages;
    case StressItems: return StressStages;
    // The default serves the support loads, so a new item kind would silently use their stages
    // until it gets its own case.
    default: return SupportLoadStages;
    }
}

std::int32_t TResStac::PerGroupOf(TStaticItemKind kind) const
{
    // The kind is the array index, so the order here must match the values of TStaticItemKind; the
    // same holds for the totals in ItemCount.
    const std::int32_t counts[] = {DisplacementItemsPerGroup, ForceItemsPerGroup, StressItemsPerGroup,
                                   LoadItemsPerGroup};
    return counts[kind];
}

bool TResStac::IsPerVariant(TStaticItemKind kind, std::int32_t code) const
{
    switch (kind) {
    case DisplacementItems: return IsPerVariantDisplacementStage(code);
    case ForceItems: return IsPerVariantForceStage(code);
    // Only stresses need the norm to decide whether a stage is repeated for each load variant.
    case StressItems: return IsPerVariantStressStage(GetNorm(), code);
    default: return IsPerVariantSupportLoadStage(code);
    }
}

std::int32_t TResStac::ItemCount(TStaticItemKind kind) const
{
    const std::int32_t totals[] = {DisplacementItemTotal, ForceItemTotal, StressItemTotal, LoadItemTotal};
    return totals[kind];
}

// Items are numbered with the S stages first, as group 0, then one block of per-variant stages for
// each further group. With S = 5 and 3 per group, item 4 is in group 0, items 5 to 7 in group 1
// and item 8 in group 2.
std::int32_t TResStac::ItemGroup(TStaticItemKind kind, std::int32_t item) const
{
    const auto count = static_cast<std::int32_t>(StagesOf(kind).size());
    if (item < 0)
        return -1;
    if (item < count)
        return 0;
    // Without per-variant stages no item lies beyond the stages.
    const std::int32_t per = PerGroupOf(kind);
    return per > 0 ? (item - count) / per + 1 : -1;
}

// The inverse of ItemGroup and ItemPosition. With 5 stages and 3 per group, position 1 of group 2
// is 1 + 5 + 3 = 9. The position is not checked against the size of the group.
std::int32_t TResStac::ItemIndex(TStaticItemKind kind, std::int32_t position, std::int32_t group) const
{
    if (group == 0)
        return position;
    return position + static_cast<std::int32_t>(StagesOf(kind).size()) + (group - 1) * PerGroupOf(kind);
}

std::int32_t TResStac::ItemPosition(TStaticItemKind kind, std::int32_t item, std::int32_t group) const
{
    const auto count = static_cast<std::int32_t>(StagesOf(kind).size());
    // Stress item S is the maximum over the stages of group 0, kept as it is.
    if (item < count || (kind == StressItems && item == count))
        return item;
    // The group must be the item's own; it is taken on trust, and a wrong one gives a position
    // outside the block.
    return item - count - (group - 1) * PerGroupOf(kind);
}

std::int32_t TResStac::ItemToStage(TStaticItemKind kind, std::int32_t item) const
{
    const std::vector<std::int32_t>& stages = StagesOf(kind);
    const auto count = static_cast<std::int32_t>(stages.size());
    if (item < 0)
        return -1;
    if (item < count)
        return item;
    const std::int32_t per = PerGroupOf(kind);
    if (per <= 0)
        return -1;
    // The remainder is the position inside a group, and the loop finds the per-variant stage with
    // that rank. With 5 stages, of which 0, 2 and 3 are per-variant, item 9 gives (9 - 5) % 3 = 1
    // and so stage 2.
    std::int32_t j = (item - count) % per;
    for (std::int32_t k = 0; k < count; ++k)
        if (IsPerVariant(kind, stages[static_cast<std::size_t>(k)]) && j-- == 0)
            return k;
    return -1;
}

// The displacement (forces false) or force item of a stress item: below S
// the stage of the stress row's load state; beyond, the first item of the
// group counted past the n stages that are no test or extra state.
std::int32_t TResStac::StressItemToStaticItem(std::int32_t item, bool forces) const
{
    const auto count = static_cast<std::int32_t>(StressStages.size());
    if (item < 0)
        return -1;
    if (item < count) {
        const TStageRecord* row = FindStageRecord(GetStressTable(), StressStages[static_cast<std::size_t>(item)]);
        if (row == nullptr)
            return -1;
        return forces ? FindForceStage(row->StaticStage) : FindDisplacementStage(row->StaticStage);
    }
    if (StressItemsPerGroup <= 0)
        return -1;
    // n is counted over the displacement stages even when a force item is wanted.
    std::int32_t n = 0;
    for (const std::int32_t code : DisplacementStages)
        n += !IsCodeIn(code, {5, 8, 9, 10});
    // g counts from zero, so the first group beyond the stages adds nothing. With 7 displacement
    // stages, n = 4, 3 displacement items per group and g = 1, the result is 7 + 4 + 3 = 14.
    const std::int32_t g = (item - count) / StressItemsPerGroup;
    if (forces)
        return n + static_cast<std::int32_t>(ForceStages.size()) + g * ForceItemsPerGroup;
    return static_cast<std::int32_t>(DisplacementStages.size()) + n + g * DisplacementItemsPerGroup;
}

// Picks a stage code by norm and returns its place in StressStages, not the code itself: under
// norm 403, stages {1, 8} give 1. The result is -1 when the results hold no such stage.
std::int32_t TResStac::FindReferenceStressStage() const
{
    std::int32_t code = 0;
    switch (GetNorm()) {
    case 0: case 1: case 2: case 3: case 4: case 8: case 402: code = 2; break;
    case 7: case 202: case 302: code = 1; break;
    case 403: case 404: code = 8; break;
    case 702: code = 3; break;
    default: code = 0; break;
    }
    const auto it = std::find(StressStages.begin(), StressStages.end(), code);
    return it == StressStages.end() ? -1 : static_cast<std::int32_t>(it - StressStages.begin());
}

// --- captions ---

char* TResStac::ItemCaption(TStaticItemKind kind, const TStageRecord* table, const char* missing,
                            const TResultSelector& item, char* buffer) const
{
    // An item that maps to no stage gives null, which callers can skip, while a stage that has no
    // row in the table raises an error with the text in missing.
    const std::int32_t stage = ItemToStage(kind, item.Item);
    const std::vector<std::int32_t>& stages = StagesOf(kind);
    if (stage < 0 || static_cast<std::size_t>(stage) >= stages.size())
        return nullptr;
    const TStageRecord* row = FindStageRecord(table, stages[static_cast<std::size_t>(stage)]);
    if (row == nullptr)
        ThrowText(missing);
    const auto count = static_cast<std::int32_t>(stages.size());
    if (item.Item < count) {
        std::snprintf(buffer, ItemNameSize, "%s", row->FullName);
        return buffer;
    }
    // The division below cannot meet a zero: ItemToStage returns a stage for an item beyond the
    // stages only if the group size is positive.
    const std::int32_t per = PerGroupOf(kind);
    const std::int32_t g = (item.Item - count) / per;
    const std::int32_t variants = VariantCount();
    // The first variant is group 0, so variants - 1 groups belong to the others and combinations
    // follow. With 10 stages, 4 per group and 3 variants, item 17 has g = 1 and is variant 2,
    // while item 18 has g = 2, hence c = 0 and combination 1.
    if (g < variants - 1) {
        const char* name = Pipeline != nullptr ? EntryName(Pipeline->LoadVariants, g + 1) : nullptr;
        std::snprintf(buffer, ItemNameSize, "%s (Вариант нагрузки №%d. %s)", row->ShortName, g + 1,
                      name != nullptr ? name : EmptyName);
    } else {
        const std::int32_t c = (item.Item - count - (variants - 1) * per) / per;
        const char* name = Pipeline != nullptr ? EntryName(Pipeline->LoadCombinations, c) : nullptr;
        std::snprintf(buffer, ItemNameSize, "%s (Комбинация нагрузок №%d. %s)", row->ShortName, c + 1,
                      name != nullptr ? name : EmptyName);
    }
    return buffer;
}

char* TResStac::GetDisplacementItemName(const TResultSelector& item, char* buffer, bool)
{
    // A negative item returns the buffer untouched, not null as in the other name methods, so the
    // caller must have put a valid string there first.
    if (item.Item < 0)
        return buffer;
    return ItemCaption(DisplacementItems, DisplacementStageTable, "Этап перемещений не найден", item, buffer);
}

char* TResStac::GetForceItemName(const TResultSelector& item, char* buffer, bool)
{
    if (item.Item < 0)
        return nullptr;
    return ItemCaption(ForceItems, ForceStageTable, "Этап усилий не найден", item, buffer);
}

char* TResStac::GetSupportLoadItemName(const TResultSelector& item, char* buffer, bool)
{
    if (item.Item < 0)
        return nullptr;
    return ItemCaption(LoadItems, SupportLoadStageTable, "Этап нагрузок не найден", item, buffer);
}

// The group is taken from the selector and not worked out from the item number, because the number
// of a maximum item can also be that of the first item in the next group.
char* TResStac::GetStressItemName(const TResultSelector& item, char* buffer, bool)
{
    if (item.Item < 0)
        return nullptr;
    const char* base = MaxOverStagesCaption;
    // The maximum has no stage row of its own and must be recognised before the stage lookup,
    // which would reject it or return another group's stage.
    if (!IsMaxOverStagesItem(item)) {
        const std::int32_t stage = StressItemToStage(item.Item);
        if (stage < 0 || static_cast<std::size_t>(stage) >= StressStages.size())
            return nullptr;
        const TStageRecord* row = FindStageRecord(GetStressTable(), StressStages[static_cast<std::size_t>(stage)]);
        if (row == nullptr)
            ThrowText("Этап напряжений не найден");
        base = item.Group != 0 ? row->ShortName : row->FullName;
    }
    const std::int32_t g = item.Group;
    const std::int32_t variants = VariantCount();
    if (g == 0) {
        // Group 0 has no bracket. Beyond it the group number is the variant index until the
        // variants run out: with 3 variants, group 2 is variant 2 and group 3 is combination 1.
        std::snprintf(buffer, ItemNameSize, "%s", base);
    } else if (g < variants) {
        const char* name = Pipeline != nullptr ? EntryName(Pipeline->LoadVariants, g) : nullptr;
        std::snprintf(buffer, ItemNameSize, "%s (Вариант нагрузки №%d. %s)", base, g,
                      name != nullptr ? name : EmptyName);
    } else {
        const char* name = Pipeline != nullptr ? EntryName(Pipeline->LoadCombinations, g - variants) : nullptr;
        std::snprintf(buffer, ItemNameSize, "%s (Комбинация нагрузок №%d. %s)", base, g - variants + 1,
                      name != nullptr ? name : EmptyName);
    }
    return buffer;
}

// Writes only the text that goes in brackets. Null means the item belongs to the stages
// themselves, which BuildResultItems uses to tell the two apart; the buffer is then an empty
// string.
char* TResStac::StressGroupCaption(std::int32_t item, char* buffer) const
{
    buffer[0] = '\0';
    const auto count = static_cast<std::int32_t>(StressStages.size());
    if (item < count || StressItemsPerGroup <= 0)
        return nullptr;
    // This text stays in place when a combination has no name, so the caller still gets a non-null
    // caption.
    std::snprintf(buffer, ItemNameSize, "%s", EmptyName);
    const std::int32_t g = (item - count) / StressItemsPerGroup;
    const std::int32_t variants = VariantCount();
    if (g + 1 < variants) {
        const char* name = Pipeline != nullptr ? EntryName(Pipeline->LoadVariants, g + 1) : nullptr;
        std::snprintf(buffer, ItemNameSize, "Вариант нагрузки №%d. %s", g + 1, name != nullptr ? name : EmptyName);
        return buffer;
    }
    const std::int32_t c = (item - count - (variants - 1) * StressItemsPerGroup) / StressItemsPerGroup;
    const char* name = Pipeline != nullptr ? EntryName(Pipeline->LoadCombinations, c) : nullptr;
    if (name != nullptr)
        std::snprintf(buffer, ItemNameSize, "Комбинация нагрузок №%d. %s", c + 1, name);
    return buffer;
}

// --- stress stage tests ---

bool TResStac::HasAllowables(const TResultSelector& item)
{
    const std::int32_t stage = StressItemToStage(item.Item);
    if (stage < 0 || static_cast<std::size_t>(stage) >= StressStages.size())
        return false;
    const TStageRecord* row = FindStageRecord(GetStressTable(), StressStages[static_cast<std::size_t>(stage)]);
    // A row with UnitGroup -1 has no allowable to compare with, so WriteStressChecks passes over
    // its stage.
    return row != nullptr && row->UnitGroup != -1;
}

// Exists only under norm 1 and for selectors of Kind 1. The maximum comes right after the last
// item of its group, where the next block begins: with 5 stages and 3 per group, item 8 is the
// maximum if Group is 1 but an ordinary stage if Group is 2.
bool TResStac::IsMaxOverStagesItem(const TResultSelector& item)
{
    if (GetNorm() != 1 || item.Kind != 1)
        return false;
    const auto count = static_cast<std::int32_t>(StressStages.size());
    if (item.Group == 0)
        return item.Item == count;
    return item.Group > 0 && StressItemPosition(item.Item, item.Group) == StressItemsPerGroup;
}

// These codes are left out of both the exceedance check and the maximum. An item without a stage
// gives false, so callers have to test for that case themselves.
bool TResStac::IsExcludedStressItem(std::int32_t item) const
{
    const std::int32_t stage = StressItemToStage(item);
    if (stage < 0 || static_cast<std::size_t>(stage) >= StressStages.size())
        return false;
    const std::int32_t code = StressStages[static_cast<std::size_t>(stage)];
    const std::int32_t norm = GetNorm();
    return (norm == 702 && code == 5) || (norm == 3 && IsCodeIn(code, {4, 9, 11, 13}));
}

// Loads the group's stages one after another into this object and has target keep the largest
// ratios after each. Whatever was loaded before is lost, and the last stage read stays. A stage
// that cannot be read is passed over, and the result is true in every case.
bool TResStac::AccumulateMaxRelativeStress(std::int32_t group, CResult* target)
{
    if (target == nullptr || group < 0)
        return true;
    const auto count = static_cast<std::int32_t>(StressStages.size());
    // With 5 stages and 3 per group, group 0 covers items 0 to 4 and group 2 covers items 8 to 10.
    // The maximum item itself is never among them.
    const std::int32_t first = group == 0 ? 0 : count + (group - 1) * StressItemsPerGroup;
    const std::int32_t n = group == 0 ? count : StressItemsPerGroup;
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t item = first + k;
        const std::int32_t stage = StressItemToStage(item);
        // The stage must be tested first, as it indexes StressStages in the last condition.
        if (stage < 0 || IsExcludedStressItem(item) ||
            IsExcludedFromMaximum(GetNorm(), StressStages[static_cast<std::size_t>(stage)]))
            continue;
        if (ReadStresses(TResultSelector{0, item, -1, group}))
            target->KeepMaxRatios(*this);
    }
    return true;
}

// The allowable is first divided by a factor of the norm, then multiplied by CF2 of the seismic
// action. Under norm 0, 130 becomes 100, and with CF2 = 1.5 the result is 150. Under norm 202 the
// division applies only up to category 5; norms without a case keep the value as given.
float TResStac::SeismicAllowableStress(float allowable, std::int32_t category, std::int32_t action) const
{
    float value = allowable;
    switch (GetNorm()) {
    case 0: case 8: value = allowable / 1.3f; break;
    case 1: case 2: case 3: case 302: value = allowable / 1.1f; break;
    case 202: value = category <= 5 ? allowable / 1.1f : allowable; break;
    default: break;
    }
    // Without a seismic action the factor is 1.
    const TSeismAffect* affect = Pipeline != nullptr ? Pipeline->FindSeismicAction(action) : nullptr;
    return affect != nullptr ? value * affect->CF2 : value;
}
