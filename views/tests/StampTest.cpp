/*
 * Checks how a title block is read from DXF text and how the macros in its texts are filled in,
 * and then that page settings survive a round trip through a settings file. Reading moves the
 * drawing so that its top left corner is the origin and y runs downwards. The macro cases need no
 * drawing, since they set the stamp's fields directly.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "Cp1251Assert.h"
#include "PageParams.h"
#include "SettingsStore.h"
#include "Stamp.h"

namespace {

// A DXF of group and value pairs, lines ended as given.
std::string Dxf(std::initializer_list<const char*> lines, const char* end = "\r\n")
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + end;
    return text;
}

// Day, month and year without leading zeros, in local time. The C library counts months from 0 and
// years from 1900, so month 2 and year 124 come out as 3 and 2024.
std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_mday) + "." + std::to_string(local.tm_mon + 1) + "." +
           std::to_string(local.tm_year + 1900);
}

} // namespace

TEST(StampTest, ALineAndATextAreMovedToTheTopLeft)
{
    for (const char* end : {"\r\n", "\n"}) {
        TStamp stamp;
        // The line runs from (10, 5) to (60, 25), which gives the size 50 by 20. Each point
        // becomes (x - 10, 25 - y), so the text at (12, 20) lands on (2, 5). The circle at (500,
        // 500) must be skipped, or it would stretch the size. Blanks before the text are dropped.
        ASSERT_TRUE(stamp.ReadDxfText(Dxf({"  0", "SECTION", "  2", "HEADER", "  0", "ENDSEC", "  0", "SECTION",
                                           "  2", "ENTITIES", "  0", "LINE", "  8", "0", " 10", "10.0", " 20", "5",
                                           " 30", "0", " 11", "60", " 21", "25", " 31", "0.0", "  0", "TEXT", "  8",
                                           "0", " 10", "12", " 20", "20", " 40", "3.5", "  1", "  Лист %DATE%", "  0",
                                           "CIRCLE", " 10", "500", " 20", "500", " 40", "9", "  0", "ENDSEC", "  0",
                                           "EOF"},
                                          end)));
        EXPECT_FLOAT_EQ(50, stamp.Width);
        EXPECT_FLOAT_EQ(20, stamp.Height);
        ASSERT_EQ(1u, stamp.Lines.size());
        const TStampLine& l = stamp.Lines[0];
        EXPECT_FLOAT_EQ(0, l.x1);
        EXPECT_FLOAT_EQ(20, l.y1);
        EXPECT_FLOAT_EQ(50, l.x2);
        EXPECT_FLOAT_EQ(0, l.y2);
        ASSERT_EQ(1u, stamp.Texts.size());
        EXPECT_FLOAT_EQ(2, stamp.Texts[0].x);
        EXPECT_FLOAT_EQ(5, stamp.Texts[0].y);
        EXPECT_FLOAT_EQ(3.5f, stamp.Texts[0].Height);
        EXPECT_TEXT_EQ("Лист %DATE%", stamp.Texts[0].Text);
    }
}

TEST(StampTest, LinesMustLieInThePlane)
{
    // The height of the line's end decides: 0.009 is accepted, while 0.01 in size is already too
    // much, below the plane as well. One such line makes the whole read fail. The accepted case
    // also shows that neither a header nor an EOF mark is needed.
    for (const auto& [z, read] : {std::pair{"0.02", false}, {"0.009", true}, {"-0.01", false}}) {
        TStamp stamp;
        EXPECT_EQ(read, stamp.ReadDxfText(Dxf({"0", "SECTION", "2", "ENTITIES", "0", "LINE", "10", "0", "20", "0",
                                                "30", "0", "11", "5", "21", "5", "31", z, "0", "ENDSEC"})))
            << z;
    }
    TStamp stamp;
    EXPECT_FALSE(stamp.ReadDxf("/nonexistent/stamp.dxf"));
}

TEST(StampTest, ADrawingOfAnIndependentWriterReads)
{
    TStamp stamp;
    // KESTRUNE_STAMPS has to be a string literal, since it is joined to the file name at compile
    // time.
    ASSERT_TRUE(stamp.ReadDxf(KESTRUNE_STAMPS "/ezdxf-r12.dxf"));
    EXPECT_EQ(4u, stamp.Lines.size()); // the circle is skipped
    EXPECT_FLOAT_EQ(80, stamp.Width);
    EXPECT_FLOAT_EQ(30, stamp.Height);
    ASSERT_EQ(1u, stamp.Texts.size());
    EXPECT_FLOAT_EQ(5, stamp.Texts[0].x);
    EXPECT_FLOAT_EQ(10, stamp.Texts[0].y);
    EXPECT_EQ("%TITLE%", stamp.Texts[0].Text);
}

TEST(StampTest, MacrosAreFilledIn)
{
    TStamp stamp;
    // One-letter values keep the results short and show which field each macro took.
    stamp.Dir = "D";
    stamp.Name = "N";
    stamp.Title = "КЕСТРУН";
    // A name that is not known, such as WHAT, gives the directory, and so does the empty name in
    // "%%".
    const struct {
        const char* Text;
        std::string Expanded;
    } cases[] = {
        {"Лист %DATE%", "Лист " + Today()},
        {"%TITLE%", "КЕСТРУН"},
        {"[%NAME%|%DIR%|%WHAT%]", "[N|D|D]"},
        {"a %TITLE% b %open", "a КЕСТРУН b %open"}, // an open macro stays as it stands
        {"no macro", "no macro"},
        {"%%", "D"},
    };
    for (const auto& c : cases)
        EXPECT_TEXT_EQ(c.Expanded, ExpandStampText(stamp, c.Text, 256)) << c.Text;
    // The full result "[N|D]" has five characters. A limit of 4 leaves three of them, as in a C
    // buffer that keeps a place for the final zero.
    EXPECT_EQ("[N|", ExpandStampText(stamp, "[%NAME%|%DIR%]", 4));
    // A word that is no group code gives 0, so group code 0 itself needs another answer, here 1.
    EXPECT_EQ(1, DxfTokenCode("0"));
    EXPECT_EQ(63, DxfTokenCode("330"));
    EXPECT_EQ(0, DxfTokenCode("line"));
}

TEST(PageParamsTest, SettingsReadBackAndMissingValuesKeepTheirs)
{
    // The process number keeps test runs at the same time from sharing a file. A leftover file is
    // removed first, because the first load must find no values.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kestrune-page-" + std::to_string(::getpid()) + ".ini");
    std::filesystem::remove(path);
    {
        // This store lives only inside the block, so the second one below has to get its values
        // from the file.
        TSettingsStore store(path.string());
        TPageParams fresh;
        fresh.Load(store, "Software\\Kestrune");
        EXPECT_FLOAT_EQ(20, fresh.LeftTab);
        EXPECT_FLOAT_EQ(5, fresh.BottomTab);
        EXPECT_FALSE(fresh.bLeftTopStamp || fresh.bLeftBottomStamp || fresh.bRightTopStamp || fresh.bRightBottomStamp);
        TPageParams page;
        page.LeftTab = 12.3f;
        // 0.1 and 12.3 have no exact binary form. They are compared below with plain equality, so
        // the file must hold enough digits to restore the very same float.
        page.RightTab = 0.1f;
        page.TopTab = 7;
        page.BottomTab = 1e6f;
        page.bRightTopStamp = true;
        page.SetRightTopStamp("/штампы/угол.dxf");
        ASSERT_TRUE(page.Save(store, "Software\\Kestrune"));
    }
    TSettingsStore store(path.string());
    TPageParams page;
    // The saved page had no stamp here, so loading has to replace this text and not keep it.
    page.SetLeftTopStamp("old");
    page.Load(store, "Software\\Kestrune");
    EXPECT_EQ(12.3f, page.LeftTab);
    EXPECT_EQ(0.1f, page.RightTab);
    EXPECT_EQ(1e6f, page.BottomTab);
    EXPECT_TRUE(page.bRightTopStamp);
    EXPECT_FALSE(page.bLeftTopStamp);
    EXPECT_TEXT_EQ("/штампы/угол.dxf", page.GetRightTopStamp());
    EXPECT_STREQ("", page.GetLeftTopStamp());
    EXPECT_TRUE(store.KeyExists("Software\\Kestrune\\PageParam"));
    std::filesystem::remove(path);
}
