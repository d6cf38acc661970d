/*
 * Takes a command line of key and value pairs and either hands it to LurkamImport or draws the run
 * axes of a project. The export loads the project, has each run recompute its points, and writes
 * each pair of neighbouring sections as one DXF line, turned by the orientation matrix. Arguments,
 * format and orientation are checked before the project is read, and the target is opened last, so
 * a refused command leaves an existing target as it was.
 */
#include "DxfDrawing.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "Cp1251.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TextTools.h"

bool TDrawingOrientation::Parse(const std::string& text)
{
    // The numbers are gathered here and copied to M only once the whole text is accepted, so a
    // refused text leaves the matrix unchanged. from_chars skips no blanks and takes no leading
    // plus: "1, 0,..." fails at its second number. It does read "inf" and "nan", hence the
    // isfinite test.
    double values[9];
    const char* cursor = text.data();
    const char* const end = text.data() + text.size();
    for (int i = 0; i < 9; ++i) {
        const auto [next, error] = std::from_chars(cursor, end, values[i]);
        if (error != std::errc() || !std::isfinite(values[i]))
            return false;
        cursor = next;
        if (i < 8) {
            if (cursor == end || *cursor != ',')
                return false;
            ++cursor;
        }
    }
    if (cursor != end)
        return false;
    std::memcpy(M, values, sizeof M);
    return true;
}

namespace {

void WritePoint(std::FILE* file, int first, const double* m, const CVector3D& p)
{
    // Row r gives coordinate r under group code first + 10 r: 10, 20, 30 for a line's start, 11,
    // 21, 31 for its end. With the rows 0,-1,0 / 1,0,0 / 0,0,1 the point (5, 2, 0) is written as
    // (-2, 5, 0).
    for (int row = 0; row < 3; ++row) {
        const double value = m[3 * row] * p.x + m[3 * row + 1] * p.y + m[3 * row + 2] * p.z;
        FilePrintf(file, "%d\n%.6f\n", first + 10 * row, value);
    }
}

} // namespace

bool WriteDxfDrawing(const TPipeline& pipeline, const TDrawingOrientation& orientation, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        return false;
    FilePrintf(file, "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n");
    for (const TSuperElement* run : pipeline.GetRuns()) {
        // A run of n sections gives n - 1 lines; one with fewer than two gives none.
        for (std::int32_t i = 0; i + 1 < run->GetSectionCount(); ++i) {
            FilePrintf(file, "0\nLINE\n8\nRUN%d\n", run->GetNumber());
            WritePoint(file, 10, orientation.M, run->GetSection(i)->Coordinates);
            WritePoint(file, 11, orientation.M, run->GetSection(i + 1)->Coordinates);
        }
    }
    FilePrintf(file, "0\nENDSEC\n0\nEOF\n");
    // The stream's error flag has to be read before fclose. The close comes first in the condition
    // so that it happens even after a failed write, and its own result counts because it flushes
    // the last buffered output.
    const bool written = std::ferror(file) == 0;
    return std::fclose(file) == 0 && written;
}

int LurkamMain(int argc, char** argv)
{
    TLurkamArguments args;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "-filename") {
            args.Files.push_back(value);
            continue;
        }
        std::string* slot = key == "-mode" ? &args.Mode
                            : key == "-file" ? &args.Format
                            : key == "-kepname" ? &args.Project
                            : key == "-msgname" ? &args.Messages
                            : key == "-eps" ? &args.Eps
                            : key == "-cfiles" ? &args.FileCount
                            : key == "-dsc" ? &args.Dsc
                                            : nullptr;
        if (slot == nullptr) {
            std::fprintf(stderr, "Lurkam: unknown argument %s\n", argv[i]);
            return 1;
        }
        *slot = value;
    }
    if (args.Mode == "import")
        return LurkamImport(args);
    const std::string format = args.Format, project = args.Project, dsc = args.Dsc;
    // The export writes one drawing: none or several "-filename" leave the target empty, which is
    // refused below.
    const std::string target = args.Files.size() == 1 ? args.Files[0] : std::string();
    if (args.Mode != "export" || target.empty() || project.empty()) {
        std::fprintf(stderr, "Lurkam: -mode export -file F -filename TARGET -kepname PROJECT [-dsc M]\n");
        return 1;
    }
    if (format == "gux" || format == "cii") {
        std::fprintf(stderr, "Lurkam: the %s export is not built\n", format.c_str());
        return 2;
    }
    if (format != "dxf") {
        std::fprintf(stderr, "Lurkam: unknown format %s\n", format.c_str());
        return 1;
    }
    TDrawingOrientation orientation;
    // Without "-dsc" the identity matrix stays.
    if (!dsc.empty() && !orientation.Parse(dsc)) {
        std::fprintf(stderr, "Lurkam: bad orientation %s\n", dsc.c_str());
        return 1;
    }
    TPipeline pipeline;
    try {
        pipeline.LoadFromFile(Utf8ToCp1251(project).c_str());
    } catch (const CTextError& error) {
        std::fprintf(stderr, "Lurkam: %s\n", Cp1251ToUtf8(error.Text()).c_str());
        return 1;
    }
    // The file keeps increments; the points follow from them.
    for (TSuperElement* run : pipeline.GetRuns())
        run->UpdateGeometry();
    if (!WriteDxfDrawing(pipeline, orientation, target)) {
        std::fprintf(stderr, "Lurkam: cannot write %s\n", target.c_str());
        return 1;
    }
    return 0;
}
