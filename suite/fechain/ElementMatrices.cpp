/*
 * Computes the stiffness matrix, lumped or consistent mass matrix, load vector and result records
 * of one finite element at a time. Solids and shells are integrated numerically over an image
 * whose nodes carry three displacements; a shell has two image nodes per element node, one on each
 * surface, and ShellTransform carries its image quantities to six DOFs per node. Beams use closed
 * forms on their own axes, which are turned to global axes, moved from offset ends to the nodes
 * and then reduced at hinged ends. ElementDofs sets the row order the matrices must follow, and
 * ElementResults repeats the same transformations on the solved displacements. The functions keep
 * no state between calls, and those that can fail return false with a message in error.
 */
#include "ElementMatrices.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "BeamAxes.h"
#include "BeamFE.h"
#include "ElementAttachList.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "IPFE.h"
#include "IntegrationRules.h"
#include "NodeFrames.h"

namespace {
using TMatrix6 = std::array<std::array<double, 6>, 6>;
// Sizes the fixed arrays of TPointGeometry; EvaluatePoint refuses a shape function count above it.
// A shell spends two of these places on each of its nodes.
constexpr int kMaxImage = CIPFE::kMaxPoints;
// Sizes the arrays that receive integration rules. StiffnessRule and ElementResults compare the
// element's own point count with it before they ask for the points.
constexpr int kMaxRule = 64;
// The drilling stiffness of a shell node, relative to its largest
// rotational diagonal term.
constexpr double kDrillingFactor = 1.0e-4;
// The usual correction for a shear strain taken as constant through the wall, where the true shear
// stress is parabolic in a rectangular section. ShellD applies it to the two transverse shears and
// leaves the in-plane one whole.
constexpr double kShellShearFactor = 5.0 / 6.0;

// Filled by MaterialOf. E and nu are range-checked there, while alpha and rho are taken as stored;
// zero for either simply removes the thermal or the mass terms.
struct TMaterialData {
    double E = 0.0, nu = 0.0, alpha = 0.0, rho = 0.0;
};

// Only an isotropic material is accepted, found by dynamic_cast, so an element with no material
// and one with another kind fail with the same message. The later formulas divide by expressions
// in nu and rely on this check having passed.
bool MaterialOf(const CBaseFE& element, TMaterialData& m, std::string& error)
{
    const auto* iso = dynamic_cast<const CMaterialIso*>(element.GetMaterial());
    if (iso == nullptr) {
        error = "элемент " + std::to_string(element.GetPosition()) + ": нет изотропного материала";
        return false;
    }
    m.E = iso->properties[CMaterialIso::E];
    m.nu = iso->properties[CMaterialIso::NU];
    m.alpha = iso->properties[CMaterialIso::ALPHA];
    m.rho = iso->properties[CMaterialIso::RHO];
    // The comparisons are negated so that a NaN fails them too. IsotropicD divides by (1 + nu)(1 -
    // 2 nu), which reaches 0 at nu = -1 and nu = 0.5, so both ends of the range are shut out. An
    // infinite E passes the first test and is caught by isfinite.
    if (!(m.E > 0.0) || !(m.nu > -1.0 && m.nu < 0.5) || !std::isfinite(m.E)) {
        error = "элемент " + std::to_string(element.GetPosition()) + ": неверные E или NU материала";
        return false;
    }
    return true;
}

// Hooke's law for strains ordered XX, YY, ZZ, XY, XZ, YZ with engineering shears, so the shear
// terms are G and not 2G. With E = 200 and nu = 0.25, f = 200 / (1.25 * 0.5) = 320, the diagonal
// is 240, the coupling 80 and the shear term 80. ImageMatrix reads lambda from D[0][1] and mu from
// D[3][3], so these places must keep their meaning.
TMatrix6 IsotropicD(const TMaterialData& m)
{
    TMatrix6 D{};
    const double f = m.E / ((1.0 + m.nu) * (1.0 - 2.0 * m.nu));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            D[i][j] = f * (i == j ? 1.0 - m.nu : m.nu);
    for (int i = 3; i < 6; ++i)
        D[i][i] = m.E / (2.0 * (1.0 + m.nu));
    return D;
}

// Engineering strains (XX, YY, ZZ, XY, XZ, YZ) turned into the frame whose
// rows are R.
TMatrix6 StrainRotation(const double R[3][3])
{
    // The tensor indices behind each strain row. The order is the one StrainMatrix writes and
    // IsotropicD and ShellD assume; a change in one place has to be made in all of them.
    static constexpr int kPair[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};
    TMatrix6 T{};
    for (int a = 0; a < 6; ++a) {
        const int i = kPair[a][0], j = kPair[a][1];
        for (int b = 0; b < 6; ++b) {
            const int k = kPair[b][0], l = kPair[b][1];
            // The four cases come from eps' = R eps R^T with shears stored doubled. A shear coming
            // in counts half but appears twice in the sum, so it needs no factor; a shear going
            // out is doubled. For a turn of 45 degrees in the XY plane, a unit XX strain gives 0.5
            // in the new XX and 2 * 0.7071 * (-0.7071) = -1 in the new XY.
            if (a < 3 && b < 3)
                T[a][b] = R[i][k] * R[i][k];
            else if (a < 3)
                T[a][b] = R[i][k] * R[i][l];
            else if (b < 3)
                T[a][b] = 2.0 * R[i][k] * R[j][k];
            else
                T[a][b] = R[i][k] * R[j][l] + R[i][l] * R[j][k];
        }
    }
    return T;
}

// The shell's law in its surface frame (rows of R: two tangents, normal),
// turned to global axes.
TMatrix6 ShellD(const TMaterialData& m, const double R[3][3])
{
    // Row and column 2, the direction through the wall, stay zero: this is plane stress, so a
    // change of thickness costs no energy. With E = 200 and nu = 0.25 the membrane terms are
    // 213.33 and 53.33, the in-plane shear 80 and each transverse shear 80 * 5/6 = 66.67.
    TMatrix6 L{};
    const double f = m.E / (1.0 - m.nu * m.nu);
    const double G = m.E / (2.0 * (1.0 + m.nu));
    L[0][0] = L[1][1] = f;
    L[0][1] = L[1][0] = f * m.nu;
    L[3][3] = G;
    L[4][4] = L[5][5] = kShellShearFactor * G;
    // T takes global strains to surface ones, so T^T L T gives the same strain energy from global
    // strains and returns stresses on global axes. The strain matrices can then stay global
    // whichever way the shell is tilted.
    const TMatrix6 T = StrainRotation(R);
    TMatrix6 D{};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            double s = 0.0;
            for (int a = 0; a < 6; ++a)
                for (int b = 0; b < 6; ++b)
                    s += T[a][i] * L[a][b] * T[b][j];
            D[i][j] = s;
        }
    return D;
}

// The geometry of the solid (or a shell's image) at a natural point.
struct TPointGeometry {
    // Only the first n entries of N, dN and dn are meaningful. For a shell n counts image nodes,
    // where 2j and 2j + 1 are the two surface points of element node j.
    int n = 0;
    double N[kMaxImage] = {};
    double dN[kMaxImage][3] = {}; // global derivatives
    double dn[kMaxImage][3] = {}; // natural derivatives
    double J[3][3] = {};          // rows: natural tangents
    double inv[3][3] = {};        // inv[k][r] = d r / d x_k
    // Positive once EvaluatePoint has succeeded, so it can be used as a volume factor directly.
    // inv is formed with the signed determinant before the sign is dropped, which keeps dN right
    // for mirrored node orders.
    double det = 0.0;
};

// Shape functions come as floats from the element and everything after them is done in double. It
// fails when the value and derivative calls disagree on the node count, when the element has fewer
// points than shape functions, or when the Jacobian cannot be inverted; g is then only partly
// filled and must not be used.
bool EvaluatePoint(const CIPFE& e, const CVector3D& p, TPointGeometry& g)
{
    float n[kMaxImage] = {}, d0[kMaxImage] = {}, d1[kMaxImage] = {}, d2[kMaxImage] = {};
    g.n = e.ShapeFunctions(n, p);
    if (g.n <= 0 || g.n > kMaxImage || e.ShapeDerivatives(d0, d1, d2, p) != g.n ||
        static_cast<int>(e.nodePoints.size()) < g.n)
        return false;
    // The Jacobian is summed with +=, so a TPointGeometry used for a second point, as the quad's
    // tying loop does, must start from zero here.
    for (auto& row : g.J)
        std::fill(row, row + 3, 0.0);
    for (int i = 0; i < g.n; ++i) {
        const CVector3D& x = e.nodePoints[static_cast<std::size_t>(i)];
        const double d[3] = {d0[i], d1[i], d2[i]};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                g.J[r][k] += d[r] * x[k];
        g.N[i] = n[i];
        for (int r = 0; r < 3; ++r)
            g.dn[i][r] = d[r];
    }
    const auto& J = g.J;
    g.det = J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1]) - J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) +
            J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
    // Written as a negated comparison so that a NaN determinant is refused along with zero, before
    // the divisions by it below.
    if (!(std::fabs(g.det) > 0.0) || !std::isfinite(g.det))
        return false;
    auto& inv = g.inv;
    // The inverse by cofactors. J[r][k] is d x_k / d r, so the index order turns over: inv[k][r]
    // is d r / d x_k, the order in which the chain rule for dN and the strain turn in
    // AssumedShearStrainMatrix read it.
    inv[0][0] = (J[1][1] * J[2][2] - J[1][2] * J[2][1]) / g.det;
    inv[0][1] = (J[0][2] * J[2][1] - J[0][1] * J[2][2]) / g.det;
    inv[0][2] = (J[0][1] * J[1][2] - J[0][2] * J[1][1]) / g.det;
    inv[1][0] = (J[1][2] * J[2][0] - J[1][0] * J[2][2]) / g.det;
    inv[1][1] = (J[0][0] * J[2][2] - J[0][2] * J[2][0]) / g.det;
    inv[1][2] = (J[0][2] * J[1][0] - J[0][0] * J[1][2]) / g.det;
    inv[2][0] = (J[1][0] * J[2][1] - J[1][1] * J[2][0]) / g.det;
    inv[2][1] = (J[0][1] * J[2][0] - J[0][0] * J[2][1]) / g.det;
    inv[2][2] = (J[0][0] * J[1][1] - J[0][1] * J[1][0]) / g.det;
    // Mirrored node orders give a negative determinant; the volume is |det|.
    for (int i = 0; i < g.n; ++i) {
        // Chain rule: dN / dx_k is the sum over r of inv[k][r] * dN / dr. For a box with
        // half-length 2 along x, J[0][0] = 2, inv[0][0] = 0.5 and a natural derivative of 0.125
        // becomes 0.0625.
        const double d[3] = {d0[i], d1[i], d2[i]};
        for (int k = 0; k < 3; ++k)
            g.dN[i][k] = inv[k][0] * d[0] + inv[k][1] * d[1] + inv[k][2] * d[2];
    }
    g.det = std::fabs(g.det);
    return true;
}

// Strains of image node displacements: B (6 x 3n), row-major.
void StrainMatrix(const TPointGeometry& g, std::vector<double>& B)
{
    // Rows follow XX, YY, ZZ, XY, XZ, YZ. Each shear row holds both cross derivatives without a
    // half, which is the engineering shear that IsotropicD and ShellD expect. The assign clears
    // what the previous integration point left in B.
    const int c = 3 * g.n;
    B.assign(static_cast<std::size_t>(6 * c), 0.0);
    for (int i = 0; i < g.n; ++i) {
        const double* d = g.dN[i];
        const int x = 3 * i;
        B[0 * c + x] = d[0];
        B[1 * c + x + 1] = d[1];
        B[2 * c + x + 2] = d[2];
        B[3 * c + x] = d[1];
        B[3 * c + x + 1] = d[0];
        B[4 * c + x] = d[2];
        B[4 * c + x + 2] = d[0];
        B[5 * c + x + 1] = d[2];
        B[5 * c + x + 2] = d[1];
    }
}

// Covariant strain e_rs of the image node displacements: one row of 3n.
void CovariantRow(const TPointGeometry& g, int r, int s, double scale, std::vector<double>& row)
{
    // Linearised covariant strain, half of (tangent r . du/ds + tangent s . du/dr). It adds to the
    // row instead of setting it, so that a caller can blend several sampling points by their
    // scale; the row must already hold 3n entries and start at zero.
    for (int i = 0; i < g.n; ++i)
        for (int k = 0; k < 3; ++k)
            row[static_cast<std::size_t>(3 * i + k)] +=
                scale * 0.5 * (g.dn[i][s] * g.J[r][k] + g.dn[i][r] * g.J[s][k]);
}

