#pragma once
// A chart of a report page drawn by Qt Charts, in the chart module.
#include <QImage>

#include "ReportModel.h"

QImage DrawReportChart(const TReportChart& plot);
