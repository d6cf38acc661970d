/*
 * Tests nodes, edges, lines and beams on their own, without a model: their stream records, buffer
 * images, copies, arc geometry, beam properties and transforms. The stream tests check sizes, then
 * single fields at their offsets, then round trips, and last old forms and cut streams, as a round
 * trip alone cannot tell a wrong layout from a right one. The objects hold their own nodes here,
 * so comparisons go by position and value unless a test is about the pointers themselves.
 */
#include "GObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "Cp1251Assert.h"
#include "GeometryTestFiles.h"
#include "TextError.h"

namespace {

// The six coordinates all differ, so a mixed-up component or end shows. A float holds each
// exactly, which allows comparing with EXPECT_EQ.
const CVector3D A(1.0f, 2.0f, 3.0f);
const CVector3D B(4.0f, -5.0f, 6.5f);

// A quarter arc of radius 2 about the origin in the XY plane.
GLine* QuarterArc()
{
    // The point (sqrt(2), sqrt(2)) is 2 away from the origin and halfway between the ends, so the
    // three points and the radius agree.
    const float s = std::sqrt(2.0f);
    return new GLine(CVector3D(2, 0, 0), CVector3D(0, 2, 0), CVector3D(s, s, 0), 2.0f);
}

void ExpectSameGeometry(const TGEdge& a, const TGEdge& b)
{
    EXPECT_EQ(a.GetStart()->Position, b.GetStart()->Position);
    EXPECT_EQ(a.GetEnd()->Position, b.GetEnd()->Position);
    EXPECT_EQ(a.GetStart()->MeshSize, b.GetStart()->MeshSize);
    EXPECT_EQ(a.GetEnd()->MeshSize, b.GetEnd()->MeshSize);
    EXPECT_EQ(a.Radius, b.Radius);
    // Either both edges have a middle node or neither does. The assertion leaves this helper at
    // once on a mismatch, so the positions below are read from two existing nodes.
    ASSERT_EQ(a.GetMiddle() == nullptr, b.GetMiddle() == nullptr);
    if (a.GetMiddle()) {
        EXPECT_EQ(a.GetMiddle()->Position, b.GetMiddle()->Position);
    }
}

} // namespace

TEST(GObjectsTest, StreamFormsHaveTheirSizes)
{
    struct Case {
        const char* what;
        std::unique_ptr<TGObject> object;
        long size;
    };
    // Left as constructed, a beam has a rectangular section, and its 28 extra bytes are four
    // floats, the kind, b and h.
    auto beam = std::make_unique<GBeam>(&A, &B);
    // A node takes 4 bytes of number, 1 of visibility, 12 of position and 4 of mesh size: 21. An
    // edge has its own number and flag, two nodes and the radius: 5 + 42 + 4 = 51. An arc adds its
    // middle node: 72.
    Case cases[] = {
        {"node", std::make_unique<TGNode>(A), 21},
        {"straight edge", std::make_unique<GLine>(&A, &B), 51},
        {"arc", std::unique_ptr<TGObject>(QuarterArc()), 72},
        {"rectangle beam", std::move(beam), 51 + 28},
    };
    for (const Case& c : cases) {
        TTempStream stream;
        c.object->WriteToStream(stream.Get(), 201400);
        EXPECT_EQ(c.size, stream.Position()) << c.what;
    }
}

namespace {
template <class T> T At(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    // Fields follow the one-byte flag without padding, so offsets such as 5 are not aligned and
    // the value has to be copied out.
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}
} // namespace

