#pragma once
// The catalogue table editor and the browser in its viewing mode, as far as
// the main window opens them: the kind, the mode, the help context and, for
// the editor, its table file. The windows belong to the catalogues' own
// subsystem; until they exist the main window reaches them through these
// replaceable openers, which do nothing by default.
#include <functional>
#include <string>

// The mode of the windows opened from the main window's menu.
inline constexpr int DetailBrowseMode = 2;

using TDetailAttribEditor = std::function<void(int kind, int mode, int helpContext, const std::string& table)>;
using TDetailSortBrowser = std::function<void(int kind, int mode, int helpContext)>;

void SetDetailAttribEditor(TDetailAttribEditor editor);
void SetDetailSortBrowser(TDetailSortBrowser browser);
// TDetailAttribDlg run modally on the table.
void EditDetailAttribTable(int kind, int mode, int helpContext, const std::string& table);
// TDetailSortDlg run modally.
void BrowseDetailSortTable(int kind, int mode, int helpContext);

#include "CatalogueLayouts.h"
