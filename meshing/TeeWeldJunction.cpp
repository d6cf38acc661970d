// The welded solid quarter tee: the input checks, the set-up, the node
// lines through the wall, the branch end with the intersection's
// positions, the weld seam and the two branch zones.
#include <cmath>
#include <cstdio>
#include <string>

#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "NodeType.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "StacLoad.h"
#include "TeeModelFrame.h"
#include "TeeSolidModel.h"
#include "TeeSolidWeldModel.h"
#include "TextError.h"

// Shared through the header, so range faults in the builder's other stages can report the same
// text.
const char* const WeldTeeRangeError = "Индекс вне диапазона";

// Forgets the earlier points, even when the size stays the same. Negative sizes count as 0, and in
// an empty grid any read or write is a range fault.
void TWeldPointGrid::SetSize(int r, int c)
{
    rows = r > 0 ? r : 0;
    cols = c > 0 ? c : 0;
    points.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), CVector3D());
    taken.assign(points.size(), 0);
}

// Row by row: with 3 columns, row 2 and column 1 give place 7. Both indices are checked
// separately, because a column past the end would otherwise land in the next row.
std::size_t TWeldPointGrid::Index(int row, int col) const
{
    if (row < 0 || row >= rows || col < 0 || col >= cols)
        ThrowText(WeldTeeRangeError);
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col);
}

void TWeldPointGrid::Set(int row, int col, const CVector3D& point)
{
    const std::size_t i = Index(row, col);
    points[i] = point;
    taken[i] = 1;
}

const CVector3D& TWeldPointGrid::At(int row, int col) const
{
    const std::size_t i = Index(row, col);
    // The mark is needed because an unset point can't be told from a real one by its coordinates.
    // Odd rows leave their odd columns unset, so this catches a reader that walks such a row with
    // step 1.
    if (taken[i] == 0)
        ThrowText(WeldTeeRangeError);
    return points[i];
}

