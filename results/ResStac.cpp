#include "ResStac.h"

#include <utility>

TResStac::TResStac(std::string basePath, TPipelineDoc* document)
    : TResAsStac(document), BasePath(std::move(basePath))
{
    SetAnalysisKind(1, "СТАЦ");
    OpenMainFile(BasePath, ".rsta");
}

TResAsStac* TResStac::CreateNew() const
{
    return new TResStac(BasePath, Document);
}

// No stage lists are read yet, so there is no item to name.
char* TResStac::GetDisplacementItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}

char* TResStac::GetStressItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}

char* TResStac::GetForceItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}

char* TResStac::GetSupportLoadItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}
