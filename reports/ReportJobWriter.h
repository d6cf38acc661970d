#pragma once
// The report job "report.cfg" that the composer and the fixed reports hand
// to Myrden: the header, the unit lines and the table records by item kind.
// CP1251, every line ended by CR LF, reals by "%G" whatever the locale.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Sortaments.h"

class TReportItem;

// One seismic action as SEISM_SOURCE needs it.
struct TReportSeismAction {
    std::int32_t SourceKind = 0; // kind of the referred spectrum or accelerogram; 0 none
    float Scale[3] = {1.0f, 1.0f, 1.0f};
    float Angle[3] = {};
};

struct TReportJobContext {
    std::string KepName;
    std::string OutName;
    std::string PrjName; // folder and name, no extension
    std::string LogName; // empty: no LOGNAME line
    std::int32_t EndlessHeight = 1;
    bool WritePaper = false; // the composer's PAPER_ORIENT and PAPER_SIZE
    std::int32_t PaperOrient = 0;
    std::int32_t PaperCode = -1; // -1: no paper selected
    std::string FontName;
    std::int32_t FontSize = 10;
    std::int32_t ResultType = 1;

    // What the records of some kinds ask of the model and the results.
    bool HasMaterialData = false;
    std::int32_t LoadVariantCount = 0;
    bool HasLoadCombinations = false;
    bool HasNodeData = false;
    bool HasNotDetailData = false;
    bool HasSpecialSprings = false; // springs of type 2
    bool MaxCondition = false;
    bool WithStaticsAvailable = false;
    bool HasSection = false;
    std::int32_t SectionRun = 0;
    std::int32_t SectionIndex = 0;
    std::int32_t SeismActionCount = 0;

    std::vector<PipeSortament> PipeSortaments;
    std::vector<ElbowSortament> ElbowSortaments;
    std::vector<TeeSortament> TeeSortaments;
    float FormEps = 0.0f;
    std::vector<std::int32_t> AccelActions, MgsActions, MgsTeeActions;
    std::vector<TReportSeismAction> SeismActions;
};

// STAC, FORM, SEISM, VIBR, DYN or STAC_SEISM; empty for an unknown type.
const char* ReportModuleWord(int resultType);

// A path that cannot stand quoted in a job line ('"', CR or LF in it).
bool IsJobSafePath(const std::string& path);

void WriteReportUnits(std::FILE* out);
// The composer's header (fixedJob false) or that of the input-data and
// flange reports.
void WriteReportJobHeader(std::FILE* out, const TReportJobContext& job, bool fixedJob);
// The records of one chosen item. Nouns of with-statics tables that are due
// but not available are appended to nouns. Throws the core error
// "Что-то пошло не так" for an action that refers to no source.
void WriteReportItemRecords(std::FILE* out, const TReportItem& item, const TReportJobContext& job, std::string& nouns);
// The balloon text for the collected nouns; empty when none.
std::string WithStaticsNotice(const std::string& nouns);
// The flange report's one record.
void WriteFlangeRecord(std::FILE* out, std::int32_t run, std::int32_t section);
