#pragma once
// A cold spring (assembly pre-tension): the pre-set displacements of an
// assembly joint at a section point.
#include "Element.h"

struct TRastagValues {
    float RastagRM1 = 0.0f; // along X, mm
    float RastagRM2 = 0.0f; // along Y
    float RastagRM3 = 0.0f; // along Z
    float RastagA = 0.0f;   // about X, rad
    float RastagB = 0.0f;   // about Y
    float RastagC = 0.0f;   // about Z
};

class TRastag : public TElement, public TRastagValues {
public:
    TElement* CreateNew() const override { return new TRastag(); }
    TElement* Clone() const override;

    // The angular displacements came with release 202405.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    int GetDataSize() const override { return sizeof(TRastagValues); }
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    int GetKindCode() const override { return 213; }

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

    void CopyValues(const TRastag& other) { static_cast<TRastagValues&>(*this) = other; }
    void CopyGivenValues(const TRastag& other);

    static constexpr int AngleRelease = 202405;
};
