// Project files of releases up to 200408, which are read only. No such files
// are at hand, so the fixtures are composed field by field from the layout:
// 2-byte counts and indices, column-major tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AddStress.h"
#include "Amort.h"
#include "Armature.h"
#include "CommonOpor.h"
#include "Compense.h"
#include "Flanc.h"
#include "Ground.h"
#include "Nkolc.h"
#include "Podvesk.h"
#include "Power.h"
#include "Rastag.h"
#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "DynLib.h"
#include "Elbow.h"
#include "FuzzSeeds.h"
#include "Marker.h"
#include "Mass.h"
#include "Node.h"
#include "OldProjectLayouts.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "ProjectFile.h"
#include "ProjectFileRecords.h"
#include "Prug.h"
#include "Section.h"
#include "SuperElement.h"
#include "Support.h"
#include "THistory.h"
#include "TextError.h"
#include "Troinik.h"

namespace {
namespace fs = std::filesystem;

// The not-given pattern is a NaN, and a NaN compares unequal even to itself, so the test has to
// look at the bits and not at the value.
bool IsNotGiven(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return bits == 0x7FFFFFFFu;
}

// Header writes this value, 2 to the power -126, in the place right after MinFre.
// HeaderAndRunByRelease then expects MaxFre to load as the not-given pattern. It is built from its
// bits so that the stored pattern is exact.
float SmallestNormal()
{
    const std::uint32_t bits = 0x00800000u;
    float value = 0.0f;
    std::memcpy(&value, &bits, 4);
    return value;
}

// Grows a file image by appending fields in the machine's own byte order, with no padding between
// them. The append methods return the object, so a chain of calls reads in file order, and the
// number and width of the calls are the layout itself.
class CBytes {
public:
    // Narrows to the 2 bytes that counts, indices and codes take in the file. Values must lie
    // within -32768 to 32767, which is why the oversized counts in the tests stop at 32000.
    CBytes& S(std::int32_t v)
    {
        const std::int16_t s = static_cast<std::int16_t>(v);
        return Raw(&s, 2);
    }
    CBytes& I(std::int32_t v) { return Raw(&v, 4); }
    CBytes& F(float v) { return Raw(&v, 4); }
    // A count of zero appends nothing. Fs(3) appends 12 zero bytes, which keeps the length right
    // for fields whose values a test does not look at.
    CBytes& Fs(int count, float v = 0.0f)
    {
        for (int i = 0; i < count; ++i)
            F(v);
        return *this;
    }
    // The source must not lie inside Data, since the insert may move the storage it is reading
    // from.
    CBytes& Raw(const void* p, std::size_t n)
    {
        const char* c = static_cast<const char*>(p);
        Data.insert(Data.end(), c, c + n);
        return *this;
    }
    CBytes& Add(const CBytes& other) { return Raw(other.Data.data(), other.Data.size()); }
    // The text is its length in 2 bytes and then its bytes, with no terminator: "AB" takes 4
    // bytes. Text of fixed width, such as the material name and the markers, goes through Raw
    // instead.
    CBytes& Text(const std::string& text)
    {
        S(std::int32_t(text.size()));
        return Raw(text.data(), text.size());
    }
    std::vector<char> Data;
};

// Holds the header values that the tests vary or look for after loading; Header writes the
// remaining places as constants.
struct THeader {
    // Written to the file from release 200205 on. For earlier releases it still chooses which
    // strength fields RunRecord writes, so the pipeline's NormCode must then be set to a norm with
    // the same layout.
    std::int32_t Norm = 1;
    std::vector<std::string> Texts = {"Код", "Объект", "", ""};
    std::int32_t cForm = 5;
    float MinFre = 0.5f;
    std::int32_t cFormSei = 3;
    // Not derived from the runs given to File, so it has to be kept equal to their number by hand.
    // BadFilesAreRefusedAndTheModelStays uses this freedom to announce 32000 runs and supply one.
    std::int32_t RunCount = 1;
    std::int32_t NRSta = 2;
    // Run ends numbered above this get an anchor without being in the anchor table: with 100, an
    // end at 150 gets one, while ends at 1 and 2 do not.
    std::int32_t cExtNode = 100;
    // This and the next value belong to the whole file, yet they come back in the spring elements,
    // as LoadChange and LoadSafetyFactor.
    float SpringDload = 35.0f;
    float SpringKload = 1.4f;
};

// Composes the file up to the first run record. The trailing numbers count the header's places in
// file order; a field added, dropped or given another width shifts everything behind it.
CBytes Header(int v, const THeader& h)
{
    CBytes f;
    f.I(v);
    // Without this branch a file older than 200205 would carry 4 extra bytes, and the length of
    // the first text would be read from the norm.
    if (v >= 200205)
        f.I(h.Norm);
    for (const std::string& text : h.Texts)
        f.Text(text);
    f.S(h.cForm).S(0).F(h.MinFre).F(SmallestNormal()).S(1).S(0).S(0).F(0.001f).F(1.0f);
    f.S(0).F(0.0f).S(0);                                             // 19-21
    f.S(0).S(0).S(h.cFormSei).S(0).S(0).S(0).S(0).S(0).S(0);         // 22-30
    // A stored -99 means not given and is loaded as 0x7FFFFFFF. OnlyTheMarkerValueBecomesNotGiven
    // checks the same rule on cForm, where the neighbouring -98 stays a number.
    f.S(0).S(0).S(0).S(-99).S(0);                                    // 31-35
    f.S(0).S(0).S(-99).S(0);                                         // 36-39
    f.S(h.RunCount).S(h.NRSta).S(0).S(h.cExtNode).S(0).F(1.0f);       // 40-45
    f.F(h.SpringDload).F(h.SpringKload).S(0).S(0).S(0).S(0).S(0).S(1); // 46-53
    f.F(0.0f).F(0.0f).S(2).S(1).S(2).S(3).S(4);                      // 54-58
    return f;
}

// One vertex of a run. The vector is called Increment, but its meaning follows the run's Form: it
// may also hold a coordinate or a cylindrical triple. A radius above zero makes the vertex an
// elbow.
struct TFixtureSection {
    // Declared because the constructor below suppresses the implicit one, and resizing the section
    // list to 401 needs a default.
    TFixtureSection() = default;
    explicit TFixtureSection(const CVector3D& increment, float radius = 0.0f) : Increment(increment), Radius(radius) {}
    CVector3D Increment;
    float Radius = 0.0f;
    float Distance = 0.0f;
    // Written from release 200406 on and cut to 8 bytes. An empty name is stored as 8 zero bytes
    // and gives no marker.
    std::string Name;
};

// Describes one run by the values the tests vary; RunRecord turns it into the bytes of a given
// release.
struct TFixtureRun {
    std::int32_t From = 1;
    std::int32_t To = 2;
    // Added to the stored temperatures on loading: Tr 80 becomes 100 and the stored TD3 of 50
    // becomes 70. The sum uses this 20 even from 200405 on, where Tmount is loaded as 15.
    float Tx = 20.0f;
    float Tr = 80.0f;
    float TD2 = 0.0f;
    float Dh = 219.0f;
    float ElbowA = 0.0f;
    std::int32_t SpringSort = 0;
    std::int32_t SpringWord = 0;
    // Tells how the section vectors are to be read: 0 as coordinates from the start, 10 as
    // increments, 11 as cylindrical increments. It is written from 200204 on; 200203 has no such
    // field and its vectors are coordinates.
    std::int32_t Form = 10;
    std::vector<TFixtureSection> Sections;
    // Ready-made bytes of the element tables, count included, under the names used in RunRecord. A
    // name that RunRecord does not ask for is ignored without a message and the table goes out
    // empty, so the keys must match exactly.
    std::map<std::string, CBytes> Tables;
};

// The usual run from node 1 to node 2: a start vertex at the origin, a leg of 1000 along x and one
// of 2000 along y, given as increments to suit the default Form of 10.
TFixtureRun TwoLegRun()
{
    TFixtureRun r;
    r.Sections = {TFixtureSection(CVector3D(0, 0, 0)), TFixtureSection(CVector3D(1000, 0, 0)),
                  TFixtureSection(CVector3D(0, 2000, 0))};
    return r;
}

// An absent table still takes its 2-byte zero count in the file. Leaving it out would make the
// reader take the next table's count for this one.
CBytes Table(const TFixtureRun& r, const char* name)
{
    const auto found = r.Tables.find(name);
    return found != r.Tables.end() ? found->second : CBytes().S(0);
}

// Composes one run record. The comparisons with v mark the releases at which the record grew, and
// the norm matters to the layout before 200205 alone.
CBytes RunRecord(int v, int norm, const TFixtureRun& r)
{
    CBytes f;
    f.S(r.From).S(r.To);
    f.F(1.6f).F(r.Tx).F(r.Tr).Fs(3).F(0.0f);               // P .. M3
    f.F(0.0f).F(0.0f).F(0.0f).Fs(3);                       // hydro test, GG, Rptg, Rmtg
    f.F(0.0f).F(0.0f).F(0.0f).F(r.TD2).F(0.0f).F(50.0f);   // PD1 .. TD3
    // A fixed 12-byte field without a length. The array initialiser fills the rest with zeros, so
    // a longer name must still leave room for its terminator.
    const char name[12] = "Ст20";
    f.Raw(name, 12);
    f.F(200000.0f).F(210000.0f).F(1.2e-5f).Fs(2).Fs(2);
    // Norms 0, 1 and 2 store 16 bytes here and other norms store nothing. The file does not name
    // its norm at this age, so a reader working with a different norm would be 16 bytes out of
    // step from here on.
    if (v < 200205) {
        if (norm == 0 || norm == 1)
            f.F(147.0f).F(400.0f).F(0.0f).F(0.5f);
        else if (norm == 2)
            f.F(1.0f).F(2.0f).F(3.0f).I(4);
    } else {
        // From 200205 on the block has the same 32 bytes under every norm. Later releases append
        // to it: 12 bytes from 200304, the last value of which comes back as TH, and another 56
        // from 200305.
        f.F(147.0f).F(400.0f).F(0.0f).F(0.5f).F(130.0f).Fs(2).I(7);
        if (v >= 200304)
            f.I(2).I(100000).I(3);
        if (v >= 200305)
            f.I(0).Fs(2).F(0.0f).Fs(3).Fs(5).Fs(2);
    }
    f.F(r.Dh).F(8.0f).F(1.0f).F(r.ElbowA);
    if (v >= 200305)
        f.F(0.0f);
    // SpringSort reaches the springs as SpringType, while SpringWord is loaded into the pipeline
    // itself as CommonWordC.
    f.S(r.SpringSort).S(r.SpringWord);
    // When SpringSort is 2, TP gives the springs their working temperature of 150 and GX their
    // cold shear modulus of 79000. With sort 0 the springs keep their defaults.
    f.F(1.3e-5f).F(1.2e-5f).F(150.0f).F(25.0f).F(75000.0f).F(79000.0f); // BETAP BETAX TP TI GP GX
    if (v >= 200204)
        f.S(r.Form);
    const std::size_t n = r.Sections.size();
    // The sections follow their count as five whole columns: every x, every y, every z, then the
    // radii and the distances. For three sections each column takes 12 bytes, so writing section
    // by section would keep the length but mix up the values.
    f.S(std::int32_t(n));
    for (const TFixtureSection& s : r.Sections)
        f.F(s.Increment.x);
    for (const TFixtureSection& s : r.Sections)
        f.F(s.Increment.y);
    for (const TFixtureSection& s : r.Sections)
        f.F(s.Increment.z);
    for (const TFixtureSection& s : r.Sections)
        f.F(s.Radius);
    for (const TFixtureSection& s : r.Sections)
        f.F(s.Distance);
    // One 8-byte name per section, zero-filled on the right. A name of eight characters or more
    // fills the field and leaves no terminator.
    if (v >= 200406)
        for (const TFixtureSection& s : r.Sections) {
            char marker[8] = {};
            std::memcpy(marker, s.Name.data(), std::min<std::size_t>(8, s.Name.size()));
            f.Raw(marker, 8);
        }
    // This table opens with two counts of 4 bytes, one for the weights and one for the soil. Its
    // empty form is therefore 8 bytes, and the 2-byte zero from Table would not do.
    if (v >= 200305)
        f.Add(r.Tables.count("weights and soil") != 0 ? r.Tables.at("weights and soil") : CBytes().I(0).I(0));
    // The order of the names is the order in the file. The tables carry no tags, so swapping two
    // of them or missing one makes the reader interpret one kind of element as another.
    for (const char* table : {"supports", "springs", "loads", "overrides", "stresses", "joints", "flanges", "valves",
                              "profiles", "colds", "dropped", "masses", "absorbers", "dofs"})
        f.Add(Table(r, table));
    if (v >= 200305)
        f.Add(Table(r, "hangers"));
    // The first of these two values is loaded as Tmount. Earlier releases lack the field, and
    // there Tmount comes out as 20, the same as Tx.
    if (v >= 200405)
        f.F(15.0f).F(0.0f);
    return f;
}

// The tables behind the last run, as ready-made bytes with their counts. One left empty is written
// by Tail as a zero count.
struct TFixtureTail {
    CBytes Tees;
    CBytes Anchors;
    CBytes Histories;
};

// Composes the end of the file. The empty history list is a 4-byte zero, unlike the 2-byte zeros
// of the tee and anchor tables.
CBytes Tail(int v, const TFixtureTail& t)
{
    CBytes f;
    f.Add(t.Tees.Data.empty() ? CBytes().S(0) : t.Tees);
    // The block holds one item and not zero, so that each file from 200406 on makes the reader
    // step over the item's full length to find the anchor table.
    if (v >= 200406)
        f.I(1).I(0).I(1).Fs(14).I(0).I(0).I(0).I(1).F(0.0f); // one skipped item
    f.Add(t.Anchors.Data.empty() ? CBytes().S(0) : t.Anchors);
    if (v >= 200304)
        f.Add(t.Histories.Data.empty() ? CBytes().I(0) : t.Histories);
    // The file ends with this count, so a cut that removes even its last zero byte must be
    // noticed.
    if (v >= 200305)
        f.I(0);
    return f;
}

// Tee table entries: node, type b, diameters and walls c-h, type i, j-n.
struct TTeeEntry {
    std::int16_t Node;
    std::int16_t Type;
    // Main diameter, main wall, a main sum, then the same three for the branch. The loader
    // subtracts wall from sum: a wall of 8 and a sum of 10 give S1mag 2.
    float Values[6];
    std::int16_t SecondType;
    // The first value counts from the outside of the main pipe: 100 with a main diameter of 219
    // gives Lst 100 + 109.5 = 209.5. The fourth fills both neck radii and the fifth is Hb.
    float Detail[5];
};

// Writes the tee table column by column. Two entries take 2 + 2 * 28 = 58 bytes up to 200303 and 2
// + 2 * 50 = 102 from 200304 on, where the second type and the detail columns are added.
CBytes TeeTable(int v, const std::vector<TTeeEntry>& tees)
{
    CBytes f;
    f.S(std::int32_t(tees.size()));
    for (const TTeeEntry& t : tees)
        f.S(t.Node);
    for (const TTeeEntry& t : tees)
        f.S(t.Type);
    for (int c = 0; c < 6; ++c)
        for (const TTeeEntry& t : tees)
            f.F(t.Values[c]);
    if (v < 200304)
        return f;
    for (const TTeeEntry& t : tees)
        f.S(t.SecondType);
    for (int c = 0; c < 5; ++c)
        for (const TTeeEntry& t : tees)
            f.F(t.Detail[c]);
    return f;
}

class ProjectFileGen1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number and the test name keep tests that run at the same time from
        // overwriting one another's f.kep.
        Dir = fs::temp_directory_path() / ("kestrune-gen1-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
        Saved = CurrentPipeline;
    }
    // The pipelines are locals of the test bodies and are gone by now, so the global must stop
    // pointing at them before the next test starts.
    void TearDown() override
    {
        CurrentPipeline = Saved;
        fs::remove_all(Dir);
    }
    // Every call overwrites the same file, so only the latest image can be loaded. The stream
    // closes on return, which puts the bytes on disk before the caller opens the path.
    std::string Put(const CBytes& bytes) const
    {
        const std::string path = (Dir / "f.kep").string();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.Data.data(), std::streamsize(bytes.Data.size()));
        return path;
    }
    // Joins header, runs and tail for one release. It hands the header's norm to each run, since
    // the older run records depend on it, and leaves RunCount as the caller set it.
    static CBytes File(int v, const THeader& h, const std::vector<TFixtureRun>& runs, const TFixtureTail& t = {})
    {
        CBytes f = Header(v, h);
        for (const TFixtureRun& r : runs)
            f.Add(RunRecord(v, h.Norm, r));
        return f.Add(Tail(v, t));
    }
    // Loads into p, which then is the current pipeline.
    void Load(TPipeline& p, const CBytes& bytes)
    {
        // Stays set after the load, so later steps of the test also work on p; TearDown puts the
        // former pointer back.
        CurrentPipeline = &p;
        p.LoadFromFile(Put(bytes).c_str());
    }
    fs::path Dir;
    TPipeline* Saved = nullptr;
};

