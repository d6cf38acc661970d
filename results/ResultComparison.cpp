/*
 * Compares two sets of static results for one model and writes a detailed report together with a
 * summary of the largest differences. CompareStaticResults builds both result objects from the
 * same document, then takes displacements, forces, stresses, support loads and spring data in that
 * order. Within a step both objects read the same item, the stage numbers are checked, and the
 * values are compared before the next item is read. RelativeDifference supplies the percentages,
 * TComparison decides which of them become lines, and TLargest carries the maxima to the summary.
 * RunCompareStaticBatch is the command-line entry, turning arguments and exceptions into a return
 * code.
 */
#include "ResultComparison.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "FileHolder.h"
#include "FileBlocks.h"
#include "Node.h"
#include "NumberFields.h"
#include "NumberValidation.h"
#include "PathNames.h"
#include "PipelineDoc.h"
#include "Prug.h"
#include "ResStac.h"
#include "Section.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"
#include "TextTools.h"
#include "UpOpor.h"

// Difference in percent of the smaller magnitude, so swapping the arguments gives the same result:
// 80 against 100 gives 25 either way. Opposite signs go above 100: -2 against 2 gives 200.
float RelativeDifference(float a, float b)
{
    const float fa = std::fabs(a);
    const float fb = std::fabs(b);
    // Two values this close to zero count as equal; otherwise 0.000002 against 0.000008 would be
    // reported as 300 percent.
    if (fa <= 0.00001f && fb <= 0.00001f)
        return 0.0f;
    const float m = std::min(fa, fb);
    // Guards the division. An exact zero against a larger value gives a flat 100 whatever that
    // value is, while a small non-zero one is not capped: 0.001 against 1 gives 99900.
    if (m == 0.0f)
        return 100.0f;
    return std::fabs((a - b) / m * 100.0f);
}

namespace {

// Both label tables are indexed by the component number, so their order has to follow the order of
// the six values in the records.
const char* const PointLabels[6] = {"Dx", "Dy", "Dz", "Rx", "Ry", "Rz"};
const char* const ForceLabels[6] = {"Px", "Py", "Pz", "Mx", "My", "Mz"};

// The largest difference of one quantity with what the summary shows of it.
struct TLargest {
    // Starts below any real difference, so that a first comparison with difference 0 is still
    // recorded with its values and place.
    float Difference = -1.0f;
    float Old = 0.0f;
    float New = 0.0f;
    std::string Label;
    // Support comparisons fill Run and Place and leave Label empty, building the text only for the
    // summary. For supports at nodes Run holds the node number.
    std::int32_t Run = 0;
    std::int32_t Place = 0;

