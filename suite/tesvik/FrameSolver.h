#pragma once
// Linear static solution of a frame: assembly, sparse LDL^T, the states of
// one-way supports iterated until none changes.
#include <stdexcept>
#include <vector>

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include "FrameModel.h"

// The stiffness has no pivot at this node's degree of freedom (0..5).
class EFrameMechanism : public std::runtime_error {
public:
    EFrameMechanism(int node, int dof) : std::runtime_error("mechanism"), Node(node), Dof(dof) {}
    int Node;
    int Dof;
};

// The contact, slip or soil states still change after the last pass; the
// support (index in the model's list) or the soil spring that changed last.
class EFrameNotConverged : public std::runtime_error {
public:
    EFrameNotConverged(int support, int soil) : std::runtime_error("not converged"), Support(support), Soil(soil) {}
    int Support; // -1 when a soil spring
    int Soil;    // -1 when a support
};

struct TFrameSolution {
    std::vector<double> U;                        // six per node
    std::vector<TBeamForces> Forces;              // on each beam's ends
    std::vector<std::array<double, 6>> Reactions; // of each support on the frame, friction included
    std::vector<TVec3> SoilForces;                // of each soil spring on the frame, global axes
    int Iterations = 0;
};

// The 12x12 stiffness of a beam in its local axes (x along the beam).
using TBeamMatrix = std::array<std::array<double, 12>, 12>;
TBeamMatrix LocalBeamStiffness(const TFrameBeam& beam, double length);
// The force per unit of elongation (kN/m): what an imposed strain pulls on.
double AxialStiffness(const TFrameBeam& beam, double length);
// Rows: local x, y, z in global axes.
std::array<TVec3, 3> BeamAxes(const TFrameModel& model, const TFrameBeam& beam);
// Adds T' local T of a beam with these axes to the triplets of a matrix on
// six DOF per node, and its diagonal terms to diagonal when given.
void AddGlobalBeamMatrix(std::vector<Eigen::Triplet<double>>& to, const TFrameBeam& beam, const std::array<TVec3, 3>& axes,
                         const TBeamMatrix& local, std::vector<double>* diagonal = nullptr);

// The frame's stiffness, six DOF per node, with every support direction
// acting in its present contact state (rigid ones as stiff springs).
Eigen::SparseMatrix<double> FrameStiffness(const TFrameModel& model);

// The degree of freedom of a's own numbering whose pivot in the factor
// vanishes, or -1 when none does (or the factorisation failed: 0).
int VanishingPivot(const Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>>& factor, const Eigen::SparseMatrix<double>& a);

// Throws EFrameMechanism, and EFrameNotConverged when the states of
// one-way and gapped directions, friction and soil still change after
// maxIterations passes (FrictionIterations where friction or soil acts).
inline constexpr int FrictionIterations = 500;
TFrameSolution SolveFrame(TFrameModel& model, int maxIterations = 50);

// The elastic frame (the model's own loads, imposed motions and preloads
// left out, the supports in their present contact states) under each load
// vector (six per node, global axes): one factorisation for all.
std::vector<TFrameSolution> SolveFrameLoadCases(const TFrameModel& model, const std::vector<std::vector<double>>& loads);
