// Extra intermediate points on the straight pipe legs of runs, so that the
// finite-element model has enough nodes: a uniform subdivision by a step, a
// graded subdivision in soil (fine beside fittings, soil boundaries and run
// ends, coarse in the middle), a point between two close supports, and points
// beside supports and run ends in soil.
//
// Distances of the new points follow the run's one rule: they count from the
// section where their straight leg begins.
#include <cmath>
#include <vector>

#include "Armature.h"
#include "Compense.h"
#include "Elbow.h"
#include "ExtraSectionSettings.h"
#include "Ground.h"
#include "Nkolc.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"
#include "TextTools.h"
#include "UndoRecord.h"

namespace {
// More points than this in one interval come only from settings or lengths
// that make no sense (a step of almost nothing, a broken length): such an
// interval is left as it is rather than filling memory.
constexpr double MaxPointsPerInterval = 100000.0;

// A count from a computed quotient; -1 when it is not a number or too large.
int SafeCount(double value)
{
    if (!std::isfinite(value) || value > MaxPointsPerInterval)
        return -1;
    if (value < 0.0)
        return 0;
    return static_cast<int>(value);
}

bool IsStraightPipe(const TSegment* segment)
{
    return dynamic_cast<const TPipe*>(segment) != nullptr && dynamic_cast<const TElbow*>(segment) == nullptr;
}

// Fittings beside which the soil subdivision starts fine.
bool IsFitting(const TSegment* segment)
{
    return dynamic_cast<const TElbow*>(segment) != nullptr || dynamic_cast<const TArmature*>(segment) != nullptr ||
           dynamic_cast<const TCompense*>(segment) != nullptr;
}

float PipeDiameter(const TSegment* segment)
{
    const auto* pipe = dynamic_cast<const TPipe*>(segment);
    return pipe != nullptr ? pipe->Dh : 0.0f;
}

// Elements of a growing sequence from start size s by increment d that fill
// the length w.
int GrowingCount(double w, double s, double d)
{
    const double root = std::sqrt(8.0 * w * d + (2.0 * s - d) * (2.0 * s - d));
    const int m = SafeCount((root + d - 2.0 * s) / (2.0 * d) + 0.5);
    return m < 0 ? 0 : m;
}

// The increment of a zone of n elements from s that fills the length o.
float ZoneIncrement(double o, double s, int n)
{
    return n >= 2 ? static_cast<float>((o - s * n) * 2.0 / n / (n - 1)) : 0.0f;
}
} // namespace

bool TSuperElement::NeedsFineStart(std::int32_t i) const
{
    if (i == 0)
        return true;
    if (const TSection* before = GetSection(i - 1); before != nullptr && IsFitting(before->Segment))
        return true;
    return FindGroundAtSection(FindVertexBefore(i)) == nullptr;
}

bool TSuperElement::NeedsFineEnd(std::int32_t i, float coarse) const
{
    const std::int32_t c = i + 1;
    if (IsIntermediateAt(c))
        return false;
    if (c >= GetSectionCount() - 1)
        return true;
    if (IsFitting(GetSection(c)->Segment) || FindGroundAtSection(c) == nullptr || IsBendAt(c))
        return true;
    // The soil goes on past c: fine only when the stretch in soil ahead is
    // shorter than one coarse element.
    double ahead = 0.0;
    for (std::int32_t v = FindVertexAfter(i); v >= 0; v = FindVertexAfter(v)) {
        if (IsElbowAt(v) || FindGroundAtSection(v) == nullptr)
            break;
        ahead += GetIntervalLength(v);
    }
    return coarse > ahead;
}

