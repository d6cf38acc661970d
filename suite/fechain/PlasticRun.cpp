/*
 * Reads the plasticity records of a text model and solves the model in load steps with Newton's
 * method. RunPlastic keeps the shared state in one TContext: PETSc calls FormResidual and
 * FormTangent, both expand the unknowns into node values and reach ElementState, which starts from
 * the committed point states and fills the trial ones. Only a converged step moves trial to
 * committed; a failed one restores the saved solution and halves the step. TResultFiles collects
 * the written steps and gives them their final names at the end. Without the plastic option the
 * same path makes an elastic run from plastic strains read from a file.
 */
#include "PlasticRun.h"

#include <petscsnes.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <unordered_map>

#include "ElementMatrices.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "IPFE.h"
#include "Plasticity.h"
#include "StaticRun.h"
#include "TextFields.h"

namespace {
constexpr std::int32_t kRelease = 202505;
// A step that does not converge is halved; the run fails once the step is
// this many halvings below the first (they are not given back after a
// converged step), and the limit load is found to a step this many
// halvings below the first.
constexpr int kHalvings = 6;
// With ten load steps the first step is 0.1, so the smallest one tried in a limit run is 0.1 /
// 1024, about 9.8e-5, against 0.1 / 64 = 0.0015625 in an ordinary run.
constexpr int kLimitHalvings = 10;
// The limit load is sought up to this multiple of the given loads.
constexpr double kLimitCap = 100.0;
constexpr int kMaxNewton = 50;
constexpr int kMaxLimitNewton = 20;

// Thrown by the field readers and the record checks; ReadPlasticRecords catches it and puts the
// path and the line number in front of the text.
struct TBadLine {
    std::string text;
};

// The whole field has to be a finite number: "1e3" passes, while "1.5x", "inf", an empty field and
// a field past the end of the line throw.
double RealField(const std::vector<std::string>& f, std::size_t i)
{
    if (i >= f.size() || f[i].empty())
        throw TBadLine{"не хватает полей"};
    char* end = nullptr;
    const double v = std::strtod(f[i].c_str(), &end);
    if (end == f[i].c_str() || *end != '\0' || !std::isfinite(v))
        throw TBadLine{"не число \"" + f[i] + "\""};
    return v;
}

// The field is read as a real first, so "3.0" and "1e1" count as integers and "2.5" does not. Both
// bounds are inclusive and are checked before the cast, which therefore cannot overflow.
int IntField(const std::vector<std::string>& f, std::size_t i, int low, int high)
{
    const double v = RealField(f, i);
    if (v != std::floor(v) || v < low || v > high)
        throw TBadLine{"неверное целое \"" + f[i] + "\""};
    return static_cast<int>(v);
}

// Strips one pair of quotes, and only when both ends have one; a lone quote character is returned
// as it is.
std::string Unquoted(const std::string& text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

// What is kept for one strain point: the material state from which the next return starts, and the
// stress and strain that the result files and the trapezoid rule of StepWork need.
struct TPointRecord {
    TPointState state;
    TVoigt stress{};
    TVoigt strain{};
};

// The state shared by the PETSc callbacks and the step loop. The vectors elements, curves,
// elastic, committed and trial run in parallel: one index i means the same element in each. PETSc
// holds a plain pointer to this object, so it must outlive the solver.
struct TContext {
    TRunProtocol* protocol = nullptr;
    const TDofMap* map = nullptr;
    TFeSystem* system = nullptr;
    std::vector<const CBaseFE*> elements;
    // The way back from an element to that common index, needed because the stiffness assembly
    // hands over the element alone.
    std::unordered_map<const CBaseFE*, std::size_t> index;
    std::vector<const TYieldCurve*> curves; // per element; null: elastic
    std::vector<std::array<double, 2>> elastic; // E, nu
    // Per element and strain point. Each evaluation starts from committed and overwrites trial, so
    // Newton iterates and line search probes leave no trace in the history.
    std::vector<std::vector<TPointRecord>> committed, trial;
    std::vector<double> values; // all node DOFs of the current iterate
    Vec external = nullptr;     // the loads of factor 1
    double lambda = 0.0;
    // The largest residual norm seen at iteration 0 of the step; RunPlastic sets it to zero before
    // each solve.
    double scale = 0.0;
    double tolerance = 1.0e-7;
    int maxIterations = kMaxNewton;
    // Tells a stop request apart from a real divergence, since both leave the solver with a
    // negative reason.
    bool stopped = false;
    std::string error;
};

// All node DOF values of a vector of the free equations (one process).
void NodeValues(TContext& c, Vec x)
{
    const PetscScalar* a = nullptr;
    VecGetArrayRead(x, &a);
    const TDofMap& map = *c.map;
    c.values.assign(static_cast<std::size_t>(map.nodeDofCount), 0.0);
    for (PetscInt d = 0; d < map.nodeDofCount; ++d) {
        // A free DOF takes its unknown; a fixed one has a negative equation number and follows the
        // load factor, so a prescribed 2.0 at factor 0.25 gives 0.5. The equation number indexes
        // the local array directly, which holds only while one process owns the whole vector.
        const PetscInt eq = map.equation[static_cast<std::size_t>(d)];
        c.values[static_cast<std::size_t>(d)] =
            eq >= 0 ? a[eq] : c.lambda * map.prescribed[static_cast<std::size_t>(d)];
    }
    VecRestoreArrayRead(x, &a);
}

// A brick integrated by its full rule locks once the flow, which keeps the
// volume, spreads over it: the limit load comes out too high. Its
// volumetric strain is therefore taken as the least-squares fit of a linear
// field in the natural coordinates over the points; the deviatoric part is
// the point's own. Coarser rules are left alone.
constexpr std::size_t kProjectedRule = 18;

// Replaces the volumetric part of each B by its weighted least-squares fit in 1, x, y, z. M is the
// 4 x 4 normal matrix, and column k of G holds the right-hand sides for DOF k. The B matrices are
// changed only in the last loop, so an early return leaves them as they came. Residual and tangent
// both get their points through this step; applying it to one alone would break their agreement.
void ProjectDilatation(std::vector<TStrainPoint>& points)
{
    if (points.size() < kProjectedRule)
        return;
    const std::size_t n = points.front().B.size() / 6;
    double M[4][4] = {};
    std::vector<double> G(4 * n, 0.0);
    std::vector<std::array<double, 4>> phi(points.size());
    for (std::size_t q = 0; q < points.size(); ++q) {
        const TStrainPoint& p = points[q];
        if (p.B.size() != 6 * n)
            return;
        phi[q] = {1.0, p.natural.x, p.natural.y, p.natural.z};
        for (int a = 0; a < 4; ++a) {
            for (int b = 0; b < 4; ++b)
                M[a][b] += p.weight * phi[q][a] * phi[q][b];
            // The sum of the first three rows of B in column k is the volumetric strain that a
            // unit value of DOF k causes at this point.
            for (std::size_t k = 0; k < n; ++k)
                G[a * n + k] += p.weight * phi[q][a] * (p.B[k] + p.B[n + k] + p.B[2 * n + k]);
        }
    }
    // G := M^-1 G by elimination; M is symmetric positive definite.
    for (int a = 0; a < 4; ++a) {
        const double pivot = M[a][a];
        // Written as a negated comparison so that a NaN pivot is refused along with a zero one.
        if (!(std::fabs(pivot) > 0.0))
            return;
        for (int b = a + 1; b < 4; ++b) {
            const double f = M[b][a] / pivot;
            for (int col = a; col < 4; ++col)
                M[b][col] -= f * M[a][col];
            for (std::size_t k = 0; k < n; ++k)
                G[b * n + k] -= f * G[a * n + k];
        }
    }
    // Back substitution runs from the last row up, because row a needs the finished rows below it.
    for (int a = 3; a >= 0; --a) {
        for (int b = a + 1; b < 4; ++b)
            for (std::size_t k = 0; k < n; ++k)
                G[a * n + k] -= M[a][b] * G[b * n + k];
        for (std::size_t k = 0; k < n; ++k)
            G[a * n + k] /= M[a][a];
    }
    for (std::size_t q = 0; q < points.size(); ++q) {
        std::vector<double>& B = points[q].B;
        for (std::size_t k = 0; k < n; ++k) {
            double fitted = 0.0;
            for (int a = 0; a < 4; ++a)
                fitted += phi[q][a] * G[a * n + k];
            // A third of the difference goes to each normal row, which changes their sum to the
            // fitted value and leaves the deviatoric part alone. With an own sum of 0.9 and a
            // fitted one of 0.6 the shift is -0.1 per row, and the sum becomes 0.6.
            const double shift = (fitted - (B[k] + B[n + k] + B[2 * n + k])) / 3.0;
            for (std::size_t r = 0; r < 3; ++r)
                B[r * n + k] += shift;
        }
    }
}

// The stresses of one element from the current node values, from its
// converged states; its internal forces and, when asked, its tangent.
bool ElementState(TContext& c, std::size_t i, std::vector<PetscInt>& dofs, std::vector<double>* forces,
                  std::vector<double>* tangent)
{
    // Reads c.values, so NodeValues must have run for the current iterate. A false return leaves
    // its reason in c.error, and trial may then be filled only in part.
    const CBaseFE& element = *c.elements[i];
    std::vector<TStrainPoint> points;
    if (!ElementDofs(element, *c.map, dofs, c.error) || !SolidStrainPoints(element, points, c.error))
        return false;
    ProjectDilatation(points);
    const std::size_t n = dofs.size();
    std::vector<double> u(n);
    for (std::size_t k = 0; k < n; ++k)
        u[k] = c.values[static_cast<std::size_t>(dofs[k])];
    if (forces != nullptr)
        forces->assign(n, 0.0);
    if (tangent != nullptr)
        tangent->assign(n * n, 0.0);
    std::vector<TPointRecord>& trial = c.trial[i];
    const std::vector<TPointRecord>& from = c.committed[i];
    // Both lists were sized in RunPlastic from the same integration rule; the check keeps the
    // point index below valid should the rule ever give another count.
    if (trial.size() != points.size() || from.size() != points.size()) {
        c.error = "элемент " + std::to_string(element.GetPosition()) + ": число точек не совпадает";
        return false;
    }
    TTangent D{};
    std::vector<double> DB;
    for (std::size_t q = 0; q < points.size(); ++q) {
        const std::vector<double>& B = points[q].B;
        if (B.size() != 6 * n) {
            c.error = "элемент " + std::to_string(element.GetPosition()) + ": неверная матрица деформаций";
            return false;
        }
        // The total strain of the iterate, B u, with B stored by rows: six strain components by n
        // DOFs.
        TVoigt strain{};
        for (std::size_t r = 0; r < 6; ++r)
            for (std::size_t k = 0; k < n; ++k)
                strain[r] += B[r * n + k] * u[k];
        TReturnResult result;
        // The return goes from the committed state straight to the total strain, not from the
        // previous iterate, so the result does not depend on the path Newton took within the step.
        // D is requested only when a tangent is wanted.
        if (!RadialReturn(c.elastic[i][0], c.elastic[i][1], c.curves[i], strain, from[q].state, result,
                          tangent != nullptr ? &D : nullptr)) {
            c.error = "элемент " + std::to_string(element.GetPosition()) + ": возврат на поверхность текучести не найден";
            return false;
        }
        trial[q].state = result.state;
        trial[q].stress = result.stress;
        trial[q].strain = strain;
        const double w = points[q].weight;
        if (forces != nullptr)
            for (std::size_t r = 0; r < 6; ++r)
                for (std::size_t k = 0; k < n; ++k)
                    (*forces)[k] += w * B[r * n + k] * result.stress[r];
        if (tangent != nullptr) {
            // The tangent is the weighted sum of B^T D B. D B is formed once per point, and the
            // zero entries of D and B are skipped because both usually hold many.
            DB.assign(6 * n, 0.0);
            for (std::size_t r = 0; r < 6; ++r)
                for (std::size_t s = 0; s < 6; ++s)
                    if (D[r][s] != 0.0)
                        for (std::size_t k = 0; k < n; ++k)
                            DB[r * n + k] += D[r][s] * B[s * n + k];
            for (std::size_t r = 0; r < 6; ++r)
                for (std::size_t a = 0; a < n; ++a) {
                    const double b = B[r * n + a];
                    if (b == 0.0)
                        continue;
                    for (std::size_t k = 0; k < n; ++k)
                        (*tangent)[a * n + k] += w * b * DB[r * n + k];
                }
        }
    }
    return true;
}

// The residual: internal forces less lambda times the loads.
PetscErrorCode FormResidual(SNES snes, Vec x, Vec f, void* context)
{
    auto* c = static_cast<TContext*>(context);
    NodeValues(*c, x);
    VecSet(f, 0.0);
    std::vector<PetscInt> dofs, rows;
    std::vector<double> forces, kept;
    bool good = true;
    // The loop ends at the first element that fails, so f is then only a partial sum and is marked
    // as unusable below.
    for (std::size_t i = 0; i < c->elements.size() && good; ++i) {
        good = ElementState(*c, i, dofs, &forces, nullptr);
        if (!good)
            break;
        rows.clear();
        kept.clear();
        // Rows of fixed DOFs are dropped: their forces are reactions and belong to no equation.
        for (std::size_t k = 0; k < dofs.size(); ++k)
            if (const PetscInt eq = c->map->equation[static_cast<std::size_t>(dofs[k])]; eq >= 0) {
                rows.push_back(eq);
                kept.push_back(forces[k]);
            }
        VecSetValues(f, static_cast<PetscInt>(rows.size()), rows.data(), kept.data(), ADD_VALUES);
    }
    // The values added by VecSetValues may sit in a cache until assembly, so this has to come
    // before VecAXPY, and also after a failed element.
    VecAssemblyBegin(f);
    VecAssemblyEnd(f);
    VecAXPY(f, -c->lambda, c->external);
    // Tells SNES that x lies outside the domain of the function instead of letting it take the
    // partial sum for a residual. The solve then ends without convergence, and RunPlastic tries a
    // smaller step.
    if (!good)
        SNESSetFunctionDomainError(snes);
    return 0;
}

// The tangent at x. AssembleStiffness reaches ElementState through the callback set in RunPlastic,
// and the callback reads c.values, so NodeValues has to come first.
PetscErrorCode FormTangent(SNES, Vec x, Mat J, Mat, void* context)
{
    auto* c = static_cast<TContext*>(context);
    NodeValues(*c, x);
    Mat K = nullptr;
    std::string error;
    // A failure returns a PETSc error code, which SNESSolve passes on; the step loop treats it
    // like a divergence and halves the step.
    if (!c->system->AssembleStiffness(MATAIJ, &K, error)) {
        MatDestroy(&K);
        c->error = error;
        return PETSC_ERR_USER;
    }
    // J was assembled once by the same system before the solver was made, so the copy relies on
    // both matrices having one nonzero pattern.
    MatCopy(K, J, SAME_NONZERO_PATTERN);
    MatDestroy(&K);
    return 0;
}

// Converged on the residual relative to the loads of the step; the stop
// request is heard between iterations.
PetscErrorCode Converged(SNES, PetscInt it, PetscReal, PetscReal, PetscReal fnorm, SNESConvergedReason* reason,
                         void* context)
{
    auto* c = static_cast<TContext*>(context);
    // The first residual of a step measures the load still out of balance. If it is 2000 and the
    // tolerance is 1e-7, the step converges at 2e-4. A zero first residual converges at once,
    // since the comparison below allows equality.
    if (it == 0)
        c->scale = std::max(c->scale, fnorm);
    *reason = SNES_CONVERGED_ITERATING;
    if (c->protocol->StopRequested()) {
        c->stopped = true;
        *reason = SNES_DIVERGED_FUNCTION_DOMAIN;
    } else if (!std::isfinite(fnorm)) {
        *reason = SNES_DIVERGED_FNORM_NAN;
    } else if (fnorm <= c->tolerance * c->scale) {
        *reason = SNES_CONVERGED_FNORM_ABS;
    } else if (it >= c->maxIterations) {
        *reason = SNES_DIVERGED_MAX_IT;
    }
    return 0;
}

// The result records of one element: its result points with the stresses,
// total strains or plastic strains of the nearest strain point.
void ElementRecords(const TContext& c, std::size_t i, int kind, std::vector<float>& records)
{
    // Nine floats per result point: three natural coordinates, then six components. The kind is 0
    // for stress, 1 for total strain and anything else for plastic strain.
    const CBaseFE& element = *c.elements[i];
    const CElementType* type = element.GetElementType();
    const int count = type != nullptr ? type->pointCount : 0;
    // Filled with zeros before anything can fail, so the block keeps its length and the records of
    // later elements keep their offsets in the file.
    records.assign(static_cast<std::size_t>(9 * std::max(count, 0)), 0.0f);
    std::vector<TStrainPoint> points;
    std::string error;
    if (count <= 0 || !SolidStrainPoints(element, points, error))
        return;
    const std::vector<TPointRecord>& state = c.committed[i];
    // With as many strain points as result points the records stand at the strain points
    // themselves; otherwise they stand at the element nodes and copy the nearest strain point,
    // without extrapolation.
    const bool own = static_cast<int>(points.size()) == count;
    const auto* solid = dynamic_cast<const CIPFE*>(&element);
    for (int p = 0; p < count; ++p) {
        CVector3D natural = own ? points[static_cast<std::size_t>(p)].natural
                                : (solid != nullptr && p < solid->GetNodeCount() ? solid->GetNodeNatural(p) : CVector3D());
        std::size_t nearest = 0;
        double best = 1e300;
        // Distances are measured in natural coordinates. The strict comparison gives a tie to the
        // point with the lower number.
        for (std::size_t q = 0; q < points.size(); ++q) {
            const CVector3D d = points[q].natural - natural;
            const double dd = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                              static_cast<double>(d.z) * d.z;
            if (dd < best)
                best = dd, nearest = q;
        }
        const TVoigt& v = kind == 0   ? state[nearest].stress
                          : kind == 1 ? state[nearest].strain
                                      : state[nearest].state.plasticStrain;
        float* r = &records[static_cast<std::size_t>(9 * p)];
        r[0] = natural.x;
        r[1] = natural.y;
        r[2] = natural.z;
        for (int k = 0; k < 6; ++k)
            r[3 + k] = static_cast<float>(v[static_cast<std::size_t>(k)]);
    }
}

// The result files of the run, written under work names and renamed only
// when the run ends well.
class TResultFiles {
public:
    // Opens all four files at once, so an unwritable place shows in Open() before any step is
    // solved. The order of names is fixed: displacements first, then the three kinds in the
    // numbering of ElementRecords.
    TResultFiles(const std::string& stem) : stem(stem)
    {
        names = {ResultFileName(stem, "DISPL"), ResultFileName(stem, "STRESS"), ResultFileName(stem, "strain"),
                 ResultFileName(stem, "pstrain")};
        for (const std::string& name : names)
            files.push_back(std::fopen((name + ".part").c_str(), "wb"));
    }
    ~TResultFiles() { Discard(); }
    bool Open() const
    {
        return std::all_of(files.begin(), files.end(), [](std::FILE* f) { return f != nullptr; });
    }
    // Appends one step to each file: displacements from c.values and point records from
    // c.committed, so the two must belong to the same converged step. The factor is noted only
    // after a full write, which keeps the index in line with complete steps.
    bool Write(const TContext& c, double lambda)
    {
        bool good = Open() && WriteNodalBlock(files[0], *c.map, c.values);
        std::vector<float> records;
        for (int kind = 0; kind < 3 && good; ++kind)
            for (std::size_t i = 0; i < c.elements.size() && good; ++i) {
                ElementRecords(c, i, kind, records);
                for (float v : records)
                    good = good && std::isfinite(v);
                // File 0 holds the displacements, hence kind + 1.
                good = good && std::fwrite(records.data(), sizeof(float), records.size(),
                                           files[static_cast<std::size_t>(kind) + 1]) == records.size();
            }
        if (good)
            factors.push_back(static_cast<float>(lambda));
        return good;
    }
    // Closes the work files, writes the step index and only then renames. If something fails on
    // the way, the final names are removed, so a partly renamed set does not remain.
    bool Commit(int feature)
    {
        bool good = true;
        for (std::FILE*& f : files) {
            // fclose comes before `good` in the condition, so each open file is closed even after
            // an earlier failure. Its result matters because buffered data may fail to reach the
            // disk only here.
            good = f != nullptr && std::fclose(f) == 0 && good;
            f = nullptr;
        }
        // The step index: one set of the written steps, at their load factors.
        std::vector<std::int32_t> words = {kRelease, 0, feature, 0, 1, static_cast<std::int32_t>(factors.size())};
        // Each step adds two words, its number from 1 and the bit pattern of its float factor,
        // unconverted. Two steps thus make 6 + 4 = 10 words.
        for (std::size_t s = 0; s < factors.size(); ++s) {
            std::int32_t t = 0;
            std::memcpy(&t, &factors[s], sizeof t);
            words.push_back(static_cast<std::int32_t>(s) + 1);
            words.push_back(t);
        }
        std::FILE* index = std::fopen((stem + "_res.001").c_str(), "wb");
        good = good && index != nullptr &&
               std::fwrite(words.data(), sizeof(std::int32_t), words.size(), index) == words.size();
        if (index != nullptr)
            good = std::fclose(index) == 0 && good;
        for (const std::string& name : names)
            good = good && std::rename((name + ".part").c_str(), name.c_str()) == 0;
        if (!good) {
            std::remove((stem + "_res.001").c_str());
            for (const std::string& name : names)
                std::remove(name.c_str());
        }
        committed = good;
        return good;
    }

private:
    // Run by the destructor on every way out. After a good Commit the files are closed and the
    // work names gone, so it does nothing; otherwise it closes what is open and deletes the work
    // files.
    void Discard()
    {
        for (std::FILE*& f : files)
            if (f != nullptr) {
                std::fclose(f);
                f = nullptr;
            }
        if (!committed)
            for (const std::string& name : names)
                std::remove((name + ".part").c_str());
    }

    std::string stem;
    std::vector<std::string> names;
    std::vector<std::FILE*> files;
    std::vector<float> factors;
    bool committed = false;
};

// The plastic strains of a first pass ("%s_pstrain.001", its last step) as
// the initial strains of the strain points.
bool ReadInitialStrains(TContext& c, const std::string& path, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "нет файла начальных деформаций \"" + path + "\"";
        return false;
    }
    // The bytes of one step: nine floats of four bytes per result point. Two elements of 8 points
    // give 576 bytes, so a file of 1728 bytes holds three steps and reading starts at byte 1152.
    long block = 0;
    for (const CBaseFE* element : c.elements) {
        const CElementType* type = element->GetElementType();
        block += 36L * (type != nullptr ? type->pointCount : 0);
    }
    struct stat info {};
    // The size must be a whole number of steps of this model; a file made on another mesh is
    // mostly caught here, before anything is read.
    const bool sized = fstat(fileno(file), &info) == 0 && block > 0 && info.st_size >= block &&
                       info.st_size % block == 0;
    bool good = sized && std::fseek(file, static_cast<long>(info.st_size) - block, SEEK_SET) == 0;
    std::vector<float> records;
    std::vector<TStrainPoint> points;
    for (std::size_t i = 0; i < c.elements.size() && good; ++i) {
        const CElementType* type = c.elements[i]->GetElementType();
        const int count = type != nullptr ? type->pointCount : 0;
        records.assign(static_cast<std::size_t>(9 * count), 0.0f);
        good = std::fread(records.data(), sizeof(float), records.size(), file) == records.size() &&
               SolidStrainPoints(*c.elements[i], points, error);
        // The reverse of ElementRecords: each strain point takes the record nearest to it in
        // natural coordinates. Only the plastic strain is set; the rest of the committed record
        // keeps its initial values.
        for (std::size_t q = 0; q < points.size() && good && count > 0; ++q) {
            int nearest = 0;
            double best = 1e300;
            for (int p = 0; p < count; ++p) {
                const float* r = &records[static_cast<std::size_t>(9 * p)];
                const double dx = r[0] - points[q].natural.x, dy = r[1] - points[q].natural.y,
                             dz = r[2] - points[q].natural.z;
                if (dx * dx + dy * dy + dz * dz < best)
                    best = dx * dx + dy * dy + dz * dz, nearest = p;
            }
            for (int k = 0; k < 6; ++k) {
                const float v = records[static_cast<std::size_t>(9 * nearest + 3 + k)];
                good = good && std::isfinite(v);
                c.committed[i][q].state.plasticStrain[static_cast<std::size_t>(k)] = v;
            }
        }
    }
    std::fclose(file);
    if (!good && error.empty())
        error = "файл начальных деформаций \"" + path + "\" не подходит к модели";
    return good;
}

// The work of the step over all strain points: the plastic part and the
// whole, by the trapezoid rule.
void StepWork(const TContext& c, double& plastic, double& total, double& strain)
{
    // Needs trial to hold the converged step and committed the one before it, so it must run
    // before the states are committed. `strain` returns the largest principal strain over the
    // points of the model.
    plastic = total = 0.0;
    strain = 0.0;
    std::vector<TStrainPoint> points;
    std::string error;
    for (std::size_t i = 0; i < c.elements.size(); ++i) {
        if (!SolidStrainPoints(*c.elements[i], points, error))
            continue;
        for (std::size_t q = 0; q < points.size() && q < c.trial[i].size(); ++q) {
            const TPointRecord& a = c.committed[i][q];
            const TPointRecord& b = c.trial[i][q];
            for (std::size_t k = 0; k < 6; ++k) {
                // The mean stress of the step times the point's weight. Stress going from 100 to
                // 200 at weight 2 gives 300, and a plastic strain increment of 0.001 then adds 0.3
                // to the plastic work.
                const double s = 0.5 * (a.stress[k] + b.stress[k]) * points[q].weight;
                plastic += s * (b.state.plasticStrain[k] - a.state.plasticStrain[k]);
                total += s * (b.strain[k] - a.strain[k]);
            }
            strain = std::max(strain, LargestPrincipal(b.strain));
        }
    }
}
} // namespace

