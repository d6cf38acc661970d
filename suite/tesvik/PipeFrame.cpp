/*
 * Turns a pipeline into a spatial beam frame and reloads that frame for one load variant and state
 * at a time. Construction fixes the topology: runs become nodes and beams, and soil springs,
 * supports and matrix superelements are attached to them. Apply then rewrites beam properties,
 * support conditions and loads without adding anything. Index tables such as BeamRefs, PointNodes,
 * Elements and FrameSupportSources run parallel to the model's arrays or point into them, so both
 * sides must grow together. Spring loads and shifts persist between states and are fed back from
 * solved results by TakeSpringLoads and SetSpringWorkingShift.
 */
#include "PipeFrame.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "Armature.h"
#include "BasePrug.h"
#include "CommonOpor.h"
#include "Compense.h"
#include "Elbow.h"
#include "ElementIterators.h"
#include "Ground.h"
#include "GroundProps.h"
#include "LoadVariant.h"
#include "LinksOpor.h"
#include "MSE.h"
#include "NaprOpor.h"
#include "Nkolc.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Podvesk.h"
#include "Power.h"
#include "Rastag.h"
#include "Reducer.h"
#include "Result.h"
#include "Section.h"
#include "SlideOpor.h"
#include "SoilSprings.h"
#include "SpringSelection.h"
#include "SuperElement.h"
#include "Support.h"
#include "SupportLink.h"

namespace {
// Stored lengths are in millimetres, while the frame works in metres and kN.
constexpr double Milli = 0.001;
constexpr double KiloPerMega = 1000.0; // MPa to kN/m^2
// Also used as a divisor, where a weight in kN has to become a mass in t.
constexpr double Gravity = 9.81;      // t to kN

TVec3 Metres(const CVector3D& p)
{
    return {p.x * Milli, p.y * Milli, p.z * Milli};
}

// Unlike Metres this does not scale: it serves axis directions, which must keep their length.
TVec3 ToVec(const CVector3D& p)
{
    return {p.x, p.y, p.z};
}

// The segment the pipe takes from section i to the next: the one starting
// there, or for a point inside a straight leg the leg's own segment, which
// reaches past it. Null when nothing covers the interval (a data file may
// leave a vertex without its segment).
const TSegment* SegmentOver(const TSuperElement& run, int i)
{
    // The segment that starts at the section wins over one that merely reaches past it.
    if (const TSegment* own = run.GetSection(i)->Segment)
        return own;
    // The nearest earlier segment decides, and the search does not go behind it. With a pipe from
    // section 2 to section 5 and i = 4, the loop passes the empty section 3, finds the pipe at 2
    // and returns it because 5 > 4. Had it ended at 4, the result would be null, as it is for an
    // elbow.
    for (int j = i - 1; j >= 0; --j)
        if (const TSegment* before = run.GetSection(j)->Segment)
            return dynamic_cast<const TElbow*>(before) == nullptr && before->GetEndIndex() > i ? before : nullptr;
    return nullptr;
}

// The working state prefers Er and the others Ex, each falling back on the other when its own is
// zero. With both zero the result is 0, which ApplySegment either replaces by the neighbouring
// tube's modulus or refuses.
double ModulusOf(const TSegment& segment, bool working)
{
    const double e = working ? (segment.Er != 0.0f ? segment.Er : segment.Ex) : (segment.Ex != 0.0f ? segment.Ex : segment.Er);
    return e * KiloPerMega;
}

// Bending flexibility of an elbow, 1.65/h with h = tR/r^2, at least 1.
double ElbowFlexibility(double outer, double wall, double bend, double pressure, double e, bool pressureCorrection)
{
    // The radius of the wall's middle line. For outer 0.219, wall 0.008 and bend 0.3 it is 0.1055,
    // so h is about 0.216 and the factor about 7.65.
    const double r = (outer - wall) / 2;
    // Degenerate dimensions count as a straight pipe; this also keeps the divisions below away
    // from zero.
    if (r <= 0.0 || wall <= 0.0 || bend <= 0.0)
        return 1.0;
    const double h = wall * bend / (r * r);
    double k = 1.65 / h;
    // Internal pressure resists the flattening of the section, so it lowers the flexibility.
    // Pressure and modulus enter as a ratio and must share a unit; the caller passes both in
    // kN/m^2.
    if (pressureCorrection && e > 0.0)
        k /= 1 + 6 * (pressure / e) * std::pow(r / wall, 7.0 / 3.0) * std::pow(bend / r, 1.0 / 3.0);
    // Thick, gently bent elbows with h above 1.65 would otherwise come out stiffer than a straight
    // pipe.
    return std::max(k, 1.0);
}
} // namespace

// Maps state codes 8, 9 and 10 to modes 1, 2 and 3 and all others to 0. It depends on the numeric
// values of the enumeration, so renumbering the states breaks it.
int AdditionalModeOf(ELoadState state)
{
    const int code = static_cast<int>(state);
    return code >= 8 && code <= 10 ? code - 7 : 0;
}

// Returns the pressure in the stored unit, MPa; callers convert it. The additional and test
// pressures are single values of the segment and ignore the variant. A cold state, or a variant
// beyond the segment's list, gives zero.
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

// The cold state is not singled out here as it is for pressure: it returns the variant's
// temperature. ApplySegment keeps it out of the cold state by adding thermal strain just in the
// working, additional and test states.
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

// The order of the steps matters: runs create the numbered frame nodes, matrices and node supports
// look them up, and the spring tables are sized when all supports exist.
TPipeFrame::TPipeFrame(TPipeline& pipeline, bool withMatrixStiffness) : Pipeline(pipeline)
{
    // A pipeline without listed variants is still treated as having one.
    VariantCount = std::max(pipeline.LoadVariants.GetCount(), 1);
    CombinationCount = pipeline.LoadCombinations.GetCount();
    // The two lists differ: any entry in FMSEList is refused, while UMSEList is accepted if the
    // caller asked for matrix stiffness.
    if (pipeline.FMSEList.GetCount() != 0 || (!withMatrixStiffness && pipeline.UMSEList.GetCount() != 0))
        throw ETesvikModel("Матричные суперэлементы не моделируются");
    // Indexed by the pipeline's node number and holding the frame node, or -1 where no run starts
    // or ends at that number.
    std::vector<int>& nodeOfNumber = NodeOfNumber;
    for (TSuperElement* run : pipeline.GetRuns())
        AddRun(*run);
    int k = 0;
    for (const TMSE* mse : pipeline.UMSEList) {
        // Counted before the activity test, so the number in an error message is the position in
        // the whole list, inactive entries included.
        ++k;
        if (mse->Active != 0)
            AddMatrixStiffness(*mse, k);
    }

    // Node supports in the order of the result records, then tees.
    const CResult layout(nullptr, &pipeline);
    for (const std::int32_t number : layout.SupportNodeNumbers) {
        // The record is added before the checks, so a node that has no frame node still keeps its
        // place and later records stay aligned with the layout.
        SupportRecords.emplace_back();
        const TNode* node = pipeline.FindNode(number);
        const auto at = static_cast<std::size_t>(number);
        if (node == nullptr || at >= nodeOfNumber.size() || nodeOfNumber[at] < 0)
            continue;
        // Several supports may sit on one node; they share this record and each adds its own frame
        // support to it.
        for (const TElement* element : node->Elements)
            if (const auto* support = dynamic_cast<const TSupport*>(element))
                AddSupport(*support, nodeOfNumber[at], SupportRecords.back());
    }
    // Each beam end at a tee is coded as twice the result element's index, plus 1 for its far end.
    // If the first run has 5 elements and the second has 3 and ends at the tee, the code is 2 * (5
    // + 3 - 1) + 1 = 15. A run that both starts and ends there is entered twice.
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
    // Sized here because both the run supports and the node supports above can add springs. Shifts
    // stay zero until SetSpringWorkingShift is called.
    SpringShift.assign(Springs.size(), 0.0);
    SpringOfSupport.assign(Model.Supports.size(), -1);
    for (std::size_t i = 0; i < Springs.size(); ++i) {
        Springs[i].Determined = SpringDetermination(*Springs[i].Spring, pipeline);
        Springs[i].Stiffness = Springs[i].Spring->ChainStiffness;
        // The stored working load is the starting value; TakeSpringLoads later replaces it for the
        // springs marked as determined.
        SpringLoads.push_back(Springs[i].Spring->WorkingLoad);
        // The way back from a frame support to its spring, which Apply needs; other supports keep
        // -1.
        SpringOfSupport[static_cast<std::size_t>(Springs[i].FrameSupport)] = static_cast<int>(i);
    }
}

