/*
 * Checks that the settings of both editions survive a save and a load, and what a load does with
 * values that are missing, damaged or out of range. The settings are globals of the process, so a
 * test sets them or writes a store file by hand, calls SaveSettingsFile or LoadSettingsFile, and
 * then compares the globals or reads the file again. Between a save and a load the globals are
 * reset, or a value left in memory would pass for a loaded one. The mode argument chooses the
 * file: 0 and 2 use the pipe edition's, 1 the struct edition's. The fixture keeps the files in a
 * temporary folder and records the tray balloons.
 */
#include "EditionSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "ChildProcess.h"
#include "DocumentGlobals.h"
#include "NormTable.h"
#include "Pipeline.h"
#include "ProgramSettings.h"
#include "SettingsStore.h"
#include "SummaryTables.h"
#include "TrayBalloon.h"
#include "UnitTables.h"

namespace {

namespace fs = std::filesystem;

// Balloons since the last clear, each stored as icon number, colon and text, so a warning with
// icon 2 begins "2:" and the tests read the icon from the first character.
std::vector<std::string> Balloons;
void RecordBalloon(const std::string& text, const std::string&, int icon)
{
    Balloons.push_back(std::to_string(icon) + ":" + text);
}

// Gives each test an empty configuration folder and default settings, and restores the environment
// afterwards. CurrentPipeline is not handled here: a test that points it at a local pipeline sets
// it back to null itself.
class EditionSettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp() writes the final name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/kestrune-settings-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        root = pattern;
        // The value is copied before setenv() below, which may invalidate the pointer that
        // getenv() returned.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        if (old)
            saved = old;
        hadConfig = old != nullptr;
        // Has to come before the first load or save: the settings paths are built under this
        // folder, and without it the tests would work on the user's own files.
        setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        InitPipelineUnitGroups();
        InitModelUnitGroups();
        ResetEditionSettings();
        EditionMode = 0;
        Balloons.clear();
        SetTrayBalloonSink(RecordBalloon);
    }
    void TearDown() override
    {
        SetTrayBalloonSink(nullptr);
        if (hadConfig)
            setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        // The globals outlive the fixture, so later tests in the same program would otherwise
        // start with this test's values.
        ResetEditionSettings();
        fs::remove_all(root);
    }
    std::string PipeFile() const { return SettingsFileOfRoot(PipeEditionRoot); }
    fs::path root;
    std::string saved;
    // Tells a variable that was unset from one that was set but empty; saved is empty in both
    // cases.
    bool hadConfig = false;
};

} // namespace

TEST_F(EditionSettingsTest, EachRootIsItsOwnFileUnderVeltor)
{
    EXPECT_EQ(root.string() + "/VELTOR/Kestrune.ini", SettingsFileOfRoot(PipeEditionRoot));
    EXPECT_EQ(root.string() + "/VELTOR/OrviaStd.ini", SettingsFileOfRoot(StructEditionRoot));
    EXPECT_STREQ(StructEditionRoot, EditionRoot(1));
    // Mode 2 shares the pipe edition's root. It differs from mode 0 in the values it reads and
    // writes, as ModeTwoKeepsTheFilesEditionValues shows.
    EXPECT_STREQ(PipeEditionRoot, EditionRoot(2));
}

