// The mesh part of the geometric model: the Gmsh MSH 2 text reader, the
// binary form and the lookups.
#include "GMesh.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "CaseTables.h"
#include "CodeTables.h"
#include "Cp1251.h"
#include "FileBlocks.h"
#include "TextError.h"
#include "TextFields.h"
#include "TextTools.h"

// Keeps a mesh as two flat vectors of node and element records, fills them from a text or binary
// source, and answers lookups by scanning them. Elements refer to nodes by Number, not by vector
// index. The text loader and the binary reader both build new vectors in locals and move them into
// the members as their last step, so refused input leaves the mesh as it was. The pointers the
// lookups give out lead into these vectors and stop being valid once the mesh is cleared, reloaded
// or destroyed.
void GMesh::Clear()
{
    MeshNodes.clear();
    // Clearing alone keeps the capacity; this asks the vector to give the memory back as well.
    MeshNodes.shrink_to_fit();
    Elements.clear();
    Elements.shrink_to_fit();
}

TGObject* GMesh::CreateNew() const
{
    return new GMesh();
}

TGObject* GMesh::Clone() const
{
    GMesh* mesh = new GMesh();
    mesh->CopyMeshFrom(*this);
    return mesh;
}

void GMesh::CopyMeshFrom(const GMesh& other)
{
    HeaderWord1 = other.HeaderWord1;
    HeaderFlag = other.HeaderFlag;
    HeaderWord2 = other.HeaderWord2;
    MeshNodes = other.MeshNodes;
    Elements = other.Elements;
}

namespace {

// The names are in upper case because ReadLine converts each line before it is looked up.
// LoadMshFile acts on codes 1, 5 and 7 and passes over the rest.
const TNameCodeEntry MshKeywords[] = {
    {"$MESHFORMAT", 1}, {"$ENDMESHFORMAT", 2}, {"$ENTITIES", 3}, {"$ENDENTITIES", 4}, {"$NODES", 5},
    {"$ENDNODES", 6},   {"$ELEMENTS", 7},      {"$ENDELEMENTS", 8}, {nullptr, 0},
};

// Lines are read in pieces of at most this many characters.
constexpr int MshLineLength = 153;
// The shortest node line ("1 0 0 0") and element line ("1 2 0").
constexpr std::int64_t MshNodeLineMin = 7;
constexpr std::int64_t MshElementLineMin = 5;

// unique_ptr does not call its deleter for a null pointer, so a failed fopen never reaches fclose.
struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Holds the current line and the parsing helpers for one file. The file and the path are borrowed,
// the path by reference, so both must outlive the reader.
class TMshReader {
public:
    TMshReader(std::FILE* file, const std::string& path) : m_File(file), m_Path(path) {}

    // False at the end of the file.
    bool ReadLine()
    {
        if (!std::fgets(m_Line, sizeof m_Line, m_File))
            return false;
        // Keywords then match in any letter case. Numbers do not suffer: from_chars takes the
        // exponent as E or e.
        StrToUpper(m_Line);
        TrimSpaces(m_Line);
        return true;
    }
    void RequireLine()
    {
        if (!ReadLine())
            ThrowText("Неожиданный конец файла");
    }
    const char* Line() const { return m_Line; }

    // A count line: not negative and small enough for the rest of the file.
    std::int64_t ReadCount(std::int64_t lineMin, const char* what)
    {
        RequireLine();
        // A line without a leading number gives 0, which makes an empty section.
        const long long count = std::atoll(m_Line);
        const std::int64_t remaining = GetStreamRemaining(m_File);
        // Checked before the caller sizes its vector by the count. With 70 bytes left and lines of
        // at least 7, 70 / 7 + 1 = 11 nodes pass and 12 are refused. A negative remainder switches
        // the size test off.
        if (count < 0 || (remaining >= 0 && count > remaining / lineMin + 1))
            ThrowText(std::string("Неверное число ") + what + " в файле " + m_Path);
        return count;
    }

    bool NextToken(int& position, std::string& token) const
    {
        return GetNextToken(m_Line, &position, " ", token);
    }

