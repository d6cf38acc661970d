/*
 * Tests finite element objects in two groups: the binary record across format versions, and the
 * behaviour of an element inside a model. The record tests write an element to a TestStream, or
 * put bytes by hand, then read into a fresh element that has no model and compare fields and
 * sizes. The model tests mostly start from SmallModel, whose nodes, material and type have known
 * numbers, and call Prepare where node pointers or coordinates are needed. FillEverything supplies
 * the element that exercises the optional parts of the record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BeamFE.h"
#include "Cp1251Assert.h"
#include "ElementAttachList.h"
#include "FEElementFactory.h"
#include "GridModel.h"
#include "IPFE.h"
#include "SPFE.h"
#include "ShowFE.h"
#include "TestStreams.h"
#include "TextError.h"

namespace {
// The version for tests that need the whole record; older layouts leave parts out.
constexpr int kNewest = 202411;

// A model with eight nodes on the corners of a 2 x 1 x 3 box.
struct SmallModel {
    SmallModel()
    {
        // The material and the type are the first of their kind in the model, so both get number
        // 1, which the record tests expect to read back.
        model.AddMaterial(material = new CMaterialIso);
        model.AddElementType(type = new CElementType(8440, nullptr));
        for (int i = 0; i < 8; ++i) {
            CGridNode* node = model.GetOrCreateNode(0);
            // The bits of i pick the corner: i = 5 gives (2, 0, 3) and i = 7 gives (2, 1, 3). Node
            // numbers start at 1, so these are nodes 6 and 8.
            node->SetCoords(static_cast<float>(i % 2) * 2.0f, static_cast<float>((i / 2) % 2), static_cast<float>(i / 4) * 3.0f);
        }
    }
    CIPFE_8_6* AddHexahedron()
    {
        auto* element = new CIPFE_8_6;
        for (int i = 0; i < 8; ++i)
            element->nodeNumbers[static_cast<std::size_t>(i)] = i + 1;
        model.AddElement(element);
        element->SetMaterial(material);
        element->SetElementType(type);
        return element;
    }
    CGridModel model;
    CMaterialIso* material;
    CElementType* type;
};

// Every part of the record filled.
CIPFE_8_6* FillEverything(SmallModel& m)
{
    CIPFE_8_6* element = m.AddHexahedron();
    element->SetNumber(501);
    element->SetFlags(0x1000 | 4);
    element->SetVisible(false);
    element->linkList = new CElementAttachList(element);
    CElementLink* link = element->linkList->GetOrAddLink(3);
    link->flags = 3;
    link->firstOffset = CVector3D(0.5f, 0.0f, 0.0f);
    link->stiffnesses[5] = 12.0f;
    element->winklerList = new CElementAttachList(element);
    CWinklerFace* face = element->winklerList->GetOrAddWinklerFace(4);
    face->values[2] = 7.0f;
    face->flag = 1;
    // The type's point count has to match the records the element holds, since the writer goes by
    // the type and throws when the element has fewer.
    m.type->pointCount = 2;
    element->hasPointResults = 1;
    element->ResizePointResults(2);
    element->pointResults[1].position[2] = 6.5f;
    element->pointResults[1].axes[8] = 1.0f;
    // Variants 2 and 4 are filled, so the load array becomes 4 slots long with slot 1 empty.
    element->GetOrAddFacePressure(2, 5)->value = 3.0f;
    element->GetOrAddTemperature(4)[0] = 80.0f;
    return element;
}

TEST(BaseFERecord, NewestVersionReadsBackEveryField)
{
    SmallModel m;
    CIPFE_8_6* element = FillEverything(m);
    TestStream stream;
    element->WriteToStream(stream, kNewest);
    stream.Rewind();

    // This element belongs to no model, so material, section and type are checked as stored
    // numbers, not as pointers.
    CIPFE_8_6 back;
    ASSERT_TRUE(back.ReadFromStream(stream, kNewest));
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(back.GetPosition(), 1);
    EXPECT_EQ(back.GetNumber(), 501);
    EXPECT_EQ(back.materialNumber, 1);
    EXPECT_EQ(back.sectionNumber, 1);
    EXPECT_EQ(back.typeNumber, 1);
    EXPECT_EQ(back.GetFlags(), 0x1004);
    EXPECT_FALSE(back.IsVisible());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(back.nodeNumbers[static_cast<std::size_t>(i)], i + 1);
    ASSERT_NE(back.linkList, nullptr);
    auto* link = dynamic_cast<CElementLink*>(back.linkList->FindRecord(3));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->flags, 3);
    EXPECT_EQ(link->firstOffset, CVector3D(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(link->stiffnesses[5], 12.0f);
    ASSERT_NE(back.FindWinklerFace(4), nullptr);
    EXPECT_EQ(back.FindWinklerFace(4)->values[2], 7.0f);
    EXPECT_EQ(back.FindWinklerFace(4)->flag, 1);
    ASSERT_EQ(back.GetPointResultCount(), 2);
    EXPECT_EQ(back.pointResults[1].position[2], 6.5f);
    EXPECT_EQ(back.pointResults[1].axes[8], 1.0f);
    EXPECT_EQ(back.GetLoadSetLength(), 4);
    EXPECT_EQ(back.FindFacePressure(2, 5)->value, 3.0f);
    EXPECT_EQ(back.FindTemperature(4)[0], 80.0f);
    EXPECT_EQ(back.FindLoadSet(1), nullptr);
    // The owner has to be the element that was read into, not the one that wrote the record.
    EXPECT_EQ(back.FindLoadSet(2)->owner, &back);
}

TEST(BaseFERecord, EveryClassWritesItsOwnNodeCount)
{
    for (int code : {1540, 2220, 3330, 4000, 4440, 5440, 5540, 6330, 6630, 6640, 7740, 8440, 8840, 10000, 10540,
                     12630, 12640, 13440, 14640, 15630, 16840, 20840}) {
        std::unique_ptr<CBaseFE> element(CreateElementByCode(code));
        const int n = element->GetNodeCount();
        // Each node gets a different number (1, 11, 21 and so on), so the last one shows that the
        // class reads exactly its own count.
        for (int i = 0; i < n; ++i)
            element->nodeNumbers[static_cast<std::size_t>(i)] = 10 * i + 1;
        TestStream stream;
        element->WriteToStream(stream, 200801);
        // The oldest record is three integers and one per node: 12 + 4 * 8 = 44 bytes for eight
        // nodes.
        EXPECT_EQ(stream.Contents().size(), static_cast<std::size_t>(12 + 4 * n)) << code;
        std::unique_ptr<CBaseFE> back(CreateElementByCode(code));
        // There is no Rewind after Contents, so the read relies on Contents leaving the stream at
        // its start.
        ASSERT_TRUE(back->ReadFromStream(stream, 200801)) << code;
        EXPECT_TRUE(stream.AtEnd()) << code;
        EXPECT_EQ(back->nodeNumbers[static_cast<std::size_t>(n - 1)], 10 * (n - 1) + 1) << code;
    }
    // A curve element stores curveData besides its nodes, so it is tested apart, in the newest
    // layout.
    CCurveFE curve;
    curve.nodeNumbers = {4, 5};
    curve.curveData[1] = -3;
    TestStream stream;
    curve.WriteToStream(stream, kNewest);
    stream.Rewind();
    CCurveFE back;
    ASSERT_TRUE(back.ReadFromStream(stream, kNewest));
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(back.curveData[1], -3);
    EXPECT_EQ(back.nodeNumbers[1], 5);
}

TEST(BaseFERecord, SectionNumberIsTheMaterialNumberAfterReading)
{
    SmallModel m;
    CIPFE_8_6* element = m.AddHexahedron();
    auto* section = new CGridSection(CGridSection::kShell);
    // This section takes number 1, so the shell section gets 2 and differs from the material
    // number.
    m.model.AddSection(new CGridSection(0));
    m.model.AddSection(section);
    element->SetSection(section);
    EXPECT_EQ(element->sectionNumber, 2);
    TestStream stream;
    element->WriteToStream(stream, kNewest);
    stream.Rewind();
    CIPFE_8_6 back;
    ASSERT_TRUE(back.ReadFromStream(stream, kNewest));
    // The 2 does not survive the file: reading sets the section number from the material number,
    // which is 1.
    EXPECT_EQ(back.sectionNumber, 1);
}

TEST(BaseFERecord, EveryVersionGateRoundTrips)
{
    // (version, size of the record of the filled element)
    const std::vector<std::pair<int, std::size_t>> cases = {
        {200801, 4 * (3 + 8)},
        {200802, 4 * (3 + 8) + 4 + 4 + 76},
        {201108, 4 * (3 + 8) + 4 + 4 + 76 + 4 + 4 + 2 * 48},
        {201209, 4 * (3 + 8) + 4 + 4 + 76 + 4 + 4 + 2 * 48 + 4 + 4 + 16},
        {201307, 4 * (4 + 8) + 4 + 4 + 76 + 4 + 4 + 2 * 48 + 4 + 4 + 16 + 4 + 1 + 4},
        {201504, 4 * (4 + 8) + 4 + 4 + 76 + 4 + 4 + 2 * 48 + 4 + 4 + 16 + 4 + 1 + 4 + 8 + 20 + 20},
        {201505, 4 * (4 + 8) + 4 + 4 + 76 + 4 + 4 + 2 * 48 + 4 + 4 + 20 + 4 + 1 + 4 + 8 + 20 + 20},
    };
    for (const auto& [version, size] : cases) {
        // A new model and a fresh reader for each version, so a field absent from the layout shows
        // its default and not a value left from the last round.
        SmallModel m;
        CIPFE_8_6* element = FillEverything(m);
        TestStream stream;
        element->WriteToStream(stream, version);
        EXPECT_EQ(stream.Contents().size(), size) << version;
        CIPFE_8_6 back;
        ASSERT_TRUE(back.ReadFromStream(stream, version)) << version;
        EXPECT_TRUE(stream.AtEnd()) << version;
        EXPECT_EQ(back.nodeNumbers[7], 8);
        EXPECT_EQ(back.linkList != nullptr, version >= 200802) << version;
        EXPECT_EQ(back.GetPointResultCount(), version >= 201108 ? 2 : 0) << version;
        EXPECT_EQ(back.winklerList != nullptr, version >= 201209) << version;
        EXPECT_EQ(back.typeNumber, version >= 201307 ? 1 : 0) << version;
        // Loads start at 201406, which lies between two of the rows; the crafted-bytes test below
        // uses that very version.
        EXPECT_EQ(back.GetLoadSetLength(), version >= 201406 ? 4 : 0) << version;
        if (version >= 201209) {
            // The flag is the Winkler face's extra 4 bytes, so 201504 still reads it as 0 and
            // 201505 is the first row to keep it.
            EXPECT_EQ(back.FindWinklerFace(4)->flag, version > 201504 ? 1 : 0) << version;
        }
    }
}

TEST(BaseFERecord, OldestLayoutFromCraftedBytes)
{
    // Bytes put by hand pin the layout itself. A round trip would still pass if writer and reader
    // changed in the same way.
    TestStream stream;
    stream.PutInt(77); // object number
    stream.PutInt(3);  // material
    stream.PutInt(8);  // flags
    for (int n : {4, 5, 6, 7})
        stream.PutInt(n);
    stream.Rewind();
    CIPFE_4_4 element;
    ASSERT_TRUE(element.ReadFromStream(stream, 200801));
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(element.GetNumber(), 77);
    EXPECT_EQ(element.materialNumber, 3);
    // The section number is again taken from the material number.
    EXPECT_EQ(element.sectionNumber, 3);
    EXPECT_EQ(element.GetFlags(), 8);
    EXPECT_EQ(element.nodeNumbers[3], 7);
    EXPECT_EQ(element.linkList, nullptr);
    EXPECT_EQ(element.winklerList, nullptr);
    EXPECT_EQ(element.GetLoadSetLength(), 0);
}

TEST(BaseFERecord, NewestLayoutFromCraftedBytes)
{
    TestStream stream;
    stream.PutInt(5);  // element number
    stream.PutInt(77); // object number
    stream.PutInt(3);  // material
    stream.PutInt(8);  // flags
    for (int n : {4, 5, 6, 7})
        stream.PutInt(n);
    stream.PutInt(0);  // no link list
    stream.PutInt(0);  // no point results
    stream.PutInt(0);  // no Winkler faces
    stream.PutInt(9);  // element type number
    stream.PutByte(0); // not selected
    stream.PutInt(0);  // reserved number
    stream.PutInt(3);  // load-set slots
    stream.PutInt(1);  // filled slots
    stream.PutInt(2);  // the set's variant
    stream.PutInt(1);  // face pressure: face, value
    stream.PutInt(3);
    stream.PutFloat(1.5f);
    // Zero ends the parts of this load set. A part starts with its kind: 1 brings a face and a
    // value, as here, and 2 brings the two floats of a temperature.
    stream.PutInt(0);
    // Kept for the comparison at the end, when the element is written back.
    const std::string crafted = stream.Contents();
    CIPFE_4_4 element;
    ASSERT_TRUE(element.ReadFromStream(stream, 201406));
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(element.GetPosition(), 5);
    EXPECT_EQ(element.GetNumber(), 77);
    EXPECT_EQ(element.typeNumber, 9);
    EXPECT_FALSE(element.IsVisible());
    // Variant 2 is the only filled one, yet the length stays 3: empty slots at the end count and
    // are written back.
    EXPECT_EQ(element.GetLoadSetLength(), 3);
    ASSERT_NE(element.FindFacePressure(2, 3), nullptr);
    EXPECT_EQ(element.FindFacePressure(2, 3)->value, 1.5f);
    // Written back, the record is the same bytes.
    TestStream back;
    // With no element type linked, the 9 has to come from the stored type number for the bytes to
    // match.
    element.WriteToStream(back, 201406);
    EXPECT_EQ(back.Contents(), crafted);
}

// The 201108 layout up to the point results, for the count tests.
void PutHeadTo201108(TestStream& stream, int pointCount)
{
    // Object number, material and flags; this version has no element number in front of them.
    stream.PutInt(1);
    stream.PutInt(1);
    stream.PutInt(0);
    for (int n : {1, 2, 3, 4})
        stream.PutInt(n);
    stream.PutInt(0); // no link list
    stream.PutInt(1); // has point results
    stream.PutInt(pointCount);
}

TEST(BaseFERecord, PointResultCountZeroKeepsAndTooManyIsRefused)
{
    {
        TestStream stream;
        PutHeadTo201108(stream, 0);
        stream.Rewind();
        CIPFE_4_4 element;
        // The three records are there before the read. A stored count of 0 leaves them alone
        // instead of clearing them, so the 5.0 survives.
        element.ResizePointResults(3);
        element.pointResults[2].position[0] = 5.0f;
        ASSERT_TRUE(element.ReadFromStream(stream, 201108));
        ASSERT_EQ(element.GetPointResultCount(), 3);
        EXPECT_EQ(element.pointResults[2].position[0], 5.0f);
    }
    for (int count : {65, -1, 3}) {
        // 65 exceeds a presentation, -1 is no count, 3 records are not in the file.
        TestStream stream;
        PutHeadTo201108(stream, count);
        // One record follows the head, so a count of 3 asks for more data than the file has.
        stream.Put(CPointResult());
        stream.Rewind();
        CIPFE_4_4 element;
        EXPECT_FALSE(element.ReadFromStream(stream, 201108)) << count;
        // A refused count must not leave the array sized for it.
        EXPECT_EQ(element.GetPointResultCount(), 0) << count;
    }
}

TEST(BaseFERecord, BadLoadSetCountsAndVariantsAreRefused)
{
    SmallModel m;
    CIPFE_8_6* element = m.AddHexahedron();
    TestStream head;
    element->WriteToStream(head, 201406);
    std::string bytes = head.Contents();
    bytes.resize(bytes.size() - 8); // drop L = 0 and K = 0
    struct Case {
        std::int32_t length, used, variant;
    };
    // In order: a huge length, more filled sets than slots, a negative length, a variant past the
    // length, variant 0, the same variant twice, and 50000 sets claimed where two follow. A valid
    // record has each variant once, from 1 to the length.
    for (const Case& c : {Case{0x7FFFFFF0, 1, 1}, Case{2, 3, 1}, Case{-1, 0, 1}, Case{3, 1, 4}, Case{3, 1, 0},
                          Case{3, 2, 2}, Case{100000, 50000, 1}}) {
        TestStream stream;
        std::fwrite(bytes.data(), 1, bytes.size(), stream);
        stream.PutInt(c.length);
        stream.PutInt(c.used);
        // Two whole sets are put in every case, so where used is 1 or 2 the refusal comes from the
        // numbers and not from a short file.
        for (int i = 0; i < 2; ++i) {
            stream.PutInt(c.variant); // a set with a temperature: the same variant twice for used 2
            stream.PutInt(2);
            stream.PutFloat(1.0f);
            stream.PutFloat(2.0f);
            stream.PutInt(0);
        }
        stream.Rewind();
        CIPFE_8_6 back;
        EXPECT_FALSE(back.ReadFromStream(stream, 201406)) << c.length << " " << c.used << " " << c.variant;
    }
}

TEST(BaseFERecord, LongLoadArrayKeepsItsLength)
{
    SmallModel m;
    CIPFE_8_6* element = m.AddHexahedron();
    element->GetOrAddTemperature(2)[0] = 5.0f;
    // Lengthens the array with empty slots behind variant 2. Only the filled set takes space in
    // the record, so a large length is legitimate in a small file.
    element->loadSets.SetCount(99999);
    TestStream stream;
    element->WriteToStream(stream, kNewest);
    stream.Rewind();
    CIPFE_8_6 back;
    ASSERT_TRUE(back.ReadFromStream(stream, kNewest));
    EXPECT_EQ(back.GetLoadSetLength(), 99999);
    EXPECT_EQ(back.FindTemperature(2)[0], 5.0f);
    // Removing a variant moves the later ones down by one: the temperature of variant 2 is then
    // found under 1, and the length drops to 99998.
    back.RemoveLoadVariant(1);
    EXPECT_EQ(back.GetLoadSetLength(), 99998);
    EXPECT_EQ(back.FindTemperature(1)[0], 5.0f);
}

TEST(BaseFERecord, EveryTruncationFailsCleanly)
{
    SmallModel m;
    CIPFE_8_6* element = FillEverything(m);
    TestStream full;
    element->WriteToStream(full, kNewest);
    const std::string bytes = full.Contents();
    // Tries each proper prefix, from an empty file to one byte short. The full size is left out
    // because that read succeeds.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        TestStream stream;
        std::fwrite(bytes.data(), 1, size, stream);
        stream.Rewind();
        CIPFE_8_6 back;
        EXPECT_FALSE(back.ReadFromStream(stream, kNewest)) << size;
    }
}

TEST(BaseFERecord, WritingMorePointsThanHeldIsARangeError)
{
    SmallModel m;
    CIPFE_8_6* element = m.AddHexahedron();
    element->hasPointResults = 1;
    element->ResizePointResults(1);
    // The type asks for 2 points and the element holds 1, so the writer has to throw and not read
    // past the array.
    m.type->pointCount = 2;
    TestStream stream;
    EXPECT_THROW_TEXT(element->WriteToStream(stream, kNewest), "Нарушение дипазона");
}

TEST(BaseFE, PrepareRegistersTheElementOnceWithEachNode)
{
    SmallModel m;
    CIPFE_8_6* element = m.AddHexahedron();
    element->Prepare();
    element->Prepare();
    // Two inversions cancel out, so the node order checked below is the original one. The repeated
    // calls must not add the element to a node's list again: each count stays 1.
    element->Invert();
    element->Invert();
    element->Prepare();
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(m.model.GetNode(n)->incidentElements.GetCount(), 1) << n;
        EXPECT_EQ(element->GetNode(n - 1), m.model.GetNode(n));
    }
    EXPECT_EQ(element->nodePoints[7], CVector3D(2.0f, 1.0f, 3.0f));
    // Local positions run from 0 to 7; outside them the answer is null, not an error.
    EXPECT_EQ(element->GetNode(8), nullptr);
    EXPECT_EQ(element->GetNode(-1), nullptr);
}

TEST(BaseFE, PrepareRefusesNumbersThatNameNoNode)
{
    // The model has nodes 1 to 8, so these are the number just below, the one just above and a
    // negative one.
    for (int bad : {0, 9, -3}) {
        SmallModel m;
        CIPFE_8_6* element = m.AddHexahedron();
        element->nodeNumbers[4] = bad;
        EXPECT_THROW_TEXT(element->Prepare(), "Нарушение дипазона");
    }
    SmallModel m;
    // The array now reaches number 12 with nothing at 9 to 11. Number 10 passes a plain range
    // check, so the empty slot has to be refused as well.
    m.model.nodes.SetAt(11, new CGridNode(&m.model)); // slots 9 to 11 empty
    CIPFE_8_6* element = m.AddHexahedron();
    element->nodeNumbers[0] = 10;
    EXPECT_THROW_TEXT(element->Prepare(), "Нарушение дипазона");
}

TEST(BaseFE, ShellPointsAreTheTwoPositionsMovedByRigidLinks)
{
    SmallModel m;
    auto* shell = new CSPFE_4_4;
    for (int i = 0; i < 4; ++i)
        shell->nodeNumbers[static_cast<std::size_t>(i)] = i + 1;
    m.model.AddElement(shell);
    // A shell node has a second position; it supplies the second of the node's two points.
    m.model.GetNode(2)->SetAltCoords(2.0f, 0.0f, 1.0f);
    shell->linkList = new CElementAttachList(shell);
    CElementLink* link = shell->linkList->GetOrAddLink(2);
    link->flags = 1;
    link->firstOffset = CVector3D(0.0f, 0.5f, 0.0f);
    link->secondOffset = CVector3D(0.0f, 0.0f, 0.25f);
    shell->Prepare();
    // Each node gives two points, so local node 2 owns indexes 2 and 3. The first offset moves the
    // first: (2, 0, 0) + (0, 0.5, 0). The second offset moves the other: (2, 0, 1) + (0, 0, 0.25).
    EXPECT_EQ(shell->nodePoints[2], CVector3D(2.0f, 0.5f, 0.0f));
    EXPECT_EQ(shell->nodePoints[3], CVector3D(2.0f, 0.0f, 1.25f));
    // Node 5 is in the model but not in the shell, so Prepare must not register the shell there.
    EXPECT_EQ(m.model.GetNode(5)->incidentElements.GetCount(), 0);
    EXPECT_TRUE(m.model.GetNode(2)->HasShellElement());
}

TEST(BaseFE, BeamEndsMoveByRigidLinksOnly)
{
    SmallModel m;
    auto* beam = new CBeamFE;
    beam->nodeNumbers = {1, 8};
    m.model.AddElement(beam);
    beam->linkList = new CElementAttachList(beam);
    // The key is the local end, counted from 1, and not a node number: 2 means the end at node 8.
    CElementLink* rigid = beam->linkList->GetOrAddLink(2);
    rigid->flags = 1;
    rigid->firstOffset = CVector3D(1.0f, 0.0f, 0.0f);
    CElementLink* elastic = beam->linkList->GetOrAddLink(1);
    // Flag 2 marks this link as elastic, so its offset must not move the end, however large it is.
    elastic->flags = 2;
    elastic->firstOffset = CVector3D(9.0f, 0.0f, 0.0f);
    beam->Prepare();
    EXPECT_EQ(beam->nodePoints[0], CVector3D(0.0f, 0.0f, 0.0f));
    // Node 8 at (2, 1, 3) plus the rigid offset (1, 0, 0).
    EXPECT_EQ(beam->nodePoints[1], CVector3D(3.0f, 1.0f, 3.0f));
}

TEST(BaseFE, TypeCodeLinksAndStoredNumbers)
{
    SmallModel m;
    CIPFE_8_6* element = m.AddHexahedron();
    // While a type is linked its code wins; the element's own code shows only after the type is
    // taken away.
    element->ownCode = 8441;
    EXPECT_EQ(element->GetTypeCode(), 8440);
    element->SetElementType(nullptr);
    EXPECT_EQ(element->typeNumber, 0);
    EXPECT_EQ(element->GetTypeCode(), 8441);
    element->SetMaterial(nullptr);
    EXPECT_EQ(element->materialNumber, 0);
}

TEST(BaseFE, BoundsBoxesAndExtents)
{
    SmallModel m;
    CIPFE_8_6* element = m.AddHexahedron();
    element->Prepare();
    EXPECT_FLOAT_EQ(element->GetMaxExtent(), 3.0f);
    m.model.axisScale = CVector3D(2.0f, 1.0f, 1.0f);
    // The axis scale counts in the extent: x grows from 2 to 4 and passes the 3 of z.
    EXPECT_FLOAT_EQ(element->GetMaxExtent(), 4.0f);
    // A null range leaves that axis unbounded.
    EXPECT_TRUE(element->IsInsideBox(nullptr, nullptr, nullptr));
    const CFloatRange x{0.0f, 4.0f}, narrow{0.0f, 2.0f};
    EXPECT_TRUE(element->IsInsideBox(&x, nullptr, nullptr));
    // The box is compared with scaled coordinates: x now reaches 4, beyond the 2 allowed, though
    // the unscaled element would fit.
    EXPECT_FALSE(element->IsInsideBox(&narrow, nullptr, nullptr));
    // Minimum and maximum for x, y and z in turn. Only z fails, as the element reaches 3.
    const float bounds[6] = {0.0f, 4.0f, 0.0f, 1.0f, 0.0f, 2.9f};
    EXPECT_FALSE(element->IsInsideBox(bounds));

    // A flat element answers its larger in-plane extent.
    auto* flat = new CIPFE_4_4;
    flat->nodeNumbers = {1, 2, 3, 4};
    m.model.AddElement(flat);
    // Puts the scale back, or the 2 x 1 face would answer 4.
    m.model.axisScale = CVector3D(1.0f, 1.0f, 1.0f);
    flat->Prepare();
    EXPECT_FLOAT_EQ(flat->GetMaxExtent(), 2.0f);
}

TEST(BaseFE, LookupsByLocalPosition)
{
    SmallModel m;
    CIPFE_8_6* element = m.AddHexahedron();
    // Gives node 6 a number unlike its place in the model, so the two lookups cannot be mistaken
    // for each other.
    m.model.GetNode(6)->SetNumber(906);
    EXPECT_EQ(element->FindLocalNodeById(906), -1); // pointers not resolved yet
    element->Prepare();
    // This lookup goes by the place in the model and answers a local index from 0; a node outside
    // the element gives -1.
    EXPECT_EQ(element->FindLocalNode(6), 5);
    EXPECT_EQ(element->FindLocalNode(60), -1);
    EXPECT_EQ(element->FindLocalNodeById(906), 5);
    EXPECT_EQ(element->FindWinklerFace(1), nullptr);
}

TEST(BaseFE, ShownTestFollowsThePresentation)
{
    SmallModel m;
    CIPFE_8_6* element = m.AddHexahedron();
    element->Prepare();
    EXPECT_FALSE(element->IsShownIn(nullptr));
    // A node answers through the elements registered with it, so Prepare has to come first for the
    // checks below.
    EXPECT_FALSE(m.model.GetNode(1)->IsShown());
    CShowFE show;
    element->show = &show;
    EXPECT_TRUE(element->IsShownIn(nullptr));
    EXPECT_TRUE(m.model.GetNode(1)->IsShown());
    show.shownByte = false;
    EXPECT_FALSE(m.model.GetNode(1)->IsShown());
}

TEST(BaseFE, CloneCopiesNumbersListsAndResultsButNoLoadsOrLinks)
{
    SmallModel m;
    CIPFE_8_6* element = FillEverything(m);
    std::unique_ptr<CBaseFE> copy(element->Clone());
    EXPECT_EQ(copy->GetPosition(), 1);
    EXPECT_EQ(copy->GetNumber(), 501);
    EXPECT_EQ(copy->GetFlags(), 0x1004);
    EXPECT_EQ(copy->typeNumber, 1);
    EXPECT_EQ(copy->materialNumber, 1);
    // The numbers are copied but the pointers are not: the clone stands outside the model until it
    // is linked again.
    EXPECT_EQ(copy->GetMaterial(), nullptr);
    EXPECT_EQ(copy->GetElementType(), nullptr);
    EXPECT_EQ(copy->GetLoadSetLength(), 0);
    EXPECT_EQ(copy->model, nullptr);
    ASSERT_NE(copy->linkList, nullptr);
    // The list is a copy of its own, and its owner is the clone. A shared list would still point
    // back to the source.
    EXPECT_NE(copy->linkList, element->linkList);
    EXPECT_EQ(copy->linkList->owner, copy.get());
    EXPECT_NE(copy->FindWinklerFace(4), nullptr);
    ASSERT_EQ(copy->GetPointResultCount(), 2);
    EXPECT_EQ(copy->pointResults[1].position[2], 6.5f);
}

TEST(BaseFE, ResizePointResultsKeepsTheLeadingRecords)
{
    CIPFE_4_4 element;
    element.ResizePointResults(2);
    element.pointResults[0].position[1] = 4.0f;
    element.ResizePointResults(5);
    EXPECT_EQ(element.pointResults[0].position[1], 4.0f);
    // The added records start with six plus signs. The length is given explicitly, so the check
    // needs no terminator in the array.
    EXPECT_EQ(std::string(element.pointResults[4].signs, 6), "++++++");
    element.ResizePointResults(1);
    EXPECT_EQ(element.GetPointResultCount(), 1);
    EXPECT_EQ(element.pointResults[0].position[1], 4.0f);
}

TEST(BaseFE, ShellThicknessComesFromTheMaterialsShellSection)
{
    CMaterialIso material;
    auto* section = new CGridSection(CGridSection::kShell);
    section->data[CGridSection::kThickWord] = 0.02f;
    material.SetOwnSection(section);
    CSPFE_4_4 shell;
    CIPFE_8_6 solid;
    // Without a material there is no section to ask, and the answer is 0.
    EXPECT_EQ(shell.GetShellThickness(), 0.0f);
    shell.SetMaterial(&material);
    solid.SetMaterial(&material);
    EXPECT_FLOAT_EQ(shell.GetShellThickness(), 0.02f);
    // The same material gives the solid no shell thickness: the kind of element counts as well as
    // the section.
    EXPECT_EQ(solid.GetShellThickness(), 0.0f);
    // A section of another kind replaces the shell section, and the shell's thickness falls back
    // to 0.
    material.SetOwnSection(new CGridSection(0));
    EXPECT_EQ(shell.GetShellThickness(), 0.0f);
    // The section thickness reads the element's own section, not the material's.
    CGridSection own(CGridSection::kShell), beam(CGridSection::kRect);
    own.data[CGridSection::kThickWord] = 0.05f;
    beam.data[CGridSection::kThickWord] = 0.05f;
    EXPECT_EQ(solid.GetSectionThickness(), 0.0f);
    solid.SetSection(&own);
    EXPECT_FLOAT_EQ(solid.GetSectionThickness(), 0.05f);
    solid.SetSection(&beam);
    // The rectangular section holds 0.05 in the same word, but only a shell section's word is
    // taken as a thickness.
    EXPECT_EQ(solid.GetSectionThickness(), 0.0f);
    // The two sections are destroyed before the solid, which was declared earlier, so the link is
    // dropped while they still exist.
    solid.SetSection(nullptr);
}

TEST(BaseFE, VertexColourFillsTheElementsVertices)
{
    CSceneVertex vertices[4];
    CBeamFE beam;
    // The element owns vertices 1 and 2 of the four. The outer two show that the fill stays inside
    // its range at both ends.
    beam.firstVertex = vertices + 1;
    beam.vertexCount = 2;
    beam.SetVertexColour(CVector3D(1.0f, 0.5f, 0.0f), 3);
    EXPECT_EQ(vertices[0].colour, CVector3D());
    EXPECT_EQ(vertices[1].colour, CVector3D(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(vertices[2].colour, CVector3D(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(vertices[3].colour, CVector3D());
}
} // namespace
