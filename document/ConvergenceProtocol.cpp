/*
 * Turns the binary record of support iterations into a text protocol of three lists.
 * CollectIterationSupports fixes the order of the supports and the byte offset of each in a block,
 * and one block holds one iteration of them all. ReadStages takes the stage tables from the end of
 * the file and checks them against its size. WriteConvergenceProtocol then prints the blocks in
 * file order, noting the stages that had not settled, rereads the file support by support, and
 * finally returns to the last block of each noted stage.
 */
#include "ConvergenceProtocol.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ElementIterators.h"
#include "FileBlocks.h"
#include "LinksOpor.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"
#include "UpOpor.h"

namespace {
constexpr std::int64_t SimpleRecordSize = 8;
// Four groups of six 4-byte values; the simple record is one float and one int32.
constexpr std::int64_t LinksRecordSize = 96;
// What the history of one group of supports over one stage may take in memory.
constexpr std::int64_t HistoryBudget = 16 << 20;
// An eps equal to this still counts as not settled.
constexpr float SettledEps = 0.001f;

const char* const Dashes = "------------------------------------------------------------------------\n";

// Never returns, and the callers rely on it: the code after each check takes the checked condition
// as true.
[[noreturn]] void Refuse()
{
    ThrowText("Ошибка при чтении файла!");
}

// A null stream drops the text, so the file is still read and checked when no output is wanted.
void Print(std::FILE* out, const char* format, auto... values)
{
    if (out != nullptr)
        std::fprintf(out, format, values...);
}

void Put(std::FILE* out, const std::string& text)
{
    if (out != nullptr)
        std::fputs(text.c_str(), out);
}

// Moves the stream to an absolute offset, so it must not be mixed into the sequential reading of
// list 1.
void ReadAt(std::FILE* file, std::int64_t offset, void* destination, std::size_t size)
{
    if (SeekStream(file, offset, 0) != 0)
        Refuse();
    ReadFileBlock(file, destination, size);
}

// Parallel vectors with one entry per stage. First is the running sum of the counts: counts 3, 0,
// 2 give 0, 3, 3.
struct TStageTable {
    std::vector<std::int32_t> Counts;
    std::vector<std::int32_t> Codes;
    std::vector<std::int64_t> First; // index of the stage's first block
};

// The file is an int32, the blocks, K counts, K codes and K itself, so it is parsed from the end.
// With K = 2, counts 3 and 1 and 8-byte blocks it takes 4 + 32 + 16 + 4 = 56 bytes: the tables
// start at 36 and leave room for 32 bytes, just the four blocks.
TStageTable ReadStages(std::FILE* file, std::int64_t size, std::int64_t blockSize)
{
    std::int32_t k = 0;
    if (size < 8)
        Refuse();
    ReadAt(file, size - 4, &k, 4);
    // The int32 at offset 0, the tables and K itself must fit.
    if (k < 0 || static_cast<std::int64_t>(k) * 8 > size - 8)
        Refuse();
    TStageTable table;
    table.Counts.resize(static_cast<std::size_t>(k));
    table.Codes.resize(static_cast<std::size_t>(k));
    const std::int64_t tables = size - 4 - 8 * static_cast<std::int64_t>(k);
    ReadAt(file, tables, table.Counts.data(), 4 * table.Counts.size());
    ReadAt(file, tables + 4 * static_cast<std::int64_t>(k), table.Codes.data(), 4 * table.Codes.size());
    std::int32_t unused = 0;
    ReadAt(file, 0, &unused, 4);
    // The blocks lie between offset 4 and the tables.
    const std::int64_t room = tables - 4;
    std::int64_t blocks = 0;
    for (const std::int32_t n : table.Counts) {
        // With no supports a block has no bytes, and any count would pass the room test below;
        // hence only zero counts are taken then.
        if (n < 0 || (blockSize == 0 && n > 0))
            Refuse();
        table.First.push_back(blocks);
        // Tested after every addition, so a run of huge counts is stopped at the first one that
        // exceeds the file.
        blocks += n;
        if (blocks * blockSize > room)
            Refuse();
    }
    return table;
}

// Names the stage by the counter of load cases. With 3 variants, counters 1 and 2 are variants 1
// and 2, while counter 3 becomes combination 3 + 1 - 3 = 1. Counter 0 carries no case number and
// falls through to the code.
std::string StageHeading(std::int32_t code, int counter, int variants)
{
    char text[96];
    if (counter != 0 && counter < variants)
        std::snprintf(text, sizeof text, " ЭТАП %d (Вариант нагрузок №%d)\n", code, counter);
    else if (counter != 0)
        std::snprintf(text, sizeof text, " ЭТАП %d (Комбинация нагрузок №%d)\n", code, counter + 1 - variants);
    else if (code == -4)
        std::snprintf(text, sizeof text, " ИСПЫТАНИЯ\n");
    else
        std::snprintf(text, sizeof text, " ЭТАП %d\n", code);
    return text;
}

// Returns either a literal or the caller's buffer, so the text holds only until the next call with
// that buffer. States other than 0 and 1 are printed negated: -5 appears as 5.
const char* StateText(std::int32_t state, char* buffer, std::size_t size)
{
    if (state == 1)
        return "  Опора без отрыва";
    if (state == 0)
        return "Двусторонняя опора";
    // Widened: the file may hold the lowest int32.
    std::snprintf(buffer, size, "       Отрыв (%3lld)", -static_cast<long long>(state));
    return buffer;
}

struct TSimpleRecord {
    float Eps;
    std::int32_t State;
};

// Copied byte by byte, since the record lies in a raw byte buffer that need not be aligned for a
// float.
TSimpleRecord SimpleAt(const unsigned char* record)
{
    TSimpleRecord value{};
    std::memcpy(&value.Eps, record, 4);
    std::memcpy(&value.State, record + 4, 4);
    return value;
}

// The record holds eps, states, plus and minus in that order, while the formatter takes eps last.
// Call it only for entries with Links set: the cast is unchecked.
std::string LinksText(const TSupport& support, const unsigned char* record)
{
    float eps[6], plus[6], minus[6];
    std::int32_t states[6];
    std::memcpy(eps, record, 24);
    std::memcpy(states, record + 24, 24);
    std::memcpy(plus, record + 48, 24);
    std::memcpy(minus, record + 72, 24);
    return static_cast<const TLinksOpor&>(support).FormatIterationLine(states, plus, minus, eps);
}

// "Опора %3d, уч-к №%3d ( %3d - %3d )" of the support.
std::string SupportPlace(const TSupport& support)
{
    // A support without a section or a run is printed with zeros in their place.
    const TSection* section = support.GetSection();
    const TSuperElement* run = support.GetRun();
    char text[128];
    std::snprintf(text, sizeof text, "Опора %3d, уч-к №%3d ( %3d - %3d )", section != nullptr ? section->GetIndex() : 0,
                  run != nullptr ? run->GetNumber() : 0, run != nullptr ? run->GetStartNode() : 0,
                  run != nullptr ? run->GetEndNode() : 0);
    return text;
}

std::int64_t RecordSize(const TIterationSupport& support)
{
    return support.Links ? LinksRecordSize : SimpleRecordSize;
}
} // namespace

