/*
 * Builds, fills and edits the rows for the soil around a segment and for its insulation. Two
 * static tables tie each row to a field by object and offset, with a predicate that decides from
 * the row context whether the row shows. AddSoilRows creates both headers from these tables, and
 * LoadSoilRows, which needs those headers, binds the current soil and refreshes values, captions
 * and visibility. The click handlers find their row by item id, write straight into the segment or
 * its soil, and take the value back when a checked copy is refused. The soil may be absent, so it
 * is looked up anew on each call.
 */
#include <cstddef>

#include <QPushButton>
#include <cstdio>
#include <string>

#include "AttributeBox.h"
#include "BlockRows.h"
#include "DataLaunchers.h"
#include "EditEx.h"
#include "Ground.h"
#include "Item.h"
#include "ModalDialogs.h"
#include "PipelineDoc.h"
#include "PrpPage.h"
#include "Segment.h"
#include "SegmentGroups.h"
#include "TextError.h"

namespace {

using C = TRowContext;
// Any Soil value other than 1 hides the rows that use this test, not just 0.
bool WithSoil(const C& c) { return c.Soil == 1; }
bool Trench(const C& c) { return c.Soil == 1 && NormIn(c.Norm, {403, 404}); }
bool WithCushion(const C& c) { return c.Soil == 1 && c.Cushion != 0; }
// Norm 3 gives the header and the kind choice, 202 the header and the bedding coefficient without
// a choice, and 302 all of these.
bool InsulationShown(const C& c) { return NormIn(c.Norm, {3, 202, 302}); }
bool InsulationChosen(const C& c) { return NormIn(c.Norm, {3, 302}); }
bool AnyKind(const C& c) { return c.Insulation >= 1 && c.Insulation <= 5; }
bool Foam(const C& c) { return c.Insulation == 1; }
bool Bedding(const C& c) { return NormIn(c.Norm, {202, 302}); }

// Zero, not a floating-point infinity. It fills the upper-limit slot of rows without a real
// maximum, where the trench angle has 90.
constexpr float Inf = 0.0f;
// Each of these three macros fills two initializers, the owning object and the offset inside it.
// Place and type must stay paired, since an offset taken from one struct means nothing in another.
#define SOIL(field) TRowPlace::Soil, offsetof(TGround, field)
#define VAR(field) TRowPlace::Variant, offsetof(TSegmentLoadValues, field)
#define ATT(field) TRowPlace::Attrib, offsetof(TSegmentAttribValues, field)
// Fills the unit group and the unit text. Rows without a group write -1 and may give a literal
// text instead, as the trench angle does.
#define HEIGHT ugDiameters, nullptr
#define POSITIVE 0.0f, Inf, 2, 0
// Covers everything from the value type to the limits, so a pick row adds just its id, mask and
// predicate. The id is what the handlers below switch on.
#define PICK itInteger, isPickList, -1, nullptr, 0.0f, 0.0f, 0, 0
#define STRESS itReal, isEdit, ugStress, nullptr, POSITIVE

// The soil keeps its values as plain members of a polymorphic class without
// virtual bases, where offsetof is sound with the compilers we build with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// The heights, the trench width and the cushion thickness carry mask 63 like
// the soil kinds and the cushion, whose picks apply with 63: a changed soil
// geometry does not keep results of the old one.
const TRowDef SoilRows[] = {
    {"Высота засыпки в начале", SOIL(H1), itReal, isEdit, HEIGHT, POSITIVE, 0, 63, WithSoil},
    {"Высота засыпки в конце", SOIL(H2), itReal, isEdit, HEIGHT, POSITIVE, 0, 63, WithSoil},
    {"Ширина траншеи", SOIL(B), itReal, isEdit, HEIGHT, POSITIVE, 0, 63, WithSoil},
    {"Тип грунта основания", SOIL(GrnO), PICK, 1298, 0, WithSoil},
    {"Тип грунта сверху", SOIL(GrnZ), PICK, 1300, 0, WithSoil},
    {"Тип грунта сбоку", SOIL(GrnB), PICK, 1299, 0, WithSoil},
    {"Коэффициент Nm (РД 10-400-01, таблица 5.3)", VAR(Nm), itReal, isEditButton, -1, nullptr, 0.0f, Inf, 1, 0,
     1308, 1, WithSoil},
    {"Угол между основанием и откосом траншеи", SOIL(GostAlfaO), itReal, isEdit, -1, "град", 0.0f, 90.0f, 2, 1, 0,
     63, Trench},
    {"Коэффициент уменьшения плотности грунта засыпки по сравнению с грунтом ненарушенной структуры",
     SOIL(GostKbf), itReal, isEdit, -1, nullptr, 0.0f, 1.0f, 2, 1, 0, 63, Trench},
    {"Компенсирующая подушка", SOIL(KP), PICK, 1301, 0, WithSoil},
    {"Толщина подушки", SOIL(KPH), itReal, isEdit, HEIGHT, 0.0f, Inf, 0, 0, 0, 63, WithCushion},
};
// The order matters: ShowInsulationKind addresses the first five rows by index, and the first
// three must match PlainInsulationCaptions. A new row belongs after them.
const TRowDef InsulationRows[] = {
    {"Модуль упругости ППУ", VAR(E_ppu), STRESS, 0, 63, AnyKind},
    {"Допускаемое нормальное напряжение в ППУ", VAR(SDop_ppu), STRESS, 0, 63, AnyKind},
    {"Допускаемое касательное напряжение в ППУ", VAR(TDop_ppu), STRESS, 0, 63, AnyKind},
    {"Модуль упругости ПЭ", VAR(EDop_pe), STRESS, 0, 63, Foam},
    {"Допускаемое нормальное напряжение в ПЭ", VAR(SDop_pe), STRESS, 0, 63, Foam},
    {"Коэффициент постели", ATT(WinkIso), itReal, isEdit, ugSpecificWeight, nullptr, 0.0f, Inf, 1, 0, 0, 63,
     Bedding},
};
#pragma GCC diagnostic pop
constexpr std::size_t SoilCount = sizeof SoilRows / sizeof SoilRows[0];
constexpr std::size_t InsulationCount = sizeof InsulationRows / sizeof InsulationRows[0];
// The foam rows' captions for a kind other than 1.
const char* const PlainInsulationCaptions[] = {"Модуль упругости", "Допускаемое нормальное напряжение",
                                               "Допускаемое касательное напряжение"};
const char* const CushionNames[] = {"Нет", "Мягкая", "Средняя", "Жёсткая"};

// Soil numbers count from 1, and 0 means no soil chosen. One-digit numbers are padded to two
// places, so 7 gives " 7". The buffer holds any 32-bit value, which needs at most 11 characters
// and the terminator.
std::string SoilKindText(std::int32_t number)
{
    if (number == 0)
        return "Не задан";
    if (number == IntNotGiven)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%2d", number);
    return text;
}

// Value 2 can be displayed but not picked, as the list for this header offers just the entries for
// 0 and 1.
const char* PresenceText(std::int32_t value)
{
    switch (value) {
    case 0: return "Нет";
    case 1: return "Да";
    case 2: return "Коэффициенты постели";
    default: return "";
    }
}

// Maps a row id to its field and gives null for other ids. Callers dereference the result
// unchecked, so they must first narrow the id to 1298 through 1301.
std::int32_t* SoilKindField(TGround& soil, std::int32_t id)
{
    switch (id) {
    case 1298: return &soil.GrnO;
    case 1299: return &soil.GrnB;
    case 1300: return &soil.GrnZ;
    case 1301: return &soil.KP;
    default: return nullptr;
    }
}

int SoilListCount()
{
    const TPipeline* pipeline = GetRowPipeline();
    return pipeline != nullptr ? pipeline->GroundPropsList.GetCount() : 0;
}

// A missing soil and a presence that was not given look the same here: value -1 and no text.
void ShowSoilHeader(CHeader* header, const TGround* soil)
{
    const std::int32_t presence = soil != nullptr ? soil->GrnExist : IntNotGiven;
    header->SetIntValue(presence == IntNotGiven ? -1 : presence, false);
    header->SetText(PresenceText(presence));
}

// Rows 1 to 5 of the insulation for the kind: captions and visibility.
void ShowInsulationKind(TAttributeBox* box, CHeader* header, const TRowContext& context)
{
    // Kind 1 keeps the table captions and shows all five rows. Kind 3 takes the plain captions for
    // the first three and hides the last two, and kind 0 hides all five. The bedding row at index
    // 5 depends on the norm, not the kind, and is left alone.
    for (int i = 0; i < 5; ++i) {
        CItem* item = header->GetItem(i);
        const char* caption = i < 3 && context.Insulation != 1 ? PlainInsulationCaptions[i] : InsulationRows[i].Caption;
        SetVariantCaption(item, caption, context.Variant);
        box->SetItemVisible(item, InsulationRows[i].Shown(context));
    }
}

} // namespace

