#include "FittingFile.h"

#include <cstdio>

bool WriteFittingFile(const std::string& path, const TOrvElement& model)
{
    (void)path;
    (void)model;
    return false;
}

int DeleteFittingResultFiles(const std::string& base)
{
    static const char* const Suffixes[] = {"_therm", "_ss", "_sa", "_as", "_aa", ""};
    static const char* const Patterns[] = {".dat",         ".met",        ".tbl5",         "_SBramdel.001",
                                           "_SQuendal.001", "_DISPL.001",  "_SJuniver.001", "_STRESS.001",
                                           "_STRARM.001",   "_RES.001",    "_LIMITLOAD.TXT"};
    int deleted = 0;
    for (const char* suffix : Suffixes)
        for (const char* pattern : Patterns)
            deleted += std::remove((base + suffix + pattern).c_str()) == 0;
    deleted += std::remove((base + ".report").c_str()) == 0;
    return deleted;
}
