// The spring records of the static results: the loads of the three load
// states, the displacements at the springs and the derived table values.
#include <cmath>
#include <cstdio>
#include <vector>

#include "BasePrug.h"
#include "ElementIterators.h"
#include "Node.h"
#include "Pipeline.h"
#include "Prug.h"
#include "ResStac.h"
#include "Section.h"
#include "SpringCatalogue.h"
#include "SpringTables.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {

// Load stage codes of the three load states.
constexpr std::int32_t ColdStateCode = 2;
constexpr std::int32_t WorkingStateCode = 1;
constexpr std::int32_t TestStateCode = 3;

// Answers null for a stage that is none of the three states. TakeThree ignores a null target, so
// callers can pass every load stage through the pair without testing the code.
float* LoadOfState(TSpringResult& record, std::int32_t code)
{
    switch (code) {
    case ColdStateCode: return record.ColdLoad;
    case WorkingStateCode: return record.WorkingLoad;
    case TestStateCode: return record.TestLoad;
    default: return nullptr;
    }
}

// Copies the first three components only. From a displacement record of six values the
// translations are taken and the rotations left out.
void TakeThree(float* to, const float* from)
{
    if (to != nullptr)
        for (int k = 0; k < 3; ++k)
            to[k] = from[k];
}

// A negative index is the complement of an elbow's section and stands for position 2 there: -1
// means section 0, -3 means section 2.
std::int32_t PointOfSection(const TSuperElement& run, std::int32_t index)
{
    return index >= 0 ? run.ResultPointOfSection(index, 0) : run.ResultPointOfSection(~index, 2);
}

// Component 2 is the one used for loads and displacements in ComputeSpringRecord too, so the
// results can be subtracted directly. A spring without an own displacement raises an error.
float FirstOwnDisplacement(const TBasePrug& spring)
{
    if (spring.OwnDisplacements.GetCount() < 1)
        ThrowText("Нарушение дипазона");
    return spring.OwnDisplacements.At(0).Values[2];
}

// The buffer must hold 80 characters. 24.6 becomes "25"; %G keeps six significant digits, so a
// value of a million or more turns to exponent form.
void FormatRounded(char* text, float value)
{
    std::snprintf(text, 80, "%G", std::round(value));
}

} // namespace

namespace {

// Each spring of the runs with its record (NextBasePrug order).
template <class F>
void ForEachRunSpring(std::vector<TRunResult>& runs, F&& action)
{
    // Springs and records are matched by position alone. The counter also advances when no record
    // is left, and springs beyond the last record are passed over without an action.
    for (TRunResult& run : runs) {
        if (run.Run == nullptr)
            continue;
        int cursor = RunValueNotGiven;
        std::size_t k = 0;
        while (TBasePrug* spring = run.Run->NextBasePrug(&cursor)) {
            if (k < run.Springs.size())
                action(run, *spring, run.Springs[k]);
            ++k;
        }
    }
}

// Each spring on a node with its record; answers their number.
template <class F>
std::size_t ForEachNodeSpring(const TPipeline& pipeline, std::vector<TSpringResult>& records, F&& action)
{
    TNodeCursor cursor(pipeline.GetNodes());
    std::size_t k = 0;
    while (TBasePrug* spring = TPipeline::NextSpringOnNodes(cursor)) {
        // A spring without a node is reported under node 0, and still uses up its record so that
        // the following ones keep their places.
        const std::int32_t node = spring->GetNode() != nullptr ? spring->GetNode()->GetNumber() : 0;
        if (k < records.size())
            action(node, *spring, records[k]);
        ++k;
    }
    // Counts the springs met, including those for which there was no record.
    return k;
}

} // namespace

