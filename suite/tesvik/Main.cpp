// The static solver of the suite: a linear frame analysis of the pipeline.
#include <cstdio>

#include "TesvikMain.h"

int main(int argc, char** argv) { return TesvikMain(argc, argv, stdin, stdout); }
