/*
 * Gives a model object its place, its selection and visibility flags, and the neutral answers that
 * stand unless a derived class overrides them. Attaching to a section clears the node link and the
 * reverse, and the queries for place, run, segment and visibility follow whichever link is set.
 * The links are plain pointers back: attaching puts the element in no list, so the caller must
 * also append it. Reading and writing the file record must use the same release test, or the bytes
 * after it shift. Rectangle selection drives both flags through one shared mode function.
 */
#include "Element.h"

#include <cstdio>
#include <cstring>

#include "DocumentGlobals.h"
#include "FileBlocks.h"
#include "ModelDocument.h"
#include "Node.h"
#include "OpenGLView.h"
#include "PipelineViewPort.h"
#include "QuantityCatalogue.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"

TElement::TElement() : owner(CurrentPipeline)
{
}

TElement::~TElement() = default;

TElement* TElement::CreateNew() const
{
    return new TElement();
}

TElement* TElement::Clone() const
{
    TElement* copy = new TElement();
    // The constructor has just set the owner from CurrentPipeline; the copy takes the source's
    // owner instead, which may differ.
    copy->visible = visible;
    copy->selected = selected;
    copy->number = number;
    copy->position = position;
    copy->owner = owner;
    // The clone knows the same place as the source but stands in no Elements list there until a
    // caller appends it.
    copy->section = section;
    copy->node = node;
    copy->SetName(GetName());
    return copy;
}

bool TElement::IsVisible() const
{
    // While attached, the place decides and the element's own flag is ignored, so SetVisible then
    // changes what is stored but not this answer.
    if (section != nullptr)
        return section->IsVisible();
    if (node != nullptr)
        return node->IsVisible();
    return visible;
}

void TElement::SetVisible(bool value)
{
    visible = value;
}

bool TElement::IsSelected() const
{
    return selected;
}

void TElement::SetSelectedFlag(bool value)
{
    selected = value;
}

CVector3D TElement::GetColor() const
{
    return CVector3D(0.0f, 0.0f, 0.0f);
}

CVector3D TElement::GetDisplayColor(bool) const
{
    return CVector3D(0.0f, 0.0f, 0.0f);
}

// The visibility byte came with release 201606.
static constexpr int VisibilityRecordRelease = 201606;

bool TElement::ReadFromStream(std::FILE* file, int version)
{
    // A file of release 201605 holds no byte here: nothing is consumed, visible keeps its value
    // and the read still counts as a success.
    if (version < VisibilityRecordRelease)
        return true;
    try {
        std::uint8_t byte = 0;
        ReadFileBlock(file, &byte, 1);
        visible = byte != 0;
    } catch (const CTextError&) {
        // The flag is assigned after the read, so a CTextError leaves it as it was.
        return false;
    }
    return true;
}

void TElement::WriteToStream(std::FILE* file, int version) const
{
    if (version < VisibilityRecordRelease)
        return;
    // The own flag is stored, not IsVisible(), so hiding a section does not change what its
    // elements write.
    const std::uint8_t byte = visible ? 1 : 0;
    WriteFileBlock(file, &byte, 1);
}

int TElement::GetDataSize() const
{
    return 0;
}

void TElement::SaveToBuffer(char*&) const
{
}

void TElement::LoadFromBuffer(const char*&)
{
}

int TElement::GetKindCode() const
{
    return 0;
}

void TElement::AssignGiven(const TElement*)
{
}

void TElement::MarkDifferences(const TElement*)
{
}

bool TElement::IsSameClass(const TElement*) const
{
    return false;
}

bool TElement::MatchesGiven(const TElement*) const
{
    return false;
}

bool TElement::ApplyGiven(const TElement*, TUndoRecord*, int)
{
    return false;
}

void TElement::WriteDatRecords(std::FILE*, int)
{
}

bool TElement::ReadDatRecords(std::FILE*)
{
    return false;
}

bool TElement::IsUndefined() const
{
    return true;
}

void TElement::SetUndefined()
{
}

void TElement::ClearVariant(int)
{
}

void TElement::SetVariantCount(int)
{
}

int TElement::AppendVariant(TUndoRecord*)
{
    return 0;
}

int TElement::InsertVariant(int index, TUndoRecord*)
{
    return index;
}

void TElement::DeleteVariant(int, TUndoRecord*)
{
}

void TElement::CopyVariant(int, int)
{
}

void TElement::LoadVariantFromBuffer(const char*&, int)
{
}

const char* TElement::GetLabelText(int quantity, char* buffer, std::size_t size)
{
    // The label is the element's own text of the display quantity. A variant
    // index out of step with the pipeline leaves the element unlabelled rather
    // than letting the range error out of the paint.
    if (quantity <= 0 || buffer == nullptr || size == 0)
        return nullptr;
    const TQuantityInfo* info = FindQuantityInfo(static_cast<std::uint32_t>(quantity));
    if (info == nullptr)
        return nullptr;
    try {
        const char* text = GetEditFormat(info);
        if (text == nullptr)
            return nullptr;
        // Passing the text through "%s" keeps percent signs in it literal; a longer text is cut to
        // size - 1 characters.
        std::snprintf(buffer, size, "%s", text);
    } catch (const CTextError&) {
        return nullptr;
    }
    return buffer;
}