TEST_F(EditionSettingsTest, DefaultsOfAFirstStart)
{
    // The folder is new and holds no file, so what follows are the defaults of the load.
    LoadSettingsFile(0, nullptr);
    EXPECT_EQ(-13, NodeFont.Data.lfHeight);
    EXPECT_EQ(700, NodeFont.Data.lfWeight);
    EXPECT_EQ(204, NodeFont.Data.lfCharSet);
    EXPECT_STREQ("Courier New", NodeFont.Data.lfFaceName);
    EXPECT_EQ(0x0000FFu, NodeFont.Color);
    EXPECT_EQ(0xFF8000u, MarkerFont.Color);
    EXPECT_EQ(-15, CtrlFont.Data.lfHeight);
    EXPECT_STREQ("MS Sans Serif", LegendFontRecord.Data.lfFaceName);
    // The report font: Times New Roman, -17, Cyrillic, nothing else set.
    ASSERT_EQ(ReportFontSize, ReportFont.size());
    // -17 is 0xFFFFFFEF as a 32-bit number, stored low byte first.
    EXPECT_EQ(std::vector<uint8_t>({0xEF, 0xFF, 0xFF, 0xFF}), std::vector<uint8_t>(ReportFont.begin(), ReportFont.begin() + 4));
    // The buffer is laid out as a LOGFONTA: five 4-byte numbers fill bytes 0 to 19, three style
    // flags 20 to 22, then the character set at 23. The face name starts at 28.
    EXPECT_EQ(204, ReportFont[23]);
    EXPECT_STREQ("Times New Roman", reinterpret_cast<const char*>(ReportFont.data() + 28));
    EXPECT_EQ(30, SaveInterval);
    EXPECT_FLOAT_EQ(0.5f, CADEps);
    EXPECT_EQ(0x0000FFFFu, Colors3D[20]);
    EXPECT_EQ(0x000000FFu, Colors2D[20]);
    EXPECT_EQ(0x0000FFFFu, color_select);
    EXPECT_EQ(DefaultDatabaseFolderFor(GetProgramFileFolder()), DatabaseFolder);
    // No norm stored: the warning balloon.
    ASSERT_EQ(1u, Balloons.size());
    EXPECT_EQ('2', Balloons[0][0]);
}

TEST_F(EditionSettingsTest, TheDatabaseFolderIsInTheProgramsParent)
{
    // The last folder of the path is dropped: "/opt/a/bin/" gives "/opt/a". When the parent is the
    // root itself, the result must still have a single slash in front.
    EXPECT_EQ("/opt/a/DATABASES", DefaultDatabaseFolderFor("/opt/a/bin/"));
    EXPECT_EQ("/DATABASES", DefaultDatabaseFolderFor("/bin/"));
}

TEST_F(EditionSettingsTest, EverythingSavedReadsBackBitExact)
{
    TPipeline pipeline;
    CurrentPipeline = &pipeline;
    pipeline.NormCode = GetNormCode(3);
    NodeFont.Data.lfItalic = 1;
    NodeFont.Data.lfPitchAndFamily = 0x31;
    NodeFont.Data.lfEscapement = -900;
    // The fonts are compared with memcmp over the whole record, so the bytes behind the terminator
    // have to come back as well, not just the visible name.
    std::strcpy(TextFont.Data.lfFaceName, "Лукида");
    TextFont.Color = 0x00123456;
    CtrlFont.Data.lfFaceName[31] = 'x'; // a full face buffer without terminator
    Colors3D[0] = 0x00FEDCBA;
    Colors2D[23] = 0x00010203;
    color_marker = 0x00ABCDEF;
    CADEps = 0.25f;
    // This and the 10 frames below are the highest values tried that a load accepts; 1441 and 11
    // fall back to the defaults in OutOfRangeAndMistypedValuesKeepTheirDefaults.
    SaveInterval = 1440;
    FramesCount = 10;
    AutoMass = true;
    DrawThick = false;
    Style = "Windows10";
    DatabaseFolder = "/data/Базы";
    TableSets = {{"Опоры", {3, 1}}};
    ReportFont[0] = 0x7F;
    const std::vector<uint8_t> reportFont = ReportFont;
    ReportSettings.ReportOrientation = 1;
    // Moves each quantity to its last unit, away from the first: with three units the index
    // becomes 2. A quantity with a single unit stays at 0.
    for (int g = 0; g < PipelineUnitGroupCount; ++g)
        PipelineUnitGroups[g].SetCurrent(PipelineUnitGroups[g].GetCount() - 1);
    // Copies, because the reset below overwrites the globals they are compared with.
    const TStoredFont node = NodeFont, text = TextFont, ctrl = CtrlFont;
    std::vector<int> units(PipelineUnitGroupCount);
    for (int g = 0; g < PipelineUnitGroupCount; ++g)
        units[g] = PipelineUnitGroups[g].GetCurrent();
    ASSERT_TRUE(SaveSettingsFile(0, nullptr));

    // Puts the globals, the unit choices and the norm back to other values first, so that a value
    // missing from the file shows up as a difference.
    ResetEditionSettings();
    InitPipelineUnitGroups();
    pipeline.NormCode = 0;
    LoadSettingsFile(0, nullptr);
    EXPECT_EQ(0, std::memcmp(&node, &NodeFont, sizeof node));
    EXPECT_EQ(0, std::memcmp(&text.Data, &TextFont.Data, sizeof(LOGFONTA)));
    EXPECT_EQ(text.Color, TextFont.Color);
    EXPECT_EQ(0, std::memcmp(&ctrl.Data, &CtrlFont.Data, sizeof(LOGFONTA)));
    EXPECT_EQ(0x00FEDCBAu, Colors3D[0]);
    EXPECT_EQ(0x00010203u, Colors2D[23]);
    EXPECT_EQ(0x00ABCDEFu, color_marker);
    // An exact comparison on purpose: the stored value must return without rounding, and 0.25 has
    // an exact binary form.
    EXPECT_EQ(0.25f, CADEps);
    EXPECT_EQ(1440, SaveInterval);
    EXPECT_EQ(10, FramesCount);
    EXPECT_TRUE(AutoMass);
    EXPECT_FALSE(DrawThick);
    EXPECT_EQ("Windows10", Style);
    EXPECT_EQ("/data/Базы", DatabaseFolder);
    ASSERT_EQ(1u, TableSets.size());
    EXPECT_EQ("Опоры", TableSets[0].Name);
    EXPECT_EQ((std::vector<int32_t>{3, 1}), TableSets[0].Items);
    EXPECT_EQ(reportFont, ReportFont);
    EXPECT_EQ(1, ReportSettings.ReportOrientation);
    EXPECT_EQ(GetNormCode(3), pipeline.NormCode);
    // The stored norm was found in the table, so the load had nothing to warn about.
    EXPECT_TRUE(Balloons.empty());
    // Stored quantities come back; those not stored keep the table's start.
    for (const int g : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 18, 19})
        EXPECT_EQ(units[g], PipelineUnitGroups[g].GetCurrent()) << g;
    EXPECT_EQ(0, PipelineUnitGroups[14].GetCurrent());
    // The pipeline is a local of this test, and the global pointer must not outlive it.
    CurrentPipeline = nullptr;
}

