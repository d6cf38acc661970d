// The allowable value of each result item by the fitting's design norm: an
// allowable stress, range or amplitude, a cyclic damage of 1.0, or 0 where
// the norm does not assess the item's kind.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "OrvElement.h"
#include "OrvFittings.h"
#include "TextError.h"

namespace {

// Where each material value of the rules lies in the fitting's record. The
// assessment reads these places alone, so a value moves in one line here.
struct TStrength {
    // Keeps only a reference, so the element must outlive the view and later changes to the
    // element show through it.
    explicit TStrength(const TOrvElement& e) : e(e) {}
    const TOrvElement& e;

    float RmT() const { return e.Xi; }       // tensile strength, design temperature
    float RpT() const { return e.Rpt; }      // yield strength, design temperature
    float Rmt() const { return e.Rmt; }      // tensile strength, test temperature
    // The names cross here: this accessor reads Rmtt, while the record's own Rpt field feeds RpT
    // above.
    float Rpt() const { return e.Rmtt; }     // yield strength, test temperature
    float Rm20() const { return e.Beta; }    // tensile strength at 20 C
    float Rp20() const { return e.Delm; }    // yield strength at 20 C
    float Sdp() const { return e.XIP; }      // long-term strength, design temperature
    float St() const { return e.GG; }        // allowable stress of the tests
    float S() const { return e.SigD; }       // allowable stress, design temperature
    float Sc() const { return e.Sigx; }      // allowable stress, cold state
    float S2() const { return e.PD2; }       // allowable stress of norm 2
    float Sa() const { return e.Ar; }        // allowable amplitude of the fatigue data
    float M() const { return e.Mmag; }
    float K1() const { return e.K1mag; }
    float K2() const { return e.K2mag; }
    float Kn() const { return e.Knmag; }
    bool SwitchA() const { return e.STEX != 0; }
    bool SwitchB() const { return e.TRANSP != 0; }
    float N() const { return e.NC; }
    float Nsig() const { return e.Nsig; }
    float NN() const { return e.Nn; }
    float R() const { return e.Rcy; }        // stress ratio of the cycle
    float Z() const { return e.Zr; }         // reduction of area, percent
    float E() const { return e.Er; }         // constant of the norm-7 curve
    float Fk1() const { return e.R2i; }      // K1 of classes 3 to 5
    float Fk2() const { return e.R1p; }      // K2 of classes 3 to 5
    float Sm1() const { return e.R1d; }      // endurance limit of classes 3 to 5
    float Nt() const { return e.Nt; }        // safety of the test stress of plastics
    float Kp() const { return e.Kp; }        // reduction of classes 7 and above
    float Na() const { return e.Eb20; }      // safety of the additional loads
};

// AllowableNorm202 solves its stress curves at this abscissa for kind 7, and compares it with the
// crossing of two branches to pick one.
constexpr double Log10Of24 = 1.380211241711606;

// K1 and Kn divide, so both must be nonzero. With M = 0.9, K1 = 1.4, Kn = 1.1 and x = 520 this
// gives 468 / 1.54, about 304.
float R1(const TStrength& s, float x) { return s.M() * x / (s.K1() * s.Kn()); }
float R2(const TStrength& s, float x) { return s.M() * x / (s.K2() * s.Kn()); }

// The design stress of norm 0: ny by the sign of the model pressure, the
// long-term strength under variant 1 when given.
float Norm0Stress(const TOrvElement& e)
{
    const TStrength s(e);
    // Zero pressure counts as positive. With RmT = 390 and RpT = 240 the result is min(150, 160) =
    // 150, but under negative pressure it is min(150, 120) = 120.
    const float ny = e.GetModelPressure() >= 0.0f ? 1.5f : 2.0f;
    float allowed = std::min(s.RmT() / 2.6f, s.RpT() / ny);
    // A long-term strength of 0 means not given; without this test it would pull the minimum down
    // to 0.
    if (e.NormOption == 1 && s.Sdp() != 0.0f)
        allowed = std::min(allowed, s.Sdp() / ny);
    return allowed;
}

// The fatigue curve of norm 2; N not given (0 or less) is not assessed.
float Norm2Fatigue(std::int32_t c, float n)
{
    // Written as a negated comparison so that NaN is turned away too; at n = 0 the negative
    // exponent below would give infinity.
    if (!(n > 0.0f))
        return 0.0f;
    // For n = 1000 the power is about 0.0252, the bracket 31.2 and the result about 687. The curve
    // falls towards 80 as n grows. Any class other than 0 takes the second curve, which falls
    // towards 110.
    if (c == 0)
        return 80.0f * std::pow(1.0f + 1200.0f * std::pow(n, -0.533f), 0.625f);
    return 110.0f * std::pow(1.0f + 1000.0f * std::pow(n, -0.533f), 0.625f);
}

// The load case an item refers to; null when its index is outside the list.
const STAC_LOAD* ItemLoad(const TOrvElement& e, const TResultItem& item) { return e.GetStaticLoad(item.LoadIndex); }

// Works in thousandths of the record's stress unit and scales back on return. The result is the
// lowest of a curve with safety on stress, a curve with safety on cycles and, for a low yield
// ratio, a third curve. A missing tensile strength or cycle count gives 0, not assessed.
float Norm7Fatigue(const TStrength& s)
{
    const float r = s.RmT() / 1000.0f;
    if (r == 0.0f)
        return 0.0f;
    const float n = s.N();
    if (!(n > 0.0f))
        return 0.0f;
    const float p = s.RpT() / 1000.0f;
    const float z = s.Z() / 100.0f;
    const double d = 1.4 * z + 1.0;
    // Above 1200 the exponents stay at their values at 1200.
    const float rc = std::min(r, 1200.0f);
    // The starting values hold up to 700, and the linear formulas join them without a step: at 700
    // they give g = 0.4 and a = 0.5, at 1200 g = 0.3 and a = 0.6.
    float a = 0.5f, g = 0.4f;
    if (rc > 700.0f) {
        g = 0.54f - 0.0002f * rc;
        a = 0.0002f * rc + 0.36f;
    }
    // The quotient of the exponent is D / g: S / (g R) with S = D R.
    const float m = static_cast<float>(0.132 * std::log10(d / g));
    // Uses the uncapped r: only the exponents are frozen above 1200, not the strength itself.
    const float bigS = static_cast<float>(d * r);
    // Reduction of area counts only up to 50 percent here, which limits e to 1.15 * log10(2),
    // about 0.346, and keeps the logarithm finite at 100 percent. The terms d and u use the full
    // z.
    const float e = 1.15f * std::log10(1.0f / (1.0f - std::min(z, 0.5f)));
    const float rr = s.R();
    // Mean stress enters through q: a fully reversed cycle (R = -1) gives 0, a pulsating one (R =
    // 0) gives 1. R must not equal 1.
    const float q = (1.0f + rr) / (1.0f - rr);
    const float ns = s.Nsig(), nn = s.NN();
    const float a4 = std::pow(4.0f * n, m);
    // Here Nsig divides both terms and the cycle count is taken as it is; aB below leaves the
    // stress undivided and multiplies the cycles by Nn instead.
    const float aA = bigS / ((q + a4) * ns) + e * e / (std::pow(4.0f * n, a) * ns);
    const float b4 = std::pow(4.0f * nn * n, m);
    const float aB = bigS / (q + b4) + e * e / std::pow(4.0f * nn * n, a);
    // The bound keeps qq at 0.3 or more, so 1 / qq stays finite. For p / r = 0.5 and R = -1, qq =
    // 0.5, h = 0.48 and k = 0.25.
    if (p / r <= 0.7f) {
        const float qq = 1.0f - p / r;
        const float h = (1.0f / qq + 1.0f) * 0.16f;
        const float k = (1.0f - rr) * (1.2f * p / r - 0.35f) * 0.5f;
        const float u = 1.15f * std::log10(1.0f / (1.0f - z * qq / (static_cast<float>(d) - p / r)));
        const float ee = s.E();
        const float aC = bigS / (q + b4) + ee * ee * (1.0f - rr) * u * u * h * 0.5f / std::pow(nn * n, k);
        return 1000.0f * std::min({aA, aB, aC});
    }
    return 1000.0f * std::min(aA, aB);
}

} // namespace

