// The welded solid quarter tee's layer solids of the run and pad zones, the
// run wall's node lines of those zones, and a padded tee's pad zone: the
// run wall under the pad and the pad, graded from the run-side weld toe to
// the pad's edge.
#include <cmath>
#include <memory>

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "ElementAttachList.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "TeeSolidModel.h"
#include "TeeSolidWeldModel.h"
#include "TextError.h"

namespace {
// A corner of a layer solid: the grid (Prev, Mid, Next) and the row offset
// from the block's first row.
enum TRole { P, M, X };
struct TCorner {
    TRole grid;
    int row;
};

// Q1..Q8: the four corners in loop order, then the mid-edge places.
constexpr TCorner AcrossLoop[8] = {{X, 0}, {X, 2}, {P, 2}, {P, 0}, {X, 1}, {M, 2}, {P, 1}, {M, 0}};
// This is the same cycle as AcrossLoop, in the same direction, but started one corner earlier at
// Prev's first row, so only the local numbering of the element turns by one place.
constexpr TCorner AlongLoop[8] = {{P, 0}, {X, 0}, {X, 2}, {P, 2}, {M, 0}, {X, 1}, {M, 2}, {P, 1}};

// Tells AddLayerSolids how to treat one family. FamilyRules is indexed by the numeric value of
// TFamily, so its rows must stay in the order of that enumeration.
struct TFamilyRule {
    const TCorner* loop;
    bool pad;  // the pad's columns and material, flag word 1
    bool film; // the outer face's film in the thermal variant
    bool end;  // the run end's layer flags and stiffened last layer
};

// Under the pad the run wall's outer face is covered: no film there.
constexpr TFamilyRule FamilyRules[5] = {
    {AcrossLoop, false, false, false}, // run wall under the pad
    {AcrossLoop, true, true, false},   // pad
    {AcrossLoop, false, true, false},  // run near zone
    {AlongLoop, false, true, false},   // run to the bottom line
    {AcrossLoop, false, true, true},   // run end zone
};

// Averages in the developed surface, so a point placed from the result lies on the cylinder and
// not on the chord between the two points.
TTeeSolidBuilder::TDeveloped Mean(const TTeeSolidBuilder::TDeveloped& a, const TTeeSolidBuilder::TDeveloped& b)
{
    TTeeSolidBuilder::TDeveloped d;
    d.z = 0.5f * (a.z + b.z);
    d.u = 0.5f * (a.u + b.u);
    return d;
}

float Apart(const TTeeSolidBuilder::TDeveloped& a, const TTeeSolidBuilder::TDeveloped& b)
{
    const double dz = double(b.z) - a.z, du = double(b.u) - a.u;
    return static_cast<float>(std::sqrt(dz * dz + du * du));
}

// A grid can have empty places, since mid layers are filled at even rows and columns only. A
// missing node throws here instead of being dereferenced.
const CVector3D& At(const CNodeGrid& grid, int row, int col)
{
    const CGridNode* node = grid.At(row, col);
    if (node == nullptr)
        ThrowText(WeldTeeRangeError);
    return node->coords;
}
} // namespace

float& TTeeWeldBuilder::Cell(std::vector<float>& values, int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= values.size())
        ThrowText(WeldTeeRangeError);
    return values[static_cast<std::size_t>(row)];
}

// Copies node pointers, so both grids then refer to the same nodes and solids built from either
// grid are joined along this row.
void TTeeWeldBuilder::CopyRow(CNodeGrid& to, int toRow, const CNodeGrid& from, int fromRow)
{
    if (from.GetCols() != to.GetCols())
        ThrowText(WeldTeeRangeError);
    for (int j = 0; j < from.GetCols(); ++j)
        to.At(toRow, j) = from.At(fromRow, j);
}

