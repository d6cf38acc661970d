// Narvel: the properties of a beam cross-section into the caller's file.
#include "NarvelWindow.h"

int main(int argc, char** argv)
{
    return NarvelMain(argc, argv);
}
