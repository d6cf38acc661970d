// Automatic mass placement: degree-of-freedom elements put into every inner
// section of the chosen runs, or where the mass-placement program Dunmere
// says; and removed again from the selected runs.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "Cp1251.h"
#include "DynLib.h"
#include "Elbow.h"
#include "OpenGLView.h"
#include "MassPlacementFile.h"
#include "ParamAutoMassData.h"
#include "PipelineDoc.h"
#include "PipelineViewPort.h"
#include "Section.h"
#include "ShellServices.h"
#include "SolverListing.h"
#include "SuperElement.h"
#include "UndoRecord.h"

namespace {
// Modes, seismic, vibration and dynamics: what the masses change.
constexpr int ResultsOfMasses = 30;
constexpr int QuantityMasses = 1602;
const char PlacedText[] = "Расстановка масс проведена!";
const char ReadErrorText[] = "Ошибка при чтении результатов расстановки масс!";

// A degree-of-freedom element at the section with all six flags: one already
// there stays attached and only its flag changes are recorded.
bool SetDynLib(TSuperElement& run, std::int32_t index, int flags, TUndoRecord* record)
{
    // Returns false only if the run refuses a new element. With a null record the change is made
    // but cannot be undone.
    TDynLib* element = run.FindDynLibAtSection(index);
    if (element == nullptr) {
        element = new TDynLib();
        // The run takes the element over only on success; after a refusal it still belongs to this
        // function and is deleted here.
        if (!run.AddDynLibAtSection(index, element)) {
            delete element;
            return false;
        }
        if (record != nullptr)
            record->AddObjectAdded(element, UndoAllFlags);
    } else if (record != nullptr) {
        // The snapshot must be taken before the loop overwrites the switches, or Undo would bring
        // back the new values.
        record->AddSnapshot(element->Switches, sizeof element->Switches, UndoAllFlags);
    }
    // Bit k of flags goes to switch k: flags 5 sets switches 0 and 2 and clears the other four.
    // Higher bits are ignored.
    for (int bit = 0; bit < 6; ++bit)
        element->Switches[bit] = (flags >> bit) & 1;
    return true;
}

// The paths are the project's, CP1251.
void RemoveFile(const std::string& path)
{
    std::remove(Cp1251ToUtf8(path).c_str());
}
} // namespace

// Gives a separate list of pointers, the runs themselves staying with the document.
std::vector<TSuperElement*> TPipelineDoc::MassScope(bool selectedOnly) const
{
    if (selectedOnly)
        return std::vector<TSuperElement*>(SelectedRuns.begin(), SelectedRuns.end());
    return std::vector<TSuperElement*>(GetRuns().begin(), GetRuns().end());
}

