/*
 * Decides which result items a load stage yields under a given norm and gives each its caption.
 * BuildResultItem asks ChooseKind for a kind number, which picks one function per norm or pair of
 * norms; that kind is then looked up in the norm's stage table for the text. Kind 0 means no item
 * and is an ordinary answer, while a kind that the table lacks is an error. Kind numbers have
 * meaning only within their norm: stage 1 with sub-index 2 is kind 2 under norm 0 but kind 1 under
 * norm 202.
 */
#include "NormResultItems.h"

#include <cstdio>
#include <cstring>

#include "ResultItem.h"
#include "StacLoad.h"
#include "StageTables.h"
#include "TextError.h"

// Writes a name in either case; the result tells whether the stage has a caption of its own or got
// the numbered one. The buffer needs room for 24 bytes and for the longest caption with its end
// mark.
bool GetStageName(std::int32_t stage, char* buffer)
{
    // A temporary load serves only to reach the caption lookup, which goes by StageCode.
    STAC_LOAD1 load;
    load.StageCode = stage;
    const char* caption = load.GetStageCaption();
    if (caption[0] != '\0') {
        std::strcpy(buffer, caption);
        return true;
    }
    std::snprintf(buffer, 24, "Группа (%d)", static_cast<int>(stage));
    return false;
}

