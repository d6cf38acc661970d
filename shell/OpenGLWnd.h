#pragma once
// The window that hosts a view: its window control, its list of actions and
// their bindings to the view's commands in the order of the command table.
#include <QWidget>

#include "QtAction.h"

class TOpenGLView;
class TOpenGLWidget;

class TOpenGLWnd : public QWidget {
public:
    // The view is owned by the window from here on.
    TOpenGLWnd(TOpenGLView* view, QWidget* parent = nullptr);
    ~TOpenGLWnd() override;

    TOpenGLView* GetView() const { return View; }
    TOpenGLWidget* GetViewControl() const { return Control; }
    TActionList& GetActions() { return Actions; }
    // Hands the view to its control, which makes the view's context once,
    // when the control is first shown.
    void FormCreate();

private:
    void BindViewCommands();

    TOpenGLView* View;
    TOpenGLWidget* Control;
    TActionList Actions;
    bool Created = false;
};

// The caption of a view command's action as the window forms give it.
const char* ViewCommandCaption(const char* name);
