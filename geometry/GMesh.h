#pragma once
// A triangle or quadrilateral mesh as plain node and element records, read
// from a Gmsh mesh file (MSH 2 text) and kept in a binary form of its own.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "GObjects.h"

struct TGMeshNode {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::int32_t Number = 0;
};

inline constexpr int GMeshMaxElementNodes = 20;
inline constexpr int GMeshMaxElementTags = 4;

struct TGMeshElement {
    std::int32_t NodeCount = 0;
    std::int32_t Number = 0;
    std::int32_t Type = 0; // the Gmsh element type
    std::int32_t Nodes[GMeshMaxElementNodes] = {};
    std::int32_t TagCount = 0;
    std::int32_t Tags[GMeshMaxElementTags] = {};
};

class GMesh : public TGObject {
public:
    std::int32_t HeaderWord1 = 0;
    bool HeaderFlag = false;
    std::int32_t HeaderWord2 = 1;
    std::vector<TGMeshNode> MeshNodes;
    std::vector<TGMeshElement> Elements;

    GMesh() = default;
    ~GMesh() override = default;

    virtual void Clear();

    TGObject* CreateNew() const override;
    TGObject* Clone() const override;
    // The binary form; the version is not used.
    void WriteToStream(std::FILE* stream, std::int32_t version) const override;
    // False, with the mesh as it was, when the stream does not hold a mesh.
    bool ReadFromStream(std::FILE* stream, std::int32_t version) override;

    // False when the file cannot be opened; a malformed file throws its
    // text and leaves the mesh as it was.
    bool LoadMshFile(const std::string& path);

    std::int32_t GetNodeCount() const { return std::int32_t(MeshNodes.size()); }
    std::int32_t GetElementCount() const { return std::int32_t(Elements.size()); }
    bool HasMesh() const { return !MeshNodes.empty() && !Elements.empty(); }
    const TGMeshNode* FindNode(std::int32_t number) const;
    int FindNodeAt(const CVector3D& position) const;
    static int IndexInElement(const TGMeshElement& element, const TGMeshNode& node);
    int CollectElementsOfNode(const TGMeshNode& node, TElementList<const TGMeshElement>& out) const;

protected:
    void CopyMeshFrom(const GMesh& other);
};
