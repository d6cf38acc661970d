/*
 * Tests the geometry model without a document around it: writing and reading its objects, the
 * graph of shared nodes, point input, the working plane, grid snapping, queries and clearing.
 * FillModel builds a mixed model that the stream tests and the clearing test turn into bytes
 * through ObjectPart. Objects and graph are separate registers: AddObject and ReadObjects fill the
 * first, AddEdge and RebuildGraph the second, and an edge can be in one without the other. Many
 * checks count nodes and edges, since a joint that is not shared shows up there first.
 */
#include "GModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Cp1251Assert.h"
#include "GeometryTestFiles.h"
#include "TextError.h"

namespace {

// Handed to writer and reader alike, so that a round trip uses one form of the records on both
// sides.
constexpr std::int32_t Version = 201400;

// Copied with memcpy because the words stand at odd offsets such as 59, where reading through a
// cast pointer would be misaligned. The caller must leave four bytes from the offset on, as
// nothing checks it.
std::int32_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    std::int32_t word;
    std::memcpy(&word, &bytes[at], 4);
    return word;
}

std::vector<std::uint8_t> ObjectPart(const TGModel& model)
{
    TTempStream stream;
    model.WriteObjects(stream.Get(), Version);
    return stream.Bytes();
}

// Lines, arcs, beams of every section kind and plates with holes.
void FillModel(TGModel& model)
{
    // The square root of 0.5, about 0.707, puts the arc's middle point (s, s) on the unit circle
    // between (1,0) and (0,1).
    const float s = std::sqrt(0.5f);
    for (GLine* line : {new GLine(&CVector3D::Origin, &CVector3D::UnitX),
                        new GLine(CVector3D(1, 0, 0), CVector3D(0, 1, 0), CVector3D(s, s, 0), 1.0f)}) {
        model.AddObject(line);
        model.AddEdge(line);
    }
    // Kinds 0 to 3 and, as 9, one outside that run, so that the form of an unlisted kind is
    // written as well.
    for (int kind : {0, 1, 2, 3, 9}) {
        // The top differs from beam to beam, so they share their foot at the origin but have end
        // nodes of their own.
        const CVector3D top(float(kind), 0.0f, 3.0f);
        GBeam* beam = new GBeam(&CVector3D::Origin, &top);
        beam->Properties.SectionKind = kind;
        beam->Properties.E = 2.0e8f + float(kind);
        beam->Properties.A = 0.25f;
        beam->Properties.R = 0.5f;
        beam->Properties.Orientation = 1045.0f;
        beam->SetNumber(40 + kind);
        model.AddObject(beam);
        model.AddEdge(beam);
    }
    // Two lines and five beams come before this plate, which gives it index 7 among the objects;
    // the reading test counts on that.
    TGPolygon* plate = model.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(10, 6, 0));
    plate->Recombine = 0;
    plate->SecondProperty = 4;
    model.AddCircularHole(CVector3D(3, 3, 0), CVector3D(4, 3, 0), plate);
    model.AddRectangularHole(CVector3D(6, 2, 0), CVector3D(8, 4, 0), plate);
    model.AddCircularPlate(CVector3D(20, 0, 0), CVector3D(22, 0, 0));
}

} // namespace

TEST(GModelTest, ObjectsAreWrittenInInsertionOrder)
{
    TGModel model;
    // Numbers start at 1, so three added objects make 4 the next one.
    EXPECT_EQ(1, model.NextObjectNumber());
    model.AddObject(new GLine(&CVector3D::Origin, &CVector3D::UnitX));
    model.AddObject(new GBeam(&CVector3D::Origin, &CVector3D::UnitY));
    model.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(1, 1, 0));
    EXPECT_EQ(4, model.NextObjectNumber());
    const std::vector<std::uint8_t> bytes = ObjectPart(model);
    // A count comes first, then for each object a type word and its body. The first type is at 4,
    // its 51 bytes of line end at 59, where the beam's type stands; the beam's 51 + 28 bytes start
    // at 63, so the plate's type is at 142.
    EXPECT_EQ(3, WordAt(bytes, 0));
    EXPECT_EQ(1, WordAt(bytes, 4));
    EXPECT_EQ(2, WordAt(bytes, 4 + 4 + 51));
    // A rectangle beam: the edge form, four floats, the kind, b and h.
    EXPECT_EQ(3, WordAt(bytes, 4 + 4 + 51 + 4 + 51 + 28));
}

