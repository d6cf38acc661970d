// The common frame of the fitting mesh builders.
#include "BuilderFrame.h"

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "BaseFE.h"
#include "Colors.h"
#include "ElementAttachList.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "NodeRowArray.h"
#include "NodeType.h"
#include "NumberFields.h"
#include "NodeLoadSet.h"
#include "OrvElement.h"
#include "ShowSE.h"
#include "TextError.h"

// Builds a fitting's finite element model step by step, from an empty grid to a numbered model
// handed to the caller. The frame carries the model, the node and element types and the thermal
// and twenty switches, which must be set before the types are made. Types come before nodes and
// elements, because each new node or element takes the frame's current one. The pointers handed
// back along the way are for further filling in, not for deleting. Point frames, face records and
// load variants are added to what has been built, and heat run temperatures can be read back onto
// a model's nodes.
void StartBuilderFrame(TBuilderFrame& frame, const TOrvElement& fitting)
{
    frame.model = std::make_unique<CGridModel>(static_cast<TGridDoc*>(fitting.Document));
}

CMaterialIso* AddBuilderMaterial(TBuilderFrame& frame, const CMaterialIso& record)
{
    auto material = std::make_unique<CMaterialIso>();
    CMaterialIso* kept = material.get();
    frame.model->AddMaterial(material.release());
    kept->Assign(record);
    return kept;
}

// Changes only the model's own copy, so the fitting's record keeps its modulus. A factor of 10
// turns E = 200000 into 2000000; unless linear is asked for, the diagram kind stays as copied.
CMaterialIso* AddStiffenedMaterial(TBuilderFrame& frame, const CMaterialIso& record, float factor, bool linear)
{
    CMaterialIso* kept = AddBuilderMaterial(frame, record);
    kept->properties[CMaterialIso::E] *= factor;
    kept->colour = static_cast<std::int32_t>(DarkenColor(static_cast<std::uint32_t>(kept->colour), 25));
    if (linear)
        kept->diagramKind = kDiagramLinear;
    return kept;
}

void AddSolidBuilderTypes(TBuilderFrame& frame, bool signedIn1)
{
    auto type = std::make_unique<CNodeType>(nullptr);
    const std::int32_t digits[5] = {frame.thermal ? 1 : 3, frame.thermal ? 0 : 2, 0, 0, 0};
    for (int d = 0; d < 5; ++d)
        type->digits[d] = digits[d];
    frame.nodeType = type.get();
    frame.model->AddNodeType(type.release());

    // A structural quadratic model gets code 20846 and 27 points, a thermal one of the other kind
    // 16841 and 18. The twenty switch also picks the element class in MakeWallSolid, so it must
    // not change between the two calls.
    const std::int32_t code = (frame.twenty ? 20840 : 16840) + (frame.thermal ? 1 : 6);
    auto element = std::make_unique<CElementType>(code, frame.model.get());
    const std::int32_t in = frame.twenty ? 333 : 332;
    // signedIn1 acts on the quadratic type alone; the other keeps a positive IN1.
    element->IN1 = frame.twenty && signedIn1 ? -in : in;
    element->IN2 = in;
    // SetPointFrames sizes an element's result records from this count.
    element->pointCount = frame.twenty ? 27 : 18;
    frame.elementType = element.get();
    frame.model->AddElementType(element.release());
}

CGridNode* AddBuilderNode(TBuilderFrame& frame, const CVector3D& point)
{
    auto node = std::make_unique<CGridNode>(nullptr);
    CGridNode* kept = node.get();
    frame.model->AddNode(node.release());
    kept->SetNodeType(frame.nodeType);
    kept->SetCoords(point.x, point.y, point.z);
    return kept;
}

CBaseFE* AddBuilderElement(TBuilderFrame& frame, std::unique_ptr<CBaseFE> element)
{
    CBaseFE* kept = element.get();
    frame.model->AddElement(element.release());
    kept->SetElementType(frame.elementType);
    return kept;
}

