#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "BeamAxes.h"
#include "BeamFE.h"
#include "Cp1251Assert.h"
#include "ElementAttachList.h"
#include "GridSection.h"
#include "FEViewOptions.h"
#include "GLEntries.h"
#include "FEDrawView.h"
#include "SPFE.h"
#include "ShowFE.h"
#include "SolidTestModels.h"

namespace {

// Every GL call with its mode or count, and the vertices given one by one.
struct GLLog {
    static inline std::vector<std::string> calls;
    static inline std::vector<CVector3D> vertices;
    static inline std::vector<CVector3D> normals;
    static inline std::vector<int> drawCounts;
    static inline const CSceneVertex* arrays = nullptr;
    static inline std::vector<CVector3D> drawnPositions;
};

class GLRecorder {
public:
    GLRecorder()
    {
        GLLog::calls.clear();
        GLLog::vertices.clear();
        GLLog::normals.clear();
        GLLog::drawCounts.clear();
        GLLog::drawnPositions.clear();
        g_GLEntries.Begin = [](GLenum mode) { GLLog::calls.push_back("Begin " + std::to_string(mode)); };
        g_GLEntries.End = [] { GLLog::calls.push_back("End"); };
        g_GLEntries.Vertex3fv = [](const GLfloat* v) { GLLog::vertices.emplace_back(v[0], v[1], v[2]); };
        g_GLEntries.Normal3fv = [](const GLfloat* v) { GLLog::normals.emplace_back(v[0], v[1], v[2]); };
        g_GLEntries.VertexPointer = [](GLint, GLenum, GLsizei stride, const void* p) {
            EXPECT_EQ(stride, 48);
            GLLog::arrays = static_cast<const CSceneVertex*>(p);
        };
        g_GLEntries.DrawArrays = [](GLenum mode, GLint first, GLsizei count) {
            GLLog::calls.push_back("DrawArrays " + std::to_string(mode));
            GLLog::drawCounts.push_back(count);
            // The pointer names the position of the first vertex record.
            for (int i = first; i < first + count; ++i)
                GLLog::drawnPositions.push_back(GLLog::arrays[i].position);
        };
    }
    ~GLRecorder() { g_GLEntries = CGLEntries(); }
    static int Count(const std::string& call)
    {
        int n = 0;
        for (const std::string& c : GLLog::calls)
            n += c == call;
        return n;
    }
};

class RecordingView : public TFEDrawView {
public:
    void SetGLColor(std::int32_t packed) const override { colours.push_back(packed); }
    CVector3D ColorToVector(std::int32_t packed) const override
    {
        return CVector3D(static_cast<float>(packed & 0xFF), static_cast<float>((packed >> 8) & 0xFF),
                         static_cast<float>((packed >> 16) & 0xFF));
    }
    CVector3D ColorVectorOf(float value) const override { return CVector3D(value, -1.0f, 0.0f); }
    CVector3D DefaultColor() const override { return CVector3D(-7.0f, -7.0f, -7.0f); }
    CVector3D ColorOf(float value) const override { return CVector3D(value, value, value); }
    void DrawBandedTriangle(const CVector3D[3], const float values[3]) const override
    {
        banded.push_back({values[0], values[1], values[2]});
    }
    void DrawAxesTriad(const CVector3D& origin, const CVector3D& e1, const CVector3D& e2, const CVector3D& e3,
                       float size) const override
    {
        triads.push_back({origin.x, origin.y, origin.z, size});
        triadAxes.push_back({e1, e2, e3});
    }
    void DrawArrow(const CVector3D& from, const CVector3D& to) const override { arrows.push_back(to - from); }
    void ApplyFrame(const CVector3D& e1, const CVector3D& e2, const CVector3D& e3, const CVector3D& origin) const override
    {
        frames.push_back({e1, e2, e3, origin});
    }
    void DrawBox(float x, float y, float z, bool) const override { primitives.push_back("box " + Numbers({x, y, z})); }
    void DrawConeSide(float r, float l, int, bool outward, bool) const override
    {
        primitives.push_back(std::string(outward ? "side out " : "side in ") + Numbers({r, l}));
    }
    void DrawAnnulus(float ri, float ro, int, bool plus, bool) const override
    {
        primitives.push_back(std::string(plus ? "ring + " : "ring - ") + Numbers({ri, ro}));
    }
    void DrawDisk(float r, int, bool plus, bool) const override
    {
        primitives.push_back(std::string(plus ? "disk + " : "disk - ") + Numbers({r}));
    }
    static std::string Numbers(std::initializer_list<float> values)
    {
        std::string out;
        for (const float v : values) {
            char text[32];
            std::snprintf(text, sizeof text, out.empty() ? "%g" : " %g", static_cast<double>(v));
            out += text;
        }
        return out;
    }