TEST(GModelTest, ObjectPartReadsBackEverythingItStores)
{
    TGModel model;
    FillModel(model);
    const std::vector<std::uint8_t> bytes = ObjectPart(model);
    TTempStream stream(bytes);
    TGModel read;
    ASSERT_TRUE(read.ReadObjects(stream.Get(), Version));
    // The reader must stop exactly where the writer did, or whatever is stored behind the objects
    // would be read from the wrong place.
    EXPECT_EQ(long(bytes.size()), stream.Position());
    ASSERT_EQ(model.Objects.GetCount(), read.Objects.GetCount());
    for (TGObject* object : read.Objects)
        EXPECT_EQ(&read, object->Owner);
    // Every stored word compares equal: the second image matches the first.
    EXPECT_EQ(bytes, ObjectPart(read));
    // Reading fills the object list alone. The edges still have nodes of their own, and none is in
    // the vertex set until RebuildGraph runs.
    EXPECT_EQ(0, read.VertexSet.Count());

    // Registering joins the read objects through shared nodes again.
    read.RebuildGraph();
    TGPolygon* plate = dynamic_cast<TGPolygon*>(read.Objects.At(7));
    ASSERT_NE(nullptr, plate);
    // Equal pointers, not just equal positions: the closing joint of the outline is one node
    // again.
    EXPECT_EQ(plate->Outline.Edges.First()->GetStart(), plate->Outline.Edges.Last()->GetEnd());
    EXPECT_EQ(plate, plate->Holes.First()->OwnerPlate);
    EXPECT_EQ(model.VertexSet.Count(), read.VertexSet.Count());
    EXPECT_EQ(model.EdgeList.GetCount(), read.EdgeList.GetCount());
}

TEST(GModelTest, AFailedReadLeavesTheModelAsItWas)
{
    TGModel source;
    FillModel(source);
    const std::vector<std::uint8_t> bytes = ObjectPart(source);
    // Cuts start with the empty stream. A step of 7 is no multiple of the four-byte word, so they
    // fall at changing places inside the fields.
    for (std::size_t n = 0; n < bytes.size(); n += 7) {
        TGModel model;
        // An object that was there before the read must be the only one afterwards, even if
        // several others had been read before the cut.
        model.AddObject(new GLine(&CVector3D::Origin, &CVector3D::UnitZ));
        TTempStream cut(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + n));
        bool answer = true;
        try {
            // A cut may be reported by a false answer or by an exception, depending on where it
            // falls. Both count as refusals, but an exception has to carry the expected text.
            answer = model.ReadObjects(cut.Get(), Version);
        } catch (const CTextError& e) {
            EXPECT_TEXT_EQ("Ошибка при чтении файла!", e.Text()) << n;
            answer = false;
        }
        EXPECT_FALSE(answer) << n;
        EXPECT_EQ(1, model.Objects.GetCount()) << n;
    }
}

TEST(GModelTest, UnknownTypesAndBadCountsAreRefused)
{
    TGModel source;
    source.AddObject(new GLine(&CVector3D::Origin, &CVector3D::UnitX));
    source.AddObject(new GLine(&CVector3D::Origin, &CVector3D::UnitY));
    std::vector<std::uint8_t> bytes = ObjectPart(source);
    std::vector<std::uint8_t> unknown = bytes;
    const std::int32_t four = 4;
    // Offset 59 is the type word of the second line. The first line is therefore read in full
    // before the failure, and it must not stay in the model.
    std::memcpy(&unknown[4 + 4 + 51], &four, 4);
    TTempStream stream(unknown);
    TGModel model;
    EXPECT_THROW_TEXT(model.ReadObjects(stream.Get(), Version), "Не определен тип объета");
    EXPECT_TRUE(model.Objects.IsEmpty());

    // A negative count, one more than the two stored lines, and one far beyond the data. Only the
    // leading word changes, so the records behind it are still good ones.
    for (std::int32_t count : {-1, 3, 2000000000}) {
        std::vector<std::uint8_t> bad = bytes;
        std::memcpy(&bad[0], &count, 4);
        TTempStream badStream(bad);
        TGModel target;
        bool answer = true;
        try {
            answer = target.ReadObjects(badStream.Get(), Version);
        } catch (const CTextError&) {
            answer = false;
        }
        EXPECT_FALSE(answer) << count;
        EXPECT_TRUE(target.Objects.IsEmpty()) << count;
    }
}

