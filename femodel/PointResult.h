#pragma once
// The result record of one point of an element: position and axes (the part
// that is stored), the tensor (xx, yy, zz, xy, xz, yz; engineering shears for
// strains) and the quantities built from it.
#include <cstdint>
#include <cstdio>

class CBaseFE;
class CShowFE;

class CPointResult {
public:
    CPointResult() { InitPointResultFields(); }

    void ResetMaximum();
    void ClearTensor();

    // Position and axes, 48 bytes; the reader answers false on a short read.
    void WriteBinary(std::FILE* stream) const;
    bool ReadBinary(std::FILE* stream);

    // The tensor turned between the element's local axes at the point, the
    // global axes and the point's own axes.
    void LocalToGlobal(const CShowFE& axes, bool strain);
    void GlobalToLocal(const CShowFE& axes, bool strain);
    void ToPointAxes(bool strain);
    void LocalToPointAxes(const CShowFE& axes, bool strain);

    // Adds the quantity of a result code to the accumulated value.
    void AddQuantity(int code, const CBaseFE* element);
    // Von Mises for 77, the largest principal difference for 76; 0 otherwise.
    float GetEquivalentStress(int code) const;
    // (1 - w) Tresca + w von Mises into the accumulated value.
    void BlendTrescaMises(float w);
    // P1 >= P2 >= P3; zeros for a zero tensor.
    void GetPrincipalValues(float* out, bool strain) const;
    // The element's node number nearest to the point.
    std::int32_t FindNearestNode(const CBaseFE& element, bool flag) const;

    std::int32_t transient;
    float position[3];
    float axes[9];
    float tensor[6];
    float accumulated;
    float maximum;
    char signs[6];

private:
    void InitPointResultFields();
    void Transform(const float* m, bool strain);
    friend void InitPointResult(CPointResult& record);
};

// Every number 0, the sign text six "+".
void InitPointResult(CPointResult& record);
