#pragma once
// One link of a support given direction by direction (the link support and
// the damper hold six, X, Y, Z, RX, RY, RZ): whether and how the direction is
// held, its stiffness and damping per load variant, friction, gaps and
// allowable loads. The owners call these operations once per link and put
// their own records around them.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "CodeTables.h"
#include "VariantArray.h"

class TElement;
class TUndoRecord;

// Stiffness and damping of one link in one load variant; the damping is used
// by the damper only.
struct TLinkPair {
    float Stiff = 0.0f;
    float Damp = 0.0f;

    // Differs only where both values are given and unequal.
    bool Differs(const TLinkPair& other) const;
};
static_assert(sizeof(TLinkPair) == 8);

using TLinkPairArray = CDynArray<TLinkPair>;

// Link types: 0 none, 1 rigid, 2 elastic (viscoelastic for a damper).
inline constexpr std::int32_t LinkTypeNone = 0;
inline constexpr std::int32_t LinkTypeRigid = 1;
inline constexpr std::int32_t LinkTypeElastic = 2;

// The kind code that makes an owner a damper (old records carry a damping).
inline constexpr int DamperKindCode = 225;
// Releases up to this one keep one variant's values and no pair count.
inline constexpr int LastSingleVariantLinkRelease = 202110;

extern const TNameCodeEntry LinkTypeNames[];
extern const TNameCodeEntry DamperLinkTypeNames[];
extern const TNameCodeEntry OneSidedNames[];
extern const TNameCodeEntry CoordSystemNames[];

// Null for a code not in the table.
const char* GetLinkTypeName(std::int32_t code);
const char* GetDamperLinkTypeName(std::int32_t code);
const char* GetLinkOnewayName(std::int32_t code);
const char* GetLinkSystemName(std::int32_t code);

class TSupportLink {
public:
    TSupportLink() = default;
    // Every value and the pairs; the copy has no owner until SetOwner.
    TSupportLink(const TSupportLink& other);
    TSupportLink& operator=(const TSupportLink& other) = delete;

    void SetOwner(const TElement* owner) { Owner = owner; }
    const TElement* GetOwner() const { return Owner; }
    bool IsDamperLink() const;

    // Copies every value and the pairs; the owner stays.
    void Assign(const TSupportLink& other);
    bool Differs(const TSupportLink& other) const;
    bool Equals(const TSupportLink& other) const { return !Differs(other); }

    // Merge step of a multiple selection: every given value that differs
    // from the other's becomes not given.
    void MarkDifferences(const TSupportLink& other);
    // Copies every value the template gives.
    void AssignGiven(const TSupportLink& other);
    // Snapshots (flags -1) of every value AssignGiven is about to change;
    // whether any was recorded. undo may be null.
    bool ApplyGiven(const TSupportLink& other, TUndoRecord* undo);

    void SetUndefined();
    bool IsUndefined() const;
    // Both values of the variant's pair not given.
    void ClearVariant(int index);

    // False instead of a throw on any failure; the link keeps what it held
    // before a failed read.
    bool ReadFromStream(std::FILE* file, int version);
    void WriteToStream(std::FILE* file, int version) const;

    // Exactly 40 + 8 n.
    int GetDataSize() const;
    void SaveToBuffer(char*& cursor) const;
    // available bounds what may be read; a short image throws
    // "Не достаточная длина буфера" and changes nothing.
    void LoadFromBuffer(const char*& cursor, std::size_t available = SIZE_MAX);

    // The lines of the link's block in the solvers' data file up to "END"
    // (true); false when the file ends first, keeping what was read.
    bool ReadDatBlock(std::FILE* file);

    // Resize, Append, Insert, Delete of the pairs as load variants change.
    TLinkPairArray& Pairs() { return pairs; }
    const TLinkPairArray& Pairs() const { return pairs; }

    std::int32_t Type = 0;
    std::int32_t Oneway = 0; // 0 both ways, 1 along the link, 2 against it
    float Reserve = 0.0f;
    float Ktr1 = 0.0f;
    float Ktr2 = 0.0f;
    float Gap1 = 0.0f;
    float Gap2 = 0.0f;
    float Dop1 = 0.0f; // allowable load, static results
    float Dop2 = 0.0f; // allowable load, seismic results

private:
    const TElement* Owner = nullptr;
    TLinkPairArray pairs;
};
