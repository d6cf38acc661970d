// The rules of the result dialogs over their records: which analyses they
// offer, the load cases, seismic actions, steps and stress combinations they
// list, and the choice they give back.
#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LoadVariant.h"
#include "ResultDialogs.h"
#include "StaticResultFixture.h"

namespace {

std::vector<std::string> Texts(const TDlgComboBox& box)
{
    std::vector<std::string> texts;
    for (const TDlgLine& line : box.Lines)
        texts.push_back(line.Text);
    return texts;
}

bool Same(const TResultChoice& a, const TResultChoice& b)
{
    return a.Kind == b.Kind && a.Item == b.Item && a.StressGroup == b.StressGroup && a.Case == b.Case;
}

// One seismic action's words: displacement, force, the six stress
// combinations, the maxima of displacement, force and the two combined
// stresses.
using TActionWords = std::array<std::int32_t, 12>;

class ResultDialogsTest : public ResultModesTest {
protected:
    void SetUp() override
    {
        ResultModesTest::SetUp();
        MakeModel();
        LoadSet();
    }
    void TearDown() override
    {
        SeismicResults = nullptr;
        DynamicResults = nullptr;
        VibrationResults = nullptr;
        ModeResults = nullptr;
        seismic.reset();
        dynamics.reset();
        std::remove((base + ".rsei").c_str());
        std::remove((base + ".rdyn").c_str());
        ResultModesTest::TearDown();
    }
    // Seismic results of the actions, with the maxima over all actions; the
    // pipeline gets one action of each kind given.
    void LoadSeismic(const std::vector<TActionWords>& actions, const std::array<std::int32_t, 4>& overall,
                     const std::vector<std::int32_t>& kinds)
    {
        for (std::int32_t kind : kinds)
            document.SeismAffects.Append(new TSeismAffect(kind));
        // Version, word count, the leading sets of displacements and forces,
        // the action count, the actions' words and the overall maxima.
        const auto n = static_cast<std::int32_t>(actions.size());
        std::vector<std::int32_t> words = {202400, 3 + 12 * n + 4, 0, 0, n};
        const std::int64_t point = 24 * Points, element = 48 * Elements, stress = 16 * Elements;
        std::int64_t body = 0;
        for (const TActionWords& a : actions) {
            words.insert(words.end(), a.begin(), a.end());
            std::int32_t steps = 0;
            std::int64_t perStep = (a[0] != 0 ? point : 0) + (a[1] != 0 ? element : 0);
            for (int k = 0; k < 8; ++k)
                steps = std::max(steps, a[static_cast<std::size_t>(k)]);
            for (int k = 2; k < 8; ++k)
                perStep += a[static_cast<std::size_t>(k)] != 0 ? stress : 0;
            body += steps * perStep + a[8] * point + a[9] * element + (a[10] + a[11]) * stress;
        }
        words.insert(words.end(), overall.begin(), overall.end());
        body += overall[0] * point + overall[1] * element + (overall[2] + overall[3]) * stress;
        std::ofstream out(base + ".rsei", std::ios::binary);
        out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(4 * words.size()));
        const std::vector<char> zeros(static_cast<std::size_t>(body), 0);
        out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
        out.close();
        seismic = std::make_unique<TResSeism>(base, &document);
        ASSERT_EQ(seismic->GetActionCount(), static_cast<std::int32_t>(actions.size()));
        SeismicResults = seismic.get();
    }
    // n time steps of displacements, and of both combined stresses when asked.
    void LoadDynamics(int n, bool combined)
    {
        std::vector<std::int32_t> words(14, 0);
        words[2] = n;
        if (combined)
            words[7] = words[8] = n;
        TResultFileWriter file;
        file.Head(202505, words);
        file.Repeat(0.0f, static_cast<std::size_t>(n) * Points * 6);
        if (combined)
            file.Repeat(0.0f, static_cast<std::size_t>(n) * 2 * 4 * Elements + 2 * 4 * Elements);
        ASSERT_TRUE(file.Save(base + ".rdyn"));
        dynamics = std::make_unique<TResDyn>(base, &document);
        ASSERT_EQ(n, dynamics->GetStepCount());
        DynamicResults = dynamics.get();
    }
    void LoadModes(std::vector<float> frequencies)
    {
        modes = std::make_unique<TResFreq>(base, &document);
        modes->SetFrequencies(std::move(frequencies));
        ModeResults = modes.get();
    }
    std::unique_ptr<TResSeism> seismic;
    std::unique_ptr<TResDyn> dynamics;
    std::unique_ptr<TResFreq> modes;
};