// Works in a fixed order: loads, then displacements, then derived values, because
// ComputeSpringRecord needs both of the former. Each read overwrites the shared result records, so
// what a spring needs is copied out at once.
void TResStac::CollectSpringLoads()
{
    TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        ThrowText("Нулевой список");
    // 1. The loads of every load stage into the spring records: the k-th
    // spring among a run's supports takes the k-th spring record.
    for (std::size_t i = 0; i < SupportLoadStages.size(); ++i) {
        const std::int32_t code = SupportLoadStages[i];
        // A stage that can't be read is skipped, and the springs keep what they had for that
        // state.
        if (!ReadSupportLoads(TResultSelector{0, static_cast<std::int32_t>(i), -1, 0}))
            continue;
        for (TRunResult& run : RunResults) {
            if (run.Run == nullptr)
                continue;
            int cursor = RunValueNotGiven;
            // m counts all supports and k only the springs among them. With supports fixed,
            // spring, fixed, spring, the loads at m = 1 and 3 go to spring records 0 and 1. k
            // moves on even for a stage that LoadOfState ignores.
            std::size_t m = 0;
            std::size_t k = 0;
            while (TSupport* support = run.Run->NextSupport(&cursor)) {
                if (dynamic_cast<TBasePrug*>(support) != nullptr && k < run.Springs.size() && m < run.Supports.size())
                    TakeThree(LoadOfState(run.Springs[k++], code), run.Supports[m].Loads);
                ++m;
            }
        }
        ForEachNodeSpring(*pipeline, NodeSprings, [&](std::int32_t node, TBasePrug&, TSpringResult& record) {
            // Node supports have an order of their own, so the loads are found by node number and
            // not by the position of the spring.
            const std::int32_t at = FindSupportNode(node);
            if (at >= 0 && static_cast<std::size_t>(at) < NodeSupports.size())
                TakeThree(LoadOfState(record, code), NodeSupports[static_cast<std::size_t>(at)].Loads);
        });
    }
    // 2. and 3. The working and the transition displacements.
    const std::int32_t stages[2] = {FindDisplacementStage(pipeline->TypeTemp != 0 ? 7 : 2), FindDisplacementStage(3)};
    // Pass 0 fills the working displacement and pass 1 the transition one. The working stage has
    // code 7 when TypeTemp is set and code 2 otherwise. A stage that the results lack leaves its
    // field alone.
    for (int pass = 0; pass < 2; ++pass) {
        if (stages[pass] < 0 || !ReadDisplacements(TResultSelector{0, stages[pass], -1, 0}))
            continue;
        // Returns a pointer into the record itself, so TakeThree writes straight into the chosen
        // field.
        auto target = [pass](TSpringResult& record) {
            return pass == 0 ? record.WorkingDisplacement : record.TransitionDisplacement;
        };
        ForEachRunSpring(RunResults, [&](TRunResult& run, TBasePrug& spring, TSpringResult& record) {
            const TSection* section = spring.GetSection();
            // A spring without a section gets point -1, which the range check below turns away.
            const std::int32_t p = section != nullptr ? PointOfSection(*run.Run, section->GetIndex()) : -1;
            if (p >= 0 && static_cast<std::size_t>(p) < run.Displacements.size())
                TakeThree(target(record), run.Displacements[static_cast<std::size_t>(p)].Values);
        });
        ForEachNodeSpring(*pipeline, NodeSprings, [&](std::int32_t node, TBasePrug&, TSpringResult& record) {
            const TSuperElement* run = pipeline->FirstRunAtNode(node);
            const TRunResult* at = FindRunRecordOf(run);
            // The node lies at one end of the run, so its displacement is the first or the last
            // point. For a run from node 5 to node 9, a spring on node 5 takes the front and one
            // on node 9 the back.
            if (at != nullptr && !at->Displacements.empty())
                TakeThree(target(record), run->GetStartNode() == node ? at->Displacements.front().Values
                                                                      : at->Displacements.back().Values);
        });
    }
    // 4. The spring elements and the derived values.
    const auto derive = [this](TBasePrug& spring, TSpringResult& record) {
        // The element must be set first: ComputeSpringRecord reaches it through the record and
        // does nothing while it is null.
        record.Spring = &spring;
        ComputeSpringRecord(record);
    };
    ForEachRunSpring(RunResults, [&](TRunResult&, TBasePrug& spring, TSpringResult& record) { derive(spring, record); });
    // The count covers the springs on nodes; those inside runs are not in it.
    SpringCount = static_cast<std::int32_t>(ForEachNodeSpring(
        *pipeline, NodeSprings, [&](std::int32_t, TBasePrug& spring, TSpringResult& record) { derive(spring, record); }));
}

