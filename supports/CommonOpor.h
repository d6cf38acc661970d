#pragma once
// The general support: six stiffnesses per load variant (0 free, exactly 1.0
// rigid, anything else elastic), own displacements per load variant, friction,
// a one-sided vertical direction, an optional local system and permissible
// loads. Its project-file record also carries the rigid supports of a run.
#include <cstdint>
#include <cstdio>

#include "Support.h"
#include "VariantArray.h"

// The values of a general support that are held once, in record order.
struct TCommonOporData {
    float Ktr1 = 0.0f;      // friction along the axis
    float Ktr2 = 0.0f;      // friction across the axis
    std::int32_t Oneway = 0; // one-sided in Z
    std::int32_t LCS = 0;    // 1: local axes of the place
    float Angle = 0.0f;     // turning of the local axes, degrees
    float Pdop[6][2] = {};  // permissible loads X .. RZ, {static, seismic}
    float Ldop[3] = {};     // permissible displacements X, Y, Z
};
static_assert(sizeof(TCommonOporData) == 80);

class TCommonOpor : public TOpor, public TCommonOporData {
public:
    // Both arrays get one zero record per load variant of the owner pipeline.
    TCommonOpor();
    ~TCommonOpor() override;

    // Copies every value and record of the other.
    void Assign(const TCommonOpor& other);

    TElement* CreateNew() const override;
    TElement* Clone() const override;
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    // Exactly 88 + 24 (c1 + c2).
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    // The same image, refused when it would run past available bytes; the
    // support is unchanged on failure ("Не достаточная длина буфера").
    void LoadFromBuffer(const char*& cursor, std::size_t available);
    int GetKindCode() const override { return 206; }
    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool IsSameClass(const TElement* other) const override;
    bool MatchesGiven(const TElement* other) const override;
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;
    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool ReadDatRecords(std::FILE* stream) override;
    bool CheckModel(std::FILE* stream, int type) override;
    bool IsUndefined() const override;
    void SetUndefined() override;
    void ClearVariant(int index) override;
    void SetVariantCount(int count) override;
    int AppendVariant(TUndoRecord* undo) override;
    int InsertVariant(int index, TUndoRecord* undo) override;
    void DeleteVariant(int index, TUndoRecord* undo) override;
    void CopyVariant(int target, int source) override;
    void LoadVariantFromBuffer(const char*& cursor, int index) override;
    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    const char* GetEditFormat(const TQuantityInfo* quantity) const override;
    bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number) override;

    void GetActiveDirections(bool directions[6]) const override;
    bool HasFriction() const override;
    bool IsOneSided() const override;
    void FillCommonOpor(TCommonOpor* target) const override;
    void GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const override;
    bool UsesLocalAxes() const override { return LCS != 0; }
    bool HasTurnedAxes() const override { return LCS != 0; }
    void CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing) override;
    bool GetLocalSystemAngle(float& angle) const override;
    void AssignFromCommonOpor(const TCommonOpor* source) override;

    TSixValueArray Stiffness;     // XS1 XS2 XS3 AS1 AS2 AS3 per variant
    TSixValueArray Displacements; // US1 US2 US3 AD1 AD2 AD3 per variant

    // Named quantities of the class that the base cannot serve.
    static constexpr std::uint32_t OnewayQuantity = 1370;
    static constexpr std::uint32_t LcsQuantity = 1371;
    static constexpr std::uint32_t AngleQuantity = 1372;
    static constexpr std::uint32_t StiffnessViewQuantity = 1618;
    static constexpr std::uint32_t FrictionViewQuantity = 1619;

    // The bytes of one variant in undo entries: index, stiffness, displacements.
    static constexpr std::size_t VariantSlotSize = 2 * sizeof(TSixValues);

private:
    void ReadCurrentLayout(std::FILE* file);
    void ReadOldLayout(std::FILE* file, int version);
};
