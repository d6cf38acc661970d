// The section's records in the project file and in byte buffers: its
// geometry, then per owned object its kind code and the object's record,
// closed by the code 0.
#include <cstring>

#include "Armature.h"
#include "ElementFactory.h"
#include "FileBlocks.h"
#include "Node.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
constexpr std::int32_t EndCode = 0;
constexpr std::int32_t BodilessCode = 214;      // an old code with no body
constexpr std::int32_t SeismicOutputCode = 219; // marks the section, no body
constexpr std::int32_t MarkerKind = 201;
constexpr std::int32_t LinksOporKind = 221;
constexpr std::int32_t PowerKind = 210;
constexpr std::int32_t MassKind = 215;

constexpr int FirstArmFreeIncrementRelease = 201406;
constexpr int LastLinksOporLessRelease = 201710;
constexpr int LastNodeMarkerRelease = 201910;
constexpr int FirstValveStemRelease = 200711;
constexpr int LastValveStemRelease = 202110;
constexpr int LastArmDistanceRelease = 202404;

const char SectionReadText[] = "Ошибка при чтении информации в сечении";
const char UnknownKindText[] = "Неизвестный маркер";

// What a record brings in, held apart until the whole record has been read.
struct TPendingObjects {
    TSegment* Segment = nullptr;
    TElementList<TElement> Elements;
    bool SeismicForceOutput = false;

    ~TPendingObjects()
    {
        delete Segment;
        Elements.DeleteAll();
    }

    // Creates the object of a kind code, linked to the section so that soil
    // and rings know their place.
    TElement* Add(std::int32_t kind, TSection* section)
    {
        if (!IsSectionRecordKind(kind))
            ThrowText(UnknownKindText);
        TElement* object = CreateElementOfKind(kind, section);
        if (section->GetRun() != nullptr && section->GetRun()->GetPipeline() != nullptr)
            object->SetPipeline(section->GetRun()->GetPipeline());
        if (kind >= 101 && kind <= 107) {
            delete Segment;
            NoteShapeChange();
            Segment = static_cast<TSegment*>(object);
        } else {
            Elements.Append(object);
        }
        return object;
    }

    void DropKind(int kind)
    {
        for (TElement* e = Find(kind); e != nullptr; e = Find(kind)) {
            Elements.Remove(e);
            delete e;
        }
    }

    TElement* Find(int kind) const
    {
        for (TElement* e : Elements)
            if (e->GetKindCode() == kind)
                return e;
        return nullptr;
    }

    void MoveTo(TSection& section)
    {
        if (Segment != nullptr) {
            delete section.Segment;
            NoteShapeChange();
            section.Segment = Segment;
            Segment = nullptr;
        }
        while (!Elements.IsEmpty())
            section.Elements.Append(Elements.RemoveFirst());
        section.SeismicForceOutput = SeismicForceOutput;
        section.RelinkElements();
    }
};

// While a body of the record reads, the section shows the segment read
// before it in the same record: a ring of the older releases puts its weld
// coefficient into that pipe's first variant.
class TPendingSegmentShown {
public:
    TPendingSegmentShown(TSection& section, TSegment* pending) : Section(section), Kept(section.Segment)
    {
        Section.Segment = pending;
    }
    ~TPendingSegmentShown() { Section.Segment = Kept; }
    TPendingSegmentShown(const TPendingSegmentShown&) = delete;
    TPendingSegmentShown& operator=(const TPendingSegmentShown&) = delete;

private:
    TSection& Section;
    TSegment* Kept;
};

void WriteCode(std::FILE* file, std::int32_t code)
{
    WriteFileBlock(file, &code, sizeof code);
}

void WriteObject(std::FILE* file, const TElement* object, int version)
{
    WriteCode(file, object->GetKindCode());
    object->WriteToStream(file, version);
}

void PutCode(char*& cursor, std::int32_t code)
{
    WriteMemoryBlock(cursor, &code, sizeof code);
}
} // namespace