TEST_F(ProjectFileGen1Test, HeaderAndRunByRelease)
{
    // The releases lie on both sides of the layout changes from 200205 to 200406. The release
    // before the form code, 200203, is covered by the geometry test.
    for (int v : {200204, 200303, 200304, 200305, 200404, 200405, 200406, 200408}) {
        TPipeline p;
        // Differs from the file's norm of 3 to show which one wins. Neither 3 nor 5 has strength
        // fields before 200205, so the 200204 file stays in step although the two disagree.
        p.NormCode = 5;
        THeader h;
        h.Norm = 3;
        ASSERT_NO_THROW(Load(p, File(v, h, {TwoLegRun()}))) << v;
        // Before 200205 the norm is not in the file and stays.
        EXPECT_EQ(p.NormCode, v >= 200205 ? 3 : 5) << v;
        EXPECT_TEXT_EQ("Объект", p.IdentObject);
        EXPECT_EQ(p.cForm, 5);
        EXPECT_EQ(p.cFormVib, 0x7FFFFFFF) << v;
        EXPECT_TRUE(IsNotGiven(p.MaxFre)) << v;
        EXPECT_EQ(p.NRSta, 2);
        EXPECT_EQ(p.CommonWordD, 1);
        ASSERT_EQ(p.GetRuns().GetCount(), 1) << v;
        const TSuperElement* run = p.FindRun(1);
        ASSERT_EQ(run->GetSectionCount(), 3);
        EXPECT_FLOAT_EQ(run->GetSection(2)->Increment.y, 2000.0f);
        const auto* pipe = dynamic_cast<const TPipe*>(run->GetSection(0)->Segment);
        ASSERT_NE(pipe, nullptr) << v;
        EXPECT_FLOAT_EQ(pipe->Dh, 219.0f);
        EXPECT_TEXT_EQ("Ст20", pipe->MatName);
        // Temperatures were relative to assembly; a zero one stays zero.
        EXPECT_FLOAT_EQ(pipe->Loads[0].Tr, 100.0f) << v;
        EXPECT_FLOAT_EQ(pipe->TD3, 70.0f);
        EXPECT_FLOAT_EQ(pipe->TD2, 0.0f);
        EXPECT_EQ(pipe->TH, v >= 200304 ? 3 : TPipe().TH) << v;
        EXPECT_FLOAT_EQ(pipe->Tmount, v >= 200405 ? 15.0f : 20.0f) << v;
        // Run ends above the external-node count get anchors.
        EXPECT_EQ(p.FindNode(1), nullptr);
    }
}

