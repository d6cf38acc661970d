// The vibration solver of the suite: steady-state amplitudes under the
// harmonic loads, on the modes of the modal solver.
#include <cstdio>

#include "WarbeckMain.h"

int main(int argc, char** argv) { return WarbeckMain(argc, argv, stdin, stdout); }
