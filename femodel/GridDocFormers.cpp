// The formers of test models: a box of solid elements on a regular grid,
// with the bottom face held and the weight as the load, or a plate of shell
// elements. The model is built
// apart and replaces the document's models only when it is complete, so a
// cancel leaves the document as it was.
#include <algorithm>
#include <cfloat>
#include <memory>
#include <vector>

#include "BeamFE.h"
#include "GridDoc.h"
#include "GridDocPorts.h"
#include "GridModel.h"
#include "GridSection.h"
#include "IPFE.h"
#include "ProgressCallback.h"
#include "SPFE.h"
#include "TextError.h"

namespace {
// Node numbers of one cell, from its eight corners: c[a][b][g] is the corner
// at x index i-1+a, y index j-1+b, z index k+g.
using TCorners = std::int32_t[2][2][2];

// What BuildBox needs to know of one element shape: the element type's code and options, how many
// elements fill a cell, and how to make and number them. The nodes function is called with e from
// 0 to perCell - 1 and must give the node order that the class from make expects.
struct TBoxFamily {
    std::int32_t code, in1, in2;
    int perCell;
    CBaseFE* (*make)();
    // The node numbers of the e-th element of the cell.
    void (*nodes)(const TCorners& c, int e, std::vector<std::int32_t>& out);
};

// The layers' corners run round the cell so that the element is not
// mirrored (a positive Jacobian): x, y and z along -xi, -eta and zeta.
void HexahedronNodes(const TCorners& c, int, std::vector<std::int32_t>& out)
{
    // Corners go in vertical pairs, lower then upper. In a box of one cell, whose nodes are
    // numbered 1 to 8, this gives 1 2 5 6 7 8 3 4.
    out = {c[0][0][0], c[0][0][1], c[1][0][0], c[1][0][1], c[1][1][0], c[1][1][1], c[0][1][0], c[0][1][1]};
}

void WedgeNodes(const TCorners& c, int e, std::vector<std::int32_t>& out)
{
    // The cell is cut by the vertical plane through corners 00 and 11. In a box of one cell the
    // wedges are 1 2 5 6 7 8 and 7 8 3 4 1 2, sharing the face 1 2 7 8.
    if (e == 0)
        out = {c[0][0][0], c[0][0][1], c[1][0][0], c[1][0][1], c[1][1][0], c[1][1][1]};
    else
        out = {c[1][1][0], c[1][1][1], c[0][1][0], c[0][1][1], c[0][0][0], c[0][0][1]};
}

void TetrahedronNodes(const TCorners& c, int e, std::vector<std::int32_t>& out)
{
    // All six tetrahedra share the diagonal D-E and each takes a sixth of the cell. Opposite faces
    // are cut along parallel diagonals, such as A-D and E-H, so neighbouring cells meet with
    // matching triangles; changing one row of the table can break that match.
    const std::int32_t A = c[0][0][0], B = c[0][0][1], C = c[0][1][0], D = c[0][1][1];
    const std::int32_t E = c[1][0][0], F = c[1][0][1], G = c[1][1][0], H = c[1][1][1];
    // Each of the six with a positive volume: node 4 on the side of the
    // face 1-2-3 that its turn points away from.
    const std::int32_t cells[6][4] = {{A, E, B, D}, {B, D, E, F}, {C, G, E, D},
                                      {G, D, H, E}, {E, D, H, F}, {A, C, E, D}};
    out.assign(cells[e], cells[e] + 4);
}

template <class T> CBaseFE* Make()
{
    // Turns a class into the plain function pointer that TBoxFamily holds; the caller owns the new
    // element.
    return new T;
}

const TBoxFamily kHexahedra{8446, 222, 222, 1, Make<CIPFE_8_6>, HexahedronNodes};
const TBoxFamily kWedges{6336, 3, 3, 2, Make<CIPFE_6_5>, WedgeNodes};
const TBoxFamily kTetrahedra{4006, 2, 2, 6, Make<CIPFE_4_4>, TetrahedronNodes};

// The opening report of a phase; a refusal throws.
void StartPhase(const char* text)
{
    if (ProgressCallback != nullptr && ProgressCallback(nullptr, text, 32767, 0) == 0)
        ThrowText("Прервано по требованию");
}

// A report inside a phase, about a hundred a phase; false when refused.
bool Advance(long long done, long long total, bool report)
{
    if (!report || ProgressCallback == nullptr || total <= 0)
        return true;
    // Totals below 100 give a step of 1 instead of a division by zero below. A total of 250 gives
    // a step of 2, hence 125 reports.
    const long long step = total / 100 > 0 ? total / 100 : 1;
    if (done % step != 0)
        return true;
    // Progress is scaled to 0..32767, so 100 of 200 is sent as 16383. The product is formed in 64
    // bits because done * 32767 soon outgrows 32.
    return ProgressCallback(nullptr, nullptr, 32767, static_cast<std::int32_t>(done * 32767 / total)) != 0;
}

class TProgressWindow {
public:
    // Ties the progress window to a scope, so it closes on a normal end, an early return and a
    // thrown cancel alike. The shell is borrowed and may be null, which shows nothing.
    explicit TProgressWindow(TGridDocShell* shell) : shell(shell)
    {
        if (shell != nullptr)
            shell->ShowProgressDialog("Выполняется");
    }
    ~TProgressWindow()
    {
        if (shell != nullptr)
            shell->CloseProgressDialog();
    }

private:
    TGridDocShell* shell;
};
} // namespace

