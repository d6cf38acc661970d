// Untrusted bytes as a fitting's strength result file, read under the
// layout its stored settings give and composed into a report; a file that
// reads is written again and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include <unistd.h>

#include "../fittings/StrengthReport.h"
#include "TextError.h"
#include "UnitTables.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

class CLengthMeasure : public TReportTextMeasure {
public:
    double TextWidth(const std::string& text, const std::string&, int) override { return double(text.size()); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool units = (InitModelUnitGroups(), true);
    (void)units;
    std::FILE* stream = std::tmpfile();
    if (stream == nullptr)
        return 0;
    std::fwrite(data, 1, size, stream);
    std::rewind(stream);
    TStrengthReportSettings inForce;
    TStrengthFileData read;
    read.Title = "kept";
    try {
        const TStrengthFileLayout layout = ReadStrengthFileLayout(stream, inForce);
        ReadStrengthFile(stream, layout, read);
        TReportPage page;
        CLengthMeasure measure;
        ComposeStrengthReport(read, read.Stored, {}, measure, std::tm{}, page);
        std::FILE* again = std::tmpfile();
        WriteStrengthFile(again, read, layout);
        std::rewind(again);
        TStrengthFileData back;
        ReadStrengthFile(again, layout, back);
        std::fclose(again);
        Check(back.Title == read.Title && back.Rows.size() == read.Rows.size() &&
              back.Blocks.size() == read.Blocks.size() && back.Actions.size() == read.Actions.size());
    } catch (const CTextError&) {
        Check(read.Title == "kept");
    }
    std::fclose(stream);
    return 0;
}