// The cast lets the const rules call GetLoadPressure on this same element. If that call writes to
// the element, the object itself must not have been defined const.
float TOrvElement::GetModelPressure() const { return const_cast<TOrvElement*>(this)->GetLoadPressure(); }

// Picks the rule by NormCode. The argument cycles reaches only norms 202 and 302; the other
// fatigue rules take their count from the record through N(). An unknown norm gives 0, the same
// answer as a kind that is not assessed, so callers cannot tell the two apart.
float TOrvElement::GetAllowable(const TResultItem& item, float cycles) const
{
    switch (NormCode) {
    case 0:
    case 8:
        return AllowableNorm0(item);
    case 1:
        return AllowableNorm1(item);
    case 2:
        return AllowableNorm2(item);
    case 3:
        return AllowableNorm3(item);
    case 4:
    case 402:
        return AllowableNorm4(item);
    case 7:
        return AllowableNorm7(item);
    case 202:
        return AllowableNorm202(item, cycles);
    case 302:
        return AllowableNorm302(item, cycles);
    case 403:
    case 404:
        return AllowableNorm403(item);
    case 702:
        return GetDopVD(item);
    default:
        return 0.0f;
    }
}

float TOrvElement::AllowableNorm0(const TResultItem& item) const
{
    const TStrength s(*this);
    switch (item.Kind) {
    case 1:
        return Norm0Stress(*this);
    case 2:
        return 1.3f * Norm0Stress(*this);
    case 3:
    case 7:
    case 8:
    case 9:
    case 10:
        // The first term governs once the yield ratio exceeds 0.5. With RmT = 400 and RpT = 240 it
        // is 1.9 * 240 = 456, below the cap of 480; with 500 and 200 it is 420, so the cap of 400
        // holds. The test on RmT guards the division.
        return s.RmT() != 0.0f ? std::min((2.5f - s.RpT() / s.RmT()) * s.RpT(), 2.0f * s.RpT()) : 0.0f;
    case 4:
    case 11:
    case 12:
    case 13:
        return s.Sa();
    case 5:
        // The test state always divides yield by 1.5 and ignores long-term strength, so
        // Norm0Stress cannot be reused here.
        return std::min(s.Rmt() / 2.6f, s.Rpt() / 1.5f);
    case 6:
        return 1.7f * std::min(s.Rmt() / 2.6f, s.Rpt() / 1.5f);
    default:
        return 0.0f;
    }
}

