/*
 * Creates an attribute row, binds it to a data address and registers it with the page, so that
 * Update can later refresh its units or list text. The page must outlive the builder, which holds
 * only a reference to it.
 */
#pragma once
// The row makers of the flange-joint page and of its strength-input block.
#include <string>

#include "AttributeBox.h"
#include "FlangePage.h"
#include "Item.h"
#include "OporPage.h"
#include "UnitGroup.h"

struct TFlangeRowBuilder {
    TFlangePage& Page;
    // True for the strength block, whose rows follow the current units only under norm 8.
    bool Block = false;

    CItem* Real(CHeader* group, const char* name, const char* units, void* data, int lowKind, float low,
                int highKind = 0, float high = 0.0f, int mask = 0)
    {
        const bool fixed = units != nullptr && (std::string(units) == "град" || std::string(units) == "1/град");
        CItem* row = group->AddItem(name, isEdit, itReal, fixed ? units : "", 1.0f);
        row->SetRealRange(low, high, lowKind, highKind);
        row->SetData(data);
        // The mask is kept as the row's Code, which the page's handlers pass to ApplyCopy.
        row->Code = mask;
        if (units != nullptr && !fixed) {
            Page.UnitRows.push_back({row, units, Block});
            TOporPage::SetUnitsOf(row, units);
            // Overrides the units set just above: a block row starts in its group's first unit
            // with factor 1, or with no unit name if the group is unknown.
            if (Block)
                row->SetUnits(TOporPage::FindUnits(units) ? TOporPage::FindUnits(units)->GetUnitName(0) : "", 1.0f);
        }
        return row;
    }
    CItem* Integer(CHeader* group, const char* name, void* data, int lowKind, int id, int mask = 0)
    {
        CItem* row = group->AddItem(name, isEdit, itInteger, "", 1.0f);
        row->SetIntRange(0, 0, lowKind, 0);
        row->SetData(data);
        row->Id = id;
        row->Code = mask;
        return row;
    }
    CItem* List(CHeader* group, const char* name, void* data, const char* const* texts, int count, int id,
                int mask = 0)
    {
        // Without a group the list becomes a header itself, which lets callers cast the result to
        // CHeader.
        CItem* row = group ? group->AddItem(name, isPickList, itInteger, nullptr, 1.0f)
                           : Page.AttributeBox->AddHeader(name, isPickList, itInteger, nullptr, 1.0f);
        row->Id = id;
        row->Code = mask;
        // The data must be a 32-bit integer, and texts must hold count entries that outlive the
        // row.
        Page.CodeLists.push_back({row, static_cast<std::int32_t*>(data), texts, count});
        return row;
    }
};

