// The tee's values, their comparison by form and copy, its load lists, the
// element library's questions and the pad's renumber groups.
#include "OrvTroinik.h"

#include "FittingLists.h"
#include "GridDoc.h"
#include "GridModel.h"

namespace {
// Packs red into the low byte, green into the second and blue into the third: Rgb(128, 255, 255)
// gives 128 + 65280 + 16711680 = 16777088. Each part must stay within 0 to 255, or it spills into
// the next byte.
constexpr std::int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Compares exactly, with no tolerance, so directions that differ only by rounding count as
// different, and a triple holding a NaN is unequal even to itself.
bool SameTriple(const TOrvTriple& a, const TOrvTriple& b)
{
    return a.v[0] == b.v[0] && a.v[1] == b.v[1] && a.v[2] == b.v[2];
}

// For these kinds AcceptsOption refuses element kind 0, the shells, whatever the construction of
// the tee.
bool IsSolidOnlyKind(std::int32_t kind)
{
    return kind == AnalysisThermal || kind == AnalysisPlastic || kind == AnalysisAutofrettage ||
           kind == AnalysisLimitLoad;
}
} // namespace

// Sets the inherited fields, which the initialisers in the class cannot reach; the tee's own
// fields take their values there. The constructor with a document delegates here, so both start
// from the same state.
TOrvTroinik::TOrvTroinik()
{
    AutoMesh = 1;
    ModelForm = 0;
    ShellSection = 1;
    StiffenedEnds = 0;
    StiffeningFactor = 10.0f;
    EndMode = 2;
    IntegrationCode = 332;
    HookFlag = 1;
    // The five materials are numbered 1 to 5, each once. Weld and layer share one grey, so colour
    // alone does not tell them apart.
    InitFittingMaterial(WallMaterial, 1, Rgb(128, 255, 255));
    InitFittingMaterial(BranchMaterial, 2, Rgb(128, 255, 128));
    InitFittingMaterial(PadMaterial, 3, Rgb(0, 255, 255));
    InitFittingMaterial(WeldMaterial, 4, Rgb(128, 128, 128));
    InitFittingMaterial(LayerMaterial, 5, Rgb(128, 128, 128));
}

void TOrvTroinik::SetCurrentLoad(const STAC_LOAD& load)
{
    AssignCurrentLoad(ModelLoad, load);
}

// Works as a pair with GetPartSource: parts 5 to 9 of a symmetric tee are repeats of blocks 0 and
// 1. Part 7, for example, gives mirror 2 here and block 1 there. The two tables are indexed alike
// by part - 5 and must be changed together.
std::int32_t TOrvTroinik::GetPartMirror(int part) const
{
    // Under full loading no part is a repeat, so each one answers 0 here and its own number in
    // GetPartSource.
    if (FullLoading || part < 5 || part > 9)
        return 0;
    static constexpr std::int32_t variants[5] = {1, 2, 2, 3, 3};
    return variants[part - 5];
}

// Outside the repeated range the part is its own source, so a caller can use the answer as an
// index without first asking whether the part is mirrored.
std::int32_t TOrvTroinik::GetPartSource(int part) const
{
    if (FullLoading || part < 5 || part > 9)
        return part;
    static constexpr std::int32_t blocks[5] = {0, 0, 1, 0, 1};
    return blocks[part - 5];
}

// Raises a shell tee (form 0) to form 2 when its analysis or construction calls for it, and
// returns true only if the form changed. Forms 1 and 2 are left as they are, so a second call in a
// row returns false.
bool TOrvTroinik::SwitchToFullModel()
{
    if (ModelForm == 2)
        return false;
    const std::int32_t kind = CalcOptions.kind;
    bool switches = false;
    // These kinds leave the shell form whatever the construction; kind 0 does so only with thermal
    // loading, weld seams, an extra layer or tee type 3. Other kinds keep the form.
    if (kind == 2 || kind == 3 || kind == 5 || kind == 6 || kind == 7)
        switches = ModelForm == 0;
    else if (kind == 0 && ModelForm == 0)
        switches = CalcOptions.WithThermal != 0 || HasWeldSeams != 0 || HasExtraLayer != 0 || TeeType == 3;
    if (switches)
        ModelForm = 2;
    return switches;
}

