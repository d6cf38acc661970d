/*
 * Tests an array of doubles and a table built from rows of such arrays: resizing, comparing,
 * copying, range checks and their binary forms. The array's file form carries a count, while its
 * buffer form is the bare values, so the reader must set the count beforehand. The table's buffer
 * form starts with row count and width and replaces the reader's own shape. A recurring rule is
 * that a refused read leaves the target as it was, even when the stored counts are forged. Small
 * helpers build arrays, tables and raw file bytes for the cases.
 */
#include "DoubleArray.h"
#include "DoubleTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

#include "ByteBuffer.h"
#include "Cp1251Assert.h"
#include "TextError.h"

namespace {

// Compared with the thrown texts: kShort when a buffer has too few bytes, kRange when an index
// lies outside.
const char kShort[] = "Не достаточная длина буфера";
const char kRange[] = "Нарушение дипазона";

// The count has to be set before the loop, since writing through an index at or beyond the count
// throws.
CDoubleArray ArrayOf(std::initializer_list<double> values)
{
    CDoubleArray array;
    array.SetCount(std::int32_t(values.size()));
    std::int32_t i = 0;
    for (double v : values)
        array[i++] = v;
    return array;
}

// A row with more values than the width would throw on its first extra value; a shorter one keeps
// zeros at its end.
CDoubleTable TableOf(std::int32_t width, std::initializer_list<std::initializer_list<double>> rows)
{
    CDoubleTable table(width);
    table.SetRowCount(std::int32_t(rows.size()));
    std::int32_t r = 0;
    for (auto row : rows) {
        std::int32_t c = 0;
        for (double v : row)
            table[r][c++] = v;
        ++r;
    }
    return table;
}

// A stream over given bytes, in an unlinked temporary file.
std::FILE* StreamOf(const std::vector<std::uint8_t>& bytes)
{
    std::FILE* stream = std::tmpfile();
    if (stream) {
        if (!bytes.empty()) // no null pointer to fwrite
            std::fwrite(bytes.data(), 1, bytes.size(), stream);
        std::rewind(stream);
    }
    return stream;
}

// Lays out a 4-byte count followed by 8 bytes per value. The count is not derived from the values,
// so a case can claim 2 values and supply none.
std::vector<std::uint8_t> FileForm(std::int32_t count, std::vector<double> values)
{
    std::vector<std::uint8_t> bytes(4 + values.size() * 8);
    std::memcpy(bytes.data(), &count, 4);
    if (!values.empty())
        std::memcpy(bytes.data() + 4, values.data(), values.size() * 8);
    return bytes;
}

} // namespace

TEST(DoubleArray, SetCountKeepsValuesOnlyWhenTheCountStays)
{
    CDoubleArray array = ArrayOf({1.0, 2.0, 3.0});
    array.SetCount(3);
    EXPECT_EQ(ArrayOf({1.0, 2.0, 3.0}), array);
    // A changed count discards everything: even the first three values, which would still fit,
    // become zero.
    array.SetCount(4);
    EXPECT_EQ(ArrayOf({0.0, 0.0, 0.0, 0.0}), array);
    array.SetCount(0);
    EXPECT_EQ(nullptr, array.GetValues());
    // A negative count must fail as an allocation error and not be turned into some huge size.
    EXPECT_THROW(array.SetCount(-1), std::bad_alloc);
}

// Comparing bytes differs from comparing doubles in two cases: 0.0 and -0.0 differ in the sign
// bit, and a NaN equals another with the same bits.
TEST(DoubleArray, EqualityIsBytewise)
{
    EXPECT_EQ(ArrayOf({1.0}), ArrayOf({1.0}));
    EXPECT_FALSE(ArrayOf({0.0}) == ArrayOf({-0.0}));
    double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ArrayOf({nan}), ArrayOf({nan}));
    EXPECT_FALSE(ArrayOf({1.0}) == ArrayOf({1.0, 0.0}));
    EXPECT_EQ(CDoubleArray(), CDoubleArray());
}

TEST(DoubleArray, AssignmentCopiesCountAndValues)
{
    CDoubleArray source = ArrayOf({4.0, 5.0});
    CDoubleArray target = ArrayOf({9.0});
    target = source;
    EXPECT_EQ(source, target);
    target[0] = 7.0;
    EXPECT_EQ(4.0, source[0]) << "the copy has values of its own";
    EXPECT_EQ(16u, target.GetByteSize());
}

