// What the model needs just before a solver run: the extra sections, the
// anchors at the nodes beyond the external ones, and the temperature type
// of the flange joints.
#include <algorithm>
#include <vector>

#include "ElementIterators.h"
#include "ExtraSectionSettings.h"
#include "Flanc.h"
#include "Node.h"
#include "Pipeline.h"
#include "Support.h"
#include "SuperElement.h"
#include "UndoRecord.h"

bool TPipeline::AddExtraSections(const char* listingPath, TUndoRecord* undo)
{
    return AddExtraSectionsToRuns(*this, listingPath, undo);
}

void TPipeline::SetExternalNodeCount(std::int32_t count, TUndoRecord* undo)
{
    if (count == cExtNode)
        return;
    if (undo)
        undo->AddSnapshot(&cExtNode, sizeof cExtNode, UndoAllFlags);
    cExtNode = count;

    std::vector<std::int32_t> numbers;
    const auto collect = [&numbers, count](std::int32_t number) {
        if (number > count && std::find(numbers.begin(), numbers.end(), number) == numbers.end())
            numbers.push_back(number);
    };
    for (const TSuperElement* run : Runs) {
        collect(run->GetStartNode());
        collect(run->GetEndNode());
    }

    for (std::int32_t number : numbers) {
        TNode* node = FindNode(number);
        if (node == nullptr) {
            node = GetOrCreateNode(number);
            if (undo)
                undo->AddObjectAdded(node, UndoAllFlags);
        }
        TMertvOpor* anchor = node->TakeMertvOpor();
        // An anchor the node had already is not new: undoing must not take it.
        const bool created = anchor == nullptr;
        if (created)
            anchor = new TMertvOpor();
        while (!node->Elements.IsEmpty()) {
            TElement* element = node->Elements.RemoveFirst();
            if (undo)
                undo->AddObjectRemoved(element, UndoAllFlags);
            else
                delete element;
        }
        if (created && undo)
            undo->AddObjectAdded(anchor, UndoAllFlags);
        node->Elements.Append(anchor);
        node->AttachElements();
    }
}

void TPipeline::ApplyTypeTempToFlangeJoints()
{
    for (const TSuperElement* run : Runs) {
        int cursor = RestartIteration;
        while (TFlanc* flange = run->NextFlanc(&cursor))
            flange->Connection.SetInt(1, TypeTemp);
    }
}
