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
    EXPECT_EQ(bytes[64 + 60 - 32], 'A');
    buffer.Rewind();
    FEViewOptions back;
    back.Unpack(buffer);
    EXPECT_TRUE(back.IsEqual(options));
    EXPECT_STREQ(back.FEFont.lfFaceName, "Arial");
    EXPECT_TRUE(back.GradientBackground);
}

TEST(FEViewOptions, ShortBufferThrowsAtTheFieldThatDoesNotFit)
{
    FEViewOptions options;
    CByteBuffer buffer(FEViewOptions::kPackedSize - 1);
    EXPECT_THROW_TEXT(options.Pack(buffer), "Не достаточная длина буфера");
    EXPECT_EQ(buffer.GetCursor(), CByteBuffer::kHeaderSize + FEViewOptions::kPackedSize - 4);
    buffer.Rewind();
    FEViewOptions read;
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
    b.LoadColor = a.LoadColor;
    b.LegendFontColor = 3;
    EXPECT_FALSE(a.IsEqual(b));
}
