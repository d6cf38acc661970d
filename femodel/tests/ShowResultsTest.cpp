// The result files the show reads (block offsets, short files, 64-bit
// seeks, the thermal file in any case), the deformed shape of solids and of
// shells by node code, the displacement values and the automatic scales.
#include <gtest/gtest.h>

#include <cmath>
#include <fcntl.h>
#include <unistd.h>

#include "Cp1251Assert.h"
#include "IPFE.h"
#include "NumberFields.h"
#include "SPFE.h"
#include "ShowFixtures.h"
#include "ShowSEResults.h"
#include "SolverFolder.h"
#include "TestStreams.h"
#include "TextError.h"

namespace {
// Nodal blocks whose value 1 of node i in block k is 100 k + i.
ResultBytes NodalBlocks(int nodes, int blocks)
{
    // Blocks follow one another and nodes run within a block, so value 1 alone tells which record
    // was read: 205 is node index 5 of block 2.
    ResultBytes b;
    for (int k = 0; k < blocks; ++k)
        for (int i = 0; i < nodes; ++i)
            b.Node(6, {100.0f * k + i, 0, 0, 0, 0, 0});
    return b;
}

// Rewinds after writing so that the reader starts at byte 0. The handle still belongs to the
// stream, which has to outlive the read; callers do not close it.
std::FILE* Open(const ResultBytes& bytes, TestStream& stream)
{
    std::fwrite(bytes.bytes.data(), 1, bytes.bytes.size(), stream.get());
    stream.Rewind();
    return stream.get();
}

// The label is printed on failure, since one test calls this for many points.
void ExpectNear(const CVector3D& actual, const CVector3D& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}
} // namespace

// Checks which block the two index arguments select, and that a failed read leaves the earlier
// values in place.
TEST(ShowResultFiles, NodalBlocksStartAtBlockTimesRecordsTimes28)
{
    BeamChain chain(9); // ten nodes: block 2 at byte 560
    CShow show;
    CShowSE& se = *show.AddModel(&chain.model);
    ASSERT_EQ(se.nodeCount, 10);
    EXPECT_EQ(se.NodalBlockSize(), 280);
    // The block read is the sum of a and b, so three different pairs reach block 2 and expect 100
    // · 2 = 200 at the first node.
    struct Case {
        int a, b, expected;
    } cases[] = {{0, 0, 0}, {2, 0, 200}, {1, 1, 200}, {0, 2, 200}};
    for (const Case& c : cases) {
        TestStream stream;
        ASSERT_TRUE(se.ReadNodalBlock(Open(NodalBlocks(10, 3), stream), c.a, c.b));
        EXPECT_EQ(se.nodalValues[0][0], static_cast<float>(c.expected)) << c.a << "+" << c.b;
        // The last node shows that the whole block was taken and not just its start.
        EXPECT_EQ(se.nodalValues[9][0], static_cast<float>(c.expected + 9));
        EXPECT_EQ(se.nodeCodes[3], 6);
    }
    // One byte short of block 2: refused, nothing taken.
    ResultBytes shortFile = NodalBlocks(10, 3);
    // Three blocks take 840 bytes. Without the last byte, block 2 has 279 of its 280.
    shortFile.bytes.pop_back();
    ASSERT_EQ(shortFile.bytes.size(), 560u + 279u);
    TestStream stream;
    EXPECT_THROW_TEXT(se.ReadNodalBlock(Open(shortFile, stream), 2, 0), "Ошибка при чтении файла!");
    // The last case above left block 2 here, so 200 proves that the refused read did not overwrite
    // it.
    EXPECT_EQ(se.nodalValues[0][0], 200.0f);
    // A negative block is refused with the same message as a short file.
    EXPECT_THROW_TEXT(se.ReadNodalBlock(stream.get(), -1, 0), "Ошибка при чтении файла!");
    // The second set goes to its own array.
    TestStream second;
    // Block 1 gives node index 5 the value 105, while the first set keeps its 205 from block 2.
    ASSERT_TRUE(se.ReadNodalBlock2At(Open(NodalBlocks(10, 2), second), 1));
    EXPECT_EQ(se.nodalValues2[5][0], 105.0f);
    EXPECT_EQ(se.nodalValues[5][0], 205.0f);
}

