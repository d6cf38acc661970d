// Untrusted bytes as a text file of the action table editors: records of one
// to four numbers, or lines of fields. Every row has the table's cells, and a
// table written and read again stays as it is once its numbers have been
// through the file once.
#include <cstddef>
#include <cstdint>
#include <string>

#include <unistd.h>

#include "../analysis/ActionTable.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzStream input(data, size, "action-table");
    const int fields = size > 0 ? 1 + data[0] % 4 : 2;
    TActionRows rows;
    FuzzCheck(ReadRecordFile(input.Path.c_str(), fields, rows));
    for (const auto& row : rows)
        FuzzCheck(static_cast<int>(row.size()) == fields);

    static const std::string path = FuzzScratchFile("table");
    TActionRows once, twice;
    FuzzCheck(WriteRecordFile(path.c_str(), rows, "%12g", " ", fields));
    FuzzCheck(ReadRecordFile(path.c_str(), fields, once));
    FuzzCheck(once.size() == rows.size());
    FuzzCheck(WriteRecordFile(path.c_str(), once, "%12g", " ", fields));
    FuzzCheck(ReadRecordFile(path.c_str(), fields, twice));
    FuzzCheck(twice == once);

    TActionRows lines;
    FuzzCheck(ReadFieldLineFile(input.Path.c_str(), 7, lines));
    for (const auto& row : lines)
        FuzzCheck(row.size() == 7);
    FuzzCheck(WriteRecordFile(path.c_str(), lines, "%f", " ", 7));
    TActionRows back;
    FuzzCheck(ReadFieldLineFile(path.c_str(), 7, back));
    FuzzCheck(back.size() == lines.size());
    ::unlink(path.c_str());
    return 0;
}
