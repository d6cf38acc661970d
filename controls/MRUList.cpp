/*
 * Keeps file paths in m_Files, newest first, and passes changes on to the optional menu with the
 * matching offset, so both stay in the same order. AddFile puts a path on top and trims the tail;
 * ItemClick runs the handler and then applies the flag it set. Loading and saving map the order to
 * numbered values, the first file being Prefix + "1".
 */
#include "MRUList.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "Cp1251.h"
#include "PathNames.h"
#include "SettingsStore.h"

namespace {

const char* const kCountName = "MaxMRUListCount";

// n of a value name Prefix + n written in decimal without leading zeros; 0 when it is not one.
int64_t ItemNumber(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const std::string digits = name.substr(prefix.size());
    // Ten digits fit easily in int64_t. Refusing a leading zero keeps "MRU01" from counting as a
    // second item 1.
    if (digits.size() > 10 || digits[0] == '0')
        return 0;
    int64_t n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

std::string ExpandFileName(const std::string& path)
{
    if (path.empty())
        return path;
    std::error_code failed;
    const std::filesystem::path given(Cp1251ToUtf8(path));
    std::filesystem::path full = std::filesystem::absolute(given, failed);
    if (failed)
        return path;
    std::string text = full.lexically_normal().string();
    // lexically_normal keeps a trailing slash, so "/a/b/" becomes "/a/b"; the size test spares the
    // root "/".
    if (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return Utf8ToCp1251(text);
}

std::string TMRUList::GetDisplayName(const std::string& path) const
{
    if (!HidePathExtension)
        return path;
    const std::string name = PathWithoutExtension(FileNameOfPath(path));
    // A path that leaves no name is shown whole, so the caption does not come out empty.
    return name.empty() ? path : name;
}

int TMRUList::IndexOf(const std::string& path) const
{
    const auto found = std::find(m_Files.begin(), m_Files.end(), path);
    return found == m_Files.end() ? -1 : static_cast<int>(found - m_Files.begin());
}

void TMRUList::MoveToTop(int index)
{
    if (index <= 0)
        return;
    // Copied before the erase, which would invalidate a reference into the vector.
    const std::string path = m_Files[index];
    m_Files.erase(m_Files.begin() + index);
    m_Files.insert(m_Files.begin(), path);
    if (m_Menu)
        m_Menu->MoveItem(index, 0);
}

void TMRUList::Trim()
{
    // A zero or negative maximum empties the list.
    const size_t limit = MaxItems > 0 ? static_cast<size_t>(MaxItems) : 0;
    while (m_Files.size() > limit) {
        m_Files.pop_back();
        // After the pop, the new size is the offset of the item just dropped: five files with a
        // limit of 4 give RemoveItem(4).
        if (m_Menu)
            m_Menu->RemoveItem(static_cast<int>(m_Files.size()));
    }
}

void TMRUList::AddFile(const std::string& path)
{
    const std::string full = AddFullPath ? ExpandFileName(path) : path;
    const int index = IndexOf(full);
    if (index < 0) {
        m_Files.insert(m_Files.begin(), full);
        if (m_Menu)
            m_Menu->InsertItem(0, GetDisplayName(full), full);
    } else {
        // A known path only moves up, so the list gains no duplicate.
        MoveToTop(index);
    }
    Trim();
}

void TMRUList::RemoveFile(const std::string& path)
{
    const int index = IndexOf(path);
    if (index < 0)
        return;
    m_Files.erase(m_Files.begin() + index);
    if (m_Menu)
        m_Menu->RemoveItem(index);
}

void TMRUList::LoadFromRegistry(const TSettingsStore& store, const std::string& key)
{
    // Emptied from the end, so the offsets of the remaining menu items stay valid.
    while (!m_Files.empty()) {
        m_Files.pop_back();
        if (m_Menu)
            m_Menu->RemoveItem(static_cast<int>(m_Files.size()));
    }
    MaxItems = store.ReadInteger(key, kCountName, 4);
    // Walks the values that are there rather than counting up to a stored
    // maximum; a list with gaps closes up.
    std::map<int64_t, std::string> stored;
    for (const std::string& name : store.GetValueNames(key)) {
        const int64_t n = ItemNumber(name, Prefix);
        // The map sorts by number whatever order the store returns, so item 10 follows item 2.
        // Numbers above MaxItems are skipped.
        if (n >= 1 && n <= MaxItems)
            stored[n] = store.ReadString(key, name, "");
    }
    for (const auto& [n, path] : stored) {
        // Of two equal paths the one with the lower number stays.
        if (path.empty() || IndexOf(path) >= 0)
            continue;
        m_Files.push_back(path);
        if (m_Menu)
            m_Menu->InsertItem(static_cast<int>(m_Files.size()) - 1, GetDisplayName(path), path);
    }
}

bool TMRUList::SaveToRegistry(TSettingsStore& store, const std::string& key) const
{
    store.BeginUpdate();
    bool ok = store.CreateKey(key) && store.WriteInteger(key, kCountName, MaxItems);
    for (size_t i = 0; i < m_Files.size(); ++i)
        ok = store.WriteString(key, Prefix + std::to_string(i + 1), m_Files[i]) && ok;
    // Removes leftovers of a longer list: with two files saved, items 3 and 4 are deleted.
    for (const std::string& name : store.GetValueNames(key)) {
        if (ItemNumber(name, Prefix) > static_cast<int64_t>(m_Files.size()))
            ok = store.DeleteValue(key, name) && ok;
    }
    // EndUpdate comes first in the test so that it closes the update even after a failed write.
    return store.EndUpdate() && ok;
}

void TMRUList::ItemClick(int offset)
{
    if (offset < 0 || offset >= static_cast<int>(m_Files.size()))
        return;
    // A copy, because the handler may change m_Files. If it removed the path itself, IndexOf gives
    // -1 and MoveToTop does nothing.
    const std::string path = m_Files[offset];
    int flag = 0;
    if (OnClick)
        OnClick(*this, path, flag);
    // The handler may have changed the list meanwhile: act on the path, not the offset.
    if (flag == 1)
        MoveToTop(IndexOf(path));
    else if (flag == 2)
        RemoveFile(path);
}
