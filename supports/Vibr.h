#pragma once
// The vibration load element: applies one vibration action of the pipeline,
// by its number, at a section of a run or at a node, along a direction
// vector or, at the middle point of an elbow, along the bend's bisector.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "Element.h"

// The values of a vibration load in record order; any of them may hold the
// not-given mark 0x7FFFFFFF in a merge template.
struct TVibrData {
    std::int32_t ActionNumber = 0; // 0: none
    float DirX = 0.0f;
    float DirY = 0.0f;
    float DirZ = 0.0f;
    float Scale = 1.0f;
    std::int32_t Bisector = 0; // 1: along the bisector (elbow middles only)
};
static_assert(sizeof(TVibrData) == 24);

class TVibr : public TElement, public TVibrData {
public:
    TVibr() = default;
    ~TVibr() override;

    TElement* CreateNew() const override;
    TElement* Clone() const override;
    // Action number and direction; from release 201911 the scale and the
    // bisector flag.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    int GetDataSize() const override { return static_cast<int>(sizeof(TVibrData)); }
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    int GetKindCode() const override { return 217; }
    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool IsSameClass(const TElement* other) const override;
    bool MatchesGiven(const TElement* other) const override;
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;
    // "VIBRAFFECT", "VAL", "SCALE", "BISECTOR" or "COS", "END".
    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool ReadDatRecords(std::FILE* stream) override;
    bool CheckModel(std::FILE* stream, int type) override;
    bool IsUndefined() const override;
    // Only the action number.
    void SetUndefined() override;
    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    const char* GetEditFormat(const TQuantityInfo* quantity) const override;
    bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number) override;

    // Whether the element stands at the middle point of an elbow.
    bool IsAtElbowMiddle() const;

private:
    mutable char EditText[24] = {};
};