namespace {
constexpr double HalfPi = 1.5707963267948966;

// Puts the offending value after the text. It can be declared noreturn because ThrowText leaves by
// an exception.
[[noreturn]] void Refuse(const char* what, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    ThrowText(std::string(what) + ": " + text);
}

// NaN fails the comparison and infinity fails isfinite, so both are refused along with 0 and
// negative values.
bool Positive(float v) { return v > 0.0f && std::isfinite(v); }

// Legs and bulges of a seam record: finite, legs not negative.
void CheckSeam(const CTrnShov& seam, int index)
{
    // The negated comparison also refuses NaN. A leg of 0 passes here; the caller then refuses the
    // zero legs that would close the weld.
    const char* texts[] = {"Неверный катет шва на магистрали", "Неверный катет шва на ответвлении"};
    const float legs[] = {seam.SeamSize1, seam.SeamSize2};
    for (int i = 0; i < 2; ++i)
        if (!(legs[i] >= 0.0f) || !std::isfinite(legs[i]))
            Refuse((std::string(texts[i]) + ", шов " + std::to_string(index)).c_str(), legs[i]);
    if (!std::isfinite(seam.SeamSize3))
        Refuse(("Неверная выпуклость шва, шов " + std::to_string(index)).c_str(), seam.SeamSize3);
}

// Everything the stages divide by, take roots of or need in order; the
// tee is not touched.
void CheckWeldTeeInputs(const TOrvTroinik& tee)
{
    if (tee.ModelForm != 2)
        Refuse("Тройник со сварными швами строится только из 20-узловых элементов (режим 2); режим",
               tee.ModelForm);
    // The types differ in what they need: type 1 is checked for its pad and type 2 for its neck
    // radius.
    if (tee.TeeType < 0 || tee.TeeType > 2)
        Refuse("Неизвестный вид тройника", tee.TeeType);
    const bool cladding = tee.HasExtraLayer != 0;
    const float Rr = 0.5f * tee.RunOuterDiameter, Rb = 0.5f * tee.BranchOuterDiameter;
    if (!Positive(Rr))
        Refuse("Неверный наружный диаметр магистрали", tee.RunOuterDiameter);
    if (!Positive(Rb))
        Refuse("Неверный наружный диаметр ответвления", tee.BranchOuterDiameter);
    if (!Positive(tee.RunWallThickness))
        Refuse("Неверная толщина стенки магистрали", tee.RunWallThickness);
    if (!Positive(tee.BranchWallThickness))
        Refuse("Неверная толщина стенки ответвления", tee.BranchWallThickness);
    if (cladding && !Positive(tee.RunLayerThickness))
        Refuse("Неверная толщина плакирующего слоя магистрали", tee.RunLayerThickness);
    if (cladding && !Positive(tee.BranchLayerThickness))
        Refuse("Неверная толщина плакирующего слоя ответвления", tee.BranchLayerThickness);
    // From here on a wall includes its cladding: a wall of 20 with a layer of 4 counts as 24, and
    // the bore radii follow from that sum.
    const float tr = tee.RunWallThickness + (cladding ? tee.RunLayerThickness : 0.0f);
    const float tb = tee.BranchWallThickness + (cladding ? tee.BranchLayerThickness : 0.0f);
    const float Rri = Rr - tr, Rbi = Rb - tb;
    if (!(Rri > 0.0f))
        Refuse("Стенка магистрали толще её радиуса; внутренний радиус", Rri);
    if (!(Rbi > 0.0f))
        Refuse("Стенка ответвления толще его радиуса; внутренний радиус", Rbi);
    // Keeps the root of R^2 - (Rb * sin(phi))^2 in BuildBranchEnd from going negative. The next
    // two checks do the same for the bore and for the surface between wall and cladding. Equal
    // radii pass and give a root of 0 at the side.
    if (Rb > Rr)
        Refuse("Диаметр ответвления больше диаметра магистрали", tee.BranchOuterDiameter);
    if (Rbi > Rri)
        Refuse("Внутренний радиус ответвления больше внутреннего радиуса магистрали", Rbi);
    if (cladding && Rb - tee.BranchWallThickness > Rr - tee.RunWallThickness)
        Refuse("Плакирующий слой ответвления выходит за плакирующий слой магистрали", Rb - tee.BranchWallThickness);
    // The layer counts become divisors in WallPoint, so 0 can't be let through.
    if (tee.TeeLayerCount2 < 1)
        Refuse("Число элементов по толщине стенки должно быть не меньше 1", tee.TeeLayerCount2);
    if (cladding && tee.ExtraLayers < 1)
        Refuse("Число элементов по толщине плакирующего слоя должно быть не меньше 1", tee.ExtraLayers);
    if (tee.TeeLayerCount1 < 1)
        Refuse("Число элементов поперёк шва должно быть не меньше 1", tee.TeeLayerCount1);
    if (tee.TeeType == 1) {
        if (tee.TeeLayerCount4 < 1)
            Refuse("Число элементов по толщине накладки должно быть не меньше 1", tee.TeeLayerCount4);
        if (!Positive(tee.PadWidth))
            Refuse("Неверная ширина накладки", tee.PadWidth);
        if (!Positive(tee.PadThickness))
            Refuse("Неверная толщина накладки", tee.PadThickness);
    }
    if (tee.TeeType == 2 && !Positive(tee.NeckRadius))
        Refuse("Неверный радиус галтели", tee.NeckRadius);
    // With automatic meshing BuildBranchZones uses its own ratio, factor and fillet count, so the
    // tee's values matter only without it.
    if (tee.AutoMesh == 0) {
        // The layer count divides by log(q), which is 0 for a ratio of 1.
        if (!(tee.GrowthRatio > 1.0f) || !std::isfinite(tee.GrowthRatio))
            Refuse("Коэффициент роста сетки должен быть больше 1", tee.GrowthRatio);
        if (!Positive(tee.ElementSizeFactor))
            Refuse("Коэффициент первого шага сетки должен быть больше 0", tee.ElementSizeFactor);
        if (tee.TeeType == 2 && tee.NeckDivisions < 1)
            Refuse("Число элементов по галтели должно быть не меньше 1", tee.NeckDivisions);
    }
    for (int i = 0; i < 4; ++i)
        CheckSeam(tee.Seams[i], i + 1);
    // Legs of 0 leave the two toe lines of a row on each other.
    if (tee.Seams[0].SeamSize1 == 0.0f && tee.Seams[0].SeamSize2 == 0.0f)
        ThrowText("Катеты шва 1 (корень шва) равны нулю: шов не имеет толщины у внутренней поверхности");
    // At the outer surface BuildWeld leaves the branch toe on the intersection, so only the run
    // leg separates the toes there. At the root either leg is enough.
    if (tee.Seams[1].SeamSize1 == 0.0f)
        ThrowText("Катет шва 2 на магистрали равен нулю: шов не имеет толщины у наружной поверхности");
    const float psi = static_cast<float>(tee.BranchSkewAngle * 0.017453292519943295);
    // Also keeps cos(psi) of the default branch length away from 0.
    if (!std::isfinite(psi) || std::fabs(psi) >= 1.5f)
        Refuse("Неверный угол наклона ответвления", tee.BranchSkewAngle);
    // These formulas, and N below, stand in the constructor too; change both places together, or
    // the checks judge a mesh other than the one built. Rr = 100, Rb = 50 and tb = 8 give Hm = 100
    // + 2.5 * 20 = 150, and the default He without skew is 4 * 50 + 100 = 300.
    const float Hm = Rr + 2.5f * std::sqrt(Rb * tb);
    const float He = tee.TeeExtraValue2 != 0.0f ? tee.TeeExtraValue2 : 4.0f * Rb + Rr / std::cos(psi);
    if (!(He > Hm) || !std::isfinite(He))
        Refuse("Ответвление короче зоны сгущения сетки; длина", He);
    // The inner intersection lies no higher than Rri, so Rri plus the leg bounds the raised root
    // toe. It has to stay below Hm, where the graded zone ends.
    if (!(Rri + tee.Seams[0].SeamSize2 < Hm))
        Refuse("Катет шва 1 на ответвлении выходит за зону сгущения сетки", tee.Seams[0].SeamSize2);
    // The finer count is for thin branches that are wide against the run: Rr = 100, Rb = 60, tb =
    // 2 give 1.67 and 0.033, so 16. With Rb = 50 the ratio is exactly 2 and the count is 12.
    const int N = tee.AutoMesh != 0 ? (Rr / Rb < 2.0f && tb / Rb < 0.05f ? 16 : 12) : tee.CircumferentialDivisions;
    if (N < 1)
        Refuse("Число элементов на четверть окружности должно быть не меньше 1", N);
    // The run's lower zone pairs the rows; it would meet an odd count half-way.
    if (N % 2 != 0)
        ThrowText(WeldTeeRangeError);
}

// The type is owned here until it is filled in, then handed to the model; the returned pointer is
// for reference only and must not be deleted.
CElementType* AddWeldTeeType(CGridModel& model, int code, int in, int points, bool negate)
{
    auto type = std::make_unique<CElementType>(code, &model);
    type->IN1 = negate ? -in : in;
    type->IN2 = in;
    type->pointCount = points;
    CElementType* kept = type.get();
    model.AddElementType(type.release());
    return kept;
}
} // namespace