    mutable std::vector<std::vector<CVector3D>> frames;
    mutable std::vector<std::string> primitives;

    mutable std::vector<std::int32_t> colours;
    mutable std::vector<std::vector<float>> banded;
    mutable std::vector<std::vector<float>> triads;
    mutable std::vector<std::vector<CVector3D>> triadAxes;
    mutable std::vector<CVector3D> arrows;
};

const SolidMember& Member(const std::string& name)
{
    for (const SolidMember& m : AllSolids())
        if (m.name == name)
            return m;
    return AllSolids()[0];
}

} // namespace

TEST(ElementDrawing, FaceColoursByMode)
{
    SolidModel m(Member("8_6"));
    RecordingView view;
    view.fillColour = 0x00030201;
    const CVector3D fill(1, 2, 3);
    EXPECT_EQ(m.element->GetFaceColour(&view, 0), fill);

    view.colourMode = 3;
    m.element->materialNumber = 4;
    EXPECT_EQ(m.element->GetFaceColour(&view, 2), CVector3D(4, -1, 0));

    view.colourMode = 5;
    view.loadVariant = 1;
    m.element->GetOrAddFacePressure(2, 3)->value = 9.5f;
    EXPECT_EQ(m.element->GetFaceColour(&view, 2), CVector3D(9.5f, -1, 0));
    EXPECT_EQ(m.element->GetFaceColour(&view, 1), view.DefaultColor());

    // A solid keeps the fill colour in the temperature mode.
    view.colourMode = 6;
    m.element->GetOrAddTemperature(2)[0] = 5.0f;
    EXPECT_EQ(m.element->GetFaceColour(&view, 0), fill);

    view.colourMode = 7;
    m.element->winklerList = new CElementAttachList(m.element);
    m.element->winklerList->GetOrAddWinklerFace(4);
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(m.element->GetFaceColour(&view, f), CVector3D(f == 3 ? 4.0f : 0.0f, -1, 0)) << f;

    view.colourMode = 4;
    view.facePalette = true;
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(m.element->GetFaceColour(&view, f), view.ColorToVector(g_FEViewOptions.faceColours[f])) << f;
}

TEST(ElementDrawing, ShellSidesTakeTheirTemperatures)
{
    CGridModel model;
    auto* shell = new CSPFE_4_4;
    for (int k = 0; k < 4; ++k) {
        model.GetOrCreateNode(0)->SetCoords(static_cast<float>(k % 2), static_cast<float>(k / 2), 0.0f);
        shell->nodeNumbers[static_cast<std::size_t>(k)] = k + 1;
    }
    model.AddElement(shell);
    shell->Prepare();
    float* t = shell->GetOrAddTemperature(1);
    t[0] = 10.0f;
    t[1] = 20.0f;
    RecordingView view;
    view.colourMode = 6;
    EXPECT_EQ(shell->GetFaceColour(&view, 0), CVector3D(10, -1, 0));
    EXPECT_EQ(shell->GetFaceColour(&view, 1), CVector3D(20, -1, 0));
    EXPECT_EQ(shell->GetFaceColour(&view, 2), view.DefaultColor());
}

