/*
 * Names a tee's types, turns its values into text and back, works out its material density and
 * lets several tees be edited through one template. The template methods share one pairwise
 * visitor over the thirty values, in which a value holding the not-given pattern is passed over.
 * Type names and the flexibility option depend on the norm code, which the tee reads from its
 * pipeline at each call. Sizes stay in millimetres inside the tee; the unit factor is applied just
 * where text is written or parsed.
 */
#include "Troinik.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "CodeTables.h"
#include "Colors.h"
#include "ElementColors.h"
#include "Pipeline.h"
#include "PointValues.h"
#include "QuantityInfo.h"
#include "UndoRecord.h"
#include "UnitGroup.h"

namespace {
constexpr std::uint32_t TeeTypeQuantity = 1195;
constexpr std::uint32_t TeePodatlQuantity = 1196;
constexpr std::uint32_t TeeSizesQuantity = 1197;
constexpr double Pi = 3.14159265358979323846;
// A pipeline's norm until one is chosen.
constexpr int DefaultNormCode = 1;

// An unordered pair counts as different: NaN against NaN answers true, while 0.0 and -0.0 count as
// equal.
bool Differs(const float& a, const float& b)
{
    return !(a == b);
}

bool Differs(const std::int32_t& a, const std::int32_t& b)
{
    return a != b;
}

// Visits the thirty values of two tees pairwise.
template <class A, class B, class F>
void ForEachTeeValue(A& a, B& b, F&& visit)
{
    // Fields are float or int32, so a visitor has to accept both. A value added to TTroinikValues
    // has to be added here as well, or the template methods, the matching and the undo snapshots
    // pass over it.
    visit(a.Type, b.Type);
    visit(a.Podatl, b.Podatl);
    visit(a.Dmag, b.Dmag);
    visit(a.Smag, b.Smag);
    visit(a.S1mag, b.S1mag);
    visit(a.Dst, b.Dst);
    visit(a.Sst, b.Sst);
    visit(a.S1st, b.S1st);
    visit(a.NeckRin, b.NeckRin);
    visit(a.NeckRout, b.NeckRout);
    visit(a.Sn, b.Sn);
    visit(a.Bn, b.Bn);
    visit(a.Lst, b.Lst);
    visit(a.Hb, b.Hb);
    visit(a.Sb, b.Sb);
    visit(a.Form, b.Form);
    visit(a.Mass, b.Mass);
    visit(a.Lmag, b.Lmag);
    visit(a.Density, b.Density);
    visit(a.ByMass, b.ByMass);
    visit(a.Construction, b.Construction);
    visit(a.Gamma, b.Gamma);
    visit(a.ZoneHalfLength, b.ZoneHalfLength);
    visit(a.ZoneHeight, b.ZoneHeight);
    visit(a.Ksi, b.Ksi);
    visit(a.K, b.K);
    visit(a.DT1, b.DT1);
    visit(a.DT2, b.DT2);
    visit(a.B1, b.B1);
    visit(a.B2, b.B2);
}

// Null for a null element as well as for another kind of element, so callers test one result for
// both cases.
const TTroinik* AsTee(const TElement* element)
{
    return dynamic_cast<const TTroinik*>(element);
}

const char* const TwoTypes[] = {"Сварной", "Штампованный"};
const char* const ThreeTypes[] = {"Сварной без укрепляющих накладок", "Сварной с укрепляющими накладками",
                                  "Штампованный и штампосварной"};
const char* const FourTypes[] = {"Сварной без укрепляющих накладок", "Сварной с укрепляющими накладками",
                                 "Штампосварной", "Штампованный с вытянутой горловиной"};
const char* const NozzleNormTypes[] = {"Тип 1", "Тип 2", "Приварной патрубок"};

// A type is its position in the list plus one, so the order of the texts must not change: type 2
// under norm 3 is the welded tee with pads, under norm 0 the stamped one.
const char* const* TypeListOf(int normCode, int& count)
{
    switch (normCode) {
    case 0: case 1: case 2: case 8: case 403: case 404:
        count = 2;
        return TwoTypes;
    case 3: case 4: case 402:
        count = 3;
        return ThreeTypes;
    case 202: case 302:
        count = 4;
        return FourTypes;
    case 702:
        count = 3;
        return NozzleNormTypes;
    default:
        count = 0;
        return nullptr;
    }
}

// The current factor and name of the quantity's unit group; 1 and "" without one.
double UnitFactor(const TQuantityInfo* quantity, const char** name)
{
    const CUnitGroup* group = quantity->GetUnitGroup();
    if (name != nullptr)
        *name = group != nullptr ? group->GetCurrentName() : "";
    const double factor = group != nullptr ? group->GetCurrentFactor() : 1.0;
    // FormatValue divides by this factor, so zero and non-finite factors are replaced by 1.
    return factor != 0.0 && std::isfinite(factor) ? factor : 1.0;
}

const char* SkipSpaces(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    return p;
}

// Up to four numbers of "D x S, d x s"; answers how many were read.
int ParseSizes(const char* text, float (&sizes)[4])
{
    const char* p = text;
    const char* end = text + std::strlen(text);
    // The separator expected after each of the first three numbers. "57 x 3.5, 32" reads 57, 3.5
    // and 32, finds no further separator and answers 3.
    const char separators[] = {'x', ',', 'x'};
    for (int i = 0; i < 4; ++i) {
        p = SkipSpaces(p, end);
        const auto [next, error] = std::from_chars(p, end, sizes[i]);
        // On failure from_chars leaves sizes[i] as it was, so the caller's preset value survives.
        // "108 x" answers 1.
        if (error != std::errc())
            return i;
        p = SkipSpaces(next, end);
        // Text after the fourth number is ignored, which lets the unit name written by FormatValue
        // stand there.
        if (i == 3)
            return 4;
        if (p >= end || (*p != separators[i] && !(separators[i] == 'x' && (*p == 'X'))))
            return i + 1;
        ++p;
    }
    return 4;
}
} // namespace

