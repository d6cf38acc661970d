/*
 * Turns a grid model into numbered equations and distributed PETSc matrices and vectors, and maps
 * solutions back to the nodes. BuildDofMap comes first: it makes a node DOF a free equation, a
 * prescribed value or a tie, and the system object then derives from that map which nodes, rows
 * and elements its rank owns. Assembly runs over the own elements and sends entries by equation
 * number, where a negative number means no row. The PETSc and MPI calls are largely collective, so
 * the ranks go through the steps together. The last part builds the near null space and a coarse
 * linear level for quadratic solids.
 */
#include "FeSystem.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <numeric>

#include "ConstraintTies.h"
#include "ElementMatrices.h"
#include "FaceTractions.h"
#include "GridModel.h"
#include "IPFE.h"
#include "NodeFrames.h"
#include "SolverTables.h"

namespace {
// f(column) for each free equation of the nodes of a sorted node list, in
// rising order (equations follow the nodes).
template <class F> void ForFreeColumns(const TDofMap& map, const std::vector<int>& list, F&& f)
{
    // Prescribed and tied DOFs have negative equations and give no column. The rising order
    // depends on the list being sorted. Counting and filling the pattern both go through here, so
    // that they see the same columns.
    const std::size_t nodeCount = map.dofCount.size();
    for (int t : list) {
        if (t < 0 || static_cast<std::size_t>(t) >= nodeCount)
            continue;
        for (int j = 0; j < map.dofCount[static_cast<std::size_t>(t)]; ++j)
            if (const PetscInt col = map.equation[static_cast<std::size_t>(map.Dof(t, j))]; col >= 0)
                f(col);
    }
}

// Drops null entries but keeps the order of model.nodes; BuildDofMap checks that position and
// serial agree, and later calls rely on it.
std::vector<const CGridNode*> NodesBySerial(const CGridModel& model)
{
    std::vector<const CGridNode*> nodes;
    for (const CGridNode* node : model.nodes)
        if (node != nullptr)
            nodes.push_back(node);
    return nodes;
}
} // namespace

// Runs in three passes: DOF counts and offsets per node, prescribed values, then ties and equation
// numbers. On false the map is only partly filled. badEquation becomes true for a failure in the
// ties alone, so the caller can tell it from a fault at a node.
bool BuildDofMap(const CGridModel& model, TDofMap& map, std::string& error, bool* badEquation)
{
    if (badEquation != nullptr)
        *badEquation = false;
    map = TDofMap{};
    const std::vector<const CGridNode*> nodes = NodesBySerial(model);
    map.dofCount.resize(nodes.size());
    map.firstDof.resize(nodes.size());
    PetscInt next = 0;
    for (std::size_t s = 0; s < nodes.size(); ++s) {
        const CGridNode* node = nodes[s];
        if (node->serial != static_cast<int>(s)) {
            error = "узлы не пронумерованы";
            return false;
        }
        int count = node->GetNodeType() != nullptr ? node->GetNodeType()->GetDofCount() : 0;
        // A node without a type (the text model gives none) takes what its
        // elements need: rotations for beams and shells.
        if (count == 0) {
            count = 3;
            for (const CBaseFE* element : node->incidentElements)
                if (element->IsBeam() || element->IsShell())
                    count = 6;
        }
        if (count != 3 && count != 6) {
            error = "узел " + std::to_string(node->GetPosition()) + ": " + std::to_string(count) +
                    " степеней свободы не рассчитываются (только 3 и 6)";
            return false;
        }
        if (const CNodeType* type = node->GetNodeType(); type != nullptr && type->digits[4] != 0) {
            std::string why;
            if (!NodeFrameOf(*type, map.frames[static_cast<int>(s)], why)) {
                error = "узел " + std::to_string(node->GetPosition()) + ": " + why;
                return false;
            }
        }
        map.dofCount[s] = count;
        // Counts of 3, 6 and 3 give the offsets 0, 3 and 9 and a nodeDofCount of 12.
        map.firstDof[s] = next;
        next += count;
    }
    map.nodeDofCount = next;
    // 0 means not decided yet; what is still 0 after the ties are chosen becomes a free equation.
    map.equation.assign(static_cast<std::size_t>(next), 0);
    map.prescribed.assign(static_cast<std::size_t>(next), 0.0);
    for (std::size_t s = 0; s < nodes.size(); ++s)
        if (const CNodeDofValues* c = nodes[s]->constraints)
            for (int k = 0; k < map.dofCount[s]; ++k)
                if (c->values[k] != FLT_MAX) {
                    // FLT_MAX marks a component without a constraint. A prescribed 0 is a
                    // constraint as well, so the value alone cannot tell a fixed DOF from a free
                    // one; the equation -1 does.
                    if (!std::isfinite(c->values[k])) {
                        error = "узел " + std::to_string(nodes[s]->GetPosition()) + ": неверное перемещение";
                        return false;
                    }
                    map.equation[static_cast<std::size_t>(map.Dof(static_cast<int>(s), k))] = -1;
                    map.prescribed[static_cast<std::size_t>(map.Dof(static_cast<int>(s), k))] = c->values[k];
                }
    // Ties are chosen once the prescribed DOFs are known and before the numbering, so that a DOF
    // they remove gets no equation.
    if (!ChooseTies(model, map, error)) {
        if (badEquation != nullptr)
            *badEquation = true;
        return false;
    }
    // Entries 0, -1, 0 become 0, -1, 1. Each entry is visited once, so the first free one, which
    // receives the number 0, is not taken for an undecided one again.
    for (PetscInt& e : map.equation)
        if (e == 0)
            e = map.equationCount++;
    NumberTies(map);
    return true;
}

