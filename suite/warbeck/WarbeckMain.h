#pragma once
#include <cstdio>

// The vibration solver's program: command line, protocol, exit code.
int WarbeckMain(int argc, char** argv, std::FILE* in, std::FILE* out);
