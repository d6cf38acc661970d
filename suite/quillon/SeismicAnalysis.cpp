/*
 * Computes peak pipeline responses to earthquake actions: spectra on the vibration modes,
 * accelerograms by time integration, either mode by mode or on the full equations. The constructor
 * refuses settings the later steps cannot handle, so those steps use the action list without
 * checking it again. LoadModes comes next and fills the modes and damping or, when no modes are
 * needed, just prepares the model. CombineActions then solves the statics, turns each action into
 * a result and keeps the largest value per component in Overall. WriteFiles comes last, since it
 * reads Actions, Overall and the static state.
 */
#include "SeismicAnalysis.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>

#include "Cp1251.h"
#include "DirectEquations.h"
#include "FrameSolver.h"
#include "ModalHistory.h"
#include "Pipeline.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "SolverProtocol.h"

namespace {
// These must match the names WriteTemporary uses, which are the same suffixes with ".tmp" added.
const char* const Extensions[] = {".rsei", ".lsei", ".prts"};

// The directions of an action's components and their curves (m/s², Hz).
struct TComponent {
    TVec3 Direction{};
    std::vector<std::pair<double, double>> Curve;
};

// Abscissas in Hz for a spectrum, in seconds for an accelerogram.
std::vector<TComponent> ComponentsOf(const TSeismAffect& action, const TSeismParams& use)
{
    const double a = SeismAccelerationToMPerS2(action.AccelerationUnit);
    // Spectrum abscissas in rad/s become Hz to match Modes.Frequencies: 62.83 rad/s gives 10 Hz.
    // Accelerogram times keep the factor 1.
    const double f = action.IsSpectrum() && action.FrequencyUnit == SeismFrequencyRadPerS ? 1.0 / (2 * std::numbers::pi) : 1.0;
    const TSeismAffect::TScales scales = action.GetAppliedScales();
    const double deg = std::numbers::pi / 180.0;
    std::vector<TComponent> out;
    auto curve = [&](float TSeismPoint::*value, double scale) {
        std::vector<std::pair<double, double>> points;
        for (const TSeismPoint& p : action.Points)
            points.emplace_back(p.X * f, p.*value * a * scale);
        // InterpolateSpectrum searches by bisection and needs ascending abscissas. The same
        // ordering for each component also lets AccelerogramAction pair the curves by index.
        std::sort(points.begin(), points.end());
        return points;
    };
    if (action.IsByProjections()) {
        // The approach angle turns the horizontal components about Z.
        const double t = use.Angle1 * deg;
        // With Angle1 at 90 degrees the Ax curve acts along +Y and the Ay curve along -X; the
        // vertical component is not turned.
        out.push_back({{std::cos(t), std::sin(t), 0.0}, curve(&TSeismPoint::Ax, scales.X * use.Scale1)});
        out.push_back({{-std::sin(t), std::cos(t), 0.0}, curve(&TSeismPoint::Ay, scales.Y * use.Scale2)});
        out.push_back({{0.0, 0.0, 1.0}, curve(&TSeismPoint::Az, scales.Z * use.Scale3)});
    } else {
        // By modulus: azimuth from X in the horizontal plane, then elevation.
        const double az = use.Angle1 * deg, el = use.Angle2 * deg;
        // A single component, read from the Ax column with Scale1 alone. Elevation 90 degrees
        // gives the direction (0, 0, 1) whatever the azimuth.
        out.push_back({{std::cos(az) * std::cos(el), std::sin(az) * std::cos(el), std::sin(el)},
                       curve(&TSeismPoint::Ax, scales.X * use.Scale1)});
    }
    return out;
}

// Limit on duration over output step, checked in the constructor before arrays are sized by it; 50
// s at 0.001 s is 50000 steps and passes.
constexpr double MaxTimeSteps = 1e6;

// TimeSei, or the accelerogram's own length when not given.
double Duration(const TPipeline& p, const TSeismAffect& action)
{
    if (p.TimeSeiTotal > 0.0f)
        return p.TimeSeiTotal;
    // The end time, not the span, because output times start at 0: a record from 2 s to 12 s gives
    // 12.
    double last = 0.0;
    for (const TSeismPoint& point : action.Points)
        last = std::max(last, static_cast<double>(point.X));
    return last;
}

bool IsZero(const std::vector<std::pair<double, double>>& curve)
{
    return std::all_of(curve.begin(), curve.end(), [](const auto& p) { return p.second == 0.0; });
}
} // namespace

