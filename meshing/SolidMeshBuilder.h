#pragma once
// The work state of the solid mesh generator that the fitting mesh builders
// share: the counters of the count-then-create passes, the lists the surface
// operations keep, and the builder's own section grid. The builder puts its
// nodes and elements straight into the model's reserved slots; it owns its
// list entries, the face records and every listed node no model took.
#include <cstdint>

#include "NodeGrid.h"
#include "Vector3D.h"

class CBaseFE;
class CElementAttachList;
class CGridModel;
class CGridNode;

// One 8-node quadrilateral face: corners 1..4 around it, mid-side nodes 5
// (between 1 and 2) to 8 (between 4 and 1).
class CMeshFace {
public:
    std::int32_t tag = 0;
    std::int32_t flags = 0;
    std::int32_t reversed = 0;
    std::int32_t cornerCount = 4;
    std::int32_t midCount = 4;
    CGridNode* corners[4] = {nullptr, nullptr, nullptr, nullptr};
    CGridNode* mids[4] = {nullptr, nullptr, nullptr, nullptr};
};

// A count and the tail of a circular chain; the entry after the tail is the
// first one appended. The list frees its entries, never their items.
template <class T>
class CMeshList {
public:
    CMeshList() = default;
    CMeshList(const CMeshList&) = delete;
    CMeshList& operator=(const CMeshList&) = delete;
    ~CMeshList() { Clear(); }

    void Append(T* item)
    {
        auto* entry = new TEntry{nullptr, item};
        if (tail == nullptr) {
            entry->next = entry;
        } else {
            entry->next = tail->next;
            tail->next = entry;
        }
        tail = entry;
        ++count;
    }
    // First to last; stops at an entry whose item is null.
    template <class F>
    void ForEach(F&& visit) const
    {
        if (tail == nullptr)
            return;
        const TEntry* entry = tail->next;
        for (;;) {
            if (entry->item == nullptr)
                return;
            visit(entry->item);
            if (entry == tail)
                return;
            entry = entry->next;
        }
    }
    // Removes every entry, first entry first.
    void Clear()
    {
        while (tail != nullptr) {
            TEntry* first = tail->next;
            if (first == tail)
                tail = nullptr;
            else
                tail->next = first->next;
            delete first;
        }
        count = 0;
    }
    std::int32_t GetCount() const { return count; }

private:
    struct TEntry {
        TEntry* next;
        T* item;
    };
    std::int32_t count = 0;
    TEntry* tail = nullptr;
};

class CSolidMeshBuilder {
public:
    CSolidMeshBuilder() { Init(); }
    ~CSolidMeshBuilder() { Release(); }
    CSolidMeshBuilder(const CSolidMeshBuilder&) = delete;
    CSolidMeshBuilder& operator=(const CSolidMeshBuilder&) = delete;

    // Counters 0, lists and grid empty.
    void Init();
    // Frees the grid's storage, the faces, the listed nodes no model owns and
    // every list entry; a node a model owns stays with the model.
    void Release();