    void Keep(float d, float a, float b, std::string label, std::int32_t run = 0, std::int32_t place = 0)
    {
        // On equal differences the first one met stays, so the summary names the earliest place in
        // run order.
        if (d <= Difference)
            return;
        Difference = d;
        Old = a;
        New = b;
        Label = std::move(label);
        Run = run;
        Place = place;
    }
};

// Formats with fewer than three placeholders are fine, since printf ignores surplus arguments.
// Text beyond 159 characters is cut off by snprintf.
std::string Format(const char* format, int a, int b = 0, int c = 0)
{
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// Output streams and filter settings shared by the steps of a comparison. The streams are
// borrowed: whoever opened them closes them and must keep them open while this object is in use.
class TComparison {
public:
    TComparison(std::FILE* report, std::FILE* summary, float threshold, bool onlyAbove)
        : Report(report), Summary(summary), Threshold(threshold), OnlyAbove(onlyAbove)
    {
    }

    // Decides whether a difference gets a line at all. With OnlyAbove set and a threshold of 5, a
    // difference of 5 is left out and 5.1 is written; without OnlyAbove even a zero difference is
    // written.
    bool Due(float d) const { return !OnlyAbove || d > Threshold; }

    // Old, new and the difference; a difference below the threshold (at or
    // below it with atOrBelow) is shown as 0.
    void Values(std::FILE* out, float a, float b, float d, bool atOrBelow = false) const
    {
        WriteGeneral(out, 20, 6, a);
        WriteGeneral(out, 20, 6, b);
        // At a threshold of 5, a difference of exactly 5 prints as 5, or as 0 with atOrBelow. This
        // matters for lines written without OnlyAbove, because with it Due has already dropped
        // everything up to the threshold.
        const bool hidden = atOrBelow ? d <= Threshold : d < Threshold;
        WriteGeneral(out, 15, 6, hidden ? 0.0 : d);
    }
    void Line(std::FILE* out, const std::string& label, float a, float b, float d, bool atOrBelow = false) const
    {
        std::fputs(label.c_str(), out);
        Values(out, a, b, d, atOrBelow);
        std::fputs("\n", out);
    }
    // The text goes into the report before the exception is raised, so the report itself shows why
    // it ends early.
    void Fail(const char* text) const
    {
        FilePrintf(Report, "%s\n", text);
        ThrowText(text);
    }

    std::FILE* Report;
    std::FILE* Summary;
    float Threshold;
    bool OnlyAbove;
};

// Writes the head of a block once, before its first line.
class TBlockHead {
public:
    explicit TBlockHead(std::FILE* out) : Out(out) {}
    template <class Write> void Before(Write write)
    {
        if (!Written)
            write(Out);
        Written = true;
    }
    void Reset() { Written = false; }
    bool IsWritten() const { return Written; }

private:
    std::FILE* Out;
    bool Written = false;
};

// An index past the end gives -1 instead of failing, so lists of different length show up as a
// stage mismatch: with stages {1, 2} against {1}, index 1 compares 2 with -1.
std::int32_t StageAt(const std::vector<std::int32_t>& stages, std::int32_t i)
{
    return i >= 0 && static_cast<std::size_t>(i) < stages.size() ? stages[static_cast<std::size_t>(i)] : -1;
}

// Building a std::string from a null pointer is undefined, so a missing name becomes an empty
// caption. The string also holds its own copy, independent of the caller's name buffer.
std::string Caption(char* name)
{
    return name != nullptr ? std::string(name) : std::string();
}

// The older results set the number of items, and runs and points are walked only as far as both
// sides have them. A differing stage number ends the whole comparison through Fail, since values
// of different stages cannot be set against each other.
void CompareDisplacements(TComparison& c, TResStac& older, TResStac& newer)
{
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(older.DisplacementStages.size()); ++i) {
        const TResultSelector item{0, i, -1, 0};
        older.ReadDisplacements(item);
        newer.ReadDisplacements(item);
        if (StageAt(older.DisplacementStages, i) != StageAt(newer.DisplacementStages, i))
            c.Fail("НЕСОВПАДЕНИЕ НОМЕРОВ ЭТАПОВ ДЛЯ ПЕРЕМЕЩЕНИЙ");
        char buffer[ItemNameSize] = "";
        const std::string caption = Caption(older.GetDisplacementItemName(item, buffer, false));
        TLargest largest[6];
        for (std::size_t r = 0; r < older.RunResults.size() && r < newer.RunResults.size(); ++r) {
            const TRunResult& a = older.RunResults[r];
            const TRunResult& b = newer.RunResults[r];
            if (a.Run == nullptr)
                continue;
            // Created inside the run loop, so each run with a due difference gets its own heading
            // with number and end nodes.
            TBlockHead head(c.Report);
            const std::size_t points = std::min(a.Displacements.size(), b.Displacements.size());
            for (std::size_t j = 0; j < points; ++j) {
                std::int32_t k = 0;
                // The point index is turned into a section number and a position k at that
                // section. Both serve only the label here: points with any k are compared, unlike
                // in the force and stress steps.
                const std::int32_t s = a.Run->SectionOfResultPoint(static_cast<std::int32_t>(j), k);
                const std::string label =
                    Format(k > 0 ? "Участок №%d(%d)г. " : "Участок №%d(%d).  ", a.Run->GetNumber(), s);
                bool lineWritten = false;
                for (int comp = 0; comp < 6; ++comp) {
                    const float va = a.Displacements[j].Values[comp];
                    const float vb = b.Displacements[j].Values[comp];
                    const float d = RelativeDifference(va, vb);
                    // Kept before the Due filter, with the full label, so the maximum is known
                    // even when the report shows no line for it.
                    largest[comp].Keep(d, va, vb, label + PointLabels[comp]);
                    if (!c.Due(d))
                        continue;
                    head.Before([&](std::FILE* out) {
                        FilePrintf(out, "\nПЕРЕМЕЩЕНИЯ УЧАСТОК №%d (%d-%d)\n", a.Run->GetNumber(),
                                   a.Run->GetStartNode(), a.Run->GetEndNode());
                        FilePrintf(out, "%s\n", caption.c_str());
                        // Written with fputs because the text holds a bare percent sign, which a
                        // printf format would take as the start of a conversion.
                        std::fputs("                            Старый              Новый        Ошибка,%\n", out);
                    });
                    // Only the first line of a point carries the label; later components get
                    // blanks of the same length so the columns stay aligned. The final argument
                    // makes a difference equal to the threshold print as 0 here, though not in the
                    // summary.
                    c.Line(c.Report, (lineWritten ? std::string(label.size(), ' ') : label) + PointLabels[comp], va,
                           vb, d, true);
                    lineWritten = true;
                }
            }
        }
        TBlockHead head(c.Summary);
        // Each component has its own maximum, so the six summary lines may name six different
        // points.
        for (const TLargest& l : largest) {
            if (!c.Due(l.Difference))
                continue;
            head.Before([&](std::FILE* out) {
                std::fputs("\nМАКСИМАЛЬНОЕ ОТЛИЧИЕ ПЕРЕМЕЩЕНИЙ.\n", out);
                FilePrintf(out, "%s\n", caption.c_str());
                std::fputs("                           Старый              Новый       Ошибка,%\n", out);
            });
            c.Line(c.Summary, l.Label, l.Old, l.New, l.Difference);
        }
    }
}

// Compares the six end forces of each element, at its start and at its end. Unlike the
// displacement step it first requires equal stage counts and fails the whole comparison otherwise.
void CompareForces(TComparison& c, TResStac& older, TResStac& newer)
{
    if (older.ForceStages.size() != newer.ForceStages.size())
        c.Fail("НЕСОВПАДЕНИЕ КОЛИЧЕСТВА ЭТАПОВ ПО УСИЛИЯМ");
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(older.ForceStages.size()); ++i) {
        const TResultSelector item{0, i, -1, 0};
        older.ReadForces(item);
        newer.ReadForces(item);
        if (StageAt(older.ForceStages, i) != StageAt(newer.ForceStages, i))
            c.Fail("НЕСОВПАДЕНИЕ НОМЕРОВ ЭТАПОВ ДЛЯ УСИЛИЙ");
        char buffer[ItemNameSize] = "";
        const std::string caption = Caption(older.GetForceItemName(item, buffer, false));
        TLargest largest[6];
        for (std::size_t r = 0; r < older.RunResults.size() && r < newer.RunResults.size(); ++r) {
            const TRunResult& a = older.RunResults[r];
            const TRunResult& b = newer.RunResults[r];
            if (a.Run == nullptr)
                continue;
            const std::int32_t number = a.Run->GetNumber();
            TBlockHead head(c.Report);
            const std::size_t elements = std::min(a.Elements.size(), b.Elements.size());
            for (std::size_t e = 0; e < elements; ++e) {
                std::int32_t k1 = 0, k2 = 0;
                const std::int32_t s1 = a.Run->SectionOfResultPoint(static_cast<std::int32_t>(e), k1);
                // Element e lies between result points e and e + 1, so the second lookup gives the
                // section and position of its far end.
                const std::int32_t s2 = a.Run->SectionOfResultPoint(static_cast<std::int32_t>(e) + 1, k2);
                for (int end = 0; end < 2; ++end) {
                    const std::int32_t k = end == 0 ? k1 : k2;
                    // Ends at positions 1 and 3 are left out of both report and maxima. For
                    // consecutive points with k = 0, 1, 2, 3, 0 the four elements yield the start
                    // of the first, the end of the second, the start of the third and the end of
                    // the fourth.
                    if (k == 1 || k == 3)
                        continue;
                    const char* letter = end == 0 ? "н" : "к";
                    char text[160];
                    // Order matters: an element with k1 = 3 and k2 = 1 takes this first form.
                    // Along k = 0, 1, 2, 3, 0 the first two elements are labelled as running to
                    // "г" and the last two as running from it, so each half shows one "н" and one
                    // "к" line.
                    if (k2 == 1 || k2 == 2)
                        std::snprintf(text, sizeof text, "Участок №%d (эл-т %d-г %s) ", number, s1, letter);
                    else if (k1 == 2 || k1 == 3)
                        std::snprintf(text, sizeof text, "Участок №%d (эл-т г-%d %s) ", number, s1 + 1, letter);
                    else
                        std::snprintf(text, sizeof text, "Участок №%d (эл-т %d-%d %s) ", number, s1, s2, letter);
                    const std::string label = text;
                    const float* fa = end == 0 ? a.Elements[e].StartForces : a.Elements[e].EndForces;
                    const float* fb = end == 0 ? b.Elements[e].StartForces : b.Elements[e].EndForces;
                    bool lineWritten = false;
                    for (int comp = 0; comp < 6; ++comp) {
                        const float d = RelativeDifference(fa[comp], fb[comp]);
                        largest[comp].Keep(d, fa[comp], fb[comp], label + ForceLabels[comp]);
                        if (!c.Due(d))
                            continue;
                        head.Before([&](std::FILE* out) {
                            FilePrintf(out, "\nУСИЛИЯ. УЧАСТОК №%d (%d-%d)\n", number, a.Run->GetStartNode(),
                                       a.Run->GetEndNode());
                            FilePrintf(out, "%s\n", caption.c_str());
                            std::fputs("                                     Старый              Новый        "
                                       "Ошибка,%\n",
                                       out);
                        });
                        c.Line(c.Report, (lineWritten ? std::string(label.size(), ' ') : label) + ForceLabels[comp],
                               fa[comp], fb[comp], d);
                        lineWritten = true;
                    }
                }
            }
        }
        TBlockHead head(c.Summary);
        for (const TLargest& l : largest) {
            if (!c.Due(l.Difference))
                continue;
            head.Before([&](std::FILE* out) {
                std::fputs("\nМАКСИМАЛЬНОЕ ОТЛИЧИЕ УСИЛИЙ.\n", out);
                FilePrintf(out, "%s\n", caption.c_str());
                std::fputs("                            Старый              Новый       Ошибка,%\n", out);
            });
            std::fputs(l.Label.c_str(), c.Summary);
            WriteGeneral(c.Summary, 20, 6, l.Old);
            WriteGeneral(c.Summary, 20, 6, l.New);
            // Formatted by hand rather than through Line, because the difference is printed with
            // four significant digits and a percent sign. A value below the threshold still shows
            // as 0, as in Values.
            FilePrintf(c.Summary, "  %.4G%%\n", l.Difference < c.Threshold ? 0.0 : l.Difference);
        }
    }
}