// The order matters: the input checks come first, then the sizes derived from them, then the
// checks on the patch and the run's length. Only after these are the tee's result flag written and
// the model created.
TTeeWeldBuilder::TTeeWeldBuilder(TOrvTroinik& t, int VariantIndex, const STAC_LOAD3* LoadRecord)
    : tee(t), variantIndex(VariantIndex), loadRecord(LoadRecord)
{
    CheckWeldTeeInputs(tee);
    Mesher.Init();
    heat = tee.CalcOptions.kind == AnalysisThermal;
    quadratic = true;
    cladding = tee.HasExtraLayer != 0;
    subKind = tee.TeeType;
    Rr = 0.5f * tee.RunOuterDiameter;
    tr = tee.RunWallThickness + (cladding ? tee.RunLayerThickness : 0.0f);
    Rri = Rr - tr;
    Rb = 0.5f * tee.BranchOuterDiameter;
    tb = tee.BranchWallThickness + (cladding ? tee.BranchLayerThickness : 0.0f);
    Rbi = Rb - tb;
    psi = static_cast<float>(tee.BranchSkewAngle * 0.017453292519943295);
    He_ = tee.TeeExtraValue2 != 0.0f ? tee.TeeExtraValue2 : 4.0f * Rb + Rr / std::cos(psi);
    Hm_ = Rr + 2.5f * std::sqrt(Rb * tb);
    n = tee.AutoMesh != 0 ? (Rr / Rb < 2.0f && tb / Rb < 0.05f ? 16 : 12) : tee.CircumferentialDivisions;
    // A quarter circle in 2N steps: N = 12 gives 24 steps of 3.75 degrees and 25 rows.
    dphi = static_cast<float>(HalfPi / (2.0 * n));
    // The 20-node solids need a mid-side node between corners, so each layer takes two columns.
    // Two wall layers and one cladding layer give Kw = 4, Kc = 2 and K = 6, with columns 0 to 2 in
    // the cladding.
    const int doubled = quadratic ? 2 : 1;
    Kw = tee.TeeLayerCount2 * doubled;
    Kc_ = cladding ? tee.ExtraLayers * doubled : 0;
    Kp_ = tee.TeeLayerCount4 * doubled;
    K_ = Kw + Kc_;
    thinWalls = tee.RunWallThickness / tee.RunOuterDiameter <= 0.25f &&
                tee.BranchWallThickness / tee.BranchOuterDiameter <= 0.25f;
    // The branch's own axes, tilted by psi in the plane x = 0. Without skew ez points along +y and
    // ex along +z, so phi = 0 falls into the plane x = 0 and phi = 90 degrees into z = 0, as the
    // row numbering requires.
    ez = Normalize(CVector3D(0.0f, std::cos(psi), std::sin(psi)));
    ey = CVector3D(1.0f, 0.0f, 0.0f);
    ex = CrossProduct(ey, ez);
    // Sets Hz_ and Theta_, which the following checks read.
    PatchSize();
    if (!(Theta_ < 3.1415f))
        Refuse("Зона сгущения сетки охватывает всю окружность магистрали; полуугол", Theta_);
    // The run toes must stay inside the patch the run zones fill.
    const float legs[2] = {tee.Seams[0].SeamSize1, tee.Seams[1].SeamSize1};
    const float radii[2] = {Rri, Rr}, branchRadii[2] = {Rbi, Rb};
    // Both surfaces are tested in two directions: along the run against Hz, and round it by arc
    // length. For R = 100, a branch radius of 50 and a leg of 10 the arc is 100 * asin(0.5) + 10 =
    // 62.4, so Theta must exceed 0.624.
    for (int i = 0; i < 2; ++i)
        if (!(branchRadii[i] + legs[i] < Hz_) ||
            !(radii[i] * std::asin(branchRadii[i] / radii[i]) + legs[i] < radii[i] * Theta_))
            Refuse(i == 0 ? "Катет шва 1 на магистрали выходит за зону сгущения сетки"
                          : "Катет шва 2 на магистрали выходит за зону сгущения сетки",
                   legs[i]);
    // The run end zone starts at the patch's edge Hz.
    Zr_ = tee.TeeExtraValue1 != 0.0f ? tee.TeeExtraValue1 / 2.0f : 4.0f * Rr + Rb;
    if (!(Zr_ > Hz_) || !std::isfinite(Zr_))
        Refuse("Магистраль короче зоны сгущения сетки; половина длины", Zr_);
    // The bore temperature is the tee's own, whichever load case the end loads come from.
    innerTemperature = tee.ModelLoad.TempT;
    // Without a load record the pressure is 1, which makes the pressure case a unit load.
    loadCasePressure = LoadRecord != nullptr ? LoadRecord->Pressure : 1.0f;

    // The constructor's write to the tee, kept behind the checks so that a refused tee stays as it
    // was.
    tee.GenericResults = LoadRecord != nullptr ? 1 : 0;
    model = std::make_unique<CGridModel>(static_cast<TGridDoc*>(tee.Document));
    CGridModel& m = *model;
    RunMaterial = AddTeeMaterial(m, tee.WallMaterial, false, 0.0f, false);
    // Type 2 has one material for run, branch and pad, and the pointers are then the same object.
    // Type 0 leaves PadMaterial null, and without cladding CladMaterial stays null.
    BranchMaterial = subKind != 2 ? AddTeeMaterial(m, tee.BranchMaterial, false, 0.0f, false) : RunMaterial;
    if (subKind == 1)
        PadMaterial = AddTeeMaterial(m, tee.PadMaterial, false, 0.0f, false);
    else if (subKind == 2)
        PadMaterial = RunMaterial;
    if (cladding)
        CladMaterial = AddTeeMaterial(m, tee.LayerMaterial, false, 0.0f, false);
    WeldMaterial = AddTeeMaterial(m, tee.WeldMaterial, false, 0.0f, false);
    // A thermal run has no stiffened copies, so users of RunStiffMaterial and CladStiffMaterial
    // must expect null.
    if (!heat && tee.StiffenedEnds == 1) {
        const float factor = tee.StiffeningFactor;
        RunStiffMaterial = AddTeeMaterial(m, tee.WallMaterial, true, factor, false);
        AddTeeMaterial(m, subKind == 2 ? tee.WallMaterial : tee.BranchMaterial, true, factor, false);
        if (cladding)
            CladStiffMaterial = AddTeeMaterial(m, tee.LayerMaterial, true, factor, false);
    }
    SolidNodeType = AddTeeNodeType(m, heat ? 1 : 3);
    const int last = heat ? 1 : 6;
    const bool negate = tee.CalcOptions.IntegrationSignFlag != 0;
    SolidType = AddWeldTeeType(m, 20840 + last, 333, 27, negate);
    // The wedge type exists only for type 2 with equal outer diameters; elsewhere WedgeType is
    // null.
    if (subKind == 2 && tee.RunOuterDiameter == tee.BranchOuterDiameter)
        WedgeType = AddWeldTeeType(m, 15630 + last, 53, 21, negate);

    // One row more than the steps round the quarter, and one column more than K, since both ends
    // carry nodes.
    const int rows = 2 * n + 1;
    for (CNodeGrid* grid : {&BranchEndGrid, &BranchToeGrid, &BranchFillStartGrid, &RunToeGrid, &RunZoneStartGrid,
                            &BranchZoneEndGrid, &OutlineGrid})
        grid->SetSize(rows, K_ + 1);
    IntersectionTemplate.SetSize(rows, K_ + 1);
}

