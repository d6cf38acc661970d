// The operating data of one load variant before a calculation: the check of
// its values under the project's norm and its records in the solvers' data
// file.
#include <string>

#include "DocumentGlobals.h"
#include "NumberValidation.h"
#include "Pipeline.h"
#include "Section.h"
#include "Segment.h"
#include "SegmentLoad.h"
#include "SuperElement.h"
#include "TextTools.h"

namespace {
// Bound kinds of ValidateParameter.
constexpr int Strict = 0;
constexpr int Inclusive = 1;
// Used below as the high kind, with 0.0 filling the place of the bound. In the Kmat test the low
// bound is 1.0, so that 0.0 is not a limit.
constexpr int Unbounded = 2;

// Must equal NotGivenBits in SegmentLoad.cpp, the pattern SetUndefined and MarkDifferences store
// in the integer values as well.
constexpr std::int32_t NotGivenInt = 0x7FFFFFFF;
constexpr int SoilKind = 108;

// What the block's tests and records depend on, taken from its segment and
// the segment's pipeline (or the current one for a free segment).
struct TLoadContext {
    // These defaults apply when there is neither a pipeline of the segment's own nor a current
    // one: the block is then treated under norm 1.
    int Norm = 1;
    int NRSta = 0;
    int Kind = 0;
    bool Polymer = false;
    bool DatabaseMaterial = false;
    bool InSoil = false;
    int RunNumber = 0;
    int StartIndex = 0;
};

// Gathers the context once per call of Check or WriteDatRecords, so both choose their tests and
// records by the same rules. The norm comes from the pipeline and is settled before the segment is
// examined, so a record without an owner still gets the current pipeline's norm, with kind 0 and
// no polymer, soil or run.
TLoadContext ContextOf(const TSegment* segment)
{
    TLoadContext context;
    const TPipeline* pipeline = segment != nullptr ? segment->GetPipeline() : nullptr;
    if (pipeline == nullptr)
        pipeline = CurrentPipeline;
    if (pipeline != nullptr) {
        context.Norm = pipeline->NormCode;
        context.NRSta = pipeline->NRSta;
    }
    if (segment == nullptr)
        return context;
    context.Kind = segment->GetKindCode();
    context.Polymer = segment->MatType > 5;
    context.DatabaseMaterial = segment->MatDB != 0;
    // Soil is looked up at the start section alone; without a start section the segment counts as
    // not in soil.
    if (const TSection* start = segment->GetStartSection())
        context.InSoil = start->FindElementOfKind(SoilKind) != nullptr;
    if (const TSuperElement* run = segment->GetRun())
        context.RunNumber = run->GetNumber();
    context.StartIndex = segment->GetStartIndex();
    return context;
}

// The failed tests of one block, written and counted as they come.
class TLoadChecker {
public:
    // The context is kept by reference, so it must outlive the checker; in Check both are locals
    // and the context is declared first.
    TLoadChecker(std::FILE* stream, const TLoadContext& context) : Stream(stream), Context(context) {}

    void Test(float value, const char* name, float low, float high, int lowKind, int highKind, const char* format)
    {
        std::string message;
        // ValidateParameter returns true for a value that passes; otherwise the text it put in the
        // message becomes the last argument of the format.
        if (ValidateParameter(message, name, value, low, high, lowKind, highKind))
            return;
        Fail(format, message.c_str());
    }

    void Fail(const char* format, const char* message)
    {
        // Each format passed here has to take two integers and then a string, in this order: run
        // number, start index, message.
        FilePrintf(Stream, format, Context.RunNumber, Context.StartIndex, message);
        ++CheckErrorCount;
        Passed = false;
    }

    // Goes from true to false and is not set back, so one failed test decides the result of Check
    // while the later tests still run.
    bool Passed = true;

private:
    std::FILE* Stream;
    const TLoadContext& Context;
};

double Wide(float value)
{
    return static_cast<double>(value);
}
} // namespace