TEST(DoubleArray, IndexOutsideThrows)
{
    CDoubleArray array = ArrayOf({1.0});
    // Index 1 equals the count and is the first one outside.
    EXPECT_THROW_TEXT(array[1], kRange);
    EXPECT_THROW_TEXT(array[-1], kRange);
}

TEST(DoubleArray, FileFormIsCountThenValues)
{
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(nullptr, stream);
    ArrayOf({1.5, -2.0}).WriteToFile(stream);
    // 4 bytes of count and 2 * 8 bytes of values.
    EXPECT_EQ(20, std::ftell(stream));
    std::rewind(stream);
    std::int32_t count = 0;
    double values[2] = {};
    ASSERT_EQ(1u, std::fread(&count, 4, 1, stream));
    ASSERT_EQ(1u, std::fread(values, 16, 1, stream));
    EXPECT_EQ(2, count);
    EXPECT_EQ(1.5, values[0]);
    EXPECT_EQ(-2.0, values[1]);

    std::rewind(stream);
    CDoubleArray back;
    EXPECT_TRUE(back.ReadFromFile(stream));
    EXPECT_EQ(ArrayOf({1.5, -2.0}), back);
    std::fclose(stream);
}

TEST(DoubleArray, UnreadableFileReportsFailureAndKeepsTheArray)
{
    struct TCase {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> truncated = FileForm(3, {1.0, 2.0, 3.0});
    // The full form has 4 + 3 * 8 = 28 bytes; with 27 the third value lacks its last byte.
    truncated.resize(truncated.size() - 1);
    // The last case claims 0x7FFFFFFF values, nearly 16 GiB, in a stream of 12 bytes.
    const TCase cases[] = {
        {"file ends after the count", FileForm(2, {})},
        {"file ends inside the values", truncated},
        {"file ends inside the count", {0x01, 0x00}},
        {"empty file", {}},
        {"negative count", FileForm(-1, {})},
        {"count far beyond the file", FileForm(0x7FFFFFFF, {1.0})},
    };
    for (const TCase& c : cases) {
        std::FILE* stream = StreamOf(c.bytes);
        ASSERT_NE(nullptr, stream);
        // The old content differs from the stored values, so a partly applied read would show in
        // the comparison.
        CDoubleArray array = ArrayOf({8.0, 9.0});
        EXPECT_FALSE(array.ReadFromFile(stream)) << c.what;
        EXPECT_EQ(ArrayOf({8.0, 9.0}), array) << c.what << ": nothing partial is kept";
        std::fclose(stream);
    }
}

TEST(DoubleArray, CountFromAPipeIsBoundByWhatArrives)
{
    // A pipe cannot tell its length: a forged count must fail on the data
    // that is really there rather than allocate for the count.
    int ends[2];
    ASSERT_EQ(0, ::pipe(ends));
    std::vector<std::uint8_t> bytes = FileForm(0x7FFFFFFF, {1.0, 2.0});
    // The 20 bytes fit into the pipe, so the write returns although nobody reads yet. The write
    // end is closed next; otherwise the reader would wait for more data instead of meeting the
    // end.
    ASSERT_EQ(ssize_t(bytes.size()), ::write(ends[1], bytes.data(), bytes.size()));
    ::close(ends[1]);
    std::FILE* stream = ::fdopen(ends[0], "rb");
    ASSERT_NE(nullptr, stream);
    CDoubleArray array = ArrayOf({3.0});
    EXPECT_FALSE(array.ReadFromFile(stream));
    EXPECT_EQ(ArrayOf({3.0}), array);
    // Closing the stream also closes ends[0], which fdopen took over.
    std::fclose(stream);
}

TEST(DoubleArray, BufferFormIsTheValuesAlone)
{
    CByteBuffer buffer(16);
    ArrayOf({1.0, 2.0}).WriteToBuffer(buffer);
    // The cursor starts at 4, so two values move it to 4 + 16 = 20.
    EXPECT_EQ(20u, buffer.GetCursor());
    buffer.Rewind();
    CDoubleArray back;
    // The buffer holds no count, so the array must have its size before reading.
    back.SetCount(2);
    back.ReadFromBuffer(buffer);
    EXPECT_EQ(ArrayOf({1.0, 2.0}), back);

    CByteBuffer small(8);
    EXPECT_THROW_TEXT(ArrayOf({1.0, 2.0}).WriteToBuffer(small), kShort);
}

TEST(DoubleArray, TooShortABufferReadsNothing)
{
    CByteBuffer buffer(16);
    buffer.Write(5.0);
    buffer.Rewind();
    CDoubleArray array = ArrayOf({1.0, 2.0, 3.0});
    // Three values need 24 bytes and the buffer has 16. The refusal comes before anything is
    // copied, so both the array and the cursor stay where they were.
    EXPECT_THROW_TEXT(array.ReadFromBuffer(buffer), kShort);
    EXPECT_EQ(ArrayOf({1.0, 2.0, 3.0}), array);
    EXPECT_EQ(4u, buffer.GetCursor());
}

TEST(DoubleTable, SetRowCountZeroesOnlyWhenTheRowCountChanges)
{
    CDoubleTable table = TableOf(3, {{1, 2, 3}, {4, 5, 6}});
    table.SetRowCount(2);
    EXPECT_EQ(TableOf(3, {{1, 2, 3}, {4, 5, 6}}), table);

    table[1].SetCount(1); // a row that lost its width gets width zeros back
    table.SetRowCount(2);
    EXPECT_EQ(TableOf(3, {{1, 2, 3}, {0, 0, 0}}), table);

    // Going from 2 to 3 rows clears the existing rows too; it does not append an empty one.
    table.SetRowCount(3);
    EXPECT_EQ(TableOf(3, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}), table);
    for (std::int32_t r = 0; r < 3; ++r)
        EXPECT_EQ(3, table[r].GetCount());
}

