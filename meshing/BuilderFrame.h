#pragma once
// What every elbow, joint and tee mesh builder does alike: the model with
// its materials (and their stiffened copies for the end zones), the node
// type and the solid element type, the node and element idioms, the load
// variants appended one by one, the face records, the result-point frames
// of the solid elbow elements, the finish, and the check of the inputs that
// would leave the counts undefined.
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "Vector3D.h"

class CBaseFE;
class CElementType;
class CGridModel;
class CGridNode;
class CMaterialIso;
class CNodeRowArray;
class CNodeType;
class CWinklerFace;
class TOrvElement;

// Builders refuse a model larger than this.
constexpr std::int64_t MaxBuilderNodes = 10000000;

struct TBuilderFrame {
    std::unique_ptr<CGridModel> model;
    CNodeType* nodeType = nullptr;
    CElementType* elementType = nullptr;
    bool twenty = true;   // 20-node bricks, else 16-node
    bool thermal = false; // one degree of freedom, the temperature
};

// The model of the fitting's document.
void StartBuilderFrame(TBuilderFrame& frame, const TOrvElement& fitting);
// A new material, numbered by the model, holding a copy of the record.
CMaterialIso* AddBuilderMaterial(TBuilderFrame& frame, const CMaterialIso& record);
// The copy with Young's modulus times the factor and a colour 25 percent
// darker; linear elastic on request.
CMaterialIso* AddStiffenedMaterial(TBuilderFrame& frame, const CMaterialIso& record, float factor, bool linear);
// The solid builders' node type (3 DOF, or 1 for the heat problem) and
// element type; a negative IN1 when signed.
void AddSolidBuilderTypes(TBuilderFrame& frame, bool signedIn1);

CGridNode* AddBuilderNode(TBuilderFrame& frame, const CVector3D& point);
// Adds the element to the model, then gives it the frame's element type.
CBaseFE* AddBuilderElement(TBuilderFrame& frame, std::unique_ptr<CBaseFE> element);
// The element's face record of the key, its attach list made on first use.
CWinklerFace* AddFaceRecord(CBaseFE& element, std::int32_t key);

// The brick of a bend's wall between two sections of node rows: rows r to
// r + 2 and columns p to p + 2 (20 nodes) or p to p + 1 (16 nodes) of the
// sections at its ends (a, b) and the mid-edge nodes between them (mid).
// Its node numbers are set; a missing node throws "Нарушение дипазона".
std::unique_ptr<CBaseFE> MakeWallSolid(const TBuilderFrame& frame, const CNodeRowArray& a, const CNodeRowArray& b,
                                       const CNodeRowArray& mid, int r, int p);
// The temperatures of the fitting's earlier heat-conduction run, less the
// reference, into the load variant: the k-th node present takes the run's
// k-th record. A
// file that is missing, short or foreign sets nothing and answers false; a
// node beyond the run's nodes throws "Нарушение дипазона".
bool ApplyHeatRunTemperatures(CGridModel& model, int variant, float reference);
// A zeroed variant appended last with the field words; its 1-based number.
int AppendLoadVariant(CGridModel& model, int kpr, int kds, int kfv, int ktm);
// Holds the node's DOFs given (1-based) at zero.
void HoldNode(CGridNode* node, std::initializer_list<int> dofs);

// The point frames of an element: e1 the hoop direction about the global X
// axis through each point, or the fixed direction (0, -sin a, cos a); e3
// the normal of the first two natural directions; e2 = e3 x e1.
void SetPointFramesAboutAxis(CBaseFE& element);
void SetPointFramesAtAngle(CBaseFE& element, float angle);

// The hook when asked, the numbering, KDSP -1; the model handed over, or
// null when the numbering was stopped.
CGridModel* FinishBuilderFrame(TBuilderFrame& frame, bool hook);

// Throws the core's text naming the value when the test fails.
void RequireBuilderInput(bool ok, const char* name, double value);
