#pragma once
// What the superelement dialogs store from their controls, without the
// toolkit: the external nodes read from the memo's lines, the bound of the
// mode count and the list of nodes the model does not have.
#include <cstdint>
#include <string>
#include <vector>

class TMSE;
class TPipeline;

// The first integer of every line, in order; a line without a leading
// integer (empty, blank, letters) is skipped. False at the first number met
// twice, the list then left as far as it was read.
bool ParseMSENodeLines(const std::vector<std::string>& lines, std::vector<std::int32_t>& nodes);

// The upper bound of the internal mode count: the modes of the first
// additional mass matrix, else 0x7FFFFFFF.
std::int32_t MSEModeBound(const TMSE& mse);
// Whether the superelement holds an additional mass matrix.
bool HasAdditionalMass(const TMSE& mse);

// "Следующие узлы отсутствуют в схеме:\n" followed by each number that no
// run starts or ends at, each with ", " after it; empty when none is missing.
std::string MissingMSENodesMessage(const TPipeline& pipeline, const std::vector<std::int32_t>& nodes);

// The nodes put into the superelement in order, their coordinates from the
// first run at each (kept at 0 for a node the model does not have).
void StoreMSENodes(TMSE& mse, const std::vector<std::int32_t>& nodes);
