// The dynamic model in the pipeline view: the mass display, the size of the
// mass symbols, the mode shape shown as displacements and the legends of
// the mass quantities.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "ActionNumber.h"
#include "Colors.h"
#include "Dyn.h"
#include "DynLib.h"
#include "GLPrimitives.h"
#include "Node.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "ProgramSettings.h"
#include "ResAsStac.h"
#include "ResFreq.h"
#include "ResultGlobals.h"
#include "ResultLegs.h"
#include "ShellServices.h"
#include "Vibr.h"
#include "ViewHost.h"
#include "ViewGL.h"

namespace {
// Sizes and draws the masses of the dynamic model as spheres, builds the legends of 1602 to 1604
// and loads a mode shape into the shown result. ModeResults holds two mass tables: point masses by
// run and degree of freedom, and node masses parallel to GetMassNodes. Run indexes follow the
// order of GetRuns with hidden runs counted, so a loop that skips a run still has to advance its
// index. StageDynamicModel sets FMassSize, and DrawMassModel later scales by it, with MaxModeMass
// as the common reference.
constexpr int DynKind = 218;
constexpr int VibrKind = 217;
constexpr int DynLibKind = 216;
const CVector3D Grey(0.5f, 0.5f, 0.5f);
// The mode shape shown as a displacement field.
constexpr int ModeShapeDisplacements = 1650;

// Value i of a per-direction array, 0 where the array holds none.
float At(const std::vector<float>& values, std::size_t i)
{
    return i < values.size() ? values[i] : 0.0f;
}

// The largest of the three translational masses of entry i.
float NodeMass(const TDynamicDofValues& m, std::size_t i)
{
    // A direction without entry i counts as 0, so masses of 120, 120 and none give 120.
    return std::max({At(m.Nodes[0], i), At(m.Nodes[1], i), At(m.Nodes[2], i)});
}

// Run r's degree of freedom k, or nothing when the arrays hold no such entry.
bool PointMass(const TDynamicDofValues& m, std::size_t r, std::size_t k, float& mass)
{
    // Direction 0 alone decides whether the entry exists. On false the mass is left untouched, and
    // the callers use the result to end their loops.
    if (r >= m.Points[0].size() || k >= m.Points[0][r].size())
        return false;
    mass = m.Points[0][r][k];
    for (int d = 1; d < 3; ++d)
        if (r < m.Points[d].size())
            mass = std::max(mass, At(m.Points[d][r], k));
    return true;
}

// The model positions of every result point of the run.
std::vector<CVector3D> ResultPointPositions(const TSuperElement& run)
{
    // The index in this list has to equal the result point number, because callers look up
    // positions by ResultPoint. Legs of 3 and 2 intervals give 1 + 3 + 2 = 6 positions, numbered 0
    // to 5.
    std::vector<CVector3D> positions;
    // The list stays empty for a run without sections, so callers compare each point with its size
    // first.
    if (run.GetSectionCount() == 0)
        return positions;
    positions.push_back(run.GetSection(0)->Coordinates);
    ForEachResultLeg(run, [&](const TResultLeg& leg) {
        for (std::int32_t k = 1; k <= leg.Intervals; ++k)
            positions.push_back(leg.PointAt(run, k));
    });
    return positions;
}

std::int32_t ActionNumberAt(const TNode* node, int kind)
{
    // A missing node and a node without such an element both reach ActionNumberOf as null, so one
    // place decides the number for both.
    return ActionNumberOf(node != nullptr ? node->FindElementOfKind(kind) : nullptr);
}
}  // namespace

// Takes the larger of the biggest section size and a tenth of the smallest of the three extents.
// With a size of 0.2 and extents of 30, 8 and 5 the result is max(0.2, 0.5) = 0.5. A model lying
// in one coordinate plane has an extent of 0, so the section size decides there.
float TPipelineView::BaseMassSize() const
{
    const TPipeline* pipeline = GetPipeline();
    float D = 0.0f;
    CVector3D extent;
    if (pipeline == nullptr)
        return 0.0f;
    for (const TSuperElement* run : pipeline->GetRuns()) {
        if (!run->IsVisible())
            continue;
        // The sum starts again for each run, so an extent is the farthest reach of a single run
        // along an axis, not the size of the whole model.
        CVector3D sum;
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
            const TSection* section = run->GetSection(i);
            // Only sections with a Distance of 0 that are no elbows add their increment and their
            // size.
            if (section->Distance != 0.0f || run->IsElbowAt(i))
                continue;
            sum += section->Increment;
            D = std::max(D, run->GetSectionSize(i));
            extent.x = std::max(extent.x, std::fabs(sum.x));
            extent.y = std::max(extent.y, std::fabs(sum.y));
            extent.z = std::max(extent.z, std::fabs(sum.z));
        }
    }
    return std::max(D, std::min({extent.x, extent.y, extent.z}) / 10.0f);
}

