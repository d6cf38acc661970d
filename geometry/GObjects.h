#pragma once
// The objects of the geometric model: the base TGObject, the node TGNode, the
// edge TGEdge with its kinds GLine (a free line) and GBeam (a beam with its
// material and section), their stream forms and buffer images.
//
// Node lifetimes: an edge counts itself a user of each node it points to. A
// node that stands in a model's vertex set belongs to the set; any other node
// is freed when its last edge lets it go. So the fresh nodes of constructors,
// copies, reads and detaches need no owner of their own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "ElementList.h"
#include "FileBlocks.h"
#include "StdObject.h"
#include "Vector3D.h"
#include "Vertex.h"

class TGModel;
class TGContour;
class TGEdge;

// Marks a property word that differs across a multiple selection.
inline constexpr std::uint32_t GivenUndefined = 0x7FFFFFFF;
// Release number of the files whose beams hold an extra word after the density.
inline constexpr std::int32_t GBeamExtraWordVersion = 201306;
// Bytes of the smallest stream form of a node and of a straight edge.
inline constexpr std::int64_t GNodeStreamSize = 21;
inline constexpr std::int64_t GEdgeStreamMinSize = 4 + 1 + 2 * GNodeStreamSize + 4;

// One raw value through the exact-size block transfer (a short transfer throws).
void WriteStreamBytes(std::FILE* stream, const void* source, std::size_t size);
void ReadStreamBytes(std::FILE* stream, void* destination, std::size_t size);
template <class V>
void WriteStreamValue(std::FILE* stream, const V& value)
{
    WriteStreamBytes(stream, &value, sizeof value);
}
template <class V>
void ReadStreamValue(std::FILE* stream, V& value)
{
    ReadStreamBytes(stream, &value, sizeof value);
}

class TGObject : public CStdObject {
public:
    TGModel* Owner = nullptr; // not owning

    TGObject* CreateNew() const override = 0;
    TGObject* Clone() const override = 0;
    virtual void WriteToStream(std::FILE* stream, std::int32_t version) const = 0;
    virtual bool ReadFromStream(std::FILE* stream, std::int32_t version) = 0;
    virtual int GetTypeCode() const { return 0; }
    // Copies the given property values of another object; nothing here.
    virtual void AssignGiven(const TGObject& other);

    // The CStdObject words (flags, number, name, free word) and the owner.
    void CopyWordsFrom(const TGObject& other);

protected:
    // Number and visible flag, the head of every stored object.
    void WriteHead(std::FILE* stream) const;
    void ReadHead(std::FILE* stream);
};

class TGNode : public CVertex, public TGObject {
public:
    float MeshSize = 0.8f;
    TElementList<TGEdge> Edges; // incident edges, not owned

    TGNode() = default;
    explicit TGNode(const CVector3D& position) : CVertex(position) {}
    ~TGNode() override;

    TGObject* CreateNew() const override;
    TGObject* Clone() const override;
    void WriteToStream(std::FILE* stream, std::int32_t version) const override;
    // True, or the block reader's text is thrown.
    bool ReadFromStream(std::FILE* stream, std::int32_t version) override;

    // Links the edge unless the node lists it already.
    void LinkEdge(TGEdge* edge);

    // Lifetime bookkeeping (see the head of this file).
    static void Acquire(TGNode* node);
    static void Release(TGNode* node);
    // The model's vertex set takes the node or lets it go; a node let go
    // that no edge uses is freed.
    static void EnterSet(TGNode* node) { node->m_InSet = true; }
    static void LeaveSet(TGNode* node);
    bool IsInSet() const { return m_InSet; }
    int GetUserCount() const { return m_Users; }

private:
    int m_Users = 0;
    bool m_InSet = false;
    // A clone owns the edge copies in its incident list.
    bool m_OwnsEdges = false;
};

class TGEdge : public TGObject {
public:
    float Radius = 0.0f;
    TGContour* OwnerContour = nullptr; // not owning

    TGEdge() = default;
    // A null position means the origin.
    TGEdge(const CVector3D* start, const CVector3D* end);
    TGEdge(const CVector3D& start, const CVector3D& end, const CVector3D& middle, float radius);
    // Geometry copy: fresh nodes at the other edge's positions.
    TGEdge(const TGEdge& other);
    ~TGEdge() override;