// Compares one stress per result point of each run, then the tee values of the same item. Runs and
// tees keep separate maxima and separate summary blocks.
void CompareStresses(TComparison& c, TResStac& older, TResStac& newer)
{
    // A differing stage count is only noted in the report and ends this step alone, so support
    // loads and springs are still compared. A differing stage number below goes through Fail and
    // ends everything.
    if (older.StressStages.size() != newer.StressStages.size()) {
        std::fputs("НЕСОВПАДЕНИЕ КОЛИЧЕСТВА ЭТАПОВ ПО НАПРЯЖЕНИЯМ\n", c.Report);
        return;
    }
    const char* const columns = "                Старый              Новый     Ошибка,%\n";
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(older.StressStages.size()); ++i) {
        const TResultSelector item{0, i, -1, 0};
        older.ReadStresses(item);
        newer.ReadStresses(item);
        if (StageAt(older.StressStages, i) != StageAt(newer.StressStages, i))
            c.Fail("НЕСОВПАДЕНИЕ НОМЕРОВ ЭТАПОВ ДЛЯ НАПРЯЖЕНИЙ");
        char buffer[ItemNameSize] = "";
        const std::string caption = Caption(older.GetStressItemName(item, buffer, false));
        TLargest largest;
        std::vector<float> pa, pb;
        for (std::size_t r = 0; r < older.RunResults.size() && r < newer.RunResults.size(); ++r) {
            const TRunResult& a = older.RunResults[r];
            if (a.Run == nullptr)
                continue;
            // The profile is empty for a run with fewer than two points, and the loop below then
            // does nothing. The two vectors are declared outside the loop so their storage is
            // reused from run to run.
            GetRunStressProfile(a, pa);
            GetRunStressProfile(newer.RunResults[r], pb);
            TBlockHead head(c.Report);
            for (std::size_t j = 0; j < pa.size() && j < pb.size(); ++j) {
                std::int32_t k = 0;
                const std::int32_t s = a.Run->SectionOfResultPoint(static_cast<std::int32_t>(j), k);
                // Same rule as for element ends in CompareForces: points at positions 1 and 3 get
                // neither a line nor a share in the maximum.
                if (k == 1 || k == 3)
                    continue;
                const std::string label =
                    Format(k > 0 ? "Участок №%d(%d)г. " : "Участок №%d(%d).  ", a.Run->GetNumber(), s);
                const float d = RelativeDifference(pa[j], pb[j]);
                largest.Keep(d, pa[j], pb[j], label);
                if (!c.Due(d))
                    continue;
                head.Before([&](std::FILE* out) {
                    FilePrintf(out, "\nНАПРЯЖЕНИЯ. УЧАСТОК №%d (%d-%d)\n", a.Run->GetNumber(), a.Run->GetStartNode(),
                               a.Run->GetEndNode());
                    FilePrintf(out, "%s\n", caption.c_str());
                    std::fputs("                Старый              Новый           Ошибка,%\n", out);
                });
                c.Line(c.Report, label, pa[j], pb[j], d);
            }
        }
        if (c.Due(largest.Difference)) {
            std::fputs("\nМАКСИМАЛЬНОЕ ОТЛИЧИЕ НАПРЯЖЕНИЙ.\n", c.Summary);
            FilePrintf(c.Summary, "%s\n", caption.c_str());
            std::fputs("                Старый              Новый     Ошибка,%\n", c.Summary);
            std::fputs(largest.Label.c_str(), c.Summary);
            c.Values(c.Summary, largest.Old, largest.New, largest.Difference);
            std::fputs("%\n", c.Summary);
        }

        // Moves on to the next stage, so anything added after the tee block would be skipped for
        // models without tees.
        if (older.Tees.empty())
            continue;
        TLargest tee;
        TBlockHead head(c.Report);
        // Tees are paired by position, which relies on both objects being laid out from the same
        // document. The node number in the label comes from the older side.
        for (std::size_t t = 0; t < older.Tees.size() && t < newer.Tees.size(); ++t) {
            const float va = older.Tees[t].Value;
            const float vb = newer.Tees[t].Value;
            const std::string label = Format("Тройник %d", older.Tees[t].NodeNumber);
            const float d = RelativeDifference(va, vb);
            tee.Keep(d, va, vb, label);
            if (!c.Due(d))
                continue;
            head.Before([&](std::FILE* out) {
                std::fputs("\nНАПРЯЖЕНИЯ В ТРОЙНИКАХ\n", out);
                FilePrintf(out, "%s\n", caption.c_str());
                std::fputs(columns, out);
            });
            c.Line(c.Report, label, va, vb, d);
        }
        if (c.Due(tee.Difference)) {
            std::fputs("\nМАКСИМАЛЬНОЕ ОТЛИЧИЕ НАПРЯЖЕНИЙ В ТРОЙНИКАХ\n", c.Summary);
            FilePrintf(c.Summary, "%s\n", caption.c_str());
            std::fputs(columns, c.Summary);
            std::fputs(tee.Label.c_str(), c.Summary);
            c.Values(c.Summary, tee.Old, tee.New, tee.Difference);
            std::fputs("%\n", c.Summary);
        }
    }
}

