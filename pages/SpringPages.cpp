/*
 * Builds the property pages of the spring hanger and the spring support, whose rows point straight
 * into the working copy of the element. FillRows creates the rows once; Update then rebinds,
 * reloads and redraws them from the copy, and ApplyTypeRules hides or locks rows by spring type. A
 * pick writes the copy first and passes it to ApplyCopy; if that returns false, the rows are
 * reread from the copy. Choosing a type also clears the chain number and goes on to the catalogue,
 * whose result passes through ApplyChosen. The base class holds the shared rows, and the two
 * derived pages add their own rows, type rules and catalogue steps.
 */
#include "SpringPages.h"

#include <QWidget>

#include "AttributeBox.h"
#include "ControlDialogs.h"
#include "EditEx.h"
#include "Item.h"
#include "Prug.h"
#include "SpringCatalogueChooser.h"
#include "SpringTable.h"
#include "SpringTables.h"
#include "TextError.h"
#include "UnitGroup.h"
#include "UpOpor.h"

// Besides supplying the texts, the address of this array tells PositionOf and CodeAt which code
// mapping to use, so the hanger page must be given this very array and not a duplicate. The order
// must agree with HangerSortIndex and HangerSortByIndex.
const TSpringRange PrugRanges[8] = {
    {"ОСТ 108.764.01-80", "ОСТ 108.764.01-80"},
    {"ОСТ 24.125.109-01", "ОСТ 24.125.109-01"},
    {"МВН 049-63", "МВН 049-63"},
    {"\"Спецпружины\"", "\"Спецпружины\""},
    {"Постоянного усилия", "Постоянного усилия"},
    {"Пользователя", "Пользователя"},
    {"LISEGA", "LISEGA"},
    {"Постоянного усилия LISEGA", "Пружины постоянного усилия LISEGA"},
};

// The order must agree with SpringStandardIndex and SpringStandardByIndex, because a list position
// is turned into a type code by them and not by the text.
const TSpringRange UpOporRanges[3] = {
    {"ОСТ 108.764.01-80", "ОСТ 108.764.01-80"},
    {"ОСТ 24.125.109-01", "ОСТ 24.125.109-01"},
    {"Пользователя", "Пользователя"},
};

namespace {
// Serves both as the mask handed to ApplyCopy after a pick and as the Code of the editable rows.
constexpr int AllMask = 63;
// The support type without a catalogue: its stiffness is typed by hand, while for other types the
// stiffness row is read-only.
constexpr int UserSupportType = 5010;
// The index in both flag arrays is the stored flag value, 0 or 1, and also the position in the
// pick list, so the order cannot change without changing the meaning of saved data.
const char* const SizingTexts[2] = {"Нет", "Да"};
const char* const TestStateTexts[2] = {"Заклинена", "Распущена"};
// The index is also the index into Values of a displacement record, so 2 is the vertical axis that
// the hanger page uses alone.
const char* const LinearNames[3] = {"По оси X", "По оси Y", "По оси Z"};
constexpr const char* LoadCaption = "Рабочая нагрузка";
constexpr const char* ConstantLoadCaption = "Постоянное усилие";
constexpr const char* SpecialCaption = "Характеристики спецпружины";

// Checks the variant index before touching the raw data. With two records, 0 and 1 pass while -1
// and 2 end in ThrowText; an empty array refuses even 0.
template <class Array> auto& RecordOf(Array& records, int variant)
{
    if (variant < 0 || variant >= records.GetCount())
        ThrowText("Нарушение дипазона");
    return records.GetData()[variant];
}

// A flag shown as one of two texts, empty when not given.
void ShowFlag(CItem* row, std::int32_t value, const char* const texts[2])
{
    // The marker is kept as the row's integer, so a flag that was not given stays distinct from
    // "Нет", which is 0.
    if (value == IntNotGiven) {
        row->SetIntValue(IntNotGiven, false);
        row->SetText("");
        return;
    }
    // Any nonzero value counts as 1, which keeps the index inside the two texts.
    row->SetIntValue(value != 0 ? 1 : 0, false);
    row->SetText(texts[value != 0 ? 1 : 0]);
}

// The types whose catalogue pick yields a stiffness and a single chain number. The hanger's
// ChooseFromCatalogue handles the types with a multipart code separately.
bool IsHangerTableType(std::int32_t type)
{
    return type == HangerTypeOst80 || type == HangerTypeMvn || type == HangerTypeSpecial || type == HangerTypeOst01;
}
} // namespace

