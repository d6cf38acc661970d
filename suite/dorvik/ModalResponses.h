#pragma once
// Modal superposition on the modes a modal run left: the dynamic model,
// the modes expanded over the whole frame (the static response to the
// inertia load M phi is phi / omega^2), the residual responses of the
// modes left out, and the stresses of a response. The seismic, vibration
// and dynamic solvers build on it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ModalFiles.h"
#include "ModalModel.h"
#include "StaticResults.h"

class TPipeline;
struct TFrameSolution;

// One response over the whole model in the units of the result files:
// 6 per result point (mm, rad), 12 per result element (kN, kN m), 6 per
// support record, then 4 per element end in the element's axes (axial
// force, torque, the two bending moments) for the stresses.
struct TSeismResponse {
    std::vector<double> Values;
};
void Accumulate(TSeismResponse& to, const TSeismResponse& from, double factor);
TSeismResponse Scaled(const TSeismResponse& r, double factor);

class TModalResponses {
public:
    explicit TModalResponses(TPipeline& pipeline);
    // Prepares the dynamic model and takes up to maxModes (not given or 0:
    // all) of the modes at base; damping 0 until the caller sets it. Throws
    // ETesvikModel, EModalFailure, EFrameMechanism.
    void LoadModes(const std::string& base, bool contactsFromStatics, std::int32_t maxModes);
    // The response of the frame in each of the displaced shapes (six per
    // frame node): their forces from the frame's stiffness.
    std::vector<TSeismResponse> ResponsesOf(const std::vector<std::vector<double>>& shapes) const;
    // The static response to the part of each load (six per frame node)
    // the modes taken leave: p - sum_j (phi_j' p) M phi_j. It carries the
    // loads on DOF without mass and what the modes left out would give.
    std::vector<TSeismResponse> LeftoverResponses(const std::vector<std::vector<double>>& loads) const;
    // A frame vector (six per frame node) at the result points, six per
    // point in the units of the displacements (mm, rad).
    std::vector<double> AtPoints(const std::vector<double>& frame) const;
    // Rates of the modes at the result points: per step, sum_j omega_j^2
    // times mode j's unit response there times rates[step][j].
    std::vector<std::vector<double>> ModalRatesAtPoints(const std::vector<std::vector<double>>& rates) const;
    // The unit responses of every mode and the residual ones.
    void SolveUnitResponses();

    std::size_t PointValues() const { return 6 * Model.Frame.PointNodes.size(); }
    std::size_t ElementValues() const { return 12 * Model.Frame.Elements.size(); }
    std::size_t SupportValues() const { return 6 * Model.Frame.SupportRecords.size(); }
    std::size_t Size() const { return PointValues() + ElementValues() + SupportValues() + 8 * Model.Frame.Elements.size(); }
    // Stresses from the axial forces alone (kind 0) or with the moments (1),
    // value and allowable per element end, then per tee; MPa.
    std::vector<float> Stresses(const TSeismResponse& r, int kind) const;
    // Values at the element ends (two per element) as a stress record:
    // allowables 0, each tee the largest of its ends.
    std::vector<float> StressRecord(const std::vector<float>& values) const;
    // The response of the frame to a load (six per frame node).
    TSeismResponse ResponseOf(const TFrameSolution& solution) const;

    // The static state the dynamic stresses are added to and subtracted
    // from: state 1 (weight and pressure) or 2 (all loads) of the first
    // variant, by the static solver.
    void SolveStatics(int state);
    // Every static force grown (plus) or shrunk by the magnitude of the same
    // component of r; the axial-force stresses with the pressure's axial
    // stress, or the static solver's equivalent stresses of those forces.
    std::vector<float> StaticStresses(const TSeismResponse& r, bool plus, bool equivalent) const;

    TPipeline& Pipeline;
    TModalModel Model;
    TModalSet Modes;
    std::size_t ModeCount = 0;
    std::vector<double> Omega, Zeta;
    // Per mode: the participation in X, Y, Z and the response to the
    // inertia load M phi (which is phi / omega^2 over the whole frame).
    std::vector<std::array<double, 3>> Participation;
    std::vector<std::vector<double>> InertiaLoads; // M phi, six per frame node
    std::vector<TSeismResponse> UnitModes;
    std::vector<std::vector<double>> ExpandedShapes; // phi, six per frame node
    TSeismResponse Residual[3]; // per unit acceleration along X, Y, Z
    std::unique_ptr<TStaticAnalysis> Statics;
    TStateResult StaticState;
};

class TElement;
class TSuperElement;
// Every load element of a kind on the runs (nextOnRun walks a run's, each
// at its section's result point) and on the nodes (those isKind accepts),
// with the frame node it acts on (-1 none) and a text naming its place.
void VisitLoadElements(const TModalResponses& responses,
                       const std::function<const TElement*(const TSuperElement&, int*)>& nextOnRun,
                       const std::function<bool(const TElement&)>& isKind,
                       const std::function<void(const TElement&, int, const std::string&)>& visit);
