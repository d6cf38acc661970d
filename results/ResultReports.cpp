// The plain-text tables of displacements, end forces and stresses that the
// pipeline view writes for the result it shows; the same for every analysis.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "NormTable.h"
#include "NumberFields.h"
#include "Pipeline.h"
#include "ResAsStac.h"
#include "SuperElement.h"
#include "TextTools.h"

namespace {

const char RunSeparator[] =
    " :::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::\n\n";

const char LocalAxesNote[] =
    "\t   +------ Примечание:  направление осей в локальной системе -----+\n"
    "\t   +- Элемент -+------ X' ------+------ Y' ------+----- Z' -------+\n"
    "\t   | прямолин. | в плоскости поперечного сечения |     по оси     |\n"
    "\t   | криволин. | из плоск. гиба | в плоск. гиба  |      трубы     |\n"
    "\t   +-----------+----------------+----------------+----------------+\n";

// Two 32-bit numbers with signs, the dash and the terminator take at most 24 characters, so the
// buffer holds any pair of nodes.
std::string NodePair(const TSuperElement& run, int width)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d-%d", run.GetStartNode(), run.GetEndNode());
    return CenterText(text, width);
}

// Turns a missing pipeline or a norm without a name into an empty string, because the result goes
// straight into a %s field.
const char* BranchName(const TPipeline* pipeline)
{
    const char* name = pipeline != nullptr ? GetNormBranchName(pipeline->NormCode) : nullptr;
    return name != nullptr ? name : "";
}

// Both head lines of a run; indent is the stress report's extra tab.
void WriteRunHead(std::FILE* out, const TPipeline* pipeline, const TSuperElement& run, const char* title,
                  const char* indent)
{
    std::fputs(RunSeparator, out);
    FilePrintf(out, "\t   %sРезультаты расчета по %s.\n", indent, BranchName(pipeline));
    FilePrintf(out, "\t   %s%s. Участок   %d-%d (%d)\n", indent, title, run.GetStartNode(), run.GetEndNode(),
               run.GetNumber());
}

// Three forces or translations, then three moments or rotations, each field
// closed by a bar.
void WriteSix(std::FILE* out, const float v[6], int wLinear, int dLinear, int wAngular, int dAngular)
{
    // The first three values use the linear width and decimals, the last three the angular ones.
    // Both must agree with the column widths in the caller's head lines, which are fixed text.
    for (int k = 0; k < 6; ++k) {
        if (k < 3)
            WriteFixed(out, wLinear, dLinear, v[k]);
        else
            WriteFixed(out, wAngular, dAngular, v[k]);
        std::fputs(k < 5 ? "|" : "|\n", out);
    }
}

// Overwrites the six values in place, so the caller passes a copy and the stored results stay in
// their own axes.
void ToFrame(float v[6], const CVector3D& e1, const CVector3D& e2, const CVector3D& e3)
{
    ToLocalSixValues(v, e1, e2, e3);
}

} // namespace

