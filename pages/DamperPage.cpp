/*
 * Builds the property grid of a six-component damper and refreshes it from the page's own element
 * copy. FillRows makes the system rows, the allowable displacements and six link groups, with
 * cells bound to fields of the copy. Update later sets the units and reloads the values.
 */
#include "DamperPage.h"

#include <QPushButton>

#include "AttributeBox.h"
#include "EditEx.h"
#include "Damper.h"
#include "Item.h"

namespace {
const char* const ShortNames[6] = {"По X", "По Y", "По Z", "Вокруг X", "Вокруг Y", "Вокруг Z"};
}

TDamperPage::TDamperPage(QWidget* owner) : TLinkPageBase(owner, "Демпфер", 101610, new TDamper(), DamperLayout) {}

TDamper* TDamperPage::Damper() const
{
    return static_cast<TDamper*>(GetCopy());
}

TSupportLink& TDamperPage::LinkAt(int index)
{
    // The page numbers links from 1 and the element from 0, so group 6 edits Link(5).
    return Damper()->Link(index - 1);
}

std::int32_t& TDamperPage::SystemField()
{
    return Damper()->TypeCS;
}

void TDamperPage::AddLinkRows(int index)
{
    Rows[index - 1].Add(AttributeBox, LinkAt(index), index, Layout, 0);
}

bool TDamperPage::FillRows()
{
    AttributeBox->Clear();
    AddSystemRows(&Damper()->Angle);
    // The caption is spelt as the users know it.
    CHeader* allowed = AttributeBox->AddHeader("Допускакемые перемещения", isNone, itNone, nullptr, 1.0f);
    allowed->SetExpanded(false);
    for (int i = 0; i < 6; ++i) {
        Allowed[i] = allowed->AddItem(ShortNames[i], isEdit, itReal, i < 3 ? "" : "град", 1.0f);
        Allowed[i]->SetType(itReal);
        Allowed[i]->SetData(&Damper()->AllowedDisp[i]);
    }
    for (int index = 1; index <= 6; ++index)
        AddLinkRows(index);
    AttributeBox->Rebuild();
    return AttributeBox->CreateEditors(7);
}

void TDamperPage::Update()
{
    // The Allowed pointers are null until FillRows has run, so an early call must leave before the
    // loop.
    if (System == nullptr)
        return;
    // Displacements 0 to 2 follow the geometry unit group at each refresh; rotations 3 to 5 stay
    // in degrees with factor 1.
    for (int i = 0; i < 6; ++i) {
        if (i < 3)
            SetUnitsOf(Allowed[i], "Геометрия");
        else
            Allowed[i]->SetUnits("град", 1.0f);
        Allowed[i]->LoadFromData();
    }
    UpdateSystemAndLinks();
    AttributeBox->viewport()->update();
}
