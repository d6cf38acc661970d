// The check of a segment's common data before an analysis: the material
// reference, the material and strength values the project's norm needs, the
// operating data of every load variant and the temperature history.
#include <string>

#include "DocumentGlobals.h"
#include "Mat.h"
#include "NormTable.h"
#include "NumberValidation.h"
#include "Pipeline.h"
#include "Segment.h"
#include "SuperElement.h"
#include "THistory.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
// Bound kinds of ValidateParameter.
constexpr int Strict = 0;
// Inclusive accepts a value equal to the limit, while Strict rejects it.
constexpr int Inclusive = 1;
// The limit passed with this kind is a placeholder; callers give 0.0f.
constexpr int Unbounded = 2;

bool IsOneOf(int value, std::initializer_list<int> codes)
{
    for (int code : codes)
        if (value == code)
            return true;
    return false;
}

bool IsPipelineNorm4(int n)
{
    return IsOneOf(n, {4, 402, 403, 404});
}

// Writes and counts the findings of one segment; remembers whether a value
// check failed.
class TCommonChecker {
public:
    // Takes the run and start numbers once, so that each finding of this checker has the same
    // head. A segment without a run is reported with run number 0.
    TCommonChecker(std::FILE* stream, const TSegment& segment) : Stream(stream)
    {
        if (const TSuperElement* run = segment.GetRun())
            RunNumber = run->GetNumber();
        StartIndex = segment.GetStartIndex();
    }

    // Reports nothing when the value passes. On failure the message made by ValidateParameter goes
    // in through %s, so percent signs in it are harmless, whereas the label becomes part of the
    // format itself. The failure raises the shared error count and clears Passed for good, as
    // nothing here sets it back.
    void Test(float value, const char* key, float low, float high, int lowKind, int highKind, const char* label)
    {
        std::string message;
        if (ValidateParameter(message, key, value, low, high, lowKind, highKind))
            return;
        const std::string format = std::string("[Ошибка] Участок №%d(%d). Общие: ") + label + ": %s\n";
        FilePrintf(Stream, format.c_str(), RunNumber, StartIndex, message.c_str());
        ++CheckErrorCount;
        Passed = false;
    }
    // key > 0, key >= 1 and the two-sided forms of the tables.
    void Positive(float value, const char* key, const char* label)
    {
        Test(value, key, 0.0f, 0.0f, Strict, Unbounded, label);
    }
    // The limit itself is allowed: 1.0 passes and 0.99 is an error.
    void AtLeastOne(float value, const char* key, const char* label)
    {
        Test(value, key, 1.0f, 0.0f, Inclusive, Unbounded, label);
    }

    // The text after the head, with its line feed; the numbers after the two
    // of the head are passed on.
    template <class... Values>
    void Error(const char* text, Values... values)
    {
        // The text becomes a printf format, so the types of the extra arguments must match its
        // conversions, and strings have to be passed as C strings.
        const std::string format = std::string("[Ошибка] Участок №%d(%d). Общие: ") + text;
        FilePrintf(Stream, format.c_str(), RunNumber, StartIndex, values...);
        ++CheckErrorCount;
        Passed = false;
    }
    // Counts separately from errors and leaves Passed alone, so a segment with warnings only still
    // passes.
    template <class... Values>
    void Warning(const char* text, Values... values)
    {
        const std::string format = std::string("[Предупреждение] Участок №%d(%d). Общие: ") + text;
        FilePrintf(Stream, format.c_str(), RunNumber, StartIndex, values...);
        ++CheckWarningCount;
    }

    bool Passed = true;

private:
    std::FILE* Stream;
    int RunNumber = 0;
    int StartIndex = 0;
};

// Falls back to the current pipeline when the segment belongs to none. The result can still be
// null, which is why callers test it before each use.
TPipeline* PipelineOf(const TSegment& segment)
{
    TPipeline* pipeline = segment.GetPipeline();
    return pipeline != nullptr ? pipeline : CurrentPipeline;
}

