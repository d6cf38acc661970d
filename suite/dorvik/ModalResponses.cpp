/*
 * Turns mode shapes, residual inertia and arbitrary frame loads into flat result vectors by static
 * solves on one frame model. LoadModes comes first, then SolveUnitResponses fills the unit
 * responses, inertia loads and expanded shapes that ModalRatesAtPoints and LeftoverResponses read.
 * Each solution passes through ResponseOf, which fixes the block order that the stress methods
 * index by offset. StaticStresses also needs SolveStatics to have run. VisitLoadElements stands
 * apart and matches load elements to frame nodes through the same prepared frame.
 */
#include "ModalResponses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "FrameSolver.h"
#include "Node.h"
#include "Pipeline.h"
#include "ResFreq.h"
#include "SuperElement.h"

namespace {
// As maxModes this means all modes, the same as zero or a negative value.
constexpr std::int32_t NotGiven = 0x7FFFFFFF;
} // namespace

// An empty target takes its size from the first response added, so a sum can start from a default
// TSeismResponse. After that both must share one layout: the loop runs over the source and indexes
// the target without a check.
void Accumulate(TSeismResponse& to, const TSeismResponse& from, double factor)
{
    if (to.Values.empty())
        to.Values.assign(from.Values.size(), 0.0);
    for (std::size_t i = 0; i < from.Values.size(); ++i)
        to.Values[i] += factor * from.Values[i];
}

TSeismResponse Scaled(const TSeismResponse& r, double factor)
{
    TSeismResponse out;
    Accumulate(out, r, factor);
    return out;
}

TModalResponses::TModalResponses(TPipeline& pipeline) : Pipeline(pipeline), Model(pipeline) {}

// Calling this again leaves the participation, unit responses and residuals of the earlier modes
// in place until SolveUnitResponses is run.
void TModalResponses::LoadModes(const std::string& base, bool contactsFromStatics, std::int32_t maxModes)
{
    // Must precede the size check, since it builds the list of DOF that the file's values are
    // matched with by position.
    Model.Prepare(contactsFromStatics);
    Modes = ReadModalFiles(base);
    if (Modes.Mass.size() != Model.Dofs.size())
        throw EModalFailure("собственные формы не соответствуют модели (динамических степеней свободы " +
                            std::to_string(Modes.Mass.size()) + " вместо " + std::to_string(Model.Dofs.size()) + ")");
    ModeCount = Modes.Frequencies.size();
    // With 10 modes in the files, a limit of 4 gives 4, while 0 or 25 gives 10.
    if (maxModes != NotGiven && maxModes > 0)
        ModeCount = std::min(ModeCount, static_cast<std::size_t>(maxModes));
    if (ModeCount == 0)
        throw EModalFailure("нет собственных форм");
    Omega.clear();
    for (std::size_t j = 0; j < ModeCount; ++j)
        Omega.push_back(2 * std::numbers::pi * Modes.Frequencies[j]);
    // Resets damping on every load, so the caller sets Zeta afterwards.
    Zeta.assign(ModeCount, 0.0);
}

