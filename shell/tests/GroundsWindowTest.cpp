// "Грунты..." of the started program: a soil added through "Свойства грунта"
// with a database row, a soil in use kept, and a deletion that lowers the
// soil elements' numbers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "DetailSortDlg.h"
#include "Ground.h"
#include "GroundsDlg.h"
#include "MainFormFixture.h"
#include "MlnListBox.h"
#include "PipelineWnd.h"
#include "ProjectWnd.h"
#include "QtAction.h"
#include "QtText.h"
#include "Section.h"
#include "SuperElement.h"

namespace {

// action->trigger() does not return while the soils window is open, so two timers work the windows
// from inside their event loops. stage is 1 once the soils window is taken, 2 once the property
// window is taken, and 3 when the steps in the soils window have run.
TEST_F(MainFormTest, TheSoilsWindowAddsFromTheDatabaseAndDeletesWithTheNumbersLowered)
{
    StartProject({Example()});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    // Starting from an empty list makes the two soils below numbers 1 and 2, whatever the example
    // project holds.
    document->GroundPropsList.DeleteAll();
    for (const char* name : {"Первый", "Второй"}) {
        auto* soil = new TGroundProps();
        soil->SetName(name);
        document->GroundPropsList.Append(soil);
    }
    TSection* section = document->GetRuns().At(0)->GetSection(0);
    auto* element = new TGround();
    element->GrnExist = 1;
    // Soil numbers count from 1. Number 3 has no soil yet; the one added in the window takes it,
    // so deleting soil 1 later must turn 2, 3, 3 into 1, 2, 2.
    element->GrnO = 2;
    element->GrnZ = 3;
    element->GrnB = 3;
    section->Elements.Append(element);
    element->AttachToSection(section);

    // The database row the "БД" button takes.
    struct TRowDialogs : public TModalDialogs {
        int RunDetailSortDlg(TDetailSortRequest& request) override
        {
            // A request of another kind, or one without a soil to fill, is answered as cancelled.
            if (request.Kind != 11 || request.Soil == nullptr)
                return ModalResultCancel;
            request.Soil->GRNTYPE = 3;
            request.Soil->SetName("Суглинок");
            request.Soil->E = 20.0f;
            request.Soil->NU = 0.3f;
            request.Soil->EPS = 0.6f;
            request.Soil->PHI = 25.0f;
            request.Soil->RHO = 1.9f;
            request.Soil->S = 0.02f;
            request.Soil->R = 0.3f;
            request.Soil->C = 40000.0f;
            return ModalResultOk;
        }
    };
    TQtAction* action = form->GetMainProjectWindow()->GetViewWindow()->FindWindowAction("GroundsAction");
    ASSERT_NE(nullptr, action);
    int stage = 0;
    // A timer does not fire again while its handler runs: the inner dialog
    // has its own.
    QTimer inner;
    inner.setInterval(10);
    QObject::connect(&inner, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // The cast gives null both with no modal window and with a different one, so the handler
        // waits for the property window. Moving stage on at once keeps a later tick from filling
        // it again.
        if (auto* property = dynamic_cast<TGrnPropDlg*>(modal); property != nullptr && stage == 1) {
            stage = 2;
            EXPECT_EQ(ToQString("Свойства грунта"), property->windowTitle());
            // The long soil-type texts make it wide; it still fits a 1280x800 screen.
            EXPECT_LE(property->frameGeometry().width(), 1280);
            EXPECT_LE(property->frameGeometry().height(), 800);
            property->OKBtnClick();
            EXPECT_TRUE(property->isVisible()) << "zero values are refused";
            TRowDialogs rows;
            InstalledModalDialogs = &rows;
            property->DBBtnClick();
            // rows is local to this handler, so the installed pointer must be cleared before it
            // goes out of scope.
            InstalledModalDialogs = nullptr;
            // GRNTYPE 3 is the third entry of the box, which is index 2.
            EXPECT_EQ(2, property->cbType->currentIndex());
            // With the row's values the window accepts and closes, which lets NewBtn->click() in
            // the other handler return.
            property->OKBtnClick();
        }
    });
    inner.start();
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* list = dynamic_cast<TGroundsDlg*>(modal);
        if (list == nullptr || stage != 0)
            return;
        stage = 1;
        EXPECT_EQ(ToQString("Грунты"), list->windowTitle());
        // The click stays in the property window's event loop until the inner timer has confirmed
        // it, so the row count below already includes the new soil.
        list->NewBtn->click();
        ASSERT_EQ(3, list->ListBox1->count());
        EXPECT_EQ(" 3. Суглинок", FromQString(list->ListBox1->item(2)->text()));
        list->ListBox1->setCurrentRow(1);
        list->DelBtn->click();
        EXPECT_EQ(3, list->ListBox1->count()) << "soil 2 is in use";
        EXPECT_EQ("Данный грунт используется в модели. Его удалить нельзя!", dialogs.Balloons.back());
        // The element does not name soil 1, so this deletion goes through and the second soil
        // moves up to number 1.
        list->ListBox1->setCurrentRow(0);
        list->DelBtn->click();
        ASSERT_EQ(2, list->ListBox1->count());
        EXPECT_EQ(" 1. Второй", FromQString(list->ListBox1->item(0)->text()));
        stage = 3;
        list->OkBtn->click();
    });
    timer.start();
    action->trigger();
    timer.stop();
    inner.stop();
    EXPECT_EQ(3, stage);
    ASSERT_EQ(2, document->GroundPropsList.GetCount());
    EXPECT_FLOAT_EQ(20.0f, document->GroundPropsList.At(1)->E);
    EXPECT_EQ(1, element->GrnO);
    EXPECT_EQ(2, element->GrnZ);
    EXPECT_EQ(2, element->GrnB);
    EXPECT_TRUE(document->IsModified());
}

} // namespace
