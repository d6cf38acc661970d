// The pipeline window's display commands (result flags, render modes,
// numbering, sizes, value labels, mass size), the key handler and scene
// filter, and the window's command table.
#include <cmath>

#include "ActionBinding.h"
#include "Document.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "PipelineWindowDialogs.h"
#include "ProgramSettings.h"
#include "Razbivka.h"
#include "ResultGlobals.h"
#include "SceneItem.h"

namespace {
constexpr int KeyEscape = 27;

// Shared by ViewAngleUpdate and ResultLCSUpdate, so both commands are enabled for the same kinds.
// Kind 0 means that no result is chosen; kind 2 is a result for which the two switches stay
// disabled.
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
    // While no result is chosen the check mark is left as it was and FShowSrc keeps its value, so
    // the user's choice is still there when a result is shown again.
    b.SetEnabled(shown);
    if (shown)
        b.SetCheckedFlag(FShowSrc);
}

void TPipelineView::OtrivOtOporExecute()
{
    FOtrivOtOpor = !FOtrivOtOpor;
    // The flag flips whatever is displayed, but a redraw is requested for just these two
    // quantities; under another one the picture is left alone and the new value is simply kept.
    if (FQuantity == PipelineQuantity::Displacements || FQuantity == PipelineQuantity::SupportLoads)
        Redraw();
}
void TPipelineView::OtrivOtOporUpdate(TActionBinding& b)
{
    // The command needs both a chosen result and static results. Returning here leaves the check
    // mark untouched and skips the counting below.
    if (FResultChoice.Kind == 0 || StaticResults == nullptr) {
        b.SetEnabled(false);
        return;
    }
    const TPipelineDoc* document = PipelineDocument();
    const TPipeline* pipeline = GetPipeline();
    // One nonzero count out of the three is enough. Either pointer may be null and then
    // contributes nothing: without a document, the pipeline's CountPrug or CountPodvesk can still
    // enable the command.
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
    // If AskScale returns false, the caption and the picture stay as they are; otherwise both are
    // refreshed, since a new scale concerns both.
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
    // Two quantities need more than being displayed: Displacements counts only as an isoline
    // result, and Forces only with a nonzero FForceParam. Forces with FForceParam = 0 therefore
    // disables the command and leaves its check mark alone.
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
    // The dialog edits its own copies of the mode and the size, so when it is not accepted neither
    // setting has changed.
    if (!GetPipelineWindowDialogs().ExecuteMassSizeDlg(dialog))
        return;
    // Both flags take the same value before ComputeAutoMassSize runs. The mode is stored even when
    // the size does not change: switching to automatic with a computed size of 0.5 and FMassSize
    // already at 0.5 records the mode and skips the redraw.
    FAutoMass = dialog.Auto;
    AutoMass = dialog.Auto;
    // In automatic mode the number in the dialog is ignored and the size is computed anew each
    // time the dialog is accepted.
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
    // RenderStyle is one number for the whole group: 0 axis, 1 frame, 2 Gouraud, 3 flat, 4
    // monotone. The five update methods compare it with their own number, so at most one of these
    // commands is checked. Choosing the axis mode again costs no redraw.
    if (RenderStyle != 0) {
        RenderStyle = 0;
        Redraw();
    }
}
void TPipelineView::RenderAxleUpdate(TActionBinding& b) { b.SetCheckedFlag(RenderStyle == 0); }

void TPipelineView::RenderFrameExecute()
{
    // Choosing the frame mode again does redraw, unlike the other four mode commands, which
    // compare first.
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
    // Switches between the axis picture and a solid one without remembering the earlier mode: from
    // flat shading (3) the first call gives 0 and the second gives 2, Gouraud, not 3.
    RenderStyle = RenderStyle != 0 ? 0 : 2;
    Redraw();
}
void TPipelineView::Draw3DUpdate(TActionBinding& b)
{
    b.SetCheckedFlag(RenderStyle != 0);
    // The view's own document is asked first, then the noticed one. With neither,
    // ProjectDocumentKind gets null and returns 0, so the command stays visible; a kind other than
    // 0 hides it. The commands for sections, fracture, sizes and slope below follow the same rule.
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
    // DrawThick must follow FShowThick before the redraw is requested; the check mark is read from
    // FShowThick, so if the two differed the menu and DrawThick would disagree.
    DrawThick = FShowThick;
    Redraw();
}
void TPipelineView::ShowThickUpdate(TActionBinding& b) { b.SetCheckedFlag(FShowThick); }

