#pragma once
// The limit-load file of a fitting ("%s_limitload.txt") and the two limit
// values read from it: the twice-elastic-slope crossing and the maximum of
// the rate of relative plastic work.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "ReportModel.h"

struct TLimitLoadSteps {
    std::vector<double> Q, E, W; // load parameter, largest principal strain, rate of plastic work
    std::vector<double> Plastic, Total; // plastic and total work
    std::size_t GetCount() const { return Q.size(); }
};

// Line 1 the announced step count; then one step a line, fields 1, 2 and 5
// taken (a missing field or one that is no number counts as 0). The steps
// grow as lines come, up to the count: a count larger than the lines costs
// nothing beforehand.
void ReadLimitLoadFile(std::FILE* stream, TLimitLoadSteps& steps);

// The crossing of the line e = slope q with the segment's line; true when it
// lies within the segment.
bool IntersectTesLine(double slope, double qa, double ea, double qb, double eb, double& x, double& y);

struct TLimitLoadResult {
    double Slope = 0; // twice the elastic slope
    bool HasSlope = false; // false with fewer than two steps or equal first loads
    double Tes = 0;
    double RateMax = 0, RateLoad = 0, LoadMax = 0;
    int RateStep = 0;
};

TLimitLoadResult ComputeLimitLoad(const TLimitLoadSteps& steps);

// The report page of the run: the title, the two values, the two charts.
void ComposeLimitLoadReport(const TLimitLoadSteps& steps, const TLimitLoadResult& result, TReportPage& page);
