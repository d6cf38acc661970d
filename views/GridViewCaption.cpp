// The caption under the FE view's result pictures: the analysis, the element
// families, the result line, the axes, the extreme values and, for single
// fittings, where the load factors come from and a line for each of them.
#include <cfloat>
#include <string>

#include "Document.h"
#include "GridDisplayKinds.h"
#include "GridDoc.h"
#include "GridView.h"
#include "OrvElement.h"
#include "TextTools.h"
#include "UnitGroup.h"

namespace {

// Turns the view's options and the loaded document into one multi-line caption string.
// BuildResultCaption runs the sequence: it starts the string afresh, adds the lines in a fixed
// order, and hands over to AppendResultLine for kinds above 9 and to a legend method matching the
// fitting. Each legend method lays its load record out in the order of its row table, and
// AppendLoadLegend prints the rows whose switch is on. The lines are read from FOptions,
// FLoadFactors and the current load, so these have to be up to date before a call.
constexpr double TwoPi = 6.283185307179586;

// The tags are kept as they are stored: Latin C and A in the tee lines and
// in the pressure and temperature lines, Cyrillic С and А in the others.
const TLoadLegendLine TeeLines[10] = {
    {"Давление (C-C)", "Давление (C-C) (%G МПа)"},
    {"Температура (C-C)", "Температура (C-C) (%G град)"},
    {"Осевые силы по торцу штуцера (C-C)", "Осевые силы по торцу штуцера (C-C) (%G кН)"},
    {"Осевые силы по торцу магистрали (C-C)", "Осевые силы по торцу магистрали (C-C) (%G кН)"},
    {"Изгибающий момент в магистрали в плоскости тройника (C-C)",
     "Изгибающий момент в магистрали в плоскости тройника (C-C) (%G кН*м)"},
    {"Изгибающий момент в штуцере в плоскости тройника (C-A)",
     "Изгибающий момент в штуцере в плоскости тройника (C-A) (%G кН*м)"},
    {"Момент в штуцере из плоскости тройника (A-C)", "Момент в штуцере из плоскости тройника (A-C) (%G кН*м)"},
    {"Изгибающий момент в магистрали из плоскости тройника (A-C)",
     "Изгибающий момент в магистрали из плоскости тройника (A-C) (%G кН*м)"},
    {"Крутящий момент в штуцере (A-A)", "Крутящий момент в штуцере (A-A) (%G кН*м)"},
    {"Крутящий момент в магистрали (A-A)", "Крутящий момент в магистрали (A-A) (%G кН*м)"},
};

// The row order is a contract: row i goes with values[i] and with FLoadFactors.Switches[i]. Moving
// a row here without reordering the values would print a number under the wrong name.
const TLoadLegendLine ElbowLines[6] = {
    {"Давление (C-C)", "Давление (C-C) (%G МПа)"},
    {"Температура (C-C)", "Температура (C-C) (%G град)"},
    {"Осевая сила Nz (С-С)", "Осевая сила Nz (С-С) (%G кН)"},
    {"Изгибающий момент Mx в плоскости (С-С)", "Изгибающий момент Mx в плоскости (С-С)(%G кН*м)"},
    {"Изгибающий момент My из плоскости (А-С)", "Изгибающий момент My из плоскости (А-С)(%G кН*м)"},
    {"Крутящий момент Mz (А-А)", "Крутящий момент Mz (А-А) (%G кН*м)"},
};

// The moment Mz stands before the torque My here, while the unpacked forces come the other way
// round. AppendReducerLoadLegend swaps the two to fit this order.
const TLoadLegendLine ReducerLines[6] = {
    {"Давление (C-C)", "Давление (C-C) (%G МПа)"},
    {"Температура (C-C)", "Температура (C-C) (%G град)"},
    {"Осевая сила Ny (С-С)", "Осевая сила Ny (С-С) (%G кН)"},
    {"Изгибающий момент Mx (С-А)", "Изгибающий момент Mx (С-А)(%G кН*м)"},
    {"Изгибающий момент Mz (А-С)", "Изгибающий момент Mz (А-С)(%G кН*м)"},
    {"Крутящий момент My (А-А)", "Крутящий момент My (А-А) (%G кН*м)"},
};

// Kind 3 has no text and gives a null pointer like any unlisted kind, so the result has to be
// tested before it is put into a std::string.
const char* AnalysisCaption(int kind)
{
    switch (kind) {
    case 0:
        return "Линейно-упругий расчёт";
    case 1:
        return "Формирование матричного СЭ";
    case 2:
        return "Стационарная задача теплопроводности";
    case 4:
        return "Расчёт собственных частот и форм";
    case 5:
        return "Расчёт с учётом пластических деформаций";
    case 6:
        return "Расчёт с учётом автофретирования";
    case 7:
        return "Расчёт предельной нагрузки";
    default:
        return nullptr;
    }
}

// True for kinds 5, 6 and 7, whose results belong to a load step. For them the caption names the
// step and leaves out the load factor rows.
bool IsStepAnalysis(int kind)
{
    return kind >= 5 && kind <= 7;
}

// The format has to agree with the types passed: callers cast float to double for %G and hand
// strings over as char pointers for %s.
void Append(std::string& caption, const char* format, auto... values)
{
    std::string text;
    FormatToString(text, format, values...);
    caption += text;
}

} // namespace

