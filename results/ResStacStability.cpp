// Longitudinal stability of a fragment of straight pipes: the compressive
// axial force at every element end of every force stage against the critical
// force of longitudinal buckling.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Elbow.h"
#include "PipelineDoc.h"
#include "ResStac.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TextTools.h"

namespace {

// Opens each refusal; the line printed after it names the reason.
const char CannotCheck[] = "Невозможно проверить устойчивость выбранного фрагмента трубопровода!\n";

// Asked in both methods below, so a stage left out of the report is also never judged for a single
// pipe.
bool IsSkippedStage(std::int32_t code)
{
    return code == 3 || code == 8 || code == 9 || code == 10;
}

} // namespace

// The third formula falls only up to its minimum at lambda = 34; beyond it
// the pipe is slender past what the formula covers, and NaN says so.
double StabilityBucklingCoefficient(double lambda, double R, double E)
{
    // A NaN fails every comparison below and would otherwise fall through to the last formula. It
    // can come from the square root in the caller.
    if (!std::isfinite(lambda))
        return NAN;
    // For R / E = 0.001 and lambda = 1 this gives 1 - 0.06747 = 0.93253.
    if (lambda <= 2.5)
        return 1.0 - (0.073 - 5.53 * R / E) * std::pow(lambda, 1.5);
    // For R / E = 0.001 and lambda = 3 this gives 1.457 - 1.0311 + 0.19773 = 0.62363.
    if (lambda <= 4.5)
        return 1.47 - 13.0 * R / E - (0.371 - 27.3 * R / E) * lambda + (0.0275 - 5.53 * R / E) * lambda * lambda;
    if (lambda > 34.0)
        return NAN;
    // No longer depends on R and E: lambda = 10 gives 332 / (100 * 41), about 0.081.
    return 332.0 / (lambda * lambda * (51.0 - lambda));
}

// Only a selection of straight pipes that form one unbranched line along a common axis is checked.
// Otherwise the reason is written and no stage is looked at.
void TResStac::CheckStability(std::FILE* out, float psi, float mu)
{
    if (out == nullptr)
        return;
    std::fputs("Проверка устойчивости\n\n", out);
    const TPipelineDoc* document = GetDocument();
    if (document == nullptr)
        return;
    std::vector<const TPipe*> pipes;
    double length = 0.0;
    for (const TSegment* segment : document->GetSelectedSegments()) {
        const auto* pipe = dynamic_cast<const TPipe*>(segment);
        // The elbow test stands by itself, so that a segment which is both a pipe and an elbow is
        // turned away as well.
        if (pipe == nullptr || dynamic_cast<const TElbow*>(segment) != nullptr) {
            std::fputs(CannotCheck, out);
            std::fputs("Фрагмент трубопровода содержит не только прямые трубы!\n", out);
            return;
        }
        pipes.push_back(pipe);
        // The sum over the whole selection, not the single pipe, later serves as the buckling
        // length of every pipe, so it must be complete before the checks start.
        length += pipe->GetLength();
    }
    if (!document->SelectedSegmentsFormChain()) {
        std::fputs(CannotCheck, out);
        std::fputs("Фрагмент трубопровода не связан или разветвлён!\n", out);
        return;
    }
    // An empty selection ends here, before front() would be called on an empty list.
    if (pipes.empty())
        return;
    CVector3D d1;
    pipes.front()->GetDirection(d1);
    d1 = Normalize(d1);
    for (const TPipe* pipe : pipes) {
        CVector3D d;
        pipe->GetDirection(d);
        // The absolute value lets a pipe drawn in the opposite direction pass. The tolerance of
        // 0.001 on the cosine allows an angle of about 2.5 degrees to the first pipe.
        if (std::fabs(std::fabs(DotProduct(d1, Normalize(d))) - 1.0f) > 0.001f) {
            std::fputs(CannotCheck, out);
            std::fputs("Фрагмент трубопровода не является прямолинейным!\n", out);
            return;
        }
    }
    for (std::int32_t h = 0; h < static_cast<std::int32_t>(ForceStages.size()); ++h) {
        const std::int32_t code = ForceStages[static_cast<std::size_t>(h)];
        if (IsSkippedStage(code))
            continue;
        char caption[ItemNameSize] = "";
        const TResultSelector item{0, h, -1, 0};
        const char* name = GetForceItemName(item, caption, false);
        FilePrintf(out, "%s\n\n", name != nullptr ? name : "");
        // CheckPipeStability takes its forces from the records filled here, so every stage has to
        // be read before its pipes are checked.
        ReadForces(item);
        bool passed = true;
        // Goes on after a failure, so that the report shows every pipe of the stage; a single
        // failure decides the verdict.
        for (const TPipe* pipe : pipes)
            if (!CheckPipeStability(out, code, pipe, static_cast<float>(length), psi, mu))
                passed = false;
        std::fputs("\n", out);
        std::fputs(passed ? "Устойчивость фрагмента трубопровода обеспечена!\n\n"
                          : "Устойчивость фрагмента трубопровода не обеспечена!\n\n",
                   out);
    }
}