float TOrvElement::AllowableNorm1(const TResultItem& item) const
{
    const TStrength s(*this);
    switch (item.Kind) {
    case 1:
        return s.S();
    case 2:
        return 1.1f * s.S();
    case 3:
    case 4:
        return 1.5f * s.S();
    case 5:
    case 10:
    case 11:
    case 12:
        return 3.0f * s.S();
    case 6:
    case 13:
    case 14:
    case 15:
        return s.Sa();
    case 7:
        // The one limit of this norm based on the cold-state stress; the test kinds below build on
        // St instead.
        return 1.5f * s.Sc();
    case 8:
    case 9:
        return 1.7f * s.St();
    default:
        return 0.0f;
    }
}

float TOrvElement::AllowableNorm2(const TResultItem& item) const
{
    const TStrength s(*this);
    switch (item.Kind) {
    case 1:
        return s.S2();
    case 2:
        return 1.1f * s.S2();
    case 3:
    case 4:
        // Any nonzero NormOption selects the stricter factor.
        return (NormOption != 0 ? 1.2f : 1.5f) * s.S2();
    case 5:
    case 9:
    case 10:
    case 11:
        // The cycle count comes from the record, not from the caller, and a count of 0 or less
        // makes these kinds not assessed.
        return Norm2Fatigue(MatType, s.N());
    case 6:
        return 1.0f;
    case 7:
        return 1.35f * s.S2();
    case 8:
        return 1.5f * s.S2();
    default:
        return 0.0f;
    }
}

float TOrvElement::AllowableNorm3(const TResultItem& item) const
{
    const TStrength s(*this);
    switch (item.Kind) {
    case 1:
    case 2:
    case 5:
    case 6:
        return 1.1f * s.S();
    case 3:
    case 8:
    case 10:
    case 12:
        // These kinds are compared as cyclic damage, so the limit is a plain number and not a
        // stress.
        return 1.0f;
    case 7:
        return 1.5f * s.S();
    case 14:
        return 1.5f * s.Sc();
    default:
        return 0.0f;
    }
}

