#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QImage>
#include <QPainter>
#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>
#include <QTimer>
#include <QRadioButton>
#include <QScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <utility>

#include "AnimateDlg.h"
#include "Cp1251Assert.h"
#include "FloatEdit.h"
#include "ImageResoDlg.h"
#include "IntEdit.h"
#include "MyListBox.h"
#include "OffscreenViewHost.h"
#include "OpenGLWidget.h"
#include "PageOptionsDlg.h"
#include "PageParams.h"
#include "PrintPreviewDlg.h"
#include "QtText.h"
#include "RecordingDialogs.h"
#include "SquareView.h"
#include "TestApplication.h"
#include "ViewDialogs.h"

namespace {

class ViewDialogsTest : public testing::Test {
protected:
    void SetUp() override { TestApplication(); }
    TRecordingDialogs recorded;
};

} // namespace

TEST_F(ViewDialogsTest, AnimationRangesAreCheckedInTurn)
{
    struct {
        int N1, N2, H, T;
        bool Accepted;
    } cases[] = {
        {1, 10, 1, 1000, true}, {10, 10, 1, 1000, false}, // the first point must leave room
        {5, 4, 1, 1000, false},                           // the last before the first
        {2, 11, 1, 1000, false}, {1, 10, 101, 1000, false}, {1, 10, 1, 0, false}, {9, 9, 100, 5000, true},
    };
    for (const auto& c : cases) {
        TAnimateDlg dialog;
        EXPECT_TEXT_EQ("Анимация", FromQString(dialog.windowTitle()));
        EXPECT_EQ(1, dialog.EditH->GetValue());
        EXPECT_EQ(1000, dialog.EditT->GetValue());
        dialog.EditK->SetValue(10);
        dialog.EditN1->SetValue(c.N1);
        dialog.EditN2->SetValue(c.N2);
        dialog.EditH->SetValue(c.H);
        dialog.EditT->SetValue(c.T);
        const size_t said = recorded.Messages.size() + recorded.Balloons.size();
        dialog.OkBtnClick();
        EXPECT_EQ(c.Accepted, dialog.result() == QDialog::Accepted) << c.N1 << " " << c.N2 << " " << c.H << " " << c.T;
        EXPECT_EQ(c.Accepted, recorded.Messages.size() + recorded.Balloons.size() == said);
    }
}

TEST_F(ViewDialogsTest, TheImageScaleIsShownKeptAndRefusedOutsideItsRange)
{
    TImageResoDlg::ScaleFactor() = 1.0f;
    {
        TImageResoDlg dialog;
        EXPECT_FLOAT_EQ(1.0f, dialog.EditScale->GetValue());
        dialog.SetResolution(800, 600);
        EXPECT_TEXT_EQ("Разрешение 800 x 600 pix", FromQString(dialog.lbReso->text()));
        dialog.EditScale->setText(QStringLiteral("2.5"));
        EXPECT_TEXT_EQ("Разрешение 2000 x 1500 pix", FromQString(dialog.lbReso->text()));
        dialog.OkBtnClick();
        EXPECT_EQ(QDialog::Accepted, dialog.result());
        EXPECT_EQ(2000, dialog.GetWidth());
        EXPECT_EQ(1500, dialog.GetHeight());
    }
    for (const char* wrong : {"0.5", "11"}) {
        TImageResoDlg dialog;
        EXPECT_FLOAT_EQ(2.5f, dialog.EditScale->GetValue()); // kept for the run
        dialog.SetResolution(800, 600);
        dialog.EditScale->setText(QString::fromLatin1(wrong));
        EXPECT_TEXT_EQ("Разрешение 800 x 600 pix", FromQString(dialog.lbReso->text()));
        dialog.OkBtnClick();
        EXPECT_NE(QDialog::Accepted, dialog.result());
        ASSERT_FALSE(recorded.Balloons.empty());
        EXPECT_TEXT_EQ("Неверное значение масштабного коэффициента", recorded.Balloons.back().text);
        EXPECT_EQ(3, recorded.Balloons.back().flags);
    }
    EXPECT_FLOAT_EQ(2.5f, TImageResoDlg::ScaleFactor());
    TImageResoDlg::ScaleFactor() = 1.0f;
}

