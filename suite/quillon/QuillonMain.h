#pragma once
#include <cstdio>

// The seismic solver's program: command line, protocol, exit code.
int QuillonMain(int argc, char** argv, std::FILE* in, std::FILE* out);
