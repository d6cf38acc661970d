#pragma once
// Comparison of two static result sets of one model, value by value: a
// detailed report of the values that differ by more than a threshold (or of
// every value), and a summary block appended to a file that collects many.
#include <cstdio>

class TPipelineDoc;
class TResStac;

// Percent: 0 when both are within 0.00001 of 0; 100 when only the smaller
// is 0; else |(a - b) / min(|a|, |b|) x 100|.
float RelativeDifference(float a, float b);

// The document holds the model of both projects; the first is "old", the
// second "new". Throws the text of a stage mismatch (after its report line)
// and of a report file that cannot be opened. The document's path is left
// at the second project.
void CompareStaticResults(TPipelineDoc* document, const char* firstProject, const char* secondProject,
                          const char* reportPath, const char* summaryPath, float threshold, bool onlyAbove);
void CompareSupportLoads(TPipelineDoc* document, TResStac& oldSet, TResStac& newSet, std::FILE* report,
                         std::FILE* summary, float threshold, bool onlyAbove);
// The spring files ".apu" beside the two projects; a mismatch or a read
// error ends only this step.
void CompareSprings(TPipelineDoc* document, std::FILE* report, std::FILE* summary, float threshold, bool onlyAbove,
                    const char* firstProject, const char* secondProject);

// Exit codes of the batch comparison.
inline constexpr int CompareBatchLoadFailed = 888;
inline constexpr int CompareBatchRaised = 1;

// The batch mode "-cmpstac": argv[2] the model, argv[3] and argv[4] the two
// projects, argv[5] the report, argv[6] the summary, argv[7] the threshold
// (0 without it), argv[9] the only-above switch (a number other than 0).
// Answers the exit code: 888 when the model cannot be loaded, 1 when the
// comparison raised (its text goes to standard error), else 0.
int RunCompareStaticBatch(int argc, const char* const* argv);
