/*
 * Writes the job the report program reads: a header with file names, units and font, then records
 * that run from a TABLE line to an END line. WriteReportItemRecords turns one item at a time into
 * zero or more records picked by its Kind, with TRecordWriter supplying the lines that many tables
 * share. Flags and lists in the job context decide which optional tables appear. The caller's
 * nouns string gathers the subjects of absent tables over several items, and WithStaticsNotice
 * turns it into one message.
 */
#include "ReportJobWriter.h"

#include "ReportItems.h"
#include "TextError.h"
#include "TextTools.h"
#include "UnitTables.h"

namespace {
// CR LF is written by hand, so the stream must be open in binary mode; a text stream on Windows
// would make it CR CR LF.
void Line(std::FILE* out, const std::string& text)
{
    std::fputs(text.c_str(), out);
    std::fputs("\r\n", out);
}

// The formats stay literal at each use.
#define Format(...)                                                                                                    \
    ([&] {                                                                                                             \
        std::string text_;                                                                                             \
        FormatToString(text_, __VA_ARGS__);                                                                            \
        return text_;                                                                                                  \
    }())

// Values after a prefix, a fixed number to a line.
template <class Value, class Write>
void WrappedLines(std::FILE* out, const char* prefix, const std::vector<Value>& values, std::size_t perLine,
                  Write write)
{
    // With perLine 10, 23 values give lines of 10, 10 and 3, each with the prefix again. No values
    // give no line, and perLine must be above zero or first would not advance.
    for (std::size_t first = 0; first < values.size(); first += perLine) {
        std::string line = prefix;
        for (std::size_t i = first; i < values.size() && i < first + perLine; ++i)
            line += write(values[i]);
        Line(out, line);
    }
}

void Numbers(std::FILE* out, const char* prefix, const std::vector<std::int32_t>& values)
{
    WrappedLines(out, prefix, values, 10, [](std::int32_t value) { return Format(",%d", value); });
}

// Keeps all stages on one line, where Numbers wraps after ten. With evenEmpty an empty list still
// gives a bare INDSTAGE line.
void IndStage(std::FILE* out, const std::vector<std::int32_t>& stages, bool evenEmpty)
{
    if (stages.empty() && !evenEmpty)
        return;
    std::string line = "INDSTAGE";
    for (std::int32_t stage : stages)
        line += Format(",%d", stage);
    Line(out, line);
}

// Holds references to the item and the job, so it must not outlive them. The methods write
// straight to Out, so the order of calls is the order of lines, and a record begun with Open has
// to be closed with End.
struct TRecordWriter {
    std::FILE* Out;
    const TReportItem& Item;
    const TReportJobContext& Job;
    const char* Module;

