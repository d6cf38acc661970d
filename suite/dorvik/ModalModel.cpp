/*
 * Turns the pipeline's frame into the linear model whose vibrations are sought. Prepare fixes the
 * state of the supports, lists the dynamic DOF and then gathers the mass onto them, in that order,
 * as each result is used later. The arrays by frame DOF (Held, NodeMass, PointMass) use the index
 * 6 * node + direction, while Dofs and Mass go by dynamic DOF and give the result files their
 * order. Stiffness and SolverMass feed the eigenvalue solution, and DynamicValues brings a shape
 * back to the order of Dofs.
 */
#include "ModalModel.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "DynLib.h"
#include "ElementIterators.h"
#include "FrameSolver.h"
#include "Mass.h"
#include "Node.h"
#include "Pipeline.h"
#include "ResFreq.h"
#include "SuperElement.h"

namespace {
// Least cosine between a support's axis and a global one for the two to count as parallel; for
// unit axes about 0.08 degrees.
constexpr double AxisAligned = 0.999999;

const TMass* FirstMass(const TNode& node)
{
    for (const TElement* element : node.Elements)
        if (const auto* mass = dynamic_cast<const TMass*>(element))
            return mass;
    return nullptr;
}

double Distance(const TVec3& a, const TVec3& b)
{
    return std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
}
} // namespace

TModalModel::TModalModel(TPipeline& pipeline) : Frame(pipeline) {}

// ListDofs appends to its lists and LumpMasses reads them, so this is meant to run once for an
// object.
void TModalModel::Prepare(bool contactsFromStatics)
{
    SetSupportStates(contactsFromStatics);
    ListDofs();
    LumpMasses();
}

void TModalModel::SetSupportStates(bool contactsFromStatics)
{
    Frame.Apply(0, ELoadState::Working);
    // Must come before the loop, which reads the contacts found here and then clears them.
    if (contactsFromStatics)
        SolveFrame(Frame.Model);
    for (TFrameSupport& support : Frame.Model.Supports) {
        for (int d = 0; d < 6; ++d) {
            const auto i = static_cast<std::size_t>(d);
            // A direction that rests on a stop holds both ways there; one
            // that lifted off holds nothing.
            if (contactsFromStatics && support.IsUnilateral(d) && support.Contact[i] == 0) {
                support.Rigid[i] = false;
                support.Stiff[i] = 0.0;
            }
            support.Oneway[i] = 0;
            support.GapPlus[i] = support.GapMinus[i] = 0.0;
            support.Contact[i] = 0;
            support.Disp[i] = 0.0;
        }
        // Friction takes no part in small vibrations about the state.
        support.Mu = {};
        support.ResetFriction();
    }
    Held.assign(6 * Frame.Model.Nodes.size(), false);
    for (const TFrameSupport& support : Frame.Model.Supports)
        for (int d = 0; d < 6; ++d) {
            if (!support.Rigid[static_cast<std::size_t>(d)])
                continue;
            // Directions 0 to 2 move along the three axes and 3 to 5 turn about them. At node 4,
            // direction 4 with its axis along global Y marks 6 * 4 + 3 + 1 = 28. A skew support
            // marks nothing here and acts through the stiffness alone.
            const TVec3& axis = support.Axes[static_cast<std::size_t>(d % 3)];
            for (int k = 0; k < 3; ++k)
                if (std::fabs(axis[static_cast<std::size_t>(k)]) > AxisAligned)
                    Held[static_cast<std::size_t>(6 * support.Node + 3 * (d / 3) + k)] = true;
        }
}

void TModalModel::ListDofs()
{
    const TPipeline& pipeline = Frame.Pipeline;
    // The model's nodes, then the run ends that hold no node object.
    std::unordered_set<std::int32_t> listed;
    for (const TNode* node : pipeline.GetNodes())
        if (listed.insert(node->GetNumber()).second)
            MassNodes.push_back(node->GetNumber());
    for (const TSuperElement* run : pipeline.GetRuns())
        for (const std::int32_t number : {run->GetStartNode(), run->GetEndNode()})
            if (number >= 0 && number != RunValueNotGiven && listed.insert(number).second)
                MassNodes.push_back(number);
    // Each of these nodes gets its three translations whatever its mass, and a rotation only where
    // the mass has inertia about that axis: inertias 0, 2, 0 give directions 0, 1, 2 and 4.
    for (const std::int32_t number : MassNodes) {
        const int frameNode = Frame.FrameNodeOfNumber(number);
        for (int d = 0; d < 3; ++d)
            Dofs.push_back({frameNode, d});
        const TNode* node = pipeline.FindNode(number);
        if (const TMass* mass = node != nullptr ? FirstMass(*node) : nullptr) {
            const float inertia[3] = {mass->MassI1, mass->MassI2, mass->MassI3};
            for (int d = 0; d < 3; ++d)
                if (inertia[d] != 0.0f)
                    Dofs.push_back({frameNode, 3 + d});
        }
    }
    int firstPoint = 0;
    for (const TSuperElement* run : pipeline.GetRuns()) {
        for (const TDynamicPoint& point : CollectDynamicPoints(*run)) {
            // ResultPoint counts within its run, PointNodes through all runs: after a first run of
            // 10 points, point 3 of the second is 13. A point outside the list still gets its
            // entries, with node -1, and these keep zero mass and zero shape values.
            const int at = firstPoint + point.ResultPoint;
            const int frameNode = at >= 0 && at < static_cast<int>(Frame.PointNodes.size()) ? Frame.PointNodes[static_cast<std::size_t>(at)] : -1;
            for (int d = 0; d < 6; ++d)
                if (point.Element->Switches[d] != 0)
                    Dofs.push_back({frameNode, d});
        }
        firstPoint += run->ResultPointCount();
    }
}

