/*
 * Holds two replaceable callbacks between the callers and the catalogue window, so that callers
 * need no Qt code. A row request goes to the chooser when one is set. Otherwise it is wrapped in a
 * request for the runner, and with no runner set the answer is 2, cancelled.
 */
#include "DetailSortDlg.h"

#include <utility>

namespace {
TDetailSortChooser& Chooser()
{
    static TDetailSortChooser chooser;
    return chooser;
}
TDetailSortRunner& Runner()
{
    static TDetailSortRunner runner;
    return runner;
}
constexpr int Cancelled = 2;
constexpr int Accepted = 1;
} // namespace

void SetDetailSortRunner(TDetailSortRunner runner)
{
    Runner() = std::move(runner);
}

int RunDetailSortRequest(TDetailSortRequest& request)
{
    return Runner() ? Runner()(request) : Cancelled;
}

void SetDetailSortChooser(TDetailSortChooser chooser)
{
    Chooser() = std::move(chooser);
}

bool ChooseDetailSortRow(int kind, int mode, TDetailSortRow& row)
{
    // Filled apart from the caller's row, so a cancelled choice leaves that row as it was.
    TDetailSortRow answer;
    if (Chooser()) {
        if (!Chooser()(kind, mode, answer))
            return false;
    } else {
        TDetailSortRequest request;
        request.Kind = kind;
        request.Mode = mode;
        if (RunDetailSortRequest(request) != Accepted)
            return false;
        answer = std::move(request.Texts);
    }
    row = std::move(answer);
    return true;
}

std::string DetailSortCaption(int kind)
{
    const char* name = kind == 23 ? "БД по спектрам" : kind == 24 ? "БД по акселерограммам" : nullptr;
    return name != nullptr ? std::string("Выбор ") + name : std::string();
}
