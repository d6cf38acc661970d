/*
 * Checks how result files are found, copied, deleted and read, on small files written into a
 * temporary folder. Each fixture test gets a folder of its own, writes text or 32-bit words into
 * it, and calls the code under test with a base path to which the extensions are added. The folder
 * and its contents go when the test ends.
 */
#include "ResultFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "ResFreq.h"
#include "ResStac.h"
#include "ResDyn.h"
#include "ResSeism.h"
#include "ResVibr.h"

namespace {

namespace fs = std::filesystem;

class ResultFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place with a unique ending, so the string must be writable
        // and end in them.
        std::string pattern = (fs::temp_directory_path() / "kestrune-results-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        // The closing slash lets the helpers append a file name directly.
        Folder = pattern + "/";
    }
    void TearDown() override { fs::remove_all(Folder); }

    void Write(const std::string& name, const std::string& content)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next call looks at it.
        std::ofstream(Folder + name, std::ios::binary) << content;
    }
    void WriteWords(const std::string& name, const std::vector<std::int32_t>& words)
    {
        // Words go out in the machine's own byte order, four bytes each.
        std::ofstream out(Folder + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(words.size() * 4));
    }
    // Lets a float stand in a list of integer words with its bits unchanged.
    static std::int32_t Bits(float value)
    {
        std::int32_t bits;
        std::memcpy(&bits, &value, 4);
        return bits;
    }
    // A file that is not there reads as an empty string, so comparing with some text also proves
    // that the file exists.
    std::string Read(const std::string& name)
    {
        std::ifstream in(Folder + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Folder;
};

TEST_F(ResultFilesTest, SetsAreRecognisedIgnoringCaseAndModesNeedBothFiles)
{
    const std::string base = Folder + "proj";
    for (int kind = 1; kind <= 5; ++kind)
        EXPECT_FALSE(HasResultFiles(kind, base)) << kind;
    Write("PROJ.RSTA", "s");
    Write("proj.hfr", "h");
    // Kind 1 is found although both the base name and the extension differ in case from what was
    // asked. The lone .hfr is not enough for kind 2, which needs the .frm as well.
    EXPECT_TRUE(HasResultFiles(1, base));
    EXPECT_FALSE(HasResultFiles(2, base));
    Write("Proj.Frm", "f");
    EXPECT_TRUE(HasResultFiles(2, base));
    Write("proj.rdyn", "d");
    EXPECT_TRUE(HasResultFiles(5, base));
    // Finding the file of kind 5 must not make another set appear, and kinds outside 1 to 5 have
    // no files at all.
    EXPECT_FALSE(HasResultFiles(3, base));
    EXPECT_FALSE(HasResultFiles(0, base));
    EXPECT_FALSE(HasResultFiles(6, base));
    EXPECT_EQ(nullptr, GetResultFileExtensions(6));
    // A folder of that name is no file.
    fs::create_directory(Folder + "proj.rvib");
    EXPECT_FALSE(HasResultFiles(4, base));
}

TEST_F(ResultFilesTest, CopyingTakesPresentFilesReplacesTargetsAndSkipsTheRest)
{
    Write("old.hfr", "header");
    Write("old.f07", "f07");
    Write("old.XS", "xs");
    // An older target that has to be overwritten, not kept.
    Write("new.hfr", "stale");
    Write("old.rsta", "not modal");
    CopyResultFiles(2, Folder + "old", Folder + "new");
    EXPECT_EQ("header", Read("new.hfr"));
    // The target takes the list's spelling.
    EXPECT_EQ("f07", Read("new.F07"));
    EXPECT_EQ("xs", Read("new.XS"));
    // The source has no .frm, so it is passed over without an error, and the .rsta stays behind
    // because it belongs to another set.
    EXPECT_FALSE(fs::exists(Folder + "new.frm"));
    EXPECT_FALSE(fs::exists(Folder + "new.rsta"));

    // Onto itself: the file stays whole.
    CopyResultFiles(1, Folder + "old", Folder + "old");
    EXPECT_EQ("not modal", Read("old.rsta"));
}

// Each of the seismic, vibration and dynamic sets copies and deletes its
// own files, a read-only one too, and nothing of another set.
TEST_F(ResultFilesTest, EachTimeSetCopiesAndDeletesItsOwnFiles)
{
    using TCopy = void (*)(const std::string&, const std::string&);
    using TDelete = void (*)(const std::string&);
    const struct {
        TCopy Copy;
        TDelete Delete;
        std::vector<const char*> Files;
    } cases[] = {
        {&TResSeism::CopyResultFiles, &TResSeism::DeleteResultFiles, {".acs", ".rsei", ".lsei", ".prts", ".smlf"}},
        {&TResVibr::CopyResultFiles, &TResVibr::DeleteResultFiles, {".rvib", ".prtv"}},
        {&TResDyn::CopyResultFiles, &TResDyn::DeleteResultFiles, {".rdyn", ".prtd", ".ldyn"}},
    };
    for (const auto& c : cases) {
        for (const char* extension : c.Files)
            Write(std::string("old") + extension, extension);
        // Just the last file of each set is made read-only. The copy and the delete must both cope
        // with it.
        fs::permissions(Folder + "old" + c.Files.back(), fs::perms::owner_read);
        // A file of the static set as a bystander: it may be neither copied nor deleted along with
        // the others.
        Write("old.rsta", "static");
        c.Copy(Folder + "old", Folder + "new");
        for (const char* extension : c.Files)
            EXPECT_EQ(extension, Read(std::string("new") + extension)) << extension;
        EXPECT_FALSE(fs::exists(Folder + "new.rsta")) << c.Files[0];
        c.Delete(Folder + "old");
        for (const char* extension : c.Files)
            EXPECT_FALSE(fs::exists(Folder + "old" + extension)) << extension;
        EXPECT_TRUE(fs::exists(Folder + "old.rsta")) << c.Files[0];
        c.Delete(Folder + "new");
    }
}

TEST_F(ResultFilesTest, ModalHeaderAndFrequenciesInBothLayouts)
{
    const std::string base = Folder + "m";
    TResFreq missing(base);
    EXPECT_FALSE(missing.ReadHeader(true));
    EXPECT_EQ(0, missing.GetModeCount());

    // Without a model a mass node gives its three translations. Compact
    // header: version, mass nodes, DOF count, node numbers, masses.
    WriteWords("m.hfr", {202405, 1, 3, 7, Bits(1.0f), Bits(2.0f), Bits(3.0f)});
    // First record of N = 3 floats, then the count and the frequencies.
    WriteWords("m.frm", {0, 0, 0, 2, Bits(1.5f), Bits(9.25f), 0, 0, 0, 0, 0, 0});
    // The header gives 3 degrees of freedom, so the first three words of the .frm are skipped as
    // one record. The fourth is the count, 2, and 1.5 and 9.25 follow.
    TResFreq modes(base);
    ASSERT_TRUE(modes.ReadHeader(true));
    EXPECT_EQ(3, modes.DofCount);
    EXPECT_EQ(2, modes.GetModeCount());
    EXPECT_FLOAT_EQ(9.25f, modes.GetFrequency(1));
    // Modes count from 0, so with two of them index 2 is past the end and gives 0.
    EXPECT_FLOAT_EQ(0.0f, modes.GetFrequency(2));

    // Without the frequencies no mode is offered.
    ASSERT_TRUE(modes.ReadHeader(false));
    EXPECT_EQ(0, modes.GetModeCount());
}

TEST_F(ResultFilesTest, ModalFilesWhoseCountsDoNotFitOfferNoModes)
{
    const std::string base = Folder + "bad";
    struct Case {
        std::vector<std::int32_t> header;
        std::vector<std::int32_t> modes;
    };
    // Each row breaks one count. In the third, a billion frequencies of four bytes would need
    // 4,000,000,000 bytes while the file has 12, so the count has to be held against the file
    // size.
    const Case cases[] = {
        {{202405, 0}, {0, 1, 0}},                       // header ends early
        {{202405, 0, -3}, {0, 1, 0}},                   // negative DOF count
        {{202405, 0, 0}, {0, 1000000000, 0}},           // count past the file
        {{202405, 0, 0}, {0, -1}},                      // negative count
        {{202405, 0, 1000000}, {0}},                    // count past the first record
    };
    for (const Case& c : cases) {
        WriteWords("bad.hfr", c.header);
        WriteWords("bad.frm", c.modes);
        // A new reader for each row, so a count from the row before cannot hide a failure.
        TResFreq modes(base);
        EXPECT_FALSE(modes.ReadHeader(true));
        EXPECT_EQ(0, modes.GetModeCount());
    }
}

// Needs no folder: constructing a result object works without its files, and the base path is kept
// as given.
TEST(ResultObjects, KindsAndBasePath)
{
    EXPECT_EQ(1, TResStac("a/p").AnalysisKind);
    EXPECT_EQ(3, TResSeism("a/p").AnalysisKind);
    EXPECT_EQ(4, TResVibr("a/p").AnalysisKind);
    EXPECT_EQ(5, TResDyn("a/p").AnalysisKind);
    EXPECT_EQ("a/p", TResDyn("a/p").GetBasePath());
}

} // namespace
