// The loading variants, the FE models and the static load value of a fitting.
#include <algorithm>
#include <cstdio>

#include "ByteBuffer.h"
#include "FileBlocks.h"
#include "TextError.h"
#include "GridModel.h"
#include "Show.h"
#include "ShowSE.h"
#include "OrvElement.h"

namespace {
struct TVariant {
    const char* Caption;
    const char* Suffix;
};
// The position in this table is the variant number that GetVariantCaption and GetVariantSuffix
// look up, so reordering the rows would relabel the variants.
constexpr TVariant kVariants[4] = {
    {"<< СИММЕТРИЧНО-СИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>", "_ss"},
    {"<< СИММЕТРИЧНО-АНТИСИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>", "_sa"},
    {"<< АНТИСИММЕТРИЧНО-СИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>", "_as"},
    {"<< АНТИСИММЕТРИЧНО-АНТИСИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>", "_aa"},
};
} // namespace

// Full loading is tested first and overrides any variant number. A number outside 0 to 3 gives an
// empty string, so the result is never null.
const char* TOrvElement::GetVariantCaption(int variant) const
{
    if (FullLoading)
        return "<< ПОЛНОЕ НАГРУЖЕНИЕ >>";
    return variant >= 0 && variant < 4 ? kVariants[variant].Caption : "";
}

const char* TOrvElement::GetVariantSuffix(int variant) const
{
    if (FullLoading)
        return "";
    return variant >= 0 && variant < 4 ? kVariants[variant].Suffix : "";
}

// The list takes ownership, since ClearModels deletes what it holds; adding the same pointer twice
// would delete it twice.
void TOrvElement::AddModel(CGridModel* model)
{
    if (model != nullptr)
        Models.push_back(model);
}

// Pointers got earlier from GetModel dangle after this call.
void TOrvElement::ClearModels()
{
    for (CGridModel* model : Models)
        delete model;
    Models.clear();
}

// Translates a variant into a position in Models, following the order in which RebuildModels adds
// them. In an elastic analysis with WithThermal set, the thermal model sits at 0, so variant 2 is
// Models[3] and variant -1 reaches the thermal model itself. A position outside the list gives
// null.
CGridModel* TOrvElement::GetModel(int variant) const
{
    int index = variant;
    switch (CalcOptions.kind) {
    case AnalysisMatrix:
    case AnalysisThermal:
    case AnalysisPlastic:
    case AnalysisAutofrettage:
    case AnalysisLimitLoad:
        index = 0;
        break;
    default:
        if (CalcOptions.WithThermal != 0)
            ++index;
        break;
    }
    return index >= 0 && index < static_cast<int>(Models.size()) ? Models[static_cast<std::size_t>(index)] : nullptr;
}

// RebuildModels takes this null as a refusal and returns false.
CGridModel* TOrvElement::BuildModel(int) { return nullptr; }

namespace {
// A range test that relies on the numeric order of the enumerators: a kind inserted between these
// two would be included.
bool IsKind5To7(std::int32_t kind) { return kind >= AnalysisPlastic && kind <= AnalysisLimitLoad; }
} // namespace

// The kinds caught by IsKind5To7 give one part whatever the fitting. The other counts equal those
// GetUnitFactors returns per fitting kind, so the two switches have to change together.
std::int32_t TOrvElement::GetResultPartCount() const
{
    if (IsKind5To7(CalcOptions.kind))
        return 1;
    switch (GetKind()) {
    case FittingTee:
        return 10;
    case FittingElbow:
    case FittingReducer:
    case FittingExpansionJoint:
    case FittingJoint:
        return 6;
    case FittingPipe:
        return 1;
    default:
        return 0;
    }
}

// Returns true only when ModelForm was really changed, so a second call in a row returns false.
// The kinds of IsKind5To7 leave any form other than 2, while the remaining cases move only from
// form 0: a thermal analysis in form 1 stays in form 1.
bool TOrvElement::SwitchToFullModel()
{
    const std::int32_t kind = CalcOptions.kind;
    const bool switches = (ModelForm != 2 && IsKind5To7(kind)) ||
                          ((kind == AnalysisThermal || kind == 3) && ModelForm == 0) ||
                          (kind == AnalysisElastic && ModelForm == 0 && CalcOptions.WithThermal != 0);
    if (switches)
        ModelForm = 2;
    return switches;
}

