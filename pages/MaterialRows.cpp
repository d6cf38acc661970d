/*
 * Builds, fills and edits the group of material rows of a segment, most of them described by one
 * constant table. AddMaterialRows creates the rows once, LoadMaterialRows then fills them and sets
 * captions and locks, and the two list functions offer the choices and store the one picked. MatDB
 * steers it all: 0 means characteristics typed into the segment, 1 and up a position in the
 * pipeline's material list, IntNotGiven no single answer. After a material choice has been applied
 * the rows are loaded again.
 */
#include "MaterialRows.h"

#include <cstddef>
#include <string>

#include <QPushButton>

#include "AttributeBox.h"
#include "EditEx.h"
#include "BlockRows.h"
#include "ControlDialogs.h"
#include "DataLaunchers.h"
#include "Item.h"
#include "Mat.h"
#include "NormTable.h"
#include "PipelineDoc.h"
#include "PrpPage.h"
#include "Segment.h"

namespace {

using C = TRowContext;
// Gives a row two initializers, the place and the byte offset in TMaterialValues, so the table can
// be constant and serve any segment.
#define MAT(field) TRowPlace::Material, offsetof(TMaterialValues, field)

// These tests come last in a table row and decide from the norm and material whether the row
// applies. Several fields have two rows under different tests, such as Sigx for norms 1 and 3 and
// again for metals under norm 202; such tests must not overlap, or the field would show twice.
bool Is202M(const C& c) { return c.Norm == 202 && c.IsMetal(); }
bool Is202P(const C& c) { return c.Norm == 202 && c.IsPolymer(); }
bool Moduli(const C& c) { return c.Norm != 202 || c.IsMetal(); }
bool Averaging(const C& c) { return NormIn(c.Norm, {0, 1, 2, 8, 702}) || Is202M(c); }
bool Norms0128_3(const C& c) { return NormIn(c.Norm, {0, 1, 2, 3, 8}); }
bool Norms08(const C& c) { return NormIn(c.Norm, {0, 8}); }
bool Norms13(const C& c) { return NormIn(c.Norm, {1, 3}); }
bool Norm2(const C& c) { return c.Norm == 2; }
bool Cold(const C& c) { return NormIn(c.Norm, {4, 7, 302, 402, 403, 404}) || Is202M(c); }
// Norm 202 passes here for polymers too, while R2n wants a metal under that norm. The function
// shares its name with a field, but in a table row the field name goes into offsetof and the test
// comes last.
bool R1n(const C& c) { return NormIn(c.Norm, {4, 7, 302, 402, 403, 404, 702, 202}); }
bool R2n(const C& c) { return NormIn(c.Norm, {4, 7, 302, 402, 403, 404, 702}) || Is202M(c); }
bool TestGG(const C& c) { return c.First() && Norms13(c); }
bool Test08(const C& c) { return c.First() && Norms08(c); }
// Under norms 7, 302 and 702 this test fails where TestR2i can pass, so those norms get the yield
// row for test conditions without the strength row.
bool TestR1i(const C& c) { return c.First() && (NormIn(c.Norm, {4, 402, 403, 404}) || Is202M(c)); }
bool TestR2i(const C& c) { return c.First() && R2n(c); }
bool Not7(const C& c) { return c.Norm != 7; }
bool Norm7(const C& c) { return c.Norm == 7; }
bool Test202M(const C& c) { return c.First() && Is202M(c); }
bool Class7(const C& c) { return c.Norm == 202 && c.MatType == 7; }
bool Norm702(const C& c) { return c.Norm == 702; }

// Zero here, not an infinite number. In the table a range that uses Inf as its upper value ends in
// 0, and one with a real upper limit ends in 1 or 2.
constexpr float Inf = 0.0f;
// Each of these stands for several initializers: STRESS and PLAIN fill the two unit fields,
// POSITIVE and NONE the four range fields. A row that needs other values writes them out in the
// same places, as Puass does with 0.0f, 0.5f, 1, 2.
#define STRESS ugStress, nullptr
#define PLAIN -1, nullptr
#define POSITIVE 0.0f, Inf, 2, 0
#define NONE 0.0f, Inf, 0, 0
#define ROW(caption, field, ...) TRowDef{caption, MAT(field), itReal, isEdit, __VA_ARGS__}

// Rows 2 to 59 of the group (row 1, the class, is added apart).
const TRowDef Rows[] = {
    ROW("Коэффициент линейного расширения", Beta, -1, "1/град", POSITIVE, 0, 63, RowAlways),
    ROW("Модуль упругости в холодном состоянии", Ex, STRESS, POSITIVE, 0, 63, Moduli),
    ROW("Модуль упругости в рабочем состоянии", Er, STRESS, POSITIVE, 0, 63, Moduli),
    ROW("Модуль ползучести при растяжении", Ep, STRESS, POSITIVE, 1005, 63, Is202P),
    ROW("Коэффициент Пуассона", Puass, PLAIN, 0.0f, 0.5f, 1, 2, 0, 63, RowAlways),
    ROW("Коэффициент усреднения", Xi, PLAIN, 0.0f, 1.0f, 1, 1, 0, 63, Averaging),
    ROW("Коэффициент релаксации", Delm, PLAIN, 0.0f, 1.0f, 1, 1, 0, 63, Averaging),
    ROW("Мин. зн. временного сопротивления при расчётной температуре", Rmt, STRESS, POSITIVE, 1010, 63,
        Norms0128_3),
    ROW("Мин. зн. предела текучести при расчётной температуре", Rpt, STRESS, POSITIVE, 0, 63, Norms08),
    ROW("Мин. зн. предела длительной прочности при расчётной температуре", Rmtt, STRESS, POSITIVE, 0, 63, Norms08),
    ROW("Допускаемое напряжение при холодной температуре", Sigx, STRESS, POSITIVE, 0, 29, Norms13),
    ROW("Допускаемое напряжение при рабочей температуре", SigD, STRESS, POSITIVE, 0, 29, Norms13),
    ROW("Допускаемое напряжение", Slim, STRESS, POSITIVE, 0, 29, Norm2),
    ROW("Температурный коэффициент", AT, PLAIN, 0.0f, 1.0f, 2, 1, 0, 29, Norm2),
    ROW("Нормативное временное сопротивление при холодной температуре", R1x, STRESS, POSITIVE, 0, 1, Cold),
    ROW("Нормативный предел текучести при холодной температуре", R2x, STRESS, POSITIVE, 0, 1, Cold),
    ROW("Нормативное временное сопротивление при рабочей температуре", R1n, STRESS, POSITIVE, 0, 63, R1n),
    ROW("Нормативный предел текучести при рабочей температуре", R2n, STRESS, POSITIVE, 0, 63, R2n),
    ROW("Допускаемое напряжение при испытаниях", GG, STRESS, POSITIVE, 0, 1, TestGG),
    ROW("Мин. зн. предела текучести при испытаниях", Rptg, STRESS, POSITIVE, 0, 1, Test08),
    ROW("Мин. зн. предела прочности при испытаниях", Rmtg, STRESS, POSITIVE, 0, 1, Test08),
    ROW("Нормативное временное сопротивление при испытаниях", R1i, STRESS, POSITIVE, 0, 1, TestR1i),
    ROW("Нормативный предел текучести при испытаниях", R2i, STRESS, POSITIVE, 0, 1, TestR2i),
    ROW("Предел усталости при симметричном цикле", Sigm1, STRESS, POSITIVE, 1058, 8, Not7),
    ROW("Относительное сужение поперечного сечения образца при холодной температуре", Zx, -1, "%", 0.0f, 100.0f,
        1, 2, 0, 1, Norm7),
    ROW("Относительное сужение поперечного сечения образца при расчётной температуре", Zr, -1, "%", 0.0f, 100.0f,
        1, 2, 0, 1, Norm7),
    ROW("Относительное удлинение образца при холодной температуре", Ax, -1, "%", 0.0f, 100.0f, 1, 2, 0, 1, Norm7),
    ROW("Относительное удлинение образца при расчётной температуре", Ar, -1, "%", 0.0f, 100.0f, 1, 2, 0, 1, Norm7),
    ROW("Мин. зн. условного предела текучести (1%) при расчетной температуре", R21, STRESS, POSITIVE, 0, 1, Is202M),
    ROW("Мин. зн. условного предела текучести (0.2%) при расчетной температуре", R202, STRESS, POSITIVE, 0, 1,
        Is202M),
    ROW("Мин. зн. условного предела текучести (1%) при холодной температуре", R21x, STRESS, POSITIVE, 0, 1, Is202M),
    ROW("Мин. зн. условного предела текучести (0.2%) при холодной температуре", R202x, STRESS, POSITIVE, 0, 1,
        Is202M),
    ROW("Условный предел длительной прочности на ресурс 2•10^5 при расчётной температуре", Rmtt, STRESS, POSITIVE, 0,
        1, Is202M),
    ROW("Условный предел ползучести при растяжении (1%) за 2•10^5 при расчётной температуре", Rp, STRESS, POSITIVE,
        0, 1, Is202M),
    ROW("Относительная пластическая деформация в момент потери устойчивости при расчетной температуре", Ebt, PLAIN,
        POSITIVE, 0, 1, Is202M),
    ROW("Относительная пластическая деформация в момент потери устойчивости при холодной температуре", Eb20, PLAIN,
        POSITIVE, 0, 1, Is202M),
    ROW("Мин. зн. временного сопротивления при сжатии при расчетной температуре", R1c, STRESS, POSITIVE, 0, 1,
        Is202M),
    ROW("Условный предел текучести при сжатии при расчетной температуре", R2c, STRESS, POSITIVE, 0, 1, Is202M),
    ROW("Предел текучести при чистом сдвиге при расчетной температуре", Tau2, STRESS, POSITIVE, 0, 1, Is202M),
    ROW("Предел прочности при чистом сдвиге при расчетной температуре", Tau1, STRESS, POSITIVE, 0, 1, Is202M),
    ROW("Допускаемое напряжение при холодной температуре", Sigx, STRESS, 0.0f, Inf, 1, 0, 0, 29, Is202M),
    ROW("Допускаемое напряжение при рабочей температуре", SigD, STRESS, 0.0f, Inf, 1, 0, 0, 29, Is202M),
    ROW("Допускаемое напряжение при испытаниях", GG, STRESS, 0.0f, Inf, 1, 0, 0, 1, Test202M),
    ROW("Коэффициент пластичности", XIP, PLAIN, 0.0f, 1.0f, 1, 1, 0, 29, Is202M),
    ROW("Коэффициент A1", A1, PLAIN, NONE, 0, 1, Is202P),
    ROW("Коэффициент B1", B1, PLAIN, NONE, 0, 1, Is202P),
    ROW("Коэффициент G1", G1, PLAIN, NONE, 0, 1, Is202P),
    ROW("Коэффициент J1", J1, PLAIN, NONE, 0, 1, Is202P),
    ROW("Коэффициент A2", A2, PLAIN, NONE, 0, 1, Class7),
    ROW("Коэффициент B2", B2, PLAIN, NONE, 0, 1, Class7),
    ROW("Коэффициент G2", G2, PLAIN, NONE, 0, 1, Class7),
    ROW("Коэффициент J2", J2, PLAIN, NONE, 0, 1, Class7),
    ROW("Расчётный коэффициент запаса прочности для рабочей температуры < 20 град", K1, PLAIN, POSITIVE, 0, 1,
        Is202P),
    ROW("Расчётный коэффициент запаса прочности для рабочей температуры >= 20 град", K2, PLAIN, POSITIVE, 0, 1,
        Is202P),
    ROW("Расчётный коэффициент запаса прочности для максимальной температуры", K3, PLAIN, POSITIVE, 0, 1, Is202P),
    ROW("Расчётный коэффициент запаса прочности для аварийной температуры", K4, PLAIN, POSITIVE, 0, 1, Is202P),
    ROW("Cреднее значение условного предела длительной прочности при расчётной температуре", R1d, STRESS, POSITIVE,
        0, 0, Norm702),
    ROW("Cреднее значение условного предела ползучести при расчётной температуре", R1p, STRESS, POSITIVE, 0, 0,
        Norm702),
};
// Comes to 58, for rows 2 to 59. Inserting a row shifts the numbers after it, and the numbers
// given to RowOf must follow.
constexpr std::size_t RowCount = sizeof Rows / sizeof Rows[0];
// Positions in Rows of the table's rows 5, 9, 16-19, 23, 24 and 25.
constexpr int RowOf(int number) { return number - 2; }

// The captions of rows 16-19, 23 and 24 by norm: 7, 302 and 702; 202; others.
const char* const NormCaptions[6][3] = {
    {"Мин. зн. временного сопротивления при холодной температуре",
     "Мин. зн. временного сопротивления при растяжении при холодной температуре",
     "Нормативное временное сопротивление при холодной температуре"},
    {"Мин. зн. предела текучести при холодной температуре", "Мин. зн. предела текучести при холодной температуре",
     "Нормативный предел текучести при холодной температуре"},
    {"Мин. зн. временного сопротивления при расчётной температуре",
     "Мин. зн. временного сопротивления при растяжении при расчётной температуре",
     "Нормативное временное сопротивление при расчётной температуре"},
    {"Мин. зн. предела текучести при расчётной температуре", "Мин. зн. предела текучести при расчётной температуре",
     "Нормативный предел текучести при расчётной температуре"},
    {"Мин. зн. временного сопротивления при температуре испытаний",
     "Мин. зн. временного сопротивления при растяжении при температуре испытаний",
     "Нормативное временное сопротивление при температуре испытаний"},
    {"Мин. зн. предела текучести при температуре испытаний", "Мин. зн. предела текучести при температуре испытаний",
     "Нормативный предел текучести при температуре испытаний"},
};
constexpr int CaptionRows[6] = {16, 17, 18, 19, 23, 24};

// Counts from 0 and returns null for a negative index or one past the end.
const TMat* MaterialAt(const TPipeline& pipeline, int index)
{
    int i = 0;
    for (TMat* mat : pipeline.Materials)
        if (i++ == index)
            return mat;
    return nullptr;
}

std::string EntryText(const TMat& mat)
{
    std::string text = mat.Name;
    if (mat.Code != 0)
        text += " (" + std::to_string(mat.Code) + ")";
    return text;
}

} // namespace

