#include "ElementIterators.h"

void TElementIteratorState::Reset()
{
    for (TRunIteratorPosition& position : Positions)
        position = TRunIteratorPosition{};
}

TElementIteratorState& GetElementIteratorState()
{
    // The model runs on one thread at a time (the calculation thread writes
    // the data file while the monitor keeps the user from editing).
    static TElementIteratorState state;
    return state;
}
