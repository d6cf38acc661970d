#pragma once
// Tests of typed and stored numbers against a lower and an upper bound.
// None of them throws: each answers whether the number passes and, on failure,
// puts a CP1251 message into the caller's string (nothing is written on success).
//
// Bound kinds of the range tests and the text validation, per side:
//   0 no bound, 1 inclusive, 2 strict.
// Bound kinds of ValidateParameter, per side:
//   0 strict, 1 inclusive, 2 no bound.
// Parsing is the same in every locale: '.' is the decimal point.
#include <cfloat>
#include <cstdint>
#include <string>

// Marks a stored real that was never given (the smallest normal float).
inline constexpr float ParameterNotGiven = FLT_MIN;

bool CheckIntRange(int32_t value, int32_t low, int32_t high, int lowKind, int highKind, std::string* message);
bool CheckRealRange(float value, float low, float high, int lowKind, int highKind, std::string* message);

// The text must hold one number alone, blanks around it allowed. The number read
// is stored even when trailing characters make the text fail.
bool ParseIntText(const char* text, int32_t& value, std::string* message);
bool ParseRealText(const char* text, float& value, std::string* message);

// As the parsers, then the range test; value is written only when the text is valid and in range.
bool ParseIntInRange(const char* text, int32_t low, int32_t high, int lowKind, int highKind,
                     std::string* message, int32_t* value);
bool ParseRealInRange(const char* text, float low, float high, int lowKind, int highKind,
                      std::string* message, float* value);

// Messages name the value; the caller converts the text itself once it is valid.
// ValidateIntText reads a leading number and ignores what follows it.
bool ValidateRealText(std::string* message, const char* name, const char* text, float low, float high,
                      int lowKind, int highKind);
bool ValidateIntText(std::string* message, const char* name, const char* text, int32_t low, int32_t high,
                     int lowKind, int highKind);

// For model checks: a lower-case message to follow "[Ошибка] ...".
bool ValidateParameter(std::string& message, const char* name, float value, float low, float high,
                       int lowKind, int highKind);
