/*
 * Checks the matrix routines with small cases that can be worked out by hand, in float and, for
 * nearly every routine, in double as well. Matrices are flat arrays stored row by row, and the
 * caller supplies both the storage and the dimensions. Results made of small whole numbers are
 * compared exactly; where division or rotation rounds, a tolerance is used. Several cases pass the
 * same array as input and output, so they also fix which arguments may overlap and which inputs
 * are overwritten.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "DenseNumerics.h"

namespace {

TEST(DenseNumericsProducts, MultiplyAndTranspose)
{
    const float A[] = {1, 2, 3, 4, 5, 6};       // 2 x 3
    const float B[] = {7, 8, 9, 10, 11, 12};    // 3 x 2
    float C[4];
    // The sizes are rows of A, the shared dimension, then columns of B. First element: 1*7 + 2*9 +
    // 3*11 = 58.
    MultiplyMatrices(A, B, C, 2, 3, 2);
    EXPECT_EQ((std::array<float, 4>{58, 64, 139, 154}), std::to_array(C));

    const double Ad[] = {1, 2, 3, 4, 5, 6};
    const double Bd[] = {7, 8, 9, 10, 11, 12};
    double Cd[9];
    MultiplyMatrices(Bd, Ad, Cd, 3, 2, 3);
    EXPECT_EQ((std::array<double, 9>{39, 54, 69, 49, 68, 87, 59, 82, 105}), std::to_array(Cd));

    // The product may overwrite a factor.
    float S[] = {1, 2, 3, 4};
    const float T[] = {0, 1, 1, 0};
    // T swaps the columns, so row (1, 2) becomes (2, 1). Writing straight into S would lose the
    // old 1 before the second element needs it and give (2, 2).
    MultiplySquareMatrices(S, T, S, 2);
    EXPECT_EQ((std::array<float, 4>{2, 1, 4, 3}), std::to_array(S));

    float Y[6];
    // Element (r, c) of the 2 x 3 input lands at index c * 2 + r: the 4 at A[3] moves to Y[1].
    TransposeMatrix(A, Y, 2, 3);
    EXPECT_EQ((std::array<float, 6>{1, 4, 2, 5, 3, 6}), std::to_array(Y));
    double Yd[6];
    TransposeMatrix(Ad, Yd, 2, 3);
    EXPECT_EQ((std::array<double, 6>{1, 4, 2, 5, 3, 6}), std::to_array(Yd));
}

TEST(DenseNumericsProducts, CongruenceTurnsAMatrixIntoOtherAxes)
{
    float P[] = {1, 0, 0, 0, 2, 0, 0, 0, 3};
    const float I[] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float out[9];
    ApplyCongruenceTransform(P, I, out, 3, 3);
    EXPECT_EQ(std::to_array(P), std::to_array(out));

    // A quarter turn about z swaps the first two axes.
    const float R[] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    ApplyCongruenceTransform(P, R, out, 3, 3);
    EXPECT_EQ((std::array<float, 9>{2, 0, 0, 0, 1, 0, 0, 0, 3}), std::to_array(out));

    // In place gives the same as into a separate array.
    float Q[] = {4, 1, 2, 1, 3, 0, 2, 0, 5};
    const float T[] = {1, 2, 0, 0, 1, 1, 1, 0, 2};
    float separate[9];
    ApplyCongruenceTransform(Q, T, separate, 3, 3);
    // The separate result has to be computed first, because this call overwrites Q. T is not
    // symmetric, which fixes the side of the transpose: the columns of T give 13 for element 0,
    // while its row (1, 2, 0) would give 4 + 4 + 12 = 20.
    ApplyCongruenceTransform(Q, T, Q, 3, 3);
    EXPECT_EQ(std::to_array(separate), std::to_array(Q));
    EXPECT_EQ(13.0f, separate[0]); // column 0 of T is (1, 0, 1): 4 + 2 + 2 + 5
    double Qd[] = {4, 1, 2, 1, 3, 0, 2, 0, 5};
    const double Td[] = {1, 2, 0, 0, 1, 1, 1, 0, 2};
    ApplyCongruenceTransform(Qd, Td, Qd, 3, 3);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(static_cast<double>(separate[i]), Qd[i]) << i;
}

TEST(DenseNumericsSolve, PivotsOnTheLargestThenTheUpperRow)
{
    // The zero on the diagonal makes a row exchange necessary. The solution replaces the
    // right-hand side, hence the checks on x itself.
    float A[] = {0, 1, 1, 0};
    float x[] = {2, 3};
    SolveLinearSystem(2, A, x);
    EXPECT_EQ(3.0f, x[0]);
    EXPECT_EQ(2.0f, x[1]);

    // Equal candidates |1| and |-1|: the upper row stays the pivot row, so
    // the eliminated matrix keeps row 0 = (1, 2).
    double B[] = {1, 2, -1, 3};
    double y[] = {5, 0};
    // Adding row 0 to row 1 leaves (0, 5) with right side 5, so y[1] = 1 and y[0] = 5 - 2 * 1 = 3.
    SolveLinearSystem(2, B, y);
    EXPECT_EQ(2.0, B[1]);
    EXPECT_DOUBLE_EQ(3.0, y[0]);
    EXPECT_DOUBLE_EQ(1.0, y[1]);

    double M[] = {2, 1, -1, -3, -1, 2, -2, 1, 2};
    double b[] = {8, -11, -3};
    SolveLinearSystem(3, M, b);
    EXPECT_NEAR(2.0, b[0], 1e-12);
    EXPECT_NEAR(3.0, b[1], 1e-12);
    EXPECT_NEAR(-1.0, b[2], 1e-12);

    float singular[] = {1, 2, 2, 4};
    float z[] = {1, 1};
    // With the pivot 2 from the lower row, the other row becomes (0, 0) with right side 0.5.
    // Dividing 0.5 by 0 is not finite, and that is how a caller can notice a singular matrix.
    SolveLinearSystem(2, singular, z);
    EXPECT_FALSE(std::isfinite(z[0]) && std::isfinite(z[1]));
    SolveLinearSystem(0, singular, z); // nothing to do
}

TEST(DenseNumericsSolve, InverseLeavesTheMatrixAndGivesTheIdentity)
{
    const double A[] = {4, 7, 2, 3, 6, 1, 2, 5, 3};
    const std::array<double, 9> original = std::to_array(A);
    double inv[9];
    InvertMatrix(A, inv, 3);
    EXPECT_EQ(original, std::to_array(A));
    double product[9];
    // The determinant is 9, so the inverse holds ninths such as 13/9, which binary fractions can't
    // hold exactly; hence the tolerance.
    MultiplyMatrices(A, inv, product, 3, 3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(r == c ? 1.0 : 0.0, product[r * 3 + c], 1e-12) << r << ", " << c;
}

TEST(DenseNumericsJacobi, EigenvaluesFollowTheDiagonal)
{
    const float D[] = {3, 0, 0, 0, -1, 0, 0, 0, 2};
    float e[3];
    JacobiEigenvalues(3, D, e, 100, 0.001f);
    // Eigenvalues come back in diagonal order, unsorted: -1 stays in the middle.
    EXPECT_EQ((std::array<float, 3>{3, -1, 2}), std::to_array(e));
    // Nothing off the diagonal ends the search even without a tolerance.
    JacobiEigenvalues(3, D, e, 100, 0.0f);
    EXPECT_EQ((std::array<float, 3>{3, -1, 2}), std::to_array(e));

    // Equal diagonal elements: one rotation by 45 degrees does it.
    const float A[] = {2, 1, 0, 1, 2, 0, 0, 0, 5};
    // The block (2, 1; 1, 2) has the eigenvalues 2 - 1 and 2 + 1. The limit of one step shows that
    // a single rotation is enough.
    JacobiEigenvalues(3, A, e, 1, 0.001f);
    EXPECT_NEAR(1.0f, e[0], 1e-6);
    EXPECT_NEAR(3.0f, e[1], 1e-6);
    EXPECT_NEAR(5.0f, e[2], 1e-6);
    JacobiEigenvalues(3, A, e, 0, 0.001f); // no step allowed: the diagonal as it is
    EXPECT_EQ((std::array<float, 3>{2, 2, 5}), std::to_array(e));

    double Ad[] = {2, 1, 0, 1, 2, 0, 0, 0, 5};
    double ed[3];
    // Unlike the float calls, which take a const matrix, this one works in the caller's array, so
    // Ad no longer holds the input afterwards.
    JacobiEigenvalues(3, Ad, ed, 1, 1e-9);
    EXPECT_NEAR(1.0, ed[0], 1e-15);
    EXPECT_NEAR(3.0, ed[1], 1e-15);
    EXPECT_NEAR(0.0, Ad[1], 1e-15); // rotated in place
}

TEST(DenseNumericsJacobi, ConvergesOnAGeneralSymmetricMatrix)
{
    // Q diag(1, 2, 7) Q^T with an orthogonal Q.
    const double c = std::cos(0.4), s = std::sin(0.4), c2 = std::cos(1.1), s2 = std::sin(1.1);
    const double Q[] = {c, -s * c2, s * s2, s, c * c2, -c * s2, 0, s2, c2};
    const double L[] = {1, 0, 0, 0, 2, 0, 0, 0, 7};
    double QL[9], QT[9], M[9];
    MultiplyMatrices(Q, L, QL, 3, 3, 3);
    TransposeMatrix(Q, QT, 3, 3);
    MultiplyMatrices(QL, QT, M, 3, 3, 3);
    // This copy must be made before the double run below, which rotates M in place.
    float Mf[9];
    for (int i = 0; i < 9; ++i)
        Mf[i] = static_cast<float>(M[i]);

    float e[3];
    JacobiEigenvalues(3, Mf, e, 1000, 1e-7f);
    // The order depends on where the rotations leave each value on the diagonal, so sorting comes
    // before comparing.
    std::sort(e, e + 3);
    EXPECT_NEAR(1.0f, e[0], 1e-5);
    EXPECT_NEAR(2.0f, e[1], 1e-5);
    EXPECT_NEAR(7.0f, e[2], 1e-5);

    double ed[3];
    JacobiEigenvalues(3, M, ed, 1000, 1e-13);
    std::sort(ed, ed + 3);
    EXPECT_NEAR(1.0, ed[0], 1e-12);
    EXPECT_NEAR(2.0, ed[1], 1e-12);
    EXPECT_NEAR(7.0, ed[2], 1e-12);
}

} // namespace