// The file carries no support identification that is read here, so the walk order alone ties a
// record to its support; it must be the order in which the iterations were written. A simple, a
// links and a simple support get offsets 0, 8 and 104, in a block of 112 bytes. The entries borrow
// their pointers from the pipeline.
std::vector<TIterationSupport> CollectIterationSupports(const TPipeline& pipeline)
{
    std::vector<TIterationSupport> list;
    std::int64_t offset = 0;
    for (const TSuperElement* run : pipeline.GetRuns()) {
        int cursor = RestartIteration;
        while (const TSupport* support = run->NextSupport(&cursor)) {
            // Supports of other kinds have no record, so they must not advance the offset either.
            if (dynamic_cast<const TOpor*>(support) == nullptr && dynamic_cast<const TUpOpor*>(support) == nullptr)
                continue;
            TIterationSupport entry{support, dynamic_cast<const TLinksOpor*>(support) != nullptr, offset};
            offset += RecordSize(entry);
            list.push_back(entry);
        }
    }
    return list;
}

void WriteConvergenceProtocol(const TPipeline& pipeline, std::FILE* ite, std::FILE* out)
{
    const std::vector<TIterationSupport> supports = CollectIterationSupports(pipeline);
    // The offsets are cumulative, so the end of the last record is the size of the block.
    const std::int64_t blockSize = supports.empty() ? 0 : supports.back().Offset + RecordSize(supports.back());
    if (SeekStream(ite, 0, 2) != 0)
        Refuse();
    const std::int64_t size = ftello(ite);
    if (size < 0)
        Refuse();
    const TStageTable stages = ReadStages(ite, size, blockSize);
    const int variants = pipeline.LoadVariants.GetCount();
    const std::size_t stageCount = stages.Counts.size();
    std::vector<std::string> headings;
    int counter = -1;
    for (std::size_t a = 0; a < stageCount; ++a) {
        // Each code 2 opens the next load case, and the stages after it keep its number until
        // another code 2.
        if (stages.Codes[a] == 2)
            ++counter;
        headings.push_back(StageHeading(stages.Codes[a], counter, variants));
    }
    const auto heading = [&](std::size_t a) {
        Put(out, Dashes);
        Put(out, headings[a]);
        Put(out, Dashes);
    };
    // In UTF-8 the longest lift-off text, for state 2147483647, takes 31 bytes and the terminator.
    char state[32];

    // List 1: the blocks one after the other.
    std::vector<bool> unsettled(stageCount, false);
    std::vector<unsigned char> block(static_cast<std::size_t>(blockSize));
    // From here list 1 reads block after block without seeking, which is why it must consume every
    // block of every stage.
    if (SeekStream(ite, 4, 0) != 0)
        Refuse();
    for (std::size_t a = 0; a < stageCount; ++a) {
        heading(a);
        const bool tests = stages.Codes[a] == -4;
        for (std::int64_t t = 1; t <= stages.Counts[a]; ++t) {
            if (tests)
                Print(out, "\tИтерация №%lld Испытания\n", static_cast<long long>(t));
            else
                Print(out, "\tИтерация №%lld Этап %d\n", static_cast<long long>(t), stages.Codes[a]);
            ReadFileBlock(ite, block.data(), block.size());
            for (const TIterationSupport& support : supports) {
                const unsigned char* record = block.data() + support.Offset;
                if (support.Links) {
                    Put(out, LinksText(*support.Support, record));
                    continue;
                }
                const TSimpleRecord value = SimpleAt(record);
                Print(out, "%s %s, eps = %g\n", SupportPlace(*support.Support).c_str(),
                      StateText(value.State, state, sizeof state), static_cast<double>(value.Eps));
                // Only the last iteration decides, and only simple supports can mark a stage.
                if (t == stages.Counts[a] && value.Eps >= SettledEps)
                    unsettled[a] = true;
            }
        }
    }

    // List 2: each support's history, the stage read in groups of supports
    // whose records of every iteration fit the budget.
    std::vector<unsigned char> history;
    for (std::size_t a = 0; a < stageCount; ++a) {
        heading(a);
        const std::int64_t n = stages.Counts[a];
        const std::int64_t base = 4 + blockSize * stages.First[a];
        for (std::size_t first = 0; first < supports.size();) {
            // A group takes at least one support even if its history alone exceeds the budget, so
            // the loop always advances. At 100000 iterations a links support needs 9.6 million
            // bytes, two would pass the 16 MiB, and each is read alone.
            std::size_t last = first + 1;
            std::int64_t bytes = RecordSize(supports[first]);
            while (last < supports.size() && (bytes + RecordSize(supports[last])) * n <= HistoryBudget)
                bytes += RecordSize(supports[last++]);
            // The history is packed: iterations lie bytes apart, not blockSize, so a record is
            // found at t * bytes + column. An empty stage makes one group and reads nothing.
            history.resize(static_cast<std::size_t>(bytes * n));
            for (std::int64_t t = 0; t < n; ++t)
                ReadAt(ite, base + t * blockSize + supports[first].Offset, history.data() + t * bytes,
                       static_cast<std::size_t>(bytes));
            for (std::size_t m = first; m < last; ++m) {
                const TIterationSupport& support = supports[m];
                const std::int64_t column = support.Offset - supports[first].Offset;
                if (support.Links) {
                    // The stage's first iteration; a stage without one has none.
                    if (n > 0)
                        Put(out, LinksText(*support.Support, history.data() + column));
                    continue;
                }
                if (stages.Codes[a] == -4)
                    Print(out, "%s Испытания\n", SupportPlace(*support.Support).c_str());
                else
                    Print(out, "%s Этап %d\n", SupportPlace(*support.Support).c_str(), stages.Codes[a]);
                for (std::int64_t t = 0; t < n; ++t) {
                    const TSimpleRecord value = SimpleAt(history.data() + t * bytes + column);
                    Print(out, "\t%3lld) %s eps = %g\n", static_cast<long long>(t + 1),
                          StateText(value.State, state, sizeof state), static_cast<double>(value.Eps));
                }
            }
            first = last;
        }
    }

    // List 3: the last iteration of every stage that had not settled.
    for (std::size_t a = 0; a < stageCount; ++a) {
        if (!unsettled[a])
            continue;
        Put(out, headings[a]);
        Put(out, Dashes);
        // A marked stage has at least one iteration, as the mark is set only inside the iteration
        // loop, so the index of its last block is valid.
        ReadAt(ite, 4 + blockSize * (stages.First[a] + stages.Counts[a] - 1), block.data(), block.size());
        for (const TIterationSupport& support : supports) {
            const unsigned char* record = block.data() + support.Offset;
            // Links supports are printed whatever their eps; the simple ones below only while
            // unsettled.
            if (support.Links) {
                Put(out, LinksText(*support.Support, record));
                continue;
            }
            const TSimpleRecord value = SimpleAt(record);
            if (value.Eps >= SettledEps)
                Print(out, "%s, %s, eps = %g\n", SupportPlace(*support.Support).c_str(),
                      StateText(value.State, state, sizeof state), static_cast<double>(value.Eps));
        }
    }
}
