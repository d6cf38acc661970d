#pragma once
// The two-node beam, and its curved variant that carries three more words.
#include <cstdint>

#include "BaseFE.h"

class CBeamFE : public CBaseFE {
public:
    CBeamFE() : CBaseFE(2, 2, 0) {}
    CBaseFE* CreateNew() const override { return new CBeamFE; }
    CBaseFE* Clone() const override;
    int GetNodeCount() const override { return 2; }
    int GetFaceCount() const override { return 1; }
    // Links the two nodes and moves each end by its rigid link's offset.
    void Prepare() override;
    bool IsBeam() const override { return true; }
    int GetIntegrationPointCount() const override { return 2; }
    int GetIntegrationPoints(float*, float*, float*, float*) const override { return 2; }
    // The ends at xi = -1 and +1, where the solvers put the beam's two
    // result points: each end shows the forces of its own point.
    CVector3D GetNodeNatural(int node) const override { return CVector3D(node == 0 ? -1.0f : 1.0f, 0.0f, 0.0f); }
    // One edge between the two nodes, smaller node number first.
    int CollectEdges(CRingList<CElementEdge>& edges) const override;
    CElementEdge* MakeEdge(const CGridNode* a, const CGridNode* b) const override;
    int CollectAdjacentNodes(const CGridNode* node, CRingList<CGridNode>& nodes) const override;
    void Draw(const TFEDrawView* view) override;
    void DrawContour(const TFEDrawView* view) override;
    void DrawLocalAxes(const TFEDrawView*) override {}
    // The body of the section along the beam, in the colour and polygon mode.
    void DrawSectionBody(const TFEDrawView* view, float scale, std::int32_t colour, std::uint32_t mode) const;
    // The two halves in the band colours of the end values.
    void DrawSectionContour(const TFEDrawView* view, float scale) const;
    // The ends, displaced by the presentation at the scale.
    void GetEnds(float scale, CVector3D& end0, CVector3D& end1) const;
    // The section the body is drawn with: the beam's own, else the one its
    // material carries (a model read back keeps its sections there), as the
    // solvers take it.
    const CGridSection* BodySection() const;
};

class CCurveFE : public CBeamFE {
public:
    CBaseFE* CreateNew() const override { return new CCurveFE; }
    CBaseFE* Clone() const override;
    bool IsCurved() const override { return true; }
    void WriteToStream(std::FILE* stream, int version) const override;
    bool ReadFromStream(std::FILE* stream, int version) override;

    std::int32_t curveData[3] = {0, 0, 0};
};
