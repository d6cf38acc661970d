#include "IPFE.h"

#include "ElementAttachList.h"
#include "GridNode.h"
#include "GridSection.h"
#include "FEMaterial.h"
#include "TextError.h"

namespace {
constexpr std::int32_t kRigidLink = 1;
// The thickness of a section that was never given.
constexpr float kNotGiven = static_cast<float>(0x7FFFFFFF);

template <class F>
void ForEachRigidLink(const CElementAttachList* list, F f)
{
    if (list == nullptr)
        return;
    for (const CAttachRecord* record : list->records) {
        const auto* link = dynamic_cast<const CElementLink*>(record);
        if (link != nullptr && (link->flags & kRigidLink) != 0)
            f(*link);
    }
}
} // namespace

void CIPFE::Prepare()
{
    LinkNodePointers();
    const int count = GetNodeCount();
    if (IsSolid()) {
        for (int i = 0; i < count; ++i)
            nodePoints[static_cast<std::size_t>(i)] = nodePointers[static_cast<std::size_t>(i)]->coords;
    } else if (IsShell() || IsShellLike()) {
        PrepareShellPoints();
    }
    for (int f = 0; f < GetFaceCount() && f < static_cast<int>(faceCentres.size()); ++f)
        faceCentres[static_cast<std::size_t>(f)] = NaturalToGlobal(GetFaceCentreNatural(f));
}

void CIPFE::PrepareShellPoints()
{
    const int count = GetNodeCount();
    if (GetSection() == nullptr && GetMaterial() != nullptr)
        SetSection(GetMaterial()->GetOwnSection());
    const CGridSection* own = GetSection();
    const auto point = [this](int i) -> CVector3D& { return nodePoints[static_cast<std::size_t>(i)]; };
    if (own != nullptr && own->kind == CGridSection::kShell && own->GetThickness() != 0.0f) {
        const float t = own->GetThickness();
        const float h = t == kNotGiven ? 0.0f : t / 2.0f;
        CVector3D mid[kMaxPoints];
        for (int j = 0; j < count; ++j)
            mid[j] = nodePointers[static_cast<std::size_t>(j)]->coords;
        ForEachRigidLink(linkList, [&](const CElementLink& link) {
            if (link.key >= 1 && link.key <= count)
                mid[link.key - 1] += link.firstOffset;
        });
        for (int j = 0; j < count; ++j) {
            float dxi[kMaxPoints] = {}, deta[kMaxPoints] = {}, dzeta[kMaxPoints] = {};
            const int c = ShapeDerivatives(dxi, deta, dzeta, GetNodeNatural(2 * j));
            CVector3D t1, t2;
            for (int k = 0; k < count && 2 * k < c; ++k) {
                t1 += mid[k] * dxi[2 * k];
                t2 += mid[k] * deta[2 * k];
            }
            const CVector3D n = Normalize(CrossProduct(t1, t2));
            point(2 * j) = mid[j] - n * h;
            point(2 * j + 1) = mid[j] + n * h;
        }
        return;
    }
    for (int j = 0; j < count; ++j) {
        point(2 * j) = nodePointers[static_cast<std::size_t>(j)]->coords;
        point(2 * j + 1) = nodePointers[static_cast<std::size_t>(j)]->secondPosition;
    }
    ForEachRigidLink(linkList, [&](const CElementLink& link) {
        if (link.key < 1 || link.key > count)
            return;
        point(2 * (link.key - 1)) += link.firstOffset;
        point(2 * (link.key - 1) + 1) += link.secondOffset;
    });
}

CVector3D CIPFE::NaturalToGlobal(const CVector3D& natural) const
{
    float values[kMaxPoints] = {};
    const int c = ShapeFunctions(values, natural);
    CVector3D result;
    for (int i = 0; i < c && i < static_cast<int>(nodePoints.size()); ++i)
        result += nodePoints[static_cast<std::size_t>(i)] * values[i];
    return result;
}

int CIPFE::GetIntegrationPointCount() const
{
    ThrowText("Не реализовано");
}

int CIPFE::GetIntegrationPoints(float*, float*, float*, float*) const
{
    ThrowText("Не реализовано");
}

int CIPFE::ShapeDerivatives(float*, float*, float*, const CVector3D&) const
{
    return 0;
}
