// The FE window's commands: 42 pairs of an execute and an update operation,
// with the element-library records of the option, fragment and result
// dialogs.
#include <algorithm>
#include <cstring>
#include <string>

#include "BaseFE.h"
#include "ByteBuffer.h"
#include "ElementLibraryCall.h"
#include "FEViewOptions.h"
#include "GridDisplayKinds.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridScene.h"
#include "GridView.h"
#include "LibraryBlocks.h"
#include "NormTable.h"
#include "OrvElement.h"
#include "PathNames.h"
#include "ShowFE.h"
#include "TextTools.h"
#include "ViewDialogs.h"

namespace {

// Connects the FE window's menu commands to the view: an execute method changes the options, the
// shown elements or the loads, and its update method sets whether the command is enabled, checked
// and how it is titled. Dialogs work on a record filled from the current state, and the record is
// copied back only when the library call returns non-zero. FOptions, FLoadFactors and FShow are
// the state the commands share. After a change the values are read first, then colours, scale and
// caption are renewed, and Redraw comes last. GridCommandTable ties each pair to its action name.
bool IsStepAnalysis(int kind)
{
    return kind >= 5 && kind <= 7;
}

// The result kinds the displacement window (27) and the element result
// windows (28, 29) show: a kind of another window, such as the mesh's 3,
// would be drawn as a field of zeros under the stress unit.
bool IsKindOfResultWindow(int code, int kind)
{
    if (code == 27)
        return IsDisplacementKind(kind);
    // Displacement, mode, strength and temperature (127) kinds are ruled out one by one, because
    // they have commands of their own.
    return IsElementResultKind(kind) && !IsDisplacementKind(kind) && !IsModeKind(kind) && !IsStrengthKind(kind) &&
           kind != 127;
}

// The kind the window opens at when the view shows none of its kinds: the
// total displacement; the total equivalent strain (36) or the equivalent
// plastic strain (62) for the strain files; else the stress intensity.
int DefaultKindOfResultWindow(int code, int32_t word)
{
    if (code == 27)
        return 16;
    // Bit 4 is tested before bit 8, so a word with both opens at the total strain: 14 gives 36, 8
    // gives 62, and 16 falls through to 76.
    if (code == 29 && (word & 4) != 0)
        return 36;
    if (code == 29 && (word & 8) != 0)
        return 62;
    return 76;
}

// The twelve image flags of code 24, in record order.
uint8_t TGridViewOptions::*const ImageFlags[12] = {
    &TGridViewOptions::ShowNodes,        &TGridViewOptions::ShowConstraints, &TGridViewOptions::ShowSupportMarks,
    &TGridViewOptions::ShowLinks,        &TGridViewOptions::ShowStiffnesses, &TGridViewOptions::ShowMasses,
    &TGridViewOptions::ShowDampers,      &TGridViewOptions::ShowElementAxes, &TGridViewOptions::ShowMidSurface,
    &TGridViewOptions::ImageOptionA,     &TGridViewOptions::ShowLegend,      &TGridViewOptions::ImageOptionB,
};

} // namespace

// --- state of the commands ---

int TGridView::AnalysisKind() const
{
    // Without a document this gives 0, which is also the code of the linear elastic analysis. A
    // caller that must tell the two apart has to test the document itself.
    return FDocument != nullptr ? FDocument->CalcOptions.kind : 0;
}

bool TGridView::ResultsExist() const
{
    return FDocument != nullptr && FDocument->HasResults();
}

// The single way the commands reach the fitting: it is null without a document or a fitting, so
// callers test this one pointer.
TOrvElement* TGridView::Fitting() const
{
    return HasFitting() ? FDocument->Fitting : nullptr;
}

// Mode 0 means that no picking is going on. Modes 2 to 4 are the ones in which PickAt and
// PickInBox react.
int TGridView::FragmentMode() const
{
    return FDocument != nullptr ? FDocument->GetFragmentMode() : 0;
}

void TGridView::SetFragmentMode(int mode)
{
    if (FDocument != nullptr)
        FDocument->SetFragmentMode(mode);
}

void TGridView::MarkModified()
{
    if (FDocument != nullptr)
        FDocument->SetModified(true);
}

// The common ending of the fragment commands. The scene indices are rebuilt only on request and
// only if a scene exists, before the shown objects are updated. Element results just need their
// legend renewed, while other pictures are set up again through SetDisplayKind with the kind they
// already have.
void TGridView::RefreshAfterFragments(bool indices, bool displayChanged)
{
    if (TGridScene* scene = DocumentScene(); indices && scene != nullptr)
        scene->UpdateIndices(this);
    FShow.UpdateAll();
    MarkModified();
    if (IsElementResultKind(FOptions.DisplayKind))
        UpdateLegend();
    else
        SetDisplayKind(FOptions.DisplayKind, true);
    if (displayChanged)
        DisplayChanged();
    Redraw();
}

void TGridView::FollowShownElements(CShowSE& shown)
{
    CGridModel* model = shown.GetModel();
    if (model == nullptr)
        return;
    // All nodes are hidden first and then those of shown elements are switched on. Done in one
    // pass, a node shared by a shown and a hidden element would depend on which of them came last.
    for (CGridNode* node : model->nodes)
        if (node != nullptr)
            node->SetVisible(false);
    for (CShowFE* show : shown.elements)
        if (show != nullptr && show->IsShown() && show->element != nullptr)
            for (int i = 0; i < show->element->GetNodeCount(); ++i)
                if (CGridNode* node = show->element->GetNode(i))
                    node->SetVisible(true);
}

bool TGridView::HasSeriesToRecord() const
{
    TOrvElement* fitting = Fitting();
    const int kind = FOptions.DisplayKind;
    // A fitting with a result series can be recorded for any result kind except the strength ones.
    // Without such a series a step analysis with more than one step is needed, as a single step
    // gives nothing to play.
    if (fitting != nullptr && fitting->GetResultSeries().Values != nullptr)
        return IsResultKind(kind) && !IsStrengthKind(kind);
    return IsResultKind(kind) && IsStepAnalysis(AnalysisKind()) && FDocument != nullptr &&
           FDocument->GetStepCount() > 1;
}

bool TGridView::LoadStepsSelectable() const
{
    const int analysis = AnalysisKind();
    const int outres = FDocument != nullptr ? FDocument->CalcOptions.outresMode : 0;
    // Kind 6 is a step analysis too, but steps can be chosen only for kinds 5 and 7, and only with
    // output mode 1 or 2.
    return ResultsExist() && (analysis == 5 || analysis == 7) && (outres == 1 || outres == 2);
}

