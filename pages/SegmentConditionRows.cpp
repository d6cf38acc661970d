/*
 * Builds, refreshes and handles two groups of the segment block. Two tables tie a row to a byte
 * offset in the load or attribute values, to a range and to a test on the norm; AddConditionRows
 * makes the rows from them, and LoadConditionRows later adapts captions, ranges and styles to the
 * current norm and variant. The handlers recognise their rows by Id and return false for other
 * rows, so the caller can offer the item to the next group. Picked and table values are written to
 * the segment copy first and then, outside dialog mode, carried into the document by
 * ApplyBlockCopy.
 */
#include <cstddef>

#include <QPushButton>
#include <memory>

#include "AttributeBox.h"
#include "BlockRows.h"
#include "ControlDialogs.h"
#include "EditEx.h"
#include "Item.h"
#include "ModalDialogs.h"
#include "PipelineDoc.h"
#include "PrpPage.h"
#include "Segment.h"
#include "SegmentGroups.h"
#include "ShellServices.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {

using C = TRowContext;
bool Conditions(const C& c) { return NormIn(c.Norm, {403, 404}); }
// Norm 202 is excluded by the first part and let back in by the second for metal, so a 202 segment
// that is not metal fails the test, while norm 302 passes.
bool Welds(const C& c) { return !NormIn(c.Norm, {7, 202}) || (c.Norm == 202 && c.IsMetal()); }
bool BendingWeld(const C& c) { return c.Norm == 302 || (c.Norm == 202 && c.IsMetal()); }
bool Mains(const C& c) { return NormIn(c.Norm, {4, 402, 403, 404}); }
bool LocalStress(const C& c) { return NormIn(c.Norm, {7, 702}) || (c.Norm == 202 && c.IsMetal()); }
bool Norm7(const C& c) { return c.Norm == 7; }
bool Norm702(const C& c) { return c.Norm == 702; }
bool Metal202(const C& c) { return c.Norm == 202 && c.IsMetal(); }
bool Operation(const C& c) { return c.Norm == 702 || (c.Norm == 202 && c.IsMetal()); }
bool Polymer202(const C& c) { return c.Norm == 202 && c.IsPolymer(); }

// ATLEAST1 pairs a lower limit of 1 with this 0 as the upper one. Read literally that range would
// be empty, so the zero stands for having no upper limit.
constexpr float Inf = 0.0f;
// The offset carries no type. The item type in the same row must agree with the field, because the
// value is later read through an untyped pointer.
#define VAR(field) TRowPlace::Variant, offsetof(TSegmentLoadValues, field)
#define ATT(field) TRowPlace::Attrib, offsetof(TSegmentAttribValues, field)
#define PLAIN itReal, isEdit, -1, nullptr
#define UNIT 0.0f, 1.0f, 2, 1
#define ATLEAST1 1.0f, Inf, 1, 0
#define NONNEG 0.0f, Inf, 1, 0

// Both fields must stay 32-bit integers: LoadConditionRows and the list handler read them through
// GetData as std::int32_t. The Ids 1084 and 1085 are what the handlers below test for.
const TRowDef ConditionRows[] = {
    {"Тип", VAR(STEX), itInteger, isPickList, -1, nullptr, 0.0f, 0.0f, 0, 0, 1084, 1, RowAlways},
    {"Транспортируемые вещества", VAR(TRANSP), itInteger, isPickList, -1, nullptr, 0.0f, 0.0f, 0, 0, 1085, 1,
     RowAlways},
};