// Which element kind (0 shells, 1 and 2 solids) the tee admits.
bool TOrvTroinik::AcceptsOption(int value) const
{
    // The tests run from the strongest demand down and the first match decides. Of the
    // constructions, seams and type 3 come before the extra layer because they are narrower: a tee
    // with both seams and a layer admits 2 alone.
    const std::int32_t kind = CalcOptions.kind;
    if (IsSolidOnlyKind(kind) || (kind == AnalysisElastic && CalcOptions.WithThermal != 0))
        return value == 1 || value == 2;
    if (HasWeldSeams != 0 || TeeType == 3)
        return value == 2;
    if (HasExtraLayer != 0)
        return value == 1 || value == 2;
    return value >= 0 && value <= 2;
}

// Option 3 only for a symmetric shell model.
bool TOrvTroinik::AcceptsModelForm(int form) const
{
    if (form >= 0 && form <= 2)
        return true;
    return form == 3 && !FullLoading && ModelForm == 0;
}

// The branch must not be wider than the run, measured on the surface that is modelled; equal
// diameters pass.
bool TOrvTroinik::CanBuildModel() const
{
    // Outer diameter less one thickness is the mid-wall diameter, less two the inner one. The
    // choice can change the answer: a run of 0.2 by 0.02 with a branch of 0.185 by 0.01 passes at
    // mid-wall (0.175 against 0.18) but fails on the inner diameters (0.165 against 0.16).
    if (ModelForm == 0 && ShellSection != 0)
        return BranchOuterDiameter - BranchWallThickness <= RunOuterDiameter - RunWallThickness;
    return BranchOuterDiameter - 2.0f * BranchWallThickness <= RunOuterDiameter - 2.0f * RunWallThickness;
}

// Needs the four old weld values in place first, so the readers call it after reading them. It
// overwrites all the seams.
void TOrvTroinik::DeriveSeams()
{
    // Each old size becomes two equal legs: a size of 0.01 gives legs of 0.007071, and a size of
    // zero gives legs of zero.
    constexpr float leg = 0.7071f;
    Seams[0] = Seams[2] = CTrnShov(leg * OldWeldSize1, leg * OldWeldSize1, OldWeldValue1);
    Seams[1] = Seams[3] = CTrnShov(leg * OldWeldSize2, leg * OldWeldSize2, OldWeldValue2);
}

// Can be repeated without piling up groups: a pair added by an earlier run, or by an earlier
// equation of the same model, is found and skipped.
void TOrvTroinik::AddPadRenumberGroups()
{
    for (CGridModel* model : GetModels()) {
        if (model == nullptr)
            continue;
        for (const CConstraintEq* equation : model->constraintEquations) {
            // With fewer than two terms there is no pair of nodes to take.
            if (equation == nullptr || equation->GetTermCount() < 2)
                continue;
            std::int32_t first = 0, second = 0;
            equation->GetFirstTwoNodes(first, second);
            bool held = false;
            // Only the first number of a group is compared, so a group that holds the second node
            // further down does not count. The order matters too: the pair 5, 8 does not match a
            // group keyed 8 that starts with 5.
            for (const CRenumberGroup* group : model->renumberGroups)
                if (group != nullptr && group->key == first && group->numbers.GetCount() > 0 &&
                    *group->numbers.GetFirst() == second) {
                    held = true;
                    break;
                }
            if (held)
                continue;
            auto* group = new CRenumberGroup(first);
            group->AddNumber(second);
            model->renumberGroups.Append(group);
            // Set only when a group is really added; a model whose pairs are all present keeps its
            // mode.
            model->renumberingMode = 10;
        }
    }
}

// Brings over the loads alone. The tee's values travel through AssignParameters, which
// CopyClassParams calls after checking the kind.
void TOrvTroinik::Assign(const TOrvElement& other)
{
    FittingLists::CopyLoadsFrom(*this, other);
}

