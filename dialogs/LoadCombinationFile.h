#pragma once
// The text file of the load combination table: one line per combination, one
// field per load variant, no names. Every field is a blank and 15 columns
// with 6 decimals, or an exponent form where the fixed one does not fit, so
// that neighbouring fields never fuse and every value reads back.
#include <string>
#include <vector>

// A coefficient cell: a real number with a point or a comma as the decimal
// separator; false for an empty or malformed text.
bool ParseCoefficient(const std::string& text, double& value);
// The line of one combination, without the line break.
std::string CombinationFileLine(const std::vector<float>& values);
// False when the file cannot be created or written; error names it.
bool WriteCombinationFile(const std::string& path, const std::vector<std::vector<float>>& rows, std::string& error);
// Every line of the file as a row of cell texts ("%G"), at most variantCount
// of them, fewer where the line has fewer. False, with nothing read, when the
// file cannot be opened or a token is no number; error names the file and line.
bool ReadCombinationFile(const std::string& path, int variantCount, std::vector<std::vector<std::string>>& rows,
                         std::string& error);
// The value taken as a 32-bit float, as "%G" or, where that rounds it, with
// nine significant digits.
std::string CoefficientText(double value);