void TGridView::BuildResultCaption(std::string& caption)
{
    // Without a document the caption is emptied, so that no text of an earlier picture stays
    // behind.
    if (FDocument == nullptr) {
        caption.clear();
        return;
    }
    const int k = FOptions.DisplayKind;
    const int A = FDocument->CalcOptions.kind;
    const char* name = GetDisplayKindName(k);
    // Load sources are listed for a load picture, or for a result kind above 9 that is neither a
    // strength kind nor the temperature field (127), outside a step analysis. With analysis 5 and
    // ShowLoads at 0 this is false whatever the kind.
    const bool listSources =
        FOptions.ShowLoads != 0 || (k > 9 && !IsStrengthKind(k) && k != 127 && !IsStepAnalysis(A));
    TOrvElement* fitting = FDocument->Fitting;
    if (fitting == nullptr && Document != nullptr && Document->GetDocumentKind() == 1) {
        caption.clear();
        return;
    }
    // Another analysis kind starts from an empty caption: kept, the old text
    // would grow by the same lines on every rebuild.
    const char* analysis = AnalysisCaption(A);
    // A null text becomes an empty string, since assigning a null char pointer to std::string is
    // undefined.
    caption = analysis != nullptr ? analysis : "";
    if (fitting != nullptr) {
        static const char* const forms[3] = {" (СПКЭ)", " (ИПКЭ 16)", " (ИПКЭ 20)"};
        if (fitting->ModelForm >= 0 && fitting->ModelForm <= 2)
            caption += forms[fitting->ModelForm];
    } else {
        if (FDocument->HasSpkeElements())
            caption += " СПКЭ";
        if (FDocument->HasIpkeElements())
            caption += " ИПКЭ";
        if (FDocument->HasBeamElements())
            caption += " Стержни";
        if (FDocument->HasFluidElements())
            caption += " Жидкость";
    }
    // Kinds above 9 get their line from AppendResultLine, and kinds up to 9 get the plain name
    // further down. The two tests together keep a name from appearing twice.
    if (k > 9) {
        caption += "\r\n";
        AppendResultLine(caption);
    }
    // A fitting shown as kind 3 without loads gets neither the name nor the axes; its caption goes
    // on from the model form.
    if (!(fitting != nullptr && FOptions.ShowLoads == 0 && k == 3)) {
        if (name != nullptr && k <= 9) {
            caption += "\r\n";
            caption += name;
        }
        if (IsAxesDependentKind(k)) {
            static const char* const axes[3] = {"(Локальная СК)", "(Глобальная СК)", "(Пользовательская СК)"};
            if (FOptions.AxesMode >= 0 && FOptions.AxesMode <= 2)
                caption += axes[FOptions.AxesMode];
        }
    }
    if (IsStressKind(k) || IsStrainKind(k) || IsStrengthKind(k)) {
        float min = 0, max = 0;
        FindValueRange(min, max);
        caption += "\r\n";
        // FLT_MAX and -FLT_MAX are the starting values of a minimum and maximum search. If one of
        // them comes back there is no range to print, and only the line break added above remains.
        if (min != FLT_MAX && max != -FLT_MAX) {
            // Values are divided by the factor of the chosen unit: with a factor of 2, a stored
            // 100 is shown as 50. Without a unit the factor is 1 and the unit name is empty.
            const double f = FLegendUnit != nullptr ? FLegendUnit->GetCurrentFactor() : 1.0;
            const char* unit = FLegendUnit != nullptr ? FLegendUnit->GetCurrentName() : "";
            Append(caption, "Min/Max по точкам интегрирования %G / %G %s", double(min) / f, double(max) / f, unit);
        }
    }
    if (fitting == nullptr)
        return;
    if (listSources) {
        caption += "\r\n";
        const STAC_LOAD* load = fitting->GetCurrentLoad();
        // A missing load counts as source 0. The branches below that read the load need source 3
        // or 4, so they are reached only with a load present.
        const int source = load != nullptr ? load->FactorSource : 0;
        if (ShowsLoadPicture() || source == 1) {
            caption += "Нагружающие единичные факторы";
        } else if (source == 2) {
            caption += "Нагружающие факторы";
        } else if (source == 3) {
            Append(caption, "Нагружающие факторы из КЕСТРУН (%s)", load->Name.c_str());
        } else if (source == 4) {
            caption += "Нагружающие факторы из МЕРВАН\r\n";
            const TFittingSeries series = fitting->GetResultSeries();
            // GroupIndex counts from 1: index 3 reads Values[2]. An index outside 1 to the item
            // count leaves the value at 0, while the index itself is still printed.
            const int i = load->GroupIndex;
            const double value = series.Values != nullptr && i >= 1 && i <= series.GetItemCount()
                                     ? double((*series.Values)[std::size_t(i - 1)])
                                     : 0.0;
            if (series.Values != nullptr && (series.Kind == 11 || series.Kind == 12))
                Append(caption, "Воздействие №%d (спектр). Форма №%d (%G Гц)", load->StageCode, i, value);
            else if (series.Values != nullptr && (series.Kind == 21 || series.Kind == 22))
                Append(caption, "Воздействие №%d (акселерограмма). Точка №%d (%G сек)", load->StageCode, i, value);
        }
    } else if (k != 5 && k != 6) {
        return;
    }
    switch (fitting->GetKind()) {
    case FittingTee:
        AppendTeeLoadLegend(caption);
        break;
    case FittingElbow:
    case FittingJoint:
        AppendElbowLoadLegend(caption);
        break;
    case FittingReducer:
    case FittingExpansionJoint:
        AppendReducerLoadLegend(caption);
        break;
    default:
        break;
    }
}