    TGNode* GetStart() const { return m_Start; }
    TGNode* GetEnd() const { return m_End; }
    TGNode* GetMiddle() const { return m_Middle; }
    void SetStart(TGNode* node) { Rebind(m_Start, node); }
    void SetEnd(TGNode* node) { Rebind(m_End, node); }
    void SetMiddle(TGNode* node) { Rebind(m_Middle, node); }
    void Reverse();
    bool IsArc() const { return Radius != 0.0f; }

    TGObject* CreateNew() const override;
    TGObject* Clone() const override;
    void WriteToStream(std::FILE* stream, std::int32_t version) const override;
    // False on a failed read; the partly read edge stays as it is.
    bool ReadFromStream(std::FILE* stream, std::int32_t version) override;

    virtual TGEdge* CreateLine(const CVector3D& start, const CVector3D& end) const;
    virtual TGEdge* CreateArc(const CVector3D& start, const CVector3D& end, const CVector3D& middle,
                              float radius) const;
    virtual int GetDataSize() const;
    virtual void SaveToBuffer(std::uint8_t*& cursor) const;
    virtual void LoadFromBuffer(const std::uint8_t*& cursor);
    // Fresh nodes at the other's positions; the old ones are let go.
    virtual void AssignGeometry(const TGEdge& other);

    CVector3D GetDirection() const;
    float GetLength() const;
    // M + R unit(C - M); null for an edge without a middle node.
    CVector3D* GetArcCentre(CVector3D& out) const;
    // Interior points of the arc for n chords per full circle.
    void Tessellate(int n, std::vector<CVector3D>& out) const;
    void Translate(float dx, float dy, float dz);
    void Rotate(const CVector3D& point, const CVector3D& direction, float angle);
    void Mirror(const CVector3D& a, const CVector3D& b);

protected:
    void WriteEdgeForm(std::FILE* stream) const;
    void ReadEdgeForm(std::FILE* stream);
    void SetFreshNodes(const CVector3D& start, const CVector3D& end, const CVector3D* middle);

private:
    void Rebind(TGNode*& slot, TGNode* node);

    TGNode* m_Start = nullptr;
    TGNode* m_End = nullptr;
    TGNode* m_Middle = nullptr;
};

class GLine : public TGEdge {
public:
    using TGEdge::TGEdge;

    TGObject* CreateNew() const override;
    int GetTypeCode() const override { return 1; }
    TGEdge* CreateLine(const CVector3D& start, const CVector3D& end) const override;
    TGEdge* CreateArc(const CVector3D& start, const CVector3D& end, const CVector3D& middle,
                      float radius) const override;
    int GetDataSize() const override { return 0; }
};

// The property words from E to the column height, in their order.
struct TGBeamProperties {
    float E = 3.0e7f;
    float Poisson = 0.2f;
    float Expansion = 1.0e-5f;
    float Density = 2.75f;
    std::int32_t SectionKind = 1;
    float A = 0.1f;
    float Iy = 0.0f;
    float Iz = 0.0f;
    float C1 = 0.0f;
    float C2 = 0.0f;
    float C3 = 0.0f;
    float Orientation = 0.0f;
    float b = 0.1f;
    float h = 0.2f;
    float R = 0.2f;
    float t = 0.01f;
    float SpareValue = 0.0f;
    float ColumnHeight = 3.0f;
};
static_assert(sizeof(TGBeamProperties) == 18 * 4);

class GBeam : public TGEdge {
public:
    enum SectionKind { General = 0, Rectangle = 1, Tube = 2, RoundBar = 3 };

    std::int32_t SpareWord = 0; // kept in memory only
    TGBeamProperties Properties;

    using TGEdge::TGEdge;

    TGObject* CreateNew() const override;
    int GetTypeCode() const override { return 2; }
    void WriteToStream(std::FILE* stream, std::int32_t version) const override;
    bool ReadFromStream(std::FILE* stream, std::int32_t version) override;
    TGEdge* CreateLine(const CVector3D& start, const CVector3D& end) const override;
    TGEdge* CreateArc(const CVector3D& start, const CVector3D& end, const CVector3D& middle,
                      float radius) const override;
    int GetDataSize() const override { return 0; }
    void AssignGiven(const TGObject& other) override;

    void SetDefaultProperties();
    // Every word of the template but the undefined marker.
    void AssignGiven(const GBeam& given);
    void MarkDifferences(const GBeam& other);
};