// --- fragment picking ---

bool TGridView::PickAt(uint32_t, TWindowPoint point)
{
    // Mode 2 toggles the element under the cursor, mode 3 hides its whole material, and mode 4
    // only reports a hit. The return value tells the caller whether the click was used.
    const int mode = FragmentMode();
    if (mode < 2 || mode > 4)
        return false;
    auto* show = dynamic_cast<CShowFE*>(PickNearest(point));
    if (show == nullptr)
        return false;
    // In mode 4 the hit is claimed before anything is changed, so neither the picture nor the
    // modified mark is touched.
    if (mode == 4)
        return true;
    CShowSE* owner = show->GetOwner();
    if (mode == 3) {
        // The two numbers are the ends of a range; giving the same material number twice limits it
        // to that one material.
        if (owner != nullptr && show->element != nullptr)
            owner->SetShownByMaterial(false, show->element->materialNumber, show->element->materialNumber);
    } else {
        // A toggle, so that a second click on an element restores its former state.
        show->SetShown(!show->IsShown(), false);
    }
    MarkModified();
    UpdateLegend();
    if (owner != nullptr)
        owner->UpdateAll();
    ComputeModelBounds();
    DisplayChanged();
    Redraw();
    return true;
}

bool TGridView::PickInBox(uint32_t, TWindowPoint first, TWindowPoint second)
{
    const int mode = FragmentMode();
    if (mode < 2 || mode > 4 || FDocument == nullptr)
        return false;
    // The box may be dragged in any direction. Corners (90, 10) and (20, 60) give a rectangle from
    // (20, 10) to (90, 60).
    const TWindowRect rect{std::min(WindowPointX(first), WindowPointX(second)),
                           std::min(WindowPointY(first), WindowPointY(second)),
                           std::max(WindowPointX(first), WindowPointX(second)),
                           std::max(WindowPointY(first), WindowPointY(second))};
    std::vector<CStdObject*> picked;
    // The count passed along is the number of element slots, raised to 1 for a model without
    // elements.
    SelectInRect(rect, picked, std::max(FDocument->GetElementSlotTotal(), 1));
    bool any = false;
    for (CStdObject* object : picked) {
        auto* show = dynamic_cast<CShowFE*>(object);
        // Objects in the box that are not elements are skipped and do not count as a hit.
        if (show == nullptr)
            continue;
        any = true;
        if (mode == 4)
            continue;
        // In mode 2 every element is toggled, so the list has to name each one once: a second
        // entry would turn it back.
        CShowSE* owner = show->GetOwner();
        if (mode == 3 && owner != nullptr)
            owner->SetShownByMaterial(false, 0, 0);
        else if (mode == 2)
            show->SetShown(!show->IsShown(), false);
        // For a fitting the node flags are rebuilt after the change, so that nodes of hidden
        // elements do not stay visible.
        if (Fitting() != nullptr && owner != nullptr)
            FollowShownElements(*owner);
        MarkModified();
    }
    // Mode 4 and an empty box end here without a redraw. The costly refresh below runs once for
    // the whole box and not for each element.
    if (!any || mode == 4)
        return any;
    if (TGridScene* scene = DocumentScene())
        scene->UpdateIndices(this);
    FShow.UpdateAll();
    UpdateLegend();
    DisplayChanged();
    Redraw();
    return true;
}

// --- quick drawing ---

void TGridView::SetQuickDrawMode(int mode)
{
    // The mode is kept in two places: this view's own field, which the check marks read, and the
    // global options. Setting only one would let them drift apart.
    FQuickDrawMode = mode;
    g_FEViewOptions.QuickDrawType = mode;
}

// The five quick drawing commands exclude each other. They share one number, and each update
// method checks its command only for its own value, so no command has to clear the others.
void TGridView::GridQuickDrawFullExecute() { SetQuickDrawMode(1); }
void TGridView::GridQuickDrawFullUpdate(TActionBinding& b) { b.SetCheckedFlag(FQuickDrawMode == 1); }
void TGridView::GridQuickDrawFrameExecute() { SetQuickDrawMode(2); }
void TGridView::GridQuickDrawFrameUpdate(TActionBinding& b) { b.SetCheckedFlag(FQuickDrawMode == 2); }
void TGridView::GridQuickDrawNotCoplanarExecute() { SetQuickDrawMode(5); }
void TGridView::GridQuickDrawNotCoplanarUpdate(TActionBinding& b) { b.SetCheckedFlag(FQuickDrawMode == 5); }
void TGridView::GridQuickDrawGabaritExecute() { SetQuickDrawMode(3); }
void TGridView::GridQuickDrawGabaritUpdate(TActionBinding& b) { b.SetCheckedFlag(FQuickDrawMode == 3); }
void TGridView::GridQuickDrawNodesExecute() { SetQuickDrawMode(4); }
void TGridView::GridQuickDrawNodesUpdate(TActionBinding& b) { b.SetCheckedFlag(FQuickDrawMode == 4); }

// --- option dialogs ---

void TGridView::GridOptionsSetupExecute()
{
    // The dialog works on a copy. When the library call returns 0 the method leaves at once and
    // FOptions stays as it was.
    TImageOptionsRecord r;
    r.ShadingMode = FOptions.ShadingMode;
    r.FaceColors = FOptions.FaceColors;
    r.EdgeMode = FOptions.EdgeMode;
    // Both loops go through ImageFlags, so record place i always belongs to the same option. A
    // change in that table moves the reading and the writing together.
    for (int i = 0; i < 12; ++i)
        r.Images[i] = FOptions.*ImageFlags[i];
    if (CallElementLibrary(ElementLibraryPrimary, 24, &r) == 0)
        return;
    FOptions.ShadingMode = r.ShadingMode;
    FOptions.FaceColors = r.FaceColors;
    FOptions.EdgeMode = r.EdgeMode;
    for (int i = 0; i < 12; ++i)
        FOptions.*ImageFlags[i] = r.Images[i];
    Redraw();
}

void TGridView::GridNumberSetupExecute()
{
    // Only the first entry of Flags is exchanged here, for the node numbers.
    TNumberingRecord r;
    r.Flags[0] = FOptions.ShowNodeNumbers;
    r.ElementLabelMode = FOptions.ElementLabelMode;
    r.NodeLabelPlace = FOptions.NodeLabelPlace;
    if (CallElementLibrary(ElementLibraryPrimary, 25, &r) == 0)
        return;
    FOptions.ShowNodeNumbers = r.Flags[0];
    FOptions.ElementLabelMode = r.ElementLabelMode;
    FOptions.NodeLabelPlace = r.NodeLabelPlace;
    Redraw();
}