// A null path is refused in the same way as a file that cannot be opened. The name is converted to
// UTF-8 for opening only, while the message keeps the original bytes. The caller owns the returned
// stream.
std::FILE* OpenOrRefuse(const char* path, const char* mode)
{
    std::FILE* file = path != nullptr ? std::fopen(Cp1251ToUtf8(path).c_str(), mode) : nullptr;
    if (file == nullptr)
        ThrowText(std::string("Не удалось открыть файл ") + (path != nullptr ? path : ""));
    return file;
}

// The spring data is looked for beside the project, under its name with the extension replaced by
// .apu.
std::string SpringFileOf(const char* project)
{
    std::string base = project != nullptr ? project : "";
    CutExtensionString(base);
    return base + ".apu";
}

std::int32_t ReadInt(std::FILE* file) { return ReadFileValue<std::int32_t>(file); }

float ReadFloat(std::FILE* file) { return ReadFileValue<float>(file); }

} // namespace

// Runs the full comparison. A null document does nothing, and the document is left with the second
// project's path set. Exceptions pass to the caller, with the files closed by their holders.
void CompareStaticResults(TPipelineDoc* document, const char* firstProject, const char* secondProject,
                          const char* reportPath, const char* summaryPath, float threshold, bool onlyAbove)
{
    if (document == nullptr)
        return;
    // The result constructor receives only the document, so the path set just before it is what
    // tells the two objects apart. Moving both SetPathName calls ahead of the constructions would
    // make both objects use the second project.
    document->SetPathName(firstProject);
    auto older = std::make_unique<TResStac>(document);
    document->SetPathName(secondProject);
    auto newer = std::make_unique<TResStac>(document);
    // Opened only after both result objects exist, so a failure while building them leaves an
    // earlier report intact. The report is overwritten but the summary is appended to, which lets
    // several comparisons collect in one summary file.
    CFileHolder report(OpenOrRefuse(reportPath, "wb"));
    CFileHolder summary(OpenOrRefuse(summaryPath, "ab"));
    TComparison c(report.get(), summary.get(), threshold, onlyAbove);

    // Separates this comparison from those already in the appended summary and names the second
    // project.
    std::fputs(std::string(79, ':').append("\n").c_str(), c.Summary);
    FilePrintf(c.Summary, "%s\n", secondProject != nullptr ? secondProject : "");
    CompareDisplacements(c, *older, *newer);
    CompareForces(c, *older, *newer);
    CompareStresses(c, *older, *newer);
    CompareSupportLoads(document, *older, *newer, c.Report, c.Summary, threshold, onlyAbove);
    CompareSprings(document, c.Report, c.Summary, threshold, onlyAbove, firstProject, secondProject);
}

