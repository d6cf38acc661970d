/*
 * Holds the behaviour that two kinds of spring share: reading their common data lines, walking the
 * common end of the project record, checking result loads and answering questions about the chosen
 * chain. GetChainNumber decides whether a question concerns the chain in use or the solver's
 * selection, and the spring table functions then answer from that number. Where the kinds' tables
 * differ, the code calls a virtual method of the derived class. The owning pipeline supplies the
 * variant count, the calculation mode and an old test state, and a spring without one falls back
 * to 0.
 */
#include "BasePrug.h"

#include "CatalogueFolder.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "MaterialBase.h"
#include "Pipeline.h"
#include "ResAsStac.h"
#include "SpringCatalogue.h"
#include "SpringTables.h"

namespace {

// The LISEGA catalogue lies under the material base's database folder.
const bool CatalogueFolderInstalled = [] {
    // Runs while the program's static objects are initialised and hands over the function itself,
    // not a folder name.
    SetCatalogueFolderSource(&GetDatabaseFolder);
    return true;
}();

bool IsOperatingLoadCase(int loadCase)
{
    return loadCase == 1 || loadCase == 4;
}

} // namespace

TBasePrug::TBasePrug()
{
    (void)CatalogueFolderInstalled;
    const TPipeline* pipeline = GetPipeline();
    // The array gets the number of load variants the pipeline has at this moment, or none without
    // a pipeline.
    OwnDisplacements.Reset(pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0);
}

int TBasePrug::GetStaticCalcMode() const
{
    const TPipeline* pipeline = GetPipeline();
    return pipeline != nullptr ? pipeline->NRSta : 0;
}

float TBasePrug::GetLoadPerRod(float load) const
{
    return RodCount >= 1 ? load / static_cast<float>(RodCount) : load;
}

void TBasePrug::CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing)
{
    TResultCheck check;
    if (!BeginResultCheck(loadCase, result, marking, check))
        return;
    const bool hanger = GetKindCode() == 207;
    const bool operating = IsOperatingLoadCase(loadCase);
    const float load = check.Record->Loads[2];
    // The check goes on after this finding, but a load of 0 or less cannot exceed a positive
    // limit, so one call reports at most one finding.
    if (load <= 0.0f)
        ReportResultFinding(check, result, listing,
                            hanger ? "Неположительная вертикальная нагрузка на пружинную подвеску."
                                   : "Неположительная вертикальная нагрузка на пружинную опору.",
                            hanger ? HangerMarkNonPositiveLoad : SpringSupportMarkNonPositiveLoad);

    float limit = 0.0f;
    // A special hanger's limit depends on whether the load case is an operating one; otherwise the
    // kind's own table answers for ChainNumber.
    if (hanger && SpringType == HangerTypeSpecial)
        limit = SpringLoad(SpringType, ChainNumber, operating);
    else
        limit = GetChainMaxLoad(true);
    // Only a positive table load is a limit: an unreadable catalogue answers
    // a negative one, which every load would "exceed".
    if (!(limit > 0.0f) || !(GetLoadPerRod(load) > limit))
        return;
    // For a hanger the overload is reported only with analysis kind 1, whereas the non-positive
    // load above is reported whatever the kind.
    if (hanger && result->AnalysisKind != 1)
        return;
    if (operating)
        ReportResultFinding(check, result, listing,
                            "Превышение максимальной табличной нагрузки на пружинную подвеску.",
                            hanger ? HangerMarkOperatingOverload : SpringSupportMarkOperatingOverload);
    else
        ReportResultFinding(check, result, listing, "Превышение табличной нагрузки на пружинную подвеску.",
                            hanger ? HangerMarkOverload : SpringSupportMarkOverload);
}

bool TBasePrug::ReadCommonDatValue(std::int32_t key, TDatRecordLine& line)
{
    switch (key) {
        case DK_STIFF:
            ChainStiffness = static_cast<float>(line.NextReal());
            break;
        case DK_LOAD:
            WorkingLoad = static_cast<float>(line.NextReal());
            break;
        case DK_LENGTH:
            RodLength = static_cast<float>(line.NextReal());
            break;
        case DK_KLOAD:
            LoadSafetyFactor = static_cast<float>(line.NextReal());
            break;
        case DK_DLOAD:
            LoadChange = static_cast<float>(line.NextReal());
            break;
        case DK_SORT:
            SpringType = line.NextInt();
            break;
        case DK_COUNT_TSEP:
            RodCount = line.NextInt();
            break;
        case DK_UOG:
            TestState = line.NextInt();
            break;
        case DK_ID:
            ChainNumber = line.NextInt();
            break;
        case DK_CASTING:
            SelectionFlag = line.NextInt();
            break;
        case DK_DISP: {
            TTripleValues u;
            // The fields are taken from left to right, so the three unused ones must be read past
            // to reach the variant index in the seventh. Values 1, 2, 3, 0, 0, 0, 2 store 1, 2 and
            // 3 at index 2.
            for (float& value : u.Values)
                value = static_cast<float>(line.NextReal());
            for (int skipped = 0; skipped < 3; ++skipped)
                line.NextReal();
            OwnDisplacements.At(line.NextInt(-1)) = u;
            break;
        }
    default:
        // Nothing has been taken from the line yet, so the caller can still read it under a key of
        // its own kind.
        return false;
    }
    return true;
}

