// Two text outputs of the static results: the tables at one section, and
// one displacement, force or stress item of the whole model as plain text.
#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "Cp1251.h"
#include "NumberFields.h"
#include "PathNames.h"
#include "Pipeline.h"
#include "ResStac.h"
#include "SuperElement.h"
#include "TextTools.h"

namespace {

// The table is 61 characters wide inside its borders: 3 for the axis label, two columns of 28 and
// the two bars between them. The same 61 is handed to CenterText for the headings, so the three
// must change together.
const char SectionRule[] = "+-------------------------------------------------------------+\n";
const char TableRule[] = "+---+----------------------------+----------------------------+\n";
// 180 / pi. A stored rotation of 0.01 comes out as 0.57296 degrees.
constexpr double RadiansToDegrees = 57.29577951308232;

// A stat that fails for whatever reason counts as "not there", and a directory of that name counts
// as there. The path arrives in code page 1251 and is recoded for the system call, just as for
// fopen.
bool FileExists(const char* path)
{
    struct stat info {};
    return ::stat(Cp1251ToUtf8(path).c_str(), &info) == 0;
}

// Finishes a row whose axis label the caller has already written. Three fields of 8 with a space
// after each, plus one leading space, fill a 28-character column. Only the second triple is
// converted to degrees.
void WriteTriples(std::FILE* out, const CVector3D& t, const CVector3D& r)
{
    for (const float v : {t.x, t.y, t.z}) {
        WriteFixed(out, 8, 2, v);
        std::fputs(" ", out);
    }
    std::fputs("| ", out);
    for (const float v : {r.x, r.y, r.z}) {
        WriteFixed(out, 8, 5, v * RadiansToDegrees);
        std::fputs(" ", out);
    }
    std::fputs("|\n", out);
}

} // namespace

// Appends to the report, so repeated calls for different sections build up one file. A null name
// or a file that can't be opened ends the call silently.
void TResStac::WriteRunReport(const char* fileName, const TSuperElement* run, std::int32_t section)
{
    if (fileName == nullptr)
        return;
    // Must be asked before fopen: append mode creates the file, and a new one would then look like
    // an old one and begin with a blank line.
    const bool existed = FileExists(fileName);
    std::FILE* out = std::fopen(Cp1251ToUtf8(fileName).c_str(), "ab");
    if (out == nullptr)
        return;
    if (existed)
        std::fputs("\n", out);
    FilePrintf(out, "%s\n\n", CenterText("РЕЗУЛЬТАТЫ ДЛЯ ВЫБРАННОГО СЕЧЕНИЯ", 69).c_str());
    WriteSectionTables(out, run, section);
    std::fclose(out);
}

// A section number that is zero or more means the section itself. A negative one is the bitwise
// complement of an elbow's section and asks for result position 2 there.
void TResStac::WriteSectionTables(std::FILE* out, const TSuperElement* run, std::int32_t section)
{
    if (out == nullptr || run == nullptr)
        return;
    // The complement leaves room for section 0, which a minus sign could not mark: -1 gives 0 and
    // -4 gives 3.
    const std::int32_t start = section >= 0 ? section : ~section;
    if (start >= run->GetSectionCount())
        return;
    char text[160];
    if (section >= 0)
        std::snprintf(text, sizeof text, "Участок № %d (%d - %d), cечение %d", run->GetNumber(),
                      run->GetStartNode(), run->GetEndNode(), section);
    else
        std::snprintf(text, sizeof text, "Участок № %d (%d - %d), cечение %d (отвод)", run->GetNumber(),
                      run->GetStartNode(), run->GetEndNode(), start);
    const std::string label = CenterText(text, 61);
    const std::int32_t point = section >= 0 ? run->ResultPointOfSection(section, 0) : run->ResultPointOfSection(start, 2);
    const TRunResult* record = FindRunRecordOf(run);
    // The point is checked once, before the stages are read. The loop indexes with it again after
    // each read, so reading a stage must not shorten Displacements.
    if (record == nullptr || point < 0 || static_cast<std::size_t>(point) >= record->Displacements.size())
        return;
    CVector3D e1, e2, e3;
    // Takes the section code as given, negative ones included, while the point lookup above needed
    // it decoded.
    run->GetSectionAxesAt(section, e1, e2, e3);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(DisplacementStages.size()); ++i) {
        char caption[ItemNameSize] = "";
        const TResultSelector item{0, i, -1, 0};
        // A stage without a caption gets no table.
        if (GetDisplacementItemName(item, caption, false) == nullptr)
            continue;
        // Each read refills the run records with one stage, so the values have to be taken after
        // it and printed before the next pass.
        ReadDisplacements(item);
        const float* v = record->Displacements[static_cast<std::size_t>(point)].Values;
        const CVector3D t(v[0], v[1], v[2]);
        const CVector3D r(v[3], v[4], v[5]);
        std::string head = "Перемещения. ";
        head += caption;
        std::fputs(SectionRule, out);
        FilePrintf(out, "|%s|\n", label.c_str());
        std::fputs(SectionRule, out);
        FilePrintf(out, "|%s|\n", CenterText(head.c_str(), 61).c_str());
        std::fputs(TableRule, out);
        std::fputs("|СК |          Линейные, мм      |         Угловые, град      |\n", out);
        std::fputs(TableRule, out);
        std::fputs("|ГСК| ", out);
        WriteTriples(out, t, r);
        std::fputs("|ЛСК| ", out);
        // Rotations are turned into the local axes as an ordinary vector, with the same three axes
        // as the translations.
        WriteTriples(out, ToLocalVector(t, e1, e2, e3), ToLocalVector(r, e1, e2, e3));
        std::fputs(TableRule, out);
    }
}

