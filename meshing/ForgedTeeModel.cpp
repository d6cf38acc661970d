// The forged tee's mesh: the wall sections where the two walls start, the
// two walls up to the block faces, the bands and corners that fill the
// block out to its faces, and the two pipes beyond it.
#include "ForgedTeeModel.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodePatches.h"
#include "OrvTroinik.h"
#include "TeeModelFrame.h"
#include "TextError.h"
#include "Vector3D.h"

namespace {
constexpr double Pi = 3.141592653589793;

// Rows from..to of the grid, the same nodes.
CNodeGrid Rows(const CNodeGrid& grid, int from, int to)
{
    // Both end rows are included, and row from becomes row 0: Rows(g, 2 * n, 4 * n) gives 2n + 1
    // rows.
    CNodeGrid part(to - from + 1, grid.GetCols());
    for (int i = from; i <= to; ++i)
        for (int j = 0; j < grid.GetCols(); ++j)
            part.At(i - from, j) = grid.At(i, j);
    return part;
}

// Appends the nodes of rows fromRow..toRow; a negative toRow stands for the last row. Empty
// positions, which 20-node blocks leave at the middles of faces, are skipped. The list is not
// cleared, so calls add up, and a node on an edge shared by two grids is entered twice.
void Collect(const CNodeGrid& grid, std::vector<CGridNode*>& list, int fromRow = 0, int toRow = -1)
{
    const int last = toRow < 0 ? grid.GetRows() - 1 : toRow;
    for (int i = fromRow; i <= last; ++i)
        for (int j = 0; j < grid.GetCols(); ++j)
            if (CGridNode* node = grid.At(i, j))
                list.push_back(node);
}

// The turns are stored in the order given, with count as the running index. The calls here pass
// one or two turns.
CElementOrientation Orientation(int invert, std::initializer_list<std::pair<int, int>> turns)
{
    CElementOrientation o;
    o.invert = static_cast<std::uint8_t>(invert);
    for (const auto& [axis, count] : turns) {
        o.axis[o.count] = axis;
        o.turns[o.count] = count;
        ++o.count;
    }
    return o;
}

// Layers of a wall between a bore face and a block face: at least one.
int LayersTo(float face, float Ri, float T, float e)
{
    // What is left between the outer wall and the block face, in steps of e. With face = 150, Ri =
    // 90, T = 10 and e = 5 it is (60 - 10) / 5 = 10 layers.
    const float count = std::trunc(((face - Ri) - T) / e);
    // A thin remainder truncates to 0 and is raised to one layer. A NaN fails the comparison and
    // an infinity fails isfinite, so neither reaches the cast to int.
    return count >= 1.0f && std::isfinite(count) ? static_cast<int>(count) : 1;
}
} // namespace

// Copies the tee's input and derives the sizes from it without judging them; CheckInput does that
// before they are used to build anything.
TForgedTeeBuilder::TForgedTeeBuilder(TOrvTroinik& tee, int variantIndex, const STAC_LOAD3* load)
    : tee(tee), variantIndex(variantIndex), load(load)
{
    heat = tee.CalcOptions.kind == AnalysisThermal;
    D = tee.RunOuterDiameter;
    T = tee.RunWallThickness;
    R = D / 2.0f;
    Ri = R - T;
    a1 = tee.TeeLength1 / 2.0f;
    a2 = tee.TeeLength2 / 2.0f;
    a3 = tee.TeeLength3 / 2.0f;
    n = tee.AutoMesh != 0 ? 12 : tee.CircumferentialDivisions;
    L = tee.TeeLayerCount2;
    // Half the number of node rows in a side band, rounded down to an even number so that the band
    // starts and ends on element corners. For an even n it is n itself.
    k = 2 * (n / 2);
    // A quarter circle has n elements and thus 2n steps between node rows, since each element also
    // has a middle node. For n = 12 the step is 90 / 24 = 3.75 degrees.
    dphi = static_cast<float>(Pi / 2.0 / (2.0 * n));
}

