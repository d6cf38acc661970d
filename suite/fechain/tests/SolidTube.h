#pragma once
// A free straight tube of 20-node hexahedra along Z, one element through
// the wall, whose two end faces are the external nodes of the model and
// hang on two six-DOF centre nodes (0, 0, 0) and (0, 0, L) as a fitting's
// builder registers them: the model of a pipe's superelement matrix.
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "FittingInterface.h"
#include "GridModel.h"
#include "SPFE.h"

namespace chain {
struct TSolidTube {
    double outer = 0.1, wall = 0.02, length = 1.6;
    int round = 16, axial = 16;
    float E = 2.0e11f, nu = 0.3f;
    float rho = 0.0f;
};

// Answers the two centres (empty when the model refuses its numbering).
inline std::vector<CGridNode*> BuildSolidTube(CGridModel& model, const TSolidTube& t)
{
    constexpr double pi = 3.14159265358979323846;
    auto* three = new CNodeType(&model);
    three->digits[0] = 3;
    model.AddNodeType(three);
    auto* steel = new CMaterialIso;
    steel->properties[CMaterialIso::E] = t.E;
    steel->properties[CMaterialIso::NU] = t.nu;
    steel->properties[CMaterialIso::RHO] = t.rho;
    model.AddMaterial(steel);
    auto* type = new CElementType(20840, &model);
    type->SetOptions(333, 3, 0);
    model.AddElementType(type);
    model.loadVariants.Append(new CGridLoadVariant);
    std::map<std::array<int, 3>, CGridNode*> nodes;
    std::vector<CGridNode*> faces[2];
    for (int k = 0; k <= 2 * t.axial; ++k)
        for (int j = 0; j < 2 * t.round; ++j)
            for (int i = 0; i <= 2; ++i) {
                if ((i % 2) + (j % 2) + (k % 2) > 1)
                    continue; // no serendipity node there
                const double r = t.outer - t.wall + t.wall * i / 2.0;
                const double a = 2.0 * pi * j / (2.0 * t.round);
                CGridNode* node = model.GetOrCreateNode(0);
                node->SetCoords(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)),
                                static_cast<float>(t.length * k / (2.0 * t.axial)));
                node->SetNodeType(three);
                if (k == 0 || k == 2 * t.axial)
                    faces[k == 0 ? 0 : 1].push_back(node);
                nodes[{i, j, k}] = node;
            }
    for (int j = 0; j < t.round; ++j)
        for (int k = 0; k < t.axial; ++k) {
            auto* e = new CIPFE_20_6;
            for (int n = 0; n < 20; ++n) {
                const CVector3D p = e->GetNodeNatural(n);
                const std::array<int, 3> at = {1 + static_cast<int>(p.x),
                                               (2 * j + 1 + static_cast<int>(p.y)) % (2 * t.round),
                                               2 * k + 1 + static_cast<int>(p.z)};
                e->nodeNumbers[static_cast<std::size_t>(n)] = nodes.at(at)->GetPosition();
            }
            e->SetElementType(type);
            e->SetMaterial(steel);
            model.AddElement(e);
        }
    std::vector<CGridNode*> centres;
    centres.push_back(RegisterEndFace(model, faces[0], CVector3D(0.0f, 0.0f, 0.0f)));
    centres.push_back(RegisterEndFace(model, faces[1], CVector3D(0.0f, 0.0f, static_cast<float>(t.length))));
    if (!model.LinkAndNumber())
        centres.clear();
    return centres;
}
} // namespace chain
