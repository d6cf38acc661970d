#pragma once
// The pipeline as a frame: result points, result elements (an elbow arc in
// chords) and the supports in the order the result files list them, and the
// loads of one load variant in one load state.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameModel.h"

class TPipeline;
class TPipe;
class TSegment;
class TSupport;
class TBasePrug;
class TMSE;

// A model the solver refuses; the text names what and where.
class ETesvikModel : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Load states of one variant; Test the pressure test (first variant only);
// SpringsHeld is the weight case that finds the
// springs' working loads (springs rigid in Z).
enum class ELoadState { Weight = 1, Working = 2, Cold = 4, Test = 5, Additional1 = 8, Additional2 = 9, Additional3 = 10, SpringsHeld = 100 };

// 1..3 for the additional modes (their pressure PDk and temperature TDk
// replace the variant's), else 0.
int AdditionalModeOf(ELoadState state);
// Pressure (MPa) and temperature of a segment's variant in the state.
float PressureIn(const TSegment& segment, int variant, ELoadState state);
float TemperatureIn(const TSegment& segment, int variant, ELoadState state);

struct TPipeBeamRef {
    const TSegment* Segment = nullptr;
    bool Elbow = false;
    double BendRadius = 0.0; // m
    // Where the beam's ends lie along its straight segment (0 at its start,
    // 1 at its end) and the segment's length, m.
    double From = 0.0;
    double To = 1.0;
    double SegmentLength = 0.0;
};

// A mass that sits at a frame node (t, t m^2): a valve's at its middle
// point with its stem's.
struct TNodeMass {
    int Node = 0;
    std::array<double, 6> Mass{};
};

// One result element: its chords, first to last.
struct TResultElement {
    int FirstBeam = 0;
    int BeamCount = 0;
};

// One support record of the support-load file and the frame supports
// (one or more) whose reactions it sums.
struct TSupportRecord {
    std::vector<int> FrameSupports;
    // A guide's loads go out in its own axes, the others' in global axes.
    bool OwnAxes = false;
};

struct TPipeSpring {
    const TBasePrug* Spring = nullptr;
    int FrameSupport = 0;
    int RunNumber = 0;
    int SectionIndex = 0; // negative: elbow middle at the complement
    // What the run determines: 0 nothing, 1 the working load, 2 the load
    // and the chain.
    int Determined = 0;
    // Chain stiffness the frame uses, kN/m: the spring's own, or the chain
    // of the present approximation of the selection.
    double Stiffness = 0.0;
};

class TPipeFrame {
public:
    // Chords per elbow quarter.
    static constexpr int ChordsPerQuarter = 4;

    // Throws ETesvikModel for matrix superelements (those to be formed, and
    // those taken into account unless withMatrixStiffness: then their
    // stiffness joins the frame, their masses and loads do not), soil
    // without soil records and bad geometry.
    explicit TPipeFrame(TPipeline& pipeline, bool withMatrixStiffness = false);

    // Sets loads, moduli and support states of variant v in the state; the
    // spring forces of the working state come from SetSpringWorkingShift.
    void Apply(int variant, ELoadState state);
    // The springs' vertical displacement (m) in the working state of the
    // variant, less their own, from which they act with their stiffness in
    // other states.
    void SetSpringWorkingShift(const std::vector<double>& u);
    // The springs' loads in the working state, kN: their LOAD unless a
    // weight case with the springs held gave them (those whose load the
    // run determines; the others act with their LOAD in that case).
    std::vector<double> SpringLoads;
    void TakeSpringLoads(const std::vector<std::array<double, 6>>& reactions);
    // Pipe, insulation and medium of variant v over g, t/m, spread along
    // the beam's segment; 0 for a rigid element and for a valve whose mass
    // sits at its middle point (NodeMasses).
    double MassPerLength(std::size_t beam, int variant) const;
    // The masses that sit at nodes in variant v.
    std::vector<TNodeMass> NodeMasses(int variant) const;
    // -1 for a number that no run reaches.
    int FrameNodeOfNumber(std::int32_t number) const;
    // Names the place of a frame node: "участок %d, сечение %d".
    std::string DescribeNode(int node) const;

    TPipeline& Pipeline;
    TFrameModel Model;
    std::vector<int> PointNodes;              // per result point
    std::vector<TResultElement> Elements;     // per result element
    std::vector<TPipeBeamRef> BeamRefs;       // per beam
    std::vector<TSupportRecord> SupportRecords;
    // Per soil spring of the frame: the run it lies along.
    std::vector<int> SoilRuns;
    std::vector<const TSupport*> FrameSupportSources;
    std::vector<TPipeSpring> Springs;
    std::vector<std::vector<int>> TeeEnds; // per tee: result elements' ends (2 e + end)
    int VariantCount = 1;
    int CombinationCount = 0;

private:
    struct TNodePlace {
        int Run = 0;
        int Section = 0;
    };
    std::vector<TNodePlace> Places;
    std::vector<double> SpringShift;
    std::vector<int> SpringOfSupport; // per frame support, -1 none
    std::vector<int> NodeOfNumber; // frame node of a pipeline node number, -1 none

    int NodeAt(const TVec3& x, int run, int section);
    void AddMatrixStiffness(const TMSE& mse, int k);
    // The tube whose section a valve, a rigid element or a joint takes: the
    // pipe or reducer end next to it, before it first.
    struct TNeighbourTube {
        const TSegment* Segment = nullptr;
        double Outer = 0.0; // m
        double Wall = 0.0;
    };
    TNeighbourTube NeighbourTube(std::size_t beam) const;
    // Valves with a stem and the frame nodes of their middle points.
    struct TValveMiddle {
        const class TArmature* Valve = nullptr;
        int Node = 0;
    };
    std::vector<TValveMiddle> ValveMiddles;
    // The beam's segment kind sets its section, stiffness and loads.
    void ApplySegment(std::size_t b, int variant, ELoadState state);
    // Valve stems' weights at their middle points, joints' pressure thrust.
    void ApplySegmentNodeLoads(int variant, ELoadState state);
    void AddRun(class TSuperElement& run);
    void AddSupport(const TSupport& support, int node, TSupportRecord& record);
    void SetLinks(const class TLinksOpor& links, int variant, bool movements, TFrameSupport& frame);
    void SetFromGeneralImage(const TSupport& support, int variant, bool movements, bool friction, TFrameSupport& frame);
    void SetRest(const TSupport& support, bool oneSided, bool friction, TFrameSupport& frame);
    // The soil springs of a run's buried beams, from its first beam on.
    void AddSoil(const TSuperElement& run, std::size_t firstBeam);
    // Friction acts in the state: by TypTre, in the working states (the
    // test only with uTrenIsp).
    bool FrictionIn(ELoadState state) const;
};
