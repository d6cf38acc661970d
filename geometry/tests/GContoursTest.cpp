/*
 * Checks contours, holes and plates: building from points or edges, geometry queries, merging,
 * triangulation, streams, copies and buffer images. Most tests build a contour through
 * TOwnedContour and read it back with Vertices, so one comparison covers the order, the number and
 * the position of the corners. Node identity is checked apart from position, because a contour is
 * closed by its edges sharing node objects, not by equal coordinates. Tests release edges
 * explicitly, through the fixture, DestroyEdges or DestroyParts, and clear a plate's hole list
 * when the hole lives on the stack.
 */
#include "GContours.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Cp1251Assert.h"
#include "GeometryTestFiles.h"
#include "TextError.h"

namespace {

// A contour through the points, consecutive edges sharing their nodes; the
// contour's edges die with the fixture.
class TOwnedContour {
public:
    // With no contour given, the fixture makes one that m_Own frees. A given contour, such as a
    // plate's Outline, stays with its owner and m_Own is null. Fewer than three points leave the
    // contour as it was.
    explicit TOwnedContour(const std::vector<CVector3D>& points, TGContour* contour = nullptr)
        : m_Own(contour ? nullptr : new TGContour()), m_Contour(contour ? contour : m_Own.get())
    {
        // BuildFromPoints takes points from the back of the queue, so they are loaded in reverse:
        // points 0, 1, 2, 3 are queued as 3, 2, 1, 0 and the contour runs 0, 1, 2, 3.
        std::deque<CVector3D> queue(points.rbegin(), points.rend());
        if (points.size() >= 3)
            m_Contour->BuildFromPoints(queue);
    }
    // The body runs before m_Own is destroyed, so the contour is still there. For a given contour,
    // declare its plate or hole before the fixture, so that it outlives this call.
    ~TOwnedContour() { m_Contour->DestroyEdges(); }
    TGContour& operator*() const { return *m_Contour; }
    TGContour* operator->() const { return m_Contour; }

private:
    // Must stay ahead of m_Contour: members initialise in declaration order, and m_Contour's
    // initialiser reads m_Own.get().
    std::unique_ptr<TGContour> m_Own;
    TGContour* m_Contour;
};

// Starts from null and passes each node back to get the next, until null ends the walk. The same
// iterator goes into each call, as it belongs to this one walk. Positions are copied, so the
// result stays valid after the edges are destroyed.
std::vector<CVector3D> Vertices(const TGContour& contour)
{
    std::vector<CVector3D> points;
    TGContourIterator it = contour.Vertices();
    for (TGNode* v = contour.NextVertex(nullptr, it); v; v = contour.NextVertex(v, it))
        points.push_back(v->Position);
    return points;
}

const std::vector<CVector3D> Square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

} // namespace

