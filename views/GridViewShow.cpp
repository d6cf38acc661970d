// The FE view's presentation of its document's models.
#include "GridViewShow.h"

#include <unordered_map>

#include "BaseFE.h"
#include "GridDoc.h"
#include "GridModel.h"

void TGridViewShow::UpdateAll()
{
    // The old presentations go first, so a rebuild cannot leak them, and a missing document leaves
    // the view empty.
    Clear();
    if (Document == nullptr)
        return;
    for (CGridModel* model : Document->GetModels()) {
        if (model == nullptr)
            continue;
        TShownModel shown;
        shown.Model = model;
        shown.Offset = model->origin;
        shown.Scale = model->axisScale;
        for (int i = 0; i < model->elements.GetCount(); ++i) {
            CBaseFE* element = model->elements.GetAt(i);
            if (element == nullptr)
                continue;
            auto* show = new CShowFE;
            show->element = element;
            show->flagA = element->IsVisible();
            // This replaces whatever link the element had, so with two views on one document the
            // last to update is the one the element points to.
            element->show = show;
            shown.Elements.push_back(element);
            shown.Shows.push_back(show);
            // All three lists grow together. A skipped null makes them shorter than the model's
            // list, so index i here need not be index i there.
            shown.PickNumbers.push_back(0);
        }
        Models.push_back(std::move(shown));
    }
}

void TGridViewShow::Clear()
{
    for (TShownModel& shown : Models)
        for (size_t i = 0; i < shown.Shows.size(); ++i) {
            // Another view may have linked its own presentation since, and that link must survive.
            // The elements are read here, so they must outlive this call, which the destructor
            // also makes.
            if (shown.Elements[i]->show == shown.Shows[i])
                shown.Elements[i]->show = nullptr;
            delete shown.Shows[i];
        }
    Models.clear();
}

void TGridViewShow::SyncShownFromElements()
{
    for (TShownModel& shown : Models)
        for (size_t i = 0; i < shown.Shows.size(); ++i)
            shown.Shows[i]->flagA = shown.Elements[i]->IsVisible();
}

void TGridViewShow::CopyFrom(const TGridViewShow& other)
{
    // Matching goes by element address, so model order is irrelevant. An element the other view
    // lacks keeps its flag.
    std::unordered_map<const CBaseFE*, bool> shown;
    for (const TShownModel& model : other.Models)
        for (size_t i = 0; i < model.Shows.size(); ++i)
            shown[model.Elements[i]] = model.Shows[i]->flagA;
    for (TShownModel& model : Models)
        for (size_t i = 0; i < model.Shows.size(); ++i)
            if (const auto it = shown.find(model.Elements[i]); it != shown.end())
                model.Shows[i]->flagA = it->second;
}
