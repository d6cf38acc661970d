/*
 * Reads the dynamic options of a text model into TDynamicRecords and supplies the arithmetic for
 * single modes that turns them into a response. The reader checks the ranges, sorts the step table
 * and settles the kind of run, so the table lookup can rely on sorted rows. The response functions
 * keep no shared state; only CModalStepper remembers its displacement and velocity between calls,
 * so its steps must be taken in order.
 */
#include "ModalResponse.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "TextFields.h"

namespace {
// Thrown by the field readers, which don't know where they are in the file; ReadDynamicRecords
// catches it and adds the path and line number.
struct TRecordError {
    std::string text;
};

double Real(const std::vector<std::string>& f, std::size_t i)
{
    // A missing field reads as 0, so trailing values can be left out of a record.
    if (i >= f.size())
        return 0.0;
    const double value = std::strtod(f[i].c_str(), nullptr);
    // Catches written infinities and NaN as well as overflow such as 1E999.
    if (!std::isfinite(value))
        throw TRecordError{"значение \"" + f[i] + "\" не число"};
    return value;
}

int Int(const std::vector<std::string>& f, std::size_t i, int low, int high)
{
    // The range is tested on the double, since converting one that int can't hold is undefined.
    // Fractions are cut: 2.9 gives 2.
    const double value = Real(f, i);
    if (value < low || value > high)
        throw TRecordError{"значение " + (i < f.size() ? f[i] : std::string()) + " вне допустимого"};
    return static_cast<int>(value);
}
} // namespace

bool ReadDynamicRecords(const std::string& path, TDynamicRecords& r, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "нет текстовой модели \"" + path + "\"";
        return false;
    }
    r = TDynamicRecords{};
    bool timeHistory = false;
    std::string line;
    int number = 0;
    try {
        while (std::getline(in, line)) {
            ++number;
            // Keywords are matched in upper case, so the file may use either.
            std::transform(line.begin(), line.end(), line.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (line.empty() || line[0] == '*')
                continue;
            const std::vector<std::string> f = SplitTextFields(line);
            const std::string key = f.size() > 1 ? f[1] : std::string();
            if (f[0] == "PROBLEM") {
                timeHistory = key == "MDA";
            } else if (f[0] == "DYNOPT") {
                if (key == "NSTEP")
                    r.NStep = std::max(1, Int(f, 2, -1000000, 1000000));
                else if (key == "DAMP")
                    r.Damp[0] = Real(f, 2), r.Damp[1] = Real(f, 3);
                else if (key == "TIME")
                    r.Time = Real(f, 2);
                else if (key == "DT")
                    r.dt = Real(f, 2);
                else if (key == "STEP")
                    r.steps.emplace_back(Real(f, 2), Real(f, 3));
            } else if (f[0] == "SEISMOPT") {
                if (key == "CDIR")
                    r.cDir = Int(f, 2, 0, 2);
                else if (key == "TYPCOR")
                    r.TypCor = Int(f, 2, 0, 1);
                else if (key == "CFORM")
                    r.cForm = Int(f, 2, 0, 100000);
                else if (key == "KCORR")
                    r.KCorr.push_back(Real(f, 2));
                else if (key == "UOTBRFRE")
                    r.uOtbrFre = Int(f, 2, -1000000, 1000000);
                else if (key == "RANGEFRE")
                    r.RangeFre[0] = Real(f, 2), r.RangeFre[1] = Real(f, 3);
            } else if (f[0] == "POLYGARMONIC") {
                const int k = Int(f, 1, 1, 100000);
                // Loads must be numbered 1, 2, 3 and so on without gaps, because they are later
                // found by number - 1.
                if (k != static_cast<int>(r.harmonicLoads.size()) + 1)
                    throw TRecordError{"полигармоническая нагрузка " + f[1] + " не по порядку"};
                r.harmonicLoads.emplace_back();
            } else if (f[0] == "GARMONIC") {
                if (r.harmonicLoads.empty())
                    throw TRecordError{"гармоника вне полигармонической нагрузки"};
                const double hz = Real(f, 2);
                if (hz < 0.0)
                    throw TRecordError{"отрицательная частота гармоники"};
                r.harmonicLoads.back().push_back({hz, Real(f, 3), Real(f, 4)});
            } else if (f[0] == "AFFECT" && key == "POLYGARMONIC") {
                TDynamicRecords::TAffect a;
                a.node = Int(f, 2, 1, 1 << 30);
                a.load = Int(f, 3, -1, 100000);
                for (int d = 0; d < 3; ++d)
                    a.factors[d] = Real(f, 4 + static_cast<std::size_t>(d));
                r.affects.push_back(a);
            }
        }
        // Done after the whole file, as CFORM may follow KCORR. With CFORM 0 all the coefficients
        // are dropped.
        if (r.KCorr.size() > static_cast<std::size_t>(r.cForm))
            r.KCorr.resize(static_cast<std::size_t>(r.cForm));
        // Also left to the end, so that an AFFECT line may come before the load it names.
        for (const TDynamicRecords::TAffect& a : r.affects)
            if (a.load < 1 || a.load > static_cast<int>(r.harmonicLoads.size()))
                throw TRecordError{"узел " + std::to_string(a.node) + ": нет полигармонической нагрузки " +
                                   std::to_string(a.load)};
        std::sort(r.steps.begin(), r.steps.end());
    } catch (const TRecordError& e) {
        error = "\"" + path + "\", строка " + std::to_string(number) + ": " + e.text;
        return false;
    }
    // PROBLEM MDA wins over polyharmonic loads; with neither, the run is seismic.
    r.kind = timeHistory ? 8 : (!r.affects.empty() ? 9 : 10);
    // The negated form also refuses a NaN quotient, and the limit keeps the history to ten million
    // steps.
    if (r.kind == 8 && !(r.dt > 0.0 && r.Time > 0.0 && r.Time / r.dt <= 1e7)) {
        error = "неверные время расчёта и шаг (DYNOPT Time, dt)";
        return false;
    }
    if (r.kind == 10 && r.steps.empty()) {
        error = "не задан спектр ответа (DYNOPT STEP: частота, ускорение)";
        return false;
    }
    if (r.Damp[0] < 0.0 || r.Damp[1] < 0.0) {
        error = "отрицательное демпфирование (DYNOPT Damp)";
        return false;
    }
    return true;
}