// The order of the items is fixed: the class row is item 0 and table row n is item n - 1.
// LoadMaterialRows finds rows by these positions, so a new row must not come between them.
CHeader* AddMaterialRows(TAttributeBox* box, TSegment& segment)
{
    CHeader* header = box->AddHeader("Материал", isEditPickList, itText, nullptr, 1.0f);
    header->SetTextLimit(40);
    // The header works on the segment's own name buffer, so the segment must outlive the rows.
    header->SetData(segment.MatName, sizeof segment.MatName);
    header->Id = MaterialHeaderId;
    header->Code = 63;
    header->SetExpanded(false);
    CItem* classRow = header->AddItem("Тип материала", isPickList, itNone, nullptr, 1.0f);
    classRow->Id = MaterialClassId;
    classRow->Code = 63;
    AddDefinedRows(header, Rows, RowCount, segment);
    return header;
}

void LoadMaterialRows(TAttributeBox* box, CHeader* header, TSegment& segment)
{
    TPipelineDoc* document = GetPageDocument();
    TRowContext context = MakeRowContext(segment);
    // A MatDB not given differs from 0 as well, so it also makes the rows read-only.
    const bool fromList = segment.MatDB != 0;
    if (fromList && document != nullptr) {
        std::vector<TSegment*> selected;
        for (TSegment* s : document->GetSelectedSegments())
            selected.push_back(s);
        // The merge may change the segment's material, so the two context values taken before it
        // are read again; the row tests below depend on them.
        document->MergeSegmentMaterials(segment.GetKindCode(), context.Variant, selected, &segment);
        context.Polymer = segment.PolymerFlag;
        context.MatType = segment.MatType;
    }
    header->SetReadOnly(fromList);
    // Locks all the items first; the exceptions at the end unlock some of them, so that order must
    // stay.
    header->ForEach([&](CItem* item) { item->SetReadOnly(fromList); });

    // MatDB 3 means the third material, index 2. A position past the end of the list yields null,
    // and the segment's own name is shown instead.
    const TMat* mat = document != nullptr && segment.MatDB >= 1 && segment.MatDB != IntNotGiven
                          ? MaterialAt(*document, segment.MatDB - 1)
                          : nullptr;
    if (mat != nullptr) {
        header->SetText(EntryText(*mat).c_str());
    } else {
        header->LoadFromData();
        header->SetText(segment.MatName[0] == '\n' ? "" : segment.MatName);
    }
    header->SetUndefined(segment.MatDB == IntNotGiven);

    CItem* classRow = header->GetItem(0);
    classRow->SetIntValue(segment.MatType, false);
    classRow->SetText(segment.MatType == IntNotGiven ? "" : MaterialClassName(context.Norm, segment.MatType));

    LoadDefinedRows(box, header, Rows, RowCount, segment, context, 1);
    // Picks the caption column. Under norm 202 the pass with i = 4 takes row 23, which is item 22,
    // and names it NormCaptions[4][1].
    const int column = NormIn(context.Norm, {7, 302, 702}) ? 0 : context.Norm == 202 ? 1 : 2;
    for (int i = 0; i < 6; ++i)
        header->GetItem(1 + RowOf(CaptionRows[i]))->SetName(NormCaptions[i][column]);

    // Rows that stay editable over a database material.
    auto writable = [&](int number) { header->GetItem(1 + RowOf(number))->SetReadOnly(false); };
    // Polymers under norm 202 keep the creep modulus (row 5) and the working-temperature strength
    // (row 18) open to typing, norms 1 and 3 keep row 9, and the fatigue limit in row 25 is
    // unlocked under any norm.
    if (Is202P(context)) {
        writable(5);
        writable(18);
    }
    if (Norms13(context))
        writable(9);
    writable(25);
    box->InvalidateItem(header);
}

