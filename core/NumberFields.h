#pragma once
// Column fields of the solver input tables, listings and reports (fixed,
// .ddddE+xx, .ddddD+xx and general), numbers without trailing zeros, and the
// small numeric helpers of the geometry, meshers and views. Every text is
// made without regard to the user's locale: the decimal point is always '.'.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Field texts. w is the field width, d decimals, n significant digits.
// Fixed: a blank or '-' sign, the integer part, '.', d decimals, right-aligned
// in exactly w characters (d = 0 ends the field in the point: "    1.");
// w stars when it does not fit; "+NAN", "+INF", "-INF" unpadded.
std::string FixedFieldText(int w, int d, double x);
// .ddddE+xx right-aligned in w, longer when it does not fit; non-finite
// values as "+NAN", "+INF", "-INF" right-aligned. n below 1 counts as 1.
std::string ExpEFieldText(int w, int n, double x);
std::string ExpDFieldText(int w, int n, double x);
// Fixed in w - 4 columns and four blanks for 0 and 0.1 <= |x| < 10^n,
// otherwise the E field.
std::string GeneralFieldText(int w, int n, double x);

// The same into a caller's buffer, which must hold the field and its
// terminator (else "Не достаточная длина буфера" is thrown).
char* FormatFixedField(char* buffer, std::size_t size, int w, int d, double x);
char* FormatExpEField(char* buffer, std::size_t size, int w, int n, double x);
char* FormatExpDField(char* buffer, std::size_t size, int w, int n, double x);
char* FormatGeneralField(char* buffer, std::size_t size, int w, int n, double x);
template <std::size_t N> char* FormatFixedField(char (&buffer)[N], int w, int d, double x)
{
    return FormatFixedField(buffer, N, w, d, x);
}
template <std::size_t N> char* FormatExpEField(char (&buffer)[N], int w, int n, double x)
{
    return FormatExpEField(buffer, N, w, n, x);
}
template <std::size_t N> char* FormatExpDField(char (&buffer)[N], int w, int n, double x)
{
    return FormatExpDField(buffer, N, w, n, x);
}
template <std::size_t N> char* FormatGeneralField(char (&buffer)[N], int w, int n, double x)
{
    return FormatGeneralField(buffer, N, w, n, x);
}

// Onto a C stream through FilePrintf; nothing for a null stream; any width.
void WriteFixed(FILE* stream, int w, int d, double x);
void WriteExpE(FILE* stream, int w, int n, double x);
void WriteExpD(FILE* stream, int w, int n, double x);
void WriteGeneral(FILE* stream, int w, int n, double x);

// value rounded to decimals (RoundFloat), written with that many decimals, then
// trailing zeros and a trailing point dropped: 12.500 gives 12.5, 3.00 gives 3.
std::string FormatTrimmedFixed(float value, int decimals);
char* FormatTrimmedNumber(char* out, std::size_t size, int d, float x);
template <std::size_t N> char* FormatTrimmedNumber(char (&out)[N], int d, float x)
{
    return FormatTrimmedNumber(out, N, d, x);
}
std::string& FormatTrimmedString(std::string& out, int d, float x);

bool IsEven(std::int32_t n);
// 1, 0 or -1; a NaN gives -1.
float SignOf(float x);
float SafeAcos(float x);
float SafeAsin(float x);
float RoundHalfUpFloat(float x);
// x rounded to n decimals, halves away from zero; 0 stays 0. A value with
// no digits left beyond the n-th decimal comes back as it is.
float RoundFloat(float x, std::int32_t n);
double RoundDouble(double x, std::int32_t n);
// Polar angle in radians after rounding both coordinates half up to 0.001.
float AngleOfPoint(float x, float y);
// False for NaN or infinite input; true when equal or when the two differ by
// less than (max(|a|, |b|) + 2^e) * 2^-23, e the binary exponent of the
// larger (frexp): within a binade the old mantissa test, and values on the
// two sides of a power of two are compared by the same measure.
bool IsNearlyEqual(float a, float b);
// 10 gives 0, 50 and 100 give 1, 101 gives 2; 0.5 and 0.1 give -1, 0.01 -2.
// 0, NaN and infinities give 0.
std::int32_t DecimalExponent(double x);
// Fills L characters, '+' per set bit, '-' per clear bit, lowest bit first;
// no terminator.
char* BitString(std::uint32_t value, char* buffer, int length);
float PercentDifference(float a, float b, float threshold);
// q with 1 + q + ... + q^(n-1) = s / a by Newton steps from q = 1; 1 for
// n = 1; 0 without convergence in 100000 steps, for n < 1 or a = 0.
float SolveGeometricRatio(std::int32_t n, float a, float s);
// Polar angle of (x, y) on a cylinder of radius R about the z axis, from the
// arc sine of |y| / R by quadrant; coordinates below 1 % of R count as 0.
float CylinderAngle(float R, float x, float y);
// u = z and v = (pi/2 - angle) R: the arc length from the +y line, positive
// towards +x. Answers v; either output may be null.
float UnrollCylinderPoint(float R, float x, float y, float z, float* u, float* v);