const char* GetTeeTypeName(int normCode, int type)
{
    int count = 0;
    const char* const* names = TypeListOf(normCode, count);
    return type >= 1 && type <= count ? names[type - 1] : "";
}

// Zero means that the norm has no type list, not that types are forbidden; the model check relies
// on this.
int GetTeeTypeCount(int normCode)
{
    int count = 0;
    TypeListOf(normCode, count);
    return count;
}

TTroinik::TTroinik() = default;

TTroinik::TTroinik(TPipeline* pipeline)
{
    if (pipeline == nullptr)
        return;
    SetPipeline(pipeline);
    Podatl = pipeline->NormCode == 2 || pipeline->NormCode == 3 ? 1 : 0;
}

TTroinik::~TTroinik() = default;

TElement* TTroinik::CreateNew() const
{
    return new TTroinik();
}

TElement* TTroinik::Clone() const
{
    auto* copy = new TTroinik();
    copy->Assign(*this);
    return copy;
}

void TTroinik::Assign(const TTroinik& other)
{
    // Copies the thirty values alone. The state of the base element, its pipeline included, is not
    // carried over, and so Clone does not pass it on either.
    if (&other != this)
        static_cast<TTroinikValues&>(*this) = other;
}

CVector3D TTroinik::GetDisplayColor(bool bodies) const
{
    return ElementTableColor(ColorTrn, bodies);
}

int TTroinik::NormCode() const
{
    const TPipeline* pipeline = GetPipeline();
    return pipeline != nullptr ? pipeline->NormCode : DefaultNormCode;
}

bool TTroinik::UsesShellFlexibility() const
{
    // Type and Form decide the answer, so a template in which either is not given answers no.
    // Podatl is not consulted.
    if (!IsGivenValue(&Type) || !IsGivenValue(&Form))
        return false;
    return HasComplianceOption(NormCode());
}

