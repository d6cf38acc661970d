/*
 * Keeps the three numbers in a plain struct that the element inherits beside TElement, so they can
 * be addressed, sized and copied as one block without touching the element part.
 */
#pragma once
// Additional stresses of stress groups 2, 3 and 4 at a section point or a node.
#include "Element.h"

// The fields must stay adjacent floats, because the code views the struct's address as an array of
// them.
struct TAddStressValues {
    float AddStressSig2 = 0.0f;  // stress group 2, MPa
    float AddStressSigRk = 0.0f; // stress group 3
    float AddStressSigAf = 0.0f; // stress group 4
};

class TAddStress : public TElement, public TAddStressValues {
public:
    TElement* CreateNew() const override { return new TAddStress(); }
    TElement* Clone() const override;

    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    // Has to match the byte count that SaveToBuffer writes and LoadFromBuffer reads.
    int GetDataSize() const override { return sizeof(TAddStressValues); }
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    int GetKindCode() const override { return 211; }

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

    // The cast limits the assignment to the value base; the TElement part keeps its own state.
    void CopyValues(const TAddStress& other) { static_cast<TAddStressValues&>(*this) = other; }
    void CopyGivenValues(const TAddStress& other);
};
