/*
 * Keeps a support made of six links, one per direction, with six displacements for each load
 * variant and a choice of axes, and carries that state through files, buffers, group editing,
 * undo, checks and reports. Index 0 to 5 means UX, UY, UZ, ROTX, ROTY, ROTZ throughout. The
 * displacement array and the pairs of each link are indexed by the same variant number, so
 * variants are inserted and deleted in all of them together. The project-file and buffer readers
 * fill temporaries and commit at the end; the data-file reader writes directly. A field can also
 * hold a "not given" mark, which group editing uses for values that differ between elements.
 */
#include "LinksOpor.h"

#include <cmath>
#include <cstring>

#include "CommonOpor.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DocumentGlobals.h"
#include "DynLoadValues.h"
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
#include "UnitGroup.h"
#include "UnitTables.h"

namespace {
// The same colour as the general support and the damper.
constexpr const char* ShortBufferText = "Не достаточная длина буфера";
// int32 c, TypeCS, Angle and the three axes of the buffer image.
constexpr std::size_t FixedImageSize = 4 + 4 + 4 + 3 * 12;
// Guards the layout arithmetic: 4 + 4 + 4 + 36 = 48. The first four bytes are the count, which
// travels with the displacement image, so the code below uses FixedImageSize - 4 = 44 for TypeCS,
// Angle and the axes alone.
static_assert(FixedImageSize == 48);

// Null for a null argument as well as for an element of another class, so the callers need a
// single test for both.
const TLinksOpor* AsLinksOpor(const TElement* other)
{
    return dynamic_cast<const TLinksOpor*>(other);
}

// Lets an axis be indexed as an array of three floats. This relies on x, y and z lying next to
// each other in that order, as do the 12-byte copies of the buffer image.
float* Components(CVector3D& v)
{
    return &v.x;
}

void WriteAxis(std::FILE* file, const CVector3D& v)
{
    WriteFileBlock(file, &v.x, 4);
    WriteFileBlock(file, &v.y, 4);
    WriteFileBlock(file, &v.z, 4);
}

void ReadAxis(std::FILE* file, CVector3D& v)
{
    ReadFileBlock(file, &v.x, 4);
    ReadFileBlock(file, &v.y, 4);
    ReadFileBlock(file, &v.z, 4);
}

// A value that is not given on either side counts as a match, so a partly filled template can be
// compared with a complete support.
bool BothGivenAndUnequal(float a, float b)
{
    return IsLoadValueGiven(a) && IsLoadValueGiven(b) && a != b;
}

const char* const DirectionNames[6] = {"UX", "UY", "UZ", "ROTX", "ROTY", "ROTZ"};
} // namespace

// The low six bits stand for lift-off, one per link; CheckResultLoads puts overload at bits 8 to
// 13. So 0x404 answers true and 0x400 alone answers false.
bool HasLiftOffBits(std::uint32_t mark)
{
    return (mark & 0x3Fu) != 0;
}

TLinksOpor::TLinksOpor()
{
    // A new support starts with as many variants as its owner has, in the displacements and in
    // every link, so that one index fits all of them.
    SetVariantCount(VariantCountOfOwner());
    OwnLinks();
}

TLinksOpor::~TLinksOpor() = default;

void TLinksOpor::OwnLinks()
{
    for (TSupportLink& link : Links)
        link.SetOwner(this);
}

// Reserved is not copied here, which is why ReadFromStream moves it separately.
void TLinksOpor::Assign(const TLinksOpor& other)
{
    if (this == &other)
        return;
    Displacements = other.Displacements;
    TypeCS = other.TypeCS;
    Angle = other.Angle;
    e1 = other.e1;
    e2 = other.e2;
    e3 = other.e3;
    for (int k = 0; k < 6; ++k)
        Links[k].Assign(other.Links[k]);
}

TElement* TLinksOpor::CreateNew() const
{
    return new TLinksOpor();
}

TElement* TLinksOpor::Clone() const
{
    auto* copy = new TLinksOpor();
    copy->Assign(*this);
    return copy;
}

// --- project file ---------------------------------------------------------

