#pragma once
// The window of finite-element models: the FE commands of the document and
// of the FE view, the single-fitting element types and the FE main menu.
#include <string>
#include <vector>

#include "FormMenu.h"
#include "PipelineWnd.h"

class TGridView;

// Whose operations a window's binding runs.
enum class TBindTarget { View, FEView, FEDocument, GModelView };

struct TBindRecord {
    std::string Name;
    TBindTarget Target;
};

class TGridWnd : public TPipelineWnd {
public:
    TGridWnd(TOpenGLView* view, QWidget* parent = nullptr);
    ~TGridWnd() override;

    // Null when the window's view is not an FE view.
    TGridView* GetFEView() const { return FEView; }
    TActionList& GetGridActions() { return ActionListGrid; }
    TActionList& GetOrviaActions() { return ActionListOrviaStd; }
    TFormMenu& GetGridMenu() { return MainMenuGrid; }
    // Which of the two main menus the main window merges: the FE menu or the
    // pipeline's.
    void SetGridMenuSelected(bool selected) { GridMenuSelected = selected; }
    bool IsGridMenuSelected() const { return GridMenuSelected; }
    std::vector<TMenuGroup> GetMenus() const override;
    // Every binding the constructors made, in order (a rebinding is listed again).
    const std::vector<TBindRecord>& GetBindRecords() const { return BindRecords; }
    int CountBindings(TBindTarget target) const;
    std::vector<TActionList*> WindowLists() override;

protected:
    std::vector<TBindRecord> BindRecords;

private:
    void CreateActions();
    void BindFECommands();
    void CreateMenus();

    TGridView* FEView;
    TActionList ActionListGrid;
    TActionList ActionListOrviaStd;
    TFormMenu MainMenuGrid;
    bool GridMenuSelected = false;
};
