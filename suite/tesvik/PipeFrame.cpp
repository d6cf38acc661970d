#include "PipeFrame.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "BasePrug.h"
#include "CommonOpor.h"
#include "Elbow.h"
#include "ElementIterators.h"
#include "Ground.h"
#include "LoadVariant.h"
#include "LinksOpor.h"
#include "NaprOpor.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Podvesk.h"
#include "Power.h"
#include "Rastag.h"
#include "Result.h"
#include "Section.h"
#include "SlideOpor.h"
#include "SpringSelection.h"
#include "SuperElement.h"
#include "Support.h"
#include "SupportLink.h"

namespace {
constexpr double Milli = 0.001;
constexpr double KiloPerMega = 1000.0; // MPa to kN/m^2
constexpr double Gravity = 9.81;      // t to kN

TVec3 Metres(const CVector3D& p)
{
    return {p.x * Milli, p.y * Milli, p.z * Milli};
}

TVec3 ToVec(const CVector3D& p)
{
    return {p.x, p.y, p.z};
}

// The pipe data of a segment: its own, or the pipe's before it for kinds
// that carry none.
const TPipe* PipeData(const TSuperElement& run, int section)
{
    for (int i = section; i >= 0; --i)
        if (const auto* pipe = dynamic_cast<const TPipe*>(run.GetSection(i)->Segment))
            return pipe;
    return nullptr;
}

// The segment the pipe takes from section i to the next: the one starting
// there, or for a point inside a straight leg the leg's own segment, which
// reaches past it. Null when nothing covers the interval (a data file may
// leave a vertex without its segment).
const TSegment* SegmentOver(const TSuperElement& run, int i)
{
    if (const TSegment* own = run.GetSection(i)->Segment)
        return own;
    for (int j = i - 1; j >= 0; --j)
        if (const TSegment* before = run.GetSection(j)->Segment)
            return dynamic_cast<const TElbow*>(before) == nullptr && before->GetEndIndex() > i ? before : nullptr;
    return nullptr;
}

double ModulusOf(const TSegment& segment, bool working)
{
    const double e = working ? (segment.Er != 0.0f ? segment.Er : segment.Ex) : (segment.Ex != 0.0f ? segment.Ex : segment.Er);
    return e * KiloPerMega;
}

// Bending flexibility of an elbow, 1.65/h with h = tR/r^2, at least 1.
double ElbowFlexibility(double outer, double wall, double bend, double pressure, double e, bool pressureCorrection)
{
    const double r = (outer - wall) / 2;
    if (r <= 0.0 || wall <= 0.0 || bend <= 0.0)
        return 1.0;
    const double h = wall * bend / (r * r);
    double k = 1.65 / h;
    if (pressureCorrection && e > 0.0)
        k /= 1 + 6 * (pressure / e) * std::pow(r / wall, 7.0 / 3.0) * std::pow(bend / r, 1.0 / 3.0);
    return std::max(k, 1.0);
}
} // namespace

int AdditionalModeOf(ELoadState state)
{
    const int code = static_cast<int>(state);
    return code >= 8 && code <= 10 ? code - 7 : 0;
}

float PressureIn(const TSegment& segment, int variant, ELoadState state)
{
    switch (AdditionalModeOf(state)) {
    case 1: return segment.PD1;
    case 2: return segment.PD2;
    case 3: return segment.PD3;
    default: break;
    }
    if (state == ELoadState::Test)
        return segment.PGIDR;
    if (state == ELoadState::Cold || variant >= segment.Loads.GetCount())
        return 0.0f;
    return segment.Loads[variant].P;
}

float TemperatureIn(const TSegment& segment, int variant, ELoadState state)
{
    switch (AdditionalModeOf(state)) {
    case 1: return segment.TD1;
    case 2: return segment.TD2;
    case 3: return segment.TD3;
    default: break;
    }
    if (state == ELoadState::Test)
        return segment.TGIDR;
    return variant < segment.Loads.GetCount() ? segment.Loads[variant].Tr : 0.0f;
}