// Everything goes into a copy first, so that a failed record leaves the
// support as it was.
bool TLinksOpor::ReadFromStream(std::FILE* file, int version)
{
    try {
        TLinksOpor loaded;
        // Starting from the present state keeps what the record does not supply: an old release
        // stores one set of displacements, so only variant 0 is replaced and the others stay.
        loaded.Assign(*this);
        std::memcpy(loaded.Reserved, Reserved, sizeof Reserved);
        if (version > LastSingleVariantLinkRelease) {
            if (!loaded.Displacements.ReadFromStream(file))
                return false;
        } else {
            ReadFileBlock(file, loaded.Displacements.At(0).Values, sizeof(TSixValues));
        }
        ReadFileBlock(file, loaded.Reserved, sizeof loaded.Reserved);
        ReadFileBlock(file, &loaded.TypeCS, 4);
        ReadFileBlock(file, &loaded.Angle, 4);
        ReadAxis(file, loaded.e1);
        ReadAxis(file, loaded.e2);
        ReadAxis(file, loaded.e3);
        // An early false here drops the temporary and leaves this support untouched, but the file
        // position has already moved on.
        for (TSupportLink& link : loaded.Links)
            if (!link.ReadFromStream(file, version))
                return false;
        Assign(loaded);
        std::memcpy(Reserved, loaded.Reserved, sizeof Reserved);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TLinksOpor::WriteToStream(std::FILE* file, int version) const
{
    // Must split at the same release as ReadFromStream. For the older layout only variant 0 is
    // written, and further variants are not stored.
    if (version > LastSingleVariantLinkRelease)
        Displacements.WriteToStream(file);
    else
        WriteFileBlock(file, Displacements.At(0).Values, sizeof(TSixValues));
    WriteFileBlock(file, Reserved, sizeof Reserved);
    WriteFileBlock(file, &TypeCS, 4);
    WriteFileBlock(file, &Angle, 4);
    WriteAxis(file, e1);
    WriteAxis(file, e2);
    WriteAxis(file, e3);
    for (const TSupportLink& link : Links)
        link.WriteToStream(file, version);
}

// --- buffer image -----------------------------------------------------------

int TLinksOpor::GetDataSize() const
{
    // The displacement image already contains its count, so 44 bytes are added for the fixed
    // fields, then the size of each link. The sum has to follow SaveToBuffer field by field, since
    // callers size the buffer from it.
    int size = static_cast<int>(Displacements.GetImageSize() + FixedImageSize - 4);
    for (const TSupportLink& link : Links)
        size += link.GetDataSize();
    return size;
}

void TLinksOpor::SaveToBuffer(char*& cursor) const
{
    Displacements.SaveToBuffer(cursor);
    WriteMemoryBlock(cursor, &TypeCS, 4);
    WriteMemoryBlock(cursor, &Angle, 4);
    for (const CVector3D* axis : {&e1, &e2, &e3})
        WriteMemoryBlock(cursor, &axis->x, 12);
    for (const TSupportLink& link : Links)
        link.SaveToBuffer(cursor);
}

void TLinksOpor::LoadFromBuffer(const char*& cursor)
{
    // SIZE_MAX stands for "no limit known" and switches off the length checks of the other
    // overload.
    LoadFromBuffer(cursor, SIZE_MAX);
}

void TLinksOpor::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    const char* start = cursor;
    const char* p = cursor;
    // Bytes still unread: with 200 available and 76 consumed it gives 124. The unlimited case is
    // kept apart, because subtracting from SIZE_MAX would turn it into an ordinary limit.
    auto left = [&]() { return available == SIZE_MAX ? SIZE_MAX : available - static_cast<std::size_t>(p - start); };
    TSixValueArray displacements;
    displacements.LoadFromBuffer(p, available);
    if (left() < FixedImageSize - 4)
        ThrowText(ShortBufferText);
    std::int32_t typeCS = 0;
    float angle = 0.0f;
    CVector3D axes[3];
    ReadMemoryBlock(p, &typeCS, 4);
    ReadMemoryBlock(p, &angle, 4);
    for (CVector3D& axis : axes)
        ReadMemoryBlock(p, &axis.x, 12);
    // The links are read into temporaries too, so a buffer that ends inside the fifth link throws
    // before any member or the caller's cursor has changed.
    TSupportLink links[6];
    for (TSupportLink& link : links)
        link.LoadFromBuffer(p, left());
    Displacements.Swap(displacements);
    TypeCS = typeCS;
    Angle = angle;
    e1 = axes[0];
    e2 = axes[1];
    e3 = axes[2];
    for (int k = 0; k < 6; ++k)
        Links[k].Assign(links[k]);
    // The caller's cursor moves only now, after all parts were read and stored.
    cursor = p;
}

// --- multiple selection -----------------------------------------------------

bool TLinksOpor::IsSameClass(const TElement* other) const
{
    return AsLinksOpor(other) != nullptr;
}

// Called for one element after another, it leaves in this support the values on which they agree
// and marks the rest as not given. Reserved takes no part in it.
void TLinksOpor::MarkDifferences(const TElement* other)
{
    const TLinksOpor* source = AsLinksOpor(other);
    if (source == nullptr || source == this)
        return;
    for (int i = 0; i < Displacements.GetCount(); ++i) {
        const TSixValues& theirs = source->Displacements.At(i);
        for (int d = 0; d < 6; ++d)
            MarkLoadValueIfDiffers(Displacements.At(i).Values[d], theirs.Values[d]);
    }
    for (int k = 0; k < 6; ++k)
        Links[k].MarkDifferences(source->Links[k]);
    MarkLoadValueIfDiffers(TypeCS, source->TypeCS);
    MarkLoadValueIfDiffers(Angle, source->Angle);
    CVector3D* mine[3] = {&e1, &e2, &e3};
    const CVector3D* theirs[3] = {&source->e1, &source->e2, &source->e3};
    for (int a = 0; a < 3; ++a)
        for (int c = 0; c < 3; ++c)
            MarkLoadValueIfDiffers(Components(*mine[a])[c], (&theirs[a]->x)[c]);
}

bool TLinksOpor::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const TLinksOpor* source = AsLinksOpor(other);
    if (source == nullptr || source == this)
        return false;
    // Checked before the first change, because the loop below reads a source record for every
    // variant of this support. A source with more variants is accepted and its surplus ignored.
    if (source->Displacements.GetCount() < Displacements.GetCount())
        ThrowText(VariantRangeText);
    // Collected with |= rather than ||, so every field is still processed after the first change
    // has been found. The result tells whether anything changed.
    bool any = false;
    for (int i = 0; i < Displacements.GetCount(); ++i)
        for (int d = 0; d < 6; ++d)
            any |= SnapshotLoadValueIfDiffers(Displacements.At(i).Values[d], source->Displacements.At(i).Values[d],
                                              undo);
    any |= SnapshotLoadValueIfDiffers(TypeCS, source->TypeCS, undo);
    any |= SnapshotLoadValueIfDiffers(Angle, source->Angle, undo);
    CVector3D* mine[3] = {&e1, &e2, &e3};
    const CVector3D* theirs[3] = {&source->e1, &source->e2, &source->e3};
    for (int a = 0; a < 3; ++a)
        for (int c = 0; c < 3; ++c)
            any |= SnapshotLoadValueIfDiffers(Components(*mine[a])[c], (&theirs[a]->x)[c], undo);
    for (int k = 0; k < 6; ++k)
        any |= Links[k].ApplyGiven(source->Links[k], undo);
    return any;
}

