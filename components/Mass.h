#pragma once
// A concentrated mass with its three mass moments of inertia, at a section
// point or a node.
#include <string>

#include "Element.h"

struct TMassValues {
    float MassM = 0.0f;  // mass, t
    float MassI1 = 0.0f; // mass moment of inertia about X, t*m^2
    float MassI2 = 0.0f; // about Y
    float MassI3 = 0.0f; // about Z
};

class TMass : public TElement, public TMassValues {
public:
    TElement* CreateNew() const override { return new TMass(); }
    TElement* Clone() const override;

    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    int GetDataSize() const override { return sizeof(TMassValues); }
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    int GetKindCode() const override { return 215; }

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

    // ValueMass: the mass three times and the three moments.
    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    // The values of ValueMass with two decimals; valid until the next call.
    const char* GetEditFormat(const TQuantityInfo* quantity) const override;
    // Quantity 1606: the masses as the edit field shows them.
    const char* GetLabelText(int quantity, char* buffer, std::size_t size) override;

    void CopyValues(const TMass& other) { static_cast<TMassValues&>(*this) = other; }
    void CopyGivenValues(const TMass& other);

private:
    // The masses, and the moments on a second line when any is given.
    const char* MassText() const;
    mutable std::string editText;
};
