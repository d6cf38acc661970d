#pragma once
// The program's body: "Dorvik \"<data file>\" <uTrenOtrZaz>", or, from the
// hidden masses run, "Dorvik \"<data file>\" <modes> <uTrenOtrZaz>". Exit
// 1000 after a normal run, 999 when "exit" arrives on standard input (no
// files), 2 when the data file or the model is refused.
#include <cstdio>

int DorvikMain(int argc, char** argv, std::FILE* in, std::FILE* out);
