#pragma once
// What the dynamic and vibration load elements share: a block of 4-byte
// values (Data) that starts with the number of the pipeline's action they
// apply. The project record holds its first Self::OldRecordSize bytes before
// release 201911 and the whole block since; the buffer image is the block.
// The multiple selection walks the members Self::Fields lists; the data
// file holds Self::DatKeyword, "VAL", the element's own lines
// (WriteDatValues, ReadDatValue) and "END"; the action's number shows as
// "№n" under Self::ActionQuantity and Self::SourceQuantity. The steps live
// in ActionLoadMembers.h.
#include <cstddef>
#include <cstdio>

#include "Element.h"

class TDatRecordLine;

template <class Self, class Data>
class TActionLoadOf : public TElement {
public:
    TElement* CreateNew() const override { return new Self(); }
    TElement* Clone() const override;
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    int GetDataSize() const override { return static_cast<int>(sizeof(Data)); }
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool IsSameClass(const TElement* other) const override;
    bool MatchesGiven(const TElement* other) const override;
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;
    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    // False when the stream ends before "END".
    bool ReadDatRecords(std::FILE* stream) override;
    // The element has no check of its own.
    bool CheckModel(std::FILE* stream, int type) override;
    bool IsUndefined() const override;
    // Only the action number; the other values stay.
    void SetUndefined() override;
    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    const char* GetEditFormat(const TQuantityInfo* quantity) const override;
    bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number) override;

private:
    Data& Values() { return static_cast<Self&>(*this); }
    const Data& Values() const { return static_cast<const Self&>(*this); }
    static bool IsActionQuantity(const TQuantityInfo* quantity);

    mutable char EditText[24] = {};
};
