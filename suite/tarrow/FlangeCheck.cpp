// Stand-in of the suite's flange library tarrow: it takes the packed
// connection record of one joint, appends its findings for the joint to the
// open listing and counts them. Its strength rule is a simple one of its own:
// the bolts' yield force must hold the gasket's compression force.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "DescriptorLine.h"

namespace {

// Words of the packed record (after the capacity word): connection 8,
// two flanges 39 each, washers 6, gasket 27, bolts 28, loads 39.
constexpr std::uint32_t RecordWords = 186;
constexpr std::uint32_t GasketAt = 8 + 39 + 39 + 6;
constexpr std::uint32_t BoltsAt = GasketAt + 27;
constexpr std::uint32_t WholeAt = 8;

struct TRecordView {
    const unsigned char* Words;
    float Real(std::uint32_t at, int n) const
    {
        float value;
        std::memcpy(&value, Words + 4 * (at + n - 1), 4);
        return value;
    }
    std::int32_t Int(std::uint32_t at, int n) const
    {
        std::int32_t value;
        std::memcpy(&value, Words + 4 * (at + n - 1), 4);
        return value;
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) unsigned char CheckFlangeSudprom(int fd, int run, int section,
                                                                                   const void* record, int* errors,
                                                                                   int* warnings)
{
    if (record == nullptr || errors == nullptr || warnings == nullptr)
        return 0;
    char line[256];
    std::uint32_t capacity;
    std::memcpy(&capacity, record, 4);
    if (capacity < 4 + 4 * RecordWords) {
        std::snprintf(line, sizeof line, "[Ошибка] Участок %d, сечение %d: короткая запись фланцевого соединения\n", run,
                      section);
        WriteLine(fd, line);
        ++*errors;
        return 0;
    }
    const TRecordView view{static_cast<const unsigned char*>(record) + 4};
    std::snprintf(line, sizeof line, "Фланцевое соединение: участок %d, сечение %d\n", run, section);
    WriteLine(fd, line);
    bool passed = true;
    const std::int32_t bolts = view.Int(WholeAt, 6);
    const float innerRadius = view.Real(GasketAt, 2);
    const float outerRadius = view.Real(GasketAt, 3);
    if (bolts <= 0) {
        WriteLine(fd, "[Ошибка] Не задано количество болтов/шпилек\n");
        ++*errors;
        passed = false;
    }
    if (!(outerRadius > innerRadius) || !(innerRadius >= 0.0f)) {
        WriteLine(fd, "[Ошибка] Наружный радиус прокладки не больше внутреннего\n");
        ++*errors;
        passed = false;
    }
    if (!passed)
        return 0;
    // Gasket force: seating pressure on the ring; bolt force: yield at the
    // design temperature over the design diameter's area (or the thread's).
    const double pi = 3.14159265358979;
    const double gasketForce =
        view.Real(GasketAt, 14) * pi * (double(outerRadius) * outerRadius - double(innerRadius) * innerRadius);
    float diameter = view.Real(BoltsAt, 12);
    if (!(diameter > 0.0f))
        diameter = view.Real(BoltsAt, 13);
    const double boltForce = bolts * view.Real(BoltsAt, 8) * pi * double(diameter) * diameter / 4.0;
    if (!(boltForce >= gasketForce)) {
        std::snprintf(line, sizeof line,
                      "[Ошибка] Усилие болтов %.6G Н меньше усилия обжатия прокладки %.6G Н\n", boltForce,
                      gasketForce);
        WriteLine(fd, line);
        ++*errors;
        return 0;
    }
    if (boltForce < 1.2 * gasketForce) {
        WriteLine(fd, "[Предупреждение] Запас по усилию болтов меньше 20%\n");
        ++*warnings;
    }
    return 1;
}
