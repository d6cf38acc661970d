#pragma once
// The equations of one model for the suite's FE programs: a DOF map over the
// model's nodes (node serial order, the node type's DOF count), the
// prescribed DOFs of table 4.1 taken out of the system, and the assembled
// stiffness and mass matrices and load vectors as PETSc objects. The static
// solver and the modal solver share it. Under MPI every rank builds the same
// map; the rows go to the ranks in the node-serial slabs of NodeSlabs, and
// each rank assembles the elements whose lowest node is in its slab, so that
// only the elements on a slab's edge send entries to another rank. A rank's
// model may hold only the elements that touch its slab.
#include <petscmat.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CBaseFE;
class CGridModel;

struct TDofMap {
    // Per node serial: the DOF count and the first entry of `equation`.
    std::vector<int> dofCount;
    std::vector<PetscInt> firstDof;
    // Per node DOF (firstDof[serial] + local): the equation number, or -1
    // for a prescribed DOF; its prescribed value (0 for free ones).
    std::vector<PetscInt> equation;
    std::vector<double> prescribed;
    PetscInt equationCount = 0;
    PetscInt nodeDofCount = 0;
    // DOFs that constraint equations tie (equation kTied): each is a sum of
    // weights times free equations plus a constant (ConstraintTies.h).
    static constexpr PetscInt kTied = -2;
    struct TTie {
        std::vector<std::pair<PetscInt, double>> terms;
        double constant = 0.0;
    };
    std::map<PetscInt, TTie> ties; // by node DOF
    // Per node serial, when there are ties: the serials of the nodes its
    // tied DOFs lean on.
    std::vector<std::vector<int>> tieNodes;
    // Nodes whose DOFs lie on their own axes (NodeFrames.h): by serial, the
    // rows of the turn from the global axes to the node's.
    std::map<int, std::array<double, 9>> frames;

    PetscInt Dof(int serial, int local) const { return firstDof[static_cast<std::size_t>(serial)] + local; }
};

// The node DOF numbers and matrices of one element (row-major, n x n).
struct TElementMatrix {
    std::vector<PetscInt> dofs;
    std::vector<double> values;
};

// The DOF map of a linked model (LinkAndNumber done). False with a reason
// for a node whose DOF count no element here handles, or for a constraint
// equation that cannot hold (then `badEquation` is set: bad input, not an
// analysis the chain lacks).
bool BuildDofMap(const CGridModel& model, TDofMap& map, std::string& error, bool* badEquation = nullptr);

// The linear space of a model's corner nodes within its free equations: a
// node that is only ever the mid-side node of quadratic solid edges takes
// the mean of its edge's ends, every other free equation is a coarse one
// (numbered in the fine order). Per free equation its (coarse equation,
// weight) terms. False, with nothing filled, where no such mid-side node is
// free or the model's DOFs are tied or turned.
struct TLinearLevel {
    std::vector<std::vector<std::pair<PetscInt, double>>> terms;
    PetscInt coarseCount = 0;
    PetscInt ownCoarseCount = 0; // the coarse equations among the rows [from, to)
};
// Terms are made for the rows [from, to) alone (to < 0: all). share, where
// the model's elements are split among ranks, completes the coarse flags of
// every row from their own ranks and answers whether any rank has a
// mid-side row.
using TShareRowFlags = std::function<int(std::vector<char>& coarseRow, int anyFine)>;
bool LinearInterpolation(const CGridModel& model, const TDofMap& map, TLinearLevel& level, PetscInt from = 0,
                         PetscInt to = -1, const TShareRowFlags& share = {});

class TFeSystem {
public:
    // The model must stay alive and unchanged while the system is used.
    TFeSystem(const CGridModel& model, const TDofMap& map);

