// The numbers the views colour elements by, relative stresses and the
// seismic resistance parameter.
#include <cfloat>
#include <cmath>

#include "Armature.h"
#include "Compense.h"
#include "Nkolc.h"
#include "Pipeline.h"
#include "ResAsStac.h"
#include "ResStac.h"
#include "Rigid.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
// Raises value to the ratio of stress to allowable and never lowers it: 90 over 120 gives 0.75, so
// 0.6 becomes 0.75 while 0.8 stays. A source with allowable 0 is left out.
void KeepRatio(float& value, float sourceValue, float sourceAllowable)
{
    if (sourceAllowable != 0.0f)
        value = std::max(value, sourceValue / sourceAllowable);
}

// The elements from point first up to (not including) point last.
void MarkElements(TRunResult& run, std::int32_t first, std::int32_t last)
{
    const auto count = static_cast<std::int32_t>(run.Elements.size());
    // The range is clipped to the elements present, so callers may pass the point count, one more
    // than the last element index, as the end.
    for (std::int32_t e = std::max(first, 0); e < std::min(last, count); ++e) {
        // FLT_MAX replaces the value to show, so marking has to follow the fill; a later fill
        // would wipe the marks.
        run.Elements[static_cast<std::size_t>(e)].StartDisplay = FLT_MAX;
        run.Elements[static_cast<std::size_t>(e)].EndDisplay = FLT_MAX;
    }
}

// A null segment answers false, because every cast of it gives null. A TCompense counts only while
// it has no stress calculation of its own.
bool ShowsNoStress(const TSegment* segment)
{
    if (dynamic_cast<const TNkolc*>(segment) != nullptr || dynamic_cast<const TArmature*>(segment) != nullptr ||
        dynamic_cast<const TRigid*>(segment) != nullptr)
        return true;
    const auto* joint = dynamic_cast<const TCompense*>(segment);
    return joint != nullptr && !joint->HasStressCalculation();
}

// With allowable 0 the plain value comes back even when a ratio was asked for: 90 over 120 gives
// 0.75, but 90 over 0 gives 90.
float Relative(float value, float allowable, bool relative)
{
    return relative && allowable != 0.0f ? value / allowable : value;
}

void CombineTee(float& display, float tee, int mode)
{
    switch (mode) {
    case -1: display = std::max(display, tee); break;
    case 1: display = std::min(display, tee); break;
    case 0: display = tee; break;
    default: break;
    }
}

// The margin pair of one element end or tee.
void SetMargin(float pair[2], const TResStac& statics, const TSegment* segment, float staticValue,
               float staticAllowable, float seismicValue, float scale, std::int32_t action)
{
    // Without a static allowable the place is not checked at all.
    if (staticAllowable == 0.0f) {
        // The zero in the second place also makes KeepRatio pass over this pair later.
        pair[0] = pair[1] = 0.0f;
        return;
    }
    const TPipeline* pipeline = statics.GetPipeline();
    const float limit = pipeline != nullptr ? pipeline->PGArle : 1.0f;
    const float factor = pipeline != nullptr ? pipeline->Fmiu : 1.5f;
    const std::int32_t category = segment != nullptr ? segment->MatType : 0;
    // What the static stress leaves of the seismic allowable; negative when the static stress
    // alone already exceeds it.
    const float reserve = statics.SeismicAllowableStress(staticAllowable, category, action) - staticValue;
    // With reserve 120, seismic stress -40, factor 1.5 and scale 1 the margin is 1.5 x 120 / 40 =
    // 4.5. A seismic stress of 0 would divide by zero, so a fixed value stands in: -1.1 for a
    // negative reserve, otherwise 1.1 times the limit.
    if (seismicValue != 0.0f)
        pair[0] = factor * reserve / std::fabs(seismicValue) * scale;
    else
        pair[0] = reserve < 0.0f ? -1.1f : 1.1f * limit;
    // The limit takes the place of the allowable, so a relative display of the pair shows margin
    // over limit.
    pair[1] = limit;
}
} // namespace

// --- TRunResult ---

void TRunResult::SetPointDisplayValue(std::int32_t point, float value)
{
    // An inner point is both the end of one element and the start of the next, so both are
    // written. With 3 elements, point 0 sets only the start of element 0, point 1 the end of 0 and
    // the start of 1, point 3 only the end of 2. Points outside 0 to 3 are ignored.
    const auto count = static_cast<std::int32_t>(Elements.size());
    if (point >= 0 && point < count)
        Elements[static_cast<std::size_t>(point)].StartDisplay = value;
    if (point > 0 && point <= count)
        Elements[static_cast<std::size_t>(point - 1)].EndDisplay = value;
}

