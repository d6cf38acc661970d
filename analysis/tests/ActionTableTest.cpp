/*
 * Checks the rules of the editors' text tables: the check of a whole table, the check on leaving a
 * cell, sorting, inserting, and reading and writing text files. A table is a vector of rows of
 * cell text, and a frame describes the rules of one editor, such as its column names, ranges and
 * the search for repeated arguments. Both checks return an optional fault with message, row and
 * column, where an empty optional means that the table passes. The file tests work under the
 * system's temporary folder and remove what they wrote.
 */
#include "ActionTable.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ActionEditors.h"
#include "Cp1251.h"

namespace {

std::string TempPath(const char* name)
{
    // Only builds a name and creates nothing. Names under "missing/" point into a folder that no
    // test creates, so opening them fails.
    return (std::filesystem::temp_directory_path() / (std::string("kestrune-actions-") + name)).string();
}

void WriteText(const std::string& path, const std::string& text)
{
    // Binary mode keeps the line ends exactly as the test spells them, and the temporary stream
    // closes the file at once.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

TEST(ActionTableCheck, FirstBadCellIsNamedWithItsRowAndColumn)
{
    struct Case {
        TTableFrame Frame;
        TActionRows Rows;
        const char* Message;
        bool Balloon;
        int Row, Column;
    } cases[] = {
        {DynTableFrame(21), {{"0", "1"}, {"-0.5", "2"}}, "Нарушение диапазона t >= 0!\n", true, 1, 0},
        {DynTableFrame(21), {{"0", "x"}}, "Неверный формат вещественного числа F!\n", true, 0, 1},
        {VibrTableFrame(), {{"-1", "0", "-3"}}, "Нарушение диапазона f > 0!\n", false, 0, 1},
        {SeismTableFrame(11), {{"1", "2", "3", "z"}}, "Неверный формат вещественного числа az!\n", true, 0, 3},
        {FreqTableFrame(), {{"0"}, {"-1"}}, "Нарушение диапазона f >= 0!\n", false, 1, 0},
    };
    for (const Case& c : cases) {
        // The check stops at the first bad cell. In the vibration row "-1" passes, as column 0 may
        // be negative, "0" breaks f > 0 in column 1, and "-3" after it is not reported. Rows and
        // columns count from 0.
        const auto fault = CheckActionTable(c.Frame, c.Rows);
        ASSERT_TRUE(fault.has_value()) << c.Message;
        EXPECT_EQ(c.Message, fault->Message);
        EXPECT_EQ(c.Balloon, fault->Balloon) << c.Message;
        EXPECT_EQ(c.Row, fault->Row) << c.Message;
        EXPECT_EQ(c.Column, fault->Column) << c.Message;
    }
}

TEST(ActionTableCheck, EmptyTableMessageAndItsPlace)
{
    EXPECT_EQ("Не задано ни одной точки!", CheckActionTable(DynTableFrame(23), {})->Message);
    EXPECT_FALSE(CheckActionTable(DynTableFrame(23), {})->Balloon);
    EXPECT_TRUE(CheckActionTable(SeismTableFrame(12), {})->Balloon);
    EXPECT_EQ("Не задано ни одной точки!", CheckActionTable(MeterageTableFrame(), {})->Message);
    EXPECT_EQ("Не задано ни одной точки!", CheckActionTable(FreqTableFrame(), {})->Message);
}

TEST(ActionTableCheck, EqualArgumentsOfNeighboursOrOfAnyHarmonics)
{
    // Time and spectrum tables compare neighbours in the present order only.
    const auto dyn = CheckActionTable(DynTableFrame(11), {{"0", "1"}, {"0", "2"}, {"1", "3"}});
    ASSERT_TRUE(dyn.has_value());
    EXPECT_EQ("Присутствуют строки с одинаковыми аргументами!", dyn->Message);
    // The fault points to the second row of the equal pair.
    EXPECT_EQ(1, dyn->Row);
    EXPECT_TRUE(dyn->Balloon);
    EXPECT_FALSE(CheckActionTable(DynTableFrame(11), {{"0", "1"}, {"1", "2"}, {"0", "3"}}).has_value());
    EXPECT_FALSE(CheckActionTable(SeismTableFrame(12), {{"1", "1"}, {"2", "2"}, {"1", "3"}}).has_value());
    const auto seism = CheckActionTable(SeismTableFrame(12), {{"1", "1"}, {"2", "2"}, {"2", "3"}});
    ASSERT_TRUE(seism.has_value());
    EXPECT_EQ(2, seism->Row);
    // Rows 0 and 2 share the frequency 5 although 10 stands between them. The equal values in
    // column 0 do not matter.
    const auto vibr = CheckActionTable(VibrTableFrame(), {{"1", "5", "0"}, {"1", "10", "0"}, {"1", "5", "0"}});
    ASSERT_TRUE(vibr.has_value());
    EXPECT_EQ("Присутствуют строки с одинаковой частотой!", vibr->Message);
    EXPECT_EQ(2, vibr->Row);
    // Compared in single precision.
    EXPECT_TRUE(CheckActionTable(SeismTableFrame(12), {{"1", "0"}, {"1.00000001", "0"}}).has_value());
    // The frequency list and the measurement table do not look for them.
    EXPECT_FALSE(CheckActionTable(FreqTableFrame(), {{"0"}, {"0"}}).has_value());
    // The second row has one cell out of seven; missing cells count as blank.
    EXPECT_FALSE(CheckActionTable(MeterageTableFrame(), {{"1", "", "", "", "", "", ""}, {"1"}}).has_value());
}

TEST(ActionTableCheck, MeterageBlankCellsPass)
{
    // A cell holding only a blank counts as empty too.
    EXPECT_FALSE(CheckActionTable(MeterageTableFrame(), {{" ", "0.1", "0.2", "", "", "", ""}}).has_value());
    const auto fault = CheckActionTable(MeterageTableFrame(), {{"1", "", "", "", "", "q", ""}});
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(5, fault->Column);
    EXPECT_FALSE(fault->Balloon);
}

TEST(ActionTableCellExit, ArgumentHeldByAnotherRowIsRefused)
{
    const TActionRows rows{{"1.0", "5"}, {"2", "6"}, {"0", "7"}};
    // Cells are compared as numbers, so the typed "1" meets the stored "1.0". The message counts
    // rows from 1, while Row is the index of the edited row.
    const auto dyn = CheckCellExit(DynTableFrame(21), rows, 2, 0, "1");
    ASSERT_TRUE(dyn.has_value());
    EXPECT_EQ("Строка 1 уже содержит введённое значение 1!", dyn->Message);
    EXPECT_EQ(2, dyn->Row);
    EXPECT_EQ(0, dyn->Column);
    // Its own row and the other columns do not count.
    EXPECT_FALSE(CheckCellExit(DynTableFrame(21), rows, 0, 0, "1").has_value());
    EXPECT_FALSE(CheckCellExit(DynTableFrame(21), rows, 2, 1, "5").has_value());
    // Below the range, yet accepted: leaving a cell looks only for repeated arguments, and the
    // range is left to CheckActionTable.
    EXPECT_FALSE(CheckCellExit(DynTableFrame(21), rows, 2, 0, "-0.5").has_value());
    const auto freq = CheckCellExit(FreqTableFrame(), {{"0"}, {"0.25"}, {"0"}}, 2, 0, "0.25");
    ASSERT_TRUE(freq.has_value());
    EXPECT_EQ("Присутствует строка 2 с такой же частотой!", freq->Message);
    EXPECT_FALSE(freq->Balloon);
    // The vibration action's argument is its frequency, column 1.
    EXPECT_TRUE(CheckCellExit(VibrTableFrame(), {{"1", "5", "0"}, {"2", "6", "0"}}, 1, 1, "5").has_value());
    // Column 0 is not the argument here, so repeating the 1 of the other row is allowed.
    EXPECT_FALSE(CheckCellExit(VibrTableFrame(), {{"1", "5", "0"}, {"2", "6", "0"}}, 1, 0, "1").has_value());
}

TEST(ActionTableRows, SortAndInsert)
{
    TActionRows rows{{"2", "a"}, {"x", "b"}, {"1", "c"}, {"0", "d"}};
    SortActionRows(rows, 0);
    // "x" is read as 0 and ties with "0". The sort is stable, so "x" stays ahead, as it stood
    // before.
    EXPECT_EQ((TActionRows{{"x", "b"}, {"0", "d"}, {"1", "c"}, {"2", "a"}}), rows);
    // With -1, no current row, the new row goes to the top; otherwise it goes below the current
    // one, so 1 gives index 2.
    EXPECT_EQ(0, InsertZeroRow(rows, -1, 2));
    EXPECT_EQ(2, InsertZeroRow(rows, 1, 2));
    EXPECT_EQ((std::vector<std::string>{"0", "0"}), rows[2]);
    EXPECT_EQ(6u, rows.size());
}

TEST(ActionTableFiles, RecordsReadUntilTheFirstIncompleteOne)
{
    const std::string path = TempPath("records.txt");
    // "2 x" is not a complete record and ends the reading, so "3 4" is never reached.
    WriteText(path, "0 1.5\r\n1 +2e1\n2 x\n3 4\n");
    TActionRows rows{{"9", "9"}};
    ASSERT_TRUE(ReadRecordFile(path.c_str(), 2, rows));
    // Records are added after the rows already there. Numbers are printed anew, which turns "+2e1"
    // into "20".
    EXPECT_EQ((TActionRows{{"9", "9"}, {"0", "1.5"}, {"1", "20"}}), rows);
    std::filesystem::remove(path);
    TActionRows untouched{{"1"}};
    EXPECT_FALSE(ReadRecordFile(TempPath("missing/none.txt").c_str(), 1, untouched));
    EXPECT_EQ(1u, untouched.size());
    EXPECT_EQ("Не удалось открыть файл \"a.txt\"", FileOpenFailedText("a.txt"));
}

TEST(ActionTableFiles, WrittenInTheCLocaleAndReadBack)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the next setlocale call may change the string behind the pointer.
    const std::string saved = previous != nullptr ? previous : "C";
    // German numbers use a decimal comma. The file has to keep the point all the same, or it could
    // not be read under another locale.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const std::string path = TempPath("written.txt");
    const TActionRows rows{{"0", "1.25", "2", "3"}, {"0.5", "-1", "0", "1e-3"}};
    ASSERT_TRUE(WriteRecordFile(path.c_str(), rows, "%12g", " ", 4));
    EXPECT_EQ("           0         1.25            2            3\n"
              "         0.5           -1            0        0.001\n",
              ReadText(path));
    TActionRows back;
    ASSERT_TRUE(ReadRecordFile(path.c_str(), 4, back));
    EXPECT_EQ((TActionRows{{"0", "1.25", "2", "3"}, {"0.5", "-1", "0", "0.001"}}), back);
    ASSERT_TRUE(WriteRecordFile(path.c_str(), {{"1", "2"}}, "%f", " ", 2));
    EXPECT_EQ("1.000000 2.000000\n", ReadText(path));
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_FALSE(WriteRecordFile(TempPath("missing/none.txt").c_str(), rows, "%f", " ", 4));
    std::filesystem::remove(path);
}

// The table files of a project in a folder with Cyrillic letters: the
// 8-bit path names the same file the system knows by its own name.
TEST(ActionTableFiles, APathWithCyrillicLettersIsTheSystemsFile)
{
    namespace fs = std::filesystem;
    // These literals are Cp1251 bytes, the form that the table functions take. Calls to the file
    // system get the UTF-8 form.
    const std::string folder = TempPath("") + "Воздействия";
    fs::create_directories(Cp1251ToUtf8(folder));
    const std::string path = folder + "/спектр.txt";
    ASSERT_TRUE(WriteRecordFile(path.c_str(), {{"0.5", "2"}}, "%12g", " ", 2));
    // Read under the UTF-8 name: had the writer used the bytes as they are, no file would be found
    // here and the text would be empty.
    EXPECT_EQ("         0.5            2\n", ReadText(Cp1251ToUtf8(path)));
    TActionRows back;
    ASSERT_TRUE(ReadRecordFile(path.c_str(), 2, back));
    EXPECT_EQ((TActionRows{{"0.5", "2"}}), back);
    TActionRows fields;
    ASSERT_TRUE(ReadFieldLineFile(path.c_str(), 2, fields));
    EXPECT_EQ((TActionRows{{"0.5", "2"}}), fields);
    fs::remove_all(Cp1251ToUtf8(folder));
}

TEST(ActionTableFiles, FieldLinesOfTheMeasurementTable)
{
    const std::string path = TempPath("fields.txt");
    // Blanks and tabs both separate fields. An empty line still gives a row, and the fields after
    // the seventh are dropped.
    WriteText(path, "10 0.1\t0.2\r\n\n1 2 3 4 5 6 7 8 9\n");
    TActionRows rows;
    ASSERT_TRUE(ReadFieldLineFile(path.c_str(), 7, rows));
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ((std::vector<std::string>{"10", "0.1", "0.2", "", "", "", ""}), rows[0]);
    EXPECT_EQ(std::vector<std::string>(7), rows[1]);
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}), rows[2]);
    EXPECT_FALSE(CheckActionTable(MeterageTableFrame(), {rows[0]}).has_value());
    // Written as "%f " six times and "%f" with the line feed, read back.
    ASSERT_TRUE(WriteRecordFile(path.c_str(), {rows[0], rows[2]}, "%f", " ", 7));
    TActionRows back;
    ASSERT_TRUE(ReadFieldLineFile(path.c_str(), 7, back));
    // Blank cells are written as 0 and so come back as "0". The text "10.000000" comes back as
    // "10".
    EXPECT_EQ((std::vector<std::string>{"10", "0.1", "0.2", "0", "0", "0", "0"}), back[0]);
    EXPECT_EQ(rows[2], back[1]);
    std::filesystem::remove(path);
}

TEST(ActionTableRows, MissingCellsReadAsEmpty)
{
    const std::vector<std::string> row{"2.5"};
    EXPECT_FLOAT_EQ(2.5f, CellValue(row, 0));
    EXPECT_FLOAT_EQ(0.0f, CellValue(row, 3));
    // An empty row reads as t = 0 and F = 0, which is within the range.
    EXPECT_FALSE(CheckActionTable(DynTableFrame(21), {{}}).has_value());
    // The empty row and "0" have the same argument, so the pair is refused.
    EXPECT_TRUE(CheckActionTable(DynTableFrame(21), {{}, {"0"}}).has_value());
    // Row 1 lies past the end of this table. The only other row reads as 0, which differs from 1.
    EXPECT_FALSE(CheckCellExit(SeismTableFrame(12), {{}}, 1, 0, "1").has_value());
    TActionRows rows{{"1"}, {}};
    SortActionRows(rows, 0);
    EXPECT_TRUE(rows[0].empty());
}
