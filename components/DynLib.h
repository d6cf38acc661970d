#pragma once
// The dynamic degrees of freedom at a section point or a node: six switches,
// translations along X, Y, Z and rotations about X, Y, Z. A non-zero switch
// puts that degree of freedom into the dynamic model.
#include <cstdint>
#include <string>

#include "Element.h"

class TDynLib : public TElement {
public:
    TElement* CreateNew() const override { return new TDynLib(); }
    TElement* Clone() const override;

    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    int GetDataSize() const override { return sizeof Switches; }
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    int GetKindCode() const override { return 216; }

    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool IsSameClass(const TElement* other) const override;
    bool MatchesGiven(const TElement* other) const override;
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;

    // Switches are written as 0 or 1 and read back as they stand.
    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool ReadDatRecords(std::FILE* stream) override;
    bool CheckModel(std::FILE* stream, int type) override;

    bool IsUndefined() const override;
    void SetUndefined() override;

    // DynLib and DisposeMass: six characters '1' or '0'.
    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    const char* GetEditFormat(const TQuantityInfo* quantity) const override;
    // DisposeMass takes six characters; switches without one stay as they are.
    bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number) override;

    void CopyValues(const TDynLib& other);
    // The number of set switches, 0 to 6.
    int CountDofs() const;

    std::int32_t Switches[6] = {0, 0, 0, 0, 0, 0};

private:
    // Empty when the first switch is not given.
    std::string SwitchText() const;
    mutable std::string editText;
};
