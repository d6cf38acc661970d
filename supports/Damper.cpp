/*
 * Implements a support made of six links, one per direction, together with its allowed
 * displacements, a coordinate system code, an angle and three axes of its own. Loading from the
 * project file or a buffer fills temporary values and link copies first and stores them only when
 * everything was read. In multiple selection a special bit pattern marks a value as not given:
 * MarkDifferences sets it where dampers differ, and AssignGiven passes over values that carry it.
 * Values per load variant live in the pair arrays of the links, and the variant methods change all
 * six arrays together so that one index fits them all.
 */
#include "Damper.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "CommonOpor.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DocumentGlobals.h"
#include "ElementColors.h"
#include "ElementKindTable.h"
#include "FileBlocks.h"
#include "Node.h"
#include "Pipeline.h"
#include "QuantityInfo.h"
#include "ResAsStac.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextTools.h"
#include "UndoRecord.h"
#include "UnitTables.h"

namespace {
// Read as a float this pattern is a NaN, which compares unequal even to itself, so it can only be
// recognised by its bits. Read as an integer it is the largest 32-bit value, where plain
// comparison works.
constexpr std::uint32_t NotGivenBits = 0x7FFFFFFF;
// Unit groups of the link stiffnesses, translational and rotational.
constexpr int LinearStiffnessGroup = 11;
constexpr int AngularStiffnessGroup = 12;

// The copy through memcpy reads the bits without breaking the aliasing rules.
std::uint32_t BitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Only the one pattern counts as not given; any other NaN is a given value.
bool IsGiven(float value)
{
    return BitsOf(value) != NotGivenBits;
}

bool IsGiven(std::int32_t value)
{
    return static_cast<std::uint32_t>(value) != NotGivenBits;
}

void MarkNotGiven(float& value)
{
    std::memcpy(&value, &NotGivenBits, sizeof value);
}

void MarkNotGiven(std::int32_t& value)
{
    value = static_cast<std::int32_t>(NotGivenBits);
}

// The float values of the damper's own record other than the code, in
// record order (allowed displacements, angle, the nine axis components).
template <class Data, class Visit>
void ForEachOwnFloat(Data& a, Visit&& visit)
{
    for (auto& value : a.AllowedDisp)
        visit(value);
    visit(a.Angle);
    for (auto& axis : a.Axes)
        for (auto& value : axis)
            visit(value);
}

// Visits the same float of both records together, the first one writable. TypeCS is an integer and
// is not visited, so each caller has to treat it separately.
template <class Visit>
void ForEachOwnFloatPair(TDamperData& a, const TDamperData& b, Visit&& visit)
{
    for (int i = 0; i < 6; ++i)
        visit(a.AllowedDisp[i], b.AllowedDisp[i]);
    visit(a.Angle, b.Angle);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i)
            visit(a.Axes[k][i], b.Axes[k][i]);
}

// The order and the three separate axis blocks have to match what WriteToStream writes.
void ReadOwnFields(std::FILE* file, TDamperData& d)
{
    ReadFileBlock(file, d.AllowedDisp, sizeof d.AllowedDisp);
    ReadFileBlock(file, &d.TypeCS, 4);
    ReadFileBlock(file, &d.Angle, 4);
    for (auto& axis : d.Axes)
        ReadFileBlock(file, axis, sizeof axis);
}

// Null for a null pointer as well as for another class, so callers need one test only.
const TDamper* AsDamper(const TElement* other)
{
    return dynamic_cast<const TDamper*>(other);
}

int VariantCountOf(const TPipeline* pipeline)
{
    return pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0;
}

// Copies of the six links that know the damper as owner, so that the
// owner-dependent parts of their records are read the same way.
struct TLinkCopies {
    explicit TLinkCopies(const TDamper& owner)
    {
        for (int i = 0; i < 6; ++i) {
            Links[i] = std::make_unique<TSupportLink>(owner.Link(i));
            Links[i]->SetOwner(&owner);
        }
    }
    std::unique_ptr<TSupportLink> Links[6];
};

const char* const SystemChoices[] = {"Глобальная", "Локальная", "Пользовательская"};
} // namespace

