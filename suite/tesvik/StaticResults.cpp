/*
 * Solves the frame once per load state, derives the difference state and the combinations from
 * these solutions, and writes the outcome as binary files and a text protocol. Run settles the
 * springs first, because their stiffness enters the solutions that follow, and then fills Groups
 * through Solve. Besides its result, Solve leaves the last displacements, which the spring
 * selection reads, and the tube sizes of the elements, which Stress reads. Stresses are not
 * stored: the writers compute them from the forces and pressures kept in Groups, so writing comes
 * after a finished Run.
 */
#include "StaticResults.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <span>

#include "BasePrug.h"
#include "Cp1251.h"
#include "FrameSolver.h"
#include "LoadVariant.h"
#include "Pipeline.h"
#include "StageTables.h"
#include "SolverProtocol.h"
#include "SpringTables.h"
#include "SuperElement.h"

namespace {
constexpr std::int32_t Release = 202505;

// Tells whether the run yields the state that a stress stage asks for. The additional modes occupy
// the codes from 8 on: with two of them 8 and 9 are accepted and 10 is not.
bool IsComputedState(std::int32_t state, int additionalModes, bool test)
{
    return (test && state == 5) || state == 1 || state == 2 || state == 3 || state == 4 || state == 7 || (state >= 8 && state < 8 + additionalModes);
}

// Code 7 and codes outside 1 to 10 are served by the working state, so the index always stays
// within the array.
const TStateResult& StateOf(const TGroupResult& group, std::int32_t code)
{
    return group.States[code == 7 || code < 1 || code > 10 ? 2 : code];
}

std::vector<std::int32_t> PerVariant(const std::vector<std::int32_t>& codes, bool (*test)(std::int32_t))
{
    std::vector<std::int32_t> out;
    for (std::int32_t c : codes)
        if (test(c))
            out.push_back(c);
    return out;
}

} // namespace

bool TStaticAnalysis::HasTest() const
{
    return Frame.Pipeline.IsNRStaAbove9();
}

// The clamp keeps 8 + k at 10 or below, the last index of TGroupResult::States. StaticStagesOf
// clamps the same value in the same way, so the listed stages and the solved modes agree.
int TStaticAnalysis::AdditionalModes() const
{
    return std::clamp(Frame.Pipeline.cDopRe, 0, 3);
}

// An empty target first becomes zeros of the other's size, which lets a combination start from a
// fresh TStateResult. When the sizes differ, only the common part is added. A factor of -1
// subtracts: 10 and 4 give 6.
TStateResult& TStateResult::Add(const TStateResult& other, double factor)
{
    auto add = [factor](std::vector<float>& a, const std::vector<float>& b) {
        if (a.empty())
            a.assign(b.size(), 0.0f);
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            a[i] = static_cast<float>(a[i] + factor * b[i]);
    };
    add(Displacements, other.Displacements);
    add(Forces, other.Forces);
    add(SupportLoads, other.SupportLoads);
    add(Pressure, other.Pressure);
    return *this;
}

TStaticStages StaticStagesOf(std::int32_t normCode, int additionalModes, bool test)
{
    additionalModes = std::clamp(additionalModes, 0, 3);
    TStaticStages stages;
    bool needsFullTemperature = false;
    // A norm without a table gives a null pointer and thus no stress stages. The table ends at the
    // row whose FullName is null.
    const TStageRecord* table = FindStressStageTable(normCode);
    for (const TStageRecord* row = table; row != nullptr && row->FullName != nullptr; ++row)
        if (row->UnitGroup == 6 && row->Code < 100 && IsComputedState(row->StaticStage, additionalModes, test)) {
            // Several rows may carry the same code; it is listed once, at the place of its first
            // accepted row.
            if (std::find(stages.Stress.begin(), stages.Stress.end(), row->Code) == stages.Stress.end())
                stages.Stress.push_back(row->Code);
            needsFullTemperature = needsFullTemperature || row->StaticStage == 7;
        }
    // The order built here is the order of the blocks in the result file. With the test and two
    // additional modes it is 1, 2, 3, 4, 5, 8, 9, and a 7 needed by a stress stage goes in before
    // the 8.
    stages.Displacement = {1, 2, 3, 4};
    if (test)
        stages.Displacement.push_back(5);
    if (needsFullTemperature)
        stages.Displacement.push_back(7);
    for (int k = 0; k < additionalModes; ++k)
        stages.Displacement.push_back(8 + k);
    stages.Force = stages.Displacement;
    stages.SupportLoad = {1, 2};
    if (test)
        stages.SupportLoad.push_back(3);
    return stages;
}

