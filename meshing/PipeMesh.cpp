// The straight pipe's solid mesh builder. Not built yet: no model.
#include "OrvFittings.h"

CGridModel* TOrvPipe::BuildSolidModel(const STAC_LOAD1*) { return nullptr; }
