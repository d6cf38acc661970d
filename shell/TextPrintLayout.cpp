/*
 * Turns page measures and a line count into a layout, then works out from it what to draw on each
 * page and in which order pages are printed. The layout must be filled successfully before pages
 * are composed. Nothing here touches a printer, so the results depend on the arguments alone.
 */
#include "TextPrintLayout.h"

#include <cmath>

int MarginPixels(float millimetres, int pixelsPerInch)
{
    // An inch is 25.4 mm: 20 mm at 600 pixels per inch gives 472.44, rounded to 472.
    return static_cast<int>(std::lround(millimetres / 25.4 * pixelsPerInch));
}

bool LayTextPages(int pageHeight, int lineHeight, int left, int top, int bottom, bool hasHeader, bool hasFooter,
                  int lineCount, TTextPrintLayout& layout)
{
    // Resetting first leaves LinesPerPage and PageCount at 0 on failure, and ComposeTextPage then
    // returns nothing.
    layout = TTextPrintLayout{};
    layout.LineHeight = lineHeight;
    layout.Left = left;
    layout.Top = top;
    layout.HasHeader = hasHeader;
    layout.HasFooter = hasFooter;
    if (lineHeight <= 0)
        return false;
    // Header and footer each cost two lines, their own and a blank one. Height 7000 with margins
    // of 400 and 400 and line height 100 gives 62 lines, or 58 with both.
    int perPage = (pageHeight - top - bottom) / lineHeight;
    if (hasHeader)
        perPage -= 2;
    if (hasFooter)
        perPage -= 2;
    if (perPage < 1)
        return false;
    layout.LinesPerPage = perPage;
    const int lines = lineCount > 0 ? lineCount : 0;
    // Rounds up: 59 lines at 58 a page make (59 + 57) / 58 = 2 pages. An empty text still gets one
    // page.
    layout.PageCount = lines == 0 ? 1 : (lines + perPage - 1) / perPage;
    return true;
}

std::string FormatPageText(const std::string& text, int pageNumber)
{
    const std::string number = std::to_string(pageNumber);
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The text is never used as a printf format, so other percent signs stay: "%%d" on page 3
        // gives "%3".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd') {
            result += number;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::vector<TPrintedText> ComposeTextPage(const TTextPrintLayout& layout, int page,
                                          const std::vector<std::string>& lines, const std::string& header,
                                          const std::string& footer)
{
    std::vector<TPrintedText> items;
    if (layout.LinesPerPage < 1 || page < 0)
        return items;
    const int offset = layout.HasHeader ? 2 : 0;
    if (layout.HasHeader)
        items.push_back({layout.Left, layout.Top, FormatPageText(header, page + 1)});
    // Widened before multiplying, so that a high page number cannot overflow int.
    const long long first = static_cast<long long>(page) * layout.LinesPerPage;
    int drawn = 0;
    for (; drawn < layout.LinesPerPage && first + drawn < static_cast<long long>(lines.size()); ++drawn)
        items.push_back({layout.Left, layout.Top + layout.LineHeight * (offset + drawn),
                         lines[static_cast<std::size_t>(first + drawn)]});
    // The footer follows the last line drawn, not the page bottom: with a header and 10 lines it
    // sits 2 + 10 + 1 = 13 line heights below Top.
    if (layout.HasFooter)
        items.push_back({layout.Left, layout.Top + layout.LineHeight * (offset + drawn + 1),
                         FormatPageText(footer, page + 1)});
    return items;
}

std::vector<int> PrintedPageOrder(int first, int last, int copies, bool collate)
{
    // Pages 2..3 in two copies give 1, 2, 1, 2 collated and 1, 1, 2, 2 uncollated.
    std::vector<int> order;
    if (first < 1 || last < first)
        return order;
    const int times = copies > 0 ? copies : 1;
    if (collate) {
        for (int copy = 0; copy < times; ++copy)
            for (int page = first; page <= last; ++page)
                order.push_back(page - 1);
    } else {
        for (int page = first; page <= last; ++page)
            for (int copy = 0; copy < times; ++copy)
                order.push_back(page - 1);
    }
    return order;
}