// Works out the row ranges of all ranks from the map without communication, so the map must be
// finished and the same on each rank.
TFeSystem::TFeSystem(const CGridModel& model, const TDofMap& map) : model(model), map(map)
{
    PetscMPIInt size = 1, me = 0;
    MPI_Comm_rank(PETSC_COMM_WORLD, &me);
    MPI_Comm_size(PETSC_COMM_WORLD, &size);
    rank = me;
    const std::vector<int> slabs = NodeSlabs(map.dofCount, size);
    slab[0] = slabs[static_cast<std::size_t>(rank)];
    slab[1] = slabs[static_cast<std::size_t>(rank) + 1];
    // rowStart[r] is the number of free equations on the nodes before slab r, and the closing
    // entry is the total. With four nodes of 3 DOFs, the first fully fixed, and slabs starting at
    // nodes 0 and 2, it becomes 0, 3, 9.
    rowStart.assign(static_cast<std::size_t>(size) + 1, map.equationCount);
    int common = 0;
    bool whole = true;
    PetscInt free = 0;
    std::size_t next = 0;
    for (std::size_t s = 0; s < map.dofCount.size(); ++s) {
        while (next < static_cast<std::size_t>(size) && slabs[next] <= static_cast<int>(s))
            rowStart[next++] = free;
        int own = 0;
        for (int k = 0; k < map.dofCount[s]; ++k)
            own += map.equation[static_cast<std::size_t>(map.Dof(static_cast<int>(s), k))] >= 0 ? 1 : 0;
        if (own == 0)
            continue;
        // Node blocks need each node either fully free or without free DOFs, and one DOF count
        // among the free ones. A single node with 2 of its 3 DOFs free, or a mix of 3 and 6,
        // brings the block size down to 1.
        whole = whole && own == map.dofCount[s] && (common == 0 || common == own);
        common = own;
        free += own;
    }
    while (next < static_cast<std::size_t>(size))
        rowStart[next++] = free;
    blockSize = whole && common > 1 ? common : 1;
    first = rowStart[static_cast<std::size_t>(rank)];
    last = rowStart[static_cast<std::size_t>(rank) + 1];
    for (const CBaseFE* element : model.elements) {
        if (element == nullptr)
            continue;
        // The element goes to the rank that owns its node with the lowest serial, so that it is
        // assembled once. One without nodes counts as belonging to node 0.
        int lowest = -1;
        for (int i = 0; i < element->GetNodeCount(); ++i)
            if (const CGridNode* node = element->GetNode(i); node != nullptr && (lowest < 0 || node->serial < lowest))
                lowest = node->serial;
        if (OwnNode(std::max(lowest, 0)))
            own.push_back(element);
    }
}

// Has two outcomes. With own given, the CSR arrays are filled and A is not touched; otherwise A is
// created with its storage reserved. Both rest on the same count of columns per row.
bool TFeSystem::CreateMatrix(MatType matType, Mat* A, TOwnArrays* own) const
{
    const bool symmetric = std::string(matType) == MATSBAIJ;
    const PetscInt local = last - first;
    // Node adjacency through the elements, for the nodes of this rank's rows.
    const std::size_t nodeCount = map.dofCount.size();
    std::vector<std::vector<int>> adjacent(nodeCount);
    std::vector<int> serials;
    for (const CBaseFE* element : model.elements) {
        if (element == nullptr)
            continue;
        // Walks through model.elements rather than the own ones: rows of this rank also receive
        // entries from elements assembled on other ranks.
        serials.clear();
        for (int i = 0; i < element->GetNodeCount(); ++i)
            if (const CGridNode* node = element->GetNode(i))
                serials.push_back(node->serial);
        // A tied DOF couples the element to the nodes its tie leans on.
        if (!map.tieNodes.empty())
            for (std::size_t i = 0, n = serials.size(); i < n; ++i)
                if (serials[i] >= 0 && static_cast<std::size_t>(serials[i]) < nodeCount)
                    for (int t : map.tieNodes[static_cast<std::size_t>(serials[i])])
                        serials.push_back(t);
        for (int a : serials)
            if (a >= 0 && static_cast<std::size_t>(a) < nodeCount && OwnNode(a))
                for (int b : serials)
                    adjacent[static_cast<std::size_t>(a)].push_back(b);
    }
    // PETSc wants the entries counted apart: dnnz for columns among the rank's own rows, onnz for
    // the rest. For rows 10 to 19, row 12 with columns 9, 12, 13 and 25 counts 2 and 2; in
    // symmetric storage column 9 lies below the diagonal and is left out, which gives 2 and 1.
    std::vector<PetscInt> dnnz(static_cast<std::size_t>(local), 0), onnz(static_cast<std::size_t>(local), 0);
    for (std::size_t s = 0; s < nodeCount; ++s) {
        auto& list = adjacent[s];
        // A free DOF of a node without elements (a spring alone) still has
        // its diagonal.
        if (list.empty() && !OwnNode(static_cast<int>(s)))
            continue;
        list.push_back(static_cast<int>(s));
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        for (int k = 0; k < map.dofCount[s]; ++k) {
            const PetscInt row = map.equation[static_cast<std::size_t>(map.Dof(static_cast<int>(s), k))];
            if (row < first || row >= last)
                continue;
            ForFreeColumns(map, list, [&](PetscInt col) {
                if (!(symmetric && col < row))
                    (col >= first && col < last ? dnnz : onnz)[static_cast<std::size_t>(row - first)]++;
            });
        }
    }
    for (PetscInt& d : dnnz)
        d = std::max<PetscInt>(d, 1);
    if (own != nullptr)
        return FillPattern(adjacent, dnnz, onnz, *own);
    MatCreate(PETSC_COMM_WORLD, A);
    MatSetSizes(*A, local, local, map.equationCount, map.equationCount);
    MatSetType(*A, matType);
    if (!symmetric && nodeBlocks)
        MatSetBlockSize(*A, blockSize);
    // The sequential and the parallel call are both made; PETSc ignores the one that does not fit
    // the actual type. Entries of the lower triangle are ignored too, so whole element matrices
    // can be inserted unchanged.
    if (symmetric) {
        MatSeqSBAIJSetPreallocation(*A, 1, 0, dnnz.data());
        MatMPISBAIJSetPreallocation(*A, 1, 0, dnnz.data(), 0, onnz.data());
        MatSetOption(*A, MAT_IGNORE_LOWER_TRIANGULAR, PETSC_TRUE);
    } else {
        MatSeqAIJSetPreallocation(*A, 0, dnnz.data());
        MatMPIAIJSetPreallocation(*A, 0, dnnz.data(), 0, onnz.data());
    }
    // Ties can bring entries the count did not foresee; they then cost an allocation instead of
    // raising an error.
    MatSetOption(*A, MAT_NEW_NONZERO_ALLOCATION_ERR, PETSC_FALSE);
    return true;
}

