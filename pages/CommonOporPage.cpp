/*
 * Shows and edits a general support through a copy of it. FillRows builds the rows and binds them
 * to the copy, and Update moves the per-variant rows to the current variant's records and reloads
 * them. An edit lands in the copy first and, when the page is docked, is then applied through
 * ApplyCopy. Stiffness rows take a path of their own because 0 and 1 are link types and not
 * amounts: display, edit exit and Validate each translate between the stored 1 and the unit factor
 * that stands for it on screen.
 */
#include "CommonOporPage.h"

#include <cstring>

#include <QPushButton>

#include "AttributeBox.h"
#include "EditEx.h"
#include "CommonOpor.h"
#include "ControlDialogs.h"
#include "DataLaunchers.h"
#include "Item.h"
#include "SupportLink.h"
#include "TextError.h"

namespace {
const char* const LinearNames[3] = {"По оси X", "По оси Y", "По оси Z"};
const char* const AngularNames[3] = {"Вокруг оси X", "Вокруг оси Y", "Вокруг оси Z"};
const char* const OnewayTexts[2] = {"Двусторонняя", "Односторонняя"};
// ShowNamed is given no count, so the entry with the null name has to stay last.
const TNameCodeEntry OnewayNames[] = {{"Двусторонняя", 0}, {"Односторонняя", 1}, {nullptr, 0}};
// These are the keys given to CurrentFactor and SetUnitsOf. They are spelled with "е" where the
// captions below have "ё", so the two arrays cannot stand in for each other.
const char* const StiffnessUnits[2] = {"Линейные жесткости", "Угловые жесткости"};
const char* const StiffnessCaptions[2] = {"Линейные жёсткости", "Угловые жёсткости"};

// Directions run from 0 to 5, linear ones first: 4 gives AngularNames[1], "Вокруг оси Y". There is
// no range check, so callers must stay within 0..5.
const char* RowName(int direction)
{
    return direction < 3 ? LinearNames[direction] : AngularNames[direction - 3];
}

// The group of allowable values, collapsed, bound to every stride-th float.
// Forces and moments are magnitudes (>= 0); a displacement keeps its sign.
void AddAllowed(TAttributeBox* box, const char* caption, const char* const names[3], float* first, int stride,
                bool nonNegative = true)
{
    CHeader* group = box->AddHeader(caption, isNone, itNone, nullptr, 1.0f);
    group->SetExpanded(false);
    for (int i = 0; i < 3; ++i) {
        CItem* row = group->AddItem(names[i], isEdit, itReal, "", 1.0f);
        if (nonNegative)
            row->SetRealRange(0.0f, 0.0f, 1, 0);
        // Pdop holds two floats per direction, so a stride of 2 from &Pdop[0][1] reaches
        // Pdop[0][1], Pdop[1][1] and Pdop[2][1]; Ldop is read with a stride of 1.
        row->SetData(first + i * stride);
    }
}

// Guards the unchecked GetData()[variant] accesses that follow its calls. With a count of 0 even
// variant 0 throws.
void RequireRecord(int count, int variant)
{
    if (variant < 0 || variant >= count)
        ThrowText("Нарушение дипазона");
}
} // namespace

// The lambda fixes the second argument of RunVesselStiffness to null, which gives the one-argument
// shape that RunStiffness holds.
TCommonOporPage::TCommonOporPage(QWidget* owner)
    : TOporPage(owner, "Опора общего вида", 101580, new TCommonOpor()),
      RunStiffness([](float stiffness[6]) { return RunVesselStiffness(stiffness, nullptr); })
{
}

// The unchecked cast relies on the constructor having handed a TCommonOpor to the base page.
TCommonOpor* TCommonOporPage::Opor() const
{
    return static_cast<TCommonOpor*>(GetCopy());
}

float TCommonOporPage::StiffnessFactor(int direction)
{
    return CurrentFactor(StiffnessUnits[direction < 3 ? 0 : 1]);
}

// Rows are matched by pointer; -1 tells AttributeBoxEditExit that the base class should handle the
// row.
int TCommonOporPage::StiffnessDirection(const CItem* item) const
{
    for (int i = 0; i < 6; ++i)
        if (item == Stiffness[i])
            return i;
    return -1;
}

