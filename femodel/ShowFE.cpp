/*
 * Ties a show to one element and keeps the display arrays sized for it. Binding runs through
 * SetElement, which takes the point count, point records, shown state and node count from the
 * element and sets the element's back-pointer. Several shows can name the same element, so drawing
 * sets that pointer again before it hands over to the element, and destruction clears it only if
 * it still names this show. Elements are not owned; a weak liveness token tells whether the
 * element still exists. Geometry queries go to the element and give neutral answers when none is
 * bound.
 */
#include "ShowFE.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "BaseFE.h"
#include "GridModel.h"
#include "ShowSE.h"
#include "TextError.h"

CShowFE::CShowFE()
{
    for (CPointResult& p : points)
        InitPointResult(p);
}

CShowFE::CShowFE(CBaseFE* element, CShowSE* owner) : CShowFE()
{
    // The delegated constructor has already reset the point records, so SetElement can copy over
    // them. The owner is stored directly, without a notification.
    this->owner = owner;
    SetElement(element);
}

// A show made for a while (a report's, a copy's) must not leave the element
// pointing at freed memory; the element may be gone first (a document cleared
// under a view), which its liveness tells.
CShowFE::~CShowFE()
{
    if (element != nullptr && !elementAlive.expired() && element->show == this)
        element->show = nullptr;
}

CShowFE* CShowFE::Clone() const
{
    // The caller owns the returned object. Assign leaves element->show alone, so deleting the copy
    // does not unbind the show it was made from.
    auto* copy = new CShowFE;
    copy->Assign(*this);
    return copy;
}

void CShowFE::SetElement(CBaseFE* value)
{
    // A null value only drops the binding: point count, records and display arrays keep their
    // former contents.
    element = value;
    elementAlive.reset();
    if (element == nullptr)
        return;
    elementAlive = element->Liveness();
    element->show = this;
    // As many as the solvers write for it: its type's result points, which
    // are not its rule's where the type's count goes by the formula.
    const CElementType* type = element->GetElementType();
    // The clamp keeps the count within the inline array of kMaxPoints records, which later loops
    // index without a check of their own.
    pointCount = std::clamp(type != nullptr ? type->GetResultPointCount() : element->GetIntegrationPointCount(), 0,
                            kMaxPoints);
    // An element with no stored point results is allowed: the records here stay as they are and
    // only the count is set.
    const int own = element->GetPointResultCount();
    if (own != 0) {
        if (pointCount > own)
            ThrowText("Нарушение дипазона");
        std::copy_n(element->pointResults.begin(), pointCount, points);
    }
    averaged = 0;
    shownByte = element->IsVisible() ? 1 : 0;
    // A shell gets two records per node, so a 4-node shell has 8 and a 4-node solid 4. assign
    // replaces old records, so values from an earlier binding do not survive.
    const int count = element->GetNodeCount() * (element->IsShell() ? 2 : 1);
    nodes.assign(static_cast<std::size_t>(std::max(count, 0)), CShowNode());
    faceCentres.assign(static_cast<std::size_t>(std::max(element->GetFaceCount(), 0)), CShowNode());
}

void CShowFE::Assign(const CShowFE& other)
{
    visible = other.visible;
    selected = other.selected;
    number = other.number;
    SetName(other.GetName());
    position = other.position;
    // Element and liveness token are copied together; the destructor relies on the token belonging
    // to this element.
    element = other.element;
    elementAlive = other.elementAlive;
    owner = other.owner;
    averaged = other.averaged;
    shownByte = other.shownByte;
    pointCount = other.pointCount;
    std::copy_n(other.points, kMaxPoints, points);
    nodes = other.nodes;
    faceCentres = other.faceCentres;
}

CGridModel* CShowFE::GetModel() const
{
    return owner != nullptr ? owner->GetModel() : nullptr;
}

void CShowFE::SetShown(bool state, bool toElement)
{
    const std::uint8_t byte = state ? 1 : 0;
    // Only a real change is reported, but the element's own flag is written whenever toElement is
    // set, even if this show's state stays the same.
    if (byte != shownByte && owner != nullptr)
        owner->NotifyChanged();
    shownByte = byte;
    if (toElement && element != nullptr)
        element->SetVisible(state);
}

CShowNode& CShowFE::Node(int k)
{
    if (k < 0 || k >= GetNodeCount())
        ThrowText("Нарушение дипазона");
    return nodes[static_cast<std::size_t>(k)];
}