// Row 3 is added as "...при изгибе" and always shown as "...при растяжении".
const TRowDef CoefficientRows[] = {
    {"Прочности поперечного сварного шва", VAR(FIU), PLAIN, UNIT, 0, 63, Welds},
    {"Прочности продольного сварного шва", VAR(FI), PLAIN, UNIT, 0, 63, Welds},
    {"Прочности поперечного сварного шва при растяжении", VAR(FIBW), PLAIN, UNIT, 0, 63, BendingWeld},
    {"Перегрузки по материалу", VAR(Kmat), PLAIN, ATLEAST1, 0, 63, RowAlways},
    {"Перегрузки по изоляции", VAR(Kiso), PLAIN, ATLEAST1, 0, 63, RowAlways},
    {"Перегрузки по продукту", VAR(Kpro), PLAIN, ATLEAST1, 0, 63, RowAlways},
    {"Условий работы трубопровода m (табл. 1)", ATT(Mmag), itReal, isEditButton, -1, nullptr, 0.0f, 1.0f, 1, 1,
     1108, 63, Mains},
    {"Надёжности по материалу k1 (табл. 9)", ATT(K1mag), itReal, isEditButton, -1, nullptr, ATLEAST1, 1111, 63,
     Mains},
    {"Надёжности по материалу k2 (табл. 10)", ATT(K2mag), itReal, isEditButton, -1, nullptr, ATLEAST1, 1113, 63,
     Mains},
    {"Надёжности по назначению kн (табл. 11)", VAR(Knmag), PLAIN, ATLEAST1, 0, 63, Mains},
    {"Надёжности по нагрузке n (табл. 13)", VAR(Nmag), PLAIN, NONNEG, 0, 63, Mains},
    {"Запаса прочности по условным местным напряжениям", ATT(Nsig), PLAIN, ATLEAST1, 0, 63, LocalStress},
    {"Запаса прочности по числу циклов нагружения", ATT(Nn), PLAIN, ATLEAST1, 0, 63, LocalStress},
    {"Концентрации приведённых напряжений", ATT(Ksig), PLAIN, ATLEAST1, 0, 63, Norm7},
    {"Чувствительности материала к концентрации", ATT(KU), PLAIN, 0.0f, 1.0f, 1, 1, 0, 63, Norm702},
    {"Теоретический коэффициент концентрациии", ATT(AlfaSig), PLAIN, ATLEAST1, 0, 63, Norm702},
    {"Запаса прочности", ATT(kZa), PLAIN, ATLEAST1, 0, 63, Norm702},
    {"Запаса по пределу прочности", ATT(Nv), PLAIN, ATLEAST1, 0, 63, Metal202},
    {"Запаса по пределу текучести", ATT(Nt), PLAIN, ATLEAST1, 0, 63, Metal202},
    {"Запаса по пределу длительной прочности", ATT(Ndp), PLAIN, ATLEAST1, 0, 63, Metal202},
    {"Запаса по пределу ползучести", ATT(Np), PLAIN, ATLEAST1, 0, 63, Metal202},
    {"Запаса по пределу прочности при испытаниях", ATT(Nvi), PLAIN, ATLEAST1, 0, 63, Metal202},
    {"Запаса по пределу текучести при испытаниях", ATT(Nti), PLAIN, ATLEAST1, 0, 63, Metal202},
    {"Учёта условий эксплуатации", ATT(Eta1), PLAIN, UNIT, 0, 63, Operation},
    {"Условий работы трубопровода", VAR(Ky), PLAIN, UNIT, 0, 63, Polymer202},
    {"Прочности соединения труб и деталей", ATT(Kc), PLAIN, UNIT, 0, 63, Polymer202},
    {"Химической стойкости материала труб", VAR(Kx), PLAIN, UNIT, 0, 63, Polymer202},
    {"Условий прокладки", ATT(Kp), PLAIN, UNIT, 0, 63, Polymer202},
    {"Учёта влияния температуры на деформационные свойства материала", VAR(Ke), PLAIN, UNIT, 0, 63, Polymer202},
    {"Alfa (демпфирование)", ATT(ALFAD), itReal, isEditButton, ugAlfa, nullptr, 0.0f, Inf, 0, 0, 1128, 28,
     RowAlways},
    {"Beta (демпфирование)", ATT(BETAD), itReal, isEditButton, ugBeta, nullptr, 0.0f, Inf, 0, 0, 1129, 28,
     RowAlways},
};
constexpr std::size_t ConditionCount = sizeof ConditionRows / sizeof ConditionRows[0];
constexpr std::size_t CoefficientCount = sizeof CoefficientRows / sizeof CoefficientRows[0];
// Zero-based positions in CoefficientRows: RowM is its seventh entry and RowN, by counting on, is
// 10. A row inserted or moved in the table must be matched here, or captions, ranges and styles
// land on the wrong rows.
enum : int { RowBendingWeld = 2, RowOverloadFirst = 3, RowM = 6, RowK1, RowK2, RowKn, RowN };