bool TFeSystem::OwnArrays(MatType matType) const
{
    return std::string(matType) == MATAIJ;
}

// The pattern of this rank's rows as CSR arrays, split as PETSc keeps them:
// the columns of the rank's own equations (counted from its first) and the
// others (global). Rows of one node share their columns.
bool TFeSystem::FillPattern(const std::vector<std::vector<int>>& adjacent, const std::vector<PetscInt>& dnnz,
                            const std::vector<PetscInt>& onnz, TOwnArrays& out) const
{
    const PetscInt rows = last - first;
    out.rows = rows;
    PetscMalloc1(rows + 1, &out.start[0]);
    PetscMalloc1(rows + 1, &out.start[1]);
    out.start[0][0] = out.start[1][0] = 0;
    // The offsets are running sums: counts of 2, 3 and 1 give 0, 2, 5, 6.
    for (PetscInt r = 0; r < rows; ++r) {
        out.start[0][r + 1] = out.start[0][r] + dnnz[static_cast<std::size_t>(r)];
        out.start[1][r + 1] = out.start[1][r] + onnz[static_cast<std::size_t>(r)];
    }
    // Values start at zero because Add accumulates into them. The arrays come from PETSc's
    // allocator because they are released with PetscFree, and an empty part still gets one slot.
    for (int part = 0; part < 2; ++part) {
        PetscMalloc1(std::max<PetscInt>(out.start[part][rows], 1), &out.columns[part]);
        PetscCalloc1(std::max<PetscInt>(out.start[part][rows], 1), &out.values[part]);
    }
    const std::size_t nodeCount = map.dofCount.size();
    PetscInt filled = 0;
    for (std::size_t s = 0; s < nodeCount; ++s) {
        const auto& list = adjacent[s];
        for (int k = 0; k < map.dofCount[s] && !list.empty(); ++k) {
            const PetscInt row = map.equation[static_cast<std::size_t>(map.Dof(static_cast<int>(s), k))];
            if (row < first || row >= last)
                continue;
            PetscInt at[2] = {out.start[0][row - first], out.start[1][row - first]};
            // Columns arrive rising, so both parts of the row come out sorted, which the binary
            // search in Add depends on.
            ForFreeColumns(map, list, [&](PetscInt col) {
                if (col >= first && col < last)
                    out.columns[0][at[0]++] = col - first;
                else
                    out.columns[1][at[1]++] = col;
            });
            filled += at[0] == out.start[0][row - first + 1] && at[1] == out.start[1][row - first + 1] ? 1 : 0;
        }
    }
    // Every row filled to its count, or the pattern is not the one counted.
    return filled == rows;
}

// Frees arrays that were not handed over; Hand sets the pointers to null, and then nothing is
// freed here.
TFeSystem::TOwnArrays::~TOwnArrays()
{
    for (int part = 0; part < 2; ++part) {
        PetscFree(start[part]);
        PetscFree(columns[part]);
        PetscFree(values[part]);
    }
}

namespace {
// Called by PETSc when the container is destroyed. The list was allocated by Hand and goes
// together with the arrays it names.
PetscErrorCode FreeArrays(void* arrays)
{
    auto* held = static_cast<std::vector<void*>*>(arrays);
    for (void* a : *held)
        PetscFree(a);
    delete held;
    return 0;
}
} // namespace

// The matrix on the arrays, which it keeps and frees. False (the arrays
// still ours) where PETSc refuses them.
bool TFeSystem::TOwnArrays::Hand(PetscInt equations, PetscInt blockSize, Mat* A)
{
    PetscMPIInt size = 1;
    MPI_Comm_size(PETSC_COMM_WORLD, &size);
    // With one process all columns are its own, so the first part is the whole matrix. With more,
    // PETSc takes the two parts as FillPattern made them: own columns counted from the first, the
    // others global. Either way it works on the arrays themselves, without a copy.
    const PetscErrorCode made =
        size == 1 ? MatCreateSeqAIJWithArrays(PETSC_COMM_SELF, rows, rows, start[0], columns[0], values[0], A)
                  : MatCreateMPIAIJWithSplitArrays(PETSC_COMM_WORLD, rows, rows, equations, equations, start[0],
                                                   columns[0], values[0], start[1], columns[1], values[1], A);
    if (made != 0) {
        *A = nullptr;
        return false;
    }
    if (blockSize > 1)
        MatSetBlockSize(*A, blockSize);
    // PETSc does not free arrays given to it this way. A container attached to the matrix does so
    // when the matrix is destroyed; destroying holder below gives up just the local reference.
    PetscContainer holder;
    PetscContainerCreate(PETSC_COMM_SELF, &holder);
    PetscContainerSetPointer(holder,
                             new std::vector<void*>{start[0], columns[0], values[0], start[1], columns[1], values[1]});
    PetscContainerSetUserDestroy(holder, FreeArrays);
    PetscObjectCompose(reinterpret_cast<PetscObject>(*A), "kestrune-csr", reinterpret_cast<PetscObject>(holder));
    PetscContainerDestroy(&holder);
    // The container owns the arrays now; without this the destructor would free them a second
    // time.
    for (int part = 0; part < 2; ++part)
        start[part] = columns[part] = nullptr, values[part] = nullptr;
    // An entry outside the pattern (ties across ranks can bring one) moves
    // the matrix to storage of PETSc's own; the container still frees ours.
    MatSetOption(*A, MAT_NEW_NONZERO_ALLOCATION_ERR, PETSC_FALSE);
    return true;
}

