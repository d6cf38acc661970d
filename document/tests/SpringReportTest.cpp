// The spring selection after a static run: the offer, the dialog's boxes,
// and the report that takes the chosen values into the springs.
#include <gtest/gtest.h>

#include <cstring>

#include "AnalysisTestDialogs.h"
#include "Elbow.h"
#include "Prug.h"
#include "ResStac.h"
#include "SpringTable.h"
#include "TextError.h"
#include "UpOpor.h"

namespace {

// The solver's spring file, built field by field.
class TApuBytes {
public:
    // The argument is a by-value copy, so its address is good for the four bytes that Put appends.
    // Returning the builder lets calls chain in file order.
    TApuBytes& Int(std::int32_t value) { return Put(&value); }
    TApuBytes& Float(float value) { return Put(&value); }
    // A record takes 16 bytes, with the stiffness ahead of the load: Record(1, 12.5f, 3.5f, 205)
    // is section 1, stiffness 12.5, load 3.5, chain number 205. Swapping k and p would still build
    // a file of the right length but exchange the two results.
    TApuBytes& Record(std::int32_t section, float k, float p, std::int32_t id)
    {
        return Int(section).Float(k).Float(p).Int(id);
    }
    // Public so that a test can patch or cut the finished image, as the missing-run and
    // short-record cases do.
    std::string Bytes;

private:
    // Copies exactly four bytes in the machine's own byte order, so it suits only 32-bit integers
    // and floats. A wider type added to the builder needs its own length here.
    TApuBytes& Put(const void* value)
    {
        Bytes.append(static_cast<const char*>(value), 4);
        return *this;
    }
};

// Fixture with one run holding a hanger at section 1 and a spring support in the middle of an
// elbow. The spring file names the sections by number, so both the plain and the negative
// numbering get exercised.
class SpringReportTest : public AnalysisCommandFixture {
protected:
    void SetUp() override
    {
        AnalysisCommandFixture::SetUp();
        // The leg from section 2 becomes an elbow; its middle is section -3.
        TSection* bend = run->GetSection(2);
        // The old leg has to go before the elbow takes its place in the section, and the segment
        // list is rebuilt afterwards so that the run sees the elbow.
        delete bend->Segment;
        auto* elbow = new TElbow();
        elbow->Dh = 219.0f;
        elbow->S = 8.0f;
        SetSegment(bend, elbow);
        run->RebuildSegmentList();
        hanger = PutSpring<TPrug>(1, 0, true);
        // These starting values differ from the file's usual 3.5, 12.5 and 205, so a value taken
        // over can be told from one left alone.
        hanger->WorkingLoad = 1.0f;
        hanger->ChainStiffness = 2.0f;
        hanger->ChainNumber = 101;
        support = PutElement<TUpOpor>(elbow->GetMiddleSection());
        support->SpringType = 5165;
        // Selection() addresses the support as section -3. If the run could not find it under that
        // number, the report tests below would fail for a reason that has nothing to do with the
        // report.
        ASSERT_EQ(support, run->FindBasePrugAtSection(-3));
    }
    void WriteApu(const TApuBytes& file) { Write("proj.apu", file.Bytes); }
    // One run block with the two springs.
    TApuBytes Selection(float hangerK, float supportK)
    {
        TApuBytes file;
        file.Int(0).Int(1).Int(1).Int(2).Record(1, hangerK, 3.5f, 205).Record(-3, supportK, -1.0f, 7);
        return file;
    }
    // Reads the window opened last, so a report must have opened one before this is called.
    const std::vector<std::string>& Lines() { return dialogs.TextWindows.back()->Lines; }