// Returns true where it has filled the list, false for a row that is not one of its two.
bool MaterialRowsCreateList(TAttributeBox* box, TSegment& segment, CItem* item, TPickList* list)
{
    (void)box;
    const TPipeline* pipeline = GetRowPipeline();
    // Without a pipeline norm 1 stands in and no materials are listed.
    const int norm = pipeline != nullptr ? pipeline->NormCode : 1;
    if (item->Id == MaterialClassId) {
        for (int i = 0; i < MaterialClassCount(norm); ++i)
            list->AddEntry(MaterialClassName(norm, i));
        if (segment.MatType >= 0 && segment.MatType < MaterialClassCount(norm))
            list->setCurrentRow(segment.MatType);
        return true;
    }
    if (item->Id != MaterialHeaderId)
        return false;
    int n = 0;
    if (pipeline != nullptr)
        for (TMat* mat : pipeline->Materials) {
            list->AddEntry(EntryText(*mat).c_str());
            // A material of another norm is listed but disabled, not skipped, so that list
            // position plus 1 stays equal to MatDB.
            list->SetItemDisabled(n++, NormsDiffer(mat->NormCode, norm));
        }
    list->AddEntry("Новый из БД...");
    list->AddEntry("Характеристики");
    // After the loop n is the number of materials. With 3 of them rows 0 to 2 are materials, row 3
    // adds one from the database and row 4 is the segment's own characteristics, selected for
    // MatDB 0; MatDB 2 selects row 1.
    if (segment.MatDB == 0)
        list->setCurrentRow(n + 1);
    else if (segment.MatDB != IntNotGiven && segment.MatDB >= 1 && segment.MatDB <= n)
        list->setCurrentRow(segment.MatDB - 1);
    return true;
}

