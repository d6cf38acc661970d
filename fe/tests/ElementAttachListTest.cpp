#include <gtest/gtest.h>

#include <string>

#include "ElementAttachList.h"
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
    link->dofMask = 101;
    link->secondOffset = CVector3D(0.0f, 0.0f, -1.0f);
    list.GetOrAddLink(5)->further[1] = 3.0f;
    TestStream stream;
    list.WriteToStream(stream);
    const std::string bytes = stream.Contents();
    EXPECT_EQ(bytes.size(), 4u + 2u * 76u);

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
    EXPECT_EQ(list.CountSideWinklerFaces(), 2);
    EXPECT_EQ(list.CountEndWinklerFaces(), 2);

    TestStream side;
    list.WriteSideWinklerFaces(side);
    EXPECT_EQ(side.Contents(), "  .100E+04   .000E+00   .200E+01  -.100E+01\n    7"
                               "  .100E+04   .000E+00  -.200E+01   .100E+01\n    7\n");
    TestStream end;
    list.WriteEndWinklerFaces(end);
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
    EXPECT_EQ(list.CountEndWinklerFaces(), 1);
}
} // namespace