// The trigonometric solution for a symmetric 3 x 3 tensor. Components 3 to 5 are engineering
// shears, hence the halves. For 0.003 along one axis alone the mean is 0.001, p is 0.001 and r is
// 1, so the result is 0.001 + 2 * 0.001 = 0.003.
double LargestPrincipal(const std::array<double, 6>& e)
{
    // Tensor components; the largest root of the characteristic cubic.
    const double a = e[0], b = e[1], c = e[2], d = 0.5 * e[3], f = 0.5 * e[4], g = 0.5 * e[5];
    const double mean = (a + b + c) / 3.0;
    const double p2 = (a - mean) * (a - mean) + (b - mean) * (b - mean) + (c - mean) * (c - mean) +
                      2.0 * (d * d + f * f + g * g);
    // A purely volumetric strain has three equal roots, and p would be zero in the divisions
    // below.
    if (p2 <= 0.0)
        return mean;
    const double p = std::sqrt(p2 / 6.0);
    // det((A - mean I) / p) / 2
    const double A = (a - mean) / p, B = (b - mean) / p, C = (c - mean) / p, D = d / p, F = f / p, G = g / p;
    const double det = A * (B * C - G * G) - D * (D * C - G * F) + F * (D * G - B * F);
    // Rounding can push the value just past 1 in magnitude, where acos gives NaN.
    const double r = std::clamp(det / 2.0, -1.0, 1.0);
    // acos(r) / 3 lies between 0 and 60 degrees, where the cosine is greatest among the three
    // roots, so no comparison of the roots is needed.
    return mean + 2.0 * p * std::cos(std::acos(r) / 3.0);
}