const char* CushionName(std::int32_t kind)
{
    return kind >= 0 && kind < 4 ? CushionNames[kind] : "";
}

TSoilHeaders AddSoilRows(TAttributeBox* box, TSegment& segment)
{
    TSoilHeaders headers;
    headers.Soil = box->AddHeader("Бесканальная прокладка в грунте", isPickList, itNone, nullptr, 1.0f);
    headers.Soil->Id = 1297;
    AddDefinedRows(headers.Soil, SoilRows, SoilCount, segment);
    headers.Soil->SetExpanded(false);
    headers.Insulation = box->AddHeader("Изоляция", isPickList, itInteger, nullptr, 1.0f);
    // The kind lives in the segment itself, so it can be bound once here. The soil header gets its
    // pointer on each load instead, because the soil can come and go.
    headers.Insulation->SetData(&segment.TypeIso);
    headers.Insulation->Id = 1060;
    headers.Insulation->Code = 1;
    AddDefinedRows(headers.Insulation, InsulationRows, InsulationCount, segment);
    headers.Insulation->SetExpanded(true);
    return headers;
}

void LoadSoilRows(TAttributeBox* box, const TSoilHeaders& headers, TSegment& segment, const TRowContext& context)
{
    TGround* soil = segment.FindGround();
    // Clearing the pointer when there is no soil keeps the header from referring to an earlier
    // one.
    headers.Soil->SetData(soil != nullptr ? &soil->GrnExist : nullptr);
    ShowSoilHeader(headers.Soil, soil);
    LoadDefinedRows(box, headers.Soil, SoilRows, SoilCount, segment, context);
    // The pick rows need a second pass, since their stored numbers must be turned into names. A
    // row without data is treated as not given.
    for (int i = 0; i < headers.Soil->GetCount(); ++i) {
        CItem* item = headers.Soil->GetItem(i);
        if (item->GetStyle() != isPickList)
            continue;
        const std::int32_t value = item->GetData() != nullptr ? *static_cast<const std::int32_t*>(item->GetData())
                                                              : IntNotGiven;
        item->SetIntValue(value, false);
        item->SetText(item->Id == 1301 ? CushionName(value) : SoilKindText(value).c_str());
    }

    CHeader* insulation = headers.Insulation;
    const bool shown = InsulationShown(context);
    box->SetItemVisible(insulation, shown);
    // With the header hidden, its rows are not refreshed; the next load under a suitable norm does
    // that.
    if (!shown)
        return;
    const bool chosen = InsulationChosen(context);
    insulation->SetIntValue(segment.TypeIso, false);
    insulation->SetText(chosen ? GetInsulationTypeName(segment.TypeIso) : "");
    // Under norm 202 the header stays visible for its bedding row but loses the pick style and the
    // kind name.
    insulation->SetStyle(chosen ? isPickList : isNone);
    LoadDefinedRows(box, insulation, InsulationRows, InsulationCount, segment, context);
    ShowInsulationKind(box, insulation, context);
}

