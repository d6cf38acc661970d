/*
 * Defines the shared list of result file suffixes and frees the models and assemblies that a
 * document owns.
 */
#include "GridDoc.h"

#include <cstdint>

#include "GridModel.h"
#include "SolverWorkFiles.h"

const char* const GridResultSuffixes[6] = {"_res.001", "_displ.001", "_stress.001", "_pstress.001", "_strain.001",
                                           "_pstrain.001"};


TGridDoc::~TGridDoc()
{
    for (CGridModel* model : Models)
        delete model;
    Assemblies.DeleteItems();
}
