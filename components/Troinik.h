#pragma once
// A tee at a node where three runs meet: two form the main line, the third
// is the branch. It holds what the solvers are told about the fitting there
// and what its property page edits.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Element.h"

class TSegment;

// The tee's thirty values, in the order of its project-file record; lengths
// in millimetres. Every value may hold the not-given pattern in a template.
struct TTroinikValues {
    std::int32_t Type = 1;       // tee type under the design norm (TeeType)
    std::int32_t Podatl = 1;     // increased shell flexibility taken into account (TeePodatl)
    float Dmag = 0.0f;           // main-line outer diameter (TeeDmag)
    float Smag = 0.0f;           // main-line wall (TeeSmag)
    float S1mag = 0.0f;          // wall boss on the main line, over the main wall
    float Dst = 0.0f;            // branch outer diameter (TeeDst)
    float Sst = 0.0f;            // branch wall (TeeSst)
    float S1st = 0.0f;           // wall boss on the branch, over the branch wall
    float NeckRin = 0.0f;        // inner radius of the neck
    float NeckRout = 0.0f;       // outer radius of the neck
    float Sn = 0.0f;             // pad thickness
    float Bn = 0.0f;             // pad width
    float Lst = 0.0f;            // branch length from the main line's axis
    float Hb = 0.0f;             // neck height above the main line's body
    float Sb = 0.0f;             // neck wall
    std::int32_t Form = 0;       // 0 tee, 1 insert, 2 tee detail
    float Mass = 0.0f;           // mass of a tee detail, kg
    float Lmag = 0.0f;           // main-line length of a tee detail
    float Density = 7.85f;       // material density of a tee detail, t/m3
    std::int32_t ByMass = 0;     // weight of a tee detail: 0 by density, 1 by mass
    std::int32_t Construction = 0;
    float Gamma = 1.0f;
    float ZoneHalfLength = 0.0f;
    float ZoneHeight = 0.0f;
    float Ksi = 0.7f;
    float K = 0.8f;
    float DT1 = 0.0f;
    float DT2 = 0.0f;
    float B1 = 0.0f;
    float B2 = 0.0f;
};
static_assert(sizeof(TTroinikValues) == 120, "the tee's values are thirty words");

// Tee forms.
inline constexpr std::int32_t TeeFormTee = 0;
inline constexpr std::int32_t TeeFormInsert = 1;
inline constexpr std::int32_t TeeFormDetail = 2;

// Bytes of the tee's buffer image.
inline constexpr int TroinikBufferSize = 100;

class TTroinik : public TElement, public TTroinikValues {
public:
    // Without a pipeline the shell flexibility is taken into account.
    TTroinik();
    // For a pipeline: taken into account under norms 2 and 3 only.
    explicit TTroinik(TPipeline* pipeline);
    ~TTroinik() override;

    TElement* CreateNew() const override;
    TElement* Clone() const override;
    CVector3D GetDisplayColor(bool bodies) const override;

    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;

    // The construction values (construction to k) are not in the image: a
    // tee loaded from a buffer keeps its own.
    int GetDataSize() const override { return TroinikBufferSize; }
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;

    int GetKindCode() const override { return 4; }

    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool IsSameClass(const TElement* other) const override;
    bool MatchesGiven(const TElement* other) const override;
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;

    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool ReadDatRecords(std::FILE* stream) override;

    // The junction at the node, the tee's own sizes under the norm, and the
    // agreement of the three pipes there; warnings do not fail it.
    bool CheckModel(std::FILE* stream, int type) override;

    bool IsUndefined() const override;
    void SetUndefined() override;

    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number) override;
    void MarkValueMixed(const TQuantityInfo* quantity, int index) override;

    // Copies one value to every piece at the node; never the pipe sizes,
    // which the tee itself sets.
    bool AssignValue(const TQuantityInfo* quantity, TElement* source, TUndoRecord* undo) override;

    void Assign(const TTroinik& other);

    // --- the pieces at the node: main line A, main line B, branch ---
    // The segment edit at a tee detail: common data to all pieces, pipe data
    // to the main line (or both to the branch alone).
    bool ApplySegmentTemplate(const TSegment* templ, bool branchOnly, TUndoRecord* undo);
    void MarkDetailPipes();
    // The pipes joining the three pieces of a tee detail; 3, or 0 and empty.
    int CollectDetailPipes(std::vector<class TPipe*>& pipes) const;
    TSegment* GetBranchSegment() const;
    bool UsesShellFlexibility() const;
    // Whether the norm lets the shell's increased flexibility be chosen for
    // this tee: always for an insert, by type otherwise.
    bool HasComplianceOption(int normCode) const;
    // t/m3; 0 when the weight is given by mass and the sizes or lengths do
    // not make a volume.
    float ComputeDensity() const;

private:
    // The pipe segments next to the node, as the junction finder gives them.
    std::vector<TSegment*> GetNodeSegments() const;
    // The owner pipeline's design norm; the pipeline's default without one.
    int NormCode() const;
};

// The tee types of a design norm, numbered from 1; an empty text outside the list.
const char* GetTeeTypeName(int normCode, int type);
int GetTeeTypeCount(int normCode);
