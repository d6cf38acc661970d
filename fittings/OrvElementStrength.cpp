// What the strength assessment computes on a fitting: the static cases by
// position and stage, the allowable stresses, the long-term strength of a
// polymer, and the fatigue of the temperature history.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "OrvElement.h"

namespace {

// A float parameter by its place in the record.
float Place(const TOrvElement& fitting, int offset)
{
    // An unknown offset, or a place that is not the size of a float, reads as 0 without an error,
    // so an unset parameter and a wrong offset look the same to the callers.
    int size = 0;
    const void* place = fitting.PlaceOf(offset, size);
    float value = 0.0f;
    if (place != nullptr && size == static_cast<int>(sizeof value))
        std::memcpy(&value, place, sizeof value);
    return value;
}

std::vector<const STAC_LOAD*> StaticLoadsOf(const TOrvElement& fitting)
{
    std::vector<const STAC_LOAD*> loads;
    const_cast<TOrvElement&>(fitting).ForEachStaticLoad([&](STAC_LOAD& load) { loads.push_back(&load); });
    return loads;
}

// The (occurrence + 1)-th case of the stage; null when there is none.
const STAC_LOAD* NthOfStage(const TOrvElement& fitting, std::int32_t stage, int occurrence)
{
    if (occurrence < 0)
        return nullptr;
    // The counter drops only at a case of the wanted stage. With stages 2, 1, 2, stage 2 and
    // occurrence 1, the first case lowers it to 0, the second is passed over and the third is
    // returned.
    for (const STAC_LOAD* load : StaticLoadsOf(fitting))
        if (load->StageCode == stage && occurrence-- == 0)
            return load;
    return nullptr;
}

double Square(double value) { return value * value; }

// Allowed cycles at an amplitude by the material class (0 carbon steel).
float AllowedCycles(std::int32_t matType, float u)
{
    const double a = matType != 0 ? 50.0 : 64.5;
    const double b = matType != 0 ? 100.0 : 129.0;
    const double ka = matType != 0 ? 13000.0 : 9360.0;
    const double kb = matType != 0 ? 8210.0 : 5920.0;
    // The order of the tests keeps both differences positive. Just above a the quotient is huge,
    // hence the cap of 1e6. For class 0 an amplitude of 100 gives (9360 / 35.5) squared, about
    // 69,500 cycles; at 200 the first curve's 4,772 wins over the second's 6,952.
    if (u <= a)
        return 1e6f;
    if (u <= b)
        return static_cast<float>(std::min(Square(ka / (u - a)), 1e6));
    return static_cast<float>(std::min(Square(ka / (u - a)), Square(kb / (u - b))));
}

float AllowedCycles302(float u)
{
    // Limits and numerators are twice those of class 0 in AllowedCycles, so 200 here gives the
    // same cycles as 100 there. The material class plays no part.
    if (u > 258.0f)
        return std::min(std::pow(18720.0f / (u - 129.0f), 2.0f), std::pow(11840.0f / (u - 258.0f), 2.0f));
    if (u > 129.0f)
        return std::min(std::pow(18720.0f / (u - 129.0f), 2.0f), 1e6f);
    return 1e6f;
}

// The range of point i relative to the first; a first range of 0 scales
// nothing, so the later points count as unloaded.
float RangeRatio(const TOrvTHistory& history, int i)
{
    if (i == 0)
        return 1.0f;
    const float first = history.GetPoint(0).Value;
    return first != 0.0f ? history.GetPoint(i).Value / first : 0.0f;
}

bool IsFatigueNorm(std::int32_t norm)
{
    return norm == 402 || norm == 403 || norm == 404 || norm == 3 || norm == 4;
}

} // namespace

bool TOrvElement::IsPipelineResultItem(const TResultItem& item) const
{
    int position = -1;
    for (std::size_t i = 0; i < ResultItems.size(); ++i)
        if (&ResultItems[i] == &item) {
            position = static_cast<int>(i);
            break;
        }
    return position < P608;
}

const STAC_LOAD* TOrvElement::GetStaticLoad(int position) const
{
    const std::vector<const STAC_LOAD*> loads = StaticLoadsOf(*this);
    if (position < 0 || static_cast<std::size_t>(position) >= loads.size())
        return nullptr;
    return loads[static_cast<std::size_t>(position)];
}

