/*
 * Carries the dense matrix routines as templates and workers in an unnamed namespace, with the
 * exported overloads as thin wrappers that pick float or double. Data flows through scratch
 * vectors: the congruence is one transposition and two products, and the inverse runs the
 * elimination once per unit column. The float eigenvalue routine widens its input so that the one
 * double rotation loop serves both overloads. No state is kept between calls, and callers own all
 * the arrays passed in.
 */
#include "DenseNumerics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "NumberFields.h"

namespace {

// Widens both factors before multiplying, so the size is formed in std::size_t. A negative
// argument would turn into a huge size, which is why callers return on sizes below 1 first.
std::size_t Count(int a, int b)
{
    return static_cast<std::size_t>(a) * static_cast<std::size_t>(b);
}

template <typename Real>
void Multiply(const Real* A, const Real* B, Real* C, int rows, int inner, int cols)
{
    if (rows < 1 || inner < 1 || cols < 1)
        return;
    // Into a temporary first, so that C may be one of the factors.
    std::vector<Real> product(Count(rows, cols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            Real sum = 0;
            for (int k = 0; k < inner; ++k)
                sum += A[r * inner + k] * B[k * cols + c];
            product[static_cast<std::size_t>(r * cols + c)] = sum;
        }
    std::copy(product.begin(), product.end(), C);
}

template <typename Real> void Transpose(const Real* X, Real* Y, int rows, int cols)
{
    if (rows < 1 || cols < 1)
        return;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            Y[c * rows + r] = X[r * cols + c];
}

// W and V hold the intermediate b x a matrices. P and T are last read inside the final product,
// which collects its result in its own temporary before copying, so overwriting P there does no
// harm.
template <typename Real> void Congruence(const Real* P, const Real* T, Real* out, int a, int b)
{
    if (a < 1 || b < 1)
        return;
    std::vector<Real> W(Count(a, b));
    std::vector<Real> V(Count(a, b));
    Transpose(T, W.data(), a, b);                  // b x a
    Multiply(W.data(), P, V.data(), b, a, a);      // b x a
    Multiply(V.data(), T, out, b, a, b);           // out written only here
}

// Reduces A to an upper triangle with ones on its diagonal, then substitutes backwards. For rows
// (0, 2) and (4, 2) with x = (2, 6), the rows swap, the first becomes (1, 0.5) with 1.5, the
// second gives 1, and back substitution makes 1.5 - 0.5 * 1 = 1, so x = (1, 1).
template <typename Real> void Solve(int n, Real* A, Real* x)
{
    if (n < 1)
        return;
    auto at = [A, n](int r, int c) -> Real& { return A[r * n + c]; };
    for (int j = 0; j < n; ++j) {
        int pivot = j;
        Real largest = std::fabs(at(j, j));
        for (int k = j + 1; k < n; ++k)
            if (std::fabs(at(k, j)) > largest) {
                largest = std::fabs(at(k, j));
                pivot = k;
            }
        if (pivot != j) {
            for (int c = 0; c < n; ++c)
                std::swap(at(j, c), at(pivot, c));
            // The right-hand side must follow its row, or the equations would no longer match.
            std::swap(x[j], x[pivot]);
        }
        // The pivot is copied because the same p still divides x[j] after the row has been scaled.
        const Real p = at(j, j);
        for (int c = j + 1; c < n; ++c)
            at(j, c) /= p;
        x[j] /= p;
        at(j, j) = 1;
        for (int k = j + 1; k < n; ++k) {
            const Real f = at(k, j);
            for (int c = j + 1; c < n; ++c)
                at(k, c) -= f * at(j, c);
            x[k] -= f * x[j];
            at(k, j) = 0;
        }
    }
    // The diagonal is already 1, so no division is needed. Going upwards, each x[l] with l > k is
    // final when it is used.
    for (int k = n - 2; k >= 0; --k)
        for (int l = n - 1; l > k; --l)
            x[k] -= at(k, l) * x[l];
}

// Rotates the n x n work matrix W in place and leaves its diagonal.
void Jacobi(int n, double* W, int stepLimit, double tolerance)
{
    // Both triangles are read and rotated, so the matrix must be stored in full, not as one half.
    auto at = [W, n](int r, int c) -> double& { return W[r * n + c]; };
    for (int step = 0; step < stepLimit; ++step) {
        int p = 0;
        int q = 0;
        double largest = 0;
        // The strict comparison keeps the first of equal elements in row order, which for a
        // symmetric matrix gives p < q.
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                if (c != r && std::fabs(at(r, c)) > largest) {
                    largest = std::fabs(at(r, c));
                    p = r;
                    q = c;
                }
        // p == q: nothing off the diagonal, whatever the tolerance.
        if (tolerance > largest || p == q)
            return;
        const double d = at(p, p) - at(q, q);
        // Equal diagonal elements call for a rotation of 45 degrees. For rows (2, 1) and (1, 2) it
        // leaves 1 and 3 on the diagonal and zeros beside them.
        double c = 0.7071067811865475;
        double s = 0.7071067811865475;
        if (d != 0) {
            const double u = -2 * at(p, q);
            const double r = std::sqrt(d * d + u * u);
            // Half-angle formulas: |d| / r and |u| / r are the cosine and sine of the doubled
            // angle. With diagonal 4 and 1 and element 2, d = 3, u = -4 and r = 5, so c is 0.894
            // and s has the size 0.447; the diagonal becomes 5 and 0. As c is at least 0.707,
            // dividing by it is harmless.
            c = std::sqrt((std::fabs(d) / r + 1) * 0.5);
            s = SignOf(static_cast<float>(d * u)) * 0.5 * std::fabs(u) / r / c;
        }
        // Columns first, then rows: together they form the similarity transform that keeps the
        // eigenvalues. Both old values are saved because each new one needs the pair.
        for (int k = 0; k < n; ++k) {
            const double kp = at(k, p);
            const double kq = at(k, q);
            at(k, p) = c * kp - s * kq;
            at(k, q) = s * kp + c * kq;
        }
        for (int k = 0; k < n; ++k) {
            const double pk = at(p, k);
            const double qk = at(q, k);
            at(p, k) = c * pk - s * qk;
            at(q, k) = s * pk + c * qk;
        }
    }
}

} // namespace

void MultiplyMatrices(const float* A, const float* B, float* C, int rows, int inner, int cols)
{
    Multiply(A, B, C, rows, inner, cols);
}

void MultiplyMatrices(const double* A, const double* B, double* C, int rows, int inner, int cols)
{
    Multiply(A, B, C, rows, inner, cols);
}

void MultiplySquareMatrices(const float* A, const float* B, float* C, int n)
{
    Multiply(A, B, C, n, n, n);
}

void TransposeMatrix(const float* X, float* Y, int rows, int cols)
{
    Transpose(X, Y, rows, cols);
}

void TransposeMatrix(const double* X, double* Y, int rows, int cols)
{
    Transpose(X, Y, rows, cols);
}

void ApplyCongruenceTransform(const float* P, const float* T, float* out, int a, int b)
{
    Congruence(P, T, out, a, b);
}

void ApplyCongruenceTransform(const double* P, const double* T, double* out, int a, int b)
{
    Congruence(P, T, out, a, b);
}

// out must not overlap A, since A is copied afresh for every column, after earlier columns have
// already been stored in out.
void InvertMatrix(const double* A, double* out, int n)
{
    if (n < 1)
        return;
    std::vector<double> work(Count(n, n));
    std::vector<double> column(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        std::fill(column.begin(), column.end(), 0.0);
        column[static_cast<std::size_t>(i)] = 1;
        // The elimination destroys its matrix, so each unit column needs a new copy.
        std::copy(A, A + Count(n, n), work.begin());
        Solve(n, work.data(), column.data());
        for (int r = 0; r < n; ++r)
            out[r * n + i] = column[static_cast<std::size_t>(r)];
    }
}

void SolveLinearSystem(int n, float* A, float* x)
{
    Solve(n, A, x);
}

void SolveLinearSystem(int n, double* A, double* x)
{
    Solve(n, A, x);
}

void JacobiEigenvalues(int n, const float* A, float* eigenvalues, int stepLimit, float tolerance)
{
    if (n < 1)
        return;
    std::vector<double> work(A, A + Count(n, n));
    Jacobi(n, work.data(), stepLimit, tolerance);
    for (int i = 0; i < n; ++i)
        eigenvalues[i] = static_cast<float>(work[static_cast<std::size_t>(i * n + i)]);
}

// On return A holds the rotated matrix, so a caller who still needs the original must keep a copy.
void JacobiEigenvalues(int n, double* A, double* eigenvalues, int stepLimit, double tolerance)
{
    if (n < 1)
        return;
    Jacobi(n, A, stepLimit, tolerance);
    for (int i = 0; i < n; ++i)
        eigenvalues[i] = A[i * n + i];
}
