// The pipeline's nodes: the list of nodes that carry elements with its index
// by number, and the node index of run ends.
#include "Node.h"
#include "Pipeline.h"

void TPipeline::IndexNode(TNode* node)
{
    if (NodeNumbers.Stale)
        return; // the next lookup rebuilds from the list
    auto [it, inserted] = NodeNumbers.ByNumber.try_emplace(node->GetNumber(), node);
    if (!inserted)
        NodeNumbers.Stale = true; // list order decides which of the two answers
}

void TPipeline::UnindexNode(TNode* node)
{
    if (NodeNumbers.Stale)
        return;
    auto it = NodeNumbers.ByNumber.find(node->GetNumber());
    if (it != NodeNumbers.ByNumber.end() && it->second == node && NodeNumbers.Shadowed == 0) {
        NodeNumbers.ByNumber.erase(it);
    } else {
        // A duplicate number, or one changed behind the index: the next
        // lookup rebuilds, so no entry can outlive its node.
        NodeNumbers.Stale = true;
    }
}

void TPipeline::RebuildNodeNumbers() const
{
    NodeNumbers = {};
    for (TNode* node : Nodes) {
        auto [it, inserted] = NodeNumbers.ByNumber.try_emplace(node->GetNumber(), node);
        if (!inserted)
            ++NodeNumbers.Shadowed;
    }
}

TNode* TPipeline::FindNode(std::int32_t number) const
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (NodeNumbers.Stale)
            RebuildNodeNumbers();
        auto it = NodeNumbers.ByNumber.find(number);
        if (it == NodeNumbers.ByNumber.end()) {
            if (attempt > 0 || !NumberRestoredBehindIndex(number))
                return nullptr;
            NodeNumbers.Stale = true;
            continue;
        }
        if (it->second->GetNumber() == number)
            return it->second;
        // Renumbered without SetNodeNumber: rebuild once and ask again.
        NodeNumbers.Stale = true;
    }
    return nullptr;
}

bool TPipeline::NumberRestoredBehindIndex(std::int32_t number) const
{
    for (const auto& [from, to] : RecordedRenumberings) {
        // Undo gives back from, and redo to again.
        const std::int32_t other = number == from ? to : number == to ? from : 0;
        if (other == 0 || NodeNumbers.Stale)
            continue;
        auto it = NodeNumbers.ByNumber.find(other);
        if (it != NodeNumbers.ByNumber.end() && it->second->GetNumber() != other)
            return true;
    }
    return false;
}

TNode* TPipeline::GetOrCreateNode(std::int32_t number)
{
    if (TNode* node = FindNode(number))
        return node;
    TNode* node = new TNode(this);
    node->SetNumber(number);
    AppendNode(node);
    return node;
}

void TPipeline::AppendNode(TNode* node)
{
    if (!node)
        return;
    Nodes.Append(node);
    IndexNode(node);
}

bool TPipeline::TakeNode(TNode* node)
{
    if (!Nodes.Remove(node))
        return false;
    UnindexNode(node);
    return true;
}

void TPipeline::DeleteNode(TNode* node)
{
    if (TakeNode(node))
        delete node;
}

void TPipeline::SetNodeNumber(TNode* node, std::int32_t number)
{
    auto it = NodeNumbers.ByNumber.find(node->GetNumber());
    const bool indexed = !NodeNumbers.Stale && it != NodeNumbers.ByNumber.end() && it->second == node;
    if (indexed && NodeNumbers.Shadowed == 0) {
        NodeNumbers.ByNumber.erase(it);
        node->SetNumber(number);
        IndexNode(node);
    } else {
        // Not in the index (a shadowed duplicate, or not listed at all):
        // rebuilding from the list keeps the index to listed nodes only.
        node->SetNumber(number);
        NodeNumbers.Stale = true;
    }
}

TNode* TPipeline::GetIndexNode(std::int32_t number) const
{
    if (number < 1 || number > GetNodeIndexLength())
        return nullptr;
    return NodeIndex[static_cast<std::size_t>(number - 1)].get();
}

void TPipeline::ResetNodeIndex(std::int32_t length)
{
    NodeIndex.clear();
    if (length > 0)
        NodeIndex.resize(static_cast<std::size_t>(length));
}

bool TPipeline::SetIndexNode(std::int32_t number, std::unique_ptr<TNode> node)
{
    if (number < 1 || number > GetNodeIndexLength())
        return false;
    NodeIndex[static_cast<std::size_t>(number - 1)] = std::move(node);
    return true;
}
