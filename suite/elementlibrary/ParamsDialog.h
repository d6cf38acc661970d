#pragma once
// The fittings' parameter dialogs (codes 12 to 17): the record's named places
// edited in place; the analysis kind and the model form are offered only as
// the fitting's own questions, asked through the record's callbacks, allow.
#include <cstdint>

int32_t ExecuteParamsDialog(int32_t code, void* record);
