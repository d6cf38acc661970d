/*
 * Builds the rotation between the global axes and a node's own axes and applies it to element
 * matrices, element vectors and node values. NodeFrameOf turns the values of a node type into nine
 * row-major numbers whose rows are the local axes, the layout in which TDofMap::frames is read
 * here by node serial. The matrix and vector turns both take their sparse rows of Q from TurnRows,
 * so they see the same rotation, while TurnNodeValuesToGlobal applies the transpose straight to
 * the array of all node values.
 */
#include "NodeFrames.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "NodeType.h"

namespace {
// Per entry of `dofs`: the entries and weights of its row of Q.
using TTurnRows = std::vector<std::vector<std::pair<std::size_t, double>>>;

// Returns false when no row is turned, and the callers then leave their data as it is. A DOF
// outside a complete framed triple gets an identity row.
bool TurnRows(const TDofMap& map, const std::vector<PetscInt>& dofs, TTurnRows& rows)
{
    if (map.frames.empty())
        return false;
    rows.assign(dofs.size(), {});
    std::unordered_map<PetscInt, std::size_t> index;
    for (std::size_t i = 0; i < dofs.size(); ++i)
        index.emplace(dofs[i], i);
    bool turned = false;
    for (std::size_t i = 0; i < dofs.size(); ++i) {
        const PetscInt d = dofs[i];
        // The node owning d is the last one whose first DOF is not above d, so firstDof must
        // ascend. With firstDof 0, 6, 12 and d = 10 the serial is 1, local is 4, block is 3 and c
        // is 1.
        const auto serial = static_cast<int>(
            std::upper_bound(map.firstDof.begin(), map.firstDof.end(), d) - map.firstDof.begin() - 1);
        const auto frame = map.frames.find(serial);
        const int local = static_cast<int>(d - map.firstDof[static_cast<std::size_t>(serial)]);
        const int block = local / 3 * 3;
        bool whole = frame != map.frames.end() && block + 3 <= map.dofCount[static_cast<std::size_t>(serial)];
        // A turned row mixes all three components, so the triple is turned only when each of them
        // is present in `dofs`.
        for (int k = 0; whole && k < 3; ++k)
            whole = index.count(map.firstDof[static_cast<std::size_t>(serial)] + block + k) != 0;
        if (!whole) {
            rows[i].emplace_back(i, 1.0);
            continue;
        }
        turned = true;
        const int c = local - block;
        for (int k = 0; k < 3; ++k)
            rows[i].emplace_back(index.at(map.firstDof[static_cast<std::size_t>(serial)] + block + k),
                                 frame->second[static_cast<std::size_t>(3 * c + k)]);
    }
    return turned;
}
} // namespace

bool NodeFrameOf(const CNodeType& type, std::array<double, 9>& rows, std::string& why)
{
    static const float kRest[6] = {1, 1, 1, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
        if (type.frame[6 + i] != kRest[i]) {
            why = "значения 7-12 локальной системы узлов не рассчитываются";
            return false;
        }
    double x[3], z[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = type.frame[i];
        z[i] = type.frame[3 + i];
    }
    double y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    const double lx = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    const double ly = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
    // |Y| is |X| |Z| times the sine of their angle, so the test refuses directions within about
    // 1e-6 radians of parallel whatever their lengths. The negated comparisons refuse a zero
    // vector as well.
    if (!std::isfinite(lx) || !std::isfinite(ly) || !(lx > 0.0) || !(ly > 1e-6 * lx * std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]))) {
        why = "локальная система узлов вырождена";
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        x[i] /= lx;
        y[i] /= ly;
    }
    // The given direction need not be normal to X, so Z is rebuilt as X x Y to make the rows
    // orthonormal.
    const double zz[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
    for (int i = 0; i < 3; ++i) {
        rows[static_cast<std::size_t>(i)] = x[i];
        rows[static_cast<std::size_t>(3 + i)] = y[i];
        rows[static_cast<std::size_t>(6 + i)] = zz[i];
    }
    return true;
}

void TurnMatrixToNodeAxes(const TDofMap& map, const std::vector<PetscInt>& dofs, std::vector<double>& K)
{
    TTurnRows q;
    if (!TurnRows(map, dofs, q))
        return;
    const std::size_t n = dofs.size();
    // Q K, then (Q K) Q^T.
    std::vector<double> QK(n * n, 0.0), out(n * n, 0.0);
    // A row of Q has at most three entries, which keeps both products at order n squared.
    for (std::size_t i = 0; i < n; ++i)
        for (const auto& [k, w] : q[i])
            for (std::size_t j = 0; j < n; ++j)
                QK[i * n + j] += w * K[k * n + j];
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            for (const auto& [k, w] : q[j])
                out[i * n + j] += QK[i * n + k] * w;
    K.swap(out);
}

void TurnVectorToNodeAxes(const TDofMap& map, const std::vector<PetscInt>& dofs, std::vector<double>& f)
{
    TTurnRows q;
    if (!TurnRows(map, dofs, q))
        return;
    std::vector<double> out(dofs.size(), 0.0);
    for (std::size_t i = 0; i < dofs.size(); ++i)
        for (const auto& [k, w] : q[i])
            out[i] += w * f[k];
    f.swap(out);
}

void TurnNodeValuesToGlobal(const TDofMap& map, std::vector<double>& values)
{
    for (const auto& [serial, rows] : map.frames) {
        const PetscInt first = map.firstDof[static_cast<std::size_t>(serial)];
        for (int block = 0; block + 3 <= map.dofCount[static_cast<std::size_t>(serial)]; block += 3) {
            double local[3], global[3] = {0.0, 0.0, 0.0};
            for (int k = 0; k < 3; ++k)
                local[k] = values[static_cast<std::size_t>(first + block + k)];
            // The rows are orthonormal: the turn back is their transpose.
            for (int k = 0; k < 3; ++k)
                for (int c = 0; c < 3; ++c)
                    global[k] += rows[static_cast<std::size_t>(3 * c + k)] * local[c];
            for (int k = 0; k < 3; ++k)
                values[static_cast<std::size_t>(first + block + k)] = global[k];
        }
    }
}
