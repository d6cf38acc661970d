// The detail program of the suite, as a stand-in that keeps the dimensions.
#include "DetailPrograms.h"

int main(int argc, char** argv) { return QuorranMain(argc, argv); }
