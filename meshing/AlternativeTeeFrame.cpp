// The frame shared by the tee's alternative models, and the checks that
// keep their counts and coordinates defined.
#include "AlternativeTeeFrame.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Colors.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridSection.h"
#include "NodeType.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "TextError.h"

// Checks a tee's dimensions and prepares the model that its mesh is then built into: materials,
// sections, node and element types and one load variant. The shell and the solid entry points run
// one shared routine, which validates first and throws a text error before it changes the tee or
// creates a model. The checks compare the run and branch lengths with the refined zones round the
// junction, all derived here from the same radii, walls and axis angle. Materials and sections
// must be added in step, because later code pairs them by number. The ring and value accessors
// throw on an index out of range.
const char* const TeeRangeError = "Нарушение дипазона";

// Returns a reference so that a builder can fill the slot. The sign is tested before the cast,
// since -1 as an unsigned index would turn into a huge one.
CGridNode*& TTeeRing::operator[](int i)
{
    if (i < 0 || i >= Size())
        ThrowText(TeeRangeError);
    return nodes[static_cast<std::size_t>(i)];
}

// Returns the pointer by value: through a const ring a slot can't be replaced, though the node it
// points to can still be changed.
CGridNode* TTeeRing::operator[](int i) const
{
    if (i < 0 || i >= Size())
        ThrowText(TeeRangeError);
    return nodes[static_cast<std::size_t>(i)];
}

float& TTeeValues::operator[](int i)
{
    if (i < 0 || i >= Size())
        ThrowText(TeeRangeError);
    return values[static_cast<std::size_t>(i)];
}

// Elements on a quarter of the circumference. With automatic meshing a thin branch that is large
// against the run gets the finer count: Rb = 100, tb = 4, Rr = 150 gives 0.04 and 1.5, so 16; tb =
// 6 gives 0.06, so 12. The manual count is returned unchecked, and CheckAlternativeTeeInputs tests
// it.
int TeeQuarterCount(const TOrvTroinik& tee)
{
    if (tee.AutoMesh == 0)
        return tee.CircumferentialDivisions;
    const float Rr = 0.5f * tee.RunOuterDiameter, Rb = 0.5f * tee.BranchOuterDiameter;
    const float tb = tee.BranchWallThickness;
    return tb / Rb < 0.05f && Rr / Rb < 2.0f ? 16 : 12;
}

