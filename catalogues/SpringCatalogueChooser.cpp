/*
 * Keeps one process-wide chooser callback, passes spring requests to it, and packs and unpacks
 * LISEGA codes.
 */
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

bool ChooseSpringFromCatalogue(const TSpringRequest& request, TSpringPick& pick)
{
    if (!Chooser())
        return false;
    // The chooser works on a copy, so a refused choice leaves the caller's pick untouched.
    TSpringPick answer = pick;
    if (!Chooser()(request, answer))
        return false;
    pick = answer;
    return true;
}

bool ChooseSpringFromCatalogue(int type, TSpringPick& pick)
{
    TSpringRequest request;
    request.Type = type;
    return ChooseSpringFromCatalogue(request, pick);
}

void SplitLisegaCode(int code, int parts[4])
{
    parts[0] = code / 1000000;
    parts[1] = code % 1000000 / 10000;
    parts[2] = code % 10000 / 100;
    parts[3] = code % 100;
}

int JoinLisegaCode(const int parts[4])
{
    // The last three parts must stay below 100 to split back: 2, 13, 5, 7 give 2130507.
    return parts[0] * 1000000 + parts[1] * 10000 + parts[2] * 100 + parts[3];
}
