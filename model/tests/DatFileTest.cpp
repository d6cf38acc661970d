// The solvers' data file: the frame as written, and reading it back.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <tuple>
#include <utility>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommonOpor.h"
#include "Cp1251Assert.h"
#include "DatFile.h"
#include "DatKeyTable.h"
#include "ElementAccess.h"
#include "EveryRecordKind.h"
#include "DocumentGlobals.h"
#include "Flanc.h"
#include "LoadVariant.h"
#include "MSE.h"
#include "Mat.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Rastag.h"
#include "Section.h"
#include "SuperElement.h"
#include "Support.h"
#include "THistory.h"
#include "TextError.h"
#include "Troinik.h"

namespace {
namespace fs = std::filesystem;

// Reads in binary, so line ends and non-ASCII bytes arrive exactly as the writer left them. A file
// that cannot be opened gives an empty string and no failure of its own, so a missing file shows
// up in the text checks that follow.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the path held, so a loop over cases can reuse one file name. Binary mode keeps
// each "\n" a single byte, which the line numbers and cut positions in the tests count on.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Matches a whole line only: "KP,1.2" is not found in "KP,1.25" or "XKP,1.2". The newline put in
// front lets the first line match too, while a last line without its newline does not.
bool HasLine(const std::string& text, const std::string& line)
{
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// Gives each test a directory of its own and puts the global CurrentPipeline back afterwards.
// Tests point that global at pipelines on their own stack, which are gone by the time TearDown
// runs, so it must not keep the test's value.
class DatFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep tests that run at the same time in
        // different processes out of each other's files.
        Dir = fs::temp_directory_path() / ("kestrune-dat-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
        Saved = CurrentPipeline;
    }
    void TearDown() override
    {
        CurrentPipeline = Saved;
        fs::remove_all(Dir);
    }
    std::string PathOf(const char* name) const { return (Dir / name).string(); }
    // Writes to model.dat in the test's directory and returns the text. A second call in the same
    // test overwrites the first file, and some tests read PathOf("model.dat") back afterwards, so
    // the name here and there must stay the same.
    std::string Written(TPipeline& p, int kind = 1)
    {
        const std::string path = PathOf("model.dat");
        // ASSERT_TRUE would not compile here, since it returns without a value from a function
        // that must return a string. On failure the test goes on with whatever text the file
        // holds.
        EXPECT_TRUE(p.WriteDatFileByName(path.c_str(), kind));
        return ReadText(path);
    }

    fs::path Dir;
    TPipeline* Saved = nullptr;
};

// The lookup against the general one over the whole table: every name, and
// names one letter longer, shorter or changed at the start, the middle or
// the end, in lower case, or far too long.
TEST(DatKeyTableTest, TheLookupFindsWhatTheWholeTableGives)
{
    // Counts table names over 16 characters; the check after the loop makes sure the comparison
    // really covered some long names.
    std::size_t longNames = 0;
    // The table has no stored length: an entry with a null Name ends it, and that entry must stay
    // last.
    for (const TNameCodeEntry* e = DatKeyTable; e->Name; ++e) {
        const std::string name = e->Name;
        longNames += name.size() > 16 ? 1 : 0;
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Names must not be empty, because size() - 1 would wrap around here and in the positions
        // below. A name of one letter is fine: its shortened form is the empty key.
        std::vector<std::string> keys{name, name + "X", name.substr(0, name.size() - 1), lower,
                                      name + std::string(70, 'X')};
        // For short names the positions coincide, as with "TI", where they are 0, 1 and 1. The
        // same key is then tried twice, which does no harm.
        for (const std::size_t at : {std::size_t{0}, name.size() / 2, name.size() - 1}) {
            std::string changed = name;
            // Puts '#' at the position, or '$' where a '#' already stands, so the changed key
            // differs from the name it came from.
            changed[at] = changed[at] == '#' ? '$' : '#';
            keys.push_back(changed);
        }
        for (const std::string& key : keys) {
            // The key goes to both lookups without a change of case, so a lower-case key must get
            // the same answer from each, found or not.
            EXPECT_EQ(FindUpperDatKey(key), FindCodeByName(key.c_str(), DatKeyTable)) << key;
            // The form with 70 letters added is always over 63 characters, so this branch runs for
            // every name in the table.
            if (key.size() > 63) {
                // Longer than any key: unknown, not a reader's fault.
                EXPECT_EQ(FindDatKey(key.c_str()), DK_NONE) << key;
                continue;
            }
            std::string upper = key;
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // FindDatKey ignores case, so it is held against the general lookup of the upper-case
            // form rather than of the key as given.
            EXPECT_EQ(FindDatKey(key.c_str()), FindCodeByName(upper.c_str(), DatKeyTable)) << key;
        }
    }
    EXPECT_GT(longNames, 0u);
    EXPECT_EQ(DK_NONE, FindUpperDatKey(""));
    // Spaces around the key and lower case are both accepted by FindDatKey.
    EXPECT_EQ(DK_DATA, FindDatKey("  data "));
}

TEST(DatKeyTableTest, WrittenKeysAreKnown)
{
    // Keys that the writers put out and the historic table lacked.
    for (const char* key : {"MATERIAL", "SPRING_SUPPORT", "TI", "Lst", "RASTYAG", "TypSumForm", "TimeDsum",
                            "DEMP_FOR_FREQ_SEI", "Freq", "SolverDyn", "NUMOFF_MATERIALS", "OUTSLF", "NODE"})
        EXPECT_NE(FindDatKey(key), DK_NONE) << key;
    EXPECT_EQ(FindDatKey(" end "), DK_END);
    // The codes are pinned as plain numbers, so renumbering an entry of the table fails here even
    // if every code is still unique.
    EXPECT_EQ(FindDatKey("VAL"), 248);
    EXPECT_EQ(FindDatKey("SPRING_SUPPOR_"), 200);
    EXPECT_EQ(FindDatKey("KOEF"), 95);
    EXPECT_EQ(FindDatKey("NUMOFF_SE"), 65);
    EXPECT_EQ(FindDatKey("NUMOFF_LOADCOMBINATIONS"), 92);
    EXPECT_EQ(FindDatKey("DELTADYN"), 64);
    EXPECT_EQ(FindDatKey("NOSUCHKEY"), DK_NONE);
    // Codes are unique, so readers can switch on them.
    std::vector<int> codes;
    for (const TNameCodeEntry* e = DatKeyTable; e->Name; ++e)
        codes.push_back(e->Code);
    // Sorting brings equal codes side by side, the only place adjacent_find looks: 5, 9, 5 would
    // pass unsorted but is caught as 5, 5, 9.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
}

TEST_F(DatFileTest, HeaderLinesFollowTheNorm)
{
    // The TypeTemp line does not simply repeat the member. Under norm 202 a TypeTemp of 0 is
    // written as 2 and 1 as 0, while 5 gives no line at all; under norms 3 and 1 the tried values
    // go out unchanged. The KP line is left out under norm 3.
    struct Case {
        std::int32_t Norm;
        std::int32_t TypeTemp;
        const char* TypeLine; // null: none
        bool HasKP;
    } cases[] = {{202, 0, "TypeTemp,2", true}, {202, 1, "TypeTemp,0", true}, {202, 5, nullptr, true},
                 {3, 1, "TypeTemp,1", false}, {1, 2, "TypeTemp,2", true}};
    for (const Case& c : cases) {
        TPipeline p(c.Norm);
        CurrentPipeline = &p;
        p.TypeTemp = c.TypeTemp;
        const std::string text = Written(p);
        if (c.TypeLine)
            EXPECT_TRUE(HasLine(text, c.TypeLine)) << c.Norm << " " << c.TypeTemp;
        else
            EXPECT_EQ(text.find("\nTypeTemp,"), std::string::npos);
        // The newline in front ties the search to the start of a line, so a longer key ending in
        // "KP" does not count.
        EXPECT_EQ(text.find("\nKP,") != std::string::npos, c.HasKP) << c.Norm;
    }
}

// Writes one pipeline twice: first with the optional settings untouched, when their lines must be
// absent rather than zero, then with two of them set.
TEST_F(DatFileTest, NotGivenSettingsWriteNoLine)
{
    TPipeline p;
    CurrentPipeline = &p;
    const std::string text = Written(p);
    for (const char* key : {"\ncExtNode,", "\nMinFre,", "\nMaxFre,", "\nShift,", "\ncForm,", "\ncFormSei,",
                            "\ncFormVib,", "\ncFormDyn,"})
        EXPECT_EQ(text.find(key), std::string::npos) << key;
    p.cExtNode = 12;
    p.MinFre = 0.5f;
    const std::string given = Written(p);
    EXPECT_TRUE(HasLine(given, "cExtNode,12"));
    // Settings are printed to six significant digits. KP's 1.2f is about 1.20000005 as a double,
    // and six digits bring it back to 1.2.
    EXPECT_TRUE(HasLine(given, "MinFre,0.5"));
    // %G of the float widened to double.
    EXPECT_TRUE(HasLine(given, "KP,1.2"));
    // The trailing comma is part of this line; HasLine would not match without it.
    EXPECT_TRUE(HasLine(given, "AlfaD,0,"));
    // The first 20 characters are "DATA" and its newline (5) plus the VERSION line and its newline
    // (15), so nothing may come before or between them.
    EXPECT_EQ(given.substr(0, 20), "DATA\nVERSION,202505\n");
    EXPECT_EQ(given.substr(given.size() - 4), "END\n");
}

// Checks what each count line counts. The supports on nodes 1 and 2 are of different classes but
// share one total of 2, while the two tees on node 3 give 1. A kind with nothing to count, such as
// materials, gets no line instead of a zero.
TEST_F(DatFileTest, CountsBlock)
{
    TPipeline p;
    CurrentPipeline = &p;
    auto* run = new TSuperElement(&p);
    run->SetNumber(1);
    run->SetStartNode(1);
    run->SetEndNode(2);
    for (int i = 0; i < 2; ++i) {
        auto* s = new TSection(run);
        run->AddSection(s);
    }
    run->GetSection(1)->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
    // Two sections bound one span, so only the first carries a pipe; the last section of a run
    // marks its end and has no segment.
    run->GetSection(0)->Segment = new TPipe();
    run->GetSection(0)->RelinkElements();
    p.AppendRun(run);
    p.GetOrCreateNode(1)->GetOrCreateCommonOpor();
    p.GetOrCreateNode(2)->GetOrCreateLinksOpor();
    TNode* tees = p.GetOrCreateNode(3);
    tees->Elements.Append(new TTroinik());
    tees->Elements.Append(new TTroinik());
    const std::string text = Written(p);
    // The test adds no load variant: the one counted is the main load that a new pipeline already
    // has.
    EXPECT_TRUE(HasLine(text, "NUMOFF_LOADVARIANTS,1,"));
    EXPECT_TRUE(HasLine(text, "NUMOFF_SE,1"));
    EXPECT_TRUE(HasLine(text, "NUMOFF_SUPPORT,2"));
    EXPECT_TRUE(HasLine(text, "NUMOFF_TEE,1"));
    EXPECT_EQ(text.find("NUMOFF_LOADCOMBINATIONS"), std::string::npos);
    EXPECT_EQ(text.find("NUMOFF_MATERIALS"), std::string::npos);
}

// A name of 100 characters comes out as its first 80 and "...", 83 characters between the quotes.
// The variant is number 2 because the main load is number 1.
TEST_F(DatFileTest, LongVariantNameIsShortened)
{
    TPipeline p;
    CurrentPipeline = &p;
    auto* variant = new TLoadVariant(&p);
    variant->SetName(std::string(100, 'x').c_str());
    p.LoadVariants.Append(variant);
    const std::string text = Written(p);
    EXPECT_TRUE(HasLine(text, "LOADVARIANT, 2, \"" + std::string(80, 'x') + "...\""));
}

// 80 characters go whole, 81 are cut to 80 and "..."; no name is "". The
// main load's line is not read back: it keeps its own name.
TEST_F(DatFileTest, VariantNamesByLengthAndTheMainLoadKeepsItsName)
{
    TPipeline p;
    CurrentPipeline = &p;
    p.LoadVariants.First()->SetName("Другая основная");
    for (const std::string& name : {std::string(80, 'a'), std::string(81, 'b'), std::string()}) {
        auto* variant = new TLoadVariant(&p);
        // For the empty case SetName is not called at all, so this covers a variant that was never
        // named.
        if (!name.empty())
            variant->SetName(name.c_str());
        p.LoadVariants.Append(variant);
    }
    const std::string path = PathOf("names.dat");
    ASSERT_TRUE(p.WriteDatFileByName(path.c_str(), 1));
    const std::string text = ReadText(path);
    EXPECT_TRUE(HasLine(text, "LOADVARIANT, 1, \"Другая основная\"")) << text;
    EXPECT_TRUE(HasLine(text, "LOADVARIANT, 2, \"" + std::string(80, 'a') + "\"")) << text;
    EXPECT_TRUE(HasLine(text, "LOADVARIANT, 3, \"" + std::string(80, 'b') + "...\"")) << text;
    EXPECT_TRUE(HasLine(text, "LOADVARIANT, 4, \"\"")) << text;

    TPipeline loaded;
    std::vector<std::string> warnings;
    ASSERT_TRUE(loaded.ReadDatFile(path.c_str(), &warnings));
    // The new pipeline brings its own main load and the file adds three variants to it, which
    // makes four; the file's first LOADVARIANT line must not add a fifth.
    ASSERT_EQ(loaded.LoadVariants.GetCount(), 4);
    // The file says "Другая основная" for the main load, yet the loaded pipeline still has its
    // default name.
    EXPECT_TEXT_EQ("Основная нагрузка", loaded.LoadVariants.First()->GetName());
    EXPECT_TEXT_EQ(std::string(80, 'a').c_str(), loaded.LoadVariants.At(1)->GetName());
}

// Sets values away from the ordinary ones, writes them and reads them into a second pipeline.
// Fractions such as 0.375 and 2.5 are exact in binary and short in decimal, so the text form loses
// nothing.
TEST_F(DatFileTest, SettingsAndVariantsReadBack)
{
    TPipeline p(202);
    CurrentPipeline = &p;
    // Under norm 202 this 0 stands in the file as 2, so getting 0 back shows that the reader
    // undoes the writer's mapping.
    p.TypeTemp = 0;
    p.NRSta = 8;
    p.MetIntDyn = 3;
    p.AlphaDyn = 0.375f;
    p.ScaleKz = 2.5f;
    p.cExtNode = 44;
    p.SolverDyn = 2;
    p.TypSumForm = 1;
    p.DempForFreqSei = 0.05f;
    p.FrequencyList.Append(new TSeismDamping{4, 12.5f});
    auto* variant = new TLoadVariant(&p);
    // The comma in the name is deliberate: fields are separated by commas, so the quoted name must
    // be read as one field.
    variant->SetName("Испытание, гидро");
    p.LoadVariants.Append(variant);
    const std::string path = PathOf("rt.dat");
    ASSERT_TRUE(p.WriteDatFileByName(path.c_str(), 1));
    EXPECT_TRUE(IsDatFile(path.c_str()));

    TPipeline loaded(202);
    std::vector<std::string> warnings;
    ASSERT_TRUE(loaded.ReadDatFile(path.c_str(), &warnings));
    EXPECT_EQ(loaded.NormCode, 202);
    EXPECT_EQ(loaded.TypeTemp, 0);
    EXPECT_EQ(loaded.NRSta, 8);
    EXPECT_EQ(loaded.MetIntDyn, 3);
    EXPECT_FLOAT_EQ(loaded.AlphaDyn, 0.375f);
    EXPECT_FLOAT_EQ(loaded.ScaleKz, 2.5f);
    EXPECT_EQ(loaded.cExtNode, 44);
    EXPECT_EQ(loaded.SolverDyn, 2);
    EXPECT_EQ(loaded.TypSumForm, 1);
    EXPECT_FLOAT_EQ(loaded.DempForFreqSei, 0.05f);
    ASSERT_EQ(loaded.FrequencyList.GetCount(), 1);
    EXPECT_FLOAT_EQ(loaded.FrequencyList.First()->Damping, 12.5f);
    ASSERT_EQ(loaded.LoadVariants.GetCount(), 2);
    EXPECT_TEXT_EQ("Испытание, гидро", loaded.LoadVariants.Last()->GetName());
    // A variant that was read belongs to the pipeline that read it, not to the one that wrote the
    // file.
    EXPECT_EQ(loaded.LoadVariants.Last()->GetPipeline(), &loaded);
}

// Three sections with two pipes between them. The run number 7 differs from the node numbers 3 and
// 4, so mixed-up fields of the run's line would show.
TEST_F(DatFileTest, RunsReadBack)
{
    TPipeline p;
    CurrentPipeline = &p;
    auto* run = new TSuperElement(&p);
    run->SetNumber(7);
    run->SetStartNode(3);
    run->SetEndNode(4);
    for (int i = 0; i < 3; ++i)
        run->AddSection(new TSection(run));
    // The first section holds the run's starting position; the later ones hold steps from the
    // section before. Each uses another axis or value, so a swapped field is noticed.
    run->GetSection(0)->Coordinates = CVector3D(1.0f, 2.0f, 3.0f);
    run->GetSection(1)->Increment = CVector3D(0.0f, 500.0f, 0.0f);
    run->GetSection(2)->Increment = CVector3D(0.0f, 0.0f, 250.0f);
    for (int i = 0; i < 2; ++i) {
        run->GetSection(i)->Segment = new TPipe();
        run->GetSection(i)->RelinkElements();
    }
    p.AppendRun(run);
    const std::string path = PathOf("run.dat");
    ASSERT_TRUE(p.WriteDatFileByName(path.c_str(), 1));

    TPipeline loaded;
    std::vector<std::string> warnings;
    ASSERT_TRUE(loaded.ReadDatFile(path.c_str(), &warnings)) << ReadText(path);
    // Any warning fails the test and shows its text, since a file the writer has just made should
    // be read without remarks.
    for (const std::string& w : warnings) ADD_FAILURE() << w;
    const TSuperElement* back = loaded.FindRun(7);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetStartNode(), 3);
    EXPECT_EQ(back->GetEndNode(), 4);
    ASSERT_EQ(back->GetSectionCount(), 3);
    EXPECT_FLOAT_EQ(back->GetSection(0)->Coordinates.z, 3.0f);
    EXPECT_FLOAT_EQ(back->GetSection(1)->Increment.y, 500.0f);
    EXPECT_FLOAT_EQ(back->GetSection(2)->Increment.z, 250.0f);
}

