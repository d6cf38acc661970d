#pragma once
// The strength report of a fitting composed from its result file: the
// title, the table of computed against allowable stresses, the seismic
// blocks, the legend of exceeded values, the notes and the seismic tables.
#include <ctime>
#include <string>

#include "ReportModel.h"
#include "StrengthFile.h"

// The width a cell's text takes in the report font, in screen units.
class TReportTextMeasure {
public:
    virtual ~TReportTextMeasure() = default;
    virtual double TextWidth(const std::string& text, const std::string& fontName, int fontSize) = 0;
};

// The texts of the norm table; either may answer null.
struct TNormTexts {
    const char* (*Branch)(int code) = nullptr;
    const char* (*Document)(int code) = nullptr;
};

// Composes the page from the file's data under the settings in force. Sets
// the current units of the model's stress and frequency groups to those of
// the settings.
void ComposeStrengthReport(const TStrengthFileData& data, const TStrengthReportSettings& settings,
                           const TNormTexts& norms, TReportTextMeasure& measure, const std::tm& now,
                           TReportPage& page);

// The notes of the assessment and the date line, as the footer shows them.
std::string ComposeStrengthNotes(const TStrengthReportSettings& settings, std::int32_t normCode,
                                 std::int32_t actionCount, const std::tm& now);
