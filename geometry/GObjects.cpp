/*
 * Implements nodes, edges, lines and beams, with their copying, transforms and storage in streams
 * and buffers. Edges hold their nodes through counted slots, while nodes list their edges as plain
 * back references, except in a cloned node, which owns its edge copies. A node lives while an edge
 * or other holder counts it or while it is in the model's node set. Lines and beams reuse the
 * edge's geometry and add their own class on creation; beams also treat their properties as a row
 * of words, so that undefined ones can be skipped.
 */
#include "GObjects.h"

#include <cmath>
#include <cstring>

#include "FileBlocks.h"
#include "GeometryTests.h"
#include "NumberFields.h"
#include "TextError.h"

namespace {

// A missing node is written as a zero position, so the layout does not depend on which nodes
// exist.
void WritePosition(std::uint8_t*& cursor, const TGNode* node)
{
    const CVector3D p = node ? node->Position : CVector3D();
    WriteMemoryBlock(cursor, &p, sizeof p);
}

CVector3D ReadPosition(const std::uint8_t*& cursor)
{
    CVector3D p;
    ReadMemoryBlock(cursor, &p, sizeof p);
    return p;
}

} // namespace

void WriteStreamBytes(std::FILE* stream, const void* source, std::size_t size)
{
    WriteFileBlock(stream, source, size);
}

void ReadStreamBytes(std::FILE* stream, void* destination, std::size_t size)
{
    ReadFileBlock(stream, destination, size);
}

// --- TGObject

void TGObject::AssignGiven(const TGObject&) {}

void TGObject::CopyWordsFrom(const TGObject& other)
{
    visible = other.visible;
    selected = other.selected;
    number = other.number;
    SetName(other.name);
    position = other.position;
    Owner = other.Owner;
}

void TGObject::WriteHead(std::FILE* stream) const
{
    WriteStreamValue(stream, number);
    const std::uint8_t flag = visible ? 1 : 0;
    WriteStreamValue(stream, flag);
}

void TGObject::ReadHead(std::FILE* stream)
{
    // Read into locals first, so the object's fields change only after both reads have returned.
    std::int32_t n = 0;
    std::uint8_t flag = 0;
    ReadStreamValue(stream, n);
    ReadStreamValue(stream, flag);
    number = n;
    visible = flag != 0;
}

// --- TGNode

TGNode::~TGNode()
{
    // Only Clone sets this flag here; for other nodes the list merely refers to edges that belong
    // elsewhere.
    if (m_OwnsEdges)
        Edges.DeleteAll();
}

TGObject* TGNode::CreateNew() const
{
    return new TGNode();
}

TGObject* TGNode::Clone() const
{
    TGNode* node = new TGNode(Position);
    node->CopyWordsFrom(*this);
    node->MeshSize = MeshSize;
    node->m_OwnsEdges = true;
    // The copies are plain TGEdge objects with fresh nodes of their own, not connected to the
    // cloned node.
    for (TGEdge* edge : Edges)
        node->Edges.Append(new TGEdge(*edge));
    return node;
}

void TGNode::WriteToStream(std::FILE* stream, std::int32_t) const
{
    WriteHead(stream);
    WriteStreamValue(stream, Position);
    WriteStreamValue(stream, MeshSize);
}

bool TGNode::ReadFromStream(std::FILE* stream, std::int32_t)
{
    ReadHead(stream);
    ReadStreamValue(stream, Position);
    ReadStreamValue(stream, MeshSize);
    return true;
}

// Kept free of duplicates: an edge may reach the same node through two slots, and one Remove must
// be enough to unlink it.
void TGNode::LinkEdge(TGEdge* edge)
{
    if (!Edges.Contains(edge))
        Edges.Append(edge);
}

void TGNode::Acquire(TGNode* node)
{
    if (node)
        ++node->m_Users;
}

// The last release frees the node unless it is in the set; LeaveSet covers the other order, where
// the users go first. Callers must therefore not touch a node after either call unless they hold
// it.
void TGNode::Release(TGNode* node)
{
    if (node && --node->m_Users <= 0 && !node->m_InSet)
        delete node;
}

void TGNode::LeaveSet(TGNode* node)
{
    node->m_InSet = false;
    if (node->m_Users <= 0)
        delete node;
}

// --- TGEdge

TGEdge::TGEdge(const CVector3D* start, const CVector3D* end)
{
    SetFreshNodes(start ? *start : CVector3D(), end ? *end : CVector3D(), nullptr);
}

