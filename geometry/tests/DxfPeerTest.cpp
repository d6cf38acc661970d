// ezdxf, an independent implementation of the format, writes the drawings the
// reader must take in and reads the frame the writer makes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "ChildProcess.h"
#include "DxfFile.h"
#include "GModel.h"
#include "GeometryTestFiles.h"

namespace {

// An absolute path, so the search path plays no part in which interpreter runs.
const char Python[] = "/usr/bin/python3";

void ExpectNear(const CVector3D& expected, const CVector3D& actual, float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

class DxfPeerTest : public testing::Test {
protected:
    // GTEST_SKIP in SetUp also keeps the test body from running, so a machine without Python or
    // ezdxf reports a skip and not a failure.
    void SetUp() override
    {
        if (::access(Python, X_OK) != 0)
            GTEST_SKIP() << "python3 is not installed";
        folder.Write("probe.py", "import ezdxf\n");
        // Importing the module is the whole probe. A child that could not finish gives -1 and
        // leads to the skip as well.
        if (Run("probe.py", {}) != 0)
            GTEST_SKIP() << "python3-ezdxf is not installed";
    }
    // Runs a script that was written to the temporary folder before. The arguments follow the
    // script path, so the script sees them from sys.argv[1] on. Any outcome other than a normal
    // exit becomes -1, which no caller takes for success.
    int Run(const std::string& script, const std::vector<std::string>& arguments)
    {
        TChildRunRequest request;
        request.Program = Python;
        request.Arguments = {folder.File(script)};
        request.Arguments.insert(request.Arguments.end(), arguments.begin(), arguments.end());
        request.TimeLimitMs = 60000;
        const TChildRunResult result = RunChildProcess(request);
        return result.Outcome == TChildOutcome::Exited ? result.ExitCode : -1;
    }
    // Both passes, with the named layer left out.
    void Import(const std::string& path, const char* skipped)
    {
        TDxfFile file(&model);
        ASSERT_TRUE(file.ReadLayers(path.c_str()));
        // With no name given the index is -1, which equals no layer, so the loop below turns all
        // of them on.
        const int skip = skipped ? file.FindLayer(skipped) : -1;
        if (skipped) {
            // A layer that isn't found must stop the import, or the test would say nothing about
            // filtering. The ASSERT leaves just this function.
            ASSERT_GE(skip, 0) << skipped;
        }
        for (size_t i = 0; i < file.Layers.size(); ++i)
            file.Layers[i].Import = int(i) == skip ? 0 : 1;
        // Kept in the fixture because the reader and its layer list end with this call.
        layerCount = file.Layers.size();
        ASSERT_TRUE(file.Read(path.c_str()));
    }
    std::vector<TGEdge*> Lines() const
    {
        std::vector<TGEdge*> lines;
        for (TGObject* object : model.Objects)
            lines.push_back(dynamic_cast<GLine*>(object));
        return lines;
    }

    TTempFolder folder;
    TGModel model;
    size_t layerCount = 0;
};

} // namespace

TEST_F(DxfPeerTest, AnR12DrawingOnTwoLayersComesInWithoutTheLayerLeftOut)
{
    // Walls holds a line, a circle, an arc, a closed polyline and another line; Notes holds one
    // line, one polyline and one arc. The Notes entities stand between those of Walls, so the
    // reader has to resume after them.
    folder.Write("r12.py", R"(import sys, ezdxf
doc = ezdxf.new('R12')
doc.layers.new('Walls')
doc.layers.new('Notes')
msp = doc.modelspace()
msp.add_line((0, 0, 0), (10, 0, 0), dxfattribs={'layer': 'Walls'})
msp.add_circle((0, 0), 3, dxfattribs={'layer': 'Walls'})
msp.add_arc((5, 5), radius=2, start_angle=0, end_angle=90, dxfattribs={'layer': 'Walls'})
msp.add_polyline2d([(0, 0), (4, 0), (4, 3)], close=True, dxfattribs={'layer': 'Walls'})
msp.add_line((100, 100, 0), (200, 200, 0), dxfattribs={'layer': 'Notes'})
msp.add_polyline2d([(50, 50), (60, 50)], dxfattribs={'layer': 'Notes'})
msp.add_arc((0, 0), radius=7, start_angle=0, end_angle=180, dxfattribs={'layer': 'Notes'})
msp.add_line((1, 2, 3), (4, 5, 6), dxfattribs={'layer': 'Walls'})
doc.saveas(sys.argv[1])
)");
    const std::string path = folder.File("r12.dxf");
    ASSERT_EQ(0, Run("r12.py", {path}));
    // Given in capitals while the script creates "Notes", so the lookup must ignore case here too.
    Import(path, "NOTES");
    // Layer 0 and the two made by the script; a lower bound leaves room for layers ezdxf adds
    // itself.
    EXPECT_GE(layerCount, 3u);
    const auto lines = Lines();
    // One line, one arc, three polyline sides and the last line. The circle adds no edge.
    ASSERT_EQ(6u, lines.size());
    ExpectNear(CVector3D(0, 0, 0), lines[0]->GetStart()->Position);
    ExpectNear(CVector3D(10, 0, 0), lines[0]->GetEnd()->Position);
    // The arc about (5, 5) from 0 to 90 degrees.
    EXPECT_FLOAT_EQ(2.0f, lines[1]->Radius);
    ExpectNear(CVector3D(7, 5, 0), lines[1]->GetStart()->Position);
    ExpectNear(CVector3D(5, 7, 0), lines[1]->GetEnd()->Position);
    // The middle lies at 45 degrees, where the offset from the centre is 2 * cos 45 = sqrt(2) in
    // both x and y.
    ExpectNear(CVector3D(5 + std::sqrt(2.0f), 5 + std::sqrt(2.0f), 0), lines[1]->GetMiddle()->Position);
    // The closed polyline: three sides, the closing one last.
    const CVector3D corners[] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(lines[size_t(2 + i)]->IsArc());
        ExpectNear(corners[i], lines[size_t(2 + i)]->GetStart()->Position);
        ExpectNear(corners[i + 1], lines[size_t(2 + i)]->GetEnd()->Position);
    }
    ExpectNear(CVector3D(4, 5, 6), lines[5]->GetEnd()->Position);
}

