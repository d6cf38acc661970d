/*
 * Pins the layout and the refusals of the byte buffer. A block begins with a 4-byte capacity word
 * that the capacity itself does not count, and the cursor is an offset from the start of the
 * block, so the first payload byte is at 4. Values are written, the cursor is rewound and the same
 * bytes are read back, or WordAt looks at them in the block directly. A request that does not fit
 * must throw one fixed text and change neither the cursor nor the caller's variable. The later
 * tests cover who holds the block: borrowed, copied, resized or moved.
 */
#include "ByteBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Cp1251Assert.h"
#include "TextError.h"

namespace {

// Refusals are matched against this text, so a change of the message in the buffer has to be made
// here as well.
const char kShort[] = "Не достаточная длина буфера";

// The offset counts from the start of the block: 0 is the capacity word, 4 the first payload word.
// The copy through memcpy allows an unaligned offset. Nothing checks the range, so offset + 4 must
// stay within the block.
std::uint32_t WordAt(const std::uint8_t* block, std::size_t offset)
{
    std::uint32_t word = 0;
    std::memcpy(&word, block + offset, sizeof word);
    return word;
}

} // namespace

TEST(ByteBuffer, EmptyBufferHasNoBlockAndRefusesEveryValue)
{
    CByteBuffer buffer(0);
    EXPECT_EQ(0u, buffer.GetCapacity());
    EXPECT_EQ(nullptr, buffer.GetData());
    EXPECT_THROW_TEXT(buffer.Write(std::uint8_t(1)), kShort);
    // Even an empty string needs 4 bytes for its length word, which capacity 0 cannot give.
    EXPECT_THROW_TEXT(buffer.WriteString(""), kShort);
    char c = 0;
    EXPECT_THROW_TEXT(buffer.Read(c), kShort);
}

TEST(ByteBuffer, CapacityWordLeadsTheBlock)
{
    CByteBuffer buffer(12);
    ASSERT_NE(nullptr, buffer.GetData());
    EXPECT_EQ(12u, WordAt(buffer.GetData(), 0));
    EXPECT_EQ(4u, buffer.GetCursor());
}

TEST(ByteBuffer, CapacityEightTakesTwoIntegersOrOneDoubleAndNoMore)
{
    CByteBuffer buffer(8);
    buffer.Write(std::int32_t(-7));
    buffer.Write(std::int32_t(42));
    // The two integers took offsets 4 to 7 and 8 to 11. The cursor is at 12, the end of the 4 + 8
    // byte block, so a single byte is already too much.
    EXPECT_THROW_TEXT(buffer.Write(char('x')), kShort);
    EXPECT_EQ(12u, buffer.GetCursor()) << "a refused write must not move the cursor";

    buffer.Rewind();
    std::int32_t a = 0, b = 0;
    buffer.Read(a);
    buffer.Read(b);
    EXPECT_EQ(-7, a);
    EXPECT_EQ(42, b);

    buffer.Rewind();
    // The double covers offsets 4 to 11 and so replaces both integers; rewinding alone makes the
    // space writable again.
    buffer.Write(2.5);
    EXPECT_THROW_TEXT(buffer.Write(true), kShort);
    buffer.Rewind();
    double d = 0;
    buffer.Read(d);
    EXPECT_EQ(2.5, d);
    std::uint8_t untouched = 0xAB;
    EXPECT_THROW_TEXT(buffer.Read(untouched), kShort);
    EXPECT_EQ(0xAB, untouched) << "a refused read must leave the variable alone";
}

TEST(ByteBuffer, ValuesAreRawLittleEndianImagesAndRecordsGoWhole)
{
    struct TRecord {
        std::int32_t number;
        float value;
    };
    // 4 bytes for the word and 8 for the record: the record starts at offset 8, directly behind
    // the word, with no padding or type mark between them.
    CByteBuffer buffer(sizeof(TRecord) + 4);
    buffer.Write(std::uint32_t(0x01020304));
    buffer.Write(TRecord{5, 1.5f});
    const std::uint8_t* block = buffer.GetData();
    EXPECT_EQ(0x04, block[4]);
    EXPECT_EQ(0x01, block[7]);
    EXPECT_EQ(5u, WordAt(block, 8));

    buffer.Rewind();
    std::uint32_t word = 0;
    TRecord record{};
    buffer.Read(word);
    buffer.Read(record);
    EXPECT_EQ(0x01020304u, word);
    EXPECT_EQ(5, record.number);
    EXPECT_EQ(1.5f, record.value);
}

