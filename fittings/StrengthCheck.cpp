// The static and cyclic strength check of a fitting: the equivalent stress
// of the design norm at every result point of one item's load case, turned
// into cycles or damage by the item's category and, on request, divided by
// the item's allowable value.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "BaseFE.h"
#include "GridDoc.h"
#include "OrvElement.h"
#include "Show.h"
#include "ShowFE.h"
#include "ShowSE.h"

namespace {

// The elements near the mid-surface of a wall band.
constexpr std::int32_t MidSurfaceMask = 2 | 4 | 8;

// Mask 0 takes every shown element; otherwise one common bit is enough, so with MidSurfaceMask
// (14) flags 4 pass and flags 1 fail. The null test has to precede GetFlags.
bool Selected(const CShowFE& fe, std::int32_t mask)
{
    return fe.IsShown() && fe.GetElement() != nullptr && (mask == 0 || (fe.GetElement()->GetFlags() & mask) != 0);
}

// Every point of every element of the show, shown or not.
template <class F>
void ForEachPoint(CShow& show, F&& each)
{
    // Hidden elements are visited too, so after a conversion no point is left holding a stress
    // beside points that hold cycles or ratios. Maxima taken through Selected see shown elements
    // only.
    for (CShowSE* se : show.GetList())
        for (CShowFE* fe : se->elements)
            if (fe != nullptr)
                for (int p = 0; p < fe->pointCount; ++p)
                    each(fe->points[p]);
}

} // namespace

std::int32_t TOrvElement::GetStressMeasure(std::int32_t norm)
{
    switch (norm) {
    case 0:
    case 3:
    case 4:
    case 8:
    case 302:
    case 402:
    case 403:
    case 404:
        return 76;
    default:
        return 77;
    }
}

// Weight of the equivalent stress in MaxCombinedStress; the remainder goes to the largest
// principal value. P112 is used directly when SigD and Sigx are both nonzero, otherwise the
// smallest of up to four ratios. With Xi 300, Tau1 400, R1c 200 and Tau2 and R2c 0, the ratios are
// 0.75 and 100 / 346.4 = 0.289, so the weight is 0.289.
float TOrvElement::CombinedWeight() const
{
    if (SigD != 0.0f && Sigx != 0.0f)
        return P112;
    // The six inputs of the criterion; a term without its divisor drops out.
    const float a = Xi, b = Rpt, d1 = Tau1, d2 = Tau2, s1 = R1c, s2 = R2c;
    const float root3 = 1.7320508f;
    float w = FLT_MAX;
    if (d1 != 0.0f)
        w = std::min(w, a / d1);
    if (d2 != 0.0f)
        w = std::min(w, b / d2);
    if (s1 != 0.0f)
        w = std::min(w, (a - s1) / (root3 * s1));
    if (s2 != 0.0f)
        w = std::min(w, (b - s2) / (root3 * s2));
    // FLT_MAX still in place means that all four divisors were 0; a weight of 0 then leaves the
    // largest principal value alone.
    return w == FLT_MAX ? 0.0f : w;
}

// Leaves the stress in accumulated of the points, where the cycle, damage and division steps pick
// it up, and returns its maximum over the selected elements. With no selected element the result
// is -FLT_MAX.
float TOrvElement::MaxEquivalentStress(std::int32_t measure, bool masked, bool option, CShow& show) const
{
    (void)option;
    if (NormCode == 202 && NormOption == 2 && MatType <= 5)
        return MaxCombinedStress(CombinedWeight(), masked, show);
    const std::int32_t mask = masked && IsLayered() ? MidSurfaceMask : 0;
    float max = -FLT_MAX;
    for (CShowSE* se : show.GetList()) {
        se->ComputePointResults(measure, mask);
        for (CShowFE* fe : se->elements)
            if (fe != nullptr && Selected(*fe, mask))
                for (int p = 0; p < fe->pointCount; ++p)
                    max = std::max(max, fe->points[p].accumulated);
    }
    return max;
}

float TOrvElement::MaxCombinedStress(float weight, bool masked, CShow& show) const
{
    const std::int32_t mask = masked && IsLayered() ? MidSurfaceMask : 0;
    float max = -FLT_MAX;
    for (CShowSE* se : show.GetList())
        for (CShowFE* fe : se->elements)
            if (fe != nullptr && Selected(*fe, mask))
                for (int i = 0; i < fe->pointCount; ++i) {
                    CPointResult& p = fe->points[i];
                    float principal[3];
                    p.GetPrincipalValues(principal, false);
                    const float largest = std::max({std::fabs(principal[0]), std::fabs(principal[1]),
                                                    std::fabs(principal[2])});
                    // With weight 0.25, a largest principal value of 200 and an equivalent stress
                    // of 180 the point gets 0.75 * 200 + 0.25 * 180 = 195.
                    p.accumulated = (1.0f - weight) * largest + weight * p.GetEquivalentStress(77);
                    max = std::max(max, p.accumulated);
                }
    return max;
}

