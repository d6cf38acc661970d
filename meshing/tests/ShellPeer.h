#pragma once
// CalculiX's S8 on a shell model of ours: its displacements under one of
// the model's load variants, and the difference of a part of them from the
// chain's.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CalculixRun.h"
#include "ChainFixture.h"
#include "ElementLoads.h"
#include "GridModel.h"
#include "GridNode.h"
#include "MeshChecker.h"
#include "NodeLoadSet.h"

// CalculiX on the same shells under load variant v, its displacements by
// node (none when the run fails): each element's pressure on the side
// that pushes the wall outward, outward(p) the wall's outward direction at
// a point (CalculiX presses along its normal), the end tractions (those in
// the end's frame turned to global axes: the loaded ring's centre, its
// outward normal -y) as the consistent loads of each loaded edge over its
// wall.
template <class Outward>
inline std::map<int, std::array<double, 3>> CalculixShellDisplacements(const CGridModel& model,
                                                                   const std::filesystem::path& folder, int v,
                                                                   double E, double nu, float thickness,
                                                                   Outward&& outward)
{
    std::string deck = WriteCalculixMesh(model, E, nu, thickness);
    deck += "*STEP\n*STATIC\n*DLOAD\n";
    auto mean = [&](int n) {
        const CGridNode* node = model.GetNode(n);
        return node->hasSecondPosition ? (node->coords + node->secondPosition) * 0.5f : node->coords;
    };
    CVector3D centre;
    int loaded = 0;
    for (int n = 1; n <= model.nodes.GetCount(); ++n)
        if (model.GetNode(n)->FindStressLoad(v) != nullptr) {
            centre += mean(n);
            ++loaded;
        }
    if (loaded > 0)
        centre = centre * (1.0f / static_cast<float>(loaded));
    // The traction at node n in global axes.
    auto traction = [&](int n) {
        const CNodeInitialStress* s = model.GetNode(n)->FindStressLoad(v);
        std::array<double, 3> t = {s->values[0], s->values[1], s->values[2]};
        if (s->signFlag == 0)
            return t;
        CVector3D r = mean(n) - centre;
        r.y = 0.0f;
        r = r * (1.0f / r.Length());
        // Tangential = normal x radial with the normal -y.
        const double tangent[3] = {-r.z, 0.0, r.x}, radial[3] = {r.x, 0.0, r.z}, normal[3] = {0.0, -1.0, 0.0};
        for (int k = 0; k < 3; ++k)
            t[static_cast<std::size_t>(k)] = s->values[0] * tangent[k] + s->values[1] * radial[k] + s->values[2] * normal[k];
        return t;
    };
    std::map<int, std::array<double, 3>> forces;
    // The quadratic edge's mass matrix over its length (ends, then middle).
    const double M[3][3] = {{4.0 / 30, -1.0 / 30, 2.0 / 30}, {-1.0 / 30, 4.0 / 30, 2.0 / 30}, {2.0 / 30, 2.0 / 30, 16.0 / 30}};
    for (int e = 1; e <= model.elements.GetCount(); ++e) {
        const CBaseFE* element = model.GetElement(e);
        auto node = [&](int k) { return element->nodeNumbers[static_cast<std::size_t>(k)]; };
        if (const CFacePressure* p = element->FindFacePressure(v, 1)) {
            const CVector3D a = mean(node(0)), normal = CrossProduct(mean(node(1)) - a, mean(node(3)) - a);
            const double sign = DotProduct(normal, outward(a)) > 0 ? 1.0 : -1.0;
            deck += std::to_string(e) + ", P, " + std::to_string(sign * p->value) + "\n";
        }
        for (int k = 0; k < 4; ++k) {
            const int ends[3] = {node(k), node((k + 1) % 4), node(4 + k)};
            bool all = true;
            for (int j = 0; j < 3 && all; ++j)
                all = model.GetNode(ends[j])->FindStressLoad(v) != nullptr;
            if (!all)
                continue;
            const CGridNode* n0 = model.GetNode(ends[0]);
            const double wall = n0->hasSecondPosition ? (n0->secondPosition - n0->coords).Length() : thickness;
            const double length = (mean(ends[0]) - mean(ends[2])).Length() + (mean(ends[2]) - mean(ends[1])).Length();
            std::array<double, 3> t[3];
            for (int j = 0; j < 3; ++j)
                t[j] = traction(ends[j]);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    for (std::size_t d = 0; d < 3; ++d)
                        forces[ends[i]][d] += M[i][j] * wall * length * t[j][d];
        }
    }
    deck += "*CLOAD\n";
    for (const auto& [n, f] : forces)
        for (int d = 0; d < 3; ++d)
            if (f[static_cast<std::size_t>(d)] != 0.0)
                deck += std::to_string(n) + ", " + std::to_string(d + 1) + ", " +
                        std::to_string(f[static_cast<std::size_t>(d)]) + "\n";
    deck += "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
    if (!RunCalculix(folder, "shellpeer", deck))
        return {};
    return ReadCalculixDisplacements(folder / "shellpeer.dat");
}

// The largest difference of the part of the displacements that part
// takes (of a node and its vector), relative to the largest of ours.
template <class F>
inline double ShellDifference(const std::vector<chain::TNodeRecord>& ours, const std::map<int, std::array<double, 3>>& theirs,
                       F&& part)
{
    double largest = 0.0, worst = 0.0;
    for (int n = 1; n <= static_cast<int>(ours.size()); ++n) {
        const auto it = theirs.find(n);
        if (it == theirs.end())
            return 1.0;
        const chain::TNodeRecord& r = ours[static_cast<std::size_t>(n - 1)];
        const double mine = part(n, std::array<double, 3>{r.v[0], r.v[1], r.v[2]});
        largest = std::max(largest, std::fabs(mine));
        worst = std::max(worst, std::fabs(mine - part(n, it->second)));
    }
    return worst / largest;
}
