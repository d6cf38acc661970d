// The analysis dialogs take the size their texts need: the action lists and
// editors of every kind, the analysis windows and their small dialogs show
// every label, button, box and list line whole at the default font.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../document/tests/DocumentFixture.h"
#include "ActionDialogFixture.h"
#include "CalcDyn.h"
#include "CalcForm.h"
#include "CalcSeism.h"
#include "CalcStac.h"
#include "CalcVibr.h"
#include "CutTexts.h"
#include "DynAffect.h"
#include "DynAffectDialog.h"
#include "DynAffectsDialog.h"
#include "FreqDialog.h"
#include "ParamAutoMass.h"
#include "SeismAffect.h"
#include "SeismAffectDialog.h"
#include "SeismAffectsDialog.h"
#include "UnitTables.h"
#include "VibrAffect.h"
#include "VibrAffectDialog.h"
#include "VibrAffectsDialog.h"
#include "VibrMeterageDialog.h"

namespace {
// Each test builds its dialogs on the fixture's document and passes them to Check, which gathers
// the cut texts and fails with the dialog's name and those texts.
class DialogTextsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        InitPipelineUnitGroups();
        // The dialogs get a pointer to a member of this fixture. TearDown therefore clears it, or
        // code run after the test would reach a destroyed object.
        SetControlDialogs(&messages);
        document.NormCode = 1;
    }
    void TearDown() override
    {
        // Results go first, while the document and the message recorder both still exist; the base
        // class ends its part last.
        document.DestroyAllResults();
        SetControlDialogs(nullptr);
        DocumentTest::TearDown();
    }
    void Check(const std::string& name, QWidget* dialog)
    {
        // An empty list means that nothing was cut. EXPECT rather than ASSERT lets one test report
        // the faulty texts of several dialogs in a single run.
        const std::vector<std::string> cut = CutTexts(dialog);
        EXPECT_TRUE(cut.empty()) << name << Joined(cut);
        // Several dialogs of a test live until its end, so each is hidden before the next is
        // checked.
        dialog->hide();
    }
    TRecordingMessages messages;
};

} // namespace

TEST_F(DialogTextsTest, TheActionListsAndEditorsOfEveryKindShowTheirTextsWhole)
{
    for (std::int32_t kind : {DynPressure, DynForceModulus, DynForceProjections}) {
        // Appended actions stay in the document after the loop, which gives the list dialog
        // further down one line of each kind to show. The editor works on a separate local action
        // of the same kind.
        auto* action = new TDynAffect();
        action->Init(kind);
        document.DynAffects.Append(action);
        TDynAffect edited;
        edited.Init(kind);
        TDynAffectDlg editor(nullptr, edited, &document);
        Check("dynamic action of kind " + std::to_string(kind), &editor);
    }
    for (std::int32_t kind : {SeismSpectrumProjections, SeismSpectrumModulus, SeismAccelerogramProjections,
                              SeismAccelerogramModulus}) {
        TSeismAffect action(kind);
        TSeismAffectDlg editor(nullptr, action, &document);
        Check("seismic action of kind " + std::to_string(kind), &editor);
    }
    TVibrAffect vibration;
    TVibrAffectDlg vibrationEditor(nullptr, &vibration, &document);
    Check("vibration action", &vibrationEditor);
    TVibrMeterageDlg meterage(nullptr, &document);
    Check("vibration measurements", &meterage);
    TFreqDlg frequencies(nullptr);
    Check("frequencies", &frequencies);

    TDynAffectsDlg dynamics(nullptr, document);
    Check("dynamic actions", &dynamics);
    TVibrAffectsDlg vibrations(nullptr, document);
    Check("vibration actions", &vibrations);
    TSeismAffectsDlg seismics(nullptr, document);
    Check("seismic actions", &seismics);
}

TEST_F(DialogTextsTest, TheAnalysisWindowsAndTheirSmallDialogsShowTheirTextsWhole)
{
    {
        // A block of its own destroys the window before the next one is built on the same
        // document.
        TCalcStacWnd window(document);
        Check("static analysis", &window);
    }
    {
        TCalcDynWnd window(document);
        Check("dynamic analysis", &window);
    }
    {
        TCalcFormWnd window(document);
        Check("modal analysis", &window);
    }
    {
        TCalcSeismWnd window(document);
        Check("seismic analysis", &window);
    }
    {
        TCalcVibrWnd window(document, nullptr);
        Check("vibration analysis", &window);
    }
    TDampDlg damping;
    Check("damping", &damping);
    TParamAutoMassDlg masses;
    Check("automatic masses", &masses);
}
