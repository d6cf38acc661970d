#pragma once
// The valve ("Арматура"): a segment that stands for a piece of fitting with
// its own weight, insulation jacket and allowable loads. A valve can carry a
// stem whose weight acts at a given centre of mass; it then marks an
// intermediate point at half its length as its middle point, which holds a
// degrees-of-freedom element so that the dynamic model has a mass point there.
#include <cstdint>
#include <cstdio>

#include "Fitting.h"

class TDynLib;

// The valve's own values, in their order.
struct TArmatureAttrib {
    float Wmat = 0.0f;                  // weight of the valve's material, kN
    float Wiso = 0.0f;                  // weight of the insulation, kN
    float AllowedLoads[6] = {};         // three forces, three moments; the third of each is shown
    float Diso = 0.0f;                  // insulation jacket diameter, for laying in soil
    std::int32_t HasStem = 0;           // the stem is taken into account
    float Wstok = 0.0f;                 // weight of the stem, kN
    float Xstok[3] = {};                // the stem's centre of mass, mm
    // As the page or the catalogue gives it; neither saved, buffered nor
    // written to the data file.
    float Length = 0.0f;
};
static_assert(sizeof(TArmatureAttrib) == 60, "the valve block is 15 values of 4 bytes");

class TArmature : public TFittingOf<TArmature, TArmatureAttrib>, public TArmatureAttrib {
public:
    TArmature() = default;

    TElement* CreateNew() const override { return new TArmature(); }
    // The valve's own values only; the common part is that of a new segment.
    TElement* Clone() const override;
    CVector3D GetDisplayColor(bool highlighted) const override;
    int GetKindCode() const override { return 104; }

    // False on any read error; the valve keeps its values then.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;

    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;

    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool ReadDatRecords(std::FILE* stream) override;
    bool CheckModel(std::FILE* stream, int type) override;
    using TSegment::CheckModel;

    bool IsUndefined() const override;

    float GetInsulatedDiameter() const override { return Diso; }

    // The 15 own values.
    void AssignArmatureData(const TArmature* other) { AssignBlock(other); }
    void AssignGivenArmatureData(const TArmature* other) { AssignGivenBlock(other); }
    void MergeArmatureData(const TArmature* other) { MergeBlock(other); }
    bool ArmatureDataDiffers(const TArmature* other) const { return BlockDiffers(other); }
    void MarkDifferences(const TElement* other) override { MergeArmatureData(AsSelf(other)); }
    bool MatchesGiven(const TElement* other) const override
    {
        const TArmature* same = AsSelf(other);
        return same != nullptr && !ArmatureDataDiffers(same);
    }

    // The field tables of the shared steps.
    static const TFittingFields& Fields();

    // Switch the stem on (placing or reusing the middle point and its
    // degrees of freedom) and off (the point stays as a plain intermediate
    // point). A valve without length has no place for the point: the stem
    // then stays off and nothing changes.
    void AddMiddlePoint(TUndoRecord* undo);
    void RemoveMiddlePoint(TUndoRecord* undo);

    // The stem's force and mass as releases 200711 to 202110 kept them at
    // the middle point: kind code and record of each that is not all zero.
    // "Нарушение дипазона" when the pipeline has no load variant.
    void WriteStemRecords(std::FILE* file, int version) const;
};
