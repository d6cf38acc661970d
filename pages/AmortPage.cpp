#include "AmortPage.h"

#include "Amort.h"
#include <QPushButton>

#include "AttributeBox.h"
#include "EditEx.h"
#include "Item.h"
#include "SupportLink.h"

namespace {
constexpr int DynamicMask = 30;
const char* const AxisNames[3] = {"По оси X", "По оси Y", "По оси Z"};
} // namespace

TAmortPage::TAmortPage(QWidget* owner) : TOporPage(owner, "Амортизатор", 101600, new TAmort()) {}

TAmort* TAmortPage::Amort() const
{
    return static_cast<TAmort*>(GetCopy());
}

bool TAmortPage::FillRows()
{
    TAmort* copy = Amort();
    CHeader* group = AttributeBox->AddHeader("Линейные жесткости", isNone, itNone, nullptr, 1.0f);
    for (int i = 0; i < 3; ++i) {
        Stiffness[i] = group->AddItem(AxisNames[i], isEdit, itReal, "", 1.0f);
        Stiffness[i]->SetRealRange(0.0f, 0.0f, 1, 0);
        Stiffness[i]->SetData(&copy->AM[i]);
        Stiffness[i]->Code = DynamicMask;
    }
    Capacity = AttributeBox->AddHeader("Максимальная грузоподъёмность", isEdit, itReal, "", 1.0f);
    Capacity->SetData(&copy->PAM);
    CHeader* system = AttributeBox->AddHeader("Система координат", isPickList, itInteger, nullptr, 1.0f);
    System = system;
    System->Id = 1;
    System->Code = DynamicMask;
    Angle = system->AddItem("Угол ЛСК", isEdit, itReal, "град", 1.0f);
    Angle->SetRealRange(-180.0f, 180.0f, 1, 1);
    Angle->SetData(&copy->Angle);
    Angle->Code = DynamicMask;
    AttributeBox->Rebuild();
    const bool created = AttributeBox->CreateEditors(6);
    Update();
    return created;
}

void TAmortPage::Update()
{
    if (System == nullptr)
        return;
    TAmort* copy = Amort();
    for (CItem* row : Stiffness) {
        SetUnitsOf(row, "Линейные жесткости");
        row->LoadFromData();
    }
    SetUnitsOf(Capacity, "Сила");
    Capacity->LoadFromData();
    ShowNamed(System, copy->LCS, CoordSystemNames);
    Angle->LoadFromData();
    AttributeBox->SetItemVisible(Angle, copy->LCS != IntNotGiven && copy->LCS != 0);
    AttributeBox->viewport()->update();
}

bool TAmortPage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    return FillList(item, list, SupportSystemTexts, 2);
}

bool TAmortPage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    if (item != System || !StoreChoice(list, Amort()->LCS, DynamicMask, accept))
        return true;
    ShowNamed(System, Amort()->LCS, CoordSystemNames);
    AttributeBox->SetItemVisible(Angle, Amort()->LCS != 0);
    return true;
}
