#pragma once
// Fixed support: fixes the three translations.
#include <cstdint>

#include "Support.h"

class TNepodvOpor : public TOpor {
public:
    TNepodvOpor();

    TElement* CreateNew() const override { return new TNepodvOpor(); }
    TElement* Clone() const override;
    int GetKindCode() const override { return 203; }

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

    const char* GetEditFormat(const TQuantityInfo* quantity) const override;

    void GetActiveDirections(bool directions[6]) const override;
    void CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing) override;
    void FillCommonOpor(TCommonOpor* target) const override;
    void AssignFromCommonOpor(const TCommonOpor* source) override;

    TVariantTriples Displacements; // own displacements X, Y, Z per variant
    float Pdop[3][2] = {};         // permissible Fx, Fy, Fz, {static, seismic}; 0 no limit
};
