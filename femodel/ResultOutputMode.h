#pragma once
// The record of solver table 5, which tells the FE solver chain which
// results to write; every model embeds one.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CResultCombination {
public:
    CResultCombination() = default;
    explicit CResultCombination(int n) : numbers(static_cast<std::size_t>(n), 0), factors(static_cast<std::size_t>(n), 0.0f) {}
    int GetCount() const { return static_cast<int>(numbers.size()); }

    std::vector<std::int32_t> numbers;
    std::vector<float> factors;
};

class CResultOutputMode {
public:
    CResultOutputMode() = default;
    CResultOutputMode(const CResultOutputMode&) = default;
    CResultOutputMode& operator=(const CResultOutputMode&) = default;

    // The six words, the four trailing words, the combinations and, from
    // 200909 on, the two number lists.
    void Write(std::FILE* stream, int version) const;
    // The same order; false on a read error, the record then unchanged.
    bool Read(std::FILE* stream, int version);
    // The table 5 line, the lists its switches ask for and the combinations.
    void WriteTable5(std::FILE* stream, bool withCaptions) const;
    // Creates the file and writes the table into it; false when it cannot
    // be created or a write fails, so the run does not go on without it.
    bool WriteTable5File(const std::string& path, bool withCaptions) const;
    // KDSP, MAXD, KSTR, MAXS and copies of both number lists.
    void AssignModes(const CResultOutputMode& other);

    std::int32_t KDSP = 0;
    std::int32_t MAXD = 0;
    std::int32_t NCOM = 0;
    std::int32_t KSTR = 10;
    std::int32_t MAXS = 0;
    std::int32_t NPST = 0;
    std::vector<std::int32_t> nodeList;  // follows the line when KDSP is 1
    std::vector<std::int32_t> valueList; // follows when KSTR is 11
    std::vector<CResultCombination> combinations; // NCB of them
    std::int32_t KSOL = 10;
    std::int32_t KGR = 100;
    std::int32_t KINM = 101;
    std::int32_t reserve = 0;
};
