#pragma once
// Shock absorber: up to three linear springs along the axes of its global or
// local system; in seismic results its reactions are held against a maximum
// load capacity. It keeps no per-load-variant data.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "Support.h"

// The six values in record order (the project and buffer records are
// exactly these 24 bytes).
struct TAmortData {
    float AM[3] = {0.0f, 0.0f, 0.0f}; // stiffness X, Y, Z, kN/m; 0: no link
    float PAM = 0.0f;                 // maximum load capacity, kN; 0: no check
    std::int32_t LCS = 0;             // 0 global, 1 local
    float Angle = 0.0f;               // turn of the local system, degrees
};
static_assert(sizeof(TAmortData) == 24);

class TAmort : public TSupport, public TAmortData {
public:
    using TSupport::CheckModel;

    TElement* CreateNew() const override;
    TElement* Clone() const override;
    CVector3D GetDisplayColor(bool bodies) const override;
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    // 80: an upper bound of the 24-byte image.
    int GetDataSize() const override { return 80; }
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    int GetKindCode() const override { return 209; }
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
    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    const char* GetEditFormat(const TQuantityInfo* quantity) const override;
    bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number) override;

    void GetActiveDirections(bool directions[6]) const override;
    void GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const override;
    bool UsesLocalAxes() const override { return LCS != 0; }
    bool HasTurnedAxes() const override { return LCS != 0; }
    void CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing) override;
    bool GetLocalSystemAngle(float& angle) const override;

    // Named quantities the element defaults cannot serve.
    static constexpr std::uint32_t LcsQuantity = 1430;
    static constexpr std::uint32_t AngleQuantity = 1431;
};
