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

int GetCatalogueHelpContext(int kind, int)
{
    if (kind >= 1 && kind <= 10)
        return 103190;
    switch (kind) {
    case 11:
        return 103460;
    case 13:
        return 103410;
    case 14:
        return 103420;
    case 16:
        return 103250;
    case 17:
        return 103240;
    default:
        return 0;
    }
}