TEST(GModelTest, DetachingReleasesNodesNoEdgeUses)
{
    TGModel model;
    // Two edges in a row over three points, meeting in p1.
    const CVector3D p0(0, 0, 0), p1(1, 0, 0), p2(2, 0, 0);
    GLine* first = new GLine(&p0, &p1);
    GLine* second = new GLine(&p1, &p2);
    model.AddObject(first);
    model.AddObject(second);
    model.AddEdge(first);
    model.AddEdge(second);
    EXPECT_EQ(3, model.VertexSet.Count());
    TGNode* shared = first->GetEnd();
    EXPECT_EQ(shared, second->GetStart());
    EXPECT_EQ(2, shared->Edges.GetCount());

    model.DetachEdge(first);
    // The far end went with the edge; the shared node stays for the other.
    EXPECT_EQ(2, model.VertexSet.Count());
    EXPECT_EQ(nullptr, model.VertexSet.Find(p0));
    EXPECT_EQ(shared, model.VertexSet.Find(p1));
    EXPECT_EQ(1, shared->Edges.GetCount());
    // The node at p1 stays with the second edge, so the detached edge gets one of its own at the
    // same position. Otherwise it would go on pointing into a graph it has left.
    EXPECT_NE(shared, first->GetEnd());
    EXPECT_EQ(p1, first->GetEnd()->Position);
    EXPECT_EQ(1, model.EdgeList.GetCount());
    // Detaching touches the graph only; the edge is still one of the model's objects.
    EXPECT_EQ(2, model.Objects.GetCount());

    TGPolygon* plate = model.AddRectangularPlate(CVector3D(5, 5, 0), CVector3D(6, 6, 0));
    model.AddCircularHole(CVector3D(5.5f, 5.5f, 0), CVector3D(5.7f, 5.5f, 0), plate);
    // Takes outline and hole out of the graph together. What remains is the second line with its
    // two nodes, while the plate itself keeps its four sides.
    model.DetachPolygon(plate);
    EXPECT_EQ(2, model.VertexSet.Count());
    EXPECT_TRUE(model.HoleList.IsEmpty());
    EXPECT_EQ(4, plate->Outline.Edges.GetCount());
    EXPECT_EQ(1, model.EdgeList.GetCount());
}

TEST(GModelTest, SegmentInputTracksClicks)
{
    const CVector3D a(0, 0, 0), b(1, 0, 0), c(1, 1, 0);
    TGModel model;
    EXPECT_FALSE(model.TrackSegmentInput(a, 0));
    // A second click on the same spot is ignored, since it would make a segment of no length. The
    // first point stays valid, as the next click shows.
    EXPECT_FALSE(model.TrackSegmentInput(a, 0));
    EXPECT_TRUE(model.TrackSegmentInput(b, 0));
    EXPECT_EQ(a, model.PreviousPoint);
    EXPECT_EQ(b, model.CurrentPoint);
    // In mode 0 the input runs on: b, the end of the first segment, becomes the start of the next,
    // so one more click is enough.
    EXPECT_TRUE(model.TrackSegmentInput(c, 0));
    EXPECT_EQ(b, model.PreviousPoint);

    TGModel chain;
    EXPECT_FALSE(chain.TrackSegmentInput(a, 1));
    // In mode 1 a finished segment sets the state back to 0, and its end is kept as the chain's
    // start point.
    EXPECT_TRUE(chain.TrackSegmentInput(b, 1));
    EXPECT_EQ(0, chain.InputState);
    EXPECT_EQ(b, chain.ChainStartPoint);

    TGModel lines;
    EXPECT_FALSE(lines.AddLineFromInput(a));
    EXPECT_TRUE(lines.AddLineFromInput(b));
    // The line goes into the graph as a free edge and not into the object list.
    EXPECT_EQ(1, lines.EdgeList.GetCount());
    EXPECT_TRUE(lines.Objects.IsEmpty());
    // A point 0.2 beside the edge still counts as on it, one 0.8 away does not.
    EXPECT_TRUE(lines.IsPointOnEdge(CVector3D(0.5f, 0.2f, 0)));
    EXPECT_FALSE(lines.IsPointOnEdge(CVector3D(0.5f, 0.8f, 0)));
}

