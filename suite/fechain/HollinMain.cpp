// Hollin -prjname "stem" -datname "model file" -feature n: the dynamics,
// vibration and seismic runs are not computed by this suite; it says so and
// fails, so the run ends with the program's error.
#include <cstdio>

#include "RunProtocol.h"

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    TRunProtocol protocol("Hollin");
    if (CommandOption(argc, argv, "-prjname").empty())
        return protocol.Fail(kRunBadCommandLine, "неверная командная строка");
    protocol.Steps(1);
    return protocol.Fail(kRunNotComputed,
                         "динамический расчёт (динамика, вибрация, сейсмика) этой сборкой не выполняется");
}