const TActionWords TwoStepAction = {2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};

} // namespace

TEST_F(ResultDialogsTest, TheKindListFollowsTheLoadedResultsAndTheQuantity)
{
    LoadSeismic({TwoStepAction}, {1, 0, 0, 0}, {SeismAccelerogramProjections});
    TResVibr vibration(base, &document);
    LoadDynamics(3, false);
    struct TCase {
        bool Statics, Seismic, Vibration, Dynamics;
        std::int32_t Quantity;
        std::int32_t Kind;
        std::vector<std::string> Lines;
    };
    const TCase cases[] = {
        {true, true, true, true, 1643, 1, {"Статика", "Сейсмика", "Вибрации", "Динамика"}},
        // Velocities and accelerations are never static.
        {true, true, false, false, 1644, 3, {"Сейсмика"}},
        {true, false, true, true, 1645, 4, {"Вибрации", "Динамика"}},
        {false, false, false, true, 1643, 5, {"Динамика"}},
        {false, false, false, false, 1643, 0, {}},
    };
    TResStac* statics = StaticResults;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Quantity);
        StaticResults = c.Statics ? statics : nullptr;
        SeismicResults = c.Seismic ? seismic.get() : nullptr;
        VibrationResults = c.Vibration ? &vibration : nullptr;
        DynamicResults = c.Dynamics ? dynamics.get() : nullptr;
        TDisplDlg dialog(c.Quantity, &document);
        dialog.ChooseKind(0);
        EXPECT_EQ(dialog.Kind, c.Kind);
        dialog.FormShow();
        EXPECT_EQ(Texts(dialog.cbTypeResult), c.Lines);
        EXPECT_EQ(dialog.cbTypeResult.ItemIndex, c.Lines.empty() ? -1 : 0);
        // A fresh choice opens on the first analysis offered.
        TDisplDlg opened(c.Quantity, &document);
        opened.InitFromChoice(TResultChoice{0, 0, -1, 0});
        EXPECT_EQ(opened.GetChoice().Kind, c.Kind);
    }
    StaticResults = statics;
    VibrationResults = nullptr;
}

