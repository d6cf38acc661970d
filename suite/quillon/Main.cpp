// The seismic solver of the suite: response spectra on the modes of the
// modal solver.
#include <cstdio>

#include "QuillonMain.h"

int main(int argc, char** argv) { return QuillonMain(argc, argv, stdin, stdout); }
