#pragma once
// What the summary-tables window offers for a result type: the caption and
// help context, the rows of its catalogue as the model and its results
// allow them, and the paper list with A3 and A4 made sure of.
#include <cstdint>
#include <string>
#include <vector>

class TReportItem;

// What the catalogue conditions ask of the model and the analysis settings.
struct TReportModelFacts {
    bool HasCompense = false;       // an expansion-joint segment on the runs
    bool HasCompenseStress = false; // one of them with CALCSTRESS on
    bool HasPrug = false;
    bool HasUpOpor = false;
    bool HasOpor = false;
    bool HasPodvesk = false;
    bool HasAmort = false;
    bool HasDamper = false;
    bool HasBasePrug = false;
    bool HasArmature = false;
    bool HasReducer = false;
    bool HasType2Prug = false;      // a spring hanger on a run of type 2
    bool HasInsulation1 = false;    // a segment with insulation type 1
    bool HasInsulation2 = false;    // a segment with insulation type 2 or more
    bool HasFlangeCheck2 = false;   // a flange joint checked by norm 2
    bool HasFlangeCheck8 = false;   // a flange joint checked by norm 8
    bool PipeSortaments = false;    // the sortament lists are not empty
    bool ElbowSortaments = false;
    bool TeeSortaments = false;
    std::int32_t NormCode = 0;
    bool SeismOutBySteps = false;   // cbISMOUT of the seismic parameters
    std::int32_t VibrationKind = 1; // 2 polyharmonic
    bool SeismFullMethod = false;   // "Полный" of each analysis
    bool VibrFullMethod = false;
    bool DynFullMethod = false;
};

struct TReportWindowKind {
    const char* Caption;
    std::int32_t HelpContext;
    bool HideSetGroup; // gbSet
    bool HideSelectBtn;
    bool BuildsSortaments;
};
// Result types 1 to 6; null for another.
const TReportWindowKind* FindReportWindowKind(int resultType);

// The offered items in list order, each item's Order set to its position.
std::vector<TReportItem*> FillReportCatalogue(int resultType, const TReportModelFacts& facts);

struct PaperInfo {
    std::int32_t Width = 0;  // tenths of a millimetre
    std::int32_t Height = 0;
    std::int32_t Code = 0;   // the platform's paper code
};
struct TPaperEntry {
    std::string Text;
    PaperInfo Info;
};
// The printer's papers as "%s (%G x %G мм)".
TPaperEntry MakePaperEntry(const char* name, const PaperInfo& info);
// Appends A3 (code 8) and then A4 (code 9) where the list lacks them.
void AddStandardPapers(std::vector<TPaperEntry>& papers);