TEST(ByteBuffer, StringIsLengthThenCharactersWithoutTerminator)
{
    // 7 is exactly 4 for the length and 3 for the characters; a stored terminator would need an
    // eighth byte. The cursor ends at 4 + 7 = 11.
    CByteBuffer buffer(7);
    buffer.WriteString("abc");
    EXPECT_EQ(11u, buffer.GetCursor());
    EXPECT_EQ(3u, WordAt(buffer.GetData(), 4));
    EXPECT_EQ(0, std::memcmp(buffer.GetData() + 8, "abc", 3));

    buffer.Rewind();
    char* text = nullptr;
    // This overload allocates the array and adds the terminator that the block does not hold. The
    // caller owns the array and must free it with delete[].
    buffer.ReadString(text);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("abc", text);
    EXPECT_EQ('\0', text[3]);
    delete[] text;
}

TEST(ByteBuffer, NullStringWritesTheLengthZeroAlone)
{
    CByteBuffer buffer(4);
    buffer.WriteString(static_cast<const char*>(nullptr));
    EXPECT_EQ(8u, buffer.GetCursor());
    EXPECT_EQ(0u, WordAt(buffer.GetData(), 4));
    buffer.Rewind();
    // The old content shows that a stored length of 0 empties the string instead of leaving it as
    // it was.
    std::string text = "old";
    buffer.ReadString(text);
    EXPECT_EQ("", text);
}

TEST(ByteBuffer, StringThatDoesNotFitWritesNothing)
{
    // The length word alone would fit in 6 bytes, but with its characters the string needs 7. Both
    // must be checked before the first is written, or the cursor would be left at 8 behind a
    // length without text.
    CByteBuffer buffer(6);
    EXPECT_THROW_TEXT(buffer.WriteString("abc"), kShort);
    EXPECT_EQ(4u, buffer.GetCursor());
}

TEST(ByteBuffer, CyrillicTextRoundTripsAsItsBytes)
{
    const std::string text = "Труба";
    // One byte for each of the 5 letters gives a capacity of 9. In UTF-8 the same word would take
    // 10 bytes of text.
    CByteBuffer buffer(4 + std::uint32_t(text.size()));
    buffer.WriteString(text);
    buffer.Rewind();
    std::string back;
    buffer.ReadString(back);
    EXPECT_TEXT_EQ(text, back);
    EXPECT_EQ(5u, text.size()) << "literals are single-byte CP1251";
}

TEST(ByteBuffer, StoredLengthBeyondTheBlockThrowsAndAllocatesNothing)
{
    // Length words that claim more than the 3 bytes that follow, up to ones
    // that would wrap a 32-bit sum.
    for (std::uint32_t length : {4u, 1000u, 0x7FFFFFFFu, 0xFFFFFFFCu, 0xFFFFFFFFu}) {
        // Length 4 is just one byte too long. With 0xFFFFFFFC the sum 4 + length wraps to 0 in 32
        // bits, so a check made by such a sum would let it pass.
        CByteBuffer buffer(7);
        buffer.Write(length);
        buffer.WriteBytes("abc", 3);
        buffer.Rewind();
        char* text = nullptr;
        EXPECT_THROW_TEXT(buffer.ReadString(text), kShort);
        EXPECT_EQ(nullptr, text) << length;
        // Puts the second read on the length word again, wherever the refused one left the cursor.
        buffer.Rewind();
        std::string other = "kept";
        EXPECT_THROW_TEXT(buffer.ReadString(other), kShort);
        EXPECT_EQ("kept", other) << length;
    }
}

TEST(ByteBuffer, ResizeToSameCapacityKeepsCursorAndContent)
{
    CByteBuffer buffer(8);
    buffer.Write(std::int32_t(99));
    // Asking for the present capacity must do nothing: the cursor stays at 4 + 4 = 8, where a real
    // resize would put it back to 4.
    buffer.Resize(8);
    EXPECT_EQ(8u, buffer.GetCursor());
    buffer.Rewind();
    std::int32_t value = 0;
    buffer.Read(value);
    EXPECT_EQ(99, value);
}

TEST(ByteBuffer, ResizeToAnotherCapacityRewinds)
{
    CByteBuffer buffer(8);
    buffer.Write(std::int32_t(99));
    buffer.Resize(16);
    EXPECT_EQ(16u, buffer.GetCapacity());
    EXPECT_EQ(4u, buffer.GetCursor());
    EXPECT_EQ(16u, WordAt(buffer.GetData(), 0));

    buffer.Resize(0);
    ASSERT_NE(nullptr, buffer.GetData()) << "a buffer that had a block keeps a 4-byte one";
    EXPECT_EQ(0u, buffer.GetCapacity());
    EXPECT_THROW_TEXT(buffer.Write(char(1)), kShort);

    // Without an earlier block, resizing to 0 still allocates nothing. Capacity 0 therefore goes
    // with a null or a non-null GetData, depending on the buffer's past.
    CByteBuffer empty;
    empty.Resize(0);
    EXPECT_EQ(nullptr, empty.GetData());
}