// A pipe that follows a grade of the project names it in the file instead of
// its values; read back it has the grade's values at its temperatures again,
// as the solvers need them.
TEST_F(DatFileTest, APipeThatFollowsAGradeReadsBackWithTheGradesValues)
{
    TPipeline p;
    CurrentPipeline = &p;
    TMat* steel = TMat::CreateForNorm(p.NormCode);
    steel->NormCode = p.NormCode;
    steel->SetName("Сталь 20");
    const int e = MaterialColumnIndex(p.NormCode, TMatColumn::E);
    const int t = MaterialColumnIndex(p.NormCode, TMatColumn::T);
    const int beta = MaterialColumnIndex(p.NormCode, TMatColumn::Beta);
    // The indices are used directly on the Values array below, so a negative one, for a column the
    // norm lacks, has to stop the test here.
    ASSERT_GE(e, 0);
    ASSERT_GE(t, 0);
    ASSERT_GE(beta, 0);
    for (const auto& [temperature, modulus, expansion] : {std::tuple{20.0f, 2.0e5f, 1.1e-5f}, {300.0f, 1.7e5f, 1.4e-5f}}) {
        THarmat* row = steel->AddRow();
        row->Values[t] = temperature;
        row->Values[e] = modulus;
        row->Values[beta] = expansion;
    }
    p.Materials.Append(steel);
    auto* run = new TSuperElement(&p);
    run->SetNumber(1);
    run->SetStartNode(1);
    run->SetEndNode(2);
    for (int i = 0; i < 2; ++i)
        run->AddSection(new TSection(run));
    run->GetSection(1)->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
    auto* pipe = new TPipe();
    pipe->Dh = 219.0f;
    pipe->S = 8.0f;
    pipe->Loads.Resize(1);
    pipe->Loads[0].Tx = 20.0f;
    pipe->Loads[0].Tr = 200.0f;
    // Refers to the one grade appended to p.Materials above.
    pipe->MatDB = 1;
    // The call gets the pipeline and not the grade, so MatDB and the grade in p.Materials must
    // both be in place first. It fills Ex, Er and Beta, which are compared with the read pipe
    // below.
    ASSERT_TRUE(pipe->UpdateFromGrade(20.0f, 200.0f, pipe->TGIDR, pipe->Loads[0].Resource, &p));
    run->GetSection(0)->Segment = pipe;
    run->GetSection(0)->RelinkElements();
    p.AppendRun(run);
    const std::string text = Written(p);
    EXPECT_TRUE(HasLine(text, "NMAT,1,")) << text;

    TPipeline loaded;
    ASSERT_TRUE(loaded.ReadDatFile(PathOf("model.dat").c_str(), nullptr)) << text;
    const TSuperElement* back = loaded.FindRun(1);
    ASSERT_NE(nullptr, back);
    const TSegment* segment = back->GetSection(0)->Segment;
    ASSERT_NE(nullptr, segment);
    EXPECT_EQ(1, segment->MatDB);
    // Comparing with the written pipe alone would miss an error made the same way on both sides,
    // so Er and Ex are also held against numbers worked out from the table.
    EXPECT_FLOAT_EQ(pipe->Ex, segment->Ex);
    EXPECT_FLOAT_EQ(pipe->Er, segment->Er);
    EXPECT_FLOAT_EQ(pipe->Beta, segment->Beta);
    // 200 degrees lie at 180/280 of the table's step.
    EXPECT_NEAR(2.0e5 - 3.0e4 * 180.0 / 280.0, segment->Er, 1.0);
    // Tx is 20, exactly the first row's temperature, so the modulus is that row's with no
    // interpolation. Er, at 200 degrees, comes to about 180714.
    EXPECT_FLOAT_EQ(2.0e5f, segment->Ex);
}

