/*
 * Keeps one replaceable chooser for the whole program and passes each pipe to it, answering false
 * while none is set.
 */
#include "PipeCatalogueChooser.h"

#include <utility>

namespace {
TPipeCatalogueChooser& Chooser()
{
    static TPipeCatalogueChooser chooser;
    return chooser;
}
} // namespace

void SetPipeCatalogueChooser(TPipeCatalogueChooser chooser)
{
    Chooser() = std::move(chooser);
}

bool ChoosePipeFromCatalogue(TPipe& pipe)
{
    return Chooser() && Chooser()(pipe);
}
