// "Сортамент..." of the started program: entries made by hand (the form
// refuses a zero area) and from a scripted profile row of the database (the
// same row twice gives one entry), an edit of the name and a deletion.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "DataLaunchers.h"
#include "DetailSortDlg.h"
#include "MainFormFixture.h"
#include "Nkolc.h"
#include "NkolcSortDlg.h"
#include "PipelineWnd.h"
#include "ProjectWnd.h"
#include "QtAction.h"
#include "QtText.h"

namespace {

// Works through the rolled-section list with its real modal dialogs and checks the entries left in
// the document. A modal dialog blocks the call that opened it, so a timer looks for the active
// modal widget every 10 ms and passes it to a step, which picks its dialog by type. In the first
// test a shared stage number hands control from the list's step to the entry form's step and back.
// Profile rows come from a scripted TModalDialogs that is installed only while the database
// command runs.
class TLevel {
public:
    explicit TLevel(std::function<void(QWidget*)> step) : m_Step(std::move(step))
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget())
                m_Step(modal);
        });
        m_Timer.start(10);
    }

private:
    std::function<void(QWidget*)> m_Step;
    QTimer m_Timer;
};

// A profile row in the table's own units: kg/m, cm2, cm4.
struct TProfileRows : public TModalDialogs {
    int RunDetailSortDlg(TDetailSortRequest& request) override
    {
        auto* profile = dynamic_cast<TNkolc*>(request.Target);
        // Any request other than a profile choice into a TNkolc is cancelled, so a wrong call adds
        // no entry.
        if (request.Kind != 18 || request.Mode != 0 || profile == nullptr)
            return ModalResultCancel;
        // The incoming row is noted before the answer below overwrites it with 4. The second
        // request must then arrive with 4.
        InitialRows.push_back(request.InitialRow);
        profile->Qmat = 21.0f;
        profile->Area = 26.8f;
        profile->Ix = 1840.0f;
        profile->Iy = 115.0f;
        profile->Ik = 6.9f;
        profile->ShearX = 1.2f;
        profile->ShearY = 2.1f;
        request.Texts["Название"] = "Двутавр 20";
        request.InitialRow = 4;
        return ModalResultOk;
    }
    std::vector<int> InitialRows;
};

std::vector<std::string> Lines(const QListWidget& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.count(); ++i)
        lines.push_back(FromQString(list.item(i)->text()));
    return lines;
}

