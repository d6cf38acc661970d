#pragma once
// The converter's exchange: the modes of its first argument, the input text
// it reads and the output rows it writes. Exit code 0 means failure, 1 success.
#include <string>

enum class TBrantelMode { Acs3, Acs1, Ushire3, Ushire1 };

// "-ACS3", "-ACS1", "-USHIRE3", "-USHIRE1" (any letter case); false otherwise.
bool ParseBrantelMode(const char* argument, TBrantelMode& mode);

// Converts an input text into the output text. Empty on success, else the
// reason (CP1251); a malformed input never gives partial output.
std::string ConvertBrantelInput(TBrantelMode mode, const std::string& input, std::string& output);

// The program: brantel MODE INPUT OUTPUT. Answers the exit code.
int BrantelMain(int argc, char** argv);
