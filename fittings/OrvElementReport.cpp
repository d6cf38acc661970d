// The strength assessment of a solved fitting: the unit-load results of its
// loading variants combined into the stresses of every result item and
// seismic set, written to the report file that the report window reads.
#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <memory>
#include <vector>

#include "BaseFE.h"
#include "Cp1251.h"
#include "FileBlocks.h"
#include "FittingFile.h"
#include "GridDoc.h"
#include "OrvElement.h"
#include "ProgressCallback.h"
#include "Show.h"
#include "ShowSE.h"
#include "SignPattern.h"
#include "StrengthFile.h"
#include "TextError.h"
#include "UnitTables.h"

namespace {

constexpr std::int32_t ThisRelease = 202505;
// Running maxima start at the lowest finite float, so a later test for equality tells that no
// stress was compared.
constexpr float NoMaximum = -3.4028235e38f;

// unique_ptr does not call its deleter on null, so a failed open does not reach fclose. The result
// of fclose is dropped here, which is why WriteReport closes its file by hand.
struct TCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFileHandle = std::unique_ptr<std::FILE, TCloser>;

// Paths are converted from code page 1251 to UTF-8 for the C library; std::remove needs the same
// conversion to reach the same file.
TFileHandle OpenReport(const std::string& path, const char* mode)
{
    return TFileHandle(std::fopen(Cp1251ToUtf8(path).c_str(), mode));
}

std::int32_t CurrentUnit(int group)
{
    const CUnitGroup* units = GetModelUnitGroup(group);
    return units != nullptr ? units->GetCurrent() : 0;
}

// Element count and shown flags of a superelement show, over the slots that
// hold an element: the selection block of the report file.
std::string ShownBytes(const CShowSE& se)
{
    std::string bytes;
    // Null slots leave no byte, so the length is the number of real elements: a shown element, an
    // empty slot and a hidden element give the two bytes 1 and 0.
    for (const CShowFE* fe : se.elements)
        if (fe != nullptr)
            bytes.push_back(fe->IsShown() ? 1 : 0);
    return bytes;
}

std::vector<std::string> SelectionOf(const CShow* view)
{
    std::vector<std::string> selection;
    if (view != nullptr)
        for (const CShowSE* se : view->GetList())
            selection.push_back(ShownBytes(*se));
    return selection;
}

bool IsSpectrum(std::int32_t kind) { return kind == 11 || kind == 12; }

// True means go on: without a callback nothing stops the work, and a callback stops it by
// returning 0. Only the seismic loop heeds the answer.
bool Report(const char* text, std::int32_t max, std::int32_t position)
{
    return ProgressCallback == nullptr || ProgressCallback(nullptr, text, max, position) != 0;
}

// Thrown by the seismic loop when the user stops the writer.
struct TCancelled {};

} // namespace

// Decides whether the numbers of an existing report can be kept, by reading its stored settings
// back and comparing those that influence the results. It can also change the units in
// ReportSettings, so a call is more than a test.
bool TOrvElement::ReportIsCurrent(const std::string& path, const CShow* view)
{
    TStrengthReportSettings& now = ReportSettings;
    if (now.FourthFlag != 0)
        return false;
    // This mode creates no file, so a missing or write-protected report counts as outdated.
    TFileHandle file = OpenReport(path, "rb+");
    if (file == nullptr)
        return false;
    TStrengthFileData stored;
    try {
        // The release is checked before the layout is worked out from the file. The seek then
        // returns to the start, because the layout is read from there again.
        if (ReadFileValue<std::int32_t>(file.get()) != ThisRelease)
            return false;
        std::fseek(file.get(), 0, SEEK_SET);
        TStrengthFileLayout layout = ReadStrengthFileLayout(file.get(), now);
        // The body past the selection block is not needed here.
        layout.SeismicRows = layout.SeismicTables = false;
        ReadStrengthFile(file.get(), layout, stored);
    } catch (const CTextError&) {
        return false;
    }
    const TStrengthReportSettings& was = stored.Stored;
    // Each of these settings changes which points, cases or sign rules enter the stresses, so
    // numbers made under another value cannot be reused.
    if (was.Stage2Note != now.Stage2Note || was.EndZonesExcluded != now.EndZonesExcluded ||
        was.FragmentOnly != now.FragmentOnly || was.ShearMidSurface != now.ShearMidSurface ||
        was.MembraneMidSurface != now.MembraneMidSurface || was.SeismicAssessed != now.SeismicAssessed ||
        was.SeismicSignMode != now.SeismicSignMode)
        return false;
    if (now.FragmentOnly != 0 && stored.Fragments != SelectionOf(view))
        return false;
    // Units and page format do not touch the calculated numbers. The settings take over the
    // current units and the answer stays true, so MakeReport goes on to UpdateInFile instead of a
    // new calculation.
    if (was.StressUnit != CurrentUnit(4) || was.FrequencyUnit != CurrentUnit(12) || was.PaperSize != now.PaperSize ||
        was.Orientation != now.Orientation || was.EndlessPage != now.EndlessPage) {
        now.StressUnit = CurrentUnit(4);
        now.FrequencyUnit = CurrentUnit(12);
    }
    return true;
}

