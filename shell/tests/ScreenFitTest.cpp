// The first start on a small screen (the test runs under an X server of
// 1280 x 800): the main window and every toolbar lie within the screen, the
// toolbars above in rows that fit it, and the side toolbars no wider than
// their buttons.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QLayout>
#include <QStyle>
#include <QToolButton>
#include <map>
#include <utility>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "ControlDialogs.h"
#include "Kestrune.h"
#include "MainForm.h"
#include "RecordingDialogs.h"
#include "PipelineDoc.h"
#include "ProjectDoc.h"

namespace {
namespace fs = std::filesystem;

QString Describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
} // namespace

TEST(ScreenFitTest, AtFirstStartTheWindowAndItsToolbarsLieWithinTheScreen)
{
    char pattern[] = "/tmp/kestrune-screenfit-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    setenv("XDG_CONFIG_HOME", pattern, 1); // no kept placement
    const fs::path project = fs::path(pattern) / "example.kep";
    fs::copy_file(KESTRUNE_EXAMPLE_FILE, project);
    TRecordingDialogs dialogs;
    dialogs.Answer = idNo;
    {
        TProjectDoc document;
        std::unique_ptr<TMainForm> form(StartMainWindow(document, {"kestrune", project.string()}, true));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QTest::qWait(50);
        QCoreApplication::processEvents();

        const QRect screen = form->screen()->geometry();
        ASSERT_EQ(QSize(1280, 800), screen.size()) << "run under an X server of 1280 x 800";
        const QRect window = form->frameGeometry();
        EXPECT_TRUE(screen.contains(window)) << Describe(window).toStdString();
        EXPECT_GT(window.width(), screen.width() / 2);

        // The toolbars of one side column share its width (Qt's toolbar
        // lines do): it is the width of the widest button standing in it.
        std::map<std::pair<int, int>, int> widestOfColumn;
        const auto columnOf = [&](const QToolBar* toolbar) { return std::pair(int(form->toolBarArea(toolbar)), toolbar->x()); };
        const auto sideways = [&](const QToolBar* toolbar) {
            const Qt::ToolBarArea area = form->toolBarArea(toolbar);
            return area == Qt::LeftToolBarArea || area == Qt::RightToolBarArea;
        };
        for (QToolBar* toolbar : form->findChildren<QToolBar*>())
            if (toolbar->isVisible() && sideways(toolbar))
                for (const QToolButton* button : toolbar->findChildren<QToolButton*>())
                    if (button->isVisible())
                        widestOfColumn[columnOf(toolbar)] = std::max(widestOfColumn[columnOf(toolbar)], button->width());
        int shown = 0;
        for (QToolBar* toolbar : form->findChildren<QToolBar*>()) {
            if (!toolbar->isVisible())
                continue;
            ++shown;
            const QRect placed(toolbar->mapToGlobal(QPoint(0, 0)), toolbar->size());
            const std::string name = toolbar->objectName().toStdString();
            EXPECT_TRUE(screen.contains(placed)) << name << " at " << Describe(placed).toStdString();
            EXPECT_TRUE(window.contains(placed)) << name << " at " << Describe(placed).toStdString();
            if (!sideways(toolbar))
                continue;
            const int widest = widestOfColumn[columnOf(toolbar)];
            ASSERT_GT(widest, 0) << name;
            // The button, the toolbar's margins and its frame.
            const QMargins margins = toolbar->layout()->contentsMargins();
            const int frame = toolbar->style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, toolbar);
            const int room = widest + margins.left() + margins.right() + 2 * frame + 2;
            EXPECT_LE(toolbar->width(), room) << name << ": " << toolbar->width() << " wide, the widest button of its column "
                                              << widest;
        }
        EXPECT_GT(shown, 5);
        form.reset();
        SetCurrentDocument(nullptr);
    }
    fs::remove_all(pattern);
}
