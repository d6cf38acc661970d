/*
 * Adds the geometric model's commands to the FE window, each as an action bound to a method of the
 * view. The command table drives it all: every entry becomes an action, and the bindings live
 * until the destructor frees them.
 */
#include "GModelWnd.h"

#include "GModelView.h"
#include "QtText.h"

TGModelWnd::TGModelWnd(TOpenGLView* view, QWidget* parent)
    : TGridWnd(view, parent), GModelView(dynamic_cast<TGModelView*>(view)), ActionListGModel(this)
{
    setWindowTitle(ToQString("Без имени"));
    for (const TGModelViewCommand& command : GModelViewCommands) {
        TQtAction* action = ActionListGModel.AddAction(command.Name, command.Caption);
        action->SetHint(command.Caption);
        action->setProperty("category", ToQString("Геомодель"));
        UseSharedHandlers(*action);
        // With another kind of view the actions still exist, but they get no binding.
        if (GModelView == nullptr)
            continue;
        TGModelView* gmodel = GModelView;
        // The command is captured by value because the loop variable is gone when the handlers
        // run.
        NewActionBinding(
            *action, [gmodel, command] { (gmodel->*command.Execute)(); },
            [gmodel, command](TActionBinding& binding) { (gmodel->*command.Update)(binding); });
        BindRecords.push_back({command.Name, TBindTarget::GModelView});
    }
    FindWindowAction("InsBeamAction")->setCheckable(true);
}

TGModelWnd::~TGModelWnd()
{
    // Done here because the list is still alive in the destructor's body; members are destroyed
    // after it.
    FreeActionBindings(ActionListGModel.Actions());
}

std::vector<TActionList*> TGModelWnd::WindowLists()
{
    // Its own list comes first, so a search in list order meets these actions before the inherited
    // ones.
    std::vector<TActionList*> lists{&ActionListGModel};
    for (TActionList* list : TGridWnd::WindowLists())
        lists.push_back(list);
    return lists;
}
