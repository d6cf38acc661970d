// The detail export of single fittings without results to read: the lists,
// the proposed names and the models the export fills.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ActionBinding.h"
#include "DocumentFixture.h"
#include "Elbow.h"
#include "OrvFittings.h"
#include "OrvJoint.h"
#include "RecordingDocumentDialogs.h"
#include "Reducer.h"
#include "ResultGlobals.h"
#include "AnalysisTestDialogs.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "Node.h"
#include "Troinik.h"

namespace {

class FittingExportTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        SetDocumentDialogs(&dialogs);
        document.SetPathName((Folder + "P.kep").c_str());
        document.FittingWriter = [this](const std::string& path, const TOrvElement& model) {
            Written.push_back(path);
            if (Inspect)
                Inspect(model);
            return WriterAnswer;
        };
        // The detail program a written file is handed to: a stand-in that
        // ends at once, so no real program is started and left running.
        const std::string programs = Folder + "programs/";
        std::filesystem::create_directories(programs);
        std::ofstream(programs + "kestrune") << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(programs + "kestrune", std::filesystem::perms::owner_all);
        document.FittingProgramFolder = programs;
    }
    void TearDown() override
    {
        SetDocumentDialogs(nullptr);
        DocumentTest::TearDown();
    }
    // A run of three legs along x; the middle one is made a reducer.
    TReducer* AddReducerRun()
    {
        TSuperElement* run = AddRun(12, 1, 2, 3);
        auto* reducer = new TReducer();
        reducer->Dh1 = 219.0f;
        reducer->S1 = 8.0f;
        reducer->Dh2 = 159.0f;
        reducer->S2 = 6.0f;
        reducer->Puass = 0.3f;
        reducer->Er = 2.0e5f;
        reducer->SetVariantCount(1);
        delete run->TakeSegment(1);
        run->SetSectionSegment(1, reducer);
        run->RebuildSegmentList();
        return reducer;
    }
    TRecordingDocumentDialogs dialogs;
    std::vector<std::string> Written;
    std::function<void(const TOrvElement&)> Inspect;
    bool WriterAnswer = false;
};

TEST_F(FittingExportTest, TheReducerIsListedNamedAndFilledWithItsFarEndsOwnWall)
{
    AddReducerRun();
    document.TypeTemp = 1;
    dialogs.ListAnswer = 0;
    shell.SaveName = Folder + "P_переход_12_1.orv";
    bool inspected = false;
    Inspect = [&](const TOrvElement& model) {
        const auto* reducer = dynamic_cast<const TOrvReducer*>(&model);
        ASSERT_NE(nullptr, reducer);
        EXPECT_FLOAT_EQ(0.219f, reducer->OuterDiameter1);
        EXPECT_FLOAT_EQ(0.008f, reducer->WallThickness1);
        EXPECT_FLOAT_EQ(0.159f, reducer->OuterDiameter2);
        EXPECT_FLOAT_EQ(0.006f, reducer->WallThickness2);
        EXPECT_FLOAT_EQ(1.0f, reducer->ReducerLength);
        EXPECT_EQ(0, reducer->ModelKind);
        const float* words = reducer->WallMaterial.properties;
        EXPECT_FLOAT_EQ(2.0e5f, words[CMaterialIso::E]);
        EXPECT_FLOAT_EQ(0.3f, words[CMaterialIso::NU]);
        EXPECT_FLOAT_EQ(0.00785f, words[CMaterialIso::RHO]);
        EXPECT_FLOAT_EQ(52.0f, words[CMaterialIso::CAPACITY]);
        EXPECT_EQ(12, reducer->RunNumber);
        EXPECT_EQ(1, reducer->SectionIndex);
        // The norm variant its result items are built under.
        EXPECT_EQ(1, reducer->NormOption);
        // Nothing to read: no load cases.
        EXPECT_TRUE(reducer->StaticLoads.empty());
        EXPECT_TRUE(reducer->SeismicLoads.empty());
        inspected = true;
    };
    document.ExportReducerFittings();

    ASSERT_EQ(1u, dialogs.ListTitles.size());
    EXPECT_EQ("Список переходов", dialogs.ListTitles[0]);
    EXPECT_EQ((std::vector<std::string>{"Переход 1 участок №12 (1 - 2)"}), dialogs.ListLines);
    ASSERT_EQ(1u, shell.Dialogs.size());
    EXPECT_EQ("P_переход_12_1.orv", shell.Dialogs[0].FileName);
    EXPECT_EQ(Folder, shell.Dialogs[0].InitialDir);
    EXPECT_EQ("(*.orv) Проекты ОРВИЯ-ВЕЛТОР|*.orv", shell.Dialogs[0].Filter);
    EXPECT_EQ("orv", shell.Dialogs[0].DefaultExtension);
    EXPECT_EQ("Сохранение проекта", shell.Dialogs[0].Title);
    EXPECT_TRUE(inspected);
    EXPECT_EQ((std::vector<std::string>{Folder + "P_переход_12_1.orv"}), Written);
    // The file could not be written: said, and nothing started.
    ASSERT_EQ(1u, shell.Balloons.size());
    EXPECT_EQ(BalloonWarning, shell.BalloonFlags[0]);
}

