// The modal solver of the suite: natural frequencies and mode shapes of the
// pipeline as a frame with lumped masses.
#include <cstdio>

#include "DorvikMain.h"

int main(int argc, char** argv) { return DorvikMain(argc, argv, stdin, stdout); }
