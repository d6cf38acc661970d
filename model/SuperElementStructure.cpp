// The run's own element operations, its section indexing and the navigation
// along its sections.
#include <cmath>
#include <cstdio>

#include "Elbow.h"
#include "QuantityInfo.h"
#include "SuperElement.h"

namespace {
constexpr int SoilKind = 108;

// A Distance of exactly 0 marks the start of a leg, and later points of the leg hold their
// distance from it. An elbow counts as a start even at a nonzero Distance.
bool BeginsLeg(const TSection* section)
{
    return section->Distance == 0.0f || section->StartsElbow();
}
} // namespace

TSuperElement::TSuperElement()
{
    // The default object behind CreateNew belongs to no pipeline.
    SetPipeline(nullptr);
}

TSuperElement::TSuperElement(TPipeline* pipeline)
{
    SetPipeline(pipeline);
}

TSuperElement::~TSuperElement()
{
    DestroySections();
}

void TSuperElement::DestroySections()
{
    // Each section destroys its segment and its elements, so every segment of
    // the run goes exactly once.
    for (TSection* section : Sections)
        delete section;
    NoteShapeChange();
    Sections.clear();
    // Only the pointers are dropped here. Deleting through this list as well would free each
    // segment a second time.
    Segments.clear();
}

TElement* TSuperElement::CreateNew() const
{
    return new TSuperElement();
}

TElement* TSuperElement::Clone() const
{
    // Only Attribute is carried over. Sections, end nodes and number are not copied, and the new
    // run belongs to no pipeline.
    auto* run = new TSuperElement();
    run->Attribute = Attribute;
    return run;
}

// An Attribute of RunValueNotGiven on either side matches any value, so only two given and
// different attributes rule a run out.
bool TSuperElement::MatchesGiven(const TElement* other) const
{
    const auto* run = dynamic_cast<const TSuperElement*>(other);
    if (run == nullptr)
        return false;
    if (Attribute != RunValueNotGiven && run->Attribute != RunValueNotGiven && Attribute != run->Attribute)
        return false;
    return Sections == run->Sections;
}

char* TSuperElement::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (quantity == nullptr || quantity->id != RunLabelQuantity || buffer == nullptr || size == 0)
        return nullptr;
    // SetValue parses this same pattern, so the two format strings must change together. Text
    // longer than the buffer is cut but still terminated.
    std::snprintf(buffer, size, "Участок №%d (%d - %d)", GetNumber(), StartNode, EndNode);
    return buffer;
}

bool TSuperElement::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    if (quantity == nullptr || quantity->id != RunLabelQuantity)
        return TElement::SetValue(quantity, text, number);
    if (text == nullptr)
        return false;
    // What the text does not hold keeps its value.
    int runNumber = GetNumber();
    int start = StartNode;
    int end = EndNode;
    // Scanning stops at the first mismatch: "Участок №7 (3" sets the number to 7 and the start
    // node to 3 and leaves the end node alone.
    std::sscanf(text, "Участок №%d (%d - %d)", &runNumber, &start, &end);
    SetNumber(runNumber);
    StartNode = start;
    EndNode = end;
    return true;
}

// Callers index Sections right after this check, so they rely on ThrowText not returning.
void TSuperElement::CheckIndex(std::int32_t i) const
{
    if (i < 0 || i >= GetSectionCount())
        ThrowText("Нарушение дипазона");
}

// A negative index names the middle section of an elbow: -3 is ~2, the middle of the elbow at
// section 2, and -1 that of section 0. An index that leads nowhere gives null here, while
// CheckIndex throws.
TSection* TSuperElement::GetSection(std::int32_t i) const
{
    const std::int32_t count = GetSectionCount();
    if (i >= 0)
        return i < count ? Sections[static_cast<std::size_t>(i)] : nullptr;
    const std::int32_t start = ~i;
    if (start >= count)
        return nullptr;
    // The result points into the elbow itself, so it must not be deleted and lasts only as long as
    // the elbow.
    auto* elbow = dynamic_cast<TElbow*>(Sections[static_cast<std::size_t>(start)]->Segment);
    return elbow != nullptr ? &elbow->MiddleSection : nullptr;
}