// All modal and residual loads go through one solve. Their order matters: loads 0..ModeCount-1
// belong to the modes and the next three to X, Y, Z, and the solutions are picked out by the same
// positions.
void TModalResponses::SolveUnitResponses()
{
    const std::vector<double> mass = Model.SolverMass();
    std::vector<std::vector<double>> loads;
    Participation.clear();
    for (std::size_t j = 0; j < ModeCount; ++j) {
        std::vector<double> load(mass.size(), 0.0);
        for (std::size_t i = 0; i < Model.Dofs.size(); ++i) {
            const TDynamicDof& dof = Model.Dofs[i];
            if (dof.Node < 0)
                continue;
            const auto k = static_cast<std::size_t>(6 * dof.Node + dof.Dof);
            // Assigned rather than added: mass already holds the whole lumped mass of the frame
            // DOF, so a DOF listed twice must not count it twice.
            load[k] = mass[k] * Modes.Shapes[j][i];
        }
        // Participation is phi' M times a unit rigid translation, so only the three translational
        // entries of each node are summed; rotational inertia stays in the load but not in gamma.
        std::array<double, 3> gamma{};
        for (std::size_t k = 0; k < load.size(); ++k)
            if (k % 6 < 3)
                gamma[k % 6] += load[k];
        Participation.push_back(gamma);
        loads.push_back(std::move(load));
    }
    // What the modes leave of the rigid inertia load of each direction.
    for (int d = 0; d < 3; ++d) {
        // A unit acceleration along d loads each node by its mass in that direction. Subtracting
        // gamma times M phi for each mode leaves the part those modes miss, which holds only for
        // shapes scaled to unit modal mass. If the modes carry the whole inertia, nothing but
        // rounding remains.
        std::vector<double> load(mass.size(), 0.0);
        for (std::size_t k = static_cast<std::size_t>(d); k < load.size(); k += 6)
            load[k] = mass[k];
        for (std::size_t j = 0; j < ModeCount; ++j)
            for (std::size_t k = 0; k < load.size(); ++k)
                load[k] -= Participation[j][static_cast<std::size_t>(d)] * loads[j][k];
        loads.push_back(std::move(load));
    }
    // Copies only the modal loads; the three residual loads at the end are not inertia loads of a
    // mode.
    InertiaLoads.assign(loads.begin(), loads.begin() + static_cast<std::ptrdiff_t>(ModeCount));
    const std::vector<TFrameSolution> solutions = SolveFrameLoadCases(Model.Frame.Model, loads);
    UnitModes.clear();
    ExpandedShapes.clear();
    for (std::size_t j = 0; j < ModeCount; ++j) {
        UnitModes.push_back(ResponseOf(solutions[j]));
        // The solved displacement is phi / omega^2, so omega^2 restores phi, now also at frame DOF
        // the files do not list. With omega = 10 rad/s a solved 0.02 becomes 2.
        std::vector<double> shape = solutions[j].U;
        for (double& v : shape)
            v *= Omega[j] * Omega[j];
        ExpandedShapes.push_back(std::move(shape));
    }
    for (std::size_t d = 0; d < 3; ++d)
        Residual[d] = ResponseOf(solutions[ModeCount + d]);
}

// Translations go from m to mm and rotations stay in rad, matching the first block written by
// ResponseOf.
std::vector<double> TModalResponses::AtPoints(const std::vector<double>& frame) const
{
    std::vector<double> out;
    out.reserve(PointValues());
    for (const int node : Model.Frame.PointNodes)
        for (std::size_t d = 0; d < 6; ++d)
            out.push_back(frame[6 * static_cast<std::size_t>(node) + d] * (d < 3 ? 1000.0 : 1.0));
    return out;
}

// Rates past ModeCount are ignored and a short row counts as zero for its missing modes. Only the
// leading point block of each unit response is read.
std::vector<std::vector<double>> TModalResponses::ModalRatesAtPoints(const std::vector<std::vector<double>>& rates) const
{
    std::vector<std::vector<double>> out(rates.size(), std::vector<double>(PointValues(), 0.0));
    for (std::size_t i = 0; i < rates.size(); ++i)
        for (std::size_t j = 0; j < ModeCount && j < rates[i].size(); ++j) {
            const double f = Omega[j] * Omega[j] * rates[i][j];
            for (std::size_t k = 0; k < out[i].size(); ++k)
                out[i][k] += f * UnitModes[j].Values[k];
        }
    return out;
}

// Needs ExpandedShapes and InertiaLoads from SolveUnitResponses. Each projection uses the load
// already reduced by earlier modes; for mass-orthonormal modes this equals projecting the original
// load, as removing one mode does not alter the share of another.
std::vector<TSeismResponse> TModalResponses::LeftoverResponses(const std::vector<std::vector<double>>& loads) const
{
    std::vector<std::vector<double>> left = loads;
    for (std::vector<double>& p : left)
        for (std::size_t j = 0; j < ModeCount; ++j) {
            double projected = 0.0;
            for (std::size_t k = 0; k < p.size(); ++k)
                projected += ExpandedShapes[j][k] * p[k];
            for (std::size_t k = 0; k < p.size(); ++k)
                p[k] -= projected * InertiaLoads[j][k];
        }
    std::vector<TSeismResponse> out;
    for (const TFrameSolution& s : SolveFrameLoadCases(Model.Frame.Model, left))
        out.push_back(ResponseOf(s));
    return out;
}

