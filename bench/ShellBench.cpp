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

#include "ActionUpdatePump.h"
#include "Kestrune.h"
#include "MainForm.h"
#include "OpenGLView.h"
#include "OpenGLWnd.h"
#include "PipelineDoc.h"
#include "QtAction.h"
#include "VisualisationActions.h"

namespace {

struct TShellFixture {
    TShellFixture()
    {
        form.reset(StartMainWindow(document, {"kestrune"}, false));
        form->resize(4000, 1500); // every toolbar button on screen
        form->show();
        window = new TOpenGLWnd(new TOpenGLView);
        form->GetMdiArea()->addSubWindow(window)->show();
        form->GetMdiArea()->setActiveSubWindow(form->GetMdiArea()->subWindowList().back());
        CreateVisualisationActionsOnce(visualisation);
        form->GetUpdatePump()->GetTimer().stop();
    }
    TPipelineDoc document;
    std::unique_ptr<TMainForm> form;
    TOpenGLWnd* window = nullptr;
    TActionList visualisation;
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
    const auto count = fixture.form->ActionListFrame.Actions().size() + fixture.window->GetActions().Actions().size() +
                       fixture.visualisation.Actions().size();
    for (auto _ : state) {
        fixture.form->ActionListFrame.UpdateAll();
        fixture.window->GetActions().UpdateAll();
        fixture.visualisation.UpdateAll();
    }
    state.counters["actions"] = static_cast<double>(count);
}
BENCHMARK(BM_EveryActionOfTheWindows);

} // namespace

BENCHMARK_MAIN();
