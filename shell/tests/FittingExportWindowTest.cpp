// The pipeline window's fitting export in the started program: the elbow
// chosen in the real list and save windows is written, a second instance is
// started on its file, and the file opens as the fitting of another project
// document with the elbow's own sizes; so do the weld seam, the skew joint
// and the expansion joint.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <iterator>

#include "Cp1251.h"
#include "DocumentFixture.h"
#include "Elbow.h"
#include "FittingFile.h"
#include "MainFormFixture.h"
#include "Compense.h"
#include "OrvElbow.h"
#include "OrvJoint.h"
#include "GModelWnd.h"
#include "ProjectWnd.h"
#include "QtText.h"
#include "ResultGlobals.h"
#include "SmallDialogs.h"

namespace {

class FittingExportWindowTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // The second instance: a program that notes what it was started on.
        fs::create_directories(root / "program");
        Started = root / "started.txt";
        const fs::path fake = root / "program" / "kestrune";
        std::ofstream(fake) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << Started.string() << ".part\" && mv \""
                            << Started.string() << ".part\" \"" << Started.string() << "\"\n";
        fs::permissions(fake, fs::perms::owner_all);
        Timer.setInterval(20);
        QObject::connect(&Timer, &QTimer::timeout, [this] { Answer(); });
    }
    void TearDown() override
    {
        Timer.stop();
        // An export starts the second instance; let it finish writing before
        // the folder it writes into is removed.
        if (!Proposed.empty())
            StartedWith();
        if (document)
            document->DestroyAllResults();
        MainFormTest::TearDown();
    }
    // OK to the list on the line it opens at and to the name proposed.
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* list = dynamic_cast<TListDlg*>(modal)) {
            ListLines.push_back(FromQString(list->windowTitle()));
            list->OkBtnClick();
        } else if (auto* save = dynamic_cast<QFileDialog*>(modal)) {
            Proposed.push_back(FromQString(save->selectedFiles().value(0)));
            QMetaObject::invokeMethod(save, "accept", Qt::DirectConnection);
        }
    }
    TPipelineWnd& PipelineWindow()
    {
        TProjectWnd* project = form->GetMainProjectWindow();
        EXPECT_NE(nullptr, project);
        EXPECT_NE(nullptr, project->GetViewWindow());
        return *project->GetViewWindow();
    }
    // The shown program with its project window active, as the commands
    // go to the active model window.
    TProjectDoc& StartShown()
    {
        TProjectDoc& project = StartProject({Example()});
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
        project.FittingProgramFolder = (root / "program").string() + "/";
        // Stand-in static results beside the example.
        for (const auto& [extension, content] : SoundResultSet(1))
            std::ofstream(root / ("example" + extension), std::ios::binary) << content;
        project.LoadResults(0);
        EXPECT_NE(nullptr, StaticResults);
        return project;
    }
    // The command as the menu runs it, after the window's update.
    void Run(const char* name)
    {
        TQtAction* action = PipelineWindow().FindWindowAction(name);
        ASSERT_NE(nullptr, action) << name;
        action->OnUpdate(*action);
        ASSERT_TRUE(action->isEnabled()) << name;
        Timer.start();
        action->trigger();
        Timer.stop();
    }
    std::string StartedWith()
    {
        if (!QTest::qWaitFor([this] { return fs::exists(Started); }, 10000))
            return {};
        std::ifstream in(Started);
        std::string line;
        std::getline(in, line);
        return line;
    }
    std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static std::string Utf8Lines(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const std::string& line : lines)
            all += Cp1251ToUtf8(line) + "\n";
        return all;
    }
    fs::path Started;
    std::vector<std::string> ListLines, Proposed;
    QTimer Timer;
};

