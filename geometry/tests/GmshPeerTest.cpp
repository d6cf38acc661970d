// Gmsh reads the scripts the model writes, meshes them, and the model reads
// the mesh back: the independent check of the script writer and MSH reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "ChildProcess.h"
#include "GModel.h"
#include "GeometryTestFiles.h"

namespace {

// Tries the PATH folders in order and returns the first entry named gmsh that passes the execute
// check. The result is empty when PATH is unset or no folder has one, and SetUp turns that into a
// skip.
std::string FindGmsh()
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / "gmsh";
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

// Only a child that exited by itself yields its exit code. Every other outcome becomes -1, so
// callers need to compare with 0 alone.
int RunGmsh(const std::string& gmsh, const std::vector<std::string>& arguments)
{
    TChildRunRequest request;
    request.Program = gmsh;
    request.Arguments = arguments;
    request.TimeLimitMs = 60000;
    const TChildRunResult result = RunChildProcess(request);
    return result.Outcome == TChildOutcome::Exited ? result.ExitCode : -1;
}

// One variant of the plate: the shape of its hole and whether triangles are to be merged into
// quadrangles. The name ends up in the name of the test.
struct TPlateCase {
    const char* name;
    bool roundHole;
    bool recombine;
};

class GmshPeerTest : public testing::TestWithParam<TPlateCase> {
protected:
    void SetUp() override
    {
        m_Gmsh = FindGmsh();
        if (m_Gmsh.empty())
            GTEST_SKIP() << "gmsh is not installed";
    }

    std::string m_Gmsh;
    TTempFolder m_Folder;
};

// The plate lies in a tilted working plane away from the origin, so that the
// checks see real plane coordinates.
constexpr float Width = 8.0f;
constexpr float Height = 5.0f;
// In plane coordinates. With the radius 1.2 the hole spans x from 1.8 to 4.2 and y from 1.3 to
// 3.7, well inside the 8 by 5 plate.
const CVector3D HoleCentre(3.0f, 2.5f, 0.0f);
constexpr float HoleRadius = 1.2f;

} // namespace

TEST_P(GmshPeerTest, ScriptParsesMeshesAndReadsBack)
{
    const TPlateCase& c = GetParam();
    TGModel model;
    // All later PlaneToGlobal and GlobalToPlane calls refer to this plane, so it is set before the
    // first point is converted and stays unchanged to the end.
    model.SetPlaneOrigin(CVector3D(1.0f, -2.0f, 0.5f));
    model.RotatePlane(30.0f);
    const CVector3D origin = model.PlaneOrigin;
    TGPolygon* plate = model.AddRectangularPlate(origin, model.PlaneToGlobal(CVector3D(Width, Height, 0)));
    plate->Recombine = c.recombine ? 1 : 0;
    if (c.roundHole)
        model.AddCircularHole(model.PlaneToGlobal(HoleCentre),
                              model.PlaneToGlobal(HoleCentre + CVector3D(HoleRadius, 0, 0)), plate);
    else
        model.AddRectangularHole(model.PlaneToGlobal(CVector3D(2, 1.5f, 0)), model.PlaneToGlobal(CVector3D(5, 3.5f, 0)),
                                 plate);
    // The export writes selected plates only; without this the script would be empty.
    model.Selected.Append(plate);

    const std::string script = m_Folder.File("plate.geo");
    std::FILE* stream = std::fopen(script.c_str(), "w");
    ASSERT_NE(nullptr, stream);
    EXPECT_TRUE(model.ExportGmshGeometry(stream));
    // Closing brings the buffered text to disk before another process reads the file.
    std::fclose(stream);

    // Parsing alone comes first, so that a script Gmsh cannot read is told apart from one it
    // cannot mesh. The script is printed on failure.
    ASSERT_EQ(0, RunGmsh(m_Gmsh, {script, "-parse_and_exit", "-v", "1"})) << m_Folder.Read("plate.geo");
    const std::string mesh = m_Folder.File("plate.msh");
    // The format is named outright, so the file does not depend on the default MSH version of the
    // installed Gmsh.
    ASSERT_EQ(0, RunGmsh(m_Gmsh, {script, "-2", "-format", "msh22", "-o", mesh, "-v", "1"}));

    GMesh read;
    ASSERT_TRUE(read.LoadMshFile(mesh));
    ASSERT_TRUE(read.HasMesh());
    for (const TGMeshNode& node : read.MeshNodes) {
        // Seen in the plane, the mesh must be flat and lie within the plate's rectangle. The 1e-4
        // absorbs float and text rounding.
        const CVector3D p = model.GlobalToPlane(CVector3D(node.x, node.y, node.z));
        EXPECT_NEAR(0.0f, p.z, 1e-4f) << node.Number;
        EXPECT_GE(p.x, -1e-4f) << node.Number;
        EXPECT_LE(p.x, Width + 1e-4f) << node.Number;
        EXPECT_GE(p.y, -1e-4f) << node.Number;
        EXPECT_LE(p.y, Height + 1e-4f) << node.Number;
    }
    int triangles = 0, quadrangles = 0;
    for (const TGMeshElement& element : read.Elements) {
        // Type 2 counts as a triangle and 3 as a quadrangle; other elements, such as boundary
        // lines, say nothing about the surface.
        if (element.Type != 2 && element.Type != 3)
            continue;
        (element.Type == 2 ? triangles : quadrangles)++;
        CVector3D centroid;
        for (int i = 0; i < element.NodeCount; ++i) {
            const TGMeshNode* node = read.FindNode(element.Nodes[i]);
            ASSERT_NE(nullptr, node);
            centroid += CVector3D(node->x, node->y, node->z);
        }
        // The mean of the element's nodes shows whether it lies in the hole, which would mean that
        // the inner loop was not cut out.
        centroid = model.GlobalToPlane(centroid / float(element.NodeCount));
        if (c.roundHole) {
            const float d = (CVector3D(centroid.x, centroid.y, 0) - HoleCentre).Length();
            // The arcs are meshed as chords: allow the chord's sag.
            EXPECT_GT(d, 0.9f * HoleRadius) << element.Number;
        } else {
            EXPECT_FALSE(centroid.x > 2.0f && centroid.x < 5.0f && centroid.y > 1.5f && centroid.y < 3.5f)
                << element.Number;
        }
    }
    // Recombining may leave some triangles, so quadrangles need only outnumber them. Without it
    // not a single quadrangle may appear.
    if (c.recombine) {
        EXPECT_GT(quadrangles, 0);
        EXPECT_GT(quadrangles, triangles);
    } else {
        EXPECT_EQ(0, quadrangles);
        EXPECT_GT(triangles, 0);
    }
}

// The case name becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Plates, GmshPeerTest,
                         testing::Values(TPlateCase{"RoundHoleQuads", true, true},
                                         TPlateCase{"RoundHoleTriangles", true, false},
                                         TPlateCase{"SquareHoleQuads", false, true},
                                         TPlateCase{"SquareHoleTriangles", false, false}),
                         [](const testing::TestParamInfo<TPlateCase>& info) { return info.param.name; });