TDamper::TDamper()
{
    for (TSupportLink& link : Links)
        link.SetOwner(this);
    // Without a pipeline the links start with no pairs, until SetVariantCount is called with the
    // real count.
    SetVariantCount(VariantCountOf(GetPipeline()));
}

TDamper::~TDamper() = default;

void TDamper::Assign(const TDamper& other)
{
    if (this == &other)
        return;
    // Only the damper's own values and its links are copied; what the TSupport part holds, such as
    // the place, stays as it was.
    static_cast<TDamperData&>(*this) = other;
    for (int i = 0; i < 6; ++i)
        Links[i].Assign(other.Links[i]);
}

TElement* TDamper::Clone() const
{
    // The copy belongs to the caller and is not placed anywhere yet.
    auto* copy = new TDamper();
    copy->Assign(*this);
    return copy;
}

CVector3D TDamper::GetDisplayColor(bool bodies) const
{
    return ElementTableColor(ColorDamper, bodies);
}

// --- project file ---------------------------------------------------------------

bool TDamper::ReadFromStream(std::FILE* file, int version)
{
    try {
        TDamperData values;
        ReadOwnFields(file, values);
        TLinkCopies links(*this);
        // Reading goes into the copies, so a failure in any link, say the fourth, leaves this
        // damper as it was, although the file position has moved.
        for (auto& link : links.Links)
            if (!link->ReadFromStream(file, version))
                return false;
        static_cast<TDamperData&>(*this) = values;
        for (int i = 0; i < 6; ++i)
            Links[i].Assign(*links.Links[i]);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TDamper::WriteToStream(std::FILE* file, int version) const
{
    WriteFileBlock(file, AllowedDisp, sizeof AllowedDisp);
    WriteFileBlock(file, &TypeCS, 4);
    WriteFileBlock(file, &Angle, 4);
    for (const auto& axis : Axes)
        WriteFileBlock(file, axis, sizeof axis);
    for (const TSupportLink& link : Links)
        link.WriteToStream(file, version);
}

// --- buffer image -----------------------------------------------------------------

int TDamper::GetDataSize() const
{
    // SaveToBuffer writes 24 + 4 + 4 + 36 = 68 bytes before the links; a field added there needs
    // the same change in OwnImageSize and in LoadFromBuffer.
    int size = static_cast<int>(OwnImageSize);
    for (const TSupportLink& link : Links)
        size += link.GetDataSize();
    return size;
}

void TDamper::SaveToBuffer(char*& cursor) const
{
    WriteMemoryBlock(cursor, AllowedDisp, sizeof AllowedDisp);
    WriteMemoryBlock(cursor, &TypeCS, 4);
    WriteMemoryBlock(cursor, &Angle, 4);
    WriteMemoryBlock(cursor, Axes, sizeof Axes);
    for (const TSupportLink& link : Links)
        link.SaveToBuffer(cursor);
}

void TDamper::LoadFromBuffer(const char*& cursor)
{
    // SIZE_MAX means that the length is not known, which turns the length tests off; the caller
    // has to make sure the image is complete.
    LoadFromBuffer(cursor, SIZE_MAX);
}

void TDamper::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    // Covers the damper's own values only; each link is handed what is left and has to test that
    // itself.
    if (available < OwnImageSize)
        ThrowText("Не достаточная длина буфера");
    // A local pointer does the reading, so the caller's cursor does not move when a link throws.
    const char* p = cursor;
    TDamperData values;
    ReadMemoryBlock(p, values.AllowedDisp, sizeof values.AllowedDisp);
    ReadMemoryBlock(p, &values.TypeCS, 4);
    ReadMemoryBlock(p, &values.Angle, 4);
    ReadMemoryBlock(p, values.Axes, sizeof values.Axes);
    TLinkCopies links(*this);
    for (auto& link : links.Links) {
        // With 300 bytes available and 68 used, the first link may use 232. SIZE_MAX is passed on
        // unreduced, since a smaller number would look like a real length.
        const std::size_t used = static_cast<std::size_t>(p - cursor);
        link->LoadFromBuffer(p, available == SIZE_MAX ? SIZE_MAX : available - used);
    }
    static_cast<TDamperData&>(*this) = values;
    for (int i = 0; i < 6; ++i)
        Links[i].Assign(*links.Links[i]);
    cursor = p;
}

// --- multiple selection -------------------------------------------------------------

void TDamper::AssignGiven(const TElement* other)
{
    const TDamper* source = AsDamper(other);
    if (source == nullptr || source == this)
        return;
    // A not-given value in the source keeps the value here, so a template with one field filled in
    // changes that field alone. No undo entry is made.
    ForEachOwnFloatPair(*this, *source, [](float& mine, float theirs) {
        if (IsGiven(theirs))
            mine = theirs;
    });
    if (IsGiven(source->TypeCS))
        TypeCS = source->TypeCS;
    for (int i = 0; i < 6; ++i)
        Links[i].AssignGiven(source->Links[i]);
}

void TDamper::MarkDifferences(const TElement* other)
{
    const TDamper* source = AsDamper(other);
    if (source == nullptr || source == this)
        return;
    // A not-given value on either side never compares equal.
    ForEachOwnFloatPair(*this, *source, [](float& mine, float theirs) {
        // 5 against 5 stays, 5 against 7 becomes not given. A value once marked stays marked, so
        // after a pass over a whole selection only the common values are left.
        if (IsGiven(mine) && !(mine == theirs && IsGiven(theirs)))
            MarkNotGiven(mine);
    });
    // Integer comparison is enough here: a not-given source differs from any given code.
    if (IsGiven(TypeCS) && TypeCS != source->TypeCS)
        MarkNotGiven(TypeCS);
    for (int i = 0; i < 6; ++i)
        Links[i].MarkDifferences(source->Links[i]);
}

bool TDamper::IsSameClass(const TElement* other) const
{
    return AsDamper(other) != nullptr;
}

bool TDamper::MatchesGiven(const TElement* other) const
{
    const TDamper* source = AsDamper(other);
    if (source == nullptr)
        return false;
    bool differs = false;
    // The pair visitor wants a writable first record, which a const method cannot offer of itself,
    // so it works on a copy.
    TDamperData mine = *this;
    ForEachOwnFloatPair(mine, *source, [&differs](float& a, float b) {
        if (IsGiven(a) && IsGiven(b) && a != b)
            differs = true;
    });
    if (differs || TypeCS != source->TypeCS)
        return false;
    for (int i = 0; i < 6; ++i)
        if (Links[i].Differs(source->Links[i]))
            return false;
    return true;
}

bool TDamper::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const TDamper* source = AsDamper(other);
    if (source == nullptr)
        return false;
    bool any = false;
    auto snapshot = [&](auto& mine, const auto& wanted) {
        // A not-given value of this damper is a NaN and compares unequal, so it counts as changed
        // when a given one is wanted.
        if (IsGiven(wanted) && !(mine == wanted)) {
            if (undo != nullptr)
                undo->AddSnapshot(&mine, sizeof mine, UndoAllFlags);
            any = true;
        }
    };
    for (int i = 0; i < 6; ++i)
        snapshot(AllowedDisp[i], source->AllowedDisp[i]);
    // The |= runs the call for every link; a short-circuit || would skip the rest after the first
    // change.
    for (int i = 0; i < 6; ++i)
        any |= Links[i].ApplyGiven(source->Links[i], undo);
    snapshot(TypeCS, source->TypeCS);
    snapshot(Angle, source->Angle);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i)
            snapshot(Axes[k][i], source->Axes[k][i]);
    return any;
}

