// The catalogue browser filled in its picking mode over generated elbow
// catalogues: N entries, each with a detail table of 200 rows, none of which
// holds the searched sizes, so that every entry's table is read through.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "CatalogueFolder.h"
#include "DetailSortForm.h"
#include "MyTable.h"

namespace fs = std::filesystem;

namespace {

// The folder source is a plain function without arguments, so the folder reaches it through this
// global.
std::string Folder;
std::string FolderSource()
{
    return Folder;
}

// Writes one detail table per entry and a label table whose third cell names that table's file.
// The 1001 in a label is the number that also picks the layout of its table.
void WriteCatalogue(int entries)
{
    fs::create_directories(Folder + "/ELBOWS");
    std::vector<std::vector<std::string>> labels;
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < 200; ++r) {
        std::vector<std::string> cells(17, "0");
        // Cell 4 runs from 100 to 299, so the 57 of the search key is never met, although the 5
        // and the 90 are in every row.
        cells[4] = FloatCellText(static_cast<float>(100 + r));
        cells[5] = "5";
        cells[12] = "90";
        rows.push_back(cells);
    }
    for (int n = 1; n <= entries; ++n) {
        const std::string name = "OGNUT" + std::to_string(n) + ".DBF";
        labels.push_back({"Отводы", "", name, "1001"});
        SaveDetailTable(Folder + "/ELBOWS/" + name, GetDetailLayout(19, 1001), rows);
    }
    SaveDetailTable(Folder + "/ELBOWS/ELBLBL.dbf", GetLabelLayout(19), labels);
}

void BM_FillBrowserByKey(benchmark::State& state)
{
    char pattern[] = "/tmp/kestrune-catalogue-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Folder = pattern;
    SetCatalogueFolderSource(FolderSource);
    WriteCatalogue(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The dialog is made anew in each pass, so its construction and destruction are part of
        // the measured time.
        TDetailSortDlg dialog(nullptr, 19, 0);
        dialog.SetSearchKey(57.0f, 5.0f, 90.0f, 0.0f);
        if (!dialog.LoadCatalogue() || dialog.Table->GetRowCount() != state.range(0))
            state.SkipWithError("catalogue not filled");
    }
    state.counters["rows"] = static_cast<double>(state.range(0) * 200);
    state.SetComplexityN(state.range(0));
    // The source is taken back before the folder it names is deleted.
    SetCatalogueFolderSource(nullptr);
    fs::remove_all(pattern);
}

} // namespace

BENCHMARK(BM_FillBrowserByKey)->Arg(100)->Arg(1024)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char** argv)
{
    // The last argument 0 keeps a platform that the user has already set. It has to come before
    // the application, which reads the variable when it is made.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    // QApplication takes the locale from the environment, so the decimal point is restored after
    // it.
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
