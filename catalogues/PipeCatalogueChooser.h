#pragma once
// The parts catalogue window "БД по деталям" for pipes belongs to the shell;
// the document reaches it through this replaceable chooser.
#include <functional>

class TPipe;

// Answers true when the user picked a row and the pipe took its values
// (diameter, wall, allowances, weights, loads); false when cancelled.
using TPipeCatalogueChooser = std::function<bool(TPipe& pipe)>;

// An empty chooser restores the default, which answers no pick.
void SetPipeCatalogueChooser(TPipeCatalogueChooser chooser);
bool ChoosePipeFromCatalogue(TPipe& pipe);