// Adds an element matrix whose rows rise (negative rows first, left out) to
// this rank's rows of the arrays. The columns of one node follow each
// other, so most entries lie in the next slot; the others are searched for
// further on. False where a column is not in its row.
bool TFeSystem::TOwnArrays::Add(const std::vector<PetscInt>& rowsOf, const std::vector<double>& matrix, PetscInt first,
                                PetscInt last)
{
    const std::size_t n = rowsOf.size();
    // Negative rows are DOFs without an equation. Sorted to the front, they are passed over as
    // rows here and as columns in the loops below.
    std::size_t lead = 0;
    while (lead < n && rowsOf[lead] < 0)
        ++lead;
    for (std::size_t a = lead; a < n; ++a) {
        const PetscInt r = rowsOf[a] - first;
        // A row of another rank goes to it through PETSc later.
        if (r < 0 || rowsOf[a] >= last) {
            // Kept row by row: ends[i] is where the entries of row i stop, so two rows of 6
            // entries give 6 and 12. Assemble sends them once the matrix exists.
            later.rows.push_back(rowsOf[a]);
            for (std::size_t b = lead; b < n; ++b) {
                later.columns.push_back(rowsOf[b]);
                later.values.push_back(matrix[a * n + b]);
            }
            later.ends.push_back(static_cast<PetscInt>(later.columns.size()));
            continue;
        }
        const double* from = &matrix[a * n];
        const PetscInt* row[2] = {columns[0] + start[0][r], columns[1] + start[1][r]};
        PetscScalar* into[2] = {values[0] + start[0][r], values[1] + start[1][r]};
        const PetscInt length[2] = {start[0][r + 1] - start[0][r], start[1][r + 1] - start[1][r]};
        // One cursor per part, moving only forward. With row columns 0, 1, 2, 6, 7, 8 and element
        // columns 1, 2, 7, the first is searched for, the second lies in the next slot, and the
        // third is searched for from slot 3 on and found at 4.
        PetscInt at[2] = {0, 0};
        for (std::size_t b = lead; b < n; ++b) {
            const int part = rowsOf[b] >= first && rowsOf[b] < last ? 0 : 1;
            const PetscInt col = part == 0 ? rowsOf[b] - first : rowsOf[b];
            const PetscInt* cols = row[part];
            PetscInt& i = at[part];
            if (i >= length[part] || cols[i] != col)
                i = static_cast<PetscInt>(std::lower_bound(cols + i, cols + length[part], col) - cols);
            // The value has no slot. Entries added before it stay in the arrays, so the caller
            // must treat the whole assembly as failed.
            if (i >= length[part] || cols[i] != col)
                return false;
            into[part][i++] += from[b];
        }
    }
    return true;
}

