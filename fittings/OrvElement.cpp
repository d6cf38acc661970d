/*
 * Implements the part of the fitting base that needs no geometry: creating a fitting by its kind,
 * range-checked access to history points and seismic values, and reordering end forces for
 * display. The strength predicates run each result item's kind through two category tests under
 * the fitting's NormCode, and one match is enough. Indexed getters throw on a bad index, whereas
 * ShowsItemUnderOwnName answers false.
 */
#include "OrvElement.h"
#include "OrvJoint.h"

#include <cstdio>
#include <initializer_list>

#include "Cp1251.h"
#include "TextError.h"

namespace {
const char RangeText[] = "Нарушение дипазона";
}

void TOrvTHistory::Init()
{
    Points.clear();
    SROK = 25;
    Polymer = 0;
}

const TOrvTHistoryPoint& TOrvTHistory::GetPoint(int index) const
{
    if (index < 0 || index >= GetPointCount())
        ThrowText(RangeText);
    return Points[static_cast<std::size_t>(index)];
}

// Deletes the models still listed, so a document that shares them must call DetachModels first.
TOrvElement::~TOrvElement() { ClearModels(); }

void TOrvElement::RefuseRecord()
{
    ThrowText("Запись фитинга этого вида в файл не поддерживается");
}

// The caller owns the returned object.
TOrvElement* TOrvElement::CreateByKind(int kind)
{
    switch (kind) {
    case FittingTee:
        return new TOrvTroinik;
    case FittingElbow:
        return new TOrvElbow;
    case FittingReducer:
        return new TOrvReducer;
    case FittingExpansionJoint:
        return new TOrvCompense;
    case FittingJoint:
        return new TOrvJoint;
    case FittingPipe:
        return new TOrvPipe;
    default:
        return nullptr;
    }
}

std::int32_t TOrvElement::GetResultFlags(const std::string& stem) const
{
    return HasResults(stem);
}

float TOrvElement::GetSeismValue(int index) const
{
    if (index < 0 || index >= GetSeismValueCount())
        ThrowText(RangeText);
    return SeismicValues[static_cast<std::size_t>(index)];
}

void UnpackEndForces(const STAC_LOAD1& load, float out[4])
{
    const float* end = load.End(0);
    // Components 2 to 5 go out in order: out[0] is end[2] and out[3] is end[5].
    for (int k = 0; k < 4; ++k)
        out[k] = end[2 + k];
}

void UnpackEndForces(const STAC_LOAD2& load, float out[4])
{
    const float* end = load.End(0);
    // The force is component 1 here; component 2 is skipped, and the moments come from components
    // 3 to 5.
    out[0] = end[1];
    for (int k = 1; k < 4; ++k)
        out[k] = end[2 + k];
}

void UnpackEndForces(const STAC_LOAD3& load, float out[8])
{
    const float* run = load.End(0);
    const float* branch = load.End(2);
    // The last two branch components are swapped, 5 before 4, to put the torque ahead of the
    // out-of-plane moment.
    const float values[8] = {run[2], run[3], run[4], run[5], branch[2], branch[3], branch[5], branch[4]};
    for (int k = 0; k < 8; ++k)
        out[k] = values[k];
}

namespace {
TResultItem ItemOfKind(std::int32_t kind)
{
    // The category tests are members of TResultItem, so a temporary item carrying just the kind is
    // enough to ask them.
    TResultItem item;
    item.Kind = kind;
    return item;
}
} // namespace

bool StrengthKindTestA(std::int32_t norm, std::int32_t kind) { return ItemOfKind(kind).IsDamageCategory(norm); }

bool StrengthKindTestB(std::int32_t norm, std::int32_t kind) { return ItemOfKind(kind).IsCycleCountCategory(norm); }

bool TOrvElement::ShowsItemUnderOwnName(int index) const
{
    if (index < 0 || index >= static_cast<int>(ResultItems.size()))
        return false;
    const std::int32_t kind = ResultItems[static_cast<std::size_t>(index)].Kind;
    return StrengthKindTestA(NormCode, kind) || StrengthKindTestB(NormCode, kind);
}

bool TOrvElement::HasStrengthCheckA() const
{
    // An empty item list falls through to false.
    for (const TResultItem& item : ResultItems)
        if (StrengthKindTestA(NormCode, item.Kind))
            return true;
    return false;
}

bool TOrvElement::HasStrengthCheckB() const
{
    for (const TResultItem& item : ResultItems)
        if (StrengthKindTestB(NormCode, item.Kind))
            return true;
    return false;
}