// The finished model links, then takes the place of every model.
static void PutInPlace(TGridDoc& doc, std::unique_ptr<CGridModel> model)
{
    // Linking comes while the old models are still in place; they are deleted only after it. From
    // release on, the document owns the new model, and the views are refreshed last, when it is
    // already the active one.
    model->LinkAndNumber();
    while (doc.GetModelCount() > 0)
        doc.DeleteModel(0);
    CGridModel* added = model.release();
    doc.AddModel(added);
    doc.SetActiveModel(added);
    doc.Modified = true;
    if (doc.Shell != nullptr) {
        doc.Shell->UpdateDocumentScenes();
        doc.Shell->UpdateAllViews(36865, nullptr);
    }
}

// The material, node type and element type every former gives its model.
static void AddFormerTables(CGridModel& model, int dofs, std::int32_t code, std::int32_t in1, std::int32_t in2)
{
    // The model is new and empty, so these entries become number 1 of their tables; the builders
    // rely on that when they ask for node type 1 and element type 1 and set materialNumber to 1.
    auto* material = new CMaterialIso;
    model.AddMaterial(material);
    material->colour = 65280;
    material->properties[CMaterialIso::E] = 200000.0f;
    material->properties[CMaterialIso::NU] = 0.3f;
    material->properties[CMaterialIso::ALPHA] = 1e-5f;
    material->properties[CMaterialIso::RHO] = 7.85f;
    material->properties[CMaterialIso::CM] = 0.0f;
    material->properties[CMaterialIso::CK] = 0.0f;
    auto* nodeType = new CNodeType(&model);
    nodeType->digits[0] = dofs;
    nodeType->digits[1] = 2;
    nodeType->digits[2] = nodeType->digits[3] = nodeType->digits[4] = 0;
    model.AddNodeType(nodeType);
    auto* type = new CElementType(code, &model);
    model.AddElementType(type);
    // The point count is the one the solvers derive from the options.
    type->SetOptions(in1, in2, 0);
}

