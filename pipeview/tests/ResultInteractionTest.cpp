// Clicks, double clicks and Esc around a shown result, on the drawn and
// named pipeline, with static results read back from their files; and the
// display that a run leaves when it ends.
#include <algorithm>
#include <array>
#include <memory>
#include <set>

#include "ModelPlacing.h"
#include "PipelineDrawingFixture.h"
#include "Prug.h"
#include "ResFreq.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "Cp1251Assert.h"
#include "TextTools.h"

// An L of four legs of 20 mm pipe in window pixels: along X from (30, 60)
// to (230, 60), then up to (230, 220).
class ResultInteractionTest : public PipelineDrawingTest {
protected:
    void SetUp() override
    {
        PipelineDrawingTest::SetUp();
        run = AddRun(1, 2, CVector3D(30, 60, 0),
                     {CVector3D(100, 0, 0), CVector3D(100, 0, 0), CVector3D(0, 80, 0), CVector3D(0, 80, 0)}, 20);
        Scene().Rebuild(0);
        view.RebuildPickTable();
        view.Draw = [this] { view.TPipelineView::DrawScene(); };
        base = ScratchResultPath("interaction");
        set.DisplacementCodes = {1};
        set.StressCodes = {1};
        set.Points = run->ResultPointCount();
        set.Elements = set.Points - 1;
        set.Stress = [](int, int e) {
            const auto s = 100.0f + 10.0f * static_cast<float>(e);
            return std::array<float, 4>{s, 200, s + 5, 200};
        };
        ASSERT_TRUE(set.Save(base));
        statics = std::make_unique<TResStac>(base, &document);
        StaticResults = statics.get();
        // The results arrive as after a run; the window opens selecting details.
        view.OnDocumentUpdate(0x0010, 1);
        view.SetEditMode(1);
        Render(view.Draw);
    }
    void TearDown() override
    {
        StaticResults = nullptr;
        ModeResults = nullptr;
        statics.reset();
        TResStac::DeleteResultFiles(base);
        PipelineDrawingTest::TearDown();
    }
    TWindowPoint At(const CVector3D& p) const { return view.Camera.ToWindow(p, true); }
    TSegment* Leg(int i) const { return run->GetSection(i)->GetSegment(); }
    void Click(const CVector3D& p)
    {
        view.LeftButtonDown(KeyLeftButton, At(p));
        view.LeftButtonUp(0, At(p));
    }
    // As the toolkit delivers one: press, release, the double click in place
    // of the second press, release.
    void DoubleClick(const CVector3D& p)
    {
        Click(p);
        if (!view.LeftButtonDblClick(KeyLeftButton, At(p)))
            view.LeftButtonDown(KeyLeftButton, At(p));
        view.LeftButtonUp(0, At(p));
    }
    void ShowStresses() { view.ShowStresses({1, 0, -1, 0}, false, false, true, false, false); }
    int PagesShown() const
    {
        return static_cast<int>(std::count(shell.Calls.begin(), shell.Calls.end(), "ShowElementPage"));
    }

    const CVector3D onLeg1{180, 60, 0};
    // On leg 1, within the ten pixels of a value label's click from section 1.
    const CVector3D nearSection1{137, 60, 0};
    const CVector3D onLeg3{230, 180, 0};
    std::string base;
    TStaticResultSet set;
    std::unique_ptr<TResStac> statics;
    TSuperElement* run = nullptr;
};

