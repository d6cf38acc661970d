// The common data of the calculation: the analyses each change makes stale,
// the norm's controls and what OK stores.
#include "CommonDataDlg.h"

#include <gtest/gtest.h>

#include <functional>

#include "ControlDialogs.h"
#include "DocumentFixture.h"
#include "DocumentGlobals.h"
#include "ModalDialogs.h"
#include "NormTable.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "UnitTables.h"

namespace {

// Replaces the real message boxes: every text is kept for the checks and the answer is yes at
// once, so no window waits for a user during a test.
class TRecordedBoxes : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Boxes.emplace_back(text);
        return idYes;
    }
    void ShowTrayBalloon(const char*, const char*, int) override {}
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
    std::vector<std::string> Boxes;
};

TEST(CommonData, EachSettingMakesItsAnalysesStale)
{
    // One change to freshly loaded values and the mask of stale analyses it must give, once
    // without and once with the dynamic methods set.
    struct Case {
        const char* name;
        std::function<void(TCommonDataValues&)> change;
        int bits;                // with every dynamic method 0
        int bitsWithMethods;     // with MetSeism, MetVibr and MetDyn not 0
    };
    // The masks add up from single bits: 31 is 1+2+4+8+16, 29 is 31 without the 2, and 28 is
    // 4+8+16. Alfa and beta give 28 only when the dynamic methods are on, because with the methods
    // at 0 a damping change affects no analysis.
    const Case cases[] = {
        {"nothing", [](TCommonDataValues&) {}, 0, 0},
        {"last internal node", [](TCommonDataValues& v) { v.ExtNode = 7; }, 31, 31},
        {"norm", [](TCommonDataValues& v) { v.NormItem = FindNormIndex(202); }, 31, 31},
        {"pipeline type", [](TCommonDataValues& v) { v.Stac.TypePipeItem = 1; }, 29, 29},
        {"approximations", [](TCommonDataValues& v) { v.Stac.SpringApproximations = 20; }, 29, 29},
        {"overload", [](TCommonDataValues& v) { v.Stac.KP = 1.5f; }, 29, 29},
        {"friction", [](TCommonDataValues& v) { v.Stac.TrenieItem = 2; }, 29, 29},
        {"additional modes", [](TCommonDataValues& v) { v.Stac.AdditionalModes = 2; }, 29, 29},
        {"Lame", [](TCommonDataValues& v) { v.Stac.LameEffect = true; }, 1, 1},
        {"product weight", [](TCommonDataValues& v) { v.Stac.Pro = false; }, 1, 1},
        {"lateral hangers", [](TCommonDataValues& v) { v.Stac.LateralHangers = true; }, 1, 1},
        {"alfa", [](TCommonDataValues& v) { v.AlfaD = 0.5f; }, 0, 28},
        {"beta", [](TCommonDataValues& v) { v.BetaD = 0.001f; }, 0, 28},
        {"ground sections", [](TCommonDataValues& v) { v.Stac.GroundSections = false; }, 0, 0},
        {"peak acceleration", [](TCommonDataValues& v) { v.PGArle = 2.0f; }, 0, 0},
        {"hidden damping level", [](TCommonDataValues& v) { v.UrZatuh = 0.05f; }, 0, 0},
        {"object", [](TCommonDataValues& v) { v.Object = "Котельная"; }, 0, 0},
    };
    for (const bool methods : {false, true}) {
        TPipeline pipeline;
        pipeline.NormCode = 0;
        pipeline.Reset();
        // The three methods are switched together, so the test tells "all off" from "all on" but
        // not which bit belongs to which method.
        pipeline.MetSeism = pipeline.MetVibr = pipeline.MetDyn = methods ? 1 : 0;
        for (const Case& c : cases) {
            // The values are loaded anew for each case; otherwise the changes of earlier cases
            // would add their bits to later ones.
            TCommonDataValues values = LoadCommonData(pipeline);
            c.change(values);
            // Preset to true so that the "nothing" case proves the function writes false itself.
            bool changed = true;
            EXPECT_EQ(methods ? c.bitsWithMethods : c.bits, GetCommonDataChangeFlags(values, pipeline, changed))
                << c.name << " methods " << methods;
            // Changed and stale are separate answers: a new object name gives mask 0 but still
            // counts as changed, so it is stored without touching results.
            EXPECT_EQ(std::string(c.name) != "nothing", changed) << c.name;
        }
    }
}

