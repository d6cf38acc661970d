// Writes the example project: make_example PATH
#include <cstdio>

#include "ExampleProject.h"
#include "TextError.h"
#include "UnitTables.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_example PATH\n");
        return 2;
    }
    // The unit groups are set up before the project is built and written, since the writer called
    // below does not do it itself.
    InitPipelineUnitGroups();
    try {
        if (WriteExampleProject(argv[1]))
            return 0;
    } catch (const CTextError& error) {
        std::fprintf(stderr, "make_example: %s\n", error.what());
    }
    // Reached when the writer returns false and also after a caught text error, so a thrown
    // failure prints two lines; both end with exit code 1, a wrong argument count with 2.
    std::fprintf(stderr, "make_example: cannot write %s\n", argv[1]);
    return 1;
}
