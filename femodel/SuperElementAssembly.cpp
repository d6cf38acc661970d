/*
 * Writes an assembly's solver tables, places its members in a common space and measures the
 * resulting box. AlignMembers derives each member's offset from shared assembly nodes, and
 * UpdateBounds applies those offsets, so the box reflects the placement only after alignment. The
 * table output uses just the member numbers and connections and needs neither models nor offsets.
 */
#include "SuperElementAssembly.h"

#include <algorithm>
#include <cfloat>
#include <map>

#include "GridModel.h"
#include "TextError.h"
#include "TextTools.h"

void CSuperElementAssembly::WriteSolverTables(std::FILE* stream) const
{
    FilePrintf(stream, "S   1\n");
    FilePrintf(stream, "*   NNP   NEL  NDIP\n");
    FilePrintf(stream, "*----|-----|-----|\n");
    FilePrintf(stream, " %5d %5d %5d %5d %5d\n", NNP, NEL, NDIP, 0, 0);
    for (const CAssemblyMember* member : members) {
        // The second column carries the member's connection count.
        FilePrintf(stream, "%5d%5d", member->modelNumber, static_cast<int>(member->connections.size()));
        // The model number and connection count already fill two of the sixteen columns. With 20
        // connections the first line takes 14 and the next 6. The break waits for a further value,
        // so exactly 14 connections leave no blank line.
        int column = 2;
        for (std::int32_t node : member->connections) {
            if (column == 16) {
                FilePrintf(stream, "\n");
                column = 0;
            }
            FilePrintf(stream, "%5d", node);
            ++column;
        }
        FilePrintf(stream, "\n");
    }
    FilePrintf(stream, "*------------------- ТАБЛИЦА 3 ----------------------------------------\n");
    FilePrintf(stream, " 0     0     0     0     0\n");
    FilePrintf(stream, "*------------------- ТАБЛИЦА 4 ----------------------------------------\n");
    FilePrintf(stream, "* ГРАНИЧНЫЕ УСЛОВИЯ И СОСРЕДОТОЧЕННЫЕ ФАКТОРЫ\n");
    FilePrintf(stream, "*   KB    KF    KST   KMS   KVS\n");
    FilePrintf(stream, "*---|-----|-----|-----|-----|\n");
    FilePrintf(stream, "%5d %5d %5d %5d %5d\n", 1, KF, KST, KMS, KVS);
    FilePrintf(stream, "*------------------- ТАБЛИЦА 5 ----------------------------------------\n");
    FilePrintf(stream, " 0     0     0     0     0\n");
}

namespace {
// The coordinates of the member's i-th external node.
CVector3D ExternalNodePoint(const CAssemblyMember& member, int i)
{
    // The external nodes are reached by walking the list, and i counts from 0 in the same order as
    // the member's connections.
    int k = 0;
    for (const CExternalNode* external : member.model->externalNodes) {
        if (k++ != i)
            continue;
        const CGridNode* node = member.model->GetNode(external->nodeNumber);
        if (node == nullptr)
            throw CTextError("Нарушение дипазона");
        return node->coords;
    }
    throw CTextError("Нарушение дипазона");
}
} // namespace

void CSuperElementAssembly::AlignMembers()
{
    // Positions of the assembly nodes fixed so far, by node number.
    std::map<std::int32_t, CVector3D> known;
    std::vector<CAssemblyMember*> pending;
    bool first = true;
    for (CAssemblyMember* member : members) {
        if (member->model == nullptr)
            continue;
        if (first) {
            for (std::size_t i = 0; i < member->connections.size(); ++i)
                known[member->connections[i]] = ExternalNodePoint(*member, static_cast<int>(i));
            first = false;
        } else {
            pending.push_back(member);
        }
    }
    // Each pass places at most one member and then searches again from the start, since its nodes
    // may connect a member passed over earlier. The loop ends when a pass places none; members
    // without a link to the placed ones keep their offset.
    bool placed = true;
    while (placed) {
        placed = false;
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            CAssemblyMember& member = **it;
            std::size_t shared = 0;
            while (shared < member.connections.size() && known.count(member.connections[shared]) == 0)
                ++shared;
            if (shared == member.connections.size())
                continue;
            // The first known connection alone decides the offset: a node known at (10, 0, 0) that
            // the model has at (2, 0, 0) gives (8, 0, 0). Positions already known are not
            // overwritten by the loop below.
            member.offset = known[member.connections[shared]] - ExternalNodePoint(member, static_cast<int>(shared));
            for (std::size_t i = 0; i < member.connections.size(); ++i)
                if (known.count(member.connections[i]) == 0)
                    known[member.connections[i]] = ExternalNodePoint(member, static_cast<int>(i)) + member.offset;
            pending.erase(it);
            placed = true;
            // The erase has invalidated the iterator, so the search must restart.
            break;
        }
    }
}

// The six bounds are both input and output, so the caller sets them before the call; they are only
// ever widened.
void CSuperElementAssembly::UpdateBounds(float& xmin, float& xmax, float& ymin, float& ymax, float& zmin,
                                         float& zmax) const
{
    for (const CAssemblyMember* member : members) {
        if (member->model == nullptr)
            continue;
        // The box starts inverted, so the first element sets both ends. If it stays inverted, the
        // member is skipped, as these extreme values would otherwise swell the caller's box.
        float low[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
        float high[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
        for (const CBaseFE* element : member->model->elements)
            if (element != nullptr)
                element->UpdateBounds(low[0], high[0], low[1], high[1], low[2], high[2]);
        if (low[0] > high[0])
            continue; // no element
        const float scale[3] = {member->scale.x, member->scale.y, member->scale.z};
        const float offset[3] = {member->offset.x, member->offset.y, member->offset.z};
        float* mins[3] = {&xmin, &ymin, &zmin};
        float* maxs[3] = {&xmax, &ymax, &zmax};
        // With low 1, high 3, scale -2 and offset 10, a is 8 and b is 4, so both ends have to be
        // compared for the minimum and the maximum.
        for (int axis = 0; axis < 3; ++axis) {
            // A negative scale mirrors the box.
            const float a = low[axis] * scale[axis] + offset[axis];
            const float b = high[axis] * scale[axis] + offset[axis];
            *mins[axis] = std::min(*mins[axis], std::min(a, b));
            *maxs[axis] = std::max(*maxs[axis], std::max(a, b));
        }
    }
}