bool TSegmentLoad::Check(int variant, std::FILE* stream, int analysisKind) const
{
    const TLoadContext context = ContextOf(Owner);
    const int n = context.Norm;
    TLoadChecker check(stream, context);

    // The bounds are inclusive, so 10000 and 400000 both pass. WriteDatRecords writes the RESO
    // record for these norms whether or not the material is from the database.
    if ((n == 1 || n == 3) && context.DatabaseMaterial)
        check.Test(Resource, "nResource", 10000.0f, 400000.0f, Inclusive, Inclusive,
                   "[Ошибка] Участок №%d(%d). Общие: Расчётный ресурс: %s\n");

    // The main load (variant 0) keeps its overload coefficients as they are;
    // 0 switches a coefficient off.
    if (variant != 0) {
        // For a later variant 0 skips the test, 1.1 passes and 0.9 fails. A not-given value is a
        // NaN, which is unequal to 0, so it goes on to the test.
        if (Kmat != 0.0f)
            check.Test(Kmat, "Kmat", 1.0f, 0.0f, Inclusive, Unbounded,
                       "[Ошибка] Участок №%d(%d). Общие: Коэффициент перегрузки по материалу: %s или Кmat = 0\n");
        if (Kiso != 0.0f)
            check.Test(Kiso, "Kiso", 1.0f, 0.0f, Inclusive, Unbounded,
                       "[Ошибка] Участок №%d(%d). Общие: Коэффициент перегрузки по изоляции: %s или Кiso = 0\n");
        if (Kpro != 0.0f)
            check.Test(Kpro, "Kpro", 1.0f, 0.0f, Inclusive, Unbounded,
                       "[Ошибка] Участок №%d(%d). Общие: Коэффициент перегрузки по продукту: %s или Кpro = 0\n");
    }

    // A strict low and an inclusive high bound give the range above 0 up to and including 1. Norm
    // 202 with a polymer has its own three coefficients, tested further down.
    if (n != 7 && !(n == 202 && context.Polymer)) {
        check.Test(FIU, "FIU", 0.0f, 1.0f, Strict, Inclusive,
                   "[Ошибка] Участок №%d(%d). Общие: Коэффициент прочности поперечных сварных стыков: %s\n");
        check.Test(FI, "FI", 0.0f, 1.0f, Strict, Inclusive,
                   "[Ошибка] Участок №%d(%d). Общие: Коэффициент прочности продольных сварных стыков: %s\n");
    }

    if (n == 302)
        check.Test(FIBW, "FIBW", 0.0f, 1.0f, Strict, Inclusive,
                   "[Ошибка] Участок №%d(%d). Общие: Коэффициент снижения прочности поперечного сварного стыка при "
                   "изгибе: %s\n");

    if (n == 202 && context.Polymer) {
        check.Test(Ke, "KE", 0.0f, 0.0f, Strict, Unbounded,
                   "[Ошибка] Участок №%d(%d). Общие: Коэффициент учёта влияния температуры на деформационные "
                   "свойства полимера: %s\n");
        check.Test(Ky, "Ky", 0.0f, 0.0f, Strict, Unbounded,
                   "[Ошибка] Участок №%d(%d). Общие: Коэффициент условий работы (полимер): %s\n");
        check.Test(Kx, "Kx", 0.0f, 0.0f, Strict, Unbounded,
                   "[Ошибка] Участок №%d(%d). Общие: химической стойкости материала (полимер): %s\n");
    }

    if (n == 202)
        check.Test(fil, "fil", 0.0f, 1.0f, Strict, Inclusive,
                   "[Ошибка] Участок №%d(%d). Труба: коэффициент прочности сварных швов колец жесткости: %s\n");

    if (n == 202 && !context.Polymer)
        check.Test(Bcy, "Bci", 0.0f, 0.0f, Strict, Unbounded,
                   "[Ошибка] Участок №%d(%d). Общие: Коэффициент B: %s\n");

    const int nrsta = context.NRSta;
    // Analysis kind 5 qualifies whatever NRSta is, while kind 1 depends on it: with NRSta 2 the
    // GAP test runs for norms 0, 1 and 8, with NRSta 4 it does not.
    const bool fatigueAnalysis =
        analysisKind == 5 || (analysisKind == 1 && nrsta != 3 && nrsta != 4 && nrsta != 5 && nrsta != 7);
    if ((n == 0 || n == 1 || n == 8) && fatigueAnalysis)
        check.Test(GAP, "GAP", 0.0f, 0.0f, Strict, Unbounded,
                   "[Ошибка] Участок №%d(%d). Общие: Допускаемая амплитуда напряжений: %s\n");

    // Tests presence, not range: a count of 0 gets through. The format has no place for a message,
    // so the line is written directly, and the counter and Passed must be updated here as Fail
    // would do.
    if (n == 2 && analysisKind != 2 && NC == NotGivenInt) {
        FilePrintf(stream, "[Ошибка] Участок №%d(%d). Общие: Число циклов нагруженият: не задано значение\n",
                   context.RunNumber, context.StartIndex);
        ++CheckErrorCount;
        check.Passed = false;
    }
    return check.Passed;
}

