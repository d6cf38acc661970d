/*
 * Checks CDbfTable against files written and read back by Shapelib, against dBase images laid out
 * byte by byte, and on tables filled in memory. The table works in two modes. In file mode one
 * buffer holds the current record, and the calls run Open, ReadHeader or WriteHeader, then
 * records, then Close. In memory mode LoadAll brings the records in, edits change them there and
 * Save writes them out. The fixture gives a test its own temporary directory, so file names may
 * repeat between tests. Narrow Cyrillic literals are CP1251, one byte per letter, so field lengths
 * can be counted in letters.
 */
#include "DbfTable.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "Cp1251Assert.h"
#include "TextError.h"

namespace fs = std::filesystem;

namespace {

// Describes one field for both ways of making a file: BuildImage copies it into a descriptor,
// WriteWithShapelib passes it to DBFAddField. The length counts bytes in the record.
struct TColumn {
    const char* name;
    char type;
    int length;
    int decimals;
};

// A dBase III image laid out by hand, for files that no writer would make.
std::vector<unsigned char> BuildImage(const std::vector<TColumn>& columns, const std::vector<std::vector<std::string>>& rows)
{
    // The record starts with a one-byte deletion flag, so columns of 10 and 8 bytes give a record
    // length of 19.
    std::size_t recordLength = 1;
    for (const TColumn& c : columns)
        recordLength += static_cast<std::size_t>(c.length);
    // A 32-byte file header, 32 bytes per descriptor and one end byte: two columns give 32 + 64 +
    // 1 = 97.
    const std::size_t headerLength = 32 + 32 * columns.size() + 1;
    // The zero fill matters: it terminates the field names copied below and leaves the reserved
    // bytes and the descriptors' offset bytes at 0.
    std::vector<unsigned char> image(headerLength, 0);
    image[0] = 3;
    // The count is a four-byte little-endian number of which the two low bytes are set here,
    // enough for 65535 rows. 1025 rows give the bytes 1 and 4.
    image[4] = static_cast<unsigned char>(rows.size());
    image[5] = static_cast<unsigned char>(rows.size() >> 8);
    image[8] = static_cast<unsigned char>(headerLength);
    image[9] = static_cast<unsigned char>(headerLength >> 8);
    image[10] = static_cast<unsigned char>(recordLength);
    image[11] = static_cast<unsigned char>(recordLength >> 8);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        unsigned char* d = image.data() + 32 + 32 * i;
        // Copied without its terminator; the zero fill supplies it for names of up to 10
        // characters, as the type follows at byte 11.
        std::memcpy(d, columns[i].name, std::strlen(columns[i].name));
        d[11] = static_cast<unsigned char>(columns[i].type);
        d[16] = static_cast<unsigned char>(columns[i].length);
        d[17] = static_cast<unsigned char>(columns[i].decimals);
    }
    // Ends the list of descriptors. With two columns it lies at byte 96, which the damage cases
    // further down rely on.
    image[headerLength - 1] = 0x0D;
    for (const auto& row : rows) {
        // A blank flag marks the record as not deleted.
        image.push_back(' ');
        for (std::size_t i = 0; i < columns.size(); ++i) {
            std::string text = row[i];
            // Pads a short text with blanks and cuts a long one, so records keep the announced
            // length. A row must hold at least as many texts as there are columns.
            text.resize(static_cast<std::size_t>(columns[i].length), ' ');
            image.insert(image.end(), text.begin(), text.end());
        }
    }
    image.push_back(0x1A);
    return image;
}

// Truncates an existing file, so a shorter damaged image leaves no tail of the longer one written
// before it.
void WriteBytes(const fs::path& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives the bytes unchanged, as the stream is binary. A file that can't be opened gives an empty
// vector, so a size or content check has to follow.
std::vector<unsigned char> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Owns one temporary directory per test: GoogleTest builds a new fixture object for each test and
// calls SetUp before and TearDown after its body.
class DbfTableTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so the template must be a writable string;
        // afterwards it holds the name of the directory created.
        std::string pattern = (fs::temp_directory_path() / "dbftable-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Dir = pattern;
    }
    void TearDown() override
    {
        // With an error code remove_all reports a file system error there instead of throwing, so
        // a failed cleanup doesn't fail the test.
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }

    std::string PathOf(const char* name) const { return (m_Dir / name).string(); }

    // Shapelib's own writer: 'C' columns take texts, 'N' columns doubles.
    std::string WriteWithShapelib(const char* name, const std::vector<TColumn>& columns,
                                  const std::vector<std::vector<std::string>>& rows)
    {
        const std::string path = PathOf(name);
        DBFHandle dbf = DBFCreate(path.c_str());
        // An ASSERT can't be used here because it returns without a value, and this function
        // returns a string; hence the check is followed by an explicit return.
        EXPECT_NE(dbf, nullptr);
        if (!dbf)
            return path;
        for (const TColumn& c : columns)
            DBFAddField(dbf, c.name, c.type == 'C' ? FTString : FTDouble, c.length, c.decimals);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t i = 0; i < columns.size(); ++i) {
                // Shapelib counts with int, and writing to the record just past the last one
                // appends it, so rows must go in ascending order.
                const int record = static_cast<int>(r);
                const int field = static_cast<int>(i);
                if (columns[i].type == 'C')
                    DBFWriteStringAttribute(dbf, record, field, rows[r][i].c_str());
                else
                    DBFWriteDoubleAttribute(dbf, record, field, std::strtod(rows[r][i].c_str(), nullptr));
            }
        // Closing writes out the last record and the header; until then the file isn't ready for
        // CDbfTable to read.
        DBFClose(dbf);
        return path;
    }

    fs::path m_Dir;
};

