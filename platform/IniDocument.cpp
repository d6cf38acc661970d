/*
 * Keeps INI text as an editable document on top of the SimpleIni library, which stays hidden
 * behind TData. Reads look the value up as text and convert it on each call, and the typed writes
 * turn their value into text and go through WriteString. Loading builds a new TData and swaps it
 * in, so the text replaces the former contents instead of being merged with them.
 */
#include "IniDocument.h"

// The library's bytes-only form, its templates compiled here.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

struct TIniDocument::TData {
    // The flags in order: not UTF-8, one value per key, no multi-line values.
    CSimpleIniA Ini{false, false, false};
};

TIniDocument::TIniDocument() : m_Data(std::make_unique<TData>()) {}

// Defined here, where TData is complete, because unique_ptr needs the full type to delete it.
TIniDocument::~TIniDocument() = default;

std::string TIniDocument::ReadString(const std::string& section, const std::string& key, const std::string& def) const
{
    const char* value = m_Data->Ini.GetValue(section.c_str(), key.c_str(), nullptr);
    return value ? std::string(value) : def;
}

long TIniDocument::ReadInteger(const std::string& section, const std::string& key, long def) const
{
    const char* value = m_Data->Ini.GetValue(section.c_str(), key.c_str(), nullptr);
    if (!value || !*value)
        return def;
    char* end = nullptr;
    // strtol reports overflow only through errno, so it is cleared first. "-5" gives -5; "12x"
    // stops at the x and "0x10" after the 0, so both give the default, as does a number too big
    // for long.
    errno = 0;
    const long number = std::strtol(value, &end, 10);
    if (errno != 0 || *end != '\0')
        return def;
    return number;
}

bool TIniDocument::ReadBool(const std::string& section, const std::string& key, bool def) const
{
    const char* value = m_Data->Ini.GetValue(section.c_str(), key.c_str(), nullptr);
    if (!value)
        return def;
    if (strcasecmp(value, "true") == 0)
        return true;
    if (strcasecmp(value, "false") == 0)
        return false;
    // The default travels through ReadInteger as 1 or 0. With a default of true, "2" gives true,
    // "0" gives false, and "yes" or an empty value comes back as 1, so true.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniDocument::ValueExists(const std::string& section, const std::string& key) const
{
    return m_Data->Ini.GetValue(section.c_str(), key.c_str(), nullptr) != nullptr;
}

void TIniDocument::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    m_Data->Ini.SetValue(section.c_str(), key.c_str(), value.c_str(), nullptr, true);
}

void TIniDocument::WriteInteger(const std::string& section, const std::string& key, long value)
{
    WriteString(section, key, std::to_string(value));
}

void TIniDocument::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteString(section, key, value ? "true" : "false");
}

std::vector<std::string> TIniDocument::ReadSection(const std::string& section) const
{
    CSimpleIniA::TNamesDepend keys;
    m_Data->Ini.GetAllKeys(section.c_str(), keys);
    // The library hands the keys over in its own sorted order; the sort brings back the order of
    // entry. An unknown section gives an empty list.
    keys.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> names;
    // The entries point into the library's storage, so the names are copied to outlive later
    // changes to the document.
    for (const auto& entry : keys)
        names.emplace_back(entry.pItem);
    return names;
}

std::vector<std::string> TIniDocument::ReadSections() const
{
    CSimpleIniA::TNamesDepend sections;
    m_Data->Ini.GetAllSections(sections);
    sections.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> names;
    for (const auto& entry : sections)
        names.emplace_back(entry.pItem);
    return names;
}

void TIniDocument::EraseSection(const std::string& section)
{
    // A null key makes the library delete the whole section with its keys.
    m_Data->Ini.Delete(section.c_str(), nullptr);
}

void TIniDocument::Clear()
{
    m_Data->Ini.Reset();
}

std::string TIniDocument::SaveToText() const
{
    std::string text;
    // The false leaves out the UTF-8 signature at the start of the text.
    m_Data->Ini.Save(text, false);
    return text;
}

bool TIniDocument::LoadFromText(const std::string& text)
{
    auto fresh = std::make_unique<TData>();
    // Negative results are the library's errors; fresh is then dropped and m_Data has not been
    // touched.
    if (fresh->Ini.LoadData(text.data(), text.size()) < 0)
        return false;
    m_Data = std::move(fresh);
    return true;
}
