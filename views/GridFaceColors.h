#pragma once
// What the FE scene asks of a view when it recolours the element faces. Kept
// header-only, so the scene reaches the FE view by a cross-cast from the
// view's header-only base without the view library's type information.
#include "Vector3D.h"

class CStdObject;

class TGridFaceColors {
public:
    virtual ~TGridFaceColors() = default;
    // The colour of one face as an RGB vector; (-1, -1, -1) for none of its own.
    virtual CVector3D GetFaceColor(const CStdObject* object, int face) const = 0;
};
