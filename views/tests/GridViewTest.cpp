/*
 * Drives the FE grid view on an offscreen host and checks what it draws, labels, picks and lists
 * in its legend. Fixtures build small models of hexahedra and shells, attach them to the view and
 * set a camera under which one model unit is one window pixel. Drawings are then judged either
 * from GL feedback records, which give counts, colours and window positions, or from pixels of the
 * shown picture. The context must be current and the camera applied before a drawing routine is
 * recorded directly, while pixel checks need a redraw first. Display options, the edition mode and
 * the library slot are global, so what a test changes there is put back.
 */
#include "GridView.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Colors.h"
#include "ComponentSelection.h"
#include "Cp1251Assert.h"
#include "ElementAttachList.h"
#include "ElementLibraryCall.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "FEViewOptions.h"
#include "GModelView.h"
#include "GridDisplayKinds.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridScene.h"
#include "GridSymbols.h"
#include "IPFE.h"
#include "ByteBuffer.h"
#include "CmdLine.h"
#include "NodeDofValues.h"
#include "OffscreenViewHost.h"
#include "OrvElementFake.h"
#include "OrvFittings.h"
#include "PipelineBodies.h"
#include "ProgramSettings.h"
#include "SPFE.h"
#include "SceneItem.h"
#include "TestApplication.h"
#include "TextError.h"
#include "UnitTables.h"
#include "ViewGL.h"

namespace {

// Both background colours of the fixture are set to this, so a pixel that still equals it had
// nothing drawn over it. Its three bytes are equal, so it needs no Rgb conversion.
constexpr uint32_t Grey = 0x808080;

// Packed 0x00BBGGRR as the shown picture's 0x00RRGGBB.
uint32_t Rgb(uint32_t packed)
{
    // Swaps the outer bytes and keeps the middle one: packed red 0x0000FF becomes 0xFF0000. A top
    // byte, if set, is dropped by the masks.
    return ((packed & 0xFF) << 16) | (packed & 0xFF00) | ((packed >> 16) & 0xFF);
}

// The line primitives GL makes of a drawing, with the colour of each.
struct TFeedbackLines {
    int Count = 0;
    std::vector<CVector3D> Colors;
    int Polygons = 0;
    std::vector<CVector3D> PolygonColors; // of each polygon's first vertex
    // The extremes start reversed, so the first line end replaces both. With no lines recorded
    // they keep these start values.
    float Low[2] = {FLT_MAX, FLT_MAX}, High[2] = {-FLT_MAX, -FLT_MAX}; // window box of the line ends
};

// Runs the drawing in GL feedback mode, where primitives are transformed and clipped but written
// to a buffer instead of the picture, then walks the records. A GL context must be current, and
// the caller's matrices and viewport decide the window coordinates.
template <class Draw> TFeedbackLines RecordLines(Draw draw)
{
    std::vector<GLfloat> buffer(200000);
    // GL wants the buffer named before feedback mode is entered.
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of values written, or a negative number if the
    // buffer was too small. On overflow the loop below does not run, so the counts stay 0 besides
    // the failure reported here.
    const int n = glRenderMode(GL_RENDER);
    EXPECT_GE(n, 0) << "feedback buffer overflow";
    TFeedbackLines lines;
    // GL_3D_COLOR writes x, y, z and then four colour components for a vertex, seven values
    // together.
    const int vertex = 3 + 4;
    for (int i = 0; i < n;) {
        // The index moves past the token here, so the branches below see the record's first value
        // at i.
        const int token = int(buffer[size_t(i++)]);
        // GL marks a segment at which the stipple pattern restarts with the reset token, so both
        // tokens have to be counted to get the number of segments.
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            ++lines.Count;
            // The colour follows the three coordinates of the first end; the second end's colour
            // is not kept.
            lines.Colors.emplace_back(buffer[size_t(i + 3)], buffer[size_t(i + 4)], buffer[size_t(i + 5)]);
            for (int end = 0; end < 2; ++end)
                for (int c = 0; c < 2; ++c) {
                    const float w = buffer[size_t(i + end * vertex + c)];
                    lines.Low[c] = std::min(lines.Low[c], w);
                    lines.High[c] = std::max(lines.High[c], w);
                }
            i += 2 * vertex;
        } else if (token == GL_POLYGON_TOKEN) {
            ++lines.Polygons;
            // A polygon record begins with its vertex count, which shifts the first vertex to i +
            // 1 and its colour to i + 4.
            lines.PolygonColors.emplace_back(buffer[size_t(i + 4)], buffer[size_t(i + 5)], buffer[size_t(i + 6)]);
            // Skips the count and its vertices: a quadrilateral takes 1 + 7 * 4 = 29 values. A
            // wrong step here would make the next token be read from the middle of a record.
            i += 1 + vertex * int(buffer[size_t(i)]);
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            // Points, bitmaps and pixel rectangles carry one vertex each; they are stepped over
            // and not counted.
            i += vertex;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        }
    }
    return lines;
}

// An FE document of hexahedra and shells, each node its own.
class TGridFixture {
public:
    TGridFixture() : model(document.AddModel()), hexType(Type(8440)) {}

    // Makes an element type with fixed options and registers it in the model. The constructor
    // calls this for hexType, so the model pointer must be set by then.
    CElementType* Type(int32_t code)
    {
        auto* type = new CElementType(code, nullptr);
        type->IN1 = 222;
        type->IN2 = 2;
        model->AddElementType(type);
        return type;
    }
    // Places the eight nodes at the natural corner positions scaled by half about the centre:
    // centre (100, 80, 0) with half 20 spans x from 80 to 120 and y from 60 to 100. Neighbouring
    // hexahedra made this way share no nodes, even where they touch.
    CIPFE* AddHex(CGridModel* into, const CVector3D& centre, float half)
    {
        auto* element = new CIPFE_8_6;
        for (int i = 0; i < 8; ++i) {
            const CVector3D p = element->GetNodeNatural(i) * half + centre;
            CGridNode* node = into->GetOrCreateNode(0);
            node->SetCoords(p.x, p.y, p.z);
            element->nodeNumbers[size_t(i)] = node->GetPosition();
        }
        into->AddElement(element);
        element->SetElementType(hexType);
        // Prepare comes last, when the element is in its model and has its node numbers and its
        // type.
        element->Prepare();
        return element;
    }
    CSPFE_4_4* AddShell(const CVector3D& corner, float size)
    {
        auto* shell = new CSPFE_4_4;
        for (int k = 0; k < 4; ++k) {
            CGridNode* node = model->GetOrCreateNode(0);
            // The corners run row by row, not round the outline: (0,0), (1,0), (0,1), (1,1) times
            // the size. For k = 3 both terms add the full size.
            node->SetCoords(corner.x + size * float(k % 2), corner.y + size * float(k / 2), corner.z);
            shell->nodeNumbers[size_t(k)] = node->GetPosition();
        }
        model->AddElement(shell);
        shell->Prepare();
        return shell;
    }
    CMaterial* AddMaterial(int32_t colour)
    {
        auto* material = new CMaterialIso;
        material->colour = colour;
        model->AddMaterial(material);
        return material;
    }

    // Members are initialised in the order of declaration: the model comes from the document, and
    // the element type is added to that model, so these three must stay in this order.
    TGridDoc document;
    CGridModel* model;
    CElementType* hexType;
};

class GridViewTest : public testing::Test, public TGridFixture {
protected:
    void SetUp() override
    {
        // Taken before a test can touch the global options, so that TearDown can give the next
        // test the same start.
        saved = g_FEViewOptions;
        view.InitContext();
        ASSERT_TRUE(view.HasContext());
        // Captions off and one grey for top and bottom leave a plain background to compare pixels
        // with.
        view.CaptionsShown = false;
        view.SetTopColor(Grey);
        view.SetBottomColor(Grey);
    }
    void TearDown() override { g_FEViewOptions = saved; }
    // Attaches the document and frames window pixels as model x, y.
    void Show()
    {
        view.SetGridDocument(&document);
        view.ResizeView(200, 160);
        // Set after attaching and resizing, so these values are the ones that hold. The model
        // point (100, 80) is then the middle of the 200 by 160 window.
        view.Camera.Angles = CVector3D(0, 0, 0);
        view.Camera.Position = CVector3D(0, 0, 0);
        view.Camera.Scale = 1.0f;
    }
    // Reads the pixel of the picture where the model point (x, y, 0) falls. The picture is the
    // last one shown, so a test must redraw after changing the model or the options.
    uint32_t Shown(float x, float y) const
    {
        const TWindowPoint p = view.Camera.ToWindow(CVector3D(x, y, 0), false);
        return host.ShownPixel(WindowPointX(p), WindowPointY(p));
    }

    FEViewOptions saved;
    // The view keeps using the host it is given, so the host is declared first: it is built before
    // the view and destroyed after it.
    TOffscreenViewHost host;
    TGridView view{&host};
};

TEST(GridDisplayKinds, NamesByCodeFirstEntryWins)
{
    int entries = 0;
    std::vector<int> codes;
    // Collects each code once, in a list searched linearly; entries that repeat an earlier code
    // only raise the entry count.
    for (const TNameCodeEntry* e = GridDisplayKindNames; e->Name != nullptr; ++e, ++entries)
        if (std::find(codes.begin(), codes.end(), e->Code) == codes.end())
            codes.push_back(e->Code);
    // 102 entries for 97 codes means five entries repeat a code that has already been listed, and
    // a lookup by code has to settle on the first of them.
    EXPECT_EQ(102, entries);
    EXPECT_EQ(97u, codes.size());
    EXPECT_TEXT_EQ("Сдвиговая сила Qx' (оболочки)", GetDisplayKindName(111));
    EXPECT_TEXT_EQ("Реакции в узлах", GetDisplayKindName(118));
    EXPECT_TEXT_EQ("Касательное наапряжение Txz", GetDisplayKindName(71));
    // Two codes may carry the same text, so a name does not lead back to one kind.
    EXPECT_STREQ(GetDisplayKindName(124), GetDisplayKindName(126));
    // Gaps inside the code range answer null just as codes below and above it do, so a caller has
    // to check the name before using it.
    for (int unnamed : {7, 12, 125, 128, -1, 1000})
        EXPECT_EQ(nullptr, GetDisplayKindName(unnamed)) << unnamed;
}

