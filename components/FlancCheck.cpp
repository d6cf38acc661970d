// The flange joint's consistency check of its gasket and joint geometry.
#include <cmath>
#include <string>

#include "Flanc.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "PointValues.h"
#include "Reducer.h"
#include "Section.h"
#include "SuperElement.h"

// Where the joint's messages point: "Участок №run(index)" on a run, the
// node's number on a node.
struct TFlancPlace {
    // Selects which of the other fields count: Run and Index when true, Node when false.
    bool OnRun = false;
    int Run = 0;
    int Index = 0;
    int Node = 0;
};

namespace {
// Pipelines with this norm code skip the whole check and pass.
constexpr int NoCheckNorm = 7;

void Report(std::FILE* stream, const TFlancPlace& place, const char* finding, bool& passed)
{
    // The flag is only ever lowered here, so one failed check keeps the verdict false while the
    // later checks still run and report.
    if (place.OnRun)
        ReportError(stream, "[Ошибка] Участок №%d(%d). Фланец: %s\n", place.Run, place.Index, finding);
    else
        ReportError(stream, "[Ошибка] Узел №%d. Фланец: %s\n", place.Node, finding);
    passed = false;
}

const char* const PipeBoreText = "эффективный диаметр прокладки меньше внутреннего диаметра трубы.";
const char* const ReducerBoreText = "эффективный диаметр прокладки меньше внутреннего диаметра перехода.";

// The bore of a segment against the effective gasket diameter; atStart
// picks the reducer's start end, else its far end.
void CheckBore(std::FILE* stream, const TFlancPlace& place, const TSection* point, bool atStart, float De,
               bool& passed)
{
    // Callers pass null for an index outside the run, and a section may carry no segment; both
    // mean there is no bore to compare. Segments other than pipes and reducers are passed over as
    // well.
    if (point == nullptr || point->Segment == nullptr)
        return;
    if (const auto* pipe = dynamic_cast<const TPipe*>(point->Segment)) {
        // The bore is the outer diameter less two walls: Dh 108 and S 4 give 100, which is
        // reported for De 95 but not for De 100.
        if (pipe->Dh - 2.0f * pipe->S > De)
            Report(stream, place, PipeBoreText, passed);
    } else if (const auto* reducer = dynamic_cast<const TReducer*>(point->Segment)) {
        // A reducer has a different bore at each end, so the end that touches the joint has to be
        // chosen; a pipe needs no such choice.
        const float bore = atStart ? reducer->Dh1 - 2.0f * reducer->S1 : reducer->Dh2 - 2.0f * reducer->S2;
        if (bore > De)
            Report(stream, place, ReducerBoreText, passed);
    }
}

const char* const HoleBoltText =
    "Диаметр отверстий под шпильки должен быть больше расчётного диаметра болта/шпильки.";
const char* const HoleThreadText = "Диаметр отверстий под шпильки должен быть больше диаметра резьбы болта/шпильки.";
const char* const HoleGasketText =
    "Радиус расположения отверстий под шпильки должен быть больше среднего радиуса контактной площади прокладки.";
const char* const HoleRingText = "Радиус расположения отверстий под шпильки должен быть больше среднего радиуса "
                                 "контактной площади ограничительного кольца.";

void CheckHoles(std::FILE* stream, const TFlancPlace& place, const TFlanec& flange, const TProkladka& gasket,
                const TBolty& bolts, bool& passed)
{
    // Value 23 is the hole diameter and value 22 the radius on which the holes lie. Each test
    // below reports on its own, so one flange can give four messages.
    const float holes = flange.V.Real(23);
    const float holeRadius = flange.V.Real(22);
    if (holes <= bolts.V.Real(12))
        Report(stream, place, HoleBoltText, passed);
    if (holes <= bolts.V.Real(13))
        Report(stream, place, HoleThreadText, passed);
    // The sum is formed in double to avoid float rounding at the limit. Radii 50 and 60 give a
    // mean of 55, and a hole radius of exactly 55 is already reported.
    if ((static_cast<double>(gasket.V.Real(2)) + gasket.V.Real(3)) * 0.5 >= holeRadius)
        Report(stream, place, HoleGasketText, passed);
    // With both ring radii 0 the mean is 0, and a positive hole radius passes.
    if ((static_cast<double>(gasket.V.Real(20)) + gasket.V.Real(21)) * 0.5 >= holeRadius)
        Report(stream, place, HoleRingText, passed);
}

const char* const BevelText = "Толщина кольца фланца должна быть больше высоты скоса фланца.";
const char* const OuterHoleText = "Наружный радиус фланца должен быть больше радиуса расположения отверстий под шпильки.";

void CheckWholeShape(std::FILE* stream, const TFlancPlace& place, const TFlanec& flange, bool& passed)
{
    // The three radii must satisfy R1 < Rb < R2, and the tests overlap: R1 = 100, Rb = 95 and R2 =
    // 90 fail A, D and E together, giving three messages for one flange.
    const TFlaValues<39>& v = flange.V;
    const float R1 = v.Real(16), R2 = v.Real(18), Rb = v.Real(22), hr = v.Real(19), hs = v.Real(21);
    const float t0 = v.Real(5), t1 = v.Real(25);
    // Each test is a lambda so that the switch below can choose both which ones run and the order
    // of their messages.
    auto A = [&] {
        if (R1 >= R2)
            Report(stream, place, "Внутренний радиус фланца должен быть меньше наружного радиуса фланца.", passed);
    };
    auto B = [&] {
        if (t0 >= t1)
            Report(stream, place,
                   "Начальная толщина конусной части втулки должна быть меньше толщины стенки втулки у основания.",
                   passed);
    };
    auto C = [&] {
        if (hs >= hr)
            Report(stream, place, BevelText, passed);
    };
    auto D = [&] {
        if (R1 >= Rb)
            Report(stream, place,
                   "Внутренний радиус фланца должен быть меньше радиуса расположения отверстий под шпильки.", passed);
    };
    auto E = [&] {
        if (Rb >= R2)
            Report(stream, place, OuterHoleText, passed);
    };
    // Value 1 is the flange's shape. Shape 1 leaves out the bevel test C, shape 2 runs it before
    // B, and the comma operator guarantees left-to-right order. Any other shape is not tested.
    switch (v.Int(1)) {
    case 0:
        A(), B(), C(), D(), E();
        break;
    case 1:
        A(), B(), D(), E();
        break;
    case 2:
        A(), C(), B(), D(), E();
        break;
    default:
        break;
    }
}

void CheckFreeShape(std::FILE* stream, const TFlancPlace& place, const TFlanec& flange, bool& passed)
{
    const TFlaValues<39>& v = flange.V;
    // The radii must rise in the order Rr < Rf < Rb < R2. For instance 60, 65, 80, 100 passes,
    // while Rf = 85 breaks only the rule against Rb.
    const float R2 = v.Real(18), Rb = v.Real(22), Rr = v.Real(17), hr = v.Real(19), hs = v.Real(21);
    const float Rf = v.Real(24);
    if (Rr >= R2)
        Report(stream, place, "Внутренний радиус кольца фланца должен быть меньше наружного радиуса фланца.", passed);
    // The bevel is compared for shape 0 alone; the radius tests around it apply to whichever shape
    // the caller passes.
    if (v.Int(1) == 0 && hs >= hr)
        Report(stream, place, BevelText, passed);
    if (Rr >= Rb)
        Report(stream, place,
               "Внутренний радиус кольца фланца должен быть меньше радиуса расположения отверстий под шпильки.",
               passed);
    if (Rb >= R2)
        Report(stream, place, OuterHoleText, passed);
    if (Rr >= Rf)
        Report(stream, place, "Радиус фаски свободного фланца должен быть больше внутреннего радиуса кольца фланца.",
               passed);
    if (Rf >= Rb)
        Report(stream, place,
               "Радиус фаски свободного фланца должен быть меньше радиуса расположения отверстий под шпильки.", passed);
    if (Rf >= R2)
        Report(stream, place, "Радиус фаски свободного фланца должен быть меньше наружного радиуса фланца.", passed);
}
} // namespace