void TSuperElement::AddSection(TSection* section)
{
    section->Run = this;
    // Taken before the push, so Index equals the position the section is about to get. The run
    // deletes the section from now on.
    section->Index = GetSectionCount();
    NoteShapeChange();
    Sections.push_back(section);
}

// Walks the sections in order and puts an elbow's middle right after the section that starts it:
// with four sections and an elbow at 1 the cursor goes 0, 1, -2, 2, 3. Start with
// RunValueNotGiven. At the end the cursor stays put, so another call gives null again.
TSection* TSuperElement::NextSection(std::int32_t* cursor) const
{
    const std::int32_t count = GetSectionCount();
    if (*cursor == RunValueNotGiven) {
        if (count == 0)
            return nullptr;
        *cursor = 0;
        return Sections[0];
    }
    const std::int32_t c = *cursor;
    const std::int32_t start = c < 0 ? ~c : c;
    // The last section ends the walk even if it starts an elbow.
    if (start >= count - 1)
        return nullptr;
    if (c >= 0 && Sections[static_cast<std::size_t>(c)]->StartsElbow()) {
        // Without a TElbow segment there is no middle, and the walk goes straight on to the next
        // section.
        if (TSection* middle = GetSection(~c)) {
            *cursor = ~c;
            return middle;
        }
    }
    *cursor = start + 1;
    return Sections[static_cast<std::size_t>(start + 1)];
}

// The search is strictly after i, but a negative i starts at section 0 and is not read as an elbow
// middle. Pass -1 to include the first section.
std::int32_t TSuperElement::FindVertexAfter(std::int32_t i) const
{
    for (std::int32_t j = i < 0 ? 0 : i + 1; j < GetSectionCount(); ++j)
        if (BeginsLeg(Sections[static_cast<std::size_t>(j)]))
            return j;
    return -1;
}

std::int32_t TSuperElement::FindVertexBefore(std::int32_t i) const
{
    if (i <= 0)
        return -1;
    // An index equal to the section count is allowed and searches back from the last section.
    if (i > GetSectionCount())
        ThrowText("Нарушение дипазона");
    for (std::int32_t j = i - 1; j >= 0; --j)
        if (BeginsLeg(Sections[static_cast<std::size_t>(j)]))
            return j;
    return -1;
}

// Elbow middles are never vertices, so negative indices answer false, while an index past the end
// throws.
bool TSuperElement::IsVertex(std::int32_t i) const
{
    if (i < 0)
        return false;
    CheckIndex(i);
    return Sections[static_cast<std::size_t>(i)]->IsVertex();
}

bool TSuperElement::IsElbowAt(std::int32_t i) const
{
    return i >= 0 && i < GetSectionCount() && Sections[static_cast<std::size_t>(i)]->StartsElbow();
}

TElbow* TSuperElement::FindElbowAt(std::int32_t i) const
{
    if (i < 0 || i >= GetSectionCount())
        return nullptr;
    return dynamic_cast<TElbow*>(Sections[static_cast<std::size_t>(i)]->Segment);
}

float TSuperElement::GetElbowRadius(std::int32_t i) const
{
    const TElbow* elbow = FindElbowAt(i);
    return elbow != nullptr ? elbow->R : 0.0f;
}

// The two end sections never count. A section that starts an elbow at a nonzero Distance does,
// although the vertex searches also stop there.
bool TSuperElement::IsIntermediateAt(std::int32_t i) const
{
    if (i <= 0 || i >= GetSectionCount() - 1)
        return false;
    return Sections[static_cast<std::size_t>(i)]->Distance != 0.0f;
}

float TSuperElement::ElbowArmBefore(std::int32_t i) const
{
    // Here i may equal the section count, which asks about an elbow at the last section.
    if (i <= 0 || i > GetSectionCount())
        return 0.0f;
    const TElbow* elbow = FindElbowAt(i - 1);
    return elbow != nullptr ? elbow->GetArmLength() : 0.0f;
}

CVector3D TSuperElement::GetVertexVector(std::int32_t i) const
{
    if (i < 0)
        return CVector3D();
    CheckIndex(i);
    const TSection* section = Sections[static_cast<std::size_t>(i)];
    return section->IsVertex() ? section->Increment : CVector3D();
}

