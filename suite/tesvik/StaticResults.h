#pragma once
// The static analysis of a pipeline frame: the load states of every load
// variant, the combinations, and the result files in their binary layout.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "PipeFrame.h"
#include "SpringSelection.h"

// One load state of one group, in the units of the result files: mm and
// rad, kN and kN m, MPa.
struct TStateResult {
    std::vector<float> Displacements; // 6 per result point
    std::vector<float> Forces;        // 12 per result element
    std::vector<float> SupportLoads;  // 6 per support record
    std::vector<float> Pressure;      // per result element, MPa
    TStateResult& Add(const TStateResult& other, double factor);
};

// States 1, 2, 3, 4 of one load variant or combination; the test (5) and
// the additional modes 8 to 10 in the first group only.
struct TGroupResult {
    TStateResult States[11]; // by state code
};

struct TStaticStages {
    std::vector<std::int32_t> Displacement;
    std::vector<std::int32_t> Force;
    std::vector<std::int32_t> Stress;
    std::vector<std::int32_t> SupportLoad;
};
// additionalModes: cDopRe, 0 to 3; test: the pressure test (NRSta 10 and up).
TStaticStages StaticStagesOf(std::int32_t normCode, int additionalModes = 0, bool test = false);

class TStaticAnalysis {
public:
    // Progress: position and caption; the check answers true to stop.
    using TProgress = std::function<void(int, const char*)>;
    using TStop = std::function<bool()>;

    explicit TStaticAnalysis(TPipeline& pipeline);
    // False when stopped. Throws ETesvikModel (and EFrameMechanism named by
    // the frame's places, as ETesvikModel).
    bool Run(const TProgress& progress, const TStop& stop);
    // Writes base + ".rsta", ".lsta", the protocol ".prtc" and, when the
    // spring mode asks, ".apu":
    // first under temporary names, then renamed with ".rsta" last. False on
    // failure, with none of them left.
    bool WriteFiles(const std::string& base) const;
    int StepCount() const;
    int AdditionalModes() const;
    bool HasTest() const;

    TPipeFrame Frame;
    std::vector<TGroupResult> Groups; // variants, then combinations
    TStaticStages Stages;
    // Per spring of the frame: what the spring file tells of it (springs
    // whose load the run determines).
    std::vector<TSpringChoice> SpringChoices;
    // Approximations the spring selection took; 0 without one.
    int SelectionPasses = 0;
    // Log lines of the run for the protocol (a selection that did not settle).
    std::vector<std::string> Notes;

    // What a stress stage holds, by its caption: the hoop or the axial
    // stress alone, the stress of the pressure alone, else the equivalent.
    enum class EStressKind { Equivalent, Hoop, Axial, PressureOnly };
    static EStressKind StressKindOf(const char* caption);
    // The stress at one end of a result element of a state, MPa.
    float Stress(const TStateResult& state, int element, int end, bool pressure,
                 EStressKind kind = EStressKind::Equivalent) const;

private:
    TStateResult Solve(int variant, ELoadState state);
    bool DeterminesSprings(int determined) const;
    // The chains of the springs to select, from the first variant's travel
    // between its working and cold states, until the chains repeat.
    void SelectSprings();
    std::vector<double> LastU; // displacements of the last solved state
    // Writes the temporaries, ".rsta" first; false on the first failure.
    bool WriteTemporaryFiles(const std::string& base) const;
    // The run's protocol: the scheme's size, and per load state its largest
    // travel and stress.
    bool WriteProtocol(const std::string& path) const;
    std::vector<double> ElementOuter; // m
    std::vector<double> ElementWall;
};
