/*
 * Holds the decisions behind the list of seismic actions, without any window code. Actions are
 * addressed by number from 1, and an action counts as used when FindSeismParams finds a record for
 * its number; counting and deletion share that one test, so they agree on what may go. The
 * database part turns a catalogue row into an action by matching its unit texts and reading its
 * points from a dBase table.
 */
#include "SeismAffectsRules.h"

#include <algorithm>
#include <functional>

#include "CatalogueFolder.h"
#include "CatalogueLayouts.h"
#include "CodeTables.h"
#include "DbfTable.h"
#include "Pipeline.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "ActionTable.h"
#include "TextTools.h"

namespace {

bool InUse(const TPipeline& pipeline, int number)
{
    return FindSeismParams(pipeline, number) != nullptr;
}

// A column's text without the blanks that pad dBase fields.
std::string Column(const std::map<std::string, std::string>& row, const char* name)
{
    // A missing column and a blank one both give an empty string, so callers cannot tell them
    // apart.
    const auto found = row.find(name);
    if (found == row.end())
        return {};
    const std::string& text = found->second;
    // The two ends close in on the text: for "  abc " first stops at 2 and last at 5, which gives
    // 3 characters. In an all-blank text first reaches last and the result is empty.
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlankChar(text[first]))
        ++first;
    while (last > first && IsBlankChar(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// A data file named in a catalogue row stays inside the catalogue's folder.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// A field that cannot be read counts as 0. Leading blanks are skipped here because numbers in
// dBase fields are usually padded on the left.
float FieldValue(const CDbfTable& table, int field)
{
    std::string text;
    if (!table.GetFieldText(field, text))
        return 0.0f;
    std::size_t first = 0;
    while (first < text.size() && IsBlankChar(text[first]))
        ++first;
    return CellValue(text.substr(first));
}

} // namespace

// A number given twice is counted twice, so the result can be subtracted from the size of the same
// list.
int CountSeismActionsInUse(const TPipeline& pipeline, const std::vector<int>& numbers)
{
    return static_cast<int>(std::count_if(numbers.begin(), numbers.end(),
                                          [&](int n) { return InUse(pipeline, n); }));
}

const char* SeismInUseText(int used)
{
    return used == 1 ? "Воздействие используется в модели. Его удалить нельзя!"
                     : "Воздействия используется в модели. Их удалить нельзя!";
}

const char* SeismDeleteQuestion(int unused)
{
    return unused == 1 ? "Вы действительно хотите удалить это воздействие?"
                       : "Вы действительно хотите удалить эти воздействия?";
}

// The list is taken by value because it is sorted here, and the caller's order stays as it was.
int DeleteUnusedSeismActions(TPipeline& pipeline, std::vector<int> numbers)
{
    // Going from the highest number down keeps the remaining numbers valid: deleting 2 first would
    // turn action 5 into 4. Duplicates are removed for the same reason, as a second 2 would hit
    // the action that had moved into that place.
    std::sort(numbers.begin(), numbers.end(), std::greater<int>());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    int deleted = 0;
    for (int n : numbers) {
        if (n < 1 || n > pipeline.SeismAffects.GetCount() || InUse(pipeline, n))
            continue;
        DeleteSeismAffect(pipeline, n);
        ++deleted;
    }
    return deleted;
}

// Testing the first action for a spectrum and the others for the same kind is enough: kinds 11 and
// 11 pass, 11 and 12 fail on the comparison, 21 and 21 fail on the first test.
bool CanBuildSeismEnvelope(const TPipeline& pipeline, const std::vector<int>& numbers)
{
    if (numbers.size() < 2)
        return false;
    const TSeismAffect* first = GetSeismAffect(pipeline, numbers.front());
    if (first == nullptr || !first->IsSpectrum())
        return false;
    return std::all_of(numbers.begin(), numbers.end(), [&](int n) {
        const TSeismAffect* action = GetSeismAffect(pipeline, n);
        return action != nullptr && action->Kind == first->Kind;
    });
}

const char* SeismDbFolder(int kind)
{
    // The catalogues' own table of folders, for the two seismic kinds only.
    return kind == SeismDbSpectra || kind == SeismDbAccelerograms ? GetCatalogueFolder(kind) : nullptr;
}

std::int32_t SeismFrequencyUnitOfText(const std::string& text)
{
    return MatchTextNoCase(text.c_str(), "рад/с") == 1 ? SeismFrequencyRadPerS : SeismFrequencyHz;
}

std::int32_t SeismAccelerationUnitOfText(const std::string& text)
{
    // The match answers the position of the text in the argument list, counted from 1. Position 2
    // is not listed because m/s^2 is also the default.
    switch (MatchTextNoCase(text.c_str(), "см/с^2", "м/с^2", "доли \"g\"")) {
    case 1: return SeismUnitCmPerS2;
    case 3: return SeismUnitG;
    default: return SeismUnitMPerS2;
    }
}

std::string SeismDbOpenErrorText(const std::string& file)
{
    return "Ошибка при открытии базы данных " + file;
}

// An unknown kind answers false with error left empty; the other failures put the file name into
// it.
bool ReadSeismDbAction(int kind, const std::map<std::string, std::string>& row, TSeismAffect& action,
                       std::string& error)
{
    error.clear();
    const std::string file = Column(row, "Файл");
    const char* folder = SeismDbFolder(kind);
    if (folder == nullptr)
        return false;
    CDbfTable table(IsPlainFileName(file) ? ResolveCatalogueFile(std::string(folder) + "\\" + file) : std::string(),
                    false);
    // For a name that is refused the table was built with an empty path, and this first condition
    // keeps it from being opened.
    if (!IsPlainFileName(file) || !table.Open(false) || !table.ReadHeader()) {
        error = SeismDbOpenErrorText(file);
        return false;
    }
    const bool spectrum = kind == SeismDbSpectra;
    // The action is assembled in a local object and moved into the caller's only at the end, which
    // is what leaves action unchanged on failure.
    TSeismAffect made(spectrum ? SeismSpectrumProjections : SeismAccelerogramProjections);
    made.SetName(Column(row, "Описание").c_str());
    if (spectrum)
        made.FrequencyUnit = SeismFrequencyUnitOfText(Column(row, "Единицы изм. частоты"));
    made.AccelerationUnit = SeismAccelerationUnitOfText(Column(row, "Единицы изм. ускорения"));
    // At most four fields are read. The values start from zero for each record, so a table with 2
    // fields gives points whose last two values are 0.
    const int fields = std::min(table.GetFieldCount(), 4);
    for (char* record = table.First(); record != nullptr; record = table.Next()) {
        float values[4] = {};
        for (int f = 0; f < fields; ++f)
            values[f] = FieldValue(table, f);
        made.AppendPoint(values[0], values[1], values[2], values[3]);
    }
    table.Close();
    action = std::move(made);
    return true;
}
