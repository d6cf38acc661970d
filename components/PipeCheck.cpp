// The pipe's check before an analysis.
#include <cmath>
#include <string>

#include "DocumentGlobals.h"
#include "Ground.h"
#include "NumberValidation.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "RigidRing.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextTools.h"

namespace {
// Bound kinds of ValidateParameter.
constexpr int Strict = 0;
constexpr int Inclusive = 1;
// With Unbounded the number passed beside it sets no limit: the Kub call gives a low of 1 and a
// high of 0, which no value could meet otherwise.
constexpr int Unbounded = 2;

// Puts run and section number in front of each message and gathers the outcome. Errors and failed
// validations clear Passed, which nothing sets back to true; warnings only raise their own
// counter, so a pipe with warnings still passes.
class CPipeListing {
public:
    CPipeListing(std::FILE* stream, int run, int section) : Stream(stream), Run(run), Section(section) {}

    void Error(const char* text)
    {
        FilePrintf(Stream, "[Ошибка] Участок №%d(%d). Труба: %s\n", Run, Section, text);
        ++CheckErrorCount;
        Passed = false;
    }

    void Warning(const char* text)
    {
        FilePrintf(Stream, "[Предупреждение] Участок №%d(%d). Труба: %s\n", Run, Section, text);
        ++CheckWarningCount;
    }

    // ValidateParameter with the label in front of its text.
    void Validate(float value, float low, int lowKind, float high, int highKind, const char* label)
    {
        std::string message;
        if (ValidateParameter(message, "Значение", value, low, high, lowKind, highKind))
            return;
        FilePrintf(Stream, "[Ошибка] Участок №%d(%d). Труба: %s: %s\n", Run, Section, label, message.c_str());
        ++CheckErrorCount;
        Passed = false;
    }

    bool Passed = true;

private:
    std::FILE* Stream;
    int Run;
    int Section;
};
} // namespace

bool TPipe::CheckModel(std::FILE* stream, int type)
{
    // CheckPipeValues dereferences the start section without a test of its own, so a pipe without
    // one stops here, with no message.
    if (GetStartSection() == nullptr)
        return false;
    // Both results are stored before they are combined; a direct && would skip the pipe's own
    // messages once the common check had failed.
    const bool common = TSegment::CheckModel(stream, type);
    const bool own = CheckPipeValues(stream, type);
    return common && own;
}

bool TPipe::CheckPipeValues(std::FILE* stream, int type)
{
    const TSection* start = GetStartSection();
    const TSuperElement* run = GetRun();
    const TPipeline* pipeline = GetPipeline();
    // A pipe outside a pipeline is checked as norm 1, which takes the plain C1 branch below.
    const int norm = pipeline != nullptr ? pipeline->NormCode : 1;
    CPipeListing listing(stream, run != nullptr ? run->GetNumber() : 0, start->GetIndex());

    // The negated comparisons also reject NaN, which fails every ordered comparison. The wall must
    // stay below half the diameter: at Dh 100 an S of 50 is an error, since no bore would be left.
    if (!(Dh > 0.0f) || !(S > 0.0f) || !(S < 0.5f * Dh) || !(Siso >= 0.0f))
        listing.Error("неверные параметры сечения трубы.");

    if (norm == 702) {
        // With S 10, a sum of 6 exceeds 5 and only warns, while a sum of 10 gives both the error
        // and the warning.
        const float allowance = C11 + C12 + C2 + C3;
        if (allowance >= S)
            listing.Error("суммарная прибавка больше толщины стенки.");
        if (allowance > 0.5f * S)
            listing.Warning("суммарная прибавка больше половины толщины стенки!");
    } else if (norm == 202 || norm == 302) {
        // C3 does not count under these two norms.
        const float allowance = C11 + C12 + C2;
        if (allowance >= S)
            listing.Error("неверное значение утонения.");
        if (allowance > 0.5f * S)
            listing.Warning("утонение больше половины толщины стенки!");
    } else {
        if (C1 >= S)
            listing.Error("утонение больше толщины стенки.");
        if (C1 > 0.5f * S)
            listing.Warning("утонение больше половины толщины стенки.");
    }

    if (Qmat == 0.0f) {
        CheckVariantIndex(0);
        // Only variant 0 is looked at. A negative PipeQ3 there suppresses the warning even though
        // the three weights are zero.
        if (Loads[0].PipeQpro == 0.0f && Qiso == 0.0f && Loads[0].PipeQ3 >= 0.0f)
            listing.Warning("отсутствует вес!");
    }

    if ((norm == 302 || norm == 3) && TypeIso != 0 && Siso == 0.0f)
        listing.Error("не задана толщина изоляции.");

    // A pipe that starts at the last section has no section to run to, so its length is not tested
    // as well.
    if (start->IsLast()) {
        listing.Error("задана в конце участка.");
    } else if (GetEndSection() != nullptr && !(GetLength() > 0.0f)) {
        // Weights and loads per length mean nothing on a pipe without length.
        listing.Error("нулевая длина трубы.");
    }

    const TGround* ground = FindGround();
    if (norm == 403 || norm == 404) {
        listing.Validate(Epsb, 0.0f, Inclusive, 0.0f, Unbounded, "Предельно допустимая изгибная деформация");
        listing.Validate(Teta0, 0.0f, Inclusive, 100.0f, Inclusive, "Начальная овальность сечений труб");
        // The ground factors are checked only for a pipe with ground, and the four mine-workings
        // values only when GorVyra is set too. Those four default to 0, which the Strict bound
        // refuses, so setting GorVyra alone brings four errors.
        if (ground != nullptr) {
            listing.Validate(Kub, 1.0f, Inclusive, 0.0f, Unbounded, "Коэффициент запаса общей устойчивости");
            listing.Validate(Khs, 0.0f, Inclusive, 0.0f, Unbounded, "Коэффициент учета высоты засыпки");
            if (GorVyra != 0) {
                listing.Validate(LOd, 0.0f, Strict, 0.0f, Unbounded,
                                 "Длина участка однозначных деформаций земной поверхности в полумульде сдвижения, "
                                 "пересекаемого трубопроводом");
                listing.Validate(Ksi0, 0.0f, Strict, 0.0f, Unbounded,
                                 "Максимальное сдвижение земной поверхности в полумульде, пересекаемой трубопроводом");
                listing.Validate(Umax, 0.0f, Strict, 0.0f, Unbounded,
                                 "Перемещение, соответствующее наступлению предельного значения");
                listing.Validate(Lm, 0.0f, Strict, 0.0f, Unbounded,
                                 "Длина участка деформации трубопровода с учетом его работы за пределами мульды "
                                 "сдвижения");
            }
        }
    }

    if (norm == 202)
        if (TRigidRing* ring = FindRigidRing())
            ring->CheckModel(stream, type);

    return listing.Passed;
}
