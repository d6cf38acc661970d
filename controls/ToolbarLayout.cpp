/*
 * Saves the place, visibility and customised buttons of a form's toolbars and tool windows and
 * restores them, once for a registry-style store and once for an INI document. The form-wide
 * functions at the end walk the windows or the saved entries and hand single windows to the
 * helpers above them. State travels as a TDockWindowState: GetState supplies it, a save writes it
 * field by field, and a load lays the saved values over the current ones before ApplyState. User
 * toolbars that the form lacks are created during a load, between BeginDockUpdate and
 * EndDockUpdate.
 */
#include "ToolbarLayout.h"

#include <algorithm>
#include <cstdlib>

#include "IniDocument.h"
#include "SettingsStore.h"

const char* const kDockedToFloating = "DockedToFloating";

namespace {

// The registry's position record is our own; "+" marks a floating window.
const char* const kRegFloating = "+";
// ReadWindowReg skips a position record with another number, so changing this makes positions
// saved earlier unread.
const int32_t kPositionRev = 3;

// n of a name that is the prefix followed by a decimal number; 0 when it is not one.
int32_t NumberAfter(const std::string& name, const char* prefix)
{
    const std::string head(prefix);
    if (name.size() <= head.size() || name.compare(0, head.size(), head) != 0)
        return 0;
    const std::string digits = name.substr(head.size());
    // Nine digits at most keep the result below INT32_MAX: 999999999 passes, a tenth digit gives
    // 0. Signs and blanks are refused too, so "Item12" gives 12 and "Item-1" gives 0.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return static_cast<int32_t>(std::strtol(digits.c_str(), nullptr, 10));
}

// Both prefixes are eight characters long, and LoadLayoutFromIni relies on that when it cuts the
// name out with substr(8).
std::string SectionOf(const TLayoutWindow& window)
{
    return (window.IsToolWindow() ? "ToolWnd_" : "Toolbar_") + window.Name();
}

// In number order, so that a toolbar of ten or more buttons comes back as it
// was however the store lists its values.
void SortEntries(std::vector<TToolbarItemEntry>& entries)
{
    // A store that lists names as text gives Item1, Item10, Item2; sorting by Number restores 1,
    // 2, 10. Entries with equal numbers, such as Item2 and Item02, stay in the order read.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TToolbarItemEntry& a, const TToolbarItemEntry& b) { return a.Number < b.Number; });
}

// Matches the text anywhere in the name. The names given by MakeUserToolbar contain it, and a load
// creates a missing toolbar only for such names.
bool ContainsUserToolbar(const std::string& name)
{
    return name.find("UserToolbar") != std::string::npos;
}

// A user toolbar that this load made takes its name from the counter and may
// match a later entry ("UserToolbar10" made as UserToolbar2 before the entry
// UserToolbar2): such a match is no component of the form, or the later entry
// would overwrite it and a toolbar would be lost.
TLayoutWindow* FindBeforeLoad(TLayoutForm& form, const std::string& name, bool& found,
                              const std::vector<TLayoutWindow*>& made)
{
    TLayoutWindow* window = form.FindLayoutWindow(name, found);
    if (window && std::find(made.begin(), made.end(), window) != made.end()) {
        // Clearing found as well as returning null sends the caller into its create branch, so
        // this entry gets a toolbar of its own.
        found = false;
        return nullptr;
    }
    return window;
}

} // namespace

// Each write stands to the left of "&& ok", so a failure is remembered but the later writes still
// run. Values already under the key are not removed here; SaveLayoutToRegistry clears the base key
// beforehand.
bool WriteWindowReg(const TLayoutWindow& window, TSettingsStore& store, const std::string& key)
{
    const TDockWindowState state = window.GetState();
    const std::string position = key + "\\Position";
    // The floating name is swapped for the registry's own mark here and swapped back in
    // ReadWindowReg; the two must change together.
    std::string dockedTo = state.DockedTo == kDockedToFloating ? std::string(kRegFloating) : state.DockedTo;
    bool ok = store.CreateKey(key);
    ok = store.WriteInteger(position, "Rev", kPositionRev) && ok;
    ok = store.WriteInteger(position, "Visible", state.Visible ? 1 : 0) && ok;
    ok = store.WriteString(position, "DockedTo", dockedTo) && ok;
    ok = store.WriteString(position, "LastDock", state.LastDock) && ok;
    ok = store.WriteInteger(position, "DockRow", state.DockRow) && ok;
    ok = store.WriteInteger(position, "DockPos", state.DockPos) && ok;
    ok = store.WriteInteger(position, "FloatLeft", state.FloatLeft) && ok;
    ok = store.WriteInteger(position, "FloatTop", state.FloatTop) && ok;
    if (window.IsToolWindow()) {
        ok = store.WriteInteger(position, "ClientWidth", state.ClientWidth) && ok;
        ok = store.WriteInteger(position, "ClientHeight", state.ClientHeight) && ok;
        return ok;
    }
    ok = store.WriteInteger(position, "FloatRightX", state.FloatRightX) && ok;
    if (window.IsUserToolbar())
        ok = store.WriteString(key, "Caption", window.Caption()) && ok;
    // Toolbars whose buttons are not customised get no Buttons key, and a load then leaves their
    // buttons as the form made them.
    if (window.ButtonsCustomized()) {
        const std::vector<std::string> items = window.ItemNames();
        for (size_t i = 0; i < items.size(); ++i) {
            // Controls without a name are skipped but still counted, so "Open", "", "-" is stored
            // as Item1 and Item3. The gap does no harm on load, where the numbers serve for
            // sorting.
            if (!items[i].empty())
                ok = store.WriteString(key + "\\Buttons", "Item" + std::to_string(i + 1), items[i]) && ok;
        }
    }
    return ok;
}

