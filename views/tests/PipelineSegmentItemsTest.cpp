// Items of run segments: tubes sharing or restarting the ring at their
// joints, tee zones, flange discs, bellows, valves, elbows, boxes and lines.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Armature.h"
#include "Colors.h"
#include "Compense.h"
#include "Flanc.h"
#include "Nkolc.h"
#include "PipelineSceneFixture.h"
#include "ProgramSettings.h"
#include "Reducer.h"
#include "Rigid.h"
#include "Troinik.h"

namespace {

// Collects the line-loop items that belong to the owner, in the order in which the scene visits
// them. The tests index the result: with two outlines, [0] is the circle at the start of the tube
// and [1] the circle at its end, so a change in the order in which the loops are added breaks
// them.
std::vector<TSceneItem*> OutlinesOf(const TPipelineScene& scene, const CStdObject* owner)
{
    std::vector<TSceneItem*> outlines;
    scene.ForEachItem([&](TSceneItem* item) {
        if (item->Object == owner && item->Primitive == SceneLineLoop)
            outlines.push_back(item);
    });
    return outlines;
}

// Smallest and largest coordinate along the axis of the vertices with the tag.
std::pair<float, float> ExtentOfTag(const TSceneItem& item, uint32_t tag, const CVector3D& axis)
{
    // The pair starts inverted, so a tag that no vertex carries comes back as {FLT_MAX, -FLT_MAX};
    // TeeZoneOnOneSideOnly relies on this to show that a zone is absent.
    float low = FLT_MAX, high = -FLT_MAX;
    for (int i = 0; i < item.Vertices.GetCount(); ++i) {
        const TSceneVertex& v = item.Vertices.GetData()[i];
        // The whole mask is compared, not single bits: a vertex with mask 3 would count neither
        // for tag 1 nor for tag 2.
        if (v.Mask != tag)
            continue;
        low = std::min(low, DotProduct(v.Position, axis));
        high = std::max(high, DotProduct(v.Position, axis));
    }
    return {low, high};
}

// End point of a leg 1000 long, turned from the x axis by the angle in the xy plane. As the first
// leg runs along x, the angle is also the turn at the joint: 0 goes straight on, 90 gives (0,
// 1000, 0) and 150 nearly doubles back to (-866, 500, 0).
CVector3D AtAngle(float degrees)
{
    const float a = degrees * 3.14159265f / 180.0f;
    return CVector3D(1000.0f * std::cos(a), 1000.0f * std::sin(a), 0.0f);
}

} // namespace

// The parameter holds the turn at the joint in degrees and whether the two tubes share their ring
// there.
class TubeJointTest : public PipelineSceneTest, public testing::WithParamInterface<std::pair<float, bool>> {};

