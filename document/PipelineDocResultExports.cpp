// The text exports of loaded results into a folder the user picks: every
// static stage of the whole model, and the seismic and dynamic series at
// the selected section.
#include <cstdio>
#include <string>

#include "ActionBinding.h"
#include "Cp1251.h"
#include "FileHolder.h"
#include "PipelineDoc.h"
#include "ResDyn.h"
#include "ResSeism.h"
#include "ResStac.h"
#include "ResultCheckDialogs.h"
#include "ResultGlobals.h"
#include "ShellServices.h"

namespace {

// Closing message of all three exports, reached only after the last file could be opened and was
// handed to its writer.
constexpr char ExportedText[] = "Результаты расчета экспортированы!";

// The name joined to the folder with '/'; "w+" replaces an existing file.
CFileHolder CreateExportFile(const std::string& folder, const std::string& name)
{
    // The whole path is joined in the project's encoding first and converted once for fopen. The
    // holder comes back empty when the file cannot be made, so callers test it before writing.
    return CFileHolder(std::fopen(Cp1251ToUtf8(folder + "/" + name).c_str(), "w+"));
}

// Stages count from zero in the code and from one in file names: stage 0 with "displace_%d.txt"
// gives displace_1.txt. The pattern must hold exactly one %d, and a name over 63 characters would
// be cut.
std::string Numbered(const char* pattern, std::int32_t stage)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, stage + 1);
    return name;
}

} // namespace

// The argument goes in as the project folder, the starting value for the dialog, and comes out as
// the choice. On false the callers return without a message.
bool TPipelineDoc::ChooseExportFolder(std::string& folder) const
{
    folder = Folder;
    return GetResultCheckDialogs().BrowseForFolder("Выбор папки", "", folder);
}

// Writes one file per displacement stage, one per force stage and two per stress stage: with 2, 2
// and 3 stages that makes 2 + 2 + 6 = 10 files.
void TPipelineDoc::ExportStaticResults()
{
    TResStac* results = StaticResults;
    std::string folder;
    if (results == nullptr || !ChooseExportFolder(folder))
        return;
    TShellServices& shell = GetShellServices();
    // Each file is written whole before the next one is opened; a file that
    // cannot be made stops the export with the files before it kept.
    const auto write = [&](const std::string& name, auto writer) {
        CFileHolder file = CreateExportFile(folder, name);
        if (!file) {
            shell.ShowAppMessage("Не удалось создать файл!", nullptr, MB_OK | MB_ICONERROR);
            // False makes the calling loop leave the whole export, so the closing success balloon
            // is not shown after a partial one.
            return false;
        }
        writer(file.get());
        return true;
    };
    const auto displacements = static_cast<std::int32_t>(results->DisplacementStages.size());
    // The inner lambda captures i by reference, which holds because write calls it before
    // returning. An empty stage list simply produces no files.
    for (std::int32_t i = 0; i < displacements; ++i)
        if (!write(Numbered("displace_%d.txt", i), [&](std::FILE* f) { results->ExportDisplacements(f, i); }))
            return;
    const auto forces = static_cast<std::int32_t>(results->ForceStages.size());
    for (std::int32_t i = 0; i < forces; ++i)
        if (!write(Numbered("force_%d.txt", i), [&](std::FILE* f) { results->ExportForces(f, i); }))
            return;
    const auto stresses = static_cast<std::int32_t>(results->StressStages.size());
    // For i = 0 the files are stress_1_1.txt and stress_1_2.txt. Only the name is shifted by one:
    // ExportStresses receives the zero-based stage, and sub as it stands.
    for (std::int32_t i = 0; i < stresses; ++i)
        for (const std::int32_t sub : {1, 2}) {
            char name[64];
            std::snprintf(name, sizeof name, "stress_%d_%d.txt", i + 1, sub);
            if (!write(name, [&](std::FILE* f) { results->ExportStresses(f, i, sub); }))
                return;
        }
    shell.ShowTrayBalloon(ExportedText, nullptr, BalloonInfo);
}

