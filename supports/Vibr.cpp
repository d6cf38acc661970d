#include "Vibr.h"

#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DynLoadValues.h"
#include "FileBlocks.h"
#include "QuantityInfo.h"
#include "Section.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
// The scale and the bisector flag are in the record from this release on.
constexpr int FirstReleaseWithScale = 201911;

bool IsActionQuantity(const TQuantityInfo* quantity)
{
    return quantity != nullptr && (quantity->id == QuantityVibr || quantity->id == QuantityVibrSource);
}
} // namespace

TVibr::~TVibr() = default;

TElement* TVibr::CreateNew() const
{
    return new TVibr();
}

TElement* TVibr::Clone() const
{
    auto* copy = new TVibr();
    static_cast<TVibrData&>(*copy) = *this;
    return copy;
}

bool TVibr::ReadFromStream(std::FILE* file, int version)
{
    try {
        TVibrData read = *this;
        ReadFileBlock(file, &read.ActionNumber, sizeof read.ActionNumber);
        ReadFileBlock(file, &read.DirX, sizeof read.DirX);
        ReadFileBlock(file, &read.DirY, sizeof read.DirY);
        ReadFileBlock(file, &read.DirZ, sizeof read.DirZ);
        if (version >= FirstReleaseWithScale) {
            ReadFileBlock(file, &read.Scale, sizeof read.Scale);
            ReadFileBlock(file, &read.Bisector, sizeof read.Bisector);
        }
        static_cast<TVibrData&>(*this) = read;
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TVibr::WriteToStream(std::FILE* file, int version) const
{
    WriteFileBlock(file, &ActionNumber, sizeof ActionNumber);
    WriteFileBlock(file, &DirX, sizeof DirX);
    WriteFileBlock(file, &DirY, sizeof DirY);
    WriteFileBlock(file, &DirZ, sizeof DirZ);
    if (version >= FirstReleaseWithScale) {
        WriteFileBlock(file, &Scale, sizeof Scale);
        WriteFileBlock(file, &Bisector, sizeof Bisector);
    }
}

void TVibr::SaveToBuffer(char*& cursor) const
{
    WriteMemoryBlock(cursor, &ActionNumber, sizeof ActionNumber);
    WriteMemoryBlock(cursor, &DirX, sizeof DirX);
    WriteMemoryBlock(cursor, &DirY, sizeof DirY);
    WriteMemoryBlock(cursor, &DirZ, sizeof DirZ);
    WriteMemoryBlock(cursor, &Scale, sizeof Scale);
    WriteMemoryBlock(cursor, &Bisector, sizeof Bisector);
}

void TVibr::LoadFromBuffer(const char*& cursor)
{
    ReadMemoryBlock(cursor, &ActionNumber, sizeof ActionNumber);
    ReadMemoryBlock(cursor, &DirX, sizeof DirX);
    ReadMemoryBlock(cursor, &DirY, sizeof DirY);
    ReadMemoryBlock(cursor, &DirZ, sizeof DirZ);
    ReadMemoryBlock(cursor, &Scale, sizeof Scale);
    ReadMemoryBlock(cursor, &Bisector, sizeof Bisector);
}

void TVibr::AssignGiven(const TElement* other)
{
    const auto* source = dynamic_cast<const TVibr*>(other);
    if (source == nullptr)
        return;
    AssignLoadValueIfGiven(ActionNumber, source->ActionNumber);
    AssignLoadValueIfGiven(DirX, source->DirX);
    AssignLoadValueIfGiven(DirY, source->DirY);
    AssignLoadValueIfGiven(DirZ, source->DirZ);
    AssignLoadValueIfGiven(Scale, source->Scale);
    AssignLoadValueIfGiven(Bisector, source->Bisector);
}

void TVibr::MarkDifferences(const TElement* other)
{
    const auto* source = dynamic_cast<const TVibr*>(other);
    if (source == nullptr)
        return;
    MarkLoadValueIfDiffers(ActionNumber, source->ActionNumber);
    MarkLoadValueIfDiffers(DirX, source->DirX);
    MarkLoadValueIfDiffers(DirY, source->DirY);
    MarkLoadValueIfDiffers(DirZ, source->DirZ);
    MarkLoadValueIfDiffers(Scale, source->Scale);
    MarkLoadValueIfDiffers(Bisector, source->Bisector);
}

bool TVibr::IsSameClass(const TElement* other) const
{
    return dynamic_cast<const TVibr*>(other) != nullptr;
}

bool TVibr::MatchesGiven(const TElement* other) const
{
    const auto* source = dynamic_cast<const TVibr*>(other);
    return source != nullptr && LoadValuesEqual(ActionNumber, source->ActionNumber) &&
           LoadValuesEqual(DirX, source->DirX) && LoadValuesEqual(DirY, source->DirY) &&
           LoadValuesEqual(DirZ, source->DirZ) && LoadValuesEqual(Scale, source->Scale) &&
           LoadValuesEqual(Bisector, source->Bisector);
}

bool TVibr::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const auto* source = dynamic_cast<const TVibr*>(other);
    if (source == nullptr)
        return false;
    bool any = SnapshotLoadValueIfDiffers(ActionNumber, source->ActionNumber, undo);
    any = SnapshotLoadValueIfDiffers(DirX, source->DirX, undo) || any;
    any = SnapshotLoadValueIfDiffers(DirY, source->DirY, undo) || any;
    any = SnapshotLoadValueIfDiffers(DirZ, source->DirZ, undo) || any;
    any = SnapshotLoadValueIfDiffers(Scale, source->Scale, undo) || any;
    any = SnapshotLoadValueIfDiffers(Bisector, source->Bisector, undo) || any;
    return any;
}

bool TVibr::IsAtElbowMiddle() const
{
    return GetSection() != nullptr && GetSection()->IsElbowMiddle();
}

void TVibr::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "VIBRAFFECT,%d\n", GetPlaceNumber());
    FilePrintf(stream, "VAL,%d\n", ActionNumber);
    FilePrintf(stream, "SCALE,%G\n", static_cast<double>(Scale));
    if (IsAtElbowMiddle() && Bisector != 0)
        FilePrintf(stream, "BISECTOR,%d\n", Bisector);
    else
        FilePrintf(stream, "COS,%G,%G,%G\n", static_cast<double>(DirX), static_cast<double>(DirY),
                   static_cast<double>(DirZ));
    FilePrintf(stream, "END\n");
}

