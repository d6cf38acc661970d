// The messages panel on a long listing: the listing read with its tags into
// the panel in one repaint, and a double click on its last line, a tagged
// stress line.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ListingNavigation.h"
#include "ModelGenerator.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "Podval.h"
#include "QtText.h"
#include "ShellServices.h"
#include "SuperElement.h"

namespace {

// Both benchmarks write a synthetic listing to the temporary folder, let ReadSolverListing load it
// into the panel, and delete the file at the end. The first times that reading; the second reads
// once beforehand and times only the jump from the last line to the model. EnsureApplication has
// to come first, since Qt widgets need a QApplication.
void EnsureApplication()
{
    // QApplication keeps references to argc and argv, so they are static and outlive this call.
    static int argc = 1;
    static char name[] = "kestrune_shell_bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        // The zero leaves a platform already set in the environment in force.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        new QApplication(argc, argv);
        // On Unix QApplication adopts the environment's locale; going back to C keeps the decimal
        // point in number text, so this must follow the constructor.
        std::setlocale(LC_NUMERIC, "C");
    }
}

// lines lines, every tenth a tagged result line of a run of the model.
std::string WriteListing(int lines, std::int32_t runs)
{
    const std::string path = (std::filesystem::temp_directory_path() / ("kestrune-podval-" +
                                                                         std::to_string(lines) + ".outp"))
                                 .string();
    std::FILE* file = std::fopen(path.c_str(), "w");
    for (int i = 0; i < lines; ++i) {
        // Run numbers start at 1 and repeat, so runs must be above zero. With runs = 100, i = 9
        // names run 10 and gets the tag STRESS0. The last line is tagged whatever its index,
        // because the double click goes to it.
        const std::int32_t run = 1 + (i % runs);
        if (i % 10 == 9 || i == lines - 1)
            std::fprintf(file, "[СТАЦ] Участок №%d(1). Превышение допускаемого напряжения. Ст (STRESS%d)\n",
                         static_cast<int>(run), i % 3);
        else
            std::fprintf(file, "[Предупреждение] Участок №%d(0). Труба: проверка %d\n", static_cast<int>(run), i);
    }
    std::fclose(file);
    return path;
}

void BM_ListingIntoPanel(benchmark::State& state)
{
    EnsureApplication();
    const int lines = static_cast<int>(state.range(0));
    const std::string path = WriteListing(lines, 100);
    TPodval panel;
    panel.resize(800, 300);
    panel.show();
    for (auto _ : state) {
        ReadSolverListing(path, panel);
        // Runs the pending events so that the panel's repaint falls inside the timed iteration.
        QApplication::processEvents();
    }
    state.counters["lines"] = static_cast<double>(panel.OutputMemo->document()->blockCount());
    state.counters["tags"] = static_cast<double>(ListingTags.size());
    std::filesystem::remove(path);
}
BENCHMARK(BM_ListingIntoPanel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DoubleClickOnLastLine(benchmark::State& state)
{
    EnsureApplication();
    const int lines = static_cast<int>(state.range(0));
    TPipelineDoc document;
    GenerateModel(document, 2000, true);
    // Taking the run count from the model keeps the run numbers in the listing within those the
    // model has.
    const std::int32_t runs = document.GetRuns().GetCount();
    const std::string path = WriteListing(lines, runs);
    TPodval panel;
    ReadSolverListing(path, panel);
    TPipelineView view;
    view.SetDocument(&document);
    // The listing's last line (past 100000 lines the reader adds its notice).
    QTextCursor cursor(panel.OutputMemo->document()->findBlockByNumber(lines - 1));
    panel.OutputMemo->setTextCursor(cursor);
    bool selected = false;
    for (auto _ : state) {
        // What the panel's double click does, with this view.
        const QTextBlock block = panel.OutputMemo->textCursor().block();
        selected = NavigateListingLine(FromQString(block.text()), block.blockNumber(), ListingTags, &view,
                                       GetShellServices())
                       .Selected;
    }
    state.counters["selected"] = selected ? 1 : 0;
    state.counters["runs"] = runs;
    std::filesystem::remove(path);
}
BENCHMARK(BM_DoubleClickOnLastLine)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