// The words at their places: a writer that swaps two fields still reads its
// own file back, so the round trips alone would not see it.
TEST(GObjectsTest, StreamFormsHoldTheirFieldsInOrder)
{
    // Values differ from field to field and from what a fresh node has, so no field can pass for
    // another.
    TGNode node(CVector3D(1.5f, -2.0f, 3.25f));
    node.SetNumber(41);
    node.SetVisible(false);
    node.MeshSize = 0.125f;
    TTempStream nodeStream;
    node.WriteToStream(nodeStream.Get(), 201400);
    const std::vector<std::uint8_t> n = nodeStream.Bytes();
    ASSERT_EQ(21u, n.size());
    EXPECT_EQ(41, At<std::int32_t>(n, 0));
    EXPECT_EQ(0, n[4]);
    EXPECT_EQ(1.5f, At<float>(n, 5));
    EXPECT_EQ(-2.0f, At<float>(n, 9));
    EXPECT_EQ(3.25f, At<float>(n, 13));
    EXPECT_EQ(0.125f, At<float>(n, 17));

    GBeam beam(&A, &B);
    beam.SetNumber(7);
    beam.Properties.E = 2.1e8f;
    beam.Properties.Poisson = 0.3f;
    beam.Properties.Expansion = 1.2e-5f;
    beam.Properties.Density = 7.85f;
    beam.Properties.b = 0.3f;
    beam.Properties.h = 0.5f;
    TTempStream beamStream;
    beam.WriteToStream(beamStream.Get(), 201400);
    const std::vector<std::uint8_t> b = beamStream.Bytes();
    ASSERT_EQ(51u + 28, b.size());
    EXPECT_EQ(7, At<std::int32_t>(b, 0));
    EXPECT_EQ(1, b[4]);
    // The start node begins at 5, behind the edge's number and flag, and its x stands behind its
    // own number and flag: byte 10. The end node begins at 5 + 21 = 26, and its z at 13 within it.
    EXPECT_EQ(A.x, At<float>(b, 5 + 5)); // the start node's x
    EXPECT_EQ(B.z, At<float>(b, 26 + 13)); // the end node's z
    EXPECT_EQ(0.0f, At<float>(b, 47)); // radius: a straight edge
    EXPECT_EQ(2.1e8f, At<float>(b, 51));
    EXPECT_EQ(0.3f, At<float>(b, 55));
    EXPECT_EQ(1.2e-5f, At<float>(b, 59));
    EXPECT_EQ(7.85f, At<float>(b, 63));
    // The section kind was not set above; 1, the rectangle, is what a new beam has.
    EXPECT_EQ(1, At<std::int32_t>(b, 67));
    EXPECT_EQ(0.3f, At<float>(b, 71));
    EXPECT_EQ(0.5f, At<float>(b, 75));
}

TEST(GObjectsTest, LinesAndArcsReadBackWhatTheyWrote)
{
    std::unique_ptr<GLine> arc(QuarterArc());
    // Number, visibility and mesh size are moved off their initial values, or a reader that
    // skipped them would pass unnoticed.
    arc->SetNumber(17);
    arc->SetVisible(false);
    arc->GetStart()->MeshSize = 0.25f;
    TTempStream stream;
    arc->WriteToStream(stream.Get(), 201400);
    stream.Rewind();
    GLine read;
    ASSERT_TRUE(read.ReadFromStream(stream.Get(), 201400));
    EXPECT_EQ(17, read.GetNumber());
    EXPECT_FALSE(read.IsVisible());
    ExpectSameGeometry(*arc, read);
}

TEST(GObjectsTest, BeamsOfEverySectionKindReadBack)
{
    // 7 is a kind without a section form of its own: only the common part is stored, and the
    // record has to read back nonetheless.
    for (int kind : {0, 1, 2, 3, 7}) {
        GBeam beam(&A, &B);
        TGBeamProperties& p = beam.Properties;
        // The values are given by position, so their order has to match the declaration order in
        // TGBeamProperties.
        p = {2.1e8f, 0.3f, 1.2e-5f, 7.85f, kind, 0.5f, 0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 1090.0f,
             0.3f, 0.4f, 0.6f, 0.02f, 9.0f, 4.0f};
        TTempStream stream;
        beam.WriteToStream(stream.Get(), 201400);
        const long written = stream.Position();
        stream.Rewind();
        GBeam read;
        ASSERT_TRUE(read.ReadFromStream(stream.Get(), 201400)) << kind;
        EXPECT_EQ(written, stream.Position()) << kind;
        ExpectSameGeometry(beam, read);
        const TGBeamProperties& q = read.Properties;
        // Freshly made properties are the measure for fields that a kind does not store.
        const TGBeamProperties d;
        EXPECT_EQ(p.E, q.E);
        EXPECT_EQ(p.Poisson, q.Poisson);
        EXPECT_EQ(p.Expansion, q.Expansion);
        EXPECT_EQ(p.Density, q.Density);
        EXPECT_EQ(kind, q.SectionKind);
        // What the kind stores comes back; the rest keeps the reader's values.
        EXPECT_EQ(kind == 0 ? p.A : d.A, q.A) << kind;
        // By kind, 0 stores values such as A, Iz and the orientation, 1 stores b and h, 2 stores
        // b, R and t, 3 stores R, and 7 none of these.
        EXPECT_EQ(kind == 0 ? p.Iz : d.Iz, q.Iz) << kind;
        EXPECT_EQ(kind == 0 ? p.Orientation : d.Orientation, q.Orientation) << kind;
        EXPECT_EQ(kind == 1 || kind == 2 ? p.b : d.b, q.b) << kind;
        EXPECT_EQ(kind == 1 ? p.h : d.h, q.h) << kind;
        EXPECT_EQ(kind == 2 || kind == 3 ? p.R : d.R, q.R) << kind;
        EXPECT_EQ(kind == 2 ? p.t : d.t, q.t) << kind;
        // Not stored by any of the kinds tried here, so it stays at its initial value.
        EXPECT_EQ(d.ColumnHeight, q.ColumnHeight);
    }
}

