// The result display modes on static result files written as the solver
// leaves them and read back by the static result object.
#include "StaticResultFixture.h"
#include <filesystem>

TEST_F(ResultModesTest, DisplacementComponentsAreTheWrittenNumbersWithTheirRange)
{
    MakeModel();
    LoadSet();
    struct TCase {
        int Component;
        float PerPoint;  // the value at point p is p times this
    };
    for (const TCase c : {TCase{0, 1.0f}, TCase{3, -1.0f}, TCase{4, 0.001f}, TCase{1, 0.0f}}) {
        SCOPED_TRACE(c.Component);
        ShowDisplacements(c.Component);
        EXPECT_EQ(view.FQuantity, 1643);
        EXPECT_EQ(view.FDisplParam, c.Component);
        const std::vector<float> values = DisplayValues();
        ASSERT_EQ(values.size(), 2u * Elements);
        for (int e = 0; e < Elements; ++e) {
            EXPECT_FLOAT_EQ(values[2 * e], c.PerPoint * e);
            EXPECT_FLOAT_EQ(values[2 * e + 1], c.PerPoint * (e + 1));
        }
        const float last = c.PerPoint * (Points - 1);
        EXPECT_FLOAT_EQ(view.ValueMin, std::min(0.0f, last));
        EXPECT_FLOAT_EQ(view.ValueMax, std::max(0.0f, last));
    }
    // Component 3: the lowest point is the run's last one, at its end.
    ShowDisplacements(3);
    EXPECT_EQ(view.FMinRun, 0);
    EXPECT_EQ(view.FMinPoint, Points - 1);
    ExpectNear(run->GetSection(Points - 1)->Coordinates, view.FMinPos);
    EXPECT_EQ(view.FMaxPoint, 0);
    // The points' motion went into the view's container as read.
    EXPECT_FLOAT_EQ(view.FResults->FindRun(0)->Displacements[3].Values[2], -3.0f);
}

TEST_F(ResultModesTest, ForceComponentsColourTheElementsAndComponentZeroOnlyShowsNumbers)
{
    MakeModel();
    LoadSet();
    for (int component = 1; component <= 6; ++component) {
        SCOPED_TRACE(component);
        view.ShowForces({1, 0, -1, 0}, component, true, false, false, false);
        EXPECT_EQ(view.FQuantity, 1648);
        const std::vector<float> values = DisplayValues();
        for (int e = 0; e < Elements; ++e) {
            EXPECT_FLOAT_EQ(values[2 * e], static_cast<float>((e + 1) * component));
            EXPECT_FLOAT_EQ(values[2 * e + 1], static_cast<float>((e + 1) * component) + 0.5f);
        }
        EXPECT_FLOAT_EQ(view.ValueMin, static_cast<float>(component));
        EXPECT_FLOAT_EQ(view.ValueMax, static_cast<float>(Elements * component) + 0.5f);
        EXPECT_TRUE(view.ColorBands.Shown);
    }
    view.ValueMin = 7.0f;
    view.ValueMax = 9.0f;
    view.ShowForces({1, 0, -1, 0}, 0, true, false, false, false);
    EXPECT_FLOAT_EQ(view.ValueMin, 7.0f);
    EXPECT_FLOAT_EQ(view.ValueMax, 9.0f);
    EXPECT_FALSE(view.ColorBands.Shown);
}

TEST_F(ResultModesTest, StressesAbsoluteAndRelativeToTheAllowable)
{
    MakeModel();
    LoadSet();
    view.ShowStresses({1, 0, -1, 0}, false, false, true, false, false);
    EXPECT_EQ(view.FQuantity, 1646);
    EXPECT_FLOAT_EQ(view.ValueMin, 100.0f);
    EXPECT_FLOAT_EQ(view.ValueMax, 135.0f);
    EXPECT_TRUE(view.ColorBands.Shown);
    EXPECT_FALSE(view.ColorBands.FixedSchemes);
    // Relative values chosen over stresses with allowables stay relative.
    view.RelativeValues = true;
    view.ShowStresses({1, 0, -1, 0}, false, false, true, false, false);
    EXPECT_TRUE(view.RelativeValues);
    EXPECT_FLOAT_EQ(view.ValueMin, 0.5f);
    EXPECT_FLOAT_EQ(view.ValueMax, 135.0f / 200.0f);
    EXPECT_TRUE(view.ColorBands.FixedSchemes);
    // Coming from another quantity they are dropped.
    view.ShowDisplacements({1, 1, -1, 0}, 3, false, false, true, false, false, true);
    view.RelativeValues = true;
    view.ShowStresses({1, 0, -1, 0}, false, false, true, false, false);
    EXPECT_FALSE(view.RelativeValues);
    EXPECT_FLOAT_EQ(view.ValueMax, 135.0f);
}