// One solid spans stations a to b and rows r to r + 2, with mid supplying the nodes halfway
// between the stations. Through the wall it takes three positions (p to p + 2) when quadratic, two
// otherwise. The list order is the element's own node numbering, so entries cannot be swapped
// freely.
std::unique_ptr<CBaseFE> MakeWallSolid(const TBuilderFrame& frame, const CNodeRowArray& a, const CNodeRowArray& b,
                                       const CNodeRowArray& mid, int r, int p)
{
    std::unique_ptr<CBaseFE> element;
    std::vector<CGridNode*> list;
    if (frame.twenty) {
        element = std::make_unique<CIPFE_20_6>();
        list = {a.At(r, p),         b.At(r, p),         b.At(r + 2, p),       a.At(r + 2, p),
                a.At(r, p + 2),     b.At(r, p + 2),     b.At(r + 2, p + 2),   a.At(r + 2, p + 2),
                a.At(r, p + 1),     b.At(r, p + 1),     b.At(r + 2, p + 1),   a.At(r + 2, p + 1),
                mid.At(r, p),       b.At(r + 1, p),     mid.At(r + 2, p),     a.At(r + 1, p),
                mid.At(r, p + 2),   b.At(r + 1, p + 2), mid.At(r + 2, p + 2), a.At(r + 1, p + 2)};
    } else {
        element = std::make_unique<CIPFE_16_6>();
        list = {a.At(r, p),         a.At(r, p + 1),     b.At(r, p),     b.At(r, p + 1),
                b.At(r + 2, p),     b.At(r + 2, p + 1), a.At(r + 2, p), a.At(r + 2, p + 1),
                mid.At(r, p),       mid.At(r, p + 1),   b.At(r + 1, p), b.At(r + 1, p + 1),
                mid.At(r + 2, p),   mid.At(r + 2, p + 1), a.At(r + 1, p), a.At(r + 1, p + 1)};
    }
    for (std::size_t k = 0; k < list.size(); ++k) {
        // An empty slot means the rows were not filled as this element type needs. The throw comes
        // while the element is still held here, before it reaches the model.
        if (list[k] == nullptr)
            ThrowText("Нарушение дипазона");
        element->nodeNumbers[k] = list[k]->GetPosition();
    }
    return element;
}

CWinklerFace* AddFaceRecord(CBaseFE& element, std::int32_t key)
{
    // The attachment list is made on the first record only; later keys go into the same list.
    if (element.winklerList == nullptr)
        element.winklerList = new CElementAttachList(&element);
    return element.winklerList->GetOrAddWinklerFace(key);
}

void HoldNode(CGridNode* node, std::initializer_list<int> dofs)
{
    for (const int d : dofs)
        node->GetOrAddConstraints()->SetValue(d, 0.0f);
}

int AppendLoadVariant(CGridModel& model, int kpr, int kds, int kfv, int ktm)
{
    auto variant = std::make_unique<CGridLoadVariant>();
    variant->loadKinds[0] = kpr;
    variant->loadKinds[1] = kds;
    variant->loadKinds[2] = kfv;
    variant->loadKinds[3] = ktm;
    // The result is one more than what Append returns.
    return model.loadVariants.Append(variant.release()) + 1;
}

namespace {

// The shape functions and their derivatives at the points of one rule of
// one element class: every element of a builder shares them, so they are
// evaluated once.
struct TRuleShapes {
    // Null until the first Fill, so an empty cache matches no element.
    const std::type_info* kind = nullptr;
    std::vector<float> xi, eta, zeta;
    int count = 0; // shape functions per point
    std::vector<float> values, dxi, deta;
    bool Matches(const CIPFE& element, int n, const float* x, const float* y, const float* z) const
    {
        // Both the exact class and the rule must agree, since either one changes the shape values.
        // Coordinates are compared exactly: the same rule gives the same floats, and a miss merely
        // costs a refill.
        if (kind == nullptr || *kind != typeid(element) || static_cast<int>(xi.size()) != n)
            return false;
        for (int i = 0; i < n; ++i)
            if (xi[static_cast<std::size_t>(i)] != x[i] || eta[static_cast<std::size_t>(i)] != y[i] ||
                zeta[static_cast<std::size_t>(i)] != z[i])
                return false;
        return true;
    }
    void Fill(const CIPFE& element, int n, const float* x, const float* y, const float* z)
    {
        kind = &typeid(element);
        xi.assign(x, x + n);
        eta.assign(y, y + n);
        zeta.assign(z, z + n);
        // The stride is the largest node count, not this element's own. Point i therefore starts
        // at i * count in all three arrays, and the unused tail of each block stays zero.
        count = CIPFE::kMaxPoints;
        values.assign(static_cast<std::size_t>(n * count), 0.0f);
        dxi.assign(values.size(), 0.0f);
        deta.assign(values.size(), 0.0f);
        for (int i = 0; i < n; ++i) {
            const CVector3D natural(x[i], y[i], z[i]);
            // The third derivative is required by the call but dropped; the surface normal needs
            // the first two tangents only.
            float dz[CIPFE::kMaxPoints] = {};
            const std::size_t at = static_cast<std::size_t>(i * count);
            element.ShapeFunctions(&values[at], natural);
            element.ShapeDerivatives(&dxi[at], &deta[at], dz, natural);
        }
    }
};

// Gives each integration point its natural position and a local frame: e1 from the hoop callback
// at the global point, e3 normal to the surface spanned by the first two natural directions, and
// e2 completing a right-handed set.
template <class Hoop>
void SetPointFrames(CBaseFE& element, Hoop&& hoop)
{
    element.hasPointResults = 1;
    element.Prepare();
    float xi[64], eta[64], zeta[64], weight[64];
    const int n = element.GetIntegrationPoints(xi, eta, zeta, weight);
    const CElementType* type = element.GetElementType();
    const int count = type != nullptr ? type->pointCount : n;
    // A wrong count discards all old records; with the right count they stay, and only position
    // and axes are overwritten below.
    if (count != element.GetPointResultCount()) {
        element.pointResults.clear();
        element.ResizePointResults(count);
    }
    const auto* solid = dynamic_cast<const CIPFE*>(&element);
    // Kept from one element to the next, so a run of like elements evaluates its shapes once. Each
    // thread has its own copy and needs no lock.
    static thread_local TRuleShapes shapes;
    if (solid != nullptr && !shapes.Matches(*solid, n, xi, eta, zeta))
        shapes.Fill(*solid, n, xi, eta, zeta);
    const std::size_t points = element.nodePoints.size();
    for (int i = 0; i < n; ++i) {
        // The type's count may be smaller than the rule's, and writing past the records must not
        // happen.
        if (i >= element.GetPointResultCount())
            ThrowText("Нарушение дипазона");
        const CVector3D natural(xi[i], eta[i], zeta[i]);
        CVector3D P, e3;
        if (solid != nullptr) {
            // The position and the first two tangents from the shared values.
            const std::size_t at = static_cast<std::size_t>(i * shapes.count);
            CVector3D t0, t1;
            for (std::size_t k = 0; k < points && k < static_cast<std::size_t>(shapes.count); ++k) {
                const CVector3D& x = element.nodePoints[k];
                P += x * shapes.values[at + k];
                t0 += x * shapes.dxi[at + k];
                t1 += x * shapes.deta[at + k];
            }
            e3 = Normalize(CrossProduct(t0, t1));
        } else {
            P = element.NaturalToGlobal(natural);
        }
        const CVector3D e1 = hoop(P);
        const CVector3D e2 = Normalize(CrossProduct(e3, e1));
        CPointResult& record = element.pointResults[static_cast<std::size_t>(i)];
        record.position[0] = natural.x;
        record.position[1] = natural.y;
        record.position[2] = natural.z;
        // The unit vectors are stored as columns: e1 fills axes[0], axes[3] and axes[6].
        const CVector3D columns[3] = {e1, e2, e3};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                record.axes[3 * row + col] = columns[col][row];
    }
}
} // namespace

