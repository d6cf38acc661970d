// The strength assessment of a solved fitting: the unit-case results of a
// full model, summed per result item and seismic set, written to the report
// file and read back by the report window's reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "ActionBinding.h"
#include "Cp1251Assert.h"
#include "FittingCdb.h"
#include "FittingFile.h"
#include "GridDocCommandPorts.h"
#include "GridDoc.h"
#include "NormResultItems.h"
#include "OrvElbow.h"
#include "ProgressCallback.h"
#include "Show.h"
#include "ShowFixtures.h"
#include "StrengthFile.h"
#include "UnitGroup.h"
#include "UnitTables.h"

namespace {

std::vector<std::int32_t> ProgressPoints;
std::int32_t StopAt = -1;

std::int32_t RecordProgress(const char*, const char* text, std::int32_t, std::int32_t position)
{
    if (text == nullptr && position > 0)
        ProgressPoints.push_back(position);
    return position == StopAt ? 0 : 1;
}

struct TStrengthAssessment : testing::Test {
    TStrengthAssessment()
    {
        EXPECT_TRUE(doc.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
        doc.PathStem = TempStem("elbow");
        doc.FileVersion = 202505;
        EXPECT_TRUE(source.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
        auto* model = new CGridModel(&doc);
        model->TakeContents(*source.GetFirstModel());
        elbow.AddModel(model);
        elbow.Document = &doc;
        elbow.FullLoading = 1;
        elbow.ReportSettings.EndZonesExcluded = 0;
        path = doc.PathStem + ".report";
        WriteUnitFiles();
    }
    ~TStrengthAssessment() override { ProgressCallback = nullptr; }

    // Unit case k holds sigma_xx = k + 1 alone at every point, so that both
    // measures of a point are |sigma_xx|.
    void WriteUnitFiles()
    {
        CShow show(&doc);
        CShowSE& part = *show.GetAt(0);
        const int points = part.GetElement(0)->pointCount + part.GetElement(1)->pointCount;
        ResultBytes stress;
        for (int k = 0; k < 6; ++k)
            for (int p = 0; p < points; ++p) {
                const float local[3] = {0.0f, 0.0f, 0.0f};
                const float c[6] = {static_cast<float>(k + 1), 0, 0, 0, 0, 0};
                stress.Point(local, c);
            }
        stress.Save(doc.PathStem + "_STRESS.001");
    }
    STAC_LOAD1& AddCase(std::int32_t stage, float pressure, float temperature, float end2)
    {
        elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
        STAC_LOAD1& load = *elbow.StaticLoads.back();
        load.StageCode = stage;
        load.Pressure = pressure;
        load.Temperature = temperature;
        load.End(0)[2] = end2;
        return load;
    }
    TResultItem& AddItem(const char* caption, int loadIndex)
    {
        elbow.ResultItems.emplace_back();
        TResultItem& item = elbow.ResultItems.back();
        item.SetCaption(caption);
        item.LoadIndex = loadIndex;
        return item;
    }
    // n points; point i has the end component 2 equal to i + 1.
    SEISM_LOAD1& AddSet(std::int32_t kind, int n)
    {
        elbow.SeismicLoads.push_back(std::make_unique<SEISM_LOAD1>(n));
        SEISM_LOAD1& set = *elbow.SeismicLoads.back();
        set.ActionKind = kind;
        set.ActionNumber = static_cast<std::int32_t>(elbow.SeismicLoads.size());
        for (int i = 0; i < n; ++i) {
            set.Values[static_cast<std::size_t>(i)] = 0.5f * static_cast<float>(i + 1);
            set.Items[static_cast<std::size_t>(i)].End(0)[2] = static_cast<float>(i + 1);
        }
        return set;
    }
    TStrengthFileData ReadBack()
    {
        std::FILE* stream = std::fopen(path.c_str(), "rb");
        EXPECT_NE(nullptr, stream);
        TStrengthFileData data;
        if (stream == nullptr)
            return data;
        const TStrengthFileLayout layout = ReadStrengthFileLayout(stream, elbow.ReportSettings);
        ReadStrengthFile(stream, layout, data);
        std::fclose(stream);
        return data;
    }

    TGridDoc doc;
    TGridDoc source;
    TOrvElbow elbow;
    std::string path;
};

TEST_F(TStrengthAssessment, ItemsTakeTheWeightsOfTheirStage)
{
    // Pressure 2 (set 0), temperature 10 (set 1, stress 2 a degree), end 3 (set 2, stress 3 a unit).
    AddCase(1, 2.0f, 10.0f, 3.0f);
    AddCase(2, 2.0f, 10.0f, 3.0f);
    AddCase(4, 2.0f, 10.0f, 3.0f);
    AddItem("Этап 1", 0);
    AddItem("Этап 2", 1).PipeAllowable = 150.0f;
    AddItem("Этап 4", 2);
    elbow.P608 = 1; // the second item on takes its stored allowable
    elbow.ReportSettings.SeismicAssessed = 0;
    ASSERT_TRUE(elbow.WriteReport(path, nullptr));
    const TStrengthFileData data = ReadBack();
    EXPECT_EQ(202505, data.Release);
    EXPECT_EQ(doc.PathStem, data.Title);
    ASSERT_EQ(3u, data.Rows.size());
    EXPECT_TEXT_EQ("Этап 2", data.Rows[1].Name);
    EXPECT_FLOAT_EQ(2.0f + 9.0f, data.Rows[0].Computed);          // no temperature
    EXPECT_FLOAT_EQ(2.0f + 20.0f + 9.0f, data.Rows[1].Computed);  // everything
    EXPECT_FLOAT_EQ(9.0f, data.Rows[2].Computed);                 // neither pressure nor temperature
    EXPECT_FLOAT_EQ(0.0f, data.Rows[0].Allowable);
    EXPECT_FLOAT_EQ(150.0f, data.Rows[1].Allowable);
    EXPECT_FLOAT_EQ(150.0f, data.Rows[1].Allowable2);
    EXPECT_EQ(0, data.ActionCount);
    EXPECT_EQ(1, data.ValuesPerBlock);
    EXPECT_EQ(1, data.Stored.ShearNote); // a shell model

    // Norm 2 divides by the factor at 120; only the shown elements count.
    elbow.NormCode = 2;
    elbow.TD2 = 2.0f;
    ASSERT_TRUE(elbow.WriteReport(path, nullptr));
    EXPECT_FLOAT_EQ(5.5f, ReadBack().Rows[0].Computed);
    elbow.ReportSettings.EndZonesExcluded = 1;
    ASSERT_TRUE(elbow.WriteReport(path, nullptr));
    EXPECT_FLOAT_EQ(0.0f, ReadBack().Rows[0].Computed);

    // An item whose case is missing ends the writer; no file stays.
    AddItem("нет", 7);
    EXPECT_THROW_TEXT(elbow.WriteReport(path, nullptr), "Нагрузка для оценки напряжения не найдена");
    EXPECT_FALSE(std::filesystem::exists(path));
    // A folder that does not exist cannot hold the file.
    EXPECT_FALSE(elbow.WriteReport(doc.PathStem + "/none/x.report", nullptr));
}

TEST_F(TStrengthAssessment, SeismicEntriesHoldOneTwoOrThreeValues)
{
    AddSet(21, 3); // accelerogram: 3, 6, 9
    AddSet(11, 2); // spectrum: modes 3 and 6
    AddSet(21, 0); // no points
    // Without a case of stage 1 only the seismic maxima are written.
    ASSERT_TRUE(elbow.WriteReport(path, nullptr));
    TStrengthFileData data = ReadBack();
    ASSERT_EQ(3, data.ActionCount);
    EXPECT_EQ(1, data.ValuesPerBlock);
    ASSERT_EQ(3u, data.Blocks.size());
    EXPECT_TEXT_EQ("Воздействие №1 (акселерограмма)", data.Blocks[0].Name);
    EXPECT_TEXT_EQ("Воздействие №2 (спектр)", data.Blocks[1].Name);
    EXPECT_FLOAT_EQ(9.0f, data.Blocks[0].Values[0]);
    EXPECT_NEAR(std::sqrt(45.0f), data.Blocks[1].Values[0], 1e-4f);
    EXPECT_FLOAT_EQ(0.0f, data.Blocks[2].Values[0]); // not -FLT_MAX
    ASSERT_EQ(3u, data.Actions.size());
    EXPECT_EQ(0, data.Actions[0].Kind);
    EXPECT_EQ(1, data.Actions[1].Kind);
    ASSERT_EQ(3u, data.Actions[0].Points.size());
    EXPECT_FLOAT_EQ(1.5f, data.Actions[0].Points[2].first);
    EXPECT_FLOAT_EQ(9.0f, data.Actions[0].Points[2].second);
    EXPECT_FLOAT_EQ(6.0f, data.Actions[1].Points[1].second);
    EXPECT_EQ(1, data.Stored.SignNote);

    // A static case of stage 1 (stress 2) adds static + seismic and static - seismic.
    AddCase(1, 2.0f, 0.0f, 0.0f);
    ASSERT_TRUE(elbow.WriteReport(path, nullptr));
    data = ReadBack();
    EXPECT_EQ(3, data.ValuesPerBlock);
    EXPECT_FLOAT_EQ(11.0f, data.Blocks[0].Values[1]);
    EXPECT_FLOAT_EQ(7.0f, data.Blocks[0].Values[2]);
    EXPECT_NEAR(2.0f + std::sqrt(45.0f), data.Blocks[1].Values[1], 1e-4f);
    EXPECT_NEAR(std::sqrt(45.0f) - 2.0f, data.Blocks[1].Values[2], 1e-4f);

    // Rule 2 tries the 64 sign patterns and writes two values.
    elbow.ReportSettings.SeismicSignMode = 2;
    ASSERT_TRUE(elbow.WriteReport(path, nullptr));
    data = ReadBack();
    EXPECT_EQ(2, data.ValuesPerBlock);
    EXPECT_NEAR(2.0f + std::sqrt(45.0f), data.Blocks[1].Values[1], 1e-4f);

    // The stage 2 case is asked for and absent: one value, allowable 0.
    elbow.ReportSettings.Stage2Note = 1;
    ASSERT_TRUE(elbow.WriteReport(path, nullptr));
    EXPECT_EQ(1, ReadBack().ValuesPerBlock);

    // Seismic assessment off: count 0, one value, no entries.
    elbow.ReportSettings.SeismicAssessed = 0;
    ASSERT_TRUE(elbow.WriteReport(path, nullptr));
    data = ReadBack();
    EXPECT_EQ(0, data.ActionCount);
    EXPECT_EQ(1, data.ValuesPerBlock);
    EXPECT_TRUE(data.Blocks.empty());
}

TEST_F(TStrengthAssessment, LongSetsReportEveryHundredthAndStopOnCancel)
{
    ProgressCallback = RecordProgress;
    AddSet(21, 99);
    ASSERT_TRUE(elbow.WriteReport(path, nullptr));
    EXPECT_TRUE(ProgressPoints.empty());
    elbow.SeismicLoads.clear();
    AddSet(21, 100);
    ASSERT_TRUE(elbow.WriteReport(path, nullptr));
    ASSERT_EQ(100u, ProgressPoints.size());
    EXPECT_EQ(1, ProgressPoints.front());
    EXPECT_EQ(100, ProgressPoints.back());
    ProgressPoints.clear();
    elbow.SeismicLoads.clear();
    AddSet(21, 250); // every second point
    StopAt = 40;
    EXPECT_FALSE(elbow.WriteReport(path, nullptr));
    StopAt = -1;
    EXPECT_EQ(20u, ProgressPoints.size());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(TStrengthAssessment, AStoredReportIsKeptUntilASettingThatCountsChanges)
{
    AddCase(1, 2.0f, 0.0f, 0.0f);
    AddItem("Этап 1", 0);
    ASSERT_TRUE(elbow.MakeReport(path, nullptr));
    EXPECT_TRUE(elbow.ReportIsCurrent(path, nullptr));

    // Units and display values only rewrite the settings at offset 8.
    const std::uintmax_t size = std::filesystem::file_size(path);
    CUnitGroup* stresses = GetModelUnitGroup(4);
    ASSERT_NE(nullptr, stresses);
    const int unit = stresses->GetCurrent();
    stresses->SetCurrent(unit == 0 ? 1 : 0);
    elbow.ReportSettings.PaperSize = 8;
    elbow.ReportSettings.ComparisonColumns = 0;
    elbow.StaticLoads[0]->Pressure = 5.0f; // not seen: the stored stresses stay
    EXPECT_TRUE(elbow.ReportIsCurrent(path, nullptr));
    EXPECT_EQ(stresses->GetCurrent(), elbow.ReportSettings.StressUnit);
    ASSERT_TRUE(elbow.MakeReport(path, nullptr));
    TStrengthFileData data = ReadBack();
    EXPECT_EQ(size, std::filesystem::file_size(path));
    EXPECT_FLOAT_EQ(2.0f, data.Rows[0].Computed);
    EXPECT_EQ(8, data.Stored.PaperSize);
    EXPECT_EQ(stresses->GetCurrent(), data.Stored.StressUnit);
    stresses->SetCurrent(unit);

    // Each setting of the computation makes the report again.
    struct TCase {
        const char* name;
        void (*change)(TStrengthReportSettings&);
    };
    const TCase cases[] = {
        {"always", [](TStrengthReportSettings& s) { s.FourthFlag = 1; }},
        {"stage 2", [](TStrengthReportSettings& s) { s.Stage2Note = 1; }},
        {"flagged", [](TStrengthReportSettings& s) { s.EndZonesExcluded = 1; }},
        {"selection", [](TStrengthReportSettings& s) { s.FragmentOnly = 1; }},
        {"option", [](TStrengthReportSettings& s) { s.ShearMidSurface = 0; }},
        {"combine", [](TStrengthReportSettings& s) { s.MembraneMidSurface = 0; }},
        {"seismic", [](TStrengthReportSettings& s) { s.SeismicAssessed = 0; }},
        {"modal", [](TStrengthReportSettings& s) { s.SeismicSignMode = 2; }},
    };
    const TStrengthReportSettings kept = elbow.ReportSettings;
    for (const TCase& c : cases) {
        c.change(elbow.ReportSettings);
        EXPECT_FALSE(elbow.ReportIsCurrent(path, nullptr)) << c.name;
        elbow.ReportSettings = kept;
        EXPECT_TRUE(elbow.ReportIsCurrent(path, nullptr)) << c.name;
    }
    ASSERT_TRUE(elbow.MakeReport(path, nullptr));
    // A new computation after a forced one sees the new pressure.
    elbow.ReportSettings.FourthFlag = 1;
    ASSERT_TRUE(elbow.MakeReport(path, nullptr));
    EXPECT_FLOAT_EQ(5.0f, ReadBack().Rows[0].Computed);
    elbow.ReportSettings.FourthFlag = 0;

    // The view's selection is stored and compared.
    CShow view(&doc);
    elbow.ReportSettings.FragmentOnly = 1;
    ASSERT_TRUE(elbow.MakeReport(path, &view));
    data = ReadBack();
    ASSERT_EQ(1u, data.Fragments.size());
    EXPECT_EQ(std::string("\1\1", 2), data.Fragments[0]);
    EXPECT_TRUE(elbow.ReportIsCurrent(path, &view));
    view.GetAt(0)->GetElement(1)->SetShown(false, false);
    EXPECT_FALSE(elbow.ReportIsCurrent(path, &view));
    ASSERT_TRUE(elbow.WriteReport(path, &view));
    EXPECT_FLOAT_EQ(5.0f, ReadBack().Rows[0].Computed);
    // End zones hidden for the computation (no element here has its mark
    // bit) leave the stored flags the view's, so the report stays current.
    view.GetAt(0)->GetElement(1)->SetShown(true, false);
    elbow.ReportSettings.EndZonesExcluded = 1;
    ASSERT_TRUE(elbow.MakeReport(path, &view));
    EXPECT_EQ(std::string("\1\1", 2), ReadBack().Fragments.at(0));
    EXPECT_TRUE(elbow.ReportIsCurrent(path, &view));
    elbow.ReportSettings.EndZonesExcluded = 0;

    // Another release, or no file, is never current.
    doc.FileVersion = 202110;
    ASSERT_TRUE(elbow.WriteReport(path, &view));
    EXPECT_FALSE(elbow.ReportIsCurrent(path, &view));
    EXPECT_FALSE(elbow.ReportIsCurrent(path + "x", &view));
}

TEST(StrengthServices, MeasuresAndStageNames)
{
    for (const int norm : {0, 3, 4, 8, 302, 402, 403, 404})
        EXPECT_EQ(76, TOrvElement::GetStressMeasure(norm)) << norm;
    for (const int norm : {1, 2, 202, 401})
        EXPECT_EQ(77, TOrvElement::GetStressMeasure(norm)) << norm;
    char name[32];
    EXPECT_TRUE(GetStageName(11, name));
    EXPECT_TEXT_EQ("Испытания", name);
    EXPECT_TRUE(GetStageName(33, name));
    EXPECT_TEXT_EQ("3-ий доп. режим", name);
    EXPECT_FALSE(GetStageName(7, name));
    EXPECT_TEXT_EQ("Группа (7)", name);
}

} // namespace

namespace {

struct TNoReports : TFittingReports {
    bool EditStrengthReportSettings() override { return true; }
    bool WriteStrengthReportFile(const std::string&) override { return true; }
    void ShowStrengthReportWindow(const std::string&) override {}
    void ShowLimitLoadReportWindow(const std::string&) override {}
    void ShowLimitLoadGraph(int kind, const std::string& path, const std::string& title) override
    {
        Graphs.push_back(std::to_string(kind) + " " + path + " " + title);
    }
    std::vector<std::string> Graphs;
};

TEST_F(TStrengthAssessment, TheReportAndGraphCommandsAskForWhatTheyRead)
{
    TNoReports reports;
    TFittingModelFile port(doc);
    doc.Reports = &reports;
    doc.FittingPort = &port;
    doc.Fitting = &elbow;
    const auto enabled = [&](bool graph) {
        TActionBinding binding;
        if (graph)
            doc.LimitLoadGraphUpdate(binding);
        else
            doc.ReportUpdate(binding);
        return binding.GetEnabled();
    };
    // The stress file alone is not a result; nor are results without loads.
    EXPECT_FALSE(enabled(false));
    ResultBytes().Save(doc.PathStem + "_DISPL.001");
    EXPECT_FALSE(enabled(false));
    AddSet(21, 1);
    EXPECT_TRUE(enabled(false));
    EXPECT_FALSE(enabled(true));
    // The limit-load run: the report and the graphs need its file.
    doc.CalcOptions.kind = 7;
    EXPECT_FALSE(enabled(false));
    EXPECT_FALSE(enabled(true));
    std::FILE* file = std::fopen((doc.PathStem + "_limitload.txt").c_str(), "w");
    ASSERT_NE(nullptr, file);
    std::fputs("1\n0 0 0 0 0\n", file);
    std::fclose(file);
    EXPECT_TRUE(enabled(false));
    EXPECT_TRUE(enabled(true));
    doc.LimitLoadGraphExecute(3);
    ASSERT_EQ(1u, reports.Graphs.size());
    EXPECT_EQ("3 " + doc.PathStem + "_limitload.txt elbow", reports.Graphs[0]);
    doc.Fitting = nullptr;
}

} // namespace

namespace {

TEST(FittingCdb, FilesAreNamedByThePathAndNumberedAcrossVariants)
{
    TOrvElbow elbow;
    std::vector<std::string> files;
    const TCdbWriter write = [&](const std::string& stem, CGridModel&, int* counter) {
        // One load variant a model.
        files.push_back(counter != nullptr ? stem + "_" + std::to_string(++*counter) + ".cdb" : stem + "_1.cdb");
        return true;
    };
    EXPECT_FALSE(ExportCdb(elbow, "/w/fit.cdb", write)); // no model
    for (int i = 0; i < elbow.GetVariantCount(); ++i)
        elbow.AddModel(new CGridModel);
    ASSERT_TRUE(ExportCdb(elbow, "/w/fit.cdb", write));
    ASSERT_EQ(static_cast<std::size_t>(elbow.GetVariantCount()), files.size());
    EXPECT_EQ("/w/fit_1.cdb", files.front());
    EXPECT_EQ("/w/fit_" + std::to_string(files.size()) + ".cdb", files.back());

    // A full model: only to a .cdb path, its files named from the whole path.
    files.clear();
    elbow.FullLoading = 1;
    EXPECT_FALSE(ExportCdb(elbow, "/w/fit.sdo", write));
    EXPECT_TRUE(files.empty());
    ASSERT_TRUE(ExportCdb(elbow, "/w/fit.CDB", write));
    EXPECT_EQ((std::vector<std::string>{"/w/fit.CDB_1.cdb"}), files);
    // A failed write is not success.
    EXPECT_FALSE(ExportCdb(elbow, "/w/fit.cdb", [](const std::string&, CGridModel&, int*) { return false; }));
}

} // namespace
