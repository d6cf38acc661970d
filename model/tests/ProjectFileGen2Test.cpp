// Project files of releases 200409 to 201002. The fixtures are composed
// field by field from the layout of the file (element records come from the
// elements' own writers), so that the reader is checked against the layout
// and not only against this program's writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Armature.h"
#include "CommonOpor.h"
#include "Compense.h"
#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "Elbow.h"
#include "EveryRecordKind.h"
#include "Mass.h"
#include "Mat.h"
#include "MertvOpor.h"
#include "Node.h"
#include "Rigid.h"
#include "Nkolc.h"
#include "OldProjectLayouts.h"
#include "ProjectFileRecords.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Power.h"
#include "ProjectFile.h"
#include "Reducer.h"
#include "Section.h"
#include "SegmentLoad.h"
#include "SlideOpor.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"
#include "Troinik.h"
#include "UpOpor.h"

namespace {
namespace fs = std::filesystem;

// Walks the node's element list in order and returns the first element whose dynamic type is T or
// derives from it, or null when there is none. The layout tests dereference the result directly,
// so they create the element first.
template <class T>
T* FirstOfClassIn(const TNode& node)
{
    for (TElement* element : node.Elements)
        if (auto* found = dynamic_cast<T*>(element))
            return found;
    return nullptr;
}

// The in-memory mark for a value that was not given. In the file the same state of cForm is stored
// as -99, so tests compare a loaded field with this constant and the raw bytes with -99.
constexpr std::int32_t NotGivenInt = 0x7FFFFFFF;

// Compares the bit pattern, because 0x7FFFFFFF read as a float is a NaN and a NaN is unequal to
// everything, itself included. A plain == against the mark would fail even for a field that holds
// it.
bool IsNotGiven(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return bits == 0x7FFFFFFFu;
}

// A growing byte buffer whose methods return the buffer itself, so that a chain of calls reads
// like the layout it builds. Words are copied as they lie in memory, four bytes each and without
// padding between them, so the order of the calls alone decides every offset.
class CBytes {
public:
    CBytes& I(std::int32_t v) { return Raw(&v, 4); }
    CBytes& F(float v) { return Raw(&v, 4); }
    // The count is in four-byte words, not bytes. Integer 0 and float 0.0f have the same four zero
    // bytes, so one call can cover a stretch of fields of both types.
    CBytes& Zeros(int words)
    {
        for (int i = 0; i < words; ++i)
            I(0);
        return *this;
    }
    // The source must not lie inside this buffer's own Data: the insertion may move the storage
    // while the range is still being copied.
    CBytes& Raw(const void* p, std::size_t n)
    {
        const char* c = static_cast<const char*>(p);
        Data.insert(Data.end(), c, c + n);
        return *this;
    }
    CBytes& Add(const CBytes& other) { return Raw(other.Data.data(), other.Data.size()); }
    // A length word followed by that many bytes, with no terminator and no padding. "A" takes five
    // bytes, so the fields after a text need not start at a multiple of four.
    CBytes& Text(const std::string& text)
    {
        I(std::int32_t(text.size()));
        return Raw(text.data(), text.size());
    }
    std::vector<char> Data;
};

// The bytes an element's own record writer gives at a release.
CBytes RecordOf(const std::function<void(std::FILE*)>& write)
{
    // The element writers take a C stream, so the record goes through a temporary file and is read
    // back into memory.
    std::FILE* file = std::tmpfile();
    write(file);
    CBytes bytes;
    // The position after writing is the record's length, since the stream started empty. It has to
    // be taken before the rewind, which sets it back to 0.
    const long size = std::ftell(file);
    std::rewind(file);
    bytes.Data.resize(std::size_t(size));
    // The size is tested first, so a writer that puts out nothing gives an empty record and no
    // failure. A short read marks the test as failed but does not stop it; the stream is still
    // closed below.
    if (size > 0 && std::fread(bytes.Data.data(), 1, std::size_t(size), file) != std::size_t(size))
        ADD_FAILURE() << "record not read back";
    std::fclose(file);
    return bytes;
}

// Header values a fixture sets; the rest are zero.
struct THeader {
    std::int32_t Norm = 1;
    // Header writes as many texts as this vector holds, so a fixture that replaces it must still
    // give four, or every later field shifts. The first is read into IdentCode and the second into
    // IdentObject.
    std::vector<std::string> Texts = {"Код", "", "", ""};
    // Stored as it stands here; -99 is the value the reader takes for "not given".
    std::int32_t cForm = 5;
    float MinFre = 0.5f;
    // Reaches the file from 200505 only; an older fixture drops it, and the loaded field is then
    // expected to be 0.
    std::int32_t uTrenOtrZaz = 3;
    std::int32_t NRSta = 2;
    // The highest node number counted as external. It decides which nodes may have a node record,
    // and a writer stores at most 4000 here.
    std::int32_t cExtNode = 100;
    std::int32_t PodatlDefault = 1;
    std::int32_t uRaspor = 1;
    // Written as given and not taken from the number of run records that follow. A fixture with
    // another number of runs must set it, and the test of damaged files uses it to announce runs
    // that do not exist.
    std::int32_t RunCount = 1;
    float SpringDload = 0.0f;
};

// Lays out the header field by field; each test of v opens a group that came with that release,
// and the numbers in the trailing comments are field numbers. Without the text bytes it is 52
// words at 200409 and 77 at 200808. With "A" as the only text, the 200808 header ends at byte 77 x
// 4 + 1 = 309, the offset where the tests below expect the anchor table.
CBytes Header(int v, const THeader& h)
{
    CBytes f;
    f.I(v).I(h.Norm);
    for (const std::string& text : h.Texts)
        f.Text(text);
    // The word right after the texts is cForm; MinFre is the third of this group.
    f.I(h.cForm).I(0).F(h.MinFre).F(10.0f).I(0).I(0).I(0).F(0.001f).F(1.0f);
    f.Zeros(3);
    if (v >= 200505)
        f.I(h.uTrenOtrZaz);
    if (v >= 200808)
        f.F(1.0f).F(1.0f).F(1.0f);
    f.Zeros(9); // 22-30
    if (v >= 200505)
        f.I(0);
    // The last word of the group says whether seismic settings follow. Being 0, it is followed
    // directly by field 36.
    if (v >= 200410)
        f.F(0.05f).F(10.0f).F(0.01f).I(0); // no seismic settings
    f.I(0).I(0).I(1).I(-99).I(0);            // 36-40
    // From the third word on, these are the six fixed values -1, 0, 0.5, 0.9, 0.95 and 0.99 that
    // the writer is also expected to put out for fields the program no longer keeps.
    if (v >= 200502)
        f.I(0).F(0.05f).F(-1.0f).F(0.0f).F(0.5f).F(0.9f).F(0.95f).F(0.99f);
    // The count of selected modes; at 0 no list follows it.
    if (v >= 200607)
        f.I(0);
    f.I(0).I(0).I(-99).I(0); // 45-48
    if (v >= 200502)
        f.F(0.05f).F(0.01f).F(1.0f);
    // The run count opens this group, followed by NRSta; the external node count is its fourth
    // word and the load change shared by the spring hangers its seventh.
    f.I(h.RunCount).I(h.NRSta).I(0).I(h.cExtNode).I(0).F(1.0f).F(h.SpringDload).F(0.0f).I(0);
    if (v >= 200802)
        f.I(0);
    f.I(0).I(0).I(0);
    if (v >= 200502)
        f.I(0);
    f.I(0).I(h.PodatlDefault).F(0.0f).F(0.0f);
    if (v >= 200704)
        f.I(h.uRaspor).I(0);
    return f;
}

// Template values a fixture sets; the rest are zero.
struct TTemplate {
    float P = 1.5f;
    float Tx = 0.0f;
    float Tr = 0.0f;
    // The outer diameter over the insulation, not a thickness. The reader has to derive the
    // thickness: 325 over a pipe of 273 gives (325 - 273) / 2 = 26.
    float OuterIso = 0.0f;
    // A catalogue number. After loading, a segment holds instead the one-based place of that grade
    // in the model's material list, with 0 for none.
    std::int32_t MatDB = 0;
    // In older releases a small code and in later ones the value itself: a stored 3 is expected as
    // 200000 at 200705 but as 3 at 200805.
    std::int32_t Resource = 0;
    float Dh = 273.0f;
    float ElbowA = 0.0f;
    // The spring type common to the run's hangers; 200605 takes it from here, while 200805 already
    // keeps a type in each hanger's record.
    std::int32_t SpringSort = 0;
    float Springs[6] = {}; // BETAP, BETAX, TP, TI, GP, GX
    // The last word before the section count.
    std::int32_t Form = 10;
};

// One row of the section table. The increment leads from the previous point, a distance marks an
// intermediate point on a leg, and a radius other than 0 makes the section an elbow.
struct TFixtureSection {
    TFixtureSection() = default;
    explicit TFixtureSection(const CVector3D& increment) : Increment(increment) {}
    CVector3D Increment;
    float Distance = 0.0f;
    float Radius = 0.0f;
    // Stored only before 200602, as a field of 32 bytes in the row. From 200602 on RunRecord
    // writes a table of markers instead and ignores this.
    std::string Name;
};

// A run record; tables not given are empty.
struct TFixtureRun {
    std::int32_t From = 1;
    std::int32_t To = 2;
    TTemplate Template;
    std::vector<TFixtureSection> Sections;
    CBytes Weights;   // before 200604; empty means K = 0
    CBytes Pipes;     // empty means count 0
    // Keyed by the names listed in RunRecord, each value holding the whole table with its leading
    // count. A key that is not in that list, or whose table the release does not have yet, is not
    // written and raises no error.
    std::map<std::string, CBytes> Tables;
};

// A table the fixture does not give becomes a single zero count. It cannot simply be left out,
// because the tables have no tags and are told apart by their order alone.
CBytes Table(const TFixtureRun& r, const char* name)
{
    const auto found = r.Tables.find(name);
    if (found != r.Tables.end())
        return found->second;
    return CBytes().I(0);
}

// Builds a run in file order: end nodes, template values, sections, weights (before 200604), soil,
// pipes and then the element tables. With nothing to mark where a part begins, one word too many
// or too few moves all that follows, including the next run and the tail.
CBytes RunRecord(int v, const TFixtureRun& r)
{
    CBytes f;
    f.I(r.From).I(r.To);
    // The start point of the run. Older files have no place for it, so their runs are expected to
    // start at 0, 0, 0.
    if (v >= 200611)
        f.F(5.0f).F(6.0f).F(7.0f);
    const TTemplate& t = r.Template;
    f.F(t.P).F(20.0f).F(t.Tx).F(t.Tr).Zeros(4);
    if (v >= 200604)
        f.F(0.0f).F(0.0f).F(0.0f).F(t.OuterIso);
    if (v >= 200505)
        f.F(0.0f).F(0.0f).F(1.0f).F(7.85f).F(1.1f).F(1.0f).F(1.2f);
    f.Zeros(12); // 20-31
    if (v >= 200511)
        f.I(t.MatDB);
    // The initialiser fills the rest of the array with zeros, so the field has its fixed 12 bytes
    // whatever the length of the text.
    const char name[12] = "Ст20";
    f.Raw(name, 12);
    f.Zeros(5 + 2 + 3 + 1); // 34-44
    if (v >= 200502)
        f.F(0.0f);
    // Five integers stand in the middle of the floats here; the resource is the third of them.
    f.Zeros(4).I(1000).I(0).I(t.Resource).I(-1).I(0).Zeros(6);
    if (v >= 200602)
        f.F(1.0f);
    f.Zeros(8).F(t.Dh).F(8.0f).F(1.0f).F(t.ElbowA).I(0).I(t.SpringSort).I(0);
    for (float value : t.Springs)
        f.F(value);
    f.I(t.Form);
    // The count is taken from the fixture's list, so the oversized run in the test of damaged
    // files announces its 401 sections truthfully.
    f.I(std::int32_t(r.Sections.size()));
    for (const TFixtureSection& s : r.Sections) {
        if (v < 200602) {
            char marker[32] = {};
            // Copies at most 32 bytes, so a longer name is cut; a shorter one keeps the zeros of
            // the array behind it.
            std::memcpy(marker, s.Name.data(), std::min<std::size_t>(32, s.Name.size()));
            f.Raw(marker, 32);
        }
        f.F(s.Increment.x).F(s.Increment.y).F(s.Increment.z).F(s.Distance).F(s.Radius);
        if (v >= 200512)
            f.I(0);
        // Rows differ in length from 200710 on: a straight section has six words and one with a
        // radius has eight. A reader can find the next row only after it has looked at the radius
        // of this one.
        if (v >= 200710 && s.Radius != 0.0f)
            f.I(0).F(0.0f);
    }
    // The old weight table has its place between the sections and the soil. Later releases have
    // nothing here, not even a zero count.
    if (v < 200604) {
        if (r.Weights.Data.empty())
            f.I(0);
        else
            f.Add(r.Weights);
    }
    f.I(0); // soil
    if (r.Pipes.Data.empty())
        f.I(0);
    else
        f.Add(r.Pipes);
    // The order of this list is the order in the file. The marker table came first when it was
    // added, while reducers, rigid elements and detail points were added at the end: 16 tables at
    // 200409, 20 at 200808.
    std::vector<const char*> names;
    if (v >= 200602)
        names.push_back("markers");
    for (const char* n : {"supports", "hangers", "springs", "absorbers", "loads", "stresses", "valves", "joints",
                          "flanges", "profiles", "colds", "dropped", "masses", "dofs", "vibrations", "dynamics"})
        names.push_back(n);
    if (v >= 200704)
        names.push_back("reducers");
    if (v >= 200705)
        names.push_back("rigids");
    if (v >= 200808)
        names.push_back("details");
    for (const char* n : names)
        f.Add(Table(r, n));
    return f;
}

// The blocks after the runs; all empty unless given.
struct TFixtureTail {
    // Each of these blocks holds its own count as its first word. A block left empty is replaced
    // by a zero count in Tail.
    CBytes Anchors;
    CBytes NodeRecords;
    CBytes Histories;
};

// The order is anchors, tees, vessel nozzles (from 200511), node records, histories and the
// remaining lists. With nothing given this is 8 zero counts at 200409 and 12 at 200705.
CBytes Tail(int v, const TFixtureTail& t)
{
    CBytes f;
    f.Add(t.Anchors.Data.empty() ? CBytes().I(0) : t.Anchors);
    f.I(0); // tees
    if (v >= 200511)
        f.I(0);
    f.Add(t.NodeRecords.Data.empty() ? CBytes().I(0) : t.NodeRecords);
    f.Add(t.Histories.Data.empty() ? CBytes().I(0) : t.Histories);
    f.I(0).I(0).I(0).I(0);
    if (v >= 200610)
        f.I(0).I(0);
    if (v >= 200705)
        f.I(0);
    return f;
}

// A run from node 1 to node 2 with a corner: 1000 along x, then 2000 along y. Three sections make
// two legs, because section 0 is only the start point.
TFixtureRun TwoLegRun()
{
    TFixtureRun r;
    r.Sections = {TFixtureSection(CVector3D(0, 0, 0)), TFixtureSection(CVector3D(1000, 0, 0)), TFixtureSection(CVector3D(0, 2000, 0))};
    return r;
}

// All indices come first and all records after them, not in pairs as in the anchor table. The
// pipes are 159 x 6 while the template is 273 x 8, so a test can see whether a size came from the
// pipe's own record or from the template.
CBytes PipeTable(int v, std::vector<std::int32_t> indices)
{
    CBytes f;
    f.I(std::int32_t(indices.size()));
    for (std::int32_t i : indices)
        f.I(i);
    for (std::size_t k = 0; k < indices.size(); ++k) {
        TPipe pipe;
        pipe.Dh = 159.0f;
        pipe.S = 6.0f;
        f.Add(RecordOf([&](std::FILE* file) { pipe.WriteToStream(file, v); }));
    }
    return f;
}

// Each test gets a directory of its own and a model that CurrentPipeline points to. Tests may
// point it at a local model while they work; TearDown restores the earlier value in either case.
class ProjectFileGen2Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number and the test's name keep tests that run at the same time from writing
        // over each other's files, since the file names inside are short and reused.
        Dir = fs::temp_directory_path() / ("kestrune-gen2-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
        Saved = CurrentPipeline;
        CurrentPipeline = &Model;
    }
    void TearDown() override
    {
        // Restored here, while Model still exists; the members of the fixture are destroyed after
        // TearDown.
        CurrentPipeline = Saved;
        fs::remove_all(Dir);
    }
    std::string PathOf(const char* name) const { return (Dir / name).string(); }
    // Truncates what is there, so a loop over cases can use one name again and again. The stream
    // is closed when the function returns, so the caller can open the path at once.
    std::string Put(const CBytes& bytes, const char* name = "f.kep") const
    {
        const std::string path = PathOf(name);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.Data.data(), std::streamsize(bytes.Data.size()));
        return path;
    }
    // Joins header, runs and tail into a file. The run count comes from the header values and not
    // from the vector, so the two have to agree; the default of 1 fits a single run.
    std::string File(int v, const THeader& h, const std::vector<TFixtureRun>& runs, const TFixtureTail& tail = {})
    {
        CBytes f = Header(v, h);
        for (const TFixtureRun& r : runs)
            f.Add(RunRecord(v, r));
        f.Add(Tail(v, tail));
        return Put(f);
    }
    static std::vector<char> BytesOf(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }

    // A straight pipeline with a valve on its second leg, a support and a
    // mass, an anchor at its start node and a tee at its middle node.
    void BuildModel(TPipeline& p)
    {
        // The pointer stays on p after the return, so the elements a test adds next are made with
        // p as the current model.
        CurrentPipeline = &p;
        std::strcpy(p.IdentCode, "Объект");
        p.NRSta = 2;
        p.cExtNode = 50;
        // Set to the absent mark so that a round trip passes through the -99 of the file and back.
        p.cForm = NotGivenInt;
        // Run 1 goes from node 1 to node 2 and run 2 from node 2 to node 3. Node 2 joins them and
        // can carry the tee, and node 3 is the free end.
        for (int r = 0; r < 2; ++r) {
            auto* run = new TSuperElement(&p);
            run->SetNumber(r + 1);
            run->SetStartNode(r + 1);
            run->SetEndNode(r + 2);
            for (int i = 0; i < 3; ++i) {
                auto* section = new TSection(run);
                run->AddSection(section);
                if (i > 0)
                    section->Increment = CVector3D(0.0f, 0.0f, 0.0f);
                if (i == 1)
                    section->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
                if (i == 2)
                    section->Increment = CVector3D(0.0f, 1500.0f, 0.0f);
            }
            auto* pipe = new TPipe();
            pipe->Dh = 219.0f;
            pipe->S = 8.0f;
            // Given to the pipe only. In the file the pressure is one of the run's template
            // values, so after loading the valve on the next leg is expected to have it too.
            pipe->Loads[0].P = 1.6f;
            pipe->Loads[0].PipeQ2 = -0.5f;
            run->SetSectionSegment(0, pipe);
            auto* valve = new TArmature();
            valve->Wmat = 10.0f;
            run->SetSectionSegment(1, valve);
            // A start point other than zero lets a round trip show from which release it is
            // stored.
            run->GetSection(0)->Coordinates = CVector3D(1.0f, 2.0f, 3.0f);
            p.AppendRun(run);
            run->RebuildSegmentList();
        }
        TSuperElement* first = p.FindRun(1);
        // Section 1 is the corner between the two legs. The elements of the run's end sections
        // belong to the nodes, so a support or mass of the run itself needs an interior section.
        first->GetSection(1)->GetOrCreateNepodvOpor();
        first->GetSection(1)->GetOrCreateMass()->MassM = 0.25f;
        p.GetOrCreateNode(1)->GetOrCreateMertvOpor();
        p.GetOrCreateNode(2)->GetOrCreateTroinik()->Type = 2;
    }

    TPipeline Model;
    TPipeline* Saved = nullptr;
    fs::path Dir;
};