TSpringPage::TSpringPage(QWidget* owner, const char* caption, int helpContext, TElement* copy,
                         const TSpringRange* ranges, int rangeCount)
    : TOporPage(owner, caption, helpContext, copy), Ranges(ranges), RangeCount(rangeCount)
{
}

// The cast is unchecked and relies on the derived constructors, which pass a TPrug or a TUpOpor as
// the copy.
TBasePrug* TSpringPage::Spring() const
{
    return static_cast<TBasePrug*>(GetCopy());
}

int TSpringPage::PositionOf(std::int32_t type) const
{
    return Ranges == PrugRanges ? HangerSortIndex(type) : SpringStandardIndex(type);
}

std::int32_t TSpringPage::CodeAt(int position) const
{
    return Ranges == PrugRanges ? HangerSortByIndex(position) : SpringStandardByIndex(position);
}

// Clamps the current unit to the two values the catalogue request uses: a missing group or a
// negative index gives 0, and an index of 3 gives 1.
int TSpringPage::StiffnessUnitIndex()
{
    const CUnitGroup* group = FindUnits("Линейные жесткости");
    const int index = group != nullptr ? group->GetCurrent() : 0;
    return index > 1 ? 1 : index < 0 ? 0 : index;
}

// Creates the row, binds it to data and registers it for unit refresh. A lowKind of 0 sets no
// range, a negative precision leaves the default, and null units keep the row out of UnitRows, so
// a caller may set a fixed unit itself. Data may be null when AddVariantRow binds the row
// afterwards.
CItem* TSpringPage::AddReal(CHeader* group, const char* name, float* data, const char* units, int lowKind,
                            float low, int precision)
{
    CItem* row = group != nullptr ? group->AddItem(name, isEdit, itReal, "", 1.0f)
                                  : AttributeBox->AddHeader(name, isEdit, itReal, "", 1.0f);
    if (lowKind != 0)
        row->SetRealRange(low, 0.0f, lowKind, 0);
    if (precision >= 0)
        row->SetPrecision(precision);
    row->SetData(data);
    row->Code = AllMask;
    if (units != nullptr)
        UnitRows.emplace_back(row, units);
    return row;
}

// Binds the row to variant 0 at once, so the element must already have a record there; Update
// later moves it to the current variant. An empty field means that only the caption follows the
// variant, as for the heading of the special spring group.
void TSpringPage::AddVariantRow(CItem* row, const char* name, std::function<float*(int variant)> field)
{
    if (field)
        row->SetData(field(0));
    VariantRows.push_back({row, name, std::move(field)});
}

void TSpringPage::AddHead()
{
    TBasePrug* copy = Spring();
    Type = AttributeBox->AddHeader("Тип пружины", isPickList, itInteger, nullptr, 1.0f);
    Type->Id = 1;
    Type->Code = AllMask;
    Catalogue = AttributeBox->AddHeader("Выбор из БД", isButton, itNone, nullptr, 1.0f);
    Catalogue->SetText(">>");
    Catalogue->Id = 2;
    Sizing = AttributeBox->AddHeader("Подбор", isPickList, itInteger, nullptr, 1.0f);
    Sizing->Id = 3;
    Sizing->Code = AllMask;
    // The downcast holds because a null group makes AddReal create the row with AddHeader.
    Stiffness = static_cast<CHeader*>(
        AddReal(nullptr, "Жёсткость цепи", &copy->ChainStiffness, "Линейные жесткости", 1, 0.0f, -1));
    Load = static_cast<CHeader*>(AddReal(nullptr, LoadCaption, &copy->WorkingLoad, "Сила", 1, 0.0f, -1));
    Rods = AttributeBox->AddHeader("Количество тяг", isEdit, itInteger, "", 1.0f);
    // The lower bound is 0 of kind 2, the same kind that the rod length uses for its bound.
    Rods->SetIntRange(0, 0, 2, 0);
    Rods->SetData(&copy->RodCount);
    Rods->Code = AllMask;
}