TEST_F(EditionSettingsTest, ASaveReplacesTheWholeFileAndWindowValuesFollow)
{
    {
        // One foreign section and one foreign value inside a section that the save writes itself;
        // both have to disappear. The block ends this store before the save opens the same file.
        TSettingsStore old(PipeFile());
        old.WriteInteger("Obsolete", "Value", 7);
        old.WriteInteger("Settings", "Stale", 1);
    }
    // The callback gets the store being saved, so its window values land in the same file as the
    // edition's values checked below.
    ASSERT_TRUE(SaveSettingsFile(0, [](TSettingsStore& store) { store.WriteInteger("Toolbars", "SpliterOporHeight", 99); }));
    const TSettingsStore after(PipeFile());
    EXPECT_FALSE(after.KeyExists("Obsolete"));
    EXPECT_FALSE(after.ValueExists("Settings", "Stale"));
    EXPECT_EQ(99, after.ReadInteger("Toolbars", "SpliterOporHeight", 0));
    EXPECT_TRUE(after.ValueExists("Settings", "SaveInterval"));
    EXPECT_TRUE(after.ValueExists("DBEdit", "Path"));
}

TEST_F(EditionSettingsTest, ModeTwoKeepsTheFilesEditionValues)
{
    {
        TSettingsStore old(PipeFile());
        old.WriteInteger("Settings", "SaveInterval", 45);
    }
    // Memory holds 5 and the file 45. A load in mode 2 leaves the 5 alone, and a save in mode 2
    // leaves the 45 alone.
    SaveInterval = 5;
    LoadSettingsFile(2, nullptr);
    EXPECT_EQ(5, SaveInterval);
    ASSERT_TRUE(SaveSettingsFile(2, [](TSettingsStore& store) { store.WriteString("Settings", "WindowPos", "0,1"); }));
    const TSettingsStore after(PipeFile());
    EXPECT_EQ(45, after.ReadInteger("Settings", "SaveInterval", 0));
    EXPECT_EQ("0,1", after.ReadString("Settings", "WindowPos", ""));
    // The edition's own values are not added to the file either; only the callback's value is new.
    EXPECT_FALSE(after.ValueExists("Settings", "FramesCount"));
    EXPECT_FALSE(after.KeyExists("Colors3D"));
}