TEST(GObjectsTest, OldBeamFormHoldsAWordAfterTheDensity)
{
    GBeam beam(&A, &B);
    beam.Properties.Density = 7.85f;
    beam.Properties.SectionKind = GBeam::RoundBar;
    beam.Properties.R = 0.125f;
    TTempStream current;
    beam.WriteToStream(current.Get(), 201400);
    std::vector<std::uint8_t> bytes = current.Bytes();
    // The edge form, E, Poisson, expansion, density, then the extra word.
    const std::size_t at = 51 + 16;
    // Inserted at byte 67, where the section kind would otherwise stand. If the reader did not
    // skip the word, it would take these bytes for the kind and shift all that follows.
    const std::uint8_t extra[4] = {0xAA, 0xBB, 0xCC, 0xDD};
    bytes.insert(bytes.begin() + at, extra, extra + 4);
    TTempStream old(bytes);
    GBeam read;
    // The limit belongs to the old form: this version still has the word, the next one up no
    // longer does.
    ASSERT_TRUE(read.ReadFromStream(old.Get(), GBeamExtraWordVersion));
    EXPECT_EQ(GBeam::RoundBar, read.Properties.SectionKind);
    EXPECT_EQ(0.125f, read.Properties.R);
    EXPECT_EQ(long(bytes.size()), std::ftell(old.Get()));

    // A newer file has no such word.
    TTempStream newer(current.Bytes());
    GBeam readNewer;
    ASSERT_TRUE(readNewer.ReadFromStream(newer.Get(), GBeamExtraWordVersion + 1));
    EXPECT_EQ(0.125f, readNewer.Properties.R);
}

TEST(GObjectsTest, EveryCutStreamFailsTheRead)
{
    GBeam beam(&A, &B);
    std::unique_ptr<GLine> arc(QuarterArc());
    for (const TGEdge* edge : {static_cast<const TGEdge*>(&beam), static_cast<const TGEdge*>(arc.get())}) {
        TTempStream whole;
        edge->WriteToStream(whole.Get(), 201400);
        const std::vector<std::uint8_t> bytes = whole.Bytes();
        // All lengths short of the full record, byte by byte, so that a missing check on any
        // single field would be found.
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            TTempStream cut(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + n));
            // The reader must be of the class that wrote the record. The cast gives both branches
            // of the conditional one pointer type.
            std::unique_ptr<TGObject> read(edge->GetTypeCode() == 2 ? static_cast<TGObject*>(new GBeam())
                                                                    : new GLine());
            EXPECT_FALSE(read->ReadFromStream(cut.Get(), 201400)) << edge->GetTypeCode() << " cut at " << n;
        }
    }
    // A node lets the failure through, also in its number and flag.
    for (std::size_t n : {0u, 3u, 4u, 20u}) {
        TTempStream cut(std::vector<std::uint8_t>(n, 0));
        TGNode node;
        EXPECT_THROW_TEXT(node.ReadFromStream(cut.Get(), 201400), "Ошибка при чтении файла!");
    }
}