// Covers the case where a stage throws before Finish has released the mesher. After a normal
// Finish this is a second release.
TTeeWeldBuilder::~TTeeWeldBuilder() { Mesher.Release(); }

// The model owns the node; the grids and plane lists hold plain pointers that are valid only while
// the model lives.
CGridNode* TTeeWeldBuilder::NewNode(const CVector3D& at)
{
    auto node = std::make_unique<CGridNode>(nullptr);
    node->SetCoords(at.x, at.y, at.z);
    node->SetNodeType(SolidNodeType);
    CGridNode* kept = node.get();
    model->AddNode(node.release());
    return kept;
}

// A wall node of a thermal run gets the bore temperature in column 0 and enters no plane list.
// Otherwise the row decides: row 0 goes to the plane x = 0 and row 2N to z = 0, and since N is at
// least 1 a node enters at most one list per call.
void TTeeWeldBuilder::Boundary(CGridNode* node, int row, int column, TEnds ends)
{
    if (heat && ends == TEnds::Wall) {
        if (column == 0)
            node->GetOrAddConstraints()->SetValue(1, innerTemperature);
        return;
    }
    if (row == 0)
        LongitudinalPlaneNodes.Append(node);
    if (row == 2 * n)
        TransversePlaneNodes.Append(node);
}

