#pragma once
// The support given by links: for each of the six directions a link (none,
// rigid or elastic, optionally one-sided, with friction, gaps and allowable
// loads), own displacements per load variant, and the system the directions
// are taken in: global, local turned by an angle, or three user axes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Support.h"
#include "SupportLink.h"
#include "VariantArray.h"
#include "Vector3D.h"

class TLinksOpor : public TOpor {
public:
    // One displacement record and one pair per link for every load variant
    // of the owner pipeline.
    TLinksOpor();
    ~TLinksOpor() override;

    // Copies the displacements, the system and the links; not the reserved
    // values.
    void Assign(const TLinksOpor& other);

    TElement* CreateNew() const override;
    TElement* Clone() const override;
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    // Exactly 48 + 24 c plus the six link images.
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    // The same image bounded by available bytes; a short image throws
    // "Не достаточная длина буфера" and the support keeps what it held.
    void LoadFromBuffer(const char*& cursor, std::size_t available);
    int GetKindCode() const override { return 221; }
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
    bool CanEdit(const TQuantityInfo* quantity) const override;
    bool IsValueEqual(const TQuantityInfo* quantity) override;

    void GetActiveDirections(bool directions[6]) const override;
    bool HasFriction() const override;
    bool IsOneSided() const override;
    void FillCommonOpor(TCommonOpor* target) const override;
    void GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const override;
    bool UsesLocalAxes() const override { return TypeCS != 0; }
    bool HasTurnedAxes() const override { return TypeCS != 0; }
    void CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing) override;
    bool GetLocalSystemAngle(float& angle) const override;
    void AssignFromCommonOpor(const TCommonOpor*) override {}

    // One line of the support-iteration report; empty off a run. states < 0
    // mark lifted-off directions.
    std::string FormatIterationLine(const std::int32_t states[6], const float closedPlus[6],
                                    const float closedMinus[6], const float eps[6]) const;

    TSixValueArray Displacements; // X, Y, Z, RX, RY, RZ per load variant
    float Reserved[6] = {};
    TSupportLink Links[6];        // X, Y, Z, RX, RY, RZ
    std::int32_t TypeCS = 0;      // 0 global, 1 local, 2 user axes
    float Angle = 0.0f;           // turning of the local system
    CVector3D e1{1, 0, 0};
    CVector3D e2{0, 1, 0};
    CVector3D e3{0, 0, 1};

    // Named quantities; those of link k are Link...Quantity + 9 k.
    static constexpr std::uint32_t TypeCSQuantity = 1506;
    static constexpr std::uint32_t AngleQuantity = 1507;
    static constexpr std::uint32_t LinkTypeQuantity = 1508;
    static constexpr std::uint32_t LinkOnewayQuantity = 1509;
    static constexpr std::uint32_t LinkStiffQuantity = 1510;
    static constexpr std::uint32_t LinkLastQuantity = 1516;
    static constexpr std::uint32_t LinkQuantityStride = 9;

private:
    void OwnLinks();
    // Which link a quantity addresses and its offset there (0 type ... 8); false
    // for the support's own quantities.
    static bool LinkOfQuantity(std::uint32_t id, int& link, int& offset);
};

// Whether a result mark word carries a lift-off bit of some direction.
bool HasLiftOffBits(std::uint32_t mark);