TEST(ShowResultFiles, BlocksBeyondTwoGibibytesAreReached)
{
    BeamChain chain(9);
    CShow show;
    CShowSE& se = *show.AddModel(&chain.model);
    // 8,000,000 · 280 is 2,240,000,000, above the 2,147,483,648 that a signed 32-bit offset cannot
    // reach.
    const int block = 8000000; // 2.24e9 bytes in
    // The cast comes before the product, which would overflow if it were taken in int.
    const std::int64_t offset = static_cast<std::int64_t>(block) * 280;
    ASSERT_GT(offset, std::int64_t(1) << 31);
    char path[] = "/tmp/kestrune-show-big-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ResultBytes marked;
    // Negative values cannot be confused with the zeros that the unwritten part of the file reads
    // as.
    for (int i = 0; i < 10; ++i)
        marked.Node(3, {-1.0f - i, 2, 3, 0, 0, 0});
    // A sparse file: only the block written takes room.
    ASSERT_EQ(::pwrite(fd, marked.bytes.data(), marked.bytes.size(), offset), 280);
    ::close(fd);
    std::FILE* file = std::fopen(path, "rb");
    ASSERT_NE(file, nullptr);
    // The indices add up to the marked block, so the large offset comes from their sum. Node index
    // 4 then holds -1 - 4 = -5.
    EXPECT_TRUE(se.ReadNodalBlock(file, block - 1, 1));
    EXPECT_EQ(se.nodalValues[4][0], -5.0f);
    EXPECT_EQ(se.nodeCodes[4], 3);
    // One block further starts at the end of the file, so nothing can be read.
    EXPECT_THROW_TEXT(se.ReadNodalBlock(file, block, 1), "Ошибка при чтении файла!");
    std::fclose(file);
    ::unlink(path);
}

