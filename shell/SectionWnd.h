#pragma once
// The section window: hosts the through-wall stress view with the view's
// base commands and its own five. Only one exists at a time.
#include "OpenGLWnd.h"

class TOpenGLView;
class TSectionView;

class TSectionWnd : public TOpenGLWnd {
public:
    explicit TSectionWnd(TSectionView* view, QWidget* parent = nullptr);

    TSectionView* GetSectionView() const;
    // The caption for the view's picked section.
    void RefreshCaption();

protected:
    void keyPressEvent(class QKeyEvent* event) override;
    // Never closable for the user, but closing it from the program frees it.
    void FormClose(QCloseEvent* event) override;
};

// The one section window: made the first time with the pipeline view as its
// owner (its document and chosen result), else given the owner's result.
TSectionWnd* ShowSectionWindow(TOpenGLView* owner);
void CloseSectionWindow();
// The picked section changed: the view reads it again.
void RefreshSectionWindow();
TSectionWnd* GetSectionWindow();
