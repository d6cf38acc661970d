#pragma once
// The loads of a single-fitting model: the six end components (forces in MN,
// moments in MN m) of its one, two or three loaded ends; a static load case
// with its stage and media values; the static cases with end components;
// and the seismic sets with one force set per mode or time point.
#include <cstdint>
#include <string>
#include <vector>

// Component 0..2 the force vector, 3..5 the moment vector, end after end.
template <int Ends>
struct TFittingEndLoads {
    static constexpr int EndCount = Ends;
    float Components[6 * Ends] = {};
    float* End(int end) { return Components + 6 * end; }
    const float* End(int end) const { return Components + 6 * end; }
    // Every component to the decimals, halves away from zero.
    void Round(int decimals);
};

struct LOAD1 : TFittingEndLoads<1> {};
struct LOAD2 : TFittingEndLoads<2> {};
struct LOAD3 : TFittingEndLoads<3> {};

struct STAC_LOAD {
    std::int32_t StageCode = 0;
    std::string Name;        // empty: none
    float Pressure = 1.0f;   // MPa
    float TempTX = 0.0f;     // the reference the computed temperatures are taken from
    float TempT = 0.0f;
    float TempTE = 0.0f;
    float Temperature = 0.0f;
    // 1 unit factors, 2 the user's, 3 from a pipeline analysis, 4 from a seismic one.
    std::int32_t FactorSource = 2;
    std::int32_t GroupIndex = 1; // under source 4 the seismic action's number, from 1
    std::int32_t PointIndex = 1; // the spectrum form or time point shown, from 1

    // A copy of the text; null: none.
    void SetName(const char* text) { Name = text != nullptr ? text : ""; }
    // "Этап 1" ... by the stage code; empty for a code without one.
    const char* GetStageCaption() const;
};

struct STAC_LOAD1 : STAC_LOAD, LOAD1 {};
struct STAC_LOAD2 : STAC_LOAD, LOAD2 {};
struct STAC_LOAD3 : STAC_LOAD, LOAD3 {};

struct SEISM_LOAD {
    std::int32_t ActionNumber = 0; // from 1, in the pipeline's list
    std::int32_t ActionKind = 11;  // 11, 12 response spectrum; 21, 22 accelerogram
};

// Count modes or time points: an abscissa (Hz or s) and the end components each.
template <class Item>
struct TSeismLoadSet : SEISM_LOAD {
    explicit TSeismLoadSet(std::int32_t count)
        : Values(static_cast<std::size_t>(count > 0 ? count : 0)),
          Items(static_cast<std::size_t>(count > 0 ? count : 0))
    {
    }
    std::int32_t GetCount() const { return static_cast<std::int32_t>(Items.size()); }
    void Round(int decimals)
    {
        for (Item& item : Items)
            item.Round(decimals);
    }
    std::vector<float> Values;
    std::vector<Item> Items;
};

struct SEISM_LOAD1 : TSeismLoadSet<LOAD1> {
    using TSeismLoadSet::TSeismLoadSet;
};
struct SEISM_LOAD2 : TSeismLoadSet<LOAD2> {
    using TSeismLoadSet::TSeismLoadSet;
};
struct SEISM_LOAD3 : TSeismLoadSet<LOAD3> {
    using TSeismLoadSet::TSeismLoadSet;
};
