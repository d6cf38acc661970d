#pragma once
// The dynamic load element: applies one dynamic action of the pipeline, by
// its number, at a section of a run or at a node, with scale factors (X only
// for a pressure or a force modulus, X, Y, Z for force projections).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <tuple>

#include "ActionLoad.h"
#include "DynLoadValues.h"

class TDynAffect;

// The values of a dynamic load in record order; any of them may hold the
// not-given mark 0x7FFFFFFF in a merge template.
struct TDynData {
    std::int32_t ActionNumber = 0; // 0 or less: none
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
    float ScaleZ = 1.0f;
};
static_assert(sizeof(TDynData) == 16);

class TDyn : public TActionLoadOf<TDyn, TDynData>, public TDynData {
public:
    TDyn() = default;
    ~TDyn() override;

    int GetKindCode() const override { return 218; }

    // The parts the shared steps walk. The project record: the action
    // number; from release 201911 the three scales.
    static constexpr int OldRecordSize = 4;
    static constexpr auto Fields =
        std::make_tuple(&TDynData::ActionNumber, &TDynData::ScaleX, &TDynData::ScaleY, &TDynData::ScaleZ);
    static constexpr const char* DatKeyword = "DYNAFFECT";
    static constexpr std::uint32_t ActionQuantity = QuantityDyn;
    static constexpr std::uint32_t SourceQuantity = QuantityDynSource;
    // Data file: "DYNAFFECT", "VAL", "SCALE" (when the action exists), "END".
    void WriteDatValues(std::FILE* stream) const;
    void ReadDatValue(TDatRecordLine& line);

    // The pipeline's action of the number; null when there is none.
    const TDynAffect* FindAffect() const;
};

extern template class TActionLoadOf<TDyn, TDynData>;
