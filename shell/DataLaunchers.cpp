/*
 * Runs the pipeline's data dialogs and a few helper programs on behalf of the current document.
 * The adding functions create a record, let a modal dialog edit it, and append it to the
 * document's list, answering its zero-based index or -1. The list dialogs are followed by a
 * refresh of the views and panels that depend on that list. The program runs exchange data through
 * files: an old output is removed, the child is started and awaited, and its file is parsed or its
 * results reloaded. Most functions do nothing when no pipeline document is current.
 */
#include "DataLaunchers.h"

#include <QApplication>
#include <QCursor>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ChildProcess.h"
#include "ControlDialogs.h"
#include "DocumentGlobals.h"
#include "DynAffect.h"
#include "FileUtilities.h"
#include "GroundProps.h"
#include "MainRefresh.h"
#include "DbfTable.h"
#include "Mat.h"
#include "MaterialBase.h"
#include "MaterialsDlg.h"
#include "Nkolc.h"
#include "NkolcPage.h"
#include "NkolcSortDlg.h"
#include "ModalDialogs.h"
#include "NormDatabases.h"
#include "PanelVvoda.h"
#include "PipelineDoc.h"
#include "ResFreq.h"
#include "ResultGlobals.h"
#include "TempFolder.h"
#include "VibrAffect.h"

std::int32_t LastChosenMaterial = 0;
std::int32_t LastChosenSectionRow = 0;
float VesselStiffness[6] = {};
std::string SiblingProgramFolder;