// Captions of rows 7 to 11 by norm: 4, 402, 403, 404.
const char* const NormCaptions[5][4] = {
    {"Условий работы трубопровода m (табл. 1)", "Условий работы трубопровода m (табл. 1)",
     "Условий работы трубопровода Yd (табл. 13)", "Условий работы трубопровода Yd (табл. 13-14)"},
    {"Надёжности по материалу k1 (табл. 9)", "Надёжности по материалу k1 (табл. 10)",
     "Надёжности по материалу при расчёте по прочности Ymu (табл. 12)",
     "Надёжности по материалу при расчёте по прочности Ymu (табл. 12)"},
    {"Надёжности по материалу k2 (табл. 10)", "Надёжности по материалу k2 (табл. 11)",
     "Надёжности по материалу при расчёте по текучести Ymy", "Надёжности по материалу при расчёте по текучести Ymy"},
    {"Надёжности по назначению kн (табл. 11)", "Надёжности по ответственности kн (табл. 12)",
     "Надёжности по ответственности газопровода Yn", "Надёжности по ответственности трубопровода Yn"},
    {"Надёжности по нагрузке n (табл. 13)", "Надёжности по нагрузке n (табл. 14)",
     "Надёжности по нагрузке Yfp (табл. 11)", "Надёжности по нагрузке Yfp (табл. 11)"},
};

// Gives the column of NormCaptions. The norms are the ones Mains accepts; for others -1 tells the
// loader to leave the names alone, which does no harm as those rows fail Mains then.
int MainsColumn(int norm)
{
    switch (norm) {
    case 4: return 0;
    case 402: return 1;
    case 403: return 2;
    case 404: return 3;
    default: return -1;
    }
}

// IntNotGiven marks a value without one answer, such as a selection whose segments differ, and
// shows as empty text.
const char* OperationText(std::int32_t value)
{
    if (value == IntNotGiven)
        return "";
    return value == 0 ? "Эксплуатация" : "Строительство";
}

// Only the text for a given, nonzero value depends on the norm, so the row must be reloaded when
// the norm changes.
const char* SubstanceText(std::int32_t value, int norm)
{
    if (value == IntNotGiven)
        return "";
    if (value == 0)
        return "Не указано";
    return norm == 404 ? "Сероводородсодержащие продукты" : "Импульсный или топливный газ";
}

const char* ConditionText(const CItem* item, std::int32_t value, int norm)
{
    return item->Id == 1084 ? OperationText(value) : SubstanceText(value, norm);
}

// The result refers into the segment's own list, so writing through it changes the segment. The
// index is checked first, as the variant comes from the document and the segment may have fewer
// loads.
TSegmentLoad& CurrentLoad(TSegment& segment, int variant)
{
    if (variant < 0 || variant >= segment.Loads.GetCount())
        ThrowText("Нарушение дипазона");
    return segment.Loads[variant];
}

} // namespace