TEST(GObjectsTest, BufferImagesHoldTheGeometryOnly)
{
    std::unique_ptr<GLine> arc(QuarterArc());
    // A plain TGEdge with the arc's geometry is needed, because the GLine itself reports a size of
    // 0.
    TGEdge plain(arc->GetStart()->Position, arc->GetEnd()->Position, arc->GetMiddle()->Position, arc->Radius);
    // Three points of 12 bytes and the radius make 40. A straight edge has no middle point and
    // comes to 28.
    EXPECT_EQ(40, plain.GetDataSize());
    EXPECT_EQ(0, arc->GetDataSize());
    EXPECT_EQ(28, TGEdge(&A, &B).GetDataSize());

    std::uint8_t buffer[40];
    std::uint8_t* out = buffer;
    // The call moves the pointer past what it wrote, and loading does the same, so images can be
    // put one behind the other.
    plain.SaveToBuffer(out);
    EXPECT_EQ(40, out - buffer);
    const std::uint8_t* in = buffer;
    TGEdge loaded;
    loaded.LoadFromBuffer(in);
    EXPECT_EQ(40, in - buffer);
    ExpectSameGeometry(plain, loaded);

    TGEdge straight(&A, &B);
    out = buffer;
    straight.SaveToBuffer(out);
    in = buffer;
    // The target still has the arc's middle node from the first load. A straight image has to
    // remove it, or the edge would remain half an arc.
    loaded.LoadFromBuffer(in);
    EXPECT_EQ(28, in - buffer);
    EXPECT_EQ(nullptr, loaded.GetMiddle());
    ExpectSameGeometry(straight, loaded);
}