void TGridView::AppendResultLine(std::string& caption)
{
    const int k = FOptions.DisplayKind;
    if (k == 10) {
        Append(caption, "Деформированная модель (Масштаб %g)", double(DeformScale));
    } else if (IsModeKind(k)) {
        // FModeIndex counts from 0 and is printed plus one. The stored frequency is in rad/s, and
        // dividing by two pi gives Hz: 62.83 rad/s is shown as about 10 Hz. An index out of range
        // prints a frequency of 0.
        const double w = FModeIndex >= 0 && FModeIndex < FDocument->GetFrequencyCount()
                             ? double(FDocument->Frequencies[std::size_t(FModeIndex)])
                             : 0.0;
        Append(caption, "Форма №%d. Частота %5.4f рад/с ( %5.4f Гц )", FModeIndex + 1, w, w / TwoPi);
    } else if (k == 127) {
        caption += "Поле температур";
    } else if (IsStrengthKind(k)) {
        const TOrvElement* fitting = FDocument->Fitting;
        const int item = FLoadFactors.SelectionWord2;
        std::string t;
        bool ownName = false;
        // Kind 129 takes its text from the chosen result item, and an index out of range leaves
        // that text empty. The other strength kinds pick a fixed text by k - 130, so they have to
        // lie in 130 to 132: kind 131 with item 2 gives the second text with number 3.
        if (k == 129) {
            if (fitting != nullptr && item >= 0 && item < static_cast<int>(fitting->ResultItems.size())) {
                t = fitting->ResultItems[std::size_t(item)].GetCaption();
                ownName = fitting->ShowsItemUnderOwnName(item);
            }
        } else {
            static const char* const actions[3] = {"Сейсмика. Воздействие №%d.", "Статика + Сейсмика. Воздействие №%d.",
                                                   "Статика - Сейсмика. Воздействие №%d."};
            FormatToString(t, actions[k - 130], item + 1);
        }
        // An item shown under its own name goes in without the prefix for relative or equivalent
        // stresses.
        if (ownName)
            caption += t;
        else
            Append(caption, FOptions.RelativeValues != 0 ? "Относительные напряжения. %s" : "Приведённые напряжения. %s",
                   t.c_str());
    } else if (const char* name = GetDisplayKindName(k)) {
        caption += name;
    }
    const int A = FDocument->CalcOptions.kind;
    // The step line appears only when there are at least two steps. LoadParameters is checked
    // against its own size and falls back to 0, while StepNumbers is read on the strength of
    // GetStepCount alone and so has to be at least that long.
    if (IsStepAnalysis(A) && FDocument->GetStepCount() >= 2 && FLoadStep >= 0 && FLoadStep < FDocument->GetStepCount()) {
        const double time = FLoadStep < static_cast<int>(FDocument->LoadParameters.size())
                                ? double(FDocument->LoadParameters[std::size_t(FLoadStep)])
                                : 0.0;
        Append(caption, "\r\nНомер шага по нагрузке %d (t = %G)", FDocument->StepNumbers[std::size_t(FLoadStep)], time);
    }
}