// The stored vectors of every form come back as increments: the same run
// as coordinates from the start, as cylindrical increments (radius, angle in
// degrees, z), and as increments.
TEST_F(ProjectFileGen1Test, StoredGeometryFormsBecomeIncrements)
{
    // Turned into increments by subtracting the vertex before: (1000, 2000, 0) less (1000, 0, 0)
    // gives (0, 2000, 0), the second leg of TwoLegRun.
    const std::vector<TFixtureSection> coordinates = {TFixtureSection(CVector3D(0, 0, 0)),
                                                      TFixtureSection(CVector3D(1000, 0, 0)),
                                                      TFixtureSection(CVector3D(1000, 2000, 0))};
    // A radius of 2000 at 90 degrees gives x = 2000 * cos 90 = 0 and y = 2000 * sin 90 = 2000. The
    // triples are already increments, so nothing is subtracted.
    const std::vector<TFixtureSection> cylindrical = {TFixtureSection(CVector3D(0, 0, 0)),
                                                      TFixtureSection(CVector3D(1000, 0, 0)),
                                                      TFixtureSection(CVector3D(2000, 90, 0))};
    struct TCase {
        int Release;
        std::int32_t Form;
        std::vector<TFixtureSection> Sections;
    } cases[] = {
        {200203, 10, coordinates}, // no form code yet: coordinates
        {200305, 0, coordinates},
        {200305, 11, cylindrical},
        {200305, 10, TwoLegRun().Sections},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Release << " form " << c.Form);
        TFixtureRun r = TwoLegRun();
        r.Form = c.Form;
        r.Sections = c.Sections;
        TPipeline p;
        ASSERT_NO_THROW(Load(p, File(c.Release, THeader(), {r})));
        const TSuperElement* run = p.FindRun(1);
        ASSERT_NE(run, nullptr);
        ASSERT_EQ(run->GetSectionCount(), 3);
        const CVector3D want[] = {CVector3D(0, 0, 0), CVector3D(1000, 0, 0), CVector3D(0, 2000, 0)};
        for (std::int32_t i = 0; i < 3; ++i) {
            // The tolerance is needed for the cylindrical case, where the cosine of 90 degrees in
            // floating point is not exactly zero.
            EXPECT_NEAR(run->GetSection(i)->Increment.x, want[i].x, 0.01f) << i;
            EXPECT_NEAR(run->GetSection(i)->Increment.y, want[i].y, 0.01f) << i;
            EXPECT_NEAR(run->GetSection(i)->Increment.z, want[i].z, 0.01f) << i;
        }
    }
}