// A stored style is handed to the windowing layer to be activated; none
// stored, nothing is asked.
TEST_F(EditionSettingsTest, AStoredStyleIsActivated)
{
    std::vector<std::string> asked;
    ActivateVisualStyle = [&asked](const std::string& name) { asked.push_back(name); };
    LoadSettingsFile(0, nullptr);
    EXPECT_TRUE(asked.empty());
    {
        TSettingsStore old(PipeFile());
        old.WriteString("Settings", "Style", "Fusion");
    }
    LoadSettingsFile(0, nullptr);
    LoadSettingsFile(1, nullptr);
    // Just one request after two loads: the pipe edition's file names a style, while the struct
    // edition's file does not exist and adds none.
    EXPECT_EQ(std::vector<std::string>{"Fusion"}, asked);
    EXPECT_EQ("Fusion", Style);
    // The hook holds a reference to the local list, so it is removed before the list goes away.
    ActivateVisualStyle = nullptr;
}

TEST_F(EditionSettingsTest, AFailedWriteKeepsThePreviousFile)
{
    SaveInterval = 12;
    ASSERT_TRUE(SaveSettingsFile(0, nullptr));
    // A full disk, for the superuser as well: no file may grow past a few bytes.
    rlimit old {};
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &old));
    // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored
    // the write fails with an error, which is the case to be tested.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    // Only the soft limit is lowered. The hard limit stays, so that an ordinary user can raise the
    // soft one again afterwards.
    tiny.rlim_cur = 64;
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &tiny));
    SaveInterval = 13;
    // The result is kept and checked only after the limit is lifted, since the test's own output
    // may go to a file and would hit the limit too.
    const bool saved = SaveSettingsFile(0, nullptr);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    ASSERT_EQ(1u, Balloons.size());
    EXPECT_EQ('3', Balloons[0][0]);
    const TSettingsStore after(PipeFile());
    // 12 comes from the first save; 13 would mean that the failed one had reached the file.
    EXPECT_EQ(12, after.ReadInteger("Settings", "SaveInterval", 0));
}

TEST_F(EditionSettingsTest, OutOfRangeAndMistypedValuesKeepTheirDefaults)
{
    struct Case {
        const char* name;
        std::function<void(TSettingsStore&)> write;
    };
    // Each case spoils a single value. The text case holds "7", a usable number that is refused
    // for its type alone, and the font records of 40 and 61 bytes miss the 60 bytes of a LOGFONTA
    // on either side.
    const Case cases[] = {
        {"SaveInterval 0", [](TSettingsStore& s) { s.WriteInteger("Settings", "SaveInterval", 0); }},
        {"SaveInterval 1441", [](TSettingsStore& s) { s.WriteInteger("Settings", "SaveInterval", 1441); }},
        {"SaveInterval text", [](TSettingsStore& s) { s.WriteString("Settings", "SaveInterval", "7"); }},
        {"FramesCount 1", [](TSettingsStore& s) { s.WriteInteger("Settings", "FramesCount", 1); }},
        {"FramesCount 11", [](TSettingsStore& s) { s.WriteInteger("Settings", "FramesCount", 11); }},
        {"font 40 bytes", [](TSettingsStore& s) { s.WriteBinary("NodeFont", "Data", std::vector<uint8_t>(40, 1)); }},
        {"font 61 bytes", [](TSettingsStore& s) { s.WriteBinary("NodeFont", "Data", std::vector<uint8_t>(61, 1)); }},
        {"font as integer", [](TSettingsStore& s) { s.WriteInteger("NodeFont", "Data", 3); }},
        {"CADEps 4 bytes", [](TSettingsStore& s) { s.WriteBinary("Settings", "CADEps", std::vector<uint8_t>(4, 1)); }},
    };
    for (const Case& c : cases) {
        // Each case starts without a file, or the bad value of the case before would still be in
        // it.
        fs::remove(PipeFile());
        {
            TSettingsStore store(PipeFile());
            c.write(store);
            store.WriteInteger("Settings", "color_marker", 0x112233); // read after the bad value
        }
        ResetEditionSettings();
        LoadSettingsFile(0, nullptr);
        EXPECT_EQ(30, SaveInterval) << c.name;
        EXPECT_EQ(2, FramesCount) << c.name;
        EXPECT_EQ(700, NodeFont.Data.lfWeight) << c.name;
        EXPECT_FLOAT_EQ(0.5f, CADEps) << c.name;
        // One refused value does not stop the load: the good colour stored beside it still
        // arrives.
        EXPECT_EQ(0x112233u, color_marker) << c.name;
    }
}

