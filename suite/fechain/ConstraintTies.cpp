/*
 * Removes constraint equations from the system by expressing one DOF of each as a weighted sum of
 * others plus a constant, its tie. ChooseTies works while free DOFs still carry the mark 0 and
 * writes ties over DOF indices. Once the free DOFs are numbered, NumberTies turns them into sums
 * over equation numbers. The reducing functions and NodeDofValue need that second form.
 * Throughout, a finished tie refers to no other tied DOF, so one lookup is enough.
 */
#include "ConstraintTies.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "GridModel.h"

namespace {
// One side of an equation while it is worked on: node DOFs with their
// coefficients in the order they came, and the constant moved over.
struct TSum {
    // Kept in order of arrival, so the choice of the tied DOF follows the input and not the order
    // of a hash table.
    std::vector<std::pair<PetscInt, double>> terms;
    std::unordered_map<PetscInt, std::size_t> at;
    double constant = 0.0;

    void Add(PetscInt dof, double w)
    {
        // emplace leaves an existing entry alone, so a DOF met again is merged: 2 and then 3 for
        // the same DOF give one term of 5.
        const auto [it, added] = at.emplace(dof, terms.size());
        if (added)
            terms.emplace_back(dof, w);
        else
            terms[it->second].second += w;
    }
};

// Adds w times the DOF, a tied DOF by its sum (which leans only on DOFs
// not tied: the ties are kept so).
void Expand(const TDofMap& map, PetscInt dof, double w, TSum& sum)
{
    if (map.equation[static_cast<std::size_t>(dof)] != TDofMap::kTied) {
        sum.Add(dof, w);
        return;
    }
    // With the tie u7 = 0.5 u3 + 2 and w = 4, this adds 2 to the weight of u3 and 8 to the
    // constant.
    const TDofMap::TTie& tie = map.ties.at(dof);
    sum.constant += w * tie.constant;
    for (const auto& [d, v] : tie.terms)
        sum.Add(d, w * v);
}

// Puts the new tie of `dof` into the ties that lean on it.
void SubstituteTie(TDofMap& map, PetscInt dof, std::vector<PetscInt>& leaning,
                   std::unordered_map<PetscInt, std::vector<PetscInt>>& users)
{
    const TDofMap::TTie tie = map.ties.at(dof);
    // The list is taken over and left empty, since after the substitution no tie leans on this DOF
    // any more.
    const std::vector<PetscInt> list = std::move(leaning);
    leaning.clear();
    for (PetscInt user : list) {
        TDofMap::TTie& other = map.ties.at(user);
        const auto at = std::find_if(other.terms.begin(), other.terms.end(),
                                     [dof](const std::pair<PetscInt, double>& t) { return t.first == dof; });
        if (at == other.terms.end())
            continue;
        // Read before the erase, which makes the iterator invalid. With u9 = 2 u4 + 1 and the new
        // tie u4 = 3 u1 - 5, c is 2 and the result is u9 = 6 u1 - 9.
        const double c = at->second;
        other.terms.erase(at);
        other.constant += c * tie.constant;
        for (const auto& [d, w] : tie.terms) {
            const auto same = std::find_if(other.terms.begin(), other.terms.end(),
                                           [d](const std::pair<PetscInt, double>& t) { return t.first == d; });
            if (same != other.terms.end()) {
                same->second += c * w;
            } else {
                other.terms.emplace_back(d, c * w);
                // The tie now leans on a DOF it did not hold before. Without this entry it would
                // be missed when that DOF is tied later.
                users[d].push_back(user);
            }
        }
    }
}

// A tie over free equations and a constant: its DOFs are free or
// prescribed, never tied.
void Resolve(TDofMap& map, TDofMap::TTie& tie)
{
    // Terms go in with DOF indices and come out with equation numbers, so a tie may pass here just
    // once. A prescribed DOF moves into the constant: weight 2 and value 0.1 add 0.2.
    TDofMap::TTie resolved;
    resolved.constant = tie.constant;
    for (const auto& [d, w] : tie.terms) {
        const PetscInt e = map.equation[static_cast<std::size_t>(d)];
        if (e >= 0)
            resolved.terms.emplace_back(e, w);
        else
            resolved.constant += w * map.prescribed[static_cast<std::size_t>(d)];
    }
    tie = std::move(resolved);
}

// The entries of one node DOF on the free equations and its constant.
void Entries(const TDofMap& map, PetscInt dof, std::vector<std::pair<PetscInt, double>>& out, double& constant)
{
    // A free DOF gives one entry of weight 1, a tied one its resolved sum, and a prescribed one no
    // entry but its value as the constant.
    out.clear();
    const PetscInt e = map.equation[static_cast<std::size_t>(dof)];
    constant = 0.0;
    if (e >= 0) {
        out.emplace_back(e, 1.0);
    } else if (e == TDofMap::kTied) {
        const TDofMap::TTie& tie = map.ties.at(dof);
        out = tie.terms;
        constant = tie.constant;
    } else {
        constant = map.prescribed[static_cast<std::size_t>(dof)];
    }
}

// Holds u = T q + c for one set of node DOFs, where q are the free unknowns, columns holds the
// weights of T and constants holds c.
struct TTransform {
    std::vector<std::vector<std::pair<std::size_t, double>>> columns; // per node DOF: (row index, weight)
    std::vector<double> constants;
};

// Rows are numbered as their equations first appear: DOFs on equations 12, 7 and 12 give the rows
// 12, 7. DOFs that lean on the same equation share a row, so their contributions add up there.
void BuildTransform(const TDofMap& map, const std::vector<PetscInt>& dofs, TTransform& t, TReduced& out)
{
    out.rows.clear();
    std::unordered_map<PetscInt, std::size_t> index;
    t.columns.assign(dofs.size(), {});
    t.constants.assign(dofs.size(), 0.0);
    std::vector<std::pair<PetscInt, double>> entries;
    for (std::size_t i = 0; i < dofs.size(); ++i) {
        Entries(map, dofs[i], entries, t.constants[i]);
        for (const auto& [e, w] : entries) {
            const auto [it, added] = index.emplace(e, out.rows.size());
            if (added)
                out.rows.push_back(e);
            t.columns[i].emplace_back(it->second, w);
        }
    }
}
} // namespace

