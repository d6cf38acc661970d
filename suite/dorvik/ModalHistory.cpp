/*
 * Gives the response of a single oscillator to a sampled load in two ways, both starting from x =
 * 0 and x' = 0 and both taking the load from LoadAt. OscillatorHistory steps from one load break
 * or output time to the next with a matrix exponential, so its steps vary in length.
 * NewmarkHistory goes on in equal steps with constants worked out once. Optional vectors receive
 * the derivatives beside each x; values are appended to what they already hold.
 */
#include "ModalHistory.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <Eigen/Dense>
#include <unsupported/Eigen/MatrixFunctions>

double LoadAt(const std::vector<std::pair<double, double>>& load, double t)
{
    if (load.empty())
        return 0.0;
    if (!(t > load.front().first))
        return t < load.front().first ? 0.0 : load.front().second;
    if (!(t < load.back().first))
        return load.back().second;
    // The tests above leave t strictly inside the samples, so both neighbours exist. Of samples at
    // one time the last is taken as the left one: with (0, 0), (1, 10), (1, 20), (2, 20), t = 1
    // gives 20.
    const auto next = std::upper_bound(load.begin(), load.end(), t, [](double x, const auto& p) { return x < p.first; });
    const auto& a = *(next - 1);
    const auto& b = *next;
    return b.first > a.first ? a.second + (b.second - a.second) * (t - a.first) / (b.first - a.first) : b.second;
}

std::vector<double> OscillatorHistory(double omega, double zeta, const std::vector<std::pair<double, double>>& load,
                                      const std::vector<double>& outputTimes, std::vector<double>* velocities)
{
    // Every break of the load and every output time is a step's end.
    std::vector<double> times{0.0};
    for (const auto& p : load)
        if (p.first > 0.0)
            times.push_back(p.first);
    for (double t : outputTimes)
        if (t > 0.0)
            times.push_back(t);
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());

    // The state is (x, x', p, p'), with p' constant within a step. The load thus becomes part of a
    // homogeneous system, and exp(system h) carries it over the step without a time-stepping
    // error.
    Eigen::Matrix4d system = Eigen::Matrix4d::Zero();
    system(0, 1) = 1.0;
    system(1, 0) = -omega * omega;
    system(1, 1) = -2.0 * zeta * omega;
    system(1, 2) = 1.0;
    system(2, 3) = 1.0;
    // Steps of one length share their exponential.
    std::map<double, Eigen::Matrix4d> steps;
    std::vector<double> out;
    out.reserve(outputTimes.size());
    std::size_t next = 0;
    double x = 0.0, v = 0.0;
    // Answers each output time up to t with the present state, repeated times included. The times
    // must ascend, or one would hold back those after it.
    auto emit = [&](double t) {
        while (next < outputTimes.size() && outputTimes[next] <= t) {
            out.push_back(x);
            if (velocities != nullptr)
                velocities->push_back(v);
            ++next;
        }
    };
    emit(0.0);
    for (std::size_t i = 1; i < times.size() && next < outputTimes.size(); ++i) {
        const double h = times[i] - times[i - 1];
        auto found = steps.find(h);
        if (found == steps.end())
            found = steps.emplace(h, (system * h).exp()).first;
        const double p0 = LoadAt(load, times[i - 1]);
        // The load's slope within the step, from its end values.
        const double p1 = LoadAt(load, times[i]);
        // The load entries are set afresh at each step; only x and v are carried over.
        const Eigen::Vector4d z = found->second * Eigen::Vector4d(x, v, p0, (p1 - p0) / h);
        x = z[0];
        v = z[1];
        emit(times[i]);
    }
    // Keeps one value per output time.
    while (out.size() < outputTimes.size()) {
        out.push_back(x);
        if (velocities != nullptr)
            velocities->push_back(v);
    }
    return out;
}

std::vector<double> NewmarkHistory(double omega, double zeta, const std::vector<std::pair<double, double>>& load,
                                   double dt, std::size_t steps, double beta, double gamma, std::vector<double>* velocities,
                                   std::vector<double>* accelerations)
{
    auto keep = [&](double v, double a) {
        if (velocities != nullptr)
            velocities->push_back(v);
        if (accelerations != nullptr)
            accelerations->push_back(a);
    };
    std::vector<double> out;
    out.reserve(steps);
    if (steps == 0)
        return out;
    const double k = omega * omega, c = 2 * zeta * omega;
    // Both beta and dt must be nonzero. For beta = 0.25, gamma = 0.5 and dt = 0.1: a1 = 400, a2 =
    // 40, a3 = 1, b1 = 20, b2 = 1, b3 = 0.
    const double a1 = 1 / (beta * dt * dt), a2 = 1 / (beta * dt), a3 = 1 / (2 * beta) - 1;
    const double b1 = gamma / (beta * dt), b2 = gamma / beta - 1, b3 = dt * (gamma / (2 * beta) - 1);
    const double stiffness = k + a1 + c * b1;
    // At rest the equation of motion leaves x'' = p(0).
    double x = 0.0, v = 0.0, a = LoadAt(load, 0.0);
    out.push_back(x);
    keep(v, a);
    for (std::size_t i = 1; i < steps; ++i) {
        const double p = LoadAt(load, static_cast<double>(i) * dt) + a1 * x + a2 * v + a3 * a + c * (b1 * x + b2 * v + b3 * a);
        const double next = p / stiffness;
        // The new velocity and acceleration are both formed from the old x, v and a, so these are
        // replaced only after both are known.
        const double nextV = b1 * (next - x) - b2 * v - b3 * a;
        const double nextA = a1 * (next - x) - a2 * v - a3 * a;
        x = next;
        v = nextV;
        a = nextA;
        out.push_back(x);
        keep(v, a);
    }
    return out;
}
