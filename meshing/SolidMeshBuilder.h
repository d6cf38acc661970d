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
    // Where a ring face sits (radial half step << 16 | angular half step);
    // kept apart from flags, which the elements take over.
    std::int32_t positionKey = 0;

    // The first corner and the first mid-side node (other than the node)
    // whose flags equal the node's are replaced by it.
    void MergeNode(CGridNode* node);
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

    // Surface operations: lines and bands of 8-node faces whose nodes and
    // faces go to the lists, and rings in the XY plane about the origin.
    // A straight line of 2n + 1 nodes from A to B, n = |B - A| / h.
    void BuildEdgeNodes(CNodeLine& line, const CVector3D& A, const CVector3D& B, float h);
    // Layers of faces from the line to a new straight line from A to B, the
    // steps grown by the ratio q; the line then holds the new line's nodes
    // and h the largest step used.
    void FillToLine(CNodeLine& line, const CVector3D& A, const CVector3D& B, float& h, float q, std::int32_t tag,
                    std::int32_t reversed, std::int32_t nodeBits, std::int32_t lastLayerBits);
    // Faces from line1 to line2 whose cross lines bend along arcs through
    // middle points beyond the lines' first and last ends; both lines stay.
    void FillArcBand(const CNodeLine& line1, const CNodeLine& line2, std::int32_t tag, float startOffset,
                     float endOffset, float h);
    // An annular sector from the X axis through the sweep angle (radians);
    // nodes and faces carry their position keys.
    void BuildRingFaces(float r1, float r2, float sweep, std::int32_t nr, std::int32_t na, std::int32_t tag,
                        std::int32_t reversed);
    // A full ring of model nodes in the grid: 2na + 1 rows round (the last
    // repeats the first), 2nr + 1 columns outwards.
    void BuildRingGrid(CGridModel* model, float r1, float r2, std::int32_t nr, std::int32_t na);
    // The listed corner nodes, then the mid-side nodes, into the model.
    void AddListedNodes(CGridModel* model);
    // The listed faces read as a half section (x the radius, y the height)
    // turned about Z into n sectors of 20-node hexahedra, appended to the
    // model; the listed nodes stay the builder's.
    void RevolveFaces(CGridModel* model, std::int32_t sectors);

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
    // A loose node at the point, listed by its row kind and position.
    CGridNode* NewListedNode(const CVector3D& point, bool cornerRow, std::int32_t i);
    // The faces between two corner rows and the mid row between them.
    void AppendFaces(const CNodeLine& prev, const CNodeLine& mid, const CNodeLine& cur, std::int32_t tag,
                     std::int32_t reversed, std::int32_t extraBits, bool keyed);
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