void TSection::WriteToStream(std::FILE* file, int version) const
{
    const CVector3D increment = version < FirstArmFreeIncrementRelease ? GetLegacyIncrement() : Increment;
    // Older releases measured an intermediate point from the elbow's corner.
    float distance = Distance;
    if (version <= LastArmDistanceRelease && distance != 0.0f)
        distance += GetArmLengthBefore();
    const float head[4] = {increment.x, increment.y, increment.z, distance};
    WriteFileBlock(file, head, sizeof head);
    WriteFileBlock(file, &Flags, sizeof Flags);

    if (Segment != nullptr)
        WriteObject(file, Segment, version);
    for (const TElement* element : Elements) {
        if (version <= LastLinksOporLessRelease && element->GetKindCode() == LinksOporKind)
            continue;
        WriteObject(file, element, version);
    }
    // These releases kept the marker of a run end with the section.
    if (version <= LastNodeMarkerRelease && IsAtNode())
        if (const TNode* node = FindNode())
            if (const TElement* marker = node->FindElementOfKind(MarkerKind))
                WriteObject(file, marker, version);
    if (SeismicForceOutput)
        WriteCode(file, SeismicOutputCode);
    // Those releases kept a valve's stem at its middle point as a force and
    // a mass made from its weight and centre of mass.
    if (version >= FirstValveStemRelease && version <= LastValveStemRelease && (Flags & SectionValveMiddle) != 0)
        if (const auto* valve = dynamic_cast<const TArmature*>(GetOwningSegment()); valve != nullptr && valve->HasStem != 0)
            valve->WriteStemRecords(file, version);
    WriteCode(file, EndCode);
}

bool TSection::ReadFromStream(std::FILE* file, int version)
{
    try {
        float head[4];
        std::int32_t flags = 0;
        ReadFileBlock(file, head, sizeof head);
        ReadFileBlock(file, &flags, sizeof flags);
        TPendingObjects pending;
        for (;;) {
            std::int32_t kind = 0;
            ReadFileBlock(file, &kind, sizeof kind);
            if (kind == EndCode)
                break;
            if (kind == BodilessCode)
                continue;
            if (kind == SeismicOutputCode) {
                pending.SeismicForceOutput = true;
                continue;
            }
            TElement* object = pending.Add(kind, this);
            const TPendingSegmentShown shown(*this, pending.Segment);
            // A body that fails to read would leave the file misplaced.
            if (!object->ReadFromStream(file, version))
                ThrowText(SectionReadText);
        }
        // Those releases stored a valve's stem as a generated force and mass.
        if (version >= FirstValveStemRelease && version <= LastValveStemRelease && (flags & SectionValveMiddle) != 0) {
            pending.DropKind(PowerKind);
            pending.DropKind(MassKind);
        }
        Increment = CVector3D(head[0], head[1], head[2]);
        Distance = head[3];
        Flags = flags;
        pending.MoveTo(*this);
    } catch (const CTextError&) {
        ThrowText(SectionReadText);
    }
    return true;
}

int TSection::GetDataSize() const
{
    int size = 32 + 4;
    if (Segment != nullptr)
        size += 4 + Segment->GetDataSize();
    for (const TElement* element : Elements)
        size += 4 + element->GetDataSize();
    if (SeismicForceOutput)
        size += 4;
    return size;
}

void TSection::SaveToBuffer(char*& cursor) const
{
    const float fixed[8] = {Increment.x,   Increment.y,   Increment.z, Distance, 0.0f,
                            Coordinates.x, Coordinates.y, Coordinates.z};
    WriteMemoryBlock(cursor, fixed, 16);
    WriteMemoryBlock(cursor, &Flags, sizeof Flags);
    WriteMemoryBlock(cursor, fixed + 5, 12);
    if (Segment != nullptr) {
        PutCode(cursor, Segment->GetKindCode());
        Segment->SaveToBuffer(cursor);
    }
    for (const TElement* element : Elements) {
        PutCode(cursor, element->GetKindCode());
        element->SaveToBuffer(cursor);
    }
    if (SeismicForceOutput)
        PutCode(cursor, SeismicOutputCode);
    PutCode(cursor, EndCode);
}

void TSection::LoadFromBuffer(const char*& cursor)
{
    const char* at = cursor;
    float geometry[4];
    std::int32_t flags = 0;
    float coordinates[3];
    ReadMemoryBlock(at, geometry, sizeof geometry);
    ReadMemoryBlock(at, &flags, sizeof flags);
    ReadMemoryBlock(at, coordinates, sizeof coordinates);
    TPendingObjects pending;
    for (;;) {
        std::int32_t kind = 0;
        ReadMemoryBlock(at, &kind, sizeof kind);
        if (kind == EndCode)
            break;
        if (kind == BodilessCode)
            continue;
        if (kind == SeismicOutputCode) {
            pending.SeismicForceOutput = true;
            continue;
        }
        pending.Add(kind, this)->LoadFromBuffer(at);
    }
    Increment = CVector3D(geometry[0], geometry[1], geometry[2]);
    Distance = geometry[3];
    Flags = flags;
    Coordinates = CVector3D(coordinates[0], coordinates[1], coordinates[2]);
    pending.MoveTo(*this);
    cursor = at;
}
