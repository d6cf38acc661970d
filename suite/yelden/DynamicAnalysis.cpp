/*
 * Computes the time history of a pipeline's frame under its force histories by Newmark's method,
 * either on the mode shapes of a modal run or on the full equations, and writes the result files.
 * The constructor checks the settings and gathers the forces; LoadModes, Solve and WriteFiles must
 * then follow in that order, since each builds on what the one before stored. Both ways end in a
 * response per step from StepResponse and in Rates, so the search for the maximum and the binary
 * files do not depend on which one ran.
 */
#include "DynamicAnalysis.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "Cp1251.h"
#include "DirectEquations.h"
#include "Dyn.h"
#include "DynAffect.h"
#include "ModalHistory.h"
#include "Pipeline.h"
#include "SolverProtocol.h"
#include "SuperElement.h"

namespace {
constexpr std::int32_t Release = 202505;
// Bounds the quotient of duration and time step, and with it the arrays that hold an entry per
// step.
constexpr double MaxTimeSteps = 1e6;
const char* const Extensions[] = {".rdyn", ".ldyn", ".prtd"};

// Copies a slice of a response, narrowed to the float of the result files. The caller keeps from +
// count within r.Values.
std::vector<float> Part(const TSeismResponse& r, std::size_t from, std::size_t count)
{
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<float>(r.Values[from + i]);
    return out;
}
} // namespace

TDynamicAnalysis::TDynamicAnalysis(TPipeline& pipeline) : TModalResponses(pipeline)
{
    const TPipeline& p = pipeline;
    Direct = p.MetDyn != 0;
    if (p.uStaDyn != 5 && p.uStaDyn != 6)
        throw ETesvikModel("Сочетание со статикой (uStaDyn " + std::to_string(p.uStaDyn) + ") не поддерживается");
    // The negated comparisons also reject NaN, which a plain "<= 0" would let through.
    if (!(p.DelTimeDyn > 0.0f) || !(p.TimeDyn >= 0.0f) || p.TimeDyn / p.DelTimeDyn > MaxTimeSteps)
        throw ETesvikModel("Неверно заданы время и шаг интегрирования");
    if (!(p.AlphaDyn > 0.0f) || !(p.DeltaDyn >= 0.0f))
        throw ETesvikModel("Неверно заданы параметры метода Ньюмарка");
    // Time 0 counts as a step, so 1 s at 0.001 s gives 1001. The small factor makes up for float
    // rounding: a quotient of 999.9999 becomes 1000.0009 and is still floored to 1000.
    StepCount = static_cast<std::size_t>(std::floor(p.TimeDyn / p.DelTimeDyn * (1 + 1e-6))) + 1;
    CollectForces();
}

void TDynamicAnalysis::LoadModes(const std::string& base)
{
    // The full equations need no modes.
    if (Direct) {
        // The base name stays unused on this way, so no modal results have to exist.
        Model.Prepare(Pipeline.uTrenDyn != 0);
        return;
    }
    TModalResponses::LoadModes(base, Pipeline.uTrenOtrZaz != 0, Pipeline.cFormDyn);
    // Damping ratio from the logarithmic decrement, the same for every mode: 0.4 gives about
    // 0.064. A negative decrement counts as no damping.
    Zeta.assign(ModeCount, std::max(0.0, Pipeline.LogDDyn / (2 * std::numbers::pi)));
}

