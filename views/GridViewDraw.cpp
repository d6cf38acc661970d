// Drawing of the FE view: elements by display kind, nodes and their
// symbols, constraint equations, links and axes, the quick drawings, the
// bounds and the label overlays. Every point goes through the superelement
// transform the elements are drawn with (offset + scale * p), labels and
// bounds included, so they sit on what is drawn.
#include "ViewGL.h"
#include <GL/glu.h>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "BandFill.h"
#include "BaseFE.h"
#include "ConstraintEq.h"
#include "ElementAttachList.h"
#include "ElementEdge.h"
#include "FEMaterial.h"
#include "FEViewOptions.h"
#include "FaceKey.h"
#include "GLPrimitives.h"
#include "GridDisplayKinds.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridScene.h"
#include "GridSymbols.h"
#include "GridView.h"
#include "IPFE.h"
#include "NodeDofValues.h"
#include "QtText.h"
#include "TextError.h"
#include "ViewFont.h"
#include "ViewGL.h"

namespace {

// The element's selection name for its drawing, popped on every way out.
class CGLNameScope {
public:
    // The name goes onto GL's selection stack, so hits made while the scope lives carry the
    // element's pick number. GL ignores the call outside selection mode, which lets the same
    // drawing code serve both modes. Copying is deleted because a copy would pop a second time for
    // one push.
    explicit CGLNameScope(GLuint name) { glPushName(name); }
    ~CGLNameScope() { glPopName(); }
    CGLNameScope(const CGLNameScope&) = delete;
    CGLNameScope& operator=(const CGLNameScope&) = delete;
};

// The superelement's transform on the model-view matrix, with the faces
// culled that a mirror turns outward; undone on every way out.
class CSuperElementScope {
public:
    // The matrix and the attributes are saved by the two members before the body changes them, and
    // their destructors restore both, also when drawing throws. Code inside the scope passes
    // points in the superelement's own coordinates; a point already put through Transformed would
    // be moved twice.
    explicit CSuperElementScope(const CShowSE& shown)
        : Matrix(GL_MODELVIEW), Attributes(GL_POLYGON_BIT | GL_ENABLE_BIT)
    {
        // Translation is issued before scaling, so GL scales a point first and then shifts it:
        // origin + scale * p, the same as Transformed. The other order would scale the origin as
        // well.
        glTranslatef(shown.origin.x, shown.origin.y, shown.origin.z);
        glScalef(shown.scale.x, shown.scale.y, shown.scale.z);
        glEnable(GL_CULL_FACE);
        // A negative product of the scales means an odd number of mirrored axes, which reverses
        // the winding on screen. With scale (-1, 1, 1) the product is -1 and front faces are
        // culled; with (-1, -1, 1) it is 1, the two mirrors cancel and back faces are culled as
        // usual.
        glCullFace(shown.scale.x * shown.scale.y * shown.scale.z < 0 ? GL_FRONT : GL_BACK);
    }

private:
    CGLMatrixScope Matrix;
    CGLAttribScope Attributes;
};

// Builds the symbol mask of a node record: each of the six values that passes the given test adds
// the digit of its degree of freedom. A missing record gives 0. The test is a parameter because
// the records differ in what counts as "nothing given".
uint32_t DigitsOf(const CNodeDofValues* record, bool (*counts)(float))
{
    uint32_t flags = 0;
    if (record == nullptr)
        return 0;
    // Values are indexed from 0 but degrees of freedom count from 1, so values[0] sets the digit
    // of freedom 1 and values[5] that of freedom 6.
    for (int i = 0; i < 6; ++i)
        if (counts(record->values[i]))
            flags |= SymbolDigitOfDof(i + 1);
    return flags;
}

// FLT_MAX marks a freedom with no value. Zero passes this test, since a freedom held at zero is
// still held.
bool NotFree(float v)
{
    return v != FLT_MAX;
}
// A spring of zero stiffness does nothing, so zero is left out here along with the FLT_MAX marker.
bool GivenSpring(float v)
{
    return v != FLT_MAX && v != 0.0f;
}
bool NonZero(float v)
{
    return v != 0.0f;
}

std::string NumberText(int n)
{
    return std::to_string(n);
}

} // namespace

// The same mapping as CSuperElementScope, done on the CPU for labels and bounds, which do not pass
// through the GL matrix. With origin.x 10 and scale.x -1, a point at x = 2 lands at 8. The two
// must change together, or labels and bounds leave the drawing.
CVector3D TGridView::Transformed(const CShowSE& shown, const CVector3D& p)
{
    return CVector3D(shown.origin.x + shown.scale.x * p.x, shown.origin.y + shown.scale.y * p.y,
                     shown.origin.z + shown.scale.z * p.z);
}

// Takes a point in the superelement's own coordinates and applies the transform itself, so callers
// pass raw node or element points.
TWindowPoint TGridView::LabelPoint(const CShowSE& shown, const CVector3D& p) const
{
    return Camera.ToWindow(Transformed(shown, p), true);
}

// For a node with two places, one on each surface of a shell, this is the point halfway between
// them. Displacements are not added.
CVector3D TGridView::NodePoint(const CGridNode& node) const
{
    return node.hasSecondPosition ? (node.coords + node.secondPosition) * 0.5f : node.coords;
}

// Decides whether just the first superelement in the list is drawn. It takes a fitting and a kind
// up to 9, and then either the loads option or one of the kinds 5, 6 and 7. Drawing, node points,
// wireframe and bounds all ask here, so they agree on which parts count.
bool TGridView::ShowsLoadPicture() const
{
    const int k = FOptions.DisplayKind;
    return HasFitting() && k <= 9 && (FOptions.ShowLoads != 0 || k == 5 || k == 6 || k == 7);
}

// The default case switches lighting off and leaves polygon mode and shade model as they are, so
// those two keep whatever was set before.
void TGridView::ApplyShading() const
{
    switch (FOptions.ShadingMode) {
    case 2:
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glShadeModel(GL_SMOOTH);
        glEnable(GL_LIGHTING);
        break;
    case 1:
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glShadeModel(GL_FLAT);
        glDisable(GL_LIGHTING);
        break;
    default:
        glDisable(GL_LIGHTING);
        break;
    }
}