// Three lines open every export: the release number, the caption and the number of run records. A
// missing caption still gives an empty line, so the count stays on the third line.
void TResStac::WriteExportHead(std::FILE* out, const char* caption) const
{
    FilePrintf(out, "%d\n", ProgramRelease);
    FilePrintf(out, "%s\n", caption != nullptr ? caption : "");
    FilePrintf(out, "%5d\n", static_cast<int>(RunResults.size()));
}

// Walks the result points run by run and leaves the text of each point to the callback. It passes
// the run record index, a counter that restarts at 0 in every run, the section code and the point
// index.
template <class Line>
void TResStac::ExportPoints(std::FILE* out, Line line) const
{
    for (std::size_t r = 0; r < RunResults.size(); ++r) {
        const TSuperElement* run = RunResults[r].Run;
        if (run == nullptr)
            continue;
        // An elbow adds one to the count in the run's heading: 10 sections, 2 of them elbows, are
        // announced as 12.
        std::int32_t elbows = 0;
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if (run->IsElbowAt(i))
                ++elbows;
        FilePrintf(out, "%5d %5d %5d %5d\n", run->GetNumber(), run->GetStartNode(), run->GetEndNode(),
                   run->GetSectionCount() + elbows);
        std::int32_t p = RunValueNotGiven, n = 0, q = 0, counter = 0;
        CVector3D position;
        // The starting value of p tells the iterator that no point has been visited yet. A run
        // without sections never reaches it.
        while (run->GetSectionCount() > 0 && run->NextResultPointPos(2, p, n, q, position))
            line(static_cast<std::int32_t>(r), counter++, p, n);
    }
}

void TResStac::ExportDisplacements(std::FILE* out, std::int32_t item)
{
    if (out == nullptr)
        return;
    const TResultSelector selector{0, item, -1, 0};
    // Has to come before ExportPoints, whose callback takes the values from what was read last.
    ReadDisplacements(selector);
    char caption[ItemNameSize] = "";
    WriteExportHead(out, GetDisplacementItemName(selector, caption, false));
    ExportPoints(out, [&](std::int32_t r, std::int32_t counter, std::int32_t section, std::int32_t point) {
        // A point without values is printed from a default record instead of being dropped, so the
        // counter column has no gaps. Rotations go out as stored, without the conversion to
        // degrees used in the section tables.
        const TSixValues* values = GetPointDisplacement(r, point);
        const TSixValues zero;
        const float* v = (values != nullptr ? values : &zero)->Values;
        FilePrintf(out, "%5d %5d %6.3f %6.3f %6.3f %8.5f %8.5f %8.5f\n", counter, section, v[0], v[1], v[2], v[3],
                   v[4], v[5]);
    });
}

void TResStac::ExportForces(std::FILE* out, std::int32_t item)
{
    if (out == nullptr)
        return;
    const TResultSelector selector{0, item, -1, 0};
    ReadForces(selector);
    char caption[ItemNameSize] = "";
    WriteExportHead(out, GetForceItemName(selector, caption, false));
    ExportPoints(out, [&](std::int32_t r, std::int32_t counter, std::int32_t section, std::int32_t point) {
        // Both arrays start at zero, so whatever the call leaves unfilled prints as 0. Only the
        // left side is written.
        float left[6] = {}, right[6] = {};
        GetSectionEndForces(r, point, left, right);
        FilePrintf(out, "%5d %5d %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f\n", counter, section, left[0], left[1], left[2],
                   left[3], left[4], left[5]);
    });
}

void TResStac::ExportStresses(std::FILE* out, std::int32_t item, std::int32_t sub)
{
    if (out == nullptr)
        return;
    // Unlike the other two exports, the selector also carries a sub-item, which takes part in both
    // the reading and the caption.
    const TResultSelector selector{0, item, sub, 0};
    ReadStresses(selector);
    char caption[ItemNameSize] = "";
    WriteExportHead(out, GetStressItemName(selector, caption, false));
    ExportPoints(out, [&](std::int32_t r, std::int32_t counter, std::int32_t section, std::int32_t point) {
        float left[2] = {}, right[2] = {};
        GetPointStressPairs(r, point, left, right);
        FilePrintf(out, "%5d %5d %6.2f %6.2f\n", counter, section, left[0], left[1]);
    });
}