float TOrvElement::AllowableNorm4(const TResultItem& item) const
{
    const TStrength s(*this);
    switch (item.Kind) {
    case 1:
    case 4:
        // Kinds 1 to 9 apart from 3 share two patterns, tensile alone or the lower of yield and
        // tensile, and differ in the state of the material: design temperature here, test
        // temperature for 5 and 6, 20 C for 7 to 9.
        return R1(s, s.RmT());
    case 2:
        return std::min(R2(s, s.RpT()), R1(s, s.RmT()));
    case 3:
    case 10:
    case 11:
    case 12:
        return 1.0f;
    case 5:
        return R1(s, s.Rmt());
    case 6:
        return std::min(R2(s, s.Rpt()), R1(s, s.Rmt()));
    case 7:
    case 9:
        return std::min(R2(s, s.Rp20()), R1(s, s.Rm20()));
    case 8:
        return R1(s, s.Rm20());
    default:
        return 0.0f;
    }
}

float TOrvElement::AllowableNorm7(const TResultItem& item) const
{
    const TStrength s(*this);
    switch (item.Kind) {
    case 1:
        // The factor 1.5 cancels the yield divisor, so the yield side amounts to RpT itself. With
        // RmT = 510 and RpT = 350 the tensile side governs: 1.5 * 231.8, about 348.
        return 1.5f * std::min(s.RmT() / 2.2f, s.RpT() / 1.5f);
    case 2:
        return Norm7Fatigue(s);
    case 3:
        return s.Rpt() / 1.1f;
    default:
        return 0.0f;
    }
}