// Together with NthOfStage this pairs cases of different stages by their order. With stages 1, 2,
// 1, 2, position 3 has one earlier case of its stage and gives 1; a position out of range gives 0.
int TOrvElement::CountEarlierSameStage(int position) const
{
    const std::vector<const STAC_LOAD*> loads = StaticLoadsOf(*this);
    if (position < 0 || static_cast<std::size_t>(position) >= loads.size())
        return 0;
    const std::int32_t stage = loads[static_cast<std::size_t>(position)]->StageCode;
    int count = 0;
    for (int i = 0; i < position; ++i)
        if (loads[static_cast<std::size_t>(i)]->StageCode == stage)
            ++count;
    return count;
}

const STAC_LOAD* TOrvElement::FindStaticLoadByStage(std::int32_t stage, int occurrence) const
{
    return occurrence == 0 || occurrence == 1 ? NthOfStage(*this, stage, occurrence) : nullptr;
}

float TOrvElement::GetAllowableStress(std::int32_t option) const
{
    const std::int32_t c = MatType;
    const TOrvElement& e = *this;
    if (c > 5)
        return Place(e, 384) * Place(e, 388) * Place(e, 392) * Place(e, 396) * GetPolymerStrength();
    // Entered values win over the calculated ones, but only as a pair. GetAllowableStress20 tests
    // the same two places and returns the other one, so both temperatures draw on the same source.
    if (Place(e, 108) != 0.0f && Place(e, 104) != 0.0f)
        return Place(e, 104);
    const auto byOption1 = [&]() {
        if (c == 5)
            return Place(e, 148) / Place(e, 368);
        const float second = c <= 1 ? Place(e, 152) : Place(e, 172);
        return std::min({Place(e, 148) / Place(e, 368), second / Place(e, 364), Place(e, 176) / Place(e, 364)});
    };
    if (option == 1)
        return byOption1();
    // Two more limits join those of option 1, so the result cannot be higher than under option 1.
    // Class 5 has the same single quotient in both.
    if (option == 2) {
        if (c == 5)
            return Place(e, 148) / Place(e, 368);
        return std::min({byOption1(), Place(e, 84) / Place(e, 372), Place(e, 188) / Place(e, 376)});
    }
    // The creep rule: the design and 20 C values weighted by the time at
    // temperature.
    const float p68 = Place(e, 68), p72 = Place(e, 72), p140 = Place(e, 140), p148 = Place(e, 148), p172 = Place(e, 172);
    // Each local is named after the offset it is read from. Offsets 140, 180 and 184 also serve
    // GetAllowableStress20; 148, 172 and 176 are their counterparts at design temperature.
    const float p176 = Place(e, 176), p180 = Place(e, 180), p184 = Place(e, 184), p192 = Place(e, 192), p196 = Place(e, 196);
    const float p364 = Place(e, 364), p368 = Place(e, 368), p380 = Place(e, 380);
    const float t = p72 / p68 * p192 / p196 * (p148 + p176) / (p140 + p184);
    const float u = t * static_cast<float>(Square(p184) / Square(p176));
    const float tp = t * static_cast<float>(Square(p140) / Square(p148));
    const float a1 = p148 / p368, a2 = p176 / p364, b1 = p140 / p368, b2 = p184 / p364;
    const float aHi = c == 5 ? a1 : std::max(a1, a2), aLo = c == 5 ? a1 : std::min(a1, a2);
    const float bHi = c == 5 ? b1 : std::max(b1, b2), bLo = c == 5 ? b1 : std::min(b1, b2);
    // v sets how far f moves from the lower to the upper 20 C limit: the share v / (200 + v) is 0
    // at v = 0, one half at 200 and tends to 1. Limits of 100 and 140 with v = 200 give 120. For
    // class 5 both limits are equal, so v has no effect.
    const float v = static_cast<float>(static_cast<double>(p68 * p196 * (p140 + p184)) / Square(p140));
    const float f = static_cast<float>(p380 * (bLo + (bHi - bLo) * v / (200.0 + v)));
    const float g = f + (p148 - p140) * tp / p368;
    if (c <= 2) {
        const float v2 = static_cast<float>(static_cast<double>(p72 * p192 * (p148 + p176)) / Square(p148));
        const float i = static_cast<float>(aLo + (aHi - aLo) * v2 / (200.0 + v2));
        return p380 * std::min({g, i, f + (p172 - p180) * tp / p364, f + (p148 - p140) * u / p368,
                                f + (p172 - p180) * u / p364});
    }
    if (c == 3 || c == 4)
        return p380 * std::min(g, f + (p172 - p180) * u / p364);
    return p380 * g;
}