// Two points are refused and stay in the queue; three are accepted and the queue is used up.
// Because points leave from the back, a, b, c become the vertices c, b, a.
TEST(GContoursTest, PointsBuildAContourAgainstTheirQueueOrder)
{
    std::deque<CVector3D> two = {{0, 0, 0}, {1, 0, 0}};
    TGContour empty;
    EXPECT_FALSE(empty.BuildFromPoints(two));
    EXPECT_EQ(2u, two.size());

    TGContour contour;
    std::deque<CVector3D> abc = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    ASSERT_TRUE(contour.BuildFromPoints(abc));
    EXPECT_TRUE(abc.empty());
    ASSERT_EQ(3, contour.Edges.GetCount());
    const std::vector<CVector3D> expected = {{0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(expected, Vertices(contour));
    // Consecutive edges share nodes and the nodes list them.
    EXPECT_EQ(contour.Edges.At(0)->GetEnd(), contour.Edges.At(1)->GetStart());
    // The last edge must end on the very node the first one starts from; this is the closing
    // corner.
    EXPECT_EQ(contour.Edges.At(2)->GetEnd(), contour.Edges.At(0)->GetStart());
    // Edge 0 leaves this node and edge 2 arrives at it, hence two entries.
    EXPECT_EQ(2, contour.Edges.At(0)->GetStart()->Edges.GetCount());
    contour.DestroyEdges();
}

TEST(GContoursTest, NextVertexYieldsEachVertexOnce)
{
    TOwnedContour triangle({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(3u, Vertices(*triangle).size());

    // A lone edge yields its start only; its far end at (1, 0, 0) is not reported as a vertex.
    TGContour single;
    TGEdge edge(&Square[0], &Square[1]);
    single.Edges.Append(&edge);
    EXPECT_EQ(std::vector<CVector3D>{Square[0]}, Vertices(single));
    // The edge is on the stack, so the list is cleared and the edge is not destroyed through the
    // contour.
    single.Edges.Clear();
    EXPECT_TRUE(Vertices(single).empty());

    // This iterator was not obtained from Vertices() and has no list behind it, which NextVertex
    // answers with an exception.
    TGContourIterator loose;
    EXPECT_THROW_TEXT(single.NextVertex(nullptr, loose), "Нулевой список");
}

TEST(GContoursTest, EdgesInAnyOrderChainIntoAClosedContour)
{
    // The square's sides shuffled, one of them reversed.
    TGEdge e0(&Square[0], &Square[1]), e1(&Square[2], &Square[1]), e2(&Square[3], &Square[0]),
        e3(&Square[2], &Square[3]);
    TElementList<TGEdge> pool;
    for (TGEdge* e : {&e0, &e2, &e3, &e1})
        pool.Append(e);
    TGContour contour;
    ASSERT_TRUE(contour.BuildFromEdges(pool));
    ASSERT_EQ(4, contour.Edges.GetCount());
    // e0 sets the start and the direction. It ends at corner 1, so e1 is turned to run from 1 to
    // 2, then e3 gives 2 to 3 and e2 gives 3 to 0.
    EXPECT_EQ(Square, Vertices(contour));
    // The modulo pairs edge 3 with edge 0, so the closing corner is checked like the others.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(contour.Edges.At(i)->GetEnd(), contour.Edges.At((i + 1) % 4)->GetStart()) << i;
    // This must leave the stack edges of the pool alone: e0 goes into another list below.
    contour.DestroyEdges();

    // Two sides that do not meet: false, nothing kept.
    TGEdge far(&Square[2], &Square[3]);
    TElementList<TGEdge> open;
    open.Append(&e0);
    open.Append(&far);
    TGContour broken;
    EXPECT_FALSE(broken.BuildFromEdges(open));
    EXPECT_TRUE(broken.Edges.IsEmpty());
}

// A corner is straight when its two edges are parallel, whether the path goes on, as at (2, 0.5,
// 0), or doubles back, as at (2, 0, 0) in the third row. The first vertex is the exception: the
// last row starts in the middle of the side from (0, 0, 0) to (2, 0, 0) and is still expected to
// pass.
TEST(GContoursTest, CornerCheckFindsStraightCorners)
{
    struct Case {
        const char* what;
        std::vector<CVector3D> points;
        bool good;
    } cases[] = {
        {"rectangle", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, true},
        {"extra vertex on the second side", {{0, 0, 0}, {2, 0, 0}, {2, 0.5f, 0}, {2, 1, 0}, {0, 1, 0}}, false},
        {"third vertex between the first two", {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}}, false},
        {"starting inside a side", {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 0}}, true},
    };
    for (const Case& c : cases) {
        TOwnedContour contour(c.points);
        EXPECT_EQ(c.good, contour->CheckCorners()) << c.what;
    }
}

TEST(GContoursTest, NormalAxesBoundsAndContainment)
{
    // The first two edges are parallel: the third gives the normal.
    TOwnedContour contour({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}});
    std::deque<CVector3D> q;
    CVector3D n;
    // Edges one and two both run along +x and their cross product is zero. Edge three runs along
    // +y, and x cross y is (0, 0, 1).
    contour->GetNormal(n);
    EXPECT_EQ(CVector3D(0, 0, 1), n);
    CVector3D origin, x, y, z;
    // The expected frame starts at the first vertex, has x along the first edge, and y equal to
    // the normal cross x.
    contour->GetLocalAxes(origin, x, y, z);
    EXPECT_EQ(CVector3D(0, 0, 0), origin);
    EXPECT_EQ(CVector3D(1, 0, 0), x);
    EXPECT_EQ(CVector3D(0, 1, 0), y);
    float x0, x1, y0, y1, z0, z1;
    contour->GetBounds(x0, x1, y0, y1, z0, z1);
    EXPECT_EQ(0.0f, x0);
    EXPECT_EQ(2.0f, x1);
    EXPECT_EQ(1.0f, y1);
    // The points lie inside, beyond the side at x = 2, and above the interior but one unit off the
    // plane, so the distance from the plane counts too.
    EXPECT_TRUE(contour->ContainsPoint(CVector3D(1.5f, 0.5f, 0)));
    EXPECT_FALSE(contour->ContainsPoint(CVector3D(2.5f, 0.5f, 0)));
    EXPECT_FALSE(contour->ContainsPoint(CVector3D(1.5f, 0.5f, 1)));
    // The search has a tolerance: 0.000001 off the corner is found, 0.1 off is not.
    EXPECT_NE(nullptr, contour->FindVertexAt(CVector3D(2, 1, 0.000001f)));
    EXPECT_EQ(nullptr, contour->FindVertexAt(CVector3D(2, 1, 0.1f)));
}

TEST(GContoursTest, CollinearRunsMergeIntoOneEdge)
{
    TGContour contour;
    std::deque<CVector3D> points = {{0, 1, 0}, {2, 1, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    ASSERT_TRUE(contour.BuildFromPoints(points));
    // Merging replaces the edges in the list and leaves the earlier ones to the caller, so their
    // pointers are saved first. The two sets must not overlap: DestroyEdges releases the new
    // edges, the loop below the old ones.
    std::vector<TGEdge*> former(contour.Edges.begin(), contour.Edges.end());
    contour.MergeCollinearEdges(0.001f);
    // The queue is read from the back, so the contour ran (0, 0, 0), (1, 0, 0), (2, 0, 0), (2, 1,
    // 0), (0, 1, 0). Only (1, 0, 0) lies on a straight run, and five edges become four.
    const std::vector<CVector3D> expected = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    EXPECT_EQ(expected, Vertices(contour));
    EXPECT_EQ(contour.Edges.Last()->GetEnd(), contour.Edges.First()->GetStart());
    contour.DestroyEdges();
    for (TGEdge* e : former)
        delete e;
}

// The result is the number of triangles, n - 2 for n corners on success: 4 corners give 2, 6 give
// 4. The sign of the last argument tells which turn counts as convex.
TEST(GContoursTest, TriangulationClipsEarsAndEnds)
{
    std::vector<CVector3D> out(3 * 8);
    EXPECT_EQ(2, TriangulatePolygon(Square.data(), 4, out.data(), 1.0f));
    EXPECT_EQ(0, TriangulatePolygon(Square.data(), 2, out.data(), 1.0f));
    EXPECT_EQ(1, TriangulatePolygon(Square.data(), 3, out.data(), 1.0f));

    // An L of six corners: four triangles, none over the notch at (1.5, 1.5).
    const std::vector<CVector3D> ell = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    ASSERT_EQ(4, TriangulatePolygon(ell.data(), 6, out.data(), 1.0f));
    float area = 0.0f;
    for (int t = 0; t < 4; ++t) {
        // Triangle t takes the three entries from out[3 * t] on.
        const CVector3D* p = &out[3 * t];
        // The centroid stands for the whole triangle. In this L, the region with both x and y
        // above 1 is the notch.
        const CVector3D c = (p[0] + p[1] + p[2]) / 3.0f;
        EXPECT_FALSE(c.x > 1.0f && c.y > 1.0f) << t;
        area += 0.5f * CrossProduct(p[1] - p[0], p[2] - p[0]).Length();
    }
    // A 2 by 2 square less the 1 by 1 notch has area 3. Each triangle adds a positive area, so a
    // flipped one cannot cancel another.
    EXPECT_NEAR(3.0f, area, 1e-5f);

    // Without a convex corner, and with a crossed outline, it gives up.
    EXPECT_EQ(0, TriangulatePolygon(ell.data(), 6, out.data(), -1.0f));
    const std::vector<CVector3D> bow = {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}, {1, 3, 0}};
    // The first and third edges cross at (1, 1). No count is expected here; the call only has to
    // return.
    TriangulatePolygon(bow.data(), 5, out.data(), 1.0f);
    // Collinear points give a zero cross product at each corner, so there is no ear to clip.
    const std::vector<CVector3D> line = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    EXPECT_EQ(0, TriangulatePolygon(line.data(), 4, out.data(), 1.0f));
    EXPECT_EQ(0, TriangulatePolygon(Square.data(), 4, nullptr, 1.0f));

    // The test is strict: (0.5, 0) lies on a side and (0, 0) is a corner, and both count as
    // outside.
    EXPECT_TRUE(IsPointInTriangle2D({0.2f, 0.2f}, {0, 0}, {1, 0}, {0, 1}));
    EXPECT_FALSE(IsPointInTriangle2D({0.5f, 0.0f}, {0, 0}, {1, 0}, {0, 1}));
    EXPECT_FALSE(IsPointInTriangle2D({0.0f, 0.0f}, {0, 0}, {1, 0}, {0, 1}));
}

TEST(GContoursTest, PlateWithAHoleStreamsAndReadsBack)
{
    TGPolygon plate;
    plate.SetNumber(3);
    // A new plate has 1 in both properties, so 0 and 7 show that the values really came through
    // the stream.
    plate.Recombine = 0;
    plate.SecondProperty = 7;
    TOwnedContour outline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, &plate.Outline);
    TGHole hole;
    TOwnedContour holeEdges({{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}}, &hole);
    plate.AddHole(&hole);
    EXPECT_EQ(&plate, hole.OwnerPlate);

    TTempStream stream;
    plate.WriteToStream(stream.Get(), 201400);
    // The sum is 433: the number, one byte, the outline's count with four 51-byte edges, the hole
    // count, the hole's own count and edges, and two closing words.
    EXPECT_EQ(4 + 1 + (4 + 4 * 51) + 4 + (4 + 4 * 51) + 4 + 4, stream.Position());
    // The counts before their lists, and the second property before the flag.
    const std::vector<std::uint8_t> bytes = stream.Bytes();
    // memcpy is used because the words start at unaligned offsets such as 5.
    const auto word = [&bytes](std::size_t at) {
        std::int32_t w = 0;
        std::memcpy(&w, bytes.data() + at, sizeof w);
        return w;
    };
    EXPECT_EQ(3, word(0));
    // Offset 5 follows the number and the single byte. The hole count is at 213, after the
    // outline's count and its 204 bytes of edges.
    EXPECT_EQ(4, word(5));
    EXPECT_EQ(1, word(5 + 4 + 4 * 51));
    EXPECT_EQ(7, word(bytes.size() - 8));
    EXPECT_EQ(0, word(bytes.size() - 4));
    stream.Rewind();
    TGPolygon read;
    ASSERT_TRUE(read.ReadFromStream(stream.Get(), 201400));
    EXPECT_EQ(3, read.GetNumber());
    EXPECT_EQ(0, read.Recombine);
    EXPECT_EQ(7, read.SecondProperty);
    EXPECT_EQ(Vertices(plate.Outline), Vertices(read.Outline));
    ASSERT_EQ(1, read.Holes.GetCount());
    EXPECT_EQ(Vertices(hole), Vertices(*read.Holes.First()));
    read.DestroyParts();
    // The hole is a local and is only taken off the list, while the plate that was read made its
    // own parts and destroys them.
    plate.Holes.Clear();
}

TEST(GContoursTest, FailedPartsFailThePlate)
{
    TGPolygon plate;
    TOwnedContour outline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, &plate.Outline);
    TGHole hole;
    TOwnedContour holeEdges({{1, 1, 0}, {2, 1, 0}, {1, 2, 0}}, &hole);
    plate.AddHole(&hole);
    TTempStream stream;
    plate.WriteToStream(stream.Get(), 201400);
    const std::vector<std::uint8_t> bytes = stream.Bytes();
    // With three edges to a contour the image is 4 + 1 + 157 + 4 + 157 + 8 = 331 bytes. Each
    // shorter prefix, the empty one included, must fail.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        TTempStream cut(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + n));
        TGPolygon read;
        EXPECT_FALSE(read.ReadFromStream(cut.Get(), 201400)) << n;
        // A cut inside the hole takes the hole with it.
        if (n < bytes.size() - 8) {
            // From 323 bytes on, the hole is complete and only the closing words are cut, so its
            // presence is not checked there.
            EXPECT_TRUE(read.Holes.IsEmpty()) << n;
        }
        // Needed after a failed read as well, to release whatever parts were made before the cut.
        read.DestroyParts();
    }
    // Counts the rest of the stream cannot hold are refused before anything is made.
    for (std::int32_t count : {-1, 1000000}) {
        // Offset 5 holds the outline's edge count. A million edges of 51 bytes would need 51
        // million bytes, against the 331 present.
        std::vector<std::uint8_t> bad = bytes;
        std::memcpy(&bad[5], &count, 4);
        TTempStream stream2(bad);
        TGPolygon read;
        EXPECT_FALSE(read.ReadFromStream(stream2.Get(), 201400)) << count;
        EXPECT_TRUE(read.Outline.Edges.IsEmpty());
        TGContour contour;
        // From offset 5 on, the bytes are a contour's own image, so the contour's reader meets the
        // same bad count directly.
        TTempStream stream3(std::vector<std::uint8_t>(bad.begin() + 5, bad.end()));
        EXPECT_FALSE(contour.ReadFromStream(stream3.Get(), 201400));
    }
    plate.Holes.Clear();
}