TGradedDivision TSuperElement::ComputeGradedDivision(std::int32_t i, float s1, float s2,
                                                     const TExtraSectionSettings& settings) const
{
    TGradedDivision division;
    division.S1 = s1;
    division.S2 = s2;
    const double L = GetIntervalLength(i);
    const double D = GetSectionSize(i);
    const double scale = settings.InDiameters != 0 ? D : 1.0;
    const double zmin = settings.MinSoilStep * scale;
    const double K = settings.MaxSoilStep * scale;
    if (!(L > zmin) || !(K > 0.0) || !(D > 0.0))
        return division;

    // The graded zones: from the fine size up to the coarse one in steps of
    // half a diameter.
    auto zone = [&](double s, int& n, float& d, double& o) {
        n = 0;
        d = 0.0f;
        o = 0.0;
        if (s == 0.0 || !(s < K))
            return;
        n = SafeCount((K - s) / (D / 2.0) + 1.5);
        if (n < 0) {
            n = 0;
            return;
        }
        if (n >= 2) {
            o = (K + s) / 2.0 * n;
            d = ZoneIncrement(o, s, n);
        }
        if (n < 2 || d == 0.0f) {
            n = 0;
            d = 0.0f;
            o = 0.0;
        }
    };
    double o1 = 0.0, o2 = 0.0;
    zone(s1, division.N1, division.D1, o1);
    zone(s2, division.N2, division.D2, o2);

    const double r = L - o1 - o2;
    if (r >= 0.0) {
        division.Nm = SafeCount(r / K);
        if (division.Nm < 0)
            return TGradedDivision{};
        const double e = r - division.Nm * K;
        double share = s1 < K && s2 < K ? e / 2.0 : e;
        // The remainder widens the zones; a zone that cannot take it is
        // dropped whole, its length going with it.
        if (s1 < K && share != 0.0) {
            const int former = division.N1;
            o1 += share;
            division.N1 += 1;
            if (former > 0)
                division.D1 = ZoneIncrement(o1, s1, division.N1);
            if (former == 0 || division.D1 == 0.0f) {
                division.N1 = 0;
                division.D1 = 0.0f;
                o1 = 0.0;
                share *= 2.0;
            }
        }
        if (s2 < K && share != 0.0) {
            const int former = division.N2;
            o2 += share;
            division.N2 += 1;
            if (former > 0)
                division.D2 = ZoneIncrement(o2, s2, division.N2);
            if (former == 0 || division.D2 == 0.0f) {
                division.N2 = 0;
                division.D2 = 0.0f;
                o2 = 0.0;
            }
        }
        if (share != 0.0 && division.N1 == 0 && division.N2 == 0)
            division.Nm += 1;
    } else if (o2 == 0.0) {
        division.N1 = division.D1 == 0.0f ? 0 : GrowingCount(L, s1, division.D1);
        division.D1 = ZoneIncrement(L, s1, division.N1);
    } else if (o1 == 0.0) {
        division.N2 = division.D2 == 0.0f ? 0 : GrowingCount(L, s2, division.D2);
        division.D2 = ZoneIncrement(L, s2, division.N2);
    } else {
        // Both zones shrink to share the interval in proportion to their
        // start sizes.
        const double w = L * s1 / (s1 + s2);
        double rest;
        if (division.D1 == 0.0f) {
            division.N1 = 1;
            rest = L - s1;
        } else {
            division.N1 = GrowingCount(w, s1, division.D1);
            rest = L - w;
        }
        division.N2 = division.D2 == 0.0f ? 1 : GrowingCount(rest, s2, division.D2);
        division.D1 = ZoneIncrement(w, s1, division.N1);
        division.D2 = ZoneIncrement(rest, s2, division.N2);
        if (division.N1 <= 1 && division.N2 <= 1) {
            division.S1 = static_cast<float>(w);
            division.N1 = 2;
            division.N2 = 0;
        }
    }

    if (division.Nm > 0)
        division.Um = static_cast<float>((L - o1 - o2) / division.Nm);

    // The last element ends at section i + 1, which is there already.
    if (division.N2 > 0)
        --division.N2;
    else if (division.Nm > 0)
        --division.Nm;
    else if (division.N1 > 0)
        --division.N1;
    return division;
}

namespace {
TSection* InsertExtraPoint(TSuperElement& run, std::int32_t index, double distance, std::int32_t flag,
                           TUndoRecord* undo)
{
    TSection* section = run.InsertSection(index);
    section->Distance = static_cast<float>(distance);
    section->Flags = flag;
    section->RelinkElements();
    if (undo != nullptr)
        undo->AddObjectAdded(section, UndoDefaultFlags);
    return section;
}
} // namespace