// Replaces each point's stress by its cycle count in place, so it may run only once after a stress
// evaluation; a second run would take cycles for stresses. The smallest count governs and is
// returned, FLT_MAX for a show without points.
float TOrvElement::ComputeCycleCounts(const TResultItem& item, CShow& show) const
{
    float least = FLT_MAX;
    ForEachPoint(show, [&](CPointResult& p) {
        const float v = p.accumulated;
        if (NormCode == 202)
            p.accumulated = GetEquivalentCycles202(item, NormOption, v);
        else if (NormCode == 302)
            p.accumulated = GetEquivalentCycles302(v);
        else
            p.accumulated = GetEquivalentCycles(NormCode, v);
        least = std::min(least, p.accumulated);
    });
    return least;
}

// The same in-place replacement as in ComputeCycleCounts, but here the largest value governs, so
// the search starts from -FLT_MAX.
float TOrvElement::ComputeDamage(const TResultItem& item, CShow& show) const
{
    float most = -FLT_MAX;
    ForEachPoint(show, [&](CPointResult& p) {
        const float v = p.accumulated;
        if (NormCode == 202)
            p.accumulated = GetEquivalentCycles202(item, NormOption, v);
        else if (NormCode == 302)
            p.accumulated = GetEquivalentCycles302(v);
        else
            p.accumulated = GetFatigueDamage(NormCode, v);
        most = std::max(most, p.accumulated);
    });
    return most;
}

// Elements and points are paired by position, so both shows must list the same elements in the
// same order; EvaluateResultItem makes the second with CopyFrom for this. Surplus entries of the
// longer list are ignored.
float TOrvElement::CombineFatigueCreep(CShow& show, CShow& amplitude) const
{
    float most = -FLT_MAX;
    const std::vector<CShowSE*>& a = show.GetList();
    const std::vector<CShowSE*>& b = amplitude.GetList();
    for (std::size_t s = 0; s < std::min(a.size(), b.size()); ++s) {
        const std::vector<CShowFE*>& ea = a[s]->elements;
        const std::vector<CShowFE*>& eb = b[s]->elements;
        for (std::size_t e = 0; e < std::min(ea.size(), eb.size()); ++e) {
            if (ea[e] == nullptr || eb[e] == nullptr)
                continue;
            const int points = std::min(ea[e]->pointCount, eb[e]->pointCount);
            for (int p = 0; p < points; ++p) {
                const float damage = GetCyclicUtilization(ea[e]->points[p].accumulated, eb[e]->points[p].accumulated);
                ea[e]->points[p].accumulated = eb[e]->points[p].accumulated = damage;
                most = std::max(most, damage);
            }
        }
    }
    return most;
}

void TOrvElement::NormalizeByAllowable(const TResultItem& item, CShow& show, float allowable) const
{
    const std::int32_t k = item.Kind;
    // For these kinds under norm 202 the allowable depends on the point's own value, and the
    // allowable argument is unused. Otherwise one value serves all points: a stress of 120 with an
    // allowable of 160 becomes 0.75.
    const bool pointwise = NormCode == 202 && (k == 3 || k == 5 || (k >= 18 && k <= 23));
    ForEachPoint(show, [&](CPointResult& p) {
        const float divisor = pointwise ? GetAllowableAmplitude(item, NormCode, NormOption, p.accumulated) : allowable;
        p.accumulated /= divisor;
    });
}

// Fills the show with the stresses of one load. FullLoading selects superposition with ten weights
// from GetUnitFactors instead of CombineStresses; parts, when not empty, passes on the component
// results already read.
bool TOrvElement::CombineItemLoad(const STAC_LOAD* load, const float* factors, std::vector<CShowSE*>& parts,
                                  CShow& show, bool option, bool masked)
{
    show.ClearPointValues();
    if (!FullLoading && parts.empty())
        return CombineStresses(load, factors, show, option, masked) != 0;
    if (FullLoading && parts.empty()) {
        float weights[10] = {};
        GetUnitFactors(load, factors, weights);
        return SuperposeStresses(nullptr, weights, show, option, masked);
    }
    if (!FullLoading) {
        // UnitSets points at the caller's vector only during the call below. The destructor clears
        // it on return and on an exception alike, so no dangling pointer stays in the element.
        struct TUnitSetsInUse {
            TOrvElement& e;
            ~TUnitSetsInUse() { e.UnitSets = nullptr; }
        } inUse{*this};
        UnitSets = &parts;
        return CombineStresses(load, factors, show, option, masked) != 0;
    }
    float weights[10] = {};
    GetUnitFactors(load, factors, weights);
    return SuperposeStresses(&parts, weights, show, option, masked);
}

