/*
 * Brings mode shapes from distributed equation vectors to values per node DOF, and writes
 * frequencies and shapes as raw binary. GatherModeShape comes first, on every rank; what it leaves
 * on rank 0, indexed like map.equation, is what WriteModeShapes expects. A writer that fails
 * midway leaves its partial file for the caller to remove.
 */
#include "ModalFiles.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "FeSystem.h"
#include "NodeFrames.h"
#include "StaticRun.h"

static_assert(std::endian::native == std::endian::little, "the result files are little-endian");

namespace {
bool Put(std::FILE* file, const void* data, std::size_t size)
{
    return size == 0 || std::fwrite(data, 1, size, file) == size;
}

// Closes the file even after a failed write, and counts an error in the final flush as a failure.
bool Close(std::FILE* file, bool good) { return std::fclose(file) == 0 && good; }
} // namespace

bool WriteFrequencyFile(const std::string& path, const std::vector<double>& omega)
{
    std::vector<float> values;
    for (double f : omega) {
        if (!std::isfinite(f))
            return false;
        values.push_back(static_cast<float>(f));
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const std::int32_t head[2] = {static_cast<std::int32_t>(values.size()), 0};
    // No modes give a file of 4 bytes, the count alone; three modes give 8 + 3 * 4 = 20 bytes.
    bool good = Put(file, head, values.empty() ? 4 : sizeof head);
    good = good && Put(file, values.data(), values.size() * sizeof(float));
    return Close(file, good);
}

bool GatherModeShape(Vec shape, const TDofMap& map, std::vector<double>& nodeValues)
{
    VecScatter scatter = nullptr;
    Vec all = nullptr;
    if (VecScatterCreateToZero(shape, &scatter, &all) != 0)
        return false;
    bool good = VecScatterBegin(scatter, shape, all, INSERT_VALUES, SCATTER_FORWARD) == 0 &&
                VecScatterEnd(scatter, shape, all, INSERT_VALUES, SCATTER_FORWARD) == 0;
    nodeValues.clear();
    PetscInt size = 0;
    VecGetLocalSize(all, &size);
    const PetscScalar* x = nullptr;
    // Only rank 0 receives entries; elsewhere the size is 0 and nodeValues stays empty.
    if (good && size > 0 && VecGetArrayRead(all, &x) == 0) {
        nodeValues.assign(map.equation.size(), 0.0);
        for (std::size_t d = 0; d < map.equation.size(); ++d) {
            // A negative number means no equation of its own, and the DOF keeps its 0 unless it is
            // tied. Terms of weight 0.5 on values 2 and 6 give 0.5 * 2 + 0.5 * 6 = 4.
            const PetscInt eq = map.equation[d];
            if (eq >= 0 && eq < size)
                nodeValues[d] = x[eq];
            // A tied DOF follows its free ones; a mode has no constants.
            if (eq == TDofMap::kTied)
                for (const auto& [free, w] : map.ties.at(static_cast<PetscInt>(d)).terms)
                    if (free >= 0 && free < size)
                        nodeValues[d] += w * x[free];
        }
        VecRestoreArrayRead(all, &x);
        TurnNodeValuesToGlobal(map, nodeValues);
    }
    VecScatterDestroy(&scatter);
    VecDestroy(&all);
    return good;
}

bool WriteModeShapes(const std::string& path, const TDofMap& map, const std::vector<std::vector<double>>& modes,
                     const std::vector<int>* serials)
{
    // All modes are checked before the file is opened, so a refusal leaves an existing file
    // untouched. The limit lies just under the largest float, about 3.4e38.
    for (const std::vector<double>& values : modes) {
        if (values.size() != map.equation.size())
            return false;
        for (double v : values)
            if (!std::isfinite(v) || std::fabs(v) > 3.0e38)
                return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool good = true;
    for (const std::vector<double>& values : modes)
        good = good && WriteNodalBlock(file, map, values, serials);
    return Close(file, good);
}
