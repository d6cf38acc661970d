// Items of supports and loads: sizes by the pipe, level or following frames,
// the bend tangent on an elbow, and the symbols of each kind.
#include <cfloat>
#include <cmath>
#include <cstring>

#include "Colors.h"
#include "CommonOpor.h"
#include "Damper.h"
#include "LinksOpor.h"
#include "MertvOpor.h"
#include "NaprOpor.h"
#include "PipelineSceneFixture.h"
#include "Power.h"
#include "Podvesk.h"
#include "ProgramSettings.h"
#include "Prug.h"
#include "SlideOpor.h"
#include "UpOpor.h"

namespace {

// The corners start inverted, so the first point sets both of them; an empty range of vertices
// leaves Low above High.
struct TBox {
    CVector3D Low{FLT_MAX, FLT_MAX, FLT_MAX}, High{-FLT_MAX, -FLT_MAX, -FLT_MAX};
};

// World bounds of the item's vertices [from, to).
TBox Bounds(const TSceneItem& item, int from = 0, int to = -1)
{
    // A negative end stands for all the remaining vertices. Ranges let a test measure one part of
    // an item, which holds only while the parts are added in the same order and with the same
    // vertex counts.
    TBox box;
    // Support vertices are stored in the frame of the support. They go through the model matrix
    // first, so the box lies along the world axes however the item is turned.
    const CMatrix4x4 m = item.ModelMatrix();
    if (to < 0)
        to = item.Vertices.GetCount();
    for (int i = from; i < to; ++i) {
        const CVector3D p = TransformPoint(m, item.Vertices.GetData()[i].Position);
        box.Low = CVector3D(std::min(box.Low.x, p.x), std::min(box.Low.y, p.y), std::min(box.Low.z, p.z));
        box.High = CVector3D(std::max(box.High.x, p.x), std::max(box.High.y, p.y), std::max(box.High.z, p.z));
    }
    return box;
}

} // namespace

TEST_F(PipelineSceneTest, SlidingSupportPlatesStayLevelOnASlopingPipe)
{
    for (int oneSided = 0; oneSided < 2; ++oneSided) {
        // The support with Oneway 0 sits between nodes 1 and 2, the one with Oneway 1 between
        // nodes 3 and 4, 3000 away in y.
        TSuperElement* run = AddRun(2 * oneSided + 1, 2 * oneSided + 2, CVector3D(0, 3000.0f * float(oneSided), 0),
                                    {{1000, 0, 500}, {1000, 0, 500}}, 200.0f);
        PutElement<TSlideOpor>(run->GetSection(1))->Oneway = oneSided;
    }
    Scene().Rebuild(0);
    int checked = 0;
    Scene().ForEachItem([&](TSceneItem* item) {
        // Items of the pipes fail this cast and are skipped.
        auto* slide = dynamic_cast<TSlideOpor*>(item->Object);
        if (slide == nullptr)
            return;
        ++checked;
        const CVector3D place = slide->GetSection()->Coordinates;
        const int plates = slide->Oneway != 0 ? 1 : 2;
        // A failed ASSERT leaves only the lambda, so the scan goes on with the next item.
        ASSERT_EQ(24 * plates, item->Vertices.GetCount());
        const TBox lower = Bounds(*item, 0, 24);
        // With a diameter of 200 the plate is a quarter, 50, thick and 1.2 x 200 = 240 wide. The
        // place is at z = 500, so the plate spans 350 to 400. Tilted with the pipe it would take
        // up about 152 in height.
        EXPECT_NEAR(place.z - 150.0f, lower.Low.z, 1e-2f);
        EXPECT_NEAR(place.z - 100.0f, lower.High.z, 1e-2f);
        EXPECT_NEAR(240.0f, lower.High.x - lower.Low.x, 1e-2f);
        EXPECT_NEAR(240.0f, lower.High.y - lower.Low.y, 1e-2f);
        if (plates == 2) {
            const TBox upper = Bounds(*item, 24, 48);
            EXPECT_NEAR(place.z + 100.0f, upper.Low.z, 1e-2f);
            EXPECT_NEAR(place.z + 150.0f, upper.High.z, 1e-2f);
        }
        EXPECT_EQ(ColorToVector(Colors3D[ColorOpor]), item->Vertices.GetData()[0].Color);
    });
    // Without this count the test would also pass if the scene held no sliding support at all.
    EXPECT_EQ(2, checked);
}