TEST_F(ResultInteractionTest, TheSourcePipelineAndEscReturnToSelectingAndClicksPickAgain)
{
    // A result shown: a click at a section puts its value label on, it
    // selects nothing.
    ShowStresses();
    ASSERT_EQ(1, view.FResultChoice.Kind);
    EXPECT_EQ(0, view.GetEditMode());
    Click(nearSection1);
    EXPECT_TRUE(document.GetSelectedSegments().IsEmpty());
    EXPECT_TRUE(view.AnyPointMarked());

    // "Исходный трубопровод": the source pipeline, selecting details again.
    view.SetDisplayQuantity(PipelineQuantity::Source, true);
    EXPECT_EQ(0, view.FResultChoice.Kind);
    EXPECT_EQ(1, view.GetEditMode());
    EXPECT_EQ(5, view.GetMouseMode());
    Click(onLeg1);
    ASSERT_EQ(Leg(1), document.GetCurrentSegment());
    EXPECT_EQ(Leg(1), view.PickTableItem(Leg(1)->GetNumber()));

    // Esc: first the labels go (the one left on before, and a new one), the
    // result stays; then the result goes.
    ShowStresses();
    EXPECT_TRUE(document.GetSelectedSegments().IsEmpty());
    Click(CVector3D(230, 146, 0));
    ASSERT_TRUE(view.IsPointMarked(0, 3));
    view.KeyPressed(27, 0);
    EXPECT_FALSE(view.AnyPointMarked());
    EXPECT_EQ(1, view.FResultChoice.Kind);
    EXPECT_EQ(PipelineQuantity::Stresses, view.GetDisplayQuantity());
    view.KeyPressed(27, 0);
    EXPECT_EQ(0, view.FResultChoice.Kind);
    EXPECT_EQ(PipelineQuantity::Source, view.GetDisplayQuantity());
    EXPECT_EQ(1, view.GetEditMode());
    Click(onLeg3);
    EXPECT_EQ(Leg(3), document.GetCurrentSegment());

    // A selection made in the result display is cleared by Esc before the
    // result is left.
    ShowStresses();
    view.SetEditMode(1);
    Click(onLeg1);
    ASSERT_EQ(Leg(1), document.GetCurrentSegment());
    EXPECT_FALSE(view.EscapeToSource());
    EXPECT_EQ(1, view.FResultChoice.Kind);
}

TEST_F(ResultInteractionTest, ADoubleClickSelectsTheElementAndBringsItsPageUp)
{
    // A fresh window: the first press selects, the double click shows the page.
    DoubleClick(onLeg3);
    EXPECT_EQ(Leg(3), document.GetCurrentSegment());
    EXPECT_EQ(1, PagesShown());

    // In a result display the first click's label comes and goes again and
    // the double click selects the element itself.
    ShowStresses();
    shell.Calls.clear();
    DoubleClick(nearSection1);
    EXPECT_EQ(Leg(1), document.GetCurrentSegment());
    EXPECT_EQ(1, document.GetSelectedSegments().GetCount());
    EXPECT_EQ(1, PagesShown());
    EXPECT_FALSE(view.AnyPointMarked());
    EXPECT_EQ(1, view.FResultChoice.Kind);

    // Nothing under the pointer, or a tool of its own: an ordinary press.
    EXPECT_FALSE(view.LeftButtonDblClick(KeyLeftButton, At(CVector3D(100, 200, 0))));
    view.SetDisplayQuantity(PipelineQuantity::Source, true);
    view.SetEditMode(5);
    EXPECT_FALSE(view.LeftButtonDblClick(KeyLeftButton, At(onLeg1)));
    EXPECT_EQ(1, PagesShown());
}