TPipeFrame::TPipeFrame(TPipeline& pipeline) : Pipeline(pipeline)
{
    VariantCount = std::max(pipeline.LoadVariants.GetCount(), 1);
    CombinationCount = pipeline.LoadCombinations.GetCount();
    if (pipeline.UMSEList.GetCount() != 0 || pipeline.FMSEList.GetCount() != 0)
        throw ETesvikModel("Матричные суперэлементы не моделируются");
    std::vector<int>& nodeOfNumber = NodeOfNumber;
    for (TSuperElement* run : pipeline.GetRuns())
        AddRun(*run);

    // Node supports in the order of the result records, then tees.
    const CResult layout(nullptr, &pipeline);
    for (const std::int32_t number : layout.SupportNodeNumbers) {
        SupportRecords.emplace_back();
        const TNode* node = pipeline.FindNode(number);
        const auto at = static_cast<std::size_t>(number);
        if (node == nullptr || at >= nodeOfNumber.size() || nodeOfNumber[at] < 0)
            continue;
        for (const TElement* element : node->Elements)
            if (const auto* support = dynamic_cast<const TSupport*>(element))
                AddSupport(*support, nodeOfNumber[at], SupportRecords.back());
    }
    for (const std::int32_t number : layout.TeeNodeNumbers) {
        TeeEnds.emplace_back();
        int element = 0;
        for (const TSuperElement* run : pipeline.GetRuns()) {
            const int count = run->ResultPointCount() - 1;
            if (run->GetStartNode() == number)
                TeeEnds.back().push_back(2 * element);
            if (run->GetEndNode() == number && count > 0)
                TeeEnds.back().push_back(2 * (element + count - 1) + 1);
            element += std::max(count, 0);
        }
    }
    SpringShift.assign(Springs.size(), 0.0);
    SpringOfSupport.assign(Model.Supports.size(), -1);
    for (std::size_t i = 0; i < Springs.size(); ++i) {
        Springs[i].Determined = SpringDetermination(*Springs[i].Spring, pipeline);
        Springs[i].Stiffness = Springs[i].Spring->ChainStiffness;
        SpringLoads.push_back(Springs[i].Spring->WorkingLoad);
        SpringOfSupport[static_cast<std::size_t>(Springs[i].FrameSupport)] = static_cast<int>(i);
    }
}

void TPipeFrame::TakeSpringLoads(const std::vector<std::array<double, 6>>& reactions)
{
    for (std::size_t s = 0; s < Springs.size(); ++s)
        if (Springs[s].Determined != 0)
            SpringLoads[s] = reactions[static_cast<std::size_t>(Springs[s].FrameSupport)][2];
}

int TPipeFrame::NodeAt(const TVec3& x, int run, int section)
{
    Places.push_back({run, section});
    return Model.AddNode(x);
}

