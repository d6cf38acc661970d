#pragma once
// The toolbar manager of a main window: the action lists that make up the
// command catalogue, the customisation dialog, actions found by name for the
// layout store, and the form-wide layout save and load.
#include <QObject>
#include <string>
#include <vector>

#include "ToolbarLayout.h"

class QAction;
class QMainWindow;
class TActionList;
class TCustomizeDlg;
class TIniDocument;
class TSettingsStore;
class TToolbar98;

class TToolsbarManager : public QObject, public TLayoutForm {
public:
    explicit TToolsbarManager(QMainWindow* owner);
    // Frees the toolbar list of the family.
    ~TToolsbarManager() override;

    QMainWindow* Owner() const { return m_Owner; }
    void AddActionList(TActionList* list);
    const std::vector<TActionList*>& ActionListCollection() const { return m_Lists; }
    void SetActionListCollection(const std::vector<TActionList*>& lists) { m_Lists = lists; }
    QAction* FindAction(const std::string& name) const;
    // True when the dialog was made now; an open one is only shown again.
    bool ShowCustomizeDialog();

    bool SaveToRegistry(TSettingsStore& store, const std::string& base);
    void LoadFromRegistry(const TSettingsStore& store, const std::string& base);
    void SaveToIni(TIniDocument& ini);
    void LoadFromIni(const TIniDocument& ini);

    std::vector<TLayoutWindow*> LayoutWindows() override;
    TLayoutWindow* FindLayoutWindow(const std::string& name, bool& found) override;
    TLayoutWindow* CreateUserToolbar(const std::string& caption) override;
    void BeginDockUpdate() override;
    void EndDockUpdate() override;

private:
    QMainWindow* m_Owner;
    std::vector<TActionList*> m_Lists;
};

// The first manager among the form's objects, or null.
TToolsbarManager* FindManager(QObject* form);
// The open customisation dialog, or null.
TCustomizeDlg* OpenCustomizeDialog();
void SetOpenCustomizeDialog(TCustomizeDlg* dialog);
// The name counter of user toolbars: each use first counts up ("UserToolbar1", ...).
int NextUserToolbarNumber();
// The number of the suggested caption "Настраиваемая%d", from 1.
int& CaptionCounter();
// A new user toolbar owned by the form, named from the counter, floating.
TToolbar98* MakeUserToolbar(QMainWindow* owner, const std::string& caption);
TToolbar98* FindToolbarByCaption(const std::string& caption);
int IndexOfToolbarCaption(const std::string& caption);

// The command's category (CP1251) as the catalogue groups it; empty: none.
void SetActionCategory(QAction* action, const std::string& category);
std::string ActionCategory(const QAction* action);