TEST_P(TubeJointTest, RingSharedAtAModerateBendAndRestartedAtASharpOne)
{
    {
        struct {
            float Degrees;
            bool Shared;
        } c{GetParam().first, GetParam().second};
        TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}, AtAngle(c.Degrees)});
        Scene().Rebuild(0);
        const std::vector<TSceneItem*> first = OutlinesOf(Scene(), run->GetSection(0)->Segment);
        const std::vector<TSceneItem*> second = OutlinesOf(Scene(), run->GetSection(1)->Segment);
        // The first tube has both of its outlines in either case; stopping here also protects the
        // use of first[1] below.
        ASSERT_EQ(2u, first.size());
        // A shared ring is outlined once, by the tube that brings it.
        ASSERT_EQ(c.Shared ? 1u : 2u, second.size());
        TSceneItem* tube = ItemOf(run->GetSection(1)->Segment);
        ASSERT_NE(nullptr, tube);
        // Where the ring is shared, both end faces would lie inside the tube
        // and neither is built; the run's own ends are closed.
        const int startFace = c.Shared ? 0 : 40;
        // The vertices are stored as start face, band, end face. A face takes 40 and a band 26,
        // two circles of 13 points, so the second tube has 66 vertices with a shared ring and 106
        // with a fresh one.
        EXPECT_EQ(startFace + 26 + 40, tube->Vertices.GetCount());
        // The first tube mirrors this: it keeps its start face and loses the one at the joint when
        // the ring is shared.
        EXPECT_EQ(40 + 26 + (c.Shared ? 0 : 40), ItemOf(run->GetSection(0)->Segment)->Vertices.GetCount());
        const CVector3D joint(1000, 0, 0);
        const CVector3D out = Normalize(AtAngle(c.Degrees));
        // A shared ring lies in the plane that halves the bend, whose normal is the sum of the two
        // unit directions: (0.707, 0.707, 0) at 90 degrees. Otherwise the first tube ends square
        // to its own direction, x.
        const CVector3D plane = c.Shared ? Normalize(CVector3D(1, 0, 0) + out) : CVector3D(1, 0, 0);
        // Only the rings as a whole are compared. Two circles of one radius around the same joint
        // still cross each other, so a single matching point proves nothing, while one differing
        // point is enough to make this false.
        bool same = true;
        for (int k = 0; k < 13; ++k) {
            // An outline stores one circle, so k indexes it directly. In the band the points of
            // the two circles alternate, hence the step of 2 for the second tube.
            const CVector3D end = first[1]->Vertices.GetData()[k].Position;
            // The second tube's band starts from its start circle.
            const CVector3D start = tube->Vertices.GetData()[startFace + 2 * k].Position;
            if (!c.Shared)
                ExpectNear(second[0]->Vertices.GetData()[k].Position, start);
            EXPECT_NEAR(0.0f, DotProduct(end - joint, plane), 1e-2f) << c.Degrees << " " << k;
            same = same && (end - start).Length() < 1e-3f;
            // The radius is checked for the restarted joint only. A round tube cut by a slanted
            // plane gives an ellipse, which at 90 degrees reaches 50 / cos 45 = 70.7 from the
            // joint.
            if (!c.Shared) {
                // A fresh ring square to the outgoing leg, of the same radius.
                EXPECT_NEAR(0.0f, DotProduct(start - joint, out), 1e-2f);
                EXPECT_NEAR(50.0f, (start - joint).Length(), 1e-2f);
                EXPECT_NEAR(50.0f, (end - joint).Length(), 1e-2f);
            }
        }
        EXPECT_EQ(c.Shared, same) << c.Degrees;
    }
}

// One turn on each side of the limit at which the ring is restarted; these two values do not pin
// down the limit itself.
INSTANTIATE_TEST_SUITE_P(Bends, TubeJointTest, testing::Values(std::pair{90.0f, true}, std::pair{150.0f, false}));

// The parameter holds the length of the pipe and the expected length of the tee zone at each of
// its ends.
class TeeZoneTest : public PipelineSceneTest, public testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(TeeZoneTest, PipeBetweenTeesHasTeeZonesAtBothEnds)
{
    {
        struct {
            float Length, Zone;
        } c{GetParam().first, GetParam().second};
        TSuperElement* run = AddRun(1, 2, CVector3D(), {{c.Length, 0, 0}});
        // The tees go in before Rebuild, which has to see them to mark the pipe: the zone at the
        // start carries tag 1, the zone at the end tag 2.
        PutElement<TTroinik>(document.GetOrCreateNode(1));
        PutElement<TTroinik>(document.GetOrCreateNode(2));
        Scene().Rebuild(0);
        TSceneItem* item = ItemOf(run->GetSection(0)->Segment);
        ASSERT_NE(nullptr, item);
        const CVector3D x(1, 0, 0);
        const auto start = ExtentOfTag(*item, 1, x), end = ExtentOfTag(*item, 2, x);
        EXPECT_NEAR(0.0f, start.first, 1e-3f);
        EXPECT_NEAR(c.Zone, start.second, 1e-3f);
        // For the pipe of 120 the end zone runs from 120 - 40 = 80 to 120, so the start zone, the
        // plain middle and the end zone are 40 each and do not overlap.
        EXPECT_NEAR(c.Length - c.Zone, end.first, 1e-3f);
        EXPECT_NEAR(c.Length, end.second, 1e-3f);
        // Two pipe ends of 40 and three bands of 26.
        EXPECT_EQ(40 + 3 * 26 + 40, item->Vertices.GetCount());
        // A band of 26 vertices needs 72 indices: two triangles for each of its 12 sides. The sum
        // is 108 + 216 + 108 = 432.
        EXPECT_EQ(108 + 3 * 72 + 108, item->Indices.GetCount());
    }
}