void TSpringPage::AddTail()
{
    TBasePrug* copy = Spring();
    AddReal(nullptr, "Коэффициент запаса по нагрузке", &copy->LoadSafetyFactor, nullptr, 1, 1.0f, -1);
    // Passing no unit group keeps the row out of UnitRows, so the percent sign set below is not
    // replaced when Update refreshes units.
    CItem* change = AddReal(nullptr, "Изменение нагрузки", &copy->LoadChange, nullptr, 2, 0.0f, -1);
    change->SetUnits("%", 1.0f);
    TestState = AttributeBox->AddHeader("Состояние при испытаниях", isPickList, itInteger, nullptr, 1.0f);
    TestState->Id = 4;
    TestState->Code = AllMask;
}

// Order matters: variant rows are pointed at the current record and units are set before the
// values are loaded, otherwise the rows would show the previous variant or unit. Type rules come
// last, once the rows hold the values of the copy.
void TSpringPage::Update()
{
    // Type is null until FillRows has run AddHead, so an earlier call has no rows to refresh.
    if (Type == nullptr)
        return;
    TBasePrug* copy = Spring();
    const int variant = CurrentVariantIndex();
    for (const TVariantRow& row : VariantRows) {
        if (row.Field)
            row.Item->SetData(row.Field(variant));
        SetVariantCaption(row.Item, row.Name, variant);
    }
    for (const auto& [row, units] : UnitRows)
        SetUnitsOf(row, units);
    // Headers can be editable themselves, as the stiffness and load are, so both the header and
    // its child rows are loaded. Pick lists are skipped here and filled from the codes below.
    for (int i = 0; i < AttributeBox->GetHeaderCount(); ++i) {
        CHeader* header = AttributeBox->GetHeader(i);
        if (header->GetStyle() == isEdit)
            header->LoadFromData();
        header->ForEach([](CItem* row) {
            if (row->GetStyle() == isEdit)
                row->LoadFromData();
        });
    }
    // Three cases follow: a type not given shows an empty text, a known one shows its Display
    // text, and a code outside the list shows "Неизвестный" on the hanger page with its 8 ranges
    // but nothing on the support page.
    const int position = PositionOf(copy->SpringType);
    Type->SetIntValue(position, false);
    if (copy->SpringType == IntNotGiven)
        Type->SetText("");
    else if (position >= 0)
        Type->SetText(Ranges[position].Display);
    else
        Type->SetText(RangeCount == 8 ? "Неизвестный" : "");
    ShowFlag(Sizing, copy->SelectionFlag, SizingTexts);
    ShowFlag(TestState, copy->TestState, TestStateTexts);
    ApplyTypeRules();
    AttributeBox->viewport()->update();
}

bool TSpringPage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    if (item == Type) {
        list->clear();
        for (int i = 0; i < RangeCount; ++i)
            list->AddEntry(Ranges[i].Item);
        // A stored position outside the list selects no entry, so an unknown type does not appear
        // as one of the ranges.
        list->setCurrentRow(item->GetIntValue() >= 0 && item->GetIntValue() < RangeCount ? item->GetIntValue() : -1);
        return true;
    }
    if (item == Sizing)
        return FillList(item, list, SizingTexts, 2);
    if (item == TestState)
        return FillList(item, list, TestStateTexts, 2);
    return false;
}

// Returns true when the click has been dealt with, even if nothing was picked. Type picks go to
// PickType, because they change several fields and open the catalogue; the two flags are written
// to the copy and applied here.
bool TSpringPage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    const int position = list->currentRow();
    if (position < 0) {
        accept = false;
        return true;
    }
    if (item == Type) {
        PickType(position, accept);
        return true;
    }
    if (item != Sizing && item != TestState)
        return false;
    // A reference into the copy, so the ShowFlag call after a successful ApplyCopy displays what
    // the copy holds then.
    std::int32_t& field = item == Sizing ? Spring()->SelectionFlag : Spring()->TestState;
    field = position != 0 ? 1 : 0;
    accept = false;
    if (!ApplyCopy(GetCopy(), AllMask, false)) {
        // Refused (the copy is the selection's again) or nothing differed.
        Update();
        return true;
    }
    ShowFlag(item, field, item == Sizing ? SizingTexts : TestStateTexts);
    return true;
}

