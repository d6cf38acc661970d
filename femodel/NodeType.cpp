/*
 * Handles node types: five decimal digits that form a solver code, plus a frame of twelve floats.
 * The binary pair stores and restores a type, while WriteSolverBlock prints its code line and then
 * walks the owner's nodes for those that refer to it. A type without an owner, such as one from
 * CreateNew or Clone, can still be stored but prints no nodes.
 */
#include "NodeType.h"

#include <algorithm>
#include <iterator>

#include "FileBlocks.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
// The record carries its number from this release on.
constexpr int kNumberedTypeVersion = 201306;
}

CNodeType::CNodeType(CGridModel* model) : owner(model) {}

CNodeType* CNodeType::CreateNew() const
{
    return new CNodeType(nullptr);
}

CNodeType* CNodeType::Clone() const
{
    auto* copy = new CNodeType(nullptr);
    copy->typeNumber = typeNumber;
    for (int i = 0; i < 5; ++i)
        copy->digits[i] = digits[i];
    return copy;
}

std::int32_t CNodeType::GetTypeCode() const
{
    std::int32_t code = 0;
    // Digits 6, 2, 0, 0, 0 build up as 6, 62, 620, 6200, 62000.
    for (std::int32_t digit : digits)
        code = code * 10 + digit;
    return code;
}

void CNodeType::WriteBinary(std::FILE* stream, int version) const
{
    // The comparison is strict, so a record of version 201306 itself has no number. ReadBinary
    // must use the same test, or the digits are read four bytes off.
    if (version > kNumberedTypeVersion)
        WriteFileBlock(stream, &typeNumber, 4);
    WriteFileBlock(stream, digits, sizeof(digits));
    WriteFileBlock(stream, frame, sizeof(frame));
}

bool CNodeType::ReadBinary(std::FILE* stream, int version)
{
    try {
        if (version > kNumberedTypeVersion)
            ReadFileBlock(stream, &typeNumber, 4);
        // The digits go through a local array so that a rejected record leaves the current ones
        // untouched; the number and frame may already have been replaced by then.
        std::int32_t read[5];
        ReadFileBlock(stream, read, sizeof(read));
        ReadFileBlock(stream, frame, sizeof(frame));
        // The words are the decimal digits of the type's code (the first its
        // DOF count); anything else cannot come from a node type.
        for (const std::int32_t digit : read)
            if (digit < 0 || digit > 9)
                return false;
        std::copy(std::begin(read), std::end(read), digits);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void CNodeType::WriteSolverBlock(std::FILE* stream) const
{
    // The default digits give 9900000 + 62000 = 9962000. A last digit of 0 prints the code alone,
    // without the frame rows.
    const int code = 9900000 + 10000 * digits[0] + 1000 * digits[1] + 100 * digits[2] + 10 * digits[3] + digits[4];
    if (digits[4] == 0) {
        FilePrintf(stream, "%d\n", code);
    } else {
        FilePrintf(stream, "%d %10.5G %10.5G %10.5G %10.5G %10.5G %10.5G\n", code, frame[0], frame[1], frame[2],
                   frame[3], frame[4], frame[5]);
        FilePrintf(stream, "%10.5G %10.5G %10.5G %10.5G %10.5G %10.5G\n", frame[6], frame[7], frame[8], frame[9],
                   frame[10], frame[11]);
    }
    if (owner == nullptr)
        return;
    for (const CGridNode* node : owner->nodes) {
        // Nodes are matched by the address of their type, not by its number, so a clone with the
        // same number claims none of them.
        if (node == nullptr || node->GetNodeType() != this)
            continue;
        FilePrintf(stream, "%5d", node->GetPosition());
        for (int i = 0; i < 3; ++i)
            WriteExpE(stream, 16, 9, node->coords[i]);
        // The second position is printed only from a first digit of 4 upwards, and only if it
        // differs from a default vector.
        if (digits[0] >= 4 && node->secondPosition != CVector3D()) {
            for (int i = 0; i < 3; ++i)
                WriteExpE(stream, 16, 9, node->secondPosition[i]);
        }
        FilePrintf(stream, "\n");
    }
}
