/*
 * Pins down the packed form of the view options: its length, the offsets of its fields, the
 * failure on a short buffer, and which fields the comparison looks at. Pack() and Unpack() move
 * one cursor through the buffer, so Rewind() has to come between writing and reading.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ByteBuffer.h"
#include "Cp1251Assert.h"
#include "FEViewOptions.h"
#include "TextError.h"

TEST(FEViewOptions, DefaultsPackIntoExactly231BytesAndReadBack)
{
    FEViewOptions options;
    EXPECT_EQ(options.LegendFont.lfWeight, 700);
    EXPECT_STREQ(options.NodeFont.lfFaceName, "Courier New");
    options.SymbolSize = 7;
    options.GradientBackground = true;
    options.optionWord = 9;
    std::strcpy(options.FEFont.lfFaceName, "Arial");
    CByteBuffer buffer(FEViewOptions::kPackedSize);
    options.Pack(buffer);
    EXPECT_EQ(buffer.GetRemaining(), 0u);
    // Little-endian layout: the SymbolSize word right after three fonts, three colours and AutoSave.
    const std::uint8_t* bytes = buffer.GetData() + CByteBuffer::kHeaderSize;
    EXPECT_EQ(bytes[3 * 64 + 1], 7);
    // The second font begins at 64 and its face name is the last 32 of its 60 bytes, so the name
    // starts at 64 + 28 = 92.
    EXPECT_EQ(bytes[64 + 60 - 32], 'A');
    buffer.Rewind();
    FEViewOptions back;
    back.Unpack(buffer);
    EXPECT_TRUE(back.IsEqual(options));
    // Checked apart because IsEqual() ignores the fonts.
    EXPECT_STREQ(back.FEFont.lfFaceName, "Arial");
    EXPECT_TRUE(back.GradientBackground);
}

TEST(FEViewOptions, EveryPackedFieldLiesAtItsOffset)
{
    FEViewOptions options;
    options.NodeFontColor = 0x000001;
    options.FEFontColor = 0x000002;
    options.LegendFontColor = 0x000003;
    options.AutoSave = true;
    options.SymbolSize = 5;
    options.RelativeSize = false;
    options.BackgroundColorTop = 0x111111;
    options.BackgroundColorBottom = 0x222222;
    options.GradientBackground = true;
    options.LoadColor = 0x333333;
    std::strcpy(options.LegendFont.lfFaceName, "Legend");
    CByteBuffer buffer(FEViewOptions::kPackedSize);
    options.Pack(buffer);
    const std::uint8_t* bytes = buffer.GetData() + CByteBuffer::kHeaderSize;
    // Copied with memcpy because offsets such as 193 are not multiples of 4.
    auto word = [&](std::size_t at) {
        std::int32_t value = 0;
        std::memcpy(&value, bytes + at, 4);
        return value;
    };
    // Some of these words, such as those at 198, 202 and 227, are not set above and hold defaults,
    // so changing a default breaks this table too.
    const struct {
        std::size_t offset;
        std::int32_t value;
    } words[] = {
        {60, 0x000001},     {124, 0x000002},    {188, 0x000003},    {193, 5},          {198, 0x00C0C0C0},
        {202, 0x0000FF00},  {206, 0x111111},    {210, 0x222222},    {215, 0x000000FF}, {219, 0x00FF0000},
        {223, 0x333333},    {227, 3},
    };
    for (const auto& w : words)
        EXPECT_EQ(word(w.offset), w.value) << w.offset;
    EXPECT_EQ(bytes[192], 1); // AutoSave
    EXPECT_EQ(bytes[197], 0); // RelativeSize
    EXPECT_EQ(bytes[214], 1); // GradientBackground
    EXPECT_EQ(word(0), options.NodeFont.lfHeight);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 128 + 28), "Legend");
}

TEST(FEViewOptions, ShortBufferThrowsAtTheFieldThatDoesNotFit)
{
    FEViewOptions options;
    CByteBuffer buffer(FEViewOptions::kPackedSize - 1);
    EXPECT_THROW_TEXT(options.Pack(buffer), "Не достаточная длина буфера");
    // The last word starts at 227 and needs 4 bytes, but only 3 are left, so the cursor stays in
    // front of it.
    EXPECT_EQ(buffer.GetCursor(), CByteBuffer::kHeaderSize + FEViewOptions::kPackedSize - 4);
    buffer.Rewind();
    FEViewOptions read;
    // Differs from the default 3, so that a word overwritten before the throw would show.
    read.optionWord = 5;
    EXPECT_THROW_TEXT(read.Unpack(buffer), "Не достаточная длина буфера");
    EXPECT_EQ(read.optionWord, 5);
}

TEST(FEViewOptions, ComparisonLeavesFontsAndUnpackedFieldsOut)
{
    FEViewOptions a, b;
    std::strcpy(b.NodeFont.lfFaceName, "Arial");
    b.QuickDrawType = 5;
    b.faceColours[0] = 0;
    EXPECT_TRUE(a.IsEqual(b));
    b.LoadColor = 1;
    EXPECT_TRUE(a.IsDifferent(b));
    // Put back so that LegendFontColor is the only compared difference: the font colours count
    // although the fonts do not.
    b.LoadColor = a.LoadColor;
    b.LegendFontColor = 3;
    EXPECT_FALSE(a.IsEqual(b));
}
