#pragma once
// The equation solvers and solver options offered for FE runs. Codes below
// 100 are direct methods, codes from 100 on iterative ones, for which the
// preconditioner, tolerance and iteration limit apply.
#include <cstdint>

struct TSolverNameEntry {
    const char* name;
    const char* caption;
};

// By index, three groups each closed by an empty entry: the preconditioners
// of the iterative method, the reduction methods of component-mode
// synthesis and two target programs.
extern const TSolverNameEntry SolverOptionTable[12];

// The method's name; "" for a code that names none.
const char* SolverMethodName(std::int32_t code);
// The method's caption; "" for a code that names none.
const char* SolverMethodCaption(std::int32_t code);
inline bool IsDirectSolverMethod(std::int32_t code) { return code < 100; }
inline bool IsIterativeSolverMethod(std::int32_t code) { return code >= 100; }
// The option's name; "" outside the table.
const char* SolverOptionName(std::int32_t index);

// The keys the option files and command lines take: the preconditioner by
// its index, the matrix format by its code, the CMS reduction method by its
// MCMS code; "" for a value the tables do not hold.
const char* GetPreconditionerName(std::int32_t index);
const char* GetMatrixFormatName(std::int32_t code);
const char* GetCmsMethodName(std::int32_t code);
const char* GetCmsMethodCaption(std::int32_t code);
