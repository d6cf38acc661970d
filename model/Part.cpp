/*
 * Keeps a named group of references to elements that live on the pipeline's runs and nodes, and
 * stores it as numbers, not pointers. Writing turns each member into a kind, a run number and a
 * place; reading looks these up again, so the runs and nodes must already be in the pipeline. A
 * clone holds its own copies instead, and OwnsMembers tells the cleanup which case applies.
 */
#include "Part.h"

#include <cstring>
#include <string>

#include "FileBlocks.h"
#include "Node.h"
#include "Pipeline.h"
#include "QuantityInfo.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
// Run number 0 selects a node, so place is a node number there and a section position otherwise:
// run 3, place 5 is section 5 of run 3, while run 0, place 12 is node 12. Null when any step of
// the lookup fails.
TElement* FindMember(const TPipeline* pipeline, int kind, int runNumber, int place)
{
    if (!pipeline)
        return nullptr;
    if (runNumber != 0) {
        const TSuperElement* run = pipeline->FindRun(runNumber);
        const TSection* section = run ? run->GetSection(place) : nullptr;
        return section ? section->FindElementOfKind(kind) : nullptr;
    }
    const TNode* node = pipeline->FindNode(place);
    return node ? node->FindElementOfKind(kind) : nullptr;
}

std::int32_t ReadInt(std::FILE* file) { return ReadFileValue<std::int32_t>(file); }

void WriteInt(std::FILE* file, std::int32_t value)
{
    WriteFileBlock(file, &value, sizeof value);
}
} // namespace

TPart::TPart(TPipeline* pipeline) : OwnerPipeline(pipeline)
{
}

TPart::~TPart()
{
    DeleteOwnedRecords();
}

void TPart::DeleteOwnedRecords()
{
    if (OwnsMembers)
        Members.DeleteAll();
    else
        Members.Clear();
    // The list is empty now, and members appended later may belong to the pipeline, so they must
    // not inherit the ownership.
    OwnsMembers = false;
}

TElement* TPart::CreateNew() const
{
    return new TPart(nullptr);
}

TElement* TPart::Clone() const
{
    TPart* copy = new TPart(OwnerPipeline);
    copy->visible = visible;
    copy->selected = selected;
    copy->number = number;
    copy->position = position;
    copy->owner = owner;
    copy->section = section;
    copy->node = node;
    copy->SetName(GetName());
    copy->CopyMembers(*this);
    return copy;
}

void TPart::CopyMembers(const TPart& other)
{
    // Copying from itself would empty the list before the loop reads it.
    if (&other == this)
        return;
    DeleteOwnedRecords();
    // The records are the component's own, so it deletes them.
    for (const TElement* member : other.Members)
        Members.Append(member->TElement::Clone());
    OwnsMembers = true;
}

bool TPart::ReadFromStream(std::FILE* file, int)
{
    std::string newName;
    bool hasName = false;
    TElementList<TElement> found;
    // A component made without a pipeline looks in the one that owns it.
    const TPipeline* pipeline = OwnerPipeline ? OwnerPipeline : GetPipeline();
    try {
        const std::int32_t length = ReadInt(file);
        // A negative remaining count skips the upper check; otherwise a length of 500 with 120
        // bytes left is refused.
        const std::int64_t remaining = GetStreamRemaining(file);
        // Checked before anything is allocated: a damaged length must not
        // make the reader claim memory the file cannot fill.
        if (length < 0 || (remaining >= 0 && length > remaining))
            return false;
        if (length > 0) {
            newName.resize(static_cast<std::size_t>(length));
            ReadFileBlock(file, newName.data(), newName.size());
            hasName = true;
        }
        for (;;) {
            const std::int32_t kind = ReadInt(file);
            if (kind == 0)
                break;
            const std::int32_t runNumber = ReadInt(file);
            const std::int32_t place = ReadInt(file);
            // All three numbers are consumed before the lookup, so an entry that resolves to
            // nothing is dropped and the next one still starts at the right byte.
            if (TElement* member = FindMember(pipeline, kind, runNumber, place))
                found.Append(member);
        }
    } catch (const CTextError&) {
        // The project reader reports the file as unreadable, naming it.
        return false;
    }
    // The old members go only after the closing 0 has been read; this also resets OwnsMembers, as
    // the found elements are references.
    DeleteOwnedRecords();
    while (!found.IsEmpty())
        Members.Append(found.RemoveFirst());
    SetName(hasName ? newName.c_str() : nullptr);
    return true;
}

// A component named "AB" with one member of kind 4 on run 3 at place 5 is written as 2, the two
// letters, 4, 3, 5, 0.
void TPart::WriteToStream(std::FILE* file, int) const
{
    const char* text = GetName();
    const std::int32_t length = text ? static_cast<std::int32_t>(std::strlen(text)) : 0;
    WriteInt(file, length);
    WriteFileBlock(file, text, static_cast<std::size_t>(length));
    for (const TElement* member : Members) {
        const std::int32_t kind = member->GetKindCode();
        // Kind 0 closes the record, so a member without a kind cannot be written.
        if (kind == 0)
            continue;
        const TSuperElement* run = member->GetRun();
        WriteInt(file, kind);
        WriteInt(file, run ? run->GetNumber() : 0);
        WriteInt(file, member->GetPlaceNumber());
    }
    WriteInt(file, 0);
}

void TPart::ShowMembers(int mode)
{
    for (TElement* member : Members)
        member->SetVisibleByMode(true, mode);
}

// Compares addresses, so a clone does not contain the elements its records were copied from.
bool TPart::Contains(const TElement* element) const
{
    for (const TElement* member : Members)
        if (member == element)
            return true;
    return false;
}

char* TPart::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (quantity == nullptr || quantity->id != NameQuantityId)
        return TElement::FormatValue(quantity, buffer, size);
    if (size > 0)
        std::snprintf(buffer, size, "%s", GetName() ? GetName() : "");
    return buffer;
}

bool TPart::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    if (quantity == nullptr || quantity->id != NameQuantityId)
        return TElement::SetValue(quantity, text, number);
    // Like every value, the name goes to the quantity's template element.
    if (quantity->filterTemplate)
        quantity->filterTemplate->SetName(text);
    return true;
}

void TPart::MarkValueMixed(const TQuantityInfo* quantity, int index)
{
    if (quantity == nullptr)
        return;
    // A mixed name is shown by clearing it, since a null name is what IsUndefined tests.
    if (quantity->id == NameQuantityId)
        SetUndefined();
    else
        TElement::MarkValueMixed(quantity, index);
}
