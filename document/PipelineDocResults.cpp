// The result sets of the project: one loaded object per analysis, present
// exactly when its files lie beside the project.
#include "PipelineDoc.h"

#include <cstdio>
#include <type_traits>

#include "Cp1251.h"
#include "ResDyn.h"
#include "ResFreq.h"
#include "ResSeism.h"
#include "ResStac.h"
#include "ResVibr.h"
#include "ResultFiles.h"
#include "ResultGlobals.h"
#include "ShellServices.h"
#include "SolverListing.h"

namespace {
template <class T>
void Destroy(T*& object)
{
    delete object;
    object = nullptr;
}

// Whether the files of a kind (1 static ... 5 dynamics) are beside the
// project.
bool HasKindFiles(int kind, const TPipelineDoc& document)
{
    switch (kind) {
    case 1:
        return document.HasStaticResultFile();
    case 2:
        return document.HasModeResultFiles();
    case 3:
        return document.HasSeismicResultFile();
    case 4:
        return document.HasVibrationResultFile();
    case 5:
        return document.HasDynamicResultFile();
    default:
        return false;
    }
}

// Whether the kind's files are present and whole; a set that is there but
// lacks a companion, or holds one left from another calculation, is
// refused with a message.
bool HasWholeSet(int kind, const std::string& basePath, const TPipelineDoc* document)
{
    if (basePath.empty())
        return false;
    // A run cut short, even with the program, is finished or cleared first.
    SettleResultFiles(kind, basePath);
    if (!HasKindFiles(kind, *document))
        return false;
    // A static set without its spring file stays loaded: the spring offer
    // tells the user; a spring file that is there is read with the set.
    return CheckResultSetWhole(kind, basePath);
}

// Replaces the object by a new one when the kind's files are present and
// whole; an object whose files its reader refused is not kept.
template <class T>
void Reload(T*& object, int kind, const std::string& basePath, TPipelineDoc* document)
{
    Destroy(object);
    if (!HasWholeSet(kind, basePath, document))
        return;
    object = new T(basePath, document);
    if (object->IsRefused())
        Destroy(object);
}

// Bit of the analysis set for a file kind (1 static ... 5 dynamics).
int AnalysisBit(int kind)
{
    return 1 << (kind - 1);
}
} // namespace

bool TPipelineDoc::HasAnyResults() const
{
    return StaticResults != nullptr || ModeResults != nullptr || SeismicResults != nullptr ||
           VibrationResults != nullptr || DynamicResults != nullptr;
}

bool TPipelineDoc::GetLoadedFrequencies(std::vector<float>& frequencies) const
{
    frequencies.clear();
    if (ModeResults == nullptr)
        return false;
    for (std::int32_t mode = 0; mode < ModeResults->GetModeCount(); ++mode)
        frequencies.push_back(ModeResults->GetFrequency(mode));
    return true;
}

void TPipelineDoc::DestroyAllResults()
{
    Destroy(StaticResults);
    Destroy(ModeResults);
    Destroy(SeismicResults);
    Destroy(VibrationResults);
    Destroy(DynamicResults);
}

void TPipelineDoc::LoadResults(int kind)
{
    // The files are named by Folder and Name, so an untitled project has none.
    const std::string base = Name.empty() ? std::string() : Folder + Name;
    // The run's listing gets the set's exceedance section and comes into
    // the panel.
    const auto report = [&](int own, auto write) {
        if (kind != own)
            return;
        const std::string listing = GetListingName();
        write(listing.c_str());
        ReadSolverListing(listing, GetShellServices());
    };
    Reload(StaticResults, 1, base, this);
    report(1, [](const char* listing) {
        if (StaticResults != nullptr)
            StaticResults->WriteExceedances(listing);
    });
    ReloadModeResults();
    Reload(SeismicResults, 3, base, this);
    report(3, [](const char* listing) {
        if (SeismicResults != nullptr)
            SeismicResults->WriteExceedanceSection(listing);
    });
    Reload(VibrationResults, 4, base, this);
    report(4, [](const char* listing) {
        if (VibrationResults != nullptr)
            VibrationResults->WriteUncheckedSection(listing);
    });
    Reload(DynamicResults, 5, base, this);
    report(5, [](const char* listing) {
        if (DynamicResults != nullptr)
            DynamicResults->WriteExceedanceSection(listing);
    });
    if (HasAnyResults())
        UpdateAllViews(HintResultsLoaded, kind);
}

