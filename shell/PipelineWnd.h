#pragma once
// The pipe-stress editor's model window: its own list of the editor's
// actions, bound to the pipeline document and the pipeline view, its main
// menu of five menus merged into the main window's, and the search by marker.
#include <QKeySequence>
#include <map>
#include <string>
#include <vector>

#include "OpenGLWnd.h"

class QMenu;
class QMenuBar;
class TPipelineDoc;
class TPipelineView;
class TShellServices;

class TPipelineWnd : public TOpenGLWnd {
public:
    // Who a constructor binding calls.
    enum class TBindingTarget { Document, PipelineView, View };

    TPipelineWnd(TOpenGLView* view, QWidget* parent = nullptr);
    ~TPipelineWnd() override;

    // The window's view as a pipeline view; null for a view of another kind.
    TPipelineView* GetPipelineView() const { return PipelineView; }
    TActionList& GetPipelineActions() { return ActionListPipeline; }
    QMenuBar* GetMainMenu() const { return MainMenuPipeline; }
    // The five menus with their group numbers, for the main window's merge.
    std::vector<TMenuGroup> GetMenus() const override;
    // The action of that name in this window's lists (the latest form's
    // first); null when it has none.
    TQtAction* FindWindowAction(const std::string& name);
    // The bindings the constructor made, by action name.
    const std::map<std::string, TBindingTarget>& GetBindingTargets() const { return BindingTargets; }

    // Of the actions of the own list carrying the key, in list order, the
    // first one enabled after its update runs; false when none is.
    bool ExecuteShortcut(const QKeySequence& key);

    void FindByMarkerActionExecute();
    void FindByMarkerActionUpdate();
    // The find button of the dialog: the text in the program's code page.
    void FindDialog1Find(const std::string& text, bool matchCase, bool wholeWord);

    // The window's action lists, searched for a name in this order.
    virtual std::vector<TActionList*> WindowLists();

private:
    void AddPipelineActions();
    void AddMissingBaseActions();
    void BindDocumentCommands();
    void BindViewCommands();
    void BuildMenus();
    void BindSharedShortcuts();

    TPipelineView* PipelineView;
    TActionList ActionListPipeline;
    QMenuBar* MainMenuPipeline;
    std::map<std::string, TBindingTarget> BindingTargets;
};

// The search by marker into a report of its own in the temporary folder,
// shown in the messages panel; the project's listing and its tags stay.
// Answers the number found, -1 when the report could not be written.
int SearchMarkersToMessages(const TPipelineDoc& document, const std::string& text, bool matchCase, bool wholeWord,
                            TShellServices& shell);