TEST(GridDisplayKinds, FamiliesAtTheirEdges)
{
    using P = bool (*)(int);
    // Each row names kinds just inside and just outside a family, so a bound moved by one fails.
    // Translation holds for 13 and 16 but not for 12 and 17, although 12 still counts as a
    // displacement. Families with gaps, such as strain, are probed at the gap's edges too.
    const struct {
        const char* Name;
        P Predicate;
        std::vector<int> True, False;
    } rows[] = {
        {"Result", IsResultKind, {10, 132}, {9, -5}},
        {"Displacement", IsDisplacementKind, {10, 12, 22}, {11, 23}},
        {"Translation", IsTranslationKind, {13, 16}, {12, 17}},
        {"Rotation", IsRotationKind, {19, 21}, {18, 22}},
        {"Strain", IsStrainKind, {26, 36, 39, 49, 52, 62}, {25, 37, 38, 50, 51, 63}},
        {"Stress", IsStressKind, {66, 96}, {65, 97}},
        {"AxesDependent", IsAxesDependentKind, {67, 72, 79, 81, 87, 91}, {66, 73, 77, 82, 86, 92, 96}},
        {"MidSurface", IsMidSurfaceStressKind, {87, 96}, {86, 97}},
        {"InternalForce", IsInternalForceKind, {99, 100, 105, 108, 115, 116}, {98, 117, 118}},
        {"BeamForce", IsBeamForceKind, {100, 105}, {99, 106, 108}},
        {"ShellForce", IsShellForceKind, {108, 115}, {105, 107, 116}},
        {"Reinforcement", IsReinforcementKind, {120, 123}, {119, 124}},
        {"ElementResult", IsElementResultKind, {12, 22, 26, 66, 116, 120, 126, 127, 129, 132}, {10, 23, 118, 124, 125, 128, 133}},
        {"Strength", IsStrengthKind, {129, 132}, {128, 133}},
        {"Mode", IsModeKind, {124, 126}, {123, 127}},
    };
    for (const auto& row : rows) {
        for (int k : row.True)
            EXPECT_TRUE(row.Predicate(k)) << row.Name << " " << k;
        for (int k : row.False)
            EXPECT_FALSE(row.Predicate(k)) << row.Name << " " << k;
    }
}

TEST(ElementLibraryCall, NullSlotAnswersNoAndOtherwiseTheLibraryDecides)
{
    TElementLibrarySlot slot;
    int record = 5;
    // With no function in the slot the answer is 0 and the record must come back untouched, hence
    // the start value 5.
    EXPECT_EQ(0, CallElementLibrary(slot, 24, &record));
    EXPECT_EQ(5, record);
    // A lambda without captures converts to the plain function pointer the slot holds. It writes
    // the code into the record, which shows that both arguments reach the library.
    slot.Execute = [](int32_t code, void* data, int32_t, int32_t) -> int32_t {
        *static_cast<int*>(data) = code;
        return 1;
    };
    EXPECT_EQ(1, CallElementLibrary(slot, 31, &record));
    EXPECT_EQ(31, record);
}

TEST(GridScene, NumbersElementsOverTheModelsWithoutGaps)
{
    TGridFixture f;
    CGridModel* second = f.document.AddModel();
    std::vector<CBaseFE*> firstModel;
    for (int i = 0; i < 10; ++i)
        firstModel.push_back(f.AddHex(f.model, CVector3D(float(i) * 3, 0, 0), 1));
    // An empty slot in the first model is skipped.
    f.model->elements.SetAt(12, nullptr);
    CBaseFE* firstOfSecond = nullptr;
    for (int i = 0; i < 5; ++i) {
        CBaseFE* e = f.AddHex(second, CVector3D(float(i) * 3, 10, 0), 1);
        firstOfSecond = firstOfSecond != nullptr ? firstOfSecond : e;
    }
    TGridScene& scene = f.document.GridScene;
    scene.NumberElements();
    // Ten elements of the first model and five of the second; the empty slot is not counted. The
    // numbers run on over the models, so the second one starts at 11, and ObjectAt takes these
    // numbers counted from 1.
    ASSERT_EQ(15, scene.ObjectCount());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(i + 1, firstModel[size_t(i)]->GetNumber());
    EXPECT_EQ(11, firstOfSecond->GetNumber());
    EXPECT_EQ(firstOfSecond, scene.ObjectAt(11));

    scene.BoundsFlag = true;
    // Resetting clears the flag, and a second reset on an already cleared scene leaves it cleared.
    scene.Reset();
    EXPECT_FALSE(scene.BoundsFlag);
    scene.Reset();
    EXPECT_FALSE(scene.BoundsFlag);
}

// An element the command language makes is in the view at once: in its
// show and its pick table, and inside the picture, which widens to the
// grown model.
TEST_F(GridViewTest, AnElementOfTheCommandsIsShownAndPicked)
{
    // Gives the view one element to start from, so the element made by the commands is the second.
    ASSERT_TRUE(document.BuildBeamLine(1.0f, 1, 0.1f, 0.1f));
    Show();
    // Fitted before the commands run, so the point at x = 4 checked at the end is in the window
    // only if the picture is widened again.
    view.FitAll();
    TCmdLine cmd;
    cmd.SetDocument(&document);
    cmd.View = view.CommandView();
    for (std::string line : {"N,2,2,0,0", "N,3,4,0,0", "E,2,3"})
        ASSERT_TRUE(cmd.Execute(line)) << line << ": " << cmd.Refusal;
    const CGridModel* built = document.GetActiveModel();
    const CShowSE* shown = view.FShow.GetAt(0);
    ASSERT_NE(nullptr, shown);
    ASSERT_EQ(2, shown->GetElementCount());
    ASSERT_NE(nullptr, shown->GetElement(1));
    // The show counts its elements from 0 and the model from 1: index 1 here is number 2 there.
    EXPECT_EQ(built->GetElement(2), shown->GetElement(1)->element);
    view.RebuildPickTable();
    EXPECT_EQ(2, view.PickTableCount());
    for (float x : {0.0f, 4.0f}) {
        const TWindowPoint p = view.Camera.ToWindow(CVector3D(x, 0, 0), false);
        EXPECT_TRUE(WindowPointX(p) >= 0 && WindowPointX(p) < 200 && WindowPointY(p) >= 0 && WindowPointY(p) < 160)
            << x << ": " << WindowPointX(p) << ", " << WindowPointY(p);
    }
}

TEST_F(GridViewTest, TheSceneTakesFaceColoursOnlyFromAnFEView)
{
    CIPFE* hex = AddHex(model, CVector3D(0, 0, 0), 1);
    CSPFE_4_4* shell = AddShell(CVector3D(5, 0, 0), 2);
    TOffscreenViewHost otherHost;
    // A view of the base class has no FE options to colour by; the scene then builds no mesh, and
    // the elements get no vertex pointers.
    TGModelView other(&otherHost);
    document.GridScene.UpdateColors(&other);
    EXPECT_TRUE(document.GridScene.GetMesh().empty());
    EXPECT_EQ(nullptr, hex->firstVertex);

    // The scene builds the mesh of both elements and colours every vertex,
    // the shell's as well as the solid's, none left at the grey it is
    // written with.
    Show();
    view.SetDisplayKind(2, false);
    const std::vector<CSceneVertex>& mesh = document.GridScene.GetMesh();
    // The mesh is one array with three vertices a triangle, the elements one after another: first
    // the hexahedron's vertices, then the shell's.
    const size_t hexVertices = size_t(hex->GetTriangleCount()) * 3;
    ASSERT_EQ(hexVertices + size_t(shell->GetTriangleCount()) * 3, mesh.size());
    // The elements point into the scene's own array instead of holding copies, so these pointers
    // are good only until the mesh is built anew.
    EXPECT_EQ(mesh.data(), hex->firstVertex);
    EXPECT_EQ(mesh.data() + hexVertices, shell->firstVertex);
    EXPECT_EQ(int(mesh.size() - hexVertices), shell->vertexCount);
    for (const CSceneVertex& v : mesh)
        EXPECT_EQ(CVector3D(0, 1, 1), v.colour);
    // The first triangle comes from the first face's outward outline.
    CVector3D outline[4];
    ASSERT_EQ(4, hex->GetFaceOutline(0, nullptr, outline, nullptr));
    // The first triangle takes the first three of the face's four outline corners, in the
    // outline's order.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(outline[k], hex->firstVertex[k].position) << k;
}

TEST_F(GridViewTest, NoticesActEachByItsBit)
{
    class TCountingView : public TGridView {
    public:
        using TGridView::TGridView;
        // Counts the call and still runs the base's work, so that the other effects of the notice
        // stay as they are in a plain view.
        void RebuildShow() override
        {
            ++Rebuilds;
            TGridView::RebuildShow();
        }
        int Rebuilds = 0;
    };
    AddHex(model, CVector3D(100, 80, 0), 20);
    // Bit 0x1000 rebuilds the show and 0x8000 turns to the materials display with loads off. Bit
    // 0x0001 fits the picture only together with 0x1000: alone it does nothing, while 0x9001 =
    // 0x8000 + 0x1000 + 0x0001 does all three. The remaining low bits and 0x10000 have no effect
    // in these rows.
    const struct {
        int Hint;
        bool Rebuilt, Materials, Fitted;
    } rows[] = {
        {0x0001, false, false, false}, {0x0FFF, false, false, false}, {0x1000, true, false, false},
        {0x8000, false, true, false},  {0x1001, true, false, true},   {0x9001, true, true, true},
        {0x9000, true, true, false},   {0x10001, false, false, false},
    };
    for (const auto& row : rows) {
        // Each notice gets a new host and view, so a rebuild or a fit caused by one row cannot
        // show up in the next.
        TOffscreenViewHost rowHost;
        TCountingView v(&rowHost);
        v.InitContext();
        v.SetGridDocument(&document);
        v.ResizeView(200, 160);
        // Start values the notices would change: a scale other than 7 afterwards means the picture
        // was fitted, kind 3 with loads off means the materials display was chosen.
        v.Camera.Scale = 7.0f;
        v.FOptions.DisplayKind = 2;
        v.FOptions.ShowLoads = 1;
        v.OnDocumentUpdate(row.Hint, 0);
        EXPECT_EQ(row.Rebuilt ? 1 : 0, v.Rebuilds) << std::hex << row.Hint;
        EXPECT_EQ(row.Materials ? 3 : 2, v.FOptions.DisplayKind) << std::hex << row.Hint;
        EXPECT_EQ(row.Materials ? 0 : 1, v.FOptions.ShowLoads) << std::hex << row.Hint;
        EXPECT_EQ(row.Fitted, v.Camera.Scale != 7.0f) << std::hex << row.Hint;
    }
}

