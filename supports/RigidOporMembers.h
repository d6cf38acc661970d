/*
 * Carries out what the rigid supports have in common, reaching each class's own data through Me()
 * and the static names of Self. A support is handled as two parts, its Displacements array and its
 * block of own values, and the file and image steps take them in that order. Reading fills local
 * copies and puts them in place at the end, so a failure changes nothing. Selection and variant
 * steps hand over to the rigidopor functions, and the friction layer adds the one-sided flag and
 * two frictions on top.
 */
#pragma once
// The steps of TRigidOporOf; included by the support classes' sources, each
// of which instantiates its own.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "CommonOpor.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "FileBlocks.h"
#include "GeometryTests.h"
#include "Pipeline.h"
#include "QuantityInfo.h"
#include "ResAsStac.h"
#include "Support.h"
#include "TextTools.h"

template <class Self>
TElement* TRigidOporOf<Self>::Clone() const
{
    // The block is copied byte by byte, so it must stay trivially copyable: no strings, vectors or
    // owning pointers in it. Nothing of the base classes is copied here; those members are as new
    // Self() leaves them. The caller owns the copy.
    auto* copy = new Self();
    copy->Displacements = Me().Displacements;
    std::memcpy(&copy->OwnValues(), &Me().OwnValues(), sizeof Me().OwnValues());
    return copy;
}

// --- project file -----------------------------------------------------------

template <class Self>
bool TRigidOporOf<Self>::ReadFromStream(std::FILE* file, int version)
{
    using TValues = std::remove_cvref_t<decltype(Me().OwnValues())>;
    try {
        auto displacements = Me().Displacements;
        TValues values;
        // The copy starts from the present values because an older release may not store all
        // fields. WalkLimitPairs, for one, reads nothing below its static release, and such fields
        // then keep what the support had.
        std::memcpy(&values, &Me().OwnValues(), sizeof values);
        rigidopor::ReadVariantPart(file, version, displacements);
        Self::FileValues(TFileValueWalk{file, version, false}, values);
        // Both parts are put in place after the last read that can throw; moving this up would
        // leave a half-read support on a short file.
        Me().Displacements.Swap(displacements);
        std::memcpy(&Me().OwnValues(), &values, sizeof values);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

template <class Self>
void TRigidOporOf<Self>::WriteToStream(std::FILE* file, int version) const
{
    rigidopor::WriteVariantPart(file, version, Me().Displacements);
    // FileValues serves both directions and so takes a mutable block. With Writing set, Field
    // passes the address to WriteFileBlock, which is why the const can be cast away here.
    Self::FileValues(TFileValueWalk{file, version, true}, const_cast<Self&>(Me()).OwnValues());
}

// --- buffer image -------------------------------------------------------------

template <class Self>
int TRigidOporOf<Self>::GetDataSize() const
{
    const int n = Me().Displacements.GetCount();
    constexpr int record = static_cast<int>(sizeof Me().Displacements.At(0));
    // ImageSize stands for the image without variant records. Three variants of 12-byte records
    // add 36 bytes to it.
    return n > 0 ? Self::ImageSize + record * n : Self::ImageSize;
}

template <class Self>
void TRigidOporOf<Self>::SaveToBuffer(char*& cursor) const
{
    // Array first, then the block: LoadFromBuffer takes them in the same order, so the two must
    // change together.
    Me().Displacements.SaveToBuffer(cursor);
    WriteMemoryBlock(cursor, &Me().OwnValues(), sizeof Me().OwnValues());
}

template <class Self>
void TRigidOporOf<Self>::LoadFromBuffer(const char*& cursor)
{
    // SIZE_MAX stands for a length the caller does not know; LoadScalarImage treats it as no
    // limit.
    LoadFromBuffer(cursor, SIZE_MAX);
}

template <class Self>
void TRigidOporOf<Self>::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    using TValues = std::remove_cvref_t<decltype(Me().OwnValues())>;
    // The reading goes through a local pointer, and the caller's cursor moves at the very end.
    // When a check throws, both the support and the cursor are as before.
    const char* p = cursor;
    std::remove_cvref_t<decltype(Me().Displacements)> displacements;
    TValues values;
    rigidopor::LoadVariantImage(p, available, displacements);
    rigidopor::LoadScalarImage(p, available, &values, sizeof values);
    Me().Displacements.Swap(displacements);
    std::memcpy(&Me().OwnValues(), &values, sizeof values);
    cursor = p;
}

// --- data file -------------------------------------------------------------------

// A "DISP" line always carries six values: the missing rotations are 0.
template <class Self>
void TRigidOporOf<Self>::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "%s,%d\n", Self::DatKeyword, GetPlaceNumber());
    for (int i = 0; i < Me().Displacements.GetCount(); ++i) {
        const auto& u = Me().Displacements.At(i).Values;
        FilePrintf(stream, "DISP");
        // A record of three values 1, 2, 3 for variant 1 gives "DISP,1,2,3,0,0,0,1". The padding
        // keeps the variant index in the seventh place, where ReadDatRecords looks for it.
        for (std::size_t d = 0; d < 6; ++d) {
            if (d < std::size(u))
                FilePrintf(stream, ",%G", static_cast<double>(u[d]));
            else
                FilePrintf(stream, ",0");
        }
        FilePrintf(stream, ",%d\n", i);
    }
    Me().WriteDatValues(stream);
    FilePrintf(stream, "END\n");
}

