#pragma once
// The program's body: "Tesvik \"<data file>\" <mode>". Exit 1000 after a
// normal run, 999 when "exit" arrives on standard input, 2 when the data
// file or the model is refused.
#include <cstdio>

int TesvikMain(int argc, char** argv, std::FILE* in, std::FILE* out);