TEST_F(GridViewTest, NodeSymbolFlagWordsDrawTheirMarks)
{
    ASSERT_TRUE(view.MakeCurrent());
    // Packed with red in the low byte, so the first is red and the second blue.
    const uint32_t linear = 0x0000FF, angular = 0xFF0000;
    // The flag word has six hex digits: the upper three give translations along X, Y, Z and the
    // lower three rotations about them. A rotation mark takes 13 lines and a translation mark 7,
    // so 0x101 gives 26, 0x101000 gives 14 and 0x111111 gives 39 + 21 = 60. A digit of 2 draws no
    // lines.
    const struct {
        uint32_t Flags;
        float Size;
        int Lines;
    } rows[] = {
        {0x101, 1.0f, 2 * 13},
        {0x101000, 1.0f, 2 * 7},
        {0x111111, 1.0f, 3 * 13 + 3 * 7},
        {0x222222, 1.0f, 0},
        {0x000000, 1.0f, 0},
    };
    glViewport(0, 0, 200, 160);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-4, 4, -4, 4, -4, 4);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (const auto& row : rows) {
        const TFeedbackLines lines =
            RecordLines([&] { DrawNodeSymbol(CVector3D(0, 0, 0), row.Size, row.Flags, linear, angular); });
        EXPECT_EQ(row.Lines, lines.Count) << std::hex << row.Flags;
    }
    // Rotation marks first, in the rotation colour; the translation marks last.
    const TFeedbackLines all = RecordLines([&] { DrawNodeSymbol(CVector3D(0, 0, 0), 1, 0x111111, linear, angular); });
    ASSERT_EQ(60, all.Count);
    EXPECT_EQ(CVector3D(0, 0, 1), all.Colors.front());
    EXPECT_EQ(CVector3D(1, 0, 0), all.Colors.back());
    // The depth range comes back as it was.
    GLdouble range[2];
    // 0 and 1 are GL's initial depth range, which nothing else in this test changes; a symbol that
    // left its own range behind would spoil the depth order of later drawing.
    glGetDoublev(GL_DEPTH_RANGE, range);
    EXPECT_EQ(0.0, range[0]);
    EXPECT_EQ(1.0, range[1]);
}

// Where the marks reach: 25 pixels a unit across and 20 up, looking down z.
TEST_F(GridViewTest, MarksAndTriadsReachAsFarAsTheirSizesSay)
{
    ASSERT_TRUE(view.MakeCurrent());
    glViewport(0, 0, 200, 160);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Eight units over 200 by 160 pixels: the origin falls at (100, 80), and the unequal scales
    // make a swap of x and y visible.
    glOrtho(-4, 4, -4, 4, -4, 4);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const CVector3D p(0, 0, 0);
    const struct {
        uint32_t Flags;
        // Worked out in pixels: the rotation mark covers x 100 to 150 and y 71.2 to 88.8, the X
        // translation x 100 to 138 and y 66.4 to 93.6, the Y translation x 83 to 117 and y 80 to
        // 110.4. The marks go from the node to the positive side only.
        float Low[2], High[2];
    } rows[] = {
        // Rotation about X, size 2: the double head reaches 2h = 2 along X, w = 0.44 across (Y).
        {0x100, {100, 80 - 0.44f * 20}, {150, 80 + 0.44f * 20}},
        // Translation along X: r = 1.52 along X, o = 0.68 across.
        {0x100000, {100, 80 - 0.68f * 20}, {100 + 1.52f * 25, 80 + 0.68f * 20}},
        // Translation along Y: r along Y, o across in X (f2).
        {0x10000, {100 - 0.68f * 25, 80}, {100 + 0.68f * 25, 80 + 1.52f * 20}},
    };
    for (const auto& row : rows) {
        const TFeedbackLines lines = RecordLines([&] { DrawNodeSymbol(p, 2.0f, row.Flags, 0x0000FF, 0xFF0000); });
        for (int c = 0; c < 2; ++c) {
            EXPECT_NEAR(row.Low[c], lines.Low[c], 0.05f) << std::hex << row.Flags << " " << c;
            EXPECT_NEAR(row.High[c], lines.High[c], 0.05f) << std::hex << row.Flags << " " << c;
        }
    }
    // A triad of length 0 is 4 % of the device height, in model units.
    const float length = 0.04f * float(DeviceVerticalResolution()) * 8.0f / 160.0f;
    const TFeedbackLines triad = RecordLines([&] {
        DrawAxesTriad(p, CVector3D(1, 0, 0), CVector3D(0, 1, 0), CVector3D(0, 0, 1), 0.0f);
    });
    // The Z axis points straight at the viewer and shrinks to a point in the window, yet GL still
    // records it as a line. The axes come in the order X, Y, Z in red, green and blue.
    ASSERT_EQ(3, triad.Count);
    EXPECT_EQ(CVector3D(1, 0, 0), triad.Colors[0]);
    EXPECT_EQ(CVector3D(0, 1, 0), triad.Colors[1]);
    EXPECT_EQ(CVector3D(0, 0, 1), triad.Colors[2]);
    EXPECT_NEAR(100 + length * 25, triad.High[0], 0.05f);
    EXPECT_NEAR(80 + length * 20, triad.High[1], 0.05f);
    // A given length is kept.
    const TFeedbackLines given = RecordLines([&] {
        DrawAxesTriad(p, CVector3D(1, 0, 0), CVector3D(0, 1, 0), CVector3D(0, 0, 1), 2.0f);
    });
    // Length 2 is 2 * 25 = 50 pixels across and 2 * 20 = 40 pixels up from (100, 80).
    EXPECT_NEAR(150, given.High[0], 0.05f);
    EXPECT_NEAR(120, given.High[1], 0.05f);
}

// A load arrow 50 pixels long: its head is 0.3 of that, its half-width a
// quarter of the head, and the light and line state come back as they were.
TEST_F(GridViewTest, AnArrowsHeadIsSizedInWindowPixels)
{
    ASSERT_TRUE(view.MakeCurrent());
    glViewport(0, 0, 200, 160);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-4, 4, -4, 4, -4, 4);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Lighting on and a width of 3 differ from GL's initial state, so an arrow that set fixed
    // values at its end instead of restoring the old ones is caught.
    glEnable(GL_LIGHTING);
    glLineWidth(3.0f);
    glColor3f(1, 0, 0);
    // The tip's barbs follow from the pixel length: for the first arrow 2 units are 50 pixels, so
    // the head starts at 150 - 15 = 135. The second runs from (100 + 25, 80 + 20) down to y = 60,
    // so its head starts at 60 + 12 = 72.
    const struct {
        CVector3D From, To;
        float Start[2], Tip[2], Barb[2][2]; // window points
    } rows[] = {
        // Along x: 50 px, head 15, half-width 3.75.
        {{0, 0, 0}, {2, 0, 0}, {100, 80}, {150, 80}, {{135, 76.25f}, {135, 83.75f}}},
        // Along -y: 40 px, head 12, half-width 3, the barbs across in x.
        {{1, 1, 0}, {1, -1, 0}, {125, 100}, {125, 60}, {{128, 72}, {122, 72}}},
    };
    for (const auto& row : rows) {
        std::vector<GLfloat> buffer(4096);
        glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
        glRenderMode(GL_FEEDBACK);
        view.DrawArrow(row.From, row.To);
        const int n = glRenderMode(GL_RENDER);
        ASSERT_GT(n, 0);
        constexpr int vertex = 3 + 4;
        // Unlike RecordLines, this walk keeps every line end, since the barbs are checked as
        // points and not by a bounding box.
        std::vector<std::array<float, 2>> ends;
        for (int i = 0; i < n;) {
            const int token = int(buffer[size_t(i++)]);
            if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                for (int end = 0; end < 2; ++end) {
                    const GLfloat* v = &buffer[size_t(i + vertex * end)];
                    ends.push_back({v[0], v[1]});
                    // Unlit: the current colour itself.
                    EXPECT_EQ(CVector3D(1, 0, 0), CVector3D(v[3], v[4], v[5]));
                }
                i += 2 * vertex;
            } else if (token == GL_POINT_TOKEN) {
                i += vertex;
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                i += 1;
            }
        }
        // Looks for the point among the ends within 0.05 pixel, so neither the order of the
        // segments nor their direction matters.
        const auto has = [&](const float p[2]) {
            for (const auto& e : ends)
                if (std::abs(e[0] - p[0]) < 0.05f && std::abs(e[1] - p[1]) < 0.05f)
                    return true;
            return false;
        };
        EXPECT_TRUE(has(row.Start));
        EXPECT_TRUE(has(row.Tip));
        EXPECT_TRUE(has(row.Barb[0])) << row.Barb[0][0] << " " << row.Barb[0][1];
        EXPECT_TRUE(has(row.Barb[1])) << row.Barb[1][0] << " " << row.Barb[1][1];
    }
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(3.0f, width);
    glDisable(GL_LIGHTING);
    glLineWidth(1.0f);
}

TEST_F(GridViewTest, TheViewGivesSymbolDigitsByTheRecordsRules)
{
    CIPFE* hex = AddHex(model, CVector3D(100, 80, 0), 20);
    CGridNode* node = hex->GetNode(0);
    // A zero prescribed displacement is a constraint, a zero spring is none.
    node->GetOrAddConstraints()->values[0] = 0.0f;
    node->GetOrAddStiffnesses()->values[0] = 0.0f;
    node->GetOrAddMasses()->values[2] = 4.0f;
    Show();
    ASSERT_TRUE(view.MakeCurrent());
    view.Camera.Apply();
    const struct {
        // A pointer to member lets one loop switch each option on, count the lines and switch it
        // off again.
        uint8_t TGridViewOptions::*Option;
        int Lines;
    } rows[] = {
        {&TGridViewOptions::ShowConstraints, 7},
        {&TGridViewOptions::ShowStiffnesses, 0},
        {&TGridViewOptions::ShowMasses, 7},
        {&TGridViewOptions::ShowDampers, 0},
    };
    // Faces, edges and the triad are turned off, and the lines that still remain are counted as a
    // base. The difference to it is then the symbols alone: 7 lines for the single translation
    // mark of the constraint or of the mass, and 0 for the zero spring and the missing damper.
    view.FOptions.ShadingMode = 0;
    view.FOptions.EdgeMode = 0;
    view.TriadSize = 0;
    const int plain = RecordLines([&] { view.DrawScene(); }).Count;
    for (const auto& row : rows) {
        view.FOptions.*row.Option = 1;
        EXPECT_EQ(row.Lines, RecordLines([&] { view.DrawScene(); }).Count - plain);
        view.FOptions.*row.Option = 0;
    }
    // Results hide the symbols.
    view.FOptions.ShowConstraints = 1;
    // Kind 10 lies in the result range. The constraint from above is still there and its option is
    // on, so the zero count comes from the display kind.
    view.FOptions.DisplayKind = 10;
    view.DeformScale = 0;
    EXPECT_EQ(0, RecordLines([&] { view.DrawNodeSymbols(*view.FShow.GetAt(0)); }).Count);
}

