#pragma once
// The small pipeline project a newcomer opens first: three runs meeting at a
// tee, two elbows, anchors at the three free ends, a rigid hanger, a spring
// hanger, two load variants and its steel carried in the project; a code
// spectrum, a harmonic and a force pulse at the tee, so that each of the
// five analyses runs on it as it opens.
class TPipeline;

// Fills an empty pipeline (the current one while it is built).
void BuildExampleProject(TPipeline& pipeline);
// Builds the example and writes it as a project file; false when it cannot be written.
bool WriteExampleProject(const char* path);