// A double click on a support brings up its own page, docked for its
// section, where selecting details chose the section under it.
TEST_F(ResultInteractionTest, ADoubleClickOnASupportBringsUpTheSupportsPage)
{
    view.SetDisplayQuantity(PipelineQuantity::Source, true);
    auto* spring = PutElement<TPrug>(run->GetSection(1));
    Scene().Rebuild(0);
    view.RebuildPickTable();
    view.Draw = [this] {
        view.TPipelineView::DrawScene();
        view.DrawSchematicSymbols(1, 1, 1);
    };
    Render(view.Draw);
    ASSERT_EQ(1, view.GetEditMode());
    // A point of its drawn symbol near the section.
    const TWindowPoint section = At(run->GetSection(1)->Coordinates);
    TWindowPoint at = section;
    bool found = false;
    for (int dy = -30; dy <= 30 && !found; ++dy)
        for (int dx = -30; dx <= 30 && !found; ++dx) {
            at = MakeWindowPoint(WindowPointX(section) + dx, WindowPointY(section) + dy);
            found = view.PickObjectAt(at) == spring;
        }
    ASSERT_TRUE(found);
    const auto doubleClick = [&] {
        view.LeftButtonDown(KeyLeftButton, at);
        view.LeftButtonUp(0, at);
        if (!view.LeftButtonDblClick(KeyLeftButton, at))
            view.LeftButtonDown(KeyLeftButton, at);
        view.LeftButtonUp(0, at);
    };
    shell.Calls.clear();
    doubleClick();
    EXPECT_EQ(run->GetSection(1), document.GetCurrentSection());
    EXPECT_EQ(spring, document.FindSectionSupport(document.GetCurrentSection()));
    EXPECT_EQ(1, std::count(shell.Calls.begin(), shell.Calls.end(), "ShowSupportPage"));
    EXPECT_EQ(0, PagesShown());
    // Picking elements, the support itself is selected and shown on the sheet.
    view.SetEditMode(4);
    shell.Calls.clear();
    doubleClick();
    EXPECT_EQ(1, PagesShown());
    EXPECT_EQ(0, std::count(shell.Calls.begin(), shell.Calls.end(), "ShowSupportPage"));
}

TEST_F(ResultInteractionTest, EachRunShowsItsOwnResultAndTheNextRunStartsFromTheSource)
{
    // The static run: the last line of its stresses, the maximum over the
    // stages relative to the allowable 200 (100 at the first element's start
    // to 135 at the last's end).
    view.ShowAnalysisResult(1);
    EXPECT_EQ(PipelineQuantity::Stresses, view.GetDisplayQuantity());
    EXPECT_EQ(1, view.FResultChoice.Kind);
    EXPECT_EQ(0u, view.CaptionLines.rfind("ПОСТ-СТАЦ. Относительные напряжения.", 0)) << view.CaptionLines;
    EXPECT_FLOAT_EQ(100.0f / 200.0f, view.ValueMin);
    EXPECT_FLOAT_EQ((100.0f + 10.0f * static_cast<float>(set.Elements - 1) + 5.0f) / 200.0f, view.ValueMax);
    ASSERT_TRUE(view.ColorBands.Shown);
    const std::vector<std::string> labels = view.BandLegendLabels();
    ASSERT_EQ(static_cast<std::size_t>(view.ColorBands.Count + 1), labels.size());
    EXPECT_EQ(labels.size(), std::set<std::string>(labels.begin(), labels.end()).size());
    std::string lowest;
    FormatToString(lowest, view.LegendFormat.c_str(), double(view.ValueMin / view.ValueDivisor));
    EXPECT_EQ(lowest, labels.front());
    EXPECT_EQ(0, view.GetEditMode());

    // Before the next run the source pipeline comes back, and its editing.
    view.ShowSourceModel();
    EXPECT_EQ(0, view.FResultChoice.Kind);
    EXPECT_EQ(PipelineQuantity::Source, view.GetDisplayQuantity());
    EXPECT_EQ(1, view.GetEditMode());

    // The modal run: its first mode shape, named with its frequency.
    TResFreq modes(base, &document);
    modes.SetFrequencies({12.5f, 30.25f});
    ModeResults = &modes;
    view.ShowAnalysisResult(2);
    EXPECT_EQ(PipelineQuantity::ModeDisplacements, view.GetDisplayQuantity());
    EXPECT_EQ(2, view.FResultChoice.Kind);
    EXPECT_TEXT_EQ("ПОСТ-ФОРМ. Форма № 1 (f = 12.500 Гц)", view.CaptionLines);
    ModeResults = nullptr;

    // A kind without its results keeps what is shown.
    view.ShowSourceModel();
    view.ShowAnalysisResult(3);
    EXPECT_EQ(PipelineQuantity::Source, view.GetDisplayQuantity());
    EXPECT_EQ(0, view.FResultChoice.Kind);
}
