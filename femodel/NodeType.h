#pragma once
// Node type: the DOF count and solver code digits of the nodes that refer to
// it, and a local frame written to the solver when digit 5 is set.
#include <cstdint>
#include <cstdio>

#include "StdObject.h"

class CGridModel;

class CNodeType : public CStdObject {
public:
    explicit CNodeType(CGridModel* model = nullptr);

    CNodeType* CreateNew() const override;
    // Number and digits copied; no owner, default frame.
    CNodeType* Clone() const override;

    // The five digits read as one decimal number (62000 by default).
    std::int32_t GetTypeCode() const;
    std::int32_t GetDofCount() const { return digits[0]; }

    void WriteBinary(std::FILE* stream, int version) const;
    bool ReadBinary(std::FILE* stream, int version);
    // The table 2 block: code line, frame rows, then every node of this type.
    void WriteSolverBlock(std::FILE* stream) const;

    CGridModel* owner;
    std::int32_t typeNumber = 0;
    std::int32_t digits[5] = {6, 2, 0, 0, 0};
    float frame[12] = {1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0};
};
