#pragma once
// The scene of the drawable items of a pipeline model; the pipeline document
// holds one, made with the document.
#include <cstdint>
#include <vector>

#include "Scene.h"

class TDocument;

// The points of an elbow's centre line: start S, end E, arc midpoint T and
// bend radius R; also right for bends of 0 and 180 degrees.
std::vector<CVector3D> ElbowArcPoints(const CVector3D& S, const CVector3D& E, const CVector3D& T, float R);

class TPipelineScene : public virtual TScene {
public:
    explicit TPipelineScene(TDocument* document) : TScene(document) {}

    // The sweep ring lives in the base's work fields: WorkPoint is its centre,
    // WorkScalar its diameter (0: no ring) and WorkVectors its 13 points.
    const CVector3D& RingCentre() const { return WorkPoint; }
    float RingDiameter() const { return WorkScalar; }
    const CVector3D& RingPoint(int i) const { return WorkVectors[i]; }
    void ResetRing() { WorkScalar = 0.0f; }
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
};
