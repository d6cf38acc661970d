/*
 * Solves a 3-D beam frame for displacements, end forces, support reactions and soil forces.
 * Assemble turns the model and its current contact, friction and soil states into a sparse matrix
 * and a load vector. SolveFrame factorises them, solves, lets the solution revise those states,
 * and repeats until no state changes. The states live in the model itself, so Assemble and the
 * reaction functions must see the same ones for results to agree. SolveFrameLoadCases instead
 * freezes the states and runs many load vectors through one factorisation. Each node has six DOFs,
 * three translations and then three rotations, so DOF d of node i is row 6 * i + d.
 */
#include "FrameSolver.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

namespace {
using TLocalVector = std::array<double, 12>;

double Dot(const TVec3& a, const TVec3& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

TVec3 Cross(const TVec3& a, const TVec3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

TVec3 Unit(const TVec3& v)
{
    // A zero vector comes back unchanged instead of being divided by zero, so a caller that needs
    // a true direction has to rule that case out first.
    const double n = std::sqrt(Dot(v, v));
    return n > 0.0 ? TVec3{v[0] / n, v[1] / n, v[2] / n} : v;
}

double LengthOf(const TFrameModel& model, const TFrameBeam& beam)
{
    const TVec3& a = model.Nodes[static_cast<std::size_t>(beam.Node1)].X;
    const TVec3& b = model.Nodes[static_cast<std::size_t>(beam.Node2)].X;
    const TVec3 d{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    return std::sqrt(Dot(d, d));
}

// Declared ahead because FixedEndForces turns the beam's offsets into local axes before the
// definition below.
TLocalVector ToLocal(const std::array<TVec3, 3>& axes, const double* global);

// Loads on the beam's ends that hold it in place under its distributed load
// and imposed strain, local axes.
TLocalVector FixedEndForces(const TFrameBeam& beam, const std::array<TVec3, 3>& axes, double L)
{
    // The signs are those of loads the beam puts on its nodes, so Assemble adds them to F and
    // EndForcesAndReactions subtracts them again. With qy = 2 kN/m and L = 6 m, each end gets 2 *
    // 6 / 2 = 6 kN and the moments about z are +6 and -6 kN m.
    const double qx = Dot(beam.Q, axes[0]);
    const double qy = Dot(beam.Q, axes[1]);
    const double qz = Dot(beam.Q, axes[2]);
    // Stiffness times L times strain is the force that would suppress the imposed stretch. A
    // positive strain therefore pushes the two nodes apart, and a free beam lengthens by Strain *
    // L, tapered or not. A spring element takes no imposed strain.
    const double strainForce = beam.IsSpring ? 0.0 : AxialStiffness(beam, L) * L * beam.Strain;
    TLocalVector f{};
    f[0] = qx * L / 2 - strainForce;
    f[6] = qx * L / 2 + strainForce;
    f[1] = f[7] = qy * L / 2;
    f[5] = qy * L * L / 12;
    f[11] = -qy * L * L / 12;
    // The moments about y have the opposite sign to those about z, because a positive turn about y
    // moves the beam's far end towards negative z.
    f[2] = f[8] = qz * L / 2;
    f[4] = -qz * L * L / 12;
    f[10] = qz * L * L / 12;
    // An offset d enters as the load k * d. Once the end forces are formed as k * u - f, the beam
    // is stress-free exactly when its ends sit at u = d. The scan spares the usual beam without
    // offset a second stiffness matrix.
    if (std::any_of(beam.Offset.begin(), beam.Offset.end(), [](double v) { return v != 0.0; })) {
        const TLocalVector d = ToLocal(axes, beam.Offset.data());
        const TBeamMatrix k = LocalBeamStiffness(beam, L);
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
                f[static_cast<std::size_t>(i)] += k[i][j] * d[static_cast<std::size_t>(j)];
    }
    return f;
}

TLocalVector ToLocal(const std::array<TVec3, 3>& axes, const double* global)
{
    // The 12 values are four triples: translation and rotation of node 1, then of node 2. Each
    // triple is projected on the three axes by itself. ToGlobal is the transpose, which is also
    // the inverse as long as the axes are orthonormal.
    TLocalVector local{};
    for (int block = 0; block < 4; ++block)
        for (int r = 0; r < 3; ++r)
            local[3 * block + r] = Dot(axes[r], TVec3{global[3 * block], global[3 * block + 1], global[3 * block + 2]});
    return local;
}

TLocalVector ToGlobal(const std::array<TVec3, 3>& axes, const TLocalVector& local)
{
    TLocalVector global{};
    for (int block = 0; block < 4; ++block)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                global[3 * block + c] += axes[r][c] * local[3 * block + r];
    return global;
}

// The direction's unit vector in the 6 node dofs.
std::array<double, 6> SupportDirection(const TFrameSupport& support, int d)
{
    std::array<double, 6> a{};
    // Directions 0 to 2 are translations and 3 to 5 rotations, both about the same three axes. For
    // d = 4 this picks Axes[1] and writes it to entries 3, 4 and 5.
    const TVec3& axis = support.Axes[static_cast<std::size_t>(d % 3)];
    for (int k = 0; k < 3; ++k)
        a[static_cast<std::size_t>(3 * (d / 3) + k)] = axis[static_cast<std::size_t>(k)];
    return a;
}

bool Holds(const TFrameSupport& support, int d)
{
    // Tells whether the support has anything in this direction at all, whatever its contact state.
    // Acts also asks for the state, so a lifted one-way stop Holds but does not Act.
    return support.Rigid[static_cast<std::size_t>(d)] || support.Stiff[static_cast<std::size_t>(d)] != 0.0;
}

bool Acts(const TFrameSupport& support, int d)
{
    return Holds(support, d) && (!support.IsUnilateral(d) || support.Contact[static_cast<std::size_t>(d)] != 0);
}

// Where the direction holds the node: its own displacement, shifted to the
// stop it rests on.
double Target(const TFrameSupport& support, int d)
{
    const auto i = static_cast<std::size_t>(d);
    const int contact = support.Contact[i];
    // With Disp = 0, GapPlus = 0.01 and GapMinus = 0.02, the target is 0.01 in contact +1, -0.02
    // in contact -1 and 0 without contact.
    return support.Disp[i] + (contact > 0 ? support.GapPlus[i] : contact < 0 ? -support.GapMinus[i] : 0.0);
}

// One linear system together with the penalty stiffnesses it was built with. Reactions are read
// back as penalty times the remaining displacement, so they have to use the penalties of the very
// assembly that gave the solution.
struct TAssembly {
    Eigen::SparseMatrix<double> K;
    Eigen::VectorXd F;
    double PenaltyTranslation = 0.0;
    double PenaltyRotation = 0.0;
};

double SupportStiffness(const TAssembly& a, const TFrameSupport& support, int d)
{
    if (support.Rigid[static_cast<std::size_t>(d)])
        return d < 3 ? a.PenaltyTranslation : a.PenaltyRotation;
    return support.Stiff[static_cast<std::size_t>(d)];
}

} // namespace

void AddGlobalBeamMatrix(std::vector<Eigen::Triplet<double>>& to, const TFrameBeam& beam, const std::array<TVec3, 3>& axes,
                         const TBeamMatrix& local, std::vector<double>* diagonal)
{
    // T^T k T, block by block.
    int dofs[12];
    // Relies on DOFs numbered six per node in node order, the numbering used throughout the
    // solver.
    for (int i = 0; i < 6; ++i) {
        dofs[i] = 6 * beam.Node1 + i;
        dofs[6 + i] = 6 * beam.Node2 + i;
    }
    for (int bi = 0; bi < 4; ++bi)
        for (int bj = 0; bj < 4; ++bj)
            for (int gi = 0; gi < 3; ++gi)
                for (int gj = 0; gj < 3; ++gj) {
                    double v = 0.0;
                    for (int r = 0; r < 3; ++r)
                        for (int c = 0; c < 3; ++c)
                            v += axes[r][gi] * local[3 * bi + r][3 * bj + c] * axes[c][gj];
                    // Exact zeros are left out to keep the matrix sparse: a beam along a global
                    // axis fills far fewer than its 144 entries. Entries for the same row and
                    // column may repeat between beams, as setFromTriplets sums them.
                    if (v == 0.0)
                        continue;
                    const int row = dofs[3 * bi + gi];
                    const int col = dofs[3 * bj + gj];
                    to.emplace_back(row, col, v);
                    // The diagonal is gathered apart from the triplets because Assemble needs its
                    // largest terms before the matrix exists. The vector must already have a place
                    // for every DOF of the model.
                    if (row == col && diagonal != nullptr)
                        (*diagonal)[static_cast<std::size_t>(row)] += v;
                }
}

namespace {

// A spring of stiffness k along a unit axis at a node's translations.
void AddAxisSpring(std::vector<Eigen::Triplet<double>>& to, int base, const TVec3& axis, double k)
{
    // The entries are k * axis * axis^T, so the spring resists motion along the axis and leaves
    // the two directions across it free. The caller's base may also point at the rotations of a
    // node, which makes it a torsion spring.
    if (k == 0.0)
        return;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (axis[static_cast<std::size_t>(i)] * axis[static_cast<std::size_t>(j)] != 0.0)
                to.emplace_back(base + i, base + j, k * axis[static_cast<std::size_t>(i)] * axis[static_cast<std::size_t>(j)]);
}

TAssembly Assemble(const TFrameModel& model)
{
    const std::size_t n = 6 * model.Nodes.size();
    std::vector<Eigen::Triplet<double>> triplets;
    // 144 is a full 12 x 12 beam matrix and 36 a full 6 x 6 block per support. This is only a size
    // hint; further triplets make the vector grow.
    triplets.reserve(model.Beams.size() * 144 + model.Supports.size() * 36);
    TAssembly a;
    a.F = Eigen::VectorXd::Zero(static_cast<Eigen::Index>(n));
    std::vector<double> diagonal(n, 0.0);
    for (const TFrameBeam& beam : model.Beams) {
        const double L = LengthOf(model, beam);
        const auto axes = BeamAxes(model, beam);
        const TBeamMatrix k = LocalBeamStiffness(beam, L);
        // The supports' penalty follows the pipe, not the rigid pieces.
        AddGlobalBeamMatrix(triplets, beam, axes, k, beam.Rigidity > 1.0 ? nullptr : &diagonal);
        int dofs[12];
        for (int i = 0; i < 6; ++i) {
            dofs[i] = 6 * beam.Node1 + i;
            dofs[6 + i] = 6 * beam.Node2 + i;
        }
        // Span loads, imposed strain and offsets reach the system only here, as loads on the two
        // end nodes. EndForcesAndReactions has to take the same vector off again to get the true
        // end forces.
        const TLocalVector f = ToGlobal(axes, FixedEndForces(beam, axes, L));
        for (int i = 0; i < 12; ++i)
            a.F[dofs[i]] += f[static_cast<std::size_t>(i)];
    }
    // The largest diagonal term is taken separately for translations and rotations, since kN/m and
    // kN m/rad are not comparable. This must come before the supports are added, because their
    // stiffness is derived from it.
    for (std::size_t i = 0; i < n; ++i) {
        double& p = (i % 6) < 3 ? a.PenaltyTranslation : a.PenaltyRotation;
        p = std::max(p, diagonal[i]);
    }
    // Rigid links as stiff springs: far above the pipe, far below round-off.
    a.PenaltyTranslation = 1e8 * std::max(a.PenaltyTranslation, 1.0);
    // With a largest rotational term of 5e4 a rigid direction gets 5e12. The floor of 1.0 keeps
    // the penalty above zero when no beam contributed to the diagonal, as in a frame of matrices
    // alone.
    a.PenaltyRotation = 1e8 * std::max(a.PenaltyRotation, 1.0);
    for (std::size_t node = 0; node < model.NodeLoads.size() && node < model.Nodes.size(); ++node)
        for (int d = 0; d < 6; ++d)
            a.F[static_cast<Eigen::Index>(6 * node + static_cast<std::size_t>(d))] += model.NodeLoads[node][static_cast<std::size_t>(d)];
    for (const TFrameSupport& support : model.Supports) {
        const int base = 6 * support.Node;
        // A direction that acts adds k * v * v^T to the matrix and k * target * v to the loads,
        // which is a spring whose rest position is the target. An imposed displacement or a closed
        // gap thus needs no separate constraint.
        for (int d = 0; d < 6; ++d) {
            if (!Acts(support, d))
                continue;
            const double k = SupportStiffness(a, support, d);
            const auto v = SupportDirection(support, d);
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 6; ++j)
                    if (v[static_cast<std::size_t>(i)] * v[static_cast<std::size_t>(j)] != 0.0)
                        triplets.emplace_back(base + i, base + j, k * v[static_cast<std::size_t>(i)] * v[static_cast<std::size_t>(j)]);
            for (int i = 0; i < 6; ++i)
                a.F[base + i] += k * Target(support, d) * v[static_cast<std::size_t>(i)];
        }
        if (support.Force != 0.0)
            for (int i = 0; i < 3; ++i)
                a.F[base + i] += support.Force * support.Axes[2][static_cast<std::size_t>(i)];
        if (!support.HasFriction())
            continue;
        // A slipping support pushes with the known force of its state and adds no stiffness for
        // the friction. A sticking one adds stiffness and no force; what it carries is found
        // afterwards from the displacement.
        for (int i = 0; i < 3; ++i)
            a.F[base + i] += support.Sticks ? 0.0 : support.FrictionForce[static_cast<std::size_t>(i)];
        // Sticking: held where it was put up along every axis with friction.
        for (int s = 0; s < 2 && support.Sticks; ++s)
            if (support.Mu[static_cast<std::size_t>(s)] > 0.0)
                AddAxisSpring(triplets, base, support.SlideAxes[static_cast<std::size_t>(s)], a.PenaltyTranslation);
    }
    for (const TFrameSoil& soil : model.Soil) {
        for (int j = 0; j < 4; ++j) {
            const auto k = static_cast<std::size_t>(j);
            const int base = 6 * soil.Node + TFrameSoil::DofOffset(j);
            // Yielded soil adds a constant force against the side the pipe moved to, and no
            // stiffness. If every restraint along a direction has yielded, the matrix is singular
            // there and the solve ends as a mechanism.
            if (soil.Yielded[k]) {
                const double limit = soil.Side[k] > 0 ? soil.LimitPlus[k] : soil.LimitMinus[k];
                for (int i = 0; i < 3; ++i)
                    a.F[base + i] -= soil.Side[k] * limit * soil.AxisOf(j)[static_cast<std::size_t>(i)];
            } else {
                AddAxisSpring(triplets, base, soil.AxisOf(j), soil.Side[k] > 0 ? soil.StiffPlus[k] : soil.StiffMinus[k]);
            }
        }
    }
    for (const TFrameMatrix& matrix : model.Matrices) {
        // K must hold order * order values. For two nodes the order is 12, and i = 7 means
        // Nodes[1], DOF 1. The matrix must also be symmetric, as SimplicialLDLT by default reads
        // only its lower triangle.
        const std::size_t order = 6 * matrix.Nodes.size();
        for (std::size_t i = 0; i < order; ++i)
            for (std::size_t j = 0; j < order; ++j)
                if (const double k = matrix.K[i * order + j]; k != 0.0)
                    triplets.emplace_back(6 * matrix.Nodes[i / 6] + static_cast<int>(i % 6),
                                          6 * matrix.Nodes[j / 6] + static_cast<int>(j % 6), k);
    }
    a.K.resize(static_cast<Eigen::Index>(n), static_cast<Eigen::Index>(n));
    a.K.setFromTriplets(triplets.begin(), triplets.end());
    return a;
}

double Displacement(const std::vector<double>& u, const TFrameSupport& support, int d)
{
    // Projects the node's six values on the direction's unit vector, giving metres for d below 3
    // and radians above. It is measured from zero, not from the support's target.
    const auto v = SupportDirection(support, d);
    double s = 0.0;
    for (int i = 0; i < 6; ++i)
        s += v[static_cast<std::size_t>(i)] * u[static_cast<std::size_t>(6 * support.Node + i)];
    return s;
}

// The reaction of one direction along its axis.
double ReactionIn(const TAssembly& a, const std::vector<double>& u, const TFrameSupport& support, int d)
{
    // Positive means the support pushes the pipe along the axis. A rigid direction misses its
    // target by a tiny amount, and the penalty turns that back into the force. The preload Force
    // is not part of this value; Reaction adds it.
    return Acts(support, d) ? -SupportStiffness(a, support, d) * (Displacement(u, support, d) - Target(support, d)) : 0.0;
}

TVec3 NodeTranslation(const std::vector<double>& u, int node)
{
    const auto base = static_cast<std::size_t>(6 * node);
    return {u[base], u[base + 1], u[base + 2]};
}

// What the held translations push on the pipe with: the normal force of
// the friction.
TVec3 HeldForce(const TAssembly& a, const std::vector<double>& u, const TFrameSupport& support)
{
    TVec3 r{};
    for (int d = 0; d < 3; ++d) {
        if (!Acts(support, d))
            continue;
        const double value = ReactionIn(a, u, support, d);
        for (int i = 0; i < 3; ++i)
            r[static_cast<std::size_t>(i)] += value * support.Axes[static_cast<std::size_t>(d)][static_cast<std::size_t>(i)];
    }
    return r;
}

// The friction force on the pipe: sticking, what holds it; slipping, the
// force of the state.
TVec3 FrictionOn(const TAssembly& a, const std::vector<double>& u, const TFrameSupport& support)
{
    if (!support.HasFriction())
        return {};
    if (!support.Sticks)
        return support.FrictionForce;
    const TVec3 x = NodeTranslation(u, support.Node);
    TVec3 f{};
    for (std::size_t s = 0; s < 2; ++s) {
        if (support.Mu[s] <= 0.0)
            continue;
        // The spring that Assemble placed on this slide axis pulls back to displacement zero, so
        // its force is minus penalty times displacement. It has to use the same penalty and the
        // same axes as the assembly.
        const double held = -a.PenaltyTranslation * Dot(x, support.SlideAxes[s]);
        for (std::size_t i = 0; i < 3; ++i)
            f[i] += held * support.SlideAxes[s][i];
    }
    return f;
}

// Coulomb's law on the last solution: sticks while the force holding it
// stays inside the friction ellipse of the normal force, slips against its
// motion otherwise (the force on the ellipse, normal to the motion's
// ellipse). True when the state or the force changed.
bool UpdateFriction(const TAssembly& a, const std::vector<double>& u, TFrameSupport& support)
{
    const TVec3 held = HeldForce(a, u, support);
    // The normal force is the length of the vector sum of the held translations, so a guide
    // pressing sideways counts as much as the pipe's weight.
    const double N = std::sqrt(Dot(held, held));
    const bool sticks = support.Sticks;
    const TVec3 before = support.FrictionForce;
    const TVec3 x = NodeTranslation(u, support.Node);
    double slide[2] = {};
    for (std::size_t s = 0; s < 2; ++s)
        slide[s] = support.Mu[s] > 0.0 ? Dot(x, support.SlideAxes[s]) : 0.0;
    TVec3 force{};
    // Without a normal force, as after lift-off, the support counts as slipping with zero force.
    // The negated test also sends a NaN this way.
    if (!(N > 0.0)) {
        support.Sticks = false;
    } else if (sticks) {
        const TVec3 holding = FrictionOn(a, u, support);
        // use is the holding force measured on the friction ellipse, in units of normal force.
        // With Mu = 0.3 both ways, N = 10 and 4 kN along the first axis, use is 4 / 0.3 = 13.3,
        // above 10. The support slips and the force is cut to 4 * 10 / 13.3 = 3 kN, which is Mu *
        // N.
        double use = 0.0;
        for (std::size_t s = 0; s < 2; ++s)
            if (support.Mu[s] > 0.0)
                use += std::pow(Dot(holding, support.SlideAxes[s]) / support.Mu[s], 2);
        use = std::sqrt(use);
        // The small margin keeps a force that lies on the limit to within round-off from switching
        // the state back and forth.
        if (use > N * (1 + 1e-9)) {
            support.Sticks = false;
            for (std::size_t i = 0; i < 3; ++i)
                force[i] = holding[i] * N / use;
        }
    } else {
        double norm = 0.0;
        for (std::size_t s = 0; s < 2; ++s)
            norm += std::pow(support.Mu[s] * slide[s], 2);
        norm = std::sqrt(norm);
        // No motion, or the friction alone pushed the pipe back past where
        // it stood: it sticks.
        if (norm <= 1e-12 || Dot(before, x) > 0.0) {
            support.Sticks = true;
        } else {
            // Minus Mu squared times slide, scaled by N / norm, puts the force on the ellipse
            // against the motion. With equal Mu = 0.3 and N = 10 it has length 3 and points
            // straight back along the slide.
            for (std::size_t s = 0; s < 2; ++s)
                for (std::size_t i = 0; i < 3; ++i)
                    force[i] -= N * support.Mu[s] * support.Mu[s] * slide[s] / norm * support.SlideAxes[s][i];
        }
    }
    support.FrictionForce = force;
    // The change is judged against the largest friction force possible here. The floor keeps the
    // tolerance above zero when N is zero.
    const double scale = std::max(N * std::max(support.Mu[0], support.Mu[1]), 1e-6);
    const TVec3 change{force[0] - before[0], force[1] - before[1], force[2] - before[2]};
    return support.Sticks != sticks || std::sqrt(Dot(change, change)) > 1e-7 * scale;
}

// Elastic-plastic soil on the last solution, axis by axis: the side the pipe
// moved to picks stiffness and limit; beyond the limit the soil yields and
// holds with the limit force. True when a state changed.
bool UpdateSoil(const std::vector<double>& u, TFrameSoil& soil)
{
    const TVec3 x = NodeTranslation(u, soil.Node);
    const auto at = static_cast<std::size_t>(6 * soil.Node + 3);
    const TVec3 turn{u[at], u[at + 1], u[at + 2]};
    bool changed = false;
    for (std::size_t j = 0; j < 4; ++j) {
        const double along = Dot(j == TFrameSoil::Torsion ? turn : x, soil.AxisOf(static_cast<int>(j)));
        // At exactly zero motion the former side stays. Otherwise an unmoved node would report a
        // change of side without cause.
        const int side = along > 0.0 ? 1 : along < 0.0 ? -1 : soil.Side[j];
        const double k = side > 0 ? soil.StiffPlus[j] : soil.StiffMinus[j];
        const double limit = side > 0 ? soil.LimitPlus[j] : soil.LimitMinus[j];
        // With a stiffness of 200 kN/m and a limit of 5 kN the soil yields beyond 0.025 m. The
        // test looks only at the present displacement, so a yielded axis turns elastic again if
        // the next solution moves back inside the limit. A stiffness or limit of zero never
        // yields.
        const bool yielded = k > 0.0 && limit > 0.0 && k * std::fabs(along) > limit * (1 + 1e-9);
        changed = changed || side != soil.Side[j] || yielded != soil.Yielded[j];
        soil.Side[j] = side;
        soil.Yielded[j] = yielded;
    }
    return changed;
}

TVec3 SoilForce(const std::vector<double>& u, const TFrameSoil& soil)
{
    const TVec3 x = NodeTranslation(u, soil.Node);
    TVec3 f{};
    for (std::size_t j = 0; j < 3; ++j) {
        const int side = soil.Side[j];
        // Both branches mirror what Assemble put into the system: the limit against the side moved
        // to, or minus stiffness times displacement. Torsion is left out, as the result is a force
        // with three components.
        const double value = soil.Yielded[j] ? -side * (side > 0 ? soil.LimitPlus[j] : soil.LimitMinus[j])
                                             : -(side > 0 ? soil.StiffPlus[j] : soil.StiffMinus[j]) * Dot(x, soil.Axes[j]);
        for (std::size_t i = 0; i < 3; ++i)
            f[i] += value * soil.Axes[j][i];
    }
    return f;
}

std::array<double, 6> Reaction(const TAssembly& a, const std::vector<double>& u, const TFrameSupport& support)
{
    std::array<double, 6> r{};
    // Sums everything the support does to the pipe in global axes: friction, the directions that
    // act, and the constant force. The last three entries are moments and come only from
    // directions 3 to 5.
    const TVec3 friction = FrictionOn(a, u, support);
    for (int i = 0; i < 3; ++i)
        r[static_cast<std::size_t>(i)] = friction[static_cast<std::size_t>(i)];
    for (int d = 0; d < 6; ++d) {
        if (!Acts(support, d))
            continue;
        const double value = ReactionIn(a, u, support, d);
        const auto v = SupportDirection(support, d);
        for (int i = 0; i < 6; ++i)
            r[static_cast<std::size_t>(i)] += value * v[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < 3; ++i)
        r[static_cast<std::size_t>(i)] += support.Force * support.Axes[2][static_cast<std::size_t>(i)];
    return r;
}
} // namespace

TTubeSection TubeSection(double outer, double wall)
{
    TTubeSection s;
    const double ro = outer / 2;
    // A wall thicker than the radius gives a solid bar instead of a negative inner radius. For
    // outer = 0.2 and wall = 0.01 the radii are 0.1 and 0.09, and A = pi * 0.0019, about 0.00597
    // m^2.
    const double ri = std::max(ro - wall, 0.0);
    s.A = std::numbers::pi * (ro * ro - ri * ri);
    s.I = std::numbers::pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4));
    s.J = 2 * s.I;
    s.W = ro > 0.0 ? s.I / ro : 0.0;
    // Thin tube: half the area carries the shear.
    s.ShearArea = s.A / 2;
    return s;
}

bool TFrameSupport::IsUnilateral(int d) const
{
    const auto i = static_cast<std::size_t>(d);
    // A gap on either side makes a direction unilateral even when Oneway is 0, since it then needs
    // a contact state to tell a closed gap from an open one.
    return Oneway[i] != 0 || GapPlus[i] != 0.0 || GapMinus[i] != 0.0;
}

void TFrameSupport::ResetFriction()
{
    Sticks = false;
    FrictionForce = {};
}

void TFrameSupport::ResetContacts()
{
    // A direction that only pushes along its axis can do so only from its lower stop, so it starts
    // at -1; Oneway 2 starts at +1. A direction with gaps both ways also starts at -1 and finds
    // its side in the iteration. The rest get 0, which Acts ignores for them.
    for (int d = 0; d < 6; ++d)
        Contact[static_cast<std::size_t>(d)] = IsUnilateral(d) ? (Oneway[static_cast<std::size_t>(d)] == 2 ? 1 : -1) : 0;
}

int TFrameModel::AddNode(const TVec3& x)
{
    Nodes.push_back(TFrameNode{x});
    // Adds a zero load in step with the node, so that a node's index also finds its load.
    NodeLoads.push_back({});
    return static_cast<int>(Nodes.size()) - 1;
}

std::array<TVec3, 3> BeamAxes(const TFrameModel& model, const TFrameBeam& beam)
{
    const TVec3& a = model.Nodes[static_cast<std::size_t>(beam.Node1)].X;
    const TVec3& b = model.Nodes[static_cast<std::size_t>(beam.Node2)].X;
    // The two nodes must lie apart: x is their normalised difference, and the other axes are built
    // square to it.
    const TVec3 x = Unit(TVec3{b[0] - a[0], b[1] - a[1], b[2] - a[2]});
    if (beam.Across != TVec3{}) {
        const double along = Dot(beam.Across, x);
        const TVec3 y{beam.Across[0] - along * x[0], beam.Across[1] - along * x[1], beam.Across[2] - along * x[2]};
        // What remains of Across after removing its part along the beam becomes y. The limit
        // applies to squared lengths, so a vector within about 1e-6 rad of the beam counts as
        // parallel and the choice below is used.
        if (Dot(y, y) > 1e-12 * Dot(beam.Across, beam.Across))
            return {x, Unit(y), Cross(x, Unit(y))};
    }
    // A round tube bends alike in every plane: any frame across it serves.
    const TVec3 helper = std::fabs(x[2]) < 0.9 ? TVec3{0, 0, 1} : TVec3{1, 0, 0};
    // A pipe along global x gets y = (0, 1, 0) and z = (0, 0, 1). A vertical one would be parallel
    // to the usual helper, so it takes global x instead and gets y = (0, -1, 0) and z = (1, 0, 0).
    const TVec3 y = Unit(Cross(helper, x));
    return {x, y, Cross(x, y)};
}

namespace {
TBeamSection PrismaticSection(const TFrameBeam& beam)
{
    if (beam.HasSection)
        return beam.Section;
    const TTubeSection t = TubeSection(beam.Outer, beam.Wall);
    return {t.A, t.I, t.I, t.J, t.ShearArea, t.ShearArea};
}

// Gauss-Legendre, three points on each of Pieces equal parts of [0, L].
template <class F>
double Integrate(double L, F f)
{
    constexpr int Pieces = 16;
    // The points and weights belong to the interval from -1 to 1, hence the factors 0.5 and h / 2.
    // The weights add up to 2, so a constant f = 1 gives h per piece and L in all.
    const double a = std::sqrt(0.6);
    const double points[3] = {-a, 0.0, a};
    const double weights[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
    const double h = L / Pieces;
    double sum = 0.0;
    for (int p = 0; p < Pieces; ++p)
        for (int g = 0; g < 3; ++g)
            sum += weights[g] * f(h * (p + 0.5 + 0.5 * points[g])) * h / 2;
    return sum;
}

// The tube of a tapered beam at x, its diameter and wall linear in x.
TTubeSection TaperedTube(const TFrameBeam& beam, double x, double L)
{
    const double t = x / L;
    return TubeSection(beam.Outer + t * (beam.Outer2 - beam.Outer), beam.Wall + t * (beam.Wall2 - beam.Wall));
}

// Stiffness of a beam whose section varies along it, from the flexibility of
// the cantilever fixed at node 1: the end forces at node 2 against its
// motion relative to node 1, and node 1's by equilibrium.
TBeamMatrix TaperedStiffness(const TFrameBeam& beam, double L)
{
    const double E = beam.E * beam.Rigidity;
    const double G = E / (2 * (1 + beam.Nu));
    const double EIfactor = 1.0 / std::max(beam.Flex, 1.0);
    TBeamMatrix k{};
    // Flexibilities in series add up, so the integral of 1 / (E A) is the stretch per unit force
    // and its inverse is the stiffness. A mean area would be too stiff, as the thin end stretches
    // most.
    const double ea = 1.0 / Integrate(L, [&](double x) { return 1.0 / (E * TaperedTube(beam, x, L).A); });
    const double gj = 1.0 / Integrate(L, [&](double x) { return 1.0 / (G * TaperedTube(beam, x, L).J); });
    for (const auto& [a, b, value] : {std::tuple{0, 6, ea}, std::tuple{3, 9, gj}}) {
        k[a][a] = k[b][b] = value;
        k[a][b] = k[b][a] = -value;
    }
    auto bend = [&](double x) { return 1.0 / (E * EIfactor * TaperedTube(beam, x, L).I); };
    // f11 is the deflection at node 2 under a unit force there, f12 the rotation that goes with
    // it, and f22 the rotation under a unit moment. For a uniform tube without shear they are
    // L^3/3EI, L^2/2EI and L/EI, and their inverse holds the familiar 12EI/L^3 and 4EI/L.
    const double f11 = Integrate(L, [&](double x) { return (L - x) * (L - x) * bend(x) + 1.0 / (G * TaperedTube(beam, x, L).ShearArea); });
    const double f12 = Integrate(L, [&](double x) { return (L - x) * bend(x); });
    const double f22 = Integrate(L, bend);
    const double det = f11 * f22 - f12 * f12;
    // Node 2 against node 1 carried along rigidly: v2 - v1 - L t1, t2 - t1.
    const double k22[2][2] = {{f22 / det, -f12 / det}, {-f12 / det, f11 / det}};
    // R carries node 1's deflection and rotation over to node 2 as a rigid body. Node 1's own
    // terms are therefore R^T k22 R and the coupling terms -k22 R, so a rigid motion of the whole
    // beam causes no force.
    const double R[2][2] = {{1.0, L}, {0.0, 1.0}};
    double m[4][4] = {};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            double kr = 0.0, rkr = 0.0;
            for (int p = 0; p < 2; ++p) {
                kr += k22[i][p] * R[p][j];
                for (int q = 0; q < 2; ++q)
                    rkr += R[p][i] * k22[p][q] * R[q][j];
            }
            m[i][j] = rkr;
            m[2 + i][j] = -kr;
            m[j][2 + i] = -kr;
            m[2 + i][2 + j] = k22[i][j];
        }
    // In x-z the rotation about y turns the other way.
    const int v[2][4] = {{1, 5, 7, 11}, {2, 4, 8, 10}};
    for (int plane = 0; plane < 2; ++plane) {
        // Only the two rotations change sign, so terms pairing a deflection with a rotation flip
        // in the x-z plane, while deflection and rotation terms proper stay positive.
        const double sg[4] = {1.0, plane == 0 ? 1.0 : -1.0, 1.0, plane == 0 ? 1.0 : -1.0};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                k[v[plane][i]][v[plane][j]] = sg[i] * sg[j] * m[i][j];
    }
    return k;
}

// Springs between the two halves at the middle, each end carried to it
// rigidly: a lateral spring passes on its moment about the ends.
TBeamMatrix SpringStiffness(const TFrameBeam& beam, double L)
{
    // For shear along y the halves meet at v1 + h * rz1 and v2 - h * rz2, and their difference is
    // the second row below. With a spring of 100 kN/m and L = 2, it adds 100 * h * h = 100 kN
    // m/rad to k[5][5], on top of the bending spring.
    const double h = L / 2;
    // The relative motion of each spring in the 12 local end values.
    const std::array<std::vector<std::pair<int, double>>, 6> motion{{
        {{0, -1.0}, {6, 1.0}},
        {{1, -1.0}, {7, 1.0}, {5, -h}, {11, -h}},
        {{2, -1.0}, {8, 1.0}, {4, h}, {10, h}},
        {{3, -1.0}, {9, 1.0}},
        {{4, -1.0}, {10, 1.0}},
        {{5, -1.0}, {11, 1.0}},
    }};
    TBeamMatrix k{};
    for (std::size_t s = 0; s < 6; ++s)
        for (const auto& [i, a] : motion[s])
            for (const auto& [j, b] : motion[s])
                k[i][j] += beam.Spring[s] * a * b;
    return k;
}
} // namespace

double AxialStiffness(const TFrameBeam& beam, double L)
{
    if (beam.IsSpring)
        return beam.Spring[0];
    const double E = beam.E * beam.Rigidity;
    // The order of the cases matches LocalBeamStiffness: spring, then taper, then prismatic. It
    // has to, because FixedEndForces uses this value for a strain whose effect is later balanced
    // against that matrix.
    if (beam.IsTapered())
        return 1.0 / Integrate(L, [&](double x) { return 1.0 / (E * TaperedTube(beam, x, L).A); });
    return E * PrismaticSection(beam).A / L;
}

TBeamMatrix LocalBeamStiffness(const TFrameBeam& beam, double L)
{
    if (beam.IsSpring)
        return SpringStiffness(beam, L);
    if (beam.IsTapered())
        return TaperedStiffness(beam, L);
    const TBeamSection s = PrismaticSection(beam);
    const double E = beam.E * beam.Rigidity;
    const double G = E / (2 * (1 + beam.Nu));
    TBeamMatrix k{};
    const double ea = E * s.A / L;
    k[0][0] = k[6][6] = ea;
    k[0][6] = k[6][0] = -ea;
    const double gj = G * s.J / L;
    k[3][3] = k[9][9] = gj;
    k[3][9] = k[9][3] = -gj;
    // Bending in x-y (v, rz: about z, shear along y) and in x-z (w, ry:
    // about y, shear along z), the latter with the opposite sign of the
    // coupling terms.
    const int v[2][4] = {{1, 5, 7, 11}, {2, 4, 8, 10}};
    for (int plane = 0; plane < 2; ++plane) {
        // An elbow's flexibility divides its bending stiffness in both planes and leaves axial and
        // torsional stiffness alone. Factors below 1 count as 1, so Flex can only soften.
        const double EI = E * (plane == 0 ? s.Iz : s.Iy) / std::max(beam.Flex, 1.0);
        const double shearArea = plane == 0 ? s.Ay : s.Az;
        // phi weighs shear against bending flexibility. At 0 the terms reduce to plain beam
        // theory: with EI = 1000 and L = 2, c is 125, the deflection term 12 * 125 = 1500 and the
        // rotation term 4 * 4 * 125 = 2000, which is 4EI/L.
        const double phi = shearArea > 0.0 ? 12 * EI / (G * shearArea * L * L) : 0.0;
        const double c = EI / ((1 + phi) * L * L * L);
        const double sg = plane == 0 ? 1.0 : -1.0;
        const double m[4][4] = {
            {12, sg * 6 * L, -12, sg * 6 * L},
            {sg * 6 * L, (4 + phi) * L * L, -sg * 6 * L, (2 - phi) * L * L},
            {-12, -sg * 6 * L, 12, -sg * 6 * L},
            {sg * 6 * L, (2 - phi) * L * L, -sg * 6 * L, (4 + phi) * L * L},
        };
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                k[v[plane][i]][v[plane][j]] = c * m[i][j];
    }
    return k;
}

Eigen::SparseMatrix<double> FrameStiffness(const TFrameModel& model)
{
    return Assemble(model).K;
}

namespace {
void EndForcesAndReactions(const TFrameModel& model, const TAssembly& a, TFrameSolution& solution);
} // namespace

int VanishingPivot(const Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>>& factor, const Eigen::SparseMatrix<double>& a)
{
    // A failed factorisation has no usable pivots, so DOF 0 is reported in place of the real spot.
    // -1 means that every pivot holds.
    if (factor.info() != Eigen::Success)
        return 0;
    // Each pivot against its own diagonal term, as on the matrix scaled to
    // a unit diagonal: a scale common to all pivots would be set by the
    // anchors' penalties and the shortest chords, and would take the soft
    // but sound directions of long legs for free ones.
    const Eigen::VectorXd D = factor.vectorD();
    const Eigen::VectorXd diagonal = a.diagonal();
    // The factorisation reorders rows to stay sparse, so pivot i belongs to DOF original[i], not
    // to i.
    const auto& original = factor.permutationPinv().indices();
    for (Eigen::Index i = 0; i < D.size(); ++i) {
        const int dof = original[i];
        // A diagonal term of 1e5 needs a pivot above 1e-6. The negated comparison also catches
        // NaN, which would pass a plain "less than" test.
        if (!(std::fabs(D[i]) > 1e-11 * std::fabs(diagonal[dof])) || !std::isfinite(D[i]))
            return dof;
    }
    return -1;
}

TFrameSolution SolveFrame(TFrameModel& model, int maxIterations)
{
    TFrameSolution solution;
    const std::size_t n = 6 * model.Nodes.size();
    const bool nonlinear = !model.Soil.empty() ||
                           std::any_of(model.Supports.begin(), model.Supports.end(), [](const TFrameSupport& s) { return s.HasFriction(); });
    // Friction and soil usually need more passes than contacts alone, so for them the caller's
    // limit is raised to at least FrictionIterations, never lowered.
    const int limit = nonlinear ? std::max(maxIterations, FrictionIterations) : maxIterations;
    for (int iteration = 1;; ++iteration) {
        const TAssembly a = Assemble(model);
        Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver;
        solver.compute(a.K);
        // The DOF splits into node and direction: 15 is node 2, direction 3, its rotation about
        // global x.
        if (const int dof = VanishingPivot(solver, a.K); dof >= 0)
            throw EFrameMechanism(dof / 6, dof % 6);
        // A copy, because the preload passes below change the loads while the assembly stays as it
        // was built.
        Eigen::VectorXd F = a.F;
        Eigen::VectorXd x = solver.solve(F);
        // Springs that must carry their load: move their preload until the
        // spring force is that load; one factorisation serves every pass.
        double previous = 0.0;
        for (int pass = 0;; ++pass) {
            double worst = 0.0, scale = 1.0;
            solution.U.assign(x.data(), x.data() + n);
            for (TFrameSupport& support : model.Supports) {
                if (!support.HoldsLoad)
                    continue;
                // The spring pushes with Force - Stiff * (u - Disp), which equals Carried exactly
                // when Force has this value. Changing it moves the pipe again, hence the passes:
                // for one spring of 100 kN/m on a pipe of 300 kN/m, each correction is 100 / 400,
                // a quarter, of the one before.
                const double wanted = support.Carried + support.Stiff[2] * (Displacement(solution.U, support, 2) - support.Disp[2]);
                const double change = wanted - support.Force;
                support.Force = wanted;
                for (int i = 0; i < 3; ++i)
                    F[6 * support.Node + i] += change * support.Axes[2][static_cast<std::size_t>(i)];
                worst = std::max(worst, std::fabs(change));
                scale = std::max(scale, std::fabs(support.Carried));
            }
            if (worst <= 1e-10 * scale)
                break;
            // No stiffness behind a spring: its preload only drifts.
            if (pass >= 1000 || (pass > 10 && worst >= 0.999999 * previous))
                for (const TFrameSupport& support : model.Supports)
                    if (support.HoldsLoad)
                        throw EFrameMechanism(support.Node, 2);
            previous = worst;
            x = solver.solve(F);
        }
        solution.U.assign(x.data(), x.data() + n);
        solution.Iterations = iteration;

        bool changed = false;
        int lastSupport = -1, lastSoil = -1;
        for (std::size_t index = 0; index < model.Supports.size(); ++index) {
            TFrameSupport& support = model.Supports[index];
            // The flag is cleared for each support so that lastSupport names one that really
            // changed, then joined again with the result of those before it.
            const bool contactBefore = changed;
            changed = false;
            for (int d = 0; d < 6; ++d) {
                if (!Holds(support, d) || !support.IsUnilateral(d))
                    continue;
                int& contact = support.Contact[static_cast<std::size_t>(d)];
                const int before = contact;
                if (contact != 0) {
                    // A stop that would have to pull lets go.
                    if (ReactionIn(a, solution.U, support, d) * contact > 0.0)
                        contact = 0;
                } else {
                    const double u = Displacement(solution.U, support, d);
                    const double base = support.Disp[static_cast<std::size_t>(d)];
                    // A free direction closes only on a side it may rest on: Oneway 1 never takes
                    // the upper stop and Oneway 2 never the lower one. With GapPlus = 0.01 the
                    // upper stop closes once the pipe is more than 0.01 beyond Disp.
                    if (support.Oneway[static_cast<std::size_t>(d)] != 1 && u > base + support.GapPlus[static_cast<std::size_t>(d)])
                        contact = 1;
                    else if (support.Oneway[static_cast<std::size_t>(d)] != 2 && u < base - support.GapMinus[static_cast<std::size_t>(d)])
                        contact = -1;
                }
                changed = changed || contact != before;
            }
            // Friction follows the contact states of the same pass: its
            // normal force is theirs.
            if (support.HasFriction() && UpdateFriction(a, solution.U, support))
                changed = true;
            if (changed)
                lastSupport = static_cast<int>(index);
            changed = changed || contactBefore;
        }
        for (std::size_t index = 0; index < model.Soil.size(); ++index)
            if (UpdateSoil(solution.U, model.Soil[index])) {
                changed = true;
                lastSoil = static_cast<int>(index);
                // A soil change replaces the support as the one to name, so the exception below
                // carries either a support index or a soil index, with -1 for the other.
                lastSupport = -1;
            }
        if (changed && iteration < limit)
            continue;
        // A state that still changes is no solution.
        if (changed)
            throw EFrameNotConverged(lastSupport, lastSupport >= 0 ? -1 : lastSoil);

        // Reached only when no state changed in this pass, so the states now in the model are
        // those a was assembled with, apart from a friction force that moved within its tolerance.
        // The model keeps them after the return.
        EndForcesAndReactions(model, a, solution);
        return solution;
    }
}

namespace {
void EndForcesAndReactions(const TFrameModel& model, const TAssembly& a, TFrameSolution& solution)
{
    solution.Reactions.clear();
    for (const TFrameSupport& support : model.Supports)
        solution.Reactions.push_back(Reaction(a, solution.U, support));
    solution.SoilForces.clear();
    for (const TFrameSoil& soil : model.Soil)
        solution.SoilForces.push_back(SoilForce(solution.U, soil));
    solution.Forces.clear();
    solution.Forces.reserve(model.Beams.size());
    for (const TFrameBeam& beam : model.Beams) {
        const double L = LengthOf(model, beam);
        const auto axes = BeamAxes(model, beam);
        double ue[12];
        for (int i = 0; i < 6; ++i) {
            ue[i] = solution.U[static_cast<std::size_t>(6 * beam.Node1 + i)];
            ue[6 + i] = solution.U[static_cast<std::size_t>(6 * beam.Node2 + i)];
        }
        const TLocalVector ul = ToLocal(axes, ue);
        const TBeamMatrix k = LocalBeamStiffness(beam, L);
        // End forces are k * u less the equivalent loads. A beam whose ends did not move under qy
        // = 2 and L = 6 thus gives -6 at both ends instead of zero, and one that stretched freely
        // by its imposed strain gives no axial force.
        TLocalVector f = FixedEndForces(beam, axes, L);
        TLocalVector onBeam{};
        for (int i = 0; i < 12; ++i) {
            double s = -f[static_cast<std::size_t>(i)];
            for (int j = 0; j < 12; ++j)
                s += k[i][j] * ul[static_cast<std::size_t>(j)];
            onBeam[static_cast<std::size_t>(i)] = s;
        }
        solution.Forces.push_back(ToGlobal(axes, onBeam));
    }
}
} // namespace

std::vector<TFrameSolution> SolveFrameLoadCases(const TFrameModel& loaded, const std::vector<std::vector<double>>& loads)
{
    // Only the elastic frame: no span loads, imposed motions or preloads.
    TFrameModel model = loaded;
    // These are cleared although a.F is not used below: EndForcesAndReactions runs FixedEndForces
    // again and would otherwise mix the original loads into every case.
    for (TFrameBeam& beam : model.Beams) {
        beam.Q = {};
        beam.Strain = 0.0;
        beam.Offset = {};
    }
    for (TFrameSupport& support : model.Supports) {
        support.Disp = {};
        support.GapPlus = {};
        support.GapMinus = {};
        // Reaction adds Force to its result, so a preload left here would appear in each case's
        // support reactions.
        support.Force = 0.0;
        support.HoldsLoad = false;
        // Small motions about the state: friction neither holds nor pushes.
        support.Mu = {};
        support.ResetFriction();
    }
    for (auto& load : model.NodeLoads)
        load = {};
    // Only the matrix and the penalties are used from here on. The matrix is the same for every
    // case, so one factorisation serves them all and each case costs just a solve.
    const TAssembly a = Assemble(model);
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver;
    solver.compute(a.K);
    if (solver.info() != Eigen::Success)
        throw EFrameMechanism(0, 0);
    const auto n = static_cast<Eigen::Index>(6 * model.Nodes.size());
    std::vector<TFrameSolution> out;
    out.reserve(loads.size());
    for (const std::vector<double>& load : loads) {
        Eigen::VectorXd F = Eigen::VectorXd::Zero(n);
        // A load vector shorter than the DOF count is taken as zero beyond its end, and surplus
        // entries are ignored.
        for (Eigen::Index i = 0; i < n && i < static_cast<Eigen::Index>(load.size()); ++i)
            F[i] = load[static_cast<std::size_t>(i)];
        const Eigen::VectorXd x = solver.solve(F);
        TFrameSolution solution;
        solution.U.assign(x.data(), x.data() + n);
        EndForcesAndReactions(model, a, solution);
        out.push_back(std::move(solution));
    }
    return out;
}
