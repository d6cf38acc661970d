#pragma once
// Six values of a node, one per degree of freedom (UX, UY, UZ, ROTX, ROTY,
// ROTZ; forces FX..MZ). FLT_MAX marks a free DOF in constraint and support
// records; elsewhere 0 and FLT_MAX both mean the DOF carries nothing.
#include <cfloat>
#include <cstdio>

class CGridNode;

class CNodeDofValues {
public:
    CNodeDofValues(CGridNode* node, float initial);

    // Index 1..6; false outside.
    bool SetValue(int index, float value);
    bool FreeValue(int index);
    bool AllFree() const;
    // Index 0..5: neither FLT_MAX nor 0.
    bool HasValue(int index) const;
    bool Differs(const float other[6]) const;
    // Six characters "0"/"1" and a terminating zero, for 6, 3 or 1 DOF.
    void BuildConstraintMask(int dofCount, char mask[7]) const;

    void WriteBinary(std::FILE* stream) const;
    bool ReadBinary(std::FILE* stream);

    CGridNode* node;
    float values[6];
};
