/*
 * Keeps typed settings in memory as INI sections and writes the whole text back to disk after a
 * change. The constructor reads the file and hands it to LoadFromText, which checks the bytes and
 * lines before the INI library parses them. Keys pass through SectionOf and names through
 * Cp1251ToUtf8 before they reach the INI object; the readers decode what RawValue finds, the
 * writers encode and meet in SetRaw. A change goes on to Changed, which calls Flush at once or,
 * between BeginUpdate and EndUpdate, only marks it pending. The functions at the end build the
 * path of a settings file.
 */
#include "SettingsStore.h"

// The library's bytes-only form, its templates compiled here.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Cp1251.h"

// Held behind a pointer, so the header needs no SimpleIni. The last two flags turn off repeated
// keys and multi-line values: a name has one value, on one line.
struct TSettingsStore::TData {
    // Byte storage: the store validates and converts UTF-8 itself.
    CSimpleIniA Ini{false, false, false};
};

namespace {

const char* const kBlank = " \t";

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(kBlank);
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(kBlank);
    return text.substr(first, last - first + 1);
}

bool LowerEqual(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y))
            return false;
    }
    return true;
}

bool LowerLess(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// A part of a key path, or a value name: what the INI line syntax carries unchanged.
bool UsableName(const std::string& name, bool isKeyPart)
{
    if (name.empty() || name != Trim(name))
        return false;
    if (name.find_first_of("\r\n") != std::string::npos)
        return false;
    if (isKeyPart)
        return name.find_first_of("[]\\") == std::string::npos;
    // The first '=' ends the name on its line, and a leading '[', ';' or '#' would turn the line
    // into a section header or a comment. Further inside, these three are allowed: "a;b" is
    // usable.
    return name.find('=') == std::string::npos && name[0] != '[' && name[0] != ';' && name[0] != '#';
}

// The key path in the file's form (UTF-8, single backslashes, none at the
// ends); empty when a part of it is unusable.
std::string SectionOf(const std::string& key)
{
    const std::string utf8 = Cp1251ToUtf8(key);
    std::string result;
    size_t start = 0;
    size_t begin = utf8.find_first_not_of('\\');
    size_t end = utf8.find_last_not_of('\\');
    if (begin == std::string::npos)
        return {};
    const std::string body = utf8.substr(begin, end - begin + 1);
    // The body neither starts nor ends with a backslash, so the last part ends at body.size() and
    // start then steps past it, which ends the loop. "\A\B\" gives "A\B"; "A\\B" has an empty
    // middle part, which makes the whole result empty.
    while (start <= body.size()) {
        size_t next = body.find('\\', start);
        if (next == std::string::npos)
            next = body.size();
        const std::string part = body.substr(start, next - start);
        if (!UsableName(part, true))
            return {};
        if (!result.empty())
            result += '\\';
        result += part;
        start = next + 1;
    }
    return result;
}

// The name must survive the way to CP1251 and back and already be in SectionOf's form, since
// lookups use only that form. "A\B" passes; "\A" comes back as "A" and is refused.
bool ValidSection(const std::string& section)
{
    return !section.empty() && SectionOf(Utf8ToCp1251(section)) == section;
}

const char* const kHex = "0123456789ABCDEF";

// Quotes, backslashes and control bytes are escaped, so the value stays on one line, and the
// closing quote shields trailing blanks from trimming. Bytes from 0x80 up go out as they are. The
// text a"b followed by a newline becomes s"a\"b\x0A".
std::string EncodeString(const std::string& utf8)
{
    std::string out = "s\"";
    for (const char c : utf8) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A bare quote or control byte inside, an unknown escape or one cut short refuses the value. After
// false, utf8 may hold a partial result, so callers use it only on true.
bool DecodeString(const std::string& encoded, std::string& utf8)
{
    if (encoded.size() < 3 || encoded[0] != 's' || encoded[1] != '"' || encoded.back() != '"')
        return false;
    utf8.clear();
    for (size_t i = 2; i + 1 < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '"' || static_cast<unsigned char>(c) < 0x20)
            return false;
        if (c != '\\') {
            utf8 += c;
            continue;
        }
        // An escape needs a character after the backslash and the closing quote after that. In
        // s"\" the last quote counts as escaped, so the text is unfinished.
        if (i + 2 >= encoded.size())
            return false;
        const char e = encoded[++i];
        if (e == '\\' || e == '"') {
            utf8 += e;
        } else if (e == 'x' && i + 3 < encoded.size() && HexDigit(encoded[i + 1]) >= 0 && HexDigit(encoded[i + 2]) >= 0) {
            utf8 += static_cast<char>(HexDigit(encoded[i + 1]) * 16 + HexDigit(encoded[i + 2]));
            // Leaves i on the second digit; the loop's own step goes past it. For \x0A the byte is
            // 0 * 16 + 10, a newline.
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

bool DecodeInteger(const std::string& encoded, int32_t& value)
{
    if (encoded.size() < 3 || encoded.compare(0, 2, "i:") != 0)
        return false;
    size_t i = 2;
    bool negative = false;
    if (encoded[i] == '-') {
        negative = true;
        ++i;
    }
    // Ten digits are enough for any int32_t and cannot overflow the int64_t sum. The range check
    // below then refuses 2147483648, while -2147483648 passes.
    if (i >= encoded.size() || encoded.size() - i > 10)
        return false;
    int64_t magnitude = 0;
    for (; i < encoded.size(); ++i) {
        if (encoded[i] < '0' || encoded[i] > '9')
            return false;
        magnitude = magnitude * 10 + (encoded[i] - '0');
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
        return false;
    value = static_cast<int32_t>(signedValue);
    return true;
}

// A bare "x:" is a valid empty block. The prefix has two characters, so an even total means whole
// pairs of digits and encoded[i + 1] is within the text: "x:0FA0" gives 0x0F and 0xA0.
bool DecodeBinary(const std::string& encoded, std::vector<uint8_t>& bytes)
{
    if (encoded.size() < 2 || encoded.compare(0, 2, "x:") != 0 || encoded.size() % 2 != 0)
        return false;
    bytes.clear();
    bytes.reserve((encoded.size() - 2) / 2);
    for (size_t i = 2; i < encoded.size(); i += 2) {
        const int high = HexDigit(encoded[i]);
        const int low = HexDigit(encoded[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return true;
}

bool ValidValue(const std::string& encoded)
{
    int32_t number = 0;
    std::string text;
    std::vector<uint8_t> bytes;
    return DecodeInteger(encoded, number) || DecodeString(encoded, text) || DecodeBinary(encoded, bytes);
}

bool ValidUtf8(const std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            point = c & 0x07;
        } else {
            return false;
        }
        if (text.size() - i <= extra)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char f = static_cast<unsigned char>(text[i + k]);
            if ((f & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (f & 0x3F);
        }
        // The least code point for each number of continuation bytes, so spellings longer than
        // needed are refused: C0 AF decodes to 0x2F, below 0x80. Surrogates and points above
        // 0x10FFFF are refused too.
        static const uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (point < kLeast[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Every line the way the store writes it, or a comment; 0 when all are, else
// the number of the first line that is not.
int FirstDamagedLine(const std::string& text)
{
    int lineNo = 0;
    bool inSection = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++lineNo;
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find('\r') != std::string::npos)
            return lineNo; // the INI reader would break the line there
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            if (line.back() != ']' || !ValidSection(Trim(line.substr(1, line.size() - 2))))
                return lineNo;
            inSection = true;
            continue;
        }
        // The first '=' splits the line; a value may hold more of them, as in s"a=b".
        const size_t equals = line.find('=');
        if (!inSection || equals == std::string::npos)
            return lineNo;
        const std::string name = Trim(line.substr(0, equals));
        if (!UsableName(name, false) || !ValidValue(Trim(line.substr(equals + 1))))
            return lineNo;
    }
    return 0;
}

// "a.ini" gives ".", "x/a.ini" gives "x" and "/a.ini" gives "/", where the max keeps the root's
// slash.
std::string ParentFolder(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, std::max<size_t>(slash, 1));
}

// Climbs from the wanted folder to the first one that exists, then creates those below it on the
// way back, open to the owner only. A path taken by something other than a folder gives false.
bool MakeFolders(const std::string& folder)
{
    if (folder.empty())
        return false;
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    if (!MakeFolders(ParentFolder(folder)) && ParentFolder(folder) != folder)
        return false;
    // Another process may have made the folder since the stat, so EEXIST counts as success.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// A missing file is a success with exists false, so the constructor can tell a first run from a
// file that cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes, bool& exists)
{
    exists = false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return errno == ENOENT;
    exists = true;
    char buffer[65536];
    size_t got = 0;
    bytes.clear();
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

} // namespace

TSettingsStore::TSettingsStore(std::string path) : m_Data(std::make_unique<TData>()), m_Path(std::move(path))
{
    std::string bytes;
    bool exists = false;
    if (!ReadWholeFile(m_Path, bytes, exists)) {
        m_LoadError = "Не удалось прочитать файл настроек \"" + Utf8ToCp1251(m_Path) + "\"; настройки взяты по умолчанию";
        // The unread file may still hold settings, so the first Flush moves it aside just as it
        // does a damaged one.
        m_KeepDamaged = true;
        return;
    }
    if (!exists)
        return;
    std::string error;
    if (!LoadFromText(bytes, m_Path, error)) {
        m_LoadError = error;
        m_KeepDamaged = true;
    }
}

TSettingsStore::~TSettingsStore() = default;

bool TSettingsStore::LoadFromText(const std::string& text, const std::string& source, std::string& error)
{
    std::string body = text;
    // A byte order mark would stand in front of the first line and make it look damaged;
    // SaveToText writes none.
    if (body.compare(0, 3, "\xEF\xBB\xBF") == 0)
        body.erase(0, 3);
    int line = 0;
    if (!ValidUtf8(body) || body.find('\0') != std::string::npos)
        line = -1;
    else
        line = FirstDamagedLine(body);
    if (line == 0) {
        CSimpleIniA parsed(false, false, false);
        if (parsed.LoadData(body.data(), body.size()) >= 0) {
            // Copied without the comments, so that what is written back reads back the same.
            auto fresh = std::make_unique<TData>();
            CSimpleIniA::TNamesDepend sections;
            parsed.GetAllSections(sections);
            // Sorted by load order, so that the copy takes sections and values in the file's order
            // and the next save does not shuffle them.
            sections.sort(CSimpleIniA::Entry::LoadOrder());
            for (const auto& section : sections) {
                fresh->Ini.SetValue(section.pItem, nullptr, nullptr);
                CSimpleIniA::TNamesDepend keys;
                parsed.GetAllKeys(section.pItem, keys);
                keys.sort(CSimpleIniA::Entry::LoadOrder());
                for (const auto& key : keys)
                    fresh->Ini.SetValue(section.pItem, key.pItem, parsed.GetValue(section.pItem, key.pItem, ""));
            }
            // Swapped in only when the copy is complete. Nothing is written to disk here: the new
            // content reaches the file with the next Flush.
            m_Data = std::move(fresh);
            return true;
        }
        line = -1;
    }
    error = "Файл настроек \"" + Utf8ToCp1251(source) + "\" повреждён";
    if (line > 0)
        error += " (строка " + std::to_string(line) + ")";
    error += "; настройки взяты по умолчанию";
    return false;
}

std::string TSettingsStore::SaveToText() const
{
    std::string text;
    m_Data->Ini.Save(text, false);
    return text;
}

bool TSettingsStore::KeyExists(const std::string& key) const
{
    const std::string section = SectionOf(key);
    if (section.empty())
        return false;
    CSimpleIniA::TNamesDepend sections;
    m_Data->Ini.GetAllSections(sections);
    for (const auto& entry : sections) {
        // A key also exists when only a deeper one has a section: "A\B\C" makes "A\B" exist. The
        // backslash test keeps "A\BC" from counting as below "A\B".
        const std::string name = entry.pItem;
        if (LowerEqual(name, section) || (name.size() > section.size() && name[section.size()] == '\\'
                && LowerEqual(name.substr(0, section.size()), section)))
            return true;
    }
    return false;
}

bool TSettingsStore::CreateKey(const std::string& key)
{
    const std::string section = SectionOf(key);
    if (section.empty())
        return false;
    if (KeyExists(key))
        return true;
    m_Data->Ini.SetValue(section.c_str(), nullptr, nullptr);
    return Changed();
}

bool TSettingsStore::DeleteKey(const std::string& key)
{
    const std::string section = SectionOf(key);
    if (section.empty())
        return false;
    CSimpleIniA::TNamesDepend sections;
    m_Data->Ini.GetAllSections(sections);
    // The names are copied first and deleted in a second pass, because the entries point at
    // strings inside the INI object that Delete may free.
    std::vector<std::string> doomed;
    for (const auto& entry : sections) {
        const std::string name = entry.pItem;
        if (LowerEqual(name, section) || (name.size() > section.size() && name[section.size()] == '\\'
                && LowerEqual(name.substr(0, section.size()), section)))
            doomed.push_back(name);
    }
    if (doomed.empty())
        return true;
    for (const std::string& name : doomed)
        m_Data->Ini.Delete(name.c_str(), nullptr);
    return Changed();
}

std::vector<std::string> TSettingsStore::GetKeyNames(const std::string& key) const
{
    std::string prefix = SectionOf(key);
    // An empty prefix means the top level, which only an empty key or one of backslashes alone may
    // ask for; an unusable key lists nothing.
    if (prefix.empty() && !key.empty() && key.find_first_not_of('\\') != std::string::npos)
        return {};
    if (!prefix.empty())
        prefix += '\\';
    CSimpleIniA::TNamesDepend sections;
    m_Data->Ini.GetAllSections(sections);
    std::vector<std::string> names;
    for (const auto& entry : sections) {
        const std::string name = entry.pItem;
        if (name.size() <= prefix.size() || !LowerEqual(name.substr(0, prefix.size()), prefix))
            continue;
        const std::string rest = name.substr(prefix.size());
        const std::string child = rest.substr(0, rest.find('\\'));
        // Several sections can share a child: for the key "A", both "A\B\C" and "A\b\D" lead to B,
        // and the spelling met first is kept.
        if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return LowerEqual(n, child); }))
            names.push_back(child);
    }
    std::sort(names.begin(), names.end(), LowerLess);
    for (std::string& name : names)
        name = Utf8ToCp1251(name);
    return names;
}

std::vector<std::string> TSettingsStore::GetValueNames(const std::string& key) const
{
    const std::string section = SectionOf(key);
    std::vector<std::string> names;
    if (section.empty())
        return names;
    CSimpleIniA::TNamesDepend keys;
    m_Data->Ini.GetAllKeys(section.c_str(), keys);
    keys.sort(CSimpleIniA::Entry::LoadOrder());
    for (const auto& entry : keys)
        names.push_back(Utf8ToCp1251(entry.pItem));
    return names;
}

bool TSettingsStore::ValueExists(const std::string& key, const std::string& name) const
{
    const std::string section = SectionOf(key);
    const std::string utf8 = Cp1251ToUtf8(name);
    return !section.empty() && m_Data->Ini.GetValue(section.c_str(), utf8.c_str(), nullptr) != nullptr;
}

bool TSettingsStore::DeleteValue(const std::string& key, const std::string& name)
{
    if (!ValueExists(key, name))
        return true;
    const std::string utf8 = Cp1251ToUtf8(name);
    // The false keeps the section once its last value is gone, so the key still exists.
    m_Data->Ini.Delete(SectionOf(key).c_str(), utf8.c_str(), false);
    return Changed();
}

namespace {

// The pointer leads into the INI object's own storage and holds only until that object changes, so
// the readers decode it at once. Null for an unusable key or a missing value.
const char* RawValue(const CSimpleIniA& ini, const std::string& key, const std::string& name)
{
    const std::string section = SectionOf(key);
    if (section.empty())
        return nullptr;
    return ini.GetValue(section.c_str(), Cp1251ToUtf8(name).c_str(), nullptr);
}

} // namespace

int32_t TSettingsStore::ReadInteger(const std::string& key, const std::string& name, int32_t def) const
{
    const char* raw = RawValue(m_Data->Ini, key, name);
    int32_t value = def;
    if (raw && DecodeInteger(raw, value))
        return value;
    return def;
}

std::string TSettingsStore::ReadString(const std::string& key, const std::string& name, const std::string& def) const
{
    const char* raw = RawValue(m_Data->Ini, key, name);
    std::string utf8;
    if (raw && DecodeString(raw, utf8))
        return Utf8ToCp1251(utf8);
    return def;
}

// Any stored integer but 0 reads as true; a value of another type gives def, carried through as 1
// or 0.
bool TSettingsStore::ReadBool(const std::string& key, const std::string& name, bool def) const
{
    return ReadInteger(key, name, def ? 1 : 0) != 0;
}

std::vector<uint8_t> TSettingsStore::ReadBinary(const std::string& key, const std::string& name) const
{
    const char* raw = RawValue(m_Data->Ini, key, name);
    std::vector<uint8_t> bytes;
    if (raw && DecodeBinary(raw, bytes))
        return bytes;
    return {};
}

bool TSettingsStore::WriteInteger(const std::string& key, const std::string& name, int32_t value)
{
    return SetRaw(key, name, "i:" + std::to_string(value));
}

bool TSettingsStore::WriteString(const std::string& key, const std::string& name, const std::string& value)
{
    return SetRaw(key, name, EncodeString(Cp1251ToUtf8(value)));
}

bool TSettingsStore::WriteBool(const std::string& key, const std::string& name, bool value)
{
    return WriteInteger(key, name, value ? 1 : 0);
}

bool TSettingsStore::WriteBinary(const std::string& key, const std::string& name, const std::vector<uint8_t>& value)
{
    std::string encoded = "x:";
    for (const uint8_t b : value) {
        encoded += kHex[b >> 4];
        encoded += kHex[b & 15];
    }
    return SetRaw(key, name, encoded);
}

bool TSettingsStore::SetRaw(const std::string& key, const std::string& name, const std::string& encoded)
{
    const std::string section = SectionOf(key);
    const std::string utf8 = Cp1251ToUtf8(name);
    if (section.empty() || !UsableName(utf8, false))
        return false;
    const char* old = m_Data->Ini.GetValue(section.c_str(), utf8.c_str(), nullptr);
    // An unchanged value costs no file write. The type prefix takes part in the comparison, so the
    // integer 1 and the string "1" differ.
    if (old && encoded == old)
        return true;
    m_Data->Ini.SetValue(section.c_str(), utf8.c_str(), encoded.c_str());
    return Changed();
}

// Calls nest: only the EndUpdate that brings the depth back to 0 writes, once for the whole batch.
void TSettingsStore::BeginUpdate()
{
    ++m_UpdateDepth;
}

bool TSettingsStore::EndUpdate()
{
    if (m_UpdateDepth > 0 && --m_UpdateDepth == 0 && m_Pending)
        return Flush();
    return true;
}

// During a batch, true means only that memory holds the change; a failed write shows in the result
// of the outermost EndUpdate.
bool TSettingsStore::Changed()
{
    if (m_UpdateDepth > 0) {
        m_Pending = true;
        return true;
    }
    return Flush();
}

// Writes the whole content, not just the change. After false the change is still in memory, so
// store and file may differ.
bool TSettingsStore::Flush()
{
    m_Pending = false;
    if (!MakeFolders(ParentFolder(m_Path)))
        return false;
    if (m_KeepDamaged) {
        // ENOENT is accepted because nothing is left to keep. The flag is cleared after the move,
        // so that later flushes do not put a good file in place of the damaged copy.
        const std::string aside = m_Path + ".bad";
        if (::rename(m_Path.c_str(), aside.c_str()) != 0 && errno != ENOENT)
            return false;
        m_KeepDamaged = false;
    }
    const std::string text = SaveToText();
    // In the target's own folder, so the rename stays within one file system and replaces the file
    // in one step. mkstemp writes the real name into temp, which rename and unlink then use.
    std::string temp = m_Path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        ok = wrote > 0;
        if (ok)
            done += static_cast<size_t>(wrote);
    }
    // Synced before the rename, so that a crash does not leave the file's name on contents that
    // never reached the disk.
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), m_Path.c_str()) == 0)
        return true;
    ::unlink(temp.c_str());
    return false;
}

std::string UserConfigFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && config[0] == '/') {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        // Without a usable HOME this is "./.config", relative to the working folder.
        folder = std::string(home && home[0] ? home : ".") + "/.config";
    }
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string SettingsFolder()
{
    return UserConfigFolder() + "/VELTOR";
}

std::string SettingsFilePath(const std::string& edition)
{
    return SettingsFolder() + "/" + edition + ".ini";
}
