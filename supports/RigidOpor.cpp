/*
 * Moves one field to or from the project file, as Writing says.
 */
#include "Support.h"

#include "FileBlocks.h"

void TFileValueWalk::Field(void* value, std::size_t size) const
{
    if (Writing)
        WriteFileBlock(File, value, size);
    else
        ReadFileBlock(File, value, size);
}
