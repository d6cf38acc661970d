#pragma once
// "Свойства материала" as the materials of a project reach it: the editor
// opens on a grade of the pipeline (or none, for a new one) and on OK hands
// back a new grade, owned by the caller. The window belongs to the
// catalogues' Qt layer, which installs itself as the runner at start;
// without a runner the request answers Cancel (2).
#include <functional>

class TMat;

using TMaterialAttribRunner = std::function<int(TMat*& made)>;
// An empty runner restores the default.
void SetMaterialAttribRunner(TMaterialAttribRunner runner);
// On entry made is the grade to edit or null; after OK (1) it is the new grade.
int RunMaterialAttribRequest(TMat*& made);
