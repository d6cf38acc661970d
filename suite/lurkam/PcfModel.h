#pragma once
// The pipeline a Piping Component File describes: end points closer than the
// tolerance become one point, chains of components between branch points
// and free ends become runs, elbows bend them at their centre points, tees
// stand at their centres, flanges and supports sit on their points.
#include <string>
#include <vector>

#include "PcfFile.h"

class TPipeline;

// Fills the empty pipeline; the notes tell what was left out. False with a
// message when the file gives no run.
bool BuildPcfPipeline(const TPcfFile& file, double tolerance, TPipeline& pipeline, std::vector<std::string>& notes,
                      std::string& error);