    void Open(const char* table) const
    {
        Line(Out, std::string("TABLE,") + table);
        Line(Out, std::string("MODULE,") + Module);
    }
    void Marker() const { Line(Out, Format("MARKER,%d", Item.Marker)); }
    void Prim() const { Line(Out, Format("PRIM,%d", static_cast<int>(Item.Prim))); }
    void Lcs() const { Line(Out, Format("LCS,%d", LcsOf())); }
    // The item classes tried here have separate Lcs fields, hence the casts in turn. An item of
    // another class gives 0, and its LCS line is still written.
    int LcsOf() const
    {
        if (const auto* displ = dynamic_cast<const TReportDisplItem*>(&Item))
            return displ->Lcs;
        if (const auto* seism = dynamic_cast<const TReportSeismItem*>(&Item))
            return seism->Lcs;
        if (const auto* dva = dynamic_cast<const TReportDVAItem*>(&Item))
            return dva->Lcs;
        return 0;
    }
    int DisplTypeOf() const
    {
        if (const auto* displ = dynamic_cast<const TReportDisplItem*>(&Item))
            return displ->DisplType;
        if (const auto* dva = dynamic_cast<const TReportDVAItem*>(&Item))
            return dva->DisplType;
        return 1;
    }
    void End() const { Line(Out, "END"); }
    void Simple(const char* table, bool marker, bool prim) const
    {
        Open(table);
        if (marker)
            Marker();
        if (prim)
            Prim();
        End();
    }
    // Callers check job.HasSection first, since without a section both numbers are just the
    // default 0.
    void Nsec() const { Line(Out, Format("NSEC,%d,%d", Job.SectionRun, Job.SectionIndex)); }
    void Dva() const
    {
        const auto* dva = dynamic_cast<const TReportDVAItem*>(&Item);
        Line(Out, Format("DVA,%d,%d,%d", dva != nullptr ? dva->ShowD : 1, dva != nullptr ? dva->ShowV : 1,
                         dva != nullptr ? dva->ShowA : 1));
    }
};

void SeismSource(std::FILE* out, const TReportJobContext& job)
{
    int number = 0;
    for (const TReportSeismAction& action : job.SeismActions) {
        // Tested before the action's first line, so no half-written record is left behind, though
        // the records of earlier actions are already in the stream when this throws.
        if (action.SourceKind == 0)
            ThrowText("Что-то пошло не так");
        Line(out, "TABLE,SEISM_SOURCE");
        Line(out, Format("NUMBER,%d", ++number));
        // Kinds 11 and 21 take three scales and one angle, other kinds one scale and three angles.
        // With the default values that is "SCALE,1,1,1" and "ANGLE,0" against "SCALE,1" and
        // "ANGLE,0,0,0".
        if (action.SourceKind == 11 || action.SourceKind == 21) {
            Line(out, Format("SCALE,%G,%G,%G", static_cast<double>(action.Scale[0]), static_cast<double>(action.Scale[1]),
                             static_cast<double>(action.Scale[2])));
            Line(out, Format("ANGLE,%G", static_cast<double>(action.Angle[0])));
        } else {
            Line(out, Format("SCALE,%G", static_cast<double>(action.Scale[0])));
            Line(out, Format("ANGLE,%G,%G,%G", static_cast<double>(action.Angle[0]), static_cast<double>(action.Angle[1]),
                             static_cast<double>(action.Angle[2])));
        }
        Line(out, "END");
    }
}
} // namespace

// Types count from 1, so 3 picks words[2], SEISM. A type outside 1 to 6 gives an empty word, not
// null, so Open can append it unchecked.
const char* ReportModuleWord(int resultType)
{
    static const char* const words[] = {"STAC", "FORM", "SEISM", "VIBR", "DYN", "STAC_SEISM"};
    return resultType >= 1 && resultType <= 6 ? words[resultType - 1] : "";
}

// True when the path holds none of the three characters. Job values are quoted without escaping,
// so a quote would end the value early and a line break would split the line.
bool IsJobSafePath(const std::string& path)
{
    return path.find_first_of("\"\r\n") == std::string::npos;
}

void WriteReportUnits(std::FILE* out)
{
    // Group is an index into PipelineUnitGroups, which must hold at least 28 entries because 27 is
    // used here. Quantities may share a group: RIGID_LINEAR and FLEX both take 11 and print the
    // same unit name.
    static const struct {
        const char* Quantity;
        int Group;
    } units[] = {{"GEOM", 0},          {"SIZE", 1},           {"IMOMENT", 3},       {"AREA", 2},
                 {"DISTR_LOAD", 5},    {"STRESS", 6},         {"DENSITY", 7},       {"UNIT_WEIGHT", 8},
                 {"FORCE", 9},         {"MOMENT", 10},        {"RIGID_LINEAR", 11}, {"FLEX", 11},
                 {"RIGID_ANGULAR", 12}, {"FREQ", 13},          {"ANGLE", 4},         {"TEMP", 14},
                 {"ACCEL", 15},        {"KC", 17},            {"DAMP_LINEAR", 18},  {"DAMP_ANGULAR", 19},
                 {"VELO_LINEAR", 24},  {"VELO_ANGULAR", 25},  {"ACCEL_LINEAR", 26}, {"ACCEL_ANGULAR", 27}};
    for (const auto& unit : units) {
        const char* name = PipelineUnitGroups[unit.Group].GetCurrentName();
        Line(out, Format("UNIT,%s,%s", unit.Quantity, name != nullptr ? name : ""));
    }
}

