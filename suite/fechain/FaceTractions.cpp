// Node tractions on the boundary faces of solids and the edges of shells.
#include "FaceTractions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <mpi.h>
#include <unordered_set>

#include "BaseFE.h"
#include "ConstraintTies.h"
#include "ElementMatrices.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeFrames.h"

namespace {
const CNodeInitialStress* TractionOf(const CGridNode* node, int variant)
{
    return node != nullptr ? node->FindStressLoad(variant) : nullptr;
}

// A solid's face or a shell's edge, with the element's own nodes on it.
struct TBoundary {
    const CBaseFE* element = nullptr;
    int index = 0;
    std::vector<int> local;
    std::vector<const CGridNode*> key; // its nodes, whatever their order
    bool endFrame = false;
};

// False when the element names no nodes for b or one of them is null; such a boundary is neither
// counted nor loaded.
bool BoundaryOf(const CBaseFE& element, int b, TBoundary& out)
{
    out.element = &element;
    out.index = b;
    out.key.clear();
    if (!ElementBoundaryNodes(element, b, out.local))
        return false;
    for (int i : out.local)
        out.key.push_back(element.GetNode(i));
    // Two elements that share a face list its nodes in different orders, so the key is sorted to
    // compare equal. The order is by address and means something within one process only; the key
    // itself is not sent to other ranks.
    std::sort(out.key.begin(), out.key.end());
    return std::find(out.key.begin(), out.key.end(), nullptr) == out.key.end();
}

// The frame of one face set of the end-frame form: its centroid and its
// mean outward normal.
struct TSetFrame {
    double centre[3] = {0.0, 0.0, 0.0};
    double normal[3] = {0.0, 0.0, 0.0};
};

// The three values in a set's frame (tangential right-handed about the
// normal, radial, along the normal) at x, in global axes.
void ToGlobal(const TSetFrame& frame, const double x[3], const double v[3], double t[3])
{
    const double* n = frame.normal;
    // The offset from the centroid loses its part along the normal, which leaves the radius in the
    // face plane. With normal (0,0,1), centre at the origin and x = (2,0,5), along is 5, r is
    // (1,0,0) and s is (0,1,0), so v = (10,0,0) becomes t = (0,10,0).
    double d[3] = {x[0] - frame.centre[0], x[1] - frame.centre[1], x[2] - frame.centre[2]};
    const double along = d[0] * n[0] + d[1] * n[1] + d[2] * n[2];
    for (int k = 0; k < 3; ++k)
        d[k] -= along * n[k];
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    double r[3] = {0.0, 0.0, 0.0}, s[3] = {0.0, 0.0, 0.0};
    // On the axis itself the radial direction is undefined: r and s stay zero there and just the
    // normal value v[2] acts.
    if (length > 0.0) {
        for (int k = 0; k < 3; ++k)
            r[k] = d[k] / length;
        s[0] = n[1] * r[2] - n[2] * r[1];
        s[1] = n[2] * r[0] - n[0] * r[2];
        s[2] = n[0] * r[1] - n[1] * r[0];
    }
    for (int k = 0; k < 3; ++k)
        t[k] = v[0] * s[k] + v[1] * r[k] + v[2] * n[k];
}

std::string RecordName(const CGridNode* node)
{
    return "нагрузка STRESS в осях торца (узел " + std::to_string(node != nullptr ? node->GetPosition() : 0) + ")";
}
} // namespace

