#include "DecimalText.h"

#include <cstdint>

namespace {
// A plain decimal cut into its digits and the power of ten that scales them.
struct TPlainDecimal {
    std::uint64_t Digits = 0;
    int Power = 0;
    bool Negative = false;
    const char* Stop = nullptr;
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits from p on into the value; answers the stop.
const char* TakeDigits(const char* p, const char* last, std::uint64_t& value)
{
    for (; p != last && IsDigit(*p); ++p)
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
    return p;
}

// False for a text the short way does not take: more than 19 digits, no
// digit, an exponent without digits or of more than four, "inf", "nan".
bool CutPlainDecimal(const char* p, const char* last, TPlainDecimal& cut)
{
    if (p != last && *p == '-') {
        cut.Negative = true;
        ++p;
    }
    std::uint64_t value = 0;
    const char* const whole = p;
    p = TakeDigits(p, last, value);
    std::ptrdiff_t digits = p - whole;
    int power = 0;
    if (p != last && *p == '.') {
        const char* const fraction = ++p;
        p = TakeDigits(p, last, value);
        digits += p - fraction;
        power = -static_cast<int>(p - fraction);
    }
    // Nineteen digits cannot overflow the value.
    if (digits == 0 || digits > 19)
        return false;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool negativePower = false;
        if (q != last && (*q == '+' || *q == '-')) {
            negativePower = *q == '-';
            ++q;
        }
        const char* const first = q;
        std::uint64_t exponent = 0;
        q = TakeDigits(q, last, exponent);
        if (q == first || q - first > 4)
            return false;
        power += negativePower ? -static_cast<int>(exponent) : static_cast<int>(exponent);
        p = q;
    }
    cut.Digits = value;
    cut.Power = value == 0 ? 0 : power;
    cut.Stop = p;
    return true;
}

template <class Real>
struct TLimits;

template <>
struct TLimits<double> {
    static constexpr std::uint64_t ExactDigits = std::uint64_t(1) << 53;
    static constexpr int ExactPower = 22;
    static constexpr double Tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
};

template <>
struct TLimits<float> {
    static constexpr std::uint64_t ExactDigits = std::uint64_t(1) << 24;
    static constexpr int ExactPower = 10;
    static constexpr float Tens[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
};

template <class Real>
std::from_chars_result Read(const char* first, const char* last, Real& value)
{
    using Limits = TLimits<Real>;
    TPlainDecimal cut;
    if (CutPlainDecimal(first, last, cut)) {
        // Trailing zeros go into the power: .500000000E+05 is 5 times 10^4.
        while (cut.Digits > Limits::ExactDigits && cut.Digits % 10 == 0) {
            cut.Digits /= 10;
            ++cut.Power;
        }
    }
    if (cut.Stop != nullptr && cut.Digits <= Limits::ExactDigits && cut.Power >= -Limits::ExactPower &&
        cut.Power <= Limits::ExactPower) {
        // Both factors are exact: the one operation rounds once.
        const Real digits = static_cast<Real>(cut.Digits);
        Real result = cut.Power >= 0 ? digits * Limits::Tens[cut.Power] : digits / Limits::Tens[-cut.Power];
        value = cut.Negative ? -result : result;
        return {cut.Stop, std::errc()};
    }
    return std::from_chars(first, last, value, std::chars_format::general);
}
} // namespace

std::from_chars_result ReadDecimal(const char* first, const char* last, double& value)
{
    return Read(first, last, value);
}

std::from_chars_result ReadDecimal(const char* first, const char* last, float& value)
{
    return Read(first, last, value);
}
