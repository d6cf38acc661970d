/*
 * Converts texts between CP1251 and UTF-8, with kUpperHalf as the one table for both directions.
 * Going out, each byte from 0x80 up is looked up there and encoded by AppendUtf8. Coming in, each
 * UTF-8 sequence is checked and decoded, then FromCodePoint searches the same table backwards.
 * Input that cannot be converted yields '?' and the conversion goes on.
 */
#include "Cp1251.h"

#include <cstdint>

namespace {

// Code points of bytes 0x80..0xFF. 0x98 is unassigned and kept as the C1
// control U+0098 so that every byte survives a round trip.
const char16_t kUpperHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Three bytes are enough because the table's entries are 16-bit. 0x0410 becomes D0 90, 0x2116
// becomes E2 84 96.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char FromCodePoint(char32_t cp)
{
    if (cp < 0x80)
        return static_cast<char>(cp);
    // These 64 letters are contiguous in both encodings, 0x0410 to 0xC0 up to 0x044F to 0xFF, so
    // the search below needs only the table's first half.
    if (cp >= 0x0410 && cp <= 0x044F)
        return static_cast<char>(0xC0 + (cp - 0x0410));
    for (int i = 0; i < 64; ++i)
        if (kUpperHalf[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

std::string Cp1251ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        auto b = static_cast<std::uint8_t>(c);
        if (b < 0x80)
            out += c;
        else
            AppendUtf8(out, kUpperHalf[b - 0x80]);
    }
    return out;
}

std::string Utf8ToCp1251(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<std::uint8_t>(text[i]);
        // The lead byte tells how many bytes follow; -1 marks a stray continuation byte or a lead
        // of 0xF8 and above.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the text fails here, before any byte past the end is
        // read.
        bool ok = extra >= 0 && i + extra < text.size();
        // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes.
        char32_t cp = ok ? (extra == 0 ? b : (b & (0x3F >> extra))) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            auto cb = static_cast<std::uint8_t>(text[i + k]);
            ok = (cb & 0xC0) == 0x80;
            cp = (cp << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out += '?';
            // Only one byte is skipped, so a good character right after a broken lead byte is
            // still read.
            ++i;
            continue;
        }
        out += FromCodePoint(cp);
        i += 1 + extra;
    }
    return out;
}