// The pick is applied inside ChooseFromCatalogue; the result is false for the catalogue button as
// well as for other rows.
bool TSpringPage::AttributeBoxBtnClick(CItem* item)
{
    if (item != Catalogue)
        return false;
    ChooseFromCatalogue(true);
    return false;
}

// With apply false the values stay in the copy and only a repaint is requested. In embedded mode
// the short circuit skips ApplyCopy and counts as success, so the two rows a catalogue can change
// are reloaded. If ApplyCopy returns false, a full Update is needed, since the copy may differ
// from the rows in other fields too.
bool TSpringPage::ApplyChosen(bool apply)
{
    if (!apply) {
        AttributeBox->viewport()->update();
        return false;
    }
    const bool applied = IsEmbedded() || ApplyCopy(GetCopy(), AllMask, false);
    if (applied) {
        Stiffness->LoadFromData();
        Load->LoadFromData();
    } else {
        Update();
    }
    AttributeBox->viewport()->update();
    return applied;
}

// The spring hanger.

TPrugPage::TPrugPage(QWidget* owner)
    : TSpringPage(owner, "Пружинная подвеска", 101560, new TPrug(), PrugRanges, 8)
{
}

TPrug* TPrugPage::Prug() const
{
    return static_cast<TPrug*>(GetCopy());
}

void TPrugPage::LoadFromElement(TElement* element)
{
    LoadWhole<TPrug>(element);
}

// The rows and lambdas keep raw pointers into the copy, so that object must stay at the same
// address as long as the rows are used.
bool TPrugPage::FillRows()
{
    TPrug* copy = Prug();
    AddHead();
    AddReal(nullptr, "Длина тяги", &copy->RodLength, "Диаметры, толщины", 2, 0.0f, 1);
    constexpr const char* displacement = "Собственные вертикальные перемещения";
    // Only the vertical component, index 2, is offered for a hanger; the support page shows all
    // three.
    AddVariantRow(AddReal(nullptr, displacement, nullptr, "Геометрия", 0, 0.0f, 2), displacement,
                  [copy](int v) { return &RecordOf(copy->OwnDisplacements, v).Values[2]; });
    AddTail();
    Special = AttributeBox->AddHeader(SpecialCaption, isNone, itNone, nullptr, 1.0f);
    AddVariantRow(Special, SpecialCaption, nullptr);
    using TMaterial = TSpringMaterialValues;
    // A null Field marks the test temperature, which belongs to the element itself and not to the
    // record of a load variant. LowKind 0 leaves temperatures without a lower bound, so negative
    // values are possible. Units names a switchable unit group, Fixed a constant unit text.
    const struct {
        const char* Name;
        float TMaterial::*Field;
        const char* Units;
        const char* Fixed;
        int LowKind;
    } rows[] = {
        {"Холодная температура", &TMaterial::ColdTemperature, "Температура", nullptr, 0},
        {"Рабочая температура", &TMaterial::WorkTemperature, "Температура", nullptr, 0},
        {"Температура при испытаниях", nullptr, "Температура", nullptr, 0},
        {"Коэфф-т линейного расширения при холодной температуре", &TMaterial::ColdExpansion, nullptr, "1/град", 2},
        {"Коэфф-т линейного расширения при рабочей температуре", &TMaterial::WorkExpansion, nullptr, "1/град", 2},
        {"Модуль сдвига в холодном состоянии", &TMaterial::ColdShearModulus, "Давление, напряжение", nullptr, 2},
        {"Модуль сдвига в рабочем состоянии", &TMaterial::WorkShearModulus, "Давление, напряжение", nullptr, 2},
    };
    for (const auto& r : rows) {
        if (r.Field == nullptr) {
            AddReal(Special, r.Name, &copy->TestTemperature, r.Units, 0, 0.0f, -1);
            continue;
        }
        CItem* row = AddReal(Special, r.Name, nullptr, r.Units, r.LowKind, 0.0f, -1);
        if (r.Fixed != nullptr)
            row->SetUnits(r.Fixed, 1.0f);
        // Copied because the lambda outlives the local table; capturing r by reference would leave
        // it dangling after FillRows returns.
        const auto field = r.Field;
        AddVariantRow(row, r.Name, [copy, field](int v) { return &(RecordOf(copy->SpringMaterials, v).*field); });
    }
    AttributeBox->Rebuild();
    const bool created = AttributeBox->CreateEditors(7);
    // Sets the type-dependent visibility and the first displayed values, which the row creation
    // above leaves undone.
    Update();
    return created;
}