template <class Self>
bool TRigidOporOf<Self>::ReadDatRecords(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    TDatRecordLine line;
    while (line.ReadNext(stream)) {
        const int key = line.GetKey();
        // Stops right after "END", so the stream stands at the first line of the next record.
        if (key == DK_END)
            return true;
        // Keys other than these two go to the class's hook, whose default does nothing, so unknown
        // lines are passed over.
        if (key != DK_DISP) {
            Me().ReadDatValue(line);
            continue;
        }
        // All six values are taken off the line even for a class with three, because the variant
        // index follows them. The copy below then takes as many as the record holds.
        float u[6];
        for (float& value : u)
            value = static_cast<float>(line.NextReal());
        auto& record = Me().Displacements.At(line.NextInt(-1));
        std::memcpy(record.Values, u, sizeof record.Values);
    }
    return true;
}

template <class Self>
bool TRigidOporOf<Self>::CheckModel(std::FILE* stream, int)
{
    return TOpor::CheckModel(stream);
}

// --- multiple selection ----------------------------------------------------------------

template <class Self>
void TRigidOporOf<Self>::AssignGiven(const TElement* other)
{
    // The cast gives null for an element of another class, and the helper then does nothing. The
    // same cast guards the other selection steps: a foreign element does not match and applies no
    // change.
    rigidopor::AssignGivenFrom(Me(), dynamic_cast<const Self*>(other), Self::Scalars);
}

template <class Self>
void TRigidOporOf<Self>::MarkDifferences(const TElement* other)
{
    rigidopor::MarkDifferencesFrom(Me(), dynamic_cast<const Self*>(other), Self::Scalars);
}

template <class Self>
bool TRigidOporOf<Self>::IsSameClass(const TElement* other) const
{
    return dynamic_cast<const Self*>(other) != nullptr;
}

template <class Self>
bool TRigidOporOf<Self>::MatchesGiven(const TElement* other) const
{
    return rigidopor::MatchesGivenOf(Me(), dynamic_cast<const Self*>(other), Self::Scalars);
}

template <class Self>
bool TRigidOporOf<Self>::ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags)
{
    return rigidopor::ApplyGivenFrom(Me(), dynamic_cast<const Self*>(other), undo, updateFlags, Self::Scalars);
}

template <class Self>
bool TRigidOporOf<Self>::IsUndefined() const
{
    return rigidopor::IsUndefinedOf(Me(), Self::Scalars);
}

template <class Self>
void TRigidOporOf<Self>::SetUndefined()
{
    rigidopor::SetUndefinedOf(Me(), Self::Scalars);
}

// --- load variants ------------------------------------------------------------------------

template <class Self>
void TRigidOporOf<Self>::ResetDisplacements()
{
    // Sizes the array to the owner's variant count, to keep one record per load variant.
    Me().Displacements.Reset(VariantCountOfOwner());
}

template <class Self>
void TRigidOporOf<Self>::ClearVariant(int index)
{
    rigidopor::ClearVariantRecord(Me().Displacements, index);
}

template <class Self>
void TRigidOporOf<Self>::SetVariantCount(int count)
{
    Me().Displacements.Reset(count);
}

