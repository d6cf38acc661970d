#include "CalcOptions.h"

const TLabelledEntry AnalysisKindLabels[] = {
    {AnalysisElastic, "elastic", "Линейно-упругий расчёт"},
    {AnalysisMatrix, "mse", "Формирование матричного СЭ"},
    {AnalysisThermal, "temp", "Стационарная задача теплопроводности"},
    {AnalysisModal, "eigp", "Расчёт собственных частот и форм"},
    {AnalysisPlastic, "plastic", "Расчёт с учётом пластических деформаций"},
    {AnalysisAutofrettage, "autofre", "Расчёт с учётом автофретирования"},
    {AnalysisLimitLoad, "limitload", "Определение предельной нагрузки"},
    {0, nullptr, nullptr},
};

const TLabelledEntry SolverMethodLabels[] = {
    {0, "veltor", "Прямой (ВЕЛТОР)"},
    {1, "mumps", "Прямой (MUMPS)"},
    {2, "pardiso", "Прямой (PARDISO)"},
    {100, "cg", "Метод сопряжённых градиентов"},
    {0, nullptr, nullptr},
};

const TLabelledEntry PreconditionerLabels[] = {
    {0, "sor", "Последовательная верхняя релаксация"},
    {1, "icc", "Неполная факторизация Холецкого"},
    {0, nullptr, nullptr},
};

const TLabelledEntry CmsMethodLabels[] = {
    {0, "none", "Нет"},
    {1, "harty", "Метод Харти фиксированной границы"},
    {2, "rubin", "Метод Рубина свободной границы"},
    {4, "hintz", "Метод Хинтца смешанной границы"},
    {3, "rfmb", "Метод остаточной податливости смешанной границы"},
    {0, nullptr, nullptr},
};

const TLabelledEntry MatrixFormatLabels[] = {
    {0, "none", "Нет"},
    {1, "veltor", "ВЕЛТОР"},
    {2, "petsc", "PETSc"},
    {3, "mm", "Matrix Market"},
    {4, "hb", "Harwell-Boeing"},
    {0, nullptr, nullptr},
};

namespace {
const char* KeyOrEmpty(std::int32_t code, const TLabelledEntry* table)
{
    const char* key = FindLabelByCode(code, table);
    return key != nullptr ? key : "";
}
} // namespace

const char* GetSolverMethodName(std::int32_t index) { return KeyOrEmpty(index, SolverMethodLabels); }
const char* GetPreconditionerName(std::int32_t index) { return KeyOrEmpty(index, PreconditionerLabels); }
const char* GetMatrixFormatName(std::int32_t code) { return KeyOrEmpty(code, MatrixFormatLabels); }