// The largest mass among visible runs and shown nodes, or 0 without results. Callers divide by it
// and have to handle 0 themselves.
float TPipelineView::MaxModeMass() const
{
    const TPipeline* pipeline = GetPipeline();
    if (ModeResults == nullptr || pipeline == nullptr)
        return 0.0f;
    const TDynamicDofValues& m = ModeResults->GetMasses();
    float largest = 0.0f;
    std::size_t r = 0;
    for (const TSuperElement* run : pipeline->GetRuns()) {
        if (run->IsVisible()) {
            // The loop below ends at the attached count or at the end of the stored masses,
            // whichever comes first.
            const int n = run->CountAttached(DynLibKind, false);
            float mass = 0.0f;
            for (int k = 0; k < n && PointMass(m, r, static_cast<std::size_t>(k), mass); ++k)
                largest = std::max(largest, mass);
        }
        // Advances for hidden runs too; otherwise the runs after a hidden one would read the
        // masses of their neighbours.
        ++r;
    }
    const std::vector<std::int32_t>& nodes = ModeResults->GetMassNodes();
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (IsNodeShown(nodes[i]))
            largest = std::max(largest, NodeMass(m, i));
    return largest;
}

// Starts from a size S for the largest mass, the others in proportion, and shrinks it until
// neighbours along a run no longer overlap. With S = 1, M = 100 and neighbours of 100 and 50 at a
// distance of 0.9, the sizes 1 and 0.5 sum to 1.5, so f = 0.9 / 1.5 = 0.6 and the result is 0.6.
float TPipelineView::ComputeAutoMassSize() const
{
    const float B = BaseMassSize();
    const float M = MaxModeMass();
    if (!FAutoMass)
        return B;
    // A base of 0, as when no run is visible, becomes 1 so that the proportion below still yields
    // a size.
    const float S = B != 0.0f ? B : 1.0f;
    const TPipeline* pipeline = GetPipeline();
    // Leaving here on M = 0 keeps the division by M in link from dividing by zero.
    if (M == 0.0f || pipeline == nullptr || ModeResults == nullptr)
        return S;
    const TDynamicDofValues& m = ModeResults->GetMasses();
    const std::vector<std::int32_t>& massNodes = ModeResults->GetMassNodes();
    // A node without a stored mass gets 0; it still joins the chain as a point without extent.
    auto nodeMass = [&](std::int32_t node) {
        const auto it = std::find(massNodes.begin(), massNodes.end(), node);
        return it != massNodes.end() ? NodeMass(m, static_cast<std::size_t>(it - massNodes.begin())) : 0.0f;
    };
    // Starts at 1 and only goes down through min, so the result never exceeds S.
    float f = 1.0f;
    bool started = false;
    CVector3D p;
    float rp = 0.0f;
    // Compares a mass with the one linked just before it, so the calls have to come in order along
    // the run. The first call after started is cleared only stores its place and size.
    auto link = [&](const CVector3D& q, float mass) {
        const float rq = mass * S / M;
        if (started) {
            // Two masses at one place cannot be kept apart: a size of 0
            // would hide every symbol, so such a pair is passed over.
            const float d = (p - q).Length();
            if (d > 0.0f && rp + rq > d)
                f = std::min(f, d / (rp + rq));
        }
        started = true;
        p = q;
        rp = rq;
    };
    // Only external nodes join the chain, at the place of the section found for them.
    auto external = [&](std::int32_t node) {
        if (!pipeline->IsExternalNode(node))
            return;
        if (const TSection* section = pipeline->FindNodeSection(node))
            link(section->Coordinates, nodeMass(node));
    };
    std::size_t r = 0;
    for (const TSuperElement* run : pipeline->GetRuns()) {
        // Each run starts a new chain, so the last mass of one run is not measured against the
        // first of the next.
        started = false;
        external(run->GetStartNode());
        const std::vector<TDynamicPoint> dofs = CollectDynamicPoints(*run);
        const std::vector<CVector3D> positions = ResultPointPositions(*run);
        float mass = 0.0f;
        for (std::size_t k = 0; k < dofs.size() && PointMass(m, r, k, mass); ++k) {
            const auto point = static_cast<std::size_t>(dofs[k].ResultPoint);
            // A negative result point turns into a very large index in the cast and fails this
            // same test.
            if (point < positions.size())
                link(positions[point], mass);
        }
        // Without a mass linked so far the end node has nothing to be compared with.
        if (started)
            external(run->GetEndNode());
        ++r;
    }
    return S * f;
}

