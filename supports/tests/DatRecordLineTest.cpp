#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Cp1251Assert.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "SupportFixture.h"
#include "TextError.h"

namespace {
TScratch& Holding(TScratch& file, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), file.File);
    file.Rewind();
    return file;
}
} // namespace

// A block's lines as its reader gets them: blanks, carriage returns and case
// gone, cut at a zero byte; empty lines, blank lines and comments (a long
// one too) passed over; the last line taken without its newline.
TEST(DatRecordLineTest, ReadNextGivesEachRecordLinePrepared)
{
    TScratch file;
    const std::string text = "  pipe , 1 ,2\r\n\n* note\n \t \r\n*" + std::string(1500, 'c') + "\ndh,2" +
                             std::string(1, '\0') + "junk\n   s,8";
    Holding(file, text);
    TDatRecordLine line;
    ASSERT_TRUE(line.ReadNext(file.File));
    EXPECT_EQ("PIPE , 1 ,2", line.GetText());
    EXPECT_EQ(DK_PIPE, line.GetKey());
    EXPECT_EQ(1, line.NextInt());
    EXPECT_EQ(2, line.NextInt());
    ASSERT_TRUE(line.ReadNext(file.File));
    EXPECT_EQ("DH,2", line.GetText());
    EXPECT_EQ(DK_DH, line.GetKey());
    EXPECT_DOUBLE_EQ(2.0, line.NextReal());
    ASSERT_TRUE(line.ReadNext(file.File));
    EXPECT_EQ("S,8", line.GetText());
    EXPECT_FALSE(line.ReadNext(file.File));
    EXPECT_EQ("", line.GetText());
    EXPECT_EQ(DK_NONE, line.GetKey());
}

// A record of 999 characters is read, one of 1000 refused.
TEST(DatRecordLineTest, ARecordLineOverTheLimitIsRefused)
{
    for (const std::size_t length : {999u, 1000u}) {
        TScratch file;
        Holding(file, "DH," + std::string(length - 3, '1') + "\r\nS,8\n");
        TDatRecordLine line;
        if (length > 999) {
            EXPECT_THROW_TEXT(line.ReadNext(file.File), "Строка длиннее 999 знаков");
            continue;
        }
        ASSERT_TRUE(line.ReadNext(file.File));
        EXPECT_EQ(length, line.GetText().size());
        ASSERT_TRUE(line.ReadNext(file.File));
        EXPECT_EQ("S,8", line.GetText());
    }
}
