/*
 * Connects the layout code to a Qt main window. The manager finds toolbars and tool windows among
 * the window's child objects and passes itself as the TLayoutForm that the save and load functions
 * work on; a load calls back into FindLayoutWindow, CreateUserToolbar and the two dock update
 * methods. The customisation dialog pointer and both counters are shared by the whole process, not
 * kept per manager. The free functions find managers, actions and toolbars for callers that hold
 * no manager.
 */
#include "ToolbarsManager.h"

#include <QMainWindow>
#include <QVariant>

#include "CustomDlg.h"
#include "QtAction.h"
#include "QtText.h"
#include "Toolbar98.h"

namespace {

// ShowCustomizeDialog takes a non-null value to mean that the dialog still exists, so
// SetOpenCustomizeDialog has to be given null once it is gone.
TCustomizeDlg* gOpenDialog = nullptr;
int gUserToolbarCounter = 0;
int gCaptionCounter = 1;

} // namespace

TToolsbarManager::TToolsbarManager(QMainWindow* owner) : QObject(owner), m_Owner(owner)
{
    setObjectName(QStringLiteral("ToolsbarManager"));
}

TToolsbarManager::~TToolsbarManager()
{
    FreeToolbarList();
}

void TToolsbarManager::AddActionList(TActionList* list)
{
    // The bare pointer is kept, so a list must stay alive for as long as it is in m_Lists.
    m_Lists.push_back(list);
}

QAction* TToolsbarManager::FindAction(const std::string& name) const
{
    for (TActionList* list : m_Lists) {
        if (!list)
            continue;
        for (TAction* action : list->Actions()) {
            // The first action of that name ends the search. If it is not a TQtAction the cast
            // gives null, and later lists are not tried.
            if (action->GetName() == name)
                return dynamic_cast<TQtAction*>(action);
        }
    }
    return nullptr;
}

bool TToolsbarManager::ShowCustomizeDialog()
{
    if (gOpenDialog) {
        gOpenDialog->ShowDialog();
        return false;
    }
    gOpenDialog = new TCustomizeDlg(m_Owner);
    gOpenDialog->FillCommands(m_Lists);
    gOpenDialog->ShowDialog();
    return true;
}

bool TToolsbarManager::SaveToRegistry(TSettingsStore& store, const std::string& base)
{
    return SaveLayoutToRegistry(*this, store, base);
}

void TToolsbarManager::LoadFromRegistry(const TSettingsStore& store, const std::string& base)
{
    LoadLayoutFromRegistry(*this, store, base);
}

void TToolsbarManager::SaveToIni(TIniDocument& ini)
{
    SaveLayoutToIni(*this, ini);
}

void TToolsbarManager::LoadFromIni(const TIniDocument& ini)
{
    LoadLayoutFromIni(*this, ini);
}

std::vector<TLayoutWindow*> TToolsbarManager::LayoutWindows()
{
    std::vector<TLayoutWindow*> windows;
    // findChildren searches the whole tree below the main window, so windows nested inside docks
    // are found too.
    for (QWidget* child : m_Owner->findChildren<QWidget*>()) {
        if (TToolbar98* toolbar = dynamic_cast<TToolbar98*>(child))
            windows.push_back(toolbar);
        else if (TToolWindow98* window = dynamic_cast<TToolWindow98*>(child))
            windows.push_back(window);
    }
    return windows;
}

TLayoutWindow* TToolsbarManager::FindLayoutWindow(const std::string& name, bool& found)
{
    const QList<QObject*> named = m_Owner->findChildren<QObject*>(ToQString(name));
    found = false;
    for (QObject* object : named) {
        // For a null QString findChildren returns children of every name; comparing again keeps
        // the result to exact matches.
        if (object->objectName() != ToQString(name))
            continue;
        found = true;
        if (TToolbar98* toolbar = dynamic_cast<TToolbar98*>(object))
            return toolbar;
        if (TToolWindow98* window = dynamic_cast<TToolWindow98*>(object))
            return window;
        return nullptr;
    }
    return nullptr;
}

TLayoutWindow* TToolsbarManager::CreateUserToolbar(const std::string& caption)
{
    TToolbar98* toolbar = MakeUserToolbar(m_Owner, caption);
    toolbar->show();
    return toolbar;
}

void TToolsbarManager::BeginDockUpdate()
{
    // Seeds the pending place of the toolbars that exist now with their current row and position,
    // before a load applies saved states. Toolbars created later in the load are not covered.
    for (TToolbar98* toolbar : ChildrenOf<TToolbar98>(m_Owner)) {
        const TDockWindowState state = toolbar->GetState();
        toolbar->PendingRow = state.DockRow;
        toolbar->PendingPos = state.DockPos;
    }
}

void TToolsbarManager::EndDockUpdate()
{
    ArrangeDocks(m_Owner);
}

TToolsbarManager* FindManager(QObject* form)
{
    if (!form)
        return nullptr;
    const std::vector<TToolsbarManager*> managers = ChildrenOf<TToolsbarManager>(form);
    return managers.empty() ? nullptr : managers.front();
}

QAction* FindToolbarAction(QObject* form, const std::string& name)
{
    // Once a manager exists its answer is final, even when null; object names are searched only on
    // a form without one.
    if (TToolsbarManager* manager = FindManager(form))
        return manager->FindAction(name);
    if (!form)
        return nullptr;
    for (QAction* action : form->findChildren<QAction*>(ToQString(name))) {
        if (action->objectName() == ToQString(name))
            return action;
    }
    return nullptr;
}

TCustomizeDlg* OpenCustomizeDialog()
{
    return gOpenDialog;
}

void SetOpenCustomizeDialog(TCustomizeDlg* dialog)
{
    gOpenDialog = dialog;
}

int NextUserToolbarNumber()
{
    return ++gUserToolbarCounter;
}

int& CaptionCounter()
{
    return gCaptionCounter;
}

TToolbar98* MakeUserToolbar(QMainWindow* owner, const std::string& caption)
{
    TToolbar98* toolbar = new TToolbar98(owner);
    // The name must contain "UserToolbar", or a later load would not recreate the toolbar from its
    // saved entry.
    toolbar->setObjectName(ToQString("UserToolbar" + std::to_string(NextUserToolbarNumber())));
    toolbar->SetUserToolbar(true);
    // Saves write the button list only for toolbars that report customised buttons.
    toolbar->SetButtonsCustomized(true);
    toolbar->SetCaption(caption);
    toolbar->setToolTipDuration(-1);
    // Floats at the screen position of the owner's top left corner, or at 0,0 without an owner.
    toolbar->Float(owner ? owner->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0));
    return toolbar;
}

TToolbar98* FindToolbarByCaption(const std::string& caption)
{
    const int index = IndexOfToolbarCaption(caption);
    // An index of 0 or more also proves that ToolbarList is not null.
    return index < 0 ? nullptr : (*ToolbarList())[index];
}

int IndexOfToolbarCaption(const std::string& caption)
{
    const std::vector<TToolbar98*>* list = ToolbarList();
    if (!list)
        return -1;
    for (size_t i = 0; i < list->size(); ++i) {
        // Captions need not be unique; the first match in list order wins.
        if ((*list)[i]->Caption() == caption)
            return static_cast<int>(i);
    }
    return -1;
}

void SetActionCategory(QAction* action, const std::string& category)
{
    action->setProperty("Category", ToQString(category));
}

std::string ActionCategory(const QAction* action)
{
    // An action without the property gives an invalid QVariant, whose toString is empty.
    return FromQString(action->property("Category").toString());
}
