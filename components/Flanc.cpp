/*
 * Holds a flange joint's values and moves them between memory, the project file, a memory buffer
 * and the text data file. Beside its element base a joint has a connection record and 56 own
 * 32-bit words, and most methods handle those two in turn. The own words are reached by number
 * through OwnValue, so file layouts, merging and comparison all lean on their gapless order. The
 * binary forms carry no field names, so each reader must follow its writer step by step.
 */
#include "Flanc.h"

#include <cstring>
#include <typeinfo>

#include "Colors.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DynLib.h"
#include "ElementColors.h"
#include "FileBlocks.h"
#include "Node.h"
#include "PointValues.h"
#include "RecordEntries.h"
#include "Section.h"
#include "TextError.h"
#include "TextTools.h"
#include "UndoRecord.h"

using recordentries::Real;

namespace {
constexpr int FirstCatalogueRelease = 201506;
constexpr int FirstSwitchRelease = 201804;
constexpr int FirstFullSwitchRelease = 201810;
constexpr int FirstWeightRelease = 202005;
constexpr int AllDynLibFlags = 63;

// The catalogue block's order in the project file.
std::vector<int> CatalogueLayout()
{
    // Lists each number from 12 to 56 once: 2 + 27 + 13 + 3 = 45 words. Writer and reader both
    // loop over this list, so a changed order would misread existing files without any error.
    std::vector<int> list{39, 53};
    for (int n = 12; n <= 38; ++n)
        list.push_back(n);
    for (int n = 40; n <= 52; ++n)
        list.push_back(n);
    for (int n : {54, 55, 56})
        list.push_back(n);
    return list;
}

// Releases 201804 to 201809 do not store the catalogue switch, so a reader
// could not know whether the block follows: those releases go without it.
bool StoresCatalogue(int version, std::int32_t catalogueSwitch)
{
    // For example, 201505 gives false, 201700 gives true whatever the switch holds, 201805 gives
    // false, and 201810 follows the switch.
    if (version < FirstCatalogueRelease)
        return false;
    if (version < FirstSwitchRelease)
        return true;
    return version >= FirstFullSwitchRelease && catalogueSwitch != 0;
}

const TFlanc* FlancOf(const TElement* element)
{
    // A null pointer casts to null as well, so callers need a single test for "nothing" and
    // "another class".
    return dynamic_cast<const TFlanc*>(element);
}

bool FloatsDiffer(float a, float b)
{
    // A NaN differs even from itself, while 0.0 and -0.0 count as equal; the bitwise DiffersFrom
    // decides both cases the other way.
    return !(a == b);
}

CPointValues OwnValues(const TFlanc& flanc)
{
    // The view points into the joint itself, so what is written through it changes the joint. The
    // const_cast lets const methods build one too; they must only read through it.
    return CPointValues(const_cast<void*>(flanc.OwnValue(1)), TFlanc::OwnValueCount, TValueType::Integer);
}

CPointValues FirstOwnValues(const TFlanc& flanc)
{
    // Eleven words are those before the catalogue block, whose non-zero defaults would otherwise
    // take part in the undefined test.
    return CPointValues(const_cast<void*>(flanc.OwnValue(1)), 11, TValueType::Integer);
}
} // namespace

TFlancValues::TFlancValues()
{
    CatalogueValue(39) = 1;
    const float one = 1.0f;
    // The catalogue is an array of unsigned words, so a plain assignment of 1.0f would store the
    // integer 1. Copying the bytes keeps the float's bit pattern.
    std::memcpy(&CatalogueValue(42), &one, 4);
}

static_assert(sizeof(TFlancValues) == TFlanc::OwnValueCount * 4, "the own values are 56 words");

void* TFlanc::OwnValue(int n)
{
    // The cast to TFlancValues comes first because that base does not lie at the start of the
    // object. Value 12, for instance, is at byte 44, the first catalogue word. Numbers outside 1
    // to 56 are not caught.
    return reinterpret_cast<char*>(static_cast<TFlancValues*>(this)) + 4 * (n - 1);
}

