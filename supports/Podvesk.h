#pragma once
// Rigid hanger: a rod of given length that carries a run at one section
// point. It may impose an own vertical displacement per load variant and
// carries two allowed vertical loads (static, seismic) for the result check.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "Support.h"
#include "VariantArray.h"

class TPodvesk : public TSupport {
public:
    using TSupport::CheckModel;

    // One zero record per load variant of the owner pipeline.
    TPodvesk();
    ~TPodvesk() override;

    // Copies the length, the loads and every displacement record.
    void Assign(const TPodvesk& other);

    TElement* CreateNew() const override;
    TElement* Clone() const override;
    CVector3D GetDisplayColor(bool bodies) const override;
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    // 92 + 12 n: an upper bound of the 16 + 12 n byte image.
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    // The same image, refused when it would run past available bytes; the
    // hanger is unchanged on failure ("Не достаточная длина буфера").
    void LoadFromBuffer(const char*& cursor, std::size_t available);
    int GetKindCode() const override { return 208; }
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
    const char* GetEditFormat(const TQuantityInfo* quantity) const override;

    void GetActiveDirections(bool directions[6]) const override;
    bool IsOneSided() const override { return true; }
    void FillCommonOpor(TCommonOpor* target) const override;
    void CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing) override;

    float L = 15000.0f;          // rod length, mm
    TVariantTriples Disp;        // own displacements X, Y, Z per variant; only Z is used
    float Pdop[2] = {0.0f, 0.0f}; // allowed vertical load {static, seismic}, kN; 0: no check

    // Named quantities of the class.
    static constexpr std::uint32_t LengthQuantity = 1422;
    static constexpr std::uint32_t DisplacementQuantity = 1423;
    static constexpr std::uint32_t StaticLoadQuantity = 1424;
    static constexpr std::uint32_t SeismicLoadQuantity = 1425;

    // Mark word of a hanger that carries no load.
    static constexpr std::uint32_t MarkZeroLoad = 0x07000000;
};