// Answers 1 when out was set. A negative index without an elbow answers 0 and leaves out
// untouched, but a nonnegative one past the end throws.
int TSuperElement::GetSectionCoords(std::int32_t i, CVector3D& out) const
{
    if (i >= 0) {
        CheckIndex(i);
        out = Sections[static_cast<std::size_t>(i)]->Coordinates;
        return 1;
    }
    const TElbow* elbow = FindElbowAt(~i);
    if (elbow == nullptr)
        return 0;
    out = elbow->MiddlePoint;
    return 1;
}

float TSuperElement::SectionDistance(std::int32_t i, std::int32_t j) const
{
    const TSection* a = GetSection(i);
    const TSection* b = GetSection(j);
    if (a == nullptr || b == nullptr)
        return 0.0f;
    // Straight-line distance between the two points, not the length along the run.
    return (b->Coordinates - a->Coordinates).Length();
}

float TSuperElement::GetIntervalLength(std::int32_t i) const
{
    if (i < 0)
        ThrowText("Нарушение дипазона");
    if (i + 1 >= GetSectionCount())
        return 0.0f;
    const TSection* here = Sections[static_cast<std::size_t>(i)];
    const TSection* next = Sections[static_cast<std::size_t>(i + 1)];
    // Within a leg the lengths are differences: points at 2.0 and 5.0 are 3.0 apart.
    if (next->Distance != 0.0f)
        return here->Distance != 0.0f ? next->Distance - here->Distance : next->Distance;
    // The next section has Distance 0, so this finds i + 1. Its Increment spans the leg that ends
    // there: with a leg of 8.0 and this point at 5.0, 3.0 remains.
    const std::int32_t vertex = FindVertexAfter(i);
    if (vertex < 0)
        return 0.0f;
    const float length = Sections[static_cast<std::size_t>(vertex)]->Increment.Length();
    return here->Distance != 0.0f ? length - here->Distance : length;
}

// A section takes one result point, or four if it starts an elbow, hence three extra for each
// elbow before i. With an elbow at section 1 and base 0, sections 0, 1 and 2 map to 0, 1 and 5.
std::int32_t TSuperElement::ResultPointOfSection(std::int32_t i, std::int32_t base) const
{
    if (i <= 0)
        return i + base;
    std::int32_t elbows = 0;
    const std::int32_t end = i < GetSectionCount() ? i : GetSectionCount();
    for (std::int32_t k = 0; k < end; ++k)
        if (Sections[static_cast<std::size_t>(k)]->StartsElbow())
            ++elbows;
    return i + base + 3 * elbows;
}

// The inverse of ResultPointOfSection for base 0; the span of 4 must stay in step with the 3 added
// there. With an elbow at section 1, point 3 gives section 1 with sub 2, and point 5 gives section
// 2 with sub 0. Points outside the run give -1.
std::int32_t TSuperElement::SectionOfResultPoint(std::int32_t p, std::int32_t& sub) const
{
    sub = 0;
    if (p < 0)
        return -1;
    std::int32_t first = 0;
    for (std::int32_t k = 0; k < GetSectionCount(); ++k) {
        const std::int32_t span = Sections[static_cast<std::size_t>(k)]->StartsElbow() ? 4 : 1;
        if (p < first + span) {
            sub = p - first;
            return k;
        }
        first += span;
    }
    return -1;
}

int TSuperElement::AttachSoilAt(std::int32_t i, TElement* soil)
{
    // Only indices past the end throw; negative ones go on to GetSection, so soil can sit on an
    // elbow's middle section.
    if (i >= GetSectionCount())
        ThrowText("Нарушение дипазона");
    TSection* section = GetSection(i);
    if (section == nullptr || soil == nullptr)
        return 0;
    // A section holds at most one soil element. On a 0 answer nothing was attached and the caller
    // still has the new one.
    for (const TElement* element : section->Elements)
        if (element->GetKindCode() == SoilKind)
            return 0;
    section->Elements.Append(soil);
    soil->AttachToSection(section);
    return 1;
}
