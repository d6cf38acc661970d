/*
 * Keeps the data common to the segment kinds (a material block, a fixed attribute block and one
 * load record per variant) and places a segment within its run. Copying, buffer storage and
 * variant editing handle these three parts together, and after the record list changes its owner
 * is set again. Position is not stored here: the start section and the run are asked each time,
 * and neighbours, length and end section follow from the vertex indices they give. Kinds override
 * the virtual answers, so the plain values returned here apply where a kind has none of its own.
 */
#include "Segment.h"

#include <climits>
#include <cstring>
#include <vector>

#include "FileBlocks.h"
#include "Part.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
const char RangeText[] = "Нарушение дипазона";

// Indexed by the stored TypeIso value, so reordering the names would change the meaning of saved
// data.
const char* const InsulationTypeNames[] = {
    "Не определена", "ППУ+ПЭ", "Полимербетон", "Армопенобетон", "Битумперлит", "Битумкерамзит",
};

// The packed material, the 152 attribute bytes and the 4-byte record count; GetDataSize adds the
// load records to this.
constexpr int FixedBufferSize = static_cast<int>(TMaterial::PackedSize + sizeof(TSegmentAttribValues) + 4);
// A block larger than an int cannot have been made by GetDataSize.
constexpr int MaxBufferRecords = (INT_MAX - FixedBufferSize) / static_cast<int>(sizeof(TSegmentLoadValues));

int PipelineNorm(const TPipeline* pipeline)
{
    return pipeline != nullptr ? pipeline->NormCode : 1;
}

int PipelineVariantCount(const TPipeline* pipeline)
{
    return pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0;
}
} // namespace

TSegmentAttrib::TSegmentAttrib(int normCode)
{
    // Under other norms both fields keep the 1.0 from their member initialisers.
    if (normCode == 403 || normCode == 404)
        K2mag = 1.15f;
    if (normCode == 202)
        Eta1 = 0.9f;
}

const char* GetInsulationTypeName(int index)
{
    if (index < 0 || index >= GetInsulationTypeCount())
        return "";
    return InsulationTypeNames[index];
}

int GetInsulationTypeCount()
{
    return static_cast<int>(std::size(InsulationTypeNames));
}

bool IsSegmentKindCode(int kind)
{
    return kind >= 101 && kind <= 107;
}

// TElement is the first base and so already built when GetPipeline is called for the second one.
// Without a pipeline the segment starts with norm 1 and no load records.
TSegment::TSegment() : TSegmentAttrib(PipelineNorm(GetPipeline()))
{
    SetVariantCount(PipelineVariantCount(GetPipeline()));
}

TSegment::~TSegment() = default;

TElement* TSegment::CreateNew() const
{
    return new TSegment();
}

// A kind that has no clone of its own still comes back as itself.
TElement* TSegment::Clone() const
{
    // CreateNew is virtual, which makes the copy the same kind; Assign then fills only the
    // material, attributes and load records.
    auto* copy = static_cast<TSegment*>(CreateNew());
    copy->Assign(*this);
    return copy;
}

bool TSegment::IsVisible() const
{
    return visible;
}

int TSegment::GetDataSize() const
{
    // Must agree with what SaveToBuffer writes, since a section adds this size into its own.
    return FixedBufferSize + Loads.GetCount() * TSegmentLoad::GetDataSize();
}

void TSegment::SaveToBuffer(char*& cursor) const
{
    TMaterial::WriteToBuffer(cursor);
    WriteMemoryBlock(cursor, static_cast<const TSegmentAttribValues*>(this), sizeof(TSegmentAttribValues));
    const std::int32_t count = Loads.GetCount();
    WriteMemoryBlock(cursor, &count, sizeof count);
    for (int i = 0; i < count; ++i)
        Loads[i].SaveToBuffer(cursor);
}

void TSegment::LoadFromBuffer(const char*& cursor)
{
    // Everything is read through a local cursor into temporaries, so a throw while reading leaves
    // both the segment and the caller's cursor unchanged.
    const char* at = cursor;
    TMaterial material;
    material.ReadFromBuffer(at);
    TSegmentAttribValues values;
    ReadMemoryBlock(at, &values, sizeof values);
    std::int32_t count = 0;
    ReadMemoryBlock(at, &count, sizeof count);
    if (count < 0 || count > MaxBufferRecords)
        ThrowText("Не достаточная длина буфера");
    // Done before the vector is allocated, so the count is not trusted for an allocation first.
    // The bound above keeps this byte size within an int.
    CMemoryReadLimit::Check(at, static_cast<std::size_t>(count) * sizeof(TSegmentLoadValues));
    std::vector<TSegmentLoadValues> records(static_cast<std::size_t>(count));
    for (TSegmentLoadValues& record : records)
        ReadMemoryBlock(at, &record, sizeof record);

    // The flag is taken from this segment, not from the buffer, and has to be set before the
    // material is assigned.
    material.PolymerFlag = PolymerFlag;
    TMaterial::Assign(material);
    static_cast<TSegmentAttribValues&>(*this) = values;
    if (count != Loads.GetCount()) {
        Loads = TSegmentLoads();
        Loads.Resize(count);
    }
    for (int i = 0; i < count; ++i)
        static_cast<TSegmentLoadValues&>(Loads[i]) = records[static_cast<std::size_t>(i)];
    Loads.SetOwner(this);
    cursor = at;
}

