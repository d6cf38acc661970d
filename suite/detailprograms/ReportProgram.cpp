/*
 * Turns a job text file into report tables of a pipeline project and hands them to the document
 * writer. ReadComposerJob splits the job into paths, units, page settings and table records;
 * RunSummaryTables then opens the log, sets the units and has TTableMaker append tables to one
 * list. The maker loads the project copy once and picks a method by the record's name. The static
 * tables share one result reader, which is read anew for each stage, so a stage's rows must be
 * built before the next read. Problems go to the log, whose Issues flag decides the exit code.
 */
#include "ReportProgram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Cp1251.h"
#include "Elbow.h"
#include "ElementIterators.h"
#include "LoadVariant.h"
#include "Marker.h"
#include "Mat.h"
#include "Node.h"
#include "Pipe.h"
#include "FileHolder.h"
#include "PipelineDoc.h"
#include "ResFreq.h"
#include "ResStac.h"
#include "Section.h"
#include "SuperElement.h"
#include "Support.h"
#include "SupportLoadKind.h"
#include "TextError.h"
#include "TextTools.h"
#include "UnitTables.h"

namespace {
// Paths are kept in CP1251 as the job gives them and are converted to UTF-8 only here, at the call
// that opens the file.
std::FILE* OpenCp1251(const std::string& path, const char* mode)
{
    return std::fopen(Cp1251ToUtf8(path).c_str(), mode);
}

// The fields of a job line after its key; a quoted path keeps its commas.
std::vector<std::string> SplitFields(const std::string& rest)
{
    // For example "C:\a,b.kep",5 gives the two fields C:\a,b.kep and 5: the comma inside the
    // quotes is skipped because the search for the next one starts at the closing quote.
    std::vector<std::string> fields;
    std::size_t at = 0;
    // The bound includes the end of the text, so a trailing comma yields a last empty field: "a,"
    // gives "a" and "". An empty text gives one empty field.
    while (at <= rest.size()) {
        if (at < rest.size() && rest[at] == '"') {
            // A path runs to the last quote of the line: it is written unescaped.
            const std::size_t close = rest.find_last_of('"');
            // A lone quote is its own last quote and fails this test; the field is then cut at the
            // next comma and keeps the quote.
            if (close > at) {
                fields.push_back(rest.substr(at + 1, close - at - 1));
                at = rest.find(',', close);
                if (at == std::string::npos)
                    break;
                ++at;
                continue;
            }
        }
        const std::size_t comma = rest.find(',', at);
        fields.push_back(rest.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return fields;
}

// Reads the first field only. Digits followed by other characters still count, so "12abc" gives
// 12; an empty field or one without leading digits gives the fallback.
int ToInt(const std::vector<std::string>& fields, int fallback)
{
    if (fields.empty())
        return fallback;
    // strtol leaves end at the start when it found no number, which tells a real 0 from text that
    // is not a number.
    char* end = nullptr;
    const long value = std::strtol(fields[0].c_str(), &end, 10);
    return end != fields[0].c_str() ? static_cast<int>(value) : fallback;
}

// The captions of the summary-tables window for its records' names.
const std::pair<const char*, const char*> TableTitles[] = {
    {"INITIAL_DATA", "Исходные данные"},
    {"INITIAL_DATA_COORD", "Исходные данные"},
    {"INITIAL_DATA_COUNT", "Исходные данные"},
    {"INITIAL_DATA_MATERIAL", "Исходные данные"},
    {"INITIAL_DATA_LOAD_VAR", "Исходные данные"},
    {"INITIAL_DATA_LOAD_COMB", "Исходные данные"},
    {"INITIAL_DATA_NODES", "Исходные данные"},
    {"INITIAL_DATA_NOT_DETAIL", "Исходные данные"},
    {"DISPL_MAX", "Максимальные перемещения"},
    {"DISPL_MAX_MAX", "Максимальные перемещения"},
    {"DISPL_STAGE", "Перемещения по этапам"},
    {"DISPL_STAGE_COMP", "Взаимные перемещения торцов компенсаторов"},
    {"LOAD_SPRING_HANGER", "Характеристики пружинных подвесок"},
    {"LOAD_SPRING_HANGER_SPEC", "Характеристики пружинных подвесок"},
    {"LOAD_MAX_SPRING_HANGER", "Нагрузки на пружинные подвески"},
    {"LOAD_SPRING_HANGER_WITH_STAC", "Нагрузки на пружинные подвески"},
    {"LOAD_SPRING_SUPPORT", "Характеристики пружинных опор"},
    {"LOAD_MAX_SPRING_SUPPORT", "Нагрузки на пружинные опоры"},
    {"LOAD_SPRING_SUPPORT_WITH_STAC", "Нагрузки на пружинные опоры"},
    {"LOAD_SUPPORT", "Нагрузки на опорные конструкции"},
    {"LOAD_MAX_SUPPORT", "Нагрузки на опорные конструкции"},
    {"LOAD_SUPPORT_WITH_STAC", "Нагрузки на опорные конструкции"},
    {"LOAD_STRUCTURE", "Нагрузки на оборудование и конструкции"},
    {"LOAD_MAX_STRUCTURE", "Нагрузки на оборудование и конструкции"},
    {"LOAD_OBOR_WITH_STAC", "Нагрузки на оборудование и конструкции"},
    {"LOAD_RIGID_HANGER", "Нагрузки на жесткие подвески"},
    {"LOAD_MAX_HANGER", "Нагрузки на жесткие подвески"},
    {"LOAD_PODVESK_WITH_STAC", "Нагрузки на жесткие подвески"},
    {"LOAD_ARMATURE", "Нагрузки на патрубки арматуры"},
    {"LOAD_ABSORBER", "Нагрузки на амортизаторы"},
    {"LOAD_MAX_ABSORBER", "Нагрузки на амортизаторы"},
    {"LOAD_DAMPER", "Нагрузки на демпферы"},
    {"LOAD_MAX_DAMPER", "Нагрузки на демпферы"},
    {"DISP_MAX_DAMPER", "Нагрузки на демпферы"},
    {"HERMETIC_FLANGE", "Герметичность фланцев"},
    {"FLANGE_SUDPROM", "Прочность и плотность фланцев"},
    {"FORCE_STAGE", "Усилия по этапам"},
    {"FORCE", "Усилия"},
    {"STRESS_MAX_PIPE", "Максимальные напряжения по системе в прямых трубах"},
    {"STRESS_MAX_ELB", "Максимальные напряжения по системе в отводах"},
    {"STRESS_MAX_TEE", "Максимальные напряжения по системе в тройниках"},
    {"STRESS_MAX_PIPE_ASSORT", "Максимальные напряжения по сортаментам прямых труб"},
    {"STRESS_MAX_ELBOW_ASSORT", "Максимальные напряжения по сортаментам отводов"},
    {"STRESS_MAX_TEE_ASSORT", "Максимальные напряжения по сортаментам тройников"},
    {"STRESS_STAGE", "Напряжения в сечениях"},
    {"STRESS_STAGE_COMP", "Напряжения в компенсаторах"},
    {"STRESS_STAGE_TEE", "Напряжения в тройниках"},
    {"STRESS_STAGE_REDU", "Напряжения в переходах"},
    {"FORM_VECTOR_LIST", "Собственные формы"},
    {"FORM_MAX_VALUE", "Собственные формы"},
    {"ACCEL", "Ускорения"},
    {"SEISM_SOURCE", "Сейсмовоздействия"},
    {"MGS", "Оценка сейсмостойкости МГС в сечениях"},
    {"MGS_TEE", "Оценка сейсмостойкости МГС в тройниках"},
    {"DVA", "Перемещение/скорость/ускорение для выбранного сечения"},
    {"LOAD_SUPPORT_ANGULAR", "Нагрузки на неподвижные опоры трубопроводов и оборудование"},
    {"LOAD_DISPL_SUPPORT_LINEAR", "Нагрузки на скользящие опоры и жесткие подвески и перемещения в них"},
    {"LOAD_DISPL_SPRING", "Нагрузки и перемещения в пружинных подвесках и опорах"},
    {"LOAD_DISPL_SPRING_SPEC", "Нагрузки и перемещения в подвесках со спецпружинами"},
    {"LOAD_ARMATURE_STAC_SEISM", "Нагрузки на патрубки арматуры"},
};

// The log of one run. With an empty path there is no file and the lines are dropped, but warnings
// and errors still set Issues, so the exit code does not depend on a log being asked for.
class TLog {
public:
    explicit TLog(const std::string& path) : File(path.empty() ? nullptr : OpenCp1251(path, "wb")) {}
    void Info(const std::string& text) { Write(text); }
    void Warning(const std::string& text)
    {
        Issues = true;
        Write("[Предупреждение] " + text);
    }
    void Error(const std::string& text)
    {
        Issues = true;
        Write("[Ошибка] " + text);
    }
    // Set by warnings and errors alike and never cleared; RunSummaryTables turns it into exit code
    // 1.
    bool Issues = false;

private:
    void Write(const std::string& text)
    {
        if (File != nullptr) {
            // The file is opened in binary mode, so the line end is written out in full here. The
            // text goes in unconverted, in CP1251.
            std::fputs(text.c_str(), File.get());
            std::fputs("\r\n", File.get());
        }
    }
    CFileHolder File;
};

TOutCell Text(const std::string& text)
{
    return TOutCell{text, 0.0, false};
}

// The flag in the last place tells the document writers which of the two values counts; the other
// one is only a filler. Text above sets it the other way round.
TOutCell Number(double value)
{
    return TOutCell{std::string(), value, true};
}

// The solvers write 0 where they computed no allowable; a 0 in the column
// would read as a limit the stress exceeds.
TOutCell Allowable(double value)
{
    return value == 0.0 ? Text("не вычислено") : Number(value);
}

// A quantity's group by its job name and the unit's factor: values of the
// program are divided by it.
struct TUnits {
    // A missing factor of 0 is replaced by 1, since the callers divide by the result. With a
    // factor of 1000 a value of 2500 is shown as 2.5.
    float Factor(int group) const
    {
        const float factor = PipelineUnitGroups[group].GetCurrentFactor();
        return factor != 0.0f ? factor : 1.0f;
    }
    std::string Name(int group) const
    {
        const char* name = PipelineUnitGroups[group].GetCurrentName();
        return name != nullptr ? name : "";
    }
};

// Indices into PipelineUnitGroups. They have to agree with the table of quantities in
// RunSummaryTables (GEOM 0, ANGLE 4, STRESS 6, FORCE 9, MOMENT 10); otherwise the unit chosen in
// the job would be set on one group and read from another.
constexpr int GeomGroup = 0;
constexpr int AngleGroup = 4;
constexpr int StressGroup = 6;
constexpr int ForceGroup = 9;
constexpr int MomentGroup = 10;

// Call Load first, and Make only when it returned true. The job and the log are held by reference
// and must outlive the maker.
class TTableMaker {
public:
    TTableMaker(const TComposerJob& job, TLog& log) : Job(job), Log(log) {}

    bool Load()
    {
        // Opening can fail in two ways, by returning false or by throwing; both end as an error in
        // the log and a false result.
        try {
            if (!Document.OpenFile(Job.KepName.c_str())) {
                Log.Error("не удалось открыть копию проекта " + Job.KepName);
                return false;
            }
        } catch (const CTextError& error) {
            Log.Error("копия проекта " + Job.KepName + ": " + error.what());
            return false;
        }
        // The geometry comes from the project copy, the results are looked up by the project's own
        // name. A reader without displacement items is dropped, and the null pointer then stands
        // for "no static results". That is not a failure of Load, because the tables of initial
        // data can do without them.
        Statics = std::make_unique<TResStac>(Job.PrjName, &Document);
        if (Statics->DisplacementItemCount() <= 0)
            Statics.reset();
        return true;
    }

    // Appends to out, in the order of the job. One record can add several tables, one for each
    // stage or mode, or none when the chosen stages cannot be read. A name without a branch here
    // ends in NotProduced, so it is still visible in the document.
    void Make(const TJobTable& table, std::vector<TOutTable>& out)
    {
        const std::string& name = table.Name;
        if (name == "INITIAL_DATA")
            InitialData(out);
        else if (name == "INITIAL_DATA_COORD")
            RunList(out);
        else if (name == "INITIAL_DATA_COUNT")
            Counts(out);
        else if (name == "INITIAL_DATA_MATERIAL")
            Materials(out);
        else if (name == "INITIAL_DATA_LOAD_VAR" || name == "INITIAL_DATA_LOAD_COMB")
            LoadVariants(name == "INITIAL_DATA_LOAD_COMB", out);
        else if (name == "DISPL_STAGE")
            DisplacementStages(table, out);
        else if (name == "DISPL_MAX")
            DisplacementMaxima(out);
        else if (name == "FORCE_STAGE")
            ForceStages(table, out);
        else if (name == "STRESS_STAGE")
            StressStages(table, out);
        else if (name == "STRESS_MAX_PIPE" || name == "STRESS_MAX_ELB" || name == "STRESS_MAX_TEE")
            StressMaxima(table, out);
        else if (name == "LOAD_SUPPORT")
            SupportLoads(out);
        else if (name == "LOAD_SPRING_HANGER")
            SpringLoads(out);
        else if (name == "FORM_VECTOR_LIST" || name == "FORM_MAX_VALUE")
            ModeTables(table, out);
        else
            NotProduced(name, out);
    }

private:
    // Leaves a table with a title and a note but no captions, which the writers show as a message.
    // The warning makes the run end with 1.
    void NotProduced(const std::string& name, std::vector<TOutTable>& out)
    {
        TOutTable table;
        table.Title = ReportTableTitle(name);
        table.Note = "Таблица не формируется этой версией программы.";
        out.push_back(table);
        Log.Warning("таблица " + name + " не формируется");
    }

    // Must be called before a table method touches Statics, which may be null. On false the
    // explaining table and the log line are already in place, so the caller just returns.
    bool NeedStatics(const std::string& name, std::vector<TOutTable>& out)
    {
        if (Statics != nullptr)
            return true;
        TOutTable table;
        table.Title = ReportTableTitle(name);
        table.Note = "Нет результатов статического расчёта.";
        out.push_back(table);
        Log.Error("таблица " + name + ": нет результатов статического расчёта " + Job.PrjName);
        return false;
    }

    // The stage's name from the results, or "этап 3" for item 3 when the name is null, empty or
    // cannot be read. An unreadable name therefore costs the caption, not the table.
    std::string StageCaption(TStaticItemKind kind, int item)
    {
        char buffer[ItemNameSize] = "";
        const TResultSelector selector{0, item, -1, 0};
        const char* caption = nullptr;
        try {
            caption = kind == ForceItems    ? Statics->GetForceItemName(selector, buffer, false)
                      : kind == StressItems ? Statics->GetStressItemName(selector, buffer, false)
                                            : Statics->GetDisplacementItemName(selector, buffer, false);
        } catch (const CTextError&) {
            caption = nullptr;
        }
        std::string text;
        FormatToString(text, "этап %d", item);
        // The caption may point into the local buffer, so it is copied into a string before the
        // function returns.
        return caption != nullptr && *caption != '\0' ? std::string(caption) : text;
    }

    // The stages of the record that the results have, in the given order.
    std::vector<int> Stages(const TJobTable& table, TStaticItemKind kind, const std::string& name)
    {
        // Stages are counted from 0. With three items in the results, the fields 0, 3 and x keep
        // stage 0 and give a warning for the other two. A stage listed twice stays twice and gives
        // two tables.
        std::vector<int> stages;
        for (const std::string& field : table.All("INDSTAGE")) {
            char* end = nullptr;
            const long stage = std::strtol(field.c_str(), &end, 10);
            // The check against the item count uses the same kind that the caller reads
            // afterwards, because displacements, forces and stresses each have their own count.
            // Statics must not be null here.
            if (end == field.c_str() || stage < 0 || stage >= Statics->ItemCount(kind)) {
                Log.Warning("таблица " + name + ": нет этапа " + field);
                continue;
            }
            stages.push_back(static_cast<int>(stage));
        }
        return stages;
    }

    // Reads the job and the document only, so it works without results, as do the three methods
    // after it and LoadVariants.
    void InitialData(std::vector<TOutTable>& out)
    {
        TOutTable table;
        table.Title = "Исходные данные";
        table.Head = {"Параметр", "Значение"};
        table.Rows.push_back({Text("Проект"), Text(Job.PrjName)});
        table.Rows.push_back({Text("Участков"), Number(Document.GetRuns().GetCount())});
        table.Rows.push_back({Text("Узлов"), Number(Document.GetNodes().GetCount())});
        table.Rows.push_back({Text("Вариантов нагружения"), Number(Document.LoadVariants.GetCount())});
        table.Rows.push_back({Text("Материалов"), Number(Document.Materials.GetCount())});
        out.push_back(table);
    }

    void RunList(std::vector<TOutTable>& out)
    {
        TOutTable table;
        table.Title = "Участки";
        table.Head = {"Участок", "Начальный узел", "Конечный узел", "Сечений"};
        // Empty places in the list of runs are passed over and get no row.
        for (const TSuperElement* run : Document.GetRuns())
            if (run != nullptr)
                table.Rows.push_back({Number(run->GetNumber()), Number(run->GetStartNode()), Number(run->GetEndNode()),
                                      Number(run->GetSectionCount())});
        out.push_back(table);
    }

    void Counts(std::vector<TOutTable>& out)
    {
        // Sums the sections run by run. Each run counts its own end sections, so the place where
        // runs meet at a node is counted once for each of them.
        int sections = 0;
        for (const TSuperElement* run : Document.GetRuns())
            if (run != nullptr)
                sections += run->GetSectionCount();
        TOutTable table;
        table.Title = "Количество объектов";
        table.Head = {"Объект", "Количество"};
        table.Rows.push_back({Text("Участки"), Number(Document.GetRuns().GetCount())});
        table.Rows.push_back({Text("Узлы"), Number(Document.GetNodes().GetCount())});
        table.Rows.push_back({Text("Сечения"), Number(sections)});
        out.push_back(table);
    }

    void Materials(std::vector<TOutTable>& out)
    {
        TOutTable table;
        table.Title = "Материалы";
        table.Head = {"№", "Материал", "Стандарт"};
        // Counts the materials listed, not their places in the document, so an empty place leaves
        // no gap in the numbers.
        int number = 0;
        for (const TMat* material : Document.Materials)
            if (material != nullptr)
                table.Rows.push_back({Number(++number), Text(material->Name), Text(material->Standard)});
        out.push_back(table);
    }

    // The variants by name, or the combinations with a factor per variant.
    void LoadVariants(bool combinations, std::vector<TOutTable>& out)
    {
        // Names may be null; they become empty strings, since a std::string must not be built from
        // a null pointer.
        const auto name = [](const char* text) { return std::string(text != nullptr ? text : ""); };
        TOutTable table;
        table.Title = combinations ? "Сочетания нагрузок" : "Варианты нагружения";
        table.Head = {"№", combinations ? "Сочетание" : "Вариант"};
        // An empty place among the variants still gets a column, with a blank caption. The factors
        // below are matched by index, and leaving a column out would shift the ones after it.
        if (combinations)
            for (const TLoadVariant* variant : Document.LoadVariants)
                table.Head.push_back(variant != nullptr ? name(variant->GetName()) : std::string());
        int number = 0;
        if (!combinations) {
            for (const TLoadVariant* variant : Document.LoadVariants)
                if (variant != nullptr)
                    table.Rows.push_back({Number(++number), Text(name(variant->GetName()))});
        } else {
            for (const TLoadCombination* combination : Document.LoadCombinations) {
                if (combination == nullptr)
                    continue;
                std::vector<TOutCell> row = {Number(++number), Text(name(combination->GetName()))};
                // A combination may hold fewer factors than there are variants. With four variants
                // and three factors the last cell is blank, which keeps the row as wide as the
                // head.
                for (int i = 0; i < Document.LoadVariants.GetCount(); ++i)
                    row.push_back(i < combination->GetFactorCount() ? Number(static_cast<double>(combination->GetFactor(i)))
                                                                    : Text(""));
                table.Rows.push_back(row);
            }
        }
        out.push_back(table);
    }

    void DisplacementStages(const TJobTable& record, std::vector<TOutTable>& out)
    {
        if (!NeedStatics("DISPL_STAGE", out))
            return;
        // TYPE 2 gives the rotations alone, 3 gives both, and 1, a missing option or another
        // number gives the linear displacements alone.
        const int type = record.Int("TYPE", 1);
        const bool linear = type != 2;
        const bool angular = type == 2 || type == 3;
        // The table is still made, but in global axes; the warning says so and makes the exit code
        // 1.
        if (record.Int("LCS", 0) != 0)
            Log.Warning("таблица DISPL_STAGE: перемещения даны в глобальной системе координат");
        const float geom = Units.Factor(GeomGroup);
        const float angle = Units.Factor(AngleGroup);
        for (const int stage : Stages(record, DisplacementItems, "DISPL_STAGE")) {
            // Fills Statics->RunResults for this one stage; the loops below read from there. A
            // stage that fails is logged and left out, and the others go on.
            if (!Statics->ReadDisplacements(TResultSelector{0, stage, -1, 0})) {
                Log.Error("таблица DISPL_STAGE: не прочитаны перемещения этапа " + std::to_string(stage));
                continue;
            }
            TOutTable table;
            table.Title = "Перемещения: " + StageCaption(DisplacementItems, stage);
            table.Head = {"Участок", "Сечение"};
            if (linear)
                for (const char* axis : {"X", "Y", "Z"})
                    table.Head.push_back(std::string("U") + axis + ", " + Units.Name(GeomGroup));
            if (angular)
                for (const char* axis : {"X", "Y", "Z"})
                    table.Head.push_back(std::string("R") + axis + ", " + Units.Name(AngleGroup));
            for (const TRunResult& run : Statics->RunResults) {
                const int number = run.Run != nullptr ? run.Run->GetNumber() : 0;
                // The section is given by its position in the run's results, counted from 0.
                for (std::size_t p = 0; p < run.Displacements.size(); ++p) {
                    std::vector<TOutCell> row = {Number(number), Number(static_cast<double>(p))};
                    // Six values per section: the first three are displacements and the last three
                    // rotations. Each half has its own unit, and the captions above are added
                    // under the same two conditions, so head and rows stay equally wide.
                    const float* v = run.Displacements[p].Values;
                    if (linear)
                        for (int i = 0; i < 3; ++i)
                            row.push_back(Number(static_cast<double>(v[i] / geom)));
                    if (angular)
                        for (int i = 3; i < 6; ++i)
                            row.push_back(Number(static_cast<double>(v[i] / angle)));
                    table.Rows.push_back(row);
                }
            }
            out.push_back(table);
        }
    }

    // Searches each static stage, whatever stages the record lists, and the linear components
    // only. Each of the three keeps its own largest value with the place and stage where it
    // occurs.
    void DisplacementMaxima(std::vector<TOutTable>& out)
    {
        if (!NeedStatics("DISPL_MAX", out))
            return;
        TOutTable table;
        table.Title = "Максимальные перемещения";
        table.Head = {"Компонента", "Значение, " + Units.Name(GeomGroup), "Участок", "Сечение", "Этап"};
        const char* const names[] = {"UX", "UY", "UZ"};
        double best[3] = {};
        int where[3][3] = {};
        bool found[3] = {};
        const float geom = Units.Factor(GeomGroup);
        for (int stage = 0; stage < Statics->DisplacementItemCount(); ++stage) {
            // A stage that cannot be read is passed over without a log line, so the maxima cover
            // the readable stages.
            if (!Statics->ReadDisplacements(TResultSelector{0, stage, -1, 0}))
                continue;
            for (const TRunResult& run : Statics->RunResults)
                for (std::size_t p = 0; p < run.Displacements.size(); ++p)
                    for (int i = 0; i < 3; ++i) {
                        const double value = static_cast<double>(run.Displacements[p].Values[i] / geom);
                        // Sizes are compared without the sign, but the value is stored with it: -7
                        // replaces 5 and is shown as -7. The found flag lets a first value of 0
                        // count, which would not beat the starting 0. On a tie the earlier stage
                        // stays.
                        if (!found[i] || std::fabs(value) > std::fabs(best[i])) {
                            found[i] = true;
                            best[i] = value;
                            where[i][0] = run.Run != nullptr ? run.Run->GetNumber() : 0;
                            where[i][1] = static_cast<int>(p);
                            where[i][2] = stage;
                        }
                    }
        }
        // A component without a value gets no row. The stage names are looked up only now, for the
        // winners alone.
        for (int i = 0; i < 3; ++i)
            if (found[i])
                table.Rows.push_back({Text(names[i]), Number(best[i]), Number(where[i][0]), Number(where[i][1]),
                                      Text(StageCaption(DisplacementItems, where[i][2]))});
        out.push_back(table);
    }

    void ForceStages(const TJobTable& record, std::vector<TOutTable>& out)
    {
        if (!NeedStatics("FORCE_STAGE", out))
            return;
        const float force = Units.Factor(ForceGroup);
        const float moment = Units.Factor(MomentGroup);
        for (const int stage : Stages(record, ForceItems, "FORCE_STAGE")) {
            if (!Statics->ReadForces(TResultSelector{0, stage, -1, 0})) {
                Log.Error("таблица FORCE_STAGE: не прочитаны усилия этапа " + std::to_string(stage));
                continue;
            }
            TOutTable table;
            table.Title = "Усилия: " + StageCaption(ForceItems, stage);
            table.Head = {"Участок", "Элемент", "Конец"};
            for (const char* axis : {"Nx", "Qy", "Qz"})
                table.Head.push_back(std::string(axis) + ", " + Units.Name(ForceGroup));
            for (const char* axis : {"Mx", "My", "Mz"})
                table.Head.push_back(std::string(axis) + ", " + Units.Name(MomentGroup));
            for (const TRunResult& run : Statics->RunResults) {
                const int number = run.Run != nullptr ? run.Run->GetNumber() : 0;
                // Each element gives two rows, its start and its end, so the forces on both sides
                // of a joint can be compared.
                for (std::size_t e = 0; e < run.Elements.size(); ++e)
                    for (int end = 0; end < 2; ++end) {
                        const float* f = end == 0 ? run.Elements[e].StartForces : run.Elements[e].EndForces;
                        std::vector<TOutCell> row = {Number(number), Number(static_cast<double>(e)),
                                                     Text(end == 0 ? "начало" : "конец")};
                        // The first three values are forces and the last three moments, in the
                        // order of the captions, and each half is divided by its own factor.
                        for (int i = 0; i < 6; ++i)
                            row.push_back(Number(static_cast<double>(f[i] / (i < 3 ? force : moment))));
                        table.Rows.push_back(row);
                    }
            }
            out.push_back(table);
        }
    }

    void StressStages(const TJobTable& record, std::vector<TOutTable>& out)
    {
        if (!NeedStatics("STRESS_STAGE", out))
            return;
        const float stress = Units.Factor(StressGroup);
        for (const int stage : Stages(record, StressItems, "STRESS_STAGE")) {
            if (!Statics->ReadStresses(TResultSelector{0, stage, -1, 0})) {
                Log.Error("таблица STRESS_STAGE: не прочитаны напряжения этапа " + std::to_string(stage));
                continue;
            }
            TOutTable table;
            table.Title = "Напряжения: " + StageCaption(StressItems, stage);
            table.Head = {"Участок", "Элемент", "Напряжение в начале, " + Units.Name(StressGroup),
                          "Допускаемое, " + Units.Name(StressGroup), "Напряжение в конце, " + Units.Name(StressGroup),
                          "Допускаемое, " + Units.Name(StressGroup)};
            for (const TRunResult& run : Statics->RunResults) {
                const int number = run.Run != nullptr ? run.Run->GetNumber() : 0;
                for (std::size_t e = 0; e < run.Elements.size(); ++e) {
                    const TElementResult& element = run.Elements[e];
                    // Dividing by the factor leaves a 0 at 0, so Allowable still recognises the
                    // missing limit after the conversion.
                    table.Rows.push_back({Number(number), Number(static_cast<double>(e)),
                                          Number(static_cast<double>(element.StartStress / stress)),
                                          Allowable(element.StartAllowable / stress),
                                          Number(static_cast<double>(element.EndStress / stress)),
                                          Allowable(element.EndAllowable / stress)});
                }
            }
            out.push_back(table);
        }
    }

    // Per stage the end of the largest stress, with its allowable and their
    // ratio: in the straight pipes, the elbows or (by node) the tees.
    void StressMaxima(const TJobTable& record, std::vector<TOutTable>& out)
    {
        const std::string& name = record.Name;
        if (!NeedStatics(name, out))
            return;
        // The kinds are 0 for straight pipes, 1 for elbows and 2 for tees; Make lets only these
        // three names in, so the last case needs no test.
        const int kind = name == "STRESS_MAX_PIPE" ? 0 : name == "STRESS_MAX_ELB" ? 1 : 2;
        std::vector<int> stages = Stages(record, StressItems, name);
        // The record is tested, not the list of stages. A record that names no stage means all of
        // them, while one whose stages were all rejected gives an empty table and not an
        // unasked-for full one.
        if (record.All("INDSTAGE").empty())
            for (int i = 0; i < Statics->StressItemCount(); ++i)
                stages.push_back(i);
        const float stress = Units.Factor(StressGroup);
        TOutTable table;
        table.Title = kind == 0   ? "Максимальные напряжения в прямых трубах"
                      : kind == 1 ? "Максимальные напряжения в отводах"
                                  : "Максимальные напряжения в тройниках";
        table.Head = {"Этап", kind == 2 ? "Узел" : "Участок", kind == 2 ? "" : "Элемент",
                      "Напряжение, " + Units.Name(StressGroup), "Допускаемое, " + Units.Name(StressGroup),
                      "Отношение"};
        // A tee is placed by its node alone, a run element by run and element. The blank third
        // caption is removed so that head and row both have five columns for tees, against six
        // otherwise.
        if (kind == 2)
            table.Head.erase(table.Head.begin() + 2);
        for (const int stage : stages) {
            if (!Statics->ReadStresses(TResultSelector{0, stage, -1, 0}))
                continue;
            // Starts below zero so that a stress of 0 can still win; row stays empty only when no
            // value of this kind was considered.
            double best = -1.0;
            std::vector<TOutCell> row;
            // Keeps the largest stress of the stage and rebuilds the whole row for it; on a tie
            // the first one stays. The comparison uses the program's values and only the cells are
            // divided by the unit. The ratio needs no unit: 120 against 150 gives 0.8 in whatever
            // unit is shown.
            const auto consider = [&](double value, double allowable, std::vector<TOutCell> where) {
                if (value <= best)
                    return;
                best = value;
                row = {Text(StageCaption(StressItems, stage))};
                row.insert(row.end(), where.begin(), where.end());
                row.push_back(Number(value / stress));
                row.push_back(Allowable(allowable / stress));
                // No allowable, no ratio.
                row.push_back(allowable > 0.0 ? Number(value / allowable) : Text(""));
            };
            if (kind == 2) {
                for (const TTeeResult& tee : Statics->Tees)
                    consider(tee.Value, tee.Allowable, {Number(tee.NodeNumber)});
            } else {
                for (const TRunResult& run : Statics->RunResults)
                    for (std::size_t e = 0; e < run.Elements.size(); ++e) {
                        const TElementResult& element = run.Elements[e];
                        // The elbow is tested first and shuts out the pipe, so an element that
                        // passes both casts counts as an elbow alone. A null segment fails both
                        // casts and is skipped.
                        const bool elbow = dynamic_cast<const TElbow*>(element.Segment) != nullptr;
                        const bool pipe = !elbow && dynamic_cast<const TPipe*>(element.Segment) != nullptr;
                        if ((kind == 0 && !pipe) || (kind == 1 && !elbow))
                            continue;
                        const std::vector<TOutCell> where = {Number(run.Run != nullptr ? run.Run->GetNumber() : 0),
                                                             Number(static_cast<double>(e))};
                        // Both ends compete with the same place, so the row names the element but
                        // not which end had the larger stress.
                        consider(element.StartStress, element.StartAllowable, where);
                        consider(element.EndStress, element.EndAllowable, where);
                    }
            }
            // A stage without elements of this kind adds no row.
            if (!row.empty())
                table.Rows.push_back(row);
        }
        out.push_back(table);
    }

    // A support's place as the pipeline window names it: its marker, else
    // its node, else its section in the run.
    std::string SupportPlace(const TSuperElement* run, int index)
    {
        if (const TMarker* marker = Document.FindMarkerAt(run, index))
            if (marker->GetName() != nullptr && *marker->GetName() != '\0')
                return marker->GetName();
        const TSection* section = run->GetSection(index);
        std::string text;
        if (section != nullptr && section->IsAtNode())
            FormatToString(text, "узел %d", section->GetNodeNumber());
        else
            FormatToString(text, "участок %d, сечение %d", run->GetNumber(), index);
        return text;
    }

    // Per support-load stage the six loads of every support the pipeline
    // window labels: those within the runs, then those on nodes.
    void SupportLoads(std::vector<TOutTable>& out)
    {
        // The places are collected once from the document and then looked up in the records of
        // each stage. This works only while supports are counted here in the order in which the
        // results store them.
        if (!NeedStatics("LOAD_SUPPORT", out))
            return;
        const float force = Units.Factor(ForceGroup);
        const float moment = Units.Factor(MomentGroup);
        TOutTable table;
        table.Title = "Нагрузки на опоры";
        table.Head = {"Этап", "Участок", "Опора"};
        for (const char* axis : {"Fx", "Fy", "Fz"})
            table.Head.push_back(std::string(axis) + ", " + Units.Name(ForceGroup));
        for (const char* axis : {"Mx", "My", "Mz"})
            table.Head.push_back(std::string(axis) + ", " + Units.Name(MomentGroup));
        // The supports as the loads are laid out: within the runs by run and
        // order of the run, on nodes by the results' list of support nodes.
        struct TPlace {
            std::size_t Run;      // index in the results' runs; none for a node
            std::size_t Index;    // in the run's records or the node records
            TOutCell RunNumber;
            std::string Name;
        };
        // Marks a place whose record is in NodeSupports and not in a run.
        const std::size_t none = static_cast<std::size_t>(-1);
        std::vector<TPlace> places;
        for (std::size_t r = 0; r < Statics->RunResults.size(); ++r) {
            const TSuperElement* run = Statics->RunResults[r].Run;
            if (run == nullptr)
                continue;
            // NextSupport moves the cursor along the run; after each call it holds the section
            // index of the support found, which SupportPlace needs.
            int cursor = RestartIteration;
            std::size_t k = 0;
            while (const TSupport* support = run->NextSupport(&cursor)) {
                // Counted for hidden supports too, because they have records of their own. If the
                // second of three supports is hidden, the others keep the positions 0 and 2;
                // counting only those shown would give the third the loads of the second.
                const std::size_t position = k++;
                if (SupportLoadKindOf(support).Shown)
                    places.push_back({r, position, Number(run->GetNumber()), SupportPlace(run, cursor)});
            }
        }
        for (const TNode* node : Document.GetNodes()) {
            // The first support among the node's elements stands for the node; the loop stops
            // there, and support is null when there is none.
            const TSupport* support = nullptr;
            for (const TElement* element : node->Elements)
                if ((support = dynamic_cast<const TSupport*>(element)) != nullptr)
                    break;
            const TSuperElement* run = support != nullptr ? node->GetFirstRun() : nullptr;
            const std::int32_t k = run != nullptr ? Statics->FindSupportNode(node->GetNumber()) : -1;
            // The order of the tests matters. k is 0 or more only if there is a run, and a run is
            // looked up only if there is a support, so SupportLoadKindOf is not called with a null
            // pointer.
            if (k < 0 || !SupportLoadKindOf(support).Shown)
                continue;
            // The node is an end of its first run, so its section is either the first, 0, or the
            // last, the count minus one.
            const bool atStart = run->GetStartNode() == node->GetNumber();
            places.push_back({none, static_cast<std::size_t>(k), Text(""),
                              SupportPlace(run, atStart ? 0 : run->GetSectionCount() - 1)});
        }
        for (int stage = 0; stage < Statics->LoadItemCount(); ++stage) {
            if (!Statics->ReadSupportLoads(TResultSelector{0, stage, -1, 0}))
                continue;
            char caption[ItemNameSize] = "";
            const char* name = nullptr;
            try {
                name = Statics->GetSupportLoadItemName(TResultSelector{0, stage, -1, 0}, caption, false);
            } catch (const CTextError&) {
                name = nullptr;
            }
            // Without a readable name the stage is shown by its bare number.
            const std::string stageText = name != nullptr ? std::string(name) : std::to_string(stage);
            for (const TPlace& place : places) {
                // Looked up after the read, for each stage anew, since the records belong to the
                // stage just read.
                const std::vector<TSupportResult>& records =
                    place.Run == none ? Statics->NodeSupports : Statics->RunResults[place.Run].Supports;
                // The results may hold fewer records than the document has supports; such a place
                // is left out for this stage.
                if (place.Index >= records.size())
                    continue;
                std::vector<TOutCell> row = {Text(stageText), place.RunNumber, Text(place.Name)};
                for (int i = 0; i < 6; ++i)
                    row.push_back(Number(static_cast<double>(records[place.Index].Loads[i] / (i < 3 ? force : moment))));
                table.Rows.push_back(row);
            }
        }
        out.push_back(table);
    }

    // The vertical loads of the cold, working and test states and the
    // working displacements of every spring, on the runs and then on nodes.
    void SpringLoads(std::vector<TOutTable>& out)
    {
        if (!NeedStatics("LOAD_SPRING_HANGER", out))
            return;
        // Has to run before the loops at the end, which take their rows from the Springs of the
        // runs and from NodeSprings.
        Statics->CollectSpringLoads();
        const float force = Units.Factor(ForceGroup);
        const float geom = Units.Factor(GeomGroup);
        TOutTable table;
        table.Title = "Пружинные подвески";
        table.Head = {"Участок", "Подвеска", "Холодное, " + Units.Name(ForceGroup), "Рабочее, " + Units.Name(ForceGroup),
                      "Испытания, " + Units.Name(ForceGroup)};
        for (const char* axis : {"X", "Y", "Z"})
            table.Head.push_back(std::string("Перемещение ") + axis + ", " + Units.Name(GeomGroup));
        // One row per spring, used for both lists. Springs are numbered from 1 within each run,
        // and again from 1 for those on nodes. Index 2 picks the vertical component of the loads,
        // while the displacements show all three.
        const auto add = [&](TOutCell where, std::size_t k, const TSpringResult& spring) {
            std::vector<TOutCell> row = {where, Number(static_cast<double>(k + 1)),
                                         Number(static_cast<double>(spring.ColdLoad[2] / force)),
                                         Number(static_cast<double>(spring.WorkingLoad[2] / force)),
                                         Number(static_cast<double>(spring.TestLoad[2] / force))};
            for (int i = 0; i < 3; ++i)
                row.push_back(Number(static_cast<double>(spring.WorkingDisplacement[i] / geom)));
            table.Rows.push_back(row);
        };
        for (const TRunResult& run : Statics->RunResults)
            for (std::size_t k = 0; k < run.Springs.size(); ++k)
                add(Number(run.Run != nullptr ? run.Run->GetNumber() : 0), k, run.Springs[k]);
        // Springs on nodes have no run number, so the run column says "узел" instead.
        for (std::size_t k = 0; k < Statics->NodeSprings.size(); ++k)
            add(Text("узел"), k, Statics->NodeSprings[k]);
        out.push_back(table);
    }

    // The chosen modes (NFREQ, from 1): their components at every mass node,
    // or, for the maxima, the components within FEPS of the mode's largest
    // one (the mode scaled so that it is 1).
    void ModeTables(const TJobTable& record, std::vector<TOutTable>& out)
    {
        const std::string& name = record.Name;
        const bool maxima = name == "FORM_MAX_VALUE";
        // Modes have a reader of their own, so these tables do not go through NeedStatics and can
        // be made when there are no static results.
        TResFreq modes(Job.PrjName, &Document);
        if (!modes.ReadHeader(true) || modes.GetModeCount() <= 0) {
            TOutTable table;
            table.Title = name;
            table.Note = "Нет результатов расчёта собственных частот и форм.";
            out.push_back(table);
            Log.Error("таблица " + name + ": нет результатов расчёта собственных частот и форм " + Job.PrjName);
            return;
        }
        // The header gives the sizes, so the arrays are allocated after ReadHeader and before the
        // first ReadMode.
        modes.AllocateModeArrays();
        // If FEPS is given more than once, the last value counts. Without it the tolerance is 0,
        // and only components equal in size to the largest are listed.
        double eps = 0.0;
        for (const std::string& field : record.All("FEPS"))
            eps = std::strtod(field.c_str(), nullptr);
        static const char* const components[] = {"X", "Y", "Z", "RX", "RY", "RZ"};
        for (const std::string& field : record.All("NFREQ")) {
            // The job counts modes from 1 and the reader from 0. atoi gives 0 for a field that is
            // not a number, so the range test rejects that as well.
            const int mode = std::atoi(field.c_str());
            if (mode < 1 || mode > modes.GetModeCount() || !modes.ReadMode(mode - 1)) {
                Log.Warning("таблица " + name + ": нет формы " + field);
                continue;
            }
            const TDynamicDofValues& values = modes.GetModeValues();
            const std::vector<std::int32_t>& nodes = modes.GetMassNodes();
            TOutTable table;
            FormatToString(table.Title, "Форма %d, f = %.3f Гц", mode, static_cast<double>(modes.GetFrequency(mode - 1)));
            // The largest size over all six components and all nodes. Displacements and rotations
            // of a mode are therefore scaled by the same number.
            double largest = 0.0;
            for (int c = 0; c < 6; ++c)
                for (const float v : values.Nodes[c])
                    largest = std::max(largest, std::fabs(static_cast<double>(v)));
            if (maxima) {
                table.Head = {"Узел", "Компонента", "Значение"};
                for (std::size_t i = 0; i < nodes.size(); ++i)
                    for (int c = 0; c < 6; ++c) {
                        // A component with fewer values than there are mass nodes is skipped, and
                        // so is a mode of zeros, which would otherwise be divided by 0; its table
                        // keeps only the captions.
                        if (i >= values.Nodes[c].size() || largest <= 0.0)
                            continue;
                        // The sign is kept and only the size is tested. With FEPS 0.1 and a
                        // largest size of 0.5, a component of -0.46 scales to -0.92, reaches 0.9
                        // and is listed.
                        const double scaled = static_cast<double>(values.Nodes[c][i]) / largest;
                        if (std::fabs(scaled) >= 1.0 - eps)
                            table.Rows.push_back({Number(nodes[i]), Text(components[c]), Number(scaled)});
                    }
            } else {
                table.Head = {"Узел"};
                table.Head.insert(table.Head.end(), std::begin(components), std::end(components));
                // The mass nodes and the values run in parallel, so index i means the same node in
                // both. The full table shows the values unscaled, with a blank where one is
                // missing.
                for (std::size_t i = 0; i < nodes.size(); ++i) {
                    std::vector<TOutCell> row = {Number(nodes[i])};
                    for (int c = 0; c < 6; ++c)
                        row.push_back(i < values.Nodes[c].size() ? Number(static_cast<double>(values.Nodes[c][i]))
                                                                  : Text(""));
                    table.Rows.push_back(row);
                }
            }
            out.push_back(table);
        }
    }

    const TComposerJob& Job;
    TLog& Log;
    TPipelineDoc Document;
    // Declared after Document, whose address it was given, so it is destroyed first. Null means
    // there are no static results.
    std::unique_ptr<TResStac> Statics;
    TUnits Units;
};
} // namespace

// Joins the fields of repeated options in their order: INDSTAGE,0,1 followed by INDSTAGE,4 gives
// 0, 1, 4. The reader stores keys in upper case, so key must be given in upper case too.
std::vector<std::string> TJobTable::All(const char* key) const
{
    std::vector<std::string> values;
    for (const auto& [name, fields] : Options)
        if (name == key)
            values.insert(values.end(), fields.begin(), fields.end());
    return values;
}

// Here the first line with the key decides, and only its first field is read; a repeated option
// has no effect, unlike in All.
int TJobTable::Int(const char* key, int fallback) const
{
    for (const auto& [name, fields] : Options)
        if (name == key)
            return ToInt(fields, fallback);
    return fallback;
}

// Returns false only when the file cannot be opened. Keys it does not know are ignored and missing
// ones keep the job's initial values, so the caller has to check what it needs.
bool ReadComposerJob(const std::string& path, TComposerJob& job)
{
    CFileHolder file(OpenCp1251(path, "rb"));
    if (file == nullptr)
        return false;
    char buffer[4096];
    // The record being read, or null outside a table. It points into job.Tables, where adding a
    // record may move the others, so it is set again after each push_back.
    TJobTable* table = nullptr;
    while (std::fgets(buffer, sizeof buffer, file.get()) != nullptr) {
        std::string line = buffer;
        // The file is read in binary mode, so both characters of a Windows line end have to be
        // removed here.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (line.empty())
            continue;
        const std::size_t comma = line.find(',');
        std::string key = line.substr(0, comma);
        // Keys match in either letter case; the fields keep theirs, as paths and names need.
        StringToUpper(key);
        const std::vector<std::string> fields =
            comma == std::string::npos ? std::vector<std::string>() : SplitFields(line.substr(comma + 1));
        const std::string first = fields.empty() ? std::string() : fields[0];
        if (key == "TABLE") {
            // From here to END each line goes to this record, even if its key is also one of the
            // job's own settings below. A new TABLE line without an END before it simply starts
            // the next record.
            job.Tables.push_back(TJobTable{first, {}});
            table = &job.Tables.back();
        } else if (key == "END") {
            table = nullptr;
        } else if (table != nullptr) {
            table->Options.emplace_back(key, fields);
        } else if (key == "KEPNAME") {
            job.KepName = first;
        } else if (key == "OUTNAME") {
            job.OutName = first;
        } else if (key == "PRJNAME") {
            job.PrjName = first;
        } else if (key == "LOGNAME") {
            job.LogName = first;
        } else if (key == "UNIT" && fields.size() >= 2) {
            // A unit line needs both the quantity and the unit; a shorter one is ignored.
            job.Units.emplace_back(fields[0], fields[1]);
        } else if (key == "ENDLESSHEIGHT") {
            // The fallbacks apply when the line is there but holds no number: one endless page,
            // upright, default paper, 10 points.
            job.EndlessHeight = ToInt(fields, 1);
        } else if (key == "PAPER_ORIENT") {
            job.PaperOrient = ToInt(fields, 0);
        } else if (key == "PAPER_SIZE") {
            job.PaperSize = ToInt(fields, -1);
        } else if (key == "FONT_NAME") {
            job.FontName = first;
        } else if (key == "FONT_SIZE") {
            job.FontSize = ToInt(fields, 10);
        }
    }
    return true;
}

// Matches the record name exactly, in its letter case; a name not in the list gets the general
// title.
std::string ReportTableTitle(const std::string& name)
{
    for (const auto& [record, title] : TableTitles)
        if (name == record)
            return title;
    return "Сводная таблица";
}

int RunSummaryTables(const std::string& jobPath)
{
    TComposerJob job;
    // Without a job or an output path there is nothing to write, and no log either, because its
    // path comes from the job; the exit code is then the only sign.
    if (!ReadComposerJob(jobPath, job) || job.OutName.empty())
        return 2;
    TLog log(job.LogName);
    log.Info("---------------------- СВОДНЫЕ ТАБЛИЦЫ ----------------------");
    // The groups must be set up before the units of the job are chosen, and both before the maker
    // reads factors and unit names.
    InitPipelineUnitGroups();
    // The job's names for quantities and their places in PipelineUnitGroups. A quantity that is
    // not listed here is ignored, and its group keeps the unit it has.
    static const struct {
        const char* Quantity;
        int Group;
    } groups[] = {{"GEOM", 0},         {"SIZE", 1},          {"IMOMENT", 3},       {"AREA", 2},
                  {"DISTR_LOAD", 5},   {"STRESS", 6},        {"DENSITY", 7},       {"UNIT_WEIGHT", 8},
                  {"FORCE", 9},        {"MOMENT", 10},       {"RIGID_LINEAR", 11}, {"RIGID_ANGULAR", 12},
                  {"FREQ", 13},        {"ANGLE", 4},         {"TEMP", 14},         {"ACCEL", 15},
                  {"KC", 17},          {"DAMP_LINEAR", 18},  {"DAMP_ANGULAR", 19}, {"VELO_LINEAR", 24},
                  {"VELO_ANGULAR", 25}, {"ACCEL_LINEAR", 26}, {"ACCEL_ANGULAR", 27}};
    for (const auto& [quantity, unit] : job.Units)
        for (const auto& group : groups)
            if (quantity == group.Quantity)
                PipelineUnitGroups[group.Group].SetCurrentByName(unit.c_str());
    std::vector<TOutTable> tables;
    {
        // The block ends the maker's life before the document is written, which releases the
        // project and its results; the tables hold copies of what they show. If loading fails, the
        // document is still written, without tables, and the logged error leads to exit code 1.
        TTableMaker maker(job, log);
        if (maker.Load())
            for (const TJobTable& table : job.Tables)
                maker.Make(table, tables);
    }
    std::string error;
    if (!WriteReportDocument(job.OutName, job, tables, error)) {
        log.Error(error);
        return 1;
    }
    std::string summary;
    FormatToString(summary, "Таблиц: %d, документ %s", static_cast<int>(tables.size()), job.OutName.c_str());
    log.Info(summary);
    // The document exists in both cases; 1 tells the caller that the log holds at least one
    // warning or error.
    return log.Issues ? 1 : 0;
}