TEST_F(DxfPeerTest, AnR2000DrawingWithBulgedLightweightPolylines)
{
    // In the format 'xyseb' a vertex is x, y, start width, end width and bulge. The bulge belongs
    // to the segment that starts at its vertex, so the first side is a half circle, the second is
    // straight and the closing one has -0.5.
    folder.Write("r2000.py", R"(import sys, ezdxf
doc = ezdxf.new('R2000')
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0, 0, 0, 1), (2, 0, 0, 0, 0), (2, 2, 0, 0, -0.5)], format='xyseb', close=True,
                   dxfattribs={'elevation': 1.5})
doc.layers.new('Other')
msp.add_lwpolyline([(10, 0), (20, 0)], dxfattribs={'layer': 'Other'})
# A layer the table does not list is not imported.
msp.add_lwpolyline([(30, 0), (40, 0)], dxfattribs={'layer': 'Loose'})
doc.saveas(sys.argv[1])
)");
    const std::string path = folder.File("r2000.dxf");
    ASSERT_EQ(0, Run("r2000.py", {path}));
    Import(path, nullptr);
    const auto lines = Lines();
    // Three sides of the closed outline and one segment on Other; the one on Loose stays out.
    ASSERT_EQ(4u, lines.size());
    // Closing first: from (2, 2) back to (0, 0) with the bulge -0.5.
    const TGEdge* closing = lines[0];
    ExpectNear(CVector3D(2, 2, 1.5f), closing->GetStart()->Position);
    ExpectNear(CVector3D(0, 0, 1.5f), closing->GetEnd()->Position);
    ASSERT_TRUE(closing->IsArc());
    // Bulge 0.5: a quarter of the included angle is atan 0.5; r = c / sin(2 atan 0.5).
    const float c = std::sqrt(2.0f);
    EXPECT_NEAR(c / std::sin(2.0f * std::atan(0.5f)), closing->Radius, 1e-4f);
    // Clockwise from (2, 2) to (0, 0): the arc swells towards (2, 0)'s side.
    const CVector3D m = closing->GetMiddle()->Position;
    EXPECT_GT(m.x, m.y);
    const float sagitta = c * 0.5f; // bulge times half the chord
    // (x - y) / sqrt(2) is the distance from the diagonal on which the chord lies. The middle is
    // (1.5, 0.5), which gives 0.7071, equal to the sagitta.
    EXPECT_NEAR(sagitta, (m.x - m.y) / std::sqrt(2.0f), 1e-4f);
    // The half circle from (0, 0) to (2, 0), counter-clockwise, passes (1, -1).
    EXPECT_FLOAT_EQ(1.0f, lines[1]->Radius);
    ExpectNear(CVector3D(1, -1, 1.5f), lines[1]->GetMiddle()->Position);
    EXPECT_FALSE(lines[2]->IsArc());
    ExpectNear(CVector3D(2, 2, 1.5f), lines[2]->GetEnd()->Position);
    // Here z is 0: the elevation 1.5 of the first polyline must not carry over to the next entity.
    ExpectNear(CVector3D(20, 0, 0), lines[3]->GetEnd()->Position);
}