// Reads from the current record, so a successful First, Next, Prev, Last or GoToRecord usually
// comes first. A refused read shows up as an empty string.
std::string FieldText(CDbfTable& table, int field)
{
    std::string text;
    table.GetFieldText(field, text);
    return text;
}

// Shapelib is the independent writer here, so a misreading of the format by the table can't be
// hidden by a matching mistake in its own writing.
TEST_F(DbfTableTest, ReadsLayoutAndValuesOfATableWrittenByShapelib)
{
    const std::string path = WriteWithShapelib("pipes.dbf", {{"NAME", 'C', 10, 0}, {"WALL", 'N', 8, 3}},
                                               {{"Труба", "12.5"}, {"", "-0.125"}});
    CDbfTable table(path, false);
    ASSERT_TRUE(table.Open(false));
    ASSERT_TRUE(table.ReadHeader());

    // Header length 97 gives two descriptors; offsets follow the lengths.
    EXPECT_EQ(table.GetHeader().headerLength, 97);
    // One flag byte, 10 for NAME and 8 for WALL make 19. Field offsets count from the flag, hence
    // 1 and 11 below.
    EXPECT_EQ(table.GetHeader().recordLength, 19);
    EXPECT_EQ(table.GetRecordCount(), 2u);
    ASSERT_EQ(table.GetFieldCount(), 2);
    EXPECT_EQ(table.GetField(0).offset, 1u);
    EXPECT_EQ(table.GetField(1).offset, 11u);
    EXPECT_EQ(table.GetField(1).type, 'N');
    EXPECT_EQ(table.GetField(1).decimals, 3);

    // Names match without regard to case but in full: the beginning of a name, such as WAL, isn't
    // enough.
    EXPECT_EQ(table.FindField("name"), 0);
    EXPECT_EQ(table.FindField("Wall"), 1);
    EXPECT_EQ(table.FindField("WAL"), -1);

    ASSERT_NE(table.First(), nullptr);
    EXPECT_TEXT_EQ("Труба     ", FieldText(table, 0));  // character fields keep their blanks
    // Stored as 12.500 right-aligned in 8 bytes: number fields lose their leading blanks and
    // trailing zeros on reading, unlike the character field above.
    EXPECT_TEXT_EQ("12.5", FieldText(table, 1));
    ASSERT_NE(table.Next(), nullptr);
    EXPECT_TEXT_EQ("-0.125", FieldText(table, 1));
    table.Close();
}

// Follows each value from the stored text through GetFieldTextAt, FormatFieldValue, SetFieldText
// and Save. A step that went through a float or a fixed count of significant digits would lose the
// end of 3.141592654 or -98765.4321.
TEST_F(DbfTableTest, NumericFieldsKeepEveryDigitThroughReadAndSave)
{
    const std::vector<std::string> values = {"0.1234567", "1234567", "3.141592654", "-98765.4321", "100000", "0.000000001"};
    std::vector<std::vector<std::string>> rows;
    for (const std::string& v : values)
        rows.push_back({v});
    const std::string path = WriteWithShapelib("digits.dbf", {{"VALUE", 'N', 20, 9}}, rows);

    CDbfTable table(path, true);
    ASSERT_TRUE(table.LoadAll());
    ASSERT_EQ(table.GetRecordCount(), values.size());
    // The reading gives a short form, with an exponent for very small numbers: 0.000000001 comes
    // out as 1E-09. FormatFieldValue must accept that form again and write it with 9 decimals.
    const std::vector<std::string> expected = {"0.1234567", "1234567", "3.141592654", "-98765.4321", "100000", "1E-09"};
    for (int r = 0; r < static_cast<int>(values.size()); ++r) {
        std::string text;
        ASSERT_TRUE(table.GetFieldTextAt(r, 0, text));
        EXPECT_EQ(text, expected[static_cast<std::size_t>(r)]);
        std::string formatted;
        ASSERT_TRUE(table.FormatFieldValue(text, 0, formatted));
        ASSERT_TRUE(table.SetFieldText(r, 0, formatted));
    }
    ASSERT_TRUE(table.Save());

    DBFHandle dbf = DBFOpen(path.c_str(), "rb");
    ASSERT_NE(dbf, nullptr);
    ASSERT_EQ(DBFGetRecordCount(dbf), static_cast<int>(values.size()));
    // An exact comparison of doubles is right here, since 9 decimals hold all the digits of the
    // values and both sides parse the same decimal number.
    for (int r = 0; r < static_cast<int>(values.size()); ++r)
        EXPECT_EQ(DBFReadDoubleAttribute(dbf, r, 0), std::strtod(values[static_cast<std::size_t>(r)].c_str(), nullptr)) << r;
    DBFClose(dbf);
}

