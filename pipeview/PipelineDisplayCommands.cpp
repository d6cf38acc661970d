// The pipeline window's display commands (result flags, render modes,
// numbering, sizes, value labels, mass size), the key handler and scene
// filter, and the window's command table.
#include <cmath>

#include "ActionBinding.h"
#include "Document.h"
#include "EditionSettings.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "PipelineWindowDialogs.h"
#include "Razbivka.h"
#include "ResultGlobals.h"
#include "SceneItem.h"

namespace {
constexpr int KeyEscape = 27;

bool KindWithComponents(int kind)
{
    return kind != 0 && kind != 2;
}
}  // namespace

// The project document's kind; a view without one shows a pipeline.
static int ProjectDocumentKind(const TDocument* document)
{
    return document != nullptr ? document->GetDocumentKind() : 0;
}

// --- result display flags ---

void TPipelineView::ViewSourceExecute()
{
    FShowSrc = !FShowSrc;
    Redraw();
}
void TPipelineView::ViewSourceUpdate(TActionBinding& b)
{
    const bool shown = FResultChoice.Kind != 0;
    b.SetEnabled(shown);
    if (shown)
        b.SetCheckedFlag(FShowSrc);
}

void TPipelineView::OtrivOtOporExecute()
{
    FOtrivOtOpor = !FOtrivOtOpor;
    if (FQuantity == PipelineQuantity::Displacements || FQuantity == PipelineQuantity::SupportLoads)
        Redraw();
}
void TPipelineView::OtrivOtOporUpdate(TActionBinding& b)
{
    if (FResultChoice.Kind == 0 || StaticResults == nullptr) {
        b.SetEnabled(false);
        return;
    }
    const TPipelineDoc* document = PipelineDocument();
    const TPipeline* pipeline = GetPipeline();
    const bool supports = (document != nullptr && document->CountOpors(false) > 0) ||
                          (pipeline != nullptr && (pipeline->CountPrug(false) > 0 || pipeline->CountPodvesk(false) > 0));
    b.SetEnabled(supports);
    b.SetCheckedFlag(FOtrivOtOpor);
}

void TPipelineView::ViewAngleExecute()
{
    FViewAngle = !FViewAngle;
    UpdateResultCaption();
    Redraw();
}
void TPipelineView::ViewAngleUpdate(TActionBinding& b)
{
    const bool on = KindWithComponents(FResultChoice.Kind);
    b.SetEnabled(on);
    if (on)
        b.SetCheckedFlag(FViewAngle);
}

void TPipelineView::ResultLCSExecute()
{
    FResultLCS = !FResultLCS;
    UpdateResultCaption();
    Redraw();
}
void TPipelineView::ResultLCSUpdate(TActionBinding& b)
{
    const bool on = KindWithComponents(FResultChoice.Kind);
    b.SetEnabled(on);
    if (on)
        b.SetCheckedFlag(FResultLCS);
}

void TPipelineView::EpureSizeExecute() { EditEpureSize(); }
void TPipelineView::EpureSizeUpdate(TActionBinding& b)
{
    b.SetEnabled(FResultChoice.Kind >= 1 && FResultChoice.Kind <= 5);
}

void TPipelineView::MashtabExecute()
{
    if (!AskScale(DeformScale))
        return;
    UpdateResultCaption();
    Redraw();
}
void TPipelineView::MashtabUpdate(TActionBinding& b) { b.SetEnabled(FResultChoice.Kind >= 1 && FResultChoice.Kind <= 5); }

void TPipelineView::MinMaxViewExecute()
{
    FShowMinMax = !FShowMinMax;
    Redraw();
}
void TPipelineView::MinMaxViewUpdate(TActionBinding& b)
{
    using namespace PipelineQuantity;
    const bool on = FQuantity == ModeDisplacements || FQuantity == SeismicCriteria || FQuantity == Stresses ||
                    (FQuantity == Displacements && FIsolineResult) || (FQuantity == Forces && FForceParam != 0);
    b.SetEnabled(on);
    if (on)
        b.SetCheckedFlag(FShowMinMax);
}

