#pragma once
// The single-fitting file as the pipeline's export sees it: writing a
// fitting, and deleting the work and result files of a fitting's name.
#include <string>

class TOrvElement;

// The file form of the fitting models comes with the fitting subsystem;
// until then nothing is written and the answer is false.
bool WriteFittingFile(const std::string& path, const TOrvElement& model);

// For each loading-variant suffix and none, the solver and result files of
// base (the file's path without extension), then its report; files that do
// not exist are passed over. Answers how many were deleted.
int DeleteFittingResultFiles(const std::string& base);