// Turns the picked list row into segment fields, reading positions just as MaterialRowsCreateList
// laid them out, so the two must change together. Returns false for other rows, and for a class or
// listed material picked in dialog mode, where the segment is changed but not applied here.
bool MaterialRowsPickListClick(TAttributeBox* box, TSegment& segment, CItem* item, TPickList* list, bool& accept)
{
    const int picked = list->currentRow();
    const bool dialog = box->GetDialogMode();
    // With no row selected the choice is dropped before the segment is touched.
    if ((item->Id == MaterialClassId || item->Id == MaterialHeaderId) && picked < 0) {
        accept = false;
        return true;
    }
    if (item->Id == MaterialClassId) {
        segment.MatType = picked;
        // Classes 6 and up count as polymers, so the flag must change together with the type.
        segment.PolymerFlag = picked > 5 ? 1 : 0;
        if (dialog)
            return false;
        if (!ApplyBlockCopy(&segment, 63))
            accept = false;
        return true;
    }
    if (item->Id != MaterialHeaderId)
        return false;
    const TPipeline* pipeline = GetRowPipeline();
    const int n = pipeline != nullptr ? pipeline->Materials.GetCount() : 0;
    CHeader* header = static_cast<CHeader*>(item);
    if (picked == n + 1) {
        // With two or more load variants the user is told that typed characteristics hold for all
        // of them; the choice goes on regardless.
        if (pipeline != nullptr && pipeline->LoadVariants.GetCount() >= 2)
            ShowTrayBalloon("Обратите внимание! Характеристики материала будут одинаковыми для всех вариантов и "
                            "комбинаций нагрузок",
                            nullptr, 2);
        segment.MatDB = 0;
        // Reloading unlocks the rows, since MatDB is now 0.
        if (ApplyBlockCopy(&segment, 63))
            LoadMaterialRows(box, header, segment);
        // The header keeps the material's name, not the list entry's text.
        accept = false;
        return true;
    }
    if (picked == n) {
        const int added = AddMaterialFromDatabase();
        // A negative result means nothing was added and MatDB stays; position 4 would be stored as
        // MatDB 5.
        if (added >= 0) {
            segment.MatDB = added + 1;
            if (ApplyBlockCopy(&segment, 63))
                LoadMaterialRows(box, header, segment);
        }
        accept = false;
        return true;
    }
    segment.MatDB = picked + 1;
    if (dialog)
        return false;
    if (ApplyBlockCopy(&segment, 63))
        LoadMaterialRows(box, header, segment);
    else
        accept = false;
    return true;
}