// The order of writing in file mode: Open(true) creates the file, then come the fields, the record
// count and the header, and after that the records one by one. Here the table writes and Shapelib
// judges the result.
TEST_F(DbfTableTest, TableWrittenRecordByRecordIsReadByShapelib)
{
    const std::string path = PathOf("steels.dbf");
    {
        CDbfTable table(path, false);
        ASSERT_TRUE(table.Open(true));
        ASSERT_TRUE(table.AddField("GRADE", 'C', 12, 0));
        ASSERT_TRUE(table.AddField("SIGMA", 'N', 10, 2));
        ASSERT_TRUE(table.AddField("CLASS", 'N', 5, 0));
        ASSERT_TRUE(table.SetRecordCount(2));
        ASSERT_TRUE(table.WriteHeader());
        const std::vector<std::vector<std::string>> rows = {{"Сталь 20", "147.5", "2"}, {"09Г2С", "196.25", "13"}};
        for (const auto& row : rows) {
            // One buffer serves all records, so it is emptied before the next row is put in.
            table.ResetRecordBuffer();
            for (int f = 0; f < 3; ++f) {
                std::string text = row[static_cast<std::size_t>(f)];
                // Character texts go in as they are. Numbers are first brought to the width of the
                // field: 147.5 becomes 147.50 behind four blanks in the 10 bytes of SIGMA.
                if (f > 0) {
                    ASSERT_TRUE(table.FormatFieldValue(row[static_cast<std::size_t>(f)], f, text));
                }
                ASSERT_TRUE(table.SetBufferFieldText(f, text));
            }
            ASSERT_TRUE(table.WriteRecordBuffer());
        }
        table.Close();
    }
    const std::vector<unsigned char> bytes = ReadBytes(path);
    // A header of 32 + 96 + 1 bytes, two records of 1 + 12 + 10 + 5 = 28 bytes and the end byte,
    // 186 in all.
    ASSERT_EQ(bytes.size(), 32u + 3 * 32 + 1 + 2 * 28 + 1);
    EXPECT_EQ(bytes.back(), 0x1A);

    DBFHandle dbf = DBFOpen(path.c_str(), "rb");
    ASSERT_NE(dbf, nullptr);
    ASSERT_EQ(DBFGetFieldCount(dbf), 3);
    ASSERT_EQ(DBFGetRecordCount(dbf), 2);
    const TColumn expected[] = {{"GRADE", 'C', 12, 0}, {"SIGMA", 'N', 10, 2}, {"CLASS", 'N', 5, 0}};
    for (int f = 0; f < 3; ++f) {
        // One byte more than the longest name Shapelib gives back, for the terminator.
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(dbf, f, name, &width, &decimals);
        EXPECT_STREQ(name, expected[f].name);
        EXPECT_EQ(DBFGetNativeFieldType(dbf, f), expected[f].type);
        EXPECT_EQ(width, expected[f].length);
        EXPECT_EQ(decimals, expected[f].decimals);
    }
    EXPECT_TEXT_EQ("Сталь 20", DBFReadStringAttribute(dbf, 0, 0));
    EXPECT_TEXT_EQ("09Г2С", DBFReadStringAttribute(dbf, 1, 0));
    EXPECT_EQ(DBFReadDoubleAttribute(dbf, 0, 1), 147.5);
    EXPECT_EQ(DBFReadDoubleAttribute(dbf, 1, 1), 196.25);
    EXPECT_EQ(DBFReadIntegerAttribute(dbf, 1, 2), 13);
    DBFClose(dbf);
}

// The header announces five records but two are written. Closing must put the real count into the
// header, or a reader would look for three records past the end of the file.
TEST_F(DbfTableTest, CloseCorrectsARecordCountThatWasNotKept)
{
    const std::string path = PathOf("short.dbf");
    {
        CDbfTable table(path, false);
        ASSERT_TRUE(table.Open(true));
        ASSERT_TRUE(table.AddField("K", 'N', 4, 0));
        ASSERT_TRUE(table.SetRecordCount(5));
        ASSERT_TRUE(table.WriteHeader());
        for (const char* k : {"1", "2"}) {
            table.ResetRecordBuffer();
            table.SetBufferFieldText(0, k);
            ASSERT_TRUE(table.WriteRecordBuffer());
        }
    }  // destruction closes, as Close would
    DBFHandle dbf = DBFOpen(path.c_str(), "rb");
    ASSERT_NE(dbf, nullptr);
    EXPECT_EQ(DBFGetRecordCount(dbf), 2);
    // Record 1 is the second and last one, so a right count with shifted records would fail here.
    EXPECT_EQ(DBFReadIntegerAttribute(dbf, 1, 0), 2);
    DBFClose(dbf);
}

// Deletes Торф, appends a new record in its place at index 2 and swaps the first two, so the saved
// order must be Глина, Песок, Суглинок. The new name fills its 8 bytes completely and leaves no
// room for a terminator.
TEST_F(DbfTableTest, MemoryEditsAreSavedForShapelib)
{
    const std::string path = WriteWithShapelib("soils.dbf", {{"NAME", 'C', 8, 0}, {"E", 'N', 9, 1}},
                                               {{"Песок", "30.5"}, {"Глина", "18"}, {"Торф", "3.25"}});
    CDbfTable table(path, true);
    ASSERT_TRUE(table.LoadAll());
    ASSERT_TRUE(table.DeleteRecord(2));
    ASSERT_TRUE(table.AppendRecord());
    ASSERT_TRUE(table.SetFieldText(2, 0, "Суглинок"));
    std::string value;
    ASSERT_TRUE(table.FormatFieldValue("25.06", 1, value));
    // 25.06 rounds to one decimal, and 25.1 is filled up with five blanks to the 9 bytes of the
    // field.
    EXPECT_EQ(value, "     25.1");
    ASSERT_TRUE(table.SetFieldText(2, 1, value));
    ASSERT_TRUE(table.SwapRecords(0, 1));
    ASSERT_TRUE(table.Save());

    DBFHandle dbf = DBFOpen(path.c_str(), "rb");
    ASSERT_NE(dbf, nullptr);
    ASSERT_EQ(DBFGetRecordCount(dbf), 3);
    EXPECT_TEXT_EQ("Глина", DBFReadStringAttribute(dbf, 0, 0));
    EXPECT_TEXT_EQ("Песок", DBFReadStringAttribute(dbf, 1, 0));
    EXPECT_TEXT_EQ("Суглинок", DBFReadStringAttribute(dbf, 2, 0));
    EXPECT_EQ(DBFReadDoubleAttribute(dbf, 0, 1), 18.0);
    EXPECT_EQ(DBFReadDoubleAttribute(dbf, 1, 1), 30.5);
    EXPECT_EQ(DBFReadDoubleAttribute(dbf, 2, 1), 25.1);
    DBFClose(dbf);
}