TEST_F(GridViewTest, ConstraintEquationsJoinTheirVisibleNodesInPairs)
{
    CIPFE* hex = AddHex(model, CVector3D(100, 80, 0), 20);
    // Three terms leave an odd count: the first two nodes form a pair joined by one line, the
    // third stands alone. The arrows are expected to take 7 lines each, so the sum is 3 * 7 + 1 =
    // 22.
    CConstraintEq* three = model->AddConstraintEquation(0);
    for (int k = 0; k < 3; ++k)
        three->AddTerm(hex->GetNode(k), 1, 1.0f, 0.0f);
    Show();
    ASSERT_TRUE(view.MakeCurrent());
    view.Camera.Apply();
    view.FOptions.ShowLinks = 1;
    // Three UX arrows of 3 lines each and one line: the third node has no partner.
    EXPECT_EQ(3 * 7 + 1, RecordLines([&] { view.DrawConstraintEquations(*view.FShow.GetAt(0)); }).Count);
    // Hidden nodes draw nothing.
    view.FShow.GetAt(0)->elements[0]->shownByte = 0;
    EXPECT_EQ(0, RecordLines([&] { view.DrawConstraintEquations(*view.FShow.GetAt(0)); }).Count);
}

TEST_F(GridViewTest, FeatureEdgesFollowTheOutlineAndTheDisplacements)
{
    AddHex(model, CVector3D(100, 80, 0), 20);
    Show();
    ASSERT_TRUE(view.MakeCurrent());
    view.Camera.Apply();
    CShowSE& se = *view.FShow.GetAt(0);
    // A lone hexahedron: its twelve edges.
    const int edges = int(view.FeatureEdgesOf(se).size());
    ASSERT_EQ(12, edges);
    EXPECT_EQ(edges, RecordLines([&] { view.DrawFeatureEdges(se, 0.0f); }).Count);
    // Edge mode 2 draws them with the elements, outlines off.
    view.FOptions.EdgeMode = 2;
    view.FOptions.ShadingMode = 0;
    EXPECT_EQ(edges, RecordLines([&] { view.DrawModel(); }).Count);

    // Moved by the factor times each node's displacement: a shift of the
    // whole picture by 5 pixels in x.
    se.nodalValues.assign(size_t(model->nodes.GetCount()) + 1, {1.0f, 0, 0, 0, 0, 0});
    for (int i = 0; i < model->nodes.GetCount(); ++i)
        ASSERT_LT(size_t(model->nodes.GetAt(i)->serial), se.nodalValues.size());
    std::vector<GLfloat> buffer(10000);
    // With GL_2D a line record is the token followed by x and y, so buffer[1] is the window x of
    // the first line's first end.
    glFeedbackBuffer(GLsizei(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    view.DrawFeatureEdges(se, 0.0f);
    glRenderMode(GL_RENDER);
    // Read before the second pass, because entering feedback mode again writes from the start of
    // the same buffer.
    const float x0 = buffer[1];
    glRenderMode(GL_FEEDBACK);
    // Factor 5 times a displacement of 1 moves the line by 5 model units, which are 5 pixels here.
    view.DrawFeatureEdges(se, 5.0f);
    glRenderMode(GL_RENDER);
    EXPECT_NEAR(x0 + 5.0f, buffer[1], 1e-3f);
}

// The wireframe of the quick drawing stands where the full drawing puts the
// elements: deformed, twice with the source model or a mode envelope.
TEST_F(GridViewTest, TheWireframeIsDrawnAtTheDeformationsOfTheDisplay)
{
    CIPFE* hex = AddHex(model, CVector3D(100, 80, 0), 20);
    Show();
    ASSERT_TRUE(view.MakeCurrent());
    view.Camera.Apply();
    // Each node moves by 1 in x, and the scale of 3 set below turns that into a shift of 3 pixels
    // from the undeformed span 80 to 120.
    for (CShowNode& node : hex->show->nodes)
        node.displacement = CVector3D(1, 0, 0);
    view.DeformScale = 3.0f;
    // Each side shared by two faces is drawn with both, so this is 24 lines and not the 12 edges
    // of the box.
    const int loops = 6 * 4; // the four sides of each of six faces
    // Kind 2 ignores the displacement, and kind 10 shifts to 83..123. The source model adds a
    // second loop set at 80..120, so the box widens to 80..123. Mode kind 124 is drawn at -3 and
    // +3, hence 77..123, while 126 is drawn once, shifted, even with the deformed option off.
    // Stress kind 77 shifts only when that option is on.
    const struct {
        int Kind;
        uint8_t Source, Deformed;
        int Lines;
        float Left, Right; // window x of the outline
    } rows[] = {
        {2, 0, 1, loops, 80, 120},      {10, 0, 1, loops, 83, 123},    {10, 1, 1, 2 * loops, 80, 123},
        {124, 0, 1, 2 * loops, 77, 123}, {126, 0, 0, loops, 83, 123},   {77, 0, 0, loops, 80, 120},
        {77, 0, 1, loops, 83, 123},     {77, 1, 1, 2 * loops, 80, 123},
    };
    for (const auto& row : rows) {
        view.FOptions.DisplayKind = row.Kind;
        view.FOptions.ShowSourceModel = row.Source;
        view.FOptions.ShowDeformed = row.Deformed;
        const TFeedbackLines lines = RecordLines([&] { view.DrawWireframe(); });
        EXPECT_EQ(row.Lines, lines.Count) << row.Kind << " " << int(row.Source) << int(row.Deformed);
        EXPECT_NEAR(row.Left, lines.Low[0], 0.05f) << row.Kind << " " << int(row.Source) << int(row.Deformed);
        EXPECT_NEAR(row.Right, lines.High[0], 0.05f) << row.Kind << " " << int(row.Source) << int(row.Deformed);
    }
}

// With the mid-surface shown a shell's wireframe is the one loop through the
// middle of each node's two surfaces.
TEST_F(GridViewTest, AShellsWireframeFollowsItsMidSurfaceWhenThatIsShown)
{
    CSPFE_4_4* shell = AddShell(CVector3D(20, 30, 0), 30);
    Show();
    ASSERT_TRUE(view.MakeCurrent());
    view.Camera.Apply();
    // The two surfaces 1 below and 1 above each node.
    ASSERT_EQ(8u, shell->nodePoints.size());
    // A shell holds two points a node, the pair 2j and 2j + 1. They lie symmetrically about the
    // node, so the middle loop must fall on the node outline 20..50 by 30..60, while the two
    // surfaces reach out to 19 and 51.
    for (int j = 0; j < 4; ++j) {
        const CVector3D p = shell->GetNode(j)->coords;
        shell->nodePoints[size_t(2 * j)] = p + CVector3D(-1, -1, -1);
        shell->nodePoints[size_t(2 * j + 1)] = p + CVector3D(1, 1, 1);
    }
    view.FOptions.DisplayKind = 2;
    view.FOptions.ShowMidSurface = 1;
    const TFeedbackLines mid = RecordLines([&] { view.DrawWireframe(); });
    EXPECT_EQ(4, mid.Count);
    EXPECT_NEAR(20, mid.Low[0], 0.05f);
    EXPECT_NEAR(50, mid.High[0], 0.05f);
    EXPECT_NEAR(30, mid.Low[1], 0.05f);
    EXPECT_NEAR(60, mid.High[1], 0.05f);
    // Otherwise every face of its two surfaces and its edges.
    view.FOptions.ShowMidSurface = 0;
    const TFeedbackLines faces = RecordLines([&] { view.DrawWireframe(); });
    EXPECT_GT(faces.Count, 4);
    EXPECT_NEAR(19, faces.Low[0], 0.05f);
    EXPECT_NEAR(51, faces.High[0], 0.05f);
}

TEST_F(GridViewTest, EdgesInsideAFlatSideAreNoFeatureEdges)
{
    // Two hexahedra sharing a face: the four edges of that face lie in the
    // flat outer sides, so 12 + 12 - 4 edges remain, less those four.
    int32_t grid[3][2][2];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k) {
                // The nodes are made once and kept by grid place, so both cells refer to the same
                // four nodes at i = 1. With AddHex each cell would have nodes of its own there.
                CGridNode* node = model->GetOrCreateNode(0);
                node->SetCoords(80.0f + 20.0f * float(i), 70.0f + 20.0f * float(j), 20.0f * float(k));
                grid[i][j][k] = node->GetPosition();
            }
    for (int cell = 0; cell < 2; ++cell) {
        auto* element = new CIPFE_8_6;
        for (int n = 0; n < 8; ++n) {
            const CVector3D c = element->GetNodeNatural(n);
            // The sign of each natural coordinate gives the grid index: for cell 1 a corner with
            // positive x takes i = 2, one with negative x the shared i = 1.
            element->nodeNumbers[size_t(n)] = grid[cell + (c.x > 0)][c.y > 0][c.z > 0];
        }
        model->AddElement(element);
        element->SetElementType(hexType);
        element->Prepare();
    }
    Show();
    EXPECT_EQ(16u, view.FeatureEdgesOf(*view.FShow.GetAt(0)).size());
}

TEST_F(GridViewTest, SolidTemperaturesGiveBandsOverTheirRange)
{
    CIPFE* hex = AddHex(model, CVector3D(100, 80, 0), 20);
    // The values run from 0 to 70 over the eight nodes, which are the ends the bands must take.
    for (int k = 0; k < 8; ++k)
        hex->GetNode(k)->GetOrAddTemperature(1)->value = 10.0 * k;
    Show();
    view.SetDisplayKind(6, false);
    // Temperatures in a solid vary over its nodes and are shown as bands, so the legend of single
    // values stays off.
    EXPECT_FALSE(view.ColorScale.IsShown());
    EXPECT_EQ(1, view.ColorBands.Shown);
    EXPECT_EQ(0.0f, view.ValueMin);
    EXPECT_EQ(70.0f, view.ValueMax);
}

TEST_F(GridViewTest, AMirroredSuperElementStillShowsItsOuterFaces)
{
    CIPFE* hex = AddHex(model, CVector3D(0, 0, 0), 30);
    // The face nearest the viewer (largest z) and the one behind it.
    int front = -1, back = -1;
    for (int f = 0; f < hex->GetFaceCount(); ++f) {
        float z = 0;
        for (int k = 0; k < hex->GetFaceNodeCount(f); ++k)
            z += hex->nodePoints[size_t(hex->GetFaceNodes(f)[k])].z;
        // A face belongs to the front when its corners' z sum to 30 times their number, that is,
        // when the whole face lies at z = 30. Side faces sum to about 0 and match neither test.
        if (z > 0 && std::fabs(z - 30.0f * float(hex->GetFaceNodeCount(f))) < 1e-3f)
            front = f;
        if (z < 0 && std::fabs(z + 30.0f * float(hex->GetFaceNodeCount(f))) < 1e-3f)
            back = f;
    }
    ASSERT_GE(front, 0);
    ASSERT_GE(back, 0);
    // One negative factor reverses the winding of the faces, so a view that took no account of it
    // would cull the outer ones. Two negative factors amount to a half turn about x: the winding
    // stays, but the face from z = -30 now looks at the viewer, which is why the expected colour
    // follows the sign of scale.z.
    for (const CVector3D scale : {CVector3D(1, 1, 1), CVector3D(-1, 1, 1), CVector3D(1, -1, -1)}) {
        model->origin = CVector3D(100, 80, 0);
        model->axisScale = scale;
        Show();
        view.FOptions.FaceColors = 1;
        view.FOptions.EdgeMode = 0;
        view.FOptions.ShadingMode = 1;
        view.Redraw();
        const int32_t expected = g_FEViewOptions.faceColours[scale.z > 0 ? front : back];
        EXPECT_EQ(Rgb(uint32_t(expected)), Shown(100, 80)) << scale.x << " " << scale.z;
    }
}

TEST_F(GridViewTest, PassesByDisplayKind)
{
    AddHex(model, CVector3D(100, 80, 0), 20);
    Show();
    ASSERT_TRUE(view.MakeCurrent());
    view.Camera.Apply();
    view.DeformScale = 2.0f;
    view.FOptions.EdgeMode = 0;
    view.FOptions.ShadingMode = 1;
    // Culled polygons leave no feedback records; with culling off the counts do not depend on
    // which faces look at the viewer.
    glDisable(GL_CULL_FACE);
    // Kind 2 draws the model in a single pass, so this count is the unit in which the other kinds
    // are measured.
    const int once = RecordLines([&] {
                         view.FOptions.DisplayKind = 2;
                         view.DrawModel();
                     }).Polygons;
    ASSERT_GT(once, 0);
    const CVector3D source = ColorToVector(uint32_t(g_FEViewOptions.SourceColor));
    const CVector3D deformed = ColorToVector(uint32_t(g_FEViewOptions.DeformedColor));
    // The source model, where asked for, is drawn first and the deformed one after it. Mode kind
    // 124 takes two passes even without the source option, the first in the source colour and the
    // second in the deformed one.
    const struct {
        int Kind;
        uint8_t SourceToo;
        int Passes;
        CVector3D First, Last;
    } rows[] = {
        {10, 0, 1, deformed, deformed},
        {10, 1, 2, source, deformed},
        {124, 0, 2, source, deformed},
    };
    // Polygons keep the order of drawing in the feedback records, so the first and the last colour
    // belong to the first and the last pass.
    for (const auto& row : rows) {
        view.FOptions.DisplayKind = row.Kind;
        view.FOptions.ShowSourceModel = row.SourceToo;
        const TFeedbackLines drawn = RecordLines([&] { view.DrawModel(); });
        ASSERT_EQ(row.Passes * once, drawn.Polygons) << row.Kind;
        EXPECT_EQ(row.First, drawn.PolygonColors.front()) << row.Kind;
        EXPECT_EQ(row.Last, drawn.PolygonColors.back()) << row.Kind;
    }
}

TEST_F(GridViewTest, ShadingModesSetPolygonShadeAndLight)
{
    AddHex(model, CVector3D(100, 80, 0), 30);
    const struct {
        int Mode;
        GLint Polygon, Shade;
        GLboolean Lit;
        bool Filled;
    } rows[] = {
        {0, GL_LINE, GL_SMOOTH, GL_FALSE, false},
        {1, GL_FILL, GL_FLAT, GL_FALSE, true},
        {2, GL_FILL, GL_SMOOTH, GL_TRUE, true},
    };
    Show();
    for (const auto& row : rows) {
        view.FOptions.ShadingMode = row.Mode;
        ASSERT_TRUE(view.MakeCurrent());
        // Mode 0 leaves the polygon mode as it finds it.
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        // Smooth shading, light and the line mode are set as the opposite of what mode 1 asks for.
        // Mode 0 is expected to keep the first and the last of them but to switch the light off.
        glShadeModel(GL_SMOOTH);
        glEnable(GL_LIGHTING);
        view.Camera.Apply();
        view.DrawModel();
        GLint polygon[2], shade;
        glGetIntegerv(GL_POLYGON_MODE, polygon);
        glGetIntegerv(GL_SHADE_MODEL, &shade);
        EXPECT_EQ(row.Polygon, polygon[0]) << row.Mode;
        EXPECT_EQ(row.Shade, shade) << row.Mode;
        EXPECT_EQ(row.Lit, glIsEnabled(GL_LIGHTING)) << row.Mode;
        view.Redraw();
        // The window's middle lies inside the front face and away from its edges, so only a filled
        // drawing covers the grey there.
        EXPECT_EQ(row.Filled, Shown(100, 80) != Grey) << row.Mode;
        if (row.Mode == 1) {
            // Mode 1 is unlit, so the pixel is the plain element colour of kind 2, yellow in the
            // packed order. With light on the shade would depend on the normal.
            EXPECT_EQ(Rgb(0x00FFFF), Shown(100, 80));
        }
    }
}

TEST_F(GridViewTest, ElementsArePickedByTheirNames)
{
    CIPFE* left = AddHex(model, CVector3D(50, 80, 0), 20);
    CIPFE* right = AddHex(model, CVector3D(150, 80, 0), 20);
    Show();
    // Two empty places taken beforehand show that registration appends: the table grows to 4, and
    // the first element gets number 3, stored at index 2.
    view.PickTable.assign(2, nullptr);
    view.RegisterPickObjects();
    ASSERT_EQ(4u, view.PickTable.size());
    EXPECT_EQ(3, view.FShow.GetAt(0)->elements[0]->GetPickNumber());
    view.Redraw();
    // The table holds the elements' shows, each at its number - 1.
    EXPECT_EQ(left->show, view.PickTable[2]);
    // A pick by window point answers the element's show, so the comparison is with the show and
    // not with the element.
    EXPECT_EQ(left->show, view.PickNearest(view.Camera.ToWindow(CVector3D(50, 80, 0), true)));
    EXPECT_EQ(right->show, view.PickNearest(view.Camera.ToWindow(CVector3D(150, 80, 0), true)));
}

TEST_F(GridViewTest, ABandedResultShowsEachBandWhereItsValuesLieAndKeepsThePickNames)
{
    CIPFE* left = AddHex(model, CVector3D(50, 80, 0), 20);
    CIPFE* right = AddHex(model, CVector3D(150, 80, 0), 20);
    Show();
    // Each node's value is its x coordinate, so the colour expected at a pixel follows from its
    // place alone.
    for (CShowSE* se : view.FShow.GetList())
        for (CShowFE* show : se->elements)
            for (int k = 0; k < show->GetNodeCount(); ++k)
                show->Node(k).value = show->element->nodePoints[size_t(k)].x;
    view.FOptions.DisplayKind = 16;
    view.FOptions.FlaggedOnly = 0;
    view.FOptions.ShowDeformed = 0;
    view.FOptions.EdgeMode = 0;
    view.FOptions.ShadingMode = 1;
    // Bands 20 wide from 30: a hexahedron spans two of them.
    view.ColorBands.Build(30, 170, 7);
    // The bounds are 30, 50, 70 and so on up to 170. The left hexahedron covers 30 to 70, the
    // first two bands, and the right one 130 to 170, the last two.
    view.ColorBands.Shown = 1;
    view.Redraw();
    // Two samples in each of the four covered bands, 5 units off the nearest bound, so rounding at
    // a bound cannot decide the colour.
    for (const float x : {35.0f, 45.0f, 55.0f, 65.0f, 135.0f, 145.0f, 155.0f, 165.0f})
        EXPECT_EQ(Rgb(view.ColorBands.ColorOf(x)), Shown(x, 80)) << x;
    // Neighbouring bands differ, so a piece drawn in the wrong colour shows.
    EXPECT_NE(Shown(45, 80), Shown(55, 80));
    // The gap between the two hexahedra has values within the legend's range but no element, so it
    // stays background.
    EXPECT_EQ(Grey, Shown(100, 80));

    view.PickTable.clear();
    view.RegisterPickObjects();
    // A face is cut into pieces by the bands, yet a pick on a piece has to name the whole element.
    EXPECT_EQ(left->show, view.PickNearest(view.Camera.ToWindow(CVector3D(45, 80, 0), true)));
    EXPECT_EQ(right->show, view.PickNearest(view.Camera.ToWindow(CVector3D(155, 80, 0), true)));
}

TEST_F(GridViewTest, AFailedDrawingLeavesTheStacksBalanced)
{
    AddHex(model, CVector3D(100, 80, 0), 20);
    Show();
    ASSERT_TRUE(view.MakeCurrent());
    GLint before = 0, names = 0, attributes = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
    CShowFE* show = view.FShow.GetAt(0)->elements[0];
    CBaseFE* element = show->element;
    // A show without its element makes the drawing throw part way through, after stacks may have
    // been pushed.
    show->element = nullptr;
    EXPECT_THROW_TEXT(view.DrawScene(), "Отсутствуют результаты для КЭ");
    GLint after = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    glGetIntegerv(GL_NAME_STACK_DEPTH, &names);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attributes);
    // The matrix stack is back at its former depth and the name and attribute stacks are empty. An
    // entry left behind would shift later drawings or bring GL's stack overflow after repeated
    // failures.
    EXPECT_EQ(before, after);
    EXPECT_EQ(0, names);
    EXPECT_EQ(0, attributes);
    // The element pointer goes back, so the show is complete again when the fixture is taken down.
    show->element = element;
}

