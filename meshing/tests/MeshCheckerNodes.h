/*
 * Finds a model's nodes by position, as the numbers that pass a caller's test or as a count of
 * matching point pairs; both scans skip null entries.
 */
#pragma once
#include "GridModel.h"
#include "GridNode.h"

template <class F>
std::vector<int> NodesWhere(const CGridModel& model, F&& test)
{
    std::vector<int> found;
    for (int n = 1; n <= model.nodes.GetCount(); ++n)
        if (model.GetNode(n) != nullptr && test(model.GetNode(n)->coords))
            found.push_back(n);
    return found;
}

// The nodes whose coordinates lie at in and whose second position at out.
inline int PairsAt(const CGridModel& model, const CVector3D& in, const CVector3D& out)
{
    int found = 0;
    // The null test stands first, so the short circuit guards each dereference; both distances
    // must be strictly under 3e-6.
    for (const CGridNode* node : model.nodes)
        found += node != nullptr && node->hasSecondPosition && (node->coords - in).Length() < 3e-6f &&
                         (node->secondPosition - out).Length() < 3e-6f
                     ? 1
                     : 0;
    return found;
}