TEST_F(DxfPeerTest, TheWrittenFrameOpensAsR12WithItsLimitsAndExtents)
{
    const std::string path = folder.File("frame.dxf");
    {
        // The block ends the writer before the Python process opens the file.
        TDxfFile file(path.c_str(), "w");
        ASSERT_NE(nullptr, file.File);
        // These numbers are exact in binary and need at most two decimals, so they survive the
        // written text without rounding and can be compared exactly below.
        file.LimMin[0] = -10.0f;
        file.LimMin[1] = -5.5f;
        file.LimMax[0] = 420.0f;
        file.LimMax[1] = 297.0f;
        file.ExtMin[0] = 1.0f;
        file.ExtMin[1] = 2.0f;
        file.ExtMin[2] = 3.0f;
        file.ExtMax[0] = 100.25f;
        file.ExtMax[1] = 200.5f;
        file.ExtMax[2] = 300.75f;
        file.WriteHeader();
        file.WriteEntitiesSection();
        file.WriteEof();
    }
    // The report has the version on the first line, then one line for each of the four header
    // variables, then the number of entities.
    folder.Write("frame.py", R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
h = doc.header
with open(sys.argv[2], 'w') as out:
    out.write(doc.dxfversion + '\n')
    for name in ('$LIMMIN', '$LIMMAX', '$EXTMIN', '$EXTMAX'):
        out.write(' '.join(repr(float(v)) for v in h[name]) + '\n')
    out.write(str(len(doc.modelspace())) + '\n')
)");
    const std::string report = folder.File("frame.txt");
    ASSERT_EQ(0, Run("frame.py", {path, report}));
    std::ifstream in(report);
    std::string version;
    std::getline(in, version);
    EXPECT_EQ("AC1009", version);
    // In the order the script writes them. The limits have two coordinates and the extents three.
    const std::vector<std::vector<double>> expected = {
        {-10, -5.5}, {420, 297}, {1, 2, 3}, {100.25, 200.5, 300.75}};
    for (const auto& values : expected) {
        std::string line;
        std::getline(in, line);
        std::istringstream fields(line);
        for (double value : values) {
            double read = 0;
            fields >> read;
            EXPECT_DOUBLE_EQ(value, read) << line;
        }
    }
    // If the report ended early the stream has already failed, the extraction leaves the -1 in
    // place, and the check for 0 fails as it should.
    int entities = -1;
    in >> entities;
    EXPECT_EQ(0, entities);
    // And our own reader takes it back.
    Import(path, nullptr);
    EXPECT_TRUE(model.Objects.IsEmpty());
}
