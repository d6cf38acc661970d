#pragma once
// The scene of the drawable items of a pipeline model; the pipeline document
// holds one, made with the document.
#include <cstdint>
#include <functional>
#include <vector>

#include "Scene.h"

class TDocument;
class TElement;
class TOpenGLView;
class TPipeline;
class TPipelineDoc;
class TPipelineViewPort;
class TSegment;

// The points of an elbow's centre line: start S, end E, arc midpoint T and
// bend radius R; also right for bends of 0 and 180 degrees.
std::vector<CVector3D> ElbowArcPoints(const CVector3D& S, const CVector3D& E, const CVector3D& T, float R);

// The pickable elements in the order they are numbered: per run its segments
// in section order, then the elements of every section (elbow middles
// included); then the elements of the nodes.
void ForEachPickableElement(const TPipeline& pipeline, const std::function<void(TElement*)>& visit);

class TPipelineScene : public virtual TScene {
public:
    // The document's base part becomes the scene's document.
    explicit TPipelineScene(TPipelineDoc* document);

    // The pipeline of the scene's document; null without one.
    TPipeline* GetPipeline() const { return Pipeline; }

    // Numbers the elements after the entries already in the object table
    // and puts each at its number - 1.
    virtual void NumberElements();
    // A new item list: every segment, then the elements of every run's
    // sections, then those of the nodes.
    virtual void Build();
    // Body colours for what the view shows; only the vertex colours change.
    void UpdateColors(TOpenGLView* view) override;
    void BuildItems() override { NumberElements(); }
    void ResetItems() override { Build(); }

    // The item of one run segment, or null when it gets none.
    TSceneItem* AddSegmentItems(TSegment* segment);
    // The item of one support or load, placed at its place plus the offset.
    TSceneItem* AddElementItems(TElement* element, const CVector3D& offset);

    TPipelineDoc* PipelineDocument;
    TPipeline* Pipeline;
    // The pipeline view of the last recolouring and its view object.
    TPipelineViewPort* View = nullptr;
    TOpenGLView* ViewObject = nullptr;

    // The sweep ring lives in the base's work fields: WorkPoint is its centre,
    // WorkScalar its diameter (0: no ring) and WorkVectors its 13 points.
    const CVector3D& RingCentre() const { return WorkPoint; }
    float RingDiameter() const { return WorkScalar; }
    const CVector3D& RingPoint(int i) const { return WorkVectors[i]; }
    void ResetRing()
    {
        FlushPipeEnd();
        WorkScalar = 0.0f;
    }
    CVector3D RingAxis() const;

    void InitRing(float diameter, const CVector3D& centre, const CVector3D& axis);
    void ScaleRing(float diameter);
    void ProjectRing(const CVector3D& centre, const CVector3D& planeNormal, float diameter);

    // Primitives on the ring.
    void SweepRing(TSceneItem& item, const CVector3D& centre, const CVector3D& planeNormal, float diameter,
                   const CVector3D& color, int tag);
    void AddExtrusion(TSceneItem& item, float length, bool flip, const CVector3D& color, int tag);
    void AddAnnulus(TSceneItem& item, float diameter, bool flip, const CVector3D& color, int tag);
    void AddRingDisc(TSceneItem& item, bool flip, const CVector3D& color, int tag);
    void AddPipeEnd(TSceneItem& item, float outerDiameter, float wall, bool flip, const CVector3D& color);
    void AddEllipticHead(TSceneItem& item, bool flip, const CVector3D& color, int tag);
    void AddFlangeDisc(TSceneItem& item, float outerDiameter, float offset, float thickness, const CVector3D& color,
                       int tag);
    void AddConeAlongZ(TSceneItem& item, float d1, float d2, float length, const CVector3D& color, int tag);

    // Free-standing primitives; they leave the ring alone.
    static void AddFrustum(TSceneItem& item, float d1, float d2, float length, const CMatrix3x3& rotation,
                           const CVector3D& origin, const CVector3D& color, int tag);
    static void AddRod(TSceneItem& item, const CVector3D& p1, const CVector3D& p2, float d1, float d2,
                       const CVector3D& color, int tag);
    static void AddHandwheel(TSceneItem& item, const CVector3D& p1, const CVector3D& p2, float size,
                             const CVector3D& color, int tag);
    static void AddSphere(TSceneItem& item, float radius, const CVector3D& centre, const CVector3D& e1,
                          const CVector3D& e2, const CVector3D& e3, const CVector3D& color, int tag);

    // Line items of their own, owned by the object under its number.
    TSceneItem* AddLineItem(CStdObject* owner, int32_t number, const CVector3D& start, const CVector3D& end,
                            const CVector3D& color, int tag);
    TSceneItem* AddElbowArcItem(CStdObject* owner, int32_t number, const CVector3D& S, const CVector3D& E,
                                const CVector3D& T, float R, const CVector3D& color, int tag);
    TSceneItem* AddRingOutline(CStdObject* owner, int32_t number);

    // A tube's far end waits for the next segment: where that one carries the
    // ring on at the same size, both end faces would lie inside the tube and
    // neither is built; anywhere else the end is added to its own item.
    void DeferPipeEnd(TSceneItem& item, float outerDiameter, float wall, const CVector3D& color);
    void FlushPipeEnd();
    // Called by a builder once it knows whether it carries the ring on at the
    // same size (no start face, no second outline on the joint) or not.
    void JoinPipeEnd(bool carried);

private:
    struct TPendingEnd {
        TSceneItem* Item = nullptr;
        CVector3D Ring[13];
        CVector3D Centre;
        float Diameter = 0.0f;
        float Outer = 0.0f;
        float Wall = 0.0f;
        CVector3D Color;
    };
    TPendingEnd PendingEnd;
    // Ends wait only while Build walks the runs, which adds every one it holds back.
    bool DeferEnds = false;
    // The view's colour for the element, (-1, -1, -1) when it has none.
    CVector3D ViewColor(TElement* element, int index) const;
    bool RingContinues(const TSegment& segment, bool pipeRules) const;
    CVector3D EndPlaneNormal(const TSegment& segment, bool stopAtRigid) const;
    TSceneItem* AddTubeItem(TSegment* segment);
    TSceneItem* AddElbowItem(TSegment* segment);
    TSceneItem* AddBellowsItem(TSegment* segment);
    TSceneItem* AddValveItem(TSegment* segment);
    TSceneItem* AddSectionBoxItem(TSegment* segment);
    TSceneItem* AddRigidItem(TSegment* segment);
    TSceneItem* AddSupportItem(TElement* element, const CVector3D& offset);
    TSceneItem* AddAnchorItem(TElement* element, const CVector3D& offset, int colorEntry);
    TSceneItem* AddFixedItem(TElement* element, const CVector3D& offset);
    TSceneItem* AddSpringItem(TElement* element, const CVector3D& offset, bool upsideDown);
    TSceneItem* AddHangerItem(TElement* element, const CVector3D& offset);
    TSceneItem* AddLoadItem(TElement* element, const CVector3D& offset);
    void AddSpringColumn(TSceneItem& item, float a, float b, float h, CVector3D base, const CVector3D& color);
    void AddRodAlong(TSceneItem& item, float diameter, const CVector3D& from, const CVector3D& axis, float length,
                     const CVector3D& color);
};
