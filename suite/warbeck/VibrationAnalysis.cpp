/*
 * Finds the steady vibration of a pipeline and writes it out as one step per selected mode or per
 * load frequency. The constructor checks the settings and flattens the loads into nodal harmonics,
 * LoadModes readies either the modes or the full complex equations, and Solve fills Steps and
 * Frequencies side by side for WriteFiles. The calls have to come in that order, because Solve
 * works on what LoadModes set up. Direct, fixed in the constructor, picks the branch in both
 * LoadModes and SteadyState.
 */
#include "VibrationAnalysis.h"

#include <cmath>
#include <filesystem>
#include <numbers>

#include "Cp1251.h"
#include "DirectEquations.h"
#include "Pipeline.h"
#include "SolverProtocol.h"
#include "SuperElement.h"
#include "Vibr.h"
#include "VibrAffect.h"

namespace {
constexpr std::int32_t Release = 202505;
const char* const Extensions[] = {".rvib", ".prtv"};

std::vector<float> Part(const TSeismResponse& r, std::size_t from, std::size_t count)
{
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<float>(r.Values[from + i]);
    return out;
}
} // namespace

TVibrationAnalysis::TVibrationAnalysis(TPipeline& pipeline) : TModalResponses(pipeline)
{
    if (pipeline.NRVib != 1 && pipeline.NRVib != 2)
        throw ETesvikModel("Вид расчета на вибрацию NRVib " + std::to_string(pipeline.NRVib) + " не поддерживается");
    // The mode shapes of the first kind come from the modal run whatever
    // the method.
    Direct = pipeline.NRVib == 2 && pipeline.MetVibr != 0;
    // Bad loads are thrown out here, before modes are loaded, and also for NRVib 1, whose steps
    // don't use them.
    CollectHarmonics();
}

void TVibrationAnalysis::LoadModes(const std::string& base)
{
    if (Direct) {
        // The equations are built from the model, so it has to be prepared first; base plays no
        // part on this path.
        Model.Prepare(Pipeline.uTrenVibr != 0);
        Equations = std::make_unique<TDirectEquations>(Model, Pipeline.TypeMmVibr, Pipeline.AlfaD, Pipeline.BetaD);
        return;
    }
    TModalResponses::LoadModes(base, Pipeline.uTrenOtrZaz != 0, Pipeline.cFormVib);
    // The logarithmic decrement over 2 pi is the damping ratio for light damping: 0.3 gives about
    // 0.0477 for every mode. A negative decrement counts as zero.
    Zeta.assign(ModeCount, std::max(0.0, Pipeline.LogDVib / (2 * std::numbers::pi)));
}

void TVibrationAnalysis::CollectHarmonics()
{
    const TPipeline& p = Pipeline;
    std::vector<const TVibrAffect*> actions;
    // Null entries stay in the list, so that an action's position still matches its number; add
    // refuses a load that points to one.
    for (const TVibrAffect* a : p.VibrAffects)
        actions.push_back(a);
    auto add = [&](const TVibr& load, int node, const std::string& place) {
        if (load.ActionNumber <= 0 || load.ActionNumber > static_cast<std::int32_t>(actions.size()) ||
            actions[static_cast<std::size_t>(load.ActionNumber - 1)] == nullptr)
            throw ETesvikModel("Вибрационная нагрузка (" + place + "): нет воздействия №" + std::to_string(load.ActionNumber));
        if (load.Bisector != 0)
            throw ETesvikModel("Вибрационная нагрузка (" + place + ") по биссектрисе отвода не поддерживается");
        const double length = std::sqrt(double(load.DirX) * load.DirX + double(load.DirY) * load.DirY + double(load.DirZ) * load.DirZ);
        // The negated comparison also catches NaN, which a plain test for length <= 0 would let
        // through.
        if (!(length > 0.0) || !std::isfinite(length) || node < 0)
            throw ETesvikModel("Вибрационная нагрузка (" + place + "): не задано направление");
        for (const TVibrHarmonic& h : actions[static_cast<std::size_t>(load.ActionNumber - 1)]->GetHarmonics()) {
            // Dividing by the length makes the direction a unit vector: amplitude 3, scale 1 and
            // DirZ 2 give a = 1.5 and a force of 3 along Z.
            const double a = h.Amplitude * load.Scale / length;
            Harmonics.push_back({node, {a * load.DirX, a * load.DirY, a * load.DirZ}, h.Phase, h.Frequency});
        }
    };
    VisitLoadElements(
        *this, [](const TSuperElement& run, int* cursor) -> const TElement* { return run.NextVibr(cursor); },
        [](const TElement& e) { return dynamic_cast<const TVibr*>(&e) != nullptr; },
        [&](const TElement& e, int node, const std::string& place) { add(static_cast<const TVibr&>(e), node, place); });
}

bool TVibrationAnalysis::AtFrequency(const TFrameHarmonic& h, double f)
{
    // The same frequency as the step's by the rule of the list.
    return h.Frequency >= 0.99 * f && h.Frequency <= 1.01 * f;
}