// A weld lies between two straight pipes: beside a reducer it is refused
// before any dialog; on a point of a pipe the file is proposed by run and
// section.
TEST_F(FittingExportTest, AWeldBesideAReducerIsRefusedAndOnAPipeItIsNamedByItsSection)
{
    TReducer* reducer = AddReducerRun();
    TSuperElement* run = reducer->GetRun();
    TSegment* after = run->GetSection(2)->Segment;
    document.SelectAt(after, 2, 4);
    document.ExportWeldFitting();
    EXPECT_EQ((std::vector<std::string>{"Сварной шов не на трубе!"}), shell.Questions);
    EXPECT_EQ((std::vector<int>{MB_OK | MB_ICONWARNING}), shell.QuestionFlags);
    EXPECT_TRUE(shell.Dialogs.empty());

    TSegment* first = run->GetSection(0)->Segment;
    TSection* point = first->InsertPointAt(500.0f, nullptr);
    ASSERT_NE(nullptr, point);
    run->UpdateGeometry();
    document.SelectAt(first, point->GetIndex(), 4);
    document.ExportWeldFitting();
    EXPECT_EQ(1u, shell.Questions.size());
    ASSERT_EQ(1u, shell.Dialogs.size());
    EXPECT_EQ("P_шов_12_" + std::to_string(point->GetIndex()) + ".orv", shell.Dialogs[0].FileName);
    // The dialog was cancelled: nothing written.
    EXPECT_TRUE(Written.empty());

    // Without a section chosen on the model.
    document.ClearSelection();
    document.ExportWeldFitting();
    EXPECT_EQ("Выбирете сечение на модели", shell.Questions.back());
}

// A skew joint where a pipe turns into a reducer: listed with its section,
// then refused as a weld would be, before any file is proposed.
TEST_F(FittingExportTest, ASkewJointBesideAReducerIsListedThenRefused)
{
    TReducer* reducer = AddReducerRun();
    TSuperElement* run = reducer->GetRun();
    run->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
    run->UpdateGeometry();
    dialogs.ListAnswer = 0;
    document.ExportJointFittings();
    EXPECT_EQ((std::vector<std::string>{"Список косых стыков"}), dialogs.ListTitles);
    // The leg along y turns at both of its ends.
    EXPECT_EQ((std::vector<std::string>{"Стык 1 участок №12 (1 - 2)", "Стык 2 участок №12 (1 - 2)"}),
              dialogs.ListLines);
    EXPECT_EQ((std::vector<std::string>{"Сварной шов не на трубе!"}), shell.Questions);
    EXPECT_EQ((std::vector<int>{MB_OK | MB_ICONWARNING}), shell.QuestionFlags);
    EXPECT_TRUE(shell.Dialogs.empty());
    EXPECT_TRUE(Written.empty());
}

