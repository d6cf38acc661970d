#pragma once
// An elbow: the bend of a run, a pipe segment that joins two straight legs by
// a circular arc. It owns its middle section, which the run names by the
// signed index ~i (i the index of the elbow's start section T1): its increment
// is the first arm, from T1 to the corner of the legs, and its coordinates are
// the middle of the arc. The section after T1 (T2, where the bend ends) holds
// the second arm. Both arms are as long as the tangent length R tan(theta/2).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Pipe.h"
#include "Section.h"
#include "Vector3D.h"

class TUndoRecord;

// The elbow's own values, in their stored order (the named quantities address
// them through this block).
struct TElbowAttrib {
    float R = 0.0f;                 // bend radius of the arc axis, mm
    std::int32_t ElbowType = 0;     // type code of the design norm (GetElbowTypeName)
    std::int32_t JointType = 0;     // 0 welded, 1 flanged, 2 welded and flanged
    float BevelAngle = 22.5f;       // bevel angle of a sector elbow, degrees
    float Ovality = 0.0f;           // initial ellipticity of the cross-section
    float TemplateAngle = 0.0f;     // bend angle an editing template carries, degrees; never stored
};
static_assert(sizeof(TElbowAttrib) == 24);

// Quantities the elbow answers itself.
inline constexpr std::uint32_t ElbowSizeQuantity = 1168;
inline constexpr std::uint32_t ElbowRadiusQuantity = 1184;
inline constexpr std::uint32_t ElbowTypeQuantity = 1185;
inline constexpr std::uint32_t ElbowOvalityQuantity = 1186;
inline constexpr std::uint32_t ElbowJointTypeQuantity = 1187;
inline constexpr std::uint32_t ElbowBevelAngleQuantity = 1188;
inline constexpr std::uint32_t PipeAutofrettageQuantity = 1182;

// Elbow types of the design norms: list position <-> type code.
int ElbowTypeCount(int norm);
int ElbowTypeFromIndex(int norm, int index);
int ElbowTypeToIndex(int norm, int type);
// Fills out (at most size bytes, terminated) and answers it.
char* GetElbowTypeName(int norm, int type, char* out, std::size_t size);
const char* GetElbowTypeName(int norm, int type);
int ElbowJointTypeCount();
char* GetElbowJointTypeName(int type, char* out, std::size_t size);
const char* GetElbowJointTypeName(int type);

class TElbow : public TPipe, public TElbowAttrib {
public:
    // Pipe defaults, then the elbow's: type 1 under norm 3, else 0; the
    // middle section empty with its increment not given.
    TElbow();
    ~TElbow() override;
    TElbow(const TElbow&) = delete;
    TElbow& operator=(const TElbow&) = delete;

    TElement* CreateNew() const override { return new TElbow(); }
    // A new elbow with this one's elbow data (AssignElbowData); the common
    // segment part is that of a new segment.
    TElement* Clone() const override;
    int GetKindCode() const override { return 102; }
    CVector3D GetDisplayColor(bool highlighted) const override;

    // Project file. Releases up to 201002 keep only type and ovality here
    // (read only). A record that fails leaves the elbow as it was.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;

    // The pipe's block, the five stored values, the middle section's block.
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    // Nothing changes when a part of the block is refused.
    void LoadFromBuffer(const char*& cursor) override;

    // Multiple selection of the pipe part and the six own values; the arc
    // points and the middle section take no part.
    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool IsSameClass(const TElement* other) const override;
    bool MatchesGiven(const TElement* other) const override;
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;

    // The "ELBOW" block of the solvers' data file.
    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    // Reads up to "END" (true); false at the end of the file. A thrown
    // error leaves the elbow's values and its soil as they were.
    bool ReadDatRecords(std::FILE* stream) override;
    bool CheckModel(std::FILE* stream, int type) override;

    bool IsUndefined() const override;
    void SetUndefined() override;

    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number) override;
    void MarkValueMixed(const TQuantityInfo* quantity, int index) override;

    // The arc length R theta; 0 for a degenerate bend.
    float GetLength() const override;
    TTroinik* FindTee() const override { return nullptr; }
    int GetSpanCount() const override { return 4; }
    // An elbow carries no stiffening ring.
    TRigidRing* FindRigidRing() const override { return nullptr; }
    TRigidRing* GetOrCreateRigidRing() override { return nullptr; }
    TRigidRing* DetachRigidRing() override { return nullptr; }

    // The elbow's way of taking a segment out of its run: straight pipes
    // take its place and the polyline of the legs stays. The elbow is gone
    // afterwards (recorded as removed, or destroyed); the
    // caller updates the run's geometry.
    void RemoveFromRun(TUndoRecord* undo) override;

    // --- wall stress channels ---
    // The torus wall; channels 41-43 the cold-bending stresses.
    float GetWallStress(int channel, float r, float phi) const override;
    float GetAutofrettagePressure() const override;
    using TPipe::GetPlasticRadius;
    float GetPlasticRadius(float phi, float x) const;
    // --- end of wall stress channels ---

    // Pipe data, the own values, the arc points and the middle section's
    // geometry and elements; the common segment part stays.
    void AssignElbowData(const TElbow& other);
    // The other's given pipe and own values (the editors' copy).
    void AssignGivenElbowData(const TElbow& other) { AssignGiven(&other); }

    TSection* GetMiddleSection() { return &MiddleSection; }
    const TSection* GetMiddleSection() const { return &MiddleSection; }
    // The tangent length: the first arm, from the elbow start to the corner.
    float GetArmLength() const { return MiddleSection.Increment.Length(); }
    // 2 atan(T / R), radians; 0 for a zero radius or arm.
    float GetBendAngle() const;
    // Whether the elbow would still fit its legs with radius r.
    bool FitsRadius(float r) const;
    bool CanFitRadius() const { return FitsRadius(R); }
    // Changes the radius moving the tangent points along the legs; false
    // when the radius is the same, not positive, or does not fit.
    bool SetRadius(float radius, TUndoRecord* undo);
    bool SetBendRadius(float radius, TUndoRecord* undo) { return SetRadius(radius, undo); }
    // Local axes at result point 0 (T1), 1..3 (arc points) or 4 (T2); the
    // outputs stay as they were for another point number.
    void GetPointAxes(int point, CVector3D& out1, CVector3D& out2, CVector3D& out3, float angle) const;
    // n + 1 points along the arc from T1 to T2 (only T1 for n < 1).
    std::vector<CVector3D> GetArcPoints(int n) const;

    // Arc points at a quarter, half and three quarters of the bend, written
    // by the run's geometry update; never stored.
    CVector3D QuarterPoint;
    CVector3D MiddlePoint;
    CVector3D ThreeQuarterPoint;
    TSection MiddleSection;

private:
    int NormCode() const;
    // T2: the next vertex or elbow start after T1; null off a run.
    TSection* FindEndSection() const;
    void RemoveElementsAt(TSection* section, bool keepSoilAndRing, TUndoRecord* undo);
};
