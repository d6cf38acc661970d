#pragma once
// The expansion joint: a segment that the solvers model as a spring between
// its two end sections, with six stiffnesses per load variant, a type that
// says which of them act and the data of the optional bellows or lens check.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Segment.h"

// One load variant's stiffnesses, in their stored order (24 bytes).
struct TCompenseStiffness {
    float BendX = 0.0f;    // bending about X'
    float BendY = 0.0f;    // bending about Y'
    float Torsion = 0.0f;
    float Tension = 0.0f;  // axial
    float ShearX = 0.0f;   // shear along X'
    float ShearY = 0.0f;   // shear along Y'
};
static_assert(sizeof(TCompenseStiffness) == 24, "a stiffness record is 24 bytes");

// Type bits: which stiffnesses act.
inline constexpr std::int32_t CompensatorAxial = 1;
inline constexpr std::int32_t CompensatorAngular = 2;
inline constexpr std::int32_t CompensatorLateral = 4;
inline constexpr std::int32_t CompensatorTorsion = 8;
inline constexpr std::int32_t CompensatorGeneral = 15;

// The joint's own values after the stiffness records, in their order.
struct TCompenseAttrib {
    float Angle = 0.0f;            // local axes about Z', degrees
    std::int32_t CalcStress = 0;   // kind of the stress calculation, 0 none
    float DAcom = 0.0f;            // outer diameter
    float Dcom = 0.0f;             // inner diameter
    float Scom = 0.0f;             // wall thickness
    float Hcom = 0.0f;             // corrugation width
    std::int32_t Ncom = 0;         // number of corrugations
    float AllowStroke = 0.0f;      // allowable axial stroke
    float AllowAngle = 0.0f;
    float AllowShift = 0.0f;       // allowable lateral shift
    float Extra1 = 0.0f;           // stored, buffered and merged only
    float Extra2 = 0.0f;
    float Extra3 = 0.0f;
    std::int32_t Type = CompensatorGeneral;
    float Wmat = 0.0f;             // material weight
    float Acom = 0.0f;             // effective area for the pressure thrust
    float Diso = 0.0f;             // insulation casing diameter
    float Wiso = 0.0f;             // insulation weight
    float Natag = 0.0f;            // pre-tension
    float Length = 0.0f;           // the property page's; never stored
};
static_assert(sizeof(TCompenseAttrib) == 80, "the joint block is 20 values of 4 bytes");

class TCompense : public TSegment, public TCompenseAttrib {
public:
    TCompense();

    TElement* CreateNew() const override { return new TCompense(); }
    // The joint's own data only; the common part is that of a new segment.
    TElement* Clone() const override;
    CVector3D GetDisplayColor(bool highlighted) const override;
    int GetKindCode() const override { return 103; }

    // False on a failed read; the joint keeps its values then.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;

    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;

    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool MatchesGiven(const TElement* other) const override;
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;

    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool ReadDatRecords(std::FILE* stream) override;
    // Never throws.
    bool CheckModel(std::FILE* stream, int type) override;
    using TSegment::CheckModel;

    bool IsUndefined() const override;
    void SetUndefined() override;

    void ClearVariant(int index) override;
    // A count equal to the present one keeps every value.
    void SetVariantCount(int count) override;
    int AppendVariant(TUndoRecord* undo) override;
    int InsertVariant(int index, TUndoRecord* undo) override;
    void DeleteVariant(int index, TUndoRecord* undo) override;
    void CopyVariant(int target, int source) override;
    void LoadVariantFromBuffer(const char*& cursor, int index) override;

    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;

    // Stiffness records and the own values; the common segment data stays.
    void AssignCompensatorData(const TCompense* other);
    // Zeroes the stiffnesses of the record that the type does not make act.
    void ApplyTypeMask(int index);
    void ApplyTypeMaskToAll();
    bool HasStressCalculation() const { return CalcStress != 0; }
    // The stiffnesses of a straight piece of the attached pipe as long as the
    // joint, for the current load variant; false without an attached pipe or
    // with a joint of no length (out untouched).
    bool GetPipeStiffness(TCompenseStiffness& out) const;

    int GetStiffnessCount() const { return static_cast<int>(Stiffness.size()); }

    std::vector<TCompenseStiffness> Stiffness;

private:
    void CheckStiffnessIndex(int index) const;
    // The segment's variant record followed by the joint's, as undo keeps them.
    std::vector<char> VariantSlot(int index) const;
};

int CompensatorTypeCount();
std::int32_t CompensatorTypeFromIndex(int index);
int CompensatorTypeToIndex(std::int32_t type);
// -1 for a text that names none of the three single types.
std::int32_t CompensatorTypeFromName(const char* text);
char* GetCompensatorTypeName(std::int32_t type, char* text, std::size_t size);
// The empty text for an unknown kind.
const char* GetCompensatorStressName(std::int32_t kind);

inline constexpr std::uint32_t CompensatorStressQuantity = 1266;
inline constexpr std::uint32_t CompensatorTypeQuantity = 1278;