TEST_F(ResultModesTest, ValuesWithoutAMarkOrOnHiddenPartsGiveNoExtreme)
{
    // Valves carry no stress: every value is marked missing.
    run = LRun({[] { return new TArmature(); }, [] { return new TArmature(); }, [] { return new TArmature(); },
                [] { return new TArmature(); }});
    LoadSet();
    view.FMinRun = view.FMaxRun = 7;
    view.FMinPoint = view.FMaxPoint = 8;
    view.ShowStresses({1, 0, -1, 0}, false, false, true, false, false);
    for (float value : DisplayValues())
        EXPECT_EQ(value, FLT_MAX);
    EXPECT_EQ(view.ValueMin, FLT_MAX);
    EXPECT_EQ(view.ValueMax, -FLT_MAX);
    EXPECT_EQ(view.FMinRun, 7);
    EXPECT_EQ(view.FMaxPoint, 8);
}

TEST_F(ResultModesTest, HiddenRunsAndSegmentsNeverGiveTheMinimumOrMaximum)
{
    MakeModel();
    LoadSet();
    // The last segment holds the largest stress; hidden, the one before gives it.
    run->GetSection(3)->GetSegment()->SetVisible(false);
    view.ShowStresses({1, 0, -1, 0}, false, false, true, false, false);
    EXPECT_FLOAT_EQ(view.ValueMax, 125.0f);
    EXPECT_EQ(view.FMaxPoint, 3);
    for (int i = 0; i < 3; ++i)
        run->GetSection(i)->GetSegment()->SetVisible(false);
    ASSERT_FALSE(run->IsVisible());
    view.ComputeValueRange();
    EXPECT_EQ(view.ValueMin, FLT_MAX);
    EXPECT_EQ(view.ValueMax, -FLT_MAX);
}

TEST_F(ResultModesTest, LegendBandsFollowTheRangeAndCollisionsLeaveTheComponentOut)
{
    MakeModel();
    LoadSet();
    view.UserBandCount = 8;
    ShowDisplacements(3);
    EXPECT_TRUE(view.ColorBands.Shown);
    EXPECT_FALSE(view.FCollisionColoring);
    EXPECT_EQ(view.ColorBands.Count, 8);
    EXPECT_EQ(view.ColorBands.ScaleMode, 0);
    EXPECT_FLOAT_EQ(view.ColorBands.Bounds[0], -4.0f);
    EXPECT_FLOAT_EQ(view.ColorBands.Bounds[8], 0.0f);
    // With collisions the check of the displaced run colours the elements:
    // no component is written, the range stays and the legend is the check's.
    view.FCollisionProgramFolder = KESTRUNE_ZELMOR_FOLDER;
    view.ValueMin = 7.0f;
    ShowDisplacements(3, true);
    EXPECT_TRUE(view.FShowCollision);
    EXPECT_TRUE(view.FCollisionColoring);
    EXPECT_FLOAT_EQ(view.ValueMin, 7.0f);
    for (float value : DisplayValues())
        EXPECT_EQ(value, 0.0f);
    ASSERT_EQ(view.ColorScale.EntryCount(), 1);
    EXPECT_TEXT_EQ("Нет", view.ColorScale.EntryAt(0).Label);
    EXPECT_FALSE(view.ColorBands.Shown);
    EXPECT_TRUE(shell.Balloons.empty());
}

TEST_F(ResultModesTest, DeformationScaleIsFiveSizesOverTheLargestDisplacementUnlessFixed)
{
    MakeModel();
    LoadSet();
    ShowDisplacements(0);
    // Diameter 100 over the largest translation 4.
    EXPECT_FLOAT_EQ(view.DeformScale, 125.0f);
    view.FAutoMashtab = false;
    view.DeformScale = 42.0f;
    ShowDisplacements(0);
    EXPECT_FLOAT_EQ(view.DeformScale, 42.0f);
}