TEST(ElementDrawing, SceneTrianglesAreCountedAndColouredPerFace)
{
    struct Case {
        const char* name;
        int triangles;
    };
    // Flat faces split into corner triangles, curved ones fan from the centre.
    for (const Case& c : {Case{"8_6", 12}, Case{"20_6", 48}, Case{"10_4", 24}, Case{"6_5", 8}}) {
        SolidModel m(Member(c.name));
        ASSERT_EQ(m.element->GetTriangleCount(), c.triangles) << c.name;
        std::vector<CSceneVertex> buffer(static_cast<std::size_t>(3 * c.triangles) + 3);
        CSceneVertex* cursor = buffer.data();
        m.element->FillTriangles(cursor);
        EXPECT_EQ(cursor - buffer.data(), 3 * c.triangles) << c.name;
        EXPECT_EQ(m.element->vertexCount, 3 * c.triangles) << c.name;
        // Face 1 covers exactly its own vertices.
        const CVector3D red(1, 0, 0);
        m.element->SetVertexColour(red, 1);
        const int start = 3 * m.element->FaceTriangleCount(0);
        const int end = start + 3 * m.element->FaceTriangleCount(1);
        for (int i = 0; i < 3 * c.triangles + 3; ++i)
            EXPECT_EQ(buffer[static_cast<std::size_t>(i)].colour == red, i >= start && i < end) << c.name << " " << i;
    }
}

TEST(ElementDrawing, ShellTrianglesFanOverTheMidSurface)
{
    CGridModel model;
    auto* shell = new CSPFE_4_4;
    for (int k = 0; k < 4; ++k) {
        CGridNode* node = model.GetOrCreateNode(0);
        const float x = static_cast<float>(k == 1 || k == 2), y = static_cast<float>(k >= 2);
        node->SetCoords(x, y, 0.0f);
        node->SetAltCoords(x, y, 2.0f);
        shell->nodeNumbers[static_cast<std::size_t>(k)] = k + 1;
    }
    model.AddElement(shell);
    shell->Prepare();
    ASSERT_EQ(shell->GetTriangleCount(), 8);
    std::vector<CSceneVertex> buffer(24);
    CSceneVertex* cursor = buffer.data();
    shell->FillTriangles(cursor);
    EXPECT_EQ(shell->vertexCount, 24);
    for (const CSceneVertex& v : buffer)
        EXPECT_NEAR(v.position.z, 1.0f, 1e-6f);
    EXPECT_NEAR(buffer[0].position.x, 0.5f, 1e-6f);
}

TEST(ElementDrawing, HexahedronDrawsFlatFacesOutlinesAndNodes)
{
    SolidModel m(Member("8_6"));
    RecordingView view;
    view.nodes = true;
    // A presentation that would move everything, at scale 0: nothing moves.
    m.element->show = new CShowFE;
    m.element->show->nodes.resize(8);
    m.element->show->faceCentres.resize(6);
    for (CShowNode& p : m.element->show->nodes)
        p.displacement = CVector3D(5, 5, 5);
    GLRecorder gl;
    m.element->Draw(&view);
    EXPECT_EQ(GLLog::drawCounts, std::vector<int>(6, 6));
    EXPECT_EQ(GLRecorder::Count("Begin " + std::to_string(GL_LINE_LOOP)), 6);
    EXPECT_EQ(GLRecorder::Count("Begin " + std::to_string(GL_POINTS)), 1);
    EXPECT_EQ(GLLog::vertices.size(), 6u * 4 + 8);
    for (const CVector3D& p : GLLog::drawnPositions)
        EXPECT_LE(std::fabs(p.x), 1.0f);

    view.deformationScale = 0.1f;
    GLRecorder again;
    m.element->Draw(&view);
    EXPECT_NEAR(GLLog::vertices.back().x, m.element->nodePoints[7].x + 0.5f, 1e-6f);
    // A presentation too short for the element is refused.
    m.element->show->nodes.resize(3);
    EXPECT_ANY_THROW(m.element->Draw(&view));
    delete m.element->show;
    m.element->show = nullptr;
}

