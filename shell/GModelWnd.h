#pragma once
// The window of the geometric model: the FE window with the insertion tools.
#include "GridWnd.h"

class TGModelView;

class TGModelWnd : public TGridWnd {
public:
    TGModelWnd(TOpenGLView* view, QWidget* parent = nullptr);
    ~TGModelWnd() override;

    // Null when the window's view is not a geometric-model view.
    TGModelView* GetGModelView() const { return GModelView; }
    TActionList& GetGModelActions() { return ActionListGModel; }
    std::vector<TActionList*> WindowLists() override;

private:
    TGModelView* GModelView;
    TActionList ActionListGModel;
};