void TPipeFrame::AddRun(TSuperElement& run)
{
    // The arc points are never stored: the geometry update makes them.
    run.UpdateGeometry();
    std::vector<int>& nodeOfNumber = NodeOfNumber;
    const int count = run.GetSectionCount();
    if (count < 2)
        throw ETesvikModel("Участок " + std::to_string(run.GetNumber()) + ": меньше двух сечений");
    if (run.HasSoil())
        throw ETesvikModel("Участок " + std::to_string(run.GetNumber()) + ": грунт не моделируется");
    auto shared = [&](std::int32_t number, const TVec3& x, int section) {
        if (number < 0)
            return NodeAt(x, run.GetNumber(), section);
        const auto at = static_cast<std::size_t>(number);
        if (at >= nodeOfNumber.size())
            nodeOfNumber.resize(at + 1, -1);
        if (nodeOfNumber[at] < 0)
            nodeOfNumber[at] = NodeAt(x, run.GetNumber(), section);
        return nodeOfNumber[at];
    };
    std::vector<int> sectionNodes(static_cast<std::size_t>(count));
    const int firstPoint = static_cast<int>(PointNodes.size());
    for (int i = 0; i < count; ++i) {
        const TVec3 x = Metres(run.GetSection(i)->Coordinates);
        if (i == 0)
            sectionNodes[0] = shared(run.GetStartNode(), x, 0);
        else if (i == count - 1)
            sectionNodes[static_cast<std::size_t>(i)] = shared(run.GetEndNode(), x, i);
        else
            sectionNodes[static_cast<std::size_t>(i)] = NodeAt(x, run.GetNumber(), i);
    }
    auto addBeam = [&](int a, int b, const TSegment* segment, bool elbow, double radius) {
        const TVec3& x = Model.Nodes[static_cast<std::size_t>(a)].X;
        const TVec3& y = Model.Nodes[static_cast<std::size_t>(b)].X;
        const double length = std::hypot(y[0] - x[0], y[1] - x[1], y[2] - x[2]);
        if (!(length > 1e-6))
            throw ETesvikModel(DescribeNode(a) + ": элемент нулевой длины");
        TFrameBeam beam;
        beam.Node1 = a;
        beam.Node2 = b;
        Model.Beams.push_back(beam);
        BeamRefs.push_back({segment, elbow, radius});
    };
    for (int i = 0; i < count; ++i) {
        PointNodes.push_back(sectionNodes[static_cast<std::size_t>(i)]);
        if (i == count - 1)
            break;
        const TSegment* segment = SegmentOver(run, i);
        if (segment == nullptr)
            throw ETesvikModel("Участок " + std::to_string(run.GetNumber()) + ", сечение " + std::to_string(i) + ": нет элемента");
        const int next = sectionNodes[static_cast<std::size_t>(i + 1)];
        if (const auto* elbow = dynamic_cast<const TElbow*>(segment)) {
            const std::vector<CVector3D> arc = elbow->GetArcPoints(4 * ChordsPerQuarter);
            int previous = sectionNodes[static_cast<std::size_t>(i)];
            for (int quarter = 0; quarter < 4; ++quarter) {
                Elements.push_back({static_cast<int>(Model.Beams.size()), ChordsPerQuarter});
                for (int c = 1; c <= ChordsPerQuarter; ++c) {
                    const int k = quarter * ChordsPerQuarter + c;
                    const int node = k == 4 * ChordsPerQuarter ? next : NodeAt(Metres(arc[static_cast<std::size_t>(k)]), run.GetNumber(), ~i);
                    addBeam(previous, node, segment, true, elbow->R * Milli);
                    previous = node;
                }
                if (quarter < 3)
                    PointNodes.push_back(previous);
            }
        } else {
            Elements.push_back({static_cast<int>(Model.Beams.size()), 1});
            addBeam(sectionNodes[static_cast<std::size_t>(i)], next, segment, false, 0.0);
        }
    }
    // Supports on the run, in the run's order.
    int cursor = RestartIteration;
    while (const TSupport* support = run.NextSupport(&cursor)) {
        SupportRecords.emplace_back();
        const TSection* section = support->GetSection();
        if (section == nullptr)
            continue;
        const int index = section->GetIndex();
        int point = index >= 0 ? run.ResultPointOfSection(index, 0) : run.ResultPointOfSection(~index, 0) + 2;
        if (point < 0 || firstPoint + point >= static_cast<int>(PointNodes.size()))
            continue;
        const std::size_t before = Springs.size();
        AddSupport(*support, PointNodes[static_cast<std::size_t>(firstPoint + point)], SupportRecords.back());
        for (std::size_t s = before; s < Springs.size(); ++s) {
            Springs[s].RunNumber = run.GetNumber();
            Springs[s].SectionIndex = index;
        }
    }
}

void TPipeFrame::AddSupport(const TSupport& support, int node, TSupportRecord& record)
{
    TFrameSupport frame;
    frame.Node = node;
    record.FrameSupports.push_back(static_cast<int>(Model.Supports.size()));
    record.OwnAxes = record.OwnAxes || dynamic_cast<const TNaprOpor*>(&support) != nullptr;
    if (const auto* spring = dynamic_cast<const TBasePrug*>(&support))
        Springs.push_back({spring, static_cast<int>(Model.Supports.size()), 0, 0});
    Model.Supports.push_back(frame);
    FrameSupportSources.push_back(&support);
}

void TPipeFrame::SetSpringWorkingShift(const std::vector<double>& u)
{
    for (std::size_t s = 0; s < Springs.size(); ++s) {
        const TFrameSupport& support = Model.Supports[static_cast<std::size_t>(Springs[s].FrameSupport)];
        SpringShift[s] = u[static_cast<std::size_t>(6 * support.Node + 2)] - support.Disp[2];
    }
}

std::string TPipeFrame::DescribeNode(int node) const
{
    if (node < 0 || node >= static_cast<int>(Places.size()))
        return std::string();
    const TNodePlace& place = Places[static_cast<std::size_t>(node)];
    const int section = place.Section >= 0 ? place.Section : ~place.Section;
    return "участок " + std::to_string(place.Run) + ", сечение " + std::to_string(section);
}

