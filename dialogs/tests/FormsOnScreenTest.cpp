// The data and geometry forms of the pipeline document, as their commands
// open them: each, in every state of its own that changes its size, lies
// with a window manager's frame on a 1280x800 laptop screen with its OK and
// Cancel buttons in sight.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CatalogueFolder.h"
#include "CommonDataDlg.h"
#include "ControlDialogs.h"
#include "CreateGridDlg.h"
#include "DataDialogs.h"
#include "IndWeightDlg.h"
#include "InsulationLayers.h"
#include "MnogoRhoDlg.h"
#include "NodeDialogs.h"
#include "OffsetDialogs.h"
#include "PipelineDoc.h"
#include "PodborDlg.h"
#include "TransformDialogs.h"
#include "UnitTables.h"

namespace {

// What a window manager's frame and title bar add around a window, at most.
constexpr int kFrameWidth = 16;
// Added to the dialog's own height before the comparison with 800, so a form may be at most 752
// high. The width margin leaves 1264 of 1280 in the same way.
constexpr int kFrameHeight = 48;

// Answers a message box with idOk at once and declines the colour dialog, so a form that raises
// either while it is built, clicked or shown does not stop the test to wait for a user.
class TSilentBoxes : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char*, const char*, int) override { return idOk; }
    void ShowTrayBalloon(const char*, const char*, int) override {}
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
};

// Shows the dialog in its present state, then measures it and both buttons. Callers set the tab or
// option first, and may pass the same dialog again for its next state.
void ExpectOnScreen(QDialog& dialog, QPushButton* ok, QPushButton* cancel, const std::string& what)
{
    // These guard the dereferences below. A failed ASSERT leaves this helper only, so the calling
    // test goes on with its next form.
    ASSERT_NE(nullptr, ok) << what;
    ASSERT_NE(nullptr, cancel) << what;
    dialog.show();
    // Resizes and layout changes may still be queued after show(), and on a dialog that is already
    // visible show() does nothing new. The sizes are read once the queue has been handled.
    QApplication::processEvents();
    // width() and height() leave out the window frame, hence the margins.
    EXPECT_LE(dialog.width() + kFrameWidth, 1280) << what << ": " << dialog.width();
    EXPECT_LE(dialog.height() + kFrameHeight, 800) << what << ": " << dialog.height();
    for (QPushButton* button : {ok, cancel}) {
        // A button is visible only when its parents are too, so one lying on a hidden page fails
        // here.
        EXPECT_TRUE(button->isVisible()) << what;
        // The button may sit in a nested panel, so its corner is translated into dialog
        // coordinates. The whole rectangle must lie inside: a button 80 wide at x 700 fails in a
        // dialog 760 wide.
        const QRect place(button->mapTo(&dialog, QPoint(0, 0)), button->size());
        EXPECT_TRUE(dialog.rect().contains(place)) << what << ": " << button->text().toStdString();
    }
}

class FormsOnScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitPipelineUnitGroups();
        // No database folder: the main size form meets missing catalogues.
        SetCatalogueFolderSource(nullptr);
        // Registered by address, so boxes has to live as long as the registration does.
        SetControlDialogs(&boxes);
    }
    void TearDown() override
    {
        // The dialogs local to the test body are gone by now, while boxes still exists. Clearing
        // the pointer here keeps it from outliving the fixture.
        SetControlDialogs(nullptr);
    }
    TSilentBoxes boxes;
    TPipelineDoc document;
};

} // namespace

