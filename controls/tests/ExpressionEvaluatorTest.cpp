/*
 * Runs arithmetic expressions through EvaluateExpression and compares the result as text, since
 * the evaluator hands back a string and not a number. Two tables drive the string form, one for
 * values and one for failure messages. The remaining tests call the form with caller-supplied
 * buffers and the two steps beneath it, number reading and stack reduction, directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Cp1251Assert.h"
#include "ExpressionEvaluator.h"

namespace {

struct ValueCase {
    const char* text;
    const char* value;
};

// Intermediate results carry six significant digits: 1/3 becomes 0.333333, and times 3 that gives
// 0.999999, not 1. A lone literal is returned as typed, so 007 and 5.50 keep their zeros. Equal
// operators group from the left: 8/4/2 is (8/4)/2 = 1.
const ValueCase ValueCases[] = {
    {"2+3*4", "14"},      {"2*3+4", "10"},       {"10-2*3", "4"},     {"5-3-1", "1"},
    {"8/4/2", "1"},       {"1-2-3*4", "-13"},    {"4*(2+3)+1", "21"}, {"8/(2+2)/2", "1"},
    {"5-(1-2)", "6"},     {"(-2)*3", "-6"},      {"-2-3", "-5"},      {"1/3*3", "0.999999"},
    {"1000000*10", "1e+07"}, {"7", "7"},         {"007", "007"},      {"5.50", "5.50"},
    {"5.", "5."},         {"2.5*(10-4)/3", "5"}, {"1/3", "0.333333"}, {"10-4", "6"},
    // A unary minus negates the whole value that follows, a bracket's included.
    {"-(2+3)", "-5"},     {"--5", "5"},          {"---5", "-5"},      {"-(2+3)*2", "-10"},
    {"(-(4))", "-4"},     {"-(-(1+1))", "2"},
    // A negative operand under a folded minus keeps one sign.
    {"1-(-2)+3", "6"},
};

TEST(ExpressionEvaluatorTest, ValidExpressionsGiveTheirValueText)
{
    for (const auto& c : ValueCases) {
        std::string value;
        std::string error;
        EXPECT_TRUE(EvaluateExpression(std::string(c.text), value, &error)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
    }
}

struct ErrorCase {
    const char* text;
    const char* message;
};

const char* const BadChar = "Недопустимый символ!";
const char* const BadExpr = "Выражение задано некорректно!";
const char* const BadBuffer = "Ошибка при чтении из буффера. Выражение задано некорректно!";
const char* const Brackets = "Число открывающих скобок не равно числу закрывающих!";
const char* const Division = "Деление на ноль!";

// Where a stray character stands decides the message. In "1+ 2" the space stands where a new token
// should begin, which gives BadChar; in "1 +2" it follows a digit and spoils the number, which
// gives BadExpr. A minus directly after * or / is refused, although "(-2)*3" is valid.
const ErrorCase ErrorCases[] = {
    {"1+ 2", BadChar}, {" 1", BadChar},   {"e5", BadChar},      {".5", BadChar},     {"1 +2", BadExpr},
    {"1,5", BadExpr},  {"1e5", BadExpr},  {"1.2.3", BadExpr},   {"2(3)", BadExpr},   {"()", BadExpr},
    {"", BadExpr},     {"-", BadExpr},    {"2*-3", BadBuffer},  {"10/-2", BadBuffer}, {"+5", BadBuffer},
    {"(2)3", BadBuffer}, {"2+", BadBuffer}, {"(2", Brackets},   {"2)", Brackets},    {"1/0", Division},
    {"1/(2-2)", Division},
};

TEST(ExpressionEvaluatorTest, InvalidExpressionsFailWithTheirMessage)
{
    for (const auto& c : ErrorCases) {
        std::string value = "unchanged";
        std::string error;
        EXPECT_FALSE(EvaluateExpression(std::string(c.text), value, &error)) << c.text;
        EXPECT_TEXT_EQ(c.message, error) << c.text;
        // A failed evaluation must leave the caller's value as it was.
        EXPECT_EQ("unchanged", value) << c.text;
    }
}

TEST(ExpressionEvaluatorTest, BufferFormKeepsWithinItsBuffers)
{
    char result[ExpressionResultSize];
    char error[ExpressionErrorSize];
    ASSERT_EQ(1, EvaluateExpression("(1+2)*3", result, error));
    EXPECT_STREQ("9", result);
    // The error buffer is optional; a null one still yields the plain 0 result.
    EXPECT_EQ(0, EvaluateExpression("1/0", result, nullptr));
    ASSERT_EQ(0, EvaluateExpression("2*-3", result, error));
    EXPECT_TEXT_EQ(BadBuffer, error);
    // Strictly less, because the terminating null needs a place too. BadBuffer is the longest of
    // the messages above.
    EXPECT_LT(std::strlen(BadBuffer), ExpressionErrorSize);

    // A literal longer than the result buffer is refused, not copied.
    const std::string longLiteral(100, '1');
    EXPECT_EQ(0, EvaluateExpression(longLiteral.c_str(), result, error));
    EXPECT_TEXT_EQ(BadExpr, error);
}

// A wrong character after the digits voids the whole token: "12a" gives an empty string, not "12".
TEST(ExpressionEvaluatorTest, NumberLiteralsEndOnlyAtOperatorsOrTheEnd)
{
    EXPECT_EQ("12.5", ReadNumberToken("12.5)"));
    EXPECT_EQ("3", ReadNumberToken("3*4"));
    EXPECT_EQ("5.", ReadNumberToken("5."));
    EXPECT_EQ("", ReadNumberToken("1.2.3"));
    EXPECT_EQ("", ReadNumberToken("12a"));
    EXPECT_EQ("", ReadNumberToken("1("));
}

TEST(ExpressionEvaluatorTest, ReduceStepReportsBracketAndError)
{
    CTokenStack stack(8);
    stack.Push("(");
    stack.Push("4");
    int status = -1;
    // Both calls return 0, so the status tells them apart: 1 for an opening bracket taken off, 2
    // for an error. The second call works on the lone "4" the first one left.
    EXPECT_EQ(0, ReduceStep(stack, status, nullptr));
    EXPECT_EQ(1, status);
    ASSERT_EQ(1, stack.Count());
    EXPECT_EQ("4", stack.Top());

    std::string error;
    EXPECT_EQ(0, ReduceStep(stack, status, &error));
    EXPECT_EQ(2, status);
    EXPECT_TEXT_EQ(BadBuffer, error);
}

} // namespace