    [[noreturn]] void Refuse(const char* what) const
    {
        ThrowText(std::string("Элемент с ") + what + " в файле " + m_Path);
    }

private:
    std::FILE* m_File;
    const std::string& m_Path;
    char m_Line[MshLineLength + 1] = {};
};

// The leading decimal number of a token, 0 when it has none; '.' is the
// decimal point whatever the locale.
double ParseDecimal(const std::string& token)
{
    const char* first = token.c_str();
    // from_chars does not accept a leading plus sign, so "+1.5" has to lose it first.
    if (*first == '+')
        ++first;
    // from_chars leaves the value alone on failure, so this 0 is the result for text without a
    // number and also for one out of range.
    double value = 0.0;
    std::from_chars(first, token.c_str() + token.size(), value);
    return value;
}

std::int32_t ParseInteger(const std::string& token)
{
    return std::int32_t(std::atol(token.c_str()));
}

void ReadNodes(TMshReader& reader, std::vector<TGMeshNode>& nodes)
{
    const std::int64_t count = reader.ReadCount(MshNodeLineMin, "узлов");
    // Replaces what the vector held, so a second node section in a file supersedes the first one.
    nodes.assign(std::size_t(count), TGMeshNode());
    std::string token;
    for (TGMeshNode& node : nodes) {
        reader.RequireLine();
        int position = 0;
        float* coordinates[3] = {&node.x, &node.y, &node.z};
        if (reader.NextToken(position, token))
            node.Number = ParseInteger(token);
        // A coordinate missing from a short line stays 0, and tokens after the third coordinate
        // are ignored. "7 1.5 0 2" becomes node 7 at (1.5, 0, 2).
        for (float* c : coordinates)
            if (reader.NextToken(position, token))
                *c = float(ParseDecimal(token));
    }
}

void ReadElements(TMshReader& reader, std::vector<TGMeshElement>& elements)
{
    const std::int64_t count = reader.ReadCount(MshElementLineMin, "элементов");
    elements.assign(std::size_t(count), TGMeshElement());
    std::string token;
    for (TGMeshElement& element : elements) {
        reader.RequireLine();
        int position = 0;
        if (reader.NextToken(position, token))
            element.Number = ParseInteger(token);
        if (reader.NextToken(position, token))
            element.Type = ParseInteger(token);
        std::int32_t tags = 0;
        if (reader.NextToken(position, token))
            tags = ParseInteger(token);
        // Must come before the tag loop, which writes into a fixed array of GMeshMaxElementTags
        // entries.
        if (tags < 0 || tags > GMeshMaxElementTags)
            reader.Refuse("числом меток не от 0 до 4");
        // TagCount grows with the tags actually found, so it ends below the announced number when
        // the line is short.
        for (std::int32_t i = 0; i < tags; ++i)
            if (reader.NextToken(position, token))
                element.Tags[element.TagCount++] = ParseInteger(token);
        // Whatever follows the tags is a node number; the element type is not consulted for the
        // count. "1 2 2 0 1 5 6 7" gives element 1 of type 2, tags 0 and 1, nodes 5, 6 and 7.
        while (reader.NextToken(position, token)) {
            if (element.NodeCount == GMeshMaxElementNodes)
                reader.Refuse("более чем 20 узлами");
            element.Nodes[element.NodeCount++] = ParseInteger(token);
        }
    }
}

} // namespace

bool GMesh::LoadMshFile(const std::string& path)
{
    std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(Cp1251ToUtf8(path).c_str(), "r"));
    if (!file)
        return false;
    TMshReader reader(file.get(), path);
    // Starting from copies means that a file without a node or element section keeps the present
    // records of that kind.
    std::vector<TGMeshNode> nodes = MeshNodes;
    std::vector<TGMeshElement> elements = Elements;
    while (reader.ReadLine()) {
        switch (FindCodeByName(reader.Line(), MshKeywords)) {
        case 1:
            // Steps over the line after the format keyword; its content is not used.
            reader.RequireLine();
            break;
        case 5:
            // Consumes exactly the announced number of lines, so the closing keyword comes back to
            // this loop and falls to the default case.
            ReadNodes(reader, nodes);
            break;
        case 7:
            ReadElements(reader, elements);
            break;
        default:
            break;
        }
    }
    MeshNodes = std::move(nodes);
    Elements = std::move(elements);
    return true;
}