// The fuzz seed of the first generation is this composed file.
TEST_F(ProjectFileGen1Test, FirstGenerationSeedIsAFileThatReads)
{
    THeader h;
    h.Norm = 3;
    // Changing the bytes that Header, RunRecord or Tail compose for 200408 changes the seed
    // compared below as well.
    const CBytes file = File(200408, h, {TwoLegRun()});
    TPipeline p;
    ASSERT_NO_THROW(Load(p, file));
    EXPECT_EQ(1, p.GetRuns().GetCount());
    ExpectFuzzSeed(std::string(file.Data.begin(), file.Data.end()), "ProjectFileFuzz/first-generation.kep");
}

// The same leading 147 is stored for norms 0 and 1 but lands in Rpt under the first and in SigD
// under the second. Norm 2 has a block of its own whose first value, 1, becomes Slim, and norm 5
// stores nothing.
TEST_F(ProjectFileGen1Test, StrengthFieldsOfOldReleasesFollowTheNorm)
{
    struct TCase {
        int Norm;
        float Rpt, SigD, Slim;
    } cases[] = {{0, 147.0f, 0.0f, 0.0f}, {1, 0.0f, 147.0f, 0.0f}, {2, 0.0f, 0.0f, 1.0f}, {5, 0.0f, 0.0f, 0.0f}};
    for (const TCase& c : cases) {
        TPipeline p;
        // Release 200204 does not store the norm, so the reader depends on this value to know
        // whether the 16 strength bytes are there.
        p.NormCode = c.Norm;
        THeader h;
        h.Norm = c.Norm;
        ASSERT_NO_THROW(Load(p, File(200204, h, {TwoLegRun()}))) << c.Norm;
        const auto* pipe = dynamic_cast<const TPipe*>(p.FindRun(1)->GetSection(0)->Segment);
        ASSERT_NE(pipe, nullptr);
        EXPECT_FLOAT_EQ(pipe->Rpt, c.Rpt) << c.Norm;
        EXPECT_FLOAT_EQ(pipe->SigD, c.SigD) << c.Norm;
        EXPECT_FLOAT_EQ(pipe->Slim, c.Slim) << c.Norm;
    }
}

TEST_F(ProjectFileGen1Test, TextLengths)
{
    // The lengths close in on the limit: 256 bytes are still read and 257 make the load throw.
    struct TCase {
        std::size_t Length;
        bool Read;
    } cases[] = {{0, true}, {255, true}, {256, true}, {257, false}};
    for (const TCase& c : cases) {
        TPipeline p;
        THeader h;
        h.Texts = {std::string(c.Length, 'A'), "Б", "", ""};
        if (!c.Read) {
            EXPECT_THROW(Load(p, File(200305, h, {TwoLegRun()})), CTextError) << c.Length;
            continue;
        }
        ASSERT_NO_THROW(Load(p, File(200305, h, {TwoLegRun()}))) << c.Length;
        // A full field is held to its size, and the next text follows it.
        EXPECT_EQ(strnlen(p.IdentCode, IdentTextSize), std::min<std::size_t>(c.Length, IdentTextSize - 1));
        EXPECT_TEXT_EQ("Б", p.IdentObject);
    }
}

// Each case spoils one thing in an otherwise readable file. The load must throw CTextError and
// leave the pipeline as it was before the call.
TEST_F(ProjectFileGen1Test, BadFilesAreRefusedAndTheModelStays)
{
    const int v = 200406;
    TFixtureRun springs = TwoLegRun();
    // The data for both entries is complete, so the refusal comes from the count of two and not
    // from the file running short.
    springs.Tables["colds"] = CBytes().S(2).S(0).S(1).Fs(6);
    TFixtureRun many = TwoLegRun();
    many.Sections.resize(401);
    TFixtureRun outside = TwoLegRun();
    // Section 7 does not exist in a run of three sections, whose indices go from 0 to 2.
    outside.Tables["loads"] = CBytes().S(1).S(7).Fs(3);
    TFixtureRun hugeTable = TwoLegRun();
    // Only the count is written. The reader has to notice that 32000 supports cannot fit in what
    // is left of the file.
    hugeTable.Tables["supports"] = CBytes().S(32000);
    THeader manyRuns;
    manyRuns.RunCount = 32000;
    TFixtureTail badHistory;
    badHistory.Histories = CBytes().I(3).I(1);
    // An expansion joint whose codes, stored as floats, are no integers.
    TFixtureRun nanJoint = TwoLegRun();
    nanJoint.Tables["joints"] = CBytes().S(1).S(1).Fs(4, 1.0f).F(std::nanf("")).Fs(5, 1.0f);
    TFixtureRun hugeJoint = TwoLegRun();
    // The last float of a joint is its corrugation count, Ncom. The value 3.0e9 exceeds
    // 2147483647, the largest 4-byte integer, so it cannot be converted.
    hugeJoint.Tables["joints"] = CBytes().S(1).S(1).Fs(9, 1.0f).F(3.0e9f);
    TFixtureRun unknownForm = TwoLegRun();
    unknownForm.Form = 5;
    struct TCase {
        const char* What;
        CBytes Bytes;
    } cases[] = {
        {"two cold springs", File(v, THeader(), {springs})},
        {"401 sections", File(v, THeader(), {many})},
        {"load at a section outside the run", File(v, THeader(), {outside})},
        {"table count beyond the file", File(v, THeader(), {hugeTable})},
        {"run count beyond the file", File(v, manyRuns, {TwoLegRun()})},
        {"history list that fails", File(v, THeader(), {TwoLegRun()}, badHistory)},
        {"joint code that is not a number", File(v, THeader(), {nanJoint})},
        {"joint corrugations past any integer", File(v, THeader(), {hugeJoint})},
        {"geometry form that does not exist", File(v, THeader(), {unknownForm})},
    };
    for (const TCase& c : cases) {
        TPipeline p;
        CurrentPipeline = &p;
        std::strcpy(p.IdentCode, "Старый");
        // This run has no sections, while the run in the files has some. That makes a model that
        // was partly replaced recognisable, because run 1 must still have zero sections after the
        // failure.
        auto* run = new TSuperElement(&p);
        run->SetNumber(1);
        p.AppendRun(run);
        EXPECT_THROW(Load(p, c.Bytes), CTextError) << c.What;
        EXPECT_TEXT_EQ("Старый", p.IdentCode);
        EXPECT_EQ(p.GetRuns().GetCount(), 1) << c.What;
        EXPECT_EQ(p.FindRun(1)->GetSectionCount(), 0) << c.What;
        EXPECT_EQ(p.Release, ProgramRelease) << c.What;
    }
    // The fuzzer starts from the file whose NaN once became an integer.
    const CBytes nan = File(v, THeader(), {nanJoint});
    ExpectFuzzSeed(std::string(nan.Data.begin(), nan.Data.end()), "ProjectFileFuzz/first-generation-joint-nan.kep");
}

