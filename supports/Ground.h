#pragma once
// The soil element of a run section: the trench, the cushion and the soils of
// the segment that starts at the section. Its Nm coefficient lives in that
// segment's per-variant load records.
#include <cstdint>
#include <cstdio>

#include "Element.h"

class TGround : public TElement {
public:
    explicit TGround(TSection* where = nullptr);

    TElement* CreateNew() const override;
    TElement* Clone() const override;
    int GetKindCode() const override { return 108; }

    // Every field, the legacy diameter included; the place stays.
    void Assign(const TGround& other);

    // The record by model kind and release. A failed read, or a NaN among
    // the values read, answers false and leaves the element as it was.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;

    // 56 for kind 1, 40 for kind 2, 4 otherwise (at least the image).
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;

    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool IsSameClass(const TElement* other) const override;
    bool MatchesGiven(const TElement* other) const override;
    bool DiffersFrom(const TGround& other) const { return !MatchesGiven(&other); }
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;

    bool IsUndefined() const override;
    void SetUndefined() override;

    // The soil lines of the segment's data-file record; no "END".
    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    // One trimmed, upper-cased line of the segment's record; false when its
    // keyword is not one of the soil's. An "Nm" line whose variant the
    // segment lacks throws "Нарушение дипазона".
    bool ReadDatLine(const char* line);

    bool CheckModel(std::FILE* stream, int type) override;
    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;

    // Run reversal: the start and end values change places.
    void SwapEnds();

    std::int32_t GrnExist;  // 0 no soil model, 1 trench, 2 bedding coefficients
    float LegacyDiameter;   // casing diameter of releases up to 200603; kept only
    float H1;               // backfill height at the start
    float H2;               // backfill height at the end
    float B;                // trench width
    float ReservedStart;
    float ReservedEnd;
    float KPH;              // cushion thickness
    std::int32_t KP;        // cushion: 0 none, 1 soft, 2 medium, 3 hard
    std::int32_t GrnO;      // base soil, 1-based in the soil list, 0 none
    std::int32_t GrnZ;      // backfill soil
    std::int32_t GrnB;      // side soil
    float GostAlfaO;        // angle between the trench bottom and its slope
    float GostKbf;          // density factor of the backfill
    float Bedding[9];       // bedding coefficients of model kind 2

private:
    void SetDefaults();
    // Nm of variant 0 of the segment; null without segment, "Нарушение
    // дипазона" for a segment without variants.
    float* FindFirstNm() const;
};