template <class Self>
int TRigidOporOf<Self>::AppendVariant(TUndoRecord* undo)
{
    // Inserting at the count itself appends; the call is virtual, so a class that overrides
    // InsertVariant is honoured here too.
    return InsertVariant(Me().Displacements.GetCount(), undo);
}

template <class Self>
int TRigidOporOf<Self>::InsertVariant(int index, TUndoRecord* undo)
{
    return rigidopor::InsertVariantRecord(Me().Displacements, index, undo, &Me());
}

template <class Self>
void TRigidOporOf<Self>::DeleteVariant(int index, TUndoRecord* undo)
{
    rigidopor::DeleteVariantRecord(Me().Displacements, index, undo, &Me());
}

template <class Self>
void TRigidOporOf<Self>::CopyVariant(int target, int source)
{
    rigidopor::CopyVariantRecord(Me().Displacements, target, source);
}

template <class Self>
void TRigidOporOf<Self>::LoadVariantFromBuffer(const char*& cursor, int index)
{
    rigidopor::LoadVariantRecord(Me().Displacements, cursor, index);
}

// --- named quantities and support operations ----------------------------------------------

// Rotations, when there are any, follow as a second triple in the angle group.
template <class Self>
const char* TRigidOporOf<Self>::GetEditFormat(const TQuantityInfo* quantity) const
{
    if (quantity == nullptr)
        return nullptr;
    // Quantities other than the displacements belong to the class's hook. It is called after the
    // null check above, so a hook may use the quantity without testing it.
    if (quantity->id != OporDispQuantity)
        return Me().GetOwnEditFormat(quantity);
    const TPipeline* pipeline = GetPipeline();
    // Without a pipeline the first variant is shown.
    const int current = pipeline != nullptr ? pipeline->CurrentVariant : 0;
    const auto& u = Me().Displacements.At(current).Values;
    // All zeros give no text at all. A not-given value is a NaN, which does not equal 0, so it
    // keeps the text alive.
    if (std::all_of(std::begin(u), std::end(u), [](float v) { return v == 0.0f; }))
        return nullptr;
    if (std::size(u) == 6)
        return FormatValueTriples(u, 0, u + 3, 4);
    return FormatValueTriples(u, 0, nullptr, 0);
}

template <class Self>
void TRigidOporOf<Self>::GetActiveDirections(bool directions[6]) const
{
    using TRecord = std::remove_cvref_t<decltype(Me().Displacements.At(0))>;
    // The number of directions comes from the record type at compile time: a record of three
    // values sets directions 0 to 2 and clears 3 to 5.
    constexpr std::size_t count = std::extent_v<decltype(TRecord::Values)>;
    for (std::size_t d = 0; d < 6; ++d)
        directions[d] = d < count;
}

template <class Self>
void TRigidOporOf<Self>::FillCommonTranslations(TCommonOpor* target, int stiffDirections) const
{
    // The target's count leads, and the own array is read at the same index, so both must have
    // been set to the same number of variants before.
    for (int i = 0; i < target->Stiffness.GetCount(); ++i) {
        float* stiffness = target->Stiffness.At(i).Values;
        const float* u = Me().Displacements.At(i).Values;
        float* to = target->Displacements.At(i).Values;
        for (int d = 0; d < 3; ++d) {
            // With stiffDirections 2, directions 0 and 1 get stiffness 1 and direction 2 keeps
            // what the target had; the displacement is copied in all three.
            if (d < stiffDirections)
                stiffness[d] = 1.0f;
            to[d] = u[d];
        }
    }
}

template <class Self>
void TRigidOporOf<Self>::TakeCommonTranslations(const TCommonOpor* source)
{
    auto displacements = Me().Displacements;
    // Three floats per variant are replaced, so a class with rotations keeps its own. The loop
    // runs over this support's variants, and the source must have at least as many.
    for (int i = 0; i < displacements.GetCount(); ++i)
        std::memcpy(displacements.At(i).Values, source->Displacements.At(i).Values, 3 * sizeof(float));
    Me().Displacements.Swap(displacements);
}

