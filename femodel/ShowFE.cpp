#include "ShowFE.h"

#include <cmath>

#include "BaseFE.h"
#include "GridModel.h"

void GetElementPointAxes(const CShowFE& show, const CVector3D& point, CVector3D& e1, CVector3D& e2, CVector3D& e3)
{
    e1 = e2 = e3 = CVector3D();
    const CBaseFE* element = show.element;
    if (element == nullptr)
        return;
    e3 = element->SurfaceNormal(point);
    if (element->model != nullptr)
        e3.ScaleBy(element->model->axisScale);
    const bool nearY = std::fabs(e3.y - 1.0f) < 0.001f || std::fabs(e3.y + 1.0f) < 0.001f;
    const CVector3D reference = nearY ? CVector3D(1.0f, 0.0f, 0.0f) : CVector3D(0.0f, 1.0f, 0.0f);
    e1 = Normalize(CrossProduct(reference, e3));
    e2 = Normalize(CrossProduct(e3, e1));
}
