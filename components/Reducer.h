#pragma once
// The reducer: a segment that joins a larger and a smaller pipe, concentric
// or eccentric, in one piece (no intermediate point may lie on it).
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "Fitting.h"

// The reducer's own values, in their order.
struct TReducerAttrib {
    std::int32_t Type = 1;     // 1 concentric, 2 eccentric
    std::int32_t Subtype = 0;  // second type word, stored and copied only
    float Dh1 = 0.0f;          // outer diameter at the start
    float S1 = 0.0f;           // wall thickness at the start
    float Dh2 = 0.0f;          // outer diameter at the end
    float S2 = 0.0f;           // wall thickness at the end
    float C1 = 0.0f;           // allowance for wall thinning
    float C11 = 0.0f;          // minus tolerance on the wall
    float C12 = 0.0f;          // technological allowance
    float C2 = 0.0f;           // corrosion allowance
    float C3 = 0.0f;           // additional allowance (norms 7, 702)
    float V1 = 0.0f;           // rate of (internal) corrosion, mm per year
    float V2 = 0.0f;           // rate of external corrosion
    float Siso = 0.0f;         // insulation thickness
    float Wmat = 0.0f;         // weight of the reducer's material, kN
    float Wiso = 0.0f;         // weight of the insulation, kN
    // As the page or the catalogue gives it; neither saved, buffered nor
    // written to the data file (the run's geometry holds the real length).
    float Length = 0.0f;
};
static_assert(sizeof(TReducerAttrib) == 68, "the reducer block is 17 values of 4 bytes");

class TReducer : public TFittingOf<TReducer, TReducerAttrib>, public TReducerAttrib {
public:
    TReducer() = default;

    TElement* CreateNew() const override { return new TReducer(); }
    // The reducer's own values only; the common part is that of a new segment.
    TElement* Clone() const override;
    CVector3D GetDisplayColor(bool highlighted) const override;
    int GetKindCode() const override { return 106; }

    // False on any read error; the reducer keeps its values then.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;

    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;

    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool ReadDatRecords(std::FILE* stream) override;
    bool CheckModel(std::FILE* stream, int type) override;
    using TSegment::CheckModel;

    bool IsUndefined() const override { return false; }

    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number) override;
    void MarkValueMixed(const TQuantityInfo* quantity, int index) override;

    float GetInsulatedDiameter() const override;
    float GetDiameter() const override;

    // The 17 own values.
    void AssignReducerData(const TReducer* other) { AssignBlock(other); }
    void AssignGivenReducerData(const TReducer* other) { AssignGivenBlock(other); }
    void MergeReducerData(const TReducer* other) { MergeBlock(other); }
    bool ReducerDataDiffers(const TReducer* other) const { return BlockDiffers(other); }
    void MarkDifferences(const TElement* other) override { MergeReducerData(AsSelf(other)); }
    bool MatchesGiven(const TElement* other) const override
    {
        const TReducer* same = AsSelf(other);
        return same != nullptr && !ReducerDataDiffers(same);
    }

    // The field tables of the shared steps.
    static const TFittingFields& Fields();

    bool IsEccentric() const { return Type == 2; }
    // t/m3 from Wiso over the shell of the truncated cone; 0 when a diameter
    // or Siso is not given or the shell has no volume.
    float GetInsulationDensity() const;
};

// The type list of the property page: "Концентрический", "Эксцентрический".
std::int32_t ReducerTypeFromIndex(int index);
int ReducerIndexFromType(std::int32_t type);

// The one type word of releases 200806 to 201007 and its reading back.
std::int32_t EncodeReducerType(std::int32_t type, std::int32_t subtype);
void DecodeReducerType(std::int32_t code, std::int32_t& type, std::int32_t& subtype);

// Quantities of the reducer that are more than a stored value.
inline constexpr std::uint32_t ReducerSizeQuantity = 1210;
inline constexpr std::uint32_t ReducerTypeQuantity = 1215;

// Bytes of the reducer's own buffer record after the segment's.
inline constexpr int ReducerBufferExtra = 64;

// Volume of a truncated cone of length L between the radii a and b (any one
// unit, cubed in the result).
double TruncatedConeVolume(double L, double a, double b);
// Weights of a reducer (kN) from a density (t/m3) and its sizes (mm): the
// wall between the outer and the inner cone, and what fills the inner cone.
// Not given (0x7FFFFFFF) when a size or the density is not given.
float GetReducerWallWeight(float density, float Dh1, float S1, float Dh2, float S2, float L);
float GetReducerInnerWeight(float density, float Dh1, float S1, float Dh2, float S2, float L);