// Compares only what the tee's form uses, so a value left over from another form does not make two
// tees differ: with TeeType 2 on both sides, unequal pad widths are ignored. The switches
// themselves are compared first, which lets the later branches test this tee's switches for both.
bool TOrvTroinik::IsEqual(const TOrvTroinik& o) const
{
    if (!ParamsEqual(o) || RunOuterDiameter != o.RunOuterDiameter || RunWallThickness != o.RunWallThickness ||
        BranchOuterDiameter != o.BranchOuterDiameter || BranchWallThickness != o.BranchWallThickness ||
        TeeType != o.TeeType || HasWeldSeams != o.HasWeldSeams || FullLoading != o.FullLoading ||
        ModelForm != o.ModelForm || ShellSection != o.ShellSection || HasExtraLayer != o.HasExtraLayer ||
        !WallMaterial.IsEqual(o.WallMaterial))
        return false;
    if (TeeType == 0 || TeeType == 1) {
        if (!BranchMaterial.IsEqual(o.BranchMaterial) || BranchOptionFlag != o.BranchOptionFlag)
            return false;
        // The length counts only while its flag is set; the flags are already known to be equal
        // here.
        if (BranchOptionFlag != 0 && BranchOptionLength != o.BranchOptionLength)
            return false;
        if (HasWeldSeams != 0) {
            if (WeldAngle1 != o.WeldAngle1 || WeldAngle2 != o.WeldAngle2 || OldWeldSize1 != o.OldWeldSize1 ||
                OldWeldSize2 != o.OldWeldSize2 || OldWeldValue1 != o.OldWeldValue1 ||
                OldWeldValue2 != o.OldWeldValue2 || !WeldMaterial.IsEqual(o.WeldMaterial))
                return false;
            for (int k = 0; k < 4; ++k)
                if (Seams[k] != o.Seams[k])
                    return false;
        }
        if (TeeType == 1 && (PadWidth != o.PadWidth || PadThickness != o.PadThickness ||
                             !PadMaterial.IsEqual(o.PadMaterial) || ReinforcementOption != o.ReinforcementOption))
            return false;
    } else if (TeeType == 2) {
        if (NeckRadius != o.NeckRadius || NeckHeight != o.NeckHeight || ReinforcementOption != o.ReinforcementOption)
            return false;
    }
    if (HasExtraLayer != 0 && (RunLayerThickness != o.RunLayerThickness ||
                               BranchLayerThickness != o.BranchLayerThickness ||
                               !LayerMaterial.IsEqual(o.LayerMaterial)))
        return false;
    // These are compared whatever the form. GenericResults, LateralEndForces and Parts are left
    // out, so tees that differ only there are equal.
    return TeeLength1 == o.TeeLength1 && TeeLength2 == o.TeeLength2 && TeeLength3 == o.TeeLength3 &&
           TeeLength4 == o.TeeLength4 && TeeLength5 == o.TeeLength5 && TeeLength6 == o.TeeLength6 &&
           TeeLength7 == o.TeeLength7 && TeeExtraValue1 == o.TeeExtraValue1 && TeeExtraValue2 == o.TeeExtraValue2 &&
           ModelLoad.Equals(o.ModelLoad) && SameTriple(BranchDirection, o.BranchDirection) &&
           SameTriple(RunDirection, o.RunDirection) && BranchSkewAngle == o.BranchSkewAngle &&
           WinklerValue1 == o.WinklerValue1 && WinklerValue2 == o.WinklerValue2 &&
           WinklerValue3 == o.WinklerValue3 && WinklerValue4 == o.WinklerValue4 && AutoMesh == o.AutoMesh &&
           GrowthRatio == o.GrowthRatio && ElementSizeFactor == o.ElementSizeFactor &&
           CircumferentialDivisions == o.CircumferentialDivisions && NeckDivisions == o.NeckDivisions &&
           TeeLayerCount1 == o.TeeLayerCount1 && TeeLayerCount2 == o.TeeLayerCount2 &&
           TeeLayerCount3 == o.TeeLayerCount3 && TeeLayerCount4 == o.TeeLayerCount4 && ExtraLayers == o.ExtraLayers &&
           StiffenedEnds == o.StiffenedEnds && StiffeningFactor == o.StiffeningFactor && EndMode == o.EndMode &&
           IntegrationCode == o.IntegrationCode && HookFlag == o.HookFlag;
}

