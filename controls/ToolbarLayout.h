#pragma once
// Where the toolbars and tool windows of a form are, kept from one run to the
// next in the settings store (one key per window under a base key) or in an
// INI document the caller owns. The form and its windows are reached through
// the small interfaces below, so these rules have no toolkit; the Qt toolbar
// family implements them (Toolbar98.h, ToolbarsManager.h).
#include <cstdint>
#include <string>
#include <vector>

class TIniDocument;
class TSettingsStore;

// "DockedTo" of a floating window in the INI document.
extern const char* const kDockedToFloating;

struct TDockWindowState {
    bool Visible = true;
    // A dock's name, kDockedToFloating, or empty: docked on a dock that does
    // not allow dragging (read: leave parent and dock as they are).
    std::string DockedTo;
    std::string LastDock;
    int32_t DockRow = 0;
    int32_t DockPos = 0;
    int32_t FloatLeft = 0;
    int32_t FloatTop = 0;
    int32_t FloatRightX = 0; // toolbars
    int32_t ClientWidth = 0; // tool windows
    int32_t ClientHeight = 0;
    // What a load read beyond the rest: the client size, the last dock.
    bool ApplyClientSize = false;
    bool ApplyLastDock = true;
};

// One saved control of a toolbar: its number (position + 1) and the name of
// its action, or "-" for a separator.
struct TToolbarItemEntry {
    int32_t Number = 0;
    std::string Name;
};

class TLayoutWindow {
public:
    virtual ~TLayoutWindow() = default;
    virtual std::string Name() const = 0;
    virtual bool IsToolWindow() const = 0;
    virtual TDockWindowState GetState() const = 0;
    virtual void ApplyState(const TDockWindowState& state) = 0;
    virtual bool IsResizable() const { return false; }
    // Toolbars only.
    virtual bool IsUserToolbar() const { return false; }
    virtual std::string Caption() const { return {}; }
    virtual bool ButtonsCustomized() const { return false; }
    // Per position: the action's name, "-" for a separator, empty for any other control.
    virtual std::vector<std::string> ItemNames() const { return {}; }
    // Sets the buttons-customised flag, deletes the buttons and separators,
    // then makes one for every entry whose action exists, in number order.
    virtual void SetItems(const std::vector<TToolbarItemEntry>&) {}
};

class TLayoutForm {
public:
    virtual ~TLayoutForm() = default;
    // The toolbars and tool windows in component order.
    virtual std::vector<TLayoutWindow*> LayoutWindows() = 0;
    // The component of that name: found tells whether there is one at all,
    // the result whether it is a toolbar or tool window.
    virtual TLayoutWindow* FindLayoutWindow(const std::string& name, bool& found) = 0;
    // A new user toolbar named from the form's counter, with the caption.
    virtual TLayoutWindow* CreateUserToolbar(const std::string& caption) = 0;
    virtual void BeginDockUpdate() = 0;
    virtual void EndDockUpdate() = 0;
};

// One window's entry under its own key.
bool WriteWindowReg(const TLayoutWindow& window, TSettingsStore& store, const std::string& key);
void ReadWindowReg(TLayoutWindow& window, const TSettingsStore& store, const std::string& key);
// One window's section ("Toolbar_" or "ToolWnd_" + name). A user toolbar
// made for a section reads that section, whatever name the counter gave it.
void IniSaveWindow(const TLayoutWindow& window, TIniDocument& ini);
void IniLoadWindow(TLayoutWindow& window, const TIniDocument& ini, const std::string& section = {});

// The whole form. A save replaces everything saved before, so that deleted
// user toolbars and dropped buttons do not come back.
bool SaveLayoutToRegistry(TLayoutForm& form, TSettingsStore& store, const std::string& base);
void LoadLayoutFromRegistry(TLayoutForm& form, const TSettingsStore& store, const std::string& base);
void SaveLayoutToIni(TLayoutForm& form, TIniDocument& ini);
void LoadLayoutFromIni(TLayoutForm& form, const TIniDocument& ini);