TEST(DoubleTable, RowAccessTestsTheRange)
{
    CDoubleTable table = TableOf(2, {{1, 2}});
    EXPECT_EQ(2.0, table[0][1]);
    EXPECT_THROW_TEXT(table[1], kRange);
    EXPECT_THROW_TEXT(table[-1], kRange);
    // The const access is a separate path and must test the range as well.
    const CDoubleTable& constant = table;
    EXPECT_THROW_TEXT(constant[1], kRange);
}

TEST(DoubleTable, ClearKeepsTheWidth)
{
    CDoubleTable table = TableOf(4, {{1, 2, 3, 4}});
    table.Clear();
    EXPECT_EQ(0, table.GetRowCount());
    EXPECT_EQ(4, table.GetWidth());
    EXPECT_EQ(0u, table.GetByteSize());
}

TEST(DoubleTable, EqualityComparesRowsNotWidth)
{
    // Width counts for nothing without rows to compare; with rows, their contents are compared
    // bytewise, as the -0.0 case shows.
    EXPECT_TRUE(CDoubleTable(3) == CDoubleTable(5)) << "two empty tables are equal";
    CDoubleTable one(1);
    one.SetRowCount(1);
    EXPECT_FALSE(CDoubleTable(1) == one);
    EXPECT_FALSE(TableOf(2, {{1, 0.0}}) == TableOf(2, {{1, -0.0}}));
    EXPECT_FALSE(TableOf(1, {{1}, {2}}) == TableOf(1, {{1}}));
}

TEST(DoubleTable, AssignmentTakesRowsAndWidth)
{
    CDoubleTable source = TableOf(2, {{1, 2}, {3, 4}});
    CDoubleTable target = TableOf(1, {{9}, {8}, {7}});
    target = source;
    EXPECT_EQ(source, target);
    EXPECT_EQ(2, target.GetWidth());
    EXPECT_EQ(2, target.GetRowCount());
}

