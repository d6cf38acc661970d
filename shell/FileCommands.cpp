/*
 * Carries out imports through an external converter program, saving in earlier releases and
 * recent-file clicks. An import takes two temporary names, builds an argument list, runs the
 * converter and waits, then loads the project it wrote into the document and deletes the temporary
 * files. ProjectName and MessageName carry those names between the steps, so one object runs one
 * import at a time. Paths from the dialogs and for the document are CP1251, while the converter
 * and the system calls get UTF-8, hence the conversions at each border. The current model is
 * replaced only after the converter has succeeded and the user has agreed.
 */
#include "FileCommands.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "Cp1251.h"
#include "ElementTemplates.h"
#include "FileArrival.h"
#include "OpenGLView.h"
#include "PathNames.h"
#include "PipelineDoc.h"
#include "PipelineViewPort.h"
#include "ShellServices.h"
#include "TextError.h"
#include "TextLines.h"

// The order is part of the behaviour: it sets the dialog's filter entries, and the first element
// is also the suffix of the suggested file name in SaveAsVersion.
const std::int32_t SaveVersionReleases[] = {
    202405, 202311, 202305, 202211, 202111, 202105, 202011, 202005, 201911, 201905, 201811, 201805, 201711, 201705,
    201611, 201605, 201511, 201505, 201411, 201405, 201311, 201212, 201110, 201105, 201104, 201002, 200909, 200906,
    200903, 200901, 200808, 200806, 200805, 200802, 200801, 200711, 200710, 200706, 200705, 200704, 200703,
};
// Computed here because the header declares the array without a size, so sizeof cannot be used on
// it elsewhere.
const int SaveVersionReleaseCount = static_cast<int>(sizeof SaveVersionReleases / sizeof SaveVersionReleases[0]);

