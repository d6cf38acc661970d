#pragma once
// The end cap of a run at a node: one switch, whether the cap is there.
#include <cstdint>

#include "Element.h"

class TCap : public TElement {
public:
    TElement* CreateNew() const override { return new TCap(); }
    TElement* Clone() const override;
    CVector3D GetDisplayColor(bool bodies) const override;

    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    int GetDataSize() const override { return sizeof CapExist; }
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    int GetKindCode() const override { return 6; }

    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool IsSameClass(const TElement* other) const override;
    bool MatchesGiven(const TElement* other) const override;
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;

    // A head line with the node number and "END"; a cap on no node writes nothing.
    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool ReadDatRecords(std::FILE* stream) override;
    bool CheckModel(std::FILE* stream, int type) override;

    bool IsUndefined() const override;
    void SetUndefined() override;

    // CapExist: the fixed text "Не определён"; any other quantity the empty text.
    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;

    std::int32_t CapExist = 1;
};