bool TFlanc::CheckModel(std::FILE* stream, int)
{
    // A joint without a pipeline is not exempt and goes on to the checks.
    if (GetPipeline() != nullptr && GetPipeline()->NormCode == NoCheckNorm)
        return true;
    TFlancPlace place;
    // Both index results land in place.Index, which is then overwritten with the section's own
    // index. A true result is relied on to mean that GetSection is not null.
    if (GetRunPlace(*this, place.Run, place.Index, place.Index)) {
        place.OnRun = true;
        place.Index = GetSection()->GetIndex();
    } else if (GetNode() != nullptr) {
        place.Node = GetNodeNumber();
    } else {
        // A joint attached nowhere has nothing to be checked against.
        return true;
    }
    // The two checks are switched separately, and with both switches 0 the joint passes unchecked.
    bool passed = true;
    if (FlancRtm != 0)
        CheckGasket(stream, place, passed);
    if (FlancRd != 0)
        CheckJoint(stream, place, passed);
    return passed;
}

void TFlanc::CheckGasket(std::FILE* stream, const TFlancPlace& place, bool& passed) const
{
    const float D = FlancDHG, d = FlancDBG;
    // A zero diameter is reported without stopping, so the effective diameter is still worked out
    // and the bores are compared with it.
    if (d == 0.0f)
        Report(stream, place, "Внутренний диаметр прокладки равен 0.", passed);
    if (D == 0.0f)
        Report(stream, place, "Наружний диаметр прокладки равен 0.", passed);
    const float b = (D - d) * 0.5f;
    // Up to a width of 15 the mean diameter is used: D 120 and d 100 give b 10 and De 110. Beyond
    // that, D 200 and d 150 give b 25 and De 200 - 3.87 * 5 = 180.65. The two formulas nearly meet
    // at b = 15, and the root never sees a negative b, since that takes the first branch.
    const float De = b <= 15.0f ? (D + d) * 0.5f : D - 3.87f * std::sqrt(b);
    // The bores need the run; a joint on a node has only its own values.
    if (!place.OnRun)
        return;
    const TSuperElement* run = GetSection()->GetRun();
    const int count = run->GetSectionCount();
    // Turns an index outside the run into null, which CheckBore ignores, so joints at the ends of
    // a run need no special case.
    auto sectionAt = [&](int i) -> const TSection* { return i >= 0 && i < count ? run->GetSection(i) : nullptr; };
    // The segment held by the joint's own section begins there, so its start end meets the gasket.
    CheckBore(stream, place, sectionAt(place.Index), true, De, passed);
    // The segment arriving at the joint is held by the vertex before it, so its far end is
    // compared. A negative result means that nothing precedes the joint.
    const int before = run->FindVertexBefore(place.Index);
    if (before >= 0)
        CheckBore(stream, place, sectionAt(before), false, De, passed);
}

