// The FE view's operations for single-fitting models: the model shown, the
// unmarked elements hidden, the strength and seismic strength results and
// the stitching of mirrored parts on their symmetry planes.
#include <algorithm>
#include <cmath>

#include "BaseFE.h"
#include "ByteBuffer.h"
#include "ControlDialogs.h"
#include "ElementLibraryCall.h"
#include "GridDisplayKinds.h"
#include "GridDoc.h"
#include "GridNode.h"
#include "GridView.h"
#include "LibraryBlocks.h"
#include "OrvElement.h"
#include "ShowFE.h"
#include "ShowSE.h"
#include "UnitTables.h"

namespace {

// The plane flags are joined by "or", so one requested plane is enough. With onX alone, a node at
// x = 0.00005 counts as on the plane and one at x = 0.0002 does not. With no flag set the answer
// is false.
bool OnPlane(const CGridNode& node, bool onX, bool onY, bool onZ)
{
    constexpr float Tolerance = 0.0001f;
    return (onX && std::fabs(node.coords.x) < Tolerance) || (onY && std::fabs(node.coords.y) < Tolerance) ||
           (onZ && std::fabs(node.coords.z) < Tolerance);
}

// Writes one common value to both display nodes, so the colours meet without a step at the seam.
// Mode 1 takes the mean, other modes the larger: 10 and 14 give 12 or 14. The larger is taken with
// its sign, so -50 and 3 give 3.
void Merge(CShowFE& a, CShowFE& b, int j, int mode)
{
    CShowNode& p = a.Node(j);
    CShowNode& q = b.Node(j);
    const float v = mode == 1 ? (p.value + q.value) * 0.5f : std::max(p.value, q.value);
    p.value = v;
    q.value = v;
}

// Null entries are dropped, so a position in the returned list is not the element's index in the
// superelement. The pointers stay owned by the superelement.
std::vector<CShowFE*> Entries(CShowSE& shown)
{
    std::vector<CShowFE*> list;
    for (CShowFE* fe : shown.elements)
        if (fe != nullptr)
            list.push_back(fe);
    return list;
}

struct TPartPair {
    int A, B; // 1-based parts
    bool X, Y, Z;
};

// The pairs run in table order, and that order matters for nodes lying on more than one plane: a
// later merge works on the values the earlier ones have already written.
void StitchPairs(CShow& show, const TPartPair* pairs, int count, int mode)
{
    const auto& list = show.GetList();
    for (int i = 0; i < count; ++i) {
        const TPartPair& p = pairs[i];
        // The table describes the full set of parts. With two parts shown, the pair 1-4 is skipped
        // instead of indexing past the list.
        if (p.A > int(list.size()) || p.B > int(list.size()))
            continue;
        StitchSymmetryPlane(*list[std::size_t(p.A - 1)], *list[std::size_t(p.B - 1)], mode, p.X, p.Y, p.Z);
    }
}

// These let the pair tables read as a grid of x, y and z flags: {1, 2, O, O, X} joins parts 1 and
// 2 on the plane z = 0.
constexpr bool X = true, O = false;

} // namespace

// Finds the seam from the nodes of part a alone and applies the same element position and node
// index to part b. Both parts must therefore list their elements and number their nodes in
// matching order, with null entries at the same places. Elements that are neither shell nor solid
// are left as they are.
void StitchSymmetryPlane(CShowSE& a, CShowSE& b, int mode, bool onX, bool onY, bool onZ)
{
    const std::vector<CShowFE*> left = Entries(a), right = Entries(b);
    for (std::size_t k = 0; k < left.size() && k < right.size(); ++k) {
        const CBaseFE* e = left[k]->element;
        if (e == nullptr)
            continue;
        const int n = e->GetNodeCount();
        if (e->IsShell()) {
            // Every shell node: its two display nodes, first and second surface.
            for (int i = 0; i < n; ++i) {
                const CGridNode* node = e->GetNode(i);
                if (node != nullptr && OnPlane(*node, onX, onY, onZ)) {
                    // Node i of a shell owns display nodes 2i and 2i + 1, so node 3 merges 6 and
                    // 7. Keeping the two apart stops values of one surface from mixing with the
                    // other.
                    Merge(*left[k], *right[k], 2 * i, mode);
                    Merge(*left[k], *right[k], 2 * i + 1, mode);
                }
            }
        } else if (e->IsSolid()) {
            for (int i = 0; i < n; ++i) {
                const CGridNode* node = e->GetNode(i);
                if (node != nullptr && OnPlane(*node, onX, onY, onZ))
                    Merge(*left[k], *right[k], i, mode);
            }
        }
    }
}