template <class Self>
template <std::size_t N>
void TRigidOporOf<Self>::CheckLimitPairs(const float (&limits)[N][2], int loadCase, TResAsStac* result,
                                         TResAsStac* marking, std::FILE* listing)
{
    TResultCheck check;
    if (!BeginResultCheck(loadCase, result, marking, check))
        return;
    for (std::size_t d = 0; d < N; ++d) {
        // PairIndex, set by BeginResultCheck, picks the static or the seismic column of the
        // limits.
        const float limit = limits[d][check.PairIndex];
        // A limit of 0 means the direction is not checked. The size of the load counts, not its
        // sign, and reaching the limit is enough: a load of -100 against 100 is reported.
        if (limit != 0.0f && std::fabs(check.Record->Loads[d]) >= limit) {
            ReportResultFinding(check, result, listing, "Превышение допускаемой нагрузки.", SupportMarkOverload);
            return;
        }
    }
}

// --- sliding and guide supports ----------------------------------------------------------------

template <class Self>
char* TFrictionOporOf<Self>::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    // A zero size goes to the base class as well, so the snprintf below always has room for its
    // terminator.
    if (quantity == nullptr || size == 0 || quantity->id != Self::OnewayQuantity)
        return TOpor::FormatValue(quantity, buffer, size);
    std::snprintf(buffer, size, "%s", Me().Oneway != 0 ? "Да" : "Нет");
    return buffer;
}

template <class Self>
bool TFrictionOporOf<Self>::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    if (quantity != nullptr && quantity->id == Self::OnewayQuantity) {
        // When the quantity carries a template of this class, the value goes into the template and
        // this support stays unchanged.
        auto* target = dynamic_cast<Self*>(quantity->filterTemplate);
        if (target == nullptr)
            target = static_cast<Self*>(this);
        // The exact text "Да" sets the flag; anything else, null included, clears it.
        target->Oneway = text != nullptr && std::strcmp(text, "Да") == 0 ? 1 : 0;
        return true;
    }
    return TOpor::SetValue(quantity, text, number);
}

template <class Self>
bool TFrictionOporOf<Self>::HasTurnedAxes() const
{
    CVector3D x, y, z;
    // Axes off the global ones by more than the tolerance of 0.001 count as turned.
    Me().GetAxes(x, y, z);
    return !AreAxesAligned(x, y, z, 0.001f);
}

template <class Self>
const char* TFrictionOporOf<Self>::GetOwnEditFormat(const TQuantityInfo* quantity) const
{
    if (quantity->id != TCommonOpor::FrictionViewQuantity || !HasFriction())
        return nullptr;
    // One buffer per support class, overwritten by the next call, so a caller that keeps the text
    // must copy it.
    static char text[64];
    std::snprintf(text, sizeof text, "(%G, %G)", static_cast<double>(Along()), static_cast<double>(Across()));
    return text;
}

template <class Self>
void TFrictionOporOf<Self>::ReadDatValue(TDatRecordLine& line)
{
    Self& me = static_cast<Self&>(*this);
    switch (line.GetKey()) {
    case DK_ONEWAY:
        me.Oneway = line.NextInt();
        break;
    case DK_CF_FRIC:
        // Two separate statements fix the order of the reads: the first number on the line is
        // along, the second across.
        me.*Self::AlongFriction = static_cast<float>(line.NextReal());
        me.*Self::AcrossFriction = static_cast<float>(line.NextReal());
        break;
    default:
        break;
    }
}

template <class Self>
void TFrictionOporOf<Self>::FillCommonFriction(TCommonOpor* target) const
{
    // Ktr1 holds the friction along and Ktr2 the one across; TakeCommonFriction reads them back
    // the same way round, so neither may be swapped alone.
    target->Ktr1 = Along();
    target->Ktr2 = Across();
    target->Oneway = Me().Oneway;
}

template <class Self>
void TFrictionOporOf<Self>::TakeCommonFriction(const TCommonOpor* source)
{
    Self& me = static_cast<Self&>(*this);
    me.*Self::AlongFriction = source->Ktr1;
    me.*Self::AcrossFriction = source->Ktr2;
    me.Oneway = source->Oneway;
}

template <class Self>
void TFrictionOporOf<Self>::ReportUpwardLoad(const TSupport::TResultCheck& check, TResAsStac* result,
                                             std::FILE* listing) const
{
    // The caller has already found the load to point upward; here the flag just picks the text and
    // the mark.
    if (Me().Oneway != 0)
        TSupport::ReportResultFinding(check, result, listing, "Отрыв от опоры.", SupportMarkLiftOff);
    else
        TSupport::ReportResultFinding(check, result, listing, "Вертикальная нагрузка вверх.", SupportMarkUpwardLoad);
}