// A file cut anywhere is refused: nothing reads on from a wrong place.
TEST_F(ProjectFileGen1Test, EveryCutFileIsRefused)
{
    // The file carries an elbow, a mass, a tee and an anchor, so that the cuts also fall inside
    // these tables and not merely between empty ones.
    TFixtureRun r = TwoLegRun();
    // The corner layout: the elbow's section, then the corner, then the end.
    r.Sections.insert(r.Sections.begin() + 1, TFixtureSection(CVector3D(0, 0, 0)));
    r.Sections[1].Radius = 500.0f;
    r.Tables["masses"] = CBytes().S(1).S(1).F(98.1f).S(0);
    TFixtureTail t;
    t.Tees = TeeTable(200408, {{2, 1, {219, 8, 10, 108, 5, 5}, 3, {100, 0, 0, 0, 0}}});
    t.Anchors = CBytes().S(1).S(3).Fs(6, 1.0f);
    const CBytes whole = File(200408, THeader(), {r}, t);
    TPipeline ok;
    // The uncut file has to load first; otherwise the refusals below could come from a mistake in
    // the composed bytes and would prove nothing about cutting.
    ASSERT_NO_THROW(Load(ok, whole));
    // Starts at 4 bytes, where the release number is complete, and stops one byte short of the
    // whole file. Every length between is tried, so cuts in the middle of a field are included.
    for (std::size_t size = 4; size < whole.Data.size(); ++size) {
        CBytes cut = whole;
        cut.Data.resize(size);
        TPipeline p;
        EXPECT_THROW(Load(p, cut), CTextError) << size;
        ASSERT_EQ(p.GetRuns().GetCount(), 0) << size;
    }
}

// The largest run that is read; one section more is refused in BadFilesAreRefusedAndTheModelStays.
TEST_F(ProjectFileGen1Test, FourHundredSectionsAreAccepted)
{
    TFixtureRun r;
    r.Sections.assign(400, TFixtureSection(CVector3D(100, 0, 0)));
    TPipeline p;
    ASSERT_NO_THROW(Load(p, File(200305, THeader(), {r})));
    EXPECT_EQ(p.FindRun(1)->GetSectionCount(), 400);
}

TEST_F(ProjectFileGen1Test, TeeTable)
{
    // At 200303 there is one type and no branch length. At 200304 both type columns exist, and the
    // norm chooses: norm 1 takes the first type, 1, and norm 5 the second, 3.
    struct TCase {
        int Release;
        int Norm;
        std::int32_t Type;
        float BranchLength;
    } cases[] = {{200303, 5, 1, 0.0f}, {200304, 1, 1, 209.5f}, {200304, 5, 3, 209.5f}};
    for (const TCase& c : cases) {
        TFixtureTail t;
        // The second entry for node 2 overwrites the first.
        t.Tees = TeeTable(c.Release, {{2, 4, {100, 1, 1, 50, 1, 1}, 4, {1, 1, 1, 1, 1}},
                                      {2, 1, {219, 8, 10, 108, 5, 4}, 3, {100, 6, 40, 12, 30}}});
        THeader h;
        h.Norm = c.Norm;
        TPipeline p;
        p.NormCode = c.Norm;
        ASSERT_NO_THROW(Load(p, File(c.Release, h, {TwoLegRun()}, t))) << c.Release;
        const TNode* node = p.FindNode(2);
        ASSERT_NE(node, nullptr);
        const auto* tee = dynamic_cast<const TTroinik*>(node->FindElementOfKind(TTroinik().GetKindCode()));
        ASSERT_NE(tee, nullptr);
        EXPECT_EQ(tee->Type, c.Type) << c.Release << " " << c.Norm;
        EXPECT_FLOAT_EQ(tee->Dmag, 219.0f);
        // Sum less wall on the main pipe: 10 - 8 = 2. On the branch 4 - 5 would be -1, which is
        // held at zero in the next check.
        EXPECT_FLOAT_EQ(tee->S1mag, 2.0f);
        EXPECT_FLOAT_EQ(tee->S1st, 0.0f); // the sum below the wall gives no boss
        EXPECT_FLOAT_EQ(tee->Lst, c.BranchLength);
        if (c.Release >= 200304) {
            EXPECT_FLOAT_EQ(tee->NeckRin, 12.0f);
            EXPECT_FLOAT_EQ(tee->NeckRout, 12.0f);
            EXPECT_FLOAT_EQ(tee->Hb, 30.0f);
        }
    }
}

TEST_F(ProjectFileGen1Test, AnchorsFromTheTableAndAtRunEnds)
{
    TFixtureTail t;
    // One anchor at node 7 with six different values, so that a displacement landing in the wrong
    // place shows up in the checks on Values.
    t.Anchors = CBytes().S(1).S(7).F(1).F(2).F(3).F(4).F(5).F(6);
    TFixtureRun r = TwoLegRun();
    r.From = 7; // a run end, but no node object before the table
    r.To = 150; // above the external-node count of 100
    TPipeline p;
    ASSERT_NO_THROW(Load(p, File(200305, THeader(), {r}, t)));
    // Node 7 has its anchor from the table, node 150 from its number being above 100.
    for (std::int32_t number : {7, 150}) {
        const TNode* node = p.FindNode(number);
        ASSERT_NE(node, nullptr) << number;
        EXPECT_NE(node->FindElementOfKind(TMertvOpor().GetKindCode()), nullptr) << number;
    }
    const auto* anchor =
        dynamic_cast<const TMertvOpor*>(p.FindNode(7)->FindElementOfKind(TMertvOpor().GetKindCode()));
    ASSERT_NE(anchor, nullptr);
    EXPECT_FLOAT_EQ(anchor->Displacements.At(0).Values[0], 1.0f);
    EXPECT_FLOAT_EQ(anchor->Displacements.At(0).Values[5], 6.0f);
    EXPECT_EQ(p.FindNode(1), nullptr);
}

TEST_F(ProjectFileGen1Test, NodesNoRunEndsAtAreDroppedAfterReading)
{
    // Anchors at node 2, where the run ends, and at node 9, where none does.
    TFixtureTail t;
    t.Anchors = CBytes().S(2).S(2).S(9).Fs(6, 0.0f).Fs(6, 0.0f);
    TPipeline p;
    ASSERT_NO_THROW(Load(p, File(200305, THeader(), {TwoLegRun()}, t)));
    ASSERT_NE(p.FindNode(2), nullptr);
    EXPECT_NE(p.FindNode(2)->FindElementOfKind(TMertvOpor().GetKindCode()), nullptr);
    EXPECT_EQ(p.FindNode(9), nullptr);
    // Node 2 alone is left. Node 1 is the start of the run, but nothing in the file places an
    // element there, so it has no node object.
    EXPECT_EQ(1, p.GetNodes().GetCount());
}

