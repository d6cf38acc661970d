#pragma once
// Base of the OpenGL views. As far as the model objects need it: a view is
// handed to them to ask whether and in which colour they are drawn. As far
// as the document needs it: the calls it makes on its views, which the view
// layer overrides; until then a view does nothing on them.
#include "Vector3D.h"

class TDocument;

class TOpenGLView {
public:
    TOpenGLView() = default;
    TOpenGLView(const TOpenGLView&) = delete;
    TOpenGLView& operator=(const TOpenGLView&) = delete;
    virtual ~TOpenGLView() = default;

    // The document the view shows.
    virtual void SetDocument(TDocument* document) { (void)document; }
    // Fits the whole model into the view.
    virtual void ViewAll() {}
    // Brings the view's window in front of the others.
    virtual void BringToFront() {}
    // Back to the default camera and display settings.
    virtual void ResetDisplay() {}
    // Back to showing the input model (no results).
    virtual void ShowSourceModel() {}
    // The images of the unit vectors X, Y, Z under the view's direction
    // transform; the identity until the view has a camera.
    virtual void GetAxesInView(CVector3D& x, CVector3D& y, CVector3D& z) const
    {
        x = CVector3D(1.0f, 0.0f, 0.0f);
        y = CVector3D(0.0f, 1.0f, 0.0f);
        z = CVector3D(0.0f, 0.0f, 1.0f);
    }
    // The view's reaction to a notice of its document (hint word, argument).
    virtual void OnDocumentUpdate(int hint, int argument)
    {
        (void)hint;
        (void)argument;
    }
};
