#pragma once
// The section window "Напряжения по толщине": a floating tool window, not a
// document window, hosting the through-wall stress view with the view's base
// commands and its own five. Its own handlers serve every action it has.
// Only one exists at a time; it goes with the pipeline view that opened it.
#include "OpenGLWnd.h"

#include <string>

class QMenu;
class QMenuBar;
class TOpenGLView;
class TPipelineDoc;
class TSectionView;
struct TResultChoice;

class TSectionWnd : public TOpenGLWnd {
public:
    // owner: the pipeline view that opens the window (may be null).
    explicit TSectionWnd(TSectionView* view, TOpenGLView* owner = nullptr, QWidget* parent = nullptr);
    // SectionWindow is cleared however the window goes.
    ~TSectionWnd() override;

    TSectionView* GetSectionView() const;
    TOpenGLView* GetOwnerView() const { return Owner; }
    // Caption, then the view takes the result / computes again.
    void SetStressResult(const TResultChoice& choice);
    void RefreshSection();
    // The caption for the document's first selected section.
    void RefreshCaption();
    // Run the action's binding / update it and copy its state; an unbound
    // action is left as it is.
    void OnExecute(TQtAction& sender);
    void OnUpdate(TQtAction& sender);
    QMenuBar* GetMainMenuSection() const { return MainMenuSection; }
    QMenu* GetPopupMenuSection() const { return PopupMenuSection; }

protected:
    void keyPressEvent(class QKeyEvent* event) override;
    // Never closable for the user, but closing it from the program frees it.
    void FormClose(QCloseEvent* event) override;

private:
    void CreateMenus();
    TOpenGLView* Owner;
    QMenuBar* MainMenuSection = nullptr;
    QMenu* PopupMenuSection = nullptr;
};

// "Напряжение по толщине. Сечение №%d, участок №%d (%d - %d)" for the first
// selected section of the document, else the caption that says none is.
std::string SectionWindowCaption(const TPipelineDoc* document);

// The one section window, null while there is none.
extern TSectionWnd* SectionWindow;
// Made the first time with the pipeline view as its owner (its document and
// chosen result), else given the owner's result.
TSectionWnd* ShowSectionWindow(TOpenGLView* owner);
void CloseSectionWindow();
// The window goes when the view that owns it goes.
void CloseSectionWindowOf(const TOpenGLView* owner);
// The picked section changed: the view reads it again.
void RefreshSectionWindow();
TSectionWnd* GetSectionWindow();