std::vector<TSeismResponse> TModalResponses::ResponsesOf(const std::vector<std::vector<double>>& shapes) const
{
    // The loads that hold each shape, solved in batches to bound the memory.
    constexpr std::size_t Batch = 256;
    // Multiplying by the stiffness gives the nodal loads that produce the shape; solving for them
    // again yields the beam forces and reactions as well. 600 shapes are solved as 256, 256 and
    // 88, in their original order.
    const Eigen::SparseMatrix<double> K = Model.Stiffness();
    std::vector<TSeismResponse> out;
    out.reserve(shapes.size());
    for (std::size_t first = 0; first < shapes.size(); first += Batch) {
        std::vector<std::vector<double>> loads;
        for (std::size_t i = first; i < std::min(shapes.size(), first + Batch); ++i) {
            const Eigen::VectorXd p = K * Eigen::Map<const Eigen::VectorXd>(shapes[i].data(), static_cast<Eigen::Index>(shapes[i].size()));
            loads.emplace_back(p.data(), p.data() + p.size());
        }
        for (const TFrameSolution& s : SolveFrameLoadCases(Model.Frame.Model, loads))
            out.push_back(ResponseOf(s));
    }
    return out;
}

// Writes the blocks in the order points, element ends, supports, axial end forces. The stress
// methods find them by PointValues, ElementValues and SupportValues, so a change of order or size
// here must be made there too.
TSeismResponse TModalResponses::ResponseOf(const TFrameSolution& s) const
{
    const TPipeFrame& frame = Model.Frame;
    TSeismResponse r;
    r.Values.reserve(Size());
    for (const int node : frame.PointNodes)
        for (int d = 0; d < 6; ++d) {
            const double u = s.U[static_cast<std::size_t>(6 * node + d)];
            r.Values.push_back(d < 3 ? 1000.0 * u : u);
        }
    std::vector<double> ends;
    for (const TResultElement& e : frame.Elements) {
        // An element may be split into several beams: its start is the first node of the first
        // beam, its end the second node of the last.
        const TBeamForces& first = s.Forces[static_cast<std::size_t>(e.FirstBeam)];
        const TBeamForces& last = s.Forces[static_cast<std::size_t>(e.FirstBeam + e.BeamCount - 1)];
        // The two end forces of an unloaded beam are opposite, so negating the start gives both
        // ends the same section force: -50 and 50 kN become 50 and 50.
        for (int i = 0; i < 6; ++i)
            r.Values.push_back(-first[static_cast<std::size_t>(i)]);
        for (int i = 6; i < 12; ++i)
            r.Values.push_back(last[static_cast<std::size_t>(i)]);
    }
    for (const TSupportRecord& record : frame.SupportRecords) {
        // A record can gather several frame supports; their reactions are added with reversed
        // sign. A record with none still writes six zeros, keeping the later offsets right.
        double sum[6] = {};
        for (const int k : record.FrameSupports)
            for (int d = 0; d < 6; ++d)
                sum[d] -= s.Reactions[static_cast<std::size_t>(k)][static_cast<std::size_t>(d)];
        r.Values.insert(r.Values.end(), sum, sum + 6);
    }
    // Section forces in each end's beam axes, as the stresses need them.
    const std::size_t forces = PointValues();
    for (std::size_t e = 0; e < frame.Elements.size(); ++e) {
        const TResultElement& re = frame.Elements[e];
        for (int end = 0; end < 2; ++end) {
            const TFrameBeam& beam = frame.Model.Beams[static_cast<std::size_t>(end == 0 ? re.FirstBeam : re.FirstBeam + re.BeamCount - 1)];
            const auto axes = BeamAxes(frame.Model, beam);
            // Reads back the global forces written above. For element 2, end 1, they begin 12 * 2
            // + 6 = 30 values into the force block.
            const double* f = r.Values.data() + forces + 12 * e + 6 * static_cast<std::size_t>(end);
            auto along = [&](const double* v, int axis) {
                const TVec3& x = axes[static_cast<std::size_t>(axis)];
                return v[0] * x[0] + v[1] * x[1] + v[2] * x[2];
            };
            // Axial force, torque and two bending moments; the shear forces are dropped.
            ends.push_back(along(f, 0));
            ends.push_back(along(f + 3, 0));
            ends.push_back(along(f + 3, 1));
            ends.push_back(along(f + 3, 2));
        }
    }
    r.Values.insert(r.Values.end(), ends.begin(), ends.end());
    return r;
}

