// Schematic symbols in window coordinates over the pipeline, and the supports
// and forces as bodies of a scratch scene.
#include <cmath>
#include <string>

#include "Armature.h"
#include "BandFill.h"
#include "Cap.h"
#include "Colors.h"
#include "CommonOpor.h"
#include "Compense.h"
#include "Flanc.h"
#include "Node.h"
#include "NumberFields.h"
#include "PipelineDoc.h"
#include "PipelineGlyphs.h"
#include "PipelineScene.h"
#include "PipelineView.h"
#include "Power.h"
#include "ProgramSettings.h"
#include "Prug.h"
#include "Reducer.h"
#include "ResultLegs.h"
#include "ResAsStac.h"
#include "Section.h"
#include "ShellServices.h"
#include "SceneItem.h"
#include "SuperElement.h"
#include "Support.h"
#include "SupportResultRecord.h"
#include "TextError.h"
#include "ViewGL.h"

namespace {
constexpr float Pi = 3.14159265358979f;

// The direction is turned into view axes and its depth dropped, so the angle is the one seen on
// screen. A direction straight along the line of sight leaves x and y at zero.
float AngleOfDirection(const TOpenGLView& view, const CVector3D& direction)
{
    const CVector3D turned = view.RotateVectorToView(direction);
    return AngleOfPoint(turned.x, turned.y);
}

// The length test avoids a division by zero when two points coincide; such a chord simply adds
// nothing to a sum of directions.
CVector3D UnitOrZero(const CVector3D& v)
{
    const float length = v.Length();
    return length > 0.0f ? v * (1.0f / length) : CVector3D();
}

// An elbow middle comes as ~i, which is -1 or less, so it never equals index 0.
bool IsEndIndex(const TSuperElement* run, std::int32_t index)
{
    return index == 0 || index == run->GetLastIndex();
}
}  // namespace

// A text is shown once per drawing pass: DrawSchematicSymbols and DrawSupportBodies empty the list
// when they start, and within a pass a repeated text returns before the balloon.
void TPipelineView::WarnOnce(const std::string& text)
{
    for (const std::string& said : FPassWarnings)
        if (said == text)
            return;
    FPassWarnings.push_back(text);
    GetShellServices().ShowTrayBalloon(text.c_str(), nullptr, BalloonWarning);
}

CVector3D TPipelineView::SymbolPosition(const TSuperElement* run, std::int32_t index, float sx, float sy,
                                        float sz) const
{
    CVector3D p;
    // An empty run, a failed coordinate lookup or a missing section ends in the range error, so
    // callers need no test of the returned point.
    if (run->GetSectionCount() == 0 || run->GetSectionCoords(index, p) == 0 || run->GetSection(index) == nullptr)
        ThrowRangeError();
    // Without results of this type the symbol stays at the undeformed point.
    const auto* results = dynamic_cast<const TResAsStac*>(FResults.get());
    if (results == nullptr)
        return p;
    // An elbow middle is the elbow start's third result point after it.
    const std::int32_t point =
        index < 0 ? run->ResultPointOfSection(~index, 0) + 2 : run->ResultPointOfSection(index, 0);
    // Runs are numbered from 1 but the displacements are looked up from 0, hence the subtraction.
    return p + results->GetScaledDisplacement(run->GetNumber() - 1, point, sx, sy, sz);
}

// The direction is taken between displaced positions, so symbols turn with the deformed shape
// drawn at the same sx, sy and sz.
CVector3D TPipelineView::SymbolDirection(const TSuperElement* run, std::int32_t index, float sx, float sy,
                                         float sz) const
{
    if (index < 0) {
        // An elbow middle: the sum of the chords from the first tangent point
        // to it and from it to the second.
        const std::int32_t first = ~index;
        const std::int32_t second = run->FindVertexAfter(first);
        if (second < 0)
            ThrowRangeError();
        const CVector3D m = SymbolPosition(run, index, sx, sy, sz);
        // Each chord is made a unit vector before the sum, so a longer one does not pull the
        // result its way. Chords along (1,0,0) and (0,1,0) give about (0.71,0.71,0).
        return UnitOrZero(UnitOrZero(m - SymbolPosition(run, first, sx, sy, sz)) +
                          UnitOrZero(SymbolPosition(run, second, sx, sy, sz) - m));
    }
    // One section has no neighbour to form a chord with.
    if (run->GetSectionCount() < 2)
        return {};
    // The last section has nothing after it and takes the chord arriving at it: with last index 5
    // that is 4 to 5, while index 4 uses 4 to 5 as the outgoing chord.
    if (index >= run->GetLastIndex())
        return UnitOrZero(SymbolPosition(run, index, sx, sy, sz) - SymbolPosition(run, index - 1, sx, sy, sz));
    return UnitOrZero(SymbolPosition(run, index + 1, sx, sy, sz) - SymbolPosition(run, index, sx, sy, sz));
}

