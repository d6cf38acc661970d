// The page pattern through a small pipe page: docked, every accepted row
// reaches the model as one undo step; in the frame dialog nothing does
// before OK.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QScreen>
#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "AttributeBox.h"
#include "ControlDialogs.h"
#include "DocumentFixture.h"
#include "PageTestSupport.h"
#include "EditEx.h"
#include "Elbow.h"
#include "FrameDlg.h"
#include "Item.h"
#include "ElbowPage.h"
#include "KindPages.h"
#include "TextError.h"
#include "ResultGlobals.h"
#include "QtText.h"
#include "UndoRecord.h"

namespace {

// Diameter (result mask 1) and wall of the pipe copy; the wall's bound
// must be above 0.
class TTestPipePage : public TPipePage {
public:
    bool FillRows() override
    {
        CHeader* group = AttributeBox->AddHeader("Сечение", isNone, itNone, nullptr, 1.0f);
        Dh = group->AddItem("Диаметр", isEdit, itReal, "мм", 1.0f);
        Dh->SetRealRange(0.0f, 0.0f, 2, 0);
        Dh->SetData(&Pipe()->Dh);
        Dh->Code = 1;
        S = group->AddItem("Толщина", isEdit, itReal, "мм", 1.0f);
        S->SetRealRange(0.0f, 0.0f, 2, 0);
        S->SetData(&Pipe()->S);
        S->Code = 1;
        AttributeBox->Rebuild();
        return AttributeBox->CreateEditors(7);
    }
    void Update() override
    {
        if (ThrowInUpdate)
            ThrowText("Нарушение дипазона");
        Dh->LoadFromData();
        S->LoadFromData();
    }
    bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept) override
    {
        if (ThrowInEdit)
            ThrowText("Нарушение дипазона");
        EditExitPattern(item, text, accept, GetCopy(), true);
        return true;
    }
    TPipe* Pipe() const { return static_cast<TPipe*>(GetCopy()); }
    CItem* Dh = nullptr;
    CItem* S = nullptr;
    bool ThrowInUpdate = false;
    bool ThrowInEdit = false;
};


class PagePatternTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        SetControlDialogs(&dialogs);
        Run = AddRun(1, 1, 2, 2);
        for (int i = 0; i < 2; ++i) {
            Pipes[i] = static_cast<TPipe*>(Run->GetSection(i)->Segment);
            document.SelectSegment(Pipes[i]);
        }
        Pipes[1]->S = 10.0f;
        Template = std::make_unique<TPipe>();
        Template->AssignGiven(Pipes[0]);
        Template->TSegment::AssignGiven(Pipes[0]);
        Template->MarkDifferences(Pipes[1]);
        Template->TSegment::MarkDifferences(Pipes[1]);
    }
    void TearDown() override
    {
        SetControlDialogs(nullptr);
        DocumentTest::TearDown();
    }
    // A docked page over the merged template, shown.
    TTestPipePage* Docked()
    {
        auto* page = new TTestPipePage();
        page->InitRows();
        page->LoadFromElement(Template.get());
        page->Refresh();
        page->resize(300, 200);
        page->show();
        Owned.reset(page);
        return page;
    }

    TRecordingDialogs dialogs;
    TSuperElement* Run = nullptr;
    TPipe* Pipes[2] = {};
    std::unique_ptr<TPipe> Template;
    std::unique_ptr<TTestPipePage> Owned;
};

TEST_F(PagePatternTest, DockedAnAcceptedRowIsOneUndoStepAndARefusedOneChangesNothing)
{
    TTestPipePage* page = Docked();
    EXPECT_STREQ("", page->S->GetText()) << "the walls differ";
    EXPECT_FALSE(page->IsEmbedded());

    TypeInto(page->AttributeBox, page->Dh, "273");
    EXPECT_EQ(273.0f, Pipes[0]->Dh);
    EXPECT_EQ(273.0f, Pipes[1]->Dh);
    EXPECT_EQ(8.0f, Pipes[0]->S) << "the empty wall keeps each pipe's own";
    EXPECT_EQ(10.0f, Pipes[1]->S);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_STREQ("Редактирование свойств", document.GetUndoList().Last()->GetName());
    document.Undo();
    EXPECT_EQ(219.0f, Pipes[0]->Dh);
    EXPECT_EQ(219.0f, Pipes[1]->Dh);

    // An invalid text: the balloon, nothing applied, the copy as it was.
    const float before = page->Pipe()->Dh;
    TypeInto(page->AttributeBox, page->Dh, "-5");
    ASSERT_EQ(1u, dialogs.Balloons.size());
    EXPECT_EQ(2, dialogs.Flags.back());
    EXPECT_EQ(before, page->Pipe()->Dh);
    EXPECT_EQ(219.0f, Pipes[0]->Dh);
    EXPECT_EQ(0, document.GetUndoList().GetCount());

    // The user keeps the results: refused with the page's notice.
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_NE(nullptr, StaticResults);
    for (TPipe* pipe : Pipes)
        document.SelectSegment(pipe);
    shell.Answers = {IDNO};
    TypeInto(page->AttributeBox, page->Dh, "325");
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_EQ(PageApplyRefused, dialogs.Balloons.back());
    EXPECT_EQ(219.0f, Pipes[0]->Dh);
    EXPECT_EQ(219.0f, page->Pipe()->Dh) << "the copy shows the model again";
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    document.DestroyAllResults();
}

