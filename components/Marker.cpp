/*
 * Keeps a marker's name and moves it through files, memory buffers, text fields and undo records.
 * Both binary forms are a 32-bit length and the bytes of the name, so the writers, the readers and
 * GetDataSize have to change together. The writers and comparisons go through NameOf, which makes
 * a missing name an empty text, whereas HasName and MatchesText look at the pointer and match
 * nothing when there is no name.
 */
#include "Marker.h"

#include <cctype>
#include <new>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include "CaseTables.h"
#include "FileBlocks.h"
#include "QuantityInfo.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
constexpr std::uint32_t MarkerQuantity = 1592;
// Names are read in pieces, so that a length from a stream that cannot tell
// its size allocates no more than the bytes that really come.
constexpr std::size_t ReadPiece = 4096;

const char* NameOf(const TElement* element)
{
    const char* text = element->GetName();
    return text != nullptr ? text : "";
}
} // namespace

TElement* TMarker::Clone() const
{
    auto* copy = new TMarker();
    copy->CopyValues(*this);
    return copy;
}

// SetName runs only after the last piece has arrived, so a bad length, a failed read or a lack of
// memory returns false and leaves the old name.
bool TMarker::ReadFromStream(std::FILE* file, int)
{
    try {
        std::int32_t length = 0;
        ReadFileBlock(file, &length, sizeof length);
        if (length < 0)
            return false;
        // A negative result means the stream cannot tell its size; the length is then not
        // compared, and the piecewise reading below limits the memory instead.
        const std::int64_t remaining = GetStreamRemaining(file);
        if (remaining >= 0 && length > remaining)
            return false;
        std::string text;
        // A length of 10000 is read as 4096, 4096 and 1808 bytes, the text growing before each
        // piece.
        for (std::size_t left = static_cast<std::size_t>(length); left > 0;) {
            const std::size_t piece = left < ReadPiece ? left : ReadPiece;
            const std::size_t at = text.size();
            text.resize(at + piece);
            ReadFileBlock(file, text.data() + at, piece);
            left -= piece;
        }
        SetName(text.c_str());
    } catch (const CTextError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void TMarker::WriteToStream(std::FILE* file, int) const
{
    const std::int32_t length = static_cast<std::int32_t>(std::strlen(NameOf(this)));
    WriteFileBlock(file, &length, sizeof length);
    WriteFileBlock(file, NameOf(this), static_cast<std::size_t>(length));
}

// Must equal what SaveToBuffer writes: the name "abc" takes 4 + 3 = 7 bytes.
int TMarker::GetDataSize() const
{
    return 4 + static_cast<int>(std::strlen(NameOf(this)));
}

void TMarker::SaveToBuffer(char*& cursor) const
{
    const std::int32_t length = static_cast<std::int32_t>(std::strlen(NameOf(this)));
    WriteMemoryBlock(cursor, &length, sizeof length);
    WriteMemoryBlock(cursor, NameOf(this), static_cast<std::size_t>(length));
}

void TMarker::LoadFromBuffer(const char*& cursor)
{
    std::int32_t length = 0;
    ReadMemoryBlock(cursor, &length, sizeof length);
    // There is no result to report a failure with, so a negative length is taken as an empty name.
    if (length < 0)
        length = 0;
    // Checked before the string is made: the length comes from the bytes.
    CMemoryReadLimit::Check(cursor, static_cast<std::size_t>(length));
    std::string text(static_cast<std::size_t>(length), '\0');
    ReadMemoryBlock(cursor, text.data(), text.size());
    SetName(text.c_str());
}

// An empty name in the other marker does not overwrite this one.
void TMarker::AssignGiven(const TElement* other)
{
    if (IsSameClass(other) && !other->IsNameEmpty())
        SetName(other->GetName());
}

void TMarker::MarkDifferences(const TElement* other)
{
    if (IsSameClass(other) && std::strcmp(NameOf(this), NameOf(other)) != 0)
        SetName("");
}

// The exact class is compared, so a derived class does not match. Null is ruled out first because
// typeid on a null pointer's target throws.
bool TMarker::IsSameClass(const TElement* other) const
{
    return other != nullptr && typeid(*other) == typeid(*this);
}

bool TMarker::MatchesGiven(const TElement* other) const
{
    return IsSameClass(other) && std::strcmp(NameOf(this), NameOf(other)) == 0;
}

bool TMarker::ApplyGiven(const TElement*, TUndoRecord*, int)
{
    return false;
}

void* TMarker::GetValuePtr(const TQuantityInfo* quantity, int index)
{
    if (quantity != nullptr && quantity->id == MarkerQuantity)
        return name;
    return TElement::GetValuePtr(quantity, index);
}

char* TMarker::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (size == 0)
        return buffer;
    const char* text = quantity != nullptr && quantity->id == MarkerQuantity ? NameOf(this) : "";
    std::size_t n = std::strlen(text);
    // Longer names are cut to leave room for the terminator: "Marker" in a buffer of 6 becomes
    // "Marke".
    if (n > size - 1)
        n = size - 1;
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return buffer;
}

bool TMarker::SetValue(const TQuantityInfo* quantity, const char* text, const void*)
{
    if (quantity != nullptr && quantity->id == MarkerQuantity)
        SetName(text != nullptr ? text : "");
    return false;
}

bool TMarker::AssignValue(const TQuantityInfo* quantity, TElement* source, TUndoRecord* undo)
{
    if (quantity == nullptr || quantity->id != MarkerQuantity)
        return TElement::AssignValue(quantity, source, undo);
    if (source == nullptr || source == this || source->GetKindCode() != GetKindCode() || !quantity->IsValueGiven())
        return false;
    const char* text = NameOf(source);
    // Equal names still return true but add no undo entry. The entry is made before SetName, while
    // the old name is still in place.
    if (std::strcmp(NameOf(this), text) != 0) {
        if (undo != nullptr)
            undo->AddTextChange(this, UndoAllFlags);
        SetName(text);
    }
    return true;
}

bool TMarker::HasName(const char* text) const
{
    return name != nullptr && text != nullptr && std::strcmp(name, text) == 0;
}

namespace {
// Letters of the code page count as well as Latin letters and digits.
bool IsWordChar(char c)
{
    // The cast is needed because isalnum is undefined for negative values, which a signed char
    // above 127 would give.
    return std::isalnum(static_cast<unsigned char>(c)) || CharToUpper(c) != CharToLower(c);
}
} // namespace

bool TMarker::MatchesText(const char* text, bool matchCase, bool wholeWord) const
{
    if (name == nullptr || text == nullptr)
        return false;
    // Copies, because StrToUpper changes its text in place. The terminator is copied too, so
    // subject[end] below can be read even when the match ends the name.
    std::vector<char> subject(name, name + std::strlen(name) + 1);
    std::vector<char> pattern(text, text + std::strlen(text) + 1);
    if (!matchCase) {
        StrToUpper(subject.data());
        StrToUpper(pattern.data());
    }
    const char* found = std::strstr(subject.data(), pattern.data());
    if (found == nullptr)
        return false;
    if (!wholeWord)
        return true;
    // Only the first occurrence is looked at.
    const std::size_t at = static_cast<std::size_t>(found - subject.data());
    const std::size_t end = at + std::strlen(pattern.data());
    if (at > 0 && IsWordChar(subject[at - 1]))
        return false;
    return subject[end] == '\0' || !IsWordChar(subject[end]);
}