TEST_F(ResultDialogsTest, StaticItemsAreListedPerLoadCaseGroup)
{
    // One load variant: no case list, the base stages.
    TDisplDlg single(1643, &document);
    single.InitFromChoice(TResultChoice{1, 1, -1, 0});
    EXPECT_FALSE(single.cbVozde.Visible);
    ASSERT_EQ(single.ListBox.Count(), 2);
    EXPECT_EQ(single.ListBox.ItemIndex, 1);
    EXPECT_TRUE(Same(single.GetChoice(), TResultChoice{1, 1, -1, 0}));

    // Two more variants (one with a long name) and a combination: groups 1 to 3
    // of one item each after the two base stages.
    document.LoadVariants.At(0)->SetName("Основной");
    auto* winter = new TLoadVariant(&document);
    winter->SetName("Зима");
    document.LoadVariants.Append(winter);
    auto* summer = new TLoadVariant(&document);
    summer->SetName(std::string(70, 'L').c_str());
    document.LoadVariants.Append(summer);
    auto* combination = new TLoadCombination(&document);
    combination->SetName("К1");
    document.LoadCombinations.Append(combination);
    StaticResults->DisplacementItemsPerGroup = 1;
    StaticResults->DisplacementItemTotal = 2 + 3;

    TDisplDlg grouped(1643, &document);
    // The first item of group 2.
    grouped.InitFromChoice(TResultChoice{1, 3, -1, 0});
    EXPECT_TRUE(grouped.cbVozde.Visible);
    EXPECT_EQ(Texts(grouped.cbVozde),
              (std::vector<std::string>{"Основной", "Вариант нагрузки №1. Зима",
                                        "Вариант нагрузки №2. " + std::string(64, 'L') + "...",
                                        "Комбинация нагрузок №1. К1"}));
    EXPECT_EQ(grouped.cbVozde.ItemIndex, 2);
    EXPECT_EQ(grouped.ListBox.ItemIndex, 0);
    EXPECT_EQ(grouped.GetChoice().Item, 3);
    // Back to the base stages: line 0 is kept; line 1 there, then a group of
    // one line starts again at 0.
    grouped.cbVozdeChange(0);
    EXPECT_EQ(grouped.ListBox.Count(), 2);
    EXPECT_EQ(grouped.ListBox.ItemIndex, 0);
    grouped.ListBoxClick(1);
    grouped.cbVozdeChange(3);
    EXPECT_EQ(grouped.ListBox.Count(), 1);
    EXPECT_EQ(grouped.ListBox.ItemIndex, 0);
    EXPECT_EQ(grouped.GetChoice().Item, 4);
    // Choosing the same group again changes nothing.
    grouped.cbVozdeChange(3);
    EXPECT_EQ(grouped.CaseGroup, 3);
}