TEST(GContoursTest, CopiesGetPrivateNodes)
{
    TGPolygon plate;
    plate.Recombine = 0;
    plate.SecondProperty = 9;
    plate.SetName("Плита");
    TOwnedContour outline(Square, &plate.Outline);
    TGHole hole;
    TOwnedContour holeEdges({{0.2f, 0.2f, 0}, {0.4f, 0.2f, 0}, {0.3f, 0.4f, 0}}, &hole);
    plate.AddHole(&hole);

    std::unique_ptr<TGObject> clone(plate.Clone());
    TGPolygon* copy = static_cast<TGPolygon*>(clone.get());
    EXPECT_TEXT_EQ("Плита", copy->GetName());
    // The clone keeps the initial values, as the class says.
    EXPECT_EQ(1, copy->Recombine);
    EXPECT_EQ(1, copy->SecondProperty);
    EXPECT_EQ(Square, Vertices(copy->Outline));
    // In the source, edge 0 ends on the node where edge 1 starts. In the clone these are two nodes
    // at one position, so Vertices still agrees while node identity does not.
    EXPECT_NE(copy->Outline.Edges.First()->GetEnd(), copy->Outline.Edges.At(1)->GetStart());
    ASSERT_EQ(1, copy->Holes.GetCount());
    EXPECT_EQ(3, copy->Holes.First()->Edges.GetCount());

    std::unique_ptr<TGObject> holeClone(hole.Clone());
    // A hole clones into a plain contour, so the copy has no OwnerPlate. Its edges are destroyed
    // before the pointer frees the contour.
    EXPECT_EQ(nullptr, dynamic_cast<TGHole*>(holeClone.get()));
    static_cast<TGContour*>(holeClone.get())->DestroyEdges();

    TGPolygon given;
    // Undefined values are skipped on assignment. Here given takes 0 and 9 from the plate;
    // MarkDifferences finds 0 against the copy's 1 and marks Recombine undefined; assigning given
    // to the copy then leaves its 1 in place.
    given.AssignGiven(plate);
    EXPECT_EQ(0, given.Recombine);
    EXPECT_EQ(9, given.SecondProperty);
    given.MarkDifferences(*copy);
    EXPECT_EQ(std::int32_t(GivenUndefined), given.Recombine);
    copy->AssignGiven(given);
    EXPECT_EQ(1, copy->Recombine);
    copy->DestroyParts();
    plate.Holes.Clear();
}

