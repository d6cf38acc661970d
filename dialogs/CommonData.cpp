/*
 * Carries the common-data form's values between the model and a plain struct, without any widget.
 * LoadCommonData fills the struct, the form returns an edited copy, GetCommonDataChangeFlags
 * compares that copy with the model, and StoreCommonData writes it back. The comparison and the
 * norm warning both need the model's old values, so they have to come before the store.
 */
#include "CommonData.h"

#include <algorithm>
#include <cstring>

#include "NormTable.h"
#include "Pipeline.h"

namespace {
std::string FieldText(const char* field)
{
    // The scan is bounded, so a field filled to its last byte without a terminator is still read
    // inside IdentTextSize.
    return std::string(field, ::strnlen(field, IdentTextSize));
}

std::string Head(const std::string& text)
{
    return text.substr(0, CommonDataTextLength);
}

void StoreText(char* field, const std::string& text)
{
    // Clearing the whole field first removes the tail of a longer old text; copying at most
    // IdentTextSize - 1 bytes then keeps the last byte zero as the terminator.
    std::memset(field, 0, IdentTextSize);
    std::memcpy(field, text.data(), std::min(text.size(), IdentTextSize - 1));
}

// The switches as the form shows them; the other members are left alone.
bool SameSwitches(const TStacSettings& a, const TStacSettings& b)
{
    return a.LiftOffInSelection == b.LiftOffInSelection && a.SelectionWithTests == b.SelectionWithTests &&
           a.LensAxialForces == b.LensAxialForces && a.LameEffect == b.LameEffect &&
           a.OtherAxialForces == b.OtherAxialForces && a.ElbowUnbending == b.ElbowUnbending && a.Pro == b.Pro &&
           a.LateralHangers == b.LateralHangers && a.FrictionInTests == b.FrictionInTests &&
           a.TemperatureInTests == b.TemperatureInTests;
}
} // namespace

TCommonDataValues LoadCommonData(const TPipeline& pipeline)
{
    TCommonDataValues values;
    values.ExtNode = pipeline.cExtNode;
    // A negative index, for a code the table lacks, becomes row 0. The change test compares with
    // the unclamped index, so such a model counts as having a changed norm even when nothing was
    // edited.
    values.NormItem = std::max(0, FindNormIndex(pipeline.NormCode));
    values.Stac = LoadStacSettings(pipeline);
    values.Object = Head(FieldText(pipeline.IdentObject));
    values.System = Head(FieldText(pipeline.IdentSystem));
    values.Date = Head(FieldText(pipeline.IdentData));
    values.PGArle = pipeline.PGArle;
    values.Fmiu = pipeline.Fmiu;
    values.ZPGA = pipeline.ZPGA;
    values.UrZatuh = pipeline.UrZatuh;
    values.LimFreq = pipeline.LimFreq;
    values.AlfaD = pipeline.AlfaD;
    values.BetaD = pipeline.BetaD;
    return values;
}