// Allowable 1 makes the stress itself the ratio. KeepMaxRatios relies on this, since it writes
// ratios into the stresses and leaves the target's allowables as they are.
void TRunResult::ResetRelativeValues(float x)
{
    for (TElementResult& element : Elements) {
        element.StartStress = element.EndStress = x;
        element.StartAllowable = element.EndAllowable = 1.0f;
    }
}

void TRunResult::KeepMaxRatios(const TRunResult& source)
{
    // Elements are paired by index, and those beyond the shorter list are left alone. Repeated
    // calls with several sources build up the largest ratio of each element end.
    for (std::size_t k = 0; k < std::min(Elements.size(), source.Elements.size()); ++k) {
        KeepRatio(Elements[k].StartStress, source.Elements[k].StartStress, source.Elements[k].StartAllowable);
        KeepRatio(Elements[k].EndStress, source.Elements[k].EndStress, source.Elements[k].EndAllowable);
    }
}

// --- CResult ---

void CResult::KeepMaxRatios(const CResult& source)
{
    for (std::size_t i = 0; i < std::min(RunResults.size(), source.RunResults.size()); ++i)
        RunResults[i].KeepMaxRatios(source.RunResults[i]);
    // Tees are paired by position in the list; their node numbers are not compared.
    for (std::size_t k = 0; k < std::min(Tees.size(), source.Tees.size()); ++k)
        KeepRatio(Tees[k].Value, source.Tees[k].Value, source.Tees[k].Allowable);
}

void CResult::ResetRelativeValues(float x)
{
    for (TRunResult& run : RunResults)
        run.ResetRelativeValues(x);
    for (TTeeResult& tee : Tees) {
        tee.Value = x;
        tee.Allowable = 1.0f;
    }
}

void CResult::ComputeSeismicMargins(const TResStac& statics, const CResult& seismic, float scale, std::int32_t action)
{
    // Checked whole first, so a refused computation changes nothing.
    CheckSameShape(statics);
    // The loops below use this object's indices on both sources without bounds checks, so they
    // depend on these two checks.
    CheckSameShape(seismic);
    for (std::size_t r = 0; r < RunResults.size(); ++r) {
        std::vector<TElementResult>& target = RunResults[r].Elements;
        const std::vector<TElementResult>& fixed = statics.RunResults[r].Elements;
        const std::vector<TElementResult>& moving = seismic.RunResults[r].Elements;
        for (std::size_t e = 0; e < target.size(); ++e) {
            TElementResult& to = target[e];
            const TElementResult& s = fixed[e];
            to.Segment = s.Segment;
            float start[2] = {0.0f, 0.0f}, end[2] = {0.0f, 0.0f};
            // An element without a stress check keeps 0 in both pairs, which overwrites whatever
            // an earlier computation left there.
            if (s.HasStressCheck()) {
                SetMargin(start, statics, s.Segment, s.StartStress, s.StartAllowable, moving[e].StartStress, scale, action);
                SetMargin(end, statics, s.Segment, s.EndStress, s.EndAllowable, moving[e].EndStress, scale, action);
            }
            to.StartStress = start[0];
            to.StartAllowable = start[1];
            to.EndStress = end[0];
            to.EndAllowable = end[1];
        }
    }
    const TPipeline* pipeline = statics.GetPipeline();
    for (std::size_t k = 0; k < Tees.size(); ++k) {
        const TTeeResult& s = statics.Tees[k];
        // A tee result carries a node number but no segment, so the category for its allowable
        // comes from a segment ending at that node. When none is found, SetMargin uses category 0.
        const TSegment* segment = pipeline != nullptr ? pipeline->FindEndSegmentAtNode(s.NodeNumber) : nullptr;
        float pair[2];
        SetMargin(pair, statics, segment, s.Value, s.Allowable, seismic.Tees[k].Value, scale, action);
        Tees[k].Value = pair[0];
        Tees[k].Allowable = pair[1];
    }
    // FillDisplayFromStresses skips the tees unless this flag is set.
    HasTeeValues = !Tees.empty();
}

// --- TResAsStac ---

void TResAsStac::ClearElementTail()
{
    for (TRunResult& run : RunResults)
        run.ClearDisplayValues();
}

