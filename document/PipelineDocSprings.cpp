// The spring selection report: the values the static solver chose for the
// springs, read from ".apu", stored in the springs, taken over into the
// input data as the user asked, and listed in a text window.
#include <cstdio>
#include <memory>
#include <string>

#include "AnalysisDialogs.h"
#include "BasePrug.h"
#include "Cp1251.h"
#include "FileBlocks.h"
#include "PipelineDoc.h"
#include "SpringSelectionReport.h"
#include "Prug.h"
#include "PrugSpringFile.h"
#include "ShellServices.h"
#include "SpringTable.h"
#include "SuperElement.h"
#include "TextError.h"
#include "UpOpor.h"

namespace {
// The smallest space a run takes in the file: its number and its spring count, four bytes each.
constexpr std::int64_t RunHeadSize = 8;
// One spring record is four values of four bytes: section, stiffness, load and number. It has to
// match the reads in ReadSpringSelection.
constexpr std::int64_t SpringRecordSize = 16;

struct CFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A count the rest of the file cannot hold is a short file.
void CheckCount(std::FILE* file, std::int32_t count, std::int64_t itemSize)
{
    // A negative remainder skips the size test, leaving only the check for a negative count. The
    // count is widened before multiplying so that a huge value cannot overflow: 3 springs need 48
    // bytes.
    const std::int64_t remaining = GetStreamRemaining(file);
    if (count < 0 || (remaining >= 0 && static_cast<std::int64_t>(count) * itemSize > remaining))
        ThrowText("Ошибка при чтении файла!");
}

std::int32_t ReadInt(std::FILE* file) { return ReadFileValue<std::int32_t>(file); }

float ReadFloat(std::FILE* file) { return ReadFileValue<float>(file); }

// The window's lines; without a window they go nowhere.
class TReportLines {
public:
    // Opens an update on the window that the destructor closes, so the pair is also completed when
    // reading stops with an exception.
    explicit TReportLines(TTextEditWnd* window) : m_Window(window)
    {
        if (m_Window == nullptr)
            return;
        m_Window->SetCaption("Подбор пружин");
        m_Window->SetFontName("Courier");
        m_Window->BeginUpdate();
    }
    ~TReportLines()
    {
        if (m_Window != nullptr)
            m_Window->EndUpdate();
    }
    // A copy would close the same window update a second time.
    TReportLines(const TReportLines&) = delete;
    TReportLines& operator=(const TReportLines&) = delete;
    template <class... A>
    void Add(const char* format, A... values)
    {
        // Longer lines are cut by snprintf to 511 bytes and the terminator.
        char line[512];
        // A line without values is written as it stands.
        if constexpr (sizeof...(A) == 0)
            std::snprintf(line, sizeof line, "%s", format);
        else
            std::snprintf(line, sizeof line, format, values...);
        if (m_Window != nullptr)
            m_Window->AddLine(line);
    }

private:
    TTextEditWnd* m_Window;
};

// One record: its lines, then the selection stored and the values taken
// over as the spring file's acceptance does it. Answers whether an input
// value changed.
bool ReportSpring(TReportLines& lines, TBasePrug& spring, bool hanger, const TSpringFileEntry& entry, int mode)
{
    // The same SpringType number is looked up in a different name table for hangers than for
    // spring supports.
    const char* table = hanger ? HangerSortName(spring.SpringType) : SpringStandardName(spring.SpringType);
    const char* kind = hanger ? "Пружинная подвеска" : "Пружинная опора";
    const std::int32_t section = entry.Section;
    // A negative section is the middle of an elbow and is printed as its two neighbours: -4 gives
    // 3-4.
    if (section >= 0)
        lines.Add("    %s в сечении %d (%s).", kind, section, table);
    else
        lines.Add("    %s в середине отвода %d-%d (%s).", kind, -section - 1, -section, table);
    const float k = entry.Stiffness;
    const float p = entry.Load;
    // The mode is a set of bits, so load and stiffness are reported independently, and both when
    // both bits are set.
    if ((mode & SpringLoadAccepted) != 0) {
        if (p > 0.0f)
            lines.Add(hanger ? "Нагрузка на пружинную подвеску %G кН." : "Нагрузка на пружинную опору %G кН.",
                      static_cast<double>(p));
        else
            lines.Add(hanger ? "НЕПОЛОЖИТЕЛЬНАЯ НАГРУЗКА НА ПРУЖИННУЮ ПОДВЕСКУ."
                             : "НЕПОЛОЖИТЕЛЬНАЯ НАГРУЗКА НА ПРУЖИННУЮ ОПОРУ.");
    }
    if ((mode & SpringStiffnessAccepted) != 0) {
        // The sign of the stiffness carries the solver's outcome: positive is a chosen spring,
        // negative a load above the table's maximum, zero no choice at all.
        if (k > 0.0f)
            lines.Add(hanger ? "Жесткость пружинной подвески %G кН/м." : "Жесткость пружинной опоры %G кН/м.",
                      static_cast<double>(k));
        else if (k < 0.0f)
            lines.Add(hanger ? "НАГРУЗКА НА ПРУЖИННУЮ ПОДВЕСКУ БОЛЬШЕ МАКСИМАЛЬНОЙ ТАБЛИЧНОЙ!"
                             : "НАГРУЗКА НА ПРУЖИННУЮ ОПОРУ БОЛЬШЕ МАКСИМАЛЬНОЙ ТАБЛИЧНОЙ!");
        else
            lines.Add(hanger ? "НЕ ВЫБРАНА ЖЕСТКОСТЬ ПРУЖИННОЙ ПОДВЕСКИ." : "НЕ ВЫБРАНА ЖЕСТКОСТЬ ПРУЖИННОЙ ОПОРЫ.");
    }
    return AcceptSpringFileEntry(spring, entry, mode);
}
} // namespace

