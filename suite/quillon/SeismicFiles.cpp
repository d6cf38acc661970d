// The seismic result files: ".rsei" (per action its steps and its maximum,
// then the maximum over all), ".lsei" (the support loads of the maxima),
// ".smlf" (forces at the marked sections when the steps hold no forces)
// and the protocol ".prts".
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Cp1251.h"
#include "Pipeline.h"
#include "ResFreq.h"
#include "SeismicAnalysis.h"
#include "SolverProtocol.h"
#include "SuperElement.h"

namespace {
// The first word of each binary result file.
constexpr std::int32_t Release = 202505;

// Narrows a slice of the double response to the floats the files hold. The range is not checked,
// so from + count must lie within the vector.
std::vector<float> Part(const TSeismResponse& r, std::size_t from, std::size_t count)
{
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<float>(r.Values[from + i]);
    return out;
}
// A marked section: its run's number, its point within the run, and the
// result elements left and right of the point (the same one at an end).
struct TListedSection {
    std::int32_t Run = 0;
    // Counted from 0 here; the file gets it counted from 1.
    std::int32_t Point = 0;
    std::size_t Left = 0;
    std::size_t Right = 0;
    bool LeftStart = false; // the left record is that element's start
    bool RightEnd = false;  // the right record is that element's end
};

// Turns the runs' marks into positions in the response vector. Elements are numbered through all
// runs in GetRuns order, a run of n result points having n - 1 of them.
std::vector<TListedSection> ListedSections(const TPipeline& pipeline)
{
    std::vector<TListedSection> out;
    std::size_t firstElement = 0;
    for (const TSuperElement* run : pipeline.GetRuns()) {
        const std::int32_t points = run->ResultPointCount();
        std::int32_t cursor = RunValueNotGiven;
        // A run with fewer than two points has no element to read forces from, so its marks are
        // passed over.
        while (points > 1 && run->NextDetailMark(&cursor)) {
            const std::int32_t p = ResultPointOfSignedSection(*run, cursor);
            // A mark that maps to no result point of this run is dropped, which keeps the element
            // indices below within the run.
            if (p < 0 || p >= points)
                continue;
            TListedSection s;
            s.Run = run->GetNumber();
            s.Point = p;
            s.LeftStart = p == 0;
            s.RightEnd = p == points - 1;
            // In a run of 5 points, point 2 lies between elements 1 and 2, point 0 uses element 0
            // on both sides and point 4 uses element 3 on both sides.
            s.Left = firstElement + static_cast<std::size_t>(p == 0 ? 0 : p - 1);
            s.Right = firstElement + static_cast<std::size_t>(p == points - 1 ? p - 1 : p);
            out.push_back(s);
        }
        // Advances even for runs without marks, or the later runs would read another run's forces.
        // The lower bound keeps an empty run from stepping back.
        firstElement += static_cast<std::size_t>(std::max(points - 1, 0));
    }
    return out;
}
} // namespace

// The header is written by columns: the run numbers, the points, then the step counts per action.
// The forces follow by action, step and section, 12 floats for each section.
bool TSeismicAnalysis::WriteListed(const std::string& path) const
{
    const std::vector<TListedSection> listed = ListedSections(Pipeline);
    CBinaryWriter w(path);
    if (!w.IsOpen())
        return false;
    w.Int(Release);
    w.Int(static_cast<std::int32_t>(listed.size()));
    w.Int(static_cast<std::int32_t>(Actions.size()));
    for (const TListedSection& s : listed)
        w.Int(s.Run);
    for (const TListedSection& s : listed)
        w.Int(s.Point + 1);
    for (const TSeismActionResult& a : Actions)
        w.Int(static_cast<std::int32_t>(a.StepCount()));
    // Element forces begin right after the point values. Each element holds 12 numbers, six at its
    // start and then six at its end.
    const std::size_t forces = PointValues();
    for (const TSeismActionResult& a : Actions)
        for (std::size_t i = 0; i < a.StepCount(); ++i) {
            const TSeismResponse step = StepResponse(a, i);
            for (const TListedSection& s : listed) {
                // The left record is normally the end of the left element and the right one the
                // start of the right element. At either end of a run both calls read the same six
                // numbers.
                w.Floats(Part(step, forces + 12 * s.Left + (s.LeftStart ? 0 : 6), 6));
                w.Floats(Part(step, forces + 12 * s.Right + (s.RightEnd ? 6 : 0), 6));
            }
        }
    return w.Close();
}