TStaticAnalysis::TStaticAnalysis(TPipeline& pipeline)
    : Frame(pipeline, true), Stages(StaticStagesOf(pipeline.NormCode, pipeline.cDopRe, pipeline.IsNRStaAbove9()))
{
}

// Has to match the progress calls in Run: three states per variant, the writing, and the optional
// steps. A spring with Determined 2 counts in both spring steps. Two variants with such a spring
// and the test, but no additional modes, give 6 + 1 + 2 + 0 + 1 = 10.
int TStaticAnalysis::StepCount() const
{
    const int springSteps = (DeterminesSprings(1) ? 1 : 0) + (DeterminesSprings(2) ? 1 : 0);
    return 3 * Frame.VariantCount + 1 + springSteps + AdditionalModes() + (HasTest() ? 1 : 0);
}

// Sets the frame to one state of one variant, solves it and converts the solution to the units of
// the result files. It changes members as well, so the order of calls matters: LastU and the
// element sizes belong to the latest solve. A state with the springs held returns an empty result.
TStateResult TStaticAnalysis::Solve(int variant, ELoadState state)
{
    Frame.Apply(variant, state);
    TFrameSolution solution;
    try {
        solution = SolveFrame(Frame.Model);
    } catch (const EFrameMechanism& m) {
        // The solver names a failure by indices of the frame model; here they become a place the
        // user can find, with the variant counted from 1.
        static const char* const Directions[] = {"X", "Y", "Z", "UX", "UY", "UZ"};
        std::string text = "Геометрическая изменяемость: вариант ";
        text += std::to_string(variant + 1) + ", " + Frame.DescribeNode(m.Node) + ", направление " + Directions[m.Dof];
        throw ETesvikModel(text);
    } catch (const EFrameNotConverged& e) {
        std::string text = "Итерации по опорам не сошлись: вариант " + std::to_string(variant + 1) + ", ";
        if (e.Support >= 0)
            text += "опора, " + Frame.DescribeNode(Frame.Model.Supports[static_cast<std::size_t>(e.Support)].Node);
        else if (e.Soil >= 0)
            text += "грунт, " + Frame.DescribeNode(Frame.Model.Soil[static_cast<std::size_t>(e.Soil)].Node);
        throw ETesvikModel(text);
    }
    // Checked before anything is kept, so no infinite or NaN displacement reaches LastU, the
    // springs or the files.
    for (const double u : solution.U)
        if (!std::isfinite(u))
            throw ETesvikModel("Нечисловой результат: вариант " + std::to_string(variant + 1));
    LastU = solution.U;
    // This state serves the spring loads alone, which the frame takes from the reactions.
    if (state == ELoadState::SpringsHeld) {
        Frame.TakeSpringLoads(solution.Reactions);
        return TStateResult();
    }
    // The frame receives the working displacements before another state of the variant is applied.
    // Run and SelectSprings therefore have to solve the working state ahead of the cold one.
    if (state == ELoadState::Working)
        Frame.SetSpringWorkingShift(solution.U);

    TStateResult r;
    r.Displacements.reserve(6 * Frame.PointNodes.size());
    for (const int node : Frame.PointNodes)
        for (int d = 0; d < 6; ++d) {
            // U holds six values per node, so node 4 occupies 24 to 29. The three translations go
            // from metres to millimetres, 0.0123 becoming 12.3; the rotations stay in radians.
            const double u = solution.U[static_cast<std::size_t>(6 * node + d)];
            r.Displacements.push_back(static_cast<float>(d < 3 ? 1000.0 * u : u));
        }
    // Both lists run parallel to Frame.Elements. Without clearing, a second solve would append to
    // them instead of replacing them.
    ElementOuter.clear();
    ElementWall.clear();
    for (const TResultElement& e : Frame.Elements) {
        // What the element passes on to its end points, as the support loads
        // are derived from them.
        const TBeamForces& first = solution.Forces[static_cast<std::size_t>(e.FirstBeam)];
        const TBeamForces& last = solution.Forces[static_cast<std::size_t>(e.FirstBeam + e.BeamCount - 1)];
        // An element may consist of several beams. Its twelve values are the start of the first
        // beam with the sign reversed and the end of the last beam with the sign kept; the joints
        // between are not stored.
        for (int i = 0; i < 6; ++i)
            r.Forces.push_back(static_cast<float>(-first[static_cast<std::size_t>(i)]));
        for (int i = 6; i < 12; ++i)
            r.Forces.push_back(static_cast<float>(last[static_cast<std::size_t>(i)]));
        const TFrameBeam& beam = Frame.Model.Beams[static_cast<std::size_t>(e.FirstBeam)];
        ElementOuter.push_back(beam.Outer);
        ElementWall.push_back(beam.Wall);
        const TSegment& segment = *Frame.BeamRefs[static_cast<std::size_t>(e.FirstBeam)].Segment;
        r.Pressure.push_back(PressureIn(segment, variant, state));
    }
    for (const TSupportRecord& record : Frame.SupportRecords) {
        double sum[6] = {};
        for (const int s : record.FrameSupports) {
            const auto& reaction = solution.Reactions[static_cast<std::size_t>(s)];
            const auto& axes = Frame.Model.Supports[static_cast<std::size_t>(s)].Axes;
            for (int d = 0; d < 6; ++d) {
                double v = reaction[static_cast<std::size_t>(d)];
                if (record.OwnAxes) {
                    // Forces and moments are projected separately: base is 0 for d from 0 to 2 and
                    // 3 for d from 3 to 5. For d = 4 the moment triple is multiplied by the
                    // support's axis 1.
                    const int base = d / 3 * 3;
                    v = 0.0;
                    for (int k = 0; k < 3; ++k)
                        v += axes[static_cast<std::size_t>(d % 3)][static_cast<std::size_t>(k)] * reaction[static_cast<std::size_t>(base + k)];
                }
                // The reaction acts on the pipe, the load on the support, hence the minus. Several
                // frame supports of one record add up.
                sum[d] -= v;
            }
        }
        for (double v : sum)
            r.SupportLoads.push_back(static_cast<float>(v));
    }
    return r;
}

