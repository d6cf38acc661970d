// The eigenproblem solver of the suite's FE chain.
#include "FennickMain.h"

int main(int argc, char** argv) { return FennickMain(argc, argv); }
