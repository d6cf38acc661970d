// The common and analysis settings of the pipeline: their order, data-file
// keys and defaults. Reset and the data-file code go through these tables.
#include <bit>

#include "Pipeline.h"

namespace {
// One bit pattern marks a missing value in both kinds of field. As an integer it is the largest
// 32-bit value; as a float it is a NaN, which equals nothing, itself included, so a float field
// has to be tested by its bits.
constexpr std::int32_t NotGivenBits = 0x7FFFFFFF;

// Lets a float default share the integer slot of the table. The bits are kept, not the rounded
// value: 1.0f is stored as 0x3F800000, and the reverse bit_cast gives back exactly 1.0f.
constexpr std::int32_t Bits(float value)
{
    return std::bit_cast<std::int32_t>(value);
}

// The key is the spelling of the member itself, so renaming a member also changes its key. Exactly
// one of the two member pointers is set, and that tells the type: INT_SETTING(cItPoPr, 10) becomes
// {"cItPoPr", &TPipeline::cItPoPr, nullptr, 10}.
#define INT_SETTING(field, value) {#field, &TPipeline::field, nullptr, value}
#define FLOAT_SETTING(field, value) {#field, nullptr, &TPipeline::field, Bits(value)}
// The pattern goes in as bits and not through Bits(), so no float value is involved in writing it.
#define FLOAT_NOT_GIVEN(field) {#field, nullptr, &TPipeline::field, NotGivenBits}

// The row with a null key ends the table, and loops stop there, so new rows belong before it. The
// same holds for the analysis table.
const TPipelineSetting CommonSettings[] = {
    INT_SETTING(NRSta, 1),
    INT_SETTING(TypeTemp, 0),
    INT_SETTING(cExtNode, NotGivenBits),
    INT_SETTING(cItPoPr, 10),
    FLOAT_SETTING(KP, 1.2f), // 1.4 under norm 0, see SetDefaultSettings
    FLOAT_SETTING(CommonWordA, 35.0f),
    FLOAT_SETTING(CommonWordB, 1.3f),
    INT_SETTING(uOtrZazPodb, 0),
    INT_SETTING(CommonWordC, 0),
    INT_SETTING(PodbPruIsp, 0),
    INT_SETTING(uBokJePodv4, 0),
    INT_SETTING(TypTre, 1),
    INT_SETTING(cDopRe, 0),
    INT_SETTING(CurrentVariant, 0),
    INT_SETTING(CurrentGrid, 0),
    INT_SETTING(CommonWordD, 1),
    INT_SETTING(uRaspor, 0),
    INT_SETTING(uRasporComp, 1),
    INT_SETTING(uRasporPuass, 0),
    INT_SETTING(uRazgibGib, 0),
    INT_SETTING(uTrenIsp, 0),
    INT_SETTING(uTempIsp, 0),
    INT_SETTING(uPro, 1),
    FLOAT_SETTING(CommonWordE, 1.4f),
    FLOAT_SETTING(CommonWordF, 1.8f),
    INT_SETTING(AutoGroundSections, 1),
    INT_SETTING(CommonWordG, 500),
    {nullptr, nullptr, nullptr, 0},
};

// The frequency list stands after DempForFreqSei and the mode list after
// cFormVib; both are lists, not settings, and are kept out of this table.
const TPipelineSetting AnalysisSettings[] = {
    INT_SETTING(cForm, NotGivenBits),
    INT_SETTING(EdIzmFreq, 0),
    FLOAT_NOT_GIVEN(MinFre),
    FLOAT_NOT_GIVEN(MaxFre),
    INT_SETTING(MetFre, 0),
    INT_SETTING(cBlock, 5),
    INT_SETTING(cFormIter, 1000),
    FLOAT_SETTING(TolerFre, 0.00005f),
    FLOAT_NOT_GIVEN(Shift),
    INT_SETTING(uTrenOtrZaz, 0),
    FLOAT_SETTING(ScaleKx, 1.0f),
    FLOAT_SETTING(ScaleKy, 1.0f),
    FLOAT_SETTING(ScaleKz, 1.0f),
    INT_SETTING(uStaSei, 2),
    INT_SETTING(SeiWordA, 0),
    INT_SETTING(cFormSei, NotGivenBits),
    INT_SETTING(SeiWordB, 0),
    INT_SETTING(SeiWordC, 0),
    INT_SETTING(SeiWordD, 0),
    INT_SETTING(TypSumSpec, 2),
    INT_SETTING(SeiWordE, 0),
    INT_SETTING(SeiWordF, 0),
    FLOAT_SETTING(LogDSei, 0.125f),
    FLOAT_SETTING(TimeSeiTotal, 0.0f),
    FLOAT_SETTING(DelTimeSeiStep, 0.005f),
    INT_SETTING(uOtbrFre, 0),
    INT_SETTING(OutIntPtSei, 1),
    FLOAT_SETTING(PGArle, 1.0f),
    FLOAT_SETTING(Fmiu, 1.5f),
    FLOAT_SETTING(UrZatuh, 0.02f),
    FLOAT_SETTING(LimFreq, 33.0f),
    FLOAT_SETTING(ZPGA, 1.0f),
    INT_SETTING(TypSumForm, 0),
    FLOAT_SETTING(TimeDsum, 0.0f),
    FLOAT_SETTING(DempForFreqSei, 0.0f),
    INT_SETTING(NRVib, 1),
    INT_SETTING(VibWordA, 0),
    FLOAT_SETTING(SrokVib, 0.0f),
    INT_SETTING(cFormVib, NotGivenBits),
    INT_SETTING(VibWordB, 0),
    INT_SETTING(VibWordC, 0),
    FLOAT_SETTING(LogDVib, 0.125f),
    FLOAT_SETTING(AlfaD, 0.0f),
    FLOAT_SETTING(BetaD, 0.0f),
    INT_SETTING(uStaDyn, 5),
    INT_SETTING(DynWordA, 0),
    INT_SETTING(cFormDyn, NotGivenBits),
    INT_SETTING(DynWordB, 0),
    FLOAT_SETTING(LogDDyn, 0.125f),
    FLOAT_SETTING(DelTimeDyn, 0.0f),
    FLOAT_SETTING(TimeDyn, 0.0f),
    INT_SETTING(OutIntPtDyn, 1),
    INT_SETTING(MetSeism, 0),
    INT_SETTING(MetIntSeism, 0),
    FLOAT_SETTING(AlphaSeism, 0.25f),
    FLOAT_SETTING(DeltaSeism, 0.5f),
    INT_SETTING(uTrenSeism, 0),
    INT_SETTING(TypeMmSeism, 2),
    INT_SETTING(MetVibr, 0),
    INT_SETTING(MetIntVibr, 0),
    FLOAT_SETTING(AlphaVibr, 0.25f),
    FLOAT_SETTING(DeltaVibr, 0.5f),
    INT_SETTING(uTrenVibr, 0),
    INT_SETTING(TypeMmVibr, 2),
    INT_SETTING(MetDyn, 0),
    INT_SETTING(MetIntDyn, 0),
    FLOAT_SETTING(AlphaDyn, 0.25f),
    FLOAT_SETTING(DeltaDyn, 0.5f),
    INT_SETTING(uTrenDyn, 0),
    INT_SETTING(TypeMmDyn, 2),
    INT_SETTING(SolverSta, 0),
    INT_SETTING(SolverFre, 0),
    INT_SETTING(SolverSei, 0),
    INT_SETTING(SolverVib, 1),
    INT_SETTING(SolverDyn, 0),
    {nullptr, nullptr, nullptr, 0},
};

#undef INT_SETTING
#undef FLOAT_SETTING
#undef FLOAT_NOT_GIVEN

// Writes each row's default into the member it points to, until the null key. The type comes from
// which pointer is set: DefaultBits is assigned as it stands to an integer and turned back into a
// float otherwise.
void ApplyDefaults(TPipeline& pipeline, const TPipelineSetting* table)
{
    for (const TPipelineSetting* s = table; s->Key; ++s) {
        if (s->IntField)
            pipeline.*(s->IntField) = s->DefaultBits;
        else
            pipeline.*(s->FloatField) = std::bit_cast<float>(s->DefaultBits);
    }
}
} // namespace

// The result points to a static array that needs no freeing. No count comes with it, so a caller
// walks it up to the null key.
const TPipelineSetting* GetCommonSettings()
{
    return CommonSettings;
}

const TPipelineSetting* GetAnalysisSettings()
{
    return AnalysisSettings;
}

// Overwrites every member named in the two tables. NormCode is in neither, so it keeps its value
// and has to be set before the call.
void TPipeline::SetDefaultSettings()
{
    ApplyDefaults(*this, CommonSettings);
    ApplyDefaults(*this, AnalysisSettings);
    // Must follow the tables, because the KP row has just stored 1.2 whatever the norm.
    KP = NormCode == 0 ? 1.4f : 1.2f;
}