namespace {
constexpr double HalfPi = 1.5707963267948966;

// Radians: alpha lies between the branch and run axes, beta is the branch's lean from the
// perpendicular. Axes at 60 degrees give a beta of 30 degrees, a right-angled tee gives 0.
struct TTeeAngles {
    float alpha = 0.0f, beta = 0.0f;
};

TTeeAngles AnglesOf(const TOrvTroinik& tee)
{
    const CVector3D uR = Normalize(CVector3D(tee.RunDirection.v[0], tee.RunDirection.v[1], tee.RunDirection.v[2]));
    const CVector3D uB =
        Normalize(CVector3D(tee.BranchDirection.v[0], tee.BranchDirection.v[1], tee.BranchDirection.v[2]));
    TTeeAngles a;
    a.alpha = SafeAcos(uB.x * uR.x + uB.y * uR.y + uB.z * uR.z);
    a.beta = static_cast<float>(HalfPi - a.alpha);
    return a;
}

// Doesn't return, so the checks that follow a refusal can rely on the condition it guarded.
[[noreturn]] void Refuse(const char* what, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    ThrowText(std::string(what) + ": " + text);
}

// The height on the branch axis where the branch's refined zone ends.
float BranchTransitionHeight(const TOrvTroinik& tee)
{
    const TTeeAngles a = AnglesOf(tee);
    const float Rr = 0.5f * tee.RunOuterDiameter, Rb = 0.5f * tee.BranchOuterDiameter;
    const float tb = tee.BranchWallThickness;
    // With a fillet the zone is counted from the run's inner radius plus the fillet radius, not
    // from its outer radius. At a right angle with Rr = 100, run wall 10, Rb = 64, tb = 4 and a
    // fillet of 20 this gives 40 + 0 + 110 = 150; the other types give 40 + 0 + 100 = 140.
    if (tee.TeeType == 2)
        return 2.5f * std::sqrt(Rb * tb) + std::fabs(std::tan(a.beta)) * Rb +
               (tee.NeckRadius + (Rr - tee.RunWallThickness)) / std::cos(a.beta);
    return 2.5f * std::sqrt(Rb * tb) + Rb * std::fabs(std::tan(a.beta)) + Rr / std::cos(a.beta);
}

// Half the refined patch's length along the run axis.
float PatchHalfLength(const TOrvTroinik& tee)
{
    const TTeeAngles a = AnglesOf(tee);
    const float Rr = 0.5f * tee.RunOuterDiameter, Rb = 0.5f * tee.BranchOuterDiameter;
    const float d = 2.5f * std::sqrt(Rr * tee.RunWallThickness);
    // A leaning branch cuts the run in a longer opening, hence the division by the cosine. At a
    // right angle with Rb = 64, Rr = 100 and a run wall of 4 the half-length is 64 + 50 = 114,
    // before any pad width or half fillet radius.
    float h = Rb / std::cos(a.beta) + d;
    if (tee.TeeType == 1)
        h += tee.PadWidth;
    else if (tee.TeeType == 2)
        h += 0.5f * tee.NeckRadius;
    return h;
}

// Half the refined patch's angle round the run; the band behind it needs
// it below pi.
float PatchHalfAngle(const TOrvTroinik& tee)
{
    const float Rr = 0.5f * tee.RunOuterDiameter, Rb = 0.5f * tee.BranchOuterDiameter;
    const float d = 2.5f * std::sqrt(Rr * tee.RunWallThickness);
    // The arcsine is defined only while Rb does not exceed Rr, so the diameters must be compared
    // before this is called. The margin is an arc length turned into an angle by Rr: Rb = 50, Rr =
    // 100 and a run wall of 4 without a pad give 0.524 + 50 / 100 = 1.024 rad.
    return std::asin(Rb / Rr) + (d + (tee.TeeType == 1 ? tee.PadWidth : 0.0f)) / Rr;
}
} // namespace

float TeeRunLength(const TOrvTroinik& tee)
{
    // Zero means that no length was given. The default takes four run radii plus one branch radius
    // on each side of the branch: Rr = 100 and Rb = 50 give 2 * (400 + 50) = 900.
    if (tee.TeeExtraValue1 != 0.0f)
        return tee.TeeExtraValue1;
    return 2.0f * (4.0f * 0.5f * tee.RunOuterDiameter + 0.5f * tee.BranchOuterDiameter);
}

float TeeBranchLength(const TOrvTroinik& tee)
{
    if (tee.TeeExtraValue2 != 0.0f)
        return tee.TeeExtraValue2;
    // The second term is the distance along the branch axis from the run's axis to its outer
    // surface, so four branch radii stand clear of the run. At a right angle Rb = 50 and Rr = 100
    // give 200 + 100 = 300.
    return 4.0f * 0.5f * tee.BranchOuterDiameter + 0.5f * tee.RunOuterDiameter / std::cos(AnglesOf(tee).beta);
}

