#include "Material.h"

#include <cstring>

#include "FileBlocks.h"

namespace {
constexpr std::int32_t NotGivenBits = 0x7FFFFFFF;
}

bool TMaterial::CheckModel(std::FILE*)
{
    return false;
}

void TMaterial::WriteDatRecords(std::FILE*, int)
{
}

void TMaterial::WriteToBuffer(char*& cursor) const
{
    WriteMemoryBlock(cursor, static_cast<const TMaterialValues*>(this), PackedSize);
}

void TMaterial::ReadFromBuffer(const char*& cursor)
{
    ReadMemoryBlock(cursor, static_cast<TMaterialValues*>(this), PackedSize);
    MatName[sizeof MatName - 1] = '\0';
}

void TMaterial::Assign(const TMaterial& other)
{
    *this = other;
}

void TMaterial::SetUndefined()
{
    // Every field of the image after the name is 4 bytes wide.
    auto* values = static_cast<TMaterialValues*>(this);
    std::memcpy(&values->MatDB, &NotGivenBits, 4);
    std::memset(MatName, 0, sizeof MatName);
    MatName[0] = '\n';
    char* first = reinterpret_cast<char*>(&values->MatType);
    const std::size_t count = (PackedSize - offsetof(TMaterialValues, MatType)) / 4;
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(first + 4 * i, &NotGivenBits, 4);
    PolymerFlag = NotGivenBits;
}

void TMaterial::CopyNameTo(char* destination, std::size_t size) const
{
    std::memset(destination, 0, size);
    const std::size_t length = strnlen(MatName, sizeof MatName);
    std::memcpy(destination, MatName, length < size ? length : size);
}

void TMaterial::TakeName(const char* source, std::size_t size)
{
    std::memset(MatName, 0, sizeof MatName);
    std::memcpy(MatName, source, size < sizeof MatName - 1 ? size : sizeof MatName - 1);
}