// Lays one row of nodes from the inner point P0 to the outer point P1 and records their boundary
// conditions by the kind of row. A positive step overrides RowStep; mid layers pass 2 to fill even
// columns only. Patch rows leave their conditions to Boundary, and the other kinds use lastRow to
// recognise the row that closes the zone.
void TTeeWeldBuilder::RunLine(CNodeGrid& grid, int row, const CVector3D& P0, const CVector3D& P1, int step,
                              TRunRows rows, int lastRow)
{
    const float clad = cladding ? tee.RunLayerThickness / tr : 0.0f;
    const CVector3D Pc = P0 + (P1 - P0) * clad;
    const int s = step > 0 ? step : RowStep(row);
    for (int j = 0; j <= K_; j += s) {
        CGridNode* node = NewNode(WallPoint(P0, Pc, P1, j));
        grid.At(row, j) = node;
        if (rows == TRunRows::Patch) {
            Boundary(node, row, j, TEnds::Wall);
            continue;
        }
        // The bottom line lies in x = 0 in either variant.
        if (rows == TRunRows::Bottom)
            LongitudinalPlaneNodes.Append(node);
        // The thermal variant fixes only the inner column's temperature. Otherwise End rows join
        // the longitudinal plane at both ends of the half ring, while Lower and Bottom rows join
        // the transverse plane at lastRow. The last row of the bottom line therefore belongs to
        // both plane sets.
        if (heat) {
            if (j == 0)
                node->GetOrAddConstraints()->SetValue(1, innerTemperature);
        } else if (rows == TRunRows::End) {
            if (row == 0 || row == lastRow)
                LongitudinalPlaneNodes.Append(node);
        } else if (row == lastRow) {
            TransversePlaneNodes.Append(node);
        }
    }
}

// Spaces the nodes evenly from A under the pad to B on its outer face. A bonded node is reused at
// column 0, which ties the pad to the run wall; RunLine has already given it its conditions, so
// Boundary is skipped for it. With a null pointer the pad gets its own node there.
void TTeeWeldBuilder::PadLayerLine(CNodeGrid& grid, int row, const CVector3D& A, const CVector3D& B, int step,
                                   CGridNode* bonded)
{
    if (Kp_ < 1)
        ThrowText(WeldTeeRangeError);
    const int s = step > 0 ? step : RowStep(row);
    for (int j = 0; j <= Kp_; j += s) {
        if (j == 0 && bonded != nullptr) {
            grid.At(row, 0) = bonded;
            continue;
        }
        CGridNode* node = NewNode(A + (B - A) * (static_cast<float>(j) / static_cast<float>(Kp_)));
        grid.At(row, j) = node;
        Boundary(node, row, j, TEnds::Planes);
    }
}

// Builds 20-node solids between the node surfaces Prev and Next, each spanning two rows and two
// columns. Mid is read at even row offsets and at columns c and c + 2 only, which is why its lines
// may be laid with step 2 on every second row. The row span and the column count W must be even
// for the solids to fill the zone.
void TTeeWeldBuilder::AddLayerSolids(TFamily family, const CNodeGrid& Prev, const CNodeGrid& Mid,
                                     const CNodeGrid& Next, int firstRow, int lastRow, int layer, int layers)
{
    const TFamilyRule& rule = FamilyRules[static_cast<int>(family)];
    const CNodeGrid* grids[3] = {&Prev, &Mid, &Next};
    const int W = rule.pad ? Kp_ : K_;
    const int s = 2;
    const int m = MidColumn() / s;
    const bool oddWall = tee.TeeLayerCount2 % 2 != 0;
    const bool stiff = rule.end && layer == layers && !heat && tee.StiffenedEnds == 1;
    for (int r = firstRow; r + 2 <= lastRow; r += 2)
        for (int c = 0; c < W; c += s) {
            // Places 0-3 are the corners at column c and 4-7 those at c + 2, with 8-11 halfway
            // between them through the wall. Places 12-15 and 16-19 are the loop's mid-edge nodes
            // at c and c + 2. Changing this order would change the element's shape.
            CGridNode* nodes[20];
            for (int q = 0; q < 4; ++q) {
                const CNodeGrid& g = *grids[rule.loop[q].grid];
                const int row = r + rule.loop[q].row;
                nodes[q] = g.At(row, c);
                nodes[4 + q] = g.At(row, c + 2);
                nodes[8 + q] = g.At(row, c + 1);
                const CNodeGrid& h = *grids[rule.loop[q + 4].grid];
                const int midRow = r + rule.loop[q + 4].row;
                nodes[12 + q] = h.At(midRow, c);
                nodes[16 + q] = h.At(midRow, c + 2);
            }
            std::unique_ptr<CBaseFE> element(NewSolidOnNodes(20, nodes));
            CMaterialIso* material = PadMaterial;
            std::int32_t flags = 1;
            if (!rule.pad) {
                const bool inClad = c < Kc_;
                material = inClad ? CladMaterial : RunMaterial;
                if (stiff)
                    material = inClad ? CladStiffMaterial : RunStiffMaterial;
                // Flag 1 is kept only up to layer layers - 2. With five layers, layers 1 to 3 keep
                // it and 4 and 5 start from 0; with two or fewer, none keeps it. The bits below
                // are added either way.
                if (rule.end && !(layer >= 1 && layer <= layers - 2))
                    flags = 0;
                const int e = c / s;
                // An odd layer count marks the single element m through the wall, an even one
                // marks the pair m - 1 and m with separate bits.
                if (oddWall) {
                    if (e == m)
                        flags |= 2;
                } else {
                    if (e == m - 1)
                        flags |= 4;
                    if (e == m)
                        flags |= 8;
                }
                if (c == 0)
                    flags |= 0x2000;
            }
            // Thrown while the unique_ptr still owns the element, so it is freed and never reaches
            // the model.
            if (material == nullptr)
                ThrowText(WeldTeeRangeError);
            element->SetMaterial(material);
            element->SetFlags(flags);
            CBaseFE* kept = element.get();
            model->AddElement(element.release());
            kept->SetElementType(SolidType);
            // Only the outermost element of each column run satisfies c + s >= W, so a film record
            // is added once per strip, on the outer side.
            if (heat && rule.film && c + s >= W) {
                CWinklerFace* face = AddFaceRecord(*kept, 2);
                face->values[0] = tee.WinklerValue1;
                face->values[1] = tee.WinklerValue2;
            }
        }
}

