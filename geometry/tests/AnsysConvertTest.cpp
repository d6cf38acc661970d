/*
 * Checks the way from ANSYS CDB text to the FE grid, and the full circle of export and import. The
 * lower tests call CAnsysModel directly, with files it exported itself, fixture files, or short
 * texts passed through ImportText; the upper ones go through TGridDoc, whose Ansys, Messages and
 * FittingPort pointers are set by hand to local objects. Round trips alone would let an error made
 * alike in both directions pass, so node orders are also compared with tables written by hand.
 * Refusals appear as a thrown CTextError at the model level and as a line of text at the document
 * level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "AnsysExchange.h"
#include "Cp1251.h"
#include "GridDoc.h"
#include "AnsysModel.h"
#include "BeamFE.h"
#include "ElementAttachList.h"
#include "FittingFile.h"
#include "GeometryTestFiles.h"
#include "GridModel.h"
#include "IPFE.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "OrvElbow.h"
#include "SPFE.h"
#include "TextError.h"

// Defined outside the unnamed namespaces there, so that it can be linked from here; the two
// signatures have to agree.
void FillExportGrid(CGridModel& grid); // AnsysBuildTest.cpp

namespace {

// Reduces an element to its set of nodes, so that a turned order or a repeated node does not count
// as a difference. Only the first GetNodeCount() entries are taken, because nodeNumbers can hold
// more, such as a beam's orientation node.
std::vector<std::int32_t> SortedNodes(const CBaseFE& element)
{
    std::vector<std::int32_t> nodes(element.nodeNumbers.begin(), element.nodeNumbers.begin() + element.GetNodeCount());
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    return nodes;
}

// The text goes through a real file, since ImportCdb takes a path. Exceptions of the reader pass
// through to the caller, and the tests of refused input count on that.
bool ImportText(const std::string& text, CGridModel& grid, CAnsysModel& model)
{
    TTempFolder folder;
    folder.Write("t.cdb", text);
    return model.ImportCdb(folder.File("t.cdb"), grid);
}

// Eight nodes on the X axis, node k at x = k - 1. Shapes are recognised from repeated node numbers
// here, so the lack of volume does not matter. One test inserts a further node before the closing
// N,UNBL, so that text has to stay.
const char* const Nodes8 = "NBLOCK,6,SOLID\n(3i8,6e16.9)\n"
                           "       1       0       0 0.0\n       2       0       0 1.0\n       3       0       0 2.0\n"
                           "       4       0       0 3.0\n       5       0       0 4.0\n       6       0       0 5.0\n"
                           "       7       0       0 6.0\n       8       0       0 7.0\nN,UNBL\n";

} // namespace

TEST(AnsysConvert, AnExportedModelImportsWithItsClassesAndLoads)
{
    CGridModel grid;
    FillExportGrid(grid);
    TTempFolder folder;
    CAnsysModel exporter;
    ASSERT_TRUE(exporter.WriteCdbFiles(folder.File("r"), grid));

    CGridModel back;
    CAnsysModel importer;
    ASSERT_TRUE(importer.ImportCdb(folder.File("r_1.cdb"), back));
    // The beam, element 1, is checked by class alone, because its ends come back as the nodes made
    // for the offset and the release. Element 8 has no ANSYS order and was never written.
    for (int number = 2; number <= 7; ++number) {
        const CBaseFE* a = grid.GetElement(number);
        const CBaseFE* b = back.GetElement(number);
        ASSERT_NE(nullptr, b) << number;
        EXPECT_EQ(typeid(*a), typeid(*b)) << number;
        EXPECT_EQ(SortedNodes(*a), SortedNodes(*b)) << number;
    }
    ASSERT_NE(nullptr, back.GetElement(1));
    EXPECT_NE(nullptr, dynamic_cast<const CBeamFE*>(back.GetElement(1)));
    EXPECT_EQ(1, back.GetElement(2)->sectionNumber);
    ASSERT_NE(nullptr, back.GetSection(1));
    EXPECT_FLOAT_EQ(0.01f, back.GetSection(1)->GetThickness());
    EXPECT_NE(nullptr, dynamic_cast<const CMaterialIso*>(back.GetMaterial(1)));

    EXPECT_EQ(0.0f, back.GetNode(1)->constraints->values[0]);
    EXPECT_FLOAT_EQ(-1000.0f, back.GetNode(2)->forces->values[1]);
    // Masses, springs and dampers travel as elements with real sets and must be folded back into
    // the values of their nodes.
    EXPECT_FLOAT_EQ(12.0f, back.GetNode(27)->masses->values[2]);
    EXPECT_FLOAT_EQ(1000.0f, back.GetNode(28)->stiffnesses->values[0]);
    EXPECT_FLOAT_EQ(2000.0f, back.GetNode(30)->stiffnesses->values[0]);
    EXPECT_FLOAT_EQ(5.0f, back.GetNode(28)->dampers->values[1]);
    EXPECT_EQ(10, back.constraintEquations.GetCount()); // release 3, offset 6, own 1
    // The exporter wrote a file for each of the two variants, and one file brings back one
    // variant.
    ASSERT_EQ(1, back.loadVariants.GetCount());
    EXPECT_FLOAT_EQ(-9.81f, back.GetLoadVariant(1)->acceleration.z);
    EXPECT_EQ(2, back.GetLoadVariant(1)->weightKind);
}

TEST(AnsysConvert, ImportsThePublishedFixture)
{
    CGridModel grid;
    CAnsysModel model;
    ASSERT_TRUE(model.ImportCdb(std::string(KESTRUNE_TEST_DATA) + "/published_crlf.cdb", grid));
    EXPECT_EQ(typeid(CIPFE_20_6), typeid(*grid.GetElement(1)));
    EXPECT_EQ(typeid(CBeamFE), typeid(*grid.GetElement(2)));
    EXPECT_EQ(1, grid.GetElement(2)->sectionNumber);
    EXPECT_EQ(nullptr, grid.GetElement(3)); // the point mass
    // Three masses, then three further values, in the order of the node's six DOFs. The point mass
    // leaves no element behind, which is why element 3 is null.
    const float masses[] = {10, 20, 30, 1, 2, 3};
    EXPECT_TRUE(std::equal(masses, masses + 6, grid.GetNode(22)->masses->values));
    const auto* steel = dynamic_cast<const CMaterialIso*>(grid.GetMaterial(1));
    ASSERT_NE(nullptr, steel);
    EXPECT_FLOAT_EQ(2e11f, steel->properties[CMaterialIso::E]);
    EXPECT_EQ(4, steel->diagramKind);
    EXPECT_EQ(3, steel->diagram.GetRowCount());
    EXPECT_FLOAT_EQ(55.0f, float(grid.GetNode(2)->FindTemperature(1)->value));
    ASSERT_EQ(1, grid.components.GetCount());
    EXPECT_EQ(1, grid.constraintEquations.GetCount());
    EXPECT_FLOAT_EQ(-1000.0f, grid.GetNode(7)->forces->values[1]);
    EXPECT_FLOAT_EQ(-9.80665f, grid.GetLoadVariant(1)->acceleration.z);
}

TEST(AnsysConvert, ChoosesShapesAndSkipsWhatHasNoPlace)
{
    // Type 3 is a spring with KEYOPT(2) = 3 and type 4 the same spring without it; type 2 has no
    // FE counterpart. Real set 1 holds stiffness 1000 and damping 5. In the element records below,
    // the second field is the type, the ninth the number of nodes and the eleventh the element
    // number.
    const std::string head = std::string(Nodes8) + "ET,1,185\nET,2,187\nET,3,14\nKEYOP,3,2,3\nET,4,14\n"
                             "RLBLOCK,1,1,2,7\n(2i8,6g16.9)\n(7g16.9)\n       1       2 1000.0          5.0\n"
                             "MPDATA,R5.0,1,PRXY,1,1,0.3\nMPDATA,R5.0,1,EX,1,1,2e5\n"
                             "MPDATA,R5.0,1,EX,2,1,1e5\nMPDATA,R5.0,1,EY,2,1,2e5\nMPDATA,R5.0,1,PRYZ,2,1,0.2\n"
                             "MPDATA,R5.0,1,NUYZ,2,1,-1.0\nMPDATA,R5.0,1,PRXZ,2,1,0.4\n"
                             "MPDATA,R5.0,1,NUXY,2,1,0.25\nMPDATA,R5.0,1,PRXY,2,1,0.35\n"
                             "CE,R5.0,DEFI,2,1,0\nCE,R5.0,NODE,1,UX,1,2,UX,1e-6\n"
                             "EBLOCK,19,SOLID\n(19i8)\n";
    const std::string tail = "      -1\n";
    CGridModel grid;
    CAnsysModel model;
    // Both elements of type 185 carry eight slots, and the repeats decide the shape: 1 2 3 3 4 4 4
    // 4 collapses to the tetrahedron 1, 2, 3, 4, eight different nodes stay a hexahedron.
    ASSERT_TRUE(ImportText(head + " 1 1 1 1 0 0 0 0 8 0 1 1 2 3 3 4 4 4 4\n"
                                  " 1 1 1 1 0 0 0 0 8 0 2 1 2 3 4 5 6 7 8\n"
                                  " 1 2 1 1 0 0 0 0 8 0 3 1 2 3 4 5 6 7 8\n"
                                  " 1 3 1 1 0 0 0 0 2 0 4 5 6\n"
                                  " 1 4 1 1 0 0 0 0 2 0 5 7 8\n" + tail,
                           grid, model));
    ASSERT_NE(nullptr, grid.GetElement(1));
    EXPECT_EQ(typeid(CIPFE_4_4), typeid(*grid.GetElement(1)));
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3, 4}), SortedNodes(*grid.GetElement(1)));
    EXPECT_EQ(typeid(CIPFE_8_6), typeid(*grid.GetElement(2)));
    EXPECT_EQ(nullptr, grid.GetElement(3)); // no code for 187
    // KEYOPT(2) = 3 puts both real values at index 2, on the first node of the spring.
    EXPECT_FLOAT_EQ(1000.0f, grid.GetNode(5)->stiffnesses->values[2]);
    EXPECT_FLOAT_EQ(5.0f, grid.GetNode(5)->dampers->values[2]);
    EXPECT_EQ(nullptr, grid.GetNode(7)->stiffnesses); // KEYOPT(2) 0 names no DOF
    // The one warning is for spring 5, skipped because its KEYOPT(2) is 0; the element of type 187
    // is dropped without one.
    EXPECT_EQ(1u, model.warnings.size());
    // Material 1 has a single modulus, so it is read as isotropic and takes its ratio from PRXY.
    // Material 2 gives EX and EY and becomes orthotropic.
    const auto* iso = dynamic_cast<const CMaterialIso*>(grid.GetMaterial(1));
    ASSERT_NE(nullptr, iso);
    EXPECT_FLOAT_EQ(0.3f, iso->properties[CMaterialIso::NU]);
    const auto* ortho = dynamic_cast<const CMaterialOrtho*>(grid.GetMaterial(2));
    ASSERT_NE(nullptr, ortho);
    // An orthotropic ratio of -1.0 stands for the major one; a ratio of 0 is kept.
    EXPECT_FLOAT_EQ(0.25f, ortho->properties[CMaterialOrtho::NU1]);
    // NUYZ is -1.0, so PRYZ 0.2 is used.
    EXPECT_FLOAT_EQ(0.2f, ortho->properties[CMaterialOrtho::NU2]);
    // No NUXZ is given, so it is 0 and stays 0, although PRXZ is 0.4.
    EXPECT_FLOAT_EQ(0.0f, ortho->properties[CMaterialOrtho::NU3]);
    ASSERT_EQ(1, grid.constraintEquations.GetCount());
    // The equation has two terms in the file, and the one with the coefficient 1e-6 is dropped as
    // negligible.
    EXPECT_EQ(1, (*grid.constraintEquations.begin())->GetTermCount());

    CGridModel bad;
    CAnsysModel refused;
    // No ET line defines type 9, and that refuses the whole file by an exception. A file that
    // cannot be opened gives false instead.
    EXPECT_THROW(ImportText(head + " 1 9 1 1 0 0 0 0 2 0 6 7 8\n" + tail, bad, refused), CTextError);
    CGridModel missing;
    CAnsysModel unopened;
    EXPECT_FALSE(unopened.ImportCdb("/nonexistent/x.cdb", missing));
}

// Every row of the node order table read from a hand-written file: the FE
// element's nodes are named by the slot letters of the element line, so a
// fault shared by the export and the import cannot hide behind a round trip.
TEST(AnsysConvert, ElementLinesGiveTheirShapesAndNodeOrders)
{
    const struct {
        int Number;
        std::int32_t Code;
        const char* Order; // slot letters; L and P may repeat K and O
    } rows[] = {
        {1, 2226, "IJ"},        // beam, 2 nodes
        {2, 2226, "IJK"},       // beam with its orientation node
        {3, 4445, "IJKL"},      // 4-node shell
        {4, 3335, "IJK"},       // K = L
        {5, 8845, "IJKLMNOP"},  // 8-node shell
        {6, 6635, "IJKMNP"},    // K = L
        {7, 8446, "IMJNKOLP"},  // 8-node hexahedron
        {8, 6336, "IMJNKO"},    // K = L, O = P: wedge
        {9, 4006, "IJKM"},      // and M = N: tetrahedron
        {10, 5446, "IJKLM"},    // M = N = O = P: pyramid
        {11, 20846, "IJKLMNOPYZABQRSTUVWX"},
        {12, 15636, "IJKMNOYZAQRTUVX"},
        {13, 10006, "IKJMTRQYAZ"},
        {14, 13446, "IJKLMYZABQRST"},
        {15, 1540, "IJKLMNOP"}, // surface
        {16, 2223, "IJ"},       // link
        {17, 2226, "IJ"},       // pipe
    };
    const std::string letters = "IJKLMNOPQRSTUVWXYZAB";
    CGridModel grid;
    CAnsysModel model;
    ASSERT_TRUE(model.ImportCdb(std::string(KESTRUNE_TEST_DATA) + "/node_orders.cdb", grid));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Number);
        ASSERT_GE(model.elements.size(), std::size_t(row.Number));
        CAnsysElement* record = model.elements[std::size_t(row.Number) - 1].get();
        ASSERT_NE(nullptr, record);
        // CreateFiniteElement hands over a new element, so the test has to own it. It is made from
        // the record alone, which shows the node order before the import has had a chance to turn
        // the element.
        const std::unique_ptr<CBaseFE> element(record->CreateFiniteElement());
        ASSERT_NE(nullptr, element);
        EXPECT_EQ(row.Code, record->feCode);
        EXPECT_EQ(row.Code, element->ownCode);
        std::vector<std::int32_t> expected;
        for (const char* c = row.Order; *c != '\0'; ++c)
            expected.push_back(record->nodes[letters.find(*c)]);
        // A beam's third node is its orientation node, past its node count.
        EXPECT_EQ(row.Number == 2 ? 2 : int(expected.size()), element->GetNodeCount());
        // Checked before the range below is built, since the orientation node of row 2 lies past
        // GetNodeCount().
        ASSERT_GE(element->nodeNumbers.size(), expected.size());
        EXPECT_EQ(expected, std::vector<std::int32_t>(element->nodeNumbers.begin(),
                                                      element->nodeNumbers.begin() + std::ptrdiff_t(expected.size())));
        // Every structural element reached the FE model under its number.
        if (row.Code != 1540) {
            ASSERT_NE(nullptr, grid.GetElement(row.Number));
            EXPECT_EQ(typeid(*element), typeid(*grid.GetElement(row.Number)));
        }
    }
}

// The exchange reports through its return value and the error string. The same object serves two
// imports and an export in a row, so a state left over from one call would show in the next.
TEST(AnsysConvert, ServesTheDocumentPort)
{
    CAnsysExchange exchange;
    CGridModel grid;
    std::string error;
    ASSERT_TRUE(exchange.ImportFile(std::string(KESTRUNE_TEST_DATA) + "/published_lf.cdb", grid, error));
    EXPECT_NE(nullptr, grid.GetElement(1));
    TTempFolder folder;
    EXPECT_TRUE(exchange.WriteCdbFiles(folder.File("p"), grid, error));
    EXPECT_TRUE(exchange.LastWritten);
    EXPECT_TRUE(exchange.Warnings.empty());
    CGridModel back;
    EXPECT_TRUE(exchange.ImportFile(folder.File("p_1.cdb"), back, error));
    EXPECT_TRUE(error.empty());
    ASSERT_NE(nullptr, back.GetElement(1));
    EXPECT_EQ(typeid(*grid.GetElement(1)), typeid(*back.GetElement(1)));
}

// The second SECTYPE,1 is ignored together with the SECDATA line after it, or 0.3 would overwrite
// the rectangle. Section 2 shows that reading picks up again afterwards.
TEST(AnsysConvert, ASectionNumberGivenTwiceKeepsTheFirst)
{
    CGridModel grid;
    CAnsysModel model;
    ASSERT_TRUE(ImportText("SECTYPE,1,BEAM,RECT\nSECDATA,0.1,0.2\nSECTYPE,1,BEAM,CSOL\nSECDATA,0.3\n"
                           "SECTYPE,2,SHELL\nSECDATA,0.004\n",
                           grid, model));
    ASSERT_NE(nullptr, grid.GetSection(1));
    EXPECT_EQ(CGridSection::kRect, grid.GetSection(1)->kind);
    ASSERT_NE(nullptr, grid.GetSection(2));
    EXPECT_FLOAT_EQ(0.004f, grid.GetSection(2)->GetThickness());
}

TEST(AnsysConvert, CalculatedShapesGiveGeneralSections)
{
    CGridModel grid;
    CAnsysModel model;
    // I: flanges 0.2 x 0.02, depth 0.3, web 0.01; L: legs 0.1 and 0.1, walls 0.01.
    ASSERT_TRUE(ImportText("SECTYPE,1,BEAM,I\nSECDATA,0.2,0.2,0.3,0.02,0.02,0.01\n"
                           "SECTYPE,2,BEAM,L\nSECDATA,0.1,0.1,0.01,0.01\nSECTYPE,3,BEAM,CHAN\nSECDATA,1,2,3\n",
                           grid, model));
    int count = 0;
    // The list gives the places in data for a general section: words[0] is the area, words[1] and
    // words[2] the two moments of inertia, words[3] the torsion constant.
    const int* words = SectionWordsOfKind(CGridSection::kAsec, count);
    ASSERT_GE(count, 4);
    const CGridSection* i = grid.GetSection(1);
    ASSERT_NE(nullptr, i);
    EXPECT_EQ(CGridSection::kAsec, i->kind);
    // The web is 0.3 - 2 * 0.02 = 0.26 high, so the area is 0.008 + 0.0026 = 0.0106.
    EXPECT_NEAR(0.2 * 0.02 * 2 + 0.26 * 0.01, i->data[words[0]], 1e-7);
    const double web = 0.26 * 0.26 * 0.26 * 0.01 / 12;
    // Each flange adds its own moment and its area times the squared distance of its centre, (0.3
    // - 0.02) / 2 = 0.14. The test takes the larger of the two stored moments, so it does not
    // depend on which axis comes first.
    const double flanges = 2 * (0.2 * 0.02 * 0.02 * 0.02 / 12 + 0.2 * 0.02 * 0.14 * 0.14);
    EXPECT_NEAR(web + flanges, std::max(i->data[words[1]], i->data[words[2]]), 1e-8);
    const CGridSection* l = grid.GetSection(2);
    ASSERT_NE(nullptr, l);
    // The second leg is counted from the edge of the first, 0.1 - 0.01 = 0.09, so the corner
    // enters once: 0.001 + 0.0009 = 0.0019.
    EXPECT_NEAR(0.1 * 0.01 + 0.09 * 0.01, l->data[words[0]], 1e-7);
    // For an open shape the torsion word holds the sum of the two moments.
    EXPECT_NEAR(l->data[words[1]] + l->data[words[2]], l->data[words[3]], 1e-9); // no torsion computed
    EXPECT_EQ(nullptr, grid.GetSection(3)); // CHAN gives none

    // A hollow rectangle 0.1 wide, 0.06 high, walls 0.005: the box's own
    // area and moments, 0.1 x 0.06 less the 0.09 x 0.05 hole.
    CGridModel box;
    CAnsysModel boxModel;
    ASSERT_TRUE(ImportText("SECTYPE,4,BEAM,HREC\nSECDATA,0.1,0.06,0.005,0.005,0.005,0.005\n", box, boxModel));
    const CGridSection* hrec = box.GetSection(4);
    ASSERT_NE(nullptr, hrec);
    EXPECT_EQ(CGridSection::kAsec, hrec->kind);
    const double jx = (0.1 * 0.06 * 0.06 * 0.06 - 0.09 * 0.05 * 0.05 * 0.05) / 12;
    const double jy = (0.06 * 0.1 * 0.1 * 0.1 - 0.05 * 0.09 * 0.09 * 0.09) / 12;
    // 0.006 - 0.0045 = 0.0015. The moments are the outer rectangle's less the hole's, which is
    // allowed because both share one centre.
    EXPECT_NEAR(0.1 * 0.06 - 0.09 * 0.05, hrec->data[words[0]], 1e-8);
    EXPECT_NEAR(jx, hrec->data[words[1]], 1e-11);
    EXPECT_NEAR(jy, hrec->data[words[2]], 1e-11);
    // Torsion by Bredt over the mid-lines 0.095 x 0.055: 4 Am^2 t / perimeter.
    const double am = 0.095 * 0.055;
    EXPECT_NEAR(4 * am * am * 0.005 / (2 * (0.095 + 0.055)), hrec->data[words[3]], 1e-11);

    // Walls of their own, left, right, bottom, top: the area holds each once.
    CGridModel walls;
    CAnsysModel wallsModel;
    ASSERT_TRUE(ImportText("SECTYPE,5,BEAM,HREC\nSECDATA,0.1,0.06,0.004,0.006,0.005,0.008\n", walls, wallsModel));
    const CGridSection* uneven = walls.GetSection(5);
    ASSERT_NE(nullptr, uneven);
    // The hole is 0.1 - 0.004 - 0.006 = 0.09 wide and 0.06 - 0.005 - 0.008 = 0.047 high.
    EXPECT_NEAR(0.1 * 0.06 - 0.09 * 0.047, uneven->data[words[0]], 1e-8);
    // The mid-line sizes subtract half of each of the two opposite walls: (0.004 + 0.006) / 2 =
    // 0.005 and (0.005 + 0.008) / 2 = 0.0065. With unequal walls the perimeter over thickness
    // becomes a sum, each side divided by its own wall.
    const double bm = 0.1 - 0.005, hm = 0.06 - 0.0065;
    EXPECT_NEAR(4 * (bm * hm) * (bm * hm) / (hm / 0.004 + hm / 0.006 + bm / 0.005 + bm / 0.008),
                uneven->data[words[3]], 1e-11);
}

namespace {

// One element of class T on nodes of its own, placed at its natural
// coordinates beside the ones before, so it is not mirrored.
template <class T> CBaseFE* AddNatural(CGridModel& grid, float at)
{
    // The class has already sized nodeNumbers for its own nodes, so they are set by index. The new
    // element belongs to the grid.
    auto* element = new T;
    element->materialNumber = 1;
    // Starts after the last node, which holds as long as the grid's nodes are numbered without
    // gaps. No two elements share a node this way, so each can be turned without affecting
    // another.
    const int first = grid.nodes.GetCount() + 1;
    for (int k = 0; k < element->GetNodeCount(); ++k) {
        const CVector3D p = element->GetNodeNatural(k);
        grid.GetOrCreateNode(first + k)->SetCoords(p.x + at, p.y, p.z);
        element->nodeNumbers[std::size_t(k)] = first + k;
    }
    grid.AddElement(element);
    return element;
}

} // namespace

TEST(AnsysConvert, ARoundTripKeepsNodeOrdersWinklerFacesAndThePartTag)
{
    CGridModel grid;
    grid.AddMaterial(new CMaterialIso);
    grid.loadVariants.Append(new CGridLoadVariant);
    // Braced initialisers are evaluated from left to right, so the elements get the numbers 1 to
    // 12 in the order written. The winkler table below refers to them by these numbers.
    std::vector<CBaseFE*> made = {
        AddNatural<CSPFE_3_3>(grid, 0),   AddNatural<CSPFE_4_4>(grid, 3),   AddNatural<CSPFE_8_4>(grid, 6),
        AddNatural<CSPFE_6_3>(grid, 9),   AddNatural<CIPFE_20_6>(grid, 12), AddNatural<CIPFE_15_5>(grid, 15),
        AddNatural<CIPFE_8_6>(grid, 18),  AddNatural<CIPFE_4_4>(grid, 21),  AddNatural<CIPFE_10_4>(grid, 24),
        AddNatural<CIPFE_6_5>(grid, 27),  AddNatural<CIPFE_5_5>(grid, 30),  AddNatural<CIPFE_13_5>(grid, 33)};
    const struct {
        int element, key;
        float k;
    } winkler[] = {{1, 2, 1e6f}, {2, 1, 2e6f}, {3, 1, 2.5e6f}, {3, 2, 2.6e6f}, {4, 2, 2.7e6f},
                   {5, 2, 3e6f},  {7, 3, 4e6f}, {7, 6, 5e6f},     {9, 1, 6e6f}};
    // Elements 3 and 7 have two faces each, so the list is made for the first and reused for the
    // second; a new one each time would lose the earlier face.
    for (const auto& w : winkler) {
        CBaseFE* element = grid.GetElement(w.element);
        if (element->winklerList == nullptr)
            element->winklerList = new CElementAttachList(element);
        element->winklerList->GetOrAddWinklerFace(w.key)->values[0] = w.k;
    }

    TTempFolder folder;
    CAnsysModel exporter;
    ASSERT_TRUE(exporter.WriteCdbFiles(folder.File("o"), grid));
    EXPECT_TRUE(exporter.warnings.empty());
    CGridModel back;
    CAnsysModel importer;
    ASSERT_TRUE(importer.ImportCdb(folder.File("o_1.cdb"), back));

    // The surfaces became faces again, so only the structural elements are there.
    EXPECT_EQ(int(made.size()), back.elements.GetCount());
    for (const CBaseFE* a : made) {
        const CBaseFE* b = back.GetElement(a->GetPosition());
        ASSERT_NE(nullptr, b) << a->GetPosition();
        EXPECT_EQ(typeid(*a), typeid(*b)) << a->GetPosition();
        // The order itself is compared here, not the sorted set: the import has to restore each
        // class's own numbering exactly.
        EXPECT_EQ(std::vector<std::int32_t>(a->nodeNumbers.begin(), a->nodeNumbers.begin() + a->GetNodeCount()),
                  std::vector<std::int32_t>(b->nodeNumbers.begin(), b->nodeNumbers.begin() + b->GetNodeCount()))
            << typeid(*a).name();
        // The written slots read back in the class's own order before any
        // orientation check could turn the element.
        ASSERT_TRUE(importer.elements[std::size_t(a->GetPosition() - 1)]);
        // The raw record is converted once more by itself. Without this, a wrong slot order could
        // be hidden by the import's turn of a mirrored element.
        const std::unique_ptr<CBaseFE> read(importer.elements[std::size_t(a->GetPosition() - 1)]->CreateFiniteElement());
        ASSERT_NE(nullptr, read);
        std::vector<std::int32_t> own(a->nodeNumbers.begin(), a->nodeNumbers.begin() + a->GetNodeCount());
        // The four-node tetrahedron goes out turned as ANSYS wants it; it
        // reads back turned and the import turns it again.
        if (typeid(*a) == typeid(CIPFE_4_4))
            std::swap(own[1], own[2]);
        EXPECT_EQ(own, std::vector<std::int32_t>(read->nodeNumbers.begin(), read->nodeNumbers.begin() + read->GetNodeCount()))
            << typeid(*a).name();
        EXPECT_EQ(1, b->partTag);
        EXPECT_EQ(0, a->partTag);
        const int faces = a->winklerList != nullptr ? a->winklerList->GetCount() : 0;
        // The counts are compared before the faces are looked up, so the winklerList of an element
        // in the table is known to exist in the loop that follows.
        ASSERT_EQ(faces, b->winklerList != nullptr ? b->winklerList->GetCount() : 0) << a->GetPosition();
    }
    for (const auto& w : winkler) {
        const CBaseFE* b = back.GetElement(w.element);
        const auto* face = dynamic_cast<const CWinklerFace*>(b->winklerList->FindRecord(w.key));
        ASSERT_NE(nullptr, face) << w.element << " " << w.key;
        EXPECT_FLOAT_EQ(w.k, face->values[0]);
    }
}

// The written slots, laid out by hand from the slot table, and the turn
// of every written solid: a degenerate hexahedron must turn as the
// hexahedron does, or its volume comes out negative.
TEST(AnsysConvert, WrittenElementsFillTheirSlotsAndEverySolidTurnsAsTheHexahedron)
{
    CGridModel grid;
    grid.AddMaterial(new CMaterialIso);
    grid.loadVariants.Append(new CGridLoadVariant);
    // The rows are made in order, so each element's number is its row's place. Repeated positions
    // mark collapsed corners: the wedge's 1, 3, 5, 5, 2, 4, 6, 6 has K = L and O = P. In the
    // quadratic solids a mid-side node on a collapsed edge repeats the corner.
    const struct {
        CBaseFE* element;
        bool solid;
        std::int32_t ansysType;
        std::vector<std::int32_t> slots; // own node positions by slot I, J, K, ...
    } rows[] = {
        {AddNatural<CSPFE_3_3>(grid, 0), false, 181, {1, 2, 3, 3}},
        {AddNatural<CSPFE_4_4>(grid, 3), false, 181, {1, 2, 3, 4}},
        {AddNatural<CSPFE_8_4>(grid, 6), false, 281, {1, 2, 3, 4, 5, 6, 7, 8}},
        {AddNatural<CSPFE_6_3>(grid, 9), false, 281, {1, 2, 3, 3, 4, 5, 3, 6}},
        {AddNatural<CIPFE_8_6>(grid, 12), true, 185, {1, 3, 5, 7, 2, 4, 6, 8}},
        {AddNatural<CIPFE_20_6>(grid, 15), true, 186,
         {1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16, 17, 18, 19, 20, 9, 10, 11, 12}},
        {AddNatural<CIPFE_15_5>(grid, 18), true, 186,
         {1, 2, 3, 3, 4, 5, 6, 6, 10, 11, 3, 12, 13, 14, 6, 15, 7, 8, 9, 9}},
        {AddNatural<CIPFE_4_4>(grid, 21), true, 185, {1, 3, 2, 2, 4, 4, 4, 4}},
        {AddNatural<CIPFE_10_4>(grid, 24), true, 186,
         {1, 3, 2, 2, 4, 4, 4, 4, 7, 6, 2, 5, 4, 4, 4, 4, 8, 10, 9, 9}},
        {AddNatural<CIPFE_6_5>(grid, 27), true, 185, {1, 3, 5, 5, 2, 4, 6, 6}},
        {AddNatural<CIPFE_5_5>(grid, 30), true, 45, {1, 2, 3, 4, 5, 5, 5, 5}},
        {AddNatural<CIPFE_13_5>(grid, 33), true, 186,
         {1, 2, 3, 4, 5, 5, 5, 5, 10, 11, 12, 13, 5, 5, 5, 5, 6, 7, 8, 9}},
    };
    CAnsysModel model;
    ASSERT_TRUE(model.BuildFromGrid(grid, 1));
    for (const auto& row : rows) {
        const CBaseFE& element = *row.element;
        SCOPED_TRACE(typeid(element).name());
        const CAnsysElement* written = model.elements.at(std::size_t(element.GetPosition() - 1)).get();
        ASSERT_NE(nullptr, written);
        std::vector<std::int32_t> expected;
        // Positions count from 1 within the element and are turned into node numbers of the grid:
        // the second element owns nodes 4 to 7, so its slots 1, 2, 3, 4 must hold 4, 5, 6, 7.
        for (std::int32_t k : row.slots)
            expected.push_back(element.nodeNumbers[std::size_t(k - 1)]);
        ASSERT_EQ(std::int32_t(expected.size()), written->nodeCount);
        EXPECT_EQ(expected, std::vector<std::int32_t>(written->nodes, written->nodes + written->nodeCount));
        ASSERT_GE(written->type, 1);
        EXPECT_EQ(row.ansysType, model.elementTypes.at(std::size_t(written->type - 1))->ansysType);
        if (!row.solid)
            continue;
        // Slots I, J, K and M span a triple product, (J - I) x (K - I) . (M - I), that is positive
        // when the top face lies on the side the base turns towards. These four slots differ in
        // every collapsed form in the table, so one test serves all solids.
        auto at = [&](int slot) { return grid.GetNode(written->nodes[slot])->coords; };
        const CVector3D i = at(0);
        EXPECT_GT(DotProduct(CrossProduct(at(1) - i, at(2) - i), at(4) - i), 0.0f);
    }
}

namespace {
// Stands in for the messages panel: keeps the lines in order and the last visibility asked for.
// The tests clear both by hand between steps.
class TMessageLines : public TSolverMessages {
public:
    void ResetSolverListing() override {}
    std::string GetSolverListingName() override { return std::string(); }
    void SetMessagesVisible(bool visible) override { Visible = visible; }
    void AddMessageLine(const std::string& line) override { Lines.push_back(line); }
    void ShowFileInMessages(const std::string&) override {}
    std::vector<std::string> Lines;
    bool Visible = false;
};
} // namespace

// The document's CDB export and import in a folder with a Cyrillic name, and
// each failure told in the messages panel with the file and the reason.
TEST(AnsysConvert, TheDocumentExchangesInACyrillicFolderAndNamesEveryFailure)
{
    TTempFolder folder;
    // The literals are CP1251 bytes, as the document takes its paths. std::filesystem works on the
    // names on disk, so each path is converted to UTF-8 before it is used there.
    const std::string dir = folder.File("Папка проекта");
    ASSERT_TRUE(std::filesystem::create_directory(Cp1251ToUtf8(dir)));
    CAnsysExchange exchange;
    TMessageLines messages;
    TGridDoc doc;
    doc.Ansys = &exchange;
    doc.Messages = &messages;
    // The model belongs to the document; its two load variants make this export write two files.
    FillExportGrid(*doc.AddModel());

    // The element that has no ANSYS order is left out, and said so.
    ASSERT_TRUE(doc.ExportFile(dir + "/модель.cdb"));
    EXPECT_TRUE(std::filesystem::exists(Cp1251ToUtf8(dir + "/модель_1.cdb")));
    // The line appears once although element 8 is left out of both files, and it does not make the
    // export fail.
    EXPECT_EQ(std::vector<std::string>{"Элемент 8 не записан: нет порядка узлов ANSYS"}, messages.Lines);
    EXPECT_TRUE(messages.Visible);
    messages.Lines.clear();
    ASSERT_TRUE(doc.ImportFile(dir + "/модель_1.cdb"));
    // The import adds a second model beside the first instead of replacing it.
    ASSERT_EQ(2, doc.GetModelCount());
    EXPECT_NE(nullptr, doc.GetModel(1)->GetElement(2));
    EXPECT_TRUE(messages.Lines.empty());
    // The document has already taken the warnings from the exchange to show them, so a second call
    // finds none.
    EXPECT_TRUE(exchange.TakeWarnings().empty());

    const std::string refused = dir + "/отказ.cdb";
    const std::string badType = std::string(Nodes8) + "EBLOCK,19,SOLID\n(19i8)\n 1 9 1 1 0 0 0 0 2 0 6 7 8\n      -1\n";
    folder.Write(Cp1251ToUtf8("Папка проекта/отказ.cdb"), badType);
    std::string thrown;
    // The same file is read directly first to learn the reader's own words. The case below then
    // checks that the document passes them on behind the file name, without fixing their wording
    // here.
    try {
        CGridModel scratch;
        CAnsysModel().ImportCdb(refused, scratch);
    } catch (const CTextError& error) {
        thrown = error.Text();
    }
    ASSERT_FALSE(thrown.empty());

    // A file of some other kind holds no block the reader takes.
    const std::string other = dir + "/рисунок.cdb";
    // The length is given because the text holds zero bytes, at which the string would otherwise
    // end after eight characters.
    folder.Write(Cp1251ToUtf8("Папка проекта/рисунок.cdb"), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const struct {
        bool isExport;
        std::string path;
        std::string line;
    } cases[] = {
        {true, dir + "/нет/модель.cdb",
         "Не удалось создать файл \"" + dir + "/нет/модель_1.cdb\": Нет такого файла или папки"},
        {false, dir + "/нет.cdb", "Не удалось открыть файл \"" + dir + "/нет.cdb\": Нет такого файла или папки"},
        {false, refused, refused + ": " + thrown},
        {false, other, other + ": В файле нет ни узлов, ни элементов модели"},
    };
    for (const auto& c : cases) {
        messages.Lines.clear();
        messages.Visible = false;
        EXPECT_FALSE(c.isExport ? doc.ExportFile(c.path) : doc.ImportFile(c.path)) << c.path;
        EXPECT_EQ(std::vector<std::string>{c.line}, messages.Lines);
        EXPECT_TRUE(messages.Visible);
    }
    // Still the exported model and the one good import: none of the refused files has left a model
    // behind.
    EXPECT_EQ(2, doc.GetModelCount());
}

// What an import skips is told in the messages panel once the model is
// added; a refused file tells only its refusal.
TEST(AnsysConvert, TheDocumentTellsWhatTheImportSkipped)
{
    CAnsysExchange exchange;
    TMessageLines messages;
    TGridDoc doc;
    doc.Ansys = &exchange;
    doc.Messages = &messages;
    TTempFolder folder;
    // Element 1 names node 9, which the file lacks before node 10; spring
    // 2's KEYOPT(2) of 0 names no degree of freedom; hexahedron 3 is whole.
    std::string nodes = Nodes8;
    // With node 10 present the node numbers run past 9, so the reference to 9 falls into a gap and
    // not beyond the end.
    nodes.insert(nodes.find("N,UNBL"), "      10       0       0 9.0\n");
    folder.Write("t.cdb", nodes + "ET,1,185\nET,2,14\n"
                                                "RLBLOCK,1,1,2,7\n(2i8,6g16.9)\n(7g16.9)\n       1       2 1000.0\n"
                                                "EBLOCK,19,SOLID\n(19i8)\n"
                                                " 1 1 1 1 0 0 0 0 8 0 1 1 2 3 4 5 6 7 9\n"
                                                " 1 2 1 1 0 0 0 0 2 0 2 1 2\n"
                                                " 1 1 1 1 0 0 0 0 8 0 3 1 2 3 4 5 6 7 8\n      -1\n");
    ASSERT_TRUE(doc.ImportFile(folder.File("t.cdb"))) << Cp1251ToUtf8(messages.Lines.empty() ? "" : messages.Lines[0]);
    ASSERT_EQ(1, doc.GetModelCount());
    // A skipped element does not refuse the file, and the numbers of the others do not close up:
    // hexahedron 3 stays 3.
    EXPECT_NE(nullptr, doc.GetModel(0)->GetElement(3));
    EXPECT_EQ(nullptr, doc.GetModel(0)->GetElement(1));
    EXPECT_EQ((std::vector<std::string>{"Элемент 1 пропущен: нет его узла", "Пружина 2 пропущена: KEYOPT(2) вне 1..6"}),
              messages.Lines);
    EXPECT_TRUE(messages.Visible);

    messages.Lines.clear();
    folder.Write("пусто.cdb", "/COM, nothing\n");
    EXPECT_FALSE(doc.ImportFile(folder.File("пусто.cdb")));
    // One line for the refusal, and no warnings left in the exchange that a later import could
    // show as its own.
    EXPECT_EQ(1u, messages.Lines.size());
    EXPECT_TRUE(exchange.TakeWarnings().empty());
}

// An imported solid's type counts the result points of its own rule: the
// solvers write a wedge's stresses at 14 points and a hexahedron's at 8.
TEST(AnsysConvert, ImportedSolidTypesCountThePointsOfTheirRule)
{
    // std::type_info cannot be copied, so the row holds a reference; what typeid refers to lives
    // until the program ends.
    const struct {
        const char* record;
        const std::type_info& shape;
        std::int32_t points;
    } cases[] = {
        {" 1 1 1 1 0 0 0 0 8 0 1 1 2 3 4 5 6 7 8\n", typeid(CIPFE_8_6), 8},
        {" 1 1 1 1 0 0 0 0 8 0 1 1 2 3 3 5 6 7 7\n", typeid(CIPFE_6_5), 14},
        {" 1 1 1 1 0 0 0 0 8 0 1 1 2 3 3 4 4 4 4\n", typeid(CIPFE_4_4), 5},
    };
    // The ANSYS type is 185 in all three cases, so the point count has to follow from the
    // collapsed shape and not from the type: 1 2 3 3 5 6 7 7 is a wedge with 14 points.
    for (const auto& c : cases) {
        CGridModel grid;
        CAnsysModel model;
        ASSERT_TRUE(ImportText(std::string(Nodes8) + "ET,1,185\nEBLOCK,19,SOLID\n(19i8)\n" + c.record + "      -1\n",
                               grid, model))
            << c.record;
        const CBaseFE* element = grid.GetElement(1);
        ASSERT_NE(nullptr, element) << c.record;
        EXPECT_EQ(c.shape, typeid(*element)) << c.record;
        const CElementType* type = element->GetElementType();
        ASSERT_NE(nullptr, type) << c.record;
        EXPECT_EQ(c.points, type->pointCount) << c.record;
    }
}

// A fitting's models go out through the document's exchange: the symmetric
// variants number on across their models, the full model keeps the whole
// path in its names, and what writes nothing says so.
TEST(AnsysConvert, AFittingExportsItsVariantModelsUnderOneNumbering)
{
    TTempFolder folder;
    CAnsysExchange exchange;
    TGridDoc doc;
    doc.Ansys = &exchange;
    // The fitting file serves as the document's fitting port, and its refusals arrive through
    // Report. Warnings about elements go to the messages panel instead, so the test follows two
    // separate channels.
    TFittingModelFile file(doc);
    doc.FittingPort = &file;
    std::vector<std::string> reported;
    file.Report = [&](const char* text) { reported.push_back(text); };
    TOrvElbow elbow;
    doc.Fitting = &elbow;

    const std::string stem = folder.File("колено");
    // The elbow has no models yet, so there is nothing to write; that is a reported failure and
    // not an empty success.
    EXPECT_FALSE(doc.ExportFile(stem + ".cdb"));
    EXPECT_EQ(std::vector<std::string>{stem + ".cdb: нет расчётной модели для записи"}, reported);

    // One model per variant, each with the same contents and handed over to the elbow. Equal
    // contents make the count of files and of warnings a plain multiple of the variant count.
    for (int variant = 0; variant < elbow.GetVariantCount(); ++variant) {
        auto* model = new CGridModel(&doc);
        FillExportGrid(*model);
        elbow.AddModel(model);
    }
    const int perModel = elbow.GetModel(0)->loadVariants.GetCount();
    ASSERT_GT(perModel, 0);
    reported.clear();
    TMessageLines messages;
    doc.Messages = &messages;
    ASSERT_TRUE(doc.ExportFile(stem + ".cdb"));
    EXPECT_TRUE(reported.empty());
    // Each variant's model leaves out its element without an ANSYS order.
    EXPECT_EQ(std::vector<std::string>(std::size_t(elbow.GetVariantCount()),
                                       "Элемент 8 не записан: нет порядка узлов ANSYS"),
              messages.Lines);
    messages.Lines.clear();
    // Each model has two load variants, so the first gives _1 and _2, the second goes on with _3
    // and _4. Restarting at 1 for each model would overwrite the earlier files. The name is the
    // path without its extension, followed by the number.
    const int total = perModel * elbow.GetVariantCount();
    for (int number = 1; number <= total; ++number) {
        const std::string name = stem + "_" + std::to_string(number) + ".cdb";
        ASSERT_TRUE(std::filesystem::exists(Cp1251ToUtf8(name))) << number;
        CGridModel back;
        ASSERT_TRUE(CAnsysModel().ImportCdb(name, back)) << number;
        EXPECT_NE(nullptr, back.GetElement(2)) << number;
    }
    EXPECT_FALSE(std::filesystem::exists(Cp1251ToUtf8(stem + "_" + std::to_string(total + 1) + ".cdb")));

    // From here on the full model is written: it accepts the cdb extension in either case and
    // refuses others before creating a file. Its names append the number to the whole path, so
    // колено.CDB becomes колено.CDB_1.cdb.
    elbow.FullLoading = 1;
    EXPECT_FALSE(doc.ExportFile(stem + ".sdo"));
    EXPECT_EQ(std::vector<std::string>{stem + ".sdo: модель полного нагружения записывается только в файл .cdb"},
              reported);
    EXPECT_FALSE(std::filesystem::exists(Cp1251ToUtf8(stem + ".sdo_1.cdb")));
    ASSERT_TRUE(doc.ExportFile(stem + ".CDB"));
    EXPECT_TRUE(std::filesystem::exists(Cp1251ToUtf8(stem + ".CDB_1.cdb")));

    // A write that fails names its file.
    reported.clear();
    messages.Lines.clear();
    EXPECT_FALSE(doc.ExportFile(folder.File("нет/колено.cdb")));
    ASSERT_EQ(1u, reported.size());
    // FullLoading is still set, so the name expected here keeps the whole path as well.
    EXPECT_NE(std::string::npos, reported[0].find("нет/колено.cdb_1.cdb")) << reported[0];
    EXPECT_TRUE(messages.Lines.empty()); // no file stands to leave anything out of
    // The elbow is a local declared after doc and is destroyed first, so the document must let go
    // of the pointer before that.
    doc.Fitting = nullptr;
}
