#pragma once
// The dynamic results of a project.
// Stand-in: it stands for a present set (ResultFiles); the readers grow here.
#include <string>

#include "ResAsStac.h"

class TResDyn : public TResAsStac {
public:
    // The set of the project at the base path (folder and name, no extension).
    explicit TResDyn(std::string basePath);
    const std::string& GetBasePath() const { return BasePath; }

private:
    std::string BasePath;
};