float TOrvElement::GetAllowableStress20() const
{
    const std::int32_t c = MatType;
    const TOrvElement& e = *this;
    if (Place(e, 108) != 0.0f && Place(e, 104) != 0.0f && c < 6)
        return Place(e, 108);
    if (c <= 1)
        return std::min({Place(e, 140) / Place(e, 368), Place(e, 144) / Place(e, 364), Place(e, 184) / Place(e, 364)});
    if (c <= 4)
        return std::min({Place(e, 140) / Place(e, 368), Place(e, 180) / Place(e, 364), Place(e, 184) / Place(e, 364)});
    if (c == 5)
        return Place(e, 140) / Place(e, 368);
    return Place(e, 108);
}

// Searches by bisection for the stress at which the damage summed over the temperature history
// gives the target life. Each point first yields its temperature, factor, knee and one-second
// strength; the largest of these strengths is the upper end of the search.
float TOrvElement::GetPolymerStrength() const
{
    const TOrvElement& e = *this;
    const double c1 = Place(e, 220), c1b = Place(e, 224), c2 = Place(e, 228), c2b = Place(e, 232);
    const double c3 = Place(e, 236), c3b = Place(e, 240), c4 = Place(e, 244), c4b = Place(e, 248);
    struct TPoint {
        double Tk, K, Knee, Time;
    };
    std::vector<TPoint> points;
    double shortTime = 0.0;
    for (int i = 0; i < THistory.GetPointCount(); ++i) {
        const TOrvTHistoryPoint& h = THistory.GetPoint(i);
        const double tk = h.Value + 273.0;
        const float k = h.Value < 20.0f ? Place(e, 252) : h.Code == 0 ? Place(e, 256) : h.Code == 1 ? Place(e, 260) : Place(e, 264);
        // The knee is the stress at which both sets of coefficients give the same time, found by
        // equating the two lines and solving for the logarithm of the stress.
        const double knee = std::pow(10.0, ((c3 - c3b) / tk + (c1 - c1b)) / ((c2b - c2) / tk - c4 + c4b));
        // This is the time formula of the search loop solved for the stress, with 1/3600 hour, one
        // second, as the time.
        const double s0 = std::pow(10.0, (std::log10(1.0 / 3600.0) - c1 - c3 / tk) / (c2 / tk + c4));
        points.push_back({tk, k, knee, static_cast<double>(h.Count)});
        shortTime = std::max(shortTime, s0);
    }
    // Without time under load, or without a service life, nothing wears the
    // material: the short-time strength holds (the search would climb to it
    // without end).
    double timeUnderLoad = 0.0;
    for (const TPoint& p : points)
        timeUnderLoad += p.Time;
    if (points.empty() || timeUnderLoad <= 0.0 || THistory.SROK <= 0)
        return static_cast<float>(shortTime);
    const double target = THistory.SROK / 365.25 / 24.0;
    double sigma = 0.5 * shortTime, lower = 0.0, upper = shortTime;
    // Halving the bracket 200 times leaves nothing of it in double.
    for (int step = 0; step < 200; ++step) {
        double damage = 0.0;
        for (const TPoint& p : points) {
            const double s = p.K * sigma;
            const bool kneeRule = MatType == 7 && !(s > p.Knee);
            const double a = kneeRule ? c1b : c1, b = kneeRule ? c2b : c2;
            const double c = kneeRule ? c3b : c3, d = kneeRule ? c4b : c4;
            const double y = a + b * std::log10(s) / p.Tk + c / p.Tk + d * std::log10(s);
            // The exponent is held at 37, so a lightly stressed point keeps a tiny share of damage
            // and the life stays finite instead of overflowing.
            damage += p.Time / std::pow(10.0, std::min(37.0, y));
        }
        // 8766 is 365.25 times 24, the divisor already used for target, so both numbers are on the
        // same scale.
        const double life = 1.0 / (8766.0 * damage);
        const double error = (target - life) / std::min(target, life);
        // The sigma whose life met the target is the answer, not the next
        // bisection step.
        if (!(std::fabs(error) > 0.001))
            break;
        // A negative error means the life is longer than needed and the stress may rise. With a
        // short-time strength of 40 the search starts at 20, goes to 30, and falls back to 25 if
        // that life is too short.
        if (error < 0) {
            lower = sigma;
            sigma = (sigma + upper) / 2.0;
        } else {
            upper = sigma;
            sigma = (sigma + lower) / 2.0;
        }
    }
    return static_cast<float>(sigma);
}

