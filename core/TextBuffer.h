#pragma once
// Bounded copy into a caller's character buffer: the text tools that write
// into a buffer go through it, so a text that does not fit is refused with
// the buffer-length error instead of running past the buffer.
#include <cstddef>
#include <string_view>

// Copies the text and its terminator into dest[0..size); throws CTextError
// "Не достаточная длина буфера" when text.size() + 1 > size.
char* CopyToBuffer(std::string_view text, char* dest, std::size_t size);
