// The run's byte-buffer image, its visibility and selection, and the upkeep
// of its segment list and section links.
#include <algorithm>
#include <limits>

#include "Elbow.h"
#include "FileBlocks.h"
#include "SuperElement.h"

namespace {
constexpr std::size_t RunHeaderSize = 24;
// The smallest section image: its fixed part and the end code.
constexpr std::size_t MinSectionImageSize = 36;
// More sections than any buffer of ours can have carried.
constexpr std::int32_t MaxImageSections = 1 << 20;
// TElbow::GetKindCode, a class nothing derives from.
constexpr int ElbowKindCode = 102;

void RefuseImage()
{
    ThrowText("Не достаточная длина буфера");
}
} // namespace

int TSuperElement::GetDataSize() const
{
    int size = static_cast<int>(RunHeaderSize);
    for (const TSection* section : Sections)
        size += section->GetDataSize();
    return size;
}

void TSuperElement::SaveToBuffer(char*& cursor) const
{
    const std::int32_t nodes[2] = {StartNode, EndNode};
    WriteMemoryBlock(cursor, nodes, sizeof nodes);
    const CVector3D start = Sections.empty() ? CVector3D() : Sections.front()->Coordinates;
    WriteMemoryBlock(cursor, &start, sizeof start);
    const std::int32_t count = GetSectionCount();
    WriteMemoryBlock(cursor, &count, sizeof count);
    for (const TSection* section : Sections)
        section->SaveToBuffer(cursor);
}

void TSuperElement::LoadFromBuffer(const char*& cursor)
{
    LoadFromBuffer(cursor, std::numeric_limits<std::size_t>::max());
}

void TSuperElement::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    if (available < RunHeaderSize)
        RefuseImage();
    const char* at = cursor;
    std::int32_t nodes[2] = {0, 0};
    CVector3D start;
    std::int32_t count = 0;
    ReadMemoryBlock(at, nodes, sizeof nodes);
    ReadMemoryBlock(at, &start, sizeof start);
    ReadMemoryBlock(at, &count, sizeof count);
    if (count < 0 || count > MaxImageSections ||
        static_cast<std::size_t>(count) > (available - RunHeaderSize) / MinSectionImageSize)
        RefuseImage();

    // The sections are read aside, so that a bad image leaves the run as it was.
    std::vector<TSection*> loaded;
    loaded.reserve(static_cast<std::size_t>(count));
    try {
        for (std::int32_t i = 0; i < count; ++i) {
            auto* section = new TSection(this);
            loaded.push_back(section);
            if (GetPipeline() != nullptr)
                section->SetPipeline(GetPipeline());
            section->LoadFromBuffer(at);
            if (static_cast<std::size_t>(at - cursor) > available)
                RefuseImage();
        }
    } catch (...) {
        for (TSection* section : loaded)
            delete section;
        throw;
    }
    if (!loaded.empty())
        loaded.front()->Coordinates = start;
    StartNode = nodes[0];
    EndNode = nodes[1];
    TakeSectionsFrom(loaded);
    cursor = at;
}

void TSuperElement::TakeSectionsFrom(std::vector<TSection*>& loaded)
{
    DestroySections();
    NoteShapeChange();
    Sections.swap(loaded);
    RebuildSegmentList();
}

bool TSuperElement::IsVisible() const
{
    bool anySegment = false;
    for (const TSection* section : Sections) {
        if (section->Segment == nullptr)
            continue;
        if (section->Segment->IsVisible())
            return true;
        anySegment = true;
    }
    return Sections.size() < 2 || !anySegment;
}

bool TSuperElement::IsSelected() const
{
    for (const TSection* section : Sections)
        if (section->Segment != nullptr && section->Segment->IsSelected())
            return true;
    return false;
}

void TSuperElement::SetSegmentsSelected(bool flag)
{
    for (TSection* section : Sections)
        if (section->Segment != nullptr)
            section->Segment->SetSelectedFlag(flag);
}

void TSuperElement::RebuildSegmentList()
{
    // Callers rebuild the list after they change sections or segments.
    NoteShapeChange();
    std::size_t withSegment = 0;
    for (const TSection* section : Sections)
        if (section->Segment != nullptr)
            ++withSegment;
    Segments.resize(withSegment);
    std::size_t next = 0;
    for (std::size_t l = 0; l < Sections.size(); ++l) {
        TSection* section = Sections[l];
        const auto index = static_cast<std::int32_t>(l);
        section->Run = this;
        section->RelinkElements();
        section->Index = index;
        if (section->Segment == nullptr)
            continue;
        Segments[next++] = section->Segment;
        // The kind code in place of a cast: the data file's reader rebuilds
        // the list of a run of thousands of sections.
        if (section->Segment->GetKindCode() == ElbowKindCode) {
            auto* elbow = static_cast<TElbow*>(section->Segment);
            elbow->MiddleSection.Index = ~index;
            elbow->MiddleSection.RelinkElements();
            elbow->MiddleSection.Run = this;
        }
    }
}

void TSuperElement::RenumberSections()
{
    for (std::size_t l = 0; l < Sections.size(); ++l) {
        const auto index = static_cast<std::int32_t>(l);
        Sections[l]->Index = index;
        // The elbow middles follow, or they would name the wrong start.
        if (auto* elbow = dynamic_cast<TElbow*>(Sections[l]->Segment))
            elbow->MiddleSection.Index = ~index;
    }
}

bool TSuperElement::SetSectionSegment(std::int32_t index, TSegment* segment)
{
    TSection* section = GetSection(index);
    if (section == nullptr)
        return false;
    TSegment* old = section->Segment;
    NoteShapeChange();
    section->Segment = segment;
    if (segment != nullptr)
        segment->AttachToSection(section);
    // The list must not keep a segment the caller may now destroy.
    auto listed = std::find(Segments.begin(), Segments.end(), old);
    if (old != nullptr && listed != Segments.end()) {
        if (segment != nullptr)
            *listed = segment;
        else
            Segments.erase(listed);
    }
    return true;
}

TSegment* TSuperElement::TakeSegment(std::int32_t index)
{
    CheckIndex(index);
    TSegment* segment = Sections[static_cast<std::size_t>(index)]->DetachSegment();
    if (segment != nullptr)
        Segments.erase(std::remove(Segments.begin(), Segments.end(), segment), Segments.end());
    return segment;
}

void TSuperElement::DeleteSegmentAt(std::int32_t index)
{
    delete TakeSegment(index);
}