const void* TFlanc::OwnValue(int n) const
{
    return reinterpret_cast<const char*>(static_cast<const TFlancValues*>(this)) + 4 * (n - 1);
}

TElement* TFlanc::Clone() const
{
    auto* copy = new TFlanc();
    copy->Assign(*this);
    return copy;
}

void TFlanc::Assign(const TFlanc& other)
{
    // The element base is left alone, so the target keeps its own place in the model; a clone
    // therefore starts out unattached.
    static_cast<TFlaSoe&>(*this) = other;
    static_cast<TFlancValues&>(*this) = other;
}

bool TFlanc::DiffersFrom(const TFlanc& other) const
{
    // Padding bytes would make memcmp report differences between equal values, hence the size
    // check.
    static_assert(sizeof(TFlancValues) == (11 + TFlancValues::CatalogueCount) * 4, "own values without gaps");
    return !ConnectionEquals(other) ||
           std::memcmp(static_cast<const TFlancValues*>(this), static_cast<const TFlancValues*>(&other),
                       sizeof(TFlancValues)) != 0;
}

CVector3D TFlanc::GetDisplayColor(bool bodies) const
{
    return ElementTableColor(ColorFlanc, bodies);
}

void TFlanc::WriteToStream(std::FILE* file, int version) const
{
    // The switches go ahead of the data because the reader needs FlancCatalogue and FlancRd to
    // know which blocks follow.
    if (version >= FirstSwitchRelease) {
        WriteFileBlock(file, &FlancRd, 4);
        if (version >= FirstFullSwitchRelease) {
            WriteFileBlock(file, &FlancRtm, 4);
            WriteFileBlock(file, &FlancCatalogue, 4);
        }
    }
    WriteFileBlock(file, &FlancDHG, 4);
    WriteFileBlock(file, &FlancDBG, 4);
    WriteFileBlock(file, &FlancPF, 4);
    if (StoresCatalogue(version, FlancCatalogue))
        for (int n : CatalogueLayout())
            WriteFileBlock(file, OwnValue(n), 4);
    if (version < FirstSwitchRelease)
        return;
    // Written under the reader's own test, so that any non-zero switch reads back.
    if (FlancRd != 0)
        WriteConnection(file, version);
    if (version >= FirstWeightRelease) {
        for (int n = 7; n <= 10; ++n)
            WriteFileBlock(file, OwnValue(n), 4);
        // The count lives in the whole flange's record, which is skipped when FlancRd is 0, so it
        // is stored here separately.
        const std::int32_t bolts = GetBoltCount();
        WriteFileBlock(file, &bolts, 4);
        WriteFileBlock(file, &FlancKP, 4);
    }
}

bool TFlanc::ReadFromStream(std::FILE* file, int version)
{
    try {
        if (version >= FirstSwitchRelease) {
            ReadFileBlock(file, &FlancRd, 4);
            if (version >= FirstFullSwitchRelease) {
                ReadFileBlock(file, &FlancRtm, 4);
                ReadFileBlock(file, &FlancCatalogue, 4);
            }
        }
        ReadFileBlock(file, &FlancDHG, 4);
        ReadFileBlock(file, &FlancDBG, 4);
        ReadFileBlock(file, &FlancPF, 4);
        if (StoresCatalogue(version, FlancCatalogue))
            for (int n : CatalogueLayout())
                ReadFileBlock(file, OwnValue(n), 4);
        // Older files hold no switches, so FlancRd and the others keep the values they had before
        // the call.
        if (version < FirstSwitchRelease)
            return true;
        if (FlancRd != 0)
            ReadConnection(file, version);
        if (version >= FirstWeightRelease) {
            for (int n = 7; n <= 10; ++n)
                ReadFileBlock(file, OwnValue(n), 4);
            std::int32_t bolts = 0;
            ReadFileBlock(file, &bolts, 4);
            SetBoltCount(bolts);
            ReadFileBlock(file, &FlancKP, 4);
        }
    } catch (const CTextError&) {
        // Values read before the failure stay in the joint, so a false result means a partly
        // filled object.
        return false;
    }
    return true;
}