// The static mode the load checks see during a natural-mode check; put back
// however the check ends.
class TStaticModeScope {
public:
    // Saves NRSta and overwrites it with 2 only for analysis kind 2. The pipeline object itself is
    // changed, so other code that reads NRSta while the scope lives sees the replaced mode.
    TStaticModeScope(TPipeline* pipeline, int analysisKind) : Pipeline(pipeline)
    {
        if (Pipeline == nullptr)
            return;
        Saved = Pipeline->NRSta;
        if (analysisKind == 2)
            Pipeline->NRSta = 2;
    }
    ~TStaticModeScope()
    {
        if (Pipeline != nullptr)
            Pipeline->NRSta = Saved;
    }
    // A copy would write the saved mode back a second time, possibly after someone else had
    // changed it.
    TStaticModeScope(const TStaticModeScope&) = delete;
    TStaticModeScope& operator=(const TStaticModeScope&) = delete;

private:
    TPipeline* Pipeline;
    int Saved = 0;
};

void CheckLoadRecords(const TSegment& segment, std::FILE* stream, int analysisKind)
{
    // Their findings are counted by the records; the answer stays the segment's.
    for (int i = 0; i < segment.Loads.GetCount(); ++i)
        segment.Loads[i].Check(i, stream, analysisKind);
}

// Passed to Warning as part of a printf format, so a percent sign added here would have to be
// doubled.
const char OneMaterialText[] = "Для всех вариантов нагрузок используются единые характеристики материала.\n";
} // namespace

// Without an explicit type the check is the static one, type 1.
bool TSegment::CheckModel(std::FILE* listing)
{
    return CheckModel(listing, 1);
}