void StitchTeeParts(CShow& show, int mode)
{
    const TPartPair pairs[] = {{1, 2, O, O, X}, {3, 4, O, O, X}, {1, 4, X, O, O}, {2, 3, X, O, O}};
    StitchPairs(show, pairs, 4, mode);
}

void StitchFourParts(CShow& show, int mode)
{
    // The z merges must follow both x merges for a node shared by four parts. In mode 1 the values
    // 1, 2, 3, 6 become 1.5, 1.5, 4.5, 4.5 after the x pairs and 3 everywhere after the z pairs.
    const TPartPair pairs[] = {{1, 2, X, O, O}, {3, 4, X, O, O}, {1, 4, O, O, X}, {2, 3, O, O, X}};
    StitchPairs(show, pairs, 4, mode);
}

void StitchEightParts(CShow& show, int mode)
{
    // Three rounds, x, y and z, with each part appearing once in a round. A node common to eight
    // parts thus ends with the same mean or maximum in all of them; mixing the rounds would lose
    // that.
    const TPartPair pairs[] = {{1, 2, X, O, O}, {3, 4, X, O, O}, {5, 6, X, O, O}, {7, 8, X, O, O},
                               {1, 4, O, X, O}, {2, 3, O, X, O}, {5, 8, O, X, O}, {6, 7, O, X, O},
                               {1, 5, O, O, X}, {2, 6, O, O, X}, {3, 7, O, O, X}, {4, 8, O, O, X}};
    StitchPairs(show, pairs, 12, mode);
}

// Puts the chosen model into the first superelement and hides the rest, so the list keeps its
// length. The index goes to GetModel as given; there is no range check here.
void TGridView::SelectFittingModel(int index)
{
    TOrvElement* fitting = Fitting();
    if (fitting == nullptr || FShow.GetList().empty())
        return;
    CShowSE& first = *FShow.GetList().front();
    first.SetModel(fitting->GetModel(index));
    for (CShowSE* each : FShow.GetList())
        each->SetVisible(each == &first);
}

void TGridView::HideUnmarkedElements()
{
    // The mask 0x0E tests bits 1 to 3. Flags 0x04 keep an element shown, while 0x01 hides it,
    // because bit 0 is the separate mark that SetEvaluationFlags uses.
    for (CShowSE* each : FShow.GetList())
        for (CShowFE* show : each->elements)
            if (show != nullptr && show->element != nullptr && (show->element->GetFlags() & 0x0E) == 0)
                show->SetShown(false, false);
    RefreshAfterFragments(false, true);
}

// Turns the point results already in the shows into node values. The mapping is a parameter
// because ShowStrengthItem may replace the user's choice, while the scalar step still follows the
// option itself. Callers run UpdateLegend afterwards, since the value range depends on the node
// values made here.
void TGridView::FittingResultPass(int mapping)
{
    SetEvaluationFlags();
    for (CShowSE* each : FShow.GetList()) {
        each->ClearNodeValues();
        each->MapPointsToNodes(mapping);
        if (FOptions.NodeMapping == 3)
            each->ComputeNodeScalars(FOptions.DisplayKind);
        if (FOptions.NodeAveraging != 0)
            each->AverageNodeValues(FOptions.NodeAveraging);
    }
    const TOrvElement* fitting = Fitting();
    // Averaging runs within one superelement at a time, so seams between mirrored parts need the
    // stitching below. Without averaging there is nothing to match, and a fitting with FullLoading
    // set is not stitched.
    if (fitting == nullptr || fitting->FullLoading || FOptions.NodeAveraging == 0)
        return;
    switch (fitting->GetKind()) {
    case FittingTee:
        StitchTeeParts(FShow, FOptions.NodeAveraging);
        break;
    case FittingElbow:
    case FittingReducer:
    case FittingJoint:
        StitchFourParts(FShow, FOptions.NodeAveraging);
        break;
    case FittingExpansionJoint:
        StitchEightParts(FShow, FOptions.NodeAveraging);
        break;
    default:
        break;
    }
}

