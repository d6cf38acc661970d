#pragma once
// Concentrated forces and moments at a section point or a node, one record
// per load variant of the pipeline.
#include <string>

#include "Element.h"
#include "VariantArray.h"

// Forces along X, Y, Z, then moments about X, Y, Z.
using TPowerValues = TSixValues;

class TPower : public TElement {
public:
    // As many zero records as the owner pipeline has load variants.
    TPower();

    TElement* CreateNew() const override { return new TPower(); }
    TElement* Clone() const override;
    CVector3D GetDisplayColor(bool selected) const override;

    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    int GetKindCode() const override { return 210; }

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
    // The same count keeps every record.
    void SetVariantCount(int count) override;
    int AppendVariant(TUndoRecord* undo) override;
    int InsertVariant(int index, TUndoRecord* undo) override;
    void DeleteVariant(int index, TUndoRecord* undo) override;
    void CopyVariant(int target, int source) override;
    void LoadVariantFromBuffer(const char*& cursor, int index) override;

    // Quantity 1600: forces and moments of the current load variant.
    const char* GetEditFormat(const TQuantityInfo* quantity) const override;

    void Assign(const TPower& other);
    TPowerValues& GetRecord(int index) { return Values.At(index); }
    const TPowerValues& GetRecord(int index) const { return Values.At(index); }
    int GetRecordCount() const { return Values.GetCount(); }
    bool IsAllZero() const;

    TSixValueArray Values;

private:
    mutable std::string editText;
};