// The long pipe gets a zone of 50. On the short one it shrinks to 40, a third of the length, where
// two zones of 50 would leave only 20 between them.
INSTANTIATE_TEST_SUITE_P(Lengths, TeeZoneTest, testing::Values(std::pair{1000.0f, 50.0f}, std::pair{120.0f, 40.0f}));

TEST_F(PipelineSceneTest, TeeZoneOnOneSideOnly)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}});
    PutElement<TTroinik>(document.GetOrCreateNode(2));
    Scene().Rebuild(0);
    TSceneItem* item = ItemOf(run->GetSection(0)->Segment);
    const auto end = ExtentOfTag(*item, 2, CVector3D(1, 0, 0));
    EXPECT_NEAR(950.0f, end.first, 1e-3f);
    // One zone splits the pipe into two bands, 132 vertices in all; the end without a tee must not
    // add an empty band.
    EXPECT_EQ(40 + 2 * 26 + 40, item->Vertices.GetCount());
    // An exact comparison is right here: this is the untouched start value of the search, so no
    // vertex has tag 1.
    EXPECT_EQ(FLT_MAX, ExtentOfTag(*item, 1, CVector3D(1, 0, 0)).first);
}

TEST_F(PipelineSceneTest, FlangeAtTheStartIsADiscOfOneAndAHalfDiameters)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}});
    PutElement<TFlanc>(document.GetOrCreateNode(1));
    Scene().Rebuild(0);
    TSceneItem* item = ItemOf(run->GetSection(0)->Segment);
    // The disc is part of the pipe's own item and is told apart by tag 8 alone.
    const auto along = ExtentOfTag(*item, 8, CVector3D(1, 0, 0));
    // The disc begins 0.5 from the end of the pipe and is 6.75 - 0.5 = 6.25 thick, a sixteenth of
    // the diameter of 100.
    EXPECT_NEAR(0.5f, along.first, 1e-3f);
    EXPECT_NEAR(6.75f, along.second, 1e-3f);
    // The run lies on the x axis, so the distance from the axis is the length of the (y, z) part.
    // A disc of 1.5 x 100 = 150 has a radius of 75.
    float radius = 0.0f;
    for (int i = 0; i < item->Vertices.GetCount(); ++i) {
        const TSceneVertex& v = item->Vertices.GetData()[i];
        if (v.Mask == 8)
            radius = std::max(radius, std::hypot(v.Position.y, v.Position.z));
    }
    EXPECT_NEAR(75.0f, radius, 1e-3f);
}

// The parameter holds the length of the bellows and the number of waves expected for it.
class BellowsTest : public PipelineSceneTest, public testing::WithParamInterface<std::pair<float, int>> {};

TEST_P(BellowsTest, OddNumberOfConvolutions)
{
    {
        struct {
            float Length;
            int Waves;
        } c{GetParam().first, GetParam().second};
        // The bellows is given no size of its own, so the radius of 50 checked below has to come
        // from the pipes of 100 beside it.
        TSuperElement* run = AddRunOf(1, 2, CVector3D(), {{1000, 0, 0}, {c.Length, 0, 0}, {1000, 0, 0}}, [](int leg) {
            return leg == 1 ? static_cast<TSegment*>(new TCompense()) : Pipe(100.0f);
        });
        Scene().Rebuild(0);
        TSceneItem* item = ItemOf(run->GetSection(1)->Segment);
        ASSERT_NE(nullptr, item);
        // The pipes on both sides carry the ring on at their size: no end discs.
        EXPECT_EQ(c.Waves * 65, item->Vertices.GetCount()) << c.Length;
        // The first wave bulges outwards to a radius of 50 + pitch / 2.
        const float pitch = c.Length / float(c.Waves);
        // Only the first 65 vertices, one wave, are searched. A length of 500 gives a pitch of 500
        // / 31 = 16.13 and a radius of 58.06; a length of 20 gives 6.67 and 53.33.
        float radius = 0.0f;
        for (int i = 0; i < 65; ++i) {
            const CVector3D p = item->Vertices.GetData()[i].Position;
            radius = std::max(radius, std::hypot(p.y, p.z));
        }
        EXPECT_NEAR(50.0f + pitch / 2.0f, radius, 1e-2f);
        EXPECT_EQ(ColorToVector(Colors3D[ColorCompense]), item->Vertices.GetData()[50].Color);
    }
}

