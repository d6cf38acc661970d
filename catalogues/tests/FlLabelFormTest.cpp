// The gasket list over a tiny set of tables written here: the list, the
// executions named in it (found without regard to case) and the values an
// execution gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "DbfTable.h"
#include "FlLabelForm.h"

namespace {

class FlLabelFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-fl-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        Root = pattern;
        std::filesystem::create_directories(Root / "FLANGES");
        Table(Root / "FLANGES" / "FLLABEL.dbf", {"NAME", "NOTE", "TABLE"},
              {{"Паронит ПОН", "ГОСТ 481", "pon.DBF"}, {"Резина", "ТМКЩ", "missing.dbf"}});
        Table(Root / "FLANGES" / "PON.dbf", {"EXEC", "DN", "PRESS", "DOUT", "DIN"},
              {{"1-50", "50", "40", "107", "57"}, {"1-80", "80", "x", "142", "89"}});
    }
    void TearDown() override { std::filesystem::remove_all(Root); }

    static void Table(const std::filesystem::path& file, std::initializer_list<const char*> names,
                      std::initializer_list<std::vector<const char*>> rows)
    {
        CDbfTable table(file.string(), true);
        for (const char* name : names)
            ASSERT_TRUE(table.AddField(name, 'C', 20, 0));
        int record = 0;
        for (const auto& row : rows) {
            ASSERT_TRUE(table.AppendRecord());
            for (std::size_t f = 0; f < row.size(); ++f)
                ASSERT_TRUE(table.SetFieldText(record, static_cast<int>(f), row[f]));
            ++record;
        }
        ASSERT_TRUE(table.Save()) << table.GetErrorText();
    }
    std::string List() const { return (Root / "FLANGES" / "FLLABEL.dbf").string(); }

    std::filesystem::path Root;
};

TEST_F(FlLabelFormTest, AnExecutionGivesTheDiametersAndThePressure)
{
    TFlLabelForm form;
    form.SetFileName(List());
    ASSERT_TRUE(form.Open());
    ASSERT_EQ(2u, form.Entries.size());
    EXPECT_EQ("Паронит ПОН", form.Entries[0].Name);
    EXPECT_EQ("ГОСТ 481", form.Entries[0].Column);

    TFlForm executions;
    ASSERT_TRUE(form.OpenExecutions(0, executions)) << "pon.DBF is PON.dbf";
    ASSERT_EQ(2u, executions.Records.size());
    EXPECT_EQ("1-50", executions.Records[0][0].substr(0, 4));

    ASSERT_TRUE(form.ChooseExecution(0, 0));
    EXPECT_TRUE(form.Ok);
    EXPECT_FLOAT_EQ(107.0f, form.OuterDiameter);
    EXPECT_FLOAT_EQ(57.0f, form.InnerDiameter);
    EXPECT_FLOAT_EQ(40.0f * 0.0981f, form.AllowedPressure);
}

TEST_F(FlLabelFormTest, MissingTablesAndBadRecordsKeepTheValues)
{
    TFlLabelForm form;
    form.SetFileName((Root / "FLANGES" / "NONE.dbf").string());
    EXPECT_FALSE(form.Open());
    EXPECT_TRUE(form.Entries.empty());

    form.SetFileName(List());
    ASSERT_TRUE(form.Open());
    struct Case {
        int entry, record;
    };
    for (const Case c : {Case{1, 0}, Case{0, 1}, Case{0, 2}, Case{0, -1}, Case{5, 0}}) {
        EXPECT_FALSE(form.ChooseExecution(c.entry, c.record)) << c.entry << " " << c.record;
        EXPECT_FALSE(form.Ok);
        EXPECT_EQ(0.0f, form.OuterDiameter);
    }
}

} // namespace
