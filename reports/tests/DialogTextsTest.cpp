// The reports' dialogs take the size their texts need: every label, button,
// box and list line of each result form and of the stage and scale choices
// shows whole at the default font, and the form stays within the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CutTexts.h"
#include "MashtabDlg.h"
#include "BaseResultDialog.h"
#include "MlnListBox.h"
#include "ResultDlgForm.h"
#include "ShowStressDlg.h"
#include "StageTables.h"
#include "StaticResultFixture.h"

namespace {
// Gives each test a model with loaded static results, so the result forms have real lines to
// measure. The base set-up runs first and the set is loaded after the model is made.
class DialogTextsTest : public ResultModesTest {
protected:
    void SetUp() override
    {
        ResultModesTest::SetUp();
        MakeModel();
        LoadSet();
    }
};

} // namespace

// Builds each kind of form from its record, shows it and collects the texts that do not fit. The
// kind's name goes into the failure message, since all kinds share one loop.
TEST_F(DialogTextsTest, EveryResultFormShowsItsTextsWhole)
{
    struct TKind {
        const char* Name;
        std::unique_ptr<TResultDlg> Record;
        bool NonModal;
    };
    std::vector<TKind> kinds;
    kinds.push_back({"displacements", std::make_unique<TDisplDlg>(1643, &document), false});
    kinds.push_back({"forces", std::make_unique<TForceDlg>(&document), true});
    kinds.push_back({"stresses", std::make_unique<TStressDlg>(&document), false});
    kinds.push_back({"support loads", std::make_unique<TNagrOporDlg>(&document), false});
    kinds.push_back({"springs", std::make_unique<TPrugResultDlg>(&document), true});
    kinds.push_back({"seismic criterion", std::make_unique<TMgsDlg>(&document), false});
    kinds.push_back({"animation speed", std::make_unique<TSpeedAnimDlg>(), false});
    for (TKind& kind : kinds) {
        kind.Record->SetNonModal(kind.NonModal);
        // Records of another base type have no such choice to start from and are shown as
        // constructed.
        if (auto* base = dynamic_cast<TBaseResultDlg*>(kind.Record.get()))
            base->InitFromChoice(TResultChoice{0, -1, -1, 0});
        // The form has no parent, so the unique_ptr alone deletes it, before the record it was
        // built from goes away.
        std::unique_ptr<QDialog> form(NewResultDlgForm(*kind.Record, nullptr));
        ASSERT_NE(form, nullptr) << kind.Name;
        form->show();
        // An empty list would pass the text check without testing anything. TMgsDlg is exempt from
        // the line count, but its texts are still checked.
        if (auto* list = dynamic_cast<TResultListForm*>(form.get()); list != nullptr && kind.Record->ClassName != "TMgsDlg") {
            EXPECT_GT(list->ListBox->count(), 0) << kind.Name << ": the loaded set gives lines";
        }
        const std::vector<std::string> cut = CutTexts(form.get());
        EXPECT_TRUE(cut.empty()) << kind.Name << Joined(cut);
        form->close();
    }
}

// Needs no model: the stage dialogs are built from the fixed tables and the scale dialog from a
// number.
TEST(DialogTextsStandaloneTest, TheStageAndScaleChoicesShowTheirTextsWhole)
{
    for (int i = 0; i < StressStageTableCount; ++i) {
        TShowStressDlg stages(0, StressStageTables[i]);
        const std::vector<std::string> cut = CutTexts(&stages);
        EXPECT_TRUE(cut.empty()) << "stress stage table " << i << Joined(cut);
    }
    for (const TStageRecord* table : {DisplacementStageTable, ForceStageTable, SupportLoadStageTable}) {
        TShowStressDlg stages(0, table);
        const std::vector<std::string> cut = CutTexts(&stages);
        EXPECT_TRUE(cut.empty()) << Joined(cut);
    }
    TMashtabDlg scale(1.5f);
    const std::vector<std::string> cut = CutTexts(&scale);
    EXPECT_TRUE(cut.empty()) << Joined(cut);
}