// A thrown text never leaves a page: it is shown and the page stays as it was.
TEST_F(PagePatternTest, AThrownTextIsShownAndTheCopyKept)
{
    TTestPipePage* page = Docked();
    page->ThrowInUpdate = true;
    EXPECT_FALSE(page->Refresh());
    page->ThrowInUpdate = false;
    page->ThrowInEdit = true;
    TypeInto(page->AttributeBox, page->Dh, "273");
    ASSERT_EQ(2u, dialogs.Boxes.size());
    EXPECT_EQ("Нарушение дипазона", dialogs.Boxes[0]);
    EXPECT_STREQ("219", page->Dh->GetText()) << "the refused text is not taken";
    EXPECT_EQ(219.0f, page->Pipe()->Dh);
    EXPECT_EQ(219.0f, Pipes[0]->Dh);
}

// Loading keeps to the page's classes: an elbow leaves the pipe copy alone.
TEST_F(PagePatternTest, AnElementOfAnotherClassIsIgnored)
{
    TTestPipePage* page = Docked();
    TElbow elbow;
    elbow.Dh = 530.0f;
    page->LoadFromElement(&elbow);
    EXPECT_EQ(219.0f, page->Pipe()->Dh);
    TPipe other;
    page->ApplyToElement(&elbow);
    EXPECT_EQ(530.0f, elbow.Dh);
    page->ApplyToElement(&other);
    EXPECT_EQ(219.0f, other.Dh);
}

// In the frame dialog the rows change only the copy; OK applies, an invalid
// row keeps the dialog open on that row, Cancel and the close box apply nothing.
// A page nobody sized makes a dialog as large as its rows: every line shows,
// little room is left below the last, and the dialog lies on the screen.
TEST_F(PagePatternTest, TheFrameDialogFitsAPageNobodySized)
{
    TPipe working;
    working.AssignGiven(Template.get());
    working.TSegment::AssignGiven(Template.get());
    auto* page = new TTestPipePage();
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = static_cast<TFrameDlg*>(page->window());
        TAttributeBox* box = page->AttributeBox;
        ASSERT_GT(box->count(), 1);
        const int row = box->visualItemRect(box->item(0)).height();
        const int last = box->visualItemRect(box->item(box->count() - 1)).bottom();
        EXPECT_LE(last, box->viewport()->height()) << "every line shows";
        EXPECT_LT(box->viewport()->height() - last, std::max(3, 5 - box->count()) * row) << "no large empty grid";
        EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
        QFont bold = box->font();
        bold.setBold(true);
        for (int i = 0; i < box->count(); ++i)
            EXPECT_LE(QFontMetrics(bold).horizontalAdvance(ToQString(box->ItemOfLine(i)->GetName())),
                      box->GetNameWidth())
                << "line " << i << " shows its whole name";
        EXPECT_LE(page->geometry().bottom(), dialog->OkBtn->mapTo(dialog, QPoint(0, 0)).y()) << "OK below the rows";
        checked = true;
        dialog->reject();
    });
    EXPECT_FALSE(RunPageDialog(page, working));
    EXPECT_TRUE(checked);
}