TEST_F(ResultModesTest, TheChoiceIsCopiedWholeAndStaticResultsHaveNoMotion)
{
    MakeModel();
    LoadSet();
    ShowDisplacements(3);
    const std::vector<float> before = DisplayValues();
    const TResultChoice velocity{1, 1, 5, 2};
    view.ShowVelocities(velocity, 1, true, true, false, true, false, false);
    EXPECT_EQ(std::memcmp(&view.FResultChoice, &velocity, sizeof velocity), 0);
    EXPECT_EQ(view.FDisplParam, 1);
    EXPECT_TRUE(view.FResultLCS);
    // Nothing else changed on the screen.
    EXPECT_EQ(view.FQuantity, 1643);
    EXPECT_EQ(DisplayValues(), before);
}

TEST_F(ResultModesTest, AResultKindWithoutItsObjectChangesNothing)
{
    MakeModel();
    view.FQuantity = 1001;
    for (int kind : {3, 4, 5}) {
        SCOPED_TRACE(kind);
        view.ShowForces({kind, 0, -1, 0}, 1, true, false, false, false);
        view.ShowStresses({kind, 0, -1, 0}, false, false, true, false, false);
        view.ShowSupportLoads({kind, 0, -1, 0});
        view.ShowDisplacements({kind, 0, -1, 0}, 1, false, false, true, false, false, true);
        EXPECT_EQ(view.FQuantity, 1001);
        EXPECT_EQ(view.FResults, nullptr);
        EXPECT_EQ(view.FResultChoice.Kind, kind);
    }
    view.ShowSeismicCriteria(0, false, true, true, false);
    EXPECT_EQ(view.FQuantity, 1001);
    EXPECT_TRUE(shell.Balloons.empty());
}

TEST_F(ResultModesTest, SupportLoadsMarkTheLiftOffAsTheFilesGiveIt)
{
    MakeModel();
    LoadSet();
    view.ShowSupportLoads({1, 0, -1, 0});
    EXPECT_EQ(view.FQuantity, 1647);
    ASSERT_EQ(view.ColorScale.EntryCount(), 1);
    EXPECT_TEXT_EQ("Отрыв от опоры", view.ColorScale.EntryAt(0).Label);
    ExpectNear(ColorToVector(0x0080FF), view.GetElementColor(support, 0));
    // The loads went into the container too.
    EXPECT_FLOAT_EQ(view.FResults->FindRun(0)->Supports[0].Loads[2], 500.0f);

    // Held down, the support gives no warning.
    set.Load = [](int, int) { return std::array<float, 6>{0, 0, -500, 0, 0, 0}; };
    LoadSet();
    view.ShowSupportLoads({1, 0, -1, 0});
    EXPECT_EQ(view.ColorScale.EntryCount(), 0);
    ExpectNear(support->GetDisplayColor(true), view.GetElementColor(support, 0));
}

TEST_F(ResultModesTest, StaticDisplacementsMarkSupportsOfTheirLoadState)
{
    MakeModel();
    LoadSet();
    view.ShowDisplacements({1, 1, -1, 0}, 3, false, false, false, false, false, true);
    // Stage code 2 goes with load state 1: the support lifts off there.
    ExpectNear(ColorToVector(0x0000FF), view.GetElementColor(support, 0));
    // Stage code 1 has no load state: nothing is marked.
    view.ShowDisplacements({1, 0, -1, 0}, 3, false, false, false, false, false, true);
    ExpectNear(support->GetDisplayColor(true), view.GetElementColor(support, 0));
}

