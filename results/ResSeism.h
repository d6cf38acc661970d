#pragma once
// The seismic results of a project.
// Stand-in: it stands for a present set (ResultFiles); the readers grow here.
#include <string>

#include "ResAsStac.h"

class TResSeism : public TResAsStac {
public:
    // The set of the project at the base path (folder and name, no extension).
    explicit TResSeism(std::string basePath);
    const std::string& GetBasePath() const { return BasePath; }

private:
    std::string BasePath;
};