TGEdge::TGEdge(const CVector3D& start, const CVector3D& end, const CVector3D& middle, float radius)
{
    SetFreshNodes(start, end, &middle);
    Radius = radius;
}

TGEdge::TGEdge(const TGEdge& other) : TGObject()
{
    AssignGeometry(other);
}

TGEdge::~TGEdge()
{
    // Nodes that outlive the edge must not list it any more.
    for (TGNode* node : {m_Start, m_Middle, m_End})
        if (node)
            node->Edges.Remove(this);
    // After the unlinking above, since emptying a slot may delete its node.
    SetStart(nullptr);
    SetMiddle(nullptr);
    SetEnd(nullptr);
}

// The new node is counted and stored before the old one is released, so the slot never points at a
// deleted node. The nodes' edge lists are not changed; linking is left to the caller.
void TGEdge::Rebind(TGNode*& slot, TGNode* node)
{
    if (slot == node)
        return;
    TGNode::Acquire(node);
    TGNode* old = slot;
    slot = node;
    TGNode::Release(old);
}

void TGEdge::Reverse()
{
    std::swap(m_Start, m_End);
}

void TGEdge::SetFreshNodes(const CVector3D& start, const CVector3D& end, const CVector3D* middle)
{
    SetStart(new TGNode(start));
    SetEnd(new TGNode(end));
    SetMiddle(middle ? new TGNode(*middle) : nullptr);
}

// Positions are copied into locals before the slots change, so assigning an edge to itself works
// too. The nodes are not shared with the other edge, and without a middle node the radius becomes
// zero.
void TGEdge::AssignGeometry(const TGEdge& other)
{
    const CVector3D start = other.m_Start ? other.m_Start->Position : CVector3D();
    const CVector3D end = other.m_End ? other.m_End->Position : CVector3D();
    if (other.m_Middle) {
        const CVector3D middle = other.m_Middle->Position;
        SetFreshNodes(start, end, &middle);
        Radius = other.Radius;
    } else {
        SetFreshNodes(start, end, nullptr);
        Radius = 0.0f;
    }
}

TGObject* TGEdge::CreateNew() const
{
    return new TGEdge();
}

TGObject* TGEdge::Clone() const
{
    return new TGEdge(*this);
}

void TGEdge::WriteEdgeForm(std::FILE* stream) const
{
    WriteHead(stream);
    // Stands in for a missing node, so that the reader finds the same layout. The middle is
    // written only for a nonzero radius, and ReadEdgeForm decides by the same test.
    TGNode empty;
    (m_Start ? m_Start : &empty)->WriteToStream(stream, 0);
    (m_End ? m_End : &empty)->WriteToStream(stream, 0);
    WriteStreamValue(stream, Radius);
    if (Radius != 0.0f)
        (m_Middle ? m_Middle : &empty)->WriteToStream(stream, 0);
}

void TGEdge::ReadEdgeForm(std::FILE* stream)
{
    ReadHead(stream);
    SetStart(new TGNode());
    m_Start->ReadFromStream(stream, 0);
    SetEnd(new TGNode());
    m_End->ReadFromStream(stream, 0);
    ReadStreamValue(stream, Radius);
    SetMiddle(nullptr);
    if (Radius != 0.0f) {
        SetMiddle(new TGNode());
        m_Middle->ReadFromStream(stream, 0);
    }
}

void TGEdge::WriteToStream(std::FILE* stream, std::int32_t) const
{
    WriteEdgeForm(stream);
}