void TPipelineView::DrawSchematicSymbols(float sx, float sy, float sz)
{
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return;
    FPassWarnings.clear();
    // The scope covers the state groups this pass touches: depth, lighting, line, enables and
    // current colour.
    CGLAttribScope attributes(GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
    // With lighting on, glColor3f would not set the glyph colour directly; with the depth test on,
    // pipes in front could hide symbols.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    for (const TSuperElement* run : pipeline->GetRuns())
        DrawGuarded([&] { DrawRunSymbols(run, sx, sy, sz); });
    // Nodes come after the runs, and with no depth test their symbols lie over those of the runs.
    for (const TNode* node : pipeline->GetNodes())
        if (IsNodeShown(node->GetNumber()))
            DrawGuarded([&] { DrawNodeSymbols(node->GetNumber(), sx, sy, sz); });
}

bool TPipelineView::IsNodeShown(std::int32_t node) const
{
    const TPipeline* pipeline = GetPipeline();
    return pipeline != nullptr && pipeline->IsNodeVisible(node);
}

// Handles one kind code per call. A fitting is taken to reach from its own section to the next
// vertex, and its symbol sits halfway between the two displaced points.
void TPipelineView::DrawFittingSymbols(const TSuperElement* run, int kind, float sx, float sy, float sz)
{
    for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
        TSegment* segment = run->GetSection(i)->GetSegment();
        if (segment == nullptr || segment->GetKindCode() != kind || !segment->IsVisible())
            continue;
        const std::int32_t j = run->FindVertexAfter(i);
        // With no vertex after it the fitting has no second end, so neither middle nor direction
        // can be formed.
        if (j < 0)
            continue;
        const CVector3D start = SymbolPosition(run, i, sx, sy, sz), end = SymbolPosition(run, j, sx, sy, sz);
        const CVector3D middle = (start + end) * 0.5f, direction = UnitOrZero(end - start);
        const float length = (end - start).Length();
        const TNameScope name(segment->GetNumber());
        if (kind == 104)
            DrawValveSymbol(middle, direction, length);
        else if (kind == 103)
            DrawExpansionJointSymbol(middle, direction, length);
        else if (const auto* reducer = dynamic_cast<const TReducer*>(segment))
            DrawReducerSymbol(middle, direction, length, reducer->Dh1 > reducer->Dh2);
    }
}

// The fittings go first, one kind at a time, so the supports, flanges and forces of the inner
// sections are drawn over them.
void TPipelineView::DrawRunSymbols(const TSuperElement* run, float sx, float sy, float sz)
{
    if (run == nullptr)
        return;
    DrawFittingSymbols(run, 104, sx, sy, sz);
    DrawFittingSymbols(run, 103, sx, sy, sz);
    DrawFittingSymbols(run, 106, sx, sy, sz);
    const TPipeline* pipeline = GetPipeline();
    // This value starts the walk; NextSection then moves the cursor to each section's index and
    // returns null at the end.
    std::int32_t cursor = 0x7FFFFFFF;
    while (const TSection* section = run->NextSection(&cursor)) {
        // The cursor is the signed index: ~i at the middle of an elbow.
        const std::int32_t index = cursor;
        // The end points are the nodes', drawn with the node symbols.
        if (IsEndIndex(run, index))
            continue;
        // Sections that carry nothing are dropped before their position and direction are worked
        // out, as both calls can throw.
        if (section->FindSupport() == nullptr && pipeline->FindFlangeAt(run, index) == nullptr &&
            pipeline->FindForceAt(run, index) == nullptr)
            continue;
        DrawSectionSymbols(run, index, SymbolPosition(run, index, sx, sy, sz), SymbolDirection(run, index, sx, sy, sz));
    }
}