void TFlanc::SaveToBuffer(char*& cursor) const
{
    // The 11 leading words, the connection and the catalogue make up the size GetDataSize
    // announces, 131 * 4 + 45 * 4 = 704 bytes, which leaves 120 words for the connection.
    WriteMemoryBlock(cursor, OwnValue(1), 11 * 4);
    SaveConnection(cursor);
    WriteMemoryBlock(cursor, Catalogue, sizeof Catalogue);
}

void TFlanc::LoadFromBuffer(const char*& cursor)
{
    ReadMemoryBlock(cursor, OwnValue(1), 11 * 4);
    LoadConnection(cursor);
    ReadMemoryBlock(cursor, Catalogue, sizeof Catalogue);
}

bool TFlanc::IsSameClass(const TElement* other) const
{
    // The exact type is compared, so a derived class would not match here although FlancOf would
    // accept it.
    return other != nullptr && typeid(*other) == typeid(*this);
}

void TFlanc::AssignGiven(const TElement* other)
{
    const TFlanc* from = FlancOf(other);
    if (from == nullptr)
        return;
    OwnValues(*this).AssignGiven(from->OwnValue(1));
    AssignConnectionGiven(*from);
}

void TFlanc::MarkDifferences(const TElement* other)
{
    const TFlanc* from = FlancOf(other);
    if (from == nullptr)
        return;
    OwnValues(*this).MarkDifferences(from->OwnValue(1));
    MarkConnectionDifferences(*from);
}

bool TFlanc::MatchesGiven(const TElement* other) const
{
    const TFlanc* from = FlancOf(other);
    // The connection has to agree in every value; the given-aware comparison covers the own values
    // alone.
    if (from == nullptr || !ConnectionEquals(*from))
        return false;
    return OwnValues(*this).MatchesGiven(from->OwnValue(1));
}

bool TFlanc::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const TFlanc* from = FlancOf(other);
    if (from == nullptr)
        return false;
    bool any = ApplyConnectionGiven(*from, undo);
    // The call stands left of the || so that it runs even when the connection has already changed;
    // swapped, it would be skipped.
    any = OwnValues(*this).ApplyGiven(from->OwnValue(1), undo, -1) || any;
    return any;
}

bool TFlanc::IsUndefined() const
{
    return FirstOwnValues(*this).AreAllNotGiven();
}

void TFlanc::SetUndefined()
{
    FirstOwnValues(*this).SetAllNotGiven();
}

bool TFlanc::IsWeightless() const
{
    // A NaN compares unequal, so it counts as a weight.
    return FlancWeightFcel == 0.0f && FlancWeightFsvo == 0.0f && FlancWeightP == 0.0f && FlancWeightB == 0.0f;
}

bool TFlanc::DatValuesDiffer(const TFlanc& other) const
{
    // Covers the values the text data file carries. Both free and whole weights count, even where
    // the connection type leaves one of them unwritten.
    return GetConnectionType() != other.GetConnectionType() || FloatsDiffer(FlancWeightFcel, other.FlancWeightFcel) ||
           FloatsDiffer(FlancWeightFsvo, other.FlancWeightFsvo) || FloatsDiffer(FlancWeightP, other.FlancWeightP) ||
           FloatsDiffer(FlancWeightB, other.FlancWeightB) || GetBoltCount() != other.GetBoltCount() ||
           FloatsDiffer(FlancKP, other.FlancKP);
}