bool TGEdge::ReadFromStream(std::FILE* stream, std::int32_t)
{
    // On false the edge may be partly filled, as the fields read before the error keep their new
    // values.
    try {
        ReadEdgeForm(stream);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

TGEdge* TGEdge::CreateLine(const CVector3D& start, const CVector3D& end) const
{
    return new TGEdge(&start, &end);
}

TGEdge* TGEdge::CreateArc(const CVector3D& start, const CVector3D& end, const CVector3D& middle,
                          float radius) const
{
    return new TGEdge(start, end, middle, radius);
}

int TGEdge::GetDataSize() const
{
    // Two positions of 12 bytes and a 4-byte radius make 28; an arc's middle adds 12. Must match
    // what SaveToBuffer writes.
    return Radius != 0.0f ? 40 : 28;
}

void TGEdge::SaveToBuffer(std::uint8_t*& cursor) const
{
    WritePosition(cursor, m_Start);
    WritePosition(cursor, m_End);
    WriteMemoryBlock(cursor, &Radius, sizeof Radius);
    if (Radius != 0.0f)
        WritePosition(cursor, m_Middle);
}

void TGEdge::LoadFromBuffer(const std::uint8_t*& cursor)
{
    const CVector3D start = ReadPosition(cursor);
    const CVector3D end = ReadPosition(cursor);
    ReadMemoryBlock(cursor, &Radius, sizeof Radius);
    if (Radius != 0.0f) {
        const CVector3D middle = ReadPosition(cursor);
        SetFreshNodes(start, end, &middle);
    } else {
        SetFreshNodes(start, end, nullptr);
    }
}

CVector3D TGEdge::GetDirection() const
{
    if (!m_Start || !m_End)
        return CVector3D();
    return m_End->Position - m_Start->Position;
}

float TGEdge::GetLength() const
{
    return GetDirection().Length();
}

CVector3D* TGEdge::GetArcCentre(CVector3D& out) const
{
    if (!m_Middle || !m_Start || !m_End)
        return nullptr;
    const CVector3D m = m_Middle->Position;
    const CVector3D c = (m_Start->Position + m_End->Position) * 0.5f;
    // From the middle of the arc towards the middle of the chord, one radius long. Ends (3, 4, 0)
    // and (-3, 4, 0), middle (0, 5, 0) and radius 5 give the chord middle (0, 4, 0) and centre (0,
    // 0, 0).
    out = m + Normalize(c - m) * Radius;
    return &out;
}

void TGEdge::Tessellate(int n, std::vector<CVector3D>& out) const
{
    CVector3D c;
    if (!GetArcCentre(c))
        return;
    const CVector3D u = Normalize(m_Start->Position - c);
    const CVector3D w = Normalize(m_Middle->Position - c);
    const CVector3D k = Normalize(CrossProduct(u, w));
    const CVector3D v = Normalize(CrossProduct(k, u));
    // The angle from start to middle, doubled, so the middle node must lie halfway along the arc.
    const float total = 2.0f * SafeAcos(DotProduct(u, w));
    const float half = 0.5f * total;
    // Here n is the chord count of a full circle: a quarter arc with n = 32 gets 8 chords, hence 7
    // inner points. An odd count is raised to even so that a point falls on the arc's middle; the
    // end points are left to the caller.
    const int chords = int(std::trunc(double(half) / 3.141592653589793 * double(n)));
    const int m = chords % 2 == 0 ? chords : chords + 1;
    if (m < 2)
        return;
    for (int i = 1; i < m; ++i) {
        const float a = float(i) * total / float(m);
        out.push_back(c + u * (Radius * std::cos(a)) + v * (Radius * std::sin(a)));
    }
}

// The nodes themselves move, so another edge sharing one of them is dragged along; the model
// detaches an edge before transforming it.
void TGEdge::Translate(float dx, float dy, float dz)
{
    for (TGNode* node : {m_Start, m_End, m_Middle})
        if (node)
            node->Move(dx, dy, dz);
}

void TGEdge::Rotate(const CVector3D& point, const CVector3D& direction, float angle)
{
    for (TGNode* node : {m_Start, m_End, m_Middle}) {
        if (!node)
            continue;
        // A fresh copy for each node, so nothing the call does to its axis carries over to the
        // next one.
        CVector3D axis = direction;
        RotatePointAboutAxis(node->Position, axis, point, angle, node->Position);
    }
}

void TGEdge::Mirror(const CVector3D& a, const CVector3D& b)
{
    for (TGNode* node : {m_Start, m_End, m_Middle})
        if (node)
            MirrorPointInPlane(node->Position, a, b, node->Position);
}

// --- GLine

namespace {

// An edge of the class with fresh nodes at the other edge's positions (a
// beam then has the default properties, not the other's).
template <class E>
E* GeometryCopy(const TGEdge& other)
{
    E* edge = new E();
    edge->AssignGeometry(other);
    return edge;
}

} // namespace

TGObject* GLine::CreateNew() const
{
    return GeometryCopy<GLine>(*this);
}

TGEdge* GLine::CreateLine(const CVector3D& start, const CVector3D& end) const
{
    return new GLine(&start, &end);
}

TGEdge* GLine::CreateArc(const CVector3D& start, const CVector3D& end, const CVector3D& middle,
                         float radius) const
{
    return new GLine(start, end, middle, radius);
}

// --- GBeam

namespace {

constexpr int BeamWordCount = int(sizeof(TGBeamProperties) / 4);
// Must stay the index of SectionKind among the 4-byte words of TGBeamProperties; the word loops
// rely on each property filling one word.
constexpr int SectionKindWord = 4;

std::uint32_t BeamWord(const TGBeamProperties& p, int i)
{
    std::uint32_t word;
    std::memcpy(&word, reinterpret_cast<const std::uint8_t*>(&p) + 4 * i, 4);
    return word;
}

void SetBeamWord(TGBeamProperties& p, int i, std::uint32_t word)
{
    std::memcpy(reinterpret_cast<std::uint8_t*>(&p) + 4 * i, &word, 4);
}

bool BeamWordsDiffer(const TGBeamProperties& a, const TGBeamProperties& b, int i)
{
    if (i == SectionKindWord)
        return a.SectionKind != b.SectionKind;
    float x, y;
    std::memcpy(&x, reinterpret_cast<const std::uint8_t*>(&a) + 4 * i, 4);
    std::memcpy(&y, reinterpret_cast<const std::uint8_t*>(&b) + 4 * i, 4);
    // Compared as numbers, not bits: 0 and -0 count as equal, while a NaN differs even from
    // itself.
    return !(x == y);
}

// The section words the stream holds for each kind.
std::vector<float*> SectionWords(TGBeamProperties& p)
{
    // The order is the stream order, shared by writing and reading. The pointers lead into p, so
    // SectionKind must be set before the call; an unknown kind has no words.
    switch (p.SectionKind) {
    case GBeam::General:
        return {&p.A, &p.Iy, &p.Iz, &p.C1, &p.C2, &p.C3, &p.Orientation};
    case GBeam::Rectangle:
        return {&p.b, &p.h};
    case GBeam::Tube:
        return {&p.R, &p.t, &p.b};
    case GBeam::RoundBar:
        return {&p.R};
    default:
        return {};
    }
}

} // namespace

TGObject* GBeam::CreateNew() const
{
    return GeometryCopy<GBeam>(*this);
}

TGEdge* GBeam::CreateLine(const CVector3D& start, const CVector3D& end) const
{
    return new GBeam(&start, &end);
}

TGEdge* GBeam::CreateArc(const CVector3D& start, const CVector3D& end, const CVector3D& middle,
                         float radius) const
{
    return new GBeam(start, end, middle, radius);
}

void GBeam::SetDefaultProperties()
{
    Properties = TGBeamProperties();
    SpareWord = 0;
}

void GBeam::AssignGiven(const TGObject& other)
{
    if (const GBeam* beam = dynamic_cast<const GBeam*>(&other))
        AssignGiven(*beam);
}

// Takes over the words that are set and skips those marked GivenUndefined. After MarkDifferences
// on two beams that share E but differ in b, assigning the result gives a beam that E and leaves
// its b alone.
void GBeam::AssignGiven(const GBeam& given)
{
    for (int i = 0; i < BeamWordCount; ++i) {
        const std::uint32_t word = BeamWord(given.Properties, i);
        if (word != GivenUndefined)
            SetBeamWord(Properties, i, word);
    }
}

void GBeam::MarkDifferences(const GBeam& other)
{
    for (int i = 0; i < BeamWordCount; ++i)
        if (BeamWordsDiffer(Properties, other.Properties, i))
            SetBeamWord(Properties, i, GivenUndefined);
}

void GBeam::WriteToStream(std::FILE* stream, std::int32_t) const
{
    WriteEdgeForm(stream);
    WriteStreamValue(stream, Properties.E);
    WriteStreamValue(stream, Properties.Poisson);
    WriteStreamValue(stream, Properties.Expansion);
    WriteStreamValue(stream, Properties.Density);
    WriteStreamValue(stream, Properties.SectionKind);
    // A copy, because SectionWords returns writable pointers and this method is const.
    TGBeamProperties p = Properties;
    for (float* word : SectionWords(p))
        WriteStreamValue(stream, *word);
}

bool GBeam::ReadFromStream(std::FILE* stream, std::int32_t version)
{
    try {
        ReadEdgeForm(stream);
        ReadStreamValue(stream, Properties.E);
        ReadStreamValue(stream, Properties.Poisson);
        ReadStreamValue(stream, Properties.Expansion);
        ReadStreamValue(stream, Properties.Density);
        // Streams up to and including this version hold one more word before the section kind; it
        // must be consumed or the later reads would be shifted.
        if (version <= GBeamExtraWordVersion) {
            std::int32_t skipped;
            ReadStreamValue(stream, skipped);
        }
        ReadStreamValue(stream, Properties.SectionKind);
        for (float* word : SectionWords(Properties))
            ReadStreamValue(stream, *word);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}
