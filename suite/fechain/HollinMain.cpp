// Hollin -prjname "stem" -datname "model file" -feature n: the dynamics
// program of the FE chain. The modes of the text model come from the
// eigen solver the modal run uses; on them it forms the time history under
// a load varying in time (PROBLEM MDA), the steady response to the
// polyharmonic loads, or the response-spectrum peaks of a seismic action,
// and writes them as the static run writes its variants: one displacement
// and stress block per time, frequency or combination.
#include <slepcsys.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "ElementMatrices.h"
#include "GridModel.h"
#include "ModalFiles.h"
#include "ModalResponse.h"
#include "ModalSolver.h"
#include "StaticRun.h"
#include "TextModelLoads.h"
#include "TextModelRecords.h"

namespace {
// Stands in when CFORM is absent or 0; SettingsOf still cuts it to the number of equations.
constexpr int kDefaultModes = 10;
// More frames than this would fill the disk rather than show anything.
constexpr long kMaxFrames = 20000;

// Ties SLEPc's finalisation to a scope. SlepcFinalize runs only after a successful start, and
// copying is forbidden so that it can't run twice.
class CSlepcSession {
public:
    CSlepcSession(int& argc, char**& argv) : started(SlepcInitialize(&argc, &argv, nullptr, nullptr) == 0) {}
    ~CSlepcSession()
    {
        if (started)
            SlepcFinalize();
    }
    CSlepcSession(const CSlepcSession&) = delete;
    CSlepcSession& operator=(const CSlepcSession&) = delete;
    bool Started() const { return started; }

private:
    bool started;
};

// Lets the eigen solver report to the run protocol and learn of a stop request without knowing the
// protocol's type. It keeps a reference, so the protocol must outlive it.
class CProtocolWatch : public CModalWatch {
public:
    explicit CProtocolWatch(TRunProtocol& protocol) : protocol(protocol) {}
    bool StopRequested() override { return protocol.StopRequested(); }
    // Step 2 is repeated here with the count so far; Run reports it once more with the final
    // number of modes.
    void Converged(int count) override { protocol.StepDone(2, "Найдено форм: " + std::to_string(count)); }
    void Log(const std::string& line) override { protocol.Log(line); }

private:
    TRunProtocol& protocol;
};

// The modes as node values (rank 0) with their circular frequencies and
// damping ratios.
struct TModes {
    // Index m means the same mode in omega, zeta and shapes, and in Run's projected list. Run
    // appends to all four together, so their lengths agree.
    std::vector<double> omega, zeta;
    // Each shape is indexed by the DOF number of TDofMap::Dof, not by equation number, so held
    // DOFs have their place in it too.
    std::vector<std::vector<double>> shapes;
};

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6G", value);
    return text;
}

// Turns the SEISMOPT choice into solver settings: the lowest modes by count, or those in a
// frequency range when the flag is set and the range isn't empty.
TModalSettings SettingsOf(const TDynamicRecords& r, PetscInt equations)
{
    TModalSettings s;
    // No more modes can be asked for than there are equations: with CFORM 0 and 6 equations this
    // gives 6, with 500 equations 10.
    s.ModeCount = static_cast<int>(std::min<PetscInt>(r.cForm > 0 ? r.cForm : kDefaultModes, equations));
    // At least ten more basis vectors: 4 modes give 10, 30 modes give 30.
    s.ExtraBasis = std::max(s.ModeCount, 10);
    // MUMPS factorises K - sigma M several times faster than PETSc's own
    // Cholesky at 10^5 equations (no supernodes there).
    s.Method = "mumps";
    // A range whose upper end isn't above its lower end is ignored, and the count of modes
    // decides.
    if (r.uOtbrFre != 0 && r.RangeFre[1] > r.RangeFre[0]) {
        s.LowHz = r.RangeFre[0];
        s.HighHz = r.RangeFre[1];
        // Takes CFORM as it was read, 0 included, without the default used above.
        s.MaxInRange = r.cForm;
    }
    return s;
}

