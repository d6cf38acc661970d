#pragma once
// The superelement matrix of a model: its stiffness condensed onto its
// external nodes (table 2.11). The interior DOFs are eliminated exactly,
// S = Kbb - Kbi Kii^-1 Kib, by one direct factorisation of Kii and a solve
// for all the external DOFs at once. An external node of six DOFs that no
// element holds is a reference node: every other external node hangs on the
// nearest of them as on a rigid link (its translations follow the node's
// translations and turn, its rotations the turn), so a fitting's end faces
// condense onto their centres. Without reference nodes the matrix keeps every
// external node's own DOFs. With a shift (rad^2/s^2) the Craig-Bampton
// reduction adds the mass on the external DOFs and the fixed-interface
// modes of the interior below the shift.
#include <string>
#include <vector>

#include "FeSystem.h"

class CGridModel;

struct TSuperMatrix {
    std::vector<int> nodes;     // slots of the nodes the matrix is on
    std::vector<int> dofCounts; // per node
    int order = 0;
    std::vector<double> stiffness; // order x order, row by row
    // With modes: the reduced mass (order x order), the coupling of each
    // external DOF with each mode (order x modes, row by DOF) and the
    // modes' eigenvalues (their modal stiffness at unit modal mass).
    std::vector<double> mass;
    int modes = 0;
    std::vector<double> coupling;
    std::vector<double> eigenvalues;
};

class CModalWatch;

// One process only. False with the reason for an external node that is
// prescribed, tied or on its own axes, for no external nodes, or for an
// interior that the external nodes do not hold (a singular factor).
// A shift above 0 asks for the modes (only where the program has SLEPc;
// `watch` hears the eigen solve and its stop request, then `stopped` is set).
bool CondenseOntoExternalNodes(const TFeSystem& system, const std::vector<int>& external, double shift,
                               CModalWatch* watch, TSuperMatrix& matrix, std::string& error, bool* stopped = nullptr);

// The matrices in the pipeline superelement's own text format: the
// stiffness of stage 1 and, with modes, the mass and the additional mass
// (the coupling, then the inverse modal stiffnesses); false when the file is
// not written.
bool WriteSuperMatrixFile(const std::string& path, const TSuperMatrix& matrix);
