/*
 * Builds, loads and handles the attribute rows of a segment: material, cyclic data, loads,
 * conditions, coefficients, soil and insulation. AddSegmentRows must run first, as it lays out the
 * headers in a fixed order that FindBlock later relies on to find them by position. The handlers
 * offer an item to the material, condition and soil groups and then deal with their own Ids. An
 * edit changes the segment copy, which ApplyBlockCopy carries to the document; in dialog mode most
 * edits stop at the copy. The allowable amplitude goes its own way: a dialog supplies the inputs,
 * and ApplyAmplitude computes and stores a value for the selected segments as one undo step.
 */
#include "SegmentRows.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include <QPushButton>

#include "AttributeBox.h"
#include "EditEx.h"
#include "Elbow.h"
#include "BlockRows.h"
#include "ControlDialogs.h"
#include "Ground.h"
#include "Item.h"
#include "MaterialRows.h"
#include "ModalDialogs.h"
#include "PipelineDoc.h"
#include "PrpPage.h"
#include "Pipe.h"
#include "Segment.h"
#include "SegmentGroups.h"
#include "ShellServices.h"
#include "StressAmplitude.h"
#include "THistory.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {

using C = TRowContext;
// Besides choosing when the amplitude row applies, this test decides in LoadSegmentRows whether
// the row has a button.
bool Amplitude(const C& c) { return NormIn(c.Norm, {0, 1, 8}); }
bool History(const C& c) { return NormIn(c.Norm, {3, 4, 202, 302, 402, 403, 404}); }
bool Cycles(const C& c) { return NormIn(c.Norm, {2, 7, 702}); }
bool Norm7(const C& c) { return c.Norm == 7; }
bool Is202M(const C& c) { return c.Norm == 202 && c.IsMetal(); }
bool OuterWall(const C& c) { return NormIn(c.Norm, {7, 702}); }
bool First(const C& c) { return c.First(); }
// The three mode tests build on each other: with AdditionalModes at 2 the rows of modes 1 and 2
// pass and those of mode 3 do not. Norm 7 has none of them.
bool Mode1(const C& c) { return c.First() && c.Norm != 7 && c.AdditionalModes >= 1; }
bool Mode2(const C& c) { return c.First() && c.Norm != 7 && c.AdditionalModes >= 2; }
bool Mode3(const C& c) { return c.First() && c.Norm != 7 && c.AdditionalModes >= 3; }
bool Resource(const C& c) { return NormIn(c.Norm, {1, 3}); }

constexpr float Inf = 0.0f;
#define VAR(field) TRowPlace::Variant, offsetof(TSegmentLoadValues, field)
#define ATT(field) TRowPlace::Attrib, offsetof(TSegmentAttribValues, field)
#define NONE 0.0f, Inf, 0, 0

// LoadSegmentRows addresses the first two rows by index, so they must keep their places. The tests
// select by norm: under 7 the cycle count and the asymmetry factor pass, under 202 with metal the
// history and the three coefficients.
const TRowDef CyclicRows[] = {
    {"Допускаемая амплитуда напряжений", VAR(GAP), itReal, isEditButton, ugStress, nullptr, 0.0f, Inf, 1, 0, 1086,
     1, Amplitude},
    {"Температурная история", ATT(TH), itInteger, isPickList, -1, nullptr, NONE, 1101, 1, History},
    {"Количество циклов нагружения", VAR(NC), itInteger, isEdit, -1, nullptr, 0.0f, Inf, 2, 0, 0, 1, Cycles},
    {"Коэффициент асимметрии цикла напряжений", VAR(Rcy), itReal, isEdit, -1, nullptr, -1.0f, 1.0f, 1, 2, 0, 8,
     Norm7},
    {"Коэффициент A", ATT(Acy), itReal, isEdit, ugStress, nullptr, 0.0f, Inf, 2, 0, 0, 63, Is202M},
    {"Коэффициент B", VAR(Bcy), itReal, isEdit, ugStress, nullptr, 0.0f, Inf, 2, 0, 0, 63, Is202M},
    {"Коэффициент At2", VAR(At2), itReal, isEdit, -1, nullptr, NONE, 0, 63, Is202M},
};