// The names are written as they are, so they must have passed IsJobSafePath first, as
// PrepareReportJob sees to.
void WriteReportJobHeader(std::FILE* out, const TReportJobContext& job, bool fixedJob)
{
    Line(out, "KEPNAME,\"" + job.KepName + "\"");
    Line(out, "OUTNAME,\"" + job.OutName + "\"");
    Line(out, "PRJNAME,\"" + job.PrjName + "\"");
    if (!job.LogName.empty())
        Line(out, "LOGNAME,\"" + job.LogName + "\"");
    WriteReportUnits(out);
    Line(out, "ENDLESSWIDTH,1");
    // A fixed job gets height 1 whatever EndlessHeight holds, and loses the paper lines below even
    // when WritePaper is set.
    Line(out, Format("ENDLESSHEIGHT,%d", fixedJob ? 1 : job.EndlessHeight));
    if (!fixedJob && job.WritePaper) {
        Line(out, Format("PAPER_ORIENT,%d", job.PaperOrient));
        if (job.PaperCode >= 0)
            Line(out, Format("PAPER_SIZE,%d", job.PaperCode));
    }
    Line(out, "SHOWREPORT,0");
    Line(out, "PAGENUMBER,1");
    Line(out, "FONT_NAME,\"" + job.FontName + "\"");
    Line(out, Format("FONT_SIZE,%d", job.FontSize));
}

