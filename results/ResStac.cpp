#include "ResStac.h"

#include <utility>

TResStac::TResStac(std::string basePath) : BasePath(std::move(basePath))
{
    AnalysisKind = 1;
}
