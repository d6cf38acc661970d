// The selected-object list of the geometric model; it owns nothing.
#include "GModel.h"

void TGModel::ClearSelection()
{
    while (TGObject* object = Selected.RemoveFirst())
        object->SetSelectedFlag(false);
}

void TGModel::SelectAll()
{
    for (TGObject* object : Objects)
        if (!Selected.Contains(object))
            Selected.Append(object);
}

void TGModel::InvertSelection()
{
    // Remove reports whether the object was selected; only an unselected one is appended, so each
    // object changes sides once.
    for (TGObject* object : Objects)
        if (!Selected.Remove(object))
            Selected.Append(object);
}

void TGModel::EnterInPickTable(std::vector<CStdObject*>& table)
{
    for (TGObject* object : Objects) {
        table.push_back(object);
        // Numbers are table index plus one: the entry at index 0 gets 1. The object's earlier
        // number is lost.
        object->SetNumber(std::int32_t(table.size()));
    }
}