// --- data file ---------------------------------------------------------------------

void TDamper::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "DEMPFER_SUPPORT,%d\n", GetPlaceNumber());
    FilePrintf(stream, "TYPECS,%d\n", TypeCS);
    if (TypeCS == 2) {
        // The user's own axes: these are what the code 2 stands for.
        for (int k = 0; k < 3; ++k)
            FilePrintf(stream, "e%d,%G,%G,%G\n", k + 1, static_cast<double>(Axes[k][0]),
                       static_cast<double>(Axes[k][1]), static_cast<double>(Axes[k][2]));
    } else if (TypeCS == 1) {
        FilePrintf(stream, "ANGLE,%G\n", static_cast<double>(Angle));
    }
    // Directions are numbered from 1 in the file and absent links are left out. One elastic link
    // at index 2 with stiffness 500 and damping 20 gives a LINK line with direction 3, then
    // STIFF,500, DEMPF,20 and END. Only the pair of the first load variant is written.
    for (int i = 0; i < 6; ++i) {
        const TSupportLink& link = Links[i];
        if (link.Type == LinkTypeNone)
            continue;
        FilePrintf(stream, "LINK,%d,%d\n", i + 1, link.Type);
        if (link.Type == LinkTypeElastic) {
            const TLinkPair& first = link.Pairs().At(0);
            FilePrintf(stream, "STIFF,%G\n", static_cast<double>(first.Stiff));
            FilePrintf(stream, "DEMPF,%G\n", static_cast<double>(first.Damp));
        }
        FilePrintf(stream, "END\n");
    }
    // Closes the damper itself. As link blocks end with the same word, a reader must consume each
    // block whole.
    FilePrintf(stream, "END\n");
}

