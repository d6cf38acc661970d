#include "PolyharmonicLoad.h"

#include "FileBlocks.h"
#include "TextError.h"

CPolyharmonicLoad::~CPolyharmonicLoad()
{
    ClearHarmonics();
    delete[] name;
}

void CPolyharmonicLoad::ClearHarmonics()
{
    harmonics.DeleteItems();
}

void CNodePolyharmonicLoad::WriteBinary(std::FILE* stream) const
{
    WriteFileBlock(stream, &kind, 4);
    WriteFileBlock(stream, &loadNumber, 4);
    WriteFileBlock(stream, factors, sizeof(factors));
}

bool CNodePolyharmonicLoad::ReadBinary(std::FILE* stream)
{
    try {
        ReadFileBlock(stream, &kind, 4);
        ReadFileBlock(stream, &loadNumber, 4);
        ReadFileBlock(stream, factors, sizeof(factors));
    } catch (const CTextError&) {
        return false;
    }
    return true;
}
