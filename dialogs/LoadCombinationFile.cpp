/*
 * Converts load combination coefficients between floats, cell texts and blank-separated file
 * lines, and moves whole tables of them to and from disk. Writing formats each row with
 * CombinationFileLine; reading splits each line into tokens, checks each with ParseCoefficient and
 * keeps the text CoefficientText gives for it. Paths go through Cp1251ToUtf8 for opening, while
 * error messages quote them as given.
 */
#include "LoadCombinationFile.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Cp1251.h"
#include "NumberFields.h"

bool ParseCoefficient(const std::string& text, double& value)
{
    std::string number;
    // Blanks and tabs are dropped inside the number too, so "1 000,5" is read as 1000.5.
    for (char c : text)
        if (c != ' ' && c != '\t')
            number += c == ',' ? '.' : c;
    if (number.empty())
        return false;
    // std::from_chars takes a leading minus but no plus, so a plus is stepped over here.
    const char* first = number.c_str();
    if (*first == '+')
        ++first;
    const char* last = number.c_str() + number.size();
    const auto [end, code] = std::from_chars(first, last, value);
    // The whole text must be used up: "1.5x" gives false, although value already holds 1.5 by
    // then.
    return code == std::errc() && end == last;
}

std::string CoefficientText(double value)
{
    // "%G" where its six digits give the float back, else all the digits
    // a float needs, so that a cell never rounds a coefficient away.
    const float exact = static_cast<float>(value);
    char text[64];
    std::snprintf(text, sizeof text, "%G", static_cast<double>(exact));
    double back = 0.0;
    // 0.1 passes as "0.1"; 1234567 becomes "1.23457E+06", reads back as 1234570 and is therefore
    // printed again as "1234567".
    if (!ParseCoefficient(text, back) || static_cast<float>(back) != exact)
        std::snprintf(text, sizeof text, "%.9G", static_cast<double>(exact));
    return text;
}

std::string CombinationFileLine(const std::vector<float>& values)
{
    std::string line;
    for (float value : values) {
        std::string field = FixedFieldText(15, 6, value);
        // An asterisk is taken as the sign that the value did not fit the fixed field.
        if (field.find('*') != std::string::npos)
            field = ExpEFieldText(15, 8, value);
        line += ' ';
        line += field;
    }
    return line;
}

bool WriteCombinationFile(const std::string& path, const std::vector<std::vector<float>>& rows, std::string& error)
{
    std::ofstream file(std::filesystem::path(Cp1251ToUtf8(path)), std::ios::binary | std::ios::trunc);
    if (file) {
        for (const std::vector<float>& row : rows)
            file << CombinationFileLine(row) << "\r\n";
        // Flushing here lets a late write failure show in the stream state tested next.
        file.flush();
    }
    if (!file) {
        error = "Не удалось записать файл \"" + path + "\"";
        return false;
    }
    return true;
}

bool ReadCombinationFile(const std::string& path, int variantCount, std::vector<std::vector<std::string>>& rows,
                         std::string& error)
{
    std::ifstream file(std::filesystem::path(Cp1251ToUtf8(path)), std::ios::binary);
    if (!file) {
        error = "Не удалось открыть файл \"" + path + "\"";
        return false;
    }
    // Rows are collected apart, so a bad token on a later line leaves the caller's rows untouched.
    std::vector<std::vector<std::string>> read;
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        std::vector<std::string> cells;
        std::size_t at = 0;
        while (true) {
            // The binary stream keeps the "\r" of a line end, so it counts as a separator.
            at = line.find_first_not_of(" \t\r", at);
            if (at == std::string::npos)
                break;
            const std::size_t end = line.find_first_of(" \t\r", at);
            const std::string token = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end;
            double value = 0.0;
            if (!ParseCoefficient(token, value)) {
                error = "Файл \"" + path + "\", строка " + std::to_string(number) + ": \"" + token +
                        "\" не является числом";
                return false;
            }
            // Tokens beyond variantCount are dropped only after parsing, so a malformed one there
            // still fails the file.
            if (static_cast<int>(cells.size()) < variantCount)
                cells.push_back(CoefficientText(value));
            if (end == std::string::npos)
                break;
        }
        // A blank line still gives a row, one without cells.
        read.push_back(std::move(cells));
    }
    rows.insert(rows.end(), read.begin(), read.end());
    return true;
}
