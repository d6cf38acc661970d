#pragma once
// CalculiX on a solid model of ours under its face pressures, and the
// difference of its displacements from the chain's.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BaseFE.h"
#include "CalculixRun.h"
#include "ChainFixture.h"
#include "ElementLoads.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "MeshChecker.h"
#include "NodeLoadSet.h"

// The mesh and a static step with the face pressures of load variant 1 as
// *DLOAD lines, open for the output requests; `pressed` counts the faces.
inline std::string CalculixPressureDeck(const CGridModel& model, double E, double nu, int* pressed = nullptr)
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
    return deck;
}

// CalculiX on the same solids of Young's modulus E and Poisson's ratio nu
// under the face pressures of load variant 1: its displacements by node,
// none when the run fails. `pressed` counts the pressed faces.
inline std::map<int, std::array<double, 3>> CalculixPressureDisplacements(const CGridModel& model,
                                                                          const std::filesystem::path& folder,
                                                                          double E, double nu, int* pressed = nullptr)
{
    std::string deck = CalculixPressureDeck(model, E, nu, pressed);
    deck += "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
    if (!RunCalculix(folder, "peer", deck))
        return {};
    return ReadCalculixDisplacements(folder / "peer.dat");
}

// The von Mises stress of a tensor given as xx, yy, zz, xy, xz, yz.
inline double VonMises(const double* s)
{
    const double a = s[0] - s[1], b = s[1] - s[2], c = s[2] - s[0];
    return std::sqrt(0.5 * (a * a + b * b + c * c) + 3.0 * (s[3] * s[3] + s[4] * s[4] + s[5] * s[5]));
}

// Each element stress line of a CalculiX *EL PRINT of S: element, point and
// the tensor (xx, yy, zz, xy, xz, yz).
inline void ForEachCalculixStress(const std::filesystem::path& dat,
                                  const std::function<void(int, int, const double*)>& each)
{
    std::ifstream in(dat);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int e = 0, k = 0;
        double s[6];
        if (fields >> e >> k >> s[0] >> s[1] >> s[2] >> s[3] >> s[4] >> s[5])
            each(e, k, s);
    }
}

// The elements with a node that passes the test, marked by element number.
inline std::vector<bool> ElementsWithANode(const CGridModel& model, const std::function<bool(const CGridNode&)>& test)
{
    std::vector<bool> marked(static_cast<std::size_t>(model.elements.GetCount() + 1), false);
    for (int e = 1; e <= model.elements.GetCount(); ++e) {
        const CBaseFE* element = model.GetElement(e);
        for (int k = 0; k < element->GetNodeCount() && !marked[static_cast<std::size_t>(e)]; ++k)
            marked[static_cast<std::size_t>(e)] =
                test(*model.GetNode(element->nodeNumbers[static_cast<std::size_t>(k)]));
    }
    return marked;
}

// The largest von Mises stress over the points of the marked elements
// (`among` indexed by element number): ours from the chain's stress values
// of the first variant, nine a point.
inline double PeakVonMises(const CGridModel& model, const std::vector<float>& values, const std::vector<bool>& among)
{
    const int points = model.GetElementType(1)->pointCount;
    double peak = 0.0;
    for (int e = 1; e <= model.elements.GetCount() && e < static_cast<int>(among.size()); ++e) {
        if (!among[static_cast<std::size_t>(e)])
            continue;
        for (int k = 0; k < points; ++k) {
            const std::size_t at = static_cast<std::size_t>(((e - 1) * points + k) * 9);
            if (at + 9 > values.size())
                return 0.0;
            const double s[6] = {values[at + 3], values[at + 4], values[at + 5],
                                 values[at + 6], values[at + 7], values[at + 8]};
            peak = std::max(peak, VonMises(s));
        }
    }
    return peak;
}

// The same from CalculiX on the same mesh under the face pressures of load
// variant 1; 0 when the run fails.
inline double CalculixPeakVonMises(const CGridModel& model, const std::filesystem::path& folder, double E, double nu,
                                   const std::vector<bool>& among)
{
    std::string deck = CalculixPressureDeck(model, E, nu);
    deck += "*EL PRINT, ELSET=EALL\nS\n*END STEP\n";
    if (!RunCalculix(folder, "peer", deck))
        return 0.0;
    double peak = 0.0;
    ForEachCalculixStress(folder / "peer.dat", [&](int e, int, const double* s) {
        if (e >= 1 && e < static_cast<int>(among.size()) && among[static_cast<std::size_t>(e)])
            peak = std::max(peak, VonMises(s));
    });
    return peak;
}

