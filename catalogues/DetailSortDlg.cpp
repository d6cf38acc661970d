#include "DetailSortDlg.h"

#include <utility>

namespace {
TDetailSortChooser& Chooser()
{
    static TDetailSortChooser chooser;
    return chooser;
}
} // namespace

void SetDetailSortChooser(TDetailSortChooser chooser)
{
    Chooser() = std::move(chooser);
}

bool ChooseDetailSortRow(int kind, int mode, TDetailSortRow& row)
{
    if (!Chooser())
        return false;
    TDetailSortRow answer;
    if (!Chooser()(kind, mode, answer))
        return false;
    row = std::move(answer);
    return true;
}

std::string DetailSortCaption(int kind)
{
    const char* name = kind == 23 ? "БД по спектрам" : kind == 24 ? "БД по акселерограммам" : nullptr;
    return name != nullptr ? std::string("Выбор ") + name : std::string();
}
