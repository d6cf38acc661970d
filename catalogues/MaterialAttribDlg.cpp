/*
 * Keeps the one installed runner and passes requests to it; with none set, the grade becomes null.
 */
#include "MaterialAttribDlg.h"

#include <utility>

namespace {
TMaterialAttribRunner& Runner()
{
    static TMaterialAttribRunner runner;
    return runner;
}
} // namespace

void SetMaterialAttribRunner(TMaterialAttribRunner runner)
{
    Runner() = std::move(runner);
}

int RunMaterialAttribRequest(TMat*& made)
{
    if (Runner())
        return Runner()(made);
    made = nullptr;
    return 2;
}