// The order matters: the radii, walls and axis angle are settled first, because the zone sizes
// compared at the end divide by them or take their roots and arcsine. Conditions written as a
// negated comparison also refuse NaN, which would slip through the plain opposite test.
void CheckAlternativeTeeInputs(const TOrvTroinik& tee)
{
    if (tee.TeeType < 0 || tee.TeeType > 2)
        Refuse("Неизвестный вид тройника", tee.TeeType);
    const float Rr = 0.5f * tee.RunOuterDiameter, Rb = 0.5f * tee.BranchOuterDiameter;
    if (!(Rr > 0.0f) || !std::isfinite(Rr))
        Refuse("Неверный наружный диаметр магистрали", tee.RunOuterDiameter);
    if (!(Rb > 0.0f) || !std::isfinite(Rb))
        Refuse("Неверный наружный диаметр ответвления", tee.BranchOuterDiameter);
    if (!(tee.RunWallThickness > 0.0f && tee.RunWallThickness < Rr))
        Refuse("Толщина стенки магистрали вне пределов (0, R)", tee.RunWallThickness);
    if (!(tee.BranchWallThickness > 0.0f && tee.BranchWallThickness < Rb))
        Refuse("Толщина стенки ответвления вне пределов (0, R)", tee.BranchWallThickness);
    if (Rb > Rr)
        Refuse("Диаметр ответвления больше диаметра магистрали", tee.BranchOuterDiameter);
    const CVector3D uR(tee.RunDirection.v[0], tee.RunDirection.v[1], tee.RunDirection.v[2]);
    const CVector3D uB(tee.BranchDirection.v[0], tee.BranchDirection.v[1], tee.BranchDirection.v[2]);
    const CVector3D cross = CrossProduct(Normalize(uB), Normalize(uR));
    const float sine = std::sqrt(cross.x * cross.x + cross.y * cross.y + cross.z * cross.z);
    // The sine of the axis angle equals the cosine of beta, the divisor in the zone lengths.
    // Nearly parallel axes would make those lengths grow without bound.
    if (!(sine > 1e-4f))
        Refuse("Оси ответвления и магистрали параллельны; синус угла", sine);
    const int N = TeeQuarterCount(tee);
    if (N < 2 || N % 2 != 0)
        Refuse("Число элементов на четверть окружности должно быть чётным и не меньше 2", N);
    // These settings are read from the tee only when meshing is manual, so automatic meshing isn't
    // refused for what they hold.
    if (tee.AutoMesh == 0) {
        if (!(tee.GrowthRatio > 1.0f) || !std::isfinite(tee.GrowthRatio))
            Refuse("Коэффициент роста сетки должен быть больше 1", tee.GrowthRatio);
        if (!(tee.ElementSizeFactor > 0.0f) || !std::isfinite(tee.ElementSizeFactor))
            Refuse("Коэффициент первого шага сетки должен быть больше 0", tee.ElementSizeFactor);
        if (tee.TeeType == 2 && tee.NeckDivisions < 1)
            Refuse("Число элементов по галтели должно быть не меньше 1", tee.NeckDivisions);
    }
    if ((tee.ModelForm == 1 || tee.ModelForm == 2) && tee.TeeLayerCount2 < 1)
        Refuse("Число элементов по толщине стенки должно быть не меньше 1", tee.TeeLayerCount2);
    if (tee.TeeType == 1 && (tee.ModelForm == 1 || tee.ModelForm == 2) && tee.TeeLayerCount4 < 1)
        Refuse("Число элементов по толщине накладки должно быть не меньше 1", tee.TeeLayerCount4);
    if (tee.TeeType == 1) {
        if (!(tee.PadWidth > 0.0f) || !std::isfinite(tee.PadWidth))
            Refuse("Неверная ширина накладки", tee.PadWidth);
        if (!(tee.PadThickness > 0.0f) || !std::isfinite(tee.PadThickness))
            Refuse("Неверная толщина накладки", tee.PadThickness);
    }
    if (tee.TeeType == 2 && (!(tee.NeckRadius > 0.0f) || !std::isfinite(tee.NeckRadius)))
        Refuse("Неверный радиус галтели", tee.NeckRadius);
    if (!(PatchHalfAngle(tee) < 3.14159265f))
        Refuse("Зона сгущения сетки охватывает всю окружность магистрали; полуугол", PatchHalfAngle(tee));
    const float branch = TeeBranchLength(tee);
    if (!(branch > BranchTransitionHeight(tee)))
        Refuse("Ответвление короче зоны сгущения сетки; длина", branch);
    const float run = TeeRunLength(tee);
    // The patch reaches equally far to both sides of the branch, so half the run is compared. A
    // run of 900 leaves 450 a side, which must exceed the patch's half-length; equality is refused
    // too, as nothing would remain beyond the patch.
    if (!(0.5f * run > PatchHalfLength(tee)))
        Refuse("Магистраль короче зоны сгущения сетки; длина", run);
}