TEST(ByteBuffer, BorrowedBlockIsReadInPlaceAndResizeLeavesItAlone)
{
    // A block laid out by hand: the capacity word 8, then the payload that begins with 1234. The
    // vector must outlive the buffer for as long as the buffer points into it.
    std::vector<std::uint8_t> block(4 + 8);
    std::uint32_t capacity = 8;
    std::memcpy(block.data(), &capacity, 4);
    std::int32_t stored = 1234;
    std::memcpy(block.data() + 4, &stored, 4);
    {
        std::uint8_t* pointer = block.data();
        CByteBuffer buffer(pointer);
        EXPECT_EQ(8u, buffer.GetCapacity());
        EXPECT_EQ(block.data(), buffer.GetData());
        std::int32_t value = 0;
        buffer.Read(value);
        EXPECT_EQ(1234, value);
        // The read moved the cursor from 4 to 8, so 77 lands at offset 8 of the vector's own
        // memory.
        buffer.Write(std::int32_t(77));
        EXPECT_EQ(77, std::int32_t(WordAt(block.data(), 8)));

        buffer.Resize(20);
        EXPECT_NE(block.data(), buffer.GetData());
        EXPECT_EQ(20u, buffer.GetCapacity());
    } // the buffer frees its own block, not the vector's
    EXPECT_EQ(8u, WordAt(block.data(), 0));
}

TEST(ByteBuffer, UntrustedBytesAreCopiedWhenTheCapacityWordFits)
{
    std::vector<std::uint8_t> bytes(4 + 8 + 3, 0xEE); // three spare bytes after the block
    std::uint32_t capacity = 8;
    std::memcpy(bytes.data(), &capacity, 4);
    double stored = -3.25;
    std::memcpy(bytes.data() + 4, &stored, 8);

    // 4 + 8 = 12 bytes are needed and 15 are given. The capacity stays 8, so the spare bytes do
    // not become payload, and the second read finds nothing left.
    CByteBuffer buffer = CByteBuffer::FromUntrustedBytes(bytes.data(), bytes.size());
    EXPECT_EQ(8u, buffer.GetCapacity());
    EXPECT_NE(bytes.data(), buffer.GetData());
    double value = 0;
    buffer.Read(value);
    EXPECT_EQ(-3.25, value);
    EXPECT_THROW_TEXT(buffer.Read(value), kShort);
}

TEST(ByteBuffer, UntrustedBytesWithACapacityBeyondThemAreRefused)
{
    struct TCase {
        std::uint32_t capacity;
        std::size_t size;
    };
    // Capacity 9 needs 13 bytes. 0xFFFFFFFF + 4 would be 3 in 32 bits and 0xFFFFFFFD + 4 would be
    // 1, both small enough to look as if they fit.
    const TCase cases[] = {
        {9, 12},           // one byte short
        {0xFFFFFFFFu, 12}, // would wrap a 32-bit sum
        {0xFFFFFFFDu, 64},
        {0, 3},            // not even the capacity word
    };
    for (const TCase& c : cases) {
        // At least 4 bytes are allocated so that the memcpy below stays in bounds, while the call
        // is still told the size 3.
        std::vector<std::uint8_t> bytes(std::max<std::size_t>(c.size, 4), 0);
        std::memcpy(bytes.data(), &c.capacity, 4);
        EXPECT_THROW_TEXT(CByteBuffer::FromUntrustedBytes(bytes.data(), c.size), kShort);
    }
    EXPECT_THROW_TEXT(CByteBuffer::FromUntrustedBytes(nullptr, 16), kShort);

    // The smallest input that is accepted: a capacity word of 0 and nothing after it.
    std::uint8_t zero[4] = {0, 0, 0, 0};
    CByteBuffer empty = CByteBuffer::FromUntrustedBytes(zero, sizeof zero);
    EXPECT_EQ(0u, empty.GetCapacity());
    EXPECT_THROW_TEXT(empty.Write(char(0)), kShort);
}

TEST(ByteBuffer, MoveHandsTheBlockOver)
{
    CByteBuffer source(8);
    source.Write(std::int32_t(5));
    std::uint8_t* block = source.GetData();
    // The cursor travels with the block, so the target goes on at 8 where the source stopped. The
    // source is left without a block.
    CByteBuffer target(std::move(source));
    EXPECT_EQ(block, target.GetData());
    EXPECT_EQ(8u, target.GetCursor());
    EXPECT_EQ(nullptr, source.GetData());

    // This target already has a block of its own, which the moved one must replace.
    CByteBuffer other(4);
    other = std::move(target);
    EXPECT_EQ(block, other.GetData());
}

TEST(ByteBuffer, RemainingCountsPayloadLeft)
{
    CByteBuffer buffer(10);
    // The capacity word is not counted: 10 at the start, 10 - 4 = 6 after one integer, and 0 for a
    // buffer without a block.
    EXPECT_EQ(10u, buffer.GetRemaining());
    buffer.Write(std::int32_t(1));
    EXPECT_EQ(6u, buffer.GetRemaining());
    EXPECT_EQ(0u, CByteBuffer().GetRemaining());
}
