#pragma once
// The dynamic load element: applies one dynamic action of the pipeline, by
// its number, at a section of a run or at a node, with scale factors (X only
// for a pressure or a force modulus, X, Y, Z for force projections).
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "Element.h"

class TDynAffect;

// The values of a dynamic load in record order; any of them may hold the
// not-given mark 0x7FFFFFFF in a merge template.
struct TDynData {
    std::int32_t ActionNumber = 0; // 0 or less: none
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
    float ScaleZ = 1.0f;
};
static_assert(sizeof(TDynData) == 16);

class TDyn : public TElement, public TDynData {
public:
    TDyn() = default;
    ~TDyn() override;

    TElement* CreateNew() const override;
    TElement* Clone() const override;
    // Action number; from release 201911 the three scales.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    int GetDataSize() const override { return static_cast<int>(sizeof(TDynData)); }
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    int GetKindCode() const override { return 218; }
    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool IsSameClass(const TElement* other) const override;
    bool MatchesGiven(const TElement* other) const override;
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;
    // "DYNAFFECT", "VAL", "SCALE" (when the action exists), "END".
    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool ReadDatRecords(std::FILE* stream) override;
    // The element has no check of its own.
    bool CheckModel(std::FILE* stream, int type) override;
    bool IsUndefined() const override;
    // Only the action number; the scales stay.
    void SetUndefined() override;
    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    const char* GetEditFormat(const TQuantityInfo* quantity) const override;
    bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number) override;

    // The pipeline's action of the number; null when there is none.
    const TDynAffect* FindAffect() const;

private:
    mutable char EditText[24] = {};
};