// Stop is asked before each solve outside the spring selection, which runs to its end once begun.
// After a return of false Groups may be partly filled and is not meant for writing.
bool TStaticAnalysis::Run(const TProgress& progress, const TStop& stop)
{
    Groups.assign(static_cast<std::size_t>(Frame.VariantCount + Frame.CombinationCount), TGroupResult());
    int step = 0;
    // The springs' working loads from the weight with the springs held.
    SpringChoices.assign(Frame.Springs.size(), TSpringChoice());
    // Also true for springs whose chain is to be selected, since SelectSprings needs the loads
    // this solve finds.
    if (DeterminesSprings(1)) {
        if (stop())
            return false;
        progress(++step, "Нагрузки на пружины");
        Solve(0, ELoadState::SpringsHeld);
        for (std::size_t i = 0; i < Frame.Springs.size(); ++i) {
            const TBasePrug& spring = *Frame.Springs[i].Spring;
            // The chain from the data is kept beside the new load. For springs with Determined 2
            // SelectSprings replaces the whole entry.
            SpringChoices[i] = {spring.ChainStiffness, static_cast<float>(Frame.SpringLoads[i]), spring.ChainNumber};
        }
    }
    if (DeterminesSprings(2)) {
        if (stop())
            return false;
        progress(++step, "Подбор пружин");
        SelectSprings();
    }
    for (int v = 0; v < Frame.VariantCount; ++v) {
        TGroupResult& g = Groups[static_cast<std::size_t>(v)];
        const struct {
            ELoadState State;
            const char* Caption;
        } order[] = {{ELoadState::Working, "Рабочее состояние"},
                     {ELoadState::Weight, "Вес и давление"},
                     {ELoadState::Cold, "Нерабочее состояние"}};
        for (const auto& o : order) {
            if (stop())
                return false;
            progress(++step, o.Caption);
            // The enumerators double as state codes, so their values have to agree with the
            // indices of States.
            g.States[static_cast<int>(o.State)] = Solve(v, o.State);
        }
        // State 3 is the working state less the cold one, made on a copy so that state 2 stays
        // intact: 12 mm and 4 mm give 8 mm. Its pressure is then set to zero, not left as a
        // difference.
        g.States[3] = TStateResult(g.States[2]).Add(g.States[4], -1.0);
        g.States[3].Pressure.assign(g.States[3].Pressure.size(), 0.0f);
    }
    if (HasTest()) {
        if (stop())
            return false;
        progress(++step, "Режим испытаний");
        // The test and the additional modes are solved for the first variant and kept in group 0;
        // in other groups these states stay empty.
        Groups[0].States[5] = Solve(0, ELoadState::Test);
    }
    for (int k = 0; k < AdditionalModes(); ++k) {
        if (stop())
            return false;
        progress(++step, "Дополнительный режим");
        Groups[0].States[8 + k] = Solve(0, static_cast<ELoadState>(8 + k));
    }
    // Combinations follow the variants in Groups, and each is the sum of the variants' states
    // times their factors, starting from empty. Factors 1 and 0.5 on 10 and 4 give 12. Variants
    // beyond the factor count contribute nothing.
    int c = 0;
    for (const TLoadCombination* combination : Frame.Pipeline.LoadCombinations) {
        TGroupResult& g = Groups[static_cast<std::size_t>(Frame.VariantCount + c++)];
        for (int v = 0; v < Frame.VariantCount && v < combination->GetFactorCount(); ++v)
            for (int s : {1, 2, 3, 4})
                g.States[s].Add(Groups[static_cast<std::size_t>(v)].States[s], combination->GetFactor(v));
    }
    // Only announces the writing, which WriteFiles does. The last question lets a stop prevent it.
    progress(++step, "Запись результатов");
    return !stop();
}

