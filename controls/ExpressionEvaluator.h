#pragma once
// Turns a small arithmetic text (four operations, brackets, unary minus,
// decimal numbers with a point) into the text of its value. Works on texts:
// every intermediate value is written with "%g" before it is used again, so
// precision is six significant digits after each operation.
#include <cstddef>
#include <string>
#include <vector>

inline constexpr std::size_t ExpressionResultSize = 80; // with the terminator
inline constexpr std::size_t ExpressionErrorSize = 60;

// Token strings of one evaluation; the capacity is fixed at creation and a
// push beyond it is refused (the scan never needs more than its length).
class CTokenStack {
public:
    explicit CTokenStack(std::size_t capacity) : m_Capacity(capacity) { m_Items.reserve(capacity); }
    bool Push(std::string text);
    std::string Pop();
    int Count() const { return static_cast<int>(m_Items.size()); }
    const std::string& Top() const { return m_Items.back(); }
    const std::string& Under() const { return m_Items[m_Items.size() - 2]; }

private:
    std::size_t m_Capacity;
    std::vector<std::string> m_Items;
};

// 1 with the value's text in result (ExpressionResultSize bytes); 0 with the
// message in error (ExpressionErrorSize bytes) when error is not null.
int EvaluateExpression(const char* expression, char* result, char* error);
// The same on strings; the text is left alone on failure.
bool EvaluateExpression(const std::string& expression, std::string& result, std::string* error = nullptr);

// The number literal starting at text (a digit), or "" when it is malformed.
std::string ReadNumberToken(const char* text);

// One operation off the top of the stack. Status 0: done (answers 1);
// 1: the value under the top was an open bracket, now removed; 2: error.
int ReduceStep(CTokenStack& stack, int& status, std::string* error);
