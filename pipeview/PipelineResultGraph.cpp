// The result graphs of one section: the shown quantity over the time steps or
// frequencies of a seismic, vibration or dynamic result, one line series per
// component (and per end where the ends differ).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ActionBinding.h"
#include "Colors.h"
#include "GraphPort.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "ResFreq.h"
#include "ResultObjects.h"
#include "SeismAffect.h"
#include "Section.h"
#include "SuperElement.h"
#include "Support.h"
#include "UnitGroup.h"
#include "UnitTables.h"

namespace {

const std::uint32_t SeriesColors[] = {0x0000FF, 0x008000, 0xFF0000, 0xFF00FF, 0x808000, 0x00FFFF};

// Colours repeat after the sixth series: the index wraps by the table's length, so index 7 takes
// entry 1. Changing the table's length needs no change here.
std::uint32_t TableColor(std::size_t index)
{
    return SeriesColors[index % std::size(SeriesColors)];
}

// The result is used as a divisor for raw values, so it must not be zero: a missing unit group or
// a zero factor gives 1 and leaves the values unscaled.
float UnitFactor(int group)
{
    const CUnitGroup* unit = GetPipelineUnitGroup(group);
    const float factor = unit != nullptr ? unit->GetCurrentFactor() : 1.0f;
    return factor != 0.0f ? factor : 1.0f;
}

// The format must hold exactly one %s, which takes the unit's current name, or nothing when the
// group is missing. Text beyond 127 bytes is cut. Pass the same group as to UnitFactor, or the
// title would name a unit the values are not in.
std::string WithUnit(const char* format, int group)
{
    const CUnitGroup* unit = GetPipelineUnitGroup(group);
    char text[128];
    std::snprintf(text, sizeof text, format, unit != nullptr ? unit->GetCurrentName() : "");
    return text;
}

// Decides whether the two ends of a section need separate lines. One differing step is enough;
// only the length common to both series is compared.
bool EndsDiffer(const std::vector<float>& a, const std::vector<float>& b)
{
    // The tolerance is relative, 0.01 % of the larger magnitude: 100 and 100.005 count as equal,
    // 100 and 100.02 do not. The comparison is strict so that two zeros, whose tolerance is also
    // zero, count as equal.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (std::fabs(a[i] - b[i]) > 0.0001f * std::max(std::fabs(a[i]), std::fabs(b[i])))
            return true;
    return false;
}

// The abscissae of a series' points; fewer than asked when they run out.
class TAbscissae {
public:
    // Only kinds 3, 4 and 5 set an axis title. Without a pipeline the title stays empty and the
    // step 0, which puts every point of a series counted in steps at x = 0.
    TAbscissae(const TPipeline* pipeline, const TResultChoice& choice) : Kind(choice.Kind)
    {
        if (pipeline == nullptr)
            return;
        if (Kind == 3) {
            const TSeismAffect* action = pipeline->FindSeismicAction(choice.Case);
            // A spectrum is plotted over mode frequencies, an accelerogram over time. A case whose
            // action is not found falls to the time axis as well.
            Spectrum = action != nullptr && !action->IsAccelerogram();
            Step = pipeline->DelTimeSeiStep;
            Title = Spectrum ? "Частота, Гц" : "Время, сек";
        } else if (Kind == 4) {
            Title = pipeline->NRVib == 2 ? "Вынуждающая частота, Гц" : "Собственная частота, Гц";
        } else if (Kind == 5) {
            Step = pipeline->DelTimeDyn;
            Title = "Время, сек";
        }
    }
    // False past the last abscissa there is.
    bool At(std::size_t i, float& x) const
    {
        const auto k = static_cast<std::int32_t>(i);
        if (Kind == 3 && Spectrum) {
            // A spectrum series stops at the last mode there is.
            if (ModeResults == nullptr || k >= ModeResults->GetModeCount())
                return false;
            x = ModeResults->GetFrequency(k);
        } else if (Kind == 4) {
            // Missing vibration results give 0 here instead of ending the series, unlike the
            // spectrum branch above.
            x = VibrationResults != nullptr ? VibrationResults->GetFrequency(k) : 0.0f;
        } else {
            // Steps count from zero: with a step of 0.01 the fourth point, k = 3, lies at 0.03.
            x = static_cast<float>(k) * Step;
        }
        return true;
    }
    std::string Title;

private:
    std::int32_t Kind;
    bool Spectrum = false;
    float Step = 0.0f;
};

// Appends series to a content it does not own. It keeps references to the content and the
// abscissae, so both must outlive it; ResultGraphContent declares them before the builder.
class TGraphBuilder {
public:
    TGraphBuilder(TGraphContent& content, const TAbscissae& x) : Content(content), X(x) {}
    void Add(const std::string& title, std::uint32_t color, const std::vector<float>& values)
    {
        TGraphSeries series;
        series.Title = title;
        series.Color = color;
        series.LineWidth = 2;
        for (std::size_t i = 0; i < values.size(); ++i) {
            float x = 0.0f;
            // Values and abscissae are paired by index, so the first missing abscissa ends the
            // series and the rest of the values are dropped: 12 values over 10 modes give 10
            // points.
            if (!X.At(i, x))
                break;
            series.Points.emplace_back(x, values[i]);
        }
        // A series goes in even when it got no points, so Count grows by one with each Add and the
        // colours taken from it stay in step.
        Content.Series.push_back(std::move(series));
    }
    std::size_t Count() const { return Content.Series.size(); }

private:
    TGraphContent& Content;
    const TAbscissae& X;
};

// Calls value once per record and keeps the order, so entry i still belongs to abscissa i. No
// records give an empty column.
template <class Record, class Value>
std::vector<float> Column(const std::vector<Record>& records, Value value)
{
    std::vector<float> out;
    out.reserve(records.size());
    for (const Record& r : records)
        out.push_back(value(r));
    return out;
}

// Picks the reader by result kind; another kind, or a result object that is not there, gives an
// empty series. The section must not be null, since the vibration branch asks it for its index.
std::vector<TStressPairs> ReadStresses(const TResultChoice& c, const TSuperElement* run, const TSection* section)
{
    if (c.Kind == 3 && SeismicResults != nullptr)
        return SeismicResults->ReadStressSeries(c.Case, c.StressGroup, section);
    if (c.Kind == 4 && VibrationResults != nullptr)
        return VibrationResults->ReadElementSeries(run, section->GetIndex());
    if (c.Kind == 5 && DynamicResults != nullptr)
        return DynamicResults->ReadStressSeries(c.StressGroup, section);
    return {};
}

// Follows the same choice as ReadStresses. Only the seismic reader takes the case, as only there
// does the choice name one of several actions.
std::vector<TSixValues> ReadSupportLoads(const TResultChoice& c, const TSection* section)
{
    if (c.Kind == 3 && SeismicResults != nullptr)
        return SeismicResults->ReadSupportReactionSeries(c.Case, section);
    if (c.Kind == 4 && VibrationResults != nullptr)
        return VibrationResults->ReadSupportLoadSeries(section);
    if (c.Kind == 5 && DynamicResults != nullptr)
        return DynamicResults->ReadSupportReactionSeries(section);
    return {};
}

// The number is the section's index within the run, so the two must belong together. The global
// flag goes to the reader, and ResultGraphContent picks its component names by the same flag.
std::vector<TSectionForces> ReadForces(const TResultChoice& c, const TSuperElement* run, std::int32_t number,
                                       bool global)
{
    if (c.Kind == 3 && SeismicResults != nullptr)
        return SeismicResults->ReadElementForceSeries(c.Case, run, number, global);
    if (c.Kind == 4 && VibrationResults != nullptr)
        return VibrationResults->ReadSectionForceSeries(run, number, global);
    if (c.Kind == 5 && DynamicResults != nullptr)
        return DynamicResults->ReadElementForceSeries(run, number, global);
    return {};
}

// Any quantity other than displacements and velocities ends at the acceleration reader, so the
// caller must let in only the three motion quantities, as ResultGraphContent does.
std::vector<TSixValues> ReadMotion(const TResultChoice& c, int quantity, const TSection* section, bool local)
{
    using namespace PipelineQuantity;
    if (c.Kind == 3 && SeismicResults != nullptr) {
        if (quantity == Displacements)
            return SeismicResults->ReadDisplacementSeries(c.Case, section, local);
        if (quantity == Velocities)
            return SeismicResults->ReadVelocitySeries(c.Case, section, local);
        return SeismicResults->ReadAccelerationSeries(c.Case, section, local);
    }
    if (c.Kind == 4 && VibrationResults != nullptr) {
        if (quantity == Displacements)
            return VibrationResults->ReadSectionSeries(section, local);
        if (quantity == Velocities)
            return VibrationResults->ReadSectionSeriesDouble(section, local);
        return VibrationResults->ReadSectionSeriesQuadruple(section, local);
    }
    if (c.Kind == 5 && DynamicResults != nullptr) {
        if (quantity == Displacements)
            return DynamicResults->ReadDisplacementSeries(section, local);
        if (quantity == Velocities)
            return DynamicResults->ReadVelocitySeries(section, local);
        return DynamicResults->ReadAccelerationSeries(section, local);
    }
    return {};
}

} // namespace

