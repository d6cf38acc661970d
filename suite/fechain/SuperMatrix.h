#pragma once
// The superelement matrix of a model: its stiffness condensed onto its
// external nodes (table 2.11). The interior DOFs are eliminated exactly,
// S = Kbb - Kbi Kii^-1 Kib, by one direct factorisation of Kii and a solve
// for all the matrix's DOFs at once. An external node of six DOFs that no
// element holds is a reference node: every other external node hangs on the
// nearest of them as on a rigid link (its translations follow the node's
// translations and turn, its rotations the turn; constraint equations the
// system eliminates), so a fitting's end faces condense onto their centres
// and the solve has only the centres' DOFs on its right side. Without
// reference nodes the matrix keeps every external node's own DOFs. With a shift (rad^2/s^2) the Craig-Bampton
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

// One process only. False with the reason for a kept node that is
// prescribed, tied or on its own axes, or for an interior that the kept
// nodes do not hold (a singular factor).
// Before the DOF map is built: the rigid links of the held external nodes
// to their reference nodes as constraint equations; `kept` answers the
// matrix's nodes (the reference nodes, else every external node). False with
// the reason for no external nodes, a repeated one, or a reference node
// that carries none.
bool TieExternalNodes(CGridModel& model, const std::vector<int>& external, std::vector<int>& kept,
                      std::string& error);

// Over the kept nodes' DOFs. A shift above 0 asks for the modes (only where
// the program has SLEPc; `watch` hears the eigen solve and its stop request,
// then `stopped` is set).
bool CondenseOntoExternalNodes(const TFeSystem& system, const std::vector<int>& kept, double shift,
                               CModalWatch* watch, TSuperMatrix& matrix, std::string& error, bool* stopped = nullptr);

// The matrices in the pipeline superelement's own text format: the
// stiffness of stage 1 and, with modes, the mass and the additional mass
// (the coupling, then the inverse modal stiffnesses); false when the file is
// not written.
bool WriteSuperMatrixFile(const std::string& path, const TSuperMatrix& matrix);