TEST_F(PipelineSceneTest, GeneralSupportDrawsWhatItRestrains)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}, {1000, 0, 0}, {1000, 0, 0}});
    auto* zOnly = PutElement<TCommonOpor>(run->GetSection(1));
    // A nonzero stiffness marks a direction as restrained; index 2 is z.
    zOnly->Stiffness.At(0).Values[2] = 1.0f;
    zOnly->Oneway = 1;
    auto* fixed = PutElement<TCommonOpor>(run->GetSection(2));
    // With all three directions held, the support is drawn as the fixed symbol instead of separate
    // plates.
    for (int i = 0; i < 3; ++i)
        fixed->Stiffness.At(0).Values[i] = 1.0f;
    Scene().Rebuild(0);
    TSceneItem* plate = ItemOf(zOnly);
    ASSERT_NE(nullptr, plate);
    ASSERT_EQ(24, plate->Vertices.GetCount());
    // The plate is 25 thick, a quarter of the diameter, and touches the underside of the pipe at
    // -50.
    EXPECT_NEAR(-75.0f, Bounds(*plate).Low.z, 1e-3f);
    EXPECT_NEAR(-50.0f, Bounds(*plate).High.z, 1e-3f);
    // The fixed symbol: a plate under the pipe and a cone up to it.
    TSceneItem* symbol = ItemOf(fixed);
    ASSERT_NE(nullptr, symbol);
    EXPECT_EQ(24 + 26, symbol->Vertices.GetCount());
    // The plate comes first with 24 vertices, so the range from 24 on is the cone alone.
    EXPECT_NEAR(-50.0f, Bounds(*symbol, 24).High.z, 1e-3f);
    EXPECT_NEAR(-162.5f, Bounds(*symbol).Low.z, 1e-3f);

    // A support without a stiffness record gives nothing to choose a symbol by, and Rebuild has to
    // throw. This comes last, as the document stays in that state.
    auto* none = PutElement<TCommonOpor>(run->GetSection(3));
    none->Stiffness.Resize(0);
    EXPECT_ANY_THROW(Scene().Rebuild(0));
}

TEST_F(PipelineSceneTest, SpringOfTwoChainsHasTwoColumns)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}, {1000, 0, 0}}, 120.0f);
    auto* spring = PutElement<TPrug>(run->GetSection(1));
    spring->RodCount = 2;
    Scene().Rebuild(0);
    TSceneItem* item = ItemOf(spring);
    ASSERT_NE(nullptr, item);
    ASSERT_NE(nullptr, item->GetCaption());
    // The captions are compared byte for byte, so both literals must have the same encoding.
    EXPECT_STREQ("Пружина", item->GetCaption());
    // Each column: a rod with end discs, a coil of 924 and two plates.
    const int column = 14 + 26 + 14 + 924 + 2 * 24;
    // A column has 1026 vertices and the cross rod 14 + 26 + 14 = 54, which makes 2106 in all.
    ASSERT_EQ(2 * column + 54, item->Vertices.GetCount());
    const TBox plus = Bounds(*item, 0, column), minus = Bounds(*item, column, 2 * column);
    // The columns stand 0.75 x 120 = 90 to each side of the pipe axis, the one on the positive
    // side first, and each is half a diameter, 60, wide.
    EXPECT_NEAR(90.0f - 30.0f, plus.Low.y, 1e-2f);
    EXPECT_NEAR(90.0f + 30.0f, plus.High.y, 1e-2f);
    EXPECT_NEAR(-90.0f - 30.0f, minus.Low.y, 1e-2f);
    EXPECT_NEAR(155.0f, minus.High.z, 1e-2f);
    // The rod between the columns: diameter 5, length 180.
    const TBox rod = Bounds(*item, 2 * column);
    EXPECT_NEAR(-90.0f, rod.Low.y, 1e-2f);
    EXPECT_NEAR(90.0f, rod.High.y, 1e-2f);
    // The rod is a twenty-fourth of the pipe: 120 / 24 = 5.
    EXPECT_NEAR(5.0f, rod.High.z - rod.Low.z, 1e-2f);
}

