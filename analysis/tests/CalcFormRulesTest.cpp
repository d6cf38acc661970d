/*
 * Checks the functions behind the modal analysis settings without a window: loading from a
 * TPipeline, storing into one, comparing the two, and the conditions tested before a run. Fill
 * gives a pipeline known values and a shift that is not given. Tests alter a TFormSettings and
 * compare it with such a pipeline; the buried-run test also builds a small model.
 */
#include "CalcFormRules.h"

#include <gtest/gtest.h>

#include "Ground.h"
#include "Item.h"
#include "ModelPlacing.h"
#include "Pipeline.h"

namespace {
void Fill(TPipeline& p)
{
    p.cForm = 20;
    p.MinFre = 0.5f;
    p.MaxFre = 40.0f;
    p.cBlock = 3;
    p.cFormIter = 100;
    p.TolerFre = 0.001f;
    p.Shift = RealNotGiven();
    p.MetFre = 0;
    p.EdIzmFreq = 1;
    p.uTrenOtrZaz = 1;
    p.SolverFre = 1;
    p.ScaleKx = 1.0f;
    p.ScaleKy = 2.0f;
    p.ScaleKz = 3.0f;
}
} // namespace

TEST(CalcFormRules, SettingsRoundTripAndOnlyDifferencesCountAsChanges)
{
    TPipeline p;
    Fill(p);
    const TFormSettings loaded = LoadFormSettings(p);
    EXPECT_FALSE(IsFormChanged(loaded, p)) << "a not-given shift equals itself";

    TFormSettings s = loaded;
    s.Modes = IntNotGiven;
    s.MinFre = RealNotGiven();
    s.MaxFre = RealNotGiven();
    s.Shift = -2.5f;
    s.Friction = false;
    s.ScaleKz = 0.5f;
    EXPECT_TRUE(IsFormChanged(s, p));
    // The store goes to a second pipeline, so p stays as filled and can serve as the reference for
    // the single-field checks below.
    TPipeline q;
    Fill(q);
    StoreFormSettings(s, q);
    EXPECT_EQ(IntNotGiven, q.cForm);
    EXPECT_TRUE(IsRealNotGiven(q.MinFre));
    EXPECT_TRUE(IsRealNotGiven(q.MaxFre));
    EXPECT_EQ(-2.5f, q.Shift);
    EXPECT_EQ(0, q.uTrenOtrZaz);
    EXPECT_EQ(0.5f, q.ScaleKz);
    EXPECT_EQ(2.0f, q.ScaleKy);
    EXPECT_FALSE(IsFormChanged(s, q));
    EXPECT_FALSE(IsFormChanged(LoadFormSettings(q), q));

    // Each field on its own makes a difference.
    const auto changes = [&](auto change) {
        // A fresh copy for each call keeps the changes apart: Modes 21 against cForm 20 is then
        // the one difference in its case.
        TFormSettings t = loaded;
        change(t);
        return IsFormChanged(t, p);
    };
    EXPECT_TRUE(changes([](TFormSettings& t) { t.Modes = 21; }));
    EXPECT_TRUE(changes([](TFormSettings& t) { t.MaxFre = RealNotGiven(); }));
    EXPECT_TRUE(changes([](TFormSettings& t) { t.Block = 4; }));
    EXPECT_TRUE(changes([](TFormSettings& t) { t.Iterations = 99; }));
    EXPECT_TRUE(changes([](TFormSettings& t) { t.Tolerance = 0.01f; }));
    EXPECT_TRUE(changes([](TFormSettings& t) { t.UnitItem = 0; }));
    EXPECT_TRUE(changes([](TFormSettings& t) { t.SolverItem = 0; }));
    EXPECT_TRUE(changes([](TFormSettings& t) { t.ScaleKx = 1.5f; }));
    EXPECT_FALSE(changes([](TFormSettings& t) { t.Method = 1; })) << "the method is not compared";
}

TEST(CalcFormRules, TheFrictionBoxDiffersFromASettingThatIsNotAboveZero)
{
    TPipeline p;
    Fill(p);
    // With 0 or 1 loading and comparing agree; -1 is a value on which they part.
    p.uTrenOtrZaz = -1;
    const TFormSettings s = LoadFormSettings(p);
    EXPECT_TRUE(s.Friction) << "loaded ticked: the setting is not 0";
    EXPECT_TRUE(IsFormChanged(s, p)) << "but it is not above 0";
}

TEST(CalcFormRules, TheFrequencyRangeAndTheNumberOfModes)
{
    const float none = RealNotGiven();
    struct Case {
        float min, max;
        bool valid;
    };
    // The bounds come both or neither, and the lower one must be below the upper one: 5 to 5
    // fails, while 0 is an ordinary lower bound.
    const Case cases[] = {{none, none, true}, {0.0f, 10.0f, true}, {1.0f, none, false},
                          {none, 5.0f, false}, {5.0f, 5.0f, false}, {6.0f, 5.0f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.valid, IsFrequencyRangeValid(c.min, c.max)) << c.min << " " << c.max;

    TFormSettings s;
    s.Modes = IntNotGiven;
    s.MinFre = none;
    s.MaxFre = none;
    EXPECT_TRUE(IsNothingToFind(s));
    s.Modes = 5;
    EXPECT_FALSE(IsNothingToFind(s));
    s.Modes = IntNotGiven;
    // One bound is enough for "something to find", although the range check refuses a half-given
    // range, so neither check replaces the other.
    s.MaxFre = 3.0f;
    EXPECT_FALSE(IsNothingToFind(s));
}

TEST(CalcFormRules, BuriedRunsNeedFriction)
{
    TPipeline p;
    TFormSettings s;
    s.Friction = false;
    EXPECT_FALSE(NeedsFrictionForBuriedRuns(s, p));
    TSuperElement* run = NewRun(p, 1, 2);
    for (int i = 0; i < 2; ++i)
        run->AddSection(new TSection(run));
    p.AppendRun(run);
    // Ground on the first of the two sections is enough to demand friction.
    PutElement<TGround>(run->GetSection(0));
    EXPECT_TRUE(NeedsFrictionForBuriedRuns(s, p));
    s.Friction = true;
    EXPECT_FALSE(NeedsFrictionForBuriedRuns(s, p));
}
