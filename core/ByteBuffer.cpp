/*
 * Moves raw values and length-prefixed texts through a heap block whose first 4 bytes hold its
 * capacity. The cursor starts at 4 and may go up to capacity + 4. Transfers pass CheckRoom before
 * copying and then advance the cursor. Reads and writes share it, so reading back what was written
 * takes a Rewind first.
 */
#include "ByteBuffer.h"

#include <utility>

#include "TextError.h"

namespace {

const char kShortBuffer[] = "Не достаточная длина буфера";

std::uint8_t* NewBlock(std::uint32_t capacity)
{
    // The capacity counts the payload alone: 10 allocates 14 bytes. The payload is left
    // uninitialised.
    auto* block = new std::uint8_t[std::size_t(capacity) + CByteBuffer::kHeaderSize];
    std::memcpy(block, &capacity, sizeof capacity);
    return block;
}

std::uint32_t CapacityOf(const std::uint8_t* block)
{
    // No block reads as capacity 0, so the room checks need no null test of their own.
    std::uint32_t capacity = 0;
    if (block)
        std::memcpy(&capacity, block, sizeof capacity);
    return capacity;
}

} // namespace

CByteBuffer::CByteBuffer(std::uint32_t capacity)
{
    if (capacity != 0)
        m_Block = NewBlock(capacity);
}

CByteBuffer CByteBuffer::FromUntrustedBytes(const void* data, std::size_t size)
{
    if (!data || size < kHeaderSize)
        ThrowText(kShortBuffer);
    std::uint32_t capacity = 0;
    std::memcpy(&capacity, data, sizeof capacity);
    // A claim of 10 needs 14 bytes, and bytes beyond that are ignored. In 32 bits 0xFFFFFFFF + 4
    // would wrap to 3 and pass.
    if (std::uint64_t(capacity) + kHeaderSize > size)
        ThrowText(kShortBuffer);
    CByteBuffer buffer;
    // Even capacity 0 keeps its 4-byte block, as the bytes had it.
    buffer.m_Block = NewBlock(capacity);
    std::memcpy(buffer.m_Block + kHeaderSize, static_cast<const std::uint8_t*>(data) + kHeaderSize, capacity);
    return buffer;
}

// The source becomes an empty buffer that can be used again; the borrowed flag travels with the
// block, so who frees it does not change.
CByteBuffer::CByteBuffer(CByteBuffer&& other) noexcept
    : m_Block(std::exchange(other.m_Block, nullptr)), m_Cursor(std::exchange(other.m_Cursor, kHeaderSize)),
      m_Borrowed(std::exchange(other.m_Borrowed, false))
{
}

CByteBuffer& CByteBuffer::operator=(CByteBuffer&& other) noexcept
{
    if (this != &other) {
        Release();
        m_Block = std::exchange(other.m_Block, nullptr);
        m_Cursor = std::exchange(other.m_Cursor, kHeaderSize);
        m_Borrowed = std::exchange(other.m_Borrowed, false);
    }
    return *this;
}

CByteBuffer::~CByteBuffer() { Release(); }

// Clears the pointer alone; callers that go on using the buffer must set the cursor and the
// borrowed flag themselves.
void CByteBuffer::Release()
{
    if (!m_Borrowed)
        delete[] m_Block;
    m_Block = nullptr;
}

void CByteBuffer::Resize(std::uint32_t capacity)
{
    // An equal capacity keeps the cursor and a borrowed block as they are.
    if (m_Block ? CapacityOf(m_Block) == capacity : capacity == 0)
        return;
    // Allocated before the old block is released, so a failed allocation leaves the buffer as it
    // was.
    std::uint8_t* block = NewBlock(capacity);
    Release();
    m_Block = block;
    m_Borrowed = false;
    m_Cursor = kHeaderSize;
}

std::uint32_t CByteBuffer::GetCapacity() const { return CapacityOf(m_Block); }

std::uint32_t CByteBuffer::GetRemaining() const
{
    std::uint64_t end = std::uint64_t(GetCapacity()) + kHeaderSize;
    // Capacity 10 with the cursor at 8 leaves 14 - 8 = 6.
    return m_Cursor >= end ? 0 : std::uint32_t(end - m_Cursor);
}

void CByteBuffer::CheckRoom(std::uint64_t size) const
{
    // 64-bit so that neither the cursor nor a length from outside can wrap.
    if (std::uint64_t(m_Cursor) + size > std::uint64_t(GetCapacity()) + kHeaderSize)
        ThrowText(kShortBuffer);
}

void CByteBuffer::WriteBytes(const void* source, std::uint32_t size)
{
    CheckRoom(size);
    // With size 0 the source or the block may be null, which memcpy does not accept.
    if (size != 0)
        std::memcpy(m_Block + m_Cursor, source, size);
    m_Cursor += size;
}

void CByteBuffer::ReadBytes(void* destination, std::uint32_t size)
{
    CheckRoom(size);
    if (size != 0)
        std::memcpy(destination, m_Block + m_Cursor, size);
    m_Cursor += size;
}

void CByteBuffer::WriteString(const char* text)
{
    std::size_t length = text ? std::strlen(text) : 0;
    // Length and characters are checked together, so a text that does not fit leaves no lone
    // length behind. Passing also proves that the length fits in 32 bits.
    CheckRoom(std::uint64_t(sizeof(std::uint32_t)) + length);
    auto length32 = std::uint32_t(length);
    WriteBytes(&length32, sizeof length32);
    WriteBytes(text, length32);
}

// Goes by size(), so zero bytes inside the text are kept, where the pointer version stops at the
// first.
void CByteBuffer::WriteString(const std::string& text)
{
    CheckRoom(std::uint64_t(sizeof(std::uint32_t)) + text.size());
    auto length32 = std::uint32_t(text.size());
    WriteBytes(&length32, sizeof length32);
    WriteBytes(text.data(), length32);
}

void CByteBuffer::ReadLength(std::uint32_t& length)
{
    ReadBytes(&length, sizeof length);
    // The length came from the bytes: test it before allocating for it.
    CheckRoom(length);
}

void CByteBuffer::ReadString(char*& text)
{
    std::uint32_t length = 0;
    ReadLength(length);
    char* result = new char[std::size_t(length) + 1];
    // ReadLength has already checked this many bytes, so the read cannot throw and lose the new
    // array.
    ReadBytes(result, length);
    result[length] = '\0';
    text = result;
}

void CByteBuffer::ReadString(std::string& text)
{
    std::uint32_t length = 0;
    ReadLength(length);
    // Copied out before text is touched: a failed allocation leaves the caller's string unchanged.
    std::string result(reinterpret_cast<const char*>(m_Block + m_Cursor), length);
    m_Cursor += length;
    text = std::move(result);
}
