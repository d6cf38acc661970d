#pragma once
// The interface of a fitting's model for its superelement matrix: each end
// face gets a six-DOF node at its centre that no element holds, and the
// centre and the face's nodes become the model's external nodes, so that
// the condensation hangs the face on its centre as on a rigid link and the
// matrix lies on the centres, where the pipeline's nodes are.
#include <vector>

#include "Vector3D.h"

class CGridModel;
class CGridNode;

// Answers the centre node; a six-DOF node type of the model is taken (one
// is added when there is none). Call before the model is numbered.
CGridNode* RegisterEndFace(CGridModel& model, const std::vector<CGridNode*>& face, const CVector3D& centre);