TEST_F(ResultModesTest, TheFirstResultLeavesTheEditingState)
{
    MakeModel();
    set.StressCodes = {1, 2};
    LoadSet();
    TResSeism seismic(base, &document);
    SeismicResults = &seismic;
    TResFreq modes(base, &document);
    ModeResults = &modes;
    struct TCase {
        const char* Name;
        std::function<void()> Show;
        bool Leaves;
    };
    const TCase cases[] = {
        {"displacements", [&] { ShowDisplacements(3); }, true},
        {"forces", [&] { view.ShowForces({1, 0, -1, 0}, 1, true, false, false, false); }, true},
        {"stresses", [&] { view.ShowStresses({1, 0, -1, 0}, false, false, true, false, false); }, true},
        {"support loads", [&] { view.ShowSupportLoads({1, 0, -1, 0}); }, true},
        {"springs", [&] { view.ShowSpringResults({1, 0, -1, 0}); }, true},
        {"seismic criteria", [&] { view.ShowSeismicCriteria(0, false, false, true, false); }, false},
        {"mode shape", [&] { view.ShowModeShape(0); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        view.FResultChoice.Kind = 0;
        view.SetEditMode(2);
        c.Show();
        EXPECT_EQ(view.GetEditMode(), c.Leaves ? 0 : 2);
    }
    EXPECT_EQ(view.FQuantity, 1649);
    // With a result shown already the editing state is not touched.
    view.SetEditMode(2);
    view.ShowForces({1, 0, -1, 0}, 1, true, false, false, false);
    EXPECT_EQ(view.GetEditMode(), 2);
}

TEST_F(ResultModesTest, StressesThroughTheWallAskForAPickedSection)
{
    MakeModel();
    document.NormCode = 7;
    LoadSet();
    view.SetEditMode(2);
    shell.Calls.clear();  // what the mode change asked of the shell
    view.ShowStresses({1, 0, -1, 0}, false, false, true, false, true);
    ASSERT_EQ(shell.Balloons.size(), 1u);
    EXPECT_TEXT_EQ("Для визуализации напряжения по толщине необходимо выбрать нужное сечение указателем",
                   shell.Balloons[0]);
    EXPECT_EQ(shell.BalloonFlags[0], 2);
    // The quantity change closed the window first; then it opened.
    const std::vector<std::string> window = {"CloseSectionWindow", "ShowThicknessStressWindow"};
    EXPECT_EQ(shell.Calls, window);
    EXPECT_EQ(view.GetEditMode(), 2);
    // A picked section: the window opens without the warning.
    document.SetCurrentSection(run->GetSection(1));
    view.ShowStresses({1, 0, -1, 0}, false, false, true, false, true);
    EXPECT_EQ(shell.Balloons.size(), 1u);
    EXPECT_EQ(std::count(shell.Calls.begin(), shell.Calls.end(), "ShowThicknessStressWindow"), 2);
    EXPECT_EQ(std::count(shell.Calls.begin(), shell.Calls.end(), "CloseSectionWindow"), 2);
}

TEST_F(ResultModesTest, ZeroPeriodAccelerationOfNothingKeepsTheDisplay)
{
    MakeModel();
    LoadSet();
    TResSeism seismic(base, &document);
    SeismicResults = &seismic;
    // Two actions; the second an accelerogram that never moves.
    for (int number : {1, 2}) {
        auto* action = new TSeismAffect(SeismAccelerogramModulus);
        action->AppendPoint(0.0f, 0.0f);
        action->AppendPoint(0.5f, 0.0f);
        document.SeismAffects.Append(action);
        auto* params = new TSeismParams();
        params->ActionNumber = number;
        document.SeismParamsList.Append(params);
    }
    ShowDisplacements(3);
    const TResultChoice shown = view.FResultChoice;
    view.ShowSeismicCriteria(1, true, false, false, true);
    ASSERT_EQ(shell.Balloons.size(), 1u);
    EXPECT_TEXT_EQ("Ошибка при определении ускорения нулевого периода для акселерограммы!", shell.Balloons[0]);
    EXPECT_EQ(shell.BalloonFlags[0], 3);
    EXPECT_EQ(view.FQuantity, 1643);
    EXPECT_EQ(std::memcmp(&view.FResultChoice, &shown, sizeof shown), 0);
    EXPECT_FALSE(view.FShowSrc);
    EXPECT_TRUE(view.FShowDef);
    EXPECT_FALSE(view.FDrawEpure);
}

TEST_F(ResultModesTest, RefreshRecomputesTheShownComponent)
{
    MakeModel();
    LoadSet();
    ShowDisplacements(3);
    view.FDisplParam = 0;
    view.RefreshShownResult();
    EXPECT_FLOAT_EQ(view.ValueMin, 0.0f);
    EXPECT_FLOAT_EQ(view.ValueMax, 4.0f);
    // Without the deformed shape displacements are not refreshed.
    view.FShowDef = false;
    view.FDisplParam = 3;
    view.RefreshShownResult();
    EXPECT_FLOAT_EQ(view.ValueMax, 4.0f);
}

TEST_F(ResultModesTest, ModeShapeCaptionNamesTheModeAndItsFrequency)
{
    MakeModel();
    TResFreq modes(base, &document);
    modes.SetFrequencies({12.5f, 30.25f});
    ModeResults = &modes;
    view.ShowModeShape(1);
    EXPECT_TEXT_EQ("ПОСТ-ФОРМ. Форма № 2 (f = 30.250 Гц)", view.CaptionLines);
    EXPECT_EQ(view.FModeIndex, 1);
    EXPECT_EQ(view.FResultChoice.Kind, 2);
    EXPECT_EQ(view.FQuantity, 1649);
    EXPECT_TRUE(view.IsAnimating());
}

TEST_F(ResultModesTest, ElbowArcPointsBesideTheMiddleNeverGiveAnExtreme)
{
    run = ElbowRun();
    set.Points = 7;
    set.Elements = 6;
    set.Supports = 0;
    // Along X: the points p, but +50 and -50 at the arc points beside the
    // elbow's middle (points 2 and 4) and 20 at the middle (point 3).
    set.Point = [](int, int p) {
        const float x = p == 2 ? 50.0f : p == 4 ? -50.0f : p == 3 ? 20.0f : static_cast<float>(p) / 10;
        return std::array<float, 6>{x, 0, 0, 0, 0, 0};
    };
    ASSERT_EQ(7, run->ResultPointCount());
    ASSERT_TRUE(set.Save(base));
    statics = std::make_unique<TResStac>(base, &document);
    StaticResults = statics.get();
    view.ShowDisplacements({1, 1, -1, 0}, 1, false, false, true, false, false, true);
    EXPECT_FLOAT_EQ(view.ValueMax, 20.0f);
    EXPECT_EQ(view.FMaxPoint, 3);
    CVector3D middle;
    ASSERT_EQ(1, run->GetSectionCoords(~1, middle));
    ExpectNear(middle, view.FMaxPos);
    EXPECT_FLOAT_EQ(view.ValueMin, 0.0f);
    EXPECT_EQ(view.FMinPoint, 0);
}

TEST_F(ResultModesTest, TeeStressesJoinTheRunEndsAtTheTee)
{
    TeeRuns();
    set.Points = 6;
    set.Elements = 3;
    set.Tees = 1;
    set.Supports = 0;
    set.Stress = [](int, int) { return std::array<float, 4>{100, 200, 100, 200}; };
    set.TeeStress = [](int, int) { return std::array<float, 2>{50, 200}; };
    ASSERT_TRUE(set.Save(base));
    statics = std::make_unique<TResStac>(base, &document);
    ASSERT_EQ(1, static_cast<int>(statics->Tees.size()));
    StaticResults = statics.get();
    struct TCase {
        bool Larger;
        float AtTee;
    };
    // The larger of the two, or the tee's own; the far ends keep the runs' own.
    for (const TCase c : {TCase{true, 100.0f}, TCase{false, 50.0f}}) {
        view.ShowStresses({1, 0, -1, 0}, false, false, c.Larger, false, false);
        EXPECT_FLOAT_EQ(view.FResults->FindRun(0)->Elements[0].EndDisplay, c.AtTee);
        EXPECT_FLOAT_EQ(view.FResults->FindRun(1)->Elements[0].StartDisplay, c.AtTee);
        EXPECT_FLOAT_EQ(view.FResults->FindRun(0)->Elements[0].StartDisplay, 100.0f);
        EXPECT_FLOAT_EQ(view.ValueMin, c.AtTee);
        EXPECT_FLOAT_EQ(view.ValueMax, 100.0f);
    }
}

TEST_F(ResultModesTest, EachSupportTakesTheWarningOfItsOwnLoads)
{
    run = LRun({[] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); },
                [] { return Pipe(100); }});
    const TSupportSet supports = PutSupports(run);
    set.Supports = 3;
    // The sliding support and the hanger are both pushed up; the anchor holds.
    set.Load = [](int, int k) { return std::array<float, 6>{0, 0, k == 0 ? 900.0f : k == 1 ? 500.0f : 10.0f}; };
    LoadSet();
    ASSERT_EQ(3, static_cast<int>(statics->RunResults[0].Supports.size()));
    view.ShowSupportLoads({1, 0, -1, 0});
    ASSERT_EQ(view.ColorScale.EntryCount(), 2);
    EXPECT_TEXT_EQ("Отрыв от опоры", view.ColorScale.EntryAt(0).Label);
    EXPECT_TEXT_EQ("Нагрузка на подвеску = 0", view.ColorScale.EntryAt(1).Label);
    ExpectNear(supports.Anchor->GetDisplayColor(true), view.GetElementColor(supports.Anchor, 0));
    ExpectNear(ColorToVector(0x0080FF), view.GetElementColor(supports.Slide, 0));
    ExpectNear(ColorToVector(0xC800C8), view.GetElementColor(supports.Hanger, 0));

    // Vibration results carry no support checks: no warnings, the section marks cleared.
    TResVibr vibration(base, &document);
    VibrationResults = &vibration;
    view.ResizeSectionMarks();
    view.SectionMarksOf(0).At(2) = 5;
    view.ShowSupportLoads({4, 0, -1, 0});
    VibrationResults = nullptr;
    EXPECT_EQ(view.FQuantity, 1647);
    EXPECT_EQ(view.ColorScale.EntryCount(), 0);
    EXPECT_EQ(view.SectionMarksOf(0).At(2), 0);
}