TEST(DoubleTable, BufferRoundTripTakesTheStoredWidth)
{
    CDoubleTable source = TableOf(3, {{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(48u, source.GetByteSize());
    CByteBuffer buffer(8 + 48);
    source.WriteToBuffer(buffer);
    EXPECT_EQ(0u, buffer.GetRemaining());
    std::int32_t header[2] = {};
    // The data proper begins 4 bytes into the block, where the cursor starts: row count first,
    // then width.
    std::memcpy(header, buffer.GetData() + 4, 8);
    EXPECT_EQ(2, header[0]);
    EXPECT_EQ(3, header[1]);

    buffer.Rewind();
    // Width 5 is chosen to differ from the stored 3, which must replace it.
    CDoubleTable back(5);
    back.ReadFromBuffer(buffer);
    EXPECT_EQ(3, back.GetWidth());
    EXPECT_EQ(source, back);

    CByteBuffer small(8 + 40);
    EXPECT_THROW_TEXT(source.WriteToBuffer(small), kShort);
}

TEST(DoubleTable, ForgedHeaderIsRefusedBeforeAllocatingAndKeepsTheTable)
{
    struct TCase {
        const char* what;
        std::int32_t rows;
        std::int32_t width;
        std::uint32_t capacity;
    };
    // The first case needs 8 + 2 * 3 * 8 = 56 bytes but has 48. The huge product, times 8 bytes,
    // exceeds 64 bits. Rows of width 0 need no value bytes, so comparing byte sizes alone would
    // let their huge count through.
    const TCase cases[] = {
        {"one value short", 2, 3, 8 + 40},
        {"huge row count", 0x7FFFFFFF, 1, 64},
        {"huge product", 0x7FFFFFFF, 0x7FFFFFFF, 64},
        {"negative rows", -1, 2, 64},
        {"negative width", 1, -2, 64},
        {"empty rows out of proportion", 0x7FFFFFFF, 0, 64},
    };
    for (const TCase& c : cases) {
        CByteBuffer buffer(c.capacity);
        buffer.Write(c.rows);
        buffer.Write(c.width);
        buffer.Rewind();
        CDoubleTable table = TableOf(1, {{42}});
        EXPECT_THROW_TEXT(table.ReadFromBuffer(buffer), kShort);
        EXPECT_EQ(TableOf(1, {{42}}), table) << c.what;
        EXPECT_EQ(1, table.GetWidth()) << c.what;
    }

    CByteBuffer header(8);
    EXPECT_THROW_TEXT(CDoubleTable(1).ReadFromBuffer(header), kShort);
}

TEST(DoubleTable, RowsOfWidthZeroRoundTrip)
{
    CDoubleTable source(0);
    source.SetRowCount(3);
    // Three rows of no values take 0 bytes, so the 8-byte header is the whole form.
    CByteBuffer buffer(8);
    source.WriteToBuffer(buffer);
    buffer.Rewind();
    CDoubleTable back(2);
    back.ReadFromBuffer(buffer);
    EXPECT_EQ(3, back.GetRowCount());
    EXPECT_EQ(0, back.GetWidth());
}

TEST(DoubleTable, ColumnPairWithAndWithoutOrigin)
{
    CDoubleTable table = TableOf(3, {{1, 10, 100}, {2, 20, 200}});
    std::unique_ptr<double[]> xs, ys;
    // Column 0 supplies xs and the given column ys. With the origin, a point (0, 0) is put in
    // front, so two rows give three points.
    ASSERT_EQ(3, table.GetColumnPair(2, true, xs, ys));
    EXPECT_EQ(0.0, xs[0]);
    EXPECT_EQ(0.0, ys[0]);
    EXPECT_EQ(1.0, xs[1]);
    EXPECT_EQ(100.0, ys[1]);
    EXPECT_EQ(2.0, xs[2]);
    EXPECT_EQ(200.0, ys[2]);

    ASSERT_EQ(2, table.GetColumnPair(1, false, xs, ys));
    EXPECT_EQ(1.0, xs[0]);
    EXPECT_EQ(20.0, ys[1]);
}

TEST(DoubleTable, ColumnPairOutsideTheRowsThrows)
{
    CDoubleTable table = TableOf(2, {{1, 2}});
    std::unique_ptr<double[]> xs, ys;
    EXPECT_THROW_TEXT(table.GetColumnPair(2, false, xs, ys), kRange);
    EXPECT_THROW_TEXT(table.GetColumnPair(-1, false, xs, ys), kRange);
    // The column is tested before any array is handed out, so xs is still null after both
    // failures.
    EXPECT_EQ(nullptr, xs);

    CDoubleTable narrow(0);
    narrow.SetRowCount(1);
    EXPECT_THROW_TEXT(narrow.GetColumnPair(0, true, xs, ys), kRange); // a row without value 0
}