// --- fragments ---

void TGridView::GridFragmentDlgExecute()
{
    TOrvElement* fitting = Fitting();
    // Null for a fitting that is not a tee and when there is no fitting. This pointer decides
    // below whether part flags are exchanged at all.
    const TTeeParts* tee = fitting != nullptr ? fitting->GetTeeParts() : nullptr;
    TFragmentRecord r;
    int32_t parts = 1;
    if (tee != nullptr) {
        // Parts is a bit mask of the parts on offer: 3 for two parts, 7 for three, plus 8 and 16
        // for the two welds. A tee with SubKind 1 and only the second weld gives 7 + 16 = 23;
        // anything but a tee gives 1.
        parts = tee->SubKind == 1 ? 7 : 3;
        if (tee->WeldParts[0])
            parts += 8;
        if (tee->WeldParts[1])
            parts += 16;
    }
    r.Parts = parts;
    for (int i = 0; i < 4; ++i)
        r.SuperElements[i] = FLoadFactors.SelectionFlags[i];
    if (tee != nullptr)
        for (int i = 0; i < 5; ++i)
            r.TeeParts[i] = GridPartFlag(FLoadFactors, i);
    if (CallElementLibrary(ElementLibraryPrimary, 23, &r) == 0)
        return;
    // The answers go into FLoadFactors first, because the loop below reads the flags from there
    // and the next opening of the dialog starts from them.
    for (int i = 0; i < 4; ++i)
        FLoadFactors.SelectionFlags[i] = r.SuperElements[i];
    if (tee != nullptr)
        for (int i = 0; i < 5; ++i)
            SetGridPartFlag(FLoadFactors, i, r.TeeParts[i]);
    int index = 0;
    // Within a superelement only elements already shown are touched by its flag: a cleared flag
    // hides them, while a set one does not bring back elements hidden earlier.
    for (CShowSE* each : FShow.GetList()) {
        // The record holds four flags: superelements past the fourth keep
        // their state.
        if (index < 4)
            for (CShowFE* show : each->elements)
                if (show != nullptr && show->IsShown())
                    show->SetShown(FLoadFactors.SelectionFlags[index] != 0, true);
        // Counted before the tee test below, so that the index keeps step with the list for
        // fittings of every kind.
        ++index;
        if (tee == nullptr)
            continue;
        // The position in this list decides the material: entry m applies to material m + 1. With
        // two parts and the first weld the weld is material 3; with SubKind 1 a third part comes
        // in between and the weld becomes material 4.
        std::vector<uint8_t> flags = {GridPartFlag(FLoadFactors, 0), GridPartFlag(FLoadFactors, 1)};
        if (tee->SubKind == 1)
            flags.push_back(GridPartFlag(FLoadFactors, 2));
        for (int w = 0; w < 2; ++w)
            if (tee->WeldParts[w])
                flags.push_back(GridPartFlag(FLoadFactors, 3 + w));
        // In this case the first two part flags are repeated for two further materials. A tee of
        // two parts without welds then has four entries, and materials 3 and 4 follow parts 1 and
        // 2.
        if (!tee->OwnBranchKind && tee->BranchFlag == 1) {
            flags.push_back(GridPartFlag(FLoadFactors, 0));
            flags.push_back(GridPartFlag(FLoadFactors, 1));
        }
        for (std::size_t m = 0; m < flags.size(); ++m)
            each->SetShownByMaterial(flags[m] != 0, int(m) + 1, int(m) + 1);
    }
    RefreshAfterFragments(true, true);
}

void TGridView::GridFragmentFEExecute()
{
    // The hint is shown only when picking starts from mode 0, and only if the application has set
    // the message callback.
    if (FragmentMode() == 0 && GetViewDialogs().TrayMessage)
        GetViewDialogs().TrayMessage(
            "Отметьте левой клавишей мыши или контуром те КЭ, которые следует исключить из просмотра");
    SetMouseMode(6);
    // Choosing the command again switches picking off. Coming from another picking mode it changes
    // straight to mode 2.
    SetFragmentMode(FragmentMode() == 2 ? 0 : 2);
}
void TGridView::GridFragmentFEUpdate(TActionBinding& b) { b.SetCheckedFlag(FragmentMode() == 2); }

void TGridView::GridFragmentMatExecute()
{
    if (FragmentMode() == 0 && GetViewDialogs().TrayMessage)
        GetViewDialogs().TrayMessage(
            "Отметьте левой клавишей мыши или контуром те части, которые следует исключить из просмотра");
    // The parts are marked with the selection tool: without it the clicks would hide nothing.
    SetMouseMode(6);
    SetFragmentMode(FragmentMode() == 3 ? 0 : 3);
}
void TGridView::GridFragmentMatUpdate(TActionBinding& b) { b.SetCheckedFlag(FragmentMode() == 3); }

// Picking is ended first. For a fitting the node flags are rebuilt from the first superelement,
// after a test for an empty list, on which front() would be undefined.
void TGridView::GridFragmentShowAllExecute()
{
    SetFragmentMode(0);
    FShow.ShowSuperElements(true, 0, 0);
    if (Fitting() != nullptr && !FShow.GetList().empty())
        FollowShownElements(*FShow.GetList().front());
    RefreshAfterFragments();
}

// The mirror of showing everything: with no element shown, FollowShownElements leaves all nodes of
// the first superelement hidden.
void TGridView::GridFragmentHideAllExecute()
{
    SetFragmentMode(0);
    FShow.ShowSuperElements(false, 0, 0);
    if (Fitting() != nullptr && !FShow.GetList().empty())
        FollowShownElements(*FShow.GetList().front());
    RefreshAfterFragments();
}

// Unlike the commands that show or hide everything, this one leaves the picking mode as it is, so
// marking can go on.
void TGridView::GridFragmentInveExecute()
{
    FShow.InvertShown();
    RefreshAfterFragments();
}

