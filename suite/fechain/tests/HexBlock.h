#pragma once
// A rectangular block of 20-node hexahedra (full 3 x 3 x 3 rule) along X,
// its nodes on the grid of the elements' half steps, and the same block as
// CalculiX's C3D20 elements, for the solver checks of the chain.
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "GridModel.h"
#include "SPFE.h"

namespace chain {
struct THexBlock {
    // Grid indices (0 .. 2 n on each axis) of the nodes, and the elements'
    // grid centres.
    std::map<std::array<int, 3>, CGridNode*> nodes;
    std::vector<std::array<int, 3>> centres;
    int n[3] = {0, 0, 0};

    CGridNode* At(int i, int j, int k) const { return nodes.at({i, j, k}); }
    // The nodes of the face x = const (grid index i).
    std::vector<CGridNode*> Face(int i) const
    {
        std::vector<CGridNode*> face;
        for (const auto& [at, node] : nodes)
            if (at[0] == i)
                face.push_back(node);
        return face;
    }
};

// The block [x0, x0 + size[0]] x [0, size[1]] x [0, size[2]] in cells[]
// elements, of the given node type, material and element type.
inline THexBlock BuildHexBlock(CGridModel& model, double x0, const double size[3], const int cells[3],
                               CNodeType* three, CMaterialIso* material, CElementType* type)
{
    THexBlock block;
    for (int a = 0; a < 3; ++a)
        block.n[a] = cells[a];
    for (int i = 0; i <= 2 * cells[0]; ++i)
        for (int j = 0; j <= 2 * cells[1]; ++j)
            for (int k = 0; k <= 2 * cells[2]; ++k) {
                if ((i % 2) + (j % 2) + (k % 2) > 1)
                    continue; // no serendipity node there
                CGridNode* node = model.GetOrCreateNode(0);
                node->SetCoords(static_cast<float>(x0 + size[0] * i / (2.0 * cells[0])),
                                static_cast<float>(size[1] * j / (2.0 * cells[1])),
                                static_cast<float>(size[2] * k / (2.0 * cells[2])));
                node->SetNodeType(three);
                block.nodes[{i, j, k}] = node;
            }
    for (int i = 0; i < cells[0]; ++i)
        for (int j = 0; j < cells[1]; ++j)
            for (int k = 0; k < cells[2]; ++k) {
                auto* e = new CIPFE_20_6;
                for (int m = 0; m < 20; ++m) {
                    const CVector3D p = e->GetNodeNatural(m);
                    e->nodeNumbers[static_cast<std::size_t>(m)] =
                        block
                            .At(2 * i + 1 + static_cast<int>(p.x), 2 * j + 1 + static_cast<int>(p.y),
                                2 * k + 1 + static_cast<int>(p.z))
                            ->GetPosition();
                }
                e->SetElementType(type);
                e->SetMaterial(material);
                model.AddElement(e);
                block.centres.push_back({2 * i + 1, 2 * j + 1, 2 * k + 1});
            }
    return block;
}

// The block's elements as C3D20 lines (CalculiX's own node order, taken
// from the grid, not from our elements), numbered on from `first`.
inline std::string CalculixElements(const THexBlock& block, int first)
{
    static const int natural[20][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1},
                                       {1, 1, 1},    {-1, 1, 1},  {0, -1, -1}, {1, 0, -1},  {0, 1, -1},  {-1, 0, -1},
                                       {0, -1, 1},   {1, 0, 1},   {0, 1, 1},   {-1, 0, 1},  {-1, -1, 0}, {1, -1, 0},
                                       {1, 1, 0},    {-1, 1, 0}};
    std::ostringstream out;
    for (const auto& c : block.centres) {
        out << first++;
        for (int m = 0; m < 20; ++m) {
            out << ", " << block.At(c[0] + natural[m][0], c[1] + natural[m][1], c[2] + natural[m][2])->GetPosition();
            if (m == 14)
                out << ",\n";
        }
        out << "\n";
    }
    std::string text = out.str();
    // A line may not end in a comma before its continuation's comma.
    for (std::size_t at = text.find(",\n, "); at != std::string::npos; at = text.find(",\n, ", at))
        text.replace(at, 4, ",\n");
    return text;
}
} // namespace chain