TEST_F(FittingExportWindowTest, TheSelectedElbowOpensInTheStartedInstanceAsAnElbow)
{
    TProjectDoc& project = StartShown();
    ASSERT_NE(nullptr, StaticResults);
    // Old results of the name the export proposes, in other letters.
    const fs::path old = root / Cp1251ToUtf8("example_отвод_1_1_SS.dat");
    std::ofstream(old) << "old";

    TElbow* elbow = nullptr;
    for (TSuperElement* run : project.GetRuns())
        for (TSegment* segment : run->GetSegments())
            if (elbow == nullptr)
                elbow = dynamic_cast<TElbow*>(segment);
    ASSERT_NE(nullptr, elbow) << "the example holds an elbow";
    project.SelectSegment(elbow);
    Run("PipelineCalcElbAction");

    EXPECT_EQ((std::vector<std::string>{"Список отводов"}), ListLines);
    const std::string path = (root / "example_отвод_1_1.orv").string();
    EXPECT_EQ(std::vector<std::string>{path}, Proposed);
    EXPECT_TRUE(dialogs.Balloons.empty()) << Utf8Lines(dialogs.Balloons);
    EXPECT_EQ(std::vector<std::string>{path}, form->MRUListOrv.Files());
    const std::string onDisk = Cp1251ToUtf8(path);
    ASSERT_TRUE(fs::exists(onDisk)) << Utf8Lines(dialogs.Messages);
    EXPECT_FALSE(fs::exists(old)) << "old results go whatever their case";
    EXPECT_EQ(onDisk, StartedWith());

    // The second instance's document opens it as its fitting.
    SetCurrentDocument(nullptr);
    {
        TProjectDoc second;
        ASSERT_TRUE(second.Open(path.c_str()));
        ASSERT_TRUE(second.HasFitting());
        auto* read = dynamic_cast<TOrvElbow*>(second.Fitting);
        ASSERT_NE(nullptr, read);
        // The example's first elbow turns from x to y.
        EXPECT_FLOAT_EQ(90.0f, read->BendAngle);
        EXPECT_FLOAT_EQ(elbow->R / 1000.0f, read->BendRadius);
        EXPECT_FLOAT_EQ(elbow->Dh / 1000.0f, read->OuterDiameter);
        EXPECT_FLOAT_EQ(elbow->S / 1000.0f, read->WallThickness);
        EXPECT_EQ(project.NormCode, second.NormCode);
        // It opens with its models, which the save keeps: the saved file
        // opened and saved once more gives the same bytes.
        EXPECT_GT(second.GridPart().GetModelCount(), 0);
        const std::string saved = (root / "again.orv").string();
        ASSERT_TRUE(second.Save(saved.c_str()));
        second.GridPart().DeleteContents();
        TProjectDoc third;
        ASSERT_TRUE(third.Open(saved.c_str()));
        const std::string twice = saved + "2";
        ASSERT_TRUE(third.Save(twice.c_str()));
        EXPECT_EQ(Bytes(saved), Bytes(twice));
        third.GridPart().DeleteContents();
    }
    SetCurrentDocument(document.get());
}