// Handles supports along the runs first and supports at nodes second, for each stage. It builds
// its own TComparison from the plain arguments because it can also be called outside
// CompareStaticResults.
void CompareSupportLoads(TPipelineDoc* document, TResStac& older, TResStac& newer, std::FILE* report,
                         std::FILE* summary, float threshold, bool onlyAbove)
{
    TComparison c(report, summary, threshold, onlyAbove);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(older.SupportLoadStages.size()); ++i) {
        const TResultSelector item{0, i, -1, 0};
        older.ReadSupportLoads(item);
        newer.ReadSupportLoads(item);
        if (StageAt(older.SupportLoadStages, i) != StageAt(newer.SupportLoadStages, i))
            c.Fail("НЕСОВПАДЕНИЕ НОМЕРОВ ЭТАПОВ ДЛЯ НАГРУЗОК");
        char buffer[ItemNameSize] = "";
        const std::string caption = Caption(older.GetSupportLoadItemName(item, buffer, false));
        TLargest largest[6];
        // Without this flag a model with no supports on its runs would still get a summary block
        // when onlyAbove is off, since the untouched maxima of -1 then count as due.
        bool anyOnRuns = false;
        for (std::size_t r = 0; r < older.RunResults.size() && r < newer.RunResults.size(); ++r) {
            const TRunResult& a = older.RunResults[r];
            const TRunResult& b = newer.RunResults[r];
            if (a.Run == nullptr)
                continue;
            const std::int32_t number = a.Run->GetNumber();
            TBlockHead head(c.Report);
            int cursor = RunValueNotGiven;
            std::size_t k = 0;
            // k is the support's position in the record arrays and must advance with every support
            // walked. Keeping the increment in the loop header means that a support skipped by
            // continue still uses up its record.
            for (TSupport* support = a.Run->NextSupport(&cursor); support != nullptr;
                 support = a.Run->NextSupport(&cursor), ++k) {
                const TSection* section = support->GetSection();
                if (section == nullptr || k >= a.Supports.size() || k >= b.Supports.size())
                    continue;
                anyOnRuns = true;
                const std::int32_t index = section->GetIndex();
                // A negative index is the bitwise complement of the number to show, which lets 0
                // be marked as well: -1 shows as 0 and -3 as 2. The suffix "о" tells the two kinds
                // apart in the label.
                const std::string label =
                    index < 0 ? Format("Участок №%d(%d)о.", number, ~index) : Format("Участок №%d(%d).", number, index);
                bool lineWritten = false;
                for (int comp = 0; comp < 6; ++comp) {
                    const float va = a.Supports[k].Loads[comp];
                    const float vb = b.Supports[k].Loads[comp];
                    const float d = RelativeDifference(va, vb);
                    if (c.Due(d)) {
                        head.Before([&](std::FILE* out) {
                            FilePrintf(out, "\nНАГРУЗКИ НА ОПОРНЫЕ КОНСТРУКЦИИ. Участок №%d (%d-%d)\n", number,
                                       a.Run->GetStartNode(), a.Run->GetEndNode());
                            FilePrintf(out, "%s\n", caption.c_str());
                            std::fputs("                             Старый              Новый          Ошибка,%\n",
                                       out);
                        });
                        c.Line(c.Report,
                               (lineWritten ? std::string(label.size(), ' ') : label) + ForceLabels[comp], va, vb, d);
                        lineWritten = true;
                    }
                    // Stores the numbers instead of a text, with the index still in its signed
                    // form, so the summary can rebuild the matching label.
                    largest[comp].Keep(d, va, vb, std::string(), number, index);
                }
            }
        }
        if (anyOnRuns) {
            TBlockHead head(c.Summary);
            for (int comp = 0; comp < 6; ++comp) {
                const TLargest& l = largest[comp];
                if (!c.Due(l.Difference))
                    continue;
                head.Before([&](std::FILE* out) {
                    const TSuperElement* run = document != nullptr ? document->FindRun(largest[0].Run) : nullptr;
                    // A run that cannot be found is shown with end nodes 0-0 rather than
                    // dereferenced.
                    FilePrintf(out, "\nМАКСИМАЛЬНОЕ ОТЛИЧИЕ НАГРУЗОК НА ОПОРЫ. УЧАСТОК №%d (%d-%d)\n", largest[0].Run,
                               run != nullptr ? run->GetStartNode() : 0, run != nullptr ? run->GetEndNode() : 0);
                    FilePrintf(out, "%s\n", caption.c_str());
                    std::fputs("                             Старый              Новый       Ошибка,%\n", out);
                });
                const std::string label = l.Place < 0 ? Format("Участок №%d(%d)о. ", l.Run, ~l.Place)
                                                      : Format("Участок №%d(%d).  ", l.Run, l.Place);
                c.Line(c.Summary, label + ForceLabels[comp], l.Old, l.New, l.Difference);
            }
        }

        // Supports at nodes.
        const TPipeline* pipeline = older.GetPipeline();
        if (pipeline == nullptr)
            continue;
        std::vector<const TNode*> supported;
        // Collects each node that has at least one support among its elements. Leaving the inner
        // loop at the first one keeps a node with several supports from being listed twice.
        for (const TNode* node : pipeline->GetNodes())
            for (const TElement* element : node->Elements)
                if (dynamic_cast<const TSupport*>(element) != nullptr) {
                    supported.push_back(node);
                    break;
                }
        if (supported.empty())
            continue;
        TLargest nodes[6];
        TBlockHead head(c.Report);
        for (const TNode* node : supported) {
            // The lookup is a binary search, so it depends on the support node list being sorted.
            // A miss means the model's nodes and the result layout disagree, and that ends the
            // comparison instead of skipping the node.
            const std::int32_t k = older.FindSupportNode(node->GetNumber());
            if (k < 0)
                ThrowText("Какая-то фигня");
            if (static_cast<std::size_t>(k) >= older.NodeSupports.size() ||
                static_cast<std::size_t>(k) >= newer.NodeSupports.size())
                continue;
            const std::string label = Format("Узел №%d.   ", node->GetNumber());
            bool lineWritten = false;
            for (int comp = 0; comp < 6; ++comp) {
                // The position found in the older object also indexes the newer one, which holds
                // because both were laid out for the same model.
                const float va = older.NodeSupports[static_cast<std::size_t>(k)].Loads[comp];
                const float vb = newer.NodeSupports[static_cast<std::size_t>(k)].Loads[comp];
                const float d = RelativeDifference(va, vb);
                if (c.Due(d)) {
                    head.Before([&](std::FILE* out) {
                        std::fputs("\nНАГРУЗКИ НА ОПОРНЫЕ КОНСТРУКЦИИ В УЗЛАХ\n", out);
                        FilePrintf(out, "%s\n", caption.c_str());
                        std::fputs("\t\t\t\t\t             Старый              Новый          Ошибка,%\n", out);
                    });
                    c.Line(c.Report, (lineWritten ? std::string(label.size(), ' ') : label) + ForceLabels[comp], va,
                           vb, d);
                    lineWritten = true;
                }
                // The node number travels in the Run field here; the summary label below reads it
                // back from there.
                nodes[comp].Keep(d, va, vb, std::string(), node->GetNumber());
            }
        }
        TBlockHead nodeHead(c.Summary);
        for (int comp = 0; comp < 6; ++comp) {
            const TLargest& l = nodes[comp];
            if (!c.Due(l.Difference))
                continue;
            nodeHead.Before([&](std::FILE* out) {
                FilePrintf(out, "%s\n", caption.c_str());
                std::fputs("\nМАКСИМАЛЬНОЕ ОТЛИЧИЕ НАГРУЗОК В УЗЛАХ\n", out);
                std::fputs("                      Старый              Новый       Ошибка,%\n", out);
            });
            c.Line(c.Summary, Format("Узел №%d. ", l.Run) + ForceLabels[comp], l.Old, l.New, l.Difference);
        }
    }
}