void TPipelineView::SelectAllValuesExecute()
{
    // With no mark arrays there is nothing to set. No Redraw follows the call below because the
    // mark setters redraw by themselves.
    if (FPointMarks.empty())
        return;
    SetAllPointMarks();
}
void TPipelineView::SelectAllValuesUpdate(TActionBinding& b)
{
    // Quantity 1602 enables the command even when no result kind is chosen. ClearValuesUpdate
    // repeats this test, so labels can be cleared wherever they can be set; keep the two alike.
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
    // FIsoView holds one of 0, 1 or 2, so choosing one insulation view replaces the former one and
    // no separate flags need clearing.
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
    // The two low bits of FNumbering form one choice: 2 numbers the nodes, 3 the nodes and
    // sections. Bit 4 is separate and survives. Starting from 7, the first call gives 6 (nodes and
    // markers), and a second call finds 2 in the low bits and leaves 4 (markers alone).
    if ((FNumbering & 3u) == 2u)
        FNumbering &= ~2u;
    else
        FNumbering = (FNumbering | 2u) & ~1u;
    Redraw();
}
void TPipelineView::NumberNodeUpdate(TActionBinding& b) { b.SetCheckedFlag((FNumbering & 3u) == 2u); }

void TPipelineView::NumberSectionExecute()
{
    // Works on the same two bits as NumberNodeExecute, so the two commands replace each other: 6
    // becomes 7, and another call turns 7 into 4. Both bits are cleared together, as removing bit
    // 1 alone would leave node numbering on.
    if ((FNumbering & 3u) == 3u)
        FNumbering &= ~3u;
    else
        FNumbering |= 3u;
    Redraw();
}
void TPipelineView::NumberSectionUpdate(TActionBinding& b) { b.SetCheckedFlag((FNumbering & 3u) == 3u); }

void TPipelineView::NumberMarkerExecute()
{
    // Flipping just this bit keeps the node and section choice: 2 becomes 6, and 6 becomes 2
    // again.
    FNumbering ^= 4u;
    Redraw();
}
void TPipelineView::NumberMarkerUpdate(TActionBinding& b) { b.SetCheckedFlag((FNumbering & 4u) != 0); }

void TPipelineView::DrawSizeExecute()
{
    FDrawSize = !FDrawSize;
    // Sizes and slopes are never left on together by these two commands: each clears the other's
    // flag whichever way its own flag goes. Both may be off, for instance after DrawSizeExecute is
    // called twice.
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

// Just the flag changes here; no redraw is requested, unlike in the neighbouring toggles.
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
    // DrawRazbivka is kept equal to FShowRazbivka and is set before the redraw, in the same way as
    // the wall thickness pair.
    DrawRazbivka = FShowRazbivka;
    Redraw();
}
void TPipelineView::ShowRazbivkaUpdate(TActionBinding& b)
{
    b.SetCheckedFlag(FShowRazbivka);
    const int kind = ProjectDocumentKind(Document != nullptr ? Document : NoticedDocument());
    // Kind 2 also keeps this command visible, whereas the other document-dependent commands here
    // require kind 0.
    b.SetVisible(kind == 0 || kind == 2);
}

// --- view operations of the window ---

void TPipelineView::RestoreDisplay() { SetDisplayQuantity(PipelineQuantity::Source, true); }

void TPipelineView::ShowSourceModel()
{
    // Both bounds are exclusive: LastSource itself and 1000 do not count as result quantities.
    // Thus 1602 with no result kind chosen stays on display, while a chosen kind returns to the
    // source model whatever the quantity is.
    const bool resultQuantity = FQuantity > PipelineQuantity::LastSource && FQuantity < 1000;
    if (FResultChoice.Kind != 0 || resultQuantity)
        RestoreDisplay();
}

bool TPipelineView::AnyPointMarked() const
{
    // Arrays may exist with nothing marked in them, so FPointMarks.empty() cannot answer this
    // question. The scan stops at the first nonzero mark and gives false when there are no arrays
    // at all.
    for (const TRunMarks<std::uint8_t>& marks : FPointMarks)
        for (std::int32_t i = 0; i < marks.Count(); ++i)
            if (marks.At(i) != 0)
                return true;
    return false;
}