// Takes the known records into `options` and skips the others. A repeated option overwrites the
// earlier one. On a false return the options read before the bad line stay set.
bool ReadPlasticRecords(const std::string& path, TPlasticOptions& options, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "нет текстовой модели \"" + path + "\"";
        return false;
    }
    std::string line;
    int number = 0;
    TPlasticDiagram* current = nullptr;
    int currentNumber = 0;
    std::size_t announced = 0;
    // A point diagram has no closing record, so its count is checked when the next TB begins and
    // once more after the last line.
    const auto complete = [&]() {
        if (current != nullptr && current->kind == 4 && current->points.size() != announced)
            throw TBadLine{"материал " + std::to_string(currentNumber) + ": не все точки диаграммы заданы"};
    };
    try {
        while (std::getline(in, line)) {
            ++number;
            // The file is opened in binary mode, so the carriage return of a CRLF line would
            // otherwise remain in the last field and break comparisons and numbers.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line[0] == '*')
                continue;
            const std::vector<std::string> f = SplitTextFields(line);
            const std::string& word = f[0];
            if (word == "PROBLEM") {
                options.plastic = f.size() > 1 && f[1] == "PLASTIC";
            } else if (word == "LIMITLOAD") {
                options.limitLoad = IntField(f, 1, 0, 1) == 1;
            } else if (word == "INITSTRAIN") {
                if (f.size() < 3 || f[1] != "FILENAME" || Unquoted(f[2]).empty())
                    throw TBadLine{"нет имени файла начальных деформаций"};
                options.initialStrainFile = Unquoted(f[2]);
            } else if (word == "CALCOPT" && f.size() >= 3) {
                if (f[1] == "LOADSTEP")
                    options.steps = IntField(f, 2, 1, 100000);
                else if (f[1] == "LARGEDISPLACEMENT")
                    options.largeDisplacements = IntField(f, 2, 0, 1 << 30) != 0;
                else if (f[1] == "EQITER")
                    options.iterations = IntField(f, 2, 1, 1 << 30);
                else if (f[1] == "NEWTONEPS") {
                    options.tolerance = RealField(f, 2);
                    if (!(options.tolerance > 0.0 && options.tolerance < 1.0))
                        throw TBadLine{"неверная точность"};
                } else if (f[1] == "LOADSCALE") {
                    options.loadScale = RealField(f, 2);
                    if (!(options.loadScale > 0.0))
                        throw TBadLine{"неверный множитель нагрузки"};
                }
            } else if (word == "OUTRES" && f.size() >= 3 && f.size() < 4) {
                if (f[2] == "LAST")
                    options.outres = 0;
                else if (f[2] == "ALL")
                    options.outres = 1;
                else {
                    options.outres = 2;
                    options.outresStep = IntField(f, 2, 1, 1 << 30);
                }
            } else if (word == "TB") {
                if (f.size() < 3 || (f[1] != "BISO" && f[1] != "MISO"))
                    throw TBadLine{"диаграмма " + (f.size() > 1 ? f[1] : std::string()) + " не рассчитывается"};
                complete();
                currentNumber = IntField(f, 2, 1, 1 << 30);
                // Clearing the entry lets a second TB for the same material replace the first one
                // instead of adding points to it. `current` stays set across unrelated records, so
                // data lines belong to the latest TB.
                current = &options.diagrams[currentNumber];
                *current = TPlasticDiagram{};
                current->kind = f[1] == "BISO" ? 2 : 4;
                // Kind 4 announces its number of points in the fourth field; TBPT refuses a point
                // beyond it, and `complete` refuses too few.
                announced = current->kind == 4 ? static_cast<std::size_t>(IntField(f, 3, 1, 100000)) : 0;
            } else if (word == "TBDAT") {
                if (current == nullptr || current->kind != 2)
                    throw TBadLine{"TBDAT без TB,BISO"};
                current->value1 = RealField(f, 2);
                current->value2 = RealField(f, 3);
            } else if (word == "TBPT") {
                if (current == nullptr || current->kind != 4 || current->points.size() >= announced)
                    throw TBadLine{"лишняя точка диаграммы"};
                current->points.push_back({RealField(f, 1), RealField(f, 2)});
            }
        }
        complete();
    } catch (const TBadLine& bad) {
        error = "\"" + path + "\", строка " + std::to_string(number) + ": " + bad.text;
        return false;
    }
    return true;
}