namespace {
void SetAxesOf(const TSupport& support, TFrameSupport& frame)
{
    CVector3D x, y, z;
    support.GetAxes(x, y, z);
    frame.Axes = {ToVec(x), ToVec(y), ToVec(z)};
}

void SetDisplacements(const TSixValueArray& values, int variant, TFrameSupport& frame)
{
    const int w = std::min(variant, values.GetCount() - 1);
    if (w >= 0)
        for (int d = 0; d < 6; ++d)
            frame.Disp[static_cast<std::size_t>(d)] = values.At(w).Values[d] * (d < 3 ? Milli : 1.0);
}
} // namespace

// A link support direction by direction: rigid or elastic, one-way, gaps
// (the first on the positive side of its axis, the second on the negative).
void TPipeFrame::SetLinks(const TLinksOpor& links, int variant, bool movements, TFrameSupport& frame)
{
    SetAxesOf(links, frame);
    for (int d = 0; d < 6; ++d) {
        const auto i = static_cast<std::size_t>(d);
        const TSupportLink& link = links.Links[d];
        if (link.Type == LinkTypeRigid) {
            frame.Rigid[i] = true;
        } else if (link.Type == LinkTypeElastic) {
            const int j = std::min(variant, link.Pairs().GetCount() - 1);
            frame.Stiff[i] = j >= 0 ? link.Pairs().GetData()[j].Stiff : 0.0;
        } else {
            continue;
        }
        const double scale = d < 3 ? Milli : 1.0;
        frame.Oneway[i] = link.Oneway == 1 || link.Oneway == 2 ? link.Oneway : 0;
        frame.GapPlus[i] = std::max(0.0f, link.Gap1) * scale;
        frame.GapMinus[i] = std::max(0.0f, link.Gap2) * scale;
    }
    if (movements)
        SetDisplacements(links.Displacements, variant, frame);
}

// Every other support through its general-support image: a stiffness of 1
// is rigid, another elastic, 0 free; one-way in Z.
void TPipeFrame::SetFromGeneralImage(const TSupport& support, int variant, bool movements, TFrameSupport& frame)
{
    TCommonOpor image;
    image.SetVariantCount(VariantCount);
    support.FillCommonOpor(&image);
    if (movements)
        SetDisplacements(image.Displacements, variant, frame);
    // The image of the sliding and the guide support is the project file's,
    // not their mechanics: they are held here direction by direction.
    if (dynamic_cast<const TSlideOpor*>(&support) != nullptr || dynamic_cast<const TNaprOpor*>(&support) != nullptr) {
        SetRest(support, image.Oneway != 0, frame);
        return;
    }
    if (support.UsesLocalAxes() || support.HasTurnedAxes())
        SetAxesOf(support, frame);
    const int v = std::min(variant, image.Stiffness.GetCount() - 1);
    for (int d = 0; d < 6 && v >= 0; ++d) {
        const float k = image.Stiffness.At(v).Values[d];
        frame.Rigid[static_cast<std::size_t>(d)] = k == 1.0f;
        frame.Stiff[static_cast<std::size_t>(d)] = k == 1.0f ? 0.0 : k;
    }
    // A rigid hanger only pulls: it holds the pipe up as a rest does.
    if (image.Oneway != 0 || dynamic_cast<const TPodvesk*>(&support) != nullptr)
        frame.Oneway[2] = 1;
}

// A sliding support holds the pipe vertically (its z axis) and lets it slide
// in the plane; a guide holds it across its axis (the first two place axes),
// free along it. A one-sided rest only pushes up, so the pipe may lift off.
// Friction is not modelled.
void TPipeFrame::SetRest(const TSupport& support, bool oneSided, TFrameSupport& frame)
{
    SetAxesOf(support, frame);
    const bool guide = dynamic_cast<const TNaprOpor*>(&support) != nullptr;
    int vertical = 2;
    if (guide) {
        frame.Rigid[0] = frame.Rigid[1] = true;
        vertical = std::fabs(frame.Axes[0][2]) >= std::fabs(frame.Axes[1][2]) ? 0 : 1;
    } else {
        frame.Rigid[2] = true;
    }
    // On a vertical pipe a guide has no up and down.
    const double up = frame.Axes[static_cast<std::size_t>(vertical)][2];
    if (oneSided && std::fabs(up) > 1e-3)
        frame.Oneway[static_cast<std::size_t>(vertical)] = up > 0.0 ? 1 : 2;
}

