// The detail export of single fittings: a tee, elbow, reducer, expansion
// joint, skew joint or weld of the pipeline with its geometry, material and
// the section forces of every static result item and seismic action, as a
// single-fitting model handed to the fitting file and opened in a new
// instance of the program.
#include <cstdio>
#include <string>
#include <vector>

#include "ActionBinding.h"
#include "DocumentDialogs.h"
#include "Elbow.h"
#include "Node.h"
#include "Pipe.h"
#include "FittingExportPlace.h"
#include "PipelineDoc.h"
#include "ResultGlobals.h"
#include "Section.h"
#include "Segment.h"
#include "ShellServices.h"
#include "SuperElement.h"

namespace {
// Turns a kind of fitting into a list of places in the model, lets the user pick one, and hands
// that place to ExportFitting. ListFittingPlaces fills the texts and the places in step, so the
// chosen line number indexes the place directly. Skew joints and welds lie between segments, so
// FindJointPipes must first supply the pipes on both sides. A weld has no list and is taken from
// the current section. The update methods enable a command when static or seismic results exist
// and the model or selection offers such a fitting.
struct TExportKindInfo {
    const char* ListTitle;
    const char* LineFormat;
};
// InfoOf uses the numeric value of the kind as the index, so the rows must stay in the order of
// TFittingExportKind. The tee format takes one number; the other formats take four, in the order
// in which ListFittingPlaces passes them. The null row has no texts and must not reach the list
// code.
const TExportKindInfo KindInfo[] = {
    {"Список тройников", "Тройник в узле №%d"},
    {"Список отводов", "Отвод %d участок №%d (%d - %d)"},
    {"Список переходов", "Переход %d участок №%d (%d - %d)"},
    {"Список компенсаторов", "Компенсатор %d участок №%d (%d - %d)"},
    {"Список косых стыков", "Стык %d участок №%d (%d - %d)"},
    {nullptr, nullptr},
};

const TExportKindInfo& InfoOf(TFittingExportKind kind)
{
    return KindInfo[static_cast<int>(kind)];
}
} // namespace


// Appends to both vectors without clearing them, so they must arrive empty or equally long for
// line k to describe place k.
void TPipelineDoc::ListFittingPlaces(TFittingExportKind kind, std::vector<std::string>& lines,
                                     std::vector<TFittingExportPlace>& places) const
{
    const TExportKindInfo& info = InfoOf(kind);
    char line[160];
    if (kind == TFittingExportKind::Tee) {
        std::vector<std::int32_t> nodes;
        ListTeeNodes(nodes);
        for (std::int32_t node : nodes) {
            const int answer = FindTeeRunsAtNode(node, nullptr, nullptr);
            std::snprintf(line, sizeof line, info.LineFormat, node);
            // A non-zero answer marks the tee as skew: node 12 gives "Тройник в узле №12",
            // followed by " (косой)" in that case.
            lines.push_back(answer != 0 ? std::string(line) + " (косой)" : std::string(line));
            TFittingExportPlace place;
            place.Kind = kind;
            place.Node = node;
            places.push_back(place);
        }
        return;
    }
    for (TSuperElement* run : GetRuns()) {
        std::vector<std::int32_t> indexes;
        // A skew joint is a bend with no segment of its own, so its places come from the bends of
        // the run. The other kinds are found by the kind code of their segments and listed by
        // start index.
        if (kind == TFittingExportKind::Joint) {
            run->CollectBends(indexes);
        } else {
            for (const TSegment* segment : run->GetSegments()) {
                const int code = segment->GetKindCode();
                const bool fits = (kind == TFittingExportKind::Elbow && code == 102) ||
                                  (kind == TFittingExportKind::Reducer && code == 106) ||
                                  (kind == TFittingExportKind::Compense && code == 103);
                if (fits)
                    indexes.push_back(segment->GetStartIndex());
            }
        }
        for (std::int32_t index : indexes) {
            // For an elbow at index 4 of run 2 between nodes 10 and 15 this gives "Отвод 4 участок
            // №2 (10 - 15)".
            std::snprintf(line, sizeof line, info.LineFormat, index, run->GetNumber(), run->GetStartNode(),
                          run->GetEndNode());
            lines.emplace_back(line);
            TFittingExportPlace place;
            place.Kind = kind;
            place.Run = run;
            place.Index = index;
            places.push_back(place);
        }
    }
}

