#pragma once
// The result record of one point of an element: position and axes (the part
// that is stored), the tensor and the quantities built from it.
#include <cstdint>
#include <cstdio>

class CPointResult {
public:
    CPointResult() { InitPointResultFields(); }

    void ResetMaximum();
    void ClearTensor();

    // Position and axes, 48 bytes; the reader answers false on a short read.
    void WriteBinary(std::FILE* stream) const;
    bool ReadBinary(std::FILE* stream);

    std::int32_t transient;
    float position[3];
    float axes[9];
    float tensor[6];
    float accumulated;
    float maximum;
    char signs[6];

private:
    void InitPointResultFields();
    friend void InitPointResult(CPointResult& record);
};

// Every number 0, the sign text six "+".
void InitPointResult(CPointResult& record);
