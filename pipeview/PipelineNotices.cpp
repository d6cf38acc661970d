// What the pipeline view does when its document says what changed, and what
// it takes over from another view.
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "ProgramSettings.h"
#include "ResultContainer.h"

namespace {

// Answers the document's change notices and copies the state of another view. A notice is a mask
// of bits that may arrive together, and OnDocumentUpdate tests them in a fixed order in which
// dropped results and plain redraws end the handling early. Both methods bring the picture up to
// date through SetDisplayQuantity, so the fields and results it works from have to be set before
// that call.
constexpr int FitHint = 0x0001;
constexpr int ResultsLoadedHint = 0x0010;
constexpr int ResultsDroppedHint = 0x0020;
constexpr int SelectionHint = 0x0040;
constexpr int RedrawHint = 0x0100;
constexpr int ModelHint = 0x1000;

// The shown results that follow a changed model by being read again.
bool RereadsShownResult(int quantity, bool deformed)
{
    switch (quantity) {
    case PipelineQuantity::Stresses:
    case PipelineQuantity::SupportLoads:
    case PipelineQuantity::Forces:
    case PipelineQuantity::SeismicCriteria: return true;
    // Displacements are read again only while the deformed shape is on.
    case PipelineQuantity::Displacements:
    case PipelineQuantity::ModeDisplacements: return deformed;
    default: return false;
    }
}

}  // namespace

// The options dialog may have changed them: every notice takes them anew.
void TPipelineView::TakeBackgroundSettings()
{
    SetTopColor(color_background_top);
    SetBottomColor(color_background_bottom);
    SetGradient(GradientBackground);
}

void TPipelineView::OnDocumentUpdate(int hint, int)
{
    TakeBackgroundSettings();
    // In an edition mode only the background is taken over; the other bits of the notice are not
    // acted on.
    if (EditionMode != 0)
        return;
    // Dropped results outrank the other bits: 0x0021 releases the results but does not fit the
    // view.
    if ((hint & ResultsDroppedHint) != 0) {
        // Released before the quantity is switched, so the switch no longer finds them.
        FResults.reset();
        FPointMarks.clear();
        if (FResultChoice.Kind != 0)
            SetDisplayQuantity(PipelineQuantity::Source, true);
        return;
    }
    UpdateResultCaption();
    // The quantity is recomputed without its own redraw: the notice redraws
    // once, where its bits ask for it. The collision marks found for the old
    // model no longer hold.
    if ((hint & ModelHint) != 0) {
        InvalidateCollisionMarks();
        SetDisplayQuantity(FQuantity, false);
    }
    // A notice of 0x1100 recomputes the quantity above and then redraws once here; fit and
    // selection bits in the same notice are not reached.
    if ((hint & RedrawHint) != 0) {
        Redraw();
        return;
    }
    if ((hint & ResultsLoadedHint) != 0) {
        // The assignment frees the container held before, so references taken from it earlier no
        // longer hold.
        FResults = std::make_unique<TResultContainer>(PipelineDocument(), GetPipeline());
        ResizePointMarks();
    } else if (RereadsShownResult(FQuantity, FShowDef)) {
        RefreshShownResult();
    } else if (FQuantity <= PipelineQuantity::LastSource) {
        if ((hint & (SelectionHint | FitHint)) != 0) {
            // Read before SetDisplayQuantity, so the decision to redraw rests on what was on
            // screen when the notice came.
            const bool bandsShown = ColorBands.Shown;
            SetDisplayQuantity(FQuantity, false);
            if (bandsShown)
                Redraw();
        } else {
            // Without a fit or selection bit nothing further down redraws, so it is done here.
            SetDisplayQuantity(FQuantity, false);
            Redraw();
        }
    }
    // Fitting takes precedence over selection: 0x0041 calls ViewAll and no separate Redraw.
    if ((hint & FitHint) != 0)
        ViewAll();
    else if ((hint & SelectionHint) != 0)
        Redraw();
}

// The part in the base class is taken from any view, the rest only from another pipeline view.
void TPipelineView::CopyViewFrom(const TOpenGLView& other)
{
    TGridView::CopyViewFrom(other);
    const auto* view = dynamic_cast<const TPipelineView*>(&other);
    if (view == nullptr)
        return;
    // Document and pipeline come first, because the results container further down is built for
    // them.
    Document = view->Document;
    FPipeline = view->FPipeline;
    FPointMarks = view->FPointMarks;
    FForceParam = view->FForceParam;
    FResultLCS = view->FResultLCS;
    FShowSrc = view->FShowSrc;
    FForceWCS = view->FForceWCS;
    FOtrivOtOpor = view->FOtrivOtOpor;
    FMinPos = view->FMinPos;
    FMaxPos = view->FMaxPos;
    FMinRun = view->FMinRun;
    FMinPoint = view->FMinPoint;
    FMaxRun = view->FMaxRun;
    FMaxPoint = view->FMaxPoint;
    FDrawSections = view->FDrawSections;
    FDrawAllSections = view->FDrawAllSections;
    FDrawFracture = view->FDrawFracture;
    FDrawSize = view->FDrawSize;
    FDrawUklon = view->FDrawUklon;
    FScaleElements = view->FScaleElements;
    FShowDef = view->FShowDef;
    FNumbering = view->FNumbering;
    FAutoMashtab = view->FAutoMashtab;
    RenderStyle = view->RenderStyle;
    FDisplParam = view->FDisplParam;
    FViewAngle = view->FViewAngle;
    FShowMinMax = view->FShowMinMax;
    FIsoView = view->FIsoView;
    FMaxTrnValue = view->FMaxTrnValue;
    FDrawEpure = view->FDrawEpure;
    FResultChoice = view->FResultChoice;
    FEpureSize = view->FEpureSize;
    // Each view owns its container, so the results are copied into a new one instead of being
    // shared.
    if (view->FResults != nullptr) {
        FResults = std::make_unique<TResultContainer>(PipelineDocument(), GetPipeline());
        ResizePointMarks();
        FResults->CopyFrom(*view->FResults);
    }
    // The mode index matters only for the mode shape; otherwise this view keeps its own.
    if (view->FQuantity == PipelineQuantity::ModeShape)
        FModeIndex = view->FModeIndex;
    // Comes after all fields, as the quantity is set up from them. The resize then uses this
    // view's own width and height, not those of the other.
    SetDisplayQuantity(view->FQuantity, true);
    ResizeView(Width, Height);
}
