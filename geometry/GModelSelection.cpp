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
    for (TGObject* object : Objects)
        if (!Selected.Remove(object))
            Selected.Append(object);
}
