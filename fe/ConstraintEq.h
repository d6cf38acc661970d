#pragma once
// A linear constraint equation between degrees of freedom of nodes: a
// constant and terms of node, DOF (1 UX .. 6 ROTZ) and coefficient. The
// model's list owns its equations, an equation its terms.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "GridComponent.h"

class CGridModel;
class CGridNode;

struct CConstraintTerm {
    CGridNode* node = nullptr; // null when the number named an empty slot
    std::int32_t dof = 0;
    float coefficient = 0.0f;
    std::int32_t nodeNumber = 0; // kept for an empty slot, so it is written back
};

class CConstraintEq {
public:
    explicit CConstraintEq(CGridModel* model = nullptr) : model(model) {}
    CConstraintEq(const CConstraintEq&) = delete;
    CConstraintEq& operator=(const CConstraintEq&) = delete;
    virtual ~CConstraintEq();

    // Null, and no term, when eps >= |coefficient|.
    CConstraintTerm* AddTerm(CGridNode* node, std::int32_t dof, float coefficient, float eps);
    int GetTermCount() const { return static_cast<int>(terms.size()); }
    // Outside 0..count-1 throws "Нарушение дипазона".
    CConstraintTerm* GetTerm(int i) const;
    // For n != 0: exactly n empty entries.
    void ResizeTerms(int n);
    // The node numbers of the first two terms; with fewer terms throws
    // "Нарушение дипазона".
    void GetFirstTwoNodes(std::int32_t& first, std::int32_t& second) const;

    // Number, constant, term count, then node number, DOF and coefficient per
    // term; the reader answers false on any failure, the terms read so far stay.
    void WriteToStream(std::FILE* stream) const;
    bool ReadFromStream(std::FILE* stream);
    // The CE lines of the text model file.
    void WriteTextLines(std::FILE* file) const;

    CGridModel* model;
    std::vector<CConstraintTerm*> terms; // owned; an entry may be null after ResizeTerms
    std::int32_t number = 0;
    float constant = 0.0f;

private:
    void DeleteTerms();
};

// "UX" .. "ROTZ" for DOF 1..6, "" otherwise.
const char* DofName(std::int32_t dof);