bool TOrvElement::MakeReport(const std::string& path, const CShow* view)
{
    if (!ReportIsCurrent(path, view))
        return WriteReport(path, view);
    return ReportSettings.UpdateInFile(path);
}

// Collects all rows, blocks and actions in data and writes them at the end. The result is false
// when the file cannot be opened or closed, or when the user stops; a text error deletes the file
// and passes on to the caller.
bool TOrvElement::WriteReport(const std::string& path, const CShow* view)
{
    TStrengthReportSettings& settings = ReportSettings;
    settings.ShearNote = ModelForm == 0 ? 1 : 0;
    settings.SignNote = 0;
    std::vector<SEISM_LOAD*> sets;
    ForEachSeismicSet([&](SEISM_LOAD& set) { sets.push_back(&set); });
    std::vector<STAC_LOAD*> loads;
    ForEachStaticLoad([&](STAC_LOAD& load) { loads.push_back(&load); });
    if (settings.SeismicAssessed != 0)
        for (const SEISM_LOAD* set : sets)
            if (IsSpectrum(set->ActionKind))
                settings.SignNote = 1;

    auto* document = static_cast<TGridDoc*>(Document);
    CGridModel* model = GetModel(0);
    std::vector<std::unique_ptr<CShowSE>> owned;
    std::vector<CShowSE*> parts;
    for (int i = 0; i < 10; ++i) {
        owned.push_back(std::make_unique<CShowSE>(model));
        parts.push_back(owned.back().get());
    }
    // In the seismic part a holds the static case, b the seismic response and c their sum, or one
    // mode at a time for a spectrum. Before that, c carries the shown flags under which the result
    // items are evaluated.
    CShow a, b, c;

    TStrengthFileData data;
    data.Release = document != nullptr ? document->FileVersion : ThisRelease;
    data.NormCode = NormCode;
    data.Stored = settings;
    data.Title = document != nullptr ? document->PathStem : std::string();
    if (static_cast<std::int64_t>(data.Title.size()) > StrengthTitleLimit)
        data.Title.resize(static_cast<std::size_t>(StrengthTitleLimit));

    // Opening empties an old report before the long calculation starts. An unwritable path is
    // found early, but a later failure has to delete the file, or an empty report would stay
    // behind.
    TFileHandle file = OpenReport(path, "wb+");
    if (file == nullptr)
        return false;
    const auto fail = [&] {
        file.reset();
        std::remove(Cp1251ToUtf8(path).c_str());
    };
    try {
        if (settings.FragmentOnly != 0 && view != nullptr)
            c.CopyFrom(*view);
        else {
            c.Attach(document);
            c.ShowSuperElements(true, 0, c.GetCount() - 1);
            for (CShowSE* se : c.GetList())
                for (CShowFE* fe : se->elements)
                    if (fe != nullptr)
                        fe->SetShown(true, false);
        }
        // The view's own flags are kept, before the end zones are hidden: the
        // up-to-date test compares them with the view.
        if (settings.FragmentOnly != 0)
            data.Fragments = SelectionOf(&c);
        // Elements whose flag bit 0 is clear are hidden in c, the show on which the result items
        // are evaluated.
        if (settings.EndZonesExcluded != 0)
            for (CShowSE* se : c.GetList())
                for (CShowFE* fe : se->elements)
                    if (fe != nullptr && fe->GetElement() != nullptr && (fe->GetElement()->GetFlags() & 1) == 0)
                        fe->SetShown(false, false);
        // The full stem is needed to find the result files; data.Title may have been cut to
        // StrengthTitleLimit.
        const std::string stem = document != nullptr ? document->PathStem : std::string();
        ReadStressResults(parts, stem.c_str());
        std::vector<std::unique_ptr<CShowSE>> units;
        std::vector<CShowSE*> unitSets;
        // Without complete unit sets every case reads the files itself.
        if (!ResultItems.empty() && !ReadComponentResults(units, unitSets))
            unitSets.clear();

        // The two bools change places between calls: EvaluateResultItem takes option before
        // combineFlag, MaxEquivalentStress takes it after. A swap compiles without complaint.
        const bool combineFlag = settings.MembraneMidSurface != 0;
        const bool option = settings.ShearMidSurface != 0;
        const std::int32_t measure = GetStressMeasure(NormCode);
        // Under norm 2 the weights of the seismic part are divided by TD2: a value of 1.25 gives
        // the factor 0.8. A TD2 of 0 leaves the factor at 1 and avoids the division.
        const float normFactor = NormCode == 2 && TD2 != 0.0f ? 1.0f / TD2 : 1.0f;
        // The sets of a case under weights, into the show, as the view combines them.
        const auto combine = [&](const STAC_LOAD* load, const float* weights, CShow& show, bool v) {
            show.ClearPointValues();
            if (!FullLoading)
                return CombineStresses(load, weights, show, option, v) != 0;
            float factors[10] = {};
            GetUnitFactors(load, weights, factors);
            return SuperposeStresses(nullptr, factors, show, option, v);
        };

        // Static and cyclic items.
        if (!ResultItems.empty())
            Report("Оценка статической и циклической прочности", 0, 0);
        for (std::size_t n = 0; n < ResultItems.size(); ++n) {
            // This must stay a reference: IsPipelineResultItem finds the item by its address in
            // ResultItems, which a copy does not have.
            const TResultItem& item = ResultItems[n];
            if (item.LoadIndex < 0 || static_cast<std::size_t>(item.LoadIndex) >= loads.size())
                ThrowText("Нагрузка для оценки напряжения не найдена");
            TStrengthRow row;
            row.Name = item.GetCaption();
            if (static_cast<std::int64_t>(row.Name.size()) > StrengthNameLimit)
                row.Name.resize(static_cast<std::size_t>(StrengthNameLimit));
            // The value the view's check finds: largest stress, smallest
            // cycles or largest damage; nothing found is written as 0.
            float value = NoMaximum;
            bool divided = false;
            if (!EvaluateResultItem(static_cast<int>(n), unitSets, c, option, combineFlag, value, divided) ||
                value == NoMaximum || value == FLT_MAX)
                value = 0.0f;
            row.Computed = value;
            row.Allowable = IsPipelineResultItem(item) ? GetAllowable(item) : item.PipeAllowable;
            row.Computed2 = item.PipeStress;
            row.Allowable2 = item.PipeAllowable;
            data.Rows.push_back(std::move(row));
        }

        // Seismic sets.
        const std::int32_t count = settings.SeismicAssessed != 0 ? static_cast<std::int32_t>(sets.size()) : 0;
        const STAC_LOAD* staticCase = nullptr;
        if (count != 0) {
            b.Attach(document);
            Report("Оценка сейсмической прочности", 0, 0);
            const std::int32_t stage = settings.Stage2Note != 0 ? 2 : 1;
            for (const STAC_LOAD* load : loads)
                if (load->StageCode == stage) {
                    // The first case of the wanted stage is combined with each seismic set. If
                    // there is none, the blocks carry the seismic stress alone.
                    staticCase = load;
                    break;
                }
            if (staticCase != nullptr) {
                a.Attach(document);
                float weights[10];
                for (float& w : weights)
                    w = normFactor;
                // The static case keeps weight 0 and drops weight 1. The seismic weights further
                // down drop both, so the share under weight 0 enters the sum of a and b once.
                weights[1] = 0.0f;
                combine(staticCase, weights, a, combineFlag);
            }
        }
        data.ActionCount = count;
        // Without a static case only the seismic stress is stored. Rule 2 adds one value, the
        // maximum over the sign patterns; the other rules add two, for the static case plus and
        // minus the seismic one. Each block has to hold exactly this many.
        data.ValuesPerBlock = staticCase == nullptr ? 1 : settings.SeismicSignMode == 2 ? 2 : 3;
        for (std::int32_t m = 0; m < count; ++m) {
            SEISM_LOAD& set = *sets[static_cast<std::size_t>(m)];
            const std::int32_t points = set.GetCount();
            Report(nullptr, points, 0);
            TSeismicBlock block;
            block.Allowable = settings.Stage2Note != 0 ? 0.0f : GetSeismicAllowable(m);
            char caption[64];
            std::snprintf(caption, sizeof caption,
                          IsSpectrum(set.ActionKind) ? "Воздействие №%d (спектр)" : "Воздействие №%d (акселерограмма)",
                          static_cast<int>(m + 1));
            block.Name = caption;
            Report(caption, points, 0);
            float weights[10];
            for (float& w : weights)
                w = normFactor;
            weights[0] = weights[1] = 0.0f;
            TSeismicAction action;
            action.Kind = IsSpectrum(set.ActionKind) ? 1 : 0;
            const std::vector<float>& values = set.GetValues();
            float seismic = NoMaximum, plus = NoMaximum, minus = NoMaximum;
            // From 100 points on, progress is reported 100 to 199 times per set: 250 points give a
            // step of 2 and 125 calls. With fewer points the step is 0, and the set runs through
            // without a chance to stop it.
            const std::int32_t step = points >= 100 ? points / 100 : 0;
            const auto progress = [&](std::int32_t i) {
                if (step > 0 && (i + 1) % step == 0 && !Report(nullptr, points, i + 1))
                    throw TCancelled{};
            };
            if (!IsSpectrum(set.ActionKind)) {
                for (std::int32_t i = 0; i < points; ++i) {
                    combine(&set.GetItemLoad(i), weights, b, combineFlag);
                    const float stress = MaxEquivalentStress(measure, combineFlag, option, b);
                    action.Points.emplace_back(static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)] : 0.0f, stress);
                    seismic = std::max(seismic, stress);
                    if (staticCase != nullptr) {
                        // The states are added before the equivalent stress is taken, because
                        // equivalent stresses of separate states do not add up. Both signs are
                        // tried, as the action may work either way.
                        c.SetLinearCombination(a, b, 1.0f, 1.0f);
                        plus = std::max(plus, MaxEquivalentStress(measure, combineFlag, option, c));
                        c.SetLinearCombination(a, b, 1.0f, -1.0f);
                        minus = std::max(minus, MaxEquivalentStress(measure, combineFlag, option, c));
                    }
                    progress(i);
                }
            } else {
                // The modal responses summed by their squares; under rule 1
                // each point keeps the signs of its largest mode.
                if (c.GetCount() != b.GetCount())
                    c.Attach(document);
                // b still holds the previous set, and the new squares would be added on top of it.
                b.ClearPointValues();
                b.ResetEnvelope();
                for (std::int32_t i = 0; i < points; ++i) {
                    combine(&set.GetItemLoad(i), weights, c, combineFlag);
                    const float stress = MaxEquivalentStress(measure, combineFlag, option, c);
                    action.Points.emplace_back(static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)] : 0.0f, stress);
                    if (settings.SeismicSignMode == 1)
                        b.UpdateEnvelope(c);
                    b.AddSquares(c);
                    progress(i);
                }
                // The roots have to wait until all modes are in. Modal values 3 and -4 give 5,
                // since squaring loses the signs; under rule 1 the larger mode then turns it into
                // -5.
                b.TakeSquareRoots();
                if (settings.SeismicSignMode == 1)
                    b.ApplyEnvelopeSigns();
                // This maximum is taken before the sign patterns below change b.
                seismic = MaxEquivalentStress(measure, combineFlag, option, b);
                if (staticCase != nullptr && settings.SeismicSignMode == 2) {
                    // Six signs, each plus or minus, make 64 patterns. The opposite of each
                    // pattern is among them, so no separate subtraction is needed and minus stays
                    // unset.
                    for (int pattern = 0; pattern < 64; ++pattern) {
                        char signs[7];
                        FormatSignPattern(pattern, signs);
                        b.ApplySignPattern(signs);
                        c.SetLinearCombination(a, b, 1.0f, 1.0f);
                        plus = std::max(plus, MaxEquivalentStress(measure, combineFlag, option, c));
                    }
                } else if (staticCase != nullptr) {
                    c.SetLinearCombination(a, b, 1.0f, 1.0f);
                    plus = MaxEquivalentStress(measure, combineFlag, option, c);
                    c.SetLinearCombination(a, b, 1.0f, -1.0f);
                    minus = MaxEquivalentStress(measure, combineFlag, option, c);
                }
            }
            // A set without points has no maximum: it shows 0.
            const auto shown = [](float value) { return value == NoMaximum ? 0.0f : value; };
            block.Values.push_back(shown(seismic));
            if (data.ValuesPerBlock >= 2)
                block.Values.push_back(shown(plus));
            if (data.ValuesPerBlock == 3)
                block.Values.push_back(shown(minus));
            data.Blocks.push_back(std::move(block));
            data.Actions.push_back(std::move(action));
        }
        data.Stored = settings;
        // Every block is written; the window's own options choose what it reads.
        TStrengthFileLayout layout = TStrengthFileLayout::Of(settings);
        layout.SeismicRows = layout.SeismicTables = true;
        WriteStrengthFile(file.get(), data, layout);
        // The layout with both seismic parts forced on served only to write the full body. The
        // settings are now written again with the layout of the window's own options; releases up
        // to 202104 skip this.
        if (data.Release > 202104)
            RewriteStrengthFileSettings(file.get(), settings, TStrengthFileLayout::Of(settings));
    } catch (const TCancelled&) {
        fail();
        return false;
    } catch (const CTextError&) {
        fail();
        throw;
    }
    // Buffered data may fail to reach the disk only now, so the result of fclose decides about
    // success. release() gives up the pointer first, or the handle would close the file a second
    // time.
    if (std::fclose(file.release()) != 0) {
        std::remove(Cp1251ToUtf8(path).c_str());
        return false;
    }
    return true;
}

bool TFittingModelFile::HasAssessedLoads()
{
    return Document.Fitting != nullptr && (Document.Fitting->HasStaticLoads() || Document.Fitting->HasSeismicLoads());
}