// Draws in three steps: the visible legs as unlit lines, the support bodies, then the spheres if
// there are mode results. The three factors scale the displacements, and all zero leaves
// everything at its model position.
void TPipelineView::DrawMassModel(float sx, float sy, float sz)
{
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return;
    const bool anyFactor = sx != 0.0f || sy != 0.0f || sz != 0.0f;
    FPassWarnings.clear();
    {
        // The enclosing block ends this scope before the supports are drawn, so the switched off
        // lighting and the line colour stay with the lines.
        CGLAttribScope lighting(GL_LIGHTING_BIT | GL_CURRENT_BIT);
        glDisable(GL_LIGHTING);
        const CVector3D source = ColorToVector(Colors2D[ColorSource]);
        glColor3f(source.x, source.y, source.z);
        ForEachRunKeepingPass([&](const TSuperElement* run) {
            const TRunResultPoints points(FResults.get(), *run, sx, sy, sz);
            ForEachResultLeg(*run, [&](const TResultLeg& leg) {
                if (leg.Segment == nullptr || !leg.Segment->IsVisible())
                    return;
                // The name is set before glBegin and taken off after glEnd, since OpenGL rejects
                // name stack calls between the two.
                TNameScope name(leg.Segment->GetNumber());
                glBegin(GL_LINE_STRIP);
                // Both ends are included: a leg of 4 intervals gives 5 vertices.
                for (std::int32_t k = 0; k <= leg.Intervals; ++k) {
                    const CVector3D q = points.Displaced(leg, *run, k);
                    glVertex3f(q.x, q.y, q.z);
                }
                glEnd();
            });
        });
    }
    DrawSupportBodies(sx, sy, sz);
    if (ModeResults == nullptr)
        return;
    // When all masses are 0 the divisor becomes 1, and the spheres get size 0 instead of an
    // undefined one.
    float N = MaxModeMass();
    if (N == 0.0f)
        N = 1.0f;
    const TDynamicDofValues& m = ModeResults->GetMasses();
    // The largest shown mass gets FMassSize and the rest a share of it: 50 out of 200 at an
    // FMassSize of 0.8 gives 0.2. The matrix scope keeps the translation from adding up from
    // sphere to sphere.
    auto sphere = [&](const CVector3D& at, float mass, const CVector3D& colour, std::int32_t name) {
        glColor3f(colour.x, colour.y, colour.z);
        CGLMatrixScope matrix(GL_MODELVIEW);
        glTranslatef(at.x, at.y, at.z);
        TNameScope scope(name);
        DrawSphere(mass * FMassSize / N, 16, 16);
    };
    CGLAttribScope current(GL_CURRENT_BIT);
    std::size_t r = 0;
    for (const TSuperElement* run : pipeline->GetRuns()) {
        DrawGuarded([&] {
            const TRunResultPoints points(FResults.get(), *run, sx, sy, sz);
            const std::vector<CVector3D> positions = ResultPointPositions(*run);
            const std::vector<TDynamicPoint> dofs = CollectDynamicPoints(*run);
            float mass = 0.0f;
            // Entry k of the collected points and mass k of run r belong together, so skipping an
            // entry below must still advance k.
            for (std::size_t k = 0; k < dofs.size() && PointMass(m, r, k, mass); ++k) {
                const TDynLib* element = dofs[k].Element;
                const auto point = dofs[k].ResultPoint;
                if (!element->IsVisible() || point < 0 || static_cast<std::size_t>(point) >= positions.size())
                    continue;
                const TSection* section = element->GetSection();
                // The plain mass display 1602 is grey; the other quantities take the colour of the
                // segment at the element's section.
                const CVector3D colour = FQuantity == 1602 || section == nullptr
                                             ? Grey
                                             : GetSegmentColor(run, section->GetIndex());
                const CVector3D at = positions[static_cast<std::size_t>(point)] +
                                     (points.GetRecord() != nullptr ? points.Displacement(point) : CVector3D());
                sphere(at, mass, colour, element->GetNumber());
            }
        });
        // Advanced outside the guarded body, so the index stays in step with the runs however that
        // body ends.
        ++r;
    }
    if (ModeResults->MassNodeCount == 0)
        return;
    // A node mass sits on the first section of a run starting there, else
    // on the last of a run ending there.
    auto placeOf = [&](std::int32_t number, CVector3D& at) {
        // All runs are tried by their start before any is tried by its end, so a run starting at
        // the node wins even when one ending there comes earlier in the list.
        for (const bool starting : {true, false})
            for (const TSuperElement* run : pipeline->GetRuns()) {
                if (run->GetSectionCount() == 0 || (starting ? run->GetStartNode() : run->GetEndNode()) != number)
                    continue;
                at = run->GetSection(starting ? 0 : run->GetSectionCount() - 1)->Coordinates;
                const TRunResultPoints points(FResults.get(), *run, sx, sy, sz);
                // The end of a run takes the displacement of its last result point, the start that
                // of point 0.
                if (anyFactor && points.GetRecord() != nullptr)
                    at += points.Displacement(starting ? 0 : run->LastResultPoint());
                return true;
            }
        return false;
    };
    const std::vector<std::int32_t>& nodes = ModeResults->GetMassNodes();
    // The index i also addresses the node masses, so hidden nodes are skipped inside the body
    // rather than removed from the list.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const std::int32_t number = nodes[i];
        DrawGuarded([&] {
            CVector3D at;
            if (!IsNodeShown(number) || !placeOf(number, at))
                return;
            const TNode* node = pipeline->FindNode(number);
            CVector3D colour = Grey;
            // The action number is looked up in the scale that StageDynamicModel filled: 1604
            // reads kind 218, 1603 kind 217.
            if (FQuantity == 1603 || FQuantity == 1604)
                colour = ColorScale.ColorVectorOf(
                    static_cast<float>(ActionNumberAt(node, FQuantity == 1604 ? DynKind : VibrKind)));
            sphere(at, NodeMass(m, i), colour, node != nullptr ? node->GetNumber() : 0);
        });
    }
}

