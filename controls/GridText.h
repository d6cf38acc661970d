#pragma once
// The text of a grid row: cells separated by "\n", lines inside a cell by "|".
#include <string>
#include <vector>

// Keeps only cell k of the text (the ones before it and everything after its
// "\n" dropped); false when the text has too few separators, in which case
// the last cell, having no "\n" after it, is left unchanged.
bool SelectColumn(std::string& text, int k);
// The same for line k of a cell.
bool SelectLine(std::string& text, int k);
// 1 + the number of "|" before the first "\n": the first cell decides the row's height.
int LinesInRowText(const std::string& text);
// The parts of a text between the separators (one part for a text without any).
std::vector<std::string> SplitText(const std::string& text, char separator);
