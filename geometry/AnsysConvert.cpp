// Converting an ANSYS model read from a CDB file into the FE model.
#include <cmath>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "AnsysModel.h"
#include "Cp1251.h"
#include "CrossSection.h"
#include "FileUtilities.h"
#include "ElementAttachList.h"
#include "FEElementFactory.h"
#include "GridModel.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "ProgressCallback.h"
#include "TextError.h"
#include "TextTools.h"

namespace {

// Progress positions are scaled to this full width unless a caller passes its own maximum. At
// element 500 of 1000 the position is 500 * 32767 / 1000 = 16383.
constexpr std::int32_t kBar = 32767;

// CreateFiniteElement indexes codes with the shape variant: 0 for the full shape, 1 for a triangle
// or wedge, 2 for a tetrahedron, 3 for a pyramid. An element with fewer nodes than leastNodes is
// not made into a finite element, whatever its codes.
struct CAnsysElementRow {
    std::int32_t type, kind, leastNodes, codes[4];
};

// ANSYS type, kind, least node count, FE codes of the four shape variants.
const CAnsysElementRow AnsysElementTable[] = {
    {1, 1, 0, {0, 0, 0, 0}},           {4, 2, 2, {2226, 2226, 0, 0}},       {5, 3, 8, {8441, 6331, 0, 0}},
    {8, 1, 2, {2223, 0, 0, 0}},        {10, 1, 2, {2223, 0, 0, 0}},         {14, 8, 2, {0, 0, 0, 0}},
    {16, 10, 2, {2226, 2226, 0, 0}},   {21, 9, 1, {0, 0, 0, 0}},            {44, 2, 2, {2226, 2226, 0, 0}},
    {43, 5, 4, {4443, 3333, 0, 0}},    {63, 5, 4, {4443, 3333, 0, 0}},      {45, 3, 8, {8446, 6336, 4006, 5446}},
    {46, 3, 8, {8446, 6336, 4006, 5446}}, {62, 3, 8, {8446, 6336, 0, 0}},   {64, 3, 8, {8446, 6336, 0, 0}},
    {65, 3, 8, {8446, 6336, 0, 0}},    {69, 3, 8, {8446, 6336, 0, 0}},      {70, 3, 8, {8446, 6336, 0, 0}},
    {87, 3, 0, {0, 0, 0, 0}},          {90, 3, 20, {20841, 15631, 0, 0}},   {92, 3, 0, {0, 0, 0, 0}},
    {93, 5, 8, {8845, 6635, 0, 0}},    {95, 3, 20, {20840, 15630, 0, 0}},   {96, 3, 8, {8446, 6336, 0, 0}},
    {97, 3, 8, {8446, 6336, 0, 0}},    {98, 3, 0, {0, 0, 0, 0}},            {107, 4, 8, {8440, 6330, 0, 0}},
    {117, 3, 20, {20840, 15630, 0, 0}}, {122, 3, 0, {20840, 15630, 0, 0}},  {123, 3, 0, {0, 0, 0, 0}},
    {127, 3, 0, {0, 0, 0, 0}},         {128, 3, 20, {20840, 15630, 0, 0}},  {147, 3, 20, {20840, 15630, 0, 0}},
    {148, 3, 0, {0, 0, 0, 0}},         {154, 7, 8, {1540, 0, 0, 0}},        {164, 3, 8, {8446, 6336, 0, 0}},
    {168, 3, 0, {0, 0, 0, 0}},         {180, 1, 2, {2223, 0, 0, 0}},        {181, 5, 4, {4445, 3335, 0, 0}},
    {184, 6, 2, {0, 0, 0, 0}},         {185, 3, 8, {8446, 6336, 4006, 0}},  {186, 3, 20, {20846, 15636, 10006, 13446}},
    {187, 3, 0, {0, 0, 0, 0}},         {188, 2, 2, {2226, 2226, 0, 0}},     {189, 2, 2, {2226, 2226, 0, 0}},
    {191, 3, 20, {20840, 15630, 0, 0}}, {226, 3, 20, {20840, 15630, 0, 0}}, {227, 3, 0, {0, 0, 0, 0}},
    {231, 3, 20, {20840, 15630, 0, 0}}, {232, 3, 0, {0, 0, 0, 0}},          {281, 5, 8, {8845, 6635, 0, 0}},
};

// Null tells the callers that the ANSYS type is not converted. A found row lies in the static
// table, so the pointer stays valid and nobody frees it.
const CAnsysElementRow* FindRow(std::int32_t ansysType)
{
    for (const CAnsysElementRow& row : AnsysElementTable)
        if (row.type == ansysType)
            return &row;
    return nullptr;
}

// Slot letters I..B as indexes 0..19.
enum { I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, A, B };

// Entry k of the result is the ANSYS slot whose node number becomes node k of the finite element.
// Slots that a degenerate shape merely repeats are left out of the list, so its length is the node
// count of the variant.
std::vector<int> NodeOrder(std::int32_t kind, std::int32_t count, int variant)
{
    if (kind == 1 || kind == 2 || kind == 6 || kind == 10)
        return count >= 3 ? std::vector<int>{I, J, K} : std::vector<int>{I, J};
    // A triangle is a quadrilateral with K equal to L, so slot L goes. With eight nodes the
    // mid-side node O of the collapsed side K-L goes too, leaving three corners followed by M, N
    // and P.
    if (kind == 5 || kind == 7) {
        if (count >= 8)
            return variant == 1 ? std::vector<int>{I, J, K, M, N, P} : std::vector<int>{I, J, K, L, M, N, O, P};
        return variant == 1 ? std::vector<int>{I, J, K} : std::vector<int>{I, J, K, L};
    }
    if (kind != 3)
        return {};
    if (count == 8) {
        static const std::vector<int> orders[4] = {
            {I, M, J, N, K, O, L, P}, {I, M, J, N, K, O}, {I, J, K, M}, {I, J, K, L, M}};
        return orders[variant];
    }
    // Corners come first, then the mid-side nodes Y, Z, A, B of the edges joining the two end
    // faces, then those of the faces' own edges. The tetrahedron is the exception: it exchanges J
    // and K, and its mid-side nodes follow that exchange.
    if (count == 20) {
        static const std::vector<int> orders[4] = {
            {I, J, K, L, M, N, O, P, Y, Z, A, B, Q, R, S, T, U, V, W, X},
            {I, J, K, M, N, O, Y, Z, A, Q, R, T, U, V, X},
            {I, K, J, M, T, R, Q, Y, A, Z},
            {I, J, K, L, M, Y, Z, A, B, Q, R, S, T}};
        return orders[variant];
    }
    return {-1}; // a node number 0 in the first place: refused by the node check
}

// True means carry on. Without a callback nothing can cancel the conversion; with one, a zero
// answer makes the callers return false and unwind.
bool Report(const char* caption, const char* text, std::int32_t max = kBar, std::int32_t position = 0)
{
    return ProgressCallback == nullptr || ProgressCallback(caption, text, max, position) != 0;
}

// Runs before number - 1 is used as an array slot, so that a zero, negative or oversized number
// from the file stops the import by an exception instead of reaching SetAt.
void CheckNumber(std::int32_t number)
{
    if (number < 1 || number > kCdbNumberLimit)
        ThrowText("Нарушение дипазона");
}

// The material counts as isotropic when every constant of the second and third directions and
// every shear modulus is zero; a single nonzero EY or GXY is enough to make it orthotropic. The
// caller owns the result.
CMaterial* CreateMaterial(const CAnsysMaterial& m)
{
    const float* p = m.property;
    const bool isotropic = p[kEY] == 0 && p[kEZ] == 0 && p[kNUYZ] == 0 && p[kNUXZ] == 0 && p[kALPY] == 0 &&
                           p[kALPZ] == 0 && p[kPRYZ] == 0 && p[kPRXZ] == 0 && p[kGXY] == 0 && p[kGYZ] == 0 &&
                           p[kGXZ] == 0;
    CMaterial* material = nullptr;
    if (isotropic) {
        auto* iso = new CMaterialIso;
        iso->properties[CMaterialIso::E] = p[kEX];
        // NUXY takes precedence, and PRXY is used only when NUXY is zero.
        iso->properties[CMaterialIso::NU] = p[kNUXY] != 0 ? p[kNUXY] : p[kPRXY];
        iso->properties[CMaterialIso::ALPHA] = p[kALPX];
        iso->properties[CMaterialIso::RHO] = p[kDENS];
        iso->properties[CMaterialIso::G] = p[kGXY];
        iso->diagramKind = m.diagramKind;
        iso->diagramValue1 = m.C1;
        iso->diagramValue2 = m.C2;
        material = iso;
    } else {
        auto* ortho = new CMaterialOrtho;
        float* q = ortho->properties;
        q[CMaterialOrtho::E1] = p[kEX];
        q[CMaterialOrtho::E2] = p[kEY];
        q[CMaterialOrtho::E3] = p[kEZ];
        // A minor ratio of exactly -1.0 marks the major one as meant.
        q[CMaterialOrtho::NU1] = p[kNUXY] == -1.0f ? p[kPRXY] : p[kNUXY];
        q[CMaterialOrtho::NU2] = p[kNUYZ] == -1.0f ? p[kPRYZ] : p[kNUYZ];
        q[CMaterialOrtho::NU3] = p[kNUXZ] == -1.0f ? p[kPRXZ] : p[kNUXZ];
        q[CMaterialOrtho::ALPHA1] = p[kALPX];
        q[CMaterialOrtho::ALPHA2] = p[kALPY];
        q[CMaterialOrtho::ALPHA3] = p[kALPZ];
        q[CMaterialOrtho::G1] = p[kGXY];
        q[CMaterialOrtho::G2] = p[kGYZ];
        q[CMaterialOrtho::G3] = p[kGXZ];
        q[CMaterialOrtho::RHO] = p[kDENS];
        material = ortho;
    }
    // The row count has to be set before the rows are filled. A material without points gets a
    // diagram of zero rows.
    material->diagram.SetRowCount(std::int32_t(m.points.size()));
    for (std::size_t r = 0; r < m.points.size(); ++r) {
        material->diagram[std::int32_t(r)][0] = m.points[r].x;
        material->diagram[std::int32_t(r)][1] = m.points[r].y;
    }
    return material;
}

// Here k is the position in the list of values that the section's kind defines, and
// SectionWordsOfKind turns it into an index into data. A position past that list, or a kind
// without one, is ignored, so the section's kind must be set before values are stored.
void SetSectionValue(CGridSection& section, int k, float value)
{
    int count = 0;
    const int* words = SectionWordsOfKind(section.kind, count);
    if (words != nullptr && k < count)
        section.data[words[k]] = value;
}

// Values are expected in the order area, two second moments, torsion constant, two shear
// coefficients. The caller owns the result.
CGridSection* GeneralSection(const std::vector<double>& values)
{
    auto* section = new CGridSection(CGridSection::kAsec);
    for (std::size_t k = 0; k < values.size(); ++k)
        SetSectionValue(*section, int(k), float(values[k]));
    return section;
}

// Null means that the section has too few values or a subtype not handled here. ConvertToGrid then
// leaves its number empty, and elements naming it fall back to their real constants. The caller
// owns a section that is returned.
CGridSection* CreateSection(const CAnsysSection& s)
{
    // The cases below read fixed positions up to d[9], so ten values are required of every
    // section, even a shell that uses only the first.
    if (s.data.size() < 10)
        return nullptr;
    const std::vector<float>& d = s.data;
    CGridSection* section = nullptr;
    // A SHELL section names no subtype; its first value is the thickness.
    if (s.kind == 2) {
        section = new CGridSection(CGridSection::kShell);
        section->data[CGridSection::kThickWord] = d[0];
        return section;
    }
    // The rectangle's two sides are stored in exchanged order, d[1] before d[0].
    switch (s.subtype) {
    case kSecRect:
        section = new CGridSection(CGridSection::kRect);
        SetSectionValue(*section, 0, d[1]);
        SetSectionValue(*section, 1, d[0]);
        break;
    case kSecCsol:
        section = new CGridSection(CGridSection::kSolid);
        SetSectionValue(*section, 0, d[0]);
        break;
    case kSecCtub:
        section = new CGridSection(CGridSection::kTube);
        // ANSYS gives the inner and outer radii, while the section holds the mean radius and the
        // wall thickness. Radii 40 and 50 become 45 and 10.
        SetSectionValue(*section, 0, (d[0] + d[1]) * 0.5f);
        SetSectionValue(*section, 1, d[1] - d[0]);
        break;
    case kSecAsec: {
        section = new CGridSection(CGridSection::kAsec);
        // Value k comes from slot from[k]. The second moments (slots 3 and 1) and the shear
        // coefficients (9 and 8) are taken in exchanged order, and slots 2, 4, 6 and 7 are not
        // carried over.
        const int from[] = {0, 3, 1, 5, 9, 8};
        for (int k = 0; k < 6; ++k)
            SetSectionValue(*section, k, d[std::size_t(from[k])]);
        break;
    }
    case kSecI:
    case kSecHrec: {
        // The library's I and hollow-box calculators, as the shape's values
        // name them. A hollow rectangle goes to the box, its six values
        // width, height and the left, right, bottom and top walls: the
        // channel's calculator would give it a channel's properties.
        std::unique_ptr<CSection> shape;
        if (s.subtype == kSecI)
            shape = std::make_unique<CISection>(d[1], d[4], d[5], d[0], d[3], d[2]);
        else
            shape = std::make_unique<CHollowSection>(d[0], d[1], d[5], d[2], d[3], d[4]);
        shape->Calculate();
        double xc, yc, F, Ix, Iy, Ik, Kx, Ky, alfa;
        shape->GetResults(xc, yc, F, Ix, Iy, Ik, Kx, Ky, alfa);
        // The box's calculator gives a torsion constant only when square with
        // equal walls; any other box takes Bredt's closed thin-walled form
        // 4 Am^2 / (sum of side / wall) over the walls' mid-lines. An I
        // without one takes the two moments' sum, or the beam would have no
        // stiffness against twisting.
        if (Ik == 0 && s.subtype == kSecHrec) {
            // Each mid-line length is the outer side less half of both walls across it. A box 100
            // by 60 with walls of 10 gives bm = 90, hm = 50, path = 5 + 5 + 9 + 9 = 28 and Ik = 4
            // * 4500^2 / 28, about 2.89 million.
            const double bm = double(d[0]) - 0.5 * (double(d[2]) + double(d[3]));
            const double hm = double(d[1]) - 0.5 * (double(d[4]) + double(d[5]));
            // A wall of zero makes the path infinite. The finiteness test then leaves Ik at zero,
            // and the sum of the two moments below takes over.
            const double path = hm / d[2] + hm / d[3] + bm / d[4] + bm / d[5];
            if (bm > 0 && hm > 0 && path > 0 && std::isfinite(path))
                Ik = 4 * (bm * hm) * (bm * hm) / path;
        }
        const bool torsionFree = Ik == 0;
        section = GeneralSection({F, Ix, Iy, torsionFree ? Ix + Iy : Ik, Kx, Ky});
        break;
    }
    case kSecL: {
        CAngleSection angle(d[0], d[1], d[2], d[3]);
        angle.Calculate();
        section = GeneralSection({angle.F, angle.Imin, angle.Imax, angle.Ik == 0 ? angle.Imin + angle.Imax : angle.Ik,
                                  angle.Kx, angle.Ky});
        break;
    }
    default: break;
    }
    return section;
}

// Serves elements without a usable section record, whose properties stand in their real constants.
// Only types 4 and 16 are read this way; any other gives null and leaves the element's section
// number at 0. Constants missing from a short set count as zero.
CGridSection* CreateBeamSection(const CAnsysRealSet& set, std::int32_t ansysType)
{
    const std::vector<float>& r = set.values;
    auto at = [&](std::size_t k) { return k < r.size() ? r[k] : 0.0f; };
    if (ansysType == 4) {
        auto* section = new CGridSection(CGridSection::kAsec);
        // The BEAM4 constants in slots 3 to 6, which are the thicknesses, the orientation angle
        // and the initial strain, are skipped. Those kept are the area, the two bending moments,
        // the torsion moment and the two shear factors.
        const std::size_t from[] = {0, 1, 2, 7, 8, 9};
        for (int k = 0; k < 6; ++k)
            SetSectionValue(*section, k, at(from[k]));
        return section;
    }
    if (ansysType == 16) {
        auto* section = new CGridSection(CGridSection::kTube);
        // PIPE16 gives the outer diameter and the wall. A diameter of 100 with a wall of 10 has a
        // mean radius of (100 - 10) / 2 = 45, the same measure the CTUB section stores. With no
        // wall given, half the diameter is used and the wall is 0.
        SetSectionValue(*section, 0, r.size() > 1 ? (at(0) - at(1)) * 0.5f : at(0) * 0.5f);
        SetSectionValue(*section, 1, r.size() > 1 ? at(1) : 0.0f);
        return section;
    }
    return nullptr;
}

// The distinct node numbers, sorted.
std::vector<std::int32_t> NodeSet(const std::int32_t* nodes, int count)
{
    // Sorting and dropping repeats makes the key independent of the starting corner, the direction
    // and collapsed corners: 7, 3, 5, 5 and 5, 7, 3 both give 3, 5, 7. The direction lost here is
    // what ShellSide works out again.
    std::vector<std::int32_t> set(nodes, nodes + count);
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

// Face 1 of a shell when the surface runs round its corners the shell's
// way, face 2 when the other way.
std::int32_t ShellSide(const CBaseFE& shell, const std::int32_t* nodes)
{
    const int n = shell.GetNodeCount();
    // The corner count: 3 for shells of 3 or 6 nodes, 4 for those of 4 or 8. Mid-side nodes take
    // no part in the comparison.
    const int m = n % 3 == 0 ? 3 : 4;
    // The direction shows in the corner before the surface's first node. For a shell 1, 2, 3, 4, a
    // surface starting 2, 1 finds its second node there and gets face 2, while one starting 2, 3
    // gets face 1. A first node that is not a corner of the shell also gives 1.
    for (int i = 0; i < m && i < n; ++i)
        if (shell.nodeNumbers[std::size_t(i)] == nodes[0])
            return shell.nodeNumbers[std::size_t((i + m - 1) % m)] == nodes[1] ? 2 : 1;
    return 1;
}

// The faces a Winkler surface can lie on: each face of a solid by its
// 1-based number, a shell by its own nodes.
void IndexFaces(CGridModel& grid, std::map<std::vector<std::int32_t>, std::pair<CBaseFE*, std::int32_t>>& faces)
{
    // emplace keeps the first entry for a key, so a face shared by two solids belongs to the one
    // standing earlier in the grid.
    for (CBaseFE* element : grid.elements) {
        if (element == nullptr)
            continue;
        if (element->IsShell()) {
            // The 1 is only a placeholder: ConvertToGrid replaces it with the side from ShellSide
            // when a surface is matched.
            faces.emplace(NodeSet(element->nodeNumbers.data(), element->GetNodeCount()), std::pair{element, 1});
            continue;
        }
        if (!element->IsSolid())
            continue;
        for (int f = 0; f < element->GetFaceCount(); ++f) {
            const int* row = element->GetFaceNodes(f);
            if (row == nullptr)
                continue;
            // The face row holds positions within the element, which are translated to node
            // numbers so that they can be compared with a surface element's nodes.
            std::vector<std::int32_t> nodes;
            for (int k = 0; k < element->GetFaceNodeCount(f); ++k)
                nodes.push_back(element->nodeNumbers[std::size_t(row[k])]);
            faces.emplace(NodeSet(nodes.data(), int(nodes.size())), std::pair{element, f + 1});
        }
    }
}

} // namespace

// Replaces the numbers read from the file by pointers to the records they name. It must run before
// anything reads elementType, sectionRecord or realSet. A type number outside the table throws;
// false means only that the user cancelled.
bool CAnsysModel::LinkElements()
{
    if (!Report(nullptr, "Связывание элементов"))
        return false;
    // Below 100 elements the step is 0 and no progress is reported; the test of step > 0 also
    // keeps the remainder below from dividing by zero.
    const std::size_t step = elements.size() >= 100 ? elements.size() / 100 : 0;
    for (std::size_t k = 0; k < elements.size(); ++k) {
        CAnsysElement* e = elements[k].get();
        if (e == nullptr)
            continue;
        if (e->type < 1 || std::size_t(e->type) > elementTypes.size())
            ThrowText("Нарушение дипазона");
        e->elementType = elementTypes[std::size_t(e->type) - 1].get();
        e->materialRecord = FindMaterial(e->material);
        e->sectionRecord = FindSection(e->section);
        e->realSet = FindRealSet(e->real);
        if (step > 0 && k % step == 0 && !Report(nullptr, "Связывание элементов", kBar, std::int32_t(k * kBar / elements.size())))
            return false;
    }
    return true;
}

// Besides building the element, this records kind, ansysType and feCode, which ConvertToGrid reads
// afterwards. It returns null for an unknown type, too few nodes, a node number of 0 or a code
// without an element class. The caller owns the result, which is not yet in any grid.
CBaseFE* CAnsysElement::CreateFiniteElement()
{
    const CAnsysElementRow* row = elementType != nullptr ? FindRow(elementType->ansysType) : nullptr;
    if (row == nullptr)
        return nullptr;
    kind = row->kind;
    ansysType = row->type;
    // ANSYS writes degenerate shapes by repeating nodes, so the variant is read from equal
    // neighbours. For type 45, nodes 1, 2, 3, 3, 5, 5, 5, 5 have K = L, O = P and M = N: variant
    // 2, code 4006, and NodeOrder keeps 1, 2, 3, 5.
    int variant = 0;
    if (kind == 5)
        variant = nodes[K] == nodes[L] ? 1 : 0;
    else if (kind == 3) {
        if (nodes[K] == nodes[L] && nodes[O] == nodes[P])
            variant = nodes[M] == nodes[N] ? 2 : 1;
        else if (nodes[M] == nodes[N] && nodes[N] == nodes[O] && nodes[O] == nodes[P])
            variant = 3;
    }
    feCode = row->codes[variant];
    if (nodeCount < row->leastNodes)
        return nullptr;
    for (int k = 0; k < std::clamp(nodeCount, 0, 20); ++k)
        if (nodes[k] == 0)
            return nullptr;
    CBaseFE* element = CreateElementByCode(feCode);
    if (element == nullptr)
        return nullptr;
    element->ownCode = feCode;
    const std::vector<int> order = NodeOrder(kind, nodeCount, variant);
    // The array only grows here: a class that reserves more places than the order fills keeps
    // them, and the unfilled ones are not touched by the loop.
    element->nodeNumbers.resize(std::max(element->nodeNumbers.size(), order.size()), 0);
    for (std::size_t k = 0; k < order.size(); ++k)
        element->nodeNumbers[k] = order[k] >= 0 ? nodes[order[k]] : 0;
    return element;
}

// The steps depend on each other: materials and sections first, then nodes, elements, components,
// linking, and last the equations, constraints and loads that refer to nodes. The grid is cleared
// at the start and is not restored, so a cancel or an exception leaves it partly filled.
bool CAnsysModel::ConvertToGrid(CGridModel& grid)
{
    grid.Clear();
    if (!Report("Конвертация модели ANSYS", nullptr, 0))
        return false;
    std::vector<CMaterial*> newMaterials;
    for (const auto& m : materials) {
        CheckNumber(m->number);
        // The smart pointer holds the material until the grid has it, so an exception on the way
        // frees it. Releasing before SetAt would lose that; sections and elements follow the same
        // pattern.
        std::unique_ptr<CMaterial> material(CreateMaterial(*m));
        material->SetPosition(m->number);
        grid.materials.SetAt(m->number - 1, material.get());
        material.release();
    }
    for (const auto& s : sections) {
        std::unique_ptr<CGridSection> section(CreateSection(*s));
        // A later SECTYPE of a number already made is not the one looked up.
        if (section == nullptr || FindSection(s->number) != s.get())
            continue;
        CheckNumber(s->number);
        section->SetPosition(s->number);
        grid.sections.SetAt(s->number - 1, section.get());
        section.release();
    }
    if (!LinkElements())
        return false;
    // A first look over the elements decides which node types are needed, so that they exist
    // before any element assigns them to its nodes. A model with both solids and beams or shells
    // gets both.
    bool solid = false, rotating = false;
    for (const auto& e : elements)
        if (e && e->elementType)
            if (const CAnsysElementRow* row = FindRow(e->elementType->ansysType)) {
                solid = solid || row->kind == 3;
                rotating = rotating || row->kind == 2 || row->kind == 5 || row->kind == 10;
            }
    CNodeType* three = nullptr;
    CNodeType* six = nullptr;
    if (solid) {
        three = new CNodeType(&grid);
        three->digits[0] = 3;
        grid.AddNodeType(three);
    }
    if (rotating)
        grid.AddNodeType(six = new CNodeType(&grid));

    if (!Report(nullptr, "Обработка узлов"))
        return false;
    // Empty slots are not counted. The test for at least ten nodes keeps nodeTotal / 10 from being
    // zero; with 1000 nodes a report comes after every 100.
    const std::int64_t nodeTotal = std::count_if(nodes.begin(), nodes.end(), [](const auto& n) { return n != nullptr; });
    std::int64_t ordinal = 0;
    for (const auto& n : nodes) {
        if (!n)
            continue;
        if (nodeTotal >= 10 && ++ordinal % (nodeTotal / 10) == 0) {
            std::string text;
            FormatToString(text, "Обработка узлов (%lld из %lld)", static_cast<long long>(ordinal), static_cast<long long>(nodeTotal));
            if (!Report(nullptr, text.c_str(), kBar, std::int32_t(ordinal * kBar / nodeTotal)))
                return false;
        }
        CGridNode* node = grid.GetOrCreateNode(n->number);
        node->SetCoords(n->x, n->y, n->z);
        if (n->hasTemperature)
            node->GetOrAddTemperature(1)->value = n->temperature;
    }
    // Taken once all nodes exist, since checkedNode judges numbers against it.
    const int nodeSlots = grid.nodes.GetCount();
    // Two outcomes must be kept apart: a number outside the node array throws and ends the import,
    // while a gap within it gives a null node, which callers test for and skip.
    auto checkedNode = [&](std::int32_t number) {
        if (number < 1 || number > nodeSlots)
            ThrowText("Нарушение дипазона");
        return grid.GetNode(number);
    };

    // Counts only elements whose type has a table row. The reports below use at least 1 as their
    // maximum, so a model without such elements does not give a bar of zero length.
    elementCount = 0;
    for (const auto& e : elements)
        if (e && e->elementType && FindRow(e->elementType->ansysType))
            ++elementCount;
    if (!Report(nullptr, "Обработка элементов", std::max(elementCount, 1)))
        return false;
    // Real sets already turned into sections, in the order in which those sections were added.
    // Elements sharing a set then share one section.
    std::vector<const CAnsysRealSet*> realSections;
    // Surface elements come last: one lying on a face of an element made
    // before is that element's Winkler face, as the export writes them.
    const auto isSurface = [](const std::unique_ptr<CAnsysElement>& e) {
        return e->elementType != nullptr && e->elementType->ansysType == kWinklerSurfaceType;
    };
    std::vector<CAnsysElement*> order;
    order.reserve(elements.size());
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& e : elements)
            if (e && isSurface(e) == (pass == 1))
                order.push_back(e.get());
    std::map<std::vector<std::int32_t>, std::pair<CBaseFE*, std::int32_t>> faces;
    bool facesIndexed = false;
    for (CAnsysElement* e : order) {
        const std::size_t slots = elements.size();
        if (slots >= 10 && std::size_t(e->number) % (slots / 10) == 0) {
            std::string text;
            FormatToString(text, "Обработка элементов (%d из %zu)", e->number, slots);
            if (!Report(nullptr, text.c_str(), std::max(elementCount, 1)))
                return false;
        }
        const std::int32_t type = e->elementType ? e->elementType->ansysType : 0;
        const CAnsysRealSet* real = e->realSet;
        if (type == kWinklerSurfaceType) {
            // The index is built at the first surface element. Because surfaces come last in the
            // order, all the solids and shells they could lie on are in the grid by then.
            if (!facesIndexed) {
                IndexFaces(grid, faces);
                facesIndexed = true;
            }
            // A surface that matches no face falls through and is made into an element of its own.
            const auto found = faces.find(NodeSet(e->nodes, std::clamp(e->nodeCount, 0, 20)));
            if (found != faces.end()) {
                auto [owner, key] = found->second;
                if (owner->IsShell())
                    key = ShellSide(*owner, e->nodes);
                if (owner->winklerList == nullptr)
                    owner->winklerList = new CElementAttachList(owner);
                // The value is the surface's fourth real constant, or 0 when the set is missing or
                // shorter. A second surface on the same face overwrites the first one's value.
                owner->winklerList->GetOrAddWinklerFace(key)->values[0] =
                    real != nullptr && real->values.size() > 3 ? real->values[3] : 0.0f;
                continue;
            }
        }
        CBaseFE* element = e->CreateFiniteElement();
        if (element == nullptr) {
            if (type == 21 && real != nullptr && !real->values.empty() && real->values[0] != 0) {
                if (CGridNode* node = checkedNode(e->nodes[0])) {
                    CNodeDofValues* masses = node->GetOrAddMasses();
                    // Six values at most: MASSX, MASSY, MASSZ, IXX, IYY, IZZ.
                    for (std::size_t k = 0; k < real->values.size() && k < 6; ++k)
                        masses->values[k] = real->values[k];
                }
            } else if (type == 14 && real != nullptr && !real->values.empty()) {
                // keyopt counts from 0, so KEYOPT(2) is entry 1. It names the degree of freedom
                // from 1 to 6: a value of 3 stores the stiffness and damping in entry 2 of the
                // node's arrays.
                const std::int32_t k = e->elementType->keyopt[1];
                if (k < 1 || k > 6) {
                    warnings.push_back("Пружина " + std::to_string(e->number) + " пропущена: KEYOPT(2) вне 1..6");
                    continue;
                }
                if (real->values[0] != 0)
                    if (CGridNode* node = checkedNode(e->nodes[0]))
                        node->GetOrAddStiffnesses()->values[k - 1] = real->values[0];
                if (real->values.size() >= 2 && real->values[1] != 0)
                    if (CGridNode* node = checkedNode(e->nodes[0]))
                        node->GetOrAddDampers()->values[k - 1] = real->values[1];
            }
            continue;
        }
        // Owns the element until the grid does, so that the skip below and an exception from
        // checkedNode or CheckNumber both free it.
        std::unique_ptr<CBaseFE> owned(element);
        // The class's own nodes; shells keep room for their second surface.
        const std::vector<std::int32_t> own(element->nodeNumbers.begin(),
                                            element->nodeNumbers.begin() +
                                                std::min<std::ptrdiff_t>(element->GetNodeCount(), element->nodeNumbers.size()));
        // checkedNode stands first in the condition, so every number is checked against the range
        // even after a missing node was found. The other order would stop calling it at the first
        // gap.
        bool nodesPresent = true;
        for (std::int32_t number : own)
            nodesPresent = checkedNode(number) != nullptr && nodesPresent;
        if (!nodesPresent) {
            warnings.push_back("Элемент " + std::to_string(e->number) + " пропущен: нет его узла");
            continue;
        }
        // One element type serves all elements of the same FE code. Its integration settings are
        // given once, when the first such element creates it.
        CElementType* elementType = nullptr;
        for (CElementType* t : grid.elementTypes)
            if (t != nullptr && t->code == e->feCode) {
                elementType = t;
                break;
            }
        if (elementType == nullptr) {
            elementType = new CElementType(e->feCode, &grid);
            if (e->kind == 3) {
                elementType->IN1 = elementType->IN2 = 222;
                // 8 for the hexahedra and pyramids; the wedges and tetrahedra
                // have other rules, which the solvers count their points by.
                elementType->pointCount = 8;
                elementType->UpdatePointCount();
            } else if (e->kind == 5) {
                elementType->SetOptions(3, 3, 0);
            }
            grid.AddElementType(elementType);
        }
        for (std::int32_t number : own) {
            CGridNode* node = grid.GetNode(number);
            if (e->kind == 3 && three != nullptr)
                node->SetNodeType(three);
            else if ((e->kind == 2 || e->kind == 5 || e->kind == 10) && six != nullptr)
                node->SetNodeType(six);
        }
        CheckNumber(e->number);
        element->model = &grid;
        element->partTag = 1;
        element->SetPosition(e->number);
        grid.elements.SetAt(e->number - 1, element);
        owned.release();
        element->SetElementType(elementType);
        element->typeNumber = elementType->typeNumber;
        element->materialNumber = e->material;
        const bool beam = element->IsBeam();
        const bool shell = element->IsShell();
        if (beam || shell) {
            const CAnsysSection* s = e->sectionRecord;
            // The record must suit the element, kind 2 for a shell and kind 1 for a beam, and must
            // also have reached the grid, since CreateSection may have refused it. Otherwise the
            // real constants are used.
            if (s != nullptr && ((shell && s->kind == 2) || (beam && s->kind == 1)) && grid.GetSection(s->number) != nullptr)
                element->sectionNumber = s->number;
            else if (real != nullptr) {
                const auto found = std::find(realSections.begin(), realSections.end(), real);
                std::int32_t number = 0;
                if (found != realSections.end()) {
                    // Sections made from real sets stand together at the end of the grid's list.
                    // With 7 sections, 2 of them from real sets, the first has number 7 - 2 + 0 +
                    // 1 = 6 and the second 7. Adding any other section during this loop would
                    // break the sum.
                    number = grid.sections.GetCount() - std::int32_t(realSections.size()) +
                             std::int32_t(found - realSections.begin()) + 1;
                } else {
                    std::unique_ptr<CGridSection> section(beam ? CreateBeamSection(*real, type)
                                                                : new CGridSection(CGridSection::kShell));
                    if (section != nullptr && shell)
                        section->data[CGridSection::kThickWord] = real->values.empty() ? 0.0f : real->values[0];
                    // A real set that gives no section is not remembered, because each entry of
                    // realSections must stand for one added section or the numbering above would
                    // shift.
                    if (section != nullptr) {
                        realSections.push_back(real);
                        number = grid.AddSection(section.get());
                        section.release()->SetPosition(number);
                    }
                }
                element->sectionNumber = number;
            }
        }
    }

