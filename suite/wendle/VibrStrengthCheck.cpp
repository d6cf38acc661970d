// Stand-in of the suite's vibration library wendle: it takes the packed
// vibration strength record of one side of a point and appends its verdict
// to the open report. Its rule is a simple one of its own: the largest
// vibration stress amplitude over the frequency steps must not exceed the
// endurance limit divided by its safety factor (SIGM1 / n_sig).
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "DescriptorLine.h"

namespace {

// Byte offsets in the block, capacity word included.
constexpr std::uint32_t NSigAt = 16;
constexpr std::uint32_t Sigm1At = 40;
constexpr std::uint32_t MeasurementCountAt = 48;
constexpr std::uint32_t StepCountAt = 52;
constexpr std::uint32_t HeadSize = 56;
constexpr std::uint64_t MeasurementSize = 28;
constexpr std::uint64_t StepSize = 36;
constexpr std::uint64_t ExtraStepSize = 40;

template <class T>
T Value(const unsigned char* block, std::uint64_t at)
{
    T value;
    std::memcpy(&value, block + at, sizeof value);
    return value;
}

// Three decimals with a point, whatever the process's locale.
const char* Fixed3(double x, char (&out)[48])
{
    const long long millis = std::llround(std::fabs(x) * 1000.0);
    std::snprintf(out, sizeof out, "%s%lld.%03lld", x < 0.0 && millis != 0 ? "-" : "", millis / 1000, millis % 1000);
    return out;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int CalcVibrStrength(int fd, const void* record)
{
    if (record == nullptr)
        return 0;
    const auto* block = static_cast<const unsigned char*>(record);
    const std::uint32_t capacity = Value<std::uint32_t>(block, 0);
    char line[320];
    if (capacity < HeadSize) {
        WriteLine(fd, "\t[Ошибка] Запись вибропрочности короче заголовка\n");
        return 0;
    }
    const std::int32_t m = Value<std::int32_t>(block, MeasurementCountAt);
    const std::int32_t n = Value<std::int32_t>(block, StepCountAt);
    if (m < 0 || n < 0 ||
        HeadSize + MeasurementSize * std::uint64_t(m) + (StepSize + ExtraStepSize) * std::uint64_t(n) + 4 > capacity) {
        std::snprintf(line, sizeof line, "\t[Ошибка] %d точек и %d шагов не помещаются в запись длиной %u\n", m, n,
                      capacity);
        WriteLine(fd, line);
        return 0;
    }
    if (m > 0) {
        std::snprintf(line, sizeof line, "\tТочек виброизмерений: %d\n", m);
        WriteLine(fd, line);
    }
    if (n == 0) {
        WriteLine(fd, "\tНет шагов по частоте: оценка не выполнена\n");
        return 0;
    }
    const float nSig = Value<float>(block, NSigAt);
    const float sigm1 = Value<float>(block, Sigm1At);
    if (!(nSig > 0.0f) || !(sigm1 > 0.0f)) {
        WriteLine(fd, "\tНе задан предел выносливости: оценка не выполнена\n");
        return 0;
    }
    const std::uint64_t steps = HeadSize + MeasurementSize * std::uint64_t(m);
    double largest = -1.0, frequency = 0.0;
    for (std::int32_t k = 0; k < n; ++k) {
        const std::uint64_t at = steps + StepSize * std::uint64_t(k);
        const double amplitude = std::fabs(Value<float>(block, at + 28));
        if (amplitude > largest) {
            largest = amplitude;
            frequency = Value<float>(block, at);
        }
    }
    const double allowable = double(sigm1) / double(nSig);
    char a[48], f[48], b[48];
    std::snprintf(line, sizeof line, "\tСтатическое напряжение %s МПа\n",
                  Fixed3(Value<float>(block, steps + 32), a));
    WriteLine(fd, line);
    std::snprintf(line, sizeof line, "\tНаибольшая амплитуда напряжений %s МПа при %s Гц, допускаемая %s МПа\n",
                  Fixed3(largest, a), Fixed3(frequency, f), Fixed3(allowable, b));
    WriteLine(fd, line);
    const bool passed = largest <= allowable;
    WriteLine(fd, passed ? "\tВибропрочность обеспечена\n" : "\tВибропрочность не обеспечена\n");
    return passed ? 1 : 0;
}
