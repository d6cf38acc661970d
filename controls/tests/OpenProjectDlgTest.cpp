/*
 * Runs a project opening dialog against a temporary folder with one readable project, one
 * unreadable one and an unrelated file. The settings store is the shared input: the dialog takes
 * its start folder from there, lists the project files, selects the first and loads it for the
 * preview. A file that loads enables OK and shows its version, while one that does not puts up a
 * balloon and leaves browsing possible. Accepting stores the folder for the next dialog. Image
 * checks run where a drawing context can be made current.
 */
#include "OpenProjectDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "Cp1251Assert.h"
#include "FolderTreeView.h"
#include "Pipeline.h"
#include "QtText.h"
#include "RecordingDialogs.h"
#include "Pipe.h"
#include "Section.h"
#include "SuperElement.h"
#include "DocumentGlobals.h"
#include "SettingsStore.h"
#include "SimpleOGLView.h"

namespace {

std::string WithoutSlash(std::string path)
{
    // The size check keeps the root "/" intact; "/a//" becomes "/a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

class OpenProjectDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this must be a writable array.
        char pattern[] = "/tmp/kestrune-open-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        m_Folder = pattern;
        ASSERT_EQ(0, std::system(("mkdir '" + m_Folder + "/projects' '" + m_Folder + "/empty'").c_str()));
        m_Projects = m_Folder + "/projects";
        TPipeline model;
        ASSERT_TRUE(model.SaveToFile((m_Projects + "/good.kep").c_str(), ProgramRelease));
        // The upper-case extension checks that case does not matter, and the content makes reading
        // fail. The text file after it must not be listed.
        std::ofstream(m_Projects + "/Bad.KEP") << "not a project";
        std::ofstream(m_Projects + "/note.txt") << "x";
        m_Store = std::make_unique<TSettingsStore>(m_Folder + "/s.ini");
    }
    void TearDown() override { EXPECT_EQ(0, std::system(("rm -rf '" + m_Folder + "'").c_str())); }
    int RowOf(const TOpenProjectDlg& dialog, const char* name) const
    {
        for (int i = 0; i < dialog.FileListBox1->count(); ++i) {
            if (dialog.FileListBox1->item(i)->text() == QString::fromLatin1(name))
                return i;
        }
        return -1;
    }

    std::string m_Folder, m_Projects;
    std::unique_ptr<TSettingsStore> m_Store;
    TRecordingDialogs m_Dialogs;
    const std::string m_Key = "Software\\Kestrune";
};

TEST_F(OpenProjectDlgTest, StartsInTheUsersDocumentsWithoutAStoredOne)
{
    // HOME of the test's own: its documents folder where there is one, else HOME.
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(m_Folder));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(m_Folder)); // no user-dirs file
    {
        TOpenProjectDlg dialog(*m_Store, m_Key);
        // Nothing is stored and there is no Documents folder yet, so HOME itself is the answer.
        EXPECT_EQ(m_Folder, dialog.StartFolder());
        EXPECT_NE(FromQString(QCoreApplication::applicationDirPath()), dialog.StartFolder());
        QDir(ToQString(m_Folder)).mkdir(QStringLiteral("Documents"));
        // A stored folder that does not exist is passed over in favour of Documents, which exists
        // by now.
        m_Store->WriteString(m_Key, "OpenProjectFolder", m_Folder + "/gone");
        TOpenProjectDlg again(*m_Store, m_Key);
        EXPECT_EQ(m_Folder + "/Documents", again.StartFolder());
        m_Store->WriteString(m_Key, "OpenProjectFolder", m_Projects);
        TOpenProjectDlg last(*m_Store, m_Key);
        EXPECT_EQ(m_Projects, last.StartFolder());
    }
    qputenv("HOME", home);
    // A null value means that the variable was not set, which differs from set but empty; it is
    // then removed again, so that later tests see the old state.
    if (config.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
}

