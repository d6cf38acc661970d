#pragma once
// A small material base in a temporary folder, written with the program's
// own dBase writer. Folder and file names are given in mixed case on purpose:
// the base is found without regard to case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DbfTable.h"
#include "MaterialBase.h"

struct TTestField {
    const char* Name;
    char Type;
    int Length;
    int Decimals;
};

// Writes a table; every record gives one text per field.
inline bool WriteTestTable(const std::string& path, const std::vector<TTestField>& fields,
                           const std::vector<std::vector<std::string>>& records)
{
    CDbfTable table(path, true);
    for (const TTestField& f : fields)
        if (!table.AddField(f.Name, f.Type, f.Length, f.Decimals))
            return false;
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (!table.AppendRecord())
            return false;
        for (std::size_t i = 0; i < records[r].size(); ++i)
            if (!table.SetFieldText(static_cast<int>(r), static_cast<int>(i), records[r][i]))
                return false;
    }
    return table.Save();
}

// Numeric fields named after a layout, width 12 with 4 decimals.
inline std::vector<TTestField> NumberFields(std::initializer_list<const char*> names)
{
    std::vector<TTestField> fields;
    for (const char* name : names)
        fields.push_back({name, 'N', 12, 4});
    return fields;
}

inline const std::vector<TTestField>& GradeListFields()
{
    static const std::vector<TTestField> fields = {{"LABEL", 'C', 12, 0}, {"GOST", 'C', 10, 0},
                                                   {"FILEID", 'C', 40, 0}, {"SORT", 'C', 60, 0},
                                                   {"TYPE", 'N', 2, 0},   {"KID", 'N', 3, 0}};
    return fields;
}

inline const std::vector<TTestField>& FactorFields()
{
    static const std::vector<TTestField> fields = NumberFields(
        {"NUM", "TYPE", "A1", "B1", "G1", "J1", "A2", "B2", "G2", "J2", "K1", "K2", "K3", "K4"});
    return fields;
}

class CMaterialBaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-matbase-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        Root = pattern;
        SetDatabaseFolder(Root.string());
    }
    void TearDown() override
    {
        SetDatabaseFolder("");
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }

    // The folder of a base as the test lays it out (names are ASCII here).
    std::string Folder(const std::string& relative)
    {
        const std::filesystem::path path = Root / relative;
        std::filesystem::create_directories(path);
        return path.string();
    }

    std::filesystem::path Root;
};