void TGridView::GridFragmentClipVolumeExecute()
{
    TClipVolumeRecord r;
    r.Mode = FClipMode;
    for (int i = 0; i < 6; ++i)
        r.Bounds[i] = FBounds[i];
    // The stored box is used only if each axis has at least one non-zero bound. With {0, 5, 0, 0,
    // 0, 3} the second axis is unset, so the dialog starts from the model's bounds for all three
    // axes.
    bool boxSet = true;
    for (int axis = 0; axis < 3; ++axis)
        boxSet = boxSet && (FClipBox[2 * axis] != 0.0f || FClipBox[2 * axis + 1] != 0.0f);
    for (int i = 0; i < 6; ++i)
        r.Box[i] = boxSet ? FClipBox[i] : FBounds[i];
    if (CallElementLibrary(ElementLibraryPrimary, 31, &r) == 0)
        return;
    // Mode and box are kept in the view, so the next opening of the dialog starts with them.
    FClipMode = r.Mode;
    for (int i = 0; i < 6; ++i)
        FClipBox[i] = r.Box[i];
    for (CShowSE* each : FShow.GetList()) {
        switch (FClipMode) {
        case 4:
            each->SetShownInBox(false, FClipBox);
            break;
        case 3:
            each->SetShownInBox(true, FClipBox);
            break;
        // Mode 1 hides first and then shows what lies in the box; in the other order the hiding
        // could undo the box. Modes 3 and 4 do a single step and leave the rest of the elements as
        // they are.
        case 1:
            each->SetShownByNumber(false, 0, 0);
            each->SetShownInBox(true, FClipBox);
            break;
        default:
            break;
        }
        // Runs in every mode, including those that change no element.
        each->UpdateAll();
    }
    UpdateLegend();
    MarkModified();
    Redraw();
}

void TGridView::GridFragmentMiddleExecute() { HideUnmarkedElements(); }
void TGridView::GridFragmentMiddleUpdate(TActionBinding& b)
{
    // Model kinds 1 and 2 enable the command, and kind 0 or no fitting disables it. For any other
    // kind neither branch runs and the command keeps the state it had.
    const TOrvElement* fitting = Fitting();
    if (fitting == nullptr || fitting->ModelKind == 0)
        b.SetEnabled(false);
    else if (fitting->ModelKind == 1 || fitting->ModelKind == 2)
        b.SetEnabled(true);
}

void TGridView::GridFragmentCalcFragExecute()
{
    // Everything is hidden before the one range is shown again, so nothing from an earlier
    // fragment is left over. The nodes then follow the same superelement.
    FShow.ShowSuperElements(false, 0, 0);
    if (!FShow.GetList().empty()) {
        CShowSE& first = *FShow.GetList().front();
        first.SetShownByNumber(true, 0, 0);
        FollowShownElements(first);
    }
    RefreshAfterFragments();
}
void TGridView::GridFragmentCalcFragUpdate(TActionBinding& b)
{
    // A fitting calculated with full loading has no separate fragment to offer here, so the
    // command is off for it.
    b.SetEnabled(Fitting() != nullptr && !Fitting()->FullLoading);
}

// --- loads of a fitting ---

void TGridView::GridSelLoadVariantExecute()
{
    // The picture is rebuilt only after the factors were accepted; a cancelled dialog leaves the
    // current result alone.
    if (EditFittingLoadFactors(0))
        ShowFittingResult();
}
void TGridView::GridSelLoadVariantUpdate(TActionBinding& b)
{
    const int analysis = AnalysisKind();
    // Needs a fitting, results and analysis 0, 4 or above 7. The step analyses 5 to 7 are left
    // out, as their results are chosen by step and not combined from factors.
    b.SetEnabled(Fitting() != nullptr && ResultsExist() && (analysis == 0 || analysis == 4 || analysis > 7));
}

// Returns without a dialog when the fitting is not of a listed kind. This lets callers try several
// lists in turn without asking first which one fits.
void TGridView::EditLoadCaseOf(std::initializer_list<int> kinds)
{
    TOrvElement* fitting = Fitting();
    if (fitting == nullptr || std::find(kinds.begin(), kinds.end(), fitting->GetKind()) == kinds.end())
        return;
    if (!fitting->EditLoadCase(ElementLibraryPrimary.Execute))
        return;
    MarkModified();
    ShowFittingResult();
}

void TGridView::EditTeeLoadCase() { EditLoadCaseOf({FittingTee}); }
void TGridView::EditTwoEndLoadCase() { EditLoadCaseOf({FittingReducer, FittingExpansionJoint}); }
void TGridView::EditOneEndLoadCase() { EditLoadCaseOf({FittingElbow, FittingJoint}); }

// The three lists have no kind in common, so at most one of these calls opens a dialog.
void TGridView::GridSelLoadValueExecute()
{
    EditTeeLoadCase();
    EditTwoEndLoadCase();
    EditOneEndLoadCase();
}
void TGridView::GridSelLoadValueUpdate(TActionBinding& b)
{
    b.SetEnabled(Fitting() != nullptr && Fitting()->CalcOptions.kind == 0);
}

void TGridView::GridSetLoadStepExecute() { ChooseLoadStep(); }
void TGridView::GridSetLoadStepUpdate(TActionBinding& b) { b.SetEnabled(LoadStepsSelectable()); }

// --- scales and the source model ---

void TGridView::GridSetMashtabExecute()
{
    // The dialog edits a copy, and DeformScale changes only when the answer is accepted.
    float value = DeformScale;
    if (!AskScale(value))
        return;
    DeformScale = value;
    const int kind = FOptions.DisplayKind;
    // The redraw is limited to pictures that depend on the scale. For others the new value is kept
    // and is used by the next such picture.
    if (FOptions.ShowLoads != 0 || kind == 124 || kind == 126 || IsDisplacementKind(kind) || IsAnimating() ||
        (IsElementResultKind(kind) && FOptions.ShowDeformed != 0)) {
        UpdateResultCaption();
        DisplayChanged();
        Redraw();
    }
}
void TGridView::GridSetMashtabUpdate(TActionBinding& b)
{
    const int kind = FOptions.DisplayKind;
    b.SetEnabled(ResultsExist() || kind == 124 || kind == 125);
}

bool TGridView::ShowsDeformedResult() const
{
    const int kind = FOptions.DisplayKind;
    return IsDisplacementKind(kind) || (IsElementResultKind(kind) && FOptions.ShowDeformed != 0);
}