void TBasePrug::CopySpringValues(const TBasePrug& other)
{
    // A value added to the class is not carried over until it is listed here too. OwnDisplacements
    // keeps this spring's size and contents.
    ChainStiffness = other.ChainStiffness;
    WorkingLoad = other.WorkingLoad;
    RodCount = other.RodCount;
    RodLength = other.RodLength;
    SelectedStiffness = other.SelectedStiffness;
    SelectedLoad = other.SelectedLoad;
    SelectedNumber = other.SelectedNumber;
    SpringType = other.SpringType;
    LoadSafetyFactor = other.LoadSafetyFactor;
    LoadChange = other.LoadChange;
    SelectionFlag = other.SelectionFlag;
    TestState = other.TestState;
    ChainNumber = other.ChainNumber;
}

// --- the project record -----------------------------------------------------------------

std::int32_t TBasePrug::CommonTestState() const
{
    // The pipeline header of releases before 202105 keeps the springs'
    // common test state in this word.
    const TPipeline* pipeline = GetPipeline();
    // Only the exact word 1 means released; any other word gives 0.
    return pipeline != nullptr && pipeline->CommonWordC == 1 ? 1 : 0;
}

void TBasePrug::WalkRecordTail(const TFileValueWalk& walk, int testStateRelease, int selectedRelease)
{
    // One walk serves both reading and writing, so the order of these calls is the layout of the
    // record and must not change.
    walk.Field(&LoadSafetyFactor, 4);
    walk.Field(&LoadChange, 4);
    walk.Field(&SelectionFlag, 4);
    // Reading an older record takes the state from the pipeline, since the record has no word for
    // it. Writing an older one leaves the word out and does not touch TestState.
    if (walk.Version >= testStateRelease)
        walk.Field(&TestState, 4);
    else if (!walk.Writing)
        TestState = CommonTestState();
    walk.Field(&ChainNumber, 4);
    // When an older record is read, the three selected values stay as they were before the call.
    if (walk.Version >= selectedRelease) {
        walk.Field(&SelectedStiffness, 4);
        walk.Field(&SelectedLoad, 4);
        walk.Field(&SelectedNumber, 4);
    }
}

// --- the chain ------------------------------------------------------------------------

int TBasePrug::GetSingleSpringCount(bool current) const
{
    return SpringSingleCount(GetChainNumber(current));
}

int TBasePrug::GetDoubleSpringCount(bool current) const
{
    return SpringPairCount(GetChainNumber(current));
}

int TBasePrug::FormatChainDesignation(bool current, std::string* text) const
{
    return SpringDesignationText(SpringType, GetChainNumber(current), text);
}

int TBasePrug::GetChainCount() const
{
    // Without a text to fill, the call serves only for its answer, the row, which is the number of
    // springs in series. The argument false asks about the solver's selection, not ChainNumber.
    return FormatChainDesignation(false, nullptr);
}

int TBasePrug::GetSpringCount1() const
{
    return GetSingleSpringCount(false);
}

int TBasePrug::GetSpringCount2() const
{
    return GetDoubleSpringCount(false);
}

namespace {
// The table types built of units of one travel.
bool HasUnitTravel(int type)
{
    // A type missing from this list gets 0 for both travel limits.
    return type == HangerTypeOst80 || type == HangerTypeMvn || type == HangerTypeOst01 || type == SupportTypeOst80 ||
           type == SupportTypeOst01;
}
} // namespace

float TBasePrug::GetTravelLimit1() const
{
    return HasUnitTravel(SpringType) ? static_cast<float>(SpringUnitTravel) : 0.0f;
}

float TBasePrug::GetTravelLimit2() const
{
    // A double spring is given twice the travel of a single one. Both limits follow from
    // SpringType alone and do not depend on whether a chain has been selected.
    return HasUnitTravel(SpringType) ? static_cast<float>(2 * SpringUnitTravel) : 0.0f;
}
