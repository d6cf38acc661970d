/*
 * Compares the CP1251 and UTF-8 conversions with the system's iconv and with each other, and
 * checks that string literals reach the program as CP1251 bytes. The last test checks that an
 * exception carries such a text unchanged.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

#include "Cp1251.h"
#include "Cp1251Assert.h"
#include "TextError.h"

namespace {

std::string IconvToUtf8(const std::string& in)
{
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    // Four bytes are reserved for each input byte, more than a CP1251 character needs in UTF-8.
    // iconv lowers dstLeft as it writes, so the resize below cuts off the unused rest.
    std::string out(in.size() * 4 + 4, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1))
        return "<iconv failed>";
    out.resize(out.size() - dstLeft);
    return out;
}

} // namespace

TEST(Cp1251, EveryByteMatchesTheSystemConverter)
{
    for (int b = 1; b < 256; ++b) {
        if (b == 0x98)
            continue; // unassigned in CP1251
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(IconvToUtf8(one), Cp1251ToUtf8(one)) << "byte " << b;
    }
}

TEST(Cp1251, EveryByteSurvivesARoundTrip)
{
    std::string all;
    // 0x98 is included here: though unassigned, it must still survive the way there and back.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(all, Utf8ToCp1251(Cp1251ToUtf8(all)));
}

TEST(Cp1251, LiteralsAreCompiledAsCp1251)
{
    std::string text = "Ошибка";
    ASSERT_EQ(6u, text.size());
    EXPECT_EQ("\xCE\xF8\xE8\xE1\xEA\xE0", text);
    EXPECT_EQ("\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0", Cp1251ToUtf8(text));
}

TEST(Cp1251, UnmappableAndMalformedUtf8BecomeQuestionMarks)
{
    // One question mark stands for a whole character, not for each byte: the four-byte sequence
    // before "!" gives a single one.
    struct Case {
        const char* utf8;
        std::string expected;
    } cases[] = {
        {"\xE4\xB8\xAD", "?"},   // CJK has no CP1251 form
        {"\xD0", "?"},           // truncated sequence
        {"a\x80z", "a?z"},       // stray continuation byte
        {"\xF0\x9F\x98\x80!", "?!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Utf8ToCp1251(c.utf8)) << c.utf8;
}

TEST(TextError, CarriesItsText)
{
    EXPECT_THROW_TEXT(ThrowText("Нулевой список"), "Нулевой список");
    CTextError e("Индекс вне диапазона");
    EXPECT_STREQ("Индекс вне диапазона", e.what());
}
