// Adding and deleting load variants across the model: every per-variant
// array of every element and every combination's factors follow the
// variant list, and so do their undo and redo.
#include <memory>
#include <vector>

#include "DocumentGlobals.h"
#include "ElementTemplates.h"
#include "LoadVariant.h"
#include "Node.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
constexpr const char* RangeText = "Нарушение дипазона";

// The two template sets follow the current model's variants; a pipeline that
// is not current, or sets not yet sized to it (they are on open and new),
// leave them alone rather than fail halfway through the change.
bool TemplatesFollow(const TPipeline* pipeline, std::int32_t variantsBefore)
{
    return pipeline == CurrentPipeline && SelectionTemplates.GetVariantCount() == variantsBefore &&
           CopyTemplates.GetVariantCount() == variantsBefore;
}

void InsertTemplateVariant(std::int32_t index)
{
    SelectionTemplates.InsertVariant(index);
    CopyTemplates.InsertVariant(index);
}

void DeleteTemplateVariant(std::int32_t index)
{
    SelectionTemplates.DeleteVariant(index);
    CopyTemplates.DeleteVariant(index);
}

void KeepCurrentInRange(std::int32_t& current, std::int32_t count)
{
    if (current >= count)
        current = count - 1;
    if (current < 0)
        current = 0;
}
} // namespace

std::int32_t TPipeline::CollectVariantElements(std::vector<TElement*>& list) const
{
    list.clear();
    for (const TSuperElement* run : Runs) {
        int cursor = RunValueNotGiven;
        while (const TSection* section = run->NextSection(&cursor))
            if (section->Segment != nullptr)
                list.push_back(section->Segment);
        cursor = RunValueNotGiven;
        while (const TSection* section = run->NextSection(&cursor))
            for (TElement* element : section->Elements)
                list.push_back(element);
    }
    // Every element of a node, not only its first support: a second
    // support at a node is a model error, but its arrays must stay in step.
    for (const TNode* node : Nodes)
        for (TElement* element : node->Elements)
            list.push_back(element);
    return static_cast<std::int32_t>(list.size());
}

TLoadVariant* TPipeline::AddLoadVariant(const char* name, std::int32_t source, TUndoRecord* undo)
{
    if (source < 0 || source >= LoadVariants.GetCount())
        ThrowText(RangeText);
    auto variant = std::make_unique<TLoadVariant>(this);
    variant->SetName(name);
    TLoadVariant* added = variant.release();
    LoadVariants.Append(added);
    if (undo != nullptr) {
        undo->AddObjectAdded(added, UndoDefaultFlags);
        added->Index = LoadVariants.GetCount() - 1;
    }
    std::vector<TElement*> elements;
    CollectVariantElements(elements);
    for (TElement* element : elements) {
        const int index = element->AppendVariant(undo);
        element->CopyVariant(index, source);
    }
    for (TLoadCombination* combination : LoadCombinations)
        combination->AppendVariant(undo);
    // The templates take the new variant too, not given in the selection
    // set; in the copy set every variant shows the source's values.
    if (TemplatesFollow(this, LoadVariants.GetCount() - 1)) {
        SelectionTemplates.AppendVariant();
        CopyTemplates.AppendVariant();
        CopyTemplates.SpreadVariant(source);
    }
    return added;
}

bool TPipeline::DeleteLoadVariant(TLoadVariant* variant, TUndoRecord* undo)
{
    const std::int32_t position = LoadVariants.IndexOf(variant);
    if (position < 0)
        return false;
    LoadVariants.RemoveAt(position);
    std::unique_ptr<TLoadVariant> destroyed;
    if (undo != nullptr) {
        undo->AddObjectRemoved(variant, UndoDefaultFlags);
        variant->Index = position;
    } else {
        destroyed.reset(variant);
    }
    std::vector<TElement*> elements;
    CollectVariantElements(elements);
    for (TElement* element : elements)
        element->DeleteVariant(position, undo);
    for (TLoadCombination* combination : LoadCombinations)
        combination->DeleteVariant(position, undo);
    // Every template, not only the segment's loads: a template longer than
    // the model's arrays would be read past their end.
    if (TemplatesFollow(this, LoadVariants.GetCount() + 1))
        DeleteTemplateVariant(position);

    // The current variant stays on the variant it showed; the deleted one's
    // successor takes its place.
    if (CurrentVariant > position)
        --CurrentVariant;
    KeepCurrentInRange(CurrentVariant, LoadVariants.GetCount());

    if (LoadVariants.IsEmpty()) {
        while (!LoadCombinations.IsEmpty()) {
            TLoadCombination* combination = LoadCombinations.RemoveFirst();
            if (undo != nullptr) {
                // Removed front first, so each goes back at position 0 in
                // the reverse order: the list comes back as it was.
                combination->Index = 0;
                undo->AddObjectRemoved(combination, UndoDefaultFlags);
            } else {
                delete combination;
            }
        }
        CurrentVariant = 0;
    }
    return true;
}

bool TPipeline::ApplyLoadVariantUndo(const TUndoEntry* entry, TUndoRecord* redo)
{
    if (entry == nullptr || entry->object == nullptr)
        return false;
    if (entry->kind == UndoVariantInserted) {
        UndoVariantInsert(redo, entry);
        return true;
    }
    if (entry->kind == UndoVariantDeleted) {
        UndoVariantDelete(redo, entry);
        return true;
    }
    if (entry->kind != UndoObjectAdded && entry->kind != UndoObjectRemoved)
        return false;
    auto* element = static_cast<TElement*>(entry->object);
    if (auto* variant = dynamic_cast<TLoadVariant*>(element)) {
        if (entry->kind == UndoObjectAdded) {
            const std::int32_t position = LoadVariants.IndexOf(variant);
            if (position < 0)
                return false;
            LoadVariants.RemoveAt(position);
            variant->Index = position;
            if (redo != nullptr)
                redo->AddObjectRemoved(variant, entry->updateFlags);
            if (TemplatesFollow(this, LoadVariants.GetCount() + 1))
                DeleteTemplateVariant(position);
            KeepCurrentInRange(CurrentVariant, LoadVariants.GetCount());
        } else {
            if (LoadVariants.Contains(variant))
                return false;
            const std::int32_t position = variant->Index < 0 ? 0 : variant->Index;
            entry->ReleaseRemoved(); // the list owns it again
            LoadVariants.InsertAt(position, variant);
            if (redo != nullptr)
                redo->AddObjectAdded(variant, entry->updateFlags);
            if (TemplatesFollow(this, LoadVariants.GetCount() - 1))
                InsertTemplateVariant(LoadVariants.IndexOf(variant));
            CurrentVariant = LoadVariants.IndexOf(variant);
        }
        return true;
    }
    if (auto* combination = dynamic_cast<TLoadCombination*>(element)) {
        if (entry->kind == UndoObjectAdded) {
            const std::int32_t position = LoadCombinations.IndexOf(combination);
            if (position < 0)
                return false;
            LoadCombinations.RemoveAt(position);
            combination->Index = position;
            if (redo != nullptr)
                redo->AddObjectRemoved(combination, entry->updateFlags);
        } else {
            if (LoadCombinations.Contains(combination))
                return false;
            entry->ReleaseRemoved(); // the list owns it again
            LoadCombinations.InsertAt(combination->Index < 0 ? 0 : combination->Index, combination);
            if (redo != nullptr)
                redo->AddObjectAdded(combination, entry->updateFlags);
        }
        return true;
    }
    return false;
}
