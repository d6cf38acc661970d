#pragma once
// What the tee's alternative models share: the model with its materials,
// sections, node and element types and the unit-pressure load variant,
// the elements-per-quarter rule, the input checks, and the index-checked
// rings every stage builds between.
#include <memory>
#include <vector>

#include "Vector3D.h"

class CElementType;
class CGridModel;
class CGridNode;
class CGridSection;
class CMaterialIso;
class CNodeType;
class TOrvTroinik;

extern const char* const TeeRangeError;

// Node pointers round the branch; 8N + 1 places, the last one repeating the
// first. Every access is checked.
class TTeeRing {
public:
    explicit TTeeRing(int size = 0) : nodes(static_cast<std::size_t>(size > 0 ? size : 0), nullptr) {}
    CGridNode*& operator[](int i);
    CGridNode* operator[](int i) const;
    int Size() const { return static_cast<int>(nodes.size()); }
    void Close() { (*this)[Size() - 1] = (*this)[0]; }

private:
    std::vector<CGridNode*> nodes;
};

class TTeeValues {
public:
    explicit TTeeValues(int size = 0) : values(static_cast<std::size_t>(size > 0 ? size : 0), 0.0f) {}
    float& operator[](int i);
    int Size() const { return static_cast<int>(values.size()); }

private:
    std::vector<float> values;
};

// Elements per quarter circle round the branch.
int TeeQuarterCount(const TOrvTroinik& tee);

// The run and branch lengths in use: 0 asks for the automatic ones.
float TeeRunLength(const TOrvTroinik& tee);
float TeeBranchLength(const TOrvTroinik& tee);

// Refuses, with the core's exception naming the value, what would give
// undefined counts, NaN coordinates or a broken ring pattern; nothing of
// the tee is touched.
void CheckAlternativeTeeInputs(const TOrvTroinik& tee);

struct TAlternativeTeeFrame {
    std::unique_ptr<CGridModel> model;
    bool useShellSections = false;
    int N = 0;
    CMaterialIso* runMaterial = nullptr;
    CMaterialIso* branchMaterial = nullptr;
    CMaterialIso* padMaterial = nullptr;
    CMaterialIso* runStiffMaterial = nullptr;
    CMaterialIso* branchStiffMaterial = nullptr;
    CMaterialIso* runCapMaterial = nullptr;
    CMaterialIso* branchCapMaterial = nullptr;
    CMaterialIso* runBeamMaterial = nullptr;
    CMaterialIso* branchBeamMaterial = nullptr;
    CGridSection* runShellSection = nullptr;
    CGridSection* branchShellSection = nullptr;
    CGridSection* padShellSection = nullptr;
    CGridSection* runStiffSection = nullptr;
    CGridSection* branchStiffSection = nullptr;
    CGridSection* runCapSection = nullptr;
    CGridSection* branchCapSection = nullptr;
    CGridSection* runBeamSection = nullptr;
    CGridSection* branchBeamSection = nullptr;
    CNodeType* shellNodeType = nullptr;
    CNodeType* endNodeType = nullptr;
    CElementType* shellQuadType = nullptr;
    CElementType* shellTriType = nullptr; // an equal stamped tee only
    // The solid model's: three displacements per node, the hexahedra and
    // the wedges of an equal stamped tee.
    CNodeType* solidNodeType = nullptr;
    CElementType* solidType = nullptr;
    CElementType* wedgeType = nullptr;
};

// The shell model's frame: checks the inputs first, then sets the tee's
// GenericResults and makes the model's objects in their numbering order.
TAlternativeTeeFrame MakeShellTeeFrame(TOrvTroinik& tee);
// The solid model's frame, checked alike: its solid materials carry no
// sections, its nodes three displacements.
TAlternativeTeeFrame MakeSolidTeeFrame(TOrvTroinik& tee);