static bool BuildBox(TGridDoc& doc, const TBoxFamily& family, float lx, float ly, float lz, std::int32_t nx,
                     std::int32_t ny, std::int32_t nz)
{
    if (nx < 1 || ny < 1 || nz < 1)
        return false;
    // Checked factor by factor: three counts near INT_MAX overflow even a
    // 64-bit product.
    const long long limit = 1LL << 30;
    // Each factor is at most 2^31, so the first product is at most 2^62. Once it is known to be
    // within 2^30, multiplying by nz + 1 stays within 2^61.
    long long nodeTotal = (nx + 1LL) * (ny + 1LL);
    if (nodeTotal > limit)
        return false;
    nodeTotal *= nz + 1LL;
    if (nodeTotal > limit)
        return false;
    // The cell count is below the node count already checked, so even six elements a cell cannot
    // overflow here. The limit is still needed, since tetrahedra can outnumber the nodes and the
    // total is later cast to int.
    const long long elementTotal = static_cast<long long>(nx) * ny * nz * family.perCell;
    if (elementTotal > limit)
        return false;
    // Opened only after the counts pass, so a refused call shows no window.
    TProgressWindow window(doc.Shell);
    auto model = std::make_unique<CGridModel>(&doc);
    AddFormerTables(*model, 3, family.code, family.in1, family.in2);
    CNodeType* nodeType = model->GetNodeType(1);
    const float dx = lx / static_cast<float>(nx), dy = ly / static_cast<float>(ny), dz = lz / static_cast<float>(nz);
    const auto number = [&](int i, int j, int k) {
        // Numbers start at 1 and run fastest along z, then y, then x. With nx = 1, ny = 2 and nz =
        // 3, node (1,0,0) is (1*3 + 0)*4 + 0 + 1 = 13 and the last, (1,2,3), is 24, the node
        // total.
        return static_cast<std::int32_t>((static_cast<long long>(i) * (ny + 1) + j) * (nz + 1) + k + 1);
    };
    // Decided by the node count for both phases; a box of fewer than 100 nodes makes only the
    // phase reports.
    const bool report = nodeTotal >= 100;

    model->nodes.SetCount(static_cast<int>(nodeTotal));
    StartPhase("Формирование узлов");
    long long done = 0;
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j)
            for (int k = 0; k <= nz; ++k) {
                // A refusal here returns false, while one in StartPhase throws, so callers meet
                // both. Either way the unfinished model is freed and the document is untouched.
                if (!Advance(done++, nodeTotal, report))
                    return false;
                CGridNode* node = model->GetOrCreateNode(number(i, j, k));
                node->SetNodeType(nodeType);
                node->SetCoords(static_cast<float>(i) * dx, static_cast<float>(j) * dy, static_cast<float>(k) * dz);
            }

    // The list is given its full length first, and each element is then set at its own index.
    model->elements.SetCount(static_cast<int>(elementTotal));
    StartPhase("Формирование элементов");
    CElementType* type = model->GetElementType(1);
    done = 0;
    std::vector<std::int32_t> nodes;
    for (int i = 1; i <= nx; ++i)
        for (int j = 1; j <= ny; ++j)
            for (int k = 0; k < nz; ++k) {
                TCorners corners;
                // Here i and j count cells from 1 and k from 0, so the cell i = 1, j = 1, k = 0
                // takes grid indices 0 and 1 in every direction.
                for (int a = 0; a < 2; ++a)
                    for (int b = 0; b < 2; ++b)
                        for (int g = 0; g < 2; ++g)
                            corners[a][b][g] = number(i - 1 + a, j - 1 + b, k + g);
                for (int e = 0; e < family.perCell; ++e) {
                    if (!Advance(done, elementTotal, report))
                        return false;
                    CBaseFE* element = family.make();
                    family.nodes(corners, e, nodes);
                    element->nodeNumbers = nodes;
                    element->materialNumber = 1;
                    element->SetElementType(type);
                    element->model = model.get();
                    // Positions are 1-based while the list index is 0-based. The count runs on
                    // across cells, so the second cell of a tetrahedral box starts at element 7.
                    element->SetPosition(static_cast<int>(done) + 1);
                    model->elements.SetAt(static_cast<int>(done), element);
                    ++done;
                }
            }

    // The nodes with k = 0 form the bottom face; all three of their displacements are fixed at
    // zero.
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j) {
            CNodeDofValues* held = model->GetNode(number(i, j, 0))->GetOrAddConstraints();
            for (int d = 1; d <= 3; ++d)
                held->SetValue(d, 0.0f);
        }
    // The answer is ignored: the model is complete and can no longer be cancelled.
    if (ProgressCallback != nullptr)
        ProgressCallback(nullptr, "Готово", 32767, 0);
    // The box's load is its own weight, with the acceleration pointing down the z axis, away from
    // the top and towards the held face.
    auto* weight = new CGridLoadVariant;
    weight->weightKind = 2;
    weight->acceleration = CVector3D(0.0f, 0.0f, -9.81f);
    model->loadVariants.Append(weight);
    PutInPlace(doc, std::move(model));
    return true;
}

// Plates report every node and element; a refusal throws.
static void Report(long long done, long long total)
{
    // The division needs a total above 0, which BuildPlate ensures by refusing counts below 1.
    if (ProgressCallback != nullptr &&
        ProgressCallback(nullptr, nullptr, 32767, static_cast<std::int32_t>(done * 32767 / total)) == 0)
        ThrowText("Прервано по требованию");
}

