/*
 * Compares two CP1251 texts byte for byte and converts them to UTF-8 only to build the failure
 * message, so the conversion can't affect the outcome.
 */
#pragma once
// Test helpers that show CP1251 texts readably when an expectation fails.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Cp1251.h"

// Has the shape gtest's predicate-format macros need: the source text of both arguments first,
// then their values, in the same order.
inline testing::AssertionResult Cp1251Equal(const char* expectedExpr, const char* actualExpr,
                                            std::string_view expected, std::string_view actual)
{
    // The views carry their length, so a difference in length or in trailing spaces also counts as
    // unequal.
    if (expected == actual)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actualExpr << " is \"" << Cp1251ToUtf8(actual) << "\", expected "
                                       << expectedExpr << " = \"" << Cp1251ToUtf8(expected) << "\"";
}

// EXPECT_TEXT_EQ("ожидаемый", actual): both sides are CP1251 strings.
#define EXPECT_TEXT_EQ(expected, actual) EXPECT_PRED_FORMAT2(Cp1251Equal, expected, actual)
// A failure here returns from the calling function, so it fits only functions returning void; the
// EXPECT form carries on.
#define ASSERT_TEXT_EQ(expected, actual) ASSERT_PRED_FORMAT2(Cp1251Equal, expected, actual)

// Expects the statement to throw CTextError carrying exactly the given text.
#define EXPECT_THROW_TEXT(statement, text)                                   \
    do {                                                                     \
        bool thrown_ = false;                                                \
        try {                                                                \
            statement;                                                       \
        } catch (const CTextError& e_) {                                     \
            thrown_ = true;                                                  \
            EXPECT_TEXT_EQ(text, e_.Text());                                 \
        }                                                                    \
        EXPECT_TRUE(thrown_) << "expected CTextError from " #statement;      \
    } while (0)
