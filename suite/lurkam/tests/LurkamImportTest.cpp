// The converter's import, run as the program the main window starts: PCF
// fixtures become the expected runs and elements, the projects it writes
// open through the model's own reader, failures exit non-zero with a
// message line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Armature.h"
#include "ChildProcess.h"
#include "Cp1251.h"
#include "Elbow.h"
#include "Flanc.h"
#include "NepodvOpor.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Reducer.h"
#include "SuperElement.h"
#include "Troinik.h"

namespace fs = std::filesystem;

namespace {

// KESTRUNE_TEST_DATA must expand to a string literal, because it is converted to std::string here.
// The slash lets tests append bare fixture names.
const std::string Data = std::string(KESTRUNE_TEST_DATA) + "/";

// Gives each test a private directory and one pair of output paths. Run hands both paths to the
// converter, and tests then read the outcome back through Messages and Load, so each new Run in a
// test reuses the project and message files of the one before.
class LurkamImport : public testing::Test {
protected:
    void SetUp() override
    {
        // The running test's name goes into the path so that tests executed in parallel do not
        // share files. Clearing the directory first drops whatever an interrupted earlier run left
        // there.
        Dir = fs::path(testing::TempDir()) / ("lurkam_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        Kep = (Dir / "model.kep").string();
        Msg = (Dir / "model.msg").string();
    }
    void TearDown() override { fs::remove_all(Dir); }

    // Appends the output paths to the caller's arguments, waits for the child process and returns
    // its exit code. A child that does not exit by itself within 60 seconds fails the test. The
    // check is EXPECT because the fatal ASSERT macros work only in functions returning void.
    int Run(std::vector<std::string> arguments)
    {
        for (const std::string& a : {std::string("-kepname"), Kep, std::string("-msgname"), Msg})
            arguments.push_back(a);
        TChildRunRequest request;
        request.Program = LURKAM_PROGRAM;
        request.Arguments = arguments;
        request.TimeLimitMs = 60000;
        const TChildRunResult result = RunChildProcess(request);
        EXPECT_EQ(result.Outcome, TChildOutcome::Exited);
        return result.ExitCode;
    }
    // Returns the raw bytes of the message file. A file that does not exist also reads as an empty
    // string, so an empty result does not prove that one was written.
    std::string Messages() const
    {
        std::ifstream in(Msg, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::string path = (Dir / name).string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a child process opens it. Binary mode keeps the line ends exactly as given, and an
        // existing file of that name is replaced.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path Dir;
    std::string Kep, Msg;
};

// Per run "start-end:" and a letter per section for the segment starting
// there (P pipe, E elbow, R reducer, V valve, - none), "f" a flange and "s"
// a fixed support on the point; then "T<node>" per tee.
std::string Describe(const TPipeline& pipeline)
{
    std::string text;
    for (const TSuperElement* run : pipeline.GetRuns()) {
        text += std::to_string(run->GetStartNode()) + "-" + std::to_string(run->GetEndNode()) + ":";
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
            // A section without a segment, such as the last of a run, gives a null pointer here;
            // every cast of it is null and it prints as " -".
            const TSegment* s = run->GetSection(i)->GetSegment();
            // The pipe is tested last because an elbow also casts to TPipe, which the bore check
            // in PcfGeometryAndSizesCarryOver relies on. Testing for pipes earlier would print
            // elbows as P.
            text += dynamic_cast<const TElbow*>(s)       ? " E"
                    : dynamic_cast<const TReducer*>(s)   ? " R"
                    : dynamic_cast<const TArmature*>(s)  ? " V"
                    : dynamic_cast<const TPipe*>(s)      ? " P"
                                                          : " -";
            // Flanges and supports on the ends of a run are not looked up here; the loop over the
            // nodes picks up those that belong to a node.
            if (!run->IsEndSection(i)) {
                if (run->FindFlancAtSection(i) != nullptr)
                    text += "f";
                if (run->FindNepodvOporAtSection(i) != nullptr)
                    text += "s";
            }
        }
        text += "; ";
    }
    // Elements held by nodes follow the runs. Besides tees, a flange prints as F and a support as
    // S with the node number, in the order the nodes and their element lists give.
    for (const TNode* node : pipeline.GetNodes()) {
        for (std::int32_t k = 0; k < node->Elements.GetCount(); ++k) {
            const TElement* e = node->Elements.At(k);
            if (dynamic_cast<const TTroinik*>(e) != nullptr)
                text += "T" + std::to_string(node->GetNumber()) + " ";
            if (dynamic_cast<const TFlanc*>(e) != nullptr)
                text += "F" + std::to_string(node->GetNumber()) + " ";
            if (dynamic_cast<const TNepodvOpor*>(e) != nullptr)
                text += "S" + std::to_string(node->GetNumber()) + " ";
        }
    }
    return text;
}

// Callers pass a newly constructed pipeline. The path is converted because LoadFromFile takes it
// in CP1251, and the runs are processed before their geometry is updated.
void Load(const std::string& path, TPipeline& pipeline)
{
    // As the document does after reading a project.
    pipeline.LoadFromFile(Utf8ToCp1251(path).c_str());
    pipeline.ProcessRuns(nullptr);
    for (TSuperElement* run : pipeline.GetRuns())
        run->UpdateGeometry();
}

} // namespace

// Arguments holds what follows the common import options and must end with a file name, since the
// last entry labels a failure. Expected is the exact text of Describe, trailing spaces included.
struct TPcfCase {
    std::vector<std::string> Arguments;
    std::string Expected;
};

// The same branch fixture is read with two tolerances. At 0.5 the 0.2 mm gap closes, giving three
// runs and four nodes; at 0.1 both sides of the gap stay free ends, giving four runs and six
// nodes.
TEST_F(LurkamImport, PcfFixturesBecomeTheirRunsAndElements)
{
    const TPcfCase cases[] = {
        // The elbow's ends go into its arms; the support splits the first pipe.
        {{"-eps", "0.5", "-filename", Data + "bend.pcf"}, "1-2: P Ps E P Pf -; "},
        // The 0.2 mm gap after the tee is closed; the tee's centre is a node.
        {{"-eps", "0.5", "-filename", Data + "branch.pcf"}, "1-2: P P -; 2-3: P P R V -; 2-4: P P -; T2 "},
        {{"-eps", "0.1", "-filename", Data + "branch.pcf"}, "1-3: P P -; 2-3: P -; 3-6: P P -; 4-5: P R V -; T3 "},
        // A group is one model: its files' points are merged as one file's.
        {{"-eps", "0.5", "-cfiles", "2", "-filename", Data + "group_a.pcf", "-filename", Data + "group_b.pcf"},
         "1-2: P P -; 2-3: P P R V -; 2-4: P P -; T2 "},
    };
    for (const TPcfCase& c : cases) {
        std::vector<std::string> arguments = {"-mode", "import", "-file", "pcf"};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        // A failure has to stop the test here: every case writes the same project path, so Load
        // could otherwise read the previous case's result.
        ASSERT_EQ(Run(arguments), 0) << Messages();
        EXPECT_EQ(Messages(), ""); // a clean file leaves nothing to show
        TPipeline pipeline;
        Load(Kep, pipeline);
        EXPECT_EQ(Describe(pipeline), c.Expected) << c.Arguments.back();
    }
}

TEST_F(LurkamImport, PcfGeometryAndSizesCarryOver)
{
    ASSERT_EQ(Run({"-mode", "import", "-file", "pcf", "-eps", "0.5", "-filename", Data + "bend.pcf"}), 0);
    TPipeline pipeline;
    Load(Kep, pipeline);
    ASSERT_EQ(pipeline.GetRuns().GetCount(), 1);
    const TSuperElement* run = pipeline.GetRuns().At(0);
    ASSERT_EQ(run->GetSectionCount(), 6);
    // The elbow runs from (2000, 0) to (2150, 150), and its arms meet at (2150, 0). Both arms are
    // 150 long and the turn is 90 degrees, so the radius is 150 / tan 45° = 150, as checked below.
    const CVector3D expected[] = {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {2150, 150, 0}, {2150, 3000, 0}, {2150, 3100, 0}};
    for (std::int32_t i = 0; i < 6; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(run->GetSection(i)->Coordinates[c], expected[i][c], 1e-2) << i << "," << c;
    ASSERT_TRUE(run->IsElbowAt(2));
    EXPECT_NEAR(run->GetElbowRadius(2), 150.0f, 1e-2);
    EXPECT_FLOAT_EQ(dynamic_cast<const TPipe*>(run->GetSection(2)->GetSegment())->Dh, 100.0f);
    EXPECT_FLOAT_EQ(dynamic_cast<const TPipe*>(run->GetSection(0)->GetSegment())->Dh, 100.0f);

    // No tolerance is passed, so the default applies. It has to close the fixture's 0.2 mm gap:
    // only then is the third section of the second run the reducer. With the gap open that run is
    // a single pipe.
    ASSERT_EQ(Run({"-mode", "import", "-file", "pcf", "-filename", Data + "branch.pcf"}), 0);
    TPipeline branch;
    Load(Kep, branch);
    const auto* reducer = dynamic_cast<const TReducer*>(branch.GetRuns().At(1)->GetSection(2)->GetSegment());
    ASSERT_NE(reducer, nullptr);
    EXPECT_FLOAT_EQ(reducer->Dh1, 150.0f);
    EXPECT_FLOAT_EQ(reducer->Dh2, 100.0f);
}

TEST_F(LurkamImport, InchFilesAreConverted)
{
    // Bore and coordinate units are separate settings, so both are given. The coordinate 10
    // becomes 10 * 25.4 = 254 mm, and the bore 4 becomes 4 * 25.4 = 101.6 mm.
    const std::string path = Write("inch.pcf", "UNITS-BORE INCH\nUNITS-CO-ORDS INCH\nPIPE\n"
                                               "    END-POINT 0 0 0 4\n    END-POINT 10 0 0 4\n");
    ASSERT_EQ(Run({"-mode", "import", "-file", "pcf", "-filename", path}), 0);
    TPipeline pipeline;
    Load(Kep, pipeline);
    const TSuperElement* run = pipeline.GetRuns().At(0);
    EXPECT_NEAR(run->GetSection(1)->Coordinates.x, 254.0f, 1e-3);
    EXPECT_FLOAT_EQ(dynamic_cast<const TPipe*>(run->GetSection(0)->GetSegment())->Dh, 101.6f);
}

TEST_F(LurkamImport, OtherComponentsBecomePipesWithANote)
{
    const std::string path = Write("coupling.pcf", "PIPE\n    END-POINT 0 0 0 50\n    END-POINT 100 0 0 50\n"
                                                   "COUPLING\n    END-POINT 100 0 0 50\n    END-POINT 150 0 0 50\n"
                                                   "SUPPORT\n    CO-ORDS 900 900 0\n");
    ASSERT_EQ(Run({"-mode", "import", "-file", "pcf", "-filename", path}), 0);
    const std::string messages = Messages();
    EXPECT_NE(messages.find("COUPLING (строка 4) импортирован как труба"), std::string::npos) << messages;
    EXPECT_NE(messages.find("Опора (строка 7) не лежит на трубе"), std::string::npos) << messages;
    TPipeline pipeline;
    Load(Kep, pipeline);
    EXPECT_EQ(Describe(pipeline), "1-2: P P -; ");
}

TEST_F(LurkamImport, BadFilesAndArgumentsExitWithAMessageLine)
{
    struct TBad {
        const char* Text;
        const char* Message;
    };
    // Each message is a fragment to be found in the output. The line number is that of the
    // component when a whole row is absent, as for the elbow, and that of the row itself when a
    // point cannot be used. 1e300 is a valid number but is still refused as a coordinate.
    const TBad bad[] = {
        {"ELBOW\n    END-POINT 0 0 0 100\n    END-POINT 100 100 0 100\n", "строка 1: ELBOW без строки CENTRE-POINT"},
        {"TEE\n    END-POINT 0 0 0 100\n    END-POINT 100 0 0 100\n    CENTRE-POINT 50 0 0\n", "BRANCH1-POINT"},
        {"PIPE\n    END-POINT 0 0 x 100\n    END-POINT 1 0 0 100\n", "строка 2: неверная точка END-POINT"},
        {"PIPE\n    END-POINT 0 0 1e300 100\n    END-POINT 1 0 0 100\n", "строка 2: неверная точка"},
        {"PIPE\n    END-POINT 0 0 0 100\n    END-POINT 1 0 0 100\n    END-POINT 2 0 0 100\n", "третья строка"},
        {"UNITS-CO-ORDS FEET\n", "строка 1: неизвестные единицы FEET"},
        {"ISOGEN-FILES ISOGEN.FLS\n", "нет ни одного участка"},
    };
    for (const TBad& b : bad) {
        const std::string path = Write("bad.pcf", b.Text);
        // Without this, a project left by an earlier run could be mistaken for output of the
        // failed one.
        fs::remove(Kep);
        EXPECT_EQ(Run({"-mode", "import", "-file", "pcf", "-filename", path}), 1) << b.Text;
        EXPECT_NE(Messages().find(b.Message), std::string::npos) << Cp1251ToUtf8(Messages());
        EXPECT_FALSE(fs::exists(Kep)) << b.Text;
    }

    const std::string good = Data + "bend.pcf";
    // The number of -filename arguments has to match -cfiles, and without -cfiles two files are
    // refused as well.
    EXPECT_EQ(Run({"-mode", "import", "-file", "pcf", "-cfiles", "3", "-filename", good}), 1);
    EXPECT_EQ(Run({"-mode", "import", "-file", "pcf", "-filename", good, "-filename", good}), 1);
    EXPECT_EQ(Run({"-mode", "import", "-file", "pcf", "-eps", "-1", "-filename", good}), 1);
    EXPECT_EQ(Run({"-mode", "import", "-file", "pcf", "-filename", (Dir / "none.pcf").string()}), 1);
    EXPECT_NE(Messages().find("не найден"), std::string::npos);
    EXPECT_EQ(Run({"-mode", "import", "-file", "dat", "-filename", good}), 1);
    // A text whose first line is not DATA imports no empty model.
    for (const char* text : {"END\n", "data\nEND\n", ""}) {
        // The DATA check is case-sensitive, and an empty file fails it too.
        const std::string notData = Write("notdata.dat", text);
        fs::remove(Kep);
        EXPECT_EQ(Run({"-mode", "import", "-file", "dat", "-filename", notData}), 1) << text;
        EXPECT_NE(Messages().find("не является файлом данных"), std::string::npos) << Cp1251ToUtf8(Messages());
        EXPECT_FALSE(fs::exists(Kep)) << text;
    }
    // Kinds this converter does not read.
    for (const char* kind : {"gux", "ini", "isx", "txt", "dxf", "pmf", "cii"}) {
        // The file itself is a valid PCF, so only the kind can cause the refusal. Exit code 2 sets
        // an unsupported kind apart from the 1 of bad input.
        EXPECT_EQ(Run({"-mode", "import", "-file", kind, "-filename", good}), 2) << kind;
        EXPECT_NE(Messages().find(std::string("Импорт файлов вида \"") + kind + "\" не выполняется"),
                  std::string::npos);
    }
}

// Makes a round trip: PCF to project, project to data file, data file back to project. Comparing
// descriptions covers node numbers, segment kinds and elements, but not coordinates or sizes.
TEST_F(LurkamImport, DataFilesGoThroughTheModelsOwnReader)
{
    ASSERT_EQ(Run({"-mode", "import", "-file", "pcf", "-filename", Data + "branch.pcf"}), 0);
    TPipeline source;
    Load(Kep, source);
    const std::string dat = (Dir / "model.dat").string();
    ASSERT_TRUE(source.WriteDatFileByName(Utf8ToCp1251(dat).c_str(), 0));
    // The source pipeline is already in memory, so its project can go; the second Load then can
    // only read what the data import wrote.
    fs::remove(Kep);
    ASSERT_EQ(Run({"-mode", "import", "-file", "dat", "-filename", dat}), 0) << Cp1251ToUtf8(Messages());
    TPipeline pipeline;
    Load(Kep, pipeline);
    EXPECT_EQ(Describe(pipeline), Describe(source));
}