void ReadWindowReg(TLayoutWindow& window, const TSettingsStore& store, const std::string& key)
{
    // The buttons are read ahead of the revision test, so they are restored even when the position
    // record is missing or has another revision.
    if (!window.IsToolWindow()) {
        const std::string buttons = key + "\\Buttons";
        const std::vector<std::string> names = store.GetValueNames(buttons);
        // SetItems deletes the present buttons, so it must not run when nothing was saved. Once
        // there are values it does run, even if none of them yields a usable entry.
        if (!names.empty()) {
            std::vector<TToolbarItemEntry> entries;
            for (const std::string& name : names) {
                const std::string value = store.ReadString(buttons, name, "");
                const int32_t n = NumberAfter(name, "Item");
                if (!value.empty() && n >= 1)
                    entries.push_back({n, value});
            }
            SortEntries(entries);
            window.SetItems(entries);
        }
    }
    const std::string position = key + "\\Position";
    // A missing record reads as 0 and ends here too, with the window's position untouched.
    if (store.ReadInteger(position, "Rev", 0) != kPositionRev)
        return;
    // Starting from the current state lets a missing number or flag fall back to the window's own
    // value.
    TDockWindowState state = window.GetState();
    state.Visible = store.ReadBool(position, "Visible", state.Visible);
    state.DockRow = store.ReadInteger(position, "DockRow", state.DockRow);
    state.DockPos = store.ReadInteger(position, "DockPos", state.DockPos);
    state.FloatLeft = store.ReadInteger(position, "FloatLeft", state.FloatLeft);
    state.FloatTop = store.ReadInteger(position, "FloatTop", state.FloatTop);
    if (window.IsToolWindow()) {
        // The size is read for a fixed-size window as well, but this flag tells ApplyState not to
        // use it.
        state.ApplyClientSize = window.IsResizable();
        state.ClientWidth = store.ReadInteger(position, "ClientWidth", state.ClientWidth);
        state.ClientHeight = store.ReadInteger(position, "ClientHeight", state.ClientHeight);
    } else {
        state.FloatRightX = store.ReadInteger(position, "FloatRightX", state.FloatRightX);
    }
    // A missing value gives the empty name, which leaves the parent and dock as they are.
    const std::string dockedTo = store.ReadString(position, "DockedTo", "");
    state.DockedTo = dockedTo == kRegFloating ? std::string(kDockedToFloating) : dockedTo;
    state.LastDock = store.ReadString(position, "LastDock", "");
    state.ApplyLastDock = true;
    window.ApplyState(state);
}

// Writes no Rev. IniLoadWindow takes a missing Rev as 3, so a tool window saved here comes back
// with its last dock applied.
void IniSaveWindow(const TLayoutWindow& window, TIniDocument& ini)
{
    const TDockWindowState state = window.GetState();
    const std::string section = SectionOf(window);
    ini.WriteBool(section, "Visible", state.Visible);
    ini.WriteString(section, "DockedTo", state.DockedTo);
    ini.WriteString(section, "LastDock", state.LastDock);
    ini.WriteInteger(section, "DockRow", state.DockRow);
    ini.WriteInteger(section, "DockPos", state.DockPos);
    ini.WriteInteger(section, "FloatLeft", state.FloatLeft);
    ini.WriteInteger(section, "FloatTop", state.FloatTop);
    if (window.IsToolWindow()) {
        ini.WriteInteger(section, "ClientWidth", state.ClientWidth);
        ini.WriteInteger(section, "ClientHeight", state.ClientHeight);
        return;
    }
    ini.WriteInteger(section, "FloatRightX", state.FloatRightX);
    if (window.IsUserToolbar())
        ini.WriteString(section, "Caption", window.Caption());
    if (window.ButtonsCustomized()) {
        const std::vector<std::string> items = window.ItemNames();
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i].empty())
                ini.WriteString(section, "Button" + std::to_string(i + 1), items[i]);
        }
    }
}

