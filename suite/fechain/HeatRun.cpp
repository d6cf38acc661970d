/*
 * Solves steady heat conduction on a solid mesh, with one unknown temperature per node, and writes
 * the result as node records. RunHeat drives it: the model and its thermal material lines are
 * read, BuildHeatMap splits the nodes into equations and prescribed temperatures, and Solve sums
 * the element matrices of HeatMatrix into one PETSc system. The master rank alone solves and
 * writes, so the ranks must agree on the return code before any of them goes on. The temperatures
 * stay indexed by node serial from the map through to the file. IsHeatProblem is a separate look
 * at the model file that tells whether this run applies.
 */
#include "HeatRun.h"

#include <petscksp.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "ElementMatrices.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "StaticRun.h"
#include "TextFields.h"
#include "TextModelRecords.h"

namespace {
std::string ElementName(const CBaseFE& element)
{
    return "элемент " + std::to_string(element.GetPosition());
}

// The model's own reader keeps no thermal values: they are read here from
// the MAT lines, by material number.
struct TThermalValues {
    // Zero stands for "not given" in both fields; Conductivity relies on that when it chooses
    // between them.
    double conduction = 0.0;
    double capacity = 0.0;
};
using TThermalMaterials = std::map<int, TThermalValues>;

// Picks out records whose fields are MAT, a number, CONDUCTION or CAPACITY, and a value, and
// passes over the rest. MAT, 3, CONDUCTION, 45 sets materials[3].conduction to 45. The two kinds
// may come in either order, since each fills its own field, and a repeated record overwrites the
// earlier value.
bool ReadThermalMaterials(const std::string& path, TThermalMaterials& materials, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before the comment and blank lines are skipped, so that the error message gives
        // the line's real place in the file.
        ++number;
        if (line.empty() || line[0] == '*')
            continue;
        const std::vector<std::string> f = SplitTextFields(line);
        if (f.size() < 4 || f[0] != "MAT" || (f[2] != "CONDUCTION" && f[2] != "CAPACITY"))
            continue;
        char* end = nullptr;
        const long n = std::strtol(f[1].c_str(), &end, 10);
        const char* text = f[3].c_str();
        char* valueEnd = nullptr;
        const double v = std::strtod(text, &valueEnd);
        // Both numbers must use up their whole field, so "12a" is refused rather than read as 12.
        // The range test on n comes before its cast to int, which keeps an overflowing number from
        // being cut down to a valid one.
        if (*end != '\0' || n < 1 || n > (1 << 16) || valueEnd == text || *valueEnd != '\0' || !std::isfinite(v)) {
            error = "\"" + path + "\", строка " + std::to_string(number) + ": неверная запись материала";
            return false;
        }
        (f[2] == "CONDUCTION" ? materials[static_cast<int>(n)].conduction : materials[static_cast<int>(n)].capacity) = v;
    }
    return true;
}

bool Conductivity(const CBaseFE& element, const TThermalMaterials& materials, double& k, std::string& error)
{
    const auto at = materials.find(element.materialNumber);
    if (element.GetMaterial() == nullptr || at == materials.end()) {
        error = ElementName(element) + ": не задана теплопроводность материала";
        return false;
    }
    k = at->second.conduction;
    // A material with no conduction, or with a zero one, takes its CAPACITY number as k.
    if (k == 0.0)
        k = at->second.capacity;
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(k > 0.0) || !std::isfinite(k)) {
        error = ElementName(element) + ": не задана теплопроводность материала";
        return false;
    }
    return true;
}

