#pragma once
// The small window in which Pellick asks for the five values when no input
// file is given; false when the user cancels.
#include "NozzleStiffness.h"

bool AskNozzleData(TNozzleData& data);