// Opens a written fitting file as a second project document would, checks
// it with the given check and saves it again: the bytes must be the same.
// A kind that builds its models on opening saves them too: its file saved
// once more after opening the saved one must be the same, and the fitting's
// own record, written without those models, must be the one exported.
template <class Fitting, class Check>
void OpenInSecondDocument(const std::string& path, const std::string& again, Check check, bool buildsModels = false)
{
    SetCurrentDocument(nullptr);
    {
        TProjectDoc second;
        ASSERT_TRUE(second.Open(path.c_str()));
        ASSERT_TRUE(second.HasFitting());
        auto* read = dynamic_cast<Fitting*>(second.Fitting);
        ASSERT_NE(nullptr, read);
        check(*read);
        ASSERT_TRUE(second.Save(again.c_str()));
        second.GridPart().DeleteContents();
    }
    std::string first = path;
    if (buildsModels) {
        first = again;
        TProjectDoc third;
        ASSERT_TRUE(third.Open(again.c_str()));
        ASSERT_TRUE(third.Save((again + "2").c_str()));
        ASSERT_TRUE(third.HasFitting());
        ASSERT_FALSE(third.Fitting->GetModels().empty());
        // The document keeps the models and frees them.
        third.Fitting->DetachModels();
        ASSERT_TRUE(WriteFittingFile(again + "bare", *third.Fitting));
        third.GridPart().DeleteContents();
        std::ifstream exported(Cp1251ToUtf8(path), std::ios::binary), bare(Cp1251ToUtf8(again + "bare"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(exported), {}),
                  std::string(std::istreambuf_iterator<char>(bare), {}));
    }
    const std::string second = buildsModels ? again + "2" : again;
    std::ifstream a(Cp1251ToUtf8(first), std::ios::binary), b(Cp1251ToUtf8(second), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
}

TEST_F(FittingExportWindowTest, AWeldOnAStraightPipeOpensAsAWeldSeamJoint)
{
    TProjectDoc& project = StartShown();
    ASSERT_NE(nullptr, StaticResults);

    TQtAction* action = PipelineWindow().FindWindowAction("PipelineCalcShovAction");
    ASSERT_NE(nullptr, action);
    bool chosen = false;
    for (TSuperElement* run : project.GetRuns()) {
        for (std::int32_t i = 1; !chosen && i + 1 < run->GetSectionCount(); ++i) {
            project.SelectSection(run->GetSection(i));
            project.SelectRun(run);
            action->OnUpdate(*action);
            chosen = action->isEnabled();
        }
        if (chosen)
            break;
    }
    ASSERT_TRUE(chosen) << "the example holds a weld place on a straight pipe";
    dialogs.Balloons.clear();
    Run("PipelineCalcShovAction");

    ASSERT_EQ(1u, Proposed.size());
    EXPECT_NE(std::string::npos, Proposed[0].find("example_шов_")) << Proposed[0];
    // The seam's sizes are always the defaults: the user is told to check them.
    EXPECT_EQ(std::vector<std::string>{"Параметры сварного шва приняты по умолчанию. Следует проверить их задание в "
                                       "ОРВИЯ-ВЕЛТОР!"},
              dialogs.Balloons)
        << Utf8Lines(dialogs.Balloons);
    ASSERT_TRUE(fs::exists(Cp1251ToUtf8(Proposed[0])));
    EXPECT_EQ(Cp1251ToUtf8(Proposed[0]), StartedWith());
    OpenInSecondDocument<TOrvJoint>(Proposed[0], (root / "again.orv").string(), [](TOrvJoint& joint) {
        EXPECT_EQ(1, joint.JointType);
        EXPECT_EQ(2, joint.ModelForm);
        EXPECT_EQ(1, joint.WeldSeamOn);
        EXPECT_FLOAT_EQ(180.0f, joint.JointAngle);
        EXPECT_GT(joint.Thickness1, 0.0f);
        EXPECT_FLOAT_EQ(0.5f * joint.Thickness1, joint.SeamSizeA);
        EXPECT_FLOAT_EQ(0.25f * joint.SeamSizeB, joint.SeamSizeD);
        EXPECT_EQ(1, joint.Material1.GetPosition());
        EXPECT_EQ(3, joint.Material5.GetPosition());
        EXPECT_FLOAT_EQ(52.0f, joint.Material1.properties[CMaterialIso::CAPACITY]);
        // Its one whole welded model is built on opening.
        EXPECT_EQ(1, joint.FullLoading);
        EXPECT_EQ(1u, joint.GetModels().size());
    }, true);
}

TEST_F(FittingExportWindowTest, ASkewJointAtALegVertexOpensWithItsAngle)
{
    TProjectDoc& project = StartShown();
    // A bend without an elbow: the leg after a vertex between two straight
    // pipes is turned square to the one before it.
    bool bent = false;
    for (TSuperElement* run : project.GetRuns()) {
        const std::int32_t a = run->FindVertexAfter(0);
        const std::int32_t b = a >= 0 ? run->FindVertexAfter(a) : -1;
        if (bent || b < 0 || run->IsElbowAt(a) || run->IsElbowAt(a - 1))
            continue;
        std::vector<TSegment*> adjacent;
        run->GetSection(a)->CollectAdjacentSegments(adjacent);
        bool pipes = !adjacent.empty();
        for (const TSegment* segment : adjacent)
            pipes = pipes && segment->GetKindCode() == 101;
        if (!pipes)
            continue;
        const CVector3D u = run->GetSection(a)->Increment;
        const CVector3D turned = std::fabs(u.z) < 0.9f * u.Length() ? CVector3D(0.0f, 0.0f, u.Length())
                                                                   : CVector3D(u.Length(), 0.0f, 0.0f);
        run->GetSection(b)->Increment = turned;
        run->UpdateGeometry();
        bent = true;
    }
    ASSERT_TRUE(bent) << "the example holds two straight legs in a row";
    Run("PipelineCalcJointAction");
    ASSERT_EQ(1u, Proposed.size()) << Utf8Lines(dialogs.Messages);
    ASSERT_TRUE(fs::exists(Cp1251ToUtf8(Proposed[0]))) << Utf8Lines(dialogs.Balloons);
    OpenInSecondDocument<TOrvJoint>(Proposed[0], (root / "again.orv").string(), [](TOrvJoint& joint) {
        EXPECT_EQ(0, joint.JointType);
        EXPECT_EQ(0, joint.WeldSeamOn);
        EXPECT_GT(joint.Diameter1, 0.0f);
        EXPECT_LT(joint.JointAngle, 180.0f) << "the legs meet at an angle";
        EXPECT_EQ(2, joint.Material2.GetPosition());
        EXPECT_FLOAT_EQ(750.0f, joint.FaceParam1);
        // A quarter model per loading variant is built on opening.
        EXPECT_EQ(0, joint.FullLoading);
        EXPECT_EQ(3u, joint.GetModels().size());
    }, true);
}

TEST_F(FittingExportWindowTest, AnExpansionJointOpensWithItsMaterialAndLoads)
{
    TProjectDoc& project = StartShown();
    TSuperElement* run = nullptr;
    std::int32_t index = -1;
    for (TSuperElement* each : project.GetRuns())
        for (std::int32_t i = 0; index < 0 && i + 1 < each->GetSectionCount(); ++i)
            if (each->GetSection(i)->Segment != nullptr && each->GetSection(i)->Segment->GetKindCode() == 101) {
                run = each;
                index = i;
            }
    ASSERT_NE(nullptr, run) << "the example holds a straight pipe";
    auto* compense = new TCompense();
    delete run->TakeSegment(index);
    run->SetSectionSegment(index, compense);
    run->RebuildSegmentList();
    // Changed behind the document's commands: the scene still held the items
    // of the pipe taken out, which a resize of the view then walked. A
    // command builds them anew; so does the test.
    GetShellServices().UpdateDocumentScenes();
    project.SelectSegment(compense);
    Run("PipelineCalcCompenseAction");
    ASSERT_EQ(1u, Proposed.size()) << Utf8Lines(dialogs.Messages);
    ASSERT_TRUE(fs::exists(Cp1251ToUtf8(Proposed[0]))) << Utf8Lines(dialogs.Balloons);
    OpenInSecondDocument<TOrvCompense>(Proposed[0], (root / "again.orv").string(), [](TOrvCompense& joint) {
        EXPECT_EQ(4, joint.GetVariantCount());
        EXPECT_EQ(0, joint.ModelForm);
        EXPECT_FLOAT_EQ(0.42f, joint.WaveOuterDiameter);
        EXPECT_EQ(8, joint.WaveElementCount);
        EXPECT_FLOAT_EQ(52.0f, joint.Material1.properties[CMaterialIso::CAPACITY]);
        EXPECT_EQ(2, joint.Material2.GetPosition());
        // Its four quarter models are built on opening.
        EXPECT_EQ(4u, joint.GetModels().size());
    }, true);
}

} // namespace