// The conduction matrix of a solid with its film faces (n x n over its
// nodes) and the film's load.
bool HeatMatrix(const CBaseFE& element, const TThermalMaterials& materials, std::vector<double>& K,
                std::vector<double>& f, std::string& error)
{
    double k = 0.0;
    if (!Conductivity(element, materials, k, error))
        return false;
    // The strain points are borrowed from the elasticity code: its matrix B already holds the
    // gradients that conduction needs, so no separate shape function code is used here.
    std::vector<TStrainPoint> points;
    if (!element.IsSolid() || !SolidStrainPoints(element, points, error)) {
        error = ElementName(element) + ": в задаче теплопроводности только объёмные элементы";
        return false;
    }
    const std::size_t n = static_cast<std::size_t>(element.GetNodeCount());
    K.assign(n * n, 0.0);
    f.assign(n, 0.0);
    // Adds k times the dot product of the gradients of nodes i and j at each integration point. B
    // is row-major with 3n columns, and row d holds the derivative along axis d in column 3i + d.
    // For n = 8, node i = 2 and d = 1 the entry is 24 + 6 + 1 = 31. The absolute weight keeps the
    // diagonal from turning negative where a point's weight is negative.
    for (const TStrainPoint& p : points) {
        const std::size_t c = 3 * n;
        const double w = std::fabs(p.weight) * k;
        // The strain rows xx, yy, zz carry the shape functions' gradients.
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) {
                double g = 0.0;
                for (std::size_t d = 0; d < 3; ++d)
                    g += p.B[d * c + 3 * i + d] * p.B[d * c + 3 * j + d];
                K[i * n + j] += w * g;
            }
    }
    if (element.winklerList == nullptr)
        return true;
    // Film faces come through the element's Winkler list: values[0] is the film coefficient h and
    // values[1] the ambient temperature. Heat flow h(T - ambient) gives a matrix part h Ni Nj and
    // a load part h ambient Ni. Records of another type are skipped.
    for (const CAttachRecord* record : element.winklerList->records) {
        const auto* face = dynamic_cast<const CWinklerFace*>(record);
        if (face == nullptr)
            continue;
        const double h = face->values[0], ambient = face->values[1];
        const std::string name = "теплообмен на грани " + std::to_string(face->key) + " элемента " +
                                 std::to_string(element.GetPosition());
        if (!(h >= 0.0) || !std::isfinite(h) || !std::isfinite(ambient)) {
            error = name + ": неверный коэффициент";
            return false;
        }
        std::vector<TBoundaryPoint> boundary;
        // Face keys count from 1 in the records and from 0 in ElementBoundaryPoints, so the range
        // is tested before the shift.
        if (face->key < 1 || face->key > element.GetFaceCount() ||
            !ElementBoundaryPoints(element, face->key - 1, boundary, error)) {
            error = name + ": нет такой грани";
            return false;
        }
        for (const TBoundaryPoint& p : boundary) {
            // The point's area is a vector; only its length matters here, so the direction of the
            // face normal has no effect on the film.
            const double dA = std::sqrt(p.area[0] * p.area[0] + p.area[1] * p.area[1] + p.area[2] * p.area[2]);
            for (std::size_t i = 0; i < n; ++i) {
                f[i] += h * ambient * p.N[i] * dA;
                for (std::size_t j = 0; j < n; ++j)
                    K[i * n + j] += h * p.N[i] * p.N[j] * dA;
            }
        }
    }
    return true;
}

// Per node serial: the equation or -1 for a prescribed temperature.
struct THeatMap {
    std::vector<PetscInt> equation;
    // Read just where the equation is -1; it stays 0 for a free node.
    std::vector<double> value;
    PetscInt count = 0;
};

void BuildHeatMap(const CGridModel& model, THeatMap& map)
{
    // The arrays are sized by the highest serial, not by the node count, because they are indexed
    // by serial.
    std::size_t serials = 0;
    for (const CGridNode* node : model.nodes)
        if (node != nullptr)
            serials = std::max(serials, static_cast<std::size_t>(node->serial) + 1);
    map.equation.assign(serials, 0);
    map.value.assign(serials, 0.0);
    for (const CGridNode* node : model.nodes) {
        if (node == nullptr)
            continue;
        const std::size_t s = static_cast<std::size_t>(node->serial);
        // A first constraint value of FLT_MAX means that the temperature is not prescribed, so
        // such a node stays free.
        if (node->constraints != nullptr && node->constraints->values[0] != FLT_MAX) {
            map.equation[s] = -1;
            map.value[s] = node->constraints->values[0];
        }
    }
    // Zero marks an entry still to be numbered. The first free node gets 0 again as its number,
    // which does no harm because the loop visits each entry once. With four nodes and the second
    // prescribed, the equations become 0, -1, 1, 2 and count is 3.
    for (PetscInt& e : map.equation)
        if (e == 0)
            e = map.count++;
}