// The counterpart of ApplyGiven without undo and without an answer: it covers the same fields and
// has the same demand on the variant count.
void TLinksOpor::AssignGiven(const TElement* other)
{
    const TLinksOpor* source = AsLinksOpor(other);
    if (source == nullptr || source == this)
        return;
    if (source->Displacements.GetCount() < Displacements.GetCount())
        ThrowText(VariantRangeText);
    for (int i = 0; i < Displacements.GetCount(); ++i)
        for (int d = 0; d < 6; ++d)
            AssignLoadValueIfGiven(Displacements.At(i).Values[d], source->Displacements.At(i).Values[d]);
    AssignLoadValueIfGiven(TypeCS, source->TypeCS);
    AssignLoadValueIfGiven(Angle, source->Angle);
    CVector3D* mine[3] = {&e1, &e2, &e3};
    const CVector3D* theirs[3] = {&source->e1, &source->e2, &source->e3};
    for (int a = 0; a < 3; ++a)
        for (int c = 0; c < 3; ++c)
            AssignLoadValueIfGiven(Components(*mine[a])[c], (&theirs[a]->x)[c]);
    for (int k = 0; k < 6; ++k)
        Links[k].AssignGiven(source->Links[k]);
}

bool TLinksOpor::MatchesGiven(const TElement* other) const
{
    const TLinksOpor* source = AsLinksOpor(other);
    if (source == nullptr)
        return false;
    // Only variants that both supports have are compared, so supports with 2 and 3 variants can
    // match on their first 2.
    const int n = Displacements.GetCount() < source->Displacements.GetCount() ? Displacements.GetCount()
                                                                                : source->Displacements.GetCount();
    for (int i = 0; i < n; ++i)
        for (int d = 0; d < 6; ++d)
            if (BothGivenAndUnequal(Displacements.At(i).Values[d], source->Displacements.At(i).Values[d]))
                return false;
    for (int r = 0; r < 6; ++r)
        if (BothGivenAndUnequal(Reserved[r], source->Reserved[r]))
            return false;
    // TypeCS is compared outright, so here a mark on one side alone is a mismatch, unlike for the
    // floats around it.
    if (BothGivenAndUnequal(Angle, source->Angle) || TypeCS != source->TypeCS)
        return false;
    const CVector3D* mine[3] = {&e1, &e2, &e3};
    const CVector3D* theirs[3] = {&source->e1, &source->e2, &source->e3};
    for (int a = 0; a < 3; ++a)
        for (int c = 0; c < 3; ++c)
            if (BothGivenAndUnequal((&mine[a]->x)[c], (&theirs[a]->x)[c]))
                return false;
    for (int k = 0; k < 6; ++k)
        if (Links[k].Differs(source->Links[k]))
            return false;
    return true;
}