// The thickness t goes to one of two places. With split set, each node carries two points, at -t/2
// and t/2; without it the nodes lie at z = 0 and a shell section holds t. For t = 10 that is z =
// -5 and 5, or a section of 10. Unlike the box, the plate is given no supports and no load variant
// here.
static bool BuildPlate(TGridDoc& doc, bool quads, float lx, float ly, std::int32_t nx, std::int32_t ny, float t,
                       bool split)
{
    if (nx < 1 || ny < 1)
        return false;
    const long long nodeTotal = (nx + 1LL) * (ny + 1LL);
    // Both totals fit in 64 bits even for the largest counts: twice (2^31 - 1)^2 is still under
    // 2^63.
    const long long elementTotal = static_cast<long long>(nx) * ny * (quads ? 1 : 2);
    if (nodeTotal > (1LL << 30) || elementTotal > (1LL << 30))
        return false;
    TProgressWindow window(doc.Shell);
    auto model = std::make_unique<CGridModel>(&doc);
    AddFormerTables(*model, 6, quads ? 4445 : 3335, 1, 2);
    int sectionNumber = 0;
    // Triangles take their section from the material, so their sectionNumber stays 0 and a split
    // plate stores thickness 0 there. Quads refer to a section of the model by number, and a split
    // quad plate has none.
    if (!quads) {
        auto* own = new CGridSection(CGridSection::kShell);
        own->data[CGridSection::kThickWord] = split ? 0.0f : t;
        model->GetMaterial(1)->SetOwnSection(own);
    } else if (!split) {
        auto* section = new CGridSection(CGridSection::kShell);
        section->data[CGridSection::kThickWord] = t;
        sectionNumber = model->AddSection(section);
    }
    CNodeType* nodeType = model->GetNodeType(1);
    const float dx = lx / static_cast<float>(nx), dy = ly / static_cast<float>(ny);
    // Numbers run fastest along y. With ny = 3, node (1,0) is 1*4 + 0 + 1 = 5.
    const auto number = [&](int i, int j) { return static_cast<std::int32_t>(static_cast<long long>(i) * (ny + 1) + j + 1); };

    model->nodes.SetCount(static_cast<int>(nodeTotal));
    StartPhase("Формирование узлов");
    long long done = 0;
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j) {
            Report(done++, nodeTotal);
            CGridNode* node = model->GetOrCreateNode(number(i, j));
            node->SetNodeType(nodeType);
            const float x = static_cast<float>(i) * dx, y = static_cast<float>(j) * dy;
            node->SetCoords(x, y, split ? -t / 2.0f : 0.0f);
            if (split)
                node->SetAltCoords(x, y, t / 2.0f);
        }

    model->elements.SetCount(static_cast<int>(elementTotal));
    StartPhase("Формирование элементов");
    CElementType* type = model->GetElementType(1);
    done = 0;
    for (int i = 1; i <= nx; ++i)
        for (int j = 0; j < ny; ++j) {
            // Corners run anticlockwise seen from +z. With ny = 3 the first cell is the quad 1 5 6
            // 2, or the triangles 1 5 2 and 5 6 2, cut along 5-2. Here j counts from 0, unlike in
            // BuildBox.
            std::vector<std::vector<std::int32_t>> cells;
            if (quads)
                cells.push_back({number(i - 1, j), number(i, j), number(i, j + 1), number(i - 1, j + 1)});
            else
                cells = {{number(i - 1, j), number(i, j), number(i - 1, j + 1)},
                         {number(i, j), number(i, j + 1), number(i - 1, j + 1)}};
            for (const std::vector<std::int32_t>& nodes : cells) {
                Report(done, elementTotal);
                // The cast gives both branches of the conditional one pointer type, as the two
                // classes do not convert to each other.
                CBaseFE* element = quads ? static_cast<CBaseFE*>(new CSPFE_4_4) : new CSPFE_3_3;
                element->nodeNumbers = nodes;
                element->materialNumber = 1;
                element->sectionNumber = sectionNumber;
                element->SetElementType(type);
                element->model = model.get();
                element->SetPosition(static_cast<int>(done) + 1);
                model->elements.SetAt(static_cast<int>(done), element);
                ++done;
            }
        }
    if (ProgressCallback != nullptr)
        ProgressCallback(nullptr, "Готово", 32767, 0);
    PutInPlace(doc, std::move(model));
    return true;
}