// Loads a fixture at releases on both sides of the header's gates. Where a release has no place
// for a field the default is expected, not the value set in the fixture, so a group read one
// release too early or too late shows up.
TEST_F(ProjectFileGen2Test, HeaderFieldsByRelease)
{
    struct Case {
        int Release;
        std::int32_t Friction; // uTrenOtrZaz: from 200505
        CVector3D Start;       // from 200611
    } cases[] = {{200409, 0, CVector3D(0, 0, 0)}, {200505, 3, CVector3D(0, 0, 0)}, {200808, 3, CVector3D(5, 6, 7)}};
    for (const Case& c : cases) {
        THeader h;
        h.cForm = -99;
        // The smallest normal float is this field's absent mark in the file, as -99 is for cForm.
        // It is expected to turn into the in-memory mark.
        const float smallest = 1.1754944e-38f;
        h.MinFre = smallest;
        const std::string path = File(c.Release, h, {TwoLegRun()});
        TPipeline p;
        ASSERT_NO_THROW(p.LoadFromFile(path.c_str())) << c.Release;
        EXPECT_EQ(p.Release, c.Release);
        EXPECT_TEXT_EQ("Код", p.IdentCode);
        EXPECT_EQ(p.NRSta, 2);
        EXPECT_EQ(p.cExtNode, 100);
        EXPECT_EQ(p.CommonWordD, 1) << c.Release;
        EXPECT_EQ(p.cForm, NotGivenInt) << c.Release;
        EXPECT_TRUE(IsNotGiven(p.MinFre)) << c.Release;
        EXPECT_EQ(p.uTrenOtrZaz, c.Friction) << c.Release;
        // The fixture's value is 1 at each release, but the word exists only from 200704, so the
        // two older cases give 0.
        EXPECT_EQ(p.uRaspor, c.Release >= 200704 ? 1 : 0) << c.Release;
        ASSERT_EQ(p.GetRuns().GetCount(), 1);
        const TSuperElement* run = p.GetRuns().First();
        ASSERT_EQ(run->GetSectionCount(), 3);
        EXPECT_FLOAT_EQ(run->GetSection(0)->Coordinates.x, c.Start.x) << c.Release;
        EXPECT_FLOAT_EQ(run->GetSection(0)->Coordinates.z, c.Start.z) << c.Release;
        // Run ends above the external count get anchors; these are below.
        EXPECT_EQ(p.FindNode(1), nullptr);
    }
    // -98 is a value, not the absent mark.
    THeader h;
    h.cForm = -98;
    TPipeline p;
    p.LoadFromFile(File(200409, h, {TwoLegRun()}).c_str());
    EXPECT_EQ(p.cForm, -98);
}