// Turns the dynamic loads met on the walk over the model into Forces. The first load that cannot
// be computed throws, and so does an empty result, so a constructed object holds at least one
// force.
void TDynamicAnalysis::CollectForces()
{
    const TPipeline& p = Pipeline;
    std::vector<const TDynAffect*> actions;
    for (const TDynAffect* a : p.DynAffects)
        actions.push_back(a);
    // ActionNumber counts from 1 in the order of DynAffects, hence the subtraction before indexing
    // and the refusal of 0.
    auto add = [&](const TDyn& load, int node, const std::string& place) {
        if (load.ActionNumber <= 0 || load.ActionNumber > static_cast<std::int32_t>(actions.size()) ||
            actions[static_cast<std::size_t>(load.ActionNumber - 1)] == nullptr)
            throw ETesvikModel("Динамическая нагрузка (" + place + "): нет воздействия №" + std::to_string(load.ActionNumber));
        const TDynAffect& action = *actions[static_cast<std::size_t>(load.ActionNumber - 1)];
        // A modulus or a pressure has no direction in the data file.
        if (action.Kind != DynForceProjections)
            throw ETesvikModel("Динамическая нагрузка (" + place + "): " +
                               (action.Kind == DynPressure ? "динамическое давление" : "сила по модулю") + " не поддерживается");
        if (node < 0)
            throw ETesvikModel("Динамическая нагрузка (" + place + "): нет узла расчетной схемы");
        const double f = action.GetDatFactor();
        TFrameForceHistory history{node, {}};
        // The action's factor and the load's scale for the axis both multiply the point: a factor
        // of 2, A3 = 3 and ScaleZ = 0.5 give 3 along Z.
        for (const TDynPoint& point : action.GetPoints())
            history.Points.push_back({point.T, {f * point.A1 * load.ScaleX, f * point.A2 * load.ScaleY, f * point.A3 * load.ScaleZ}});
        std::sort(history.Points.begin(), history.Points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Forces.push_back(std::move(history));
    };
    // The last callable casts without a test of its own and relies on only TDyn elements reaching
    // it.
    VisitLoadElements(
        *this, [](const TSuperElement& run, int* cursor) -> const TElement* { return run.NextDyn(cursor); },
        [](const TElement& e) { return dynamic_cast<const TDyn*>(&e) != nullptr; },
        [&](const TElement& e, int node, const std::string& place) { add(static_cast<const TDyn&>(e), node, place); });
    if (Forces.empty())
        throw ETesvikModel("Не задано ни одной динамической нагрузки");
}

// Sums the forces of all histories at one time, so several loads on one node add up. Only the
// first three of a node's six values are filled; the moments stay zero.
std::vector<double> TDynamicAnalysis::LoadAt(double t) const
{
    std::vector<double> p(6 * Model.Frame.Model.Nodes.size(), 0.0);
    for (const TFrameForceHistory& h : Forces)
        for (std::size_t d = 0; d < 3; ++d) {
            std::vector<std::pair<double, double>> component;
            for (const auto& point : h.Points)
                component.emplace_back(point.first, point.second[d]);
            // The leading colons pick the free function, which the member of the same name would
            // otherwise hide.
            p[static_cast<std::size_t>(6 * h.Node) + d] += ::LoadAt(component, t);
        }
    return p;
}

void TDynamicAnalysis::Solve()
{
    const double dt = Pipeline.DelTimeDyn;
    // With the second static stage: the working state of the first variant.
    if (Pipeline.uStaDyn == 6)
        SolveStatics(2);
    Rates[0].assign(StepCount, {});
    Rates[1].assign(StepCount, {});
    if (Direct) {
        const TDirectEquations equations(Model, Pipeline.TypeMmDyn, Pipeline.AlfaD, Pipeline.BetaD);
        std::vector<std::vector<double>> rates[2];
        // The integrator asks for the load vector through the callback and hands back velocities
        // in rates[0] and accelerations in rates[1], the order Rates keeps as well.
        DirectSteps = ResponsesOf(equations.Newmark([this](double t) { return LoadAt(t); }, dt, StepCount, Pipeline.AlphaDyn,
                                                    Pipeline.DeltaDyn, &rates[0], &rates[1]));
        for (std::size_t kind = 0; kind < 2; ++kind)
            for (std::size_t i = 0; i < StepCount; ++i)
                Rates[kind][i] = AtPoints(rates[kind][i]);
        FindMaximum();
        return;
    }
    Coordinates.assign(StepCount, std::vector<double>(ModeCount, 0.0));
    std::vector<std::vector<double>> modeRates[2];
    for (auto& r : modeRates)
        r.assign(StepCount, std::vector<double>(ModeCount, 0.0));
    for (std::size_t j = 0; j < ModeCount; ++j) {
        // phi_j' F(t) at every break of any force.
        std::vector<double> times;
        for (const TFrameForceHistory& h : Forces)
            for (const auto& point : h.Points)
                times.push_back(point.first);
        // The breaks of all forces are merged so that the projected load has a point wherever any
        // force changes course: breaks at 0, 2 and at 0, 1, 100 give 0, 1, 2, 100.
        std::sort(times.begin(), times.end());
        times.erase(std::unique(times.begin(), times.end()), times.end());
        std::vector<std::pair<double, double>> load;
        for (double t : times) {
            const std::vector<double> p = LoadAt(t);
            double projected = 0.0;
            for (std::size_t k = 0; k < p.size(); ++k)
                projected += ExpandedShapes[j][k] * p[k];
            load.emplace_back(t, projected);
        }
        std::vector<double> rates[2];
        const std::vector<double> q =
            NewmarkHistory(Omega[j], Zeta[j], load, dt, StepCount, Pipeline.AlphaDyn, Pipeline.DeltaDyn, &rates[0], &rates[1]);
        for (std::size_t i = 0; i < StepCount; ++i) {
            // Under a constant load q settles at load / omega^2, so this product is the modal load
            // that would hold the deflection statically: omega = 10 and q = 0.04 give 4.
            // StepResponse applies it to UnitModes. The rates below are stored without this
            // factor.
            Coordinates[i][j] = Omega[j] * Omega[j] * q[i];
            for (std::size_t kind = 0; kind < 2; ++kind)
                modeRates[kind][i][j] = rates[kind][i];
        }
    }
    for (std::size_t kind = 0; kind < 2; ++kind)
        Rates[kind] = ModalRatesAtPoints(modeRates[kind]);
    // The static part of what the modes leave of each force component.
    std::vector<std::vector<double>> patterns;
    // These two run in parallel, entry k of one belonging to entry k of the other, so a component
    // that is zero throughout is left out of both. A force along Z alone adds one entry, not
    // three.
    Leftover.clear();
    LeftoverHistories.clear();
    for (const TFrameForceHistory& h : Forces)
        for (std::size_t d = 0; d < 3; ++d) {
            std::vector<std::pair<double, double>> component;
            bool acts = false;
            for (const auto& point : h.Points) {
                component.emplace_back(point.first, point.second[d]);
                acts = acts || point.second[d] != 0.0;
            }
            if (!acts)
                continue;
            std::vector<double> p(6 * Model.Frame.Model.Nodes.size(), 0.0);
            // A unit force is enough because the response is linear: one static solution per
            // component serves all steps, scaled by its history in StepResponse.
            p[static_cast<std::size_t>(6 * h.Node) + d] = 1.0;
            patterns.push_back(std::move(p));
            LeftoverHistories.push_back(std::move(component));
        }
    if (!patterns.empty())
        Leftover = LeftoverResponses(patterns);
    FindMaximum();
}

// Takes the largest magnitude of each value by itself: -5 and 3 give 5. The signs are lost and
// neighbouring values may stem from different steps, so the maximum is no state the pipe passes
// through. It calls StepResponse, so the coordinates and the leftover parts must be complete
// before it runs.
void TDynamicAnalysis::FindMaximum()
{
    for (std::size_t kind = 0; kind < 2; ++kind) {
        MaxRates[kind].assign(PointValues(), 0.0);
        for (const std::vector<double>& step : Rates[kind])
            for (std::size_t k = 0; k < step.size(); ++k)
                MaxRates[kind][k] = std::max(MaxRates[kind][k], std::fabs(step[k]));
    }
    Maximum.Values.assign(Size(), 0.0);
    for (std::size_t i = 0; i < StepCount; ++i) {
        const TSeismResponse r = StepResponse(i);
        for (std::size_t k = 0; k < r.Values.size(); ++k)
            Maximum.Values[k] = std::max(Maximum.Values[k], std::fabs(r.Values[k]));
    }
}

// By modes the response is put together anew at each call from the stored coordinates and the
// static leftovers; the full equations have it ready. The step must be below StepCount.
TSeismResponse TDynamicAnalysis::StepResponse(std::size_t step) const
{
    if (Direct)
        return DirectSteps[step];
    TSeismResponse r;
    r.Values.assign(Size(), 0.0);
    for (std::size_t j = 0; j < ModeCount; ++j)
        Accumulate(r, UnitModes[j], Coordinates[step][j]);
    // The same product of step and DelTimeDyn as in the integration, so the leftover belongs to
    // the same instant as the modal coordinates.
    const double t = static_cast<double>(step) * Pipeline.DelTimeDyn;
    for (std::size_t k = 0; k < Leftover.size(); ++k)
        Accumulate(r, Leftover[k], ::LoadAt(LeftoverHistories[k], t));
    return r;
}

bool TDynamicAnalysis::WriteFiles(const std::string& base) const
{
    return PublishResultFiles(base, Extensions, [&] { return WriteTemporary(base); });
}

// Writes each result under its final name plus ".tmp"; the names must stay in line with
// Extensions. Any failure to open or close ends it with false.
bool TDynamicAnalysis::WriteTemporary(const std::string& base) const
{
    // A response holds P point values, then E element values, then S support values, and the
    // offsets below depend on that order.
    const std::size_t P = PointValues(), E = ElementValues(), S = SupportValues();
    {
        CBinaryWriter w(base + ".rdyn.tmp");
        if (!w.IsOpen())
            return false;
        const auto steps = static_cast<std::int32_t>(StepCount);
        w.Int(Release);
        // Equals the number of words the loop below writes, so the two change together.
        w.Int(14);
        // Leading sets, then displacement, velocity, acceleration, force and
        // the three stress kinds' steps, then the maximum part's records.
        const std::int32_t combined = Statics ? steps : 0;
        for (std::int32_t word : {0, 0, steps, steps, steps, steps, steps, combined, combined, 1, 1, 1, 1, 1})
            w.Int(word);
        // Kind 0 the dynamics alone, 1 and 2 the statics plus and minus it.
        auto stresses = [&](const TSeismResponse& r) {
            w.Floats(Stresses(r, 1));
            if (Statics) {
                w.Floats(StaticStresses(r, true, true));
                w.Floats(StaticStresses(r, false, true));
            }
        };
        // One step's response at a time is built and written, each step's records lying together
        // in the order of the counts above.
        for (std::size_t i = 0; i < StepCount; ++i) {
            const TSeismResponse step = StepResponse(i);
            w.Floats(Part(step, 0, P));
            for (const auto& rates : Rates)
                w.Floats(std::vector<float>(rates[i].begin(), rates[i].end()));
            w.Floats(Part(step, P, E));
            stresses(step);
        }
        // The maximum follows in the order of a step, which makes it item StepCount when counted
        // from 0: 1001 after steps 0 to 1000.
        w.Floats(Part(Maximum, 0, P));
        for (const auto& rates : MaxRates)
            w.Floats(std::vector<float>(rates.begin(), rates.end()));
        w.Floats(Part(Maximum, P, E));
        stresses(Maximum);
        if (!w.Close())
            return false;
    }
    {
        CBinaryWriter w(base + ".ldyn.tmp");
        if (!w.IsOpen())
            return false;
        w.Int(Release);
        w.Int(1);
        w.Floats(Part(Maximum, P + E, S));
        if (!w.Close())
            return false;
    }
    // The binary mode keeps the \r\n of the texts as they are on every platform.
    std::FILE* out = std::fopen(Cp1251ToUtf8((base + ".prtd.tmp").c_str()).c_str(), "wb");
    if (out == nullptr)
        return false;
    if (Direct) {
        std::fprintf(out, "Динамический расчет прямым интегрированием (метод Ньюмарка, alpha %.6G, delta %.6G)\r\n",
                     Pipeline.AlphaDyn, Pipeline.DeltaDyn);
        std::fprintf(out, "Тип матрицы масс %d, демпфирование по Релею: AlfaD %.6G, BetaD %.6G\r\n", Pipeline.TypeMmDyn,
                     Pipeline.AlfaD, Pipeline.BetaD);
    } else {
        std::fprintf(out, "Динамический расчет по формам собственных колебаний (метод Ньюмарка, alpha %.6G, delta %.6G)\r\n",
                     Pipeline.AlphaDyn, Pipeline.DeltaDyn);
        // The first ratio speaks for all, as LoadModes gives every mode the same one; without
        // modes there is none to read.
        std::fprintf(out, "Учитываемых форм: %zu, демпфирование %.6G\r\n", ModeCount, ModeCount > 0 ? Zeta[0] : 0.0);
    }
    std::fprintf(out, "Шагов по времени: %zu, шаг %.6G с\r\n", StepCount, Pipeline.DelTimeDyn);
    // The error flag has to be read before fclose ends the stream, and fclose can itself fail on
    // the last buffered bytes, so both results count.
    const bool ok = std::ferror(out) == 0;
    return std::fclose(out) == 0 && ok;
}
