#pragma once
// What the material kinds share in their text forms: the MAT property names,
// the E(10,3) value lists and the TB records of the diagram.
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "CodeTables.h"

class CMaterial;

// {code, keyword, caption} of the diagram kinds.
extern const TLabelledEntry kDiagramKinds[];

// The code of a MAT property name, upper-cased first; 0 for none.
std::int32_t MaterialPropertyCode(const char* name);
// The words as E(10,3), separated by ",", and the line end.
void WriteMaterialValues(std::FILE* stream, const float* values, std::initializer_list<int> words);
// Nothing for the linear diagram (or a kind without a keyword); TB and its
// TBPT or TBDAT lines otherwise.
void WriteDiagramRecords(std::FILE* stream, const CMaterial& material);