void TPipelineView::SizeMassExecute()
{
    TMassSizeDlg dialog;
    dialog.Caption = "Размер масс";
    dialog.AutoCaption = "Не пересекающиеся массы";
    dialog.AutoVisible = true;
    dialog.Auto = FAutoMass;
    dialog.Value = FMassSize;
    if (!GetPipelineWindowDialogs().ExecuteMassSizeDlg(dialog))
        return;
    FAutoMass = dialog.Auto;
    AutoMass = dialog.Auto;
    const float size = dialog.Auto ? ComputeAutoMassSize() : dialog.Value;
    // Unequal also when either is not a number.
    if (!(size == FMassSize)) {
        FMassSize = size;
        Redraw();
    }
}
void TPipelineView::SizeMassUpdate(TActionBinding& b)
{
    b.SetEnabled(FQuantity == 1602 || FQuantity == 1603 || FQuantity == 1604 ||
                 FQuantity == PipelineQuantity::ModeShape);
}

// --- render modes ---

void TPipelineView::RenderAxleExecute()
{
    if (RenderStyle != 0) {
        RenderStyle = 0;
        Redraw();
    }
}
void TPipelineView::RenderAxleUpdate(TActionBinding& b) { b.SetCheckedFlag(RenderStyle == 0); }

void TPipelineView::RenderFrameExecute()
{
    RenderStyle = 1;
    Redraw();
}
void TPipelineView::RenderFrameUpdate(TActionBinding& b) { b.SetCheckedFlag(RenderStyle == 1); }

void TPipelineView::RenderMonotoneExecute()
{
    if (RenderStyle != 4) {
        RenderStyle = 4;
        Redraw();
    }
}
void TPipelineView::RenderMonotoneUpdate(TActionBinding& b) { b.SetCheckedFlag(RenderStyle == 4); }

void TPipelineView::RenderFlatExecute()
{
    if (RenderStyle != 3) {
        RenderStyle = 3;
        Redraw();
    }
}
void TPipelineView::RenderFlatUpdate(TActionBinding& b) { b.SetCheckedFlag(RenderStyle == 3); }

void TPipelineView::RenderGuroExecute()
{
    if (RenderStyle != 2) {
        RenderStyle = 2;
        Redraw();
    }
}
void TPipelineView::RenderGuroUpdate(TActionBinding& b) { b.SetCheckedFlag(RenderStyle == 2); }

void TPipelineView::Draw3DExecute()
{
    RenderStyle = RenderStyle != 0 ? 0 : 2;
    Redraw();
}
void TPipelineView::Draw3DUpdate(TActionBinding& b)
{
    b.SetCheckedFlag(RenderStyle != 0);
    b.SetVisible(ProjectDocumentKind(Document != nullptr ? Document : NoticedDocument()) == 0);
}

// --- framing, thickness, value labels ---

void TPipelineView::ShowNodeUpdate(TActionBinding& b) { b.SetEnabled(RunsExist()); }
void TPipelineView::ShowCrossAxlesUpdate(TActionBinding& b)
{
    const TPipeline* pipeline = GetPipeline();
    b.SetEnabled(pipeline != nullptr && pipeline->Razbivki.GetCount() > 0);
}

void TPipelineView::ShowThickExecute()
{
    FShowThick = !FShowThick;
    DrawThick = FShowThick;
    Redraw();
}
void TPipelineView::ShowThickUpdate(TActionBinding& b) { b.SetCheckedFlag(FShowThick); }

void TPipelineView::SelectAllValuesExecute()
{
    if (FPointMarks.empty())
        return;
    SetAllPointMarks();
}
void TPipelineView::SelectAllValuesUpdate(TActionBinding& b)
{
    b.SetEnabled(FResultChoice.Kind != 0 || FQuantity == 1602);
}