// Reads the whole series for the current section, turns each wanted component into a column in
// display units and adds it as a line. The axis title and the foot line are set afterwards, for
// whichever quantity was drawn.
TGraphContent TPipelineView::ResultGraphContent()
{
    using namespace PipelineQuantity;
    TGraphContent content;
    content.TitleLines = BuildResultTitle();
    TPipelineDoc* document = PipelineDocument();
    TPipeline* pipeline = GetPipeline();
    const TSection* section = document != nullptr ? document->GetCurrentSection() : nullptr;
    // The section's own run: a section picked alone leaves no run selected,
    // and the run selected last may be another one.
    TSuperElement* run = section != nullptr ? section->GetRun() : nullptr;
    if (run == nullptr && document != nullptr)
        run = document->GetCurrentRun();
    // Without a section and a run there is nothing to read, and the foot line below needs both.
    // The graph then carries its title lines only.
    if (section == nullptr || run == nullptr)
        return content;
    const std::int32_t number = section->GetIndex();
    const TAbscissae x(pipeline, FResultChoice);
    TGraphBuilder graph(content, x);
    bool teeFound = false;
    const TNode* loadNode = nullptr;

    if (FQuantity == Stresses) {
        const std::vector<TStressPairs> s = ReadStresses(FResultChoice, run, section);
        // Values come in pairs of stress and allowable: 150 against 200 gives 0.75. A zero
        // allowable gives 0 instead of a division by zero.
        auto ratio = [](float v, float allowable) { return allowable != 0.0f ? v / allowable : 0.0f; };
        const bool relative = RelativeValues;
        const float factor = UnitFactor(6);
        std::vector<float> end1, end2;
        for (const TStressPairs& p : s) {
            // A ratio has no unit and is left unscaled; an absolute stress is divided by the
            // factor of group 6, the group its title names.
            end1.push_back(relative ? ratio(p.Values[0], p.Values[1]) : p.Values[0] / factor);
            end2.push_back(relative ? ratio(p.Values[2], p.Values[3]) : p.Values[2] / factor);
        }
        teeFound = section->FindTee() != nullptr;
        // At a tee only the first value is drawn, even where the second one differs, and the title
        // then carries no end number.
        const bool differ = !teeFound && EndsDiffer(end1, end2);
        if (relative)
            graph.Add(differ ? "Отн.напряжения(1)" : "Отн.напряжения", TableColor(0), end1);
        else
            graph.Add(WithUnit(differ ? "Расч.напряжения(1),%s" : "Расч.напряжения,%s", 6), TableColor(0), end1);
        if (differ)
            graph.Add(relative ? std::string("Отн.напряжения(2)") : WithUnit("Расч.напряжения(2),%s", 6),
                      TableColor(1), end2);
    } else if (FQuantity == SupportLoads) {
        // Only the directions the support reports as active get a line. With no support at the
        // section all six flags stay false and no series is added.
        TSupport* support = pipeline != nullptr ? pipeline->FindSupportAt(run, number) : nullptr;
        bool active[6] = {};
        if (support != nullptr)
            support->GetActiveDirections(active);
        const std::vector<TSixValues> loads = ReadSupportLoads(FResultChoice, section);
        const char* const titles[6] = {"Px,%s", "Py,%s", "Pz,%s", "Mx,%s", "My,%s", "Mz,%s"};
        for (int k = 0; k < 6; ++k) {
            if (!active[k])
                continue;
            const int group = k < 3 ? 9 : 10;
            const float factor = UnitFactor(group);
            // The colour comes from the number of lines already added, not from k, so skipped
            // directions leave no gaps in the colour order.
            graph.Add(WithUnit(titles[k], group), TableColor(graph.Count()),
                      Column(loads, [k, factor](const TSixValues& v) { return v.Values[k] / factor; }));
        }
        loadNode = section->FindNode();
    } else if (FQuantity == Forces) {
        const std::vector<TSectionForces> f = ReadForces(FResultChoice, run, number, FForceWCS);
        const char* const global[6] = {"Px", "Py", "Pz", "Mx", "My", "Mz"};
        const char* const local[6] = {"Qx'", "Qy'", "Nz'", "Mx'", "My'", "Mz'"};
        // Counts components, not lines, because a component with differing ends adds two series.
        // If the first one splits, Count is already 2 while the second component still takes
        // colour 1.
        std::size_t drawn = 0;
        for (int k = 0; k < 6; ++k) {
            // FForceParam is 0 for all components, or 1 to 6 for a single one, hence k + 1.
            if (FForceParam != 0 && FForceParam != k + 1)
                continue;
            const int group = k < 3 ? 9 : 10;
            const float factor = UnitFactor(group);
            const std::string name = FForceWCS ? global[k] : local[k];
            const std::vector<float> a = Column(f, [k, factor](const TSectionForces& r) { return r.Left[k] / factor; });
            const std::vector<float> b =
                Column(f, [k, factor](const TSectionForces& r) { return r.Right[k] / factor; });
            const std::uint32_t base = TableColor(drawn++);
            // Both ends share the component's base colour, one lighter and one darker, so the pair
            // can be told from other components. Equal ends are drawn once.
            if (EndsDiffer(a, b)) {
                graph.Add(WithUnit((name + "(1),%s").c_str(), group), LightenColorHsl(base, 60), a);
                graph.Add(WithUnit((name + "(2),%s").c_str(), group), DarkenColorHsl(base, 20), b);
            } else {
                graph.Add(WithUnit((name + ",%s").c_str(), group), base, a);
            }
        }
    } else if (FQuantity == Displacements || FQuantity == Velocities || FQuantity == Accelerations) {
        const std::vector<TSixValues> m = ReadMotion(FResultChoice, FQuantity, section, FResultLCS);
        // Used as an index into the unit group tables, so the three quantity codes must be
        // consecutive, displacements first. Velocities give 1, hence group 24 for the linear
        // components and 25 for the angular ones.
        const int q = FQuantity - Displacements;
        const int linear[3] = {0, 24, 26};
        const int angular[3] = {4, 25, 27};
        const char* const titles[6] = {"По X, %s", "По Y, %s", "По Z, %s", "Вокруг X, %s", "Вокруг Y, %s",
                                       "Вокруг Z, %s"};
        for (int k = 0; k < 6; ++k) {
            // With no single component chosen, the rotations appear only if FViewAngle is set; a
            // rotation chosen by its number, 4 to 6, is drawn regardless of that flag.
            const bool drawn = k < 3 ? (FDisplParam == 0 || FDisplParam == k + 1)
                                     : (FDisplParam == k + 1 || (FDisplParam == 0 && FViewAngle));
            if (!drawn)
                continue;
            const int group = k < 3 ? linear[q] : angular[q];
            const float factor = UnitFactor(group);
            graph.Add(WithUnit(titles[k], group), TableColor(graph.Count()),
                      Column(m, [k, factor](const TSixValues& v) { return v.Values[k] / factor; }));
        }
    }
    content.BottomAxisTitle = x.Title;

    char foot[160];
    // The tee comes first, then the node found for support loads, then the section's place in its
    // run. An elbow section has a negative index, shown as -number - 1: index -4 appears as
    // section 3.
    if (teeFound)
        std::snprintf(foot, sizeof foot, "Тройник №%d", section->GetNodeNumber());
    else if (loadNode != nullptr)
        std::snprintf(foot, sizeof foot, "Узел №%d", section->GetNodeNumber());
    else if (number < 0)
        std::snprintf(foot, sizeof foot, "Участок №%d (%d - %d), сечение %d (отвод)", run->GetNumber(),
                      run->GetStartNode(), run->GetEndNode(), -number - 1);
    else
        std::snprintf(foot, sizeof foot, "Участок №%d (%d - %d), сечение %d", run->GetNumber(), run->GetStartNode(),
                      run->GetEndNode(), number);
    content.FootLines = foot;
    return content;
}

