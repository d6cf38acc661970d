#include "ResDyn.h"

#include <utility>

TResDyn::TResDyn(std::string basePath, TPipelineDoc* document)
    : TResAsStac(document), BasePath(std::move(basePath))
{
    SetAnalysisKind(5, "ДИН");
    OpenMainFile(BasePath, ".rdyn");
}

TResAsStac* TResDyn::CreateNew() const
{
    return new TResDyn(BasePath, Document);
}

// No stage lists are read yet, so there is no item to name.
char* TResDyn::GetDisplacementItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}

char* TResDyn::GetStressItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}

char* TResDyn::GetForceItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}

char* TResDyn::GetSupportLoadItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}
