#include "ResSeism.h"

#include <utility>

TResSeism::TResSeism(std::string basePath, TPipelineDoc* document)
    : TResAsStac(document), BasePath(std::move(basePath))
{
    SetAnalysisKind(3, "СЕЙСМ");
    OpenMainFile(BasePath, ".rsei");
}

TResAsStac* TResSeism::CreateNew() const
{
    return new TResSeism(BasePath, Document);
}

// No stage lists are read yet, so there is no item to name.
char* TResSeism::GetDisplacementItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}

char* TResSeism::GetStressItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}

char* TResSeism::GetForceItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}

char* TResSeism::GetSupportLoadItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}