void TPipelineView::ClearValuesExecute()
{
    if (FPointMarks.empty())
        return;
    ClearPointMarks();
}
void TPipelineView::ClearValuesUpdate(TActionBinding& b) { b.SetEnabled(FResultChoice.Kind != 0 || FQuantity == 1602); }

// --- insulation, sections, numbering, sizes ---

void TPipelineView::IsoViewNoneExecute()
{
    FIsoView = 0;
    Redraw();
}
void TPipelineView::IsoViewNoneUpdate(TActionBinding& b)
{
    b.SetVisible(false);
    b.SetCheckedFlag(FIsoView == 0);
}
void TPipelineView::IsoViewSolidExecute()
{
    FIsoView = 1;
    Redraw();
}
void TPipelineView::IsoViewSolidUpdate(TActionBinding& b)
{
    b.SetVisible(false);
    b.SetCheckedFlag(FIsoView == 1);
}
void TPipelineView::IsoViewTransparenceExecute()
{
    FIsoView = 2;
    Redraw();
}
void TPipelineView::IsoViewTransparenceUpdate(TActionBinding& b)
{
    b.SetVisible(false);
    b.SetCheckedFlag(FIsoView == 2);
}

void TPipelineView::DrawSectionsExecute()
{
    FDrawSections = !FDrawSections;
    Redraw();
}
void TPipelineView::DrawSectionsUpdate(TActionBinding& b)
{
    b.SetCheckedFlag(FDrawSections);
    b.SetVisible(ProjectDocumentKind(Document != nullptr ? Document : NoticedDocument()) == 0);
}
void TPipelineView::DrawAllSectionsExecute()
{
    FDrawAllSections = !FDrawAllSections;
    Redraw();
}
void TPipelineView::DrawAllSectionsUpdate(TActionBinding& b)
{
    b.SetCheckedFlag(FDrawAllSections);
    b.SetVisible(ProjectDocumentKind(Document != nullptr ? Document : NoticedDocument()) == 0);
}
void TPipelineView::DrawFractureExecute()
{
    FDrawFracture = !FDrawFracture;
    Redraw();
}
void TPipelineView::DrawFractureUpdate(TActionBinding& b)
{
    b.SetCheckedFlag(FDrawFracture);
    b.SetVisible(ProjectDocumentKind(Document != nullptr ? Document : NoticedDocument()) == 0);
}
void TPipelineView::ScaleElementsExecute()
{
    FScaleElements = !FScaleElements;
    Redraw();
}
void TPipelineView::ScaleElementsUpdate(TActionBinding& b) { b.SetCheckedFlag(FScaleElements); }

void TPipelineView::NumberNodeExecute()
{
    if ((FNumbering & 3u) == 2u)
        FNumbering &= ~2u;
    else
        FNumbering = (FNumbering | 2u) & ~1u;
    Redraw();
}
void TPipelineView::NumberNodeUpdate(TActionBinding& b) { b.SetCheckedFlag((FNumbering & 3u) == 2u); }

void TPipelineView::NumberSectionExecute()
{
    if ((FNumbering & 3u) == 3u)
        FNumbering &= ~3u;
    else
        FNumbering |= 3u;
    Redraw();
}
void TPipelineView::NumberSectionUpdate(TActionBinding& b) { b.SetCheckedFlag((FNumbering & 3u) == 3u); }

void TPipelineView::NumberMarkerExecute()
{
    FNumbering ^= 4u;
    Redraw();
}
void TPipelineView::NumberMarkerUpdate(TActionBinding& b) { b.SetCheckedFlag((FNumbering & 4u) != 0); }

