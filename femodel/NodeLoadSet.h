#pragma once
// The loads of one node in one load variant: a temperature, a pressure and
// an initial stress, each optional and owned by the set.
#include <cstdint>
#include <cstdio>

class CGridNode;

class CNodeTemperature {
public:
    explicit CNodeTemperature(CGridNode* node = nullptr) : node(node) {}
    CGridNode* node;
    double value = 0.0;
    std::int32_t word = 0;
};

class CNodePressure {
public:
    explicit CNodePressure(CGridNode* node = nullptr) : node(node) {}
    CGridNode* node;
    double value = 0.0;
    std::int32_t word = 0; // printed before the node number in the load line
};

class CNodeInitialStress {
public:
    explicit CNodeInitialStress(CGridNode* node = nullptr) : node(node) {}

    // 3, 10, 20, 30 or 40 for code index 2..6, else 1; negated by the sign flag.
    std::int32_t GetCode() const;
    void SetCode(std::int32_t code);
    // The sign flag set and the first two stress values zero.
    bool IsEmpty() const { return signFlag == 1 && values[0] == 0.0 && values[1] == 0.0; }

    CGridNode* node;
    std::int32_t kind = 0;
    double values[3] = {0.0, 0.0, 0.0};
    std::int32_t codeIndex = 0;
    std::int32_t signFlag = 0;
};

class CNodeLoadSet {
public:
    CNodeLoadSet(CGridNode* node, std::int32_t variant) : node(node), variant(variant) {}
    CNodeLoadSet(const CNodeLoadSet&) = delete;
    CNodeLoadSet& operator=(const CNodeLoadSet&) = delete;
    ~CNodeLoadSet();

    // Variant number, tagged records, then tag 0.
    void Write(std::FILE* stream, int version) const;
    // Reads until tag 0; a short read throws.
    bool Read(std::FILE* stream, int version);

    CGridNode* node;
    std::int32_t variant;
    CNodeTemperature* temperature = nullptr;
    CNodePressure* pressure = nullptr;
    CNodeInitialStress* stress = nullptr;
};