// Computes one critical force for the pipe and holds the axial force at both ends of each of its
// elements against it. Expects the forces of this stage to be loaded already. The length is that
// of the whole fragment.
bool TResStac::CheckPipeStability(std::FILE* out, std::int32_t code, const TPipe* pipe, float length, float psi,
                                  float mu)
{
    if (IsSkippedStage(code) || pipe == nullptr)
        return true;
    const TSegmentLoad& load = FirstLoad(*pipe);
    // E and R carry the same factor of 1000, so that their ratio in the buckling coefficient keeps
    // its meaning.
    double E = 1000.0 * pipe->Er;
    double R = 0.0;
    if (code == 5) {
        // In each branch the first strength value is used when it is given, and zero means not
        // given, which brings in the second one with its own factor.
        R = pipe->GG != 0.0f ? 1500.0 * pipe->GG : 1000.0 * pipe->R2i;
    } else if (code == 4) {
        // The test state: the modulus between the cold and the working one
        // at the test temperature, in the same units as the other stages.
        const double t = load.Tr;
        const double ex = pipe->Ex;
        // With Ex = 200, Er = 180, TGIDR = 20 and Tr = 100 the modulus is 200 - 20 * 0.2 = 196,
        // times 1000. A zero Tr can't be divided by and leaves the cold value.
        E = 1000.0 * (t != 0.0 ? ex + (pipe->Er - ex) * pipe->TGIDR / t : ex);
        R = pipe->Sigx != 0.0f ? 1500.0 * pipe->Sigx : 1000.0 * pipe->R2x;
    } else {
        R = pipe->SigD != 0.0f ? 1500.0 * pipe->SigD : 1000.0 * pipe->R2n;
    }
    const double D = pipe->Dh * 0.001;
    const double s = pipe->S * 0.001;
    // Three weights, each with its own factor, less PipeQ3. The difference can reach zero or go
    // negative, which the friction test below allows for.
    const double q = load.Kmat * pipe->Qmat + load.Kpro * load.PipeQpro + load.Kiso * pipe->Qiso - load.PipeQ3;
    // Moment of inertia of the ring, pi / 4 times the difference of the fourth powers of the
    // radii. D = 0.2 and s = 0.01 give about 0.000027.
    const double I = 0.7853981633974483 * (std::pow(D / 2.0, 4) - std::pow((D - 2.0 * s) / 2.0, 4));
    const TPipeline* pipeline = GetPipeline();
    double Ncr = 0.0;
    if (pipeline != nullptr && pipeline->NormCode == 3) {
        // A negative q mu gives no number, which fails below.
        Ncr = 2.0 * std::sqrt(E * q * mu * I);
    } else {
        const double A = 3.141592653589793 * s * (D - s);
        const double Np = R * A;
        double Nf = 0.0;
        // Friction holds the pipe only when it presses on its supports.
        if (mu != 0.0f && q != 0.0 && q * mu > 0.0) {
            // The exponents are 6/11, 2/11, 5/11 and 3/11. A fractional power of a negative q mu
            // would be NaN, so the condition above has to hold.
            const double X = (4.0 / pipe->Kub) * std::pow(q * mu, 0.5454545454545454) *
                             std::pow(A, 0.18181818181818182) * std::pow(E, 0.45454545454545453) *
                             std::pow(I, 0.2727272727272727);
            // Joins the two limits so that the result stays below each of them: Np = 3 and X = 4
            // give 3 / 1.25 = 2.4.
            Nf = Np / std::sqrt((Np / X) * (Np / X) + 1.0);
        }
        const double lambda = psi * (length * 0.001) * std::sqrt(Np / (E * I));
        const double phi = StabilityBucklingCoefficient(lambda, R, E);
        Ncr = phi * Np;
        // The test for a finite value must stay in front of the maximum: std::max(Nf, NaN) returns
        // Nf, and a pipe too slender for the formula would get a critical force after all.
        if (Nf != 0.0 && std::isfinite(Ncr))
            Ncr = std::max(Nf, Ncr);
    }

    const TSection* start = pipe->GetStartSection();
    const TSuperElement* run = start != nullptr ? start->GetRun() : nullptr;
    const std::int32_t first = pipe->GetStartIndex();
    const std::int32_t last = pipe->GetEndIndex();
    FilePrintf(out, "Труба %d-%d, уч-к №%d (%d-%d)\n", first, last, run != nullptr ? run->GetNumber() : 0,
               run != nullptr ? run->GetStartNode() : 0, run != nullptr ? run->GetEndNode() : 0);
    const TRunResult* record = run != nullptr ? FindRunRecordOf(run) : nullptr;
    if (record == nullptr)
        return true;
    bool passed = true;
    // Element i lies between sections i and i + 1, so the last section starts none: a pipe from 3
    // to 6 has the elements 3, 4 and 5.
    for (std::int32_t i = first; i < last; ++i) {
        const std::int32_t p = run->ResultPointOfSection(i, 0);
        if (p < 0 || static_cast<std::size_t>(p) >= record->Elements.size())
            break;
        const TElementResult& element = record->Elements[static_cast<std::size_t>(p)];
        FilePrintf(out, "Элемент %d-%d\n", p, p + 1);
        for (int end = 0; end < 2; ++end) {
            CVector3D e1, e2, e3;
            element.GetAxes(end, e1, e2, e3);
            const float* f = end == 0 ? element.StartForces : element.EndForces;
            // The projection on the third axis of that end, positive in tension and negative in
            // compression. Each end has its own axes.
            const double N = DotProduct(CVector3D(f[0], f[1], f[2]), e3);
            // The order of the branches matters. A comparison with NaN is false, so an undefined
            // critical force must be caught before the size test or it would end up in the
            // accepting branch.
            if (N >= 0.0) {
                FilePrintf(out,
                           "Продольное усилие Nz' = %G кН > 0, проверка устойчивости при растяжении не требуется.\n",
                           N);
            } else if (!std::isfinite(Ncr)) {
                FilePrintf(out, "Сжимающее усилие |%G| кН, критическая сила не определена. Устойчивость не обеспечена\n",
                           N);
                passed = false;
            } else if (std::fabs(N) > Ncr) {
                FilePrintf(out, "Сжимающее усилие |%G| > %G кН. Устойчивость не обеспечена\n", N, Ncr);
                passed = false;
            } else {
                FilePrintf(out, "Сжимающее усилие |%G| <= %G кН.\n", N, Ncr);
            }
        }
    }
    return passed;
}
