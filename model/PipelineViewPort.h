#pragma once
// The pipeline view, as far as the element base needs it: the colour in which
// the view draws an element. The project view joins it with the OpenGL view
// base, so elements find it from a view pointer by a cross cast.
#include "Vector3D.h"

class TElement;
class TSuperElement;

// The header-only polymorphic base through which the model and the document
// cross-cast a view (to the pipeline view); it keeps them from needing the
// view library's type information.
class TViewObject {
public:
    TViewObject() = default;
    TViewObject(const TViewObject&) = delete;
    TViewObject& operator=(const TViewObject&) = delete;
    virtual ~TViewObject() = default;

    // The images of the unit vectors X, Y, Z under the view's direction
    // transform; the identity for a view without a camera.
    virtual void GetAxesInView(CVector3D& x, CVector3D& y, CVector3D& z) const
    {
        x = CVector3D(1.0f, 0.0f, 0.0f);
        y = CVector3D(0.0f, 1.0f, 0.0f);
        z = CVector3D(0.0f, 0.0f, 1.0f);
    }
};

// The named quantity that shows the source model.
inline constexpr int SourceModelQuantity = 1594;

class TPipelineViewPort {
public:
    TPipelineViewPort() = default;
    TPipelineViewPort(const TPipelineViewPort&) = delete;
    TPipelineViewPort& operator=(const TPipelineViewPort&) = delete;
    virtual ~TPipelineViewPort() = default;

    // Red, green, blue from 0 to 1: runs and tees by the quantity shown,
    // other elements in their own colour.
    virtual CVector3D GetElementColor(const TElement* element, int index) const = 0;
    // The interaction mode (0 normal, 1 and 2 selection, 3 copy properties,
    // 4 to 6 editing); the document sets 1 after opening a project.
    virtual void SetEditMode(int mode) { (void)mode; }

    // --- what the document's commands ask of a pipeline view ---
    virtual int GetEditMode() const { return 0; }
    // Brings the run into view.
    virtual void ShowRun(TSuperElement* run) { (void)run; }
    // The quantity the runs are coloured by (1602 masses).
    virtual void SetDisplayQuantity(int quantity, bool flag)
    {
        DisplayQuantity = quantity;
        (void)flag;
    }
    int GetDisplayQuantity() const { return DisplayQuantity; }

protected:
    int DisplayQuantity = SourceModelQuantity;
};
