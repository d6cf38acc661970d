// Project files of releases up to 200408 are not read yet: such a file is
// refused, and the model that was open stays as it was.
#include "ProjectFile.h"

bool ReadOldestProjectLayout(TPipeline&, std::FILE*)
{
    return false;
}
