#pragma once
// The legs of a run as the result files count them: every section is a
// result point and an elbow adds its three inner points, so a straight leg
// spends one interval per section and an elbow always four.
#include <cfloat>
#include <cstdint>

#include "Elbow.h"
#include "Result.h"
#include "Section.h"
#include "SuperElement.h"
#include "Vector3D.h"
#include "ViewGL.h"

[[noreturn]] void ThrowRangeError();

inline constexpr float NoResultValue = FLT_MAX;

// The selection name of one drawn object, popped on every way out.
class TNameScope {
public:
    explicit TNameScope(std::int32_t name) { glPushName(static_cast<GLuint>(name)); }
    ~TNameScope() { glPopName(); }
    TNameScope(const TNameScope&) = delete;
    TNameScope& operator=(const TNameScope&) = delete;
};

struct TResultLeg {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    TSegment* Segment = nullptr;
    const TElbow* Elbow = nullptr;
    // The result point of the leg's start; point k of the leg is FirstPoint + k.
    std::int32_t FirstPoint = 0;
    std::int32_t Intervals = 0;

    // The model position of point k (0 .. Intervals) of the leg.
    CVector3D PointAt(const TSuperElement& run, std::int32_t k) const
    {
        if (Elbow != nullptr && k > 0 && k < 4) {
            const CVector3D* inner[3] = {&Elbow->QuarterPoint, &Elbow->MiddlePoint, &Elbow->ThreeQuarterPoint};
            return *inner[k - 1];
        }
        const std::int32_t section = Elbow != nullptr ? (k == 0 ? Start : End) : Start + k;
        const TSection* s = run.GetSection(section);
        if (s == nullptr)
            ThrowRangeError();
        return s->Coordinates;
    }
};

// Calls visit(leg) from the run's start to its end; a run without sections
// is refused with the range text.
template <class Visit>
void ForEachResultLeg(const TSuperElement& run, Visit visit)
{
    if (run.GetSectionCount() == 0)
        ThrowRangeError();
    std::int32_t point = 0;
    for (std::int32_t s = 0, e = run.FindVertexAfter(0); e != -1; s = e, e = run.FindVertexAfter(s)) {
        TResultLeg leg;
        leg.Start = s;
        leg.End = e;
        leg.Segment = run.GetSection(s)->GetSegment();
        leg.Elbow = dynamic_cast<const TElbow*>(leg.Segment);
        leg.FirstPoint = point;
        leg.Intervals = leg.Elbow != nullptr ? 4 : e - s;
        visit(leg);
        point += leg.Intervals;
    }
}

// The result points of one run in a result object: displaced positions and
// the two colour values of every interval. Without a record every point
// stays where the model has it and every value is missing.
class TRunResultPoints {
public:
    TRunResultPoints(const CResult* results, const TSuperElement& run, float sx, float sy, float sz)
        : Record(results != nullptr ? results->FindRunRecordOf(&run) : nullptr), Sx(sx), Sy(sy), Sz(sz)
    {
    }
    const TRunResult* GetRecord() const { return Record; }
    // The scaled displacement of a result point; a point past the record's
    // array is refused.
    CVector3D Displacement(std::int32_t point) const
    {
        if (Record == nullptr || (Sx == 0.0f && Sy == 0.0f && Sz == 0.0f))
            return CVector3D();
        const float* v = Six(point);
        return CVector3D(v[0] * Sx, v[1] * Sy, v[2] * Sz);
    }
    const float* Six(std::int32_t point) const
    {
        if (Record == nullptr || point < 0 || static_cast<std::size_t>(point) >= Record->Displacements.size())
            ThrowRangeError();
        return Record->Displacements[static_cast<std::size_t>(point)].Values;
    }
    CVector3D Displaced(const TResultLeg& leg, const TSuperElement& run, std::int32_t k) const
    {
        return leg.PointAt(run, k) + Displacement(leg.FirstPoint + k);
    }
    // The start (end 0) or end (end 1) value of the interval that starts at
    // the result point.
    float Value(std::int32_t interval, int end) const
    {
        if (Record == nullptr)
            return NoResultValue;
        if (interval < 0 || static_cast<std::size_t>(interval) >= Record->Elements.size())
            ThrowRangeError();
        const TElementResult& e = Record->Elements[static_cast<std::size_t>(interval)];
        return end == 0 ? e.StartDisplay : e.EndDisplay;
    }

private:
    const TRunResult* Record;
    float Sx, Sy, Sz;
};
