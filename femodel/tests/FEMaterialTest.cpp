/*
 * Tests for the finite element materials: the factories, the versioned binary record, the 18-word
 * legacy record, the packed buffer form, the text and solver outputs, the diagram check, and
 * copying with comparison. The helpers at the top build a material with known numbers, which a
 * test writes to a TestStream or CByteBuffer, rewinds and reads into a second material. Round
 * trips are backed by byte counts, fixed offsets and literal texts, because a round trip alone
 * can't show a layout that changed on both sides. Version numbers passed to WriteBinary and
 * ReadBinary select the layout, so both calls must get the same one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "Cp1251Assert.h"
#include "FEMaterial.h"
#include "GridSection.h"
#include "RecordIO.h"
#include "TestStreams.h"
#include "TextError.h"

namespace {
using I = CMaterialIso;
using O = CMaterialOrtho;
using S = CGridSection;

// Ten different values in storage order, E, G, NU, ALPHA, RHO, CM, CK, CAPACITY, CONDUCTION,
// ANGLE, so a word that lands in the wrong place shows up. G is deliberately not E / (2 * (1 +
// NU)), which would be about 76923, so a G derived from the others would differ from the stored
// 80000. The material has no section and no diagram until a test adds them.
std::unique_ptr<CMaterialIso> Steel(int number = 1)
{
    auto steel = std::make_unique<CMaterialIso>();
    steel->SetPosition(number);
    // Three different bytes, so a swapped byte order can't pass unnoticed.
    steel->colour = 0x123456;
    const float words[10] = {2e5f, 8e4f, 0.3f, 1.2e-5f, 7850.0f, 0.5f, 0.25f, 460.0f, 50.0f, 30.0f};
    for (int i = 0; i < 10; ++i)
        steel->properties[i] = words[i];
    return steel;
}

// Replaces the diagram with the given points, column 0 the strain and column 1 the stress. It also
// forces the kind to kDiagramMiso, so a test that wants another kind has to set it after this
// call.
void SetMiso(CMaterial& material, std::initializer_list<std::pair<double, double>> points)
{
    material.diagramKind = kDiagramMiso;
    // The rows must exist before the loop indexes them.
    material.diagram.SetRowCount(static_cast<std::int32_t>(points.size()));
    int i = 0;
    for (const auto& [strain, stress] : points) {
        material.diagram[i][0] = strain;
        material.diagram[i][1] = stress;
        ++i;
    }
}

// Returns a raw pointer because callers pass it straight to SetOwnSection and don't delete it
// afterwards. Each word holds ten times its index, which lets an expected value name its source:
// 120 in an output can only be data[12]. data[0] is left as the constructor made it.
CGridSection* Bar(std::int32_t kind)
{
    auto* bar = new CGridSection(kind);
    for (int i = 1; i < 14; ++i)
        bar->data[i] = static_cast<float>(i * 10);
    return bar;
}

// The record doesn't carry the type code, so the reader's class is chosen from the source's own
// code, which must be one the factory knows or there is no object to read into. The result of the
// read goes to ok, and the stream stays with the caller, who can still measure the bytes written.
std::unique_ptr<CMaterial> ReadBack(const CMaterial& source, int version, bool& ok, TestStream& stream)
{
    source.WriteBinary(stream, version);
    // Writing leaves the position at the end, where the read would find nothing.
    stream.Rewind();
    std::unique_ptr<CMaterial> back(CreateMaterialByCode(source.GetTypeCode()));
    ok = back->ReadBinary(stream, version);
    return back;
}

// The code given to the factory, the type field and GetTypeCode are three separate values. Code 3
// sets type 3, yet GetTypeCode gives 1 until a bar section is attached; code 5 sets type 1 but is
// still reported as 5.
TEST(FEMaterial, FactoriesAndTypeCodes)
{
    struct Case {
        int code;
        int type;
        int typeCode;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{2, 2, 2}, Case{3, 3, 1}, Case{5, 1, 5}}) {
        std::unique_ptr<CMaterial> material(CreateMaterialByCode(c.code));
        ASSERT_NE(material, nullptr) << c.code;
        EXPECT_EQ(material->type, c.type);
        EXPECT_EQ(material->GetTypeCode(), c.typeCode);
        EXPECT_EQ(material->colour, 0xFFFF00);
        EXPECT_EQ(material->diagramKind, kDiagramLinear);
        EXPECT_EQ(material->GetOwnSection(), nullptr);
    }
    EXPECT_EQ(CreateMaterialByCode(4), nullptr);
    EXPECT_EQ(CreateMaterialByCode(0), nullptr);
    // The temporary unique_ptr owns the object until the full expression ends, so the cast pointer
    // is compared while the object still exists. The lower and mixed case names show that the
    // lookup ignores case.
    EXPECT_NE(dynamic_cast<CMaterialOrtho*>(std::unique_ptr<CMaterial>(CreateMaterialByName("ortho")).get()), nullptr);
    EXPECT_NE(dynamic_cast<CMaterialIso*>(std::unique_ptr<CMaterial>(CreateMaterialByName("Iso")).get()), nullptr);
    EXPECT_EQ(CreateMaterialByName("HEAT"), nullptr);

    CMaterialIso iso;
    // With a shell section the code stays 1; replacing it by a bar turns the same material into
    // code 3, so the code follows the section held at the moment of the call.
    iso.SetOwnSection(new CGridSection(S::kShell));
    EXPECT_EQ(iso.GetTypeCode(), 1);
    iso.SetOwnSection(Bar(S::kTube));
    EXPECT_EQ(iso.GetTypeCode(), 3);
    EXPECT_EQ(CMaterialFluid().GetPackedSize(), 0);
    EXPECT_EQ(iso.GetPackedSize(), 128);
}

// One material is written at three versions, and each later layout adds a block at the end. A
// reader at an older version must leave the fields of the absent blocks at their defaults, which
// the rows and kind flags select below.
TEST(FEMaterial, IsotropicBinaryAcrossTheReleaseGates)
{
    auto steel = Steel(3);
    steel->diagramKind = kDiagramBiso;
    steel->diagramValue1 = 250.0f;
    steel->diagramValue2 = 1000.0f;
    steel->diagram.SetRowCount(2);
    steel->diagram[1][1] = 300.0;
    steel->AttachShellSection(12.0f);
    struct Gate {
        int version;
        std::size_t bytes;
        bool rows, kind;
    };
    // 52 bytes are number, colour and eleven floats, the last being the shell thickness. Version
    // 201412 adds a 4-byte row count and 20 bytes a row, a 4-byte width and two doubles, so 52 + 4
    // + 40 = 96. Version 201506 puts 12 bytes of diagram kind and two values before the count,
    // giving 64 + 4 + 40 = 108.
    for (const Gate& g : {Gate{200909, 52, false, false}, Gate{201412, 52 + 4 + 2 * 20, true, false},
                          Gate{201506, 64 + 4 + 2 * 20, true, true}}) {
        SCOPED_TRACE(g.version);
        TestStream stream;
        bool ok = false;
        auto back = ReadBack(*steel, g.version, ok, stream);
        ASSERT_TRUE(ok);
        EXPECT_EQ(stream.Contents().size(), g.bytes);
        auto* iso = dynamic_cast<CMaterialIso*>(back.get());
        EXPECT_EQ(iso->GetPosition(), 3);
        EXPECT_EQ(iso->colour, 0x123456);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(iso->properties[i], steel->properties[i]) << i;
        ASSERT_NE(iso->GetOwnSection(), nullptr);
        EXPECT_EQ(iso->GetOwnSection()->kind, S::kShell);
        EXPECT_EQ(iso->GetOwnThickness(), 12.0f);
        // The section read from the record takes the number of its material.
        EXPECT_EQ(iso->GetOwnSection()->GetPosition(), 3);
        EXPECT_EQ(iso->diagram.GetRowCount(), g.rows ? 2 : 0);
        EXPECT_EQ(iso->diagramKind, g.kind ? kDiagramBiso : kDiagramLinear);
        EXPECT_EQ(iso->diagramValue2, g.kind ? 1000.0f : 0.0f);
        // Full equality can only hold from the version that stores the diagram kind and values;
        // the older records lose them.
        if (g.kind) {
            EXPECT_TRUE(iso->IsEqual(*steel));
        }
    }
}

// The words of the current record and of the packed form, by their place:
// a writer and reader that agreed on a wrong order would pass a round trip.
TEST(FEMaterial, IsotropicWordsStandInTheirPlaces)
{
    auto steel = Steel(3);
    steel->diagramKind = kDiagramBiso;
    steel->diagramValue1 = 250.0f;
    steel->diagramValue2 = 1000.0f;
    steel->AttachShellSection(12.0f);
    TestStream stream;
    steel->WriteBinary(stream, 202411);
    const std::string bytes = stream.Contents();
    // Seventeen words of 4 bytes: number, colour, ten properties, thickness, diagram kind, two
    // diagram values and a row count of zero.
    ASSERT_EQ(bytes.size(), 68u);
    // memcpy reads the word without assuming that the offset is aligned or aliasing a char buffer
    // as another type.
    auto word = [&](std::size_t offset) {
        std::int32_t v;
        std::memcpy(&v, bytes.data() + offset, 4);
        return v;
    };
    auto real = [&](std::size_t offset) {
        float v;
        std::memcpy(&v, bytes.data() + offset, 4);
        return v;
    };
    EXPECT_EQ(word(0), 3);
    EXPECT_EQ(word(4), 0x123456);
    // E, G, NU, ALPHA, RHO, then CM, CK, CAPACITY, CONDUCTION, ANGLE, thickness.
    const float expected[11] = {2e5f, 8e4f, 0.3f, 1.2e-5f, 7850.0f, 0.5f, 0.25f, 460.0f, 50.0f, 30.0f, 12.0f};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(real(8 + 4 * i), expected[i]) << "offset " << 8 + 4 * i;
    EXPECT_EQ(word(52), kDiagramBiso);
    EXPECT_EQ(real(56), 250.0f);
    EXPECT_EQ(real(60), 1000.0f);
    EXPECT_EQ(word(64), 0); // no rows

    // The packed form shares the order of the ten properties with the record, so expected[] serves
    // for both, but it starts at the colour: there is no number before it, and the diagram kind
    // follows ANGLE directly with no thickness between them.
    CByteBuffer buffer(static_cast<std::uint32_t>(steel->GetPackedSize()));
    steel->PackToBuffer(buffer);
    buffer.Rewind();
    std::int32_t colour = 0, kind = 0;
    buffer.Read(colour);
    EXPECT_EQ(colour, 0x123456);
    for (int i = 0; i < 10; ++i) {
        float v = 0;
        buffer.Read(v);
        EXPECT_EQ(v, expected[i]) << "packed word " << i;
    }
    buffer.Read(kind);
    EXPECT_EQ(kind, kDiagramBiso);
    float v1 = 0, v2 = 0;
    buffer.Read(v1);
    buffer.Read(v2);
    EXPECT_EQ(v1, 250.0f);
    EXPECT_EQ(v2, 1000.0f);
}

// Version 200908 uses a layout of its own, an int marker and 18 floats, 76 bytes in all. CAPACITY
// has no place in it and comes back as 0.
TEST(FEMaterial, OldestIsotropicLayoutKeepsTheSevenWords)
{
    auto steel = Steel();
    TestStream stream;
    bool ok = false;
    auto back = ReadBack(*steel, 200908, ok, stream);
    ASSERT_TRUE(ok);
    EXPECT_EQ(stream.Contents().size(), 4u + 72u);
    const auto* iso = dynamic_cast<CMaterialIso*>(back.get());
    for (int w : {I::E, I::G, I::NU, I::ALPHA, I::RHO, I::CM, I::CK})
        EXPECT_EQ(iso->properties[w], steel->properties[w]) << w;
    EXPECT_EQ(iso->properties[I::CAPACITY], 0.0f);
    ASSERT_NE(iso->GetOwnSection(), nullptr); // a shell section always, here of thickness 0
    EXPECT_EQ(iso->GetOwnThickness(), 0.0f);

    // A bar goes over the words from w6 on, its kind times 1000 in w14.
    steel->SetOwnSection(Bar(S::kRect));
    TestStream bar;
    steel->WriteBinary(bar, 200908);
    const std::string bytes = bar.Contents();
    std::int32_t marker = 0;
    float w[18];
    std::memcpy(&marker, bytes.data(), 4);
    std::memcpy(w, bytes.data() + 4, sizeof(w));
    EXPECT_EQ(marker, 2);
    // Bar() fills word i with 10 * i, so 80, 90 and 70 are data[8], data[9] and data[7]: the words
    // are placed by meaning here, not copied in sequence.
    EXPECT_EQ(w[6], 80.0f); // A
    EXPECT_EQ(w[7], 90.0f); // B
    EXPECT_EQ(w[12], 70.0f); // ANGLE
    EXPECT_EQ(w[14], 1000.0f);
}

// With a bar, the record holds number and colour, five material words, the bar's kind and then as
// many floats as that kind needs. The diagram block follows at the versions that have one.
TEST(FEMaterial, BarSectionsInTheBinaryRecord)
{
    struct Case {
        std::int32_t kind;
        int version;
        std::size_t barBytes;
    };
    // Four bytes a word: seven for kAsec, three for kRect, four for kTube and one for kSolid. At
    // version 201002 a tube has three, so its kSpare1 is not stored.
    for (const Case& c : {Case{S::kAsec, 202411, 28}, Case{S::kRect, 202411, 12}, Case{S::kTube, 202411, 16},
                          Case{S::kTube, 201002, 12}, Case{S::kSolid, 202411, 4}}) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.version));
        auto steel = Steel(2);
        steel->SetOwnSection(Bar(c.kind));
        TestStream stream;
        bool ok = false;
        auto back = ReadBack(*steel, c.version, ok, stream);
        ASSERT_TRUE(ok);
        // Diagram kind, two values and a row count of 0 make 16 bytes. The two versions in the
        // table lie on either side of this block, so one test is enough.
        const std::size_t diagram = c.version >= 201506 ? 16 : 0;
        EXPECT_EQ(stream.Contents().size(), 8u + 20u + 4u + c.barBytes + diagram);
        const CGridSection* bar = back->GetOwnSection();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->kind, c.kind);
        EXPECT_EQ(bar->GetPosition(), 2);
        EXPECT_EQ(back->GetTypeCode(), 3);
        // This holds for the 201002 tube as well, although its kSpare1 came back as 0 instead of
        // 120, so the comparison of sections doesn't look at that word.
        EXPECT_TRUE(bar->IsEqual(*steel->GetOwnSection()));
        if (c.kind == S::kTube) {
            EXPECT_EQ(bar->data[S::kSpare1], c.version > 201002 ? 120.0f : 0.0f);
        }
    }
    // A kind that is no bar ends the record on both sides.
    auto odd = Steel();
    // The record stops after 8 + 20 + 4 = 32 bytes, with no diagram block. Reader and writer have
    // to stop at the same place, or the next record in a file would be read from the wrong offset.
    odd->SetOwnSection(Bar(7));
    TestStream stream;
    bool ok = false;
    auto back = ReadBack(*odd, 202411, ok, stream);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(stream.Contents().size(), 32u);
    EXPECT_EQ(back->GetOwnSection(), nullptr);
}

// Damage is judged by where it lies: a bad row count or a record cut before the end of that count
// fails the read, while a bad width inside a row doesn't.
TEST(FEMaterial, BadDiagramCountsAndCutRecords)
{
    auto steel = Steel();
    SetMiso(*steel, {{0.001, 200.0}, {0.01, 300.0}});
    TestStream stream;
    steel->WriteBinary(stream, 202411);
    const std::string bytes = stream.Contents();
    // Offset of the row count, 64: number and colour, five words, six more words with the
    // thickness, then the diagram kind and its two values.
    const std::size_t rowsAt = 8 + 20 + 24 + 12;
    // One count is negative, the other is 536870912 rows, far more than the file could hold. Both
    // must be refused before rows are set up, so the row count stays 0.
    for (std::int32_t rows : {-1, 0x20000000}) {
        std::string bad = bytes;
        std::memcpy(&bad[rowsAt], &rows, 4);
        TestStream s;
        std::fwrite(bad.data(), 1, bad.size(), s);
        s.Rewind();
        CMaterialIso back;
        EXPECT_FALSE(back.ReadBinary(s, 202411)) << rows;
        EXPECT_EQ(back.diagram.GetRowCount(), 0);
    }
    // A row wider than the file is left as it stands, as is every row after it.
    std::string wide = bytes;
    const std::int32_t width = 0x10000000;
    // Skips the row count (4) and the whole first row (20) to reach the width of the second row.
    // The first row thus keeps its 200.0 while the second stays at zero, and the read still
    // reports success.
    std::memcpy(&wide[rowsAt + 4 + 20], &width, 4);
    TestStream s;
    std::fwrite(wide.data(), 1, wide.size(), s);
    s.Rewind();
    CMaterialIso back;
    EXPECT_TRUE(back.ReadBinary(s, 202411));
    ASSERT_EQ(back.diagram.GetRowCount(), 2);
    EXPECT_EQ(back.diagram[0][1], 200.0);
    EXPECT_EQ(back.diagram[1][1], 0.0);
    // Lengths 0 to 67 each end before the row count is complete, so none may be accepted.
    for (std::size_t length = 0; length < rowsAt + 4; ++length) {
        TestStream cut;
        std::fwrite(bytes.data(), 1, length, cut);
        cut.Rewind();
        CMaterialIso failed;
        EXPECT_FALSE(failed.ReadBinary(cut, 202411)) << length;
    }
}

// The orthotropic record: number, colour, then the twenty words in their
// order E1..E3, G1..G3, NU1..NU3, ALPHA1..ALPHA3, RHO, CM, CK, W1..W5.
TEST(FEMaterial, OrthotropicWordsStandInTheirPlaces)
{
    using O = CMaterialOrtho;
    // Goes through the enumerators rather than plain indices, which ties each offset to a name: a
    // reordered enum would break the test. E1 gets 100 and stands at offset 8, W5 gets 119 and
    // stands at 84.
    const O::Word order[20] = {O::E1,     O::E2,     O::E3,     O::G1,  O::G2,  O::G3, O::NU1,
                               O::NU2,    O::NU3,    O::ALPHA1, O::ALPHA2, O::ALPHA3, O::RHO,
                               O::CM,     O::CK,     O::W1,     O::W2,  O::W3,  O::W4, O::W5};
    CMaterialOrtho ortho;
    ortho.SetPosition(6);
    ortho.colour = 0x00A0B0;
    for (int i = 0; i < 20; ++i)
        ortho.properties[order[i]] = 100.0f + static_cast<float>(i);
    TestStream stream;
    ortho.WriteBinary(stream, 202411);
    const std::string bytes = stream.Contents();
    ASSERT_EQ(bytes.size(), 88u);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 0), 6);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 4), 0x00A0B0);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ValueAt<float>(bytes, 8 + 4 * static_cast<std::size_t>(i)), 100.0f + static_cast<float>(i))
            << "offset " << 8 + 4 * i;
}

// The orthotropic record is 8 + 20 * 4 = 88 bytes even at version 202411, with no diagram block. A
// fluid writes nothing, and reading one reports failure.
TEST(FEMaterial, OrthotropicAndFluidBinary)
{
    CMaterialOrtho ortho;
    ortho.SetPosition(4);
    for (int i = 0; i < 20; ++i)
        ortho.properties[i] = static_cast<float>(i + 1);
    TestStream stream;
    bool ok = false;
    auto back = ReadBack(ortho, 202411, ok, stream);
    ASSERT_TRUE(ok);
    EXPECT_EQ(stream.Contents().size(), 88u);
    EXPECT_TRUE(dynamic_cast<CMaterialOrtho*>(back.get())->IsEqual(ortho));
    EXPECT_EQ(dynamic_cast<CMaterialOrtho*>(back.get())->properties[O::W5], 20.0f);
    TestStream cut;
    // One byte short, so only the last word, W5, is incomplete; that is enough to fail the read.
    std::fwrite(stream.Contents().data(), 1, 87, cut);
    cut.Rewind();
    CMaterialOrtho failed;
    EXPECT_FALSE(failed.ReadBinary(cut, 202411));

    CMaterialFluid fluid;
    TestStream none;
    fluid.WriteBinary(none, 202411);
    EXPECT_TRUE(none.Contents().empty());
    EXPECT_FALSE(fluid.ReadBinary(none, 202411));
}

// The legacy record has a fixed size, three ints and 18 floats, and its kind decides what each
// float means. NU, for example, is word 6 in kind 1 but word 1 in kind 2.
TEST(FEMaterial, LegacyRecordsOfEveryKind)
{
    // Builds one record from the words a case names, with zeros for the rest, and takes ownership
    // of the material that the reader returns. Number 6 and the colour are the same for all the
    // cases.
    const auto legacy = [](std::int32_t kind, std::initializer_list<std::pair<int, float>> words) {
        auto stream = std::make_unique<TestStream>();
        stream->PutInt(6);
        stream->PutInt(0x00FF00);
        stream->PutInt(kind);
        float w[18] = {};
        for (const auto& [i, v] : words)
            w[i] = v;
        for (float v : w)
            stream->PutFloat(v);
        stream->Rewind();
        return std::unique_ptr<CMaterial>(ReadLegacyMaterial(*stream));
    };
    // Word 4 becomes G because it differs from word 3; the 1.0 there exists only to make them
    // differ. Word 17 is the shell thickness.
    auto plain = legacy(1, {{0, 2e5f}, {3, 1.0f}, {4, 8e4f}, {6, 0.3f}, {9, 1e-5f}, {13, 7850.0f}, {17, 5.0f}});
    auto* iso = dynamic_cast<CMaterialIso*>(plain.get());
    ASSERT_NE(iso, nullptr);
    EXPECT_EQ(iso->GetPosition(), 6);
    EXPECT_EQ(iso->colour, 0x00FF00);
    EXPECT_EQ(iso->properties[I::E], 2e5f);
    EXPECT_EQ(iso->properties[I::G], 8e4f);
    EXPECT_EQ(iso->properties[I::NU], 0.3f);
    EXPECT_EQ(iso->properties[I::RHO], 7850.0f);
    EXPECT_EQ(iso->GetOwnThickness(), 5.0f);
    EXPECT_EQ(iso->GetOwnSection()->GetPosition(), 6);
    // Equal words 3 and 4 leave G at 0. The zero thickness gives no section at all, unlike the
    // 200908 record, which comes back with a shell section of thickness 0.
    auto sameG = legacy(1, {{3, 8e4f}, {4, 8e4f}});
    EXPECT_EQ(dynamic_cast<CMaterialIso*>(sameG.get())->properties[I::G], 0.0f);
    EXPECT_EQ(sameG->GetOwnSection(), nullptr);

    // Word 14 holds the bar's kind times 1000, so 2000 is a tube, and its sizes start at word 6.
    auto tube = legacy(2, {{0, 2e5f}, {1, 0.3f}, {14, 2000.0f}, {6, 50.0f}, {7, 4.0f}, {9, 1.0f}});
    ASSERT_NE(tube->GetOwnSection(), nullptr);
    EXPECT_EQ(tube->GetOwnSection()->kind, S::kTube);
    EXPECT_EQ(tube->GetOwnSection()->data[S::R], 50.0f);
    EXPECT_EQ(tube->GetOwnSection()->data[S::kSpare2], 1.0f);
    EXPECT_EQ(dynamic_cast<CMaterialIso*>(tube.get())->properties[I::NU], 0.3f);
    EXPECT_EQ(tube->GetTypeCode(), 3);
    // 5000 would be kind 5, which no bar has: the section falls back to kAsec and word 6 is not
    // taken over as a size.
    auto unknownBar = legacy(2, {{14, 5000.0f}, {6, 3.0f}});
    EXPECT_EQ(unknownBar->GetOwnSection()->kind, S::kAsec);
    EXPECT_EQ(unknownBar->GetOwnSection()->data[S::F], 0.0f);

    // Up to ALPHA3 the words match the enum order, but W5 comes in word 12, and CK in word 15.
    auto ortho = legacy(4, {{0, 1.0f}, {11, 12.0f}, {12, 13.0f}, {15, 16.0f}});
    auto* o = dynamic_cast<CMaterialOrtho*>(ortho.get());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->properties[O::ALPHA3], 12.0f);
    EXPECT_EQ(o->properties[O::W5], 13.0f);
    EXPECT_EQ(o->properties[O::CK], 16.0f);
    EXPECT_NE(o->GetOwnSection(), nullptr);

    // Kind 3 gives no material, and neither does a record that ends after two ints.
    EXPECT_EQ(legacy(3, {}), nullptr);
    TestStream cut;
    cut.PutInt(1);
    cut.PutInt(1);
    cut.Rewind();
    EXPECT_EQ(ReadLegacyMaterial(cut), nullptr);
}

// Checks the packed length, the fields that survive, and that both directions throw when the
// buffer is too small.
TEST(FEMaterial, PackedFormAndItsBufferLimit)
{
    auto steel = Steel(9);
    SetMiso(*steel, {{0.001, 200.0}, {0.01, 300.0}});
    CByteBuffer buffer(static_cast<std::uint32_t>(steel->GetPackedSize()));
    steel->PackToBuffer(buffer);
    EXPECT_EQ(buffer.GetCursor(), 4u + 4u + 40u + 12u + 8u + 32u);
    buffer.Rewind();
    CMaterialIso back;
    back.UnpackFromBuffer(buffer);
    EXPECT_TRUE(back.IsEqual(*steel));
    EXPECT_EQ(back.colour, 0x123456);
    EXPECT_EQ(back.properties[I::ANGLE], 30.0f);
    EXPECT_EQ(back.GetPosition(), 0); // number, type and section are not packed

    // Five rows do not fit the reserved size.
    SetMiso(*steel, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
    // Five rows need 80 bytes for their doubles alone; with 4 for the colour, 40 for the
    // properties and 12 for diagram kind and values that is 136, already over 128.
    CByteBuffer small(128);
    EXPECT_THROW_TEXT(steel->PackToBuffer(small), "Не достаточная длина буфера");
    // A buffer that ends early changes nothing.
    CByteBuffer shortBuffer(20);
    // The 7 stands where the colour is read. The material still has 0x123456 afterwards, so
    // unpacking must not store a field before it knows that the rest can be read.
    shortBuffer.Write(std::int32_t(7));
    shortBuffer.Rewind();
    EXPECT_THROW_TEXT(back.UnpackFromBuffer(shortBuffer), "Не достаточная длина буфера");
    EXPECT_EQ(back.colour, 0x123456);
    EXPECT_EQ(back.diagram.GetRowCount(), 2);
}

// Both the points and the two BISO values are set throughout, so diagramKind alone decides which
// TB block appears. Kind 2 switches an isotropic material to the thermal lines and drops the TB
// block; an orthotropic one writes its structural lines for kind 2 too.
TEST(FEMaterial, TextRecordsOfEachKind)
{
    auto steel = Steel(2);
    SetMiso(*steel, {{0.001, 200.0}, {0.01, 300.5}});
    const std::string isoLines = "MAT,2,TYPE,ISO\nMAT,2,E,  .200E+06\nMAT,2,NU,  .300E+00\nMAT,2,ALPHA,  .120E-04\n"
                                 "MAT,2,RHO,  .785E+04\nMAT,2,CM,  .500E+00\nMAT,2,CK,  .250E+00\nMAT,2,G,  .800E+05\n";
    struct Case {
        int diagram;
        int kind;
        std::string text;
    };
    const Case cases[] = {
        {kDiagramMiso, 0, isoLines + "TB,MISO,2,2\nTBPT,0.001,200\nTBPT,0.01,300.5\n"},
        {kDiagramBiso, 1, isoLines + "TB,BISO,2\nTBDAT,2,250,1000\n"},
        {kDiagramLinear, 5, isoLines},
        {3, 0, isoLines}, // a kind without a keyword writes no TB line
        {kDiagramMiso, 2, "MAT,2,TYPE,HEAT\nMAT,2,CAPACITY,  .460E+03,  .460E+03,  .460E+03\nMAT,2,ANGLE,  .300E+02\n"
                          "MAT,2,CONDUCTION,  .500E+02\n"},
    };
    steel->diagramValue1 = 250.0f;
    steel->diagramValue2 = 1000.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.diagram) + " " + std::to_string(c.kind));
        steel->diagramKind = c.diagram;
        TestStream stream;
        steel->WriteTextRecords(stream, c.kind);
        EXPECT_EQ(stream.Contents(), c.text);
    }
    CMaterialOrtho ortho;
    ortho.SetPosition(1);
    for (int i = 0; i < 20; ++i)
        ortho.properties[i] = static_cast<float>(i + 1);
    TestStream stream;
    ortho.WriteTextRecords(stream, 2);
    EXPECT_EQ(stream.Contents(), "MAT,1,TYPE,ORTHO\nMAT,1,E,  .100E+01,  .200E+01,  .300E+01\n"
                                 "MAT,1,NU,  .700E+01,  .800E+01,  .900E+01\n"
                                 "MAT,1,ALPHA,  .100E+02,  .110E+02,  .120E+02\n"
                                 "MAT,1,G,  .400E+01,  .500E+01,  .600E+01\nMAT,1,RHO,  .130E+02\n"
                                 "MAT,1,CM,  .140E+02\nMAT,1,CK,  .150E+02\n");
}

// Applies every MAT property line of a text to the material, as the text
// model reader does.
void ApplyMatLines(const std::string& text, CMaterial& material)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        // The text must end with a newline: without one end would be npos, and end + 1 would wrap
        // to 0 and start the text over.
        const std::size_t end = text.find('\n', begin);
        const std::string line = text.substr(begin, end - begin);
        begin = end + 1;
        std::vector<std::string> fields;
        std::size_t from = 0;
        // Collects the fields that are followed by a comma; the last field has none and is added
        // after the loop. "MAT,2,E,  .200E+06" gives four fields.
        for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
            fields.push_back(line.substr(from, comma - from));
        fields.push_back(line.substr(from));
        // The first test also shields the second: TB lines are dropped before fields[2] is looked
        // at.
        if (fields[0] != "MAT" || fields[2] == "TYPE")
            continue;
        // Missing values stay 0, so a line with a single number passes it as the first of the
        // three.
        float v[3] = {};
        for (std::size_t i = 3; i < fields.size() && i < 6; ++i)
            v[i - 3] = static_cast<float>(TextToDouble(fields[i].c_str()));
        EXPECT_TRUE(material.SetProperty(fields[2].c_str(), v[0], v[1], v[2])) << line;
    }
}

// Text keeps three significant digits, so the values are chosen to fit: 15 * 1.5 = 22.5 is written
// as .225E+02 and returns exactly. The material number isn't applied on reading, and the
// comparison doesn't need it.
TEST(FEMaterial, TextRecordsReadBackThroughTheirProperties)
{
    auto steel = Steel(1);
    // Kind 0 writes no lines for these three words, so they are cleared to match what a freshly
    // read material holds.
    steel->properties[I::CAPACITY] = 0.0f;
    steel->properties[I::CONDUCTION] = 0.0f;
    steel->properties[I::ANGLE] = 0.0f;
    TestStream stream;
    steel->WriteTextRecords(stream, 0);
    CMaterialIso iso;
    ApplyMatLines(stream.Contents(), iso);
    EXPECT_TRUE(iso.IsEqual(*steel));

    CMaterialOrtho ortho;
    // Only the first 15 words, up to CK, have text lines; W1 to W5 stay at their defaults.
    for (int i = 0; i < 15; ++i)
        ortho.properties[i] = static_cast<float>(i + 1) * 1.5f;
    TestStream orthoStream;
    ortho.WriteTextRecords(orthoStream, 0);
    CMaterialOrtho back;
    ApplyMatLines(orthoStream.Contents(), back);
    EXPECT_TRUE(back.IsEqual(ortho));
}

// A true result means the name is known, not that a value was stored: CAPACITY is accepted and
// stays 0. ANGLE and TYPE are refused. For an orthotropic material the names with a direction take
// all three values, while RHO uses just the first.
TEST(FEMaterial, PropertiesByName)
{
    CMaterialIso iso;
    EXPECT_TRUE(iso.SetProperty("e", 2e5f, 1, 1));
    EXPECT_TRUE(iso.SetProperty("CK", 3.0f, 0, 0));
    EXPECT_TRUE(iso.SetProperty("capacity", 9.0f, 0, 0));
    EXPECT_FALSE(iso.SetProperty("TYPE", 1, 0, 0));
    EXPECT_FALSE(iso.SetProperty("?", 1, 0, 0));
    EXPECT_FALSE(iso.SetProperty("ANGLE", 1, 0, 0));
    EXPECT_EQ(iso.properties[I::E], 2e5f);
    EXPECT_EQ(iso.properties[I::CK], 3.0f);
    EXPECT_EQ(iso.properties[I::CAPACITY], 0.0f);

    CMaterialOrtho ortho;
    EXPECT_TRUE(ortho.SetProperty("NU", 0.1f, 0.2f, 0.3f));
    EXPECT_TRUE(ortho.SetProperty("G", 4, 5, 6));
    EXPECT_TRUE(ortho.SetProperty("rho", 7, 8, 9));
    EXPECT_TRUE(ortho.SetProperty("CONDUCTION", 7, 8, 9));
    EXPECT_FALSE(ortho.SetProperty("H", 1, 1, 1));
    EXPECT_EQ(ortho.properties[O::NU3], 0.3f);
    EXPECT_EQ(ortho.properties[O::G2], 5.0f);
    EXPECT_EQ(ortho.properties[O::RHO], 7.0f);
    EXPECT_EQ(ortho.properties[O::CM], 0.0f);
    EXPECT_FALSE(CMaterialFluid().SetProperty("E", 1, 1, 1));
}

// Compares whole text blocks. The leading number tells the forms apart: 1 for isotropic without a
// bar, 2 with a bar, 4 for orthotropic and 0 for the thermal line. A bar adds a second line that
// starts with its kind and prints the tube's sizes as plain decimals.
TEST(FEMaterial, SolverTableBlocks)
{
    auto steel = Steel(1);
    steel->properties[I::CM] = 0.0f;
    steel->properties[I::CK] = 0.0f;
    const std::string barHead = "2 .200E+06  .300E+00  .120E-04  .785E+04\n";
    struct Case {
        CGridSection* section;
        int kind;
        std::string text;
    };
    // The thickness goes between CK and G, where the case without a section prints zero.
    auto* shell = new CGridSection(S::kShell);
    shell->data[S::THICK] = 10.0f;
    const Case cases[] = {
        {nullptr, 0, "* Изотропный материал\n1 .200E+06  .300E+00  .120E-04  .785E+04  .000E+00  .000E+00  .000E+00"
                     "  .800E+05\n"},
        {shell, 4, "* Изотропный материал\n1 .200E+06  .300E+00  .120E-04  .785E+04  .000E+00  .000E+00  .100E+02"
                   "  .800E+05\n"},
        {nullptr, 2, "0 .460E+03  .460E+03  .460E+03  .300E+02  .500E+02\n"},
        {nullptr, 6, ""},
        {Bar(S::kAsec), 1, barHead + "* Стержень общего вида\n0 .100E+02  .200E+02  .300E+02  .400E+02  .500E+02"
                                     "  .600E+02  .700E+02\n"},
        {Bar(S::kRect), 5, barHead + "* Стержень прямоугольного сечения\n1 .800E+02  .900E+02  .700E+02\n"},
        {Bar(S::kTube), 0, barHead + "* Стержень кольцевого сечения\n2 100.0000  110.0000  120.0000  130.0000\n"},
        {Bar(S::kSolid), 0, barHead + "* Стержень кругового сечения\n3 .100E+03\n"},
        {Bar(9), 0, barHead + "\n"},
    };
    // The table holds raw pointers, and each is handed to the material in its turn; a null entry
    // removes the previous section. The entries must not be used again after the loop.
    for (const Case& c : cases) {
        steel->SetOwnSection(c.section);
        TestStream stream;
        steel->WriteSolverTable(stream, c.kind);
        EXPECT_TEXT_EQ(c.text, stream.Contents());
    }
    CMaterialOrtho ortho;
    for (int i = 0; i < 20; ++i)
        ortho.properties[i] = static_cast<float>(i + 1);
    ortho.AttachShellSection(2.0f);
    TestStream stream;
    ortho.WriteSolverTable(stream, 2);
    // W5, here 20, comes before RHO, so this order differs from the binary record. W1 to W4 aren't
    // printed, and the shell thickness stands alone on the last line.
    EXPECT_TEXT_EQ("* Ортотропный материал\n4 .100E+01  .200E+01  .300E+01  .400E+01  .500E+01  .600E+01  .700E+01"
                   "  .800E+01\n  .900E+01  .100E+02  .110E+02  .120E+02  .200E+02  .130E+02  .140E+02  .150E+02\n"
                   "  .200E+01\n",
                   stream.Contents());
}

TEST(FEMaterial, SolverDataRecordAndShellSectionLines)
{
    auto steel = Steel(5);
    steel->AttachShellSection(8.0f);
    struct Case {
        int mode;
        std::size_t bytes;
        std::int32_t marker;
        float last;
    };
    // Modes 0 and 1 give marker 1 and seven floats ending in the thickness; mode 3 gives marker 4
    // and five floats ending in CONDUCTION; mode 4 writes nothing, so there is no marker to look
    // at.
    for (const Case& c : {Case{0, 32, 1, 8.0f}, Case{1, 32, 1, 8.0f}, Case{3, 24, 4, 50.0f}, Case{4, 0, 0, 0.0f}}) {
        TestStream stream;
        steel->WriteSolverRecord(stream, c.mode);
        const std::string bytes = stream.Contents();
        ASSERT_EQ(bytes.size(), c.bytes) << c.mode;
        if (c.bytes == 0)
            continue;
        std::int32_t marker = 0;
        float last = 0.0f;
        std::memcpy(&marker, bytes.data(), 4);
        std::memcpy(&last, bytes.data() + bytes.size() - 4, 4);
        EXPECT_EQ(marker, c.marker);
        EXPECT_EQ(last, c.last);
    }
    TestStream records;
    steel->WriteShellSectionRecords(records);
    EXPECT_EQ(records.Contents(), "SECTYPE,5,SHELL\nSECDATA,5,8\n");
    TestStream line;
    CMaterialIso bare;
    bare.SetPosition(2);
    // A material without a section still gets its line, with 0 as the thickness.
    bare.WriteShellSectionLine(line);
    EXPECT_EQ(line.Contents(), "2 100 0\n");
}

// Only a multilinear diagram is examined: it needs a point, its first point must not be zero in
// both columns, and its initial slope has to agree with E within a tolerance. 200.1 / 0.001 =
// 200100 against 200000 passes; 210000 doesn't.
TEST(FEMaterial, MultilinearDiagramChecks)
{
    struct Case {
        int kind;
        // Initialised directly in the table, so the arrays behind the lists live as long as cases
        // does. A list assigned later would point to an array that is already gone.
        std::initializer_list<std::pair<double, double>> points;
        bool passes;
        const char* message;
    };
    const Case cases[] = {
        {kDiagramBiso, {}, true, ""},
        {kDiagramMiso, {}, false, "М1: не задана диаграмма деформирования!"},
        {kDiagramMiso, {{0.0, 0.0}}, false, "М1: первая точка мультилинейной диаграммы имеет нулевое значение!"},
        {kDiagramMiso, {{0.0, 5.0}}, true, ""},
        {kDiagramMiso, {{0.001, 200.1}}, true, ""},
        {kDiagramMiso, {{0.001, 210.0}}, false,
         "М1: начальный наклон 210000 мультилинейной диаграммы деформирования отличен от значения модуля упругости 200000!"},
    };
    for (const Case& c : cases) {
        CMaterialIso iso;
        iso.properties[I::E] = 2e5f;
        SetMiso(iso, c.points);
        // Has to follow SetMiso, which sets the kind to kDiagramMiso itself.
        iso.diagramKind = c.kind;
        // The old text must be gone after a successful check too, where an empty message is
        // expected. A null pointer is allowed and doesn't alter the verdict.
        std::string message = "old";
        EXPECT_EQ(iso.CheckDiagram("М1:", &message), c.passes);
        EXPECT_TEXT_EQ(c.message, message);
        EXPECT_EQ(iso.CheckDiagram("М1:", nullptr), c.passes);
    }
}

// Clone and Assign carry over what IsEqual compares, but neither takes the section or ANGLE. Clone
// keeps the number of its source.
TEST(FEMaterial, CopiesAndComparisons)
{
    auto steel = Steel(4);
    SetMiso(*steel, {{0.001, 200.0}});
    steel->AttachShellSection(3.0f);
    std::unique_ptr<CMaterialIso> clone(steel->Clone());
    EXPECT_EQ(clone->GetPosition(), 4);
    EXPECT_EQ(clone->GetOwnSection(), nullptr);
    EXPECT_EQ(clone->properties[I::ANGLE], 0.0f);
    EXPECT_TRUE(clone->IsEqual(*steel));

    CMaterialIso numbered;
    numbered.SetPosition(8);
    numbered.properties[I::ANGLE] = 1.0f;
    // The target already has number 8 and keeps it. Below, the fresh material is still at 0 and
    // takes the 4 of the source.
    numbered.Assign(*steel);
    EXPECT_EQ(numbered.GetPosition(), 8);
    EXPECT_EQ(numbered.properties[I::ANGLE], 1.0f);
    EXPECT_EQ(numbered.GetOwnSection(), nullptr);
    EXPECT_FALSE(numbered.Differs(*steel));
    CMaterialIso fresh;
    fresh.Assign(*steel);
    EXPECT_EQ(fresh.GetPosition(), 4);
    fresh.diagram[0][1] = 201.0;
    EXPECT_TRUE(fresh.Differs(*steel));
    // Restores the stress changed above, so that only the colour and ANGLE differ in the next
    // comparison.
    fresh.Assign(*steel);
    fresh.colour = 1;
    fresh.properties[I::ANGLE] = 9.0f;
    EXPECT_TRUE(fresh.IsEqual(*steel)); // colour and ANGLE are not compared

    CMaterialOrtho ortho;
    ortho.properties[O::W4] = 1.0f;
    ortho.properties[O::W5] = 2.0f;
    std::unique_ptr<CMaterialOrtho> copy(ortho.Clone());
    EXPECT_TRUE(copy->IsEqual(ortho));
    copy->properties[O::W5] = 3.0f;
    EXPECT_TRUE(copy->IsEqual(ortho)); // W5 is not compared
    copy->properties[O::W4] = 3.0f;
    EXPECT_TRUE(copy->Differs(ortho));
    CMaterialOrtho target;
    target.Assign(*copy);
    EXPECT_EQ(target.properties[O::W4], 3.0f);
}
} // namespace
