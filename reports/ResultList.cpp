/*
 * Builds the text lines of the result dialogs from the globally loaded analyses and finds the line
 * that matches a given choice. ResultListLines derives the listed quantity from the dialog's type,
 * then lets the static, seismic, vibration and dynamic steps append to one vector in that order.
 * An analysis whose global pointer is null adds nothing. Each line carries its choice as kind,
 * item, stage and action, with kinds 1, 3, 4 and 5 for the four analyses, and FindResultLine
 * compares these fields, not the text.
 */
#include "ResultList.h"

#include <cstdio>
#include <string>
#include <vector>

#include "ResFreq.h"
#include "ResultObjects.h"

namespace {

// What a dialog lists: which records of each analysis.
enum TListedQuantity { ListDisplacements, ListVelocities, ListAccelerations, ListForces, ListStresses, ListLoads };

using TNameOf = char* (TResAsStac::*)(const TResultSelector&, char*, bool);

// Picks the naming method as a member pointer, so that TLineMaker::Add can serve all analyses
// through their common base. Displacements take the default branch.
TNameOf NameOf(TListedQuantity q)
{
    switch (q) {
    case ListVelocities: return &TResAsStac::GetVelocityItemName;
    case ListAccelerations: return &TResAsStac::GetAccelerationItemName;
    case ListForces: return &TResAsStac::GetForceItemName;
    case ListStresses: return &TResAsStac::GetStressItemName;
    case ListLoads: return &TResAsStac::GetSupportLoadItemName;
    default: return &TResAsStac::GetDisplacementItemName;
    }
}

// Appends lines for one quantity to a vector it only refers to, so the vector must outlive it.
class TLineMaker {
public:
    TLineMaker(std::vector<TResultListLine>& lines, TListedQuantity quantity) : Lines(lines), Quantity(quantity) {}
    void Add(TResAsStac& results, const char* prefix, const TResultDlgChoice& choice)
    {
        char buffer[ItemNameSize] = "";
        const TResultSelector own{0, choice.Item, choice.Stage, choice.Action};
        // The name is read through the returned pointer, not from the buffer, and is copied into
        // the text before the buffer goes out of scope. With a null or empty name the line is the
        // bare prefix, without the ". ".
        const char* name = (results.*NameOf(Quantity))(own, buffer, true);
        std::string text = prefix;
        if (name != nullptr && name[0] != '\0')
            text += std::string(". ") + name;
        Lines.push_back({text, choice});
    }

private:
    std::vector<TResultListLine>& Lines;
    TListedQuantity Quantity;
};

void AddStatic(TLineMaker& make, TListedQuantity q)
{
    // The static analysis lists no velocities or accelerations.
    if (StaticResults == nullptr || q == ListVelocities || q == ListAccelerations)
        return;
    const TStaticItemKind kind = q == ListForces     ? ForceItems
                                 : q == ListStresses ? StressItems
                                 : q == ListLoads    ? LoadItems
                                                     : DisplacementItems;
    for (std::int32_t i = 0; i < StaticResults->ItemCount(kind); ++i)
        make.Add(*StaticResults, "ПОСТ-СТАЦ", {1, i, -1, 0});
}

// Support loads share the force records, so a step that holds forces is listed for both
// quantities.
TSeismRecordKind SeismKindOf(TListedQuantity q)
{
    switch (q) {
    case ListVelocities: return SeismVelocities;
    case ListAccelerations: return SeismAccelerations;
    case ListForces:
    case ListLoads: return SeismForces;
    case ListStresses: return SeismStresses;
    default: return SeismDisplacements;
    }
}

// Stresses come in sub-kinds (the choice's stage); the others have none.
void AddSubKinds(TLineMaker& make, TResAsStac& results, const char* prefix, TResultDlgChoice choice,
                 const std::vector<int>& subs, const auto& holds)
{
    // The choice is a copy, so setting its stage does not reach the caller. Without sub-kinds the
    // stage stays as passed, which is -1 for the callers here. With them, each sub-kind is tested
    // on its own, so a step that holds only some of its stresses gets only those lines.
    if (subs.empty()) {
        if (holds(choice))
            make.Add(results, prefix, choice);
        return;
    }
    for (const int sub : subs) {
        choice.Stage = sub;
        if (holds(choice))
            make.Add(results, prefix, choice);
    }
}

void AddSeismic(TLineMaker& make, TListedQuantity q)
{
    if (SeismicResults == nullptr)
        return;
    TResSeism& r = *SeismicResults;
    const TSeismRecordKind kind = SeismKindOf(q);
    const bool stresses = q == ListStresses;
    // A negative offset means that the record is absent, and such a choice gets no line.
    auto holds = [&r, kind](const TResultDlgChoice& c) {
        return r.GetRecordOffset(kind, TResultSelector{3, c.Item, c.Stage, c.Action}) >= 0;
    };
    const std::int32_t actions = r.GetActionCount();
    const std::vector<int> stepSubs = stresses ? std::vector<int>{0, 1, 2, 3, 4, 5} : std::vector<int>{};
    // Here the action field is the real action, 0 to actions - 1, and the item is a step of that
    // action.
    for (std::int32_t g = 0; g < actions; ++g)
        for (std::int32_t i = 0; i < r.GetStepCount(g); ++i)
            AddSubKinds(make, r, "ПОСТ-СЕЙСМ", {3, i, -1, g}, stepSubs, holds);
    if (q == ListLoads) {
        // The maxima's support loads are sets of their own.
        for (std::int32_t i = 0; i < r.SupportLoadSetCount; ++i)
            make.Add(r, "ПОСТ-СЕЙСМ", {3, i, -1, actions});
        return;
    }
    // The maximum of each action, then over every action; their stresses
    // are of two kinds.
    const std::vector<int> maximumSubs = stresses ? std::vector<int>{1, 2} : std::vector<int>{};
    // The action field equal to the action count marks a maximum, and the item tells whose it is.
    // With 2 actions, items 0 and 1 under action 2 are the maxima of each action, and item 2 is
    // the maximum over both. Hence the bound is inclusive.
    for (std::int32_t i = 0; i <= actions; ++i)
        AddSubKinds(make, r, "ПОСТ-СЕЙСМ", {3, i, -1, actions}, maximumSubs, holds);
}

void AddVibration(TLineMaker& make, TListedQuantity q)
{
    if (VibrationResults == nullptr)
        return;
    TResVibr& r = *VibrationResults;
    // Velocities and accelerations are made from the displacements.
    const int kind = q == ListForces || q == ListLoads ? 1 : q == ListStresses ? 2 : 0;
    for (std::int32_t i = 0; i < r.FrequencyCount; ++i)
        if (r.GetRecordOffset(kind, i) >= 0)
            make.Add(r, "ПОСТ-ВИБР", {4, i, -1, 0});
}

void AddDynamic(TLineMaker& make, TListedQuantity q)
{
    if (DynamicResults == nullptr)
        return;
    TResDyn& r = *DynamicResults;
    const TDynRecordKind kind = q == ListVelocities      ? DynVelocities
                                : q == ListAccelerations ? DynAccelerations
                                : q == ListForces || q == ListLoads ? DynForces
                                : q == ListStresses                 ? DynStresses
                                                                    : DynDisplacements;
    auto holds = [&r, kind](const TResultDlgChoice& c) {
        return r.GetRecordOffset(kind, TResultSelector{5, c.Item, c.Stage, c.Action}) >= 0;
    };
    // Stresses give up to three lines per step, one for each sub-kind that has a record; other
    // quantities give at most one.
    const std::vector<int> subs = q == ListStresses ? std::vector<int>{0, 1, 2} : std::vector<int>{};
    // The steps, then the maximum.
    for (std::int32_t i = 0; i <= r.GetStepCount(); ++i)
        AddSubKinds(make, r, "ПОСТ-ДИН", {5, i, -1, 0}, subs, holds);
}

bool SameResult(const TResultDlgChoice& a, const TResultDlgChoice& b)
{
    return a.Kind == b.Kind && a.Item == b.Item && a.Stage == b.Stage && a.Action == b.Action;
}

} // namespace

