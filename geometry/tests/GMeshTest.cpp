/*
 * Checks the two ways a GMesh is filled, from an MSH text file and from a binary stream, together
 * with the look-ups on the result. Text goes through the fixture, which writes it to a temporary
 * folder and loads it from there. Malformed text raises CTextError, while a missing file or a bad
 * stream returns false. After malformed text or a bad stream the mesh must still hold what it held
 * before.
 */
#include "GMesh.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Cp1251Assert.h"
#include "GeometryTestFiles.h"
#include "TextError.h"

namespace {

const std::string TwoNodes = "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n2\n1 0 0 0\n2 1 0 0\n$EndNodes\n";

class GMeshTest : public testing::Test {
protected:
    // A mesh of the file's text; the mesh already holds one node, which a
    // refused file must leave in place.
    bool Load(const std::string& text)
    {
        m_Folder.Write("mesh.msh", text);
        return m_Mesh.LoadMshFile(m_Folder.File("mesh.msh"));
    }
    // Number 99 marks the earlier content: a successful load replaces this node, a refused one
    // must leave it.
    void SetUp() override { m_Mesh.MeshNodes.push_back({9.0f, 9.0f, 9.0f, 99}); }

    TTempFolder m_Folder;
    GMesh m_Mesh;
};

} // namespace

TEST_F(GMeshTest, NodesSectionReads)
{
    ASSERT_TRUE(Load(TwoNodes));
    ASSERT_EQ(2, m_Mesh.GetNodeCount());
    EXPECT_EQ(1, m_Mesh.MeshNodes[0].Number);
    EXPECT_EQ(2, m_Mesh.MeshNodes[1].Number);
    EXPECT_EQ(1.0f, m_Mesh.MeshNodes[1].x);
    EXPECT_EQ(0, m_Mesh.GetElementCount());
    EXPECT_FALSE(m_Mesh.HasMesh());
    // FindNodeAt returns an index and has a tolerance: 0.00005 off is found, 0.001 off gives -1.
    // FindNode goes by the number in the file, so node 2 is the entry at index 1.
    EXPECT_EQ(1, m_Mesh.FindNodeAt(CVector3D(1.00005f, 0, 0)));
    EXPECT_EQ(-1, m_Mesh.FindNodeAt(CVector3D(1.001f, 0, 0)));
    EXPECT_EQ(&m_Mesh.MeshNodes[1], m_Mesh.FindNode(2));
    EXPECT_EQ(nullptr, m_Mesh.FindNode(3));
    EXPECT_FALSE(m_Mesh.LoadMshFile(m_Folder.File("missing.msh")));
}

TEST_F(GMeshTest, KeywordsInAnyCaseAndElementsWithTags)
{
    // An element line holds number, type, tag count, tags and then nodes. "5 2 2 0 1 1 2 3" is
    // element 5 of type 2 with tags 0 and 1 and nodes 1, 2, 3; "6 15 4 7 8 9 10 2" has four tags,
    // which leaves the single node 2.
    const std::string text = "$meshformat\n2.2 0 8\n$ENDMESHFORMAT\n$NoDeS\n3\n1 0 0 0\n2 1.5e0 0 0\n"
                             "3 0 -2.25 1E-1\n$EndNodes\n$Elements\n2\n5 2 2 0 1 1 2 3\n"
                             "6 15 4 7 8 9 10 2\n$EndElements\n";
    ASSERT_TRUE(Load(text));
    ASSERT_EQ(3, m_Mesh.GetNodeCount());
    EXPECT_EQ(1.5f, m_Mesh.MeshNodes[1].x);
    EXPECT_EQ(-2.25f, m_Mesh.MeshNodes[2].y);
    EXPECT_EQ(0.1f, m_Mesh.MeshNodes[2].z);
    ASSERT_EQ(2, m_Mesh.GetElementCount());
    const TGMeshElement& e = m_Mesh.Elements[0];
    EXPECT_EQ(5, e.Number);
    EXPECT_EQ(2, e.Type);
    ASSERT_EQ(2, e.TagCount);
    EXPECT_EQ(0, e.Tags[0]);
    EXPECT_EQ(1, e.Tags[1]);
    ASSERT_EQ(3, e.NodeCount);
    EXPECT_EQ(3, e.Nodes[2]);
    EXPECT_EQ(4, m_Mesh.Elements[1].TagCount);
    EXPECT_EQ(1, m_Mesh.Elements[1].NodeCount);
    EXPECT_TRUE(m_Mesh.HasMesh());

    TElementList<const TGMeshElement> around;
    // Node 2 belongs to both elements. IndexInElement gives its place in the node list, 1 within
    // (1, 2, 3), and -1 for a node the element lacks.
    EXPECT_EQ(2, m_Mesh.CollectElementsOfNode(m_Mesh.MeshNodes[1], around));
    EXPECT_EQ(1, GMesh::IndexInElement(e, m_Mesh.MeshNodes[1]));
    EXPECT_EQ(-1, GMesh::IndexInElement(m_Mesh.Elements[1], m_Mesh.MeshNodes[0]));
}