// The header as the writer lays it out for 200808, where every gate of the
// header is open: the dropped fields' fixed values and the capped count sit
// at the offsets the layout gives them.
TEST_F(ProjectFileGen2Test, HeaderIsWrittenByItsLayout)
{
    TPipeline p;
    CurrentPipeline = &p;
    std::strcpy(p.IdentCode, "A");
    // The values are distinct, so that two fields in each other's place cannot pass unnoticed.
    p.uTrenOtrZaz = 11;
    p.ScaleKx = 2.5f;
    p.uOtbrFre = 12;
    p.LogDSei = 0.25f;
    p.NRVib = 13;
    p.uStaDyn = 14;
    p.TimeDyn = 7.5f;
    p.NRSta = 3;
    // Above the limit of 4000, to show the capped count in the bytes further down.
    p.cExtNode = 5000;
    p.CommonWordC = 15;
    p.cDopRe = 16;
    p.uRasporComp = 17;
    const std::string path = PathOf("h.kep");
    ASSERT_TRUE(p.SaveToFile(path.c_str(), 200808));
    const std::vector<char> bytes = BytesOf(path);
    ASSERT_GE(bytes.size(), 309u);
    // Copies the word out, because behind the one-byte text the offsets are no longer multiples of
    // four and cannot be read through an int pointer.
    auto word = [&](std::size_t at) {
        std::int32_t w = 0;
        std::memcpy(&w, bytes.data() + at, 4);
        return w;
    };
    auto real = [&](std::size_t at) {
        float f = 0.0f;
        std::memcpy(&f, bytes.data() + at, 4);
        return f;
    };
    EXPECT_EQ(200808, word(0));
    EXPECT_EQ(1, word(8)); // text 1: its length, then 'A'
    EXPECT_EQ('A', bytes[12]);
    EXPECT_EQ(0, word(13));
    EXPECT_EQ(-99, word(25)); // cForm not given
    for (std::size_t at : {61u, 65u, 69u})
        EXPECT_EQ(0, word(at)) << at; // fields 15-17
    EXPECT_EQ(11, word(73));
    EXPECT_EQ(2.5f, real(77));
    EXPECT_EQ(12, word(125));
    EXPECT_EQ(0.25f, real(129));
    EXPECT_EQ(0, word(141)); // no seismic settings
    EXPECT_EQ(13, word(145));
    EXPECT_EQ(1, word(153)); // field 38
    EXPECT_EQ(-99, word(157));
    // These stand at bytes 173, 177 and so on to 193, one word each.
    const float dropped[] = {-1.0f, 0.0f, 0.5f, 0.9f, 0.95f, 0.99f};
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(dropped[k], real(173 + 4 * k)) << k;
    EXPECT_EQ(0, word(197)); // no selected modes
    EXPECT_EQ(14, word(201));
    EXPECT_EQ(7.5f, real(225));
    // The model has no runs, so the count is 0 and the anchor table follows the header directly.
    EXPECT_EQ(0, word(229)); // no runs
    EXPECT_EQ(3, word(233));
    EXPECT_EQ(4000, word(241));
    EXPECT_EQ(0, word(261));
    EXPECT_EQ(15, word(265));
    EXPECT_EQ(0, word(277));
    EXPECT_EQ(0, word(281));
    EXPECT_EQ(16, word(285));
    EXPECT_EQ(17, word(305));
    EXPECT_EQ(0, word(309)); // the anchor table follows: no anchors
}

// A node above the external count keeps its anchor through the anchor
// table; the node-record table leaves it out whatever it carries.
TEST_F(ProjectFileGen2Test, NodesAboveTheExternalCountHaveNoNodeRecord)
{
    const int v = 200808;
    TPipeline p;
    CurrentPipeline = &p;
    std::strcpy(p.IdentCode, "A"); // the header then ends at byte 309, as above
    p.cExtNode = 50;
    // Node 60 lies above the external count of 50.
    TMertvOpor* anchor = p.GetOrCreateNode(60)->GetOrCreateMertvOpor();
    const std::string path = PathOf("n.kep");
    ASSERT_TRUE(p.SaveToFile(path.c_str(), v));
    const std::vector<char> bytes = BytesOf(path);
    const CBytes record = RecordOf([&](std::FILE* f) { anchor->WriteToStream(f, v); });
    // The end of the anchor table: 309 bytes of header, 8 for the table's count and the node
    // number, then the anchor's record. Three more counts have to follow, which is what the 12
    // bytes below are for.
    const std::size_t tables = 309 + 8 + record.Data.size();
    ASSERT_GE(bytes.size(), tables + 12);
    auto word = [&](std::size_t at) {
        std::int32_t w = 0;
        std::memcpy(&w, bytes.data() + at, 4);
        return w;
    };
    EXPECT_EQ(1, word(309));  // anchors
    EXPECT_EQ(60, word(313));
    EXPECT_EQ(std::vector<char>(record.Data.begin(), record.Data.end()),
              std::vector<char>(bytes.begin() + 317, bytes.begin() + static_cast<std::ptrdiff_t>(tables)));
    EXPECT_EQ(0, word(tables));     // tees
    EXPECT_EQ(0, word(tables + 4)); // vessel nozzles
    EXPECT_EQ(0, word(tables + 8)); // node records: node 60 is above the count
}

TEST_F(ProjectFileGen2Test, TemplateValuesByRelease)
{
    // Two fields change meaning between releases. A stored resource of 3 becomes 200000 at 200705
    // but stays 3 at 200805, and 5 becomes 400000 at 200409. The material number is kept at 200705
    // and 200805; at 200610 the file holds a 2 that is expected to be ignored, and 200409 has no
    // such field.
    struct Case {
        int Release;
        std::int32_t StoredResource;
        float Resource;
        std::int32_t StoredMatDB;
        std::int32_t MatDB;
    } cases[] = {{200705, 3, 200000.0f, 2, 2}, {200805, 3, 3.0f, 2, 2}, {200610, 0, 0.0f, 2, 0}, {200409, 5, 400000.0f, 0, 0}};
    for (const Case& c : cases) {
        TFixtureRun r = TwoLegRun();
        r.Template.Resource = c.StoredResource;
        r.Template.MatDB = c.StoredMatDB;
        r.Pipes = PipeTable(c.Release, {0, 1});
        TPipeline p;
        ASSERT_NO_THROW(p.LoadFromFile(File(c.Release, THeader(), {r}).c_str())) << c.Release;
        const TSuperElement* run = p.GetRuns().First();
        const auto* pipe = dynamic_cast<const TPipe*>(run->GetSection(1)->Segment);
        ASSERT_NE(pipe, nullptr) << c.Release;
        // The run's common values reach every segment; the pipe keeps its own size.
        EXPECT_FLOAT_EQ(pipe->Loads[0].P, 1.5f) << c.Release;
        EXPECT_FLOAT_EQ(pipe->Loads[0].Resource, c.Resource) << c.Release;
        // The catalogue number becomes a place of the material list.
        if (c.MatDB == 0) {
            EXPECT_EQ(pipe->MatDB, 0) << c.Release;
        } else {
            // The place counts from 1, so that 0 can mean no grade; hence the subtraction before
            // the list is asked.
            const TMat* grade = p.Materials.At(pipe->MatDB - 1);
            ASSERT_NE(grade, nullptr) << c.Release;
            EXPECT_EQ(grade->Code, c.MatDB) << c.Release;
        }
        EXPECT_FLOAT_EQ(pipe->Dh, 159.0f) << c.Release;
    }
}

TEST_F(ProjectFileGen2Test, ElbowsOfOldReleasesTakeTheTemplatePipe)
{
    // The corner layout: the elbow's section, then the corner, then the end.
    TFixtureRun r;
    r.Sections = {TFixtureSection(CVector3D(0, 0, 0)), TFixtureSection(CVector3D(0, 0, 0)),
                  TFixtureSection(CVector3D(1000, 0, 0)), TFixtureSection(CVector3D(0, 2000, 0))};
    // A radius on the second section makes it an elbow; both its size and its insulation must then
    // come from the template, since no pipe is given in this fixture.
    r.Sections[1].Radius = 300.0f;
    r.Template.OuterIso = 325.0f;
    r.Template.Dh = 273.0f;
    r.Template.ElbowA = 0.02f;
    TPipeline p;
    ASSERT_NO_THROW(p.LoadFromFile(File(200605, THeader(), {r}).c_str()));
    const TElbow* elbow = p.GetRuns().First()->FindElbowAt(1);
    ASSERT_NE(elbow, nullptr);
    EXPECT_FLOAT_EQ(elbow->R, 300.0f);
    EXPECT_FLOAT_EQ(elbow->Dh, 273.0f);
    // Half the difference of the two diameters: (325 - 273) / 2 = 26.
    EXPECT_FLOAT_EQ(elbow->Siso, 26.0f);
    EXPECT_FLOAT_EQ(elbow->Ovality, 0.02f);
    // Laid out into arms of the tangent length 300 tan 45°.
    const TSuperElement* run = p.GetRuns().First();
    // The legs meet at a right angle, so the tangent length equals the radius, 300. The first leg
    // splits into 700 and 300 and the second into 300 and 1700, which leaves the totals at 1000
    // and 2000.
    EXPECT_NEAR(run->GetSection(1)->Increment.x, 700.0f, 0.01f);
    EXPECT_NEAR(elbow->MiddleSection.Increment.x, 300.0f, 0.01f);
    EXPECT_NEAR(run->GetSection(2)->Increment.y, 300.0f, 0.01f);
    EXPECT_NEAR(run->GetSection(3)->Increment.y, 1700.0f, 0.01f);
}