    // Creates and assembles the stiffness (elements and the springs of
    // table 4.3) or the mass (consistent element masses and the masses of
    // table 4.4) over the free equations; matType MATAIJ or MATSBAIJ. A DOF
    // that nothing stiffens gets 1 on the diagonal (its answer is 0). The
    // caller destroys the matrix. False with a reason on a bad element.
    bool AssembleStiffness(MatType matType, Mat* K, std::string& error) const;
    bool AssembleMass(MatType matType, Mat* M, std::string& error) const;
    // The load vector of a 1-based load variant over the free equations:
    // nodal forces, face pressures, weight, temperatures, and the reactions
    // of prescribed displacements moved to the right side.
    bool AssembleLoads(int variant, Vec* F, std::string& error) const;

    // All node DOFs of a solution of the free equations (prescribed values
    // put in), on every rank.
    bool GatherNodeValues(Vec u, std::vector<double>& values) const;

    // The rigid-body motions of the free equations as the near null space
    // of K, for the algebraic multigrid.
    void SetRigidBodyModes(Mat K) const;
    // LinearInterpolation as this rank's rows of a matrix, for a two-level
    // multigrid whose coarse level keeps the whole mesh.
    bool LinearProlongation(Mat* P, PetscInt* coarseCount) const;
    // Matrices made later give their rows in blocks of a node's DOFs where
    // every free node has all its DOFs free and all have the same count,
    // for the multigrid's aggregates (PETSc's own Cholesky on the symmetric
    // storage takes no blocks).
    void SetNodeBlocks(bool on) { nodeBlocks = on; }

    // Element matrices of another law (the elastic-plastic tangent) in
    // place of the elastic stiffness; empty for the elastic one.
    using TElementStiffness = std::function<bool(const CBaseFE&, TElementMatrix&, std::string&)>;
    void SetElementStiffness(TElementStiffness provider) { stiffness = std::move(provider); }
    // The elements this rank assembles.
    const std::vector<const CBaseFE*>& OwnElements() const { return own; }

    const TDofMap& Map() const { return map; }
    const CGridModel& Model() const { return model; }

private:
    bool Assemble(bool mass, MatType matType, Mat* A, std::string& error) const;
    // The element matrices summed into CSR arrays of this rank's rows,
    // which the matrix takes as its own.
    struct TOwnArrays {
        PetscInt rows = 0;
        // [0] the columns of the rank's own equations (from its first),
        // [1] the others (global).
        PetscInt* start[2] = {nullptr, nullptr};
        PetscInt* columns[2] = {nullptr, nullptr};
        PetscScalar* values[2] = {nullptr, nullptr};
        // Element rows of other ranks: each row's columns and values end
        // at its `ends`.
        struct {
            std::vector<PetscInt> rows, ends, columns;
            std::vector<double> values;
        } later;
        TOwnArrays() = default;
        TOwnArrays(const TOwnArrays&) = delete;
        TOwnArrays& operator=(const TOwnArrays&) = delete;
        ~TOwnArrays();
        bool Add(const std::vector<PetscInt>& rows, const std::vector<double>& matrix, PetscInt first, PetscInt last);
        bool Hand(PetscInt equations, PetscInt blockSize, Mat* A);
    };
    // own: the pattern into own arrays, with no PETSc matrix yet.
    bool CreateMatrix(MatType matType, Mat* A, TOwnArrays* own = nullptr) const;
    // The full storage goes through own arrays.
    bool OwnArrays(MatType matType) const;
    bool FillPattern(const std::vector<std::vector<int>>& adjacent, const std::vector<PetscInt>& dnnz,
                     const std::vector<PetscInt>& onnz, TOwnArrays& out) const;
    bool OwnNode(int serial) const { return serial >= slab[0] && serial < slab[1]; }

    const CGridModel& model;
    const TDofMap& map;
    int rank = 0;
    PetscInt first = 0, last = 0;
    // The first row of every rank and the end: the free equations of the
    // rank's slab of nodes.
    std::vector<PetscInt> rowStart;
    int slab[2] = {0, 0}; // this rank's node serials
    // Every free node has all its DOFs free and all have the same count:
    // the rows form blocks of that size (1 otherwise).
    PetscInt blockSize = 1;
    bool nodeBlocks = false;
    // Elements this rank assembles.
    std::vector<const CBaseFE*> own;
    TElementStiffness stiffness;
};