// The peak of each node DOF from the modes' own (SRSS or CQC).
// The displacement vectors a frame's stresses are made of, and how: the
// modes' peaks combined as the displacements are, or the parts in and out
// of phase of a steady amplitude.
struct TFrameParts {
    enum { kPeaks, kComplex } kind = kPeaks;
    // Indexed by frame, then part, then DOF. For kPeaks there is one part per mode in the order of
    // omega; for kComplex part 0 is in phase and part 1 out of phase. A time history leaves it
    // empty.
    std::vector<TNodeValues> parts; // per frame
    std::vector<double> omega;
    double zeta = 0.0;
    bool cqc = false;
};

// Makes the single seismic frame. Each mode's peak is its shape times k * gamma * a / omega^2, and
// the peaks are then combined DOF by DOF. No modal mass appears in the formula, so it holds for
// shapes scaled to phi^T M phi = 1.
void CombineSpectrum(TRunProtocol& protocol, const TDynamicRecords& r, const TModes& modes,
                     const std::vector<double>& gamma, TNodeValues& frames, TFrameParts& parts)
{
    const std::size_t count = modes.omega.size();
    std::vector<double> factor(count, 0.0);
    for (std::size_t m = 0; m < count; ++m) {
        // The step table is in Hz while the modes carry rad/s.
        const double hz = modes.omega[m] / (2.0 * M_PI);
        const double a = TableValue(r.steps, hz);
        // A coefficient left at 0 is one not given.
        const double k = m < r.KCorr.size() && r.KCorr[m] != 0.0 ? r.KCorr[m] : 1.0;
        // Dividing by omega^2 turns the spectrum's acceleration into a displacement: k = 1, gamma
        // = 2, a = 3 and omega = 10 give 0.06.
        factor[m] = modes.omega[m] > 0.0 ? k * gamma[m] * a / (modes.omega[m] * modes.omega[m]) : 0.0;
        protocol.Log("Форма " + std::to_string(m + 1) + ": " + Number(hz) + " Гц, коэффициент участия " +
                     Number(gamma[m]) + ", ускорение " + Number(a));
    }
    // CombinePeaks takes one damping ratio for all pairs of modes; the first mode's is used.
    const double zeta = modes.zeta.empty() ? 0.0 : modes.zeta[0];
    std::vector<double> peaks(modes.shapes.empty() ? 0 : modes.shapes[0].size(), 0.0);
    std::vector<double> values(count);
    for (std::size_t d = 0; d < peaks.size(); ++d) {
        for (std::size_t m = 0; m < count; ++m)
            values[m] = factor[m] * modes.shapes[m][d];
        // The root drops the signs, so the combined displacements are never negative and are no
        // deformed shape that stresses could be computed from.
        peaks[d] = CombinePeaks(values, modes.omega, zeta, r.TypCor == 1);
    }
    frames.push_back(std::move(peaks));
    parts.kind = TFrameParts::kPeaks;
    parts.omega = modes.omega;
    parts.zeta = zeta;
    parts.cqc = r.TypCor == 1;
    // The scaled modes are kept apart, signs included, so that stresses can be found mode by mode
    // and only then combined by the same rule.
    TNodeValues modal(count);
    for (std::size_t m = 0; m < count; ++m) {
        modal[m] = modes.shapes[m];
        for (double& v : modal[m])
            v *= factor[m];
    }
    parts.parts.push_back(std::move(modal));
}

