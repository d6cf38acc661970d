/*
 * Checks a cross-section that keeps its values in one array of floats, data, where the kind
 * decides which words count. The binary record, the text lines and the comparison each work on the
 * words of the kind, and the tests run them over the known kinds and over numbers that are no
 * kind. Section builds the filled sample that the round trips start from. The binary and the text
 * form do not keep the same words, so each has its own round trip.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "Cp1251Assert.h"
#include "GridSection.h"
#include "TestStreams.h"

namespace {
std::unique_ptr<CGridSection> Section(std::int32_t kind, int number)
{
    auto section = std::make_unique<CGridSection>(kind);
    section->SetPosition(number);
    // Each word holds its index plus 1, so a number in the output tells which word it came from: 9
    // is word 8, A, and 8 is word 7, ANGLE.
    for (int i = 0; i < 14; ++i)
        section->data[i] = static_cast<float>(i + 1);
    return section;
}

TEST(GridSection, KindNames)
{
    // Names match in either case. The caller owns the section returned, and an unknown or null
    // name gives null.
    const std::unique_ptr<CGridSection> tube(CGridSection::CreateByKindName("ctube"));
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(tube->kind, CGridSection::kTube);
    EXPECT_TRUE(tube->IsBeamSection());
    EXPECT_EQ(std::unique_ptr<CGridSection>(CGridSection::CreateByKindName("Shell"))->kind, 100);
    EXPECT_EQ(CGridSection::CreateByKindName("PIPE"), nullptr);
    EXPECT_EQ(CGridSection::CreateByKindName(nullptr), nullptr);
}

// An ASEC record: number, kind, then F, JX, JY, JP, KX, KY, ANGLE.
TEST(GridSection, AsecRecordHoldsItsWordsInTheirOrder)
{
    CGridSection source(CGridSection::kAsec);
    source.SetPosition(6);
    const float values[7] = {12.5f, 310.0f, 95.0f, 40.25f, 0.75f, 0.625f, 30.0f};
    const int words[7] = {CGridSection::F,  CGridSection::JX, CGridSection::JY,   CGridSection::JP,
                          CGridSection::KX, CGridSection::KY, CGridSection::ANGLE};
    for (int i = 0; i < 7; ++i)
        source.data[words[i]] = values[i];
    TestStream stream;
    source.WriteToStream(stream);
    const std::string bytes = stream.Contents();
    ASSERT_EQ(36u, bytes.size());
    std::int32_t head[2] = {};
    std::memcpy(head, bytes.data(), 8);
    EXPECT_EQ(6, head[0]);
    EXPECT_EQ(0, head[1]);
    for (int i = 0; i < 7; ++i) {
        float value = 0.0f;
        std::memcpy(&value, bytes.data() + 8 + 4 * i, 4);
        EXPECT_EQ(values[i], value) << i;
    }
}

TEST(GridSection, BinaryRecordKeepsTheWordsOfItsKind)
{
    struct Case {
        std::int32_t kind;
        std::size_t bytes;
    };
    // The size is 8 bytes for number and kind plus 4 for each word kept: seven words for kind 0
    // give 36, while kind 7 keeps none and gives 8.
    for (const Case& c : {Case{0, 36}, Case{1, 16}, Case{2, 16}, Case{3, 12}, Case{100, 12}, Case{7, 8}}) {
        SCOPED_TRACE(c.kind);
        const auto source = Section(c.kind, 4);
        TestStream stream;
        source->WriteToStream(stream);
        EXPECT_EQ(stream.Contents().size(), c.bytes);
        CGridSection back(100);
        ASSERT_TRUE(back.ReadFromStream(stream));
        EXPECT_EQ(back.GetPosition(), 4);
        EXPECT_EQ(back.kind, c.kind);
        // For kind 1 the record drops the angle, so it is 0 here and 8 in the source. The two
        // still compare equal, because IsEqual leaves a rectangle's angle out.
        EXPECT_TRUE(back.IsEqual(*source));
    }
    // A rectangle keeps A and B only: its angle is lost.
    const auto rect = Section(CGridSection::kRect, 1);
    TestStream stream;
    rect->WriteToStream(stream);
    stream.Rewind();
    CGridSection back;
    ASSERT_TRUE(back.ReadFromStream(stream));
    EXPECT_EQ(back.data[CGridSection::A], 9.0f);
    EXPECT_EQ(back.data[CGridSection::ANGLE], 0.0f);

    TestStream cut;
    cut.PutInt(1);
    cut.PutInt(0);
    cut.PutFloat(1.0f);
    cut.Rewind();
    EXPECT_FALSE(back.ReadFromStream(cut));
}

TEST(GridSection, TextLinesOfEveryKind)
{
    struct Case {
        std::int32_t kind;
        const char* text;
    };
    const Case cases[] = {
        {0, "*Стержень, заданный инерционными характеристиками\nSECTYPE,2,BEAM,ASEC\n"
            "SECDATA,2, .2000E+01, .3000E+01, .4000E+01, .5000E+01, .6000E+01, .7000E+01, .8000E+01\n"},
        {1, "*Стержень прямоугольного сечения\nSECTYPE,2,BEAM,RECT\nSECDATA,2, .9000E+01, .1000E+02, .8000E+01\n"},
        {2, "*Cтержень кольцtвого сечения\nSECTYPE,2,BEAM,CTUBE\nSECDATA,2,   11.0000,   12.0000\n"},
        {3, "*Стержень круглого сечения\nSECTYPE,2,BEAM,CSOLID\nSECDATA,2, .1100E+02\n"},
        {100, "SECTYPE,2,SHELL\nSECDATA,2,1\n"},
        {5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TestStream stream;
        Section(c.kind, 2)->WriteTextLines(stream);
        EXPECT_TEXT_EQ(c.text, stream.Contents());
    }
}

TEST(GridSection, TextLinesReadBackThroughSecData)
{
    for (std::int32_t kind : {0, 1, 2, 3, 100}) {
        SCOPED_TRACE(kind);
        const auto source = Section(kind, 3);
        TestStream stream;
        source->WriteTextLines(stream);
        const std::string text = stream.Contents();
        const std::size_t at = text.find("SECDATA");
        ASSERT_NE(at, std::string::npos);
        CGridSection back(kind);
        // The SECDATA line does not name the kind, so the section must be built with it first.
        // Only that line is passed, cut off before its newline.
        back.ParseSecData(text.substr(at, text.find('\n', at) - at).c_str());
        EXPECT_TRUE(back.IsEqual(*source));
        EXPECT_EQ(back.data[CGridSection::ANGLE], kind <= 1 ? 8.0f : 0.0f); // a rectangle keeps its angle here
    }
}

TEST(GridSection, SecDataLinesFillTheWordsOfTheKind)
{
    CGridSection rect(CGridSection::kRect);
    rect.ParseSecData("SECDATA,1, .9000E+01,10, .8000E+01");
    EXPECT_EQ(rect.data[CGridSection::A], 9.0f);
    EXPECT_EQ(rect.data[CGridSection::B], 10.0f);
    EXPECT_EQ(rect.data[CGridSection::ANGLE], 8.0f); // the text form keeps the angle

    CGridSection asec(CGridSection::kAsec);
    asec.data[CGridSection::KY] = 5.0f;
    // The 3 is the section number, not a value. The text x reads as 0, and absent fields also
    // overwrite what was there, so KY goes from 5 to 0.
    asec.ParseSecData("SECDATA,3,1.5,x");
    EXPECT_EQ(asec.data[CGridSection::F], 1.5f);
    EXPECT_EQ(asec.data[CGridSection::JX], 0.0f);
    EXPECT_EQ(asec.data[CGridSection::KY], 0.0f); // missing values read as 0

    CGridSection shell;
    shell.ParseSecData("SECDATA,1,2.5E-1");
    EXPECT_EQ(shell.GetThickness(), 0.25f);
}

TEST(GridSection, ValuesByNameAssignAndComparison)
{
    CGridSection tube(CGridSection::kTube);
    EXPECT_TRUE(tube.SetValueByName("r", 50.0f));
    EXPECT_TRUE(tube.SetValueByName("S", 4.0f));
    EXPECT_TRUE(tube.SetValueByName("thick", 1.0f));
    EXPECT_FALSE(tube.SetValueByName("TYPE", 1.0f));
    EXPECT_FALSE(tube.SetValueByName("?", 1.0f));
    EXPECT_FALSE(tube.SetValueByName("WIDTH", 1.0f));
    EXPECT_EQ(tube.data[CGridSection::R], 50.0f);
    EXPECT_EQ(tube.data[CGridSection::S], 4.0f);

    CGridSection copy(CGridSection::kShell);
    copy.SetPosition(7);
    // Assign takes over kind and words, but a section that already has a number keeps it: 7 stays
    // here. The unnumbered one below takes 7 from its source.
    copy.Assign(tube);
    EXPECT_EQ(copy.GetPosition(), 7);
    EXPECT_EQ(copy.kind, CGridSection::kTube);
    EXPECT_TRUE(copy.IsEqual(tube));
    copy.data[CGridSection::F] = 3.0f; // not a tube's word
    EXPECT_TRUE(copy.IsEqual(tube));
    copy.data[CGridSection::S] = 5.0f;
    EXPECT_TRUE(copy.IsDifferent(tube));

    CGridSection unnumbered;
    unnumbered.Assign(copy);
    EXPECT_EQ(unnumbered.GetPosition(), 7);
    CGridSection other(9);
    // The words compared are those of the section the call is made on, here of kind 9, so a
    // difference in kind alone does not make two sections unequal.
    EXPECT_TRUE(other.IsEqual(tube)); // a kind without words
}
} // namespace
