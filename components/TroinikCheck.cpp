// The tee's model check: the junction at its node, its own sizes and
// reinforcement under the design norm, and whether the three pipes there
// agree with the tee and with one another.
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "DocumentGlobals.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "PointValues.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TextTools.h"
#include "Troinik.h"

namespace {
// Junction answer bits.
constexpr int NotThreeRuns = 1;
// Each condition has its own bit because one answer may carry several: 6 means no main line and a
// branch that is not square. The values have to agree with what FindTeeRunsAtNode returns.
constexpr int NoMainLine = 2;
constexpr int BranchNotSquare = 4;
constexpr int MainPipesDiffer = 8;
constexpr int NotPipesAtNode = 16;

bool IsOneOf(int code, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

// Holds what the stages of one check share: the tee, the stream, the node, the norm and the
// result. The tee is held by reference and the stream by pointer, so a checker must not outlive
// them; CheckModel makes one per call. Error and Warning are the two ways to report, and the
// choice between them decides whether the tee fails.
class TTeeChecker {
public:
    TTeeChecker(const TTroinik& tee, std::FILE* stream, int node, int norm)
        : Tee(tee), Stream(stream), Node(node), Norm(norm)
    {
    }

    // The format needs exactly one %d, which takes the node number. Nothing sets Passed back to
    // true, so one error decides the result while the later tests still run and report.
    void Error(const char* format)
    {
        ReportError(Stream, format, Node);
        Passed = false;
    }

    // Takes the same kind of format as Error, but raises the warning counter, which lives outside
    // the checker, and leaves Passed alone.
    void Warning(const char* format)
    {
        FilePrintf(Stream, format, Node);
        ++CheckWarningCount;
    }

    void CheckJunction(int flags);
    void CheckOwnData();
    void CheckReinforcement();
    void CheckPipes(TPipeline& pipeline);

    bool Passed = true;

private:
    // A value of a pipe's common data, compared across the three pipes.
    template <class T>
    void CompareCommon(T TSegmentAttribValues::*field, const char* format);
    template <class T>
    void CompareMaterial(T TMaterialValues::*field, const char* format);
    template <class T>
    void CompareLoad(T TSegmentLoadValues::*field, const char* format);
    template <class Get>
    void Compare(Get get, const char* format);

    const TTroinik& Tee;
    std::FILE* Stream;
    int Node;
    int Norm;
    // Index 2 is the branch. The pointers are null until CheckPipes has found the pipes, and the
    // comparing methods dereference them without a test, so they may be called only from there.
    // The checker does not own the segments.
    const TSegment* Pipes[3] = {};
};

void TTeeChecker::CheckJunction(int flags)
{
    // The bits are tested independently, so a junction with several defects gets a message for
    // each of them.
    if (flags & NotThreeRuns)
        Error("[Ошибка] Узел №%d. Тройник: невозможно задать в этом узле. В узле сходится не 3 участка.\n");
    // Norms 7, 202, 302 and 702 accept a branch at an angle, so the bit is ignored under them.
    if (!IsOneOf(Norm, {7, 202, 302, 702}) && (flags & BranchNotSquare))
        Error("[Ошибка] Узел №%d. Тройник: невозможно задать в этом узле. Штуцер не ортогонален.\n");
    if (flags & NoMainLine)
        Error("[Ошибка] Узел №%d. Тройник: невозможно задать в этом узле. Невозможно выделить магистраль.\n");
    if (flags & MainPipesDiffer)
        Error("[Ошибка] Узел №%d. Тройник: невозможно задать в этом узле. Невозможно определить сортамент "
              "магистрали.\n");
    if (flags & NotPipesAtNode)
        Error("[Ошибка] Узел №%d. Тройник: невозможно задать в этом узле. К узлу примыкают не трубы.\n");
}

void TTeeChecker::CheckOwnData()
{
    const TTroinik& t = Tee;
    // A wall of exactly half the diameter, a solid bar, still passes: with Dmag 100 a wall of 50
    // is accepted and 50.1 refused. The branch follows the same rule.
    if (t.Dmag <= 0.0f || t.Smag > 0.5f * t.Dmag || t.Smag <= 0.0f)
        Error("[Ошибка] Узел №%d. Тройник: неверные геометрические параметры магистрали.\n");
    if (t.Dst <= 0.0f || t.Sst > 0.5f * t.Dst || t.Sst <= 0.0f)
        Error("[Ошибка] Узел №%d. Тройник: неверные геометрические параметры штуцера.\n");
    // A norm without a type list sets no upper bound.
    const int limit = GetTeeTypeCount(Norm);
    // Type 4 is refused under norm 3, which lists three types, and accepted under norm 202, which
    // lists four. Under norm 7 any positive type passes.
    if (t.Type <= 0 || (limit > 0 && t.Type > limit))
        Error("[Ошибка] Узел №%d. Тройник: неизвестный тип.\n");
    // The branch length is measured from the axis of the main line, so it has to exceed the main
    // radius for the branch to stick out at all. With Dmag 219 a length of 109.5 is refused and
    // 110 passes.
    if (t.Form == TeeFormDetail && 0.5 * static_cast<double>(t.Dmag) >= static_cast<double>(t.Lst))
        Error("[Ошибка] Узел №%d. Тройник: Длина штуцера меньше или равна половине диаметра магистрали.\n");
    // The branch has to fit within the length of the main line; equal values are refused too.
    if (t.Form == TeeFormDetail && t.Dst >= t.Lmag)
        Error("[Ошибка] Узел №%d. Тройник: наружный диаметр штуцера равен или превышает длину магистрали.\n");
}

void TTeeChecker::CheckReinforcement()
{
    const TTroinik& t = Tee;
    // The bosses are additions to the wall, so zero stands for none and passes; only a negative
    // value is an error.
    if (IsOneOf(Norm, {0, 1, 2, 8}) && (t.S1mag < 0.0f || t.S1st < 0.0f))
        Error("[Ошибка] Узел №%d. Тройник: неверные размеры стенки в зоне утолщения.\n");
    // Type 2 is the stamped tee in this group, and both neck radii must be above zero. The stamped
    // types of the next group are held to a weaker rule.
    if (IsOneOf(Norm, {403, 404}) && t.Type == 2 && (t.NeckRin <= 0.0f || t.NeckRout <= 0.0f))
        Error("[Ошибка] Узел №%d. Тройник: неверныq радиус горловины.\n");
    if (IsOneOf(Norm, {3, 4, 402, 202, 302})) {
        // Under these norms type 2 is the welded tee with pads, the one type that needs a pad
        // width and thickness.
        if (t.Type == 2 && (t.Bn <= 0.0f || t.Sn <= 0.0f))
            Error("[Ошибка] Узел №%d. Тройник: неверные размеры накладки.\n");
        // Covers type 3 and, under 202 and 302, type 4. A radius of zero passes here.
        if (t.Type >= 3 && (t.NeckRin < 0.0f || t.NeckRout < 0.0f))
            Error("[Ошибка] Узел №%d. Тройник: неверный радиус горловины.\n");
    }
    // The length and neck rules below belong to norms 202 and 302 alone.
    if (!IsOneOf(Norm, {202, 302}))
        return;
    // An insert is exempt from the branch length rule; a tee and a tee detail are not.
    if (t.Form != TeeFormInsert && t.Lst <= 0.5f * t.Dmag)
        Error("[Ошибка] Узел №%d. Тройник: неверная длина штуцера.\n");
    if (t.Type >= 3) {
        if (t.Hb <= 0.0f)
            Error("[Ошибка] Узел №%d. Тройник: неверная высота горловины.\n");
        // The neck has to fit between the surface of the main line and the end of the branch. Dmag
        // 200 and Lst 150 leave 50 mm: a neck height of 50 passes, 60 does not.
        if (t.Hb > t.Lst - 0.5f * t.Dmag)
            Error("[Ошибка] Узел №%d. Тройник: высота горловины больше высоты штуцера.\n");
        if (t.Sb <= 0.0f)
            Error("[Ошибка] Узел №%d. Тройник: неверная толщина горловины.\n");
    }
}

// The accessor answers a double, so one body serves fields of different types. The comparison is
// exact, without tolerance, and gives at most one warning per quantity: 16, 16, 10 and 16, 12, 10
// both bring one message. Pipes must be filled beforehand.
template <class Get>
void TTeeChecker::Compare(Get get, const char* format)
{
    // Floats that are unordered count as different.
    const double a = get(*Pipes[0]), b = get(*Pipes[1]), c = get(*Pipes[2]);
    if (!(a == b) || !(a == c) || !(b == c))
        Warning(format);
}

template <class T>
void TTeeChecker::CompareCommon(T TSegmentAttribValues::*field, const char* format)
{
    // The member pointer names a field of a base of TSegment, so a field from the wrong group of
    // values does not compile. CompareMaterial works in the same way.
    Compare([field](const TSegment& s) { return static_cast<double>(s.*field); }, format);
}

template <class T>
void TTeeChecker::CompareMaterial(T TMaterialValues::*field, const char* format)
{
    Compare([field](const TSegment& s) { return static_cast<double>(s.*field); }, format);
}

template <class T>
void TTeeChecker::CompareLoad(T TSegmentLoadValues::*field, const char* format)
{
    // Loads is a list and its first entry is read below, so an empty list has to be caught for all
    // three pipes beforehand. Differences in later entries bring no warning.
    for (const TSegment* pipe : Pipes)
        if (pipe->Loads.IsEmpty())
            ThrowText("Нарушение дипазона");
    Compare([field](const TSegment& s) { return static_cast<double>(s.Loads[0].*field); }, format);
}

void TTeeChecker::CheckPipes(TPipeline& pipeline)
{
    // Local pipes for the search to fill with the main and branch data; found receives pointers to
    // the segments themselves, which the comparisons read.
    TPipe mainCopy, branchCopy;
    TSegment* found[3] = {};
    // A failed search ends this stage without a message or an effect on Passed; errors about the
    // junction are left to CheckJunction.
    if (!pipeline.FindTeeAdjacentPipes(Node, &mainCopy, &branchCopy, found))
        return;
    for (int i = 0; i < 3; ++i) {
        // The comparisons need all three pipes, so a single missing one ends the stage.
        if (found[i] == nullptr)
            return;
        Pipes[i] = found[i];
    }
    const TTroinik& t = Tee;
    // The sizes are compared exactly, so a tee with Dmag 57 beside a pipe of 57.1 is reported. An
    // insert is exempt. A mismatch is a warning and does not fail the check.
    if (t.Form != TeeFormInsert &&
        (mainCopy.Dh != t.Dmag || mainCopy.S != t.Smag || branchCopy.Dh != t.Dst || branchCopy.S != t.Sst))
        Warning("[Предупреждение] Узел №%d. Тройник: геометрические характеристики не совпадают с характеристиками "
                "труб.\n");

    // Any positive value turns on the comparison of all three additional modes, for pressure here
    // and for temperature further down.
    const bool extraModes = pipeline.cDopRe > 0;
    // The order of these calls is the order of the messages in the report. Comparisons outside a
    // norm condition are made for every norm.
    CompareMaterial(&TMaterialValues::MatDB, "[Предупреждение] Узел №%d. Тройник: разные материалы.\n");
    CompareLoad(&TSegmentLoadValues::P, "[Предупреждение] Узел №%d. Тройник: разное давление.\n");
    CompareCommon(&TSegmentAttribValues::PGIDR, "[Предупреждение] Узел №%d. Тройник: разное давление испытаний.\n");
    if (extraModes) {
        CompareCommon(&TSegmentAttribValues::PD1,
                      "[Предупреждение] Узел №%d. Тройник: разное давление 1-го дополнительного режима.\n");
        CompareCommon(&TSegmentAttribValues::PD2,
                      "[Предупреждение] Узел №%d. Тройник: разное давление 2-го дополнительного режима.\n");
        CompareCommon(&TSegmentAttribValues::PD3,
                      "[Предупреждение] Узел №%d. Тройник: разное давление 3-го дополнительного режима.\n");
    }
    CompareLoad(&TSegmentLoadValues::Tx, "[Предупреждение] Узел №%d. Тройник: разная холодная температура.\n");
    CompareLoad(&TSegmentLoadValues::Tr, "[Предупреждение] Узел №%d. Тройник: разная рабочая температура.\n");
    CompareCommon(&TSegmentAttribValues::TGIDR, "[Предупреждение] Узел №%d. Тройник: разная температура испытаний.\n");
    if (extraModes) {
        CompareCommon(&TSegmentAttribValues::TD1,
                      "[Предупреждение] Узел №%d. Тройник: разная температура 1-го дополнительного режима.\n");
        CompareCommon(&TSegmentAttribValues::TD2,
                      "[Предупреждение] Узел №%d. Тройник: разная температура 2-го дополнительного режима.\n");
        CompareCommon(&TSegmentAttribValues::TD3,
                      "[Предупреждение] Узел №%d. Тройник: разная температура 3-го дополнительного режима.\n");
    }
    CompareMaterial(&TMaterialValues::MatType, "[Предупреждение] Узел №%d. Тройник: разный тип материалов.\n");
    CompareMaterial(&TMaterialValues::Ex,
                    "[Предупреждение] Узел №%d. Тройник: разные модули упругости в холодном состоянии.\n");
    CompareMaterial(&TMaterialValues::Er,
                    "[Предупреждение] Узел №%d. Тройник: разные модули упругости в рабочем состоянии.\n");
    CompareMaterial(&TMaterialValues::Puass, "[Предупреждение] Узел №%d. Тройник: разные коэффициенты Пуассона.\n");
    CompareLoad(&TSegmentLoadValues::FIU,
                "[Предупреждение] Узел №%d. Тройник: разные коэффициент прочности поперечного сварного шва.\n");
    CompareLoad(&TSegmentLoadValues::FI,
                "[Предупреждение] Узел №%d. Тройник: разные коэффициент прочности продольного сварного шва.\n");
    // These two coefficients are compared under norms 0, 1, 2 and 8 only.
    if (IsOneOf(Norm, {0, 1, 2, 8})) {
        CompareMaterial(&TMaterialValues::Xi, "[Предупреждение] Узел №%d. Тройник: разные коэффициенты усреденения.\n");
        CompareMaterial(&TMaterialValues::Delm,
                        "[Предупреждение] Узел №%d. Тройник: разные коэффициенты релаксации.\n");
    }
    CompareMaterial(&TMaterialValues::Beta,
                    "[Предупреждение] Узел №%d. Тройник: разные коэффициенты линейного расширения.\n");

    // Texts needed by more than one norm branch below are kept once, so the wording cannot drift
    // apart.
    const char* const tensile = "[Предупреждение] Узел №%d. Тройник: разное временное сопротивление.\n";
    const char* const amplitude = "[Предупреждение] Узел №%d. Тройник: разная допускаемая амплитуда напряжений.\n";
    const char* const histories = "[Предупреждение] Узел №%d. Тройник: разные температурные истории.\n";
    // A norm takes at most one branch of this chain. Norms 7, 202, 302 and 702 take none and get
    // just the comparisons outside it.
    if (Norm == 0 || Norm == 8) {
        CompareMaterial(&TMaterialValues::Rmt, tensile);
        CompareMaterial(&TMaterialValues::Rmtg,
                        "[Предупреждение] Узел №%d. Тройник: разное временное сопротивление при испытаниях.\n");
        CompareMaterial(&TMaterialValues::Rpt, "[Предупреждение] Узел №%d. Тройник: разный предел текучести.\n");
        CompareMaterial(&TMaterialValues::Rptg,
                        "[Предупреждение] Узел №%d. Тройник: разный предел текучести при испытаниях.\n");
        CompareMaterial(&TMaterialValues::Rmtt, "[Предупреждение] Узел №%d. Тройник: разная длительная прочность.\n");
        CompareLoad(&TSegmentLoadValues::GAP, amplitude);
    } else if (Norm == 1 || Norm == 3) {
        CompareLoad(&TSegmentLoadValues::GAP, amplitude);
        CompareMaterial(&TMaterialValues::Rmt, tensile);
        CompareLoad(&TSegmentLoadValues::Resource, "[Предупреждение] Узел №%d. Тройник: разный ресурс.\n");
        CompareMaterial(&TMaterialValues::SigD,
                        "[Предупреждение] Узел №%d. Тройник: разное допускаемое напряжение при рабочей температуре.\n");
        CompareMaterial(&TMaterialValues::Sigx,
                        "[Предупреждение] Узел №%d. Тройник: разное допускаемое напряжение при холодной температуре.\n");
        CompareMaterial(&TMaterialValues::GG,
                        "[Предупреждение] Узел №%d. Тройник: разное допускаемое напряжение при испытаниях.\n");
        // Norm 3 shares the comparisons of norm 1 and adds two of its own.
        if (Norm == 3) {
            CompareCommon(&TSegmentAttribValues::TH, histories);
            CompareCommon(&TSegmentAttribValues::TypeIso, "[Предупреждение] Узел №%d. Тройник: разный тип изоляции.\n");
        }
    } else if (Norm == 2) {
        CompareMaterial(&TMaterialValues::Rmt, tensile);
        CompareMaterial(&TMaterialValues::Slim, "[Предупреждение] Узел №%d. Тройник: разное допускаемое напряжение.\n");
        CompareMaterial(&TMaterialValues::AT, "[Предупреждение] Узел №%d. Тройник: разные температурные коэффициенты.\n");
        CompareLoad(&TSegmentLoadValues::NC,
                    "[Предупреждение] Узел №%d. Тройник: разное количество циклов нагружения.\n");
    } else if (IsOneOf(Norm, {4, 402, 403, 404})) {
        CompareMaterial(&TMaterialValues::MatType, "[Предупреждение] Узел №%d. Тройник: разный тип материала.\n");
        CompareCommon(&TSegmentAttribValues::TH, histories);
        CompareMaterial(&TMaterialValues::R1x, "[Предупреждение] Узел №%d. Тройник: разное нормативное временное "
                                               "сопротивление при холодной температуре.\n");
        CompareMaterial(&TMaterialValues::R2x, "[Предупреждение] Узел №%d. Тройник: разный нормативный предел "
                                               "текучести при холодной температуре.\n");
        CompareMaterial(&TMaterialValues::R1n, "[Предупреждение] Узел №%d. Тройник: разное нормативное временное "
                                               "сопротивление при рабочей температуре.\n");
        CompareMaterial(&TMaterialValues::R2n, "[Предупреждение] Узел №%d. Тройник: разный нормативный предел "
                                               "текучести при рабочей температуре.\n");
        CompareMaterial(&TMaterialValues::R1i, "[Предупреждение] Узел №%d. Тройник: разное нормативное временное "
                                               "сопротивление при испытаниях.\n");
        CompareMaterial(&TMaterialValues::R2i, "[Предупреждение] Узел №%d. Тройник: разный нормативный прндел "
                                               "текучести при испытаниях.\n");
        CompareCommon(&TSegmentAttribValues::Mmag,
                      "[Предупреждение] Узел №%d. Тройник: разные коэффициенты условий работы (табл. 1).\n");
        CompareCommon(&TSegmentAttribValues::K1mag,
                      "[Предупреждение] Узел №%d. Тройник: разные коэффициенты надежности по материалу (табл. 9).\n");
        CompareCommon(&TSegmentAttribValues::K2mag,
                      "[Предупреждение] Узел №%d. Тройник: разные коэффициенты надежности по материалу (табл. 10).\n");
        CompareLoad(&TSegmentLoadValues::Nmag,
                    "[Предупреждение] Узел №%d. Тройник: разные коэффициенты надежности по нагрузке (табл. 13).\n");
    }
    // Kept outside the chain because 403 and 404 have already taken its last branch; these two
    // comparisons come on top of that.
    if (Norm == 403 || Norm == 404) {
        CompareLoad(&TSegmentLoadValues::STEX, "[Предупреждение] Узел №%d. Тройник: разный режим работы "
                                               "(\"строительство\" или \"эксплуатация\").\n");
        CompareLoad(&TSegmentLoadValues::TRANSP,
                    "[Предупреждение] Узел №%d. Тройник: разный тип транспортируемых веществ.\n");
    }
    CompareMaterial(&TMaterialValues::Sigm1,
                    "[Предупреждение] Узел №%d. Тройник: разный предел усталости при симметричном цикле.\n");

    // A section of the branch run inside the main pipe.
    const TSuperElement* branchRun = Pipes[2]->GetRun();
    // An interval lies between two neighbouring sections, so fewer than two sections leave nothing
    // to measure.
    if (branchRun != nullptr && branchRun->GetSectionCount() >= 2) {
        // Picks the interval that touches the tee. A run of 5 sections has intervals 0 to 3: the
        // first is taken when the run starts at this node, the last, 5 - 2 = 3, when it ends here.
        const int interval = branchRun->GetStartNode() == Node ? 0 : branchRun->GetSectionCount() - 2;
        // The interval starts on the axis of the main line, so one shorter than the main radius
        // puts the neighbouring section inside the main pipe. With Dh 219 an interval of 100 is
        // below 109.5 and is reported. The diameter is that of the pipe found, not the tee's Dmag.
        if (branchRun->GetIntervalLength(interval) < 0.5f * mainCopy.Dh)
            Warning("[Предупреждение] Узел №%d. Тройник: на штуцере обнаружены сечения внутри магистрали.\n");
    }
}
} // namespace

bool TTroinik::CheckModel(std::FILE* stream, int)
{
    TPipeline* pipeline = GetPipeline();
    const int node = GetNodeNumber();
    // Without a pipeline NormCode supplies the default norm, so the tee's own sizes can still be
    // checked.
    TTeeChecker checker(*this, stream, node, NormCode());
    // Only the answer bits are wanted here, so both output arguments are null.
    if (pipeline != nullptr)
        checker.CheckJunction(pipeline->FindTeeRunsAtNode(node, nullptr, nullptr));
    // Runs even after a junction error, so that one check reports as many defects as it can find.
    checker.CheckOwnData();
    checker.CheckReinforcement();
    // Comes last and adds only warnings, so it cannot change the result.
    if (pipeline != nullptr)
        checker.CheckPipes(*pipeline);
    return checker.Passed;
}