// Every beam's mass half to each end, the concentrated masses where they
// sit; then, run by run and direction by direction, what lies between the
// dynamic DOF goes to the two about it by arc length.
void TModalModel::LumpMasses()
{
    const TPipeline& pipeline = Frame.Pipeline;
    const std::size_t nodes = Frame.Model.Nodes.size();
    // raw gathers everything and is then redistributed; PointMass keeps the concentrated masses
    // where they sit; NodeMass finally takes the part of raw on dynamic DOF.
    NodeMass.assign(6 * nodes, 0.0);
    PointMass.assign(6 * nodes, 0.0);
    std::vector<double> raw(6 * nodes, 0.0);
    for (std::size_t b = 0; b < Frame.Model.Beams.size(); ++b) {
        const TFrameBeam& beam = Frame.Model.Beams[b];
        // A beam of 6 m at 0.2 t/m puts 0.6 t on each end, in the three translations only.
        const double half = 0.5 * Frame.MassPerLength(b, 0) *
                            Distance(Frame.Model.Nodes[static_cast<std::size_t>(beam.Node1)].X, Frame.Model.Nodes[static_cast<std::size_t>(beam.Node2)].X);
        for (int d = 0; d < 3; ++d) {
            raw[static_cast<std::size_t>(6 * beam.Node1 + d)] += half;
            raw[static_cast<std::size_t>(6 * beam.Node2 + d)] += half;
        }
    }
    // One mass acts alike in the three translations, while the inertias differ by axis. A mass
    // with no frame node is left out.
    auto addMass = [&](const TMass& mass, int frameNode) {
        if (frameNode < 0)
            return;
        const double values[6] = {mass.MassM, mass.MassM, mass.MassM, mass.MassI1, mass.MassI2, mass.MassI3};
        for (int d = 0; d < 6; ++d) {
            raw[static_cast<std::size_t>(6 * frameNode + d)] += values[d];
            PointMass[static_cast<std::size_t>(6 * frameNode + d)] += values[d];
        }
    };
    for (const TNode* node : pipeline.GetNodes())
        for (const TElement* element : node->Elements)
            if (const auto* mass = dynamic_cast<const TMass*>(element))
                addMass(*mass, Frame.FrameNodeOfNumber(node->GetNumber()));
    // Valves' masses at their middle points.
    for (const TNodeMass& mass : Frame.NodeMasses(0))
        for (int d = 0; d < 6; ++d) {
            raw[static_cast<std::size_t>(6 * mass.Node + d)] += mass.Mass[static_cast<std::size_t>(d)];
            PointMass[static_cast<std::size_t>(6 * mass.Node + d)] += mass.Mass[static_cast<std::size_t>(d)];
        }

    std::vector<bool> dynamic(6 * nodes, false);
    for (const TDynamicDof& dof : Dofs)
        if (dof.Node >= 0)
            dynamic[static_cast<std::size_t>(6 * dof.Node + dof.Dof)] = true;

    int firstPoint = 0;
    int firstElement = 0;
    for (const TSuperElement* run : pipeline.GetRuns()) {
        const int points = run->ResultPointCount();
        int cursor = RestartIteration;
        while (const TMass* mass = run->NextMass(&cursor)) {
            // The cursor left by NextMass tells where the mass sits; a place outside the run's own
            // points is skipped, so it cannot land on a neighbouring run.
            const int at = firstPoint + ResultPointOfSignedSection(*run, cursor);
            if (at >= firstPoint && at < firstPoint + points)
                addMass(*mass, Frame.PointNodes[static_cast<std::size_t>(at)]);
        }
        // The run's chain of frame nodes with their arc lengths.
        std::vector<int> chain;
        std::vector<double> arc;
        // A run of 5 points has 4 elements, each made of one or more beams. The first beam gives
        // the starting node and each beam its far end, which relies on the beams following one
        // another head to tail.
        for (int e = firstElement; e < firstElement + points - 1; ++e) {
            const TResultElement& element = Frame.Elements[static_cast<std::size_t>(e)];
            for (int b = element.FirstBeam; b < element.FirstBeam + element.BeamCount; ++b) {
                const TFrameBeam& beam = Frame.Model.Beams[static_cast<std::size_t>(b)];
                if (chain.empty()) {
                    chain.push_back(beam.Node1);
                    arc.push_back(0.0);
                }
                arc.push_back(arc.back() + Distance(Frame.Model.Nodes[static_cast<std::size_t>(beam.Node1)].X,
                                                    Frame.Model.Nodes[static_cast<std::size_t>(beam.Node2)].X));
                chain.push_back(beam.Node2);
            }
        }
        for (int d = 0; d < 6; ++d) {
            // Positions in the chain, in ascending order, as the binary search below requires.
            std::vector<std::size_t> stations;
            for (std::size_t k = 0; k < chain.size(); ++k)
                if (dynamic[static_cast<std::size_t>(6 * chain[k] + d)])
                    stations.push_back(k);
            // Rotations stay where a dynamic DOF takes them: no lever carries
            // an inertia over.
            if (stations.empty() || d >= 3)
                continue;
            for (std::size_t k = 0; k < chain.size(); ++k) {
                const auto at = static_cast<std::size_t>(6 * chain[k] + d);
                // Mass moves only from DOF that are not dynamic to those that are, so the order of
                // the nodes does not affect the result.
                if (dynamic[at] || raw[at] == 0.0)
                    continue;
                // Here k is not a station itself, so the two neighbours lie strictly before and
                // after it; at the ends of the run one of them is missing.
                const auto after = std::upper_bound(stations.begin(), stations.end(), k);
                const std::size_t* left = after != stations.begin() ? &*(after - 1) : nullptr;
                const std::size_t* right = after != stations.end() ? &*after : nullptr;
                double toRight = 0.0;
                // With stations at 0 and 10 m, a node at 4 m sends 0.4 of its mass right and 0.6
                // left. Beyond the last station, or between two at the same arc length, toRight
                // stays 0 and the left one takes it all.
                if (left != nullptr && right != nullptr && arc[*right] > arc[*left])
                    toRight = (arc[k] - arc[*left]) / (arc[*right] - arc[*left]);
                else if (left == nullptr)
                    toRight = 1.0;
                if (left != nullptr)
                    raw[static_cast<std::size_t>(6 * chain[*left] + d)] += (1.0 - toRight) * raw[at];
                if (right != nullptr)
                    raw[static_cast<std::size_t>(6 * chain[*right] + d)] += toRight * raw[at];
                // Cleared so that a node shared with a later run does not hand out the same mass
                // again.
                raw[at] = 0.0;
            }
        }
        firstPoint += points;
        // Elements are one fewer than points in each run, so the two offsets drift apart: after
        // runs of 5 and 4 points they are 9 and 7.
        firstElement += points - 1;
    }
    // What still lies on other DOF, as in a run with no dynamic DOF in that direction, is not
    // carried into NodeMass.
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (dynamic[i])
            NodeMass[i] = raw[i];

    Mass.assign(Dofs.size(), 0.0f);
    std::vector<bool> taken(6 * nodes, false);
    for (std::size_t i = 0; i < Dofs.size(); ++i) {
        if (Dofs[i].Node < 0)
            continue;
        const auto at = static_cast<std::size_t>(6 * Dofs[i].Node + Dofs[i].Dof);
        // The same frame DOF can be listed for a node and again for a dynamic point; the first
        // entry takes the mass and later ones keep 0, so that sums over Mass stay right.
        if (!taken[at])
            Mass[i] = static_cast<float>(NodeMass[at]);
        taken[at] = true;
    }
}

