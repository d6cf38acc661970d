/*
 * Turns a packed selection code into the catalogue table of its group and picks loads, type
 * designations and travels out of it. Each query builds the file name from the code, reads the
 * whole table as trimmed texts and indexes it with the code's parts less one. A code that is not
 * positive, or an unsupported type, yields an empty file name, which ReadLisegaTable treats as
 * unreadable. The spring travel text builds on the designation text, so the form of those lines
 * matters to both. Nothing is cached: each call reads its tables again.
 */
#include "LisegaCatalogue.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstdio>

#include "CatalogueFolder.h"
#include "DbfTable.h"
#include "SpringTables.h"
#include "TextTools.h"

namespace {

// Code 1030205 splits into group 1, load column 3, load row 2 and travel column 5. The two-digit
// parts allow columns and rows up to 99.
int GroupOf(int code) { return code / 1000000; }
int LoadColumnOf(int code) { return code % 1000000 / 10000; }
int LoadRowOf(int code) { return code % 10000 / 100; }
int TravelColumnOf(int code) { return code % 100; }

// Field (column - 1) of the last LOAD record of the code's group.
float MaxLoad(int type, int code, float unreadable)
{
    std::vector<std::vector<std::string>> records;
    // Only an unreadable table or a code that is not positive gives the caller's own value; a
    // missing record, column or number below gives 0.
    if (code <= 0 || !ReadLisegaTable(LisegaCatalogueFile(type, "LOAD", code), records))
        return unreadable;
    const int field = LoadColumnOf(code) - 1;
    if (records.empty() || field < 0 || field >= static_cast<int>(records.back().size()))
        return 0.0f;
    const std::string& text = records.back()[static_cast<std::size_t>(field)];
    float value = 0.0f;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", hence the check for a finite value.
    if (parsed.ec != std::errc() || !std::isfinite(value))
        return 0.0f;
    return value;
}

// Limits how many fields of a NOTE record are taken as designations; the dialog gives its
// designation grid the same number of rows.
int DesignationCount(int group) { return group == 1 ? 4 : 3; }

} // namespace

std::string LisegaGroupFile(int type, const char* kind, int group)
{
    const char* folder = nullptr;
    if (type == HangerTypeLisega)
        folder = "LISEGA\\SPRING_HANGERS\\";
    else if (type == HangerTypeLisegaConstant)
        folder = "LISEGA\\CONSTANT_HANGERS\\";
    if (folder == nullptr || group <= 0)
        return std::string();
    return ResolveCatalogueFile(std::string(folder) + kind + std::to_string(group) + ".dbf");
}

std::string LisegaCatalogueFile(int type, const char* kind, int code)
{
    // A positive code below 1000000 has group 0, for which LisegaGroupFile gives an empty name
    // too.
    return code > 0 ? LisegaGroupFile(type, kind, GroupOf(code)) : std::string();
}

bool ReadLisegaTable(const std::string& file, std::vector<std::vector<std::string>>& records)
{
    records.clear();
    if (file.empty())
        return false;
    CDbfTable table(file, false);
    if (!table.Open(false))
        return false;
    bool read = table.ReadHeader();
    const int count = read ? static_cast<int>(table.GetRecordCount()) : 0;
    for (int r = 0; read && r < count; ++r) {
        std::vector<std::string> fields(static_cast<std::size_t>(table.GetFieldCount()));
        for (int f = 0; read && f < table.GetFieldCount(); ++f) {
            read = table.GetFieldTextAt(r, f, fields[static_cast<std::size_t>(f)]);
            fields[static_cast<std::size_t>(f)] = TrimmedText(fields[static_cast<std::size_t>(f)]);
        }
        records.push_back(std::move(fields));
    }
    table.Close();
    // A table that breaks off is dropped whole, so callers may take records.back() for the true
    // last record.
    if (!read)
        records.clear();
    return read;
}

float LisegaSpringMaxLoad(int code)
{
    return MaxLoad(HangerTypeLisega, code, 0.0f);
}

