#include "ResVibr.h"

#include <utility>

TResVibr::TResVibr(std::string basePath) : BasePath(std::move(basePath))
{
    AnalysisKind = 4;
}
