#include "PointResult.h"

#include <cfloat>

#include "FileBlocks.h"
#include "TextError.h"

void CPointResult::InitPointResultFields()
{
    transient = 0;
    for (float& v : position)
        v = 0.0f;
    for (float& v : axes)
        v = 0.0f;
    for (float& v : tensor)
        v = 0.0f;
    accumulated = 0.0f;
    maximum = 0.0f;
    for (char& c : signs)
        c = '+';
}

void InitPointResult(CPointResult& record)
{
    record.InitPointResultFields();
}

void CPointResult::ResetMaximum()
{
    maximum = -FLT_MAX;
    for (char& c : signs)
        c = '+';
}

void CPointResult::ClearTensor()
{
    for (float& v : tensor)
        v = 0.0f;
    accumulated = 0.0f;
}

void CPointResult::WriteBinary(std::FILE* stream) const
{
    WriteFileBlock(stream, position, sizeof(position));
    WriteFileBlock(stream, axes, sizeof(axes));
}

bool CPointResult::ReadBinary(std::FILE* stream)
{
    try {
        ReadFileBlock(stream, position, sizeof(position));
        ReadFileBlock(stream, axes, sizeof(axes));
    } catch (const CTextError&) {
        return false;
    }
    return true;
}
