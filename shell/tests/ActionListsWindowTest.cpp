// "Из проекта ..." of the action lists in the started program: the lists
// opened by their commands choose the other project in the program's own
// project dialog, and its actions are appended, numbered after the present
// ones.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "DynAffect.h"
#include "DynAffectsDialog.h"
#include "FolderTreeView.h"
#include "MainFormFixture.h"
#include "OpenProjectDlg.h"
#include "PipelineWnd.h"
#include "ProjectWnd.h"
#include "QtAction.h"
#include "QtText.h"
#include "VibrAffect.h"
#include "VibrAffectsDialog.h"

namespace {

// A timer per nesting level of modal windows: a timer does not fire again
// while its own handler waits in a dialog.
class TModalStep {
public:
    explicit TModalStep(std::function<void(QWidget*)> step) : m_Step(std::move(step))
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

std::vector<std::string> Lines(const QListWidget& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.count(); ++i)
        lines.push_back(FromQString(list.item(i)->text()));
    return lines;
}

class ActionListsWindowTest : public MainFormTest {
protected:
    void Open()
    {
        StartProject({Example()});
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
        document->DynAffects.DeleteAll();
        document->VibrAffects.DeleteAll();
        auto* pressure = new TDynAffect();
        pressure->Init(DynPressure);
        document->DynAffects.Append(pressure);
        document->VibrAffects.Append(new TVibrAffect());
        document->SetModified(0);
    }
    void Trigger(const char* name)
    {
        TQtAction* action = form->GetMainProjectWindow()->GetViewWindow()->FindWindowAction(name);
        ASSERT_NE(nullptr, action);
        action->OnUpdate(*action);
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }
    // Another project with a force by projections, then one by modulus, and
    // two vibration actions.
    fs::path WriteSourceProject()
    {
        fs::create_directories(root / "source");
        const fs::path path = root / "source" / "other.kep";
        TPipeline source;
        source.LoadFromFile(Example().c_str());
        source.DynAffects.DeleteAll();
        source.VibrAffects.DeleteAll();
        for (std::int32_t kind : {DynForceProjections, DynForceModulus}) {
            auto* action = new TDynAffect();
            action->Init(kind);
            action->AppendPoint({0.5f, 2.0f, 3.0f, 4.0f});
            source.DynAffects.Append(action);
        }
        source.VibrAffects.Append(new TVibrAffect());
        source.VibrAffects.Append(new TVibrAffect());
        EXPECT_TRUE(source.SaveToFile(path.string().c_str(), CurrentProjectRelease));
        return path;
    }
    // The program's project dialog, answered with the file; false when the
    // modal window is another.
    static bool Choose(QWidget* modal, const fs::path& file)
    {
        auto* chooser = dynamic_cast<TOpenProjectDlg*>(modal);
        if (chooser == nullptr)
            return false;
        chooser->FolderTreeView1->SetPath(file.parent_path().string());
        for (int i = 0; i < chooser->FileListBox1->count(); ++i)
            if (FromQString(chooser->FileListBox1->item(i)->text()) == file.filename().string())
                chooser->FileListBox1->setCurrentRow(i);
        EXPECT_TRUE(chooser->OkBtn->isEnabled());
        chooser->OkBtn->click();
        return true;
    }
};

TEST_F(ActionListsWindowTest, TheDynamicListImportsThroughTheProgramsProjectDialog)
{
    Open();
    const fs::path source = WriteSourceProject();
    int chosen = 0;
    std::vector<std::string> before, after;
    TModalStep projectDialog([&](QWidget* modal) {
        if (Choose(modal, source))
            ++chosen;
    });
    bool listed = false;
    TModalStep list([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TDynAffectsDlg*>(modal);
        if (dialog == nullptr || listed)
            return;
        listed = true;
        before = Lines(*dialog->ListBox1);
        dialog->FileBtn->click();
        dialog->FileBtn->click(); // twice: appended again, numbered on
        after = Lines(*dialog->ListBox1);
        EXPECT_EQ(4, dialog->ListBox1->currentRow());
        dialog->OkBtn->click();
    });
    Trigger("DynAffectsAction");
    EXPECT_EQ(2, chosen);
    EXPECT_EQ(std::vector<std::string>{"№1 - динамическое давление"}, before);
    EXPECT_EQ((std::vector<std::string>{"№1 - динамическое давление", "№2 - сосред. силы (проекции)",
                                        "№3 - сосред. силы (модуль)", "№4 - сосред. силы (проекции)",
                                        "№5 - сосред. силы (модуль)"}),
              after);
    ASSERT_EQ(5, document->DynAffects.GetCount());
    const TDynAffect& moved = *document->DynAffects.At(3);
    EXPECT_EQ(DynForceProjections, moved.Kind);
    ASSERT_EQ(1, moved.GetPointCount());
    EXPECT_FLOAT_EQ(3.0f, moved.GetPoints()[0].A2);
    EXPECT_TRUE(document->IsModified());
    // The file read: no reading error was told (the preview's context may be
    // refused where there is no display, which says nothing of the import).
    for (const std::string& message : dialogs.Messages)
        EXPECT_NE(0u, message.rfind("Ошибки в файле", 0)) << message;
}

TEST_F(ActionListsWindowTest, TheVibrationListImportsThroughTheProgramsProjectDialog)
{
    Open();
    const fs::path source = WriteSourceProject();
    int chosen = 0;
    std::vector<std::string> after;
    TModalStep projectDialog([&](QWidget* modal) {
        if (Choose(modal, source))
            ++chosen;
    });
    bool listed = false;
    TModalStep list([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TVibrAffectsDlg*>(modal);
        if (dialog == nullptr || listed)
            return;
        listed = true;
        dialog->FileBtn->click();
        after = Lines(*dialog->ListBox1);
        dialog->OkBtn->click();
    });
    Trigger("VibrAffectsAction");
    EXPECT_EQ(1, chosen);
    EXPECT_EQ((std::vector<std::string>{"Вибровоздействие №1", "Вибровоздействие №2", "Вибровоздействие №3"}),
              after);
    EXPECT_EQ(3, document->VibrAffects.GetCount());
    EXPECT_TRUE(document->IsModified());
}

} // namespace
