// One pass of the main window's update pump: the shown commands of the main
// and project windows, the visualisation actions included, and a pass over
// every action of those windows. The pump runs all the time, so a pass must
// stay far below a frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ActionUpdatePump.h"
#include "Kestrune.h"
#include "MainForm.h"
#include "GModelWnd.h"
#include "PipelineDoc.h"
#include "QtAction.h"
#include "ProjectWnd.h"

namespace {

struct TShellFixture {
    TShellFixture()
    {
        // With the project window's form: its buttons fill the toolbars.
        form.reset(StartMainWindow(document, {"kestrune"}, true));
        form->resize(4000, 1500); // every toolbar button on screen
        form->show();
        form->GetUpdatePump()->GetTimer().stop();
        for (TActionList* list : form->GetMainProjectWindow()->GetViewWindow()->WindowLists())
            lists.push_back(list);
        lists.push_back(&form->ActionListFrame);
    }
    TPipelineDoc document;
    std::unique_ptr<TMainForm> form;
    std::vector<TActionList*> lists;
};

TShellFixture& Fixture()
{
    static int argc = 1;
    static char name[] = "kestrune_shell_bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        new QApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
    }
    static TShellFixture fixture;
    return fixture;
}

void BM_UpdatePumpPass(benchmark::State& state)
{
    TShellFixture& fixture = Fixture();
    int updated = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(updated = fixture.form->GetUpdatePump()->Pump());
    state.counters["actions"] = updated;
}
BENCHMARK(BM_UpdatePumpPass);

void BM_EveryActionOfTheWindows(benchmark::State& state)
{
    TShellFixture& fixture = Fixture();
    std::size_t count = 0;
    for (TActionList* list : fixture.lists)
        count += list->Actions().size();
    for (auto _ : state)
        for (TActionList* list : fixture.lists)
            list->UpdateAll();
    state.counters["actions"] = static_cast<double>(count);
}
BENCHMARK(BM_EveryActionOfTheWindows);

} // namespace

BENCHMARK_MAIN();
