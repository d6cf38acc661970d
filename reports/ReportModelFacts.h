#pragma once
// What the summary-tables window learns of the model before it fills its
// catalogue: the element kinds present and the distinct sortaments.
#include <vector>

#include "ReportCatalogue.h"
#include "Sortaments.h"

class TPipeline;

struct TReportSortaments {
    std::vector<PipeSortament> Pipes;
    std::vector<ElbowSortament> Elbows;
    std::vector<TeeSortament> Tees;
};

// The lists are built only where the result type asks for them.
TReportModelFacts CollectReportModelFacts(const TPipeline& pipeline, bool buildSortaments,
                                          TReportSortaments& sortaments);