int TSegment::GetKindCode() const
{
    // Zero is also the code that closes a section's record, so a segment stored in a section needs
    // a kind with its own code.
    return 0;
}

bool TSegment::IsUndefined() const
{
    return false;
}

void TSegment::SetUndefined()
{
    TMaterial::SetUndefined();
    char* bytes = reinterpret_cast<char*>(static_cast<TSegmentAttribValues*>(this));
    // As a float this pattern is a NaN, which never compares equal even to itself; in TypeIso and
    // TH it is the largest int. The loop writes it 38 times, once per 4-byte field.
    const std::int32_t notGiven = 0x7FFFFFFF;
    for (std::size_t offset = 0; offset < sizeof(TSegmentAttribValues); offset += 4)
        std::memcpy(bytes + offset, &notGiven, 4);
    for (int i = 0; i < Loads.GetCount(); ++i)
        Loads[i].SetUndefined();
}

void TSegment::CheckVariantIndex(int index) const
{
    if (index < 0 || index >= Loads.GetCount())
        ThrowText(RangeText);
}

void TSegment::ClearVariant(int index)
{
    CheckVariantIndex(index);
    Loads[index].SetUndefined();
}

void TSegment::SetVariantCount(int count)
{
    if (count < 0)
        count = 0;
    // A changed count discards all records, even when growing: going from 3 to 4 gives four fresh
    // ones. An equal count keeps the values.
    if (count != Loads.GetCount()) {
        Loads = TSegmentLoads();
        Loads.Resize(count);
    }
    Loads.SetOwner(this);
}

int TSegment::AppendVariant(TUndoRecord* undo)
{
    return InsertVariant(Loads.GetCount(), undo);
}

int TSegment::InsertVariant(int index, TUndoRecord* undo)
{
    Loads.InsertAt(index, TSegmentLoad(this));
    Loads.SetOwner(this);
    // Recorded after the insertion, because the undo entry takes its values from the new record in
    // the list.
    if (undo != nullptr)
        undo->AddVariantInserted(this, index, static_cast<const TSegmentLoadValues*>(&Loads[index]),
                                 sizeof(TSegmentLoadValues));
    return index;
}

void TSegment::DeleteVariant(int index, TUndoRecord* undo)
{
    // The undo entry must take the values before DeleteAt removes the record, and the index is
    // checked first because the record is read here.
    if (undo != nullptr) {
        CheckVariantIndex(index);
        undo->AddVariantDeleted(this, index, static_cast<const TSegmentLoadValues*>(&Loads[index]),
                                sizeof(TSegmentLoadValues));
    }
    Loads.DeleteAt(index);
    Loads.SetOwner(this);
}

void TSegment::CopyVariant(int target, int source)
{
    CheckVariantIndex(target);
    CheckVariantIndex(source);
    if (target != source)
        Loads[target].Assign(Loads[source]);
}

void TSegment::LoadVariantFromBuffer(const char*& cursor, int index)
{
    CheckVariantIndex(index);
    Loads[index].LoadFromBuffer(cursor);
}

float TSegment::GetLength() const
{
    const TSection* end = GetEndSection();
    // A section's increment leads to it from the previous vertex, so the length is found at the
    // end section.
    return end != nullptr ? end->Increment.Length() : 0.0f;
}

bool TSegment::IsAtType2Tee() const
{
    return false;
}

TTroinik* TSegment::FindTee() const
{
    return nullptr;
}

TVessel* TSegment::FindVessel() const
{
    return nullptr;
}

int TSegment::GetSpanCount() const
{
    // With start 3 and end 6 the result is 3, so two intermediate points lie between. When no
    // vertex follows, the end index is -1 and the result is negative.
    return GetEndIndex() - GetStartIndex();
}

TRigidRing* TSegment::FindRigidRing() const
{
    return nullptr;
}