TEST_F(ResultModesTest, ElementsAreDrawnOffByTheirPointsDisplacementUnlessTheSourceIsShown)
{
    MakeModel();
    set.Point = [](int, int p) {
        const auto v = static_cast<float>(p);
        return std::array<float, 6>{v, 2 * v, 3 * v, 0, 0, 0};
    };
    LoadSet();
    ShowDisplacements(3);
    // The support stands at point 2; each axis scaled on its own.
    ExpectNear(CVector3D(2 * 10, 4 * 20, 6 * 30), view.ElementDisplacement(support, 10, 20, 30));
    view.FShowSrc = true;
    ExpectNear(CVector3D(0, 0, 0), view.ElementDisplacement(support, 10, 20, 30));
    view.FShowSrc = false;
    view.SetDisplayQuantity(1594, false);
    ExpectNear(CVector3D(0, 0, 0), view.ElementDisplacement(support, 10, 20, 30));
}

TEST_F(ResultModesTest, ASupportAtAnElbowMiddleIsDrawnOffByTheArcMiddlePoint)
{
    run = ElbowRun();
    auto* elbow = dynamic_cast<TElbow*>(run->GetSection(1)->GetSegment());
    ASSERT_NE(nullptr, elbow);
    ASSERT_TRUE(elbow->GetMiddleSection()->IsElbowMiddle());
    auto* middle = Put<TMertvOpor>(elbow->GetMiddleSection());
    set.Points = 7;
    set.Elements = 6;
    set.Supports = 1;
    set.Point = [](int, int p) {
        const auto v = static_cast<float>(p + 1);
        return std::array<float, 6>{v, 2 * v, 3 * v, 0, 0, 0};
    };
    ASSERT_EQ(7, run->ResultPointCount());
    ASSERT_TRUE(set.Save(base));
    statics = std::make_unique<TResStac>(base, &document);
    StaticResults = statics.get();
    ShowDisplacements(3);
    // The middle of the arc is point 3 (the elbow's start is point 1).
    ExpectNear(CVector3D(4 * 10, 8 * 20, 12 * 30), view.ElementDisplacement(middle, 10, 20, 30));
}