// Keeps each label's window place and text instead of drawing it, in the order in which the view
// asks for them; the font is ignored.
class TRecordingOverlay : public TTextOverlay {
public:
    struct TLabel {
        int X, Y;
        std::string Text;
    };
    void DrawText(int x, int y, const std::string& text, const TFontSetting&) override { Labels.push_back({x, y, text}); }
    std::vector<TLabel> Labels;
};

TEST_F(GridViewTest, LabelsSitWhereTheTransformedModelIsDrawn)
{
    CIPFE* hex = AddHex(model, CVector3D(5, 0, 0), 2);
    hex->SetNumber(42);
    model->origin = CVector3D(10, 20, 0);
    model->axisScale = CVector3D(2, 1, 1);
    Show();
    view.FOptions.ShowNodeNumbers = 1;
    view.FOptions.ElementLabelMode = 1;
    TRecordingOverlay overlay;
    view.DrawLabels(overlay);
    // Eight node labels and then one for the element, whose number was set to 42.
    ASSERT_EQ(9u, overlay.Labels.size());
    const CGridNode* node = hex->GetNode(0);
    // A point is scaled first and then moved by the origin: x = 3 is drawn at 10 + 2 * 3 = 16. The
    // other order would give (3 + 10) * 2 = 26.
    const CVector3D drawn(10 + 2 * node->coords.x, 20 + node->coords.y, node->coords.z);
    const TWindowPoint w = view.Camera.ToWindow(drawn, true);
    EXPECT_EQ(WindowPointX(w), overlay.Labels[0].X);
    EXPECT_EQ(WindowPointY(w), overlay.Labels[0].Y);
    EXPECT_EQ(std::to_string(node->GetNumber()), overlay.Labels[0].Text);
    EXPECT_EQ("42", overlay.Labels.back().Text);
    // The bounds hold the drawn box, not (p + offset) * scale.
    view.ComputeModelBounds();
    // The hexahedron spans x from 3 to 7, drawn at 16 to 24.
    EXPECT_NEAR(10 + 2 * 3, view.FBounds[0], 0.1f);
    EXPECT_NEAR(10 + 2 * 7, view.FBounds[1], 0.1f);
}