TEST(GModelTest, ThreePointsDefineTheWorkingPlane)
{
    TGModel model;
    EXPECT_FALSE(model.DefinePlaneByThreePoints(CVector3D(1, 1, 1)));
    // Points that cannot define a direction are refused without losing the input so far: here the
    // origin repeated, further down the point that already gave the X axis.
    EXPECT_FALSE(model.DefinePlaneByThreePoints(CVector3D(1, 1, 1)));
    // The offset (0,0,2) from the origin is scaled to length 1 and becomes PlaneX.
    EXPECT_TRUE(model.DefinePlaneByThreePoints(CVector3D(1, 1, 3)));
    EXPECT_FALSE(model.DefinePlaneByThreePoints(CVector3D(1, 1, 3)));
    // The offset (0,3,1) is not perpendicular to PlaneX. Without its part along that axis (0,3,0)
    // remains, which gives Y as (0,1,0), and X cross Y gives Z as (-1,0,0).
    EXPECT_TRUE(model.DefinePlaneByThreePoints(CVector3D(1, 4, 2)));
    EXPECT_EQ(0, model.InputState);
    EXPECT_EQ(CVector3D(1, 1, 1), model.PlaneOrigin);
    EXPECT_EQ(CVector3D(0, 0, 1), model.PlaneX);
    EXPECT_NEAR(1.0f, model.PlaneY.y, 1e-6f);
    EXPECT_NEAR(0.0f, model.PlaneY.z, 1e-6f);
    EXPECT_NEAR(-1.0f, model.PlaneZ.x, 1e-6f);
}

TEST(GModelTest, SnapToGridTakesTheNearerMultiple)
{
    TGModel model;
    model.Settings.GridStepX = 0.5f;
    model.Settings.GridStepY = 2.0f;
    // With steps of 0.5 and 2, -0.7 is -1.4 steps and goes to -0.5, while -3.5 is -1.75 steps and
    // goes to -4. Positive values halfway between two multiples, as 0.25 and 1.0, go up. z is left
    // alone.
    struct Case {
        CVector3D in, out;
    } cases[] = {
        {{0.2f, 0.9f, 7}, {0.0f, 0.0f, 7}},
        {{0.3f, 1.1f, 0}, {0.5f, 2.0f, 0}},
        {{0.25f, 1.0f, 0}, {0.5f, 2.0f, 0}},
        {{-0.7f, -3.5f, 0}, {-0.5f, -4.0f, 0}},
        {{1.0f, 4.0f, 0}, {1.0f, 4.0f, 0}},
    };
    for (const Case& c : cases) {
        CVector3D p = c.in;
        model.SnapToGrid(p);
        EXPECT_EQ(c.out, p) << c.in.x << " " << c.in.y;
    }
}

