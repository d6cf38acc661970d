#pragma once
// Element type (command ET): the element code that selects the element class
// and the integration options that give the result points per element.
#include <cstdint>
#include <cstdio>

#include "RingList.h"
#include "StdObject.h"

class CBaseFE;
class CGridModel;

class CElementType : public CStdObject {
public:
    explicit CElementType(std::int32_t code = 0, CGridModel* model = nullptr) : model(model), code(code) {}

    CElementType* CreateNew() const override { return new CElementType(0, nullptr); }
    CElementType* Clone() const override
    {
        auto* copy = new CElementType(code, nullptr);
        copy->Assign(*this);
        return copy;
    }
    void Assign(const CElementType& other)
    {
        typeNumber = other.typeNumber;
        code = other.code;
        KMAT = other.KMAT;
        IN1 = other.IN1;
        IN2 = other.IN2;
        nSIG = other.nSIG;
        KEY1 = other.KEY1;
        KEY2 = other.KEY2;
        KEY3 = other.KEY3;
        KEYOPT = other.KEYOPT;
        pointCount = other.pointCount;
    }

    std::int32_t GetFamily() const { return code / 1000; }

    // Stores the three and recounts the result points (ResultPointCount).
    void SetOptions(std::int32_t in1, std::int32_t in2, std::int32_t sig);
    // The point count that the code and the options give now.
    void UpdatePointCount();
    // The result points an element of this type keeps, writes and is read
    // with: the count the solvers give it from the same words, whatever a
    // builder stored (a read model holds it already).
    std::int32_t GetResultPointCount() const;

    // Words gated on the model file's release; the reader answers false on
    // any failure.
    void WriteToStream(std::FILE* stream, int version) const;
    bool ReadFromStream(std::FILE* stream, int version);

    // The type's block of solver table 2; the KEY words are cleared first.
    void WriteSolverLines(std::FILE* file);

    // Empties the list, then appends every element of the model of this type.
    int CollectElements(CRingList<CBaseFE>& list) const;

    CGridModel* model;
    std::int32_t typeNumber = 0;
    std::int32_t code;
    std::int32_t KMAT = 0;
    std::int32_t IN1 = 3;
    std::int32_t IN2 = 3;
    std::int32_t nSIG = 0;
    std::int32_t KEY1 = 0;
    std::int32_t KEY2 = 0;
    std::int32_t KEY3 = 0;
    std::int32_t KEYOPT = 0;
    std::int32_t pointCount = 0; // result points of an element of this type
};