const CShowNode& CShowFE::Node(int k) const
{
    // The cast only shares the range check of the other overload; nothing is modified through it.
    return const_cast<CShowFE*>(this)->Node(k);
}

CShowNode& CShowFE::FaceCentre(int j)
{
    if (j < 0 || j >= GetFaceCentreCount())
        ThrowText("Нарушение дипазона");
    return faceCentres[static_cast<std::size_t>(j)];
}

const CShowNode& CShowFE::FaceCentre(int j) const
{
    return const_cast<CShowFE*>(this)->FaceCentre(j);
}

void CShowFE::Draw(const TFEDrawView* view)
{
    if (element == nullptr)
        return;
    if (elementAlive.expired())
        elementAlive = element->Liveness();
    // Must come before the call, since another show of the same element may have been bound or
    // drawn in between.
    element->show = this;
    element->Draw(view);
}

void CShowFE::DrawOutline(const TFEDrawView* view)
{
    if (element == nullptr)
        return;
    if (elementAlive.expired())
        elementAlive = element->Liveness();
    element->show = this;
    element->DrawContour(view);
}

bool CShowFE::IsInBox(const CFloatRange* x, const CFloatRange* y, const CFloatRange* z) const
{
    return element != nullptr && element->IsInsideBox(x, y, z);
}

void CShowFE::BoundingBox(float box[6]) const
{
    if (element == nullptr)
        return;
    // Without a model the node positions count unscaled.
    const CVector3D s = element->model != nullptr ? element->model->axisScale : CVector3D(1.0f, 1.0f, 1.0f);
    // The smaller of the two counts bounds the loop, so a node pointer list that is shorter than
    // the node count is not overrun.
    const int count = std::min<int>(element->GetNodeCount(), static_cast<int>(element->nodePointers.size()));
    for (int i = 0; i < count; ++i) {
        const CGridNode* node = element->nodePointers[static_cast<std::size_t>(i)];
        if (node == nullptr)
            continue;
        CVector3D p = node->coords;
        p.ScaleBy(s);
        for (int axis = 0; axis < 3; ++axis) {
            // The box is only widened, never reset. The caller must seed it, as Size does with
            // +FLT_MAX and -FLT_MAX, and can pass one box through several elements to join them.
            box[2 * axis] = std::min(box[2 * axis], p[axis]);
            box[2 * axis + 1] = std::max(box[2 * axis + 1], p[axis]);
        }
    }
}

float CShowFE::Size() const
{
    float box[6] = {FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX};
    BoundingBox(box);
    // With no nodes the seeds remain and each difference becomes minus infinity, so callers taking
    // a maximum should start from 0 or clamp.
    return std::max({box[1] - box[0], box[3] - box[2], box[5] - box[4]});
}

CVector3D CShowFE::DisplayNodeCoords(int k) const
{
    return element != nullptr ? element->GetNodeNatural(k) : CVector3D();
}

CVector3D CShowFE::FaceCentreCoords(int j) const
{
    return element != nullptr ? element->GetFaceCentreNatural(j) : CVector3D();
}

void GetElementPointAxes(const CShowFE& show, const CVector3D& point, CVector3D& e1, CVector3D& e2, CVector3D& e3)
{
    e1 = e2 = e3 = CVector3D();
    const CBaseFE* element = show.element;
    if (element == nullptr)
        return;
    e3 = element->SurfaceNormal(point);
    if (element->model != nullptr)
        e3.ScaleBy(element->model->axisScale);
    // Crossing Y with a normal along Y would give a zero vector, hence the switch to X. For e3 =
    // (0, 0, 1) the result is e1 = (1, 0, 0), e2 = (0, 1, 0); for e3 = (0, 1, 0) it is e1 = (0, 0,
    // 1), e2 = (1, 0, 0).
    const bool nearY = std::fabs(e3.y - 1.0f) < 0.001f || std::fabs(e3.y + 1.0f) < 0.001f;
    const CVector3D reference = nearY ? CVector3D(1.0f, 0.0f, 0.0f) : CVector3D(0.0f, 1.0f, 0.0f);
    e1 = Normalize(CrossProduct(reference, e3));
    e2 = Normalize(CrossProduct(e3, e1));
}

void CShowFE::ComputeLocalAxes(const CVector3D& point, CVector3D& e1, CVector3D& e2, CVector3D& n) const
{
    GetElementPointAxes(*this, point, e1, e2, n);
}
