/*
 * Collects node numbers in a list that owns a heap copy of each, stores them as a count followed
 * by the values, and prints them in rows for the solver. Reading appends to what the group already
 * holds.
 */
#include "NumberGroup.h"

#include "FileBlocks.h"
#include "RecordIO.h"
#include "TextError.h"
#include "TextTools.h"

CNumberGroup::~CNumberGroup()
{
    numbers.DeleteItems();
}

void CNumberGroup::AddNumber(std::int32_t number)
{
    numbers.Append(new std::int32_t(number));
}

void CNumberGroup::WriteBinary(std::FILE* stream) const
{
    const std::int32_t count = numbers.GetCount();
    WriteFileBlock(stream, &count, 4);
    for (const std::int32_t* number : numbers)
        WriteFileBlock(stream, number, 4);
}

void CNumberGroup::ReadBinary(std::FILE* stream)
{
    std::int32_t count = 0;
    ReadFileBlock(stream, &count, 4);
    // Each number takes four bytes: a count the file cannot hold is refused
    // before the list grows.
    if (!CountFitsInFile(stream, count, 4))
        ThrowText("Ошибка при чтении файла!");
    // Numbers are appended as they are read, so those before a failed read stay in the group.
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t number = 0;
        ReadFileBlock(stream, &number, 4);
        AddNumber(number);
    }
}

void CRenumberGroup::WriteNumbers(std::FILE* stream) const
{
    int column = 0;
    for (const std::int32_t* number : numbers) {
        FilePrintf(stream, " %4d", *number);
        if (++column == 16) {
            FilePrintf(stream, "\n");
            column = 0;
        }
    }
    // Only a part-filled row still needs its line end: 20 numbers give rows of 16 and 4, while 32
    // give two full rows and no blank line.
    if (column != 0)
        FilePrintf(stream, "\n");
}
