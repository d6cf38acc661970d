// The two superelement lists of the started program: "Матричные
// суперэлементы..." and "Внешние суперэлементы..." open their real form, and
// OK puts the edited copies into the model.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <climits>
#include <functional>
#include <memory>

#include "FloatEdit.h"
#include "IntEdit.h"
#include "MSE.h"
#include "MSEsDlg.h"
#include "MainFormFixture.h"
#include "QtText.h"

namespace {
// Works a modal window from inside its own event loop: while an instance lives, the step is called
// every 20 ms with the window then active. The timer is not stopped after a call, so a step has to
// pick out the window it wants and guard itself against a second run.
class TModalStep {
public:
    explicit TModalStep(std::function<void(QWidget*)> step) : m_Step(std::move(step))
    {
        // The lambda captures this, which stays valid because the QTimer member keeps the class
        // from being copied or moved.
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget())
                m_Step(modal);
        });
        m_Timer.start(20);
    }

private:
    // Declared before the timer, so it is destroyed after it and no tick can meet a step that is
    // gone.
    std::function<void(QWidget*)> m_Step;
    QTimer m_Timer;
};

class MSEWindowsTest : public MainFormTest {
protected:
    void Open()
    {
        Start({Example()});
        form->show();
        dialogs.Answer = idYes;
    }
};
} // namespace

TEST_F(MSEWindowsTest, OkWithBothListsEmptyAsksNothing)
{
    Open();
    document->UMSEList.DeleteAll();
    int shown = 0;
    // The step has to be set up before EditMSEs is called, because that call does not return until
    // the window closes.
    TModalStep step([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TMSEsDlg*>(modal);
        if (dialog == nullptr)
            return;
        ++shown;
        EXPECT_EQ(ToQString("Учет матричных суперэлементов"), dialog->windowTitle());
        // With an empty list there is no current superelement, so the buttons that act on one are
        // off.
        EXPECT_EQ(nullptr, dialog->Current);
        EXPECT_FALSE(dialog->InFileBtn->isEnabled());
        EXPECT_FALSE(dialog->DelBtn->isEnabled());
        dialog->OkBtn->click();
    });
    // The count is taken right before the window opens; an equal count afterwards shows that OK
    // neither asked nor reported anything.
    const std::size_t before = dialogs.Messages.size();
    document->EditMSEs();
    EXPECT_EQ(1, shown);
    EXPECT_EQ(before, dialogs.Messages.size());
    EXPECT_EQ(0, document->UMSEList.GetCount());
}

