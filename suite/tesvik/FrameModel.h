#pragma once
// A 3-D frame of pipe beams in plain numbers, kept apart from the pipeline
// model so that the static, modal and dynamic solvers share one assembly.
// Units: metres, kilonewtons, kN/m^2 for moduli and pressures, radians.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using TVec3 = std::array<double, 3>;

struct TFrameNode {
    TVec3 X{};
};

// Section values of a beam that is no tube, in its local axes (y and z
// across it); a shear area of 0 takes no shear deformation.
struct TBeamSection {
    double A = 0.0;
    double Iy = 0.0; // about local y
    double Iz = 0.0; // about local z
    double J = 0.0;
    double Ay = 0.0; // shear area along local y
    double Az = 0.0;
};

// A thin-walled tube between two nodes; Up fixes the local y axis.
struct TFrameBeam {
    int Node1 = 0;
    int Node2 = 0;
    double Outer = 0.0; // outer diameter, m
    double Wall = 0.0;  // wall thickness, m
    double E = 0.0;
    double Nu = 0.3;
    // Bending flexibility factor of an elbow (1 for a straight pipe).
    double Flex = 1.0;
    // Per-length loads in global axes, kN/m.
    TVec3 Q{};
    // Axial strain imposed on the beam (thermal, pressure).
    double Strain = 0.0;
    // Where the beam's ends would sit unloaded, relative to their nodes
    // (global axes, m and rad): a cold spring cut into the pipe.
    std::array<double, 12> Offset{};
    // A tube that tapers to this outer diameter and wall at Node2 (0: the
    // same as at Node1).
    double Outer2 = 0.0;
    double Wall2 = 0.0;
    // Section values that replace the tube's when HasSection.
    bool HasSection = false;
    TBeamSection Section;
    // Every stiffness times this: a rigid piece is far stiffer than the
    // tube whose section it takes, and has no shear deformation.
    double Rigidity = 1.0;
    // A spring element instead of a beam: stiffnesses of Node2 against Node1
    // at the middle of the beam, local axes: axial, shear along y and z
    // (kN/m), torsion, bending about y and z (kN m/rad).
    bool IsSpring = false;
    std::array<double, 6> Spring{};
    // The local y axis, when not the frame's own choice (a section that is
    // no tube, a joint with turned axes); it need not be square to the beam.
    TVec3 Across{};

    bool IsTapered() const { return Outer2 > 0.0 && (Outer2 != Outer || Wall2 != Wall); }
};

// Stiffness per direction in the support's axes: Rigid or a spring constant
// (kN/m, kN m/rad).
struct TFrameSupport {
    int Node = 0;
    std::array<TVec3, 3> Axes{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    std::array<bool, 6> Rigid{};
    std::array<double, 6> Stiff{};
    // Imposed displacement of the support (m, rad) in its axes.
    std::array<double, 6> Disp{};
    // Per direction: 0 both ways, 1 it only pushes along its axis, 2 only
    // against it.
    std::array<int, 6> Oneway{};
    // Clearance before the stop on the positive and on the negative side.
    std::array<double, 6> GapPlus{};
    std::array<double, 6> GapMinus{};
    // A one-way or gapped direction rests at its lower stop (-1), its upper
    // stop (+1) or is free (0); the solver iterates on these.
    std::array<int, 6> Contact{};
    // Constant force in the third axis, kN (a spring's preload).
    double Force = 0.0;
    // A spring that carries exactly Carried (kN, along the third axis) in
    // this state: its stiffness stays in the frame and its preload follows
    // its displacement until the two agree.
    bool HoldsLoad = false;
    double Carried = 0.0;
    // Coulomb friction in the plane the support lets the pipe slide in:
    // coefficients along SlideAxes (0 slides freely that way). The normal
    // force is the reaction of the held translations; the pipe's motion is
    // measured from where it was put up (displacement 0).
    std::array<double, 2> Mu{};
    std::array<TVec3, 2> SlideAxes{{{1, 0, 0}, {0, 1, 0}}};
    // Iterated by the solver: sticking (held in the plane where it stands)
    // or slipping under FrictionForce (on the pipe, global axes, kN).
    bool Sticks = false;
    TVec3 FrictionForce{};

    bool IsUnilateral(int d) const;
    bool HasFriction() const { return Mu[0] > 0.0 || Mu[1] > 0.0; }
    // Slipping without force, the state a solution starts from.
    void ResetFriction();
    // Every one-way or gapped direction at a stop it may rest on.
    void ResetContacts();
};

// Soil along a buried pipe, lumped at a node: elastic-plastic springs in
// its three axes (axial, lateral, vertical) and in torsion about the first,
// each with its stiffness (kN/m, kN m/rad) and its limit (kN, kN m) on the
// positive and on the negative side.
struct TFrameSoil {
    static constexpr int Torsion = 3;
    int Node = 0;
    std::array<TVec3, 3> Axes{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    std::array<double, 4> StiffPlus{};
    std::array<double, 4> StiffMinus{};
    std::array<double, 4> LimitPlus{};
    std::array<double, 4> LimitMinus{};
    // Iterated by the solver per axis: the side the pipe has moved to (+1,
    // -1) and whether the soil has yielded there.
    std::array<int, 4> Side{{1, 1, -1, 1}};
    std::array<bool, 4> Yielded{};

    const TVec3& AxisOf(int j) const { return Axes[static_cast<std::size_t>(j == Torsion ? 0 : j)]; }
    // 0 for the translations, 3 for the rotation.
    static int DofOffset(int j) { return j == Torsion ? 3 : 0; }
};

// A stiffness given as a matrix on some nodes (a matrix superelement): six
// DOFs a node in node order, global axes, kN/m and kN m/rad, row by row.
struct TFrameMatrix {
    std::vector<int> Nodes;
    std::vector<double> K;
};

struct TFrameModel {
    std::vector<TFrameNode> Nodes;
    std::vector<TFrameBeam> Beams;
    std::vector<TFrameSupport> Supports;
    std::vector<TFrameSoil> Soil;
    std::vector<TFrameMatrix> Matrices;
    // Nodal loads, six per node, global axes.
    std::vector<std::array<double, 6>> NodeLoads;

    int AddNode(const TVec3& x);
};

// Section properties of a tube.
struct TTubeSection {
    double A = 0.0;
    double I = 0.0;
    double J = 0.0;
    double W = 0.0;
    double ShearArea = 0.0;
};
TTubeSection TubeSection(double outer, double wall);

// 12 end forces of a beam on its nodes, global axes.
using TBeamForces = std::array<double, 12>;
