#pragma once
// What every tee mesh builder shares: the material copies of the tee's
// materials, the shell sections, the node and element types, and the check
// of the tee's values before any node is made.
#include <cstdint>
#include <vector>

class CBaseFE;
class CElementType;
class CGridModel;
class CGridNode;
class CGridSection;
class CMaterialIso;
class CNodeType;
class TOrvTroinik;

// A copy of the source appended to the model; a stiffened copy has its
// modulus multiplied by the tee's factor, its colour darkened and, in the
// shell models, a linear diagram.
CMaterialIso* AddTeeMaterial(CGridModel& model, const CMaterialIso& source, bool stiffened, float factor,
                             bool linearDiagram);
// A shell section of the given thickness appended to the model.
CGridSection* AddTeeShellSection(CGridModel& model, float thickness);
// The node type of the model: 6 DOFs for shells, 3 for solids, 1 for heat.
CNodeType* AddTeeNodeType(CGridModel& model, int dofs);
// An 8-node (8845) or 6-node (6635) shell type; option word 1 without
// sections.
CElementType* AddTeeShellType(CGridModel& model, int code, bool sections);

// The shell tee's own materials and sections: the run's, the branch's (the
// run's for a drawn tee, subKind 2), the pad's (subKind 1 only) and the
// stiffened ends' (the plain ones when the ends are not stiffened); no
// section at all without sections.
struct TTeeShellMaterials {
    CMaterialIso *run = nullptr, *branch = nullptr, *pad = nullptr, *stiffRun = nullptr, *stiffBranch = nullptr;
    CGridSection *runSec = nullptr, *branchSec = nullptr, *padSec = nullptr, *stiffRunSec = nullptr,
                 *stiffBranchSec = nullptr;
};
// Appends them in that order for the run's wall t1, the branch's t2 and the
// pad's tp.
TTeeShellMaterials AddTeeShellMaterials(CGridModel& model, const TOrvTroinik& tee, int subKind, bool sections,
                                        float t1, float t2, float tp);
// The shell tee's 6-DOF node type, its quad type and, for an equal drawn
// tee, its triangle type.
struct TTeeShellTypes {
    CNodeType* node = nullptr;
    CElementType *quad = nullptr, *tri = nullptr;
};
TTeeShellTypes AddTeeShellTypes(CGridModel& model, bool sections, bool equalDrawn);
// Ties each slave node to its master by a rigid link, renumbered with it.
// With sections every node first moves to its shell's mid-surface: a link
// made across the pad's and the run's thickness would otherwise turn
// rigidly against the shells' own stiffness.
void AddTeeShellLinks(CGridModel& model, bool sections, const std::vector<CGridNode*>& masters,
                      const std::vector<CGridNode*>& slaves);

// Appends a shell over the given nodes (the eight of a quad or the six of a
// triangle; a missing one is "Нарушение дипазона") with its material,
// section (none: the option word's thickness), marks and type.
void AddTeeShell(CGridModel& model, CBaseFE* shell, CGridNode* const* nodes, int count, CMaterialIso* material,
                 CGridSection* section, int marks, CElementType* type);

// The ratio of m terms from a summing to s; where none is found, m equal
// steps (a becomes s / m) and the ratio 1.
float TeeGradingRatio(int m, float& a, float s);
// The whole terms of a count v, at least one; one where v is not finite.
int TeeTermCount(float v);
// The terms of a series from e growing by q that reach the length d.
int TeeGradedTerms(float d, float e, float q);
// The distance between two points of a developed surface.
float DevelopedSpan(float z0, float s0, float z1, float s1);

// The quarter circumference's divisions of the tee's branch.
int TeeShellDivisions(const TOrvTroinik& tee);

// The shell tee's run-end foundation per area of the end's edge faces: the
// stiffness the tee was given, or, when it has none (a tee exported from a
// pipeline), that of the run going on beyond its end as far again as the
// model's half run, E / halfRun, so that the default model is held.
float TeeRunEndFoundation(const TOrvTroinik& tee, float halfRun);

// The sizes a quarter shell tee needs; zoneEnd is the top of the branch's
// graded zone.
struct TTeeShellExtent {
    int n = 0;
    float halfRun = 0.0f, zoneLength = 0.0f, branchEnd = 0.0f, zoneEnd = 0.0f;
};
// Refuses, with a text naming the value, what the structured sweeps cannot
// mesh; the model is not touched.
void CheckShellTeeInput(const TOrvTroinik& tee, const TTeeShellExtent& extent);