TEST(CommonData, ProjectTextsCountOnTheirFirstEightyCharactersAndAreStoredWhole)
{
    TPipeline pipeline;
    pipeline.Reset();
    // 100 characters, 20 more than the comparison looks at, so that cutting and storing can be
    // told apart.
    const std::string longText(100, 'a');
    TCommonDataValues values = LoadCommonData(pipeline);
    values.System = longText;
    StoreCommonData(values, pipeline);
    EXPECT_EQ(longText, std::string(pipeline.IdentSystem));
    values = LoadCommonData(pipeline);
    // Loading cuts the text to 80 characters, while the pipeline still holds all 100.
    EXPECT_EQ(80u, values.System.size());
    bool changed = true;
    // The 80 loaded characters are compared with the 100 stored ones and must count as equal.
    // Otherwise merely opening the form on a long text and pressing OK would look like an edit.
    EXPECT_EQ(0, GetCommonDataChangeFlags(values, pipeline, changed));
    EXPECT_FALSE(changed);
    // The run kind of the static window is not the form's to change.
    pipeline.NRSta = 3;
    StoreCommonData(values, pipeline);
    EXPECT_EQ(3, pipeline.NRSta);
}

TEST(CommonData, AHighTemperaturePipelineStaysHighAcrossNormChanges)
{
    // Item under norm 0 -> item under 202 -> item back under 0.
    const int cases[][3] = {{0, 1, 0}, {1, 2, 1}};
    for (const auto& c : cases) {
        // The arguments are the new norm, the old norm and the item selected under the old one.
        // The list of 202 has three items, so item 1 of norm 0 becomes item 2 there and returns to
        // 1 on the way back.
        const TCommonDataNormControls to202 = GetCommonDataNormControls(202, 0, c[0]);
        EXPECT_EQ(c[1], to202.TypePipeItem) << c[0];
        EXPECT_EQ(3u, to202.Layout.TypePipeItems.size());
        EXPECT_EQ(c[2], GetCommonDataNormControls(0, 202, to202.TypePipeItem).TypePipeItem) << c[0];
    }
    EXPECT_EQ("Среднетемпературный", GetCommonDataNormControls(202, 0, 0).Layout.TypePipeItems[1]);
    // From 202's middle item to a two-item list: the lower one.
    EXPECT_EQ(0, GetCommonDataNormControls(1, 202, 1).TypePipeItem);
    // A fixed norm takes the first item.
    EXPECT_EQ(0, GetCommonDataNormControls(302, 0, 1).TypePipeItem);
    // Choosing the same norm again gives no warning text.
    EXPECT_TRUE(CommonDataNormWarning(1, 1).empty());
    const std::string warning = CommonDataNormWarning(0, 202);
    // A find result of 0 means the warning begins with this text; whatever follows it is left open
    // by the check.
    EXPECT_EQ(0u, warning.find("ВНИМАНИЕ!\n\nВы изменили нормы расчета " + CommonDataNormText(0) + " на " +
                               CommonDataNormText(202) + "!"));
}

// Runs the form on a document of its own. The current document and the control dialogs are
// process-wide pointers to members of this fixture, so TearDown clears both before the members are
// destroyed.
class CommonDataDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitPipelineUnitGroups();
        SetControlDialogs(&boxes);
        SetCurrentDocument(&document);
        document.NormCode = 0;
        document.Reset();
        // Reset to unmodified after the preparation, so that a later IsModified reports only what
        // the form did.
        document.SetModified(false);
    }
    void TearDown() override
    {
        SetCurrentDocument(nullptr);
        SetControlDialogs(nullptr);
    }
    // OK pressed; the modal result it ended with, 0 while open.
    static int Ok(TCommonDataDlg& dialog)
    {
        // The result is cleared first because a dialog can be sent OK more than once. A refused OK
        // then reads as 0 and not as the outcome of an earlier press.
        dialog.setResult(0);
        dialog.OKBtnClick();
        return dialog.result();
    }
    static void Type(QLineEdit* edit, const char* text)
    {
        edit->setText(ToQString(text));
    }
    TRecordedBoxes boxes;
    TPipelineDoc document;
};