    if (!components.empty() && !Report(nullptr, "Обработка компонент"))
        return false;
    for (auto& c : components) {
        // Components of kind 0 stay in the list and are destroyed by the clear below. The others
        // pass to the grid, which leaves empty pointers behind, so the list cannot be converted a
        // second time.
        if (c->kind == 0)
            continue;
        c->model = &grid;
        CGridComponent* component = c.release();
        grid.components.Append(component);
        component->ResolveMembers();
    }
    components.clear();

    // A cancel here skips LinkAndNumber altogether, and a failure of either ends the conversion.
    if (!Report(nullptr, "Связывание модели", -1) || !grid.LinkAndNumber())
        return false;
    for (CBaseFE* element : grid.elements)
        if (element != nullptr && element->IsInverted())
            element->Invert();
    grid.AssignMaterialColours();

    if (!equations.empty() && !Report(nullptr, "Группировка кинематических связей"))
        return false;
    for (const auto& eq : equations) {
        // nodes, dofs and coefficients run in parallel: entry k of each makes up one term of the
        // equation.
        CConstraintEq* target = grid.AddConstraintEquation(eq->constant);
        for (std::size_t k = 0; k < eq->nodes.size(); ++k)
            target->AddTerm(checkedNode(eq->nodes[k]), eq->dofs[k], eq->coefficients[k], 1e-5f);
    }
    if (!constraints.empty() && !Report(nullptr, "Обработка граничных условий"))
        return false;
    // All six values are copied at once, so a later record for the same node replaces the earlier
    // one entirely. The forces below work the same way.
    for (const auto& d : constraints)
        if (CGridNode* node = checkedNode(d->node))
            std::copy_n(d->values, 6, node->GetOrAddConstraints()->values);
    if (!forces.empty() && !Report(nullptr, "Обработка сосредоточенных нагрузок"))
        return false;
    for (const auto& f : forces)
        if (CGridNode* node = checkedNode(f->node))
            std::copy_n(f->values, 6, node->GetOrAddForces()->values);
    // A load variant is added only when at least one component is nonzero; a model without
    // acceleration gets none.
    if (accelX != 0 || accelY != 0 || accelZ != 0) {
        auto* variant = new CGridLoadVariant;
        variant->weightKind = 2;
        variant->acceleration = CVector3D(accelX, accelY, accelZ);
        grid.loadVariants.Append(variant);
    }
    // The answer to this last report still counts: a cancel here returns false although the grid
    // is complete.
    return Report(nullptr, "Готово", -1);
}

// Returns false with a text in error when the file cannot be opened or the user cancels. Bad data
// is reported by an exception instead, so callers must be ready for both. error may be null.
bool CAnsysModel::ImportCdb(const std::string& path, CGridModel& grid, std::string* error)
{
    std::FILE* file = std::fopen(Cp1251ToUtf8(path).c_str(), "r");
    if (file == nullptr) {
        if (error != nullptr)
            *error = "Не удалось открыть файл \"" + path + "\": " + SystemErrorText(errno);
        return false;
    }
    bool done = false;
    // The file is a plain C handle, so it has to be closed by hand before the exception goes on to
    // the caller.
    try {
        // The grid is cleared only inside ConvertToGrid, so a cancel while the file is being read
        // leaves its former contents in place.
        done = ReadCdb(file) && ConvertToGrid(grid);
    } catch (...) {
        std::fclose(file);
        throw;
    }
    std::fclose(file);
    // Short of a refusal, which is thrown, only a cancel stops the reading.
    if (!done && error != nullptr)
        *error = path + ": Прервано по требованию";
    return done;
}