// Rows, values and switches are read at the same index, so the caller has to supply count entries
// in both arrays.
void TGridView::AppendLoadLegend(std::string& caption, const TLoadLegendLine* rows, int count, const float* values)
{
    const TOrvElement* fitting = FDocument != nullptr ? FDocument->Fitting : nullptr;
    if (fitting == nullptr || IsStepAnalysis(fitting->CalcOptions.kind))
        return;
    const STAC_LOAD* load = FDocument->Fitting->GetCurrentLoad();
    // Rows go without numbers when the factors are unit ones (source 1), when a load picture is
    // shown or when there is no load to take values from.
    const bool plain = ShowsLoadPicture() || load == nullptr || load->FactorSource == 1;
    for (int i = 0; i < count && i < 10; ++i) {
        // A factor of exactly zero takes no part in the result and gets no row: with only switches
        // 0 and 2 set, the caption gains two rows.
        if (FLoadFactors.Switches[i] == 0.0f)
            continue;
        const TLoadLegendLine& row = rows[i];
        caption += "\r\n";
        if (plain)
            caption += row.Plain;
        else
            Append(caption, row.Valued, double(values[i]));
    }
}

namespace {
// Pressure, temperature, then the end forces times 1000 (MN to kN).
template <int N> void LegendValues(const STAC_LOAD& load, const float (&forces)[N], float* out)
{
    // The output needs N + 2 places: four forces fill out[0] to out[5], eight fill out[0] to
    // out[9]. A force of 0.05 comes out as 50.
    out[0] = load.Pressure;
    out[1] = load.Temperature;
    for (int k = 0; k < N; ++k)
        out[2 + k] = forces[k] * 1000.0f;
}
} // namespace

void TGridView::AppendTeeLoadLegend(std::string& caption)
{
    if (!HasFitting() || FDocument->Fitting->GetKind() != FittingTee)
        return;
    // The array starts at zero, so that with no load record the legend method still gets defined
    // values.
    float values[10] = {};
    if (const STAC_LOAD3* load = FDocument->Fitting->GetCurrentLoad3()) {
        float f[8];
        // The unpacked order is run axial, in plane, out of plane and torque in f[0] to f[3], then
        // branch axial, in plane, torque and out of plane in f[4] to f[7]. The branch has its
        // torque before the out-of-plane moment, unlike the run.
        UnpackEndForces(*load, f);
        // The lines go branch axial, run axial, then run in plane, branch in
        // plane, branch out of plane, run out of plane, branch torque, run torque.
        const float ordered[8] = {f[4], f[0], f[1], f[5], f[7], f[2], f[6], f[3]};
        LegendValues(*load, ordered, values);
    }
    AppendLoadLegend(caption, TeeLines, 10, values);
}

// The unpacked forces already come as Nz, Mx, My, Mz, the order of ElbowLines, so they are passed
// on without reordering. BuildResultCaption uses this for joints as well.
void TGridView::AppendElbowLoadLegend(std::string& caption)
{
    if (!HasFitting())
        return;
    float values[6] = {};
    if (const STAC_LOAD1* load = FDocument->Fitting->GetCurrentLoad1()) {
        float f[4];
        UnpackEndForces(*load, f);
        LegendValues(*load, f, values);
    }
    AppendLoadLegend(caption, ElbowLines, 6, values);
}

// Serves reducers and expansion joints alike; both read their load through GetCurrentLoad2.
void TGridView::AppendReducerLoadLegend(std::string& caption)
{
    if (!HasFitting())
        return;
    float values[6] = {};
    if (const STAC_LOAD2* load = FDocument->Fitting->GetCurrentLoad2()) {
        float f[4];
        UnpackEndForces(*load, f);
        // Ny, Mx, then Mz before the torque My.
        const float ordered[4] = {f[0], f[1], f[3], f[2]};
        LegendValues(*load, ordered, values);
    }
    AppendLoadLegend(caption, ReducerLines, 6, values);
}