TEST_F(MSEWindowsTest, ASuperelementWithItsNodesModesAndMatricesReachesTheModel)
{
    Open();
    document->UMSEList.DeleteAll();
    const std::string matrices = (root / "matrices.txt").string();
    int shown = 0;
    QPointer<QWidget> view;
    TModalStep step([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TMSEsDlg*>(modal);
        // The post-increment lets the first matching window through and turns later ticks away,
        // also those that arrive while the step itself is running.
        if (dialog == nullptr || shown++ != 0)
            return;
        dialog->NewBtn->click();
        ASSERT_NE(nullptr, dialog->Current);
        EXPECT_EQ(ToQString("Суперэлемент №1"), dialog->cbSEs->item(0)->text());
        dialog->EditName->setText(ToQString("Насос"));
        // A repeated node is refused; blank lines, letters and a second
        // number on a line are passed over.
        dialog->MemoNode->setPlainText(QStringLiteral("5\n\nabc\n7 8\n5\n"));
        // The lines read as 5, 7 and 5, so OK reports the repeated 5 and the window stays open.
        dialog->OkBtn->click();
        ASSERT_FALSE(dialogs.Messages.empty());
        EXPECT_EQ("Присутствуют узлы с одинаковыми номерами!", dialogs.Messages.back());
        EXPECT_TRUE(dialog->isVisible());

        // An additional mass matrix of 8 modes bounds the mode count.
        auto mass = std::make_unique<TMSEMatrix>(MSEAdditionalMass, 6, 8);
        // Multiples of a quarter are exact in binary and short in decimal, so the values can go
        // through a text file and still be compared for equality.
        for (std::size_t i = 0; i < mass->GetCount(); ++i)
            (*mass)[i] = 0.25 * static_cast<double>(i + 1);
        dialog->Current->Matrices.push_back(std::move(mass));
        // The matrix was added past the dialog's controls, so they are refreshed before the next
        // store reads them.
        dialog->ShowSuperElement(dialog->Current);
        dialog->MemoNode->setPlainText(QStringLiteral("5\n\nabc\n7 8\n"));
        // 9 exceeds the 8 modes of the matrix and is refused; an empty field is accepted and takes
        // the matrix's 8.
        dialog->EditNFR->SetText("9");
        EXPECT_FALSE(dialog->StoreSuperElement(dialog->Current));
        dialog->EditNFR->SetText("");
        ASSERT_TRUE(dialog->StoreSuperElement(dialog->Current));
        EXPECT_EQ(8, dialog->Current->ModeCount);

        // Written and read back: the matrix twice over.
        dialog->SaveFile = [&](std::string& path) {
            path = matrices;
            return true;
        };
        // Both file choosers are replaced by fixed answers that name the same file, so reading
        // returns what was just written.
        dialog->OpenFile = [&](std::string& path, int& filter) {
            path = matrices;
            filter = 1;
            return true;
        };
        dialog->OutFileBtn->click();
        dialog->InFileBtn->click();
        ASSERT_EQ(2u, dialog->Current->Matrices.size());
        EXPECT_EQ(dialog->Current->Matrices[0]->Values, dialog->Current->Matrices[1]->Values);
        EXPECT_EQ(2, dialog->cbStage->count());
        // A file that cannot be read says so and keeps the matrices.
        dialog->OpenFile = [&](std::string& path, int& filter) {
            path = (root / "none.txt").string();
            filter = 1;
            return true;
        };
        dialog->InFileBtn->click();
        EXPECT_EQ(2u, dialog->Current->Matrices.size());
        EXPECT_NE(std::string::npos, dialogs.Messages.back().find("none.txt"));
        // The matrix "Удалить" with none chosen removes nothing.
        dialog->cbStage->setCurrentIndex(-1);
        dialog->DelMatrixBtn->click();
        EXPECT_EQ(2u, dialog->Current->Matrices.size());

        dialog->cbStage->setCurrentIndex(0);
        dialog->InfoBtn->click();
        // A QPointer turns null when its window is destroyed; the check after EditMSEs relies on
        // this to see that the view went with the dialog.
        view = dialog->ViewWindow;
        ASSERT_FALSE(view.isNull());
        EXPECT_TRUE(view->isVisible());
        auto* memo = view->findChild<QPlainTextEdit*>();
        ASSERT_NE(nullptr, memo);
        EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("20 8 6 ")));
        // Six values a line, each a blank and a 14-wide field of 8 digits,
        // the last line shorter; the header counts the lines.
        const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
        const int count = static_cast<int>(dialog->Current->Matrices[0]->GetCount());
        const int full = count / 6;
        const int rest = count % 6;
        // A partly filled last line counts too: 20 values would make 3 full lines and a rest of 2,
        // so 4 rows.
        const int rows = full + (rest != 0 ? 1 : 0);
        // The header and the rows are all there is: a trailing line break would add an empty entry
        // to the split.
        ASSERT_EQ(1 + rows, lines.size());
        EXPECT_EQ(QStringLiteral("20 8 6 %1").arg(rows), lines[0]);
        // The digits start right after the point and the exponent letter is D, so 1.0 is written
        // as .10000000D+01.
        EXPECT_EQ(QStringLiteral("  .25000000D+00  .50000000D+00  .75000000D+00  .10000000D+01  .12500000D+01  .15000000D+01"),
                  lines[1]);
        // A rest of 2 gives 2 * 15 = 30 characters; a rest of 0 means that the last line is full
        // and has 90.
        EXPECT_EQ((rest != 0 ? rest : 6) * 15, lines.last().size());
        dialog->OkBtn->click();
    });
    document->EditMSEs();
    EXPECT_EQ(1, shown);
    EXPECT_TRUE(view.isNull());
    ASSERT_EQ(1, document->UMSEList.GetCount());
    const TMSE* mse = document->UMSEList.At(0);
    EXPECT_STREQ("Насос", mse->GetName());
    ASSERT_EQ(2u, mse->Nodes.size());
    EXPECT_EQ(5, mse->Nodes[0].Number);
    EXPECT_EQ(7, mse->Nodes[1].Number);
    EXPECT_EQ(8, mse->ModeCount);
    EXPECT_EQ(2u, mse->Matrices.size());
    EXPECT_TRUE(document->IsModified());
}

TEST_F(MSEWindowsTest, OnlyOneOutputSuperelementIsFlagged)
{
    Open();
    document->FMSEList.DeleteAll();
    int shown = 0;
    TModalStep step([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TOutMSEsDlg*>(modal);
        if (dialog == nullptr || shown++ != 0)
            return;
        EXPECT_EQ(ToQString("Формирование матричных суперэлементов"), dialog->windowTitle());
        EXPECT_EQ(nullptr, dialog->InFileBtn);
        for (int i = 0; i < 3; ++i) {
            dialog->NewBtn->click();
            dialog->EditFileName->setText(QStringLiteral("se.txt"));
            dialog->EditNFR->SetText("4");
        }
        // A new one takes the flag from the others.
        int flagged = 0;
        for (int i = 0; i < dialog->cbSEs->count(); ++i)
            flagged += dialog->cbSEs->item(i)->checkState() == Qt::Checked ? 1 : 0;
        EXPECT_EQ(1, flagged);
        // The third entry holds the flag as the last one made; checking the first must take it
        // away again.
        dialog->cbSEs->item(0)->setCheckState(Qt::Checked);
        EXPECT_EQ(Qt::Unchecked, dialog->cbSEs->item(2)->checkState());
        dialog->OkBtn->click();
    });
    document->EditOutMSEs();
    ASSERT_EQ(3, document->FMSEList.GetCount());
    int active = 0;
    for (const TMSE* mse : document->FMSEList)
        active += mse->Active != 0 ? 1 : 0;
    // The model is checked as well as the window: one entry is active, and it is the first,
    // flagged last before OK.
    EXPECT_EQ(1, active);
    EXPECT_EQ(1, document->FMSEList.At(0)->Active);
    EXPECT_STREQ("se.txt", document->FMSEList.At(2)->GetMatrixFileName());
}