unsigned Solve(TRunProtocol& protocol, const CGridModel& model, const TThermalMaterials& materials,
               const THeatMap& map, const std::string& method, std::vector<double>& temperatures)
{
    std::string error;
    // Ke, fe and elements grow together, so one index x reaches an element with its matrix and
    // load. They are all computed before any PETSc object exists, which lets a bad element return
    // at once with nothing to destroy.
    std::vector<std::vector<double>> Ke, fe;
    std::vector<const CBaseFE*> elements;
    std::vector<PetscInt> rowLength(static_cast<std::size_t>(map.count), 1);
    for (const CBaseFE* element : model.elements) {
        if (element == nullptr)
            continue;
        std::vector<double> K, f;
        if (!HeatMatrix(*element, materials, K, f, error))
            return protocol.Refuse(kRunBadInput, error);
        for (const double v : K)
            if (!std::isfinite(v))
                return protocol.Refuse(kRunBadInput, ElementName(*element) + ": неверная матрица");
        elements.push_back(element);
        Ke.push_back(std::move(K));
        fe.push_back(std::move(f));
    }
    // The rows' lengths bound from above by the elements meeting at a node.
    for (const CBaseFE* element : elements)
        for (const CGridNode* node : element->nodePointers) {
            const PetscInt e = map.equation[static_cast<std::size_t>(node->serial)];
            if (e >= 0)
                rowLength[static_cast<std::size_t>(e)] += element->GetNodeCount();
        }
    // The bound counts shared nodes repeatedly: a node in two 8-node elements gets 1 + 8 + 8 = 17,
    // though they may have fewer distinct nodes. PETSc refuses a row length above the number of
    // columns, hence the cap.
    for (PetscInt& length : rowLength)
        length = std::min(length, map.count);
    Mat K;
    Vec F, T;
    // The objects live on PETSC_COMM_SELF because one rank alone runs this function; collective
    // calls on the world communicator would wait for the others.
    MatCreateSeqAIJ(PETSC_COMM_SELF, map.count, map.count, 0, rowLength.data(), &K);
    VecCreateSeq(PETSC_COMM_SELF, map.count, &F);
    VecSet(F, 0.0);
    for (std::size_t x = 0; x < elements.size(); ++x) {
        const CBaseFE& element = *elements[x];
        const std::size_t n = element.nodePointers.size();
        std::vector<PetscInt> rows(n);
        for (std::size_t i = 0; i < n; ++i)
            rows[i] = map.equation[static_cast<std::size_t>(element.nodePointers[i]->serial)];
        for (std::size_t i = 0; i < n; ++i) {
            if (rows[i] < 0)
                continue;
            // A prescribed node has no row, and its column moves to the right side: an entry of -2
            // against a temperature of 50 adds 100 to the load. Dropping both row and column keeps
            // the matrix symmetric, which the conjugate gradients need.
            double load = fe[x][i];
            for (std::size_t j = 0; j < n; ++j) {
                const double v = Ke[x][i * n + j];
                if (rows[j] >= 0)
                    MatSetValue(K, rows[i], rows[j], v, ADD_VALUES);
                else
                    load -= v * map.value[static_cast<std::size_t>(element.nodePointers[j]->serial)];
            }
            VecSetValue(F, rows[i], load, ADD_VALUES);
        }
    }
    MatAssemblyBegin(K, MAT_FINAL_ASSEMBLY);
    MatAssemblyEnd(K, MAT_FINAL_ASSEMBLY);
    VecAssemblyBegin(F);
    VecAssemblyEnd(F);
    VecDuplicate(F, &T);
    KSP ksp;
    KSPCreate(PETSC_COMM_SELF, &ksp);
    KSPSetOperators(ksp, K, K);
    PC pc;
    KSPGetPC(ksp, &pc);
    // All three names lead to the same PETSc LU factorization, applied once with no iteration; any
    // other method name gets conjugate gradients with a Jacobi preconditioner.
    const bool direct = method == "veltor" || method == "mumps" || method == "pardiso";
    if (direct) {
        KSPSetType(ksp, KSPPREONLY);
        PCSetType(pc, PCLU);
    } else {
        KSPSetType(ksp, KSPCG);
        PCSetType(pc, PCJACOBI);
        KSPSetTolerances(ksp, 1e-12, PETSC_DEFAULT, PETSC_DEFAULT, 100000);
    }
    protocol.Log("Теплопроводность: " + std::to_string(map.count) + " уравнений, метод " +
                 std::string(direct ? "LU" : "cg"));
    // From here on a failure sets the code instead of returning, so that the destroy calls at the
    // end are reached.
    unsigned code = kRunDone;
    KSPConvergedReason reason = KSP_CONVERGED_ITERATING;
    // KSPSolve can return 0 without having converged; a negative reason is what reveals it.
    if (KSPSolve(ksp, F, T) != 0 || (KSPGetConvergedReason(ksp, &reason), reason < 0))
        code = protocol.Refuse(kRunSolverFailed, "решение не найдено (нет заданных температур и теплообмена?)");
    if (code == kRunDone) {
        // A model with neither a prescribed temperature nor a film is not
        // held: its factor answers nonsense.
        Vec r;
        VecDuplicate(F, &r);
        MatMult(K, T, r);
        VecAXPY(r, -1.0, F);
        PetscReal residual = 0.0, norm = 0.0;
        VecNorm(r, NORM_2, &residual);
        VecNorm(F, NORM_2, &norm);
        VecDestroy(&r);
        // The residual is judged relative to the load: a load norm of 100 allows 1e-6. The negated
        // comparison also catches a NaN residual.
        if (!(residual <= 1e-8 * std::max(norm, 1e-300)) && norm > 0.0)
            code = protocol.Refuse(kRunSolverFailed, "матрица теплопроводности вырождена (нет заданных температур "
                                                     "и теплообмена)");
    }
    if (code == kRunDone) {
        temperatures.assign(map.equation.size(), 0.0);
        const PetscScalar* t = nullptr;
        VecGetArrayRead(T, &t);
        for (std::size_t s = 0; s < map.equation.size(); ++s)
            temperatures[s] = map.equation[s] >= 0 ? t[map.equation[s]] : map.value[s];
        VecRestoreArrayRead(T, &t);
        for (const double v : temperatures)
            if (!std::isfinite(v))
                code = protocol.Refuse(kRunSolverFailed, "решение содержит нечисла");
    }
    KSPDestroy(&ksp);
    MatDestroy(&K);
    VecDestroy(&F);
    VecDestroy(&T);
    return code;
}
} // namespace

