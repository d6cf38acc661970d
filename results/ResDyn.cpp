#include "ResDyn.h"

#include <utility>

TResDyn::TResDyn(std::string basePath) : BasePath(std::move(basePath))
{
    AnalysisKind = 5;
}