std::int64_t TOrvElement::GetPointCycles(int point) const
{
    const TOrvTHistoryPoint& h = THistory.GetPoint(point);
    static constexpr std::int64_t kPerYear[5] = {0, 1, 12, 52, 365};
    // A code outside 1 to 4 gives no cycles. SROK 10, Code 3 and Count 2 give 10 * 52 * 2 = 1040;
    // the product is formed in 64 bits.
    const std::int64_t m = h.Code >= 1 && h.Code <= 4 ? kPerYear[h.Code] : 0;
    return static_cast<std::int64_t>(THistory.SROK) * m * h.Count;
}

float TOrvElement::GetFatigueDamage(std::int32_t norm, float amplitude) const
{
    const int count = THistory.GetPointCount();
    if (!IsFatigueNorm(norm) || count == 0)
        return 0.0f;
    double damage = 0.0;
    // Each point adds its cycles divided by the cycles allowed at its own amplitude, so 1000
    // cycles where 10,000 are allowed add 0.1. The amplitude passed in belongs to point 0, and the
    // others are scaled from it.
    for (int i = 0; i < count; ++i)
        damage += static_cast<double>(GetPointCycles(i)) / AllowedCycles(MatType, RangeRatio(THistory, i) * amplitude);
    return static_cast<float>(damage);
}

float TOrvElement::GetEquivalentCycles(std::int32_t norm, float amplitude) const
{
    const int count = THistory.GetPointCount();
    if (!IsFatigueNorm(norm) || norm == 404 || count == 0)
        return 0.0f;
    const double first = AllowedCycles(MatType, amplitude);
    double cycles = 0.0;
    // Converts each point into the cycles at the given amplitude that do the same damage. If 5000
    // are allowed there, 1000 cycles of the first point and 20,000 of a point allowed 1e6 make
    // 1000 + 100 = 1100.
    for (int i = 0; i < count; ++i)
        cycles += static_cast<double>(GetPointCycles(i)) * first /
                  AllowedCycles(MatType, RangeRatio(THistory, i) * amplitude);
    return static_cast<float>(cycles);
}

float TOrvElement::GetEquivalentCycles302(float amplitude) const
{
    const int count = THistory.GetPointCount();
    if (count == 0)
        return 0.0f;
    const float first = THistory.GetPoint(0).Value;
    double cycles = 0.0;
    for (int i = 0; i < count; ++i) {
        // Point 0 takes the amplitude itself, so it counts in full even when its range is 0 and
        // the others cannot be scaled from it.
        const float u = i == 0 ? amplitude : first != 0.0f ? THistory.GetPoint(i).Value * amplitude / first : 0.0f;
        cycles += static_cast<double>(GetPointCycles(i)) * AllowedCycles302(amplitude) / AllowedCycles302(u);
    }
    return static_cast<float>(cycles);
}

float TOrvElement::GetTemperatureFactor(const TResultItem& item, std::int32_t option) const
{
    // The item's case is matched with the reference case of the same order: the second case of its
    // stage takes its temperature from the second reference case. Without one the factor is 1.
    const int earlier = CountEarlierSameStage(item.LoadIndex);
    const STAC_LOAD* reference = NthOfStage(*this, option == 2 ? 21 : 2, earlier);
    if (reference == nullptr)
        return 1.0f;
    const float t = reference->TempT;
    if (option <= 0) {
        if (t >= 20.0f)
            return 1.0f;
        // The line starts at 1 for 20 C and reaches 1.06 at -196 C, where the constant takes over
        // without a jump; -100 C gives about 1.033.
        return t >= -196.0f ? (3620.0f - t) / 3600.0f : 1.06f;
    }
    if (!(t > 20.0f))
        return 1.0f;
    // A zero allowable at 20 C gives no ratio; the cold value stands.
    const float cold = GetAllowableStress20();
    return cold != 0.0f ? GetAllowableStress(option) / cold : 1.0f;
}

