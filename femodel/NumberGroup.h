#pragma once
// Numbered lists of node numbers that the mesh builders collect for the
// solver's node renumbering; a renumber group is keyed by a node number.
#include <cstdint>
#include <cstdio>

#include "RingList.h"

class CNumberGroup {
public:
    CNumberGroup() = default;
    CNumberGroup(const CNumberGroup&) = delete;
    CNumberGroup& operator=(const CNumberGroup&) = delete;
    virtual ~CNumberGroup();

    // Count, then each number; reading appends, a short read throws.
    virtual void WriteBinary(std::FILE* stream) const;
    virtual void ReadBinary(std::FILE* stream);

    void AddNumber(std::int32_t number);
    int GetCount() const { return numbers.GetCount(); }

    float unused = 0.0f;
    CRingList<std::int32_t> numbers; // owns its items
};

class CRenumberGroup : public CNumberGroup {
public:
    explicit CRenumberGroup(std::int32_t key = 0) : key(key) {}

    // " %4d" each, sixteen to a line.
    void WriteNumbers(std::FILE* stream) const;

    std::int32_t key;
};