// Writes one table per run in two passes: the first collects the rows and turns them into the
// requested axes, the second prints them. The split is needed because the number of decimals
// depends on all rows of the run. Stored displacements are used as they are for the global table
// and turned per point for the local one.
void TResAsStac::WriteDisplacementReport(const char* path, const TResultSelector& item, bool global)
{
    // Binary mode keeps each "\n" a single line feed on Windows too. A null path or a file that
    // cannot be opened ends the call without a message.
    std::FILE* out = path != nullptr ? std::fopen(Cp1251ToUtf8(path).c_str(), "wb") : nullptr;
    if (out == nullptr)
        return;
    char caption[ItemNameSize] = "";
    const char* title = GetDisplacementItemName(item, caption, true);
    if (title == nullptr)
        title = "";
    // The 15 characters are part of the table's geometry: with two dashes on either side they make
    // 19, the width of two angular columns of 9 and the bar between them.
    const std::string footer = CenterText(AnalysisKindLabel, 15);
    for (const TRunResult& record : RunResults) {
        // A record without a run has neither nodes nor axes to print, so it gets no table at all.
        if (record.Run == nullptr)
            continue;
        const TSuperElement& run = *record.Run;
        WriteRunHead(out, GetPipeline(), run, title, "");
        const std::string pair = NodePair(run, 10);
        if (global)
            FilePrintf(out, "\t   + %s ------------- Перемещения в глобальной СК --------+\n", pair.c_str());
        else
            FilePrintf(out, "\t   + %s ------------- Перемещения в локальной СК ---------+\n", pair.c_str());
        std::fputs("\t   |  N  |       линейные, мм       |        угловые, рад         |\n", out);
        if (global)
            std::fputs("\t   + сеч.+--- X --+--- Y --+--- Z --+--- X ---+--- Y ---+--- Z ---+\n", out);
        else
            std::fputs("\t   + сеч.+-- X' --+-- Y' --+-- Z' --+--- X' --+--- Y' --+--- Z' --+\n", out);

        // The printed points in the table's axes; the arc start and end
        // points of an elbow are left out.
        struct TLine {
            std::int32_t Section;
            bool Middle;
            float Values[6];
        };
        std::vector<TLine> lines;
        bool coarse = false;
        // Bounded by both the point count and the stored displacements, so a record holding fewer
        // values than points is read only as far as it goes.
        for (std::int32_t p = 0; p < record.PointCount && static_cast<std::size_t>(p) < record.Displacements.size();
             ++p) {
            std::int32_t sub = 0;
            const std::int32_t s = run.SectionOfResultPoint(p, sub);
            // sub tells where in an elbow the point lies: 2 is the middle, which gets a row of its
            // own, while 1 and 3 are the arc's ends. A negative section means the point belongs to
            // none.
            if (s < 0 || sub == 1 || sub == 3)
                continue;
            TLine line{s, sub == 2, {}};
            std::copy(record.Displacements[static_cast<std::size_t>(p)].Values,
                      record.Displacements[static_cast<std::size_t>(p)].Values + 6, line.Values);
            if (!global) {
                CVector3D e1, e2, e3;
                // The complement asks for the axes at the elbow's middle instead of at the section
                // itself: section 3 is passed as -4. Unlike a minus sign it also works for section
                // 0, which becomes -1.
                run.GetSectionAxes(sub == 2 ? ~s : s, e1, e2, e3, 0.0f);
                ToFrame(line.Values, e1, e2, e3);
            }
            // Looks at the translations only, after any turn into local axes, so the choice
            // follows the numbers that are printed. One row is enough to set it for the whole run,
            // which keeps the column uniform.
            for (int k = 0; k < 3; ++k)
                if (std::fabs(line.Values[k]) > 0.011f)
                    coarse = true;
            lines.push_back(line);
        }
        const int d = coarse ? 1 : 2;
        for (const TLine& line : lines) {
            if (line.Middle)
                std::fputs("\t   | гиб |", out);
            else
                FilePrintf(out, "\t   |%4d |", line.Section);
            WriteSix(out, line.Values, 8, d, 9, 5);
        }
        FilePrintf(out, "\t   +-----+--------+--------+--------+---------+--%s--+\n", footer.c_str());
        if (!global)
            std::fputs(LocalAxesNote, out);
        std::fputs("\n", out);
    }
    std::fclose(out);
}

