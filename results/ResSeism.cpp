#include "ResSeism.h"

#include <utility>

TResSeism::TResSeism(std::string basePath) : BasePath(std::move(basePath))
{
    AnalysisKind = 3;
}
