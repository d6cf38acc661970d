#pragma once
// The one exception type of the program: carries a CP1251 text, as the model
// and file code throws it; catch sites show or log it through the edge helpers.
#include <exception>
#include <string>

class CTextError : public std::exception {
public:
    explicit CTextError(std::string text) : m_Text(std::move(text)) {}
    const char* what() const noexcept override { return m_Text.c_str(); }
    const std::string& Text() const noexcept { return m_Text; }

private:
    std::string m_Text;
};

[[noreturn]] void ThrowText(const char* text);
[[noreturn]] void ThrowText(const std::string& text);
