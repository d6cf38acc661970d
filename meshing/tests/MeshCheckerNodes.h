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
