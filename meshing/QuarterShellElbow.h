#pragma once
// The quarter shell elbow's parts shared by its smooth and its mitre arc:
// the rings of shell nodes, each with its inner point as coordinates and
// its outer point as second position, the lists of the two symmetry
// planes, and the shells of one layer between two rings.
#include <vector>

#include "NodeGrid.h"
#include "Vector3D.h"

class CBaseFE;
class CElementType;
class CGridModel;
class CGridNode;
class CGridSection;
class CMaterialIso;
class CNodeType;
class TOrvElbow;

struct TShellBend {
    TOrvElbow* elbow = nullptr;
    CGridModel* model = nullptr;
    CNodeType* nodeType = nullptr;
    CElementType* elementType = nullptr;
    CMaterialIso* material1 = nullptr;
    CGridSection* section1 = nullptr;
    int variant = 0;
    int n = 16;
    int rows = 33;
    float step = 0.0f; // of the angle round the half circumference
    float ro = 0.0f;
    float s = 0.0f;
    float f = 0.2f;
    float q = 1.2f;
    std::vector<CGridNode*> symmetry, midPlane;

    CGridNode* AddNode(const CVector3D& inner, const CVector3D& outer);
    // The shells between the near ring P and the far ring N with the mid
    // ring M; a unit pressure on face 1 in the first variant.
    std::vector<CBaseFE*> AddShells(const CNodeLine& P, const CNodeLine& N, const CNodeLine& M,
                                    CMaterialIso* material, CGridSection* section, int flags);
};

// The mitre bend's half from the mid-plane to the bend end: P holds the
// bend-end ring after it; L1 and Q the tangent pipe's first layer and ratio.
void MeshShellMitreArc(TShellBend& bend, CNodeLine& P, float& L1, float& Q);