// The points must be sorted by abscissa. Between (2, 1) and (6, 3) the value at 3 is 1 + 2 * 1 / 4
// = 1.5.
double InterpolateSpectrum(const std::vector<std::pair<double, double>>& points, double frequency)
{
    if (points.empty())
        return 0.0;
    // The negated comparison also sends NaN here, so it never reaches the search.
    if (!(frequency > points.front().first))
        return points.front().second;
    // An infinite frequency ends here and yields the last value; SpectrumAction uses this to read
    // the high-frequency end of a spectrum.
    if (!(frequency < points.back().first))
        return points.back().second;
    // The two checks above guarantee that the point found is neither the first nor the end, so it
    // and its predecessor both exist. Where inner points share an abscissa, the last of them
    // applies at that abscissa.
    const auto next = std::upper_bound(points.begin(), points.end(), frequency,
                                       [](double f, const auto& p) { return f < p.first; });
    const auto& b = *next;
    const auto& a = *(next - 1);
    return b.first > a.first ? a.second + (b.second - a.second) * (frequency - a.first) / (b.first - a.first) : b.second;
}

// Checks the settings before anything is computed. Later code relies on it: TypSumForm is cast to
// ESumMethod and indexes a name table, and the actions are dereferenced without a null check.
TSeismicAnalysis::TSeismicAnalysis(TPipeline& pipeline) : TModalResponses(pipeline)
{
    const TPipeline& p = Pipeline;
    Direct = p.MetSeism != 0;
    // Written as negations so that NaN is refused too. The Newmark parameters matter only to the
    // direct integration.
    if (Direct && (!(p.AlphaSeism > 0.0f) || !(p.DeltaSeism >= 0.0f)))
        throw ETesvikModel("Неверно заданы параметры метода Ньюмарка");
    if (p.TypSumForm < 0 || p.TypSumForm > 6)
        throw ETesvikModel("Метод комбинации форм " + std::to_string(p.TypSumForm) + " не поддерживается");
    if (p.TypSumSpec == 1)
        throw ETesvikModel("Суммирование по направлениям TypSumSpec 1 не поддерживается");
    if (p.uStaSei != 2 && p.uStaSei != 3 && p.uStaSei != 7)
        throw ETesvikModel("Сочетание со статикой (uStaSei " + std::to_string(p.uStaSei) + ") не поддерживается");
    // Counts the uses from 1, so the messages name the position in the list and not ActionNumber.
    int k = 0;
    for (const TSeismParams* use : p.SeismParamsList) {
        ++k;
        const TSeismAffect* action = GetSeismAffect(p, use->ActionNumber);
        if (action == nullptr)
            throw ETesvikModel("Воздействие №" + std::to_string(k) + ": нет сейсмического воздействия");
        if (action->Points.empty())
            throw ETesvikModel("Воздействие №" + std::to_string(k) + ": нет точек");
        // A spectrum is always taken on the modes.
        NeedsModes = NeedsModes || !Direct || action->IsSpectrum();
        // Must precede the step count check, which divides by this step.
        if (action->IsAccelerogram() && !(p.DelTimeSeiStep > 0.0f))
            throw ETesvikModel("Воздействие №" + std::to_string(k) + ": не задан шаг вывода по времени");
        if (action->IsAccelerogram() && Duration(p, *action) / p.DelTimeSeiStep > MaxTimeSteps)
            throw ETesvikModel("Воздействие №" + std::to_string(k) + ": слишком много шагов по времени");
    }
    if (k == 0)
        throw ETesvikModel("Не задано ни одного сейсмического воздействия");
}

// Has to run before CombineActions. With direct integration and no spectrum there are no modes to
// read, and preparing the model is enough.
void TSeismicAnalysis::LoadModes(const std::string& base)
{
    if (!NeedsModes) {
        Model.Prepare(Pipeline.uTrenSeism != 0);
        return;
    }
    TModalResponses::LoadModes(base, Pipeline.uTrenOtrZaz != 0, Pipeline.cFormSei);
    // The common damping is a fraction of critical. Without one it comes from the logarithmic
    // decrement divided by 2 pi: 0.3 gives about 0.048.
    const double common = Pipeline.DempForFreqSei > 0.0f ? Pipeline.DempForFreqSei : Pipeline.LogDSei / (2 * std::numbers::pi);
    for (std::size_t j = 0; j < ModeCount; ++j) {
        double zeta = common;
        // Mode numbers in the list count from 1. There is no early exit, so of several records for
        // one mode the last one holds.
        for (const TSeismDamping* r : Pipeline.FrequencyList)
            if (r->ModeNumber == static_cast<std::int32_t>(j + 1))
                zeta = r->Damping;
        Zeta[j] = std::max(zeta, 0.0);
    }
}

