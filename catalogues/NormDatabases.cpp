#include "NormDatabases.h"

namespace {
// Database n + 1 is the n-th norm's; norms 402 to 404 share norm 4's.
constexpr int DatabaseNorms[10] = {0, 1, 2, 202, 3, 302, 4, 7, 702, 8};
} // namespace

int NormCodeToDbIndex(int normCode)
{
    if (normCode >= 402 && normCode <= 404)
        normCode = 4;
    for (int i = 0; i < 10; ++i)
        if (DatabaseNorms[i] == normCode)
            return i + 1;
    return -1;
}

int TagToNorm(int database)
{
    return database >= 1 && database <= 10 ? DatabaseNorms[database - 1] : -1;
}