void TPipeFrame::TakeSpringLoads(const std::vector<std::array<double, 6>>& reactions)
{
    // Takes the vertical reaction, component 2, of the spring's frame support as its load. Springs
    // that are not determined keep the load given in the data. The reactions must be indexed like
    // Model.Supports and should come from the state in which the determined springs are held
    // rigid.
    for (std::size_t s = 0; s < Springs.size(); ++s)
        if (Springs[s].Determined != 0)
            SpringLoads[s] = reactions[static_cast<std::size_t>(Springs[s].FrameSupport)][2];
}

// Expands the stored symmetric triangle to a full matrix in pipeline axes and ties it to frame
// nodes. All runs must have been added before, since the nodes are looked up by number.
void TPipeFrame::AddMatrixStiffness(const TMSE& mse, int k)
{
    const auto fail = [k](const std::string& why) {
        throw ETesvikModel("Матричный суперэлемент №" + std::to_string(k) + ": " + why);
    };
    // The stiffness of the first stage, or the first one given.
    const TMSEMatrix* stiffness = nullptr;
    // The first stiffness matrix found is kept until one of stage 1 turns up; after that nothing
    // replaces it. For stages 3, 2, 1 the choice goes from 3 directly to 1.
    for (const auto& matrix : mse.Matrices)
        if (matrix->Type == MSEStiffness && (stiffness == nullptr || (matrix->Second == 1 && stiffness->Second != 1)))
            stiffness = matrix.get();
    if (stiffness == nullptr)
        fail("нет матрицы жесткости");
    const std::size_t order = 6 * mse.Nodes.size();
    // The order must be exactly six per external node: two nodes need 12. The rotation below
    // relies on this when it walks the matrix in blocks of three.
    if (mse.Nodes.empty() || static_cast<std::size_t>(stiffness->N) != order)
        fail("матрица жесткости порядка " + std::to_string(stiffness->N) + " на " + std::to_string(mse.Nodes.size()) +
             " внешних узлов (по 6 степеней свободы)");
    TFrameMatrix matrix;
    for (const TMSENode& node : mse.Nodes) {
        const int at = FrameNodeOfNumber(node.Number);
        if (at < 0)
            fail("узел " + std::to_string(node.Number) + " отсутствует в схеме");
        // The order of this list defines the rows: the node at position m owns rows 6m to 6m + 5
        // of K.
        matrix.Nodes.push_back(at);
    }
    // The superelement's axes turned about X, then Y, then Z of the pipeline
    // (degrees): the columns of R are its axes in the pipeline's.
    double R[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        const double a = mse.Angles[axis] * std::numbers::pi / 180.0;
        const double c = std::cos(a), s = std::sin(a);
        // Cyclic indices give each elementary turn the right-handed sign pattern. For Z, p is 0
        // and q is 1, so a turn of 90 degrees carries the superelement's X axis onto the
        // pipeline's Y.
        const int p = (axis + 1) % 3, q = (axis + 2) % 3;
        double turn[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        turn[axis][axis] = 1.0;
        turn[p][p] = c;
        turn[p][q] = -s;
        turn[q][p] = s;
        turn[q][q] = c;
        double next[3][3];
        // Each new turn multiplies from the left, since it is about a fixed pipeline axis and not
        // an already turned one. The result is built in a separate array because the product still
        // reads the old R.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                next[i][j] = turn[i][0] * R[0][j] + turn[i][1] * R[1][j] + turn[i][2] * R[2][j];
        std::copy(&next[0][0], &next[0][0] + 9, &R[0][0]);
    }
    const auto n = static_cast<std::int32_t>(order);
    const auto local = [&](std::size_t i, std::size_t j) {
        // Just one triangle is stored, so the index pair is sorted first; (7, 2) and (2, 7) read
        // the same entry. The scale is applied at each read and the stored matrix stays as it was.
        const auto a = static_cast<std::int32_t>(std::min(i, j)), b = static_cast<std::int32_t>(std::max(i, j));
        return (*stiffness)[TMSEMatrix::TriangleIndex(n, a, b)] * mse.ScaleStiff;
    };
    // K = Q K' Q^T with Q the block diagonal of R.
    matrix.K.assign(order * order, 0.0);
    // The product is formed in two passes, first K' Q^T and then Q times that. Because Q is block
    // diagonal, each entry needs three terms instead of a sum over the whole order.
    std::vector<double> KQt(order * order, 0.0);
    for (std::size_t i = 0; i < order; ++i)
        for (std::size_t j = 0; j < order; ++j) {
            // The start of the triple that column j belongs to: j = 4 gives block 3 and row 1 of
            // R.
            const std::size_t block = j / 3 * 3;
            double sum = 0.0;
            for (std::size_t m = 0; m < 3; ++m)
                sum += local(i, block + m) * R[j % 3][m];
            KQt[i * order + j] = sum;
        }
    for (std::size_t i = 0; i < order; ++i)
        for (std::size_t j = 0; j < order; ++j) {
            const std::size_t block = i / 3 * 3;
            double sum = 0.0;
            for (std::size_t m = 0; m < 3; ++m)
                sum += R[i % 3][m] * KQt[(block + m) * order + j];
            matrix.K[i * order + j] = sum;
        }
    Model.Matrices.push_back(std::move(matrix));
}

// Places grows together with Model.Nodes, which is what lets DescribeNode find the place of a node
// by its index. Nodes added to the model in another way would shift the two apart. A negative
// section is the complement of the section that precedes a point inside an elbow.
int TPipeFrame::NodeAt(const TVec3& x, int run, int section)
{
    Places.push_back({run, section});
    return Model.AddNode(x);
}

// Turns one run into nodes, beams and result points, then adds its soil and supports. Runs must be
// added in the order of GetRuns, because Apply finds their elements and points again by counting
// through the runs in that order.
void TPipeFrame::AddRun(TSuperElement& run)
{
    // The arc points are never stored: the geometry update makes them.
    run.UpdateGeometry();
    std::vector<int>& nodeOfNumber = NodeOfNumber;
    const int count = run.GetSectionCount();
    if (count < 2)
        throw ETesvikModel("Участок " + std::to_string(run.GetNumber()) + ": меньше двух сечений");
    // Runs that meet at a numbered node share one frame node, which is what joins them; the first
    // run to arrive sets its coordinates. A negative number marks an end with no node, which gets
    // a frame node of its own.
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
    // Marks where this run's beams and points begin, for the soil and the supports further down.
    const std::size_t firstBeam = Model.Beams.size();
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
    // Beams and BeamRefs are extended together so that one index serves both. The length recorded
    // here is the beam's own; for a straight segment it is replaced below by the length of the
    // whole segment.
    auto addBeam = [&](int a, int b, const TSegment* segment, bool elbow, double radius) {
        const TVec3& x = Model.Nodes[static_cast<std::size_t>(a)].X;
        const TVec3& y = Model.Nodes[static_cast<std::size_t>(b)].X;
        const double length = std::hypot(y[0] - x[0], y[1] - x[1], y[2] - x[2]);
        // Written as a negated comparison so that a length that is not a number is refused as
        // well. Later code divides by this length without testing it.
        if (!(length > 1e-6))
            throw ETesvikModel(DescribeNode(a) + ": элемент нулевой длины");
        TFrameBeam beam;
        beam.Node1 = a;
        beam.Node2 = b;
        Model.Beams.push_back(beam);
        BeamRefs.push_back({segment, elbow, radius, 0.0, 1.0, length});
    };
    for (int i = 0; i < count; ++i) {
        // Each section is one result point, and an elbow adds three more below. The last section
        // adds its point but starts no element.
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
                // An elbow makes four result elements, each a chain of ChordsPerQuarter beams,
                // while a straight interval makes one element of one beam.
                Elements.push_back({static_cast<int>(Model.Beams.size()), ChordsPerQuarter});
                for (int c = 1; c <= ChordsPerQuarter; ++c) {
                    const int k = quarter * ChordsPerQuarter + c;
                    // The last chord ends on the next section's existing node; a new node there
                    // would leave the elbow unconnected. The inner nodes carry ~i, so section 3 is
                    // recorded as -4.
                    const int node = k == 4 * ChordsPerQuarter ? next : NodeAt(Metres(arc[static_cast<std::size_t>(k)]), run.GetNumber(), ~i);
                    addBeam(previous, node, segment, true, elbow->R * Milli);
                    previous = node;
                }
                // The end of the fourth quarter is the next section, which the outer loop adds on
                // its next turn. The point two after the elbow's start is therefore its middle.
                if (quarter < 3)
                    PointNodes.push_back(previous);
            }
        } else {
            Elements.push_back({static_cast<int>(Model.Beams.size()), 1});
            addBeam(sectionNodes[static_cast<std::size_t>(i)], next, segment, false, 0.0);
            // Where the beam lies on its segment, which may span several.
            const int first = std::clamp(segment->GetStartIndex(), 0, count - 1);
            const int last = std::clamp(segment->GetEndIndex(), first, count - 1);
            const TVec3 a = Metres(run.GetSection(first)->Coordinates);
            const TVec3 z = Metres(run.GetSection(last)->Coordinates);
            auto distance = [&](const TVec3& x) { return std::hypot(x[0] - a[0], x[1] - a[1], x[2] - a[2]); };
            TPipeBeamRef& ref = BeamRefs.back();
            // The segment's full length, not the beam's: weights given for a whole fitting are
            // spread over it.
            ref.SegmentLength = distance(z);
            if (ref.SegmentLength > 0.0) {
                // From and To are the beam's ends as fractions of the segment. On a segment 10 m
                // long, a beam between points at 4 m and 7 m gets 0.4 and 0.7. A reducer uses them
                // to interpolate its diameter and wall.
                ref.From = std::clamp(distance(Metres(run.GetSection(i)->Coordinates)) / ref.SegmentLength, 0.0, 1.0);
                ref.To = std::clamp(distance(Metres(run.GetSection(i + 1)->Coordinates)) / ref.SegmentLength, 0.0, 1.0);
            }
        }
    }
    // A valve with a stem has its mass point in the middle.
    for (int i = 0; i + 1 < count; ++i) {
        const auto* valve = dynamic_cast<const TArmature*>(run.GetSection(i)->Segment);
        const TSection* middle = valve != nullptr && valve->HasStem != 0 ? valve->FindMiddlePoint() : nullptr;
        // The middle has to be a section after the valve's start and within the run. Otherwise the
        // valve is not listed, and MassPerLength spreads its mass along its beams instead.
        if (middle != nullptr && middle->GetIndex() > i && middle->GetIndex() < count)
            ValveMiddles.push_back({valve, sectionNodes[static_cast<std::size_t>(middle->GetIndex())]});
    }
    // Soil comes after the beams are complete, since it reads their nodes, segments and
    // neighbouring tubes.
    if (run.HasSoil())
        AddSoil(run, firstBeam);
    // Supports on the run, in the run's order.
    int cursor = RestartIteration;
    while (const TSupport* support = run.NextSupport(&cursor)) {
        // A record is made for each support, even one that cannot be placed and stays empty, so
        // the records keep the order of the supports.
        SupportRecords.emplace_back();
        const TSection* section = support->GetSection();
        if (section == nullptr)
            continue;
        const int index = section->GetIndex();
        // A negative index is the complement of an elbow's start section and means the elbow's
        // middle. Index -4 becomes section 3, and adding 2 moves past two quarters of the arc.
        int point = index >= 0 ? run.ResultPointOfSection(index, 0) : run.ResultPointOfSection(~index, 0) + 2;
        if (point < 0 || firstPoint + point >= static_cast<int>(PointNodes.size()))
            continue;
        const std::size_t before = Springs.size();
        AddSupport(*support, PointNodes[static_cast<std::size_t>(firstPoint + point)], SupportRecords.back());
        // AddSupport does not know the run, so the place of a spring it has just added is filled
        // in here. The loop does nothing for other supports.
        for (std::size_t s = before; s < Springs.size(); ++s) {
            Springs[s].RunNumber = run.GetNumber();
            Springs[s].SectionIndex = index;
        }
    }
}