float TOrvElement::GetEquivalentCycles202(const TResultItem& item, std::int32_t option, float amplitude) const
{
    const std::int32_t c = MatType;
    const int count = THistory.GetPointCount();
    if (c > 5 || count == 0)
        return 0.0f;
    const float f = GetTemperatureFactor(item, option);
    const float first = THistory.GetPoint(0).Value;
    double cycles = static_cast<double>(GetPointCycles(0));
    for (int i = 1; i < count; ++i) {
        const float u = first != 0.0f ? THistory.GetPoint(i).Value * amplitude / first : 0.0f;
        double weight = 0.0;
        if (c <= 1) {
            const float s0 = 80.0f * f;
            if (u > s0) {
                // The weight is 1 when u equals the amplitude and falls to 0 at s0. With s0 = 80,
                // amplitude 160 and u = 120 it is about 0.22. The divisor needs an amplitude above
                // s0, which holds when the first point has the largest range.
                const double below = std::pow(amplitude / s0, 1.6f) - 1.0f;
                weight = std::pow((std::pow(static_cast<double>(u / s0), 1.6) - 1.0) / below, 1.875);
            }
        } else if (c == 2) {
            const float s0 = 110.0f * f;
            if (u > s0)
                weight = std::pow((std::pow(u / s0, 1.6f) - 1.0f) / (std::pow(amplitude / s0, 1.6f) - 1.0f), 1.875f);
        } else {
            // q is also the constant term of the amplitude in GetAllowableAmplitude, where the
            // rest falls with the root of the cycles; hence the square here. With q = 40,
            // amplitude 100 and u = 70 the weight is 0.25.
            const float q = Place(*this, 284) / Place(*this, 320);
            if (u > q)
                weight = std::pow((u - q) / (amplitude - q), 2.0f);
        }
        cycles += static_cast<double>(GetPointCycles(i)) * weight;
    }
    return static_cast<float>(cycles);
}

float TOrvElement::GetAllowableAmplitude(const TResultItem& item, std::int32_t norm, std::int32_t option,
                                         float cycles) const
{
    if (norm != 202)
        return 1.0f;
    const std::int32_t c = MatType;
    const float s = GetAllowableStress(option);
    const float s20 = GetAllowableStress20();
    const float f = GetTemperatureFactor(item, option);
    // The first term falls with the root of the cycles towards its constant part. For few cycles
    // it grows without limit, and the bound from the two allowable stresses decides.
    if (c >= 3 && c <= 5)
        return std::min(Place(*this, 284) / Place(*this, 320) + Place(*this, 280) * Place(*this, 288) / std::sqrt(cycles * Place(*this, 324)),
                        1.25f * (s + s20));
    if (c > 5)
        return std::min(f, s);
    // How the cycles enter the amplitude of steels is not settled: the
    // modulus bound alone.
    const float modulus = (c <= 1 ? 80000.0f : 110000.0f) * f;
    return std::min(0.625f * modulus, 1.5f * (s + s20));
}

float TOrvElement::GetCyclicUtilization(float stress, float amplitude) const
{
    const float a = MatType == 0 ? 1200.0f : 1000.0f;
    const float b = MatType == 0 ? 80.0f : 110.0f;
    // The limit falls towards b as NC grows. For class 0 and NC = 1000 it is about 687, far above
    // its floor of 80.
    const float limit = b * std::pow(std::pow(NC, -0.533f) * a + 1.0f, 0.625f);
    const float s = stress / (1.2f * PD2);
    const float t = std::pow(amplitude / limit, 3.0f);
    // The static share counts only above one half: 0.6 with a cyclic share of 0.2 gives 0.8, while
    // 0.5 with the same share gives 0.2.
    return s > 0.5f ? s + t : t;
}