// Gives the values on both sides of a point, which differ where the two elements meeting there
// differ. At either end of the run only one element exists, so both sides get its value. On false,
// left and right are not written.
bool TResAsStac::GetPointDisplayValues(std::int32_t run, std::int32_t point, float& left, float& right) const
{
    if (run < 0 || static_cast<std::size_t>(run) >= RunResults.size())
        return false;
    const std::vector<TElementResult>& elements = RunResults[static_cast<std::size_t>(run)].Elements;
    const auto count = static_cast<std::int32_t>(elements.size());
    if (count == 0 || point < 0 || point > count)
        return false;
    // Clamping the indices keeps both references inside the list at the run's ends, where one of
    // the two neighbours does not exist.
    const TElementResult& before = elements[static_cast<std::size_t>(point == 0 ? 0 : point - 1)];
    const TElementResult& after = elements[static_cast<std::size_t>(point == count ? count - 1 : point)];
    left = point == 0 ? after.StartDisplay : before.EndDisplay;
    right = point == count ? before.EndDisplay : after.StartDisplay;
    return true;
}

void TResAsStac::FillDisplayFromDisplacements(CResult& target, int array, int component, bool local,
                                              bool elementFrame) const
{
    // Component 0 is the length of the first three values; 1 to 6 pick a single value.
    if (component < 0 || component > 6)
        return;
    for (std::size_t r = 0; r < std::min(RunResults.size(), target.RunResults.size()); ++r) {
        const TRunResult& from = RunResults[r];
        TRunResult& to = target.RunResults[r];
        // A run whose point count differs is skipped, and the target keeps the display values it
        // had there.
        if (from.PointCount != to.PointCount)
            continue;
        const std::vector<TSixValues>& points = array == 0 ? from.Displacements : from.SecondValues;
        const auto elements = static_cast<std::int32_t>(from.Elements.size());
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(points.size()); ++i) {
            float values[6];
            // The values are copied because the change to local axes happens in place and must not
            // alter the stored results.
            std::copy(std::begin(points[static_cast<std::size_t>(i)].Values),
                      std::end(points[static_cast<std::size_t>(i)].Values), values);
            float v = 0.0f;
            // The length is taken without regard to local, since turning the axes does not change
            // it.
            if (component == 0) {
                v = std::sqrt(values[0] * values[0] + values[1] * values[1] + values[2] * values[2]);
            } else {
                if (local && elements > 0) {
                    // No element starts at the last point, so its axes are taken at the end of the
                    // element before. With 3 elements, point 3 asks for index 2 and end 1 instead
                    // of index 3 and end 0.
                    const bool last = i >= elements;
                    CVector3D e1, e2, e3;
                    from.GetAxesAtPoint(last ? i - 1 : i, last ? 1 : 0, e1, e2, e3, elementFrame);
                    ToLocalSixValues(values, e1, e2, e3);
                }
                v = values[component - 1];
            }
            to.SetPointDisplayValue(i, v);
        }
    }
}

void TResAsStac::FillDisplayFromForces(int component)
{
    // Unlike the displacements, forces have no component 0 for a length; it is refused and the
    // display stays as it was.
    if (component < 1 || component > 6)
        return;
    for (TRunResult& run : RunResults)
        for (TElementResult& element : run.Elements) {
            // Each element end has its own force, so the two sides of a point may show different
            // values.
            element.StartDisplay = element.StartForces[component - 1];
            element.EndDisplay = element.EndForces[component - 1];
        }
}

void TResAsStac::FillDisplayFromStresses(CResult& target, bool relative, int teeMode) const
{
    if (target.RunResults.size() != RunResults.size())
        ThrowText("Несовпадение длины участков");
    // All runs are compared before the first write, so a mismatch throws with the target
    // unchanged.
    for (std::size_t r = 0; r < RunResults.size(); ++r)
        if (RunResults[r].PointCount != target.RunResults[r].PointCount ||
            RunResults[r].Elements.size() != target.RunResults[r].Elements.size())
            ThrowText("Несовпадение длины участков");
    for (std::size_t r = 0; r < RunResults.size(); ++r) {
        const std::vector<TElementResult>& from = RunResults[r].Elements;
        std::vector<TElementResult>& to = target.RunResults[r].Elements;
        for (std::size_t e = 0; e < from.size(); ++e) {
            to[e].StartDisplay = Relative(from[e].StartStress, from[e].StartAllowable, relative);
            to[e].EndDisplay = Relative(from[e].EndStress, from[e].EndAllowable, relative);
        }
    }
    // Tees come after all elements because modes -1 and 1 compare with the element values just
    // stored.
    if (!HasTeeValues)
        return;
    for (std::size_t r = 0; r < RunResults.size(); ++r) {
        const TSuperElement* run = RunResults[r].Run;
        std::vector<TElementResult>& to = target.RunResults[r].Elements;
        if (run == nullptr || to.empty())
            continue;
        for (std::size_t k = 0; k < Tees.size(); ++k) {
            const float tee = Relative(Tees[k].Value, Tees[k].Allowable, relative);
            // A tee touches only the outer end of the first or last element of a run. Both tests
            // are made, so a run that starts and ends at the same node gets the value at both
            // ends.
            if (Tees[k].NodeNumber == run->GetStartNode())
                CombineTee(to.front().StartDisplay, tee, teeMode);
            if (Tees[k].NodeNumber == run->GetEndNode())
                CombineTee(to.back().EndDisplay, tee, teeMode);
        }
    }
}