// The preview stands in its owner's place: it takes the owner's state or
// rectangle and hides it, and on closing hands both back and shows it.
TEST_F(ViewDialogsTest, ThePreviewTakesItsOwnersPlaceAndGivesItBack)
{
    TOffscreenViewHost host;
    TSquareView view(&host);
    view.InitContext();
    ASSERT_TRUE(view.HasContext());
    view.ResizeView(200, 160);
    const TPageMetrics a4{210, 297, 5, 5, 200, 287, 4724, 6779};
    QWidget owner;
    owner.setGeometry(100, 120, 700, 500);
    owner.show();
    {
        TPrintPreviewDlg dialog(&owner, &view, a4);
        EXPECT_FALSE(owner.isVisible());
        EXPECT_EQ(QRect(100, 120, 700, 500), dialog.geometry());
        dialog.setGeometry(50, 60, 800, 600);
        dialog.reject();
        EXPECT_TRUE(owner.isVisible());
        EXPECT_EQ(QRect(50, 60, 800, 600), owner.geometry());
        EXPECT_EQ(Qt::WindowNoState, owner.windowState());
    }
    owner.setWindowState(Qt::WindowMaximized);
    {
        TPrintPreviewDlg dialog(&owner, &view, a4);
        EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
        dialog.setWindowState(Qt::WindowNoState);
        dialog.setGeometry(10, 20, 640, 480);
        dialog.reject();
        EXPECT_EQ(Qt::WindowNoState, owner.windowState());
        EXPECT_EQ(QRect(10, 20, 640, 480), owner.geometry());
        EXPECT_TRUE(owner.isVisible());
    }
}

TEST_F(ViewDialogsTest, ThePreviewZoomsInTwoStepsAndPaintsThePage)
{
    TOffscreenViewHost host;
    TSquareView view(&host);
    view.InitContext();
    ASSERT_TRUE(view.HasContext());
    view.ResizeView(200, 160);
    view.CaptionsShown = false;
    view.TriadSize = 0;
    const TPageMetrics a4{210, 297, 5, 5, 200, 287, 4724, 6779};
    TPrintPreviewDlg dialog(nullptr, &view, a4);
    EXPECT_TEXT_EQ("Предварительный просмотр", FromQString(dialog.windowTitle()));
    EXPECT_EQ(100340, dialog.HelpContext);
    EXPECT_TRUE(dialog.ZoomInAction->isEnabled());
    EXPECT_FALSE(dialog.ZoomOutAction->isEnabled());
    dialog.PanelPressed();
    dialog.ZoomInAction->trigger();
    EXPECT_EQ(2, dialog.ZoomLevel);
    EXPECT_FALSE(dialog.ZoomInAction->isEnabled());
    EXPECT_EQ(102, dialog.PanelCursor);
    dialog.PanelPressed();
    EXPECT_EQ(1, dialog.ZoomLevel);
    EXPECT_EQ(102, dialog.PanelCursor);
    dialog.ZoomOutAction->trigger();
    EXPECT_EQ(101, dialog.PanelCursor);

    // A panel of 420 x 594: 2 pixels a millimetre; the frame's left at 20 mm.
    dialog.DrawPanel->resize(420, 594);
    QImage panel(420, 594, QImage::Format_RGB32);
    panel.fill(Qt::white);
    {
        QPainter painter(&panel);
        dialog.PaintPage(painter);
    }
    int left = -1;
    for (int x = 0; x < 420 && left < 0; ++x)
        if (qRed(panel.pixel(x, 300)) < 100 && qGray(panel.pixel(x, 300)) < 100)
            left = x;
    EXPECT_NEAR(40, left, 2);
    EXPECT_EQ(qRgb(255, 0, 0), panel.pixel(10, 300)); // the printable area's dashed outline
    dialog.PrintBtnClick();
    EXPECT_TRUE(dialog.PrintFlag);
}

namespace {

class TFakePapers : public TPaperSource {
public:
    std::vector<TPaperInfo> Papers() const override { return List; }
    int CurrentCode() const override { return Current; }
    int Orientation() const override { return Landscape; }
    void Apply(int code, int orientation) override
    {
        AppliedCode = code;
        AppliedOrientation = orientation;
    }
    std::vector<TPaperInfo> List{{"Letter", 2159, 2794, 1}, {"A4", 2100, 2970, 9}, {"A3", 2970, 4200, 8}};
    int Current = 0;
    int Landscape = 0;
    int AppliedCode = -1, AppliedOrientation = -1;
};

} // namespace