TEST(ElementDrawing, QuadraticSolidFansAndItsContour)
{
    SolidModel m(Member("20_6"));
    RecordingView view;
    GLRecorder gl;
    m.element->Draw(&view);
    ASSERT_EQ(GLLog::drawCounts.size(), 1u);
    EXPECT_EQ(GLLog::drawCounts[0], 3 * 48);
    // Only the faces from the third on are outlined.
    EXPECT_EQ(GLRecorder::Count("Begin " + std::to_string(GL_LINE_LOOP)), 4);

    view.colourMode = 6;
    m.element->show = new CShowFE;
    m.element->show->nodes.resize(20);
    m.element->show->faceCentres.resize(6);
    m.element->show->faceCentres[0].value = 3.0f;
    m.element->Draw(&view);
    EXPECT_EQ(view.banded.size(), 48u);
    EXPECT_EQ(view.banded[0][0], 3.0f);
    // Fewer face records than faces: refused, not drawn short.
    m.element->show->faceCentres.resize(3);
    EXPECT_THROW_TEXT(m.element->Draw(&view), "Нарушение дипазона");
    delete m.element->show;
    m.element->show = nullptr;
}

TEST(ElementDrawing, SurfaceElementFansOverItsCornerPairs)
{
    CGridModel model;
    auto* surface = new CSURF8;
    for (int k = 0; k < 8; ++k) {
        const CVector3D p = surface->GetNodeNatural(k);
        model.GetOrCreateNode(0)->SetCoords(p.x, p.y, p.z);
        surface->nodeNumbers[static_cast<std::size_t>(k)] = k + 1;
    }
    model.AddElement(surface);
    surface->Prepare();
    RecordingView view;
    view.nodes = true;
    GLRecorder gl;
    surface->Draw(&view);
    // Centre, the eight nodes and the first again; then the loop; then eight dots.
    ASSERT_EQ(GLLog::vertices.size(), 10u + 8 + 8);
    EXPECT_EQ(GLLog::vertices[0], CVector3D());
    EXPECT_EQ(GLLog::vertices[1], GLLog::vertices[9]);
    for (std::size_t k = 0; k < 10; ++k)
        EXPECT_NEAR(std::fabs(GLLog::normals[k].z), 1.0f, 1e-6f);
    // In the temperature mode the face takes the element's value, else the default.
    GLLog::vertices.clear();
    g_GLEntries.Color3fv = [](const GLfloat* v) { GLLog::normals.emplace_back(v[0], v[1], v[2]); };
    view.colourMode = 6;
    view.nodes = false;
    GLLog::normals.clear();
    surface->Draw(&view);
    EXPECT_EQ(GLLog::normals.front(), view.DefaultColor());
    surface->GetOrAddTemperature(1)[0] = 12.0f;
    GLLog::normals.clear();
    surface->Draw(&view);
    EXPECT_EQ(GLLog::normals.front(), CVector3D(12, -1, 0));
    g_GLEntries.Color3fv = nullptr;
    view.colourMode = 0;
    GLLog::normals.clear();
    GLLog::vertices.clear();
    surface->Draw(&view);
    // The loop runs round the corners, never across a diagonal.
    for (std::size_t k = 1; k < 9; ++k) {
        const CVector3D d = GLLog::vertices[k + 1] - GLLog::vertices[k];
        EXPECT_LE(std::fabs(d.x) + std::fabs(d.y), 2.0f + 1e-6f) << k;
    }
    // Deformed, the fan's centre moves with its face as the ring does.
    surface->show = new CShowFE;
    surface->show->nodes.resize(8);
    surface->show->faceCentres.resize(1);
    for (CShowNode& p : surface->show->nodes)
        p.displacement = CVector3D(0, 0, 1);
    surface->show->faceCentres[0].displacement = CVector3D(0, 0, 1);
    view.deformationScale = 2.0f;
    view.outline = false;
    GLLog::vertices.clear();
    surface->Draw(&view);
    ASSERT_EQ(GLLog::vertices.size(), 10u);
    EXPECT_EQ(GLLog::vertices[0], CVector3D(0, 0, 2));
    for (std::size_t k = 1; k < 10; ++k)
        EXPECT_NEAR(GLLog::vertices[k].z, surface->GetNodeNatural(static_cast<int>((k - 1) % 8)).z + 2.0f, 1e-6f) << k;
    delete surface->show;
    surface->show = nullptr;
}