TEST_F(ResultModesTest, RelativeValuesRereadTheShownStressesAsRatios)
{
    MakeModel();
    LoadSet();
    view.ShowStresses({1, 0, -1, 0}, false, false, true, false, false);
    EXPECT_TRUE(view.CanShowRelative(false));
    EXPECT_FALSE(view.RelativeLocked());
    view.SetRelativeValues(true);
    EXPECT_FLOAT_EQ(view.ValueMin, 0.5f);
    EXPECT_FLOAT_EQ(view.ValueMax, 135.0f / 200.0f);
    EXPECT_TRUE(view.ColorBands.FixedSchemes);
    view.SetRelativeValues(false);
    EXPECT_FLOAT_EQ(view.ValueMax, 135.0f);
    EXPECT_EQ(0, view.ColorBands.ScaleMode);
    // Other quantities offer no relative form; seismic criteria always do.
    for (const auto& [quantity, offered] : {std::pair{1643, false}, {1648, false}, {1652, true}, {1594, false}}) {
        view.FQuantity = quantity;
        EXPECT_EQ(offered, view.CanShowRelative(false)) << quantity;
    }
    // Without a result kind only the flag is kept.
    view.FQuantity = 1646;
    view.FResultChoice.Kind = 0;
    const float before = view.ValueMax;
    view.SetRelativeValues(true);
    EXPECT_TRUE(view.RelativeValues);
    EXPECT_FLOAT_EQ(before, view.ValueMax);
}