namespace {
// Needed before the bounds in SoilDataOf, because std::max and std::clamp with the value as first
// argument would let a NaN through.
double Finite(float v)
{
    return std::isfinite(v) ? static_cast<double>(v) : 0.0;
}

TSoilData SoilDataOf(const TGroundProps& props)
{
    TSoilData soil;
    soil.Phi = std::clamp(Finite(props.PHI), 0.0, 60.0);
    // Cohesion goes from MPa to kN/m^2 and density to unit weight: a RHO of 1.8 gives 17.658
    // kN/m^3. Negative values count as zero, and the friction angle is held between 0 and 60
    // degrees. The axial modulus is passed on in its stored unit.
    soil.Cohesion = std::max(Finite(props.S), 0.0) * KiloPerMega;
    soil.Gamma = std::max(Finite(props.RHO), 0.0) * Gravity;
    soil.AxialModulus = std::max(Finite(props.C), 0.0);
    return soil;
}
} // namespace

// Each buried beam rests on soil springs lumped at its two ends, half its
// length each, in its own axes: along it, across it horizontally, and
// vertical (up positive). The depth of the axis is the backfill height
// over the pipe, H1 at the segment's start to H2 at its end, plus D/2.
void TPipeFrame::AddSoil(const TSuperElement& run, std::size_t firstBeam)
{
    // Starting at firstBeam limits the work to the run just added; starting at zero would give
    // earlier runs their springs twice.
    for (std::size_t b = firstBeam; b < Model.Beams.size(); ++b) {
        const TSegment& segment = *BeamRefs[b].Segment;
        const TGround* ground = segment.FindGround();
        if (ground == nullptr || ground->GrnExist == 0)
            continue;
        auto record = [&](std::int32_t number) -> const TGroundProps* {
            // Ground numbers count from 1, so 1 reads entry 0. Zero and numbers past the list mean
            // that the soil is not given.
            return number >= 1 && number <= Pipeline.GroundPropsList.GetCount() ? Pipeline.GetGroundProps(number - 1) : nullptr;
        };
        const TGroundProps* backfill = record(ground->GrnZ);
        const TGroundProps* side = record(ground->GrnB);
        const TGroundProps* base = record(ground->GrnO);
        // A missing soil is replaced instead of refused: the backfill falls back on the side soil
        // and then the base, while a missing side or base takes the backfill's data. An error is
        // raised when none of the three is given.
        const TGroundProps* any = backfill != nullptr ? backfill : side != nullptr ? side : base;
        if (any == nullptr)
            throw ETesvikModel("Участок " + std::to_string(run.GetNumber()) + ", сечение " +
                               std::to_string(segment.GetStartSection()->GetIndex()) + ": грунт не задан в списке грунтов");
        const TSoilData fill = SoilDataOf(backfill != nullptr ? *backfill : *any);
        const TSoilData beside = side != nullptr ? SoilDataOf(*side) : fill;
        const TSoilData under = base != nullptr ? SoilDataOf(*base) : fill;

        const TFrameBeam& beam = Model.Beams[b];
        const TVec3& p1 = Model.Nodes[static_cast<std::size_t>(beam.Node1)].X;
        const TVec3& p2 = Model.Nodes[static_cast<std::size_t>(beam.Node2)].X;
        const TVec3 d{p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
        const double length = std::hypot(d[0], d[1], d[2]);
        const TVec3 axial{d[0] / length, d[1] / length, d[2] / length};
        // Up across the beam; on a vertical pipe X stands in for it.
        TVec3 up{-axial[2] * axial[0], -axial[2] * axial[1], 1.0 - axial[2] * axial[2]};
        if (std::hypot(up[0], up[1], up[2]) < 1e-3)
            up = {1.0 - axial[0] * axial[0], -axial[0] * axial[1], -axial[0] * axial[2]};
        const double n = std::hypot(up[0], up[1], up[2]);
        up = {up[0] / n, up[1] / n, up[2] / n};
        // Up crossed with axial, which makes axial, lateral and up a right-handed set. For a pipe
        // along X the lateral axis is Y.
        const TVec3 lateral{up[1] * axial[2] - up[2] * axial[1], up[2] * axial[0] - up[0] * axial[2], up[0] * axial[1] - up[1] * axial[0]};

        // Depth at the beam's middle, by its place between the segment's ends.
        // A fitting on a buried run takes the tube beside it.
        const auto* pipe = dynamic_cast<const TPipe*>(&segment);
        const double outer = pipe != nullptr ? pipe->Dh * Milli : NeighbourTube(b).Outer;
        const TSection* start = segment.GetStartSection();
        const TSection* end = segment.GetEndSection();
        // The middle of the segment is assumed when its end sections are not both known or
        // coincide.
        double t = 0.5;
        if (start != nullptr && end != nullptr) {
            const TVec3 a = Metres(start->Coordinates), e = Metres(end->Coordinates);
            const double span = std::hypot(e[0] - a[0], e[1] - a[1], e[2] - a[2]);
            const TVec3 mid{(p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2, (p1[2] + p2[2]) / 2};
            if (span > 0.0)
                t = std::clamp(std::hypot(mid[0] - a[0], mid[1] - a[1], mid[2] - a[2]) / span, 0.0, 1.0);
        }
        // Linear between the two backfill heights: 1000 mm and 2000 mm at t = 0.25 give 1.25 m.
        // For a pipe 0.5 m across the axis then lies at 1.5 m. A negative height counts as no
        // cover.
        const double cover = ((1 - t) * Finite(ground->H1) + t * Finite(ground->H2)) * Milli;
        const TSoilSpringSet set = BuriedPipeSprings(outer, std::max(cover, 0.0) + outer / 2, fill, beside, under);

        // A node between two beams receives an entry from each, and together they carry the soil
        // of both halves.
        for (const int node : {beam.Node1, beam.Node2}) {
            TFrameSoil soil;
            soil.Node = node;
            soil.Axes = {axial, lateral, up};
            const double share = length / 2;
            // Torsion: the axial resistance acting round the surface.
            const double r = outer / 2;
            // Twist times r is the surface movement, and force times r is the torque, so the
            // stiffness takes r twice and the limit below takes it once. Plus and minus differ
            // just in the vertical, where soil above and below the pipe resists differently.
            soil.StiffPlus = {set.AxialStiff * share, set.LateralStiff * share, set.UpStiff * share, set.AxialStiff * share * r * r};
            soil.StiffMinus = {set.AxialStiff * share, set.LateralStiff * share, set.DownStiff * share, set.AxialStiff * share * r * r};
            soil.LimitPlus = {set.AxialLimit * share, set.LateralLimit * share, set.UpLimit * share, set.AxialLimit * share * r};
            soil.LimitMinus = {set.AxialLimit * share, set.LateralLimit * share, set.DownLimit * share, set.AxialLimit * share * r};
            Model.Soil.push_back(soil);
            // Kept parallel to Model.Soil, one run number for each entry.
            SoilRuns.push_back(run.GetNumber());
        }
    }
}

// TypTre at zero switches friction off altogether. The test has its own switch, the working and
// additional states have friction, and the remaining states go without it.
bool TPipeFrame::FrictionIn(ELoadState state) const
{
    if (Pipeline.TypTre == 0)
        return false;
    if (state == ELoadState::Test)
        return Pipeline.uTrenIsp != 0;
    return state == ELoadState::Working || AdditionalModeOf(state) != 0;
}

// Creates a frame support with nothing but its node; Apply fills in the conditions from the source
// support for each state. The index is taken before the push, so it is the position the new
// support is about to get.
void TPipeFrame::AddSupport(const TSupport& support, int node, TSupportRecord& record)
{
    TFrameSupport frame;
    frame.Node = node;
    record.FrameSupports.push_back(static_cast<int>(Model.Supports.size()));
    // Stays set once a guide has been met, whatever supports are added to the record after it.
    record.OwnAxes = record.OwnAxes || dynamic_cast<const TNaprOpor*>(&support) != nullptr;
    if (const auto* spring = dynamic_cast<const TBasePrug*>(&support))
        Springs.push_back({spring, static_cast<int>(Model.Supports.size()), 0, 0});
    Model.Supports.push_back(frame);
    // Parallel to Model.Supports; Apply reads the source support at the same index.
    FrameSupportSources.push_back(&support);
}

// Stores how far each spring's pipe end moved vertically relative to the structure that holds it.
// Apply must not have been called for another state since u was solved, because the structure's
// movement is read from the support and Apply overwrites it.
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
    // Undoes the complement used for nodes inside an elbow: -4 is reported as section 3.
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
    // A variant beyond the list uses the last set given; an empty list leaves the displacements as
    // they were. Translations go from millimetres to metres, and rotations are taken as stored.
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
            // As with displacements, the last stiffness serves later variants. An elastic link
            // without any value gets zero and so holds nothing.
            const int j = std::min(variant, link.Pairs().GetCount() - 1);
            frame.Stiff[i] = j >= 0 ? link.Pairs().GetData()[j].Stiff : 0.0;
        } else {
            // A link that is neither rigid nor elastic leaves its direction free, and its one-way
            // code and gaps are not read.
            continue;
        }
        const double scale = d < 3 ? Milli : 1.0;
        frame.Oneway[i] = link.Oneway == 1 || link.Oneway == 2 ? link.Oneway : 0;
        // A negative gap counts as zero, and so does one that is not a number, because std::max
        // returns its first argument when the comparison fails. A gap of 5 becomes 0.005 m for a
        // translation and stays 5 for a rotation.
        frame.GapPlus[i] = std::max(0.0f, link.Gap1) * scale;
        frame.GapMinus[i] = std::max(0.0f, link.Gap2) * scale;
    }
    if (movements)
        SetDisplacements(links.Displacements, variant, frame);
}