// The strains of a linear shell's image with its transverse shear assumed
// (quads tied at the edge midpoints: e_xi,zeta from eta = -1, 1 at xi = 0
// and e_eta,zeta from xi = -1, 1 at eta = 0; triangles as below), so thin
// plates do not lock. The
// covariant strains are turned to global axes at the point itself.
bool AssumedShearStrainMatrix(const CIPFE& e, bool triangle, const CVector3D& p, const TPointGeometry& g,
                              std::vector<double>& B)
{
    // Here the pairs index natural directions: rows 4 and 5 are the two shears with zeta, the ones
    // replaced by sampled values, while further down the same table names global directions.
    static constexpr int kPair[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};
    const int c = 3 * g.n;
    std::vector<std::vector<double>> E(6, std::vector<double>(static_cast<std::size_t>(c), 0.0));
    // The membrane, thickness and in-plane shear strains are taken at the point itself. Rows 4 and
    // 5 are left at zero, because the blocks below add the assumed transverse shears to them.
    for (int a = 0; a < 4; ++a)
        CovariantRow(g, kPair[a][0], kPair[a][1], 1.0, E[static_cast<std::size_t>(a)]);
    if (triangle) {
        // e_r,zeta tied at (1/2, 0), e_s,zeta at (0, 1/2), both at (1/2, 1/2):
        // e_rz = a + c s, e_sz = b - c r, c = e_sz(3) - e_rz(3) - b + a.
        TPointGeometry t1, t2, t3;
        if (!EvaluatePoint(e, CVector3D(0.5f, 0.0f, p.z), t1) || !EvaluatePoint(e, CVector3D(0.0f, 0.5f, p.z), t2) ||
            !EvaluatePoint(e, CVector3D(0.5f, 0.5f, p.z), t3) || t1.n != g.n || t2.n != g.n || t3.n != g.n)
            return false;
        const double r = p.x, sv = p.y;
        CovariantRow(t1, 0, 2, 1.0 + sv, E[4]);
        CovariantRow(t2, 1, 2, -sv, E[4]);
        CovariantRow(t3, 1, 2, sv, E[4]);
        CovariantRow(t3, 0, 2, -sv, E[4]);
        CovariantRow(t2, 1, 2, 1.0 + r, E[5]);
        CovariantRow(t3, 1, 2, -r, E[5]);
        CovariantRow(t3, 0, 2, r, E[5]);
        CovariantRow(t1, 0, 2, -r, E[5]);
    }
    // Each sampled shear is linear between the two opposite edge midpoints, and the weights sum to
    // 1. At eta = 0.5 the sample from eta = -1 counts 0.5 * (1 - 0.5) = 0.25 and that from eta = 1
    // counts 0.75. The samples keep the point's own zeta, so each layer through the wall has its
    // own. Triangles skip the loop by its condition.
    for (int side = -1; side <= 1 && !triangle; side += 2) {
        TPointGeometry t;
        if (!EvaluatePoint(e, CVector3D(0.0f, static_cast<float>(side), p.z), t) || t.n != g.n)
            return false;
        CovariantRow(t, 0, 2, 0.5 * (1.0 + side * p.y), E[4]);
        if (!EvaluatePoint(e, CVector3D(static_cast<float>(side), 0.0f, p.z), t) || t.n != g.n)
            return false;
        CovariantRow(t, 1, 2, 0.5 * (1.0 + side * p.x), E[5]);
    }
    // eps_kl = sum over a, b of e_ab (d a / d x_k)(d b / d x_l); shears doubled.
    B.assign(static_cast<std::size_t>(6 * c), 0.0);
    // Turns natural strains to global ones with the inverse Jacobian of the point itself, not of
    // the sampling points. A mixed pair such as (xi, eta) stands for two equal tensor terms, hence
    // the second product, and the global shears are doubled to match the engineering form of
    // StrainMatrix.
    for (int out = 0; out < 6; ++out) {
        const int k = kPair[out][0], l = kPair[out][1];
        for (int a = 0; a < 6; ++a) {
            const int r = kPair[a][0], s = kPair[a][1];
            double f = g.inv[k][r] * g.inv[l][s];
            if (r != s)
                f += g.inv[k][s] * g.inv[l][r];
            if (out >= 3)
                f *= 2.0;
            if (f == 0.0)
                continue;
            for (int j = 0; j < c; ++j)
                B[static_cast<std::size_t>(out * c + j)] += f * E[static_cast<std::size_t>(a)][static_cast<std::size_t>(j)];
        }
    }
    return true;
}

// The shell's surface frame at a point of its image: the first tangent, the
// second made normal to it, the normal.
void SurfaceFrame(const TPointGeometry& g, double R[3][3])
{
    // The tangents are the first two Jacobian rows, so EvaluatePoint must have succeeded for g: a
    // nonzero determinant means they are independent and neither length below is zero. The third
    // tangent need not be perpendicular to the surface and is not used. A mirrored node order
    // flips the normal, which leaves ShellD unchanged, as the normal enters it in even powers.
    double t1[3], t2[3], n[3];
    for (int k = 0; k < 3; ++k) {
        t1[k] = g.J[0][k];
        t2[k] = g.J[1][k];
    }
    n[0] = t1[1] * t2[2] - t1[2] * t2[1];
    n[1] = t1[2] * t2[0] - t1[0] * t2[2];
    n[2] = t1[0] * t2[1] - t1[1] * t2[0];
    const auto unit = [](double* v) {
        const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        for (int k = 0; k < 3; ++k)
            v[k] /= l;
    };
    unit(t1);
    unit(n);
    for (int k = 0; k < 3; ++k) {
        R[0][k] = t1[k];
        R[2][k] = n[k];
    }
    // The second axis is normal x first tangent, which makes the three rows right-handed and
    // orthonormal even when the element's natural axes are skewed. StrainRotation needs such a
    // frame.
    R[1][0] = n[1] * t1[2] - n[2] * t1[1];
    R[1][1] = n[2] * t1[0] - n[0] * t1[2];
    R[1][2] = n[0] * t1[1] - n[1] * t1[0];
}

// The arrays are not initialised; only the first count entries hold points and weights.
struct TRule {
    int count = 0;
    float xi[kMaxRule], eta[kMaxRule], zeta[kMaxRule], w[kMaxRule];
};

// The switch between the two DOF layouts: true means two image nodes per element node and six DOFs
// per node. A shell type that is not a CIPFE does not count and is not integrated through the
// image.
bool IsShellImage(const CBaseFE& e)
{
    return e.IsShell() && dynamic_cast<const CIPFE*>(&e) != nullptr;
}

// The linear shells, whose full transverse shear locks when they are thin.
bool UsesAssumedShear(const CIPFE& e)
{
    // GetNodeCount counts element nodes, not image nodes, so a four-node quad appears with a Hexa
    // topology and a three-node triangle with a Wedge one. Shells with more nodes go through the
    // plain StrainMatrix.
    const CSolidTopology* t = e.GetTopology();
    return t != nullptr && ((t->geometry == TSolidGeometry::Hexa && e.GetNodeCount() == 4) ||
                            (t->geometry == TSolidGeometry::Wedge && e.GetNodeCount() == 3));
}

// The stiffness rule: the type's own rule for solids; for shells two
// points through the thickness on the reduced in-plane rule.
bool StiffnessRule(const CIPFE& e, TRule& rule, bool mass)
{
    // The mass flag changes the rule for shells alone; a solid's mass and stiffness are integrated
    // at the same points. On success count is at least 1, which ElementLoadVector relies on when
    // it reads the first point.
    const CSolidTopology* t = e.GetTopology();
    if (t == nullptr)
        return false;
    if (IsShellImage(e)) {
        const bool triangle = t->geometry == TSolidGeometry::Wedge;
        const bool linear = e.GetNodeCount() <= 4;
        if (triangle)
            rule.count = GetWedgeRulePoints(mass ? 32 : (linear ? 12 : 22), rule.xi, rule.eta, rule.zeta, rule.w);
        else
            rule.count = GetProductRulePoints(mass ? 332 : 222, rule.xi, rule.eta, rule.zeta, rule.w);
        return rule.count > 0;
    }
    // Checked before the points are fetched, since GetIntegrationPoints writes into arrays of
    // kMaxRule entries.
    if (e.GetIntegrationPointCount() > kMaxRule)
        return false;
    rule.count = e.GetIntegrationPoints(rule.xi, rule.eta, rule.zeta, rule.w);
    if (rule.count <= 0) {
        // A type without a rule of its own integrates fully.
        switch (t->geometry) {
        case TSolidGeometry::Hexa:
            rule.count = GetProductRulePoints(t->nodeCount > 8 ? 333 : 222, rule.xi, rule.eta, rule.zeta, rule.w);
            break;
        case TSolidGeometry::Wedge:
            rule.count = GetWedgeRulePoints(t->nodeCount > 6 ? 33 : 22, rule.xi, rule.eta, rule.zeta, rule.w);
            break;
        case TSolidGeometry::Tetra:
            rule.count = GetTetraRulePoints(rule.xi, rule.eta, rule.zeta, rule.w);
            break;
        default:
            rule.count = GetProductRulePoints(333, rule.xi, rule.eta, rule.zeta, rule.w);
            break;
        }
    }
    if (t->geometry == TSolidGeometry::Tetra && rule.count > 0) {
        // The tetrahedron's rule comes with weights that sum to 1: scaled to
        // the volume 1/6 of its natural domain, as the other rules are.
        double sum = 0.0;
        // Dividing by the actual sum makes this independent of the scale the weights came with.
        // Four weights of 0.25 sum to 1 and become 0.25 / 6 = 0.0417 each, together 1/6; weights
        // that already sum to 1/6 stay as they are.
        for (int q = 0; q < rule.count; ++q)
            sum += rule.w[q];
        if (sum != 0.0)
            for (int q = 0; q < rule.count; ++q)
                rule.w[q] = static_cast<float>(rule.w[q] / (6.0 * sum));
    }
    return rule.count > 0;
}

// How far a rigid link of the shell node at position j moved its
// mid-surface point off the node (the element's points carry it): the
// node's DOFs act at the node, the point hangs on them.
CVector3D ShellLinkShift(const CIPFE& e, int j)
{
    // Several rigid links on one node add up, and without links the shift is zero. Link keys count
    // nodes from 1, j from 0.
    CVector3D shift;
    if (e.linkList == nullptr)
        return shift;
    const CGridSection* own = e.GetSection();
    // When the element's own shell section gives a thickness, the first offset alone is the shift;
    // otherwise it is the mean of the two. With offsets (0, 0, 2) and (0, 0, 4) the shift is (0,
    // 0, 2) in the first case and (0, 0, 3) in the second.
    const bool thick = own != nullptr && own->kind == CGridSection::kShell && own->GetThickness() != 0.0f;
    for (const CAttachRecord* record : e.linkList->records)
        if (const auto* link = dynamic_cast<const CElementLink*>(record);
            link != nullptr && link->HasFlags(CElementLink::kRigid) && link->key == j + 1)
            shift += thick ? link->firstOffset : (link->firstOffset + link->secondOffset) * 0.5f;
    return shift;
}

// Image node displacements from the shell node DOFs: u + theta x r, r from
// the node to the layer point. T is (3 * 2n) x (6n), row-major.
void ShellTransform(const CIPFE& e, std::vector<double>& T)
{
    // Two layer points with three displacements each make six rows per node, as many as the node
    // has DOFs, so T is square. That is why the callers can swap the turned matrix or vector back
    // into the same storage.
    const int n = e.GetNodeCount();
    const int rows = 6 * n, cols = 6 * n;
    T.assign(static_cast<std::size_t>(rows * cols), 0.0);
    for (int j = 0; j < n; ++j) {
        // The midpoint of the two surface points less the link shift is the place of the node.
        // Each lever r therefore holds the half thickness and the link's offset together, and no
        // separate step for links is needed in the shell path.
        const CVector3D mid = (e.nodePoints[static_cast<std::size_t>(2 * j)] +
                               e.nodePoints[static_cast<std::size_t>(2 * j + 1)]) * 0.5f -
                              ShellLinkShift(e, j);
        for (int layer = 0; layer < 2; ++layer) {
            const CVector3D r = e.nodePoints[static_cast<std::size_t>(2 * j + layer)] - mid;
            const int row = 3 * (2 * j + layer);
            const int col = 6 * j;
            for (int k = 0; k < 3; ++k)
                T[static_cast<std::size_t>((row + k) * cols + col + k)] = 1.0;
            // theta x r = -[r]x theta
            const double skew[3][3] = {{0.0, r.z, -r.y}, {-r.z, 0.0, r.x}, {r.y, -r.x, 0.0}};
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b)
                    T[static_cast<std::size_t>((row + a) * cols + col + 3 + b)] = skew[a][b];
        }
    }
}

// out = T^T A T (A square of T's rows).
void Congruence(const std::vector<double>& T, int rows, int cols, const std::vector<double>& A, std::vector<double>& out)
{
    // Done as A T first and then T^T (A T), two triple loops instead of a quadruple one. The tests
    // for zero pay off because a row of ShellTransform has at most three nonzero entries: a 1 and
    // two lever terms.
    std::vector<double> AT(static_cast<std::size_t>(rows * cols), 0.0);
    for (int i = 0; i < rows; ++i)
        for (int k = 0; k < rows; ++k) {
            const double a = A[static_cast<std::size_t>(i * rows + k)];
            if (a == 0.0)
                continue;
            for (int j = 0; j < cols; ++j)
                AT[static_cast<std::size_t>(i * cols + j)] += a * T[static_cast<std::size_t>(k * cols + j)];
        }
    out.assign(static_cast<std::size_t>(cols * cols), 0.0);
    for (int k = 0; k < rows; ++k)
        for (int i = 0; i < cols; ++i) {
            const double t = T[static_cast<std::size_t>(k * cols + i)];
            if (t == 0.0)
                continue;
            for (int j = 0; j < cols; ++j)
                out[static_cast<std::size_t>(i * cols + j)] += t * AT[static_cast<std::size_t>(k * cols + j)];
        }
}