// Steps receives one response per mode for output, while Maximum is combined separately from the
// signed coefficients, because the steps may already have lost their signs.
TSeismActionResult TSeismicAnalysis::SpectrumAction(const TSeismAffect& action, const TSeismParams& use) const
{
    const std::vector<TComponent> components = ComponentsOf(action, use);
    const bool residual = Pipeline.uOtbrFre != 0;
    const auto method = static_cast<ESumMethod>(Pipeline.TypSumForm);
    const double top = std::numeric_limits<double>::infinity();
    TSeismActionResult out;
    // Kept per mode and component, since the modes are combined within one component first and the
    // components only afterwards.
    std::vector<std::vector<double>> coefficients(ModeCount, std::vector<double>(components.size()));
    // Counts the components whose curve is not zero throughout; this decides whether a mode's step
    // can keep its sign.
    std::size_t active = 0;
    for (const TComponent& c : components)
        active += IsZero(c.Curve) ? 0 : 1;
    for (std::size_t j = 0; j < ModeCount; ++j) {
        double squares = 0.0, signedSum = 0.0;
        for (std::size_t c = 0; c < components.size(); ++c) {
            const TVec3& e = components[c].Direction;
            const double gamma = e[0] * Participation[j][0] + e[1] * Participation[j][1] + e[2] * Participation[j][2];
            const double value = gamma * InterpolateSpectrum(components[c].Curve, Modes.Frequencies[j]);
            coefficients[j][c] = value;
            squares += value * value;
            signedSum += value;
        }
        // One acting component keeps the sign of the mode.
        out.Steps.push_back(Scaled(UnitModes[j], active <= 1 ? signedSum : std::sqrt(squares)));
        // With several components the factor is a root of squares, such as 10 from 6 and -8, so
        // the sign means nothing and magnitudes are stored.
        if (active > 1)
            for (double& v : out.Steps.back().Values)
                v = std::fabs(v);
    }
    // The results number the steps by every mode the modal run found, the
    // residual ones after the last: modes left out keep an empty step (their
    // part is in the residual responses).
    for (std::size_t j = ModeCount; j < Modes.Frequencies.size(); ++j)
        out.Steps.push_back(TSeismResponse{std::vector<double>(Size(), 0.0)});
    // Adds three residual steps by global axis. Each factor is the root of squares of the
    // components' last spectrum values projected on that axis; with the residual switched off the
    // steps stay as zeros to keep the numbering.
    for (std::size_t d = 0; d < 3; ++d) {
        double squares = 0.0;
        for (const TComponent& c : components) {
            const double a = c.Direction[d] * InterpolateSpectrum(c.Curve, top);
            squares += a * a;
        }
        out.Steps.push_back(Scaled(Residual[d], residual ? std::sqrt(squares) : 0.0));
        if (!residual)
            out.Steps.back().Values.assign(Size(), 0.0);
    }
    // Holds the sum of squares over the components until the root is taken at the end.
    std::vector<double> total(Size(), 0.0);
    for (std::size_t c = 0; c < components.size(); ++c) {
        std::vector<std::vector<double>> modal;
        for (std::size_t j = 0; j < ModeCount; ++j)
            modal.push_back(Scaled(UnitModes[j], coefficients[j][c]).Values);
        std::vector<double> combined = CombineModes(modal, Omega, Zeta, method, Pipeline.TimeDsum);
        if (residual) {
            // The residual part of one component is summed over the axes with signs, as its
            // direction is a single vector; only then is it joined to the modal part.
            const double zpa = InterpolateSpectrum(components[c].Curve, top);
            TSeismResponse rigid;
            for (std::size_t d = 0; d < 3; ++d)
                Accumulate(rigid, Residual[d], components[c].Direction[d] * zpa);
            // A modal 3 and a residual 4 give 5 by root of squares, but 7 under the absolute sum.
            for (std::size_t k = 0; k < combined.size(); ++k)
                combined[k] = method == ESumMethod::Abs ? combined[k] + std::fabs(rigid.Values[k])
                                                        : std::hypot(combined[k], rigid.Values[k]);
        }
        for (std::size_t k = 0; k < total.size(); ++k)
            total[k] += combined[k] * combined[k];
    }
    for (double& v : total)
        v = std::sqrt(v);
    out.Maximum.Values = std::move(total);
    return out;
}

// Two kinds without statics; with them four more, for the two signs of the seismic part, each as
// axial and full.
int TSeismicAnalysis::StressKinds() const
{
    return Pipeline.uStaSei == 2 ? 2 : 6;
}