bool SoilRowsCreateList(TSegment& segment, CItem* item, TPickList* list)
{
    TGround* soil = segment.FindGround();
    switch (item->Id) {
    case 1297:
        list->AddEntry("Нет");
        list->AddEntry("Да");
        if (soil != nullptr && (soil->GrnExist == 0 || soil->GrnExist == 1))
            list->setCurrentRow(soil->GrnExist);
        return true;
    case 1298:
    case 1299:
    case 1300: {
        const int count = SoilListCount();
        // Entry i sits at index i - 1, and the entry for a new soil comes last, at index count.
        // The click handler relies on this layout.
        for (int i = 1; i <= count; ++i)
            list->AddEntry(SoilKindText(i).c_str());
        list->AddEntry("Новый...");
        const std::int32_t value = soil != nullptr ? *SoilKindField(*soil, item->Id) : 0;
        // A number of 0, or one beyond the current soil list, leaves no entry selected.
        if (value >= 1 && value <= count)
            list->setCurrentRow(value - 1);
        return true;
    }
    case 1301:
        for (const char* name : CushionNames)
            list->AddEntry(name);
        if (soil != nullptr && soil->KP >= 0 && soil->KP < 4)
            list->setCurrentRow(soil->KP);
        return true;
    case 1060:
        for (int i = 0; i < GetInsulationTypeCount(); ++i)
            list->AddEntry(GetInsulationTypeName(i));
        if (segment.TypeIso >= 0 && segment.TypeIso < GetInsulationTypeCount())
            list->setCurrentRow(segment.TypeIso);
        return true;
    default: return false;
    }
}

