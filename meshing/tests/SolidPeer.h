#pragma once
// CalculiX on a solid model of ours under its face pressures, and the
// difference of its displacements from the chain's.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BaseFE.h"
#include "CalculixRun.h"
#include "ChainFixture.h"
#include "ElementLoads.h"
#include "GridModel.h"
#include "MeshChecker.h"

// CalculiX on the same solids of Young's modulus E and Poisson's ratio nu
// under the face pressures of load variant 1: its displacements by node,
// none when the run fails. `pressed` counts the pressed faces.
inline std::map<int, std::array<double, 3>> CalculixPressureDisplacements(const CGridModel& model,
                                                                          const std::filesystem::path& folder,
                                                                          double E, double nu, int* pressed = nullptr)
{
    std::string deck = WriteCalculixMesh(model, E, nu);
    deck += "*STEP\n*STATIC\n*DLOAD\n";
    int faces = 0;
    for (int e = 1; e <= model.elements.GetCount(); ++e)
        for (int f = 1; f <= 6; ++f)
            if (const CFacePressure* p = model.GetElement(e)->FindFacePressure(1, f)) {
                deck += std::to_string(e) + ", P" + std::to_string(CalculixFace(model, e, f)) + ", " +
                        std::to_string(p->value) + "\n";
                ++faces;
            }
    if (pressed != nullptr)
        *pressed = faces;
    deck += "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
    if (!RunCalculix(folder, "peer", deck))
        return {};
    return ReadCalculixDisplacements(folder / "peer.dat");
}

// The largest difference of the peer's displacement components from ours,
// relative to the largest of ours; 1 where the peer lacks a node.
inline double VectorDifference(const std::vector<chain::TNodeRecord>& ours,
                               const std::map<int, std::array<double, 3>>& theirs)
{
    double largest = 0.0, worst = 0.0;
    for (int n = 1; n <= static_cast<int>(ours.size()); ++n) {
        const auto it = theirs.find(n);
        if (it == theirs.end())
            return 1.0;
        for (std::size_t d = 0; d < 3; ++d) {
            const double mine = ours[static_cast<std::size_t>(n - 1)].v[d];
            largest = std::max(largest, std::fabs(mine));
            worst = std::max(worst, std::fabs(mine - it->second[d]));
        }
    }
    return worst / largest;
}