// The arrays fix the order: own elements go into them first, Hand then turns them into the matrix,
// and only after that can rows of other ranks, tied blocks and nodal values be added through
// PETSc. Faults at elements and nodes are noted in good and refused and agreed later, since the
// assembly calls need all ranks.
bool TFeSystem::Assemble(bool mass, MatType matType, Mat* A, std::string& error) const
{
    // In the full storage the element matrices go into CSR arrays of our
    // own, which the matrix then takes: no search of PETSc's insertion
    // (half of the assembly of the 10^6 cube) and no second copy.
    const bool inPlace = OwnArrays(matType);
    TOwnArrays arrays;
    if (!CreateMatrix(matType, A, inPlace ? &arrays : nullptr)) {
        error = "ошибка формирования матрицы";
        return false;
    }
    bool good = true;
    TElementMatrix em;
    TReduced reduced;
    std::vector<PetscInt> rows, sortedRows;
    std::vector<std::size_t> order;
    std::vector<double> sortedValues;
    // Tie-reduced blocks, whose rows may lie on other ranks: through PETSc,
    // once the matrix stands.
    std::vector<TReduced> tied;
    // An entry PETSc refuses fails the assembly rather than being lost.
    bool refused = false;
    const auto addBlock = [&](const TReduced& r) {
        const auto n = static_cast<PetscInt>(r.rows.size());
        refused = MatSetValues(*A, n, r.rows.data(), n, r.rows.data(), r.values.data(), ADD_VALUES) != 0 || refused;
    };
    for (const CBaseFE* element : own) {
        // For the stiffness, the member of that name replaces the standard element routine when it
        // is set; it has no say in the mass.
        const bool done = mass         ? ElementMass(*element, map, em, error)
                          : stiffness ? stiffness(*element, em, error)
                                      : ElementStiffness(*element, map, em, error);
        if (!done) {
            good = false;
            break;
        }
        // Prescribed DOFs give negative rows, which are skipped on insertion; their effect on the
        // free rows comes in through AssembleLoads.
        rows.resize(em.dofs.size());
        for (std::size_t i = 0; i < em.dofs.size(); ++i)
            rows[i] = map.equation[static_cast<std::size_t>(em.dofs[i])];
        for (double v : em.values)
            if (!std::isfinite(v)) {
                error = "элемент " + std::to_string(element->GetPosition()) + ": неверная матрица";
                good = false;
            }
        if (!good)
            break;
        if (TouchesTies(map, em.dofs)) {
            ReduceMatrix(map, em.dofs, em.values, reduced);
            tied.push_back(reduced);
            continue;
        }
        // In equation order an entry mostly lies in the next slot of its
        // row: for the own arrays, and for PETSc's insertion, which searches
        // on from the column before when the columns rise.
        const std::size_t n = rows.size();
        // Rows and columns are permuted alike. Rows 7, -1, 4 give the order 1, 2, 0 and the sorted
        // rows -1, 4, 7; the sorted entry (1, 2) is then the original entry (2, 0).
        order.resize(n);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return rows[a] < rows[b]; });
        sortedRows.resize(n);
        sortedValues.resize(n * n);
        for (std::size_t i = 0; i < n; ++i) {
            sortedRows[i] = rows[order[i]];
            const double* from = &em.values[order[i] * n];
            double* to = &sortedValues[i * n];
            for (std::size_t j = 0; j < n; ++j)
                to[j] = from[order[j]];
        }
        if (inPlace) {
            refused = !arrays.Add(sortedRows, sortedValues, first, last) || refused;
            continue;
        }
        MatSetValues(*A, static_cast<PetscInt>(n), sortedRows.data(), static_cast<PetscInt>(n), sortedRows.data(),
                     sortedValues.data(), ADD_VALUES);
    }
    // On this path *A does not exist before this call, so nothing may be inserted into it earlier.
    if (inPlace && !arrays.Hand(map.equationCount, nodeBlocks ? blockSize : 1, A)) {
        error = "ошибка формирования матрицы";
        return false;
    }
    if (inPlace) {
        const auto& later = arrays.later;
        for (std::size_t i = 0, from = 0; i < later.rows.size(); ++i) {
            const auto to = static_cast<std::size_t>(later.ends[i]);
            refused = MatSetValues(*A, 1, &later.rows[i], static_cast<PetscInt>(to - from), &later.columns[from],
                                   &later.values[from], ADD_VALUES) != 0 ||
                      refused;
            from = to;
        }
    }
    for (const TReduced& r : tied)
        addBlock(r);
    // Springs or masses at the nodes, by the rank of their rows.
    for (const CGridNode* node : model.nodes) {
        // Each rank looks through the nodes and keeps what falls into its own rows, so a spring is
        // added once. A tied DOF has no row; the owner of the node adds it instead, spread by
        // ReduceMatrix over the DOFs of its tie.
        const CNodeDofValues* values = node == nullptr ? nullptr : (mass ? node->masses : node->stiffnesses);
        if (!good || values == nullptr)
            continue;
        for (int k = 0; k < map.dofCount[static_cast<std::size_t>(node->serial)]; ++k) {
            const double v = values->values[k];
            const PetscInt dof = map.Dof(node->serial, k);
            const PetscInt row = map.equation[static_cast<std::size_t>(dof)];
            const bool tied = row == TDofMap::kTied && OwnNode(node->serial);
            if ((!tied && (row < first || row >= last)) || v == 0.0 || v == FLT_MAX)
                continue;
            if (!std::isfinite(v)) {
                error = "узел " + std::to_string(node->GetPosition()) + ": неверное значение";
                good = false;
                break;
            }
            if (tied) {
                ReduceMatrix(map, {dof}, {v}, reduced);
                addBlock(reduced);
                continue;
            }
            refused = MatSetValue(*A, row, row, v, ADD_VALUES) != 0 || refused;
        }
    }
    // Every diagonal stands in the pattern, so that the unit diagonals below
    // go in place (the own arrays hold them already).
    if (!inPlace)
        for (PetscInt r = first; r < last; ++r)
            MatSetValue(*A, r, r, 0.0, ADD_VALUES);
    if (refused && good) {
        error = "ошибка формирования матрицы";
        good = false;
    }
    // The assembly calls below are made even after a fault: they are collective, and a rank that
    // left them out would hang the others.
    int allGood = good ? 1 : 0;
    MPI_Allreduce(MPI_IN_PLACE, &allGood, 1, MPI_INT, MPI_MIN, PETSC_COMM_WORLD);
    MatAssemblyBegin(*A, MAT_FINAL_ASSEMBLY);
    MatAssemblyEnd(*A, MAT_FINAL_ASSEMBLY);
    // Equations nothing stiffens (a zero diagonal: no element matrix has a
    // negative diagonal term) stand alone with a unit diagonal.
    if (!mass && allGood != 0) {
        Vec diagonal;
        MatCreateVecs(*A, &diagonal, nullptr);
        MatGetDiagonal(*A, diagonal);
        PetscScalar* d = nullptr;
        VecGetArray(diagonal, &d);
        // The vector turns into a correction: 1 where the diagonal was exactly 0, otherwise 0.
        // Diagonals 50, 0, 8 give 0, 1, 0, so adding it leaves stiffened rows unchanged. The mass
        // matrix skips this step, as a unit there would add mass.
        for (PetscInt r = 0; r < last - first; ++r)
            d[r] = d[r] == 0.0 ? 1.0 : 0.0;
        VecRestoreArray(diagonal, &d);
        MatDiagonalSet(*A, diagonal, ADD_VALUES);
        VecDestroy(&diagonal);
    }
    MatSetOption(*A, MAT_SYMMETRIC, PETSC_TRUE);
    if (allGood == 0 && error.empty())
        error = "ошибка формирования матрицы";
    return allGood != 0;
}

bool TFeSystem::AssembleStiffness(MatType matType, Mat* K, std::string& error) const
{
    return Assemble(false, matType, K, error);
}

bool TFeSystem::AssembleMass(MatType matType, Mat* M, std::string& error) const
{
    return Assemble(true, matType, M, error);
}

