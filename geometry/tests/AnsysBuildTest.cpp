/*
 * Exports FE grids to ANSYS CDB text and reads that text back into a second CAnsysModel, so that
 * writer and reader are checked against each other and against numbers worked out by hand.
 * FillExportGrid makes the grid that the first two tests share with AnsysConvertTest.cpp; node and
 * element numbers follow from the order of its calls, so adding or moving an element shifts
 * expectations in both places. The last test looks at the built surface blocks in memory first and
 * writes them afterwards. TCancelAt works through the global ProgressCallback and has to restore
 * it before another export runs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AnsysModel.h"
#include "BeamFE.h"
#include "ElementAttachList.h"
#include "GeometryTestFiles.h"
#include "GridModel.h"
#include "IPFE.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "ProgressCallback.h"
#include "SPFE.h"
#include "TextError.h"

namespace {

// Elements are numbered in the order they are added, so the first call on an empty grid makes
// element 1. The raw pointer is handed to the grid and the tests never delete it; the returned
// pointer is for setting more fields. Material 1 is the CMaterialIso each test grid adds
// beforehand.
template <class T> T* AddElement(CGridModel& grid, std::vector<std::int32_t> nodes)
{
    auto* element = new T;
    element->nodeNumbers = std::move(nodes);
    element->materialNumber = 1;
    grid.AddElement(element);
    return element;
}

// Both ends count: Range(7, 14) gives the eight numbers 7 to 14. A first above last gives an empty
// list.
std::vector<std::int32_t> Range(int first, int last)
{
    std::vector<std::int32_t> numbers;
    for (int k = first; k <= last; ++k)
        numbers.push_back(k);
    return numbers;
}

} // namespace

// Beams with a release and an offset, shells and solids of the mapped
// classes, a Winkler face, masses, springs, dampers, temperatures,
// pressures, boundary conditions and an equation; two load variants.
void FillExportGrid(CGridModel& grid)
{
    // The number is spread over three base-3 digits, so no two nodes coincide: node 1 is at (1, 0,
    // 0), node 5 at (2, 1, 0), node 9 at (0, 0, 1). Thirty nodes are taken, hence the nodes the
    // export makes for itself start at 31.
    for (int k = 1; k <= 30; ++k)
        grid.GetOrCreateNode(k)->SetCoords(float(k % 3), float((k / 3) % 3), float(k / 9));
    grid.AddMaterial(new CMaterialIso);
    auto* shell = new CGridSection(CGridSection::kShell);
    shell->data[CGridSection::kThickWord] = 0.01f;
    grid.AddSection(shell);

    // The beam is element 1. Its two ends get different links, an elastic release at node 2 and a
    // rigid offset at node 1, and each makes the export put a new node in place of the beam's own.
    CBeamFE* beam = AddElement<CBeamFE>(grid, {1, 2});
    beam->linkList = new CElementAttachList(beam);
    CElementLink* release = beam->linkList->GetOrAddLink(2);
    release->flags = CElementLink::kElastic;
    // Three digits set stand for the three translations: the export ties the released end to node
    // 2 by three equations, for DOF 1, 2 and 3.
    release->dofMask = 111;
    CElementLink* offset = beam->linkList->GetOrAddLink(1);
    offset->flags = CElementLink::kRigid;
    offset->firstOffset = CVector3D(0, 0, 0.5f);

    CSPFE_4_4* quad = AddElement<CSPFE_4_4>(grid, {3, 4, 5, 6});
    quad->sectionNumber = 1;
    float* t = quad->GetOrAddTemperature(1);
    t[0] = 20;
    t[1] = 80;
    quad->GetOrAddFacePressure(1, 1)->value = 1e5f;
    AddElement<CSPFE_3_3>(grid, {3, 4, 5});
    CIPFE_8_6* hex = AddElement<CIPFE_8_6>(grid, Range(7, 14));
    // The elastic foundation is a record on the hexahedron's face and no element of the grid; the
    // export turns it into a surface element with a number of its own.
    hex->winklerList = new CElementAttachList(hex);
    hex->winklerList->GetOrAddWinklerFace(1)->values[0] = 5e6f;
    AddElement<CIPFE_20_6>(grid, Range(7, 26));
    AddElement<CIPFE_4_4>(grid, {7, 8, 9, 10});
    AddElement<CIPFE_6_5>(grid, Range(7, 12));
    AddElement<CSPFE_6_4>(grid, Range(3, 8)); // no ANSYS order

    grid.GetNode(1)->GetOrAddConstraints()->values[0] = 0;
    grid.GetNode(2)->GetOrAddForces()->values[1] = -1000;
    CNodeDofValues* mass = grid.GetNode(27)->GetOrAddMasses();
    mass->values[0] = mass->values[1] = mass->values[2] = 12;
    // Nodes 28 and 29 share the stiffness 1000 and node 30 has 2000, so the real sets can be
    // checked both for sharing and for separation.
    grid.GetNode(28)->GetOrAddStiffnesses()->values[0] = 1000;
    grid.GetNode(29)->GetOrAddStiffnesses()->values[0] = 1000;
    grid.GetNode(30)->GetOrAddStiffnesses()->values[0] = 2000;
    grid.GetNode(28)->GetOrAddDampers()->values[1] = 5;
    grid.GetNode(3)->GetOrAddTemperature(1)->value = 50;
    CConstraintEq* eq = grid.AddConstraintEquation(0.0f);
    eq->AddTerm(grid.GetNode(5), 1, 1.0f, 1e-5f);
    eq->AddTerm(grid.GetNode(6), 1, -1.0f, 1e-5f);

    // One CDB file is written per load variant. The first variant carries the weight and the load
    // records numbered 1; the second is empty and is there to make a second file.
    auto* weight = new CGridLoadVariant;
    weight->weightKind = 2;
    weight->acceleration = CVector3D(0, 0, -9.81f);
    grid.loadVariants.Append(weight);
    grid.loadVariants.Append(new CGridLoadVariant);
}

namespace {

const CAnsysElementType& TypeOf(const CAnsysModel& m, const CAnsysElement& e) { return *m.elementTypes[e.type - 1]; }

std::vector<std::int32_t> Nodes(const CAnsysElement& e) { return {e.nodes, e.nodes + e.nodeCount}; }

// Stops an export at the progress step with the given text. The callback is a plain function
// pointer without room for an object, so the text is static and one TCancelAt can be in use at a
// time. The destructor clears the global pointer, otherwise later exports would be stopped too.
struct TCancelAt {
    static inline std::string text;
    static std::int32_t Callback(const char*, const char* shown, std::int32_t, std::int32_t)
    {
        // Zero asks the export to stop and 1 lets it go on; a null text never matches.
        return shown != nullptr && text == shown ? 0 : 1;
    }
    explicit TCancelAt(const char* at)
    {
        text = at;
        ProgressCallback = &Callback;
    }
    ~TCancelAt() { ProgressCallback = nullptr; }
};

} // namespace

TEST(AnsysBuild, ExportedVariantsReadBackWithTheirElementsAndTies)
{
    CGridModel grid;
    FillExportGrid(grid);
    TTempFolder folder;
    CAnsysModel model;
    // The counter holds the last number used: from 4, two variants give m_5.cdb and m_6.cdb and
    // leave it at 6.
    int counter = 4;
    ASSERT_TRUE(model.WriteCdbFiles(folder.File("m"), grid, &counter));
    EXPECT_EQ(6, counter);
    EXPECT_TRUE(std::filesystem::exists(folder.File("m_6.cdb")));
    ASSERT_EQ(1u, model.warnings.size()); // the six-node quadrilateral shell

    CAnsysModel r;
    std::FILE* file = std::fopen(folder.File("m_5.cdb").c_str(), "r");
    ASSERT_NE(nullptr, file);
    const bool read = r.ReadCdb(file); // through the skipped BF, BFE and SFE blocks
    std::fclose(file);
    ASSERT_TRUE(read);

    // Element classes come back as types whose rows map to the same class.
    const struct {
        std::int32_t number, ansysType;
        std::vector<std::int32_t> nodes;
    } expected[] = {
        {1, 188, {32, 31}},
        {2, 181, {3, 4, 5, 6}},
        {3, 181, {3, 4, 5, 5}},
        {4, 185, {7, 9, 11, 13, 8, 10, 12, 14}},
        {5, 186, {7, 8, 9, 10, 11, 12, 13, 14, 19, 20, 21, 22, 23, 24, 25, 26, 15, 16, 17, 18}},
        {6, 185, {7, 9, 8, 8, 10, 10, 10, 10}}, // turned as the hexahedron
        {7, 185, {7, 9, 11, 11, 8, 10, 12, 12}},
    };
    // The vector is indexed by number less one. The beam's nodes 1 and 2 come back as 32 and 31,
    // the offset and the release node, while the triangle repeats its third node to fill four
    // slots.
    for (const auto& e : expected) {
        ASSERT_TRUE(r.elements[e.number - 1]) << e.number;
        EXPECT_EQ(e.ansysType, TypeOf(r, *r.elements[e.number - 1]).ansysType) << e.number;
        EXPECT_EQ(e.nodes, Nodes(*r.elements[e.number - 1])) << e.number;
    }
    ASSERT_TRUE(r.elements[7]); // the number of the one left out is taken by the next made
    EXPECT_EQ(154, TypeOf(r, *r.elements[7]).ansysType);
    EXPECT_EQ(1, TypeOf(r, *r.elements[4]).keyopt[1]);
    EXPECT_EQ(1, r.elements[1]->section);

    // The release node 31 at node 2, the offset node 32 above node 1.
    EXPECT_FLOAT_EQ(r.nodes[1]->x, r.nodes[30]->x);
    EXPECT_FLOAT_EQ(r.nodes[0]->z + 0.5f, r.nodes[31]->z);
    // Ten equations in a fixed order: 0 to 2 for the release, 3 to 8 for the six DOFs of the
    // offset, 9 for the grid's own.
    ASSERT_EQ(10u, r.equations.size());
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ((std::vector<std::int32_t>{31, 2}), r.equations[d]->nodes);
        EXPECT_EQ((std::vector<std::int32_t>{d + 1, d + 1}), r.equations[d]->dofs);
    }
    // Rigid arm of 0.5 along Z: a turn about Y moves the far end along X by 0.5 times the angle,
    // so u32 - u1 - 0.5 * ry = 0. A turn about X moves it along Y the other way, which gives +0.5
    // in the next equation.
    EXPECT_EQ((std::vector<std::int32_t>{32, 1, 1}), r.equations[3]->nodes);
    EXPECT_EQ((std::vector<std::int32_t>{1, 1, 5}), r.equations[3]->dofs);
    EXPECT_FLOAT_EQ(-0.5f, r.equations[3]->coefficients[2]);
    EXPECT_EQ((std::vector<std::int32_t>{2, 2, 4}), r.equations[4]->dofs);
    EXPECT_FLOAT_EQ(0.5f, r.equations[4]->coefficients[2]);
    EXPECT_EQ((std::vector<std::int32_t>{5, 6}), r.equations[9]->nodes);

    // Winkler face, mass, springs and dampers as elements with real sets.
    std::vector<const CAnsysElement*> byType[300];
    for (const auto& e : r.elements)
        if (e)
            byType[TypeOf(r, *e).ansysType].push_back(e.get());
    ASSERT_EQ(1u, byType[154].size());
    EXPECT_EQ((std::vector<std::int32_t>{7, 9, 11, 13}).size(), Nodes(*byType[154][0]).size());
    EXPECT_FLOAT_EQ(5e6f, r.FindRealSet(byType[154][0]->real)->values[3]);
    ASSERT_EQ(1u, byType[21].size());
    EXPECT_EQ((std::vector<std::int32_t>{27}), Nodes(*byType[21][0]));
    EXPECT_FLOAT_EQ(12.0f, r.FindRealSet(byType[21][0]->real)->values[2]);
    ASSERT_EQ(4u, byType[14].size()); // three springs, one damper
    // Equal stiffnesses share a real set, a different one gets its own.
    EXPECT_EQ(byType[14][0]->real, byType[14][1]->real);
    EXPECT_NE(byType[14][1]->real, byType[14][2]->real);
    // keyopt counts from zero, so keyopt[1] is KEYOPT(2), the DOF of the spring. The damper was
    // set at values[1] of node 28, hence DOF 2.
    EXPECT_EQ(2, TypeOf(r, *byType[14][3]).keyopt[1]);
    EXPECT_FLOAT_EQ(5.0f, r.FindRealSet(byType[14][3]->real)->values[1]);
    // A nodal spring has one node in the grid but two in ANSYS; the second is a made node that
    // must be fixed in every DOF, or the spring would hold nothing.
    const std::int32_t ground = byType[14][0]->nodes[1];
    ASSERT_NE(nullptr, r.FindConstraint(ground));
    for (float v : r.FindConstraint(ground)->values)
        EXPECT_EQ(0.0f, v);

    EXPECT_EQ(0.0f, r.FindConstraint(1)->values[0]);
    EXPECT_FLOAT_EQ(-1000.0f, r.FindForce(2)->values[1]);
    ASSERT_EQ(1u, r.sections.size());
    EXPECT_EQ(2, r.sections[0]->kind);
    EXPECT_FLOAT_EQ(0.01f, r.sections[0]->data[0]);
    EXPECT_FLOAT_EQ(-9.81f, r.accelZ);

    const std::string text = folder.Read("m_5.cdb");
    EXPECT_EQ(1u, text.find("LOCAL,R5.0,LOC,      11") != text.npos ? 1u : 0u);
    EXPECT_EQ(text.npos, text.find("LOCAL,R5.0,LOC,      12"));
    // The rows are looked for from the block's header onwards, so the same digits earlier in the
    // file cannot satisfy the check.
    const std::size_t bfe = text.find("BFEBLOCK");
    ASSERT_NE(text.npos, bfe);
    EXPECT_NE(text.npos, text.find("        2        4    20.000000000", bfe));
    EXPECT_NE(text.npos, text.find("        2        5    80.000000000", bfe));
    EXPECT_NE(text.npos, text.find("        3    50.000000000", text.find("BFBLOCK")));
    EXPECT_NE(text.npos, text.find("        2   1   0"));
}

TEST(AnsysBuild, CancelAndUnwritableFilesAreReported)
{
    CGridModel grid;
    FillExportGrid(grid);
    TTempFolder folder;
    CAnsysModel model;
    {
        // The stop comes while the loads are processed, before a file has been left on disk.
        TCancelAt cancel("Обработка нагрузок");
        EXPECT_FALSE(model.WriteCdbFiles(folder.File("c"), grid));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.File("c_1.cdb")));
    EXPECT_FALSE(model.WriteCdbFiles(folder.File("missing/c"), grid));

    CGridModel bare;
    // No load variant means no file, and that counts as success; asking for variant 1 directly
    // throws instead.
    EXPECT_TRUE(model.WriteCdbFiles(folder.File("b"), bare));
    EXPECT_FALSE(std::filesystem::exists(folder.File("b_1.cdb")));
    try {
        model.BuildFromGrid(bare, 1);
        ADD_FAILURE() << "no load variant";
    } catch (const CTextError& e) {
        EXPECT_EQ("Нарушение дипазона", e.Text());
    }
}

namespace {

// Tags each node with a stress load of variant 1. A nonzero local means face axes, where v.x is a
// tangent and v.z the normal; zero means global axes.
void SetStress(CGridModel& grid, std::vector<std::int32_t> nodes, std::int32_t face, std::int32_t local, CVector3D v)
{
    for (std::int32_t n : nodes) {
        CNodeInitialStress* s = grid.GetNode(n)->GetOrAddStressLoad(1);
        s->kind = face;
        s->signFlag = local;
        s->values[0] = v.x;
        s->values[1] = v.y;
        s->values[2] = v.z;
    }
}

} // namespace

// Stress loads tagged with a face become SFE entries under one SFCONTROL
// per axes and component: in face axes the normal is component 0 and its
// sign turns on solids; on a shell edge the thickness scales the value.
TEST(AnsysBuild, FaceStressLoadsGoUnderTheirSurfaceControls)
{
    CGridModel grid;
    // The nodes lie on one line, so the elements have no real shape. The expected numbers come
    // from the loads, the axes flag and the shell thickness.
    for (int k = 1; k <= 20; ++k)
        grid.GetOrCreateNode(k)->SetCoords(float(k), 0, 0);
    grid.AddMaterial(new CMaterialIso);
    auto* section = new CGridSection(CGridSection::kShell);
    section->data[CGridSection::kThickWord] = 0.02f;
    grid.AddSection(section);
    grid.loadVariants.Append(new CGridLoadVariant);
    AddElement<CIPFE_8_6>(grid, Range(1, 8));
    AddElement<CIPFE_8_6>(grid, Range(9, 16));
    AddElement<CSPFE_4_4>(grid, Range(17, 20))->sectionNumber = 1;
    // Zero components make no block: the solids give one for 5 and one for 100, the shell one for
    // 10, three in all. The solids have the same loads, so they share their blocks.
    SetStress(grid, Range(1, 16), 1, 1, CVector3D(5, 0, 100));
    SetStress(grid, Range(17, 20), 3, 0, CVector3D(10, 0, 0));

    CAnsysModel m;
    ASSERT_TRUE(m.BuildFromGrid(grid, 1));
    ASSERT_EQ(3u, m.sfeBlocks.size());
    ASSERT_EQ(3u, m.sfControls.size());
    const struct {
        std::int32_t coordinateKind, component;
        double first;
        std::vector<std::int32_t> elements;
        double value;
        std::int32_t values;
    } expected[] = {
        {0, 1, 0.0, {1, 2}, 5.0, 4},     // first tangent
        {0, 0, 0.0, {1, 2}, -100.0, 4},  // normal, turned
        {1, 0, 11.0, {3}, 10.0 * 0.02f, 2}, // global X on the edge face, two nodes
    };
    for (std::size_t b = 0; b < 3; ++b) {
        const CAnsysSfeBlock& block = *m.sfeBlocks[b];
        const auto& e = expected[b];
        ASSERT_NE(nullptr, block.control) << b;
        EXPECT_EQ(e.coordinateKind, block.control->coordinateKind) << b;
        EXPECT_EQ(e.component, block.control->component) << b;
        EXPECT_DOUBLE_EQ(e.first, block.control->values[0]) << b;
        ASSERT_EQ(e.elements.size(), block.entries.size()) << b;
        for (std::size_t k = 0; k < e.elements.size(); ++k) {
            const auto& entry = block.entries[k];
            EXPECT_EQ(e.elements[k], entry.element);
            // Face 3 is the shell edge, face 1 the solids' loaded face. The edge fills two of the
            // four values and the other two must stay zero.
            EXPECT_EQ(e.coordinateKind == 1 ? 3 : 1, entry.face);
            for (int v = 0; v < 4; ++v)
                EXPECT_NEAR(v < e.values ? e.value : 0.0, entry.values[v], 1e-6) << b << " " << v;
        }
    }

    TTempFolder folder;
    std::FILE* file = std::fopen(folder.File("s.cdb").c_str(), "w");
    ASSERT_NE(nullptr, file);
    ASSERT_TRUE(m.WriteCdb(file));
    std::fclose(file);
    const std::string text = folder.Read("s.cdb");
    EXPECT_NE(text.npos, text.find("SFCONTROL,         1,         0,        11,"));
    CAnsysModel r;
    file = std::fopen(folder.File("s.cdb").c_str(), "r");
    ASSERT_NE(nullptr, file);
    EXPECT_TRUE(r.ReadCdb(file));
    std::fclose(file);
    EXPECT_EQ(3u, r.elements.size());

    // A shell face whose nodes mix face and global axes has no one control.
    grid.GetNode(18)->FindStressLoad(1)->signFlag = 1;
    CAnsysModel mixed;
    try {
        mixed.BuildFromGrid(grid, 1);
        ADD_FAILURE() << "mixed axes";
    } catch (const CTextError& e) {
        EXPECT_EQ("Необработанная ситуация", e.Text());
    }
}