// Walks the two spring files in step: each count, run number and section index is read from both
// and must agree. After a mismatch the start of the next record is unknown, so reading stops
// rather than trying to resynchronise. If either file cannot be opened, or the document is null,
// the step writes nothing.
void CompareSprings(TPipelineDoc* document, std::FILE* report, std::FILE* summary, float threshold, bool onlyAbove,
                    const char* firstProject, const char* secondProject)
{
    CFileHolder older(std::fopen(Cp1251ToUtf8(SpringFileOf(firstProject)).c_str(), "rb"));
    CFileHolder newer(std::fopen(Cp1251ToUtf8(SpringFileOf(secondProject)).c_str(), "rb"));
    if (older == nullptr || newer == nullptr || document == nullptr)
        return;
    TComparison c(report, summary, threshold, onlyAbove);
    bool differentIds = false;
    try {
        // The first integer of each file is read and dropped without being compared. Both reads
        // are needed to bring the files to the run count.
        ReadInt(older.get());
        ReadInt(newer.get());
        const std::int32_t runs = ReadInt(older.get());
        if (runs != ReadInt(newer.get())) {
            std::fputs("НЕСОВПАДЕНИЕ КОЛИЧЕСТВА УЧАСТКОВ С ПРУЖИНАМИ\n", report);
            return;
        }
        // Written before the loop because differing IDs are listed under it as they are found. A
        // mismatch in the run count returns earlier and leaves no such heading.
        std::fputs("\nПРУЖИНЫ С РАЗНЫМИ ID\n", summary);
        for (std::int32_t r = 0; r < runs; ++r) {
            const std::int32_t number = ReadInt(older.get());
            if (number != ReadInt(newer.get())) {
                std::fputs("НЕСОВПАДЕНИЕ НОМЕРА УЧАСТКА С ПРУЖИНАМИ\n", report);
                break;
            }
            const TSuperElement* run = document->FindRun(number);
            if (run == nullptr)
                break;
            const std::int32_t springs = ReadInt(older.get());
            if (springs != ReadInt(newer.get())) {
                std::fputs("НЕСОВПАДЕНИЕ КОЛИЧЕСТВА ПРУЖИН НА УЧАСТКЕ\n", report);
                break;
            }
            TBlockHead head(report);
            // Carries a stop out of the spring loop into the run loop, since break leaves only the
            // inner one.
            bool stop = false;
            for (std::int32_t k = 0; k < springs && !stop; ++k) {
                const std::int32_t index = ReadInt(older.get());
                if (index != ReadInt(newer.get())) {
                    std::fputs("НЕСОВПАДЕНИЕ НОМЕРА СЕЧЕНИЯ С ПРУЖИНОЙ\n", report);
                    stop = true;
                    break;
                }
                const TSupport* support = run->FindSupportAtSection(index);
                // A null support also ends up here, because dynamic_cast of a null pointer gives
                // null. The reading then ends without a message in the report.
                if (dynamic_cast<const TPrug*>(support) == nullptr && dynamic_cast<const TUpOpor*>(support) == nullptr) {
                    stop = true;
                    break;
                }
                float stale[2], fresh[2];
                // A spring record is two floats followed by an integer ID. The whole record is
                // taken from both files before anything is compared, so that later filtering
                // cannot leave them at different positions.
                stale[0] = ReadFloat(older.get());
                stale[1] = ReadFloat(older.get());
                const std::int32_t oldId = ReadInt(older.get());
                fresh[0] = ReadFloat(newer.get());
                fresh[1] = ReadFloat(newer.get());
                const std::int32_t newId = ReadInt(newer.get());
                const std::string label = index < 0 ? Format("Участок №%d(%d)о   ", number, ~index)
                                                    : Format("Участок №%d(%d)    ", number, index);
                const std::string blank(label.size(), ' ');
                bool lineWritten = false;
                auto runHead = [&](std::FILE* out) {
                    FilePrintf(out, "\nХАРАКТЕРИСТИКИ ПРУЖИН. УЧАСТОК №%d (%d - %d)\n", number, run->GetStartNode(),
                               run->GetEndNode());
                    std::fputs("                              Старый              Новый     Ошибка,%\n", out);
                };
                const char* const names[2] = {"UK", "PU"};
                for (int v = 0; v < 2; ++v) {
                    const float d = RelativeDifference(stale[v], fresh[v]);
                    if (!c.Due(d))
                        continue;
                    head.Before(runHead);
                    c.Line(report, (lineWritten ? blank : label) + " " + names[v], stale[v], fresh[v], d);
                    lineWritten = true;
                }
                // The threshold plays no part for IDs: they are written when all lines are wanted
                // or when they differ. The last column is old minus new, so 12 against 15 shows
                // -3.
                if (!onlyAbove || oldId != newId) {
                    head.Before(runHead);
                    FilePrintf(report, "%s ID%16d%16d  %9d\n", (lineWritten ? blank : label).c_str(), oldId, newId,
                               oldId - newId);
                }
                if (oldId != newId) {
                    differentIds = true;
                    FilePrintf(summary, "%s%16d%16d\n", label.c_str(), oldId, newId);
                }
            }
            if (stop)
                break;
        }
    } catch (const CTextError&) {
        // A short or broken spring file ends this step only.
    }
    // Closes the ID list when no differing pair had been met by the time reading ended.
    if (!differentIds)
        std::fputs("НЕТ\n", summary);
}

