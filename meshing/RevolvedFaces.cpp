// The listed 8-node faces read as a half section and turned through a full
// turn about Z: every face sweeps one 20-node hexahedron per sector, nodes
// and elements appended to the model.
#include <cmath>
#include <memory>
#include <vector>

#include "BaseFE.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "SolidMeshBuilder.h"
#include "TextError.h"

namespace {
// 1-based places in the builder's hexahedron of the face's corners (current
// layer, next layer, mid layer) and mid-side nodes (current, next), one row
// per winding.
struct TFacePlaces {
    int current[4], next[4], middle[4], midCurrent[4], midNext[4];
};
constexpr TFacePlaces kPlaces[2] = {
    {{2, 3, 7, 6}, {1, 4, 8, 5}, {13, 15, 19, 17}, {14, 11, 18, 10}, {16, 12, 20, 9}},
    {{1, 5, 8, 4}, {2, 6, 7, 3}, {13, 17, 19, 15}, {9, 20, 12, 16}, {10, 18, 11, 14}},
};

CGridNode* CopyAt(const CGridNode& from, const CVector3D& p, CGridModel& model, CNodeType* type)
{
    auto* node = new CGridNode(&model);
    node->meshCode = from.meshCode;
    node->SetNumber(from.GetNumber());
    node->SetCoords(p.x, p.y, p.z);
    node->SetNodeType(type);
    model.AddNode(node);
    return node;
}

CVector3D Turned(const CVector3D& p, float s, float c)
{
    return CVector3D(p.x * c - p.y * s, p.x * s + p.y * c, p.z);
}
} // namespace

void CSolidMeshBuilder::RevolveFaces(CGridModel* model, std::int32_t sectors)
{
    if (model == nullptr || sectors < 1 || model->GetNodeType(1) == nullptr || model->GetElementType(1) == nullptr)
        ThrowText("Нарушение дипазона");
    CNodeType* nodeType = model->GetNodeType(1);
    CElementType* elementType = model->GetElementType(1);

    // The profile's nodes, numbered corner nodes first; the number less one
    // is a node's index in every layer table.
    std::vector<CGridNode*> profile;
    cornerNodes.ForEach([&](CGridNode* v) { profile.push_back(v); });
    const auto Nc = static_cast<std::int32_t>(profile.size());
    midNodes.ForEach([&](CGridNode* v) { profile.push_back(v); });
    const auto total = static_cast<std::int32_t>(profile.size());
    for (std::int32_t m = 0; m < total; ++m)
        profile[static_cast<std::size_t>(m)]->SetNumber(m + 1);
    // Every face node must be a listed one of the right kind; checked before
    // anything is appended, so a refusal leaves the model as it was.
    const auto indexOf = [&](const CGridNode* v, bool corner) {
        const std::int32_t m = v != nullptr ? v->GetNumber() - 1 : -1;
        if (m < 0 || m >= total || profile[static_cast<std::size_t>(m)] != v || (corner && m >= Nc))
            ThrowText("Нарушение дипазона");
        return static_cast<std::size_t>(m);
    };
    faces.ForEach([&](CMeshFace* f) {
        for (int k = 0; k < 4; ++k) {
            indexOf(f->corners[k], true);
            indexOf(f->mids[k], false);
        }
    });

    const float delta = static_cast<float>(3.141592653589793 / sectors);
    const float s = std::sin(delta), c = std::cos(delta);
    const auto size = static_cast<std::size_t>(total);
    std::vector<CGridNode*> current(size), next(size), first(size), middle(static_cast<std::size_t>(Nc));
    for (std::size_t m = 0; m < size; ++m) {
        const CGridNode& v = *profile[m];
        CGridNode* copy = CopyAt(v, CVector3D(v.coords.x, 0.0f, v.coords.y), *model, nodeType);
        current[m] = first[m] = copy;
    }
    for (std::int32_t j = 0; j < sectors; ++j) {
        for (std::size_t m = 0; m < size; ++m) {
            const CGridNode& u = *current[m];
            const CVector3D M = Turned(u.coords, s, c);
            if (m < static_cast<std::size_t>(Nc))
                middle[m] = CopyAt(u, M, *model, nodeType);
            next[m] = j < sectors - 1 ? CopyAt(u, Turned(M, s, c), *model, nodeType) : first[m];
        }
        faces.ForEach([&](CMeshFace* f) {
            const TFacePlaces& places = kPlaces[f->reversed != 0 ? 1 : 0];
            auto element = std::make_unique<CIPFE_20_6>();
            const auto put = [&](int place, const CGridNode* node) {
                element->nodeNumbers[static_cast<std::size_t>(place - 1)] = node->GetPosition();
            };
            for (int k = 0; k < 4; ++k) {
                const std::size_t corner = indexOf(f->corners[k], true), side = indexOf(f->mids[k], false);
                put(places.current[k], current[corner]);
                put(places.next[k], next[corner]);
                put(places.middle[k], middle[corner]);
                put(places.midCurrent[k], current[side]);
                put(places.midNext[k], next[side]);
            }
            element->materialNumber = f->tag;
            element->flags = f->flags;
            CBaseFE* added = element.release();
            model->AddElement(added);
            added->SetElementType(elementType);
        });
        current.swap(next);
    }
}