// The axes are not looked at, in keeping with SetUndefined, which leaves them alone; otherwise a
// support just cleared would not count as undefined.
bool TLinksOpor::IsUndefined() const
{
    for (int i = 0; i < Displacements.GetCount(); ++i)
        for (float value : Displacements.At(i).Values)
            if (IsLoadValueGiven(value))
                return false;
    for (float value : Reserved)
        if (IsLoadValueGiven(value))
            return false;
    if (IsLoadValueGiven(TypeCS) || IsLoadValueGiven(Angle))
        return false;
    for (const TSupportLink& link : Links)
        if (!link.IsUndefined())
            return false;
    return true;
}

// The user axes keep their values.
void TLinksOpor::SetUndefined()
{
    for (int i = 0; i < Displacements.GetCount(); ++i)
        for (float& value : Displacements.At(i).Values)
            MarkLoadValueNotGiven(value);
    for (float& value : Reserved)
        MarkLoadValueNotGiven(value);
    MarkLoadValueNotGiven(TypeCS);
    MarkLoadValueNotGiven(Angle);
    for (TSupportLink& link : Links)
        link.SetUndefined();
}

// --- load variants ----------------------------------------------------------

void TLinksOpor::ClearVariant(int index)
{
    TSixValues& record = Displacements.At(index);
    for (const TSupportLink& link : Links)
        link.Pairs().At(index); // every link must hold the variant before anything changes
    for (float& value : record.Values)
        MarkLoadValueNotGiven(value);
    for (TSupportLink& link : Links)
        link.ClearVariant(index);
}

// Resets the displacements and the pairs of all six links, whatever the links' types, so that a
// link which later becomes elastic already has a pair for each variant.
void TLinksOpor::SetVariantCount(int count)
{
    Displacements.Reset(count);
    for (TSupportLink& link : Links)
        link.Pairs().Reset(count);
}

int TLinksOpor::AppendVariant(TUndoRecord* undo)
{
    // An index equal to the count is allowed by InsertVariant and means "behind the last one".
    return InsertVariant(Displacements.GetCount(), undo);
}

int TLinksOpor::InsertVariant(int index, TUndoRecord* undo)
{
    if (index < 0 || index > Displacements.GetCount())
        ThrowText(VariantInsertRangeText);
    // All links are tested before the first insertion. Were the test made inside the inserting
    // loop, a short link could throw after the displacements had already grown.
    for (const TSupportLink& link : Links)
        if (index > link.Pairs().GetCount())
            ThrowText(VariantInsertRangeText);
    Displacements.Insert(index, TSixValues{});
    for (TSupportLink& link : Links)
        link.Pairs().Insert(index, TLinkPair{});
    // A new variant holds only default values, so the undo entry needs its position but no data.
    if (undo != nullptr) {
        const std::int32_t at = index;
        undo->AddVariantInserted(this, at, nullptr, 0);
    }
    return index;
}

// The slot of a deleted variant: its record, then for each elastic link the
// pair count and all its pairs.
void TLinksOpor::DeleteVariant(int index, TUndoRecord* undo)
{
    if (undo != nullptr) {
        // The undo data has to be taken before the deletion below. LoadVariantFromBuffer reads the
        // same raw layout; with two elastic links of 3 pairs each it is one TSixValues, then twice
        // a 4-byte count and 3 TLinkPair.
        std::string slot(reinterpret_cast<const char*>(&Displacements.At(index)), sizeof(TSixValues));
        for (const TSupportLink& link : Links) {
            if (link.Type != LinkTypeElastic)
                continue;
            const std::int32_t n = link.Pairs().GetCount();
            slot.append(reinterpret_cast<const char*>(&n), sizeof n);
            if (n != 0)
                slot.append(reinterpret_cast<const char*>(link.Pairs().GetData()), n * sizeof(TLinkPair));
        }
        undo->AddVariantDeleted(this, index, slot.data(), slot.size());
    }
    Displacements.Delete(index);
    for (TSupportLink& link : Links)
        link.Pairs().Delete(index);
}

void TLinksOpor::CopyVariant(int target, int source)
{
    // The displacements are copied out and every link is asked for both indexes first, so an index
    // that is refused stops the copy before anything is written.
    const TSixValues from = Displacements.At(source);
    TSixValues& to = Displacements.At(target);
    for (const TSupportLink& link : Links) {
        link.Pairs().At(source);
        link.Pairs().At(target);
    }
    to = from;
    for (TSupportLink& link : Links)
        link.Pairs().At(target) = link.Pairs().At(source);
}