// Compares with "at least", so asking for 1 also finds the springs with 2.
bool TStaticAnalysis::DeterminesSprings(int determined) const
{
    for (const TPipeSpring& s : Frame.Springs)
        if (s.Determined >= determined)
            return true;
    return false;
}

// Repeats a cycle: solve with the present stiffnesses, choose chains from the resulting travel,
// put their stiffnesses into the frame. It ends when a pass changes no stiffness or the limit is
// reached. Frame.SpringLoads must be filled before.
void TStaticAnalysis::SelectSprings()
{
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < Frame.Springs.size(); ++i)
        if (Frame.Springs[i].Determined == 2)
            chosen.push_back(i);
    auto demandOf = [this](std::size_t i, double travel) {
        const TBasePrug& spring = *Frame.Springs[i].Spring;
        return TSpringDemand{Frame.SpringLoads[i], spring.RodCount, travel, spring.LoadSafetyFactor, spring.LoadChange};
    };
    // First the softest chain of the size that holds the load: close to a
    // constant force, and never a spring of no stiffness at all.
    std::vector<double> fallback(Frame.Springs.size());
    for (const std::size_t i : chosen) {
        TPipeSpring& s = Frame.Springs[i];
        if (const TSpringTable* table = FindSpringTable(s.Spring->SpringType))
            if (const double k = SoftestChainStiffness(*table, demandOf(i, 0.0)); k > 0.0)
                s.Stiffness = k;
        // Kept for passes in which no chain fits. Without a table, or when no size holds the load,
        // it is the stiffness the spring already had.
        fallback[i] = s.Stiffness;
    }
    // A limit of zero or less still allows one pass.
    const int limit = std::max(Frame.Pipeline.cItPoPr, 1);
    for (SelectionPasses = 1;; ++SelectionPasses) {
        // The travel is the spring's: the pipe's less the spring's own
        // displacement in the working state.
        Solve(0, ELoadState::Working);
        // A copy, because the cold solve below overwrites LastU.
        std::vector<double> working = LastU;
        for (const std::size_t i : chosen) {
            const TFrameSupport& support = Frame.Model.Supports[static_cast<std::size_t>(Frame.Springs[i].FrameSupport)];
            working[static_cast<std::size_t>(6 * support.Node + 2)] -= support.Disp[2];
        }
        Solve(0, ELoadState::Cold);
        std::vector<std::size_t> moved;
        for (const std::size_t i : chosen) {
            TPipeSpring& s = Frame.Springs[i];
            const auto z = static_cast<std::size_t>(6 * Frame.Model.Supports[static_cast<std::size_t>(s.FrameSupport)].Node + 2);
            const TSpringTable* table = FindSpringTable(s.Spring->SpringType);
            // The catalogue files of the LISEGA types are not read here.
            SpringChoices[i] = table != nullptr ? ChooseSpringChain(*table, demandOf(i, working[z] - LastU[z]))
                                                : TSpringChoice{0.0f, static_cast<float>(Frame.SpringLoads[i]), 0};
            // A choice of 0 or -1 is no stiffness to calculate with, so the frame gets the
            // fallback, while SpringChoices keeps the mark for the spring file.
            const double next = SpringChoices[i].Stiffness > 0.0f ? SpringChoices[i].Stiffness : fallback[i];
            // Exact comparison is enough, as the same chain gives the same float on every pass.
            if (next != s.Stiffness)
                moved.push_back(i);
            s.Stiffness = next;
        }
        if (moved.empty())
            return;
        // The stiffnesses of the last pass stay in the frame and the run goes on with them; the
        // note names the springs that were still changing.
        if (SelectionPasses >= limit) {
            std::string note = "Подбор пружин не сошёлся за " + std::to_string(limit) + " приближений:";
            for (const std::size_t i : moved) {
                const TPipeSpring& s = Frame.Springs[i];
                // A negative index is stored as a complement: -3 stands for section 2.
                const int section = s.SectionIndex >= 0 ? s.SectionIndex : ~s.SectionIndex;
                note += " участок " + std::to_string(s.RunNumber) + ", сечение " + std::to_string(section) + ";";
            }
            Notes.push_back(note);
            return;
        }
    }
}

