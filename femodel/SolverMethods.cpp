#include "SolverMethods.h"

#include "CalcOptions.h"
#include "CodeTables.h"

const TLabelledEntry EquationSolverTable[] = {
    {0, "veltor", "Прямой (ВЕЛТОР)"},
    {1, "mumps", "Прямой (MUMPS)"},
    {2, "pardiso", "Прямой (PARDISO)"},
    {100, "cg", "Метод сопряжённых градиентов"},
    {0, nullptr, nullptr},
};

const TSolverNameEntry SolverOptionTable[12] = {
    {"sor", "Последовательная верхняя релаксация"},
    {"icc", "Неполная факторизация Холецкого"},
    {"", ""},
    {"none", "Нет"},
    {"harty", "Метод Харти фиксированной границы"},
    {"rubin", "Метод Рубина свободной границы"},
    {"hintz", "Метод Хинтца смешанной границы"},
    {"rfmb", "Метод остаточной податливости смешанной границы"},
    {"", ""},
    {"orvia", "КЕСТРУН"},
    {"nastran", "NASTRAN"},
    {"", ""},
};

const char* SolverMethodName(std::int32_t code)
{
    const char* name = FindLabelByCode(code, EquationSolverTable);
    return name != nullptr ? name : "";
}

const char* SolverMethodCaption(std::int32_t code)
{
    const void* caption = FindExtraByCode(code, EquationSolverTable);
    return caption != nullptr ? static_cast<const char*>(caption) : "";
}

const char* SolverOptionName(std::int32_t index)
{
    constexpr std::int32_t count = sizeof(SolverOptionTable) / sizeof(SolverOptionTable[0]);
    return index >= 0 && index < count ? SolverOptionTable[index].name : "";
}