const TPipe* TPipeFrame::BeamPipe(std::size_t beam) const
{
    const TSegment& segment = *BeamRefs[beam].Segment;
    const TSuperElement* run = segment.GetStartSection() != nullptr ? segment.GetStartSection()->GetRun() : nullptr;
    const TPipe* pipe = dynamic_cast<const TPipe*>(&segment);
    if (pipe == nullptr && run != nullptr && segment.GetStartSection() != nullptr)
        pipe = PipeData(*run, segment.GetStartSection()->GetIndex());
    if (pipe == nullptr)
        throw ETesvikModel(DescribeNode(Model.Beams[beam].Node1) + ": нет данных трубы");
    return pipe;
}

double TPipeFrame::MassPerLength(std::size_t beam, int variant) const
{
    const TSegment& segment = *BeamRefs[beam].Segment;
    const TPipe* pipe = BeamPipe(beam);
    // Kinds without pipe data of their own carry no weight.
    if (&segment != pipe)
        return 0.0;
    double q = pipe->Qmat + pipe->Qiso;
    if (variant < segment.Loads.GetCount())
        q += segment.Loads[variant].PipeQpro;
    return q / Gravity;
}

int TPipeFrame::FrameNodeOfNumber(std::int32_t number) const
{
    const auto at = static_cast<std::size_t>(number);
    return number >= 0 && at < NodeOfNumber.size() ? NodeOfNumber[at] : -1;
}

