/*
 * Shows and edits an expansion joint through a copy, with most rows described by tables. FillRows
 * adds the headers in a fixed order and Update walks them by position, so the two must change
 * together. The joint type decides which stiffnesses can be edited and which rows show. Two
 * buttons go beyond a single row: one takes the stiffness of adjoining pipes for the selected
 * joints, the other takes values from a catalogue, and each gathers its changes in one undo
 * record. When embedded, the page works on its copy and has no shared segment rows.
 */
#include "CompensePage.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <vector>

#include <QPushButton>

#include "AttributeBox.h"
#include "BlockRows.h"
#include "Compense.h"
#include "ControlDialogs.h"
#include "EditEx.h"
#include "Item.h"
#include "ModalDialogs.h"
#include "Pipe.h"
#include "PipeHardDlg.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "Section.h"
#include "SegmentRows.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "TextError.h"
#include "UndoRecord.h"

// Counted from 1, with 0 for no choice yet. SelectFromCatalogue subtracts 1, so the first request
// starts with row -1, and a choice of row 4 is kept as 5.
int LastChosenCompenseRow = 0;

namespace {

// The value is only a filler: the ranges that use it have a high kind of 0, which means no upper
// limit.
constexpr float Inf = 0.0f;
// The list, pick and button handlers recognise their headers by these ids.
constexpr std::int32_t TypeId = 1278, StiffnessId = 1262, StressId = 1266, CatalogueId = 10203040;
// Each macro fills two neighbouring fields of TRowDef, the place and the offset. The offset is
// counted from the named struct and not from TCompense, so the place and the struct must match.
#define OWN(field) TRowPlace::Compense, offsetof(TCompenseAttrib, field)
#define STIFF(field) TRowPlace::Stiffness, offsetof(TCompenseStiffness, field)
#define VAR(field) TRowPlace::Variant, offsetof(TSegmentLoadValues, field)
// Covers both the unit group and the fixed unit text, so a table line that uses it has no separate
// unit entries.
#define DIAM ugDiameters, nullptr
// Fills Min, Max, LowKind and HighKind. A low kind of 2 excludes the 0 itself, 1 allows it, and 0
// sets no limit.
#define POSITIVE 0.0f, Inf, 2, 0
#define NONNEG 0.0f, Inf, 1, 0
#define NONE 0.0f, Inf, 0, 0

// There is no visibility function here because Update shows or hides this header itself.
const TRowDef LengthHeader = {"Длина", OWN(Length), itReal, isEdit, DIAM, POSITIVE, 0, 63, nullptr};
// The type is itNone because Update sets the list index and the text by hand.
const TRowDef TypeHeader = {"Тип", OWN(Type), itNone, isPickList, -1, nullptr, NONE, TypeId, 63, RowAlways};
// Strictly positive when docked; the dialog takes 0 as well (set in FillRows).
const TRowDef StiffnessRows[] = {
    {"На изгиб вокруг X'", STIFF(BendX), itReal, isEdit, ugAngularStiffness, nullptr, POSITIVE, 0, 63, RowAlways},
    {"На изгиб вокруг Y'", STIFF(BendY), itReal, isEdit, ugAngularStiffness, nullptr, POSITIVE, 0, 63, RowAlways},
    {"На кручение", STIFF(Torsion), itReal, isEdit, ugAngularStiffness, nullptr, POSITIVE, 0, 63, RowAlways},
    {"На растяжение", STIFF(Tension), itReal, isEdit, ugLinearStiffness, nullptr, POSITIVE, 0, 63, RowAlways},
    {"На сдвиг по X'", STIFF(ShearX), itReal, isEdit, ugLinearStiffness, nullptr, POSITIVE, 0, 63, RowAlways},
    {"На сдвиг по Y'", STIFF(ShearY), itReal, isEdit, ugLinearStiffness, nullptr, POSITIVE, 0, 63, RowAlways},
    {"Угол поворота локальных осей вокруг Z'", OWN(Angle), itReal, isEdit, -1, "град", -180.0f, 180.0f, 1, 1, 0, 63,
     RowAlways},
};
// The table has a seventh row, the rotation angle. Loops over this count leave it out, since it
// belongs to the joint and not to a variant, and its range and editing do not depend on the type.
constexpr int StiffnessCount = 6;
const TRowDef AreaHeader = {"Эффективная площадь", OWN(Acom), itReal, isEdit, ugArea, nullptr, NONNEG, 0, 63,
                            RowAlways};
const TRowDef TensionHeader = {"Предварительный натяг", OWN(Natag), itReal, isEdit, ugGeometry, nullptr, NONNEG, 0,
                               63, RowAlways};
// The product weight lies in the load variant's record and so changes with the variant; the other
// two are the joint's own.
const TRowDef WeightRows[] = {
    {"Материала", OWN(Wmat), itReal, isEdit, ugForce, nullptr, NONNEG, 0, 63, RowAlways},
    {"Изоляции", OWN(Wiso), itReal, isEdit, ugForce, nullptr, NONNEG, 0, 63, RowAlways},
    {"Продукта", VAR(PipeQpro), itReal, isEdit, ugForce, nullptr, NONNEG, 0, 63, RowAlways},
};
// No limits here, as a load may act in either direction along an axis.
const TRowDef LoadRows[] = {
    {"По оси X", VAR(PipeQ1), itReal, isEdit, ugDistributed, nullptr, NONE, 0, 63, RowAlways},
    {"По оси Y", VAR(PipeQ2), itReal, isEdit, ugDistributed, nullptr, NONE, 0, 63, RowAlways},
    {"По оси Z", VAR(PipeQ3), itReal, isEdit, ugDistributed, nullptr, NONE, 0, 63, RowAlways},
};
const TRowDef StressHeaderDef = {"Расчёт напряжений по РД 10-400-01", OWN(CalcStress), itNone, isPickList, -1,
                                 nullptr, NONE, StressId, 0, RowAlways};
const TRowDef StressRows[] = {
    {"Наружный диаметр", OWN(DAcom), itReal, isEdit, DIAM, POSITIVE, 0, 1, RowAlways},
    {"Внутренний диаметр", OWN(Dcom), itReal, isEdit, DIAM, POSITIVE, 0, 1, RowAlways},
    {"Толщина стенки", OWN(Scom), itReal, isEdit, DIAM, POSITIVE, 0, 1, RowAlways},
    {"Ширина гофра", OWN(Hcom), itReal, isEdit, DIAM, POSITIVE, 0, 1, RowAlways},
    {"Количество гофров", OWN(Ncom), itInteger, isEdit, -1, nullptr, POSITIVE, 0, 1, RowAlways},
};
// The closing 1 on the first two rows is the precision; the angle row keeps the default of -1.
// FillRows picks these rows by position.
const TRowDef AllowedRows[] = {
    {"Осевой ход", OWN(AllowStroke), itReal, isEdit, ugGeometry, nullptr, NONE, 0, 0, RowAlways, 1},
    {"Сдвиг", OWN(AllowShift), itReal, isEdit, ugGeometry, nullptr, NONE, 0, 0, RowAlways, 1},
    {"Угол", OWN(AllowAngle), itReal, isEdit, ugAngle, nullptr, NONE, 0, 0, RowAlways},
};
const TRowDef CasingHeader = {"Диаметр кожуха изоляции (для б/к прокладки)", OWN(Diso), itReal, isEdit, DIAM,
                              NONNEG, 0, 63, RowAlways};
// Takes the length from the array type, so a table can grow without a count to maintain, and a
// plain pointer does not compile.
template <class T, std::size_t N> constexpr std::size_t Count(const T (&)[N]) { return N; }

constexpr const char* StiffnessCaption = "Жёсткости";
constexpr const char* LoadCaption = "Дополнительная распределенная нагрузка";
// Indexed by list position minus 1: bellows, lens, then the same two with an intermediate insert.
// Position 4 gives kind 14.
constexpr std::int32_t LateralKinds[] = {3, 13, 4, 14};
// The order must agree with CompensatorTypeToIndex and CompensatorTypeFromIndex, since the picked
// position is converted to a type directly.
const char* const TypeEntries[] = {"Общего вида", "Осевой", "Угловой", "Сдвиговой"};

bool Given(std::int32_t value)
{
    return value != IntNotGiven;
}

// Turns a mismatch between the headers built and the headers walked into an exception instead of
// an access past the end.
CHeader* HeaderAt(TAttributeBox* box, int index)
{
    if (index < 0 || index >= box->GetHeaderCount())
        ThrowText("Нулевой список");
    return box->GetHeader(index);
}

// The kind of the stress calculation that follows a new type.
std::int32_t KindForType(std::int32_t type, std::int32_t kind)
{
    // A kind that is not given, or 0 for no calculation, stays as it is whatever the new type.
    if (!Given(kind) || kind <= 0)
        return kind;
    // Kinds from 10 up are the lens ones, and a change of type keeps that choice: 11 becomes 12
    // for an angular joint, and 1 becomes 2. An insert is not carried over: 14 gives 13 when the
    // type becomes lateral.
    const bool lens = kind >= 10;
    switch (type) {
    case CompensatorAxial: return lens ? 11 : 1;
    case CompensatorAngular: return lens ? 12 : 2;
    case CompensatorLateral: return lens ? 13 : 3;
    case CompensatorGeneral: return 0;
    default: return kind;
    }
}

// Other selected segments are passed over. The pointers still belong to the document, so the list
// must not outlive the selection it was made from.
std::vector<TCompense*> SelectedJoints(const TPipelineDoc& document)
{
    std::vector<TCompense*> joints;
    for (TSegment* segment : document.GetSelectedSegments())
        if (auto* joint = dynamic_cast<TCompense*>(segment))
            joints.push_back(joint);
    return joints;
}

// A pipe or an elbow starts at the vertex before the joint or after it.
bool HasPipeBeside(const TCompense& joint)
{
    const TSuperElement* run = joint.GetRun();
    if (run == nullptr)
        return false;
    // A negative index means there is no vertex on that side. One matching neighbour is enough.
    for (std::int32_t at : {run->FindVertexBefore(joint.GetStartIndex()), run->FindVertexAfter(joint.GetStartIndex())})
        if (at >= 0)
            if (const TSection* section = run->GetSection(at))
                if (dynamic_cast<const TPipe*>(section->Segment) != nullptr)
                    return true;
    return false;
}

// Torsion is left out because TakeCatalogueValues stores 0 for it; the catalogue's own value never
// reaches a joint.
bool SameStiffness(const TCompenseStiffness& a, const TCompenseStiffness& b)
{
    return a.BendX == b.BendX && a.BendY == b.BendY && a.Tension == b.Tension && a.ShearX == b.ShearX &&
           a.ShearY == b.ShearY;
}

// Whether the joint differs from the catalogue joint in what the catalogue gives.
bool DiffersFromCatalogue(const TCompense& joint, const TCompense& found)
{
    if (joint.GetLength() != found.Length || joint.Wmat != found.Wmat || joint.Type != found.Type ||
        joint.Acom != found.Acom || joint.AllowStroke != found.AllowStroke || joint.AllowAngle != found.AllowAngle ||
        joint.AllowShift != found.AllowShift)
        return true;
    // Each variant's record is compared with the one catalogue record, so a single differing
    // variant is enough. The caller must make sure that found has a record.
    for (const TCompenseStiffness& record : joint.Stiffness)
        if (!SameStiffness(record, found.Stiffness[0]))
            return true;
    return false;
}

// The catalogue's values into the joint copy: every record the catalogue's
// one without torsion.
void TakeCatalogueValues(TCompense& copy, const TCompense& found)
{
    // The length is not taken here: a docked page changes it through SetLength on the joint, while
    // an embedded one writes it into its copy.
    copy.Wmat = found.Wmat;
    copy.Type = found.Type;
    copy.Acom = found.Acom;
    copy.AllowStroke = found.AllowStroke;
    copy.AllowAngle = found.AllowAngle;
    copy.AllowShift = found.AllowShift;
    // Changed on a local copy, so that the catalogue joint stays as it was for the next joint in
    // the caller's loop.
    TCompenseStiffness record = found.Stiffness[0];
    record.Torsion = 0.0f;
    for (TCompenseStiffness& own : copy.Stiffness)
        own = record;
}

} // namespace

