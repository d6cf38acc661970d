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
    CHarmonic* AddHarmonic(float a, float b, float c);
    int GetHarmonicCount() const { return harmonics.GetCount(); }

    // The GARMONIC lines, numbered from 1; the name is not written.
    bool WriteTextRecords(std::FILE* stream) const;
    // Count, name length and characters, 12 bytes per harmonic.
    void WriteBinary(std::FILE* stream) const;
    // Releases after 200501 carry the name. A short read throws the text of
    // the block reader, as does a count the file cannot hold; nothing is
    // kept then.
    void ReadBinary(std::FILE* stream, int version);

    char* name = nullptr; // owned
    CRingList<CHarmonic> harmonics; // owns its items
};

class CNodePolyharmonicLoad {
public:
    explicit CNodePolyharmonicLoad(CGridNode* node) : node(node) {}

    // The AFFECT line; only kind 0 writes one.
    void WriteTextRecord(std::FILE* stream) const;
    // Kind, load number, three factors.
    void WriteBinary(std::FILE* stream) const;
    bool ReadBinary(std::FILE* stream);

    CGridNode* node;
    std::int32_t kind = 0;
    std::int32_t loadNumber = -1;
    float factors[3] = {0.0f, 0.0f, 1.0f};
};