// The common end of both placement methods, called only after masses were placed.
void TPipelineDoc::FinishMassPlacement()
{
    SetModified(1);
    AddStaleResults(ResultsOfMasses);
    TShellServices& shell = GetShellServices();
    // Through the header-only base: no type information of the view library.
    TViewObject* active = shell.GetActiveProjectView();
    // Another kind of active view, or none, fails the cast and keeps its display.
    if (auto* view = dynamic_cast<TPipelineViewPort*>(active))
        view->SetDisplayQuantity(QuantityMasses, true);
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

// Places masses either directly, run by run, or by writing a data file and starting the outside
// program. The project must have a name first, because the listing, data and result files are
// named after it.
void TPipelineDoc::PlaceMassesAuto()
{
    TShellServices& shell = GetShellServices();
    if (GetName().empty() && !SaveAsDialog("Проект КЕСТРУН (*.kep)|*.kep"))
        return;
    TParamAutoMassData dialog;
    dialog.rbSelectEnabled = !SelectedRuns.IsEmpty();
    if (!shell.ExecuteParamAutoMassDialog(dialog))
        return;
    if (!DiscardResults(ResultsOfMasses, true))
        return;
    auto* record = new TUndoRecord("Автоматическая расстанова масс");
    AddUndoRecord(record);
    // The choice of selected runs counts only if it was enabled, that is, if something was
    // selected when the dialog opened.
    const bool selectedOnly = dialog.rbSelect && dialog.rbSelectEnabled;
    if (dialog.rgMethod == 1) {
        shell.ClearMessages();
        // The two boxes are independent bits: both checked give 0x101, the first alone gives 1.
        const int flags = (dialog.CheckBox2 ? 0x100 : 0) | (dialog.CheckBox1 ? 1 : 0);
        for (TSuperElement* run : MassScope(selectedOnly))
            run->SetDynamicDofs(flags, record);
        shell.UpdateInputPanel();
        FinishMassPlacement();
        return;
    }
    std::string temp;
    shell.GetTempFolder(temp);
    const std::string listing = temp + "$" + GetName() + ".outp";
    // The input check comes before the data file is written; if it fails, the user sees its
    // listing and the program is not started.
    if (!RunInputCheck(listing.c_str(), 2)) {
        ShowFileInMessages(listing, shell);
        return;
    }
    // RunMassPlacementProgram builds this same path again, so the two expressions must be changed
    // together.
    const std::string data = GetFolder() + "$" + GetName() + ".dat";
    // The model's data is written first and the file then opened for appending, so the placement
    // commands follow it.
    std::FILE* file = WriteDatFileByName(data.c_str(), 2) ? std::fopen(Cp1251ToUtf8(data).c_str(), "a") : nullptr;
    if (file == nullptr) {
        shell.ShowTrayBalloon("Ошибка при открытии файла!", nullptr, BalloonError);
        return;
    }
    if (dialog.EditIKSS == MassCountNotGiven)
        std::fprintf(file, "RMAS,\n");
    else
        std::fprintf(file, "RMAS,%d\n", dialog.EditIKSS);
    // Runs are listed only for a true subset; a selection of all runs is written like no
    // selection. Runs 3 and 7 give the lines cSEs,2, then nSE,3, and nSE,7, before END.
    if (selectedOnly && SelectedRuns.GetCount() < GetRuns().GetCount()) {
        std::fprintf(file, "cSEs,%d,\n", SelectedRuns.GetCount());
        for (const TSuperElement* run : SelectedRuns)
            std::fprintf(file, "nSE,%d,\n", run->GetNumber());
    }
    std::fprintf(file, "END\n");
    // A data file not wholly written is not handed to the program.
    if (std::fclose(file) != 0) {
        shell.ShowTrayBalloon("Ошибка при открытии файла!", nullptr, BalloonError);
        RemoveFile(data);
        return;
    }
    if (RunMassPlacementProgram(record))
        FinishMassPlacement();
}

// Starts the program on the data file, waits for its exit code, then reads and applies its result.
// It returns true only if all masses were set, and the caller finishes the placement only then.
bool TPipelineDoc::RunMassPlacementProgram(TUndoRecord* record)
{
    TShellServices& shell = GetShellServices();
    const std::string folder = MassProgramFolder.empty() ? GetProgramFileFolder() : MassProgramFolder;
    const std::string data = GetFolder() + "$" + GetName() + ".dat";
    // The program gets the project path without extension as its second argument, and the result
    // is expected under that path with .dms.
    const std::string result = GetFolder() + GetName() + ".dms";
    TChildRunRequest request;
    request.Program = folder + "Dunmere";
    // The program opens what it is given as the system names it.
    request.Arguments = {Cp1251ToUtf8(data), Cp1251ToUtf8(GetFolder() + GetName())};
    request.WorkingFolder = folder;
    const TChildRunResult run = RunChildProcess(request);
    if (run.Outcome == TChildOutcome::NotStarted) {
        shell.ShowTrayBalloon("Ошибка при запуске модуля Dunmere.EXE", nullptr, BalloonError);
        return false;
    }
    // Anything but a normal exit with code 0 is an error. The message shows the exit code, or -1
    // if the program did not exit by itself.
    if (run.Outcome != TChildOutcome::Exited || run.ExitCode != 0) {
        char text[96];
        std::snprintf(text, sizeof text, "Ошибка при расстановке масс (%d)\nОбратитесь к разработчикам",
                      run.Outcome == TChildOutcome::Exited ? run.ExitCode : -1);
        shell.ShowTrayBalloon(text, nullptr, BalloonError);
        RemoveFile(result);
        RemoveFile(data);
        return false;
    }
    // A success without its result file is a reading failure.
    std::ifstream in(Cp1251ToUtf8(result), std::ios::binary);
    const std::string bytes = in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
    // Reading through istreambuf_iterator works on the buffer and does not set the stream's end or
    // fail bits, so this still tells whether the file could be opened.
    const bool opened = static_cast<bool>(in);
    // Closed before removal, since some systems refuse to delete an open file.
    in.close();
    RemoveFile(result);
    RemoveFile(data);
    std::vector<TMassPlacementBlock> blocks;
    // The order matters: each step runs only if the one before it succeeded, so the model is not
    // touched by a file that could not be parsed.
    if (!opened || !ParseMassPlacement(bytes, blocks) || !ApplyMassPlacement(blocks, record)) {
        shell.ShowTrayBalloon(ReadErrorText, nullptr, BalloonError);
        return false;
    }
    shell.ShowTrayBalloon(PlacedText, nullptr, BalloonInfo);
    return true;
}

bool TPipelineDoc::ApplyMassPlacement(const std::vector<TMassPlacementBlock>& blocks, TUndoRecord* record)
{
    // Every place is checked first: a bad file changes nothing.
    for (const TMassPlacementBlock& block : blocks) {
        const TSuperElement* run = FindRun(block.Run);
        if (run == nullptr)
            return false;
        for (const auto& point : block.Points) {
            const std::int32_t s = point.first;
            // The first and last sections of a run are refused: with 10 sections, 1 to 8 pass. A
            // negative number is not caught by the range test and depends on GetSection finding a
            // section.
            if (s == 0 || s >= run->GetSectionCount() - 1 || run->GetSection(s) == nullptr)
                return false;
        }
    }
    for (const TMassPlacementBlock& block : blocks) {
        // FindRun needs no null test here, because the first pass has already found every run.
        TSuperElement* run = FindRun(block.Run);
        for (const auto& [s, flags] : block.Points)
            if (!SetDynLib(*run, s, flags, record))
                return false;
    }
    return true;
}

// Removes the elements from the selected runs only. If the results are not given up, nothing is
// changed.
void TPipelineDoc::RemoveMasses()
{
    if (!DiscardResults(ResultsOfMasses, true))
        return;
    TShellServices& shell = GetShellServices();
    shell.ClearMessages();
    auto* record = new TUndoRecord("Удаление динамических степеней свободы");
    AddUndoRecord(record);
    // Recorded, so that Undo brings the elements back.
    for (TSuperElement* run : SelectedRuns)
        run->DeleteAllDynLib(record);
    SetModified(1);
    AddStaleResults(ResultsOfMasses);
    // Comes after the loop, which walks the selection.
    ClearSelection();
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    shell.ShowTrayBalloon("Динамические степени свободы удалены!", nullptr, BalloonInfo);
}

// Editing must be allowed and at least one selected run must have an element; the search ends at
// the first one found.
bool TPipelineDoc::CanRemoveMasses() const
{
    if (!IsEditingAllowed())
        return false;
    for (const TSuperElement* run : SelectedRuns) {
        // Set anew for each run, because NextDynLib receives its address and may move it.
        int cursor = 0x7FFFFFFF;
        if (run->NextDynLib(&cursor) != nullptr)
            return true;
    }
    return false;
}