TCompensePage::TCompensePage(QWidget* owner) : TElementPage(owner, "Компенсатор", 101760, new TCompense(), true)
{
    // Without a pipeline the count is 0 and the copy gets a single record, which FillRows needs
    // for binding its rows.
    const TPipeline* pipeline = GetRowPipeline();
    const int variants = pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0;
    // One load and one stiffness record per variant, at least one.
    GetJointCopy()->SetVariantCount(variants > 0 ? variants : 1);
}

TCompense* TCompensePage::GetJointCopy() const
{
    return static_cast<TCompense*>(GetCopy());
}

bool TCompensePage::FillRows()
{
    TCompense& joint = *GetJointCopy();
    // The tables bind rows to the first load record and the first stiffness record, so neither
    // array may be empty.
    if (joint.Loads.IsEmpty() || joint.Stiffness.empty())
        ThrowText("Нарушение дипазона");
    const bool dialog = IsEmbedded();
    AddDefinedHeader(AttributeBox, LengthHeader, joint);
    AddDefinedHeader(AttributeBox, TypeHeader, joint);
    // A button only when docked, because TakePipeStiffness does nothing on an embedded page.
    StiffnessHeader = AttributeBox->AddHeader(StiffnessCaption, dialog ? isNone : isButton, itNone, nullptr, 1.0f);
    StiffnessHeader->Id = StiffnessId;
    if (!dialog)
        StiffnessHeader->SetText(">>");
    AddDefinedRows(StiffnessHeader, StiffnessRows, Count(StiffnessRows), joint);
    for (int i = 0; i < StiffnessCount; ++i)
        StiffnessHeader->GetItem(i)->SetRealRange(0.0f, Inf, dialog ? 1 : 2, 0);
    AddDefinedHeader(AttributeBox, AreaHeader, joint);
    AddDefinedHeader(AttributeBox, TensionHeader, joint);
    CHeader* weights = AttributeBox->AddHeader("Вес", isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(weights, WeightRows, Count(WeightRows), joint);
    CHeader* loads = AttributeBox->AddHeader(LoadCaption, isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(loads, LoadRows, Count(LoadRows), joint);
    loads->SetExpanded(false);
    StressHeader = AddDefinedHeader(AttributeBox, StressHeaderDef, joint);
    AddDefinedRows(StressHeader, StressRows, Count(StressRows), joint);
    CHeader* allowed = AttributeBox->AddHeader("Допускаемые перемещения", isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(allowed, AllowedRows, Count(AllowedRows), joint);
    // These three are kept for UpdateRowStates, which shows each by joint type. Their order is
    // that of AllowedRows.
    StrokeRow = allowed->GetItem(0);
    ShiftRow = allowed->GetItem(1);
    AngleRow = allowed->GetItem(2);
    AddDefinedHeader(AttributeBox, CasingHeader, joint);
    CHeader* catalogue = AttributeBox->AddHeader("Выбор из БД", isButton, itNone, nullptr, 1.0f);
    catalogue->SetText(">>");
    catalogue->Id = CatalogueId;
    // Added after the joint's own headers, so that the positions Update counts are the same
    // whether the page is docked or embedded.
    if (!dialog)
        AddSegmentRows(AttributeBox, joint, GetSoilCopy(), true);
    AttributeBox->Rebuild();
    return AttributeBox->CreateEditors(7);
}

void TCompensePage::Update()
{
    TCompense& joint = *GetJointCopy();
    const TRowContext context = MakeRowContext(joint);
    const int v = context.Variant;
    // The variant indexes two arrays of separate length, so it is checked against both.
    if (v < 0 || v >= joint.GetStiffnessCount() || v >= joint.Loads.GetCount())
        ThrowText("Нарушение дипазона");
    // Each step must match one AddHeader or AddDefinedHeader call in FillRows, in the same order.
    // A header added there and not here would shift the ones after it.
    int cursor = 0;
    CHeader* length = HeaderAt(AttributeBox, cursor++);
    LoadDefinedHeader(AttributeBox, length, LengthHeader, joint, context);
    // Must follow the load, so that this choice of visibility is the one that stands.
    AttributeBox->SetItemVisible(length, IsEmbedded());
    CHeader* type = HeaderAt(AttributeBox, cursor++);
    type->SetIntValue(CompensatorTypeToIndex(joint.Type), false);
    // Stays empty when the selected joints have no common given type, which leaves the header's
    // text blank.
    char name[64] = "";
    if (Given(joint.Type))
        GetCompensatorTypeName(joint.Type, name, sizeof name);
    type->SetText(name);
    CHeader* stiffness = HeaderAt(AttributeBox, cursor++);
    SetVariantCaption(stiffness, StiffnessCaption, v);
    LoadDefinedRows(AttributeBox, stiffness, StiffnessRows, Count(StiffnessRows), joint, context);
    // Repeats the captions for the six stiffnesses with the variant's index; the angle row keeps
    // the caption without one.
    for (int i = 0; i < StiffnessCount; ++i)
        SetVariantCaption(stiffness->GetItem(i), StiffnessRows[i].Caption, v);
    LoadDefinedHeader(AttributeBox, HeaderAt(AttributeBox, cursor++), AreaHeader, joint, context);
    LoadDefinedHeader(AttributeBox, HeaderAt(AttributeBox, cursor++), TensionHeader, joint, context);
    LoadDefinedRows(AttributeBox, HeaderAt(AttributeBox, cursor++), WeightRows, Count(WeightRows), joint, context);
    CHeader* loads = HeaderAt(AttributeBox, cursor++);
    SetVariantCaption(loads, LoadCaption, v);
    LoadDefinedRows(AttributeBox, loads, LoadRows, Count(LoadRows), joint, context);
    CHeader* stress = HeaderAt(AttributeBox, cursor++);
    LoadDefinedRows(AttributeBox, stress, StressRows, Count(StressRows), joint, context);
    stress->SetIntValue(joint.CalcStress, false);
    char number[16] = "";
    if (Given(joint.CalcStress))
        std::snprintf(number, sizeof number, "%d", joint.CalcStress);
    const char* kindName = GetCompensatorStressName(joint.CalcStress);
    // Falls back in steps: the name of the kind, its number when it has no name, and an empty text
    // when it is not given.
    stress->SetText(kindName[0] != '\0' ? kindName : number);
    LoadDefinedRows(AttributeBox, HeaderAt(AttributeBox, cursor++), AllowedRows, Count(AllowedRows), joint, context);
    LoadDefinedHeader(AttributeBox, HeaderAt(AttributeBox, cursor++), CasingHeader, joint, context);
    if (!IsEmbedded())
        LoadSegmentRows(AttributeBox, joint, GetSoilCopy());
    // Comes after the loads above, whose tables declare the rows as always shown, so that the
    // joint type has the last word.
    UpdateRowStates();
    AttributeBox->viewport()->update();
}

// Sets what depends on the type and the stress kind. PickStressKind calls it without a full
// Update, so it must not count on one following.
void TCompensePage::UpdateRowStates()
{
    const TCompense& joint = *GetJointCopy();
    const std::int32_t t = joint.Type, k = joint.CalcStress;
    const bool given = Given(t);
    // In the order of StiffnessRows. Type 2 opens the two bending rows, type 1 tension, type 4 the
    // two shears, and type 15 all six; torsion opens for 15 alone. With no given type the six are
    // read-only.
    const bool free[StiffnessCount] = {
        given && (t == 2 || t == 15), given && (t == 2 || t == 15), given && t == 15,
        given && (t == 1 || t == 15), given && (t == 4 || t == 15), given && (t == 4 || t == 15)};
    for (int i = 0; i < StiffnessCount; ++i)
        StiffnessHeader->GetItem(i)->SetReadOnly(!free[i]);
    AttributeBox->SetItemVisible(StressHeader, given && t != 15);
    // The dimensions serve the stress calculation, so they stay hidden while its kind is 0 or not
    // given.
    for (int i = 0; i < StressHeader->GetCount(); ++i)
        AttributeBox->SetItemVisible(StressHeader->GetItem(i), Given(k) && k != 0);
    AttributeBox->SetItemVisible(StrokeRow, t == 1 || t == 15);
    AttributeBox->SetItemVisible(ShiftRow, t == 4 || t == 15);
    AttributeBox->SetItemVisible(AngleRow, t == 2 || t == 15);
    if (!IsEmbedded())
        LoadSegmentRows(AttributeBox, *GetJointCopy(), GetSoilCopy());
}

void TCompensePage::ApplyToElement(TElement* element)
{
    // An element that is not an expansion joint is left untouched.
    auto* joint = dynamic_cast<TCompense*>(element);
    if (joint == nullptr)
        return;
    joint->AssignGiven(GetJointCopy());
    // The product weight and the loads are edited here too, in dialog mode as
    // docked: they go with the joint's own values.
    AssignGivenVariantLoads(*joint, *GetJointCopy());
}

bool TCompensePage::AttributeBoxEditExit(CItem* item, const char* text, bool& accept)
{
    // The shared segment rows get the first chance, and only when docked, as an embedded page
    // never adds them. What they do not claim goes through the common edit path.
    if (!IsEmbedded() &&
        SegmentRowsEditExit(AttributeBox, *GetJointCopy(), GetSoilCopy(), item, text, GetCaption().c_str(), accept))
        return true;
    EditExitPattern(item, text, accept, GetCopy(), true);
    return true;
}

bool TCompensePage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    if (!IsEmbedded() && SegmentRowsCreateList(AttributeBox, *GetJointCopy(), GetSoilCopy(), item, list))
        return true;
    const TCompense& joint = *GetJointCopy();
    if (item->Id == TypeId) {
        for (const char* entry : TypeEntries)
            list->AddEntry(entry);
        // The index was stored in the header by Update, so the list opens on the type now shown.
        list->setCurrentRow(item->GetIntValue());
        return true;
    }
    // The stress kinds on offer depend on the type, so without a given type there is no list.
    if (item->Id != StressId || !Given(joint.Type))
        return false;
    list->AddEntry("Нет");
    list->AddEntry("Сильфонный");
    list->AddEntry("Линзовый");
    // Only this type has kinds with an insert, so positions 3 and 4 exist for it alone.
    // PickStressKind relies on this order.
    if (joint.Type == CompensatorLateral) {
        list->AddEntry("Сильфонный с промежуточной вставкой");
        list->AddEntry("Линзовый с промежуточной вставкой");
    }
    const std::int32_t k = joint.CalcStress;
    // The reverse of the mapping in PickStressKind: kind 12 selects row 2, kind 14 row 4, and an
    // unknown kind gives -1.
    const int selected = k == 0 ? 0 : k >= 1 && k <= 3 ? 1 : k >= 11 && k <= 13 ? 2 : k == 4 ? 3 : k == 14 ? 4 : -1;
    // A kind that does not fit the type can point past the list: kind 4 on an axial joint gives 3
    // while there are three entries, so nothing is selected.
    if (selected >= 0 && selected < list->count())
        list->setCurrentRow(selected);
    return true;
}

bool TCompensePage::PickType(int index)
{
    TCompense& joint = *GetJointCopy();
    const std::int32_t type = CompensatorTypeFromIndex(index);
    // Picking the type already set succeeds without touching the document.
    if (type == joint.Type)
        return true;
    // The whole stiffness array is saved as well, because ApplyTypeMaskToAll works on the records
    // of all variants and a refusal must undo that too.
    const std::int32_t oldType = joint.Type, oldKind = joint.CalcStress;
    const std::vector<TCompenseStiffness> oldStiffness = joint.Stiffness;
    joint.Type = type;
    joint.CalcStress = KindForType(type, joint.CalcStress);
    joint.ApplyTypeMaskToAll();
    // A refused pick only keeps the list's old entry, with no balloon.
    if (!ApplyCopy(&joint, 63, true, true)) {
        // Puts back the three parts changed above, so the copy again agrees with the rows on
        // screen.
        joint.Type = oldType;
        joint.CalcStress = oldKind;
        joint.Stiffness = oldStiffness;
        return false;
    }
    UpdateRowStates();
    Update();
    return true;
}

bool TCompensePage::PickStressKind(CItem* item, int index)
{
    TCompense& joint = *GetJointCopy();
    const std::int32_t t = joint.Type, old = joint.CalcStress;
    // Starts from the old kind, so a position that fits no case below changes nothing. On a
    // lateral joint position 3 gives 4; on an axial one position 2 gives 11.
    std::int32_t k = old;
    if (index == 0)
        k = 0;
    else if (t == CompensatorAxial)
        k = index == 1 ? 1 : 11;
    else if (t == CompensatorAngular)
        k = index == 1 ? 2 : 12;
    else if (t == CompensatorLateral && index >= 1 && index <= 4)
        k = LateralKinds[index - 1];
    joint.CalcStress = k;
    // A refused pick only keeps the list's old entry, with no balloon.
    if (!ApplyCopy(&joint, 63, true, true)) {
        joint.CalcStress = old;
        return false;
    }
    // Done only after the copy was applied; the header gets its new number and text here since no
    // full Update follows.
    item->SetIntValue(k, false);
    item->SetText(GetCompensatorStressName(k));
    UpdateRowStates();
    return true;
}

bool TCompensePage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    if (!IsEmbedded() &&
        SegmentRowsPickListClick(AttributeBox, *GetJointCopy(), GetSoilCopy(), item, list, accept))
        return true;
    const int picked = list->currentRow();
    if (item->Id == TypeId) {
        // The current row is -1 when nothing is selected, which counts as a refusal.
        accept = picked >= 0 && PickType(picked);
        return true;
    }
    if (item->Id == StressId && Given(GetJointCopy()->Type)) {
        accept = picked >= 0 && PickStressKind(item, picked);
        return true;
    }
    return false;
}

bool TCompensePage::AttributeBoxBtnClick(CItem* item)
{
    if (!IsEmbedded() &&
        SegmentRowsBtnClick(AttributeBox, *GetJointCopy(), GetSoilCopy(), item, GetCaption().c_str(), false))
        return true;
    if (item->Id == StiffnessId) {
        // The click counts as handled even when nothing was taken, so the result is not passed on.
        TakePipeStiffness();
        return true;
    }
    if (item->Id == CatalogueId) {
        SelectFromCatalogue();
        return true;
    }
    return false;
}

// Gives each selected joint the stiffness of its own adjoining pipe, for the current variant only.
// Returns true only if at least one joint was changed.
bool TCompensePage::TakePipeStiffness()
{
    TPipelineDoc* document = GetPageDocument();
    if (IsEmbedded() || document == nullptr)
        return false;
    const int v = document->CurrentVariant;
    const std::vector<TCompense*> joints = SelectedJoints(*document);
    TCompenseStiffness first;
    bool found = false;
    // The first joint with a pipe supplies the figures for the dialog. They are for display: the
    // loop below asks again for each joint.
    for (TCompense* joint : joints)
        if (joint->GetPipeStiffness(first)) {
            found = true;
            break;
        }
    if (!found) {
        ShowAppMessage("Пристыкованные трубы не найдены!", nullptr, mbOk | mbIconWarning);
        return false;
    }
    const TPipeHardValues shown = {first.BendX, first.Torsion, first.Tension, first.ShearX};
    if (RunPipeHardDlg(shown) != ModalResultOk)
        return false;
    std::unique_ptr<TUndoRecord> record;
    TCompense& copy = *GetJointCopy();
    bool changed = false;
    for (TCompense* joint : joints) {
        // A scratch joint takes over this joint's data and variant count, and then only the
        // current variant's stiffness is replaced, so the comparison below sees nothing but that
        // change.
        TCompense temporary;
        temporary.SetVariantCount(joint->Loads.GetCount());
        temporary.AssignCompensatorData(joint);
        if (v < 0 || v >= temporary.GetStiffnessCount())
            ThrowText("Нарушение дипазона");
        TCompenseStiffness& own = temporary.Stiffness[static_cast<std::size_t>(v)];
        if (!joint->GetPipeStiffness(own))
            continue;
        // Applied before the comparison, so that a difference only in stiffnesses the type masks
        // out does not count as a change.
        temporary.ApplyTypeMask(v);
        if (temporary.MatchesGiven(joint))
            continue;
        // Created at the first real change, so a run that changes nothing keeps the calculated
        // results. A refusal to discard them therefore ends the method before any joint has been
        // altered.
        if (!record) {
            if (!document->DiscardResults(63, true))
                return false;
            document->SetModified(1);
            document->SetStaleResults(63);
            record = std::make_unique<TUndoRecord>();
        }
        // The values are assigned only once ApplyGiven, which also receives the undo record, has
        // accepted them.
        if (joint->ApplyGiven(&temporary, record.get(), 63))
            joint->AssignGiven(&temporary);
        // The page shows the stiffness of the first changed joint; later ones do not overwrite it.
        if (!changed && v < copy.GetStiffnessCount())
            copy.Stiffness[static_cast<std::size_t>(v)] = own;
        changed = true;
    }
    // The document takes over the record through release(); an empty one is destroyed here
    // instead.
    if (record && !record->IsEmpty())
        document->AddUndoRecord(record.release());
    if (changed)
        Update();
    return changed;
}

// Opens the catalogue with a search key of diameter and wall thickness and takes over the chosen
// joint. An embedded page changes only its copy; a docked one changes the selected joints.
bool TCompensePage::SelectFromCatalogue()
{
    TCompense& copy = *GetJointCopy();
    TPipelineDoc* document = GetPageDocument();
    const bool docked = !IsEmbedded() && document != nullptr;
    std::vector<TCompense*> joints;
    // An embedded page searches by the key set from outside; a docked one replaces it with the
    // adjoining pipes' sizes.
    float key[2] = {SearchKey[0], SearchKey[1]};
    if (docked) {
        joints = SelectedJoints(*document);
        key[0] = key[1] = 0.0f;
        bool first = true;
        for (TCompense* joint : joints) {
            const TSuperElement* run = joint->GetRun();
            if (run == nullptr)
                continue;
            TPipe before, after;
            // Cleared first, so that a 0 afterwards means that no size was found on that side.
            before.Dh = before.S = after.Dh = after.S = 0.0f;
            run->GetAdjacentPipeData(joint->GetStartIndex(), before, after);
            if (first) {
                // The side before the joint is used only if both its sizes are known; otherwise
                // both come from the side after it, never one from each.
                const TPipe& side = before.Dh != 0.0f && before.S != 0.0f ? before : after;
                key[0] = side.Dh;
                key[1] = side.S;
                first = false;
            }
            // Different sizes on the two sides clear that part of the key: diameters of 219 and
            // 159 give 0, while equal thicknesses keep theirs.
            if (before.Dh != 0.0f && after.Dh != 0.0f && before.Dh != after.Dh)
                key[0] = 0.0f;
            if (before.S != 0.0f && after.S != 0.0f && before.S != after.S)
                key[1] = 0.0f;
            // A key once cleared is not filled again, so there is no point in looking at further
            // joints.
            if (key[0] == 0.0f || key[1] == 0.0f)
                break;
        }
    }
    TCompense found;
    // Emptied so that a result without a stiffness record can be recognised after the dialog; the
    // code below reads record 0.
    found.Stiffness.clear();
    TDetailSortRequest request;
    request.Kind = 17;
    request.InitialRow = LastChosenCompenseRow - 1;
    request.SearchKey[0] = key[0];
    request.SearchKey[1] = key[1];
    request.Target = &found;
    if (GetModalDialogs().RunDetailSortDlg(request) != ModalResultOk)
        return false;
    LastChosenCompenseRow = request.InitialRow + 1;
    if (found.Stiffness.empty())
        ThrowText("Нарушение дипазона");
    if (!docked) {
        TakeCatalogueValues(copy, found);
        copy.Length = found.Length;
        Update();
        return true;
    }
    std::unique_ptr<TUndoRecord> record;
    for (TCompense* joint : joints) {
        // Joints that already match are skipped before the results are discarded, so choosing the
        // same entry again costs nothing.
        if (!DiffersFromCatalogue(*joint, found))
            continue;
        if (!document->DiscardResults(63, true))
            return false;
        if (!HasPipeBeside(*joint))
            continue;
        if (!record)
            record = std::make_unique<TUndoRecord>();
        // The length goes first because it can fail. The joint then keeps its other values too,
        // and the loop moves on to the next one.
        if (!joint->SetLength(found.Length, record.get())) {
            ShowTrayBalloon("Не удалось изменить длину компенсатора!", nullptr, 2);
            continue;
        }
        // The page's copy carries the values to the joint, so it is filled again for each joint
        // that gets this far.
        TakeCatalogueValues(copy, found);
        if (joint->ApplyGiven(&copy, record.get(), 63))
            joint->AssignGiven(&copy);
    }
    // Runs after the loop, once for all the new lengths, and before the page, the scenes and the
    // views are refreshed.
    document->ProcessRunsWithListing();
    Update();
    GetShellServices().UpdateDocumentScenes();
    document->UpdateAllViews(4096, 0);
    // The document is marked as changed only if something was recorded, so a choice that altered
    // no joint leaves it unmodified.
    if (record && !record->IsEmpty()) {
        document->AddUndoRecord(record.release());
        document->SetModified(1);
        document->SetStaleResults(63);
    }
    return true;
}
