#pragma once
// The window of the FE document's model generation (code 3): the sizes, the
// division counts and the element kind of a box, a plate or a line of beams,
// edited in the record in place. The kind of model comes as the call's first
// further argument.
#include <cstdint>

int32_t ExecuteGenerationDialog(std::int32_t kind, void* record);