// The link blocks are read into copies, so that a block the file cuts off
// stores nothing of it.
bool TDamper::ReadDatRecords(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    TDatRecordLine line;
    // Only the damper's own END gives true; a file that ends earlier gives false. ANGLE and TYPECS
    // go straight into the damper, so they stay changed even then.
    while (line.ReadNext(stream)) {
        switch (line.GetKey()) {
        case DK_ANGLE:
            Angle = static_cast<float>(line.NextReal());
            break;
        case DK_TYPECS:
            TypeCS = line.NextInt();
            break;
        case DK_LINK: {
            const std::int32_t direction = line.NextInt();
            const std::int32_t type = line.NextInt();
            // The block of an unknown direction is read up to its END. Otherwise that END would be
            // taken for the damper's own and the rest of the record would be lost.
            if (direction < 1 || direction > 6) {
                TDatRecordLine skipped;
                bool closed = false;
                while (!closed && skipped.ReadNext(stream))
                    closed = skipped.GetKey() == DK_END;
                if (!closed)
                    return false;
                break;
            }
            // The copy starts from the present link and takes the type of the LINK line; it
            // replaces the link only after the whole block was read.
            TSupportLink read(Links[direction - 1]);
            read.SetOwner(this);
            read.Type = type;
            // A bad variant index in the block refuses the block.
            try {
                if (!read.ReadDatBlock(stream))
                    return false;
            } catch (const CTextError&) {
                return false;
            }
            Links[direction - 1].Assign(read);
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

// --- checks -----------------------------------------------------------------------

bool TDamper::CheckModel(std::FILE* stream, int)
{
    // The base check runs first in any case, so its messages appear too. One present link is
    // enough for its result to stand.
    const bool passed = TSupport::CheckModel(stream);
    for (const TSupportLink& link : Links)
        if (link.Type != LinkTypeNone)
            return passed;
    // A null name must not reach the %s of the messages.
    const char* kind = GetElementKindName(GetKindCode());
    if (kind == nullptr)
        kind = "";
    // The message names the place by run and section, or by node, or not at all for a damper that
    // is not placed.
    if (const TSection* where = GetSection()) {
        const TSuperElement* run = where->GetRun();
        FilePrintf(stream, "[Ошибка] Участок №%d(%d). %s: не задано ни одной связи.\n",
                   run != nullptr ? run->GetNumber() : 0, where->GetIndex(), kind);
    } else if (const TNode* at = GetNode()) {
        FilePrintf(stream, "[Ошибка] Узел №%d. %s: не задано ни одной связи.\n", at->GetNumber(), kind);
    } else {
        FilePrintf(stream, "[Ошибка] %s: не задано ни одной связи.\n", kind);
    }
    ++CheckErrorCount;
    return false;
}

bool TDamper::IsUndefined() const
{
    // A single given value, in the damper or in one of its links, is enough for false.
    bool undefined = !IsGiven(TypeCS) && !IsGiven(Angle);
    for (float value : AllowedDisp)
        if (IsGiven(value))
            undefined = false;
    for (const TSupportLink& link : Links)
        if (!link.IsUndefined())
            undefined = false;
    return undefined;
}

void TDamper::SetUndefined()
{
    for (float& value : AllowedDisp)
        MarkNotGiven(value);
    MarkNotGiven(TypeCS);
    MarkNotGiven(Angle);
    for (TSupportLink& link : Links)
        link.SetUndefined();
}

// --- load variants ------------------------------------------------------------------
// One pair per load variant in every link, kept in step with the pipeline
// like the other supports, undo entries included.

void TDamper::ClearVariant(int index)
{
    // All links are tested before the first is cleared, so a bad index throws with nothing
    // changed.
    for (const TSupportLink& link : Links)
        if (!link.Pairs().IsIndex(index))
            ThrowText(VariantRangeText);
    for (TSupportLink& link : Links)
        link.ClearVariant(index);
}

void TDamper::SetVariantCount(int count)
{
    // A link that already has the right count is left alone, so a repeated call keeps its pairs.
    for (TSupportLink& link : Links)
        if (link.Pairs().GetCount() != count)
            link.Pairs().Reset(count);
}

int TDamper::AppendVariant(TUndoRecord* undo)
{
    // The six arrays have equal length, so the first one answers for all.
    return InsertVariant(Links[0].Pairs().GetCount(), undo);
}

int TDamper::InsertVariant(int index, TUndoRecord* undo)
{
    // The index just past the end is allowed and appends: with three variants 0 to 3 pass and 4
    // throws.
    for (const TSupportLink& link : Links)
        if (index < 0 || index > link.Pairs().GetCount())
            ThrowText(VariantInsertRangeText);
    // The undo entry holds six pairs in link order, the same layout LoadVariantFromBuffer reads.
    TLinkPair slot[6] = {};
    for (TSupportLink& link : Links)
        link.Pairs().Insert(index, TLinkPair{});
    if (undo != nullptr)
        undo->AddVariantInserted(this, index, slot, sizeof slot);
    return index;
}

void TDamper::DeleteVariant(int index, TUndoRecord* undo)
{
    // The pairs have to be copied out before the loop below deletes them.
    if (undo != nullptr) {
        TLinkPair slot[6];
        for (int i = 0; i < 6; ++i)
            slot[i] = Links[i].Pairs().At(index);
        undo->AddVariantDeleted(this, index, slot, sizeof slot);
    }
    for (TSupportLink& link : Links)
        link.Pairs().Delete(index);
}

void TDamper::CopyVariant(int target, int source)
{
    // Both indices are tested in all links first, so no link is copied when another would refuse.
    for (const TSupportLink& link : Links)
        if (!link.Pairs().IsIndex(target) || !link.Pairs().IsIndex(source))
            ThrowText(VariantRangeText);
    for (TSupportLink& link : Links)
        link.Pairs().At(target) = link.Pairs().At(source);
}

void TDamper::LoadVariantFromBuffer(const char*& cursor, int index)
{
    for (const TSupportLink& link : Links)
        if (!link.Pairs().IsIndex(index))
            ThrowText(VariantRangeText);
    // Takes six pairs from the cursor and moves it past them. There is no length argument, so the
    // caller has to supply that many bytes.
    for (TSupportLink& link : Links)
        ReadMemoryBlock(cursor, &link.Pairs().At(index), sizeof(TLinkPair));
}

// --- named quantities ------------------------------------------------------------------

char* TDamper::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (quantity == nullptr || buffer == nullptr || size == 0)
        return TSupport::FormatValue(quantity, buffer, size);
    const std::uint32_t id = quantity->id;
    if (id == TypeCSQuantity) {
        // An unknown or not-given code leaves the text empty.
        buffer[0] = '\0';
        if (IsGiven(TypeCS))
            if (const char* name = GetLinkSystemName(TypeCS))
                std::snprintf(buffer, size, "%s", name);
        return buffer;
    }
    // Each link has ten ids: offset 0 is the type, 1 the one-way code, 2 the stiffness.
    // FirstLinkQuantity + 21 is therefore the one-way code of the third link. Offsets 3 to 9 go to
    // the base. The lower bound is tested first because the subtraction is unsigned and would
    // wrap.
    if (id < FirstLinkQuantity || id >= FirstLinkQuantity + 60 || (id - FirstLinkQuantity) % 10 > 2)
        return TSupport::FormatValue(quantity, buffer, size);
    const int direction = static_cast<int>(id - FirstLinkQuantity) / 10;
    const TSupportLink& link = Links[direction];
    buffer[0] = '\0';
    switch ((id - FirstLinkQuantity) % 10) {
    case 0:
        if (IsGiven(link.Type))
            if (const char* name = GetLinkTypeName(link.Type))
                std::snprintf(buffer, size, "%s", name);
        break;
    case 1:
        if (IsGiven(link.Oneway))
            if (const char* name = GetLinkOnewayName(link.Oneway))
                std::snprintf(buffer, size, "%s", name);
        break;
    default: {
        // A stiffness is shown for an elastic link, or when the type itself is not given; for
        // other types the text stays empty.
        if (IsGiven(link.Type) && link.Type != LinkTypeElastic)
            break;
        const float stiff = link.Pairs().At(0).Stiff;
        const CUnitGroup* units = GetPipelineUnitGroup(direction < 3 ? LinearStiffnessGroup : AngularStiffnessGroup);
        // A unit group without entries is treated like a missing one: factor 1 and no unit name.
        if (units != nullptr && units->GetCount() == 0)
            units = nullptr;
        const double factor = units != nullptr ? units->GetCurrentFactor() : 1.0;
        const char* unit = units != nullptr && units->GetCurrentName() != nullptr ? units->GetCurrentName() : "";
        // The stored value is divided by the unit factor: 5000 with factor 10 shows as 500. A zero
        // factor shows the stored value.
        std::snprintf(buffer, size, "%g %s", factor != 0.0 ? stiff / factor : static_cast<double>(stiff), unit);
        break;
    }
    }
    return buffer;
}

const char* TDamper::GetEditFormat(const TQuantityInfo*) const
{
    return nullptr;
}

// --- link quantities ---------------------------------------------------------------

namespace {
// Returns the code of the first matching name, -1 for no match or null text. The table has to end
// with an entry whose name is null.
std::int32_t CodeOfNameNoCase(const char* text, const TNameCodeEntry* table)
{
    for (const TNameCodeEntry* entry = table; text != nullptr && entry->Name != nullptr; ++entry)
        if (CompareNoCase(text, entry->Name) == 0)
            return entry->Code;
    return -1;
}
} // namespace

// Splits an id into link and offset by the tens scheme of FormatValue, but accepts all ten
// offsets. The outputs are written only when the result is true.
bool TDamper::LinkOfQuantity(const TQuantityInfo* quantity, int& link, int& offset)
{
    if (quantity == nullptr || quantity->id < FirstLinkQuantity || quantity->id >= FirstLinkQuantity + 60)
        return false;
    link = static_cast<int>(quantity->id - FirstLinkQuantity) / 10;
    offset = static_cast<int>(quantity->id - FirstLinkQuantity) % 10;
    return true;
}

bool TDamper::CanEdit(const TQuantityInfo* quantity) const
{
    int k = 0;
    int offset = 0;
    // The type is left to the base rule, so an absent link can still be given a type.
    if (!LinkOfQuantity(quantity, k, offset) || offset == 0)
        return TSupport::CanEdit(quantity);
    const std::int32_t type = Links[k].Type;
    // Offsets 2 and 3 are open only for an elastic link or a type not given; the other offsets for
    // any link that is present.
    if (offset == 2 || offset == 3)
        return type == LinkTypeElastic || !IsGiven(type);
    return type != LinkTypeNone;
}

bool TDamper::IsValueEqual(const TQuantityInfo* quantity)
{
    int k = 0;
    int offset = 0;
    // An absent link never matches by any of its values except the type.
    if (LinkOfQuantity(quantity, k, offset) && offset != 0 && Links[k].Type == LinkTypeNone)
        return false;
    return TSupport::IsValueEqual(quantity);
}

bool TDamper::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    int k = 0;
    int offset = 0;
    if (LinkOfQuantity(quantity, k, offset) && (offset == 0 || offset == 1)) {
        // When the quantity carries a damper as its template, the new value goes there and this
        // damper stays unchanged.
        auto* target = dynamic_cast<TDamper*>(quantity->filterTemplate);
        if (target == nullptr)
            target = this;
        // The names FormatValue answers (for the type also the page's);
        // any other text leaves the value as it is.
        std::int32_t code = -1;
        if (offset == 0) {
            // The second table is asked only when the first does not know the name.
            code = CodeOfNameNoCase(text, LinkTypeNames);
            if (code < 0)
                code = CodeOfNameNoCase(text, DamperLinkTypeNames);
        } else {
            code = CodeOfNameNoCase(text, OneSidedNames);
        }
        if (code < 0)
            return false;
        (offset == 0 ? target->Links[k].Type : target->Links[k].Oneway) = code;
        return true;
    }
    if (quantity != nullptr && quantity->id == TypeCSQuantity) {
        auto* target = dynamic_cast<TDamper*>(quantity->filterTemplate);
        if (target == nullptr)
            target = this;
        std::int32_t code = -1;
        // The position of a name is the code stored, so the order of SystemChoices has to agree
        // with the cases of GetAxes: the second name gives 1, the axes of the place.
        for (int i = 0; i < 3; ++i)
            if (text != nullptr && CompareNoCase(text, SystemChoices[i]) == 0)
                code = i;
        // An unknown name leaves the code as it is rather than storing -1.
        if (code < 0)
            return false;
        target->TypeCS = code;
        return true;
    }
    return TSupport::SetValue(quantity, text, number);
}

// --- support operations --------------------------------------------------------------

void TDamper::GetActiveDirections(bool directions[6]) const
{
    for (int i = 0; i < 6; ++i)
        directions[i] = Links[i].Type != LinkTypeNone;
}

void TDamper::FillCommonOpor(TCommonOpor* target) const
{
    if (target == nullptr)
        return;
    target->Ktr1 = 0.0f;
    target->Ktr2 = 0.0f;
    // All six directions become rigid (1.0), whatever the types of the links. Only the first
    // variant is set, so the target needs at least one record.
    TSixValues& stiffness = target->Stiffness.At(0);
    for (float& value : stiffness.Values)
        value = 1.0f;
}

void TDamper::GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const
{
    switch (TypeCS) {
    case 0:
        TSupport::GetAxes(x, y, z);
        break;
    case 1:
        GetPlaceAxes(x, y, z);
        break;
    case 2:
        // The user's axes are passed on as stored, neither normalised nor tested for right angles.
        x = CVector3D(Axes[0][0], Axes[0][1], Axes[0][2]);
        y = CVector3D(Axes[1][0], Axes[1][1], Axes[1][2]);
        z = CVector3D(Axes[2][0], Axes[2][1], Axes[2][2]);
        break;
    // For any other code, a not-given one included, the caller's vectors keep what they held
    // before the call.
    default:
        break;
    }
}

bool TDamper::GetLocalSystemAngle(float& angle) const
{
    // Only the local system has an angle; otherwise the argument is left untouched.
    if (TypeCS != 1)
        return false;
    angle = Angle;
    return true;
}

void TDamper::CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing)
{
    TResultCheck check;
    if (!BeginResultCheck(loadCase, result, marking, check))
        return;
    const float* R = check.Record->Loads;
    // Bits 0 to 5 collect lift-off and bits 8 to 13 overload, one per direction: index 2 sets 4 or
    // 1024.
    std::uint32_t bits = 0;
    for (int i = 0; i < 6; ++i) {
        const TSupportLink& link = Links[i];
        // An absent link holds nothing and cannot lift off, whatever its one-way code.
        const bool held = link.Type != LinkTypeNone;
        // Code 1 holds only under a negative load and code 2 only under a positive one, so a load
        // of exactly zero counts as lift-off for both.
        if (held && ((link.Oneway == 1 && R[i] >= 0.0f) || (link.Oneway == 2 && R[i] <= 0.0f))) {
            ReportResultFinding(check, result, listing, "Отрыв от опоры.", 0);
            bits |= 1u << i;
        }
        // Pair index 1 takes the second permissible load, any other the first. Zero or not given
        // means no limit. Reaching the limit already counts: with 100, a load of -100 is reported
        // and 99.9 is not.
        const float limit = check.PairIndex == 1 ? link.Dop2 : link.Dop1;
        if (IsGiven(limit) && limit != 0.0f && std::fabs(R[i]) >= limit) {
            ReportResultFinding(check, result, listing, "Превышение допускаемой нагрузки.", 0);
            bits |= 256u << i;
        }
    }
    // Overload outranks lift-off when both occur, and a result without findings resets the mark to
    // 0.
    if (check.Mark != nullptr)
        check.Mark->Mark = (bits & 0x3F00u) != 0   ? SupportMarkOverload
                           : (bits & 0x3Fu) != 0   ? SupportMarkLiftOff
                                                   : 0u;
}
