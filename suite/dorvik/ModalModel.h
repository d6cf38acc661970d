#pragma once
// The pipeline's dynamic model: the frame of the static solver in the
// working state, its dynamic degrees of freedom in the order the modal
// result files keep them, and the lumped masses on them.
#include <cstdint>
#include <vector>

#include <Eigen/SparseCore>

#include "PipeFrame.h"

class TPipeline;

// One dynamic DOF of the files: frame node (-1 when no run reaches the
// node) and direction 0..5 (X, Y, Z, RX, RY, RZ).
struct TDynamicDof {
    int Node = -1;
    int Dof = 0;
};

class TModalModel {
public:
    // Throws ETesvikModel for what the frame cannot model.
    explicit TModalModel(TPipeline& pipeline);
    // With contactsFromStatics the one-way directions and gaps keep the
    // contact state of the static working state of the first variant, else
    // every support acts both ways; then the DOF and the masses. Throws
    // ETesvikModel, EFrameMechanism.
    void Prepare(bool contactsFromStatics);

    // Stiffness of the frame as the supports act in the modal run.
    Eigen::SparseMatrix<double> Stiffness() const;
    // Six per frame node: the lumped mass the eigenproblem sees (none where
    // a support holds the DOF rigidly).
    std::vector<double> SolverMass() const;
    // A frame shape (six per node) in the order of the dynamic DOF, zero
    // where the DOF is held or has no frame node.
    std::vector<float> DynamicValues(const std::vector<double>& shape) const;
    double BeamLength(std::size_t beam) const;
    // A frame DOF a rigid support holds (six per frame node).
    bool IsHeld(std::size_t dof) const { return Held[dof]; }

    TPipeFrame Frame;
    std::vector<std::int32_t> MassNodes; // numbers, the model's node order
    std::vector<TDynamicDof> Dofs;
    // Lumped mass per dynamic DOF (t, t m^2); a frame DOF listed twice keeps
    // its mass on the first.
    std::vector<float> Mass;
    // The concentrated masses alone, six per frame node.
    std::vector<double> PointMass;

private:
    void ListDofs();
    void LumpMasses();
    // The support directions as they act: both ways, or held as the static
    // state left them.
    void SetSupportStates(bool contactsFromStatics);

    std::vector<double> NodeMass; // six per frame node
    std::vector<bool> Held;       // six per frame node
};