namespace {
// The catalogue browser's table of non-circular sections.
constexpr int SectionTable = 18;
constexpr int HintRebuild = 0x1000;

// Null both when there is no current document and when the current one is not a pipeline document,
// so callers need a single test for the two cases.
TPipelineDoc* Document()
{
    return dynamic_cast<TPipelineDoc*>(CurrentDocument);
}

std::string ProgramFolder()
{
    return SiblingProgramFolder.empty() ? GetProgramFileFolder() : SiblingProgramFolder;
}

void UpdatePanel()
{
    if (InputPanel != nullptr)
        InputPanel->Update();
}

void Hint(TPipelineDoc& document, int hint)
{
    document.UpdateAllViews(hint, 0);
}

// The sheet, the panel, the scenes and the views after a list changed.
void RefreshR1(TPipelineDoc& document)
{
    PlaceElementSheet();
    UpdatePanel();
    UpdateDocumentScenes();
    Hint(document, HintRebuild);
}

// A fresh record edited in its dialog; appended on OK, deleted otherwise.
template <class T, class Run>
int AddEdited(TElementList<T>& list, std::unique_ptr<T> record, Run run)
{
    if (run(*record) != ModalResultOk)
        return -1;
    list.Append(record.release());
    return list.GetCount() - 1;
}

// The busy cursor for a blocking run.
class TBusyCursor {
public:
    TBusyCursor()
    {
        // Override cursors belong to the application object, so without one there is nothing to
        // set or restore.
        if (QApplication::instance() != nullptr)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TBusyCursor()
    {
        if (QApplication::instance() != nullptr)
            QApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time and take an entry off the stack that this
    // object did not put there.
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};
} // namespace

int OpenMaterialsDialog()
{
    // Both sources are installed before the dialog opens, so they are in place while it runs.
    NewMaterialSource = AddMaterialFromDialog;
    DatabaseMaterialSource = AddMaterialFromDatabase;
    if (TPipelineDoc* document = Document())
        GetModalDialogs().RunMaterialsDlg(*document, LastChosenMaterial);
    // The remembered index is returned even when no pipeline is open, so the result alone does not
    // tell that a choice was just made.
    return LastChosenMaterial;
}

int ChooseMaterial()
{
    TPipelineDoc* document = Document();
    if (document == nullptr)
        return -1;
    // With an empty list there is nothing to choose from, so the first material comes straight
    // from the database and its index, or -1, is the answer.
    if (document->Materials.GetCount() == 0)
        return AddMaterialFromDatabase();
    return OpenMaterialsDialog();
}

// Asks for a grade in the norm's database, offers an existing list entry if the same grade is
// there, then loads the properties into a new material. The list changes only after the load
// succeeds, so each earlier return leaves it as it was.
int AddMaterialFromDatabase()
{
    TPipelineDoc* document = Document();
    if (document == nullptr)
        return -1;
    const int norm = document->NormCode;
    TDetailSortRequest request;
    request.Kind = NormCodeToDbIndex(norm);
    request.Mode = 1;
    if (GetModalDialogs().RunDetailSortDlg(request) != ModalResultOk)
        return -1;
    const int record = request.RecordNumber;
    const std::int32_t count = document->Materials.GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        const TMat* existing = document->Materials.At(i);
        // The record number alone does not identify a grade: another norm's database can use the
        // same number, so both code and norm must match.
        if (existing->Code != record || existing->NormCode != norm)
            continue;
        char text[512];
        // The message counts from 1 while the list counts from 0. With five materials and the
        // match at index 2, it offers 6 for a new entry and 3 for the existing one; answering No
        // then returns 2.
        std::snprintf(text, sizeof text,
                      "Материал %s (%d) уже присутствует в списке!\nДобавить новый материал?\nДа - внести данный "
                      "материал в список под номером %d\nНет - использовать уже существующий материал под номером "
                      "%d\n",
                      request.Name.c_str(), record, count + 1, i + 1);
        const int answer = ShowAppMessage(text, nullptr, 0x3 | mbIconQuestion);
        if (answer == idNo)
            return i;
        // Any answer other than Yes or No adds nothing and counts as a cancel.
        if (answer != idYes)
            return -1;
        // The question is asked once, at the first match; after Yes, further duplicates are not
        // looked for.
        break;
    }
    // BaseKind above 5 creates a polymer grade, while 5 and below create the norm's ordinary
    // material. From here the unique_ptr owns the object, so a failed load frees it.
    std::unique_ptr<TMat> material(request.BaseKind > 5 ? TMat::CreatePolymerGrade(norm) : TMat::CreateForNorm(norm));
    material->SetName(request.Name.c_str());
    material->Code = record;
    material->Class = request.BaseKind;
    std::string failedFile;
    if (!material->LoadFromDatabase(record, &failedFile)) {
        // A grade without its properties would answer no value anywhere.
        char text[1024];
        std::snprintf(text, sizeof text,
                      "Не удалось загрузить свойства материала %s (%d) из БД:\n%s\nМатериал не добавлен в список.",
                      request.Name.c_str(), record, failedFile.c_str());
        ShowAppMessage(text, nullptr, mbIconError);
        return -1;
    }
    document->Materials.Append(material.release());
    return document->Materials.GetCount() - 1;
}

int AddMaterialFromDialog()
{
    TPipelineDoc* document = Document();
    if (document == nullptr)
        return -1;
    TMat* made = nullptr;
    if (GetModalDialogs().RunMaterialAttribDlg(made) != ModalResultOk || made == nullptr) {
        // The dialog can leave an object behind without an OK, and it is freed here. Deleting null
        // is harmless, so the case where nothing was made needs no test of its own.
        delete made;
        return -1;
    }
    document->Materials.Append(made);
    return document->Materials.GetCount() - 1;
}

int AddSoil()
{
    TPipelineDoc* document = Document();
    if (document == nullptr)
        return -1;
    auto record = std::make_unique<TGroundProps>();
    record->Init();
    return AddEdited(document->GroundPropsList, std::move(record),
                     [](TGroundProps& r) { return GetModalDialogs().RunGrnPropDlg(r); });
}

int AddVibrationAction()
{
    TPipelineDoc* document = Document();
    if (document == nullptr)
        return -1;
    auto action = std::make_unique<TVibrAffect>();
    action->Init();
    return AddEdited(document->VibrAffects, std::move(action),
                     [](TVibrAffect& a) { return GetModalDialogs().RunVibrAffectDlg(a); });
}

int AddDynamicAction(int kind)
{
    TPipelineDoc* document = Document();
    if (document == nullptr)
        return -1;
    auto action = std::make_unique<TDynAffect>();
    action->Init(kind);
    return AddEdited(document->DynAffects, std::move(action),
                     [](TDynAffect& a) { return GetModalDialogs().RunDynAffectDlg(a); });
}

// The dialog works on the list's own record, and its result is not used here. Indices below zero
// or at the count and beyond are ignored before At is called.
void EditVibrationAction(int index)
{
    TPipelineDoc* document = Document();
    if (document != nullptr && index >= 0 && index < document->VibrAffects.GetCount())
        GetModalDialogs().RunVibrAffectDlg(*document->VibrAffects.At(index));
}

void EditDynamicAction(int index)
{
    TPipelineDoc* document = Document();
    if (document != nullptr && index >= 0 && index < document->DynAffects.GetCount())
        GetModalDialogs().RunDynAffectDlg(*document->DynAffects.At(index));
}

namespace {
// "Металлопрокат из БД": the chosen profile row, named by its "Название", in
// the values a non-circular section takes from the same table.
bool AddRolledSteelFromDatabase(TRolledSteelSection& entry)
{
    TNkolc found;
    TDetailSortRequest request;
    request.Kind = SectionTable;
    request.Mode = 0;
    // The row is kept plus one, so the initial 0 means no choice yet and passes -1. A chosen row 4
    // is stored as 5 and comes back as 4 next time.
    request.InitialRow = LastChosenSectionRow - 1;
    request.Target = &found;
    if (GetModalDialogs().RunDetailSortDlg(request) != ModalResultOk)
        return false;
    LastChosenSectionRow = request.InitialRow + 1;
    // Must come before the copying below, so that the entry takes the converted values rather than
    // the catalogue's own.
    ConvertNkolcCatalogueValues(found);
    // find is used because the chosen row may lack this column; the entry then gets an empty name
    // instead of failing.
    const auto name = request.Texts.find("Название");
    entry.Name = name != request.Texts.end() ? name->second : std::string();
    entry.Qmat = found.Qmat;
    entry.Area = found.Area;
    entry.Ix = found.Ix;
    entry.Iy = found.Iy;
    entry.Ik = found.Ik;
    entry.ShearX = found.ShearX;
    entry.ShearY = found.ShearY;
    return true;
}
} // namespace

void OpenRolledSteelCatalogue()
{
    TPipelineDoc* document = Document();
    if (document == nullptr)
        return;
    // Installed before the list dialog runs, so that the dialog can fill an entry from the
    // database while it is open.
    DatabaseRolledSteelSource = AddRolledSteelFromDatabase;
    GetModalDialogs().RunListDialog(TDataListDialog::NkolcSort, *document);
    // The refresh follows whether or not the dialog changed anything, since its result is not
    // examined.
    RefreshR1(*document);
    SyncFragmentWindow(true);
}

// Only browses the table: no target is given and the choice is not stored, so LastChosenSectionRow
// keeps its value. The result is always 0.
int OpenSectionCatalogue()
{
    TDetailSortRequest request;
    request.Kind = SectionTable;
    request.Mode = 0;
    request.InitialRow = LastChosenSectionRow - 1;
    GetModalDialogs().RunDetailSortDlg(request);
    return 0;
}

void OpenLoadVariantsDialog()
{
    TPipelineDoc* document = Document();
    if (document == nullptr)
        return;
    GetModalDialogs().RunListDialog(TDataListDialog::LoadVariants, *document);
    // The list may have gained, lost or renamed variants, so the selection box is refreshed before
    // the scenes, views and panels.
    UpdateLoadVariantBox();
    UpdateDocumentScenes();
    Hint(*document, HintRebuild);
    PlaceElementSheet();
    UpdatePanel();
    SyncFragmentWindow(false);
}

void OpenLoadCombinationsDialog()
{
    TPipelineDoc* document = Document();
    if (document == nullptr)
        return;
    GetModalDialogs().RunListDialog(TDataListDialog::LoadCombinations, *document);
    UpdateDocumentScenes();
    Hint(*document, HintRebuild);
    PlaceElementSheet();
}

// Uses its own view hint instead of HintRebuild and leaves the scenes alone, unlike the other list
// dialogs here.
void OpenGroundsDialog()
{
    TPipelineDoc* document = Document();
    if (document == nullptr)
        return;
    GetModalDialogs().RunListDialog(TDataListDialog::Grounds, *document);
    PlaceElementSheet();
    UpdatePanel();
    Hint(*document, 64);
}

void OpenTemperatureHistoriesDialog()
{
    TPipelineDoc* document = Document();
    if (document == nullptr)
        return;
    GetModalDialogs().RunListDialog(TDataListDialog::THistoryes, *document);
    RefreshR1(*document);
}

bool RunVesselStiffness(float stiffness[6], const char* inputPath)
{
    std::string temp;
    if (!GetTempFolder(temp))
        return false;
    const std::string output = temp + "Pellick.outp";
    // A file left by an earlier run is not this run's answer.
    DeleteFileForce(output.c_str());
    TChildRunRequest request;
    request.Program = ProgramFolder() + "Pellick";
    request.Arguments = {output};
    if (inputPath != nullptr)
        request.Arguments.emplace_back(inputPath);
    TChildRunResult run;
    {
        // The inner block ends the busy cursor as soon as the child is done, before its file is
        // read.
        const TBusyCursor busy;
        run = RunChildProcess(request);
    }
    bool read = false;
    float values[6] = {};
    if (run.Outcome == TChildOutcome::Exited && run.ExitCode != 0) {
        if (std::FILE* file = std::fopen(output.c_str(), "r")) {
            // The labels must match literally, while a space in the format accepts any run of
            // blanks or line breaks. A missing label or a bad number stops the scan, so fewer than
            // six conversions means failure. The local array keeps such a partial read away from
            // the caller.
            read = std::fscanf(file, " kfx= %f  kfy= %f  kfz= %f\nkmx= %f kmy= %f kmz= %f", &values[0], &values[1],
                               &values[2], &values[3], &values[4], &values[5]) == 6;
            std::fclose(file);
        }
    }
    DeleteFileForce(output.c_str());
    if (!read)
        return false;
    // Reached only with all six numbers read; a kfx of 1.5 in the file becomes 1500.
    for (int i = 0; i < 6; ++i)
        stiffness[i] = values[i] * 1000.0f;
    return true;
}

bool EnsureModalResults()
{
    // Results already loaded are accepted as they are, without checking them against the current
    // model or starting a run.
    if (ModeResults != nullptr)
        return true;
    TPipelineDoc* document = Document();
    if (document == nullptr)
        return false;
    const std::string base = document->GetFolder() + document->GetName();
    const std::string data = base + ".dat";
    // Without its data file the solver would read an old one or none.
    if (document->GetName().empty() || !document->WriteDatFileByName(data.c_str(), 2)) {
        const std::string text = data + "\nОшибка при записи файла данных";
        ShowTrayBalloon(text.c_str(), nullptr, 3);
        return false;
    }
    TChildRunRequest request;
    request.Program = ProgramFolder() + "Dorvik";
    request.Arguments = {data, "100", document->uTrenOtrZaz != 0 ? "1" : "0"};
    const TChildRunResult run = RunChildProcess(request);
    // No solver ran, so this returns before the clean-up below, and the balloon gives the system's
    // text for the start error.
    if (run.Outcome == TChildOutcome::NotStarted) {
        const std::string text = request.Program + "\n" + std::strerror(run.Error);
        ShowTrayBalloon(text.c_str(), nullptr, 3);
        return false;
    }
    if (run.Outcome == TChildOutcome::Exited && MapSolverExitStatus(run.ExitCode) == 1000) {
        document->ReloadModeResults();
        // A good exit status is not enough: the reload must also have produced results, otherwise
        // the run counts as failed.
        if (ModeResults != nullptr)
            return true;
    }
    // Reached after an abnormal end, another status or an unsuccessful reload. Removing both files
    // keeps a later load from picking up leftovers; the .dat file stays.
    for (const char* extension : {".hfr", ".frm"})
        DeleteFileForce((base + extension).c_str());
    return false;
}

bool RunNarvel(float values[6], bool read[6])
{
    // The flags are cleared before anything can fail, so they are valid on every return. Entries
    // of values whose flag stays false keep what the caller had there.
    for (int i = 0; i < 6; ++i)
        read[i] = false;
    std::string temp;
    if (!GetTempFolder(temp))
        return false;
    const std::string output = temp + "NarvelOut.txt";
    // Only a file this run wrote is its answer.
    DeleteFileForce(output.c_str());
    TChildRunRequest request;
    request.Program = ProgramFolder() + "Narvel";
    request.Arguments = {output};
    TChildRunResult run;
    {
        const TBusyCursor busy;
        run = RunChildProcess(request);
    }
    bool any = false;
    if (run.Outcome == TChildOutcome::Exited && run.ExitCode != 0) {
        if (std::FILE* file = std::fopen(output.c_str(), "r")) {
            static const char* const names[6] = {"F", "Ix", "Iy", "Ik", "Kx", "Ky"};
            char line[256];
            while (std::fgets(line, sizeof line, file) != nullptr) {
                const char* equals = std::strstr(line, " = ");
                if (equals == nullptr)
                    continue;
                // The name is everything before the first " = ". The line "Ix = 12.5" gives the
                // name "Ix" and the number text "12.5"; a leading blank would become part of the
                // name and match nothing.
                const std::string name(line, static_cast<std::size_t>(equals - line));
                const char* number = equals + 3;
                // Stops before the line ending, so files with either CR LF or LF endings parse
                // alike.
                const char* end = number + std::strcspn(number, "\r\n");
                float value = 0.0f;
                const auto parsed = std::from_chars(number, end, value);
                // The number must fill the rest of the line: "12.5 cm" is skipped because parsing
                // stops at the blank. from_chars ignores the locale, so the decimal separator is
                // always a point.
                if (parsed.ec != std::errc() || parsed.ptr != end)
                    continue;
                for (int i = 0; i < 6; ++i)
                    if (name == names[i]) {
                        // If a name occurs twice, the later line wins. One recognised value is
                        // enough for a true result, so callers must check read for each entry.
                        values[i] = value;
                        read[i] = any = true;
                    }
            }
            std::fclose(file);
        }
    }
    DeleteFileForce(output.c_str());
    return any;
}
