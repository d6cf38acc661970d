// The reducer's values, their comparison and copy, its load lists and the
// choice of its mesh builder.
#include "OrvReducer.h"

#include "FittingLists.h"
#include "GridDoc.h"

namespace {
// Holds the reducer's defaults, its copy and comparison, and the rules that turn its settings into
// a model. FullLoading decides between a whole model and a symmetric part solved in variants, and
// both the part mapping and BuildModel follow it. AssignParameters and IsEqual cover the same
// fields, including the model load, while Assign brings over the load lists. Colours are packed
// with red in the low byte.
constexpr std::int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
} // namespace

TOrvReducer::TOrvReducer()
{
    // These members are inherited, so their reducer defaults are set here and not beside the
    // fields in the header. The constructor taking a document delegates to this one and gets them
    // too.
    AutoMesh = 1;
    ModelForm = 0;
    ShellSection = 1;
    StiffenedEnds = 0;
    StiffeningFactor = 10.0f;
    EndMode = 2;
    InitFittingMaterial(WallMaterial, 1, Rgb(128, 255, 255));
    InitFittingMaterial(LayerMaterial, 1, Rgb(128, 128, 128));
}

// The case arrives as the base type while ModelLoad is the two-end type; AssignCurrentLoad bridges
// the two.
void TOrvReducer::SetCurrentLoad(const STAC_LOAD& load)
{
    AssignCurrentLoad(ModelLoad, load);
}

// Parts 3 to 5 are mirrored images 1 to 3, so part 4 gives 2. Zero means the part is not mirrored.
std::int32_t TOrvReducer::GetPartMirror(int part) const
{
    if (FullLoading || part < 3 || part > 5)
        return 0;
    return part - 2;
}

// The counterpart of GetPartMirror: parts 3 to 5 are drawn from part 0, and others are their own
// source.
std::int32_t TOrvReducer::GetPartSource(int part) const
{
    if (FullLoading || part < 3 || part > 5)
        return part;
    return 0;
}

CGridModel* TOrvReducer::BuildModel(int variant)
{
    const int kind = CalcOptions.kind;
    // Tested first because these kinds take the solid model under the actual case, whatever
    // FullLoading and ModelForm say.
    if (kind == AnalysisPlastic || kind == AnalysisAutofrettage || kind == AnalysisLimitLoad)
        return BuildSolidModel(variant, &ModelLoad);
    // The full model is built once for the whole reducer, so the variant plays no part here.
    if (FullLoading)
        return ModelForm != 0 ? BuildFullTwoSurfaceShellModel(0) : BuildFullShellModel();
    // No case is passed for the solid form: the variant alone tells the builder which loading to
    // apply.
    return ModelForm != 0 ? BuildSolidModel(variant, nullptr) : BuildQuarterShellModel(variant);
}

void TOrvReducer::Assign(const TOrvElement& other)
{
    FittingLists::CopyLoadsFrom(*this, other);
}

bool TOrvReducer::IsEqual(const TOrvReducer& o) const
{
    return ParamsEqual(o) && FullLoading == o.FullLoading && OuterDiameter1 == o.OuterDiameter1 &&
           WallThickness1 == o.WallThickness1 && OuterDiameter2 == o.OuterDiameter2 &&
           WallThickness2 == o.WallThickness2 && ReducerLength == o.ReducerLength &&
           GeometryWord == o.GeometryWord && AutoMesh == o.AutoMesh && ElementSizeFactor == o.ElementSizeFactor &&
           GrowthRatio == o.GrowthRatio && CircumferentialDivisions == o.CircumferentialDivisions &&
           WallLayers == o.WallLayers && ExtraLayers == o.ExtraLayers && HasExtraLayer == o.HasExtraLayer &&
           ExtraLayerThickness == o.ExtraLayerThickness && StiffenedEnds == o.StiffenedEnds &&
           ModelForm == o.ModelForm && ShellSection == o.ShellSection && StiffeningFactor == o.StiffeningFactor &&
           EndMode == o.EndMode && WallMaterial.IsEqual(o.WallMaterial) && LayerMaterial.IsEqual(o.LayerMaterial) &&
           WinklerValue1 == o.WinklerValue1 && WinklerValue2 == o.WinklerValue2 && ModelLoad.Equals(o.ModelLoad);
}

// Leaves the load lists alone; a complete copy needs Assign as well.
void TOrvReducer::AssignParameters(const TOrvReducer& o)
{
    if (&o == this)
        return;
    CopyParams(o);
    FullLoading = o.FullLoading;
    OuterDiameter1 = o.OuterDiameter1;
    WallThickness1 = o.WallThickness1;
    OuterDiameter2 = o.OuterDiameter2;
    WallThickness2 = o.WallThickness2;
    ReducerLength = o.ReducerLength;
    GeometryWord = o.GeometryWord;
    ElementSizeFactor = o.ElementSizeFactor;
    GrowthRatio = o.GrowthRatio;
    CircumferentialDivisions = o.CircumferentialDivisions;
    WallLayers = o.WallLayers;
    ExtraLayers = o.ExtraLayers;
    HasExtraLayer = o.HasExtraLayer;
    ExtraLayerThickness = o.ExtraLayerThickness;
    AutoMesh = o.AutoMesh;
    StiffenedEnds = o.StiffenedEnds;
    ModelForm = o.ModelForm;
    WallMaterial.Assign(o.WallMaterial);
    LayerMaterial.Assign(o.LayerMaterial);
    WinklerValue1 = o.WinklerValue1;
    WinklerValue2 = o.WinklerValue2;
    ShellSection = o.ShellSection;
    StiffeningFactor = o.StiffeningFactor;
    EndMode = o.EndMode;
    ModelLoad = o.ModelLoad;
}

bool TOrvReducer::SyncMaterialColors()
{
    auto* document = static_cast<TGridDoc*>(Document);
    if (document == nullptr)
        return false;
    // Both always, so that neither is skipped once one has changed.
    const bool first = document->SyncMaterialColor(WallMaterial);
    // Evaluated into its own variable because || on the calls themselves would skip this one after
    // a change in the first.
    const bool second = document->SyncMaterialColor(LayerMaterial);
    return first || second;
}
