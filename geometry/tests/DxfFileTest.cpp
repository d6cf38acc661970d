/*
 * Checks TDxfFile against small DXF texts built in the tests. The fixture writes a text to a
 * temporary folder, calls ReadLayers to get the layer list, sets the Import flags and then calls
 * Read, which adds edges to a TGModel. That order matters, because the flags set between the two
 * passes decide which entities come in. Imports add to the same model, so tests that import more
 * than once clear it in between. The remaining tests cover the written frame, the keyword lookup
 * and two geometry helpers.
 */
#include "DxfFile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "ChildProcess.h"
#include "GModel.h"
#include "GeometryTestFiles.h"

namespace {

void ExpectNear(const CVector3D& expected, const CVector3D& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// The groups of an entities section around the given entity lines.
std::string Drawing(const std::string& entities, const std::string& tables = "")
{
    // DXF text is a run of pairs, a group code on one line and its value on the next. Without
    // tables the whole TABLES section is left out, not written empty.
    std::string text;
    if (!tables.empty())
        text += "  0\nSECTION\n  2\nTABLES\n" + tables + "  0\nENDSEC\n";
    return text + "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}

std::string LayerTable(std::initializer_list<const char*> names)
{
    // Group 70 after the table name gives the number of layers; inside a layer, group 2 is the
    // name.
    std::string text = "  0\nTABLE\n  2\nLAYER\n 70\n" + std::to_string(names.size()) + "\n";
    for (const char* name : names)
        text += std::string("  0\nLAYER\n  2\n") + name + "\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n";
    return text + "  0\nENDTAB\n";
}

// gtest builds a new fixture for each test, so model and folder start out empty every time.
class DxfFileTest : public testing::Test {
protected:
    // Both passes over the text, every layer imported but the ones named.
    bool Import(const std::string& text, std::initializer_list<const char*> skipped = {})
    {
        // The file stays in the folder after the import, and some tests open it again with a
        // reader of their own.
        folder.Write("in.dxf", text);
        const std::string path = folder.File("in.dxf");
        TDxfFile file(&model);
        if (!file.ReadLayers(path.c_str()))
            return false;
        // FindLayer gives a negative index for a name that isn't listed; such a name is passed
        // over here, so a test should check the flag itself.
        for (const char* name : skipped)
            if (file.FindLayer(name) >= 0)
                file.Layers[size_t(file.FindLayer(name))].Import = 0;
        // Copied out because the reader is local to this function, and the tests look at names and
        // flags afterwards.
        layers = file.Layers;
        return file.Read(path.c_str());
    }
    std::vector<TGEdge*> Lines() const
    {
        std::vector<TGEdge*> lines;
        for (TGObject* object : model.Objects) {
            // A non-fatal check, as this function returns a value. Imported segments and arcs
            // alike are expected to be GLine objects, listed in the order they were added.
            EXPECT_NE(nullptr, dynamic_cast<GLine*>(object));
            lines.push_back(static_cast<TGEdge*>(object));
        }
        return lines;
    }

    TTempFolder folder;
    TGModel model;
    std::vector<TDxfLayer> layers;
};

} // namespace

TEST_F(DxfFileTest, ALineOnLayerZeroOfADrawingWithoutTablesIsImported)
{
    // The end point's z is given as 1e1, so an exponent must be read as 10.
    ASSERT_TRUE(Import(Drawing("  0\nLINE\n  8\n0\n 10\n1.5\n 20\n2\n 30\n0\n 11\n4\n 21\n-6\n 31\n1e1\n")));
    // No layer table is present, yet layer 0 must be listed, or the line on it could not be
    // selected.
    ASSERT_EQ(1u, layers.size());
    EXPECT_STREQ("0", layers[0].Name);
    const auto lines = Lines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(CVector3D(1.5f, 2, 0), lines[0]->GetStart()->Position);
    EXPECT_EQ(CVector3D(4, -6, 10), lines[0]->GetEnd()->Position);
    EXPECT_TRUE(model.EdgeList.Contains(lines[0]));
    // Without the flag nothing comes in.
    TGModel other;
    // A second reader and model show the flag at work on the same file: both passes succeed, but
    // nothing is added.
    TDxfFile file(&other);
    ASSERT_TRUE(file.ReadLayers(folder.File("in.dxf").c_str()));
    file.Layers[0].Import = 0;
    ASSERT_TRUE(file.Read(folder.File("in.dxf").c_str()));
    EXPECT_TRUE(other.Objects.IsEmpty());
}

TEST_F(DxfFileTest, LayersMatchWithoutRegardToCaseAndFilterEveryEntityKind)
{
    // Of these eight entities just the first and the last may come in. The others are on the
    // skipped layer, on a layer the table lacks, or carry no layer at all.
    const std::string entities =
        "  0\nLINE\n  8\nwalls\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n"
        "  0\nLINE\n  8\nNOTES\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n"
        "  0\nLINE\n  8\nMissing\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n"
        "  0\nLINE\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n" // no layer group
        "  0\nPOLYLINE\n  8\nNotes\n 66\n1\n 70\n1\n  0\nVERTEX\n  8\nNotes\n 10\n0\n 20\n0\n"
        "  0\nVERTEX\n  8\nNotes\n 10\n1\n 20\n0\n  0\nVERTEX\n  8\nNotes\n 10\n1\n 20\n1\n  0\nSEQEND\n"
        "  0\nLWPOLYLINE\n  8\nNotes\n 90\n2\n 10\n0\n 20\n0\n 10\n5\n 20\n5\n"
        "  0\nARC\n  8\nNotes\n 10\n0\n 20\n0\n 40\n1\n 50\n0\n 51\n90\n"
        "  0\nLINE\n  8\nWALLS\n 10\n7\n 20\n0\n 11\n8\n 21\n0\n";
    // The layer is skipped as "notes" though the table says "Notes", so FindLayer must ignore case
    // too.
    ASSERT_TRUE(Import(Drawing(entities, LayerTable({"Walls", "Notes"})), {"notes"}));
    ASSERT_EQ(2u, layers.size());
    EXPECT_STREQ("Notes", layers[1].Name);
    EXPECT_EQ(0, layers[1].Import);
    EXPECT_EQ(1, layers[0].Import);
    const auto lines = Lines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(CVector3D(0, 0, 0), lines[0]->GetStart()->Position);
    // The start at x = 7 belongs to the last entity, which shows that the skipped ones before it
    // were read past completely.
    EXPECT_EQ(CVector3D(7, 0, 0), lines[1]->GetStart()->Position);
}

TEST_F(DxfFileTest, ArcsGetTheirMiddlePointOnTheSweep)
{
    // Angles are in degrees, followed by the expected start, end and middle on a unit circle about
    // the origin. The sweep runs counter-clockwise: from 270 to 90 it passes 0, so its middle is
    // (1, 0, 0) and not (-1, 0, 0).
    struct {
        double Start, End;
        CVector3D S, E, M;
    } cases[] = {
        {0, 90, {1, 0, 0}, {0, 1, 0}, {0.7071068f, 0.7071068f, 0}},
        {0, 270, {1, 0, 0}, {0, -1, 0}, {-0.7071068f, 0.7071068f, 0}},
        {0, 180, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}},     // a half circle has no bisector
        {90, 270, {0, 1, 0}, {0, -1, 0}, {-1, 0, 0}},
        {270, 90, {0, -1, 0}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        // Without this the arc of the previous case would still be counted.
        model.Clear();
        std::ostringstream arc;
        arc << "  0\nARC\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n 50\n" << c.Start << "\n 51\n" << c.End << "\n";
        ASSERT_TRUE(Import(Drawing(arc.str())));
        const auto lines = Lines();
        ASSERT_EQ(1u, lines.size()) << c.Start << " " << c.End;
        EXPECT_EQ(1.0f, lines[0]->Radius);
        ExpectNear(c.S, lines[0]->GetStart()->Position);
        ExpectNear(c.E, lines[0]->GetEnd()->Position);
        ExpectNear(c.M, lines[0]->GetMiddle()->Position);
    }
}

TEST_F(DxfFileTest, ArcsAndPolylinesFollowTheExtrusionAndTheScale)
{
    // Extrusion -Z mirrors x in the object system (Ax = (-1, 0, 0)).
    folder.Write("in.dxf", Drawing("  0\nARC\n  8\n0\n 10\n2\n 20\n0\n 30\n0\n 40\n1\n 50\n0\n 51\n90\n"
                                   "210\n0\n220\n0\n230\n-1\n"));
    // The reader is driven by hand because the fixture's Import offers no way to set Scale before
    // the passes.
    TDxfFile file(&model);
    file.Scale = 10.0f;
    ASSERT_TRUE(file.ReadLayers(folder.File("in.dxf").c_str()));
    ASSERT_TRUE(file.Read(folder.File("in.dxf").c_str()));
    const auto lines = Lines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(10.0f, lines[0]->Radius);
    // The arc starts at (3, 0) in the object system: centre 2 plus radius 1. Mirroring gives (-3,
    // 0) and the scale of 10 gives (-30, 0). The end at 90 degrees goes from (2, 1) to (-20, 10).
    ExpectNear(CVector3D(-30, 0, 0), lines[0]->GetStart()->Position, 1e-4f);
    ExpectNear(CVector3D(-20, 10, 0), lines[0]->GetEnd()->Position, 1e-4f);
    CVector3D ax, ay;
    // The length of 5 shows that the normal need not be a unit vector. For a normal along x, Ax is
    // Z cross X, which is Y, and Ay is X cross Y, which is Z.
    ArbitraryAxes(CVector3D(0, 0, 5), ax, ay);
    EXPECT_EQ(CVector3D(1, 0, 0), ax);
    EXPECT_EQ(CVector3D(0, 1, 0), ay);
    ArbitraryAxes(CVector3D(1, 0, 0), ax, ay);
    EXPECT_EQ(CVector3D(0, 1, 0), ax);
    EXPECT_EQ(CVector3D(0, 0, 1), ay);
}

TEST_F(DxfFileTest, LightweightPolylinesCloseFirstAndBulgesMakeArcs)
{
    // Group 70 with 1 closes the outline, and group 38 gives the elevation that becomes z = 2 on
    // every vertex.
    const std::string square = "  0\nLWPOLYLINE\n  8\n0\n 90\n4\n 70\n1\n 38\n2\n"
                               " 10\n0\n 20\n0\n 10\n1\n 20\n0\n 10\n1\n 20\n1\n 10\n0\n 20\n1\n";
    ASSERT_TRUE(Import(Drawing(square)));
    auto lines = Lines();
    ASSERT_EQ(4u, lines.size());
    // Edge 0 is the closing side, from the last vertex (0, 1) to the first (0, 0); the sides in
    // vertex order follow it.
    EXPECT_EQ(CVector3D(0, 1, 2), lines[0]->GetStart()->Position);
    EXPECT_EQ(CVector3D(0, 0, 2), lines[0]->GetEnd()->Position);
    EXPECT_EQ(CVector3D(1, 1, 2), lines[3]->GetStart()->Position);
    EXPECT_EQ(CVector3D(0, 1, 2), lines[3]->GetEnd()->Position);
    for (TGEdge* line : lines)
        EXPECT_FALSE(line->IsArc());

    model.Clear();
    // A bulge is the tangent of a quarter of the included angle, so 1 means a half circle. From
    // (1, 0) to (-1, 0) the chord is 2, the radius 1, and the counter-clockwise way passes (0, 1).
    ASSERT_TRUE(Import(Drawing("  0\nLWPOLYLINE\n  8\n0\n 90\n2\n 10\n1\n 20\n0\n 42\n1\n 10\n-1\n 20\n0\n")));
    lines = Lines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_FLOAT_EQ(1.0f, lines[0]->Radius);
    ExpectNear(CVector3D(0, 1, 0), lines[0]->GetMiddle()->Position);
    // A negative bulge turns the other way.
    model.Clear();
    ASSERT_TRUE(Import(Drawing("  0\nLWPOLYLINE\n  8\n0\n 90\n2\n 10\n1\n 20\n0\n 42\n-1\n 10\n-1\n 20\n0\n")));
    lines = Lines();
    ASSERT_EQ(1u, lines.size());
    ExpectNear(CVector3D(0, -1, 0), lines[0]->GetMiddle()->Position);
}

TEST_F(DxfFileTest, CountsAndChordsThatDoNotFitAreBounded)
{
    // Lines is the number of edges expected from the entity alone. A count that is too large is
    // cut to the two vertices present, one that is too small drops the vertices after it, and a
    // negative or absent count yields no edge. In the bulge case the first two vertices coincide,
    // so just the segment to (2, 0) remains.
    struct {
        const char* Name;
        std::string Entity;
        size_t Lines;
    } cases[] = {
        {"count beyond the vertices given", "  0\nLWPOLYLINE\n  8\n0\n 90\n2000000000\n 10\n0\n 20\n0\n 10\n3\n 20\n0\n", 1},
        {"negative count", "  0\nLWPOLYLINE\n  8\n0\n 90\n-5\n 10\n0\n 20\n0\n 10\n3\n 20\n0\n", 0},
        {"vertices beyond the count", "  0\nLWPOLYLINE\n  8\n0\n 90\n2\n 10\n0\n 20\n0\n 10\n3\n 20\n0\n 10\n9\n 20\n9\n", 1},
        {"no count", "  0\nLWPOLYLINE\n  8\n0\n 10\n0\n 20\n0\n 10\n3\n 20\n0\n", 0},
        {"bulge on a chord of no length",
         "  0\nLWPOLYLINE\n  8\n0\n 90\n3\n 10\n0\n 20\n0\n 42\n1\n 10\n0\n 20\n0\n 10\n2\n 20\n0\n", 1},
        {"polyline without vertices", "  0\nPOLYLINE\n  8\n0\n 70\n1\n  0\nSEQEND\n", 0},
    };
    for (const auto& c : cases) {
        model.Clear();
        ASSERT_TRUE(Import(Drawing(c.Entity + "  0\nLINE\n  8\n0\n 10\n50\n 20\n0\n 11\n60\n 21\n0\n"))) << c.Name;
        const auto lines = Lines();
        // The line after the entity is read all the same.
        ASSERT_EQ(c.Lines + 1, lines.size()) << c.Name;
        EXPECT_EQ(CVector3D(50, 0, 0), lines.back()->GetStart()->Position) << c.Name;
    }
}

TEST_F(DxfFileTest, OtherEntitiesCarriageReturnsAndBlocksDoNotDisturbTheReading)
{
    // Two edges are due: one from the polyline, whose vertices have no layer group, and one from
    // the final LINE. The line inside BLOCKS must stay out, and the word LINE that is the content
    // of the TEXT must not be taken for an entity.
    std::string text = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
                       "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  0\nLINE\n  8\n0\n 10\n9\n 20\n9\n"
                       "  0\nENDBLK\n  0\nENDSEC\n" +
                       Drawing("  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n0\n 40\n3\n  0\nPOINT\n  8\n0\n 10\n1\n 20\n1\n"
                               "  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 40\n1\n  1\nLINE\n"
                               "  0\nPOLYLINE\n  8\n0\n 70\n0\n  0\nVERTEX\n 10\n0\n 20\n0\n"
                               "  0\nVERTEX\n 10\n2\n 20\n0\n  0\nSEQEND\n  8\n0\n"
                               "  0\nLINE\n  8\n0\n 10\n1\n 20\n2\n 11\n3\n 21\n4\n");
    // The same drawing with every line feed turned into a carriage return and line feed; both
    // forms must give equal results.
    std::string crlf;
    for (char ch : text)
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    for (const std::string* form : {&text, &crlf}) {
        model.Clear();
        ASSERT_TRUE(Import(*form));
        const auto lines = Lines();
        ASSERT_EQ(2u, lines.size());
        EXPECT_EQ(CVector3D(2, 0, 0), lines[0]->GetEnd()->Position);
        EXPECT_EQ(CVector3D(3, 4, 0), lines[1]->GetEnd()->Position);
    }
}

TEST_F(DxfFileTest, AFileThatCannotBeOpenedIsRefused)
{
    TDxfFile file(&model);
    const std::string missing = folder.File("missing.dxf");
    EXPECT_FALSE(file.ReadLayers(missing.c_str()));
    EXPECT_FALSE(file.Read(missing.c_str()));
    EXPECT_TRUE(file.Layers.empty());
    // The parent folders don't exist, so the file can't be created and the call must return false.
    EXPECT_FALSE(file.WriteEmptyDrawing(folder.File("no/such/folder.dxf").c_str()));
}

TEST_F(DxfFileTest, TheFrameIsWrittenInAnyLocaleAndReadsBack)
{
    const std::string path = folder.File("frame.dxf");
    // A comma locale must not leak into the numbers.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns null and changes nothing if the locale isn't installed. The test then runs
    // in the current one, and the flag lets a failure message tell which case it was.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    {
        // The inner block ends the writer's life before the file is read back below.
        TDxfFile file(path.c_str(), "w");
        ASSERT_NE(nullptr, file.File);
        file.LimMin[0] = -1.5f;
        file.LimMax[1] = 297.0f;
        file.ExtMax[2] = 12.25f;
        file.WriteHeader();
        file.WriteEntitiesSection();
        file.WriteEof();
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    const std::string text = folder.Read("frame.dxf");
    // Searching from position 0 checks the start of the file. Numbers have six decimals and a
    // point, as in -1.500000.
    EXPECT_EQ(0u, text.rfind("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$LIMMIN\n 10\n-1.500000\n", 0))
        << (comma ? "de_DE" : "C");
    EXPECT_NE(std::string::npos, text.find(" 30\n12.250000\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n"));
    // The frame has no layer table and no entities, so the import succeeds and leaves the model
    // empty.
    ASSERT_TRUE(Import(text));
    EXPECT_TRUE(model.Objects.IsEmpty());
    TDxfFile empty(&model);
    // Replaces the frame written above; the new file has an entities section and the end mark but
    // no header.
    ASSERT_TRUE(empty.WriteEmptyDrawing(path.c_str()));
    EXPECT_EQ("  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n", folder.Read("frame.dxf"));
}

TEST(DxfKeywordTest, WordsAndPlaneCoordinates)
{
    // Codes start at 1, which leaves 0 to mean an unknown word. Matching is exact: lower-case
    // "line" and "00" are both unknown.
    struct {
        const char* Word;
        int Code;
    } cases[] = {{"0", 1}, {"10", 3}, {"330", 59}, {"LWPOLYLINE", 60}, {"POINT", 64}, {"line", 0}, {"", 0}, {"00", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.Code, TDxfFile::LookupKeyword(c.Word)) << c.Word;
    float s = 0, t = 0;
    // The point is s times the first axis plus t times the second: 3 * (1, 0, 0) + 2 * (0, 2, 0) =
    // (3, 4, 0).
    ASSERT_TRUE(SolvePlaneCoordinates(CVector3D(3, 4, 0), CVector3D(1, 0, 0), CVector3D(0, 2, 0), s, t));
    EXPECT_FLOAT_EQ(3.0f, s);
    EXPECT_FLOAT_EQ(2.0f, t);
    // In the x-z plane the x-y determinant is 0.
    ASSERT_TRUE(SolvePlaneCoordinates(CVector3D(2, 0, 6), CVector3D(1, 0, 0), CVector3D(0, 0, 3), s, t));
    EXPECT_FLOAT_EQ(2.0f, s);
    EXPECT_FLOAT_EQ(2.0f, t);
    // The axes are parallel, so s and t have no single solution even though the point lies on
    // their line.
    EXPECT_FALSE(SolvePlaneCoordinates(CVector3D(1, 1, 1), CVector3D(1, 1, 1), CVector3D(2, 2, 2), s, t));
}
