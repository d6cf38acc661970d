#pragma once
// A named marker at a section point or a node. Its one datum is the
// element's name; the pipeline's search by marker tests it.
#include "Element.h"

class TMarker : public TElement {
public:
    TElement* CreateNew() const override { return new TMarker(); }
    TElement* Clone() const override;

    // A 32-bit length, then the name's bytes without terminator.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    int GetKindCode() const override { return 201; }

    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool IsSameClass(const TElement* other) const override;
    bool MatchesGiven(const TElement* other) const override;
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;

    // Without a name the marker is not given.
    bool IsUndefined() const override { return name == nullptr; }
    void SetUndefined() override { SetName(nullptr); }

    void* GetValuePtr(const TQuantityInfo* quantity, int index) override;
    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number) override;
    // The name goes over as a text of this marker's own, in the undo record.
    bool AssignValue(const TQuantityInfo* quantity, TElement* source, TUndoRecord* undo) override;

    void CopyValues(const TMarker& other) { SetName(other.GetName()); }
    bool HasName(const char* text) const;
    // The first occurrence of the text in the name; with whole word on, no
    // letter or digit may touch it.
    bool MatchesText(const char* text, bool matchCase, bool wholeWord) const;
};
