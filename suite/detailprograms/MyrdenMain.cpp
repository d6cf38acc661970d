// The report program of the suite, as a stand-in for the detail table.
#include "DetailPrograms.h"

int main(int argc, char** argv) { return MyrdenMain(argc, argv); }
