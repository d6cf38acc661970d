#pragma once
// std::from_chars for the decimals of the solvers' files, with a short way
// for the plain ones: digits, a point, an exponent. Each answer, stop and
// error are those of std::from_chars (general format): a number of at most
// 19 digits whose digits without their trailing zeros and whose power of ten
// a double (float) holds exactly comes out of one rounded multiplication or
// division, which is the correctly rounded value; anything else is left to
// the library.
#include <charconv>

std::from_chars_result ReadDecimal(const char* first, const char* last, double& value);
std::from_chars_result ReadDecimal(const char* first, const char* last, float& value);