// VAR rows follow the current variant, while ATT rows hold one value for the segment; that is why
// the test and additional mode rows are tied to the first variant. The pressure row is renamed by
// its index 3 in AddSegmentRows and must stay fourth.
const TRowDef LoadRows[] = {
    {"Холодная температура", VAR(Tx), itReal, isEdit, ugTemperature, nullptr, NONE, 1069, 63, RowAlways},
    {"Рабочая температура", VAR(Tr), itReal, isEdit, ugTemperature, nullptr, NONE, 1070, 63, RowAlways},
    {"Внешняя температура стенки", VAR(Te), itReal, isEdit, ugTemperature, nullptr, NONE, 0, 63, OuterWall},
    // Added as "Внутреннее давление"; every load shows it as "Давление".
    {"Давление", VAR(P), itReal, isEdit, ugStress, nullptr, NONE, 0, 63, RowAlways},
    {"Температура при испытаниях", ATT(TGIDR), itReal, isEdit, ugTemperature, nullptr, NONE, 0, 1, First},
    {"Давление при испытаниях", ATT(PGIDR), itReal, isEdit, ugStress, nullptr, NONE, 0, 1, First},
    {"Разность между удельными весами сред  при испытаниях", ATT(DGIDR), itReal, isEdit, ugSpecificWeight, nullptr,
     NONE, 0, 1, First},
    {"Температура доп. режим 1", ATT(TD1), itReal, isEdit, ugTemperature, nullptr, NONE, 0, 1, Mode1},
    {"Давление доп. режим 1", ATT(PD1), itReal, isEdit, ugStress, nullptr, NONE, 0, 1, Mode1},
    {"Температура доп. режим 2", ATT(TD2), itReal, isEdit, ugTemperature, nullptr, NONE, 0, 1, Mode2},
    {"Давление доп. режим 2", ATT(PD2), itReal, isEdit, ugStress, nullptr, NONE, 0, 1, Mode2},
    {"Температура доп. режим 3", ATT(TD3), itReal, isEdit, ugTemperature, nullptr, NONE, 0, 1, Mode3},
    {"Давление доп. режим 3", ATT(PD3), itReal, isEdit, ugStress, nullptr, NONE, 0, 1, Mode3},
    {"Расчётный ресурс", VAR(Resource), itReal, isEditPickList, -1, "ч", 10000.0f, 400000.0f, 1, 1, 1072, 63,
     Resource},
};
constexpr std::size_t CyclicCount = sizeof CyclicRows / sizeof CyclicRows[0];
constexpr std::size_t LoadCount = sizeof LoadRows / sizeof LoadRows[0];
// The list row picked is used as the index into this array, so CreateList must add the entries in
// this order. The first and last value equal the limits of the resource row. Whole numbers of this
// size are exact in a float, so comparing them with == works.
constexpr float ResourceEntries[] = {10000.0f, 100000.0f, 200000.0f, 300000.0f, 400000.0f};

// The tag is how SegmentRowsEditExit tells this block's rows from others; an item whose Group
// differs is passed over there.
void SetBlockTag(CHeader* header, std::int32_t tag)
{
    header->Group = tag;
    header->SetGroup(tag);
}

struct TBlockHeaders {
    CHeader* Material = nullptr;
    CHeader* Cyclic = nullptr;
    CHeader* Load = nullptr;
    TConditionHeaders Conditions;
    TSoilHeaders Soil;
};

// Only the material header is looked up by Id; the others are counted from it. A header added to
// or moved within the block needs the offsets changed too, or values are loaded into the wrong
// group.
TBlockHeaders FindBlock(TAttributeBox* box)
{
    TBlockHeaders headers;
    headers.Material = FindHeaderById(box, MaterialHeaderId);
    const int at = headers.Material != nullptr ? HeaderIndex(box, headers.Material) : -1;
    // Insulation is the last header of the block, so this one test covers the lookups below. It
    // throws when the block has not been added.
    if (at < 0 || at + InsulationHeaderOffset >= box->GetHeaderCount())
        ThrowText("Нулевой список");
    headers.Cyclic = box->GetHeader(at + CyclicHeaderOffset);
    headers.Load = box->GetHeader(at + LoadHeaderOffset);
    headers.Conditions.Conditions = box->GetHeader(at + LoadHeaderOffset + 1);
    headers.Conditions.Coefficients = box->GetHeader(at + LoadHeaderOffset + 2);
    headers.Soil.Soil = box->GetHeader(at + LoadHeaderOffset + 3);
    headers.Soil.Insulation = box->GetHeader(at + InsulationHeaderOffset);
    return headers;
}

