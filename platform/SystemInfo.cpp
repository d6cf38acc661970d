#include "SystemInfo.h"

#include <cctype>
#include <sys/utsname.h>

TSystemRelease ParseSystemRelease(const char* text)
{
    TSystemRelease release;
    int* parts[] = {&release.major, &release.minor, &release.patch};
    const char* at = text ? text : "";
    for (int* part : parts) {
        if (!std::isdigit(static_cast<unsigned char>(*at)))
            break;
        long value = 0;
        while (std::isdigit(static_cast<unsigned char>(*at))) {
            // Saturate rather than overflow on an absurd number.
            if (value < 100000000)
                value = value * 10 + (*at - '0');
            ++at;
        }
        *part = int(value);
        if (*at != '.')
            break;
        ++at;
    }
    return release;
}

bool GetSystemRelease(TSystemRelease& release)
{
    struct utsname names {};
    if (::uname(&names) != 0) {
        release = TSystemRelease{};
        return false;
    }
    release = ParseSystemRelease(names.release);
    return true;
}