// Node numbers and element tags are not part of this form. Field order and widths must stay in
// step with ReadFromStream.
void GMesh::WriteToStream(std::FILE* stream, std::int32_t) const
{
    WriteStreamValue(stream, HeaderWord1);
    // Written as one byte of 0 or 1, so the layout does not depend on how bool is stored.
    const std::uint8_t flag = HeaderFlag ? 1 : 0;
    WriteStreamValue(stream, flag);
    WriteStreamValue(stream, HeaderWord2);
    const std::int32_t nodeCount = GetNodeCount();
    WriteStreamValue(stream, nodeCount);
    for (const TGMeshNode& node : MeshNodes) {
        WriteStreamValue(stream, node.x);
        WriteStreamValue(stream, node.y);
        WriteStreamValue(stream, node.z);
    }
    const std::int32_t elementCount = GetElementCount();
    WriteStreamValue(stream, elementCount);
    for (const TGMeshElement& element : Elements) {
        WriteStreamValue(stream, element.Number);
        WriteStreamValue(stream, element.Type);
        WriteStreamValue(stream, element.NodeCount);
        // Just the used part of the array is written: a triangle takes 12 bytes of fields and 3 *
        // 4 of nodes, 24 in all.
        WriteFileBlock(stream, element.Nodes, sizeof(std::int32_t) * std::size_t(element.NodeCount));
    }
}

bool GMesh::ReadFromStream(std::FILE* stream, std::int32_t)
{
    std::int32_t word1 = 0, word2 = 0, nodeCount = 0, elementCount = 0;
    std::uint8_t flag = 0;
    std::vector<TGMeshNode> nodes;
    std::vector<TGMeshElement> elements;
    try {
        ReadStreamValue(stream, word1);
        ReadStreamValue(stream, flag);
        ReadStreamValue(stream, word2);
        ReadStreamValue(stream, nodeCount);
        // 12 bytes are the three floats of a node. The count is tested before it sizes the vector.
        if (!StreamCanHold(stream, nodeCount, 12))
            return false;
        nodes.resize(std::size_t(nodeCount));
        for (std::int32_t i = 0; i < nodeCount; ++i) {
            ReadStreamValue(stream, nodes[i].x);
            ReadStreamValue(stream, nodes[i].y);
            ReadStreamValue(stream, nodes[i].z);
            // The stream holds no node numbers, so nodes are numbered from 1 by position.
            nodes[i].Number = i + 1;
        }
        ReadStreamValue(stream, elementCount);
        // Here 12 bytes are the number, type and node count, the least an element can take when it
        // has no nodes.
        if (!StreamCanHold(stream, elementCount, 12))
            return false;
        elements.resize(std::size_t(elementCount));
        for (TGMeshElement& element : elements) {
            ReadStreamValue(stream, element.Number);
            ReadStreamValue(stream, element.Type);
            ReadStreamValue(stream, element.NodeCount);
            // The count comes from the stream and sets how much is read into the fixed array, so
            // it is checked first.
            if (element.NodeCount < 0 || element.NodeCount > GMeshMaxElementNodes)
                return false;
            ReadFileBlock(stream, element.Nodes, sizeof(std::int32_t) * std::size_t(element.NodeCount));
        }
    } catch (const CTextError&) {
        return false;
    }
    HeaderWord1 = word1;
    HeaderFlag = flag != 0;
    HeaderWord2 = word2;
    MeshNodes = std::move(nodes);
    Elements = std::move(elements);
    return true;
}

// The first node with the number wins if it occurs twice.
const TGMeshNode* GMesh::FindNode(std::int32_t number) const
{
    for (const TGMeshNode& node : MeshNodes)
        if (node.Number == number)
            return &node;
    return nullptr;
}

// Returns a vector index, not a node Number. The tolerance applies to each axis separately and its
// limit is excluded: an offset of 0.00005 matches, one of 0.0002 on a single axis does not.
int GMesh::FindNodeAt(const CVector3D& position) const
{
    for (std::size_t i = 0; i < MeshNodes.size(); ++i) {
        const TGMeshNode& n = MeshNodes[i];
        if (std::fabs(n.x - position.x) < 0.0001f && std::fabs(n.y - position.y) < 0.0001f &&
            std::fabs(n.z - position.z) < 0.0001f)
            return int(i);
    }
    return -1;
}

int GMesh::IndexInElement(const TGMeshElement& element, const TGMeshNode& node)
{
    for (int i = 0; i < element.NodeCount; ++i)
        if (element.Nodes[i] == node.Number)
            return i;
    return -1;
}

// The list is emptied first, so the count covers this node alone. It receives pointers into
// Elements, not copies.
int GMesh::CollectElementsOfNode(const TGMeshNode& node, TElementList<const TGMeshElement>& out) const
{
    out.Clear();
    for (const TGMeshElement& element : Elements)
        if (IndexInElement(element, node) >= 0)
            out.Append(&element);
    return out.GetCount();
}