// Histories are stored from 0 and shown from 1, so index 2 reads as 3. The value -1 means none is
// set, and a value that is not given shows as empty text.
std::string HistoryText(const TPipeline* pipeline, std::int32_t index)
{
    if (index == -1)
        return "Не задана";
    if (index == IntNotGiven)
        return {};
    char text[32];
    bool polymer = false;
    // An index beyond the list, or a missing pipeline, still yields the number, just without the
    // polymer mark.
    if (pipeline != nullptr) {
        int i = 0;
        for (TTHistory* history : pipeline->THistories)
            if (i++ == index)
                polymer = history->IsPolymer();
    }
    std::snprintf(text, sizeof text, polymer ? "%2d (полимер)" : "%2d", index + 1);
    return text;
}

bool IsDialog(TAttributeBox* box)
{
    return box->GetDialogMode();
}

// Used after edits of the cold and working temperature and of the resource. The shell is refreshed
// even when there is no document to update.
void RefreshAfterTemperatureEdit()
{
    TShellServices& shell = GetShellServices();
    shell.UpdateDocumentScenes();
    if (TPipelineDoc* document = GetPageDocument())
        document->UpdateAllViews(4096, 0);
    shell.SyncFragmentWindow(false);
    shell.PlaceElementSheet();
}

bool IsElbowSegment(const TSegment& segment)
{
    return dynamic_cast<const TElbow*>(&segment) != nullptr;
}

// Returns a separate list of pointers, which the document still owns. Callers can change segments
// while walking it without touching the selection itself.
std::vector<TSegment*> SelectedOfKind(const TPipelineDoc& document, int kind)
{
    std::vector<TSegment*> list;
    for (TSegment* s : document.GetSelectedSegments())
        if (s->GetKindCode() == kind)
            list.push_back(s);
    return list;
}

// The copy's amplitude values into every selected segment of its kind, each
// amplitude from the segment's own material, as one undo step; a step that
// changes nothing leaves the undo list as it was.
void ApplyAmplitude(TPipelineDoc& document, TSegment& copy, int variant, int norm)
{
    // A refusal ends the step before any selected segment has been changed.
    if (!document.DiscardResults(63, true))
        return;
    auto record = std::make_unique<TUndoRecord>();
    // The copy's GAP serves as working space: it is overwritten for each segment in the loop and
    // ends with the last amplitude computed.
    TSegmentLoad& own = copy.Loads[variant];
    // Works for integer and real fields alike, with the snapshot size taken from the field. The
    // old value must be recorded before the write, and equal values add nothing to the record.
    auto take = [&](auto& field, auto value) {
        if (field != value) {
            record->AddSnapshot(&field, sizeof field, -1);
            field = value;
        }
    };
    for (TSegment* s : SelectedOfKind(document, copy.GetKindCode())) {
        // Segments may have different numbers of loads; one without the current variant has no
        // place for the values.
        if (variant >= s->Loads.GetCount())
            continue;
        // The material must be up to date for this variant before the amplitude is worked out from
        // it.
        document.RefreshSegmentMaterial(*s, variant);
        TSegmentLoad& load = s->Loads[variant];
        // The member is called on the selected segment while the inputs come from the copy, so two
        // segments with different materials can get different amplitudes from the same cycle
        // count.
        if (norm == 0 || norm == 8)
            own.GAP = s->AllowableAmplitude(own.NC, own.Rcy, copy.Zr, copy.Nsig, copy.Nn, copy.Ksig);
        else if (norm == 1)
            own.GAP = static_cast<float>(AllowableAmplitudeByTable(copy.MatType, own.NC, IsElbowSegment(*s)));
        // A tee detail takes the segment data for all its pieces; the values
        // below then find the segment changed already, unless the tee found
        // no pieces.
        bool branch = false;
        auto* pipe = dynamic_cast<TPipe*>(s);
        // Only a pipe can report whether it lies on the branch, so other kinds leave the flag
        // false. The tee gets the same record, which keeps its changes within this undo step.
        if (pipe != nullptr ? pipe->IsAtType2Tee(&branch) : s->IsAtType2Tee())
            if (TTroinik* tee = s->FindTee())
                tee->ApplySegmentTemplate(&copy, branch, record.get());
        // Norms 0 and 8 use the asymmetry and the four factors, so these are stored along with the
        // result. The table method needs just the cycles.
        if (norm == 0 || norm == 8) {
            take(load.NC, own.NC);
            take(load.Rcy, own.Rcy);
            take(s->Zr, copy.Zr);
            take(s->Nsig, copy.Nsig);
            take(s->Nn, copy.Nn);
            take(s->Ksig, copy.Ksig);
            take(load.GAP, own.GAP);
        } else {
            take(load.NC, own.NC);
            take(load.GAP, own.GAP);
        }
    }
    TShellServices& shell = GetShellServices();
    if (!record->IsEmpty()) {
        // Ownership passes to the document, so the record must not be used after this line.
        document.AddUndoRecord(record.release());
        document.SetModified(1);
        // The amplitude and the cycles do not enter the modes.
        document.AddStaleResults(29);
    }
    // Reached with an empty record too, so the panel and views are refreshed even if the segments
    // already held the values.
    shell.UpdateInputPanel();
    shell.SyncFragmentWindow(true);
    shell.UpdateDocumentScenes();
    document.UpdateAllViews(4096, 0);
}