// Every wave's normals stand across its profile and point away from the axis
// where the profile is farthest out or in: outward and inward waves alike.
TEST_F(PipelineSceneTest, BellowsNormalsStandAcrossEveryWave)
{
    TSuperElement* run = AddRunOf(1, 2, CVector3D(), {{1000, 0, 0}, {100, 0, 0}, {1000, 0, 0}}, [](int leg) {
        return leg == 1 ? static_cast<TSegment*>(new TCompense()) : Pipe(100.0f);
    });
    Scene().Rebuild(0);
    TSceneItem* item = ItemOf(run->GetSection(1)->Segment);
    ASSERT_NE(nullptr, item);
    // A wave has five circles of 13 vertices and shares none of them with the next wave, so the
    // normals on the two sides of a joint can differ.
    ASSERT_EQ(7 * 65, item->Vertices.GetCount());
    const TSceneVertex* v = item->Vertices.GetData();
    for (int wave = 0; wave < 7; ++wave)
        for (int i = 0; i < 13; ++i) {
            // Point i of circle k within the wave, with k from 0 to 4 along the axis.
            const auto at = [&](int k) { return v[65 * wave + 13 * k + i]; };
            // Circles 0 and 4 lack a neighbour on one side, so only the inner three are checked.
            // The chord between the circles before and after stands in for the tangent of the
            // profile, and a correct normal has no part along it.
            for (int k = 1; k < 4; ++k) {
                const CVector3D along = at(k + 1).Position - at(k - 1).Position;
                EXPECT_NEAR(0.0f, DotProduct(Normalize(along), at(k).Normal), 1e-4f) << wave << " " << i << " " << k;
            }
            // At the top of the profile the normal is the radial direction.
            const CVector3D radial = Normalize(CVector3D(0, at(2).Position.y, at(2).Position.z));
            // A product of 1 fixes the sign as well: a normal turned towards the axis would give
            // -1, which the check across the profile cannot tell apart.
            EXPECT_NEAR(1.0f, DotProduct(radial, at(2).Normal), 1e-4f) << wave << " " << i;
        }
}

// The pitch falls with the length, from 16.1 through 14.3 to 6.7, while the count stays odd; even
// a length of 20 keeps three waves.
INSTANTIATE_TEST_SUITE_P(Lengths, BellowsTest,
                         testing::Values(std::pair{500.0f, 31}, std::pair{100.0f, 7}, std::pair{20.0f, 3}));

