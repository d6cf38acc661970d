#pragma once
// The material block of a segment or a stiffening ring: the grade it names,
// the grade's name and class, and the strength and elasticity values taken
// from the grade at the segment's temperatures.
#include <cstddef>
#include <cstdint>
#include <cstdio>

class TPipeline;
class TUndoRecord;

// The values of the 268-byte image, in image order and without gaps.
struct TMaterialValues {
    std::int32_t MatDB = 0;        // 1-based position in the pipeline's material list; 0 own values
    char MatName[40] = {};         // NUL-terminated
    std::int32_t MatType = 0;      // material class; above 5 polymer
    float Er = 0.0f;
    float Ex = 0.0f;
    float Ep = 0.0f;
    float Beta = 0.0f;
    float Delm = 0.0f;
    float Xi = 1.0f;
    float Rpt = 0.0f;
    float Rmt = 0.0f;
    float Rmtt = 0.0f;
    float Rptg = 0.0f;
    float Rmtg = 0.0f;
    float GG = 0.0f;
    float SigD = 0.0f;
    float Sigx = 0.0f;
    float Slim = 0.0f;
    float AT = 1.0f;
    float Zx = 0.0f;
    float Zr = 0.0f;
    float Ax = 0.0f;
    float Ar = 0.0f;
    float R1x = 0.0f;
    float R2x = 0.0f;
    float R1n = 0.0f;
    float R2n = 0.0f;
    float R1i = 0.0f;
    float R2i = 0.0f;
    float R1d = 0.0f;
    float R1p = 0.0f;
    float R21 = 0.0f;
    float R202 = 0.0f;
    float R21x = 0.0f;
    float R202x = 0.0f;
    float Rp = 0.0f;
    float Ebt = 0.0f;
    float Eb20 = 0.0f;
    float R1c = 0.0f;
    float R2c = 0.0f;
    float Tau1 = 0.0f;
    float Tau2 = 0.0f;
    float XIP = 0.0f;
    float A1 = 0.0f;
    float A2 = 0.0f;
    float B1 = 0.0f;
    float B2 = 0.0f;
    float G1 = 0.0f;
    float G2 = 0.0f;
    float J1 = 0.0f;
    float J2 = 0.0f;
    float K1 = 1.0f;
    float K2 = 1.0f;
    float K3 = 1.0f;
    float K4 = 1.0f;
    float Sigm1 = 0.0f;
    float MatReserve = 0.0f;       // carried and stored, never computed
    float Puass = 0.3f;
};
static_assert(sizeof(TMaterialValues) == 268, "the material image is 268 bytes");

class TMaterial : public TMaterialValues {
public:
    TMaterial() = default;
    TMaterial(const TMaterial&) = default;
    TMaterial& operator=(const TMaterial&) = default;
    virtual ~TMaterial() = default;

    // Slot 1: the block has no check of its own.
    virtual bool CheckModel(std::FILE* listing);
    // Slot 2: the block has no data-file records of its own.
    virtual void WriteDatRecords(std::FILE* stream, int context);

    static constexpr std::size_t PackedSize = sizeof(TMaterialValues);
    void WriteToBuffer(char*& cursor) const;
    void ReadFromBuffer(const char*& cursor);

    // Every field, the polymer flag included.
    void Assign(const TMaterial& other);
    // Numbers and the flag not given, the name's first byte a line feed.
    void SetUndefined();

    // The project-file record of a rigid ring at a file's release. Releases up
    // to 201904 store the grade's base record number in place of its list
    // position, found in the pipeline (the current one when none is given).
    // A failed read answers false and keeps the block as it was.
    bool ReadFromStream(std::FILE* file, int version);
    void WriteToStream(std::FILE* file, int version, const TPipeline* pipeline = nullptr) const;

    // Multiple selection. A value is given when it is not 0x7FFFFFFF, the name
    // when its first byte is not a line feed.
    // Values given in the other block that differ from this one's become not given here.
    void MergeCommon(const TMaterial& other);
    bool DiffersGiven(const TMaterial& other) const;
    // A 4-byte snapshot of every field the template gives and that differs
    // (the whole name field for the name); true when any was recorded.
    bool RecordChanges(const TMaterial& templ, TUndoRecord* undo);
    // Copies every value the template gives. (Not AssignGiven: a segment
    // inherits that name from its element base too.)
    void AssignGivenValues(const TMaterial& templ);

    // Takes the values of grade MatDB of the pipeline's material list (the
    // current pipeline when none is given) at the cold, operating and test
    // temperatures, as the project's norm asks. False, with the block
    // unchanged, when the number names no grade; true for MatDB below 1.
    bool UpdateFromGrade(float coldTemperature, float operatingTemperature, float testTemperature,
                         float resource, const TPipeline* pipeline = nullptr);
    // Whether the block's values are still those the material base gives for
    // its grade, recomputed from the base files under the norm.
    bool MatchesDatabase(int normCode, float coldTemperature, float operatingTemperature, float testTemperature,
                         float resource, const TPipeline* pipeline = nullptr) const;

    // The allowable stress amplitude (MPa) of the design fatigue curve for
    // cycles with stress ratio r, reduction of area z (per cent) and the
    // safety factors on stresses and cycles and the concentration factor.
    float AllowableAmplitude(int cycles, float r, float z, float nSigma, float nCycles, float kSigma) const;

    // The name as a record of fewer than 40 bytes holds it: the first size
    // bytes, zero-padded after the terminator so that no stale byte leaks.
    void CopyNameTo(char* destination, std::size_t size) const;
    // Takes a stored name of size bytes; the rest of the field is cleared.
    void TakeName(const char* source, std::size_t size);

    std::int32_t PolymerFlag = 0;  // MatType above 5; not in the image
};

// Material classes of a norm (MaterialClassCount, MaterialClassName,
// MaterialClassFromName) are the catalogues' tables.
#include "CatalogueLayouts.h"
