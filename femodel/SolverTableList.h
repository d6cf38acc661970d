#pragma once
// Number lists of the solver tables: sixteen values to a line, a line that
// holds any value ended after the list.
#include <cstdio>

#include "TextTools.h"

class CSolverTableList {
public:
    // `leading` counts the values already on the first line.
    explicit CSolverTableList(std::FILE* stream, int leading = 0) : stream(stream), column(leading) {}
    CSolverTableList(const CSolverTableList&) = delete;
    CSolverTableList& operator=(const CSolverTableList&) = delete;

    void Put(const char* format, int value)
    {
        if (column == 16) {
            FilePrintf(stream, "\n");
            column = 0;
        }
        FilePrintf(stream, format, value);
        ++column;
    }
    void End()
    {
        if (column > 0)
            FilePrintf(stream, "\n");
        column = 0;
    }

private:
    std::FILE* stream;
    int column;
};