namespace {

const char StartFailedText[] = "Ошибка при запуске модуля Lurkam.exe!";
const char ProjectFilter[] = "Проект КЕСТРУН (*.kep)|*.kep";
// Releases up to this one know no nodes in elbows nor elbows side by side.
constexpr std::int32_t LastReleaseWithoutElbowNodes = 201409;

// The active project view shows the source model.
void ShowSourceModel(TOpenGLView* view)
{
    // A null view, or one that is not a pipeline view port, makes the cast null and the call does
    // nothing.
    if (auto* pipeline = dynamic_cast<TPipelineViewPort*>(static_cast<TViewObject*>(view)))
        pipeline->SetDisplayQuantity(SourceModelQuantity, true);
}

// One row per extension the converter has a command for. Extension is compared exactly, in lower
// case with its dot; Word is the value after "-file"; WithTolerance adds "-eps".
struct TConverterKind {
    const char* Extension;
    const char* Word;
    bool WithTolerance;
};
const TConverterKind ConverterKinds[] = {
    {".dat", "dat", false}, {".ini", "ini", false}, {".isx", "isx", false}, {".txt", "txt", false},
    {".gux", "gux", true},  {".dxf", "dxf", true},  {".pcf", "pcf", true},  {".pmf", "pmf", true},
    {".cii", "cii", true},
};

bool FileExists(const std::string& path)
{
    // True only for a regular file: a folder of that name counts as missing. The path comes in
    // CP1251.
    struct stat info {};
    return ::stat(Cp1251ToUtf8(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ReadWholeFile(const std::string& path)
{
    // A file that cannot be opened reads as empty, which ShowConverterMessages relies on when the
    // converter wrote no messages.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void ResetElementTemplates(int variantCount)
{
    for (TElementTemplates* templates : {&FilterTemplates, &PatternTemplates}) {
        templates->SetVariantCount(variantCount);
        templates->ClearAll();
    }
}

} // namespace

std::string FormatTolerance(double value)
{
    // %G: six significant digits, the shorter of the fixed and the exponent form.
    char buffer[64];
    // to_chars ignores the locale, so the separator is a point even where the system writes a
    // comma. 0.12345678 gives "0.123457"; 0.0000001 gives "1e-07", which the loop below turns into
    // "1E-07".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    if (error != std::errc())
        return "0.5";
    std::string text(buffer, end);
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> ConverterArguments(const std::string& extension, double tolerance, const std::string& source,
                                            const std::string& project, const std::string& messages)
{
    for (const TConverterKind& kind : ConverterKinds) {
        if (extension != kind.Extension)
            continue;
        // For ".gux" and 0.5 the list is -mode import -file gux -eps 0.5 -filename <source>
        // -kepname <project> -msgname <messages>; for ".dat" the -eps pair is left out. Each
        // option and value is an element of its own, so spaces in a path need no quoting.
        std::vector<std::string> arguments = {"-mode", "import", "-file", kind.Word};
        if (kind.WithTolerance) {
            arguments.push_back("-eps");
            arguments.push_back(FormatTolerance(tolerance));
        }
        for (const std::string& part : {std::string("-filename"), source, std::string("-kepname"), project,
                                        std::string("-msgname"), messages})
            arguments.push_back(part);
        return arguments;
    }
    return {};
}

std::vector<std::string> PcfGroupArguments(const std::string& extension, double tolerance,
                                           const std::vector<std::string>& files, const std::string& project,
                                           const std::string& messages)
{
    if (extension != ".pcf")
        return {};
    // The count goes before the files it announces: three files give "-cfiles 3" followed by three
    // "-filename" pairs. The tolerance, project and message file are given once for the whole
    // group.
    std::vector<std::string> arguments = {"-mode",    "import", "-file",    "pcf",    "-eps",
                                          FormatTolerance(tolerance), "-kepname", project, "-msgname", messages,
                                          "-cfiles",  std::to_string(files.size())};
    for (const std::string& file : files) {
        arguments.push_back("-filename");
        arguments.push_back(file);
    }
    return arguments;
}

bool AllFilesArePcf(const std::vector<std::string>& files)
{
    return AllDroppedFilesArePcf(files);
}

std::string SaveVersionFilter()
{
    std::string filter;
    for (int i = 0; i < SaveVersionReleaseCount; ++i) {
        // The separator stands only between entries: "202405|*.kep|202311|*.kep".
        // ReleaseFromFilterIndex reads exactly this form, so the two must change together.
        if (i > 0)
            filter += '|';
        filter += std::to_string(SaveVersionReleases[i]) + "|*.kep";
    }
    return filter;
}

std::int32_t ReleaseFromFilterIndex(const std::string& filter, int filterIndex)
{
    // Entries "<release>|*.kep", read one by one up to the index.
    std::int32_t release = CurrentSaveRelease;
    // For index 2 the first pass reads 202405 and moves from 0 to 13: six digits, six characters
    // of "|*.kep" and the separator. The second pass reads 202311 there. Index 0 or below never
    // enters the loop and gives CurrentSaveRelease.
    std::size_t at = 0;
    for (int entry = 1; entry <= filterIndex && at < filter.size(); ++entry) {
        std::int32_t value = 0;
        const auto [next, error] = std::from_chars(filter.data() + at, filter.data() + filter.size(), value);
        if (error != std::errc() || filter.compare(static_cast<std::size_t>(next - filter.data()), 6, "|*.kep") != 0)
            break;
        // Set only after the whole entry has matched, so a malformed entry leaves the release of
        // the one before it.
        release = value;
        at = static_cast<std::size_t>(next - filter.data()) + 7;
    }
    return release;
}

bool MakeTemporaryName(const std::string& folder, const char* prefix, std::string& path)
{
    // The prefix is appended directly, so the folder must end with its separator. mkstemp
    // overwrites the six X's in place, hence the local string; path is set only on success.
    std::string pattern = folder + prefix + "XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return false;
    ::close(fd);
    // Only the name goes to the converter, which makes the file itself.
    ::unlink(pattern.c_str());
    path = pattern;
    return true;
}

bool TFileCommands::MakeWorkNames()
{
    std::string folder;
    // Stops at the first failure, so one box covers all three cases. Nothing needs removing then,
    // since MakeTemporaryName leaves no file behind.
    if (!Shell.GetTempFolder(folder) || !MakeTemporaryName(folder, "KEP", ProjectName) ||
        !MakeTemporaryName(folder, "MSG", MessageName)) {
        Shell.ShowAppMessage("Не удалось создать временный файл!", nullptr, MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

// Can be called whether or not the converter wrote its files: unlink on a missing file just fails,
// and the result is ignored.
void TFileCommands::RemoveWorkFiles()
{
    ::unlink(ProjectName.c_str());
    ::unlink(MessageName.c_str());
}

bool TFileCommands::RunConverter(const std::vector<std::string>& arguments, const std::function<void()>& failed)
{
    TChildRunRequest request;
    // Plain concatenation again: ConverterFolder has to carry its trailing separator.
    request.Program = (ConverterFolder.empty() ? GetProgramFileFolder() : ConverterFolder) + ConverterProgramName;
    request.ProgramName = ConverterProgramName;
    request.Arguments = arguments;
    Shell.SetBusyCursor(true);
    const TChildRunResult result = RunChildProcess(request);
    Shell.SetBusyCursor(false);
    // The program never ran, so there are no work files to remove, and failed() is not called
    // because the user gets this box instead.
    if (result.Outcome == TChildOutcome::NotStarted) {
        Shell.ShowAppMessage(StartFailedText, nullptr, MB_OK | MB_ICONWARNING);
        return false;
    }
    // A converter that ended abnormally counts as failed just like one with a non-zero exit code.
    // The work files are removed here, so callers only return; after success, removing them is the
    // caller's duty.
    if (result.Outcome != TChildOutcome::Exited || result.ExitCode != 0) {
        failed();
        RemoveWorkFiles();
        return false;
    }
    return true;
}

void TFileCommands::ShowConverterMessages()
{
    // Must run before RemoveWorkFiles. The file is read under its UTF-8 name, while the panel is
    // given the CP1251 one.
    if (ReadWholeFile(MessageName).empty())
        return;
    Shell.LoadMessagesFromFile(Utf8ToCp1251(MessageName).c_str());
    Shell.ShowPanel();
}

bool TFileCommands::ImportThroughConverter(const std::string& extension, const std::string& path)
{
    if (!MakeWorkNames())
        return false;
    const std::vector<std::string> arguments =
        ConverterArguments(extension, Tolerance, Cp1251ToUtf8(path), ProjectName, MessageName);
    if (!RunConverter(arguments, [this] { Shell.ShowTrayBalloon("Модель не экспортирована!", nullptr, BalloonWarning); }))
        return false;
    // Asked only after the conversion has succeeded, so a failed import never troubles the user
    // about the open document.
    if (!Document.CanClose(true)) {
        RemoveWorkFiles();
        return false;
    }
    // A project that does not open is no import: nothing is offered for saving.
    const bool opened = Document.OpenFile(Utf8ToCp1251(ProjectName).c_str());
    if (opened) {
        // The document was opened from the temporary file deleted just below, so it must not keep
        // that name as its own.
        Document.SetUntitled();
        ShowConverterMessages();
    }
    RemoveWorkFiles();
    return opened;
}

bool TFileCommands::OpenByExtension(const std::string& path)
{
    // Lower-cased once, so "PLAN.DXF" and "plan.dxf" take the same branch here and match the
    // converter table.
    const std::string extension = LowerDotExtension(path);
    if (extension == ".cdb" || extension == ".vlt")
        return ImportFiniteElementFile && ImportFiniteElementFile(path);
    // ".txt" is in this list, so such a file is imported as a model and never reaches the text
    // window below.
    static const char* const converted[] = {".dat", ".ini", ".isx", ".txt", ".dxf", ".gux", ".pmf", ".ppv", ".cii", ".pcf"};
    if (std::find(std::begin(converted), std::end(converted), extension) != std::end(converted)) {
        if (!ImportThroughConverter(extension, path))
            return false;
        if (extension == ".ini" || extension == ".isx" || extension == ".txt")
            Shell.ShowTrayBalloon("Обратите внимание, что после импорта расчётная модель требует тщательной проверки и "
                                  "доработки!",
                                  nullptr, BalloonWarning);
        FileDialogDescriptor dialog;
        dialog.Filter = ProjectFilter;
        dialog.DefaultExtension = "kep";
        // Only the length of the extension is used, so its case does not matter: "plan.DXF" loses
        // four characters and becomes "plan.kep".
        dialog.FileName = path.substr(0, path.size() - extension.size()) + ".kep";
        // Cancelling the dialog or a failed save does not undo the import: the model stays open
        // and untitled, and the method still returns true. Only a written file enters the recent
        // list.
        if (Shell.ExecuteSaveDialog(dialog) && Document.Save(dialog.FileName.c_str()))
            Shell.AddToRecentFiles(dialog.FileName.c_str());
        Document.UpdateMainCaption();
        Shell.SyncFragmentWindow(true);
        Shell.UpdateNavigationBoxes();
        Shell.UpdateLoadVariantBox();
        return true;
    }
    if (!FileExists(path)) {
        Shell.ShowTrayBalloon(("Файл " + path + " не найден!").c_str(), nullptr, BalloonError);
        return false;
    }
    // An unset handler counts as a refusal, as for the finite-element files above.
    return OpenTextFile && OpenTextFile(path);
}

bool TFileCommands::ImportPcfGroup(const std::string& extension, const std::vector<std::string>& files)
{
    if (!MakeWorkNames())
        return false;
    std::vector<std::string> paths;
    for (const std::string& file : files)
        paths.push_back(Cp1251ToUtf8(file));
    const std::vector<std::string> arguments = PcfGroupArguments(extension, Tolerance, paths, ProjectName, MessageName);
    if (!RunConverter(arguments,
                      [this] { Shell.ShowAppMessage("Ошибка при чтении файла!", nullptr, MB_OK | MB_ICONWARNING); }))
        return false;
    const std::string project = Utf8ToCp1251(ProjectName);
    // The converter's project must read before anything of the current one goes.
    try {
        // A trial load into a throwaway pipeline: if the file is bad, the exception arrives while
        // the current model, undo list and windows are still untouched.
        TPipeline check;
        check.LoadFromFile(project.c_str());
    } catch (const CTextError& error) {
        Shell.ShowAppMessage(error.Text().c_str(), nullptr, MB_OK | MB_ICONWARNING);
        RemoveWorkFiles();
        return false;
    }
    // "No" to discarding the results stops the import: they belong to the current model.
    if (!Document.DiscardResults(ResultAll, true)) {
        RemoveWorkFiles();
        return false;
    }
    Document.ClearUndoList();
    Shell.CloseAllChildWindows();
    // Fetched after the child windows are closed, and used again after the load to switch the view
    // back to the source model.
    TOpenGLView* view = Shell.GetActiveProjectView();
    ShowSourceModel(view);
    Document.ClearSelection();
    try {
        Document.LoadFromFile(project.c_str());
    } catch (const CTextError& error) {
        Shell.ShowAppMessage(error.Text().c_str(), nullptr, MB_OK | MB_ICONWARNING);
        RemoveWorkFiles();
        return false;
    }
    Document.ProcessRunsWithListing();
    // Has to follow the load, because the number of variants comes from the new model.
    ResetElementTemplates(Document.LoadVariants.GetCount());
    Shell.UpdateInputPanel();
    ShowSourceModel(view);
    Shell.UpdateSuperElementBox();
    // Clears the messages of the previous model. ShowConverterMessages comes later for this
    // reason; the other way round, the converter's messages would be wiped at once.
    Shell.ClearMessages();
    Document.UpdateAllViews(1, 0);
    // The loaded project exists on disk only as the temporary file removed below, so the document
    // is marked as having unsaved changes.
    Document.SetModified(1);
    // Untitled, as after a single import: a save must not go over the previous project.
    Document.SetUntitled();
    ShowConverterMessages();
    RemoveWorkFiles();
    return true;
}

bool TFileCommands::SaveAsVersion()
{
    FileDialogDescriptor dialog;
    dialog.Filter = SaveVersionFilter();
    dialog.DefaultExtension = "kep";
    // The suggested name is "<project>-202405", matching filter entry 1 selected below. Choosing
    // another release is read back from FilterIndex after the dialog, not from the name.
    dialog.FileName = Document.GetFolder() + Document.GetName() + "-" + std::to_string(SaveVersionReleases[0]);
    dialog.FilterIndex = 1;
    if (!Shell.ExecuteSaveDialog(dialog))
        return false;
    const std::int32_t release = ReleaseFromFilterIndex(dialog.Filter, dialog.FilterIndex);
    // The model is examined only for old releases: 201411 is above the limit and passes at once,
    // 201405 is refused if the model has such elbows. Nothing has been written at this point.
    if (release <= LastReleaseWithoutElbowNodes && Document.HasElbowNodesOrAdjacentElbows()) {
        Shell.ShowTrayBalloon("Модель содержит узлы в отводах или отводы,\nграничащие дуг с другом!\nСохранение в "
                              "выбранной версии не возможно!",
                              nullptr, BalloonWarning);
        return false;
    }
    if (!Document.SaveInVersion(dialog.FileName.c_str(), release))
        return false;
    // Reached only when the file was written, so a cancelled, refused or failed save changes
    // neither the recent list nor the results.
    Shell.AddToRecentFiles(dialog.FileName.c_str());
    Document.DiscardResults(ResultAll, false);
    Document.UpdateMainCaption();
    return true;
}

int TFileCommands::RecentFileClick(const std::string& path, int editionMode)
{
    // The comparison is exact text, so the list must spell the path as folder, name and extension
    // are joined here. Clicking the open project returns 0 with no question asked.
    const std::string current = Document.GetFolder() + Document.GetName() + (editionMode == 1 ? ".orv" : ".kep");
    if (path == current)
        return 0;
    // Keeping the current document returns 0, so the entry stays where it is in the list.
    if (!Document.CanClose(true))
        return 0;
    Document.SetModified(0);
    if (!FileExists(path)) {
        Shell.ShowTrayBalloon(("Файл " + path + " не найден!").c_str(), nullptr, BalloonError);
        return 2;
    }
    // With OpenProject unset the pipeline document opens the file itself. A file that does not
    // open returns 2, like a missing one, and leaves the list.
    const bool opened = OpenProject ? OpenProject(path) : Document.OpenFile(path.c_str());
    return opened ? 1 : 2;
}