bool TCommonOporPage::FillRows()
{
    TCommonOpor* copy = Opor();
    // The rows are bound to record 0 at first, so both arrays need at least one record before an
    // address is taken.
    RequireRecord(copy->Stiffness.GetCount(), 0);
    RequireRecord(copy->Displacements.GetCount(), 0);
    for (int g = 0; g < 2; ++g) {
        StiffnessGroups[g] = AttributeBox->AddHeader(StiffnessCaptions[g], isNone, itNone, nullptr, 1.0f);
        for (int i = 0; i < 3; ++i) {
            const int direction = 3 * g + i;
            CItem* row = StiffnessGroups[g]->AddItem(RowName(direction), isEdit, itReal, "", 1.0f);
            row->SetRealRange(0.0f, 0.0f, 1, 0);
            row->SetData(&copy->Stiffness.GetData()[0].Values[direction]);
            row->Id = FirstStiffnessId + direction;
            // The edit exit passes this code to ApplyCopy as the mask.
            row->Code = AllMask;
            Stiffness[direction] = row;
        }
    }
    const char* displacementCaptions[2] = {"Собственные линейные перемещения в ГСК", "Собственные угловые перемещения"};
    for (int g = 0; g < 2; ++g) {
        DisplacementGroups[g] = AttributeBox->AddHeader(displacementCaptions[g], isNone, itNone, nullptr, 1.0f);
        for (int i = 0; i < 3; ++i) {
            const int direction = 3 * g + i;
            CItem* row = DisplacementGroups[g]->AddItem(RowName(direction), isEdit, itReal, "", 1.0f);
            if (g == 0)
                row->SetPrecision(2);
            row->SetData(&copy->Displacements.GetData()[0].Values[direction]);
            row->Code = AllMask;
            Displacement[direction] = row;
        }
    }
    CHeader* friction = AttributeBox->AddHeader("Коэффициенты трения", isNone, itNone, nullptr, 1.0f);
    Friction[0] = friction->AddItem("Осевой", isEdit, itReal, "", 1.0f);
    Friction[0]->SetData(&copy->Ktr1);
    Friction[1] = friction->AddItem("Боковой", isEdit, itReal, "", 1.0f);
    Friction[1]->SetData(&copy->Ktr2);
    for (CItem* row : Friction) {
        row->SetRealRange(0.0f, 1.0f, 1, 1);
        row->Code = AllMask;
    }
    Oneway = AttributeBox->AddHeader("Тип", isPickList, itInteger, nullptr, 1.0f);
    Oneway->Id = 1;
    Oneway->Code = AllMask;
    CHeader* system = AttributeBox->AddHeader("Система координат", isPickList, itInteger, nullptr, 1.0f);
    System = system;
    System->Id = 2;
    System->Code = AllMask;
    Angle = system->AddItem("Угол ЛСК", isEdit, itReal, "град", 1.0f);
    Angle->SetRealRange(-180.0f, 180.0f, 1, 1);
    Angle->SetData(&copy->Angle);
    Angle->Code = AllMask;
    // Column 0 of Pdop is the static case and column 1 the seismic one; rows 0..2 are forces, 3..5
    // moments. Update picks the units by words in these captions ("силы", "моменты"), so a changed
    // caption can cost a group its units.
    AddAllowed(AttributeBox, "Допускаемые силы (СТАЦ)", LinearNames, &copy->Pdop[0][0], 2);
    AddAllowed(AttributeBox, "Допускаемые моменты (СТАЦ)", AngularNames, &copy->Pdop[3][0], 2);
    AddAllowed(AttributeBox, "Допускаемые силы (СЕЙСМ)", LinearNames, &copy->Pdop[0][1], 2);
    AddAllowed(AttributeBox, "Допускаемые моменты (СЕЙСМ)", AngularNames, &copy->Pdop[3][1], 2);
    AddAllowed(AttributeBox, "Допускаемые перемещения", LinearNames, &copy->Ldop[0], 1, false);
    CHeader* button = AttributeBox->AddHeader("Расчёт жёсткостей", isButton, itNone, nullptr, 1.0f);
    button->SetText(">>");
    // The id is the same as that of the first stiffness row, so the click handler must recognise
    // the button by its pointer.
    button->Id = FirstStiffnessId;
    Button = button;
    AttributeBox->Rebuild();
    const bool created = AttributeBox->CreateEditors(6);
    // Up to here the rows point at variant 0 and have no units; this call moves them to the
    // current variant. It has to come after System is set, or Update returns at once.
    Update();
    return created;
}

