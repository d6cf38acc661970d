/*
 * Checks the captions of the action lists and the import of actions from another project file. The
 * import appends the file's actions of one kind to the given pipeline and returns one caption for
 * each, numbered after those already there. A file that cannot be read gives no captions and an
 * error text, and the pipeline keeps what it had.
 */
#include "ActionLists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DynAffect.h"
#include "Pipeline.h"
#include "VibrAffect.h"
#include "TempFolder.h"

TEST(ActionListCaptions, ByKindAndNumber)
{
    EXPECT_EQ("№1 - динамическое давление", DynAffectCaption(DynPressure, 1));
    EXPECT_EQ("№2 - сосред. силы (модуль)", DynAffectCaption(DynForceModulus, 2));
    EXPECT_EQ("№3 - сосред. силы (проекции)", DynAffectCaption(DynForceProjections, 3));
    // An unknown kind gives an empty caption.
    EXPECT_EQ("", DynAffectCaption(5, 1));
    EXPECT_EQ("Вибровоздействие №4", VibrAffectCaption(4));
    EXPECT_EQ("2. Акселерограмма (модуль)", SeismAffectCaption(22, 2));
    EXPECT_EQ("1. Спектр (проекции)", SeismAffectCaption(11, 1));
}

namespace {

TDynAffect* NewDyn(std::int32_t kind, float t)
{
    auto* action = new TDynAffect();
    action->Init(kind);
    // The time differs from record to record, so a test can tell which one landed where.
    action->AppendPoint({t, 1.0f, 0.0f, 0.0f});
    return action;
}

} // namespace

TEST(ActionListImport, MovesTheRecordsAndNumbersThemAfterTheExistingOnes)
{
    const std::filesystem::path folder = MakeTempFolder("kestrune-import");
    const std::string path = (folder / "import.kep").string();
    {
        TPipeline source;
        source.DynAffects.Append(NewDyn(DynForceModulus, 1.0f));
        source.DynAffects.Append(NewDyn(DynPressure, 2.0f));
        ASSERT_TRUE(source.SaveToFile(path.c_str(), 202505));
    }
    TPipeline pipeline;
    pipeline.DynAffects.Append(NewDyn(DynForceProjections, 0.0f));
    std::string error;
    auto lines = ImportActionsFromProject(pipeline, TActionListKind::Dyn, path.c_str(), error);
    EXPECT_TRUE(error.empty());
    EXPECT_EQ((std::vector<std::string>{"№2 - сосред. силы (модуль)", "№3 - динамическое давление"}), lines);
    ASSERT_EQ(3, pipeline.DynAffects.GetCount());
    // The third record has time 2, as the second in the file: the import keeps the order.
    EXPECT_FLOAT_EQ(2.0f, pipeline.DynAffects.At(2)->GetPoints()[0].T);
    // Twice from the same file appends them twice.
    lines = ImportActionsFromProject(pipeline, TActionListKind::Dyn, path.c_str(), error);
    // Three records were there, so the new ones are numbers 4 and 5.
    EXPECT_EQ("№5 - динамическое давление", lines[1]);
    EXPECT_EQ(5, pipeline.DynAffects.GetCount());
    // No vibration actions there: nothing comes.
    EXPECT_TRUE(ImportActionsFromProject(pipeline, TActionListKind::Vibr, path.c_str(), error).empty());
    EXPECT_EQ(0, pipeline.VibrAffects.GetCount());
    pipeline.DynAffects.DeleteAll();

    std::ofstream(path, std::ios::binary) << "not a project";
    TPipeline kept;
    // With one record in place, the count below shows that a failed import neither adds nor clears
    // anything.
    kept.VibrAffects.Append(new TVibrAffect());
    EXPECT_TRUE(ImportActionsFromProject(kept, TActionListKind::Vibr, path.c_str(), error).empty());
    EXPECT_EQ("Ошибки в файле " + path, error);
    EXPECT_EQ(1, kept.VibrAffects.GetCount());
    kept.VibrAffects.DeleteAll();
    std::filesystem::remove_all(folder);
}
