/*
 * Runs the OpenGL window's command actions, the start values of the display settings and the scale
 * question through real Qt objects. Commands are fetched by name from the window's action list and
 * triggered, and the effect is read from a view made for the test or from a recorder that replaces
 * the message boxes. The scale question blocks in a modal dialog, so its answer has to be
 * scheduled before the question is asked.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "ControlDialogs.h"
#include "MashtabDlg.h"
#include "OpenGLView.h"
#include "OpenGLWidget.h"
#include "OpenGLWnd.h"
#include "ProgramSettings.h"
#include "QtText.h"
#include "TextError.h"

namespace {

// Counts the standard views asked for.
class TCountingView : public TOpenGLView {
public:
    void ViewZplusExecute() override { ++ZplusCalls; }
    // Throws on purpose, so that triggering the redraw command shows what the window does with a
    // thrown text.
    void RedrawExecute() override { ThrowText("Нет данных для отображения"); }
    int ZplusCalls = 0;
};

} // namespace

TEST(OpenGLWndTest, BindsTheViewCommandsInTableOrder)
{
    auto* view = new TCountingView;
    TOpenGLWnd window(view);
    window.FormCreate();
    // The second call must not add the actions again: the list is later compared with
    // OpenGLWndActionCount.
    window.FormCreate();
    EXPECT_EQ(view, window.GetViewControl()->GetView());
    std::vector<std::string> names;
    for (TAction* action : window.GetActions().Actions())
        names.push_back(action->GetName());
    ASSERT_EQ(size_t(OpenGLWndActionCount), names.size());
    EXPECT_EQ("PrintAction", names.front());
    EXPECT_EQ("ViewAllAction", names[7]);
    EXPECT_EQ("ViewXplusAction", names[8]);
    EXPECT_EQ("PageSetupAction", names.back());
    // The view's 25 pairs and the main window's print and page setup are
    // bound; the window commands run on their own, the document's and the
    // descendants' commands wait for their windows.
    int bound = 0;
    for (TAction* action : window.GetActions().Actions())
        bound += action->GetBinding() != nullptr ? 1 : 0;
    EXPECT_EQ(27, bound);
    EXPECT_EQ(nullptr, window.GetActions().FindAction("CopyPictureAction")->GetBinding());
    EXPECT_EQ(nullptr, window.GetActions().FindAction("TopAxleXAction")); // not a command of the form

    auto* zplus = dynamic_cast<TQtAction*>(window.GetActions().FindAction("ViewZplusAction"));
    ASSERT_NE(nullptr, zplus);
    EXPECT_EQ("Вид Z+", zplus->GetCaption());
    zplus->trigger();
    EXPECT_EQ(1, view->ZplusCalls); // reaches the descendant's override

    auto* undo = dynamic_cast<TQtAction*>(window.GetActions().FindAction("UndoViewAction"));
    // The action states are refreshed by UpdateAll, so it is called before each look at isEnabled
    // or isChecked. Undo is off until SaveViewState has stored a view to go back to.
    window.GetActions().UpdateAll();
    EXPECT_FALSE(undo->isEnabled());
    view->SaveViewState();
    window.GetActions().UpdateAll();
    EXPECT_TRUE(undo->isEnabled());
    auto* rotate = dynamic_cast<TQtAction*>(window.GetActions().FindAction("DynamicRotateAction"));
    rotate->trigger();
    window.GetActions().UpdateAll();
    EXPECT_EQ(3, view->GetMouseMode());
    EXPECT_TRUE(rotate->isChecked());
}

namespace {

class TRecordingDialogs : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int flags) override
    {
        // Keeps the text and the flags and answers at once, so no real box can block the test.
        Messages.push_back(text);
        Flags = flags;
        return idOk;
    }
    void ShowTrayBalloon(const char*, const char*, int) override {}
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
    std::vector<std::string> Messages;
    int Flags = 0;
};

} // namespace

TEST(OpenGLWndTest, ThrownTextsOfACommandAreShownNotPassedOn)
{
    TRecordingDialogs dialogs;
    SetControlDialogs(&dialogs);
    TOpenGLWnd window(new TCountingView);
    auto* redraw = dynamic_cast<TQtAction*>(window.GetActions().FindAction("RedrawAction"));
    ASSERT_NE(nullptr, redraw);
    redraw->trigger();
    // The recorder is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    SetControlDialogs(nullptr);
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_EQ("Нет данных для отображения", dialogs.Messages[0]);
    // The mask keeps bits 4 to 7 of the flags, so only the icon is compared and the other flags
    // may be anything.
    EXPECT_EQ(int(mbIconError), dialogs.Flags & 0xF0);
}

// Reads the globals as they stand, without a reset, so whatever runs earlier in the same process
// and changes them has to put them back.
TEST(OpenGLWndTest, SettingsStartWithTheirDefaults)
{
    EXPECT_FALSE(ExtendedGL);
    EXPECT_EQ(2, FramesCount);
    EXPECT_TRUE(GradientBackground);
    EXPECT_EQ(0xFFFFFFu, color_background_top);
    EXPECT_EQ(0xFFFFFFu, color_background_bottom);
    EXPECT_EQ(0x00FFFFu, color_select);
}

namespace {

// Answers the next modal dialog with a text, by OK or Cancel.
void AnswerNextDialog(const QString& text, bool ok)
{
    // The zero timer fires once an event loop runs, which is inside the modal dialog. By then this
    // function has returned, hence the captures by value.
    QTimer::singleShot(0, [text, ok] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        if (auto* box = dialog->findChild<QComboBox*>(QStringLiteral("MBox")))
            box->setEditText(text);
        // OK through its button; a refused text leaves it open, then closed.
        if (auto* button = dialog->findChild<QPushButton*>(QStringLiteral("OkBtn")); ok && button != nullptr)
            button->click();
        // An accepted dialog is already hidden here and is left alone. Without the reject, a
        // refused text would keep the modal loop running and AskScale would not return.
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

TEST(OpenGLWndTest, AskScaleReplacesTheValueOnlyWhenConfirmedAndChanged)
{
    InstallMashtabDlg();
    float scale = 100.0f;
    AnswerNextDialog(QStringLiteral("250"), true);
    EXPECT_TRUE(AskScale(scale));
    EXPECT_FLOAT_EQ(250.0f, scale);
    AnswerNextDialog(QStringLiteral("7"), false);
    EXPECT_FALSE(AskScale(scale));
    EXPECT_FLOAT_EQ(250.0f, scale);
    AnswerNextDialog(QStringLiteral("250"), true);
    EXPECT_FALSE(AskScale(scale)); // the same value
    AnswerNextDialog(QStringLiteral("abc"), true);
    EXPECT_FALSE(AskScale(scale)); // not a number: kept
    AnswerNextDialog(QStringLiteral("-5"), true);
    EXPECT_FALSE(AskScale(scale)); // not above zero: kept
    EXPECT_FLOAT_EQ(250.0f, scale);
    // Built directly and not shown, so only its initial state is read. That is why isHidden is
    // asked: it tells whether the box itself was hidden, while isVisible would be false for any
    // child of an unshown dialog.
    TMashtabDlg dialog(1.5e-7f);
    EXPECT_EQ(std::string("1.5e-07"), FromQString(dialog.MBox->currentText()));
    EXPECT_TRUE(dialog.cbAuto->isHidden());
}