bool TVibr::ReadDatRecords(std::FILE* stream)
{
    TDatRecordLine line;
    while (line.ReadNext(stream)) {
        switch (line.GetKey()) {
        case DK_VAL:
            ActionNumber = line.NextInt();
            break;
        case DK_SCALE:
            Scale = static_cast<float>(line.NextReal());
            break;
        case DK_BISECTOR:
            Bisector = line.NextInt() != 0 ? 1 : 0;
            break;
        case DK_COS:
            DirX = static_cast<float>(line.NextReal());
            DirY = static_cast<float>(line.NextReal());
            DirZ = static_cast<float>(line.NextReal());
            break;
        case DK_END:
            return true;
        default:
            break;
        }
    }
    return false;
}

bool TVibr::CheckModel(std::FILE*, int)
{
    return true;
}

bool TVibr::IsUndefined() const
{
    return !IsLoadValueGiven(ActionNumber);
}

void TVibr::SetUndefined()
{
    MarkLoadValueNotGiven(ActionNumber);
}

char* TVibr::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (IsActionQuantity(quantity))
        return FormatActionNumber(ActionNumber, buffer, size);
    return TElement::FormatValue(quantity, buffer, size);
}

const char* TVibr::GetEditFormat(const TQuantityInfo* quantity) const
{
    if (IsActionQuantity(quantity))
        return FormatActionNumber(ActionNumber, EditText, sizeof EditText);
    return TElement::GetEditFormat(quantity);
}

bool TVibr::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    if (IsActionQuantity(quantity)) {
        ScanActionNumber(text, ActionNumber);
        return true;
    }
    return TElement::SetValue(quantity, text, number);
}