// With no type given, the catalogue and sizing rows show but stiffness and load are hidden. A user
// spring has an editable stiffness and no catalogue. Both constant-force types hide stiffness and
// sizing and rename the load row; the one with a catalogue also locks the load, because the value
// comes from there.
void TPrugPage::ApplyTypeRules()
{
    const std::int32_t t = Prug()->SpringType;
    const bool given = t != IntNotGiven;
    const bool constant = t == HangerTypeConstant || t == HangerTypeLisegaConstant;
    AttributeBox->SetItemVisible(Catalogue, t != HangerTypeUser && t != HangerTypeConstant);
    AttributeBox->SetItemVisible(Sizing, t != HangerTypeUser && !constant);
    AttributeBox->SetItemVisible(Stiffness, given && !constant);
    Stiffness->SetReadOnly(t != HangerTypeUser);
    AttributeBox->SetItemVisible(Load, given);
    Load->SetName(constant ? ConstantLoadCaption : LoadCaption);
    Load->SetReadOnly(t == HangerTypeLisegaConstant);
    AttributeBox->SetItemVisible(Special, t == HangerTypeSpecial);
}

// The old chain number belongs to the previous range's table, so it is reset together with the
// type. Update runs before the catalogue opens, so that the rows already match the new type while
// the user chooses.
void TPrugPage::PickType(int position, bool& accept)
{
    TPrug* copy = Prug();
    copy->SpringType = CodeAt(position);
    copy->ChainNumber = 0;
    accept = false;
    if (!ApplyCopy(copy, AllMask, false)) {
        // Refused (results kept, or nothing changed): the copy is the
        // selection's again, and no catalogue is asked.
        Update();
        return;
    }
    Update();
    ChooseFromCatalogue(true);
    Load->SetReadOnly(copy->SpringType == HangerTypeLisegaConstant);
    AttributeBox->viewport()->update();
}

// Three outcomes by type: the table types take a stiffness and a number, the types with a
// multipart code take joined parts, and the remaining ones return without a dialog.
void TPrugPage::ChooseFromCatalogue(bool apply)
{
    TPrug* copy = Prug();
    const std::int32_t t = copy->SpringType;
    if (t == IntNotGiven) {
        ShowTrayBalloon(SpringRangeNotChosen, GetCaption().c_str(), 2);
        return;
    }
    TSpringRequest request;
    request.Type = t;
    // A chain number that is not given is passed as 0, the same value PickType sets after a type
    // change.
    request.Code = copy->ChainNumber != IntNotGiven ? copy->ChainNumber : 0;
    request.UnitIndex = StiffnessUnitIndex();
    TSpringPick pick;
    if (IsHangerTableType(t)) {
        if (ChooseSpringFromCatalogue(request, pick)) {
            copy->ChainStiffness = pick.Value;
            copy->ChainNumber = pick.Number;
        }
        // Runs after a cancelled choice too; the copy then still holds its former stiffness and
        // number.
        ApplyChosen(apply);
        return;
    }
    if (t != HangerTypeLisega && t != HangerTypeLisegaConstant)
        return;
    // The kind follows the type: 2 for the variable spring, whose pick yields a stiffness, and 1
    // for the constant-force one, whose pick yields the working load.
    request.LisegaKind = t == HangerTypeLisega ? 2 : 1;
    // The stored single number is split into parts for the dialog, and JoinLisegaCode packs the
    // chosen parts back, so the two functions must stay inverse to each other.
    SplitLisegaCode(request.Code, request.Parts);
    if (!ChooseSpringFromCatalogue(request, pick)) {
        AttributeBox->viewport()->update();
        return;
    }
    copy->ChainNumber = JoinLisegaCode(pick.Parts);
    if (t == HangerTypeLisegaConstant)
        copy->WorkingLoad = pick.Load;
    else
        copy->ChainStiffness = pick.Value;
    ApplyChosen(apply);
}