// The legends of 1602 to 1604: nothing without the dynamic model.
bool TPipelineView::StageDynamicModel(int id)
{
    if (!GetShellServices().EnsureDynamicModel())
        return false;
    // FMassSize is set before the exit for 1602, because DrawMassModel needs it for all three
    // quantities.
    ResizePointMarks();
    FMassSize = ComputeAutoMassSize();
    // 1602 draws its point and node masses in grey, so it needs no legend.
    if (id == 1602)
        return false;
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return false;
    const char* const label = "Воздействие №%d";
    auto stage = [&](std::int32_t n) {
        char text[64];
        std::snprintf(text, sizeof text, label, n);
        ColorScale.AddValue(static_cast<float>(n), text, 0);
    };
    // Value 0 is the entry for no action. Its label is used again below to find the entry and
    // recolour it, so both strings have to stay equal.
    ColorScale.AddValue(0, "Нет", 0);
    for (const TSuperElement* run : pipeline->GetRuns()) {
        int cursor = RunValueNotGiven;
        if (id == 1603) {
            while (const TVibr* vibr = run->NextVibr(&cursor))
                if (vibr->IsVisible())
                    stage(vibr->ActionNumber);
        } else {
            while (const TDyn* dyn = run->NextDyn(&cursor))
                if (dyn->IsVisible())
                    stage(dyn->ActionNumber);
        }
    }
    for (const TNode* node : pipeline->GetNodes()) {
        std::vector<TSegment*> segments;
        pipeline->CollectSegmentsAtNode(node->GetNumber(), segments);
        // none_of is true for an empty list, so a node without segments is skipped like one whose
        // segments are all hidden.
        if (std::none_of(segments.begin(), segments.end(), [](const TSegment* s) { return s->IsVisible(); }))
            continue;
        // Only a node that carries the element is staged; the others are covered by the entry for
        // 0.
        if (node->FindElementOfKind(id == 1603 ? VibrKind : DynKind) != nullptr)
            stage(ActionNumberAt(node, id == 1603 ? VibrKind : DynKind));
    }
    ColorScale.Commit(true);
    ColorScale.SetColorOfLabel("Нет", 0x808080);
    return false;
}

// The options are stored before SetDisplayQuantity, so the switch already finds them. If the mode
// shape cannot be filled, the method ends with the quantity switched and no new scale, range or
// legend.
void TPipelineView::ShowModeDisplacements(int mode, int component, bool source, bool deformed, bool diagrams,
                                          bool isolines)
{
    FDisplParam = component;
    FShowSrc = source;
    FShowDef = deformed;
    FDrawEpure = diagrams;
    FIsolineResult = isolines;
    FModeIndex = mode;
    FResultChoice.Kind = 2;
    SetDisplayQuantity(ModeShapeDisplacements, true);
    TResAsStac& shown = ResultContainer();
    if (ModeResults == nullptr || !ModeResults->FillModeShape(mode, shown))
        return;
    // The scale is derived from the shape just filled in, so this cannot move above FillModeShape.
    // With the automatic scale off, DeformScale keeps its value.
    if (FAutoMashtab)
        DeformScale = shown.ComputeDisplacementScale();
    shown.ClearElementTail();
    // The container is source and target at once: the displayed values are formed from its own
    // displacements for the chosen component.
    shown.FillDisplayFromDisplacements(shown, 0, FDisplParam, FResultLCS, RTM_LCS);
    RelativeValues = false;
    ColorBands.ScaleMode = 0;
    // The range follows the new values, and the redraw waits until caption and legend are updated
    // too.
    ComputeValueRange();
    UpdateResultCaption();
    UpdateLegend();
    Redraw();
    SetMouseMode(0);
    if (Host != nullptr)
        Host->SetCursor(CursorArrow);
}