// A skew joint at a leg vertex: the angle between the incoming leg turned
// back and the outgoing leg.
TEST_F(FittingExportTest, ASkewJointsAngleIsBetweenItsLegs)
{
    const struct {
        CVector3D out;
        float angle;
    } cases[] = {{CVector3D(0.0f, 1000.0f, 0.0f), 90.0f}, {CVector3D(1000.0f, 1000.0f, 0.0f), 135.0f}};
    dialogs.ListAnswer = 0;
    shell.SaveName = Folder + "j.orv";
    float angle = 0.0f;
    Inspect = [&](const TOrvElement& model) { angle = dynamic_cast<const TOrvJoint&>(model).JointAngle; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        while (document.GetRuns().GetCount() > 0)
            document.DeleteRun(document.GetRuns().First());
        TSuperElement* run = AddRun(7, 1, 2, 2);
        run->GetSection(2)->Increment = c.out;
        run->UpdateGeometry();
        angle = 0.0f;
        Written.clear();
        document.ExportJointFittings();
        EXPECT_EQ((std::vector<std::string>{"Стык 1 участок №7 (1 - 2)"}), dialogs.ListLines);
        ASSERT_EQ(1u, Written.size());
        EXPECT_NEAR(c.angle, angle, 0.01f);
    }
}

// Tees are listed by node; one whose runs do not make a proper junction is
// marked skew. The current run's end node is the line chosen first.
TEST_F(FittingExportTest, TeesAreListedByNodeAndNamedByIt)
{
    AddRun(1, 1, 2, 1);
    AddRun(2, 2, 3, 1);
    AddRun(3, 2, 4, 1, CVector3D(0.0f, 1000.0f, 0.0f));
    TSuperElement* last = AddRun(4, 3, 5, 1);
    document.ProcessRuns(nullptr);
    for (const std::int32_t node : {2, 3}) {
        auto* tee = new TTroinik();
        TNode* where = document.GetOrCreateNode(node);
        where->Elements.Append(tee);
        tee->AttachToNode(where);
    }
    document.SelectAt(last->GetSection(0)->Segment, 0, 4);
    dialogs.ListAnswer = 0;
    document.ExportTeeFittings();
    ASSERT_EQ(1u, dialogs.ListTitles.size());
    EXPECT_EQ("Список тройников", dialogs.ListTitles[0]);
    EXPECT_EQ((std::vector<std::string>{"Тройник в узле №2", "Тройник в узле №3 (косой)"}), dialogs.ListLines);
    // The run from node 3 is current at its first section: its start node.
    EXPECT_EQ(1, dialogs.ListFirst);
    ASSERT_EQ(1u, shell.Dialogs.size());
    EXPECT_EQ("P_тройник_2.orv", shell.Dialogs[0].FileName);
    EXPECT_TRUE(Written.empty());
}

TEST_F(FittingExportTest, CancelInTheListOrTheSaveDialogWritesNothing)
{
    AddReducerRun();
    dialogs.ListAnswer = -1;
    document.ExportReducerFittings();
    EXPECT_TRUE(shell.Dialogs.empty());
    dialogs.ListAnswer = 0;
    document.ExportReducerFittings();
    EXPECT_EQ(1u, shell.Dialogs.size());
    EXPECT_TRUE(Written.empty());
    EXPECT_TRUE(shell.Balloons.empty());
}

TEST_F(FittingExportTest, AThickElbowIsASolidModel)
{
    const struct {
        float s;
        int kind;
    } cases[] = {{0.3f * 219.0f, 2}, {0.25f * 219.0f, 0}};
    TSuperElement* run = AddRun(3, 1, 2, 2);
    run->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
    run->UpdateGeometry();
    TElbow* elbow = run->InsertElbow(1, 300.0f, nullptr);
    ASSERT_NE(nullptr, elbow);
    elbow->Dh = 219.0f;
    elbow->SetVariantCount(1);
    document.SelectSegment(elbow);
    dialogs.ListAnswer = 0;
    shell.SaveName = Folder + "e.orv";
    for (const auto& c : cases) {
        elbow->S = c.s;
        int kind = -1;
        float angle = 0.0f;
        Inspect = [&](const TOrvElement& model) {
            kind = model.ModelKind;
            angle = static_cast<const TOrvElbow&>(model).BendAngle;
            EXPECT_FLOAT_EQ(0.3f, static_cast<const TOrvElbow&>(model).BendRadius);
        };
        document.ExportElbowFittings();
        EXPECT_EQ(c.kind, kind) << c.s;
        EXPECT_FLOAT_EQ(90.0f, angle);
    }
    // The selected elbow was the line shown first.
    EXPECT_EQ(0, dialogs.ListFirst);
    EXPECT_EQ("P_отвод_3_1.orv", shell.Dialogs.back().FileName);
}