// Only the first run at the node is used, so a node where several runs meet gets its symbols once,
// turned along that run.
void TPipelineView::DrawNodeSymbols(std::int32_t node, float sx, float sy, float sz)
{
    const TPipeline* pipeline = GetPipeline();
    const TSuperElement* run = pipeline != nullptr ? pipeline->FirstRunAtNode(node) : nullptr;
    if (run == nullptr)
        return;
    // A run that starts and ends at this node is taken at its start, index 0.
    const std::int32_t index = run->GetStartNode() == node ? 0 : run->GetLastIndex();
    const CVector3D position = SymbolPosition(run, index, sx, sy, sz);
    const CVector3D direction = SymbolDirection(run, index, sx, sy, sz);
    DrawSectionSymbols(run, index, position, direction);
    const TNode* at = pipeline->FindNode(node);
    TElement* cap = at != nullptr ? at->FindElementOfKind(6) : nullptr;
    if (cap == nullptr || !cap->IsVisible())
        return;
    const TNameScope name(cap->GetNumber());
    const CVector3D color = ColorToVector(cap->IsSelected() ? Colors2D[ColorSelect] : Colors2D[ColorCap]);
    // The angle comes to Pi/2 minus the direction's, a quarter turn from the other pipe symbols.
    // The scale stays 1 even when FScaleElements is set.
    DrawGlyphAt(int(TPipelineGlyph::Cap), color, position, Pi - AngleOfDirection(*this, direction) - Pi / 2, 1.0f);
}

void TPipelineView::DrawGlyphAt(int glyph, const CVector3D& color, const CVector3D& position, float angle,
                                float scale)
{
    // The colour is current GL state and must be set before the strokes are drawn. The position is
    // a model point; angle and scale apply to the glyph itself.
    glColor3f(color.x, color.y, color.z);
    BeginWindowDrawing();
    DrawStrokeGlyphs(this, position, PipelineGlyph(TPipelineGlyph(glyph)), angle, scale);
    EndWindowDrawing();
}

namespace {
// The valve, expansion-joint and reducer symbols share their placing.
float FittingScale(const TOpenGLView& view, bool scaled, const CVector3D& direction, float length,
                   TPipelineGlyph glyph)
{
    // Unscaled symbols keep one size whatever the zoom or the fitting's length.
    if (!scaled)
        return 1.0f;
    const CVector3D turned = view.RotateVectorToView(direction);
    const float width = float(GetGlyphWidth(PipelineGlyph(glyph)));
    // The hypot is the share of the unit direction seen across the screen: 1 for a fitting square
    // to the line of sight, 0 for one along it. Length 600, glyph width 20, share 0.5 and camera
    // scale 0.1 give 600 / 20 * 0.5 * 0.1 / 3 = 0.5.
    return length / width * std::hypot(turned.x, turned.y) * view.Camera.Scale / 3.0f;
}
}  // namespace

void TPipelineView::DrawValveSymbol(const CVector3D& position, const CVector3D& direction, float length)
{
    DrawGlyphAt(int(TPipelineGlyph::Valve), ColorToVector(Colors2D[ColorArmature]), position,
                Pi - AngleOfDirection(*this, direction),
                FittingScale(*this, FScaleElements, direction, length, TPipelineGlyph::Valve));
}

void TPipelineView::DrawExpansionJointSymbol(const CVector3D& position, const CVector3D& direction, float length)
{
    DrawGlyphAt(int(TPipelineGlyph::ExpansionJoint), ColorToVector(Colors2D[ColorCompense]), position,
                Pi - AngleOfDirection(*this, direction),
                FittingScale(*this, FScaleElements, direction, length, TPipelineGlyph::ExpansionJoint));
}

void TPipelineView::DrawReducerSymbol(const CVector3D& position, const CVector3D& direction, float length,
                                      bool largerFirst)
{
    // The glyph is turned half round unless the first diameter is the larger: 100 to 80 adds
    // nothing, 80 to 100 adds Pi.
    const float angle = Pi - AngleOfDirection(*this, direction) + (largerFirst ? 0.0f : Pi);
    DrawGlyphAt(int(TPipelineGlyph::Reducer), ColorToVector(Colors2D[ColorReducer]), position, angle,
                FittingScale(*this, FScaleElements, direction, length, TPipelineGlyph::Reducer));
}

