/*
 * Pins the text of the Gmsh export: the numbering of points, lines, loops and surfaces, the
 * centres of arcs and the report of a failed write. Each test builds a small model, selects
 * objects and searches or compares the script caught in a temporary stream. Numbers run on through
 * the plates of one export and start again with the next.
 */
#include "GModel.h"

#include <gtest/gtest.h>

#include <string>

#include "GeometryTestFiles.h"

namespace {

std::string Script(TGModel& model, bool* good = nullptr)
{
    TTempStream stream;
    const bool written = model.ExportGmshGeometry(stream.Get());
    if (good)
        *good = written;
    const std::vector<std::uint8_t> bytes = stream.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

// A right triangle with unit legs and its right angle at (dx, 0, 0). The points go in clockwise,
// and the script lists them in reverse, starting at the right angle. With dx 0 and 1 two such
// plates share the corner (1, 0, 0).
TGPolygon* Triangle(TGModel& model, float dx)
{
    TGPolygon* plate = new TGPolygon();
    std::deque<CVector3D> points = {{dx, 1, 0}, {dx + 1, 0, 0}, {dx, 0, 0}};
    plate->BuildFromPoints(points);
    model.AttachPolygon(plate);
    model.AddObject(plate);
    return plate;
}

} // namespace

TEST(GmshWriterTest, TrianglePlateWithAndWithoutRecombine)
{
    TGModel model;
    TGPolygon* plate = Triangle(model, 0.0f);
    model.Selected.Append(plate);
    bool good = false;
    EXPECT_EQ("Point(1)={0,0,0,0.8};\n"
              "Point(2)={1,0,0,0.8};\n"
              "Point(3)={0,1,0,0.8};\n"
              "Line(1)={1,2};\n"
              "Line(2)={2,3};\n"
              "Line(3)={3,1};\n"
              "Line Loop(4)={1,2,3};\n"
              "Plane Surface(1)={4};\n"
              "Recombine Surface {1};\n",
              Script(model, &good));
    EXPECT_TRUE(good);
    // The export leaves its numbers in the objects: the surface's in the plate, the loop's in the
    // outline.
    EXPECT_EQ(1, plate->GetNumber());
    EXPECT_EQ(4, plate->Outline.GetNumber());

    plate->Recombine = 0;
    plate->Outline.Edges.First()->GetStart()->MeshSize = 0.125f;
    const std::string plain = Script(model);
    EXPECT_EQ(std::string::npos, plain.find("Recombine"));
    EXPECT_EQ(0u, plain.find("Point(1)={0,0,0,0.125};\n"));
}

TEST(GmshWriterTest, ArcsWriteTheirCentreUnderTheMiddleNode)
{
    TGModel model;
    TGPolygon* plate = model.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(10, 6, 0));
    model.AddCircularHole(CVector3D(3, 3, 0), CVector3D(4.5f, 3, 0), plate);
    model.Selected.Append(plate);
    const std::string text = Script(model);
    // Corners 1 to 4, then per hole arc its start and the centre.
    EXPECT_NE(std::string::npos, text.find("Point(5)={4.5,3,0,0.8};\nPoint(6)={3,3,0,0.8};\n"));
    // Four arcs write two points each after the corners, so the points run from 5 to 12 and the
    // last centre is 12, though all centres coincide.
    EXPECT_NE(std::string::npos, text.find("Point(12)={3,3,0,0.8};\n"));
    EXPECT_NE(std::string::npos, text.find("Circle(5)={5,6,7};\n"));
    // The last arc closes the circle by ending at point 5, the start of the first one.
    EXPECT_NE(std::string::npos, text.find("Circle(8)={11,12,5};\n"));
    EXPECT_NE(std::string::npos, text.find("Line Loop(9)={1,2,3,4};\nLine Loop(10)={5,6,7,8};\n"));
    EXPECT_NE(std::string::npos, text.find("Plane Surface(1)={9,10};\n"));
    EXPECT_EQ(6, plate->Holes.First()->Edges.First()->GetMiddle()->GetNumber());
}

TEST(GmshWriterTest, PlatesOfOneExportNumberOnAndOnlyPlatesWrite)
{
    TGModel model;
    TGPolygon* first = Triangle(model, 0.0f);
    TGPolygon* second = Triangle(model, 1.0f);
    GBeam* beam = model.AddColumn(CVector3D(0, 0, 0));
    // A stale number: the export must reset it to 0 even though a beam writes nothing.
    beam->SetNumber(33);
    model.Selected.Append(beam);
    EXPECT_EQ("", Script(model));
    EXPECT_EQ(0, beam->GetNumber());

    model.Selected.Append(first);
    model.Selected.Append(second);
    const std::string text = Script(model);
    // The shared corner (1, 0, 0) is written once for each plate.
    EXPECT_NE(std::string::npos, text.find("Point(2)={1,0,0,0.8};"));
    EXPECT_NE(std::string::npos, text.find("Point(4)={1,0,0,0.8};"));
    EXPECT_NE(std::string::npos, text.find("Line(5)={4,5};"));
    EXPECT_NE(std::string::npos, text.find("Line Loop(8)={5,6,7};"));
    EXPECT_NE(std::string::npos, text.find("Plane Surface(2)={8};"));

    TGModel empty;
    EXPECT_EQ("", Script(empty));
}

TEST(GmshWriterTest, AFailingStreamIsReported)
{
    TTempFolder folder;
    folder.Write("script.geo", "");
    TGModel model;
    model.Selected.Append(Triangle(model, 0.0f));
    std::FILE* readOnly = std::fopen(folder.File("script.geo").c_str(), "r");
    ASSERT_NE(nullptr, readOnly);
    // A stream opened for reading refuses writes, and the export must pass that on in its result.
    EXPECT_FALSE(model.ExportGmshGeometry(readOnly));
    std::fclose(readOnly);
}
