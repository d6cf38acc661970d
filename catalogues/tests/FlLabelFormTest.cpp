// The gasket list over a tiny set of crafted tables: the list, the
// executions named in it (found without regard to case) and the values an
// execution gives.
#include <gtest/gtest.h>

#include <filesystem>

#include "FlLabelForm.h"

namespace {

// The crafted tables of tests/data: the list names its executions' table
// in another case than the file has.
class FlLabelFormTest : public testing::Test {
protected:
    std::string List() const { return (Root / "FLANGES" / "FLLABEL.dbf").string(); }

    const std::filesystem::path Root = KESTRUNE_CATALOGUE_TEST_DATA;
};

TEST_F(FlLabelFormTest, AnExecutionGivesTheDiametersAndThePressure)
{
    TFlLabelTable form;
    form.SetFileName(List());
    ASSERT_TRUE(form.Open());
    ASSERT_EQ(2u, form.Entries.size());
    EXPECT_EQ("Паронит ПОН", form.Entries[0].Name);
    EXPECT_EQ("ГОСТ 481", form.Entries[0].Column);

    TFlTable executions;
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
    TFlLabelTable form;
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