TEST_F(GMeshTest, MalformedFilesAreRefusedAndTheMeshKept)
{
    const std::string head = "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n";
    struct Case {
        const char* what;
        std::string text;
        const char* message; // null: a clear text naming the file
    } cases[] = {
        {"cut after the nodes keyword", head + "$Nodes\n", "Неожиданный конец файла"},
        {"cut inside the nodes", head + "$Nodes\n2\n1 0 0 0\n", "Неожиданный конец файла"},
        {"cut after the format keyword", "$MeshFormat\n", "Неожиданный конец файла"},
        {"negative node count", head + "$Nodes\n-1\n$EndNodes\n", nullptr},
        {"node count beyond the file", head + "$Nodes\n100000000\n1 0 0 0\n", nullptr},
        {"element count beyond the file", head + "$Elements\n50\n1 2 0 1 2 3\n", nullptr},
        {"five tags", head + "$Elements\n1\n1 2 5 1 1 1 1 1 1 2 3\n$EndElements\n", nullptr},
        {"negative tags", head + "$Elements\n1\n1 2 -3 1 2 3\n$EndElements\n", nullptr},
        {"21 nodes", head + "$Elements\n1\n1 2 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21\n$EndElements\n",
         nullptr},
    };
    // The rows share one mesh, so each refusal must leave it intact for the next row.
    for (const Case& c : cases) {
        bool thrown = false;
        try {
            // The result is dropped on purpose: a refusal has to arrive as an exception, and a
            // plain false leaves thrown unset and fails the row.
            Load(c.text);
        } catch (const CTextError& e) {
            thrown = true;
            if (c.message)
                EXPECT_TEXT_EQ(c.message, e.Text()) << c.what;
            else
                EXPECT_NE(std::string::npos, e.Text().find("mesh.msh")) << c.what << ": " << e.Text();
        }
        EXPECT_TRUE(thrown) << c.what;
        // ASSERT rather than EXPECT, because the next line reads element 0.
        ASSERT_EQ(1, m_Mesh.GetNodeCount()) << c.what;
        EXPECT_EQ(99, m_Mesh.MeshNodes[0].Number) << c.what;
    }
}

TEST_F(GMeshTest, BinaryFormReadsBack)
{
    ASSERT_TRUE(Load("$Nodes\n3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n$EndNodes\n$Elements\n2\n7 2 2 0 1 1 2 3\n"
                     "8 1 0 2 3\n$EndElements\n"));
    m_Mesh.HeaderWord1 = 5;
    m_Mesh.HeaderFlag = true;
    m_Mesh.HeaderWord2 = 6;
    TTempStream stream;
    m_Mesh.WriteToStream(stream.Get(), 0);
    // The sum is 97. A node takes 12 bytes, its three coordinates, so its number is not stored. An
    // element takes 12 bytes plus 4 for each node, which leaves no room for tags.
    EXPECT_EQ(4 + 1 + 4 + 4 + 3 * 12 + 4 + (12 + 12) + (12 + 8), stream.Position());
    const std::vector<std::uint8_t> bytes = stream.Bytes();
    GMesh read;
    ASSERT_TRUE(read.ReadFromStream(stream.Get(), 0));
    EXPECT_EQ(5, read.HeaderWord1);
    EXPECT_TRUE(read.HeaderFlag);
    EXPECT_EQ(6, read.HeaderWord2);
    ASSERT_EQ(3, read.GetNodeCount());
    // Numbers are given again by position on reading: index 2 becomes node 3.
    EXPECT_EQ(3, read.MeshNodes[2].Number);
    EXPECT_EQ(1.0f, read.MeshNodes[2].y);
    ASSERT_EQ(2, read.GetElementCount());
    EXPECT_EQ(8, read.Elements[1].Number);
    EXPECT_EQ(1, read.Elements[1].Type);
    ASSERT_EQ(2, read.Elements[1].NodeCount);
    EXPECT_EQ(3, read.Elements[1].Nodes[1]);
    // The text gave this element two tags; the binary form drops them.
    EXPECT_EQ(0, read.Elements[0].TagCount);

    TTempStream again;
    read.WriteToStream(again.Get(), 0);
    EXPECT_EQ(bytes, again.Bytes());

    // Cut anywhere, or with counts it cannot hold: refused, the mesh kept.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        TTempStream cut(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + n));
        EXPECT_FALSE(read.ReadFromStream(cut.Get(), 0)) << n;
        EXPECT_EQ(3, read.GetNodeCount());
    }
    // Offset 9 is the node count, 49 the element count and 61 the first element's node count. The
    // large values also test the size arithmetic: 1 << 30 nodes of 12 bytes make 3 * 2^32 bytes,
    // which is zero when cut to 32 bits.
    struct Patch {
        std::size_t at;
        std::int32_t value;
    } patches[] = {{9, -1}, {9, 1 << 30}, {9 + 4 + 36, 1 << 29}, {9 + 4 + 36 + 4 + 8, 21}, {9 + 4 + 36 + 4 + 8, -2}};
    for (const Patch& p : patches) {
        std::vector<std::uint8_t> bad = bytes;
        std::memcpy(&bad[p.at], &p.value, 4);
        TTempStream stream2(bad);
        EXPECT_FALSE(read.ReadFromStream(stream2.Get(), 0)) << p.at << " " << p.value;
        EXPECT_EQ(2, read.GetElementCount());
    }
}