namespace {
// The solid model differs from the shell model in its node and element
// types and keeps its solid materials without sections.
TAlternativeTeeFrame MakeTeeFrame(TOrvTroinik& tee, bool solid)
{
    // Must stay first: a refused tee keeps its GenericResults value and no model is created for
    // it.
    CheckAlternativeTeeInputs(tee);
    TAlternativeTeeFrame f;
    f.useShellSections = !solid && tee.ShellSection != 0 && tee.TeeType != 2;
    tee.GenericResults = 1;
    f.model = std::make_unique<CGridModel>(static_cast<TGridDoc*>(tee.Document));
    // The materials, sections and types kept in the frame are plain pointers to objects handed
    // over to this model, so they are valid only while the model lives.
    CGridModel& model = *f.model;
    // Type 2 uses the run's material and sections for the whole tee and gets no separate branch
    // entries.
    const bool branchRows = tee.TeeType != 2;

    auto material = [&](const CMaterialIso& record, bool stiffened, bool massless) {
        auto made = std::make_unique<CMaterialIso>();
        CMaterialIso* kept = made.get();
        model.AddMaterial(made.release());
        // The copy comes before the changes below, which would otherwise be overwritten by the
        // record's own modulus, colour and density.
        kept->Assign(record);
        if (stiffened) {
            kept->properties[CMaterialIso::E] *= tee.StiffeningFactor;
            kept->colour = static_cast<std::int32_t>(DarkenColor(static_cast<std::uint32_t>(kept->colour), 33));
        }
        if (massless)
            kept->properties[CMaterialIso::RHO] = 0.0f;
        return kept;
    };
    // The model owns the sections; the elements name them by number.
    auto section = [&](std::int32_t kind, float value) {
        auto made = std::make_unique<CGridSection>(kind);
        // The one value is a thickness for a shell section and a radius for a solid bar.
        made->data[kind == CGridSection::kShell ? CGridSection::THICK : CGridSection::R] = value;
        CGridSection* kept = made.get();
        model.AddSection(made.release());
        return kept;
    };
    const float tr = tee.RunWallThickness, tb = tee.BranchWallThickness;
    const bool shells = f.useShellSections;
    // A material without a section of its own (every solid one, and a
    // shell one without shell sections) keeps an empty section slot: the
    // caps and beams always have sections, and the solver tables pair
    // section and material by their numbers.
    auto slot = [&]() {
        if (!shells)
            model.AddSection(nullptr);
    };
    // From here the order of calls sets the numbers. With a pad, stiffened ends, caps and beams
    // there are nine materials, the run's cap being the sixth; five sections, real or empty, must
    // precede its section so that it is the sixth too.
    f.runMaterial = material(tee.WallMaterial, false, false);
    slot();
    if (shells)
        f.runShellSection = section(CGridSection::kShell, tr);
    if (branchRows) {
        f.branchMaterial = material(tee.BranchMaterial, false, false);
        slot();
        if (shells)
            f.branchShellSection = section(CGridSection::kShell, tb);
    }
    if (tee.TeeType == 1) {
        f.padMaterial = material(tee.PadMaterial, false, false);
        slot();
        if (shells)
            f.padShellSection = section(CGridSection::kShell, tee.PadThickness);
    }
    if (tee.StiffenedEnds == 1) {
        f.runStiffMaterial = material(tee.WallMaterial, true, false);
        slot();
        if (shells)
            f.runStiffSection = section(CGridSection::kShell, tr);
        if (branchRows) {
            f.branchStiffMaterial = material(tee.BranchMaterial, true, false);
            slot();
            if (shells)
                f.branchStiffSection = section(CGridSection::kShell, tb);
        }
    }
    // The solid model has no caps: there caps alone count as beams alone.
    const int closure = solid && tee.EndMode == 1 ? 2 : tee.EndMode;
    // Mode 2 leaves out the caps and mode 1 the beams; another value gives both. Cap and beam
    // materials are stiffened and massless, so they close the ends without adding weight.
    if (closure != 2) {
        f.runCapMaterial = material(tee.WallMaterial, true, true);
        f.runCapSection = section(CGridSection::kShell, tr);
        if (branchRows) {
            f.branchCapMaterial = material(tee.BranchMaterial, true, true);
            f.branchCapSection = section(CGridSection::kShell, tb);
        }
    }
    if (closure != 1) {
        f.runBeamMaterial = material(tee.WallMaterial, true, true);
        // Half the wall as radius gives a round bar as thick as the wall: a wall of 8 gives a
        // radius of 4.
        f.runBeamSection = section(CGridSection::kSolid, 0.5f * tr);
        if (branchRows) {
            f.branchBeamMaterial = material(tee.BranchMaterial, true, true);
            f.branchBeamSection = section(CGridSection::kSolid, 0.5f * tb);
        }
    }

    auto nodeType = [&](std::int32_t dofs = 6) {
        auto made = std::make_unique<CNodeType>(nullptr);
        const std::int32_t digits[5] = {dofs, 2, 0, 0, 0};
        for (int d = 0; d < 5; ++d)
            made->digits[d] = digits[d];
        CNodeType* kept = made.get();
        model.AddNodeType(made.release());
        return kept;
    };
    auto elementType = [&](std::int32_t code, std::int32_t points, std::int32_t keyopt, std::int32_t rule = 5) {
        auto made = std::make_unique<CElementType>(code, &model);
        made->SetOptions(rule, rule, 0);
        made->pointCount = points;
        made->KEYOPT = keyopt;
        CElementType* kept = made.get();
        model.AddElementType(made.release());
        return kept;
    };
    // The diameters are compared exactly, so even a tiny difference leaves out the extra wedge or
    // triangle type.
    const bool equalStamped = tee.TeeType == 2 && tee.RunOuterDiameter == tee.BranchOuterDiameter;
    if (solid) {
        const bool quadratic = tee.ModelForm == 2;
        // Solid nodes get 3 as their first digit, while shell and end nodes take the default of 6.
        f.solidNodeType = nodeType(3);
        f.solidType = elementType(quadratic ? 20846 : 16846, quadratic ? 27 : 18, 0, quadratic ? 333 : 332);
        if (equalStamped)
            f.wedgeType = elementType(quadratic ? 15636 : 12636, quadratic ? 21 : 14, 0, quadratic ? 53 : 52);
    } else {
        f.shellNodeType = nodeType();
        // The option word is 0 when the shells have sections of their own and 1 when they don't,
        // so it must follow the same flag that decides whether sections are made.
        f.shellQuadType = elementType(8845, 18, shells ? 0 : 1);
        if (equalStamped)
            f.shellTriType = elementType(6635, 14, 0);
    }
    f.endNodeType = nodeType();
    auto variant = std::make_unique<CGridLoadVariant>();
    variant->loadKinds[0] = 2; // KPR: the unit face pressure
    if (solid) {
        // The solid model's own weight acts along the run.
        variant->weightKind = 2;
        // Normalising first makes the load independent of the vector's length: a run direction of
        // (0, 0, 2) gives (0, 0, 9.81).
        variant->acceleration =
            Normalize(CVector3D(tee.RunDirection.v[0], tee.RunDirection.v[1], tee.RunDirection.v[2])) * 9.81f;
    }
    model.loadVariants.Append(variant.release());
    f.N = TeeQuarterCount(tee);
    return f;
}
} // namespace

TAlternativeTeeFrame MakeShellTeeFrame(TOrvTroinik& tee) { return MakeTeeFrame(tee, false); }

TAlternativeTeeFrame MakeSolidTeeFrame(TOrvTroinik& tee) { return MakeTeeFrame(tee, true); }