// Without statics nothing is solved. Setting 3 selects static state 1 and setting 7 selects state
// 2.
void TSeismicAnalysis::SolveStatics()
{
    if (Pipeline.uStaSei != 2)
        TModalResponses::SolveStatics(Pipeline.uStaSei == 3 ? 1 : 2);
}

std::vector<float> TSeismicAnalysis::StressesOf(const TSeismResponse& r, int kind) const
{
    if (kind < 2 || !Statics)
        return Stresses(r, kind);
    // Kinds 2 and 3 take one sign of the seismic part, 4 and 5 the other; the odd kinds are the
    // full stresses and the even ones the axial part.
    return StaticStresses(r, kind == 2 || kind == 3, kind == 3 || kind == 5);
}

void TSeismicAnalysis::CombineActions()
{
    SolveStatics();
    // Cleared so that a repeated call does not append to earlier results.
    Actions.clear();
    Overall.Values.assign(Size(), 0.0);
    for (const TSeismParams* use : Pipeline.SeismParamsList) {
        const TSeismAffect& action = *GetSeismAffect(Pipeline, use->ActionNumber);
        Actions.push_back(action.IsSpectrum() ? SpectrumAction(action, *use) : AccelerogramAction(action, *use));
        const std::vector<double>& m = Actions.back().Maximum.Values;
        // An envelope by component: values from different actions may meet in one vector, so it
        // need not be a state that occurs at one moment.
        for (std::size_t k = 0; k < m.size(); ++k)
            Overall.Values[k] = std::max(Overall.Values[k], m[k]);
    }
}

// Fills either Steps, in the direct branch, or Coordinates, in the modal one. StepCount and
// StepResponse tell the branches apart by whether Coordinates is empty.
TSeismActionResult TSeismicAnalysis::AccelerogramAction(const TSeismAffect& action, const TSeismParams& use) const
{
    const std::vector<TComponent> components = ComponentsOf(action, use);
    const double dt = Pipeline.DelTimeSeiStep;
    // The small factor absorbs rounding in the division: 0.3 / 0.1 comes out just under 3 and
    // would lose the last step. The added one is the step at time 0, so this case has 4 steps.
    const auto steps = static_cast<std::size_t>(std::floor(Duration(Pipeline, action) / dt * (1 + 1e-6))) + 1;
    std::vector<double> times(steps);
    for (std::size_t i = 0; i < steps; ++i)
        times[i] = static_cast<double>(i) * dt;
    TSeismActionResult out;
    if (Direct) {
        // The full equations in the ground's frame: p(t) = -M r a(t) with r
        // the rigid motion of every component's direction.
        const TDirectEquations equations(Model, Pipeline.TypeMmSeism, Pipeline.AlfaD, Pipeline.BetaD);
        std::vector<std::vector<double>> inertia;
        for (const TComponent& c : components) {
            // Six unknowns per node; only the three translations get the direction, the rotations
            // stay zero.
            std::vector<double> r(6 * Model.Frame.Model.Nodes.size(), 0.0);
            for (std::size_t k = 0; k < r.size(); ++k)
                if (k % 6 < 3)
                    r[k] = c.Direction[k % 6];
            inertia.push_back(equations.MassTimes(r));
        }
        auto load = [&](double t) {
            std::vector<double> p(inertia.front().size(), 0.0);
            for (std::size_t c = 0; c < components.size(); ++c) {
                const double a = InterpolateSpectrum(components[c].Curve, t);
                for (std::size_t k = 0; k < p.size(); ++k)
                    p[k] -= a * inertia[c][k];
            }
            return p;
        };
        std::vector<std::vector<double>> rates[2];
        out.Steps = ResponsesOf(equations.Newmark(load, dt, steps, Pipeline.AlphaSeism, Pipeline.DeltaSeism, &rates[0], &rates[1]));
        // Index 0 holds velocities and 1 accelerations, here reduced from the full unknowns to the
        // result points.
        for (std::size_t kind = 0; kind < 2; ++kind)
            for (const std::vector<double>& r : rates[kind])
                out.Rates[kind].push_back(AtPoints(r));
        TakeMaximum(out);
        return out;
    }
    // Storing factors instead of whole responses keeps long histories small; StepResponse rebuilds
    // a step when asked. The three extra columns are the residual factors by X, Y, Z.
    out.Coordinates.assign(steps, std::vector<double>(ModeCount + 3, 0.0));
    std::vector<std::vector<double>> modeRates[2];
    for (auto& r : modeRates)
        r.assign(steps, std::vector<double>(ModeCount, 0.0));
    // The components share the accelerogram's times.
    const std::vector<std::pair<double, double>>& base = components.front().Curve;
    for (std::size_t j = 0; j < ModeCount; ++j) {
        std::vector<std::pair<double, double>> load(base.size());
        for (std::size_t i = 0; i < base.size(); ++i) {
            double p = 0.0;
            for (const TComponent& c : components) {
                const TVec3& e = c.Direction;
                // The minus makes the load the inertia force of the moving ground, as in the
                // direct branch.
                p -= (e[0] * Participation[j][0] + e[1] * Participation[j][1] + e[2] * Participation[j][2]) * c.Curve[i].second;
            }
            load[i] = {base[i].first, p};
        }
        std::vector<double> v;
        const std::vector<double> q = OscillatorHistory(Omega[j], Zeta[j], load, times, &v);
        // phi q is the unit response (phi / omega^2) times omega^2 q.
        for (std::size_t i = 0; i < steps; ++i) {
            out.Coordinates[i][j] = Omega[j] * Omega[j] * q[i];
            modeRates[0][i][j] = v[i];
            // The relative acceleration follows from the oscillator's equation: load 1, omega 10,
            // zeta 0.05, v 0.1 and q 0.002 give 1 - 0.1 - 0.2 = 0.7.
            modeRates[1][i][j] = LoadAt(load, times[i]) - 2 * Zeta[j] * Omega[j] * v[i] - Omega[j] * Omega[j] * q[i];
        }
    }
    for (std::size_t kind = 0; kind < 2; ++kind)
        out.Rates[kind] = ModalRatesAtPoints(modeRates[kind]);
    // The modes left out follow the ground without lag, so their factor is minus the ground
    // acceleration at that moment.
    if (Pipeline.uOtbrFre != 0)
        for (std::size_t i = 0; i < steps; ++i)
            for (const TComponent& c : components) {
                const double a = InterpolateSpectrum(c.Curve, times[i]);
                for (std::size_t d = 0; d < 3; ++d)
                    out.Coordinates[i][ModeCount + d] -= c.Direction[d] * a;
            }
    TakeMaximum(out);
    return out;
}

