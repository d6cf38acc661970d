#pragma once
// The program's settings in place of the registry: one INI file per edition,
// a key path ("Software\Kestrune\MRUList") as a section, its values typed.
// Names and texts are CP1251 inside the program and UTF-8 in the file; every
// change is written through to a temporary file that then replaces the old one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TSettingsStore {
public:
    // Reads the file when it exists. A damaged file is refused: the store
    // starts empty, LoadError() says why, and the file is kept aside as
    // path + ".bad" at the first write rather than overwritten unseen.
    explicit TSettingsStore(std::string path);
    ~TSettingsStore();
    TSettingsStore(const TSettingsStore&) = delete;
    TSettingsStore& operator=(const TSettingsStore&) = delete;

    const std::string& Path() const { return m_Path; }
    // Empty when the file read well or did not exist; else a CP1251 message naming the file.
    const std::string& LoadError() const { return m_LoadError; }

    bool KeyExists(const std::string& key) const;
    // Creates the key (and so every key above it).
    bool CreateKey(const std::string& key);
    // Deletes the key with all keys below it.
    bool DeleteKey(const std::string& key);
    // The names of the keys right below, alphabetically as the registry lists them.
    std::vector<std::string> GetKeyNames(const std::string& key) const;
    // The names of the key's values, in the order they were first written.
    std::vector<std::string> GetValueNames(const std::string& key) const;
    bool ValueExists(const std::string& key, const std::string& name) const;
    bool DeleteValue(const std::string& key, const std::string& name);

    // A value missing or of another type reads as the default.
    int32_t ReadInteger(const std::string& key, const std::string& name, int32_t def) const;
    std::string ReadString(const std::string& key, const std::string& name, const std::string& def) const;
    bool ReadBool(const std::string& key, const std::string& name, bool def) const;
    std::vector<uint8_t> ReadBinary(const std::string& key, const std::string& name) const;
    // False when the name is not usable or the file could not be written.
    bool WriteInteger(const std::string& key, const std::string& name, int32_t value);
    bool WriteString(const std::string& key, const std::string& name, const std::string& value);
    bool WriteBool(const std::string& key, const std::string& name, bool value);
    bool WriteBinary(const std::string& key, const std::string& name, const std::vector<uint8_t>& value);

    // Holds the writes of a longer save back until the last batch ends.
    void BeginUpdate();
    bool EndUpdate();

    // The file's text as the store writes it (UTF-8).
    std::string SaveToText() const;
    // Replaces the content by a file's text; false and the content unchanged
    // with a message (naming `source`) when the text is damaged.
    bool LoadFromText(const std::string& text, const std::string& source, std::string& error);

private:
    bool SetRaw(const std::string& key, const std::string& name, const std::string& encoded);
    bool Changed();
    bool Flush();

    struct TData;
    std::unique_ptr<TData> m_Data;
    std::string m_Path;
    std::string m_LoadError;
    bool m_KeepDamaged = false;
    int m_UpdateDepth = 0;
    bool m_Pending = false;
};

// The user's config folder: $XDG_CONFIG_HOME, else .config in the home folder (UTF-8).
std::string UserConfigFolder();
// The user's folder of settings: the config folder followed by "/VELTOR", the
// maker's key the editions' roots name (UTF-8).
std::string SettingsFolder();
// The settings file of an edition root's last part ("Kestrune", "OrviaStd"):
// <SettingsFolder>/<edition>.ini. The program reads and writes only this file.
std::string SettingsFilePath(const std::string& edition);
