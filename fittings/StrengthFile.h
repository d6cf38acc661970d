#pragma once
// The strength result file of a fitting ("%s.report"): what the assessment
// writes for the report window. Which optional blocks it holds (the fragment
// groups, the seismic blocks, the seismic actions) is fixed when it is
// written; a TStrengthFileLayout records that for an open file.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "StrengthReportSettings.h"

struct TStrengthFileLayout {
    bool Fragment = false;
    bool Seismic = false;
    bool SeismicRows = false;
    bool SeismicTables = false;
    bool HasBlocks() const { return Seismic && SeismicRows; }
    bool HasActions() const { return HasBlocks() && SeismicTables; }
    // The flags of the settings.
    static TStrengthFileLayout Of(const TStrengthReportSettings& settings);
    // The settings with these flags in place of their own.
    TStrengthReportSettings Apply(TStrengthReportSettings settings) const;
};

struct TStrengthRow {
    std::string Name;
    float Computed = 0, Allowable = 0;
    float Computed2 = 0, Allowable2 = 0; // the comparison pair, from release 202111
};

struct TSeismicBlock {
    std::string Name;
    std::vector<float> Values; // 1 to 3
    float Allowable = 0;
};

struct TSeismicAction {
    std::uint8_t Kind = 1; // 1 spectrum, 0 accelerogram
    std::vector<std::pair<float, float>> Points; // frequency or time, stress
};

inline constexpr std::int64_t StrengthTitleLimit = 259;
inline constexpr std::int64_t StrengthNameLimit = 207;

struct TStrengthFileData {
    std::int32_t Release = 202505;
    std::int32_t NormCode = 0;
    TStrengthReportSettings Stored;
    std::string Title;
    std::vector<std::string> Fragments;
    std::vector<TStrengthRow> Rows;
    std::int32_t ActionCount = 0;
    std::int32_t ValuesPerBlock = 1;
    std::vector<TSeismicBlock> Blocks;
    std::vector<TSeismicAction> Actions;
};

// The layout of an open file: the flags of the settings in force, replaced
// by those its release stores. The stream is left at its start.
TStrengthFileLayout ReadStrengthFileLayout(std::FILE* stream, const TStrengthReportSettings& inForce);

// The whole file from its start. Every length and count is checked against
// its bound and what remains before anything is taken; a file that fails, or
// ends early, throws "Ошибка при чтении файла!" and leaves data unchanged.
void ReadStrengthFile(std::FILE* stream, const TStrengthFileLayout& layout, TStrengthFileData& data);

// The file as the assessment writes it; the blocks that the layout lacks are
// left out (the action records also when there are no actions).
void WriteStrengthFile(std::FILE* stream, const TStrengthFileData& data, const TStrengthFileLayout& layout);

// The settings written over the stored copy at byte 8, in the form of the
// file's release; the layout's flags stay as the file was written.
void RewriteStrengthFileSettings(std::FILE* stream, const TStrengthReportSettings& settings,
                                 const TStrengthFileLayout& layout);