// Every record the data file carries comes back; the values go through "%G",
// so they are chosen to survive six digits, and the phases through degrees.
TEST_F(DatFileTest, EveryRecordKindReadsBack)
{
    // Norm 3 is one of those under which temperature histories are written, so the history check
    // below depends on it.
    TPipeline p(3);
    CurrentPipeline = &p;
    // The runs share node 2: the first goes from 1 to 2 and the second from 2 to 3. Nodes 1 and 3,
    // looked up at the end, therefore exist as run ends.
    for (std::int32_t node : {1, 2}) {
        auto* run = new TSuperElement(&p);
        run->SetNumber(node);
        run->SetStartNode(node);
        run->SetEndNode(node + 1);
        for (int i = 0; i < 2; ++i)
            run->AddSection(new TSection(run));
        run->GetSection(1)->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
        run->GetSection(0)->Segment = new TPipe();
        run->GetSection(0)->RelinkElements();
        p.AppendRun(run);
    }
    auto* second = new TLoadVariant(&p);
    second->SetName("Монтаж");
    p.LoadVariants.Append(second);
    p.VibrModes.Append(2);
    p.VibrModes.Append(4);
    // Supplies the other records compared below. Several checks use plain numbers, so its values
    // and these expectations have to change together.
    AddEveryRecordKind(p);
    const std::string path = PathOf("all.dat");
    ASSERT_TRUE(p.WriteDatFileByName(path.c_str(), 1));
    const std::string text = ReadText(path);
    // The used superelement's matrices go beside the data file.
    EXPECT_TRUE(fs::exists(PathOf("all.se1")));
    EXPECT_TRUE(HasLine(text, "NUMOFF_VIBR,1"));
    EXPECT_TRUE(HasLine(text, "NUMOFF_DYN,1"));

    TPipeline loaded(3);
    std::vector<std::string> warnings;
    ASSERT_TRUE(loaded.ReadDatFile(path.c_str(), &warnings)) << text;
    // The message is evaluated only when the check fails, that is, when there is a warning, so
    // front() is never called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    // The superelements, the used one with its matrices from beside the file.
    ASSERT_EQ(loaded.UMSEList.GetCount(), 1);
    ASSERT_EQ(loaded.FMSEList.GetCount(), 1);
    for (const auto& [mine, back] : {std::pair{p.UMSEList.First(), loaded.UMSEList.First()},
                                     std::pair{p.FMSEList.First(), loaded.FMSEList.First()}}) {
        EXPECT_EQ(back->Active, mine->Active);
        EXPECT_EQ(back->ScaleStiff, mine->ScaleStiff);
        EXPECT_EQ(back->ScaleMass, mine->ScaleMass);
        EXPECT_EQ(back->ScaleLoad, mine->ScaleLoad);
        // Compares the bytes, with no tolerance, so the angles chosen must come through the text
        // exactly; even 0 and -0 would count as different.
        EXPECT_EQ(0, std::memcmp(back->Angles, mine->Angles, sizeof mine->Angles));
        EXPECT_EQ(back->ModeCount, mine->ModeCount);
        ASSERT_EQ(back->Nodes.size(), mine->Nodes.size());
        for (std::size_t i = 0; i < mine->Nodes.size(); ++i)
            EXPECT_EQ(back->Nodes[i].Number, mine->Nodes[i].Number);
    }
    const TMSE& usedBack = *loaded.UMSEList.First();
    ASSERT_EQ(usedBack.Matrices.size(), 1u);
    EXPECT_EQ(usedBack.Matrices[0]->Values, p.UMSEList.First()->Matrices[0]->Values);
    // Once its matrices are loaded, the used superelement no longer carries a file name, while the
    // other one keeps the name it was given.
    EXPECT_EQ(nullptr, usedBack.GetMatrixFileName());
    ASSERT_NE(nullptr, loaded.FMSEList.First()->GetMatrixFileName());
    EXPECT_STREQ("frame.se", loaded.FMSEList.First()->GetMatrixFileName());
    // Written again in the same place, the file and the matrices are the same.
    const std::string matrices = ReadText(PathOf("all.se1"));
    // This write replaces all.se1, which is why the earlier contents were read into a string
    // first; otherwise the file would be compared with itself.
    ASSERT_TRUE(loaded.WriteDatFileByName(path.c_str(), 1));
    EXPECT_EQ(ReadText(PathOf("all.se1")), matrices);

    ASSERT_EQ(loaded.THistories.GetCount(), 1);
    const TTHistory& h1 = *p.THistories.First();
    const TTHistory& h2 = *loaded.THistories.First();
    EXPECT_EQ(h2.SROK, h1.SROK);
    ASSERT_EQ(h2.GetPointCount(), h1.GetPointCount());
    for (int i = 0; i < h1.GetPointCount(); ++i) {
        EXPECT_FLOAT_EQ(h2.GetPoint(i)->Value, h1.GetPoint(i)->Value) << i;
        EXPECT_EQ(h2.GetPoint(i)->Count, h1.GetPoint(i)->Count) << i;
        EXPECT_EQ(h2.GetPoint(i)->Code, h1.GetPoint(i)->Code) << i;
    }
    ASSERT_EQ(loaded.GroundPropsList.GetCount(), 1);
    EXPECT_TRUE(loaded.GroundPropsList.First()->Equals(*p.GroundPropsList.First()));

    ASSERT_EQ(loaded.SeismAffects.GetCount(), 2);
    // Walks the loaded list in step with the written one, so AddEveryRecordKind has to add exactly
    // two actions, the count checked above.
    auto read = loaded.SeismAffects.begin();
    for (const TSeismAffect* action : p.SeismAffects) {
        const TSeismAffect* back = *read++;
        EXPECT_EQ(back->Kind, action->Kind);
        EXPECT_FLOAT_EQ(back->CF1, action->CF1);
        EXPECT_FLOAT_EQ(back->CF2, action->CF2);
        ASSERT_EQ(back->GetPointCount(), action->GetPointCount());
        for (std::size_t i = 0; i < action->Points.size(); ++i) {
            EXPECT_FLOAT_EQ(back->Points[i].X, action->Points[i].X);
            EXPECT_FLOAT_EQ(back->Points[i].Ax, action->Points[i].Ax);
            EXPECT_FLOAT_EQ(back->Points[i].Ay, action->Points[i].Ay);
            EXPECT_FLOAT_EQ(back->Points[i].Az, action->Points[i].Az);
        }
    }
    ASSERT_EQ(loaded.SeismParamsList.GetCount(), 1);
    const TSeismParams& design = *loaded.SeismParamsList.First();
    EXPECT_EQ(design.ActionNumber, 1);
    EXPECT_FLOAT_EQ(design.Angle1, 30.0f);
    EXPECT_FLOAT_EQ(design.Scale1, 1.5f);
    EXPECT_FLOAT_EQ(design.Scale2, 0.5f);
    EXPECT_FLOAT_EQ(design.Scale3, 2.0f);

    ASSERT_EQ(loaded.VibrAffects.GetCount(), 1);
    const auto& harmonics = p.VibrAffects.First()->GetHarmonics();
    const auto& backHarmonics = loaded.VibrAffects.First()->GetHarmonics();
    ASSERT_EQ(backHarmonics.size(), harmonics.size());
    for (std::size_t i = 0; i < harmonics.size(); ++i) {
        EXPECT_FLOAT_EQ(backHarmonics[i].Amplitude, harmonics[i].Amplitude);
        EXPECT_FLOAT_EQ(backHarmonics[i].Frequency, harmonics[i].Frequency);
        // Phases are turned into degrees for the file and back again, so rounding calls for a
        // tolerance wider than EXPECT_FLOAT_EQ allows.
        EXPECT_NEAR(backHarmonics[i].Phase, harmonics[i].Phase, 1e-5);
    }
    // Copied into a vector so that the numbers, their count and their order are compared at once.
    std::vector<std::int32_t> modes(loaded.VibrModes.begin(), loaded.VibrModes.end());
    EXPECT_EQ(modes, (std::vector<std::int32_t>{2, 4}));

    ASSERT_EQ(loaded.DynAffects.GetCount(), 1);
    const TDynAffect& dynamic = *loaded.DynAffects.First();
    EXPECT_EQ(dynamic.Kind, DynForceProjections);
    ASSERT_EQ(dynamic.GetPointCount(), 2);
    EXPECT_FLOAT_EQ(dynamic.GetPoints()[1].T, 0.25f);
    EXPECT_FLOAT_EQ(dynamic.GetPoints()[1].A1, 10.0f);
    EXPECT_FLOAT_EQ(dynamic.GetPoints()[1].A2, 5.0f);
    EXPECT_FLOAT_EQ(dynamic.GetPoints()[1].A3, 2.5f);

    ASSERT_EQ(loaded.Materials.GetCount(), 1);
    const TMat& grade = *p.Materials.First();
    const TMat& backGrade = *loaded.Materials.First();
    EXPECT_EQ(backGrade.NormCode, grade.NormCode);
    EXPECT_EQ(backGrade.Name, grade.Name);
    EXPECT_EQ(backGrade.Standard, grade.Standard);
    EXPECT_EQ(backGrade.Comment, grade.Comment);
    EXPECT_EQ(backGrade.Class, grade.Class);
    // The number of columns is settled before the rows, because the loop below reads that many
    // values from rows of both grades.
    EXPECT_EQ(backGrade.ColumnCount, grade.ColumnCount);
    ASSERT_EQ(backGrade.GetCount(), grade.GetCount());
    auto backRow = backGrade.begin();
    for (const THarmat* row : grade) {
        for (int c = 0; c < grade.ColumnCount; ++c)
            EXPECT_FLOAT_EQ((*backRow)->Values[c], row->Values[c]) << c;
        ++backRow;
    }

    ASSERT_EQ(loaded.LoadCombinations.GetCount(), 1);
    EXPECT_EQ(loaded.LoadCombinations.First()->GetFactors(), p.LoadCombinations.First()->GetFactors());

    const TNode* node = loaded.FindNode(3);
    ASSERT_NE(node, nullptr);
    const TVibr* vibr = FindFirstOfClass<TVibr>(node->Elements);
    const TDyn* dyn = FindFirstOfClass<TDyn>(node->Elements);
    ASSERT_NE(vibr, nullptr);
    ASSERT_NE(dyn, nullptr);
    EXPECT_EQ(vibr->ActionNumber, 1);
    EXPECT_FLOAT_EQ(vibr->Scale, 2.0f);
    EXPECT_EQ(dyn->ActionNumber, 1);
    // The three scales differ, so factors read into the wrong axis would be caught.
    EXPECT_FLOAT_EQ(dyn->ScaleX, 0.5f);
    EXPECT_FLOAT_EQ(dyn->ScaleY, 0.75f);
    EXPECT_FLOAT_EQ(dyn->ScaleZ, 1.5f);
    ASSERT_NE(loaded.FindNode(1), nullptr);
    const TCommonOpor* support = FindFirstOfClass<TCommonOpor>(loaded.FindNode(1)->Elements);
    ASSERT_NE(support, nullptr);
    // Friction rides with a stiffness block, which this support has none of.
    EXPECT_FLOAT_EQ(support->Angle, 15.0f);
    EXPECT_EQ(support->LCS, 1);
}

