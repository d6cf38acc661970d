// Multiple selection over the values every segment has: building the
// template from the selected segments and carrying its given values back.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Segment.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
constexpr std::int32_t NotGivenBits = 0x7FFFFFFF;

// The attribute values in the order the merge visits them.
struct TAttribField {
    std::size_t Offset;
    bool Integer;
};

#define ATTRIB_FIELD(name, integer) {offsetof(TSegmentAttribValues, name), integer}
constexpr TAttribField AttribFields[] = {
    ATTRIB_FIELD(TypeIso, true), ATTRIB_FIELD(TH, true),       ATTRIB_FIELD(WinkIso, false),
    ATTRIB_FIELD(Tmount, false), ATTRIB_FIELD(RhoIso, false),  ATTRIB_FIELD(RhoPro, false),
    ATTRIB_FIELD(RhoMat, false), ATTRIB_FIELD(DGIDR, false),   ATTRIB_FIELD(PGIDR, false),
    ATTRIB_FIELD(TGIDR, false),  ATTRIB_FIELD(PD1, false),     ATTRIB_FIELD(TD1, false),
    ATTRIB_FIELD(PD2, false),    ATTRIB_FIELD(TD2, false),     ATTRIB_FIELD(PD3, false),
    ATTRIB_FIELD(TD3, false),    ATTRIB_FIELD(Mmag, false),    ATTRIB_FIELD(K1mag, false),
    ATTRIB_FIELD(K2mag, false),  ATTRIB_FIELD(Acy, false),     ATTRIB_FIELD(Nsig, false),
    ATTRIB_FIELD(Nn, false),     ATTRIB_FIELD(Ksig, false),    ATTRIB_FIELD(Kaux, false),
    ATTRIB_FIELD(KU, false),     ATTRIB_FIELD(AlfaSig, false), ATTRIB_FIELD(kZa, false),
    ATTRIB_FIELD(Nv, false),     ATTRIB_FIELD(Nt, false),      ATTRIB_FIELD(Ndp, false),
    ATTRIB_FIELD(Np, false),     ATTRIB_FIELD(Nvi, false),     ATTRIB_FIELD(Nti, false),
    ATTRIB_FIELD(Eta1, false),   ATTRIB_FIELD(Kc, false),      ATTRIB_FIELD(Kp, false),
    ATTRIB_FIELD(ALFAD, false),  ATTRIB_FIELD(BETAD, false),
};
#undef ATTRIB_FIELD
static_assert(std::size(AttribFields) == 38, "every attribute value is merged");

std::int32_t Bits(const void* value)
{
    std::int32_t bits;
    std::memcpy(&bits, value, 4);
    return bits;
}

bool IsGiven(const void* value)
{
    return Bits(value) != NotGivenBits;
}

// Integers compare as integers; reals as floats, so that a NaN always differs.
bool Differ(const void* a, const void* b, bool integer)
{
    if (integer)
        return Bits(a) != Bits(b);
    float x, y;
    std::memcpy(&x, a, 4);
    std::memcpy(&y, b, 4);
    return !(x == y);
}

char* AttribAt(TSegment& segment, const TAttribField& field)
{
    return reinterpret_cast<char*>(static_cast<TSegmentAttribValues*>(&segment)) + field.Offset;
}

const char* AttribAt(const TSegment& segment, const TAttribField& field)
{
    return reinterpret_cast<const char*>(static_cast<const TSegmentAttribValues*>(&segment)) + field.Offset;
}

// A value given in both that differs.
bool GivenDiffer(const void* mine, const void* theirs, bool integer)
{
    return IsGiven(mine) && IsGiven(theirs) && Differ(mine, theirs, integer);
}

// The other's record i; a selection member with fewer variants than the
// template is refused at its first missing record.
const TSegmentLoad& RecordOf(const TSegment& other, int i)
{
    if (i >= other.Loads.GetCount())
        ThrowText("Нарушение дипазона");
    return other.Loads[i];
}
} // namespace

void TSegment::AssignGiven(const TElement* other)
{
    const auto* from = dynamic_cast<const TSegment*>(other);
    if (from == nullptr || from == this)
        return;
    AssignGivenValues(*from);
    for (const TAttribField& field : AttribFields) {
        const char* given = AttribAt(*from, field);
        if (IsGiven(given))
            std::memcpy(AttribAt(*this, field), given, 4);
    }
    for (int i = 0; i < Loads.GetCount(); ++i)
        Loads[i].AssignGiven(RecordOf(*from, i));
}

void TSegment::MarkDifferences(const TElement* other)
{
    const auto* with = dynamic_cast<const TSegment*>(other);
    if (with == nullptr || with == this)
        return;
    MergeCommon(*with);
    for (const TAttribField& field : AttribFields) {
        char* mine = AttribAt(*this, field);
        const char* theirs = AttribAt(*with, field);
        if (IsGiven(theirs) && Differ(mine, theirs, field.Integer))
            std::memcpy(mine, &NotGivenBits, 4);
    }
    for (int i = 0; i < Loads.GetCount(); ++i)
        Loads[i].MarkDifferences(RecordOf(*with, i));
}

bool TSegment::IsSameClass(const TElement* other) const
{
    return other != nullptr && dynamic_cast<const TSegment*>(other) != nullptr &&
           other->GetKindCode() == GetKindCode();
}

bool TSegment::MatchesGiven(const TElement* other) const
{
    const auto* with = dynamic_cast<const TSegment*>(other);
    if (with == nullptr)
        return false;
    if (DiffersGiven(*with))
        return false;
    // This segment is the template: its loads name what must agree.
    for (int i = 0; i < Loads.GetCount(); ++i)
        if (Loads[i].DiffersFromGiven(RecordOf(*with, i)))
            return false;
    for (const TAttribField& field : AttribFields)
        if (GivenDiffer(AttribAt(*this, field), AttribAt(*with, field), field.Integer))
            return false;
    // AT lies in the material block; named once more, as the pages do.
    return !GivenDiffer(&AT, &with->AT, false);
}

bool TSegment::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const auto* templ = dynamic_cast<const TSegment*>(other);
    if (templ == nullptr)
        return false;
    // The material block's snapshots cover GG among its values.
    bool changes = RecordChanges(*templ, undo);
    for (const TAttribField& field : AttribFields) {
        char* mine = AttribAt(*this, field);
        const char* given = AttribAt(*templ, field);
        if (!IsGiven(given) || !Differ(mine, given, field.Integer))
            continue;
        if (undo != nullptr)
            undo->AddSnapshot(mine, 4, -1);
        changes = true;
    }
    for (int i = 0; i < Loads.GetCount(); ++i)
        if (Loads[i].RecordChanges(RecordOf(*templ, i), undo))
            changes = true;
    return changes;
}