// An element's place in a block depends on the point counts of the elements before it, so two
// elements are needed to check it.
TEST(ShowResultFiles, ElementBlocksFollowThePointCounts)
{
    TGridDoc doc;
    ASSERT_TRUE(doc.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
    CShow show(&doc);
    CShowSE& se = *show.GetAt(0);
    const int p0 = se.GetElement(0)->pointCount, p1 = se.GetElement(1)->pointCount;
    ASSERT_GT(p0, 0);
    // A point record is three coordinates and six components, nine floats or 36 bytes.
    ASSERT_EQ(se.ElementBlockSize(), (p0 + p1) * 36);
    ResultBytes file;
    for (int block = 0; block < 2; ++block)
        for (int p = 0; p < p0 + p1; ++p) {
            const float local[3] = {0.1f * p, -0.5f, 0.25f};
            // The first component marks the block and the sixth the running point number across
            // both elements, so a value names its record.
            const float c[6] = {1.0f + block, 2, 3, 4, 5, static_cast<float>(p)};
            file.Point(local, c);
        }
    TestStream stream;
    // Indices 0 and 1 select block 1, whose first component is 2.
    ASSERT_TRUE(se.ReadElementResults(Open(file, stream), 0, 1));
    // The last point of the second element is the last record of the block, number p0 + p1 - 1, so
    // an error in an earlier count would show here.
    const CPointResult& last = se.GetElement(1)->points[p1 - 1];
    EXPECT_EQ(last.tensor[0], 2.0f);
    EXPECT_EQ(last.tensor[5], static_cast<float>(p0 + p1 - 1));
    EXPECT_EQ(last.position[1], -0.5f);
    // Adding with a factor sums onto what is held.
    stream.Rewind();
    // Block 0 holds 1 in this component, so 2 + 0.5 · 1 = 2.5.
    ASSERT_TRUE(se.AddElementResults(stream.get(), 0, 0, 0.5f));
    EXPECT_EQ(se.GetElement(0)->points[0].tensor[0], 2.5f);
    // A short block is refused and changes nothing.
    ResultBytes shortFile = file;
    shortFile.bytes.resize(shortFile.bytes.size() - 1);
    TestStream shortStream;
    // A short element block is reported by the return value, where the nodal reader throws.
    EXPECT_FALSE(se.AddElementResults(Open(shortFile, shortStream), 1, 0, 1.0f));
    EXPECT_EQ(se.GetElement(0)->points[0].tensor[0], 2.5f);
    EXPECT_TRUE(se.ReadElementResults2(shortStream.get(), 3));
}

// The solvers write as many records per element as its type's words give,
// which need not be its rule's count (a triangular shell of order 5 keeps
// 8 of its 14 points), nor the count a builder left in the type.
TEST(ShowResultFiles, AnElementTakesTheRecordsItsTypeWrites)
{
    // Each case builds a document and then alters its element type through plain function
    // pointers, which the lambdas convert to because they capture nothing.
    struct Case {
        const char* label;
        bool (*build)(TGridDoc&);
        void (*set)(CElementType&);
        // The count given by the element's integration rule, which may differ from the number of
        // records kept.
        int rulePoints;
    };
    const Case cases[] = {
        {"triangles of order 5", [](TGridDoc& d) { return d.BuildTrianglePlate(1.0f, 1.0f, 1, 1, 0.1f, 0); },
         [](CElementType& t) { t.SetOptions(5, 2, 0); }, 14},
        {"rule set by hand", [](TGridDoc& d) { return d.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1); },
         [](CElementType& t) { t.IN1 = 222, t.pointCount = 0; }, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TGridDoc doc;
        ASSERT_TRUE(c.build(doc));
        // The type is changed before the show is made, so the counts checked below belong to the
        // changed type.
        c.set(*doc.GetActiveModel()->GetElementType(1));
        CShow show(&doc);
        CShowSE& se = *show.GetAt(0);
        ASSERT_EQ(2, se.GetElementCount());
        // The rule's count is checked beside the show's own. For the triangles they are 14 and 8,
        // and only 8 matches the file.
        ASSERT_EQ(c.rulePoints, se.GetElement(0)->element->GetIntegrationPointCount());
        ASSERT_EQ(8, se.GetElement(0)->pointCount);
        ASSERT_EQ(8, se.GetElement(1)->pointCount);
        ResultBytes file;
        // Two elements with 8 records each make 16 per block, and value 1 is 10 · block + p.
        for (int block = 0; block < 2; ++block)
            for (int p = 0; p < 16; ++p) {
                const float local[3] = {0.0f, 0.0f, 0.1f * p};
                const float v[6] = {10.0f * block + p, 0, 0, 0, 0, 0};
                file.Point(local, v);
            }
        TestStream stream;
        ASSERT_TRUE(se.ReadElementResults(Open(file, stream), 1, 0));
        // In block 1 the first element ends with p = 7, which gives 17, and the second starts with
        // p = 8, which gives 18. Taking 14 records for the first element would start the second at
        // p = 14 and give 24.
        EXPECT_EQ(se.GetElement(0)->points[7].tensor[0], 17.0f);
        EXPECT_EQ(se.GetElement(1)->points[0].tensor[0], 18.0f);
        // This is the last record, p = 15, with a third coordinate of 0.1 · 15.
        EXPECT_FLOAT_EQ(se.GetElement(1)->points[7].position[2], 1.5f);
    }
}

TEST(ShowResultFiles, ThermalDisplacementsAreFoundInAnyCase)
{
    TGridDoc doc;
    ASSERT_TRUE(doc.BuildHexahedronBox(1.0f, 1.0f, 1.0f, 1, 1, 1));
    doc.PathStem = TempStem("job");
    CShow show(&doc);
    CShowSE& se = *show.GetAt(0);
    // With no thermal file in the new folder the read fails quietly and the values stay at zero.
    EXPECT_FALSE(se.ReadThermalDisplacements());
    EXPECT_FALSE(doc.HasThermalDisplacements());
    EXPECT_EQ(se.nodalValues[0][0], 0.0f);
    // The programs write the kind in capitals; the readers ask in lower case.
    NodalBlocks(8, 1).Save(doc.PathStem + "_therm_DISPL.001");
    EXPECT_TRUE(doc.HasThermalDisplacements());
    EXPECT_TRUE(ThermalDisplacementsExist(doc.PathStem));
    // Masking with 32 checks this one flag whatever the others are.
    EXPECT_EQ(doc.GetResultFlags() & 32, 32);
    EXPECT_TRUE(se.ReadThermalDisplacements());
    // In block 0 a node's value equals its index, so index 7 holds 7.
    EXPECT_EQ(se.nodalValues[7][0], 7.0f);
    // The model's own readers find the same file.
    CGridModel& model = *doc.GetFirstModel();
    EXPECT_TRUE(model.ReadThermalDisplacements(1.0f));
    EXPECT_EQ(model.GetNode(8)->FindTemperature(2)->value, 6.0);
}

TEST(ShowDeformedShape, SolidNodesTakeTheirTranslationsAndFacesInterpolate)
{
    TGridDoc doc;
    ASSERT_TRUE(doc.BuildHexahedronBox(1.0f, 1.0f, 1.0f, 1, 1, 1));
    CShow show(&doc);
    CShowSE& se = *show.GetAt(0);
    // The 9s stand where rotations would be; a solid has to ignore them, or the displacements
    // below would differ.
    for (int i = 0; i < se.nodeCount; ++i)
        se.nodalValues[static_cast<std::size_t>(i)] = {0.5f, 0.0f, 0.25f, 9.0f, 9.0f, 9.0f};
    // The computation adds to what the nodes hold, so a reset comes before each fresh shape.
    se.ResetDeformedShape();
    se.ComputeDeformedShape();
    const CShowFE& fe = *se.GetElement(0);
    for (const CShowNode& n : fe.nodes)
        ExpectNear(n.displacement, CVector3D(0.5f, 0.0f, 0.25f), "node");
    // With equal displacements at the nodes, interpolation has to give the same vector at a face
    // centre.
    for (const CShowNode& n : fe.faceCentres)
        ExpectNear(n.displacement, CVector3D(0.5f, 0.0f, 0.25f), "face centre");
    // The length is sqrt(0.25 + 0.0625), with no part from the 9s.
    EXPECT_FLOAT_EQ(fe.MaxDisplacement(), std::sqrt(0.3125f));
    // The reset clears; a second pass adds.
    se.ComputeDeformedShape();
    ExpectNear(fe.nodes[0].displacement, CVector3D(1.0f, 0.0f, 0.5f), "twice");
    se.ResetDeformedShape();
    ExpectNear(fe.nodes[0].displacement, CVector3D(), "reset");
}

// Sets equal values at the nodes, so interpolation leaves them unchanged and the expected motion
// follows from the code's own formula.
TEST(ShowDeformedShape, ShellsMoveByTheirNodeCodes)
{
    TGridDoc doc;
    const float t = 0.1f;
    ASSERT_TRUE(doc.BuildQuadPlate(1.0f, 1.0f, 1, 1, t, 0));
    CShow show(&doc);
    CShowSE& se = *show.GetAt(0);
    CShowFE& fe = *se.GetElement(0);
    ASSERT_TRUE(fe.element->IsShell());
    // Four shell nodes are drawn as eight, one on each surface.
    ASSERT_EQ(fe.GetNodeCount(), 8);
    // Zeta is 0 at this point, so rotations do not move it. It lies off the centre so that nothing
    // rests on symmetry.
    const CVector3D mid(0.3f, -0.2f, 0.0f);
    CVector3D V1, V2, V3;
    fe.element->GetLocalAxes(mid, V1, V2, V3);
    // Writes the code together with the record, because the code decides how the six values are
    // read.
    const auto setAll = [&se](std::int32_t code, CShowSE::TNodalRecord r) {
        for (int i = 0; i < se.nodeCount; ++i) {
            se.nodeCodes[static_cast<std::size_t>(i)] = code;
            se.nodalValues[static_cast<std::size_t>(i)] = r;
        }
    };
    // Code 3: (w, 0, 0) moves every mid-surface point by w along the third axis.
    setAll(3, {0.2f, 0, 0, 0, 0, 0});
    ExpectNear(fe.ComputeDeformedPoint(mid), V3 * 0.2f, "code 3 mid-surface");
    // Code 3 rotations tilt the surfaces: theta1 V1 - theta2 V2 times zeta h / 2.
    setAll(3, {0.0f, 0.4f, 0.6f, 0, 0, 0});
    // Half the thickness is 0.05, so the tilt is 0.02 V1 - 0.03 V2. The opposite surface moves by
    // the same amount the other way.
    const CVector3D tilt = (V1 * 0.4f - V2 * 0.6f) * (0.5f * t);
    ExpectNear(fe.ComputeDeformedPoint(CVector3D(mid.x, mid.y, 1.0f)), tilt, "code 3 upper");
    ExpectNear(fe.ComputeDeformedPoint(CVector3D(mid.x, mid.y, -1.0f)), -tilt, "code 3 lower");
    // Code 5: translations, then the fourth and fifth values as rotations.
    setAll(5, {1.0f, 2.0f, 3.0f, 0.4f, 0.6f, 0});
    // These translations are along the global axes, unlike code 3, whose first value follows the
    // local third axis.
    ExpectNear(fe.ComputeDeformedPoint(mid), CVector3D(1, 2, 3), "code 5 mid-surface");
    ExpectNear(fe.ComputeDeformedPoint(CVector3D(mid.x, mid.y, 1.0f)), CVector3D(1, 2, 3) + tilt, "code 5 upper");
    // Code 6: the rotation vector crossed with the unit thickness direction.
    setAll(6, {0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f});
    // The first two node points are the two surfaces at one node, so their difference gives the
    // thickness direction.
    const CVector3D d = Normalize(fe.element->nodePoints[1] - fe.element->nodePoints[0]);
    const CVector3D r6 = CrossProduct(CVector3D(0.5f, 0, 0), d) * (0.5f * t);
    ExpectNear(fe.ComputeDeformedPoint(CVector3D(mid.x, mid.y, 1.0f)), r6, "code 6 upper");
    // The rotation is returned as entered, without the half thickness used for the displacement.
    ExpectNear(fe.ComputeRotationAt(mid), CVector3D(0.5f, 0, 0), "rotation");
    // The display nodes: first and second surface of each node move apart.
    se.ResetDeformedShape();
    se.ComputeDeformedShape();
    for (int i = 0; i < 4; ++i) {
        // Display nodes come in pairs, 2i and 2i + 1, at opposite zeta. Multiplying by their own
        // zeta gives the right sign whichever surface is first.
        const float zeta0 = fe.DisplayNodeCoords(2 * i).z, zeta1 = fe.DisplayNodeCoords(2 * i + 1).z;
        ASSERT_EQ(zeta0, -zeta1);
        ExpectNear(fe.nodes[static_cast<std::size_t>(2 * i)].displacement, r6 * zeta0, "first surface");
        ExpectNear(fe.nodes[static_cast<std::size_t>(2 * i + 1)].displacement, r6 * zeta1, "second surface");
        ExpectNear(fe.nodes[static_cast<std::size_t>(2 * i)].rotation, CVector3D(0.5f, 0, 0), "node rotation");
    }
    // Another code adds nothing.
    setAll(4, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    // The values are all 1 here, so a zero result shows that the code is skipped.
    ExpectNear(fe.ComputeDeformedPoint(mid), CVector3D(), "code 4");
}

TEST(ShowDeformedShape, DisplacementValuesByKind)
{
    TGridDoc doc;
    ASSERT_TRUE(doc.BuildHexahedronBox(1.0f, 1.0f, 1.0f, 1, 1, 1));
    // Three different factors show which axis scale a kind uses.
    doc.GetFirstModel()->axisScale = CVector3D(2.0f, 3.0f, 4.0f);
    CShow show(&doc);
    CShowSE& se = *show.GetAt(0);
    CShowFE& fe = *se.GetElement(0);
    struct Case {
        int kind;
        // With displacement (1, 2, 2), kinds 13 to 15 give the components times the axis scales: 1
        // · 2, 2 · 3 and 2 · 4. Kinds 16 and 126 give the unscaled length 3, and 19 to 21 the
        // rotations. Kinds 17 and 12 leave the value alone.
        float expected;
    } cases[] = {{13, 2.0f}, {14, 6.0f}, {15, 8.0f}, {16, 3.0f}, {126, 3.0f},
                 {19, 4.0f}, {20, 5.0f}, {21, 6.0f}, {17, -1.0f}, {12, -1.0f}};
    for (const Case& c : cases) {
        // One corner node and one face centre are checked, since they are kept in separate arrays.
        for (CShowNode* n : {&fe.nodes[3], &fe.faceCentres[5]}) {
            n->displacement = CVector3D(1.0f, 2.0f, 2.0f);
            n->rotation = CVector3D(4.0f, 5.0f, 6.0f);
            // No listed kind produces -1 from these vectors, so finding it afterwards means that
            // nothing was written.
            n->value = -1.0f;
        }
        se.ComputeDisplacementValues(c.kind);
        EXPECT_FLOAT_EQ(fe.nodes[3].value, c.expected) << c.kind;
        EXPECT_FLOAT_EQ(fe.faceCentres[5].value, c.expected) << c.kind;
    }
    float min = 0.0f, max = 0.0f;
    fe.NodeValueRange(min, max);
    // The last case left -1 at the two nodes, which is now the smallest value of the element.
    EXPECT_EQ(min, -1.0f);
    se.ClearNodeValues();
    EXPECT_EQ(fe.nodes[3].value, 0.0f);
}

TEST(ShowDeformedShape, AutomaticAndLoadScales)
{
    TGridDoc doc;
    ASSERT_TRUE(doc.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
    CShow show(&doc);
    CShowSE& se = *show.GetAt(0);
    // Without displacements there is no largest value to divide by, and the scale is 10.
    EXPECT_EQ(show.ComputeAutoScale(), 10.0f);
    se.GetElement(1)->nodes[2].displacement = CVector3D(0.0f, 0.0f, 0.3f);
    // The scale is the reciprocal of the largest displacement, 1 / 0.3, rounded to 3.33333.
    EXPECT_FLOAT_EQ(show.ComputeAutoScale(), RoundFloat(1.0f / 0.3f, 6));
    // Hidden elements do not count.
    se.GetElement(1)->SetShown(false, false);
    EXPECT_EQ(show.ComputeAutoScale(), 10.0f);

    // Without loads the result is 0, not a default such as the 10 above.
    EXPECT_EQ(show.ComputeLoadScale(0), 0.0f);
    CNodeInitialStress* load = doc.GetFirstModel()->GetNode(1)->GetOrAddStressLoad(1);
    load->values[0] = 3.0;
    load->values[1] = 4.0;
    // The load's length is sqrt(9 + 16) = 5, and its reciprocal is 0.2.
    EXPECT_FLOAT_EQ(show.ComputeLoadScale(0), 0.2f);
    // Hiding the whole model removes its loads from the scale, as hiding an element removes its
    // displacements.
    se.shown = 0;
    EXPECT_EQ(show.ComputeLoadScale(0), 0.0f);
}

TEST(ShowDeformedShape, NodeValuesFromNodalValuesAndTemperatures)
{
    TGridDoc doc;
    ASSERT_TRUE(doc.BuildHexahedronBox(1.0f, 1.0f, 1.0f, 1, 1, 1));
    CGridModel& model = *doc.GetFirstModel();
    CShow show(&doc);
    CShowSE& se = *show.GetAt(0);
    CShowFE& fe = *se.GetElement(0);
    for (int i = 0; i < se.nodeCount; ++i)
        se.nodalValues[static_cast<std::size_t>(i)][0] = 2.0f;
    // Argument 0 takes the first of each node's six nodal values and leaves averaged at 0.
    se.ComputeNodeValuesFromNodal(0);
    EXPECT_FLOAT_EQ(fe.nodes[5].value, 2.0f);
    EXPECT_FLOAT_EQ(fe.faceCentres[2].value, 2.0f);
    EXPECT_EQ(fe.averaged, 0);
    // Only this node gets a temperature, so its neighbour shows what a node without one yields.
    model.GetNode(fe.element->nodeNumbers[0])->GetOrAddTemperature(1)->value = 40.0;
    // Argument 1 takes the temperatures of that number instead. The nodal values still hold 2, so
    // the 0 at the second node proves that they were not used.
    se.ComputeNodeValuesFromNodal(1);
    EXPECT_FLOAT_EQ(fe.nodes[0].value, 40.0f);
    EXPECT_FLOAT_EQ(fe.nodes[1].value, 0.0f);
    EXPECT_EQ(fe.averaged, 1);
    // Copies the temperatures into the first nodal value, replacing the 2 stored there.
    se.LoadNodeTemperatures(1);
    EXPECT_FLOAT_EQ(se.nodalValues[static_cast<std::size_t>(se.NodeIndex(fe.element->nodeNumbers[0]))][0], 40.0f);
    // There is one factor for each of the six values; the first turns 40 into 20.
    se.ScaleNodalValues(0.5f, 1, 1, 1, 1, 1);
    EXPECT_FLOAT_EQ(se.nodalValues[static_cast<std::size_t>(se.NodeIndex(fe.element->nodeNumbers[0]))][0], 20.0f);
}

namespace {
// A minimal result view with a fixed mode, result set 1 and load step 0, which lets a document
// read its files into a show without a window.
class ShowView : public TGridResultView {
public:
    explicit ShowView(CShow& show, std::int32_t mode) : mode(mode)
    {
        // One wrapper is made per model. They refer to the show's own models, so what the document
        // reads can be checked there, and the show has to outlive the view.
        for (CShowSE* se : show.GetList())
            shows.emplace_back(*se);
    }
    std::int32_t GetDisplayMode() const override { return mode; }
    std::int32_t GetResultSet() const override { return 1; }
    std::int32_t GetLoadStep() const override { return 0; }
    int GetShowCount() const override { return static_cast<int>(shows.size()); }
    // The list is not changed after construction, so the returned reference stays valid while the
    // view exists.
    TSuperElementShow& GetShow(int index) override { return shows[static_cast<std::size_t>(index)]; }
    std::int32_t mode;
    std::vector<CShowSEResults> shows;
};
} // namespace

TEST(ShowResultFiles, TheDocumentReadsViewResultsIntoTheShow)
{
    TGridDoc doc;
    ASSERT_TRUE(doc.BuildHexahedronBox(1.0f, 1.0f, 1.0f, 1, 1, 1));
    doc.PathStem = TempStem("view");
    CShow show(&doc);
    CShowSE& se = *show.GetAt(0);
    // Two blocks are written because result set 1 with step 0 reads the second one, where node
    // index 3 holds 103.
    NodalBlocks(8, 2).Save(doc.PathStem + "_DISPL.001");
    ShowView displacements(show, 16);
    EXPECT_TRUE(doc.ReadViewResults(displacements));
    EXPECT_EQ(se.nodalValues[3][0], 103.0f);
    EXPECT_EQ(se.GetElement(0)->averaged, 1);
    const CShowNode& n = se.GetElement(0)->nodes[0];
    // The first display node takes the X value of its own node, found by number, so reading the
    // view also computes the deformed shape at scale 1.
    EXPECT_EQ(n.displacement.x, se.nodalValues[static_cast<std::size_t>(se.NodeIndex(se.GetElement(0)->element->nodeNumbers[0]))][0]);
    // A stress file too short for block 1 is reported.
    ResultBytes stress;
    const float local[3] = {0, 0, 0}, c[6] = {1, 0, 0, 0, 0, 0};
    // One record per point of the single element fills block 0 only, while the view asks for block
    // 1.
    for (int p = 0; p < se.GetElement(0)->pointCount; ++p)
        stress.Point(local, c);
    stress.Save(doc.PathStem + "_STRESS.001");
    ShowView stresses(show, 70);
    // The failure comes back as false, not as an exception.
    EXPECT_FALSE(doc.ReadViewResults(stresses));
}
