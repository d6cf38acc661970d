/*
 * Evaluates an arithmetic text in one pass from left to right, keeping numbers, operators and open
 * brackets as strings on one stack. Multiplication and division are reduced as soon as their right
 * operand is complete, while sums wait for a closing bracket or the end of the text. ReduceStep
 * does each single operation and reports through its status whether the scan may go on.
 */
#include "ExpressionEvaluator.h"

#include <charconv>
#include <cstring>

#include "TextTools.h"

namespace {

const char* const BadBufferMessage = "Ошибка при чтении из буффера. Выражение задано некорректно!";
const char* const BadExpressionMessage = "Выражение задано некорректно!";
const char* const BracketsMessage = "Число открывающих скобок не равно числу закрывающих!";
const char* const BadCharMessage = "Недопустимый символ!";
const char* const DivisionMessage = "Деление на ноль!";

// A bracket opened right after a unary minus: its value is negated when it closes.
const char* const NegatedBracket = "-(";

bool IsBracket(const std::string& token)
{
    return token == "(" || token == NegatedBracket;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

void Fail(std::string* error, const char* message)
{
    if (error)
        *error = message;
}

// The whole text must be one number; the C locale's point whatever the user's locale.
bool ReadDouble(const std::string& text, double& value)
{
    // from_chars also reads exponents, which matters for intermediate values: 1000*1000 is put
    // back on the stack as "1e+06".
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto res = std::from_chars(text.data(), end, value);
    return res.ec == std::errc() && res.ptr == end;
}

// "%g" as the C locale writes it.
std::string GeneralText(double value)
{
    std::string text;
    FormatToString(text, "%g", value);
    return text;
}

// A unary minus negates what follows it: a leading sign is dropped, else one added.
std::string Negated(const std::string& number)
{
    // Working on the text keeps the digits as they are: "-3" becomes "3" and "2.50" becomes
    // "-2.50".
    if (!number.empty() && number[0] == '-')
        return number.substr(1);
    return "-" + number;
}

} // namespace

bool CTokenStack::Push(std::string text)
{
    if (m_Items.size() >= m_Capacity)
        return false;
    m_Items.push_back(std::move(text));
    return true;
}

// The stack must not be empty; callers test Count first.
std::string CTokenStack::Pop()
{
    std::string top = std::move(m_Items.back());
    m_Items.pop_back();
    return top;
}

// Stops in front of an operator, a closing bracket or the terminator. A second point, a letter, a
// blank or an opening bracket makes the literal malformed, so "1.2.3", "1e5" and "2(3)" are all
// refused.
std::string ReadNumberToken(const char* text)
{
    std::string literal;
    bool point = false;
    for (const char* p = text;; ++p) {
        const char c = *p;
        if (IsDigit(c)) {
            literal.push_back(c);
        } else if (c == '.') {
            if (literal.empty() || point)
                return {};
            point = true;
            literal.push_back(c);
        } else if (c == ')' || c == '*' || c == '+' || c == '-' || c == '/' || c == '\0') {
            return literal;
        } else {
            return {};
        }
    }
}

int ReduceStep(CTokenStack& stack, int& status, std::string* error)
{
    // Error is assumed until a step succeeds. A failed step may already have taken tokens off the
    // stack, so the evaluation cannot continue after status 2.
    status = 2;
    if (stack.Count() < 2) {
        Fail(error, BadBufferMessage);
        return 0;
    }
    std::string a = stack.Pop();
    std::string b = stack.Pop();
    // A value directly above a bracket means the bracket's content is fully reduced. The answer 0
    // with status 1 ends the caller's loop at this bracket, so that nothing outside it is reduced
    // yet.
    if (IsBracket(b)) {
        stack.Push(b == NegatedBracket ? Negated(a) : a);
        status = 1;
        return 0;
    }
    stack.Push(std::move(b));
    stack.Push(std::move(a));
    if (stack.Count() < 3) {
        Fail(error, BadBufferMessage);
        return 0;
    }
    const std::string r = stack.Pop();
    const std::string op = stack.Pop();
    std::string l = stack.Pop();
    // Reductions run from the top, so a "-" under the left operand is folded
    // into it: a - b + c becomes a + (-b + c).
    if (stack.Count() > 0) {
        // For 8-3+2 the top step sees 3+2 with "-" below: it computes -3+2 = -1 and leaves 8 + -1,
        // which gives 7. Without the fold the result would be 8-5 = 3. Any other token, such as an
        // open bracket, goes back unchanged.
        std::string c = stack.Pop();
        if (c == "-") {
            l = Negated(l);
            c = "+";
        }
        stack.Push(std::move(c));
    }
    double lv = 0, rv = 0;
    if (!ReadDouble(l, lv) || !ReadDouble(r, rv) || op.size() != 1) {
        Fail(error, BadBufferMessage);
        return 0;
    }
    double value = 0;
    switch (op[0]) {
    case '*': value = lv * rv; break;
    case '+': value = lv + rv; break;
    case '-': value = lv - rv; break;
    case '/':
        if (rv == 0.0) {
            Fail(error, DivisionMessage);
            return 0;
        }
        value = lv / rv;
        break;
    default: Fail(error, BadBufferMessage); return 0;
    }
    // The rounding carries on into later steps: 1/3*3 becomes 0.333333*3 and ends as 0.999999.
    stack.Push(GeneralText(value));
    status = 0;
    return 1;
}

bool EvaluateExpression(const std::string& expression, std::string& result, std::string* error)
{
    const char* text = expression.c_str();
    // Each token takes at least one character and a reduction never leaves more tokens than it
    // found, so the results of Push need no test.
    CTokenStack stack(expression.size());
    int depth = 0;
    // Set between a "*" or "/" and its right operand; negate holds a unary minus until the number
    // or bracket it belongs to arrives.
    bool pending = false;
    bool negate = false;
    int status = 0;

    for (std::size_t i = 0; i < expression.size();) {
        const char c = text[i];
        if (c == '(') {
            ++depth;
            // The right operand is now the whole bracket, so the first number inside must not
            // trigger the reduction. The closing bracket does it instead.
            pending = false;
            stack.Push(negate ? NegatedBracket : "(");
            negate = false;
            ++i;
        } else if (c == '+') {
            stack.Push("+");
            ++i;
        } else if (c == '*' || c == '/') {
            stack.Push(std::string(1, c));
            pending = true;
            ++i;
        } else if (c == '-') {
            // A minus is unary only at the start or right after an open bracket, and two of them
            // cancel out. Elsewhere it is an operator, so 2*(-3) evaluates but 2*-3 fails when the
            // step meets "*" as a left operand.
            if (stack.Count() == 0 || IsBracket(stack.Top()))
                negate = !negate;
            else
                stack.Push("-");
            ++i;
        } else if (IsDigit(c)) {
            std::string literal = ReadNumberToken(text + i);
            if (literal.empty()) {
                Fail(error, BadExpressionMessage);
                return false;
            }
            i += literal.size();
            stack.Push(negate ? Negated(literal) : literal);
            negate = false;
            if (pending) {
                pending = false;
                // In 2+3*4 this reduces 3*4 at once and leaves 2+12 for the end, which gives
                // multiplication its precedence.
                if (!ReduceStep(stack, status, error))
                    return false;
            }
        } else if (c == ')') {
            if (depth == 0) {
                Fail(error, BracketsMessage);
                return false;
            }
            // Reduces the content down to the matching bracket and removes that bracket. The loop
            // ends both then and on an error; only the status tells them apart.
            while (stack.Count() > 1 && ReduceStep(stack, status, error)) {
            }
            if (status == 2)
                return false;
            --depth;
            // The bracket may have been the right operand of a product or quotient: in 2*(3+1) the
            // stack now holds 2, "*" and 4, and becomes 8.
            if (stack.Count() >= 2 && (stack.Under() == "*" || stack.Under() == "/")) {
                ReduceStep(stack, status, error);
                if (status == 2)
                    return false;
            }
            ++i;
        } else {
            Fail(error, BadCharMessage);
            return false;
        }
    }
    if (depth > 0) {
        Fail(error, BracketsMessage);
        return false;
    }
    while (stack.Count() > 1 && ReduceStep(stack, status, error)) {
    }
    if (status == 2)
        return false;
    // Nothing left (an empty text, a lone minus) has no value.
    double value = 0;
    if (stack.Count() == 0 || !ReadDouble(stack.Top(), value)) {
        Fail(error, BadExpressionMessage);
        return false;
    }
    // A lone number comes back as it was typed, because "%g" is applied only to the results of
    // operations.
    result = stack.Pop();
    return true;
}

int EvaluateExpression(const char* expression, char* result, char* error)
{
    std::string value, message;
    bool ok = expression && EvaluateExpression(std::string(expression), value, &message);
    // The text and its terminator must fit the caller's buffer; a longer value counts as a failure
    // and leaves result untouched.
    if (ok && value.size() >= ExpressionResultSize) {
        ok = false;
        message = BadExpressionMessage;
    }
    if (!ok) {
        if (error) {
            // Longer messages are cut to leave room for the terminator. A null expression fails
            // with an empty message.
            const std::size_t n = std::min(message.size(), ExpressionErrorSize - 1);
            std::memcpy(error, message.data(), n);
            error[n] = '\0';
        }
        return 0;
    }
    std::memcpy(result, value.c_str(), value.size() + 1);
    return 1;
}
