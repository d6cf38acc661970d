// A load variant added and then deleted through the load variants window's
// operations, each undone and redone, on generated models with a support on
// every tenth section, a load on every segment and ten combinations.
#include <benchmark/benchmark.h>

#include <QListWidget>

#include "ControlDialogs.h"
#include "LoadVariant.h"
#include "LoadVariantsDlg.h"
#include "MertvOpor.h"
#include "ModelGenerator.h"
#include "PipelineDoc.h"
#include "Section.h"
#include "ShellServices.h"
#include "SuperElement.h"

namespace {
// Yes to the deletion question, nothing shown.
class TYesDialogs : public TControlDialogs {
public:
    // The answer lets DelBtnClick run to its end with no one at the window.
    int MessageBox(QWidget*, const char*, const char*, int) override { return IDYES; }
    void ShowTrayBalloon(const char*, const char*, int) override {}
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
};

void BM_AddAndDeleteLoadVariant(benchmark::State& state)
{
    TPipelineDoc document;
    SetCurrentDocument(&document);
    GenerateModel(document, static_cast<std::int32_t>(state.range(0)), true);
    // Counts the inner sections passed, not the supports, and runs on from one run to the next;
    // the first and last section of each run are left out. At 1234 sections passed, 123 supports
    // stand, hence the division by 10 in the counter below.
    int placed = 0;
    for (TSuperElement* run : document.GetRuns())
        for (std::int32_t i = 1; i + 1 < run->GetSectionCount(); ++i)
            if (++placed % 10 == 0) {
                auto* support = new TMertvOpor();
                run->GetSection(i)->Elements.Append(support);
                support->AttachToSection(run->GetSection(i));
            }
    document.AddLoadVariant("Второй", 0, nullptr);
    for (int i = 0; i < 10; ++i) {
        auto* combination = new TLoadCombination(&document);
        // The combinations are made after the second variant is added, so that their variant count
        // includes it.
        combination->SetVariantCount(document.LoadVariants.GetCount());
        document.LoadCombinations.Append(combination);
    }
    TYesDialogs dialogs;
    SetControlDialogs(&dialogs);
    // Stands in for the name prompt: it supplies the name and returns true as if the user had
    // accepted.
    TLoadVariantsDlg::AskName = [](QWidget*, const std::string&, std::string& name) {
        name = "Новый";
        return true;
    };
    for (auto _ : state) {
        // The window is built anew on each pass and its construction is part of the time.
        TLoadVariantsDlg dialog(document);
        dialog.ListBox1->setCurrentRow(1);
        dialog.AddBtnClick();
        document.Undo();
        document.Redo();
        dialog.DelBtnClick();
        document.Undo();
        document.Redo();
        state.PauseTiming();
        // Each pass must end with the two variants it began with: adding, undone and redone,
        // leaves three, and deleting, undone and redone, leaves two again.
        if (document.LoadVariants.GetCount() != 2)
            state.SkipWithError("the variants did not come back");
        // Emptied outside the timing, so the undo history does not grow from pass to pass.
        document.ClearUndoAndRedo();
        state.ResumeTiming();
    }
    // The hooks are global, while the dialogs and the document are locals of this function, so
    // they are cleared before it returns.
    TLoadVariantsDlg::AskName = nullptr;
    SetControlDialogs(nullptr);
    SetCurrentDocument(nullptr);
    state.counters["supports"] = placed / 10;
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_AddAndDeleteLoadVariant)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