// The spring support.

TUpOporPage::TUpOporPage(QWidget* owner)
    : TSpringPage(owner, "Пружинная опора", 101570, new TUpOpor(), UpOporRanges, 3)
{
}

TUpOpor* TUpOporPage::UpOpor() const
{
    return static_cast<TUpOpor*>(GetCopy());
}

void TUpOporPage::LoadFromElement(TElement* element)
{
    LoadWhole<TUpOpor>(element);
}

bool TUpOporPage::FillRows()
{
    TUpOpor* copy = UpOpor();
    AddHead();
    constexpr const char* displacements = "Собственные линейные перемещения";
    CHeader* group = AttributeBox->AddHeader(displacements, isNone, itNone, nullptr, 1.0f);
    // Binds one row per axis. The index i is captured by value, since each lambda is called long
    // after the loop has ended.
    for (int i = 0; i < 3; ++i)
        AddVariantRow(AddReal(group, LinearNames[i], nullptr, "Геометрия", 0, 0.0f, 2), LinearNames[i],
                      [copy, i](int v) { return &RecordOf(copy->OwnDisplacements, v).Values[i]; });
    CHeader* friction = AttributeBox->AddHeader("Коэффициенты трения", isNone, itNone, nullptr, 1.0f);
    for (float* field : {&copy->AxialFriction, &copy->LateralFriction}) {
        CItem* row = friction->AddItem(field == &copy->AxialFriction ? "Осевой" : "Боковой", isEdit, itReal, "", 1.0f);
        // Friction is limited on both sides, from 0 to 1. These rows have neither units nor
        // variants, so they are bound once and are in neither refresh list.
        row->SetRealRange(0.0f, 1.0f, 1, 1);
        row->SetData(field);
        row->Code = AllMask;
    }
    AddTail();
    AttributeBox->Rebuild();
    const bool created = AttributeBox->CreateEditors(7);
    Update();
    return created;
}

// Only the user type matters here: it hides the catalogue and sizing and unlocks the stiffness.
// Unlike on the hanger page, stiffness and load stay visible even when no type is given.
void TUpOporPage::ApplyTypeRules()
{
    const bool user = UpOpor()->SpringType == UserSupportType;
    AttributeBox->SetItemVisible(Catalogue, !user);
    AttributeBox->SetItemVisible(Sizing, !user);
    AttributeBox->SetItemVisible(Stiffness, true);
    Stiffness->SetReadOnly(!user);
    AttributeBox->SetItemVisible(Load, true);
}

// Clears the chain number because it refers to the former range. After a successful apply the rows
// are refreshed first; for the user type the catalogue call then returns at once.
void TUpOporPage::PickType(int position, bool& accept)
{
    TUpOpor* copy = UpOpor();
    copy->SpringType = CodeAt(position);
    copy->ChainNumber = 0;
    accept = false;
    if (!ApplyCopy(copy, AllMask, false)) {
        Update();
        return;
    }
    Update();
    ChooseFromCatalogue(true);
}

void TUpOporPage::ChooseFromCatalogue(bool apply)
{
    TUpOpor* copy = UpOpor();
    const std::int32_t t = copy->SpringType;
    // Checked before the missing type, so a user spring gives no balloon and opens no dialog.
    if (t == UserSupportType)
        return;
    if (t == IntNotGiven) {
        ShowTrayBalloon(SpringRangeNotChosen, GetCaption().c_str(), 2);
        return;
    }
    TSpringRequest request;
    request.Type = t;
    request.Code = copy->ChainNumber != IntNotGiven ? copy->ChainNumber : 0;
    request.UnitIndex = StiffnessUnitIndex();
    TSpringPick pick;
    if (ChooseSpringFromCatalogue(request, pick)) {
        copy->ChainStiffness = pick.Value;
        copy->ChainNumber = pick.Number;
    }
    // Also reached when the choice was cancelled, with the copy's stiffness and number left as
    // they were.
    ApplyChosen(apply);
}