int GetCommonDataChangeFlags(const TCommonDataValues& values, const TPipeline& pipeline, bool& changed)
{
    const TStacSettings shown = LoadStacSettings(pipeline);
    const bool extNode = values.ExtNode != pipeline.cExtNode;
    const bool norm = values.NormItem != FindNormIndex(pipeline.NormCode);
    // A difference here marks the static and all three dynamic analyses, whether or not a dynamic
    // method is set: a new KP gives 1 + 4 + 8 + 16 = 29, and a new norm adds 2 for 31. A changed
    // switch alone gives 1.
    const bool core = extNode || norm || values.Stac.TypePipeItem != pipeline.TypeTemp ||
                      values.Stac.SpringApproximations != pipeline.cItPoPr || values.Stac.KP != pipeline.KP ||
                      values.Stac.TrenieItem != TrenieItemOfTypTre(pipeline.TypTre) || values.Stac.AdditionalModes != pipeline.cDopRe;
    const bool damping = values.AlfaD != pipeline.AlfaD || values.BetaD != pipeline.BetaD;
    int flags = 0;
    if (core || !SameSwitches(values.Stac, shown))
        flags |= 1;
    if (extNode || norm)
        flags |= 2;
    // Damping concerns only the dynamic analyses whose method is set: with MetSeism nonzero and
    // the other two zero, a new AlfaD alone gives 4.
    const int dynamic[3][2] = {{4, pipeline.MetSeism}, {8, pipeline.MetVibr}, {16, pipeline.MetDyn}};
    for (const auto& [bit, method] : dynamic)
        if (core || (method != 0 && damping))
            flags |= bit;
    // Some values have to be stored although they make no result stale, so changed can be true
    // with flags 0, for example when only GroundSections differs.
    changed = flags != 0 || damping || values.Stac.GroundSections != shown.GroundSections ||
              values.PGArle != pipeline.PGArle || values.Fmiu != pipeline.Fmiu || values.ZPGA != pipeline.ZPGA ||
              values.UrZatuh != pipeline.UrZatuh || values.LimFreq != pipeline.LimFreq;
    // Both sides are cut to the same length, so a stored text longer than the form can show does
    // not look edited.
    if (!changed)
        changed = Head(values.Object) != Head(FieldText(pipeline.IdentObject)) ||
                  Head(values.System) != Head(FieldText(pipeline.IdentSystem)) ||
                  Head(values.Date) != Head(FieldText(pipeline.IdentData));
    return flags;
}

void StoreCommonData(const TCommonDataValues& values, TPipeline& pipeline)
{
    // These two are put back after StoreStacSettings, so whatever it writes to them does not last.
    const std::int32_t nrsta = pipeline.NRSta, solver = pipeline.SolverSta;
    StoreStacSettings(values.Stac, pipeline);
    pipeline.NRSta = nrsta;
    pipeline.SolverSta = solver;
    pipeline.cExtNode = values.ExtNode;
    pipeline.NormCode = GetNormCode(values.NormItem);
    StoreText(pipeline.IdentObject, values.Object);
    StoreText(pipeline.IdentSystem, values.System);
    StoreText(pipeline.IdentData, values.Date);
    pipeline.PGArle = values.PGArle;
    pipeline.Fmiu = values.Fmiu;
    pipeline.ZPGA = values.ZPGA;
    pipeline.UrZatuh = values.UrZatuh;
    pipeline.LimFreq = values.LimFreq;
    pipeline.AlfaD = values.AlfaD;
    pipeline.BetaD = values.BetaD;
}

std::string CommonDataNormText(int code)
{
    const char* branch = GetNormBranchName(code);
    const char* document = GetNormDocumentName(code);
    return std::string(branch != nullptr ? branch : "") + " (" + (document != nullptr ? document : "") + ")";
}

TCommonDataNormControls GetCommonDataNormControls(int code, int shownBefore, int item)
{
    TCommonDataNormControls controls;
    controls.Layout = StacLayoutForNorm(code);
    if (!controls.Layout.TypePipeEnabled)
        item = 0;
    // The cast comes before the subtraction, so an empty list gives -1, which a combo box takes as
    // no selection, and not an unsigned wrap.
    const int last = static_cast<int>(controls.Layout.TypePipeItems.size()) - 1;
    // Entering norm 202 moves item 0 to row 1 and any other item to row 2; leaving it moves row 2
    // back to 1 and lower rows to 0. So 1 becomes 2 and then 1 again, while 3 becomes 2 and
    // returns as 1.
    if (code == 202)
        controls.TypePipeItem = item == 0 ? 1 : 2;
    else if (shownBefore == 202)
        controls.TypePipeItem = item > 1 ? 1 : 0;
    else
        controls.TypePipeItem = std::min(item, last);
    return controls;
}

std::string CommonDataNormWarning(int oldCode, int newCode)
{
    if (oldCode == newCode)
        return {};
    return "ВНИМАНИЕ!\n\nВы изменили нормы расчета " + CommonDataNormText(oldCode) + " на " +
           CommonDataNormText(newCode) +
           "!\n\nОбязательно проверьте задание параметров расчёта, свойств материала, типов тройников и "
           "отводов!\nПри имеющейся связи с БД по материалам перезадайте материалы!";
}
