#pragma once
// The superelement matrix of a model: its stiffness condensed onto its
// external nodes (table 2.11). The interior DOFs are eliminated exactly,
// S = Kbb - Kbi Kii^-1 Kib, by one direct factorisation of Kii and a solve
// for all the external DOFs at once. An external node of six DOFs that no
// element holds is a reference node: every other external node hangs on the
// nearest of them as on a rigid link (its translations follow the node's
// translations and turn, its rotations the turn), so a fitting's end faces
// condense onto their centres. Without reference nodes the matrix keeps every
// external node's own DOFs.
#include <string>
#include <vector>

#include "FeSystem.h"

class CGridModel;

struct TSuperMatrix {
    std::vector<int> nodes;     // slots of the nodes the matrix is on
    std::vector<int> dofCounts; // per node
    int order = 0;
    std::vector<double> stiffness; // order x order, row by row
};

// One process only. False with the reason for an external node that is
// prescribed, tied or on its own axes, for no external nodes, or for an
// interior that the external nodes do not hold (a singular factor).
bool CondenseOntoExternalNodes(const TFeSystem& system, const std::vector<int>& external, TSuperMatrix& matrix,
                               std::string& error);

// The matrix in the pipeline superelement's own text format (the stiffness
// of stage 1 as its upper triangle); false when the file is not written.
bool WriteSuperMatrixFile(const std::string& path, const TSuperMatrix& matrix);
