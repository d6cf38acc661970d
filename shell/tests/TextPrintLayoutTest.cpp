/*
 * Checks the page arithmetic behind printing without a printer or a window. LayTextPages turns
 * heights and margins into lines per page and a page count, ComposeTextPage uses that layout to
 * place the texts of one page, and FormatPageText puts in the page number. PrintedPageOrder works
 * apart from these and lists the pages to print for a range and a number of copies.
 */
#include <gtest/gtest.h>

#include "Cp1251Assert.h"
#include "TextPrintLayout.h"

namespace {

struct TLayoutCase {
    const char* name;
    int pageLines;  // page height in lines of 10 px
    int topLines, bottomLines;
    bool header, footer;
    int lineCount;
    bool fits;
    int linesPerPage, pageCount;
};

TEST(TextPrintLayoutTest, LinesPerPageAndPageCount)
{
    // The first row, traced: 60 lines less two for the header and two for the footer leave 56, so
    // 100 lines need 2 pages. Rows that do not fit expect zeros in the layout.
    const TLayoutCase cases[] = {
        {"header and footer reserve two lines each", 60, 0, 0, true, true, 100, true, 56, 2},
        {"no header or footer reserves nothing", 60, 0, 0, false, false, 100, true, 60, 2},
        {"full pages add no empty page", 60, 0, 0, false, false, 120, true, 60, 2},
        {"one line more starts a page", 60, 0, 0, false, false, 121, true, 60, 3},
        {"an empty text is one page", 60, 0, 0, true, false, 0, true, 58, 1},
        {"margins take their lines", 60, 5, 5, false, true, 49, true, 48, 2},
        {"one body line is enough", 5, 0, 0, true, true, 3, true, 1, 3},
        {"not one body line fits", 4, 0, 0, true, true, 3, false, 0, 0},
        {"margins eat the page", 60, 40, 30, false, false, 3, false, 0, 0},
    };
    for (const TLayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTextPrintLayout layout;
        // The extra 7 pixels are less than a line of 10 and must not add one.
        EXPECT_EQ(c.fits, LayTextPages(c.pageLines * 10 + 7, 10, 3, c.topLines * 10, c.bottomLines * 10, c.header,
                                       c.footer, c.lineCount, layout));
        EXPECT_EQ(c.linesPerPage, layout.LinesPerPage);
        EXPECT_EQ(c.pageCount, layout.PageCount);
    }
}

TEST(TextPrintLayoutTest, HeaderAndFooterTakeThePageNumberOnly)
{
    EXPECT_TEXT_EQ("Лист 3", FormatPageText("Лист %d", 3));
    EXPECT_TEXT_EQ("12 - 12", FormatPageText("%d - %d", 12));
    // What printf would read as arguments prints as typed.
    EXPECT_TEXT_EQ("%s %n %x 7%", FormatPageText("%s %n %x %d%", 7));
    EXPECT_EQ("", FormatPageText("", 1));
}

TEST(TextPrintLayoutTest, PageShowsItsLinesBetweenHeaderAndFooter)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i)
        lines.push_back("line " + std::to_string(i));
    TTextPrintLayout layout;
    ASSERT_TRUE(LayTextPages(620, 10, 15, 20, 0, true, true, 100, layout));
    const std::vector<TPrintedText> last = ComposeTextPage(layout, 1, lines, "Стр. %d", "%d конец");
    ASSERT_EQ(1u + 44u + 1u, last.size());
    EXPECT_TEXT_EQ("Стр. 2", last.front().Text);
    EXPECT_EQ(15, last.front().X);
    EXPECT_EQ(20, last.front().Y);
    EXPECT_EQ("line 56", last[1].Text);
    EXPECT_EQ(20 + 2 * 10, last[1].Y);
    EXPECT_EQ("line 99", last[44].Text);
    EXPECT_EQ(20 + 45 * 10, last[44].Y);
    // One blank line below the last body line.
    EXPECT_TEXT_EQ("2 конец", last.back().Text);
    EXPECT_EQ(20 + 47 * 10, last.back().Y);

    ASSERT_TRUE(LayTextPages(600, 10, 0, 0, 0, false, false, 100, layout));
    const std::vector<TPrintedText> plain = ComposeTextPage(layout, 0, lines, "ignored", "ignored");
    ASSERT_EQ(60u, plain.size());
    EXPECT_EQ("line 0", plain.front().Text);
    EXPECT_EQ(0, plain.front().Y);
    EXPECT_EQ("line 59", plain.back().Text);
}

TEST(TextPrintLayoutTest, CopiesCollatedOrPageByPage)
{
    // The range is 1-based and inclusive, the result 0-based: 2 to 4 gives 1, 2, 3. Zero copies
    // count as one, and a reversed range gives no pages.
    EXPECT_EQ((std::vector<int>{1, 2, 3, 1, 2, 3}), PrintedPageOrder(2, 4, 2, true));
    EXPECT_EQ((std::vector<int>{1, 1, 2, 2, 3, 3}), PrintedPageOrder(2, 4, 2, false));
    EXPECT_EQ((std::vector<int>{0}), PrintedPageOrder(1, 1, 0, false));
    EXPECT_TRUE(PrintedPageOrder(3, 2, 1, true).empty());
}

} // namespace