// Zero means no special colour. It covers an element that is not a support, a display that shows
// no marks and a support without a record, so callers need just one test.
std::uint32_t TPipelineView::SupportResultMark(const TElement* element) const
{
    const auto* support = dynamic_cast<const TSupport*>(element);
    const int kind = FResultChoice.Kind;
    if (support == nullptr || FResults == nullptr || (kind != 1 && kind != 3))
        return 0;
    const bool loads = FQuantity == PipelineQuantity::SupportLoads;
    // Among displacement displays, marks count only for kind 1, with FOtrivOtOpor set and FShowDef
    // clear.
    const bool lifted = FQuantity == PipelineQuantity::Displacements && kind == 1 && FOtrivOtOpor && !FShowDef;
    if (!loads && !lifted)
        return 0;
    auto* results = dynamic_cast<TResAsStac*>(FResults.get());
    const TSupportResultRecord* record = results != nullptr ? support->FindResultRecord(results) : nullptr;
    return record != nullptr ? record->Mark : 0;
}

void TPipelineView::DrawSupportSymbol(TElement* support, const CVector3D& position, float angle, float scale)
{
    CVector3D color;
    // A result mark takes precedence over selection, so a marked support keeps its result colour
    // while selected.
    if (SupportResultMark(support) != 0)
        color = FQuantity == PipelineQuantity::SupportLoads ? GetElementColor(support, 0)
                                                            : ColorToVector(Colors2D[ColorPrev]);
    else
        color = support->IsSelected() ? ColorToVector(Colors2D[ColorSelect]) : support->GetDisplayColor(false);
    const auto draw = [&](TPipelineGlyph glyph, float at) { DrawGlyphAt(int(glyph), color, position, at, scale); };
    // An anchor is the same glyph drawn twice, half a turn apart, which puts it on both sides of
    // the pipe.
    const auto anchor = [&] {
        draw(TPipelineGlyph::Anchor, angle);
        draw(TPipelineGlyph::Anchor, angle + Pi);
    };
    switch (support->GetKindCode()) {
    case 202:
    case 221:
    case 209: anchor(); break;
    // This glyph has a fixed angle and does not turn with the pipe; the hanger and spring glyphs
    // below do the same at angle 0.
    case 203: draw(TPipelineGlyph::FixedSupport, Pi); break;
    case 204: draw(TPipelineGlyph::SlidingSupport, angle); break;
    case 205: draw(TPipelineGlyph::Guide, angle); break;
    case 206: {
        const auto* common = dynamic_cast<const TCommonOpor*>(support);
        if (common == nullptr)
            break;
        // Only zero or nonzero matters here, not the size of the stiffness; the first entry stands
        // for the support.
        const float* d = common->Stiffness.At(0).Values;
        const bool x = d[0] != 0.0f, y = d[1] != 0.0f, z = d[2] != 0.0f;
        if (x && y && z)
            anchor();
        else if (common->Oneway != 0 ? !x && y && !z : !x && !y && z)
            draw(TPipelineGlyph::SlidingSupport, angle);
        else
            draw(TPipelineGlyph::Guide, angle);
        break;
    }
    case 225: draw(TPipelineGlyph::Damper, angle); break;
    case 208: draw(TPipelineGlyph::Hanger, 0.0f); break;
    case 207: {
        const auto* spring = dynamic_cast<const TPrug*>(support);
        draw(spring != nullptr && spring->SpringType == 1 ? TPipelineGlyph::SpringSingle : TPipelineGlyph::SpringDouble,
             0.0f);
        break;
    }
    case 220: draw(TPipelineGlyph::RigidHanger, angle + Pi); break;
    // Other kind codes draw nothing.
    default: break;
    }
}

// Shared by run sections and node ends, which supply the displaced position and direction.
// Support, flange and force are independent, so a section can show all three at one point.
void TPipelineView::DrawSectionSymbols(const TSuperElement* run, std::int32_t index, const CVector3D& position,
                                       const CVector3D& direction)
{
    const TPipeline* pipeline = GetPipeline();
    const TSection* section = run != nullptr ? run->GetSection(index) : nullptr;
    if (pipeline == nullptr || section == nullptr)
        ThrowRangeError();
    const float angle = Pi - AngleOfDirection(*this, direction);
    // A section size of 100 at camera scale 0.5 gives 100 / 50 * 0.5 = 1, the size used when
    // scaling is off.
    const float scale = FScaleElements ? run->GetSectionSize(index) / 50.0f * Camera.Scale : 1.0f;
    if (TSupport* support = section->FindSupport(); support != nullptr && support->IsVisible()) {
        const TNameScope name(support->GetNumber());
        DrawSupportSymbol(support, position, angle, scale);
    }
    if (TFlanc* flange = pipeline->FindFlangeAt(run, index); flange != nullptr && flange->IsVisible()) {
        const TNameScope name(flange->GetNumber());
        const CVector3D color = ColorToVector(flange->IsSelected() ? Colors2D[ColorSelect] : Colors2D[ColorFlanc]);
        DrawGlyphAt(int(TPipelineGlyph::Flange), color, position, angle, scale);
    }
    // The force comes last, so returning here skips nothing else.
    TPower* force = pipeline->FindForceAt(run, index);
    if (force == nullptr || !force->IsVisible())
        return;
    // The values are those of the pipeline's current variant, so the arrows change with it.
    const TPowerValues& record = force->GetRecord(pipeline->CurrentVariant);
    const CVector3D color = ColorToVector(force->IsSelected() ? Colors2D[ColorSelect] : Colors2D[ColorPower]);
    // The first three values are the force and the last three the moment; each gets its own arrow.
    const CVector3D vectors[2] = {CVector3D(record.Values[0], record.Values[1], record.Values[2]),
                                  CVector3D(record.Values[3], record.Values[4], record.Values[5])};
    const TNameScope name(force->GetNumber());
    for (int k = 0; k < 2; ++k)
        if (!vectors[k].IsZero(0.0f))
            DrawGlyphAt(int(k == 0 ? TPipelineGlyph::ForceArrow : TPipelineGlyph::MomentArrow), color, position,
                        3.0f * Pi / 2.0f - AngleOfDirection(*this, vectors[k]), scale);
}