std::vector<TResultListLine> ResultListLines(const TResultDlg& dialog)
{
    std::vector<TResultListLine> lines;
    if (dynamic_cast<const TPrugResultDlg*>(&dialog) != nullptr) {
        // Spring kinds count from 1, and the item keeps that number, unlike the items of the other
        // lists, which start at 0.
        if (StaticResults != nullptr)
            for (int kind = 1; kind <= SpringKindCount(); ++kind)
                lines.push_back({std::string("ПОСТ-СТАЦ. ") + SpringKindName(kind), {1, kind, -1, 0}});
        return lines;
    }
    TListedQuantity q;
    // Any quantity other than 1644 and 1645 lists displacements.
    if (const auto* displ = dynamic_cast<const TDisplDlg*>(&dialog))
        q = displ->Quantity == 1644 ? ListVelocities : displ->Quantity == 1645 ? ListAccelerations : ListDisplacements;
    else if (dynamic_cast<const TForceDlg*>(&dialog) != nullptr)
        q = ListForces;
    else if (dynamic_cast<const TStressDlg*>(&dialog) != nullptr)
        q = ListStresses;
    else if (dynamic_cast<const TNagrOporDlg*>(&dialog) != nullptr)
        q = ListLoads;
    else
        return lines;
    TLineMaker make(lines, q);
    AddStatic(make, q);
    AddSeismic(make, q);
    AddVibration(make, q);
    AddDynamic(make, q);
    return lines;
}

int FindResultLine(const std::vector<TResultListLine>& lines, const TResultDlgChoice& choice)
{
    if (lines.empty())
        return -1;
    int sameKind = -1;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const TResultDlgChoice& c = lines[k].Choice;
        if (SameResult(c, choice))
            return static_cast<int>(k);
        // A choice of the dialogs carries stage -1 where the list names the sub-kind.
        if (c.Kind == choice.Kind && c.Item == choice.Item && c.Action == choice.Action && choice.Stage < 0 &&
            sameKind < 0)
            sameKind = static_cast<int>(k);
    }
    if (sameKind >= 0)
        return sameKind;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k].Choice.Kind == choice.Kind)
            return static_cast<int>(k);
    return 0;
}

// Actions are numbered from 0 in the results and from 1 in the text. Without seismic results the
// list is empty.
std::vector<std::string> SeismicActionLines()
{
    std::vector<std::string> lines;
    if (SeismicResults != nullptr)
        for (std::int32_t g = 0; g < SeismicResults->GetActionCount(); ++g)
            lines.push_back("Воздействие №" + std::to_string(g + 1));
    return lines;
}

// The caller sets the number of lines. Modes beyond those loaded, or all of them when no mode
// results exist, show the number alone. The padding lines up the columns: mode 0 at 2.5 Hz reads "
// 1. f =  2.500 Гц".
std::vector<std::string> ModeLines(std::size_t count)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < count; ++i) {
        const auto mode = static_cast<std::int32_t>(i);
        char line[64];
        if (ModeResults != nullptr && mode < ModeResults->GetModeCount())
            std::snprintf(line, sizeof line, "%3d. f = %6.3f Гц", mode + 1,
                          static_cast<double>(ModeResults->GetFrequency(mode)));
        else
            std::snprintf(line, sizeof line, "%3d.", mode + 1);
        lines.push_back(line);
    }
    return lines;
}
