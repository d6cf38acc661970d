#pragma once
// The list of most recently used files: most recent first, shown as menu
// items right after a given item, trimmed to a maximum, kept in the settings
// store. The menu is reached through TMRUMenu, so the list itself has no
// toolkit; the Qt form of the menu is TMRUActions (MRUActions.h).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TSettingsStore;

// The file items of the menu, counted from 0 right after the `After` item.
class TMRUMenu {
public:
    virtual ~TMRUMenu() = default;
    virtual void InsertItem(int offset, const std::string& caption, const std::string& hint) = 0;
    virtual void MoveItem(int from, int to) = 0;
    virtual void RemoveItem(int offset) = 0;
};

class TMRUList;
// Flag: 0 leaves the list, 1 moves the file to the top, 2 removes it.
using TMRUListClickEvent = std::function<void(TMRUList& sender, const std::string& fileName, int& flag)>;

class TMRUList {
public:
    // Paths are CP1251, as the program keeps them.
    bool AddFullPath = true;
    bool HidePathExtension = true;
    int32_t MaxItems = 4;
    std::string Prefix = "MRU";
    TMRUListClickEvent OnClick;

    // The menu stands for `After`; null keeps the list without a menu.
    void SetMenu(TMRUMenu* menu) { m_Menu = menu; }

    std::string GetDisplayName(const std::string& path) const;
    void AddFile(const std::string& path);
    void RemoveFile(const std::string& path);
    void LoadFromRegistry(const TSettingsStore& store, const std::string& key);
    // False when the store could not write.
    bool SaveToRegistry(TSettingsStore& store, const std::string& key) const;
    // The handler of the file item at the offset after `After`.
    void ItemClick(int offset);

    const std::vector<std::string>& Files() const { return m_Files; }

private:
    int IndexOf(const std::string& path) const;
    void MoveToTop(int index);
    void Trim();

    std::vector<std::string> m_Files;
    TMRUMenu* m_Menu = nullptr;
};

// The path made absolute against the working folder, "." and ".." resolved
// by name (CP1251 in and out).
std::string ExpandFileName(const std::string& path);
