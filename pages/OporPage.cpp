/*
 * Gives support pages their common steps for showing units and coded values and for storing a
 * picked index. Lookups that find nothing fall back to neutral values, so a row can be filled
 * without a document or a unit group. Edits change the page's copy first and are then applied from
 * it.
 */
#include "OporPage.h"

#include <cstring>
#include <string>

#include <QPushButton>

#include "AttributeBox.h"
#include "EditEx.h"
#include "CodeTables.h"
#include "Element.h"
#include "Item.h"
#include "PipelineDoc.h"
#include "UnitTables.h"

TOporPage::TOporPage(QWidget* owner, const char* caption, int helpContext, TElement* copy)
    : TElementPage(owner, caption, helpContext, copy)
{
    const TPipelineDoc* document = GetPageDocument();
    const int variants = document != nullptr ? document->LoadVariants.GetCount() : 0;
    // At least one record is kept, so index 0 from CurrentVariantIndex is valid without a
    // document.
    copy->SetVariantCount(variants > 0 ? variants : 1);
}

int TOporPage::CurrentVariantIndex()
{
    const TPipelineDoc* document = GetPageDocument();
    return document != nullptr ? document->CurrentVariant : 0;
}

const CUnitGroup* TOporPage::FindUnits(const char* groupName)
{
    // The match is exact, including case.
    for (const CUnitGroup& group : PipelineUnitGroups)
        if (std::strcmp(group.GetName(), groupName) == 0)
            return &group;
    return nullptr;
}

float TOporPage::CurrentFactor(const char* groupName)
{
    const CUnitGroup* group = FindUnits(groupName);
    return group != nullptr ? group->GetCurrentFactor() : 1.0f;
}

float TOporPage::SetUnitsOf(CItem* item, const char* groupName)
{
    const CUnitGroup* group = FindUnits(groupName);
    const float factor = group != nullptr ? group->GetCurrentFactor() : 1.0f;
    item->SetUnits(group != nullptr ? group->GetCurrentName() : "", factor);
    return factor;
}

void TOporPage::ShowNamed(CItem* item, std::int32_t value, const TNameCodeEntry* names)
{
    item->SetIntValue(value, false);
    // A code missing from the table shows as empty text, though the item still holds its value.
    const char* name = value == IntNotGiven ? nullptr : FindNameByCode(value, names);
    item->SetText(name != nullptr ? name : "");
}

bool TOporPage::AttributeBoxEditExit(CItem* item, const char* text, bool& accept)
{
    EditExitPattern(item, text, accept, GetCopy(), false);
    return true;
}

bool TOporPage::FillList(CItem* item, TPickList* list, const char* const* texts, int count)
{
    list->clear();
    for (int i = 0; i < count; ++i)
        list->AddEntry(texts[i]);
    // List positions are the field's values: with two texts, 0 and 1 select a row, and anything
    // else selects none.
    list->setCurrentRow(item->GetIntValue() >= 0 && item->GetIntValue() < count ? item->GetIntValue() : -1);
    return true;
}

bool TOporPage::StoreChoice(TPickList* list, std::int32_t& field, int mask, bool& accept)
{
    const int index = list->currentRow();
    if (index < 0) {
        accept = false;
        return false;
    }
    const std::int32_t before = field;
    // The field must belong to the page's copy, because ApplyCopy is given that copy; hence it is
    // written before the call and restored on refusal.
    field = index;
    if (!ApplyCopy(GetCopy(), mask, false)) {
        field = before;
        accept = false;
        return false;
    }
    return true;
}