TEST_F(MainFormTest, TheProfileListAddsEditsAndDeletesItsEntries)
{
    StartProject({Example()});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    document->RolledSections.DeleteAll();
    // Cleared so that the modified flag checked at the end can come only from the work in the
    // dialogs.
    document->SetModified(0);
    // This global outlives a single test. Reset to 0, it makes the first request arrive with row
    // -1.
    LastChosenSectionRow = 0;
    // The window's action is kept hidden; its command opens the list.
    TQtAction* action = form->GetMainProjectWindow()->GetViewWindow()->FindWindowAction("NkolcSortAction");
    ASSERT_NE(nullptr, action);

    int stage = 0;
    // Two pollers are needed: the list's step is still running while the entry form is open, and
    // Qt does not deliver a timer's event again inside its own handler.
    TLevel editor([&](QWidget* modal) {
        auto* entryForm = dynamic_cast<TRolledSteelDlg*>(modal);
        if (entryForm == nullptr)
            return;
        if (stage == 1) {
            // The stage moves on before the work starts, so a later tick finds nothing to do.
            stage = 2;
            entryForm->EditName->setText(ToQString("Уголок 50x5"));
            entryForm->EditQmat->SetValue(0.0377f);
            // The area is still unset here. The form must refuse and stay open, and the same form
            // then accepts OK once the values are filled in.
            entryForm->OKBtnClick();
            EXPECT_TRUE(entryForm->isVisible()) << "a section without area";
            // Values in internal units, shown in the current ones.
            entryForm->EditArea->SetValue(0.00048f);
            entryForm->EditIx->SetValue(1.1e-7f);
            entryForm->EditIy->SetValue(1.1e-7f);
            entryForm->EditIk->SetValue(4e-9f);
            entryForm->OKBtnClick();
            EXPECT_FALSE(entryForm->isVisible());
        } else if (stage == 3) {
            stage = 4;
            EXPECT_EQ(ToQString("Уголок 50x5"), entryForm->EditName->text());
            entryForm->EditName->setText(ToQString("Уголок 50x5 ГОСТ 8509"));
            entryForm->OKBtnClick();
        }
    });
    TLevel list([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TNkolcSortDlg*>(modal);
        if (dialog == nullptr || stage != 0)
            return;
        stage = 1;
        EXPECT_EQ(ToQString("Металлопрокат"), dialog->windowTitle());
        EXPECT_FALSE(dialog->FileBtn->isVisibleTo(dialog));
        EXPECT_FALSE(dialog->EditAction->isEnabled()) << "no line selected";
        dialog->NewItem->trigger();
        // The trigger returns only after the entry form has closed, so the other step has already
        // set 2.
        EXPECT_EQ(2, stage);
        EXPECT_EQ((std::vector<std::string>{"1. Уголок 50x5"}), Lines(*dialog->ListBox1));
        EXPECT_TRUE(dialog->DelAction->isEnabled());
        TProfileRows rows;
        InstalledModalDialogs = &rows;
        dialog->NewFromlDBItem->trigger();
        dialog->NewFromlDBItem->trigger();
        // Taken out again before the handler ends, since the scripted object is a local variable.
        InstalledModalDialogs = nullptr;
        EXPECT_EQ((std::vector<int>{-1, 4}), rows.InitialRows) << "the row chosen last is preselected";
        EXPECT_EQ((std::vector<std::string>{"1. Уголок 50x5", "2. Двутавр 20"}), Lines(*dialog->ListBox1));
        // Picking the same row again adds nothing, and the current line is the entry made by the
        // first pick.
        EXPECT_EQ(1, dialog->ListBox1->currentRow());
        dialog->ListBox1->setCurrentRow(0);
        stage = 3;
        dialog->EditAction->trigger();
        EXPECT_EQ(4, stage);
        dialog->ListBox1->setCurrentRow(1);
        dialog->DelAction->trigger();
        EXPECT_EQ((std::vector<std::string>{"1. Уголок 50x5 ГОСТ 8509"}), Lines(*dialog->ListBox1));
        stage = 5;
        // Escape closes the list, and the checks after the call show that the entries made so far
        // are kept.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Blocks until the list closes, so every step above runs inside this call. Stage 5 afterwards
    // proves that they all ran.
    document->EditNkolcSort();
    EXPECT_EQ(5, stage);
    ASSERT_EQ(1, document->RolledSections.GetCount());
    const TRolledSteelSection& kept = *document->RolledSections.At(0);
    // The stored name has no "1. " in front: the number in the list is added for display.
    EXPECT_EQ("Уголок 50x5 ГОСТ 8509", kept.Name);
    EXPECT_FLOAT_EQ(0.00048f, kept.Area);
    EXPECT_FLOAT_EQ(4e-9f, kept.Ik);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(63, document->GetStaleResults());
}

// The database row in internal units: kg/m to kN/m, cm2 to m2, cm4 to m4.
TEST_F(MainFormTest, AProfileFromTheDatabaseTakesTheSectionValues)
{
    StartProject({Example()});
    document->RolledSections.DeleteAll();
    bool seen = false;
    TLevel list([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TNkolcSortDlg*>(modal);
        if (dialog == nullptr || seen)
            return;
        // Set before the nested trigger, so that a later tick cannot add a second entry.
        seen = true;
        TProfileRows rows;
        InstalledModalDialogs = &rows;
        dialog->NewFromlDBItem->trigger();
        InstalledModalDialogs = nullptr;
        dialog->OkBtn->click();
    });
    document->EditNkolcSort();
    ASSERT_TRUE(seen);
    ASSERT_EQ(1, document->RolledSections.GetCount());
    const TRolledSteelSection& entry = *document->RolledSections.At(0);
    EXPECT_EQ("Двутавр 20", entry.Name);
    // 21 kg/m gives 0.20601 kN/m, and 26.8 cm2 gives 0.00268 m2. Each tolerance is well below its
    // value, so a wrong power of ten fails.
    EXPECT_NEAR(21.0 * 0.00981, entry.Qmat, 1e-6);
    EXPECT_NEAR(26.8e-4, entry.Area, 1e-9);
    EXPECT_NEAR(1840e-8, entry.Ix, 1e-12);
    EXPECT_NEAR(115e-8, entry.Iy, 1e-12);
    EXPECT_NEAR(6.9e-8, entry.Ik, 1e-12);
    // The shear factors have no unit and arrive unscaled.
    EXPECT_FLOAT_EQ(1.2f, entry.ShearX);
    EXPECT_FLOAT_EQ(2.1f, entry.ShearY);
}

} // namespace
