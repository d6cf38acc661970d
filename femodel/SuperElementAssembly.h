#pragma once
// An assembly of superelement models of the document: its members, each a
// model joined at its external nodes to numbered assembly nodes.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "ResultOutputMode.h"
#include "RingList.h"
#include "Vector3D.h"

class CGridModel;
class TGridDoc;

class CAssemblyMember {
public:
    CGridModel* model = nullptr; // not owned; resolved from modelNumber
    std::int32_t modelNumber = 0;
    // One entry per external node of the model: the assembly node it joins.
    std::vector<std::int32_t> connections;
    CVector3D offset;
    CVector3D scale{1.0f, 1.0f, 1.0f};
};

class CSuperElementAssembly {
public:
    // An assembly's output mode asks for no stress output of its own.
    explicit CSuperElementAssembly(TGridDoc* owner = nullptr) : owner(owner) { outputMode.KSTR = -1; }
    CSuperElementAssembly(const CSuperElementAssembly&) = delete;
    CSuperElementAssembly& operator=(const CSuperElementAssembly&) = delete;
    ~CSuperElementAssembly() { members.DeleteItems(); }

    // The assembly's block of the solvers' table file.
    void WriteSolverTables(std::FILE* stream) const;
    // Places the members by their shared connection nodes, the first member
    // fixing the positions; throws for an external node the model lacks.
    void AlignMembers();
    // Widens the box by the element boxes of every member's model, scaled
    // by the member's scale and moved by its offset.
    void UpdateBounds(float& xmin, float& xmax, float& ymin, float& ymax, float& zmin, float& zmax) const;

    TGridDoc* owner;
    std::int32_t NNP = 0, NEL = 0, NDIP = 0;
    std::int32_t KF = 0, KST = 0, KMS = 0, KVS = 0;
    CResultOutputMode outputMode;
    CRingList<CAssemblyMember> members; // owned
};
