/*
 * Passes the command line to KestruneMain and returns its result as the exit code.
 */
#include "Kestrune.h"

int main(int argc, char** argv)
{
    return KestruneMain(argc, argv);
}