// The first match wins, so the order of the tests matters: "Продольные напряжения от давления"
// holds two of the phrases and counts as axial. The search compares bytes, so case and encoding of
// the captions must match these literals.
TStaticAnalysis::EStressKind TStaticAnalysis::StressKindOf(const char* caption)
{
    if (caption == nullptr)
        return EStressKind::Equivalent;
    if (std::strstr(caption, "Кольцевые") != nullptr)
        return EStressKind::Hoop;
    if (std::strstr(caption, "Продольные") != nullptr)
        return EStressKind::Axial;
    if (std::strstr(caption, "напряжения от давления") != nullptr)
        return EStressKind::PressureOnly;
    return EStressKind::Equivalent;
}

// Finds the stress from the forces at one end, turned into the beam's axes, and the pressure.
// Needs the element sizes left by Solve. The hoop stress comes from the pressure alone; without
// pressure it is 0.
float TStaticAnalysis::Stress(const TStateResult& state, int element, int end, bool pressure, EStressKind kind) const
{
    const auto e = static_cast<std::size_t>(element);
    const TResultElement& re = Frame.Elements[e];
    const TFrameBeam& beam = Frame.Model.Beams[static_cast<std::size_t>(end == 0 ? re.FirstBeam : re.FirstBeam + re.BeamCount - 1)];
    // A reducer's tube at its end; a section that is no tube has no pipe
    // stresses.
    const bool tapered = end != 0 && beam.IsTapered();
    const double D = tapered ? beam.Outer2 : ElementOuter[e];
    const double s = tapered ? beam.Wall2 : ElementWall[e];
    // Also stops a NaN size, and keeps the divisions below from a zero wall.
    if (!(D > 0.0) || !(s > 0.0))
        return 0.0f;
    const double d = D - 2 * s;
    const TTubeSection section = TubeSection(D, s);
    const auto axes = BeamAxes(Frame.Model, beam);
    // Twelve values per element, six per end: the far end of element 3 starts at 42.
    const float* f = state.Forces.data() + 12 * e + 6 * end;
    auto along = [&](const float* v, int axis) {
        return v[0] * axes[static_cast<std::size_t>(axis)][0] + v[1] * axes[static_cast<std::size_t>(axis)][1] +
               v[2] * axes[static_cast<std::size_t>(axis)][2];
    };
    const bool forces = kind != EStressKind::PressureOnly;
    const double N = forces ? along(f, 0) : 0.0;
    const double Mt = forces ? along(f + 3, 0) : 0.0;
    // The two bending moments are joined into one, which is never negative; its direction around
    // the tube is dropped.
    const double M = forces ? std::hypot(along(f + 3, 1), along(f + 3, 2)) : 0.0;
    const double P = pressure ? state.Pressure[e] : 0.0; // MPa
    // Section forces in kN and kN m over m^2 and m^3 give kPa.
    const double hoop = P * (D - s) / (2 * s);
    // The pressure on the bore spread over the metal. For D = 0.2, s = 0.01 and P = 10 the hoop
    // stress is 95 MPa and this one 42.6; without section forces the equivalent stress is then
    // 82.4.
    const double axialP = P * d * d / (D * D - d * d);
    // The torsion modulus of a tube is twice its bending modulus W. The division by 1000 turns kPa
    // into MPa.
    const double tau = Mt / (2 * section.W) / 1000.0;
    if (kind == EStressKind::Hoop)
        return static_cast<float>(hoop);
    double largest = 0.0;
    double axialLargest = 0.0;
    // The two signs are the opposite outer fibres in the plane of bending. With 20 MPa from N and
    // 50 from M they carry 70 and -30. The axial kind returns the one larger in magnitude with its
    // sign, so -20 and 50 give -70.
    for (const double sign : {1.0, -1.0}) {
        const double axial = (N / section.A + sign * M / section.W) / 1000.0 + axialP;
        if (std::fabs(axial) > std::fabs(axialLargest))
            axialLargest = axial;
        largest = std::max(largest, std::sqrt(axial * axial - axial * hoop + hoop * hoop + 3 * tau * tau));
    }
    return static_cast<float>(kind == EStressKind::Axial ? axialLargest : largest);
}

