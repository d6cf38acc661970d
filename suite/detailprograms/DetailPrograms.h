#pragma once
// The detail program quorran and the report program Myrden of the suite, as
// stand-ins: quorran reads the detail data file ".pdat" and writes the result
// file ".sdout" keeping every part's dimensions; Myrden turns the result file
// named by its job file "report.cfg" into an HTML table. Files are CP1251,
// the paths given on the command line UTF-8.
#include <string>

// quorran "<data file>": 0 when the result file was written, 2 on failure
// (its reason goes to the listing named by NAMEERR when there is one).
int QuorranMain(int argc, char** argv);
int RunQuorran(const std::string& dataPath);

// Myrden "<job file>": 0, 1 when it finished with warnings (parts the result
// marks not valid, or no result file), 2 when no table could be written.
int MyrdenMain(int argc, char** argv);
int RunMyrden(const std::string& jobPath);