int TSuperElement::InsertGradedPoints(std::int32_t i, float s1, float s2, const TExtraSectionSettings& settings,
                                      bool apply, TUndoRecord* undo)
{
    const TGradedDivision division = ComputeGradedDivision(i, s1, s2, settings);
    if (apply) {
        double g = GetSection(i)->Distance;
        std::int32_t at = i + 1;
        for (int j = 0; j < division.N1; ++j) {
            g += division.S1 + static_cast<double>(j) * division.D1;
            InsertExtraPoint(*this, at++, g, ExtraSectionSoilFlag, undo);
        }
        for (int j = 0; j < division.Nm; ++j) {
            g += division.Um;
            InsertExtraPoint(*this, at++, g, ExtraSectionSoilFlag, undo);
        }
        double e = static_cast<double>(division.N2) * division.D2 + division.S2;
        for (int j = 0; j < division.N2; ++j) {
            g += e;
            InsertExtraPoint(*this, at++, g, ExtraSectionSoilFlag, undo);
            e -= division.D2;
        }
    }
    return division.GetPointCount() + 1;
}

int TSuperElement::AddExtraSections(TExtraSectionSettings settings, bool apply, TUndoRecord* undo)
{
    int count = 0;
    const bool inDiameters = settings.InDiameters != 0;
    const TPipeline* pipeline = GetPipeline();
    const std::int32_t extNodes = pipeline != nullptr ? pipeline->cExtNode : RunValueNotGiven;

    // Only the intervals at the run's ends can lean on its nodes: a node
    // numbered above the external-node count is fixed there.
    auto startSupported = [&](std::int32_t x) {
        if (x == 0)
            return GetSection(0)->FindSupport() != nullptr || GetStartNode() > extNodes;
        return FindSupportAtSection(x) != nullptr;
    };
    auto endSupported = [&](std::int32_t x) {
        const std::int32_t last = GetSectionCount() - 1;
        if (x + 1 == last)
            return GetSection(last)->FindSupport() != nullptr || GetEndNode() > extNodes;
        return FindSupportAtSection(x + 1) != nullptr;
    };

    // Main pass. Inserted points carry no segment and are passed over. The
    // soil subdivision goes on from the end size of the interval before,
    // across vertices.
    float previousEnd = 0.0f;
    for (std::int32_t c = 0; c < GetSectionCount() - 1; ++c) {
        const TSegment* segment = GetSection(c)->Segment;
        const bool nkolc = dynamic_cast<const TNkolc*>(segment) != nullptr;
        if (!IsStraightPipe(segment) && !(nkolc && !inDiameters))
            continue;
        const int points = segment->CountIntermediatePoints();
        const float diameter = PipeDiameter(segment);

        if (settings.Soil != 0 && FindGroundAtSection(c) != nullptr) {
            const float fine = settings.MinSoilStep * (inDiameters ? diameter : 1.0f);
            const float coarse = settings.MaxSoilStep * (inDiameters ? diameter : 1.0f);
            std::int32_t x = c;
            for (int k = 0; k <= points; ++k) {
                const float s1 = NeedsFineStart(x) ? fine : previousEnd;
                float s2 = NeedsFineEnd(x, coarse) ? fine : coarse;
                const float following = GetIntervalLength(x + 1);
                if (following != 0.0f && following < s2)
                    s2 = following;
                const int r = InsertGradedPoints(x, s1, s2, settings, apply, undo);
                count += r;
                previousEnd = s2;
                if (k < points)
                    x += apply ? r : 1;
            }
        } else if (settings.Uniform != 0 || settings.Supports != 0) {
            const double h = static_cast<double>(settings.Step) * (inDiameters ? diameter : 1.0f);
            std::int32_t x = c;
            for (int k = 0; k <= points; ++k) {
                const double L = GetIntervalLength(x);
                int n = h > 0.0 ? SafeCount(L / h + 0.5) : 0;
                // The uniform points only with the uniform subdivision on;
                // the supports rule alone gives at most the midpoint.
                if (settings.Uniform == 0 || n < 0)
                    n = 0;
                if (n <= 1) {
                    n = 0;
                    if (settings.Supports != 0 && L > 0.0 && startSupported(x) && endSupported(x))
                        n = 2;
                }
                const int inserted = n > 1 ? n - 1 : 0;
                if (apply) {
                    const double base = GetSection(x)->Distance;
                    for (int j = 1; j <= inserted; ++j)
                        InsertExtraPoint(*this, x + j, base + j * L / n, ExtraSectionUniformFlag, undo);
                }
                count += inserted;
                if (k < points)
                    x += (apply ? inserted : 0) + 1;
            }
        }
    }

    if (settings.Soil == 0)
        return count;

    // Soil boundary pass: points just beside supports and run ends in soil.
    const double near = settings.NearSupportStep;
    auto sizeAt = [&](std::int32_t i) { return inDiameters ? static_cast<double>(GetSectionSize(i)) : 1.0; };
    auto limitAt = [&](std::int32_t i) { return near * 1.5 * sizeAt(i); };
    auto soilPipeAt = [&](std::int32_t v) {
        return v >= 0 && FindGroundAtSection(v) != nullptr && IsStraightPipe(GetSection(v)->Segment);
    };

    // The support places first: the array changes under the walk.
    std::vector<std::int32_t> supports;
    int cursor = RunValueNotGiven;
    while (NextSupport(&cursor) != nullptr)
        if (cursor >= 0)
            supports.push_back(cursor);
    std::int32_t shift = 0;
    for (std::int32_t place : supports) {
        std::int32_t c = place + shift;
        if (c > 0 && soilPipeAt(FindVertexBefore(c)) && GetIntervalLength(c - 1) > limitAt(c - 1)) {
            ++count;
            if (apply) {
                const double d = GetSection(c - 1)->Distance + static_cast<double>(GetIntervalLength(c - 1)) -
                                 near * sizeAt(c - 1);
                InsertExtraPoint(*this, c, d, ExtraSectionSoilFlag, undo);
                ++c;
                ++shift;
            }
        }
        if (IsElbowAt(c))
            continue;
        const bool inSoil = IsIntermediateAt(c) ? soilPipeAt(FindVertexBefore(c))
                                                : GetSection(c)->Distance == 0.0f && soilPipeAt(c);
        if (inSoil && GetIntervalLength(c) > limitAt(c)) {
            ++count;
            if (apply) {
                InsertExtraPoint(*this, c + 1, GetSection(c)->Distance + near * sizeAt(c), ExtraSectionSoilFlag,
                                 undo);
                ++shift;
            }
        }
    }

    if (GetSectionCount() >= 2 && soilPipeAt(0) && GetIntervalLength(0) > limitAt(0)) {
        ++count;
        if (apply)
            InsertExtraPoint(*this, 1, near * sizeAt(0), ExtraSectionSoilFlag, undo);
    }

    const std::int32_t last = GetSectionCount() - 1;
    const std::int32_t before = last > 0 ? FindVertexBefore(last) : -1;
    if (before >= 0 && soilPipeAt(before) && GetIntervalLength(last - 1) > limitAt(before)) {
        ++count;
        if (apply)
            InsertExtraPoint(*this, last, GetVertexVector(last).Length() - near * sizeAt(before),
                             ExtraSectionSoilFlag, undo);
    }
    return count;
}

