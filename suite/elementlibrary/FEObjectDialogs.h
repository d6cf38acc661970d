#pragma once
// The editors of an FE material (code 6), by its class, and of a
// cross-section (code 7), by its kind. Each takes its record, edits a copy
// and writes it back only when the user accepts with sound values.
#include <cstdint>

int32_t ExecuteFEMaterialDialog(void* record);
int32_t ExecuteFESectionDialog(void* record);
