// The elbow's records in the project file and in byte buffers: the pipe's
// record, the elbow's own values, then its middle section's record. Reading
// goes into copies first, so a record that fails changes nothing.
#include <cstring>

#include "Elbow.h"
#include "FileBlocks.h"
#include "TextError.h"

namespace {
constexpr int LastShortRecordRelease = 201002;
constexpr int FirstJointTypeRelease = 201705;

// A section read apart, taken over by the elbow's middle section once the
// whole record has been read.
void TakeSectionContent(TSection& middle, TSection& read)
{
    middle.Clear();
    middle.Increment = read.Increment;
    middle.Distance = read.Distance;
    middle.Flags = read.Flags;
    middle.Coordinates = read.Coordinates;
    middle.SeismicForceOutput = read.SeismicForceOutput;
    NoteShapeChange();
    middle.Segment = read.DetachSegment();
    while (!read.Elements.IsEmpty())
        middle.Elements.Append(read.Elements.RemoveFirst());
    middle.RelinkElements();
}

// An elbow inside an elbow's middle section is no model's; refusing it
// keeps a crafted file from nesting records without end.
thread_local int ElbowReadDepth = 0;

class CNestingGuard {
public:
    CNestingGuard() { ++ElbowReadDepth; }
    ~CNestingGuard() { --ElbowReadDepth; }
    CNestingGuard(const CNestingGuard&) = delete;
    CNestingGuard& operator=(const CNestingGuard&) = delete;
    bool IsNested() const { return ElbowReadDepth > 1; }
};

// A scratch section placed like the middle one, so that what it reads takes
// the run's pipeline.
void PlaceLike(TSection& scratch, const TSection& middle)
{
    scratch.Run = middle.Run;
    scratch.Index = middle.Index;
    scratch.SetPipeline(middle.GetPipeline());
}
} // namespace

void TElbow::WriteToStream(std::FILE* file, int version) const
{
    TPipe::WriteToStream(file, version);
    WriteFileBlock(file, &R, 4);
    WriteFileBlock(file, &ElbowType, 4);
    WriteFileBlock(file, &Ovality, 4);
    if (version >= FirstJointTypeRelease) {
        WriteFileBlock(file, &JointType, 4);
        WriteFileBlock(file, &BevelAngle, 4);
    }
    MiddleSection.WriteToStream(file, version);
}

bool TElbow::ReadFromStream(std::FILE* file, int version)
{
    const CNestingGuard guard;
    if (guard.IsNested())
        return false;
    TElbowAttrib values = *this;
    try {
        if (version <= LastShortRecordRelease) {
            // The rest of such an elbow comes with the older run record.
            ReadFileBlock(file, &values.ElbowType, 4);
            ReadFileBlock(file, &values.Ovality, 4);
            ElbowType = values.ElbowType;
            Ovality = values.Ovality;
            return true;
        }
        TElbow pipe;
        pipe.SetPipeline(GetPipeline());
        pipe.TSegment::Assign(*this);
        pipe.AssignPipeAttrib(this);
        pipe.visible = visible;
        if (!pipe.TPipe::ReadFromStream(file, version))
            return false;
        ReadFileBlock(file, &values.R, 4);
        ReadFileBlock(file, &values.ElbowType, 4);
        ReadFileBlock(file, &values.Ovality, 4);
        if (version >= FirstJointTypeRelease) {
            ReadFileBlock(file, &values.JointType, 4);
            ReadFileBlock(file, &values.BevelAngle, 4);
        }
        TSection middle;
        PlaceLike(middle, MiddleSection);
        middle.ReadFromStream(file, version);

        TSegment::Assign(pipe);
        AssignPipeAttrib(&pipe);
        visible = pipe.visible;
        static_cast<TElbowAttrib&>(*this) = values;
        TakeSectionContent(MiddleSection, middle);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

int TElbow::GetDataSize() const
{
    return TPipe::GetDataSize() + 20 + MiddleSection.GetDataSize();
}

void TElbow::SaveToBuffer(char*& cursor) const
{
    TPipe::SaveToBuffer(cursor);
    WriteMemoryBlock(cursor, &R, 4);
    WriteMemoryBlock(cursor, &ElbowType, 4);
    WriteMemoryBlock(cursor, &JointType, 4);
    WriteMemoryBlock(cursor, &Ovality, 4);
    WriteMemoryBlock(cursor, &BevelAngle, 4);
    MiddleSection.SaveToBuffer(cursor);
}

void TElbow::LoadFromBuffer(const char*& cursor)
{
    const CNestingGuard guard;
    if (guard.IsNested())
        ThrowText("Ошибка при чтении информации в сечении");
    const char* at = cursor;
    TElbow pipe;
    pipe.SetPipeline(GetPipeline());
    pipe.TSegment::Assign(*this);
    pipe.TPipe::LoadFromBuffer(at);
    TElbowAttrib values = *this;
    ReadMemoryBlock(at, &values.R, 4);
    ReadMemoryBlock(at, &values.ElbowType, 4);
    ReadMemoryBlock(at, &values.JointType, 4);
    ReadMemoryBlock(at, &values.Ovality, 4);
    ReadMemoryBlock(at, &values.BevelAngle, 4);
    TSection middle;
    PlaceLike(middle, MiddleSection);
    middle.LoadFromBuffer(at);

    TSegment::Assign(pipe);
    AssignPipeAttrib(&pipe);
    static_cast<TElbowAttrib&>(*this) = values;
    TakeSectionContent(MiddleSection, middle);
    cursor = at;
}
