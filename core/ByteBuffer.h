#pragma once
// A length-checked byte block with a cursor. The block carries its capacity in
// its first 4 bytes, so the pointer alone can be handed to other modules.
// Values are stored as their raw little-endian image; a text as a uint32
// length and its characters. The buffer never grows by itself: a transfer past
// the block throws "Не достаточная длина буфера" and copies nothing.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "buffers hold little-endian images");

class CByteBuffer {
public:
    // Capacity 0 gives no block at all.
    explicit CByteBuffer(std::uint32_t capacity = 0);

    // Wraps a caller's block whose first word is its capacity; never frees it.
    // A template so that any pointer type binds and a literal 0 still means a capacity.
    template <class T>
        requires(!std::is_const_v<T>)
    explicit CByteBuffer(T* block) : m_Block(static_cast<std::uint8_t*>(static_cast<void*>(block))), m_Borrowed(true)
    {
    }

    // Copies bytes that came from outside into an owned buffer, refusing a
    // capacity word that claims more than the bytes given (throws the overflow text).
    static CByteBuffer FromUntrustedBytes(const void* data, std::size_t size);

    CByteBuffer(CByteBuffer&& other) noexcept;
    CByteBuffer& operator=(CByteBuffer&& other) noexcept;
    CByteBuffer(const CByteBuffer&) = delete;
    CByteBuffer& operator=(const CByteBuffer&) = delete;
    ~CByteBuffer();

    // Drops the content unless the capacity is already the asked one. A
    // borrowed buffer gets a block of its own; the caller's block is left alone.
    void Resize(std::uint32_t capacity);
    std::uint32_t GetCapacity() const;
    void Rewind() { m_Cursor = kHeaderSize; }
    std::uint8_t* GetData() const { return m_Block; }

    // Cursor counts from the block start, capacity word included.
    std::uint32_t GetCursor() const { return m_Cursor; }
    // Payload bytes left between the cursor and the end of the block.
    std::uint32_t GetRemaining() const;

    template <class T>
    void Write(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>, "only plain values go in a buffer");
        WriteBytes(&value, sizeof(T));
    }

    template <class T>
    void Read(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>, "only plain values come from a buffer");
        ReadBytes(&value, sizeof(T));
    }

    void WriteBytes(const void* source, std::uint32_t size);
    void ReadBytes(void* destination, std::uint32_t size);

    // A null text writes the length 0 alone.
    void WriteString(const char* text);
    void WriteString(const std::string& text);
    // Hands over a new zero-terminated array; the caller frees it with delete[].
    void ReadString(char*& text);
    void ReadString(std::string& text);

    static constexpr std::uint32_t kHeaderSize = 4;

private:
    // Throws before anything moves when size bytes do not fit at the cursor.
    void CheckRoom(std::uint64_t size) const;
    void ReadLength(std::uint32_t& length);
    void Release();

    std::uint8_t* m_Block = nullptr;
    std::uint32_t m_Cursor = kHeaderSize;
    bool m_Borrowed = false;
};
