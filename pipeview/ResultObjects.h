#pragma once
// The global result object of a shown result's analysis and the item a
// choice names in it.
#include "PipelineView.h"
#include "ResAsStac.h"
#include "ResDyn.h"
#include "ResSeism.h"
#include "ResStac.h"
#include "ResVibr.h"
#include "ResultGlobals.h"

inline TResultSelector SelectorOf(const TResultChoice& choice)
{
    return TResultSelector{choice.Kind, choice.Item, choice.StressGroup, choice.Case};
}

// 1 static, 3 seismic, 4 vibration, 5 dynamics; null for the others.
inline TResAsStac* ResultObjectOf(std::int32_t kind)
{
    switch (kind) {
    case 1: return StaticResults;
    case 3: return SeismicResults;
    case 4: return VibrationResults;
    case 5: return DynamicResults;
    default: return nullptr;
    }
}

// The spring result kinds (the item of a spring choice), from 1; null
// outside them.
const char* SpringKindName(int kind);
int SpringKindCount();