// Uses only component 2 of the loads and displacements. Each early return leaves the fields
// further down as they were, so some springs get no more than the load change.
void TResStac::ComputeSpringRecord(TSpringResult& record) const
{
    const TBasePrug* spring = record.Spring;
    if (spring == nullptr)
        return;
    const float fc = record.ColdLoad[2];
    const float fw = record.WorkingLoad[2];
    const float dt = record.TransitionDisplacement[2];
    const float dw = record.WorkingDisplacement[2];
    // The change is a percentage of the working load: 8 cold and 10 working give 20. A zero
    // working load gives 0 and not a division by zero.
    record.LoadChange = fw != 0.0f ? std::fabs(fw - fc) * 100.0f / fw : 0.0f;
    const int type = spring->SpringType;
    if (type == 10 || type == 11 || type == 12 || type == 100)
        return;
    const int n = spring->GetChainCount();
    // The chain count divides the displacements below, so zero must not get past here.
    if (n == 0 || n == -1)
        return;
    const auto* hanger = dynamic_cast<const TPrug*>(spring);
    if (hanger != nullptr && type == HangerTypeSpecial) {
        if (hanger->SpringMaterials.GetCount() < 1)
            ThrowText("Нарушение дипазона");
        const TSpringMaterialValues& m = hanger->SpringMaterials.At(0);
        const float disp = FirstOwnDisplacement(*spring);
        // Temperature difference times expansion times rod length: from 20 to 300 with 0.000012
        // and a rod of 1000 gives 3.36.
        record.ThermalElongation = (m.WorkTemperature - m.ColdTemperature) * m.WorkExpansion * spring->RodLength;
        // A zero stiffness or shear modulus would give no finite deflection.
        const float t = m.ColdShearModulus != 0.0f
                            ? static_cast<float>(spring->RodCount) * spring->ChainStiffness * static_cast<float>(n) *
                                  m.WorkShearModulus / m.ColdShearModulus
                            : 0.0f;
        if (t == 0.0f)
            return;
        // Starts from the working load kept in the element, whereas the ordinary springs below use
        // the calculated one. A load of 10 on a stiffness of 400 gives 25.
        record.WorkingDeflection = 1000.0f * spring->WorkingLoad / t;
        // Builds on the two values just computed. With elongation 3, transition displacement 7,
        // own displacement 0, two in the chain and a working deflection of 25, the result is (3 +
        // 7 - 0) / 2 + 25 = 30.
        record.ColdDeflection = (record.ThermalElongation + dt - disp) / static_cast<float>(n) + record.WorkingDeflection;
        record.ThirdReserve = record.WorkingDeflection * static_cast<float>(n) + dw - disp;
        // The size value of a special spring is the first-row table load of
        // its column, taken for the same chain as the count above.
        const float limit = SpringTravelLimitOfSize(hanger->GetTableMaxLoad(false));
        // Negative as soon as the deflection exceeds the travel limit.
        record.WorkingReserve = limit - record.WorkingDeflection;
        record.ColdReserve = limit - record.ColdDeflection;
        FormatRounded(record.WorkingText, record.WorkingDeflection);
        FormatRounded(record.ColdText, record.ColdDeflection);
        return;
    }
    // An ordinary chain can mix two kinds of spring, g of the first and h of the second. The
    // second kind is taken to deflect twice as much under the same load, hence the doubled values
    // below.
    const int g = spring->GetSpringCount1();
    const int h = spring->GetSpringCount2();
    const float lg = spring->GetTravelLimit1();
    const float lh = spring->GetTravelLimit2();
    const float disp = FirstOwnDisplacement(*spring);
    const float t = static_cast<float>(spring->RodCount) * spring->ChainStiffness * static_cast<float>(n);
    if (t == 0.0f)
        return;
    record.ColdDeflection = 1000.0f * fc / t;
    record.ColdDeflection2 = 2.0f * record.ColdDeflection;
    record.WorkingDeflection = 1000.0f * fw / t;
    record.WorkingDeflection2 = 2.0f * record.WorkingDeflection;
    // One line for each kind. Two springs of the first, one of the second and a deflection of 25
    // give "2*25" and "1*50".
    std::snprintf(record.WorkingText, sizeof record.WorkingText, "%d*%G\r\n%d*%G", g,
                  std::round(record.WorkingDeflection), h, std::round(record.WorkingDeflection2));
    std::snprintf(record.ColdText, sizeof record.ColdText, "%d*%G\r\n%d*%G", g, std::round(record.ColdDeflection),
                  h, std::round(record.ColdDeflection2));
    const float fg = static_cast<float>(g);
    const float fh = static_cast<float>(h);
    // What is left of the travel, summed over the chain. With limits 70 and 140, deflections 25
    // and 50, g = 2 and h = 1 it is (140 - 50) * 1 + (70 - 25) * 2 = 180.
    record.WorkingReserve = (lh - record.WorkingDeflection2) * fh + (lg - record.WorkingDeflection) * fg;
    record.ColdReserve = (lh - record.ColdDeflection2) * fh + (lg - record.ColdDeflection) * fg;
    // Both guards cover a chain that has one kind only; the second also prevents a division by
    // zero. With dw = 6, disp = 0, n = 3, g = 2, h = 1 and deflections 25 and 50, c is 2, the
    // second kind gives 54 and the sum is 54 + 27 * 2 = 108.
    const float c = g != 0 ? (dw - disp) / static_cast<float>(n) : 0.0f;
    const float doubles = h != 0 ? (record.WorkingDeflection2 + (dw - c - disp) / fh) * fh : 0.0f;
    record.ThirdReserve = doubles + (record.WorkingDeflection + c) * fg;
}