// With cladding the line bends at Pc, and each part is divided evenly. For Kc = 2 and Kw = 4,
// column 1 is halfway to Pc, column 2 is Pc itself and column 4 is halfway from Pc to P1. Without
// cladding Pc is ignored, so callers may pass anything for it.
CVector3D TTeeWeldBuilder::WallPoint(const CVector3D& P0, const CVector3D& Pc, const CVector3D& P1, int j) const
{
    if (Kc_ == 0)
        return P0 + (P1 - P0) * (static_cast<float>(j) / static_cast<float>(K_));
    if (j <= Kc_)
        return P0 + (Pc - P0) * (static_cast<float>(j) / static_cast<float>(Kc_));
    return Pc + (P1 - Pc) * (static_cast<float>(j - Kc_) / static_cast<float>(Kw));
}

// Makes one node per place and enters that same node in every grid given, which is how
// neighbouring zones come to share nodes instead of merely touching.
void TTeeWeldBuilder::WallLine(std::initializer_list<CNodeGrid*> grids, int row, const CVector3D& P0,
                               const CVector3D& Pc, const CVector3D& P1)
{
    // An odd row lies at mid-side, where a 20-node solid has no nodes in the middle of its faces,
    // so it takes every second column: for K = 4 row 0 gets five nodes and row 1 gets columns 0, 2
    // and 4.
    for (int j = 0; j <= K_; j += RowStep(row)) {
        CGridNode* node = NewNode(WallPoint(P0, Pc, P1, j));
        for (CNodeGrid* grid : grids)
            grid->At(row, j) = node;
        Boundary(node, row, j, TEnds::Wall);
    }
}

