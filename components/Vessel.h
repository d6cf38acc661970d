#pragma once
// A vessel nozzle at a node: the stiffnesses that couple the pipeline to a
// piece of equipment, one record per load variant, and whether the shell's
// increased flexibility is taken into account.
#include <cstdint>
#include <string>

#include "Element.h"
#include "VariantArray.h"

// Stiffnesses along X, Y, Z, then about X, Y, Z.
using TVariantStiffnesses = TSixValueArray;

class TVessel : public TElement {
public:
    // As many zero records as the owner pipeline has load variants.
    TVessel();

    TElement* CreateNew() const override { return new TVessel(); }
    TElement* Clone() const override;
    CVector3D GetDisplayColor(bool bodies) const override;

    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    // The image from memory, of at most available bytes; a record that does not
    // fit throws "Не достаточная длина буфера" and changes nothing.
    void LoadFromBuffer(const char*& cursor, std::size_t available);
    int GetKindCode() const override { return 5; }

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
    // The same count keeps every stiffness.
    void SetVariantCount(int count) override;
    int AppendVariant(TUndoRecord* undo) override;
    int InsertVariant(int index, TUndoRecord* undo) override;
    void DeleteVariant(int index, TUndoRecord* undo) override;
    void CopyVariant(int target, int source) override;
    void LoadVariantFromBuffer(const char*& cursor, int index) override;

    // VesselPodatl as "Да" / "Нет".
    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    // VrezkRigid: the six stiffnesses of the current load variant.
    const char* GetEditFormat(const TQuantityInfo* quantity) const override;
    bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number) override;

    void Assign(const TVessel& other);

    TVariantStiffnesses Stiffnesses;
    std::int32_t Podatl = 0; // 1: the shell's increased flexibility counts

private:
    mutable std::string editText;
};