// Top-level action blocks that do not close where their counts say refuse
// the file; the model stays as it was.
TEST_F(DatFileTest, BrokenActionBlocksRefuseTheFile)
{
    const std::string head = "DATA\nNRSta,4\nEND\nEND\n";
    // VIBR announces two lines and has one, DYNPRESS announces one and has two, and the
    // FREQ_FOR_VIBR block runs into the end of the file: all three return false. The infinite
    // number in SPECTR throws instead, with file and line.
    struct Case {
        const char* body;
        bool throws;
    } cases[] = {
        {"VIBR,1,2\n1,2,3\nEND\nEND\n", false},
        {"DYNPRESS,1,1\n0,1\n0.5,2\nEND\nEND\n", false},
        {"SPECTR,1,1,3,1.4,1.8\n1,inf,2,3\nEND\nEND\n", true},
        {"FREQ_FOR_VIBR\nFREQ,1\n", false},
    };
    const std::string path = PathOf("broken.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        WriteText(path, head + c.body);
        TPipeline target;
        // The header of the file sets NRSta to 4. If 99 is still there afterwards, not even the
        // settings read before the broken block reached the model.
        target.NRSta = 99;
        if (c.throws)
            EXPECT_THROW_TEXT(target.ReadDatFile(path.c_str()), "Ошибка в дат-файле (файл " + path + ", строка 6)");
        else
            EXPECT_FALSE(target.ReadDatFile(path.c_str()));
        EXPECT_EQ(target.NRSta, 99);
        EXPECT_TRUE(target.VibrAffects.IsEmpty());
        EXPECT_TRUE(target.DynAffects.IsEmpty());
        EXPECT_TRUE(target.SeismAffects.IsEmpty());
    }
}

