#pragma once
// The pieces of the binary project file (".kep") that are not members of the
// pipeline: the release rule, the run record, and the readers and writers of
// the layouts of the oldest releases.
#include <cstdint>
#include <cstdio>

class TPipeline;
class TSuperElement;

// Every release word below 201405 is accepted; from 201405 on only the
// releases that were published.
bool IsKnownRelease(std::int32_t release);

// Whether SaveToFile can write the form of the release: a known release
// whose layout this program can also read back.
bool IsWritableRelease(std::int32_t release);


// The layouts of the earliest releases: whole files up to 201002, run
// records up to 201605. Answer false where the layout cannot be handled.
bool ReadOldestProjectLayout(TPipeline& pipeline, std::FILE* file);
bool ReadIntermediateProjectLayout(TPipeline& pipeline, std::FILE* file);
bool WriteIntermediateProjectLayout(const TPipeline& pipeline, std::FILE* file, int release);
// Whether the older layouts above are available for writing.
bool CanWriteOldLayouts();
// The steps that bring a model read from an older release up to date.
void UpgradeFromRelease(TPipeline& pipeline, std::int32_t release);