// F is created first and stays with the caller even when the result is false. It collects, in
// order, the element loads with the shift from prescribed values, the face tractions and the nodal
// forces.
bool TFeSystem::AssembleLoads(int variant, Vec* F, std::string& error) const
{
    VecCreateMPI(PETSC_COMM_WORLD, last - first, map.equationCount, F);
    VecSet(*F, 0.0);
    // Lets forces on prescribed DOFs be sent with their negative row and dropped; AddFaceTractions
    // depends on it too.
    VecSetOption(*F, VEC_IGNORE_NEGATIVE_INDICES, PETSC_TRUE);
    TElementLoad load;
    load.variant = variant;
    if (const CGridLoadVariant* v = model.GetLoadVariant(variant); v != nullptr && v->weightKind > 0)
        load.acceleration = v->acceleration;
    bool good = true;
    std::vector<double> f;
    std::vector<PetscInt> rows;
    TElementMatrix em;
    TReduced reduced;
    for (const CBaseFE* element : own) {
        if (!ElementLoadVector(*element, map, load, f, error)) {
            good = false;
            break;
        }
        std::vector<PetscInt> dofs;
        ElementDofs(*element, map, dofs, error);
        // The equations of a node with axes of its own are written in those axes, and so are the
        // prescribed values used below.
        TurnVectorToNodeAxes(map, dofs, f);
        // Prescribed displacements (and the constants of ties) move to the
        // right side.
        const bool tied = TouchesTies(map, dofs);
        // The element stiffness is computed only when a nonzero value has to move; supports fixed
        // at 0 do without it.
        bool moved = false;
        if (tied)
            moved = CarriesValues(map, dofs);
        else
            for (PetscInt d : dofs)
                moved = moved || map.prescribed[static_cast<std::size_t>(d)] != 0.0;
        if (tied) {
            if (moved && !ElementStiffness(*element, map, em, error)) {
                good = false;
                break;
            }
            ReduceVector(map, dofs, moved ? em.values : std::vector<double>{}, f, reduced);
            VecSetValues(*F, static_cast<PetscInt>(reduced.rows.size()), reduced.rows.data(), reduced.values.data(),
                         ADD_VALUES);
            continue;
        }
        if (moved) {
            if (!ElementStiffness(*element, map, em, error)) {
                good = false;
                break;
            }
            // The known part K * u goes over with a minus sign. For K = (100, -100; -100, 100) and
            // the first DOF prescribed at 0.01, the second row gains 1. Free DOFs have a
            // prescribed value of 0 and add nothing.
            const std::size_t n = dofs.size();
            for (std::size_t i = 0; i < n; ++i)
                for (std::size_t j = 0; j < n; ++j)
                    f[i] -= em.values[i * n + j] * map.prescribed[static_cast<std::size_t>(dofs[j])];
        }
        rows.resize(dofs.size());
        for (std::size_t i = 0; i < dofs.size(); ++i)
            rows[i] = map.equation[static_cast<std::size_t>(dofs[i])];
        VecSetValues(*F, static_cast<PetscInt>(rows.size()), rows.data(), f.data(), ADD_VALUES);
    }
    // The tractions agree their face sets over all ranks: all or none go in.
    int goodSoFar = good ? 1 : 0;
    MPI_Allreduce(MPI_IN_PLACE, &goodSoFar, 1, MPI_INT, MPI_MIN, PETSC_COMM_WORLD);
    if (goodSoFar != 0)
        good = AddFaceTractions(model, own, map, variant, *F, error);
    // Each rank goes through the nodal forces and takes those whose row, or tied node, it owns, so
    // they count once.
    if (good)
        for (const CGridNode* node : model.nodes) {
            if (node == nullptr)
                continue;
            const int count = map.dofCount[static_cast<std::size_t>(node->serial)];
            for (int k = 0; k < count; ++k) {
                const PetscInt dof = map.Dof(node->serial, k);
                const PetscInt row = map.equation[static_cast<std::size_t>(dof)];
                const double force = node->forces != nullptr ? node->forces->values[k] : 0.0;
                if (force == 0.0 || force == FLT_MAX)
                    continue;
                if (row == TDofMap::kTied && OwnNode(node->serial)) {
                    // A force on a tied DOF goes to the DOFs it is tied to.
                    ReduceVector(map, {dof}, {}, {force}, reduced);
                    VecSetValues(*F, static_cast<PetscInt>(reduced.rows.size()), reduced.rows.data(),
                                 reduced.values.data(), ADD_VALUES);
                } else if (row >= first && row < last) {
                    // A force on a prescribed DOF fits neither branch, as its row is -1, and is
                    // dropped.
                    VecSetValue(*F, row, force, ADD_VALUES);
                }
            }
        }
    VecAssemblyBegin(*F);
    VecAssemblyEnd(*F);
    int allGood = good ? 1 : 0;
    MPI_Allreduce(MPI_IN_PLACE, &allGood, 1, MPI_INT, MPI_MIN, PETSC_COMM_WORLD);
    PetscReal norm = 0.0;
    // The norm is collective and gives each rank the same number, so the check on it needs no
    // further agreement.
    VecNorm(*F, NORM_INFINITY, &norm);
    if (allGood != 0 && !std::isfinite(norm)) {
        error = "неверные нагрузки";
        allGood = 0;
    }
    if (allGood == 0 && error.empty())
        error = "ошибка формирования нагрузок";
    return allGood != 0;
}

// Gives each rank the whole solution, one value per node DOF in global axes, instead of just its
// free equations. False when a value is not finite, though the values are filled in all the same.
// The scatter makes the call collective.
bool TFeSystem::GatherNodeValues(Vec u, std::vector<double>& values) const
{
    VecScatter scatter;
    Vec all;
    VecScatterCreateToAll(u, &scatter, &all);
    VecScatterBegin(scatter, u, all, INSERT_VALUES, SCATTER_FORWARD);
    VecScatterEnd(scatter, u, all, INSERT_VALUES, SCATTER_FORWARD);
    const PetscScalar* a = nullptr;
    VecGetArrayRead(all, &a);
    values.assign(static_cast<std::size_t>(map.nodeDofCount), 0.0);
    bool finite = true;
    for (PetscInt d = 0; d < map.nodeDofCount; ++d) {
        values[static_cast<std::size_t>(d)] = NodeDofValue(map, d, a);
        finite = finite && std::isfinite(values[static_cast<std::size_t>(d)]);
    }
    VecRestoreArrayRead(all, &a);
    // Has to wait until the loop is done, because turning a node's axes mixes its components.
    TurnNodeValuesToGlobal(map, values);
    VecScatterDestroy(&scatter);
    VecDestroy(&all);
    return finite;
}