// The caps' end thrusts of load variant 1 dropped (their third stress
// value), so that the bore pressure alone loads the model for a peer that
// takes no nodal stresses.
inline void DropEndThrusts(CGridModel& model)
{
    for (int n = 1; n <= model.nodes.GetCount(); ++n)
        if (model.GetNode(n)->FindStressLoad(1) != nullptr)
            model.GetNode(n)->RemoveStressLoad(1, 3);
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

// A tee of 20-node bricks with its run end at z = zEnd and its branch end
// at y = yEnd: the end thrusts of load variant 1 become pressures on the
// end faces (face 4 at the run end, face 5 at the branch end), the same
// for both solvers, and the nodal thrusts (codes 4 and 5) are dropped.
// Counts the pressed faces at either end.
inline void PressTeeEnds(CGridModel& model, float zEnd, float yEnd, float runCap, float branchCap, int& runEnds,
                         int& branchEnds)
{
    runEnds = branchEnds = 0;
    for (int e = 1; e <= model.elements.GetCount(); ++e) {
        CBaseFE* element = model.GetElement(e);
        int atRun = 0, atBranch = 0;
        for (int k = 0; k < 20; ++k) {
            const CVector3D& p = model.GetNode(element->nodeNumbers[static_cast<std::size_t>(k)])->coords;
            atRun += std::fabs(p.z - zEnd) < 1e-5f ? 1 : 0;
            atBranch += std::fabs(p.y - yEnd) < 1e-5f ? 1 : 0;
        }
        if (atRun >= 8) {
            element->GetOrAddFacePressure(1, 4)->value = -runCap;
            ++runEnds;
        }
        if (atBranch >= 8) {
            element->GetOrAddFacePressure(1, 5)->value = -branchCap;
            ++branchEnds;
        }
    }
    for (int n = 1; n <= model.nodes.GetCount(); ++n)
        if (model.GetNode(n)->FindStressLoad(1) != nullptr) {
            model.GetNode(n)->RemoveStressLoad(1, 4);
            model.GetNode(n)->RemoveStressLoad(1, 5);
        }
}

// Load variant 1's stresses (`values`, nine a point) in the run pipe of a
// tee, run axis z, outer radius R and wall T, under unit bore pressure and
// its cap's axial stress, against Lamé over the points of the elements
// whose centre lies between z = zFrom and zTo: the largest relative errors
// of the hoop and the axial stress and the hoop stress's mean ratio to
// Lamé's.
struct TRunLameErrors {
    int elements = 0, points = 0;
    double hoop = 0.0, axial = 0.0, hoopMean = 0.0;
};

inline TRunLameErrors RunPipeLameErrors(const CGridModel& model, const std::vector<float>& values, double R, double T,
                                        float zFrom, float zTo)
{
    const double Ri = R - T, f = Ri * Ri / (R * R - Ri * Ri);
    const int points = model.GetElementType(1)->pointCount;
    TRunLameErrors result;
    for (int e = 1; e <= model.elements.GetCount(); ++e) {
        const auto& element = static_cast<const CIPFE&>(*model.GetElement(e));
        const CVector3D centre = element.NaturalToGlobal(CVector3D(0, 0, 0));
        if (centre.z < zFrom || centre.z > zTo)
            continue;
        ++result.elements;
        for (int k = 0; k < points; ++k) {
            const float* r = &values[static_cast<std::size_t>(((e - 1) * points + k) * 9)];
            const CVector3D x = element.NaturalToGlobal(CVector3D(r[0], r[1], r[2]));
            const double rho = std::hypot(double(x.x), double(x.y));
            const double c = x.x / rho, s = x.y / rho;
            // Stresses xx, yy, zz, xy, xz, yz; the hoop direction (-s, c, 0).
            const double hoop = s * s * r[3] + c * c * r[4] - 2.0 * s * c * r[6];
            const double lame = f * (1.0 + R * R / (rho * rho));
            result.hoop = std::max(result.hoop, std::fabs(hoop - lame) / lame);
            result.axial = std::max(result.axial, std::fabs(r[5] - f) / f);
            result.hoopMean += hoop / lame;
            ++result.points;
        }
    }
    if (result.points > 0)
        result.hoopMean /= result.points;
    return result;
}

// The hoop stress about the axis through the origin, averaged over the
// stress points of the solids whose centres pass the test (0 when the
// values run short of the model).
inline double MeanSolidHoop(const CGridModel& model, const std::vector<float>& values, const CVector3D& axis,
                            bool (*inside)(const CVector3D&))
{
    const int points = model.GetElementType(1)->pointCount;
    double sum = 0.0;
    int count = 0;
    for (int e = 1; e <= model.elements.GetCount(); ++e) {
        const auto& element = static_cast<const CIPFE&>(*model.GetElement(e));
        if (!inside(element.NaturalToGlobal(CVector3D(0, 0, 0))))
            continue;
        for (int k = 0; k < points; ++k) {
            const std::size_t at = static_cast<std::size_t>(((e - 1) * points + k) * 9);
            if (at + 9 > values.size())
                return 0.0;
            const float* v = &values[at];
            const CVector3D x = element.NaturalToGlobal(CVector3D(v[0], v[1], v[2]));
            const CVector3D hoop = CrossProduct(axis, Normalize(x - axis * DotProduct(x, axis)));
            const double S[3][3] = {{v[3], v[6], v[7]}, {v[6], v[4], v[8]}, {v[7], v[8], v[5]}};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    sum += hoop[i] * S[i][j] * hoop[j];
            ++count;
        }
    }
    EXPECT_GT(count, 0);
    return count > 0 ? sum / count : 0.0;
}
