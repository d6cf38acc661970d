/*
 * Stores a table of vibration points with a text and converts both to one byte layout, used for
 * the file record and for the memory image. Each reader parses into local variables first and
 * replaces the description and points only when everything has been read, so a failed read leaves
 * the element as it was. Points are created through AppendPoint and dropped through DeletePoints,
 * which keeps ownership with the element.
 */
#include "VibrMeterage.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "DynLoadValues.h"
#include "FileBlocks.h"
#include "QuantityInfo.h"
#include "TextError.h"
#include "VibrAffect.h"

namespace {
constexpr char MeterageLabel[] = "Воиброизмерение";

} // namespace

TVibrMeterage::~TVibrMeterage()
{
    DeletePoints();
}

TElement* TVibrMeterage::CreateNew() const
{
    return new TVibrMeterage();
}

TElement* TVibrMeterage::Clone() const
{
    auto* copy = new TVibrMeterage();
    copy->Description = Description;
    // The copy gets point objects of its own, so either element can be deleted without touching
    // the other's list.
    copy->CopyPointsFrom(*this);
    return copy;
}

TVibrPoint* TVibrMeterage::AppendPoint()
{
    auto point = std::make_unique<TVibrPoint>();
    // The pointer is kept before release(), which empties the unique_ptr.
    TVibrPoint* listed = point.get();
    Append(point.release());
    return listed;
}

void TVibrMeterage::CopyPointsFrom(const CPointerList<TVibrPoint>& other)
{
    if (&other == this)
        return;
    // The values are gathered before DeletePoints runs, so running out of memory here still leaves
    // the old table.
    std::vector<TVibrPoint> copies;
    copies.reserve(static_cast<std::size_t>(other.GetCount()));
    for (const TVibrPoint* point : other)
        copies.push_back(*point);
    DeletePoints();
    for (const TVibrPoint& point : copies)
        *AppendPoint() = point;
}

void TVibrMeterage::DeletePoints()
{
    DeleteAll();
}

void TVibrMeterage::SetDescription(const char* text)
{
    // A std::string must not be assigned from a null pointer, so null is replaced first.
    Description = text != nullptr ? text : "";
}

bool TVibrMeterage::ReadFromStream(std::FILE* file, int)
{
    try {
        std::string description = ReadRecordText(file);
        std::int32_t count = 0;
        ReadFileBlock(file, &count, sizeof count);
        // The count comes from the file and is checked before it sizes the vector; a count of -1
        // would turn into the largest size_t.
        CheckRecordCount(file, count, sizeof(TVibrPoint));
        std::vector<TVibrPoint> points(static_cast<std::size_t>(count));
        for (TVibrPoint& point : points)
            ReadFileBlock(file, &point, sizeof point);
        Description = std::move(description);
        DeletePoints();
        for (const TVibrPoint& point : points)
            *AppendPoint() = point;
    } catch (const CTextError&) {
        // Only CTextError becomes false; other exceptions pass on to the caller.
        return false;
    }
    return true;
}

void TVibrMeterage::WriteToStream(std::FILE* file, int) const
{
    WriteRecordText(file, Description);
    const std::int32_t count = GetCount();
    WriteFileBlock(file, &count, sizeof count);
    for (const TVibrPoint* point : *this)
        WriteFileBlock(file, point, sizeof *point);
}

int TVibrMeterage::GetDataSize() const
{
    // The 8 is two 32-bit numbers, the text length and the point count. Five bytes of text and two
    // points give 8 + 5 + 56 = 69.
    return static_cast<int>(8 + Description.size() + sizeof(TVibrPoint) * static_cast<std::size_t>(GetCount()));
}

void TVibrMeterage::SaveToBuffer(char*& cursor) const
{
    const auto length = static_cast<std::int32_t>(Description.size());
    WriteMemoryBlock(cursor, &length, sizeof length);
    WriteMemoryBlock(cursor, Description.data(), Description.size());
    const std::int32_t count = GetCount();
    WriteMemoryBlock(cursor, &count, sizeof count);
    for (const TVibrPoint* point : *this)
        WriteMemoryBlock(cursor, point, sizeof *point);
}

void TVibrMeterage::LoadFromBuffer(const char*& cursor)
{
    // The length is unknown here, so the caller must supply a complete image.
    LoadFromBuffer(cursor, SIZE_MAX);
}

void TVibrMeterage::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    // Reading moves a local pointer; the caller's cursor advances only after the last point is
    // stored.
    const char* at = cursor;
    std::size_t left = available;
    std::string description = TakeImageText(at, left);
    // The loop below does not look at the bytes left, so the points' fit must be settled here.
    std::vector<TVibrPoint> points(TakeImageCount(at, left, sizeof(TVibrPoint)));
    for (TVibrPoint& point : points)
        ReadMemoryBlock(at, &point, sizeof point);
    Description = std::move(description);
    DeletePoints();
    for (const TVibrPoint& point : points)
        *AppendPoint() = point;
    cursor = at;
}

char* TVibrMeterage::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    return TElement::FormatValue(quantity, buffer, size);
}

const char* TVibrMeterage::GetEditFormat(const TQuantityInfo* quantity) const
{
    if (quantity != nullptr && quantity->id == QuantityVibrMeterage)
        return MeterageLabel;
    return TElement::GetEditFormat(quantity);
}

bool TVibrMeterage::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    return TElement::SetValue(quantity, text, number);
}
