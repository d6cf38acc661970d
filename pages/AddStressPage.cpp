/*
 * Shows three additional stress values as editable rows on an element page. The rows are bound to
 * fields of the page's own copy of the element, refreshed from it with current units, and written
 * back through the shared edit-exit routine.
 */
#include "AddStressPage.h"

#include <QPushButton>

#include "AddStress.h"
#include "AttributeBox.h"
#include "EditEx.h"
#include "Item.h"
#include "OporPage.h"

TAddStressPage::TAddStressPage(QWidget* owner)
    : TElementPage(owner, "Дополнительные напряжения", 101630, new TAddStress())
{
}

TAddStress* TAddStressPage::Stress() const
{
    // The cast relies on the constructor having passed a TAddStress to the base page.
    return static_cast<TAddStress*>(GetCopy());
}

bool TAddStressPage::FillRows()
{
    TAddStress* copy = Stress();
    CHeader* group = AttributeBox->AddHeader("Дополнительные напряжения", isNone, itNone, nullptr, 1.0f);
    float* values[3] = {&copy->AddStressSig2, &copy->AddStressSigRk, &copy->AddStressSigAf};
    const char* names[3] = {"По группе 2", "По группе 3", "По группе 4"};
    for (int i = 0; i < 3; ++i) {
        Rows[i] = group->AddItem(names[i], isEdit, itReal, "", 1.0f);
        // The row keeps a pointer into the copy, so the copy must outlive the rows.
        Rows[i]->SetData(values[i]);
        Rows[i]->Code = 63;
    }
    AttributeBox->Rebuild();
    const bool created = AttributeBox->CreateEditors(2);
    Update();
    return created;
}

void TAddStressPage::Update()
{
    // Nothing to refresh until FillRows has run; it sets all the rows together, so checking the
    // first is enough.
    if (Rows[0] == nullptr)
        return;
    for (CItem* row : Rows) {
        TOporPage::SetUnitsOf(row, "Давление, напряжение");
        row->LoadFromData();
    }
    AttributeBox->viewport()->update();
}

bool TAddStressPage::AttributeBoxEditExit(CItem* item, const char* text, bool& accept)
{
    EditExitPattern(item, text, accept, GetCopy(), false);
    return true;
}
