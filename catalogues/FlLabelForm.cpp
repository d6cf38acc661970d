/*
 * Reads a list of gaskets from one dbf table and the executions of each from a second table in the
 * same folder, then converts a chosen execution into numbers. Both levels load through
 * ReadRecords, so everything is held as text until Choose parses the fields it needs. SetFileName
 * has to come before Open, because the list's path also gives the folder in which the execution
 * tables are looked up. ChooseExecution runs the whole path, from entry to file, records and
 * values, and copies the result up only when every step has succeeded.
 */
#include "FlLabelForm.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "DbfTable.h"
#include "NumberValidation.h"
#include "TextTools.h"

namespace {
// Every record's fields as texts; false when the table cannot be read.
bool ReadRecords(const std::string& fileName, std::vector<std::vector<std::string>>& records)
{
    // Cleared first, so that a table that cannot be opened leaves no records of an earlier one
    // behind.
    records.clear();
    CDbfTable table(fileName, false);
    if (!table.Open(false))
        return false;
    bool read = table.ReadHeader();
    const int count = read ? static_cast<int>(table.GetRecordCount()) : 0;
    for (int r = 0; read && r < count; ++r) {
        std::vector<std::string> fields(static_cast<std::size_t>(table.GetFieldCount()));
        for (int f = 0; read && f < table.GetFieldCount(); ++f) {
            std::string& text = fields[static_cast<std::size_t>(f)];
            read = table.GetFieldTextAt(r, f, text);
            // Numbers as "%G", so the lists show 142 for "142.00".
            float value = 0.0f;
            if (read && table.GetField(f).type == 'N' && ParseRealText(TrimmedText(text).c_str(), value, nullptr)) {
                char shown[32];
                // "%G" keeps six significant digits, so 1234.567 is stored as 1234.57.
                // TFlTable::Choose later parses this shortened text, not the one in the file.
                std::snprintf(shown, sizeof shown, "%G", static_cast<double>(value));
                text = shown;
            }
        }
        records.push_back(std::move(fields));
    }
    table.Close();
    // A failure in the middle has already stored some records, the last of them incomplete. They
    // are all dropped, so the caller gets the whole table or nothing.
    if (!read)
        records.clear();
    return read;
}

bool SameNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The file of that name in the folder, matched without regard to case.
std::string BesideNoCase(const std::string& listFile, const std::string& name)
{
    // When the folder cannot be listed or holds no match, the name is joined to it as written, and
    // it is left to the opening of the table to fail.
    const std::filesystem::path folder = std::filesystem::path(listFile).parent_path();
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
        if (SameNoCase(item.path().filename().string(), name))
            return item.path().string();
    return (folder / name).string();
}

// Fields count from 1 as in the table's description: field 4 is fields[3], and a record of three
// fields gives false for it.
bool Number(const std::vector<std::string>& fields, int field, float& value)
{
    if (field > static_cast<int>(fields.size()))
        return false;
    return ParseRealText(fields[static_cast<std::size_t>(field - 1)].c_str(), value, nullptr);
}
} // namespace

bool TFlTable::Open()
{
    return ReadRecords(FileName, Records);
}

bool TFlTable::Choose(int record)
{
    if (record < 0 || record >= static_cast<int>(Records.size()))
        return false;
    const auto& fields = Records[static_cast<std::size_t>(record)];
    // Parsed into locals first, so a record with one bad field leaves the values and Ok of an
    // earlier choice as they were.
    float outer = 0.0f, inner = 0.0f, pressure = 0.0f;
    if (!Number(fields, 4, outer) || !Number(fields, 5, inner) || !Number(fields, 3, pressure))
        return false;
    OuterDiameter = outer;
    InnerDiameter = inner;
    // kgf/cm2 to MPa by a double factor.
    AllowedPressure = static_cast<float>(static_cast<double>(pressure) * 0.0981);
    Ok = true;
    return true;
}

bool TFlLabelTable::Open()
{
    Entries.clear();
    std::vector<std::vector<std::string>> records;
    if (!ReadRecords(FileName, records))
        return false;
    // One entry is kept for each record, even one with missing fields, so an entry's index is also
    // its record number. A missing third field leaves Table empty, which IsBareName later refuses.
    for (const auto& fields : records) {
        TEntry entry;
        if (!fields.empty())
            entry.Name = TrimmedText(fields[0]);
        if (fields.size() > 1)
            entry.Column = TrimmedText(fields[1]);
        if (fields.size() > 2)
            entry.Table = TrimmedText(fields[2]);
        Entries.push_back(std::move(entry));
    }
    return true;
}

std::string TFlLabelTable::ExecutionsPath(int entry) const
{
    if (entry < 0 || entry >= static_cast<int>(Entries.size()))
        return std::string();
    return (std::filesystem::path(FileName).parent_path() / Entries[static_cast<std::size_t>(entry)].Table).string();
}

bool TFlLabelTable::IsBareName(int entry) const
{
    if (entry < 0 || entry >= static_cast<int>(Entries.size()))
        return false;
    const std::string& name = Entries[static_cast<std::size_t>(entry)].Table;
    // Both separators are refused whatever the platform, since the names come from the table and
    // not from the file system.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

std::string TFlLabelTable::ExecutionsFile(int entry) const
{
    if (!IsBareName(entry))
        return std::string();
    return BesideNoCase(FileName, Entries[static_cast<std::size_t>(entry)].Table);
}

bool TFlLabelTable::OpenExecutions(int entry, TFlTable& form) const
{
    if (!IsBareName(entry)) {
        // The path as the entry writes it is still handed to the form, so GetFileName can tell
        // which table was refused. Its Records stay as they were.
        form.SetFileName(ExecutionsPath(entry));
        return false;
    }
    form.SetFileName(BesideNoCase(FileName, Entries[static_cast<std::size_t>(entry)].Table));
    return form.Open();
}

bool TFlLabelTable::ChooseExecution(int entry, int record)
{
    // The form lives only for this call, so the table is read anew at each choice and a failure
    // leaves this list's own values and Ok unchanged.
    TFlTable form;
    if (!OpenExecutions(entry, form) || !form.Choose(record))
        return false;
    OuterDiameter = form.OuterDiameter;
    InnerDiameter = form.InnerDiameter;
    AllowedPressure = form.AllowedPressure;
    Ok = true;
    return true;
}