// Reads what DeleteVariant stored. The variant must already exist again, and the links must have
// the types they had then, because links that are not elastic have no bytes in the slot and
// skipping the wrong ones would shift all later reads.
void TLinksOpor::LoadVariantFromBuffer(const char*& cursor, int index)
{
    ReadMemoryBlock(cursor, &Displacements.At(index), sizeof(TSixValues));
    for (TSupportLink& link : Links) {
        if (link.Type != LinkTypeElastic)
            continue;
        std::int32_t n = 0;
        ReadMemoryBlock(cursor, &n, sizeof n);
        // The count comes from the buffer and sets both an allocation and a read length, so it is
        // limited before either takes place.
        if (n < 0 || n > MaxVariantRecords)
            ThrowText(ShortBufferText);
        if (n != link.Pairs().GetCount())
            link.Pairs().Reset(n);
        // All pairs of the link are replaced, not only the one at index, since the slot holds the
        // complete list.
        if (n != 0)
            ReadMemoryBlock(cursor, link.Pairs().GetData(), n * sizeof(TLinkPair));
    }
}

// --- data file -----------------------------------------------------------------

void TLinksOpor::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "SUPPORT,%d\n", GetPlaceNumber());
    for (int i = 0; i < Displacements.GetCount(); ++i) {
        const float* u = Displacements.At(i).Values;
        FilePrintf(stream, "DISP,%G,%G,%G,%G,%G,%G,%d\n", static_cast<double>(u[0]), static_cast<double>(u[1]),
                   static_cast<double>(u[2]), static_cast<double>(u[3]), static_cast<double>(u[4]),
                   static_cast<double>(u[5]), i);
    }
    FilePrintf(stream, "TYPECS,%d\n", TypeCS);
    if (TypeCS == 1) {
        FilePrintf(stream, "ANGLE,%G\n", static_cast<double>(Angle));
    } else if (TypeCS == 2) {
        // The place's axes go to the solvers; the reader skips these lines,
        // so the stored user axes stay as they are.
        CVector3D x, y, z;
        GetPlaceAxes(x, y, z);
        const char* names[3] = {"e1", "e2", "e3"};
        const CVector3D* axes[3] = {&x, &y, &z};
        for (int a = 0; a < 3; ++a)
            FilePrintf(stream, "%s,%G,%G,%G\n", names[a], static_cast<double>(axes[a]->x),
                       static_cast<double>(axes[a]->y), static_cast<double>(axes[a]->z));
    }
    // Directions are numbered from 1 in the file, so Links[2] goes out as LINK,3. Links of type
    // none are left out. Each link block has its own END, and the last END closes the support.
    for (int d = 0; d < 6; ++d) {
        const TSupportLink& link = Links[d];
        if (link.Type == LinkTypeNone)
            continue;
        FilePrintf(stream, "LINK,%d,%d\n", d + 1, link.Type);
        for (int j = 0; j < link.Pairs().GetCount(); ++j)
            FilePrintf(stream, "STIFF,%G,%d\n", static_cast<double>(link.Pairs().GetData()[j].Stiff), j);
        FilePrintf(stream, "ONEWAY,%d\n", link.Oneway);
        FilePrintf(stream, "CF_FRIC,%G,%G\n", static_cast<double>(link.Ktr1), static_cast<double>(link.Ktr2));
        FilePrintf(stream, "GAP,%G,%G\n", static_cast<double>(link.Gap1), static_cast<double>(link.Gap2));
        FilePrintf(stream, "END\n");
    }
    FilePrintf(stream, "END\n");
}

