#include "SeismicAnalysis.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>

#include "Cp1251.h"
#include "FrameSolver.h"
#include "ModalHistory.h"
#include "Pipeline.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "SolverProtocol.h"

namespace {
constexpr std::int32_t Release = 202505;
constexpr std::int32_t NotGiven = 0x7FFFFFFF;
const char* const Extensions[] = {".rsei", ".lsei", ".prts"};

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

void RemoveFile(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove(Cp1251ToUtf8(path.c_str()), error);
}

// The directions of an action's components and their curves (m/s², Hz).
struct TComponent {
    TVec3 Direction{};
    std::vector<std::pair<double, double>> Curve;
};

// Abscissas in Hz for a spectrum, in seconds for an accelerogram.
std::vector<TComponent> ComponentsOf(const TSeismAffect& action, const TSeismParams& use)
{
    const double a = SeismAccelerationToMPerS2(action.AccelerationUnit);
    const double f = action.IsSpectrum() && action.FrequencyUnit == SeismFrequencyRadPerS ? 1.0 / (2 * std::numbers::pi) : 1.0;
    const TSeismAffect::TScales scales = action.GetAppliedScales();
    const double deg = std::numbers::pi / 180.0;
    std::vector<TComponent> out;
    auto curve = [&](float TSeismPoint::*value, double scale) {
        std::vector<std::pair<double, double>> points;
        for (const TSeismPoint& p : action.Points)
            points.emplace_back(p.X * f, p.*value * a * scale);
        std::sort(points.begin(), points.end());
        return points;
    };
    if (action.IsByProjections()) {
        // The approach angle turns the horizontal components about Z.
        const double t = use.Angle1 * deg;
        out.push_back({{std::cos(t), std::sin(t), 0.0}, curve(&TSeismPoint::Ax, scales.X * use.Scale1)});
        out.push_back({{-std::sin(t), std::cos(t), 0.0}, curve(&TSeismPoint::Ay, scales.Y * use.Scale2)});
        out.push_back({{0.0, 0.0, 1.0}, curve(&TSeismPoint::Az, scales.Z * use.Scale3)});
    } else {
        // By modulus: azimuth from X in the horizontal plane, then elevation.
        const double az = use.Angle1 * deg, el = use.Angle2 * deg;
        out.push_back({{std::cos(az) * std::cos(el), std::sin(az) * std::cos(el), std::sin(el)},
                       curve(&TSeismPoint::Ax, scales.X * use.Scale1)});
    }
    return out;
}

constexpr double MaxTimeSteps = 1e6;

// TimeSei, or the accelerogram's own length when not given.
double Duration(const TPipeline& p, const TSeismAffect& action)
{
    if (p.TimeSeiTotal > 0.0f)
        return p.TimeSeiTotal;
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

double InterpolateSpectrum(const std::vector<std::pair<double, double>>& points, double frequency)
{
    if (points.empty())
        return 0.0;
    if (!(frequency > points.front().first))
        return points.front().second;
    if (!(frequency < points.back().first))
        return points.back().second;
    const auto next = std::upper_bound(points.begin(), points.end(), frequency,
                                       [](double f, const auto& p) { return f < p.first; });
    const auto& b = *next;
    const auto& a = *(next - 1);
    return b.first > a.first ? a.second + (b.second - a.second) * (frequency - a.first) / (b.first - a.first) : b.second;
}

TSeismicAnalysis::TSeismicAnalysis(TPipeline& pipeline) : Pipeline(pipeline), Model(pipeline)
{
    const TPipeline& p = Pipeline;
    if (p.MetSeism != 0)
        throw ETesvikModel("Прямое интегрирование (MetSeism 1) не поддерживается");
    if (p.TypSumForm < 0 || p.TypSumForm > 2)
        throw ETesvikModel("Метод комбинации форм " + std::to_string(p.TypSumForm) + " не поддерживается");
    if (p.TypSumSpec == 1)
        throw ETesvikModel("Суммирование по направлениям TypSumSpec 1 не поддерживается");
    if (p.uStaSei != 2)
        throw ETesvikModel("Сочетание со статикой (uStaSei " + std::to_string(p.uStaSei) + ") не поддерживается");
    int k = 0;
    for (const TSeismParams* use : p.SeismParamsList) {
        ++k;
        const TSeismAffect* action = GetSeismAffect(p, use->ActionNumber);
        if (action == nullptr)
            throw ETesvikModel("Воздействие №" + std::to_string(k) + ": нет сейсмического воздействия");
        if (action->Points.empty())
            throw ETesvikModel("Воздействие №" + std::to_string(k) + ": нет точек");
        if (action->IsAccelerogram() && !(p.DelTimeSeiStep > 0.0f))
            throw ETesvikModel("Воздействие №" + std::to_string(k) + ": не задан шаг вывода по времени");
        if (action->IsAccelerogram() && Duration(p, *action) / p.DelTimeSeiStep > MaxTimeSteps)
            throw ETesvikModel("Воздействие №" + std::to_string(k) + ": слишком много шагов по времени");
    }
    if (k == 0)
        throw ETesvikModel("Не задано ни одного сейсмического воздействия");
}

void TSeismicAnalysis::LoadModes(const std::string& base)
{
    Model.Prepare(Pipeline.uTrenOtrZaz != 0);
    Modes = ReadModalFiles(base);
    if (Modes.Mass.size() != Model.Dofs.size())
        throw EModalFailure("собственные формы не соответствуют модели (динамических степеней свободы " +
                            std::to_string(Modes.Mass.size()) + " вместо " + std::to_string(Model.Dofs.size()) + ")");
    ModeCount = Modes.Frequencies.size();
    if (Pipeline.cFormSei != NotGiven && Pipeline.cFormSei > 0)
        ModeCount = std::min(ModeCount, static_cast<std::size_t>(Pipeline.cFormSei));
    if (ModeCount == 0)
        throw EModalFailure("нет собственных форм");
    const double common = Pipeline.DempForFreqSei > 0.0f ? Pipeline.DempForFreqSei : Pipeline.LogDSei / (2 * std::numbers::pi);
    for (std::size_t j = 0; j < ModeCount; ++j) {
        Omega.push_back(2 * std::numbers::pi * Modes.Frequencies[j]);
        double zeta = common;
        for (const TFrequencyRecord* r : Pipeline.FrequencyList)
            if (r->Number == static_cast<std::int32_t>(j + 1))
                zeta = r->Frequency;
        Zeta.push_back(std::max(zeta, 0.0));
    }
}

void TSeismicAnalysis::SolveUnitResponses()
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
            load[k] = mass[k] * Modes.Shapes[j][i];
        }
        std::array<double, 3> gamma{};
        for (std::size_t k = 0; k < load.size(); ++k)
            if (k % 6 < 3)
                gamma[k % 6] += load[k];
        Participation.push_back(gamma);
        loads.push_back(std::move(load));
    }
    // What the modes leave of the rigid inertia load of each direction.
    for (int d = 0; d < 3; ++d) {
        std::vector<double> load(mass.size(), 0.0);
        for (std::size_t k = static_cast<std::size_t>(d); k < load.size(); k += 6)
            load[k] = mass[k];
        for (std::size_t j = 0; j < ModeCount; ++j)
            for (std::size_t k = 0; k < load.size(); ++k)
                load[k] -= Participation[j][static_cast<std::size_t>(d)] * loads[j][k];
        loads.push_back(std::move(load));
    }
    const std::vector<TFrameSolution> solutions = SolveFrameLoadCases(Model.Frame.Model, loads);
    UnitModes.clear();
    for (std::size_t j = 0; j < ModeCount; ++j)
        UnitModes.push_back(ResponseOf(solutions[j]));
    for (std::size_t d = 0; d < 3; ++d)
        Residual[d] = ResponseOf(solutions[ModeCount + d]);
}