void TTeeWeldBuilder::PadLine(CNodeGrid& grid, int row, const CVector3D& from, const CVector3D& Q)
{
    // The pad's layer count is checked only for type 1. A count of 0 leaves the loop empty, so the
    // division by Kp_ is not reached.
    if (Kp_ < 0)
        ThrowText(WeldTeeRangeError);
    // Starts one step in because column 0 already has its node: with Kp = 4 an even row makes
    // columns 1 to 4, an odd one 2 and 4.
    for (int j = RowStep(row); j <= Kp_; j += RowStep(row)) {
        CGridNode* node = NewNode(from + (Q - from) * (static_cast<float>(j) / static_cast<float>(Kp_)));
        grid.At(row, j) = node;
        Boundary(node, row, j, TEnds::Planes);
    }
}

// Cylindrical coordinates about the branch axis, with h measured along that axis from the origin
// on the run's axis, not from the run's surface.
CVector3D TTeeWeldBuilder::BranchPoint(float rho, float phi, float h) const
{
    return ex * (rho * std::cos(phi)) + ey * (rho * std::sin(phi)) + ez * h;
}

// Theta is an angle round the run with its top at 90 degrees; MoveOnRun relies on this when it
// turns an arc length back into an angle.
CVector3D TTeeWeldBuilder::RunPoint(float rho, float theta, float z)
{
    CVector3D p;
    return p.SetCylindrical(rho, theta, z);
}

// Unrolls the run's surface, lengthens the way from the top point at z = 0 by `by`, and rolls it
// up again. A point at z = 30 and arc 40 is 50 away; moved by 10 it gets z = 36 and arc 48. The
// direction is kept, so a point with arc 0 stays in x = 0 and one with z = 0 stays in z = 0. The
// starting point must not be the top point itself, as its distance is a divisor.
CVector3D TTeeWeldBuilder::MoveOnRun(float R, const CVector3D& from, float by, float rho)
{
    TTeeSolidBuilder::TDeveloped d = TTeeSolidBuilder::Develop(R, from);
    const double u = d.z, v = d.u;
    // Taken before either coordinate changes, so both are scaled by the same old distance.
    const float L = static_cast<float>(std::sqrt(u * u + v * v));
    d.z = d.z + d.z / L * by;
    d.u = d.u + d.u / L * by;
    return RunPoint(rho, static_cast<float>(HalfPi - static_cast<double>(d.u) / R), d.z);
}

