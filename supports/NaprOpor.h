#pragma once
// Guide support: holds the pipe vertically and laterally in the run's local
// axes, with friction along the pipe.
#include <cstdint>

#include "Support.h"

// The values held once, in the order of the buffer image.
struct TNaprOporData {
    float Ktr = 0.3f;        // friction along the pipe axis
    float Ktr2 = 0.3f;       // second friction coefficient
    std::int32_t Oneway = 0; // 1 one-sided, 0 two-sided
    float PdopVertSta = 0.0f; // permissible vertical load, static; 0 no limit
    float PdopVertSei = 0.0f;
    float PdopLatSta = 0.0f;  // permissible lateral load
    float PdopLatSei = 0.0f;
    float Ldop = 0.0f;        // permissible displacement along the axis
};
static_assert(sizeof(TNaprOporData) == 32);

class TNaprOpor : public TOpor, public TNaprOporData {
public:
    TNaprOpor();

    TElement* CreateNew() const override { return new TNaprOpor(); }
    TElement* Clone() const override;
    int GetKindCode() const override { return 205; }

    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    // Refused ("Не достаточная длина буфера") when the image would run past
    // the available bytes; the support is unchanged then.
    void LoadFromBuffer(const char*& cursor, std::size_t available);
    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool ReadDatRecords(std::FILE* stream) override;
    bool CheckModel(std::FILE* stream, int type) override;

    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool IsSameClass(const TElement* other) const override;
    bool MatchesGiven(const TElement* other) const override;
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;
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
    bool HasFriction() const override { return Ktr != 0.0f || Ktr2 != 0.0f; }
    bool IsOneSided() const override { return Oneway != 0; }
    void GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const override;
    bool UsesLocalAxes() const override { return true; }
    bool HasTurnedAxes() const override;
    void CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing) override;
    void FillCommonOpor(TCommonOpor* target) const override;
    void AssignFromCommonOpor(const TCommonOpor* source) override;

    TVariantTriples Displacements; // own displacements X, Y, Z per variant

    static constexpr std::uint32_t OnewayQuantity = 1350;
};
