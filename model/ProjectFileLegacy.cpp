// The layouts of the earliest releases: whole project files up to 201002 and
// run records up to 201605. Their readers and writers live with the older
// generations of the file; until they are here, such files are refused and
// such releases are not offered for saving, so nothing is written that could
// not be read back.
#include "ProjectFile.h"

bool ReadOldestProjectLayout(TPipeline&, std::FILE*)
{
    return false;
}

bool ReadIntermediateProjectLayout(TPipeline&, std::FILE*)
{
    return false;
}

bool WriteIntermediateProjectLayout(const TPipeline&, std::FILE*, int)
{
    return false;
}

bool ReadOldRunRecord(TSuperElement&, std::FILE*, int)
{
    return false;
}

bool WriteOldRunRecord(const TSuperElement&, std::FILE*, int)
{
    return false;
}

bool CanWriteOldLayouts()
{
    return false;
}