void TPipelineDoc::ReloadModeResults()
{
    const std::string base = Name.empty() ? std::string() : Folder + Name;
    Destroy(ModeResults);
    if (!HasWholeSet(2, base, this))
        return;
    ModeResults = new TResFreq(base, this);
    // A header or frequency file that fails is refused whole.
    if (!ModeResults->ReadHeader(true))
        Destroy(ModeResults);
}

bool TPipelineDoc::HasStaticResultFile() const
{
    return !Name.empty() && HasResultFiles(1, Folder + Name);
}

bool TPipelineDoc::HasModeResultFiles() const
{
    return !Name.empty() && HasResultFiles(2, Folder + Name);
}

bool TPipelineDoc::HasSeismicResultFile() const
{
    return !Name.empty() && HasResultFiles(3, Folder + Name);
}

bool TPipelineDoc::HasVibrationResultFile() const
{
    return !Name.empty() && HasResultFiles(4, Folder + Name);
}

bool TPipelineDoc::HasDynamicResultFile() const
{
    return !Name.empty() && HasResultFiles(5, Folder + Name);
}

void TPipelineDoc::DeleteResultFiles(int analyses) const
{
    // An untitled project has no files of its own beside it.
    if (Name.empty())
        return;
    const std::string base = Folder + Name;
    for (int kind = 1; kind <= 5; ++kind) {
        if ((analyses & AnalysisBit(kind)) == 0)
            continue;
        for (const char* const* extension = GetResultFileExtensions(kind); *extension != nullptr; ++extension) {
            const std::string path = FindFileNoCase(base + *extension);
            if (path.empty())
                continue;
            MakeWritable(path.c_str());
            std::remove(Cp1251ToUtf8(path).c_str());
        }
    }
}

bool TPipelineDoc::DiscardResults(int analyses, bool ask)
{
    if (analyses == 0)
        return true;
    if (!HasAnyResults()) {
        DeleteResultFiles(ResultAll);
        return true;
    }
    std::string message = "Проект \"" + BasePath +
                          "\"\n\nДля соответствия исходных данных и результатов,\nследующие результаты будут удалены:\n";
    int lines = 0;
    const auto addLine = [&](int bit, bool loaded, const char* text) {
        if ((analyses & bit) == 0 || !loaded)
            return;
        char number[16];
        std::snprintf(number, sizeof number, "%d. ", ++lines);
        message += number;
        message += text;
    };
    addLine(ResultStatic, StaticResults != nullptr, "Статика и циклика\n");
    addLine(ResultModes, ModeResults != nullptr && ModeResults->GetModeCount() > 0, "Частоты и формы колебаний\n");
    addLine(ResultSeismic, SeismicResults != nullptr, "Сейсмика\n");
    addLine(ResultVibration, VibrationResults != nullptr, "Вибрации\n");
    addLine(ResultDynamic, DynamicResults != nullptr, "Динамика\n");
    message += "Продолжить?\n";
    const bool emptyModes = (analyses & ResultModes) != 0 && ModeResults != nullptr && ModeResults->GetModeCount() <= 0;
    if (lines == 0 && !emptyModes)
        return true;
    TShellServices& shell = GetShellServices();
    if (lines > 0 && ask && shell.ShowAppMessage(message.c_str(), nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    const auto discard = [&](int bit, auto*& object) {
        if ((analyses & bit) == 0 || object == nullptr)
            return;
        // The set closes its own handles and removes its files; the sweep
        // after it takes what a solver wrote in another letter case.
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(*object)>, TResFreq>)
            object->CloseAndDeleteFiles();
        else
            object->DeleteOwnResultFiles();
        DeleteResultFiles(bit);
        Destroy(object);
        ResetSolverListing(GetListingName(), &shell);
    };
    discard(ResultStatic, StaticResults);
    discard(ResultModes, ModeResults);
    discard(ResultSeismic, SeismicResults);
    discard(ResultVibration, VibrationResults);
    discard(ResultDynamic, DynamicResults);
    UpdateAllViews(HintResultsDiscarded, 0);
    return true;
}