TEST_F(PagePatternTest, TheFrameDialogAppliesOnlyAfterOk)
{
    struct TCase {
        const char* Name;
        std::function<void(TFrameDlg&, TTestPipePage&)> Act;
        bool Ok;
    };
    const std::vector<TCase> cases = {
        {"OK",
         [](TFrameDlg& dialog, TTestPipePage&) {
             QTest::mouseClick(dialog.OkBtn, Qt::LeftButton);
             // A refused OK would leave the dialog open for good.
             if (dialog.isVisible()) {
                 ADD_FAILURE() << "OK refused";
                 dialog.close();
             }
         },
         true},
        {"Cancel", [](TFrameDlg& dialog, TTestPipePage&) { QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton); },
         false},
        {"Esc", [](TFrameDlg& dialog, TTestPipePage&) { QTest::keyClick(&dialog, Qt::Key_Escape); }, false},
        {"Enter no editor takes",
         [](TFrameDlg& dialog, TTestPipePage& page) {
             // Every row valid, so that only Enter itself could be OK.
             TypeInto(page.AttributeBox, page.S, "9");
             QTest::keyClick(&dialog, Qt::Key_Return);
             // Still open: only the close box ends it.
             EXPECT_TRUE(dialog.isVisible());
             dialog.close();
         },
         false},
        {"Enter on a focused Отмена",
         [](TFrameDlg& dialog, TTestPipePage&) {
             dialog.CancelBtn->setFocus();
             QTest::keyClick(dialog.CancelBtn, Qt::Key_Return);
         },
         false},
        {"close box", [](TFrameDlg& dialog, TTestPipePage&) { dialog.close(); }, false},
    };
    for (const TCase& c : cases) {
        TPipe working;
        working.SetUndefined();
        working.AssignGiven(Template.get());
        working.TSegment::AssignGiven(Template.get());
        auto* page = new TTestPipePage();
        page->resize(250, 150);
        bool checked = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = static_cast<TFrameDlg*>(page->window());
            EXPECT_EQ(260, dialog->width()) << c.Name;
            EXPECT_EQ(230, dialog->height()) << c.Name;
            // Centred on the screen.
            const QRect area = dialog->screen()->availableGeometry();
            EXPECT_LE(std::abs(dialog->geometry().center().x() - area.center().x()), 1) << c.Name;
            EXPECT_LE(std::abs(dialog->geometry().center().y() - area.center().y()), 1) << c.Name;
            EXPECT_TRUE(page->IsEmbedded());
            EXPECT_FALSE(page->Title->isVisible());
            TypeInto(page->AttributeBox, page->Dh, "273");
            EXPECT_EQ(219.0f, Pipes[0]->Dh) << "nothing before OK";
            EXPECT_TRUE(document.GetUndoList().GetCount() == 0);
            checked = true;
            c.Act(*dialog, *page);
        });
        dialogs.Boxes.clear();
        const bool ok = RunPageDialog(page, working);
        EXPECT_TRUE(checked);
        EXPECT_EQ(c.Ok, ok) << c.Name;
        // The wall differs between the pipes and its row stays empty: OK
        // closes without a refusal.
        if (c.Ok)
            EXPECT_TRUE(dialogs.Boxes.empty()) << c.Name;
        EXPECT_EQ(c.Ok ? 273.0f : 219.0f, working.Dh) << c.Name;
        if (ok) {
            EXPECT_TRUE(document.ApplySegmentProperties(&working, 63));
            EXPECT_EQ(273.0f, Pipes[1]->Dh);
            EXPECT_EQ(8.0f, Pipes[0]->S) << "the row left empty keeps each pipe's wall";
            EXPECT_EQ(10.0f, Pipes[1]->S);
            document.Undo();
            for (TPipe* pipe : Pipes)
                document.SelectSegment(pipe);
        }
        EXPECT_EQ(219.0f, Pipes[1]->Dh) << c.Name;
    }

    // OK with an invalid row: the dialog stays, the row selected.
    auto* page = new TTestPipePage();
    TPipe working;
    working.AssignGiven(Pipes[0]);
    working.TSegment::AssignGiven(Pipes[0]);
    dialogs.Boxes.clear();
    QTimer::singleShot(0, [&] {
        auto* dialog = static_cast<TFrameDlg*>(page->window());
        page->S->SetText("-1");
        QTest::mouseClick(dialog->OkBtn, Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(page->AttributeBox->LineOfItem(page->S), page->AttributeBox->SelectedLine());
        EXPECT_EQ(1u, dialogs.Boxes.size());
        dialog->reject();
    });
    EXPECT_FALSE(RunPageDialog(page, working));
    EXPECT_EQ(8.0f, working.S);
}

} // namespace