// Adds the drilling stiffness: the node rotations about their normals held
// to their mean, so that a rigid turn of the element costs nothing.
void AddDrilling(const CIPFE& e, std::vector<double>& K)
{
    // Works on the 6n element matrix, so it has to follow ImageToElement. In a flat shell a turn
    // about the normal moves neither layer point, and without this term the matrix would have no
    // stiffness there unless neighbours at an angle supplied it.
    const int n = e.GetNodeCount();
    const int c = 6 * n;
    double largest = 0.0;
    for (int j = 0; j < n; ++j)
        for (int k = 3; k < 6; ++k)
            largest = std::max(largest, K[static_cast<std::size_t>((6 * j + k) * c + 6 * j + k)]);
    // Scaled by the largest rotational diagonal term, so the added stiffness follows the element's
    // units and thickness and remains small beside bending.
    const double kd = kDrillingFactor * largest;
    std::vector<CVector3D> normals;
    for (int j = 0; j < n; ++j)
        normals.push_back(Normalize(e.nodePoints[static_cast<std::size_t>(2 * j + 1)] -
                                    e.nodePoints[static_cast<std::size_t>(2 * j)]));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // The weight is the identity less the mean. With four nodes it is 0.75 kd on the
            // diagonal and -0.25 kd elsewhere, so each row sums to zero and equal turns about a
            // common normal produce no moment; only differences between the nodes are resisted.
            const double w = kd * ((i == j ? 1.0 : 0.0) - 1.0 / n);
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b)
                    K[static_cast<std::size_t>((6 * i + 3 + a) * c + 6 * j + 3 + b)] +=
                        w * normals[static_cast<std::size_t>(i)][a] * normals[static_cast<std::size_t>(j)][b];
        }
}

// A temperature given on the element wins over those of its nodes. With g null, as for beams, the
// element's second value is returned, and node temperatures are not looked at. A variant of 0 or
// less means no temperature.
double ElementTemperatureAt(const CBaseFE& e, int variant, const TPointGeometry* g)
{
    if (variant <= 0)
        return 0.0;
    const bool shell = e.IsShell();
    if (const float* pair = e.FindTemperature(variant)) {
        if (!shell || g == nullptr)
            return pair[1];
        // A shell's pair: its first surface (the nodes' first points) and
        // its second, linear through the wall.
        double t = 0.0;
        // Even image nodes lie on the first surface and odd ones on the second, so i % 2 picks the
        // value. With the pair 20 and 60, the middle of the wall, where each layer's shape
        // functions sum to one half, gets 40.
        for (int i = 0; i < g->n; ++i)
            t += g->N[i] * pair[i % 2];
        return t;
    }
    if (g == nullptr)
        return 0.0;
    // Node temperatures, interpolated; the image's layers share their node.
    double t = 0.0;
    // A node without a temperature counts as 0 and the rest are not rescaled: at the centre of an
    // eight-node hexahedron with a single node at 80 the result is 80 / 8 = 10. Both image nodes
    // of a shell's node read that node's value, so node temperatures do not vary through the wall.
    for (int i = 0; i < g->n; ++i) {
        const CGridNode* node = e.GetNode(shell ? i / 2 : i);
        if (node != nullptr)
            if (const CNodeTemperature* nt = node->FindTemperature(variant))
                t += g->N[i] * nt->value;
    }
    return t;
}

// Whether the element or any of its nodes carries a temperature in the variant.
bool HasTemperature(const CBaseFE& e, int variant)
{
    // Lets ElementLoadVector skip the volume integration. It looks at the same two sources as
    // ElementTemperatureAt, so a false here means that function would give 0 at each point.
    if (variant <= 0)
        return false;
    if (e.FindTemperature(variant) != nullptr)
        return true;
    for (int i = 0; i < e.GetNodeCount(); ++i)
        if (const CGridNode* node = e.GetNode(i); node != nullptr && node->FindTemperature(variant) != nullptr)
            return true;
    return false;
}

// ---- beams -----------------------------------------------------------
struct TBeamSection {
    // Iy resists bending that moves the beam along its Z axis, Iz that along Y. J is the torsion
    // constant, and kY and kZ are the shear factors along Y and Z, where 0 switches the shear
    // flexibility off in BeamLocalStiffness.
    double A = 0.0, Iy = 0.0, Iz = 0.0, J = 0.0, kY = 0.0, kZ = 0.0;
    float angle = 0.0f;
};

bool BeamSectionOf(const CBaseFE& e, TBeamSection& s, std::string& error)
{
    // An element without a section of its own falls back on the one kept in its material; an
    // element's section is never replaced by the material's.
    const CGridSection* sec = e.GetSection();
    if (sec == nullptr && e.GetMaterial() != nullptr)
        sec = e.GetMaterial()->GetOwnSection();
    if (sec == nullptr || !sec->IsBeamSection()) {
        error = "стержень " + std::to_string(e.GetPosition()) + ": нет сечения";
        return false;
    }
    using S = CGridSection;
    const float* d = sec->data;
    constexpr double pi = 3.14159265358979323846;
    switch (sec->kind) {
    // The section's own x and y are the beam's Y and Z, so JX goes to Iy and JY to Iz. The values
    // are used as given, including the shear factors and JP as the torsion constant.
    case S::kAsec:
        s.A = d[S::F];
        s.Iy = d[S::JX];
        s.Iz = d[S::JY];
        s.J = d[S::JP];
        s.kY = d[S::KX];
        s.kZ = d[S::KY];
        s.angle = d[S::ANGLE];
        break;
    // The side b lies along the beam's Y and h along Z. With b = 2 and h = 3, A = 6, Iy = 2 * 27 /
    // 12 = 4.5 and Iz = 3 * 8 / 12 = 2.
    case S::kRect: {
        const double b = d[S::A], h = d[S::B];
        s.A = b * h;
        s.Iy = b * h * h * h / 12.0;
        s.Iz = h * b * b * b / 12.0;
        // The torsion formula is a fit for a rectangle with long side a and short side c, so the
        // sides must be ordered first. For 3 by 2 it gives J = 24 * (0.3333 - 0.14 * 0.9835) =
        // 4.70, well below Iy + Iz = 6.5, because the section warps.
        const double a = std::max(b, h), c = std::min(b, h);
        s.J = a * c * c * c * (1.0 / 3.0 - 0.21 * c / a * (1.0 - c * c * c * c / (12.0 * a * a * a * a)));
        s.kY = s.kZ = 1.2;
        s.angle = d[S::ANGLE];
        break;
    }
    // R is the outer radius and S the wall thickness. With R = 5 and S = 1 the inner radius is 4,
    // A = 9 pi = 28.3 and I = pi * (625 - 256) / 4 = 289.8. A round section does not warp, so J is
    // exactly twice I, and the angle stays 0 since turning it changes nothing.
    case S::kTube: {
        const double ro = d[S::R], ri = d[S::R] - d[S::S];
        s.A = pi * (ro * ro - ri * ri);
        s.Iy = s.Iz = pi * (ro * ro * ro * ro - ri * ri * ri * ri) / 4.0;
        s.J = 2.0 * s.Iy;
        s.kY = s.kZ = 2.0;
        break;
    }
    case S::kSolid: {
        const double r = d[S::R];
        s.A = pi * r * r;
        s.Iy = s.Iz = pi * r * r * r * r / 4.0;
        s.J = 2.0 * s.Iy;
        s.kY = s.kZ = 10.0 / 9.0;
        break;
    }
    // An unlisted kind leaves the zeros of TBeamSection in place, and the test below then refuses
    // it.
    default:
        break;
    }
    // These values are divided by, or would leave a motion of the beam without stiffness when
    // zero. The negated form also refuses NaN.
    if (!(s.A > 0.0) || !(s.Iy > 0.0) || !(s.Iz > 0.0) || !(s.J > 0.0)) {
        error = "стержень " + std::to_string(e.GetPosition()) + ": неверные характеристики сечения";
        return false;
    }
    return true;
}

// The rows of R are the beam's axes X (along it), Y and Z in global components, so local = R *
// global and global = R^T * local.
struct TBeamFrame {
    double L = 0.0;
    double R[3][3] = {};
};

bool BeamFrameOf(const CBaseFE& e, float angle, TBeamFrame& f)
{
    const CGridNode* a = e.GetNode(0);
    const CGridNode* b = e.GetNode(1);
    if (a == nullptr || b == nullptr || e.nodePoints.size() < 2)
        return false;
    // The ends stand where the element's points are: a rigid link moves them
    // off the nodes.
    const CVector3D& pa = e.nodePoints[0];
    const CVector3D& pb = e.nodePoints[1];
    CVector3D X, Y, Z;
    ComputeBeamAxes(pa, pb, angle, X, Y, Z);
    // The length between the moved ends, not between the nodes, is the one used for stiffness,
    // mass and foundation. A zero length is refused because the stiffness divides by powers of L.
    f.L = (pb - pa).Length();
    if (!(f.L > 0.0))
        return false;
    const CVector3D axes[3] = {X, Y, Z};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            f.R[r][k] = axes[r][k];
    return true;
}

// The 12 x 12 frame stiffness on the beam axes, shear by the factors.
void BeamLocalStiffness(const TMaterialData& m, const TBeamSection& s, double L, double k[12][12])
{
    // Rows 0 to 5 are the displacements along X, Y, Z and the turns about X, Y, Z at the first
    // end, rows 6 to 11 the same at the second. The matrix is cleared and then set, not added to,
    // so a foundation has to be added after this call.
    for (int i = 0; i < 12; ++i)
        std::fill(k[i], k[i] + 12, 0.0);
    const double E = m.E, G = m.E / (2.0 * (1.0 + m.nu));
    // The ratio of shear to bending flexibility; 0 gives the classical beam without shear. With E
    // = 200, G = 80, Iz = 2, A = 6, kY = 1.2 and L = 10, phiY = 5760 / 48000 = 0.12, so the
    // bending terms are divided by 1.12. It falls with the square of L, so slender beams hardly
    // notice it.
    const double phiY = s.kY > 0.0 ? 12.0 * E * s.Iz * s.kY / (G * s.A * L * L) : 0.0;
    const double phiZ = s.kZ > 0.0 ? 12.0 * E * s.Iy * s.kZ / (G * s.A * L * L) : 0.0;
    const auto set = [&](int i, int j, double v) { k[i][j] = k[j][i] = v; };
    set(0, 0, E * s.A / L);
    set(6, 6, E * s.A / L);
    set(0, 6, -E * s.A / L);
    set(3, 3, G * s.J / L);
    set(9, 9, G * s.J / L);
    set(3, 9, -G * s.J / L);
    {
        // Bending in the XY plane: displacement along Y coupled with the turn about Z, where a
        // positive turn is a positive slope.
        const double c = E * s.Iz / (1.0 + phiY);
        set(1, 1, 12.0 * c / (L * L * L));
        set(7, 7, 12.0 * c / (L * L * L));
        set(1, 7, -12.0 * c / (L * L * L));
        set(1, 5, 6.0 * c / (L * L));
        set(1, 11, 6.0 * c / (L * L));
        set(5, 7, -6.0 * c / (L * L));
        set(7, 11, -6.0 * c / (L * L));
        set(5, 5, (4.0 + phiY) * c / L);
        set(11, 11, (4.0 + phiY) * c / L);
        set(5, 11, (2.0 - phiY) * c / L);
    }
    {
        // Bending in the XZ plane. A positive turn about Y lowers the beam along Z, so the
        // coupling terms between displacement and turn have the opposite sign to the XY block; the
        // pure terms do not.
        const double c = E * s.Iy / (1.0 + phiZ);
        set(2, 2, 12.0 * c / (L * L * L));
        set(8, 8, 12.0 * c / (L * L * L));
        set(2, 8, -12.0 * c / (L * L * L));
        set(2, 4, -6.0 * c / (L * L));
        set(2, 10, -6.0 * c / (L * L));
        set(4, 8, 6.0 * c / (L * L));
        set(8, 10, 6.0 * c / (L * L));
        set(4, 4, (4.0 + phiZ) * c / L);
        set(10, 10, (4.0 + phiZ) * c / L);
        set(4, 10, (2.0 - phiZ) * c / L);
    }
}

void BeamToGlobal(const double R[3][3], const double k[12][12], std::vector<double>& out)
{
    // T = diag(R, R, R, R): K = T^T k T.
    out.assign(144, 0.0);
    // T holds R four times along its diagonal, so each 3 by 3 block can be turned alone. For i =
    // 7, bi = 6 picks the displacements of the second end and i % 3 = 1 the global y component.
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            double s = 0.0;
            const int bi = i / 3 * 3, bj = j / 3 * 3;
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b)
                    s += R[a][i % 3] * k[bi + a][bj + b] * R[b][j % 3];
            out[static_cast<std::size_t>(i * 12 + j)] = s;
        }
}