void TGridView::GridSourceModelExecute()
{
    // Any non-zero value turns into 0 and zero into 1, so the option stays a clean 0 or 1 after
    // each use.
    FOptions.ShowSourceModel = FOptions.ShowSourceModel != 0 ? 0 : 1;
    DisplayChanged();
    Redraw();
}
void TGridView::GridSourceModelUpdate(TActionBinding& b)
{
    b.SetEnabled(ShowsDeformedResult());
    b.SetCheckedFlag(FOptions.ShowSourceModel != 0);
}

void TGridView::GridColorSettingsExecute()
{
    // Two sets of colours are edited: ColorScale for kinds 3, 5 and 6, and ColorBands for the
    // rest. Only an accepted change of the bands goes on to recolour the scene.
    const int kind = FOptions.DisplayKind;
    if (kind == 3 || kind == 5 || kind == 6) {
        CallElementLibrary(ElementLibraryPrimary, 5, &ColorScale);
        return;
    }
    if (CallElementLibrary(ElementLibraryPrimary, 4, &ColorBands) == 0)
        return;
    DisplayChanged();
    if (TGridScene* scene = DocumentScene())
        scene->UpdateColors(this);
    Redraw();
}

// --- frames and video ---

void TGridView::RecordSeries(bool video)
{
    TViewDialogs& dialogs = GetViewDialogs();
    // Both callbacks are tested before the first dialog, so the user is not asked for a file name
    // when the frame range could not be asked afterwards.
    if (!dialogs.SaveFileName || !dialogs.AskAnimation)
        return;
    std::string name;
    const bool chosen = video ? dialogs.SaveFileName("Сохранить в AVI-файл", "AVI-файл (*.avi)|*.avi|Все файлы (*.*)|*.*",
                                                     "avi", name)
                              : dialogs.SaveFileName("Сохранить кадры в BMP-файлах",
                                                     "BMP-файл (*.bmp)|*.bmp|Все файлы (*.*)|*.*", "bmp", name);
    if (!chosen)
        return;
    TOrvElement* fitting = Fitting();
    const TFittingSeries series = fitting != nullptr ? fitting->GetResultSeries() : TFittingSeries{};
    // The frame count is the length of the fitting's series, unless a step analysis is shown,
    // which counts load steps. A series of 12 items under analysis 0 offers frames 1 to 12;
    // without series and document the count is 0.
    const int frames = series.Values != nullptr && !IsStepAnalysis(AnalysisKind()) ? series.GetItemCount()
                       : FDocument != nullptr                                     ? FDocument->GetStepCount()
                                                                                  : 0;
    TAnimationChoice choice;
    choice.Count = frames;
    choice.Last = frames;
    choice.First = 1;
    choice.RangeOverSteps = FOptions.RangeOverSteps != 0;
    choice.ScaleOverSteps = FOptions.ScaleOverSteps != 0;
    if (!dialogs.AskAnimation(choice))
        return;
    // Both choices are stored before the run starts and stay in the options for the next
    // recording.
    FOptions.RangeOverSteps = choice.RangeOverSteps ? 1 : 0;
    FOptions.ScaleOverSteps = choice.ScaleOverSteps ? 1 : 0;
    // Paired with the call at the end of the method. There is no return in between, and one added
    // there would leave the window marked as busy.
    if (dialogs.SetBusy)
        dialogs.SetBusy(true);
    bool written = false;
    if (video) {
        // The flag is raised only while the video is written; saving single frames runs without
        // it.
        Recording = true;
        written = RecordStepsToAVI(name, choice.First, choice.Last, choice.Step);
        Recording = false;
    } else {
        // The frames are saved under the chosen path with its extension cut off.
        written = SaveStepFrames(PathWithoutExtension(name), choice.First, choice.Last, choice.Step);
    }
    // The message is tied to the result of the writing, so a failed or abandoned run ends without
    // it.
    if (written && dialogs.TrayMessage)
        dialogs.TrayMessage(video ? "Запись видеоролика завершена!" : "Запись кадров завершена!");
    if (dialogs.SetBusy)
        dialogs.SetBusy(false);
}

void TGridView::GridCreateAviExecute() { RecordSeries(true); }
void TGridView::GridCreateAviUpdate(TActionBinding& b) { b.SetEnabled(HasSeriesToRecord()); }
void TGridView::GridSaveFramesExecute() { RecordSeries(false); }
void TGridView::GridSaveFramesUpdate(TActionBinding& b) { b.SetEnabled(HasSeriesToRecord()); }

// --- pictures ---

void TGridView::GridPreprocExecute() { ShowMaterials(); }
void TGridView::GridPreprocUpdate(TActionBinding& b)
{
    // Off without a model, and also while kind 3 is shown.
    b.SetEnabled(FDocument != nullptr && FDocument->GetModelCount() > 0 && FOptions.DisplayKind != 3);
}

void TGridView::GridDeformedModelExecute() { ShowDeformedModel(); }
void TGridView::GridDeformedModelUpdate(TActionBinding& b)
{
    b.SetEnabled(ResultsExist());
    b.SetCheckedFlag(FOptions.DisplayKind == 10);
}