bool TStaticAnalysis::WriteFiles(const std::string& base) const
{
    const TPipeline& p = Frame.Pipeline;
    static const char* const WithSprings[] = {".rsta", ".lsta", ".prtc", ".apu"};
    // ".apu" stands last so that a set of three leaves it out. The condition must agree with
    // springFile in WriteTemporaryFiles, or the set would name a file that was not written.
    const std::span<const char* const> set(WithSprings, p.IsNRSta1or10() || p.IsNRSta8or12() ? 4 : 3);
    return PublishResultFiles(base, set, [&] { return WriteTemporaryFiles(base) && WriteProtocol(base + ".prtc.tmp"); });
}

namespace {
const char* StateCaption(int state)
{
    switch (state) {
    case 1: return "собственный вес";
    case 2: return "рабочее состояние";
    case 3: return "разность рабочего и холодного состояний";
    case 4: return "холодное состояние";
    case 5: return "испытание";
    default: return "дополнительный режим";
    }
}
} // namespace

bool TStaticAnalysis::WriteProtocol(const std::string& path) const
{
    // The path is held in CP1251 and is converted for fopen.
    std::FILE* out = std::fopen(Cp1251ToUtf8(path.c_str()).c_str(), "wb");
    if (out == nullptr)
        return false;
    std::fprintf(out, "Расчет на статические нагрузки и циклическую прочность\r\n");
    std::fprintf(out, "Узлов расчетной схемы: %zu, стержней: %zu\r\n", Frame.Model.Nodes.size(), Frame.BeamRefs.size());
    std::fprintf(out, "Точек результатов: %zu, элементов результатов: %zu, опорных записей: %zu\r\n",
                 Frame.PointNodes.size(), Frame.Elements.size(), Frame.SupportRecords.size());
    std::fprintf(out, "Вариантов нагружения: %d, сочетаний: %d\r\n", Frame.VariantCount, Frame.CombinationCount);
    if (SelectionPasses > 0)
        std::fprintf(out, "Подбор пружин: приближений %d\r\n", SelectionPasses);
    for (std::size_t g = 0; g < Groups.size(); ++g) {
        const int index = static_cast<int>(g);
        if (index >= Frame.VariantCount)
            std::fprintf(out, "Сочетание %d\r\n", index - Frame.VariantCount + 1);
        else
            std::fprintf(out, "Вариант нагружения %d\r\n", index + 1);
        for (int state = 1; state <= 10; ++state) {
            // States that were not solved for this group are empty and get no line, such as the
            // test in a combination.
            const TStateResult& r = Groups[g].States[state];
            if (r.Displacements.empty())
                continue;
            // The largest travel of a result point, mm.
            double travel = -1.0;
            std::size_t point = 0;
            for (std::size_t i = 0; 6 * i + 2 < r.Displacements.size(); ++i) {
                const double x = r.Displacements[6 * i], y = r.Displacements[6 * i + 1], z = r.Displacements[6 * i + 2];
                const double length = std::sqrt(x * x + y * y + z * z);
                if (length > travel) {
                    travel = length;
                    point = i;
                }
            }
            std::fprintf(out, "  %s: наибольшее перемещение %.6G мм", StateCaption(state), std::max(travel, 0.0));
            if (travel >= 0.0 && point < Frame.PointNodes.size())
                std::fprintf(out, " (%s)", Frame.DescribeNode(Frame.PointNodes[point]).c_str());
            if (!r.Forces.empty() && !Frame.Elements.empty()) {
                const bool pressure = state != 3 && state != 4;
                // Starting below zero makes the first end count even when its stress is 0. The
                // travel above starts in the same way.
                double stress = -1.0;
                std::size_t element = 0;
                for (std::size_t e = 0; e < Frame.Elements.size(); ++e)
                    for (int end = 0; end < 2; ++end) {
                        const double value = Stress(r, static_cast<int>(e), end, pressure);
                        if (value > stress) {
                            stress = value;
                            element = e;
                        }
                    }
                std::fprintf(out, ", наибольшее эквивалентное напряжение %.6G МПа (элемент %zu)", std::max(stress, 0.0),
                             element + 1);
            }
            std::fprintf(out, "\r\n");
        }
    }
    for (const std::string& note : Notes)
        std::fprintf(out, "%s\r\n", note.c_str());
    const bool ok = std::ferror(out) == 0;
    // fclose stands first so that the file is closed even after a write error; its own failure, as
    // when the last buffer cannot be written, counts too.
    return std::fclose(out) == 0 && ok;
}