// Every other support through its general-support image: a stiffness of 1
// is rigid, another elastic, 0 free; one-way in Z.
void TPipeFrame::SetFromGeneralImage(const TSupport& support, int variant, bool movements, bool friction, TFrameSupport& frame)
{
    TCommonOpor image;
    // Set ahead of the filling, so the image has the variant count when the support writes into
    // it.
    image.SetVariantCount(VariantCount);
    support.FillCommonOpor(&image);
    if (movements)
        SetDisplacements(image.Displacements, variant, frame);
    // The image of the sliding and the guide support is the project file's,
    // not their mechanics: they are held here direction by direction.
    if (dynamic_cast<const TSlideOpor*>(&support) != nullptr || dynamic_cast<const TNaprOpor*>(&support) != nullptr) {
        // Just the displacements and the one-way flag are used from the image here; its
        // stiffnesses are ignored.
        SetRest(support, image.Oneway != 0, friction, frame);
        return;
    }
    // Without local or turned axes the frame support keeps the axes it was created with.
    if (support.UsesLocalAxes() || support.HasTurnedAxes())
        SetAxesOf(support, frame);
    const int v = std::min(variant, image.Stiffness.GetCount() - 1);
    for (int d = 0; d < 6 && v >= 0; ++d) {
        const float k = image.Stiffness.At(v).Values[d];
        frame.Rigid[static_cast<std::size_t>(d)] = k == 1.0f;
        // Exactly one of the two forms is used: a stored 1 sets the rigid flag and zero stiffness,
        // while 250 leaves the flag off and gives a stiffness of 250.
        frame.Stiff[static_cast<std::size_t>(d)] = k == 1.0f ? 0.0 : k;
    }
    // A rigid hanger only pulls: it holds the pipe up as a rest does.
    if (image.Oneway != 0 || dynamic_cast<const TPodvesk*>(&support) != nullptr)
        frame.Oneway[2] = 1;
}