TRigidRing* TSegment::GetOrCreateRigidRing()
{
    return nullptr;
}

TRigidRing* TSegment::DetachRigidRing()
{
    return nullptr;
}

float TSegment::GetInsulatedDiameter() const
{
    return 0.0f;
}

float TSegment::GetDiameter() const
{
    return 0.0f;
}

void TSegment::Assign(const TSegment& other)
{
    if (&other == this)
        return;
    TMaterial::Assign(other);
    static_cast<TSegmentAttribValues&>(*this) = other;
    // Unlike SetVariantCount, the list is not emptied first; each record is then overwritten from
    // the other segment.
    Loads.Resize(other.Loads.GetCount());
    Loads.SetOwner(this);
    for (int i = 0; i < other.Loads.GetCount(); ++i)
        Loads[i].Assign(other.Loads[i]);
}

int TSegment::GetStartIndex() const
{
    const TSection* start = GetStartSection();
    return start != nullptr ? start->Index : 0;
}

int TSegment::GetEndIndex() const
{
    const TSuperElement* run = GetRun();
    return run != nullptr ? run->FindVertexAfter(GetStartIndex()) : -1;
}

TSection* TSegment::GetEndSection() const
{
    const TSuperElement* run = GetRun();
    const int end = GetEndIndex();
    return run != nullptr && end >= 0 ? run->GetSection(end) : nullptr;
}

TSegment* TSegment::GetPrevSegment() const
{
    const TSuperElement* run = GetRun();
    if (run == nullptr)
        return nullptr;
    const int before = run->FindVertexBefore(GetStartIndex());
    const TSection* section = before >= 0 ? run->GetSection(before) : nullptr;
    // A section holds the segment that starts there, so the one before belongs to the previous
    // vertex.
    return section != nullptr ? section->Segment : nullptr;
}

TSegment* TSegment::GetNextSegment() const
{
    const TSection* end = GetEndSection();
    return end != nullptr ? end->Segment : nullptr;
}

int TSegment::GetPointCount() const
{
    // An elbow counts as three points whatever sections follow it.
    if (GetKindCode() == 102)
        return 3;
    // Starts with the two ends and adds each following section with a nonzero Distance, which
    // marks an intermediate point; a vertex has 0 and stops the walk. Two such points give 4.
    int count = 2;
    const TSection* start = GetStartSection();
    for (const TSection* s = start != nullptr ? start->Next() : nullptr; s != nullptr && s->Distance != 0.0f;
         s = s->Next())
        ++count;
    return count;
}

TSection* TSegment::FindMiddlePoint() const
{
    const TSection* start = GetStartSection();
    for (TSection* s = start != nullptr ? start->Next() : nullptr; s != nullptr && s->Distance != 0.0f; s = s->Next())
        if ((s->Flags & 2) != 0)
            return s;
    return nullptr;
}

int TSegment::CollectParts(std::vector<TPart*>& list) const
{
    list.clear();
    if (const TPipeline* pipeline = GetPipeline())
        for (TPart* part : pipeline->Parts)
            if (part->Contains(this))
                list.push_back(part);
    return static_cast<int>(list.size());
}

float TSegment::GetElasticModulus() const
{
    // Only this branch needs a load record and throws without one; the other returns Er even with
    // an empty list.
    if (PipelineNorm(GetPipeline()) == 202 && MatType >= 6) {
        CheckVariantIndex(0);
        return Loads[0].Ke * Ep;
    }
    return Er;
}

bool TSegment::CheckMaterialForVariant(int index, const TPipeline* pipeline)
{
    CheckVariantIndex(index);
    const TSegmentLoad& load = Loads[index];
    return UpdateFromGrade(load.Tx, load.Tr, TGIDR, load.Resource, pipeline != nullptr ? pipeline : GetPipeline());
}

bool TSegment::CheckMaterial(const TPipeline* pipeline) const
{
    CheckVariantIndex(0);
    // Resolved before the norm is taken, so that the norm and the grade lookup use the same
    // pipeline.
    if (pipeline == nullptr)
        pipeline = GetPipeline();
    const TSegmentLoad& load = Loads[0];
    return MatchesDatabase(PipelineNorm(pipeline), load.Tx, load.Tr, TGIDR, load.Resource, pipeline);
}

const char* TSegment::GetKindName() const
{
    switch (GetKindCode()) {
    case 101:
        return "труба";
    case 102:
        return "отвод";
    case 103:
        return "компенсатор";
    case 104:
        return "арматура";
    case 105:
        return "некольцевое";
    case 106:
        return "переход";
    case 107:
        return "жёсткий эл-т";
    default:
        return nullptr;
    }
}