// Copies the drawing parameters and options into the view fields that stand for them while an
// element draws. Later changes to FDrawParams do not reach those fields by themselves, so this has
// to run after the last change and before the element's drawing call.
void TGridView::ApplyDrawParams()
{
    deformationScale = FDrawParams.DeformFactor;
    vectorScale = FDrawParams.SymbolScale;
    fill = FDrawParams.FillFaces != 0;
    fillColour = FDrawParams.FillColor;
    outline = FDrawParams.DrawEdges != 0;
    outlineColour = FDrawParams.EdgeColor;
    nodes = FDrawParams.DrawNodes != 0;
    nodeColour = FDrawParams.NodeColor;
    colourMode = FOptions.DisplayKind;
    facePalette = FOptions.FaceColors != 0;
    midSurface = FOptions.ShowMidSurface != 0;
    loadVariant = FLoadVariant;
}

// One drawing of one element with the current FDrawParams. Banded triangles are gathered during
// Draw and sent by Flush at once, while the element's selection name and the superelement's matrix
// are still in force; flushing later would draw them under another element's name or transform.
void TGridView::DrawElementPass(CShowFE& show)
{
    ApplyDrawParams();
    show.Draw(this);
    BandBatch.Flush();
}

// Binding comes first because elements and nodes are asked for their presentation in this view.
// The model is drawn next, then node points, symbols and equations over it, and the axes triad
// last.
void TGridView::DrawScene()
{
    FShow.BindElements();
    ApplyShading();
    DrawModel();
    // Clearing the flag after the model is drawn makes the next ComputeBounds measure the model
    // again instead of taking the scene's bounds.
    if (TGridScene* scene = DocumentScene())
        scene->BoundsFlag = false;
    // With a fitting the nodes are drawn along with the elements, through the DrawNodes parameter
    // that DrawModel sets, so the separate pass is left out.
    if (!HasFitting() && FOptions.ShowNodes != 0)
        DrawNodes();
    if (FShow.GetCount() != 0) {
        if (FOptions.DisplayKind < 9)
            for (const CShowSE* shown : FShow.GetList())
                DrawNodeSymbols(*shown);
        for (const CShowSE* shown : FShow.GetList())
            DrawConstraintEquations(*shown);
    }
    TOpenGLView::DrawAxesTriad();
    // Waits until GL has carried out the drawing before returning.
    glFinish();
}

// Walks the shown superelements and draws each shown element once or more, depending on the
// display kind: at its source place, at its deformed place, or at both. FDrawParams is shared
// working state; each branch changes just what differs for its pass, and the rest carries over
// from pass to pass and from element to element.
void TGridView::DrawModel()
{
    // What a failed drawing left gathered is not drawn.
    BandBatch.Clear();
    ApplyShading();
    FDrawParams.SymbolScale = LoadSymbolScale;
    const int kind = FOptions.DisplayKind;
    const bool fitting = HasFitting();
    const bool sourceKind = kind >= 2 && kind <= 7;
    // Nodes are drawn through the elements only when there is a fitting; otherwise DrawScene calls
    // DrawNodes for them.
    const uint8_t fitNodes = fitting && FOptions.ShowNodes != 0 ? 1 : 0;
    // EdgeMode 1 lets each element draw its own edges. EdgeMode 2 is handled after the elements by
    // DrawFeatureEdges, so it gives 0 here.
    const uint8_t edges = FOptions.EdgeMode == 1 ? 1 : 0;
    if (kind == 2 || kind == 3 || kind == 4 || kind == 7 || kind == 124) {
        FDrawParams.DeformFactor = kind == 124 ? DeformScale : 0.0f;
        FDrawParams.FillFaces = FOptions.ShadingMode != 0 ? 1 : 0;
        FDrawParams.FillColor = kind == 124 ? 0xC0C0C0 : 0x00FFFF;
        FDrawParams.DrawEdges = edges;
        FDrawParams.EdgeColor = 0;
        FDrawParams.DrawNodes = fitNodes;
        FDrawParams.NodeColor = 0;
    }
    const bool firstOnly = ShowsLoadPicture();
    bool first = true;
    for (const CShowSE* each : FShow.GetList()) {
        const CShowSE& shown = *each;
        if (!first && firstOnly)
            break;
        // The first part stays the only one even when it is hidden.
        const bool isFirst = first;
        // The flag is dropped before the visibility test. If the first part is hidden and just the
        // first is wanted, the next turn breaks and nothing is drawn, rather than the second part
        // taking its place.
        first = false;
        if (!shown.IsVisible())
            continue;
        CSuperElementScope frame(shown);
        for (size_t i = 0; i < shown.elements.size(); ++i) {
            CShowFE* show = shown.elements[i];
            if (show == nullptr || !show->IsShown())
                continue;
            CBaseFE* element = show->element;
            // A shown element without its finite element stops the whole drawing with an
            // exception. The scopes restore matrix and attributes on the way out, and the next
            // DrawModel clears what was left in the batch.
            if (element == nullptr)
                ThrowText("Отсутствуют результаты для КЭ");
            // Pushed per element, so whatever is drawn down to the end of this loop turn, axes and
            // links included, is picked as this element.
            CGLNameScope name(GLuint(show->GetPickNumber()));
            float axesFactor = 0.0f;
            if (sourceKind) {
                FDrawParams.DeformFactor = 0.0f;
                // In kinds 3 and 4 the fill colour follows the material number through the colour
                // scale, so it is set anew for each element; the other source kinds keep the
                // colour chosen before the loop.
                if (kind == 3 || kind == 4)
                    FDrawParams.FillColor = int32_t(ColorScale.ColorOf(float(element->materialNumber)));
                DrawElementPass(*show);
            } else if (kind == 10) {
                // The source shape is drawn first, then the deformed one. Between the two passes
                // only the factor and the fill colour change; fill, edge and node settings stay as
                // the source pass set them.
                if (FOptions.ShowSourceModel != 0) {
                    FDrawParams.DeformFactor = 0.0f;
                    FDrawParams.FillFaces = FOptions.ShadingMode != 0 ? 1 : 0;
                    FDrawParams.FillColor = g_FEViewOptions.SourceColor;
                    FDrawParams.DrawEdges = edges;
                    FDrawParams.EdgeColor = 0;
                    FDrawParams.DrawNodes = fitNodes;
                    DrawElementPass(*show);
                }
                FDrawParams.DeformFactor = DeformScale;
                FDrawParams.FillColor = g_FEViewOptions.DeformedColor;
                DrawElementPass(*show);
                // The axes go with the source shape when that is shown, and otherwise with the
                // deformed one.
                axesFactor = FOptions.ShowSourceModel != 0 ? 0.0f : DeformScale;
            } else if (kind == 124) {
                // Both extremes of the motion are drawn, one in each colour. With DeformScale 50
                // the factors are -50 and then 50.
                FDrawParams.DeformFactor = -DeformScale;
                FDrawParams.FillColor = g_FEViewOptions.SourceColor;
                DrawElementPass(*show);
                FDrawParams.DeformFactor = DeformScale;
                FDrawParams.FillColor = g_FEViewOptions.DeformedColor;
                DrawElementPass(*show);
            } else {
                // The source shape goes underneath only when the deformed one is shown too;
                // without deformation both passes would fall on the same place.
                if (FOptions.ShowDeformed != 0 && FOptions.ShowSourceModel != 0) {
                    FDrawParams.DeformFactor = 0.0f;
                    FDrawParams.FillColor = g_FEViewOptions.SourceColor;
                    DrawElementPass(*show);
                }
                FDrawParams.DeformFactor = FOptions.ShowDeformed != 0 ? DeformScale : 0.0f;
                // With FlaggedOnly on, elements whose lowest flag bit is clear are drawn by Draw
                // in the source colour instead of by DrawOutline.
                if (FOptions.FlaggedOnly == 0 || (element->GetFlags() & 1) != 0) {
                    // DrawOutline is called directly and not through DrawElementPass, so the
                    // parameters are applied and the batch flushed by hand around it.
                    ApplyDrawParams();
                    show->DrawOutline(this);
                    BandBatch.Flush();
                } else {
                    FDrawParams.FillColor = g_FEViewOptions.SourceColor;
                    DrawElementPass(*show);
                }
                axesFactor = FDrawParams.DeformFactor;
            }
            // With a fitting, axes are drawn for the first part alone. Kind 124 shows two opposite
            // shapes, and axes are left out there.
            if (kind != 124 && FOptions.ShowElementAxes != 0 && (!fitting || isFirst))
                DrawElementAxes(*element, axesFactor);
            if (kind <= 9 && FOptions.ShowLinks != 0)
                DrawElementLinks(shown, *element);
        }
        // Runs once per superelement, still inside its transform but after the element names are
        // popped, so these lines carry no element's selection name.
        if (FOptions.EdgeMode == 2) {
            if (kind == 124 || kind == 126) {
                DrawFeatureEdges(shown, -DeformScale);
                DrawFeatureEdges(shown, DeformScale);
            } else if (kind > 9) {
                if (FOptions.ShowSourceModel != 0)
                    DrawFeatureEdges(shown, 0.0f);
                DrawFeatureEdges(shown, FOptions.ShowDeformed != 0 ? DeformScale : 0.0f);
            } else {
                DrawFeatureEdges(shown, 0.0f);
            }
        }
    }
}