TSeismResponse TVibrationAnalysis::SteadyState(double f) const
{
    const double W = 2 * std::numbers::pi * f;
    // Six unknowns per node; forces fill the first three, and the other three stay zero.
    std::vector<std::complex<double>> load(6 * Model.Frame.Model.Nodes.size());
    for (const TFrameHarmonic& h : Harmonics)
        if (AtFrequency(h, f))
            for (std::size_t d = 0; d < 3; ++d)
                load[static_cast<std::size_t>(6 * h.Node) + d] += std::polar(h.Force[d], h.Phase);
    std::vector<std::vector<double>> parts(2, std::vector<double>(load.size()));
    for (std::size_t k = 0; k < load.size(); ++k) {
        parts[0][k] = load[k].real();
        parts[1][k] = load[k].imag();
    }
    if (Direct) {
        const std::vector<std::complex<double>> u = Equations->Harmonic(load, W);
        for (std::size_t k = 0; k < u.size(); ++k) {
            parts[0][k] = u[k].real();
            parts[1][k] = u[k].imag();
        }
        std::vector<TSeismResponse> r = ResponsesOf(parts);
        // Amplitudes are formed only after the responses, because the real and imaginary parts are
        // each a linear load case. Taking magnitudes of the displacements first would lose the
        // phases between them, and forces derived from those would be wrong.
        for (std::size_t k = 0; k < r[0].Values.size(); ++k)
            r[0].Values[k] = std::hypot(r[0].Values[k], r[1].Values[k]);
        return r[0];
    }
    // The static part of what the modes leave of the load, in phase with it.
    const std::vector<TSeismResponse> leftover = LeftoverResponses(parts);
    TSeismResponse re = leftover[0], im = leftover[1];
    for (std::size_t j = 0; j < ModeCount; ++j) {
        std::complex<double> projected = 0.0;
        for (std::size_t k = 0; k < load.size(); ++k)
            projected += ExpandedShapes[j][k] * load[k];
        const double w = Omega[j];
        // Each mode is a damped oscillator under its projected load. With w = 10, W = 5 and a
        // damping ratio of 0.05 the divisor is 75 + 5i, so w * w * q is about 1.33 times the
        // static value.
        const std::complex<double> q = projected / std::complex<double>(w * w - W * W, 2 * Zeta[j] * w * W);
        // phi q is the unit response (phi / omega^2) times omega^2 q.
        Accumulate(re, UnitModes[j], w * w * q.real());
        Accumulate(im, UnitModes[j], w * w * q.imag());
    }
    for (std::size_t k = 0; k < re.Values.size(); ++k)
        re.Values[k] = std::hypot(re.Values[k], im.Values[k]);
    return re;
}

void TVibrationAnalysis::Solve()
{
    Steps.clear();
    Frequencies.clear();
    if (Pipeline.NRVib == 1) {
        for (const std::int32_t mode : Pipeline.VibrModes) {
            // Mode numbers start at 1 and are checked before they index the arrays.
            if (mode <= 0 || mode > static_cast<std::int32_t>(ModeCount))
                throw ETesvikModel("Нет собственной формы №" + std::to_string(mode));
            const auto j = static_cast<std::size_t>(mode - 1);
            // Multiplying by omega^2 undoes the division in the unit response and leaves the shape
            // itself.
            Steps.push_back(Scaled(UnitModes[j], Omega[j] * Omega[j]));
            Frequencies.push_back(Modes.Frequencies[j]);
        }
        if (Steps.empty())
            throw ETesvikModel("Не выбрано ни одной собственной формы");
        return;
    }
    // The count the list of the program's reader gives.
    std::vector<float> list(Harmonics.size() + 1);
    std::int32_t count = 0;
    // Tries counts from 0 up until the reader accepts one. With two harmonics it tries 0, 1 and 2;
    // if none fits, count ends at 3, which the check below refuses just as it does 0.
    while (count <= static_cast<std::int32_t>(Harmonics.size()) && !Pipeline.CollectVibrFrequencies(list.data(), count))
        ++count;
    if (count == 0 || count > static_cast<std::int32_t>(Harmonics.size()))
        throw ETesvikModel("Нет частот вибрационных воздействий");
    for (std::int32_t i = 0; i < count; ++i) {
        Frequencies.push_back(list[static_cast<std::size_t>(i)]);
        Steps.push_back(SteadyState(list[static_cast<std::size_t>(i)]));
    }
}

bool TVibrationAnalysis::WriteFiles(const std::string& base) const
{
    return PublishResultFiles(base, Extensions, [&] { return WriteTemporary(base); });
}

bool TVibrationAnalysis::WriteTemporary(const std::string& base) const
{
    {
        // The inner scope ends this writer before the text file is opened.
        CBinaryWriter w(base + ".rvib.tmp");
        if (!w.IsOpen())
            return false;
        const auto steps = static_cast<std::int32_t>(Steps.size());
        w.Int(Release);
        w.Int(3);
        w.Int(steps);
        w.Int(steps);
        w.Int(steps);
        for (const TSeismResponse& step : Steps) {
            // Values holds the point block first and the element block right after it, hence the
            // offset in the second call.
            w.Floats(Part(step, 0, PointValues()));
            w.Floats(Part(step, PointValues(), ElementValues()));
            w.Floats(Stresses(step, 1));
        }
        if (!w.Close())
            return false;
    }
    std::FILE* out = std::fopen(Cp1251ToUtf8((base + ".prtv.tmp").c_str()).c_str(), "wb");
    if (out == nullptr)
        return false;
    std::fprintf(out, "Расчет на вибрацию: %s\r\n", Pipeline.NRVib == 1 ? "формы собственных колебаний" : "вынужденные колебания");
    // Without modes there is no Zeta[0] to read, so the damping prints as 0.
    std::fprintf(out, "Учитываемых форм: %zu, демпфирование %.6G\r\n", ModeCount, ModeCount > 0 ? Zeta[0] : 0.0);
    for (std::size_t i = 0; i < Frequencies.size(); ++i)
        std::fprintf(out, "%5zu. f = %12.6f Гц\r\n", i + 1, Frequencies[i]);
    // The error flag has to be read while the stream is still open. Below, fclose stands first in
    // the condition so that the file is closed even after a failed write.
    const bool ok = std::ferror(out) == 0;
    return std::fclose(out) == 0 && ok;
}