// Returns true only when it has really left the result display. Marked labels or a selection come
// first: while either exists, the result stays and the caller gets false. A view without a
// pipeline document has no selection to check.
bool TPipelineView::EscapeToSource()
{
    if (FResultChoice.Kind == 0 || AnyPointMarked())
        return false;
    if (const TPipelineDoc* document = PipelineDocument())
        if (!document->GetSelectedRuns().IsEmpty() || !document->GetSelectedSegments().IsEmpty() ||
            !document->GetSelectedElements().IsEmpty() || !document->GetSelectedSections().IsEmpty())
            return false;
    RestoreDisplay();
    return true;
}

bool TPipelineView::KeyPressed(int key, uint32_t flags)
{
    // The base view sees the key first, and an Esc that it takes changes neither the result
    // display nor the labels here.
    const bool taken = TOpenGLView::KeyPressed(key, flags);
    // The mark setters redraw; with no label left Esc leaves the result.
    if (key == KeyEscape && !taken && !EscapeToSource() && !FPointMarks.empty())
        ClearPointMarks();
    // Every key is reported as handled, whatever the base view answered, so callers cannot learn
    // from this value whether anything happened.
    return true;
}

bool TPipelineView::FilterSceneItem(TSceneItem* item)
{
    // Whether the item is drawn follows its object alone, and its surfaces
    // are lit as this view's render mode lights them: the FE view's shading
    // choice would leave the pipe unlit from the second picture on.
    const bool shown = item->Object == nullptr || item->Object->IsVisible();
    // The answer is stored in the item as well as returned. An item without an object counts as
    // shown, since there is no object whose visibility could hide it.
    item->SetShown(shown);
    // A hidden item keeps its former lighting; it is set again the next time the item passes as
    // shown. Lighting needs both a surface and Gouraud or flat mode, so in monotone mode (4)
    // surfaces are unlit.
    if (shown)
        item->SetLit(item->IsSurface() && (RenderStyle == 2 || RenderStyle == 3));
    return shown;
}

// --- the command table ---