float TOrvElement::AllowableNorm202(const TResultItem& item, float cycles) const
{
    const TStrength s(*this);
    const std::int32_t v = NormOption, c = MatType;
    // NormOption is the variant here: it selects the allowable stress and also decides below which
    // kinds are assessed at all.
    const float sT = GetAllowableStress(v);
    switch (item.Kind) {
    case 1:
        return c > 5 ? sT : 1.1f * sT;
    case 2:
    case 6:
        // Variants other than 0 and 2 leave these kinds unassessed. Under variant 0 a pipe gets no
        // increase, while other fittings get 2.5.
        if (v == 2)
            return 1.5f * sT;
        if (v == 0)
            return GetKind() == FittingPipe ? sT : 2.5f * sT;
        return 0.0f;
    case 3:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23: {
        // The reference case of stage 2 at the item's place among its stage.
        const STAC_LOAD* load = ItemLoad(*this, item);
        // Counting the earlier loads of the same stage pairs the item's load with its counterpart
        // in the reference stage, which is 21 under variant 2. Reordering the load list can
        // therefore change the temperature used below.
        const STAC_LOAD* reference =
            load != nullptr ? FindStaticLoadByStage(v == 2 ? 21 : 2, CountEarlierSameStage(item.LoadIndex)) : nullptr;
        if (reference == nullptr)
            return 0.0f;
        const float t = reference->TempT;
        const float s20 = GetAllowableStress20();
        // Up to variant 0 the factor rises in the cold: 1 at 20, then (3620 + 196) / 3600 = 1.06
        // at -196, where it stays. For higher variants it is the ratio of hot to cold allowable
        // stress above 20, and stays 1 if the cold stress is 0.
        float f = 1.0f;
        if (v <= 0)
            f = t < -196.0f ? 1.06f : t < 20.0f ? (3620.0f - t) / 3600.0f : 1.0f;
        else if (t > 20.0f)
            f = s20 != 0.0f ? sT / s20 : 1.0f;
        const double n = cycles;
        double a = 0.0, cap = 0.0;
        if (c <= 1) {
            // No cycles means an unlimited fatigue amplitude, so the minimum at the end falls to
            // cap. Norm2Fatigue treats the same input as not assessed.
            a = n > 0.0 ? 80.0 * f * std::pow(1.0 + 1200.0 * std::pow(n, -0.533), 0.625) : DBL_MAX;
            cap = 1.5 * (sT + s20);
        } else if (c == 2) {
            a = n > 0.0 ? 110.0 * f * std::pow(1.0 + 1000.0 * std::pow(n, -0.533), 0.625) : DBL_MAX;
            cap = 1.5 * (sT + s20);
        } else if (c <= 5) {
            // A negative product gives NaN, which fails the comparison below and so also leaves
            // cap as the result.
            const double root = std::sqrt(n * s.NN());
            a = root > 0.0 ? s.Sm1() / s.Nsig() + s.Fk1() * s.Fk2() / root : DBL_MAX;
            cap = 1.25 * (sT + s20);
        } else
            return 0.0f;
        return static_cast<float>(std::min(a, cap));
    }
    case 4:
        return v == 2 ? 1.5f * GetAllowableStress20() : 0.0f;
    case 7: {
        const STAC_LOAD* load = ItemLoad(*this, item);
        // The lines below read load without another check, so they rely on ThrowText not
        // returning.
        if (load == nullptr || load->StageCode != 11)
            ThrowText("Не может такого быть");
        const double tk = load->TempT + 273.0;
        // A nonzero St from the record takes precedence; the quotient is only the fallback, by
        // yield below class 5 and by tensile strength at class 5.
        if (c < 5)
            return s.St() != 0.0f ? s.St() : s.Rpt() / 1.1f;
        if (c == 5)
            return s.St() != 0.0f ? s.St() : s.Rmt() / 1.8f;
        const double c1 = A1, c2 = B1, c3 = G1, c4 = J1;
        // Solves log10(24) = c1 + c3 / tk + (c2 / tk + c4) * log10(stress) for the stress, with tk
        // as absolute temperature. Class 6 has this one branch.
        if (c == 6)
            return static_cast<float>(std::pow(10.0, (Log10Of24 - c1 - c3 / tk) / (c2 / tk + c4)) / s.Nt());
        const double d1 = A2, d2 = B2, d3 = G2, d4 = J2;
        const double a1 = c1 + c3 / tk, b1 = c2 / tk + c4, a2 = d1 + d3 / tk, b2 = d2 / tk + d4;
        // Each branch is a line y = a + b * x in log10(stress), and knee is the y at which the two
        // cross. If it lies at or before log10(24), the second branch applies. With a1 = 40, b1 =
        // -30, a2 = 20, b2 = -12 it is 120 / 18 = 6.67, so the first is used. Parallel lines give
        // 0 and so the second.
        const double knee = b2 != b1 ? (a1 * b2 - a2 * b1) / (b2 - b1) : 0.0;
        const bool second = knee <= Log10Of24;
        const double k1 = second ? d1 : c1, k2 = second ? d2 : c2, k3 = second ? d3 : c3, k4 = second ? d4 : c4;
        return static_cast<float>(s.Kp() * std::pow(10.0, (Log10Of24 - k1 - k3 / tk) / (k2 / tk + k4)));
    }
    default:
        return 0.0f;
    }
}

float TOrvElement::AllowableNorm302(const TResultItem& item, float cycles) const
{
    const TStrength s(*this);
    const double sT = std::min(static_cast<double>(s.RmT()) / 2.4, static_cast<double>(s.RpT()) / 1.5);
    const double s20 = std::min(static_cast<double>(s.Rm20()) / 2.4, static_cast<double>(s.Rp20()) / 1.5);
    switch (item.Kind) {
    case 1:
        return static_cast<float>(1.1 * sT);
    case 2:
    case 9:
    case 10:
    case 11: {
        const double ne = GetEquivalentCycles302(cycles);
        const double cap = 1.5 * (s20 + sT);
        // Without a positive equivalent count only the static cap limits the range.
        if (!(ne > 0.0))
            return static_cast<float>(cap);
        // The two curves cross at ne of about 7.3. At ne = 10 they give 316.2 and 376.4, at ne = 5
        // about 878 and 732, so neither can be dropped.
        return static_cast<float>(std::min({18720.0 / (ne * ne) + 129.0, 11840.0 / (ne * ne) + 258.0, cap}));
    }
    case 4:
        return s.Rpt() / 1.1f;
    default:
        return 0.0f;
    }
}

