#pragma once
// The window of finite-element models: the FE commands of the document and
// of the FE view, the single-fitting element types and the FE main menu.
#include <string>
#include <vector>

#include "FormMenu.h"
#include "OpenGLWnd.h"

class TGridView;

// Whose operations a window's binding runs.
enum class TBindTarget { View, FEView, FEDocument, GModelView };

struct TBindRecord {
    std::string Name;
    TBindTarget Target;
};

// Binds the action, freeing the binding it had.
void RebindAction(TAction& action, TActionBinding::TExecuteOperation execute, TActionBinding::TUpdateOperation update);

class TGridWnd : public TOpenGLWnd {
public:
    TGridWnd(TOpenGLView* view, QWidget* parent = nullptr);
    ~TGridWnd() override;

    // Null when the window's view is not an FE view.
    TGridView* GetFEView() const { return FEView; }
    TActionList& GetGridActions() { return ActionListGrid; }
    TActionList& GetOrviaActions() { return ActionListOrviaStd; }
    TFormMenu& GetGridMenu() { return MainMenuGrid; }
    // Every binding the constructors made, in order (a rebinding is listed again).
    const std::vector<TBindRecord>& GetBindRecords() const { return BindRecords; }
    int CountBindings(TBindTarget target) const;
    // The window's action of that name in any of its lists, null when none.
    TQtAction* FindWindowAction(const std::string& name);

protected:
    // The lists searched for a name, base list first.
    virtual std::vector<TActionList*> WindowLists();
    // Gives the action the shared handlers of the model windows.
    void AssignSharedHandlers(TQtAction& action, TActionList& list);
    std::vector<TBindRecord> BindRecords;

private:
    void CreateActions();
    void BindFECommands();
    void CreateMenus();

    TGridView* FEView;
    TActionList ActionListGrid;
    TActionList ActionListOrviaStd;
    TFormMenu MainMenuGrid;
};