// A sliding support holds the pipe vertically (its z axis) and lets it slide
// in the plane; a guide holds it across its axis (the first two place axes),
// free along it. A one-sided rest only pushes up, so the pipe may lift off.
// With friction, a sliding support resists sliding along and across the pipe
// (its x and y axes), a guide along the pipe (its third axis).
void TPipeFrame::SetRest(const TSupport& support, bool oneSided, bool friction, TFrameSupport& frame)
{
    SetAxesOf(support, frame);
    const bool guide = dynamic_cast<const TNaprOpor*>(&support) != nullptr;
    int vertical = 2;
    if (guide) {
        frame.Rigid[0] = frame.Rigid[1] = true;
        // Picks whichever of the guide's two holding axes lies closer to the vertical, since that
        // is the one a one-sided guide can lift off from.
        vertical = std::fabs(frame.Axes[0][2]) >= std::fabs(frame.Axes[1][2]) ? 0 : 1;
    } else {
        frame.Rigid[2] = true;
    }
    // On a vertical pipe a guide has no up and down.
    const double up = frame.Axes[static_cast<std::size_t>(vertical)][2];
    // The code follows the direction of the axis, so the support pushes up either way: 1 when the
    // axis points up, 2 when it points down.
    if (oneSided && std::fabs(up) > 1e-3)
        frame.Oneway[static_cast<std::size_t>(vertical)] = up > 0.0 ? 1 : 2;
    if (!friction)
        return;
    // A friction coefficient that is negative or not a number means no friction.
    auto coefficient = [](float v) { return std::isfinite(v) && v > 0.0f ? static_cast<double>(v) : 0.0; };
    if (const auto* napr = dynamic_cast<const TNaprOpor*>(&support)) {
        // A guide slides in one direction, so its second coefficient is zero and the second slide
        // axis merely fills the pair.
        frame.Mu = {coefficient(napr->Ktr), 0.0};
        frame.SlideAxes = {frame.Axes[2], frame.Axes[0]};
    } else if (const auto* slide = dynamic_cast<const TSlideOpor*>(&support)) {
        frame.Mu = {coefficient(slide->Ktr1), coefficient(slide->Ktr2)};
        frame.SlideAxes = {frame.Axes[0], frame.Axes[1]};
    }
}