void IniLoadWindow(TLayoutWindow& window, const TIniDocument& ini, const std::string& given)
{
    const std::string section = given.empty() ? SectionOf(window) : given;
    TDockWindowState state = window.GetState();
    if (window.IsToolWindow()) {
        // Tool windows accept revisions 2 and 3; another number returns before anything is
        // applied. Revision 2 switches ApplyLastDock off. Toolbars are not tested and keep the
        // flag from GetState.
        const long rev = ini.ReadInteger(section, "Rev", 3);
        if (rev != 2 && rev != 3)
            return;
        state.ApplyLastDock = rev > 2;
    }
    // Where long has 64 bits, a number outside int32_t, such as 3000000000, is replaced by the
    // current value instead of being cut down to a wrong position.
    auto readInt = [&](const char* key, int32_t current) {
        const long value = ini.ReadInteger(section, key, current);
        return value < INT32_MIN || value > INT32_MAX ? current : static_cast<int32_t>(value);
    };
    state.Visible = ini.ReadBool(section, "Visible", state.Visible);
    state.DockRow = readInt("DockRow", state.DockRow);
    state.DockPos = readInt("DockPos", state.DockPos);
    state.FloatLeft = readInt("FloatLeft", state.FloatLeft);
    state.FloatTop = readInt("FloatTop", state.FloatTop);
    if (window.IsToolWindow()) {
        if (window.IsResizable()) {
            state.ApplyClientSize = true;
            state.ClientWidth = readInt("ClientWidth", state.ClientWidth);
            state.ClientHeight = readInt("ClientHeight", state.ClientHeight);
        }
    } else {
        state.FloatRightX = readInt("FloatRightX", state.FloatRightX);
    }
    state.DockedTo = ini.ReadString(section, "DockedTo", "");
    state.LastDock = ini.ReadString(section, "LastDock", "");
    window.ApplyState(state);
    if (window.IsToolWindow())
        return;
    std::vector<TToolbarItemEntry> entries;
    bool any = false;
    for (const std::string& key : ini.ReadSection(section)) {
        if (key.find("Button") == std::string::npos)
            continue;
        // Set before the checks below, so a section whose button keys are all unusable still
        // reaches SetItems, with an empty list.
        any = true;
        const std::string value = ini.ReadString(section, key, "");
        const int32_t n = NumberAfter(key, "Button");
        if (n < 1 || value.empty())
            continue;
        // A value that starts with "-" counts as a separator whatever follows, so "---" becomes
        // "-".
        entries.push_back({n, value[0] == '-' ? std::string("-") : value});
    }
    if (any) {
        SortEntries(entries);
        window.SetItems(entries);
    }
}

bool SaveLayoutToRegistry(TLayoutForm& form, TSettingsStore& store, const std::string& base)
{
    store.BeginUpdate();
    bool ok = store.DeleteKey(base) && store.CreateKey(base);
    for (const TLayoutWindow* window : form.LayoutWindows())
        ok = WriteWindowReg(*window, store, base + "\\" + window->Name()) && ok;
    // EndUpdate is called first so that it closes BeginUpdate even after a failed write; with the
    // operands swapped, a false ok would skip it.
    return store.EndUpdate() && ok;
}

void LoadLayoutFromRegistry(TLayoutForm& form, const TSettingsStore& store, const std::string& base)
{
    form.BeginDockUpdate();
    std::vector<TLayoutWindow*> made;
    for (const std::string& name : store.GetKeyNames(base)) {
        const std::string key = base + "\\" + name;
        bool found = false;
        TLayoutWindow* window = FindBeforeLoad(form, name, found, made);
        // When found is true but window is null, a component of another kind holds the name:
        // nothing is created and the entry is skipped.
        if (!found && ContainsUserToolbar(name)) {
            window = form.CreateUserToolbar(store.ReadString(key, "Caption", ""));
            made.push_back(window);
        }
        // Reads by the saved key, not by the window's name: the entry UserToolbar7 may have been
        // made as UserToolbar1.
        if (window)
            ReadWindowReg(*window, store, key);
    }
    form.EndDockUpdate();
}

void SaveLayoutToIni(TLayoutForm& form, TIniDocument& ini)
{
    for (const std::string& section : ini.ReadSections()) {
        // Sections with other prefixes belong to the caller's document and stay.
        if (section.rfind("Toolbar_", 0) == 0 || section.rfind("ToolWnd_", 0) == 0)
            ini.EraseSection(section);
    }
    for (const TLayoutWindow* window : form.LayoutWindows())
        IniSaveWindow(*window, ini);
}

void LoadLayoutFromIni(TLayoutForm& form, const TIniDocument& ini)
{
    form.BeginDockUpdate();
    std::vector<TLayoutWindow*> made;
    for (const std::string& section : ini.ReadSections()) {
        std::string name;
        if (section.rfind("Toolbar_", 0) == 0 || section.rfind("ToolWnd_", 0) == 0)
            name = section.substr(8);
        // Covers sections without either prefix and those with nothing after it.
        if (name.empty())
            continue;
        bool found = false;
        TLayoutWindow* window = FindBeforeLoad(form, name, found, made);
        if (window) {
            // With no section given, IniLoadWindow builds it from the kind and name of the window
            // found.
            IniLoadWindow(*window, ini);
        } else if (!found && ContainsUserToolbar(name)) {
            window = form.CreateUserToolbar(ini.ReadString(section, "Caption", ""));
            made.push_back(window);
            if (window)
                IniLoadWindow(*window, ini, section);
        }
    }
    form.EndDockUpdate();
}