TEST_F(ProjectFileGen2Test, FullTextFieldIsReadToItsLength)
{
    THeader h;
    // 256 bytes is the longest text the reader accepts; the test after this one shows that 257 is
    // refused. One byte goes to the terminator, so 255 characters remain.
    h.Texts = {std::string(256, 'A'), "B", "", ""};
    TFixtureRun r = TwoLegRun();
    r.Pipes = PipeTable(200409, {0, 1});
    TPipeline p;
    ASSERT_NO_THROW(p.LoadFromFile(File(200409, h, {r}).c_str()));
    // All 256 bytes are consumed, the next text is in place, and the field
    // stays terminated within itself.
    EXPECT_EQ(std::string(p.IdentCode), std::string(255, 'A'));
    EXPECT_TEXT_EQ("B", p.IdentObject);

    // The shortened text has to survive a second trip unchanged, with the next text still in its
    // place.
    const std::string back = PathOf("back.kep");
    ASSERT_TRUE(p.SaveToFile(back.c_str(), 200409));
    TPipeline again;
    ASSERT_NO_THROW(again.LoadFromFile(back.c_str()));
    EXPECT_EQ(std::string(again.IdentCode), std::string(255, 'A'));
    EXPECT_TEXT_EQ("B", again.IdentObject);
}

// Each of these files goes wrong part-way; the open refuses it and the
// model that was open stays as it was.
TEST_F(ProjectFileGen2Test, BadFilesAreRefusedAndTheModelStays)
{
    // Late enough for reducers and rigid elements to be in the run's tables, which the case that
    // cuts the file inside a run relies on.
    const int v = 200705;
    std::vector<std::pair<const char*, std::function<CBytes()>>> cases;
    cases.emplace_back("text of 257 bytes", [&] {
        THeader h;
        h.Texts = {std::string(257, 'A'), "", "", ""};
        CBytes f = Header(v, h);
        f.Add(RunRecord(v, TwoLegRun())).Add(Tail(v, {}));
        return f;
    });
    cases.emplace_back("run count beyond the file", [&] {
        THeader h;
        // Far more runs than the file could hold. The count has to be refused as it is, not used
        // to reserve memory or to start a long loop.
        h.RunCount = 0x40000000;
        return Header(v, h).Add(RunRecord(v, TwoLegRun())).Add(Tail(v, {}));
    });
    cases.emplace_back("401 sections", [&] {
        TFixtureRun r = TwoLegRun();
        r.Sections.resize(401);
        return Header(v, THeader()).Add(RunRecord(v, r)).Add(Tail(v, {}));
    });
    cases.emplace_back("support kind 7", [&] {
        TFixtureRun r = TwoLegRun();
        // One support at section 1 with kind 7; the zero words stand where its record would be.
        r.Tables["supports"] = CBytes().I(1).I(1).I(7).Zeros(30);
        return Header(v, THeader()).Add(RunRecord(v, r)).Add(Tail(v, {}));
    });
    cases.emplace_back("element index outside the run", [&] {
        TFixtureRun r = TwoLegRun();
        TMass mass;
        // The record itself is whole, and only the index 9 is wrong for a run whose sections are 0
        // to 2. The reader has to test the index before it uses it.
        r.Tables["masses"] = CBytes().I(1).I(9).Add(RecordOf([&](std::FILE* f) { mass.WriteToStream(f, v); }));
        return Header(v, THeader()).Add(RunRecord(v, r)).Add(Tail(v, {}));
    });
    cases.emplace_back("history list cut short", [&] {
        TFixtureTail t;
        t.Histories = CBytes().I(2).I(5);
        return Header(v, THeader()).Add(RunRecord(v, TwoLegRun())).Add(Tail(v, t));
    });
    cases.emplace_back("node table count beyond the file", [&] {
        TFixtureTail t;
        // Close to the largest 32-bit value, so that a size computed from it by a plain 32-bit
        // multiplication would overflow.
        t.Anchors = CBytes().I(0x7FFFFFF0);
        return Header(v, THeader()).Add(RunRecord(v, TwoLegRun())).Add(Tail(v, t));
    });
    cases.emplace_back("file ends inside a run", [&] {
        CBytes f = Header(v, THeader()).Add(RunRecord(v, TwoLegRun()));
        // Six bytes take away the last table count, that of the rigid elements, and half of the
        // one before it, so the file ends in the middle of a word.
        f.Data.resize(f.Data.size() - 6);
        return f;
    });
    for (auto& [what, make] : cases) {
        TPipeline p;
        // The model is filled before the load, so that a reader that clears or changes it before
        // the whole file has been read is caught.
        BuildModel(p);
        const std::string path = Put(make());
        EXPECT_THROW(p.LoadFromFile(path.c_str()), CTextError) << what;
        EXPECT_TEXT_EQ("Объект", p.IdentCode);
        EXPECT_EQ(p.GetRuns().GetCount(), 2) << what;
        // The release in the refused file is 200705. Finding the program's own release here shows
        // that the header was not taken over before the failure.
        EXPECT_EQ(p.Release, ProgramRelease) << what;
    }
}

TEST_F(ProjectFileGen2Test, SecondRecordOfANodeIsConsumedAndDropped)
{
    const int v = 200705;
    // Writes a node from a model of its own and sets CurrentPipeline back before that model goes
    // out of scope. The number 2 appears twice in the result, once for the table's entry and once
    // inside the record.
    auto nodeRecord = [&](float mass) {
        TPipeline scratch;
        CurrentPipeline = &scratch;
        TNode node(&scratch);
        node.SetNumber(2);
        node.GetOrCreateMass()->MassM = mass;
        CBytes bytes = CBytes().I(2).Add(RecordOf([&](std::FILE* f) { node.WriteToStream(f, v); }));
        CurrentPipeline = &Model;
        return bytes;
    };
    TFixtureTail tail;
    // Two records for node 2, with masses 1.5 and 9. The first one counts. The second must still
    // be read to its end, or the histories would be looked for in the middle of it.
    tail.NodeRecords = CBytes().I(2).Add(nodeRecord(1.5f)).Add(nodeRecord(9.0f));
    tail.Histories = CBytes().I(0);
    TPipeline p;
    ASSERT_NO_THROW(p.LoadFromFile(File(v, THeader(), {TwoLegRun()}, tail).c_str()));
    const TNode* node = p.FindNode(2);
    ASSERT_NE(node, nullptr);
    const auto* mass = dynamic_cast<const TMass*>(node->FindElementOfKind(215));
    ASSERT_NE(mass, nullptr);
    EXPECT_FLOAT_EQ(mass->MassM, 1.5f);
}

// The node records of these releases have a fixed layout, laid out here
// word by word: the number, a support flag with (from 200510) its type code
// and a general-support image, then presence flags for the spring hanger,
// the rigid hanger, the absorber, the loads, the mass and (from 200502) the
// vibration and the dynamic action.
TEST_F(ProjectFileGen2Test, FixedNodeRecordsAreReadByTheirLayout)
{
    // The releases cover the three forms of the support part: none, a flag with the image alone
    // before 200510, and a flag with a code and the image after it. Code 2 is expected to give
    // kind 204 and code 4 kind 202.
    struct Case {
        int Release;
        std::int32_t SupportCode; // -1: no support
        int ExpectedSupportKind;
    } cases[] = {
        {200409, -1, 0},    // no support; no vibration or dynamic flags
        {200505, 0, 206},   // before 200510 no code: a general support
        {200705, 2, 204},   // sliding
        {201002, 4, 202},   // anchor
    };
    for (const Case& c : cases) {
        const int v = c.Release;
        TCommonOpor image;
        // The image gets as many load variants as the fixture's model has.
        image.SetVariantCount(Model.LoadVariants.GetCount());
        CBytes record;
        record.I(2); // the node's number in the record
        if (c.SupportCode < 0) {
            record.I(0);
        } else {
            record.I(1);
            if (v >= 200510)
                record.I(c.SupportCode);
            record.Add(RecordOf([&](std::FILE* f) { image.WriteToStream(f, v); }));
        }
        // A flag of 0 has no record behind it, so the four absent elements take exactly four
        // words.
        record.I(0).I(0).I(0).I(0); // spring hanger, rigid hanger, absorber, loads
        TMass mass;
        mass.MassM = 2.5f;
        record.I(1).Add(RecordOf([&](std::FILE* f) { mass.WriteToStream(f, v); }));
        if (v >= 200502)
            record.I(0).I(0); // vibration, dynamic action

        TFixtureTail tail;
        // The table gives its count and the node's number, and the record then opens with the
        // number again.
        tail.NodeRecords = CBytes().I(1).I(2).Add(record);
        TPipeline p;
        ASSERT_NO_THROW(p.LoadFromFile(File(v, THeader(), {TwoLegRun()}, tail).c_str())) << v;
        const TNode* node = p.FindNode(2);
        ASSERT_NE(node, nullptr) << v;
        const auto* read = dynamic_cast<const TMass*>(node->FindElementOfKind(215));
        ASSERT_NE(read, nullptr) << v;
        EXPECT_FLOAT_EQ(2.5f, read->MassM) << v;
        // The mass alone makes one element, and a support beside it makes two. A larger number
        // would mean that an absent flag had still produced an element.
        EXPECT_EQ(c.SupportCode < 0 ? 1 : 2, node->Elements.GetCount()) << v;
        if (c.ExpectedSupportKind != 0) {
            EXPECT_NE(nullptr, node->FindElementOfKind(c.ExpectedSupportKind)) << v;
        }
        // The lists after the table are where the layout puts them.
        EXPECT_EQ(0, p.THistories.GetCount()) << v;
    }
}

TEST_F(ProjectFileGen2Test, NodesNoRunEndsAtAreDroppedAfterReading)
{
    const int v = 200705;
    // Anchors at node 2, where the run ends, and at node 9, where none does.
    TMertvOpor anchor;
    anchor.SetVariantCount(Model.LoadVariants.GetCount());
    const CBytes record = RecordOf([&](std::FILE* f) { anchor.WriteToStream(f, v); });
    TFixtureTail tail;
    // In this table each node number stands directly before its record.
    tail.Anchors = CBytes().I(2).I(2).Add(record).I(9).Add(record);
    TPipeline p;
    ASSERT_NO_THROW(p.LoadFromFile(File(v, THeader(), {TwoLegRun()}, tail).c_str()));
    ASSERT_NE(p.FindNode(2), nullptr);
    EXPECT_NE(p.FindNode(2)->FindElementOfKind(202), nullptr);
    EXPECT_EQ(p.FindNode(9), nullptr);
    // Node 2 alone remains. The run also ends at node 1, but a node without elements is not
    // created for it.
    EXPECT_EQ(1, p.GetNodes().GetCount());
}

