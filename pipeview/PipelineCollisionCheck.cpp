// The collision check of the pipeline view: the runs go to the collision
// program, its answer comes back as marks in the view's result container,
// which the collision legend and colours show.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "ChildProcess.h"
#include "CollisionMessages.h"
#include "Cp1251.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "ResAsStac.h"
#include "ShellServices.h"
#include "SolverListing.h"
#include "SuperElement.h"
#include "TextTools.h"
#include "ViewHost.h"

namespace {

constexpr int CollisionQuantity = 1610;
const char* const StartFailedText = "Ошибка при запуске модуля Zelmor";
const char* const NoCollisionText = "Коллизий не обнаружено!";
const char* const ReadFailedPrefix = "Ошибка чтения файла";
// How long one wait for the program lasts between two looks at the events.
constexpr int PollMs = 50;

// The check's report through the shell: errors as message boxes, a damaged
// answer as a warning balloon, the lines into the messages panel.
class TShellCollisionMessages final : public TCollisionMessages {
public:
    TShellCollisionMessages(TShellServices& shell, std::string listing) : Shell(shell), Listing(std::move(listing)) {}

    void ShowError(const std::string& text) override
    {
        if (text.starts_with(ReadFailedPrefix))
            Shell.ShowTrayBalloon(text.c_str(), nullptr, BalloonWarning);
        else
            Shell.ShowAppMessage(text.c_str(), nullptr, MB_ICONERROR);
    }
    void ResetSolverListing() override { ::ResetSolverListing(Listing, &Shell); }
    void BeginMessagesUpdate() override { Shell.BeginMessagesUpdate(); }
    void AddMessageLine(const std::string& text) override { ::AddMessageLine(Shell, text.c_str()); }
    void EndMessagesUpdate() override { Shell.EndMessagesUpdate(); }
    void SetMessagesVisible(bool visible) override { Shell.SetMessagesVisible(visible); }

private:
    TShellServices& Shell;
    std::string Listing;
};

void RemovePath(const std::string& cp1251Path)
{
    std::error_code ignored;
    std::filesystem::remove(Cp1251ToUtf8(cp1251Path), ignored);
}

// A fresh folder of this check's own under the temporary folder, with its
// separator; empty when none can be made.
std::string MakePrivateFolder(TShellServices& shell)
{
    std::string temp;
    if (!shell.GetTempFolder(temp) || temp.empty()) {
        std::error_code error;
        temp = Utf8ToCp1251(std::filesystem::temp_directory_path(error).string()) + "/";
    }
    std::string pattern = Cp1251ToUtf8(temp) + "collisionXXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        return {};
    return Utf8ToCp1251(pattern) + "/";
}

// What became of the program.
enum class TRunEnd { Exited, NotStarted, Abnormal, Stopped, ViewGone };

} // namespace

// Displacements shown with collisions: the displaced runs are checked;
// velocities and accelerations check the runs where they are.
bool TPipelineView::CollisionsDisplaced() const
{
    return FShowCollision && FQuantity == PipelineQuantity::Displacements;
}

bool TPipelineView::CollisionCheckDue() const
{
    const bool displaced = CollisionsDisplaced();
    return FCollisionStale || FCollisionChosen || FResults.get() != FCollisionResults ||
           displaced != FCollisionDisplaced ||
           (displaced && std::memcmp(&FCollisionChoice, &FResultChoice, sizeof FResultChoice) != 0);
}

TResAsStac* TPipelineView::CollisionContainer()
{
    TPipeline* pipeline = GetPipeline();
    auto* current = dynamic_cast<TResAsStac*>(FResults.get());
    bool fits = current != nullptr && current->GetPipeline() == pipeline &&
                current->RunResults.size() == static_cast<std::size_t>(pipeline->GetRuns().GetCount());
    for (std::size_t i = 0; fits && i < current->RunResults.size(); ++i)
        fits = current->RunResults[i].MatchesRun(false);
    // A container laid out for another model shape cannot hold the marks.
    if (!fits)
        FResults.reset();
    return &ResultContainer();
}

