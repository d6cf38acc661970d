#pragma once
// Constraint equations imposed exactly, by elimination: each equation makes
// one of its DOFs (the first term that is neither prescribed nor tied
// already, once the ties before it are put in, and preferably one no tie
// leans on; a tie that does is updated) the sum of its other terms,
// so that the system keeps only the free DOFs and stays symmetric positive
// definite for the Cholesky and CG methods alike. Element and node matrices
// and vectors over node DOFs are carried to the free equations here.
#include <string>
#include <vector>

#include "FeSystem.h"

// Before the free DOFs are numbered: marks the tied DOFs (kTied) and keeps
// their sums over node DOFs. False with the equation's number when it names
// a DOF its node lacks, or cannot hold with the prescribed values.
bool ChooseTies(const CGridModel& model, TDofMap& map, std::string& error);
// After numbering: every tie as a sum over free equations and a constant
// (prescribed values put in), and the nodes each node's ties lean on.
void NumberTies(TDofMap& map);

bool TouchesTies(const TDofMap& map, const std::vector<PetscInt>& dofs);

// A matrix or vector carried to the free equations `rows` (each once).
struct TReduced {
    std::vector<PetscInt> rows;
    std::vector<double> values; // rows x rows, or rows
};
// K (row-major over the node DOFs `dofs`) as T^T K T.
void ReduceMatrix(const TDofMap& map, const std::vector<PetscInt>& dofs, const std::vector<double>& K, TReduced& out);
// T^T (f - K c), c the prescribed or tied constants of the DOFs; K may be
// empty when no DOF carries a constant.
void ReduceVector(const TDofMap& map, const std::vector<PetscInt>& dofs, const std::vector<double>& K,
                  const std::vector<double>& f, TReduced& out);
// True when some DOF has a prescribed value or a tie constant that is not 0.
bool CarriesValues(const TDofMap& map, const std::vector<PetscInt>& dofs);

// The value of a node DOF from the free solution gathered on this rank.
double NodeDofValue(const TDofMap& map, PetscInt dof, const PetscScalar* solution);