// Prescribed DOFs must already be marked and have their values, and free ones must hold 0. On
// false, the error names the equation, and ties made from earlier equations remain in the map.
bool ChooseTies(const CGridModel& model, TDofMap& map, std::string& error)
{
    map.ties.clear();
    // Per DOF, the tied DOFs whose sums hold it.
    std::unordered_map<PetscInt, std::vector<PetscInt>> users;
    for (const CConstraintEq* equation : model.constraintEquations) {
        const std::string name = "кинематическое уравнение " + std::to_string(equation->number);
        TSum sum;
        for (const CConstraintTerm* term : equation->terms) {
            if (term == nullptr || term->node == nullptr) {
                error = name + ": нет узла " + std::to_string(term == nullptr ? 0 : term->nodeNumber);
                return false;
            }
            // Checked before map.Dof is used, as the serial and the DOF index the arrays. The
            // term's dof counts from 1 while map.Dof counts from 0, hence the -1 below.
            const int serial = term->node->serial;
            if (serial < 0 || static_cast<std::size_t>(serial) >= map.dofCount.size() || term->dof < 1 ||
                term->dof > map.dofCount[static_cast<std::size_t>(serial)]) {
                error = name + ": у узла " + std::to_string(term->node->GetPosition()) + " нет степени свободы " +
                        DofName(term->dof);
                return false;
            }
            if (!std::isfinite(term->coefficient)) {
                error = name + ": неверный коэффициент";
                return false;
            }
            Expand(map, map.Dof(serial, term->dof - 1), term->coefficient, sum);
        }
        // sum.terms u = constant - sum.constant; the prescribed DOFs are known.
        const double right = static_cast<double>(equation->constant) - sum.constant;
        // Makes the pivot test relative: if the largest weight is 1000, a weight of 0.0005 is
        // below the limit of 0.001 and is passed over, since dividing by it would give huge
        // weights. If all weights cancelled to zero, no pivot is found.
        double largest = 0.0;
        for (const auto& term : sum.terms)
            largest = std::max(largest, std::fabs(term.second));
        // The first free term no tie leans on, so that the ties made stay
        // as they are; else the first free term.
        PetscInt slave = -1;
        double pivot = 0.0;
        for (int pass = 0; pass < 2 && slave < 0; ++pass)
            for (const auto& [d, w] : sum.terms) {
                const auto leaning = users.find(d);
                if (map.equation[static_cast<std::size_t>(d)] == 0 && std::fabs(w) > 1e-6 * largest &&
                    (pass == 1 || leaning == users.end() || leaning->second.empty())) {
                    slave = d;
                    pivot = w;
                    break;
                }
            }
        if (slave < 0) {
            // Nothing left to tie: the equation must hold by the prescribed
            // values (a repeated equation, or a tie of two fixed DOFs).
            double known = 0.0, scale = std::fabs(right);
            for (const auto& [d, w] : sum.terms) {
                known += w * map.prescribed[static_cast<std::size_t>(d)];
                scale += std::fabs(w * map.prescribed[static_cast<std::size_t>(d)]);
            }
            // The tolerance grows with the size of the terms. For u = 2 with u fixed at 1.5 the
            // difference is 0.5 against a scale of 3.5, so the equation is refused.
            if (std::fabs(right - known) > 1e-6 * scale + 1e-30) {
                error = name + " противоречит закреплениям или другим уравнениям";
                return false;
            }
            continue;
        }
        // Solves for the chosen DOF: 2 u1 - 4 u2 = 6 with u1 tied becomes u1 = 2 u2 + 3. Terms
        // that cancelled to zero are left out.
        TDofMap::TTie tie;
        tie.constant = right / pivot;
        for (const auto& [d, w] : sum.terms)
            if (d != slave && w != 0.0)
                tie.terms.emplace_back(d, -w / pivot);
        map.equation[static_cast<std::size_t>(slave)] = TDofMap::kTied;
        for (const auto& term : tie.terms)
            users[term.first].push_back(slave);
        map.ties.emplace(slave, std::move(tie));
        // Must follow the emplace, because SubstituteTie reads the new tie from the map. It
        // matters when the second pass chose a DOF that earlier ties use, which would otherwise
        // lean on a tied DOF.
        if (const auto leaning = users.find(slave); leaning != users.end())
            SubstituteTie(map, slave, leaning->second, users);
    }
    return true;
}