// Works from the magnitudes of the axial-frame values at the end of r, so the result is never
// negative. Any kind but 1 gives the axial stress alone.
std::vector<float> TModalResponses::Stresses(const TSeismResponse& r, int kind) const
{
    const TPipeFrame& frame = Model.Frame;
    const std::size_t local = PointValues() + ElementValues() + SupportValues();
    std::vector<float> values(2 * frame.Elements.size());
    for (std::size_t e = 0; e < frame.Elements.size(); ++e) {
        const TFrameBeam& beam = frame.Model.Beams[static_cast<std::size_t>(frame.Elements[e].FirstBeam)];
        const TTubeSection section = TubeSection(beam.Outer, beam.Wall);
        // A section that is no tube has no pipe stresses.
        if (!(section.A > 0.0))
            continue;
        for (std::size_t end = 0; end < 2; ++end) {
            const double* q = r.Values.data() + local + 8 * e + 4 * end;
            // kN over m^2 and kN m over m^3 give kPa.
            double s = std::fabs(q[0]) / section.A;
            // A round tube has the same modulus about every diameter, so the two moments combine
            // into one resultant: 3 and 4 kN m act as 5.
            if (kind == 1)
                s += std::hypot(q[2], q[3]) / section.W;
            // From kPa to MPa: 200 kN on 0.01 m^2 is 20000 kPa, stored as 20.
            values[2 * e + end] = static_cast<float>(s / 1000.0);
        }
    }
    return StressRecord(values);
}

// Tee entries index values as 2 * element + end. For values 30, 50 and a tee joining both, the
// record is 30, 0, 50, 0, 50, 0. A tee without ends gets 0.
std::vector<float> TModalResponses::StressRecord(const std::vector<float>& values) const
{
    const TPipeFrame& frame = Model.Frame;
    std::vector<float> out;
    out.reserve(2 * values.size() + 2 * frame.TeeEnds.size());
    for (float v : values) {
        out.push_back(v);
        out.push_back(0.0f);
    }
    for (const std::vector<int>& tee : frame.TeeEnds) {
        float largest = 0.0f;
        for (int end : tee)
            largest = std::max(largest, values[static_cast<std::size_t>(end)]);
        out.push_back(largest);
        out.push_back(0.0f);
    }
    return out;
}

// The analysis object is kept because StaticStresses calls its Stress later; the chosen state is
// copied. A missing first group throws, and state must be a valid index within it.
void TModalResponses::SolveStatics(int state)
{
    Statics = std::make_unique<TStaticAnalysis>(Pipeline);
    Statics->Run([](int, const char*) {}, [] { return false; });
    StaticState = Statics->Groups.at(0).States[static_cast<std::size_t>(state)];
}

