// The data dialogs take the size their texts need: every label, button and
// box shows whole at the default font, in every norm's form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CutTexts.h"
#include "DataDialogs.h"
#include "IndWeightDlg.h"
#include "SpectrDialogs.h"
#include "UnitTables.h"

namespace {
} // namespace

// The dialogs are gathered first, each paired with a label, and checked in one loop at the end. A
// failed check names the dialog and its cut texts, and the loop goes on to the rest.
TEST(DialogTextsTest, EveryDataDialogShowsItsTextsWhole)
{
    InitPipelineUnitGroups();
    std::vector<std::pair<std::string, std::unique_ptr<QDialog>>> dialogs;
    dialogs.emplace_back("amplitudes (norms 0, 8)", std::make_unique<TGapAESDlg>());
    dialogs.emplace_back("amplitudes (norm 1)", std::make_unique<TGapTESDlg>());
    dialogs.emplace_back("amplitudes with an endurance limit", std::make_unique<TGapSUDDlg>());
    dialogs.emplace_back("weight options", std::make_unique<TIndWeightDlg>());
    dialogs.emplace_back("damping", std::make_unique<TReleyDlg>());
    dialogs.emplace_back("density", std::make_unique<TRhoDlg>());
    for (int norm : {0, 1}) {
        auto snip = std::make_unique<TSpectrSnipDlg>(nullptr, norm);
        dialogs.emplace_back("spectrum, norm " + std::to_string(norm), std::move(snip));
    }
    {
        auto hydraulic = std::make_unique<TSpectrSnipDlg>(nullptr, 1);
        // Checking this box after construction puts the norm 1 form into a state that the loop
        // above leaves out, so it gets an entry of its own.
        hydraulic->ChapterItems[1]->setChecked(true);
        dialogs.emplace_back("spectrum of a hydraulic structure", std::move(hydraulic));
    }
    dialogs.emplace_back("spectrum NP", std::make_unique<TSpectrNpDlg>(nullptr));
    for (auto& [name, dialog] : dialogs) {
        // CutTexts gets a plain pointer; the vector keeps the dialog until the test ends.
        const std::vector<std::string> cut = CutTexts(dialog.get());
        EXPECT_TRUE(cut.empty()) << name << Joined(cut);
    }
}