TEST(GObjectsTest, CreateNewAndCloneFollowTheClassTable)
{
    GBeam beam(&A, &B);
    beam.Properties.E = 2.1e8f;
    // A beam makes a beam between the same points, but with nodes of its own and initial
    // properties: the E set above is not carried over.
    std::unique_ptr<TGObject> fresh(beam.CreateNew());
    GBeam* copy = dynamic_cast<GBeam*>(fresh.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(3.0e7f, copy->Properties.E);
    EXPECT_EQ(A, copy->GetStart()->Position);
    EXPECT_EQ(B, copy->GetEnd()->Position);
    EXPECT_NE(beam.GetStart(), copy->GetStart());

    // Clone, in contrast, gives an edge of type code 0 even when called on a beam, so whoever
    // needs the beam's properties cannot get them this way.
    std::unique_ptr<TGObject> clone(beam.Clone());
    EXPECT_EQ(0, clone->GetTypeCode());
    EXPECT_EQ(nullptr, dynamic_cast<GBeam*>(clone.get()));

    // For a plain edge CreateNew returns one without any nodes, so the start must not be used
    // before it is set.
    std::unique_ptr<TGObject> empty(TGEdge(&A, &B).CreateNew());
    EXPECT_EQ(nullptr, static_cast<TGEdge*>(empty.get())->GetStart());

    // Called on a beam, CreateLine makes another beam, between the points it is given.
    std::unique_ptr<TGEdge> line(beam.CreateLine(B, A));
    EXPECT_EQ(2, line->GetTypeCode());
    EXPECT_EQ(B, line->GetStart()->Position);
}

TEST(GObjectsTest, NodeCloneCopiesItsIncidentEdges)
{
    TGEdge edge(&A, &B);
    TGNode* start = edge.GetStart();
    start->SetNumber(4);
    start->MeshSize = 0.3f;
    // Linking the same edge twice leaves one entry; otherwise the count of a node's edges would no
    // longer tell whether anything still uses it.
    start->LinkEdge(&edge);
    start->LinkEdge(&edge);
    EXPECT_EQ(1, start->Edges.GetCount());
    std::unique_ptr<TGObject> clone(start->Clone());
    TGNode* node = static_cast<TGNode*>(clone.get());
    EXPECT_EQ(A, node->Position);
    EXPECT_EQ(4, node->GetNumber());
    EXPECT_EQ(0.3f, node->MeshSize);
    ASSERT_EQ(1, node->Edges.GetCount());
    // The clone gets copies of the incident edges, so it does not hang on to edges of the
    // original.
    EXPECT_NE(&edge, node->Edges.First());
    EXPECT_EQ(B, node->Edges.First()->GetEnd()->Position);
}

TEST(GObjectsTest, ArcCentreAndTessellation)
{
    std::unique_ptr<GLine> quarter(QuarterArc());
    CVector3D centre;
    // The centre comes back through the argument, and the answer is null for a straight edge,
    // which has none.
    ASSERT_NE(nullptr, quarter->GetArcCentre(centre));
    EXPECT_NEAR(0.0f, centre.x, 1e-5f);
    EXPECT_NEAR(0.0f, centre.y, 1e-5f);
    EXPECT_EQ(nullptr, TGEdge(&A, &B).GetArcCentre(centre));

    // A half circle of radius 1 from (1, 0) over (0, 1) to (-1, 0).
    TGEdge half(CVector3D(1, 0, 0), CVector3D(-1, 0, 0), CVector3D(0, 1, 0), 1.0f);
    struct Case {
        const TGEdge* arc;
        int n;
        std::size_t points;
    } cases[] = {{&half, 64, 31}, {&half, 2, 1}, {&half, 1, 0}, {quarter.get(), 6, 1}, {quarter.get(), 3, 0}};
    // The counts of 0 show that the arc's ends are not among the points. Both arcs are centred on
    // the origin, so a point's length is its distance from the centre.
    for (const Case& c : cases) {
        std::vector<CVector3D> points;
        c.arc->Tessellate(c.n, points);
        EXPECT_EQ(c.points, points.size()) << c.n;
        for (const CVector3D& p : points)
            EXPECT_NEAR(c.arc->Radius, p.Length(), 1e-4f);
    }
    std::vector<CVector3D> points;
    quarter->Tessellate(6, points);
    ASSERT_EQ(1u, points.size());
    // A single point for a quarter arc falls in its middle, at 45 degrees.
    EXPECT_NEAR(quarter->GetMiddle()->Position.x, points[0].x, 1e-5f);
    EXPECT_NEAR(quarter->GetMiddle()->Position.y, points[0].y, 1e-5f);
}

TEST(GObjectsTest, GivenValuesSkipTheUndefinedMarker)
{
    GBeam beam(&A, &B);
    GBeam given;
    std::uint32_t undefined = GivenUndefined;
    // The marker is a bit pattern and not a number, so it is copied into the float; an assignment
    // would convert it to some other bits.
    std::memcpy(&given.Properties.E, &undefined, 4);
    given.Properties.Density = 7.85f;
    given.SpareWord = 5;
    // Takes over the given values except marked ones: E keeps its 3.0e7 while the density changes.
    // The spare word stays 0 although 5 was given.
    beam.AssignGiven(given);
    EXPECT_EQ(3.0e7f, beam.Properties.E);
    EXPECT_EQ(7.85f, beam.Properties.Density);
    EXPECT_EQ(0, beam.SpareWord);

    GBeam other;
    other.Properties.SectionKind = 2;
    // NaN compares unequal to everything, itself included, so h counts as different whatever the
    // other side holds.
    other.Properties.h = std::nanf("");
    GBeam marked;
    marked.MarkDifferences(other);
    EXPECT_EQ(std::int32_t(GivenUndefined), marked.Properties.SectionKind);
    std::uint32_t word;
    std::memcpy(&word, &marked.Properties.h, 4);
    EXPECT_EQ(GivenUndefined, word);
    // b is the same in both beams and keeps its value; only differing fields get the marker.
    EXPECT_EQ(0.1f, marked.Properties.b);
}

TEST(GObjectsTest, TransformsMoveEveryNodeOnce)
{
    std::unique_ptr<GLine> arc(QuarterArc());
    arc->Translate(1, 2, 3);
    // (2,0,0) moved by (1,2,3). A node moved twice would be at (4,4,6).
    EXPECT_EQ(CVector3D(3, 2, 3), arc->GetStart()->Position);
    // The axis runs through (1,2,3) along z and need not have length 1. The start's offset (2,0)
    // turns into (0,2), which puts it at (1,4).
    arc->Rotate(CVector3D(1, 2, 3), CVector3D(0, 0, 5), 90.0f);
    EXPECT_NEAR(1.0f, arc->GetStart()->Position.x, 1e-5f);
    EXPECT_NEAR(4.0f, arc->GetStart()->Position.y, 1e-5f);
    // Mirrored in the plane through the origin with normal z, so z = 3 becomes -3. The middle node
    // is checked as well because it has to follow the two ends.
    arc->Mirror(CVector3D(0, 0, 0), CVector3D(0, 0, 1));
    EXPECT_NEAR(-3.0f, arc->GetStart()->Position.z, 1e-5f);
    EXPECT_NEAR(-3.0f, arc->GetMiddle()->Position.z, 1e-5f);
}