// Works in four steps: find the boundaries on which each node has a record, join the end-frame
// ones into sets over the ranks, derive each set's centroid and normal, then integrate the
// tractions of the elements given. The reductions are collective on the communicator of F, so its
// ranks must call this together.
bool AddFaceTractions(const CGridModel& model, const std::vector<const CBaseFE*>& elements, const TDofMap& map,
                      int variant, Vec F, std::string& error)
{
    bool any = false, anyFrame = false;
    const std::size_t serials = map.dofCount.size();
    std::vector<const CGridNode*> bySerial(serials, nullptr);
    for (const CGridNode* node : model.nodes) {
        if (node == nullptr || node->serial < 0 || static_cast<std::size_t>(node->serial) >= serials)
            continue;
        bySerial[static_cast<std::size_t>(node->serial)] = node;
        if (const CNodeInitialStress* s = TractionOf(node, variant)) {
            any = true;
            anyFrame = anyFrame || s->signFlag != 0;
        }
    }
    if (!any)
        return true;
    MPI_Comm comm;
    PetscObjectGetComm(reinterpret_cast<PetscObject>(F), &comm);
    // A face or edge that two elements share is inside the body.
    std::map<std::vector<const CGridNode*>, int> shared;
    TBoundary boundary;
    // Counts over model.elements, not just the elements given: the neighbour behind a face may
    // belong to another rank, and without it an inner face would pass for an outer one.
    for (const CBaseFE* element : model.elements)
        if (element != nullptr)
            for (int b = 0; b < ElementBoundaryCount(*element); ++b)
                if (BoundaryOf(*element, b, boundary))
                    ++shared[boundary.key];
    // The loaded ones: every node carries a record of the variant, all of
    // one form.
    std::vector<TBoundary> loaded;
    int bad = 0;
    for (const CBaseFE* element : model.elements) {
        if (element == nullptr)
            continue;
        for (int b = 0; b < ElementBoundaryCount(*element) && bad == 0; ++b) {
            if (!BoundaryOf(*element, b, boundary) || shared[boundary.key] != 1)
                continue;
            int frames = 0;
            bool all = true;
            for (const CGridNode* node : boundary.key)
                if (const CNodeInitialStress* s = TractionOf(node, variant))
                    frames += s->signFlag != 0 ? 1 : 0;
                else
                    all = false;
            if (!all)
                continue;
            // A face of four nodes passes with 0 or 4 end-frame records; with 2 the interpolation
            // would mix components of two different systems of axes, so the load is refused.
            if (frames != 0 && frames != static_cast<int>(boundary.key.size())) {
                error = "нагрузка STRESS в разных осях на элементе " + std::to_string(element->GetPosition());
                bad = 1;
                break;
            }
            boundary.endFrame = frames != 0;
            loaded.push_back(boundary);
        }
    }
    // A fault that one rank finds must stop them all, or the others would wait in the reductions
    // below. A rank with no message of its own gets the general one.
    int anyBad = bad;
    MPI_Allreduce(&bad, &anyBad, 1, MPI_INT, MPI_MAX, comm);
    if (anyBad != 0) {
        if (error.empty())
            error = "нагрузка STRESS не принята";
        return false;
    }
    // The face sets of the end-frame form: faces joined through their nodes,
    // each set named by its lowest node serial, agreed over all ranks (a
    // rank holds only the elements near its slab).
    std::vector<int> label(serials, INT_MAX);
    std::vector<int> sets;
    std::vector<TSetFrame> frames;
    if (anyFrame) {
        // A label of INT_MAX marks a node on no end-frame face; the others start with their own
        // serial.
        for (const TBoundary& lb : loaded)
            if (lb.endFrame)
                for (const CGridNode* node : lb.key)
                    label[static_cast<std::size_t>(node->serial)] = node->serial;
        // Joined on this rank through a union of their nodes, then agreed
        // with the others' until no label moves.
        std::vector<int> parent(serials);
        for (std::size_t n = 0; n < serials; ++n)
            parent[n] = static_cast<int>(n);
        // Walks up to the representative of n and points the nodes it passes at their
        // grandparents, which keeps later walks short.
        const auto root = [&parent](int n) {
            while (parent[static_cast<std::size_t>(n)] != n)
                n = parent[static_cast<std::size_t>(n)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(n)])];
            return n;
        };
        for (const TBoundary& lb : loaded)
            if (lb.endFrame)
                for (const CGridNode* node : lb.key)
                    parent[static_cast<std::size_t>(root(node->serial))] = root(lb.key.front()->serial);
        std::vector<int> agreed(serials), low(serials);
        // A set can run through several ranks, so one exchange may not do. If one rank joins
        // serials 3 and 7 and another 7 and 9, the first pass gives them the labels 3, 3 and 7,
        // the second lowers 9 to 3, and the third finds no change. Labels can only fall, so the
        // loop ends.
        for (;;) {
            std::fill(low.begin(), low.end(), INT_MAX);
            for (std::size_t n = 0; n < serials; ++n) {
                const auto r = static_cast<std::size_t>(root(static_cast<int>(n)));
                low[r] = std::min(low[r], label[n]);
            }
            for (std::size_t n = 0; n < serials; ++n)
                label[n] = low[static_cast<std::size_t>(root(static_cast<int>(n)))];
            MPI_Allreduce(label.data(), agreed.data(), static_cast<int>(serials), MPI_INT, MPI_MIN, comm);
            int differs = agreed != label ? 1 : 0, anyDiffers = differs;
            MPI_Allreduce(&differs, &anyDiffers, 1, MPI_INT, MPI_MAX, comm);
            label.swap(agreed);
            if (anyDiffers == 0)
                break;
        }
        // A record of that form on no loaded face belongs to no set.
        for (std::size_t n = 0; n < serials; ++n)
            if (const CNodeInitialStress* s = TractionOf(bySerial[n], variant);
                s != nullptr && s->signFlag != 0 && label[n] == INT_MAX) {
                error = RecordName(bySerial[n]) + ": узел не лежит на нагруженной грани";
                return false;
            }
        // The labels are now the same on each rank, so this sorted list is too, and slot k of the
        // sums below means the same set everywhere.
        for (std::size_t n = 0; n < serials; ++n)
            if (label[n] != INT_MAX)
                sets.push_back(label[n]);
        std::sort(sets.begin(), sets.end());
        sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
    }
    const auto setOf = [&](const TBoundary& lb) {
        const int l = label[static_cast<std::size_t>(lb.key.front()->serial)];
        return static_cast<std::size_t>(std::lower_bound(sets.begin(), sets.end(), l) - sets.begin());
    };
    const std::unordered_set<const CBaseFE*> mine(elements.begin(), elements.end());
    std::vector<TBoundaryPoint> points;
    if (!sets.empty()) {
        // Sums over the faces each rank assembles: area-weighted points,
        // areas, area vectors. A set whose outward normals all but cancel
        // (a closed band) names no normal.
        std::vector<double> sums(7 * sets.size(), 0.0), all(7 * sets.size(), 0.0);
        // Seven sums per set: 0 to 2 the points times their area, 3 the area, 4 to 6 the area
        // vector. Faces of elements outside `mine` are skipped, because their owner adds them and
        // they would count twice.
        for (const TBoundary& lb : loaded) {
            if (!lb.endFrame || mine.count(lb.element) == 0)
                continue;
            if (!ElementBoundaryPoints(*lb.element, lb.index, points, error)) {
                bad = 1;
                break;
            }
            double* s = &sums[7 * setOf(lb)];
            for (const TBoundaryPoint& p : points) {
                const double a = std::sqrt(p.area[0] * p.area[0] + p.area[1] * p.area[1] + p.area[2] * p.area[2]);
                for (int k = 0; k < 3; ++k) {
                    s[k] += p.x[k] * a;
                    s[4 + k] += p.area[k];
                }
                s[3] += a;
            }
        }
        MPI_Allreduce(&bad, &anyBad, 1, MPI_INT, MPI_MAX, comm);
        if (anyBad != 0) {
            if (error.empty())
                error = "нагрузка STRESS не принята";
            return false;
        }
        MPI_Allreduce(sums.data(), all.data(), static_cast<int>(sums.size()), MPI_DOUBLE, MPI_SUM, comm);
        frames.resize(sets.size());
        for (std::size_t k = 0; k < sets.size(); ++k) {
            const double* s = &all[7 * k];
            const double length = std::sqrt(s[4] * s[4] + s[5] * s[5] + s[6] * s[6]);
            // For a flat face of area 2 the vector sum has length 2 as well, far above the limit
            // of 0.002; for a closed band it tends to 0. The negated comparisons also refuse NaN.
            if (!(s[3] > 0.0) || !(length > 1e-3 * s[3])) {
                error = RecordName(bySerial[static_cast<std::size_t>(sets[k])]) + ": у нагруженных граней нет нормали";
                return false;
            }
            for (int c = 0; c < 3; ++c) {
                frames[k].centre[c] = s[c] / s[3];
                frames[k].normal[c] = s[4 + c] / length;
            }
        }
    }
    std::vector<double> f;
    std::vector<PetscInt> dofs;
    std::vector<PetscInt> rows;
    TReduced reduced;
    for (const TBoundary& lb : loaded) {
        if (mine.count(lb.element) == 0)
            continue;
        const CBaseFE& element = *lb.element;
        if (!ElementBoundaryPoints(element, lb.index, points, error) || !ElementDofs(element, map, dofs, error))
            return false;
        // The element's point i is its node i (a shell's image: i / 2).
        const bool shell = element.IsShell();
        f.clear();
        for (const TBoundaryPoint& p : points) {
            if (f.empty())
                f.assign(3 * p.N.size(), 0.0);
            // The nodal values are interpolated first and turned afterwards, in the frame at this
            // point, so that a radial load stays radial between the nodes.
            double v[3] = {0.0, 0.0, 0.0};
            for (std::size_t i = 0; i < p.N.size(); ++i)
                if (const CNodeInitialStress* s =
                        TractionOf(element.GetNode(static_cast<int>(shell ? i / 2 : i)), variant))
                    for (int k = 0; k < 3; ++k)
                        v[k] += p.N[i] * s->values[k];
            double t[3] = {v[0], v[1], v[2]};
            if (lb.endFrame)
                ToGlobal(frames[setOf(lb)], p.x, v, t);
            const double a = std::sqrt(p.area[0] * p.area[0] + p.area[1] * p.area[1] + p.area[2] * p.area[2]);
            // The length of the area vector already holds the weight, so this sums the integral of
            // N times the traction. A uniform traction of 5 on a face of area 2 gives 10 over the
            // points, as the shape values add up to 1.
            for (std::size_t i = 0; i < p.N.size(); ++i)
                for (int k = 0; k < 3; ++k)
                    f[3 * i + static_cast<std::size_t>(k)] += p.N[i] * t[k] * a;
        }
        // The order matters: forces per point become forces per DOF, then turn into the node axes
        // in which the equations are written, and only then go to rows.
        ElementPointForcesToDofs(element, f);
        TurnVectorToNodeAxes(map, dofs, f);
        // A tied DOF has no row of its own; ReduceVector passes its force on to the rows in
        // reduced.rows. The matrix argument is empty because only forces are added here:
        // AssembleLoads moves the prescribed values to the right side itself.
        if (TouchesTies(map, dofs)) {
            ReduceVector(map, dofs, {}, f, reduced);
            VecSetValues(F, static_cast<PetscInt>(reduced.rows.size()), reduced.rows.data(), reduced.values.data(),
                         ADD_VALUES);
            continue;
        }
        // Prescribed DOFs have a negative row, which F must ignore; AssembleLoads sets that option
        // when it creates the vector.
        rows.resize(dofs.size());
        for (std::size_t i = 0; i < dofs.size(); ++i)
            rows[i] = map.equation[static_cast<std::size_t>(dofs[i])];
        VecSetValues(F, static_cast<PetscInt>(rows.size()), rows.data(), f.data(), ADD_VALUES);
    }
    // F is left unassembled: the caller adds the nodal forces and then closes it.
    return true;
}
