/*
 * Keeps six floats for a node, with FLT_MAX as the marker of a free degree of freedom, and turns
 * them into the solver's constraint mask or a raw block of 24 bytes. The setters count from 1,
 * while the query and the array itself count from 0.
 */
#include "NodeDofValues.h"

#include "FileBlocks.h"
#include "TextError.h"

CNodeDofValues::CNodeDofValues(CGridNode* node, float initial) : node(node)
{
    for (float& value : values)
        value = initial;
}

bool CNodeDofValues::SetValue(int index, float value)
{
    if (index < 1 || index > 6)
        return false;
    values[index - 1] = value;
    return true;
}

bool CNodeDofValues::FreeValue(int index)
{
    return SetValue(index, FLT_MAX);
}

bool CNodeDofValues::AllFree() const
{
    for (float value : values)
        if (value != FLT_MAX)
            return false;
    return true;
}

bool CNodeDofValues::HasValue(int index) const
{
    if (index < 0 || index > 5)
        return false;
    // A DOF fixed at 0 answers false here, though BuildConstraintMask gives it '1'.
    return values[index] != FLT_MAX && values[index] != 0.0f;
}

bool CNodeDofValues::Differs(const float other[6]) const
{
    for (int i = 0; i < 6; ++i)
        if (values[i] != other[i])
            return true;
    return false;
}

void CNodeDofValues::BuildConstraintMask(int dofCount, char mask[7]) const
{
    // Fewer DOFs fill the last places: the solver reads the mask right-aligned.
    const int used = dofCount >= 6 ? 6 : (dofCount >= 3 ? 3 : 1);
    // Counts of 4 and 5 are treated as 3, and 2 as 1. With dofCount 3 and values 0, FLT_MAX, 5 the
    // mask is "000101".
    for (int i = 0; i < 6 - used; ++i)
        mask[i] = '0';
    for (int i = 0; i < used; ++i)
        mask[6 - used + i] = values[i] != FLT_MAX ? '1' : '0';
    mask[6] = '\0';
}

void CNodeDofValues::WriteBinary(std::FILE* stream) const
{
    WriteFileBlock(stream, values, sizeof(values));
}

bool CNodeDofValues::ReadBinary(std::FILE* stream)
{
    try {
        ReadFileBlock(stream, values, sizeof(values));
    } catch (const CTextError&) {
        return false;
    }
    return true;
}
