#pragma once
// One vertex of the scene buffer that element drawing fills: position,
// colour and normal, then twelve bytes of zeros (48 bytes).
#include "Vector3D.h"

struct CSceneVertex {
    CVector3D position;
    CVector3D colour;
    CVector3D normal;
    float reserved[3] = {0.0f, 0.0f, 0.0f};
};
static_assert(sizeof(CSceneVertex) == 48);