// The hoop direction is the radius about the x axis turned by a right angle: P = (5, 3, 4) gives
// (0, -0.8, 0.6).
void SetPointFramesAboutAxis(CBaseFE& element)
{
    SetPointFrames(element, [](const CVector3D& P) { return Normalize(CVector3D(0.0f, -P.z, P.y)); });
}

// One fixed direction serves the whole element, whatever the point: angle 0 gives +z, a quarter
// turn gives -y. It equals the direction about the x axis for a point at that angle.
void SetPointFramesAtAngle(CBaseFE& element, float angle)
{
    const CVector3D e1 = Normalize(CVector3D(0.0f, -std::sin(angle), std::cos(angle)));
    SetPointFrames(element, [&](const CVector3D&) { return e1; });
}

CGridModel* FinishBuilderFrame(TBuilderFrame& frame, bool hook)
{
    if (hook)
        frame.model->EmptyHook(0);
    if (!frame.model->LinkAndNumber())
        return nullptr; // the user stopped the numbering
    frame.model->outputMode.KDSP = -1;
    // The frame's model pointer is empty from here on, so nothing more may be added through the
    // frame. After a stopped numbering the frame still owns the model.
    return frame.model.release();
}

void RequireBuilderInput(bool ok, const char* name, double value)
{
    if (ok)
        return;
    // Narrowing to float affects only the printed value; the caller has already decided whether
    // the input passes.
    ThrowText(std::string("Недопустимое значение параметра модели: ") + name + " = " +
              FormatTrimmedFixed(static_cast<float>(value), 6));
}

bool ApplyHeatRunTemperatures(CGridModel& model, int variant, float reference)
{
    CShowSE result(&model);
    try {
        if (!result.ReadThermalDisplacements())
            return false;
    } catch (const CTextError&) {
        // Only text errors count as a missing result; other exceptions pass through to the caller.
        return false; // a short or foreign file: as if there were none
    }
    // The run writes one record per node present, empty slots left out.
    std::size_t k = 0;
    // k advances only on present nodes. For slots A, empty, B the records 0 and 1 go to A and B;
    // indexing by slot would give B the wrong one. Too few records throws, surplus ones are
    // ignored.
    for (CGridNode* node : model.nodes) {
        if (node == nullptr)
            continue;
        if (k >= result.nodalValues.size())
            ThrowText("Нарушение дипазона");
        // Stored as a rise above the reference: a record of 120 with a reference of 20 gives 100.
        node->GetOrAddTemperature(variant)->value = double(result.nodalValues[k++][0]) - reference;
    }
    return true;
}