// Calls the list readers directly, each once with a complete list and once with a list that breaks
// off in its second record. In the second case the reader has to return false and remove the
// record it had already read.
TEST_F(ProjectFileGen2Test, ListReadersEmptyTheirListWhenARecordFails)
{
    const int v = 200705;
    struct Case {
        const char* What;
        std::function<bool(TPipeline&, std::FILE*)> Read;
        std::function<std::int32_t(const TPipeline&)> Count;
    } cases[] = {
        {"seismic", [&](TPipeline& p, std::FILE* f) { return ReadSeismAffectList(p, f, v); },
         [](const TPipeline& p) { return p.SeismAffects.GetCount(); }},
        {"vibration", [&](TPipeline& p, std::FILE* f) { return ReadVibrAffectList(p, f, v); },
         [](const TPipeline& p) { return p.VibrAffects.GetCount(); }},
        {"dynamic", [&](TPipeline& p, std::FILE* f) { return ReadDynAffectList(p, f, v); },
         [](const TPipeline& p) { return p.DynAffects.GetCount(); }},
        {"used superelements", [&](TPipeline& p, std::FILE* f) { return ReadMSEList(p, f, v, false); },
         [](const TPipeline& p) { return p.UMSEList.GetCount(); }},
        {"formed superelements", [&](TPipeline& p, std::FILE* f) { return ReadMSEList(p, f, v, true); },
         [](const TPipeline& p) { return p.FMSEList.GetCount(); }},
    };
    TPipeline source;
    BuildModel(source);
    // Fills the lists, so that First() below has a record to give for each of them.
    AddEveryRecordKind(source);
    // One whole record of each list, then a second one cut short.
    const std::vector<CBytes> records = {
        RecordOf([&](std::FILE* f) { WriteProjectRecord(*source.SeismAffects.First(), f, v); }),
        RecordOf([&](std::FILE* f) { WriteProjectRecord(*source.VibrAffects.First(), f, v); }),
        RecordOf([&](std::FILE* f) { WriteProjectRecord(*source.DynAffects.First(), f, v); }),
        RecordOf([&](std::FILE* f) { WriteProjectRecord(*source.UMSEList.First(), f, v); }),
        RecordOf([&](std::FILE* f) { WriteProjectRecord(*source.FMSEList.First(), f, v); }),
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        for (bool whole : {true, false}) {
            // The count says two in the broken list, but only one and a half records follow it.
            CBytes bytes = CBytes().I(whole ? 1 : 2).Add(records[k]);
            if (!whole)
                bytes.Raw(records[k].Data.data(), records[k].Data.size() / 2);
            std::FILE* file = std::tmpfile();
            std::fwrite(bytes.Data.data(), 1, bytes.Data.size(), file);
            std::rewind(file);
            TPipeline p;
            // The records are read with their own model as the current one; the pointer goes back
            // to Model before p is destroyed at the end of the pass.
            CurrentPipeline = &p;
            EXPECT_EQ(whole, c.Read(p, file)) << c.What;
            EXPECT_EQ(whole ? 1 : 0, c.Count(p)) << c.What;
            CurrentPipeline = &Model;
            std::fclose(file);
        }
    }
}

TEST_F(ProjectFileGen2Test, FixedNodeRecordsAreWrittenByTheirLayout)
{
    const int v = 200705;
    TNode node(&Model);
    node.SetNumber(9);
    TSlideOpor* slide = node.GetOrCreateSlideOpor();
    node.GetOrCreateMass()->MassM = 4.0f;
    node.GetOrCreatePower();
    const CBytes written = RecordOf([&](std::FILE* f) { node.WriteToStream(f, v); });

    TCommonOpor image;
    image.SetVariantCount(Model.LoadVariants.GetCount());
    // The sliding support is not stored in its own form: its values go into a general-support
    // image, and the code 2 before the image keeps its kind.
    slide->FillCommonOpor(&image);
    CBytes expected;
    // In order: number 9, support present, code 2 and the image; then no spring hanger, rigid
    // hanger or absorber, a load, a mass, and neither vibration nor dynamic action.
    expected.I(9).I(1).I(2).Add(RecordOf([&](std::FILE* f) { image.WriteToStream(f, v); }));
    expected.I(0).I(0).I(0);
    expected.I(1).Add(RecordOf([&](std::FILE* f) { FirstOfClassIn<TPower>(node)->WriteToStream(f, v); }));
    expected.I(1).Add(RecordOf([&](std::FILE* f) { FirstOfClassIn<TMass>(node)->WriteToStream(f, v); }));
    expected.I(0).I(0);
    EXPECT_EQ(expected.Data, written.Data);

    // An anchor goes through the anchor table: the record's support place
    // stays empty, a mass beside it is written.
    TNode anchored(&Model);
    anchored.SetNumber(4);
    anchored.GetOrCreateMertvOpor();
    anchored.GetOrCreateMass()->MassM = 1.0f;
    CBytes anchoredExpected;
    // Number 4 and five zero flags: support, spring hanger, rigid hanger, absorber and loads.
    anchoredExpected.I(4).I(0).I(0).I(0).I(0).I(0);
    anchoredExpected.I(1).Add(RecordOf([&](std::FILE* f) { FirstOfClassIn<TMass>(anchored)->WriteToStream(f, v); }));
    anchoredExpected.I(0).I(0);
    EXPECT_EQ(anchoredExpected.Data, RecordOf([&](std::FILE* f) { anchored.WriteToStream(f, v); }).Data);

    // Nothing of the node changes when the record is cut short.
    TNode target(&Model);
    target.SetNumber(3);
    std::FILE* file = std::tmpfile();
    // Four bytes less removes just the last flag. All elements before it are complete, so the
    // reader must keep them aside until the record has ended, or they would already be in the node
    // when it throws.
    std::fwrite(written.Data.data(), 1, written.Data.size() - 4, file);
    std::rewind(file);
    EXPECT_ANY_THROW(target.ReadFromStream(file, v));
    std::fclose(file);
    // The record carries number 9, so a number taken over early would show here.
    EXPECT_EQ(3, target.GetNumber());
    EXPECT_TRUE(target.Elements.IsEmpty());
}

TEST_F(ProjectFileGen2Test, WeightTableSpreadsOverThePipes)
{
    const int v = 200505;
    TFixtureRun r;
    r.Sections.resize(10);
    // The direction changes at every section, (100, 50), (200, 0), (300, 50) and so on, so that no
    // section lies on a straight line between its neighbours.
    for (std::size_t i = 1; i < r.Sections.size(); ++i)
        r.Sections[i].Increment = CVector3D(100.0f * float(i), float(i % 2) * 50.0f, 0.0f);
    // Index 4 is left out on purpose: it is where the second weight entry begins.
    r.Pipes = PipeTable(v, {0, 1, 2, 3, 5, 6, 7, 8});
    // Two entries, first their indices 0 and 4, then a vector of three for each. The first holds
    // for the segments from 0 on, up to the next entry, and the second from 4 to the end of the
    // run.
    r.Weights = CBytes().I(2).I(0).I(4).F(1.0f).F(0.0f).F(0.0f).F(2.0f).F(0.0f).F(0.5f);
    TPipeline p;
    ASSERT_NO_THROW(p.LoadFromFile(File(v, THeader(), {r}).c_str()));
    const TSuperElement* run = p.GetRuns().First();
    for (int i : {1, 2, 3}) {
        const auto* pipe = dynamic_cast<const TPipe*>(run->GetSection(i)->Segment);
        ASSERT_NE(pipe, nullptr) << i;
        EXPECT_FLOAT_EQ(pipe->Qmat, 1.0f) << i;
    }
    // The segment at the second entry is made a pipe and takes its vector.
    const auto* at4 = dynamic_cast<const TPipe*>(run->GetSection(4)->Segment);
    ASSERT_NE(at4, nullptr);
    EXPECT_FLOAT_EQ(at4->Qmat, 2.0f);
    EXPECT_FLOAT_EQ(at4->Qiso, 0.5f);
    // 159 is the size of the pipes in the table; the template's would be 273. The new pipe
    // therefore takes after its neighbours.
    EXPECT_FLOAT_EQ(at4->Dh, 159.0f);
    for (int i : {5, 8}) {
        const auto* pipe = dynamic_cast<const TPipe*>(run->GetSection(i)->Segment);
        ASSERT_NE(pipe, nullptr) << i;
        EXPECT_FLOAT_EQ(pipe->Qmat, 2.0f) << i;
        EXPECT_FLOAT_EQ(pipe->Loads[0].PipeQ3, 0.0f) << i;
    }
}

