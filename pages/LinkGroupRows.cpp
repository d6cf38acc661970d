/*
 * Builds and refreshes the attribute rows of six links, three along the axes and three around
 * them, for both link supports and dampers. Add creates a link's rows and binds them to its
 * fields; Update rebinds the values that depend on the load variant, then sets units and
 * visibility. The page base keeps six row sets and passes list choices through StoreChoice into
 * the link, after which the group is refreshed. The system rows and all six groups must exist
 * before UpdateSystemAndLinks runs.
 */
#include "LinkGroupRows.h"

#include <cstdio>

#include <QPushButton>

#include "AttributeBox.h"
#include "EditEx.h"
#include "Item.h"
#include "SupportLink.h"
#include "OporPage.h"
#include "TextError.h"

namespace {
const char* const LinkCaptions[6] = {"Связь по X",     "Связь по Y",     "Связь по Z",
                                     "Связь вокруг X", "Связь вокруг Y", "Связь вокруг Z"};
// The two axes across each link's direction.
const char* const CrossAxes[3][2] = {{"Y", "Z"}, {"X", "Z"}, {"X", "Y"}};

// The unit names handed to SetUnitsOf, kept as data so that linear and angular links share one
// code path.
struct TLinkUnits {
    const char* Stiffness;
    const char* Damping;
    const char* Gap;
    const char* Load;
};
const TLinkUnits Linear{"Линейные жесткости", "Линейное демпфирование", "Геометрия", "Сила"};
const TLinkUnits Angular{"Угловые жесткости", "Угловое демпфирование", "Угол", "Момент"};

CItem* AddValue(CHeader* group, const char* name, float* data, int mask, bool ranged)
{
    CItem* row = group->AddItem(name, isEdit, itReal, "", 1.0f);
    if (ranged)
        row->SetRealRange(0.0f, 0.0f, 1, 0);
    else
        row->SetType(itReal);
    row->SetData(data);
    row->Code = mask;
    return row;
}

bool Given(std::int32_t value)
{
    // Zero counts as no link, the same as a value not given.
    return value != IntNotGiven && value != 0;
}
} // namespace

// GroupMask goes to the Code of the group header, ValueMask to the value rows and to StoreChoice;
// the load rows get 0 instead.
const TLinkLayout LinkSupportLayout{false, LinkTypeNames, &GetLinkTypeName, 0, 63};
const TLinkLayout DamperLayout{true, DamperLinkTypeNames, &GetDamperLinkTypeName, 30, 30};

TLinkPair& RequirePair(TSupportLink& link, int variant)
{
    if (!link.Pairs().IsIndex(variant))
        ThrowText("Нарушение дипазона");
    return link.Pairs().GetData()[variant];
}

void TLinkRows::Add(TAttributeBox* box, TSupportLink& link, int index, const TLinkLayout& layout, int variant)
{
    // A damper uses pair 0 whatever the variant.
    const int pair = layout.Damper ? 0 : variant;
    TLinkPair& values = RequirePair(link, pair);
    Group = box->AddHeader(LinkCaptions[index - 1], isPickList, itInteger, nullptr, 1.0f);
    Group->Id = index;
    Group->Code = layout.GroupMask;
    if (layout.Damper) {
        Stiffness = AddValue(Group, "Жёсткость", &values.Stiff, layout.ValueMask, true);
        Damping = AddValue(Group, "Демпфирование", &values.Damp, layout.ValueMask, false);
        // A damper's single load row is bound to Dop2, which is the second load row of a link
        // support.
        Load[0] = AddValue(Group, "Допускаемая нагрузка", &link.Dop2, 0, true);
        return;
    }
    Oneway = Group->AddItem("Односторонняя", isPickList, itInteger, nullptr, 1.0f);
    Oneway->Id = OnewayRowId;
    Oneway->Code = layout.ValueMask;
    Stiffness = AddValue(Group, "Жёсткость", &values.Stiff, layout.ValueMask, true);
    float* friction[2] = {&link.Ktr1, &link.Ktr2};
    for (int i = 0; i < 2; ++i) {
        char name[96];
        // Link 5 gives (5 - 1) % 3 = 1, so its two rows are named after X and Z, as for link 2.
        std::snprintf(name, sizeof name, "Коэффициент трения по %s", CrossAxes[(index - 1) % 3][i]);
        Friction[i] = AddValue(Group, name, friction[i], layout.ValueMask, false);
        Friction[i]->SetRealRange(0.0f, 1.0f, 1, 1);
        // Update refreshes and shows or hides these rows but does not enable them.
        Friction[i]->SetEnabled(false);
    }
    Gap[0] = AddValue(Group, "Зазор по направлению связи", &link.Gap1, layout.ValueMask, true);
    Gap[1] = AddValue(Group, "Зазор против направления связи", &link.Gap2, layout.ValueMask, true);
    Load[0] = AddValue(Group, "Допускаемая нагрузка (СТАЦ)", &link.Dop1, 0, true);
    Load[1] = AddValue(Group, "Допускаемая нагрузка (СЕЙСМ)", &link.Dop2, 0, true);
}

