// The collision program of the suite: pairs of runs that come too close.
#include "CollisionSearch.h"

int main(int argc, char** argv) { return ZelmorMain(argc, argv); }