TEST_F(FittingExportTest, AWrittenFileGoesWithTheOldResultsAndAFailedStartIsSaid)
{
    TSuperElement* run = AddRun(1, 1, 2, 2);
    document.SelectSection(run->GetSection(1));
    document.SelectRun(run);
    shell.SaveName = Folder + "w.orv";
    Write("w_ss.dat", "old");
    Write("w.report", "old");
    WriterAnswer = true;
    document.FittingProgramFolder = Folder + "nowhere/";
    float angle = 0.0f;
    Inspect = [&](const TOrvElement& model) {
        const auto& joint = dynamic_cast<const TOrvJoint&>(model);
        EXPECT_EQ(1, joint.JointType);
        EXPECT_FLOAT_EQ(0.219f, joint.Diameter2);
        EXPECT_FLOAT_EQ(750.0f, joint.FaceParam1);
        EXPECT_FLOAT_EQ(52.0f, joint.Material1.properties[CMaterialIso::CAPACITY]);
        EXPECT_FLOAT_EQ(52.0f, joint.Material2.properties[CMaterialIso::CAPACITY]);
        angle = joint.JointAngle;
    };
    document.ExportWeldFitting();
    EXPECT_EQ("P_шов_1_1.orv", shell.Dialogs.at(0).FileName);
    EXPECT_FLOAT_EQ(180.0f, angle);
    EXPECT_FALSE(std::filesystem::exists(Folder + "w_ss.dat"));
    EXPECT_FALSE(std::filesystem::exists(Folder + "w.report"));
    EXPECT_EQ((std::vector<std::string>{Folder + "w.orv"}), shell.Recent);
    // The seam's defaulted sizes are told, then the failed start.
    ASSERT_EQ(2u, shell.Balloons.size());
    EXPECT_EQ("Параметры сварного шва приняты по умолчанию. Следует проверить их задание в ОРВИЯ-ВЕЛТОР!",
              shell.Balloons[0]);
    EXPECT_EQ((std::vector<int>{BalloonWarning, BalloonError}), shell.BalloonFlags);

    // Without a section the weld is asked for.
    document.ClearSelection();
    document.ExportWeldFitting();
    ASSERT_FALSE(shell.Questions.empty());
    EXPECT_EQ("Выбирете сечение на модели", shell.Questions.back());
}

TEST_F(FittingExportTest, CommandsWaitForResults)
{
    AddReducerRun();
    TActionBinding binding;
    document.ExportReducerFittingsUpdate(binding);
    EXPECT_FALSE(binding.GetEnabled());
    document.ExportTeeFittingsUpdate(binding);
    EXPECT_FALSE(binding.GetEnabled());
}

} // namespace