void TPipelineDoc::ExportStaticResultsUpdate(TActionBinding& binding)
{
    binding.SetEnabled(StaticResults != nullptr);
}

void TPipelineDoc::ExportSeismicResults()
{
    TShellServices& shell = GetShellServices();
    const TSection* section = GetCurrentSection();
    // Tested before the results and the folder dialog, so the user is not asked for a folder when
    // there is no section to export.
    if (section == nullptr) {
        shell.ShowTrayBalloon(
            "Для экспорта результатов сейсмического расчёта необходимо выбрать сечение указателем!", nullptr,
            BalloonWarning);
        return;
    }
    TResSeism* results = SeismicResults;
    std::string folder;
    if (results == nullptr || !ChooseExportFolder(folder))
        return;
    // Ties a file name to the member function that fills it and to the message for its failure. A
    // further series needs only a row, provided its writer has the same signature.
    struct TSeries {
        const char* Name;
        void (TResSeism::*Writer)(std::FILE*, const TSection*);
        const char* Failure;
    };
    const TSeries series[] = {
        {"seism_displace.txt", &TResSeism::WriteDisplacementTables, "Не удалось создать файл с пермещениями!"},
        {"seism_velo.txt", &TResSeism::WriteVelocityTables, "Не удалось создать файл со скоростями!"},
        {"seism_accel.txt", &TResSeism::WriteAccelerationTables, "Не удалось создать файл с ускорениями!"},
        {"seism_force.txt", &TResSeism::WriteForceTables, "Не удалось создать файл с усилиями!"},
        {"seism_stress.txt", &TResSeism::WriteStressTables, "Не удалось создать файл с напряжениями!"},
    };
    // The rows are written in table order. The first file that cannot be made ends the export, its
    // own text telling which series failed; files already written stay.
    for (const TSeries& s : series) {
        CFileHolder file = CreateExportFile(folder, s.Name);
        if (!file) {
            shell.ShowTrayBalloon(s.Failure, nullptr, BalloonError);
            return;
        }
        (results->*s.Writer)(file.get(), section);
    }
    shell.ShowTrayBalloon(ExportedText, nullptr, BalloonInfo);
}

// The OutIntPtSei condition is kept here alone; the command itself tests only the section and the
// results.
void TPipelineDoc::ExportSeismicResultsUpdate(TActionBinding& binding)
{
    binding.SetEnabled(SeismicResults != nullptr && OutIntPtSei == 1);
}

// Runs like the seismic export, but its rows carry no failure text: one common message appears in
// a box instead of a balloon.
void TPipelineDoc::ExportDynamicResults()
{
    TShellServices& shell = GetShellServices();
    const TSection* section = GetCurrentSection();
    if (section == nullptr) {
        shell.ShowTrayBalloon(
            "Для экспорта результатов динамического расчёта необходимо выбрать сечение указателем!", nullptr,
            BalloonWarning);
        return;
    }
    TResDyn* results = DynamicResults;
    std::string folder;
    if (results == nullptr || !ChooseExportFolder(folder))
        return;
    struct TSeries {
        const char* Name;
        void (TResDyn::*Writer)(std::FILE*, const TSection*);
    };
    const TSeries series[] = {
        {"dyn_displace.txt", &TResDyn::WriteDisplacementTable},
        {"dyn_force.txt", &TResDyn::WriteForceTable},
        {"dyn_stress.txt", &TResDyn::WriteStressTable},
    };
    for (const TSeries& s : series) {
        // Declared inside the loop, so each file is closed at the end of its pass, before the next
        // one is created.
        CFileHolder file = CreateExportFile(folder, s.Name);
        if (!file) {
            shell.ShowAppMessage("Не удалось создать файл!", nullptr, MB_OK | MB_ICONERROR);
            return;
        }
        (results->*s.Writer)(file.get(), section);
    }
    shell.ShowTrayBalloon(ExportedText, nullptr, BalloonInfo);
}

// A section is not required here, so the command can be started without one and then explains by
// balloon what to select.
void TPipelineDoc::ExportDynamicResultsUpdate(TActionBinding& binding)
{
    binding.SetEnabled(DynamicResults != nullptr);
}
