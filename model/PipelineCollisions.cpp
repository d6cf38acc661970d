// The collision check between runs: the model goes to the collision program
// as a binary file, its answer comes back as pairs of elements that are
// marked in the result set and listed in the messages panel.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>

#include "CollisionFiles.h"
#include "CollisionMessages.h"
#include "Cp1251.h"
#include "NumberFields.h"
#include "Pipeline.h"
#include "ResAsStac.h"
#include "SuperElement.h"
#include "TextError.h"
#include "Vector3D.h"

namespace {

// A unique_ptr calls its deleter only for a non-null pointer, so a failed open never reaches
// fclose. The result of fclose is dropped here, which is why the writer closes its stream by hand.
struct TStreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using TStream = std::unique_ptr<std::FILE, TStreamCloser>;

// A null path gives the same empty stream as a failed open, so callers have one condition to test.
TStream OpenStream(const char* path, const char* mode)
{
    return TStream(path != nullptr ? std::fopen(Cp1251ToUtf8(path).c_str(), mode) : nullptr);
}

std::string FormatText(const char* pattern, const char* argument)
{
    // The first call writes nothing and only measures the text; a negative result, meaning a
    // formatting error, is taken as length 0.
    const int size = std::snprintf(nullptr, 0, pattern, argument);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    // The extra byte is the terminator, which lands on the string's own closing null.
    std::snprintf(text.data(), text.size() + 1, pattern, argument);
    return text;
}

template <class... A>
std::string FormatLine(const char* pattern, A... arguments)
{
    // Text beyond 255 bytes is cut off by snprintf, so this suits short patterns filled with
    // numbers; text holding a path goes through FormatText, which measures first.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, arguments...);
    return buffer;
}

void ShowError(TCollisionMessages* messages, const std::string& text)
{
    if (messages != nullptr)
        messages->ShowError(text);
}

const char* const OpenFailedText = "Ошибка открытия файла %s!";

double InsulationOf(const TSuperElement& run, std::int32_t i)
{
    // Zero or negative thickness counts as no insulation, so it can never make a pipe thinner than
    // its bare size.
    const float thickness = run.GetInsulationThickness(i);
    return thickness > 0.0f ? thickness : 0.0;
}

// The run-end nodes in order of first appearance, start before end; the
// position from 1 of each node number.
void BuildNodeTable(const TPipeline& pipeline, TCollisionInput& input,
                    std::unordered_map<std::int32_t, std::int32_t>& positions)
{
    for (const TSuperElement* run : pipeline.GetRuns()) {
        // A run without sections has no end point to take coordinates from, so it adds no nodes.
        const std::int32_t count = run->GetSectionCount();
        if (count == 0)
            continue;
        const std::int32_t ends[2] = {run->GetStartNode(), run->GetEndNode()};
        for (int end = 0; end < 2; ++end) {
            // A node shared by several runs keeps the coordinates given by the first run that
            // reaches it. Runs 5-7 and 7-9 give the positions 5 to 1, 7 to 2 and 9 to 3.
            if (positions.contains(ends[end]))
                continue;
            CVector3D point;
            run->GetSectionCoords(end == 0 ? 0 : count - 1, point);
            input.Nodes.push_back({point.x, point.y, point.z});
            positions.emplace(ends[end], static_cast<std::int32_t>(input.Nodes.size()));
        }
    }
}

// The result records of the run at a place (from 1) of the run list, where
// the result object keeps them.
template <class Result>
auto RunResultAt(Result* result, std::int32_t place) -> decltype(&result->RunResults[0])
{
    // The test for a place below 1 must come before the cast, which would turn a negative place
    // into a huge unsigned number.
    if (result == nullptr || place < 1 || static_cast<std::size_t>(place) > result->RunResults.size())
        return nullptr;
    return &result->RunResults[static_cast<std::size_t>(place - 1)];
}

TCollisionRun MakeRunBlock(const TSuperElement& run, std::int32_t place, const TResAsStac* result,
                           const std::unordered_map<std::int32_t, std::int32_t>& positions)
{
    TCollisionRun block;
    const std::int32_t count = run.GetSectionCount();
    // The empty block still goes into the file: the answer names runs by place, and leaving one
    // out would shift all the runs after it.
    if (count == 0)
        return block;
    auto positionOf = [&](std::int32_t node) {
        const auto it = positions.find(node);
        return it != positions.end() ? it->second : 0;
    };
    const std::int32_t startPosition = positionOf(run.GetStartNode());
    const std::int32_t endPosition = positionOf(run.GetEndNode());
    const TRunResult* records = RunResultAt(result, place);

    // These three carry the walk from call to call. Below, p is read as the section index and n as
    // the index of the displacement record.
    std::int32_t p = RunValueNotGiven;
    std::int32_t n = 0;
    std::int32_t q = 0;
    CVector3D at;
    while (run.NextResultPointPos(0, p, n, q, at)) {
        TCollisionPoint& point = block.Points.emplace_back();
        point.Position = {at.x, at.y, at.z};
        // Without results, or with fewer records than points, the point keeps the displacement it
        // was created with.
        if (records != nullptr && n >= 0 && static_cast<std::size_t>(n) < records->Displacements.size()) {
            const float* d = records->Displacements[static_cast<std::size_t>(n)].Values;
            point.Displacement = {d[0], d[1], d[2]};
        }
        // Only points at the first and last section refer to the node table; inner points get 0,
        // which no node has because positions start at 1.
        point.Node = p == 0 ? startPosition : p == count - 1 ? endPosition : 0;
    }

    // j is the number, from 1, of the element's first point. Neighbours share their boundary
    // point: a straight element, an elbow and a straight element take points 1-2, 2-6 and 6-7. The
    // point walk above must therefore yield points in this same order and number.
    std::int32_t j = 1;
    for (std::int32_t g = 0; g + 1 < count; ++g) {
        TCollisionElement& element = block.Elements.emplace_back();
        const std::int32_t span = run.IsElbowAt(g) ? 4 : 1;
        element.Type = span == 4 ? 2 : 1;
        for (std::int32_t k = 0; k <= span; ++k)
            element.Points.push_back(j + k);
        j += span;
        // The section size is a diameter, so it is halved before the insulation is added: size 100
        // with insulation 20 gives radius 70.
        element.Radius = 0.5 * run.GetSectionSize(g) + InsulationOf(run, g);
    }
    return block;
}

// The program knows the runs only by their place in the file, which is the
// run-list order: the run at that place (from 1) when it has the element,
// null otherwise.
const TSuperElement* FindElementRun(const std::vector<const TSuperElement*>& runs, std::int32_t place,
                                    std::int32_t element)
{
    if (place < 1 || static_cast<std::size_t>(place) > runs.size())
        return nullptr;
    const TSuperElement* run = runs[static_cast<std::size_t>(place - 1)];
    // An element lies between two neighbouring sections, so a run of 5 sections has elements 1 to
    // 4.
    if (element < 1 || element >= run->GetSectionCount())
        return nullptr;
    return run;
}

// Both display values of the result elements of a pipe element: one for a
// straight element, four for an elbow. A stronger mark already there is kept.
void MarkElement(TResAsStac& result, std::int32_t place, const TSuperElement& run, std::int32_t section,
                 std::int32_t type, float mark)
{
    TRunResult* records = RunResultAt(&result, place);
    if (records == nullptr)
        return;
    std::vector<TElementResult>& elements = records->Elements;
    const std::int32_t first = run.ResultPointOfSection(section, 0);
    const std::int32_t span = type == 1 ? 1 : 4;
    // The loop stops at the end of the result elements, so a run with too few of them is marked as
    // far as they go.
    for (std::int32_t k = first; k < first + span && k >= 0 && static_cast<std::size_t>(k) < elements.size(); ++k) {
        TElementResult& element = elements[static_cast<std::size_t>(k)];
        element.StartDisplay = std::max(element.StartDisplay, mark);
        element.EndDisplay = std::max(element.EndDisplay, mark);
    }
}

// The section comes in as an index from 0 and is printed that way, so element 1 of the answer
// reads "0 - 1".
std::string ElementLine(const TSuperElement& run, std::int32_t section, std::int32_t type, bool second)
{
    const char* pattern = type != 1 ? "    2. Участок №%d ( %d - %d ). Элемент %d - %d (Отвод)."
                          : second  ? "    1. Участок №%d ( %d - %d ). Элемент %d - %d. "
                                    : "    1. Участок №%d ( %d - %d ). Элемент %d - %d.";
    return FormatLine(pattern, run.GetNumber(), run.GetStartNode(), run.GetEndNode(), section, section + 1);
}

} // namespace