TEST_F(ViewDialogsTest, PageOptionsShowThePaperAndStoreTheLayout)
{
    const TPageParams saved = GetPageParams();
    GetPageParams() = TPageParams();
    TFakePapers papers; // no current paper: A4 is taken
    {
        TPageOptionsDlg dialog(papers);
        EXPECT_TEXT_EQ("Параметры страницы", FromQString(dialog.windowTitle()));
        EXPECT_EQ(100330, dialog.HelpContext);
        EXPECT_TEXT_EQ("A4", FromQString(dialog.PaperNameCB->currentText()));
        EXPECT_TEXT_EQ("210.0 x 297.0 мм", FromQString(dialog.SizeLbl->text()));
        EXPECT_TEXT_EQ("A3", FromQString(dialog.PaperNameCB->itemText(0))); // sorted
        EXPECT_TRUE(dialog.OrientPortrait->isChecked());
        EXPECT_FALSE(dialog.StampEdits[0]->isEnabled());
        dialog.StampChecks[0]->click();
        EXPECT_TRUE(dialog.StampEdits[0]->isEnabled());
        dialog.StampEdits[0]->setText(QStringLiteral("/stamps/a.dxf"));
        dialog.OrientLandscape->setChecked(true);
        dialog.EditLeft->setText(QStringLiteral("25"));
        dialog.OkBtnClick();
        EXPECT_EQ(QDialog::Accepted, dialog.result());
    }
    EXPECT_EQ(9, papers.AppliedCode);
    EXPECT_EQ(1, papers.AppliedOrientation);
    EXPECT_FLOAT_EQ(25, GetPageParams().LeftTab);
    EXPECT_TRUE(GetPageParams().bLeftTopStamp);
    EXPECT_STREQ("/stamps/a.dxf", GetPageParams().GetLeftTopStamp());

    // Without A4 and without a current paper the first sorted paper is taken;
    // a negative margin is refused by its edit, while any margin of 0 or more
    // is taken, even one that leaves no room on the paper (the page layout
    // then draws no picture).
    papers.List = {{"Letter", 2159, 2794, 1}, {"B5", 1820, 2570, 13}};
    papers.AppliedCode = -1;
    {
        TPageOptionsDlg dialog(papers);
        EXPECT_TEXT_EQ("B5", FromQString(dialog.PaperNameCB->currentText()));
        dialog.EditLeft->setText(QStringLiteral("-1"));
        const size_t said = recorded.Messages.size() + recorded.Balloons.size();
        dialog.OkBtnClick();
        EXPECT_NE(QDialog::Accepted, dialog.result());
        EXPECT_GT(recorded.Messages.size() + recorded.Balloons.size(), said); // the edit says its own error
        EXPECT_EQ(-1, papers.AppliedCode);
        EXPECT_FLOAT_EQ(25, GetPageParams().LeftTab);
        dialog.EditLeft->setText(QStringLiteral("100"));
        dialog.EditRight->setText(QStringLiteral("82"));
        dialog.OkBtnClick();
        EXPECT_EQ(QDialog::Accepted, dialog.result());
    }
    EXPECT_EQ(13, papers.AppliedCode);
    EXPECT_FLOAT_EQ(100, GetPageParams().LeftTab);
    EXPECT_FLOAT_EQ(82, GetPageParams().RightTab);
    GetPageParams() = saved;
}