// Two vibration loads on one node count as 2, unlike tees, where two on a node count as 1.
TEST_F(DatFileTest, LoadCountsCountTheLoadsNotTheNodes)
{
    TPipeline p;
    CurrentPipeline = &p;
    TNode* node = p.GetOrCreateNode(5);
    node->GetOrCreateVibr();
    auto* second = new TVibr();
    node->Elements.Append(second);
    second->AttachToNode(node);
    node->GetOrCreateDyn();
    const std::string text = Written(p);
    EXPECT_TRUE(HasLine(text, "NUMOFF_VIBR,2")) << text;
    EXPECT_TRUE(HasLine(text, "NUMOFF_DYN,1")) << text;
}

// A data file names a flange joint and a cold spring by node number; they go
// onto the node, and the project file keeps them.
TEST_F(DatFileTest, RunEndJointAndColdSpringReachTheProjectFile)
{
    TPipeline p;
    CurrentPipeline = &p;
    TNode* node = p.GetOrCreateNode(5);
    // A node that no run reaches still gets its flange joint and cold spring written to the data
    // file.
    node->GetOrCreateFlanc()->FlancWeightP = 0.35f;
    node->GetOrCreateRastag()->RastagRM3 = 7.5f;
    const std::string text = Written(p);

    TPipeline loaded;
    // The data goes through three pipelines: p writes the data file, loaded reads it and saves the
    // project, and opened reads the project. The global follows the pipeline in use before each
    // step.
    CurrentPipeline = &loaded;
    ASSERT_TRUE(loaded.ReadDatFile(PathOf("model.dat").c_str(), nullptr)) << text;
    const std::string project = PathOf("model.kep");
    ASSERT_TRUE(loaded.SaveToFile(project.c_str(), ProgramRelease));
    TPipeline opened;
    CurrentPipeline = &opened;
    opened.LoadFromFile(project.c_str());
    const TNode* back = opened.FindNode(5);
    ASSERT_NE(nullptr, back) << text;
    // dynamic_cast turns a null pointer into null, so a missing element and one of another class
    // are both stopped by the asserts below.
    const auto* flange = dynamic_cast<const TFlanc*>(back->FindElementOfKind(212));
    const auto* coldSpring = dynamic_cast<const TRastag*>(back->FindElementOfKind(213));
    ASSERT_NE(nullptr, flange) << text;
    ASSERT_NE(nullptr, coldSpring) << text;
    // Exact comparison: both the text of the data file and the project file must give back the
    // very same float.
    EXPECT_EQ(0.35f, flange->FlancWeightP);
    EXPECT_EQ(7.5f, coldSpring->RastagRM3);
}