TEST_F(EditionSettingsTest, ANormThatIsNoCodeOfTheTableIsMissing)
{
    TPipeline pipeline;
    CurrentPipeline = &pipeline;
    // Two numbers that are no code of the table, and a real code as the counter-check.
    for (const int stored : {-1, 999999, GetNormCode(2)}) {
        fs::remove(PipeFile());
        {
            TSettingsStore store(PipeFile());
            store.WriteInteger("Settings", "NormCalc", stored);
        }
        Balloons.clear();
        LoadSettingsFile(0, nullptr);
        const bool known = stored == GetNormCode(2);
        // An unknown code is replaced by the table's first one with one balloon; a known code is
        // kept in silence.
        EXPECT_EQ(known ? stored : GetNormCode(0), pipeline.NormCode) << stored;
        EXPECT_EQ(known ? 0u : 1u, Balloons.size()) << stored;
    }
    CurrentPipeline = nullptr;
}

TEST_F(EditionSettingsTest, UnitIndicesOutsideTheirQuantitySelectTheFirstUnit)
{
    {
        TSettingsStore store(PipeFile());
        store.WriteInteger("Current Job Units", "MEASURE_RIGID_ANGULAR", 1);
        store.WriteInteger("Current Job Units", "MEASURE_GEOM", 77);
    }
    // Moved off the first unit beforehand, so the 0 expected below can only come from the load
    // refusing index 77.
    PipelineUnitGroups[0].SetCurrent(1);
    LoadSettingsFile(0, nullptr);
    EXPECT_EQ(0, PipelineUnitGroups[0].GetCurrent());
    // If this quantity has just one unit, the stored index 1 is out of range itself and 0 is
    // right.
    EXPECT_EQ(PipelineUnitGroups[12].GetCount() > 1 ? 1 : 0, PipelineUnitGroups[12].GetCurrent());
}

// A stored empty path is not the same as a missing one: only the missing one is replaced by the
// folder beside the program, as in DefaultsOfAFirstStart.
TEST_F(EditionSettingsTest, AnEmptyStoredDatabaseFolderStaysEmpty)
{
    {
        TSettingsStore store(PipeFile());
        store.WriteString("DBEdit", "Path", "");
    }
    LoadSettingsFile(0, nullptr);
    EXPECT_EQ("", DatabaseFolder);
}

// Without a stored value every "\Options" value and font of the edition
// takes its default; the legend keeps the pipe edition's default face.
TEST_F(EditionSettingsTest, StructEditionDefaultsWhenNothingIsStored)
{
    EditionMode = 1;
    ResetEditionSettings();
    // A freshly constructed record, so that colours and sizes left by another test are not taken
    // for the load's defaults.
    g_FEViewOptions = FEViewOptions();
    LoadSettingsFile(1, nullptr);
    EXPECT_EQ(0x00C0C0C0, g_FEViewOptions.SourceColor);
    EXPECT_EQ(0x0000FF00, g_FEViewOptions.DeformedColor);
    EXPECT_EQ(0x000000FF, g_FEViewOptions.BCLinearColor);
    EXPECT_EQ(0x00FF0000, g_FEViewOptions.BCAngularColor);
    EXPECT_EQ(0x00FF0000, g_FEViewOptions.LoadColor);
    EXPECT_EQ(2, g_FEViewOptions.SymbolSize);
    EXPECT_TRUE(g_FEViewOptions.RelativeSize);
    EXPECT_EQ(2, g_FEViewOptions.QuickDrawType);
    // The rows copy the fonts when the table is built, so it has to stand after the load.
    const struct {
        const char* Name;
        LOGFONTA Font;
        const char* Face;
        std::int32_t Height;
        std::int32_t Weight;
    } fonts[] = {{"node", g_FEViewOptions.NodeFont, "Courier New", 18, 400},
                 {"FE", g_FEViewOptions.FEFont, "Courier New", 18, 400},
                 {"legend", g_FEViewOptions.LegendFont, "MS Sans Serif", -13, 0}};
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.Name);
        EXPECT_STREQ(f.Face, f.Font.lfFaceName);
        EXPECT_EQ(f.Height, f.Font.lfHeight);
        EXPECT_EQ(f.Weight, f.Font.lfWeight);
    }
    EXPECT_EQ(204, g_FEViewOptions.LegendFont.lfCharSet);
    EXPECT_EQ(0, g_FEViewOptions.LegendFontColor);
    // The views' copy of the legend font follows.
    EXPECT_EQ("MS Sans Serif", LegendFont.FaceName);
    EXPECT_EQ(-13, LegendFont.Height);
    EXPECT_EQ(0, LegendFont.Weight);
    EXPECT_EQ(0u, LegendFont.Color);
    EditionMode = 0;
}

