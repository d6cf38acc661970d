#pragma once
// The items of a scene kept in vertex buffers of a view's context and drawn in
// batches: one batch per primitive, lighting and line width, the items in
// their list order inside it, their vertices moved into the scene's space and
// their colours per vertex. A frame draws every batch with as few calls as the
// hidden and selected items allow; selected items, and items whose transform
// cannot be inverted, are drawn by themselves as before. Selection and
// feedback modes keep drawing item by item, so picking names every item.
// A frame leaves out the batched items that lie wholly outside the view, and
// draws those thinner on screen than the view's detail size as one line along
// their length: a whole model in view has more facets than pixels.
#include <cstdint>
#include <vector>

#include "Matrix3x3.h"
#include "Vector3D.h"

class TOpenGLView;
class TScene;
class TSceneItem;

class TSceneBatchCache {
public:
    TSceneBatchCache() = default;
    TSceneBatchCache(const TSceneBatchCache&) = delete;
    TSceneBatchCache& operator=(const TSceneBatchCache&) = delete;
    // The GL names die with their context; Free must have run while it was current.
    ~TSceneBatchCache() = default;

    // Draws the scene as its items would draw themselves, the context current.
    void Draw(TScene& scene, TOpenGLView* view);
    // Deletes every buffer, the view's context current.
    void Free();
    // Forgets the buffers of a context that is gone.
    void Forget() { Scenes.clear(); }

    // Scenes kept at once; the one drawn longest ago goes first.
    static constexpr size_t MaxScenes = 4;

    // One item: where its mesh sits in its batch and what it was filled from.
    struct TEntry {
        TSceneItem* Item = nullptr;
        int32_t Batch = -1; // -1: the item draws itself
        uint32_t FirstVertex = 0;
        uint32_t FirstIndex = 0;
        uint32_t IndexCount = 0; // with the restart index of strips and fans; loops and strips of lines as segments
        const void* VertexData = nullptr;
        int32_t VertexCount = 0;
        const void* IndexData = nullptr;
        int32_t ItemIndexCount = 0;
        uint32_t MeshRevision = 0;
        int32_t Primitive = 0;
        bool Lit = false;
        float LineWidth = 0;
        CVector3D Translation, Scale;
        CMatrix3x3 Rotation;
        // A loop whose last point is its first: its closing segment has no length.
        bool Closed = false;
        // The mesh in the scene's space: its bounding sphere, twice the
        // farthest distance of a vertex from its line, and where that line
        // sits in the lines batch of its width (-1: none).
        CVector3D Centre;
        float Radius = 0;
        float Thickness = 0;
        int32_t Coarse = -1;
        uint32_t CoarseFirst = 0;
    };
    struct TBatch {
        int32_t Primitive = 0;
        bool Lit = false;
        float LineWidth = 0;
        unsigned VertexBuffer = 0;
        unsigned IndexBuffer = 0;
        uint32_t VertexCount = 0;
        uint32_t IndexCount = 0;
        // The runs of indices drawn in this frame.
        std::vector<int32_t> Counts;
        std::vector<const void*> Offsets;
        // The lines of the thin items: two vertices each, drawn as arrays.
        std::vector<int32_t> Firsts;
    };
    struct TSceneBuffers {
        const TScene* Scene = nullptr;
        uint64_t Revision = 0;
        uint64_t LastUse = 0;
        std::vector<TEntry> Entries;
        std::vector<TBatch> Batches;
        std::vector<TBatch> Lines;
    };
    // What the last frame did with the batched items.
    struct TFrameCounts {
        int32_t Full = 0;
        int32_t Thin = 0;
        int32_t Outside = 0;
    };
    const TFrameCounts& LastFrame() const { return Counts; }

private:
    TSceneBuffers& BuffersOf(const TScene& scene);
    void Build(TScene& scene, TSceneBuffers& buffers);
    std::vector<TSceneBuffers> Scenes;
    uint64_t Clock = 0;
    TFrameCounts Counts;
};

// Scenes of fewer items are drawn item by item: a scene that is made afresh
// for each drawing would only fill buffers to throw them away.
inline constexpr int32_t MinBatchedItems = 8;

// Draws a scene through the view's batches when the view has a context and
// draws normally; false when the items must draw themselves.
bool DrawSceneBatched(TScene& scene, TOpenGLView* view);
