#include "SpringCatalogueChooser.h"

#include <utility>

namespace {
TSpringCatalogueChooser& Chooser()
{
    static TSpringCatalogueChooser chooser;
    return chooser;
}
} // namespace

void SetSpringCatalogueChooser(TSpringCatalogueChooser chooser)
{
    Chooser() = std::move(chooser);
}

bool ChooseSpringFromCatalogue(int type, TSpringPick& pick)
{
    if (!Chooser())
        return false;
    TSpringPick answer = pick;
    if (!Chooser()(type, answer))
        return false;
    pick = answer;
    return true;
}