    TPrug* hanger = nullptr;
    TUpOpor* support = nullptr;
};

TEST_F(SpringReportTest, TheChosenValuesAreListedAndTakenIntoTheSprings)
{
    WriteApu(Selection(12.5f, -1.0f).Int(1).Int(0)); // a second block without springs adds nothing
    // Both marks are cleared after the set-up, so what the end of the test finds in them comes
    // from the report alone.
    document.SetModified(0);
    document.SetStaleResults(0);
    // Mode 3 takes loads and stiffnesses together; 1 takes stiffnesses only and 2 loads only.
    document.ReportSpringSelection(3);

    ASSERT_EQ(1u, dialogs.TextWindows.size());
    const TRecordingTextWnd& window = *dialogs.TextWindows[0];
    EXPECT_EQ("Подбор пружин", window.Caption);
    EXPECT_EQ("Courier", window.Font);
    // Zero means that the updates begun on the window were all ended.
    EXPECT_EQ(0, window.Updating);
    const std::string hangerTable = HangerSortName(0), supportTable = SpringStandardName(5165);
    // Each spring gives a heading, a load line and a stiffness line, and a dashed line closes the
    // run. The support's load of -1 and stiffness of -1 turn its two value lines into messages in
    // capitals.
    const std::vector<std::string> expected = {
        "РЕЗУЛЬТАТЫ ПОДБОРА ПРУЖИН",
        "",
        "Участок №1 ( 1 - 2 ).",
        "    Пружинная подвеска в сечении 1 (" + hangerTable + ").",
        "Нагрузка на пружинную подвеску 3.5 кН.",
        "Жесткость пружинной подвески 12.5 кН/м.",
        "    Пружинная опора в середине отвода 2-3 (" + supportTable + ").",
        "НЕПОЛОЖИТЕЛЬНАЯ НАГРУЗКА НА ПРУЖИННУЮ ОПОРУ.",
        "НАГРУЗКА НА ПРУЖИННУЮ ОПОРУ БОЛЬШЕ МАКСИМАЛЬНОЙ ТАБЛИЧНОЙ!",
        std::string(53, '-'),
    };
    EXPECT_EQ(expected, window.Lines);
    EXPECT_EQ(3.5f, hanger->WorkingLoad);
    EXPECT_EQ(12.5f, hanger->ChainStiffness);
    EXPECT_EQ(205, hanger->ChainNumber);
    // The support works with 0 where the file says -1, while the Selected fields checked below
    // keep the file's numbers unaltered.
    EXPECT_EQ(0.0f, support->WorkingLoad);
    EXPECT_EQ(0.0f, support->ChainStiffness);
    EXPECT_EQ(7, support->ChainNumber) << "a stiffness was chosen, if too small";
    EXPECT_EQ(-1.0f, support->SelectedStiffness);
    EXPECT_EQ(-1.0f, support->SelectedLoad);
    EXPECT_EQ(7, support->SelectedNumber);
    EXPECT_EQ(std::vector<std::string>{"Подобранные жесткости и нагрузки пружин введены в исходные данные!"},
              monitor.Balloons);
    EXPECT_TRUE(document.IsModified());
    // Changed spring data makes the results already calculated out of date, so the stale mark goes
    // from 0 to all of them.
    EXPECT_EQ(ResultAll, document.GetStaleResults());
}

TEST_F(SpringReportTest, EachModeTakesOnlyItsValuesAndASecondReadingChangesNothing)
{
    struct TCase {
        int Mode;
        float Load, Stiffness;
        std::int32_t Number;
        const char* Balloon;
    };
    // The chain number follows only in mode 3. Modes 1 and 2 take one half of the selection, and
    // 101 stays although the file offers 205.
    const TCase cases[] = {
        {1, 1.0f, 12.5f, 101, "Подобранные жесткости пружин введены в исходные данные!"},
        {2, 3.5f, 2.0f, 101, "Нагрузки пружин введены в исходные данные!"},
        {3, 3.5f, 12.5f, 205, "Подобранные жесткости и нагрузки пружин введены в исходные данные!"},
    };
    // A stiffness of 0 for the support means that none was chosen, which has its own message,
    // unlike the -1 of a table overflow.
    WriteApu(Selection(12.5f, 0.0f));
    for (const TCase& c : cases) {
        // The springs go back to their starting values on each pass; otherwise mode 2 would find
        // the stiffness of 12.5 left by mode 1 instead of 2.
        hanger->WorkingLoad = 1.0f;
        hanger->ChainStiffness = 2.0f;
        hanger->ChainNumber = 101;
        support->ChainStiffness = 0.0f;
        support->WorkingLoad = 0.0f;
        monitor.Balloons.clear();
        document.ReportSpringSelection(c.Mode);
        EXPECT_EQ(c.Load, hanger->WorkingLoad) << c.Mode;
        EXPECT_EQ(c.Stiffness, hanger->ChainStiffness) << c.Mode;
        EXPECT_EQ(c.Number, hanger->ChainNumber) << c.Mode;
        EXPECT_EQ(std::vector<std::string>{c.Balloon}, monitor.Balloons);
        // The last line is the dashed one, so the support's stiffness message is the one before
        // it. Mode 2 lists no stiffness, hence the condition.
        if (c.Mode != 2) {
            EXPECT_EQ("НЕ ВЫБРАНА ЖЕСТКОСТЬ ПРУЖИННОЙ ОПОРЫ.", Lines().at(Lines().size() - 2));
        }

        // The same file again finds every value in place.
        document.SetModified(0);
        // The balloon announces a change and not a reading, so a second pass over equal values has
        // to stay silent and leave the document unmodified.
        monitor.Balloons.clear();
        document.ReportSpringSelection(c.Mode);
        EXPECT_TRUE(monitor.Balloons.empty()) << c.Mode;
        EXPECT_FALSE(document.IsModified());
    }
}

// No chain selected clears the chain; a table overflow leaves a zero
// stiffness as it was, so reading the file again changes nothing.
TEST_F(SpringReportTest, NoChainClearsTheChainAndAnOverflowIsAlwaysAChange)
{
    support->ChainStiffness = 0.0f;
    support->WorkingLoad = 0.0f;
    // The hanger gets stiffness 0, no chain chosen, and the support gets -1, a table overflow, so
    // both special values pass through one report.
    WriteApu(Selection(0.0f, -1.0f));
    document.SetModified(0);
    document.ReportSpringSelection(3);
    EXPECT_EQ(3.5f, hanger->WorkingLoad);
    EXPECT_EQ(0.0f, hanger->ChainStiffness);
    // The chain in use is cleared to 0, yet the number 205 from the file is still kept as the
    // selected one.
    EXPECT_EQ(0, hanger->ChainNumber);
    EXPECT_EQ(205, hanger->SelectedNumber);
    EXPECT_EQ(0.0f, support->ChainStiffness);
    EXPECT_EQ(7, support->ChainNumber);
    EXPECT_TRUE(document.IsModified());

    // Read again: the overflow's stiffness still differs from the stored 0,
    // so the project is changed once more.
    document.SetModified(0);
    monitor.Balloons.clear();
    document.ReportSpringSelection(3);
    EXPECT_FALSE(monitor.Balloons.empty());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(0.0f, support->ChainStiffness);
}

TEST_F(SpringReportTest, ARunOrSpringTheModelLacksEndsTheReportKeepingWhatWasDone)
{
    struct TCase {
        TApuBytes File;
        const char* Error;
        std::size_t Lines;
    };
    TApuBytes missingRun = Selection(12.5f, 5.0f);
    // Bytes 4 to 7 hold the number of run blocks. The explicit length of 4 is needed, because a
    // string built from the bare literal would stop at its first zero byte.
    missingRun.Bytes.replace(4, 4, std::string("\x02\x00\x00\x00", 4)); // R = 2
    // The second block names run 9, which the model does not have. The first block is complete, so
    // its springs are handled before the error.
    missingRun.Int(9).Int(1).Record(0, 1.0f, 1.0f, 1);
    TApuBytes missingSpring;
    missingSpring.Int(0).Int(1).Int(1).Int(2).Record(1, 12.5f, 3.5f, 205).Record(0, 1.0f, 1.0f, 1);
    TApuBytes tooMany;
    // 0x10000000 records of 16 bytes come to 2^32, which wraps to 0 in 32 bits. A size check done
    // in 32-bit arithmetic would let this count through.
    tooMany.Int(0).Int(1).Int(1).Int(0x10000000).Record(1, 12.5f, 3.5f, 205);
    TApuBytes shortRecord = Selection(12.5f, 5.0f);
    // 46 of the 48 bytes remain: the block promises 32 bytes of records and only 30 are there. The
    // whole block is refused, so even the intact hanger record is not used.
    shortRecord.Bytes.resize(shortRecord.Bytes.size() - 2);
    // The line counts follow from mode 2, which lists no stiffness. Title and blank line make 2;
    // run, hanger heading and load make 5; support heading, load message and dashed line make 8.
    const TCase cases[] = {
        {missingRun, "Участок не найден", 8},
        {missingSpring, "Пружина не найдена", 5},
        // Counts the file cannot hold are refused before any record is read.
        {tooMany, "Ошибка при чтении файла!", 2},
        {shortRecord, "Ошибка при чтении файла!", 2},
    };
    for (const TCase& c : cases) {
        // Without this reset the second case would find 3.5 already in place, and the report would
        // have no change to mark.
        hanger->WorkingLoad = 1.0f;
        document.SetModified(0);
        WriteApu(c.File);
        try {
            document.ReportSpringSelection(2);
            // Reached only if the report returns normally, which is wrong in all four cases.
            ADD_FAILURE() << c.Error;
        } catch (const CTextError& error) {
            EXPECT_EQ(c.Error, error.Text());
        }
        EXPECT_EQ(c.Lines, Lines().size()) << c.Error;
        // The update must be closed on the way out through the exception too, or the window would
        // stay locked with its lines undrawn.
        EXPECT_EQ(0, dialogs.TextWindows.back()->Updating);
        // The hanger's record came before a missing run or spring.
        const bool taken = c.Lines > 2;
        EXPECT_EQ(taken ? 3.5f : 1.0f, hanger->WorkingLoad) << c.Error;
        EXPECT_EQ(taken, document.IsModified()) << c.Error;
    }
}

TEST_F(SpringReportTest, AnEmptyFileOnlyTitlesTheWindowAndAMissingOneOpensNone)
{
    // The head announces no run blocks, so the title and the blank line after it are all there is.
    WriteApu(TApuBytes().Int(0).Int(0));
    document.SetModified(0);
    document.ReportSpringSelection(3);
    EXPECT_EQ((std::vector<std::string>{"РЕЗУЛЬТАТЫ ПОДБОРА ПРУЖИН", ""}), Lines());
    EXPECT_TRUE(monitor.Balloons.empty());
    EXPECT_FALSE(document.IsModified());

    std::filesystem::remove(Folder + "proj.apu");
    document.ReportSpringSelection(3);
    // Still the one window of the first report: the file is opened before a window is made. A file
    // that cannot be opened gives an error balloon, not an exception.
    EXPECT_EQ(1u, dialogs.TextWindows.size());
    EXPECT_EQ(std::vector<std::string>{"Ошибка при открытии файла"}, monitor.Balloons);
    EXPECT_EQ(std::vector<int>{BalloonError}, monitor.BalloonFlags);
}

// The offer after a static run, by the static kind and the springs to select.
TEST_F(SpringReportTest, TheOfferFollowsTheKindAndTheSpringsToSelect)
{
    // Stands in for the solver: it leaves a result set and a spring file behind, as the steps
    // after a run expect to find them.
    monitor.Solver = [&] {
        WriteResultSet("proj", 1);
        WriteApu(Selection(12.5f, 5.0f));
    };
    struct TCase {
        int NRSta;
        bool HangerSelected;
        int HangerSort;
        bool Offered;
        bool RigidEnabled;
    };
    // Kinds 2 and 11 make no offer even with a hanger to select. Kinds 8 and 12 offer the loads
    // alone, so the stiffness box is disabled and cleared.
    const TCase cases[] = {
        {2, true, 0, false, true},   {11, true, 0, false, true}, {1, true, 0, true, true},
        {10, true, 0, true, true},   {3, true, 0, true, true},   {8, true, 0, true, false},
        {12, false, 10, true, false}, // a spring of type 10 counts only when loads alone are chosen
        {1, false, 10, false, true},  {1, true, 11, false, true}, // types 10..12 are not selected
    };
    for (const TCase& c : cases) {
        document.NRSta = c.NRSta;
        hanger->SelectionFlag = c.HangerSelected ? 1 : 0;
        hanger->SpringType = c.HangerSort;
        // With the support out of the selection, the hanger alone decides whether there is
        // anything to offer.
        support->SelectionFlag = 0;
        dialogs.SpringDialogs.clear();
        // The dialog is declined, so no report runs and the hanger enters the next case with its
        // values untouched.
        dialogs.SpringOk = false;
        document.RunStaticAnalysis();
        ASSERT_EQ(c.Offered ? 1u : 0u, dialogs.SpringDialogs.size()) << c.NRSta;
        if (c.Offered) {
            EXPECT_EQ(c.RigidEnabled, dialogs.SpringDialogs[0].cbRigidEnabled);
            EXPECT_EQ(c.RigidEnabled, dialogs.SpringDialogs[0].cbRigid);
            EXPECT_TRUE(dialogs.SpringDialogs[0].cbNagr);
        }
        // The next case has to start without the results of this one.
        document.DestroyAllResults();
    }
}

TEST_F(SpringReportTest, TheDialogsAnswerDecidesWhatIsTakenOver)
{
    document.NRSta = 1;
    monitor.Solver = [&] {
        WriteResultSet("proj", 1);
        WriteApu(Selection(12.5f, 5.0f));
    };
    // Both boxes cleared: "Да" acts as "Нет", nothing is read.
    dialogs.SpringRigid = dialogs.SpringNagr = false;
    document.RunStaticAnalysis();
    EXPECT_TRUE(dialogs.TextWindows.empty());
    EXPECT_EQ(1.0f, hanger->WorkingLoad);
    // The static results hold no stage of code 3: the warning, the dialog all the same.
    EXPECT_EQ(std::vector<std::string>{"Жёсткости пружин не подобраны!"}, monitor.Balloons);

    // The same model is run a second time, now with the load box ticked; the first answer left the
    // hanger's load at 1.
    document.DestroyAllResults();
    dialogs.SpringNagr = true;
    // Cleared so that the count at the end covers the second run only.
    monitor.Calls.clear();
    document.RunStaticAnalysis();
    EXPECT_EQ(3.5f, hanger->WorkingLoad);
    EXPECT_EQ(2.0f, hanger->ChainStiffness) << "stiffness box cleared";
    ASSERT_EQ(1u, dialogs.TextWindows.size());
    EXPECT_EQ(2, std::count(monitor.Calls.begin(), monitor.Calls.end(), "UpdateInputPanel"));
}

// The warning looks for the selection's stage among the force stages only.
TEST_F(SpringReportTest, TheWarningLooksAtTheForceStages)
{
    struct TCase {
        std::int32_t Displacement, Force;
        bool Warned;
    };
    // -1 leaves that list without a stage. Code 3 among the displacement stages does not help: {3,
    // -1} still warns, while {-1, 3} does not.
    const TCase cases[] = {{-1, 3, false}, {3, -1, true}, {3, 3, false}};
    document.NRSta = 1;
    dialogs.SpringRigid = dialogs.SpringNagr = false;
    // A stage's record is as long as the model says: 24 bytes a point, 48 an element.
    WriteResultSet("proj", 1);
    // Loaded once only to learn the model's point and element totals, from which the stage sizes
    // below are worked out.
    document.LoadResults(0);
    ASSERT_NE(nullptr, StaticResults);
    const std::size_t points = 24 * static_cast<std::size_t>(StaticResults->PointTotal);
    const std::size_t elements = 48 * static_cast<std::size_t>(StaticResults->ElementTotal);
    document.DestroyAllResults();
    for (const TCase& c : cases) {
        // The lambda refers to the case of the current pass, so it is set anew each time and runs
        // within that pass.
        monitor.Solver = [&] {
            WriteResultSet("proj", 1);
            // Head, the three stage counts, then the codes of each list.
            std::vector<std::int32_t> words{202505, 3, c.Displacement >= 0 ? 1 : 0, c.Force >= 0 ? 1 : 0, 0};
            for (const std::int32_t code : {c.Displacement, c.Force})
                if (code >= 0)
                    words.push_back(code);
            std::string bytes;
            for (const std::int32_t word : words)
                bytes.append(reinterpret_cast<const char*>(&word), 4);
            bytes.append((c.Displacement >= 0 ? points : 0) + (c.Force >= 0 ? elements : 0), '\0');
            // Replaces the .rsta file that WriteResultSet has just written; the rest of the set
            // stays as it was.
            Write("proj.rsta", bytes);
            WriteApu(Selection(12.5f, 5.0f));
        };
        monitor.Balloons.clear();
        document.RunStaticAnalysis();
        EXPECT_EQ(c.Warned, std::count(monitor.Balloons.begin(), monitor.Balloons.end(),
                                       std::string("Жёсткости пружин не подобраны!")) == 1)
            << c.Displacement << " " << c.Force;
        document.DestroyAllResults();
    }
}

TEST_F(SpringReportTest, AFailingReportIsShownAndTheWindowKeepsItsLines)
{
    document.NRSta = 1;
    monitor.Solver = [&] {
        WriteResultSet("proj", 1);
        TApuBytes file;
        // The second record names section 0, where no spring stands, so the report fails after the
        // hanger has been dealt with.
        file.Int(0).Int(1).Int(1).Int(2).Record(1, 12.5f, 3.5f, 205).Record(0, 1.0f, 1.0f, 1);
        WriteApu(file);
    };
    // Called through the analysis command, the report's exception ends as an error balloon and
    // does not reach the caller.
    document.RunStaticAnalysis();
    ASSERT_EQ(1u, dialogs.TextWindows.size());
    // Title, blank line, run, hanger heading, load and stiffness. The same file gives 5 lines in
    // mode 2, which leaves the stiffness out.
    EXPECT_EQ(6u, Lines().size());
    ASSERT_FALSE(monitor.Balloons.empty());
    // Only the last balloon is compared, since others may come before it.
    EXPECT_EQ("Пружина не найдена", monitor.Balloons.back());
    EXPECT_EQ(BalloonError, monitor.BalloonFlags.back());
    EXPECT_EQ(3.5f, hanger->WorkingLoad);
}

TEST_F(SpringReportTest, AMissingSpringFileIsReportedOnlyForHangersToSelect)
{
    document.NRSta = 1;
    // The solver leaves no spring file.
    monitor.Solver = [&] {
        WriteResultSet("proj", 1);
        // Removes a file that an earlier step may have left, so that the run really ends without
        // one.
        std::filesystem::remove(Folder + "proj.apu");
    };
    // Only the support is to be selected at first. That is not enough for the message about the
    // missing file; a hanger has to be marked.
    hanger->SelectionFlag = 0;
    support->SelectionFlag = 1;
    document.RunStaticAnalysis();
    // The results stay loaded; without hangers to select nothing is said.
    EXPECT_TRUE(monitor.Questions.empty());
    EXPECT_NE(nullptr, StaticResults);
    hanger->SelectionFlag = 1;
    document.DestroyAllResults();
    document.RunStaticAnalysis();
    EXPECT_EQ((std::vector<std::string>{"Файл с характеристиками пружин не найден!"}), monitor.Questions);
    EXPECT_TRUE(dialogs.SpringDialogs.empty());
    EXPECT_NE(nullptr, StaticResults);
}

} // namespace