float TTroinik::ComputeDensity() const
{
    if (ByMass == 0)
        return Density;
    // A size without a value would enter the formula as a number, so the answer is 0 instead.
    const float* sizes[] = {&Dmag, &Smag, &Dst, &Sst};
    for (const float* size : sizes)
        if (!IsGivenValue(size))
            return 0.0f;
    const double R = Dmag / 2.0;
    const double r = R - Smag;
    const double Rb = Dst / 2.0;
    const double rb = Rb - Sst;
    // Two tubes, each a ring area times a length, with mm3 turned into m3. Dmag 100, Smag 10 and
    // Lmag 1000 with Lst 0 give pi * (2500 - 1600) * 1000 mm3, about 0.00283 m3; a mass of 22.2 kg
    // is then about 7.85 t/m3.
    const double volume = (Lmag * Pi * (R * R - r * r) + Lst * Pi * (Rb * Rb - rb * rb)) * 1e-9;
    // Default lengths are zero: no volume, no density rather than a division by zero.
    if (!(volume > 0.0) || !std::isfinite(volume))
        return 0.0f;
    const double density = Mass * 0.001 / volume;
    return std::isfinite(density) ? static_cast<float>(density) : 0.0f;
}

// --- multiple selection -----------------------------------------------------

void TTroinik::AssignGiven(const TElement* other)
{
    const TTroinik* tee = AsTee(other);
    if (tee == nullptr || tee == this)
        return;
    ForEachTeeValue(*this, *tee, [](auto& mine, const auto& theirs) {
        if (IsGivenValue(&theirs))
            mine = theirs;
    });
}

void TTroinik::MarkDifferences(const TElement* other)
{
    const TTroinik* tee = AsTee(other);
    if (tee == nullptr || tee == this)
        return;
    ForEachTeeValue(*this, *tee, [](auto& mine, const auto& theirs) {
        // Folds one more tee into a common template. With Dmag 57, 57 and 89 the value survives
        // the second tee and is marked at the third; once marked it stays so, because a not-given
        // value is skipped.
        if (IsGivenValue(&mine) && Differs(mine, theirs))
            SetNotGivenValue(&mine);
    });
}

bool TTroinik::IsSameClass(const TElement* other) const
{
    const TTroinik* tee = AsTee(other);
    return tee != nullptr && tee->Form == Form;
}

bool TTroinik::MatchesGiven(const TElement* other) const
{
    const TTroinik* tee = AsTee(other);
    if (tee == nullptr)
        return false;
    bool matches = true;
    ForEachTeeValue(*this, *tee, [&](const auto& mine, const auto& theirs) {
        // A value not given on either side matches anything, so a template with nothing given
        // matches every tee.
        if (IsGivenValue(&mine) && IsGivenValue(&theirs) && Differs(mine, theirs))
            matches = false;
    });
    return matches;
}

bool TTroinik::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const TTroinik* tee = AsTee(other);
    if (tee == nullptr)
        return false;
    bool changes = false;
    ForEachTeeValue(*this, *tee, [&](auto& mine, const auto& theirs) {
        // The tee's values are not changed here. The method answers whether the template differs
        // in a given value and hands the address and size of each such value to the undo record,
        // which may be null.
        if (IsGivenValue(&theirs) && Differs(mine, theirs)) {
            changes = true;
            if (undo != nullptr)
                undo->AddSnapshot(&mine, sizeof mine, UndoAllFlags);
        }
    });
    return changes;
}

bool TTroinik::IsUndefined() const
{
    bool all = true;
    // The visitor needs two tees, so this one is passed twice and the second value is ignored.
    ForEachTeeValue(*this, *this, [&](const auto& mine, const auto&) {
        if (IsGivenValue(&mine))
            all = false;
    });
    return all;
}

void TTroinik::SetUndefined()
{
    ForEachTeeValue(*this, *this, [](auto& mine, const auto&) { SetNotGivenValue(&mine); });
}

// --- named quantities -------------------------------------------------------