// Runs once, after the free DOFs have their equation numbers and equationCount is set. Without
// ties tieNodes stays empty.
void NumberTies(TDofMap& map)
{
    map.tieNodes.clear();
    if (map.ties.empty())
        return;
    for (auto& entry : map.ties)
        Resolve(map, entry.second);
    // The node of every free equation, for the nodes a tie leans on.
    std::vector<int> nodeOf(static_cast<std::size_t>(map.equationCount), 0);
    for (std::size_t s = 0; s < map.dofCount.size(); ++s)
        for (int k = 0; k < map.dofCount[s]; ++k)
            if (const PetscInt e = map.equation[static_cast<std::size_t>(map.Dof(static_cast<int>(s), k))]; e >= 0)
                nodeOf[static_cast<std::size_t>(e)] = static_cast<int>(s);
    map.tieNodes.assign(map.dofCount.size(), {});
    for (const auto& [dof, tie] : map.ties) {
        // firstDof is ascending, so the node is the last one starting at or before the DOF: with
        // starts 0, 3, 6, DOF 4 belongs to node 1. Among equal starts the last is taken, which
        // skips nodes without DOFs.
        const auto serial = static_cast<std::size_t>(
            std::upper_bound(map.firstDof.begin(), map.firstDof.end(), dof) - map.firstDof.begin() - 1);
        std::vector<int>& list = map.tieNodes[serial];
        for (const auto& term : tie.terms)
            list.push_back(nodeOf[static_cast<std::size_t>(term.first)]);
        // Several tied DOFs of one node add to the same list, so it is sorted and stripped of
        // repeats after each.
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
}

bool TouchesTies(const TDofMap& map, const std::vector<PetscInt>& dofs)
{
    if (map.ties.empty())
        return false;
    for (PetscInt d : dofs)
        if (map.equation[static_cast<std::size_t>(d)] == TDofMap::kTied)
            return true;
    return false;
}

// Tells whether a constant part is present, that is, whether the stiffness times these constants
// can add to the right-hand side.
bool CarriesValues(const TDofMap& map, const std::vector<PetscInt>& dofs)
{
    for (PetscInt d : dofs) {
        const PetscInt e = map.equation[static_cast<std::size_t>(d)];
        if (e == TDofMap::kTied ? map.ties.at(d).constant != 0.0 : map.prescribed[static_cast<std::size_t>(d)] != 0.0)
            return true;
    }
    return false;
}

// Computes T'KT for the row-major n by n matrix K. For K = [1 -1; -1 1] and a second DOF tied as
// u2 = 2 u1, the single value is 1 - 2 - 2 + 4 = 1. The constants are not used here; ReduceVector
// handles them.
void ReduceMatrix(const TDofMap& map, const std::vector<PetscInt>& dofs, const std::vector<double>& K, TReduced& out)
{
    TTransform t;
    BuildTransform(map, dofs, t, out);
    const std::size_t n = dofs.size(), m = out.rows.size();
    out.values.assign(m * m, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        for (const auto& [a, wa] : t.columns[i])
            for (std::size_t j = 0; j < n; ++j) {
                const double k = K[i * n + j] * wa;
                if (k != 0.0)
                    for (const auto& [b, wb] : t.columns[j])
                        out.values[a * m + b] += k * wb;
            }
}

// Computes T'(f - Kc). An empty K means that just the load is carried over, without the part from
// constants. For the same DOFs the rows come out in the same order as in ReduceMatrix.
void ReduceVector(const TDofMap& map, const std::vector<PetscInt>& dofs, const std::vector<double>& K,
                  const std::vector<double>& f, TReduced& out)
{
    TTransform t;
    BuildTransform(map, dofs, t, out);
    const std::size_t n = dofs.size();
    out.values.assign(out.rows.size(), 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        double g = f[i];
        if (!K.empty())
            for (std::size_t j = 0; j < n; ++j)
                g -= K[i * n + j] * t.constants[j];
        for (const auto& [a, w] : t.columns[i])
            out.values[a] += w * g;
    }
}

// Gets a node DOF back from the solved unknowns. A tie u = 2 q + 3 with q = 0.5 gives 4. The ties
// must have been through NumberTies, since their terms index the solution directly.
double NodeDofValue(const TDofMap& map, PetscInt dof, const PetscScalar* solution)
{
    const PetscInt e = map.equation[static_cast<std::size_t>(dof)];
    if (e >= 0)
        return solution[e];
    if (e != TDofMap::kTied)
        return map.prescribed[static_cast<std::size_t>(dof)];
    const TDofMap::TTie& tie = map.ties.at(dof);
    double v = tie.constant;
    for (const auto& [eq, w] : tie.terms)
        v += w * solution[eq];
    return v;
}