bool TOrvElement::AcceptsOption(int value) const
{
    const std::int32_t kind = CalcOptions.kind;
    if (kind == AnalysisThermal || (kind == AnalysisElastic && CalcOptions.WithThermal != 0))
        return value != 0;
    return value != 0 || !IsKind5To7(kind);
}

bool TOrvElement::RebuildModels()
{
    // Tested before the old models are deleted, so a refusal here keeps them. Any later failure
    // has already lost them and may leave a partly filled list.
    if (!CanBuildModel())
        return false;
    ClearModels();
    auto add = [&](CGridModel* model) {
        model->LinkAndNumber();
        AddModel(model);
    };
    const std::int32_t kind = CalcOptions.kind;
    if (kind == AnalysisMatrix) {
        CGridModel* model = BuildAlternativeModel();
        if (model == nullptr)
            return false;
        add(model);
        return true;
    }
    if (kind == AnalysisThermal || (kind == AnalysisElastic && CalcOptions.WithThermal != 0)) {
        // BuildModel receives no kind as an argument, so the member is changed for the duration of
        // the call and put back on both the normal and the throwing path.
        CalcOptions.kind = AnalysisThermal;
        CGridModel* model = nullptr;
        try {
            model = BuildModel(-1);
        } catch (...) {
            // A refused build leaves the fitting's own kind.
            CalcOptions.kind = kind;
            throw;
        }
        CalcOptions.kind = kind;
        if (model == nullptr)
            return false;
        add(model);
        // A thermal analysis ends with this single model; an elastic one goes on, and its variants
        // follow at positions from 1, as GetModel expects.
        if (kind == AnalysisThermal)
            return true;
    }
    // A builder of the full model sets the full loading, which leaves one
    // variant: the count is read again after every model.
    for (int i = 0; i < GetVariantCount(); ++i) {
        CGridModel* model = BuildModel(i);
        if (model == nullptr)
            return false;
        add(model);
    }
    return true;
}

int TOrvElement::StaticLoadCount()
{
    int count = 0;
    ForEachStaticLoad([&](STAC_LOAD&) { ++count; });
    return count;
}

int TOrvElement::SeismicLoadCount()
{
    int count = 0;
    ForEachSeismicSet([&](SEISM_LOAD&) { ++count; });
    return count;
}

// StageCode counts the sets from 1 in the order ForEachSeismicSet visits them, and is read that
// way only when FactorSource is 4. With StageCode 3 the third set is returned; a code beyond the
// last set gives null.
SEISM_LOAD* TOrvElement::GetCurrentSeismicSet()
{
    STAC_LOAD* load = GetCurrentLoad1();
    if (load == nullptr)
        load = GetCurrentLoad2();
    if (load == nullptr)
        load = GetCurrentLoad3();
    if (load == nullptr || load->FactorSource != 4 || load->StageCode < 1)
        return nullptr;
    SEISM_LOAD* found = nullptr;
    int position = 0;
    ForEachSeismicSet([&](SEISM_LOAD& set) {
        if (++position == load->StageCode)
            found = &set;
    });
    return found;
}

TFittingSeries TOrvElement::GetResultSeries()
{
    const SEISM_LOAD* set = GetCurrentSeismicSet();
    // The series holds the address of the set's values, so it must not be used after the set is
    // gone.
    return set != nullptr ? TFittingSeries{set->ActionKind, &set->GetValues()} : TFittingSeries{};
}