// Checks the material reference first, because a bad one ends the check at once; after that,
// findings accumulate so that one pass lists them all. The type selects the groups of values: 1 is
// static, 2 is the natural-mode check and 4 adds the fatigue values. The result reflects errors
// raised through the local checker only.
bool TSegment::CheckModel(std::FILE* stream, int type)
{
    TPipeline* pipeline = PipelineOf(*this);
    // Throws the range error without a load variant; the answer is not used.
    CheckMaterialForVariant(0, pipeline);

    TCommonChecker check(stream, *this);
    // Without a pipeline the norm defaults to 1, so the allowable stresses SIGX and SIGD are still
    // demanded outside type 2.
    const int n = pipeline != nullptr ? pipeline->NormCode : 1;

    if (MatDB != 0) {
        // MatDB counts from 1 and the table from 0: MatDB 3 reads entry 2. Zero means no table
        // material and skips this block, while a negative number gives a null grade and ends as a
        // missing material.
        const TMat* grade = pipeline != nullptr && MatDB > 0 ? pipeline->Materials.At(MatDB - 1) : nullptr;
        if (grade == nullptr || grade->IsEmpty()) {
            check.Error("отсутствуют свойства материала с номером %d\n", MatDB);
            return false;
        }
        if (NormsDiffer(grade->NormCode, n)) {
            // Either name may be null, and passing null to %s is undefined, hence the empty
            // strings in the call below.
            const char* document = GetNormDocumentName(grade->NormCode);
            const char* branch = GetNormBranchName(grade->NormCode);
            check.Error("Материал №%d '%s' предназначен для норм %s (%s)\n", MatDB, grade->Name.c_str(),
                        document != nullptr ? document : "", branch != nullptr ? branch : "");
            return false;
        }
        const float low = grade->MinTemperature();
        const float high = grade->MaxTemperature();
        const char* tail = " температуры в таблице свойств материала №%d\n";
        // The limits themselves are accepted. With a table from 20 to 400, a temperature of 20 or
        // 400 is silent, while 450 gives the "больше максимальной" warning. These are warnings, so
        // the segment can still pass.
        auto range = [&](float t, const char* what) {
            if (t < low)
                check.Warning((std::string(what) + " меньше минимальной" + tail).c_str(), MatDB);
            if (t > high)
                check.Warning((std::string(what) + " больше максимальной" + tail).c_str(), MatDB);
        };
        range(Loads[0].Tx, "холодная температура");
        range(Loads[0].Tr, "рабочая температура");
        if (pipeline != nullptr && pipeline->NRSta >= 10)
            range(TGIDR, "температура испытаний");
    }

    // Leaves before the mode scope is set up. The Norm 202 check does not need it, since its type
    // 2 path returns before any load record is checked.
    if (n == 202)
        return CheckModelNorm202(stream, type);

    // Must be a named local: it has to live until the function returns so that the load records
    // below see the replaced mode. A temporary would restore NRSta at the end of this statement.
    TStaticModeScope mode(pipeline, type);
    const int nrsta = pipeline != nullptr ? pipeline->NRSta : 0;
    const bool statics = type == 1;
    // Test-condition values are needed only in a static check with NRSta of 10 or more. A missing
    // pipeline gives 0 and so asks for none of them.
    const bool test = statics && nrsta >= 10;

    if (test && (n == 0 || n == 8)) {
        check.Positive(Rptg, "RPTG", "Минимальное значение предела текучести для испытаний");
        check.Positive(Rmtg, "RMTG", "Минимальное значение временного сопротивления для испытаний");
    }
    if (test && (n == 1 || n == 3))
        check.Positive(GG, "GG", "Допускаемое напряжение для испытаний");
    if (test && IsPipelineNorm4(n)) {
        check.Positive(R1i, "R1i", "Нормативное временное сопротивление для испытаний");
        check.Positive(R2i, "R2i", "Нормативный предел текучести при испытаниях");
    }
    if (test && (n == 302 || n == 702))
        check.Positive(R2i, "R2i", "Мин. зн. предела текучести при испытаниях");

    check.Test(Beta, "BETA", 0.0f, 1.0f, Strict, Strict, "Коэффициент линейного расширения");
    check.Positive(Ex, "EX", "Модуль упругости в холодном состоянии");
    check.Positive(Er, "ER", "Модуль упругости в рабочем состоянии");
    // Zero is accepted and 0.5 is not: 0.3 passes, 0.5 is an error.
    check.Test(Puass, "PUASS", 0.0f, 0.5f, Inclusive, Strict, "Коэффициент Пуассона");

    if ((n == 0 || n == 8) && type != 2) {
        check.Positive(Rpt, "RPT", "Минимальное значение предела текучести");
        check.Positive(Rmt, "RMT", "Минимального значение временного сопротивления");
    }
    if ((n == 0 || n == 8) && statics && pipeline != nullptr && pipeline->TypeTemp == 1) {
        // Here zero is tolerated but reported: a negative RMTT is an error, exactly 0 passes with
        // the warning below, and a positive value is silent.
        check.Test(Rmtt, "RMTT", 0.0f, 0.0f, Inclusive, Unbounded, "Минимальный предел длительной прочности");
        if (Rmtt == 0.0f)
            check.Warning("Минимальный предел длительной прочности: RMTT равно 0.\n");
    }
    if ((n == 1 || n == 3) && type != 2) {
        check.Positive(Sigx, "SIGX", "Допускаемое напряжение при холодной температуре");
        check.Positive(SigD, "SIGD", "Допускаемое напряжение при рабочей температуре");
    }
    if (n == 2 && type != 2) {
        check.Positive(Slim, "SLIM", "Допускаемое напряжение");
        check.Test(AT, "AT", 0.0f, 1.0f, Strict, Inclusive, "Температурный коэффициент");
    }
    if (type == 4 && n != 7)
        check.Positive(Sigm1, "SIGM1", "Предел усталости при симметричном цикле");
    if (type == 4 && IsOneOf(n, {0, 1, 2, 3, 8}))
        check.Positive(Rmt, "RMT", "Минимальное значения временного сопротивления");
    // For the norms listed here neither coefficient is tested, so values outside 0 to 1 go
    // unreported. For the others both ends of the range are allowed.
    if (!IsOneOf(n, {3, 4, 402, 403, 404})) {
        check.Test(Xi, "XI", 0.0f, 1.0f, Inclusive, Inclusive, "Коэффициент усреднения");
        check.Test(Delm, "DELM", 0.0f, 1.0f, Inclusive, Inclusive, "Коэффициент релаксации");
    }

    // Has to run while the mode scope is alive; in a type 2 check the records then find NRSta
    // equal to 2.
    CheckLoadRecords(*this, stream, type);

    if (statics && IsOneOf(n, {3, 4, 302, 402, 403, 404})) {
        const int count = pipeline != nullptr ? pipeline->THistories.GetCount() : 0;
        // Tested before the range check, because -1 would also satisfy TH < 0 and be reported as
        // history №0.
        if (TH == -1) {
            check.Warning("Hе задана температурная история.\n");
        } else if (TH < 0 || TH >= count) {
            // TH counts from 0 but is shown from 1: with two histories, TH 2 is out of range and
            // is reported as №3. Without a pipeline the count is 0, so each index stops here and
            // the branch below never dereferences a null pipeline.
            check.Warning("Отсутствуют данные для температурной истории №%d\n", TH + 1);
        } else if (pipeline->THistories.At(TH)->IsPolymer()) {
            // The only history finding in this method that fails the segment; an absent or unknown
            // history is just a warning here, unlike in CheckModelNorm202.
            check.Error("Неверный тип температурной истории для металла.\n");
        }
    }

    if (statics && IsPipelineNorm4(n)) {
        check.Positive(R1x, "R1x", "Нормативное временное сопротивление при холодной температуре");
        check.Positive(R2x, "R2x", "Нормативный предел текучести при холодной температуре");
    }
    if (statics && (n == 7 || n == 302)) {
        check.Positive(R1x, "R1x", "Мин. зн. временного сопротивления при холодной температуре");
        check.Positive(R2x, "R2x", "Мин. зн. предела текучести при холодной температуре");
    }
    // Values at working temperature are needed by more analyses than the cold ones above: those
    // are asked for in the static check only, these in each type except 2.
    if (type != 2 && IsPipelineNorm4(n)) {
        check.Positive(R1n, "R1", "Нормативное временное сопротивление при рабочей температуре");
        check.Positive(R2n, "R2", "Нормативный предел текучести при рабочей температуре");
    }
    if (type != 2 && IsOneOf(n, {7, 302, 702})) {
        check.Positive(R1n, "R1n", "Мин. зн. временного сопротивления при рабочей температуре");
        check.Positive(R2n, "R2n", "Мин. зн. предела текучести при рабочей температуре");
    }
    // Depends on the norm alone, so these percentages are checked for each type. Zero passes and
    // 100 is an error.
    if (n == 7) {
        check.Test(Zx, "ZX", 0.0f, 100.0f, Inclusive, Strict,
                   "Относительное сужение поперечного сечения образца при холодной температуре");
        check.Test(Zr, "ZR", 0.0f, 100.0f, Inclusive, Strict,
                   "Относительное сужение поперечного сечения образца при расчетной температуре");
        check.Test(Ax, "AX", 0.0f, 100.0f, Inclusive, Strict, "Относительное удлинение образца при холодной температуре");
        check.Test(Ar, "AR", 0.0f, 100.0f, Inclusive, Strict, "Относительное удлинение при расчетной температуре");
    }

    // With MatDB 0 the properties come from the segment's own fields, which hold one set of
    // values. The notice appears from two load variants on and does not affect the result.
    if (MatDB == 0 && pipeline != nullptr && pipeline->LoadVariants.GetCount() >= 2)
        check.Warning(OneMaterialText);
    return check.Passed;
}