void TPipelineView::DrawSizeExecute()
{
    FDrawSize = !FDrawSize;
    FDrawUklon = false;
    Redraw();
}
void TPipelineView::DrawSizeUpdate(TActionBinding& b)
{
    b.SetCheckedFlag(FDrawSize);
    b.SetVisible(ProjectDocumentKind(Document != nullptr ? Document : NoticedDocument()) == 0);
}
void TPipelineView::DrawUklonExecute()
{
    FDrawUklon = !FDrawUklon;
    FDrawSize = false;
    Redraw();
}
void TPipelineView::DrawUklonUpdate(TActionBinding& b)
{
    b.SetCheckedFlag(FDrawUklon);
    b.SetVisible(ProjectDocumentKind(Document != nullptr ? Document : NoticedDocument()) == 0);
}

void TPipelineView::AutoMashtabExecute() { FAutoMashtab = !FAutoMashtab; }
void TPipelineView::AutoMashtabUpdate(TActionBinding& b) { b.SetCheckedFlag(FAutoMashtab); }

void TPipelineView::ShowSelectSEExecute()
{
    FShowSelectSE = !FShowSelectSE;
    Redraw();
}
void TPipelineView::ShowSelectSEUpdate(TActionBinding& b) { b.SetCheckedFlag(FShowSelectSE); }

void TPipelineView::ShowRazbivkaExecute()
{
    FShowRazbivka = !FShowRazbivka;
    DrawRazbivka = FShowRazbivka;
    Redraw();
}
void TPipelineView::ShowRazbivkaUpdate(TActionBinding& b)
{
    b.SetCheckedFlag(FShowRazbivka);
    const int kind = ProjectDocumentKind(Document != nullptr ? Document : NoticedDocument());
    b.SetVisible(kind == 0 || kind == 2);
}

// --- view operations of the window ---

void TPipelineView::RestoreDisplay() { SetDisplayQuantity(PipelineQuantity::Source, true); }

bool TPipelineView::KeyPressed(int key, uint32_t flags)
{
    const bool taken = TOpenGLView::KeyPressed(key, flags);
    // The mark setters redraw.
    if (key == KeyEscape && !taken && !FPointMarks.empty())
        ClearPointMarks();
    return true;
}

bool TPipelineView::FilterSceneItem(TSceneItem* item)
{
    // The lighting of surfaces stays the base view's choice; whether the
    // item is drawn follows its object alone.
    TGridView::FilterSceneItem(item);
    const bool shown = item->Object == nullptr || item->Object->IsVisible();
    item->SetShown(shown);
    return shown;
}

// --- the command table ---

#define PIPELINE_COMMAND(name) {#name "Action", &TPipelineView::name##Execute, &TPipelineView::name##Update}
#define PIPELINE_UNBOUND(name) {#name "Action", nullptr, nullptr}