// The first PROBLEM record decides and later ones are not read. A file without one is not a heat
// problem.
bool IsHeatProblem(const std::string& modelPath)
{
    std::ifstream in(modelPath, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '*')
            continue;
        const std::vector<std::string> f = SplitTextFields(line);
        if (!f.empty() && f[0] == "PROBLEM")
            return f.size() > 1 && f[1] == "THERMAL";
    }
    return false;
}

unsigned RunHeat(TRunProtocol& protocol, CGridModel& model, const std::string& modelPath, const std::string& stem,
                 const std::string& method, int feature)
{
    std::string error;
    TThermalMaterials materials;
    if (!ReadTextModelRecords(modelPath, model, error) || !ReadThermalMaterials(modelPath, materials, error))
        return protocol.Refuse(kRunBadInput, error);
    // The heat map knows only free and prescribed nodes, so it has no way to tie one temperature
    // to others.
    if (!model.constraintEquations.IsEmpty())
        return protocol.Refuse(kRunNotComputed, "кинематические уравнения в задаче теплопроводности не рассчитываются");
    THeatMap map;
    BuildHeatMap(model, map);
    if (map.count == 0)
        return protocol.Refuse(kRunBadInput, "нет неизвестных температур");
    protocol.StepDone(1, "Чтение модели");
    std::vector<double> temperatures;
    // One process solves; the others wait for its code.
    unsigned code = kRunDone;
    if (protocol.IsMaster())
        code = Solve(protocol, model, materials, map, method, temperatures);
    // Every rank that got this far must make this call. Ranks other than the master bring kRunDone
    // and an empty temperature list.
    code = AgreedCode(code);
    if (code != kRunDone)
        return code;
    protocol.StepDone(2, "Решение");
    if (!protocol.IsMaster())
        return kRunDone;
    // The node records in serial order: one value, the temperature.
    const std::string displ = ResultFileName(stem, "DISPL");
    std::FILE* file = std::fopen(displ.c_str(), "wb");
    bool good = file != nullptr;
    for (std::size_t s = 0; s < temperatures.size() && good; ++s) {
        // Each record is 28 bytes: the value count, the temperature as a float, then zeros. With
        // one fixed size, the record of serial s starts at byte 28 s.
        unsigned char record[28] = {};
        const std::int32_t count = 1;
        const float t = static_cast<float>(temperatures[s]);
        std::memcpy(record, &count, 4);
        std::memcpy(record + 4, &t, 4);
        good = std::fwrite(record, sizeof record, 1, file) == 1;
    }
    // The file is closed even after a failed write, and the close is checked because buffered data
    // may fail to reach the disk only then.
    if (file != nullptr)
        good = std::fclose(file) == 0 && good;
    // The step index is written last, once the records are complete; if it fails too, the records
    // are removed so that no partial result stays behind.
    good = good && WriteStepIndex(stem + "_res.001", 1, feature);
    if (!good) {
        std::remove(displ.c_str());
        return protocol.Refuse(kRunWriteFailed, "не записаны результаты \"" + displ + "\"");
    }
    protocol.StepDone(3, "Запись результатов");
    return kRunDone;
}