// The limits named in the two notes repeat the temperature tests in EditAllowableAmplitude and
// must change together with them.
constexpr const char* Note370 =
    "Присутствуют участки из неаустенитной стали,\nтемпература которых больше 370 град.\nВ связи с отсутствием "
    "данных в РД 10-249-98 для температур выше 370 град. (п. 5.2.7.3., рис. 5.15),\nдопускаемая амплитуда взята "
    "для 370 град.";
constexpr const char* Note450 =
    "Присутствуют участки из аустенитной стали,\nтемпература которых больше 450 град.\nВ связи с отсутствием "
    "данных в РД 10-249-98 для температур выше 450 град. (п. 5.2.7.3., рис. 5.15),\nдопускаемая амплитуда взята "
    "для 450 град.";

} // namespace

void AddSegmentRows(TAttributeBox* box, TSegment& segment, TGround* soil, bool collapsed)
{
    (void)soil;
    // Rows of the variant kind point into a load, so a segment without loads is refused before any
    // header is added.
    if (segment.Loads.IsEmpty())
        ThrowText("Нарушение дипазона");
    // The material header comes first because FindBlock counts the others from it.
    SetBlockTag(AddMaterialRows(box, segment), SegmentBlockTag);
    CHeader* cyclic = box->AddHeader("Циклика", isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(cyclic, CyclicRows, CyclicCount, segment);
    CHeader* load = box->AddHeader("Нагрузка", isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(load, LoadRows, LoadCount, segment);
    load->GetItem(3)->SetName("Внутреннее давление");
    // The condition groups receive the collapsed flag themselves, and the soil rows are added
    // without it, so only these two headers are set here.
    for (CHeader* header : {cyclic, load})
        header->SetExpanded(!collapsed);
    const TConditionHeaders conditions = AddConditionRows(box, segment, collapsed);
    const TSoilHeaders soilRows = AddSoilRows(box, segment);
    for (CHeader* header : {cyclic, load, conditions.Conditions, conditions.Coefficients, soilRows.Soil,
                            soilRows.Insulation})
        SetBlockTag(header, SegmentBlockTag);
}

// Needs the rows made by AddSegmentRows and can be repeated whenever the segment, norm or variant
// changes; handlers also call it when one choice affects other rows.
void LoadSegmentRows(TAttributeBox* box, TSegment& segment, TGround* soil)
{
    (void)soil;
    const TBlockHeaders headers = FindBlock(box);
    LoadMaterialRows(box, headers.Material, segment);
    const TRowContext context = MakeRowContext(segment);
    LoadDefinedRows(box, headers.Cyclic, CyclicRows, CyclicCount, segment, context);
    // The table gives this row a button, which only norms 0, 1 and 8 can use; under the others it
    // becomes a plain edit row. The style is set both ways because the norm can change between
    // loads.
    headers.Cyclic->GetItem(0)->SetStyle(Amplitude(context) ? isEditButton : isEdit);
    CItem* history = headers.Cyclic->GetItem(1);
    // The item keeps the index counted from 0, and the text must be set separately to show the
    // number counted from 1.
    history->SetIntValue(segment.TH, false);
    history->SetText(HistoryText(GetRowPipeline(), segment.TH).c_str());
    SetVariantCaption(headers.Load, "Нагрузка", context.Variant);
    LoadDefinedRows(box, headers.Load, LoadRows, LoadCount, segment, context);
    LoadConditionRows(box, headers.Conditions, segment, context);
    LoadSoilRows(box, headers.Soil, segment, context);
    box->InvalidateItem(headers.Load);
}

bool SegmentRowsCreateList(TAttributeBox* box, TSegment& segment, TGround* soil, CItem* item, TPickList* list)
{
    (void)soil;
    if (MaterialRowsCreateList(box, segment, item, list) || ConditionRowsCreateList(segment, item, list) ||
        SoilRowsCreateList(segment, item, list))
        return true;
    // The histories are added in pipeline order, so the list row is the history's index. The entry
    // for a new one comes last, at row n, and the pick handler recognises it by that position;
    // without a pipeline it is row 0.
    if (item->Id == 1101) {
        const TPipeline* pipeline = GetRowPipeline();
        int n = 0;
        if (pipeline != nullptr)
            for (int i = 0; i < pipeline->THistories.GetCount(); ++i, ++n)
                list->AddEntry(HistoryText(pipeline, i).c_str());
        list->AddEntry("Новая...");
        // A history that is unset, not given or beyond the list leaves nothing selected.
        if (segment.TH >= 0 && segment.TH < n)
            list->setCurrentRow(segment.TH);
        return true;
    }
    if (item->Id == 1072) {
        const int variant = MakeRowContext(segment).Variant;
        for (float entry : ResourceEntries) {
            char text[32];
            // %G keeps six significant digits, enough to print 400000 in full; a seven-digit entry
            // such as 1000000 would appear as 1E+06.
            std::snprintf(text, sizeof text, "%G", entry);
            list->AddEntry(text);
            // The row can also be typed in, so a value such as 150000 matches no entry and leaves
            // the list unselected.
            if (variant < segment.Loads.GetCount() && segment.Loads[variant].Resource == entry)
                list->setCurrentRow(list->count() - 1);
        }
        return true;
    }
    return false;
}

bool SegmentRowsPickListClick(TAttributeBox* box, TSegment& segment, TGround* soil, CItem* item, TPickList* list,
                              bool& accept)
{
    if (MaterialRowsPickListClick(box, segment, item, list, accept) ||
        ConditionRowsPickListClick(box, segment, item, list, accept))
        return true;
    // The soil handler is asked only for its own Ids. One of its choices may affect other rows,
    // and then the whole block is loaded again.
    bool reload = false;
    if (item->Id == 1060 || item->Id == 1297 || (item->Id >= 1298 && item->Id <= 1301)) {
        const bool handled = SoilRowsPickListClick(box, segment, item, list, accept, reload);
        if (reload)
            LoadSegmentRows(box, segment, soil);
        return handled;
    }
    const int picked = list->currentRow();
    // A click without a selection changes nothing, but is reported as handled.
    if ((item->Id == 1101 || item->Id == 1072) && picked < 0) {
        accept = false;
        return true;
    }
    if (item->Id == 1101) {
        const TPipeline* pipeline = GetRowPipeline();
        const int n = pipeline != nullptr ? pipeline->THistories.GetCount() : 0;
        // With three histories, rows 0 to 2 choose one of them and row 3 starts a new one.
        if (picked == n) {
            TPipelineDoc* document = GetPageDocument();
            // This comes before the PolymerFlag test because the copy stands for the whole
            // selection, and the flag is read from it right after.
            if (document != nullptr && segment.MatDB != 0) {
                std::vector<TSegment*> selected = SelectedOfKind(*document, segment.GetKindCode());
                document->MergeSegmentMaterials(segment.GetKindCode(), document->CurrentVariant, selected, &segment);
            }
            // A new history must be for metal or for polymer. Any other flag value, as when the
            // type is undecided, ends the choice with a notice.
            if (segment.PolymerFlag != 0 && segment.PolymerFlag != 1) {
                ShowTrayBalloon("Не удалось определить тип температурной истории (для металла или полимера)!",
                                nullptr, 2);
                accept = false;
                return true;
            }
            const int added = AddTemperatureHistory(segment.PolymerFlag == 1);
            // A negative index means that no history was added, because the dialog was cancelled,
            // the list was full or there was no document. TH keeps its value.
            if (added < 0) {
                accept = false;
                return true;
            }
            segment.TH = added;
        } else {
            segment.TH = picked;
        }
        ApplyBlockCopy(&segment, 63);
        // The entry's text is not taken over even on success, since the reload below writes the
        // row itself; after the last entry it must show the new history's number.
        accept = false;
        LoadSegmentRows(box, segment, soil);
        return true;
    }
    if (item->Id == 1072) {
        const int variant = MakeRowContext(segment).Variant;
        // Guards both indexes used next; 5 is the size of ResourceEntries and must follow it.
        if (picked >= 5 || variant >= segment.Loads.GetCount())
            ThrowText("Нарушение дипазона");
        segment.Loads[variant].Resource = ResourceEntries[picked];
        // In dialog mode the change stays in the copy.
        if (IsDialog(box))
            return true;
        if (!ApplyBlockCopy(&segment, 63)) {
            accept = false;
            return true;
        }
        RefreshAfterTemperatureEdit();
        item->LoadFromData();
        return true;
    }
    return false;
}

bool SegmentRowsEditExit(TAttributeBox* box, TSegment& segment, TGround* soil, CItem* item, const char* text,
                         const char* caption, bool& accept)
{
    // Goes by the tag and not by Id, so typed values of the material, condition and soil groups
    // end here too.
    if (item->Group != SegmentBlockTag)
        return false;
    std::string message;
    // The check gets the address of the row's field, and the copy is applied with no other write
    // in between, so this is the step that stores the number. A failure without a message stays
    // silent.
    accept = item->CheckText(text, item->GetData(), &message);
    if (!accept) {
        if (!message.empty())
            ShowTrayBalloon(message.c_str(), caption, 2);
        return true;
    }
    if (IsDialog(box))
        return true;
    CHeader* parent = item->GetParent();
    // Rows under header 1297 describe the ground, so that object is applied when there is one. Row
    // 1308 sits under the same header but belongs to the segment.
    const bool soilRow = soil != nullptr && parent != nullptr && parent->Id == 1297 && item->Id != 1308;
    // Passes the row's own Code, where the list handlers of this block pass a fixed 63.
    accept = ApplyBlockCopy(soilRow ? static_cast<TElement*>(soil) : &segment, item->Code);
    if (accept && (item->Id == 1069 || item->Id == 1070 || item->Id == 1072))
        RefreshAfterTemperatureEdit();
    return true;
}

bool SegmentRowsBtnClick(TAttributeBox* box, TSegment& segment, TGround* soil, CItem* item, const char* caption,
                         bool elbow)
{
    (void)soil;
    if (ConditionRowsBtnClick(box, segment, item, caption) || SoilRowsBtnClick(box, segment, item))
        return true;
    if (item->Id != 1086)
        return false;
    EditAllowableAmplitude(box, segment, elbow);
    // Outside dialog mode the row is brought up to date by the panel refresh in ApplyAmplitude; a
    // dialog has to reread it here.
    if (IsDialog(box))
        item->LoadFromData();
    return true;
}

// The elbow flag counts only for the table method when the result stays in the copy. For a
// selection, the type of each segment is checked instead.
void EditAllowableAmplitude(TAttributeBox* box, TSegment& segment, bool elbow)
{
    TPipelineDoc* document = GetPageDocument();
    const TRowContext context = MakeRowContext(segment);
    const int v = context.Variant;
    if (v < 0 || v >= segment.Loads.GetCount())
        ThrowText("Нарушение дипазона");
    TSegmentLoad& load = segment.Loads[v];
    const bool dialog = IsDialog(box);
    if (context.Norm == 0 || context.Norm == 8) {
        TGapAESDlgData data;
        data.NC = load.NC;
        data.R = load.Rcy;
        data.Z = segment.Zr;
        data.Nsig = segment.Nsig;
        data.Nn = segment.Nn;
        data.Ksig = segment.Ksig;
        if (GetModalDialogs().RunGapAESDlg(data) != ModalResultOk)
            return;
        load.NC = data.NC;
        load.Rcy = data.R;
        segment.Zr = data.Z;
        segment.Nsig = data.Nsig;
        segment.Nn = data.Nn;
        segment.Ksig = data.Ksig;
        // A dialog edits one copy, so the amplitude is computed for it at once. Otherwise
        // ApplyAmplitude computes it segment by segment.
        if (dialog) {
            load.GAP = segment.AllowableAmplitude(load.NC, load.Rcy, segment.Zr, segment.Nsig, segment.Nn, segment.Ksig);
            return;
        }
    } else if (context.Norm == 1) {
        TGapTESDlgData data;
        // The table method is used from 3000 cycles upward, so a count of 500 enters the dialog as
        // 3000; the same floor is applied to the answer.
        data.NC = load.NC < 3000 ? 3000 : load.NC;
        data.MatType = segment.MatType == IntNotGiven ? -1 : segment.MatType;
        if (GetModalDialogs().RunGapTESDlg(data) != ModalResultOk)
            return;
        load.NC = data.NC < 3000 ? 3000 : data.NC;
        if (dialog || document == nullptr) {
            load.GAP = static_cast<float>(AllowableAmplitudeByTable(segment.MatType, load.NC, elbow));
            return;
        }
        // A first pass over the selection that changes no stored cycles or amplitudes in it: it
        // gathers the temperature notes and finds out whether there is anything to apply.
        bool over370 = false, over450 = false, differs = false;
        for (TSegment* s : SelectedOfKind(*document, segment.GetKindCode())) {
            if (s->Loads.IsEmpty() || v >= s->Loads.GetCount())
                continue;
            document->RefreshSegmentMaterial(*s, v);
            load.GAP = static_cast<float>(
                AllowableAmplitudeByTable(segment.MatType, s->Loads[v].NC, IsElbowSegment(*s)));
            // Each segment's own class: a mixed selection leaves the copy's
            // class not given.
            const float tr = s->Loads[0].Tr;
            // The comparison is strict, so exactly 370 or 450 degrees gives no note. The
            // temperature is that of the first load, whichever variant is being edited.
            if (s->MatType == 0 && tr > 370.0f)
                over370 = true;
            if (s->MatType != 0 && tr > 450.0f)
                over450 = true;
            // Both values are compared because the amplitude above was computed for the segment's
            // present cycles. Going from 3000 to 5000 cycles can leave it equal, and the count
            // then shows the difference.
            if (s->Loads[v].GAP != load.GAP || s->Loads[v].NC != load.NC) {
                differs = true;
                break;
            }
        }
        std::string notes;
        if (over370)
            notes = Note370;
        // When both notes apply they go into one message, with a blank line between them.
        if (over450)
            notes += (notes.empty() ? "" : "\n\n") + std::string(Note450);
        if (!notes.empty())
            ShowAppMessage(notes.c_str(), nullptr, mbOk | mbIconWarning);
        // The selection already holds these values, so results are not discarded and no undo step
        // is made.
        if (!differs)
            return;
    }
    if (document != nullptr && !dialog)
        ApplyAmplitude(*document, segment, v, context.Norm);
}

// Returns the index of the new history, ready to be stored in TH, or -1 when none was added.
int AddTemperatureHistory(bool polymer)
{
    TPipelineDoc* document = GetPageDocument();
    if (document == nullptr)
        return -1;
    // Ten histories are the limit: with nine a tenth can be added, with ten the request ends in a
    // message.
    if (document->THistories.GetCount() >= 10) {
        ShowAppMessage("Невозможно добавить температурную историю!", nullptr, mbOk | mbIconWarning);
        return -1;
    }
    auto history = std::make_unique<TTHistory>();
    if (polymer)
        history->Polymer = 1;
    // On cancel the new history is freed along with its pointer, and the document's list is
    // unchanged.
    if (GetModalDialogs().RunTHistoryDlg(*history) != ModalResultOk)
        return -1;
    // The list receives the released pointer. As the history goes to the end, its index is the new
    // count less one.
    document->THistories.Append(history.release());
    return document->THistories.GetCount() - 1;
}
