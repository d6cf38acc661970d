#pragma once
// The vibration load element: applies one vibration action of the pipeline,
// by its number, at a section of a run or at a node, along a direction
// vector or, at the middle point of an elbow, along the bend's bisector.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <tuple>

#include "ActionLoad.h"
#include "DynLoadValues.h"

// The values of a vibration load in record order; any of them may hold the
// not-given mark 0x7FFFFFFF in a merge template.
struct TVibrData {
    std::int32_t ActionNumber = 0; // 0: none
    float DirX = 0.0f;
    float DirY = 0.0f;
    float DirZ = 0.0f;
    float Scale = 1.0f;
    std::int32_t Bisector = 0; // 1: along the bisector (elbow middles only)
};
static_assert(sizeof(TVibrData) == 24);

class TVibr : public TActionLoadOf<TVibr, TVibrData>, public TVibrData {
public:
    TVibr() = default;
    ~TVibr() override;

    int GetKindCode() const override { return 217; }

    // The parts the shared steps walk. The project record: the action
    // number and the direction; from release 201911 the scale and the
    // bisector flag.
    static constexpr int OldRecordSize = 16;
    static constexpr auto Fields = std::make_tuple(&TVibrData::ActionNumber, &TVibrData::DirX, &TVibrData::DirY,
                                                   &TVibrData::DirZ, &TVibrData::Scale, &TVibrData::Bisector);
    static constexpr const char* DatKeyword = "VIBRAFFECT";
    static constexpr std::uint32_t ActionQuantity = QuantityVibr;
    static constexpr std::uint32_t SourceQuantity = QuantityVibrSource;
    // Data file: "VIBRAFFECT", "VAL", "SCALE", "BISECTOR" or "COS", "END".
    void WriteDatValues(std::FILE* stream) const;
    void ReadDatValue(TDatRecordLine& line);

    // Whether the element stands at the middle point of an elbow.
    bool IsAtElbowMiddle() const;
};

extern template class TActionLoadOf<TVibr, TVibrData>;
