#pragma once
// An INI document held in memory: sections of keys with text values, in the
// order they were first written, names compared without regard to ASCII case.
// Texts are 8-bit as the program keeps them; reading it from a file and
// writing it out again is the caller's business.
#include <memory>
#include <string>
#include <vector>

class TIniDocument {
public:
    TIniDocument();
    ~TIniDocument();
    TIniDocument(const TIniDocument&) = delete;
    TIniDocument& operator=(const TIniDocument&) = delete;

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // A value that is not a whole decimal number reads as the default.
    long ReadInteger(const std::string& section, const std::string& key, long def) const;
    // "true"/"false" or a number (0 false); anything else reads as the default.
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    // An existing key's value is replaced.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, long value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    std::vector<std::string> ReadSection(const std::string& section) const;
    std::vector<std::string> ReadSections() const;
    void EraseSection(const std::string& section);
    void Clear();

    std::string SaveToText() const;
    // False and the document unchanged when the text does not parse.
    bool LoadFromText(const std::string& text);

private:
    struct TData;
    std::unique_ptr<TData> m_Data;
};
