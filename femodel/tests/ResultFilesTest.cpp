/*
 * Exercises how a grid document names, finds, deletes and reads the files that share its path
 * stem, and how it lists model objects in a text window. The fixture gives a test its own
 * temporary folder, fills it with one-byte files where a name is enough, and writes small word
 * files where a reader must parse them. Recording fakes stand in for the shell, the views and the
 * windows, so a test can check the order of calls as well as the returned value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ElementType.h"
#include "GridDoc.h"
#include "GridDocFakes.h"
#include "GridModel.h"
#include "IPFE.h"

namespace {
namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the bytes are on file before a
// reader opens it. An existing file is truncated, which lets a test rewrite one path with
// different contents. Words go out in the machine's own byte order.
void WriteWords(const std::string& path, const std::vector<std::int32_t>& words)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(words.size() * 4));
}

// Copies the bits, not the value: 1.0f becomes the word 0x3F800000. This lets floats sit among
// integers in one word list.
std::int32_t FloatWord(float value)
{
    std::int32_t word = 0;
    std::memcpy(&word, &value, sizeof value);
    return word;
}

class ResultFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters with the name it made, so the pattern must be a
        // writable array and the folder is taken from it afterwards.
        char pattern[] = "/tmp/kestrune-results-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        folder = pattern;
        doc.PathStem = (folder / "m").string();
        doc.Shell = &shell;
    }
    void TearDown() override { fs::remove_all(folder); }

    void Touch(const std::string& name) { std::ofstream(folder / name) << "x"; }
    bool Exists(const std::string& name) const { return fs::exists(folder / name); }

    fs::path folder;
    // Declared before doc, which holds its address, so that it is destroyed after the document.
    RecordingShell shell;
    TGridDoc doc;
};

// Three digits are a minimum width, not a limit: 7 becomes 007, while 1000 keeps its four digits.
TEST_F(ResultFilesTest, NumberedNamesPadToThreeDigitsBelowAHundred)
{
    const struct {
        int number;
        const char* tail;
    } cases[] = {{7, "_DISPL.007"}, {42, "_DISPL.042"}, {100, "_DISPL.100"}, {1000, "_DISPL.1000"}};
    for (const auto& c : cases)
        EXPECT_EQ(doc.PathStem + c.tail, doc.GetResultFileName("DISPL", c.number)) << c.number;
}

TEST_F(ResultFilesTest, ResultsAreFoundWithoutRegardToCase)
{
    // Two models make superelements 1 and 2 valid, so a file numbered 002 can count.
    doc.AddModel();
    doc.AddModel();
    EXPECT_FALSE(doc.HasResults());
    EXPECT_EQ(0, doc.GetResultFlags());
    Touch("m_eigform.002");
    EXPECT_TRUE(doc.HasResultFiles(2));
    EXPECT_FALSE(doc.HasResultFiles(1));
    Touch("M_Stress.001");
    EXPECT_TRUE(doc.HasResultFiles(1));
    EXPECT_EQ(1, doc.GetResultFlags());
    Touch("m_therm_displ.001");
    // The thermal file contributes 32 beside the 1 that was already there, hence 33.
    // ConfirmDataChange takes a mask of the same bits.
    EXPECT_EQ(33, doc.GetResultFlags());
    // A superelement beyond the document's list does not count.
    TGridDoc one;
    // Sharing the stem means this document sees m_eigform.002 as well; the answer is still no
    // because it has a single model.
    one.PathStem = doc.PathStem;
    one.AddModel();
    EXPECT_FALSE(one.HasResultFiles(2));
    EXPECT_FALSE(doc.HasLimitLoadResults());
    Touch("m_limitload.txt");
    Touch("m_pstrain.001");
    EXPECT_TRUE(doc.HasLimitLoadResults());
    EXPECT_TRUE(doc.HasPlasticStrainResults());
    // The name m_pstrain.001 contains "strain", so this shows that the kind is compared whole and
    // not as a fragment.
    EXPECT_FALSE(doc.HasStrainResults());
}

TEST_F(ResultFilesTest, DeletionsTakeTheirKindsAndLeaveOtherFiles)
{
    doc.AddModel();
    doc.AddModel();
    // The last four names must outlive the first deletion: one belongs to kind 2, one has a tail
    // after its number, one has no result kind, and one has another stem.
    for (const char* name : {"m_STRESS.001", "m_displ.002", "m_SJuniver.001", "m_EIGFORM.002", "m_stress.001.bak",
                             "m_react.001", "m_initstrain.001", "m.vlt", "other_DISPL.001"})
        Touch(name);
    // A read-only file must go too. On POSIX systems removal depends on the permissions of the
    // folder, not on those of the file.
    fs::permissions(folder / "m_displ.002", fs::perms::owner_read);
    doc.DeleteResults(1);
    for (const char* gone : {"m_STRESS.001", "m_displ.002", "m_SJuniver.001", "m_react.001", "m_initstrain.001"})
        EXPECT_FALSE(Exists(gone)) << gone;
    for (const char* kept : {"m_EIGFORM.002", "m_stress.001.bak", "m.vlt", "other_DISPL.001"})
        EXPECT_TRUE(Exists(kept)) << kept;
    doc.DeleteResults(2);
    EXPECT_FALSE(Exists("m_EIGFORM.002"));

    // The programs' files: the numbered kinds up to 999, the listed
    // extensions and the work files.
    for (const char* name : {"m_SE.123", "m_se.999", "m.F13", "m.dcp", "m.stiff", "m_K.veltor", "m_SE.1000"})
        Touch(name);
    doc.DeleteSolverFiles();
    for (const char* gone : {"m_SE.123", "m_se.999", "m.F13", "m.dcp", "m.stiff", "m_K.veltor"})
        EXPECT_FALSE(Exists(gone)) << gone;
    // One past the last number searched, so it shows where the range ends.
    EXPECT_TRUE(Exists("m_SE.1000"));
    EXPECT_TRUE(Exists("m.vlt"));
}

TEST_F(ResultFilesTest, LoadStepIndexGivesTheStepsOfASet)
{
    const std::string index = doc.PathStem + "_res.001";
    const std::int32_t t1 = FloatWord(0.5f), t2 = FloatWord(1.0f);
    // Two header values, two sets of two and one steps.
    WriteWords(index, {202505, 2, 11, 12, 0, 0, 2, 2, 1, 3, t1, 4, t2, 9, 0});
    ASSERT_TRUE(doc.ReadResultStepsOf(0));
    EXPECT_EQ((std::vector<std::int32_t>{3, 4}), doc.StepNumbers);
    EXPECT_EQ((std::vector<float>{0.5f, 1.0f}), doc.LoadParameters);
    // Set 1 begins eight bytes on and holds one step.
    ASSERT_TRUE(doc.ReadResultStepsOf(1));
    EXPECT_EQ((std::vector<std::int32_t>{4}), doc.StepNumbers);

    const std::vector<std::vector<std::int32_t>> bad = {
        {202505, 6, 1, 2, 3, 4, 5, 6, 0, 0, 1, 1, 1, 0}, // six header values
        {202505, 0, 0, 0, 1000000, 1},                   // more sets than the file holds
        {202505, 0, 0, 0, 1, 1000000, 1, 0},             // more steps than the file holds
        {202505, 0, 0, 0, 1, 2, 1, 0},                   // cut inside the steps
        {202505, 0, 0, 0, 0},                            // no set 0
        {202505, -1},
    };
    // The document still holds the step of set 1 when the first bad file is read, so the zero
    // count shows that a failed reading empties the lists.
    for (const auto& words : bad) {
        WriteWords(index, words);
        EXPECT_FALSE(doc.ReadResultSteps()) << words.size();
        EXPECT_EQ(0, doc.GetStepCount());
        EXPECT_TRUE(doc.LoadParameters.empty());
    }
}

// Unlike the step lists, the frequency table survives a failed reading: it still has three entries
// after the oversized count.
TEST_F(ResultFilesTest, FrequenciesReplaceTheTableOnlyWhenRead)
{
    const std::string path = doc.PathStem + ".F13";
    EXPECT_FALSE(doc.ReadFrequencies());
    WriteWords(path, {3, 0, FloatWord(1.5f), FloatWord(2.5f), FloatWord(4.0f)});
    ASSERT_TRUE(doc.ReadFrequencies());
    EXPECT_EQ((std::vector<float>{1.5f, 2.5f, 4.0f}), doc.Frequencies);
    // The count claims two billion floats, eight billion bytes, which no longer fits 32 bits; the
    // file holds one.
    WriteWords(path, {2000000000, 0, FloatWord(1.0f)});
    EXPECT_FALSE(doc.ReadFrequencies());
    EXPECT_EQ(3, doc.GetFrequencyCount());
    // A lone zero count is a valid empty table, so it succeeds and replaces the three old values.
    WriteWords(path, {0});
    ASSERT_TRUE(doc.ReadFrequencies());
    EXPECT_EQ(0, doc.GetFrequencyCount());
}

// Logs the calls as text in one list, so a single comparison checks which calls came, their
// arguments and their order. Clearing readable makes both block readers report failure after
// logging.
class RecordingShow : public TSuperElementShow {
public:
    void ResetDeformedShape() override { calls.push_back("reset"); }
    bool ReadDisplacementBlock(std::FILE*, std::int32_t set, std::int32_t step) override
    {
        calls.push_back("displ " + std::to_string(set) + "+" + std::to_string(step));
        return readable;
    }
    void ComputeDeformedShape() override { calls.push_back("deformed"); }
    void SetElementMode(std::int32_t mode) override { calls.push_back("mode " + std::to_string(mode)); }
    void ClearPointValues() override { calls.push_back("clear"); }
    bool ReadStressBlock(std::FILE*, std::int32_t, std::int32_t, float factor) override
    {
        calls.push_back("stress " + std::to_string(factor));
        return readable;
    }
    bool readable = true;
    std::vector<std::string> calls;
};

class FakeView : public TGridResultView {
public:
    std::int32_t GetDisplayMode() const override { return mode; }
    std::int32_t GetResultSet() const override { return 2; }
    std::int32_t GetLoadStep() const override { return 1; }
    int GetShowCount() const override { return 2; }
    TSuperElementShow& GetShow(int index) override { return shows[index]; }
    std::int32_t mode = 0;
    RecordingShow shows[2];
};

TEST_F(ResultFilesTest, ViewResultsByTheDisplayMode)
{
    Touch("m_DISPL.001");
    Touch("m_STRESS.001");
    FakeView view;
    // Modes 11 and 65 lie just below 12 and 66, which are accepted further on. A refused mode must
    // leave the show untouched, not even reset.
    for (std::int32_t mode : {0, 11, 23, 65, 97}) {
        view.mode = mode;
        EXPECT_FALSE(doc.ReadViewResults(view)) << mode;
        EXPECT_TRUE(view.shows[0].calls.empty()) << mode;
    }
    // Displacements: a superelement without its file keeps its reset shape.
    view.mode = 12;
    EXPECT_TRUE(doc.ReadViewResults(view));
    EXPECT_EQ((std::vector<std::string>{"reset", "displ 2+1", "deformed", "mode 1"}), view.shows[0].calls);
    EXPECT_EQ((std::vector<std::string>{"reset"}), view.shows[1].calls);
    // Stresses: the missing file of superelement 2 fails the reading.
    view.mode = 66;
    // The log accumulates over readings, so the displacement calls are dropped before the stress
    // calls are compared.
    view.shows[0].calls.clear();
    EXPECT_FALSE(doc.ReadViewResults(view));
    EXPECT_EQ((std::vector<std::string>{"clear", "stress 1.000000"}), view.shows[0].calls);
    Touch("m_stress.002");
    EXPECT_TRUE(doc.ReadStressResults(view));
    // Both files exist by now, so this failure can come only from the block itself.
    view.shows[0].readable = false;
    EXPECT_FALSE(doc.ReadStressResults(view));
}

TEST_F(ResultFilesTest, ADataChangeAsksOnlyWithResults)
{
    doc.AddModel();
    EXPECT_TRUE(doc.ConfirmDataChange(33));
    EXPECT_TRUE(shell.calls.empty());
    Touch("m_DISPL.001");
    // The mask 32 does not meet the flag 1 of the displacement file, so the change is allowed
    // without a question.
    EXPECT_TRUE(doc.ConfirmDataChange(32)); // thermal results only
    // The answer 7 refuses and keeps the files; 6 agrees and deletes them.
    shell.answer = 7;
    EXPECT_FALSE(doc.ConfirmDataChange(1));
    EXPECT_TRUE(Exists("m_DISPL.001"));
    ASSERT_EQ(1u, shell.calls.size());
    EXPECT_EQ("message:Проект \"" + doc.PathStem +
                  "\"\n\nДля соответствия исходных данных и результатов\nрезультаты расчёта будут удалены. Продолжить?\n",
              shell.calls[0]);
    shell.answer = 6;
    EXPECT_TRUE(doc.ConfirmDataChange(1));
    EXPECT_FALSE(Exists("m_DISPL.001"));
    // The views are told, so that none keeps showing the deleted results.
    EXPECT_EQ("results deleted", shell.calls.back());
}

TEST(GridListings, ListingsTakeTheSelectedObjectsOfEveryModel)
{
    RecordingWindows windows;
    TGridDoc doc;
    doc.Windows = &windows;
    CGridModel* model = doc.AddModel();
    for (int i = 1; i <= 3; ++i)
        model->GetOrCreateNode(i)->SetCoords(static_cast<float>(i), 0.5f, -1.0f * i);
    // Hiding node 2 drops it from the node list but not from the element's own line, which still
    // names it.
    model->GetNode(2)->SetVisible(false);
    auto* element = new CIPFE_4_4;
    element->nodeNumbers = {1, 2, 3, 1};
    model->AddElement(element);
    auto* hidden = new CIPFE_4_4;
    hidden->nodeNumbers = {3, 2, 1, 3};
    hidden->SetVisible(false);
    model->AddElement(hidden);
    auto* type = new CElementType(4006, model);
    type->typeNumber = 1;
    type->KMAT = 2;
    model->AddElementType(type);
    model->AddElementType(new CElementType(8446, model));

    doc.ListElements();
    ASSERT_EQ("ELIST", windows.caption);
    EXPECT_EQ((std::vector<std::string>{"<begin>", " 1 2 3 1", "<end>"}), windows.window.lines);
    EXPECT_FALSE(windows.window.modified);
    EXPECT_TRUE(windows.window.shown);
    EXPECT_EQ("busy,idle", windows.cursor);

    windows.window.lines.clear();
    doc.ListNodes();
    EXPECT_EQ("NLIST", windows.caption);
    EXPECT_EQ((std::vector<std::string>{"<begin>", "1 1 0.5 -1", "3 3 0.5 -3", "<end>"}), windows.window.lines);

    windows.window.lines.clear();
    doc.ListElementTypes();
    EXPECT_EQ("ELIST", windows.caption);
    // Each of the two types takes a heading, a row of values and a blank line; with the begin and
    // end marks that is 2 * 3 + 2 = 8.
    ASSERT_EQ(8u, windows.window.lines.size());
    EXPECT_EQ("Number Code NMAT IN1 IN2 NSIG KEY1 KEY2 KEY3 KEYOPT", windows.window.lines[1]);
    EXPECT_EQ("1 4006 2 3 3 0 0 0 0 0", windows.window.lines[2]);
    EXPECT_EQ("", windows.window.lines[3]);
    EXPECT_EQ("Number Code NMAT IN1 IN2 NSIG KEY1 KEY2 KEY3 KEYOPT", windows.window.lines[4]);
}

} // namespace
