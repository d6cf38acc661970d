#pragma once
// Sliding support: carries the pipe vertically, one- or two-sided, with
// friction along and across the pipe.
#include <cstdint>

#include "Support.h"

// The values held once, in the order of the buffer image.
struct TSlideOporData {
    std::int32_t Oneway = 1; // 1 one-sided, 0 two-sided
    float Ktr1 = 0.3f;       // friction along the pipe axis
    float Ktr2 = 0.3f;       // friction across the pipe axis
    float PdopSta = 0.0f;    // permissible vertical load, static; 0 no limit
    float PdopSei = 0.0f;    // the same, seismic
    float Ldop1 = 0.0f;      // permissible displacement along the axis
    float Ldop2 = 0.0f;      // permissible displacement across the axis
};
static_assert(sizeof(TSlideOporData) == 28);

class TSlideOpor : public TOpor, public TSlideOporData {
public:
    TSlideOpor();

    TElement* CreateNew() const override { return new TSlideOpor(); }
    TElement* Clone() const override;
    int GetKindCode() const override { return 204; }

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
    bool HasFriction() const override { return Ktr1 != 0.0f || Ktr2 != 0.0f; }
    bool IsOneSided() const override { return Oneway != 0; }
    void GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const override;
    bool HasTurnedAxes() const override;
    void CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing) override;
    void FillCommonOpor(TCommonOpor* target) const override;
    void AssignFromCommonOpor(const TCommonOpor* source) override;

    TVariantTriples Displacements; // own displacements X, Y, Z per variant

    static constexpr std::uint32_t OnewayQuantity = 1341;
};