// Fills the shows through the fitting, maps the points to nodes, then rebuilds the legend and the
// picture. The item comes from SelectionWord2.
void TGridView::ShowStrengthItem()
{
    TOrvElement* fitting = Fitting();
    if (fitting == nullptr)
        return;
    const int item = FLoadFactors.SelectionWord2;
    // An item outside the list gives kind 0 and turns both kind tests off, so ResultItems is not
    // indexed with it. The item number itself is still handed to ShowStrengthResult.
    const bool exists = item >= 0 && item < static_cast<int>(fitting->ResultItems.size());
    const int32_t kind = exists ? fitting->ResultItems[std::size_t(item)].Kind : 0;
    if (FOptions.SurfaceExtrapolation != 0)
        for (CShowSE* each : FShow.GetList())
            each->ExtrapolateShellSurfaces();
    fitting->ShowStrengthResult(FShow, item, FOptions.RelativeValues != 0, FOptions.ResultOptionA != 0,
                                FOptions.MidSurfaceStress != 0);
    const bool testA = exists && StrengthKindTestA(fitting->NormCode, kind);
    const bool testB = exists && StrengthKindTestB(fitting->NormCode, kind);
    // Mapping 100 replaces mapping 1 alone, and then just for kinds that pass the second test; a
    // chosen mapping of 3 stays 3.
    FittingResultPass(FOptions.NodeMapping == 1 && testB ? 100 : FOptions.NodeMapping);
    // A null unit makes UpdateLegend use divisor 1 and an empty title, as relative values need.
    // Kinds passing both tests are shown the same way.
    FLegendUnit = FOptions.RelativeValues != 0 || (testA && testB) ? nullptr : GetModelUnitGroup(4);
    if (FOptions.ShowDeformed != 0)
        DeformScale = FShow.ComputeAutoScale();
    UpdateLegend();
    UpdateResultCaption();
    DisplayChanged();
    Redraw();
}

// Loads the seismic strength behind a progress window, which is closed on a refusal, on a throw
// from the load and before the final redraw. A missing shell just means no window.
void TGridView::ShowSeismicStrength()
{
    TOrvElement* fitting = Fitting();
    if (fitting == nullptr)
        return;
    bool form = true;
    // The form flag drops to false for two cases: a tee with form code 3 and a joint with form
    // code 1.
    if (fitting->GetKind() == FittingTee)
        form = fitting->FormCode != 3;
    else if (fitting->GetKind() == FittingJoint)
        form = fitting->FormCode != 1;
    TGridDocShell* shell = FDocument != nullptr ? FDocument->Shell : nullptr;
    if (shell != nullptr)
        shell->ShowProgressDialog("Выполняется");
    bool loaded = false;
    try {
        loaded = fitting->ShowSeismicStrength(FShow, FLoadFactors.SelectionWord2, FOptions.RelativeValues != 0,
                                              FOptions.DisplayKind, FOptions.ResultOptionA != 0, form,
                                              FOptions.StrengthFlag != 0, FOptions.StrengthMode);
    } catch (...) {
        // A refused result file must not leave the window standing.
        if (shell != nullptr)
            shell->CloseProgressDialog();
        throw;
    }
    // With nothing loaded the view falls back to display kind 3, so it does not stay on a seismic
    // kind without results.
    if (!loaded) {
        SetDisplayKind(3, true);
        if (shell != nullptr)
            shell->CloseProgressDialog();
        return;
    }
    FittingResultPass(FOptions.NodeMapping);
    FLegendUnit = FOptions.RelativeValues != 0 ? nullptr : GetModelUnitGroup(4);
    UpdateLegend();
    if (FOptions.ShowDeformed != 0)
        DeformScale = FShow.ComputeAutoScale();
    if (shell != nullptr)
        shell->CloseProgressDialog();
    DisplayChanged();
    Redraw();
}

