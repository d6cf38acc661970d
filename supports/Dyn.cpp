#include "Dyn.h"

#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DynAffect.h"
#include "DynLoadValues.h"
#include "FileBlocks.h"
#include "Pipeline.h"
#include "QuantityInfo.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
// The scales are in the record from this release on.
constexpr int FirstReleaseWithScales = 201911;

bool IsActionQuantity(const TQuantityInfo* quantity)
{
    return quantity != nullptr && (quantity->id == QuantityDyn || quantity->id == QuantityDynSource);
}
} // namespace

TDyn::~TDyn() = default;

TElement* TDyn::CreateNew() const
{
    return new TDyn();
}

TElement* TDyn::Clone() const
{
    auto* copy = new TDyn();
    static_cast<TDynData&>(*copy) = *this;
    return copy;
}

bool TDyn::ReadFromStream(std::FILE* file, int version)
{
    try {
        TDynData read = *this;
        ReadFileBlock(file, &read.ActionNumber, sizeof read.ActionNumber);
        if (version >= FirstReleaseWithScales) {
            float scales[3];
            ReadFileBlock(file, scales, sizeof scales);
            read.ScaleX = scales[0];
            read.ScaleY = scales[1];
            read.ScaleZ = scales[2];
        }
        static_cast<TDynData&>(*this) = read;
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TDyn::WriteToStream(std::FILE* file, int version) const
{
    WriteFileBlock(file, &ActionNumber, sizeof ActionNumber);
    if (version >= FirstReleaseWithScales) {
        const float scales[3] = {ScaleX, ScaleY, ScaleZ};
        WriteFileBlock(file, scales, sizeof scales);
    }
}

void TDyn::SaveToBuffer(char*& cursor) const
{
    WriteMemoryBlock(cursor, &ActionNumber, sizeof ActionNumber);
    const float scales[3] = {ScaleX, ScaleY, ScaleZ};
    WriteMemoryBlock(cursor, scales, sizeof scales);
}

void TDyn::LoadFromBuffer(const char*& cursor)
{
    ReadMemoryBlock(cursor, &ActionNumber, sizeof ActionNumber);
    float scales[3];
    ReadMemoryBlock(cursor, scales, sizeof scales);
    ScaleX = scales[0];
    ScaleY = scales[1];
    ScaleZ = scales[2];
}

void TDyn::AssignGiven(const TElement* other)
{
    const auto* source = dynamic_cast<const TDyn*>(other);
    if (source == nullptr)
        return;
    AssignLoadValueIfGiven(ActionNumber, source->ActionNumber);
    AssignLoadValueIfGiven(ScaleX, source->ScaleX);
    AssignLoadValueIfGiven(ScaleY, source->ScaleY);
    AssignLoadValueIfGiven(ScaleZ, source->ScaleZ);
}

void TDyn::MarkDifferences(const TElement* other)
{
    const auto* source = dynamic_cast<const TDyn*>(other);
    if (source == nullptr)
        return;
    MarkLoadValueIfDiffers(ActionNumber, source->ActionNumber);
    MarkLoadValueIfDiffers(ScaleX, source->ScaleX);
    MarkLoadValueIfDiffers(ScaleY, source->ScaleY);
    MarkLoadValueIfDiffers(ScaleZ, source->ScaleZ);
}

bool TDyn::IsSameClass(const TElement* other) const
{
    return dynamic_cast<const TDyn*>(other) != nullptr;
}

bool TDyn::MatchesGiven(const TElement* other) const
{
    const auto* source = dynamic_cast<const TDyn*>(other);
    return source != nullptr && LoadValuesEqual(ActionNumber, source->ActionNumber) &&
           LoadValuesEqual(ScaleX, source->ScaleX) && LoadValuesEqual(ScaleY, source->ScaleY) &&
           LoadValuesEqual(ScaleZ, source->ScaleZ);
}

bool TDyn::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const auto* source = dynamic_cast<const TDyn*>(other);
    if (source == nullptr)
        return false;
    bool any = SnapshotLoadValueIfDiffers(ActionNumber, source->ActionNumber, undo);
    any = SnapshotLoadValueIfDiffers(ScaleX, source->ScaleX, undo) || any;
    any = SnapshotLoadValueIfDiffers(ScaleY, source->ScaleY, undo) || any;
    any = SnapshotLoadValueIfDiffers(ScaleZ, source->ScaleZ, undo) || any;
    return any;
}

const TDynAffect* TDyn::FindAffect() const
{
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr || ActionNumber <= 0 || ActionNumber > pipeline->DynAffects.GetCount())
        return nullptr;
    return pipeline->DynAffects.At(ActionNumber - 1);
}

void TDyn::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "DYNAFFECT,%d\n", GetPlaceNumber());
    FilePrintf(stream, "VAL,%d\n", ActionNumber);
    if (const TDynAffect* action = FindAffect()) {
        if (action->Kind == DynForceProjections)
            FilePrintf(stream, "SCALE,%G,%G,%G\n", static_cast<double>(ScaleX), static_cast<double>(ScaleY),
                       static_cast<double>(ScaleZ));
        else
            FilePrintf(stream, "SCALE,%G\n", static_cast<double>(ScaleX));
    }
    FilePrintf(stream, "END\n");
}

bool TDyn::ReadDatRecords(std::FILE* stream)
{
    TDatRecordLine line;
    while (line.ReadNext(stream)) {
        switch (line.GetKey()) {
        case DK_VAL:
            ActionNumber = line.NextInt();
            break;
        case DK_SCALE: {
            ScaleX = static_cast<float>(line.NextReal());
            std::string token;
            if (line.NextToken(token))
                ScaleY = static_cast<float>(ParseDatReal(token));
            if (line.NextToken(token))
                ScaleZ = static_cast<float>(ParseDatReal(token));
            break;
        }
        case DK_END:
            return true;
        default:
            break;
        }
    }
    return false;
}

bool TDyn::CheckModel(std::FILE*, int)
{
    return true;
}

bool TDyn::IsUndefined() const
{
    return !IsLoadValueGiven(ActionNumber);
}

void TDyn::SetUndefined()
{
    MarkLoadValueNotGiven(ActionNumber);
}

char* TDyn::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (IsActionQuantity(quantity))
        return FormatActionNumber(ActionNumber, buffer, size);
    return TElement::FormatValue(quantity, buffer, size);
}

const char* TDyn::GetEditFormat(const TQuantityInfo* quantity) const
{
    if (IsActionQuantity(quantity))
        return FormatActionNumber(ActionNumber, EditText, sizeof EditText);
    return TElement::GetEditFormat(quantity);
}

bool TDyn::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    if (IsActionQuantity(quantity)) {
        ScanActionNumber(text, ActionNumber);
        return true;
    }
    return TElement::SetValue(quantity, text, number);
}