// Call it last, once the steps or coordinates and the rates are complete. The sign is dropped, and
// each component may peak at a different step.
void TSeismicAnalysis::TakeMaximum(TSeismActionResult& out) const
{
    for (std::size_t kind = 0; kind < 2; ++kind) {
        out.MaxRates[kind].clear();
        // MaxRates stays empty when there are no rates, and the file writer then skips it.
        if (!out.Rates[kind].empty())
            out.MaxRates[kind].assign(PointValues(), 0.0);
        for (const std::vector<double>& step : out.Rates[kind])
            for (std::size_t k = 0; k < step.size(); ++k)
                out.MaxRates[kind][k] = std::max(out.MaxRates[kind][k], std::fabs(step[k]));
    }
    out.Maximum.Values.assign(Size(), 0.0);
    for (std::size_t i = 0; i < out.StepCount(); ++i) {
        const TSeismResponse r = StepResponse(out, i);
        for (std::size_t k = 0; k < r.Values.size(); ++k)
            out.Maximum.Values[k] = std::max(out.Maximum.Values[k], std::fabs(r.Values[k]));
    }
}

TSeismResponse TSeismicAnalysis::StepResponse(const TSeismActionResult& action, std::size_t step) const
{
    if (action.Coordinates.empty())
        return action.Steps[step];
    TSeismResponse r;
    r.Values.assign(Size(), 0.0);
    const std::vector<double>& c = action.Coordinates[step];
    for (std::size_t j = 0; j < ModeCount; ++j)
        Accumulate(r, UnitModes[j], c[j]);
    // Zero factors are skipped, which leaves the residual responses out entirely when they are
    // switched off.
    for (std::size_t d = 0; d < 3; ++d)
        if (c[ModeCount + d] != 0.0)
            Accumulate(r, Residual[d], c[ModeCount + d]);
    return r;
}

bool TSeismicAnalysis::WriteFiles(const std::string& base) const
{
    const bool listed = Pipeline.OutIntPtSei == 0;
    std::vector<const char*> set(std::begin(Extensions), std::end(Extensions));
    // The marked sections get their own file only when the main file carries no forces per step.
    if (listed)
        set.push_back(".smlf");
    return PublishResultFiles(base, set, [&] { return WriteTemporary(base) && (!listed || WriteListed(base + ".smlf.tmp")); });
}
