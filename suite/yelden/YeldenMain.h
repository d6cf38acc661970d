#pragma once
#include <cstdio>

// The dynamic solver's program: command line, protocol, exit code.
int YeldenMain(int argc, char** argv, std::FILE* in, std::FILE* out);