float LisegaConstantMaxLoad(int code)
{
    // Since -1 stands for an unreadable table, 0 is left to mean that the table was read but holds
    // no usable load for the code.
    return MaxLoad(HangerTypeLisegaConstant, code, -1.0f);
}

std::string LisegaSpringDesignation(int code)
{
    std::vector<std::vector<std::string>> records;
    if (code <= 0 || !ReadLisegaTable(LisegaCatalogueFile(HangerTypeLisega, "NOTE", code), records))
        return LisegaPathErrorText;
    // In the spring NOTE table a record is a load column and its fields are the designations of
    // that size. The load row of the code plays no part.
    const int record = LoadColumnOf(code) - 1;
    if (record < 0 || record >= static_cast<int>(records.size()))
        return std::string();
    const int travel = TravelColumnOf(code);
    const std::vector<std::string>& fields = records[static_cast<std::size_t>(record)];
    const int count = std::min(DesignationCount(GroupOf(code)), static_cast<int>(fields.size()));
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string designation = fields[static_cast<std::size_t>(i)];
        // Empty fields are skipped and leave no blank line, so a line's number need not be its
        // field's number.
        if (designation.empty())
            continue;
        // The first point holds the place of the travel range: "21 1." with travel column 3
        // becomes "21 13".
        const std::size_t point = designation.find('.');
        if (point != std::string::npos) {
            // Column 5 (and any beyond "1234") reaches past the digits: the
            // designation then ends before its point.
            if (travel >= 1 && travel <= 4)
                designation[point] = "1234"[travel - 1];
            else
                designation.erase(point);
        }
        if (!text.empty())
            text += "\r\n";
        text += designation;
    }
    return text;
}

std::string LisegaConstantDesignation(int code)
{
    std::vector<std::vector<std::string>> records;
    if (code <= 0 || !ReadLisegaTable(LisegaCatalogueFile(HangerTypeLisegaConstant, "NOTE", code), records))
        return LisegaPathErrorText;
    // Here a record is a load row and a field a travel column, unlike the spring table, and the
    // text is returned as it stands, with no point replaced.
    const int record = LoadRowOf(code) - 1;
    const int field = TravelColumnOf(code) - 1;
    if (record < 0 || record >= static_cast<int>(records.size()) || field < 0 ||
        field >= static_cast<int>(records[static_cast<std::size_t>(record)].size()))
        return std::string();
    return records[static_cast<std::size_t>(record)][static_cast<std::size_t>(field)];
}

std::string LisegaSpringTravelText(int code)
{
    const std::string designations = LisegaSpringDesignation(code);
    std::vector<std::vector<std::string>> records;
    // When the designations could not be read, the text searched below is the error message. It
    // holds no numbers, so no line of it matches and the result is empty.
    if (!ReadLisegaTable(LisegaCatalogueFile(HangerTypeLisega, "DISPL", code), records) || records.empty())
        return std::string();
    const std::vector<std::string>& last = records.back();
    std::string text;
    std::size_t from = 0;
    for (int i = 0; i < DesignationCount(GroupOf(code)) && from <= designations.size(); ++i) {
        std::size_t end = designations.find("\r\n", from);
        if (end == std::string::npos)
            end = designations.size();
        const std::string line = designations.substr(from, end - from);
        // Steps over the CR LF. After the last line this lands beyond the end of the text, which
        // stops the loop.
        from = end + 2;
        int second = 0;
        // The first number is skipped and the second kept. In "25-13" the hyphen is read as a sign
        // and gives -13, which is why the absolute value is taken below.
        if (std::sscanf(line.c_str(), "%*d %d", &second) != 1)
            continue;
        // The last digit of the second number is the range: 13 gives 3 and so the third field of
        // the last DISPL record. Digits without such a field are left out.
        const int digit = std::abs(second) % 10;
        if (digit < 1 || digit > static_cast<int>(last.size()) || last[static_cast<std::size_t>(digit - 1)].empty())
            continue;
        if (!text.empty())
            text += "\r\n";
        text += last[static_cast<std::size_t>(digit - 1)];
    }
    return text;
}
