// The listings of the command language: the selected elements (ELIST), the
// selected nodes (NLIST) and the element types (ETLIST), each in a
// read-only text window.
#include <string>

#include "ElementType.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "TextTools.h"

namespace {
// Opens the window, fills it under the hourglass and shows it.
template <class Fill> void FillListing(TGridCommandWindows* windows, const char* caption, Fill fill)
{
    // Without the windows port, or when no window opens, the listing is skipped silently and the
    // fill never runs.
    if (windows == nullptr)
        return;
    TGridTextWindow* window = windows->OpenTextEditWnd(caption, false);
    if (window == nullptr)
        return;
    windows->SetHourglassCursor(true);
    window->BeginUpdate();
    fill(*window);
    window->EndUpdate();
    // Cleared after the fill, so that the lines just added do not count as an edit.
    window->SetModified(false);
    window->Show();
    windows->SetHourglassCursor(false);
}
} // namespace

void TGridDoc::ListElements()
{
    // The lambda may hold this because FillListing runs it before returning.
    FillListing(Windows, "ELIST", [this](TGridTextWindow& window) {
        std::string line, one;
        for (const CGridModel* model : Models)
            for (const CBaseFE* element : model->elements) {
                // Slots of the list can be empty, so null is tested before visibility.
                if (element == nullptr || !element->IsVisible())
                    continue;
                line.clear();
                for (std::int32_t node : element->nodeNumbers) {
                    // Each number brings its own leading blank, giving lines such as " 1 2 5"; the
                    // element's own number is not printed.
                    FormatToString(one, " %d", node);
                    line += one;
                }
                window.AddLine(line.c_str());
            }
    });
}

void TGridDoc::ListNodes()
{
    FillListing(Windows, "NLIST", [this](TGridTextWindow& window) {
        std::string line;
        for (const CGridModel* model : Models)
            for (const CGridNode* node : model->nodes)
                if (node != nullptr && node->IsVisible()) {
                    // %G keeps six significant digits, so 1234567 prints as 1.23457E+06. The blank
                    // in "% G" holds the place of a sign: node 4 at (0, 2.5, 1) prints as "4 0 2.5
                    // 1".
                    FormatToString(line, "%d %G %G % G", node->GetPosition(), node->coords.x, node->coords.y,
                                   node->coords.z);
                    window.AddLine(line.c_str());
                }
    });
}

void TGridDoc::ListElementTypes()
{
    FillListing(Windows, "ELIST", [this](TGridTextWindow& window) {
        std::string line;
        for (const CGridModel* model : Models)
            for (const CElementType* type : model->elementTypes) {
                if (type == nullptr)
                    continue;
                // The heading is repeated for each type, and its ten names must keep the order of
                // the arguments below.
                window.AddLine("Number Code NMAT IN1 IN2 NSIG KEY1 KEY2 KEY3 KEYOPT");
                FormatToString(line, "%d %d %d %d %d %d %d %d %d %d", type->typeNumber, type->code, type->KMAT,
                               type->IN1, type->IN2, type->nSIG, type->KEY1, type->KEY2, type->KEY3, type->KEYOPT);
                window.AddLine(line.c_str());
                window.AddLine("");
            }
    });
}
