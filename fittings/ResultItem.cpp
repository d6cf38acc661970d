// A result item: its caption, its file and buffer images, and the category
// families of its kind under each design norm.
#include "ResultItem.h"

#include <initializer_list>
#include <string>

#include "ByteBuffer.h"
#include "FileBlocks.h"
#include "TextError.h"

namespace {
bool OneOf(std::int32_t value, std::initializer_list<std::int32_t> values)
{
    for (const std::int32_t each : values)
        if (each == value)
            return true;
    return false;
}
} // namespace

// Under one norm no kind belongs to two of the five families, but the same kind changes family
// with the norm: kind 10 is a range under norm 0, damage under norm 3 and an amplitude under norm
// 2. Keep the sets of a norm disjoint when adding to them.
bool TResultItem::IsRangeCategory(std::int32_t norm) const
{
    if (norm == 0 || norm == 8)
        return OneOf(Kind, {3, 7, 8, 9, 10});
    if (norm == 1)
        return OneOf(Kind, {5, 10, 11, 12});
    if (norm == 302)
        return OneOf(Kind, {2, 9, 10, 11});
    return false;
}

bool TResultItem::IsCycleCountCategory(std::int32_t norm) const
{
    if (norm == 3)
        return OneOf(Kind, {4, 9, 11, 13});
    if (norm == 202)
        return OneOf(Kind, {5, 21, 22, 23});
    if (norm == 302)
        return OneOf(Kind, {3, 12, 13, 14});
    return false;
}

bool TResultItem::IsDamageCategory(std::int32_t norm) const
{
    if (norm == 3)
        return OneOf(Kind, {3, 8, 10, 12});
    if (norm == 4 || norm == 402)
        return OneOf(Kind, {3, 10, 11, 12});
    if (norm == 403 || norm == 404)
        return OneOf(Kind, {11, 22, 23, 24});
    return false;
}

bool TResultItem::IsAmplitudeCategory(std::int32_t norm) const
{
    if (norm == 0 || norm == 8)
        return OneOf(Kind, {4, 11, 12, 13});
    if (norm == 1)
        return OneOf(Kind, {6, 13, 14, 15});
    if (norm == 2)
        return OneOf(Kind, {5, 9, 10, 11});
    if (norm == 202)
        return OneOf(Kind, {3, 18, 19, 20});
    if (norm == 702)
        return Kind == 4;
    return false;
}

bool TResultItem::IsNeutralAxisCategory(std::int32_t norm) const
{
    return (norm == 4 || norm == 402) && OneOf(Kind, {1, 4, 5, 8});
}

// An empty text still counts as a given caption, while null clears both the text and the flag. A
// bracket without a text is ignored.
void TResultItem::SetCaption(const char* text, const char* bracket)
{
    CaptionGiven = text != nullptr;
    Caption = text != nullptr ? text : "";
    if (text != nullptr && bracket != nullptr)
        Caption += std::string(" (") + bracket + ")";
}

void TResultItem::Assign(const TResultItem& other)
{
    Kind = other.Kind;
    LoadIndex = other.LoadIndex;
    Caption = other.Caption;
    CaptionGiven = other.CaptionGiven;
}

// The caption goes out as a byte count and its bytes without a terminator. CaptionGiven is not
// stored, so an absent caption comes back from ReadFromStream as a given, empty one.
void TResultItem::WriteToStream(std::FILE* file) const
{
    WriteFileValue(file, Kind);
    WriteFileValue(file, LoadIndex);
    WriteFileValue(file, static_cast<std::uint32_t>(Caption.size()));
    WriteFileBlock(file, Caption.data(), Caption.size());
    WriteFileValue(file, PipeStress);
    WriteFileValue(file, PipeAllowable);
}

// Values go straight into the members, so after false the fields read before the failure already
// hold the new data.
bool TResultItem::ReadFromStream(std::FILE* file)
{
    try {
        Kind = ReadFileValue<std::int32_t>(file);
        LoadIndex = ReadFileValue<std::int32_t>(file);
        const std::uint32_t length = ReadFileValue<std::uint32_t>(file);
        // The length is compared with what is left in the file before the string is allocated,
        // since a damaged length could ask for up to 4 GB. A negative remainder skips this test.
        const std::int64_t remaining = GetStreamRemaining(file);
        if (remaining >= 0 && static_cast<std::int64_t>(length) > remaining)
            return false;
        std::string text(length, '\0');
        ReadFileBlock(file, text.data(), text.size());
        // Going through c_str ends the caption at the first zero byte.
        Caption = text.c_str();
        CaptionGiven = true;
        PipeStress = ReadFileValue<float>(file);
        PipeAllowable = ReadFileValue<float>(file);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TResultItem::PackToBuffer(CByteBuffer& buffer) const
{
    buffer.Write(Kind);
    buffer.Write(LoadIndex);
    buffer.WriteString(Caption);
    buffer.Write(PipeStress);
    buffer.Write(PipeAllowable);
}

// The reads must follow the order of PackToBuffer, as the image carries no field marks.
void TResultItem::UnpackFromBuffer(CByteBuffer& buffer)
{
    buffer.Read(Kind);
    buffer.Read(LoadIndex);
    Caption.clear();
    CaptionGiven = true;
    buffer.ReadString(Caption);
    buffer.Read(PipeStress);
    buffer.Read(PipeAllowable);
}