// Binds one stiffness row to the variant's record, or to the first record when that one fixes the
// link type.
void TCommonOporPage::UpdateStiffnessRow(int direction, int variant)
{
    TCommonOpor* copy = Opor();
    CItem* row = Stiffness[direction];
    SetVariantCaption(row, RowName(direction), variant);
    const float factor = SetUnitsOf(row, StiffnessUnits[direction < 3 ? 0 : 1]);
    const float first = copy->Stiffness.GetData()[0].Values[direction];
    // A later variant cannot change the link type of the first one.
    const bool locked = variant != 0 && (first == 1.0f || first == 0.0f);
    // A locked row is bound to record 0, so it shows the first variant's 0 or 1 whatever the later
    // record holds. If the first value is 500, variant 2 binds to its own record and stays
    // editable.
    float& bound = copy->Stiffness.GetData()[locked ? 0 : variant].Values[direction];
    row->SetData(&bound);
    row->SetRealRange(0.0f, 0.0f, locked ? 2 : 1, 0);
    row->SetReadOnly(locked);
    // A rigid 1 is shown as 1 of the current unit; the copy keeps the 1.
    row->SetRealValue(bound == 1.0f && factor != 1.0f ? factor : bound);
}

void TCommonOporPage::Update()
{
    // Without rows there is nothing to refresh; this covers calls made before FillRows.
    if (System == nullptr)
        return;
    TCommonOpor* copy = Opor();
    const int variant = CurrentVariantIndex();
    // Both arrays are checked before any row is touched, since the code below indexes them
    // directly.
    RequireRecord(copy->Stiffness.GetCount(), variant);
    RequireRecord(copy->Displacements.GetCount(), variant);
    SetVariantCaption(StiffnessGroups[0], StiffnessCaptions[0], variant);
    SetVariantCaption(StiffnessGroups[1], StiffnessCaptions[1], variant);
    for (int direction = 0; direction < 6; ++direction)
        UpdateStiffnessRow(direction, variant);
    SetVariantCaption(DisplacementGroups[0], "Собственные линейные перемещения в ГСК", variant);
    SetVariantCaption(DisplacementGroups[1], "Собственные угловые перемещения в ГСК", variant);
    for (int direction = 0; direction < 6; ++direction) {
        CItem* row = Displacement[direction];
        SetVariantCaption(row, RowName(direction), variant);
        SetUnitsOf(row, direction < 3 ? "Геометрия" : "Угол");
        row->SetData(&copy->Displacements.GetData()[variant].Values[direction]);
        row->LoadFromData();
    }
    for (CItem* row : Friction)
        row->LoadFromData();
    ShowNamed(Oneway, copy->Oneway, OnewayNames);
    ShowNamed(System, copy->LCS, CoordSystemNames);
    Angle->LoadFromData();
    // The angle has a meaning only in a coordinate system that is given and has a nonzero code.
    AttributeBox->SetItemVisible(Angle, copy->LCS != IntNotGiven && copy->LCS != 0);
    // The groups of allowable values are not kept in members, so they are found by their captions.
    // The own displacements do not match "Допускаемые перемещения" and are skipped here, having
    // been loaded above.
    for (int i = 0; i < AttributeBox->GetHeaderCount(); ++i) {
        CHeader* header = AttributeBox->GetHeader(i);
        const char* name = header->GetName() ? header->GetName() : "";
        const char* units = std::strstr(name, "силы") ? "Сила"
                            : std::strstr(name, "моменты") ? "Момент"
                            : std::strstr(name, "Допускаемые перемещения") ? "Геометрия"
                                                                          : nullptr;
        if (units == nullptr)
            continue;
        header->ForEach([&](CItem* row) {
            SetUnitsOf(row, units);
            row->LoadFromData();
        });
    }
    AttributeBox->viewport()->update();
}