TEST_F(GridViewTest, ShellNodeLabelsAtTheChosenPlace)
{
    CSPFE_4_4* shell = AddShell(CVector3D(50, 50, 0), 40);
    for (int k = 0; k < 4; ++k) {
        CGridNode* node = shell->GetNode(k);
        // Gives each node a second position 10 units up in y, so the three label places differ by
        // whole pixels.
        node->SetAltCoords(node->coords.x, node->coords.y + 10.0f, node->coords.z);
    }
    Show();
    const CGridNode* first = shell->GetNode(0);
    // Place 0 is the second position, place 2 the node itself and place 1 the middle between them,
    // 10 / 2 = 5 units up.
    const struct {
        int Place;
        float DY;
    } rows[] = {{0, 10.0f}, {1, 5.0f}, {2, 0.0f}};
    for (const auto& row : rows) {
        view.FOptions.NodeLabelPlace = row.Place;
        TRecordingOverlay overlay;
        view.DrawElementLabels(overlay, *view.FShow.GetAt(0));
        ASSERT_EQ(4u, overlay.Labels.size());
        const TWindowPoint w =
            view.Camera.ToWindow(CVector3D(first->coords.x, first->coords.y + row.DY, first->coords.z), true);
        EXPECT_EQ(WindowPointY(w), overlay.Labels[0].Y) << row.Place;
        EXPECT_EQ(std::to_string(first->GetNumber()), overlay.Labels[0].Text);
    }
}

TEST_F(GridViewTest, SymbolSizeFollowsTheRelativeSetting)
{
    AddHex(model, CVector3D(100, 80, 0), 20);
    Show();
    ASSERT_TRUE(view.MakeCurrent());
    view.Camera.Apply();
    // A fixed screen size makes the relative size independent of the machine the test runs on. It
    // outlives the view, so it is set back to zeros at the end.
    SetTriadScreenSize(1000, 800);
    g_FEViewOptions.SymbolSize = 2;
    g_FEViewOptions.RelativeSize = true;
    // One window pixel is one model unit here: 2 % of 800 pixels.
    EXPECT_NEAR(16.0f, view.GetSymbolSize(), 1e-3f);
    // With the relative setting off the same number 2 is taken as a length in model units.
    g_FEViewOptions.RelativeSize = false;
    EXPECT_NEAR(2.0f, view.GetSymbolSize(), 1e-3f);
    SetTriadScreenSize(0, 0);
}

// A new view shows the last load step of the program's document; none is step 0.
TEST(GridViewStart, TheLoadStepStartsAtTheLastStepOrAtZero)
{
    // ProgramDocument is shared by all grid views, so its former value is kept and put back after
    // the loop.
    const auto saved = TGridView::ProgramDocument;
    // The start is an index and not the step's own number: {1, 2, 3} starts at 2 and {5} at 0. An
    // empty list starts at 0 instead of -1, and so does a view without a document, whatever steps
    // the document holds.
    const struct {
        std::vector<std::int32_t> steps;
        bool document;
        int32_t start;
    } rows[] = {{{1, 2, 3}, true, 2}, {{}, true, 0}, {{5}, true, 0}, {{1, 2}, false, 0}};
    for (const auto& row : rows) {
        TGridDoc document;
        document.StepNumbers = row.steps;
        // Set before the view is built, since the constructor is what asks for the document. The
        // lambda refers to this row's document, so it must be replaced before that document is
        // used up by a later view.
        TGridView::ProgramDocument = [&]() { return row.document ? &document : nullptr; };
        TOffscreenViewHost host;
        TGridView view{&host};
        EXPECT_EQ(row.start, view.FLoadStep) << row.steps.size() << " " << row.document;
        EXPECT_EQ(row.document ? &document : nullptr, view.FDocument);
    }
    TGridView::ProgramDocument = saved;
}

TEST_F(GridViewTest, FilterSceneItemHidesByPrimitiveAndOption)
{
    TScene scene;
    TSceneItem item(&scene);
    const struct {
        int32_t Primitive;
        int Shading, Edges, Nodes;
        bool Shown, Lit;
    } rows[] = {
        {SceneTriangles, 0, 1, 1, false, false}, {SceneTriangleFan, 2, 1, 1, true, true},
        {SceneTriangles, 1, 1, 1, true, false},  {ScenePoints, 2, 1, 0, false, false},
        {ScenePoints, 2, 1, 1, true, false},     {SceneLineLoop, 2, 0, 1, false, false},
        {SceneLines, 2, 1, 0, true, false},
    };
    for (const auto& row : rows) {
        item.Primitive = row.Primitive;
        // Light is switched on anew for each row, so a false afterwards was put there by the
        // filter. For a hidden item the light is of no interest and is not compared.
        item.SetLit(true);
        view.FOptions.ShadingMode = row.Shading;
        view.FOptions.EdgeMode = row.Edges;
        view.FOptions.ShowNodes = uint8_t(row.Nodes);
        EXPECT_EQ(row.Shown, view.FilterSceneItem(&item)) << row.Primitive;
        EXPECT_EQ(row.Shown, item.Shown) << row.Primitive;
        if (row.Shown) {
            EXPECT_EQ(row.Lit, item.Lit) << row.Primitive;
        }
    }
}

TEST_F(GridViewTest, StampFollowsTheEditionMode)
{
    const int32_t saved = EditionMode;
    // The mode is global; it decides the product name at the front of the title line.
    EditionMode = 1;
    view.UpdateResultCaption();
    EXPECT_TEXT_EQ("ОРВИЯ-ВЕЛТОР'2025 (202505).", view.TitleLine.c_str());
    EditionMode = 0;
    Show();
    view.FOptions.DisplayKind = 3;
    view.UpdateResultCaption();
    EXPECT_TEXT_EQ("ВЕЛТОР'2025 (202505).", view.TitleLine.c_str());
    // The caption holds one line for the analysis and one for the displayed kind, parted by a
    // carriage return and a line feed.
    EXPECT_TEXT_EQ("Линейно-упругий расчёт\r\nМатериал", view.CaptionLines.c_str());
    EditionMode = saved;
}

TEST_F(GridViewTest, ResetAndCopyOfTheDisplay)
{
    AddHex(model, CVector3D(100, 80, 0), 20);
    Show();
    view.SetDisplayKind(3, false);
    ASSERT_TRUE(view.ColorScale.IsShown());
    TOffscreenViewHost otherHost;
    TGridView other(&otherHost);
    other.SetGridDocument(&document);
    // Values a new view would not have by itself, so finding them in the other view shows that
    // they were copied.
    view.FOptions.ShowNodes = 1;
    view.FLoadFactors.Switches[3] = 2.5f;
    view.DeformScale = 33.0f;
    other.CopyViewFrom(view);
    EXPECT_EQ(3, other.FOptions.DisplayKind);
    EXPECT_EQ(1, other.FOptions.ShowNodes);
    EXPECT_EQ(2.5f, other.FLoadFactors.Switches[3]);
    EXPECT_EQ(33.0f, other.DeformScale);
    // A view that is no FE view gives only the base's state.
    TGModelView plain(&otherHost);
    // The base view has no kind, options or factors to give, so those taken from the first view
    // must survive this second copy.
    other.CopyViewFrom(plain);
    EXPECT_EQ(3, other.FOptions.DisplayKind);
    EXPECT_EQ(1, other.FOptions.ShowNodes);
    EXPECT_EQ(2.5f, other.FLoadFactors.Switches[3]);

    // Resetting goes back to kind 2, takes away both legends and empties the show; nothing is
    // drawn until the show is filled again.
    view.ResetDisplay();
    EXPECT_EQ(2, view.FOptions.DisplayKind);
    EXPECT_FALSE(view.ColorScale.IsShown());
    EXPECT_EQ(0, view.ColorBands.Shown);
    EXPECT_EQ(0, view.FShow.GetCount());
}

// The load-factor dialog of the packed library as a recorder: what it was
// given, and the factors it answers with (none when it refuses).
struct TLoadFactorDialog {
    // The recorder is reached through a plain function pointer, so what it saw is kept in statics.
    // GridFittingTest sets the call count and the answer before each test.
    static inline int Calls = 0;
    static inline int32_t Code = 0;
    static inline int32_t Kind = 0;
    static inline float Given[10] = {};
    // Starts at a value the tests never send, so a flag of 0 or 1 found here was read from the
    // record.
    static inline uint8_t Flag = 0xFF;
    static inline uint32_t Capacity = 0;
    static inline bool Accept = true;
    static int32_t Execute(int32_t code, void* data, int32_t, int32_t)
    {
        ++Calls;
        Code = code;
        CByteBuffer buffer(static_cast<uint8_t*>(data));
        Capacity = buffer.GetCapacity();
        // The order of reading is the record's layout: the kind, ten factors, then the flag byte.
        // Reading in another order would shift what follows.
        buffer.Read(Kind);
        for (float& f : Given)
            buffer.Read(f);
        buffer.Read(Flag);
        // A refusal returns before anything is written, so the caller's record stays as it was
        // sent.
        if (!Accept)
            return 0;
        // The answer is written from the start of the same record, so its first factor lies where
        // the kind was on the way in. The factors are 0.5, 1.5 and so on up to 9.5.
        buffer.Rewind();
        for (int i = 0; i < 10; ++i)
            buffer.Write(float(i) + 0.5f);
        return 1;
    }
};

