// The result sets of the project: one loaded object per analysis, present
// exactly when its files lie beside the project.
#include "PipelineDoc.h"
#include "ResDyn.h"
#include "ResFreq.h"
#include "ResSeism.h"
#include "ResStac.h"
#include "ResVibr.h"
#include "ResultFiles.h"
#include "ResultGlobals.h"

namespace {
template <class T>
void Destroy(T*& object)
{
    delete object;
    object = nullptr;
}

// Replaces the object by a new one when the kind's files are present.
template <class T>
void Reload(T*& object, int kind, const std::string& basePath)
{
    Destroy(object);
    if (!basePath.empty() && HasResultFiles(kind, basePath))
        object = new T(basePath);
}
} // namespace

bool TPipelineDoc::HasAnyResults() const
{
    return StaticResults != nullptr || ModeResults != nullptr || SeismicResults != nullptr ||
           VibrationResults != nullptr || DynamicResults != nullptr;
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
    Reload(StaticResults, 1, base);
    ReloadModeResults();
    Reload(SeismicResults, 3, base);
    Reload(VibrationResults, 4, base);
    Reload(DynamicResults, 5, base);
    if (HasAnyResults())
        UpdateAllViews(HintResultsLoaded, kind);
}

void TPipelineDoc::ReloadModeResults()
{
    const std::string base = Name.empty() ? std::string() : Folder + Name;
    Reload(ModeResults, 2, base);
    if (ModeResults != nullptr)
        ModeResults->ReadHeader(true);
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
