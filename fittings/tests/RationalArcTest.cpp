// The rational quarter arc: ends, a point on the circle, lengths and the
// parameter found by length.
#include <gtest/gtest.h>

#include <cmath>

#include "RationalArc.h"

namespace {

// P1 is the corner where the end tangents meet, so the arc is a quarter of the unit circle about
// the origin. A point's vector length is therefore its radius.
const CVector3D P0(1.0f, 0.0f, 0.0f);
const CVector3D P1(1.0f, 1.0f, 0.0f);
const CVector3D P2(0.0f, 1.0f, 0.0f);

TEST(RationalArc, TheQuarterCircleHasItsEndsItsRadiusAndItsLength)
{
    const CVector3D start = EvalArcPoint(P0, P1, P2, 0.0f);
    const CVector3D end = EvalArcPoint(P0, P1, P2, 1.0f);
    EXPECT_FLOAT_EQ(1.0f, start.x);
    EXPECT_FLOAT_EQ(0.0f, start.y);
    EXPECT_FLOAT_EQ(0.0f, end.x);
    EXPECT_FLOAT_EQ(1.0f, end.y);
    for (const float t : {0.1f, 0.25f, 0.5f, 0.8f})
        EXPECT_NEAR(1.0f, EvalArcPoint(P0, P1, P2, t).Length(), 2e-6f) << t;
    EXPECT_NEAR(M_PI / 2.0, ArcLength(P0, P1, P2, 1.0f, 100), 1e-4);
    EXPECT_EQ(0.0f, ArcLength(P0, P1, P2, 0.0f, 100));
    // Half the parameter is half the arc by symmetry.
    EXPECT_NEAR(M_PI / 4.0, ArcLength(P0, P1, P2, 0.5f, 100), 1e-4);
}

TEST(RationalArc, TheParameterByLengthBisectsInsideAndAnswersTheEndsAtOnce)
{
    const float whole = ArcLength(P0, P1, P2, 1.0f, 100);
    // By symmetry half the length falls at t = 0.5. For 0.3 no such value is known, so the answer
    // is put back through ArcLength, and a longer 0.31 must give a larger t.
    EXPECT_NEAR(0.5f, ArcParamAtLength(P0, P1, P2, 0.5f * whole), 1e-4f);
    const float t = ArcParamAtLength(P0, P1, P2, 0.3f);
    EXPECT_NEAR(0.3f, ArcLength(P0, P1, P2, t, 100), 1e-4f);
    EXPECT_GT(ArcParamAtLength(P0, P1, P2, 0.31f), t);
    const struct {
        float length;
        float t;
    } ends[] = {{0.0f, 0.0f}, {-1.0f, 0.0f}, {whole, 1.0f}, {5.0f, 1.0f}};
    // Lengths of zero or less must give exactly 0, the whole length or more exactly 1, hence no
    // tolerance here.
    for (const auto& c : ends)
        EXPECT_EQ(c.t, ArcParamAtLength(P0, P1, P2, c.length)) << c.length;
}

} // namespace
