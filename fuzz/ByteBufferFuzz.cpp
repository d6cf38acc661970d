// Untrusted bytes as a packed buffer: the first byte says how many operation
// codes follow, the rest is the block handed in from outside.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "ByteBuffer.h"
#include "TextError.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

template <class T>
void ReadValue(CByteBuffer& buffer)
{
    T value{};
    buffer.Read(value);
}

void Apply(CByteBuffer& buffer, std::uint8_t code)
{
    switch (code % 9) {
    case 0: ReadValue<std::uint8_t>(buffer); break;
    case 1: ReadValue<std::int32_t>(buffer); break;
    case 2: ReadValue<float>(buffer); break;
    case 3: ReadValue<double>(buffer); break;
    case 4: {
        std::string text;
        buffer.ReadString(text);
        break;
    }
    case 5: {
        char* text = nullptr;
        buffer.ReadString(text);
        Check(text != nullptr && std::strlen(text) <= buffer.GetCapacity());
        delete[] text;
        break;
    }
    case 6: {
        std::uint8_t bytes[64];
        buffer.ReadBytes(bytes, code / 9 % 65);
        break;
    }
    case 7: buffer.Rewind(); break;
    default: {
        struct TRecord {
            std::int32_t number;
            double value;
            char name[12];
        } record;
        buffer.Read(record);
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t codes = std::min<std::size_t>(data[0], size - 1);
    const std::uint8_t* block = data + 1 + codes;
    const std::size_t blockSize = size - 1 - codes;
    try {
        CByteBuffer buffer = CByteBuffer::FromUntrustedBytes(block, blockSize);
        Check(std::uint64_t{buffer.GetCapacity()} + CByteBuffer::kHeaderSize <= blockSize);
        for (std::size_t i = 0; i < codes; ++i) {
            const std::uint32_t cursor = buffer.GetCursor();
            try {
                Apply(buffer, data[1 + i]);
            } catch (const CTextError&) {
                // A refused read leaves the cursor where it was, past a string's length word at most.
                Check(buffer.GetCursor() == cursor || buffer.GetCursor() == cursor + 4);
            }
            Check(buffer.GetCursor() >= CByteBuffer::kHeaderSize);
            Check(std::uint64_t{buffer.GetCursor()} <= std::uint64_t{buffer.GetCapacity()} + CByteBuffer::kHeaderSize);
        }
    } catch (const CTextError&) {
        // Bytes whose capacity word claims more than they hold are refused.
    }
    return 0;
}
