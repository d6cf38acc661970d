#pragma once
// The toolkit-free part of the common-data form: the values of its controls
// as loaded from the model, the analyses a change makes stale, the store,
// and the controls the chosen norm shows.
#include <cstdint>
#include <string>
#include <vector>

#include "CalcStacRules.h"

class TPipeline;

inline constexpr std::int32_t CommonDataNotGiven = 2147483647;
// The project texts are edited to this length and compared on it.
inline constexpr std::size_t CommonDataTextLength = 80;

struct TCommonDataValues {
    std::int32_t ExtNode = CommonDataNotGiven; // "Номер последнего внутреннего узла"
    int NormItem = 0;                          // row of the norm table
    // The pipeline type, KP, the modes, friction, approximations and the
    // eleven switches, as the static window keeps them.
    TStacSettings Stac;
    std::string Object, System, Date;
    float PGArle = 0.0f, Fmiu = 0.0f, ZPGA = 0.0f, UrZatuh = 0.0f, LimFreq = 0.0f;
    float AlfaD = 0.0f, BetaD = 0.0f;
};

TCommonDataValues LoadCommonData(const TPipeline& pipeline);

// Bits of the analyses whose results the values make stale (1 static, 2
// modes, 4 seismic, 8 vibration, 16 dynamics); changed tells whether
// anything is to be stored at all.
int GetCommonDataChangeFlags(const TCommonDataValues& values, const TPipeline& pipeline, bool& changed);

// Writes every value; the run kind and solver of the static window stay.
void StoreCommonData(const TCommonDataValues& values, TPipeline& pipeline);

// What the norm list shows for a code: "%s (%s)" of branch and document.
std::string CommonDataNormText(int code);

// The controls that follow the norm: the layout of the static window plus
// the pipeline-type item kept across the change of the list (shownBefore:
// the norm shown until now, -1 none; item: the item selected until now).
struct TCommonDataNormControls {
    TStacNormLayout Layout;
    int TypePipeItem = 0;
};
TCommonDataNormControls GetCommonDataNormControls(int code, int shownBefore, int item);

// The warning after a change of norm; empty when the codes are equal.
std::string CommonDataNormWarning(int oldCode, int newCode);
