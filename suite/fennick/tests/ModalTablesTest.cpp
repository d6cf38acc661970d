// The tables of "%s.met" as the FE document writes them are read back
// word for word; a file that does not hold them is refused with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GridDoc.h"
#include "ModalTables.h"

namespace {
// Checks the reader of the modal tables against the document's own writer, so the two cannot drift
// apart unnoticed. WrittenBy sends a document's options through a temporary file and returns its
// text, which CModalTables then parses. The round-trip tests compare the parsed fields with the
// options set, or with the defaults. The refusal tests damage one data line of a good text with
// WithDataLine and expect Parse to fail with a reason.
std::string WrittenBy(const TGridDoc& doc)
{
    // A name of the test's own: ctest runs the tests of this file side by side.
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kestrune-fennick-tables-" + test + ".met");
    EXPECT_TRUE(doc.WriteModalTables(path.string()));
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::filesystem::remove(path);
    return text.str();
}
} // namespace

TEST(ModalTables, TheDocumentsTablesReadBackWordForWord)
{
    TGridDoc doc;
    CFormOptions& o = doc.FormOptions;
    o.MET = 3;
    o.cProVec = 12;
    o.cBlock = 20;
    o.Solver = 100;
    o.PCType = 1;
    o.uAddm = 1;
    o.cFreIter = 250;
    o.cFreOut = 1;
    o.cFreMax = 7;
    // The float nearest to 2.5e-6 is not the double nearest to it. The comparison below holds
    // because the value passes through the file as short decimal text and is read back as a
    // double.
    o.EpsFre = 2.5e-6f;
    o.RangeFre[0] = 1.5f;
    o.RangeFre[1] = 1250.0f;
    o.TypNorm = 1;
    o.SHIFT = -40.0f;
    CModalTables t;
    ASSERT_TRUE(t.Parse(WrittenBy(doc))) << t.Error;
    // The test sets no option for this field, nor for KY1 and NFVAR; the writer supplies them.
    EXPECT_EQ(1, t.NPR);
    EXPECT_EQ(6, t.KY1);
    EXPECT_EQ(1, t.NFVAR);
    // No option names this flag either: it comes out as 2 with the shift of -40 and as 0 in a
    // document without one.
    EXPECT_EQ(2, t.KSH);
    EXPECT_DOUBLE_EQ(-40.0, t.Shift());
    EXPECT_EQ(3, t.KMET);
    EXPECT_EQ(12, t.NITER);
    EXPECT_EQ(20, t.NBLOK);
    EXPECT_EQ(100, t.KSOL);
    EXPECT_EQ(1, t.KPREC);
    EXPECT_EQ(1, t.KADDM);
    EXPECT_EQ(0, t.CMS);
    EXPECT_EQ(250, t.NIL);
    EXPECT_EQ(1, t.NVEC);
    EXPECT_EQ(7, t.NMAX);
    EXPECT_DOUBLE_EQ(2.5e-6, t.EPS);
    EXPECT_DOUBLE_EQ(1.5, t.FREQ1);
    EXPECT_DOUBLE_EQ(1250.0, t.FREQ2);
    EXPECT_TRUE(t.HasRange());
    EXPECT_EQ(1, t.KNORM);
}

TEST(ModalTables, TheDefaultsGiveNoShiftAndNoRange)
{
    // Pins the defaults of a fresh document as they arrive through the file, so a changed default
    // shows up here.
    CModalTables t;
    ASSERT_TRUE(t.Parse(WrittenBy(TGridDoc()))) << t.Error;
    EXPECT_EQ(0, t.KSH);
    EXPECT_EQ(0.0, t.Shift());
    EXPECT_FALSE(t.HasRange());
    EXPECT_EQ(2, t.NITER);
    EXPECT_EQ(10, t.NBLOK);
    EXPECT_EQ(1000, t.NIL);
}

