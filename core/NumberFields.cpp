/*
 * Builds number texts for column output and holds small rounding, angle and comparison helpers,
 * none of which keeps state between calls. A field starts in one of the FieldText functions, which
 * get their digits from DecimalText and return a string; the Format functions copy that string to
 * a buffer and the Write functions send it to a stream, so a layout change belongs in the
 * FieldText function. GeneralFieldText only chooses between the fixed and the E layout. Rounding
 * to decimals goes through RoundTo, for which RoundFloat and RoundDouble supply the limit of their
 * type.
 */
#include "NumberFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "TextBuffer.h"
#include "TextTools.h"

namespace {

const float PiF = 3.14159265358979f;
const double Pi = 3.14159265358979323846;

// Decimal text of a double without the locale: fixed with the given number
// of decimals, or scientific with that many digits after the point.
std::string DecimalText(double value, std::chars_format format, int precision)
{
    // The largest double has 309 digits before the point, so 340 plus the decimals also holds sign
    // and point, and to_chars cannot run out of room. Callers keep precision at 0 or more.
    std::string text(340 + static_cast<std::size_t>(precision), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

std::string RightAligned(std::string text, int w)
{
    if (w > 0 && text.size() < static_cast<std::size_t>(w))
        text.insert(0, static_cast<std::size_t>(w) - text.size(), ' ');
    return text;
}

std::string Stars(int w)
{
    return std::string(w > 0 ? static_cast<std::size_t>(w) : 0, '*');
}

const char* NonFiniteText(double x)
{
    if (std::isnan(x))
        return "+NAN";
    return x > 0 ? "+INF" : "-INF";
}

// Digit counts beyond what a double can mean only waste memory.
const int MaxDigits = 400;

// With n = 4, 12.34 is first written 1.234e+01 and becomes .1234E+02. A carry is settled by that
// first text: 9.9996 gives 1.000e+01, hence .1000E+02.
std::string ExpFieldText(int w, int n, double x, char letter)
{
    if (!std::isfinite(x))
        return RightAligned(NonFiniteText(x), w);
    n = std::clamp(n, 1, MaxDigits);
    std::string mantissa;
    int e = 0;
    if (x == 0) {
        mantissa = "." + std::string(static_cast<std::size_t>(n), '0');
    } else {
        // d.ddde+xx: the first digit moves behind the point, the exponent up one.
        const std::string text = DecimalText(x, std::chars_format::scientific, n - 1);
        const std::size_t ePos = text.find('e');
        // from_chars accepts a minus but not a plus, so a leading '+' is stepped over.
        std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+'), text.data() + text.size(), e);
        ++e;
        std::string digits;
        for (std::size_t i = 0; i < ePos; ++i)
            if (text[i] >= '0' && text[i] <= '9')
                digits += text[i];
        mantissa = (x < 0 ? "-." : ".") + digits;
    }
    const int magnitude = std::abs(e);
    std::string field = mantissa;
    field += letter;
    field += e < 0 ? '-' : '+';
    // The exponent has at least two digits; one of 100 or more takes a third and lengthens the
    // mantissa-to-end text by one.
    if (magnitude < 10)
        field += '0';
    field += std::to_string(magnitude);
    return RightAligned(field, w);
}

// Rounds through floor(|x| b + 0.5) / b unless |x| b has no fraction left
// (at or above the last power of two with a fraction, or not finite), when
// x itself is the answer and the + 0.5 cannot carry into the next integer.
template <typename Real> Real RoundTo(Real x, std::int32_t n, Real noFractionFrom)
{
    // A negative zero also leaves here as plain 0.
    if (x == 0)
        return 0;
    const Real b = std::pow(Real(10), static_cast<Real>(n));
    // A very negative n makes the power underflow to 0; going on would divide 0 by 0.
    if (b == 0)
        return 0;
    const Real scaled = std::fabs(x) * b;
    // The negated test also catches NaN and infinity, including an infinite b from a large n, and
    // hands x back.
    if (!(scaled < noFractionFrom))
        return x;
    // Rounding the magnitude and restoring the sign afterwards sends halves away from zero: -2.5
    // with n = 0 gives 3, then -3.
    const Real r = std::floor(scaled + Real(0.5)) / b;
    return x < 0 ? -r : r;
}

} // namespace

std::string FixedFieldText(int w, int d, double x)
{
    if (!std::isfinite(x))
        return NonFiniteText(x);
    d = std::clamp(d, 0, MaxDigits);
    double whole = 0;
    const double fraction = std::modf(std::fabs(x), &whole);
    const double r = RoundDouble(fraction, d);
    std::string digits;
    if (d > 0 && r < 1) {
        digits = DecimalText(r, std::chars_format::fixed, d);
        // A text that does not start with 0 has itself rounded up to 1; clearing the digits passes
        // the carry to the next test.
        if (digits[0] != '0')
            digits.clear();
        else
            digits.erase(0, 2);
    }
    // The fraction carried into the integer part: 9.999 with d = 2 becomes 10 and 00. With d = 0
    // the digits are empty anyway, so only r decides.
    if (r >= 1 || (d > 0 && digits.empty())) {
        whole += 1;
        digits.assign(static_cast<std::size_t>(d), '0');
    }
    // The integer part is held to the 32-bit range however wide the field is.
    if (whole > 2147483647.0)
        return Stars(w);
    std::string field = (x < 0 ? "-" : " ") + DecimalText(whole, std::chars_format::fixed, 0);
    const long long room = static_cast<long long>(w) - d;
    // Equality fails too, because the point needs a column of its own: " 1" with d = 2 needs w =
    // 5, and w = 4 gives stars.
    if (static_cast<long long>(field.size()) >= room)
        return Stars(w);
    field = RightAligned(field, static_cast<int>(room - 1));
    field += '.';
    field += digits;
    return field;
}

std::string ExpEFieldText(int w, int n, double x)
{
    return ExpFieldText(w, n, x, 'E');
}

std::string ExpDFieldText(int w, int n, double x)
{
    return ExpFieldText(w, n, x, 'D');
}

std::string GeneralFieldText(int w, int n, double x)
{
    n = std::clamp(n, 1, MaxDigits);
    if (x == 0)
        return FixedFieldText(w - 4, n - 1, 0) + "    ";
    const double c = std::fabs(x);
    if (!std::isfinite(x) || c < 0.1 || c >= std::pow(10.0, n))
        return ExpEFieldText(w, n, x);
    // i is the number of decimals that leaves n significant digits: for n = 4, 12.34 lies between
    // 10 and 100, so i = 2. The decade is chosen before rounding, so 9.99996 is written 10.000.
    for (int i = 0; i <= n + 1; ++i)
        if (std::pow(10.0, n - 1 - i) <= c && c < std::pow(10.0, n - i))
            return FixedFieldText(w - 4, i, x) + "    ";
    return ExpEFieldText(w, n, x);
}

char* FormatFixedField(char* buffer, std::size_t size, int w, int d, double x)
{
    return CopyToBuffer(FixedFieldText(w, d, x), buffer, size);
}

char* FormatExpEField(char* buffer, std::size_t size, int w, int n, double x)
{
    return CopyToBuffer(ExpEFieldText(w, n, x), buffer, size);
}

char* FormatExpDField(char* buffer, std::size_t size, int w, int n, double x)
{
    return CopyToBuffer(ExpDFieldText(w, n, x), buffer, size);
}

char* FormatGeneralField(char* buffer, std::size_t size, int w, int n, double x)
{
    return CopyToBuffer(GeneralFieldText(w, n, x), buffer, size);
}

void WriteFixed(FILE* stream, int w, int d, double x)
{
    if (stream)
        FilePrintf(stream, "%s", FixedFieldText(w, d, x).c_str());
}

void WriteExpE(FILE* stream, int w, int n, double x)
{
    if (stream)
        FilePrintf(stream, "%s", ExpEFieldText(w, n, x).c_str());
}

void WriteExpD(FILE* stream, int w, int n, double x)
{
    if (stream)
        FilePrintf(stream, "%s", ExpDFieldText(w, n, x).c_str());
}

void WriteGeneral(FILE* stream, int w, int n, double x)
{
    if (stream)
        FilePrintf(stream, "%s", GeneralFieldText(w, n, x).c_str());
}

std::string FormatTrimmedFixed(float x, int d)
{
    d = std::clamp(d, 0, 100);
    float r = RoundFloat(x, d);
    if (r == 0)
        r = 0; // no "-0"
    std::string text = DecimalText(r, std::chars_format::fixed, d);
    // Without a point the zeros belong to the integer: 100 with d = 0 must not shrink to 1.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

char* FormatTrimmedNumber(char* out, std::size_t size, int d, float x)
{
    return CopyToBuffer(FormatTrimmedFixed(x, d), out, size);
}

std::string& FormatTrimmedString(std::string& out, int d, float x)
{
    out = FormatTrimmedFixed(x, d);
    return out;
}

bool IsEven(std::int32_t n)
{
    return std::fmod(static_cast<double>(n), 2.0) == 0;
}

float SignOf(float x)
{
    if (x > 0)
        return 1.0f;
    if (x == 0)
        return 0.0f;
    return -1.0f;
}

// Rounding errors can push a computed cosine just past 1, where acos would give NaN; the clamp
// turns it into the end of the range.
float SafeAcos(float x)
{
    return std::acos(std::clamp(x, -1.0f, 1.0f));
}

float SafeAsin(float x)
{
    return std::asin(std::clamp(x, -1.0f, 1.0f));
}

// Halves go towards plus infinity, unlike RoundFloat: -2.5 gives -2 here and -3 there.
float RoundHalfUpFloat(float x)
{
    const float low = std::floor(x);
    return x - low >= 0.5f ? std::ceil(x) : low;
}

float RoundFloat(float x, std::int32_t n)
{
    // 8388608 is 2^23, from which neighbouring floats are at least 1 apart; RoundDouble uses 2^52
    // likewise.
    return RoundTo<float>(x, n, 8388608.0f);
}

double RoundDouble(double x, std::int32_t n)
{
    return RoundTo<double>(x, n, 4503599627370496.0);
}

float AngleOfPoint(float x, float y)
{
    x = RoundHalfUpFloat(x * 1000.0f) / 1000.0f;
    y = RoundHalfUpFloat(y * 1000.0f) / 1000.0f;
    // Both coordinates rounded to zero: a point at the origin counts as lying on the +y axis.
    if (std::fabs(x) + std::fabs(y) < 0.001f)
        return PiF / 2;
    if (std::fabs(x) < 0.001f) {
        if (y > 0)
            return PiF / 2;
        return y == 0 ? 0.0f : -PiF / 2;
    }
    float angle = std::atan(y / x);
    // atan covers only the right half plane, so points on the left are shifted by half a turn:
    // (-1, 1) gives -pi/4 + pi = 3pi/4, and (-1, -1) gives pi/4 - pi = -3pi/4.
    if (x < 0)
        angle += y >= 0 ? PiF : -PiF;
    return angle;
}

bool IsNearlyEqual(float a, float b)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        return false;
    if (a == b)
        return true;
    const double larger = std::max(std::fabs(static_cast<double>(a)), std::fabs(static_cast<double>(b)));
    int exponent = 0;
    std::frexp(larger, &exponent);
    const double difference = std::fabs(static_cast<double>(a) - static_cast<double>(b));
    // Near 1, frexp gives e = 1 and the bound is (1 + 2) * 2^-23, about 3.6e-7. The bound shrinks
    // with the values, so nothing but zero itself is nearly equal to zero.
    return difference < (larger + std::ldexp(1.0, exponent)) * 1.1920928955078125e-7;
}

std::int32_t DecimalExponent(double x)
{
    double c = std::fabs(x);
    if (c == 1 || c == 0 || !std::isfinite(c))
        return 0;
    std::int32_t count = 0;
    if (c > 1) {
        // The tolerance stops an exact power of ten at 1 even when the divisions left it slightly
        // above: 100 takes two steps and gives 1, while 50 passes 5 and ends at 0.5, also two
        // steps.
        while (!IsNearlyEqual(static_cast<float>(c), 1.0f) && c > 1) {
            c /= 10;
            ++count;
        }
        return count - 1;
    }
    while (!IsNearlyEqual(static_cast<float>(c), 1.0f) && c < 1) {
        c *= 10;
        ++count;
    }
    return -count;
}

char* BitString(std::uint32_t value, char* buffer, int length)
{
    if (!buffer)
        return buffer;
    // Shifting a 32-bit value by 32 or more is undefined, so later positions are simply '-'. Value
    // 5 with length 4 gives +-+-.
    for (int i = 0; i < length; ++i)
        buffer[i] = i < 32 && ((value >> i) & 1u) ? '+' : '-';
    return buffer;
}

float PercentDifference(float a, float b, float threshold)
{
    if (!(std::fabs(a) > threshold) && !(std::fabs(b) > threshold))
        return 0.0f;
    // Dividing by the smaller magnitude makes the order of a and b irrelevant: 100 and 150 give 50
    // either way. A zero on one side only counts as 100.
    const float m = std::min(std::fabs(a), std::fabs(b));
    if (m != 0)
        return std::fabs((a - b) / m * 100.0f);
    return a != 0 || b != 0 ? 100.0f : 0.0f;
}

float SolveGeometricRatio(std::int32_t n, float a, float s)
{
    if (n == 1)
        return 1.0f;
    // a = 0 makes the quotient infinite or NaN, which the next test answers with 0.
    const double target = static_cast<double>(s) / a;
    if (n < 1 || !std::isfinite(target))
        return 0.0f;
    double q = 1.0;
    for (int step = 0; step < 100000; ++step) {
        double g = -target;
        double power = 1.0;
        // g becomes the sum 1 + q + ... + q^(n-1) minus the target, and the loop below builds its
        // derivative 1 + 2q + ... + (n-1)q^(n-2). For n = 3 and s / a = 7 the first step is -4 /
        // 3, and q moves from 1 to 2.33 on its way to 2.
        for (std::int32_t k = 0; k < n; ++k) {
            g += power;
            power *= q;
        }
        double slope = 1.0;
        power = q;
        for (std::int32_t j = 1; j <= n - 2; ++j) {
            slope += (j + 1) * power;
            power *= q;
        }
        const double delta = g / slope;
        if (!std::isfinite(delta))
            return 0.0f; // it would stay NaN for the remaining steps
        q -= delta;
        if (std::fabs(delta) <= 0.00001)
            return static_cast<float>(q);
    }
    return 0.0f;
}

namespace {

double CylinderAngleOf(float R, float x, float y)
{
    double px = x;
    double py = y;
    const double radius = R;
    if (std::fabs(px) < 0.01 * radius)
        px = 0;
    if (std::fabs(py) < 0.01 * radius)
        py = 0;
    // Only y sets the size of the angle; x merely picks the side. The limit of 1 keeps points
    // slightly outside the cylinder valid for asin.
    const double t = std::asin(std::min(1.0, std::fabs(py) / radius));
    double angle = t;
    // The result runs from -pi/2 up to 3pi/2, with the jump at the -y line, not at -x as in
    // AngleOfPoint: for R = 10, (-6, -8) gives about 4.07.
    if (px < 0)
        angle = py >= 0 ? Pi - t : t + Pi;
    else if (py < 0)
        angle = -t;
    return angle;
}

} // namespace

float CylinderAngle(float R, float x, float y)
{
    return static_cast<float>(CylinderAngleOf(R, x, y));
}

float UnrollCylinderPoint(float R, float x, float y, float z, float* u, float* v)
{
    // Computed in double and narrowed once. On the -y line itself v is pi R; just to its -x side
    // it is close to -pi R.
    const float developed = static_cast<float>((Pi / 2 - CylinderAngleOf(R, x, y)) * R);
    if (u)
        *u = z;
    if (v)
        *v = developed;
    return developed;
}
