#pragma once
// The non-circular section: a segment whose cross-section is not a pipe ring
// but a beam given directly by its section values, its own weight per length
// and the rotation of its local axes.
#include <cstdint>
#include <cstdio>

#include "Segment.h"

// The section's own values, in their order.
struct TNkolcAttrib {
    float Qmat = 0.0f;    // weight per length, kN/m
    float Area = 0.0f;    // section area, m2
    float Ix = 0.0f;      // moment of inertia about X', m4
    float Iy = 0.0f;      // moment of inertia about Y', m4
    float Ik = 0.0f;      // torsional moment of inertia, m4
    float ShearX = 0.0f;  // shear coefficient along X'
    float ShearY = 0.0f;  // shear coefficient along Y'
    float Diso = 0.0f;    // insulation casing diameter, mm
    float Angle = 0.0f;   // rotation of the local axes about Z', degrees
};
static_assert(sizeof(TNkolcAttrib) == 36, "the section block is 9 values of 4 bytes");

class TNkolc : public TSegment, public TNkolcAttrib {
public:
    TNkolc() = default;

    TElement* CreateNew() const override { return new TNkolc(); }
    // The section's own values only; the common part is that of a new segment.
    TElement* Clone() const override;
    CVector3D GetDisplayColor(bool highlighted) const override;
    int GetKindCode() const override { return 105; }

    // False on any read error; the section keeps its values then.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;

    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;

    // From a pipe or an elbow only the distributed loads of every variant
    // come over ("Нарушение дипазона" when the pipe has fewer records).
    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool MatchesGiven(const TElement* other) const override;
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;

    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool ReadDatRecords(std::FILE* stream) override;
    bool CheckModel(std::FILE* stream, int type) override;
    using TSegment::CheckModel;

    bool IsUndefined() const override { return false; }
    void SetUndefined() override;

    float GetInsulatedDiameter() const override { return Diso; }

    // The nine own values; the common segment data is not copied.
    void AssignNkolcData(const TNkolc* other);
    // Whether one of the nine values differs (as floats).
    bool NkolcDataDiffers(const TNkolc* other) const;

    // The extents (mm) of the rectangle the pipeline view draws: width, height.
    void GetDrawingSize(float& width, float& height) const;
};
