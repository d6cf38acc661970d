#pragma once
// The solvers' text data file beside the pipeline's members.
#include <cstdio>

// Whether the first line of the file is "DATA".
bool IsDatFile(const char* path);
