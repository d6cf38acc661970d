#pragma once
// The single-fitting models that the pipeline's detail export fills: the
// tee, the elbow, the reducer and the expansion joint, each with its
// geometry in metres, its material blocks and its typed lists of static
// load cases and seismic sets. The joint is in OrvJoint.h.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "OrvElement.h"
#include "StacLoad.h"

// The values of one material slot of the fitting's FE models.
struct TOrvMaterialBlock {
    float E = 0.0f;       // working modulus
    float Nu = 0.0f;      // Poisson's ratio
    float Beta = 0.0f;    // thermal expansion
    float Density = 0.0f;
    std::int32_t Code = 0;
    float Extra = 0.0f;   // the weld's further value
};

// The exchange record of the load-case dialogs: copies of the static cases
// and the seismic sets with their counts, the tee's two values (0 for the
// other kinds) and a copy of the current case, which alone comes back.
template <class Stac, class Seism>
struct TLoadCaseRecord {
    std::int32_t StaticCount = 0;
    std::vector<std::unique_ptr<Stac>> StaticLoads;
    std::int32_t SeismicCount = 0;
    std::vector<std::unique_ptr<Seism>> SeismicLoads;
    float TeeValues[2] = {0.0f, 0.0f};
    Stac Current;
};

// A fitting with its end count's static cases and seismic sets, owned.
template <int Kind, class Stac, class Seism>
class TOrvLoadedFitting : public TOrvElement {
public:
    using StaticLoad = Stac;
    using SeismicLoad = Seism;
    int GetKind() const override { return Kind; }
    STAC_LOAD* GetStaticLoad() override { return CurrentLoad(); }
    STAC_LOAD1* GetStaticLoad1() override
    {
        if constexpr (std::is_same_v<Stac, STAC_LOAD1>)
            return CurrentLoad();
        return nullptr;
    }
    STAC_LOAD2* GetStaticLoad2() override
    {
        if constexpr (std::is_same_v<Stac, STAC_LOAD2>)
            return CurrentLoad();
        return nullptr;
    }
    STAC_LOAD3* GetStaticLoad3() override
    {
        if constexpr (std::is_same_v<Stac, STAC_LOAD3>)
            return CurrentLoad();
        return nullptr;
    }
    // Under factor source 4 the seismic set whose action the case's group
    // index names.
    TFittingSeries GetResultSeries() override
    {
        const Stac* load = CurrentLoad();
        if (load == nullptr || load->FactorSource != 4)
            return {};
        for (const auto& set : SeismicLoads)
            if (set != nullptr && set->ActionNumber == load->GroupIndex)
                return {set->ActionKind, &set->Values};
        return {};
    }
    bool EditLoadCase(std::int32_t (*execute)(std::int32_t, void*, std::int32_t, std::int32_t)) override
    {
        Stac* current = CurrentLoad();
        if (execute == nullptr || current == nullptr)
            return false;
        TLoadCaseRecord<Stac, Seism> record;
        record.StaticCount = static_cast<std::int32_t>(StaticLoads.size());
        for (const auto& load : StaticLoads)
            record.StaticLoads.push_back(std::make_unique<Stac>(*load));
        record.SeismicCount = static_cast<std::int32_t>(SeismicLoads.size());
        for (const auto& set : SeismicLoads)
            record.SeismicLoads.push_back(std::make_unique<Seism>(*set));
        FillTeeValues(record.TeeValues);
        record.Current = *current;
        const std::int32_t code = Kind == FittingTee ? 20 : (Kind == FittingReducer || Kind == FittingExpansionJoint) ? 21 : 22;
        if (execute(code, &record, 0, 0) == 0)
            return false;
        *current = record.Current;
        return true;
    }
    // The tee's two values of the record; none for the other kinds.
    virtual void FillTeeValues(float values[2]) const { (void)values; }
    // The current item's case; null outside the list.
    Stac* CurrentLoad() const
    {
        const int item = GetCurrentItem();
        return item >= 0 && item < static_cast<int>(StaticLoads.size()) ? StaticLoads[static_cast<std::size_t>(item)].get()
                                                                          : nullptr;
    }
    std::vector<std::unique_ptr<Stac>> StaticLoads;
    std::vector<std::unique_ptr<Seism>> SeismicLoads;
};

class TOrvTroinik : public TOrvLoadedFitting<FittingTee, STAC_LOAD3, SEISM_LOAD3> {
public:
    float D = 0.0f;   // main line outer diameter, m
    float S = 0.0f;   // main line wall
    float d = 0.0f;   // branch outer diameter
    float s = 0.0f;   // branch wall
    float NeckThickness = 0.0f;
    float NeckHeight = 0.0f;
    float NeckRadius = 0.0f;
    bool Skew = false;
    float Angle = 0.0f; // branch inclination, degrees (0 straight)
    TOrvMaterialBlock Main;
    TOrvMaterialBlock Branch;
    TTeeParts Parts;
    const TTeeParts* GetTeeParts() const override { return &Parts; }
    // Half the main line's diameter and the branch diameter.
    void FillTeeValues(float values[2]) const override
    {
        values[0] = D * 0.5f;
        values[1] = d;
    }
};

class TOrvElbow : public TOrvLoadedFitting<FittingElbow, STAC_LOAD1, SEISM_LOAD1> {
public:
    float D = 0.0f;
    float S1 = 0.0f;
    float S2 = 0.0f;
    float R = 0.0f;
    std::int32_t A = 0;      // the elbow's own angle value
    float BendAngle = 0.0f;  // degrees
    TOrvMaterialBlock Material[2];
};

class TOrvReducer : public TOrvLoadedFitting<FittingReducer, STAC_LOAD2, SEISM_LOAD2> {
public:
    float D1 = 0.0f;
    float S1 = 0.0f;
    float D2 = 0.0f;
    float S2 = 0.0f;
    float Length = 0.0f;
    TOrvMaterialBlock Material;
};

class TOrvCompense : public TOrvLoadedFitting<FittingExpansionJoint, STAC_LOAD2, SEISM_LOAD2> {
public:
    TOrvMaterialBlock Material;
};