CVector3D TElement::GetViewColor(const TOpenGLView* view, int index)
{
    // A view of the project window derives from several view classes; the
    // pipeline part is found by a cross cast, through the header-only base so
    // that the model needs nothing of the view library.
    const TViewObject* object = view;
    if (const auto* pipelineView = dynamic_cast<const TPipelineViewPort*>(object))
        return pipelineView->GetElementColor(this, index);
    // A null view ends here too, since dynamic_cast of a null pointer gives null.
    return CVector3D(-1.0f, -1.0f, -1.0f);
}

void TElement::AttachToSection(TSection* where)
{
    section = where;
    node = nullptr;
}

void TElement::AttachToNode(TNode* where)
{
    section = nullptr;
    node = where;
}

TSuperElement* TElement::GetRun() const
{
    return section != nullptr ? section->GetRun() : nullptr;
}

TSegment* TElement::GetSegment() const
{
    return section != nullptr ? section->GetSegment() : nullptr;
}

int TElement::GetPlaceNumber() const
{
    if (node != nullptr)
        return node->GetNumber();
    // The first section has index 0 as well, so an answer of 0 does not prove that the element is
    // free.
    if (section != nullptr)
        return section->GetIndex();
    return 0;
}

int TElement::GetNodeNumber() const
{
    return node != nullptr ? node->GetNumber() : 0;
}

// Selection modes of a rectangle or fragment selection.
static bool ApplyFlagMode(bool& flag, bool value, int mode)
{
    // For a set flag and value false, modes 0 and 1 clear it while 2 and 3 leave it alone. For a
    // clear flag and value true, modes 0 and 2 set it. An unknown mode changes nothing.
    switch (mode) {
    case 0: // replace
        if (flag == value)
            return false;
        flag = value;
        return true;
    case 1: // intersect
        if (value || !flag)
            return false;
        flag = false;
        return true;
    case 2: // add
        if (!value || flag)
            return false;
        flag = true;
        return true;
    case 3: // subtract
        if (!value || !flag)
            return false;
        flag = false;
        return true;
    default:
        return false;
    }
}

bool TElement::SetSelected(bool value, int mode)
{
    if (!visible)
        return false;
    return ApplyFlagMode(selected, value, mode);
}

bool TElement::SetVisibleByMode(bool value, int mode)
{
    const bool changed = ApplyFlagMode(visible, value, mode);
    // Only a real change marks the document as modified; without a current document the flag still
    // changes.
    if (changed && CurrentDocument != nullptr)
        CurrentDocument->SetModified(true);
    return changed;
}

const char* TElement::GetShortName(int length) const
{
    static char shortName[257];
    const char* text = GetName();
    if (text == nullptr) {
        // An unnamed element gives an empty string, so callers need no null test.
        shortName[0] = '\0';
        return shortName;
    }
    const std::size_t full = std::strlen(text);
    // The name itself: no copy, so a long name is never cut short.
    if (length <= 0 || full <= static_cast<std::size_t>(length))
        return text;
    // Lengths are bytes, and the dots come on top: length 10 on a 12-byte name gives 10 bytes and
    // "...", 13 in all. The cap of 250 plus dots and terminator needs 254 bytes, which fits the
    // buffer.
    const std::size_t n = length < 250 ? static_cast<std::size_t>(length) : 250;
    std::memcpy(shortName, text, n);
    std::memcpy(shortName + n, "...", 4);
    return shortName;
}

char* TElement::FormatPlace(char* buffer, std::size_t size) const
{
    if (node != nullptr) {
        std::snprintf(buffer, size, "Узел №%d", node->GetNumber());
        return buffer;
    }
    if (section != nullptr) {
        const TSuperElement* run = section->GetRun();
        const int runNumber = run != nullptr ? run->GetNumber() : 0;
        const int index = section->GetIndex();
        // A negative index is the middle section of an elbow, shown by the position where the
        // elbow starts: -1 gives 0 and -3 gives 2. Subtracting from -1 cannot overflow, even for
        // INT_MIN.
        if (index < 0)
            std::snprintf(buffer, size, "Участок №%d(%d отвод)", runNumber, -1 - index);
        else
            std::snprintf(buffer, size, "Участок №%d(%d)", runNumber, index);
        return buffer;
    }
    return nullptr;
}

bool TElement::IsNodeDataElement() const
{
    const int kind = GetKindCode();
    // The range 202 to 210 includes both ends; 211 is left out. The base kind 0 gives false, so a
    // class qualifies through its own GetKindCode.
    return kind == 4 || kind == 5 || kind == 6 || (kind >= 202 && kind <= 210) || kind == 212 || kind == 220 ||
           kind == 221 || kind == 225;
}