TEST(ElementDrawing, ShellsDrawTheirMidSurfaceOrTheirSolid)
{
    // A unit square with its lower layer at z 0 and its upper at z 2.
    CGridModel model;
    auto* shell = new CSPFE_4_4;
    for (int k = 0; k < 4; ++k) {
        CGridNode* node = model.GetOrCreateNode(0);
        const float x = static_cast<float>(k == 1 || k == 2), y = static_cast<float>(k >= 2);
        node->SetCoords(x, y, 0.0f);
        node->SetAltCoords(x, y, 2.0f);
        shell->nodeNumbers[static_cast<std::size_t>(k)] = k + 1;
    }
    model.AddElement(shell);
    shell->Prepare();
    RecordingView view;
    view.nodes = true;
    view.colourMode = 6;
    float* t = shell->GetOrAddTemperature(1);
    t[0] = 10.0f;
    t[1] = 20.0f;
    std::vector<CVector3D> colours;
    view.midSurface = true;
    {
        GLRecorder gl;
        static std::vector<CVector3D>* seen;
        seen = &colours;
        g_GLEntries.Color3fv = [](const GLfloat* v) { seen->emplace_back(v[0], v[1], v[2]); };
        shell->Draw(&view);
        // Two fans (centre, four corners, the first again), the loop, the
        // four nodes: all on the mid-surface.
        EXPECT_EQ(GLRecorder::Count("Begin " + std::to_string(GL_TRIANGLE_FAN)), 2);
        EXPECT_EQ(GLRecorder::Count("Begin " + std::to_string(GL_LINE_LOOP)), 1);
        ASSERT_EQ(GLLog::vertices.size(), 2u * 6 + 4 + 4);
        for (const CVector3D& p : GLLog::vertices)
            EXPECT_NEAR(p.z, 1.0f, 1e-6f);
        EXPECT_NEAR(GLLog::vertices[0].x, 0.5f, 1e-6f);
        EXPECT_NEAR(GLLog::vertices[0].y, 0.5f, 1e-6f);
        EXPECT_EQ(GLLog::vertices[1], GLLog::vertices[5]);
        // Each side in the colour of its own temperature, the nodes black.
        EXPECT_EQ((std::vector<CVector3D>{CVector3D(10, -1, 0), CVector3D(20, -1, 0)}), colours);
        EXPECT_EQ(0, view.colours.back());
        // The normals of the two sides are across the shell.
        ASSERT_EQ(GLLog::normals.size(), 12u);
        for (const CVector3D& n : GLLog::normals)
            EXPECT_NEAR(std::fabs(n.z), 1.0f, 1e-6f);
        g_GLEntries.Color3fv = nullptr;
    }
    // Switched off, the shell is its hexahedron of two layers: six flat
    // faces of two triangles, each outlined, and both layers' points.
    view.midSurface = false;
    GLRecorder gl;
    shell->Draw(&view);
    EXPECT_EQ(GLLog::drawCounts, std::vector<int>(6, 6));
    EXPECT_EQ(GLRecorder::Count("Begin " + std::to_string(GL_LINE_LOOP)), 6);
    ASSERT_EQ(GLLog::vertices.size(), 6u * 4 + 8);
    int lower = 0, upper = 0;
    for (std::size_t k = 24; k < GLLog::vertices.size(); ++k) {
        lower += GLLog::vertices[k].z == 0.0f;
        upper += GLLog::vertices[k].z == 2.0f;
    }
    EXPECT_EQ(4, lower);
    EXPECT_EQ(4, upper);
}