void TLinkRows::Update(TAttributeBox* box, TSupportLink& link, int index, const TLinkLayout& layout, int variant)
{
    const TLinkUnits& units = index <= 3 ? Linear : Angular;
    const std::int32_t type = link.Type;
    const bool present = Given(type);
    TOporPage::ShowNamed(Group, type, layout.TypeNames);

    TLinkPair& values = RequirePair(link, layout.Damper ? 0 : variant);
    if (!layout.Damper)
        SetVariantCaption(Stiffness, "Жёсткость", variant);
    TOporPage::SetUnitsOf(Stiffness, units.Stiffness);
    // The pair changes with the load variant, so the row is bound anew before it reads its value.
    Stiffness->SetData(&values.Stiff);
    Stiffness->LoadFromData();
    box->SetItemVisible(Stiffness, type == LinkTypeElastic);
    for (CItem* row : Load) {
        // Load[1] stays null for a damper.
        if (row == nullptr)
            continue;
        TOporPage::SetUnitsOf(row, units.Load);
        row->LoadFromData();
        box->SetItemVisible(row, present);
    }
    if (layout.Damper) {
        TOporPage::SetUnitsOf(Damping, units.Damping);
        Damping->SetData(&values.Damp);
        Damping->LoadFromData();
        box->SetItemVisible(Damping, type == LinkTypeElastic);
        return;
    }
    const std::int32_t oneway = link.Oneway;
    TOporPage::ShowNamed(Oneway, oneway, OneSidedNames);
    box->SetItemVisible(Oneway, present);
    for (CItem* row : Friction) {
        row->LoadFromData();
        // Friction is shown for the three linear links, not for the angular ones.
        box->SetItemVisible(row, present && index <= 3);
    }
    for (int i = 0; i < 2; ++i) {
        TOporPage::SetUnitsOf(Gap[i], units.Gap);
        Gap[i]->LoadFromData();
    }
    // One-sidedness 1 hides the gap along the link and 2 the gap against it; with 0 a present link
    // shows both.
    box->SetItemVisible(Gap[0], present && oneway != 1);
    box->SetItemVisible(Gap[1], present && oneway != 2);
}

// The layout is kept by reference, so it must outlive the page, as the two constants above do.
TLinkPageBase::TLinkPageBase(QWidget* owner, const char* caption, int helpContext, TElement* copy,
                             const TLinkLayout& layout)
    : TOporPage(owner, caption, helpContext, copy), Layout(layout)
{
}

void TLinkPageBase::AddSystemRows(float* angle)
{
    System = AttributeBox->AddHeader("Система координат", isPickList, itInteger, nullptr, 1.0f);
    System->Id = SystemRowId;
    System->Code = Layout.ValueMask;
    Angle = AttributeBox->AddHeader("Угол поворота ЛСК", isEdit, itReal, "град", 1.0f);
    Angle->Id = AngleRowId;
    Angle->Code = Layout.ValueMask;
    Angle->SetData(angle);
}

void TLinkPageBase::UpdateLinkRows(CHeader* group, int index)
{
    (void)group;
    Rows[index - 1].Update(AttributeBox, LinkAt(index), index, Layout, RowVariant());
}

void TLinkPageBase::UpdateSystemAndLinks()
{
    ShowNamed(System, SystemField(), CoordSystemNames);
    Angle->LoadFromData();
    AttributeBox->SetItemVisible(Angle, SystemField() == 1);
    for (int index = 1; index <= 6; ++index)
        UpdateLinkRows(Rows[index - 1].Group, index);
}

bool TLinkPageBase::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    // Ids 1 to 6 are the link groups themselves, whose list offers the types with codes 0 to 2 in
    // that order.
    if (item->Id >= 1 && item->Id <= 6) {
        const char* const texts[3] = {Layout.TypeName(0), Layout.TypeName(1), Layout.TypeName(2)};
        return FillList(item, list, texts, 3);
    }
    if (item->Id == OnewayRowId)
        return FillList(item, list, OnewayListTexts, 3);
    // A row other than a link group or a one-sidedness row gets the coordinate system list.
    return FillList(item, list, SupportSystemTexts, 2);
}

bool TLinkPageBase::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    int index = item->Id >= 1 && item->Id <= 6 ? item->Id : 0;
    // The one-sidedness rows of all links share one id, so the row pointer tells which link was
    // clicked.
    if (item->Id == OnewayRowId)
        for (int i = 0; i < 6; ++i)
            if (Rows[i].Oneway == item)
                index = i + 1;
    if (index != 0) {
        TSupportLink& link = LinkAt(index);
        std::int32_t& field = item->Id == OnewayRowId ? link.Oneway : link.Type;
        // On false nothing is refreshed and accept stays as StoreChoice left it.
        if (!StoreChoice(list, field, Layout.ValueMask, accept))
            return true;
        UpdateLinkRows(Rows[index - 1].Group, index);
    } else if (item == System) {
        if (!StoreChoice(list, SystemField(), Layout.ValueMask, accept))
            return true;
        ShowNamed(System, SystemField(), CoordSystemNames);
        AttributeBox->SetItemVisible(Angle, SystemField() == 1);
    } else {
        return true;
    }
    // The row keeps the name of the table, not the list's text.
    accept = false;
    AttributeBox->InvalidateItem(item);
    return true;
}
