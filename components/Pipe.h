#pragma once
// The straight pipe: the cross-section, wall allowances, weights per length,
// insulation and the strength and stability values of the norms on top of the
// common segment data, and the values of a pipe crossing undermined ground.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "Segment.h"

class TGround;

// The pipe block, 24 values of 4 bytes in their stored order.
struct TPipeAttrib {
    float Dh = 0.0f;        // outer diameter
    float S = 0.0f;         // wall thickness
    float C1 = 0.0f;        // allowance for wall thinning
    float C11 = 0.0f;       // minus tolerance on the wall (norms 202, 302, 702)
    float C12 = 0.0f;       // technological allowance
    float C2 = 0.0f;        // corrosion allowance
    float C3 = 0.0f;        // additional allowance (norms 7, 702)
    float Delta1 = 0.0f;    // catalogue minus tolerance on the wall
    float Delta2 = 0.0f;    // catalogue plus tolerance on the diameter
    float V1 = 0.0f;        // rate of (internal) corrosion, mm per year
    float V2 = 0.0f;        // rate of external corrosion
    float Qmat = 0.0f;      // weight per length of the pipe material, kN/m
    float Qiso = 0.0f;      // weight per length of the insulation
    float Siso = 0.0f;      // insulation thickness
    std::int32_t Afre = 0;  // autofrettage, 0 no
    float Pa = 0.0f;        // autofrettage pressure
    float Epsb = 0.0f;      // limit allowable bending strain
    float Teta0 = 0.0f;     // initial ovality, percent
    float Kub = 1.0f;       // safety factor of overall (or longitudinal) stability
    float Khs = 0.0f;       // coefficient for the height of the soil cover
    float Ro = 0.0f;        // given radius of elastic bending
    float TetaVtu = 0.0f;   // ovality the in-line pig can still pass, percent
    float Lef = 0.0f;       // effective length
    float Ny1 = 1.8f;       // local stability factor in the test and seismic modes
};
static_assert(sizeof(TPipeAttrib) == 96, "the pipe block is 24 values of 4 bytes");

// A pipe crossing ground undermined by mine workings, 5 values.
struct TGorVyra {
    std::int32_t GorVyra = 0;  // 0 no mine workings under the pipe
    float LOd = 0.0f;          // zone of unambiguous ground strains in the half-trough
    float Ksi0 = 0.0f;         // maximum ground displacement in the half-trough
    float Umax = 0.0f;         // displacement of the limit value
    float Lm = 0.0f;           // deformed length including the work outside the trough
};
static_assert(sizeof(TGorVyra) == 20, "the mine-workings block is 5 values of 4 bytes");

// The pipe sizes and weight that the tee at a pipe's end sets itself:
// PipeDh, PipeS and PipeQmat.
inline bool IsPipeSizeQuantity(std::uint32_t id)
{
    return id == 1131 || id == 1132 || id == 1144;
}

class TPipe : public TSegment, public TPipeAttrib, public TGorVyra {
public:
    TPipe();
    ~TPipe() override;

    TElement* CreateNew() const override;
    // The pipe's own values only; the common part is that of a new segment.
    TElement* Clone() const override;
    int GetKindCode() const override { return 101; }
    // Grey; a pipe at a tee of type 2 shows in the tee's colour.
    CVector3D GetDisplayColor(bool highlighted) const override;

    // Project-file record by release; false on a read error, values read so far stay.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;

    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;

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

    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number) override;
    void MarkValueMixed(const TQuantityInfo* quantity, int index) override;

    // Tee and vessel nozzle at the pipe's ends. The flag, when given, tells
    // whether this pipe is the branch at the node where the element was found.
    bool IsAtType2Tee() const override { return IsAtType2Tee(nullptr); }
    TTroinik* FindTee() const override { return FindTee(nullptr, false); }
    TVessel* FindVessel() const override { return FindVessel(nullptr); }
    bool IsAtType2Tee(bool* isBranch) const;
    TTroinik* FindTee(bool* isBranch, bool detailOnly) const;
    TVessel* FindVessel(bool* isBranch) const;

    TRigidRing* FindRigidRing() const override;
    TRigidRing* GetOrCreateRigidRing() override;
    TRigidRing* DetachRigidRing() override;

    float GetInsulatedDiameter() const override;
    float GetDiameter() const override;

    // The 30 own values (pipe block, mine-workings block, tee-detail role).
    void AssignPipeAttrib(const TPipe* other);
    void AssignGivenPipeAttrib(const TPipe* other);
    // Snapshots of the values AssignGivenPipeAttrib would change (the tee
    // role aside); whether there are any.
    bool RecordPipeAttribChanges(const TPipe& other, TUndoRecord* undo);
    void MergePipeAttrib(const TPipe* other);
    bool PipeAttribDiffers(const TPipe* other) const;

    // kN/m from the diameters (mm) and the densities (t/m3) of the segment part.
    float GetMaterialWeightPerLength() const;
    float GetProductWeightPerLength() const;
    float GetInsulationWeightPerLength() const;
    // t/m3 from Qiso; 0 when Dh or S is not given or the shell has no area.
    float GetInsulationDensity() const;

    // Ovality of the section under soil pressure, percent; -1 when it cannot
    // be computed.
    float GetOvality() const;
    // 100 asks for the computed ovality; a pipe without one passes.
    bool CheckOvality(float ovality) const;


    // --- wall stress channels ---
    // Channels 11-14 thermal, 21-24 pressure (with the autofrettage residual
    // stress), 31-34 both: radial, hoop, axial, equivalent; r in mm within
    // the wall, phi round the cross-section (elbows). "Нарушение дипазона"
    // without a load-variant record, as for the two below.
    virtual float GetWallStress(int channel, float r, float phi) const;
    // The pressure, or 0 not required, -1 error in the input data, -2 plastic
    // through the whole thickness.
    virtual float GetAutofrettagePressure() const;
    // 1 required, 0 not, -1 error in the input data, -2 plastic throughout.
    virtual int NeedsAutofrettage() const;
    // Radius of the elastic-plastic front under bore pressure x; 0 when
    // no front lies in the wall.
    float GetPlasticRadius(float x) const;
    // --- end of wall stress channels ---

    // 0 ordinary, 1 main-line pipe, 2 branch pipe of a tee detail; neither
    // stored nor buffered.
    std::int32_t TeeDetailRole = 0;

protected:
    // The pipe's part of the data-file block, without the opening and "END"
    // lines, and its reader of one upper-cased line; the elbow reuses both.
    void WritePipeDatValues(std::FILE* stream);
    // True when the line was the pipe's; current ground/ring are kept across lines.
    bool ReadPipeDatLine(const char* line, TGround*& ground, TRigidRing*& ring);
    // The pipe's part of the model check (steps after the common check).
    bool CheckPipeValues(std::FILE* stream, int type);
    // Pipe values of the project record after the common segment record.
    void WritePipeRecord(std::FILE* file, int version) const;
    void ReadPipeRecord(std::FILE* file, int version);
    void SavePipeBuffer(char*& cursor) const;
    void LoadPipeBuffer(const char*& cursor);
};

// Bytes of the pipe's own buffer record after the segment's.
inline constexpr int PipeBufferExtra = 116;