void TPipelineView::BuildResultGraph()
{
    ShowGraphAsChild(ResultGraphContent(), GraphFactory);
}

void TPipelineView::ShowDiagramUpdate(TActionBinding& b)
{
    const TPipelineDoc* document = PipelineDocument();
    const TSection* section = document != nullptr ? document->GetCurrentSection() : nullptr;
    TPipeline* pipeline = GetPipeline();
    // Enabling starts from the current section and is narrowed: support loads also need a support
    // there, since without one the graph would have no lines.
    bool enabled = section != nullptr;
    if (enabled && FQuantity == PipelineQuantity::SupportLoads)
        enabled = pipeline != nullptr && pipeline->FindSupportAt(section->GetRun(), section->GetIndex()) != nullptr;
    if (enabled) {
        // Kinds without a series stay disabled. Case must be below the action count, but Item may
        // equal its count: with 3 actions case 2 is the last one accepted, with 10 steps item 10
        // still is.
        switch (FResultChoice.Kind) {
        case 3: enabled = SeismicResults != nullptr && FResultChoice.Case < SeismicResults->GetActionCount(); break;
        case 4: enabled = VibrationResults != nullptr && FResultChoice.Item <= VibrationResults->FrequencyCount; break;
        case 5: enabled = DynamicResults != nullptr && FResultChoice.Item <= DynamicResults->GetStepCount(); break;
        default: enabled = false;
        }
    }
    b.SetEnabled(enabled);
}