// Only the branch end gets nodes here. The intersection is kept as bare positions, because
// BuildWeld moves its toes off them and unused nodes would otherwise stay in the model.
void TTeeWeldBuilder::BuildBranchEnd()
{
    const double rri = Rri, rr = Rr;
    // Radii of the surface between wall and cladding. Without cladding they equal the bore radii
    // and WallPoint ignores the points made from them.
    const float Rc = Rb - tee.BranchWallThickness, Rrc = Rr - tee.RunWallThickness;
    const auto onBoth = [](double runRadius, float branchRadius, float s, float c) {
        const double a = static_cast<double>(branchRadius) * s;
        // The point has to lie on both cylinders: x and z come from the branch circle, y from the
        // run's. With run radius 100 and branch radius 50, row 0 gives (0, 100, 50) and the last
        // row (50, 86.6, 0).
        return CVector3D(branchRadius * s, std::sqrt(static_cast<float>(runRadius * runRadius - a * a)),
                         branchRadius * c);
    };
    float phi = 0.0f;
    for (int k = 0; k <= 2 * n; ++k) {
        WallLine({&BranchEndGrid}, k, BranchPoint(Rbi, phi, He_), BranchPoint(Rc, phi, He_),
                 BranchPoint(Rb, phi, He_));
        // The intersection of the untilted branch with the run.
        const float c = std::cos(phi), s = std::sin(phi);
        const CVector3D P0 = onBoth(rri, Rbi, s, c), P1 = onBoth(rr, Rb, s, c);
        const CVector3D Pc = cladding ? onBoth(Rrc, Rc, s, c) : CVector3D();
        // The same step as in WallLine. Columns 0 and K are set in every row, since K is even, and
        // those are the two BuildWeld reads.
        for (int j = 0; j <= K_; j += RowStep(k))
            IntersectionTemplate.Set(k, j, WallPoint(P0, Pc, P1, j));
        // BuildBranchZones adds up the angle in the same way, so equal rows get exactly equal
        // angles and the zones' lines don't twist.
        phi += dphi;
    }
}

// Needs the positions left by BuildBranchEnd, and makes the toe lines from which the branch and
// run zones start.
void TTeeWeldBuilder::BuildWeld()
{
    const CTrnShov* seams = tee.Seams;
    // The cladding's share of the run wall, applied along both slanted toe lines: a layer of 5 in
    // a total of 25 puts the material border at 0.2 of the line.
    const float clad = cladding ? tee.RunLayerThickness / tr : 0.0f;
    for (int k = 0; k <= 2 * n; ++k) {
        // The branch side: the root raised by the branch leg, the face toe
        // on the outer intersection.
        CVector3D P0 = IntersectionTemplate.At(k, 0) + CVector3D(0.0f, seams[0].SeamSize2, 0.0f);
        CVector3D P1 = IntersectionTemplate.At(k, K_);
        // Both grids receive the same nodes, so the weld and the branch fill are joined along this
        // line.
        WallLine({&BranchToeGrid, &BranchFillStartGrid}, k, P0, P0 + (P1 - P0) * clad, P1);
        // The run side: both toes moved away from the branch on the run.
        P0 = MoveOnRun(Rri, IntersectionTemplate.At(k, 0), seams[0].SeamSize1, Rri);
        P1 = MoveOnRun(Rr, IntersectionTemplate.At(k, K_), seams[1].SeamSize1, Rr);
        WallLine({&RunToeGrid, &RunZoneStartGrid}, k, P0, P0 + (P1 - P0) * clad, P1);
    }
    // The layers go from the run toe to the branch toe. The bulges are passed in the order of
    // seams 1, 3, 2, 4, not in record order.
    Mesher.BuildHexLayers(model.get(), RunToeGrid, BranchToeGrid, seams[0].SeamSize3, seams[2].SeamSize3,
                          seams[1].SeamSize3, seams[3].SeamSize3, tee.TeeLayerCount1, WeldMaterial->GetPosition(),
                          nullptr, 0);
}

