#pragma once
// Dense linear algebra on plain row-major arrays (element (r, c) of a matrix
// with cols columns is number r * cols + c), for the small matrices of the
// finite-element code: material matrices turned into element axes, principal
// values of 3 x 3 stress tensors, small linear systems. Sizes below 1 make
// every routine return at once.

// C = A B, A rows x inner, B inner x cols. C may be A or B.
void MultiplyMatrices(const float* A, const float* B, float* C, int rows, int inner, int cols);
void MultiplyMatrices(const double* A, const double* B, double* C, int rows, int inner, int cols);
void MultiplySquareMatrices(const float* A, const float* B, float* C, int n);

// Y (cols x rows) = transpose of X (rows x cols); Y must not be X.
void TransposeMatrix(const float* X, float* Y, int rows, int cols);
void TransposeMatrix(const double* X, double* Y, int rows, int cols);

// out (b x b) = transpose(T) P T for P (a x a) and T (a x b); out may be P.
void ApplyCongruenceTransform(const float* P, const float* T, float* out, int a, int b);
void ApplyCongruenceTransform(const double* P, const double* T, double* out, int a, int b);

// out = inverse of A (n x n, left unchanged), column by column through
// SolveLinearSystem; a singular A gives non-finite elements.
void InvertMatrix(const double* A, double* out, int n);

// Gauss elimination with partial pivoting (the topmost of equal pivot
// candidates wins), no scaling, no zero-pivot test: A (n x n) is destroyed,
// x holds the right-hand side on entry and the solution on return.
void SolveLinearSystem(int n, float* A, float* x);
void SolveLinearSystem(int n, double* A, double* x);

// Eigenvalues of a symmetric n x n matrix by Jacobi rotations, each removing
// the largest off-diagonal element, until that element is below the
// tolerance, no off-diagonal element is left, or stepLimit rotations are
// done. The values follow the diagonal positions and are not sorted. The
// float version works on a double copy; the double version rotates A.
void JacobiEigenvalues(int n, const float* A, float* eigenvalues, int stepLimit, float tolerance);
void JacobiEigenvalues(int n, double* A, double* eigenvalues, int stepLimit, double tolerance);