// Reads one leading integer, the run count, then for each run its number, its spring count and the
// records. The result goes out through a reference, not a return value, so the caller still knows
// of changes made before an exception.
void ReadSpringSelection(const TPipeline& pipeline, std::FILE* file, int mode, TTextEditWnd* window, bool& changed)
{
    TReportLines lines(window);
    lines.Add("РЕЗУЛЬТАТЫ ПОДБОРА ПРУЖИН");
    lines.Add("");
    // The leading integer is not used, but it has to be read to bring the stream to the run count.
    ReadInt(file);
    const std::int32_t runs = ReadInt(file);
    CheckCount(file, runs, RunHeadSize);
    for (std::int32_t r = 0; r < runs; ++r) {
        const std::int32_t number = ReadInt(file);
        const TSuperElement* run = pipeline.FindRun(number);
        if (run == nullptr)
            ThrowText("Участок не найден");
        const std::int32_t count = ReadInt(file);
        CheckCount(file, count, SpringRecordSize);
        // A run without springs gets neither a heading nor a closing rule.
        if (count > 0)
            lines.Add("Участок №%d ( %d - %d ).", number, run->GetStartNode(), run->GetEndNode());
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t section = ReadInt(file);
            TBasePrug* spring = run->FindSpringAtSection(section);
            const bool hanger = dynamic_cast<TPrug*>(spring) != nullptr;
            // The section must carry a TPrug or a TUpOpor. Anything else means that the file does
            // not fit the model, and reading stops; records handled before that stay applied.
            if (spring == nullptr || (!hanger && dynamic_cast<TUpOpor*>(spring) == nullptr))
                ThrowText("Пружина не найдена");
            TSpringFileEntry entry;
            entry.Run = number;
            entry.Section = section;
            // The reads follow the order of the file, stiffness before load; exchanging them would
            // swap the two values without any error.
            entry.Stiffness = ReadFloat(file);
            entry.Load = ReadFloat(file);
            entry.Number = ReadInt(file);
            // The call stands first so that later springs are still reported and taken over once a
            // change has been noted.
            changed = ReportSpring(lines, *spring, hanger, entry, mode) || changed;
        }
        if (count > 0)
            lines.Add("-----------------------------------------------------");
    }
}

void TPipelineDoc::ReportSpringSelection(int mode)
{
    TShellServices& shell = GetShellServices();
    const std::string path = Folder + Name + ".apu";
    // The path is converted to UTF-8 for fopen. The closer runs on every way out, the rethrow
    // below included.
    std::unique_ptr<std::FILE, CFileCloser> file(std::fopen(Cp1251ToUtf8(path).c_str(), "rb"));
    if (!file) {
        shell.ShowTrayBalloon("Ошибка при открытии файла", nullptr, BalloonError);
        return;
    }
    bool changed = false;
    // What was taken over before a failure is in the model: the project
    // must be saved and analysed again all the same.
    const auto markChanged = [&] {
        if (!changed)
            return;
        SetModified(1);
        SetStaleResults(ResultAll);
    };
    try {
        ReadSpringSelection(*this, file.get(), mode, GetAnalysisDialogs().CreateTextEditWnd(), changed);
    } catch (const CTextError&) {
        markChanged();
        throw;
    }
    // If the values in the model already matched, the report is still shown, but the results stay
    // valid and no message appears.
    if (!changed)
        return;
    // Mode 1 is stiffness alone and 3 is stiffness with load; any other mode gets the message for
    // loads.
    shell.ShowTrayBalloon(mode == 1   ? "Подобранные жесткости пружин введены в исходные данные!"
                          : mode == 3 ? "Подобранные жесткости и нагрузки пружин введены в исходные данные!"
                                      : "Нагрузки пружин введены в исходные данные!",
                          nullptr, BalloonInfo);
    markChanged();
}