// Runs after BuildWeld, whose toe nodes start the graded fill. The nodes at Hm end that fill and
// start the next one, which joins the two zones.
void TTeeWeldBuilder::BuildBranchZones()
{
    const float Rc = Rb - tee.BranchWallThickness;
    float phi = 0.0f;
    for (int k = 0; k <= 2 * n; ++k) {
        WallLine({&BranchZoneEndGrid}, k, BranchPoint(Rbi, phi, Hm_), BranchPoint(Rc, phi, Hm_),
                 BranchPoint(Rb, phi, Hm_));
        phi += dphi;
    }
    const float q = tee.AutoMesh != 0 ? 1.1f : tee.GrowthRatio;
    const float f = tee.AutoMesh != 0 ? 0.1f : tee.ElementSizeFactor;
    const int fillets = tee.AutoMesh != 0 ? 4 : tee.NeckDivisions;
    if (subKind == 2) {
        // The length of the quarter fillet divided by its elements, the same inside and out: a
        // radius of 20 with 4 elements gives 7.85.
        SizeInner = SizeOuter = static_cast<float>(tee.NeckRadius * 0.5f * 3.141592653589793 / fillets);
    } else {
        // Sizes follow the root of radius times wall: Rb = 50, tb = 8 and f = 0.1 give 2.0
        // outside, and a bore radius of 42 gives 1.83 inside.
        SizeOuter = f * std::sqrt(Rb * tb);
        SizeInner = f * std::sqrt(Rbi * tb);
    }
    // Saved before the fill, because the mesher gets the addresses of both sizes and SizeInner is
    // read back afterwards as the last size.
    firstOuter = SizeOuter;
    firstInner = SizeInner;
    Lz_ = 2.5f * std::sqrt(Rb * tb);
    // The number of layers growing by q that fit into Lz. With Lz = 50, a first size of 2 and q =
    // 1.1 the argument is 7 / 2.2 = 3.18, the quotient of logarithms 12.14, and the count 13. A
    // first size far above Lz makes the quotient slightly negative, which truncates to 0 and gives
    // one layer.
    const double count =
        std::trunc(std::log(((double(q) - 1.0) * Lz_ + SizeOuter) / (double(q) * SizeOuter)) / std::log(double(q))) +
        1.0;
    // Also catches NaN, and with the limit below keeps the conversion to int in range.
    if (!(count > 0.0) || !std::isfinite(count))
        nNear = 1;
    else if (count > 100000.0)
        ThrowText("Тройник: слишком много слоёв в зоне сгущения сетки");
    else
        nNear = static_cast<int>(count);

    const std::int32_t branch = BranchMaterial->GetPosition();
    // Without cladding the branch material stands in, so the mesher always gets a material number
    // for the inner columns.
    const std::int32_t clad = CladMaterial != nullptr ? CladMaterial->GetPosition() : branch;
    const float cladThickness = cladding ? tee.BranchLayerThickness : 0.0f;
    Mesher.FillBetweenGrids(model.get(), BranchFillStartGrid, BranchZoneEndGrid, tee.ModelForm, &SizeInner,
                            &SizeOuter, nNear, branch, clad, tb, cladThickness, Kc_, &ez, 0);

    // Has to be taken before the sizes are zeroed for the even zone.
    nearLastInner = SizeInner;
    // The bore nodes of the last row give the distance left along the branch. With 150 to go and a
    // last size of 6 the quotient is 25, and with the extra layer 26.
    const CVector3D& a = BranchZoneEndGrid.At(2 * n, 0)->coords;
    const CVector3D& b = BranchEndGrid.At(2 * n, 0)->coords;
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    const float D = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    const float layers = std::trunc(D / SizeInner + 0.5f);
    // Written so that NaN and infinity fail too, before the value is converted to int.
    if (!(layers >= 0.0f && layers < 100000.0f))
        ThrowText("Тройник: слишком много слоёв в зоне ответвления");
    nFar = static_cast<int>(layers) + 1;
    SizeInner = SizeOuter = 0.0f;
    Mesher.FillBetweenGrids(model.get(), BranchZoneEndGrid, BranchEndGrid, tee.ModelForm, &SizeInner, &SizeOuter,
                            nFar, branch, clad, tb, cladThickness, Kc_, &ez, 2);
}

// The stages can't be reordered: each takes up grids its predecessors filled. The pad stages run
// for type 1 only, before the near zone, which then starts from the pad's edge. If a stage throws,
// the builder's destructor frees the model; at the end release() passes it to the caller.
CGridModel* BuildTeeSolidWeldModel(TOrvTroinik& tee, int VariantIndex, const STAC_LOAD3* LoadRecord)
{
    TTeeWeldBuilder b(tee, VariantIndex, LoadRecord);
    b.BuildBranchEnd();
    b.BuildWeld();
    b.BuildBranchZones();
    b.BuildOutline();
    if (tee.TeeType == 1) {
        b.BuildPadGrids();
        b.BuildPadZone();
    }
    b.BuildNearZone();
    b.BuildLowerZone();
    b.BuildEndZone();
    return b.Finish().release();
}