TEST_F(PipelineSceneTest, ValveHasRimsAndAWaist)
{
    // The legs end at x = 1000, 1400 and 2400, which puts the middle of the valve at x = 1200.
    TSuperElement* run = AddRunOf(1, 2, CVector3D(), {{1000, 0, 0}, {400, 0, 0}, {1000, 0, 0}}, [](int leg) {
        return leg == 1 ? static_cast<TSegment*>(new TArmature()) : Pipe(200.0f);
    });
    Scene().Rebuild(0);
    TSceneItem* item = ItemOf(run->GetSection(1)->Segment);
    ASSERT_NE(nullptr, item);
    // The rim is the largest radius found on the valve, the waist the smallest one in its middle
    // plane. If no vertex lay in that plane, the waist would stay FLT_MAX and its check would
    // fail.
    float rim = 0.0f, waist = FLT_MAX;
    for (int i = 0; i < item->Vertices.GetCount(); ++i) {
        const CVector3D p = item->Vertices.GetData()[i].Position;
        const float r = std::hypot(p.y, p.z);
        rim = std::max(rim, r);
        if (std::fabs(p.x - 1200.0f) < 1e-3f)
            waist = std::min(waist, r);
    }
    // Both follow from the pipes of 200: rims of 1.5 x 200 = 300 across, and a waist radius of a
    // twentieth, 10.
    EXPECT_NEAR(150.0f, rim, 1e-3f);
    EXPECT_NEAR(10.0f, waist, 1e-3f);
    // The inlet annulus, two cones and the outlet annulus; the pipes on both
    // sides carry the ring on at the valve's size, so it has no end discs.
    EXPECT_EQ(4 * 26, item->Vertices.GetCount());
    // As at a joint of two tubes with a shared ring, one of the two end circles is not outlined
    // again.
    EXPECT_TRUE(OutlinesOf(Scene(), run->GetSection(1)->Segment).size() == 1u);
}

TEST_F(PipelineSceneTest, RigidElementIsALineAndTheNextTubeStartsAfresh)
{
    // The run turns from x to z behind the rigid element. A ring tilted into the plane that halves
    // this bend would have points up to 50 off z = 0.
    TSuperElement* run = AddRunOf(1, 2, CVector3D(), {{1000, 0, 0}, {0, 0, 1000}}, [](int leg) {
        return leg == 0 ? static_cast<TSegment*>(new TRigid()) : Pipe(100.0f);
    });
    Scene().Rebuild(0);
    TSceneItem* line = ItemOf(run->GetSection(0)->Segment);
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(SceneLines, line->Primitive);
    ASSERT_EQ(2, line->Vertices.GetCount());
    EXPECT_EQ(CVector3D(1000, 0, 0), line->Vertices.GetData()[1].Position);
    EXPECT_EQ(ColorToVector(Colors3D[ColorRigid]), line->Vertices.GetData()[0].Color);
    // The pipe's ring is square to its own leg.
    const std::vector<TSceneItem*> outlines = OutlinesOf(Scene(), run->GetSection(1)->Segment);
    // Two outlines mean that the pipe brings its start ring itself, since a line has no ring to
    // hand on.
    ASSERT_EQ(2u, outlines.size());
    for (int k = 0; k < 13; ++k)
        EXPECT_NEAR(0.0f, outlines[0]->Vertices.GetData()[k].Position.z, 1e-3f);
}

TEST_F(PipelineSceneTest, PipeWithoutSizesIsALine)
{
    // The last argument sets the diameter to 0. There is no ring to build a tube from, so the leg
    // falls back to a line between its two ends.
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}}, 0.0f);
    Scene().Rebuild(0);
    TSceneItem* line = ItemOf(run->GetSection(0)->Segment);
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(SceneLines, line->Primitive);
    EXPECT_EQ(2, line->Vertices.GetCount());
    EXPECT_EQ(0.0f, Scene().RingDiameter());
}