// A move in file mode that finds no record returns null and keeps the current record with its
// buffer, so the text can still be read and a later move starts from there.
TEST_F(DbfTableTest, FileModeNavigation)
{
    const std::string path = WriteWithShapelib("k.dbf", {{"K", 'N', 4, 0}}, {{"10"}, {"11"}, {"12"}});
    CDbfTable table(path, false);
    ASSERT_TRUE(table.Open(false));
    ASSERT_TRUE(table.ReadHeader());

    // Reading in sequence starts with the first record right after the header.
    ASSERT_NE(table.Next(), nullptr);
    EXPECT_EQ(FieldText(table, 0), "10");
    ASSERT_NE(table.Next(), nullptr);
    EXPECT_EQ(FieldText(table, 0), "11");

    ASSERT_NE(table.First(), nullptr);
    EXPECT_EQ(FieldText(table, 0), "10");
    // Before the first record lies the header, which is no record.
    EXPECT_EQ(table.Prev(), nullptr);
    EXPECT_EQ(table.GetCurrent(), 0);
    EXPECT_EQ(FieldText(table, 0), "10");

    ASSERT_NE(table.Next(), nullptr);
    ASSERT_NE(table.Next(), nullptr);
    EXPECT_EQ(FieldText(table, 0), "12");
    EXPECT_EQ(table.Next(), nullptr);  // the end byte is no record
    // The failed Next has left record 2 current, so one step back gives 11, not 12.
    ASSERT_NE(table.Prev(), nullptr);
    EXPECT_EQ(FieldText(table, 0), "11");
    ASSERT_NE(table.Last(), nullptr);
    EXPECT_EQ(FieldText(table, 0), "12");
    EXPECT_EQ(table.GoToRecord(3), nullptr);
    EXPECT_EQ(table.GoToRecord(-1), nullptr);

    std::string text;
    ASSERT_TRUE(table.GetFieldTextAt(0, 0, text));
    EXPECT_EQ(text, "10");
    // For a record that doesn't exist the text is emptied as well as the call refused, so the 10
    // read before can't be taken for its value.
    EXPECT_FALSE(table.GetFieldTextAt(7, 0, text));
    EXPECT_EQ(text, "");
    table.Close();
    EXPECT_EQ(table.First(), nullptr);  // closed
}

// Moves in memory mode need a current record. LoadAll sets none, so Prev and even Last return null
// until First is called.
TEST_F(DbfTableTest, MemoryModeNavigation)
{
    const std::string path = WriteWithShapelib("m.dbf", {{"K", 'N', 4, 0}}, {{"10"}, {"11"}, {"12"}});
    CDbfTable table(path, true);
    ASSERT_TRUE(table.LoadAll());
    EXPECT_EQ(table.Prev(), nullptr);
    EXPECT_EQ(table.Last(), nullptr);
    ASSERT_NE(table.First(), nullptr);
    ASSERT_NE(table.Next(), nullptr);
    EXPECT_EQ(FieldText(table, 0), "11");
    ASSERT_NE(table.Next(), nullptr);
    EXPECT_EQ(table.Next(), nullptr);
    EXPECT_EQ(FieldText(table, 0), "12");
    ASSERT_NE(table.GoToRecord(0), nullptr);
    EXPECT_EQ(FieldText(table, 0), "10");
    EXPECT_EQ(table.GoToRecord(3), nullptr);

    std::string text = "left";
    ASSERT_TRUE(table.GetFieldTextAt(2, 0, text));
    EXPECT_EQ(text, "12");
    // GetFieldTextAt has read record 2 without moving: the current record is still the 0 set by
    // GoToRecord.
    EXPECT_EQ(table.GetCurrent(), 0);
    EXPECT_FALSE(table.GetFieldTextAt(3, 0, text));
    EXPECT_FALSE(table.GetFieldTextAt(0, 1, text));
}

// Records 0..4 of a one-character table, with '_' for a new empty record.
std::string Order(CDbfTable& table)
{
    std::string order;
    for (int r = 0; r < static_cast<int>(table.GetRecordCount()); ++r) {
        std::string text;
        table.GetFieldTextAt(r, 0, text);
        // A new record is filled with zeros, so its character field reads as an empty text, which
        // would be invisible in the joined string.
        order += text.empty() ? "_" : text;
    }
    return order;
}

