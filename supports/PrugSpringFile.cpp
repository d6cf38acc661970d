/*
 * Reads a solver's spring selection into a flat list of entries and carries it over to the springs
 * of a pipeline. Reading checks each count against the bytes left before looping over it, so a
 * damaged count fails early. Applying works in two passes: all springs are looked up first, then
 * entry and spring are paired by position in the two lists. The accepted bits decide which working
 * values are written.
 */
#include "PrugSpringFile.h"

#include "BasePrug.h"
#include "Cp1251.h"
#include "FileBlocks.h"
#include "Pipeline.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TextLines.h"

namespace {
// The run number and the spring count, 4 bytes each: the least a run can take, as its springs may
// be none.
constexpr std::int64_t RunHeadSize = 8;
constexpr std::int64_t SpringEntrySize = 16;

const char ReadText[] = "Ошибка при чтении файла!";

// A count that the rest of the file cannot hold is refused before anything
// is allocated; a stream whose size cannot be told gives -1.
void CheckCount(std::FILE* file, std::int32_t count, std::int64_t itemSize)
{
    const std::int64_t remaining = GetStreamRemaining(file);
    // The product is formed in 64 bits so that a large count cannot overflow. With 40 bytes left,
    // 3 springs of 16 bytes need 48 and are refused. An unknown size (-1) leaves the negative
    // count as the one thing checked.
    if (count < 0 || (remaining >= 0 && static_cast<std::int64_t>(count) * itemSize > remaining))
        ThrowText(ReadText);
}

// Closes the stream on every way out of the scope, a thrown error included.
struct CFileCloser {
    std::FILE* File;
    ~CFileCloser() { std::fclose(File); }
};
} // namespace

std::vector<TSpringFileEntry> ReadSpringFile(std::FILE* file)
{
    std::int32_t unused = 0;
    std::int32_t runs = 0;
    // Read just to move past it to the run count.
    ReadFileBlock(file, &unused, sizeof unused);
    ReadFileBlock(file, &runs, sizeof runs);
    CheckCount(file, runs, RunHeadSize);
    std::vector<TSpringFileEntry> entries;
    for (std::int32_t r = 0; r < runs; ++r) {
        std::int32_t number = 0;
        std::int32_t springs = 0;
        ReadFileBlock(file, &number, sizeof number);
        ReadFileBlock(file, &springs, sizeof springs);
        CheckCount(file, springs, SpringEntrySize);
        for (std::int32_t s = 0; s < springs; ++s) {
            TSpringFileEntry entry;
            // The run number is repeated in each entry, so the flat list needs no nesting. A run
            // with 0 springs leaves no trace in it.
            entry.Run = number;
            ReadFileBlock(file, &entry.Section, 4);
            ReadFileBlock(file, &entry.Stiffness, 4);
            ReadFileBlock(file, &entry.Load, 4);
            ReadFileBlock(file, &entry.Number, 4);
            entries.push_back(entry);
        }
    }
    return entries;
}

std::vector<TSpringFileEntry> ReadSpringFile(const char* path)
{
    std::FILE* file = path != nullptr ? std::fopen(Cp1251ToUtf8(path).c_str(), "rb") : nullptr;
    if (file == nullptr)
        ThrowText(FileErrorText("Ошибка при открытии файла", path));
    CFileCloser closer{file};
    try {
        return ReadOutsideBytes([file] {
            std::vector<TSpringFileEntry> entries = ReadSpringFile(file);
            // Bytes after the last spring belong to no calculation of ours.
            if (GetStreamRemaining(file) > 0)
                ThrowText(ReadText);
            return entries;
        });
    } catch (const CTextError& error) {
        // The inner texts do not know the path, so the error is thrown again with the file named.
        ThrowText(FileErrorText(error.Text(), path));
    }
}

bool AcceptSpringFileEntry(TBasePrug& spring, const TSpringFileEntry& entry, int accepted)
{
    // The selection is kept whatever was accepted, with its raw numbers: a stiffness of -1 stays
    // -1 here.
    spring.SelectedStiffness = entry.Stiffness;
    spring.SelectedLoad = entry.Load;
    spring.SelectedNumber = entry.Number;
    // The old values must be taken before the writes below, as the answer compares against them.
    const float oldStiffness = spring.ChainStiffness;
    const float oldLoad = spring.WorkingLoad;
    const std::int32_t oldNumber = spring.ChainNumber;
    const bool stiffness = (accepted & SpringStiffnessAccepted) != 0;
    const bool load = (accepted & SpringLoadAccepted) != 0;
    if (load)
        spring.WorkingLoad = entry.Load > 0.0f ? entry.Load : 0.0f;
    if (stiffness)
        spring.ChainStiffness = entry.Stiffness > 0.0f ? entry.Stiffness : 0.0f;
    // The chain number needs both acceptances. An overflow of -1 is not 0, so it stores stiffness
    // 0 but keeps the entry's number.
    if (stiffness && load)
        spring.ChainNumber = entry.Stiffness == 0.0f ? 0 : entry.Number;
    // An overflow (a negative stiffness) is told as a change whenever the old
    // value was not that very number, which a stored stiffness never is.
    const bool stiffnessChanged =
        stiffness && (entry.Stiffness < 0.0f ? !(oldStiffness == entry.Stiffness) : !(spring.ChainStiffness == oldStiffness));
    // With an old stiffness of 0 and an entry of -1, the stored value stays 0 and the answer is
    // still true.
    return stiffnessChanged || !(spring.WorkingLoad == oldLoad) || spring.ChainNumber != oldNumber;
}

std::vector<TBasePrug*> FindSpringFileSprings(const TPipeline& pipeline, const std::vector<TSpringFileEntry>& entries)
{
    std::vector<TBasePrug*> springs;
    springs.reserve(entries.size());
    for (const TSpringFileEntry& entry : entries) {
        const TSuperElement* run = pipeline.FindRun(entry.Run);
        if (run == nullptr)
            ThrowText("Участок не найден");
        TBasePrug* spring = run->FindSpringAtSection(entry.Section);
        if (spring == nullptr)
            ThrowText("Пружина не найдена");
        springs.push_back(spring);
    }
    return springs;
}

bool ApplySpringFile(TPipeline& pipeline, const std::vector<TSpringFileEntry>& entries, int accepted)
{
    // Every spring is found first, so that a file naming a missing one
    // changes nothing.
    const std::vector<TBasePrug*> springs = FindSpringFileSprings(pipeline, entries);
    bool changed = false;
    // The call stands left of the || so that it runs for each entry, even after a change was
    // found.
    for (std::size_t i = 0; i < entries.size(); ++i)
        changed = AcceptSpringFileEntry(*springs[i], entries[i], accepted) || changed;
    return changed;
}