bool TPipeline::WriteCollisionInput(const char* path, const TResAsStac* result,
                                    TCollisionMessages* messages) const
{
    TCollisionInput input;
    std::unordered_map<std::int32_t, std::int32_t> positions;
    BuildNodeTable(*this, input, positions);
    // Places count from 1 and include empty runs, in step with the lookup by place when the answer
    // is read.
    std::int32_t place = 0;
    for (const TSuperElement* run : Runs)
        input.Runs.push_back(MakeRunBlock(*run, ++place, result, positions));

    TStream stream = OpenStream(path, "wb");
    if (!stream) {
        ShowError(messages, FormatText(OpenFailedText, path != nullptr ? path : ""));
        return false;
    }
    try {
        WriteCollisionInputFile(stream.get(), input);
        // The stream is released first so that its deleter cannot close it a second time. Closing
        // flushes the buffer, so a write that fails late shows up only here; if the writer throws
        // earlier, the deleter closes the file.
        if (std::fclose(stream.release()) != 0)
            ThrowText("Ошибка при записи в файл");
    } catch (const CTextError& error) {
        ShowError(messages, error.what());
        return false;
    }
    return true;
}

// Returns the number of records in the answer, including pairs skipped below, or -1 when the file
// cannot be opened or read.
int TPipeline::ReadCollisionResult(const char* path, TResAsStac& result, TCollisionMessages* messages) const
{
    // This happens before the file is opened, so it takes effect even when reading then fails.
    result.ClearElementTail();
    TStream stream = OpenStream(path, "rb");
    if (!stream) {
        ShowError(messages, FormatText(OpenFailedText, path != nullptr ? path : ""));
        return -1;
    }
    // The whole answer is read and checked before anything is listed or
    // marked, so a damaged file leaves neither half a report nor half the marks.
    std::vector<TCollisionRecord> records;
    try {
        records = ReadOutsideBytes([&] { return ReadCollisionOutputFile(stream.get()); });
    } catch (const CTextError& error) {
        ShowError(messages, FormatText("Ошибка чтения файла %s!", path) + "\n" + error.what());
        return -1;
    }
    stream.reset();

    // Without a panel the lines go to this local object, which spares the rest of the method its
    // null tests.
    TCollisionMessages silent;
    TCollisionMessages& out = messages != nullptr ? *messages : silent;
    const std::vector<const TSuperElement*> runs(Runs.begin(), Runs.end());
    const int count = static_cast<int>(records.size());
    out.ResetSolverListing();
    out.BeginMessagesUpdate();
    // The total is that of the file. Skipped pairs are counted too, and the numbers of the listed
    // ones then show gaps.
    out.AddMessageLine(FormatLine("Количество найденных коллизий %d!", count));
    for (int k = 0; k < count; ++k) {
        const TCollisionRecord& record = records[static_cast<std::size_t>(k)];
        const TSuperElement* a = FindElementRun(runs, record.Run1, record.Element1);
        const TSuperElement* b = FindElementRun(runs, record.Run2, record.Element2);
        // A pair naming nothing in this model is not ours to show.
        if (a == nullptr || b == nullptr)
            continue;
        out.AddMessageLine(FormatLine("----------------Коллизия №%d-------------", k + 1));
        // The answer counts elements from 1, while the run's sections are indexed from 0.
        const std::int32_t i1 = record.Element1 - 1;
        const std::int32_t i2 = record.Element2 - 1;
        const double pipes = 0.5 * a->GetSectionSize(i1) + 0.5 * b->GetSectionSize(i2);
        const double t1 = InsulationOf(*a, i1);
        const double t2 = InsulationOf(*b, i2);
        const double d = record.Distance;
        // Farther apart than the insulated surfaces is no collision at all.
        if (d <= pipes + t1 + t2) {
            // An element gets the full mark when the other one's insulation reaches its bare pipe,
            // and half when only its own insulation is touched. With pipe radii summing to 100, t1
            // = 30, t2 = 10 and d = 120, the first gets 0.5 (120 > 110) and the second 1.0 (120 <=
            // 130).
            MarkElement(result, record.Run1, *a, i1, record.Type1, d <= pipes + t2 ? 1.0f : 0.5f);
            MarkElement(result, record.Run2, *b, i2, record.Type2, d <= pipes + t1 ? 1.0f : 0.5f);
        }
        out.AddMessageLine(ElementLine(*a, i1, record.Type1, false));
        out.AddMessageLine(ElementLine(*b, i2, record.Type2, true));
        out.AddMessageLine(FormatLine("\tМинимальное расстояние между осевыми линиями элементов - %g мм",
                                      RoundDouble(d, 3)));
    }
    // The panel is brought up only when the answer holds records; an empty answer leaves its
    // visibility alone.
    if (count != 0)
        out.SetMessagesVisible(true);
    out.EndMessagesUpdate();
    return count;
}