TEST(ElementDrawing, AxesAndStressVectors)
{
    SolidModel m(Member("8_6"));
    RecordingView view;
    m.element->DrawFaceAxes(&view);
    ASSERT_EQ(view.triads.size(), 6u);
    m.element->DrawLocalAxes(&view);
    EXPECT_EQ(view.triads.size(), 7u);
    EXPECT_NEAR(view.triads.back()[3], 0.5f * m.element->GetMaxExtent(), 1e-6f);

    // With point results the triad is the middle point's cylindrical axes:
    // radial along the point's (x, y), axial along the given axis.
    m.type->pointCount = 8;
    for (int i = 1; i <= 8; ++i)
        m.model.GetNode(i)->coords += CVector3D(5.0f, 2.0f, 0.0f);
    m.element->InitPointResults(CVector3D(0, 0, 1));
    m.element->DrawLocalAxes(&view);
    const CPointResult& middle = m.element->pointResults[4];
    const CVector3D x = m.element->NaturalToGlobal(CVector3D(middle.position[0], middle.position[1], middle.position[2]));
    const CVector3D radial = Normalize(CVector3D(x.x, x.y, 0.0f));
    const std::vector<CVector3D>& axes = view.triadAxes.back();
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(axes[0][k], radial[k], 1e-5f);
        EXPECT_NEAR(axes[1][k], CrossProduct(CVector3D(0, 0, 1), radial)[k], 1e-5f);
        EXPECT_NEAR(axes[2][k], k == 2 ? 1.0f : 0.0f, 1e-6f);
        EXPECT_NEAR(view.triads.back()[k], x[k], 1e-5f);
    }
    // Displaced, the triad moves with the nodes; a presentation of fewer
    // nodes than the element has is refused, not moved by part of them.
    m.element->show = new CShowFE;
    m.element->show->nodes.resize(8);
    for (auto& n : m.element->show->nodes)
        n.displacement = CVector3D(0.0f, 0.0f, 4.0f);
    view.deformationScale = 0.5f;
    m.element->DrawLocalAxes(&view);
    EXPECT_NEAR(view.triads.back()[2], x[2] + 2.0f, 1e-5f);
    m.element->show->nodes.resize(7);
    const std::size_t drawn = view.triads.size();
    EXPECT_THROW_TEXT(m.element->DrawLocalAxes(&view), "Нарушение дипазона");
    EXPECT_EQ(view.triads.size(), drawn);
    delete m.element->show;
    m.element->show = nullptr;
    view.deformationScale = 0.0f;

    CNodeInitialStress* stress = m.model.GetNode(1)->GetOrAddStressLoad(1);
    stress->values[0] = 2.0;
    view.vectorScale = 3.0f;
    m.element->DrawNodeStressVectors(&view);
    ASSERT_EQ(view.arrows.size(), 1u);
    EXPECT_EQ(view.arrows[0], CVector3D(6, 0, 0));
}

namespace {
struct BeamModel {
    explicit BeamModel(CGridSection* section)
    {
        model.GetOrCreateNode(0)->SetCoords(0, 0, 0);
        model.GetOrCreateNode(0)->SetCoords(4, 0, 0);
        model.AddMaterial(new CMaterialIso);
        if (section != nullptr)
            model.AddSection(section);
        beam = new CBeamFE;
        beam->nodeNumbers = {1, 2};
        beam->materialNumber = 1;
        beam->sectionNumber = section != nullptr ? 1 : 0;
        model.AddElement(beam);
        model.LinkAndNumber();
    }
    CGridModel model;
    CBeamFE* beam;
};

CGridSection* Section(std::int32_t kind, std::initializer_list<std::pair<int, float>> words)
{
    auto* s = new CGridSection(kind);
    for (const auto& [word, value] : words)
        s->data[word] = value;
    return s;
}
} // namespace