namespace {
// A rigid piece is this much stiffer than the tube whose section it takes:
// its own flexibility stays far below the pipe's, its conditioning sound.
constexpr double RigidFactor = 1.0e4;

// A stored value that is not given (its bit pattern a NaN) counts as 0.
double Given(float v)
{
    return std::isfinite(v) ? static_cast<double>(v) : 0.0;
}

// Weights of a reducer, valve or joint (kN): material, insulation.
bool FittingWeights(const TSegment& segment, double& material, double& insulation)
{
    // These weights are for the whole fitting, so callers divide them by the segment's length. For
    // other segment kinds the result is false and the outputs are left untouched, which is why
    // callers start them at zero.
    if (const auto* r = dynamic_cast<const TReducer*>(&segment)) {
        material = Given(r->Wmat);
        insulation = Given(r->Wiso);
    } else if (const auto* v = dynamic_cast<const TArmature*>(&segment)) {
        material = Given(v->Wmat);
        insulation = Given(v->Wiso);
    } else if (const auto* j = dynamic_cast<const TCompense*>(&segment)) {
        material = Given(j->Wmat);
        insulation = Given(j->Wiso);
    } else {
        return false;
    }
    return true;
}

// The value is per metre for a pipe but the whole content for a fitting. The caller has to know
// which it holds and divide by the length in the second case.
double ProductWeight(const TSegment& segment, int variant)
{
    return variant < segment.Loads.GetCount() ? Given(segment.Loads[variant].PipeQpro) : 0.0;
}

// The segment's local X' for an axis z, turned about z by the angle in
// degrees: across a run in plan it lies horizontal, on a vertical run along
// global X.
TVec3 SegmentAcross(const TVec3& zIn, double degrees)
{
    // The axis need not be of unit length but must not be zero.
    const double n = std::hypot(zIn[0], zIn[1], zIn[2]);
    const TVec3 z{zIn[0] / n, zIn[1] / n, zIn[2] / n};
    TVec3 x;
    if (std::fabs(z[1]) > 0.001) {
        x = {z[1], -z[0], 0.0};
        // Keeps the global X component from being negative, so two runs in opposite directions
        // that are not along X get the same starting axis.
        if (x[0] < 0.0)
            x = {-x[0], -x[1], 0.0};
    } else if (std::fabs(z[0]) < 0.001) {
        x = {1.0, 0.0, 0.0};
    } else {
        x = {0.0, z[0], 0.0};
    }
    const double m = std::hypot(x[0], x[1], x[2]);
    x = {x[0] / m, x[1] / m, x[2] / m};
    // z crossed with x, so a positive angle turns by the right-hand rule. For an axis along X the
    // start is (0, 1, 0), and 90 degrees turn it to (0, 0, 1).
    const TVec3 y{z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    const double a = degrees * std::numbers::pi / 180.0;
    return {std::cos(a) * x[0] + std::sin(a) * y[0], std::cos(a) * x[1] + std::sin(a) * y[1], std::cos(a) * x[2] + std::sin(a) * y[2]};
}
} // namespace

// Looks back along the run from the segment's start for the nearest pipe or reducer, and forward
// from its end if there is none. It does not cross into other runs, and throws when the run offers
// no tube.
TPipeFrame::TNeighbourTube TPipeFrame::NeighbourTube(std::size_t beam) const
{
    const TSegment& segment = *BeamRefs[beam].Segment;
    const TSection* start = segment.GetStartSection();
    const TSuperElement* run = start != nullptr ? start->GetRun() : nullptr;
    if (run != nullptr) {
        const int count = run->GetSectionCount();
        auto tubeOf = [](const TSegment* s, bool before, TNeighbourTube& out) {
            // A section without a segment passes a null pointer, for which both casts give null,
            // so it is simply skipped.
            if (const auto* pipe = dynamic_cast<const TPipe*>(s)) {
                out = {s, pipe->Dh * Milli, pipe->S * Milli};
                return true;
            }
            if (const auto* reducer = dynamic_cast<const TReducer*>(s)) {
                // A reducer lends the end that faces the element: its second diameter and wall
                // when it lies before, its first when it lies after.
                out = before ? TNeighbourTube{s, reducer->Dh2 * Milli, reducer->S2 * Milli}
                             : TNeighbourTube{s, reducer->Dh1 * Milli, reducer->S1 * Milli};
                return true;
            }
            return false;
        };
        TNeighbourTube out;
        for (int i = segment.GetStartIndex() - 1; i >= 0 && i < count; --i)
            if (tubeOf(run->GetSection(i)->Segment, true, out))
                return out;
        for (int i = std::max(segment.GetEndIndex(), 0); i < count; ++i)
            if (tubeOf(run->GetSection(i)->Segment, false, out))
                return out;
    }
    throw ETesvikModel(DescribeNode(Model.Beams[beam].Node1) + ": нет данных трубы рядом с элементом");
}

// Gives t/m, from weights in kN. The load factors that ApplySegment applies to weights are left
// out here, so this is the plain mass.
double TPipeFrame::MassPerLength(std::size_t beam, int variant) const
{
    const TPipeBeamRef& ref = BeamRefs[beam];
    const TSegment& segment = *ref.Segment;
    if (const auto* pipe = dynamic_cast<const TPipe*>(&segment))
        return (Given(pipe->Qmat) + Given(pipe->Qiso) + ProductWeight(segment, variant)) / Gravity;
    if (const auto* section = dynamic_cast<const TNkolc*>(&segment))
        return Given(section->Qmat) / Gravity;
    double material = 0.0, insulation = 0.0;
    if (!FittingWeights(segment, material, insulation) || !(ref.SegmentLength > 0.0))
        return 0.0;
    // A valve listed here is lumped at its middle by NodeMasses; spreading it as well would count
    // its mass twice.
    for (const TValveMiddle& middle : ValveMiddles)
        if (middle.Valve == &segment)
            return 0.0;
    return (material + insulation + ProductWeight(segment, variant)) / ref.SegmentLength / Gravity;
}

std::vector<TNodeMass> TPipeFrame::NodeMasses(int variant) const
{
    std::vector<TNodeMass> out;
    for (const TValveMiddle& middle : ValveMiddles) {
        const TArmature& valve = *middle.Valve;
        // The valve's body, insulation and medium act at the middle point itself and add no
        // rotational inertia.
        const double own = (Given(valve.Wmat) + Given(valve.Wiso) + ProductWeight(valve, variant)) / Gravity;
        // The stem about the middle point, at its centre of mass.
        const double m = Given(valve.Wstok) / Gravity;
        const double x = Given(valve.Xstok[0]) * Milli, y = Given(valve.Xstok[1]) * Milli, z = Given(valve.Xstok[2]) * Milli;
        // Three translational masses, then the stem's moments of inertia about the global axes. A
        // stem of 0.981 kN has a mass of 0.1 t; with its centre 0.5 m above the middle it gives
        // 0.025 about X and Y and zero about Z.
        out.push_back({middle.Node, {own + m, own + m, own + m, m * (y * y + z * z), m * (x * x + z * z), m * (x * x + y * y)}});
    }
    return out;
}

// Rebuilds one beam from its segment for the given variant and state: stiffness first, then
// distributed load and free strain.
void TPipeFrame::ApplySegment(std::size_t b, int variant, ELoadState state)
{
    const bool test = state == ELoadState::Test;
    // The test runs cold, under its own pressure, temperature and medium.
    const bool working = state != ELoadState::Cold && !test;
    const bool all = state == ELoadState::Working || AdditionalModeOf(state) != 0;
    // The cold state carries the medium's weight only when uPro asks for it.
    const bool medium = state != ELoadState::Cold || Pipeline.uPro != 0;
    const bool pressure = working || test;
    TFrameBeam& beam = Model.Beams[b];
    {
        // Starting from a fresh beam clears what the previous state left, including the offsets of
        // cold springs. Apply must therefore set those offsets after this call.
        TFrameBeam fresh;
        fresh.Node1 = beam.Node1;
        fresh.Node2 = beam.Node2;
        beam = fresh;
    }
    const TPipeBeamRef& ref = BeamRefs[b];
    const TSegment& segment = *ref.Segment;
    const TSegmentLoad* load = segment.Loads.GetCount() > variant ? &segment.Loads[variant] : nullptr;
    // Pressure and temperature tolerate a variant without data, but the weight factors below
    // cannot do without it.
    if (load == nullptr)
        throw ETesvikModel(DescribeNode(beam.Node1) + ": нет данных режима");
    const TVec3& x1 = Model.Nodes[static_cast<std::size_t>(beam.Node1)].X;
    const TVec3& x2 = Model.Nodes[static_cast<std::size_t>(beam.Node2)].X;
    const TVec3 axis{x2[0] - x1[0], x2[1] - x1[1], x2[2] - x1[2]};
    auto refuse = [&](const char* what) { throw ETesvikModel(DescribeNode(beam.Node1) + ": " + what); };
    beam.E = ModulusOf(segment, working);
    // A Poisson's ratio outside the open range from 0 to 0.5 is taken as 0.3.
    beam.Nu = segment.Puass > 0.0f && segment.Puass < 0.5f ? segment.Puass : 0.3;
    const double p = pressure ? PressureIn(segment, variant, state) * KiloPerMega : 0.0;
    // Meant for fittings, where it is a whole weight and is divided by the length further down. A
    // pipe adds its medium per metre on its own.
    const double medium1 = medium ? ProductWeight(segment, variant) * load->Kpro : 0.0;
    double q = 0.0;        // weight, kN/m
    double boreSquare = 0.0; // mean square of the bore, m^2: the test medium
    double pressureD = 0.0, pressureS = 0.0; // the tube the pressure stretches
    bool thermal = true;
    const auto* pipe = dynamic_cast<const TPipe*>(&segment);
    const auto* reducer = dynamic_cast<const TReducer*>(&segment);
    const auto* section = dynamic_cast<const TNkolc*>(&segment);
    const auto* joint = dynamic_cast<const TCompense*>(&segment);
    const auto* valve = dynamic_cast<const TArmature*>(&segment);
    if (pipe != nullptr) {
        beam.Outer = pipe->Dh * Milli;
        beam.Wall = pipe->S * Milli;
        // The first three tests are negated so that values that are not numbers are refused too.
        // The last refuses a wall thicker than the radius.
        if (!(beam.E > 0.0) || !(beam.Outer > 0.0) || !(beam.Wall > 0.0) || beam.Wall * 2 > beam.Outer)
            refuse("неверные размеры или модуль упругости");
        beam.Flex = ref.Elbow ? ElbowFlexibility(beam.Outer, beam.Wall, ref.BendRadius, p, beam.E, Pipeline.uRazgibGib != 0) : 1.0;
        q = pipe->Qmat * load->Kmat + pipe->Qiso * load->Kiso + (medium ? load->PipeQpro * load->Kpro : 0.0);
        const double bore = beam.Outer - 2 * beam.Wall;
        boreSquare = bore * bore;
        pressureD = beam.Outer;
        pressureS = beam.Wall;
    } else if (reducer != nullptr) {
        // The cone's diameter and wall at the beam's two ends.
        const double D1 = reducer->Dh1 * Milli, D2 = reducer->Dh2 * Milli;
        const double S1 = reducer->S1 * Milli, S2 = reducer->S2 * Milli;
        if (!(beam.E > 0.0) || !(D1 > 0.0) || !(D2 > 0.0) || !(S1 > 0.0) || !(S2 > 0.0) || S1 * 2 > D1 || S2 * 2 > D2)
            refuse("неверные размеры или модуль упругости перехода");
        // The cone is linear between its ends. Going from 0.3 to 0.2, a beam with From 0.5 and To
        // 1 runs from 0.25 to 0.2.
        beam.Outer = D1 + ref.From * (D2 - D1);
        beam.Wall = S1 + ref.From * (S2 - S1);
        beam.Outer2 = D1 + ref.To * (D2 - D1);
        beam.Wall2 = S1 + ref.To * (S2 - S1);
        const double d1 = beam.Outer - 2 * beam.Wall, d2 = beam.Outer2 - 2 * beam.Wall2;
        // The exact mean of the square of a bore that varies linearly. Bores of 0.2 and 0.1 give
        // 0.0233, while squaring the mean bore would give 0.0225.
        boreSquare = (d1 * d1 + d1 * d2 + d2 * d2) / 3;
        pressureD = (beam.Outer + beam.Outer2) / 2;
        pressureS = (beam.Wall + beam.Wall2) / 2;
    } else if (section != nullptr) {
        // This branch sets neither the bore nor the pressure diameter, so such a section gets no
        // extra test medium and no pressure strain.
        beam.HasSection = true;
        beam.Section = {Given(section->Area), Given(section->Ix), Given(section->Iy), Given(section->Ik),
                        Given(section->ShearX) * Given(section->Area), Given(section->ShearY) * Given(section->Area)};
        if (!(beam.E > 0.0) || !(beam.Section.A > 0.0) || !(beam.Section.Iy > 0.0) || !(beam.Section.Iz > 0.0) || !(beam.Section.J > 0.0))
            refuse("неверные характеристики некольцевого сечения или модуль упругости");
        beam.Across = SegmentAcross(axis, Given(section->Angle));
        q = Given(section->Qmat) * load->Kmat;
    } else {
        // Valves, rigid elements and joints take the section of the tube
        // next to them for their stresses, the first two for their stiffness.
        const TNeighbourTube tube = NeighbourTube(b);
        beam.Outer = tube.Outer;
        beam.Wall = tube.Wall;
        // The element's own modulus and Poisson's ratio come first; the neighbouring tube's are
        // used when they are not given.
        if (!(beam.E > 0.0))
            beam.E = ModulusOf(*tube.Segment, working);
        if (!(segment.Puass > 0.0f && segment.Puass < 0.5f) && tube.Segment->Puass > 0.0f && tube.Segment->Puass < 0.5f)
            beam.Nu = tube.Segment->Puass;
        const double bore = beam.Outer - 2 * beam.Wall;
        boreSquare = valve != nullptr ? bore * bore : 0.0;
        if (joint != nullptr) {
            beam.IsSpring = true;
            // A joint is modelled by its stiffnesses alone and takes no thermal strain.
            thermal = false;
            const int count = static_cast<int>(joint->Stiffness.size());
            if (count == 0)
                refuse("у компенсатора нет жесткостей");
            const TCompenseStiffness& k = joint->Stiffness[static_cast<std::size_t>(std::min(variant, count - 1))];
            const std::int32_t type = joint->Type;
            // A stiffness counts only if the joint's type has the matching bit; in the other
            // directions it is zero. A missing or negative value is zero as well.
            auto acting = [&](std::int32_t bit, float value) { return (type & bit) != 0 ? std::max(Given(value), 0.0) : 0.0; };
            beam.Spring = {acting(CompensatorAxial, k.Tension),  acting(CompensatorLateral, k.ShearX),
                           acting(CompensatorLateral, k.ShearY), acting(CompensatorTorsion, k.Torsion),
                           acting(CompensatorAngular, k.BendX),  acting(CompensatorAngular, k.BendY)};
            beam.Across = SegmentAcross(axis, Given(joint->Angle));
        } else {
            if (!(beam.E > 0.0) || !(beam.Outer > 0.0) || !(beam.Wall > 0.0) || beam.Wall * 2 > beam.Outer)
                refuse("неверные размеры или модуль упругости трубы рядом с элементом");
            beam.Rigidity = RigidFactor;
        }
    }
    double material = 0.0, insulation = 0.0;
    // Spreads a fitting's whole weight over its length: 6 kN on 1.5 m is 4 kN/m. For a pipe or a
    // non-circular section the call returns false and the q set above stands. A valve's stem is
    // not included, as ApplySegmentNodeLoads hangs it at the middle.
    if (FittingWeights(segment, material, insulation) && ref.SegmentLength > 0.0)
        q = (material * load->Kmat + insulation * load->Kiso + medium1) / ref.SegmentLength;
    // The test medium is heavier by DGIDR (t/m^3) over the bore.
    if (test)
        q += segment.DGIDR * Gravity * std::numbers::pi / 4 * boreSquare;
    beam.Q = {0.0, 0.0, -q};
    if (all) {
        beam.Q[0] += load->PipeQ1;
        beam.Q[1] += load->PipeQ2;
        beam.Q[2] += load->PipeQ3;
    }
    double strain = 0.0;
    // Strain is measured from the temperature Tx of the variant. With Beta 1.2e-5, a rise from 20
    // to 300 degrees gives 0.00336.
    if (thermal && (all || test))
        strain += segment.Beta * (TemperatureIn(segment, variant, state) - load->Tx);
    // Set for pipes and reducers alone, so the other kinds skip this step. At 10000 kN/m^2 in a
    // tube of 0.2 by 0.01 the axial stress is about 42600 and the hoop stress 95000.
    if (pressureD > 0.0 && p != 0.0) {
        const double d = pressureD - 2 * pressureS;
        const double axial = p * d * d / (pressureD * pressureD - d * d);
        const double hoop = p * (pressureD - pressureS) / (2 * pressureS);
        if (Pipeline.uRaspor != 0)
            strain += axial / beam.E;
        // The hoop stress widens the tube and so shortens it, hence the minus sign. The two
        // effects have separate switches and may act alone or together.
        if (Pipeline.uRasporPuass != 0)
            strain -= beam.Nu * hoop / beam.E;
    }
    beam.Strain = strain;
}

// Adds to the node loads and does not clear them, so Apply has to zero them first.
void TPipeFrame::ApplySegmentNodeLoads(int variant, ELoadState state)
{
    // A stem's weight hangs at its centre of mass off the middle point.
    for (const TValveMiddle& middle : ValveMiddles) {
        const TArmature& valve = *middle.Valve;
        const double k = variant < valve.Loads.GetCount() ? valve.Loads[variant].Kmat : 1.0;
        const double w = Given(valve.Wstok) * k;
        auto& load = Model.NodeLoads[static_cast<std::size_t>(middle.Node)];
        load[2] -= w;
        // The moments of a downward force w at the offset (x, y): -w*y about X and +w*x about Y.
        // The height of the stem's centre gives no moment.
        load[3] -= w * Given(valve.Xstok[1]) * Milli;
        load[4] += w * Given(valve.Xstok[0]) * Milli;
    }
    // An unrestrained joint's pressure thrust pushes its ends apart.
    const bool pressure = state != ELoadState::Cold;
    if (!pressure || Pipeline.uRasporComp == 0)
        return;
    for (std::size_t b = 0; b < Model.Beams.size(); ++b) {
        const auto* joint = dynamic_cast<const TCompense*>(BeamRefs[b].Segment);
        if (joint == nullptr || !(Given(joint->Acom) > 0.0))
            continue;
        const TFrameBeam& beam = Model.Beams[b];
        // Pressure in kN/m^2 times the joint's area: 1 MPa on 0.1 m^2 is 100 kN.
        const double thrust = PressureIn(*joint, variant, state) * KiloPerMega * Given(joint->Acom);
        const TVec3& x1 = Model.Nodes[static_cast<std::size_t>(beam.Node1)].X;
        const TVec3& x2 = Model.Nodes[static_cast<std::size_t>(beam.Node2)].X;
        const double L = std::hypot(x2[0] - x1[0], x2[1] - x1[1], x2[2] - x1[2]);
        for (int d = 0; d < 3; ++d) {
            const double f = thrust * (x2[static_cast<std::size_t>(d)] - x1[static_cast<std::size_t>(d)]) / L;
            // The two forces are equal and opposite along the joint's axis, so they load the parts
            // on either side without adding a net force to the frame.
            Model.NodeLoads[static_cast<std::size_t>(beam.Node2)][static_cast<std::size_t>(d)] += f;
            Model.NodeLoads[static_cast<std::size_t>(beam.Node1)][static_cast<std::size_t>(d)] -= f;
        }
    }
}
// Gives -1 for a negative number, one beyond the table, or one at which no run starts or ends.
int TPipeFrame::FrameNodeOfNumber(std::int32_t number) const
{
    const auto at = static_cast<std::size_t>(number);
    return number >= 0 && at < NodeOfNumber.size() ? NodeOfNumber[at] : -1;
}

// Loads the whole frame for one variant and state. The beams are rebuilt and the node loads zeroed
// before anything is added to them, so the outcome does not depend on which state was applied
// before, apart from the stored spring loads and shifts.
void TPipeFrame::Apply(int variant, ELoadState state)
{
    const bool test = state == ELoadState::Test;
    const bool all = state == ELoadState::Working || AdditionalModeOf(state) != 0;
    const bool held = state == ELoadState::SpringsHeld;
    const bool friction = FrictionIn(state);
    for (std::size_t b = 0; b < Model.Beams.size(); ++b)
        ApplySegment(b, variant, state);
    for (auto& load : Model.NodeLoads)
        load.fill(0.0);
    ApplySegmentNodeLoads(variant, state);
    for (std::size_t s = 0; s < Model.Supports.size(); ++s) {
        TFrameSupport& frame = Model.Supports[s];
        TFrameSupport fresh;
        // The node is all that survives from the previous state; conditions are written anew from
        // the source support.
        fresh.Node = frame.Node;
        frame = fresh;
        const TSupport& support = *FrameSupportSources[s];
        if (const auto* spring = dynamic_cast<const TBasePrug*>(&support)) {
            const auto index = static_cast<std::size_t>(SpringOfSupport[s]);
            // The stiffness is that of one chain, so it is multiplied by the number of rods,
            // counted as at least 1.
            const double k = Springs[index].Stiffness * std::max(spring->RodCount, 1);
            // The structure a spring hangs from (or stands on) moves by its
            // own vertical displacement where the support movements act.
            const int own = std::min(variant, spring->OwnDisplacements.GetCount() - 1);
            if (all && own >= 0)
                frame.Disp[2] = spring->OwnDisplacements.At(own).Values[2] * Milli;
            // Holding a determined spring rigid makes its reaction the load it has to carry, which
            // TakeSpringLoads then reads. In the test, a spring with TestState zero is also
            // treated as rigid.
            if ((held && Springs[index].Determined != 0) || (test && spring->TestState == 0)) {
                frame.Rigid[2] = true;
            } else if (state == ELoadState::Working || held) {
                // In these states the spring is to carry its given load, so the force is entered
                // without any shift.
                frame.Stiff[2] = k;
                frame.HoldsLoad = true;
                frame.Carried = SpringLoads[index];
                frame.Force = SpringLoads[index];
            } else {
                frame.Stiff[2] = k;
                // The force at zero displacement, found by going back from the working position.
                // With a load of 20 kN, a stiffness of 100 kN/m and a working rise of 0.03 m, the
                // force is 20 + 100 * 0.03 = 23 kN.
                frame.Force = SpringLoads[index] + k * SpringShift[index];
            }
        } else if (const auto* links = dynamic_cast<const TLinksOpor*>(&support)) {
            SetLinks(*links, variant, all, frame);
        } else {
            SetFromGeneralImage(support, variant, all, friction, frame);
        }
        frame.ResetContacts();
        frame.ResetFriction();
    }
    for (TFrameSoil& soil : Model.Soil) {
        // The vertical direction starts on the minus side, as if the pipe rested on the soil below
        // it. The other three have equal values on both sides, so their starting side does not
        // change the stiffness.
        soil.Side = {1, 1, -1, 1};
        soil.Yielded = {};
    }
    // Cold springs: the element after the section (before it at a run's
    // end) is short by the given displacement.
    if (all || state == ELoadState::Cold) {
        // Counts the elements of earlier runs to turn a point of this run into an index in
        // Elements. A run with n points has n - 1 elements.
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
                // At the run's last point no element follows, so the previous element's last beam
                // is used at its far end. That end is entries 6 to 11 of the offset, and the sign
                // is reversed there. In a run of 6 points, a cut at point 5 goes to element 4.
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
            // A variant without its own values adds no force, unlike displacements, where the last
            // set is reused.
            if (power.Values.GetCount() <= variant)
                return;
            // Added, not assigned, so several forces at one node sum up with each other and with
            // the loads already entered by ApplySegmentNodeLoads.
            for (int d = 0; d < 6; ++d)
                Model.NodeLoads[static_cast<std::size_t>(node)][static_cast<std::size_t>(d)] += power.Values.At(variant).Values[d];
        };
        // The points of all runs lie one after another in PointNodes, so the offset advances by
        // each run's point count, including runs without forces.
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
        // Forces attached to pipeline nodes are not met when walking the runs and are collected
        // here; a node with no frame node is passed over.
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