// Finds the line to preselect from what is current in the document. The first match wins, and 0 is
// returned when nothing matches, even for an empty list.
int TPipelineDoc::FindCurrentFittingLine(const std::vector<TFittingExportPlace>& places) const
{
    const TSuperElement* run = GetCurrentRun();
    const TSection* section = GetCurrentSection();
    const TSegment* segment = GetCurrentSegment();
    for (std::size_t k = 0; k < places.size(); ++k) {
        const TFittingExportPlace& place = places[k];
        bool current = false;
        switch (place.Kind) {
        case TFittingExportKind::Tee:
            // A run touches two nodes, and the section decides between them: for a run from 10 to
            // 15, section 0 means node 10. Any other section, or none in this run, means node 15.
            if (run != nullptr)
                current = place.Node == (section != nullptr && section->GetRun() == run && section->GetIndex() == 0
                                             ? run->GetStartNode()
                                             : run->GetEndNode());
            break;
        case TFittingExportKind::Joint:
            current = run != nullptr && place.Run == run && section != nullptr && section->GetRun() == run &&
                      section->GetIndex() == place.Index;
            break;
        default:
            current = segment != nullptr && place.GetSegment() == segment;
            break;
        }
        if (current)
            return static_cast<int>(k);
    }
    return 0;
}

void TPipelineDoc::ExportFittingFromList(TFittingExportKind kind)
{
    std::vector<std::string> lines;
    std::vector<TFittingExportPlace> places;
    ListFittingPlaces(kind, lines, places);
    const int chosen =
        GetDocumentDialogs().ExecuteListDialog(InfoOf(kind).ListTitle, lines, FindCurrentFittingLine(places));
    // Covers Cancel and also an answer outside the list, as can happen when no places were found.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= places.size())
        return;
    // A copy, because FindJointPipes writes the two neighbouring pipes into it.
    TFittingExportPlace place = places[static_cast<std::size_t>(chosen)];
    if (kind == TFittingExportKind::Joint && !FindJointPipes(place))
        return;
    ExportFitting(place);
}

// Fills Before and After of a joint or weld place, and returns false after telling the user why it
// cannot. Run and Index must be set already, so a tee place, which has only a node, must not be
// passed.
bool TPipelineDoc::FindJointPipes(TFittingExportPlace& place) const
{
    TShellServices& shell = GetShellServices();
    TSection* section = place.Run->GetSection(place.Index);
    std::vector<TSegment*> adjacent;
    section->CollectAdjacentSegments(adjacent);
    if (adjacent.empty()) {
        // With no adjacent segments the point lies inside a pipe, so the segment at the vertex
        // before it is used for both sides.
        const std::int32_t b = place.Run->FindVertexBefore(place.Index);
        TSegment* segment = b >= 0 ? place.Run->GetSection(b)->Segment : nullptr;
        if (dynamic_cast<TPipe*>(segment) == nullptr) {
            shell.ShowAppMessage("Не удалось определить параметры элемента", nullptr, MB_OK | MB_ICONWARNING);
            return false;
        }
        adjacent.push_back(segment);
    }
    // The cast to TPipe above also lets an elbow through, since TElbow derives from TPipe. The
    // kind code 101 is the stricter test and turns elbows, with code 102, away.
    for (const TSegment* segment : adjacent)
        if (segment->GetKindCode() != 101) {
            // A skew joint is checked as a weld is, with the same words.
            shell.ShowAppMessage("Сварной шов не на трубе!", nullptr, MB_OK | MB_ICONWARNING);
            return false;
        }
    // With a single segment in the list, front and back are the same, so Before and After both
    // point to it.
    place.Before = adjacent.front();
    place.After = adjacent.back();
    return true;
}

void TPipelineDoc::ExportWeldFitting()
{
    TSection* section = GetCurrentSection();
    TSuperElement* run = GetCurrentRun();
    // The section must belong to the current run, since the place combines that run with the
    // section's index.
    if (section == nullptr || run == nullptr || section->GetRun() != run) {
        GetShellServices().ShowAppMessage("Выбирете сечение на модели", nullptr, MB_OK | MB_ICONWARNING);
        return;
    }
    TFittingExportPlace place;
    place.Kind = TFittingExportKind::Weld;
    place.Run = run;
    place.Index = section->GetIndex();
    if (FindJointPipes(place))
        ExportFitting(place);
}

