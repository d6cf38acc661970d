// Closest points of segments in double; elbows are searched as the polyline
// through their five points. Candidate pairs come from a sweep over the
// elements' boxes along x, so a model is not searched pair by pair.
#include "CollisionSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>

#include "Cp1251.h"
#include "TextError.h"

namespace {

TPoint3 Minus(const TPoint3& a, const TPoint3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
TPoint3 Along(const TPoint3& a, const TPoint3& d, double s) { return {a[0] + s * d[0], a[1] + s * d[1], a[2] + s * d[2]}; }
double Dot(const TPoint3& a, const TPoint3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double Clamp01(double x) { return x < 0.0 ? 0.0 : x > 1.0 ? 1.0 : x; }
double Length(const TPoint3& a) { return std::sqrt(Dot(a, a)); }

// Run and Element remember the place in the input, because the search sorts these by their lowest
// x and so loses the file order.
struct TSearchElement {
    std::int32_t Run = 0;     // 0-based place in the file
    std::int32_t Element = 0; // 0-based
    std::int32_t Type = 1;
    std::vector<TPoint3> Points; // displaced
    double Radius = 0.0;
    TPoint3 Low{}, High{}; // box with the radius
};

// A run end the program knows: its node position in the table and where the
// run's end point lies.
struct TRunEnd {
    std::int32_t Node = 0;
    TPoint3 At{};
};

TPoint3 Displaced(const TCollisionPoint& point)
{
    return {point.Position[0] + point.Displacement[0], point.Position[1] + point.Displacement[1],
            point.Position[2] + point.Displacement[2]};
}

// Flattens the runs into one list. Point numbers count from 1 within their own run, so each must
// lie in 1 to Points.size(), and an element needs at least one point for its box to start from.
std::vector<TSearchElement> CollectElements(const TCollisionInput& input)
{
    std::vector<TSearchElement> elements;
    for (std::size_t r = 0; r < input.Runs.size(); ++r) {
        const TCollisionRun& run = input.Runs[r];
        for (std::size_t e = 0; e < run.Elements.size(); ++e) {
            const TCollisionElement& source = run.Elements[e];
            TSearchElement& element = elements.emplace_back();
            element.Run = static_cast<std::int32_t>(r);
            element.Element = static_cast<std::int32_t>(e);
            element.Type = source.Type;
            // A negative radius counts as 0, so a box never shrinks below its axis.
            element.Radius = source.Radius > 0.0 ? source.Radius : 0.0;
            for (const std::int32_t number : source.Points)
                element.Points.push_back(Displaced(run.Points[static_cast<std::size_t>(number - 1)]));
            element.Low = element.High = element.Points.front();
            for (const TPoint3& point : element.Points)
                for (int k = 0; k < 3; ++k) {
                    element.Low[k] = std::min(element.Low[k], point[k]);
                    element.High[k] = std::max(element.High[k], point[k]);
                }
            // Widened by the radius, two boxes overlap whenever the axes come within the sum of
            // the radii, so the box test can drop a pair without measuring it. Radii of 50 at y =
            // 0 and y = 500 give boxes ending at 50 and starting at 450: no contact.
            for (int k = 0; k < 3; ++k) {
                element.Low[k] -= element.Radius;
                element.High[k] += element.Radius;
            }
        }
    }
    return elements;
}

// The result is indexed by run, so a run without points keeps an empty entry. Node 0 means the end
// has no node and can't be shared; nodes at inner points are not looked at.
std::vector<std::vector<TRunEnd>> CollectRunEnds(const TCollisionInput& input)
{
    std::vector<std::vector<TRunEnd>> ends(input.Runs.size());
    for (std::size_t r = 0; r < input.Runs.size(); ++r) {
        const std::vector<TCollisionPoint>& points = input.Runs[r].Points;
        if (points.empty())
            continue;
        for (const TCollisionPoint* point : {&points.front(), &points.back()})
            if (point->Node != 0)
                ends[r].push_back({point->Node, Displaced(*point)});
    }
    return ends;
}

// Tries each segment of one axis against each of the other. onA and onB are set only together with
// a smaller distance; an element of a single point has no segment and yields INFINITY, which is
// beyond reach.
double ElementDistance(const TSearchElement& a, const TSearchElement& b, TPoint3& onA, TPoint3& onB)
{
    double best = INFINITY;
    for (std::size_t i = 0; i + 1 < a.Points.size(); ++i)
        for (std::size_t j = 0; j + 1 < b.Points.size(); ++j) {
            TPoint3 pa{}, pb{};
            const double d = SegmentDistance(a.Points[i], a.Points[i + 1], b.Points[j], b.Points[j + 1], &pa, &pb);
            if (d < best) {
                best = d;
                onA = pa;
                onB = pb;
            }
        }
    return best;
}

// Both closest points within reach of a node the two runs share: the
// junction itself.
bool MeetAtCommonNode(const std::vector<TRunEnd>& endsA, const std::vector<TRunEnd>& endsB, const TPoint3& onA,
                      const TPoint3& onB, double reach)
{
    // Both distances are measured from run A's end; run B contributes its node number only. With
    // two radii of 100 the reach is 200, so an element starting 50 away from the shared node still
    // belongs to the junction.
    for (const TRunEnd& endA : endsA)
        for (const TRunEnd& endB : endsB)
            if (endA.Node == endB.Node && Length(Minus(onA, endA.At)) <= reach &&
                Length(Minus(onB, endA.At)) <= reach)
                return true;
    return false;
}

// Converts the joined string in one go, so a text appended to a message must already be in the
// message's encoding.
void Report(const std::string& text)
{
    const std::string line = Cp1251ToUtf8(text);
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

// Minimises the distance between a0 + s * d1 and b0 + t * d2 with s and t held in 0 to 1. a and e
// are squared lengths; a zero marks a segment that is a single point, and the branches keep it out
// of the divisions.
double SegmentDistance(const TPoint3& a0, const TPoint3& a1, const TPoint3& b0, const TPoint3& b1, TPoint3* onA,
                       TPoint3* onB)
{
    const TPoint3 d1 = Minus(a1, a0);
    const TPoint3 d2 = Minus(b1, b0);
    const TPoint3 r = Minus(a0, b0);
    const double a = Dot(d1, d1);
    const double e = Dot(d2, d2);
    const double f = Dot(d2, r);
    double s = 0.0;
    double t = 0.0;
    if (a == 0.0 && e == 0.0) {
        // two points
    } else if (a == 0.0) {
        t = Clamp01(f / e);
    } else {
        const double c = Dot(d1, r);
        if (e == 0.0) {
            s = Clamp01(-c / a);
        } else {
            const double b = Dot(d1, d2);
            // Equals a * e times the squared sine of the angle between the segments. The limit
            // below scales with a * e, so the parallel test doesn't depend on their lengths.
            const double denominator = a * e - b * b;
            // Parallel segments: any start will do, the clamping below finds
            // the overlap.
            s = denominator > 1e-12 * a * e ? Clamp01((b * f - c * e) / denominator) : 0.0;
            // The best t for the chosen s. If it falls outside the segment, t is fixed at that end
            // and s is solved again, since the old s belonged to another t. For 0..10 on the x
            // axis and 13..20 at y = 4, s starts at 0, t = -91 / 49 becomes 0, s = 130 / 100 is
            // cut to 1, and the distance is 5.
            t = (b * s + f) / e;
            if (t < 0.0) {
                t = 0.0;
                s = Clamp01(-c / a);
            } else if (t > 1.0) {
                t = 1.0;
                s = Clamp01((b - c) / a);
            }
        }
    }
    const TPoint3 pa = Along(a0, d1, s);
    const TPoint3 pb = Along(b0, d2, t);
    if (onA != nullptr)
        *onA = pa;
    if (onB != nullptr)
        *onB = pb;
    return Length(Minus(pa, pb));
}

std::vector<TCollisionRecord> FindCollisions(const TCollisionInput& input)
{
    std::vector<TSearchElement> elements = CollectElements(input);
    const std::vector<std::vector<TRunEnd>> ends = CollectRunEnds(input);
    // The inner loop below relies on this order: once one box starts beyond the current box's high
    // x, all later ones do too, and it can stop.
    std::sort(elements.begin(), elements.end(),
              [](const TSearchElement& x, const TSearchElement& y) { return x.Low[0] < y.Low[0]; });

    std::vector<TCollisionRecord> records;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        for (std::size_t j = i + 1; j < elements.size() && elements[j].Low[0] <= elements[i].High[0]; ++j) {
            const TSearchElement* a = &elements[i];
            const TSearchElement* b = &elements[j];
            // The comparisons are strict, so boxes that just touch stay in. Radii of 109.5 and
            // 190.5 on axes 300 apart give 109.5 on both sides, and the pair goes on to be
            // measured.
            if (a->Run == b->Run || a->Low[1] > b->High[1] || b->Low[1] > a->High[1] || a->Low[2] > b->High[2] ||
                b->Low[2] > a->High[2])
                continue;
            // The sweep meets pairs in x order. Swapping before the measurement puts the earlier
            // run first and keeps onA, onB and the two lists of ends matched to a and b.
            if (std::tie(a->Run, a->Element) > std::tie(b->Run, b->Element))
                std::swap(a, b);
            TPoint3 onA{}, onB{};
            const double distance = ElementDistance(*a, *b, onA, onB);
            const double reach = a->Radius + b->Radius;
            if (distance > reach || MeetAtCommonNode(ends[static_cast<std::size_t>(a->Run)],
                                                     ends[static_cast<std::size_t>(b->Run)], onA, onB, reach))
                continue;
            // Places are 0-based inside and 1-based in the record. The distance is the one between
            // the axes, with no radius taken off.
            records.push_back({a->Run + 1, b->Run + 1, a->Element + 1, b->Element + 1, a->Type, b->Type, distance});
        }
    }
    // No two records share all four keys, so the order doesn't depend on how the sweep came upon
    // them.
    std::sort(records.begin(), records.end(), [](const TCollisionRecord& x, const TCollisionRecord& y) {
        return std::tie(x.Run1, x.Element1, x.Run2, x.Element2) < std::tie(y.Run1, y.Element1, y.Run2, y.Element2);
    });
    return records;
}

int ZelmorMain(int argc, char** argv)
{
    if (argc != 3) {
        Report("Вызов: Zelmor входной_файл выходной_файл");
        return CollisionSearchFailed;
    }
    TCollisionInput input;
    std::FILE* in = std::fopen(argv[1], "rb");
    if (in == nullptr) {
        Report("Ошибка открытия входного файла");
        return CollisionSearchFailed;
    }
    try {
        input = ReadOutsideBytes([&] { return ReadCollisionInputFile(in); });
    } catch (const CTextError& error) {
        std::fclose(in);
        Report(std::string("Ошибка во входном файле: ") + error.what());
        return CollisionSearchFailed;
    }
    std::fclose(in);

    const std::vector<TCollisionRecord> records = FindCollisions(input);
    // Created only after the input was read and searched, so a faulty input leaves an existing
    // output file as it was.
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        Report("Ошибка при создании выходного файла");
        return CollisionSearchFailed;
    }
    bool written = true;
    try {
        WriteCollisionOutputFile(out, records);
    } catch (const CTextError&) {
        written = false;
    }
    // Closing comes first in the condition because it must happen even after a failed write, and
    // because buffered data may fail only then. The incomplete file is then removed.
    if (std::fclose(out) != 0 || !written) {
        std::remove(argv[2]);
        Report("Ошибка при записи выходного файла");
        return CollisionSearchFailed;
    }
    return records.empty() ? CollisionNoneFound : CollisionsFound;
}