TEST(BeamDrawing, BodiesBySectionKind)
{
    struct Case {
        const char* name;
        CGridSection* section;
        std::vector<std::string> fill;
    };
    const Case cases[] = {
        {"asec square", Section(CGridSection::kAsec, {{CGridSection::F, 4}, {CGridSection::JX, 3}, {CGridSection::JY, 3}}),
         {"box 2 2 4"}},
        // The box keeps the area and the ratio of the moments: sides 2 * 16^(1/4) and 2 / 16^(1/4).
        {"asec tall", Section(CGridSection::kAsec, {{CGridSection::F, 4}, {CGridSection::JX, 1}, {CGridSection::JY, 16}}),
         {"box 4 1 4"}},
        {"rect", Section(CGridSection::kRect, {{CGridSection::A, 1}, {CGridSection::B, 2}}), {"box 1 2 4"}},
        {"tube without wall", Section(CGridSection::kTube, {{CGridSection::R, 1}, {CGridSection::S, 0}}),
         {"side in 1 4", "side out 1 4", "ring - 1 1", "ring + 1 1"}},
        {"tube", Section(CGridSection::kTube, {{CGridSection::R, 1}, {CGridSection::S, 0.5f}}),
         {"side in 0.75 4", "side out 1.25 4", "ring - 0.75 1.25", "ring + 0.75 1.25"}},
        {"bar", Section(CGridSection::kSolid, {{CGridSection::R, 0.5f}}), {"side out 0.5 4", "disk - 0.5", "disk + 0.5"}},
        {"shell section", Section(CGridSection::kShell, {{CGridSection::THICK, 1}}), {}},
    };
    for (const Case& c : cases) {
        BeamModel m(c.section);
        RecordingView view;
        view.outline = false;
        view.nodes = true;
        GLRecorder gl;
        m.beam->Draw(&view);
        EXPECT_EQ(view.primitives, c.fill) << c.name;
        // Axis and end points whatever the section.
        EXPECT_EQ(GLRecorder::Count("Begin " + std::to_string(GL_LINES)), 1) << c.name;
        EXPECT_EQ(GLRecorder::Count("Begin " + std::to_string(GL_POINTS)), 1) << c.name;
    }
    BeamModel none(nullptr);
    RecordingView view;
    GLRecorder gl;
    none.beam->Draw(&view);
    EXPECT_TRUE(GLLog::calls.empty());
}

// A model read back keeps a beam's section with its material: the body is
// drawn with it, and a section of the beam's own comes first.
TEST(BeamDrawing, TheMaterialsSectionWhenTheBeamHasNone)
{
    BeamModel m(nullptr);
    auto* material = dynamic_cast<CMaterialIso*>(m.model.GetMaterial(1));
    ASSERT_NE(nullptr, material);
    material->SetOwnSection(Section(CGridSection::kRect, {{CGridSection::A, 1}, {CGridSection::B, 2}}));
    RecordingView view;
    view.outline = false;
    m.beam->Draw(&view);
    EXPECT_EQ(view.primitives, (std::vector<std::string>{"box 1 2 4"}));
    m.beam->show = new CShowFE;
    m.beam->show->nodes.resize(2);
    view.primitives.clear();
    m.beam->DrawContour(&view);
    EXPECT_EQ(view.primitives, (std::vector<std::string>{"box 1 2 2", "box 1 2 2"}));
    delete m.beam->show;
    m.beam->show = nullptr;
    BeamModel own(Section(CGridSection::kRect, {{CGridSection::A, 3}, {CGridSection::B, 3}}));
    dynamic_cast<CMaterialIso*>(own.model.GetMaterial(1))
        ->SetOwnSection(Section(CGridSection::kRect, {{CGridSection::A, 1}, {CGridSection::B, 2}}));
    view.primitives.clear();
    own.beam->Draw(&view);
    EXPECT_EQ(view.primitives, (std::vector<std::string>{"box 3 3 4"}));
}

