// "Материалы..." of the started program: the real list, a deletion that
// renumbers the segments' materials, and a material in use that stays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "DataLaunchers.h"
#include "MainFormFixture.h"
#include "Mat.h"
#include "MaterialsDlg.h"
#include "PipelineWnd.h"
#include "ProjectWnd.h"
#include "QtAction.h"
#include "QtText.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"

namespace {

// Adds two helpers to the main window fixture: one collects the segments whose material numbers
// are checked, the other runs a step inside the modal materials dialog.
class MaterialsWindowTest : public MainFormTest {
protected:
    // Lists the segments in the order of runs and sections, skipping sections without one. The
    // pointers still belong to the document. The test assigns and checks numbers by position in
    // this list.
    std::vector<TSegment*> Segments()
    {
        std::vector<TSegment*> found;
        for (TSuperElement* run : document->GetRuns())
            for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
                if (TSegment* segment = run->GetSection(i)->Segment)
                    found.push_back(segment);
        return found;
    }
    // The dialog opened from the pipeline window's action, driven by the step.
    bool Open(const std::function<void(TMaterialsDlg&)>& step)
    {
        TQtAction* action = form->GetMainProjectWindow()->GetViewWindow()->FindWindowAction("MaterialsAction");
        EXPECT_NE(nullptr, action);
        if (action == nullptr)
            return false;
        bool seen = false;
        // The timer can live on the stack and capture by reference, because trigger below returns
        // only when the dialog has closed.
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dialog = dynamic_cast<TMaterialsDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            // Stopped first, so that an event loop started by the step cannot run the step again.
            timer.stop();
            seen = true;
            step(*dialog);
            // A step may close the dialog itself; if it did not, OK ends the modal loop and lets
            // trigger return.
            if (dialog->isVisible())
                dialog->OkBtn->click();
        });
        timer.start();
        action->trigger();
        return seen;
    }
};

TEST_F(MaterialsWindowTest, DeletingAnUnusedMaterialRenumbersTheSegments)
{
    StartProject({Example()});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    ASSERT_NE(nullptr, form->GetMainProjectWindow());
    while (document->Materials.GetCount() < 4)
        document->Materials.Append(TMat::CreateForNorm(document->NormCode));
    // DeleteMaterial takes a number counted from 1, so GetCount() names the last material, while
    // At counts from 0.
    while (document->Materials.GetCount() > 4)
        document->DeleteMaterial(document->Materials.GetCount());
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        document->Materials.At(i)->SetName(names[i]);
    std::vector<TSegment*> segments = Segments();
    ASSERT_GE(segments.size(), 3u);
    // Numbers counted from 1: A, C and D are in use and B, number 2, is not. At least three
    // segments are needed for each of the three to occur.
    const std::int32_t used[] = {1, 3, 4};
    for (std::size_t i = 0; i < segments.size(); ++i)
        segments[i]->MatDB = used[i % 3];

    ASSERT_TRUE(Open([&](TMaterialsDlg& dialog) {
        EXPECT_EQ(ToQString("Материалы"), dialog.windowTitle());
        ASSERT_EQ(4, dialog.ListBox1->count());
        // A material in use stays.
        dialog.ListBox1->setCurrentRow(2);
        dialog.DelAction->trigger();
        EXPECT_EQ(4, dialog.ListBox1->count());
        ASSERT_FALSE(dialogs.Balloons.empty());
        EXPECT_EQ("Данный материал используется в модели. Его удалить нельзя!", dialogs.Balloons.back());
        dialog.ListBox1->setCurrentRow(1);
        dialog.DelAction->trigger();
        ASSERT_EQ(3, dialog.ListBox1->count());
        // rfind with position 0 checks the beginning of the text only: the lines must start with
        // "1. ", "2. " and "3. " without a gap.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(0, FromQString(dialog.ListBox1->item(i)->text()).rfind(std::to_string(i + 1) + ". ", 0))
                << FromQString(dialog.ListBox1->item(i)->text());
        dialog.ListBox1->setCurrentRow(-1);
        EXPECT_FALSE(dialog.EditAction->isEnabled());
        EXPECT_FALSE(dialog.DelAction->isEnabled());
        // Left selected for the OK that Open clicks after this step; the check of
        // LastChosenMaterial expects this line.
        dialog.ListBox1->setCurrentRow(2);
    }));
    ASSERT_EQ(3, document->Materials.GetCount());
    EXPECT_EQ("A", document->Materials.At(0)->Name);
    EXPECT_EQ("C", document->Materials.At(1)->Name);
    EXPECT_EQ("D", document->Materials.At(2)->Name);
    // With number 2 gone, 1 stays, 3 becomes 2 and 4 becomes 3, so each segment keeps the material
    // it had.
    const std::int32_t renumbered[] = {1, 2, 3};
    for (std::size_t i = 0; i < segments.size(); ++i)
        EXPECT_EQ(renumbered[i % 3], segments[i]->MatDB) << i;
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(2, LastChosenMaterial) << "the line selected at OK is remembered";
    // The remembered line is a global, reset here so that it does not carry over into other tests.
    LastChosenMaterial = 0;
}

TEST(MaterialLineTest, TheRememberedLineIsClampedToTheList)
{
    // Below the list gives the first line, beyond it the last (5 of 3 gives 2), and an empty list
    // gives -1, no line at all.
    struct {
        std::int32_t Line, Count, Expected;
    } cases[] = {{-1, 3, 0}, {5, 3, 2}, {1, 3, 1}, {0, 0, -1}, {-1, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.Expected, ClampMaterialLine(c.Line, c.Count)) << c.Line << " of " << c.Count;
}

} // namespace