// nouns is added to and not cleared, so one string can be passed for all the items of a job.
void WriteReportItemRecords(std::FILE* out, const TReportItem& item, const TReportJobContext& job, std::string& nouns)
{
    const TRecordWriter w{out, item, job, ReportModuleWord(job.ResultType)};
    const bool seism = job.ResultType == 3;
    // A with-statics table, or its noun when the statics are missing.
    const auto withStatics = [&](const char* table, const char* noun, bool marker, bool prim) {
        // Outside seismic results (type 3) no with-statics table is due, so neither a record nor a
        // noun comes out.
        if (!seism)
            return;
        if (job.WithStaticsAvailable) {
            w.Simple(table, marker, prim);
        } else {
            // Nouns begin with a space, so " опорные конструкции" and " пружинные опоры" join as "
            // опорные конструкции, пружинные опоры". WithStaticsNotice takes a comma as the sign
            // of several tables, so a noun must not contain one itself.
            if (!nouns.empty())
                nouns += ",";
            nouns += noun;
        }
    };
    // Gives one to three records in this order: the plain table, the maximum table under
    // MaxCondition, and the with-statics one.
    const auto loadTables = [&](const char* table, const char* max, const char* statics, const char* noun) {
        w.Simple(table, true, true);
        if (job.MaxCondition)
            w.Simple(max, true, true);
        if (statics != nullptr)
            withStatics(statics, noun, true, true);
    };
    // The pointer is just a switch: when it is not null, assort runs and puts its ASSORT lines
    // between MODULE and INDSTAGE. An empty list behind it still gives the table, without ASSORT
    // lines.
    const auto stressMax = [&](const char* table, const auto* sortaments, auto assort) {
        w.Open(table);
        if (sortaments != nullptr)
            assort();
        IndStage(out, item.Stages, false);
        w.Marker();
        w.Prim();
        w.End();
    };
    // The const auto* parameter of stressMax cannot be deduced from a plain nullptr, so the null
    // needs some pointer type.
    const auto none = static_cast<const std::vector<PipeSortament>*>(nullptr);
    switch (item.Kind) {
    case 1: {
        // These tables carry no MODULE line, which is why w.Open and w.Simple are not used for
        // them.
        const auto bare = [&](const char* table) {
            Line(out, std::string("TABLE,") + table);
            Line(out, "END");
        };
        bare("INITIAL_DATA");
        if (job.HasMaterialData)
            bare("INITIAL_DATA_MATERIAL");
        if (job.LoadVariantCount >= 2)
            bare("INITIAL_DATA_LOAD_VAR");
        if (job.HasLoadCombinations)
            bare("INITIAL_DATA_LOAD_COMB");
        if (job.HasNodeData)
            bare("INITIAL_DATA_NODES");
        if (job.HasNotDetailData)
            bare("INITIAL_DATA_NOT_DETAIL");
        bare("INITIAL_DATA_COORD");
        bare("INITIAL_DATA_COUNT");
        break;
    }
    case 4:
    case 5:
    case 6:
        stressMax(item.Kind == 4 ? "STRESS_MAX_PIPE" : item.Kind == 5 ? "STRESS_MAX_ELB" : "STRESS_MAX_TEE", none, [] {});
        break;
    case 7:
        stressMax("STRESS_MAX_PIPE_ASSORT", &job.PipeSortaments, [&] {
            WrappedLines(out, "ASSORT", job.PipeSortaments, 10, [](const PipeSortament& s) {
                return Format(",%Gx%G", static_cast<double>(s.Dh), static_cast<double>(s.S));
            });
        });
        break;
    case 8:
        stressMax("STRESS_MAX_ELBOW_ASSORT", &job.ElbowSortaments, [&] {
            WrappedLines(out, "ASSORT", job.ElbowSortaments, 4, [](const ElbowSortament& s) {
                return Format(",%Gx%Gx%G", static_cast<double>(s.R), static_cast<double>(s.Dh), static_cast<double>(s.S));
            });
        });
        break;
    case 9:
        stressMax("STRESS_MAX_TEE_ASSORT", &job.TeeSortaments, [&] {
            // The space joins the two pairs of one tee and the comma parts the tees, as in ",219x8
            // 57x4". At four to a line, five tees take two ASSORT lines.
            WrappedLines(out, "ASSORT", job.TeeSortaments, 4, [](const TeeSortament& s) {
                return Format(",%Gx%G %Gx%G", static_cast<double>(s.Dmag), static_cast<double>(s.Smag),
                              static_cast<double>(s.Dst), static_cast<double>(s.Sst));
            });
        });
        break;
    case 10:
        w.Simple("DISPL_MAX", false, false);
        // Depends on the result type, SEISM (3) or VIBR (4), and not on MaxCondition.
        if (job.ResultType == 3 || job.ResultType == 4)
            w.Simple("DISPL_MAX_MAX", false, false);
        break;
    case 11:
        w.Simple("LOAD_SPRING_HANGER", true, true);
        if (job.HasSpecialSprings)
            w.Simple("LOAD_SPRING_HANGER_SPEC", true, true);
        if (job.MaxCondition)
            w.Simple("LOAD_MAX_SPRING_HANGER", true, true);
        withStatics("LOAD_SPRING_HANGER_WITH_STAC", " пружинные подвески", true, true);
        break;
    case 12:
        loadTables("LOAD_SUPPORT", "LOAD_MAX_SUPPORT", "LOAD_SUPPORT_WITH_STAC", " опорные конструкции");
        break;
    case 13:
        loadTables("LOAD_STRUCTURE", "LOAD_MAX_STRUCTURE", "LOAD_OBOR_WITH_STAC", " оборудование и конструкции");
        break;
    case 14:
        w.Simple("STRESS_STAGE_COMP", true, false);
        break;
    case 15:
    case 16:
        // The same table as for kind 17 below, told apart by having no MARKER line.
        w.Open("STRESS_STAGE");
        IndStage(out, item.Stages, false);
        w.End();
        break;
    case 17:
    case 18:
    case 35:
        w.Open(item.Kind == 17 ? "STRESS_STAGE" : item.Kind == 18 ? "STRESS_STAGE_TEE" : "STRESS_STAGE_REDU");
        w.Marker();
        IndStage(out, item.Stages, false);
        w.End();
        break;
    case 20:
        w.Open("DISPL_STAGE");
        w.Marker();
        w.Lcs();
        Line(out, Format("TYPE,%d", w.DisplTypeOf()));
        IndStage(out, item.Stages, false);
        w.End();
        break;
    case 30:
        loadTables("LOAD_RIGID_HANGER", "LOAD_MAX_HANGER", "LOAD_PODVESK_WITH_STAC", " жёсткие подвески");
        break;
    case 31:
        w.Simple("LOAD_ARMATURE", false, false);
        break;
    case 32:
        w.Simple("HERMETIC_FLANGE", false, false);
        break;
    case 39:
        w.Simple("FLANGE_SUDPROM", false, false);
        break;
    case 33:
        w.Open("DISPL_STAGE_COMP");
        // The one call with evenEmpty set: an item without stages still writes its INDSTAGE line.
        IndStage(out, item.Stages, true);
        w.End();
        break;
    case 34:
        w.Open("FORCE_STAGE");
        w.Lcs();
        w.Marker();
        w.Prim();
        IndStage(out, item.Stages, false);
        w.End();
        break;
    case 36:
        loadTables("LOAD_SPRING_SUPPORT", "LOAD_MAX_SPRING_SUPPORT", "LOAD_SPRING_SUPPORT_WITH_STAC", " пружинные опоры");
        break;
    case 37:
        w.Simple("LOAD_ABSORBER", true, true);
        if (job.MaxCondition)
            w.Simple("LOAD_MAX_ABSORBER", true, true);
        break;
    case 38:
        w.Simple("LOAD_DAMPER", true, true);
        // DYN results (5) get both maximum tables even without MaxCondition; other types need the
        // flag.
        if (job.ResultType == 5 || job.MaxCondition) {
            w.Simple("LOAD_MAX_DAMPER", true, true);
            w.Simple("DISP_MAX_DAMPER", true, true);
        }
        break;
    case 201:
        w.Open("FORM_VECTOR_LIST");
        // For this kind Stages supplies the NFREQ numbers, and past ten of them the NFREQ prefix
        // is repeated on a new line.
        Numbers(out, "NFREQ", item.Stages);
        w.End();
        break;
    case 202:
        w.Open("FORM_MAX_VALUE");
        Line(out, Format("FEPS,%G", static_cast<double>(job.FormEps)));
        Numbers(out, "NFREQ", item.Stages);
        w.End();
        break;
    case 203:
        w.Open("ACCEL");
        Numbers(out, "Number", job.AccelActions);
        w.End();
        break;
    case 204:
        SeismSource(out, job);
        break;
    case 205:
    case 206:
        w.Open(item.Kind == 205 ? "MGS" : "MGS_TEE");
        Numbers(out, "Number", item.Kind == 205 ? job.MgsActions : job.MgsTeeActions);
        w.End();
        break;
    case 207:
    case 208:
        // Kind 208 needs the section for its NSEC line, so without one the whole record is
        // dropped. Kind 207 is written either way.
        if (item.Kind == 208 && !job.HasSection)
            break;
        w.Open("FORCE");
        Line(out, Format("TYPE,%d", item.Kind == 207 ? 0 : 1));
        if (item.Kind == 208)
            w.Nsec();
        w.Lcs();
        w.Marker();
        Numbers(out, "Number", item.Stages);
        w.End();
        break;
    case 209:
    case 210:
    case 211:
        if (!job.HasSection)
            break;
        w.Open("DVA");
        w.Nsec();
        w.Lcs();
        Line(out, Format("TYPE,%d", w.DisplTypeOf()));
        w.Dva();
        w.Prim();
        // Kinds 210 and 211 get no Number lines, even if the item has stages.
        if (item.Kind == 209)
            Numbers(out, "Number", item.Stages);
        w.End();
        break;
    case 301:
    case 302:
    case 303:
    case 304:
    case 305: {
        static const char* const names[] = {"LOAD_SUPPORT_ANGULAR", "LOAD_DISPL_SUPPORT_LINEAR", "LOAD_DISPL_SPRING",
                                            "LOAD_DISPL_SPRING_SPEC", "LOAD_ARMATURE_STAC_SEISM"};
        // Names stand in the order of the kinds, 301 at index 0 to 305 at index 4, so a new case
        // label needs its name at the matching place.
        w.Simple(names[item.Kind - 301], false, false);
        break;
    }
    // An unknown kind writes nothing and raises no error.
    default:
        break;
    }
}

std::string WithStaticsNotice(const std::string& nouns)
{
    if (nouns.empty())
        return std::string();
    if (nouns.find(',') == std::string::npos)
        return "Таблица максимальных нагрузок с учетом статики на " + nouns +
               " сфорирована не будет.\nОтсутствуют результаты статического расчёта.";
    return "Таблицы максимальных нагрузок с учетом статики на" + nouns +
           " сфорированы не будут.\nОтсутствуют результаты статического расчёта.";
}

// Kind 39 writes the same table without a stage line. Here the module is STAC whatever the result
// type, and INDSTAGE carries the run and section instead of stages: run 2, section 5 gives
// "INDSTAGE,2,5".
void WriteFlangeRecord(std::FILE* out, std::int32_t run, std::int32_t section)
{
    Line(out, "TABLE,FLANGE_SUDPROM");
    Line(out, "MODULE,STAC");
    Line(out, Format("INDSTAGE,%d,%d", run, section));
    Line(out, "END");
}
