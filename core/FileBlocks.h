#pragma once
// Exact-size block transfer: on C file streams (throwing the program's texts),
// on a plain memory cursor (no bound test: the caller sized the memory), and on
// low-level descriptors (throwing the integer 0, as their callers expect).
// Memory reads are bounded only inside a CMemoryReadLimit.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

// n = 0 returns 0 without touching the stream; a short read throws
// "Ошибка при чтении файла!", a failed write "Ошибка при записи в файл".
std::size_t ReadFileBlock(std::FILE* stream, void* destination, std::size_t size);
std::size_t WriteFileBlock(std::FILE* stream, const void* source, std::size_t size);

// One value of a plain type, as ReadFileBlock and WriteFileBlock move it.
template <class T>
    requires std::is_trivially_copyable_v<T>
T ReadFileValue(std::FILE* stream)
{
    T value{};
    ReadFileBlock(stream, &value, sizeof value);
    return value;
}

template <class T>
    requires std::is_trivially_copyable_v<T>
void WriteFileValue(std::FILE* stream, const T& value)
{
    WriteFileBlock(stream, &value, sizeof value);
}

// Origin 0 start, 1 current, 2 end; the run-time seek result (0 on success).
int SeekStream(std::FILE* stream, std::int64_t offset, int origin);

// Bytes between the stream's position and its end, or -1 when the stream
// cannot tell (a pipe). Readers test counts from a file against it.
std::int64_t GetStreamRemaining(std::FILE* stream);

// Whether a count read from the stream is not negative and the rest of the
// stream can hold that many records of at least minSize bytes each. A stream
// that cannot tell its size passes on the sign test alone.
bool StreamCanHold(std::FILE* stream, std::int64_t count, std::int64_t minSize);

// A null stream is ignored.
void CloseStream(std::FILE* stream);

template <class B>
concept ByteCursorType = sizeof(B) == 1 && (std::is_integral_v<std::remove_const_t<B>> ||
                                            std::is_same_v<std::remove_const_t<B>, std::byte>);

// While a CMemoryReadLimit lives, memory reads on this thread stop at its end:
// a reader of untrusted bytes whose inner records trust their own counts
// then cannot run past the block.
class CMemoryReadLimit {
public:
    CMemoryReadLimit(const void* begin, std::size_t size);
    ~CMemoryReadLimit();
    CMemoryReadLimit(const CMemoryReadLimit&) = delete;
    CMemoryReadLimit& operator=(const CMemoryReadLimit&) = delete;
    // Throws "Не достаточная длина буфера" when a limit is set and the bytes
    // at the cursor pass it (or lie before its start).
    static void Check(const void* cursor, std::size_t size);
    // The bytes a reader may take at the cursor: available, cut at the
    // limit's end while one is set (0 when the cursor lies outside it).
    static std::size_t Available(const void* cursor, std::size_t available);

private:
    std::uintptr_t SavedBegin, SavedEnd;
};

// Copy size bytes at the cursor and advance it.
template <ByteCursorType B>
std::size_t ReadMemoryBlock(B*& cursor, void* destination, std::size_t size)
{
    CMemoryReadLimit::Check(cursor, size);
    if (size != 0)
        std::memcpy(destination, cursor, size);
    cursor += size;
    return size;
}

template <ByteCursorType B>
    requires(!std::is_const_v<B>)
std::size_t WriteMemoryBlock(B*& cursor, const void* source, std::size_t size)
{
    if (size != 0)
        std::memcpy(cursor, source, size);
    cursor += size;
    return size;
}

// Origin 0 start, 1 current, 2 end; the new position or -1.
std::int64_t SeekDescriptor(int descriptor, std::int64_t offset, int origin);
// Anything but exactly size bytes throws the integer 0.
std::size_t ReadDescriptorBlock(int descriptor, void* destination, std::size_t size);
std::size_t WriteDescriptorBlock(int descriptor, const void* source, std::size_t size);