// Copies every form's values, used or not, unlike IsEqual, so a later change of TeeType finds them
// filled. The const LengthPlaces array rules out the built-in assignment, hence the copy by field:
// a new field needs its own line here, and usually one in IsEqual and in the record visitors.
void TOrvTroinik::AssignParameters(const TOrvTroinik& o)
{
    if (&o == this)
        return;
    CopyParams(o);
    FullLoading = o.FullLoading;
    AutoMesh = o.AutoMesh;
    ModelForm = o.ModelForm;
    ShellSection = o.ShellSection;
    StiffenedEnds = o.StiffenedEnds;
    StiffeningFactor = o.StiffeningFactor;
    EndMode = o.EndMode;
    IntegrationCode = o.IntegrationCode;
    HookFlag = o.HookFlag;
    TeeType = o.TeeType;
    RunOuterDiameter = o.RunOuterDiameter;
    RunWallThickness = o.RunWallThickness;
    BranchOuterDiameter = o.BranchOuterDiameter;
    BranchWallThickness = o.BranchWallThickness;
    BranchSkewAngle = o.BranchSkewAngle;
    NeckRadius = o.NeckRadius;
    NeckHeight = o.NeckHeight;
    PadWidth = o.PadWidth;
    PadThickness = o.PadThickness;
    TeeLength1 = o.TeeLength1;
    TeeLength2 = o.TeeLength2;
    TeeLength3 = o.TeeLength3;
    TeeLength4 = o.TeeLength4;
    TeeLength5 = o.TeeLength5;
    TeeLength6 = o.TeeLength6;
    TeeLength7 = o.TeeLength7;
    WeldAngle1 = o.WeldAngle1;
    WeldAngle2 = o.WeldAngle2;
    BranchLayerThickness = o.BranchLayerThickness;
    RunLayerThickness = o.RunLayerThickness;
    BranchOptionLength = o.BranchOptionLength;
    OldWeldSize1 = o.OldWeldSize1;
    OldWeldSize2 = o.OldWeldSize2;
    OldWeldValue1 = o.OldWeldValue1;
    OldWeldValue2 = o.OldWeldValue2;
    for (int k = 0; k < 4; ++k)
        Seams[k] = o.Seams[k];
    WallMaterial.Assign(o.WallMaterial);
    BranchMaterial.Assign(o.BranchMaterial);
    PadMaterial.Assign(o.PadMaterial);
    WeldMaterial.Assign(o.WeldMaterial);
    LayerMaterial.Assign(o.LayerMaterial);
    WinklerValue1 = o.WinklerValue1;
    WinklerValue2 = o.WinklerValue2;
    WinklerValue3 = o.WinklerValue3;
    WinklerValue4 = o.WinklerValue4;
    HasWeldSeams = o.HasWeldSeams;
    HasExtraLayer = o.HasExtraLayer;
    BranchOptionFlag = o.BranchOptionFlag;
    GrowthRatio = o.GrowthRatio;
    ElementSizeFactor = o.ElementSizeFactor;
    CircumferentialDivisions = o.CircumferentialDivisions;
    NeckDivisions = o.NeckDivisions;
    TeeLayerCount1 = o.TeeLayerCount1;
    TeeLayerCount2 = o.TeeLayerCount2;
    TeeLayerCount3 = o.TeeLayerCount3;
    TeeLayerCount4 = o.TeeLayerCount4;
    ExtraLayers = o.ExtraLayers;
    ReinforcementOption = o.ReinforcementOption;
    TeeExtraValue1 = o.TeeExtraValue1;
    TeeExtraValue2 = o.TeeExtraValue2;
    BranchDirection = o.BranchDirection;
    RunDirection = o.RunDirection;
    ModelLoad = o.ModelLoad;
    // Copied although IsEqual does not look at it; GenericResults and LateralEndForces stay as the
    // target had them.
    Parts = o.Parts;
}

bool TOrvTroinik::SyncMaterialColors()
{
    auto* document = static_cast<TGridDoc*>(Document);
    if (document == nullptr)
        return false;
    bool changed = false;
    for (CMaterialIso* material : {&WallMaterial, &BranchMaterial, &PadMaterial, &WeldMaterial, &LayerMaterial})
        changed = document->SyncMaterialColor(*material) || changed;
    return changed;
}

CGridModel* TOrvTroinik::BuildAlternativeModel()
{
    // One unsigned test for 1 and 2: form 0 wraps round to the largest value and fails, as does 3,
    // which gives 2.
    if (static_cast<std::uint32_t>(ModelForm) - 1u < 2u)
        return BuildAlternativeSolidModel();
    if (ModelForm == 0)
        return BuildAlternativeShellModel();
    return nullptr;
}