TSeismResponse TSeismicAnalysis::ResponseOf(const TFrameSolution& s) const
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
        const TBeamForces& first = s.Forces[static_cast<std::size_t>(e.FirstBeam)];
        const TBeamForces& last = s.Forces[static_cast<std::size_t>(e.FirstBeam + e.BeamCount - 1)];
        for (int i = 0; i < 6; ++i)
            r.Values.push_back(-first[static_cast<std::size_t>(i)]);
        for (int i = 6; i < 12; ++i)
            r.Values.push_back(last[static_cast<std::size_t>(i)]);
    }
    for (const TSupportRecord& record : frame.SupportRecords) {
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
            const double* f = r.Values.data() + forces + 12 * e + 6 * static_cast<std::size_t>(end);
            auto along = [&](const double* v, int axis) {
                const TVec3& x = axes[static_cast<std::size_t>(axis)];
                return v[0] * x[0] + v[1] * x[1] + v[2] * x[2];
            };
            ends.push_back(along(f, 0));
            ends.push_back(along(f + 3, 0));
            ends.push_back(along(f + 3, 1));
            ends.push_back(along(f + 3, 2));
        }
    }
    r.Values.insert(r.Values.end(), ends.begin(), ends.end());
    return r;
}

std::vector<float> TSeismicAnalysis::Stresses(const TSeismResponse& r, int kind) const
{
    const TPipeFrame& frame = Model.Frame;
    const std::size_t local = PointValues() + ElementValues() + SupportValues();
    std::vector<float> values(2 * frame.Elements.size());
    for (std::size_t e = 0; e < frame.Elements.size(); ++e) {
        const TFrameBeam& beam = frame.Model.Beams[static_cast<std::size_t>(frame.Elements[e].FirstBeam)];
        const TTubeSection section = TubeSection(beam.Outer, beam.Wall);
        for (std::size_t end = 0; end < 2; ++end) {
            const double* q = r.Values.data() + local + 8 * e + 4 * end;
            // kN over m^2 and kN m over m^3 give kPa.
            double s = std::fabs(q[0]) / section.A;
            if (kind == 1)
                s += std::hypot(q[2], q[3]) / section.W;
            values[2 * e + end] = static_cast<float>(s / 1000.0);
        }
    }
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

TSeismActionResult TSeismicAnalysis::SpectrumAction(const TSeismAffect& action, const TSeismParams& use) const
{
    const std::vector<TComponent> components = ComponentsOf(action, use);
    const bool residual = Pipeline.uOtbrFre != 0;
    const auto method = static_cast<ESumMethod>(Pipeline.TypSumForm);
    const double top = std::numeric_limits<double>::infinity();
    TSeismActionResult out;
    std::vector<std::vector<double>> coefficients(ModeCount, std::vector<double>(components.size()));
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
        if (active > 1)
            for (double& v : out.Steps.back().Values)
                v = std::fabs(v);
    }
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
    std::vector<double> total(Size(), 0.0);
    for (std::size_t c = 0; c < components.size(); ++c) {
        std::vector<std::vector<double>> modal;
        for (std::size_t j = 0; j < ModeCount; ++j)
            modal.push_back(Scaled(UnitModes[j], coefficients[j][c]).Values);
        std::vector<double> combined = CombineModes(modal, Omega, Zeta, method);
        if (residual) {
            const double zpa = InterpolateSpectrum(components[c].Curve, top);
            TSeismResponse rigid;
            for (std::size_t d = 0; d < 3; ++d)
                Accumulate(rigid, Residual[d], components[c].Direction[d] * zpa);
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

void TSeismicAnalysis::CombineActions()
{
    Actions.clear();
    Overall.Values.assign(Size(), 0.0);
    for (const TSeismParams* use : Pipeline.SeismParamsList) {
        const TSeismAffect& action = *GetSeismAffect(Pipeline, use->ActionNumber);
        Actions.push_back(action.IsSpectrum() ? SpectrumAction(action, *use) : AccelerogramAction(action, *use));
        const std::vector<double>& m = Actions.back().Maximum.Values;
        for (std::size_t k = 0; k < m.size(); ++k)
            Overall.Values[k] = std::max(Overall.Values[k], m[k]);
    }
}

TSeismActionResult TSeismicAnalysis::AccelerogramAction(const TSeismAffect& action, const TSeismParams& use) const
{
    const std::vector<TComponent> components = ComponentsOf(action, use);
    const double dt = Pipeline.DelTimeSeiStep;
    const auto steps = static_cast<std::size_t>(std::floor(Duration(Pipeline, action) / dt * (1 + 1e-6))) + 1;
    std::vector<double> times(steps);
    for (std::size_t i = 0; i < steps; ++i)
        times[i] = static_cast<double>(i) * dt;
    TSeismActionResult out;
    out.Coordinates.assign(steps, std::vector<double>(ModeCount + 3, 0.0));
    // The components share the accelerogram's times.
    const std::vector<std::pair<double, double>>& base = components.front().Curve;
    for (std::size_t j = 0; j < ModeCount; ++j) {
        std::vector<std::pair<double, double>> load(base.size());
        for (std::size_t i = 0; i < base.size(); ++i) {
            double p = 0.0;
            for (const TComponent& c : components) {
                const TVec3& e = c.Direction;
                p -= (e[0] * Participation[j][0] + e[1] * Participation[j][1] + e[2] * Participation[j][2]) * c.Curve[i].second;
            }
            load[i] = {base[i].first, p};
        }
        const std::vector<double> q = OscillatorHistory(Omega[j], Zeta[j], load, times);
        // phi q is the unit response (phi / omega^2) times omega^2 q.
        for (std::size_t i = 0; i < steps; ++i)
            out.Coordinates[i][j] = Omega[j] * Omega[j] * q[i];
    }
    if (Pipeline.uOtbrFre != 0)
        for (std::size_t i = 0; i < steps; ++i)
            for (const TComponent& c : components) {
                const double a = InterpolateSpectrum(c.Curve, times[i]);
                for (std::size_t d = 0; d < 3; ++d)
                    out.Coordinates[i][ModeCount + d] -= c.Direction[d] * a;
            }
    out.Maximum.Values.assign(Size(), 0.0);
    for (std::size_t i = 0; i < steps; ++i) {
        const TSeismResponse r = StepResponse(out, i);
        for (std::size_t k = 0; k < r.Values.size(); ++k)
            out.Maximum.Values[k] = std::max(out.Maximum.Values[k], std::fabs(r.Values[k]));
    }
    return out;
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
    for (std::size_t d = 0; d < 3; ++d)
        if (c[ModeCount + d] != 0.0)
            Accumulate(r, Residual[d], c[ModeCount + d]);
    return r;
}

void TSeismicAnalysis::DeleteFiles(const std::string& base)
{
    for (const char* extension : Extensions)
        RemoveFile(base + extension);
    RemoveFile(base + ".smlf");
}

bool TSeismicAnalysis::WriteFiles(const std::string& base) const
{
    bool ok = WriteTemporary(base);
    for (const char* extension : Extensions)
        ok = ok && RenameResultFile(base + extension + ".tmp", base + extension);
    if (!ok)
        for (const char* extension : Extensions) {
            RemoveFile(base + extension + ".tmp");
            RemoveFile(base + extension);
        }
    return ok;
}