void TPipeFrame::Apply(int variant, ELoadState state)
{
    const bool test = state == ELoadState::Test;
    // The test runs cold, under its own pressure, temperature and medium.
    const bool working = state != ELoadState::Cold && !test;
    const bool all = state == ELoadState::Working || AdditionalModeOf(state) != 0;
    const bool held = state == ELoadState::SpringsHeld;
    const bool medium = state != ELoadState::Cold || Pipeline.uPro != 0;
    const bool pressure = working || test;
    for (std::size_t b = 0; b < Model.Beams.size(); ++b) {
        TFrameBeam& beam = Model.Beams[b];
        const TPipeBeamRef& ref = BeamRefs[b];
        const TSegment& segment = *ref.Segment;
        const TPipe* pipe = BeamPipe(b);
        const TSegmentLoad* load = segment.Loads.GetCount() > variant ? &segment.Loads[variant] : nullptr;
        if (load == nullptr)
            throw ETesvikModel(DescribeNode(beam.Node1) + ": нет данных режима");
        beam.Outer = pipe->Dh * Milli;
        beam.Wall = pipe->S * Milli;
        beam.E = ModulusOf(segment, working);
        beam.Nu = segment.Puass > 0.0f && segment.Puass < 0.5f ? segment.Puass : 0.3;
        if (!(beam.E > 0.0) || !(beam.Outer > 0.0) || !(beam.Wall > 0.0) || beam.Wall * 2 > beam.Outer)
            throw ETesvikModel(DescribeNode(beam.Node1) + ": неверные размеры или модуль упругости");
        const double p = pressure ? PressureIn(segment, variant, state) * KiloPerMega : 0.0;
        beam.Flex = ref.Elbow ? ElbowFlexibility(beam.Outer, beam.Wall, ref.BendRadius, p, beam.E, Pipeline.uRazgibGib != 0) : 1.0;
        const bool ownWeight = &segment == pipe;
        double q = 0.0;
        if (ownWeight) {
            q = pipe->Qmat * load->Kmat + pipe->Qiso * load->Kiso;
            if (medium)
                q += load->PipeQpro * load->Kpro;
            // The test medium is heavier by DGIDR (t/m^3) over the bore.
            if (test) {
                const double bore = beam.Outer - 2 * beam.Wall;
                q += segment.DGIDR * Gravity * std::numbers::pi / 4 * bore * bore;
            }
        }
        beam.Q = {0.0, 0.0, -q};
        if (all) {
            beam.Q[0] += load->PipeQ1;
            beam.Q[1] += load->PipeQ2;
            beam.Q[2] += load->PipeQ3;
        }
        double strain = 0.0;
        if (all || test)
            strain += segment.Beta * (TemperatureIn(segment, variant, state) - load->Tx);
        if (pressure && p != 0.0) {
            const double d = beam.Outer - 2 * beam.Wall;
            const double axial = p * d * d / (beam.Outer * beam.Outer - d * d);
            const double hoop = p * (beam.Outer - beam.Wall) / (2 * beam.Wall);
            if (Pipeline.uRaspor != 0)
                strain += axial / beam.E;
            if (Pipeline.uRasporPuass != 0)
                strain -= beam.Nu * hoop / beam.E;
        }
        beam.Strain = strain;
        beam.Offset.fill(0.0);
    }
    for (auto& load : Model.NodeLoads)
        load.fill(0.0);
    for (std::size_t s = 0; s < Model.Supports.size(); ++s) {
        TFrameSupport& frame = Model.Supports[s];
        TFrameSupport fresh;
        fresh.Node = frame.Node;
        frame = fresh;
        const TSupport& support = *FrameSupportSources[s];
        if (const auto* spring = dynamic_cast<const TBasePrug*>(&support)) {
            const auto index = static_cast<std::size_t>(SpringOfSupport[s]);
            const double k = Springs[index].Stiffness * std::max(spring->RodCount, 1);
            // The structure a spring hangs from (or stands on) moves by its
            // own vertical displacement where the support movements act.
            const int own = std::min(variant, spring->OwnDisplacements.GetCount() - 1);
            if (all && own >= 0)
                frame.Disp[2] = spring->OwnDisplacements.At(own).Values[2] * Milli;
            if ((held && Springs[index].Determined != 0) || (test && spring->TestState == 0)) {
                frame.Rigid[2] = true;
            } else if (state == ELoadState::Working || held) {
                frame.Stiff[2] = k;
                frame.HoldsLoad = true;
                frame.Carried = SpringLoads[index];
                frame.Force = SpringLoads[index];
            } else {
                frame.Stiff[2] = k;
                frame.Force = SpringLoads[index] + k * SpringShift[index];
            }
        } else if (const auto* links = dynamic_cast<const TLinksOpor*>(&support)) {
            SetLinks(*links, variant, all, frame);
        } else {
            SetFromGeneralImage(support, variant, all, frame);
        }
        frame.ResetContacts();
    }
    // Cold springs: the element after the section (before it at a run's
    // end) is short by the given displacement.
    if (all || state == ELoadState::Cold) {
        int firstElement = 0;
        for (const TSuperElement* run : Pipeline.GetRuns()) {
            const int points = run->ResultPointCount();
            int cursor = RestartIteration;
            while (const TRastag* cut = run->NextRastag(&cursor)) {
                const TSection* section = cut->GetSection();
                if (section == nullptr)
                    continue;
                const int index = section->GetIndex();
                const int point = index >= 0 ? run->ResultPointOfSection(index, 0) : run->ResultPointOfSection(~index, 0) + 2;
                const double value[6] = {cut->RastagRM1 * Milli, cut->RastagRM2 * Milli, cut->RastagRM3 * Milli,
                                         cut->RastagA, cut->RastagB, cut->RastagC};
                const bool last = point >= points - 1;
                const TResultElement& e = Elements[static_cast<std::size_t>(firstElement + (last ? point - 1 : point))];
                TFrameBeam& beam = Model.Beams[static_cast<std::size_t>(last ? e.FirstBeam + e.BeamCount - 1 : e.FirstBeam)];
                for (int d = 0; d < 6; ++d)
                    beam.Offset[static_cast<std::size_t>(last ? 6 + d : d)] = last ? -value[d] : value[d];
            }
            firstElement += points - 1;
        }
    }
    // Forces at sections and nodes.
    if (all) {
        auto addPower = [&](const TPower& power, int node) {
            if (power.Values.GetCount() <= variant)
                return;
            for (int d = 0; d < 6; ++d)
                Model.NodeLoads[static_cast<std::size_t>(node)][static_cast<std::size_t>(d)] += power.Values.At(variant).Values[d];
        };
        int firstPoint = 0;
        for (const TSuperElement* run : Pipeline.GetRuns()) {
            int cursor = RestartIteration;
            while (const TPower* power = run->NextPower(&cursor)) {
                const TSection* section = power->GetSection();
                if (section == nullptr)
                    continue;
                const int index = section->GetIndex();
                const int point = index >= 0 ? run->ResultPointOfSection(index, 0) : run->ResultPointOfSection(~index, 0) + 2;
                addPower(*power, PointNodes[static_cast<std::size_t>(firstPoint + point)]);
            }
            firstPoint += run->ResultPointCount();
        }
        for (const TNode* node : Pipeline.GetNodes()) {
            const auto at = static_cast<std::size_t>(node->GetNumber());
            if (at >= NodeOfNumber.size() || NodeOfNumber[at] < 0)
                continue;
            for (const TElement* element : node->Elements)
                if (const auto* power = dynamic_cast<const TPower*>(element))
                    addPower(*power, NodeOfNumber[at]);
        }
    }
}