TEST_F(OpenProjectDlgTest, BrowsingShowsReadingErrorsAndGoesOn)
{
    m_Store->WriteString(m_Key, "OpenProjectFolder", m_Projects);
    TOpenProjectDlg dialog(*m_Store, m_Key);
    dialog.show();
    EXPECT_EQ((std::vector<std::string>{"Bad.KEP", "good.kep"}), TOpenProjectDlg::ProjectFiles(m_Projects));
    ASSERT_EQ(2, dialog.FileListBox1->count());

    // The first file is selected on show: it does not read.
    EXPECT_EQ(m_Projects + "/Bad.KEP", dialog.ProjectFileName);
    ASSERT_EQ(1u, m_Dialogs.Balloons.size());
    EXPECT_EQ(3, m_Dialogs.Balloons[0].flags);
    EXPECT_FALSE(m_Dialogs.Balloons[0].text.empty());
    EXPECT_FALSE(dialog.OkBtn->isEnabled());
    EXPECT_TRUE(dialog.lblVersion->isHidden());
    if (dialog.SimpleOGLView1->MakeCurrent()) {
        // The background tells the states apart: black after a failed reading, white with a loaded
        // model. A pixel near the top right corner stands for it.
        const QImage black = dialog.SimpleOGLView1->GetImage();
        EXPECT_EQ(QColor(Qt::black), black.pixelColor(black.width() - 2, 2));
    }

    // Counted from here, since showing the dialog may already have hidden a balloon.
    const int hidden = m_Dialogs.BalloonsHidden;
    dialog.FileListBox1->setCurrentRow(RowOf(dialog, "good.kep"));
    EXPECT_EQ(m_Projects + "/good.kep", dialog.ProjectFileName);
    EXPECT_EQ(hidden + 1, m_Dialogs.BalloonsHidden);
    EXPECT_TRUE(dialog.OkBtn->isEnabled());
    EXPECT_FALSE(dialog.lblVersion->isHidden());
    EXPECT_TEXT_EQ("Версия файла: " + std::to_string(ProgramRelease), FromQString(dialog.lblVersion->text()));
    if (dialog.SimpleOGLView1->MakeCurrent()) {
        const QImage white = dialog.SimpleOGLView1->GetImage();
        EXPECT_EQ(QColor(Qt::white), white.pixelColor(white.width() - 2, 2));
    }

    dialog.PreviewBox->setChecked(false);
    EXPECT_TRUE(dialog.SimpleOGLView1->isHidden());
    EXPECT_NE(nullptr, dialog.PreviewModel()) << "the model stays loaded";

    dialog.OkBtnClick();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_EQ(m_Projects + "/good.kep", dialog.ProjectFileName);
    TOpenProjectDlg next(*m_Store, m_Key);
    // Accepting stored the folder; the two paths may differ in a trailing slash, which the
    // comparison drops.
    EXPECT_EQ(WithoutSlash(dialog.FolderTreeView1->GetPath()), WithoutSlash(next.StartFolder()));
}

TEST_F(OpenProjectDlgTest, ThePreviewDrawsTheRunsAxisZoomedToFit)
{
    // One straight run of 1000 mm, slanted so that no view sees it end-on.
    const std::string folder = m_Folder + "/line";
    ASSERT_TRUE(QDir().mkdir(ToQString(folder)));
    {
        TPipeline model;
        // The global is set for building and saving the run and cleared at the end of the block,
        // because model dies there.
        CurrentPipeline = &model;
        auto* run = new TSuperElement(&model);
        run->SetStartNode(1);
        run->SetEndNode(2);
        auto* first = new TSection();
        // The run starts far from the origin, so a centred picture shows that the view was fitted
        // to the line and not merely aimed at 0, 0, 0.
        first->Coordinates = CVector3D(5000, 5000, 0);
        auto* pipe = new TPipe();
        pipe->Dh = 159;
        pipe->S = 6;
        first->Segment = pipe;
        run->AddSection(first);
        auto* last = new TSection();
        // An offset from the first section: the end lies at (5600, 5500, 600), about 985 from the
        // start.
        last->Increment = CVector3D(600, 500, 600);
        run->AddSection(last);
        // Done after both sections are in, so that segments and geometry cover the whole run
        // before it is saved.
        run->RebuildSegmentList();
        run->UpdateGeometry();
        run->SetNumber(1);
        model.AppendRun(run);
        ASSERT_TRUE(model.SaveToFile((folder + "/line.kep").c_str(), ProgramRelease));
        CurrentPipeline = nullptr;
    }
    m_Store->WriteString(m_Key, "OpenProjectFolder", folder);
    TOpenProjectDlg dialog(*m_Store, m_Key);
    dialog.show();
    ASSERT_EQ(folder + "/line.kep", dialog.ProjectFileName);
    ASSERT_NE(nullptr, dialog.PreviewModel());
    ASSERT_EQ(1, dialog.PreviewModel()->GetRuns().GetCount());
    // The file and model checks above need no drawing; the rest does.
    if (!dialog.SimpleOGLView1->MakeCurrent())
        GTEST_SKIP() << "no drawing context";
    const QImage image = dialog.SimpleOGLView1->GetImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(QColor(Qt::white), image.pixelColor(image.width() - 2, 2));
    // Black pixels lie on the axis; fitted, the line spans most of the view.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    // The bounds start inside out, so the first black pixel sets all four; right stays -1 when
    // there is none, which the assertion below catches.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(Qt::black)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "no line drawn";
    EXPECT_GT(std::max(right - left, bottom - top), std::max(image.width(), image.height()) / 2);
    // Its middle is the view's centre.
    EXPECT_NEAR(image.width() / 2.0, (left + right) / 2.0, image.width() / 10.0);
    EXPECT_NEAR(image.height() / 2.0, (top + bottom) / 2.0, image.height() / 10.0);
}

TEST_F(OpenProjectDlgTest, AFolderWithoutProjectsHasNothingToOpen)
{
    m_Store->WriteString(m_Key, "OpenProjectFolder", m_Folder + "/empty");
    TOpenProjectDlg dialog(*m_Store, m_Key);
    dialog.show();
    EXPECT_EQ(0, dialog.FileListBox1->count());
    EXPECT_TRUE(dialog.lblVersion->isHidden());
    EXPECT_FALSE(dialog.OkBtn->isEnabled());
    EXPECT_TRUE(dialog.ProjectFileName.empty());
    // No file is selected, so nothing is read and no error is shown, unlike with Bad.KEP.
    EXPECT_TRUE(m_Dialogs.Balloons.empty());
}

} // namespace
