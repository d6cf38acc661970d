// Construction, reset and destruction of the pipeline and its owned lists.
#include <cstring>

#include "Affects.h"
#include "GroundProps.h"
#include "LoadVariant.h"
#include "MSE.h"
#include "Mat.h"
#include "Node.h"
#include "Part.h"
#include "Pipeline.h"
#include "Razbivka.h"
#include "SeismParams.h"
#include "SuperElement.h"
#include "THistory.h"

// A norm code of -1 means none was given and becomes 1; other codes, 0 included, are kept.
TPipeline::TPipeline(std::int32_t normCode)
    : Release(GetProgramRelease()), Patch(GetProgramPatch()), Build(ProgramBuild),
      NormCode(normCode == -1 ? 1 : normCode)
{
    ExtraSections.Init();
    Reset();
}

TPipeline::~TPipeline()
{
    DeleteModel();
    LoadVariants.DeleteAll(); // the default variant that Reset made
}

// Leaves the pipeline without even a load variant, so a caller that goes on using it must add one,
// as Reset does.
void TPipeline::DeleteModel()
{
    // The index is emptied along with the nodes, so that no entry outlives them.
    NodeIndex.clear();
    Nodes.DeleteAll();
    NodeNumbers = {};
    Runs.DeleteAll();
    RunNumbers = {};

    SeismAffects.DeleteAll();
    VibrAffects.DeleteAll();
    DynAffects.DeleteAll();
    THistories.DeleteAll();
    GroundPropsList.DeleteAll();
    SeismParamsList.DeleteAll();
    FrequencyList.DeleteAll();

    UMSEList.DeleteAll();
    FMSEList.DeleteAll();
    Parts.DeleteAll();
    Materials.DeleteAll();
    LoadVariants.DeleteAll();
    LoadCombinations.DeleteAll();
    RolledSections.DeleteAll();
    Razbivki.DeleteAll();
}

bool TPipeline::Reset()
{
    DeleteModel();

    // Must follow DeleteModel, which would delete this variant too. The list owns it from the
    // Append on.
    TLoadVariant* variant = new TLoadVariant(this);
    variant->SetName("Основная нагрузка");
    LoadVariants.Append(variant);

    VibrModes.Clear();

    Release = ProgramRelease;
    std::memset(IdentCode, 0, sizeof IdentCode);
    std::memset(IdentObject, 0, sizeof IdentObject);
    std::memset(IdentSystem, 0, sizeof IdentSystem);
    std::memset(IdentData, 0, sizeof IdentData);
    SetDefaultSettings();
    // The result tells whether the norm code is 0, not whether the reset succeeded.
    return NormCode == 0;
}