TEST_F(ProjectFileGen1Test, ElbowsTakeThePipeDataBeforeThem)
{
    TFixtureRun r;
    // The radius stands on section 2, which becomes the elbow. Section 1 before it carries the
    // pipe data that the elbow is expected to take over.
    r.Sections = {TFixtureSection(CVector3D(0, 0, 0)), TFixtureSection(CVector3D(1000, 0, 0)),
                  TFixtureSection(CVector3D(0, 1000, 0), 300.0f), TFixtureSection(CVector3D(1000, 0, 0)),
                  TFixtureSection(CVector3D(0, 0, 1000))};
    // Stored once per run and loaded as the Ovality of its elbow.
    r.ElbowA = 0.05f;
    // Section 1 is given its own pipe of 159 x 6.
    r.Tables["overrides"] = CBytes().S(1).S(1).F(159).F(6).F(1).F(0).F(0).F(-2.5f).F(0);
    TPipeline p;
    ASSERT_NO_THROW(Load(p, File(200305, THeader(), {r})));
    const TSuperElement* run = p.FindRun(1);
    const TElbow* elbow = run->FindElbowAt(2);
    ASSERT_NE(elbow, nullptr);
    EXPECT_FLOAT_EQ(elbow->R, 300.0f);
    EXPECT_FLOAT_EQ(elbow->Ovality, 0.05f);
    // The elbow takes the 159 x 6 of section 1 and not the run's 219 x 8.
    EXPECT_FLOAT_EQ(elbow->Dh, 159.0f);
    EXPECT_FLOAT_EQ(elbow->S, 6.0f);
    EXPECT_FLOAT_EQ(elbow->Loads[0].PipeQ3, -2.5f);
    const auto* pipe = dynamic_cast<const TPipe*>(run->GetSection(1)->Segment);
    ASSERT_NE(pipe, nullptr);
    EXPECT_FLOAT_EQ(pipe->Loads[0].PipeQ3, -2.5f); // kept through the common data
    // The override replaces the sizes and PipeQ3 but leaves the run's pressure in place, so both
    // sources meet in one load record.
    EXPECT_FLOAT_EQ(pipe->Loads[0].P, 1.6f);
    const auto* first = dynamic_cast<const TPipe*>(run->GetSection(0)->Segment);
    ASSERT_NE(first, nullptr);
    // Section 0 lies before the override and keeps the run's own diameter.
    EXPECT_FLOAT_EQ(first->Dh, 219.0f);
}

TEST_F(ProjectFileGen1Test, MassesAndOldDegreesOfFreedom)
{
    TFixtureRun r;
    r.Sections.assign(5, TFixtureSection(CVector3D(1000, 0, 0)));
    // Two entries as columns: sections 1 and 2, values 98.1 and 50, codes 4 and 2. The entry with
    // code 4 becomes a mass and the one with code 2 does not.
    r.Tables["masses"] = CBytes().S(2).S(1).S(2).F(98.1f).F(50.0f).S(4).S(2);
    // Three entries as columns: places 3, 3, 1, directions 0, 1, 3, flags 1, 1, 0. Direction 0
    // switches on the first three degrees of freedom, and 1 to 3 switch on one of them. Entries
    // for the same place merge into one element.
    r.Tables["dofs"] = CBytes().S(3).S(3).S(3).S(1).S(0).S(1).S(3).S(1).S(1).S(0);
    TPipeline p;
    ASSERT_NO_THROW(Load(p, File(200404, THeader(), {r})));
    const TSuperElement* run = p.FindRun(1);
    ASSERT_NE(run->FindMassAtSection(1), nullptr);
    // The table holds a weight, and the element a mass: 98.1 / 9.81 = 10.
    EXPECT_NEAR(run->FindMassAtSection(1)->MassM, 10.0f, 1e-5f);
    EXPECT_EQ(run->FindMassAtSection(2), nullptr);
    const TDynLib* at3 = run->FindDynLibAtSection(3);
    ASSERT_NE(at3, nullptr);
    EXPECT_EQ(std::vector<std::int32_t>(at3->Switches, at3->Switches + 6),
              (std::vector<std::int32_t>{1, 1, 1, 0, 0, 0}));
    const TDynLib* at1 = run->FindDynLibAtSection(1);
    ASSERT_NE(at1, nullptr);
    EXPECT_EQ(std::vector<std::int32_t>(at1->Switches, at1->Switches + 6),
              (std::vector<std::int32_t>{0, 0, 1, 0, 0, 0}));
}

