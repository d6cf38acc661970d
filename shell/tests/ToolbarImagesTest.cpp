// The main window of each edition started as the program starts it: every
// button of its toolbars shows an image, with the command's caption as tip.
#include <gtest/gtest.h>

#include <QAction>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "ControlDialogs.h"
#include "EditionSettings.h"
#include "GModelWnd.h"
#include "Kestrune.h"
#include "MainForm.h"
#include "RecordingDialogs.h"
#include "PipelineDoc.h"
#include "ProjectDoc.h"
#include "ProjectWnd.h"
#include "QtText.h"
#include "Toolbar98.h"
#include "ToolbarsManager.h"

namespace {
namespace fs = std::filesystem;

// Qt marks the shortcut letter in a caption with an ampersand. Tips are expected without it, so it
// is removed from a copy of the text before comparing.
QString CaptionWithoutMnemonic(const QAction* action)
{
    QString caption = action->text();
    return caption.remove(QLatin1Char('&'));
}
} // namespace

TEST(ToolbarImagesTest, EveryToolbarButtonOfEveryEditionShowsAnImageWithItsCaptionAsTip)
{
    char pattern[] = "/tmp/kestrune-images-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    // Has to be set before the first window starts, so that settings are looked up in the empty
    // folder and not in the user's own.
    setenv("XDG_CONFIG_HOME", pattern, 1);
    TRecordingDialogs dialogs;
    // Any question asked during start or closing is answered at once with No, since nobody is
    // there to respond.
    dialogs.Answer = idNo;
    struct TCase {
        const char* Argument;
        const char* Toolbar; // one the edition has
        // A lower bound, not an exact count. It keeps the checks inside the loops from passing
        // merely because few or no buttons were found.
        int LeastButtons;
    };
    for (const TCase& c : {TCase{"-none", "SuportsToolbar", 150}, TCase{"-orviastd", "ViewsToolbar", 20},
                           TCase{"-veltor", "ConstructionBar", 100}}) {
        TProjectDoc document;
        // Declared after document, so each round destroys the window before the document it shows.
        std::unique_ptr<TMainForm> form(StartMainWindow(document, {"kestrune", c.Argument}, true));
        ASSERT_NE(nullptr, form->FindToolbar(c.Toolbar)) << c.Argument;
        int buttons = 0;
        for (TToolbar98* toolbar : ChildrenOf<TToolbar98>(form.get()))
            for (int i = 0; i < toolbar->ControlCount(); ++i) {
                // A toolbar may hold controls other than buttons; the cast gives null for those
                // and they are neither counted nor checked.
                auto* button = dynamic_cast<TToolbarButton98*>(toolbar->ControlAt(i));
                if (button == nullptr)
                    continue;
                ++buttons;
                ASSERT_NE(nullptr, button->Action()) << FromQString(toolbar->objectName());
                const std::string where = std::string(c.Argument) + " " + FromQString(toolbar->objectName()) + " " +
                                          FromQString(button->Action()->objectName());
                // The action and the button are checked separately, because a button can carry an
                // icon of its own.
                EXPECT_FALSE(button->Action()->icon().isNull()) << where;
                EXPECT_FALSE(button->icon().isNull()) << where;
                EXPECT_EQ(Qt::ToolButtonIconOnly, button->toolButtonStyle()) << where;
                EXPECT_EQ(CaptionWithoutMnemonic(button->Action()), button->toolTip()) << where;
                EXPECT_LE(button->sizeHint().width(), 40) << where << ": a column of images, not of words";
            }
        EXPECT_GE(buttons, c.LeastButtons) << c.Argument;
        // The customisation catalogue: each edition's lists in their order,
        // each once, however often the edition is applied.
        auto* manager = dynamic_cast<TToolsbarManager*>(form->findChild<QObject*>(QStringLiteral("ToolsbarManager")));
        ASSERT_NE(nullptr, manager) << c.Argument;
        TGModelWnd* window = form->GetMainProjectWindow()->GetViewWindow();
        ASSERT_NE(nullptr, window) << c.Argument;
        TActionList* const frame = &form->ActionListFrame;
        TActionList* const gl = &window->GetActions();
        TActionList* const pipeline = &window->GetPipelineActions();
        TActionList* const orvia = &window->GetOrviaActions();
        // The vectors are compared element by element, so order counts as well as content. Mode 1
        // leaves out the frame's list, mode 2 has six lists, and other modes have three.
        const std::vector<TActionList*> expected =
            EditionMode == 1   ? std::vector<TActionList*>{gl, orvia}
            : EditionMode == 2 ? std::vector<TActionList*>{frame, gl, orvia, pipeline, &window->GetGridActions(),
                                                           &window->GetGModelActions()}
                               : std::vector<TActionList*>{frame, gl, pipeline};
        const std::vector<TActionList*> lists = manager->ActionListCollection();
        EXPECT_EQ(expected, lists) << c.Argument;
        // Applying the same edition again must replace the catalogue's lists, not append to them.
        form->ApplyEdition(EditionMode);
        EXPECT_EQ(lists, manager->ActionListCollection()) << c.Argument;
    }
    // The edition and its settings are process-wide and were changed by the last round, so they
    // are reset for tests that run later in this program.
    ResetEditionSettings();
    EditionMode = 0;
    unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(pattern);
}