class GridFittingTest : public GridViewTest {
protected:
    void SetUp() override
    {
        GridViewTest::SetUp();
        savedLibrary = ElementLibraryPacked.Execute;
        savedEdition = EditionMode;
        ElementLibraryPacked.Execute = &TLoadFactorDialog::Execute;
        TLoadFactorDialog::Calls = 0;
        TLoadFactorDialog::Accept = true;
        AddHex(model, CVector3D(100, 80, 0), 20);
        // Shown while the document has no fitting yet, so the show is filled from the document's
        // model; the fake fitting would leave it empty.
        Show();
        document.Fitting = &fitting;
    }
    void TearDown() override
    {
        // The fitting is a member of this class and is destroyed before the document in the base,
        // so the document must let go of it first.
        document.Fitting = nullptr;
        ElementLibraryPacked.Execute = savedLibrary;
        EditionMode = savedEdition;
        GridViewTest::TearDown();
    }

    TOrvElementFake fitting;
    TElementExecute savedLibrary = nullptr;
    int32_t savedEdition = 0;
};

// A load picture of a fitting shows its first part model only, and a hidden
// first part leaves the picture empty rather than showing the next one.
TEST_F(GridFittingTest, ALoadPictureDrawsOnlyTheFirstPartEvenWhenItIsHidden)
{
    AddHex(document.AddModel(), CVector3D(40, 40, 0), 10);
    // The fitting is taken off for this Show, so that both models are attached, and put back for
    // the drawing.
    document.Fitting = nullptr;
    Show();
    document.Fitting = &fitting;
    ASSERT_TRUE(view.MakeCurrent());
    view.Camera.Apply();
    ASSERT_EQ(2, view.FShow.GetCount());
    // What one hexahedron gives, drawn alone.
    view.FOptions.DisplayKind = 2;
    // With the second model hidden, kind 2 gives the polygon count of one hexahedron, the unit for
    // the rows below.
    view.FShow.GetAt(1)->SetVisible(false);
    const int faces = RecordLines([&] { view.DrawModel(); }).Polygons;
    ASSERT_GT(faces, 0);
    view.FShow.GetAt(1)->SetVisible(true);
    const int lines = 6 * 4;
    const struct {
        int Kind;
        bool FirstShown;
        int Parts; // hexahedra drawn
    } rows[] = {{5, true, 1}, {5, false, 0}, {2, true, 2}, {2, false, 1}};
    // Kind 5 is the load picture: one hexahedron while the first part is shown, none when it is
    // hidden. Kind 2 draws whatever parts are visible, so hiding the first leaves one. Faces and
    // wireframe must agree on this.
    for (const auto& row : rows) {
        view.FOptions.DisplayKind = row.Kind;
        view.FShow.GetAt(0)->SetVisible(row.FirstShown);
        EXPECT_EQ(row.Kind == 5, view.ShowsLoadPicture());
        EXPECT_EQ(row.Parts * faces, RecordLines([&] { view.DrawModel(); }).Polygons) << row.Kind << " " << row.FirstShown;
        EXPECT_EQ(row.Parts * lines, RecordLines([&] { view.DrawWireframe(); }).Count) << row.Kind << " " << row.FirstShown;
    }
}

TEST_F(GridFittingTest, TheFittingFillsTheShowOnRebuildAndTheDocumentOtherwise)
{
    // Emptied first, so the count after a notice tells whether the fitting or the document filled
    // the show.
    view.FShow.Clear();
    view.OnDocumentUpdate(0x1000, 0);
    ASSERT_EQ(1u, fitting.Shows.size());
    EXPECT_EQ(&view.FShow, fitting.Shows[0]);
    // The fake fills nothing: the document's models were not attached.
    EXPECT_EQ(0, view.FShow.GetCount());

    document.Fitting = nullptr;
    // Without the fitting the same notice attaches the document's single model, and the fake is
    // not asked again.
    view.OnDocumentUpdate(0x1000, 0);
    EXPECT_EQ(1u, fitting.Shows.size());
    EXPECT_EQ(1, view.FShow.GetCount());
}

TEST_F(GridFittingTest, StampNamesTheFittingsNormDocumentInEditionOne)
{
    const struct {
        int32_t Edition;
        bool Fitting;
        int32_t Norm;
        const char* Stamp;
    } rows[] = {
        {1, true, 202, "ОРВИЯ-ВЕЛТОР'2025 (202505). ГОСТ 32388-2013."},
        {1, true, 0, "ОРВИЯ-ВЕЛТОР'2025 (202505). ПНАЭ Г-7-002-86."},
        {1, true, 99999, "ОРВИЯ-ВЕЛТОР'2025 (202505). ."},
        {1, false, 202, "ОРВИЯ-ВЕЛТОР'2025 (202505)."},
        {0, true, 202, "ВЕЛТОР'2025 (202505)."},
        {2, true, 202, "ВЕЛТОР'2025 (202505)."},
    };
    for (const auto& row : rows) {
        EditionMode = row.Edition;
        fitting.NormCode = row.Norm;
        document.Fitting = row.Fitting ? &fitting : nullptr;
        view.UpdateResultCaption();
        EXPECT_TEXT_EQ(row.Stamp, view.TitleLine.c_str()) << row.Edition << " " << row.Norm;
    }
}

TEST_F(GridFittingTest, LoadFactorsCountUpToTheFittingsComponents)
{
    // One switch per unit-load component: six for the reducer, ten for the
    // tee, one under the limit-load run; a NaN counts as switched on.
    TOrvReducer reducer;
    TOrvTroinik tee;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The reducer counts switches 0 to 5, so a factor at index 5 is seen and one at index 6 is
    // not; the tee counts up to index 9. With calculation kind 7 just switch 0 counts. A negative
    // factor is as good as a positive one, since the test is for being non-zero.
    const struct {
        TOrvElement* Fitting;
        int Kind;
        int Factor; // the one non-zero factor, -1 for none
        float Value;
        bool Has;
    } rows[] = {
        {&reducer, 0, 5, -0.25f, true}, {&reducer, 0, 6, 1.0f, false}, {&reducer, 0, -1, 0.0f, false},
        {&tee, 0, 9, 0.5f, true},       {&tee, 0, -1, 0.0f, false},    {&reducer, 0, 2, nan, true},
        {&reducer, 7, 0, 1.0f, true},   {&reducer, 7, 1, 1.0f, false},
    };
    for (const auto& row : rows) {
        document.Fitting = row.Fitting;
        row.Fitting->CalcOptions.kind = row.Kind;
        // Cleared for each row, so that the factor set below is the one non-zero entry.
        view.FLoadFactors = ComponentSelection{};
        if (row.Factor >= 0)
            view.FLoadFactors.Switches[row.Factor] = row.Value;
        EXPECT_EQ(row.Has, view.HasLoadFactors()) << row.Fitting->GetKind() << " " << row.Factor;
    }
    EXPECT_FALSE(AnyComponentSelected(ComponentSelection{}.Switches, 12));
    // Without a fitting the factors do not matter.
    document.Fitting = nullptr;
    view.FLoadFactors = ComponentSelection{};
    EXPECT_TRUE(view.HasLoadFactors());
}

TEST_F(GridFittingTest, ReloadingTakesTheDialogsFactorsOnlyWhenAccepted)
{
    class TCountingView : public TGridView {
    public:
        using TGridView::TGridView;
        void DisplayChanged() override { ++Changes; }
        int Changes = 0;
    };
    TOffscreenViewHost otherHost;
    TCountingView v(&otherHost);
    v.InitContext();
    v.SetGridDocument(&document);
    fitting.Kind = FittingReducer;
    // Distinct values from 0 down to -9 show that each factor arrives at its own place in the
    // dialog's record.
    for (int i = 0; i < 10; ++i)
        v.FLoadFactors.Switches[i] = float(-i);

    TLoadFactorDialog::Accept = false;
    // Emptied so that a title found afterwards was written by the reload; a refusal must leave it
    // empty.
    v.TitleLine.clear();
    // After a refusal the dialog has been called once and has seen the view's factors, but the
    // factors, the title and the picture stay as they were.
    EXPECT_FALSE(v.ReloadFittingResult());
    EXPECT_EQ(1, TLoadFactorDialog::Calls);
    EXPECT_EQ(19, TLoadFactorDialog::Code);
    EXPECT_EQ(46u, TLoadFactorDialog::Capacity);
    EXPECT_EQ(FittingReducer, TLoadFactorDialog::Kind);
    EXPECT_EQ(0, TLoadFactorDialog::Flag);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(float(-i), TLoadFactorDialog::Given[i]);
    EXPECT_EQ(-9.0f, v.FLoadFactors.Switches[9]);
    EXPECT_EQ(0, v.Changes);
    EXPECT_TRUE(v.TitleLine.empty());

    TLoadFactorDialog::Accept = true;
    // Acceptance takes over the ten factors, reports one change of the display and writes the
    // title again.
    EXPECT_TRUE(v.ReloadFittingResult());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(float(i) + 0.5f, v.FLoadFactors.Switches[i]);
    EXPECT_EQ(1, v.Changes);
    EXPECT_FALSE(v.TitleLine.empty());

    // The load display passes its flag through.
    EXPECT_TRUE(v.EditFittingLoadFactors(1));
    EXPECT_EQ(1, TLoadFactorDialog::Flag);

    // No library refuses; the factors stay.
    ElementLibraryPacked.Execute = nullptr;
    v.FLoadFactors.Switches[0] = 7.0f;
    EXPECT_FALSE(v.ReloadFittingResult());
    EXPECT_EQ(7.0f, v.FLoadFactors.Switches[0]);
}