Eigen::SparseMatrix<double> TModalModel::Stiffness() const
{
    return FrameStiffness(Frame.Model);
}

double TModalModel::BeamLength(std::size_t b) const
{
    const TFrameBeam& beam = Frame.Model.Beams[b];
    return Distance(Frame.Model.Nodes[static_cast<std::size_t>(beam.Node1)].X, Frame.Model.Nodes[static_cast<std::size_t>(beam.Node2)].X);
}

// A held DOF cannot vibrate, so its mass is taken out here; SolveFrameModes then does not count it
// among the massed ones. NodeMass itself keeps the value.
std::vector<double> TModalModel::SolverMass() const
{
    std::vector<double> mass = NodeMass;
    for (std::size_t i = 0; i < mass.size(); ++i)
        if (Held[i])
            mass[i] = 0.0;
    return mass;
}

// Picks the shape's value for each entry of Dofs, repeated ones included. Held directions and
// entries without a frame node give exactly 0, not the small remainder a stiff support would
// leave.
std::vector<float> TModalModel::DynamicValues(const std::vector<double>& shape) const
{
    std::vector<float> values(Dofs.size(), 0.0f);
    for (std::size_t i = 0; i < Dofs.size(); ++i) {
        if (Dofs[i].Node < 0)
            continue;
        const auto at = static_cast<std::size_t>(6 * Dofs[i].Node + Dofs[i].Dof);
        if (!Held[at] && at < shape.size())
            values[i] = static_cast<float>(shape[at]);
    }
    return values;
}