TEST_F(CommonDataDlgTest, NothingChangedClosesAsCancelAndAnObjectAloneMarksTheDocument)
{
    {
        TCommonDataDlg dialog(document);
        EXPECT_EQ(100390, dialog.HelpContext);
        EXPECT_EQ(5, dialog.PageControl->count());
        // An OK without any edit ends as Cancel, which tells the caller that there is nothing to
        // store or to mark.
        EXPECT_EQ(ModalResultCancel, Ok(dialog));
        EXPECT_TRUE(boxes.Boxes.empty());
        EXPECT_FALSE(document.IsModified());
    }
    TCommonDataDlg dialog(document);
    Type(dialog.EditObj, "Котельная");
    EXPECT_EQ(ModalResultOk, Ok(dialog));
    EXPECT_STREQ("Котельная", document.IdentObject);
    EXPECT_TRUE(document.IsModified());
    // The object name marks the document as modified, yet no analysis depends on it, so the stale
    // mask stays 0 and no question is asked.
    EXPECT_EQ(0, document.GetStaleResults());
    EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_F(CommonDataDlgTest, OkStoresTheControlsAndAnEmptiedLastNodeIsNotGiven)
{
    // Given a real node first, so that emptying the edit is a change from 12 to "not given" and
    // not just an untouched field.
    document.cExtNode = 12;
    TCommonDataDlg dialog(document);
    EXPECT_EQ("12", dialog.EditZUZ->GetText());
    Type(dialog.EditZUZ, "");
    // The norm is chosen before the pipeline type, because the norm decides the type list: item 2
    // exists in the three-item list of 202 but not in the two-item list of norm 0.
    dialog.cbNormBox->setCurrentIndex(FindNormIndex(202));
    dialog.cbTypePipe->setCurrentIndex(2);
    dialog.cbGround->setChecked(false);
    Type(dialog.EditAlfaD, "0.25");
    EXPECT_EQ(ModalResultOk, Ok(dialog));
    EXPECT_EQ(CommonDataNotGiven, document.cExtNode);
    EXPECT_EQ(202, document.NormCode);
    EXPECT_EQ(2, document.TypeTemp);
    EXPECT_EQ(0, document.AutoGroundSections);
    EXPECT_FLOAT_EQ(0.25f, document.AlfaD);
    // The new norm and the emptied last node each make all five bits stale, so together they still
    // give 31.
    EXPECT_EQ(31, document.GetStaleResults());
    // The norm warning, once.
    ASSERT_EQ(1u, boxes.Boxes.size());
    EXPECT_EQ(CommonDataNormWarning(0, 202), boxes.Boxes[0]);
}

TEST_F(CommonDataDlgTest, TheNormShowsItsControls)
{
    TCommonDataDlg dialog(document);
    // Qt also reports a child widget as hidden when it has not been shown yet, so the dialog is
    // shown before isHidden is used to read the norm's choice.
    dialog.show();
    // Item 1 under norm 0 is the high-temperature type. It moves to item 2 under 202 and back, so
    // the test compares the text and not the index.
    dialog.cbTypePipe->setCurrentIndex(1);
    dialog.cbNormBox->setCurrentIndex(FindNormIndex(202));
    EXPECT_EQ("Высокотемпературный", FromQString(dialog.cbTypePipe->currentText()));
    dialog.cbNormBox->setCurrentIndex(FindNormIndex(0));
    EXPECT_EQ("Высокотемпературный", FromQString(dialog.cbTypePipe->currentText()));
    dialog.cbNormBox->setCurrentIndex(FindNormIndex(7));
    // The casts give the pointers one common type, which the braced list needs because the edits
    // and the check boxes are different classes.
    for (QWidget* hidden : {static_cast<QWidget*>(dialog.EditND), static_cast<QWidget*>(dialog.cbRASPOR),
                            static_cast<QWidget*>(dialog.cbIRAZGIB), static_cast<QWidget*>(dialog.EditKP)})
        EXPECT_TRUE(hidden->isHidden());
    dialog.cbNormBox->setCurrentIndex(FindNormIndex(302));
    // A fixed norm locks the type box on its first item. Its overload edit stays hidden, while
    // EditND, hidden by the norm before it, comes back.
    EXPECT_FALSE(dialog.cbTypePipe->isEnabled());
    EXPECT_EQ(0, dialog.cbTypePipe->currentIndex());
    EXPECT_TRUE(dialog.EditKP->isHidden());
    EXPECT_FALSE(dialog.EditND->isHidden());
    dialog.cbNormBox->setCurrentIndex(FindNormIndex(2));
    // The overload edit is shared between norms; under norm 2 it returns with a label of its own,
    // about temperature deformations.
    EXPECT_EQ("Коэффициент перегрузки по температурным деформациям", FromQString(dialog.LabelKP->text()));
    EXPECT_FALSE(dialog.EditKP->isHidden());
}

TEST_F(CommonDataDlgTest, ABadValueKeepsTheDialogAndTheDampingButtonsFillTheirEdit)
{
    TCommonDataDlg dialog(document);
    Type(dialog.EditKP, "0.5");
    Type(dialog.EditFmiu, "0");
    // Two edits are filled before OK, yet one message appears and the document keeps its 1.4: a
    // refused form stores nothing.
    EXPECT_EQ(0, Ok(dialog));
    ASSERT_EQ(1u, boxes.Boxes.size());
    EXPECT_FLOAT_EQ(1.4f, document.KP);

    // Answers the damping dialog at once with fixed coefficients, different for alfa and beta, so
    // a mixed-up edit would show.
    class TScriptedDamping : public TModalDialogs {
    public:
        int RunReleyDlg(TReleyDlgData& data) override
        {
            data.AlfaD = 0.75f;
            data.BetaD = 0.002f;
            return ModalResultOk;
        }
    } damping;
    SetModalDialogs(&damping);
    dialog.AlfaBtnClick();
    dialog.BetaBtnClick();
    // The global pointer refers to a local object, so it is cleared as soon as the buttons have
    // been pressed.
    SetModalDialogs(nullptr);
    EXPECT_FLOAT_EQ(0.75f, dialog.EditAlfaD->GetValue());
    EXPECT_FLOAT_EQ(0.002f, dialog.EditBetaD->GetValue());
    // The defaults restore the switches only.
    dialog.cbIBOKN4->setChecked(true);
    dialog.cbUpro->setChecked(false);
    dialog.DefaultBtnClick();
    EXPECT_FALSE(dialog.cbIBOKN4->isChecked());
    EXPECT_TRUE(dialog.cbUpro->isChecked());
    // The damping typed in by the button survives the defaults, which turn back cbIBOKN4 and
    // cbUpro but leave this number.
    EXPECT_FLOAT_EQ(0.75f, dialog.EditAlfaD->GetValue());
}

// With static results loaded: a seismic-margin value is stored without a
// question and keeps the results; a new overload coefficient asks, and a No
// keeps the form open with nothing stored, a Yes stores it and the results go.
class CommonDataResultsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the steps below use its document, its folder and its
        // helpers for runs and result files.
        DocumentTest::SetUp();
        InitPipelineUnitGroups();
        SetControlDialogs(&boxes);
        document.NormCode = 0;
        document.Reset();
        AddRun(1, 1, 2, 2);
        // The path carries the same base name, proj, as the result set written next, and the set
        // has to be on disk before LoadResults reads it.
        document.SetPathName((Folder + "proj.kep").c_str());
        WriteResultSet("proj", 1);
        document.LoadResults(0);
        // Both marks are cleared last, after the steps that build and load the document, so the
        // tests start from results that count as up to date.
        document.SetModified(0);
        document.SetStaleResults(0);
    }
    void TearDown() override
    {
        // The results are released while the base fixture is still set up, and its TearDown
        // follows at the end.
        document.DestroyAllResults();
        SetControlDialogs(nullptr);
        DocumentTest::TearDown();
    }
    static int Ok(TCommonDataDlg& dialog)
    {
        dialog.setResult(0);
        dialog.OKBtnClick();
        return dialog.result();
    }
    TRecordedBoxes boxes;
};

