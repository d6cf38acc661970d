#pragma once
// One line of an element's block in the solvers' data file, as the block
// readers take it: trimmed, upper-cased, its first comma-separated token
// looked up in the data file's keyword table, then read token by token.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class TDatRecordLine {
public:
    // The next line that is neither empty nor a comment ('*'); false at the
    // end of the file. Lines are read whole; a record line longer than 999
    // characters is refused ("Строка длиннее 999 знаков").
    bool ReadNext(std::FILE* file);

    // Keyword code of the line (DK_NONE for an unknown keyword).
    std::int32_t GetKey() const { return Key; }
    const std::string& GetText() const { return Text; }

    // The next token; false (and an empty token) past the end of the line.
    bool NextToken(std::string& token);
    // The next token as a number, locale-independent, as the C conversions
    // read it (a leading number, 0 when there is none); the fallback when
    // the line has no more tokens.
    double NextReal(double fallback = 0.0);
    std::int32_t NextInt(std::int32_t fallback = 0);

    // For tests and callers that already hold a line.
    void SetText(const char* line);
    // The fields are read again from the one after the key.
    void RestartFields() { Position = FieldsStart; }

    // The same as a view into the line, valid until the line changes: the
    // block readers take a million numbers this way without a copy.
    bool NextField(std::string_view& field);

private:
    // Cuts, trims and upper-cases the source into Text and finds the key.
    void Prepare(std::string_view source);

    std::string Text;
    int Position = 0;
    int FieldsStart = 0;
    std::int32_t Key = 0;
};

// The C conversions' reading of a token, independent of the locale.
double ParseDatReal(std::string_view token);
std::int32_t ParseDatInt(std::string_view token);