bool SoilRowsPickListClick(TAttributeBox* box, TSegment& segment, CItem* item, TPickList* list, bool& accept,
                           bool& reload)
{
    const int id = item->Id;
    if (id != 1297 && id != 1298 && id != 1299 && id != 1300 && id != 1301 && id != 1060)
        return false;
    const int picked = list->currentRow();
    // A row of -1 means that no entry is current, so the click is handled but changes nothing.
    if (picked < 0) {
        accept = false;
        return true;
    }
    TGround* soil = segment.FindGround();
    TPipelineDoc* document = GetPageDocument();
    if (id == 1060) {
        const std::int32_t old = segment.TypeIso;
        segment.TypeIso = picked;
        // In dialog mode the kind is changed in the segment alone. Otherwise a refused copy
        // restores the old kind before anything on screen is touched.
        if (!box->GetDialogMode() && !ApplyBlockCopy(&segment, 63)) {
            segment.TypeIso = old;
            accept = false;
            return true;
        }
        auto* header = static_cast<CHeader*>(item);
        header->SetIntValue(picked, false);
        header->SetText(GetInsulationTypeName(picked));
        ShowInsulationKind(box, header, MakeRowContext(segment));
        return false;
    }
    if (soil == nullptr) {
        accept = false;
        return true;
    }
    if (id == 1297) {
        if (picked == soil->GrnExist)
            return true;
        // Soils come and go on the document at once, in dialog mode too.
        if (picked == 1)
            accept = document != nullptr && document->AddSoil(&segment);
        else if (picked == 0)
            accept = document != nullptr && document->DeleteSoil(&segment);
        if (accept) {
            soil->GrnExist = picked;
            ShowSoilHeader(static_cast<CHeader*>(item), soil);
            // The presence decides which soil rows are visible, so the caller is asked to load
            // them again.
            reload = true;
        }
        return true;
    }
    // The earlier branches leave just ids 1298 to 1301 here, so the lookup cannot give null.
    std::int32_t& field = *SoilKindField(*soil, id);
    if (id == 1301) {
        const std::int32_t old = field;
        field = picked;
        if (!ApplyBlockCopy(soil, 63)) {
            field = old;
            accept = false;
            return true;
        }
        item->SetIntValue(picked, false);
        item->SetText(CushionName(picked));
        // The context is built after the field has changed, so it reflects the new cushion. The
        // thickness must stay the last row of SoilRows, because it is reached as SoilCount - 1,
        // index 10.
        const TRowContext context = MakeRowContext(segment);
        box->SetItemVisible(item->GetParent()->GetItem(static_cast<int>(SoilCount) - 1), WithCushion(context));
        return true;
    }
    int chosen = picked;
    // With three soils, indexes 0 to 2 pick numbers 1 to 3 and index 3 asks for a new one. The
    // comparison must come before AddSoil, which can lengthen the list. A negative result means no
    // soil was added, and the field stays as it was.
    if (picked == SoilListCount()) {
        chosen = AddSoil();
        if (chosen < 0) {
            accept = false;
            return true;
        }
    }
    field = chosen + 1;
    ApplyBlockCopy(soil, 63);
    item->SetIntValue(field, false);
    item->SetText(SoilKindText(field).c_str());
    // The item already shows the stored number, which for a new soil is not the text of the
    // clicked entry.
    accept = false;
    return true;
}

bool SoilRowsBtnClick(TAttributeBox* box, TSegment& segment, CItem* item)
{
    if (item->Id != 1308)
        return false;
    const int variant = MakeRowContext(segment).Variant;
    // Nm is kept per load variant, so the index is checked before Loads is read.
    if (variant < 0 || variant >= segment.Loads.GetCount())
        ThrowText("Нарушение дипазона");
    // The dialog works on a local copy, so closing it without OK leaves Nm unchanged.
    float value = segment.Loads[variant].Nm;
    if (GetModalDialogs().RunTable53(value) == ModalResultOk)
        TakeTableValue(box, segment, item, segment.Loads[variant].Nm, value);
    return true;
}
