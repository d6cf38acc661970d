#pragma once
// What every tee mesh builder shares: the material copies of the tee's
// materials, the shell sections, the node and element types, and the check
// of the tee's values before any node is made.
#include <cstdint>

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

// Appends a shell over the given nodes (the eight of a quad or the six of a
// triangle; a missing one is "Нарушение дипазона") with its material,
// section (none: the option word's thickness), marks and type.
void AddTeeShell(CGridModel& model, CBaseFE* shell, CGridNode* const* nodes, int count, CMaterialIso* material,
                 CGridSection* section, int marks, CElementType* type);

// The quarter circumference's divisions of the tee's branch.
int TeeShellDivisions(const TOrvTroinik& tee);

// The sizes a quarter shell tee needs; zoneEnd is the top of the branch's
// graded zone.
struct TTeeShellExtent {
    int n = 0;
    float halfRun = 0.0f, zoneLength = 0.0f, branchEnd = 0.0f, zoneEnd = 0.0f;
};
// Refuses, with a text naming the value, what the structured sweeps cannot
// mesh; the model is not touched.
void CheckShellTeeInput(const TOrvTroinik& tee, const TTeeShellExtent& extent);