bool TGridDoc::BuildHexahedronBox(float lx, float ly, float lz, std::int32_t nx, std::int32_t ny, std::int32_t nz)
{
    return BuildBox(*this, kHexahedra, lx, ly, lz, nx, ny, nz);
}

bool TGridDoc::BuildWedgeBox(float lx, float ly, float lz, std::int32_t nx, std::int32_t ny, std::int32_t nz)
{
    return BuildBox(*this, kWedges, lx, ly, lz, nx, ny, nz);
}

bool TGridDoc::BuildTetrahedronBox(float lx, float ly, float lz, std::int32_t nx, std::int32_t ny, std::int32_t nz)
{
    return BuildBox(*this, kTetrahedra, lx, ly, lz, nx, ny, nz);
}

bool TGridDoc::BuildTrianglePlate(float lx, float ly, std::int32_t nx, std::int32_t ny, float t, std::uint8_t flag)
{
    // Any non-zero flag asks for the split form, with the thickness in the node coordinates.
    return BuildPlate(*this, false, lx, ly, nx, ny, t, flag != 0);
}

bool TGridDoc::BuildQuadPlate(float lx, float ly, std::int32_t nx, std::int32_t ny, float t, std::uint8_t flag)
{
    return BuildPlate(*this, true, lx, ly, nx, ny, t, flag != 0);
}

bool TGridDoc::BuildBeamLine(float length, std::int32_t n, float b, float h)
{
    // Written as !(x > 0) so that a NaN is refused along with zero and negative sizes. Up to 2^24
    // every whole number is exact as a float, which keeps the node indices exact in the
    // coordinates below.
    if (n < 1 || n > (1 << 24) || !(length > 0.0f) || !(b > 0.0f) || !(h > 0.0f))
        return false;
    TProgressWindow window(Shell);
    auto model = std::make_unique<CGridModel>(this);
    AddFormerTables(*model, 6, 2222, 0, 0);
    // The b by h rectangle by its area and moments, without shear strain:
    // the line bends as the elementary beam theory has it.
    auto* section = new CGridSection(CGridSection::kAsec);
    // For b = 2 and h = 3 this gives F = 6, JX = 2*27/12 = 4.5 and JY = 3*8/12 = 2.
    section->data[CGridSection::F] = b * h;
    section->data[CGridSection::JX] = b * h * h * h / 12.0f;
    section->data[CGridSection::JY] = h * b * b * b / 12.0f;
    // The torsion formula is an approximation for a rectangle that needs the longer side as a, so
    // the sides are sorted first; swapping b and h leaves JP as it was. Sides 2 and 3 give about
    // 4.70.
    const float a = std::max(b, h), c = std::min(b, h);
    section->data[CGridSection::JP] = a * c * c * c * (1.0f / 3.0f - 0.21f * c / a * (1.0f - c * c * c * c / (12.0f * a * a * a * a)));
    const std::int32_t sectionNumber = model->AddSection(section);
    CNodeType* nodeType = model->GetNodeType(1);
    model->nodes.SetCount(n + 1);
    for (int i = 0; i <= n; ++i) {
        CGridNode* node = model->GetOrCreateNode(i + 1);
        node->SetNodeType(nodeType);
        // Each place is computed from i rather than by adding steps, so rounding does not build up
        // along the line.
        node->SetCoords(length * static_cast<float>(i) / static_cast<float>(n), 0.0f, 0.0f);
    }
    model->elements.SetCount(n);
    CElementType* type = model->GetElementType(1);
    for (int i = 0; i < n; ++i) {
        auto* element = new CBeamFE;
        // Element i joins nodes i + 1 and i + 2, which is why n elements need n + 1 nodes.
        element->nodeNumbers = {i + 1, i + 2};
        element->materialNumber = 1;
        element->sectionNumber = sectionNumber;
        element->SetElementType(type);
        element->model = model.get();
        element->SetPosition(i + 1);
        model->elements.SetAt(i, element);
    }
    // Held at its first end: a cantilever waiting for its load.
    CNodeDofValues* held = model->GetNode(1)->GetOrAddConstraints();
    // All six degrees of freedom are fixed, rotations included, as a single held node must carry
    // the whole line.
    for (int d = 1; d <= 6; ++d)
        held->SetValue(d, 0.0f);
    // The variant is left empty, ready for the user's load.
    model->loadVariants.Append(new CGridLoadVariant);
    PutInPlace(*this, std::move(model));
    return true;
}