    // Straight sweep of a serendipity section grid into n layers of 20-node
    // hexahedra along the Z axis turned about X by the angle (degrees). A null
    // model counts; the thickness is grown by the ratio after every layer but
    // the last in both passes. After a creating pass the grid holds the top.
    void ExtrudeHexLayers(CGridModel* model, CNodeGrid& section, std::int32_t n, float& thickness, float ratio,
                          std::int32_t material, float angle, bool reverse, std::int32_t nodeBits,
                          std::int32_t elementBits);
    // count layers of 20-node hexahedra between two facing grids, the inner
    // and outer edges on arcs whose bulges change linearly along the rows.
    // Counts, reserves and creates in one call; the side grid, when given,
    // receives the last-column nodes through the layers.
    void BuildHexLayers(CGridModel* model, const CNodeGrid& A, const CNodeGrid& B, float innerFirst, float innerEnd,
                        float outerFirst, float outerEnd, std::int32_t count, std::int32_t material, CNodeGrid* side,
                        std::int32_t unused = 0);
    // A graded sweep from grid A towards grid B in count layers of 20-node
    // (kind 2) or 16-node solids, with an inner band of g column steps of its
    // own material. Both steps non-zero grade the layers and come back grown.
    void FillBetweenGrids(CGridModel* model, const CNodeGrid& A, const CNodeGrid& B, std::int32_t kind, float* step0,
                          float* stepL, std::int32_t count, std::int32_t outerMaterial, std::int32_t innerMaterial,
                          float wallThickness, float bandThickness, std::int32_t bandColumns,
                          const CVector3D* direction, std::int32_t trailingLayers);
    // count layers of solids about Z between two ring grids, the rows laid
    // in developed coordinates so that they may twist from A to B; appended
    // to the model after the slots the call reserves. The step comes back
    // grown by the ratio once per layer.
    void FillBetweenGridsPolar(CGridModel* model, float outerRadius, float wallThickness, const CNodeGrid& A,
                               const CNodeGrid& B, std::int32_t kind, float* step, const float* ratio,
                               std::int32_t count, std::int32_t outerMaterial, std::int32_t innerMaterial,
                               float bandThickness, std::int32_t bandColumns, std::int32_t unused,
                               const CElementAttachList* attachments);
    // One layer of thickness t on the section along Z turned about X by the
    // angle (degrees) that halves the elements along its rows; R - 1 must be
    // a multiple of 8. A null model counts; a creating pass leaves the top in
    // G. The row bits mark the first and last rows instead of the columns.
    void BuildTransitionLayer(CGridModel* model, CNodeGrid& G, float t, std::int32_t material, float angle,
                              bool rowBits, bool reverse, std::int32_t rotationKind, std::int32_t rotationCount);
    // The wall's band between the inner and outer polylines (x, z at y = 0)
    // into the grid: rows along the polylines, 2m + 1 columns through the
    // wall. The size comes back as the smaller of the last element sizes.
    void BuildWallSection(const float* innerX, const float* innerZ, const float* outerX, const float* outerZ,
                          std::int32_t count, float& size, float ratio, std::int32_t m);
    // The grid's section through a full turn about Z, tilted about X by the
    // angle (degrees), in n sectors of 20-node hexahedra; the end grids get
    // the first and last section rows of every plane. A null model counts.
    void RevolveRing(CGridModel* model, std::int32_t sectors, std::int32_t material, CNodeGrid& firstEnd,
                     CNodeGrid& lastEnd, float tilt, bool direction);

    // A new node at the point into the node slot nextNode (first node type);
    // a taken slot throws the given text, a slot outside the table
    // "Нарушение дипазона".
    CGridNode* StoreNode(CGridModel& model, const CVector3D& point, const char* takenText);
    // The element into the slot nextElement with the first element type and
    // the material number; the builder frees it when it cannot be stored.
    void StoreElement(CGridModel& model, CBaseFE* element, std::int32_t material, const char* takenText);

    std::int32_t nodeCount = 0;
    std::int32_t elementCount = 0;
    std::int32_t nextNode = 0;
    std::int32_t nextElement = 0;
    CMeshList<CGridNode> cornerNodes;
    CMeshList<CGridNode> midNodes;
    CMeshList<CMeshFace> faces;
    CNodeGrid grid;
    // The wall section's nodes: positions only, the builder's until the ring
    // replaces them by model nodes.
    CMeshList<CGridNode> sectionNodes;

private:
    void FreeSectionNodes();
    // Resets the counters after a counting pass and opens the counted slots
    // behind the model's tables.
    void ReserveCounted(CGridModel& model);
};

// A 20- or 16-node solid on the nodes, in that order (their model numbers);
// a missing node throws "Индекс вне диапазона".
CBaseFE* NewSolidOnNodes(int count, CGridNode* const* nodes);

// The point at fraction t of the circular arc from P through C to Q.
CVector3D ArcPointByMidpoint(const CVector3D& P, const CVector3D& Q, const CVector3D& C, float t);

// Node-flag bits of the builders.
constexpr std::int32_t kRowFirstBit = 0x8000;
constexpr std::int32_t kRowLastBit = 0x4000;
constexpr std::int32_t kFirstRowBit = 0x10000;
constexpr std::int32_t kLastRowBit = 0x20000;