// Handles the stiffness rows and leaves the others to the base class. It returns true on each of
// its own paths; a refusal is reported through accept.
bool TCommonOporPage::AttributeBoxEditExit(CItem* item, const char* text, bool& accept)
{
    const int direction = StiffnessDirection(item);
    if (direction < 0)
        return TOporPage::AttributeBoxEditExit(item, text, accept);
    auto* bound = static_cast<float*>(item->GetData());
    // Kept both to detect an edit that changes nothing and to restore the value when the link type
    // may not change.
    const float before = *bound;
    std::string message;
    if (!item->CheckText(text, bound, &message)) {
        accept = false;
        if (!message.empty())
            ShowTrayBalloon(message.c_str(), GetCaption().c_str(), 2);
        return true;
    }
    // A 1 typed in the shown unit is a rigid link: stored as 1.
    const float factor = StiffnessFactor(direction);
    // With a factor of 1000, a bound value of 1000 becomes 1.
    if (factor != 1.0f && *bound == factor)
        *bound = 1.0f;
    // The comparison follows the conversion above, so typing 1 again in a rigid row counts as no
    // change and nothing is applied.
    if (*bound == before) {
        accept = false;
        return true;
    }
    // Also placed after the conversion, so that a 1 typed in any unit is caught. A later variant
    // may go from 500 to 700, but not to 0 or 1; the old value is put back before the balloon.
    if (CurrentVariantIndex() != 0 && (*bound == 1.0f || *bound == 0.0f)) {
        *bound = before;
        accept = false;
        ShowTrayBalloon("Невозможно изменить тип связи!", GetApplicationTitle().c_str(), 2);
        return true;
    }
    item->SetRealValue(*bound == 1.0f && factor != 1.0f ? factor : *bound);
    // An embedded page leaves the new value in the copy and applies nothing here.
    if (!IsEmbedded() && !ApplyCopy(GetCopy(), item->Code, false)) {
        accept = false;
        return true;
    }
    return true;
}

// The base class must run first, because the conversion works on the values it leaves in the copy.
// Without the loop a rigid link would be kept as an elastic stiffness equal to the factor, such as
// 1000.
bool TCommonOporPage::Validate()
{
    if (!TOporPage::Validate())
        return false;
    // The box wrote the shown values back: a rigid row holds the factor.
    for (int direction = 0; direction < 6; ++direction) {
        CItem* row = Stiffness[direction];
        const float factor = StiffnessFactor(direction);
        auto* bound = static_cast<float*>(row->GetData());
        if (factor != 1.0f && bound != nullptr && *bound == factor)
            *bound = 1.0f;
    }
    return true;
}

void TCommonOporPage::ApplyToElement(TElement* element)
{
    // Nothing to convert back: the copy never holds the factor for a 1.
    TOporPage::ApplyToElement(element);
}

bool TCommonOporPage::AttributeBoxBtnClick(CItem* item)
{
    if (item != Button)
        return false;
    // Results go to a local array, so a failed or cancelled run leaves the copy as it was.
    float results[6] = {};
    if (!RunStiffness || !RunStiffness(results))
        return false;
    TCommonOpor* copy = Opor();
    const int variant = CurrentVariantIndex();
    RequireRecord(copy->Stiffness.GetCount(), variant);
    // The results are stored together with coordinate system code 1, which also makes the angle
    // row visible in Update.
    copy->LCS = 1;
    // Only the current variant's record is filled; the other variants keep their stiffnesses.
    for (int i = 0; i < 6; ++i)
        copy->Stiffness.GetData()[variant].Values[i] = results[i];
    if (!IsEmbedded())
        ApplyCopy(GetCopy(), AllMask, false);
    // Besides showing the new values, this works out again which rows are locked, as a new first
    // variant can change that.
    Update();
    return false;
}

bool TCommonOporPage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    if (item == Oneway)
        return FillList(item, list, OnewayTexts, 2);
    // Whatever is not the one-sidedness row gets the coordinate system list.
    return FillList(item, list, SupportSystemTexts, 2);
}

// The texts are refreshed only when StoreChoice reports success, so a refused choice leaves the
// row showing the old one.
bool TCommonOporPage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    TCommonOpor* copy = Opor();
    if (item == Oneway) {
        if (StoreChoice(list, copy->Oneway, AllMask, accept))
            ShowNamed(Oneway, copy->Oneway, OnewayNames);
    } else if (item == System) {
        if (StoreChoice(list, copy->LCS, AllMask, accept)) {
            ShowNamed(System, copy->LCS, CoordSystemNames);
            // Shows or hides the angle at once, as no full Update follows a pick.
            AttributeBox->SetItemVisible(Angle, copy->LCS != 0);
        }
    }
    return true;
}