// Needs argv[2] to argv[6]: the model file, the two projects, the report and the summary. argv[7]
// is an optional threshold and argv[9] an optional switch; argv[1] and argv[8] are not read.
// Returns 0 when the comparison ran through, whatever differences it found.
int RunCompareStaticBatch(int argc, const char* const* argv)
{
    // argv[6] is read below, so at least seven entries are required. Too few arguments give the
    // same code as a model that fails to load.
    if (argc < 7 || argv == nullptr)
        return CompareBatchLoadFailed;
    TPipelineDoc document;
    try {
        document.LoadFromFile(argv[2]);
        // Makes sure the end nodes of all runs exist before any result object is built, because
        // result arrays are laid out for the model as it stands at that moment.
        for (TSuperElement* run : document.GetRuns()) {
            document.GetOrCreateNode(run->GetStartNode());
            document.GetOrCreateNode(run->GetEndNode());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", Cp1251ToUtf8(error.what()).c_str());
        return CompareBatchLoadFailed;
    }
    float threshold = 0.0f;
    // A threshold that is absent or cannot be parsed becomes 0. Combined with onlyAbove, that
    // still leaves out values without any difference, since Due asks for more than the threshold.
    if (argc > 7 && !ParseRealText(argv[7], threshold, nullptr))
        threshold = 0.0f;
    float above = 0.0f;
    // The argument count is tested first, so argv[9] is not touched when absent. Any non-zero
    // number turns the filter on; "0" or text that is not a number leaves it off.
    const bool onlyAbove = argc > 9 && ParseRealText(argv[9], above, nullptr) && above != 0.0f;
    try {
        CompareStaticResults(&document, argv[3], argv[4], argv[5], argv[6], threshold, onlyAbove);
    } catch (const std::exception& error) {
        // Reported with its own return code, so a caller can tell a comparison that broke off from
        // a model that did not load. Whatever was already written to the report and summary stays
        // there.
        std::fprintf(stderr, "%s\n", Cp1251ToUtf8(error.what()).c_str());
        return CompareBatchRaised;
    }
    return 0;
}
