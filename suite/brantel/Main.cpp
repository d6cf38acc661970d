// The accelerogram converter of the suite: response spectra from
// accelerograms and the broadening of spectra.
#include "BrantelFiles.h"

int main(int argc, char** argv) { return BrantelMain(argc, argv); }
