#pragma once
// Seismic, vibration and dynamic action records of the pipeline. Only what the
// pipeline root needs to own them; their points and records grow here.
#include "DynAffect.h"
#include "SeismAffect.h"
#include "VibrAffect.h"
