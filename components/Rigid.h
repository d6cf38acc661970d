#pragma once
// A rigid element: a segment that the solvers treat as rigid. Besides the
// common segment data it carries the diameter of its jacket, for laying in
// soil without a channel.
#include "Segment.h"

class TRigid : public TSegment {
public:
    TElement* CreateNew() const override { return new TRigid(); }
    // A new rigid element with this one's jacket diameter only.
    TElement* Clone() const override;
    CVector3D GetDisplayColor(bool highlighted) const override;

    // From 201606 the common record and the diameter; from 201212 the
    // diameter alone; nothing before.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    int GetKindCode() const override { return 107; }

    // The jacket diameter only; the editor calls the segment's for the rest.
    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool MatchesGiven(const TElement* other) const override;
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;

    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    // The soil lines that the common records write come back into the soil
    // of the start section; without a GROUND line before them they are refused.
    bool ReadDatRecords(std::FILE* stream) override;
    // Only the common check: the rigid element adds no finding.
    using TSegment::CheckModel;
    bool CheckModel(std::FILE* stream, int type) override;

    bool IsUndefined() const override;
    void SetUndefined() override;

    float GetInsulatedDiameter() const override { return Diso; }

    float Diso = 0.0f; // jacket diameter, mm

    static constexpr int SegmentRecordRelease = 201606;
    static constexpr int JacketRelease = 201212;
};