// Checks what the method can handle, gathers the elements with their curves, assembles the loads
// and then runs the step loop. The return value is the run code, and failures are also reported to
// the protocol. After the loop all exits share one cleanup; the work files are removed by the
// destructor of `files`.
unsigned RunPlastic(TRunProtocol& protocol, const CGridModel& model, const TDofMap& map, const std::string& method,
                    const std::string& stem, int feature, const TPlasticOptions& options, int firstStep)
{
    const auto fail = [&](unsigned code, const std::string& why) {
        protocol.Fail(code, why);
        return code;
    };
    PetscMPIInt size = 1;
    MPI_Comm_size(PETSC_COMM_WORLD, &size);
    if (size > 1)
        return fail(kRunNotComputed, "упругопластический расчёт выполняется одним процессом");
    if (!map.ties.empty() || !map.frames.empty())
        return fail(kRunNotComputed, "в упругопластическом расчёте нет кинематических уравнений и локальных систем узлов");
    if (options.largeDisplacements)
        return fail(kRunNotComputed, "большие перемещения не рассчитываются");
    if (VariantCount(model) > 1)
        return fail(kRunNotComputed, "упругопластический расчёт ведётся по одному варианту нагрузки");
    if (map.equationCount == 0)
        return fail(kRunBadInput, "нет неизвестных перемещений");
    TFeSystem system(model, map);
    TContext c;
    c.protocol = &protocol;
    c.map = &map;
    c.system = &system;
    // The values from the text model are bounded here rather than in the reader: a request for 200
    // iterations becomes 50, and 20 in a limit run.
    c.tolerance = std::clamp(options.tolerance, 1.0e-10, 1.0e-3);
    c.maxIterations = std::clamp(options.iterations, 1, kMaxNewton);
    // Close to the limit a step either converges in a few iterations or
    // there is no equilibrium left to find: the search halves sooner.
    if (options.plastic && options.limitLoad)
        c.maxIterations = std::min(c.maxIterations, kMaxLimitNewton);
    // The yield curves by material number, built on their own modulus.
    std::map<int, TYieldCurve> curves;
    std::string error;
    for (const CBaseFE* element : system.OwnElements()) {
        std::vector<TStrainPoint> points;
        std::array<double, 2> en{};
        if (!SolidStrainPoints(*element, points, error) || !ElasticConstants(*element, en[0], en[1], error))
            return fail(kRunNotComputed, error);
        if (element->FindTemperature(1) != nullptr)
            return fail(kRunNotComputed, "элемент " + std::to_string(element->GetPosition()) +
                                             ": температуры в упругопластическом расчёте не учитываются");
        const CMaterial* material = element->GetMaterial();
        const int number = material != nullptr ? material->GetPosition() : 0;
        const TYieldCurve* curve = nullptr;
        if (options.plastic) {
            auto found = curves.find(number);
            if (found == curves.end()) {
                const auto diagram = options.diagrams.find(number);
                if (diagram == options.diagrams.end())
                    return fail(kRunNotComputed, "материал " + std::to_string(number) +
                                                     ": нет диаграммы деформирования для упругопластического расчёта");
                TYieldCurve made;
                const bool built = diagram->second.kind == 2
                                       ? BilinearCurve(en[0], diagram->second.value1, diagram->second.value2, made, error)
                                       : MultilinearCurve(en[0], diagram->second.points, made, error);
                if (!built)
                    return fail(kRunBadInput, "материал " + std::to_string(number) + ": " + error);
                // The map never moves its entries, so the pointers kept in c.curves stay valid
                // while curves of later materials are added. Elements of one material share the
                // curve built with the modulus of the first of them.
                found = curves.emplace(number, made).first;
            }
            curve = &found->second;
        }
        // The index is the size before the push, and the lists below grow together, which keeps
        // them parallel. The point count of the rule fixes the length of both state lists.
        c.index[element] = c.elements.size();
        c.elements.push_back(element);
        c.curves.push_back(curve);
        c.elastic.push_back(en);
        c.committed.emplace_back(points.size());
        c.trial.emplace_back(points.size());
    }
    // A run without the plastic option has null curves and gets its plastic strains from the file.
    // It goes into committed, from which every evaluation starts.
    if (!options.plastic && !ReadInitialStrains(c, options.initialStrainFile, error))
        return fail(kRunBadInput, error);
    for (const CGridNode* node : model.nodes)
        if (node != nullptr && node->stiffnesses != nullptr)
            for (int k = 0; k < 6; ++k)
                if (node->stiffnesses->values[k] != 0.0f && node->stiffnesses->values[k] != FLT_MAX)
                    return fail(kRunNotComputed, "узел " + std::to_string(node->GetPosition()) +
                                                     ": пружины в упругопластическом расчёте не учитываются");
    // The loads of factor 1, the prescribed displacements left out (they
    // grow with the factor in the node values).
    TDofMap loadMap = map;
    std::fill(loadMap.prescribed.begin(), loadMap.prescribed.end(), 0.0);
    {
        TFeSystem loads(model, loadMap);
        if (!loads.AssembleLoads(1, &c.external, error)) {
            VecDestroy(&c.external);
            return fail(kRunBadInput, error);
        }
    }
    // Factor 1 of the step loop means the loads already scaled, so outputs multiply by loadScale
    // once more: with a scale of 2, lambda 0.25 is reported as 0.5.
    VecScale(c.external, options.loadScale);
    // Replaces the element stiffness with the tangent at the current iterate. The lambda holds c
    // by reference, so c must live as long as the system assembles.
    system.SetElementStiffness([&c](const CBaseFE& element, TElementMatrix& out, std::string& why) {
        const auto at = c.index.find(&element);
        if (at == c.index.end()) {
            why = "элемент " + std::to_string(element.GetPosition()) + ": не найден";
            return false;
        }
        const bool done = ElementState(c, at->second, out.dofs, nullptr, &out.values);
        why = c.error;
        return done;
    });
    Vec x = nullptr, r = nullptr, saved = nullptr;
    VecDuplicate(c.external, &x);
    VecDuplicate(c.external, &r);
    // With x and the load factor at zero the node values are all zero; the first assembly below
    // gives J its layout and pattern, and FormTangent later only refreshes its numbers.
    VecSet(x, 0.0);
    NodeValues(c, x);
    Mat J = nullptr;
    if (!system.AssembleStiffness(MATAIJ, &J, error)) {
        MatDestroy(&J);
        VecDestroy(&x);
        VecDestroy(&r);
        VecDestroy(&c.external);
        return fail(kRunBadInput, error);
    }
    VecDuplicate(x, &saved);
    // A solver that failed is made anew for the halved step: PETSc leaves
    // no promise about objects an error or a divergence went through.
    SNES snes = nullptr;
    // Keeps the description of the method to one log line although the solver may be made many
    // times.
    bool described = false;
    const auto makeSolver = [&]() {
        SNESDestroy(&snes);
        SNESCreate(PETSC_COMM_WORLD, &snes);
        SNESSetType(snes, SNESNEWTONLS);
        SNESLineSearch search;
        SNESGetLineSearch(snes, &search);
        // The line search on the work along the direction (the residual is the
        // gradient of the incremental energy; the tangent is symmetric):
        // backtracking on the residual's norm damps plastic steps that the
        // full step would take.
        SNESLineSearchSetType(search, SNESLINESEARCHCP);
        SNESSetFunction(snes, r, FormResidual, &c);
        SNESSetJacobian(snes, J, J, FormTangent, &c);
        SNESSetConvergenceTest(snes, Converged, &c, nullptr);
        // The built-in tolerances are zero so that Converged alone decides on accuracy. The last
        // number bounds the residual evaluations, which the line search uses up as well: 50
        // iterations allow 5100.
        SNESSetTolerances(snes, 0.0, 0.0, 0.0, c.maxIterations, 100 * c.maxIterations + 100);
        SNESSetFromOptions(snes);
        KSP ksp;
        SNESGetKSP(snes, &ksp);
        PC pc;
        KSPGetPC(ksp, &pc);
        const bool direct = method == "veltor" || method == "mumps" || method == "pardiso" || method.empty();
        // KSPPREONLY applies the factorization once, without Krylov iterations. Both "mumps" and
        // "pardiso" lead to MUMPS; the other direct names take CHOLMOD if this PETSc has it, and
        // PETSc's own Cholesky with nested dissection ordering if not.
        if (direct) {
            KSPSetType(ksp, KSPPREONLY);
            PCSetType(pc, PCCHOLESKY);
            PetscBool cholmod = PETSC_FALSE;
            MatGetFactorAvailable(J, MATSOLVERCHOLMOD, MAT_FACTOR_CHOLESKY, &cholmod);
            const bool own = method == "veltor" || method.empty();
            const MatSolverType package = !own ? MATSOLVERMUMPS : cholmod ? MATSOLVERCHOLMOD : MATSOLVERPETSC;
            PCFactorSetMatSolverType(pc, package);
            if (own && !cholmod)
                PCFactorSetMatOrderingType(pc, MATORDERINGND);
            if (!described)
                protocol.Log(std::string("Метод: Ньютон с линейным поиском, прямое разложение (") + package + ")");
        } else {
            KSPSetType(ksp, method.c_str());
            if (!described)
                protocol.Log("Метод: Ньютон с линейным поиском, итерационный " + method);
        }
        // Called after the settings above, so PETSc command-line options can override them.
        KSPSetFromOptions(ksp);
        described = true;
    };
    makeSolver();

    TResultFiles files(stem);
    std::FILE* limitFile = nullptr;
    std::string limitText;
    unsigned code = files.Open() ? kRunDone : kRunWriteFailed;
    if (code != kRunDone)
        protocol.Fail(code, "результаты не записаны");
    // The limit load goes on past the given loads, in the same steps.
    const bool limit = options.plastic && options.limitLoad;
    const double target = limit ? kLimitCap : 1.0;
    // Without plasticity the response is linear, so one step carries the whole load.
    const int steps = options.plastic ? options.steps : 1;
    double dl = 1.0 / steps;
    double lambda = 0.0;
    int step = 0, halvings = 0, written = 0;
    double plasticWork = 0.0, totalWork = 0.0;
    int limitSteps = 0;
    const double started = MPI_Wtime();
    int newtonTotal = 0;
    // The margin absorbs rounding: 0.1 added ten times gives 0.9999999999999999, and a plain
    // comparison with 1 would start one more, empty step.
    while (code == kRunDone && lambda < target * (1.0 - 1.0e-12)) {
        const double next = std::min(target, lambda + dl);
        // x also serves as the starting guess of the new step, and the copy is the way back if the
        // step fails.
        VecCopy(x, saved);
        c.lambda = next;
        c.scale = 0.0;
        c.error.clear();
        // Lets PETSc errors come back as codes without a printed trace, since a failed step is an
        // expected event here. The pop after the solve must match this push.
        PetscPushErrorHandler(PetscReturnErrorHandler, nullptr);
        const double before = MPI_Wtime();
        const PetscErrorCode solved = SNESSolve(snes, nullptr, x);
        const double took = MPI_Wtime() - before;
        PetscPopErrorHandler();
        SNESConvergedReason reason = SNES_CONVERGED_ITERATING;
        SNESGetConvergedReason(snes, &reason);
        PetscInt iterations = 0;
        SNESGetIterationNumber(snes, &iterations);
        // Has to be tested before convergence: a stop request ends the solver as a divergence and
        // would otherwise lead to a halved step and another solve.
        if (c.stopped) {
            code = fail(kRunStopped, "Расчет прерван");
            break;
        }
        if (solved == 0 && reason > 0) {
            // The state of the converged iterate itself.
            FormResidual(snes, x, r, &c);
            double wp = 0.0, wt = 0.0, largest = 0.0;
            // The order matters: the residual call above refilled trial and c.values at x, because
            // the line search may have evaluated another point last; the work then needs the old
            // committed states, which the next line overwrites.
            StepWork(c, wp, wt, largest);
            c.committed = c.trial;
            lambda = next;
            ++step;
            newtonTotal += static_cast<int>(iterations);
            plasticWork += wp;
            totalWork += wt;
            char text[200];
            std::snprintf(text, sizeof text, "Шаг %d: нагрузка %.6g, итераций Ньютона %d, %.2f с", step, lambda,
                          static_cast<int>(iterations), took);
            protocol.Log(text);
            // The step number is held at the planned count, since halving and limit runs make more
            // steps. With 10 steps and firstStep 1, step 13 still reports 10.
            protocol.StepDone(firstStep + std::min(step, std::max(steps, 1)) - 1, text);
            if (limit) {
                char row[200];
                // A row holds the load factor, the largest principal strain, the accumulated
                // plastic and total work, and the plastic share of this step's work, set to zero
                // when the step did no positive work.
                std::snprintf(row, sizeof row, "%.8g %.8g %.8g %.8g %.8g\n", lambda * options.loadScale, largest,
                              plasticWork, totalWork, wt > 0.0 ? wp / wt : 0.0);
                limitText += row;
                ++limitSteps;
            }
            const bool last = !(lambda < target * (1.0 - 1.0e-12));
            // A limit run keeps its history in the limit-load file and writes
            // the last converged state alone.
            if (!limit && (options.outres == 1 || (options.outres == 2 && step % options.outresStep == 0))) {
                if (!files.Write(c, lambda * options.loadScale))
                    code = fail(kRunWriteFailed, "результаты не записаны");
                written = step;
            }
            // `written` keeps the final step from being stored twice when the output rule has
            // already taken it.
            if (last && written != step && code == kRunDone && !limit) {
                if (!files.Write(c, lambda * options.loadScale))
                    code = fail(kRunWriteFailed, "результаты не записаны");
                written = step;
            }
            continue;
        }
        // Not converged: back to the last state with half the step, on a
        // solver made anew (one that stopped at its iteration limit took
        // its next step as converged without an iteration).
        makeSolver();
        // Committed states need no restoring, as only converged steps change them. The node values
        // are rebuilt with the old factor so that a final write after the loop pairs displacements
        // and states of the same step.
        VecCopy(saved, x);
        c.lambda = lambda;
        NodeValues(c, x);
        ++halvings;
        dl *= 0.5;
        char text[200];
        std::snprintf(text, sizeof text, "Шаг %d не сошёлся при нагрузке %.6g (причина %d), шаг уменьшен вдвое", step + 1,
                      next, static_cast<int>(reason));
        protocol.Log(text);
        // The search ends with the last converged load; the load one smallest step higher found no
        // equilibrium. This is the normal end of a limit run, so the code stays kRunDone.
        if (limit && halvings > kLimitHalvings) {
            char limit[200];
            std::snprintf(limit, sizeof limit, "Предельная нагрузка: %.6g заданной", lambda * options.loadScale);
            protocol.Log(limit);
            break;
        }
        // Setting the code ends the loop at its condition, and the steps already written are
        // discarded with the work files.
        if (!limit && halvings > kHalvings) {
            std::snprintf(text, sizeof text, "шаг %d не сошёлся при нагрузке %.6g", step + 1, next);
            code = fail(kRunSolverFailed, text);
        }
    }
    if (code == kRunDone && limit) {
        if (step == 0) {
            code = fail(kRunSolverFailed, "шаг 1 не сошёлся: предельная нагрузка не найдена");
        } else {
            if (!(lambda < kLimitCap * (1.0 - 1.0e-12)))
                protocol.Log("Предельная нагрузка не достигнута до " + std::to_string(kLimitCap) + " заданной");
            // Limit runs write nothing inside the loop, so the single result step is stored here.
            if (written != step && !files.Write(c, lambda * options.loadScale))
                code = fail(kRunWriteFailed, "результаты не записаны");
            limitFile = code == kRunDone ? std::fopen((stem + "_limitload.txt").c_str(), "wb") : nullptr;
            if (code == kRunDone) {
                const bool good = limitFile != nullptr &&
                                  std::fprintf(limitFile, "%d\n%s", limitSteps, limitText.c_str()) > 0;
                // fclose stands first in the condition so that the file is closed even when
                // writing failed; then the incomplete file is removed.
                if (limitFile != nullptr && (std::fclose(limitFile) != 0 || !good)) {
                    std::remove((stem + "_limitload.txt").c_str());
                    code = fail(kRunWriteFailed, "результаты не записаны");
                } else if (limitFile == nullptr) {
                    code = fail(kRunWriteFailed, "результаты не записаны");
                }
            }
        }
    }
    if (code == kRunDone) {
        char text[160];
        std::snprintf(text, sizeof text, "Время: %d шагов, итераций Ньютона %d, %.2f с", step, newtonTotal,
                      MPI_Wtime() - started);
        protocol.Log(text);
        // The limit-load file was written under its final name, so a failed commit has to take it
        // away to leave no part of the results behind.
        if (!files.Commit(feature)) {
            std::remove((stem + "_limitload.txt").c_str());
            code = fail(kRunWriteFailed, "результаты не записаны");
        }
    }
    SNESDestroy(&snes);
    MatDestroy(&J);
    VecDestroy(&x);
    VecDestroy(&r);
    VecDestroy(&saved);
    VecDestroy(&c.external);
    return code;
}