bool TGridView::EditResultRecord(int code, int32_t word)
{
    TResultDisplayRecord r;
    // The dialog opens at the current kind if this window can show it. Coming from the temperature
    // field (127), code 28 opens at 76 instead.
    r.Kind = IsKindOfResultWindow(code, FOptions.DisplayKind) ? FOptions.DisplayKind
                                                              : DefaultKindOfResultWindow(code, word);
    r.ShowDeformed = FOptions.ShowDeformed;
    r.ShowSourceModel = FOptions.ShowSourceModel;
    if (code != 27) {
        r.AxesMode = FOptions.AxesMode;
        r.NodeMapping = FOptions.NodeMapping;
        r.NodeAveraging = FOptions.NodeAveraging;
        r.FlaggedOnly = FOptions.FlaggedOnly;
        r.MidSurface = FOptions.MidSurfaceStress;
        r.ResultOptionA = FOptions.ResultOptionA;
    }
    // For displacements the solid flag is cleared if the document has elements of the shell
    // family, and it is 1 without a document.
    if (code == 27) {
        bool shells = false;
        if (FDocument != nullptr)
            shells = FDocument->HasSpkeElements();
        r.SolidModel = shells ? 0 : 1;
    }
    if (code == 29) {
        const TOrvElement* fitting = Fitting();
        // The condition groups as (no fitting or model kind 2) ? 1 : 0, because || binds tighter
        // than the conditional operator.
        r.SolidModel = fitting == nullptr || fitting->ModelKind == 2 ? 1 : 0;
        r.SurfaceExtrapolation = FOptions.SurfaceExtrapolation;
        r.Word = word;
    }
    if (CallElementLibrary(ElementLibraryPrimary, code, &r) == 0)
        return false;
    const int kind = r.Kind;
    // The kind is tested again on the way back, since the record may return with one that this
    // window cannot show. FOptions has not been touched yet, so refusing it leaves the picture as
    // it was.
    if (!IsKindOfResultWindow(code, kind)) {
        if (GetViewDialogs().ShowInfo) {
            std::string text;
            FormatToString(text, "Вид результата %d здесь не показывается: выберите %s.", kind,
                           code == 27 ? "перемещения" : "напряжения, деформации или усилия");
            GetViewDialogs().ShowInfo(text.c_str());
        }
        return false;
    }
    // Stresses and strains outside a step analysis need load factors, and if none are set the user
    // is asked for them now. Displacements reload the fitting's result instead. Both checks stand
    // before the options are written, so a refusal changes none of them.
    if (code != 27) {
        const int analysis = AnalysisKind();
        if (!IsStepAnalysis(analysis) && !HasLoadFactors() && !EditFittingLoadFactors(0))
            return false;
    } else if (!ReloadFittingResult()) {
        return false;
    }
    FOptions.DisplayKind = kind;
    FOptions.ShowDeformed = r.ShowDeformed;
    FOptions.ShowSourceModel = r.ShowSourceModel;
    // The displacement record was filled without the fields below. Copying them back would
    // overwrite the user's stress options with the record's defaults.
    if (code == 27)
        return true;
    FOptions.AxesMode = r.AxesMode;
    FOptions.NodeMapping = r.NodeMapping;
    FOptions.NodeAveraging = r.NodeAveraging;
    FOptions.FlaggedOnly = r.FlaggedOnly;
    FOptions.MidSurfaceStress = r.MidSurface;
    // For code 28 the kind itself decides about the middle surface and replaces the value copied
    // just above; for code 29 the record's value stands.
    if (code == 28) {
        FOptions.ResultOptionA = r.ResultOptionA;
        FOptions.MidSurfaceStress = IsMidSurfaceStressKind(kind) ? 1 : 0;
    } else
        FOptions.SurfaceExtrapolation = r.SurfaceExtrapolation;
    // Ends the load picture, so that the caption and the drawing switch over to the result.
    FOptions.ShowLoads = 0;
    return true;
}

void TGridView::GridIsomapDisplExecute()
{
    if (!EditResultRecord(27, 0))
        return;
    TOrvElement* fitting = Fitting();
    // A fitting combines its current item with the load factors in Switches; a plain model reads
    // its displacements directly.
    if (fitting != nullptr)
        fitting->ShowResultItem(fitting->GetCurrentItem(), FLoadFactors.Switches, FShow,
                                FOptions.MidSurfaceStress != 0, FOptions.ResultOptionA != 0);
    else
        ReadDisplacements();
    UpdateDisplacementColors();
    // The automatic scale is worked out after the displacements are in place and before the
    // caption is built.
    if (FOptions.ShowDeformed != 0)
        DeformScale = FShow.ComputeAutoScale();
    UpdateResultCaption();
    DisplayChanged();
    Redraw();
}
void TGridView::GridIsomapDisplUpdate(TActionBinding& b)
{
    b.SetEnabled(ResultsExist());
    // Kind 10 is a displacement kind too, but the deformed model command has its own check mark
    // for it.
    b.SetCheckedFlag(IsDisplacementKind(FOptions.DisplayKind) && FOptions.DisplayKind != 10);
}

void TGridView::ShowElementResults(int code, int32_t word)
{
    if (!EditResultRecord(code, word))
        return;
    const int kind = FOptions.DisplayKind;
    // Displacements are read for stresses and strains as well, because the automatic scale below
    // may need them for the deformed shape.
    ReadDisplacements();
    TOrvElement* fitting = Fitting();
    // Strains are tested first, so they are read from their files for fittings too. Then a fitting
    // outside a step analysis combines its items by factors, and all other cases read stored
    // stresses.
    if (IsStrainKind(kind))
        ReadStrainResults(kind);
    else if (fitting != nullptr && !IsStepAnalysis(AnalysisKind()))
        fitting->ShowResultItem(fitting->GetCurrentItem(), FLoadFactors.Switches, FShow,
                                FOptions.MidSurfaceStress != 0, FOptions.ResultOptionA != 0);
    else
        ReadStressResults();
    UpdateResultColors();
    // Shading mode 1 is set whatever was chosen in the options dialog, so the choice made there is
    // replaced by showing a result.
    FOptions.ShadingMode = 1;
    if (FOptions.ShowDeformed != 0)
        DeformScale = FShow.ComputeAutoScale();
    UpdateResultCaption();
    DisplayChanged();
    Redraw();
}

void TGridView::EditResultOptions() { ShowElementResults(28, 0); }
void TGridView::EditFittingResultOptions(int32_t word) { ShowElementResults(29, word); }

void TGridView::GridIsomapStressExecute()
{
    const TOrvElement* fitting = Fitting();
    // Word 16 has neither strain bit set, so a dialog that finds no fitting kind on display opens
    // at 76.
    if (fitting != nullptr && fitting->ModelKind != 0)
        EditFittingResultOptions(16);
    else
        EditResultOptions();
}
void TGridView::GridIsomapStressUpdate(TActionBinding& b)
{
    b.SetEnabled(ResultsExist());
    b.SetCheckedFlag(IsStressKind(FOptions.DisplayKind));
}

void TGridView::GridNothingExecute() {}
// Shares its condition with the load step command, though the execute method paired with it in the
// table does nothing.
void TGridView::GridStepsNothingUpdate(TActionBinding& b) { b.SetEnabled(LoadStepsSelectable()); }

void TGridView::GridStrengthExecute() { EditStrengthOptions(); }
void TGridView::GridStrengthUpdate(TActionBinding& b)
{
    const TOrvElement* fitting = Fitting();
    if (fitting == nullptr) {
        b.SetCaption("Оценка прочности...");
        b.SetEnabled(false);
    } else {
        std::string caption;
        // A norm without a known name gives empty brackets in the title, as a null pointer must
        // not reach %s.
        const char* norm = GetNormDocumentName(fitting->NormCode);
        FormatToString(caption, "Оценка прочности (%s)...", norm != nullptr ? norm : "");
        b.SetCaption(caption);
        // Beside results outside a step analysis, at least one of the two strength checks has to
        // be available for the fitting.
        b.SetEnabled(!IsStepAnalysis(fitting->CalcOptions.kind) && ResultsExist() &&
                     (fitting->HasStrengthCheckA() || fitting->HasStrengthCheckB()));
    }
    b.SetCheckedFlag(IsStrengthKind(FOptions.DisplayKind));
}

