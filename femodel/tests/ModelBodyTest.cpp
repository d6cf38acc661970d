/*
 * Tests the binary body of CGridModel: tagged blocks at the newer releases, an untagged sequence
 * at the older ones. Most tests write a model or lay out words by hand, pass the bytes through
 * ReadBody, then compare the model or write it again and compare bytes. Byte comparison also
 * covers fields that no check names. Failed or cancelled reads must leave the receiving model
 * unchanged, which several tests check by writing it before and after. The version passed to the
 * writer and to the reader has to be the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "BeamFE.h"
#include "Cp1251Assert.h"
#include "ElementLoads.h"
#include "GridModel.h"
#include "IPFE.h"
#include "ModelBodyFixture.h"
#include "ProgressCallback.h"
#include "SPFE.h"
#include "TestStreams.h"

namespace {
// The two releases differ in where sections end up after a read: in the model's section table at
// the first, inside the materials at the second.
constexpr int kDocumentVersion = 202411;
constexpr int kFittingVersion = 202505;

std::string WriteBody(CGridModel& model, int version)
{
    TestStream stream;
    model.WriteBinary(stream, version);
    return stream.Contents();
}

// Reads the bytes as a body of the version; the stream must end with it.
bool ReadBody(CGridModel& model, const std::string& bytes, int version, std::string* error = nullptr)
{
    // The bytes go through a stream of their own, rewound so that reading starts at the first one.
    TestStream stream;
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    stream.Rewind();
    const bool read = model.ReadBinary(stream, version, error);
    if (read) {
        // Checked only after success, since a failed read may stop anywhere. Leftover bytes mean
        // that reader and writer disagree on some record's length.
        EXPECT_TRUE(stream.AtEnd());
    }
    return read;
}

// The offset of the first differing byte, or -1; a whole body is too long
// to read in a failure message.
long FirstDifference(const std::string& a, const std::string& b)
{
    // When one string is the start of the other, the answer is the shorter length: "ab" against
    // "abc" gives 2.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

TEST(ModelBody, EveryRecordKindRoundTripsAtBothReleases)
{
    for (const int version : {kDocumentVersion, kFittingVersion}) {
        SCOPED_TRACE(version);
        CGridModel model;
        BuildModelWithEveryRecord(model);
        const std::string bytes = WriteBody(model, version);
        CGridModel read;
        std::string error;
        // ASSERT ends the test on failure, since the checks below follow pointers into the model
        // read.
        ASSERT_TRUE(ReadBody(read, bytes, version, &error)) << error;
        // What was read writes the same body again.
        EXPECT_EQ(FirstDifference(WriteBody(read, version), bytes), -1);

        EXPECT_EQ(read.materials.GetCount(), 4);
        // Empty slots must survive, or later objects would move to other numbers and the stored
        // references would point at the wrong ones.
        EXPECT_EQ(read.GetMaterial(2), nullptr);
        EXPECT_EQ(read.nodes.GetCount(), 13);
        EXPECT_EQ(read.GetNode(13), nullptr);
        EXPECT_EQ(read.elements.GetCount(), 3);
        EXPECT_EQ(read.constraintEquations.GetCount(), 1);
        // The term must point at the node of the model just read, which shows that numbers were
        // resolved again after reading.
        EXPECT_EQ(read.constraintEquations.GetFirst()->GetTerm(1)->node, read.GetNode(2));
        ASSERT_EQ(read.superElementRefs.GetCount(), 1);
        const CSuperElementRef& ref = *read.superElementRefs.GetFirst();
        EXPECT_STREQ(ref.GetFirstName(), "K");
        EXPECT_EQ(ref.GetSecondName(), nullptr);
        EXPECT_EQ(ref.nodes, (std::vector<std::int32_t>{3, 7}));
        // Only (0, 1) was set in the fixture, so this reads the mirrored entry.
        EXPECT_DOUBLE_EQ(ref.firstMatrix.At(1, 0), 1.0);
        EXPECT_EQ(read.polyharmonicLoads.GetFirst()->GetHarmonicCount(), 2);
        ASSERT_EQ(read.loadVariants.GetCount(), 2);
        EXPECT_FLOAT_EQ(read.GetLoadVariant(2)->acceleration.z, -9.81f);
        EXPECT_EQ(read.externalNodes.GetCount(), 2);
        // The fixture's {9, -11} expands to nodes 9, 10 and 11.
        EXPECT_EQ(read.components.GetFirst()->members.GetCount(), 3);
        EXPECT_EQ(read.outputMode.nodeList, (std::vector<std::int32_t>{1, 2}));
        EXPECT_EQ(read.GetNode(1)->loadSets.GetAt(0)->pressure->value, 2.5);
        // Node 1 is the only node with constraints, and the read has to enter it in the model's
        // list again.
        EXPECT_EQ(read.constrainedNodes.GetCount(), 1);

        // The current items are the first present ones; the model is linked.
        EXPECT_EQ(read.currentMaterial, read.GetMaterial(1));
        EXPECT_EQ(read.currentElementType, read.GetElementType(1));
        EXPECT_EQ(read.currentNodeType, read.GetNodeType(1));
        EXPECT_EQ(read.currentLoadVariant, read.GetLoadVariant(1));
        // The element's own node index counts from zero, the model's node number from one.
        EXPECT_EQ(read.GetElement(1)->GetNode(0), read.GetNode(1));
        EXPECT_EQ(read.GetElement(3)->GetMaterial(), read.GetMaterial(1));
    }
}

TEST(ModelBody, WriterEmitsItsBlocksInTheirOrder)
{
    // An empty model: the five tables, the output mode and the end.
    CGridModel empty;
    const std::string bare = WriteBody(empty, kDocumentVersion);
    // Each empty table takes three words: its tag, the slot count and the count of objects
    // present. The tags come in the order 1, 4, 7, 3, 5, which is the order of writing and not of
    // value.
    const std::int32_t tables[15] = {1, 0, 0, 4, 0, 0, 7, 0, 0, 3, 0, 0, 5, 0, 0};
    // Fifteen table words, the output mode's tag and the end tag make at least 17 words. The check
    // also keeps the offsets below inside the string.
    ASSERT_GE(bare.size(), 17u * 4);
    for (std::size_t k = 0; k < 15; ++k)
        EXPECT_EQ(ValueAt<std::int32_t>(bare, 4 * k), tables[k]) << k;
    // The five tables fill 15 words, so the next block starts at byte 60.
    EXPECT_EQ(ValueAt<std::int32_t>(bare, 60), 18);
    EXPECT_EQ(ValueAt<std::int32_t>(bare, bare.size() - 4), -1);
    // Kept as a reference: the second model below must end in exactly these bytes.
    const std::string outputAndEnd = bare.substr(60);

    // One constraint equation without terms and one load variant: 19 right
    // after the elements, then 9, then the same output mode and end.
    CGridModel model;
    // From byte 60 the words are tag 19, a count of 1, the constant 0.5 and zero terms. Tag 9
    // follows at 76 with its count at 80, so the load variant itself starts at 84.
    model.AddConstraintEquation(0.5f);
    model.loadVariants.Append(new CGridLoadVariant);
    const std::string bytes = WriteBody(model, kDocumentVersion);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 60), 19);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 64), 1);
    EXPECT_EQ(ValueAt<float>(bytes, 68), 0.5f);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 72), 0);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 76), 9);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 80), 1);
    // Strictly greater, because the load variant's own bytes must lie between its count and the
    // output mode.
    ASSERT_GT(bytes.size(), 84 + outputAndEnd.size());
    EXPECT_EQ(bytes.substr(bytes.size() - outputAndEnd.size()), outputAndEnd);
}

TEST(ModelBody, SectionsComeBackFromTheirMaterials)
{
    CGridModel model;
    BuildModelWithEveryRecord(model);
    // The pointer is kept to show that writing gives back the same section object, not an equal
    // copy.
    CGridSection* shell = model.GetSection(1);
    const std::string document = WriteBody(model, kDocumentVersion);
    // The loan is over: the model's table still owns its sections, and the
    // materials carry none of them.
    EXPECT_EQ(model.GetSection(1), shell);
    // Materials 1 and 4 are the two that share a number with a section, so these are where a
    // section could be left behind.
    EXPECT_EQ(model.GetMaterial(1)->GetOwnSection(), nullptr);
    EXPECT_EQ(model.GetMaterial(4)->GetOwnSection(), nullptr);

    CGridModel read;
    ASSERT_TRUE(ReadBody(read, document, kDocumentVersion));
    ASSERT_NE(read.GetSection(1), nullptr);
    EXPECT_FLOAT_EQ(read.GetSection(1)->GetThickness(), 0.012f);
    ASSERT_NE(read.GetSection(4), nullptr);
    // The tube returns to slot 4 because its number comes from the material that carried it.
    EXPECT_EQ(read.GetSection(4)->kind, CGridSection::kTube);
    EXPECT_FLOAT_EQ(read.GetSection(4)->data[CGridSection::R], 0.1f);
    EXPECT_EQ(read.GetMaterial(1)->GetOwnSection(), nullptr);
    EXPECT_EQ(read.currentSection, read.GetSection(1));
    // The shell gets its thickness back through its material's number.
    EXPECT_EQ(read.GetElement(3)->GetSection(), read.GetSection(1));

    // The fitting release keeps the sections with their materials.
    CGridModel fitting;
    ASSERT_TRUE(ReadBody(fitting, WriteBody(model, kFittingVersion), kFittingVersion));
    // Here the section table stays empty and the thickness and tube are asked of the materials
    // instead.
    EXPECT_EQ(fitting.sections.GetCount(), 0);
    EXPECT_FLOAT_EQ(fitting.GetMaterial(1)->GetOwnThickness(), 0.012f);
    EXPECT_TRUE(fitting.GetMaterial(4)->HasBarSection());
}

// Collect is passed as a plain function without any context, so the texts go to a variable outside
// the test, which must be cleared before use.
std::vector<std::string> messages;
void Collect(const char* text)
{
    messages.emplace_back(text);
}

TEST(ModelBody, SectionWithoutAnIsotropicMaterialIsReported)
{
    CGridModel model;
    BuildModelWithEveryRecord(model);
    // Slot 2 has no material, slot 3 an orthotropic one.
    model.sections.SetAt(1, new CGridSection(CGridSection::kShell));
    model.sections.SetCount(3);
    // SetAt counts from zero: indices 1 and 2 are sections 2 and 3. Section 1 still has its
    // isotropic steel and is saved without a message.
    model.sections.SetAt(2, new CGridSection(CGridSection::kShell));
    messages.clear();
    TestStream stream;
    // The result is the number of sections that could not be saved, with one message for each.
    EXPECT_EQ(model.WriteBinary(stream, kDocumentVersion, &Collect), 2);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TEXT_EQ("Сечение 2 не сохранено: нет изотропного материала с тем же номером", messages[0]);
}

TEST(ModelBody, OldReleasesWriteNothing)
{
    CGridModel model;
    BuildModelWithEveryRecord(model);
    // Bodies this old can be read but not written by the model. Single records still write at old
    // versions, which is how WriteUntagged below puts its bytes together.
    EXPECT_TRUE(WriteBody(model, 201306).empty());
}

// One body given as 32-bit words, with the expected outcome; error is compared only when the read
// should fail.
struct TaggedCase {
    const char* name;
    std::vector<std::int32_t> words;
    bool read;
    const char* error;
};

std::string Words(const std::vector<std::int32_t>& words)
{
    // Copies the words in the machine's own byte order, four bytes each.
    return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
}

TEST(ModelBody, SmallTaggedBodies)
{
    // A table block reads as tag, slots, objects present, then each object led by its code: {5, 1,
    // 1, 9999} is one element of an unknown code. In the empty-slot case, table 3 has three slots
    // and no nodes, and block 10 then names node 3. A count of 104 empty slots is accepted
    // although the bytes are few, while 0x7fffffff is refused. In {7, 1, 2} two objects are
    // announced for one slot.
    const std::vector<TaggedCase> cases = {
        {"end first", {-1}, true, ""},
        {"tag without payload", {16, 2, 0, -1}, true, ""},
        {"unknown element code", {5, 1, 1, 9999, -1}, false, "Неизвестный маркер"},
        {"unknown material code", {1, 1, 1, 77, -1}, false, "Ошибочный код материала"},
        {"model-level record on an empty slot", {3, 3, 0, 10, 1, 3, 0, 0, 0, 0, 0, 0, -1}, false,
         "Узел отсутствует"},
        {"table larger than the file", {3, 0x7fffffff, 0, -1}, false, "Нарушение дипазона"},
        {"empty slots beyond the file's bytes", {4, 104, 0, -1}, true, ""},
        {"count past its table", {7, 1, 2, -1}, false, "Нарушение дипазона"},
        {"list count past the file", {8, 1000000, -1}, false, "Нарушение дипазона"},
        {"no end tag", {16}, false, "Ошибка при чтении файла!"},
        {"second block of a table", {3, 0, 0, 3, 0, 0, -1}, false, "Повторный блок таблицы в теле модели"},
    };
    for (const TaggedCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGridModel model;
        std::string error;
        EXPECT_EQ(ReadBody(model, Words(c.words), kDocumentVersion, &error), c.read);
        // ReadBody has already checked that a successful body was consumed to its end.
        if (!c.read) {
            EXPECT_TEXT_EQ(c.error, error);
        }
        if (c.read) {
            EXPECT_EQ(model.nodes.GetCount(), 0);
            // No object was present in these tables, so there is no first one to become current.
            EXPECT_EQ(model.currentMaterial, nullptr);
            EXPECT_EQ(model.currentLoadVariant, nullptr);
        }
    }
}

TEST(ModelBody, MaterialTableWithEmptySlots)
{
    TestStream stream;
    // The table is laid out by hand: tag 1, five slots, two objects present.
    stream.PutInt(1);
    stream.PutInt(5);
    stream.PutInt(2);
    for (const int number : {2, 5}) {
        CMaterialIso material;
        // The record carries its own position, and this alone sends the two materials to slots 2
        // and 5.
        material.SetPosition(number);
        material.properties[CMaterialIso::E] = 2e11f * static_cast<float>(number);
        stream.PutInt(material.GetTypeCode());
        material.WriteBinary(stream, kDocumentVersion);
    }
    stream.PutInt(-1);
    stream.Rewind();
    CGridModel model;
    ASSERT_TRUE(model.ReadBinary(stream, kDocumentVersion));
    EXPECT_EQ(model.materials.GetCount(), 5);
    for (const int empty : {1, 3, 4})
        EXPECT_EQ(model.GetMaterial(empty), nullptr) << empty;
    // The first material present becomes current, even though slot 1 is empty.
    EXPECT_EQ(model.currentMaterial, model.GetMaterial(2));
    // The value was scaled by the number: 2e11 times 5 is 1e12. Finding it here shows that the
    // second record went to slot 5 and not to the next free one.
    EXPECT_FLOAT_EQ(static_cast<CMaterialIso*>(model.GetMaterial(5))->properties[0], 1e12f);
}

TEST(ModelBody, ElementWhoseTypeNamesAnotherClassIsRefused)
{
    // Such an element would be made as its type's class at the next save
    // and read: refused rather than read into another element.
    CGridModel model;
    model.GetOrCreateNode(1)->SetCoords(0.0f, 0.0f, 0.0f);
    model.GetOrCreateNode(2)->SetCoords(1.0f, 0.0f, 0.0f);
    auto* type = new CElementType(2220, nullptr);
    type->UpdatePointCount();
    model.AddElementType(type);
    auto* beam = new CBeamFE;
    beam->nodeNumbers = {1, 2};
    // The stored element and its type agree at first: both are of code 2220.
    beam->SetElementType(type);
    model.AddElement(beam);
    const std::string bytes = WriteBody(model, kDocumentVersion);
    // Reading the untouched bytes first proves that the later refusal comes from the changed code
    // alone.
    CGridModel same;
    ASSERT_TRUE(ReadBody(same, bytes, kDocumentVersion));
    EXPECT_NE(dynamic_cast<CBeamFE*>(same.GetElement(1)), nullptr);

    // The type table comes before the elements: its code is the first 2220.
    std::string shellType = bytes;
    std::size_t at = 0;
    // Steps by whole words and compares each with the code; the first bound keeps the four-byte
    // read inside the string.
    while (at + 4 <= shellType.size() && ValueAt<std::int32_t>(shellType, at) != 2220)
        at += 4;
    // Fails if the search ran off the end, so the copy below cannot write outside the string.
    ASSERT_LT(at + 4, shellType.size());
    // 4440 is itself a known type code, so the type table still reads well and only the beam that
    // refers to it clashes.
    const std::int32_t shell = 4440;
    std::memcpy(shellType.data() + at, &shell, 4);
    CGridModel read;
    std::string error;
    EXPECT_FALSE(ReadBody(read, shellType, kDocumentVersion, &error));
    EXPECT_TEXT_EQ("Тип элемента не соответствует элементу", error);
    // The type table had been read by then, yet no element may remain in the model.
    EXPECT_EQ(read.elements.GetCount(), 0);
}

TEST(ModelBody, FailedReadLeavesTheModelAsItWas)
{
    CGridModel model;
    BuildModelWithEveryRecord(model);
    // The model receiving the damaged bytes is the one that wrote them, so anything lost or
    // replaced shows as a byte difference.
    const std::string before = WriteBody(model, kDocumentVersion);
    // A body cut anywhere fails and changes nothing.
    for (const std::size_t cut : {before.size() / 3, before.size() / 2, before.size() - 4}) {
        // The last cut removes only the four bytes of the end tag. All records are then readable,
        // and the body must still be refused, so the model may not be changed before the end tag
        // is seen.
        SCOPED_TRACE(cut);
        std::string error;
        EXPECT_FALSE(ReadBody(model, before.substr(0, cut), kDocumentVersion, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(FirstDifference(WriteBody(model, kDocumentVersion), before), -1);
    }
}

// Refuses progress at one named phase: the answer 0 cancels and 1 goes on. The phase to stop at is
// static because the callback is a plain function pointer and carries no state.
struct CancelAt {
    static std::int32_t Answer(const char*, const char* text, std::int32_t, std::int32_t)
    {
        return std::strcmp(text, stopText) == 0 ? 0 : 1;
    }
    static inline const char* stopText = "";
};

TEST(ModelBody, CancelEndsTheReadWithFalse)
{
    CGridModel model;
    BuildModelWithEveryRecord(model);
    const std::string bytes = WriteBody(model, kDocumentVersion);
    // Set only after the body has been written, so only the reads below report to it.
    ProgressCallback = &CancelAt::Answer;
    // The node phase of the final linking is refused as well as a block.
    for (const char* stop : {"Чтение узлов", "Обработка компонент"}) {
        CancelAt::stopText = stop;
        CGridModel read;
        std::string error;
        EXPECT_FALSE(ReadBody(read, bytes, kDocumentVersion, &error)) << stop;
        EXPECT_TEXT_EQ("Прервано по требованию", error);
        // Even when the refusal comes in the linking phase, with the blocks already read, no nodes
        // may reach the model.
        EXPECT_EQ(read.nodes.GetCount(), 0);
    }
    // The callback is global, so it must be taken out before other tests read a model. The loop
    // uses only EXPECT checks, which do not leave the function early.
    ProgressCallback = nullptr;
}

TEST(ModelBody, RecordFailingInsideAListBlockFailsTheBody)
{
    // A component whose name claims more bytes than follow.
    CGridModel model;
    // The claimed length is 1000, while two words are left after it.
    EXPECT_FALSE(ReadBody(model, Words({17, 1, 5, 0, 1000, 0, -1}), kDocumentVersion));
    // A superelement whose matrix cannot be read.
    EXPECT_FALSE(ReadBody(model, Words({8, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 2, 100, -1}),
                          kDocumentVersion));
    // The failed superelement must not remain in the list, not even half read.
    EXPECT_EQ(model.superElementRefs.GetCount(), 0);
}
} // namespace

namespace {
// The defaults make a valid body. Each field is one value that a test can spoil to provoke a
// particular error.
struct UntaggedBody {
    std::int32_t materialCode = 1;
    std::int32_t elementCode = 2220;
    std::int32_t constrainedNode = 2;
};

// An untagged body of the release: one material, nodes 1, 2 and 4 of one
// node type, a beam, one load variant, constraints on the given node and on
// the empty slot 3, a stiffness on node 4, an external node and a support.
std::string WriteUntagged(int version, const UntaggedBody& body = {})
{
    // There are no tags here: a block is known only by its place, so the order of writing and each
    // version condition have to match the reader exactly. A word too many or too few shifts
    // everything after it.
    TestStream stream;
    stream.PutInt(1);
    CMaterialIso material;
    material.properties[CMaterialIso::E] = 2e11f;
    stream.PutInt(body.materialCode);
    material.WriteBinary(stream, version);

    stream.PutInt(1);
    CNodeType nodeType(nullptr);
    nodeType.WriteBinary(stream, version);
    // Three records are counted, but the numbers go up to 4. The position in each record places
    // the node, so the reader must leave slot 3 empty.
    stream.PutInt(3);
    for (const int n : {1, 2, 4}) {
        CGridNode node(nullptr);
        node.SetPosition(n);
        node.SetCoords(static_cast<float>(n), 0.0f, 0.0f);
        node.WriteToStream(stream, version);
    }

    stream.PutInt(1);
    CElementType type(body.elementCode, nullptr);
    type.WriteToStream(stream, version);
    stream.PutInt(1);
    CBeamFE beam;
    beam.nodeNumbers = {1, 2};
    // Set directly as a number, since this beam belongs to no model that could supply it.
    beam.materialNumber = 1;
    beam.WriteToStream(stream, version);

    if (version >= 201004)
        stream.PutInt(0);
    stream.PutInt(1);
    CGridLoadVariant variant;
    // Kind 1 is written on purpose, because the reader has to convert it to kind 2.
    variant.weightKind = 1;
    variant.acceleration = CVector3D(0.0f, 0.0f, 9.81f);
    variant.Write(stream, version);
    if (version >= 200810)
        for (int i = 0; i < 6; ++i)
            stream.PutInt(0);

    stream.PutInt(2);
    // The second record aims at the empty slot 3, which the reader must tolerate; a number beyond
    // the table, such as 9, is an error instead.
    for (const int n : {body.constrainedNode, 3}) {
        // Six values, of which only the first is fixed at zero. The largest float marks a free
        // direction.
        if (version >= 201006)
            for (int d = 0; d < 6; ++d)
                stream.PutFloat(d == 0 ? 0.0f : 3.4028235e38f);
        // After 201209 the record holds the node number alone. Up to and including it there is a
        // list: its length 2, then 99, then the node. Here 99 names no node of this body, and the
        // constraint is expected on the last entry.
        if (version > 201209) {
            stream.PutInt(n);
        } else {
            stream.PutInt(2);
            stream.PutInt(99);
            stream.PutInt(n);
        }
    }
    if (version >= 201209) {
        // Three blocks, each a zero word and a count. Only the first has a record: node 4 with the
        // six values 1000 to 1005.
        for (const int count : {1, 0, 0}) {
            stream.PutInt(0);
            stream.PutInt(count);
            for (int i = 0; i < count; ++i) {
                stream.PutInt(4);
                for (int d = 0; d < 6; ++d)
                    stream.PutFloat(1000.0f + static_cast<float>(d));
            }
        }
    }
    stream.PutInt(1);
    CExternalNode external;
    external.nodeNumber = 4;
    external.Write(stream, version);
    // The support consists of six values and node 1. Up to 201209 a list length precedes the node,
    // as with the constraints.
    if (version >= 201203) {
        for (int d = 0; d < 6; ++d)
            stream.PutFloat(0.0f);
        if (version <= 201209)
            stream.PutInt(1); // a list of one node
        stream.PutInt(1);
    }
    if (version >= 200802) {
        CResultOutputMode mode;
        mode.KSTR = 11;
        mode.Write(stream, version);
    }
    return stream.Contents();
}

TEST(ModelBody, UntaggedBodiesOfOldReleases)
{
    // The three releases take different branches of the writer. 201212 has plain node numbers,
    // 201209 has node lists together with the stiffness block, and 201004 has neither constraint
    // values, stiffnesses nor supports.
    for (const int version : {201212, 201209, 201004}) {
        SCOPED_TRACE(version);
        CGridModel model;
        std::string error;
        ASSERT_TRUE(ReadBody(model, WriteUntagged(version), version, &error)) << error;
        EXPECT_EQ(model.nodes.GetCount(), 4);
        // The constraint record for slot 3 must not bring a node into being.
        EXPECT_EQ(model.GetNode(3), nullptr);
        EXPECT_FLOAT_EQ(model.GetNode(4)->coords.x, 4.0f);
        EXPECT_EQ(model.GetNode(4)->GetNodeType(), model.GetNodeType(1));
        EXPECT_EQ(model.GetNode(4)->model, &model);
        // ASSERT guards the dereference in the next check.
        ASSERT_NE(model.GetNode(2)->constraints, nullptr);
        // Before 201006 the record carries no values and the node's stays free.
        EXPECT_EQ(model.GetNode(2)->constraints->values[0], version >= 201006 ? 0.0f : 3.4028235e38f);
        EXPECT_EQ(model.GetNode(4)->stiffnesses != nullptr, version >= 201209);
        EXPECT_EQ(model.GetNode(1)->supports != nullptr, version >= 201203);
        ASSERT_EQ(model.elements.GetCount(), 1);
        EXPECT_EQ(model.GetElement(1)->GetPosition(), 1);
        // The untagged record refers to its type by number, and the pointer here shows that the
        // reader has linked it.
        EXPECT_EQ(model.GetElement(1)->GetElementType(), model.GetElementType(1));
        EXPECT_EQ(model.currentElementType, model.GetElementType(1));
        // A kind-1 load variant becomes kind 2 with the magnitude along z.
        EXPECT_EQ(model.GetLoadVariant(1)->weightKind, 2);
        EXPECT_FLOAT_EQ(model.GetLoadVariant(1)->acceleration.z, 9.81f);
        EXPECT_EQ(model.externalNodes.GetFirst()->nodeNumber, 4);
        EXPECT_EQ(model.outputMode.KSTR, 11);
        // This reader sets no other current item and builds no sections.
        EXPECT_EQ(model.currentMaterial, nullptr);
        EXPECT_EQ(model.sections.GetCount(), 0);
    }
}

TEST(ModelBody, BadUntaggedBodiesAreRefused)
{
    // The newest of the untagged releases used here, so the node number stands alone in the
    // constraint record.
    const int version = 201212;
    struct Case {
        UntaggedBody body;
        const char* error;
    };
    // Each case spoils one field of a valid body: the material code, the element code, or the
    // constrained node, where 9 lies beyond the four slots.
    const Case cases[] = {
        {{77, 2220, 2}, "Ошибочный код материала"},
        {{1, 9990, 2}, "Ошибочный код элемента"},
        {{1, 2220, 9}, "Нарушение дипазона"},
    };
    for (const Case& c : cases) {
        CGridModel model;
        // Starting from a full model makes a partial overwrite visible in the byte comparison at
        // the end of the loop.
        BuildModelWithEveryRecord(model);
        const std::string before = WriteBody(model, kDocumentVersion);
        std::string error;
        EXPECT_FALSE(ReadBody(model, WriteUntagged(version, c.body), version, &error));
        EXPECT_TEXT_EQ(c.error, error);
        EXPECT_EQ(FirstDifference(WriteBody(model, kDocumentVersion), before), -1);
    }
}

TEST(ModelBody, LoadVariantTailOfOldReleasesRoundTrips)
{
    for (const int version : {201307, 201505, 201506}) {
        CGridLoadVariant variant;
        variant.weightKind = 2;
        variant.acceleration = CVector3D(0.0f, 0.0f, -9.81f);
        TestStream stream;
        variant.Write(stream, version);
        stream.Rewind();
        CGridLoadVariant read;
        ASSERT_TRUE(read.Read(stream, version)) << version;
        // Shows that Read consumes the whole tail that Write adds for the release. Otherwise, the
        // next record of a body would start in the middle of this one.
        EXPECT_TRUE(stream.AtEnd()) << version;
        EXPECT_FLOAT_EQ(read.acceleration.z, -9.81f);
    }
}
} // namespace

namespace {
template <class T>
T At(const std::string& bytes, std::size_t offset)
{
    T value{};
    // Copying avoids reading through a misaligned pointer. The offset is not checked, so callers
    // must know that the string is long enough.
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}
} // namespace

// The record keeps the magnitude and the unit vector apart: a writer that
// kept the signed z as magnitude would read back the same vector.
TEST(ModelBody, LoadVariantBytesHoldMagnitudeAndDirection)
{
    // tailWords is how many four-byte words follow the common part of the record at that release.
    struct Case {
        int version;
        std::size_t tailWords;
    };
    for (const Case c : {Case{201003, 12}, Case{201505, 12}, Case{202411, 0}}) {
        CGridLoadVariant variant;
        variant.weightKind = 2;
        variant.loadKinds[0] = 7;
        variant.loadKinds[3] = 5;
        variant.acceleration = CVector3D(0.0f, 0.0f, -9.81f);
        TestStream stream;
        variant.Write(stream, c.version);
        const std::string bytes = stream.Contents();
        // The common part is nine words, 36 bytes: the weight kind, four load kinds, the magnitude
        // and three direction components. With a tail of twelve words the record takes 84 bytes.
        // ASSERT also guards the offsets read below.
        ASSERT_EQ(bytes.size(), 36 + 4 * c.tailWords) << c.version;
        EXPECT_EQ(At<std::int32_t>(bytes, 0), 2) << c.version;
        EXPECT_EQ(At<std::int32_t>(bytes, 4), 7) << c.version;
        // The last of the four load kinds: 4 + 3 * 4 = 16.
        EXPECT_EQ(At<std::int32_t>(bytes, 16), 5) << c.version;
        // The vector (0, 0, -9.81) splits into a positive magnitude of 9.81 and the direction (0,
        // 0, -1); the sign is carried only by the direction.
        EXPECT_FLOAT_EQ(At<float>(bytes, 20), 9.81f) << c.version;
        EXPECT_EQ(At<float>(bytes, 24), 0.0f) << c.version;
        EXPECT_EQ(At<float>(bytes, 28), 0.0f) << c.version;
        EXPECT_EQ(At<float>(bytes, 32), -1.0f) << c.version;
        for (std::size_t i = 0; i < c.tailWords; ++i)
            EXPECT_EQ(At<std::int32_t>(bytes, 36 + 4 * i), 0) << c.version << " word " << i;
    }
}

// Kind 1 stored the magnitude of gravity only: the direction read is dropped.
TEST(ModelBody, LoadVariantReadOfWeightKinds)
{
    // Pairs a stored weight kind with the acceleration it should give.
    struct Case {
        int kind;
        CVector3D expected;
    };
    // The same magnitude and the x direction are stored each time. Kinds 2 and 3 give 9.81 along
    // x, kind 1 turns it to z, and kind 0 gives no acceleration at all.
    for (const Case c : {Case{1, CVector3D(0.0f, 0.0f, 9.81f)}, Case{2, CVector3D(9.81f, 0.0f, 0.0f)},
                         Case{3, CVector3D(9.81f, 0.0f, 0.0f)}, Case{0, CVector3D(0.0f, 0.0f, 0.0f)}}) {
        TestStream stream;
        // Lays out the nine words by hand, since a variant written by the class could not carry a
        // direction that disagrees with its kind 1.
        stream.PutInt(c.kind);
        for (int i = 0; i < 4; ++i)
            stream.PutInt(0);
        for (const float v : {9.81f, 1.0f, 0.0f, 0.0f})
            stream.PutFloat(v);
        stream.Rewind();
        CGridLoadVariant read;
        ASSERT_TRUE(read.Read(stream, 202411)) << c.kind;
        // All nine words must be consumed for each kind, including those whose direction or
        // magnitude is then ignored.
        EXPECT_TRUE(stream.AtEnd()) << c.kind;
        EXPECT_EQ(read.weightKind, c.kind == 1 ? 2 : c.kind) << c.kind;
        EXPECT_FLOAT_EQ(read.acceleration.x, c.expected.x) << c.kind;
        EXPECT_FLOAT_EQ(read.acceleration.y, c.expected.y) << c.kind;
        EXPECT_FLOAT_EQ(read.acceleration.z, c.expected.z) << c.kind;
    }
}
