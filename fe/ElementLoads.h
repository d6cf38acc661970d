#pragma once
// The loads of one element in one load variant: face pressures, nodal face
// pressures (lists in insertion order) and an optional temperature pair.
#include <cstdint>
#include <cstdio>

#include "RingList.h"

class CBaseFE;

class CFacePressure {
public:
    float value = 0.0f;
    std::int32_t face = 0; // 1-based
    std::int32_t flag = 1;
};

class CNodalFacePressure {
public:
    explicit CNodalFacePressure(CBaseFE* owner) : owner(owner) {}
    CBaseFE* owner;
    float values[8] = {};
    std::int32_t face = 0;
    std::int32_t flag = 1;
};

class CElementLoadSet {
public:
    CElementLoadSet(CBaseFE* owner, std::int32_t variant) : owner(owner), variant(variant) {}
    CElementLoadSet(const CElementLoadSet&) = delete;
    CElementLoadSet& operator=(const CElementLoadSet&) = delete;
    ~CElementLoadSet();

    // Variant number, tagged records (1 face pressure, 2 temperature, 4 nodal
    // face pressure), tag 0. Unknown tags carry no data; short reads throw.
    void Write(std::FILE* stream) const;
    void Read(std::FILE* stream);

    CBaseFE* owner;
    std::int32_t variant;
    CRingList<CFacePressure> facePressures;            // owned
    CRingList<CNodalFacePressure> nodalFacePressures;  // owned
    float* temperature = nullptr;                       // two values, owned
};