TEST_F(CommonDataResultsTest, OnlyWhatTheSolversReadAsksBeforeTheResultsGo)
{
    ASSERT_TRUE(document.HasAnyResults());
    {
        TCommonDataDlg dialog(document);
        // The peak acceleration gives a stale mask of 0, so it is stored at once: no question, and
        // the loaded results remain.
        dialog.EditPGArle->setText(ToQString("0.3"));
        EXPECT_EQ(ModalResultOk, Ok(dialog));
        EXPECT_TRUE(shell.Questions.empty());
        EXPECT_FLOAT_EQ(0.3f, document.PGArle);
        EXPECT_TRUE(document.HasAnyResults());
        EXPECT_EQ(0, document.GetStaleResults());
    }
    // The first form has marked the document as modified; without this reset the check after the
    // refused OK could not show that nothing was stored.
    document.SetModified(0);
    TCommonDataDlg dialog(document);
    dialog.EditKP->setText(ToQString("1.6"));
    shell.Answers = {IDNO};
    // After a No the same dialog goes on with 1.6 still in its edit, so the second OK below asks
    // about the same value again and needs no new typing.
    EXPECT_EQ(0, Ok(dialog)) << "the form stays open";
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_FLOAT_EQ(1.4f, document.KP);
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(document.HasAnyResults());
    shell.Answers = {IDYES};
    EXPECT_EQ(ModalResultOk, Ok(dialog));
    EXPECT_FLOAT_EQ(1.6f, document.KP);
    EXPECT_TRUE(document.IsModified());
    EXPECT_FALSE(document.HasAnyResults());
    // A core setting: every analysis but the modes.
    EXPECT_EQ(29, document.GetStaleResults());
}

} // namespace
