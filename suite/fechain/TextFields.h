#pragma once
// The comma-separated fields of a text model line, each without its
// surrounding blanks; an empty field stays as an empty text.
#include <string>
#include <vector>

inline std::vector<std::string> SplitTextFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        const std::string f = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t a = f.find_first_not_of(" \t\r");
        const std::size_t b = f.find_last_not_of(" \t\r");
        fields.push_back(a == std::string::npos ? std::string() : f.substr(a, b - a + 1));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}