int TPipelineView::RunCollisionProgram(const std::string& folder, const std::string& input,
                                       const std::string& output)
{
    TChildProcess child;
    if (!child.Start(folder + "Zelmor", {"Zelmor", Cp1251ToUtf8(input), Cp1251ToUtf8(output)}, folder))
        return static_cast<int>(TRunEnd::NotStarted);
    // Waited for like the view's long loops: events are pumped, and Esc
    // ends the program with all it started.
    const std::shared_ptr<bool> alive = Alive;
    LoopRunning = true;
    char buffer[1024];
    bool stopped = false;
    while (!child.TryReap()) {
        // The program's own lines go where the program's output goes.
        const long got = child.ReadOutput(buffer, sizeof buffer, PollMs);
        if (got > 0)
            std::fwrite(buffer, 1, static_cast<std::size_t>(got), stderr);
        else if (got < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
        const TPump pump = PumpEvents(nullptr);
        if (pump != TPump::Continue) {
            child.Kill();
            child.WaitForEnd();
            if (!*alive)
                return static_cast<int>(TRunEnd::ViewGone);
            stopped = true;
            break;
        }
    }
    LoopRunning = false;
    for (long got = 1; !stopped && got > 0;) {
        got = child.ReadOutput(buffer, sizeof buffer, 0);
        if (got > 0)
            std::fwrite(buffer, 1, static_cast<std::size_t>(got), stderr);
    }
    if (stopped)
        return static_cast<int>(TRunEnd::Stopped);
    if (child.ExitStatus() < 0) {
        FCollisionSignal = child.TermSignal();
        return static_cast<int>(TRunEnd::Abnormal);
    }
    FCollisionSignal = 0;
    FCollisionStatus = child.ExitStatus();
    return static_cast<int>(TRunEnd::Exited);
}

int TPipelineView::CheckCollisions()
{
    TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return 0;
    TShellServices& shell = GetShellServices();
    auto* document = dynamic_cast<TPipelineDoc*>(pipeline);
    const std::string programFolder = FCollisionProgramFolder.empty() ? GetProgramFileFolder() : FCollisionProgramFolder;
    // A project never saved has no folder of its own: its files go into a
    // private one that is removed with them.
    std::string folder = document != nullptr ? document->GetFolder() : std::string();
    const std::string name = document != nullptr ? document->GetName() : std::string();
    std::string privateFolder;
    if (folder.empty()) {
        privateFolder = MakePrivateFolder(shell);
        if (privateFolder.empty()) {
            shell.ShowTrayBalloon(StartFailedText, nullptr, BalloonError);
            return 0;
        }
        folder = privateFolder;
    }
    const std::string input = folder + name + ".in";
    const std::string output = folder + name + ".out";
    auto cleanUp = [input, output, privateFolder] {
        RemovePath(input);
        RemovePath(output);
        if (!privateFolder.empty())
            RemovePath(privateFolder);
    };

    const bool displaced = CollisionsDisplaced();
    TResAsStac* marks = CollisionContainer();
    TShellCollisionMessages messages(shell, document != nullptr ? document->GetListingName() : std::string());
    if (!pipeline->WriteCollisionInput(input.c_str(), displaced ? marks : nullptr, &messages)) {
        cleanUp();
        return 0;
    }
    if (Host != nullptr)
        Host->SetCursor(CursorWait);
    const auto end = static_cast<TRunEnd>(RunCollisionProgram(programFolder, input, output));
    if (end == TRunEnd::ViewGone) {
        cleanUp();
        return 0;
    }
    if (Host != nullptr)
        Host->SetCursor(CursorArrow);
    if (end == TRunEnd::NotStarted) {
        shell.ShowTrayBalloon(StartFailedText, nullptr, BalloonError);
        cleanUp();
        return 0;
    }
    marks->ClearElementTail();
    int code = 0;
    if (end == TRunEnd::Exited && FCollisionStatus == 0) {
        shell.ClearMessages();
        shell.AddMessage(NoCollisionText);
    } else if (end == TRunEnd::Exited && FCollisionStatus == 1) {
        // Only this answer means that the output file holds the collisions.
        shell.ClearMessages();
        pipeline->ReadCollisionResult(output.c_str(), *marks, &messages);
        code = 1;
    } else if (end == TRunEnd::Exited || end == TRunEnd::Abnormal) {
        std::string text;
        if (end == TRunEnd::Exited)
            FormatToString(text, "Ошибка модуля Zelmor: код завершения %d", FCollisionStatus);
        else
            FormatToString(text, "Ошибка модуля Zelmor: прерван сигналом %d", FCollisionSignal);
        shell.ShowTrayBalloon(text.c_str(), nullptr, BalloonError);
    }
    cleanUp();
    return code;
}

void TPipelineView::BuildCollisionLegend()
{
    if (CollisionCheckDue()) {
        FCollisionExit = CheckCollisions();
        FCollisionStale = false;
        FCollisionChosen = false;
        FCollisionResults = FResults.get();
        FCollisionDisplaced = CollisionsDisplaced();
        FCollisionChoice = FResultChoice;
    }
    auto* marks = dynamic_cast<TResAsStac*>(FResults.get());
    if (FCollisionExit != 0 && marks != nullptr) {
        const int kinds = marks->ClassifyDisplayValues();
        if ((kinds & 4) != 0)
            ColorScale.AddValue(1.0f, "Есть (деталь)", 0x0000FF);
        if ((kinds & 2) != 0)
            ColorScale.AddValue(0.5f, "Есть (изоляц.)", 0x00FFFF);
        if ((kinds & 1) != 0)
            ColorScale.AddValue(0.0f, "Нет", 0x00FF00);
        ColorScale.Commit(false);
        // One band per entry, a quarter either side of its value.
        ColorBands.Count = ColorScale.EntryCount();
        for (int i = 0; i < ColorBands.Count && i < MaxColorBands; ++i) {
            const TColorScaleEntry& entry = ColorScale.EntryAt(i);
            ColorBands.Colors[i] = entry.Color;
            ColorBands.BandShown[i] = 1;
            ColorBands.Bounds[i] = entry.Value - 0.25f;
            ColorBands.Bounds[i + 1] = entry.Value + 0.25f;
        }
    } else {
        ColorScale.AddValue(0.0f, "Нет", 0x00FF00);
        ColorScale.Commit(false);
        ColorBands.BuildRatio(ValueMin, ValueMax, 0.5f);
        ColorBands.Colors[0] = 0x00FF00;
    }
    ColorScale.SetShown(true);
    ColorBands.Shown = 0;
}
