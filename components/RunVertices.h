#pragma once
// Where the straight parts of a run begin and end: a section with distance 0
// or one that starts an elbow.
class TSuperElement;

// First such section after the index; -1 when none.
int FindRunVertexAfter(const TSuperElement* run, int index);
// Last such section before the index; -1 when none or for an index of 0 or
// less; throws "Нарушение дипазона" for an index beyond the section count.
int FindRunVertexBefore(const TSuperElement* run, int index);