// Runs each operation on a fresh table holding 0 to 4 and compares the order afterwards. A refused
// operation must leave 01234 untouched.
TEST_F(DbfTableTest, RecordOperationsInMemory)
{
    struct TCase {
        const char* name;
        std::function<bool(CDbfTable&)> operation;
        bool result;
        const char* order;
    };
    // Insert accepts the index one past the last record, delete doesn't. A move gives a start and
    // a number of places: up from 3 by 2 ends at index 1 and gives 03124, down from 1 by 3 ends at
    // 4 and gives 02341. It is refused when the target falls outside 0 to 4 or the number of
    // places is 0.
    const TCase cases[] = {
        {"insert at start", [](CDbfTable& t) { return t.InsertRecord(0); }, true, "_01234"},
        {"insert at end", [](CDbfTable& t) { return t.InsertRecord(5); }, true, "01234_"},
        {"insert past end", [](CDbfTable& t) { return t.InsertRecord(6); }, false, "01234"},
        {"insert before start", [](CDbfTable& t) { return t.InsertRecord(-1); }, false, "01234"},
        {"delete first", [](CDbfTable& t) { return t.DeleteRecord(0); }, true, "1234"},
        {"delete last", [](CDbfTable& t) { return t.DeleteRecord(4); }, true, "0123"},
        {"delete past end", [](CDbfTable& t) { return t.DeleteRecord(5); }, false, "01234"},
        {"delete all", [](CDbfTable& t) { return t.DeleteAllRecords(); }, true, ""},
        {"swap ends", [](CDbfTable& t) { return t.SwapRecords(0, 4); }, true, "41230"},
        {"swap past end", [](CDbfTable& t) { return t.SwapRecords(0, 5); }, false, "01234"},
        {"move up two", [](CDbfTable& t) { return t.MoveRecordUp(3, 2); }, true, "03124"},
        {"move up to the start", [](CDbfTable& t) { return t.MoveRecordUp(2, 2); }, true, "20134"},
        {"move up too far", [](CDbfTable& t) { return t.MoveRecordUp(1, 2); }, false, "01234"},
        {"move up no places", [](CDbfTable& t) { return t.MoveRecordUp(2, 0); }, false, "01234"},
        {"move down three", [](CDbfTable& t) { return t.MoveRecordDown(1, 3); }, true, "02341"},
        {"move down too far", [](CDbfTable& t) { return t.MoveRecordDown(1, 4); }, false, "01234"},
        {"move down before start", [](CDbfTable& t) { return t.MoveRecordDown(-1, 1); }, false, "01234"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No file name is needed as long as nothing is loaded or saved.
        CDbfTable table(true);
        ASSERT_TRUE(table.AddField("K", 'C', 1, 0));
        for (int r = 0; r < 5; ++r) {
            ASSERT_TRUE(table.AppendRecord());
            table.SetFieldText(r, 0, std::to_string(r));
        }
        EXPECT_EQ(c.operation(table), c.result);
        EXPECT_EQ(Order(table), c.order);
        // The count in the header must follow each change, since both are kept and could drift
        // apart.
        EXPECT_EQ(table.GetHeader().recordCount, table.GetRecordCount());
    }

    // File mode holds one record buffer and no list of records, so these operations are refused
    // there, although fields can still be added.
    CDbfTable fileMode(false);
    ASSERT_TRUE(fileMode.AddField("K", 'C', 1, 0));
    EXPECT_FALSE(fileMode.AppendRecord());
    EXPECT_FALSE(fileMode.InsertRecord(0));
    EXPECT_FALSE(fileMode.DeleteAllRecords());
    EXPECT_EQ(fileMode.GetRecordCount(), 0u);
}

TEST_F(DbfTableTest, AppendStopsAt1024Records)
{
    CDbfTable table(true);
    ASSERT_TRUE(table.AddField("K", 'N', 4, 0));
    for (int r = 0; r < CDbfTable::kMaxRecords; ++r)
        ASSERT_TRUE(table.AppendRecord());
    // Appending to a full table throws, whereas inserting into it, two lines below, returns false.
    // Callers have to handle both ways.
    EXPECT_THROW_TEXT(table.AppendRecord(), "Превышение максимального количества записей");
    EXPECT_EQ(table.GetRecordCount(), 1024u);
    EXPECT_FALSE(table.InsertRecord(0));
    EXPECT_FALSE(table.AddField("L", 'N', 4, 0));  // records already hold the old layout
}

TEST_F(DbfTableTest, FieldTextsAreCutAndPaddedWithZeros)
{
    CDbfTable table(true);
    ASSERT_TRUE(table.AddField("A", 'C', 5, 0));
    ASSERT_TRUE(table.AddField("B", 'C', 3, 0));
    ASSERT_TRUE(table.AppendRecord());
    // The second field is written first, so that padding or cutting the first one would show if it
    // ran over into its neighbour.
    ASSERT_TRUE(table.SetFieldText(0, 1, "xyz"));
    ASSERT_TRUE(table.SetFieldText(0, 0, "ABC"));
    const char* record = table.GoToRecord(0);
    ASSERT_NE(record, nullptr);
    // Skips the deletion flag and compares 5 + 3 bytes. The explicit length is needed because the
    // literal contains zeros, at which a plain conversion would stop.
    EXPECT_EQ(std::string(record + 1, 8), std::string("ABC\0\0xyz", 8));
    EXPECT_EQ(FieldText(table, 0), "ABC");

    ASSERT_TRUE(table.SetFieldText(0, 0, "ABCDEFG"));
    EXPECT_EQ(FieldText(table, 0), "ABCDE");
    EXPECT_EQ(FieldText(table, 1), "xyz");
    EXPECT_FALSE(table.SetFieldText(0, 2, "x"));
    EXPECT_FALSE(table.SetFieldText(1, 0, "x"));

    // The single buffer of file mode keeps a text exactly as long as the field.
    table.ResetRecordBuffer();
    ASSERT_TRUE(table.SetBufferFieldText(1, "123"));
    ASSERT_TRUE(table.SetBufferFieldText(0, "Длинный"));
    // Switches reading from the stored records to the single buffer filled just above. Field 1 was
    // set before field 0, so a terminator written behind the five bytes of Длинн would have
    // destroyed the 1 of 123.
    table.SetInMemory(false);
    EXPECT_TEXT_EQ("Длинн", FieldText(table, 0));
    EXPECT_EQ(FieldText(table, 1), "123");
}

// Texts that are no number, such as blanks, asterisks, nan or a decimal comma, read as 0. Blanks
// on either side and a leading plus are accepted, and exponents come out with a capital E.
TEST_F(DbfTableTest, NumericFieldTexts)
{
    const struct {
        const char* stored;
        const char* text;
    } cases[] = {
        {"   12.500", "12.5"}, {"0.1234567", "0.1234567"}, {"  1234567", "1234567"}, {"         ", "0"},
        {"*********", "0"},   {"     +2.5", "2.5"},        {"     -0.5", "-0.5"},    {"    1e-20", "1E-20"},
        {"1.5e+20  ", "1.5E+20"}, {"    0.001", "0.001"},  {"  0,5    ", "0"},     {"      nan", "0"},
    };
    CDbfTable table(true);
    ASSERT_TRUE(table.AddField("X", 'N', 9, 3));
    ASSERT_TRUE(table.AddField("Y", 'L', 1, 0));
    ASSERT_TRUE(table.AppendRecord());
    // Makes record 0 current once; the texts set in the loop are then seen by FieldText without
    // another move.
    ASSERT_NE(table.First(), nullptr);
    for (const auto& c : cases) {
        ASSERT_TRUE(table.SetFieldText(0, 0, c.stored));
        EXPECT_EQ(FieldText(table, 0), c.text) << c.stored;
    }
    std::string untouched = "kept";
    EXPECT_FALSE(table.GetFieldText(1, untouched));  // other types give no text
    EXPECT_EQ(untouched, "kept");
}

// Formatting depends on the field layout alone, so a table without file or records is enough.
TEST_F(DbfTableTest, FormatsOfFields)
{
    CDbfTable table(false);
    ASSERT_TRUE(table.AddField("N", 'N', 8, 3));
    ASSERT_TRUE(table.AddField("S", 'N', 5, 2));
    ASSERT_TRUE(table.AddField("C", 'C', 6, 0));
    std::string format;
    table.GetFieldFormat(0, format);
    EXPECT_EQ(format, "%.3f");
    table.GetFieldFormat(2, format);
    EXPECT_EQ(format, "%6s");

    // The second field has 5 bytes and 2 decimals. 123.46 would need 6, so a decimal is given up
    // and 123.5 still fits; 123456 can't be shortened that way and becomes asterisks with a false
    // result. For character fields the length is a minimum width, so eight letters pass uncut
    // through a field of 6.
    const struct {
        const char* text;
        int field;
        bool fits;
        const char* out;
    } cases[] = {
        {"12.5", 0, true, "  12.500"},  {"abc", 0, true, "   0.000"}, {"-1.0006", 0, true, "  -1.001"},
        {"123.456", 1, true, "123.5"},  {"123456", 1, false, "*****"}, {"ab", 2, true, "    ab"},
        {"abcdefgh", 2, true, "abcdefgh"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(table.FormatFieldValue(c.text, c.field, out), c.fits) << c.text;
        EXPECT_EQ(out, c.out) << c.text;
    }

    // Unlike FormatFieldValue this adds no blanks to 3.14, and it does cut a character text to the
    // length of its field.
    std::string text = "3.14159";
    table.NormalizeFieldText(1, text);
    EXPECT_EQ(text, "3.14");
    text = "abcdefgh";
    table.NormalizeFieldText(2, text);
    EXPECT_EQ(text, "abcdef");
}

// Under a comma locale the C functions for numbers would read 12.500 as 12 and write 2,250. The
// table has to keep the point, as files don't change with the user's settings.
TEST_F(DbfTableTest, NumbersIgnoreACommaLocale)
{
    // A locale whose decimal mark is a comma, built here since the machine may have none.
    const fs::path locales = m_Dir / "locales";
    fs::create_directories(locales);
    const fs::path source = m_Dir / "comma.src";
    std::ofstream(source) << "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\ngrouping 3;3\nEND LC_NUMERIC\n";
    const std::string command = "localedef -c -i '" + source.string() + "' -f UTF-8 '" +
                                (locales / "xx_XX.UTF-8").string() + "' >/dev/null 2>&1";
    // The exit status isn't looked at; whether setlocale accepts the result decides between
    // running and skipping the test.
    std::system(command.c_str());
    // The C library looks for locales in this directory, so it has to be set before setlocale is
    // called.
    setenv("LOCPATH", locales.c_str(), 1);
    if (!std::setlocale(LC_NUMERIC, "xx_XX.UTF-8")) {
        unsetenv("LOCPATH");
        GTEST_SKIP() << "localedef could not build a comma locale";
    }
    CDbfTable table(true);
    ASSERT_TRUE(table.AddField("X", 'N', 8, 3));
    ASSERT_TRUE(table.AppendRecord());
    ASSERT_NE(table.First(), nullptr);
    table.SetFieldText(0, 0, "  12.500");
    // Reading, formatting and normalizing all run while the comma locale is in force. Their
    // results are kept and compared after the locale is set back, as it applies to the whole
    // process.
    const std::string read = FieldText(table, 0);
    std::string formatted;
    table.FormatFieldValue("2.25", 0, formatted);
    std::string normalized = "1.5";
    table.NormalizeFieldText(0, normalized);
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");

    EXPECT_EQ(read, "12.5");
    EXPECT_EQ(formatted, "   2.250");
    EXPECT_EQ(normalized, "1.500");
}

// A file is checked before anything of it is taken over. In both modes the table that held the
// good file must keep its fields, count and values when the damaged one is refused.
TEST_F(DbfTableTest, BadFilesAreRefusedAndTheTableIsKept)
{
    const std::vector<TColumn> columns = {{"NAME", 'C', 10, 0}, {"VALUE", 'N', 8, 3}};
    const std::vector<unsigned char> good = BuildImage(columns, {{"first", "   1.500"}, {"second", "   2.500"}});
    // Stores a 16-bit number with the low byte first, for the header length at byte 8 and the
    // record length at byte 10.
    auto set16 = [](std::vector<unsigned char>& b, std::size_t at, unsigned v) {
        b[at] = static_cast<unsigned char>(v);
        b[at + 1] = static_cast<unsigned char>(v >> 8);
    };
    // The good image has a header of 97 bytes, two records of 19 and the end byte, 136 in all.
    // Damage is kept narrow so that the intended check is reached: for 129 fields the file grows
    // to 6000 bytes, so the header still fits, and a field length of 200 comes with the matching
    // record length 1 + 200 + 8 = 209. The huge count sets the top byte, and multiplied by 19 it
    // would overflow 32 bits.
    const struct {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> damage;
    } cases[] = {
        {"header shorter than 32 bytes", [](auto& b) { b.resize(20); }},
        {"header length below 33", [&](auto& b) { set16(b, 8, 32); }},
        {"more than 128 fields", [&](auto& b) { set16(b, 8, 32 + 32 * 129 + 1); b.resize(6000, 0); }},
        {"end byte outside the header", [&](auto& b) { set16(b, 8, 96); }},
        {"header length past the file", [&](auto& b) { set16(b, 8, 32 + 32 * 40 + 1); }},
        {"no end of descriptors", [](auto& b) { b[96] = ' '; }},
        {"record length above the fields", [&](auto& b) { set16(b, 10, 20); }},
        {"record length below the fields", [&](auto& b) { set16(b, 10, 12); }},
        {"more records than the file holds", [](auto& b) { b[4] = 3; }},
        {"last record cut short", [](auto& b) { b.erase(b.end() - 4, b.end()); }},
        {"huge record count", [](auto& b) { b[7] = 0x40; }},
        {"field lengths past the file", [&](auto& b) { b[32 + 16] = 200; set16(b, 10, 209); }},
    };
    const fs::path path = m_Dir / "bad.dbf";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left a damaged file under the same name, so both tables first load the
        // good one again.
        WriteBytes(path, good);
        CDbfTable memory(path.string(), true);
        ASSERT_TRUE(memory.LoadAll());
        CDbfTable file(path.string(), false);
        ASSERT_TRUE(file.Open(false));
        ASSERT_TRUE(file.ReadHeader());
        ASSERT_NE(file.GoToRecord(1), nullptr);
        // Closing keeps the layout and the buffer with record 1. That is the state which the
        // refused ReadHeader below must not disturb.
        file.Close();

        std::vector<unsigned char> bad = good;
        c.damage(bad);
        WriteBytes(path, bad);

        EXPECT_FALSE(memory.LoadAll());
        EXPECT_NE(memory.GetErrorText().find(path.string()), std::string::npos) << memory.GetErrorText();
        EXPECT_EQ(memory.GetRecordCount(), 2u);
        ASSERT_EQ(memory.GetFieldCount(), 2);
        std::string text;
        ASSERT_TRUE(memory.GetFieldTextAt(1, 1, text));
        EXPECT_EQ(text, "2.5");

        ASSERT_TRUE(file.Open(false));
        EXPECT_FALSE(file.ReadHeader());
        EXPECT_FALSE(file.GetErrorText().empty());
        EXPECT_EQ(file.GetFieldCount(), 2);
        EXPECT_EQ(file.GetRecordCount(), 2u);
        EXPECT_EQ(FieldText(file, 0), "second    ");
        file.Close();
    }
}

// Fills the bytes that carry no meaning for the table with recognizable values: version, date, the
// rest of the header, the descriptor tails and a deletion flag. Loading and saving must return
// them unchanged.
TEST_F(DbfTableTest, LoadAndSaveKeepWhatTheTableDoesNotInterpret)
{
    std::vector<unsigned char> image = BuildImage({{"NAME", 'C', 10, 0}, {"D", 'N', 8, 3}},
                                                  {{"first", "   1.500"}, {"second", "   2.500"}});
    image[0] = 0x83;  // version
    image[1] = 124;   // date of the last update
    image[2] = 12;
    image[3] = 31;
    // The values rise from byte to byte, and the descriptor tails below also differ between the
    // two fields, so shifted, swapped or cleared bytes all show in the comparison.
    for (std::size_t i = 12; i < 32; ++i)
        image[i] = static_cast<unsigned char>(0xA0 + i);
    for (std::size_t d = 0; d < 2; ++d)
        for (std::size_t i = 18; i < 32; ++i)
            image[32 + 32 * d + i] = static_cast<unsigned char>(0x10 * (d + 1) + i);
    image[97] = '*';  // deletion flag of the first record
    const fs::path path = m_Dir / "kept.dbf";
    WriteBytes(path, image);

    CDbfTable table(path.string(), false);
    ASSERT_TRUE(table.LoadAll());
    // The table was created in file mode; LoadAll has switched it to memory mode, without which
    // the Save below would be refused.
    EXPECT_TRUE(table.IsInMemory());
    ASSERT_EQ(table.GetRecordCount(), 2u);
    ASSERT_TRUE(table.Save());

    // Only the offsets change: they are written as computed (the hand-laid file left them 0).
    std::vector<unsigned char> expected = image;
    // Byte 12 of a descriptor holds the field's offset in the record: 1 behind the deletion flag,
    // then 1 + 10 = 11 for the second field.
    expected[32 + 12] = 1;
    expected[64 + 12] = 11;
    EXPECT_EQ(ReadBytes(path), expected);

    // A new file name drops the loaded records, so those of one file can't be saved under the name
    // of another by accident.
    table.SetFileName(PathOf("other.dbf"));
    EXPECT_EQ(table.GetRecordCount(), 0u);
    EXPECT_EQ(table.GoToRecord(0), nullptr);
}

// One record above the limit of memory mode. LoadAll refuses the file and names the limit, while
// file mode, which holds one record at a time, reaches the last one.
TEST_F(DbfTableTest, MoreThan1024RecordsAreReadOnlyRecordByRecord)
{
    const fs::path path = m_Dir / "big.dbf";
    std::vector<std::vector<std::string>> rows(1025, std::vector<std::string>{"7"});
    // The last row differs from the others, so that Last can't pass by returning some other
    // record.
    rows.back()[0] = "9";
    WriteBytes(path, BuildImage({{"K", 'N', 4, 0}}, rows));

    CDbfTable memory(path.string(), true);
    EXPECT_FALSE(memory.LoadAll());
    EXPECT_NE(memory.GetErrorText().find("1024"), std::string::npos);
    EXPECT_EQ(memory.GetRecordCount(), 0u);

    CDbfTable file(path.string(), false);
    ASSERT_TRUE(file.Open(false));
    ASSERT_TRUE(file.ReadHeader());
    EXPECT_EQ(file.GetRecordCount(), 1025u);
    ASSERT_NE(file.Last(), nullptr);
    EXPECT_EQ(FieldText(file, 0), "9");
}

// The file turns read-only after it has been opened or loaded. Close, Save and the destructor must
// each leave it writable by its owner, and Save must also succeed in writing it.
TEST_F(DbfTableTest, ReadOnlyAttributeIsClearedOnCloseSaveAndDestruction)
{
    const std::string path = WriteWithShapelib("ro.dbf", {{"K", 'N', 4, 0}}, {{"1"}});
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"close", [&] { CDbfTable t(path, false); t.Open(false); chmod(path.c_str(), 0444); t.Close(); }},
        {"save", [&] { CDbfTable t(path, true); t.LoadAll(); chmod(path.c_str(), 0444); EXPECT_TRUE(t.Save()); }},
        {"destruction", [&] { CDbfTable t(path, false); t.Open(false); chmod(path.c_str(), 0444); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a writable file, whatever the case before it left behind.
        chmod(path.c_str(), 0644);
        c.act();
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_NE(st.st_mode & S_IWUSR, 0u);
    }
}

// Refusal in file mode must come before the file is created. The second table is in memory mode
// and fails for another reason, a directory that doesn't exist, which must be reported in the
// error text.
TEST_F(DbfTableTest, SaveInFileModeWritesNothing)
{
    CDbfTable table(PathOf("never.dbf"), false);
    ASSERT_TRUE(table.AddField("K", 'N', 4, 0));
    EXPECT_FALSE(table.Save());
    EXPECT_FALSE(fs::exists(m_Dir / "never.dbf"));

    CDbfTable nowhere(PathOf("missing/never.dbf"), true);
    ASSERT_TRUE(nowhere.AddField("K", 'N', 4, 0));
    EXPECT_FALSE(nowhere.Save());
    EXPECT_FALSE(nowhere.GetErrorText().empty());
}

TEST_F(DbfTableTest, CyrillicFileNameReachesTheFileSystem)
{
    // The table takes the name in CP1251, while the check below looks for the file under its UTF-8
    // name, so it passes only if the table converts the name before opening.
    const std::string name = (m_Dir.string() + "/") + "Справочник.dbf";  // CP1251 bytes
    {
        CDbfTable table(name, true);
        ASSERT_TRUE(table.AddField("K", 'N', 4, 0));
        ASSERT_TRUE(table.AppendRecord());
        ASSERT_TRUE(table.SetFieldText(0, 0, "   5"));
        ASSERT_TRUE(table.Save());
    }
    EXPECT_TRUE(fs::exists(m_Dir / fs::path(u8"Справочник.dbf")));
    // A second table loads by the same CP1251 name, which shows that reading converts it in the
    // same way as saving.
    CDbfTable again(name, true);
    ASSERT_TRUE(again.LoadAll());
    std::string text;
    ASSERT_TRUE(again.GetFieldTextAt(0, 0, text));
    EXPECT_EQ(text, "5");
}

}  // namespace
