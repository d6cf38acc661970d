#pragma once
// The converter runs of the seismic editor and list, apart from the toolkit:
// the accelerogram file read as the converter takes it, the two runs, the
// test of whether a run gave rows to take, and the rows as table texts.
#include <string>
#include <vector>

#include "AccelerogramConversion.h"
#include "ActionTable.h"

// Told when the converter ended, but not normally or without a record.
inline constexpr char BrantelNoResultText[] = "Модуль Brantel.EXE не дал результата";
// Told when the user stopped it.
inline constexpr char BrantelStoppedText[] = "Прервано по требованию пользователя";
// Told when its work files cannot be made.
inline constexpr char BrantelNoFilesText[] = "Не удалось создать рабочие файлы модуля Brantel.EXE";

// Records of time and three accelerations (projections) or one, until the
// end or the first record that is not complete; false when the file cannot
// be opened (records are then empty).
bool ReadAccelerogramFile(const char* path, bool projections, std::vector<TSeismPoint>& records);

// The spectrum of the records at the frequencies, with the damping ratio and
// the broadening in percent: "-ACS3" by projections, else "-ACS1".
TBrantelRun RunSpectrumFromAccelerogram(bool projections, const std::vector<TSeismPoint>& records,
                                        const std::vector<float>& frequencies, float damping, float broadening,
                                        const TBrantelSettings& settings);
// The broadening of the spectrum rows (cells parsed and narrowed):
// "-USHIRE3" by projections, else "-USHIRE1".
TBrantelRun RunSpectrumBroadening(bool projections, const TActionRows& rows, float percent,
                                  const TBrantelSettings& settings);

// A run whose rows may go into a table: the converter ended normally with a
// code other than 0 and its output held at least one complete record.
bool HasBrantelResult(const TBrantelRun& run);
// What the user is told of a run without a result: the start error, the
// work files error, the stop or BrantelNoResultText; null for a run with one.
const char* BrantelFailureText(const TBrantelRun& run);

// Frequency and three accelerations, or one, as "%g" cells.
TActionRows SeismPointRows(const std::vector<TSeismPoint>& points, bool projections);
// Column 0 of each row, parsed and narrowed.
std::vector<float> FirstColumnValues(const TActionRows& rows);
