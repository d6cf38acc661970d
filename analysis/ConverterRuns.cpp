/*
 * Carries seismic data between table rows, point records and the Brantel converter. Each run
 * formats its input as text, passes it to RunBrantel and returns the outcome unjudged;
 * HasBrantelResult and BrantelFailureText then interpret it. The projections flag has to be the
 * same for a run and for the rows around it, because it fixes both the input layout and the number
 * of columns.
 */
#include "ConverterRuns.h"

#include <cstdio>

#include "Cp1251.h"

bool ReadAccelerogramFile(const char* path, bool projections, std::vector<TSeismPoint>& records)
{
    records.clear();
    // Paths are held in Windows-1251 and converted only for the open call.
    std::FILE* file = std::fopen(Cp1251ToUtf8(path).c_str(), "r");
    if (file == nullptr)
        return false;
    records = ReadBrantelOutput(file, projections);
    std::fclose(file);
    return true;
}

TBrantelRun RunSpectrumFromAccelerogram(bool projections, const std::vector<TSeismPoint>& records,
                                        const std::vector<float>& frequencies, float damping, float broadening,
                                        const TBrantelSettings& settings)
{
    const std::string input =
        FormatBrantelAccelerogramInput(projections, records, frequencies.data(),
                                       static_cast<std::int32_t>(frequencies.size()), damping, broadening);
    // The mode has to match the layout just formatted, so both follow the same flag.
    return RunBrantel(projections ? TBrantelRunMode::Acs3 : TBrantelRunMode::Acs1, input, settings);
}

TBrantelRun RunSpectrumBroadening(bool projections, const TActionRows& rows, float percent,
                                  const TBrantelSettings& settings)
{
    std::vector<TSeismPoint> points;
    // Without projections, columns 2 and 3 are not read at all and their accelerations go in as
    // zero.
    for (const auto& row : rows)
        points.push_back({CellValue(row, 0), CellValue(row, 1), projections ? CellValue(row, 2) : 0.0f,
                          projections ? CellValue(row, 3) : 0.0f});
    const std::string input = FormatBrantelSpectrumInput(projections, points, percent);
    return RunBrantel(projections ? TBrantelRunMode::Ushire3 : TBrantelRunMode::Ushire1, input, settings);
}

bool HasBrantelResult(const TBrantelRun& run)
{
    return run.Status == TBrantelStatus::Done && !run.Rows.empty();
}

const char* BrantelFailureText(const TBrantelRun& run)
{
    if (HasBrantelResult(run))
        return nullptr;
    // A run that is Done but has no rows also ends in the default text.
    switch (run.Status) {
    case TBrantelStatus::NotStarted: return BrantelStartErrorText;
    case TBrantelStatus::NoWorkFolder: return BrantelNoFilesText;
    case TBrantelStatus::Stopped: return BrantelStoppedText;
    default: return BrantelNoResultText;
    }
}

// Gives two cells a row, or four with projections, in the column order that RunSpectrumBroadening
// reads.
TActionRows SeismPointRows(const std::vector<TSeismPoint>& points, bool projections)
{
    TActionRows rows;
    for (const TSeismPoint& p : points) {
        std::vector<std::string> cells{CellText(p.X), CellText(p.Ax)};
        if (projections) {
            cells.push_back(CellText(p.Ay));
            cells.push_back(CellText(p.Az));
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::vector<float> FirstColumnValues(const TActionRows& rows)
{
    std::vector<float> values;
    for (const auto& row : rows)
        values.push_back(CellValue(row, 0));
    return values;
}
