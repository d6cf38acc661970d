#pragma once
// Load variants and load combinations of the pipeline. A variant's 0-based
// position in the pipeline's list indexes every per-variant array of every
// element; a combination holds one factor per variant, in variant order.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Element.h"

class TLoadVariant : public TElement {
public:
    // Empty name, index 0; the owner may be null.
    explicit TLoadVariant(TPipeline* pipeline);

    TElement* CreateNew() const override;
    // Own copy of the name, same owner and index.
    TElement* Clone() const override;
    int GetKindCode() const override { return 20; }
    // int32 name length, then the name bytes (no terminator). A length of 0
    // keeps the name; a length the file cannot hold is refused.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    // The same, refused ("Не достаточная длина буфера") when the image would
    // run past available bytes; the name is then unchanged.
    void LoadFromBuffer(const char*& cursor, std::size_t available);
    bool ApplyGiven(const TElement*, TUndoRecord*, int) override { return true; }

    // Position in the list when it was last added or deleted with undo.
    std::int32_t Index = 0;
};

class TLoadCombination : public TElement {
public:
    explicit TLoadCombination(TPipeline* pipeline);

    TElement* CreateNew() const override;
    TElement* Clone() const override;
    int GetKindCode() const override { return 21; }
    // Name as for a variant, then int32 factor count and the factors. A
    // count the file cannot hold is refused; nothing changes on failure.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    // The "KOEF" lines of one combination block, up to its "END" or the end
    // of the file. The factors are sized to the owner's variant count first;
    // factors the block leaves out are 0. A "KOEF" line beyond the last
    // factor throws "Нарушение дипазона".
    bool ReadDatRecords(std::FILE* stream) override;

    // The factors follow the variant list like any per-variant array, so
    // that adding and deleting variants, and their undo, keep them in step.
    // A fresh factor is 1.0; undo entries carry the int32 index and the
    // 4-byte factor.
    void SetVariantCount(int count) override;
    int AppendVariant(TUndoRecord* undo) override;
    int InsertVariant(int index, TUndoRecord* undo) override;
    void DeleteVariant(int index, TUndoRecord* undo) override;
    void CopyVariant(int target, int source) override;
    void LoadVariantFromBuffer(const char*& cursor, int index) override;

    // Appends the factor 1.0; answers its index.
    int AppendFactor();
    // Nothing outside 0..count-1.
    void RemoveFactor(int index);
    // True without factors or when every factor equals 0 (a NaN is not 0).
    bool AllFactorsZero() const;

    int GetFactorCount() const { return static_cast<int>(Factors.size()); }
    // "Нарушение дипазона" outside 0..count-1.
    float GetFactor(int index) const;
    void SetFactor(int index, float value);
    const std::vector<float>& GetFactors() const { return Factors; }

    // Position in the list when it was last removed with undo.
    std::int32_t Index = 0;

private:
    std::vector<float> Factors;
};