char* TTroinik::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (quantity == nullptr || buffer == nullptr || size == 0)
        return TElement::FormatValue(quantity, buffer, size);
    switch (quantity->id) {
    case TeeTypeQuantity:
        // A not-given value leaves the buffer untouched, here and in the cases below, so the
        // caller has to pass one that already holds a terminated text.
        if (IsGivenValue(&Type))
            std::snprintf(buffer, size, "%s", GetTeeTypeName(NormCode(), Type));
        return buffer;
    case TeePodatlQuantity:
        if (!IsGivenValue(&Podatl))
            return buffer;
        if (Podatl == 1 || Podatl == 0)
            std::snprintf(buffer, size, "%s", Podatl == 1 ? "Да" : "Нет");
        else
            std::snprintf(buffer, size, "%d", static_cast<int>(Podatl));
        return buffer;
    case TeeSizesQuantity: {
        // The four sizes form one text, so a single one without a value suppresses them all.
        const float* sizes[] = {&Dmag, &Smag, &Dst, &Sst};
        for (const float* value : sizes)
            if (!IsGivenValue(value))
                return buffer;
        const char* unit = "";
        const double factor = UnitFactor(quantity, &unit);
        // Stored millimetres are divided by the factor: 57, 3.5, 32 and 3 with factor 10 and unit
        // "cm" print as "5.7 x 0.35, 3.2 x 0.3 cm".
        std::snprintf(buffer, size, "%g x %g, %g x %g %s", Dmag / factor, Smag / factor, Dst / factor, Sst / factor,
                      unit);
        return buffer;
    }
    default:
        return TElement::FormatValue(quantity, buffer, size);
    }
}

bool TTroinik::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    if (quantity == nullptr || (quantity->id != TeePodatlQuantity && quantity->id != TeeSizesQuantity))
        return TElement::SetValue(quantity, text, number);
    // When the quantity carries a tee as its filter template, the value goes into that tee and
    // this one stays unchanged.
    auto* target = dynamic_cast<TTroinik*>(quantity->filterTemplate);
    if (target == nullptr)
        target = this;
    if (quantity->id == TeePodatlQuantity) {
        if (number != nullptr)
            std::memcpy(&target->Podatl, number, sizeof target->Podatl);
        // Handled after the number, so the text wins when both are passed.
        if (text != nullptr)
            target->Podatl = MatchTextNoCase(text, "Нет", "Да") - 1;
        return true;
    }
    if (text == nullptr)
        return true;
    // Sizes the text does not give keep their values.
    float sizes[4] = {target->Dmag, target->Smag, target->Dst, target->Sst};
    const int count = ParseSizes(text, sizes);
    const double factor = UnitFactor(quantity, nullptr);
    float* fields[] = {&target->Dmag, &target->Smag, &target->Dst, &target->Sst};
    // Only the numbers that were read are scaled. The rest are already in millimetres, and
    // multiplying them would corrupt them: "5.7 x 0.4" with factor 10 writes 57 and 4 and leaves
    // Dst and Sst alone.
    for (int i = 0; i < count; ++i)
        *fields[i] = static_cast<float>(sizes[i] * factor);
    return true;
}

void TTroinik::MarkValueMixed(const TQuantityInfo* quantity, int index)
{
    if (quantity == nullptr || quantity->id != TeeSizesQuantity) {
        TElement::MarkValueMixed(quantity, index);
        return;
    }
    auto* target = dynamic_cast<TTroinik*>(quantity->filterTemplate);
    if (target == nullptr)
        target = this;
    // The sizes are shown as one text, so they become mixed together, even if just one of them
    // differs.
    float* fields[] = {&target->Dmag, &target->Smag, &target->Dst, &target->Sst};
    for (float* field : fields)
        SetNotGivenValue(field);
}

bool TTroinik::HasComplianceOption(int normCode) const
{
    // Tested before the norm, so an insert answers yes even under a norm the switch does not list.
    if (Form == TeeFormInsert)
        return true;
    // The same type number means different things under different norms, so these cases have to
    // follow the lists in TypeListOf. Norm 7 has no list and answers without looking at the type.
    switch (normCode) {
    case 0:
    case 1:
    case 2:
    case 8:
    case 403:
    case 404: return Type == 1;
    case 3:
    case 4:
    case 202:
    case 302:
    case 402: return Type == 1 || Type == 2;
    case 702: return Type == 3;
    case 7: return true;
    default: return false;
    }
}