// Writes one line per record: a name, the value or values, and the variant last, so a Tr of 20 in
// variant 0 gives "T,20,0". %G keeps six significant digits. The norm, the segment kind, the
// polymer flag and the soil flag choose which records appear.
void TSegmentLoad::WriteDatRecords(int variant, std::FILE* stream) const
{
    const TLoadContext context = ContextOf(Owner);
    const int n = context.Norm;
    const int i = variant;
    const bool polymer = context.Polymer;

    if (n == 1 || n == 3)
        FilePrintf(stream, "RESO,%G,%d\n", Wide(Resource), i);
    FilePrintf(stream, "TX,%G,%d\n", Wide(Tx), i);
    if (n == 702 || n == 7)
        FilePrintf(stream, "TE,%G,%d\n", Wide(Te), i);
    FilePrintf(stream, "T,%G,%d\n", Wide(Tr), i);
    FilePrintf(stream, "P,%G,%d\n", Wide(P), i);

    const int k = context.Kind;
    const bool pipe = k == 101 || k == 102;
    // PipeQpro goes out under one of two names: QPRO as a weight per length for kinds 101 and 102,
    // WPRO as a weight for 103, 104 and 106. Kind 105 gets the Q record alone, and a free segment,
    // with kind 0, gets none of these.
    const bool weighted = k == 103 || k == 104 || k == 106;
    if (pipe)
        FilePrintf(stream, "QPRO,%G,%d\n", Wide(PipeQpro), i);
    else if (weighted)
        FilePrintf(stream, "WPRO,%G,%d\n", Wide(PipeQpro), i);
    if (pipe || weighted || k == 105)
        FilePrintf(stream, "Q,%G,%G,%G,%d\n", Wide(PipeQ1), Wide(PipeQ2), Wide(PipeQ3), i);
    if (pipe)
        FilePrintf(stream, "M3,%G,%d\n", Wide(PipeM3), i);

    FilePrintf(stream, "KMAT,%G,%d\n", Wide(Kmat), i);
    FilePrintf(stream, "KISO,%G,%d\n", Wide(Kiso), i);
    FilePrintf(stream, "KPRO,%G,%d\n", Wide(Kpro), i);

    if (n != 7) {
        if (n != 202 || polymer) {
            FilePrintf(stream, "FIU,%G,%d\n", Wide(FIU), i);
            FilePrintf(stream, "FI,%G,%d\n", Wide(FI), i);
            if (n == 302)
                FilePrintf(stream, "FIBW,%G,%d\n", Wide(FIBW), i);
        } else {
            FilePrintf(stream, "FIU,%G,%d\n", Wide(FIU), i);
            FilePrintf(stream, "FI,%G,%d\n", Wide(FI), i);
            FilePrintf(stream, "FIBW,%G,%d\n", Wide(FIBW), i);
            // This NC record belongs to norm 202 without a polymer. The later NC record is for
            // norms 2, 7 and 702, so a block never gets two.
            FilePrintf(stream, "NC,%d,%d\n", NC, i);
        }
    }

    if (n == 202 && polymer) {
        FilePrintf(stream, "KY,%G,%d\n", Wide(Ky), i);
        FilePrintf(stream, "KX,%G,%d\n", Wide(Kx), i);
        FilePrintf(stream, "KE,%G,%d\n", Wide(Ke), i);
    }
    if (n == 202) {
        FilePrintf(stream, "ny,%G,%d\n", Wide(PipeNy), i);
        FilePrintf(stream, "FIL,%G,%d\n", Wide(fil), i);
        if (!polymer) {
            FilePrintf(stream, "Bci,%G,%d\n", Wide(Bcy), i);
            FilePrintf(stream, "AT2,%G,%d\n", Wide(At2), i);
        }
    }
    if (n == 4 || n == 402 || n == 403 || n == 404) {
        FilePrintf(stream, "kn_mag,%G,%d\n", Wide(Knmag), i);
        FilePrintf(stream, "n_mag,%G,%d\n", Wide(Nmag), i);
    }
    if (n == 0 || n == 1 || n == 8)
        FilePrintf(stream, "GAP,%G,%d\n", Wide(GAP), i);
    if (n == 2 || n == 7 || n == 702) {
        FilePrintf(stream, "NC,%d,%d\n", NC, i);
        // The record name differs from the field: Rcy is written as Rci, just as Bcy is written as
        // Bci above.
        if (n == 7)
            FilePrintf(stream, "Rci,%G,%d\n", Wide(Rcy), i);
    }
    if (n == 403 || n == 404) {
        FilePrintf(stream, "STEX,%d,%d\n", STEX, i);
        // Norm 404 gets both records and 403 just STEX; the H2S record carries the TRANSP field.
        if (n == 404)
            FilePrintf(stream, "H2S,%d,%d\n", TRANSP, i);
    }
    // Both conditions must hold: a soil element at the start section and norm 302 or 3. The five
    // values exist in each block regardless, with defaults, and are left out of the data file
    // otherwise.
    if (context.InSoil && (n == 302 || n == 3)) {
        FilePrintf(stream, "E_ppu,%G,%d\n", Wide(E_ppu), i);
        FilePrintf(stream, "S1_ppu,%G,%d\n", Wide(SDop_ppu), i);
        FilePrintf(stream, "T_ppu,%G,%d\n", Wide(TDop_ppu), i);
        FilePrintf(stream, "E_pe,%G,%d\n", Wide(EDop_pe), i);
        FilePrintf(stream, "SIG_pe,%G,%d\n", Wide(SDop_pe), i);
    }
}