TEST(GModelTest, QueriesOverObjectsAndEdges)
{
    TGModel model;
    EXPECT_FALSE(model.ContainsPlatesOrBeams());
    TGPolygon* left = model.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(1, 1, 0));
    TGPolygon* right = model.AddRectangularPlate(CVector3D(1, 0, 0), CVector3D(2, 1, 0));
    EXPECT_TRUE(model.ContainsPlatesOrBeams());
    // The plates were numbered 1 and 2 as they were added.
    EXPECT_EQ(right, model.FindObjectByNumber(2));
    EXPECT_EQ(left, model.FindPlateAt(CVector3D(0.5f, 0.5f, 0)));
    EXPECT_EQ(nullptr, model.FindPlateAt(CVector3D(3, 0.5f, 0)));

    // The shared side is two edges, one in each plate.
    TElementList<TGEdge> between;
    EXPECT_EQ(2, model.FindEdgesBetween(CVector3D(1, 0, 0), CVector3D(1, 1, 0), between));
    TElementList<TGEdge> collected;
    // Both plates use the same node at each end of the common side, so the search that starts from
    // nodes finds the edges of both, just like the one by position.
    TGNode* a = static_cast<TGNode*>(model.VertexSet.Find(CVector3D(1, 0, 0)));
    TGNode* b = static_cast<TGNode*>(model.VertexSet.Find(CVector3D(1, 1, 0)));
    EXPECT_EQ(2, TGModel::CollectEdgesBetween(a, b, collected));
    TElementList<TGEdge> none;
    // No node lies at (5,5), so nothing can run between the two points; that is answered with 0
    // and is no error.
    EXPECT_EQ(0, model.FindEdgesBetween(CVector3D(1, 0, 0), CVector3D(5, 5, 0), none));
    TElementList<TGEdge> through;
    // Within the tolerance of the shared side and of both bottom sides.
    EXPECT_EQ(4, model.CountEdgesThrough(CVector3D(1, 0.2f, 0), &through));
    EXPECT_EQ(4, through.GetCount());

    CVector3D meet;
    float s = 0, t = 0;
    TGEdge e1(&CVector3D::Origin, &CVector3D::UnitX);
    // This edge crosses the first at right angles in (0.5, 0), halfway along it, hence the
    // parameter 0.5.
    const CVector3D up(0.5f, 1, 0), down(0.5f, -1, 0);
    TGEdge e2(&up, &down);
    ASSERT_NE(nullptr, TGModel::IntersectEdges(&e1, &e2, meet, false, &s, &t));
    EXPECT_NEAR(0.5f, meet.x, 1e-6f);
    EXPECT_NEAR(0.5f, s, 1e-6f);

    // The counter holds the last number used, not the next: from 10 the plates become 11 and 12,
    // and 12 is left in it.
    std::int32_t counter = 10;
    model.RenumberObjects(counter);
    EXPECT_EQ(12, counter);
    EXPECT_EQ(11, left->GetNumber());
}

TEST(GModelTest, ClearFreesWhatTheListsReachOnce)
{
    TGModel source;
    FillModel(source);
    const std::vector<std::uint8_t> bytes = ObjectPart(source);

    TGModel model;
    // Objects read but never registered, a plate detached from the graph, a
    // free edge of the point input, node copies and a moved plate.
    TTempStream stream(bytes);
    ASSERT_TRUE(model.ReadObjects(stream.Get(), Version));
    TGPolygon* plate = model.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(2, 2, 0));
    model.AddCircularHole(CVector3D(1, 1, 0), CVector3D(1.5f, 1, 0), plate);
    model.DetachPolygon(plate);
    model.AddLineFromInput(CVector3D(5, 5, 5));
    model.AddLineFromInput(CVector3D(6, 5, 5));
    TGPolygon* moved = model.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(1, 1, 0));
    // The last argument tells the two calls apart: 0 moves the plate itself, 2 in the call on the
    // node leaves a copy.
    model.TranslateObject(moved, CVector3D(0, 3, 0), 0);
    TGNode* node = static_cast<TGNode*>(model.VertexSet.Find(CVector3D(5, 5, 5)));
    ASSERT_NE(nullptr, node);
    model.TranslateObject(node, CVector3D(1, 0, 0), 2);
    // These lists only refer to objects that the model reaches in other ways too, so Clear must
    // empty them without freeing the same plate or edge again.
    model.Selected.Append(moved);
    model.PickedEdges.Append(moved->Outline.Edges.First());

    model.Clear();
    EXPECT_EQ(0, model.VertexSet.Count());
    EXPECT_TRUE(model.Objects.IsEmpty());
    EXPECT_TRUE(model.EdgeList.IsEmpty());
    EXPECT_TRUE(model.HoleList.IsEmpty());
    EXPECT_TRUE(model.OuterContours.IsEmpty());
    EXPECT_TRUE(model.Selected.IsEmpty());
    EXPECT_TRUE(model.PickedEdges.IsEmpty());
    // The model is as good as new.
    model.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(1, 1, 0));
    // Four nodes and no more: nothing from before the clearing is left for the new corners to
    // join.
    EXPECT_EQ(4, model.VertexSet.Count());
}