void TResAsStac::MarkUnstressedSegments()
{
    for (TRunResult& record : RunResults) {
        const TSuperElement* run = record.Run;
        if (run == nullptr)
            continue;
        for (std::int32_t s = 0; s < run->GetSectionCount(); ++s) {
            if (!ShowsNoStress(run->GetSection(s)->GetSegment()))
                continue;
            // The section's elements run up to the point of the next vertex; without one they run
            // to the end of the run.
            const std::int32_t next = run->FindVertexAfter(s);
            const std::int32_t last = next >= 0 ? run->ResultPointOfSection(next, 0) : record.PointCount;
            MarkElements(record, run->ResultPointOfSection(s, 0), last);
        }
    }
}

void TResAsStac::MarkSegmentsWithoutCoating(bool onlyType1)
{
    for (TRunResult& record : RunResults) {
        const TSuperElement* run = record.Run;
        if (run == nullptr)
            continue;
        for (std::int32_t s = 0; s < run->GetSectionCount(); ++s) {
            const TSegment* segment = run->GetSection(s)->GetSegment();
            if (segment == nullptr)
                continue;
            // A segment keeps its values only with ground found and a TypeIso other than 0.
            // TypeIso 2 is kept when onlyType1 is false and marked when it is true.
            if (segment->FindGround() != nullptr && segment->TypeIso != 0 && (!onlyType1 || segment->TypeIso == 1))
                continue;
            // The whole segment is marked, not just section s, so a segment met again at a later
            // section is marked again with the same result.
            const std::int32_t end = segment->GetEndIndex();
            const std::int32_t last = end >= 0 ? run->ResultPointOfSection(end, 0) : record.PointCount;
            MarkElements(record, run->ResultPointOfSection(segment->GetStartIndex(), 0), last);
        }
    }
}

int TResAsStac::ClassifyDisplayValues() const
{
    // Elements starting at 0 and 1 give 1 + 4 = 5. The comparisons are exact, so 0.49 sets no bit,
    // and the end values are not looked at.
    int bits = 0;
    for (const TRunResult& run : RunResults)
        for (const TElementResult& element : run.Elements) {
            const float v = element.StartDisplay;
            if (v == 0.0f)
                bits |= 1;
            else if (v == 0.5f)
                bits |= 2;
            else if (v == 1.0f)
                bits |= 4;
            // With all three bits set, further elements cannot change the answer.
            if (bits == 7)
                return bits;
        }
    return bits;
}

// Finds the factor that draws the largest displacement as five times the section size at that same
// point. Runs without a Run pointer take no part.
float TResAsStac::ComputeDisplacementScale() const
{
    float largest = 0.0f;
    float size = 0.0f;
    bool found = false;
    for (const TRunResult& record : RunResults) {
        if (record.Run == nullptr)
            continue;
        for (std::int32_t p = 0; p < static_cast<std::int32_t>(record.Displacements.size()); ++p) {
            std::int32_t sub = 0;
            const std::int32_t section = record.Run->SectionOfResultPoint(p, sub);
            const float s = section >= 0 ? record.Run->GetSectionSize(section) : 0.0f;
            // Written as a negation so that a NaN size is skipped too, along with zero and
            // negative ones.
            if (!(s > 0.0f))
                continue;
            const float* u = record.Displacements[static_cast<std::size_t>(p)].Values;
            const float m = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
            if (!found || m > largest) {
                found = true;
                largest = m;
                size = s;
            }
        }
    }
    // With no usable point or no movement at all the factor is 1, which also avoids dividing by
    // zero.
    if (!found || largest == 0.0f || size == 0.0f)
        return 1.0f;
    const float scale = 5.0f * size / largest;
    // Size 1 and displacement 1.5 give 3.33, rounded up to 4. Size 1 and displacement 10 give 0.5,
    // which stays, as rounding up would turn it into 1.
    return scale > 1.0f ? std::ceil(scale) : scale;
}