void TGridView::GridShowMaxValueExecute() { ShowMaxValueReport(); }
void TGridView::GridShowMaxValueUpdate(TActionBinding& b)
{
    const int kind = FOptions.DisplayKind;
    // The same three groups of kinds for which the caption prints its minimum and maximum.
    b.SetEnabled(IsStressKind(kind) || IsStrainKind(kind) || IsStrengthKind(kind));
}

void TGridView::GridAutoMashtabExecute()
{
    DeformScale = FShow.ComputeAutoScale();
    // The caption shows the scale the picture is drawn with.
    UpdateResultCaption();
    DisplayChanged();
    Redraw();
}
void TGridView::GridAutoMashtabUpdate(TActionBinding& b)
{
    const int kind = FOptions.DisplayKind;
    b.SetEnabled(kind == 10 || kind == 124 || kind == 125 ||
                 (IsElementResultKind(kind) && FOptions.ShowDeformed != 0));
}

void TGridView::GridIsomapTempExecute() { ShowTemperatureField(); }
void TGridView::GridIsomapTempUpdate(TActionBinding& b)
{
    b.SetEnabled(FDocument != nullptr && FDocument->HasThermalDisplacements());
    b.SetCheckedFlag(FOptions.DisplayKind == 127);
}

void TGridView::GridIsomapStrainExecute()
{
    const bool strain = FDocument != nullptr && FDocument->HasStrainResults();
    const bool plastic = FDocument != nullptr && FDocument->HasPlasticStrainResults();
    // Builds the word that DefaultKindOfResultWindow reads: 4 for total strains, 8 for plastic
    // strains alone, 4 + 8 + 2 = 14 for both. Plastic strains alone thus open at 62, and the other
    // two cases at 36.
    EditFittingResultOptions((strain ? 4 : 0) + (plastic ? (strain ? 8 + 2 : 8) : 0));
}
void TGridView::GridIsomapStrainUpdate(TActionBinding& b)
{
    const bool files = FDocument != nullptr && (FDocument->HasStrainResults() || FDocument->HasPlasticStrainResults());
    // Either kind of strain file is enough, but only within a step analysis.
    b.SetEnabled(IsStepAnalysis(AnalysisKind()) && files);
    b.SetCheckedFlag(IsStrainKind(FOptions.DisplayKind));
}

void TGridView::GridEltMashtabExecute()
{
    float value = LoadSymbolScale;
    // The callback is tested before it is called, thanks to the order of the || terms. A cancelled
    // dialog or an unchanged value ends without a redraw.
    if (!GetViewDialogs().AskValue || !GetViewDialogs().AskValue(value) || value == LoadSymbolScale)
        return;
    LoadSymbolScale = value;
    Redraw();
}

void TGridView::GridShowSourceExecute()
{
    FOptions.ShowLoads = 0;
    SetDisplayKind(3, true);
}
void TGridView::GridShowSourceUpdate(TActionBinding& b)
{
    b.SetCheckedFlag(!IsResultKind(FOptions.DisplayKind) && FOptions.DisplayKind == 3 && FOptions.ShowLoads == 0);
}

void TGridView::GridShowWinklerExecute()
{
    // Cleared before the kind is set: while ShowLoads is on, the caption lists the load sources
    // and the command would not show as checked.
    FOptions.ShowLoads = 0;
    FOptions.LegendPrepared = 1;
    // The fitting's model 0 is selected before the display kind is set, so the picture is built
    // from that model.
    SelectFittingModel(0);
    SetDisplayKind(7, true);
}
void TGridView::GridShowWinklerUpdate(TActionBinding& b)
{
    b.SetCheckedFlag(!IsResultKind(FOptions.DisplayKind) && FOptions.DisplayKind == 7 && FOptions.ShowLoads == 0);
}

void TGridView::GridShowNagrExecute()
{
    if (!EditFittingLoadFactors(1))
        return;
    TOrvElement* fitting = Fitting();
    if (fitting == nullptr)
        return;
    // Capped at 10, the number of factors the legend handles, so the search does not run past
    // them.
    const int count = std::min(fitting->GetVariantCount(), 10);
    int first = count;
    for (int i = 0; i < count; ++i)
        if (FLoadFactors.Switches[i] != 0.0f) {
            // The first factor in use chooses the load variant: switches 0, 0, 1 give variant 2.
            first = i;
            break;
        }
    FLoadVariant = first;
    // Without full loading a variant is mapped to the model that carries it, and FLoadVariant is
    // then replaced by the matching number from the map back.
    if (!fitting->FullLoading) {
        FOptions.LegendPrepared = 1;
        SelectFittingModel(fitting->GetVariantMap(first));
        FLoadVariant = fitting->GetVariantMapBack(first);
    }
    DeformScale = 0.0f;
    // Switch 1 is the temperature and wins over switch 0, the pressure. With both set the kind is
    // 6, with pressure alone 5, and with end forces only 4.
    const int kind = FLoadFactors.Switches[1] != 0.0f ? 6 : FLoadFactors.Switches[0] != 0.0f ? 5 : 4;
    SetDisplayKind(kind, false);
    FOptions.ShowLoads = 1;
    FLegendUnit = nullptr;
    // Depends on FLoadVariant, so it has to follow the mapping above. The caption comes after it
    // and after ShowLoads is set, which makes it list the loads.
    LoadSymbolScale = FShow.ComputeLoadScale(FLoadVariant);
    UpdateResultCaption();
    Redraw();
}
void TGridView::GridShowNagrUpdate(TActionBinding& b)
{
    const int analysis = AnalysisKind();
    // Off for analyses 1 to 3, which include forming the matrix element and the steady heat
    // problem.
    b.SetEnabled(analysis < 1 || analysis > 3);
    b.SetCheckedFlag((FOptions.ShowLoads != 0 && !IsResultKind(FOptions.DisplayKind)) || FOptions.DisplayKind == 6);
}

