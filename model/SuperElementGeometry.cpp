// Coordinates of a run from its increments, and the conversion of vertex
// vectors between the coordinate modes a project file may hold them in.
#include <algorithm>
#include <cmath>

#include "Elbow.h"
#include "NumberFields.h"
#include "SuperElement.h"

namespace {
constexpr double DegreesPerRadian = 57.29577951308232;
constexpr double RadiansPerDegree = 0.017453292519943295;
constexpr double Pi = 3.14159265358979323846;

// Places the arc points of an elbow from its start P, first arm A, second
// arm B and bend radius R; answers the elbow end.
CVector3D PlaceElbow(TElbow& elbow, const CVector3D& P, const CVector3D& B)
{
    const float R = elbow.R;
    const CVector3D V = P + elbow.MiddleSection.Increment; // corner
    const CVector3D E = V + B;
    // T comes from B alone, and the chord midpoint gives the direction to the centre only while
    // both arms are equally long, as InsertElbow makes them. With P at the origin, first arm
    // (1,0,0), B = (0,1,0) and R = 1: V = (1,0,0), E = (1,1,0), C = 1.414, K = (0,1,0), M =
    // (0.707,0.293,0).
    const float T = B.Length();
    const float C = std::sqrt(T * T + R * R);
    const CVector3D K = V + Normalize((P + E) * 0.5f - V) * C; // centre
    const CVector3D M = K + Normalize(P + E - K * 2.0f) * R;
    elbow.MiddlePoint = M;
    elbow.QuarterPoint = K + Normalize(P + M - K * 2.0f) * R;
    elbow.ThreeQuarterPoint = K + Normalize(M + E - K * 2.0f) * R;
    elbow.MiddleSection.Coordinates = M;
    return E;
}

// Angle in the XY plane, in radians, by quadrant.
double PlaneAngle(double x, double y)
{
    const double r = std::sqrt(x * x + y * y);
    // The angle to the X axis without regard to signs, 0 to 90 degrees; the quadrant tests below
    // unfold it into -90 to 270. For (-1,-1) it is 45 and the result 225, for (1,-1) the result is
    // -45.
    const double a = r == 0.0 ? 0.0 : SafeAcos(static_cast<float>(std::fabs(x) / r));
    if (x > 0.0 && y >= 0.0)
        return a;
    if (x <= 0.0 && y > 0.0)
        return Pi - a;
    if (x < 0.0 && y <= 0.0)
        return a + Pi;
    if (x >= 0.0 && y < 0.0)
        return -a;
    // The origin falls through to here, with a = 0.
    return a;
}

CVector3D CartesianToCylindrical(const CVector3D& v)
{
    const double r = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
    const double a = PlaneAngle(v.x, v.y);
    return CVector3D(static_cast<float>(r), static_cast<float>(a * DegreesPerRadian), v.z);
}

// Gives length, plane angle and elevation above the XY plane, angles in degrees: (0,3,4) becomes
// (5, 90, 53.13).
CVector3D CartesianToSpherical(const CVector3D& v)
{
    const double a = PlaneAngle(v.x, v.y);
    const double length = v.Length();
    // The quotient can pass 1 by rounding; the elevation is then a right angle.
    const double b = length == 0.0 ? 0.0 : std::asin(std::clamp(v.z / length, -1.0, 1.0));
    return CVector3D(static_cast<float>(length), static_cast<float>(a * DegreesPerRadian),
                     static_cast<float>(b * DegreesPerRadian));
}

CVector3D CylindricalToCartesian(const CVector3D& v)
{
    CVector3D out;
    out.SetCylindrical(v.x, static_cast<float>(v.y * RadiansPerDegree), v.z);
    return out;
}

CVector3D SphericalToCartesian(const CVector3D& v)
{
    CVector3D out;
    out.SetSpherical(v.x, static_cast<float>(v.y * RadiansPerDegree), static_cast<float>(v.z * RadiansPerDegree));
    return out;
}
} // namespace

// Walks from vertex to vertex, the end of one leg being the start of the next. The first section's
// Coordinates anchor the run and must be right before the call; an empty run throws.
bool TSuperElement::UpdateGeometry()
{
    if (Sections.empty())
        ThrowText("Нарушение дипазона");
    CVector3D P = Sections.front()->Coordinates;
    std::int32_t v = 0;
    std::int32_t w = FindVertexAfter(0);
    while (w != -1) {
        TSection* start = Sections[static_cast<std::size_t>(v)];
        TSection* end = Sections[static_cast<std::size_t>(w)];
        CVector3D endPoint;
        if (auto* elbow = dynamic_cast<TElbow*>(start->Segment)) {
            endPoint = PlaceElbow(*elbow, P, end->Increment);
        } else {
            const CVector3D u = Normalize(end->Increment);
            endPoint = P + end->Increment;
            for (std::int32_t i = v + 1; i < w; ++i) {
                TSection* point = Sections[static_cast<std::size_t>(i)];
                point->Coordinates = P + u * point->Distance;
            }
        }
        end->Coordinates = endPoint;
        // After an elbow this is the end of its second arm, not the corner, so distances in the
        // next leg count from there.
        P = endPoint;
        v = w;
        w = FindVertexAfter(w);
    }
    RebuildSegmentList();
    return true;
}

// The units digit picks the form (0 Cartesian, 1 cylindrical, 2 spherical); modes below 10 hold
// running totals over the vertices, 10 to 12 single increments. The work passes through Cartesian,
// where vectors can be summed by component. Unknown modes change nothing.
void TSuperElement::ConvertVertexVectors(int from, int to)
{
    auto valid = [](int mode) { return (mode >= 0 && mode <= 2) || (mode >= 10 && mode <= 12); };
    if (from == to || !valid(from) || !valid(to))
        return;
    std::vector<TSection*> vertices;
    for (TSection* section : Sections)
        if (section->IsVertex())
            vertices.push_back(section);
    auto each = [&](CVector3D (*step)(const CVector3D&)) {
        for (TSection* section : vertices)
            section->Increment = step(section->Increment);
    };

    const int fromForm = from % 10;
    const int toForm = to % 10;
    const bool fromAccumulated = from < 10;
    const bool toAccumulated = to < 10;
    if (fromForm == 1)
        each(CylindricalToCartesian);
    else if (fromForm == 2)
        each(SphericalToCartesian);
    if (fromAccumulated && !toAccumulated) {
        // Backwards, so that each predecessor is still a total when subtracted: X values 2, 5, 9
        // become 2, 3, 4. Forwards, the last would be 9 - 3 = 6.
        for (std::size_t k = vertices.size(); k-- > 1;)
            vertices[k]->Increment -= vertices[k - 1]->Increment;
    } else if (!fromAccumulated && toAccumulated) {
        // Forwards, so that each predecessor is already a total: 2, 3, 4 become 2, 5, 9.
        for (std::size_t k = 1; k < vertices.size(); ++k)
            vertices[k]->Increment += vertices[k - 1]->Increment;
    }
    if (toForm == 1)
        each(CartesianToCylindrical);
    else if (toForm == 2)
        each(CartesianToSpherical);
}
