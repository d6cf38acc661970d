// The common frame of the fitting mesh builders.
#include "BuilderFrame.h"

#include <cmath>
#include <string>

#include "BaseFE.h"
#include "Colors.h"
#include "ElementAttachList.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "NodeType.h"
#include "NumberFields.h"
#include "OrvElement.h"
#include "TextError.h"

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

    const std::int32_t code = (frame.twenty ? 20840 : 16840) + (frame.thermal ? 1 : 6);
    auto element = std::make_unique<CElementType>(code, frame.model.get());
    const std::int32_t in = frame.twenty ? 333 : 332;
    element->IN1 = frame.twenty && signedIn1 ? -in : in;
    element->IN2 = in;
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

CWinklerFace* AddFaceRecord(CBaseFE& element, std::int32_t key)
{
    if (element.winklerList == nullptr)
        element.winklerList = new CElementAttachList(&element);
    return element.winklerList->GetOrAddWinklerFace(key);
}

int AppendLoadVariant(CGridModel& model, int kpr, int kds, int kfv, int ktm)
{
    auto variant = std::make_unique<CGridLoadVariant>();
    variant->loadKinds[0] = kpr;
    variant->loadKinds[1] = kds;
    variant->loadKinds[2] = kfv;
    variant->loadKinds[3] = ktm;
    return model.loadVariants.Append(variant.release()) + 1;
}

namespace {
// A zero vector stays zero.
CVector3D Unit(const CVector3D& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? CVector3D(v.x / length, v.y / length, v.z / length) : v;
}

template <class Hoop>
void SetPointFrames(CBaseFE& element, Hoop&& hoop)
{
    element.hasPointResults = 1;
    element.Prepare();
    float xi[64], eta[64], zeta[64], weight[64];
    const int n = element.GetIntegrationPoints(xi, eta, zeta, weight);
    const CElementType* type = element.GetElementType();
    const int count = type != nullptr ? type->pointCount : n;
    if (count != element.GetPointResultCount()) {
        element.pointResults.clear();
        element.ResizePointResults(count);
    }
    const auto* solid = dynamic_cast<const CIPFE*>(&element);
    for (int i = 0; i < n; ++i) {
        if (i >= element.GetPointResultCount())
            ThrowText("Нарушение дипазона");
        const CVector3D natural(xi[i], eta[i], zeta[i]);
        const CVector3D P = element.NaturalToGlobal(natural);
        const CVector3D e1 = hoop(P);
        CVector3D e3;
        if (solid != nullptr) {
            CVector3D t[3];
            solid->GetTangents(natural, t);
            e3 = Unit(CrossProduct(t[0], t[1]));
        }
        const CVector3D e2 = Unit(CrossProduct(e3, e1));
        CPointResult& record = element.pointResults[static_cast<std::size_t>(i)];
        record.position[0] = natural.x;
        record.position[1] = natural.y;
        record.position[2] = natural.z;
        const CVector3D columns[3] = {e1, e2, e3};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                record.axes[3 * row + col] = columns[col][row];
    }
}
} // namespace

void SetPointFramesAboutAxis(CBaseFE& element)
{
    SetPointFrames(element, [](const CVector3D& P) { return Unit(CVector3D(0.0f, -P.z, P.y)); });
}

void SetPointFramesAtAngle(CBaseFE& element, float angle)
{
    const CVector3D e1 = Unit(CVector3D(0.0f, -std::sin(angle), std::cos(angle)));
    SetPointFrames(element, [&](const CVector3D&) { return e1; });
}

CGridModel* FinishBuilderFrame(TBuilderFrame& frame, bool hook)
{
    if (hook)
        frame.model->EmptyHook(0);
    if (!frame.model->LinkAndNumber())
        return nullptr; // the user stopped the numbering
    frame.model->outputMode.KDSP = -1;
    return frame.model.release();
}

void RequireBuilderInput(bool ok, const char* name, double value)
{
    if (ok)
        return;
    ThrowText(std::string("Недопустимое значение параметра модели: ") + name + " = " +
              TrimmedNumberText(6, static_cast<float>(value)));
}