// Hint null: the hint is the caption; shortcut null: none.
#define PIPELINE_COMMAND(name, caption, hint, shortcut) \
    {#name "Action", caption, hint, shortcut, &TPipelineView::name##Execute, &TPipelineView::name##Update}

// The macro builds the action name and both method names from one word: GetSize gives
// "GetSizeAction", GetSizeExecute and GetSizeUpdate. Copy and Paste are written out because their
// methods do not follow that pattern. A row too many for PipelineCommandCount fails to compile,
// while a row too few compiles and leaves an empty entry at the end.
const TPipelineCommand PipelineCommandTable[PipelineCommandCount] = {
    PIPELINE_COMMAND(GetSize, "Измерение расстояния", nullptr, nullptr),
    PIPELINE_COMMAND(ParametrView, "Визуализация исходных данных...", "Визуализация исходных данных", nullptr),
    PIPELINE_COMMAND(SelectSegment, "Выбор деталей", nullptr, "Space"),
    PIPELINE_COMMAND(SelectSE, "Выбор участков", nullptr, nullptr),
    PIPELINE_COMMAND(SelectSection, "Выбор сечений", nullptr, nullptr),
    PIPELINE_COMMAND(EditElement, "Редактирование элементов", nullptr, nullptr),
    PIPELINE_COMMAND(SelectGroup, "Расширенный выбор", nullptr, nullptr),
    PIPELINE_COMMAND(SelectAll, "Выбрать всё", nullptr, "Ctrl+A"),
    PIPELINE_COMMAND(SelInvert, "Инвертировать выбранное", nullptr, nullptr),
    PIPELINE_COMMAND(ClearSelection, "Отменить выбор", nullptr, "Esc"),
    PIPELINE_COMMAND(Fragment, "Фрагментация / Выбор...", nullptr, nullptr),
    PIPELINE_COMMAND(ShowAllElement, "Показать все элементы", nullptr, nullptr),
    PIPELINE_COMMAND(InvertFragment, "Инвертировать фрагментацию", nullptr, "Ctrl+I"),
    PIPELINE_COMMAND(HideSelectElement, "Скрыть выбранные элементы", nullptr, "Ctrl+H"),
    PIPELINE_COMMAND(ShowSelectElement, "Показать только выбранные элементы", nullptr, nullptr),
    PIPELINE_COMMAND(SelectKern, "Отметить связанные участки", nullptr, nullptr),
    PIPELINE_COMMAND(ShowAdjElement, "Показать соседние элементы", nullptr, nullptr),
    PIPELINE_COMMAND(CopyProperty, "Копировать свойства", nullptr, nullptr),
    {"CopyAction", "Копировать фрагмент", nullptr, "Ctrl+C", &TPipelineView::CopyFragment,
     &TPipelineView::CopyFragmentUpdate},
    {"PasteAction", "Вставить фрагмент", nullptr, "Ctrl+V", &TPipelineView::PasteFragment,
     &TPipelineView::PasteFragmentUpdate},
    PIPELINE_COMMAND(DelMarker, "Удалить маркеры", nullptr, nullptr),
    PIPELINE_COMMAND(SetSectionCoord, "Задать координаты сечения", nullptr, nullptr),
    PIPELINE_COMMAND(MoveSecByUzel, "Переместить сечение по сетке ", nullptr, nullptr),
    PIPELINE_COMMAND(InsSegByUzel, "Добавить отрезок используя сетке", nullptr, nullptr),
    PIPELINE_COMMAND(AutoElb, "Автоматическая вставка отводов", nullptr, nullptr),
    PIPELINE_COMMAND(SetUroven, "Уровень координационных  осей", nullptr, nullptr),
    PIPELINE_COMMAND(DisplView, "Визуализация перемещений...", nullptr, nullptr),
    PIPELINE_COMMAND(VeloView, "Визуализация скоростей...", nullptr, nullptr),
    PIPELINE_COMMAND(AccelView, "Визуализация ускорений...", nullptr, nullptr),
    PIPELINE_COMMAND(FormView, "Визуализация собственных форм колебаний...", nullptr, nullptr),
    PIPELINE_COMMAND(FormAnimate, "Анимация собственных форм колебаний...", nullptr, nullptr),
    PIPELINE_COMMAND(ForceView, "Визуализация усилий...", nullptr, nullptr),
    PIPELINE_COMMAND(StressView, "Визуализация напряжений...", nullptr, nullptr),
    PIPELINE_COMMAND(MGSCriterion, "Визуализация параметров сейсмостойкости (МГС)...", nullptr, nullptr),
    PIPELINE_COMMAND(NagrOporView, "Визуализация нагрузок на опоры / оборудование...", nullptr, nullptr),
    PIPELINE_COMMAND(PrugResult, "Визуализация результатов по пружинам (СТАЦ)...", nullptr, nullptr),
    PIPELINE_COMMAND(ShowTextResult, "Текст результатов", nullptr, nullptr),
    PIPELINE_COMMAND(ShowSectionResult, "Все результаты для сечения", nullptr, nullptr),
    PIPELINE_COMMAND(ShowDiagram, "Графики результатов", nullptr, nullptr),
    PIPELINE_COMMAND(ViewSource, "Показывать исходный трубопровод", nullptr, nullptr),
    PIPELINE_COMMAND(OtrivOtOpor, "Отрыв от опор", nullptr, nullptr),
    PIPELINE_COMMAND(ViewAngle, "Показывать угловые компоненты", nullptr, nullptr),
    PIPELINE_COMMAND(ResultLCS, "Результаты в ЛСК", nullptr, nullptr),
    PIPELINE_COMMAND(EpureSize, "Размер эпюр...", nullptr, nullptr),
    PIPELINE_COMMAND(Mashtab, "Масштаб....", nullptr, nullptr),
    PIPELINE_COMMAND(MinMaxView, "Показ min/max", nullptr, nullptr),
    PIPELINE_COMMAND(SumMass, "Mасса трубопровода по направлениям ", nullptr, nullptr),
    PIPELINE_COMMAND(SizeMass, "Размер масс...", nullptr, nullptr),
    PIPELINE_COMMAND(RenderAxle, "Осевая", nullptr, nullptr),
    PIPELINE_COMMAND(RenderFrame, "Каркас", nullptr, nullptr),
    PIPELINE_COMMAND(RenderMonotone, "Монотонная закраска", nullptr, nullptr),
    PIPELINE_COMMAND(RenderFlat, "Плоская закраска", nullptr, nullptr),
    PIPELINE_COMMAND(RenderGuro, "Закраска Гуро", nullptr, nullptr),
    PIPELINE_COMMAND(Draw3D, "3D модель", nullptr, nullptr),
    PIPELINE_COMMAND(CopyPicture, "Копировать изображение в буфер", nullptr, nullptr),
    PIPELINE_COMMAND(SaveToBmp, "Запись в BMP-файл", nullptr, nullptr),
    PIPELINE_COMMAND(AnimateFrames, "Анимировать", nullptr, nullptr),
    PIPELINE_COMMAND(SaveToAVI, "Запись в AVI-файл...", nullptr, nullptr),
    PIPELINE_COMMAND(ShowNode, "Показать узел", nullptr, nullptr),
    PIPELINE_COMMAND(ShowCrossAxles, "Показать пересечение осей...", nullptr, nullptr),
    PIPELINE_COMMAND(ShowThick, "Показывать толщину стенки ", nullptr, nullptr),
    PIPELINE_COMMAND(SelectAllValues, "Показать все значения", nullptr, nullptr),
    PIPELINE_COMMAND(ClearValues, "Очистка значений", nullptr, "Esc"),
    PIPELINE_COMMAND(AnimateMass, "Анимация с массами", nullptr, nullptr),
    PIPELINE_COMMAND(SpeedAnimation, "Скорость анимации...", nullptr, nullptr),
    PIPELINE_COMMAND(StopAnimate, "Остановить анимацию", nullptr, nullptr),
    PIPELINE_COMMAND(IsoViewNone, "Изображение изоляции - нет", nullptr, nullptr),
    PIPELINE_COMMAND(IsoViewSolid, "Изображение изоляции - сплошная", nullptr, nullptr),
    PIPELINE_COMMAND(IsoViewTransparence, "Изображение изоляции - прозрачная", nullptr, nullptr),
    PIPELINE_COMMAND(DrawSections, "Показывать сечения", nullptr, nullptr),
    PIPELINE_COMMAND(DrawAllSections, "Показывать промежуточные сечения", nullptr, nullptr),
    PIPELINE_COMMAND(DrawFracture, "Показывать точку излома", nullptr, nullptr),
    PIPELINE_COMMAND(ScaleElements, "Масштабировать элементы", nullptr, nullptr),
    PIPELINE_COMMAND(NumberNode, "Узлы", nullptr, nullptr),
    PIPELINE_COMMAND(NumberSection, "Узлы и сечения", nullptr, nullptr),
    PIPELINE_COMMAND(NumberMarker, "Маркеры", nullptr, nullptr),
    PIPELINE_COMMAND(DrawSize, "Отображать размеры", nullptr, nullptr),
    PIPELINE_COMMAND(DrawUklon, "Отображать уклон", nullptr, nullptr),
    PIPELINE_COMMAND(AutoMashtab, "Автомасштабирование перемещений", nullptr, nullptr),
    PIPELINE_COMMAND(ShowSelectSE, "Выделять выбранные участки", nullptr, nullptr),
    PIPELINE_COMMAND(ShowRazbivka, "Отображать координационные  оси", nullptr, nullptr),
};

#undef PIPELINE_COMMAND

// Joins table and window by action name. The bindings keep a plain pointer to the view, so the
// view must outlive any use of them.
void BindPipelineCommands(TPipelineView& view, TActionWindow& window)
{
    for (const TPipelineCommand& command : PipelineCommandTable) {
        // An entry that the table leaves unfilled has a null Execute; it must be skipped before
        // its name is used for the lookup.
        if (command.Execute == nullptr)
            continue;
        TAction* action = window.FindAction(command.Name);
        // A window need not offer every command: a name it does not know is passed over and the
        // remaining rows are still bound.
        if (action == nullptr)
            continue;
        action->SetCaption(command.Caption);
        // A null hint falls back to the caption, as for GetSize; ParametrView has its own hint,
        // which drops the dots that end its caption.
        action->SetHint(command.Hint != nullptr ? command.Hint : command.Caption);
        TPipelineView* bound = &view;
        // The row is captured by value and the view by pointer, so the lambdas do not depend on
        // the loop variable after this pass. Execute and Update are member pointers and need the
        // view to be called on.
        NewActionBinding(
            *action, [bound, command] { (bound->*command.Execute)(); },
            [bound, command](TActionBinding& binding) { (bound->*command.Update)(binding); });
    }
}