// Marches the run wall and the pad together from the toe to the wall under the pad's edge.
// RunToeGrid, PadStartGrid, RunZoneStartGrid and PadEdgeGrid must be filled beforehand. The step
// and ratio vectors are left at their final values because BuildNearZone continues the grading
// from row 0.
void TTeeWeldBuilder::BuildPadZone()
{
    using TDev = TTeeSolidBuilder::TDeveloped;
    const auto Develop = TTeeSolidBuilder::Develop;
    CVector3D (*const Place)(float, float, const TDev&) = &TTeeSolidBuilder::Place; // the static one, not the placing member
    const int rows = 2 * n + 1;
    const float q = tee.AutoMesh != 0 ? 1.1f : tee.GrowthRatio;
    const float f = tee.AutoMesh != 0 ? 0.1f : tee.ElementSizeFactor;
    const float Rp = Rr + tee.PadThickness;
    const float hOut = f * std::sqrt(Rr * tr), hIn = f * std::sqrt(tr * Rri);
    // Solves the geometric sum hOut * (q^N - 1) / (q - 1) = PadWidth for N. The extra q in the
    // divisor takes one from the exponent, and the 1.0 puts it back after truncation. For q = 1.1,
    // PadWidth = 100 and hOut = 5, the logarithms give 10.5, so there are 11 layers.
    const double count =
        std::trunc(std::log(((double(q) - 1.0) * tee.PadWidth + hOut) / (double(q) * hOut)) / std::log(double(q))) +
        1.0;
    if (count > 100000.0)
        ThrowText("Тройник: слишком много слоёв в зоне накладки");
    // The negated test also catches NaN, which a growth ratio of exactly 1 produces as 0 / 0; such
    // a zone gets one layer.
    padLayers = !(count >= 1.0) || !std::isfinite(count) ? 1 : static_cast<int>(count);
    const int L = padLayers;

    // The run wall starts at the run-side weld toe, so the widths are
    // measured from there to the wall under the pad's edge.
    const CNodeGrid& start = RunToeGrid;
    StepInner.assign(rows, 0.0f);
    StepOuter.assign(rows, 0.0f);
    RatioInner.assign(rows, 0.0f);
    RatioOuter.assign(rows, 0.0f);
    std::vector<float> dIn(rows), dOut(rows);
    for (int k = 0; k < rows; ++k) {
        dOut[k] = Apart(Develop(Rr, At(start, k, K_)), Develop(Rr, At(RunZoneStartGrid, k, K_)));
        dIn[k] = Apart(Develop(Rri, At(start, k, 0)), Develop(Rri, At(RunZoneStartGrid, k, 0)));
        // Rows differ in length but share the layer count and the first width, so each row needs a
        // ratio of its own.
        Cell(RatioOuter, k) = SolveGeometricRatio(L, hOut, dOut[k]);
        Cell(StepOuter, k) = hOut;
        Cell(RatioInner, k) = SolveGeometricRatio(L, hIn, dIn[k]);
        Cell(StepInner, k) = hIn;
    }
    const bool bonded = tee.ReinforcementOption == 1;
    PrevLayer = start;
    PrevPadLayer = PadStartGrid;
    for (int j = 1; j <= L; ++j) {
        // The last layer takes the finished grids instead of marching to them, so the zone ends
        // exactly on existing nodes and rounding leaves no gap.
        if (j == L) {
            NextLayer = RunZoneStartGrid;
            NextPadLayer = PadEdgeGrid;
        } else {
            NextLayer.SetSize(rows, K_ + 1);
            NextPadLayer.SetSize(rows, Kp_ + 1);
            for (int k = 0; k < rows; ++k) {
                const CVector3D P1 = Place(Rr, Rr,
                                           TTeeSolidBuilder::March(Rr, At(start, k, K_), At(RunZoneStartGrid, k, K_),
                                                                   At(PrevLayer, k, K_), Cell(StepOuter, k)));
                // The inner step is the outer one scaled by the row lengths, so both faces cover
                // the same fraction of their paths: with dOut = 100 and dIn = 90, an outer step of
                // 10 gives 9 inside.
                const float w = Cell(StepOuter, k) * dIn[k] / dOut[k];
                const CVector3D P0 = Place(
                    Rri, Rri,
                    TTeeSolidBuilder::March(Rri, At(start, k, 0), At(RunZoneStartGrid, k, 0), At(PrevLayer, k, 0), w));
                RunLine(NextLayer, k, P0, P1, 0, TRunRows::Patch, 2 * n);
                PadLayerLine(NextPadLayer, k, P1, Place(Rp, Rr, Develop(Rr, P1)), 0,
                             bonded ? NextLayer.At(k, K_) : nullptr);
                // Advanced only after use and not in the last layer, so the loop ends with h *
                // q^(L-1). For L = 4, h = 5 and q = 1.2 that is 8.64, and dividing by q gives the
                // third width, 7.2.
                Cell(StepInner, k) *= Cell(RatioInner, k);
                Cell(StepOuter, k) *= Cell(RatioOuter, k);
            }
        }
        MidLayer.SetSize(rows, K_ + 1);
        MidPadLayer.SetSize(rows, Kp_ + 1);
        for (int k = 0; k < rows; k += 2) {
            const TDev inner = Mean(Develop(Rri, At(PrevLayer, k, 0)), Develop(Rri, At(NextLayer, k, 0)));
            const TDev outer = Mean(Develop(Rr, At(PrevLayer, k, K_)), Develop(Rr, At(NextLayer, k, K_)));
            RunLine(MidLayer, k, Place(Rri, Rri, inner), Place(Rr, Rr, outer), 2, TRunRows::Patch, 2 * n);
            const TDev bottom = Mean(Develop(Rr, At(PrevPadLayer, k, 0)), Develop(Rr, At(NextPadLayer, k, 0)));
            const TDev top = Mean(Develop(Rp, At(PrevPadLayer, k, Kp_)), Develop(Rp, At(NextPadLayer, k, Kp_)));
            // The run wall's mid line of this row must already exist, because a bonded pad takes
            // its outer node.
            PadLayerLine(MidPadLayer, k, Place(Rr, Rr, bottom), Place(Rp, Rp, top), 2,
                         bonded ? MidLayer.At(k, K_) : nullptr);
        }
        for (int r = 0; r + 2 <= 2 * n; r += 2) {
            AddLayerSolids(TFamily::UnderPad, PrevLayer, MidLayer, NextLayer, r, r + 2);
            AddLayerSolids(TFamily::Pad, PrevPadLayer, MidPadLayer, NextPadLayer, r, r + 2);
        }
        PrevLayer = NextLayer;
        PrevPadLayer = NextPadLayer;
    }
}