// Draws the nodes as black points with lighting off, and adds the free ends of rigid links.
// Attributes are saved around the whole pass, and the transform is set per superelement.
void TGridView::DrawNodes()
{
    CGLAttribScope attributes(GL_LIGHTING_BIT | GL_POINT_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glPointSize(5.0f);
    glColor3f(0, 0, 0);
    const bool firstOnly = ShowsLoadPicture();
    for (const CShowSE* each : FShow.GetList()) {
        const CShowSE& shown = *each;
        if (!shown.IsVisible()) {
            // As in DrawModel, a hidden first part still counts as the first, so the loop ends
            // here and does not go on to the next part.
            if (firstOnly)
                break;
            continue;
        }
        CSuperElementScope frame(shown);
        glBegin(GL_POINTS);
        for (int i = 0; i < shown.model->nodes.GetCount(); ++i) {
            const CGridNode* node = shown.model->nodes.GetAt(i);
            if (node == nullptr || !node->IsShown(this))
                continue;
            // The point between the two surfaces is used only if the node has a second place and
            // also belongs to a shell element; otherwise its first place is drawn.
            glVertex3fv((node->hasSecondPosition && node->HasShellElement() ? NodePoint(*node) : node->coords).Data());
        }
        if (FOptions.ShowLinks != 0)
            for (const CShowFE* show : shown.elements) {
                const CBaseFE* element = show != nullptr ? show->element : nullptr;
                if (element == nullptr || element->linkList == nullptr)
                    continue;
                // Link records are keyed from 1 while GetNode counts from 0, so key 3 belongs to
                // GetNode(2). The cast gives null both for no record and for a record of another
                // type.
                for (int key = 1; key <= element->GetNodeCount(); ++key) {
                    const auto* link = dynamic_cast<const CElementLink*>(element->linkList->FindRecord(key));
                    const CGridNode* node = element->GetNode(key - 1);
                    if (link != nullptr && node != nullptr && link->HasFlags(CElementLink::kRigid))
                        glVertex3fv((node->coords + link->firstOffset).Data());
                }
            }
        glEnd();
        if (firstOnly)
            break;
    }
}

// Draws one symbol per switched-on record type at each shown node. The record's values become a
// digit mask through DigitsOf, and the symbols of one node share a single point.
void TGridView::DrawNodeSymbols(const CShowSE& shown)
{
    if (FOptions.DisplayKind >= 9 || shown.model == nullptr)
        return;
    const float size = GetSymbolSize();
    const auto linear = uint32_t(g_FEViewOptions.BCLinearColor), angular = uint32_t(g_FEViewOptions.BCAngularColor);
    CSuperElementScope frame(shown);
    for (int i = 0; i < shown.model->nodes.GetCount(); ++i) {
        const CGridNode* node = shown.model->nodes.GetAt(i);
        if (node == nullptr || !node->IsShown(this))
            continue;
        // Each row pairs a switch with the node's record and the test for a value that counts. A
        // constraint of 0 is shown, because it holds the freedom; a stiffness or mass of 0 is not.
        const struct {
            uint8_t On;
            const CNodeDofValues* Record;
            bool (*Counts)(float);
        } options[] = {{FOptions.ShowConstraints, node->constraints, NotFree},
                       {FOptions.ShowSupportMarks, node->supports, NotFree},
                       {FOptions.ShowStiffnesses, node->stiffnesses, GivenSpring},
                       {FOptions.ShowMasses, node->masses, NonZero},
                       {FOptions.ShowDampers, node->dampers, NonZero}};
        for (const auto& option : options)
            if (option.On != 0 && option.Record != nullptr)
                DrawNodeSymbol(NodePoint(*node), size, DigitsOf(option.Record, option.Counts), linear, angular);
    }
}

// An equation is drawn as a symbol at the node of each term, showing the term's freedom, and as
// lines joining the nodes. It sets its own transform, so it must be called outside a
// CSuperElementScope.
void TGridView::DrawConstraintEquations(const CShowSE& shown)
{
    if (FOptions.ShowLinks == 0 || shown.model == nullptr)
        return;
    CGLAttribScope attributes(GL_CURRENT_BIT | GL_LINE_BIT | GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    const float size = GetSizeUnit();
    const auto linear = uint32_t(g_FEViewOptions.BCLinearColor), angular = uint32_t(g_FEViewOptions.BCAngularColor);
    CSuperElementScope frame(shown);
    for (const CConstraintEq* equation : shown.model->constraintEquations) {
        bool visible = false;
        // One shown node is enough to show the whole equation; its other nodes then get symbols
        // and lines even if they are not shown themselves. The loop stops at the first one found.
        for (int t = 0; t < equation->GetTermCount() && !visible; ++t) {
            const CGridNode* node = equation->GetTerm(t)->node;
            visible = node != nullptr && node->IsShown(this);
        }
        if (!visible)
            continue;
        std::vector<CVector3D> points;
        for (int t = 0; t < equation->GetTermCount(); ++t) {
            const CConstraintTerm* term = equation->GetTerm(t);
            if (term->node == nullptr)
                continue;
            DrawNodeSymbol(NodePoint(*term->node), size, SymbolDigitOfDof(term->dof), linear, angular);
            points.push_back(NodePoint(*term->node));
        }
        // Set again for each equation, after its symbols, which are drawn in colours of their own.
        glColor3f(1, 0, 1);
        glLineWidth(1.5f);
        glBegin(GL_LINES);
        // Points are taken in pairs, 0-1, 2-3 and so on. The test is written as k + 1 < size,
        // because size - 1 would wrap round to a huge number on an empty list.
        for (size_t k = 0; k + 1 < points.size(); k += 2) {
            glVertex3fv(points[k].Data());
            glVertex3fv(points[k + 1].Data());
        }
        glEnd();
    }
}

// Runs inside the superelement transform set by DrawModel, so points are passed untransformed.
// Rigid and elastic flags are tested one after the other, and a link carrying both gets both its
// segment and its spring symbol.
void TGridView::DrawElementLinks(const CShowSE&, const CBaseFE& element)
{
    if (element.linkList == nullptr)
        return;
    CGLAttribScope attributes(GL_CURRENT_BIT | GL_LINE_BIT | GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glLineWidth(1.5f);
    for (int key = 1; key <= element.GetNodeCount(); ++key) {
        const auto* link = dynamic_cast<const CElementLink*>(element.linkList->FindRecord(key));
        const CGridNode* node = element.GetNode(key - 1);
        if (link == nullptr || node == nullptr)
            continue;
        if (link->HasFlags(CElementLink::kRigid)) {
            ::SetGLColor(uint32_t(g_FEViewOptions.linkColour));
            DrawSegment(node->coords, node->coords + link->firstOffset);
        }
        if (link->HasFlags(CElementLink::kElastic)) {
            uint32_t flags = 0;
            // FLT_MAX marks a direction without a stiffness. Indices 0 to 5 stand for freedoms 1
            // to 6, as in DigitsOf.
            for (int i = 0; i < 6; ++i)
                if (link->stiffnesses[i] != FLT_MAX)
                    flags |= SymbolDigitOfDof(i + 1);
            DrawNodeSymbol(node->coords, GetSymbolSize(), flags, uint32_t(g_FEViewOptions.springColours[0]),
                           uint32_t(g_FEViewOptions.springColours[1]));
        }
    }
}

// The result is kept under the superelement's address and returned on later calls without looking
// at the elements again. A change in which elements are shown is not noticed here, so the entry
// has to be dropped from FeatureEdges for the edges to be rebuilt.
const std::vector<TFeatureEdge>& TGridView::FeatureEdgesOf(const CShowSE& shown)
{
    const auto found = FeatureEdges.find(&shown);
    if (found != FeatureEdges.end())
        return found->second;
    // Every edge of the shown elements once, with the faces of all elements
    // that meet there; kept are those whose faces do not lie in one plane and
    // that are no inner edges (elements all round).
    using TKey = std::tuple<const CGridNode*, const CGridNode*, const CGridNode*>;
    std::map<TKey, std::unique_ptr<CElementEdge>> edges;
    for (const CShowFE* show : shown.elements) {
        if (show == nullptr || !show->IsShown() || show->element == nullptr)
            continue;
        CRingList<CElementEdge> collected;
        show->element->CollectEdges(collected);
        for (CElementEdge* edge : collected) {
            // CollectEdges hands over edges that this loop must free. A first edge moves into the
            // map; a repeated one gives its references to the stored edge and is deleted at the
            // end of the turn.
            std::unique_ptr<CElementEdge> owned(edge);
            // The end nodes are ordered by address, so an edge met as A-B in one element and B-A
            // in its neighbour gets the same key. The middle node is part of the key, so a
            // straight and a curved edge between the same ends stay apart.
            const TKey key(std::min(edge->first, edge->second), std::max(edge->first, edge->second), edge->third);
            auto& slot = edges[key];
            if (slot == nullptr)
                slot = std::move(owned);
            else
                slot->TakeReferences(*edge);
        }
    }
    // The entry is made before filtering, so a superelement with no such edges is remembered too
    // and is not searched again on each drawing.
    std::vector<TFeatureEdge>& kept = FeatureEdges[&shown];
    for (const auto& [key, edge] : edges)
        if (!edge->IsSmoothEdge() && !edge->HasClosedRing())
            kept.push_back({edge->first, edge->second, edge->third});
    return kept;
}

// Draws the cached edges as black lines at the given deformation factor; 0 gives the source shape.
// It relies on the caller's CSuperElementScope for the transform.
void TGridView::DrawFeatureEdges(const CShowSE& shown, float factor)
{
    // Position 1 the node's first place, 2 its second (a shell's other surface).
    const auto moved = [&](const CGridNode* node, int position) {
        CVector3D p = position == 2 ? node->secondPosition : node->coords;
        if (factor == 0.0f || FDocument == nullptr)
            return p;
        // The second surface has displacements of its own when nodalValues2 is filled; otherwise
        // both surfaces move by the same values.
        const auto& values = position == 2 && !shown.nodalValues2.empty() ? shown.nodalValues2 : shown.nodalValues;
        // The node's serial is the index into the values. A serial that is negative or beyond the
        // end leaves the node at its source place.
        if (node->serial >= 0 && size_t(node->serial) < values.size()) {
            const auto& v = values[size_t(node->serial)];
            // The first three values are the displacements; any further ones are not used. A
            // displacement of 0.01 in x at factor 100 moves the point by 1.
            p += CVector3D(v[0], v[1], v[2]) * factor;
        }
        return p;
    };
    const auto segment = [](const CVector3D& a, const CVector3D& b) {
        glVertex3fv(a.Data());
        glVertex3fv(b.Data());
    };
    // The edges are fetched before glBegin, since the first call for a superelement builds them
    // from its elements.
    const std::vector<TFeatureEdge>& edges = FeatureEdgesOf(shown);
    CGLAttribScope attributes(GL_CURRENT_BIT | GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glColor3f(0, 0, 0);
    glBegin(GL_LINES);
    for (const TFeatureEdge& record : edges) {
        const CGridNode *a = record.First, *b = record.Second, *middle = record.Middle;
        if (a == nullptr)
            continue;
        // The first node decides for the whole edge whether it is treated as a shell edge with two
        // surfaces.
        const bool shellNode = a->hasSecondPosition;
        if (b == nullptr) {
            // The line across the shell's thickness.
            if (shellNode && FOptions.ShowMidSurface == 0)
                segment(moved(a, 1), moved(a, 2));
            continue;
        }
        // An edge with a middle node is drawn as two straight pieces through it, so a curved edge
        // shows as a bend. The point function passed in decides which surface the nodes are taken
        // from.
        const auto edge = [&](auto point) {
            if (middle != nullptr) {
                segment(point(a), point(middle));
                segment(point(middle), point(b));
            } else {
                segment(point(a), point(b));
            }
        };
        if (!shellNode) {
            edge([&](const CGridNode* n) { return moved(n, 1); });
        } else if (FOptions.ShowMidSurface != 0) {
            edge([&](const CGridNode* n) { return NodePoint(*n); });
        } else {
            // Without the mid-surface, a shell edge is drawn twice, once on each surface.
            edge([&](const CGridNode* n) { return moved(n, 1); });
            edge([&](const CGridNode* n) { return moved(n, 2); });
        }
    }
    glEnd();
}

// Draws the local axes at the element's natural origin, half as long as its largest extent. The
// factor is the deformation the element was drawn with, so the triad sits on the shape on screen.
void TGridView::DrawElementAxes(CBaseFE& element, float factor)
{
    // An element keeping axes per result point draws the triad of its reference point.
    if (element.hasPointResults != 0 && element.GetPointResultCount() > 0 && dynamic_cast<CIPFE*>(&element) != nullptr) {
        // DrawLocalAxes receives only the view, so the factor reaches it through this field.
        deformationScale = factor;
        element.DrawLocalAxes(this);
        return;
    }
    // The default point is the natural origin. The displacement below is taken at that same
    // natural point, which keeps the moved centre inside the deformed element.
    CVector3D centre = element.NaturalToGlobal(CVector3D());
    if (factor != 0.0f && element.show != nullptr)
        centre += element.show->ComputeDeformedPoint(CVector3D()) * factor;
    CVector3D e1, e2, e3;
    element.GetLocalAxes(CVector3D(), e1, e2, e3);
    ::DrawAxesTriad(centre, e1, e2, e3, 0.5f * element.GetMaxExtent());
}

// Gives the symbol size in model units. In relative mode SymbolSize is a percentage of the model
// height that matches the device's vertical resolution: a setting of 2 gives 0.02 of that height.
float TGridView::GetSymbolSize()
{
    if (!g_FEViewOptions.RelativeSize)
        return WindowHeightInModel(double(g_FEViewOptions.SymbolSize));
    return WindowHeightInModel(double(DeviceVerticalResolution())) * float(g_FEViewOptions.SymbolSize) * 0.01f;
}

// Fills FBounds in the order min x, max x, min y, max y, min z, max z from shown nodes and shown
// elements. Nodes count at their source place; element points move with the displacements when a
// deformed shape is shown, so the box can hold both shapes.
void TGridView::ComputeModelBounds()
{
    // The nodes ask their elements' presentation, which must be this view's.
    FShow.BindElements();
    // The box starts inside out, so the first point sets both limits. If no point comes, it stays
    // inside out, and callers recognise an empty model by that.
    FBounds[0] = FBounds[2] = FBounds[4] = FLT_MAX;
    FBounds[1] = FBounds[3] = FBounds[5] = -FLT_MAX;
    const auto widen = [this](const CVector3D& p) {
        FBounds[0] = std::min(FBounds[0], p.x);
        FBounds[1] = std::max(FBounds[1], p.x);
        FBounds[2] = std::min(FBounds[2], p.y);
        FBounds[3] = std::max(FBounds[3], p.y);
        FBounds[4] = std::min(FBounds[4], p.z);
        FBounds[5] = std::max(FBounds[5], p.z);
    };
    const int kind = FOptions.DisplayKind;
    const bool deformed = kind == 10 || (IsElementResultKind(kind) && FOptions.ShowDeformed != 0);
    const bool firstOnly = ShowsLoadPicture();
    for (const CShowSE* each : FShow.GetList()) {
        const CShowSE& shown = *each;
        for (int i = 0; i < shown.model->nodes.GetCount(); ++i)
            if (const CGridNode* node = shown.model->nodes.GetAt(i); node != nullptr && node->IsShown(this))
                widen(Transformed(shown, node->coords));
        for (size_t i = 0; i < shown.elements.size(); ++i) {
            const CShowFE* show = shown.elements[i];
            if (show == nullptr || !show->IsShown() || show->element == nullptr)
                continue;
            const CBaseFE* element = show->element;
            for (size_t k = 0; k < element->nodePoints.size(); ++k) {
                CVector3D p = element->nodePoints[k];
                // Element points beyond the stored displacements stay at their source place.
                if (deformed && k < show->nodes.size())
                    p += show->nodes[k].displacement * DeformScale;
                widen(Transformed(shown, p));
            }
        }
        if (firstOnly)
            break;
    }
    const float extent = std::max({FBounds[1] - FBounds[0], FBounds[3] - FBounds[2], FBounds[5] - FBounds[4]});
    // An empty box gives a negative extent here and is left untouched, so that ComputeBounds can
    // still see it is empty.
    if (extent < 0)
        return;
    // Each side is pushed out by a thousandth of the largest extent. With an extent of 200 that is
    // 0.2 per side, which also gives a flat model some thickness; a single point has extent 0 and
    // stays a point.
    for (int i = 0; i < 6; ++i)
        FBounds[i] += (i % 2 == 0 ? -0.001f : 0.001f) * extent;
}

// Takes the scene's own bounds while its flag is set, and otherwise measures the model. An empty
// model leaves the bounds as ResetBounds made them.
void TGridView::ComputeBounds()
{
    ResetBounds();
    if (TGridScene* scene = DocumentScene(); scene != nullptr && scene->BoundsFlag) {
        BoundsFromScene(*scene);
        return;
    }
    ComputeModelBounds();
    if (FBounds[0] > FBounds[1] || FBounds[2] > FBounds[3] || FBounds[4] > FBounds[5])
        return;
    // The three bits of c choose min or max for x, y and z, which gives the eight corners. For c =
    // 5 (binary 101) these are max x, min y and max z.
    for (int c = 0; c < 8; ++c)
        AddToBounds(CVector3D(FBounds[c & 1], FBounds[2 + ((c >> 1) & 1)], FBounds[4 + ((c >> 2) & 1)]));
}

namespace {

// The deformations the wireframe is drawn at, as the full drawing shows them.
std::vector<float> WireframeFactors(const TGridViewOptions& options, float scale)
{
    const int kind = options.DisplayKind;
    if (kind == 124)
        return {scale, -scale};
    if (kind == 126)
        return {scale};
    // Kind 10 is deformed by nature, while other kinds above 9 need ShowDeformed. With the source
    // model on and a scale of 20 the list is {0, 20}, so the wireframe is drawn twice.
    if (kind == 10 || (kind > 9 && options.ShowDeformed != 0))
        return options.ShowSourceModel != 0 ? std::vector<float>{0.0f, scale} : std::vector<float>{scale};
    return {0.0f};
}

} // namespace

// A light drawing of outlines only: no fill, colours, symbols or selection names. Each shown
// element is drawn once per factor, its edges being traced face by face, so an edge shared by two
// faces is drawn twice.
void TGridView::DrawWireframe()
{
    CGLAttribScope attributes(GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glColor3f(0, 0, 0);
    const bool firstOnly = ShowsLoadPicture();
    const std::vector<float> factors = WireframeFactors(FOptions, DeformScale);
    for (const CShowSE* each : FShow.GetList()) {
        const CShowSE& shown = *each;
        if (!shown.IsVisible()) {
            if (firstOnly)
                break;
            continue;
        }
        CSuperElementScope frame(shown);
        for (size_t i = 0; i < shown.elements.size(); ++i) {
            const CShowFE* show = shown.elements[i];
            if (show == nullptr || !show->IsShown() || show->element == nullptr)
                continue;
            const CBaseFE& element = *show->element;
            const size_t count = element.nodePoints.size();
            for (const float f : factors) {
                const auto point = [&](size_t k) {
                    CVector3D p = element.nodePoints[k];
                    // The displacement is added only for points that have one; the others stay at
                    // their source place.
                    if (f != 0.0f && k < show->nodes.size())
                        p += show->nodes[k].displacement * f;
                    return p;
                };
                // A beam is a single line from its first to its last point. With fewer than two
                // points there is no line, and the loop goes on to the next factor.
                if (element.IsBeam()) {
                    if (count < 2)
                        continue;
                    glBegin(GL_LINES);
                    glVertex3fv(point(0).Data());
                    glVertex3fv(point(count - 1).Data());
                    glEnd();
                    continue;
                }
                // Only face 0 is used for the mid-surface. An index such as 6 or 7 gives j = 3,
                // and the mean of points 6 and 7 is the middle of the shell there.
                if (element.IsShell() && FOptions.ShowMidSurface != 0) {
                    // Display nodes 2j and 2j + 1 are the two surfaces of shell node j.
                    const int* row = element.GetFaceNodes(0);
                    if (row == nullptr)
                        continue;
                    glBegin(GL_LINE_LOOP);
                    for (int k = 0; k < element.GetFaceNodeCount(0); ++k) {
                        const size_t j = size_t(row[k] / 2);
                        // The sign is tested on row[k] and not on j, because integer division
                        // turns -1 / 2 into 0 and an unused entry would pass for node 0. The
                        // second test makes sure both surface points exist.
                        if (row[k] >= 0 && 2 * j + 1 < count)
                            glVertex3fv(((point(2 * j) + point(2 * j + 1)) * 0.5f).Data());
                    }
                    glEnd();
                    continue;
                }
                for (int face = 0; face < element.GetFaceCount(); ++face) {
                    const int* row = element.GetFaceNodes(face);
                    if (row == nullptr)
                        continue;
                    glBegin(GL_LINE_LOOP);
                    for (int k = 0; k < element.GetFaceNodeCount(face); ++k)
                        if (row[k] >= 0 && size_t(row[k]) < count)
                            glVertex3fv(point(size_t(row[k])).Data());
                    glEnd();
                }
            }
        }
        if (firstOnly)
            break;
    }
}

// Draws FBounds as last filled by ComputeModelBounds. Those limits already include the
// superelement transforms, so no CSuperElementScope is set here.
void TGridView::DrawBoundingBox()
{
    {
        CGLAttribScope attributes(GL_LIGHTING_BIT | GL_CURRENT_BIT);
        glDisable(GL_LIGHTING);
        glColor3f(0, 0, 0);
        const float* b = FBounds;
        // z is an index into the bounds: 4 is the lower z and 5 the upper, so the loop draws the
        // bottom and then the top rectangle.
        for (int z = 4; z <= 5; ++z) {
            glBegin(GL_LINE_LOOP);
            glVertex3f(b[0], b[2], b[z]);
            glVertex3f(b[1], b[2], b[z]);
            glVertex3f(b[1], b[3], b[z]);
            glVertex3f(b[0], b[3], b[z]);
            glEnd();
        }
        glBegin(GL_LINES);
        // The low bit of c chooses x and the high bit y, which gives the four upright edges. For c
        // = 2 this is b[0] and b[3], the corner at min x and max y.
        for (int c = 0; c < 4; ++c) {
            glVertex3f(b[c & 1], b[2 + (c >> 1)], b[4]);
            glVertex3f(b[c & 1], b[2 + (c >> 1)], b[5]);
        }
        glEnd();
    }
    TOpenGLView::DrawAxesTriad();
    glFinish();
}

// Draws a cheaper picture according to the quick mode; an unknown mode draws nothing. Only mode 1
// is the full drawing.
void TGridView::QuickDrawScene()
{
    if (FDocument == nullptr)
        return;
    switch (FQuickDrawMode) {
    case 1:
        DrawScene();
        break;
    case 2:
        // When the view shows feature edges, mode 2 draws these instead of the wireframe by
        // falling through to mode 5.
        if (FOptions.EdgeMode != 2) {
            DrawWireframe();
            break;
        }
        [[fallthrough]];
    case 5: {
        const bool firstOnly = ShowsLoadPicture();
        for (const CShowSE* shown : FShow.GetList()) {
            if (shown->IsVisible()) {
                // DrawFeatureEdges sets no transform itself, so the scope is made here. Factor 0
                // keeps the quick picture at the source shape.
                CSuperElementScope frame(*shown);
                DrawFeatureEdges(*shown, 0.0f);
            }
            if (firstOnly)
                break;
        }
        break;
    }
    case 3:
        DrawBoundingBox();
        break;
    case 4:
        DrawNodes();
        break;
    default:
        break;
    }
}

namespace {
// Sends label text to a painter. It holds only a reference, so the painter must outlive the
// overlay.
class CPainterOverlay : public TTextOverlay {
public:
    explicit CPainterOverlay(QPainter& painter) : Painter(painter) {}
    void DrawText(int x, int y, const std::string& text, const TFontSetting& font) override
    {
        Painter.setFont(ToQFont(font));
        Painter.setPen(ToQColor(font.Color));
        Painter.setBackgroundMode(Qt::TransparentMode);
        // The point is the top left corner of the text. The large rectangle leaves room so that a
        // label is not cut off or wrapped.
        Painter.drawText(QRect(x, y, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, ToQString(text));
    }

private:
    QPainter& Painter;
};

TFontSetting FontOf(const LOGFONTA& font, int32_t color)
{
    return FontSettingOf(font, color);
}
} // namespace

// Draws text and legends over the finished picture with the painter. They are skipped in selection
// mode, where there is nothing to see, and when no painter is given.
void TGridView::DrawOverlays(QPainter* painter)
{
    // Preset to the normal mode, so the value is defined even if the query does not write it.
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode == GL_SELECT || painter == nullptr)
        return;
    // Labels need the toolkit's fonts, which come with its application.
    if (qGuiApp != nullptr) {
        CPainterOverlay overlay(*painter);
        DrawLabels(overlay);
    }
    if (FOptions.ShowLegend != 0) {
        // The band legend takes precedence, so the two legends are not drawn over each other.
        if (ColorBands.Shown)
            DrawBandsLegend(painter);
        else if (ColorScale.IsShown())
            DrawScaleLegend(painter);
    }
    DrawCaptions(painter);
}

// Binds the elements to this view again, since labels can be drawn apart from DrawScene and the
// tests for shown nodes and elements depend on it.
void TGridView::DrawLabels(TTextOverlay& overlay)
{
    FShow.BindElements();
    if (FOptions.ShowNodeNumbers != 0)
        DrawNodeNumbers(overlay);
    if (FOptions.ElementLabelMode != 0)
        for (const CShowSE* shown : FShow.GetList())
            DrawElementNumbers(overlay, *shown);
}

// Labels the shown nodes at their first place. With links on, the free end of each rigid link also
// gets its node's number in the link colour, so that it can be told from the node itself.
void TGridView::DrawNodeNumbers(TTextOverlay& overlay)
{
    const TFontSetting font = FontOf(g_FEViewOptions.NodeFont, g_FEViewOptions.NodeFontColor);
    const auto label = [&](const CShowSE& shown, const CVector3D& p, int number, const TFontSetting& f) {
        const TWindowPoint w = LabelPoint(shown, p);
        overlay.DrawText(WindowPointX(w), WindowPointY(w), NumberText(number), f);
    };
    for (const CShowSE* each : FShow.GetList()) {
        const CShowSE& shown = *each;
        for (int i = 0; i < shown.model->nodes.GetCount(); ++i) {
            const CGridNode* node = shown.model->nodes.GetAt(i);
            if (node != nullptr && node->IsShown(this))
                label(shown, node->coords, FOptions.SerialNumbers != 0 ? node->serial : node->GetNumber(), font);
        }
        if (FOptions.ShowLinks != 0) {
            TFontSetting linkFont = font;
            linkFont.Color = uint32_t(g_FEViewOptions.linkColour);
            for (const CShowFE* show : shown.elements) {
                const CBaseFE* element = show != nullptr ? show->element : nullptr;
                if (element == nullptr || element->linkList == nullptr)
                    continue;
                for (int key = 1; key <= element->GetNodeCount(); ++key) {
                    const auto* link = dynamic_cast<const CElementLink*>(element->linkList->FindRecord(key));
                    const CGridNode* node = element->GetNode(key - 1);
                    if (link != nullptr && node != nullptr && link->HasFlags(CElementLink::kRigid))
                        label(shown, node->coords + link->firstOffset, node->GetNumber(), linkFont);
                }
            }
        }
        // With a fitting only the first superelement is labelled.
        if (HasFitting())
            break;
    }
}

void TGridView::DrawElementNodeLabels(TTextOverlay& overlay, const CShowSE& shown, const CBaseFE& element)
{
    const TFontSetting font = FontOf(g_FEViewOptions.NodeFont, g_FEViewOptions.NodeFontColor);
    for (int k = 0; k < element.GetNodeCount(); ++k) {
        const CGridNode* node = element.GetNode(k);
        if (node == nullptr)
            continue;
        // Place 0 puts the label on the second surface and place 1 halfway between the surfaces;
        // any other value, or a node with one place only, keeps the first place.
        CVector3D p = node->coords;
        if (node->hasSecondPosition && FOptions.NodeLabelPlace == 0)
            p = node->secondPosition;
        else if (node->hasSecondPosition && FOptions.NodeLabelPlace == 1)
            p = NodePoint(*node);
        const TWindowPoint w = LabelPoint(shown, p);
        const int number = FOptions.SerialNumbers != 0 ? node->serial : node->GetNumber();
        overlay.DrawText(WindowPointX(w), WindowPointY(w), NumberText(number), font);
    }
}

void TGridView::DrawElementLabels(TTextOverlay& overlay, const CShowSE& shown)
{
    for (const CShowFE* show : shown.elements)
        if (show != nullptr && show->element != nullptr && show->element->IsVisible())
            DrawElementNodeLabels(overlay, shown, *show->element);
}

void TGridView::DrawElementNumbers(TTextOverlay& overlay, const CShowSE& shown)
{
    const int mode = FOptions.ElementLabelMode;
    // The modes are 1 for the element number, 2 for the material number and 3 for the section
    // number; any other value draws nothing.
    if (mode < 1 || mode > 3)
        return;
    const TFontSetting font = FontOf(g_FEViewOptions.FEFont, g_FEViewOptions.FEFontColor);
    for (size_t i = 0; i < shown.elements.size(); ++i) {
        const CShowFE* show = shown.elements[i];
        // Elements with fewer than two points are passed over, because the label is placed midway
        // between points 0 and 1.
        if (show == nullptr || !show->IsShown() || show->element == nullptr || show->element->nodePoints.size() < 2)
            continue;
        const CBaseFE& element = *show->element;
        const int number = mode == 1 ? element.GetNumber() : mode == 2 ? element.materialNumber : element.sectionNumber;
        // A material or section number of 0 gets no label, while an element number is written
        // whatever its value.
        if (mode != 1 && number == 0)
            continue;
        const CVector3D middle = (element.nodePoints[0] + element.nodePoints[1]) * 0.5f;
        const TWindowPoint w = LabelPoint(shown, middle);
        overlay.DrawText(WindowPointX(w), WindowPointY(w), NumberText(number), font);
    }
}

// Only gathers the triangle. It appears when the batch is flushed after the element's drawing, so
// calls made outside such a pass stay in the batch until the next Flush or are dropped by Clear.
void TGridView::DrawBandedTriangle(const CVector3D points[3], const float values[3]) const
{
    BandBatch.Add(ColorBands, points, values);
}

void TGridView::DrawAxesTriad(const CVector3D& origin, const CVector3D& e1, const CVector3D& e2, const CVector3D& e3,
                              float size) const
{
    ::DrawAxesTriad(origin, e1, e2, e3, size);
}

// Draws the shaft in model space, then builds the head in window coordinates and projects it back,
// so its size follows the arrow's length on screen whatever the view direction.
void TGridView::DrawArrow(const CVector3D& from, const CVector3D& to) const
{
    CGLAttribScope attributes(GL_LIGHTING_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glBegin(GL_LINES);
    glVertex3fv(from.Data());
    glVertex3fv(to.Data());
    glEnd();
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
    // The matrices are read at this moment, so a superelement transform or element frame in force
    // is part of the projection. GL does not allow these queries between glBegin and glEnd, hence
    // after the shaft.
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble a[3], b[3];
    gluProject(from.x, from.y, from.z, modelView, projection, viewport, &a[0], &a[1], &a[2]);
    gluProject(to.x, to.y, to.z, modelView, projection, viewport, &b[0], &b[1], &b[2]);
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double L = std::sqrt(dx * dx + dy * dy);
    // An arrow seen exactly end on has no length on screen and no direction for a head, and the
    // divisions below would be by zero, so only the shaft is drawn.
    if (L == 0)
        return;
    // The head takes 0.3 of the screen length, and W is its half width. An arrow 100 pixels long
    // gets a head 30 long and 15 wide.
    const double H = 0.3 * L, W = 0.25 * H;
    // d is the unit direction of the arrow on the screen and n the same vector turned by 90
    // degrees.
    const double d[3] = {dx / L, dy / L, 0}, n[3] = {-d[1], d[0], 0};
    const double m[3] = {d[1] * n[2] - d[2] * n[1], d[2] * n[0] - d[0] * n[2], d[0] * n[1] - d[1] * n[0]};
    // The foot of the head lies H short of the tip: at 70 pixels from the start for a length of
    // 100.
    const double base[3] = {a[0] + (L - H) * d[0], a[1] + (L - H) * d[1], a[2] + (L - H) * d[2]};
    for (const double* e : {n, m}) {
        GLdouble p[3], q[3];
        gluUnProject(base[0] - W * e[0], base[1] - W * e[1], base[2] - W * e[2], modelView, projection, viewport, &p[0],
                     &p[1], &p[2]);
        gluUnProject(base[0] + W * e[0], base[1] + W * e[1], base[2] + W * e[2], modelView, projection, viewport, &q[0],
                     &q[1], &q[2]);
        glBegin(GL_LINE_STRIP);
        glVertex3dv(p);
        glVertex3fv(to.Data());
        glVertex3dv(q);
        glEnd();
    }
}

// Multiplies the current matrix and does not save it, so the caller has to restore it.
void TGridView::ApplyFrame(const CVector3D& e1, const CVector3D& e2, const CVector3D& e3, const CVector3D& origin) const
{
    MultBasisMatrix(origin, e1, e2, e3);
}

// The winding is set for this shape and then put back to counter-clockwise, the GL default, rather
// than to whatever was set before. Callers must not count on keeping a clockwise setting across
// the call.
void TGridView::DrawBox(float x, float y, float z, bool ccw) const
{
    glFrontFace(ccw ? GL_CCW : GL_CW);
    ::DrawBox(x, y, z);
    glFrontFace(GL_CCW);
}

// The same radius is passed twice, so the side is that of a cylinder. The flag outward becomes an
// orientation of 1 or -1, while ccw separately sets which winding GL takes as the front.
void TGridView::DrawConeSide(float radius, float length, int slices, bool outward, bool ccw) const
{
    glFrontFace(ccw ? GL_CCW : GL_CW);
    ::DrawConeSide(radius, radius, length, slices, outward ? 1 : -1);
    glFrontFace(GL_CCW);
}

// Here the orientation is 1 for a ring facing +z and -1 for one facing the other way; the winding
// is reset afterwards as in DrawBox.
void TGridView::DrawAnnulus(float inner, float outer, int slices, bool facingPlusZ, bool ccw) const
{
    glFrontFace(ccw ? GL_CCW : GL_CW);
    DrawRing(inner, outer, slices, facingPlusZ ? 1 : -1);
    glFrontFace(GL_CCW);
}

void TGridView::DrawDisk(float radius, int slices, bool facingPlusZ, bool ccw) const
{
    glFrontFace(ccw ? GL_CCW : GL_CW);
    ::DrawDisk(radius, slices, facingPlusZ ? 1 : -1);
    // Without this reset a clockwise setting would stay in force and the face culling of later
    // elements would be reversed.
    glFrontFace(GL_CCW);
}