bool TOrvElement::ReadComponentResults(std::vector<std::unique_ptr<CShowSE>>& owned, std::vector<CShowSE*>& parts)
{
    owned.clear();
    parts.clear();
    CGridModel* model = GetModel(0);
    if (model == nullptr)
        return false;
    // One set per entry of the ten-element factor arrays. parts holds plain pointers in the same
    // order, so owned must outlive it; growth of owned moves the unique_ptrs, not the sets.
    for (int i = 0; i < 10; ++i) {
        owned.push_back(std::make_unique<CShowSE>(model));
        parts.push_back(owned.back().get());
    }
    const auto* document = static_cast<const TGridDoc*>(Document);
    const std::string stem = document != nullptr ? document->PathStem : std::string();
    return ReadStressResults(parts, stem.c_str()) != 0;
}

// The steps run in a fixed order: factors, combined stresses, point values, then cycles or damage
// from these values. index is not checked here, and value and divided count only when the result
// is true.
bool TOrvElement::EvaluateResultItem(int index, std::vector<CShowSE*>& parts, CShow& show, bool option, bool masked,
                                     float& value, bool& divided)
{
    const TResultItem& item = ResultItems[static_cast<std::size_t>(index)];
    const std::int32_t measure = GetStressMeasure();
    float e = 1.0f;
    if (NormCode == 2) {
        // The weld factor divides; without one nothing can be assessed.
        if (!(TD2 > 0.0f))
            return false;
        // A weld factor of 0.8 gives 1.25; an amplitude item then halves that to 0.625.
        e = 1.0f / TD2;
    }
    if (item.IsAmplitudeCategory(NormCode))
        e *= 0.5f;
    float factors[10];
    std::fill(factors, factors + 10, e);
    const bool mask = masked && !item.IsRangeCategory(NormCode);
    const STAC_LOAD* load = GetStaticLoad(item.LoadIndex);
    if (load == nullptr)
        return false;
    // Leaves factors 0 and 2, and 3 for a tee. The stage rule below is applied on top: at stage 4
    // a neutral-axis item of another fitting keeps only factor 2.
    if (item.IsNeutralAxisCategory(NormCode))
        for (int k = 0; k < 10; ++k)
            if (k != 0 && k != 2 && !(k == 3 && GetKind() == FittingTee))
                factors[k] = 0.0f;
    if (load->StageCode == 1 || load->StageCode == 11)
        factors[1] = 0.0f;
    else if (load->StageCode == 4)
        factors[0] = factors[1] = 0.0f;

    if (!CombineItemLoad(load, factors, parts, show, option, mask))
        return false;
    value = MaxEquivalentStress(measure, mask, option, show);

    divided = false;
    if (NormCode == 2 && item.Kind == 6) {
        // The amplitude is that of the last fatigue item before this one, as
        // the report pairs them.
        const STAC_LOAD* paired = nullptr;
        for (int i = index - 1; i >= 0 && paired == nullptr; --i)
            if (ResultItems[static_cast<std::size_t>(i)].Kind == 5)
                paired = GetStaticLoad(ResultItems[static_cast<std::size_t>(i)].LoadIndex);
        if (paired == nullptr)
            return false;
        // A copy gives the amplitude the same elements and points, which CombineFatigueCreep pairs
        // by position, and keeps the stresses in show from being cleared by the second
        // CombineItemLoad.
        CShow amplitude;
        amplitude.CopyFrom(show);
        float halves[10];
        std::fill(halves, halves + 10, 0.5f * e);
        if (!CombineItemLoad(paired, halves, parts, amplitude, option, mask))
            return false;
        MaxEquivalentStress(measure, mask, option, amplitude);
        value = CombineFatigueCreep(show, amplitude);
        divided = true;
    } else if (item.IsCycleCountCategory(NormCode))
        value = ComputeCycleCounts(item, show);
    else if (item.IsDamageCategory(NormCode)) {
        divided = true;
        value = ComputeDamage(item, show);
    }
    return true;
}

bool TOrvElement::ShowStrengthResult(CShow& show, int index, bool relative, bool option, bool masked)
{
    if (index < 0 || static_cast<std::size_t>(index) >= ResultItems.size())
        return false;
    const TResultItem& item = ResultItems[static_cast<std::size_t>(index)];
    // A weld factor of 0 is refused before the show is touched.
    if (NormCode == 2 && !(TD2 > 0.0f))
        return false;
    std::vector<std::unique_ptr<CShowSE>> owned;
    std::vector<CShowSE*> parts;
    if (!ReadComponentResults(owned, parts) || GetStaticLoad(item.LoadIndex) == nullptr)
        return false;
    float value = 0.0f;
    bool divided = false;
    if (!EvaluateResultItem(index, parts, show, option, masked, value, divided))
        return false;
    // Stresses follow the request; cycles are never divided, damage always.
    const bool display = divided || (relative && !item.IsCycleCountCategory(NormCode));
    const float allowable = IsPipelineResultItem(item) ? GetAllowable(item, 0.0f) : item.PipeAllowable;
    // Without division the show keeps its stresses or cycles as evaluated and a zero allowable
    // does not matter, hence this exit precedes the test for 0.
    if (!display)
        return true;
    if (allowable == 0.0f)
        return false;
    NormalizeByAllowable(item, show, allowable);
    return true;
}