// Every element table of the run record, laid out column by column with
// values of their own, lands in the elements of its kind.
TEST_F(ProjectFileGen1Test, ElementTablesLandInTheirElements)
{
    TFixtureRun r;
    // Joint, valve and profile each replace the pipe of their section, so they are given sections
    // 3, 0 and 1. Section 2 keeps a plain pipe for the last check.
    r.Sections.assign(5, TFixtureSection(CVector3D(1000, 0, 0)));
    r.Tables["weights and soil"] = CBytes().I(2).F(1.0f).F(2.0f).Fs(6, 3.0f).I(0); // weights read and dropped
    r.Tables["supports"] = CBytes()
                               .S(1).S(1)
                               .F(1).F(2).F(3).F(4).F(5).F(6) // links
                               .F(7).F(8).F(9)                // imposed displacements
                               .F(0.1f).F(0.2f)               // friction along and across
                               .S(1).F(30.0f).S(1);           // local axes, angle, one-sided
    r.Tables["loads"] = CBytes().S(1).S(2).F(11).F(12).F(13);
    r.Tables["stresses"] = CBytes().S(1).S(2).F(21).F(22).F(23);
    // The codes are stored as floats among the measurements: the fifth value becomes the integer
    // CalcStress and the tenth the integer Ncom.
    r.Tables["joints"] = CBytes().S(1).S(3).F(31).F(32).F(33).F(34).F(1.0f).F(35).F(36).F(37).F(38).F(4.0f);
    r.Tables["flanges"] = CBytes().S(1).S(2).F(41).F(42).F(43);
    r.Tables["valves"] = CBytes().S(1).S(0).F(0.5f);
    r.Tables["profiles"] = CBytes().S(1).S(1).F(0.01f).F(2e-5f).F(3e-5f).F(4e-5f).F(1.1f).F(1.2f);
    r.Tables["colds"] = CBytes().S(1).S(3).F(51).F(52).F(53);
    // No element is expected from this table. Its entries must still be stepped over, or the
    // absorbers, degrees of freedom and hangers behind it would be read from the wrong place.
    r.Tables["dropped"] = CBytes().S(2).S(7).S(8);
    r.Tables["absorbers"] = CBytes().S(1).S(3).F(61).F(62).F(63).F(64).S(1).F(45.0f);
    // At 200406 an entry holds six one-byte switches. The files of 200404 in the other tests use
    // place, direction and flag columns of 2 bytes instead.
    const std::uint8_t flags[6] = {1, 0, 1, 0, 1, 1};
    r.Tables["dofs"] = CBytes().S(1).S(1).Raw(flags, 6);
    r.Tables["hangers"] = CBytes().S(1).S(2).F(700.0f);
    TPipeline p;
    ASSERT_NO_THROW(Load(p, File(200406, THeader(), {r})));
    const TSuperElement* run = p.FindRun(1);
    ASSERT_NE(run, nullptr);

    const auto* support = run->FindCommonOporAtSection(1);
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(std::vector<float>(support->Stiffness.At(0).Values, support->Stiffness.At(0).Values + 6),
              (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(std::vector<float>(support->Displacements.At(0).Values, support->Displacements.At(0).Values + 3),
              (std::vector<float>{7, 8, 9}));
    EXPECT_FLOAT_EQ(support->Ktr1, 0.1f);
    EXPECT_FLOAT_EQ(support->Ktr2, 0.2f);
    EXPECT_EQ(support->LCS, 1);
    EXPECT_FLOAT_EQ(support->Angle, 30.0f);
    EXPECT_EQ(support->Oneway, 1);

    const auto* power = run->FindPowerAtSection(2);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(std::vector<float>(power->GetRecord(0).Values, power->GetRecord(0).Values + 3),
              (std::vector<float>{11, 12, 13}));
    const auto* stress = run->FindAddStressAtSection(2);
    ASSERT_NE(stress, nullptr);
    EXPECT_EQ(21.0f, stress->AddStressSig2);
    EXPECT_EQ(22.0f, stress->AddStressSigRk);
    EXPECT_EQ(23.0f, stress->AddStressSigAf);

    const auto* joint = dynamic_cast<const TCompense*>(run->GetSection(3)->Segment);
    ASSERT_NE(joint, nullptr);
    ASSERT_FALSE(joint->Stiffness.empty());
    const TCompenseStiffness& k = joint->Stiffness[0];
    // The file has one bending and one shear stiffness, and each fills both directions: 31 twice
    // and 34 twice.
    EXPECT_EQ((std::vector<float>{31, 31, 32, 33, 34, 34}),
              (std::vector<float>{k.BendX, k.BendY, k.Torsion, k.Tension, k.ShearX, k.ShearY}));
    EXPECT_EQ(1, joint->CalcStress);
    EXPECT_EQ((std::vector<float>{35, 36, 37, 38}),
              (std::vector<float>{joint->DAcom, joint->Dcom, joint->Scom, joint->Hcom}));
    EXPECT_EQ(4, joint->Ncom);

    const auto* flange = run->FindFlancAtSection(2);
    ASSERT_NE(flange, nullptr);
    EXPECT_EQ((std::vector<float>{41, 42, 43}),
              (std::vector<float>{flange->FlancDHG, flange->FlancDBG, flange->FlancPF}));
    const auto* valve = dynamic_cast<const TArmature*>(run->GetSection(0)->Segment);
    ASSERT_NE(valve, nullptr);
    EXPECT_FLOAT_EQ(valve->Wmat, 0.5f);
    const auto* profile = dynamic_cast<const TNkolc*>(run->GetSection(1)->Segment);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ((std::vector<float>{0.01f, 2e-5f, 3e-5f, 4e-5f, 1.1f, 1.2f}),
              (std::vector<float>{profile->Area, profile->Ix, profile->Iy, profile->Ik, profile->ShearX,
                                  profile->ShearY}));
    const auto* cold = run->FindRastagAtSection(3);
    ASSERT_NE(cold, nullptr);
    EXPECT_EQ((std::vector<float>{51, 52, 53}), (std::vector<float>{cold->RastagRM1, cold->RastagRM2, cold->RastagRM3}));
    const auto* absorber = run->FindAmortAtSection(3);
    ASSERT_NE(absorber, nullptr);
    EXPECT_EQ((std::vector<float>{61, 62, 63, 64}),
              (std::vector<float>{absorber->AM[0], absorber->AM[1], absorber->AM[2], absorber->PAM}));
    EXPECT_EQ(1, absorber->LCS);
    EXPECT_FLOAT_EQ(absorber->Angle, 45.0f);
    const auto* dof = run->FindDynLibAtSection(1);
    ASSERT_NE(dof, nullptr);
    EXPECT_EQ((std::vector<std::int32_t>{1, 0, 1, 0, 1, 1}), std::vector<std::int32_t>(dof->Switches, dof->Switches + 6));
    const auto* hanger = run->FindPodveskAtSection(2);
    ASSERT_NE(hanger, nullptr);
    EXPECT_FLOAT_EQ(hanger->L, 700.0f);
    // The plain vertices carry pipes of the run's pipe data.
    const auto* pipe = dynamic_cast<const TPipe*>(run->GetSection(2)->Segment);
    ASSERT_NE(pipe, nullptr);
    EXPECT_FLOAT_EQ(pipe->Dh, 219.0f);
}

// Before the extended record the support table holds one friction, which
// then acts across the axis as well.
TEST_F(ProjectFileGen1Test, SupportsOfEarlierRecordsHaveOneFriction)
{
    TFixtureRun r = TwoLegRun();
    // Ten floats follow the section number here, against eleven in the extended record, because
    // there is a single friction of 0.3.
    r.Tables["supports"] = CBytes().S(1).S(1).F(1).F(2).F(3).F(4).F(5).F(6).Fs(3, 2.0f).F(0.3f).S(1).F(15.0f).S(0);
    r.Tables["loads"] = CBytes().S(1).S(1).F(5).F(6).F(7); // the next table stays in step
    TPipeline p;
    ASSERT_NO_THROW(Load(p, File(200304, THeader(), {r})));
    const TSuperElement* run = p.FindRun(1);
    const auto* support = run->FindCommonOporAtSection(1);
    ASSERT_NE(support, nullptr);
    EXPECT_FLOAT_EQ(support->Ktr1, 0.3f);
    EXPECT_FLOAT_EQ(support->Ktr2, 0.3f);
    EXPECT_EQ(support->LCS, 1);
    EXPECT_FLOAT_EQ(support->Angle, 15.0f);
    EXPECT_EQ(support->Oneway, 0);
    const auto* power = run->FindPowerAtSection(1);
    ASSERT_NE(power, nullptr);
    // The last value of the load table comes out right only if the support entry was read at its
    // shorter length.
    EXPECT_EQ(7.0f, power->GetRecord(0).Values[2]);
}

// The soil table: an entry's soil spreads over the vertices up to the next
// entry; under a norm other than 3 and 4 the soil goes and the pipes carry
// no weights of their own.
TEST_F(ProjectFileGen1Test, SoilSpreadsOverTheVerticesUpToTheNextEntry)
{
    // Under norm 4 soil stays, also before 200403, when the upkeep removes it under other norms.
    for (const int v : {200402, 200406}) {
        SCOPED_TRACE(v);
        // No weights, then two soil entries that start at vertices 0 and 5. The two records
        // themselves are appended behind these indices by the loop.
        CBytes soil = CBytes().I(0).I(2).I(0).I(5);
        for (const float height : {1000.0f, 2000.0f}) {
            TGround record;
            record.GrnExist = 1;
            record.H1 = height;
            std::FILE* file = std::tmpfile();
            ASSERT_NE(file, nullptr);
            // The soil record is taken from the model's own writer for the same release, so its
            // bytes follow that layout without being spelled out here. The size must be read
            // before the rewind, while the position is still at the end.
            record.WriteToStream(file, v);
            const long size = std::ftell(file);
            std::rewind(file);
            std::vector<char> bytes(static_cast<std::size_t>(size));
            ASSERT_EQ(bytes.size(), std::fread(bytes.data(), 1, bytes.size(), file));
            std::fclose(file);
            soil.Raw(bytes.data(), bytes.size());
        }
        TFixtureRun r;
        r.Sections.assign(10, TFixtureSection(CVector3D(1000, 0, 0)));
        r.Tables["weights and soil"] = soil;
        // Norm 4 keeps the soil and norm 1 removes it; the file is otherwise the same, so the
        // difference comes from the norm alone.
        for (const std::int32_t norm : {4, 1}) {
            SCOPED_TRACE(norm);
            THeader h;
            h.Norm = norm;
            TPipeline p;
            ASSERT_NO_THROW(Load(p, File(v, h, {r})));
            const TSuperElement* run = p.FindRun(1);
            ASSERT_NE(run, nullptr);
            ASSERT_EQ(10, run->GetSectionCount());
            for (std::int32_t i = 0; i < 10; ++i) {
                const TGround* at = run->FindGroundAtSection(i);
                // The last section starts no segment and so carries no soil.
                if (norm == 1 || i == 9) {
                    EXPECT_EQ(at, nullptr) << i;
                    continue;
                }
                ASSERT_NE(at, nullptr) << i;
                // The entry at 0 covers vertices 0 to 4 and the entry at 5 covers 5 to 8.
                EXPECT_FLOAT_EQ(at->H1, i < 5 ? 1000.0f : 2000.0f) << i;
            }
            const auto* pipe = dynamic_cast<const TPipe*>(run->GetSection(3)->Segment);
            ASSERT_NE(pipe, nullptr);
            // Checked under both norms, so the pipe weights are zero whether the soil stays or
            // goes.
            EXPECT_EQ(0.0f, pipe->Qmat);
            EXPECT_EQ(0.0f, pipe->Qiso);
            EXPECT_EQ(0.0f, pipe->Loads[0].PipeQpro);
        }
    }
}

TEST_F(ProjectFileGen1Test, OnlyTheMarkerValueBecomesNotGiven)
{
    for (const std::int32_t stored : {-99, -98}) {
        THeader h;
        h.cForm = stored;
        TPipeline p;
        ASSERT_NO_THROW(Load(p, File(200406, h, {TwoLegRun()})));
        EXPECT_EQ(stored == -99 ? 0x7FFFFFFF : -98, p.cForm);
    }
}

// An old degree-of-freedom entry with flag 0 just after an elbow belongs to
// the elbow's middle point; with another flag to the section itself.
TEST_F(ProjectFileGen1Test, OldDegreesOfFreedomAfterAnElbowGoToItsMiddle)
{
    TFixtureRun r;
    // The radius puts the elbow at section 1, so the two entries for section 2 are the ones just
    // after it.
    r.Sections = {TFixtureSection(CVector3D(0, 0, 0)), TFixtureSection(CVector3D(1000, 0, 0), 200.0f),
                  TFixtureSection(CVector3D(0, 1000, 0)), TFixtureSection(CVector3D(0, 1000, 0))};
    // Places 2, 2, 3; directions 0, 3, 2; flags 0, 0, 1.
    r.Tables["dofs"] = CBytes().S(3).S(2).S(2).S(3).S(0).S(3).S(2).S(0).S(0).S(1);
    TPipeline p;
    ASSERT_NO_THROW(Load(p, File(200404, THeader(), {r})));
    const TSuperElement* run = p.FindRun(1);
    ASSERT_TRUE(run->IsElbowAt(1));
    // The complement of a section index addresses the middle of the elbow there: ~1 is -2, which
    // cannot clash with an ordinary index.
    const TDynLib* middle = run->FindDynLibAtSection(~1);
    ASSERT_NE(middle, nullptr);
    // Directions 0 and 3 end in one element; direction 0 alone already covers the first three
    // switches.
    EXPECT_EQ((std::vector<std::int32_t>{1, 1, 1, 0, 0, 0}), std::vector<std::int32_t>(middle->Switches, middle->Switches + 6));
    EXPECT_EQ(run->FindDynLibAtSection(2), nullptr);
    const TDynLib* at3 = run->FindDynLibAtSection(3);
    ASSERT_NE(at3, nullptr);
    // Flag 1 keeps the entry at its own section, and direction 2 switches on the second degree of
    // freedom.
    EXPECT_EQ((std::vector<std::int32_t>{0, 1, 0, 0, 0, 0}), std::vector<std::int32_t>(at3->Switches, at3->Switches + 6));
}

TEST_F(ProjectFileGen1Test, SpringHangersTakeTheRunAndHeaderValues)
{
    for (std::int32_t sort : {0, 2}) {
        TFixtureRun r = TwoLegRun();
        r.SpringSort = sort;
        r.SpringWord = 4;
        // One hanger at section 1: chain stiffness, working load, rod count, rod length and the
        // third own displacement. The remaining values come from the run and the header.
        r.Tables["springs"] = CBytes().S(1).S(1).F(120.0f).F(8.5f).S(2).F(900.0f).F(-3.0f);
        TPipeline p;
        ASSERT_NO_THROW(Load(p, File(200406, THeader(), {r})));
        const TPrug* spring = p.FindRun(1)->FindPrugAtSection(1);
        ASSERT_NE(spring, nullptr);
        EXPECT_FLOAT_EQ(spring->ChainStiffness, 120.0f);
        EXPECT_FLOAT_EQ(spring->WorkingLoad, 8.5f);
        EXPECT_EQ(spring->RodCount, 2);
        EXPECT_FLOAT_EQ(spring->RodLength, 900.0f);
        EXPECT_FLOAT_EQ(spring->OwnDisplacements.At(0).Values[2], -3.0f);
        EXPECT_EQ(spring->SpringType, sort);
        EXPECT_FLOAT_EQ(spring->LoadChange, 35.0f);
        EXPECT_FLOAT_EQ(spring->LoadSafetyFactor, 1.4f);
        EXPECT_EQ(p.CommonWordC, 4);
        const TSpringMaterialValues& m = spring->SpringMaterials.At(0);
        // Compared against a fresh object, so the expectations for sort 0 follow the defaults of
        // the model if these change.
        const TSpringMaterialValues defaults;
        EXPECT_FLOAT_EQ(m.WorkTemperature, sort == 2 ? 150.0f : defaults.WorkTemperature) << sort;
        EXPECT_FLOAT_EQ(m.ColdShearModulus, sort == 2 ? 79000.0f : defaults.ColdShearModulus) << sort;
        // Expected to be the default for both sorts: the TI of 25 stored in the run is not carried
        // over.
        EXPECT_FLOAT_EQ(m.ColdTemperature, defaults.ColdTemperature);
    }
}

TEST_F(ProjectFileGen1Test, MarkersByName)
{
    TFixtureRun r = TwoLegRun();
    r.Sections[1].Name = "A12345678"; // eight bytes are stored
    TPipeline p;
    ASSERT_NO_THROW(Load(p, File(200406, THeader(), {r})));
    const TMarker* marker = p.FindRun(1)->FindMarkerAtSection(1);
    ASSERT_NE(marker, nullptr);
    EXPECT_TEXT_EQ("A1234567", marker->GetName());
    // Section 0 has eight zero bytes for its name, which must not produce a marker with empty
    // text.
    EXPECT_EQ(p.FindRun(1)->FindMarkerAtSection(0), nullptr);
}

TEST_F(ProjectFileGen1Test, HistoryListIsRead)
{
    TPipeline source;
    CurrentPipeline = &source;
    TTHistory history;
    CBytes list;
    // The history count takes 4 bytes, unlike the counts of the element tables.
    list.I(1);
    {
        std::FILE* file = std::tmpfile();
        // The release given here must be the one File composes below, since the length and fields
        // of the record depend on it.
        WriteProjectRecord(history, file, 200305);
        const long size = std::ftell(file);
        std::rewind(file);
        std::vector<char> bytes(static_cast<std::size_t>(size));
        ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
        std::fclose(file);
        list.Raw(bytes.data(), bytes.size());
    }
    TFixtureTail t;
    t.Histories = list;
    TPipeline p;
    ASSERT_NO_THROW(Load(p, File(200305, THeader(), {TwoLegRun()}, t)));
    EXPECT_EQ(p.THistories.GetCount(), 1);
}

TEST_F(ProjectFileGen1Test, SavingInTheFirstGenerationIsRefused)
{
    TPipeline p;
    CurrentPipeline = &p;
    const std::string path = (Dir / "old.kep").string();
    // Covers an early release, a middle one and the last of the generation, so the upper limit
    // itself counts as not writable.
    for (std::int32_t release : {200204, 200305, LastGen1Release}) {
        EXPECT_FALSE(IsWritableRelease(release)) << release;
        // Refusal is reported by the return value and not by an exception, unlike a failed load.
        EXPECT_FALSE(p.SaveToFile(path.c_str(), release)) << release;
    }
    // A refused save must not leave even an empty file at the path.
    EXPECT_FALSE(fs::exists(path));
}
} // namespace