// Works on the fields set by the constructor and throws on the first bad one. Build calls it ahead
// of Setup, so a refusal leaves no model behind and the tee's loading flag unchanged.
void TForgedTeeBuilder::CheckInput() const
{
    // The comparisons are negated so that a NaN is refused too. T < R keeps the bore radius Ri
    // above zero.
    if (!(T > 0.0f) || !(T < R) || !std::isfinite(D))
        ThrowText("Тройник: неверные диаметр или толщина стенки кованого тройника");
    // With an even n, k equals n and the block's edges fall on node rows at 45 degrees to the
    // flank. For n = 12 the flank is row 24 and the edges are rows 12 and 36.
    if (n < 2 || n % 2 != 0)
        ThrowText("Тройник: число элементов по четверти окружности кованого тройника должно быть четным");
    if (L < 1)
        ThrowText("Тройник: неверное число слоев по толщине стенки");
    // The mesh grows with n squared times L: past these counts it would not
    // fit in memory.
    if (n > 1000)
        ThrowText("Тройник: число элементов по четверти окружности кованого тройника больше 1000");
    if (L > 100)
        ThrowText("Тройник: число слоев по толщине стенки кованого тройника больше 100");
    // Each half length has to reach beyond the outer radius, or the bands between wall and block
    // face would have no depth. Infinity passes the first test, hence the second.
    for (const float a : {a1, a2, a3})
        if (!(a > R) || !std::isfinite(a))
            ThrowText("Тройник: размеры поковки должны быть больше наружного диаметра трубы");
}

// Makes the empty model, its materials and its node and element types. It divides by L, so
// CheckInput has to run first, and the later steps need the types and layer counts set here.
void TForgedTeeBuilder::Setup()
{
    // The radial size of one wall layer, used also as the target size of the layers out to the
    // block faces.
    e = T / static_cast<float>(L);
    Nz = LayersTo(a3, Ri, T, e);
    Ny = LayersTo(a2, Ri, T, e);
    Nb = LayersTo(a1, Ri, T, e);
    // The model stays in owned until Build releases it, so an error thrown in any later step frees
    // it with everything added so far. The plain pointer is for use meanwhile.
    owned = std::make_unique<CGridModel>(static_cast<TGridDoc*>(tee.Document));
    model = owned.get();
    material = AddTeeMaterial(*model, tee.WallMaterial, false, 0.0f, false);
    if (!heat && tee.StiffenedEnds == 1) {
        stiffMaterial = AddTeeMaterial(*model, tee.WallMaterial, true, tee.StiffeningFactor, false);
        stiffMaterial->colour = tee.BranchMaterial.colour;
    }
    nodeType = AddTeeNodeType(*model, heat ? 1 : 3);
    auto type = std::make_unique<CElementType>(heat ? 20841 : 20846, model);
    type->IN1 = tee.CalcOptions.IntegrationSignFlag != 0 ? -333 : 333;
    type->IN2 = 333;
    type->pointCount = 27;
    type->KMAT = material->GetPosition();
    // Kept before release hands the type over, because the block builders and Build still need it.
    hexType = type.get();
    model->AddElementType(type.release());
}

// Places the bore and outer nodes of three sections and then fills the wall between them. The same
// row number means the same place round the bore in each section, which lets BuildRegions join
// them row by row.
void TForgedTeeBuilder::BuildSections()
{
    const int cols = 2 * L + 1, last = 2 * L;
    // Rows 0..2n follow the line where the two cylinders meet, from the top (x = 0) to the flank
    // (z = 0). Rows 2n + 1..4n go on round the lower quarter of the run in the plane z = 0.
    baseSection.SetSize(4 * n + 1, cols);
    branchEndSection.SetSize(2 * n + 1, cols);
    runEndSection.SetSize(4 * n + 1, cols);
    const auto node = [&](float x, float y, float z) { return MakePatchNode(nodeType, CVector3D(x, y, z)); };
    float phi = 0.0f;
    for (int i = 0; i <= 2 * n; ++i, phi += dphi) {
        const float c = std::cos(phi), s = std::sin(phi);
        // The point lies on both cylinders, x² + y² = Ri² and x² + z² = Ri², so y equals z. With
        // Ri = 90 and phi = 30 degrees it is (45, 77.9, 77.9).
        baseSection.At(i, 0) = node(Ri * s, std::sqrt(Ri * Ri - (Ri * s) * (Ri * s)), Ri * c);
        branchEndSection.At(i, 0) = node(Ri * s, a2, Ri * c);
        baseSection.At(i, last) = node(R * s, std::sqrt(R * R - (R * s) * (R * s)), R * c);
        branchEndSection.At(i, last) = node(R * s, a2, R * c);
    }
    for (int i = 0; i <= 2 * n; ++i)
        for (const int j : {0, last}) {
            // The end of the run wall takes x and y from the base node, so the wall's lines run
            // parallel to z.
            const CVector3D p = baseSection.At(i, j)->coords;
            runEndSection.At(i, j) = node(p.x, p.y, a3);
        }
    // Starts one step on, because row 2n, the flank point at theta = 0, was already made by the
    // loops above.
    float theta = dphi;
    for (int i = 2 * n + 1; i <= 4 * n; ++i, theta += dphi) {
        const float c = std::cos(theta), s = std::sin(theta);
        runEndSection.At(i, 0) = node(Ri * c, -Ri * s, a3);
        baseSection.At(i, 0) = node(Ri * c, -Ri * s, 0.0f);
        runEndSection.At(i, last) = node(R * c, -R * s, a3);
        baseSection.At(i, last) = node(R * c, -R * s, 0.0f);
    }
    for (CNodeGrid* grid : {&baseSection, &branchEndSection, &runEndSection}) {
        // The first and last rows are filled right across the wall before FillGridRows is called;
        // the rows between them have just their bore and outer nodes at that point.
        for (const int i : {0, grid->GetRows() - 1}) {
            CNodeLine line;
            line.Resize(cols);
            line.At(0) = grid->At(i, 0);
            line.At(last) = grid->At(i, last);
            FillNodeLine(line, 1, nodeType);
            for (int j = 1; j < last; ++j)
                grid->At(i, j) = line.At(j);
        }
        FillGridRows(*grid, nodeType);
    }
    // These rows lie in z = 0. Throughout, lastPlaneNodes gathers the nodes of the symmetry plane
    // z = 0 and firstPlaneNodes those of x = 0.
    Collect(Rows(baseSection, 2 * n, 4 * n), lastPlaneNodes);
}