// The steady amplitude of every node DOF at each frequency of the
// polyharmonic loads, signed as its part in phase with the loads.
void HarmonicFrames(TRunProtocol& protocol, const CGridModel& model, const TDofMap& map, const TDynamicRecords& r,
                    const TModes& modes, TNodeValues& frames, TFrameParts& parts)
{
    // One frame per distinct frequency. The loads become complex nodal forces, each mode answers
    // with a complex coordinate, and the sum over the modes gives the complex displacement of
    // every DOF.
    parts.kind = TFrameParts::kComplex;
    // The map sorts the frames by frequency and merges loads of exactly equal Hz: two loads at 5
    // Hz act together in one frame, while 5 and 5.1 Hz give two.
    std::map<double, std::vector<std::pair<std::size_t, std::complex<double>>>> forces; // by Hz
    for (const TDynamicRecords::TAffect& a : r.affects) {
        const CGridNode* node = model.GetNode(a.node);
        // ReadDynamicRecords has checked that the load number lies within the list, and Run that
        // the node exists; neither is tested again here.
        for (const TDynamicRecords::THarmonic& h : r.harmonicLoads[static_cast<std::size_t>(a.load - 1)])
            for (int d = 0; d < 3; ++d) {
                const std::complex<double> f = std::polar(h.amplitude * a.factors[d], h.phaseDeg * M_PI / 180.0);
                forces[h.hz].emplace_back(static_cast<std::size_t>(map.Dof(node->serial, d)), f);
            }
    }
    for (const auto& [hz, list] : forces) {
        const double Omega = 2.0 * M_PI * hz;
        // Run refuses an empty set of modes before calling this, so shapes[0] exists.
        std::vector<std::complex<double>> u(modes.shapes[0].size());
        for (std::size_t m = 0; m < modes.omega.size(); ++m) {
            // The modal force phi^T f needs only the loaded DOFs, so the sum runs over the short
            // force list and not over the whole shape.
            std::complex<double> p = 0.0;
            for (const auto& [dof, f] : list)
                p += modes.shapes[m][dof] * f;
            const std::complex<double> q = p * HarmonicFactor(modes.omega[m], modes.zeta[m], Omega);
            for (std::size_t d = 0; d < u.size(); ++d)
                u[d] += q * modes.shapes[m][d];
        }
        std::vector<double> amplitude(u.size()), inPhase(u.size()), outOfPhase(u.size());
        for (std::size_t d = 0; d < u.size(); ++d) {
            // The modulus with the sign of the real part: -3 + 4i gives -5, and a real part of 0
            // counts as positive.
            amplitude[d] = u[d].real() < 0.0 ? -std::abs(u[d]) : std::abs(u[d]);
            inPhase[d] = u[d].real();
            outOfPhase[d] = u[d].imag();
        }
        frames.push_back(std::move(amplitude));
        // The order matters: the stress callback in Run reads part 0 as the in-phase value and
        // takes the sign from it.
        parts.parts.push_back({std::move(inPhase), std::move(outOfPhase)});
        protocol.Log("Частота " + Number(hz) + " Гц: амплитуды вычислены");
    }
}

// The time history: each mode stepped exactly under the load pattern times
// the step table's factor, the sum kept every NStep-th step.
unsigned TimeFrames(TRunProtocol& protocol, const TDynamicRecords& r, const TModes& modes,
                    const std::vector<double>& pattern, TNodeValues& frames)
{
    // Rounded, not cut, so that 10 / 0.01 gives 1000 steps even if the quotient falls just below;
    // a span shorter than half a step still gets one step.
    const long steps = std::max(1L, std::lround(r.Time / r.dt));
    const long every = std::max(1, r.NStep);
    // The integer quotient is the exact number of frames kept below: 1005 steps with NStep 10 give
    // 100 frames, the last at step 1000. The state at t = 0 isn't written.
    if (steps / every > kMaxFrames)
        return protocol.Refuse(kRunBadInput,
                               "слишком много кадров: " + std::to_string(steps / every) + " (DYNOPT Time, dt, NStep)");
    // Without a step table the load acts in full from t = 0; TableValue would answer 0 for an
    // empty table and remove the load.
    const auto factor = [&](double t) { return r.steps.empty() ? 1.0 : TableValue(r.steps, t); };
    std::vector<CModalStepper> stepper;
    for (std::size_t m = 0; m < modes.omega.size(); ++m)
        stepper.emplace_back(modes.omega[m], modes.zeta[m], r.dt);
    const std::size_t size = modes.shapes.empty() ? 0 : modes.shapes[0].size();
    for (long k = 1; k <= steps; ++k) {
        // Times come from the step number and not from a running sum, so rounding doesn't build up
        // over a long history.
        const double f0 = factor((k - 1) * r.dt), f1 = factor(k * r.dt);
        // Every step must be taken, also those not written, as each starts from the displacement
        // and velocity the last one left.
        for (std::size_t m = 0; m < stepper.size(); ++m)
            stepper[m].Step(pattern[m] * f0, pattern[m] * f1);
        if (k % every != 0)
            continue;
        // The sum over the modes costs modes times DOFs, so it is formed for the kept steps only.
        std::vector<double> u(size, 0.0);
        for (std::size_t m = 0; m < stepper.size(); ++m)
            for (std::size_t d = 0; d < size; ++d)
                u[d] += stepper[m].Value() * modes.shapes[m][d];
        frames.push_back(std::move(u));
        if (k % (every * 50) == 0)
            protocol.Log("Время " + Number(k * r.dt) + " с");
    }
    return kRunDone;
}