void TFlanc::CheckJoint(std::FILE* stream, const TFlancPlace& place, bool& passed) const
{
    const TFlaValues<27>& g = Gasket.V;
    const TFlaValues<28>& bolt = Bolts.V;
    const int type = GetConnectionType();
    // Type 2 combines both flanges and sets both flags. Any other type outside 0 to 2 sets
    // neither, leaving just the gasket, nut and washer tests.
    const bool whole = type == 0 || type == 2;
    const bool free = type == 1 || type == 2;

    if (g.Real(2) >= g.Real(3))
        Report(stream, place, "Внутренний радиус прокладки должен быть меньше наружного радиуса прокладки.", passed);
    // The teeth's blunting width times their count against the gasket width,
    // as the joint's record has always been checked.
    if (g.Int(1) == 0 && static_cast<float>(g.Int(10)) * g.Real(11) >= g.Real(3) - g.Real(2))
        Report(stream, place,
               "Зубцы прокладки с указаным соотношением шага зубцов и их количества не помещаются по ширине прокладки.",
               passed);
    // The ring's radii matter only when value 19 says that there is a ring.
    if (g.Int(19) != 0 && g.Real(20) >= g.Real(21))
        Report(stream, place,
               "Внутренний радиус ограничительного кольца должен быть меньше наружного радиуса ограничительного "
               "кольца.",
               passed);
    // This is the nut's contact ring, not the gasket's restricting ring tested above. It must
    // exceed all three bolt diameters, and each one that it does not exceed gets its own message.
    const float ring = bolt.Real(19);
    if (bolt.Real(12) >= ring)
        Report(stream, place, "Наружный диаметр контактного кольца гайки должен быть больше расчётного диаметра "
                              "болта/шпильки.",
               passed);
    if (bolt.Real(15) >= ring)
        Report(stream, place, "Наружный диаметр контактного кольца гайки должен быть больше cреднего диаметра резьбы "
                              "болта/шпильки.",
               passed);
    if (bolt.Real(13) >= ring)
        Report(stream, place,
               "Наружный диаметр контактного кольца гайки должен быть больше диаметра резьбы болта/шпильки.", passed);
    // Both flanges are measured against the same gasket and bolts, so a combined joint can report
    // the same text twice.
    if (whole)
        CheckHoles(stream, place, Whole, Gasket, Bolts, passed);
    if (free)
        CheckHoles(stream, place, Free, Gasket, Bolts, passed);
    // Value 1 tells whether washers are present; without them their diameters are not compared.
    if (Washers.V.Int(1) != 0 && Washers.V.Real(4) >= Washers.V.Real(3))
        Report(stream, place, "Наружный диаметр шайбы должен быть больше в нутреннего диаметра шайбы.", passed);

    // The calls go by shape first and flange second, which fixes the message order: a free flange
    // of shape 0 reports before a whole flange of shape 1. A flange has one shape, so at most one
    // of its calls runs.
    if (whole && Whole.V.Int(1) == 0)
        CheckWholeShape(stream, place, Whole, passed);
    if (free && Free.V.Int(1) == 0)
        CheckFreeShape(stream, place, Free, passed);
    if (whole && Whole.V.Int(1) == 1)
        CheckWholeShape(stream, place, Whole, passed);
    if (free && Free.V.Int(1) == 1)
        CheckFreeShape(stream, place, Free, passed);
    if (whole && Whole.V.Int(1) == 2)
        CheckWholeShape(stream, place, Whole, passed);

    // The stub end's collar is tested for every free flange, whatever its shape, and therefore
    // stands outside CheckFreeShape.
    if (free && Free.V.Real(16) >= Free.V.Real(27))
        Report(stream, place,
               "Внутренний радиус бурта наконечника должен быть меньше наружного радиуса бурта наконечника.", passed);
}