// The section must be read before the frame, because its angle turns the Y and Z axes about the
// beam.
bool BeamParts(const CBaseFE& e, TMaterialData& m, TBeamSection& s, TBeamFrame& f, std::string& error)
{
    if (!MaterialOf(e, m, error) || !BeamSectionOf(e, s, error))
        return false;
    if (!BeamFrameOf(e, s.angle, f)) {
        error = "стержень " + std::to_string(e.GetPosition()) + ": нулевая длина";
        return false;
    }
    return true;
}

// ---- solids and shells ----------------------------------------------
enum class TIntegrand { Stiffness, Mass };

// The image matrix (3 DOFs per image node) of a solid or shell.
bool ImageMatrix(const CIPFE& e, TIntegrand what, std::vector<double>& out, std::string& error)
{
    // For a shell the result has 6n rows that refer to layer displacements; ImageToElement must
    // follow before it can be paired with the DOFs. A solid's image nodes are its own nodes, and
    // its matrix is ready as it is.
    TMaterialData m;
    if (!MaterialOf(e, m, error))
        return false;
    TRule rule;
    if (!StiffnessRule(e, rule, what == TIntegrand::Mass)) {
        error = "элемент " + std::to_string(e.GetPosition()) + ": нет правила интегрирования";
        return false;
    }
    const bool shell = IsShellImage(e);
    const bool assumedShear = shell && UsesAssumedShear(e);
    const bool triangleShear = assumedShear && e.GetTopology()->geometry == TSolidGeometry::Wedge;
    const TMatrix6 solidD = IsotropicD(m);
    int size = 0;
    std::vector<double> B;
    for (int q = 0; q < rule.count; ++q) {
        TPointGeometry g;
        if (!EvaluatePoint(e, CVector3D(rule.xi[q], rule.eta[q], rule.zeta[q]), g)) {
            error = "элемент " + std::to_string(e.GetPosition()) + ": вырожденная геометрия";
            return false;
        }
        const int c = 3 * g.n;
        // The first point fixes the size and clears the output; the later points only add to it.
        if (size == 0) {
            size = c;
            out.assign(static_cast<std::size_t>(c * c), 0.0);
        }
        const double w = rule.w[q] * g.det;
        // The consistent mass: the same component of two nodes is coupled by rho * N_i * N_j and
        // different components are not. Since the shape functions sum to 1, each direction's
        // entries add up to the whole mass. Both triangles are filled here, so no mirroring
        // follows.
        if (what == TIntegrand::Mass) {
            for (int i = 0; i < g.n; ++i)
                for (int j = 0; j < g.n; ++j)
                    for (int k = 0; k < 3; ++k)
                        out[static_cast<std::size_t>((3 * i + k) * c + 3 * j + k)] += w * m.rho * g.N[i] * g.N[j];
            continue;
        }
        if (!shell) {
            // An isotropic solid node pair by node pair, the upper blocks
            // alone (mirrored below): B_i' D B_j = lambda d_i d_j' + mu d_j d_i'
            // + mu (d_i . d_j) I. A tenth of the products of the full one,
            // which took most of a large model's assembly.
            const double lambda = w * solidD[0][1], mu = w * solidD[3][3];
            for (int i = 0; i < g.n; ++i) {
                const double* di = g.dN[i];
                for (int j = i; j < g.n; ++j) {
                    const double* dj = g.dN[j];
                    const double dot = mu * (di[0] * dj[0] + di[1] * dj[1] + di[2] * dj[2]);
                    double* block = &out[static_cast<std::size_t>(3 * i * c + 3 * j)];
                    for (int a = 0; a < 3; ++a)
                        for (int b = 0; b < 3; ++b)
                            block[a * c + b] += lambda * di[a] * dj[b] + mu * di[b] * dj[a] + (a == b ? dot : 0.0);
                }
            }
            continue;
        }
        // A shell's image: its law in the surface's frame, through B.
        double R[3][3];
        // The frame is found anew at each point, so the law follows the surface of a curved or
        // warped shell.
        SurfaceFrame(g, R);
        const TMatrix6 D = ShellD(m, R);
        if (assumedShear) {
            if (!AssumedShearStrainMatrix(e, triangleShear, CVector3D(rule.xi[q], rule.eta[q], rule.zeta[q]), g, B)) {
                error = "элемент " + std::to_string(e.GetPosition()) + ": вырожденная геометрия";
                return false;
            }
        } else
            StrainMatrix(g, B);
        // D B is formed once per point and then multiplied by B^T, with zero entries skipped. The
        // factor w enters only in the second product.
        std::vector<double> DB(static_cast<std::size_t>(6 * c), 0.0);
        for (int r = 0; r < 6; ++r)
            for (int s = 0; s < 6; ++s)
                if (D[r][s] != 0.0)
                    for (int j = 0; j < c; ++j)
                        DB[static_cast<std::size_t>(r * c + j)] += D[r][s] * B[static_cast<std::size_t>(s * c + j)];
        for (int r = 0; r < 6; ++r)
            for (int i = 0; i < c; ++i) {
                const double b = B[static_cast<std::size_t>(r * c + i)];
                if (b == 0.0)
                    continue;
                for (int j = 0; j < c; ++j)
                    out[static_cast<std::size_t>(i * c + j)] += w * b * DB[static_cast<std::size_t>(r * c + j)];
            }
    }
    // Completes a solid's matrix from its upper node blocks. The bound i - i % 3 stops before the
    // diagonal block, which the loop above has already filled whole: for i = 4 only columns 0 to 2
    // are copied.
    if (what == TIntegrand::Stiffness && !shell)
        for (int i = 0; i < size; ++i)
            for (int j = 0; j < i - i % 3; ++j)
                out[static_cast<std::size_t>(i * size + j)] = out[static_cast<std::size_t>(j * size + i)];
    return true;
}

// An image vector or matrix turned to the element's own DOFs.
void ImageToElement(const CIPFE& e, std::vector<double>& M)
{
    // A solid's matrix is left alone. Stiffness and mass must be turned by the same T as the
    // displacements in ElementResults, or the stresses would not belong to the solved state.
    if (!IsShellImage(e))
        return;
    std::vector<double> T;
    ShellTransform(e, T);
    std::vector<double> out;
    Congruence(T, 6 * e.GetNodeCount(), 6 * e.GetNodeCount(), M, out);
    M.swap(out);
}

void ImageVectorToElement(const CIPFE& e, std::vector<double>& f)
{
    if (!IsShellImage(e))
        return;
    std::vector<double> T;
    ShellTransform(e, T);
    const int c = 6 * e.GetNodeCount();
    std::vector<double> out(static_cast<std::size_t>(c), 0.0);
    // f = T^T f turns forces at the layer points into forces and moments at the nodes. A force of
    // 5 along x on a point 0.1 above its node along z gives 5 along x and a moment of 0.1 * 5 =
    // 0.5 about y.
    for (int k = 0; k < c; ++k)
        for (int i = 0; i < c; ++i)
            out[static_cast<std::size_t>(i)] += T[static_cast<std::size_t>(k * c + i)] * f[static_cast<std::size_t>(k)];
    f.swap(out);
}

// The natural coordinate a face holds fixed, its value and the kind of its
// remaining two (square or triangle); false when none is fixed.
struct TFaceFrame {
    int fixed = -1;
    float value = 0.0f;
    bool triangle = false;
};

bool FaceFrameOf(const CIPFE& e, int face, TFaceFrame& f)
{
    // A shell has two pressure faces here: 1 is the surface zeta = -1 and 2 the surface zeta = 1.
    // Other numbers return false, and its edges are handled through PatchOf.
    if (IsShellImage(e)) {
        if (face != 1 && face != 2)
            return false;
        f.fixed = 2;
        f.value = face == 1 ? -1.0f : 1.0f;
        f.triangle = e.GetTopology()->geometry == TSolidGeometry::Wedge;
        return true;
    }
    const int count = e.GetFaceNodeCount(face - 1);
    const int* rows = e.GetFaceNodes(face - 1);
    if (face < 1 || face > e.GetFaceCount() || count <= 0 || rows == nullptr)
        return false;
    // Looks for the first natural coordinate with the same value at all the face's nodes. The
    // comparison is exact, since natural node positions are set constants. A face slanted in
    // natural space, such as a tetrahedron's r + s + t = 1, has none and gives false.
    for (int c = 0; c < 3; ++c) {
        const float v = e.GetNodeNatural(rows[0])[c];
        bool same = true;
        float low = 1.0f;
        for (int i = 0; i < count; ++i) {
            const CVector3D p = e.GetNodeNatural(rows[i]);
            same = same && p[c] == v;
            for (int k = 0; k < 3; ++k)
                if (k != c)
                    low = std::min(low, p[k]);
        }
        if (same) {
            f.fixed = c;
            f.value = v;
            // Triangle coordinates start at 0 while square ones start at -1, so the lowest free
            // coordinate tells them apart: a hexahedron's face has low = -1, a tetrahedron's face
            // r = 0 has low = 0.
            f.triangle = low >= 0.0f;
            return true;
        }
    }
    return false;
}

// The face's integration points in its two free natural coordinates (a, b
// at the places u and v; c unused) with weights over the face: the in-plane
// points of the 7-point wedge rule on a triangle, 3 x 3 Gauss on a square.
int FaceRulePoints(const TFaceFrame& frame, float* a, float* b, float* c, float* w)
{
    // The third direction runs from -1 to 1 and brings a factor of 2 to the weights. Halved, the
    // square's weights sum to its natural area 4 instead of the volume 8. Only the triangle flag
    // of the frame is read, so callers may pass a frame with nothing else set.
    const int count = frame.triangle ? GetWedgeRulePoints(31, a, b, c, w) : GetProductRulePoints(331, a, b, c, w);
    // One point across the face: the rules' third direction halved away.
    for (int q = 0; q < count; ++q)
        w[q] /= 2.0f;
    return count;
}

// Adds -p * outward normal over a face of the image.
bool AddFacePressure(const CIPFE& e, int face, double p, std::vector<double>& f)
{
    if (!IsShellImage(e)) {
        // A solid's face as the tractions take it (a wedge's sides too).
        std::vector<TBoundaryPoint> points;
        // The text is dropped because the caller names the element and the face in its own
        // message. Faces count from 1 here and from 0 in ElementBoundaryPoints, which gives
        // outward area vectors with the weights already in them.
        std::string ignored;
        if (!ElementBoundaryPoints(e, face - 1, points, ignored))
            return false;
        for (const TBoundaryPoint& q : points)
            for (std::size_t i = 0; i < q.N.size() && 3 * i + 2 < f.size(); ++i)
                for (int k = 0; k < 3; ++k)
                    f[3 * i + static_cast<std::size_t>(k)] -= p * q.area[k] * q.N[i];
        return true;
    }
    // Reached by shells only. The forces are added to image nodes, so f must already hold 3n
    // entries, and ImageVectorToElement later turns them into node forces and moments.
    TFaceFrame frame;
    if (!FaceFrameOf(e, face, frame))
        return false;
    float a[kMaxRule], b[kMaxRule], c[kMaxRule], w[kMaxRule];
    const int count = FaceRulePoints(frame, a, b, c, w);
    const int u = frame.fixed == 0 ? 1 : 0;
    const int v = frame.fixed == 2 ? 1 : 2;
    const double side = frame.value > 0.0f ? 1.0 : -1.0;
    for (int q = 0; q < count; ++q) {
        float natural[3];
        natural[frame.fixed] = frame.value;
        natural[u] = a[q];
        natural[v] = b[q];
        TPointGeometry g;
        if (!EvaluatePoint(e, CVector3D(natural[0], natural[1], natural[2]), g))
            return false;
        // The area vector is the cross product of the two tangents; its
        // direction is set by the gradient of the fixed coordinate.
        const double* t1 = g.J[u];
        const double* t2 = g.J[v];
        // Not made a unit vector: its length is the surface per unit of natural area, so
        // multiplying by the rule's weight gives the area of the point.
        double n[3] = {t1[1] * t2[2] - t1[2] * t2[1], t1[2] * t2[0] - t1[0] * t2[2], t1[0] * t2[1] - t1[1] * t2[0]};
        const double* tf = g.J[frame.fixed];
        const double dot = n[0] * tf[0] + n[1] * tf[1] + n[2] * tf[2];
        // The sign of the triple product corrects a mirrored node order, and side tells which end
        // of the fixed coordinate the face is on. On face 1 of an ordinary shell dot is positive
        // and side is -1, so outward is -n and a positive pressure pushes along +n, into the wall.
        const double orient = (dot >= 0.0 ? 1.0 : -1.0) * side;
        for (int i = 0; i < g.n; ++i)
            for (int k = 0; k < 3; ++k)
                f[static_cast<std::size_t>(3 * i + k)] -= p * orient * n[k] * g.N[i] * w[q];
    }
    return true;
}
} // namespace