void TPipelineView::DrawSupportBodies(float sx, float sy, float sz)
{
    TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return;
    FPassWarnings.clear();
    // Support and force are guarded apart, each as a drawing of its own.
    const auto drawAt = [&](TSupport* support, TPower* force) {
        if (support != nullptr)
            DrawGuarded([&] { DrawSupportBody(support, sx, sy, sz); });
        if (force != nullptr)
            DrawGuarded([&] { DrawSupportBody(force, sx, sy, sz); });
    };
    for (const TSuperElement* run : pipeline->GetRuns()) {
        std::int32_t cursor = 0x7FFFFFFF;
        while (const TSection* section = run->NextSection(&cursor)) {
            const std::int32_t index = cursor;
            // End sections are left to the node loop below; drawing them here too would repeat
            // their bodies.
            if (!IsEndIndex(run, index) && section->IsVisible())
                drawAt(section->FindSupport(), pipeline->FindForceAt(run, index));
        }
    }
    for (const TNode* node : pipeline->GetNodes()) {
        if (!IsNodeShown(node->GetNumber()))
            continue;
        TSupport* support = nullptr;
        // The first support among the node's elements wins. Every failed cast sets the pointer
        // back to null, so it is null after the loop when the node has none.
        for (TElement* element : node->Elements)
            if ((support = dynamic_cast<TSupport*>(element)) != nullptr)
                break;
        drawAt(support, dynamic_cast<TPower*>(node->FindElementOfKind(210)));
    }
}

void TPipelineView::DrawSupportBody(TElement* element, float sx, float sy, float sz)
{
    auto* document = dynamic_cast<TPipelineDoc*>(GetPipeline());
    if (element == nullptr || document == nullptr || !element->IsVisible())
        return;
    // The scratch scene is kept from one element to the next and built anew only when the view's
    // document is another one.
    if (FSymbolScene == nullptr || FSymbolScene->PipelineDocument != document)
        FSymbolScene = std::make_unique<TPipelineScene>(document);
    const bool isSupport = dynamic_cast<const TSupport*>(element) != nullptr;
    // Forces keep this placeholder, which is never applied: the colour is set below for supports
    // alone.
    CVector3D color(-1.0f, -1.0f, -1.0f);
    if (isSupport) {
        if (SupportResultMark(element) != 0)
            color = FQuantity == PipelineQuantity::SupportLoads ? GetElementColor(element, 0)
                                                                : ColorToVector(0x0080FF);
        else if (element->IsSelected() && FResultChoice.Kind == 0)
            color = ColorToVector(Colors3D[ColorSelect]);
        else
            color = element->GetDisplayColor(true);
    }
    TPipelineScene& scene = *FSymbolScene;
    // An exception while a body is being built or drawn would skip the clearing at the end, so
    // leftovers are removed before the next one is added.
    scene.Clear();
    TSceneItem* item = scene.AddElementItems(element, ElementDisplacement(element, sx, sy, sz));
    // Without an item there is nothing to colour, and forces keep the colours their items were
    // made with.
    if (item != nullptr && isSupport)
        item->SetColorWhere(color, 0);
    scene.DrawItems(this);
    // Nothing of the model is held between drawings.
    scene.Clear();
}