// The writer's run record against the layout table, word by word, with a
// value of its own in every template field: a field that writer and reader
// both misplace passes a round trip, not this.
TEST_F(ProjectFileGen2Test, RunRecordIsWrittenByItsLayout)
{
    auto* grade = new TMat(Model.NormCode);
    // The pipe refers to this grade by its place in the list, 1, while the record must hold its
    // catalogue code, 77.
    grade->Code = 77;
    Model.Materials.Append(grade);
    TSuperElement run(&Model);
    run.SetStartNode(3);
    run.SetEndNode(4);
    for (int i = 0; i < 2; ++i)
        run.AddSection(new TSection(&run));
    run.GetSection(0)->Coordinates = CVector3D(5.0f, 6.0f, 7.0f);
    run.GetSection(1)->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
    run.GetSection(1)->Flags = SectionFromLengthStep;
    auto* pipe = new TPipe();
    pipe->SetPipeline(&Model);
    pipe->SetVariantCount(1);
    run.SetSectionSegment(0, pipe);
    run.RebuildSegmentList();
    TSegmentLoad& l = pipe->Loads[0];
    // Gives 1, 2, 3 and on in the order of the list below, which need not be the file's order
    // because the expected bytes are built from the fields themselves. Whole numbers this small
    // are exact as floats, so comparing bytes is allowed.
    float next = 1.0f;
    // Distinct values, so that every misplaced field shows.
    auto give = [&next](float& field) { field = next++; };
    for (float* f : {&l.P, &pipe->Tmount, &l.Tx, &l.Tr, &l.PipeQ1, &l.PipeQ2, &l.PipeQ3, &l.PipeM3, &pipe->Qmat,
                     &l.PipeQpro, &pipe->Qiso, &pipe->Siso, &pipe->RhoIso, &pipe->RhoPro, &pipe->RhoMat, &l.Kmat,
                     &l.Kpro, &l.Kiso, &pipe->DGIDR, &pipe->PGIDR, &pipe->TGIDR, &pipe->GG, &pipe->Rptg, &pipe->Rmtg,
                     &pipe->PD1, &pipe->TD1, &pipe->PD2, &pipe->TD2, &pipe->PD3, &pipe->TD3, &pipe->Er, &pipe->Ex,
                     &pipe->Beta, &pipe->Delm, &pipe->Xi, &l.FIU, &l.FI, &pipe->Rpt, &pipe->Rmt, &pipe->Rmtt, &l.GAP,
                     &pipe->Sigx, &pipe->SigD, &pipe->Slim, &pipe->AT, &l.E_ppu, &l.SDop_ppu, &l.TDop_ppu, &l.EDop_pe,
                     &l.SDop_pe, &pipe->R1n, &pipe->R2n, &pipe->Mmag, &pipe->K1mag, &pipe->K2mag, &l.Knmag, &l.Nmag,
                     &pipe->Sigm1, &pipe->Dh, &pipe->S, &pipe->C1})
        give(*f);
    l.NC = 901;
    pipe->MatType = 2;
    // The fraction shows that the value is cut to an integer: 200000 is expected, where rounding
    // would give 200001.
    l.Resource = 200000.75f;
    pipe->TH = 3;
    pipe->TypeIso = 1;
    pipe->MatDB = 1;
    std::memset(pipe->MatName, 0, sizeof pipe->MatName);
    // Longer than the 12 bytes of the field, so the stored name is cut and fills it to the last
    // byte without a terminator.
    std::strcpy(pipe->MatName, "09Г2С-12345678");

    // One release with the start point and absolute temperatures, and one with neither; a layout
    // that ignores the release cannot satisfy both.
    for (const int v : {200808, 200605}) {
        SCOPED_TRACE(v);
        // Up to 200609 the temperatures are stored relative to assembly.
        const float shift = v <= 200609 ? l.Tx : 0.0f;
        CBytes e;
        e.I(3).I(4);
        if (v >= 200611)
            e.F(5.0f).F(6.0f).F(7.0f);
        e.F(l.P).F(pipe->Tmount).F(l.Tx).F(l.Tr - shift).F(l.PipeQ1).F(l.PipeQ2).F(l.PipeQ3).F(l.PipeM3);
        // The insulation is stored as an outer diameter, here 59 + 2 x 12 = 83.
        e.F(pipe->Qmat).F(l.PipeQpro).F(pipe->Qiso).F(pipe->Dh + 2.0f * pipe->Siso);
        e.F(pipe->Siso).F(pipe->RhoIso).F(pipe->RhoPro).F(pipe->RhoMat).F(l.Kmat).F(l.Kpro).F(l.Kiso);
        e.F(pipe->DGIDR).F(pipe->PGIDR).F(pipe->TGIDR - shift).F(pipe->GG).F(pipe->Rptg).F(pipe->Rmtg);
        e.F(pipe->PD1).F(pipe->TD1 - shift).F(pipe->PD2).F(pipe->TD2 - shift).F(pipe->PD3).F(pipe->TD3 - shift);
        e.I(77).Raw(pipe->MatName, 12);
        e.F(pipe->Er).F(pipe->Ex).F(pipe->Beta).F(pipe->Delm).F(pipe->Xi).F(l.FIU).F(l.FI);
        e.F(pipe->Rpt).F(pipe->Rmt).F(pipe->Rmtt).F(l.GAP).F(l.GAP); // no elbow: the template's gap
        e.F(pipe->Sigx).F(pipe->SigD).F(pipe->Slim).F(pipe->AT).I(901).I(2).I(200000).I(3).I(1);
        e.F(l.E_ppu).F(l.SDop_ppu).F(l.SDop_ppu).F(l.TDop_ppu).F(l.EDop_pe).F(l.SDop_pe);
        e.F(1.0f); // no soil on the run
        e.F(pipe->R1n).F(pipe->R2n).F(pipe->Mmag).F(pipe->K1mag).F(pipe->K2mag).F(l.Knmag).F(l.Nmag).F(pipe->Sigm1);
        e.F(pipe->Dh).F(pipe->S).F(pipe->C1).F(0.0f);
        // Remembers where the three words begin; they are blanked on both sides before the
        // comparison, so the writer may put anything there without the rest going unchecked.
        const std::size_t open = e.Data.size(); // fields 74 to 76: the writer's own
        // The three open words, six spring values of a run without hangers, the form and the count
        // of two sections.
        e.Zeros(3).Zeros(6).I(10).I(2);
        e.F(0.0f).F(0.0f).F(0.0f).F(0.0f).F(0.0f).I(0);
        e.F(1000.0f).F(0.0f).F(0.0f).F(0.0f).F(0.0f).I(SectionFromLengthStep);

        std::FILE* file = std::tmpfile();
        ASSERT_NE(nullptr, file);
        run.WriteGen2(file, v);
        std::rewind(file);
        // Reads only as far as the expected bytes go, to the end of the section rows. The tables
        // the writer puts out after them are not compared here.
        std::vector<char> written(e.Data.size());
        ASSERT_EQ(written.size(), std::fread(written.data(), 1, written.size(), file));
        std::fclose(file);
        std::memset(written.data() + open, 0, 12);
        std::memset(e.Data.data() + open, 0, 12);
        // Stops at the first difference, since one word too many or too few makes nearly all later
        // ones differ as well.
        for (std::size_t i = 0; i < written.size(); i += 4)
            if (std::memcmp(written.data() + i, e.Data.data() + i, 4) != 0) {
                ADD_FAILURE() << "first differing word at byte " << i;
                break;
            }
    }
}

TEST_F(ProjectFileGen2Test, RoundTripByRelease)
{
    TPipeline original;
    BuildModel(original);
    // The same model is saved at each release in turn, so a save that changed it, for instance by
    // shifting temperatures in place, would spoil the releases after it.
    for (int v : {200409, 200505, 200605, 200610, 200705, 200808, 201002}) {
        const std::string path = PathOf("r.kep");
        ASSERT_TRUE(original.SaveToFile(path.c_str(), v)) << v;
        TPipeline p;
        ASSERT_NO_THROW(p.LoadFromFile(path.c_str())) << v;
        EXPECT_EQ(p.Release, v);
        EXPECT_TEXT_EQ("Объект", p.IdentCode);
        EXPECT_EQ(p.NRSta, 2) << v;
        EXPECT_EQ(p.cExtNode, 50) << v;
        EXPECT_EQ(p.cForm, NotGivenInt) << v;
        ASSERT_EQ(p.GetRuns().GetCount(), 2) << v;
        const TSuperElement* run = p.FindRun(1);
        ASSERT_NE(run, nullptr);
        ASSERT_EQ(run->GetSectionCount(), 3) << v;
        EXPECT_FLOAT_EQ(run->GetSection(2)->Increment.y, 1500.0f) << v;
        // The start point was (1, 2, 3); files before 200611 have no place for it, and it comes
        // back as 0.
        EXPECT_FLOAT_EQ(run->GetSection(0)->Coordinates.y, v >= 200611 ? 2.0f : 0.0f) << v;
        const auto* pipe = dynamic_cast<const TPipe*>(run->GetSection(0)->Segment);
        ASSERT_NE(pipe, nullptr) << v;
        EXPECT_FLOAT_EQ(pipe->Dh, 219.0f) << v;
        EXPECT_FLOAT_EQ(pipe->Loads[0].P, 1.6f) << v;
        EXPECT_FLOAT_EQ(pipe->Loads[0].PipeQ2, -0.5f) << v;
        const auto* valve = dynamic_cast<const TArmature*>(run->GetSection(1)->Segment);
        ASSERT_NE(valve, nullptr) << v;
        EXPECT_FLOAT_EQ(valve->Loads[0].P, 1.6f) << v; // the run's common data
        // Before 200510 the record carries no support kind: a general support
        // is read and the upgrade gives it its kind again by its fixities.
        EXPECT_NE(run->FindNepodvOporAtSection(1), nullptr) << v;
        ASSERT_NE(run->FindMassAtSection(1), nullptr) << v;
        EXPECT_FLOAT_EQ(run->FindMassAtSection(1)->MassM, 0.25f) << v;
        ASSERT_NE(p.FindNode(1), nullptr) << v;
        EXPECT_NE(p.FindNode(1)->FindElementOfKind(202), nullptr) << v;
        ASSERT_NE(p.FindNode(2), nullptr) << v;
        const auto* tee = dynamic_cast<const TTroinik*>(p.FindNode(2)->FindElementOfKind(4));
        ASSERT_NE(tee, nullptr) << v;
        EXPECT_EQ(tee->Type, 2) << v;
    }
}

// The detail-point table of 200808 holds signed indices only: a section,
// and the middle point of an elbow.
TEST_F(ProjectFileGen2Test, DetailPointsAreMarkedFromTheirTable)
{
    TFixtureRun r;
    r.Sections = {TFixtureSection(CVector3D(0, 0, 0)), TFixtureSection(CVector3D(0, 0, 0)),
                  TFixtureSection(CVector3D(1000, 0, 0)), TFixtureSection(CVector3D(0, 2000, 0))};
    r.Sections[1].Radius = 300.0f;
    // The complement ~1 is -2 and means the middle of the elbow at section 1, while 3 means
    // section 3 itself. Complements are negative for each index from 0 on, so section 0 could be
    // told apart too, which a mere minus sign would not allow.
    r.Tables["details"] = CBytes().I(2).I(~1).I(3);
    TPipeline p;
    ASSERT_NO_THROW(p.LoadFromFile(File(200808, THeader(), {r}).c_str()));
    const TSuperElement* run = p.GetRuns().First();
    ASSERT_TRUE(run->IsElbowAt(1));
    EXPECT_TRUE(run->HasDetailMark(~1));
    EXPECT_TRUE(run->HasDetailMark(3));
    // The mark on the elbow's middle must not be taken for a mark on the section with the same
    // index.
    EXPECT_FALSE(run->HasDetailMark(1));
    EXPECT_FALSE(run->HasDetailMark(2));
}

