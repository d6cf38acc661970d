#pragma once
// A steel block of hexahedra on the lattice of doubled cell indices, and
// CalculiX's view of it: what the modal runs' tests and Hollin's benchmark
// share (no test framework here).
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "FEMaterial.h"
#include "GridModel.h"
#include "NodeType.h"

namespace modal {
constexpr float SteelE = 2.0e11f, SteelNu = 0.3f, SteelRho = 7850.0f;

using TLattice = std::array<int, 3>;

// The steel of these models, added to the model.
inline CMaterialIso* AddSteel(CGridModel& model)
{
    auto* material = new CMaterialIso;
    material->properties[CMaterialIso::E] = SteelE;
    material->properties[CMaterialIso::NU] = SteelNu;
    material->properties[CMaterialIso::RHO] = SteelRho;
    model.AddMaterial(material);
    return material;
}

// n[0] x n[1] x n[2] hexahedra of the given class over [0, size], nodes
// shared through their lattice points; each new node's point is kept in
// nodeAt and, by node number, in lattice.
template <class Hexa>
void AddHexBlock(CGridModel& model, CNodeType* nodeType, CElementType* type, CMaterialIso* material,
                 std::array<int, 3> n, std::array<double, 3> size, std::map<TLattice, int>& nodeAt,
                 std::vector<TLattice>& lattice)
{
    for (int i = 0; i < n[0]; ++i)
        for (int j = 0; j < n[1]; ++j)
            for (int k = 0; k < n[2]; ++k) {
                auto* e = new Hexa;
                for (int v = 0; v < e->GetNodeCount(); ++v) {
                    const CVector3D p = e->GetNodeNatural(v);
                    const TLattice at = {2 * i + 1 + static_cast<int>(p.x), 2 * j + 1 + static_cast<int>(p.y),
                                         2 * k + 1 + static_cast<int>(p.z)};
                    auto found = nodeAt.find(at);
                    if (found == nodeAt.end()) {
                        CGridNode* node = model.GetOrCreateNode(0);
                        node->SetCoords(static_cast<float>(size[0] * at[0] / (2.0 * n[0])),
                                        static_cast<float>(size[1] * at[1] / (2.0 * n[1])),
                                        static_cast<float>(size[2] * at[2] / (2.0 * n[2])));
                        node->SetNodeType(nodeType);
                        found = nodeAt.emplace(at, node->GetPosition()).first;
                        lattice.resize(static_cast<std::size_t>(node->GetPosition()) + 1);
                        lattice[static_cast<std::size_t>(node->GetPosition())] = at;
                    }
                    e->nodeNumbers[static_cast<std::size_t>(v)] = found->second;
                }
                e->SetElementType(type);
                e->SetMaterial(material);
                model.AddElement(e);
            }
}

// The block of 20-node hexahedra as a CalculiX deck (C3D20, 27 points):
// its nodes, elements, the set CLAMP of the face x = 0 held in the three
// translations, the set TIP of the given nodes (none without them), steel.
// The steps follow.
inline void WriteCalculixBlock(std::ostream& inp, const CGridModel& model, const std::map<TLattice, int>& nodeAt,
                               std::array<int, 3> n, const std::vector<int>& tip)
{
    static const int Order[20][3] = {
        {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1},
        {-1, 1, 1},   {0, -1, -1}, {1, 0, -1}, {0, 1, -1},  {-1, 0, -1}, {0, -1, 1}, {1, 0, 1},
        {0, 1, 1},    {-1, 0, 1},  {-1, -1, 0}, {1, -1, 0}, {1, 1, 0},  {-1, 1, 0}};
    inp.precision(12);
    inp << "*NODE\n";
    for (const auto& [at, number] : nodeAt) {
        const CVector3D& p = model.GetNode(number)->coords;
        inp << number << ", " << p.x << ", " << p.y << ", " << p.z << "\n";
    }
    inp << "*ELEMENT, TYPE=C3D20, ELSET=ALL\n";
    int element = 0;
    for (int i = 0; i < n[0]; ++i)
        for (int j = 0; j < n[1]; ++j)
            for (int k = 0; k < n[2]; ++k) {
                inp << ++element;
                for (int v = 0; v < 20; ++v)
                    inp << (v == 15 ? ",\n" : ", ")
                        << nodeAt.at({2 * i + 1 + Order[v][0], 2 * j + 1 + Order[v][1], 2 * k + 1 + Order[v][2]});
                inp << "\n";
            }
    inp << "*NSET, NSET=CLAMP\n";
    for (const auto& [at, number] : nodeAt)
        if (at[0] == 0)
            inp << number << ",\n";
    if (!tip.empty())
        inp << "*NSET, NSET=TIP\n";
    for (int number : tip)
        inp << number << ",\n";
    inp << "*MATERIAL, NAME=STEEL\n*ELASTIC\n" << SteelE << ", " << SteelNu << "\n*DENSITY\n" << SteelRho << "\n";
    inp << "*SOLID SECTION, ELSET=ALL, MATERIAL=STEEL\n*BOUNDARY\nCLAMP, 1, 3\n";
}

// The mean UY of the set TIP in every block CalculiX printed for it, each
// with the header it stood under.
inline std::vector<std::pair<std::string, double>> ReadCalculixTip(const std::filesystem::path& dat)
{
    std::vector<std::pair<std::string, double>> blocks;
    std::ifstream in(dat);
    std::string header;
    double sum = 0.0;
    int count = 0;
    const auto close = [&] {
        if (count > 0)
            blocks.emplace_back(header, sum / count);
        sum = 0.0, count = 0;
    };
    for (std::string line; std::getline(in, line);) {
        if (line.find("for set TIP") != std::string::npos) {
            close();
            header = line;
            continue;
        }
        std::istringstream fields(line);
        int node = 0;
        double ux, uy, uz;
        if (!header.empty() && fields >> node >> ux >> uy >> uz)
            sum += uy, ++count;
        else if (line.find_first_not_of(" \r") != std::string::npos)
            close(), header.clear();
    }
    close();
    return blocks;
}
} // namespace modal
