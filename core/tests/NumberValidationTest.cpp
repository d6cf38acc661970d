/*
 * Pins how numbers are checked against ranges, read from text and reported in messages. A range is
 * two bounds with a kind for each side, and the kinds decide both the comparison and the wording
 * of the message. The tests go from bare range checks and parsing to functions that combine the
 * two, and then to those that put a value's name into the message. Messages and output variables
 * start with marker values, which shows when a call must leave them alone. ValidateParameter reads
 * the kinds differently from the rest.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "Cp1251Assert.h"
#include "NumberValidation.h"

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();

// Kind 0 leaves a side unbounded, 1 includes the bound and 2 excludes it. The bound of an
// unbounded side is ignored.
struct IntRangeCase {
    int32_t value, low, high;
    int lowKind, highKind;
    const char* message; // null: passes
};

TEST(NumberValidation, CheckIntRangeRelationsAndMessages)
{
    // Ignored bounds hold 99 or -99 so that reading one by mistake changes the verdict: 1 with
    // kinds 2, 0 must pass although the upper bound is -99. The message states the range, not the
    // offending value. A colon follows the first line just where the upper side alone is bounded
    // and its kind is exactly 2; kind 1 has none.
    const IntRangeCase cases[] = {
        {5, 5, 10, 1, 2, nullptr},
        {5, 5, 10, 2, 2, "Нарушение диапазона\n5 < Значение < 10"},
        {10, 5, 10, 2, 2, "Нарушение диапазона\n5 < Значение < 10"},
        {7, 5, 10, 2, 2, nullptr},
        {10, 0, 10, 1, 1, nullptr},
        {11, 0, 10, 1, 1, "Нарушение диапазона\n0 <= Значение <= 10"},
        {-1, 0, 10, 1, 1, "Нарушение диапазона\n0 <= Значение <= 10"},
        {10, 0, 10, 1, 2, "Нарушение диапазона\n0 <= Значение < 10"},
        {0, 0, 10, 2, 1, "Нарушение диапазона\n0 < Значение <= 10"},
        {10, 0, 10, 2, 1, nullptr},
        {0, 0, 99, 2, 0, "Нарушение диапазона\nЗначение > 0"},
        {1, 0, -99, 2, 0, nullptr},
        {-1, 0, 99, 1, 0, "Нарушение диапазона\nЗначение >= 0"},
        {0, 0, -99, 1, 0, nullptr},
        {11, 99, 10, 0, 2, "Нарушение диапазона:\nЗначение < 10"},
        {10, 99, 10, 0, 2, "Нарушение диапазона:\nЗначение < 10"},
        {11, 99, 10, 0, 1, "Нарушение диапазона\nЗначение <= 10"},
        {10, 99, 10, 0, 1, nullptr},
        {INT32_MIN, 5, -5, 0, 0, nullptr},
        // An unknown kind beside a bounded side passes everything.
        {-100, 0, 10, 3, 1, nullptr},
        {100, 0, 10, 1, 7, nullptr},
        // Beside an unbounded side any non-zero kind but 2 is inclusive.
        {10, 99, 10, 0, 5, nullptr},
        {11, 99, 10, 0, 5, "Нарушение диапазона\nЗначение <= 10"},
        {-1, 0, 99, -4, 0, "Нарушение диапазона\nЗначение >= 0"},
        {INT32_MAX, INT32_MIN, INT32_MAX, 1, 2, "Нарушение диапазона\n-2147483648 <= Значение < 2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.low << ".." << c.high << " kinds " << c.lowKind
                                        << "," << c.highKind);
        // A passing check must not write to the message, not even to clear it.
        std::string message = "untouched";
        const bool passes = CheckIntRange(c.value, c.low, c.high, c.lowKind, c.highKind, &message);
        EXPECT_EQ(c.message == nullptr, passes);
        EXPECT_TEXT_EQ(c.message ? c.message : "untouched", message);
        // The message pointer is optional, and leaving it out must not change the verdict.
        EXPECT_EQ(passes, CheckIntRange(c.value, c.low, c.high, c.lowKind, c.highKind, nullptr));
    }
}

// The kinds mean the same as in IntRangeCase.
struct RealRangeCase {
    float value, low, high;
    int lowKind, highKind;
    const char* message;
};

TEST(NumberValidation, CheckRealRangeRelationsAndMessages)
{
    // Bounds appear with six significant digits, so 1234567 is shown as 1.23457e+06. An unknown
    // kind beside a bounded side switches off the whole check: -5 passes 0..1 with kinds 3, 1, and
    // so does NaN.
    const RealRangeCase cases[] = {
        {0.5f, 0.5f, 1.5f, 1, 2, nullptr},
        {0.5f, 0.5f, 1.5f, 2, 2, "Нарушение диапазона\n0.5 < Значение < 1.5"},
        {1.5f, 0.5f, 1.5f, 1, 1, nullptr},
        {1.6f, 0.5f, 1.5f, 1, 1, "Нарушение диапазона\n0.5 <= Значение <= 1.5"},
        {1.5f, 0.5f, 1.5f, 1, 2, "Нарушение диапазона\n0.5 <= Значение < 1.5"},
        {0.5f, 0.5f, 1.5f, 2, 1, "Нарушение диапазона\n0.5 < Значение <= 1.5"},
        {0, 0, 0, 2, 0, "Нарушение диапазона\nЗначение > 0"},
        {-0.25f, 0, 0, 1, 0, "Нарушение диапазона\nЗначение >= 0"},
        {2, 0, 2, 0, 2, "Нарушение диапазона\nЗначение < 2"}, // no colon, unlike the integer form
        {2.5f, 0, 2, 0, 1, "Нарушение диапазона\nЗначение <= 2"},
        {-1e30f, 0, 0, 0, 0, nullptr},
        {1e-5f, 1e-5f, 0, 2, 0, "Нарушение диапазона\nЗначение > 1e-05"},
        {1e7f, 0, 1234567.f, 0, 1, "Нарушение диапазона\nЗначение <= 1.23457e+06"},
        // NaN fails every bounded test but not an unbounded one.
        {NaN, 0, 1, 1, 1, "Нарушение диапазона\n0 <= Значение <= 1"},
        {NaN, 0, 1, 0, 1, "Нарушение диапазона\nЗначение <= 1"},
        {NaN, 0, 1, 0, 0, nullptr},
        {-5, 0, 1, 3, 1, nullptr},
        {NaN, 0, 1, 3, 1, nullptr},
        {1e30f, 0, 1, 1, 3, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.low << ".." << c.high << " kinds " << c.lowKind
                                        << "," << c.highKind);
        std::string message = "untouched";
        const bool passes = CheckRealRange(c.value, c.low, c.high, c.lowKind, c.highKind, &message);
        EXPECT_EQ(c.message == nullptr, passes);
        EXPECT_TEXT_EQ(c.message ? c.message : "untouched", message);
    }
}

TEST(NumberValidation, RealBoundsPrintAsPercentG)
{
    // The values straddle the points where %g changes form: 100000 is written out but 1e6 becomes
    // 1e+06, and 0.0001 stays plain but 9.81e-5 becomes 9.81e-05.
    const float bounds[] = {0.1f, 1.0f / 3, 100000, 1e6f, 123456789.f, -2.5e-7f, 0.0001f, 9.81e-5f, FLT_MAX};
    for (float b : bounds) {
        char expected[128];
        std::snprintf(expected, sizeof expected, "Нарушение диапазона\nЗначение >= %g", static_cast<double>(b));
        std::string message;
        // Minus infinity lies below each of these bounds, including the negative one, so the check
        // fails and a message is produced for all of them.
        EXPECT_FALSE(CheckRealRange(-INFINITY, b, 0, 1, 0, &message));
        EXPECT_TEXT_EQ(expected, message);
    }
}

// There are three outcomes: a valid number, a number followed by something else (not valid, yet
// stored), and no usable number (nothing stored). In the last case the value column is not used.
struct ParseIntCase {
    const char* text;
    bool valid;
    bool stored; // the out variable received a number
    int32_t value;
};

TEST(NumberValidation, ParseIntTextTakesOneNumberAlone)
{
    // "12a" returns false but still leaves 12 in the variable, so callers must go by the result
    // and not by the variable. Blanks are accepted on both sides, but not between the sign and the
    // digits. Reading is decimal: "0x10" stops at the x with 0, and "007" is 7. One step past
    // either 32-bit limit stores nothing.
    const ParseIntCase cases[] = {
        {"12", true, true, 12},
        {"  -12\t ", true, true, -12},
        {"+7", true, true, 7},
        {"007", true, true, 7},
        {"2147483647", true, true, INT32_MAX},
        {"-2147483648", true, true, INT32_MIN},
        {"12 a", false, true, 12},
        {"12a", false, true, 12},
        {"1.5", false, true, 1},
        {"0x10", false, true, 0},
        {"", false, false, 0},
        {"   ", false, false, 0},
        {"abc", false, false, 0},
        {"+-7", false, false, 0},
        {"- 7", false, false, 0},
        // Beyond 32 bits the text is not a number of ours at all.
        {"2147483648", false, false, 0},
        {"-2147483649", false, false, 0},
        {"99999999999999999999999", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A marker that none of the texts contain, so an untouched variable can be told from a
        // stored 0.
        int32_t value = -4242;
        std::string message = "untouched";
        EXPECT_EQ(c.valid, ParseIntText(c.text, value, &message));
        EXPECT_EQ(c.stored ? c.value : -4242, value);
        EXPECT_TEXT_EQ(c.valid ? "untouched" : "Неверный формат целого числа!", message);
    }
    int32_t value = 3;
    // Null text is a plain format failure. The message pointer is null too, so the failure must be
    // reported through the result alone.
    EXPECT_FALSE(ParseIntText(nullptr, value, nullptr));
    EXPECT_EQ(3, value);
}

// Same three outcomes as in ParseIntCase.
struct ParseRealCase {
    const char* text;
    bool valid;
    bool stored;
    float value;
};

TEST(NumberValidation, ParseRealTextTakesOneNumberAlone)
{
    // The two ends of the float range are treated differently: 1e-50 is valid and becomes 0, while
    // 1e50 is refused and nothing is stored. "1,5" stops at the comma, so it is not valid but
    // leaves 1 in the variable.
    const ParseRealCase cases[] = {
        {"1.5 ", true, true, 1.5f},
        {"  -2e3", true, true, -2000},
        {".25", true, true, 0.25f},
        {"+4.", true, true, 4},
        {"1E-2\n", true, true, 0.01f},
        {"1e-50", true, true, 0}, // underflow reads as zero
        {"1.5x", false, true, 1.5f},
        {"1.5 2", false, true, 1.5f},
        {"1,5", false, true, 1}, // the decimal point is '.' whatever the locale
        {"", false, false, 0},
        {" \t", false, false, 0},
        {"x1", false, false, 0},
        {".", false, false, 0},
        {"-", false, false, 0},
        // A number beyond the float range is refused instead of becoming infinite.
        {"1e50", false, false, 0},
        {"-3.5e38", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        float value = -42.0f;
        std::string message = "untouched";
        EXPECT_EQ(c.valid, ParseRealText(c.text, value, &message));
        // The comparison is exact on purpose: the parsed value must be the same float as the
        // literal, with no tolerance.
        EXPECT_EQ(c.stored ? c.value : -42.0f, value);
        EXPECT_TEXT_EQ(c.valid ? "untouched" : "Неверный формат вещественного числа!", message);
    }
    float value = 3;
    EXPECT_FALSE(ParseRealText(nullptr, value, nullptr));
    EXPECT_EQ(3, value);
}

TEST(NumberValidation, ParseInRangeStoresOnlyValidNumbers)
{
    float real = -1;
    std::string message;
    // The arguments after the text are low, high, low kind and high kind, so 0, 0, 2, 0 means
    // greater than 0 with no upper limit.
    EXPECT_TRUE(ParseRealInRange("1.5 ", 0, 0, 2, 0, &message, &real));
    EXPECT_EQ(1.5f, real);

    real = -1;
    // The format is judged before the range, so the format message appears although 1.5 would be
    // in range. Unlike ParseRealText, this call does not store the leading number.
    EXPECT_FALSE(ParseRealInRange("1.5x", 0, 0, 2, 0, &message, &real));
    EXPECT_TEXT_EQ("Неверный формат вещественного числа!", message);
    EXPECT_EQ(-1, real);

    EXPECT_FALSE(ParseRealInRange("-1", 0, 0, 2, 0, &message, &real));
    EXPECT_TEXT_EQ("Нарушение диапазона\nЗначение > 0", message);
    EXPECT_EQ(-1, real);
    // Both pointers may be null when just the verdict is wanted.
    EXPECT_TRUE(ParseRealInRange("3", 0, 0, 2, 0, nullptr, nullptr));

    int32_t integer = -1;
    EXPECT_TRUE(ParseIntInRange(" 10 ", 0, 10, 1, 1, &message, &integer));
    EXPECT_EQ(10, integer);
    integer = -1;
    // The message is passed on from the integer range check, colon included.
    EXPECT_FALSE(ParseIntInRange("11", 0, 10, 0, 2, &message, &integer));
    EXPECT_TEXT_EQ("Нарушение диапазона:\nЗначение < 10", message);
    EXPECT_EQ(-1, integer);
    EXPECT_FALSE(ParseIntInRange("5 a", 0, 10, 1, 1, &message, &integer));
    EXPECT_TEXT_EQ("Неверный формат целого числа!", message);
    EXPECT_EQ(-1, integer);
    EXPECT_FALSE(ParseIntInRange(nullptr, 0, 10, 1, 1, nullptr, &integer));
}

// The kinds are those of CheckRealRange, but the message is a single line that carries the value's
// name and ends with a line break.
struct NamedCase {
    const char* text;
    float low, high;
    int lowKind, highKind;
    const char* message;
};

TEST(NumberValidation, ValidateRealTextNamesTheValue)
{
    // The rows with "abc", "12 a" and an empty text leave both sides unbounded, so the format
    // alone can fail them. "nan" is accepted as a number and then fails the range, which is why it
    // gets the range message and not the format one.
    const NamedCase cases[] = {
        {"0", 0, 0, 1, 0, nullptr},
        {" 2.5 ", 0, 10, 2, 2, nullptr},
        {"-1", 0, 0, 1, 0, "Нарушение диапазона t >= 0!\n"},
        {"0", 0, 0, 2, 0, "Нарушение диапазона t > 0!\n"},
        {"5", 0, 1, 2, 2, "Нарушение диапазона 0 < t < 1!\n"},
        {"5", 0, 1, 1, 1, "Нарушение диапазона 0 <= t <= 1!\n"},
        {"1", 0, 1, 1, 2, "Нарушение диапазона 0 <= t < 1!\n"},
        {"0", 0, 1, 2, 1, "Нарушение диапазона 0 < t <= 1!\n"},
        {"1", 0, 1, 0, 2, "Нарушение диапазона t < 1!\n"},
        {"1.5", 0, 1, 0, 1, "Нарушение диапазона t <= 1!\n"},
        {"abc", 0, 0, 0, 0, "Неверный формат вещественного числа t!\n"},
        {"12 a", 0, 0, 0, 0, "Неверный формат вещественного числа t!\n"},
        {"", 0, 0, 0, 0, "Неверный формат вещественного числа t!\n"},
        {"nan", 0, 1, 1, 1, "Нарушение диапазона 0 <= t <= 1!\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string message = "untouched";
        EXPECT_EQ(c.message == nullptr, ValidateRealText(&message, "t", c.text, c.low, c.high, c.lowKind, c.highKind));
        EXPECT_TEXT_EQ(c.message ? c.message : "untouched", message);
    }
    // With no message, name or text the call must still return false without reading through the
    // null pointers.
    EXPECT_FALSE(ValidateRealText(nullptr, nullptr, nullptr, 0, 0, 0, 0));
    std::string message;
    // A null name is printed as an empty one, which leaves the blank in front of the exclamation
    // mark.
    EXPECT_FALSE(ValidateRealText(&message, nullptr, "x", 0, 0, 0, 0));
    EXPECT_TEXT_EQ("Неверный формат вещественного числа !\n", message);
    // A long name cannot overrun anything.
    const std::string name(5000, 'N');
    EXPECT_FALSE(ValidateRealText(&message, name.c_str(), "-1", 0, 0, 1, 0));
    EXPECT_EQ("Нарушение диапазона " + name + " >= 0!\n", message);
}

TEST(NumberValidation, ValidateIntTextReadsALeadingNumber)
{
    // In contrast to ParseIntText, text after the number is ignored: "7abc" passes as 7, and "12a"
    // against a lower bound of 20 is refused for its range, not its format. Where no number can be
    // read, overflow included, the message says that the value is not set.
    const struct {
        const char* text;
        int32_t low, high;
        int lowKind, highKind;
        const char* message;
    } cases[] = {
        {"7abc", 0, 0, 0, 0, nullptr},
        {"12a", 20, 0, 1, 0, "Нарушение диапазона N >= 20!\n"},
        {"3", 3, 9, 2, 2, "Нарушение диапазона 3 < N < 9!\n"},
        {"-3", -3, 9, 1, 1, nullptr},
        {"9", -3, 9, 2, 2, "Нарушение диапазона -3 < N < 9!\n"},
        {"9", 0, 9, 0, 2, "Нарушение диапазона N < 9!\n"},
        {"abc", 0, 0, 0, 0, "Не задано значение N!\n"},
        {"", 0, 0, 0, 0, "Не задано значение N!\n"},
        {" x7", 0, 0, 0, 0, "Не задано значение N!\n"},
        {"99999999999", 0, 0, 0, 0, "Не задано значение N!\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string message = "untouched";
        EXPECT_EQ(c.message == nullptr, ValidateIntText(&message, "N", c.text, c.low, c.high, c.lowKind, c.highKind));
        EXPECT_TEXT_EQ(c.message ? c.message : "untouched", message);
    }
    EXPECT_FALSE(ValidateIntText(nullptr, "N", nullptr, 0, 0, 0, 0));
}

TEST(NumberValidation, ValidateParameterUsesItsOwnKinds)
{
    // The kinds are numbered differently here: 0 excludes the bound, 1 includes it and 2 leaves
    // the side unbounded. Carrying over 0 from the other functions to mean no limit would set a
    // strict one. FLT_MIN marks a value that was not set and is refused before the range matters,
    // even inside 0..1 or with both sides unbounded; an ordinary 0 is just a number. The message
    // for an unset value ends with a line break, the range messages do not.
    const struct {
        float value, low, high;
        int lowKind, highKind;
        const char* message;
    } cases[] = {
        {FLT_MIN, 0, 0, 2, 2, "не задано значение E!\n"},
        {FLT_MIN, 0, 1, 1, 1, "не задано значение E!\n"},
        {0, 0, 0, 0, 2, "нарушение допустимого диапазона E > 0!"},
        {0.001f, 0, 0, 0, 2, nullptr},
        {0, 0, 0, 1, 2, nullptr},
        {-1, 0, 0, 1, 2, "нарушение допустимого диапазона E >= 0!"},
        {5, 0, 5, 2, 0, "нарушение допустимого диапазона E < 5!"},
        {5, 0, 5, 2, 1, nullptr},
        {6, 0, 5, 2, 1, "нарушение допустимого диапазона E <= 5!"},
        {0, 0, 100, 0, 0, "нарушение допустимого диапазона 0 < E < 100!"},
        {101, 0, 100, 1, 1, "нарушение допустимого диапазона 0 <= E <= 100!"},
        {100, 0, 100, 1, 1, nullptr},
        {100, 0, 100, 1, 0, "нарушение допустимого диапазона 0 <= E < 100!"},
        {0, 0, 100, 0, 1, "нарушение допустимого диапазона 0 < E <= 100!"},
        {0, 10000, 400000, 1, 1, "нарушение допустимого диапазона 10000 <= E <= 400000!"},
        {-1e30f, 0, 0, 2, 2, nullptr},
        // A kind above 2 is inclusive beside an unbounded side and passes beside a bounded one.
        {0, 0, 0, 3, 2, nullptr},
        {-1, 0, 0, 3, 2, "нарушение допустимого диапазона E >= 0!"},
        {-1, 0, 0, 3, 0, nullptr},
        {NaN, 0, 0, 0, 2, "нарушение допустимого диапазона E > 0!"},
        {NaN, 0, 0, 2, 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.low << ".." << c.high << " kinds " << c.lowKind
                                        << "," << c.highKind);
        std::string message = "untouched";
        EXPECT_EQ(c.message == nullptr, ValidateParameter(message, "E", c.value, c.low, c.high, c.lowKind, c.highKind));
        EXPECT_TEXT_EQ(c.message ? c.message : "untouched", message);
    }
}

} // namespace
