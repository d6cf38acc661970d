// The CAD converter of the suite.
#include "DxfDrawing.h"

int main(int argc, char** argv) { return LurkamMain(argc, argv); }
