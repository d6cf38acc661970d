// The first start under a window manager (openbox, started by the test) on
// a laptop's screen (the test runs under X servers of 1280 x 800 and
// 1280 x 768): the frame with its title bar lies within the screen's free
// area, and still does after an element has been selected with the input
// panel open; a toolbar list opened and chosen from with the X server's own
// clicks takes the entry clicked.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "ControlDialogs.h"
#include "Kestrune.h"
#include "MainForm.h"
#include "MainRefresh.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "ProjectDoc.h"
#include "ProjectView.h"
#include "ProjectWnd.h"
#include "RecordingDialogs.h"
#include "SelectBox.h"
#include "Segment.h"
#include "SuperElement.h"
#include "Toolbar98.h"

namespace {
namespace fs = std::filesystem;

QString Describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Runs a program of the X tools to its end.
bool RunTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// The window manager is up once it has named its check window on the root.
bool WaitForWindowManager()
{
    for (int i = 0; i < 100; ++i) {
        QProcess query;
        query.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (query.waitForFinished(5000) && query.readAllStandardOutput().contains("window id"))
            return true;
        QTest::qWait(100);
    }
    return false;
}

void Click(const QPoint& global)
{
    ASSERT_TRUE(RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                                    QString::number(global.y()), QStringLiteral("click"),
                                                    QStringLiteral("1")}));
}
} // namespace

TEST(FramePlacementTest, TheFrameStaysOnALaptopScreenAndAToolbarListTakesAClick)
{
    char pattern[] = "/tmp/kestrune-frame-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    setenv("XDG_CONFIG_HOME", pattern, 1); // no kept placement
    const fs::path project = fs::path(pattern) / "example.kep";
    fs::copy_file(KESTRUNE_EXAMPLE_FILE, project);
    QProcess manager;
    manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    ASSERT_TRUE(manager.waitForStarted(10000)) << "openbox";
    ASSERT_TRUE(WaitForWindowManager());
    TRecordingDialogs dialogs;
    dialogs.Answer = idNo;
    {
        TProjectDoc document;
        // As the program starts: the frame shows first, the rest and the
        // project come as soon as it is up.
        const std::vector<std::string> arguments{"kestrune", project.string()};
        std::unique_ptr<TMainForm> form(OpenMainWindow(document, arguments));
        form->show();
        FinishMainWindow(*form, arguments, true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        const QRect room = form->screen()->availableGeometry();
        // The window manager frames the window after it has mapped it; at
        // no moment in between does the frame pass the screen's edge.
        QString passed;
        for (QElapsedTimer clock; !clock.isValid() || clock.elapsed() < 2500;) {
            if (!clock.isValid())
                clock.start();
            if (!room.contains(form->frameGeometry()) && passed.isEmpty())
                passed = Describe(form->frameGeometry());
            QTest::qWait(5);
        }
        EXPECT_TRUE(passed.isEmpty()) << "the frame passed the screen's edge: " << passed.toStdString();
        ASSERT_EQ(1280, room.width());
        ASSERT_TRUE(room.height() == 800 || room.height() == 768) << room.height();
        QRect frame = form->frameGeometry();
        ASSERT_GT(frame.height(), form->geometry().height()) << "the window manager gave no title bar";
        EXPECT_TRUE(room.contains(frame)) << Describe(frame).toStdString();
        EXPECT_GT(frame.height(), room.height() * 9 / 10) << "the window takes the screen";
        const int decorations = frame.height() - form->geometry().height();
        EXPECT_LE(form->minimumSizeHint().height() + decorations, room.height());

        // The input panel open and an elbow selected: the panel grows, the window does not.
        form->FindToolWindow("ControlToolbar")->show();
        TSuperElement* run = document.GetRuns().First();
        TSegment* elbow = nullptr;
        for (TSegment* segment : run->GetSegments())
            if (segment->GetPointCount() == 3)
                elbow = segment;
        ASSERT_NE(nullptr, elbow);
        form->GetMainProjectWindow()->GetView()->SetEditMode(1);
        document.SelectRun(run);
        document.SelectSegment(elbow);
        UpdateNavigationBoxes();
        UpdateInputPanel();
        QTest::qWait(500);
        frame = form->frameGeometry();
        EXPECT_TRUE(room.contains(frame)) << "after the selection " << Describe(frame).toStdString();
        EXPECT_LE(form->minimumSizeHint().height() + decorations, room.height());

        // The run list, opened and chosen from with the server's own clicks.
        TSelectBox& box = *form->SEBox;
        ASSERT_GT(box.GetCount(), 2);
        // On a screen of this width the box shows a run's entry whole.
        EXPECT_GE(box.width() - box.style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                  box.fontMetrics().horizontalAdvance(ToQString(box.GetEntryText(1))));
        Click(box.mapToGlobal(box.rect().center()));
        QTest::qWait(300);
        TSelectList& list = box.GetList();
        ASSERT_TRUE(list.isVisible());
        EXPECT_TRUE(room.contains(list.geometry())) << Describe(list.geometry()).toStdString();
        const QRect cell = list.visualRect(list.model()->index(2, 0));
        Click(list.viewport()->mapToGlobal(cell.center()));
        QTest::qWait(300);
        EXPECT_FALSE(list.isVisible());
        EXPECT_EQ(2, box.GetItemIndex());
        ASSERT_NE(nullptr, document.GetCurrentRun());
        EXPECT_EQ(2, document.GetCurrentRun()->GetNumber());
        form.reset();
        SetCurrentDocument(nullptr);
    }
    manager.terminate();
    manager.waitForFinished(5000);
    fs::remove_all(pattern);
}