void TFlanc::EnsureDynamicDofs(TUndoRecord* undo)
{
    TSection* point = GetSection();
    if (IsWeightless() || point == nullptr)
        return;
    TDynLib* dofs = nullptr;
    // A failed cast resets dofs to null, so after the loop it is either the first match or null,
    // also for an empty list.
    for (TElement* element : point->Elements)
        if ((dofs = dynamic_cast<TDynLib*>(element)) != nullptr)
            break;
    if (dofs != nullptr) {
        if (dofs->Switches[0] != 0 && dofs->Switches[1] != 0 && dofs->Switches[2] != 0)
            return;
        TDynLib copy;
        copy.CopyValues(*dofs);
        copy.Switches[0] = copy.Switches[1] = copy.Switches[2] = 1;
        // The undo record is handed over while dofs still holds its old switches; CopyValues must
        // come after it.
        dofs->ApplyGiven(&copy, undo, AllDynLibFlags);
        dofs->CopyValues(copy);
        return;
    }
    dofs = point->GetOrCreateDynLib();
    if (dofs == nullptr)
        return;
    if (undo != nullptr)
        undo->AddObjectAdded(dofs, -1);
    dofs->Switches[0] = dofs->Switches[1] = dofs->Switches[2] = 1;
}

void TFlanc::WriteDatRecords(std::FILE* stream, int)
{
    // A joint on a node names its node, so that the block reads back there.
    if (GetSection() != nullptr || GetNode() != nullptr)
        FilePrintf(stream, "FLANGE,%d\n", GetPlaceNumber());
    // The type precedes WEIGHTF because the reader uses it to decide which flange a single weight
    // belongs to.
    FilePrintf(stream, "TypSoed,%d\n", GetConnectionType());
    switch (GetConnectionType()) {
    case 0:
        // The trailing comma leaves the second field empty, and the reader then keeps the free
        // flange's weight as it is.
        FilePrintf(stream, "WEIGHTF,%G,\n", Real(FlancWeightFcel));
        break;
    case 1:
        FilePrintf(stream, "WEIGHTF,%G,\n", Real(FlancWeightFsvo));
        break;
    case 2:
        FilePrintf(stream, "WEIGHTF,%G,%G\n", Real(FlancWeightFcel), Real(FlancWeightFsvo));
        break;
    default:
        break;
    }
    FilePrintf(stream, "WEIGHTP,%G\n", Real(FlancWeightP));
    FilePrintf(stream, "WEIGHTB,%G\n", Real(FlancWeightB));
    FilePrintf(stream, "Z,%d\n", GetBoltCount());
    FilePrintf(stream, "KP,%G\n", Real(FlancKP));
    FilePrintf(stream, "END\n");
}

bool TFlanc::ReadDatRecords(std::FILE* stream)
{
    TDatRecordLine line;
    // Lines may be missing, and their values then stay unchanged. Unknown keys are skipped, and
    // running out of lines before END gives false.
    while (line.ReadNext(stream)) {
        switch (line.GetKey()) {
        case DK_END:
            return true;
        case DK_TYPSOED:
            Connection.SetInt(3, line.NextInt());
            break;
        case DK_WEIGHTF:
            // With type 1, "WEIGHTF,0.5," sets the free flange to 0.5; with type 2,
            // "WEIGHTF,0.5,0.3" sets whole to 0.5 and free to 0.3.
            if (GetConnectionType() == 1) {
                FlancWeightFsvo = static_cast<float>(line.NextReal());
            } else {
                FlancWeightFcel = static_cast<float>(line.NextReal());
                std::string token;
                if (line.NextToken(token) && !token.empty())
                    FlancWeightFsvo = static_cast<float>(ParseDatReal(token));
            }
            break;
        case DK_WEIGHTP:
            FlancWeightP = static_cast<float>(line.NextReal());
            break;
        case DK_WEIGHTB:
            FlancWeightB = static_cast<float>(line.NextReal());
            break;
        case DK_Z:
            SetBoltCount(line.NextInt());
            break;
        case DK_KP:
            FlancKP = static_cast<float>(line.NextReal());
            break;
        default:
            break;
        }
    }
    return false;
}
