/*
 * Cuts 2x2 corners out of matrix types the header only forward-declares.
 */
#include "Matrix2x2.h"

#include "Matrix3x3.h"
#include "Matrix4x4.h"

CMatrix2x2::CMatrix2x2(const CMatrix3x3& a) : m{a(0, 0), a(0, 1), a(1, 0), a(1, 1)} {}

CMatrix2x2::CMatrix2x2(const CMatrix4x4& a) : m{a(0, 0), a(0, 1), a(1, 0), a(1, 1)} {}
