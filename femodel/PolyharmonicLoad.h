#pragma once
// Polyharmonic loads: the model's named lists of harmonics, and the node's
// reference to one of them with three factors.
#include <cstdint>
#include <cstdio>

#include "RingList.h"

class CGridNode;

struct CHarmonic {
    float values[3] = {0.0f, 0.0f, 0.0f};
};

class CPolyharmonicLoad {
public:
    CPolyharmonicLoad() = default;
    CPolyharmonicLoad(const CPolyharmonicLoad&) = delete;
    CPolyharmonicLoad& operator=(const CPolyharmonicLoad&) = delete;
    ~CPolyharmonicLoad();

    void ClearHarmonics();

    char* name = nullptr; // owned
    CRingList<CHarmonic> harmonics; // owns its items
};

class CNodePolyharmonicLoad {
public:
    explicit CNodePolyharmonicLoad(CGridNode* node) : node(node) {}

    // Kind, load number, three factors.
    void WriteBinary(std::FILE* stream) const;
    bool ReadBinary(std::FILE* stream);

    CGridNode* node;
    std::int32_t kind = 0;
    std::int32_t loadNumber = -1;
    float factors[3] = {0.0f, 0.0f, 1.0f};
};
