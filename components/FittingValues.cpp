#include "FittingValues.h"

#include <cstring>
#include <string>

#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DocumentGlobals.h"
#include "Ground.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TextTools.h"
#include "UndoRecord.h"

namespace {
constexpr std::int32_t NotGivenBits = 0x7FFFFFFF;

std::int32_t Bits(const void* value)
{
    std::int32_t bits;
    std::memcpy(&bits, value, 4);
    return bits;
}

const char* At(const void* block, const TFieldSpec& field)
{
    return static_cast<const char*>(block) + field.Offset;
}

char* At(void* block, const TFieldSpec& field)
{
    return static_cast<char*>(block) + field.Offset;
}

bool Differ(const char* a, const char* b, bool integer)
{
    if (integer)
        return Bits(a) != Bits(b);
    float x, y;
    std::memcpy(&x, a, 4);
    std::memcpy(&y, b, 4);
    return !(x == y);
}

void Report(std::FILE* stream, const TSegment& segment, const char* head, const char* finding)
{
    const TSuperElement* run = segment.GetRun();
    FilePrintf(stream, "%s Участок №%d(%d). %s\n", head, run != nullptr ? run->GetNumber() : 0,
               segment.GetStartIndex(), finding);
}
} // namespace

bool IsFieldGiven(const void* value)
{
    return Bits(value) != NotGivenBits;
}

void CFieldTable::Assign(void* block, const void* other) const
{
    for (std::size_t i = 0; i < Count; ++i)
        std::memcpy(At(block, Fields[i]), At(other, Fields[i]), 4);
}

void CFieldTable::AssignGiven(void* block, const void* other) const
{
    for (std::size_t i = 0; i < Count; ++i)
        if (IsFieldGiven(At(other, Fields[i])))
            std::memcpy(At(block, Fields[i]), At(other, Fields[i]), 4);
}

void CFieldTable::Merge(void* block, const void* other) const
{
    for (std::size_t i = 0; i < Count; ++i) {
        const char* theirs = At(other, Fields[i]);
        char* mine = At(block, Fields[i]);
        if (IsFieldGiven(theirs) && Differ(mine, theirs, Fields[i].Integer))
            std::memcpy(mine, &NotGivenBits, 4);
    }
}

bool CFieldTable::Differs(const void* block, const void* other) const
{
    for (std::size_t i = 0; i < Count; ++i) {
        const char* mine = At(block, Fields[i]);
        const char* theirs = At(other, Fields[i]);
        if (IsFieldGiven(mine) && IsFieldGiven(theirs) && Differ(mine, theirs, Fields[i].Integer))
            return true;
    }
    return false;
}

bool CFieldTable::Snapshot(void* block, const void* other, TUndoRecord* undo) const
{
    bool any = false;
    for (std::size_t i = 0; i < Count; ++i) {
        const char* theirs = At(other, Fields[i]);
        char* mine = At(block, Fields[i]);
        if (!IsFieldGiven(theirs) || !Differ(mine, theirs, Fields[i].Integer))
            continue;
        any = true;
        if (undo != nullptr)
            undo->AddSnapshot(mine, 4, -1);
    }
    return any;
}

void CFieldTable::SetNotGiven(void* block) const
{
    for (std::size_t i = 0; i < Count; ++i)
        std::memcpy(At(block, Fields[i]), &NotGivenBits, 4);
}

bool CFieldTable::AllNotGiven(const void* block) const
{
    for (std::size_t i = 0; i < Count; ++i)
        if (IsFieldGiven(At(block, Fields[i])))
            return false;
    return true;
}

bool ReadFittingSoilLine(TSegment& segment, TDatRecordLine& line, TGround*& ground)
{
    switch (line.GetKey()) {
    case DK_GROUND:
        ground = segment.GetOrCreateGround();
        if (ground == nullptr)
            ThrowText("Ошибка в дат-файле");
        ground->ReadDatLine(line.GetText().c_str());
        return true;
    case DK_NM:
    case DK_H_TR:
    case DK_B_TR:
    case DK_TYPEKP:
    case DK_H_KP:
    case DK_NGRN:
        if (ground == nullptr)
            ThrowText("Ошибка в дат-файле");
        ground->ReadDatLine(line.GetText().c_str());
        return true;
    default:
        return false;
    }
}

bool ReadFittingDatBlock(TSegment& segment, std::FILE* stream, bool withWeight,
                         const std::function<bool(TDatRecordLine&)>& own)
{
    TDatRecordLine line;
    TGround* ground = nullptr;
    while (line.ReadNext(stream)) {
        if (ReadFittingSoilLine(segment, line, ground) || ReadFittingLoadLine(segment, line, withWeight))
            continue;
        if (line.GetKey() == DK_END)
            return true;
        if (!own(line)) {
            line.RestartFields();
            segment.ReadDatRecord(line);
        }
    }
    return false;
}

void WriteFittingHead(const TSegment& segment, std::FILE* file, int version, bool needsLoad, int segmentRelease)
{
    if (needsLoad && segment.Loads.IsEmpty())
        ThrowText("Нарушение дипазона");
    if (version >= segmentRelease)
        segment.TSegment::WriteToStream(file, version);
}

bool ReadFittingHead(TSegment& segment, std::FILE* file, int version, bool needsLoad, int segmentRelease)
{
    if (needsLoad && segment.Loads.IsEmpty())
        return false;
    return version < segmentRelease || segment.TSegment::ReadFromStream(file, version);
}

TSegmentLoadValues FirstLoadValues(const TSegment& segment)
{
    return segment.Loads.IsEmpty() ? TSegmentLoadValues() : static_cast<const TSegmentLoadValues&>(segment.Loads[0]);
}

void KeepFirstLoadValues(TSegment& segment, const TSegmentLoadValues& values)
{
    if (!segment.Loads.IsEmpty())
        static_cast<TSegmentLoadValues&>(segment.Loads[0]) = values;
}

bool ReadFittingLoadLine(TSegment& segment, TDatRecordLine& line, bool withWeight)
{
    if (line.GetKey() == DK_Q) {
        const auto q1 = static_cast<float>(line.NextReal());
        const auto q2 = static_cast<float>(line.NextReal());
        const auto q3 = static_cast<float>(line.NextReal());
        TSegmentLoad& record = VariantOfLine(segment, line);
        record.PipeQ1 = q1;
        record.PipeQ2 = q2;
        record.PipeQ3 = q3;
        return true;
    }
    if (withWeight && line.GetKey() == DK_WPRO) {
        const auto weight = static_cast<float>(line.NextReal());
        VariantOfLine(segment, line).PipeQpro = weight;
        return true;
    }
    return false;
}

TSegmentLoad& VariantOfLine(TSegment& segment, TDatRecordLine& line)
{
    const std::int32_t index = line.NextInt();
    if (index < 0 || index >= segment.Loads.GetCount())
        ThrowText("Нарушение дипазона");
    return segment.Loads[index];
}

void ReportSegmentError(std::FILE* stream, const TSegment& segment, const char* finding)
{
    Report(stream, segment, "[Ошибка]", finding);
    ++CheckErrorCount;
}

void ReportSegmentWarning(std::FILE* stream, const TSegment& segment, const char* finding)
{
    Report(stream, segment, "[Предупреждение]", finding);
    ++CheckWarningCount;
}
