// The report program of the suite: the detail table of the detail selection
// and the summary tables of the summary-tables window, told apart by the
// job's first table.
#include <cstdio>

#include "Cp1251.h"
#include "DetailPrograms.h"
#include "FileHolder.h"
#include "ReportJob.h"
#include "ReportProgram.h"

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string job = Utf8ToCp1251(argv[1]);
    TReportJob request;
    {
        CFileHolder file(std::fopen(argv[1], "rb"));
        if (file == nullptr)
            return 2;
        ReadReportJob(file.get(), request);
    }
    if (request.Table == "PODBOR")
        return RunMyrden(job);
    return RunSummaryTables(job);
}
