/*
 * Builds the numbered captions of the three action lists and moves actions from another project
 * file into the current one. Numbers start at 1 and follow the position in the pipeline's list, so
 * captions have to be built again after a deletion. The import loads the file into a temporary
 * pipeline, then MoveActions transfers the list of the wanted kind and returns captions that
 * continue the target's numbering.
 */
#include "ActionLists.h"

#include "DynAffect.h"
#include "Pipeline.h"
#include "SeismAffect.h"
#include "TextError.h"
#include "TextTools.h"
#include "VibrAffect.h"

std::string DynAffectCaption(std::int32_t kind, int number)
{
    // An unlisted kind leaves the format null, and the caption stays empty instead of passing null
    // to the formatter.
    const char* format = kind == DynPressure           ? "№%d - динамическое давление"
                         : kind == DynForceModulus     ? "№%d - сосред. силы (модуль)"
                         : kind == DynForceProjections ? "№%d - сосред. силы (проекции)"
                                                       : nullptr;
    std::string caption;
    if (format != nullptr)
        FormatToString(caption, format, number);
    return caption;
}

std::string VibrAffectCaption(int number)
{
    std::string caption;
    FormatToString(caption, "Вибровоздействие №%d", number);
    return caption;
}

std::string SeismAffectCaption(std::int32_t kind, int number)
{
    // As for the dynamic actions, an unlisted kind gives an empty caption.
    const char* format = kind == SeismSpectrumProjections       ? "%d. Спектр (проекции)"
                         : kind == SeismSpectrumModulus         ? "%d. Спектр (модуль)"
                         : kind == SeismAccelerogramProjections ? "%d. Акселерограмма (проекции)"
                         : kind == SeismAccelerogramModulus     ? "%d. Акселерограмма (модуль)"
                                                                : nullptr;
    std::string caption;
    if (format != nullptr)
        FormatToString(caption, format, number);
    return caption;
}

std::vector<std::string> DynAffectCaptions(const TPipeline& pipeline)
{
    std::vector<std::string> captions;
    // The number is the count of captions collected so far plus one. An action of unknown kind
    // still adds its empty caption, so list lines and action indices stay aligned.
    for (const TDynAffect* action : pipeline.DynAffects)
        captions.push_back(DynAffectCaption(action->Kind, static_cast<int>(captions.size()) + 1));
    return captions;
}

std::vector<std::string> VibrAffectCaptions(const TPipeline& pipeline)
{
    std::vector<std::string> captions;
    // A vibration caption holds nothing but the number, so the count is enough and the actions are
    // not visited.
    for (std::int32_t n = 1; n <= pipeline.VibrAffects.GetCount(); ++n)
        captions.push_back(VibrAffectCaption(n));
    return captions;
}

std::vector<std::string> SeismAffectCaptions(const TPipeline& pipeline)
{
    std::vector<std::string> captions;
    for (const TSeismAffect* action : pipeline.SeismAffects)
        captions.push_back(SeismAffectCaption(action->Kind, static_cast<int>(captions.size()) + 1));
    return captions;
}

std::vector<std::string> ActionCaptions(const TPipeline& pipeline, TActionListKind kind)
{
    switch (kind) {
    case TActionListKind::Dyn: return DynAffectCaptions(pipeline);
    case TActionListKind::Vibr: return VibrAffectCaptions(pipeline);
    case TActionListKind::Seism: return SeismAffectCaptions(pipeline);
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

namespace {

// Takes actions from the front and appends them at the back, so their order is kept and the source
// list ends empty. Each action leaves one list before it enters the other and is not copied.
template <class Action, class Caption>
std::vector<std::string> MoveActions(TElementList<Action>& from, TElementList<Action>& to, Caption caption)
{
    std::vector<std::string> lines;
    while (from.GetCount() > 0) {
        Action* action = from.RemoveFirst();
        to.Append(action);
        // The count is read after the append, so it is the action's new position: with two actions
        // already in the target the first one moved becomes number 3.
        lines.push_back(caption(*action, to.GetCount()));
    }
    return lines;
}

} // namespace

std::vector<std::string> ImportActionsFromProject(TPipeline& pipeline, TActionListKind kind, const char* path,
                                                  std::string& error)
{
    // The caller recognises failure by a non-empty error, so text from an earlier call must go
    // first.
    error.clear();
    // Loading into a separate pipeline means that a file failing halfway leaves the target
    // untouched; actions are moved only after the whole load succeeded.
    TPipeline source;
    try {
        source.LoadFromFile(path);
    } catch (const std::exception&) {
        error = std::string("Ошибки в файле ") + path;
        return {};
    }
    if (kind == TActionListKind::Dyn)
        return MoveActions(source.DynAffects, pipeline.DynAffects,
                           [](const TDynAffect& a, int n) { return DynAffectCaption(a.Kind, n); });
    if (kind == TActionListKind::Seism)
        return MoveActions(source.SeismAffects, pipeline.SeismAffects,
                           [](const TSeismAffect& a, int n) { return SeismAffectCaption(a.Kind, n); });
    // Any kind other than the two tested above is handled as vibration.
    return MoveActions(source.VibrAffects, pipeline.VibrAffects,
                       [](const TVibrAffect&, int n) { return VibrAffectCaption(n); });
}
