#include "ResVibr.h"

#include <utility>

TResVibr::TResVibr(std::string basePath, TPipelineDoc* document)
    : TResAsStac(document), BasePath(std::move(basePath))
{
    SetAnalysisKind(4, "ВИБР");
    OpenMainFile(BasePath, ".rvib");
}

TResAsStac* TResVibr::CreateNew() const
{
    return new TResVibr(BasePath, Document);
}

// No stage lists are read yet, so there is no item to name.
char* TResVibr::GetDisplacementItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}

char* TResVibr::GetStressItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}

char* TResVibr::GetForceItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}

char* TResVibr::GetSupportLoadItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}
