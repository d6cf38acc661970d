/*
 * Pins the exact text of fixed, exponent and general number fields, then the rounding, comparison
 * and geometry helpers beside them. Expected strings include the padding, so a shift by one column
 * is a failure. The same fields are produced as strings, in caller buffers and on streams, and
 * Captured turns the stream output back into a string for comparison. The locale test changes a
 * process-wide setting and puts it back before it compares anything.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "Cp1251Assert.h"
#include "NumberFields.h"
#include "TextError.h"
#include "TextTools.h"

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
const float Pi = 3.14159265358979f;

// Runs the action on a temporary file and returns the bytes it wrote. The stream is both written
// and read, so the flush and rewind must come between the two; C does not define a read that
// directly follows a write. The length comes from fread, so the text may hold null bytes.
template <typename Action> std::string Captured(Action action)
{
    FILE* f = std::tmpfile();
    action(f);
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char chunk[256];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0)
        text.append(chunk, n);
    std::fclose(f);
    return text;
}

// Shared by the three field tables, but digits changes its meaning: decimals after the point in
// the fixed table, significant digits in the exponent and general ones.
struct FieldCase {
    double x;
    int w;
    int digits;
    const char* text;
};

TEST(NumberFieldsFixed, WritesTheSignIntegerPointAndDecimals)
{
    // A number that does not fit becomes w asterisks. 1234.5 with 3 decimals is 8 characters plus
    // the sign column, so 6 is too narrow. Width is not the sole limit: 3e9 with 2 decimals needs
    // 14 columns and still gives asterisks in 15, while 2147483647.25 is written. NaN and infinity
    // come out as four characters without padding to w.
    const FieldCase cases[] = {
        {12.5, 10, 3, "    12.500"},
        {-12.5, 10, 3, "   -12.500"},
        {1234.5, 6, 3, "******"},
        {1.29, 8, 2, "    1.29"},
        {2.57, 8, 2, "    2.57"},
        {0.999, 6, 2, "  1.00"},  // the fraction carries into the integer
        {-0.0, 6, 2, "  0.00"},   // -0 gets a blank
        {-0.001, 7, 2, "  -0.00"}, // a negative value keeps its sign
        {123.0, 6, 2, "******"},  // the blank of the sign needs its column too
        {-123.0, 6, 2, "******"},
        {3e9, 15, 2, "***************"},
        {2147483647.25, 15, 2, "  2147483647.25"},
        {0.5, 6, 0, "    1."},  // zero decimals: exactly w characters
        {42.4, 4, 0, " 42."},
        {99.0, 5, 1, " 99.0"},
        {1234.0, 4, 0, "****"},
        {NaN, 8, 2, "+NAN"},
        {-NaN, 8, 2, "+NAN"},
        {Inf, 8, 2, "+INF"},
        {-Inf, 8, 2, "-INF"},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(c.text, FixedFieldText(c.w, c.digits, c.x)) << c.x << " (" << c.w << ", " << c.digits << ")";
}

TEST(NumberFieldsFixed, EveryFiniteFieldIsExactlyAsWideAsAsked)
{
    const double values[] = {0, 0.5, -0.5, 1, 9.96, -9.96, 99.5, 12345.678, -0.04, 1e-9, 7e8};
    // The sweep includes widths too narrow for the value, where the asterisks must also fill
    // exactly w. 9.96 and 99.5 gain an integer digit when rounded: 9.96 with one decimal is 10.0,
    // which fits w = 5 but not w = 3.
    for (int w = 1; w <= 16; ++w)
        for (int d = 0; d < w; ++d)
            for (const double x : values)
                EXPECT_EQ(static_cast<std::size_t>(w), FixedFieldText(w, d, x).size())
                    << x << " (" << w << ", " << d << ") \"" << FixedFieldText(w, d, x) << '"';
}

TEST(NumberFieldsFixed, BadWidthsAndDecimalCountsGiveDefinedFields)
{
    EXPECT_EQ("", FixedFieldText(0, 2, 1.5));
    EXPECT_EQ("", FixedFieldText(-4, 2, 1.5));
    EXPECT_EQ("   2.", FixedFieldText(5, -3, 1.5)); // negative decimals count as 0
    EXPECT_EQ("***", FixedFieldText(3, 5, 1.5));
    // 0.25 with 50 decimals is 52 characters: "0.25" and 48 zeros. The remaining 8 of the 60
    // columns are blanks on the left.
    const std::string many = FixedFieldText(60, 50, 0.25);
    EXPECT_EQ(60u, many.size());
    EXPECT_EQ(std::string(8, ' ') + "0.25" + std::string(48, '0'), many);
}

TEST(NumberFieldsExp, MovesTheFirstDigitBehindThePoint)
{
    // The mantissa starts with the point, so the exponent is one higher than in the usual
    // scientific form: 123.456 is .12346E+03, and 1e-300 is .100E-299 with a three-digit exponent.
    // Unlike the fixed form, no column is kept for a plus sign, so ten characters suffice for
    // 123.456 with five digits. Width 0 gives the bare text, and NaN and infinity are padded on
    // the left up to w.
    const FieldCase cases[] = {
        {123.456, 10, 5, ".12346E+03"},
        {-0.001234, 11, 5, "-.12340E-02"},
        {0, 10, 5, ".00000E+00"},
        {-0.0, 10, 5, ".00000E+00"},
        {1, 12, 3, "    .100E+01"},
        {1.5, 0, 9, ".150000000E+01"},
        {200000, 10, 3, "  .200E+06"},
        {9.99996, 0, 5, ".10000E+02"}, // rounding carries into the exponent
        {123, 0, 1, ".1E+03"},         // one digit: nothing after it
        {123, 0, 0, ".1E+03"},         // fewer than one digit counts as one
        {1e-300, 0, 3, ".100E-299"},
        {-4.5e307, 0, 2, "-.45E+308"},
        {123.456, 4, 5, ".12346E+03"}, // a field longer than w is left whole
        {NaN, 6, 5, "  +NAN"},
        {-Inf, 6, 5, "  -INF"},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(c.text, ExpEFieldText(c.w, c.digits, c.x)) << c.x << " (" << c.w << ", " << c.digits << ")";
    // The D form differs from the E form in the letter alone; -5e-10 is -.50D-09, 8 characters,
    // padded to 10.
    EXPECT_EQ(".12346D+03", ExpDFieldText(10, 5, 123.456));
    EXPECT_EQ("  -.50D-09", ExpDFieldText(10, 2, -5e-10));
}

TEST(NumberFieldsGeneral, ChoosesFixedOrExponentForm)
{
    // Here digits counts significant digits, so the decimals depend on the size of the value: with
    // 5, 12.5 gets three, 0.1 gets five and 99999 none. The number fills w - 4 columns, and four
    // blanks stand where the exponent would be. 0.05 and 100000 fall outside the fixed range at 5
    // digits and take the E form. NaN is aligned over the full width, with no blanks behind it.
    const FieldCase cases[] = {
        {12.5, 12, 5, "  12.500    "},
        {0.05, 12, 5, "  .50000E-01"},
        {0, 12, 5, "  0.0000    "},
        {0.1, 12, 5, " 0.10000    "},
        {-0.25, 12, 3, "  -0.250    "},
        {99999, 12, 5, "  99999.    "},
        {100000, 12, 5, "  .10000E+06"},
        {NaN, 8, 5, "    +NAN"},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(c.text, GeneralFieldText(c.w, c.digits, c.x)) << c.x << " (" << c.w << ", " << c.digits << ")";
    // Fixed and E forms of one width line up.
    EXPECT_EQ(GeneralFieldText(12, 5, 12.5).size(), GeneralFieldText(12, 5, 0.05).size());
}

TEST(NumberFieldsBuffers, CallerBuffersAreBounded)
{
    char field[16];
    EXPECT_STREQ("    12.500", FormatFixedField(field, 10, 3, 12.5));
    EXPECT_STREQ(".12346E+03", FormatExpEField(field, 10, 5, 123.456));
    EXPECT_STREQ(".12346D+03", FormatExpDField(field, 10, 5, 123.456));
    EXPECT_STREQ("  12.500    ", FormatGeneralField(field, 12, 5, 12.5));
    // Sixteen characters and the terminating null need 17 bytes, one more than the array has.
    EXPECT_THROW_TEXT(FormatFixedField(field, 16, 3, 1.0), "Не достаточная длина буфера");
    char* p = field;
    // Through a pointer the array size is lost, so the capacity is passed as an argument of its
    // own, ahead of the width.
    EXPECT_STREQ("  1.0", FormatFixedField(p, sizeof(field), 5, 1, 1.0));
}

TEST(NumberFieldsStreams, WriteWholeFieldsOfAnyWidth)
{
    // The fields run together with no separators. The single blanks in front of the exponent
    // fields come from asking for width 11 for a text of 10 characters.
    EXPECT_EQ("    12.500 .12346E+03 .12346D+03  12.500    ", Captured([](FILE* f) {
                  WriteFixed(f, 10, 3, 12.5);
                  WriteExpE(f, 11, 5, 123.456);
                  WriteExpD(f, 11, 5, 123.456);
                  WriteGeneral(f, 12, 5, 12.5);
              }));
    // Wider than the 104 characters the old local buffer held.
    const std::string wide = Captured([](FILE* f) { WriteFixed(f, 150, 3, -1.5); });
    EXPECT_EQ(std::string(144, ' ') + "-1.500", wide);
    // A null stream must be tolerated. There is nothing to compare, so reaching the end of the
    // test is the check.
    WriteFixed(nullptr, 10, 3, 1.0);
    WriteExpE(nullptr, 10, 3, 1.0);
    WriteExpD(nullptr, 10, 3, 1.0);
    WriteGeneral(nullptr, 10, 3, 1.0);
}

// A comma-decimal locale set by the program or a library must not reach the
// fields or the printf helpers.
TEST(NumberFieldsLocale, FieldsKeepThePointUnderACommaLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // Systems spell the locale name differently, so both forms are tried. A failed setlocale
    // leaves the locale as it was, so the skip has nothing to restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    char probe[16];
    // Proves that plain printf formatting really writes a comma now; otherwise the expectations
    // below could hold without testing the locale at all.
    std::snprintf(probe, sizeof(probe), "%.1f", 1.5);
    const bool commaLocale = std::string(probe) == "1,5";

    // All texts are produced while the comma locale is active and compared after it is restored,
    // so the assertions and the tests that follow run under the previous one.
    std::string text;
    FormatToString(text, "%.2f", 2.25);
    AppendFormat(text, " %g", 0.5);
    const std::string printed = Captured([](FILE* f) {
        FilePrintf(f, "%.3f ", 1.25);
        WriteFixed(f, 8, 2, 3.75);
        WriteGeneral(f, 12, 5, 12.5);
    });
    const std::string fields = FixedFieldText(8, 2, -1.5) + ExpEFieldText(11, 5, 123.456) +
                               ExpDFieldText(11, 5, 0.25) + FormatTrimmedFixed(2.5f, 2);
    std::setlocale(LC_ALL, previous.c_str());

    EXPECT_TRUE(commaLocale) << "the test locale did not switch to a decimal comma";
    EXPECT_EQ("2.25 0.5", text);
    EXPECT_EQ("1.250     3.75  12.500    ", printed);
    EXPECT_EQ("   -1.50 .12346E+03 .25000D+00" "2.5", fields);
}

TEST(NumberFieldsTrimmed, DropsTrailingZerosAndPoint)
{
    struct Case {
        float x;
        int d;
        const char* text;
    };
    // Rounding comes first, then trimming: 0.125 becomes 0.13, and -0.001 becomes 0 without a
    // sign. Zeros in front of the point stay, so 100 with no decimals is not cut to 1. A negative
    // count acts like 0 here and does not round to tens, or 2 would become 0.
    const Case cases[] = {
        {12.5f, 3, "12.5"}, {3.0f, 2, "3"}, {100.0f, 0, "100"}, {100.0f, 2, "100"},
        {0.125f, 2, "0.13"}, {-2.375f, 2, "-2.38"}, {-0.001f, 2, "0"}, {2.0f, -1, "2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, FormatTrimmedFixed(c.x, c.d)) << c.x << ", " << c.d;
        std::string s;
        EXPECT_EQ(c.text, FormatTrimmedString(s, c.d, c.x));
        char out[32];
        EXPECT_STREQ(c.text, FormatTrimmedNumber(out, c.d, c.x));
    }
}

TEST(NumberFieldsRounding, HalvesGoAwayFromZero)
{
    // 2.375 and 0.125 are exact in binary, so these are true halves and not products of decimal
    // conversion. A negative digit count rounds to the left of the point: 1235 with -1 gives 1240.
    EXPECT_DOUBLE_EQ(-2.38, RoundDouble(-2.375, 2));
    EXPECT_FLOAT_EQ(0.13f, RoundFloat(0.125f, 2));
    EXPECT_FLOAT_EQ(-0.13f, RoundFloat(-0.125f, 2));
    EXPECT_FLOAT_EQ(1240.0f, RoundFloat(1235.0f, -1));
    EXPECT_FLOAT_EQ(1230.0f, RoundFloat(1234.5f, -1));
    EXPECT_EQ(0.0f, RoundFloat(0.0f, 3));
    EXPECT_FALSE(std::signbit(RoundFloat(-0.0f, 3)));
    // Values with no fraction left come back exactly (the + 0.5 would carry).
    EXPECT_EQ(8388609.0f, RoundFloat(8388609.0f, 0));
    EXPECT_EQ(16777215.0f, RoundFloat(16777215.0f, 2));
    EXPECT_EQ(1e300, RoundDouble(1e300, 5));
    EXPECT_EQ(4503599627370497.0, RoundDouble(4503599627370497.0, 0));
    // Ten to the 60th is beyond the float range, yet the result must be a plain 0, not NaN.
    EXPECT_EQ(0.0f, RoundFloat(5.0f, -60));
    EXPECT_TRUE(std::isnan(RoundFloat(std::nanf(""), 2)));
    EXPECT_TRUE(std::isinf(RoundDouble(Inf, 2)));

    // These halves go towards plus infinity, so -2.5 gives -2, where rounding away from zero would
    // give -3.
    EXPECT_EQ(3.0f, RoundHalfUpFloat(2.5f));
    EXPECT_EQ(2.0f, RoundHalfUpFloat(2.49f));
    EXPECT_EQ(-2.0f, RoundHalfUpFloat(-2.5f));
    EXPECT_EQ(-3.0f, RoundHalfUpFloat(-2.51f));
}

TEST(NumberFieldsHelpers, SignParityAndClampedArcs)
{
    EXPECT_TRUE(IsEven(0));
    EXPECT_TRUE(IsEven(-4));
    EXPECT_FALSE(IsEven(7));
    EXPECT_FALSE(IsEven(-3));
    EXPECT_EQ(1.0f, SignOf(0.2f));
    EXPECT_EQ(0.0f, SignOf(-0.0f));
    EXPECT_EQ(-1.0f, SignOf(-3.0f));
    // NaN counts as negative here, so a result of -1 does not prove that the argument was below
    // zero.
    EXPECT_EQ(-1.0f, SignOf(std::nanf("")));
    // Arguments outside -1..1 are clamped, where plain acos and asin would give NaN: 1.5 acts as 1
    // and -7 as -1.
    EXPECT_EQ(0.0f, SafeAcos(1.5f));
    EXPECT_FLOAT_EQ(Pi, SafeAcos(-7.0f));
    EXPECT_FLOAT_EQ(-Pi / 2, SafeAsin(-2.0f));
    EXPECT_FLOAT_EQ(0.5235988f, SafeAsin(0.5f));
}

TEST(NumberFieldsHelpers, AngleOfPointRoundsToThousandths)
{
    struct Case {
        float x, y, angle;
    };
    // Coordinates are rounded to three decimals before the angle is taken. 0.0004 becomes 0, which
    // puts (0.0004, -5) on the axis; unrounded, its angle would be off by 8e-5, far above the
    // tolerance. (0.0002, 0.0003) collapses to the origin, whose angle is defined as Pi / 2.
    const Case cases[] = {
        {-1, 0, Pi},         {0.0004f, -5, -Pi / 2}, {0.0004f, 5, Pi / 2}, {0.0002f, 0.0003f, Pi / 2},
        {1, 1, Pi / 4},      {-1, 1, 3 * Pi / 4},    {-1, -1, -3 * Pi / 4}, {2, -2, -Pi / 4},
        {0.0005f, 0, 0.0f},  // rounds up to 0.001: off the axis
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.angle, AngleOfPoint(c.x, c.y), 1e-6) << c.x << ", " << c.y;
}

TEST(NumberFieldsHelpers, NearlyEqualAcrossAPowerOfTwo)
{
    EXPECT_TRUE(IsNearlyEqual(1.0f, 1.0000001f));
    EXPECT_FALSE(IsNearlyEqual(1.0f, -1.0f));
    EXPECT_FALSE(IsNearlyEqual(1.0f, 0.5f));
    // The measure is relative, so no tiny number is close to zero. Two NaNs fail as well, and so
    // do two equal infinities, unlike with ==.
    EXPECT_FALSE(IsNearlyEqual(0.0f, 1e-30f));
    EXPECT_FALSE(IsNearlyEqual(std::nanf(""), std::nanf("")));
    EXPECT_FALSE(IsNearlyEqual(INFINITY, INFINITY));
    // Neighbours on the two sides of a power of two.
    for (const float p : {1.0f, 2.0f, 1024.0f, 0.125f, -8.0f}) {
        EXPECT_TRUE(IsNearlyEqual(p, std::nextafter(p, 0.0f))) << p;
        // The pair lies one step to either side of p. 2 * p points away from zero for negative
        // values too: -8 moves towards -16.
        EXPECT_TRUE(IsNearlyEqual(std::nextafter(p, 0.0f), std::nextafter(p, 2 * p))) << p;
    }
    // Within one binade the measure is the mantissa test: at 1.5 it allows
    // three float steps and refuses four.
    float x = 1.5f;
    for (int i = 0; i < 3; ++i)
        x = std::nextafter(x, 2.0f);
    EXPECT_TRUE(IsNearlyEqual(1.5f, x));
    EXPECT_FALSE(IsNearlyEqual(1.5f, std::nextafter(x, 2.0f)));
}

TEST(NumberFieldsHelpers, DecimalExponentCountsTenfoldSteps)
{
    struct Case {
        double x;
        int e;
    };
    // The result is the number of tenfold steps that bring the magnitude into 1..10, with both
    // ends included. 100 reaches 10 after one step and stops, while 101 passes through 10.1 and
    // needs two. This is therefore not the floor of the logarithm, which would give 1 for 10.
    // Zero, NaN and infinity give 0.
    const Case cases[] = {
        {1, 0},     {10, 0},   {50, 1},   {100, 1},   {101, 2}, {-1000, 2}, {0.5, -1},
        {0.1, -1},  {0.01, -2}, {0.001, -3}, {0, 0},   {NaN, 0}, {-Inf, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.e, DecimalExponent(c.x)) << c.x;
    EXPECT_EQ(-300, DecimalExponent(1e-300));
    EXPECT_EQ(-321, DecimalExponent(1e-320)); // a subnormal a little below 1e-320
}

TEST(NumberFieldsHelpers, BitStringFillsExactlyL)
{
    char text[48];
    // The filler shows where writing stops: exactly the requested number of characters, with no
    // terminating null.
    std::fill(std::begin(text), std::end(text), '#');
    // The lowest bit comes first: 5 is binary 101, so four characters read + - + -.
    BitString(5, text, 4);
    EXPECT_EQ("+-+-#", std::string(text, 5));
    BitString(0, text, 3);
    EXPECT_EQ("---", std::string(text, 3));
    // Positions beyond the 32 bits must read as '-'. Shifting a 32-bit value by 32 or more is
    // undefined in C++, so they need separate handling.
    BitString(0xFFFFFFFFu, text, 40);
    EXPECT_EQ(std::string(32, '+') + std::string(8, '-') + "#", std::string(text, 41));
    BitString(static_cast<std::uint32_t>(-2), text, 3);
    EXPECT_EQ("-++", std::string(text, 3));
}

TEST(NumberFieldsHelpers, PercentDifference)
{
    // The change is measured against the magnitude of the first value: from -10 to 10 is 20 over
    // 10, or 200 percent. 0.5 against 0.6 with a third argument of 1 counts as no difference, and
    // a zero base gives 100 instead of a division by zero.
    EXPECT_FLOAT_EQ(10.0f, PercentDifference(10, 11, 1));
    EXPECT_FLOAT_EQ(200.0f, PercentDifference(-10, 10, 1));
    EXPECT_EQ(0.0f, PercentDifference(0.5f, 0.6f, 1));
    EXPECT_EQ(100.0f, PercentDifference(0, 5, 1));
    EXPECT_EQ(0.0f, PercentDifference(0, 0, -1));
}

TEST(NumberFieldsHelpers, GeometricRatioReproducesTheSum)
{
    // The arguments are the number of terms, the first term and the sum: 1 + 2 + 4 = 7 gives ratio
    // 2, and 8 + 4 + 2 + 1 = 15 gives 0.5. A single term cannot be steered by a ratio, so 1 comes
    // back even though 5 is not 100. A zero first term or a count below 1 gives 0.
    EXPECT_FLOAT_EQ(1.0f, SolveGeometricRatio(3, 1, 3));
    EXPECT_NEAR(2.0f, SolveGeometricRatio(3, 1, 7), 1e-5);
    EXPECT_NEAR(4.0f, SolveGeometricRatio(2, 1, 5), 1e-5);
    EXPECT_EQ(1.0f, SolveGeometricRatio(1, 5, 100));
    const float q = SolveGeometricRatio(6, 2.5f, 40);
    float sum = 0, term = 2.5f;
    for (int k = 0; k < 6; ++k, term *= q)
        sum += term;
    EXPECT_NEAR(40.0f, sum, 1e-3);
    EXPECT_NEAR(0.5f, SolveGeometricRatio(4, 8, 15), 1e-5);
    EXPECT_EQ(0.0f, SolveGeometricRatio(3, 0, 7));
    EXPECT_EQ(0.0f, SolveGeometricRatio(0, 1, 7));
    EXPECT_EQ(0.0f, SolveGeometricRatio(-2, 1, 7));
}

TEST(NumberFieldsHelpers, CylinderDevelopmentIsTheArcFromTheTopLine)
{
    const float R = 10;
    // All round the cylinder: v = R atan2(x, y), continuous through the top.
    for (int k = -179; k <= 180; ++k) {
        const double phi = k * 3.14159265358979323846 / 180;
        const float x = static_cast<float>(R * std::sin(phi));
        const float y = static_cast<float>(R * std::cos(phi));
        float u = 0, v = 0;
        const float result = UnrollCylinderPoint(R, x, y, 7.5f, &u, &v);
        EXPECT_EQ(7.5f, u);
        EXPECT_EQ(result, v);
        EXPECT_NEAR(R * phi, v, 2e-4) << k;
        // CylinderAngle is measured from the x axis, the arc from the top line, hence Pi / 2 -
        // phi. At k = -179 that is 269 degrees, so the angle is not wrapped into the range of
        // atan2.
        EXPECT_NEAR(static_cast<float>(3.14159265358979323846 / 2 - phi), CylinderAngle(R, x, y), 2e-5) << k;
    }
    // Coordinates below 1 % of R count as 0.
    EXPECT_FLOAT_EQ(Pi / 2, CylinderAngle(R, 0.05f, R));
    EXPECT_FLOAT_EQ(Pi / 2, CylinderAngle(R, -0.05f, R));
    EXPECT_FLOAT_EQ(0.0f, CylinderAngle(R, R, -0.09f));
    // Both output pointers may be null when the returned arc is enough.
    EXPECT_FLOAT_EQ(0.0f, UnrollCylinderPoint(R, 0, R, 1, nullptr, nullptr));
}

} // namespace