TEST_F(PipelineSceneTest, SectionBoxFollowsItsFrame)
{
    // The leg runs along z and so gives no horizontal direction of its own; the sides of the
    // section must still come out along x and y.
    TSuperElement* run = AddRunOf(1, 2, CVector3D(), {{0, 0, 1000}}, [](int) {
        auto* box = new TNkolc();
        box->Area = 0.01f; // 100 x 100 mm for equal moments
        box->Ix = box->Iy = 1.0e-5f;
        return box;
    });
    Scene().Rebuild(0);
    TSceneItem* item = ItemOf(run->GetSection(0)->Segment);
    ASSERT_NE(nullptr, item);
    // Four vertices for each of the six faces let every face have its own normal; two triangles a
    // face make the 36 indices.
    ASSERT_EQ(24, item->Vertices.GetCount());
    EXPECT_EQ(36, item->Indices.GetCount());
    // ExtendBounds widens the bounds it is given, so they start inverted.
    CVector3D low(FLT_MAX, FLT_MAX, FLT_MAX), high(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    item->ExtendBounds(low, high);
    // The side is the root of the area, 0.1 m or 100 mm, which gives 50 to each side of the axis.
    // Along z the box starts at the section, not half a length before it.
    ExpectNear(CVector3D(-50, -50, 0), low);
    ExpectNear(CVector3D(50, 50, 1000), high);
}

TEST_F(PipelineSceneTest, ElbowBendsTheRingFromTheStraightBeforeIt)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}, {0, 1000, 0}});
    // With a right-angle turn the bend begins radius x tan 45 = 200 before the corner. It runs
    // from (800, 0, 0) to (1000, 200, 0) around the centre (800, 200, 0).
    TElbow* elbow = run->InsertElbow(1, 200.0f, nullptr);
    ASSERT_NE(nullptr, elbow);
    // The elbow gets the diameter of the straights, because a step in size would keep the faces
    // and the second outline at the joints.
    elbow->Dh = 100.0f;
    elbow->S = 5.0f;
    run->UpdateGeometry();
    Scene().Rebuild(0);
    TSceneItem* item = ItemOf(elbow);
    ASSERT_NE(nullptr, item);
    // Five circles along the bend; the straights on both sides carry the ring
    // on, so neither end has a face.
    ASSERT_EQ(65, item->Vertices.GetCount());
    // Four bands between the five circles, 72 indices each, leave nothing over for a face.
    EXPECT_EQ(288, item->Indices.GetCount());
    EXPECT_EQ(ColorToVector(Colors3D[ColorElbow]), item->Vertices.GetData()[10].Color);
    const CVector3D start = elbow->GetStartSection()->Coordinates, end = elbow->GetEndSection()->Coordinates;
    ExpectNear(CVector3D(800, 0, 0), start);
    ExpectNear(CVector3D(1000, 200, 0), end);
    for (int k = 0; k < 13; ++k) {
        // The first circle is where the straight pipe ended, square to x ...
        const CVector3D first = item->Vertices.GetData()[k].Position;
        EXPECT_NEAR(800.0f, first.x, 1e-2f);
        // ... the last one square to the outgoing leg at the bend's end.
        const CVector3D last = item->Vertices.GetData()[52 + k].Position;
        EXPECT_NEAR(200.0f, last.y, 1e-2f);
        EXPECT_NEAR(50.0f, (last - end).Length(), 0.5f);
        // ... and every circle keeps its distance from the bend's centre line.
        for (int j = 1; j < 4; ++j) {
            const CVector3D p = item->Vertices.GetData()[13 * j + k].Position;
            // The inner hypot is the distance from the centre of the bend in its plane; less the
            // bend radius of 200 it is the offset from the centre line, which is then joined with
            // z. A point on the outer side has 250 - 200 = 50 and z = 0.
            const float fromAxis = std::hypot(std::hypot(p.x - 800.0f, p.y - 200.0f) - 200.0f, p.z);
            EXPECT_NEAR(50.0f, fromAxis, 2.0f) << j << " " << k;
        }
    }
    const std::vector<TSceneItem*> before = OutlinesOf(Scene(), run->GetSection(0)->Segment);
    const std::vector<TSceneItem*> own = OutlinesOf(Scene(), elbow);
    ASSERT_EQ(2u, before.size());
    // The joint's circle is outlined once, by the straight before.
    ASSERT_EQ(1u, own.size());
    // The points agree index by index, so the elbow goes on from the straight without a gap and
    // without a twist.
    for (int k = 0; k < 13; ++k)
        ExpectNear(before[1]->Vertices.GetData()[k].Position, item->Vertices.GetData()[k].Position);
}

TEST_F(PipelineSceneTest, ElbowWithoutDiameterIsItsArc)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}, {0, 1000, 0}}, 0.0f);
    // Neither the run nor the elbow gets a diameter here, so only the radius of the bend is left
    // to draw.
    TElbow* elbow = run->InsertElbow(1, 200.0f, nullptr);
    ASSERT_NE(nullptr, elbow);
    run->UpdateGeometry();
    Scene().Rebuild(0);
    TSceneItem* arc = ItemOf(elbow);
    ASSERT_NE(nullptr, arc);
    EXPECT_EQ(SceneLineStrip, arc->Primitive);
    // Nine points make eight chords of 90 / 8 = 11.25 degrees each.
    ASSERT_EQ(9, arc->Vertices.GetCount());
    for (int i = 0; i < 9; ++i) {
        const CVector3D p = arc->Vertices.GetData()[i].Position;
        EXPECT_NEAR(200.0f, std::hypot(p.x - 800.0f, p.y - 200.0f), 1e-2f) << i;
    }
}

