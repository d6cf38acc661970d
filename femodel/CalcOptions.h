#pragma once
// The calculation options of an FE document (and of each fitting): the
// analysis kind, the equation solver and its settings, the model-file form
// and the matrix output, with the option tables the runs and the option
// files read their keys from.
#include <cstdint>

#include "CodeTables.h"

// Analysis kinds; 8 to 10 are set by the FE commands only for their run.
enum : std::int32_t {
    AnalysisElastic = 0,
    AnalysisMatrix = 1,
    AnalysisThermal = 2,
    AnalysisModal = 4,
    AnalysisPlastic = 5,
    AnalysisAutofrettage = 6,
    AnalysisLimitLoad = 7,
    AnalysisDynamics = 8,
    AnalysisVibration = 9,
    AnalysisSeismic = 10,
};

class CCalcOptions {
public:
    std::int32_t AnalysisKind = AnalysisElastic;
    std::int32_t SolverMethod = 2;
    std::int32_t Preconditioner = 0;
    float KspRtol = 1e-5f;
    std::int32_t KspMaxIt = 1000;
    std::int32_t WithThermal = 0;
    std::int32_t ModelForm = 0;   // 0 solver tables, 1 text, 2 binary
    std::int32_t MatrixFormat = 0;
    std::int32_t CmsFlag = 0;     // set by the run while it forms a CMS superelement
    float Shift = 0.0f;
};

// {code, key, caption} tables, ended by an entry without a key; the caption
// is the entry's extra text.
extern const TLabelledEntry AnalysisKindLabels[];
extern const TLabelledEntry SolverMethodLabels[];
extern const TLabelledEntry PreconditionerLabels[];
extern const TLabelledEntry CmsMethodLabels[];
extern const TLabelledEntry MatrixFormatLabels[];

// The key of an equation-solver method index; "" for an index the table does
// not hold, so that no command line receives a null text.
const char* GetSolverMethodName(std::int32_t index);
// Methods from 100 on are iterative.
inline bool IsIterativeMethod(std::int32_t index) { return index >= 100; }
// The key of a preconditioner or matrix format; "" when unknown.
const char* GetPreconditionerName(std::int32_t index);
const char* GetMatrixFormatName(std::int32_t code);
