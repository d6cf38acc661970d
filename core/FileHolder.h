#pragma once
// A C stream closed when its holder goes, on every way out of a function.
#include <cstdio>
#include <memory>

struct CFileCloser {
    void operator()(std::FILE* file) const
    {
        if (file != nullptr)
            std::fclose(file);
    }
};
using CFileHolder = std::unique_ptr<std::FILE, CFileCloser>;