bool TLinksOpor::ReadDatRecords(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    TDatRecordLine line;
    // Fields are changed as their lines arrive, so a false answer at the end of the file leaves
    // the values read so far in place.
    while (line.ReadNext(stream)) {
        switch (line.GetKey()) {
        case DK_ANGLE:
            Angle = static_cast<float>(line.NextReal());
            break;
        case DK_TYPECS:
            TypeCS = line.NextInt();
            break;
        case DK_DISP: {
            // The variant number stands last on the line, so the six values wait here until it is
            // known. The default of -1 keeps a line without a number from overwriting variant 0.
            float u[6];
            for (float& value : u)
                value = static_cast<float>(line.NextReal());
            TSixValues& record = Displacements.At(line.NextInt(-1));
            std::memcpy(record.Values, u, sizeof u);
            break;
        }
        case DK_LINK: {
            const std::int32_t d = line.NextInt();
            const std::int32_t type = line.NextInt();
            if (d >= 1 && d <= 6) {
                Links[d - 1].Type = type;
                // The link reader has to consume its block up to and including the inner END; left
                // in the stream, that END would finish the support too early.
                if (!Links[d - 1].ReadDatBlock(stream))
                    return false;
            } else {
                // A direction that names no link: its block goes unread.
                TSupportLink ignored;
                // The throwaway link gets as many pairs as this support has variants, so that the
                // STIFF lines of the unread block find their places.
                ignored.Pairs().Reset(Displacements.GetCount());
                if (!ignored.ReadDatBlock(stream))
                    return false;
            }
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

// --- model check -------------------------------------------------------------

bool TLinksOpor::CheckModel(std::FILE* stream, int)
{
    // The general check runs first, and its failure is kept while the checks below still add their
    // own messages.
    bool passed = TSupport::CheckModel(stream);
    const char* kind = GetElementKindName(GetKindCode());
    if (kind == nullptr)
        kind = "";
    const TNode* at = GetNode();
    // A support at a node is an error in itself, and one without links gets the second message
    // too, so CheckErrorCount can rise by 2 here.
    if (at != nullptr) {
        FilePrintf(stream, "[Ошибка] Узел №%d. %s: нельзя задать в узле!\n", at->GetNumber(), kind);
        FilePrintf(stream, "         Перенесите опору в рядом расположенное сечение\n");
        ++CheckErrorCount;
        passed = false;
    }
    bool none = true;
    for (const TSupportLink& link : Links)
        if (link.Type != LinkTypeNone)
            none = false;
    if (none) {
        if (at != nullptr) {
            FilePrintf(stream, "[Ошибка] Узел №%d. %s: не задано ни одной связи.\n", at->GetNumber(), kind);
            ++CheckErrorCount;
            passed = false;
        } else if (const TSection* where = GetSection()) {
            // A section without a run is still reported, with 0 as its number.
            const TSuperElement* run = where->GetRun();
            FilePrintf(stream, "[Ошибка] Участок №%d(%d). %s: не задано ни одной связи.\n",
                       run != nullptr ? run->GetNumber() : 0, where->GetIndex(), kind);
            ++CheckErrorCount;
            passed = false;
        }
    }
    return passed;
}

// --- result check ------------------------------------------------------------

void TLinksOpor::CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing)
{
    TResultCheck check;
    // Without a successful start there is no record to read, so nothing is reported and no mark is
    // written.
    if (!BeginResultCheck(loadCase, result, marking, check))
        return;
    const float* F = check.Record->Loads;
    std::uint32_t word = 0;
    for (int i = 0; i < 6; ++i) {
        const TSupportLink& link = Links[i];
        // Oneway 1 expects a negative load and 2 a positive one. A load of exactly 0 counts as
        // lift-off for both.
        if (link.Type != LinkTypeNone &&
            ((link.Oneway == 1 && F[i] >= 0.0f) || (link.Oneway == 2 && F[i] <= 0.0f))) {
            // Link i sets bit i for lift-off and bit 8 + i for overload: for i = 2 these are 0x4
            // and 0x400. The word grows from link to link, so each report also carries the bits
            // found earlier.
            word |= 1u << i;
            ReportResultFinding(check, result, listing, "Отрыв от опоры.", word);
        }
        // PairIndex 1 selects the second permissible load and any other value the first. A limit
        // that is not given or is 0 means no check, and reaching the limit exactly already counts
        // as overload.
        const float limit = check.PairIndex == 1 ? link.Dop2 : link.Dop1;
        if (IsLoadValueGiven(limit) && limit != 0.0f && std::fabs(F[i]) >= limit) {
            word |= 1u << (8 + i);
            ReportResultFinding(check, result, listing, "Превышение допускаемой нагрузки.", word);
        }
    }
    // Overload wins over lift-off when both were found. With no finding 0 is written, which clears
    // a mark from an earlier check.
    if (check.Mark != nullptr)
        check.Mark->Mark = (word & 0x3F00u) != 0 ? SupportMarkOverload
                           : (word & 0x3Fu) != 0 ? SupportMarkLiftOff
                                                 : 0;
}

// --- support operations ------------------------------------------------------

void TLinksOpor::GetActiveDirections(bool directions[6]) const
{
    for (int d = 0; d < 6; ++d)
        directions[d] = Links[d].Type != LinkTypeNone;
}

bool TLinksOpor::HasFriction() const
{
    // Only elastic links count; coefficients stored in a link of another type have no effect on
    // the answer.
    for (const TSupportLink& link : Links)
        if (link.Type == LinkTypeElastic && (link.Ktr1 != 0.0f || link.Ktr2 != 0.0f))
            return true;
    return false;
}

bool TLinksOpor::IsOneSided() const
{
    for (const TSupportLink& link : Links)
        if (link.Type != LinkTypeNone && link.Oneway != 0)
            return true;
    return false;
}

void TLinksOpor::FillCommonOpor(TCommonOpor* target) const
{
    if (target == nullptr)
        return;
    // The section is preferred, and the node is used only when there is none. Only the first
    // friction coefficient and variant 0 of the stiffness are set, so the target must have at
    // least one variant.
    if (TSection* where = GetSection())
        target->AttachToSection(where);
    else if (TNode* at = GetNode())
        target->AttachToNode(at);
    target->Ktr1 = 0.0f;
    TSixValues& first = target->Stiffness.At(0);
    for (float& value : first.Values)
        value = 1.0f;
}

void TLinksOpor::GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const
{
    // 1 takes the axes of the place and 2 the stored user axes. Everything else, a value that is
    // not given included, falls back to the global axes. For system 1 the angle is available from
    // GetLocalSystemAngle.
    switch (TypeCS) {
    case 1:
        GetPlaceAxes(x, y, z);
        break;
    case 2:
        x = e1;
        y = e2;
        z = e3;
        break;
    default:
        x = CVector3D(1, 0, 0);
        y = CVector3D(0, 1, 0);
        z = CVector3D(0, 0, 1);
        break;
    }
}

bool TLinksOpor::GetLocalSystemAngle(float& angle) const
{
    // The angle belongs to the local system alone; in the others the caller's variable stays
    // unchanged.
    if (TypeCS != 1)
        return false;
    angle = Angle;
    return true;
}

// --- iteration report --------------------------------------------------------

std::string TLinksOpor::FormatIterationLine(const std::int32_t states[6], const float closedPlus[6],
                                            const float closedMinus[6], const float eps[6]) const
{
    const TSection* where = GetSection();
    const TSuperElement* run = where != nullptr ? where->GetRun() : nullptr;
    // The line names the run and its end nodes, so without a section and a run the text is empty.
    if (run == nullptr)
        return std::string();
    char part[160];
    std::snprintf(part, sizeof part, "Опора %3d, уч-к №%3d ( %3d - %3d )", where->GetIndex(), run->GetNumber(),
                  run->GetStartNode(), run->GetEndNode());
    std::string text = part;
    bool first = true;
    for (int d = 0; d < 6; ++d) {
        // Only negative states are listed, with the sign dropped: -3 for UZ gives "UZ(3)". The
        // widening to long long comes before the negation, so even the smallest int32 can be
        // negated.
        if (states[d] >= 0)
            continue;
        if (first)
            text += " Отрыв: ";
        std::snprintf(part, sizeof part, first ? "%s(%lld)" : ",%s(%lld)", DirectionNames[d],
                      -static_cast<long long>(states[d]));
        text += part;
        first = false;
    }
    if (!first)
        text += ".";
    first = true;
    for (int d = 0; d < 6; ++d) {
        // A closed gap on the plus side hides one on the minus side of the same direction. With UX
        // closed in plus and UY in minus the list reads "(UX+,UY-)".
        const char* sign = closedPlus[d] != 0.0f ? "+" : closedMinus[d] != 0.0f ? "-" : nullptr;
        if (sign == nullptr)
            continue;
        if (first)
            text += " Перекр. зазоров: (";
        if (!first)
            text += ",";
        text += DirectionNames[d];
        text += sign;
        first = false;
    }
    if (!first)
        text += ").";
    text += " eps = (";
    for (int d = 0; d < 6; ++d) {
        std::snprintf(part, sizeof part, d == 0 ? "%g" : ",%g", static_cast<double>(eps[d]));
        text += part;
    }
    text += ").\n";
    return text;
}

// --- named quantities -------------------------------------------------------

bool TLinksOpor::LinkOfQuantity(std::uint32_t id, int& link, int& offset)
{
    // Identifiers are laid out as base + link * stride + offset, so base + stride + 2 is link 1,
    // offset 2. Offset 0 is the link's type, 1 its one-sidedness and 2 its stiffness. The outputs
    // are left unset on false.
    if (id < LinkTypeQuantity || id >= LinkTypeQuantity + 6 * LinkQuantityStride)
        return false;
    link = static_cast<int>((id - LinkTypeQuantity) / LinkQuantityStride);
    offset = static_cast<int>((id - LinkTypeQuantity) % LinkQuantityStride);
    return true;
}

namespace {
int CurrentVariantOf(const TElement* element)
{
    const TPipeline* pipeline = element->GetPipeline();
    // An element outside a pipeline is treated as showing variant 0.
    return pipeline != nullptr ? pipeline->CurrentVariant : 0;
}

void CopyName(const char* name, char* buffer, std::size_t size)
{
    std::snprintf(buffer, size, "%s", name != nullptr ? name : "");
}
} // namespace

char* TLinksOpor::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    // Writing the terminator below needs at least one byte, so a zero size goes to the base class.
    if (quantity == nullptr || size == 0)
        return TOpor::FormatValue(quantity, buffer, size);
    buffer[0] = '\0';
    if (quantity->id == TypeCSQuantity) {
        if (IsLoadValueGiven(TypeCS))
            CopyName(GetLinkSystemName(TypeCS), buffer, size);
        // A value that is not given shows as an empty text, and so do the later cases that return
        // early.
        return buffer;
    }
    int k = 0;
    int offset = 0;
    if (!LinkOfQuantity(quantity->id, k, offset) || offset > 2)
        return TOpor::FormatValue(quantity, buffer, size);
    const TSupportLink& link = Links[k];
    if (offset == 0) {
        if (IsLoadValueGiven(link.Type))
            CopyName(GetLinkTypeName(link.Type), buffer, size);
    } else if (offset == 1) {
        if (IsLoadValueGiven(link.Oneway))
            CopyName(GetLinkOnewayName(link.Oneway), buffer, size);
    } else if (link.Type == LinkTypeElastic || !IsLoadValueGiven(link.Type)) {
        const int variant = CurrentVariantOf(this);
        if (!link.Pairs().IsIndex(variant))
            return buffer;
        const float stiff = link.Pairs().GetData()[variant].Stiff;
        if (!IsLoadValueGiven(stiff))
            return buffer;
        // Without a usable unit group the stored number is shown as it is. Otherwise it is divided
        // by the factor: 5000 with a factor of 1000 reads 5. Translations and rotations use
        // different groups, hence the split at k < 3.
        float factor = 1.0f;
        const char* unit = "";
        if (const CUnitGroup* group = GetPipelineUnitGroup(k < 3 ? 11 : 12)) {
            if (group->GetCount() != 0) {
                factor = group->GetCurrentFactor();
                unit = group->GetCurrentName();
            }
        }
        std::snprintf(buffer, size, "%g %s", static_cast<double>(stiff / factor), unit);
    }
    return buffer;
}

const char* TLinksOpor::GetEditFormat(const TQuantityInfo* quantity) const
{
    if (quantity == nullptr || quantity->id != OporDispQuantity)
        return nullptr;
    // Looks at the current variant only; when all six values are 0 the answer is null, the same as
    // for any other quantity.
    const float* u = Displacements.At(CurrentVariantOf(this)).Values;
    bool any = false;
    for (int d = 0; d < 6; ++d)
        if (u[d] != 0.0f)
            any = true;
    if (!any)
        return nullptr;
    return FormatValueTriples(u, 0, u + 3, 4);
}

bool TLinksOpor::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    if (quantity == nullptr)
        return TOpor::SetValue(quantity, text, number);
    // When the quantity carries a template of this class, the links and the system of that
    // template are changed and this support is not.
    auto* target = dynamic_cast<TLinksOpor*>(quantity->filterTemplate);
    if (target == nullptr)
        target = this;
    // Texts that match no name leave the value as it was.
    if (quantity->id == TypeCSQuantity) {
        // Positions count from 1 and 0 means no match, while the stored codes start at 0:
        // "Локальная" is position 2 and becomes TypeCS 1. The order of the names must therefore
        // follow the codes, here and for the link types below.
        const int position = MatchTextNoCase(text, "Глобальная", "Локальная", "Пользовательская");
        if (position != 0)
            target->TypeCS = position - 1;
        return true;
    }
    int k = 0;
    int offset = 0;
    if (LinkOfQuantity(quantity->id, k, offset) && offset == 0) {
        const int position = MatchTextNoCase(text, "Нет", "Жёсткая", "Упругая");
        if (position != 0)
            target->Links[k].Type = position - 1;
        return true;
    }
    if (LinkOfQuantity(quantity->id, k, offset) && offset == 1) {
        target->Links[k].Oneway = FindCodeByName(text, OneSidedNames);
        return true;
    }
    return TOpor::SetValue(quantity, text, number);
}

bool TLinksOpor::CanEdit(const TQuantityInfo* quantity) const
{
    int k = 0;
    int offset = 0;
    // The type itself can always be edited, since otherwise a link set to none could never be
    // switched on again. Quantities that belong to no link are not restricted here.
    if (quantity == nullptr || !LinkOfQuantity(quantity->id, k, offset) || offset == 0)
        return true;
    const std::int32_t type = Links[k].Type;
    if (offset == 2)
        return type == LinkTypeElastic || !IsLoadValueGiven(type);
    return type != LinkTypeNone;
}

bool TLinksOpor::IsValueEqual(const TQuantityInfo* quantity)
{
    int k = 0;
    int offset = 0;
    // The details of a link of type none, offsets 1 to 8, never compare equal, whatever values are
    // still stored in it; the type at offset 0 goes on to the ordinary comparison.
    if (quantity != nullptr && LinkOfQuantity(quantity->id, k, offset) && offset >= 1 && offset <= 8 &&
        Links[k].Type == LinkTypeNone)
        return false;
    return TOpor::IsValueEqual(quantity);
}