const TPipelineCommand PipelineCommandTable[PipelineCommandCount] = {
    PIPELINE_COMMAND(GetSize),
    PIPELINE_COMMAND(ParametrView),
    PIPELINE_COMMAND(SelectSegment),
    PIPELINE_COMMAND(SelectSE),
    PIPELINE_COMMAND(SelectSection),
    PIPELINE_COMMAND(EditElement),
    PIPELINE_COMMAND(SelectGroup),
    PIPELINE_COMMAND(SelectAll),
    PIPELINE_COMMAND(SelInvert),
    PIPELINE_COMMAND(ClearSelection),
    PIPELINE_COMMAND(Fragment),
    PIPELINE_COMMAND(ShowAllElement),
    PIPELINE_COMMAND(InvertFragment),
    PIPELINE_COMMAND(HideSelectElement),
    PIPELINE_COMMAND(ShowSelectElement),
    PIPELINE_COMMAND(SelectKern),
    PIPELINE_COMMAND(ShowAdjElement),
    PIPELINE_COMMAND(CopyProperty),
    PIPELINE_UNBOUND(Copy),
    PIPELINE_UNBOUND(Paste),
    PIPELINE_COMMAND(DelMarker),
    PIPELINE_COMMAND(SetSectionCoord),
    PIPELINE_COMMAND(MoveSecByUzel),
    PIPELINE_COMMAND(InsSegByUzel),
    PIPELINE_COMMAND(AutoElb),
    PIPELINE_COMMAND(SetUroven),
    PIPELINE_UNBOUND(DisplView),
    PIPELINE_UNBOUND(VeloView),
    PIPELINE_UNBOUND(AccelView),
    PIPELINE_UNBOUND(FormView),
    PIPELINE_UNBOUND(FormAnimate),
    PIPELINE_UNBOUND(ForceView),
    PIPELINE_UNBOUND(StressView),
    PIPELINE_UNBOUND(MGSCriterion),
    PIPELINE_UNBOUND(NagrOporView),
    PIPELINE_UNBOUND(PrugResult),
    PIPELINE_UNBOUND(ShowTextResult),
    PIPELINE_UNBOUND(ShowSectionResult),
    PIPELINE_UNBOUND(ShowDiagram),
    PIPELINE_COMMAND(ViewSource),
    PIPELINE_COMMAND(OtrivOtOpor),
    PIPELINE_COMMAND(ViewAngle),
    PIPELINE_COMMAND(ResultLCS),
    PIPELINE_COMMAND(EpureSize),
    PIPELINE_COMMAND(Mashtab),
    PIPELINE_COMMAND(MinMaxView),
    PIPELINE_UNBOUND(SumMass),
    PIPELINE_COMMAND(SizeMass),
    PIPELINE_COMMAND(RenderAxle),
    PIPELINE_COMMAND(RenderFrame),
    PIPELINE_COMMAND(RenderMonotone),
    PIPELINE_COMMAND(RenderFlat),
    PIPELINE_COMMAND(RenderGuro),
    PIPELINE_COMMAND(Draw3D),
    PIPELINE_COMMAND(CopyPicture),
    PIPELINE_COMMAND(SaveToBmp),
    PIPELINE_COMMAND(AnimateFrames),
    PIPELINE_COMMAND(SaveToAVI),
    PIPELINE_COMMAND(ShowNode),
    PIPELINE_COMMAND(ShowCrossAxles),
    PIPELINE_COMMAND(ShowThick),
    PIPELINE_COMMAND(SelectAllValues),
    PIPELINE_COMMAND(ClearValues),
    PIPELINE_UNBOUND(AnimateMass),
    PIPELINE_UNBOUND(SpeedAnimation),
    PIPELINE_UNBOUND(StopAnimate),
    PIPELINE_COMMAND(IsoViewNone),
    PIPELINE_COMMAND(IsoViewSolid),
    PIPELINE_COMMAND(IsoViewTransparence),
    PIPELINE_COMMAND(DrawSections),
    PIPELINE_COMMAND(DrawAllSections),
    PIPELINE_COMMAND(DrawFracture),
    PIPELINE_COMMAND(ScaleElements),
    PIPELINE_COMMAND(NumberNode),
    PIPELINE_COMMAND(NumberSection),
    PIPELINE_COMMAND(NumberMarker),
    PIPELINE_COMMAND(DrawSize),
    PIPELINE_COMMAND(DrawUklon),
    PIPELINE_COMMAND(AutoMashtab),
    PIPELINE_COMMAND(ShowSelectSE),
    PIPELINE_COMMAND(ShowRazbivka),
};

#undef PIPELINE_COMMAND
#undef PIPELINE_UNBOUND

void BindPipelineCommands(TPipelineView& view, TActionWindow& window)
{
    for (const TPipelineCommand& command : PipelineCommandTable) {
        if (command.Execute == nullptr)
            continue;
        TAction* action = window.FindAction(command.Name);
        if (action == nullptr)
            continue;
        TPipelineView* bound = &view;
        NewActionBinding(
            *action, [bound, command] { (bound->*command.Execute)(); },
            [bound, command](TActionBinding& binding) { (bound->*command.Update)(binding); });
    }
}