// The two headers must be added in this order and directly after the load header, because the
// block's loader finds them again by position.
TConditionHeaders AddConditionRows(TAttributeBox* box, TSegment& segment, bool collapsed)
{
    TConditionHeaders headers;
    headers.Conditions = box->AddHeader("Условия работы", isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(headers.Conditions, ConditionRows, ConditionCount, segment);
    headers.Coefficients = box->AddHeader("Коэффициенты", isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(headers.Coefficients, CoefficientRows, CoefficientCount, segment);
    headers.Coefficients->GetItem(RowBendingWeld)->SetName("Прочности поперечного сварного шва при изгибе");
    headers.Conditions->SetExpanded(!collapsed);
    headers.Coefficients->SetExpanded(!collapsed);
    return headers;
}

// Expects the headers with their rows still in table order, as rows are addressed by index here.
void LoadConditionRows(TAttributeBox* box, const TConditionHeaders& headers, TSegment& segment, const TRowContext& c)
{
    SetVariantCaption(headers.Conditions, "Условия работы", c.Variant);
    box->SetItemVisible(headers.Conditions, Conditions(c));
    LoadDefinedRows(box, headers.Conditions, ConditionRows, ConditionCount, segment, c);
    // The stored numbers are codes, so the text is set after the common load: under norm 404 a
    // substance value of 1 reads as the hydrogen sulphide entry, under 403 as the gas entry.
    for (int i = 0; i < headers.Conditions->GetCount(); ++i) {
        CItem* item = headers.Conditions->GetItem(i);
        const std::int32_t value = *static_cast<const std::int32_t*>(item->GetData());
        item->SetIntValue(value, false);
        item->SetText(ConditionText(item, value, c.Norm));
    }

    CHeader* rows = headers.Coefficients;
    // The three overload factors may not go below 1 in the first variant, but may in others, so
    // 0.9 is accepted there. The range is set on every load because the same rows serve whichever
    // variant is current.
    for (int i = RowOverloadFirst; i < RowOverloadFirst + 3; ++i)
        rows->GetItem(i)->SetRealRange(c.First() ? 1.0f : 0.0f, Inf, 1, 0);
    LoadDefinedRows(box, rows, CoefficientRows, CoefficientCount, segment, c);
    // For norm 402 and RowK2, which is 8, the caption is NormCaptions[2][1]. The last two rows are
    // stored per load and so carry the variant in their caption; the first three belong to the
    // segment as a whole.
    if (const int column = MainsColumn(c.Norm); column >= 0) {
        for (int row = RowM; row <= RowN; ++row) {
            const char* caption = NormCaptions[row - RowM][column];
            if (row >= RowKn)
                SetVariantCaption(rows->GetItem(row), caption, c.Variant);
            else
                rows->GetItem(row)->SetName(caption);
        }
    }
    // Under 403 and 404 the k2 caption names no table, so the row is typed in by hand and has no
    // button.
    rows->GetItem(RowK2)->SetStyle(NormIn(c.Norm, {403, 404}) ? isEdit : isEditButton);
}

bool ConditionRowsCreateList(TSegment& segment, CItem* item, TPickList* list)
{
    if (item->Id != 1084 && item->Id != 1085)
        return false;
    const TRowContext context = MakeRowContext(segment);
    const std::int32_t value = *static_cast<const std::int32_t*>(item->GetData());
    // Entries are added in value order, so that the list row equals the stored value. The pick
    // handler relies on this when it stores the row number directly.
    for (std::int32_t entry : {0, 1})
        list->AddEntry(ConditionText(item, entry, context.Norm));
    // A value that is not given leaves the list without a selection.
    if (value == 0 || value == 1)
        list->setCurrentRow(value);
    return true;
}

bool ConditionRowsPickListClick(TAttributeBox* box, TSegment& segment, CItem* item, TPickList* list, bool& accept)
{
    if (item->Id != 1084 && item->Id != 1085)
        return false;
    const TRowContext context = MakeRowContext(segment);
    const int picked = list->currentRow();
    // Nothing is selected: the row is still this group's, hence true, but the edit is turned down.
    if (picked < 0) {
        accept = false;
        return true;
    }
    TSegmentLoad& load = CurrentLoad(segment, context.Variant);
    std::int32_t& field = item->Id == 1084 ? load.STEX : load.TRANSP;
    const std::int32_t old = field;
    // The copy is changed before it is applied, since ApplyBlockCopy takes the values from it. A
    // refusal puts the old value back, so copy and row stay in step.
    field = picked;
    if (!box->GetDialogMode() && !ApplyBlockCopy(&segment, 63)) {
        field = old;
        accept = false;
        return true;
    }
    item->SetIntValue(field, false);
    item->SetText(ConditionText(item, field, context.Norm));
    return true;
}

// The field must lie in the segment and be the one the item shows: the copy is applied from the
// segment, and the final LoadFromData rereads the item's own data.
void TakeTableValue(TAttributeBox* box, TSegment& segment, CItem* item, float& field, float value)
{
    const float old = field;
    field = value;
    if (!box->GetDialogMode() && !ApplyBlockCopy(&segment, 63))
        field = old;
    item->LoadFromData();
}

bool ConditionRowsBtnClick(TAttributeBox* box, TSegment& segment, CItem* item, const char* caption)
{
    const TRowContext context = MakeRowContext(segment);
    switch (item->Id) {
    case 1108:
    case 1111:
    case 1113: {
        TTable9Data data;
        data.Norm = context.Norm;
        float* field = nullptr;
        if (item->Id == 1108) {
            // Follows the captions: under 403 table 13 opens, and under 4 and 402 table 1. For
            // 404, whose caption names tables 13 and 14, it is 14.
            data.Table = context.Norm == 404 ? 14 : context.Norm == 403 ? 13 : 1;
            field = &segment.Mmag;
            // Differing substances in the selection only cause a notice; the table dialog still
            // opens.
            if (context.Norm == 404 && CurrentLoad(segment, context.Variant).TRANSP == IntNotGiven)
                ShowTrayBalloon("Разный тип транспортируемых веществ на выбранных деталях", caption, 2);
        } else if (item->Id == 1111) {
            data.Table = context.Norm == 402 ? 10 : NormIn(context.Norm, {403, 404}) ? 12 : 9;
            field = &segment.K1mag;
        } else {
            data.Table = context.Norm == 4 ? 10 : 11;
            field = &segment.K2mag;
        }
        // A cancelled dialog leaves the field as it was, yet the click counts as handled.
        if (GetModalDialogs().RunTable9(data) == ModalResultOk)
            TakeTableValue(box, segment, item, *field, data.Value);
        return true;
    }
    // The button decides which factor is spread over the selection: 1128 passes only the Alfa flag
    // and 1129 only the Beta flag.
    case 1128:
    case 1129:
        EditDampingFactors(segment, item->Id == 1128, item->Id == 1129);
        item->LoadFromData();
        return true;
    default: return false;
    }
}

void EditDampingFactors(TSegment& segment, bool alfa, bool beta)
{
    TReleyDlgData data;
    if (GetModalDialogs().RunReleyDlg(data) != ModalResultOk)
        return;
    segment.ALFAD = data.AlfaD;
    segment.BETAD = data.BetaD;
    TPipelineDoc* document = GetPageDocument();
    if (document == nullptr || !document->DiscardResults(28, true))
        return;
    auto record = std::make_unique<TUndoRecord>();
    // The snapshot comes before the write because undo needs the old value. With a new factor of
    // 0.2 and segments at 0.1 and 0.2, one snapshot is taken.
    auto take = [&](float& field, float value) {
        if (field != value) {
            record->AddSnapshot(&field, sizeof field, -1);
            field = value;
        }
    };
    for (TSegment* s : document->GetSelectedSegments()) {
        if (alfa)
            take(s->ALFAD, segment.ALFAD);
        if (beta)
            take(s->BETAD, segment.BETAD);
    }
    // An apply that changed nothing leaves no empty step behind.
    if (!record->IsEmpty()) {
        // The document takes ownership here, so the emptiness test has to come before the release.
        // An empty record is freed with the pointer.
        document->AddUndoRecord(record.release());
        document->SetModified(1);
        document->AddStaleResults(28);
    }
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    shell.SyncFragmentWindow(true);
    shell.UpdateDocumentScenes();
    document->UpdateAllViews(4096, 0);
}