// Viewing and animating a mode share one method, told apart by the argument. Both need the same
// result files, and the check marks tell them apart by kind 126 and 125.
void TGridView::GridShowFormExecute() { ChooseModeShape(false); }
void TGridView::GridShowFormUpdate(TActionBinding& b)
{
    b.SetEnabled(FDocument != nullptr && FDocument->HasResultFiles(2));
    b.SetCheckedFlag(FOptions.DisplayKind == 126);
}
void TGridView::GridAnimateFormExecute() { ChooseModeShape(true); }
void TGridView::GridAnimateFormUpdate(TActionBinding& b)
{
    b.SetEnabled(FDocument != nullptr && FDocument->HasResultFiles(2));
    b.SetCheckedFlag(FOptions.DisplayKind == 125);
}

// Leaves the binding untouched. Rows whose command needs no state use it, so the update pointer in
// the table is never null.
void TGridView::GridNothingUpdate(TActionBinding&) {}

// A row without an action name holds a null pointer there, so a search by name has to test for it
// before comparing. A row too many fails to compile, but a missing one would leave null method
// pointers at the end, so GridCommandCount has to change together with the rows.
const TGridCommand GridCommandTable[GridCommandCount] = {
    {"GridQuickDrawFullAction", &TGridView::GridQuickDrawFullExecute, &TGridView::GridQuickDrawFullUpdate},
    {"GridQuickDrawFrameAction", &TGridView::GridQuickDrawFrameExecute, &TGridView::GridQuickDrawFrameUpdate},
    {"GridQuickDrawNotCoplanarAction", &TGridView::GridQuickDrawNotCoplanarExecute,
     &TGridView::GridQuickDrawNotCoplanarUpdate},
    {"GridQuickDrawGabaritAction", &TGridView::GridQuickDrawGabaritExecute, &TGridView::GridQuickDrawGabaritUpdate},
    {"GridQuickDrawNodesAction", &TGridView::GridQuickDrawNodesExecute, &TGridView::GridQuickDrawNodesUpdate},
    {"GridOptionsSetupAction", &TGridView::GridOptionsSetupExecute, &TGridView::GridNothingUpdate},
    {"GridNumberSetupAction", &TGridView::GridNumberSetupExecute, &TGridView::GridNothingUpdate},
    {"GridFragmentDlgAction", &TGridView::GridFragmentDlgExecute, &TGridView::GridNothingUpdate},
    {"GridFragmentFEAction", &TGridView::GridFragmentFEExecute, &TGridView::GridFragmentFEUpdate},
    {"GridFragmentMatAction", &TGridView::GridFragmentMatExecute, &TGridView::GridFragmentMatUpdate},
    {"GridFragmentShowAllAction", &TGridView::GridFragmentShowAllExecute, &TGridView::GridNothingUpdate},
    {"GridFragmentHideAllAction", &TGridView::GridFragmentHideAllExecute, &TGridView::GridNothingUpdate},
    {"GridFragmentInveAction", &TGridView::GridFragmentInveExecute, &TGridView::GridNothingUpdate},
    {"GridFragmentClipVolumeAction", &TGridView::GridFragmentClipVolumeExecute, &TGridView::GridNothingUpdate},
    {"GridFragmentMiddleAction", &TGridView::GridFragmentMiddleExecute, &TGridView::GridFragmentMiddleUpdate},
    {"GridFragmentCalcFragAction", &TGridView::GridFragmentCalcFragExecute, &TGridView::GridFragmentCalcFragUpdate},
    {"GridSelLoadVariantAction", &TGridView::GridSelLoadVariantExecute, &TGridView::GridSelLoadVariantUpdate},
    {"GridSelLoadValueAction", &TGridView::GridSelLoadValueExecute, &TGridView::GridSelLoadValueUpdate},
    {"GridSetLoadStepAction", &TGridView::GridSetLoadStepExecute, &TGridView::GridSetLoadStepUpdate},
    {"GridSetMashtabAction", &TGridView::GridSetMashtabExecute, &TGridView::GridSetMashtabUpdate},
    {"GridSourceModelAction", &TGridView::GridSourceModelExecute, &TGridView::GridSourceModelUpdate},
    {nullptr, &TGridView::GridColorSettingsExecute, &TGridView::GridNothingUpdate},
    {"GridCreateAviAction", &TGridView::GridCreateAviExecute, &TGridView::GridCreateAviUpdate},
    {"GridSaveFramesAction", &TGridView::GridSaveFramesExecute, &TGridView::GridSaveFramesUpdate},
    {"GridPreprocAction", &TGridView::GridPreprocExecute, &TGridView::GridPreprocUpdate},
    {"GridDeformedModelAction", &TGridView::GridDeformedModelExecute, &TGridView::GridDeformedModelUpdate},
    {"GridIsomapDisplAction", &TGridView::GridIsomapDisplExecute, &TGridView::GridIsomapDisplUpdate},
    {"GridIsomapStressAction", &TGridView::GridIsomapStressExecute, &TGridView::GridIsomapStressUpdate},
    {nullptr, &TGridView::GridNothingExecute, &TGridView::GridStepsNothingUpdate},
    {"GridStrengthAction", &TGridView::GridStrengthExecute, &TGridView::GridStrengthUpdate},
    {"GridShowMaxValueAction", &TGridView::GridShowMaxValueExecute, &TGridView::GridShowMaxValueUpdate},
    {"GridAutoMashtabAction", &TGridView::GridAutoMashtabExecute, &TGridView::GridAutoMashtabUpdate},
    {"GridIsomapTempAction", &TGridView::GridIsomapTempExecute, &TGridView::GridIsomapTempUpdate},
    {"GridIsomapStrainAction", &TGridView::GridIsomapStrainExecute, &TGridView::GridIsomapStrainUpdate},
    {nullptr, &TGridView::GridNothingExecute, &TGridView::GridNothingUpdate},
    {"GridEltMashtabAction", &TGridView::GridEltMashtabExecute, &TGridView::GridNothingUpdate},
    {"GridShowSourceAction", &TGridView::GridShowSourceExecute, &TGridView::GridShowSourceUpdate},
    {"GridShowWinklerAction", &TGridView::GridShowWinklerExecute, &TGridView::GridShowWinklerUpdate},
    {"GridShowNagrAction", &TGridView::GridShowNagrExecute, &TGridView::GridShowNagrUpdate},
    {nullptr, &TGridView::GridNothingExecute, &TGridView::GridNothingUpdate},
    {"GridShowFormAction", &TGridView::GridShowFormExecute, &TGridView::GridShowFormUpdate},
    {"GridAnimateFormAction", &TGridView::GridAnimateFormExecute, &TGridView::GridAnimateFormUpdate},
};
