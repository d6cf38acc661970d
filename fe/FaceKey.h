#pragma once
// A face of the model as the result show collects it: up to three corner
// nodes that identify it (a beam's two end nodes, the third null) and the
// element faces that share it. The show keeps these to draw shared and
// outline faces.
#include <vector>

#include "Vector3D.h"

class CBaseFE;
class CGridNode;

struct CFaceRef {
    CBaseFE* element = nullptr;
    int face = 0; // 0-based face of the element
};

class CFaceKey {
public:
    CFaceKey() = default;
    CFaceKey(CGridNode* a, CGridNode* b, CGridNode* c) : nodes{a, b, c} {}

    // Moves the other's element faces to the end of this one's.
    void Merge(CFaceKey& other);
    // True when two faces of different elements of one material meet at a
    // normal measure above 0.5253219888177297 (the faces lie on one another).
    bool FaceTest() const;

    CGridNode* nodes[3] = {nullptr, nullptr, nullptr};
    std::vector<CFaceRef> faces;
};

// One new record a face of the element (corners from the element's own
// corner lists), appended to the list; the caller owns them.
void GetFaceKeys(const CBaseFE& element, std::vector<CFaceKey*>& list);
// The element's smallest face through every node of the key, as a new record
// with the key's nodes; null when the element has no such face.
CFaceKey* FindFaceKey(const CBaseFE& element, const CFaceKey& key);
// Unit normal of the element's face by the order of its first three corners;
// a shell's side takes the normal of its surface; zero for another face of
// fewer corners.
CVector3D FaceKeyNormal(const CBaseFE& element, int face);