// For example, alpha = 0.5, beta = 0.002 and omega = 10 give 0.025 + 0.01 = 0.035.
double RayleighRatio(double alpha, double beta, double omega)
{
    return omega > 0.0 ? alpha / (2.0 * omega) + beta * omega / 2.0 : 0.0;
}

double TableValue(const std::vector<std::pair<double, double>>& rows, double x)
{
    if (rows.empty())
        return 0.0;
    if (x <= rows.front().first)
        return rows.front().second;
    // The first row not below x closes the interval: rows (0, 0) and (2, 10) give 2.5 at x = 0.5.
    // Where two rows share an x, that x itself takes the earlier row's value and anything above
    // starts from the later one.
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (x <= rows[i].first) {
            const double span = rows[i].first - rows[i - 1].first;
            const double s = span > 0.0 ? (x - rows[i - 1].first) / span : 1.0;
            return rows[i - 1].second + s * (rows[i].second - rows[i - 1].second);
        }
    return rows.back().second;
}

// The step is constant, so the decay, sine and cosine are computed once here and reused by every
// Step.
CModalStepper::CModalStepper(double omega, double zeta, double dt) : w(omega), z(zeta), h(dt)
{
    wd = w * std::sqrt(1.0 - z * z);
    e = std::exp(-z * w * h);
    c = std::cos(wd * h);
    s = std::sin(wd * h);
}

void CModalStepper::Step(double p0, double p1)
{
    // Free motion about the particular answer of the linear force.
    const double slope = (p1 - p0) / h;
    const double w2 = w * w;
    // c1 and c2 fit the free motion to the displacement and velocity at the start of the step,
    // after the particular answer's share is taken off.
    const double c1 = q - (p0 / w2 - 2.0 * z * slope / (w2 * w));
    const double c2 = (v - slope / w2 + z * w * c1) / wd;
    const double free = e * (c1 * c + c2 * s);
    q = free + p1 / w2 - 2.0 * z * slope / (w2 * w);
    // Uses the free part and not the new q, which already holds the particular answer; slope / w2
    // is that answer's own velocity.
    v = -z * w * free + e * wd * (c2 * c - c1 * s) + slope / w2;
}

std::complex<double> HarmonicFactor(double omega, double zeta, double Omega)
{
    // At Omega = 0 this is the static 1 / omega^2. With omega = Omega = 10 and zeta = 0.05 it is
    // -0.1i: ten times the static 0.01 and a quarter period behind the force.
    return 1.0 / std::complex<double>(omega * omega - Omega * Omega, 2.0 * zeta * omega * Omega);
}

double CqcCorrelation(double omegaI, double omegaJ, double zeta)
{
    // Equal frequencies are fully correlated; returning early also avoids 0 / 0 when zeta is 0.
    if (omegaI == omegaJ)
        return 1.0;
    const double r = omegaJ / omegaI;
    const double z2 = zeta * zeta;
    // Falls off quickly as the frequencies part: r = 2 with zeta = 0.05 gives about 0.018.
    return 8.0 * z2 * (1.0 + r) * std::pow(r, 1.5) / ((1.0 - r * r) * (1.0 - r * r) + 4.0 * z2 * r * (1.0 + r) * (1.0 + r));
}

double CombinePeaks(const std::vector<double>& values, const std::vector<double>& omegas, double zeta, bool cqc)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sum += values[i] * values[i];
        // Each pair is met twice, as (i, j) and (j, i), which gives the cross term its factor 2.
        // Peaks 3 and 4 give 5 without correlation and 7 at equal frequencies.
        if (cqc)
            for (std::size_t j = 0; j < values.size(); ++j)
                if (j != i)
                    sum += CqcCorrelation(omegas[i], omegas[j], zeta) * values[i] * values[j];
    }
    // Modes of opposite sign can cancel, and rounding may then leave a sum just below 0.
    return std::sqrt(std::max(0.0, sum));
}