namespace {

class FittingSeismicExportTest : public FittingExportTest {
protected:
    void SetUp() override
    {
        FittingExportTest::SetUp();
        for (std::int32_t kind : {SeismAccelerogramProjections, SeismSpectrumProjections}) {
            document.SeismAffects.Append(new TSeismAffect(kind));
            auto* params = new TSeismParams();
            params->ActionNumber = document.SeismAffects.GetCount();
            document.SeismParamsList.Append(params);
        }
        AddReducerRun();
        WriteResultSet("P", 3);
        document.LoadResults(0);
        dialogs.ListAnswer = 0;
        shell.SaveName = Folder + "r.orv";
        Inspect = [this](const TOrvElement& model) {
            const auto& reducer = dynamic_cast<const TOrvReducer&>(model);
            Sets.clear();
            for (const auto& set : reducer.SeismicLoads)
                Sets.emplace_back(set->ActionNumber, set->ActionKind);
        };
    }
    void TearDown() override
    {
        document.DestroyAllResults();
        FittingExportTest::TearDown();
    }
    std::vector<std::pair<int, int>> Sets;
};

TEST_F(FittingSeismicExportTest, DecliningTheSeismicRerunLeavesTheSeismicLoadsOut)
{
    ASSERT_NE(nullptr, SeismicResults);
    TActionBinding binding;
    document.ExportReducerFittingsUpdate(binding);
    EXPECT_TRUE(binding.GetEnabled());
    document.OutIntPtSei = 0;
    shell.Answers = {IDNO};
    document.ExportReducerFittings();
    ASSERT_EQ(1u, shell.Questions.size());
    EXPECT_EQ(0u, shell.Questions[0].rfind("Для уточненного расчёта детали МКЭ", 0));
    EXPECT_TRUE(Sets.empty());
    ASSERT_EQ(1u, Written.size());
    EXPECT_FALSE(document.IsModified());
}

// "Да": the reducer's two end sections are marked for the detailed model,
// the project is changed, its seismic results are stale, and the seismic
// analysis is started (here its parameters are cancelled, so the loaded
// results stay and go into the file).
TEST_F(FittingSeismicExportTest, AgreeingToTheSeismicRerunMarksTheSectionsAndStartsIt)
{
    TRecordingAnalysisDialogs analysis;
    analysis.WindowOk = false;
    SetAnalysisDialogs(&analysis);
    document.OutIntPtSei = 0;
    document.SetStaleResults(0);
    shell.Answers = {IDYES};
    document.ExportReducerFittings();
    SetAnalysisDialogs(nullptr);
    ASSERT_EQ(1u, shell.Questions.size());
    TSuperElement* run = document.GetRuns().First();
    EXPECT_FALSE(run->HasDetailMark(0));
    EXPECT_TRUE(run->HasDetailMark(1));
    EXPECT_TRUE(run->HasDetailMark(2));
    EXPECT_FALSE(run->HasDetailMark(3));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(ResultSeismic, document.GetStaleResults() & ResultSeismic);
    EXPECT_EQ(std::vector<TCalcParamWindow>{TCalcParamWindow::Seism}, analysis.Windows);
    EXPECT_EQ(2u, Sets.size());
}

TEST_F(FittingSeismicExportTest, PerStepOutputOrMarkedSectionsExportASetPerActionWithoutAsking)
{
    document.OutIntPtSei = 1;
    document.ExportReducerFittings();
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 21}, {2, 11}}), Sets);

    document.OutIntPtSei = 0;
    TSuperElement* run = document.GetRuns().First();
    ASSERT_TRUE(run->SetDetailMark(1));
    ASSERT_TRUE(run->SetDetailMark(2));
    Sets.clear();
    document.ExportReducerFittings();
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_EQ(2u, Sets.size());
}

} // namespace

#include "FittingFile.h"
#include "GridDoc.h"

namespace {
// Written for real, the reducer's file opens with the values the export
// gave it.
TEST_F(FittingExportTest, TheWrittenReducerOpensWithItsOwnValues)
{
    AddReducerRun();
    dialogs.ListAnswer = 0;
    shell.SaveName = Folder + "r.orv";
    document.FittingWriter = [this](const std::string& path, const TOrvElement& model) {
        Written.push_back(path);
        return WriteFittingFile(path, model);
    };
    document.ExportReducerFittings();
    ASSERT_EQ(1u, Written.size());
    TGridDoc grid;
    TFittingModelFile file(grid);
    ASSERT_TRUE(file.ReadFittingFile(Written[0]));
    const auto* reducer = dynamic_cast<const TOrvReducer*>(grid.Fitting);
    ASSERT_NE(nullptr, reducer);
    EXPECT_FLOAT_EQ(0.219f, reducer->OuterDiameter1);
    EXPECT_FLOAT_EQ(0.006f, reducer->WallThickness2);
    EXPECT_FLOAT_EQ(1.0f, reducer->ReducerLength);
    EXPECT_FLOAT_EQ(0.3f, reducer->WallMaterial.properties[CMaterialIso::NU]);
    EXPECT_FLOAT_EQ(52.0f, reducer->WallMaterial.properties[CMaterialIso::CAPACITY]);
    file.Release();
    grid.DeleteContents();
}
} // namespace