TEST_F(ResultModesTest, StepsAreShownOnlyForSeismicAndDynamicResults)
{
    MakeModel();
    LoadSet();
    view.ShowStresses({1, 0, -1, 0}, false, false, true, false, false);
    const float low = view.ValueMin, high = view.ValueMax;
    view.ShowStep(3);
    EXPECT_EQ(3, view.FResultChoice.Item);
    EXPECT_FLOAT_EQ(low, view.ValueMin);
    EXPECT_FLOAT_EQ(high, view.ValueMax);
    // A seismic kind without its object reads nothing either.
    view.FResultChoice.Kind = 3;
    view.ShowStep(1);
    EXPECT_EQ(1, view.FResultChoice.Item);
    EXPECT_FLOAT_EQ(high, view.ValueMax);
}

// A step shown during playback reads that step's displacements and range.
TEST_F(ResultModesTest, AShownStepReadsThatStepsDisplacements)
{
    MakeModel();
    // Dynamics: at step s point p moves by (s + 1) p along Y.
    {
        const std::vector<std::int32_t> words = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        TResultFileWriter file;
        file.Head(202505, words);
        for (int st = 0; st < 2; ++st)
            for (int p = 0; p < Points; ++p)
                file.Floats({0, static_cast<float>((st + 1) * p), 0, 0, 0, 0});
        ASSERT_TRUE(file.Save(base + ".rdyn"));
    }
    // Seismic: one action of two steps of displacements only; at step s
    // point p moves by 10 (s + 1) p along Y.
    {
        std::vector<std::int32_t> words(25, 0);
        words[2] = 1;
        words[3] = 2;
        TResultFileWriter file;
        file.Head(202505, words);
        for (int st = 0; st < 2; ++st)
            for (int p = 0; p < Points; ++p)
                file.Floats({0, static_cast<float>(10 * (st + 1) * p), 0, 0, 0, 0});
        ASSERT_TRUE(file.Save(base + ".rsei"));
    }
    TResDyn dynamics(base, &document);
    TResSeism seismic(base, &document);
    DynamicResults = &dynamics;
    SeismicResults = &seismic;
    ASSERT_EQ(2, dynamics.GetStepCount());
    ASSERT_EQ(2, seismic.GetStepCount(0));
    // Y of point 4 at steps 0 and 1; the range of step 1 runs from 0 to it.
    const struct {
        int Kind;
        float Step0, Step1;
    } cases[] = {{5, 4.0f, 8.0f}, {3, 40.0f, 80.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        view.FResults.reset();
        view.ShowDisplacements({c.Kind, 0, -1, 0}, 2, false, false, true, false, false, true);
        ASSERT_NE(view.FResults, nullptr);
        EXPECT_FLOAT_EQ(c.Step0, view.FResults->FindRun(0)->Displacements[4].Values[1]);
        EXPECT_FLOAT_EQ(c.Step0, view.ValueMax);
        view.ShowStep(1);
        EXPECT_EQ(1, view.FResultChoice.Item);
        EXPECT_FLOAT_EQ(c.Step1, view.FResults->FindRun(0)->Displacements[4].Values[1]);
        EXPECT_FLOAT_EQ(0.0f, view.ValueMin);
        EXPECT_FLOAT_EQ(c.Step1, view.ValueMax);
    }
    DynamicResults = nullptr;
    SeismicResults = nullptr;
    std::filesystem::remove(base + ".rdyn");
    TResSeism::DeleteResultFiles(base);
}

TEST_F(ResultModesTest, SeismicCriteriaReadTheReferenceStaticStageAndKeepTheirOwnChoice)
{
    MakeModel();
    // Stage code 2 is the reference static stage of the model's norm.
    set.StressCodes = {1, 2};
    LoadSet();
    // A seismic set without files: no seismic stress anywhere, so every
    // checked place keeps its reserve, 1.1 times the limit.
    TResSeism seismic(base, &document);
    SeismicResults = &seismic;
    document.PGArle = 0.5f;
    view.FResultChoice = {1, 0, -1, 0};
    view.ShowSeismicCriteria(0, false, false, true, false);
    const TResultChoice expected{3, 0, 2, 0};
    EXPECT_EQ(std::memcmp(&view.FResultChoice, &expected, sizeof expected), 0);
    EXPECT_EQ(view.FQuantity, 1652);
    for (float value : DisplayValues())
        EXPECT_FLOAT_EQ(value, 0.55f);
    EXPECT_FLOAT_EQ(view.ValueMin, 0.55f);
    EXPECT_FLOAT_EQ(view.ValueMax, 0.55f);
    EXPECT_TRUE(view.ColorBands.RatioVariant);
    // A refresh shows them again for the same action.
    document.PGArle = 0.25f;
    view.RefreshShownResult();
    EXPECT_FLOAT_EQ(view.ValueMax, 0.275f);
    EXPECT_TRUE(shell.Balloons.empty());
}

TEST_F(ResultModesTest, RefreshedSupportLoadsAreCheckedAgain)
{
    MakeModel();
    LoadSet();
    view.ShowSupportLoads({1, 0, -1, 0});
    ASSERT_EQ(view.ColorScale.EntryCount(), 1);
    // Made two-sided, the support pushed up carries an upward load instead.
    support->Oneway = 0;
    view.RefreshShownResult();
    ASSERT_EQ(view.ColorScale.EntryCount(), 1);
    EXPECT_TEXT_EQ("Вертикальная нагрузка вверх", view.ColorScale.EntryAt(0).Label);
    ExpectNear(ColorToVector(0x8000FF), view.GetElementColor(support, 0));
}

TEST_F(ResultModesTest, VelocitiesAndAccelerationsOfATimeStepWithItsDisplacements)
{
    MakeModel();
    // Two time steps, each with displacements, velocities and accelerations:
    // at step s point p moves by (s + 1) p along Y, its velocity 10 times
    // and its acceleration 100 times that.
    const std::vector<std::int32_t> words = {0, 0, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    TResultFileWriter file;
    file.Head(202505, words);
    for (int s = 0; s < 2; ++s)
        for (float factor : {1.0f, 10.0f, 100.0f})
            for (int p = 0; p < Points; ++p)
                file.Floats({0, factor * static_cast<float>((s + 1) * p), 0, 0, 0, 0});
    ASSERT_TRUE(file.Save(base + ".rdyn"));
    TResDyn dynamics(base, &document);
    DynamicResults = &dynamics;
    struct TCase {
        bool Accelerations;
        bool Deformed;
        float Factor;
    };
    for (const TCase c : {TCase{false, true, 10.0f}, TCase{true, true, 100.0f}, TCase{false, false, 10.0f}}) {
        SCOPED_TRACE(c.Accelerations);
        view.FResults.reset();
        view.DeformScale = 42.0f;
        const TResultChoice step{5, 1, -1, 0};
        if (c.Accelerations)
            view.ShowAccelerations(step, 2, false, false, c.Deformed, false, false, true);
        else
            view.ShowVelocities(step, 2, false, false, c.Deformed, false, false, true);
        EXPECT_EQ(view.FQuantity, c.Accelerations ? 1645 : 1644);
        EXPECT_FLOAT_EQ(view.ValueMax, c.Factor * 2 * (Points - 1));
        EXPECT_FLOAT_EQ(view.ValueMin, 0.0f);
        ASSERT_NE(view.FResults, nullptr);
        // The deformed shape takes the step's displacements and their scale.
        const float y = view.FResults->FindRun(0)->Displacements[4].Values[1];
        EXPECT_FLOAT_EQ(y, c.Deformed ? 8.0f : 0.0f);
        // Five diameters over the largest translation 8, rounded up.
        EXPECT_FLOAT_EQ(view.DeformScale, c.Deformed ? 63.0f : 42.0f);
    }
    DynamicResults = nullptr;
}

TEST_F(ResultModesTest, ALinksSupportLiftingOffByItsOwnCheckIsMarkedWhole)
{
    run = LRun({[] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); },
                [] { return Pipe(100); }});
    auto* links = Put<TLinksOpor>(run->GetSection(2));
    links->Links[0].Type = LinkTypeRigid;
    links->Links[0].Oneway = 1;  // holds only pulling along X
    links->Links[2].Type = LinkTypeRigid;
    set.Load = [](int, int) { return std::array<float, 6>{100, 0, -50, 0, 0, 0}; };
    LoadSet();
    view.ShowSupportLoads({1, 0, -1, 0});
    ASSERT_EQ(view.ColorScale.EntryCount(), 1);
    EXPECT_TEXT_EQ("Отрыв от опоры", view.ColorScale.EntryAt(0).Label);
    // The check leaves the summary word only: every link asked shows it.
    for (int index : {0, 1, 3})
        ExpectNear(ColorToVector(0x0080FF), view.GetElementColor(links, index));
    // Pulled, it holds.
    set.Load = [](int, int) { return std::array<float, 6>{-100, 0, -50, 0, 0, 0}; };
    LoadSet();
    view.ShowSupportLoads({1, 0, -1, 0});
    EXPECT_EQ(view.ColorScale.EntryCount(), 0);
    ExpectNear(links->GetDisplayColor(true), view.GetElementColor(links, 0));
}