bool TStaticAnalysis::WriteTemporaryFiles(const std::string& base) const
{
    const TStaticStages& st = Stages;
    // Stages that the groups after the first also write. The first group writes every listed
    // stage.
    const auto perD = PerVariant(st.Displacement, &IsPerVariantDisplacementStage);
    const auto perF = PerVariant(st.Force, &IsPerVariantForceStage);
    const std::int32_t norm = Frame.Pipeline.NormCode;
    std::vector<std::int32_t> perS;
    for (std::int32_t c : st.Stress)
        if (IsPerVariantStressStage(norm, c))
            perS.push_back(c);
    const auto perL = PerVariant(st.SupportLoad, &IsPerVariantSupportLoadStage);

    const std::string rsta = base + ".rsta", lsta = base + ".lsta", apu = base + ".apu";
    {
        CBinaryWriter w(rsta + ".tmp");
        if (!w.IsOpen())
            return false;
        w.Int(Release);
        w.Int(3);
        w.Int(static_cast<std::int32_t>(st.Displacement.size()));
        w.Int(static_cast<std::int32_t>(st.Force.size()));
        w.Int(static_cast<std::int32_t>(st.Stress.size()));
        for (const auto* codes : {&st.Displacement, &st.Force, &st.Stress})
            for (std::int32_t c : *codes)
                w.Int(c);
        // The file holds no count of groups, points or elements, so a reader must know them and
        // apply the same per-variant filter to find a block.
        for (std::size_t g = 0; g < Groups.size(); ++g) {
            const TGroupResult& group = Groups[g];
            for (std::int32_t c : g == 0 ? st.Displacement : perD)
                w.Floats(StateOf(group, c).Displacements);
            for (std::int32_t c : g == 0 ? st.Force : perF)
                w.Floats(StateOf(group, c).Forces);
            for (std::int32_t c : g == 0 ? st.Stress : perS) {
                // A code without a row falls back on the working state, and its null caption on
                // the equivalent stress.
                const TStageRecord* row = FindStageRecord(FindStressStageTable(norm), c);
                const std::int32_t state = row != nullptr ? row->StaticStage : 2;
                const TStateResult& r = StateOf(group, state);
                const bool pressure = state != 3 && state != 4;
                const EStressKind kind = StressKindOf(row != nullptr ? row->FullName : nullptr);
                // Indexed by 2 * element + end, so the far end of element 5 is 11; the entries of
                // TeeEnds use this numbering.
                std::vector<float> ends(2 * Frame.Elements.size());
                for (std::size_t e = 0; e < Frame.Elements.size(); ++e) {
                    ends[2 * e] = Stress(r, static_cast<int>(e), 0, pressure, kind);
                    ends[2 * e + 1] = Stress(r, static_cast<int>(e), 1, pressure, kind);
                    w.Float(ends[2 * e]);
                    w.Float(0.0f);
                    w.Float(ends[2 * e + 1]);
                    w.Float(0.0f);
                }
                // After the elements each tee gets the largest value among the ends that meet in
                // it, taken from the stresses just computed.
                for (const std::vector<int>& tee : Frame.TeeEnds) {
                    float largest = 0.0f;
                    for (int end : tee)
                        largest = std::max(largest, ends[static_cast<std::size_t>(end)]);
                    w.Float(largest);
                    w.Float(0.0f);
                }
            }
        }
        // Close reports any failure since opening, so the single writes above need no check.
        if (!w.Close())
            return false;
    }
    {
        CBinaryWriter w(lsta + ".tmp");
        if (!w.IsOpen())
            return false;
        w.Int(Release);
        w.Int(static_cast<std::int32_t>(st.SupportLoad.size()));
        for (std::int32_t c : st.SupportLoad)
            w.Int(c);
        // Code 1 the working state, 2 the cold one, 3 the test.
        for (std::size_t g = 0; g < Groups.size(); ++g)
            for (std::int32_t c : g == 0 ? st.SupportLoad : perL)
                w.Floats(Groups[g].States[c == 1 ? 2 : c == 2 ? 4 : 5].SupportLoads);
        if (!w.Close())
            return false;
    }
    const TPipeline& p = Frame.Pipeline;
    const bool springFile = p.IsNRSta1or10() || p.IsNRSta8or12();
    if (springFile) {
        CBinaryWriter w(apu + ".tmp");
        if (!w.IsOpen())
            return false;
        w.Int(Release);
        // The springs on runs whose values the run determined; a spring at a
        // node has no place in the file.
        auto listed = [](const TPipeSpring& s) { return s.Determined != 0 && s.RunNumber != 0; };
        // Runs appear in the order in which their first listed spring stands in the frame.
        std::vector<int> runs;
        for (const TPipeSpring& s : Frame.Springs)
            if (listed(s) && std::find(runs.begin(), runs.end(), s.RunNumber) == runs.end())
                runs.push_back(s.RunNumber);
        w.Int(static_cast<std::int32_t>(runs.size()));
        for (int run : runs) {
            w.Int(run);
            std::vector<std::size_t> own;
            for (std::size_t i = 0; i < Frame.Springs.size(); ++i)
                if (listed(Frame.Springs[i]) && Frame.Springs[i].RunNumber == run)
                    own.push_back(i);
            w.Int(static_cast<std::int32_t>(own.size()));
            for (const std::size_t i : own) {
                // SpringChoices is sized by Run; a spring without an entry is written with zeros.
                const TSpringChoice& c = i < SpringChoices.size() ? SpringChoices[i] : TSpringChoice();
                // Written as stored, so a complemented index stays negative in the file.
                w.Int(Frame.Springs[i].SectionIndex);
                w.Float(c.Stiffness);
                w.Float(c.Load);
                w.Int(c.Number);
            }
        }
        if (!w.Close())
            return false;
    }
    return true;
}