// Gives multigrid preconditioners the motions that cost almost no strain energy. K must have the
// row layout of this object, as the values are written straight into the local arrays.
void TFeSystem::SetRigidBodyModes(Mat K) const
{
    // Three translations and three turns about the model's centre, on the
    // free equations, made orthonormal.
    const std::vector<const CGridNode*> nodes = NodesBySerial(model);
    double centre[3] = {0.0, 0.0, 0.0};
    // The mean of the node coordinates. Turning about it rather than the origin keeps the turns
    // from looking almost like translations when the model lies far out.
    for (const CGridNode* node : nodes) {
        centre[0] += node->coords.x / static_cast<double>(nodes.size());
        centre[1] += node->coords.y / static_cast<double>(nodes.size());
        centre[2] += node->coords.z / static_cast<double>(nodes.size());
    }
    constexpr int kModes = 6;
    Vec modes[kModes];
    MatCreateVecs(K, &modes[0], nullptr);
    for (int m = 1; m < kModes; ++m)
        VecDuplicate(modes[0], &modes[m]);
    PetscScalar* v[kModes];
    for (int m = 0; m < kModes; ++m) {
        VecSet(modes[m], 0.0);
        VecGetArray(modes[m], &v[m]);
    }
    for (const CGridNode* node : nodes) {
        const std::size_t s = static_cast<std::size_t>(node->serial);
        const double p[3] = {node->coords.x - centre[0], node->coords.y - centre[1], node->coords.z - centre[2]};
        for (int k = 0; k < map.dofCount[s]; ++k) {
            const PetscInt row = map.equation[static_cast<std::size_t>(map.Dof(node->serial, k))];
            if (row < first || row >= last)
                continue;
            const PetscInt r = row - first;
            // For k below 3 this is the translation along axis k; for the rotation DOFs 3 to 5 it
            // is the unit turn in the mode of the same number.
            v[k][r] = 1.0;
            // For p = (1, 2, 3) and k = 0, mode 4 (the turn about y) gets 3 and mode 5 (about z)
            // gets -2. A turn about x moves nothing along x, so mode 3 keeps its 0.
            if (k < 3) {
                // (e_a x p)_k of the turn about axis a.
                v[3 + (k + 1) % 3][r] = p[(k + 2) % 3];
                v[3 + (k + 2) % 3][r] = -p[(k + 1) % 3];
            }
        }
    }
    for (int m = 0; m < kModes; ++m)
        VecRestoreArray(modes[m], &v[m]);
    // Each mode loses its parts along the finished ones before it is scaled to length 1;
    // MatNullSpaceCreate requires orthonormal vectors.
    for (int m = 0; m < kModes; ++m) {
        for (int j = 0; j < m; ++j) {
            PetscScalar dot = 0.0;
            VecDot(modes[m], modes[j], &dot);
            VecAXPY(modes[m], -dot, modes[j]);
        }
        VecNormalize(modes[m], nullptr);
    }
    MatNullSpace space;
    MatNullSpaceCreate(PETSC_COMM_WORLD, PETSC_FALSE, kModes, modes, &space);
    MatSetNearNullSpace(K, space);
    // The null space keeps references to the modes and the matrix one to the null space, so the
    // local handles can go.
    MatNullSpaceDestroy(&space);
    for (Vec& mode : modes)
        VecDestroy(&mode);
}