namespace {

// The kind (0: none) of a stage's item for sub-index 1 or 2, norm by norm.
// v is the norm variant; the conditions on it are the norms' own.
std::int32_t KindNorm0(std::int32_t stage, int sub, std::int32_t v)
{
    const bool first = sub == 1;
    switch (stage) {
    case 1: return first ? 0 : 2;
    case 3: return first ? 3 : 4;
    case 11: return first ? 0 : 6;
    case 22: return first ? 7 : 0;
    case 31: case 32: case 33:
        // The variant limits only sub-index 1 here: stage 32 gives kind 9 for v up to 0 and none
        // above, while sub-index 2 gives 12 for any v.
        if (first)
            return v <= 0 ? 8 + (stage - 31) : 0;
        return 11 + (stage - 31);
    default: return 0;
    }
}

std::int32_t KindNorm1(std::int32_t stage, int sub, std::int32_t v)
{
    const bool first = sub == 1;
    switch (stage) {
    case 1: return first ? 0 : 2;
    // The variant moves the items between stages 3 and 4: with v 0 only stage 3 has them, with a
    // positive v only stage 4, and there only for sub-index 2.
    case 3: return v <= 0 ? (first ? 5 : 6) : 0;
    case 4: return !first && v != 0 ? 7 : 0;
    case 11: return first ? 0 : 9;
    case 21: return first ? 3 : 0;
    case 22: return first ? 4 : 0;
    case 31: case 32: case 33:
        // Two runs of three kinds: stage 33 gives 12 for sub-index 1 and 15 for sub-index 2, and
        // neither when v is above 0.
        return v <= 0 ? (first ? 10 : 13) + (stage - 31) : 0;
    default: return 0;
    }
}

std::int32_t KindNorm2(std::int32_t stage, int sub, std::int32_t)
{
    const bool first = sub == 1;
    switch (stage) {
    case 1: return first ? 0 : 2;
    case 2: return first ? 3 : 0;
    case 3: return first ? 0 : 5;
    case 11: return first ? 0 : 8;
    // Shares kind 3 with stage 2 for sub-index 1, but adds kind 6 for sub-index 2, where stage 2
    // has none.
    case 21: return first ? 3 : 6;
    case 22: return first ? 4 : 0;
    case 31: case 32: case 33: return first ? 0 : 9 + (stage - 31);
    default: return 0;
    }
}

std::int32_t KindNorm202(std::int32_t stage, int sub, std::int32_t v)
{
    const bool first = sub == 1;
    switch (stage) {
    case 1: return first ? 0 : 1;
    // Variant 1 drops the sub-index 2 item here and for stage 22.
    case 2: case 21: return !first && v != 1 ? 2 : 0;
    // Variant 2 replaces both items of stage 3 by the single kind 4 of stage 4.
    case 3: return v != 2 ? (first ? 3 : 5) : 0;
    case 4: return !first && v == 2 ? 4 : 0;
    case 11: return first ? 0 : 7;
    case 22: return !first && v != 1 ? 6 : 0;
    case 31: case 32: case 33: return (first ? 18 : 21) + (stage - 31);
    default: return 0;
    }
}

std::int32_t KindNorm3(std::int32_t stage, int sub, std::int32_t)
{
    const bool first = sub == 1;
    switch (stage) {
    case 1: return first ? 0 : 2;
    case 2: return first ? 7 : 0;
    case 3: return first ? 3 : 4;
    case 4: return first ? 14 : 0;
    case 11: return first ? 0 : 6;
    // The kinds of stages 31 to 33 alternate between the sub-indexes, so the stage offset used for
    // other norms would give wrong numbers here.
    case 31: return first ? 8 : 9;
    case 32: return first ? 10 : 11;
    case 33: return first ? 12 : 13;
    default: return 0;
    }
}

std::int32_t KindNorm302(std::int32_t stage, int sub, std::int32_t)
{
    const bool first = sub == 1;
    switch (stage) {
    case 1: return first ? 0 : 1;
    case 3: return first ? 2 : 3;
    case 11: return first ? 0 : 4;
    // Stage 32 gives kind 10 for sub-index 1 and 13 for sub-index 2.
    case 31: case 32: case 33: return (first ? 9 : 12) + (stage - 31);
    default: return 0;
    }
}

std::int32_t KindNorm4(std::int32_t stage, int sub, std::int32_t)
{
    const bool first = sub == 1;
    switch (stage) {
    case 1: return first ? 1 : 2;
    // Three stages share one pair of kinds, so their items differ by load and not by kind.
    case 2: case 21: case 22: return first ? 4 : 7;
    case 3: return first ? 3 : 0;
    case 4: return first ? 8 : 9;
    case 11: return first ? 5 : 6;
    case 31: case 32: case 33: return first ? 10 + (stage - 31) : 0;
    default: return 0;
    }
}

// Sub-index 3 here is the equivalent stress; 1 and 2 of the stress stages
// (ring and longitudinal) give none.
std::int32_t KindNorm403(std::int32_t stage, int sub, std::int32_t)
{
    switch (stage) {
    case 1: return sub == 3 ? 3 : 0;
    case 2: case 21: case 22: return sub == 3 ? 8 : 0;
    // Stages 3 and 31 to 33 answer to sub-index 1 instead of 3; stage 33 gives kind 24.
    case 3: return sub == 1 ? 11 : 0;
    case 11: return sub == 3 ? 19 : 0;
    case 31: case 32: case 33: return sub == 1 ? 22 + (stage - 31) : 0;
    default: return 0;
    }
}

std::int32_t KindNorm7(std::int32_t stage, int sub, std::int32_t)
{
    if (sub != 1)
        return 0;
    switch (stage) {
    case 2: return 1;
    case 3: return 2;
    case 11: return 3;
    default: return 0;
    }
}

std::int32_t KindNorm702(std::int32_t stage, int sub, std::int32_t)
{
    const bool first = sub == 1;
    switch (stage) {
    case 2: return first ? 3 : 0;
    // The one stage of this norm that has an item for sub-index 2.
    case 3: return first ? 4 : 5;
    case 11: return first ? 8 : 0;
    default: return 0;
    }
}

std::int32_t ChooseKind(std::int32_t norm, std::int32_t variant, std::int32_t stage, int sub)
{
    // Handled before the general test because these two norms alone accept sub-index 3.
    if (norm == 403 || norm == 404)
        return sub >= 1 && sub <= 3 ? KindNorm403(stage, sub, variant) : 0;
    // Needed because most of the kind functions take anything other than 1 as sub-index 2; a 3 let
    // through would repeat that item.
    if (sub != 1 && sub != 2)
        return 0;
    switch (norm) {
    // Norm 8 shares the kinds of norm 0, as 402 does those of 4, yet the caption is still looked
    // up with the norm's own number.
    case 0: case 8: return KindNorm0(stage, sub, variant);
    case 1: return KindNorm1(stage, sub, variant);
    case 2: return KindNorm2(stage, sub, variant);
    case 202: return KindNorm202(stage, sub, variant);
    case 3: return KindNorm3(stage, sub, variant);
    case 302: return KindNorm302(stage, sub, variant);
    case 4: case 402: return KindNorm4(stage, sub, variant);
    case 7: return KindNorm7(stage, sub, variant);
    case 702: return KindNorm702(stage, sub, variant);
    default: return 0;
    }
}

} // namespace

// On false, work is left as it was. On success only the kind and caption are set; the load index
// is the caller's to fill.
bool BuildResultItem(std::int32_t norm, std::int32_t variant, std::int32_t stage, int subIndex, TResultItem& work)
{
    const std::int32_t kind = ChooseKind(norm, variant, stage, subIndex);
    if (kind == 0)
        return false;
    const TStageRecord* row = FindStageRecord(FindStressStageTable(norm), kind);
    // Reached when a kind function and the stage table disagree, so a new kind above needs its row
    // in the table of each norm that uses it.
    if (row == nullptr)
        ThrowText("Не может такого быть");
    work.Kind = kind;
    work.SetCaption(row->FullName);
    return true;
}