TEST(BeamDrawing, ContourHalvesAndTheSimpleLine)
{
    BeamModel m(Section(CGridSection::kRect, {{CGridSection::A, 1}, {CGridSection::B, 1}}));
    RecordingView view;
    view.outline = false;
    m.beam->DrawContour(&view);
    EXPECT_TRUE(view.primitives.empty());
    m.beam->show = new CShowFE;
    m.beam->show->nodes.resize(2);
    m.beam->show->nodes[1].value = 7.0f;
    m.beam->DrawContour(&view);
    EXPECT_EQ(view.primitives, (std::vector<std::string>{"box 1 1 2", "box 1 1 2"}));
    // Each half in its own end's band colour, end 0 first.
    static std::vector<std::string>* sink = nullptr;
    sink = &view.primitives;
    g_GLEntries.Color3fv = [](const GLfloat* v) { sink->push_back("colour " + RecordingView::Numbers({v[0], v[1], v[2]})); };
    view.primitives.clear();
    m.beam->DrawContour(&view);
    g_GLEntries.Color3fv = nullptr;
    EXPECT_EQ(view.primitives, (std::vector<std::string>{"colour 0 0 0", "box 1 1 2", "colour 7 7 7", "box 1 1 2"}));
    view.deformationScale = 1.0f;
    m.beam->show->nodes.resize(1);
    EXPECT_ANY_THROW(m.beam->DrawContour(&view));
    delete m.beam->show;
    m.beam->show = nullptr;

    view.simpleLine = true;
    view.primitives.clear();
    GLRecorder gl;
    m.beam->Draw(&view);
    EXPECT_EQ(GLLog::calls, (std::vector<std::string>{"Begin " + std::to_string(GL_LINE_STRIP), "End"}));
    EXPECT_TRUE(view.primitives.empty());
}

TEST(BeamDrawing, BeamAxes)
{
    CVector3D X, Y, Z;
    ComputeBeamAxes(CVector3D(), CVector3D(2, 0, 0), 0.0f, X, Y, Z);
    EXPECT_EQ(X, CVector3D(1, 0, 0));
    EXPECT_EQ(Y, CVector3D(0, -1, 0));
    EXPECT_EQ(Z, CVector3D(0, 0, -1));
    // A vertical beam, then a quarter turn.
    ComputeBeamAxes(CVector3D(), CVector3D(0, 0, 3), 90.0f, X, Y, Z);
    EXPECT_NEAR(Y.x, 1.0f, 1e-6f);
    EXPECT_NEAR(Z.y, 1.0f, 1e-6f);
    // Radial from the start point.
    ComputeBeamAxes(CVector3D(3, 4, 0), CVector3D(3, 4, 1), 4000.0f, X, Y, Z);
    EXPECT_NEAR(Y.x, 0.6f, 1e-6f);
    EXPECT_NEAR(Y.y, 0.8f, 1e-6f);
    // Zero length leaves the axes as they were.
    const CVector3D before = Y;
    ComputeBeamAxes(CVector3D(1, 1, 1), CVector3D(1, 1, 1), 0.0f, X, Y, Z);
    EXPECT_EQ(Y, before);
    // The drawing's form hands the same axes out as Y, Z, X.
    CVector3D y, z, x;
    ComputeElementBeamAxes(CVector3D(), CVector3D(2, 0, 0), 0.0f, y, z, x);
    EXPECT_EQ(x, CVector3D(1, 0, 0));
    EXPECT_EQ(y, CVector3D(0, -1, 0));
    EXPECT_EQ(z, CVector3D(0, 0, -1));
}
