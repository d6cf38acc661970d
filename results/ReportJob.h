#pragma once
// The job file "report.cfg" of the report program Myrden: lines of a key, a
// comma and a value, ended by "END". Header-only, so that the toolkit-free
// callers (the detail report, the report program's stand-in) share it
// without the report windows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TextTools.h"

struct TReportJob {
    std::string KepName;   // the project copy
    std::string OutName;   // the output file
    std::string PrjName;   // project folder and name
    std::int32_t PageNumber = 0;
    std::int32_t EndlessWidth = 1;
    std::int32_t EndlessHeight = 1;
    std::int32_t ShowReport = 0;
    std::string Table;     // "PODBOR": the table of the detail selection
    std::string ResName;   // the detail program's result file
};

// False when the stream reports an error after the lines.
inline bool WriteReportJob(std::FILE* out, const TReportJob& job)
{
    FilePrintf(out, "KEPNAME,\"%s\"\n", job.KepName.c_str());
    FilePrintf(out, "OUTNAME,\"%s\"\n", job.OutName.c_str());
    FilePrintf(out, "PRJNAME,\"%s\"\n", job.PrjName.c_str());
    FilePrintf(out, "PAGENUMBER,%d\n", job.PageNumber);
    FilePrintf(out, "ENDLESSWIDTH,%d\n", job.EndlessWidth);
    FilePrintf(out, "ENDLESSHEIGHT,%d\n", job.EndlessHeight);
    FilePrintf(out, "SHOWREPORT,%d\n", job.ShowReport);
    FilePrintf(out, "TABLE,%s\n", job.Table.c_str());
    FilePrintf(out, "RESNAME,\"%s\"\n", job.ResName.c_str());
    std::fputs("END\n", out);
    return std::ferror(out) == 0;
}

// Up to "END" or the end of the stream; keys are compared without regard to
// case, unknown ones passed over, a value's quotes dropped. False when no
// line was read.
inline bool ReadReportJob(std::FILE* in, TReportJob& job)
{
    char buffer[2048];
    bool any = false;
    while (std::fgets(buffer, sizeof buffer, in) != nullptr) {
        TrimSpaces(buffer);
        std::string line = buffer;
        if (line.empty())
            continue;
        any = true;
        const std::size_t comma = line.find(',');
        std::string key = line.substr(0, comma);
        StringToUpper(key);
        if (key == "END")
            break;
        std::string value = comma == std::string::npos ? std::string() : line.substr(comma + 1);
        char trimmed[2048];
        TrimCopy(value.c_str(), trimmed);
        value = trimmed;
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        const auto number = [&] { return static_cast<std::int32_t>(std::atoi(value.c_str())); };
        if (key == "KEPNAME")
            job.KepName = value;
        else if (key == "OUTNAME")
            job.OutName = value;
        else if (key == "PRJNAME")
            job.PrjName = value;
        else if (key == "PAGENUMBER")
            job.PageNumber = number();
        else if (key == "ENDLESSWIDTH")
            job.EndlessWidth = number();
        else if (key == "ENDLESSHEIGHT")
            job.EndlessHeight = number();
        else if (key == "SHOWREPORT")
            job.ShowReport = number();
        else if (key == "TABLE")
            job.Table = value;
        else if (key == "RESNAME")
            job.ResName = value;
    }
    return any;
}