TEST(GContoursTest, BufferImagesOfContoursAndPlates)
{
    TGPolygon plate;
    TOwnedContour outline(Square, &plate.Outline);
    TGHole hole;
    TOwnedContour holeEdges({{0.2f, 0.2f, 0}, {0.4f, 0.2f, 0}, {0.3f, 0.4f, 0}}, &hole);
    plate.AddHole(&hole);
    // 208 bytes: 4 + 112 for the outline at 28 bytes an edge, 4 for the hole count, 4 + 84 for the
    // hole.
    const int size = plate.GetDataSize();
    EXPECT_EQ(4 + 4 * 28 + 4 + 4 + 3 * 28, size);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size));
    // SaveToBuffer moves the pointer it is given past what it wrote, so a separate variable is
    // passed and its advance is compared with GetDataSize. Loading moves its pointer likewise.
    std::uint8_t* out = buffer.data();
    plate.SaveToBuffer(out);
    EXPECT_EQ(size, out - buffer.data());
    const std::uint8_t* in = buffer.data();
    TGPolygon loaded;
    loaded.LoadFromBuffer(in);
    EXPECT_EQ(size, in - buffer.data());
    EXPECT_EQ(Square, Vertices(loaded.Outline));
    ASSERT_EQ(1, loaded.Holes.GetCount());
    EXPECT_EQ(Vertices(hole), Vertices(*loaded.Holes.First()));
    loaded.DestroyParts();
    plate.Holes.Clear();
}