TEST_F(PipelineSceneTest, LoadArrowPointsAlongTheForceOntoThePipe)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}, {1000, 0, 0}});
    auto* load = PutElement<TPower>(run->GetSection(1));
    ASSERT_LT(0, load->GetRecordCount());
    load->GetRecord(0).Values[2] = -1000.0f;
    Scene().Rebuild(0);
    TSceneItem* item = ItemOf(load);
    ASSERT_NE(nullptr, item);
    EXPECT_STREQ("Сосредоточенная нагрузка", item->GetCaption());
    const TBox box = Bounds(*item);
    // The force points down, so the arrow stands on top of the pipe, its tip on the surface at 50
    // and its tail three diameters higher at 350.
    EXPECT_NEAR(50.0f, box.Low.z, 1e-2f);
    EXPECT_NEAR(350.0f, box.High.z, 1e-2f);
    EXPECT_NEAR(1000.0f + 100.0f / 6.0f, box.High.x, 1e-2f);
    // The tip is the cone's first vertex.
    ExpectNear(CVector3D(1000, 0, 50), TransformPoint(item->ModelMatrix(), item->Vertices.GetData()[0].Position));

    // A zero force has no direction to draw, so the load gets no item at all, and this is not an
    // error.
    load->GetRecord(0).Values[2] = 0.0f;
    Scene().Rebuild(0);
    EXPECT_EQ(nullptr, ItemOf(load));
    // The index one past the last record must make Rebuild throw, unlike the zero load before.
    document.CurrentVariant = load->GetRecordCount();
    EXPECT_ANY_THROW(Scene().Rebuild(0));
    document.CurrentVariant = 0;
}

TEST_F(PipelineSceneTest, LinkSupportWithoutLinksIsACross)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}, {1000, 0, 0}});
    auto* links = PutElement<TLinksOpor>(run->GetSection(1));
    Scene().Rebuild(0);
    TSceneItem* item = ItemOf(links);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(SceneLines, item->Primitive);
    EXPECT_EQ(2.0f, item->LineWidth);
    ASSERT_EQ(6, item->Vertices.GetCount());
    // Each pair of vertices is one line of the cross, 2.5 x 100 = 250 long.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(250.0f, (item->Vertices.GetData()[2 * i + 1].Position - item->Vertices.GetData()[2 * i].Position).Length(),
                    1e-3f);
    EXPECT_EQ(ColorToVector(Colors3D[ColorOpor]), item->Vertices.GetData()[0].Color);

    // A link along z on the positive side only: one plate above.
    links->Links[2].Type = LinkTypeRigid;
    // Side 2 puts the plate above the pipe, where side 1 of the general support put it below.
    links->Links[2].Oneway = 2;
    TColourView view;
    // The colour of the link at index 2 is filed under the number 3.
    view.Colors[{links, 3}] = CVector3D(0, 1, 0);
    // The colours are handed over while the item is still the cross. The plate made by the
    // following Rebuild must take its colour from the view and not ColorOpor.
    Scene().UpdateColors(&view);
    Scene().Rebuild(0);
    // The item is looked up again, since the pointer from before belongs to the earlier build.
    item = ItemOf(links);
    ASSERT_EQ(24, item->Vertices.GetCount());
    EXPECT_NEAR(50.0f, Bounds(*item).Low.z, 1e-3f);
    EXPECT_EQ(CVector3D(0, 1, 0), item->Vertices.GetData()[0].Color);
}

TEST_F(PipelineSceneTest, DamperAlongThePipeStandsOneDiameterAside)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}, {1000, 0, 0}});
    auto* damper = PutElement<TDamper>(run->GetSection(1));
    damper->Link(0).Type = LinkTypeRigid;
    Scene().Rebuild(0);
    TSceneItem* item = ItemOf(damper);
    ASSERT_NE(nullptr, item);
    const TBox box = Bounds(*item);
    // A damper along the axis would lie inside the pipe, so it is moved to the negative y side: it
    // reaches from the pipe surface at -50 out to -137.5.
    EXPECT_NEAR(-137.5f, box.Low.y, 1e-2f);
    EXPECT_NEAR(-50.0f, box.High.y, 1e-2f);
    EXPECT_NEAR(1000.0f + 181.25f, box.High.x, 1e-2f);

    // Across the pipe it starts at the pipe surface.
    damper->Link(0).Type = LinkTypeNone;
    // The link along x has been switched off first, so the bounds below cover the link along z
    // alone.
    damper->Link(2).Type = LinkTypeRigid;
    Scene().Rebuild(0);
    EXPECT_NEAR(50.0f, Bounds(*ItemOf(damper)).Low.z, 1e-2f);
}