std::vector<float> TModalResponses::StaticStresses(const TSeismResponse& r, bool plus, bool equivalent) const
{
    const double sign = plus ? 1.0 : -1.0;
    // A copy, so that repeated calls with plus and minus all start from the same static forces.
    TStateResult state = StaticState;
    const std::size_t P = PointValues();
    for (std::size_t k = 0; k < state.Forces.size(); ++k) {
        const double f = state.Forces[k];
        // The static sign decides the direction, zero counting as positive. For -10 and a dynamic
        // 3, plus gives -13 and minus -7; a dynamic part larger than the static one reverses the
        // sign under minus.
        state.Forces[k] = static_cast<float>(f + sign * (f >= 0.0 ? 1.0 : -1.0) * std::fabs(r.Values[P + k]));
    }
    const TPipeFrame& frame = Model.Frame;
    const std::size_t local = P + ElementValues() + SupportValues();
    std::vector<float> ends(2 * frame.Elements.size());
    for (std::size_t e = 0; e < frame.Elements.size(); ++e)
        for (int end = 0; end < 2; ++end) {
            if (equivalent) {
                ends[2 * e + static_cast<std::size_t>(end)] =
                    Statics->Stress(state, static_cast<int>(e), end, true, TStaticAnalysis::EStressKind::Equivalent);
                continue;
            }
            // Axial forces alone, with the pressure's axial stress.
            const TResultElement& re = frame.Elements[e];
            const TFrameBeam& beam = frame.Model.Beams[static_cast<std::size_t>(end == 0 ? re.FirstBeam : re.FirstBeam + re.BeamCount - 1)];
            const auto axes = BeamAxes(frame.Model, beam);
            // Uses the unchanged static forces: the dynamic part is added along the beam axis from
            // r's own axial value, since magnitudes added to each global component would not
            // project to the same force.
            const float* f = StaticState.Forces.data() + 12 * e + 6 * static_cast<std::size_t>(end);
            const double Ns = f[0] * axes[0][0] + f[1] * axes[0][1] + f[2] * axes[0][2];
            const double Ne = std::fabs(r.Values[local + 8 * e + 4 * static_cast<std::size_t>(end)]);
            const double N = Ns + sign * (Ns >= 0.0 ? 1.0 : -1.0) * Ne;
            const TTubeSection section = TubeSection(beam.Outer, beam.Wall);
            if (!(section.A > 0.0))
                continue;
            const double D = beam.Outer, d = beam.Outer - 2 * beam.Wall;
            const double P0 = e < StaticState.Pressure.size() ? StaticState.Pressure[e] : 0.0;
            // The pressure term joins before the magnitude is taken, so it offsets compression.
            // With D = 0.2, d = 0.18 and pressure 2 it is 2 * 0.0324 / 0.0076, about 8.5. An
            // element without a pressure entry counts as 0.
            ends[2 * e + static_cast<std::size_t>(end)] = static_cast<float>(std::fabs(N / section.A / 1000.0 + P0 * d * d / (D * D - d * d)));
        }
    return StressRecord(ends);
}


void VisitLoadElements(const TModalResponses& responses,
                       const std::function<const TElement*(const TSuperElement&, int*)>& nextOnRun,
                       const std::function<bool(const TElement&)>& isKind,
                       const std::function<void(const TElement&, int, const std::string&)>& visit)
{
    const TPipeFrame& frame = responses.Model.Frame;
    int firstPoint = 0;
    for (const TSuperElement* run : responses.Pipeline.GetRuns()) {
        // nextOnRun advances the cursor from this start value to the section of the load it
        // returns; a null return ends the run.
        int cursor = RunValueNotGiven;
        while (const TElement* load = nextOnRun(*run, &cursor)) {
            // Result points are numbered through all runs in GetRuns order. If the first run has 5
            // points, point 2 of the second is index 7. An index outside PointNodes still reaches
            // visit, with node -1.
            const int at = firstPoint + ResultPointOfSignedSection(*run, cursor);
            const int node = at >= 0 && at < static_cast<int>(frame.PointNodes.size()) ? frame.PointNodes[static_cast<std::size_t>(at)] : -1;
            visit(*load, node, "участок " + std::to_string(run->GetNumber()) + ", сечение " + std::to_string(cursor));
        }
        // Advances for runs without loads too, or every later run would be matched to the wrong
        // nodes.
        firstPoint += run->ResultPointCount();
    }
    for (const TNode* n : responses.Pipeline.GetNodes())
        for (const TElement* e : n->Elements)
            if (isKind(*e))
                visit(*e, frame.FrameNodeOfNumber(n->GetNumber()), "узел " + std::to_string(n->GetNumber()));
}