// Multiplies each unit result by the matching load component and returns how many were written:
// with a Pressure of 2.5, a first unit value of 4 becomes 10. A null load, or FactorSource 1,
// makes every factor 1. The out array needs room for up to 10 values; an unknown fitting kind
// writes none.
int TOrvElement::GetUnitFactors(const STAC_LOAD* load, const float* unitValues, float* out) const
{
    const bool unit = load == nullptr || load->FactorSource == 1;
    // A solid model carries the actual temperature field.
    const float temperature = unit || ModelForm != 0 ? 1.0f : load->Temperature;
    const float pressure = unit ? 1.0f : load->Pressure;
    float values[10] = {pressure, temperature, 1, 1, 1, 1, 1, 1, 1, 1};
    int count = 0;
    switch (GetKind()) {
    case FittingTee: {
        count = 10;
        // If the load is of another type, slots 2 to 9 keep the factor 1 and only pressure and
        // temperature scale.
        const auto* three = dynamic_cast<const STAC_LOAD3*>(load);
        if (!unit && three != nullptr) {
            float split[8];
            three->SplitRunAndBranch(split);
            // split: run half-differences of 2, 3, 4, 5; branch 1, 3, 4, 5.
            values[2] = split[4];
            values[3] = split[0];
            values[4] = split[1];
            values[5] = split[5];
            // The slots do not follow the order of split: 6 to 9 take branch 5, run 4, branch 4
            // and run 5.
            values[6] = split[7];
            values[7] = split[2];
            values[8] = split[6];
            values[9] = split[3];
        }
        break;
    }
    case FittingReducer: {
        count = 6;
        const auto* two = dynamic_cast<const STAC_LOAD2*>(load);
        if (!unit && two != nullptr)
            two->GetEndMeans(values[2], values[3], values[4], values[5]);
        break;
    }
    case FittingPipe:
        count = 1;
        break;
    case FittingElbow:
    case FittingExpansionJoint:
    case FittingJoint: {
        count = 6;
        if (!unit) {
            const float* end = nullptr;
            if (const auto* one = dynamic_cast<const STAC_LOAD1*>(load))
                end = one->End(0);
            else if (const auto* two = dynamic_cast<const STAC_LOAD2*>(load))
                end = two->End(0);
            // Components 2 to 5 of the first end go to the slots of the same number, as 0 and 1
            // already hold pressure and temperature.
            if (end != nullptr)
                for (int k = 2; k < 6; ++k)
                    values[k] = end[k];
        }
        break;
    }
    default:
        return 0;
    }
    for (int i = 0; i < count; ++i)
        out[i] = unitValues[i] * values[i];
    return count;
}

void TOrvElement::ShowMirroredImages(CShow& show, const float (*mirrors)[3], int count) const
{
    show.Clear();
    CGridModel* model = GetModel(0);
    if (model == nullptr)
        return;
    show.AddModel(model)->shown = 1;
    if (!FullLoading)
        for (int i = 0; i < count; ++i) {
            // An image is the same model reflected in the planes whose
            // axes carry -1.
            CShowSE* image = show.AddModel(model);
            // Multiplying keeps the size of the existing scale and flips only its sign: a mirror
            // of (-1, 1, 1) reflects along x.
            image->scale = CVector3D(image->scale.x * mirrors[i][0], image->scale.y * mirrors[i][1],
                                     image->scale.z * mirrors[i][2]);
            image->shown = 1;
        }
    // Comes last because the saved state is matched against the final number of parts.
    ApplyDisplayState(show);
}

void TOrvElement::ApplyDisplayState(CShow& show) const
{
    // State saved for a different number of parts is ignored as a whole: with one model and three
    // images, exactly four flag sets are needed.
    if (DisplayState.size() != static_cast<std::size_t>(show.GetCount()))
        return;
    for (int i = 0; i < show.GetCount(); ++i) {
        CShowSE* part = show.GetAt(i);
        const std::vector<std::uint8_t>& flags = DisplayState[static_cast<std::size_t>(i)];
        if (part == nullptr)
            continue;
        // A set shorter than its part leaves the other elements shown.
        const int count = std::min(part->GetElementCount(), static_cast<int>(flags.size()));
        for (int j = 0; j < count; ++j)
            if (CShowFE* element = part->GetElement(j))
                element->SetShown(flags[static_cast<std::size_t>(j)] != 0, false);
    }
}

// Without a load the value is 1, the same neutral factor GetUnitFactors uses.
float TOrvElement::GetLoadValue()
{
    const STAC_LOAD* load = GetModelLoad();
    return load != nullptr ? load->Pressure : 1.0f;
}

// Without a load the value is dropped silently, and GetLoadValue goes on returning 1.
void TOrvElement::SetLoadValue(float value)
{
    if (STAC_LOAD* load = GetModelLoad())
        load->Pressure = value;
}