// Builds nine blocks in an order that matters: each later block takes over face grids of earlier
// ones, so neighbours share nodes instead of having two sets in one place. The node and face lists
// fill up on the way.
void TForgedTeeBuilder::BuildRegions()
{
    const int top = 2 * Nb;
    // 1: the branch wall from the line where the bores meet to y = a2.
    CNodeGrid branchBore, branchOuter, branchRow0, branchLastRow;
    BuildLayeredBlock(Rows(baseSection, 0, 2 * n), branchEndSection, Ny, nodeType, hexType,
                      Orientation(1, {{1, 3}, {2, 1}}), {&branchBore, &branchOuter, &branchRow0, &branchLastRow},
                      {nullptr, nullptr, &boreFaces, nullptr, nullptr, nullptr});
    Collect(branchBore, boreNodes);
    Collect(branchRow0, firstPlaneNodes);
    Collect(branchLastRow, lastPlaneNodes);

    // 2: the run wall from there (and from z = 0 under the flank) to z = a3.
    CNodeGrid runBore, runOuter, runRow0, runLastRow;
    // Starts from the same baseSection whose upper rows began the branch wall, which joins the two
    // walls along the line where they meet.
    BuildLayeredBlock(baseSection, runEndSection, Nz, nodeType, hexType, Orientation(0, {{1, 3}}),
                      {&runBore, &runOuter, &runRow0, &runLastRow},
                      {nullptr, nullptr, &boreFaces, nullptr, nullptr, nullptr});
    Collect(runBore, boreNodes);
    Collect(runRow0, firstPlaneNodes);
    // Row 4n is the bottom of the run, where x is 0 again, so both edge rows belong to the plane x
    // = 0.
    Collect(runLastRow, firstPlaneNodes);

    // The outer nodes of the rows given, projected on a block face.
    const auto project = [&](const CNodeGrid& from, bool toSide, CNodeGrid& onto, const CNodeGrid* firstColumn) {
        onto.SetSize(from.GetRows(), from.GetCols());
        for (int i = 0; i < from.GetRows(); ++i)
            for (int j = 0; j < from.GetCols(); ++j) {
                // With a first column given, the nodes at the far side of that grid are reused
                // here. New ones would lie in the same place and leave the two bands unconnected.
                if (j == 0 && firstColumn != nullptr) {
                    onto.At(i, 0) = firstColumn->At(i, firstColumn->GetCols() - 1);
                    continue;
                }
                // Empty positions stay empty, so the projected grid has the same pattern of middle
                // nodes as the wall it came from.
                if (const CGridNode* node = from.At(i, j)) {
                    const CVector3D p = node->coords;
                    onto.At(i, j) = MakePatchNode(nodeType, toSide ? CVector3D(a1, p.y, p.z) : CVector3D(p.x, -a2, p.z));
                }
            }
    };

    // 3: the run's side band round the flank out to x = a1.
    const CNodeGrid sideInner = Rows(runOuter, 2 * n - k, 2 * n + k);
    CNodeGrid sideOuter, sideColumn0, sideLastColumn, sideRow0, sideLastRow;
    project(sideInner, true, sideOuter, nullptr);
    BuildLayeredBlock(sideInner, sideOuter, Nb, nodeType, hexType, Orientation(1, {{1, 1}, {3, 3}}),
                      {&sideColumn0, &sideLastColumn, &sideRow0, &sideLastRow},
                      {nullptr, &outerFaces4, nullptr, nullptr, &outerFaces3, nullptr});
    // Rows k..2k match base rows 2n..2n + k, which start at z = 0. Rows 0..k start on the line
    // where the walls meet and serve as the joint with the branch's band.
    Collect(sideColumn0, lastPlaneNodes, k, 2 * k);

    // 4: the branch's side band, on the run band's face in the line where
    // the walls meet.
    const CNodeGrid bandInner = Rows(branchOuter, 2 * n - k, 2 * n);
    CNodeGrid shared = Rows(sideColumn0, 0, k);
    // Marks the nodes as existing ones to build on: the grid goes into the slot that the other
    // calls use to receive a new face.
    shared.given = 1;
    CNodeGrid bandOuter, bandLastColumn, bandRow0, bandLastRow;
    project(bandInner, true, bandOuter, &shared);
    BuildLayeredBlock(bandInner, bandOuter, Nb, nodeType, hexType, Orientation(0, {{1, 3}, {3, 1}}),
                      {&shared, &bandLastColumn, &bandRow0, &bandLastRow},
                      {nullptr, &outerFaces4, nullptr, nullptr, &outerFaces2, nullptr});
    Collect(bandLastRow, lastPlaneNodes);

    // 5: the upper corner over the run and before the branch, closed by the
    // faces y = a2 and z = a3.
    {
        // Positions along x: the wall rows from the top to the band, then two steps for each band
        // layer. With n = 12 and Nb = 4 there are 12 + 8 + 1 = 21.
        const int along = (2 * n - k) + top + 1;
        CNodeLine edge;
        edge.Resize(along);
        float x = 0.0f;
        for (int j = 0; j < along; ++j) {
            if (j <= 2 * n - k)
                x = baseSection.At(j, 2 * L)->coords.x;
            else
                x += (a1 - baseSection.At(2 * n - k, 2 * L)->coords.x) / static_cast<float>(top);
            // Over the wall x follows the outer nodes, and over the band it goes in equal steps.
            // With R = 100, a1 = 150, n = 12 and Nb = 4 it reaches 70.7 at j = 12 and then grows
            // by 9.9. The last x is set to a1 itself, so that summed rounding cannot shift the
            // block's edge.
            edge.At(j) = MakePatchNode(nodeType, CVector3D(j == along - 1 ? a1 : x, a2, a3));
        }
        const auto face = [&](const CNodeGrid& wall, const CNodeGrid& band) {
            CNodeGrid grid(along, wall.GetCols());
            // Joins a wall's outer face and the adjoining band's edge row into one face along x.
            // The band's row is indexed the other way round, by p first. At j = 2n - k both hold
            // the joint, and the wall's node is taken.
            for (int j = 0; j < along; ++j)
                for (int p = 0; p < wall.GetCols(); ++p)
                    grid.At(j, p) = j <= 2 * n - k ? wall.At(j, p) : band.At(p, j - (2 * n - k));
            grid.Transpose();
            return grid;
        };
        const CNodeGrid runFace = face(runOuter, sideRow0), branchFace = face(branchOuter, bandRow0);
        CNodeGrid start;
        BuildCornerBlock(runFace, branchFace, edge, nodeType, hexType, Orientation(1, {{2, 1}, {3, 2}}),
                         {nullptr, nullptr, &start, nullptr},
                         {nullptr, &outerFaces4, nullptr, nullptr, &outerFaces2, &outerFaces3});
        Collect(start, firstPlaneNodes);
    }

    // 6: the band under the run out to y = -a2.
    const CNodeGrid bottomInner = Rows(runOuter, 2 * n + k, 4 * n);
    CNodeGrid bottomOuter, bottomColumn0, bottomLastColumn, bottomRow0, bottomLastRow;
    project(bottomInner, false, bottomOuter, nullptr);
    // The band has Nb layers, as the side bands do, although its depth is set by a2.
    BuildLayeredBlock(bottomInner, bottomOuter, Nb, nodeType, hexType, Orientation(1, {{3, 3}}),
                      {&bottomColumn0, &bottomLastColumn, &bottomRow0, &bottomLastRow},
                      {nullptr, &outerFaces2, nullptr, nullptr, &outerFaces3, nullptr});
    Collect(bottomColumn0, lastPlaneNodes);
    Collect(bottomLastRow, firstPlaneNodes);

    // 7: the lower corner between the side band and the bottom band.
    {
        CNodeLine edge;
        edge.Resize(2 * Nz + 1);
        for (int p = 0; p <= 2 * Nz; ++p) {
            // Column top is the band's outermost one, on y = -a2. The edge takes its z values from
            // there, so an empty position stops the build.
            const CGridNode* below = bottomRow0.At(p, top);
            if (below == nullptr)
                ThrowText("Индекс вне диапазона");
            edge.At(p) = MakePatchNode(nodeType, CVector3D(a1, -a2, below->coords.z));
        }
        // Copies are turned so that the columns run along z and match the edge's 2Nz + 1 nodes.
        CNodeGrid sideFace(sideLastRow), bottomFace(bottomRow0);
        sideFace.Transpose();
        bottomFace.Transpose();
        CNodeGrid start;
        BuildCornerBlock(sideFace, bottomFace, edge, nodeType, hexType, Orientation(1, {{2, 1}, {3, 2}}),
                         {nullptr, nullptr, &start, nullptr},
                         {nullptr, &outerFaces4, nullptr, nullptr, &outerFaces2, &outerFaces3});
        Collect(start, lastPlaneNodes);
    }

    // 8, 9: the straight pipes, graded from the wall's element size to
    // about the bore radius over 4D.
    CNodeGrid pipeBore, pipeRow0, pipeLastRow;
    // The first step is 2T / 2L, which equals e: with T = 10 and L = 2 it is 20 / 4 = 5. The call
    // moves the section on to the pipe's far end, so the block's wall, which needs it at y = a2,
    // has to be built before.
    BuildExtrudedBlock(branchEndSection, CVector3D(0.0f, 4.0f * D, 0.0f), (T + T) / static_cast<float>(2 * L), Ri,
                       nodeType, hexType, Orientation(1, {{1, 3}, {2, 1}}), {&pipeBore, nullptr, &pipeRow0, &pipeLastRow},
                       {nullptr, nullptr, &boreFaces, nullptr, &outerFaces2, nullptr});
    Collect(pipeBore, boreNodes);
    Collect(pipeRow0, firstPlaneNodes);
    Collect(pipeLastRow, lastPlaneNodes);
    BuildExtrudedBlock(runEndSection, CVector3D(0.0f, 0.0f, 4.0f * D), (T + T) / static_cast<float>(2 * L), Ri,
                       nodeType, hexType, Orientation(0, {{1, 1}, {1, 2}}), {&pipeBore, nullptr, &pipeRow0, &pipeLastRow},
                       {nullptr, nullptr, &boreFaces, nullptr, &outerFaces2, nullptr});
    Collect(pipeBore, boreNodes);
    Collect(pipeRow0, firstPlaneNodes);
    Collect(pipeLastRow, firstPlaneNodes);
}

// Runs the steps in the one order that works: check, setup, sections, regions, numbering, loads.
CGridModel* TForgedTeeBuilder::Build()
{
    CheckInput();
    tee.FullLoading = load != nullptr ? 1 : 0;
    Setup();
    BuildSections();
    BuildRegions();
    // The type refers to the wall material while the blocks are built; the reference is cleared
    // once they are done.
    hexType->KMAT = 0;
    model->outputMode.KDSP = -1;
    model->LinkAndNumber();
    // Just the stress model with variantIndex -1 is left bare; a heat model gets its loads with
    // any index. Loads come after numbering.
    if (variantIndex != -1 || heat)
        ApplyLoads();
    // From here on the caller owns the model.
    return owned.release();
}

// The builder lives for this call alone; if Build throws, its destructor frees the unfinished
// model.
CGridModel* BuildForgedTeeModel(TOrvTroinik& tee, int variantIndex, const STAC_LOAD3* load)
{
    TForgedTeeBuilder builder(tee, variantIndex, load);
    return builder.Build();
}
