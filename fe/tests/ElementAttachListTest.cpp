#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "BeamFE.h"
#include "ElementAttachList.h"
#include "GridModel.h"
#include "IPFE.h"
#include "TestStreams.h"

namespace {
TEST(ElementAttachList, LinksRoundTripAndABadRecordEmptiesTheList)
{
    CElementAttachList list;
    CElementLink* link = list.GetOrAddLink(2);
    EXPECT_EQ(list.GetOrAddLink(2), link);
    EXPECT_EQ(link->stiffnesses[0], FLT_MAX);
    link->flags = 2;
    link->tensDigit = 4;
    link->unitsDigit = 5;
    link->dofMask = 101;
    link->firstOffset = CVector3D(1.0f, 2.0f, 3.0f);
    link->secondOffset = CVector3D(0.0f, 0.0f, -1.0f);
    link->further[0] = 7.0f;
    link->further[1] = 8.0f;
    link->stiffnesses[0] = 12.0f;
    list.GetOrAddLink(5)->further[1] = 3.0f;
    TestStream stream;
    list.WriteToStream(stream);
    const std::string bytes = stream.Contents();
    EXPECT_EQ(bytes.size(), 4u + 2u * 76u);
    // The first record's words, each at its place after the count.
    auto word = [&](std::size_t at) { return ValueAt<std::int32_t>(bytes, 4 + at); };
    auto real = [&](std::size_t at) { return ValueAt<float>(bytes, 4 + at); };
    EXPECT_EQ(word(0), 2);
    EXPECT_EQ(word(4), 4);
    EXPECT_EQ(word(8), 5);
    EXPECT_EQ(word(12), 2);
    const float reals[8] = {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, -1.0f, 7.0f, 8.0f};
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_EQ(real(16 + 4 * k), reals[k]) << k;
    EXPECT_EQ(word(48), 101);
    EXPECT_EQ(real(52), 12.0f);
    EXPECT_EQ(real(56), FLT_MAX);

    CElementAttachList back;
    ASSERT_TRUE(back.ReadFromStream(stream));
    ASSERT_EQ(back.GetCount(), 2);
    auto* first = dynamic_cast<CElementLink*>(back.FindRecord(2));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->dofMask, 101);
    EXPECT_EQ(first->secondOffset, CVector3D(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(dynamic_cast<CElementLink*>(back.FindRecord(5))->further[1], 3.0f);

    TestStream cut;
    std::fwrite(bytes.data(), 1, bytes.size() - 1, cut);
    cut.Rewind();
    CElementAttachList failed;
    EXPECT_FALSE(failed.ReadFromStream(cut));
    EXPECT_EQ(failed.GetCount(), 0);

    CElementAttachList copy;
    copy.GetOrAddLink(9);
    copy.CopyLinks(back);
    EXPECT_EQ(copy.FindRecord(9), nullptr);
    EXPECT_EQ(dynamic_cast<CElementLink*>(copy.FindRecord(2))->flags, 2);
}

TEST(ElementAttachList, WinklerFacesCountAndWriteTheirTableRows)
{
    CIPFE_8_6 element;
    element.SetPosition(7);
    CElementAttachList list(&element);
    for (int key : {1, 2, 3, 7}) {
        CWinklerFace* face = list.GetOrAddWinklerFace(key);
        face->values[0] = 1000.0f;
        face->values[2] = 2.0f;
        face->flag = key == 2 ? 1 : 0;
    }
    int sides = 0, ends = 0;
    list.CountWinklerFaces(sides, ends);
    EXPECT_EQ(sides, 2);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(list.CountSideFaces(), 2);
    EXPECT_EQ(list.CountEndFaces(), 2);

    TestStream side;
    list.WriteSideFaceLines(side);
    EXPECT_EQ(side.Contents(), "  .100E+04   .000E+00   .200E+01  -.100E+01\n    7"
                               "  .100E+04   .000E+00  -.200E+01   .100E+01\n    7\n");
    TestStream end;
    list.WriteEndFaceLines(end);
    EXPECT_EQ(end.Contents(), "  .100E+04   .000E+00   .200E+01\n    7    1\n"
                              "  .100E+04   .000E+00   .200E+01\n");

    for (int version : {201504, 201505}) {
        TestStream stream;
        list.WriteWinklerFaces(stream, version);
        EXPECT_EQ(stream.Contents().size(), 4u + 4u * (version > 201504 ? 20u : 16u));
        CElementAttachList back(&element);
        ASSERT_TRUE(back.ReadWinklerFaces(stream, version));
        ASSERT_EQ(back.GetCount(), 4);
        EXPECT_EQ(back.GetOrAddWinklerFace(2)->flag, version > 201504 ? 1 : 0);
    }
    list.RemoveWinklerFace(3);
    list.RemoveWinklerFace(3);
    EXPECT_EQ(list.CountEndFaces(), 1);
}

// The stored order of a face: count, the three values, the key, then the
// flag from 201505 on.
TEST(ElementAttachList, WinklerFaceBytes)
{
    CElementAttachList list;
    CWinklerFace* face = list.GetOrAddWinklerFace(4);
    face->values[0] = 1.0f;
    face->values[1] = 2.0f;
    face->values[2] = 3.0f;
    face->flag = 1;
    const auto word = [](auto value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    const std::string values = word(1.0f) + word(2.0f) + word(3.0f);
    for (int version : {201504, 201505}) {
        TestStream stream;
        list.WriteWinklerFaces(stream, version);
        EXPECT_EQ(stream.Contents(), word(std::int32_t{1}) + values + word(std::int32_t{4}) +
                                         (version > 201504 ? word(std::int32_t{1}) : std::string()))
            << version;
    }
}

// Side faces break their line before the 17th record of the element; a
// copy takes values and flags by key and drops what the target held.
TEST(ElementAttachList, SideFaceLinesBreakAfterSixteenAndCopiesKeepFlags)
{
    CIPFE_8_6 element;
    element.SetPosition(3);
    CElementAttachList list(&element);
    for (int i = 0; i < 17; ++i)
        list.records.Append(new CWinklerFace(i % 2 + 1));
    TestStream stream;
    list.WriteSideFaceLines(stream);
    const std::string record1 = "  .000E+00   .000E+00   .000E+00  -.100E+01\n    3";
    const std::string record2 = "  .000E+00   .000E+00   .000E+00   .100E+01\n    3";
    std::string expected;
    for (int i = 0; i < 17; ++i)
        expected += (i == 16 ? "\n" : "") + (i % 2 == 0 ? record1 : record2);
    EXPECT_EQ(expected + "\n", stream.Contents());

    CElementAttachList source(&element);
    CWinklerFace* face = source.GetOrAddWinklerFace(1);
    face->values[2] = 3.0f;
    face->flag = 1;
    source.GetOrAddWinklerFace(4)->values[0] = 2.0f;
    CElementAttachList copy(&element);
    copy.GetOrAddWinklerFace(5);
    copy.CopyWinklerFaces(source);
    EXPECT_EQ(nullptr, copy.FindRecord(5));
    ASSERT_NE(nullptr, copy.FindRecord(1));
    EXPECT_EQ(1, dynamic_cast<CWinklerFace*>(copy.FindRecord(1))->flag);
    EXPECT_EQ(2.0f, dynamic_cast<CWinklerFace*>(copy.FindRecord(4))->values[0]);
    TestStream lines;
    copy.WriteSideFaceLines(lines);
    EXPECT_EQ("  .000E+00   .000E+00  -.300E+01  -.100E+01\n    3\n", lines.Contents());
}

TEST(ElementLink, CodesFromFlagsAndDigits)
{
    struct Case {
        std::int32_t flags;
        int tens, units;
        std::int32_t code;
    };
    for (const Case& c : {Case{0, 0, 0, 100}, Case{1, 0, 0, 100}, Case{2, 0, 0, 2000}, Case{3, 0, 0, 1100},
                          Case{1, 4, 2, 142}, Case{2, 1, 0, 2010}}) {
        CElementLink link(1, c.flags);
        link.tensDigit = c.tens;
        link.unitsDigit = c.units;
        EXPECT_EQ(link.GetCode(), c.code) << c.flags;
    }
    CElementLink link;
    link.SetFlags(2);
    link.AddFlags(1);
    EXPECT_TRUE(link.HasFlags(1));
    EXPECT_TRUE(link.HasFlags(3));
    EXPECT_FALSE(CElementLink(1, 2).HasFlags(1));
    EXPECT_EQ(CElementLink(1, 2).stiffnesses[5], 0.0f);
}

TEST(ElementLink, DecodeCodeSetsFlagsByHundredsAndThousands)
{
    struct Case {
        std::int32_t code;
        std::uint8_t flags;
        std::int32_t answer;
    };
    for (const Case& c : {Case{100, 1, 0}, Case{2000, 2, 2000}, Case{1100, 3, 1000}, Case{12142, 3, 2000},
                          Case{42, 0, 0}, Case{-1100, 3, -1000}, Case{10005, 0, 0}}) {
        std::uint8_t flags = 0;
        EXPECT_EQ(CElementLink::DecodeCode(flags, c.code), c.answer) << c.code;
        EXPECT_EQ(flags, c.flags) << c.code;
    }
    std::uint8_t kept = 4;
    CElementLink::DecodeCode(kept, 100);
    EXPECT_EQ(kept, 5);
}

TEST(ElementLink, DofMaskDigits)
{
    CElementLink link;
    link.dofMask = 100010;
    const bool expected[6] = {true, false, false, false, true, false};
    for (int dof = 1; dof <= 6; ++dof)
        EXPECT_EQ(link.IsDofLinked(dof), expected[dof - 1]) << dof;
    link.dofMask = 123456;
    for (int dof = 1; dof <= 6; ++dof)
        EXPECT_TRUE(link.IsDofLinked(dof)) << dof;
    EXPECT_FALSE(link.IsDofLinked(0));
    EXPECT_FALSE(link.IsDofLinked(7));
    link.dofMask = -1;
    EXPECT_TRUE(link.IsDofLinked(6));
    EXPECT_FALSE(link.IsDofLinked(5));
}

// An element whose second local node lies at x = 4.
struct LinkedBeam {
    LinkedBeam()
    {
        model.GetOrCreateNode(1);
        model.GetOrCreateNode(2)->SetCoords(4.0f, 1.0f, 2.0f);
        auto* beam = new CBeamFE;
        beam->nodeNumbers = {1, 2};
        model.AddElement(beam);
        element = beam;
        element->SetPosition(12);
    }
    CGridModel model;
    CBaseFE* element;
};

TEST(ElementAttachList, LinkLinesOffsetFromTheNodesPositions)
{
    LinkedBeam beam;
    CElementAttachList list(beam.element);
    EXPECT_TRUE(list.ParseLinkLine("2,X,10,12"));
    const auto* link = dynamic_cast<CElementLink*>(list.FindRecord(2));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->firstOffset.x, 6.0f);
    EXPECT_EQ(link->secondOffset.x, 12.0f);

    beam.model.GetNode(2)->SetAltCoords(5.0f, 0.0f, 0.0f);
    EXPECT_TRUE(list.ParseLinkLine("2,X,10,12"));
    EXPECT_EQ(link->secondOffset.x, 7.0f);
    EXPECT_TRUE(list.ParseLinkLine("2,Z,3,4"));
    EXPECT_EQ(link->firstOffset.z, 1.0f);
    EXPECT_TRUE(list.ParseLinkLine("2,DY,3,4"));
    EXPECT_EQ(link->firstOffset.y, 3.0f);
    EXPECT_EQ(link->secondOffset.y, 4.0f);
    EXPECT_EQ(link->flags, 0);
    EXPECT_TRUE(list.ParseLinkLine("2,RIGID"));
    EXPECT_TRUE(list.ParseLinkLine("2,STIFF4,2.5E3"));
    EXPECT_EQ(link->flags, 3);
    EXPECT_EQ(link->stiffnesses[3], 2500.0f);
    EXPECT_EQ(link->stiffnesses[2], FLT_MAX);
    EXPECT_TRUE(list.ParseLinkLine("2,SPRING,1"));
    EXPECT_TRUE(list.ParseLinkLine("2,H"));
    EXPECT_EQ(list.GetCount(), 1);

    // A local number that names no node changes nothing.
    EXPECT_FALSE(list.ParseLinkLine("3,RIGID"));
    EXPECT_FALSE(list.ParseLinkLine("0,RIGID"));
    EXPECT_FALSE(list.ParseLinkLine(""));
    EXPECT_EQ(list.GetCount(), 1);
    CElementAttachList orphan;
    EXPECT_FALSE(orphan.ParseLinkLine("1,RIGID"));
}

TEST(ElementAttachList, SolverLinesByLinkKind)
{
    LinkedBeam beam;
    CElementAttachList list(beam.element);
    CElementLink* rigid = list.GetOrAddLink(1);
    rigid->SetFlags(1);
    rigid->firstOffset = CVector3D(1.5f, 0.0f, -2.0f);
    CElementLink* elastic = list.GetOrAddLink(2);
    elastic->SetFlags(2);
    elastic->dofMask = 100010;
    CElementLink* both = list.GetOrAddLink(3);
    both->SetFlags(3);
    both->dofMask = 1;
    both->further[1] = 0.25f;
    TestStream stream;
    list.WriteSolverLines(stream);
    const std::string zeros8 = "   0.00000   0.00000   0.00000   0.00000   0.00000";
    const std::string free6 = "  .340E+39  .340E+39  .340E+39  .340E+39  .340E+39  .340E+39";
    EXPECT_EQ(stream.Contents(), "   12\n    1  100    1\n"
                                 "123456    1.50000   0.00000  -2.00000" + zeros8 + "\n"
                                 "   12\n    1 12000    2\n"
                                 "    100010" + free6 + "\n"
                                 "   12\n    1 11100    3\n"
                                 "123456    0.00000   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000   0.25000\n"
                                 "         1" + free6 + "\n");
}
} // namespace
