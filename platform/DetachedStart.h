#pragma once
// Starting a program that runs on by itself: executed directly with an
// argument list (no shell), not waited for, not the caller's child once it
// runs (no zombie is left), with no descriptor of the caller and the
// standard streams on /dev/null. Paths are UTF-8.
#include <string>
#include <vector>

// False when the program could not be executed.
bool StartDetachedProcess(const std::string& program, const std::vector<std::string>& arguments);

// The first executable file of that name in the folders of the search path
// (a ':' separated list, as PATH); empty when none.
std::string FindProgramInPath(const std::string& name, const char* searchPath);