namespace {
// The local rows (0..11) of a beam's end rotations at nodes that carry
// displacements only, a solid's: there the beam is hinged.
std::vector<int> HingedRows(const CBaseFE& element, const TDofMap& map)
{
    // The test is for exactly 3 DOFs at the node. A hinge at the second end gives rows 9, 10 and
    // 11. The list is derived again wherever it is needed, and ElementDofs, the matrix, the load
    // vector and the results must all see the same one.
    std::vector<int> rows;
    if (!element.IsBeam())
        return rows;
    for (int end = 0; end < 2 && end < element.GetNodeCount(); ++end) {
        const CGridNode* node = element.GetNode(end);
        if (node != nullptr && node->serial >= 0 && node->serial < static_cast<int>(map.dofCount.size()) &&
            map.dofCount[static_cast<std::size_t>(node->serial)] == 3)
            for (int k = 3; k < 6; ++k)
                rows.push_back(6 * end + k);
    }
    return rows;
}

// Relative to the scale passed in, for which callers use the first diagonal term of the beam's
// matrix; the added 1 keeps the limit above zero when that term is zero.
bool Vanishes(double pivot, double scale) { return std::fabs(pivot) <= 1e-12 * (std::fabs(scale) + 1.0); }

// Removes the hinged rows of a 12 by 12 matrix by static condensation (the
// end moments there are zero); a pivot that vanishes, the free twist of a
// beam hinged at both ends, is dropped.
void CondenseHinges(const std::vector<int>& drop, std::vector<double>& K)
{
    if (drop.empty())
        return;
    // Each hinged row is eliminated in turn from a working copy: A_ij -= A_id * A_dj / pivot.
    // Eliminated one by one, the rows give the same result as in a block. For a beam without shear
    // flexibility, releasing the far end's turn takes the near end's 4 E I / L down to 4 - 2 * 2 /
    // 4 = 3 E I / L.
    std::vector<double> A = K;
    for (const int d : drop) {
        const double pivot = A[static_cast<std::size_t>(d * 12 + d)];
        if (Vanishes(pivot, K[0]))
            continue;
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
                if (i != d && j != d)
                    A[static_cast<std::size_t>(i * 12 + j)] -=
                        A[static_cast<std::size_t>(i * 12 + d)] * A[static_cast<std::size_t>(d * 12 + j)] / pivot;
        // Clearing the row and column keeps the rotation just removed out of the next
        // eliminations.
        for (int i = 0; i < 12; ++i)
            A[static_cast<std::size_t>(i * 12 + d)] = A[static_cast<std::size_t>(d * 12 + i)] = 0.0;
    }
    std::vector<int> kept;
    for (int i = 0; i < 12; ++i)
        if (std::find(drop.begin(), drop.end(), i) == drop.end())
            kept.push_back(i);
    // One hinged end leaves 9 rows and two leave 6, in ascending order. This is the order and the
    // number of DOFs that ElementDofs gives for the same beam.
    const std::size_t n = kept.size();
    K.assign(n * n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            K[i * n + j] = A[static_cast<std::size_t>(kept[i] * 12 + kept[j])];
}

// The hinged rotations back from the kept displacements (u of all 12 rows,
// the hinged ones 0 on entry): K_hh theta = -K_hk u_k.
void RecoverHinges(const std::vector<int>& drop, const std::vector<double>& K, std::vector<double>& u)
{
    // K is the full 12 by 12 matrix before condensation, on the same axes as u. Since the hinged
    // entries of u are 0 on entry, the sum over all 12 columns for b takes in the kept ones alone;
    // ExpandBeamRows must therefore have run first.
    const std::size_t h = drop.size();
    std::vector<double> A(h * h), b(h, 0.0);
    for (std::size_t i = 0; i < h; ++i) {
        for (std::size_t j = 0; j < h; ++j)
            A[i * h + j] = K[static_cast<std::size_t>(drop[i] * 12 + drop[j])];
        for (int j = 0; j < 12; ++j)
            b[i] -= K[static_cast<std::size_t>(drop[i] * 12 + j)] * u[static_cast<std::size_t>(j)];
    }
    // Gauss with partial pivots; a vanishing pivot leaves its rotation 0.
    for (std::size_t c = 0; c < h; ++c) {
        std::size_t best = c;
        for (std::size_t r = c + 1; r < h; ++r)
            if (std::fabs(A[r * h + c]) > std::fabs(A[best * h + c]))
                best = r;
        for (std::size_t j = 0; j < h; ++j)
            std::swap(A[c * h + j], A[best * h + j]);
        std::swap(b[c], b[best]);
        const double pivot = A[c * h + c];
        if (Vanishes(pivot, K[0]))
            continue;
        for (std::size_t r = c + 1; r < h; ++r) {
            const double f = A[r * h + c] / pivot;
            for (std::size_t j = c; j < h; ++j)
                A[r * h + j] -= f * A[c * h + j];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(h, 0.0);
    // Back substitution from the last row up. The same limit as in the elimination is used, so a
    // rotation whose pivot was passed over stays 0 here instead of being divided by almost
    // nothing.
    for (std::size_t c = h; c-- > 0;) {
        if (Vanishes(A[c * h + c], K[0]))
            continue;
        double v = b[c];
        for (std::size_t j = c + 1; j < h; ++j)
            v -= A[c * h + j] * x[j];
        x[c] = v / A[c * h + c];
    }
    for (std::size_t i = 0; i < h; ++i)
        u[static_cast<std::size_t>(drop[i])] = x[i];
}

// The 12 rows of a beam's vector from its kept rows, the hinged ones 0.
std::vector<double> ExpandBeamRows(const std::vector<int>& drop, const std::vector<double>& kept)
{
    // Relies on kept being in ascending row order, as KeepBeamRows and ElementDofs produce it.
    // Missing entries at the end are left 0.
    std::vector<double> full(12, 0.0);
    std::size_t at = 0;
    for (int i = 0; i < 12; ++i)
        if (std::find(drop.begin(), drop.end(), i) == drop.end() && at < kept.size())
            full[static_cast<std::size_t>(i)] = kept[at++];
    return full;
}

// The kept rows of a beam's 12-row vector.
void KeepBeamRows(const std::vector<int>& drop, std::vector<double>& f)
{
    // With no hinge the vector keeps its 12 rows. The hinged rows are left out just as in the
    // condensed matrix, so load and matrix keep the same length.
    if (drop.empty())
        return;
    std::vector<double> kept;
    for (int i = 0; i < 12; ++i)
        if (std::find(drop.begin(), drop.end(), i) == drop.end())
            kept.push_back(f[static_cast<std::size_t>(i)]);
    f.swap(kept);
}
} // namespace

bool ElementDofs(const CBaseFE& element, const TDofMap& map, std::vector<PetscInt>& dofs, std::string& error)
{
    dofs.clear();
    // Three displacements per node for solids, six DOFs for shells and beams. The order is node by
    // node, displacements before rotations, which is the row order of the element matrices.
    const int perNode = element.IsSolid() && !element.IsShell() ? 3 : 6;
    // The rotations of an end are listed together or not at all, so looking for row 6 i + 3 is
    // enough to know that the end is hinged.
    const std::vector<int> hinged = HingedRows(element, map);
    for (int i = 0; i < element.GetNodeCount(); ++i) {
        const CGridNode* node = element.GetNode(i);
        if (node == nullptr || node->serial < 0 || node->serial >= static_cast<int>(map.dofCount.size())) {
            error = "элемент " + std::to_string(element.GetPosition()) + ": нет узла";
            return false;
        }
        // A beam's end on a solid's node brings its displacements only.
        if (i < 2 && std::find(hinged.begin(), hinged.end(), 6 * i + 3) != hinged.end()) {
            for (int k = 0; k < 3; ++k)
                dofs.push_back(map.Dof(node->serial, k));
            continue;
        }
        // A node may have more DOFs than the element uses: a solid on a shell's node takes just
        // the first three. Fewer is an error, apart from the hinged beam ends treated above.
        if (map.dofCount[static_cast<std::size_t>(node->serial)] < perNode) {
            error = "элемент " + std::to_string(element.GetPosition()) + ": у узла " +
                    std::to_string(node->GetPosition()) + " меньше " + std::to_string(perNode) + " степеней свободы";
            return false;
        }
        for (int k = 0; k < perNode; ++k)
            dofs.push_back(map.Dof(node->serial, k));
    }
    return true;
}

namespace {
// A boundary in natural coordinates: p = origin + a du + b dv over the square
// a, b in [-1, 1], or over the triangle a, b >= 0, a + b <= 1.
struct TBoundaryPatch {
    double origin[3] = {0.0, 0.0, 0.0}, du[3] = {0.0, 0.0, 0.0}, dv[3] = {0.0, 0.0, 0.0};
    bool triangle = false;
};

// The patch through a boundary's natural points: one coordinate fixed, or
// a wedge's slanted side r + s = 1 with zeta free.
bool PatchOf(const std::vector<CVector3D>& points, TSolidGeometry geometry, TBoundaryPatch& patch)
{
    const bool wedge = geometry == TSolidGeometry::Wedge;
    const bool tetra = geometry == TSolidGeometry::Tetra;
    if (points.empty())
        return false;
    // The range of each natural coordinate over the points decides the kind of boundary: a range
    // of nearly zero means the coordinate is fixed.
    double lo[3], hi[3];
    for (int c = 0; c < 3; ++c) {
        lo[c] = hi[c] = points[0][c];
        for (const CVector3D& p : points) {
            lo[c] = std::min(lo[c], static_cast<double>(p[c]));
            hi[c] = std::max(hi[c], static_cast<double>(p[c]));
        }
    }
    int fixed = -1;
    for (int c = 0; c < 3 && fixed < 0; ++c)
        if (hi[c] - lo[c] < 1e-6)
            fixed = c;
    if (fixed >= 0) {
        const int u = fixed == 0 ? 1 : 0;
        const int v = fixed == 2 ? 1 : 2;
        // The points must span both free coordinates; a line would give tangents of zero length
        // and no area.
        if (hi[u] - lo[u] < 1e-6 || hi[v] - lo[v] < 1e-6)
            return false;
        // A pyramid's sides are slanted in its natural space, so only the base at the third
        // coordinate -1 is accepted.
        if (geometry == TSolidGeometry::Pyramid && !(fixed == 2 && lo[2] == -1.0))
            return false;
        patch.triangle = tetra || (wedge && fixed == 2);
        // A triangle's patch starts at its corner and a square's at its centre, to match the
        // ranges of a and b. A hexahedron's face eta = 1 gives origin (0, 1, 0), du = (1, 0, 0)
        // and dv = (0, 0, 1). A wedge's side r = 0, with s from 0 to 1, gives origin (0, 0.5, 0)
        // and du = (0, 0.5, 0).
        for (int c = 0; c < 3; ++c)
            patch.origin[c] = patch.triangle ? lo[c] : 0.5 * (lo[c] + hi[c]);
        patch.du[u] = patch.triangle ? hi[u] - lo[u] : 0.5 * (hi[u] - lo[u]);
        patch.dv[v] = patch.triangle ? hi[v] - lo[v] : 0.5 * (hi[v] - lo[v]);
        return true;
    }
    if (tetra) {
        // The slanted face r + s + t = 1.
        for (const CVector3D& p : points)
            if (std::fabs(p.x + p.y + p.z - 1.0) > 1e-6)
                return false;
        // The corner (0, 0, 1) is the origin; a = 1 reaches (1, 0, 0) and b = 1 reaches (0, 1, 0),
        // so each point of the patch keeps r + s + t = 1.
        patch.triangle = true;
        patch.origin[2] = 1.0;
        patch.du[0] = 1.0;
        patch.du[2] = -1.0;
        patch.dv[1] = 1.0;
        patch.dv[2] = -1.0;
        return true;
    }
    if (!wedge || hi[2] - lo[2] < 1e-6)
        return false;
    for (const CVector3D& p : points)
        if (std::fabs(p.x + p.y - 1.0) > 1e-6)
            return false;
    // Centred on the slanted side: a = 1 gives (1, 0) and a = -1 gives (0, 1) in r and s, always
    // with r + s = 1, while b runs over the height.
    patch.origin[0] = patch.origin[1] = 0.5;
    patch.origin[2] = 0.5 * (lo[2] + hi[2]);
    patch.du[0] = 0.5;
    patch.du[1] = -0.5;
    patch.dv[2] = 0.5 * (hi[2] - lo[2]);
    return true;
}

// ---- Winkler faces ----------------------------------------------------
// A face on an elastic foundation: its three values are the foundation's
// stiffness per area along the face's outward normal (Cf1) and along its
// two tangents (Cf2 along the first natural coordinate of the face, Cf3
// normal to both), integrated with the element's own shape functions. On a
// beam they are per length, along the beam's Y (Cf1) and Z (Cf2) axes and
// along the beam (Cf3), with the cubic deflections of the frame.
std::string WinklerFaceName(const CBaseFE& e, int key)
{
    return "основание Винклера на грани " + std::to_string(key) + " элемента " + std::to_string(e.GetPosition());
}

// The natural patch of face `key` (from 1): a face with one natural
// coordinate fixed as the pressures take it, else the patch through the
// face's own image nodes (a shell's edges across its thickness, a wedge's
// slanted side); false for a key that is no face of the element.
bool WinklerPatch(const CIPFE& e, int key, TBoundaryPatch& patch)
{
    TFaceFrame frame;
    if (FaceFrameOf(e, key, frame)) {
        const int u = frame.fixed == 0 ? 1 : 0;
        const int v = frame.fixed == 2 ? 1 : 2;
        patch = TBoundaryPatch();
        patch.triangle = frame.triangle;
        patch.origin[frame.fixed] = frame.value;
        patch.du[u] = 1.0;
        patch.dv[v] = 1.0;
        return true;
    }
    if (key < 1 || key > e.GetFaceCount() || e.GetTopology() == nullptr)
        return false;
    const int count = e.GetFaceNodeCount(key - 1);
    const int* rows = e.GetFaceNodes(key - 1);
    if (count <= 0 || rows == nullptr)
        return false;
    std::vector<CVector3D> naturals;
    for (int i = 0; i < count; ++i) {
        if (rows[i] < 0 || rows[i] >= static_cast<int>(e.nodePoints.size()))
            return false;
        naturals.push_back(e.GetNodeNatural(rows[i]));
    }
    return PatchOf(naturals, e.GetTopology()->geometry, patch);
}

// Adds to the 3n image matrix, so it has to run before ImageToElement; a shell's foundation then
// reaches the node rotations through the same T as its stiffness. The springs are linear and act
// in tension as in compression.
bool AddWinklerFaces(const CIPFE& e, std::vector<double>& K, std::string& error)
{
    if (e.winklerList == nullptr)
        return true;
    for (const CAttachRecord* record : e.winklerList->records) {
        const auto* face = dynamic_cast<const CWinklerFace*>(record);
        if (face == nullptr)
            continue;
        const double k[3] = {face->values[0], face->values[1], face->values[2]};
        // Zero is allowed and leaves that direction free. A negative value is refused because it
        // would take stiffness away and could cost the system its positive definiteness.
        if (!std::isfinite(k[0]) || !std::isfinite(k[1]) || !std::isfinite(k[2]) || k[0] < 0.0 || k[1] < 0.0 ||
            k[2] < 0.0) {
            error = WinklerFaceName(e, face->key) + ": неверная жёсткость";
            return false;
        }
        TBoundaryPatch patch;
        if (!WinklerPatch(e, face->key, patch)) {
            error = WinklerFaceName(e, face->key) + ": нет такой грани";
            return false;
        }
        TFaceFrame rule;
        rule.triangle = patch.triangle;
        float a[kMaxRule], b[kMaxRule], c[kMaxRule], w[kMaxRule];
        const int count = FaceRulePoints(rule, a, b, c, w);
        for (int q = 0; q < count; ++q) {
            float natural[3];
            for (int r = 0; r < 3; ++r)
                natural[r] = static_cast<float>(patch.origin[r] + a[q] * patch.du[r] + b[q] * patch.dv[r]);
            TPointGeometry g;
            if (!EvaluatePoint(e, CVector3D(natural[0], natural[1], natural[2]), g)) {
                error = WinklerFaceName(e, face->key) + ": вырожденная грань";
                return false;
            }
            // Tangents along the patch's own directions, from the chain rule through the Jacobian,
            // so slanted patches need no special case.
            double t1[3] = {0.0, 0.0, 0.0}, t2[3] = {0.0, 0.0, 0.0};
            for (int r = 0; r < 3; ++r)
                for (int x = 0; x < 3; ++x) {
                    t1[x] += patch.du[r] * g.J[r][x];
                    t2[x] += patch.dv[r] * g.J[r][x];
                }
            const double n[3] = {t1[1] * t2[2] - t1[2] * t2[1], t1[2] * t2[0] - t1[0] * t2[2],
                                 t1[0] * t2[1] - t1[1] * t2[0]};
            // The length of the cross product is the surface per unit of natural area, which
            // serves both to make the normal a unit vector and as the weight below.
            const double area = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            const double l1 = std::sqrt(t1[0] * t1[0] + t1[1] * t1[1] + t1[2] * t1[2]);
            if (!(area > 0.0) || !(l1 > 0.0)) {
                error = WinklerFaceName(e, face->key) + ": вырожденная грань";
                return false;
            }
            // The axes: the normal (its sign does not matter here), the
            // first tangent and the one normal to both.
            double axes[3][3];
            for (int i = 0; i < 3; ++i) {
                axes[0][i] = n[i] / area;
                axes[1][i] = t1[i] / l1;
            }
            axes[2][0] = axes[0][1] * axes[1][2] - axes[0][2] * axes[1][1];
            axes[2][1] = axes[0][2] * axes[1][0] - axes[0][0] * axes[1][2];
            axes[2][2] = axes[0][0] * axes[1][1] - axes[0][1] * axes[1][0];
            // C = sum of k_r * a_r * a_r^T, where each axis appears twice and its sign drops out.
            // With normal (0, 0, 1) and only the first value given as 100, C has the single term
            // zz = 100; with three equal values k, C is k times the identity whatever the axes
            // are.
            double C[3][3] = {};
            for (int r = 0; r < 3; ++r)
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        C[i][j] += k[r] * axes[r][i] * axes[r][j];
            const int columns = 3 * g.n;
            // With shape functions that sum to 1, the entries added for one direction total the
            // stiffness times the area: a face of area 2 with 100 along its normal resists a
            // uniform normal shift with 200.
            const double weight = area * w[q];
            for (int i = 0; i < g.n; ++i)
                for (int j = 0; j < g.n; ++j) {
                    const double nn = weight * g.N[i] * g.N[j];
                    if (nn == 0.0)
                        continue;
                    for (int x = 0; x < 3; ++x)
                        for (int y = 0; y < 3; ++y)
                            K[static_cast<std::size_t>((3 * i + x) * columns + 3 * j + y)] += nn * C[x][y];
                }
        }
    }
    return true;
}

// Adds to the stiffness on the beam's axes, so it belongs after BeamLocalStiffness and before
// BeamToGlobal. The key is only checked; records on faces 1 and 2 add the same kind of terms and
// sum up.
bool AddBeamFoundation(const CBaseFE& e, double L, double k[12][12], std::string& error)
{
    if (e.winklerList == nullptr)
        return true;
    for (const CAttachRecord* record : e.winklerList->records) {
        const auto* face = dynamic_cast<const CWinklerFace*>(record);
        if (face == nullptr)
            continue;
        if (face->key != 1 && face->key != 2) {
            error = WinklerFaceName(e, face->key) + ": у стержня только грани 1 и 2";
            return false;
        }
        const double ky = face->values[0], kz = face->values[1], kx = face->values[2];
        if (!std::isfinite(ky) || !std::isfinite(kz) || !std::isfinite(kx) || ky < 0.0 || kz < 0.0 || kx < 0.0) {
            error = WinklerFaceName(e, face->key) + ": неверная жёсткость";
            return false;
        }
        // The consistent matrices of the cubic deflection and the linear
        // stretch, times the stiffness per length.
        const double bend[4][4] = {{156.0, 22.0 * L, 54.0, -13.0 * L},
                                   {22.0 * L, 4.0 * L * L, 13.0 * L, -3.0 * L * L},
                                   {54.0, 13.0 * L, 156.0, -22.0 * L},
                                   {-13.0 * L, -3.0 * L * L, -22.0 * L, 4.0 * L * L}};
        // Rows of the deflection and the turn at each end, in the order of bend: along Y with
        // turns about Z, and along Z with turns about Y. The displacement entries of bend sum to
        // 156 + 54 + 54 + 156 = 420, so a uniform shift in Y meets the force ky * L.
        const int inY[4] = {1, 5, 7, 11};
        const int inZ[4] = {2, 4, 8, 10};
        // Across Z the turn about Y is the negative slope.
        const double signZ[4] = {1.0, -1.0, 1.0, -1.0};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                k[inY[i]][inY[j]] += ky * L / 420.0 * bend[i][j];
                k[inZ[i]][inZ[j]] += kz * L / 420.0 * bend[i][j] * signZ[i] * signZ[j];
            }
        k[0][0] += kx * L / 3.0;
        k[6][6] += kx * L / 3.0;
        k[0][6] += kx * L / 6.0;
        k[6][0] += kx * L / 6.0;
    }
    return true;
}

// A beam whose ends rigid links move off its nodes: the ends' DOFs from the
// nodes' (u + theta x offset, theta), 12 x 12 row-major; false without.
bool BeamEndTransform(const CBaseFE& e, std::vector<double>& E)
{
    // The return value tells whether E has to be applied: false means either that nothing was
    // moved or that E was not filled, and the callers then skip the transformation.
    if (e.linkList == nullptr || e.nodePoints.size() < 2)
        return false;
    bool moved = false;
    E.assign(144, 0.0);
    // Index i * 13 walks the diagonal of a 12 by 12 matrix, so E starts as the identity and an end
    // without an offset keeps its node's motion.
    for (int i = 0; i < 12; ++i)
        E[static_cast<std::size_t>(i * 13)] = 1.0;
    for (int end = 0; end < 2; ++end) {
        const CGridNode* node = e.GetNode(end);
        if (node == nullptr)
            continue;
        // The lever from the node to the beam's end, in global axes. E therefore applies to
        // matrices and vectors already turned to global axes, not to the beam's own.
        const CVector3D o = e.nodePoints[static_cast<std::size_t>(end)] - node->coords;
        if (o.Length() == 0.0f)
            continue;
        moved = true;
        const double skew[3][3] = {{0.0, o.z, -o.y}, {-o.z, 0.0, o.x}, {o.y, -o.x, 0.0}};
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                E[static_cast<std::size_t>((6 * end + a) * 12 + 6 * end + 3 + b)] = skew[a][b];
    }
    return moved;
}

// E^T A E for a 12 x 12 A; E^T f for a vector.
void BeamToNodes(const std::vector<double>& E, std::vector<double>& A)
{
    // Needs all 12 rows, so it must come before CondenseHinges shortens the matrix. It is two
    // plain products, A E and then E^T (A E).
    std::vector<double> AE(144, 0.0), out(144, 0.0);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            for (int k = 0; k < 12; ++k)
                AE[static_cast<std::size_t>(i * 12 + j)] +=
                    A[static_cast<std::size_t>(i * 12 + k)] * E[static_cast<std::size_t>(k * 12 + j)];
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            for (int k = 0; k < 12; ++k)
                out[static_cast<std::size_t>(i * 12 + j)] +=
                    E[static_cast<std::size_t>(k * 12 + i)] * AE[static_cast<std::size_t>(k * 12 + j)];
    A.swap(out);
}

void BeamVectorToNodes(const std::vector<double>& E, std::vector<double>& f)
{
    // The transpose carries a force at the offset end to the node with its moment. An end 2 above
    // the node along z with a force of 10 along x gives 10 along x and 2 * 10 = 20 about y at the
    // node.
    std::vector<double> out(12, 0.0);
    for (int i = 0; i < 12; ++i)
        for (int k = 0; k < 12; ++k)
            out[static_cast<std::size_t>(i)] += E[static_cast<std::size_t>(k * 12 + i)] * f[static_cast<std::size_t>(k)];
    f.swap(out);
}

// Node links: rigid ones hang a shell's corner on its node (the element's
// points are already moved, ShellTransform adds the lever); an elastic
// link needs DOFs of its own, and an offset on a beam or a solid is not
// carried by their matrices: both are refused by name.
bool CheckNodeLinks(const CBaseFE& e, std::string& error)
{
    // An element without links passes. The first record that cannot be carried stops the check,
    // and the matrix is then not built.
    if (e.linkList == nullptr)
        return true;
    const auto* solid = dynamic_cast<const CIPFE*>(&e);
    const bool shell = solid != nullptr && IsShellImage(*solid);
    for (const CAttachRecord* record : e.linkList->records) {
        const auto* link = dynamic_cast<const CElementLink*>(record);
        if (link == nullptr)
            continue;
        const std::string name =
            "связь узла " + std::to_string(link->key) + " элемента " + std::to_string(e.GetPosition());
        if (link->HasFlags(CElementLink::kElastic)) {
            error = "упругая " + name + " не рассчитывается";
            return false;
        }
        if (link->tensDigit != 0 || link->unitsDigit != 0) {
            error = name + ": код " + std::to_string(link->GetCode()) + " не рассчитывается";
            return false;
        }
        // A rigid link whose offsets are both zero moves nothing and is accepted on any element
        // type.
        const bool moved = link->HasFlags(CElementLink::kRigid) &&
                           (link->firstOffset.Length() > 0.0f || link->secondOffset.Length() > 0.0f);
        if (moved && !shell && !e.IsBeam()) {
            error = "жёсткая " + name + " со смещением не рассчитывается (только у оболочек и стержней)";
            return false;
        }
    }
    return true;
}

// Lumped: half the mass and the rotary inertia at each end.
void BeamLumpedMass(const TMaterialData& m, const TBeamSection& s, const TBeamFrame& f, std::vector<double>& values)
{
    values.assign(144, 0.0);
    const double half = m.rho * s.A * f.L / 2.0;
    // The turn about the beam's own axis uses the polar moment Iy + Iz, which measures how the
    // mass is spread, and not the torsion constant J.
    const double rotary[3] = {m.rho * (s.Iy + s.Iz) * f.L / 2.0, m.rho * s.Iy * f.L / 2.0, m.rho * s.Iz * f.L / 2.0};
    for (int end = 0; end < 2; ++end)
        for (int a = 0; a < 3; ++a) {
            // The translational mass is equal in all directions, so it needs no turn to global
            // axes. The rotary terms differ by axis and are turned as R^T diag R below.
            values[static_cast<std::size_t>((6 * end + a) * 12 + 6 * end + a)] = half;
            for (int b = 0; b < 3; ++b) {
                double s2 = 0.0;
                for (int k = 0; k < 3; ++k)
                    s2 += f.R[k][a] * rotary[k] * f.R[k][b];
                values[static_cast<std::size_t>((6 * end + 3 + a) * 12 + 6 * end + 3 + b)] = s2;
            }
        }
}

// Both matrices of an element: its freedoms, then a beam's closed form or a
// solid's or shell's integrated image.
bool BuildElementMatrix(const CBaseFE& element, const TDofMap& map, TIntegrand integrand, TElementMatrix& out,
                        std::string& error)
{
    // The DOFs come first because they fix the number of rows the finished matrix must have, also
    // at hinged beam ends. On failure out may be partly filled and is not to be used.
    if (!ElementDofs(element, map, out.dofs, error) || !CheckNodeLinks(element, error))
        return false;
    const bool stiffness = integrand == TIntegrand::Stiffness;
    if (element.IsBeam()) {
        TMaterialData m;
        TBeamSection s;
        TBeamFrame f;
        if (!BeamParts(element, m, s, f, error))
            return false;
        if (stiffness) {
            double k[12][12];
            BeamLocalStiffness(m, s, f.L, k);
            // The foundation is added on the beam's own axes, before the turn, because its values
            // are given along them. ElementResults repeats this sequence, and a step changed here
            // has to change there.
            if (!AddBeamFoundation(element, f.L, k, error))
                return false;
            BeamToGlobal(f.R, k, out.values);
        } else {
            BeamLumpedMass(m, s, f, out.values);
        }
        std::vector<double> E;
        if (BeamEndTransform(element, E))
            BeamToNodes(E, out.values);
        // Last, because the hinged rows are numbered in the full 12 row layout and condensation
        // has to see the foundation and the end offsets.
        CondenseHinges(HingedRows(element, map), out.values);
        return true;
    }
    const auto* solid = dynamic_cast<const CIPFE*>(&element);
    if (solid == nullptr || solid->GetTopology() == nullptr || (stiffness && element.GetIntegrationPointCount() < 0)) {
        error = "элемент " + std::to_string(element.GetPosition()) + ": тип не рассчитывается";
        return false;
    }
    if (!ImageMatrix(*solid, integrand, out.values, error))
        return false;
    // The foundation is added between integration and ImageToElement, while the matrix still
    // refers to image nodes; drilling follows after, since it needs the rotations. The mass has
    // neither.
    if (stiffness && !AddWinklerFaces(*solid, out.values, error))
        return false;
    ImageToElement(*solid, out.values);
    if (stiffness && IsShellImage(*solid))
        AddDrilling(*solid, out.values);
    return true;
}
} // namespace

bool ElementStiffness(const CBaseFE& element, const TDofMap& map, TElementMatrix& out, std::string& error)
{
    if (!BuildElementMatrix(element, map, TIntegrand::Stiffness, out, error))
        return false;
    // Turned last, once the matrix has exactly one row per entry of out.dofs. ElementMass does the
    // same, so stiffness and mass stay on the same axes at each node.
    TurnMatrixToNodeAxes(map, out.dofs, out.values);
    return true;
}

bool ElementMass(const CBaseFE& element, const TDofMap& map, TElementMatrix& out, std::string& error)
{
    if (!BuildElementMatrix(element, map, TIntegrand::Mass, out, error))
        return false;
    TurnMatrixToNodeAxes(map, out.dofs, out.values);
    return true;
}

bool ElementLoadVector(const CBaseFE& element, const TDofMap& map, const TElementLoad& load, std::vector<double>& f,
                       std::string& error)
{
    std::vector<PetscInt> dofs;
    // The DOFs themselves are not used here; the call refuses an element with missing nodes or too
    // few DOFs before any integration. Unlike the two matrix functions, this one returns its
    // vector on global axes.
    if (!ElementDofs(element, map, dofs, error))
        return false;
    TMaterialData m;
    if (!MaterialOf(element, m, error))
        return false;
    const double a[3] = {load.acceleration.x, load.acceleration.y, load.acceleration.z};
    if (element.IsBeam()) {
        TBeamSection s;
        TBeamFrame fr;
        if (!BeamParts(element, m, s, fr, error))
            return false;
        f.assign(12, 0.0);
        // Half the weight goes to each end as a plain force, without end moments, in keeping with
        // the lumped mass.
        const double half = m.rho * s.A * fr.L / 2.0;
        const double T = ElementTemperatureAt(element, load.variant, nullptr);
        // The axial force that would hold the heated beam at its length. It enters as an outward
        // pair, -N at the first end and +N at the second along the axis, so the two cancel in sum
        // and only stretch the beam. With E A = 1000, alpha = 1e-5 and T = 50, N = 0.5.
        const double N = m.E * s.A * m.alpha * T;
        for (int k = 0; k < 3; ++k) {
            f[static_cast<std::size_t>(k)] += half * a[k] - N * fr.R[0][k];
            f[static_cast<std::size_t>(6 + k)] += half * a[k] + N * fr.R[0][k];
        }
        std::vector<double> E;
        if (BeamEndTransform(element, E))
            BeamVectorToNodes(E, f);
        // A hinged end's moments are zero: its rotational rows go.
        KeepBeamRows(HingedRows(element, map), f);
        return true;
    }
    const auto* e = dynamic_cast<const CIPFE*>(&element);
    TRule rule;
    if (e == nullptr || !StiffnessRule(*e, rule, false)) {
        error = "элемент " + std::to_string(element.GetPosition()) + ": тип не рассчитывается";
        return false;
    }
    const bool shell = IsShellImage(*e);
    std::vector<double> fi;
    std::vector<double> B;
    const TMatrix6 solidD = IsotropicD(m);
    // Without weight or temperature the volume terms are zero, and their
    // points need not be evaluated (a second a variant at 10^6 equations).
    bool volumeTerms = true;
    // The vector must still get its size, 3n zeros, because the face pressures below add into it.
    // When the shape function count is out of range volumeTerms stays true, and the loop reports
    // the failure.
    if (a[0] == 0.0 && a[1] == 0.0 && a[2] == 0.0 && !(m.alpha != 0.0 && HasTemperature(element, load.variant))) {
        float shape[kMaxImage] = {};
        const int n = e->ShapeFunctions(shape, CVector3D(rule.xi[0], rule.eta[0], rule.zeta[0]));
        if (n > 0 && n <= kMaxImage) {
            fi.assign(static_cast<std::size_t>(3 * n), 0.0);
            volumeTerms = false;
        }
    }
    for (int q = 0; volumeTerms && q < rule.count; ++q) {
        TPointGeometry g;
        if (!EvaluatePoint(*e, CVector3D(rule.xi[q], rule.eta[q], rule.zeta[q]), g)) {
            error = "элемент " + std::to_string(element.GetPosition()) + ": вырожденная геометрия";
            return false;
        }
        const int c = 3 * g.n;
        // The first pass sizes the vector with zeros; on later passes the size is unchanged and
        // the sums are kept.
        fi.resize(static_cast<std::size_t>(c), 0.0);
        const double w = rule.w[q] * g.det;
        for (int i = 0; i < g.n; ++i)
            for (int k = 0; k < 3; ++k)
                fi[static_cast<std::size_t>(3 * i + k)] += w * m.rho * a[k] * g.N[i];
        const double T = ElementTemperatureAt(element, load.variant, &g);
        if (T == 0.0 || m.alpha == 0.0)
            continue;
        // Free thermal strain: in the surface of a shell, all three ways in
        // a solid.
        double eps[6] = {0, 0, 0, 0, 0, 0};
        TMatrix6 D = solidD;
        if (shell) {
            double R[3][3];
            SurfaceFrame(g, R);
            D = ShellD(m, R);
            // alpha T (I - n n) in engineering form.
            const double* n = R[2];
            static constexpr int kPair[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};
            for (int r = 0; r < 6; ++r) {
                const int i = kPair[r][0], j = kPair[r][1];
                // The projection onto the surface: a wall may thicken freely and gets no strain
                // along its normal. With the normal along z, eps = alpha T * (1, 1, 0, 0, 0, 0).
                // On a tilted shell the mixed terms are doubled into engineering shears.
                const double t = (i == j ? 1.0 : 0.0) - n[i] * n[j];
                eps[r] = m.alpha * T * t * (i == j ? 1.0 : 2.0);
            }
        } else {
            eps[0] = eps[1] = eps[2] = m.alpha * T;
        }
        double sigma[6];
        for (int r = 0; r < 6; ++r) {
            sigma[r] = 0.0;
            for (int s = 0; s < 6; ++s)
                sigma[r] += D[r][s] * eps[s];
        }
        // The plain strain matrix is enough also for the shells with assumed shear: the thermal
        // stress lies in the surface, does no work on the transverse shears, and the remaining
        // strains are the same in both matrices.
        StrainMatrix(g, B);
        for (int i = 0; i < c; ++i)
            for (int r = 0; r < 6; ++r)
                fi[static_cast<std::size_t>(i)] += w * B[static_cast<std::size_t>(r * c + i)] * sigma[r];
    }
    if (const CElementLoadSet* set = element.FindLoadSet(load.variant))
        for (const CFacePressure* p : set->facePressures)
            if (!AddFacePressure(*e, p->face, p->value, fi)) {
                error = "элемент " + std::to_string(element.GetPosition()) + ": давление на грань " +
                        std::to_string(p->face) + " не рассчитывается";
                return false;
            }
    // Once for all contributions: weight, temperature and pressure are gathered at the image nodes
    // and turned together.
    ImageVectorToElement(*e, fi);
    f.swap(fi);
    return true;
}

bool ElementResults(const CBaseFE& element, const TDofMap& map, const std::vector<double>& nodeValues, int variant,
                    int points, std::vector<float>& records, std::string& error)
{
    // Nine floats a point: three for its natural position, then six stresses, or six section
    // forces for a beam. Zeroed first, so a point that cannot be evaluated reads as zero stress;
    // no points asked for gives an empty list and success.
    records.assign(static_cast<std::size_t>(9 * std::max(points, 0)), 0.0f);
    if (points <= 0)
        return true;
    std::vector<PetscInt> dofs;
    if (!ElementDofs(element, map, dofs, error))
        return false;
    // nodeValues is indexed by node DOF, as map.Dof numbers them, and is used here on global axes.
    // At a hinged beam end the list is shorter than 12 and is filled out below.
    std::vector<double> u(dofs.size());
    for (std::size_t i = 0; i < dofs.size(); ++i)
        u[i] = nodeValues[static_cast<std::size_t>(dofs[i])];
    TMaterialData m;
    if (!MaterialOf(element, m, error))
        return false;
    if (element.IsBeam()) {
        TBeamSection s;
        TBeamFrame f;
        if (!BeamParts(element, m, s, f, error))
            return false;
        double k[12][12], ul[12], fl[12];
        // The hinged rotations were condensed out of the system, so they are recovered from the
        // uncondensed matrix. That matrix is built by the same steps as in BuildElementMatrix,
        // foundation and end offsets included; otherwise the recovered turns would not give zero
        // moments at the hinge.
        if (const std::vector<int> hinged = HingedRows(element, map); !hinged.empty()) {
            std::vector<double> whole;
            BeamLocalStiffness(m, s, f.L, k);
            if (!AddBeamFoundation(element, f.L, k, error))
                return false;
            BeamToGlobal(f.R, k, whole);
            if (std::vector<double> E; BeamEndTransform(element, E))
                BeamToNodes(E, whole);
            u = ExpandBeamRows(hinged, u);
            RecoverHinges(hinged, whole, u);
        }
        // Set afresh on the beam's axes, which also clears the foundation the branch above may
        // have added, so that it is not counted twice further down.
        BeamLocalStiffness(m, s, f.L, k);
        // The ends' motion from the nodes' is E u, where the load went the other way with E^T. It
        // is done on global axes, before the turn to the beam's own.
        if (std::vector<double> E; BeamEndTransform(element, E)) {
            std::vector<double> ends(12, 0.0);
            for (int i = 0; i < 12; ++i)
                for (int j = 0; j < 12; ++j)
                    ends[static_cast<std::size_t>(i)] +=
                        E[static_cast<std::size_t>(i * 12 + j)] * u[static_cast<std::size_t>(j)];
            u.swap(ends);
        }
        // The end forces balance the foundation's share too.
        if (!AddBeamFoundation(element, f.L, k, error))
            return false;
        for (int b = 0; b < 4; ++b)
            for (int a = 0; a < 3; ++a) {
                ul[3 * b + a] = 0.0;
                for (int c = 0; c < 3; ++c)
                    ul[3 * b + a] += f.R[a][c] * u[static_cast<std::size_t>(3 * b + c)];
            }
        for (int i = 0; i < 12; ++i) {
            fl[i] = 0.0;
            for (int j = 0; j < 12; ++j)
                fl[i] += k[i][j] * ul[j];
        }
        // The section forces at the ends: those the element puts on its
        // first node with the sign turned, those on its second as they are.
        const double T = ElementTemperatureAt(element, variant, nullptr);
        // Takes the thermal load off again, so that what remains is the real force. In a heated
        // beam held at both ends the displacements are zero, fl[0] = N and fl[6] = -N, and with
        // the signs below both ends report -N, compression.
        fl[0] += m.E * s.A * m.alpha * T;
        fl[6] -= m.E * s.A * m.alpha * T;
        // Written as the view names them, x' and y' the section axes Y and
        // Z, z' along the beam: Qx', Qy', Nz', Mx', My', Mz'.
        constexpr int order[6] = {1, 2, 0, 4, 5, 3};
        // Point 0 is the first end and any further point the second. The first float is the
        // natural position along the beam, -1 or 1, and the next two stay 0.
        for (int p = 0; p < points; ++p) {
            const int end = p == 0 ? 0 : 1;
            float* r = &records[static_cast<std::size_t>(9 * p)];
            r[0] = end == 0 ? -1.0f : 1.0f;
            for (int c = 0; c < 6; ++c)
                r[3 + c] = static_cast<float>(end == 0 ? -fl[order[c]] : fl[6 + order[c]]);
        }
        return true;
    }
    const auto* e = dynamic_cast<const CIPFE*>(&element);
    if (e == nullptr || e->GetTopology() == nullptr) {
        error = "элемент " + std::to_string(element.GetPosition()) + ": тип не рассчитывается";
        return false;
    }
    const bool shell = IsShellImage(*e);
    std::vector<double> ui = u;
    if (shell) {
        std::vector<double> T;
        ShellTransform(*e, T);
        const int c = 6 * e->GetNodeCount();
        ui.assign(static_cast<std::size_t>(c), 0.0);
        // ui = T u gives the displacements of the layer points from the node displacements and
        // turns, the counterpart of the T^T applied to loads.
        for (int k = 0; k < c; ++k)
            for (int i = 0; i < c; ++i)
                ui[static_cast<std::size_t>(k)] += T[static_cast<std::size_t>(k * c + i)] * u[static_cast<std::size_t>(i)];
    }
    // The result points: the element's own points when it keeps as many,
    // else its nodes, then its centre.
    float xi[kMaxRule] = {}, eta[kMaxRule] = {}, zeta[kMaxRule] = {}, w[kMaxRule] = {};
    // An element whose rule would not fit the arrays counts as having no points of its own, and
    // the results then go to its nodes.
    int own = e->GetIntegrationPointCount() <= kMaxRule ? e->GetIntegrationPoints(xi, eta, zeta, w) : 0;
    const int imageNodes = static_cast<int>(e->nodePoints.size());
    const TMatrix6 solidD = IsotropicD(m);
    std::vector<double> B;
    for (int p = 0; p < points; ++p) {
        CVector3D natural;
        if (own == points)
            natural = CVector3D(xi[p], eta[p], zeta[p]);
        else if (p < imageNodes)
            natural = e->GetNodeNatural(p);
        float* r = &records[static_cast<std::size_t>(9 * p)];
        r[0] = natural.x;
        r[1] = natural.y;
        r[2] = natural.z;
        TPointGeometry g;
        // The position is already written and the stresses stay 0. This can happen at a node where
        // the mapping collapses, and it does not stop the remaining points.
        if (!EvaluatePoint(*e, natural, g))
            continue;
        TMatrix6 D = solidD;
        // The same free strain as in ElementLoadVector. The two must agree, or an element that
        // expands without restraint would show stresses.
        double thermal[6] = {0, 0, 0, 0, 0, 0};
        const double T = ElementTemperatureAt(element, variant, &g);
        if (shell) {
            double R[3][3];
            SurfaceFrame(g, R);
            D = ShellD(m, R);
            static constexpr int kPair[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};
            for (int c = 0; c < 6; ++c) {
                const int i = kPair[c][0], j = kPair[c][1];
                thermal[c] = m.alpha * T * ((i == j ? 1.0 : 0.0) - R[2][i] * R[2][j]) * (i == j ? 1.0 : 2.0);
            }
        } else {
            thermal[0] = thermal[1] = thermal[2] = m.alpha * T;
        }
        StrainMatrix(g, B);
        const int c = 3 * g.n;
        double eps[6];
        for (int s = 0; s < 6; ++s) {
            // Only the strain beyond free expansion makes stress: if B u equals alpha T in all
            // three directions of a solid, the sums come to zero.
            eps[s] = -thermal[s];
            for (int j = 0; j < c && j < static_cast<int>(ui.size()); ++j)
                eps[s] += B[static_cast<std::size_t>(s * c + j)] * ui[static_cast<std::size_t>(j)];
        }
        for (int s = 0; s < 6; ++s) {
            double sigma = 0.0;
            for (int t = 0; t < 6; ++t)
                sigma += D[s][t] * eps[t];
            r[3 + s] = static_cast<float>(sigma);
        }
    }
    return true;
}

namespace {
bool IsWedge(const CIPFE& e)
{
    return e.GetTopology() != nullptr && e.GetTopology()->geometry == TSolidGeometry::Wedge;
}

// A shell's sides in the natural plane of its image: a quad's xi = -1, 1,
// eta = -1, 1; a triangle's r = 0, s = 0, r + s = 1.
bool OnShellSide(const CVector3D& p, bool triangle, int side)
{
    const double tolerance = 1e-6;
    if (triangle)
        return side == 0 ? std::fabs(p.x) < tolerance
                         : side == 1 ? std::fabs(p.y) < tolerance : std::fabs(p.x + p.y - 1.0f) < tolerance;
    // Sides 0 and 1 are xi = -1 and 1, sides 2 and 3 are eta = -1 and 1. For a triangle the third
    // side is the slanted one, tested above by r + s.
    const double value = side % 2 == 0 ? -1.0 : 1.0;
    return std::fabs((side < 2 ? p.x : p.y) - value) < tolerance;
}
} // namespace

// Boundaries are a solid's faces and a shell's edges; a shell's two surfaces are not among them.
// An element that is not a CIPFE with a topology, such as a beam, has none.
int ElementBoundaryCount(const CBaseFE& element)
{
    const auto* e = dynamic_cast<const CIPFE*>(&element);
    if (e == nullptr || e->GetTopology() == nullptr)
        return 0;
    if (IsShellImage(*e))
        return IsWedge(*e) ? 3 : 4;
    return element.IsSolid() ? element.GetFaceCount() : 0;
}

bool ElementBoundaryNodes(const CBaseFE& element, int b, std::vector<int>& nodes)
{
    nodes.clear();
    const auto* e = dynamic_cast<const CIPFE*>(&element);
    if (e == nullptr || b < 0 || b >= ElementBoundaryCount(element))
        return false;
    if (IsShellImage(*e)) {
        // Gives element node numbers, not image ones. Both layers of a node share xi and eta, so
        // testing the first of the two is enough.
        for (int j = 0; j < e->GetNodeCount(); ++j)
            if (OnShellSide(e->GetNodeNatural(2 * j), IsWedge(*e), b))
                nodes.push_back(j);
        return nodes.size() >= 2;
    }
    const int count = e->GetFaceNodeCount(b);
    const int* rows = e->GetFaceNodes(b);
    if (count <= 0 || rows == nullptr)
        return false;
    nodes.assign(rows, rows + count);
    return true;
}

bool ElementBoundaryPoints(const CBaseFE& element, int b, std::vector<TBoundaryPoint>& points, std::string& error)
{
    points.clear();
    const auto* e = dynamic_cast<const CIPFE*>(&element);
    std::vector<int> nodes;
    std::vector<CVector3D> naturals;
    if (e != nullptr && ElementBoundaryNodes(element, b, nodes)) {
        const bool shell = IsShellImage(*e);
        for (int j : nodes) {
            // A shell's edge is taken as the strip between its two surfaces, so both layer points
            // of each node are needed. PatchOf then sees a range in zeta and not a mere line.
            naturals.push_back(e->GetNodeNatural(shell ? 2 * j : j));
            if (shell)
                naturals.push_back(e->GetNodeNatural(2 * j + 1));
        }
    }
    TBoundaryPatch patch;
    // A bad boundary number or element type leaves naturals empty, which PatchOf refuses, so these
    // cases share one message.
    if (e == nullptr || e->GetTopology() == nullptr || !PatchOf(naturals, e->GetTopology()->geometry, patch)) {
        error = "элемент " + std::to_string(element.GetPosition()) + ": нагрузка на " +
                (e != nullptr && IsShellImage(*e) ? "край " : "грань ") + std::to_string(b + 1) +
                " не рассчитывается";
        return false;
    }
    // Outward: from the natural centre of the element to the patch's.
    double inside[3] = {0.0, 0.0, 0.0};
    const int imageNodes = static_cast<int>(e->nodePoints.size());
    for (int i = 0; i < imageNodes; ++i)
        for (int c = 0; c < 3; ++c)
            inside[c] += e->GetNodeNatural(i)[c] / imageNodes;
    double outward[3];
    // A direction in natural coordinates, from the mean of the image nodes to the patch's centre;
    // for a triangle the centroid lies a third of the way along both du and dv. For a hexahedron's
    // face xi = 1 it is (1, 0, 0).
    for (int c = 0; c < 3; ++c)
        outward[c] = patch.origin[c] + (patch.triangle ? (patch.du[c] + patch.dv[c]) / 3.0 : 0.0) - inside[c];
    TFaceFrame rule;
    rule.triangle = patch.triangle;
    float a[kMaxRule], bb[kMaxRule], cc[kMaxRule], w[kMaxRule];
    const int count = FaceRulePoints(rule, a, bb, cc, w);
    for (int q = 0; q < count; ++q) {
        double natural[3];
        for (int c = 0; c < 3; ++c)
            natural[c] = patch.origin[c] + a[q] * patch.du[c] + bb[q] * patch.dv[c];
        TPointGeometry g;
        if (!EvaluatePoint(*e, CVector3D(static_cast<float>(natural[0]), static_cast<float>(natural[1]),
                                         static_cast<float>(natural[2])),
                           g)) {
            error = "элемент " + std::to_string(element.GetPosition()) + ": вырожденная геометрия";
            return false;
        }
        double tu[3] = {0.0, 0.0, 0.0}, tv[3] = {0.0, 0.0, 0.0}, out[3] = {0.0, 0.0, 0.0};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) {
                tu[k] += patch.du[r] * g.J[r][k];
                tv[k] += patch.dv[r] * g.J[r][k];
                out[k] += outward[r] * g.J[r][k];
            }
        TBoundaryPoint p;
        p.area[0] = tu[1] * tv[2] - tu[2] * tv[1];
        p.area[1] = tu[2] * tv[0] - tu[0] * tv[2];
        p.area[2] = tu[0] * tv[1] - tu[1] * tv[0];
        // The outward direction is carried through the Jacobian and compared with the area vector,
        // which therefore points out of the element whatever the node order. With the weight
        // multiplied in, the vectors of all the points add up to the area of the boundary.
        const double side = p.area[0] * out[0] + p.area[1] * out[1] + p.area[2] * out[2] < 0.0 ? -1.0 : 1.0;
        for (double& v : p.area)
            v *= side * w[q];
        // One value per image node, so a caller spreads a force at the point over 3n entries and,
        // for a shell, passes them on to ElementPointForcesToDofs.
        p.N.assign(g.N, g.N + g.n);
        for (int i = 0; i < g.n; ++i)
            for (int k = 0; k < 3; ++k)
                p.x[k] += g.N[i] * e->nodePoints[static_cast<std::size_t>(i)][k];
        points.push_back(std::move(p));
    }
    return true;
}

// Expects three forces per image node. A shell's vector is turned into six entries per node; a
// solid's already matches its DOFs and is unchanged, as is that of an element that is not a CIPFE.
void ElementPointForcesToDofs(const CBaseFE& element, std::vector<double>& f)
{
    if (const auto* e = dynamic_cast<const CIPFE*>(&element))
        ImageVectorToElement(*e, f);
}

bool SolidStrainPoints(const CBaseFE& element, std::vector<TStrainPoint>& points, std::string& error)
{
    const auto* e = dynamic_cast<const CIPFE*>(&element);
    TRule rule;
    // The same rule as the stiffness, so the sum of weight * B^T D B over these points with the
    // elastic D gives a solid's elastic matrix, apart from any foundation on its faces.
    if (e == nullptr || IsShellImage(*e) || e->GetTopology() == nullptr || !StiffnessRule(*e, rule, false)) {
        error = "элемент " + std::to_string(element.GetPosition()) + ": в упругопластическом расчёте только объёмные элементы";
        return false;
    }
    points.resize(static_cast<std::size_t>(rule.count));
    for (int q = 0; q < rule.count; ++q) {
        TPointGeometry g;
        TStrainPoint& p = points[static_cast<std::size_t>(q)];
        p.natural = CVector3D(rule.xi[q], rule.eta[q], rule.zeta[q]);
        if (!EvaluatePoint(*e, p.natural, g)) {
            error = "элемент " + std::to_string(element.GetPosition()) + ": вырожденная геометрия";
            return false;
        }
        // The determinant is already positive, so the weights are true volumes and their sum is
        // the element's volume as the rule sees it.
        p.weight = rule.w[q] * g.det;
        StrainMatrix(g, p.B);
    }
    return true;
}

// E and nu are written only on success, after the range check in MaterialOf, so the caller may
// divide by 1 + nu and 1 - 2 nu.
bool ElasticConstants(const CBaseFE& element, double& E, double& nu, std::string& error)
{
    TMaterialData m;
    if (!MaterialOf(element, m, error))
        return false;
    E = m.E;
    nu = m.nu;
    return true;
}