TEST_F(PipelineSceneTest, SupportOnAnElbowTakesTheBendTangent)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}, {0, 1000, 0}});
    TElbow* elbow = run->InsertElbow(1, 200.0f, nullptr);
    ASSERT_NE(nullptr, elbow);
    run->UpdateGeometry();
    // The supports are placed after the elbow is inserted, because the sections of the bend exist
    // only from then on.
    auto* guide = PutElement<TNaprOpor>(elbow->GetMiddleSection());
    // Counted from the back, the last section is the end of the run and the one before it the end
    // of the bend.
    auto* anchor = PutElement<TMertvOpor>(run->GetSection(run->GetSectionCount() - 2));
    Scene().Rebuild(0);
    TSceneItem* item = ItemOf(guide);
    ASSERT_NE(nullptr, item);
    // Column 0 of the rotation is the direction of the pipe. Halfway through a turn from x to y it
    // is (0.707, 0.707, 0), while column 2 stays upright.
    ExpectNear(Normalize(CVector3D(1, 1, 0)), item->Rotation.Column(0));
    ExpectNear(CVector3D(0, 0, 1), item->Rotation.Column(2));
    ExpectNear(elbow->GetMiddleSection()->Coordinates, item->Translation);
    // Where the bend ends the tangent is the outgoing leg.
    TSceneItem* end = ItemOf(anchor);
    ASSERT_NE(nullptr, end);
    ExpectNear(CVector3D(0, 1, 0), end->Rotation.Column(0));
}

TEST_F(PipelineSceneTest, SpringStandsOnThePipeAndElasticSupportHangsUnderIt)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}, {1000, 0, 0}, {1000, 0, 0}});
    auto* spring = PutElement<TPrug>(run->GetSection(1));
    auto* elastic = PutElement<TUpOpor>(run->GetSection(2));
    Scene().Rebuild(0);
    // s = 100: a column rod of 0.5 (a + b) + h = 129.17 over the place, the
    // cross rod of diameter s / 24 at its foot.
    const TBox up = Bounds(*ItemOf(spring));
    EXPECT_NEAR(129.1667f, up.High.z, 1e-2f);
    EXPECT_NEAR(-100.0f / 48.0f, up.Low.z, 1e-2f);
    TSceneItem* under = ItemOf(elastic);
    ASSERT_NE(nullptr, under);
    EXPECT_STREQ("Упругая опора", under->GetCaption());
    const TBox down = Bounds(*under);
    // The elastic support is the spring mirrored in z: the same 129.17 downwards, and half the
    // cross rod, 100 / 48 = 2.08, above the place.
    EXPECT_NEAR(-129.1667f, down.Low.z, 1e-2f);
    EXPECT_NEAR(100.0f / 48.0f, down.High.z, 1e-2f);
    EXPECT_EQ(ColorToVector(Colors3D[ColorPrug]), under->Vertices.GetData()[0].Color);
}

TEST_F(PipelineSceneTest, HangerRodBesideThePipeWithItsPlateOnTop)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}, {1000, 0, 0}});
    auto* hanger = PutElement<TPodvesk>(run->GetSection(1));
    Scene().Rebuild(0);
    TSceneItem* item = ItemOf(hanger);
    ASSERT_NE(nullptr, item);
    // Rod and arm of 54 vertices each, the plate between them.
    ASSERT_EQ(54 + 24 + 54, item->Vertices.GetCount());
    // The parts follow each other as rod, plate and arm, so the ranges are 0 to 54, 54 to 78 and
    // 78 to 132.
    const TBox rod = Bounds(*item, 0, 54), plate = Bounds(*item, 54, 78), arm = Bounds(*item, 78);
    EXPECT_NEAR(0.0f, rod.Low.z, 1e-2f);
    EXPECT_NEAR(100.0f, rod.High.z, 1e-2f);
    // The middle of the rod is 0.75 x 100 = 75 from the pipe axis, which keeps it 25 clear of the
    // surface, less its own radius.
    EXPECT_NEAR(-75.0f, 0.5f * (rod.Low.y + rod.High.y), 1e-2f);
    EXPECT_NEAR(100.0f + 100.0f / 24.0f, plate.High.z, 1e-2f);
    // The arm bridges that distance, from the middle of the rod to the pipe axis.
    EXPECT_NEAR(-75.0f, arm.Low.y, 1e-2f);
    EXPECT_NEAR(0.0f, arm.High.y, 1e-2f);
    EXPECT_EQ(ColorToVector(Colors3D[ColorPodvesk]), item->Vertices.GetData()[0].Color);
}
