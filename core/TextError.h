#pragma once
// The one exception type of the program: carries a CP1251 text, as the model
// and file code throws it; catch sites show or log it through the edge helpers.
#include <exception>
#include <new>
#include <stdexcept>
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

// Runs a reader of outside bytes. An allocation that a count slipping past
// the checks makes fail is a refusal of the bytes like any other, thrown as
// a CTextError rather than left to abort the program.
template <class Read>
decltype(auto) ReadOutsideBytes(Read&& read)
{
    try {
        return read();
    } catch (const std::bad_alloc&) {
        ThrowText("Недостаточно памяти: неверная длина в файле");
    } catch (const std::length_error&) {
        ThrowText("Неверная длина в файле");
    }
}
