#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "DecimalText.h"

namespace {
// The reading of the text against the library's: the same bits, the same
// stop and the same error, for a double and for a float.
template <class Real>
void ExpectAsLibrary(const std::string& text)
{
    const char* first = text.data();
    const char* last = first + text.size();
    Real mine = Real(-7);
    Real theirs = Real(-7);
    const auto a = ReadDecimal(first, last, mine);
    const auto b = std::from_chars(first, last, theirs, std::chars_format::general);
    EXPECT_EQ(b.ptr - first, a.ptr - first) << text;
    EXPECT_EQ(static_cast<int>(b.ec), static_cast<int>(a.ec)) << text;
    EXPECT_EQ(0, std::memcmp(&mine, &theirs, sizeof mine)) << text << ": " << mine << " against " << theirs;
}

void ExpectBothAsLibrary(const std::string& text)
{
    ExpectAsLibrary<double>(text);
    ExpectAsLibrary<float>(text);
}
} // namespace

// The forms the data files hold, and the edges of the short way.
TEST(DecimalTextTest, ReadsAsTheLibraryDoes)
{
    const char* const cases[] = {
        "0", "-0", "0.0", "-0.000", "00012", "1", "7", "150", "219", "8", "1.1", "1.2", "0.42", "0.3", "1.2E-05",
        "1.2e-05", "5E-05", "200000", "0.125", ".5", "-.5", "5.", "-5.", ".", "-", "", "+1", " 1", "1 ", "1,2",
        ".000000000E+00", ".500000000E+05", ".245000000E+05", ".100000000E+07", "-.735000000E+05",
        "0.1", "0.2", "0.3", "0.7", "1e22", "1e23", "1e-22", "1e-23", "9007199254740992", "9007199254740993",
        "16777216", "16777217", "1e10", "1e11", "3.4028235e38", "3.4028236e38", "1e39", "1e-46", "1e308",
        "1.8e308", "4.9e-324", "2.5e-324", "1e-400", "1e", "1e+", "1e-", "1ex", "1.5e+3x", "2E0007", "2E00007",
        "12345678901234567890", "1234567890123456789", "0.0000000000000000000001", "100000000000000000000000",
        "1000000000000000000000", "inf", "-inf", "INF", "nan", "NAN", "infinity", "0x10", "1x", "1.2.3", "1..2",
        "999999999999999999999999999", "0.30000000000000004", "123456.789e-3", "-1.7976931348623157e308",
        "2.2250738585072014e-308", "1e-0", "1E+00", "3,", "4\n", "5*",
    };
    for (const char* text : cases)
        ExpectBothAsLibrary(text);
}

// Many digit strings, points and exponents, among them the plain ones of a
// few digits the short way takes and longer ones it leaves to the library.
TEST(DecimalTextTest, ReadsGeneratedDecimalsAsTheLibraryDoes)
{
    std::mt19937 random(20261230);
    auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    for (int n = 0; n < 200000; ++n) {
        std::string text;
        if (pick(4) == 0)
            text += '-';
        const int whole = pick(8);
        for (int i = 0; i < whole; ++i)
            text += static_cast<char>('0' + (pick(3) == 0 ? 0 : pick(10)));
        if (pick(3) != 0) {
            text += '.';
            const int fraction = pick(pick(4) == 0 ? 22 : 10);
            for (int i = 0; i < fraction; ++i)
                text += static_cast<char>('0' + (pick(3) == 0 ? 0 : pick(10)));
        }
        if (pick(2) == 0) {
            text += pick(2) == 0 ? 'E' : 'e';
            const int sign = pick(3);
            if (sign == 1)
                text += '+';
            else if (sign == 2)
                text += '-';
            text += std::to_string(pick(pick(5) == 0 ? 400 : 30));
        }
        ExpectBothAsLibrary(text);
        if (HasFailure())
            break;
    }
}