// Lists for each fine row in [from, to) the coarse rows and weights it is interpolated from. A
// negative `to` means up to the last equation. When the range covers only part of the rows, share
// has to bring the flags of the others. False means there is no such level: ties, node axes, or no
// mid-side row.
bool LinearInterpolation(const CGridModel& model, const TDofMap& map, TLinearLevel& level, PetscInt from,
                         PetscInt to, const TShareRowFlags& share)
{
    level = TLinearLevel{};
    // Taking half of each end is right only when component k points the same way at all three
    // nodes and is not tied; node axes and ties break that.
    if (!map.ties.empty() || !map.frames.empty())
        return false;
    if (to < 0)
        to = map.equationCount;
    // A node that is only ever the mid-side node of quadratic solid edges
    // is interpolated from its edge's ends; every other node is coarse.
    const std::size_t nodeCount = map.dofCount.size();
    std::vector<char> midRole(nodeCount, 0), otherRole(nodeCount, 0);
    std::vector<std::array<int, 2>> ends(nodeCount, {-1, -1});
    for (const CBaseFE* element : model.elements) {
        if (element == nullptr)
            continue;
        // Elements of other kinds, and solids whose topology does not fit their node count, get no
        // edges, so their nodes stay coarse.
        const auto* solid = dynamic_cast<const CIPFE*>(element);
        const CSolidTopology* topology = solid != nullptr ? solid->GetTopology() : nullptr;
        const int count = element->GetNodeCount();
        if (topology != nullptr && topology->nodeCount != count)
            topology = nullptr;
        std::array<bool, CIPFE::kMaxPoints> mid{};
        if (topology != nullptr)
            for (int e = 0; e < topology->edgeCount; ++e) {
                const CSolidEdge& edge = topology->edges[e];
                if (edge.mid < 1 || edge.mid > count || edge.a < 1 || edge.a > count || edge.b < 1 || edge.b > count)
                    continue;
                const CGridNode* m = element->GetNode(edge.mid - 1);
                const CGridNode* a = element->GetNode(edge.a - 1);
                const CGridNode* b = element->GetNode(edge.b - 1);
                if (m == nullptr || a == nullptr || b == nullptr)
                    continue;
                mid[static_cast<std::size_t>(edge.mid - 1)] = true;
                const std::size_t s = static_cast<std::size_t>(m->serial);
                midRole[s] = 1;
                if (ends[s][0] < 0)
                    ends[s] = {a->serial, b->serial};
            }
        // A node that is mid-side in one element but not in another gets both roles and stays
        // coarse, since the second element needs it as a node of its own.
        for (int i = 0; i < count; ++i)
            if (const CGridNode* node = element->GetNode(i); node != nullptr && !(i < CIPFE::kMaxPoints && mid[i]))
                otherRole[static_cast<std::size_t>(node->serial)] = 1;
    }
    const auto fineOnly = [&](std::size_t s) { return midRole[s] != 0 && otherRole[s] == 0; };
    // Which of the rows [from, to) are coarse; the others' flags come from
    // their ranks, whose elements hold all of their nodes' roles.
    std::vector<char> coarseRow(static_cast<std::size_t>(map.equationCount), 0);
    int anyFine = 0;
    for (std::size_t s = 0; s < nodeCount; ++s)
        for (int k = 0; k < map.dofCount[s]; ++k) {
            const PetscInt row = map.equation[static_cast<std::size_t>(map.Dof(static_cast<int>(s), k))];
            if (row < from || row >= to)
                continue;
            if (fineOnly(s))
                anyFine = 1;
            else
                coarseRow[static_cast<std::size_t>(row)] = 1;
        }
    // The coarse numbers are global, so the numbering below needs the flags of all rows, not just
    // those in the range.
    if (share)
        anyFine = share(coarseRow, anyFine);
    if (anyFine == 0)
        return false;
    // Coarse equations in the order of the fine ones, so that each rank's
    // coarse rows are those of its own fine rows.
    std::vector<PetscInt> coarseOf(coarseRow.size(), -1);
    // Flags 1, 0, 1, 1 give the coarse numbers 0, -1, 1, 2.
    for (std::size_t row = 0; row < coarseRow.size(); ++row)
        if (coarseRow[row] != 0)
            coarseOf[row] = level.coarseCount++;
    level.terms.assign(coarseRow.size(), {});
    for (std::size_t s = 0; s < nodeCount; ++s)
        for (int k = 0; k < map.dofCount[s]; ++k) {
            const PetscInt row = map.equation[static_cast<std::size_t>(map.Dof(static_cast<int>(s), k))];
            if (row < from || row >= to)
                continue;
            auto& terms = level.terms[static_cast<std::size_t>(row)];
            if (coarseRow[static_cast<std::size_t>(row)] != 0) {
                terms.push_back({coarseOf[static_cast<std::size_t>(row)], 1.0});
                ++level.ownCoarseCount;
                continue;
            }
            // A mid-side row takes half of each end. A prescribed end has no row and adds nothing,
            // so an edge with one fixed end leaves a single term of 0.5; an end that is not coarse
            // itself is left out too.
            for (const int end : ends[s]) {
                const std::size_t e = static_cast<std::size_t>(end);
                if (end < 0 || map.dofCount[e] <= k)
                    continue;
                const PetscInt endRow = map.equation[static_cast<std::size_t>(map.Dof(end, k))];
                if (endRow >= 0 && coarseRow[static_cast<std::size_t>(endRow)] != 0)
                    terms.push_back({coarseOf[static_cast<std::size_t>(endRow)], 0.5});
            }
        }
    return true;
}

// On false *P stays null and *coarseCount stays 0.
bool TFeSystem::LinearProlongation(Mat* P, PetscInt* coarseCount) const
{
    *P = nullptr;
    *coarseCount = 0;
    TLinearLevel level;
    // Each rank knows the coarse rows among its own; every rank takes all.
    const TShareRowFlags share = [this](std::vector<char>& flags, int anyFine) {
        std::vector<int> counts, starts;
        // Counts and starts are the row ranges of the ranks. With MPI_IN_PLACE a rank's own part
        // of flags already lies where it belongs, and the others' parts are filled in around it.
        for (std::size_t r = 0; r + 1 < rowStart.size(); ++r) {
            counts.push_back(static_cast<int>(rowStart[r + 1] - rowStart[r]));
            starts.push_back(static_cast<int>(rowStart[r]));
        }
        MPI_Allgatherv(MPI_IN_PLACE, 0, MPI_CHAR, flags.data(), counts.data(), starts.data(), MPI_CHAR,
                       PETSC_COMM_WORLD);
        // A rank without mid-side rows still has to go on when another has some, since creating
        // and assembling P is collective.
        MPI_Allreduce(MPI_IN_PLACE, &anyFine, 1, MPI_INT, MPI_MAX, PETSC_COMM_WORLD);
        return anyFine;
    };
    if (!LinearInterpolation(model, map, level, first, last, share))
        return false;
    // A rank's coarse columns are the coarse equations of its own rows.
    MatCreate(PETSC_COMM_WORLD, P);
    // Rows are divided as in the stiffness matrix and columns by the coarse rows each rank owns,
    // so that the product of P transposed, K and P fits.
    MatSetSizes(*P, last - first, level.ownCoarseCount, map.equationCount, level.coarseCount);
    // Node blocks on the stiffness (every free node whole) are node blocks
    // of the corners too, as the Galerkin product wants them alike.
    if (nodeBlocks && blockSize > 1)
        MatSetBlockSizes(*P, blockSize, blockSize);
    MatSetType(*P, MATAIJ);
    // A row has at most two terms, one for each end of its edge, and either may lie on this rank
    // or on another.
    MatSeqAIJSetPreallocation(*P, 2, nullptr);
    MatMPIAIJSetPreallocation(*P, 2, nullptr, 2, nullptr);
    for (PetscInt row = first; row < last; ++row)
        for (const auto& [column, weight] : level.terms[static_cast<std::size_t>(row)])
            MatSetValue(*P, row, column, weight, INSERT_VALUES);
    MatAssemblyBegin(*P, MAT_FINAL_ASSEMBLY);
    MatAssemblyEnd(*P, MAT_FINAL_ASSEMBLY);
    *coarseCount = level.coarseCount;
    return true;
}