// The segment kinds that came with the later releases of the generation,
// and the detail points, through the writer and back: a non-circular
// section over a leg with a point on it, a reducer, a rigid element.
TEST_F(ProjectFileGen2Test, LaterSegmentKindsAndDetailPointsReadBack)
{
    TPipeline original;
    CurrentPipeline = &original;
    auto* run = new TSuperElement(&original);
    run->SetNumber(1);
    run->SetStartNode(1);
    run->SetEndNode(2);
    for (int i = 0; i < 5; ++i)
        run->AddSection(new TSection(run));
    // A distance and no increment makes section 1 a point at 400 on the leg of 1000 that ends at
    // section 2. The profile set on section 0 therefore reaches past it.
    run->GetSection(1)->Distance = 400.0f;
    run->GetSection(2)->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
    run->GetSection(3)->Increment = CVector3D(500.0f, 0.0f, 0.0f);
    run->GetSection(4)->Increment = CVector3D(300.0f, 0.0f, 0.0f);
    TNkolc* profile = run->GetNkolc(0);
    profile->Area = 0.02f;
    profile->Ix = 3e-5f;
    run->GetReducer(2)->Dh2 = 159.0f;
    run->GetRigid(3);
    // The run is complete before it joins the model; the segment list and the geometry are then
    // brought up to date, and only after that are the detail marks set.
    original.AppendRun(run);
    run->RebuildSegmentList();
    run->UpdateGeometry();
    ASSERT_TRUE(run->SetDetailMark(1));
    ASSERT_TRUE(run->SetDetailMark(3));

    const std::string path = PathOf("kinds.kep");
    // The first release with a table of detail points; reducers and rigid elements have had theirs
    // since 200704 and 200705.
    ASSERT_TRUE(original.SaveToFile(path.c_str(), 200808));
    TPipeline back;
    ASSERT_NO_THROW(back.LoadFromFile(path.c_str()));
    const TSuperElement* read = back.GetRuns().First();
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(5, read->GetSectionCount());
    EXPECT_FLOAT_EQ(400.0f, read->GetSection(1)->Distance);
    const auto* backProfile = dynamic_cast<const TNkolc*>(read->GetSection(0)->Segment);
    ASSERT_NE(backProfile, nullptr);
    EXPECT_FLOAT_EQ(0.02f, backProfile->Area);
    EXPECT_FLOAT_EQ(3e-5f, backProfile->Ix);
    EXPECT_EQ(nullptr, read->GetSection(1)->Segment); // the point carries none
    const auto* reducer = dynamic_cast<const TReducer*>(read->GetSection(2)->Segment);
    ASSERT_NE(reducer, nullptr);
    EXPECT_FLOAT_EQ(159.0f, reducer->Dh2);
    EXPECT_NE(nullptr, dynamic_cast<const TRigid*>(read->GetSection(3)->Segment));
    EXPECT_TRUE(read->HasDetailMark(1));
    EXPECT_TRUE(read->HasDetailMark(3));
    EXPECT_FALSE(read->HasDetailMark(2));
}

TEST_F(ProjectFileGen2Test, NodeTablesReachTheLastNodeOfTheList)
{
    TPipeline original;
    BuildModel(original);
    // Node 3, the end of run 2, is the node list's last: the table walks
    // answer its elements after the cursor has left the list.
    TNode* last = original.GetOrCreateNode(3);
    // The three elements go to different tables of the file, so each table's walk has to reach the
    // last node by itself.
    last->GetOrCreateVessel();
    last->GetOrCreateCap();
    last->GetOrCreateMertvOpor();
    // The test means something only if node 3 really is the last in the list, so this is checked
    // before saving.
    ASSERT_EQ(last, original.GetNodes().Last());
    const std::string path = PathOf("t.kep");
    ASSERT_TRUE(original.SaveToFile(path.c_str(), 200705));
    TPipeline p;
    ASSERT_NO_THROW(p.LoadFromFile(path.c_str()));
    ASSERT_NE(nullptr, p.FindNode(3));
    for (int kind : {5, 6, 202})
        EXPECT_NE(nullptr, p.FindNode(3)->FindElementOfKind(kind)) << kind;
    // Exactly three: an element that came back through two tables would be counted twice.
    EXPECT_EQ(3, p.FindNode(3)->Elements.GetCount());
    EXPECT_NE(nullptr, p.FindNode(1)->FindElementOfKind(202));
    EXPECT_NE(nullptr, p.FindNode(2)->FindElementOfKind(4));
}

TEST_F(ProjectFileGen2Test, ValvesBefore200610AreWrittenPerInterval)
{
    TPipeline p;
    BuildModel(p);
    TSuperElement* run = p.FindRun(1);
    // An intermediate point at 400 on the valve's leg of 1500.
    TSection* point = run->InsertSection(2);
    point->Distance = 400.0f;
    run->RenumberSections();
    run->RebuildSegmentList();
    auto* valve = dynamic_cast<TArmature*>(run->GetSection(1)->Segment);
    ASSERT_NE(valve, nullptr);
    valve->Loads[0].Kmat = 1.1f;
    // Both legs now run 1000 along x, so the point at 400 divides the valve's leg into 400 and
    // 600.
    run->GetSection(1)->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
    run->GetSection(3)->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
    run->UpdateGeometry();
    std::vector<std::int32_t> indices;
    std::vector<TValvePiece> pieces;
    run->SplitValvesPerInterval(indices, pieces);
    ASSERT_EQ(pieces.size(), 2u);
    // Before 200610 the pieces are stored and joined again on reading.
    const float joined = pieces[0].Wmat + pieces[1].Wmat;
    for (const auto& [v, wmat] : {std::pair{200605, joined}, std::pair{200610, 10.0f}}) {
        const std::string path = PathOf("v.kep");
        ASSERT_TRUE(p.SaveToFile(path.c_str(), v)) << v;
        TPipeline back;
        ASSERT_NO_THROW(back.LoadFromFile(path.c_str())) << v;
        const auto* read = dynamic_cast<const TArmature*>(back.FindRun(1)->GetSection(1)->Segment);
        ASSERT_NE(read, nullptr) << v;
        EXPECT_NEAR(read->Wmat, wmat, 1e-4f) << v;
    }
}

TEST_F(ProjectFileGen2Test, JointStiffnessOfOldFilesIsPerMetre)
{
    const int v = 200801;
    TFixtureRun r;
    r.Sections = {TFixtureSection(CVector3D(0, 0, 0)), TFixtureSection(CVector3D(500, 0, 0)), TFixtureSection(CVector3D(500, 0, 0))};
    TCompense joint;
    joint.SetVariantCount(1);
    // The joint lies on a leg of 500 mm, that is 0.5 m, so each stored stiffness is divided by
    // 0.5: 2000 becomes 4000 and 1000 becomes 2000.
    joint.Stiffness[0].BendX = 2000.0f;
    joint.Stiffness[0].Tension = 1000.0f;
    r.Tables["joints"] = CBytes().I(1).I(1).Add(RecordOf([&](std::FILE* f) { joint.WriteToStream(f, v); }));
    TPipeline p;
    ASSERT_NO_THROW(p.LoadFromFile(File(v, THeader(), {r}).c_str()));
    const auto* read = dynamic_cast<const TCompense*>(p.GetRuns().First()->GetSection(1)->Segment);
    ASSERT_NE(read, nullptr);
    ASSERT_FALSE(read->Stiffness.empty());
    EXPECT_FLOAT_EQ(read->Stiffness[0].BendX, 4000.0f);
    // The fixture sets only BendX; the other bending direction is expected to take the same value.
    EXPECT_FLOAT_EQ(read->Stiffness[0].BendY, 4000.0f);
    EXPECT_FLOAT_EQ(read->Stiffness[0].Tension, 2000.0f);
}

// Before joints kept their own weight, they took it from the vertical load
// of the straight pipe before them: -(Q3 x length), for Q3 of 0 or below.
TEST_F(ProjectFileGen2Test, OldJointsTakeTheirWeightFromThePipeBefore)
{
    // What a new joint holds before anything is read into it. Comparing with this shows that the
    // field was left alone, without fixing the default in the test.
    const float unset = TCompense().Wmat;
    struct Case {
        int Release;
        float Q3;
        float Wmat;
    } cases[] = {
        {200702, -0.2f, 100.0f}, // 0.2 per mm over a 500-mm joint
        {200702, 0.0f, 0.0f},
        {200702, 0.3f, unset},   // a load upwards gives nothing
        {200703, -0.2f, 7.0f},   // the joint's own stored weight stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Release << " Q3 " << c.Q3);
        TFixtureRun r;
        // The pipe lies on the first leg and the joint on the second, both 500 long, so the pipe
        // is the one directly before the joint.
        r.Sections = {TFixtureSection(CVector3D(0, 0, 0)), TFixtureSection(CVector3D(500, 0, 0)),
                      TFixtureSection(CVector3D(500, 0, 0))};
        TPipe pipe;
        pipe.SetVariantCount(1);
        pipe.Dh = 159.0f;
        pipe.S = 6.0f;
        pipe.Loads[0].PipeQ3 = c.Q3;
        r.Pipes = CBytes().I(1).I(0).Add(RecordOf([&](std::FILE* f) { pipe.WriteToStream(f, c.Release); }));
        TCompense joint;
        joint.SetVariantCount(1);
        // Only 200703 has a place for this value. At 200702 the 7 never reaches the file, and the
        // weight has to come from the pipe or stay unset.
        joint.Wmat = 7.0f;
        r.Tables["joints"] =
            CBytes().I(1).I(1).Add(RecordOf([&](std::FILE* f) { joint.WriteToStream(f, c.Release); }));
        TPipeline p;
        ASSERT_NO_THROW(p.LoadFromFile(File(c.Release, THeader(), {r}).c_str()));
        const auto* read = dynamic_cast<const TCompense*>(p.GetRuns().First()->GetSection(1)->Segment);
        ASSERT_NE(read, nullptr);
        EXPECT_FLOAT_EQ(read->Wmat, c.Wmat);
    }
}