// The run starts at (100, 0, 0) and steps 700 along z, so its end node 2 lies at (100, 0, 700).
// ProcessRuns must replace the zeros of the superelement's node 2 with that position and leave
// node 9 as it was.
TEST_F(DatFileTest, ProcessingRunsPlacesTheSuperelementNodes)
{
    TPipeline p;
    CurrentPipeline = &p;
    auto* run = new TSuperElement(&p);
    run->SetNumber(1);
    run->SetStartNode(1);
    run->SetEndNode(2);
    for (int i = 0; i < 2; ++i)
        run->AddSection(new TSection(run));
    run->GetSection(0)->Coordinates = CVector3D(100.0f, 0.0f, 0.0f);
    run->GetSection(1)->Increment = CVector3D(0.0f, 0.0f, 700.0f);
    p.AppendRun(run);
    auto* mse = new TMSE();
    mse->SetPipeline(&p);
    mse->Nodes.push_back({2, 0.0f, 0.0f, 0.0f});
    mse->Nodes.push_back({9, 1.0f, 1.0f, 1.0f}); // no run ends there
    p.UMSEList.Append(mse);
    // ProcessRuns needs an open file for its listing; a temporary one takes the output, which the
    // test does not look at, and vanishes when closed.
    std::FILE* listing = std::tmpfile();
    ASSERT_NE(listing, nullptr);
    p.ProcessRuns(listing);
    std::fclose(listing);
    EXPECT_FLOAT_EQ(mse->Nodes[0].x, 100.0f);
    EXPECT_FLOAT_EQ(mse->Nodes[0].z, 700.0f);
    EXPECT_FLOAT_EQ(mse->Nodes[1].x, 1.0f);
}