// Replaces the rest of CheckModel for norm 202, after the material reference has been checked
// there. It splits by material, polymer or metal, and then joins again for the temperature
// history. It uses its own checker, whose Passed becomes the answer.
bool TSegment::CheckModelNorm202(std::FILE* stream, int type)
{
    TPipeline* pipeline = PipelineOf(*this);
    const int nrsta = pipeline != nullptr ? pipeline->NRSta : 0;
    const bool polymer = MatType >= 6;
    const bool statics = type == 1;
    TCommonChecker check(stream, *this);

    // Type 2 needs only the Poisson ratio and one modulus, EP for polymer or ER for metal. It
    // returns here, so expansion, strength, loads and history are not looked at.
    if (type == 2) {
        check.Test(Puass, "PUASS", 0.0f, 0.5f, Inclusive, Strict, "Коэффициент Пуассона");
        if (polymer)
            check.Positive(Ep, "EP", "Модуль ползучести при растяжении");
        else
            check.Positive(Er, "ER", "Модуль упругости в рабочем состоянии");
        return check.Passed;
    }

    // Only a positive value is required; the upper limit of 1 that CheckModel puts on BETA is not
    // applied here.
    check.Positive(Beta, "BETA", "Коэффициент линейного расширения");
    check.Test(Puass, "PUASS", 0.0f, 0.5f, Inclusive, Strict, "Коэффициент Пуассона");

    if (polymer) {
        check.Positive(Ep, "EP", "Модуль ползучести при растяжении");
        if (type == 4) {
            check.Positive(R1n, "R1n", "Мин. зн. временного сопротивления при расчётной температуре");
            check.Positive(Sigm1, "SIGM1", "Предел усталости при симметричном цикле");
        }
        check.AtLeastOne(K1, "K1", "Коэффициент запаса прочности для рабочей температуры < 20 град (полимер)");
        check.AtLeastOne(K2, "K2", "Коэффициент запаса прочности для рабочей температуры >= 20 град (полимер)");
        check.AtLeastOne(K3, "K3", "Коэффициент запаса прочности для максимальной температуры (полимер)");
        check.AtLeastOne(K4, "K4", "Коэффициент запаса прочности для аварийной температуры (полимер)");
        check.Positive(Kc, "Kc", "Коэффициент прочности соединения труб и деталей (полимер)");
        check.Positive(Kp, "Kp", "Коэффициент условий прокладки (полимер)");
    } else {
        check.Positive(Ex, "EX", "Модуль упругости в холодном состоянии");
        check.Positive(Er, "ER", "Модуль упругости в рабочем состоянии");
        // Strength data are demanded unless usable allowable stresses are given. With XIP 0, SIGX
        // 150 and SIGD 130 this is false and the strength groups are skipped; with SIGD 0 it is
        // true, and R1x, R2x and the others must be positive. A negative XIP demands them whatever
        // the stresses are.
        const bool strength = XIP < 0.0f || Sigx <= 0.0f || SigD <= 0.0f;
        if (strength) {
            check.Positive(R1x, "R1x", "Мин. зн. временного сопротивления при холодной температуре");
            check.Positive(R2x, "R2x", "Мин. зн. предела текучести при холодной температуре");
            check.Positive(R1n, "R1n", "Мин. зн. временного сопротивления при расчётной температуре");
            check.Positive(R2n, "R2n", "Мин. зн. предела текучести при расчётной температуре");
            if (statics && nrsta >= 10) {
                check.Positive(R1i, "R1i", "Мин. зн. временного сопротивления для испытаний");
                check.Positive(R2i, "R2i", "Мин. зн. предела текучести для испытаний");
            }
            check.Positive(Ebt, "Eps1",
                           "Относительная пластическая деформация в момент потери устойчивости при расчетной "
                           "температуре");
            check.Positive(Eb20, "Eps1x",
                           "Относительная пластическая деформация в момент потери устойчивости при холодной "
                           "температуре");
            check.Positive(Rmtt, "RMTT", "Условный предел длительной прочности на ресурс 2•10^5 при расчётной температуре");
        } else if (nrsta >= 10) {
            check.Positive(GG, "GG", "Допускаемое напряжение для испытаний");
        }
        check.Test(Xi, "XI", 0.0f, 1.0f, Inclusive, Inclusive, "Коэффициент усреднения");
        check.Test(Delm, "DELM", 0.0f, 1.0f, Inclusive, Inclusive, "Коэффициент релаксации");
        // The second half of the strength group, under the same condition. It stands after XI and
        // DELM, so the listing shows those two between the halves.
        if (strength) {
            // The labels go into a format, so their percent signs are doubled.
            check.Positive(R21, "R21", "Условный предел текучести при деформации 1%% при расчетной температуре");
            check.Positive(R202, "R202", "Условный предел текучести при деформации 0,2%% при расчетной температуре");
            check.Positive(R21x, "R21X", "Условный предел текучести при деформации 1%% при холодной температуре");
            check.Positive(R202x, "R202X", "Условный предел текучести при деформации 0,2%% при холодной температуре");
            check.Positive(Rp, "RP", "Условный предел ползучести при растяжении");
            check.Positive(R1c, "R1C", "Мин. значение временного сопротивления при сжатии при расчетной температуре");
            check.Positive(R2c, "R2C", "Условный предел текучести при сжатии при расчетной температуре");
            check.Positive(Tau1, "TAU1", "Предел прочности при чистом сдвиге при расчетной температуре");
            check.Positive(Tau2, "TAU2", "Предел текучести при чистом сдвиге при расчетной температуре");
        }
        // The safety factors are checked whether or not strength data were demanded. A factor of
        // exactly 1 is accepted, and one left at 0 is an error.
        check.AtLeastOne(Nv, "NV", "Коэффициент запаса по пределу прочности");
        check.AtLeastOne(Nt, "NT", "Коэффициент запаса по пределу текучести");
        check.AtLeastOne(Ndp, "NDP", "Коэффициент запаса по пределу длительной прочности");
        check.AtLeastOne(Np, "NP", "Коэффициент запаса по пределу ползучести");
        check.AtLeastOne(Nvi, "NVI", "Коэффициент запаса по пределу прочности при испытаниях");
        check.AtLeastOne(Nti, "NTI", "Коэффициент запаса по пределу текучести при испытаниях");
        check.AtLeastOne(Nn, "NN", "Коэффициент запаса прочности по числу циклов");
        check.AtLeastOne(Nsig, "NSIG", "Коэффициент коэффициент запаса прочности по напряжениям");
        // Zero is refused and 1 is allowed, so a factor that changes nothing passes.
        check.Test(Eta1, "ETA1", 0.0f, 1.0f, Strict, Inclusive,
                   " Поправочный коэффициент, учитывающий условия эксплуатации");
        CheckLoadRecords(*this, stream, type);
        if (type == 4)
            check.Positive(Sigm1, "SIGM1", "Предел усталости при симметричном цикле");
    }

    // Static modes 3, 4, 5 and 7 do without a temperature history. In the remaining ones a missing
    // or unknown history is an error and fails the segment. A missing pipeline gives mode 0 and
    // count 0, so it always ends in one of the first two errors.
    if (statics && !IsOneOf(nrsta, {3, 4, 5, 7})) {
        const int count = pipeline != nullptr ? pipeline->THistories.GetCount() : 0;
        if (TH == -1) {
            check.Error("Hе задана температурная история.\n");
        } else if (TH < 0 || TH >= count) {
            check.Error("Отсутствуют данные для температурной истории №%d\n", TH + 1);
        } else {
            // The kind of history must match the kind of material in both directions: a metal with
            // a polymer history fails, and so does a polymer with a metal one.
            const bool polymerHistory = pipeline->THistories.At(TH)->IsPolymer();
            if (polymerHistory && !polymer)
                check.Error("Неверный тип температурной истории для металла.\n");
            if (!polymerHistory && polymer)
                check.Error("Неверный тип температурной истории для полимера.\n");
        }
        // Asked for only where a history is required, and independently of whether that history
        // was found.
        if (!polymer)
            check.Positive(Acy, "Aci", "Коэффициент A");
    }

    if (MatDB == 0 && pipeline != nullptr && pipeline->LoadVariants.GetCount() >= 2)
        check.Warning(OneMaterialText);
    return check.Passed;
}