// A view much wider than the page is drawn on the preview: the panel is laid
// out at the viewport's size once the dialog shows, the picture is rendered
// as one tile, as for a screen, and a repaint reuses it.
TEST_F(ViewDialogsTest, TheShownPreviewFillsItsViewportAndRendersThePictureOnce)
{
    TOffscreenViewHost host;
    TSquareView view(&host);
    view.InitContext();
    ASSERT_TRUE(view.HasContext());
    view.ResizeView(1200, 700);
    view.Camera.Angles = CVector3D(0, 0, 0);
    view.Camera.Position = CVector3D(0, 0, 0);
    view.Camera.Scale = 1.0f;
    view.CaptionsShown = false;
    view.TriadSize = 0;
    view.Squares = {{0, 0, 1200, 700, 0, {}, 0, 0, 1}};
    const TPageMetrics a4{210, 297, 5, 5, 200, 287, 4724, 6779};
    TPrintPreviewDlg dialog(nullptr, &view, a4);
    dialog.resize(700, 600);
    view.Draws = 0;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::processEvents();
    const QWidget* viewport = dialog.ScrollBox->viewport();
    // The page's height bounds it: 10 pixels short of the viewport's.
    EXPECT_EQ(viewport->height() - 10, dialog.DrawPanel->height());
    EXPECT_NEAR(dialog.DrawPanel->height() * 210.0 / 297.0, dialog.DrawPanel->width(), 1.0);
    EXPECT_EQ(1, view.Draws);
    dialog.DrawPanel->repaint();
    dialog.DrawPanel->repaint();
    EXPECT_EQ(1, view.Draws);
    // The picture as the panel shows it: the view's blue fills the frame's
    // width, scaled to keep its aspect, white below it.
    const QImage shown = dialog.DrawPanel->grab().toImage();
    const int w = shown.width();
    EXPECT_EQ(qRgb(0, 0, 255), shown.pixel(w / 2, w * 700 / 1200 / 2));
    EXPECT_EQ(qRgb(255, 255, 255), shown.pixel(w / 2, shown.height() * 3 / 4));
    // The panel is the owner-painted one: without its painter nothing of its
    // own shows, the holder behind it does.
    const auto painter = dialog.DrawPanel->OnPaint;
    dialog.DrawPanel->OnPaint = nullptr;
    const QImage bare = dialog.ScrollBox->widget()->grab().toImage();
    const QPoint middle = dialog.DrawPanel->geometry().center();
    EXPECT_NE(qRgb(255, 255, 255), bare.pixel(2, 2)) << "the holder shows no page of its own";
    EXPECT_EQ(bare.pixel(2, 2), bare.pixel(middle));
    dialog.DrawPanel->OnPaint = painter;
    // Zoomed by a click on the panel, the panel grows and its picture is made
    // again, once.
    const int fitted = dialog.DrawPanel->height();
    QTest::mouseClick(dialog.DrawPanel, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(1, dialog.ZoomLevel);
    QApplication::processEvents();
    EXPECT_NEAR(fitted * 1.33, dialog.DrawPanel->height(), 20.0); // the scroll bars take their room
    dialog.DrawPanel->repaint();
    EXPECT_EQ(2, view.Draws);
    dialog.reject();
}

// The copy command of a view window asks its factor through this dialog.
TEST_F(ViewDialogsTest, AViewWindowAsksTheImageScaleWithTheResolutionDialog)
{
    const auto saved = std::exchange(GetViewDialogs().AskImageScale, nullptr);
    TOpenGLWidget widget; // installs the window layer's dialogs
    ASSERT_TRUE(GetViewDialogs().AskImageScale);
    TImageResoDlg::ScaleFactor() = 1.0f;
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TImageResoDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            shown = dialog->lbReso->text();
            dialog->EditScale->setText(QStringLiteral("2.5"));
            if (ok)
                dialog->OkBtnClick();
            else
                dialog->reject();
        });
        float factor = 7.0f;
        EXPECT_EQ(ok, GetViewDialogs().AskImageScale(640, 480, factor));
        EXPECT_TEXT_EQ("Разрешение 640 x 480 pix", FromQString(shown));
        EXPECT_FLOAT_EQ(ok ? 2.5f : 7.0f, factor);
    }
    TImageResoDlg::ScaleFactor() = 1.0f;
    GetViewDialogs().AskImageScale = saved;
}

TEST_F(ViewDialogsTest, APreviewOpensWithoutAPrinterOnAPdfPage)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    TOffscreenViewHost host;
    TSquareView view(&host);
    QSizeF page;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<TPrintPreviewDlg*>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog == nullptr)
            return;
        page = ProgramPrinter().paperRect(QPrinter::Millimeter).size();
        dialog->reject();
    });
    view.PrintPreviewExecute();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(recorded.Messages.empty());
    EXPECT_EQ(QPrinter::PdfFormat, ProgramPrinter().outputFormat());
    EXPECT_GT(page.width(), 100.0); // a real sheet, not an empty one
    EXPECT_GT(page.height(), 100.0);
}