// Where the layout has no place for part of the model, saving refuses with
// a message and the file that was there stays untouched.
TEST_F(ProjectFileGen2Test, SavingRefusesWhatTheLayoutCannotHold)
{
    struct Case {
        const char* What;
        int Release;
        std::function<void(TPipeline&)> Change;
    } cases[] = {
        {"run end above the stored external count", 200505,
         [](TPipeline& p) {
             // The count would be stored as 4000, which puts node 4500 on the other side of the
             // limit once the file is read. With no node up there the same count is accepted, as
             // the next test shows.
             p.cExtNode = 5000;
             p.FindRun(2)->SetEndNode(4500);
         }},
        {"load at a node above the external count", 200505,
         [](TPipeline& p) { p.GetOrCreateNode(60)->GetOrCreatePower(); }},
        {"reducer before 200704", 200605,
         [](TPipeline& p) {
             // The valve it replaces is the caller's.
             TSegment* valve = p.FindRun(2)->GetSection(1)->Segment;
             p.FindRun(2)->SetSectionSegment(1, new TReducer());
             delete valve;
         }},
        {"marker at a node", 200808, [](TPipeline& p) { p.GetOrCreateNode(2)->GetOrCreateMarker(); }},
        {"spring support at a node", 200705, [](TPipeline& p) { p.GetOrCreateNode(2)->GetOrCreateUpOpor(); }},
        {"second support at a node", 200705,
         [](TPipeline& p) {
             p.GetOrCreateNode(2)->GetOrCreateSlideOpor();
             p.GetOrCreateNode(2)->GetOrCreateNaprOpor();
         }},
        {"vibration at a node before 200502", 200409, [](TPipeline& p) { p.GetOrCreateNode(2)->GetOrCreateVibr(); }},
    };
    for (const Case& c : cases) {
        TPipeline p;
        BuildModel(p);
        const std::string path = PathOf("keep.kep");
        // The unchanged model has to save at this release first. This puts a file in place to be
        // protected, and shows that the refusal further down comes from the change alone.
        ASSERT_TRUE(p.SaveToFile(path.c_str(), c.Release)) << c.What;
        const std::vector<char> before = BytesOf(path);
        c.Change(p);
        // Written as try and catch because the text of the error is checked too. The failure line
        // is reached only if saving did not throw.
        try {
            p.SaveToFile(path.c_str(), c.Release);
            ADD_FAILURE() << c.What << ": saved";
        } catch (const CTextError& error) {
            // A search from the end limited to position 0 succeeds only if the message begins with
            // this text.
            EXPECT_EQ(std::string(error.what()).rfind("Модель не может быть сохранена", 0), 0u) << c.What;
        }
        // The layout must be found wanting before the old file is touched; opening it for writing
        // first would already have emptied it.
        EXPECT_EQ(BytesOf(path), before) << c.What;
    }
}

TEST_F(ProjectFileGen2Test, ExternalCountAbove4000IsStoredAs4000WhenNothingDependsOnIt)
{
    TPipeline p;
    BuildModel(p);
    // The highest node in the model is 3, so lowering the count to 4000 changes the standing of no
    // node.
    p.cExtNode = 5000;
    const std::string path = PathOf("x.kep");
    ASSERT_TRUE(p.SaveToFile(path.c_str(), 200505));
    TPipeline back;
    back.LoadFromFile(path.c_str());
    EXPECT_EQ(back.cExtNode, 4000);
    EXPECT_EQ(back.GetRuns().GetCount(), 2);
}

TEST_F(ProjectFileGen2Test, ListsOfTheReleaseReadBack)
{
    TPipeline p;
    BuildModel(p);
    AddEveryRecordKind(p);
    // The node record of these releases has no place for a spring support.
    p.FindNode(3)->DeleteElementsOfKind(TUpOpor().GetKindCode());
    const std::string path = PathOf("l.kep");
    ASSERT_TRUE(p.SaveToFile(path.c_str(), 200705));
    TPipeline back;
    ASSERT_NO_THROW(back.LoadFromFile(path.c_str()));
    EXPECT_EQ(back.THistories.GetCount(), p.THistories.GetCount());
    EXPECT_EQ(back.GroundPropsList.GetCount(), p.GroundPropsList.GetCount());
    EXPECT_EQ(back.SeismAffects.GetCount(), p.SeismAffects.GetCount());
    EXPECT_EQ(back.VibrAffects.GetCount(), p.VibrAffects.GetCount());
    EXPECT_EQ(back.DynAffects.GetCount(), p.DynAffects.GetCount());
    EXPECT_EQ(back.UMSEList.GetCount(), p.UMSEList.GetCount());
    EXPECT_EQ(back.FMSEList.GetCount(), p.FMSEList.GetCount());
}
TEST_F(ProjectFileGen2Test, SpringHangersTakeTheRunValuesOfOldReleases)
{
    // Older releases keep some hanger values once for all. The type is the run's at 200605 but the
    // hanger's own from 200805, while the temperature and the load change are still shared at
    // 200805 and become the hanger's own at 201002.
    struct TCase {
        int Release;
        std::int32_t Type;        // the record's type is 2, the run's 1
        float WorkTemperature;    // the record's 300, the run's 150
        float LoadChange;         // the record's 20, the header's 30
    } cases[] = {{200605, 1, 150.0f, 30.0f}, {200805, 2, 150.0f, 30.0f}, {201002, 2, 300.0f, 20.0f}};
    for (const TCase& c : cases) {
        TPipeline scratch;
        CurrentPipeline = &scratch;
        TPrug record;
        record.SetPipeline(&scratch);
        record.SpringType = 2;
        record.ChainStiffness = 120.0f;
        record.RodCount = 2;
        record.OwnDisplacements.At(0).Values[2] = -3.0f;
        record.SpringMaterials.At(0).WorkTemperature = 300.0f;
        record.LoadChange = 20.0f;
        TFixtureRun r = TwoLegRun();
        r.Template.SpringSort = 1;
        // In the order given at TTemplate::Springs, so the third value, 150, is the temperature
        // expected where the run's values win over the record's 300.
        const float springs[6] = {1.3e-5f, 1.2e-5f, 150.0f, 25.0f, 75000.0f, 79000.0f};
        std::copy(std::begin(springs), std::end(springs), r.Template.Springs);
        r.Tables["springs"] =
            CBytes().I(1).I(1).Add(RecordOf([&](std::FILE* f) { record.WriteToStream(f, c.Release); }));
        CurrentPipeline = &Model;
        TPipeline p;
        CurrentPipeline = &p;
        THeader h;
        h.SpringDload = 30.0f;
        ASSERT_NO_THROW(p.LoadFromFile(File(c.Release, h, {r}).c_str())) << c.Release;
        const TPrug* spring = p.FindRun(1)->FindPrugAtSection(1);
        ASSERT_NE(spring, nullptr) << c.Release;
        EXPECT_EQ(spring->SpringType, c.Type) << c.Release;
        // These three belong to the hanger itself in each of the releases and must not be replaced
        // by anything shared.
        EXPECT_FLOAT_EQ(spring->ChainStiffness, 120.0f);
        EXPECT_EQ(spring->RodCount, 2);
        EXPECT_FLOAT_EQ(spring->OwnDisplacements.At(0).Values[2], -3.0f);
        EXPECT_FLOAT_EQ(spring->SpringMaterials.At(0).WorkTemperature, c.WorkTemperature) << c.Release;
        EXPECT_FLOAT_EQ(spring->LoadChange, c.LoadChange) << c.Release;
    }
}

// The end sections' elements belong to the nodes: a second interior
// section on the first run's last leg.
void AddInteriorSection(TPipeline& p)
{
    // The last leg of 1500 is divided into 1000 and 500, so the run ends where it did, and section
    // 2, formerly its end, can now carry a hanger of the run.
    TSuperElement* run = p.FindRun(1);
    run->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
    TSection* added = run->InsertSection(3);
    added->Increment = CVector3D(0.0f, 500.0f, 0.0f);
    run->RebuildSegmentList();
}

TEST_F(ProjectFileGen2Test, SpringHangersRoundTripByRelease)
{
    for (int v : {200605, 200805, 201002}) {
        TPipeline p;
        BuildModel(p);
        AddInteriorSection(p);
        for (std::int32_t i : {1, 2}) {
            TPrug* spring = p.FindRun(1)->GetSection(i)->GetOrCreatePrug();
            spring->SpringType = 2;
            // The stiffness differs between the two hangers, 100 and 200, and is kept in each
            // record. The type, temperatures and modulus are the same for both, because the older
            // releases store them only once.
            spring->ChainStiffness = 100.0f * float(i);
            spring->RodLength = 900.0f;
            spring->OwnDisplacements.At(0).Values[2] = -2.0f;
            spring->SpringMaterials.At(0).WorkTemperature = 150.0f;
            spring->SpringMaterials.At(0).WorkShearModulus = 75000.0f;
            spring->TestTemperature = 25.0f;
        }
        const std::string path = PathOf("s.kep");
        ASSERT_TRUE(p.SaveToFile(path.c_str(), v)) << v;
        TPipeline back;
        CurrentPipeline = &back;
        ASSERT_NO_THROW(back.LoadFromFile(path.c_str())) << v;
        for (std::int32_t i : {1, 2}) {
            const TPrug* spring = back.FindRun(1)->FindPrugAtSection(i);
            ASSERT_NE(spring, nullptr) << v << " " << i;
            EXPECT_EQ(spring->SpringType, 2) << v;
            EXPECT_FLOAT_EQ(spring->ChainStiffness, 100.0f * float(i)) << v;
            EXPECT_FLOAT_EQ(spring->RodLength, 900.0f);
            EXPECT_FLOAT_EQ(spring->OwnDisplacements.At(0).Values[2], -2.0f);
            EXPECT_FLOAT_EQ(spring->SpringMaterials.At(0).WorkTemperature, 150.0f) << v;
            EXPECT_FLOAT_EQ(spring->SpringMaterials.At(0).WorkShearModulus, 75000.0f) << v;
            EXPECT_FLOAT_EQ(spring->TestTemperature, 25.0f) << v;
        }
    }
}

// Where the hangers of a run share one set of spring values, hangers that
// differ cannot be saved without losing what sets them apart.
TEST_F(ProjectFileGen2Test, SavingRefusesSpringsTheReleaseCannotKeepApart)
{
    // The cases come in pairs around a gate: a differing temperature is refused at 200805 and kept
    // at 201002, and a differing type is refused at 200605 and kept at 200805. The load change at
    // 200805 is a single header value, so it cannot differ either.
    struct TCase {
        int Release;
        std::function<void(TPrug&)> Change;
        bool Saved;
    } cases[] = {
        {200805, [](TPrug& s) { s.SpringMaterials.At(0).WorkTemperature = 200.0f; }, false},
        {201002, [](TPrug& s) { s.SpringMaterials.At(0).WorkTemperature = 200.0f; }, true},
        {200605, [](TPrug& s) { s.SpringType = 1; }, false},
        {200805, [](TPrug& s) { s.SpringType = 1; }, true},
        {200805, [](TPrug& s) { s.LoadChange = 20.0f; }, false},
    };
    for (const TCase& c : cases) {
        TPipeline p;
        BuildModel(p);
        AddInteriorSection(p);
        // The first hanger keeps its defaults and only the second is changed, so the two differ in
        // exactly one value.
        p.FindRun(1)->GetSection(1)->GetOrCreatePrug();
        c.Change(*p.FindRun(1)->GetSection(2)->GetOrCreatePrug());
        const std::string path = PathOf("r.kep");
        if (c.Saved)
            EXPECT_TRUE(p.SaveToFile(path.c_str(), c.Release)) << c.Release;
        else
            EXPECT_THROW(p.SaveToFile(path.c_str(), c.Release), CTextError) << c.Release;
    }
}
} // namespace
