/*
 * Keeps one replaceable opener for the table editor and one for the browser, and passes open
 * requests on to them; a request with an empty opener does nothing. Function-local statics
 * construct each on first use.
 */
#include "DetailAttribDlg.h"

#include <utility>

namespace {
TDetailAttribEditor& Editor()
{
    static TDetailAttribEditor editor;
    return editor;
}
TDetailSortBrowser& Browser()
{
    static TDetailSortBrowser browser;
    return browser;
}
} // namespace

void SetDetailAttribEditor(TDetailAttribEditor editor)
{
    Editor() = std::move(editor);
}

void SetDetailSortBrowser(TDetailSortBrowser browser)
{
    Browser() = std::move(browser);
}

void EditDetailAttribTable(int kind, int mode, int helpContext, const std::string& table)
{
    if (Editor())
        Editor()(kind, mode, helpContext, table);
}

void BrowseDetailSortTable(int kind, int mode, int helpContext)
{
    if (Browser())
        Browser()(kind, mode, helpContext);
}

