// "Варианты нагрузок..." and "Комбинации нагрузок..." of the started program:
// the real windows open from the pipeline window's actions, a variant added
// there is one undo step, and the variants and combinations are saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "LoadCombinationDlg.h"
#include "LoadVariant.h"
#include "LoadVariantsDlg.h"
#include "MainFormFixture.h"
#include "MyTable.h"
#include "PipelineWnd.h"
#include "ProjectWnd.h"
#include "QtAction.h"
#include "QtText.h"
#include "SelectBox.h"
#include "UndoRecord.h"

namespace {

// Opens the real modal windows through the pipeline window's actions and works them from a timer,
// since the triggering call does not return until the window is closed.
class LoadVariantsWindowTest : public MainFormTest {
protected:
    void TearDown() override
    {
        // AskName is a static member and would keep this test's answer for later tests in the same
        // process.
        TLoadVariantsDlg::AskName = nullptr;
        MainFormTest::TearDown();
    }
    // Triggers the action and runs the step on the modal window of the class.
    template <class Dialog> bool Run(const char* actionName, const std::function<void(Dialog&)>& step)
    {
        TProjectWnd* project = form->GetMainProjectWindow();
        EXPECT_NE(nullptr, project);
        // The ASSERT macros return without a value and cannot be used in a function returning
        // bool, so the pointers are expected and then tested by hand.
        if (project == nullptr || project->GetViewWindow() == nullptr)
            return false;
        TQtAction* action = project->GetViewWindow()->FindWindowAction(actionName);
        EXPECT_NE(nullptr, action) << actionName;
        if (action == nullptr)
            return false;
        // The update handler is run by hand, so that isEnabled reads a state that fits the current
        // document.
        action->OnUpdate(*action);
        EXPECT_TRUE(action->isEnabled()) << actionName;
        bool seen = false;
        QTimer timer;
        timer.setInterval(10);
        // The lambda refers to locals of Run; that holds because the timer is itself a local and
        // its connection ends with it.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
            // With no modal window yet, or one of another class, the cast gives null and the next
            // tick, 10 ms later, looks again.
            if (dialog == nullptr)
                return;
            // The timer stops before the step, which may process events itself; a further tick
            // would run the step a second time.
            timer.stop();
            seen = true;
            step(*dialog);
            // A step that leaves the window open would keep trigger from returning, so the window
            // is rejected.
            if (dialog->isVisible())
                dialog->reject();
        });
        // The timer starts before the trigger, since its ticks are delivered by the modal window's
        // own event loop.
        timer.start();
        action->trigger();
        return seen;
    }
};

TEST_F(LoadVariantsWindowTest, AVariantAddedInTheWindowIsOneUndoStepAndIsSaved)
{
    StartProject({Example()});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    // The old count also serves as the zero-based index of the new variant: with 2 variants
    // before, the added one is index 2 in CurrentVariant, in the box and in the saved list.
    const int variants = document->LoadVariants.GetCount();
    const int steps = document->GetUndoList().GetCount();
    // The name prompt is replaced by a fixed answer: the name goes out through the last parameter,
    // and true stands for accepted.
    TLoadVariantsDlg::AskName = [](QWidget*, const std::string&, std::string& name) {
        name = "Испытания";
        return true;
    };
    ASSERT_TRUE(Run<TLoadVariantsDlg>("LoadVariantsAction", [&](TLoadVariantsDlg& dialog) {
        QTest::mouseClick(dialog.AddBtn, Qt::LeftButton);
        EXPECT_EQ(variants + 1, dialog.ListBox1->count());
        QTest::mouseClick(dialog.OkBtn, Qt::LeftButton);
    }));
    ASSERT_EQ(variants + 1, document->LoadVariants.GetCount());
    EXPECT_EQ(variants, document->CurrentVariant) << "the new line was selected at closing";
    // The main window's variant box follows at once.
    ASSERT_EQ(variants + 1, form->LoadVariantBox->GetCount());
    EXPECT_EQ(variants, form->LoadVariantBox->GetItemIndex());
    EXPECT_NE(std::string::npos, form->LoadVariantBox->GetEntryText(variants).find("Испытания"));
    ASSERT_EQ(steps + 1, document->GetUndoList().GetCount());
    EXPECT_STREQ("Добавление варианта нагрузки", document->GetUndoList().Last()->GetName());
    // A combination holds one factor per variant, so adding a variant must widen them all, and the
    // undo must narrow them again.
    for (const TLoadCombination* combination : document->LoadCombinations)
        EXPECT_EQ(variants + 1, combination->GetFactorCount());
    document->Undo();
    EXPECT_EQ(variants, document->LoadVariants.GetCount());
    EXPECT_EQ(variants, form->LoadVariantBox->GetCount()) << "the box follows the undo";
    for (const TLoadCombination* combination : document->LoadCombinations)
        EXPECT_EQ(variants, combination->GetFactorCount());
    document->Redo();
    ASSERT_EQ(variants + 1, document->LoadVariants.GetCount());
    EXPECT_EQ(variants + 1, form->LoadVariantBox->GetCount()) << "and the redo";

    // A combination added in its window lands on OK.
    const int combinations = document->LoadCombinations.GetCount();
    ASSERT_TRUE(Run<TLoadCombinationDlg>("LoadCombinationsAction", [&](TLoadCombinationDlg& dialog) {
        dialog.InsertCombination("Проверка");
        QTest::mouseClick(dialog.OkBtn, Qt::LeftButton);
    }));
    ASSERT_EQ(combinations + 1, document->LoadCombinations.GetCount());

    const std::string path = (root / "saved.kep").string();
    ASSERT_TRUE(document->Save(path.c_str()));
    // A second document reads the file, so the checks below see what was saved and not what is
    // still in memory.
    TPipelineDoc reopened;
    ASSERT_TRUE(reopened.Open(path.c_str()));
    ASSERT_EQ(variants + 1, reopened.LoadVariants.GetCount());
    EXPECT_STREQ("Испытания", reopened.LoadVariants.At(variants)->GetName());
    ASSERT_EQ(combinations + 1, reopened.LoadCombinations.GetCount());
    const TLoadCombination* added = reopened.LoadCombinations.At(reopened.LoadCombinations.GetCount() - 1);
    EXPECT_STREQ("Проверка", added->GetName());
    // The new combination has factor 1 for all variants, the added one included: 2 variants before
    // give {1, 1, 1}.
    EXPECT_EQ(std::vector<float>(static_cast<std::size_t>(variants + 1), 1.0f), added->GetFactors());
}

} // namespace

// The data menu names the three lists as their windows do.
TEST_F(LoadVariantsWindowTest, TheDataMenuNamesTheListsAsTheirWindows)
{
    StartProject({Example()});
    TProjectWnd* project = form->GetMainProjectWindow();
    ASSERT_NE(nullptr, project);
    ASSERT_NE(nullptr, project->GetViewWindow());
    const struct {
        const char* action;
        const char* caption;
    } cases[] = {{"LoadVariantsAction", "Варианты нагрузок..."},
                 {"LoadCombinationsAction", "Комбинации нагрузок..."},
                 {"NkolcSortAction", "Сортамент металлопроката..."}};
    for (const auto& c : cases) {
        TQtAction* action = project->GetViewWindow()->FindWindowAction(c.action);
        ASSERT_NE(nullptr, action) << c.action;
        // The captions are compared whole, the three dots included.
        EXPECT_EQ(ToQString(c.caption), action->text()) << c.action;
    }
}