TEST_F(DatFileTest, CutShortOrDamagedFilesKeepTheModel)
{
    TPipeline p;
    CurrentPipeline = &p;
    const std::string path = PathOf("cut.dat");
    ASSERT_TRUE(p.WriteDatFileByName(path.c_str(), 1));
    // The three damaged versions lack the last four characters, "END" and its newline, or stop
    // after 40 characters, past the 20 of the DATA and VERSION lines, or are empty.
    const std::string whole = ReadText(path);
    // Without the final END, and cut in the header.
    for (const std::string& text : {whole.substr(0, whole.size() - 4), whole.substr(0, 40), std::string()}) {
        WriteText(path, text);
        TPipeline target;
        target.NRSta = 99;
        EXPECT_FALSE(target.ReadDatFile(path.c_str()));
        EXPECT_EQ(target.NRSta, 99);
    }
    // A file that does not exist gives false, not an exception.
    EXPECT_FALSE(p.ReadDatFile(PathOf("none.dat").c_str()));

    // A misplaced line in a run block throws, and the model stays.
    WriteText(path, "DATA\nNRSta,4\nEND\nEND\nSE,1,1,2\nSECTIONS,1,0,\nIZLOM,  5,0,0,0\nEND\nEND\nEND\n");
    TPipeline target;
    target.NRSta = 99;
    // IZLOM stands where the run's first section should be. By then the header with NRSta,4 has
    // been read, so the unchanged 99 and the empty run list show that nothing is applied before
    // the whole file is accepted.
    EXPECT_THROW(target.ReadDatFile(path.c_str()), CTextError);
    EXPECT_EQ(target.NRSta, 99);
    EXPECT_EQ(target.GetRuns().GetCount(), 0);
}

// Lines are read whole: a long comment is one comment, and a record line
// longer than any record is refused with its place.
TEST_F(DatFileTest, LongLinesAreReadWholeOrRefusedWithTheirLine)
{
    const std::string path = PathOf("long.dat");
    // At 2501 characters the comment is far over the 999 allowed for a record, yet it must not be
    // refused or have its tail taken for another line. It is placed both in the header and inside
    // a run.
    const std::string comment = "*" + std::string(2500, 'c') + "\n";
    WriteText(path, "DATA\n" + comment + "KP,2.5\nNRSta,4\nEND\nEND\n"
                    "SE,1,1,2\n" + comment + "SECTIONS,1,0,\nSECTION,0,0,0,0\nEND\nEND\nEND\n");
    TPipeline p;
    CurrentPipeline = &p;
    std::vector<std::string> warnings;
    ASSERT_TRUE(p.ReadDatFile(path.c_str(), &warnings));
    EXPECT_FLOAT_EQ(p.KP, 2.5f);
    EXPECT_EQ(p.NRSta, 4);
    EXPECT_TRUE(warnings.empty());
    ASSERT_NE(nullptr, p.FindRun(1));
    EXPECT_EQ(1, p.FindRun(1)->GetSectionCount());

    const struct {
        std::string body;
        int line;
    } cases[] = {
        {"KP,2.5" + std::string(1000, '0') + "\nEND\nEND\nEND\n", 2},
        {"END\nEND\nSE,1,1,2\nSECTIONS,1,0,\nSECTION,0,0,0," + std::string(1000, '1') + "\nEND\nEND\nEND\n", 6},
    };
    for (const auto& c : cases) {
        WriteText(path, "DATA\n" + c.body);
        TPipeline target;
        target.NRSta = 99;
        EXPECT_THROW_TEXT(target.ReadDatFile(path.c_str()),
                          "Строка длиннее 999 знаков (файл " + path + ", строка " + std::to_string(c.line) + ")");
        EXPECT_EQ(target.NRSta, 99);
        EXPECT_EQ(target.GetRuns().GetCount(), 0);
    }
}

