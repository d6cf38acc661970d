/*
 * Turns solver codes and option indexes into the keys and captions held in two tables here and a
 * matrix format table defined elsewhere. Equation solvers and matrix formats are searched by code,
 * while solver options are addressed by position. Values without an entry give an empty string,
 * not null, so callers can print the result unchecked.
 */
#include "SolverMethods.h"

#include "CalcOptions.h"
#include "CodeTables.h"

// The lookups receive no entry count, so the entry with null texts has to stay last.
const TLabelledEntry EquationSolverTable[] = {
    {0, "veltor", "Прямой (ВЕЛТОР)"},
    {1, "mumps", "Прямой (MUMPS)"},
    {2, "pardiso", "Прямой (PARDISO)"},
    {100, "cg", "Метод сопряжённых градиентов"},
    {0, nullptr, nullptr},
};

// Positions matter: functions below address entries 0 and 1 as preconditioners and 3 to 7 as CMS
// methods, so inserting or moving an entry means changing them too.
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

const char* GetPreconditionerName(std::int32_t index)
{
    // The first group of the option table holds the preconditioners.
    return index >= 0 && index < 2 ? SolverOptionName(index) : "";
}

const char* GetMatrixFormatName(std::int32_t code)
{
    const char* name = FindLabelByCode(code, MatrixFormatTable);
    return name != nullptr ? name : "";
}

namespace {
// MCMS codes 0 to 4 in the order of the option table's CMS group: none,
// Hurty, Rubin, then RFMB (3) after Hintz (4).
std::int32_t CmsOptionIndex(std::int32_t code)
{
    // Code 3 gives index 7, "rfmb", and code 4 gives index 6, "hintz". For other codes the -1
    // fails the range check of SolverOptionName and becomes an empty name.
    constexpr std::int32_t index[5] = {3, 4, 5, 7, 6};
    return code >= 0 && code < 5 ? index[code] : -1;
}
} // namespace

const char* GetCmsMethodName(std::int32_t code) { return SolverOptionName(CmsOptionIndex(code)); }

const char* GetCmsMethodCaption(std::int32_t code)
{
    const std::int32_t index = CmsOptionIndex(code);
    return index >= 0 ? SolverOptionTable[index].caption : "";
}