// Copies the options into a packed block, lets the library's dialog edit that block in place, and
// copies them back. A field added to one half must be added to the other, or the user's choice is
// lost.
void TGridView::EditStrengthOptions()
{
    TOrvElement* fitting = Fitting();
    if (fitting == nullptr)
        return;
    TStrengthDisplayBlock block;
    block.NormCode = fitting->NormCode;
    block.NormVariant = fitting->NormOption;
    // The dialog offers the membrane mask, the stage-1 combination and the
    // actions by what the checks themselves will find.
    block.ElementGroup = fitting->IsLayered() ? 1 : 0;
    block.FittingFlag = fitting->IsLayered() ? 1 : 0;
    block.HasStage1 = fitting->FindStaticLoadByStage(1, 0) != nullptr ? 1 : 0;
    for (const TResultItem& item : fitting->ResultItems)
        block.Items.emplace_back().Assign(item);
    // One entry is added per seismic set, in the fitting's order, and repeated kinds are kept.
    fitting->ForEachSeismicSet([&](SEISM_LOAD& set) { block.ActionKinds.push_back(set.ActionKind); });
    block.ChosenIndex = FLoadFactors.SelectionWord2;
    block.ResultType = FOptions.DisplayKind;
    block.DisplayMode = FOptions.NodeMapping;
    block.DisplayOption = FOptions.NodeAveraging;
    block.AutoScale = FOptions.ShowDeformed;
    block.Relative = FOptions.RelativeValues;
    block.EndZones = FOptions.FlaggedOnly != 0 ? 1 : 0;
    block.TransverseShear = FOptions.ResultOptionA;
    block.MembraneMask = FOptions.MidSurfaceStress;
    block.SignMode = FOptions.StrengthMode;
    block.OperatingState = FOptions.StrengthFlag;
    block.ViewFlag = FOptions.ShowSourceModel;
    CByteBuffer buffer(block.GetPackedSize());
    block.Pack(buffer);
    // A zero answer leaves the options and the picture as they were.
    if (CallElementLibrary(ElementLibraryPacked, 30, buffer.GetData()) == 0)
        return;
    // A block the library returned short throws before anything is taken
    // over; the command's handler tells the user.
    TStrengthDisplayBlock edited;
    buffer.Rewind();
    edited.Unpack(buffer);
    FLoadFactors.SelectionWord2 = edited.ChosenIndex;
    FOptions.DisplayKind = edited.ResultType;
    FOptions.NodeMapping = edited.DisplayMode;
    FOptions.NodeAveraging = edited.DisplayOption;
    FOptions.ShowDeformed = edited.AutoScale;
    FOptions.RelativeValues = edited.Relative;
    FOptions.FlaggedOnly = edited.EndZones;
    FOptions.ResultOptionA = edited.TransverseShear;
    FOptions.MidSurfaceStress = edited.MembraneMask;
    FOptions.StrengthMode = edited.SignMode;
    FOptions.StrengthFlag = edited.OperatingState;
    FOptions.ShowSourceModel = edited.ViewFlag;
    // The kind just taken over decides which results are computed: 129 the strength item, 130 to
    // 132 the seismic strength. Other kinds get no redraw from here.
    if (FOptions.DisplayKind == 129)
        ShowStrengthItem();
    else if (FOptions.DisplayKind >= 130 && FOptions.DisplayKind <= 132)
        ShowSeismicStrength();
}