TEST_F(EditionSettingsTest, StructEditionRoundTripAndItsOwnRoot)
{
    EditionMode = 1;
    {
        TSettingsStore pipe(PipeFile());
        // A marker in the pipe edition's file. It is read again at the end to show that saves in
        // mode 1 leave that file alone.
        pipe.WriteInteger("Settings", "SaveInterval", 9);
    }
    g_FEViewOptions.BackgroundColorTop = 0x00102030;
    g_FEViewOptions.QuickDrawType = 5;
    g_FEViewOptions.SymbolSize = 7;
    g_FEViewOptions.RelativeSize = false;
    OrviaFEFont.Data.lfHeight = 24;
    OrviaLegendFontColor = 0x00445566;
    LegendFontRecord.Data.lfWeight = 900;
    ModelUnitGroups[4].SetCurrent(ModelUnitGroups[4].GetCount() - 1);
    const int pressure = ModelUnitGroups[4].GetCurrent();
    ASSERT_TRUE(SaveSettingsFile(1, nullptr));
    {
        // "GradientBackground" stored as 5 reads true; n = 18 is no quantity.
        TSettingsStore store(SettingsFileOfRoot(StructEditionRoot));
        store.WriteInteger("Options", "GradientBackground", 5);
        store.WriteInteger("OrviaStd-MeasureUnits", "Unit-18", 1);
    }
    ResetEditionSettings();
    InitModelUnitGroups();
    LoadSettingsFile(1, nullptr);
    EXPECT_EQ(0x00102030, g_FEViewOptions.BackgroundColorTop);
    EXPECT_EQ(5, g_FEViewOptions.QuickDrawType);
    EXPECT_EQ(7, g_FEViewOptions.SymbolSize);
    EXPECT_FALSE(g_FEViewOptions.RelativeSize);
    EXPECT_TRUE(g_FEViewOptions.GradientBackground);
    EXPECT_EQ(24, OrviaFEFont.Data.lfHeight);
    // The load fills both the stored font record and the copy that the views draw with.
    EXPECT_EQ(24, g_FEViewOptions.FEFont.lfHeight);
    EXPECT_EQ(0x00445566u, OrviaLegendFontColor);
    EXPECT_EQ(900, LegendFontRecord.Data.lfWeight);
    EXPECT_EQ(pressure, ModelUnitGroups[4].GetCurrent());
    EXPECT_EQ(400, OrviaNodeFont.Data.lfWeight);
    EXPECT_EQ(1, OrviaNodeFont.Data.lfCharSet);
    EXPECT_EQ(2, OrviaNodeFont.Data.lfQuality);

    // The second save writes from memory: the flag read from 5 goes back as 1, and "Unit-18",
    // which no quantity took up, is dropped with the old file.
    ASSERT_TRUE(SaveSettingsFile(1, nullptr));
    const TSettingsStore orvia(SettingsFileOfRoot(StructEditionRoot));
    EXPECT_EQ(1, orvia.ReadInteger("Options", "GradientBackground", 0));
    EXPECT_FALSE(orvia.ValueExists("OrviaStd-MeasureUnits", "Unit-18"));
    const TSettingsStore pipe(PipeFile());
    EXPECT_EQ(9, pipe.ReadInteger("Settings", "SaveInterval", 0));
    EditionMode = 0;
}
