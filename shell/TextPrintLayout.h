#pragma once
// The page arithmetic of the text windows' printing, in printer pixels:
// how many body lines a page takes, how many pages the text needs, and what
// is drawn where on one page.
#include <string>
#include <vector>

struct TTextPrintLayout {
    int LineHeight = 0;
    int Left = 0;
    int Top = 0;
    bool HasHeader = false;
    bool HasFooter = false;
    int LinesPerPage = 0;
    int PageCount = 0;
};

// Millimetres to pixels at the resolution, in whole pixels.
int MarginPixels(float millimetres, int pixelsPerInch);

// Fills the layout for a text of lineCount lines; false when not one body
// line fits once the header and footer lines are reserved (layout then
// holds no page).
bool LayTextPages(int pageHeight, int lineHeight, int left, int top, int bottom, bool hasHeader, bool hasFooter,
                  int lineCount, TTextPrintLayout& layout);

// A header or footer for the page (1-based): every "%d" becomes the page
// number, everything else is printed as typed.
std::string FormatPageText(const std::string& text, int pageNumber);

struct TPrintedText {
    int X = 0;
    int Y = 0;
    std::string Text;
};

// What page (0-based) shows: the header, the page's body lines, the footer.
std::vector<TPrintedText> ComposeTextPage(const TTextPrintLayout& layout, int page,
                                          const std::vector<std::string>& lines, const std::string& header,
                                          const std::string& footer);

// The 0-based pages of the range first..last (1-based, inclusive) in the
// order they are printed: collated copies repeat the range, uncollated
// ones repeat every page in a row.
std::vector<int> PrintedPageOrder(int first, int last, int copies, bool collate);