float TOrvElement::AllowableNorm403(const TResultItem& item) const
{
    const TStrength s(*this);
    float x = 1.0f;
    // SwitchA wins over SwitchB, and SwitchB matters only for norm 404, where it lowers the factor
    // to 0.65. Kinds 17 to 21 keep 1, so kind 19 below is allowed the full test yield strength.
    if (item.Kind < 17 || item.Kind > 21)
        x = s.SwitchA() ? 0.96f : NormCode == 403 || !s.SwitchB() ? 0.9f : 0.65f;
    switch (item.Kind) {
    case 8:
        return x * s.RpT();
    case 11:
    case 22:
    case 23:
    case 24:
        return 1.0f;
    case 14:
        return x * s.Rp20();
    case 19:
        return x * s.Rpt();
    default:
        return 0.0f;
    }
}

float TOrvElement::GetDopVD(const TResultItem& item) const
{
    const TStrength s(*this);
    switch (item.Kind) {
    case 3:
    case 8:
        // Stresses grow with the load safety squared here: Na = 2 leaves a limit of 0.25.
        return s.Na() != 0.0f ? 1.0f / (s.Na() * s.Na()) : 0.0f;
    case 6:
    case 7:
        return 0.9f * s.Rpt();
    case 4:
        // Only kind 4 goes on to the amplitude calculation after the switch.
        break;
    default:
        return 0.0f;
    }
    const float r = 1000.0f * s.RmT(), p = 1000.0f * s.RpT();
    float b = 0.0f, sigma = 0.0f;
    // The pieces meet without a step: 0.4 at 700000 and 0.3 at 1200000, in the scaled unit of the
    // line above.
    const float k = r <= 700000.0f ? 0.4f : r <= 1200000.0f ? 0.54f - 2e-7f * r : 0.3f;
    if (MatType == 2) {
        sigma = std::min(k * r, 270000.0f);
        b = 60000000.0f;
    } else if (MatType == 1 || MatType == 0) {
        sigma = std::min(1.43f * r - 0.43f * p, 0.66f * r - 0.43f * p);
        b = MatType == 1 ? 45000000.0f : 60000000.0f;
    } else
        ThrowText("GetDopVD: Ошибка, материал не опознан. Обратитесь к разработчикам.");
    // Without its load case, or a number of cycles, the amplitude is not assessed.
    const STAC_LOAD* load = ItemLoad(*this, item);
    const float n = s.N();
    // These tests protect the divisions and the root below. They come after the material check, so
    // an unknown material throws even when the item has no load.
    if (load == nullptr || !(n > 0.0f) || s.NN() <= 0.0f || s.Nsig() == 0.0f)
        return 0.0f;
    const float t = std::max(load->TempT, load->TempTX);
    // The hotter of the two load temperatures reduces the cyclic term. With sigma = 200000, Nsig =
    // 2, b = 60000000, t = 300, Nn = 10 and n = 1000 it is (100000 + 521739) / 1000, about 622.
    return (sigma / s.Nsig() + b * (2300.0f - t) / 2300.0f / std::sqrt(s.NN() * n)) / 1000.0f;
}

float TOrvElement::GetSeismicAllowable(int k) const
{
    // The lower bound matters because a negative k would become a huge index in the cast. An index
    // out of range gives a factor of 0, hence an allowable of 0 in all norms but 702, which does
    // not use the factor.
    const float f = k >= 0 && k < GetSeismValueCount() ? SeismicValues[static_cast<std::size_t>(k)] : 0.0f;
    const TStrength s(*this);
    switch (NormCode) {
    case 0:
    case 8:
        return f * Norm0Stress(*this);
    case 1:
    case 3:
        return f * s.S();
    case 2:
        return f * s.S2();
    case 4:
    case 402:
        // A tee is held to the plain yield strength, without the M, K and Kn factors that the
        // other fittings get.
        return GetKind() == FittingTee ? f * s.RpT() : f * std::min(R2(s, s.RpT()), R1(s, s.RmT()));
    case 202:
        return f * GetAllowableStress(NormOption);
    case 302:
        return f * std::min(s.RmT() / 2.4f, s.RpT() / 1.5f);
    case 403:
    case 404:
        return f * R2(s, s.RpT());
    case 702:
        return s.Na() != 0.0f ? 1000.0f / (s.Na() * s.Na()) : 0.0f;
    default:
        return 0.0f;
    }
}