// Follows the same two passes as the displacement table, but over elements instead of points. Each
// element gives two printed rows, the six values at its start and the six at its end, and only the
// first row carries the label.
void TResAsStac::WriteForceReport(const char* path, const TResultSelector& item, bool global)
{
    std::FILE* out = path != nullptr ? std::fopen(Cp1251ToUtf8(path).c_str(), "wb") : nullptr;
    if (out == nullptr)
        return;
    char caption[ItemNameSize] = "";
    const char* title = GetDisplacementItemName(item, caption, true);
    if (title == nullptr)
        title = "";
    const std::string footer = CenterText(AnalysisKindLabel, 15);
    for (const TRunResult& record : RunResults) {
        if (record.Run == nullptr)
            continue;
        const TSuperElement& run = *record.Run;
        WriteRunHead(out, GetPipeline(), run, title, "");
        const std::string pair = NodePair(run, 10);
        if (global)
            FilePrintf(out, "\t   + %s ------- Усилия и моменты в глобальной СК ---------+\n", pair.c_str());
        else
            FilePrintf(out, "\t   + %s -------- Усилия и моменты в локальной СК ---------+\n", pair.c_str());
        std::fputs("\t   |    N   |        усилия, кН        |       моменты, кН/м      |\n", out);
        if (global)
            std::fputs("\t   +  эл-т  +-- Px --+-- Py --+-- Pz --+-- Mx --+-- My --+-- Mz --+\n", out);
        else
            std::fputs("\t   +  эл-т  +-- Nx' -+-- Ny' -+-- Nz' -+-- Mx' -+-- My' -+-- Mz' -+\n", out);

        struct TLine {
            std::string Label;
            float Start[6];
            float End[6];
        };
        std::vector<TLine> lines;
        float largestMoment = 0.0f;
        // A run with fewer than two points has no element to show; its head and closing line are
        // still written around an empty table.
        if (record.PointCount >= 2) {
            for (const TElementResult& element : record.Elements) {
                std::int32_t sub = 0;
                // The element's index is looked up as a result point, so section and sub describe
                // that point. An ordinary one at section 4 is labelled "4-5", one at an elbow's
                // middle "гиб", and those at the arc's ends are left out.
                const std::int32_t s = run.SectionOfResultPoint(element.Index, sub);
                if (s < 0 || sub == 1 || sub == 3)
                    continue;
                TLine line;
                if (sub == 2) {
                    line.Label = CenterText("гиб", 8);
                } else {
                    char text[32];
                    std::snprintf(text, sizeof text, "%d-%d", s, s + 1);
                    line.Label = CenterText(text, 8);
                }
                std::copy(element.StartForces, element.StartForces + 6, line.Start);
                std::copy(element.EndForces, element.EndForces + 6, line.End);
                if (!global) {
                    CVector3D e1, e2, e3;
                    // Each end is turned with its own axes, since along a bend the directions at
                    // the start and at the end differ. Using one set for both would mix the
                    // components at the other end.
                    element.GetAxes(0, e1, e2, e3);
                    ToFrame(line.Start, e1, e2, e3);
                    element.GetAxes(1, e1, e2, e3);
                    ToFrame(line.End, e1, e2, e3);
                }
                // Indices 3 to 5 are the moments. They are compared after the turn, so the maximum
                // belongs to the printed components, and it covers both ends of every listed
                // element.
                for (int k = 3; k < 6; ++k)
                    largestMoment = std::max({largestMoment, std::fabs(line.Start[k]), std::fabs(line.End[k])});
                lines.push_back(line);
            }
        }
        // Chosen once for the run, after all its rows are known, so that every moment in the table
        // has the same number of decimals.
        const int dm = largestMoment > 10.0f ? 3 : 1;
        for (const TLine& line : lines) {
            FilePrintf(out, "\t   |%s|", line.Label.c_str());
            WriteSix(out, line.Start, 8, 2, 8, dm);
            std::fputs("\t   |        |", out);
            WriteSix(out, line.End, 8, 2, 8, dm);
        }
        // Here the label and two dashes make 17 characters, the width of the last two columns of 8
        // with their bar.
        FilePrintf(out, "\t   +--------+--------+--------+--------+--------+%s--+\n", footer.c_str());
        if (!global)
            std::fputs(LocalAxesNote, out);
        std::fputs("\n", out);
    }
    std::fclose(out);
}

// Prints the stress and the allowable at both ends of each element. These are single values
// without direction, so there is no choice of axes, and the decimals are fixed, so one pass is
// enough.
void TResAsStac::WriteStressReport(const char* path, const TResultSelector& item)
{
    std::FILE* out = path != nullptr ? std::fopen(Cp1251ToUtf8(path).c_str(), "wb") : nullptr;
    if (out == nullptr)
        return;
    char caption[ItemNameSize] = "";
    const char* title = GetDisplacementItemName(item, caption, true);
    if (title == nullptr)
        title = "";
    const std::string footer = CenterText(AnalysisKindLabel, 15);
    for (const TRunResult& record : RunResults) {
        if (record.Run == nullptr)
            continue;
        const TSuperElement& run = *record.Run;
        WriteRunHead(out, GetPipeline(), run, title, "\t   ");
        FilePrintf(out, "\t   \t   +- %s -+-------------------------+\n", NodePair(run, 8).c_str());
        std::fputs("\t   \t   |    эл-т    |     Напряжения, МПа     |\n", out);
        std::fputs("\t   \t   +------------+--- прив. --+--- доп. ---+\n", out);
        for (std::size_t i = 0; i < record.Elements.size(); ++i) {
            const TElementResult& element = record.Elements[i];
            char text[40];
            // Rows are numbered by the element's position in the record, so the first is "0-1".
            // Unlike the force table, no element is skipped and elbow parts take numbers too, so
            // the labels of the two tables need not match.
            std::snprintf(text, sizeof text, " %d-%d", static_cast<int>(i), static_cast<int>(i) + 1);
            FilePrintf(out, "                   |%s|", CenterText(text, 12).c_str());
            WriteFixed(out, 12, 2, element.StartStress);
            std::fputs("|", out);
            WriteAllowableField(out, 12, 2, element.StartAllowable);
            std::fputs("|\n                   |            |", out);
            WriteFixed(out, 12, 2, element.EndStress);
            std::fputs("|", out);
            WriteAllowableField(out, 12, 2, element.EndAllowable);
            std::fputs("|\n", out);
        }
        // Eight dashes, the label of 15 and two more dashes give 25, the two columns of 12 and
        // their bar.
        FilePrintf(out, "\t   \t   +------------+--------%s--+\n\n", footer.c_str());
    }
    std::fputs("\n\n", out);
    std::fclose(out);
}
