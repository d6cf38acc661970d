/*
 * Checks CAnsysModel::WriteCdb from two sides: the output is read back by ReadCdb into a second
 * model and compared field by field, and chosen lines of the text are compared literally.
 * FillModel supplies the sample model for the round trip, the line checks and the failing write,
 * so a change to its numbers or its order of insertion also changes the expected text. Output
 * passes through a TTempStream, either collected as a string or rewound and read again. The last
 * test writes to a device that refuses data and expects false.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "AnsysModel.h"
#include "GeometryTestFiles.h"

namespace {

// The check here is an EXPECT because a gtest ASSERT can't be used in a function that returns a
// value. After a failed write the bytes that did arrive are still returned, and the caller's
// comparisons run on them.
std::string WrittenText(const CAnsysModel& model)
{
    TTempStream stream;
    EXPECT_TRUE(model.WriteCdb(stream.Get()));
    const std::vector<std::uint8_t> bytes = stream.Bytes();
    return {bytes.begin(), bytes.end()};
}

std::vector<std::string> LinesStarting(const std::string& text, const std::string& head)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Calling rfind with position 0 tests for a prefix without searching the rest of the line.
    // getline drops the line feed but would keep a carriage return.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(head, 0) == 0)
            lines.push_back(line);
    return lines;
}

// The first line that starts with head and those after it.
std::vector<std::string> LinesFrom(const std::string& text, const std::string& head, std::size_t count)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool found = false;
    for (std::string line; std::getline(in, line) && lines.size() < count;) {
        // Once the head has matched, found stays true, so the following lines are taken whatever
        // they start with. The result is shorter than count if the text ends first, which is why
        // callers assert its size before indexing.
        found = found || line.rfind(head, 0) == 0;
        if (found)
            lines.push_back(line);
    }
    return lines;
}

// Fills a reference instead of returning a model, since ASSERT needs a void function. A failed
// ASSERT leaves just this function; the calling test goes on with what copy holds.
void ReadBack(const CAnsysModel& model, CAnsysModel& copy)
{
    TTempStream stream;
    ASSERT_TRUE(model.WriteCdb(stream.Get()));
    // Writing leaves the position at the end of the stream, so without this the reader would find
    // nothing to read.
    stream.Rewind();
    ASSERT_TRUE(copy.ReadCdb(stream.Get()));
}

// Material, real and section all take the element number, so element 3 refers to 3 in each of
// them. The node list is copied without a length check and must fit the fixed array in the
// element. The returned reference stays usable because the model now owns the element; a caller
// uses it to set esys.
CAnsysElement& AddElement(CAnsysModel& m, std::int32_t number, std::int32_t type, std::vector<std::int32_t> nodes)
{
    auto e = std::make_unique<CAnsysElement>();
    e->number = number;
    e->type = type;
    e->material = e->real = e->section = number;
    e->nodeCount = std::int32_t(nodes.size());
    std::copy(nodes.begin(), nodes.end(), e->nodes);
    return m.StoreElement(std::move(e));
}

// A model with a record of every kind the reader takes back.
void FillModel(CAnsysModel& m)
{
    // Numbers run from 1 without gaps, which the round trip relies on when it looks up number - 1.
    // The z values alternate between small and large magnitudes: node 3 gets 0.0003 and node 4
    // gets 300000.
    for (int k = 1; k <= 24; ++k) {
        auto n = std::make_unique<CAnsysNode>();
        n->number = k;
        n->x = 0.25f * k;
        n->y = -1.5f * k;
        n->z = k % 2 ? 1e-4f * k : 3e5f;
        m.StoreNode(std::move(n));
    }
    // The columns are the type number, the ANSYS element type and the value for keyopt[1].
    const std::int32_t types[][3] = {{1, 188, 0}, {2, 186, 1}, {3, 181, 0}, {4, 14, 3}};
    for (const auto& t : types) {
        auto type = std::make_unique<CAnsysElementType>();
        type->number = t[0];
        type->ansysType = t[1];
        type->keyopt[1] = t[2];
        m.StoreElementType(std::move(type));
    }
    // Element numbers 2 and 5 are left out on purpose of the comparison below, which also checks
    // that null entries sit at the same places in both models.
    AddElement(m, 1, 1, {1, 2});
    // The twenty nodes are 3 to 22, in order; the line test depends on the ninth of them being 11.
    std::vector<std::int32_t> twenty(20);
    for (int k = 0; k < 20; ++k)
        twenty[k] = k + 3;
    AddElement(m, 3, 2, twenty).esys = 11;
    AddElement(m, 4, 3, {1, 2, 3, 4});
    AddElement(m, 6, 4, {23, 24});

    // The set number equals its value count, so the set of ten can be found by its two leading
    // tens. Values start at -2 and rise by 1.5: -2, -0.5, 1 and so on, all exact in a float.
    for (std::size_t count : {1u, 10u, 13u, 20u}) {
        CAnsysRealSet& set = m.AddRealSet(std::int32_t(count), count);
        for (std::size_t k = 0; k < count; ++k)
            set.values[k] = float(k) * 1.5f - 2.0f;
    }

    CAnsysMaterial& iso = m.MaterialFor(1);
    iso.property[kEX] = 2.06e11f;
    iso.property[kNUXY] = 0.3f;
    iso.property[kALPX] = 1.2e-5f;
    iso.property[kDENS] = 7850;
    CAnsysMaterial& ortho = m.MaterialFor(2);
    const float values[] = {1e5f, 2e5f, 3e5f, 0.1f, 0.2f, 0.25f, 1e-5f, 2e-5f, 3e-5f, 0, 0, 0, 4e4f, 5e4f, 6e4f, 1200};
    // The copy fills property from index 0, so the order of the list must follow the order of the
    // property indices.
    std::copy(std::begin(values), std::end(values), ortho.property);
    ortho.diagramKind = 3;
    ortho.C1 = 2.5e8f;
    ortho.C2 = 1e9f;
    // Kinds 5, 2 and 4 go to materials 6, 3 and 5. The TB lines are expected in this same order of
    // creation, not sorted by number.
    for (int kind : {5, 2, 4}) {
        CAnsysMaterial& mat = m.MaterialFor(kind + 1);
        mat.property[kEX] = 1000.0f * kind;
        mat.diagramKind = kind;
        mat.C1 = 10.0f * kind;
        mat.C2 = 20.0f * kind;
        mat.points = {{0.001f, 200}, {0.01f, 250}, {0.1f, 300}};
    }

    const struct {
        std::int32_t kind, subtype;
        std::vector<float> data;
    } sections[] = {{1, kSecRect, {0.1f, 0.2f}},
                    {1, kSecCsol, {0.05f}},
                    {1, kSecCtub, {0.02f, 0.1f}},
                    {1, kSecAsec, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                    {2, kSecShell, {0.008f}}};
    std::int32_t number = 1;
    for (const auto& s : sections) {
        CAnsysSection& section = m.AddSection(number++);
        section.kind = s.kind;
        section.subtype = s.subtype;
        section.data = s.data;
        // Pads the shorter lists with zeros to ten values, the number the round trip compares.
        section.data.resize(10, 0.0f);
    }
    // The layer belongs to the shell section, which is the last one because its row ends the table
    // above.
    m.sections.back()->layer = std::make_unique<CAnsysLayer>();
    m.sections.back()->layer->thickness = 0.008f;
    m.sections.back()->layer->material = 2;
    m.sections.back()->layer->angle = 45;

    CAnsysDofValues& d = m.ConstraintFor(1);
    d.values[0] = 0;
    d.values[5] = 0.0025f;
    m.ConstraintFor(24).values[2] = -12345.5f;
    CAnsysDofValues& f = m.ForceFor(2);
    f.values[1] = -1000;
    // Chosen to be too wide for the eleven-column value field; the line test looks for the widened
    // result.
    f.values[3] = 12345.25f;

    auto eq = std::make_unique<CAnsysConstraintEq>();
    eq->number = 1;
    eq->constant = 0.5f;
    eq->nodes = {5, 6, 7};
    eq->dofs = {1, 5, 6};
    eq->coefficients = {1, -1, 0.25f};
    m.equations.push_back(std::move(eq));
    auto cp = std::make_unique<CAnsysCoupling>();
    cp->setNumber = 2;
    cp->dof = 3;
    cp->nodes = {8, 9, 10};
    m.couplings.push_back(std::move(cp));
    m.accelX = 1.5f;
    m.accelZ = -9.81f;

    // Blocks the reader skips over.
    auto control = std::make_unique<CAnsysSfControl>();
    control->coordinateKind = 2;
    auto sfe = std::make_unique<CAnsysSfeBlock>();
    // The raw pointer is taken before the move below empties the local unique_ptr. It stays valid
    // because the move hands over the same object, which sfControls then keeps alive.
    sfe->control = control.get();
    m.sfControls.push_back(std::move(control));
    sfe->entries.push_back({4, 1, "PRES", 0, {1e5, 1e5, 1e5, 1e5}});
    m.sfeBlocks.push_back(std::move(sfe));
    auto bfe = std::make_unique<CAnsysBfeBlock>();
    bfe->entries.push_back({4, "TEMP", 1, {20, 20, 20, 20}});
    m.bfeBlocks.push_back(std::move(bfe));
    auto bf = std::make_unique<CAnsysBfBlock>();
    bf->entries.push_back({3, "TEMP", 80});
    bf->entries.push_back({4, "TEMP", 90});
    m.bfBlocks.push_back(std::move(bf));
    auto cs = std::make_unique<CAnsysLocalCs>();
    // The same number as the esys given to element 3.
    cs->number = 11;
    m.localSystems.push_back(std::move(cs));
}

} // namespace

TEST(CdbWriter, WhatItWritesReadsBackEqual)
{
    CAnsysModel m;
    FillModel(m);
    CAnsysModel r;
    ReadBack(m, r);

    ASSERT_EQ(m.nodes.size(), r.nodes.size());
    for (const auto& n : m.nodes) {
        const CAnsysNode& back = *r.nodes[n->number - 1];
        EXPECT_FLOAT_EQ(n->x, back.x);
        EXPECT_FLOAT_EQ(n->y, back.y);
        EXPECT_FLOAT_EQ(n->z, back.z);
    }
    ASSERT_EQ(m.elementTypes.size(), r.elementTypes.size());
    for (std::size_t k = 0; k < m.elementTypes.size(); ++k) {
        EXPECT_EQ(m.elementTypes[k]->ansysType, r.elementTypes[k]->ansysType);
        EXPECT_TRUE(std::equal(std::begin(m.elementTypes[k]->keyopt), std::end(m.elementTypes[k]->keyopt),
                               r.elementTypes[k]->keyopt));
    }
    ASSERT_EQ(m.elements.size(), r.elements.size());
    for (std::size_t k = 0; k < m.elements.size(); ++k) {
        // Fatal on a mismatch, because the lines below dereference both entries after testing just
        // one of them for null.
        ASSERT_EQ(m.elements[k] == nullptr, r.elements[k] == nullptr) << k;
        if (!m.elements[k])
            continue;
        const CAnsysElement& a = *m.elements[k];
        const CAnsysElement& b = *r.elements[k];
        EXPECT_EQ(a.nodeCount, b.nodeCount);
        // All twenty slots are compared even for a two-node element, so the unused ones must agree
        // as well.
        EXPECT_TRUE(std::equal(a.nodes, a.nodes + 20, b.nodes)) << a.number;
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        EXPECT_EQ((std::vector<std::int32_t>{a.type, a.material, a.real, a.section, a.esys}),
                  (std::vector<std::int32_t>{b.type, b.material, b.real, b.section, b.esys}));
    }
    ASSERT_EQ(m.realSets.size(), r.realSets.size());
    for (std::size_t k = 0; k < m.realSets.size(); ++k)
        EXPECT_EQ(m.realSets[k]->values, r.realSets[k]->values) << k;

    ASSERT_EQ(m.materials.size(), r.materials.size());
    for (std::size_t k = 0; k < m.materials.size(); ++k) {
        const CAnsysMaterial& a = *m.materials[k];
        const CAnsysMaterial& b = *r.materials[k];
        EXPECT_EQ(a.number, b.number);
        for (int p = 0; p < kAnsysPropertyCount; ++p)
            EXPECT_FLOAT_EQ(a.property[p], b.property[p]) << a.number << " " << AnsysPropertyLabels[p];
        EXPECT_EQ(a.diagramKind, b.diagramKind) << a.number;
        // The constants count for kinds 2 and 3 and the points for kinds 4 and 5. FillModel sets
        // both on three of the materials, so comparing without regard to the kind would ask for
        // data the written diagram need not hold.
        if (a.diagramKind == 2 || a.diagramKind == 3) {
            EXPECT_FLOAT_EQ(a.C1, b.C1);
            EXPECT_FLOAT_EQ(a.C2, b.C2);
        }
        if (a.diagramKind == 4 || a.diagramKind == 5) {
            ASSERT_EQ(a.points.size(), b.points.size());
            for (std::size_t p = 0; p < a.points.size(); ++p) {
                EXPECT_FLOAT_EQ(a.points[p].x, b.points[p].x);
                EXPECT_FLOAT_EQ(a.points[p].y, b.points[p].y);
            }
        }
    }
    ASSERT_EQ(m.sections.size(), r.sections.size());
    for (std::size_t k = 0; k < m.sections.size(); ++k) {
        EXPECT_EQ(m.sections[k]->kind, r.sections[k]->kind);
        for (std::size_t v = 0; v < 10; ++v)
            EXPECT_FLOAT_EQ(m.sections[k]->data[v], r.sections[k]->data[v]) << k << " " << v;
    }
    ASSERT_TRUE(r.sections.back()->layer);
    EXPECT_FLOAT_EQ(0.008f, r.sections.back()->layer->thickness);
    EXPECT_EQ(2, r.sections.back()->layer->material);
    EXPECT_FLOAT_EQ(45.0f, r.sections.back()->layer->angle);
    // FillModel doesn't set this field, so the 3 isn't a number given to the source layer there.
    EXPECT_EQ(3, r.sections.back()->layer->integrationPoints);

    // Pointers to members let one loop check both lists. The six values must match exactly,
    // including those that were not set.
    for (auto list : {&CAnsysModel::constraints, &CAnsysModel::forces}) {
        ASSERT_EQ((m.*list).size(), (r.*list).size());
        for (std::size_t k = 0; k < (m.*list).size(); ++k) {
            EXPECT_EQ((m.*list)[k]->node, (r.*list)[k]->node);
            EXPECT_TRUE(std::equal((m.*list)[k]->values, (m.*list)[k]->values + 6, (r.*list)[k]->values));
        }
    }
    ASSERT_EQ(1u, r.equations.size());
    EXPECT_EQ(m.equations[0]->nodes, r.equations[0]->nodes);
    EXPECT_EQ(m.equations[0]->dofs, r.equations[0]->dofs);
    EXPECT_EQ(m.equations[0]->coefficients, r.equations[0]->coefficients);
    EXPECT_FLOAT_EQ(0.5f, r.equations[0]->constant);
    ASSERT_EQ(1u, r.couplings.size());
    EXPECT_EQ(m.couplings[0]->nodes, r.couplings[0]->nodes);
    EXPECT_EQ(3, r.couplings[0]->dof);
    EXPECT_FLOAT_EQ(1.5f, r.accelX);
    EXPECT_EQ(0.0f, r.accelY);
    EXPECT_FLOAT_EQ(-9.81f, r.accelZ);
}

// The constraint and force lines field by field: the node in seven columns
// but for FY, the moment labels not widened, the value in F(11.8).
TEST(CdbWriter, ConstraintAndForceLinesByTheirText)
{
    CAnsysModel m;
    CAnsysDofValues& d = m.ConstraintFor(1);
    // Index 0 comes out as UX and index 5 as ROTZ. A constraint of zero still gets its line, while
    // the four directions left alone get none.
    d.values[0] = 0;
    d.values[5] = 0.0025f;
    CAnsysDofValues& f = m.ForceFor(7);
    f.values[1] = 0.5f;
    // With eight decimals this is exactly eleven characters, so no blank stands between the comma
    // and the sign.
    f.values[3] = -2.25f;
    const std::string text = WrittenText(m);
    EXPECT_EQ((std::vector<std::string>{"D,      1,UX  , 0.00000000,  0.00000000",
                                        "D,      1,ROTZ, 0.00250000,  0.00000000"}),
              LinesStarting(text, "D,"));
    // A force record starts at zeros, and zero forces are written too.
    EXPECT_EQ((std::vector<std::string>{"F,      7,FX  , 0.00000000,  0.00000000", "F,7,FY  , 0.50000000,  0.00000000",
                                        "F,      7,FZ  , 0.00000000,  0.00000000", "F,      7,MX,-2.25000000,  0.00000000",
                                        "F,      7,MY, 0.00000000,  0.00000000", "F,      7,MZ, 0.00000000,  0.00000000"}),
              LinesStarting(text, "F,"));
}

TEST(CdbWriter, WritesTheLinesOfItsBlocks)
{
    CAnsysModel m;
    FillModel(m);
    const std::string text = WrittenText(m);

    EXPECT_EQ(3u, LinesStarting(text, "D,").size()); // UX and ROTZ of node 1, UZ of node 24
    // The signs are turned round in the file: 1.5 is written as -1.5 and -9.81 as 9.81. The round
    // trip shows that the reader turns them back.
    EXPECT_EQ((std::vector<std::string>{"ACEL, -1.5, 0, 9.81,"}), LinesStarting(text, "ACEL"));
    // The labels follow diagramKind: 3 gives BKIN, 5 MKIN, 2 BISO and 4 MISO. The number after the
    // label is the material.
    EXPECT_EQ((std::vector<std::string>{"TB, BKIN, 2, 1, 0", "TB, MKIN, 6, 1, 3", "TB, BISO, 3, 1, 3",
                                        "TB, MISO, 5, 1, 3"}),
              LinesStarting(text, "TB,"));
    // Three points each for the MKIN and MISO materials. The BISO material also holds points, but
    // they are not written.
    EXPECT_EQ(6u, LinesStarting(text, "TBPT").size());

    // Ten values: two integers and six values, then four values.
    const std::vector<std::string> ten = LinesFrom(text, "      10      10", 2);
    ASSERT_EQ(2u, ten.size());
    // Integers are 8 wide and values 16 wide, so the lines hold 112 and 64 characters.
    EXPECT_EQ(16u + 6 * 16, ten[0].size());
    EXPECT_EQ(4u * 16, ten[1].size());

    // Twenty nodes: eleven fields and eight nodes, then twelve nodes.
    const std::vector<std::string> brick = LinesFrom(text, "       3       2       3       3      11", 2);
    ASSERT_EQ(2u, brick.size());
    EXPECT_EQ(19u * 8, brick[0].size());
    EXPECT_EQ(12u * 8, brick[1].size());
    // The first line ends with nodes 3 to 10, so this 11 is the ninth node and not the coordinate
    // system.
    EXPECT_EQ("      11", brick[1].substr(0, 8));

    // Three terms: a line of two, then one alone.
    const std::vector<std::string> ce = LinesStarting(text, "CE,");
    ASSERT_EQ(3u, ce.size());
    // The header carries the count of terms, then the equation number, then the constant.
    EXPECT_EQ("CE,R5.0,DEFI,     3,     1, 0.5", ce[0]);
    EXPECT_EQ("CE,R5.0,NODE, 5, UX, 1, 6, ROTY, -1,", ce[1]);
    EXPECT_EQ("CE,R5.0,NODE, 7, ROTZ, 0.25,", ce[2]);

    // A value past the width of its fixed field widens it.
    EXPECT_EQ((std::vector<std::string>{"F,      2,MX,12345.25000000,  0.00000000"}), LinesStarting(text, "F,      2,MX"));
    // Fortran fills a field with asterisks when a number doesn't fit; none may appear here, and
    // lines must end in a bare line feed.
    EXPECT_EQ(text.npos, text.find('*'));
    EXPECT_EQ(text.npos, text.find('\r'));
}

TEST(CdbWriter, ReportsAFailedWrite)
{
    // On Linux this device opens normally but fails writes with "no space left". Since stdio
    // buffers output, such an error may show up only when the buffer is flushed, and WriteCdb has
    // to report it before the caller closes the stream.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(nullptr, full);
    CAnsysModel m;
    FillModel(m);
    EXPECT_FALSE(m.WriteCdb(full));
    std::fclose(full);
}