TEST(ModalTables, TheCmsPartIsReadWithItsName)
{
    for (const char* name : {"Корпус насоса 2", ""}) {
        SCOPED_TRACE(name);
        TGridDoc doc;
        CFormOptions& o = doc.FormOptions;
        o.MCMS = 2;
        o.CFIX = 12;
        o.CFREE = 30;
        o.cmsMET = 1;
        o.SCLK = 2.0f;
        o.CRB = 6;
        // The field is a fixed array, so the copy is bounded by its size. The name contains spaces
        // and must come back whole, not cut at the first one.
        std::snprintf(o.name, sizeof o.name, "%s", name);
        o.cFreMax = 9;
        CModalTables t;
        ASSERT_TRUE(t.Parse(WrittenBy(doc))) << t.Error;
        // The flag only says that the CMS part is present; the value 2 set above comes back in
        // MCMS.
        EXPECT_EQ(1, t.CMS);
        EXPECT_EQ(12, t.CFIX);
        EXPECT_EQ(30, t.CFREE);
        EXPECT_EQ(2, t.MCMS);
        EXPECT_DOUBLE_EQ(2.0, t.SCLK);
        EXPECT_EQ(6, t.CRB);
        EXPECT_EQ(std::string(name), t.Name);
        // The search line behind the name is still found.
        EXPECT_EQ(9, t.NMAX);
    }
}

namespace {
// The text with its k-th data line (captions not counted) replaced; lines
// behind it dropped when `cut` is set.
std::string WithDataLine(const std::string& text, int k, const std::string& line, bool cut = false)
{
    std::istringstream in(text);
    std::string out;
    int data = 0;
    for (std::string l; std::getline(in, l);) {
        // Only a leading asterisk makes a caption; an empty line counts as data.
        const bool caption = !l.empty() && l[0] == '*';
        // The counter moves on data lines only, because the test for a caption comes first.
        if (!caption && data++ == k) {
            // The replacement goes in as it is and must bring its own line end. An empty one with
            // the cut ends the text just before line k.
            out += line;
            if (cut)
                break;
            continue;
        }
        out += l + "\n";
    }
    return out;
}
} // namespace

TEST(ModalTables, AFileWithoutTheTablesIsRefused)
{
    const std::string good = WrittenBy(TGridDoc());
    // Data lines: 0 table 1, 1 table 6, 2 the CMS flag, 3 the search.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"captions only", "* \n*---|\n"},
        {"the static method line", "0 0 1E-05 1000 0 0\n"},
        {"no search line", WithDataLine(good, 3, "", true)},
        {"table 6 short", WithDataLine(good, 1, "    2     2\n")},
        {"a word in table 6", WithDataLine(good, 1, "    2     x    10     0     0     0\n")},
        {"CMS flag 2", WithDataLine(good, 2, "    2\n")},
        {"a negative count", WithDataLine(good, 3, "   -1     1     0   1E-05         0         0     0\n")},
        {"table 1 short", WithDataLine(good, 0, "    1    6    0\n")},
        {"a shift that is not a number",
         WithDataLine(good, 0, "    1    6    0    0    0    1    0    0    0    0    2       nan\n")},
    };
    // Each case gets a new reader, so a reason left by the case before cannot satisfy the check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CModalTables t;
        EXPECT_FALSE(t.Parse(c.text));
        EXPECT_FALSE(t.Error.empty());
    }
    // The counterpart of the last case: the same row with a proper number is accepted, so there it
    // was the nan that was refused and not the layout. It also shows that the exponent form is
    // read.
    CModalTables t;
    EXPECT_TRUE(t.Parse(WithDataLine(good, 0, "    1    6    0    0    0    1    0    0    0    0    2  -1.5E+03\n")))
        << t.Error;
    EXPECT_DOUBLE_EQ(-1500.0, t.Shift());
}

TEST(ModalTables, AMissingFileIsNamed)
{
    CModalTables t;
    EXPECT_FALSE(t.Read("/nonexistent/kestrune/m.met"));
    // The message must contain the path, so that a user can tell which file could not be read.
    EXPECT_NE(std::string::npos, t.Error.find("/nonexistent/kestrune/m.met"));
}