TEST_F(GridFittingTest, NoDialogWithoutAFittingOrForAnalysisKindsFiveToSeven)
{
    const struct {
        bool Fitting;
        int32_t Analysis;
        bool Asked;
    } rows[] = {
        {false, 0, false}, {true, 5, false}, {true, 6, false}, {true, 7, false}, {true, 4, true}, {true, 8, true},
    };
    for (const auto& row : rows) {
        document.Fitting = row.Fitting ? &fitting : nullptr;
        document.CalcOptions.kind = row.Analysis;
        TLoadFactorDialog::Calls = 0;
        // Set to refuse, so the result alone tells the two ways apart: true means that the dialog
        // was skipped, false that it was asked.
        TLoadFactorDialog::Accept = false;
        // Unasked, the answer is yes; asked, the refusal comes back.
        EXPECT_EQ(!row.Asked, view.ReloadFittingResult()) << row.Fitting << " " << row.Analysis;
        EXPECT_EQ(row.Asked ? 1 : 0, TLoadFactorDialog::Calls) << row.Fitting << " " << row.Analysis;
    }
}

class GridLegendTest : public GridViewTest {
protected:
    void SetUp() override
    {
        TestApplication();
        GridViewTest::SetUp();
    }
    struct TEntry {
        float Value;
        std::string Label;
        uint32_t Color;
    };
    // Copies the legend's entries in their shown order, so a list taken for one display kind
    // outlasts the switch to the next.
    std::vector<TEntry> Entries() const
    {
        std::vector<TEntry> entries;
        for (int i = 0; i < view.ColorScale.EntryCount(); ++i) {
            const TColorScaleEntry& e = view.ColorScale.EntryAt(i);
            entries.push_back({e.Value, e.Label, e.Color});
        }
        return entries;
    }
    // Whether the legend's swatch colour is in the shown picture.
    bool PictureHas(uint32_t packed) const
    {
        // Compares without the top byte, which is not part of the colour, and stops at the first
        // match anywhere in the picture.
        for (uint32_t pixel : host.Shown)
            if ((pixel & 0xFFFFFF) == Rgb(packed))
                return true;
        return false;
    }
};

TEST_F(GridLegendTest, MaterialsPerSuperElementUnlessTheEditionIsOne)
{
    CMaterial* red = AddMaterial(0x0000FF);
    CIPFE* a = AddHex(model, CVector3D(60, 80, 0), 10);
    a->SetMaterial(red);
    // The element gets the material both as a pointer and as its number.
    a->materialNumber = red->GetPosition();
    AddHex(model, CVector3D(100, 80, 0), 10); // no material
    CGridModel* second = document.AddModel();
    // A second element without a material, in another model. Both such elements share the one
    // entry for a material not found, so three hexahedra give two entries.
    AddHex(second, CVector3D(140, 80, 0), 10);
    const int32_t saved = EditionMode;
    for (int mode : {0, 1}) {
        EditionMode = mode;
        Show();
        view.SetDisplayKind(3, true);
        EXPECT_TEXT_EQ("Материалы", view.LegendTitle.c_str());
        EXPECT_EQ(nullptr, view.FLegendUnit);
        EXPECT_TRUE(view.ColorScale.IsShown());
        const std::vector<TEntry> entries = Entries();
        ASSERT_EQ(2u, entries.size()) << mode;
        EXPECT_TEXT_EQ("Материал не найден", entries[0].Label.c_str());
        EXPECT_EQ(0u, entries[0].Color);
        EXPECT_EQ(float(red->GetPosition()), entries[1].Value);
        // Outside edition 1 the label also names the super-element the material belongs to; in
        // edition 1 the number stands alone.
        const std::string text = mode == 1 ? "1" : "1 (СЭ №1)";
        ASSERT_EQ(1, red->GetPosition());
        EXPECT_TEXT_EQ(text.c_str(), entries[1].Label.c_str());
        EXPECT_TRUE(PictureHas(0x0000FF)) << mode;
    }
    EditionMode = saved;
}

TEST_F(GridLegendTest, PressuresTemperaturesAndWinklerFaces)
{
    CIPFE* hex = AddHex(model, CVector3D(60, 80, 0), 15);
    // Two pressures of variant 1 on different faces; the third value belongs to variant 2 and must
    // stay out of the legend.
    hex->GetOrAddFacePressure(1, 2)->value = 3.5f;
    hex->GetOrAddFacePressure(1, 4)->value = -1.0f;
    hex->GetOrAddFacePressure(2, 1)->value = 99.0f; // another variant
    CSPFE_4_4* shell = AddShell(CVector3D(120, 60, 0), 30);
    float* t = shell->GetOrAddTemperature(1);
    t[0] = 20.0f;
    t[1] = 80.0f;
    hex->winklerList = new CElementAttachList(hex);
    hex->winklerList->GetOrAddWinklerFace(1);
    hex->winklerList->GetOrAddWinklerFace(4);
    Show();

    view.SetDisplayKind(5, true);
    std::vector<TEntry> entries = Entries();
    // The entries are sorted by value, so -1 comes before 3.5 although it was added second.
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(-1.0f, entries[0].Value);
    EXPECT_EQ("3.5", entries[1].Label);
    EXPECT_TRUE(view.ColorScale.IsShown());
    EXPECT_EQ(GetModelUnitGroup(4), view.FLegendUnit);

    view.SetDisplayKind(6, true);
    entries = Entries();
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("20", entries[0].Label);
    EXPECT_EQ("80", entries[1].Label);
    EXPECT_EQ(GetModelUnitGroup(8), view.FLegendUnit);

    view.SetDisplayKind(4, true);
    // Kind 4 finds nothing to list here, so the scale is emptied as well as hidden and no pressure
    // or temperature entry lingers.
    EXPECT_FALSE(view.ColorScale.IsShown());
    EXPECT_EQ(0, view.ColorScale.EntryCount());

    view.SetDisplayKind(7, true);
    entries = Entries();
    EXPECT_TEXT_EQ("Основание Винклера", view.LegendTitle.c_str());
    // One entry for faces without a foundation and one for each face that has one. Faces count
    // from 1 and their colours from 0, so face 1 takes colour 0 and face 4 takes colour 3.
    ASSERT_EQ(3u, entries.size());
    EXPECT_TEXT_EQ("Нет", entries[0].Label.c_str());
    EXPECT_EQ(0xAAAAAAu, entries[0].Color);
    EXPECT_TEXT_EQ("Нижняя грань", entries[1].Label.c_str());
    EXPECT_EQ(uint32_t(g_FEViewOptions.faceColours[0]), entries[1].Color);
    EXPECT_TEXT_EQ("Торцевая грань 2", entries[2].Label.c_str());
    EXPECT_TRUE(PictureHas(0xAAAAAA));
    EXPECT_TRUE(PictureHas(uint32_t(g_FEViewOptions.faceColours[3])));
}

} // namespace

// Counts the picture changes the fragment picking asks for.
class TCountingGridView : public TGridView {
public:
    using TGridView::TGridView;
    // Counts without running the base's work, so a picture change shows up as a number and
    // triggers nothing more.
    void DisplayChanged() override { ++Changes; }
    int Changes = 0;
};

TEST(GridViewFragments, ClicksAndContoursHideByElementOrMaterial)
{
    TestApplication();
    const struct {
        int Mode;
        bool Contour;
        std::vector<bool> Shown; // left (material 1), middle (1), right (2)
    } cases[] = {
        {2, false, {false, true, true}}, {3, false, {false, false, true}}, {4, false, {true, true, true}},
        {2, true, {false, false, true}}, {3, true, {false, false, false}}, {0, false, {true, true, true}},
    };
    for (const auto& c : cases) {
        // Hiding stays in the document's show, so each case starts from a document of its own.
        TGridFixture f;
        CIPFE* left = f.AddHex(f.model, CVector3D(30, 80, 0), 10);
        CIPFE* middle = f.AddHex(f.model, CVector3D(80, 80, 0), 10);
        CIPFE* right = f.AddHex(f.model, CVector3D(150, 80, 0), 10);
        left->materialNumber = middle->materialNumber = 1;
        right->materialNumber = 2;
        TOffscreenViewHost host;
        TCountingGridView view{&host};
        view.InitContext();
        ASSERT_TRUE(view.HasContext());
        view.SetGridDocument(&f.document);
        view.ResizeView(200, 160);
        view.Camera.Angles = CVector3D(0, 0, 0);
        view.Camera.Position = CVector3D(0, 0, 0);
        view.Camera.Scale = 1.0f;
        view.FOptions.DisplayKind = 3;
        // The pick table is filled and the picture drawn before the click, which finds elements
        // through that table.
        view.RegisterPickObjects();
        view.Redraw();
        f.document.SetFragmentMode(c.Mode);
        const TWindowPoint at = view.Camera.ToWindow(CVector3D(30, 80, 0), true);
        if (c.Contour)
            view.PickInBox(0, at, view.Camera.ToWindow(CVector3D(80, 80, 0), true));
        else
            view.PickAt(0, at);
        const std::vector<bool> shown = {left->show->IsShown(), middle->show->IsShown(), right->show->IsShown()};
        EXPECT_EQ(c.Shown, shown) << "mode " << c.Mode << (c.Contour ? " contour" : " click");
        // Hiding marks the document as modified, so the modes that hide nothing must leave it
        // clean for saving.
        EXPECT_EQ(c.Mode == 2 || c.Mode == 3, f.document.IsModified()) << c.Mode;
    }
}

TEST(GridViewFragments, AContourThatHitsNothingChangesNothing)
{
    TestApplication();
    TGridFixture f;
    CIPFE* element = f.AddHex(f.model, CVector3D(150, 80, 0), 10);
    TOffscreenViewHost host;
    TCountingGridView view{&host};
    view.InitContext();
    view.SetGridDocument(&f.document);
    view.ResizeView(200, 160);
    view.Camera.Angles = CVector3D(0, 0, 0);
    view.Camera.Position = CVector3D(0, 0, 0);
    view.Camera.Scale = 1.0f;
    view.RegisterPickObjects();
    view.Redraw();
    // Attaching and resizing may already have reported changes; counting starts anew just before
    // the contour.
    view.Changes = 0;
    f.document.SetFragmentMode(2);
    // The box covers 10 to 40 in both directions and the element starts at x = 140, so nothing is
    // hit and the answer is false.
    EXPECT_FALSE(view.PickInBox(0, view.Camera.ToWindow(CVector3D(10, 10, 0), true),
                                view.Camera.ToWindow(CVector3D(40, 40, 0), true)));
    EXPECT_TRUE(element->show->IsShown());
    EXPECT_FALSE(f.document.IsModified());
    EXPECT_EQ(0, view.Changes);
}