bool TSuperElement::RenewExtraSections(const TExtraSectionSettings& settings, TUndoRecord* undo)
{
    if (GetSectionCount() < 2)
        return false;
    // The points of the parts switched on are made anew; with neither on,
    // every free point goes (the removal is in the undo record).
    const bool removed = RemoveIntermediatePoints(settings.GetRemovalMask(), undo);
    const std::int32_t before = GetSectionCount();
    if (AddExtraSections(settings, false, nullptr) != 0) {
        AddExtraSections(settings, true, undo);
        UpdateGeometry();
    }
    return removed || GetSectionCount() != before;
}

bool AddExtraSectionsToRuns(TPipeline& pipeline, const char* listingPath, TUndoRecord* undo)
{
    std::FILE* listing = listingPath != nullptr ? std::fopen(listingPath, "a") : nullptr;
    FilePrintf(listing, "---------------------- ДОБАВЛЕНИЕ ДОПОЛНИТЕЛЬНЫХ СЕЧЕНИЙ ----------------------\n\n");
    bool changed = false;
    // A run that fails stops the calculation: the error goes to the caller,
    // and what was done so far stays in the undo record.
    try {
        for (TSuperElement* run : pipeline.GetRuns())
            if (run->RenewExtraSections(pipeline.ExtraSections, undo))
                changed = true;
    } catch (...) {
        if (listing != nullptr)
            std::fclose(listing);
        throw;
    }
    FilePrintf(listing, "\n---------------------- Ошибки 0  ----------------------\n\n");
    if (listing != nullptr)
        std::fclose(listing);
    return changed;
}