// Writes the three files one after another and gives up at the first failure. Needs the results of
// CombineActions, and its static state when stresses with statics are asked for.
bool TSeismicAnalysis::WriteTemporary(const std::string& base) const
{
    const bool perStep = Pipeline.OutIntPtSei != 0;
    const auto N = static_cast<std::int32_t>(Actions.size());
    // The response vector is laid out as P point values, E element values and S support values;
    // the offsets P and P + E below depend on this order.
    const std::size_t P = PointValues(), E = ElementValues(), S = SupportValues();
    const int kinds = StressKinds();
    // The maxima's two stress records: axial forces and full, with the
    // statics the larger of plus and minus.
    auto larger = [&](const TSeismResponse& r, int a, int b) {
        std::vector<float> x = StressesOf(r, a);
        const std::vector<float> y = StressesOf(r, b);
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = std::max(x[i], y[i]);
        return x;
    };
    // Writes one maximum part in the order its header words announce: displacements, any peak
    // rates, forces, two stress records. Overall passes null because no rates are gathered over
    // the actions.
    auto maxima = [&](CBinaryWriter& w, const TSeismResponse& r, const std::vector<double>* rates) {
        w.Floats(Part(r, 0, P));
        for (int kind = 0; rates != nullptr && kind < 2; ++kind)
            if (!rates[kind].empty())
                w.Floats(std::vector<float>(rates[kind].begin(), rates[kind].end()));
        w.Floats(Part(r, P, E));
        w.Floats(kinds == 2 ? Stresses(r, 0) : larger(r, 2, 4));
        w.Floats(kinds == 2 ? Stresses(r, 1) : larger(r, 3, 5));
    };
    {
        CBinaryWriter w(base + ".rsei.tmp");
        if (!w.IsOpen())
            return false;
        w.Int(Release);
        // The number of integers that follow in the header: three, then 16 per action and six for
        // the overall maximum. Two actions give 41.
        w.Int(3 + 16 * N + 6);
        w.Int(0);
        w.Int(0);
        w.Int(N);
        for (const TSeismActionResult& a : Actions) {
            const auto steps = static_cast<std::int32_t>(a.StepCount());
            const std::int32_t every = perStep ? steps : 0;
            // Displacement, velocity, acceleration, force, six stress kinds,
            // then the maximum part's words.
            const std::int32_t statics = kinds == 6 ? every : 0;
            // Rates are written for each step even when forces and stresses are not, so their
            // count does not depend on perStep. A spectrum has none and gets zeros.
            const std::int32_t rates = a.Rates[0].empty() ? 0 : steps, maxRates = rates > 0 ? 1 : 0;
            for (std::int32_t word :
                 {steps, rates, rates, every, every, every, statics, statics, statics, statics, 1, maxRates, maxRates, 1, 1, 1})
                w.Int(word);
        }
        // The overall maximum has one displacement, force and two stress records, and no velocity
        // or acceleration.
        for (std::int32_t word : {1, 0, 0, 1, 1, 1})
            w.Int(word);
        // The order and number of the records must agree with the header words above, because no
        // other marker separates them.
        for (const TSeismActionResult& a : Actions) {
            for (std::size_t i = 0; i < a.StepCount(); ++i) {
                const TSeismResponse step = StepResponse(a, i);
                w.Floats(Part(step, 0, P));
                for (const auto& rates : a.Rates)
                    if (!rates.empty())
                        w.Floats(std::vector<float>(rates[i].begin(), rates[i].end()));
                if (perStep) {
                    w.Floats(Part(step, P, E));
                    for (int kind = 0; kind < kinds; ++kind)
                        w.Floats(StressesOf(step, kind));
                }
            }
            maxima(w, a.Maximum, a.MaxRates);
        }
        maxima(w, Overall, nullptr);
        if (!w.Close())
            return false;
    }
    {
        CBinaryWriter w(base + ".lsei.tmp");
        if (!w.IsOpen())
            return false;
        w.Int(Release);
        // One load record per action and a last one for the overall maximum.
        w.Int(N + 1);
        for (const TSeismActionResult& a : Actions)
            w.Floats(Part(a.Maximum, P + E, S));
        w.Floats(Part(Overall, P + E, S));
        if (!w.Close())
            return false;
    }
    // The path is converted from code page 1251 to UTF-8 before opening. Binary mode keeps the
    // explicit CR LF endings as written.
    std::FILE* out = std::fopen(Cp1251ToUtf8((base + ".prts.tmp").c_str()).c_str(), "wb");
    if (out == nullptr)
        return false;
    // Indexed by TypSumForm, so the names must keep the order of ESumMethod; the constructor has
    // already limited the value to 0 to 6.
    static const char* const Methods[] = {"SRSS", "CQC", "ABS", "Grouping", "DSUM", "Rosenblueth", "NRL"};
    std::fprintf(out, "Расчет на сейсмические воздействия по спектрам ответа\r\n");
    std::fprintf(out, "Комбинация форм: %s, учет высших форм: %s\r\n", Methods[Pipeline.TypSumForm],
                 Pipeline.uOtbrFre != 0 ? "да" : "нет");
    std::fprintf(out, "Форма  Частота, Гц  Демпфирование  Коэффициенты участия X Y Z\r\n");
    for (std::size_t j = 0; j < ModeCount; ++j)
        std::fprintf(out, "%5zu %12.6f %12.6f %14.6G %14.6G %14.6G\r\n", j + 1, Modes.Frequencies[j], Zeta[j],
                     Participation[j][0], Participation[j][1], Participation[j][2]);
    std::fprintf(out, "Число воздействий: %d\r\n", N);
    // The error flag has to be read before the stream is closed. The close comes first in the
    // return expression, so it runs even after a write error.
    const bool ok = std::ferror(out) == 0;
    return std::fclose(out) == 0 && ok;
}
