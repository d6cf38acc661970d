/*
 * Condenses a pipeline into flags and settings for the report catalogue. Element counts become
 * yes-or-no facts, the sortament lists are built on request and handed back through the reference,
 * and the analysis settings are copied or compared with fixed values. The pipeline itself is taken
 * as const.
 */
#include "ReportModelFacts.h"

#include "Pipeline.h"

TReportModelFacts CollectReportModelFacts(const TPipeline& pipeline, bool buildSortaments,
                                          TReportSortaments& sortaments)
{
    // Clears what an earlier call left. With buildSortaments false the lists stay empty, so the
    // three sortament flags below come out false even if the model has such elements.
    sortaments = TReportSortaments();
    if (buildSortaments) {
        pipeline.CollectPipeSortaments(sortaments.Pipes);
        pipeline.CollectElbowSortaments(sortaments.Elbows);
        pipeline.CollectTeeSortaments(sortaments.Tees);
    }
    // Visible or not: a hidden element still has its results.
    TReportModelFacts f;
    f.HasCompense = pipeline.CountCompensators() > 0;
    f.HasCompenseStress = pipeline.CountCompensatorsWithStress() > 0;
    f.HasPrug = pipeline.CountPrug(false) > 0;
    f.HasUpOpor = pipeline.CountUpOpor(false) > 0;
    f.HasOpor = pipeline.CountOpor(false) > 0;
    f.HasPodvesk = pipeline.CountPodvesk(false) > 0;
    f.HasAmort = pipeline.CountAmort(false) > 0;
    f.HasDamper = pipeline.CountDamper(false) > 0;
    f.HasBasePrug = pipeline.CountBasePrug(false) > 0;
    f.HasArmature = pipeline.CountValves() > 0;
    f.HasReducer = pipeline.CountReducers() > 0;
    f.HasInsulation1 = pipeline.HasInsulationType(1);
    f.HasInsulation2 = pipeline.HasInsulationTypeFrom2();
    // Read from the lists, so this has to follow the collecting above.
    f.PipeSortaments = !sortaments.Pipes.empty();
    f.ElbowSortaments = !sortaments.Elbows.empty();
    f.TeeSortaments = !sortaments.Tees.empty();
    f.NormCode = pipeline.NormCode;
    f.HasType2Prug = pipeline.HasSpring(2);
    f.HasFlangeCheck2 = pipeline.HasFlangeWithOption(2);
    f.HasFlangeCheck8 = pipeline.HasFlangeWithOption(8);
    // The analysis settings the seismic, vibration and dynamics windows keep.
    f.SeismOutBySteps = pipeline.OutIntPtSei != 0;
    f.VibrationKind = pipeline.NRVib;
    // Value 1 alone counts as the full method, here and in the two lines below.
    f.SeismFullMethod = pipeline.MetSeism == 1;
    f.VibrFullMethod = pipeline.MetVibr == 1;
    f.DynFullMethod = pipeline.MetDyn == 1;
    return f;
}
