// The dynamic solver of the suite: time histories under the dynamic loads,
// on the modes of the modal solver.
#include <cstdio>

#include "YeldenMain.h"

int main(int argc, char** argv) { return YeldenMain(argc, argv, stdin, stdout); }
