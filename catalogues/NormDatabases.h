#pragma once
// The material databases of the design norms: database number 1 to 10 by
// norm code and back.

// -1 for a code without a database.
int NormCodeToDbIndex(int normCode);
// -1 outside 1 to 10.
int TagToNorm(int database);
inline int DbIndexToNormCode(int database) { return TagToNorm(database); }
