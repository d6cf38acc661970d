// What the static window points out once its settings are stored: settings
// the model contradicts, and details laid in soil that the solver cannot
// model there.
#include <string>

#include "Armature.h"
#include "CalcStacRules.h"
#include "Compense.h"
#include "MertvOpor.h"
#include "NepodvOpor.h"
#include "Nkolc.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "Support.h"

namespace {
// Kinds of detail found in soil. A flag once set stays set, and All() tells the search that
// nothing more can be learned.
struct TBuriedDetails {
    bool Valves = false, Joints = false, Nkolcs = false;
    bool All() const { return Valves && Joints && Nkolcs; }
};

TBuriedDetails FindBuriedDetails(const TPipeline& pipeline)
{
    TBuriedDetails found;
    for (const TSuperElement* run : pipeline.GetRuns()) {
        // All() ends the section loop as soon as the three kinds are found; the check after it
        // leaves the loop over the runs too.
        for (std::int32_t i = 0; i < run->GetSectionCount() && !found.All(); ++i) {
            const TSegment* segment = run->GetSection(i)->GetSegment();
            // Ground is looked up by section index on the run, and a section without a segment has
            // no detail to classify.
            if (segment == nullptr || run->FindGroundAtSection(i) == nullptr)
                continue;
            // A failed dynamic_cast gives null, so classes derived from the named one count as
            // well.
            found.Valves |= dynamic_cast<const TArmature*>(segment) != nullptr;
            found.Joints |= dynamic_cast<const TCompense*>(segment) != nullptr;
            found.Nkolcs |= dynamic_cast<const TNkolc*>(segment) != nullptr;
        }
        if (found.All())
            break;
    }
    return found;
}

struct TSupportSurvey {
    bool Movable = false;         // a support that is neither an anchor nor fixed
    bool MovableFriction = false; // one of those has friction
    bool OneSided = false;
};

TSupportSurvey SurveySupports(const TPipeline& pipeline)
{
    TSupportSurvey survey;
    for (const TSuperElement* run : pipeline.GetRuns()) {
        // The cursor starts at the largest int and is handed to NextSupport by address, so each
        // run needs a fresh one; the walk ends at null.
        int cursor = 0x7FFFFFFF;
        while (const TSupport* support = run->NextSupport(&cursor)) {
            // Taken before the anchors and fixed supports are skipped, so a one-sided support of
            // those kinds counts too.
            survey.OneSided |= support->IsOneSided();
            if (dynamic_cast<const TMertvOpor*>(support) != nullptr || dynamic_cast<const TNepodvOpor*>(support) != nullptr)
                continue;
            survey.Movable = true;
            survey.MovableFriction |= support->HasFriction();
        }
    }
    return survey;
}
} // namespace

std::string CalcStacNotices(const TPipeline& pipeline)
{
    std::string notices;
    const auto add = [&](const char* line) { notices += std::string(line) + "\n"; };
    if (pipeline.uRaspor != 0)
        add("Задан учет осевых сил от давления!");
    const TBuriedDetails buried = FindBuriedDetails(pipeline);
    if (buried.Valves)
        add("Присутствует арматура в грунте!");
    if (buried.Joints)
        add("Присутствуют компенсаторы в грунте!");
    if (buried.Nkolcs)
        add("Присутствуют элементы некольцевого сечения в грунте!");
    const TSupportSurvey supports = SurveySupports(pipeline);
    // One movable support with friction is enough to silence this, and so is a model with anchors
    // and fixed supports only.
    if (pipeline.TypTre != 0 && supports.Movable && !supports.MovableFriction)
        add("Расчет без учёта трения в опорах!");
    if (pipeline.TypTre == 2 && (pipeline.HasBuriedRuns() || supports.OneSided)) {
        add("Изменена методика учёта трения НПО ЦКТИ");
        add("на методику института \"Гипрокаучук\",");
        add("так как в модели присутствуют односторонние опоры,жёсткие подвески или участки трубопровода в грунте!");
    }
    // Independent of the check above: with TypeTemp 1, TypTre 2 and a one-sided support both texts
    // appear.
    if (pipeline.TypeTemp == 1 && pipeline.TypTre == 2) {
        add("Для высотемпературного трубопровода рекомендуется");
        add("учет трения по методике института \"Гипрокаучук\"!");
    }
    // The heading is added only when some line exists, so the caller can test for empty.
    return notices.empty() ? std::string() : "ОБРАТИТЕ ВНИМАНИЕ!\n\n" + notices;
}