// Carries one run from reading to writing. All ranks read the model, assemble and solve; rank 0
// alone forms the frames. Stop requests are looked at between the steps, and a refusal returns its
// code at once, or after the PETSc objects are released.
unsigned Run(TRunProtocol& protocol, const std::string& stem, const std::string& modelPath, int feature)
{
    CGridModel model;
    TDynamicRecords records;
    std::string error;
    try {
        if (!model.ReadTextFile(modelPath, stem + "_newres.txt"))
            return protocol.Refuse(kRunBadInput, "нет текстовой модели \"" + modelPath + "\"");
        if (!model.LinkAndNumber())
            return kRunStopped;
    } catch (const std::exception& e) {
        return protocol.Refuse(kRunBadInput, e.what());
    }
    if (!ReadDynamicRecords(modelPath, records, error))
        return protocol.Refuse(kRunBadInput, error);
    if (!ReadTextModelLoads(modelPath, model, error, true))
        return protocol.Refuse(kRunNotComputed, error);
    if (!ReadTextModelRecords(modelPath, model, error))
        return protocol.Refuse(kRunBadInput, error);
    // Only here are both the mesh and the dynamic records known. HarmonicFrames uses the node
    // pointer without a test, so this check must come before it.
    for (const TDynamicRecords::TAffect& a : records.affects)
        if (model.GetNode(a.node) == nullptr)
            return protocol.Refuse(kRunBadInput, "полигармоническая нагрузка на несуществующем узле " + std::to_string(a.node));
    TDofMap map;
    bool badEquation = false;
    if (!BuildDofMap(model, map, error, &badEquation))
        return protocol.Refuse(badEquation ? kRunBadInput : kRunNotComputed, error);
    // The modes are those of the held supports: a prescribed motion of one
    // would be lost without a word.
    for (const CGridNode* node : model.nodes) {
        if (node == nullptr || node->serial < 0 || static_cast<std::size_t>(node->serial) >= map.dofCount.size())
            continue;
        for (int d = 0; d < map.dofCount[static_cast<std::size_t>(node->serial)]; ++d) {
            const auto dof = static_cast<std::size_t>(map.Dof(node->serial, d));
            // Equation -1 marks a held DOF. A support held at zero passes; one with a given motion
            // stops the run.
            if (map.equation[dof] == -1 && map.prescribed[dof] != 0.0)
                return protocol.Refuse(kRunNotComputed, "узел " + std::to_string(node->GetPosition()) +
                                                            ": заданное ненулевое перемещение в динамическом расчёте не учитывается");
        }
    }
    // In the order of the record kinds 8, 9 and 10, hence the index kind - 8.
    static const char* const kinds[] = {"динамика (разложение по формам)", "вибрация (установившиеся колебания)",
                                        "сейсмика (спектр ответа)"};
    protocol.Log("Hollin: " + std::string(kinds[records.kind - 8]) + ", уравнений " + std::to_string(map.equationCount));
    protocol.StepDone(1, "Чтение модели");
    if (protocol.StopRequested())
        return kRunStopped;

    TFeSystem system(model, map);
    Mat K = nullptr, M = nullptr;
    Vec F = nullptr, R = nullptr, MR = nullptr;
    unsigned code = kRunDone;
    TModalResult result;
    TModes modes;
    std::vector<double> projected; // per mode: phi^T F or phi^T M r
    // The chain stops at the first failure. Only the time history needs the assembled loads:
    // vibration projects its own forces in HarmonicFrames, and the seismic action uses M r below.
    if (!system.AssembleStiffness(MATAIJ, &K, error) || !system.AssembleMass(MATAIJ, &M, error) ||
        (records.kind == 8 && !system.AssembleLoads(1, &F, error))) {
        code = protocol.Refuse(kRunBadInput, error);
    } else {
        CProtocolWatch watch(protocol);
        const EModalEnd end = SolveModes(K, M, SettingsOf(records, map.equationCount), watch, result, error);
        if (end == EModalEnd::Stopped)
            code = kRunStopped;
        else if (end == EModalEnd::Failed)
            code = protocol.Refuse(kRunSolverFailed, error);
        else if (result.Shapes.empty())
            code = protocol.Refuse(kRunSolverFailed, "не найдено ни одной формы");
    }
    if (code == kRunDone && records.kind == 10) {
        // The ground's unit motion along the direction, on the free DOFs.
        MatCreateVecs(M, &R, &MR);
        // Rank 0 sets all the entries, including those other ranks own; the assembly sends them
        // on. The assembly calls are collective and so must stay outside this branch.
        if (protocol.IsMaster())
            for (std::size_t serial = 0; serial < map.dofCount.size(); ++serial) {
                const auto frame = map.frames.find(static_cast<int>(serial));
                for (int d = 0; d < std::min(3, map.dofCount[serial]); ++d) {
                    const PetscInt eq = map.equation[static_cast<std::size_t>(map.Dof(static_cast<int>(serial), d))];
                    // For a node with its own axes, row d of the 3 x 3 frame holds axis d, and its
                    // cDir entry is the ground motion's part along that axis: d = 2 and cDir = 1
                    // read entry 7.
                    const double value = frame != map.frames.end() ? frame->second[static_cast<std::size_t>(3 * d + records.cDir)]
                                                                   : (d == records.cDir ? 1.0 : 0.0);
                    // Held DOFs have a negative equation number and no row in the vector.
                    if (eq >= 0 && value != 0.0)
                        VecSetValue(R, eq, value, INSERT_VALUES);
                }
            }
        VecAssemblyBegin(R);
        VecAssemblyEnd(R);
        MatMult(M, R, MR);
    }
    // Runs on all ranks, since VecDot is collective. Testing the code in the condition skips the
    // loop after an earlier failure or stop.
    for (std::size_t m = 0; code == kRunDone && m < result.Shapes.size(); ++m) {
        const double omega = TModalResult::CircularFrequencyOf(result.Eigenvalues[m]);
        const double zeta = RayleighRatio(records.Damp[0], records.Damp[1], omega);
        // Written as a negation so that a NaN frequency is refused too. The ratio must stay below
        // 1, as CModalStepper divides by omega * sqrt(1 - zeta^2): beta = 0.03 at omega = 100
        // gives 1.5 and is refused.
        if (!(omega > 0.0) || zeta >= 1.0) {
            code = protocol.Refuse(kRunNotComputed,
                        "форма " + std::to_string(m + 1) + ": " +
                            (omega > 0.0 ? "демпфирование не меньше критического" : "нулевая частота (модель не закреплена)"));
            break;
        }
        // At most one of F and MR exists, so dot is either the load's or the ground motion's
        // projection; for vibration it stays 0 and isn't used.
        PetscScalar dot = 0.0;
        if (F != nullptr)
            VecDot(result.Shapes[m], F, &dot);
        if (MR != nullptr)
            VecDot(result.Shapes[m], MR, &dot);
        std::vector<double> values;
        if (!GatherModeShape(result.Shapes[m], map, values)) {
            code = protocol.Refuse(kRunSolverFailed, "форма не собрана");
            break;
        }
        modes.omega.push_back(omega);
        modes.zeta.push_back(zeta);
        modes.shapes.push_back(std::move(values));
        projected.push_back(dot);
        protocol.Log("Форма " + std::to_string(m + 1) + ": " + Number(omega) + " рад/с ( " + Number(omega / (2.0 * M_PI)) +
                     " Гц ), демпфирование " + Number(zeta));
    }
    // Reached after success, failure and stop alike, so there must be no return between the
    // assembly and here. PETSc's destroy calls accept handles that are still null.
    MatDestroy(&K);
    MatDestroy(&M);
    VecDestroy(&F);
    VecDestroy(&R);
    VecDestroy(&MR);
    if (code != kRunDone)
        return code;
    protocol.StepDone(2, "Формы: " + std::to_string(modes.omega.size()));
    if (protocol.StopRequested())
        return kRunStopped;

    TNodeValues frames;
    TFrameParts parts;
    if (protocol.IsMaster()) {
        if (records.kind == 10)
            CombineSpectrum(protocol, records, modes, projected, frames, parts);
        else if (records.kind == 9)
            HarmonicFrames(protocol, model, map, records, modes, frames, parts);
        else
            code = TimeFrames(protocol, records, modes, projected, frames);
    }
    // A refusal in TimeFrames is known to rank 0 alone; the ranks must settle on one code before
    // they branch, or some would go on to the writing without it.
    code = AgreedCode(code);
    if (code != kRunDone)
        return code;
    protocol.StepDone(3, "Отклик: кадров " + std::to_string(frames.size()));
    if (protocol.StopRequested())
        return kRunStopped;
    // A combined frame's stresses combine the parts' own, point by point and
    // component by component, as its displacements do; the point's natural
    // coordinates (the first three words of a record) are the parts' own.
    const TElementRecords combined = [&](const CBaseFE& element, std::size_t frame, int points,
                                         std::vector<float>& out, std::string& why) {
        const TNodeValues& list = parts.parts[frame];
        std::vector<std::vector<float>> each(list.size());
        // Stresses are found for each part separately, because combining first would lose the
        // signs between the components.
        for (std::size_t k = 0; k < list.size(); ++k)
            if (!ElementResults(element, map, list[k], 0, points, each[k], why))
                return false;
        out = each.empty() ? std::vector<float>{} : each[0];
        std::vector<double> values(list.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Records are nine words long: words 0 to 2 stay as copied from the first part, 3 to 8
            // are combined. For example, i = 12 is the first combined word of the second point.
            if (i % 9 < 3)
                continue;
            for (std::size_t k = 0; k < list.size(); ++k)
                values[k] = each[k][i];
            if (parts.kind == TFrameParts::kPeaks) {
                out[i] = static_cast<float>(CombinePeaks(values, parts.omega, parts.zeta, parts.cqc));
            } else {
                // The same sign rule as for the displacements in HarmonicFrames.
                const double amplitude = std::hypot(values[0], values.size() > 1 ? values[1] : 0.0);
                out[i] = static_cast<float>(values[0] < 0.0 ? -amplitude : amplitude);
            }
        }
        return true;
    };
    // A time history's frame is a true displacement field, so it needs no callback to combine
    // parts.
    const bool byParts = records.kind == 9 || records.kind == 10;
    code = AgreedCode(WriteResultFiles(protocol, model, map, stem, frames, feature, {}, false,
                                       byParts ? &combined : nullptr));
    if (code == kRunDone)
        protocol.StepDone(4, "Запись результатов");
    return code;
}
} // namespace

int main(int argc, char** argv)
{
    // Unbuffered, so that whoever reads the output sees each line as it is printed.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    TRunProtocol protocol("Hollin");
    const std::string stem = CommandOption(argc, argv, "-prjname");
    const std::string modelPath = CommandOption(argc, argv, "-datname");
    const int feature = std::atoi(CommandOption(argc, argv, "-feature").c_str());
    if (stem.empty() || modelPath.empty())
        return protocol.Fail(kRunBadCommandLine, "неверная командная строка");
    unsigned code = kRunDone;
    {
        // The inner block ends both sessions before the status is returned. SLEPc is declared
        // second and so finalised first; as PETSc is already running when it starts, it leaves
        // PETSc's own finalisation to the outer session.
        TPetscSession session(argc, argv, stem + "_DYN.petscrc");
        CSlepcSession slepc(argc, argv);
        if (!session.Started() || !slepc.Started())
            return protocol.Fail(kRunSolverFailed, "не запускается SLEPc");
        protocol.Steps(4);
        code = protocol.StopRequested() ? kRunStopped : Run(protocol, stem, modelPath, feature);
        if (code == kRunStopped)
            protocol.Log("Расчет прерван");
    }
    return RunStatus(code);
}