TEST_F(FormsOnScreenTest, TheCommonDataAndItsSmallFormsFitTheScreen)
{
    TCommonDataDlg common(document);
    for (int tab = 0; tab < common.PageControl->count(); ++tab) {
        common.PageControl->setCurrentIndex(tab);
        ExpectOnScreen(common, common.OKBtn, common.CancelBtn, "common data, tab " + std::to_string(tab));
    }
    TReleyDlg damping;
    ExpectOnScreen(damping, damping.OKBtn, damping.CancelBtn, "damping");
    TGapAESDlg aes;
    ExpectOnScreen(aes, aes.OKBtn, aes.CancelBtn, "amplitude by the curve");
    TGapTESDlg tes;
    ExpectOnScreen(tes, tes.OKBtn, tes.CancelBtn, "amplitude by the table");
    TGapSUDDlg sud;
    ExpectOnScreen(sud, sud.OKBtn, sud.CancelBtn, "amplitude by the endurance limit");
    TIndWeightDlg weight;
    ExpectOnScreen(weight, weight.OKBtn, weight.CancelBtn, "weight options");
    TRhoDlg density;
    ExpectOnScreen(density, density.OKBtn, density.CancelBtn, "density");
    TInsulationLayers layers;
    // The form is measured with one layer in its list, not empty.
    layers.Add(25.0f, 0.2f);
    TMnogoRhoDlg insulation(layers);
    ExpectOnScreen(insulation, insulation.OKBtn, insulation.CancelBtn, "insulation layers");
    TPodborDlg sizes(document);
    for (int method = 0; method < 2; ++method) {
        // click() also emits clicked(), which setChecked() would not, so handlers run as for a
        // user's choice. The inner loop reads the tab count after the click and again on each
        // pass.
        sizes.rbPodborType[method]->click();
        for (int tab = 0; tab < sizes.PageControl1->count(); ++tab) {
            sizes.PageControl1->setCurrentIndex(tab);
            ExpectOnScreen(sizes, sizes.OKBtn, sizes.CancelBtn,
                           "main sizes, method " + std::to_string(method) + ", tab " + std::to_string(tab));
        }
    }
}

TEST_F(FormsOnScreenTest, TheGeometryFormsFitTheScreen)
{
    TMoveDlg move;
    ExpectOnScreen(move, move.OKBtn, move.CancelBtn, "move");
    TCoordDlg coordinates(&document);
    ExpectOnScreen(coordinates, coordinates.OKBtn, coordinates.CancelBtn, "coordinates");
    TRotateDlg rotate;
    ExpectOnScreen(rotate, rotate.OKBtn, rotate.CancelBtn, "rotate");
    TReflectDlg reflect;
    ExpectOnScreen(reflect, reflect.OKBtn, reflect.CancelBtn, "reflect");
    TInsDlg paste;
    // Done once before the loop, so the transformations are all measured with this box toggled
    // from its initial state.
    paste.cbBreak->click();
    // The label takes TransformIndex() after the click, so a failure names the state the dialog
    // itself reports.
    for (QAbstractButton* item : paste.TransformItems->buttons()) {
        item->click();
        ExpectOnScreen(paste, paste.OKBtn, paste.CancelBtn,
                       "paste, transformation " + std::to_string(paste.TransformIndex()));
    }
    TBreakDlg brk;
    ExpectOnScreen(brk, brk.OKBtn, brk.CancelBtn, "break");
    TOffsetDlg offset(nullptr, nullptr);
    ExpectOnScreen(offset, offset.OKBtn, offset.CancelBtn, "offset");
    TCrashOptionsDlg split;
    ExpectOnScreen(split, split.OkBtn, split.CancelBtn, "split");
    TNumberDlg number(&document);
    ExpectOnScreen(number, number.OKBtn, number.CancelBtn, "node number");
    TFindSEDlg findRun(document);
    // The find forms pass FindBtn in the place of the OK button.
    ExpectOnScreen(findRun, findRun.FindBtn, findRun.CancelBtn, "find run");
    // A tool window: the window manager keeps only a place it asks for (it
    // put the form in the screen's corner), so it asks for the middle.
    EXPECT_TRUE(findRun.testAttribute(Qt::WA_Moved));
    const QPoint middle = findRun.screen()->availableGeometry().center();
    // The distance is the horizontal and vertical offsets added together: 2 and 2 passes, 3 and 2
    // does not. The small allowance covers the rounding of the centres.
    EXPECT_LE((findRun.frameGeometry().center() - middle).manhattanLength(), 4) << findRun.pos().x();
    TFindCrossDlg crossing(&document);
    ExpectOnScreen(crossing, crossing.FindBtn, crossing.CancelBtn, "axes crossing");
    TCreateGridDlg sections;
    ExpectOnScreen(sections, sections.OkBtn, sections.CancelBtn, "section placement");
}
