#include "FlLabelForm.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "DbfTable.h"
#include "NumberValidation.h"

namespace {
// Every record's fields as texts; false when the table cannot be read.
bool ReadRecords(const std::string& fileName, std::vector<std::vector<std::string>>& records)
{
    records.clear();
    CDbfTable table(fileName, false);
    if (!table.Open(false))
        return false;
    bool read = table.ReadHeader();
    const int count = read ? static_cast<int>(table.GetRecordCount()) : 0;
    for (int r = 0; read && r < count; ++r) {
        std::vector<std::string> fields(static_cast<std::size_t>(table.GetFieldCount()));
        for (int f = 0; read && f < table.GetFieldCount(); ++f)
            read = table.GetFieldTextAt(r, f, fields[static_cast<std::size_t>(f)]);
        records.push_back(std::move(fields));
    }
    table.Close();
    if (!read)
        records.clear();
    return read;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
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
    const std::filesystem::path folder = std::filesystem::path(listFile).parent_path();
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
        if (SameNoCase(item.path().filename().string(), name))
            return item.path().string();
    return (folder / name).string();
}

bool Number(const std::vector<std::string>& fields, int field, float& value)
{
    if (field > static_cast<int>(fields.size()))
        return false;
    return ParseRealText(fields[static_cast<std::size_t>(field - 1)].c_str(), value, nullptr);
}
} // namespace

bool TFlForm::Open()
{
    return ReadRecords(FileName, Records);
}

bool TFlForm::Choose(int record)
{
    if (record < 0 || record >= static_cast<int>(Records.size()))
        return false;
    const auto& fields = Records[static_cast<std::size_t>(record)];
    float outer = 0.0f, inner = 0.0f, pressure = 0.0f;
    if (!Number(fields, 4, outer) || !Number(fields, 5, inner) || !Number(fields, 3, pressure))
        return false;
    OuterDiameter = outer;
    InnerDiameter = inner;
    AllowedPressure = pressure * 0.0981f;
    Ok = true;
    return true;
}

bool TFlLabelForm::Open()
{
    Entries.clear();
    std::vector<std::vector<std::string>> records;
    if (!ReadRecords(FileName, records))
        return false;
    for (const auto& fields : records) {
        TEntry entry;
        if (!fields.empty())
            entry.Name = Trimmed(fields[0]);
        if (fields.size() > 1)
            entry.Column = Trimmed(fields[1]);
        if (fields.size() > 2)
            entry.Table = Trimmed(fields[2]);
        Entries.push_back(std::move(entry));
    }
    return true;
}

bool TFlLabelForm::OpenExecutions(int entry, TFlForm& form) const
{
    if (entry < 0 || entry >= static_cast<int>(Entries.size()) || Entries[static_cast<std::size_t>(entry)].Table.empty())
        return false;
    form.SetFileName(BesideNoCase(FileName, Entries[static_cast<std::size_t>(entry)].Table));
    return form.Open();
}

bool TFlLabelForm::ChooseExecution(int entry, int record)
{
    TFlForm form;
    if (!OpenExecutions(entry, form) || !form.Choose(record))
        return false;
    OuterDiameter = form.OuterDiameter;
    InnerDiameter = form.InnerDiameter;
    AllowedPressure = form.AllowedPressure;
    Ok = true;
    return true;
}