void TPipelineDoc::ExportFittingUpdate(TFittingExportKind kind, TActionBinding& binding)
{
    bool enabled = false;
    switch (kind) {
    case TFittingExportKind::Tee: {
        std::vector<std::int32_t> nodes;
        enabled = ListTeeNodes(nodes) > 0;
        break;
    }
    case TFittingExportKind::Elbow:
        enabled = CountElbows() > 0;
        break;
    case TFittingExportKind::Reducer:
        enabled = CountReducers() > 0;
        break;
    case TFittingExportKind::Compense:
        enabled = CountCompensators() > 0;
        break;
    case TFittingExportKind::Joint:
        enabled = CountBends() > 0;
        break;
    case TFittingExportKind::Weld:
        enabled = CanExportWeldAtSelection();
        break;
    }
    // Results of either sort are enough, but without both the command stays disabled even if the
    // model has such fittings.
    binding.SetEnabled((StaticResults != nullptr || SeismicResults != nullptr) && enabled);
}

bool TPipelineDoc::CanExportWeldAtSelection() const
{
    const TSection* section = GetCurrentSection();
    const TSuperElement* run = section != nullptr ? section->GetRun() : nullptr;
    if (run == nullptr)
        return false;
    const std::int32_t i = section->GetIndex();
    // The first and last sections of a run are excluded: with 6 sections only indexes 1 to 4 can
    // carry a weld.
    if (i <= 0 || i >= run->GetSectionCount() - 1)
        return false;
    const TSegment* own = section->Segment;
    if (dynamic_cast<const TElbow*>(own) != nullptr)
        return false;
    // An intermediate point may lack a segment of its own. Any other point needs one with the pipe
    // code 101.
    if (!section->IsIntermediatePoint() && (own == nullptr || own->GetKindCode() != 101))
        return false;
    // The section before it must lie on a straight pipe.
    const std::int32_t b = run->FindVertexBefore(i);
    const TSegment* before = b >= 0 ? run->GetSection(b)->Segment : nullptr;
    // Having no segment before the point does not rule the weld out here; FindJointPipes decides
    // when the command runs.
    return before == nullptr || (dynamic_cast<const TPipe*>(before) != nullptr && dynamic_cast<const TElbow*>(before) == nullptr);
}

// Each command and its update method must name the same kind, or the button state would follow a
// different fitting from the one exported.
void TPipelineDoc::ExportTeeFittings() { ExportFittingFromList(TFittingExportKind::Tee); }
void TPipelineDoc::ExportTeeFittingsUpdate(TActionBinding& binding) { ExportFittingUpdate(TFittingExportKind::Tee, binding); }
void TPipelineDoc::ExportElbowFittings() { ExportFittingFromList(TFittingExportKind::Elbow); }
void TPipelineDoc::ExportElbowFittingsUpdate(TActionBinding& binding) { ExportFittingUpdate(TFittingExportKind::Elbow, binding); }
void TPipelineDoc::ExportReducerFittings() { ExportFittingFromList(TFittingExportKind::Reducer); }
void TPipelineDoc::ExportReducerFittingsUpdate(TActionBinding& binding) { ExportFittingUpdate(TFittingExportKind::Reducer, binding); }
void TPipelineDoc::ExportCompensatorFittings() { ExportFittingFromList(TFittingExportKind::Compense); }
void TPipelineDoc::ExportCompensatorFittingsUpdate(TActionBinding& binding) { ExportFittingUpdate(TFittingExportKind::Compense, binding); }
void TPipelineDoc::ExportJointFittings() { ExportFittingFromList(TFittingExportKind::Joint); }
void TPipelineDoc::ExportJointFittingsUpdate(TActionBinding& binding) { ExportFittingUpdate(TFittingExportKind::Joint, binding); }
// The matching command is ExportWeldFitting, which works on the current section instead of a list.
void TPipelineDoc::ExportWeldFittingUpdate(TActionBinding& binding) { ExportFittingUpdate(TFittingExportKind::Weld, binding); }