TEST_F(ResultDialogsTest, SeismicListsFollowThePerActionOutputAndTheActionKind)
{
    // A spectrum action whose results hold two entries past one mode, and an
    // accelerogram of four steps.
    LoadModes({3.5f});
    LoadSeismic({TActionWords{3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, TActionWords{4, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
                {1, 0, 0, 0}, {SeismSpectrumProjections, SeismAccelerogramModulus});
    document.DelTimeSeiStep = 0.5f;

    // Off: only "Максимум" to choose, the actions in the list.
    document.OutIntPtSei = 0;
    TDisplDlg off(1643, &document);
    off.InitFromChoice(TResultChoice{3, 1, -1, 0});
    EXPECT_EQ(Texts(off.cbVozde), std::vector<std::string>{"Максимум"});
    EXPECT_EQ(Texts(off.ListBox),
              (std::vector<std::string>{"Воздействие №1", "Воздействие №2", "Максимум по всем воздействиям"}));
    EXPECT_EQ(off.ListBox.ItemIndex, 1);
    EXPECT_TRUE(Same(off.GetChoice(), TResultChoice{3, 1, -1, 2}));

    // On: the actions by kind, then the maximum.
    document.OutIntPtSei = 1;
    TDisplDlg on(1643, &document);
    on.InitFromChoice(TResultChoice{3, 0, -1, 0});
    EXPECT_EQ(Texts(on.cbVozde), (std::vector<std::string>{"Возд.№1(спектр)", "Возд.№2(акс-ма)", "Максимум"}));
    EXPECT_EQ(Texts(on.ListBox), (std::vector<std::string>{"  1. f =  3.500 Гц", "Отброшенные частоты по X",
                                                           "Отброшенные частоты по Y", "Отброшенные частоты по Z"}));
    EXPECT_FALSE(on.StepBox.Visible);
    // The accelerogram: the step box over its four steps.
    on.cbVozdeChange(1);
    EXPECT_FALSE(on.ListBox.Visible);
    EXPECT_TRUE(on.StepBox.Visible);
    EXPECT_EQ(on.StepBox.Caption, "Выбор шага (1-4)");
    EXPECT_EQ(on.StepBox.StepLabel, "t(1) = 0 сек");
    on.StepBarTracking(3);
    EXPECT_EQ(on.StepBox.StepLabel, "t(3) = 1 сек");
    EXPECT_TRUE(Same(on.GetChoice(), TResultChoice{3, 2, -1, 1}));
    // The maximum line lists the actions and picks the overall maximum.
    on.cbVozdeChange(2);
    EXPECT_FALSE(on.StepBox.Visible);
    EXPECT_EQ(on.ListBox.ItemIndex, 2);
    EXPECT_TRUE(Same(on.GetChoice(), TResultChoice{3, 2, -1, 2}));
    // A choice of an action the results do not hold opens on the maximum.
    TDisplDlg stale(1643, &document);
    stale.InitFromChoice(TResultChoice{3, 0, -1, 7});
    EXPECT_EQ(stale.cbVozde.ItemIndex, 2);
}

TEST_F(ResultDialogsTest, DynamicsStepsAndTheirMaximum)
{
    LoadDynamics(5, false);
    document.DelTimeDyn = 0.25f;
    TDisplDlg dialog(1643, &document);
    dialog.InitFromChoice(TResultChoice{5, -1, -1, 0});
    EXPECT_FALSE(dialog.ListBox.Visible);
    EXPECT_TRUE(dialog.StepBox.Visible);
    EXPECT_TRUE(dialog.StepBox.MaximumBox.Visible);
    EXPECT_TRUE(dialog.StepBox.MaximumBox.Checked);
    EXPECT_EQ(dialog.StepBox.StepLabel, "Максимум");
    EXPECT_FALSE(dialog.StepBox.ControlsEnabled);
    EXPECT_EQ(dialog.GetChoice().Item, 5);
    // Unchecked: step 1 at time 0, the step read from the slider.
    dialog.MaximumBoxClick(false);
    EXPECT_TRUE(dialog.StepBox.ControlsEnabled);
    EXPECT_EQ(dialog.StepBox.StepLabel, "t(1) = 0 сек");
    EXPECT_EQ(dialog.GetChoice().Item, dialog.StepBox.Position - 1);
    dialog.StepEditKeyUp("3");
    EXPECT_EQ(dialog.StepBox.StepLabel, "t(3) = 0.5 сек");
    EXPECT_EQ(dialog.GetChoice().Item, 2);
    // Out of range or not a number: back to the last valid value.
    for (const char* bad : {"0", "6", "x", "", "2z"}) {
        dialog.StepEditKeyUp(bad);
        EXPECT_EQ(dialog.StepBox.StepEdit, "3") << bad;
        EXPECT_EQ(dialog.GetChoice().Item, 2) << bad;
    }
    dialog.StepUpDownClick(true);
    EXPECT_EQ(dialog.GetChoice().Item, 3);
    dialog.StepUpDownClick(false);
    dialog.StepUpDownClick(false);
    EXPECT_EQ(dialog.GetChoice().Item, 1);
}

TEST_F(ResultDialogsTest, StressCombinationsByTheStaticWithSeismicSetting)
{
    // Action 1 holds "От осевых сил" alone; action 2 the combinations 2 and 5.
    const TActionWords axial = {2, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    const TActionWords combined = {2, 0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 0};
    LoadSeismic({axial, combined}, {1, 0, 1, 1}, {SeismAccelerogramProjections, SeismAccelerogramProjections});
    document.OutIntPtSei = 1;
    struct TCase {
        std::int32_t StaSei;
        std::int32_t Action;
        std::vector<std::string> Lines;
        std::vector<std::int32_t> Codes;
    };
    const TCase cases[] = {
        {2, 0, {"От осевых сил"}, {0}},
        {3, 1, {"Статика (вес (осев. силы) + давл.) + сейсмика (осев. силы)", "Статика (вес + давл.) - cейсмика"}, {2, 5}},
        {7, 1, {"Статика (полн. наг. (осев. силы + давл.)) + сейсмика (осев. силы) ", "Статика (полн. наг.) - сейсмика "},
         {2, 5}},
        {2, 2, {"От осевых сил", "От осевых сил и моментов"}, {1, 2}},
        {3, 2, {"Статика (вес (осев. силы) + давл.) и сейсмика (осев. силы)", "Статика (давл. + вес) и сейсмика"}, {1, 2}},
        {7, 2, {"Статика (полн.наг. (осев. силы + давл.)) и сейсмика (осев. силы)", "Статика (полн.наг.) и сейсмика"},
         {1, 2}},
        {5, 2, {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.StaSei) + " " + std::to_string(c.Action));
        document.uStaSei = c.StaSei;
        TStressDlg dialog(&document);
        dialog.InitFromChoice(TResultChoice{3, 0, c.Codes.empty() ? -1 : c.Codes.back(), c.Action});
        EXPECT_EQ(Texts(dialog.cbStressGroup), c.Lines);
        std::vector<std::int32_t> codes;
        for (const TDlgLine& line : dialog.cbStressGroup.Lines)
            codes.push_back(line.Data);
        EXPECT_EQ(codes, c.Codes);
        EXPECT_EQ(dialog.cbStressGroup.Visible, !c.Lines.empty());
        EXPECT_EQ(dialog.lbStressGroup.Visible, !c.Lines.empty());
        // The view's combination is chosen again; hidden, the choice carries 0.
        EXPECT_EQ(dialog.GetChoice().StressGroup, c.Codes.empty() ? 0 : c.Codes.back());
    }
}

TEST_F(ResultDialogsTest, DynamicStressesOfferTheCombinedStressesWhenHeld)
{
    for (const bool combined : {false, true}) {
        SCOPED_TRACE(combined);
        LoadDynamics(2, combined);
        TStressDlg dialog(&document);
        dialog.InitFromChoice(TResultChoice{5, 0, 2, 0});
        const std::vector<std::string> offered =
            combined ? std::vector<std::string>{"Статика+динамика", "Статика-динамика"} : std::vector<std::string>{};
        EXPECT_EQ(Texts(dialog.cbStressGroup), offered);
        EXPECT_EQ(dialog.lbStressGroup.Visible, combined);
        EXPECT_EQ(dialog.GetChoice().StressGroup, combined ? 2 : 0);
        DynamicResults = nullptr;
        dynamics.reset();
    }
}

TEST_F(ResultDialogsTest, TheNormPicksTheStressOptionsAndTheMaximumLine)
{
    TResVibr vibration(base, &document);
    vibration.FrequencyCount = 1;
    vibration.Frequencies = {12.5f};
    VibrationResults = &vibration;
    document.NormCode = 7;
    TStressDlg thick(&document);
    EXPECT_FALSE(thick.cbMaxTrnStress.Visible);
    EXPECT_TRUE(thick.cbThickStress.Visible);
    thick.InitFromChoice(TResultChoice{1, 0, -1, 0});
    EXPECT_TRUE(thick.cbThickStress.Visible);
    EXPECT_EQ(thick.ListBox.Count(), 1);
    // Gone with the vibration lines, and not back with the static ones.
    thick.FormShow();
    thick.cbTypeResultChange(thick.cbTypeResult.FindData(4));
    EXPECT_EQ(Texts(thick.ListBox), std::vector<std::string>{"  1. f = 12.500 Гц"});
    EXPECT_FALSE(thick.cbThickStress.Visible);
    thick.cbTypeResultChange(thick.cbTypeResult.FindData(1));
    EXPECT_FALSE(thick.cbThickStress.Visible);
    VibrationResults = nullptr;

    document.NormCode = 1;
    TStressDlg relative(&document);
    EXPECT_TRUE(relative.cbMaxTrnStress.Visible);
    EXPECT_FALSE(relative.cbThickStress.Visible);
    relative.InitFromChoice(TResultChoice{1, 0, -1, 0});
    ASSERT_EQ(relative.ListBox.Count(), 2);
    EXPECT_EQ(relative.ListBox.Lines[1].Text, "Максимум относительных напряжений по всем этапам");
    // OK on it warns of the reference stages; on a stage it does not.
    relative.OkBtnClick();
    EXPECT_TRUE(shell.Balloons.empty());
    relative.ListBoxClick(1);
    EXPECT_TRUE(Same(relative.GetChoice(), TResultChoice{1, 1, -1, 0}));
    EXPECT_TRUE(relative.OkBtnClick());
    ASSERT_EQ(shell.Balloons.size(), 1u);
    EXPECT_EQ(shell.Balloons[0], "Справочные этапы в максимальных относительных напряжениях не учитываются!");
}

TEST_F(ResultDialogsTest, DisplacementAndForceOptionRules)
{
    TDisplDlg velocities(1644, &document);
    EXPECT_EQ(velocities.Caption, "Визуализация скоростей");
    EXPECT_EQ(velocities.HelpContext, 102050);
    EXPECT_FALSE(velocities.cbCollision.Visible);
    EXPECT_FALSE(velocities.cbIsolineResult.Visible);
    EXPECT_TRUE(velocities.cbIsolineResult.Checked);

    TDisplDlg displ(1643, &document);
    displ.cbIsolineResult.Checked = true;
    displ.cbCollision.Checked = true;
    displ.cbCollisionClick();
    EXPECT_FALSE(displ.cbIsolineResult.Checked);
    EXPECT_TRUE(displ.cbDrawEpure.Enabled);
    displ.cbCollision.Checked = false;
    displ.cbCollisionClick();
    EXPECT_FALSE(displ.cbDrawEpure.Enabled);
    displ.cbIsolineResult.Checked = true;
    displ.cbCollision.Checked = true;
    displ.cbIsolineResultClick();
    EXPECT_FALSE(displ.cbCollision.Checked);

    TForceDlg forces(&document);
    EXPECT_EQ(forces.cbParam.Lines.at(3).Text, "Изолинии Nz'");
    forces.cbParam.SetItemIndex(3);
    forces.cbWCS.Checked = true;
    forces.cbWCSClick();
    EXPECT_EQ(forces.cbParam.ItemIndex, 3);
    EXPECT_EQ(forces.cbParam.Lines.at(3).Text, "Изолинии Pz");
    EXPECT_EQ(forces.cbParam.Lines.at(0).Text, "Значения Px, Py, Pz, Mx, My, Mz");
    forces.cbParam.SetItemIndex(0);
    forces.cbParamChange();
    EXPECT_FALSE(forces.cbDrawEpure.Enabled);
    forces.cbParam.SetItemIndex(2);
    forces.cbParamChange();
    EXPECT_TRUE(forces.cbDrawEpure.Enabled);
}

TEST_F(ResultDialogsTest, NonModalDialogsApplyThemselvesOnlyWithAuto)
{
    TDisplDlg dialog(1644, &document);
    int applied = 0;
    dialog.SetOnApply([&applied](TResultDlg&) { ++applied; });
    dialog.InitFromChoice(TResultChoice{0, 0, -1, 0});
    dialog.ListBoxClick(0);
    dialog.Apply();
    EXPECT_EQ(applied, 0) << "modal dialogs leave it to the command";
    dialog.SetNonModal(true);
    dialog.FormShow();
    EXPECT_TRUE(dialog.StayOnTop);
    dialog.ListBoxClick(0);
    EXPECT_EQ(applied, 0);
    dialog.cbAutoApplyClick(true);
    EXPECT_EQ(applied, 1);
    dialog.ListBoxClick(0);
    dialog.cbShowDefClick();
    EXPECT_EQ(applied, 3);
    // The collision and isoline boxes do not apply.
    dialog.cbCollisionClick();
    dialog.cbIsolineResultClick();
    EXPECT_EQ(applied, 3);
    dialog.OkBtnClick();
    EXPECT_EQ(applied, 4);
    EXPECT_TRUE(dialog.ModalOk);
}

TEST_F(ResultDialogsTest, SpringItemsAndSeismicCriteriaLists)
{
    TPrugResultDlg springs(&document);
    ASSERT_EQ(springs.ListBox.Count(), 12);
    EXPECT_EQ(springs.ListBox.Lines[4].Text, "Видимое премещение на этапе 3");
    EXPECT_EQ(springs.ListBox.Lines[4].Data, 6);
    EXPECT_EQ(springs.ListBox.Lines[5].Data, 5);
    EXPECT_EQ(Texts(springs.cbTypeResult), std::vector<std::string>{"Статика"});
    springs.InitFromChoice(TResultChoice{1, 5, -1, 0});
    EXPECT_EQ(springs.ListBox.ItemIndex, 5);
    EXPECT_TRUE(Same(springs.GetChoice(), TResultChoice{1, 5, -1, 0}));
    // No matching line: nothing chosen, OK is a Cancel and the item -1.
    TPrugResultDlg unmatched(&document);
    unmatched.InitFromChoice(TResultChoice{3, 40, -1, 0});
    EXPECT_EQ(unmatched.ListBox.ItemIndex, -1);
    EXPECT_EQ(unmatched.GetChoice().Item, -1);
    EXPECT_EQ(unmatched.GetChoice().Kind, 1);
    EXPECT_FALSE(unmatched.OkBtnClick());
    // Without static results there is no analysis to name.
    TResStac* statics = StaticResults;
    StaticResults = nullptr;
    EXPECT_EQ(TPrugResultDlg(&document).GetChoice().Kind, -1);
    StaticResults = statics;

    // As many actions as the pipeline has, results or not.
    for (int i = 0; i < 3; ++i)
        document.SeismAffects.Append(new TSeismAffect(SeismSpectrumModulus));
    TMgsDlg criteria(&document);
    EXPECT_EQ(Texts(criteria.ListBox),
              (std::vector<std::string>{"Воздействие №1", "Воздействие №2", "Воздействие №3"}));
    criteria.SelectAction(-1);
    EXPECT_EQ(criteria.GetAction(), 0);
    criteria.SetNonModal(true);
    EXPECT_TRUE(criteria.ApplyBtn.Visible);
    criteria.cbShowDef.Checked = false;
    criteria.cbShowDefClick();
    EXPECT_FALSE(criteria.cbShowSrc.Enabled);
}

// Each kind of the base form: its caption, help, whether it stays on top,
// and the static item family it lists (two displacement stages, one force
// stage, one support-load stage, one stress stage in the written set).
TEST_F(ResultDialogsTest, EachKindListsItsOwnStaticItemsUnderItsCaption)
{
    const auto same = [](TBaseResultDlg& dialog, const char* caption, std::int32_t help, bool onTop, int lines) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(dialog.Caption, caption);
        EXPECT_EQ(dialog.HelpContext, help);
        EXPECT_EQ(dialog.StayOnTop, onTop);
        dialog.InitFromChoice(TResultChoice{1, 0, -1, 0});
        EXPECT_EQ(dialog.ListBox.Count(), lines);
        EXPECT_EQ(dialog.ListBox.ItemIndex, 0);
        EXPECT_EQ(dialog.GetChoice().Item, 0);
    };
    TDisplDlg displacements(1643, &document);
    same(displacements, "Визуализация перемещений", 102040, false, 2);
    TForceDlg forces(&document);
    same(forces, "Визуализация усилий", 102090, true, 1);
    TNagrOporDlg loads(&document);
    same(loads, "Визуализация нагрузок на опоры", 102120, true, 1);
    document.NormCode = 0;
    TStressDlg stresses(&document);
    same(stresses, "Визуализация напряжений", 102100, true, 1);
    TDisplDlg accelerations(1645, &document);
    EXPECT_EQ(accelerations.Caption, "Визуализация ускорений");
    EXPECT_EQ(accelerations.HelpContext, 102060);
    // Shown without waiting, the displacements stay on top too.
    displacements.SetNonModal(true);
    displacements.FormShow();
    EXPECT_TRUE(displacements.StayOnTop);
}