TEST_F(PipelineSceneTest, ValveSizeComesFromThePipesAroundIt)
{
    // Before it a reducer ending at 200, after it a pipe of 100: the larger,
    // so rims of 300.
    TSuperElement* run = AddRunOf(1, 2, CVector3D(), {{1000, 0, 0}, {400, 0, 0}, {1000, 0, 0}}, [](int leg) -> TSegment* {
        // The lambda names its return type because its branches return pointers to different
        // classes, from which none could be deduced.
        if (leg == 1)
            return new TArmature();
        if (leg == 2)
            return Pipe(100.0f);
        // Only the end next to the valve may count, Dh2 = 200. The 300 of the far end would give a
        // rim radius of 225 instead of 150.
        auto* reducer = new TReducer();
        reducer->Dh1 = 300.0f;
        reducer->S1 = 8.0f;
        reducer->Dh2 = 200.0f;
        reducer->S2 = 6.0f;
        return reducer;
    });
    // Alone in its run it takes a third of its length.
    TSuperElement* alone = AddRunOf(3, 4, CVector3D(0, 5000, 0), {{300, 0, 0}}, [](int) { return new TArmature(); });
    Scene().Rebuild(0);
    // Points are taken relative to axisPoint so that the axis of the run lies at y = z = 0; the
    // second run needs this, as it lies at y = 5000.
    auto rimOf = [](const TSceneItem& item, const CVector3D& axisPoint) {
        float rim = 0.0f;
        for (int i = 0; i < item.Vertices.GetCount(); ++i) {
            const CVector3D p = item.Vertices.GetData()[i].Position - axisPoint;
            rim = std::max(rim, std::hypot(p.y, p.z));
        }
        return rim;
    };
    EXPECT_NEAR(150.0f, rimOf(*ItemOf(run->GetSection(1)->Segment), CVector3D()), 1e-2f);
    // A third of 300 is 100, the rims are 1.5 x 100 = 150 across, and the radius is 75.
    EXPECT_NEAR(75.0f, rimOf(*ItemOf(alone->GetSection(0)->Segment), CVector3D(0, 5000, 0)), 1e-2f);
    float d1, t1, d2, t2;
    // The call fills in the diameter and wall of the side before, then of the side after. The
    // reducer answers with its outlet sizes, not with Dh1 and S1.
    run->GetSection(1)->Segment->GetAdjacentPipeSizes(d1, t1, d2, t2);
    EXPECT_EQ(200.0f, d1);
    EXPECT_EQ(6.0f, t1);
    EXPECT_EQ(100.0f, d2);
    EXPECT_EQ(5.0f, t2);
}

TEST_F(PipelineSceneTest, AStepInSizeKeepsTheFacesAndOutlinesOfBothTubes)
{
    // The legs lie on one line, so only the step from 100 to 200 can keep the ring from being
    // shared. Without the faces, the gap between the two sizes would be left open.
    TSuperElement* run = AddRunOf(1, 2, CVector3D(), {{1000, 0, 0}, {1000, 0, 0}},
                                  [](int leg) { return Pipe(leg == 0 ? 100.0f : 200.0f); });
    Scene().Rebuild(0);
    for (int leg = 0; leg < 2; ++leg) {
        const TSegment* segment = run->GetSection(leg)->Segment;
        ASSERT_NE(nullptr, ItemOf(segment));
        EXPECT_EQ(40 + 26 + 40, ItemOf(segment)->Vertices.GetCount()) << leg;
        EXPECT_EQ(2u, OutlinesOf(Scene(), segment).size()) << leg;
    }
}