TEST_F(DatFileTest, UnknownBlocksAreSkippedWithAWarning)
{
    const std::string path = PathOf("skip.dat");
    // The settings come in two parts, each closed by its own END, and MetDyn belongs to the
    // second. An unknown block is passed over up to its END, inner lines included, and a comment
    // and a blank line may stand between blocks.
    WriteText(path, "DATA\nNRSta,4\nEND\nMetDyn,2\nEND\n"
                    "FOOBAR,1\nX,2\nEND\n"
                    "QUUX,1\nCOUNT,2\nEND\n"
                    "NODES,1,\nNODE,  1,0,0,0\nEND\n"
                    "* a comment\n\nEND\n");
    TPipeline p;
    CurrentPipeline = &p;
    std::vector<std::string> warnings;
    ASSERT_TRUE(p.ReadDatFile(path.c_str(), &warnings));
    EXPECT_EQ(p.NRSta, 4);
    EXPECT_EQ(p.MetDyn, 2);
    // FOOBAR and QUUX; the node block is skipped without a word.
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(DatFileTest, SuperelementBlocksThatDoNotHoldTogether)
{
    const std::string head = "DATA\nNRSta,4\nEND\nEND\n";
    // Used as a path to a matrix file that is not there and, on its own, as a directory where a
    // file is expected.
    const std::string dir = Dir.string();
    // Superelements whose matrices cannot be had are still read, with one warning. The two FMSE
    // bodies refuse the whole file and leave no warning.
    struct Case {
        std::string body;
        bool read;
        std::size_t warnings;
    } cases[] = {
        // Matrices that are not there, or not a plain file: the block stays
        // without them, and says so.
        {"UMSE,1,1\nFileName,\"" + dir + "/none.se1\"\ncVneUz,1\nnVneUz,7\nEND\n", true, 1},
        {"UMSE,1,1\nFileName,\"" + dir + "\"\ncVneUz,0\nEND\n", true, 1},
        {"FMSE,1,0\nFileName,\"x.se\"\ncUchFre,3,\ncVneUz,2\nnVneUz,7\nEND\n", false, 0},
        {"FMSE,1,0\nFileName,\"x.se\"\n", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string path = PathOf("mse.dat");
        // The END added here closes the file. The last body has no END of its own, so one END is
        // left to serve both the block and the file.
        WriteText(path, head + c.body + "END\n");
        TPipeline p;
        CurrentPipeline = &p;
        std::vector<std::string> warnings;
        // Stays false if ReadDatFile throws, so refusing by return value and refusing by exception
        // count the same in this test.
        bool read = false;
        try {
            read = p.ReadDatFile(path.c_str(), &warnings);
        } catch (const CTextError&) {
        }
        EXPECT_EQ(c.read, read);
        EXPECT_EQ(c.warnings, warnings.size());
        // Only the UMSE cases get this far: the block is kept in the list, but with no matrices.
        if (read) {
            ASSERT_EQ(1, p.UMSEList.GetCount());
            EXPECT_TRUE(p.UMSEList.First()->Matrices.empty());
        }
    }
}
} // namespace

// Histories go to the data file only under the norms whose cyclic check reads
// them, each block between its "THISTORY" line and an "END" of the pipeline's.
TEST_F(DatFileTest, TemperatureHistoriesOnlyUnderTheNormsThatUseThem)
{
    // The last two norms, 7 and 702, check that the choice goes by particular norms and not by a
    // number being large enough.
    const struct {
        std::int32_t Norm;
        bool Written;
    } cases[] = {{1, false}, {2, false}, {3, true}, {4, true}, {202, true}, {302, true},
                 {402, true}, {403, true}, {404, true}, {7, false}, {702, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Norm);
        TPipeline p(c.Norm);
        CurrentPipeline = &p;
        auto* history = new TTHistory();
        history->SROK = 30;
        TTHistoryPoint* point = history->AppendPoint();
        point->Value = 50.0f;
        point->Count = 100;
        p.THistories.Append(history);
        const std::string text = Written(p);
        EXPECT_EQ(c.Written, HasLine(text, "NUMOFF_THISTORYES,1"));
        // Pins the block line by line: the history's count and SROK, then the point, whose Value
        // of 50 goes out as RASMAH and whose Count of 100 as NCYCLE.
        EXPECT_EQ(c.Written, text.find("THISTORY,1\nCOUNT,1\nSROK,30\nTHPOINT,1\nRASMAH,50\nPERIOD,1\nNCYCLE,100\n"
                                       "END\nEND\n") != std::string::npos);
        // The bare word is also part of the count line's key, so under the other norms this rules
        // out every trace of histories, not just the block.
        EXPECT_EQ(c.Written, text.find("THISTORY") != std::string::npos);
        if (!c.Written)
            continue;
        // Read under the norm it was written with; the one history must come back with its SROK
        // and the count of its point.
        TPipeline loaded(c.Norm);
        std::vector<std::string> warnings;
        ASSERT_TRUE(loaded.ReadDatFile(PathOf("model.dat").c_str(), &warnings));
        ASSERT_EQ(1, loaded.THistories.GetCount());
        EXPECT_EQ(30, loaded.THistories.First()->SROK);
        ASSERT_EQ(1, loaded.THistories.First()->GetPointCount());
        EXPECT_EQ(100, loaded.THistories.First()->GetPoint(0)->Count);
    }
}
